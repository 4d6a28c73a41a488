// The analysis commands in the program: a sample location opened in the real main window, its
// permissible currents calculated, one circuit selected, and each analysis opened from its action
// (a legend entry clicked in the charts that have one) and closed again; the location keeps its
// results and its input.

#include "analysis/analysedialogs.h"
#include "analysis/fcyclisch.h"
#include "analysis/fgevoeligheid.h"
#include "analysis/fnoodstroom.h"
#include "chartclick.h"
#include "editing/locationcontroller.h"
#include "locationwindow/fnetwerk.h"
#include "mainwindowscripts.h"
#include "model/data.h"
#include "model/opties.h"
#include "ribbon/ribbonbar.h"
#include "ribbon/ribboncommands.h"
#include "safetynet.h"
#include "screenshot.h"
#include "shell/fzelmar.h"
#include "shell/netwerkformwindow.h"
#include "shell/vertaalhook.h"
#include "shell_fakes.h"
#include "typelib/typeutil.h"
#include "views/kelvochart.h"

#include <deque>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace kelvo {
namespace {

using namespace testutil;

class AnalysesInTheProgram : public MainWindowScripts {};

// Selects what the field holds, types the text and leaves the field with Tab, as a user does.
void Type(QSpinBox &field, const QString &text)
{
    field.setFocus();
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&field, text);
    QTest::keyClick(&field, Qt::Key_Tab);
    QApplication::processEvents();
}

// What the analyses must leave as it was on the location: every circuit's results, currents,
// depths and positions, and the ground's resistivities.
struct Toestand {
    std::vector<double> Stromen, T4, Diepten, Posities;
    double RhoGround = 0.0, RhoWet = 0.0;
    bool operator==(const Toestand &) const = default;
};

Toestand ToestandVan(const TNetwerk &netwerk)
{
    Toestand t;
    for (const auto &tak : netwerk.TakLijst) {
        if (const auto *c = dynamic_cast<const TCircuit *>(tak.get())) {
            t.Stromen.push_back(c->Current_runtime);
            t.T4.push_back(c->Results ? c->Results->T4[1] : -1.0);
            for (int i = 0; i <= 3; ++i) {
                t.Diepten.push_back(c->Depth[i]);
                t.Posities.push_back(c->Xpos[i]);
            }
        }
    }
    t.RhoGround = netwerk.Omgeving->RhoGround;
    t.RhoWet = netwerk.Omgeving->RhoWet;
    return t;
}

TEST_F(AnalysesInTheProgram, EachAnalysisOpensOnTheSelectedCircuitAndLeavesTheLocationAsItWas)
{
    TZelmarForm &w = *window;
    NetwerkformWindow *location = nullptr;
    ASSERT_NO_FATAL_FAILURE(ShowWithLocation(
        QStringLiteral(KELVO_EXAMPLES_DIR "/drie_circuits_onderlinge_opwarming.kln"), location));
    LocationController &c = location->Form()->Controller();
    QTest::qWait(50);
    c.Netwerk->Omgeving->GelijkbelasteCircuits = true;

    // The permissible currents first: the window shows results.
    w.Action("BerekenenMaxStroomAction")->trigger();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !c.IsCalculating() && c.Netwerk->Resultaten.contains(bStroom); },
        testutil::SafetyNetMs));
    const std::vector<const char *> analyses = {
        "BerekenenDagcyclusAction", "BerekenenNoodstroomAction", "BerekenenStapbelastingAction",
        "BerekenenGevoeligheidAction"};
    // Nothing selected: the analyses are off.
    c.AbleNetworkActionsAndStatusBar(true);
    for (const char *naam : analyses) {
        EXPECT_FALSE(w.Action(naam)->isEnabled()) << naam;
    }
    TCircuit *circuit = SelectFirstCircuit(c);
    ASSERT_NE(circuit, nullptr);
    c.AbleNetworkActionsAndStatusBar(true);
    const Toestand voor = ToestandVan(*c.Netwerk);
    ASSERT_FALSE(c.Modified);

    EXPECT_EQ(Run("BerekenenDagcyclusAction", {[&](QWidget &modal) {
                      auto *form = qobject_cast<TCyclischForm *>(&modal);
                      ASSERT_NE(form, nullptr);
                      EXPECT_TRUE(form->Weergave().Sound);
                      SaveScreenshot(*form, QStringLiteral("programma_dagcyclus"));
                      // The legend takes a click of the mouse.
                      ClickLegend(form->Chart(), QStringLiteral("Stroomprofiel"));
                      EXPECT_FALSE(form->Chart().BarGroupVisible(0));
                      SaveScreenshot(*form, QStringLiteral("programma_dagcyclus_legenda"));
                      form->DupliceerDag1();
                  }}),
              1);
    // Only "Bewaren" writes the location.
    EXPECT_FALSE(c.Modified);
    EXPECT_EQ(Run("BerekenenDagcyclusAction", {[&](QWidget &modal) {
                      auto *form = qobject_cast<TCyclischForm *>(&modal);
                      ASSERT_NE(form, nullptr);
                      form->Bewaren();
                  }}),
              1);
    EXPECT_TRUE(c.Modified);
    EXPECT_EQ(c.Netwerk->Weekcyclus[24 + 8], 100.0);

    EXPECT_EQ(Run("BerekenenNoodstroomAction", {[&](QWidget &modal) {
                      auto *form = qobject_cast<TNoodstroomForm *>(&modal);
                      ASSERT_NE(form, nullptr);
                      EXPECT_TRUE(form->Weergave().Sound);
                      // The three circuits carry one current, which an outer one bounds for
                      // the first hours (one of its cables warms fastest) and the middle one after,
                      // whichever is studied: the dialog says so below the chart.
                      auto *note = form->findChild<QLabel *>(QStringLiteral("ToelichtingLabel"));
                      ASSERT_NE(note, nullptr);
                      EXPECT_TRUE(note->isVisible());
                      EXPECT_EQ(note->text(),
                                QStringLiteral("Bepaald door Circuit A1 (1 - 3 uur), Circuit A2 (4 - 24 uur)"));
                      SaveScreenshot(*form, QStringLiteral("programma_noodstroom"));
                  }}),
              1);
    EXPECT_EQ(Run("BerekenenStapbelastingAction", {[&](QWidget &modal) {
                      auto *form = qobject_cast<TStapbelastingForm *>(&modal);
                      ASSERT_NE(form, nullptr);
                      EXPECT_EQ(form->Weergave().Geleider.size(), 25u);
                      // A step from 100 to 450 A over three days, typed into the fields: among
                      // the neighbours' heat the surface warms behind the conductor, hour by
                      // hour, in the chart as in the values.
                      Type(form->Iafter(), QStringLiteral("450"));
                      Type(form->Ibefore(), QStringLiteral("100"));
                      Type(form->Tijd(), QStringLiteral("72"));
                      ASSERT_EQ(form->Weergave().Uren, 72);
                      const QList<QPointF> geleider = form->Chart().Line(0)->points();
                      const QList<QPointF> mantel = form->Chart().Line(1)->points();
                      ASSERT_EQ(geleider.size(), 73);
                      ASSERT_EQ(mantel.size(), 73);
                      for (qsizetype n = 0; n < mantel.size(); ++n) {
                          EXPECT_LE(mantel[n].y(), geleider[n].y()) << "hour " << n;
                      }
                      EXPECT_GT(mantel.back().y(), mantel.front().y() + 5.0);
                      // Without the values at the 73 points the two curves show.
                      auto *marks = form->findChild<QCheckBox *>(QStringLiteral("MarksCheckBox"));
                      ASSERT_NE(marks, nullptr);
                      QTest::mouseClick(marks, Qt::LeftButton);
                      EXPECT_FALSE(marks->isChecked());
                      SaveScreenshot(*form, QStringLiteral("programma_stapbelasting"));
                      ClickLegend(form->Chart(), QStringLiteral("Buitenmanteltemperatuur"));
                      EXPECT_FALSE(form->Chart().Line(1)->isVisible());
                      SaveScreenshot(*form, QStringLiteral("programma_stapbelasting_legenda"));
                  }}),
              1);
    EXPECT_EQ(Run("BerekenenGevoeligheidAction", {[&](QWidget &modal) {
                      auto *form = qobject_cast<TGevoeligheidsForm *>(&modal);
                      ASSERT_NE(form, nullptr);
                      // Closed at once: a recomputation still running stops, then it closes.
                      SaveScreenshot(*form, QStringLiteral("programma_gevoeligheid"));
                  }}),
              1);
    // The dialogs calculated on a copy: results, depths, positions and resistivities stay.
    EXPECT_TRUE(ToestandVan(*c.Netwerk) == voor);
    EXPECT_TRUE(c.Netwerk->Resultaten.contains(bStroom));
    EXPECT_TRUE(messages.Boxes.empty());
}

// Step load opened from the ribbon's button on the selected circuit: with the new load at
// 100 A, a current before of 300 A typed in stays 300 (the field used to stop at 30 without a
// word); no course is drawn, and below the fields and in the chart it says that the current
// before may not exceed the new load. A new load of 400 A typed in then makes the step, and the
// message goes. The same from the other field: a new load below the current before.
TEST_F(AnalysesInTheProgram, StepLoadSaysThatTheCurrentBeforeExceedsTheNewLoad)
{
    NetwerkformWindow *location = nullptr;
    LocationController &c =
        OpenLocation(KELVO_EXAMPLES_DIR "/drie_circuits_onderlinge_opwarming.kln", location);
    c.Netwerk->Omgeving->GelijkbelasteCircuits = true;
    ASSERT_NE(SelectFirstCircuit(c), nullptr);
    c.AbleNetworkActionsAndStatusBar(true);
    window->Ribbon()->Tabs()->setCurrentIndex(2);
    QApplication::processEvents();
    auto *button = window->Ribbon()->findChild<QToolButton *>(QStringLiteral("Button211"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());

    const int ran =
        RunFrom([&] { QTest::mouseClick(button, Qt::LeftButton); }, {[&](QWidget &modal) {
                    auto *form = qobject_cast<TStapbelastingForm *>(&modal);
                    ASSERT_NE(form, nullptr);
                    auto *melding = form->findChild<QLabel *>(QStringLiteral("InvoerMeldingLabel"));
                    ASSERT_NE(melding, nullptr);
                    Type(form->Iafter(), QStringLiteral("100"));
                    Type(form->Ibefore(), QStringLiteral("0"));
                    ASSERT_TRUE(form->Weergave().Sound);
                    EXPECT_FALSE(melding->isVisible());

                    Type(form->Ibefore(), QStringLiteral("300"));
                    EXPECT_EQ(form->Ibefore().value(), 300);
                    EXPECT_EQ(form->Iafter().value(), 100);
                    const QString said = QStringLiteral(
                        "Geen uitkomst: de voorbelasting (300 A) mag niet groter zijn "
                        "dan de nieuwe belasting (100 A).");
                    EXPECT_TRUE(melding->isVisible());
                    EXPECT_EQ(melding->text(), said);
                    EXPECT_EQ(form->Chart().Message(), said);
                    EXPECT_FALSE(form->Weergave().Sound);
                    EXPECT_TRUE(form->Weergave().Geleider.empty());
                    SaveScreenshot(*form, QStringLiteral("programma_stapbelasting_voorbelasting"));

                    Type(form->Iafter(), QStringLiteral("400"));
                    EXPECT_EQ(form->Iafter().value(), 400);
                    EXPECT_FALSE(melding->isVisible());
                    EXPECT_TRUE(form->Chart().Message().isEmpty());
                    ASSERT_TRUE(form->Weergave().Sound);
                    EXPECT_EQ(form->Weergave().Geleider.size(), 25u);

                    // A new load typed below the current before is kept as typed too.
                    Type(form->Iafter(), QStringLiteral("250"));
                    EXPECT_EQ(form->Iafter().value(), 250);
                    EXPECT_TRUE(melding->isVisible());
                    EXPECT_TRUE(melding->text().contains(QStringLiteral("(250 A)")));
                    EXPECT_FALSE(form->Weergave().Sound);
                }});
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(messages.Boxes.empty());
}

} // namespace
} // namespace kelvo
