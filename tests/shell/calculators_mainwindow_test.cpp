// The two calculators in the program: from the ribbon's tab Extra, without a location, "Twee
// schillen" and "Kruisende kabels" open their dialogs, take values and show their results, in
// Dutch and in English.

#include "../dialogs/dialogtest.h"
#include "../settings/settings_testutil.h"
#include "analysis/fkruisende.h"
#include "analysis/ftweeschillen.h"
#include "base/localesettings.h"
#include "dialogs/vedits.h"
#include "editing/locationcontroller.h"
#include "locationwindow/fnetwerk.h"
#include "mainwindowscripts.h"
#include "model/desktop.h"
#include "model/opties.h"
#include "ribbon/ribbonbar.h"
#include "ribbon/ribboncommands.h"
#include "safetynet.h"
#include "screenshot.h"
#include "shell/fzelmar.h"
#include "shell/netwerkformwindow.h"
#include "shell_fakes.h"
#include "typelib/typeutil.h"
#include "views/fmemo.h"
#include "views/kelvochart.h"
#include "windowplace.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCategoryAxis>
#include <QComboBox>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace kelvo {
namespace {

using namespace testutil;

constexpr int CommandTweeSchillen = 214;
constexpr int CommandKruisende = 215;

class CalculatorsInTheProgram : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        IgnoreNoTypes = true;
        GlobalOptions->Taal = 0;
        RegisterRibbonCommands();
        window = std::make_unique<TZelmarForm>(folders, folders.ProgramMap + "kelvo",
                                               std::vector<std::string>{}, secrets, &messages);
        memo = std::make_unique<TMemoForm>();
        window->SetMemoForm(memo.get());
        ASSERT_TRUE(window->Create());
        window->resize(1200, 800);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return window->Ribbon()->Loaded(); }, testutil::SafetyNetMs));
    }
    void TearDown() override
    {
        window.reset();
        ClearTypeLists();
        SettingsTest::TearDown();
    }

    // Clicks the command's button on the ribbon's tab Extra; the step runs once the dialog is
    // up and leaves it closed.
    template <typename Form>
    void ClickOnTheRibbon(int command, const std::function<void(Form &)> &step)
    {
        RibbonBar &ribbon = *window->Ribbon();
        QTabBar &tabs = *ribbon.Tabs();
        for (int i = 0; i < tabs.count(); ++i) {
            if (tabs.tabText(i).remove(QLatin1Char('&')) == QStringLiteral("Extra"))
                tabs.setCurrentIndex(i);
        }
        QToolButton *button = nullptr;
        for (QWidget *place : ribbon.PlacesOf(command)) {
            if (place->isVisible())
                button = qobject_cast<QToolButton *>(place);
        }
        ASSERT_NE(button, nullptr) << command;
        ASSERT_TRUE(button->isEnabled()) << command;
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto *form = qobject_cast<Form *>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(form, testutil::SafetyNetMs));
            shown = true;
            step(*form);
            if (form->isVisible())
                form->reject();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(shown);
    }

    static void Enter(QWidget &form, const char *field, const char *text)
    {
        auto *edit = form.findChild<NumericEdit *>(QString::fromLatin1(field));
        ASSERT_NE(edit, nullptr) << field;
        TypeInto(edit, QString::fromLatin1(text));
        QTest::keyClick(edit, Qt::Key_Tab);
        QApplication::processEvents();
    }
    static QString Shown(QWidget &form, const char *label)
    {
        return form.findChild<QLabel *>(QString::fromLatin1(label))->text();
    }

    // The sample of three circuits opened in a window of the program; null when it did not open.
    LocationController *OpenThreeCircuits()
    {
        if (!window->Controller().OpenInNewWindow(KELVO_EXAMPLES_DIR
                                                  "/drie_circuits_onderlinge_opwarming.kln")) {
            return nullptr;
        }
        auto *location = dynamic_cast<NetwerkformWindow *>(window->ChildWindows().at(0));
        return location != nullptr ? &location->Form()->Controller() : nullptr;
    }

    // Fixture A of the two-zone calculator, typed in.
    static void EnterFixtureA(TTweeSchillenForm &form)
    {
        form.findChild<QComboBox *>(QStringLiteral("AderigComboBox"))->setCurrentIndex(1);
        form.findChild<QComboBox *>(QStringLiteral("ConfiguratieComboBox"))->setCurrentIndex(1);
        const std::pair<const char *, const char *> values[] = {
            {"T1_Edit", "0.45"},     {"T3_Edit", "0.08"},     {"Lambda1_Edit", "0.2"},
            {"De_Edit", "100"},      {"s1_Edit", "0.2"},      {"L_Edit", "1.0"},
            {"Wd_Edit", "0.5"},      {"Tomg_omgdEdit", "15"}, {"Tgel_omgdEdit", "90"},
            {"GLG_omgdEdit", "3.0"}, {"gwn_omgdEdit", "1.0"}, {"gwd_omgdEdit", "2.5"}};
        for (const auto &[field, text] : values)
            Enter(form, field, text);
    }

    ScopedLocaleSettings point{LocaleSettings{}};
    ScriptedMessages messages;
    FakeSecretStore secrets;
    std::unique_ptr<TZelmarForm> window;
    std::unique_ptr<TMemoForm> memo;
};

TEST_F(CalculatorsInTheProgram, TwoZoneFromTheRibbonInDutchAndEnglish)
{
    ASSERT_TRUE(window->Action("TweeSchillendAction")->isEnabled());
    ClickOnTheRibbon<TTweeSchillenForm>(CommandTweeSchillen, [](TTweeSchillenForm &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Twee schillenmodel"));
        EXPECT_EQ(form.ActiveNetwerk, nullptr);
        EXPECT_FALSE(form.findChild<QPushButton *>(QStringLiteral("OvernemenButton"))->isEnabled());
        EnterFixtureA(form);
        EXPECT_EQ(Shown(form, "Tcrit_krit2sLabel"), QStringLiteral("39"));
        EXPECT_EQ(Shown(form, "ris_krit2sLabel"), QStringLiteral("ja"));
        SaveScreenshot(form, QStringLiteral("programma_twee_schillen_nl"));
        form.findChild<QComboBox *>(QStringLiteral("AantalCircuitsComboBox"))->setCurrentIndex(1);
        EXPECT_EQ(Shown(form, "Tcrit_krit2sLabel"), QStringLiteral("37"));
        QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("SluitenButton")),
                          Qt::LeftButton);
    });
    EXPECT_TRUE(messages.Boxes.empty());

    // The same dialog again, in English: the values and choices entered are still there.
    InEnglish english;
    QApplication::processEvents();
    ClickOnTheRibbon<TTweeSchillenForm>(CommandTweeSchillen, [](TTweeSchillenForm &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Two-zone model"));
        EXPECT_EQ(
            form.findChild<QComboBox *>(QStringLiteral("ConfiguratieComboBox"))->currentText(),
            QStringLiteral("trefoil"));
        EXPECT_EQ(
            form.findChild<QComboBox *>(QStringLiteral("AantalCircuitsComboBox"))->currentText(),
            QStringLiteral("3"));
        EXPECT_EQ(Shown(form, "Tcrit_krit2sLabel"), QStringLiteral("37"));
        EXPECT_EQ(Shown(form, "ris_krit2sLabel"), QStringLiteral("yes"));
        SaveScreenshot(form, QStringLiteral("programma_twee_schillen_en"));
    });
}

// The two-zone calculator closed and opened again stands where it stood, and where its user
// dragged it: the window system's frame does not shift it, nor is it put back in the middle.
TEST_F(CalculatorsInTheProgram, TwoZoneReopensWhereItWas)
{
    const auto close = [](TTweeSchillenForm &form) {
        QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("SluitenButton")),
                          Qt::LeftButton);
    };
    QPoint first;
    ClickOnTheRibbon<TTweeSchillenForm>(CommandTweeSchillen, [&](TTweeSchillenForm &form) {
        first = WindowPlace(form);
        close(form);
    });
    ClickOnTheRibbon<TTweeSchillenForm>(CommandTweeSchillen, [&](TTweeSchillenForm &form) {
        EXPECT_EQ(WindowPlace(form), first);
        EXPECT_TRUE(DragWindowTo(form, first + QPoint(37, 23)));
        close(form);
    });
    ClickOnTheRibbon<TTweeSchillenForm>(CommandTweeSchillen, [&](TTweeSchillenForm &form) {
        EXPECT_EQ(WindowPlace(form), first + QPoint(37, 23));
        close(form);
    });
}

// Ground water below the range of the regression, typed into the calculator opened from the
// ribbon: Tcrit keeps its value on the edge of the range, the verdict stays "ja", and a warning
// in the results says that the input lies outside the model's range, in Dutch and in English.
// Within the range it goes. A three-core cable counts the armour's losses of all three
// conductors in W totaal, and the sheath lies where the layers reach θgel.
TEST_F(CalculatorsInTheProgram, TwoZoneWarnsBelowTheRangeOfTheModel)
{
    const auto check = [](TTweeSchillenForm &form, const QString &warning) {
        EnterFixtureA(form);
        // What the three-core cable below leaves in the fields the fixture does not fill.
        Enter(form, "T2_Edit", "0");
        Enter(form, "Lambda2_Edit", "0");
        auto *bereik = form.findChild<QLabel *>(QStringLiteral("BereikLabel"));
        ASSERT_NE(bereik, nullptr);
        EXPECT_FALSE(bereik->isVisible());
        Enter(form, "gwn_omgdEdit", "0.5");
        Enter(form, "GLG_omgdEdit", "10");
        EXPECT_EQ(Shown(form, "pF_krit2sLabel"), QStringLiteral("2.95"));
        EXPECT_EQ(Shown(form, "Tcrit_krit2sLabel"), QStringLiteral("56"));
        EXPECT_TRUE(bereik->isVisible());
        EXPECT_EQ(bereik->text(), warning);
        SaveScreenshot(form, QStringLiteral("programma_twee_schillen_buiten_bereik"));
        Enter(form, "GLG_omgdEdit", "20");
        EXPECT_EQ(Shown(form, "Tcrit_krit2sLabel"), QStringLiteral("56"));
        EXPECT_TRUE(bereik->isVisible());
        Enter(form, "GLG_omgdEdit", "2.5");
        EXPECT_EQ(Shown(form, "pF_krit2sLabel"), QStringLiteral("2.14"));
        EXPECT_FALSE(bereik->isVisible());
        EXPECT_TRUE(bereik->text().isEmpty());

        // Three-core, lambda2 0.5: W totaal 3 x 1.55 x 17.82 and the sheath at 70.8 degC.
        form.findChild<QComboBox *>(QStringLiteral("AderigComboBox"))->setCurrentIndex(0);
        const std::pair<const char *, const char *> values[] = {
            {"T1_Edit", "0.3"},       {"T2_Edit", "0.1"},      {"T3_Edit", "0.1"},
            {"Lambda1_Edit", "0.05"}, {"Lambda2_Edit", "0.5"}, {"De_Edit", "60"},
            {"Wd_Edit", "0"},         {"GLG_omgdEdit", "3"},   {"gwn_omgdEdit", "1.0"}};
        for (const auto &[field, text] : values) {
            Enter(form, field, text);
        }
        EXPECT_EQ(Shown(form, "Wg_iniwvLabel"), QStringLiteral("17.82"));
        EXPECT_EQ(Shown(form, "WTot_iniwvLabel"), QStringLiteral("82.86"));
        EXPECT_EQ(Shown(form, "Tman_iniwvLabel"), QStringLiteral("70.8"));
        QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("SluitenButton")),
                          Qt::LeftButton);
    };
    ClickOnTheRibbon<TTweeSchillenForm>(CommandTweeSchillen, [&](TTweeSchillenForm &form) {
        check(form, QStringLiteral("De invoer ligt buiten het bereik van het model: bij g nat 0.50 "
                                   "geldt het tot pF 2.24. Tcrit is die bij pF 2.24; bij een "
                                   "diepere grondwaterstand is het risico niet kleiner."));
    });
    InEnglish english;
    QApplication::processEvents();
    ClickOnTheRibbon<TTweeSchillenForm>(CommandTweeSchillen, [&](TTweeSchillenForm &form) {
        check(form, QStringLiteral("The input lies outside the range of the model: with g wet 0.50 "
                                   "it holds up to pF 2.24. Tcrit is the one at pF 2.24; with "
                                   "deeper groundwater the risk is no smaller."));
    });
    EXPECT_TRUE(messages.Boxes.empty());
}

// "Overnemen" in the two-zone calculator from a location opened in the program and never
// calculated (no drying, the ground at 1.2 K.m/W): the cable's values are there and so is the
// verdict, "g nat" and "g droog" carry the note that the location does not use them, and the
// location keeps no results.
TEST_F(CalculatorsInTheProgram, TwoZoneTakesOverACircuitOfALocationNotCalculated)
{
    LocationController *opened = OpenThreeCircuits();
    ASSERT_NE(opened, nullptr);
    LocationController &c = *opened;
    c.Netwerk->Omgeving->RhoGround = 1.2;
    TCircuit *circuit = SelectFirstCircuit(c);
    ASSERT_NE(circuit, nullptr);
    ASSERT_EQ(circuit->Results, nullptr);
    ClickOnTheRibbon<TTweeSchillenForm>(CommandTweeSchillen, [](TTweeSchillenForm &form) {
        auto *overnemen = form.findChild<QPushButton *>(QStringLiteral("OvernemenButton"));
        ASSERT_TRUE(overnemen->isEnabled());
        QTest::mouseClick(overnemen, Qt::LeftButton);
        EXPECT_GT(form.Invoer().T1, 0.0);
        EXPECT_GT(form.Invoer().T3, 0.0);
        EXPECT_FALSE(Shown(form, "ris_krit2sLabel").isEmpty());
        EXPECT_TRUE(form.findChild<QLabel *>(QStringLiteral("RhoHerkomstLabel"))->isVisible());
        EXPECT_FALSE(form.findChild<QLabel *>(QStringLiteral("MeldingLabel"))->isVisible());
        SaveScreenshot(form, QStringLiteral("programma_twee_schillen_overnemen"));
    });
    EXPECT_EQ(circuit->Results, nullptr);
    EXPECT_FALSE(c.Modified);
    EXPECT_TRUE(messages.Boxes.empty());
}

// As the issue found it in the program: "Overnemen" of Circuit A2 of the three equally loaded
// circuits side by side takes three circuits and their spacing of 300 mm; the depth to the top
// of the cables is taken to the millimetre and the depth to the centre shows the circuit's 1.1 m.
// GLG 50 typed and left with Tab is refused by its field, and pF, Tcrit and the verdict stay
// empty until a valid GLG stands; the note below the results names the field.
TEST_F(CalculatorsInTheProgram, TwoZoneTakesTheThreeCircuitsAndNoResultFromARefusedValue)
{
    LocationController *opened = OpenThreeCircuits();
    ASSERT_NE(opened, nullptr);
    LocationController &c = *opened;
    for (const auto &tak : c.Netwerk->TakLijst) {
        tak->Selected = tak->Naam == "Circuit A2";
    }
    ClickOnTheRibbon<TTweeSchillenForm>(CommandTweeSchillen, [this](TTweeSchillenForm &form) {
        QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("OvernemenButton")),
                          Qt::LeftButton);
        EXPECT_EQ(
            form.findChild<QComboBox *>(QStringLiteral("AantalCircuitsComboBox"))->currentText(),
            QStringLiteral("3"));
        EXPECT_EQ(form.findChild<TDoubleEdit *>(QStringLiteral("s1_Edit"))->text(),
                  QStringLiteral("0.3"));
        EXPECT_EQ(form.findChild<TDoubleEdit *>(QStringLiteral("L_Edit"))->text(),
                  QStringLiteral("1.045"));
        EXPECT_EQ(Shown(form, "L_iniwvLabel"), QStringLiteral("1.1"));
        Enter(form, "GLG_omgdEdit", "3");
        EXPECT_FALSE(Shown(form, "Tcrit_krit2sLabel").isEmpty());
        Enter(form, "GLG_omgdEdit", "50");
        ASSERT_EQ(messages.Boxes.size(), 1u);
        EXPECT_EQ(messages.Boxes[0].Text, "GLG: Waarde te groot. Maximaal 20.");
        for (const char *label : {"pF_krit2sLabel", "Tcrit_krit2sLabel", "ris_krit2sLabel"}) {
            EXPECT_EQ(Shown(form, label), QString()) << label;
        }
        EXPECT_EQ(Shown(form, "InvoerMeldingLabel"),
                  QStringLiteral("Geen uitkomst uit een waarde buiten het bereik: GLG."));
        SaveScreenshot(form, QStringLiteral("programma_twee_schillen_geweigerd"));
        QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("SluitenButton")),
                          Qt::LeftButton);
    });
    // Shown again, in English: the refused value still drives nothing, until it is mended.
    InEnglish english;
    QApplication::processEvents();
    ClickOnTheRibbon<TTweeSchillenForm>(CommandTweeSchillen, [](TTweeSchillenForm &form) {
        EXPECT_EQ(Shown(form, "Tcrit_krit2sLabel"), QString());
        EXPECT_EQ(Shown(form, "InvoerMeldingLabel"),
                  QStringLiteral("No result from a value out of range: GLG."));
        SaveScreenshot(form, QStringLiteral("programma_twee_schillen_geweigerd_en"));
        Enter(form, "GLG_omgdEdit", "3");
        EXPECT_FALSE(Shown(form, "Tcrit_krit2sLabel").isEmpty());
        EXPECT_FALSE(Shown(form, "ris_krit2sLabel").isEmpty());
        EXPECT_FALSE(form.findChild<QLabel *>(QStringLiteral("InvoerMeldingLabel"))->isVisible());
    });
}

TEST_F(CalculatorsInTheProgram, CrossingCablesFromTheRibbonInDutchAndEnglish)
{
    ASSERT_TRUE(window->Action("KruisendeKabelsAction")->isEnabled());
    ClickOnTheRibbon<TKruisendeForm>(CommandKruisende, [](TKruisendeForm &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Kruisende kabels IEC 60287-3-3"));
        EXPECT_EQ(Shown(form, "DF1_kabkar1_valLbl"), QStringLiteral("0.91"));
        Enter(form, "nIter_alg_liEdit", "5");
        Enter(form, "g_alg_dEdit", "1.0");
        EXPECT_EQ(form.DFChart()->Line(0)->points().size(), 5);
        EXPECT_FALSE(Shown(form, "IDerated2_kabkar2_valLbl").isEmpty());
        SaveScreenshot(form, QStringLiteral("programma_kruisende_kabels_nl"));
        QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("SluitenButton")),
                          Qt::LeftButton);
    });
    EXPECT_TRUE(messages.Boxes.empty());

    InEnglish english;
    QApplication::processEvents();
    ClickOnTheRibbon<TKruisendeForm>(CommandKruisende, [](TKruisendeForm &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Crossing cables IEC 60287-3-3"));
        EXPECT_EQ(form.findChild<QComboBox *>(QStringLiteral("rho_cr1_combo"))->currentText(),
                  QStringLiteral("copper"));
        EXPECT_EQ(form.StroomChart()->AxisTitle(KelvoChart::Axis::X),
                  QStringLiteral("number of iterations"));
        EXPECT_EQ(form.DFChart()->Line(0)->points().size(), 5);
        SaveScreenshot(form, QStringLiteral("programma_kruisende_kabels_en"));
    });
}

// Both charts of the crossing cables count the iterations run: each one of them once, from 1 to
// the last, and nothing between two whole numbers (with 5 iterations the labels once read
// "1 2 2 3 3 4 4 5 5" and the current chart ran to 6). The current of an iteration stands where
// its derating factor stands.
TEST_F(CalculatorsInTheProgram, CrossingCablesChartsCountTheIterations)
{
    using Axis = KelvoChart::Axis;
    const struct {
        const char *iterations;
        QStringList labels;
    } cases[] = {
        {"1", {"1"}},
        {"2", {"1", "2"}},
        {"5", {"1", "2", "3", "4", "5"}},
        {"10", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
        {"12", {"2", "4", "6", "8", "10", "12"}}, // every other one where they do not fit
    };
    ClickOnTheRibbon<TKruisendeForm>(CommandKruisende, [&](TKruisendeForm &form) {
        for (const auto &c : cases) {
            Enter(form, "nIter_alg_liEdit", c.iterations);
            const double n = QString::fromLatin1(c.iterations).toDouble();
            for (KelvoChart *chart : {form.DFChart(), form.StroomChart()}) {
                const std::string what = chart->Title().toStdString() + ", " + c.iterations;
                EXPECT_EQ(chart->AxisLabels(Axis::X), c.labels)
                    << what << ": " << chart->AxisLabels(Axis::X).join(' ').toStdString();
                // The category boundaries of the axis are its ticks: one at each label, and
                // none within the range without one.
                QCategoryAxis *axis = chart->AxisObject(Axis::X);
                for (const QString &label : axis->categoriesLabels()) {
                    QString text = label;
                    text.remove(QChar(0x200B));
                    EXPECT_EQ(axis->endValue(label), text.toDouble()) << what;
                }
                EXPECT_LE(axis->startValue(), chart->AxisMin(Axis::X)) << what;
                // From iteration 1 to the last, with half an iteration of room at each end.
                EXPECT_EQ(chart->AxisMin(Axis::X), 0.5) << what;
                EXPECT_EQ(chart->AxisMax(Axis::X), n + 0.5) << what;
                for (int line = 0; line < 2; ++line) {
                    const QList<QPointF> points = chart->Line(line)->points();
                    ASSERT_EQ(points.size(), static_cast<qsizetype>(n)) << what;
                    EXPECT_EQ(points.front().x(), 1.0) << what;
                    EXPECT_EQ(points.back().x(), n) << what;
                }
            }
            const double rated[] = {665.0, 585.0};
            for (int line = 0; line < 2; ++line) {
                const QList<QPointF> df = form.DFChart()->Line(line)->points();
                const QList<QPointF> current = form.StroomChart()->Line(line)->points();
                ASSERT_EQ(df.size(), current.size());
                for (qsizetype k = 0; k < df.size(); ++k) {
                    EXPECT_EQ(current[k].x(), df[k].x());
                    EXPECT_NEAR(current[k].y(), rated[line] * df[k].y(), 1e-9);
                }
            }
            SaveScreenshot(form, QStringLiteral("programma_kruisende_kabels_%1_iteraties")
                                     .arg(QString::fromLatin1(c.iterations)));
        }
    });
    EXPECT_TRUE(messages.Boxes.empty());
}

} // namespace
} // namespace kelvo
