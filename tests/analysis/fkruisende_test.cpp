// The crossing cables calculator as the user works it: the start values with their results and
// charts, one round, aluminium, a number of rounds outside its limits, and the take-over of the
// selected circuits.

#include "../dialogs/dialogtest.h"
#include "analysis/fkruisende.h"
#include "base/localesettings.h"
#include "calculator_testutil.h"
#include "dialogs/vedits.h"
#include "model/data.h"
#include "model/nieuw.h"
#include "views/kelvochart.h"

#include <QComboBox>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>

namespace kelvo {
namespace {

using testutil::Child;
using Axis = KelvoChart::Axis;

// Each test drives a crossing cables form through its named widgets: text is typed or a list or
// button used, the form recalculates, and labels, charts and collected messages are read back. The
// form starts without a network, so the first tests work on its own start values; the take-over
// test fills the network and hands it over before showing the form. A chart line with index 0
// belongs to circuit 1, index 1 to circuit 2.
class CrossingForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Messages go to the scripted port, so a refused entry can be counted and read instead of
        // opening a box that would wait for a click.
        form.SetPorts(&messages, nullptr);
        netwerk = NieuwNetwerk();
    }

    // A typed text takes effect when the field is left, so Tab follows the typing; the labels and
    // charts may be read as soon as this returns.
    void Enter(const char *field, const QString &text)
    {
        auto *edit = Child<NumericEdit>(&form, field);
        testutil::TypeInto(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
        QApplication::processEvents();
    }
    QString Shown(const char *label) { return Child<QLabel>(&form, label)->text(); }
    // Returns the nine result texts of circuit k in the fixed order of the expected lists. The
    // last three are the derating results, which are empty when no iteration has run; the first
    // six do not depend on the iterations.
    QStringList Circuit(int k)
    {
        QStringList texts;
        for (const char *base :
             {"TL", "TR", "T", "dThetaMax", "dThetaD", "dW0", "FinalDTheta", "DF", "IDerated"}) {
            // The second arg replaces both places marked %2: base TL with k = 1 gives
            // TL1_kabkar1_valLbl.
            const QString name = QStringLiteral("%1%2_kabkar%2_valLbl").arg(base).arg(k);
            texts << Shown(name.toLatin1().constData());
        }
        return texts;
    }
    static QList<QPointF> Points(const KelvoChart &chart, int line)
    {
        return chart.Line(line)->points();
    }

    // Adds a 630 mm² aluminium circuit without results or a current of its own; a test that needs
    // results sets them on the returned reference.
    TCircuit &AddCircuit(bool selected)
    {
        // Every circuit gets its own depth, so a take-over shows which one it read: with one entry
        // already in the list the depth is 1000 + 100 * 1 = 1100 mm, which the form shows as 1.1.
        const double depth = 1000.0 + 100.0 * static_cast<double>(netwerk->TakLijst.size());
        TCircuit &c = testutil::AddCalculatorCircuit(*netwerk, 1, cSingleTrefoil, selected);
        c.Kabeltype->A_cond = 630;
        c.Kabeltype->CondMat = cmAl;
        c.Depth[0] = depth;
        c.Distance = 250.0;
        c.ThetaCondMax = 90;
        return c;
    }

    // Declared before the form, so the default settings are in force before it is built and until
    // after it is destroyed; the expected texts rely on their decimal point.
    ScopedLocaleSettings point{LocaleSettings{}};
    TKruisendeForm form;
    testutil::ScriptedMessagePort messages;
    std::unique_ptr<TNetwerk> netwerk;
};

TEST_F(CrossingForm, StartValuesWithTheirResultsAndCharts)
{
    testutil::ShowActive(form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Kruisende kabels IEC 60287-3-3"));
    // The figures tally with each other: sqrt(1 - 10.6 / (65 - 0.00)) is about 0.915, shown as
    // 0.91, and the unrounded factor times 665 A gives 608.18 A.
    EXPECT_EQ(Circuit(1), (QStringList{"8.67", "1.75", "1.88", "65", "0.00", "0.1064", "10.6",
                                       "0.91", "608.18"}));
    EXPECT_EQ(Circuit(2), (QStringList{"6.50", "2.44", "2.66", "60", "4.07", "0.0659", "15.0",
                                       "0.86", "500.58"}));
    EXPECT_EQ(Child<TDoubleEdit>(&form, "alpha1_kab1_dEdit")->text(), QStringLiteral("0.00393"));
    // These fields are not for typing; the alpha values, for one, follow the choice in the
    // material list.
    for (const char *fixed : {"dz_alg_dEdit", "nSpatInt_alg_liEdit", "beta_alg_dEdit",
                              "alpha1_kab1_dEdit", "alpha2_kab2_dEdit"}) {
        EXPECT_TRUE(Child<QLineEdit>(&form, fixed)->isReadOnly()) << fixed;
    }

    KelvoChart &df = *form.DFChart();
    KelvoChart &stroom = *form.StroomChart();
    EXPECT_EQ(df.Title(), QStringLiteral("Derating factor"));
    EXPECT_EQ(df.AxisTitle(Axis::X), QStringLiteral("aantal iteraties"));
    EXPECT_EQ(stroom.Title(), QStringLiteral("Derating stroomsterkte"));
    EXPECT_EQ(stroom.AxisTitle(Axis::Y), QStringLiteral("Stroom (A)"));
    ASSERT_EQ(df.LineCount(), 2);
    ASSERT_EQ(stroom.LineCount(), 2);
    EXPECT_EQ(df.Line(0)->color(), QColor(66, 58, 174));
    EXPECT_EQ(df.Line(1)->color(), QColor(200, 32, 45));
    EXPECT_EQ(stroom.Line(0)->color(), QColor(66, 58, 174));
    EXPECT_EQ(Points(df, 0).size(), 10);
    // The chart holds the unrounded factor behind the label's 0.91; the tolerance is half a unit
    // of the sixth decimal.
    EXPECT_NEAR(Points(df, 0).back().y(), 0.914553, 5e-7);
    EXPECT_EQ(Points(df, 0).back().x(), 10.0);
    // The current of an iteration stands where its derating factor stands: the factor times the
    // rated current (665 A and 585 A).
    for (int line = 0; line < 2; ++line) {
        const double rated = line == 0 ? 665.0 : 585.0;
        // Stops the test here if points are missing, because the loop below indexes all ten.
        ASSERT_EQ(Points(stroom, line).size(), 10);
        for (int k = 0; k < 10; ++k) {
            EXPECT_EQ(Points(stroom, line)[k].x(), k + 1.0);
            EXPECT_NEAR(Points(stroom, line)[k].y(), rated * Points(df, line)[k].y(), 1e-9);
        }
    }
    EXPECT_FALSE(df.AxisAutomatic(Axis::Y));
    EXPECT_TRUE(messages.messages.empty());
    testutil::SaveScreenshot(form, QStringLiteral("kruisende_startwaarden"));
}

TEST_F(CrossingForm, OneRoundAndAluminium)
{
    testutil::ShowActive(form);
    Enter("nIter_alg_liEdit", QStringLiteral("1"));
    EXPECT_EQ(Shown("DF1_kabkar1_valLbl"), QStringLiteral("0.88"));
    EXPECT_EQ(Shown("IDerated2_kabkar2_valLbl"), QStringLiteral("506.65"));
    KelvoChart &df = *form.DFChart();
    KelvoChart &stroom = *form.StroomChart();
    ASSERT_EQ(df.LineCount(), 2);
    EXPECT_EQ(Points(df, 0).size(), 1);
    EXPECT_EQ(Points(df, 1).front().x(), 1.0);
    ASSERT_EQ(Points(stroom, 0).size(), 1);
    EXPECT_EQ(Points(stroom, 0)[0].x(), 1.0);
    // From 2 % below the smaller derated current to 2 % above the larger one.
    EXPECT_NEAR(stroom.AxisMin(Axis::Y), 0.98 * Points(stroom, 1)[0].y(), 1e-9);
    // Circuit 1 has the larger current, about 0.88 * 665 = 585 A against 506.65 A, so its line
    // sets the top of the axis and circuit 2's the bottom.
    EXPECT_NEAR(stroom.AxisMax(Axis::Y), 1.02 * Points(stroom, 0)[0].y(), 1e-9);
    // A fixed figure beside the relative checks, which would still pass if points and axis were
    // wrong together: 0.98 * 506.65 is about 496.5.
    EXPECT_NEAR(stroom.AxisMin(Axis::Y), 496.51, 0.005);

    // Back to ten rounds, so that the aluminium results compare with the start values.
    Enter("nIter_alg_liEdit", QStringLiteral("10"));
    Child<QComboBox>(&form, "rho_cr1_combo")->setCurrentIndex(1);
    EXPECT_EQ(Child<TDoubleEdit>(&form, "alpha1_kab1_dEdit")->text(), QStringLiteral("0.00492"));
    EXPECT_EQ(Shown("TL1_kabkar1_valLbl"), QStringLiteral("16.33"));
    EXPECT_EQ(Shown("IDerated1_kabkar1_valLbl"), QStringLiteral("602.54"));
    // Only circuit 1 changed material, yet circuit 2 moves from 500.58 to 502.29 A, because each
    // cable's derating depends on the heat of the other.
    EXPECT_EQ(Shown("IDerated2_kabkar2_valLbl"), QStringLiteral("502.29"));
    EXPECT_TRUE(messages.messages.empty());
}

// A number of rounds outside 1 .. 10000 is reported once and leaves the derating and the charts
// empty; nothing is iterated (a billion rounds would ask for about 100 GB).
// Both charts show every iteration run, the last one too: the points from 1 to the last, the
// axis from half an iteration before the first to half an iteration after the last, and the
// labels whole numbers at the points.
TEST_F(CrossingForm, BothChartsShowEveryIterationToTheLast)
{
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
    testutil::ShowActive(form);
    for (const auto &c : cases) {
        Enter("nIter_alg_liEdit", QString::fromLatin1(c.iterations));
        const double n = QString::fromLatin1(c.iterations).toDouble();
        for (KelvoChart *chart : {form.DFChart(), form.StroomChart()}) {
            const std::string what = chart->Title().toStdString() + ", " + c.iterations;
            EXPECT_EQ(chart->AxisMin(Axis::X), 0.5) << what;
            // With one round the axis runs from 0.5 to 1.5, so a single point still has an axis of
            // some width around it. Halves are exact in binary, so plain equality holds.
            EXPECT_EQ(chart->AxisMax(Axis::X), n + 0.5) << what;
            EXPECT_EQ(chart->AxisLabels(Axis::X), c.labels)
                << what << ": " << chart->AxisLabels(Axis::X).join(' ').toStdString();
            ASSERT_EQ(chart->LineCount(), 2) << what;
            for (int line = 0; line < 2; ++line) {
                const QList<QPointF> points = Points(*chart, line);
                // Labels may be thinned out but points may not: 12 rounds give 6 labels and still
                // 12 points.
                ASSERT_EQ(points.size(), static_cast<qsizetype>(n)) << what;
                for (qsizetype k = 0; k < points.size(); ++k)
                    EXPECT_EQ(points[k].x(), static_cast<double>(k + 1)) << what;
            }
        }
    }
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(CrossingForm, RoundsOutsideTheLimitsAreReportedAndNotRun)
{
    testutil::ShowActive(form);
    Enter("nIter_alg_liEdit", QStringLiteral("0"));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text,
              QStringLiteral("n iterations: Waarde te klein. Minimaal 1."));
    // The six values that need no iteration keep their start values; only the three derating
    // results are emptied.
    EXPECT_EQ(Circuit(1),
              (QStringList{"8.67", "1.75", "1.88", "65", "0.00", "0.1064", "", "", ""}));
    EXPECT_EQ(form.DFChart()->LineCount(), 0);
    EXPECT_EQ(form.StroomChart()->LineCount(), 0);

    // This number still fits a 32-bit integer, so it is the field's upper limit that refuses it,
    // not the reading of the text.
    Enter("nIter_alg_liEdit", QStringLiteral("1000000000"));
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(messages.messages[1].text,
              QStringLiteral("n iterations: Waarde te groot. Maximaal 10000."));
    EXPECT_EQ(Shown("DF2_kabkar2_valLbl"), QString());
    EXPECT_EQ(form.DFChart()->LineCount(), 0);
    // A change of a list reads the field again without a word.
    Child<QComboBox>(&form, "n1_kab1_combo")->setCurrentIndex(1);
    // The refused number still stands in the field, so the recalculation meets it again; the count
    // must stay at two.
    EXPECT_EQ(messages.messages.size(), 2u);
}

TEST_F(CrossingForm, TakesTheSelectedCircuitsOver)
{
    // An unselected circuit comes first, so the buttons must count selected circuits only: button
    // 1 takes the one at 1100 mm, button 2 the one at 1200 mm.
    AddCircuit(false);
    TCircuit &first = AddCircuit(true);
    AddCircuit(true);
    first.Results = std::make_unique<TResults>();
    first.Results->T1 = 0.3;
    first.Results->Lambda1[1] = 0.1;
    // Set before the form is shown, since showing it decides whether the buttons are enabled.
    form.ActiveNetwerk = netwerk.get();
    testutil::ShowActive(form);
    auto *button1 = Child<QPushButton>(&form, "OvernemenButton1");
    auto *button2 = Child<QPushButton>(&form, "OvernemenButton2");
    ASSERT_TRUE(button1->isEnabled());
    ASSERT_TRUE(button2->isEnabled());

    QTest::mouseClick(button1, Qt::LeftButton);
    EXPECT_EQ(Child<TDoubleEdit>(&form, "Opp1_kab1_dEdit")->text(), QStringLiteral("630"));
    EXPECT_EQ(Child<TDoubleEdit>(&form, "I1_kab1_dEdit")->text(), QStringLiteral("0"));
    EXPECT_EQ(Child<TDoubleEdit>(&form, "T1_1_kab1_dEdit")->text(), QStringLiteral("0.3"));
    EXPECT_EQ(Child<TDoubleEdit>(&form, "L1_kab1_dEdit")->text(), QStringLiteral("1.1"));
    EXPECT_EQ(Child<TDoubleEdit>(&form, "d1_kab1_dEdit")->text(), QStringLiteral("0.25"));
    EXPECT_EQ(Child<QComboBox>(&form, "rho_cr1_combo")->currentIndex(), 1);
    EXPECT_EQ(Child<TDoubleEdit>(&form, "alpha1_kab1_dEdit")->text(), QStringLiteral("0.00492"));
    // Without a rated current there is nothing to derate.
    EXPECT_EQ(Shown("DF1_kabkar1_valLbl"), QString());
    // Circuit 2 still has its start values here, but one circuit without a current is enough to
    // empty the whole chart.
    EXPECT_EQ(form.DFChart()->LineCount(), 0);

    QTest::mouseClick(button2, Qt::LeftButton);
    EXPECT_EQ(Child<TDoubleEdit>(&form, "L2_kab2_dEdit")->text(), QStringLiteral("1.2"));
    // The second circuit has no results, so its thermal resistance comes over as 0, while its
    // depth is still taken.
    EXPECT_EQ(Child<TDoubleEdit>(&form, "T1_2_kab2_dEdit")->text(), QStringLiteral("0"));

    // A third selected cable circuit: both buttons off.
    form.hide();
    AddCircuit(true);
    // The form was hidden first because showing a visible window again brings no new show event,
    // and the buttons would keep their old state.
    testutil::ShowActive(form);
    EXPECT_FALSE(button1->isEnabled());
    EXPECT_FALSE(button2->isEnabled());
}

} // namespace
} // namespace kelvo
