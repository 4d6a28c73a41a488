// The chart widget: labels in our number pictures, bars with their limit part and clicks, lines
// on two axes with marks, the legend that hides and shows, zoom and pan within the data, and
// the chart copied and printed on white.

#include "base/localesettings.h"
#include "chartclick.h"
#include "poppler.h"
#include "safetynet.h"
#include "screenshot.h"
#include "views/kelvochart.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCategoryAxis>
#include <QClipboard>
#include <QLineSeries>
#include <QLocale>
#include <QMimeData>
#include <QPrinter>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace kelvo {
namespace {

using Axis = KelvoChart::Axis;

std::vector<KelvoChart::Bar> ThreeRows()
{
    std::vector<KelvoChart::Bar> bars;
    const double values[] = {62.5, 118.0, 91.0};
    const QColor colours[] = {QColor(0, 128, 0), QColor(0, 0, 200), QColor(200, 160, 0)};
    for (int i = 0; i < 3; ++i) {
        KelvoChart::Bar bar;
        bar.Position = i;
        bar.To = values[i];
        bar.Colour = colours[i];
        bar.Limit = 100.0;
        bar.Tag = 10 + i;
        bars.push_back(bar);
    }
    return bars;
}

void Show(KelvoChart &chart, QSize size = QSize(640, 400))
{
    chart.resize(size);
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart, testutil::SafetyNetMs));
    QApplication::processEvents();
}

TEST(KelvoChartTest, AxisLabelsInOurNumberPictures)
{
    ScopedLocaleSettings comma(WithDecimalSeparator(','));
    KelvoChart chart;
    chart.setLocale(QLocale(QLocale::Dutch, QLocale::Netherlands));
    chart.SetAxisFormat(Axis::Y, QStringLiteral("#,##0"));
    chart.SetAxisFormat(Axis::X, QStringLiteral("##0.#"));
    chart.AddLine(QStringLiteral("Stroom"), Qt::blue, {{0.0, 0.0}, {0.5, 6000.0}, {1.5, 10000.0}});
    Show(chart);
    // Ranged over the data to whole steps, the thousands grouped by the separator that goes
    // with the decimal comma.
    EXPECT_EQ(chart.AxisMin(Axis::Y), 0.0);
    EXPECT_EQ(chart.AxisMax(Axis::Y), 10000.0);
    const QStringList y = chart.AxisLabels(Axis::Y);
    ASSERT_GE(y.size(), 3);
    EXPECT_EQ(y.front(), QStringLiteral("0"));
    EXPECT_EQ(y.back(), QStringLiteral("10.000"));
    const QStringList x = chart.AxisLabels(Axis::X);
    EXPECT_TRUE(x.contains(QStringLiteral("0,2"))) << x.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(x.contains(QStringLiteral("1"))) << x.join(QLatin1Char('|')).toStdString();

    // A fixed range stays, whatever the data; a format change relabels at once.
    chart.SetAxisRange(Axis::Y, 0.0, 20000.0);
    chart.AddLine(QStringLiteral("Meer"), Qt::red, {{0.0, 50000.0}});
    EXPECT_EQ(chart.AxisMax(Axis::Y), 20000.0);
    EXPECT_FALSE(chart.AxisAutomatic(Axis::Y));
    chart.SetAxisFormat(Axis::Y, QStringLiteral("0 A"));
    EXPECT_EQ(chart.AxisLabels(Axis::Y).back(), QStringLiteral("20000 A"));
}

// The thousands are grouped as the language shown groups them, the decimals written with the
// program's separator; where the two would be the same sign the thousands stay ungrouped, so that
// no reader takes 1100 for 1.1.
TEST(KelvoChartTest, ThousandsGroupedAsTheLanguageGroupsThem)
{
    const struct {
        char decimal;
        QLocale::Language language;
        const char *thousand;
        const char *fraction;
    } cases[] = {
        {',', QLocale::Dutch, "2.000", "0,2"},
        {'.', QLocale::English, "2,000", "0.2"},
        {'.', QLocale::Dutch, "2000", "0.2"},
        {',', QLocale::English, "2000", "0,2"},
    };
    for (const auto &c : cases) {
        ScopedLocaleSettings settings(WithDecimalSeparator(c.decimal));
        KelvoChart chart;
        chart.setLocale(QLocale(c.language));
        chart.SetAxisFormat(Axis::Y, QStringLiteral("#,##0"));
        chart.SetAxisFormat(Axis::X, QStringLiteral("##0.#"));
        chart.AddLine(QStringLiteral("Stroom"), Qt::blue, {{0.0, 0.0}, {1.5, 2000.0}});
        Show(chart);
        const QString label = QString::fromLatin1(c.thousand);
        EXPECT_EQ(chart.AxisLabels(Axis::Y).back(), label) << label.toStdString();
        EXPECT_TRUE(chart.AxisLabels(Axis::X).contains(QString::fromLatin1(c.fraction)))
            << chart.AxisLabels(Axis::X).join(QLatin1Char('|')).toStdString();
        // A later switch of the language relabels the axes.
        chart.setLocale(QLocale(c.language == QLocale::Dutch ? QLocale::English : QLocale::Dutch));
        EXPECT_NE(chart.AxisLabels(Axis::Y).back(), label) << label.toStdString();
        chart.hide();
    }
}

// Every label stands at the value it reads: no tick finer than the number picture writes (ticks
// at 1.5 and 2 in "#,##0" both read "2"), no label twice, and no tick without a label. An axis
// that ranges itself keeps whole steps of what its picture writes.
TEST(KelvoChartTest, LabelsStandAtTheValuesTheyRead)
{
    ScopedLocaleSettings point{LocaleSettings{}};
    const struct {
        const char *pattern;
        double from, to; // the data along the bottom axis
        bool fixed;      // the range is from .. to, else the axis ranges itself
        double min, max;
        QStringList labels; // empty: only read against their values
    } cases[] = {
        {"#,##0", 1, 5, false, 1, 5, {"1", "2", "3", "4", "5"}},
        {"#,##0", 0.5, 2.5, true, 0.5, 2.5, {"1", "2"}},
        {"0", 0, 1, true, 0, 1, {"0", "1"}},
        {"0", 0, 2, false, 0, 2, {"0", "1", "2"}},
        {"0", 50.1, 50.4, false, 50, 51, {"50", "51"}},
        {"0 h", 0, 3, true, 0, 3, {"0 h", "1 h", "2 h", "3 h"}},
        {"##0.#", 0, 1, true, 0, 1, {}},
        {"0.00", 0.1, 0.13, false, 0.1, 0.13, {}},
        {"#,##0", 0, 24, true, 0, 24, {}},
    };
    for (const auto &c : cases) {
        const QString pattern = QString::fromLatin1(c.pattern);
        const std::string what =
            pattern.toStdString() + " " + std::to_string(c.from) + ".." + std::to_string(c.to);
        KelvoChart chart;
        chart.SetAxisFormat(Axis::X, pattern);
        chart.AddLine(QStringLiteral("Lijn"), Qt::blue, {{c.from, 1.0}, {c.to, 2.0}});
        if (c.fixed) {
            chart.SetAxisRange(Axis::X, c.from, c.to);
        }
        Show(chart, QSize(640, 300));
        EXPECT_NEAR(chart.AxisMin(Axis::X), c.min, 1e-9) << what;
        EXPECT_NEAR(chart.AxisMax(Axis::X), c.max, 1e-9) << what;
        const QStringList labels = chart.AxisLabels(Axis::X);
        if (!c.labels.isEmpty()) {
            EXPECT_EQ(labels, c.labels) << what << ": " << labels.join('|').toStdString();
        }
        EXPECT_GE(labels.size(), 2) << what;
        EXPECT_EQ(QSet<QString>(labels.begin(), labels.end()).size(), labels.size())
            << what << ": " << labels.join('|').toStdString();
        QCategoryAxis *axis = chart.AxisObject(Axis::X);
        for (const QString &label : axis->categoriesLabels()) {
            QString number = label;
            number.remove(QChar(0x200B)).remove(QStringLiteral(" h"));
            EXPECT_NEAR(axis->endValue(label), number.toDouble(), 1e-9)
                << what << ": " << label.toStdString();
        }
        // The first category starts outside the range, where it draws no line of its own.
        EXPECT_LE(axis->startValue(), chart.AxisMin(Axis::X)) << what;
    }
}

TEST(KelvoChartTest, HorizontalBarsWithTheirLimitPartAndClicks)
{
    KelvoChart chart;
    chart.SetAxisTexts(Axis::Y,
                       {QStringLiteral("Noord"), QStringLiteral("Zuid"), QStringLiteral("Noord")});
    chart.SetAxisReversed(Axis::Y, true);
    chart.SetAxisGrid(Axis::Y, false);
    chart.SetAxisFormat(Axis::X, QStringLiteral("###"));
    chart.SetAxisTitle(Axis::X, QStringLiteral("belastinggraad (%)"));
    chart.SetAxisAutomatic(Axis::X, true);
    chart.SetBars(ThreeRows());
    chart.SetBarMarks(true);
    chart.SetTitle(QStringLiteral("Takbelastingpiek"));
    Show(chart);
    // Texts that repeat are each shown; the value axis starts at 0 and takes the longest bar.
    EXPECT_EQ(
        chart.AxisLabels(Axis::Y),
        (QStringList{QStringLiteral("Noord"), QStringLiteral("Zuid"), QStringLiteral("Noord")}));
    EXPECT_EQ(chart.AxisMin(Axis::X), 0.0);
    EXPECT_GE(chart.AxisMax(Axis::X), 118.0);

    // Row 0 lies on top (reversed axis); the bar above its limit is red at its end and in its
    // own colour near its start.
    const QRectF first = chart.BarRect(0);
    const QRectF second = chart.BarRect(1);
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    EXPECT_LT(first.center().y(), second.center().y());
    const QImage image = chart.grab().toImage();
    const QPoint end(qRound(second.right()) - 3, qRound(second.center().y()));
    const QPoint start(qRound(second.left()) + 4, qRound(second.center().y()));
    EXPECT_EQ(image.pixelColor(end), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(start), QColor(0, 0, 200));
    EXPECT_TRUE(testutil::SaveScreenshot(chart, QStringLiteral("kelvochart_balken")));

    // A click on a bar tells its tag; a drag or a click beside the bars tells nothing.
    QSignalSpy clicked(&chart, &KelvoChart::BarClicked);
    QTest::mouseClick(chart.viewport(), Qt::LeftButton, {}, second.center().toPoint());
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked[0][0].toInt(), 11);
    EXPECT_EQ(chart.BarAt(first.center().toPoint()), 0);
    const QPoint beside(qRound(first.right()) + 40, qRound(first.bottom()) + 2);
    EXPECT_EQ(chart.BarAt(beside), -1);
    QTest::mouseClick(chart.viewport(), Qt::LeftButton, {}, beside);
    EXPECT_EQ(clicked.size(), 1);
}

TEST(KelvoChartTest, LinesOnTwoAxesStackedBarsAndALegendThatHides)
{
    KelvoChart chart;
    chart.SetAxisTitle(Axis::X, QStringLiteral("uur"));
    chart.SetAxisTitle(Axis::Y, QStringLiteral("temperatuur (°C)"));
    chart.SetAxisTitle(Axis::Y2, QStringLiteral("stroom (A)"));
    chart.SetAxisFormat(Axis::Y, QStringLiteral("##0.#"));
    chart.SetAxisFormat(Axis::Y2, QStringLiteral("#,##0"));
    QList<QPointF> temperature;
    QList<QPointF> current;
    std::vector<KelvoChart::Bar> bars;
    const int group = chart.AddBarGroup(QStringLiteral("Stroom"), QColor(150, 180, 230));
    const int extra = chart.AddBarGroup(QStringLiteral("Extra"), QColor(230, 180, 150));
    for (int hour = 0; hour < 24; ++hour) {
        const double i = 300.0 + 200.0 * std::sin(hour / 24.0 * 6.283);
        temperature << QPointF(hour, 40.0 + i / 10.0);
        current << QPointF(hour, i);
        bars.push_back({double(hour), 0.0, i * 0.8, QColor(150, 180, 230),
                        std::numeric_limits<double>::infinity(), 0, group, hour});
        bars.push_back({double(hour), i * 0.8, i, QColor(230, 180, 150),
                        std::numeric_limits<double>::infinity(), 0, extra, hour});
    }
    chart.SetBars(bars, Qt::Vertical, Axis::Y2);
    chart.SetAxisAutomatic(Axis::Y2, true);
    const int line = chart.AddLine(QStringLiteral("Geleider"), Qt::red, temperature);
    chart.SetLineMarks(line, true);
    chart.SetLegendVisible(true);
    Show(chart, QSize(800, 480));
    EXPECT_TRUE(chart.AxisObject(Axis::Y2)->isVisible());
    EXPECT_EQ(chart.AxisMin(Axis::Y2), 0.0);
    EXPECT_GE(chart.AxisMax(Axis::Y2), 500.0);
    EXPECT_TRUE(testutil::SaveScreenshot(chart, QStringLiteral("kelvochart_lijnen_en_staven")));

    // The legend hides and shows a line and a group of bars.
    chart.ToggleLegendEntry(QStringLiteral("Geleider"));
    EXPECT_FALSE(chart.Line(line)->isVisible());
    chart.ToggleLegendEntry(QStringLiteral("Stroom"));
    EXPECT_FALSE(chart.BarGroupVisible(group));
    EXPECT_TRUE(chart.BarGroupVisible(extra));
    const QRectF stacked = chart.BarRect(0);
    EXPECT_EQ(chart.BarAt(stacked.center().toPoint()), -1); // hidden bars are not hit
    chart.ToggleLegendEntry(QStringLiteral("Geleider"));
    chart.ToggleLegendEntry(QStringLiteral("Stroom"));
    EXPECT_TRUE(chart.Line(line)->isVisible());
    EXPECT_TRUE(chart.BarGroupVisible(group));

    // Clear leaves no line or bar and hides the second axis again.
    chart.Clear();
    EXPECT_EQ(chart.LineCount(), 0);
    EXPECT_TRUE(chart.Bars().empty());
    EXPECT_FALSE(chart.AxisObject(Axis::Y2)->isVisible());
}

// A step load over a week: 169 points on each of two lines lying close together. Their value
// texts would run into a smear; the chart writes those that keep clear of each other, the
// highest, lowest, last and first point of each line among them, and every text of a short
// series that has room for all.
TEST(KelvoChartTest, ValueMarksOfALongSeriesAreThinnedToStayReadable)
{
    KelvoChart chart;
    chart.SetAxisFormat(Axis::Y, QStringLiteral("0"));
    chart.SetAxisRange(Axis::X, 0.0, 168.0);
    chart.SetAxisAutomatic(Axis::Y, true);
    QList<QPointF> conductor;
    QList<QPointF> sheath;
    for (int hour = 0; hour <= 168; ++hour) {
        const double rise = 1.0 - std::exp(-hour / 30.0);
        conductor << QPointF(hour, 30.0 + 55.0 * rise);
        sheath << QPointF(hour, 25.0 + 40.0 * rise);
    }
    const int a = chart.AddLine(QStringLiteral("Geleider"), Qt::green, conductor);
    const int b = chart.AddLine(QStringLiteral("Buitenmantel"), Qt::blue, sheath);
    chart.SetLineMarks(a, true);
    chart.SetLineMarks(b, true);
    chart.SetLegendVisible(true);
    Show(chart, QSize(900, 520));
    EXPECT_TRUE(testutil::SaveScreenshot(chart, QStringLiteral("kelvochart_168_uur_marks")));

    const std::vector<KelvoChart::ValueMark> shown = chart.ShownMarks();
    EXPECT_GT(shown.size(), 16u);
    EXPECT_LT(shown.size(), 120u);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            EXPECT_FALSE(shown[i].Box.intersects(shown[j].Box))
                << shown[i].Text.toStdString() << " and " << shown[j].Text.toStdString();
        }
    }
    // The last (highest) and first points of both lines are told.
    const auto told = [&](const QList<QPointF> &line, qsizetype k) {
        const QPointF at = chart.chart()->mapToPosition(line[k]);
        return std::any_of(shown.begin(), shown.end(), [&](const KelvoChart::ValueMark &m) {
            return std::abs(m.Box.center().x() - at.x()) < 1.0 && m.Box.bottom() < at.y() &&
                   m.Text == QString::number(std::round(line[k].y()));
        });
    };
    for (const QList<QPointF> *line : {&conductor, &sheath}) {
        EXPECT_TRUE(told(*line, line->size() - 1));
        EXPECT_TRUE(told(*line, 0));
    }

    // A day of four points has room for every text.
    QList<QPointF> day;
    for (int hour = 0; hour <= 24; hour += 8) {
        day << QPointF(hour, 40.0 + hour);
    }
    chart.Clear();
    chart.SetAxisRange(Axis::X, 0.0, 24.0);
    chart.SetLineMarks(chart.AddLine(QStringLiteral("Dag"), Qt::red, day), true);
    QApplication::processEvents();
    EXPECT_EQ(chart.ShownMarks().size(), 4u);
}

// The order of the marks and the choice among them, on boxes laid out by hand.
TEST(KelvoChartTest, MarksClaimTheirPlaceInOrder)
{
    const QList<QPointF> points{{0, 5}, {1, 9}, {2, 1}, {3, 4}, {4, 6}};
    EXPECT_EQ(ValueMarkOrder(points), (std::vector<std::size_t>{1, 2, 4, 0, 3}));
    EXPECT_TRUE(ValueMarkOrder({}).empty());
    // Boxes 10 wide at 8 apart: each meets its neighbours, the second and fourth are left out
    // when the first, third and fifth come first; boxes just over the gap apart all stay.
    std::vector<KelvoChart::ValueMark> row;
    for (int k = 0; k < 5; ++k) {
        row.push_back({QRectF(8.0 * k, 0.0, 10.0, 10.0), QString::number(k), QFont()});
    }
    EXPECT_EQ(ChooseValueMarks(row, {0, 2, 4, 1, 3}), (std::vector<std::size_t>{0, 2, 4}));
    EXPECT_EQ(ChooseValueMarks(row, {1, 0, 2, 3, 4}), (std::vector<std::size_t>{1, 3}));
    // Marks that must stay (each bar's own) stay whatever they meet; the others keep clear of
    // them.
    EXPECT_EQ(ChooseValueMarks(row, {0, 1, 2, 3, 4}, 2), (std::vector<std::size_t>{0, 1, 3}));
    std::vector<KelvoChart::ValueMark> apart;
    for (int k = 0; k < 3; ++k) {
        apart.push_back({QRectF((10.0 + ValueMarkGap + 0.5) * k, 0.0, 10.0, 10.0), {}, QFont()});
    }
    EXPECT_EQ(ChooseValueMarks(apart, {2, 1, 0}), (std::vector<std::size_t>{0, 1, 2}));
}

// A user clicks a legend entry with the mouse: its line or bars hide (the entry stays, dimmed),
// the automatic axes follow what is shown, and a second click shows them again; with zoom on or
// off, and without a bar click or a zoom.
TEST(KelvoChartTest, ALegendEntryClickedWithTheMouseHidesAndShowsItsSeries)
{
    for (const bool zoom : {false, true}) {
        SCOPED_TRACE(zoom ? "zoom on" : "zoom off");
        KelvoChart chart;
        const int group = chart.AddBarGroup(QStringLiteral("Stroom"), Qt::blue);
        std::vector<KelvoChart::Bar> bars;
        for (int hour = 0; hour < 4; ++hour) {
            bars.push_back({double(hour), 0.0, 500.0, Qt::blue,
                            std::numeric_limits<double>::infinity(), 0, group, hour});
        }
        chart.SetBars(bars, Qt::Vertical, Axis::Y);
        const int small = chart.AddLine(QStringLiteral("Klein"), Qt::red, {{0, 5}, {3, 10}});
        const int large = chart.AddLine(QStringLiteral("Groot"), Qt::darkGreen, {{0, 5}, {3, 40}});
        chart.SetAxisAutomatic(Axis::Y, true);
        chart.SetLegendVisible(true);
        chart.SetZoomEnabled(zoom);
        Show(chart, QSize(800, 480));
        QSignalSpy toggled(&chart, &KelvoChart::LegendToggled);
        QSignalSpy barClicked(&chart, &KelvoChart::BarClicked);
        const auto click = [&](const QString &name) { testutil::ClickLegend(chart, name); };
        ASSERT_GE(chart.AxisMax(Axis::Y), 500.0);

        click(QStringLiteral("Stroom"));
        EXPECT_FALSE(chart.BarGroupVisible(group));
        EXPECT_FALSE(chart.LegendEntryShown(QStringLiteral("Stroom")));
        EXPECT_EQ(toggled.size(), 1);
        // The value axis follows the lines now.
        EXPECT_LT(chart.AxisMax(Axis::Y), 100.0);
        click(QStringLiteral("Groot"));
        EXPECT_FALSE(chart.Line(large)->isVisible());
        EXPECT_TRUE(chart.Line(small)->isVisible());
        EXPECT_LE(chart.AxisMax(Axis::Y), 20.0);
        EXPECT_FALSE(chart.LegendEntryRect(QStringLiteral("Groot")).isEmpty()) << "still listed";
        EXPECT_TRUE(
            testutil::SaveScreenshot(chart, zoom ? QStringLiteral("kelvochart_legenda_klik_zoom")
                                                 : QStringLiteral("kelvochart_legenda_klik")));

        click(QStringLiteral("Groot"));
        click(QStringLiteral("Stroom"));
        EXPECT_TRUE(chart.Line(large)->isVisible());
        EXPECT_TRUE(chart.BarGroupVisible(group));
        EXPECT_GE(chart.AxisMax(Axis::Y), 500.0);
        EXPECT_EQ(toggled.size(), 4);
        EXPECT_TRUE(barClicked.isEmpty());
        EXPECT_TRUE(chart.AxisAutomatic(Axis::X)) << "a click on the legend zooms nowhere";
    }
}

// What the legend hides stays hidden for the series of the same key drawn after Clear (the
// dialogs draw their charts anew at every recomputation); hiding everything keeps the axes.
TEST(KelvoChartTest, WhatTheLegendHidesStaysHiddenAcrossARedraw)
{
    KelvoChart chart;
    chart.SetLegendVisible(true);
    chart.AddLine(QStringLiteral("Marge positief"), Qt::green, {{0, 1}, {10, 2}}, Axis::Y, true,
                  QStringLiteral("marge"));
    Show(chart);
    chart.ToggleLegendEntry(QStringLiteral("Marge positief"));
    const double max = chart.AxisMax(Axis::Y);
    EXPECT_GE(max, 2.0) << "everything hidden: the axes stay over the data";
    EXPECT_FALSE(chart.AxisLabels(Axis::Y).isEmpty());

    chart.Clear();
    const int line = chart.AddLine(QStringLiteral("Marge negatief"), Qt::red, {{0, 1}, {10, 3}},
                                   Axis::Y, true, QStringLiteral("marge"));
    EXPECT_FALSE(chart.Line(line)->isVisible());
    chart.ToggleLegendEntry(QStringLiteral("Marge negatief"));
    EXPECT_TRUE(chart.Line(line)->isVisible());
    EXPECT_TRUE(chart.LegendEntryShown(QStringLiteral("marge")));
}

// A chart with nothing to show numbers no axis (fixed or automatic) and shows its message in the
// middle of the plot area.
TEST(KelvoChartTest, AnEmptyChartHasNoTicksAndShowsWhy)
{
    KelvoChart chart;
    chart.SetAxisFormat(Axis::Y, QStringLiteral("#,##0"));
    chart.SetAxisRange(Axis::X, 0.0, 24.0);
    chart.SetAxisAutomatic(Axis::Y, true);
    Show(chart);
    EXPECT_FALSE(chart.HasData());
    for (const Axis axis : {Axis::X, Axis::Y}) {
        EXPECT_TRUE(chart.AxisLabels(axis).isEmpty())
            << chart.AxisLabels(axis).join(QLatin1Char(' ')).toStdString();
    }
    const auto darkInTheMiddle = [&] {
        const QImage image = chart.grab().toImage();
        const QRect middle =
            chart.mapFromScene(chart.chart()->plotArea()).boundingRect().adjusted(20, 20, -20, -20);
        for (int y = middle.top(); y < middle.bottom(); ++y) {
            for (int x = middle.left(); x < middle.right(); ++x) {
                if (image.pixelColor(x, y).lightness() < 128) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_FALSE(darkInTheMiddle());
    chart.SetMessage(QStringLiteral("Geen betrouwbaar resultaat voor dit circuit."));
    EXPECT_TRUE(darkInTheMiddle());
    EXPECT_TRUE(testutil::SaveScreenshot(chart, QStringLiteral("kelvochart_leeg")));
    // A new range takes the one hidden label along to its minimum, where the axis line hides
    // its tick: none is left within the range (the result chart sets its rows so).
    chart.SetAxisRange(Axis::Y, -1.0, 30.0);
    QCategoryAxis *y = chart.AxisObject(Axis::Y);
    ASSERT_EQ(y->categoriesLabels().size(), 1);
    EXPECT_EQ(y->endValue(y->categoriesLabels().front()), -1.0);
    EXPECT_LT(y->startValue(), -1.0);

    // Data brings the ticks back.
    chart.SetMessage(QString());
    chart.AddLine(QStringLiteral("Stroom"), Qt::red, {{0, 100}, {24, 700}});
    EXPECT_FALSE(chart.AxisLabels(Axis::Y).isEmpty());
    EXPECT_FALSE(chart.AxisLabels(Axis::X).isEmpty());
}

TEST(KelvoChartTest, ZoomAndPanStayWithinTheData)
{
    KelvoChart chart;
    QList<QPointF> points;
    for (int x = 0; x <= 100; ++x)
        points << QPointF(x, x % 10);
    chart.AddLine(QStringLiteral("Zaag"), Qt::darkGreen, points, Axis::Y, false);
    chart.SetZoomEnabled(true);
    Show(chart);
    const double fullMin = chart.AxisMin(Axis::X);
    const double fullMax = chart.AxisMax(Axis::X);
    ASSERT_EQ(fullMin, 0.0);
    ASSERT_EQ(fullMax, 100.0);

    // A rubber band from the middle over a quarter of the width zooms in.
    QWidget *view = chart.viewport();
    const QRectF area = chart.chart()->plotArea();
    const QPoint from = chart.mapFromScene(area.center()) + QPoint(-40, -40);
    const QPoint to = from + QPoint(qRound(area.width() / 4), 80);
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    QTest::mouseMove(view, from + QPoint(10, 10));
    QTest::mouseMove(view, to);
    QTest::mouseRelease(view, Qt::LeftButton, {}, to);
    const double span = chart.AxisMax(Axis::X) - chart.AxisMin(Axis::X);
    EXPECT_LT(span, 40.0);
    EXPECT_GT(chart.AxisMin(Axis::X), fullMin);

    // Panning far to the right with the right button stops at the end of the data.
    for (int i = 0; i < 12; ++i) {
        const QPoint at = chart.mapFromScene(area.center());
        QTest::mousePress(view, Qt::RightButton, {}, at);
        QTest::mouseMove(view, at + QPoint(-150, 0));
        QTest::mouseRelease(view, Qt::RightButton, {}, at + QPoint(-150, 0));
    }
    EXPECT_DOUBLE_EQ(chart.AxisMax(Axis::X), 100.0);
    EXPECT_NEAR(chart.AxisMax(Axis::X) - chart.AxisMin(Axis::X), span, 1e-9);

    // A double click returns to the whole data.
    QTest::mouseDClick(view, Qt::LeftButton, {}, chart.mapFromScene(area.center()));
    EXPECT_EQ(chart.AxisMin(Axis::X), fullMin);
    EXPECT_EQ(chart.AxisMax(Axis::X), fullMax);
    EXPECT_TRUE(chart.AxisAutomatic(Axis::X));
}

TEST(KelvoChartTest, CopiedAndPrintedOnWhite)
{
    KelvoChart chart;
    chart.SetAxisTexts(Axis::Y, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    chart.SetBars(ThreeRows());
    Show(chart);
    chart.CopyToClipboard();
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    const QImage png = QImage::fromData(mime->data(QStringLiteral("image/png")), "PNG");
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(png.pixelColor(png.width() - 1, png.height() - 1), QColor(Qt::white));
    const QByteArray svg = mime->data(QStringLiteral("image/svg+xml"));
    EXPECT_TRUE(svg.contains("<svg"));
    EXPECT_TRUE(svg.contains("fill=\"#ff0000\"")); // the part above the limit

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("grafiek.pdf"));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    ASSERT_TRUE(chart.Print(printer));
    EXPECT_EQ(testutil::PdfPages(testutil::PdfInfo(pdf)), 1);
}

} // namespace
} // namespace kelvo
