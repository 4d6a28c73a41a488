// The load profile editor without widgets: kinds and codes, the layout of the values in the
// grids, the row labels, the chart lines, reading back and dividing by 100.

#include "base/localesettings.h"
#include "dialoglogic/patroonraster.h"
#include "model/nieuw.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace kelvo {
namespace {

// Checks the grid, label, chart and read-back functions of the load profile editor by comparing
// cell texts and numbers. Most tests start from the type built here, in which value k is simply k,
// so a cell or chart point shows which index it came from. Values travel from TPatroonType through
// PatroonRaster1 and PatroonRaster2 into grids of text, from there into chart lines through
// PatroonGrafiek, and back into a type through LeesPatroon. Values count from 1 up to 3456, while
// grid rows and columns count from 0.
TPatroonType Oplopend(std::int16_t soort)
{
    TPatroonType type;
    type.Soort = soort;
    for (std::int32_t k = 1; k <= 3456; ++k) {
        type.f[k] = k;
    }
    return type;
}

TEST(PatroonRaster, CodesGiveTheirItemAndNumberOfValues)
{
    struct Case {
        std::int32_t soort;
        std::int32_t item;
        std::int32_t aantal;
    };
    // A positive code is a free profile of that many values. An unlisted negative code such as
    // -100 also falls back to item 0, with 100 values. Neighbouring codes can mean different
    // items: -289 and -288 both give 288 values, but items 4 and 7.
    const Case cases[] = {{250, 0, 250},   {0, 0, MaxVrijeWaarden}, {-100, 0, 100}, {-24, 1, 24},
                          {-289, 4, 288},  {-288, 7, 288},          {-865, 8, 288}, {-864, 12, 72},
                          {-180, 10, 168}, {-3456, 14, 288}};
    for (const Case &c : cases) {
        EXPECT_EQ(PatroonSoortNaarItem(c.soort), c.item) << c.soort;
        EXPECT_EQ(AantalWaardenVanSoort(c.soort), c.aantal) << c.soort;
    }
    // Waarden is not interchangeable with AantalWaardenVanSoort: for item 8 it is 864, while code
    // -865 gives 288 above.
    EXPECT_EQ(PatroonSoortItem(4).Waarden, 288);
    EXPECT_EQ(PatroonSoortItem(8).Waarden, 864);
}

TEST(PatroonRaster, RowLabelsNameTheEndOfTheirInterval)
{
    EXPECT_EQ(PatroonRijLabel(24, 1), "1:00");
    EXPECT_EQ(PatroonRijLabel(24, 24), "24:00");
    // A day of 1440 minutes over 48 rows is 30 minutes a row, so row 1 ends at 0:30.
    EXPECT_EQ(PatroonRijLabel(48, 1), "0:30");
    EXPECT_EQ(PatroonRijLabel(48, 2), "1:00");
    EXPECT_EQ(PatroonRijLabel(96, 1), "0:15");
    EXPECT_EQ(PatroonRijLabel(96, 3), "0:45");
    EXPECT_EQ(PatroonRijLabel(288, 1), "0:05");
    EXPECT_EQ(PatroonRijLabel(288, 288), "24:00");
}

TEST(PatroonRaster, ValueKLiesInItsDayColumnAndHourRow)
{
    const TPatroonType type = Oplopend(-3456);
    // Item 0 is left out because the caller sets its number of rows.
    for (std::int32_t item = 1; item < PatroonSoortAantal; ++item) {
        const WaardenRaster raster = PatroonRaster1(item, 0, type);
        const std::int32_t d = PatroonSoortItem(item).PerDag;
        ASSERT_EQ(raster.Rijen(), d) << item;
        // Items with a factor grid show just their 168 hourly values here; the factors start at
        // value 169.
        const std::int32_t n = HeeftFactorRaster(item) ? 168 : PatroonSoortItem(item).Waarden;
        ASSERT_EQ(raster.Kolommen(), n / d) << item;
        // These are the corners where a layout slips: with d = 24, value 25 must be in row 0 of
        // column 1. The min keeps k within a profile of one column.
        for (std::int32_t k : {1, d, std::min(d + 1, n), n}) {
            EXPECT_EQ(raster.Cel((k - 1) % d, (k - 1) / d), std::to_string(k)) << item << " " << k;
        }
    }
    // 3456 values in 96 quarter-hour rows give 36 columns: three day kinds for each of twelve
    // months.
    const WaardenRaster maanden = PatroonRaster1(14, 0, type);
    EXPECT_EQ(maanden.Kolommen(), 36);
    EXPECT_EQ(maanden.KolomKoppen.front(), "jan, wd");
    EXPECT_EQ(maanden.KolomKoppen.back(), "dec, zo");
    EXPECT_EQ(maanden.RijLabels.front(), "0:15");
}

TEST(PatroonRaster, FactorGridOnlyForMonthAndWeekFactors)
{
    const TPatroonType type = Oplopend(-220);
    for (std::int32_t item = 0; item < PatroonSoortAantal; ++item) {
        EXPECT_EQ(PatroonRaster2(item, type).Rijen() > 0, item == 10 || item == 11) << item;
    }
    const WaardenRaster maand = PatroonRaster2(10, type);
    EXPECT_EQ(maand.Kolommen(), 12);
    EXPECT_EQ(maand.KolomKoppen[0], "januari");
    EXPECT_EQ(maand.Cel(0, 0), "169");
    const WaardenRaster week = PatroonRaster2(11, type);
    EXPECT_EQ(week.Kolommen(), 52);
    // The last of 52 week factors is value 168 + 52 = 220.
    EXPECT_EQ(week.Cel(0, 51), "220");
    EXPECT_EQ(week.RijLabels[0], "factor");
}

TEST(PatroonRaster, FreeProfileRowsFollowTheNumberOfValues)
{
    const TPatroonType type = Oplopend(24);
    WaardenRaster raster = PatroonRaster1(0, 24, type);
    ASSERT_EQ(raster.Rijen(), 24);
    raster.ZetCel(23, 0, "7");
    // Growing must keep what the user typed, here the 7 in row 23, and take just the new rows from
    // the type.
    ZetPatroonRijen(raster, 30, type);
    ASSERT_EQ(raster.Rijen(), 30);
    EXPECT_EQ(raster.Cel(23, 0), "7");
    EXPECT_EQ(raster.Cel(24, 0), "25");
    EXPECT_EQ(raster.RijLabels[29], "30");
    ZetPatroonRijen(raster, 10, type);
    EXPECT_EQ(raster.Rijen(), 10);

    const auto nieuw = CreatePatroon(nullptr);
    const WaardenRaster vrij = PatroonRaster1(0, AantalWaardenVanSoort(250), *nieuw->PatroonType);
    EXPECT_EQ(vrij.Rijen(), 250);
    EXPECT_EQ(vrij.Cel(249, 0), "1");
}

TEST(PatroonRaster, ChartLinesPerKind)
{
    TPatroonType type = Oplopend(-72);
    const WaardenRaster raster = PatroonRaster1(5, 0, type);
    const auto lijnen = PatroonGrafiek(5, 0, raster, {});
    ASSERT_EQ(lijnen.size(), 1U);
    ASSERT_EQ(lijnen[0].size(), 168U);
    // Monday to Friday repeat the workday, then Saturday and Sunday.
    EXPECT_DOUBLE_EQ(lijnen[0][0].second, 1.0);
    EXPECT_DOUBLE_EQ(lijnen[0][4 * 24].second, 1.0);
    // Point 120 is the first hour of Saturday, which takes value 25, the first of the second day
    // column.
    EXPECT_DOUBLE_EQ(lijnen[0][5 * 24].second, 25.0);
    EXPECT_DOUBLE_EQ(lijnen[0][167].second, 72.0);
    EXPECT_DOUBLE_EQ(lijnen[0][167].first, 168.0);

    type = Oplopend(-3456);
    const auto maanden = PatroonGrafiek(14, 0, PatroonRaster1(14, 0, type), {});
    ASSERT_EQ(maanden.size(), 12U);
    // Seven days of 96 quarter hours make 672 points, yet the horizontal axis still ends at hour
    // 168.
    EXPECT_EQ(maanden[11].size(), 672U);
    EXPECT_DOUBLE_EQ(maanden[11].back().first, 168.0);
    EXPECT_DOUBLE_EQ(maanden[11].back().second, 3456.0);

    const auto dag = PatroonGrafiek(2, 0, PatroonRaster1(2, 0, type), {});
    EXPECT_DOUBLE_EQ(dag[0].front().first, 0.5);

    type = Oplopend(-180);
    const auto factoren =
        PatroonGrafiek(10, 0, PatroonRaster1(10, 0, type), PatroonRaster2(10, type));
    ASSERT_EQ(factoren.size(), 2U);
    EXPECT_EQ(factoren[1].size(), 12U);
    EXPECT_DOUBLE_EQ(factoren[1][0].second, 169.0);
}

TEST(PatroonRaster, ReadingBackFindsTheFirstInvalidCellOfEachGrid)
{
    TPatroonType type = Oplopend(-180);
    WaardenRaster r1 = PatroonRaster1(10, 0, type);
    WaardenRaster r2 = PatroonRaster2(10, type);
    r1.ZetCel(5, 3, "");  // value 3 * 24 + 6 = 78
    // By rows this cell would come first, but its value number 147 is higher than 78. The expected
    // row 5, column 3 shows that "first" follows the value order, down each column.
    r1.ZetCel(2, 6, "x"); // value 147
    r2.ZetCel(0, 4, "");
    TPatroonType gelezen = Oplopend(0);
    gelezen.f[181] = 42.0;
    // Reading goes on after an invalid cell: it becomes 0 and later values, up to factor 180, are
    // still stored.
    const PatroonLezing lezing = LeesPatroon(10, 0, r1, r2, gelezen);
    EXPECT_FALSE(lezing.Geldig());
    EXPECT_EQ(lezing.Ongeldig1.Rij, 5);
    EXPECT_EQ(lezing.Ongeldig1.Kolom, 3);
    EXPECT_EQ(lezing.Ongeldig2.Kolom, 4);
    EXPECT_EQ(gelezen.Soort, -180);
    EXPECT_DOUBLE_EQ(gelezen.f[78], 0.0);
    EXPECT_DOUBLE_EQ(gelezen.f[180], 180.0);
    EXPECT_DOUBLE_EQ(gelezen.f[181], 42.0); // after the count: kept

    WaardenRaster vrij = PatroonRaster1(0, 30, Oplopend(30));
    TPatroonType vrijGelezen;
    EXPECT_TRUE(LeesPatroon(0, 30, vrij, {}, vrijGelezen).Geldig());
    EXPECT_EQ(vrijGelezen.Soort, 30);
    EXPECT_DOUBLE_EQ(vrijGelezen.f[30], 30.0);
}

TEST(PatroonRaster, DivideBy100LeavesTextAndUsesTheLocaleSeparator)
{
    for (const char separator : {'.', ','}) {
        // The separator is shared by the whole process, so each pass puts the old one back for the
        // tests that follow.
        const char oud = DecimalSeparator();
        SetDecimalSeparator(separator);
        WaardenRaster raster;
        raster.Maak(2, {"factor"});
        raster.ZetCel(0, 0, "50");
        raster.ZetCel(1, 0, "abc");
        EXPECT_TRUE(DeelDoor100(raster, {0, 0, 1, 0}));
        EXPECT_EQ(raster.Cel(0, 0), std::string("0") + separator + "5");
        EXPECT_EQ(raster.Cel(1, 0), "abc");
        EXPECT_TRUE(raster.Gewijzigd[0]);
        EXPECT_FALSE(raster.Gewijzigd[1]);
        SetDecimalSeparator(oud);
    }
}

TEST(WaardenRasterTest, PasteDropsWhatFallsOutsideAndCopyRoundTrips)
{
    WaardenRaster raster;
    raster.HoekKop = "Jaar";
    raster.Maak(3, {"a", "b"});
    // The paste starts at row 1 of a grid of three rows and two columns, so the 3 falls off the
    // right side and the 6 and 7 below the last row. The returned block covers just the cells that
    // were filled.
    const RasterBlok blok = RasterPlakken(raster, "1\t2\t3\r\n4\t5\r\n6\n7\n", 1, 0);
    EXPECT_EQ(blok.Rij0, 1);
    EXPECT_EQ(blok.Rij1, 2);
    EXPECT_EQ(blok.Kolom1, 1);
    EXPECT_EQ(raster.Cel(1, 1), "2");
    EXPECT_EQ(raster.Cel(2, 0), "4");
    EXPECT_FALSE(raster.Gewijzigd[0]);
    EXPECT_EQ(RasterTekst(raster, {1, 0, 2, 1}), "1\t2\n4\t5\n");
    EXPECT_EQ(RasterAllesTekst(raster).substr(0, 9), "Jaar\ta\tb\n");
    EXPECT_TRUE(IsGetalTeken(U'e'));
    EXPECT_TRUE(IsGetalTeken(U','));
    EXPECT_FALSE(IsGetalTeken(U'x'));
    EXPECT_FALSE(IsGetalTeken(U' '));
}

} // namespace
} // namespace kelvo
