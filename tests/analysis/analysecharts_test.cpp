// The charts and fields of the analysis dialogs as a user drives them: a legend entry clicked
// with the mouse in every chart that shows a legend (and kept through a recomputation), digits
// typed into a field, a depth changed while the sensitivity curves are computed, Stop, and the
// reason in the middle of a chart left empty; with screenshots in Dutch and English.

#include "analysetest.h"
#include "analysis/analyseform.h"
#include "analysis/fcyclisch.h"
#include "analysis/fgevoeligheid.h"
#include "analysis/fkruisende.h"
#include "analysis/fnoodstroom.h"
#include "base/localesettings.h"
#include "chartclick.h"
#include "dialogs/vedits.h"
#include "views/kelvochart.h"

#include <functional>
#include <optional>

#include <QCheckBox>
#include <QLineSeries>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

namespace kelvo {
namespace {

using Axis = KelvoChart::Axis;

using analysetest::Shot;
using testutil::ClickLegend;

// Selects what the field holds and types the text, as a user does; nothing leaves the field.
void Type(QSpinBox &field, const QString &text)
{
    field.setFocus();
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&field, text);
}

class AnalyseCharts : public analysetest::TweeCircuits {
public:
    template <typename Form> void Open(Form &form)
    {
        form.SetPorts(&messages, &desktop);
        form.Setup(net->Omgeving.get(), circuit);
        testutil::ShowActive(form);
        QApplication::processEvents();
    }

    ScopedLocaleSettings point{LocaleSettings{}};
};

// In every dialog whose chart shows a legend, a click on an entry hides its series and a
// recomputation (an input changed) keeps it hidden; the dialog is shown after the click in Dutch
// and in English.
TEST_F(AnalyseCharts, ALegendEntryClickedInEachDialogHidesItsSeriesThroughARecomputation)
{
    struct Case {
        const char *Naam;
        QString Entry, EntryEnglish;
        // Opens the dialog; returns the chart clicked and a change of its input.
        std::function<std::pair<KelvoChart *, std::function<void()>>(AnalyseCharts &)> Open;
        std::function<bool(KelvoChart &)> Hidden;
    };
    TCyclischForm dagcyclus;
    TStapbelastingForm stap;
    TGevoeligheidsForm gevoeligheid;
    TKruisendeForm kruisende;
    kruisende.SetPorts(&messages, nullptr);
    const auto lineHidden = [](int line) {
        return [line](KelvoChart &chart) {
            return chart.LineCount() > line && !chart.Line(line)->isVisible();
        };
    };
    const Case cases[] = {
        {"dagcyclus", QStringLiteral("Stroomprofiel"), QStringLiteral("Current profile"),
         [&](AnalyseCharts &t) {
             dagcyclus.SetPorts(&t.messages, &t.desktop);
             dagcyclus.Setup(t.net->Omgeving.get(), t.circuit, &t.net->Weekcyclus);
             testutil::ShowActive(dagcyclus);
             return std::pair{&dagcyclus.Chart(), std::function<void()>([&] {
                                  dagcyclus.Iselect().setValue(dagcyclus.Iselect().value() + 10);
                              })};
         },
         [](KelvoChart &chart) { return !chart.BarGroupVisible(0) && !chart.Bars().empty(); }},
        {"stapbelasting", QStringLiteral("Buitenmanteltemperatuur"),
         QStringLiteral("Outer sheath temperature"),
         [&](AnalyseCharts &t) {
             t.Open(stap);
             return std::pair{&stap.Chart(),
                              std::function<void()>([&] { stap.Tijd().setValue(48); })};
         },
         lineHidden(1)},
        {"gevoeligheid", QStringLiteral("Grondweerstand"), QStringLiteral("Soil resistivity"),
         [&](AnalyseCharts &t) {
             t.Open(gevoeligheid);
             return std::pair{&gevoeligheid.Chart(), std::function<void()>([&] {
                                  gevoeligheid.MaximaleDiepte().setValue(4);
                              })};
         },
         lineHidden(1)},
        {"kruisende", QStringLiteral("Kabel 2"), QStringLiteral("Cable 2"),
         [&](AnalyseCharts &) {
             testutil::ShowActive(kruisende);
             return std::pair{kruisende.StroomChart(), std::function<void()>([&] {
                                  auto *rounds =
                                      testutil::Child<NumericEdit>(&kruisende, "nIter_alg_liEdit");
                                  testutil::TypeInto(rounds, QStringLiteral("5"));
                                  QTest::keyClick(rounds, Qt::Key_Tab);
                              })};
         },
         lineHidden(1)},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.Naam);
        auto [chart, verander] = k.Open(*this);
        ASSERT_NE(chart, nullptr);
        QApplication::processEvents();
        ASSERT_FALSE(k.Hidden(*chart));
        ClickLegend(*chart, k.Entry);
        EXPECT_TRUE(k.Hidden(*chart));
        verander();
        QApplication::processEvents();
        EXPECT_TRUE(k.Hidden(*chart)) << "the recomputation keeps what the legend hid";
        QWidget *form = chart->window();
        Shot(*form, QStringLiteral("%1_legenda_nl").arg(QLatin1String(k.Naam)));
        {
            testutil::InEnglish english;
            QApplication::processEvents();
            EXPECT_TRUE(k.Hidden(*chart)) << "and so does another language";
            EXPECT_FALSE(chart->LegendEntryRect(k.EntryEnglish).isEmpty());
            Shot(*form, QStringLiteral("%1_legenda_en").arg(QLatin1String(k.Naam)));
        }
        QApplication::processEvents();
        ClickLegend(*chart, k.Entry);
        EXPECT_FALSE(k.Hidden(*chart));
        form->hide();
    }
    EXPECT_TRUE(messages.messages.empty());
}

// A week typed into the time field of the step load and of the emergency current: the value
// texts of the hours keep clear of each other instead of running into a smear.
TEST_F(AnalyseCharts, AWeekOfHoursKeepsItsValueTextsReadable)
{
    TStapbelastingForm stap;
    TNoodstroomForm nood;
    const std::pair<AnalyseForm *, QSpinBox *> forms[] = {{&stap, &stap.Tijd()},
                                                          {&nood, &nood.Tijd()}};
    for (const auto &[form, tijd] : forms) {
        SCOPED_TRACE(form->objectName().toStdString());
        form->resize(1000, 620);
        if (form == &stap) {
            Open(stap);
        } else {
            Open(nood);
        }
        Type(*tijd, QStringLiteral("168"));
        QTest::keyClick(tijd, Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_EQ(tijd->value(), 168);
        // "Marks" ticked with the mouse where it is not yet.
        auto *marks = form->findChild<QCheckBox *>(QStringLiteral("MarksCheckBox"));
        ASSERT_NE(marks, nullptr);
        if (!marks->isChecked()) {
            QTest::mouseClick(marks, Qt::LeftButton, {}, QPoint(6, marks->height() / 2));
        }
        ASSERT_TRUE(marks->isChecked());
        QApplication::processEvents();
        KelvoChart &chart = form->Chart();
        ASSERT_GT(chart.LineCount(), 0);
        ASSERT_GE(chart.Line(0)->count(), 100);
        const auto shown = chart.ShownMarks();
        EXPECT_GT(shown.size(), 8u);
        EXPECT_LT(shown.size(), static_cast<std::size_t>(chart.Line(0)->count()));
        for (std::size_t i = 0; i < shown.size(); ++i) {
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                EXPECT_FALSE(shown[i].Box.intersects(shown[j].Box));
            }
        }
        const QString name = form == &stap ? QStringLiteral("stapbelasting_168_uur")
                                           : QStringLiteral("noodstroom_168_uur");
        Shot(*form, name + QStringLiteral("_nl"));
        {
            testutil::InEnglish english;
            QApplication::processEvents();
            Shot(*form, name + QStringLiteral("_en"));
        }
        form->hide();
    }
    EXPECT_TRUE(messages.messages.empty());
}

// The sensitivity dialog's axis title follows the legend as the user clicks it.
TEST_F(AnalyseCharts, TheSensitivityAxisTitleFollowsTheLegendClicked)
{
    TGevoeligheidsForm form;
    Open(form);
    KelvoChart &chart = form.Chart();
    ClickLegend(chart, QStringLiteral("Diepte"));
    EXPECT_EQ(chart.AxisTitle(Axis::X), QStringLiteral("Grondweerstand [Km/W], T4 [Km/W]"));
    ClickLegend(chart, QStringLiteral("T4"));
    EXPECT_EQ(chart.AxisTitle(Axis::X), QStringLiteral("Grondweerstand [Km/W]"));
    ClickLegend(chart, QStringLiteral("Diepte"));
    EXPECT_EQ(chart.AxisTitle(Axis::X), QStringLiteral("Diepte [m], Grondweerstand [Km/W]"));
}

// "50" typed into "Maximale diepte" is fifty: the field keeps the focus while the digits come,
// and the curves are computed once it is left.
TEST_F(AnalyseCharts, TwoDigitsTypedIntoADepthFieldCount)
{
    TGevoeligheidsForm form;
    Open(form);
    ASSERT_EQ(form.Reeksen().Diepte.size(), 28u);
    QSpinBox &max = form.MaximaleDiepte();
    Type(max, QStringLiteral("50"));
    EXPECT_TRUE(max.hasFocus());
    EXPECT_TRUE(max.isEnabled());
    EXPECT_EQ(form.Reeksen().Diepte.size(), 28u) << "nothing computed while typing";
    QTest::keyClick(&max, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(max.value(), 50);
    ASSERT_FALSE(form.Reeksen().Diepte.empty());
    EXPECT_DOUBLE_EQ(form.Reeksen().Diepte.back().X, 50.0);

    // A pause in the typing counts too, and the field keeps the focus for the next digit.
    Type(max, QStringLiteral("4"));
    QTRY_COMPARE_WITH_TIMEOUT(form.Reeksen().Diepte.size(), 38u, testutil::SafetyNetMs);
    EXPECT_TRUE(max.hasFocus());
    QTest::keyClicks(&max, QStringLiteral("0"));
    QTest::keyClick(&max, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(max.value(), 40);
    EXPECT_DOUBLE_EQ(form.Reeksen().Diepte.back().X, 40.0);
    EXPECT_TRUE(messages.messages.empty());
}

// A depth changed while the curves are computed stops the computation and starts it again with
// the new depth; the fields stay enabled and the one typed in keeps the focus.
TEST_F(AnalyseCharts, ADepthChangedWhileComputingRestartsTheComputation)
{
    TGevoeligheidsForm form;
    Open(form);
    form.SetVoortgangNa(std::chrono::milliseconds(0)); // events come in after every point
    QSpinBox &max = form.MaximaleDiepte();
    bool typed = false;
    QTimer::singleShot(0, &form, [&] {
        // Inside the computation started below.
        EXPECT_TRUE(form.Bezig());
        EXPECT_TRUE(form.Stop().isVisible());
        EXPECT_TRUE(max.isEnabled());
        EXPECT_TRUE(form.MinimaleDiepte().isEnabled());
        EXPECT_TRUE(max.hasFocus());
        Type(max, QStringLiteral("4"));
        QTest::keyClick(&max, Qt::Key_Return);
        typed = true;
    });
    Type(max, QStringLiteral("20"));
    QTest::keyClick(&max, Qt::Key_Return);
    EXPECT_TRUE(typed);
    EXPECT_FALSE(form.Bezig());
    EXPECT_FALSE(form.Reeksen().Gestopt);
    ASSERT_EQ(form.Reeksen().Diepte.size(), 38u);
    EXPECT_DOUBLE_EQ(form.Reeksen().Diepte.back().X, 4.0);
    EXPECT_EQ(form.Reeksen().T4.size(), 16u);
    EXPECT_FALSE(form.Stop().isVisible());
}

// After Stop the chart, its legend and its axis title name only the curves computed.
TEST_F(AnalyseCharts, AfterStopOnlyWhatWasComputedIsShown)
{
    TGevoeligheidsForm form;
    Open(form);
    form.SetVoortgangNa(std::chrono::milliseconds(0));
    int punten = 0;
    std::function<void()> stopNaDrie = [&] {
        // Stop is clicked once three depth points are there.
        if (++punten < 3) {
            QTimer::singleShot(0, &form, stopNaDrie);
            return;
        }
        QTest::mouseClick(&form.Stop(), Qt::LeftButton);
    };
    QTimer::singleShot(0, &form, stopNaDrie);
    QTest::keyClick(&form.MaximaleDiepte(), Qt::Key_Up); // a step of the arrows counts at once
    ASSERT_TRUE(form.Reeksen().Gestopt);
    EXPECT_EQ(form.Reeksen().Diepte.size(), 3u);
    EXPECT_TRUE(form.Reeksen().Grondweerstand.empty());
    KelvoChart &chart = form.Chart();
    ASSERT_EQ(chart.LineCount(), 1);
    EXPECT_EQ(chart.Line(0)->name(), QStringLiteral("Diepte"));
    EXPECT_FALSE(chart.LegendEntryRect(QStringLiteral("Diepte")).isEmpty());
    EXPECT_TRUE(chart.LegendEntryRect(QStringLiteral("Grondweerstand")).isEmpty());
    EXPECT_TRUE(chart.LegendEntryRect(QStringLiteral("T4")).isEmpty());
    EXPECT_EQ(chart.AxisTitle(Axis::X), QStringLiteral("Diepte [m]"));
    Shot(form, QStringLiteral("gevoeligheid_gestopt_nl"));
    testutil::InEnglish english;
    QApplication::processEvents();
    EXPECT_EQ(chart.AxisTitle(Axis::X), QStringLiteral("Depth [m]"));
    Shot(form, QStringLiteral("gevoeligheid_gestopt_en"));
}

// A chart without a sound result numbers no axis and says why in its middle: the emergency
// current after a pre-load far above the permissible current (which the calculation also says in
// its error box), and a crossing of two cables at the same depth; each dialog opened in Dutch and
// in English.
TEST_F(AnalyseCharts, AChartWithoutASoundResultSaysWhy)
{
    struct Taal {
        const char *Naam;
        bool Engels;
        QString Geen, ZelfdeDiepte;
    };
    const Taal talen[] = {
        {"nl", false,
         QStringLiteral(
             "Geen noodstroom: de voorbelasting is niet kleiner dan de maximale stroom van "),
         QStringLiteral("Kabel 1 en kabel 2 liggen op dezelfde diepte L: ze kruisen niet.")},
        {"en", true,
         QStringLiteral("No emergency current: the load before is not below the permissible "
                        "current of "),
         QStringLiteral("Cable 1 and cable 2 lie at the same depth L: they do not cross.")}};
    for (const Taal &taal : talen) {
        SCOPED_TRACE(taal.Naam);
        std::optional<testutil::InEnglish> english;
        if (taal.Engels) {
            english.emplace();
        }
        TNoodstroomForm nood;
        Open(nood);
        ASSERT_TRUE(nood.Weergave().Sound);
        EXPECT_TRUE(nood.Chart().Message().isEmpty());
        Type(nood.Ibefore(), QStringLiteral("5000"));
        QTest::keyClick(&nood.Ibefore(), Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_EQ(nood.Ibefore().value(), 5000);
        EXPECT_FALSE(nood.Weergave().Sound);
        KelvoChart &chart = nood.Chart();
        EXPECT_FALSE(chart.HasData());
        EXPECT_TRUE(chart.AxisLabels(Axis::X).isEmpty());
        EXPECT_TRUE(chart.AxisLabels(Axis::Y).isEmpty());
        // The reason, in a box and in the chart.
        EXPECT_TRUE(chart.Message().startsWith(taal.Geen)) << chart.Message().toStdString();
        ASSERT_FALSE(messages.messages.empty());
        EXPECT_EQ(messages.messages.back().text, chart.Message());
        Shot(nood, QStringLiteral("noodstroom_leeg_%1").arg(QLatin1String(taal.Naam)));
        nood.reject();

        TKruisendeForm kruisende;
        kruisende.SetPorts(&messages, nullptr);
        testutil::ShowActive(kruisende);
        auto *diepte2 = testutil::Child<NumericEdit>(&kruisende, "L2_kab2_dEdit");
        testutil::TypeInto(diepte2, QStringLiteral("1.2"));
        QTest::keyClick(diepte2, Qt::Key_Tab);
        QApplication::processEvents();
        for (KelvoChart *c : {kruisende.DFChart(), kruisende.StroomChart()}) {
            EXPECT_FALSE(c->HasData());
            EXPECT_TRUE(c->AxisLabels(Axis::X).isEmpty());
            EXPECT_TRUE(c->AxisLabels(Axis::Y).isEmpty());
            EXPECT_EQ(c->Message(), taal.ZelfdeDiepte);
        }
        Shot(kruisende, QStringLiteral("kruisende_leeg_%1").arg(QLatin1String(taal.Naam)));
    }
    // The error boxes are those of the pre-load, in the language of the moment.
    ASSERT_FALSE(messages.messages.empty());
    for (const auto &shown : messages.messages) {
        EXPECT_EQ(shown.type, MsgDlgType::Error);
        EXPECT_TRUE(shown.text.startsWith(talen[0].Geen) || shown.text.startsWith(talen[1].Geen))
            << shown.text.toStdString();
    }
}

// A click on the legend right after typing into a field leaves the field as it is (the chart
// takes no focus, so nothing is recomputed and rebuilt under the click); the value typed counts
// when the field is left, and the recomputation keeps what the legend hid.
TEST_F(AnalyseCharts, ALegendClickWhileTypingInAField)
{
    TGevoeligheidsForm form;
    Open(form);
    QSpinBox &max = form.MaximaleDiepte();
    Type(max, QStringLiteral("4"));
    ClickLegend(form.Chart(), QStringLiteral("T4"));
    EXPECT_FALSE(form.Chart().LegendEntryShown(QStringLiteral("T4")));
    EXPECT_TRUE(max.hasFocus());
    EXPECT_EQ(form.Reeksen().Diepte.size(), 28u);
    QTest::keyClick(&max, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(form.Reeksen().Diepte.size(), 38u);
    EXPECT_EQ(form.Chart().AxisTitle(Axis::X), QStringLiteral("Diepte [m], Grondweerstand [Km/W]"));
}

} // namespace
} // namespace kelvo
