// The load growth editor without widgets: the grid, the combined factors and reading back.

#include "dialoglogic/groeiraster.h"
#include "model/nieuw.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kelvo {
namespace {

TEST(GroeiRasterTest, NewGrowthShowsOnesAndZerosAndYearZeroGrowthEmpty)
{
    const auto groei = CreateGroei(nullptr);
    const WaardenRaster raster = GroeiRaster(*groei);
    // Row 0 is year zero and row 30 carries the label "30+", so a row index doubles as the year
    // number.
    ASSERT_EQ(raster.Rijen(), 31);
    ASSERT_EQ(raster.Kolommen(), 2);
    EXPECT_EQ(raster.RijLabels.front(), "0");
    EXPECT_EQ(raster.RijLabels.back(), "30+");
    EXPECT_EQ(raster.Cel(0, 0), "1");
    EXPECT_EQ(raster.Cel(0, 1), "");
    EXPECT_EQ(raster.Cel(30, 1), "0");
    EXPECT_FALSE(IsGroeiCelBewerkbaar(0, 1));
    EXPECT_TRUE(IsGroeiCelBewerkbaar(1, 1));
    // The empty growth cell of year zero must not turn its factor into 0: scaling 1 with no growth
    // gives 1.0 in each row.
    for (double f : GroeiFactoren(raster, bgExponentieel)) {
        EXPECT_DOUBLE_EQ(f, 1.0);
    }
}

TEST(GroeiRasterTest, ExponentialAndLinearFactorsAndNegativesAsZero)
{
    TGroei groei;
    groei.Schaling.fill(1.0);
    groei.Groei.fill(2.0);
    WaardenRaster raster = GroeiRaster(groei);
    const auto exp = GroeiFactoren(raster, bgExponentieel);
    ASSERT_EQ(exp.size(), 31U);
    EXPECT_DOUBLE_EQ(exp[0], 1.0);
    EXPECT_NEAR(exp[1], 1.02, 1e-12);
    // Exponential growth compounds: 2 percent over ten years gives 1.02^10, about 1.219, where the
    // linear sum below stays at 1 + 10 × 0.02 = 1.2.
    EXPECT_NEAR(exp[10], std::pow(1.02, 10), 1e-12);
    const auto lin = GroeiFactoren(raster, bgLineair);
    EXPECT_NEAR(lin[1], 1.02, 1e-12);
    EXPECT_NEAR(lin[10], 1.2, 1e-12);

    // The factors come out as 0 for a negative scaling and for text alike, without an error;
    // refusing text is left to LeesGroei.
    raster.ZetCel(5, 0, "-3");
    raster.ZetCel(6, 0, "tekst");
    const auto neg = GroeiFactoren(raster, bgLineair);
    EXPECT_DOUBLE_EQ(neg[5], 0.0);
    EXPECT_DOUBLE_EQ(neg[6], 0.0);
}

TEST(GroeiRasterTest, TextInACellIsRefusedAndAnEmptyCellIsZero)
{
    TGroei groei;
    groei.Schaling.fill(1.0);
    WaardenRaster raster = GroeiRaster(groei);
    raster.ZetCel(3, 0, "");
    // A decimal comma is accepted: "2,5" reads back as 2.5.
    raster.ZetCel(4, 1, "2,5");
    std::int32_t rij = 0;
    std::int32_t kolom = 0;
    TGroei gelezen;
    EXPECT_TRUE(LeesGroei(raster, gelezen, rij, kolom));
    EXPECT_DOUBLE_EQ(gelezen.Schaling[3], 0.0);
    EXPECT_DOUBLE_EQ(gelezen.Groei[4], 2.5);

    // With two bad cells the one in the upper row is reported. A search column by column would
    // meet row 9 in column 0 first.
    raster.ZetCel(7, 1, "veel");
    raster.ZetCel(9, 0, "x");
    EXPECT_FALSE(LeesGroei(raster, gelezen, rij, kolom));
    EXPECT_EQ(rij, 7);
    EXPECT_EQ(kolom, 1);
}

TEST(GroeiRasterTest, APasteOfFortyRowsIsCutBack)
{
    TGroei groei;
    WaardenRaster raster = GroeiRaster(groei);
    std::string blok;
    // Each line has three fields and there are forty lines, so the block exceeds the 31 by 2 grid
    // in both directions.
    for (int i = 0; i < 40; ++i) {
        blok += "2\t3\t4\n";
    }
    RasterPlakken(raster, blok, 0, 0);
    HerstelGroeiRaster(raster);
    EXPECT_EQ(raster.Rijen(), 31);
    EXPECT_EQ(raster.Kolommen(), 2);
    // The paste offers "3" for this cell too, yet year zero growth must end up empty, while the
    // last row keeps its pasted value.
    EXPECT_EQ(raster.Cel(0, 1), "");
    EXPECT_EQ(raster.Cel(30, 1), "3");
}

} // namespace
} // namespace kelvo
