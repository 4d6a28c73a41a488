#include "base/utils.h"
#include "editing/printlayout.h"
#include "editing_testutil.h"
#include "model/calcutils.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace kelvo {
namespace {

// An A4 page at 508 pixels per inch: 2 cm is 400 pixels, 0.3 mm 6 and 0.15 mm 3.
constexpr std::int32_t kW = 4200;
constexpr std::int32_t kH = 5940;
constexpr std::int32_t kPpi = 508;

TOptions Defaults()
{
    return DefaultOptions();
}

PlotPageLayout Layout(const TOptions &o, bool hasExtents = false, TRect e = {})
{
    return LayoutPlotPage(o, PlotFooterAan(o), true, kW, kH, kPpi, hasExtents, e);
}

TEST(PlotPageLayoutTest, DefaultsOnA4)
{
    const PlotPageLayout l = Layout(Defaults());
    EXPECT_EQ(l.Frame, (TRect{400, 400, 3800, 5540}));
    EXPECT_EQ(l.PenWidth, 6);
    ASSERT_TRUE(l.TitleBlock);
    EXPECT_EQ(l.TitleRect, (TRect{400, 5370, 3800, 5540}));
    EXPECT_EQ(l.DrawArea, (TRect{400, 400, 3800, 5370}));
    EXPECT_EQ(l.Gap, 3);
    const std::int32_t borders[] = {400, 1080, 1760, 2440, 3120, 3800};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(l.Cells[i].Left, borders[i]) << i;
        EXPECT_EQ(l.Cells[i].Right, borders[i + 1]) << i;
        EXPECT_TRUE(l.Cells[i].Drawn);
        EXPECT_EQ(l.Cells[i].Inner, (TRect{borders[i] + 3, 5373, borders[i + 1] - 3, 5537}));
        // Text 1 mm (20 pixels) off the side lines and 0.5 mm (10) below the top line.
        EXPECT_EQ(l.Cells[i].Text, (TRect{borders[i] + 23, 5383, borders[i + 1] - 23, 5537}));
    }
    EXPECT_FALSE(l.HasDrawing);
}

TEST(PlotPageLayoutTest, RunningPercentageStopsAt100)
{
    TOptions o = Defaults();
    const std::int32_t widths[] = {60, 60, 20, 20, 20};
    for (std::int32_t i = 1; i <= 5; ++i) {
        o.Plot_Footer_Item_Breedte[i] = widths[i - 1];
    }
    const PlotPageLayout l = Layout(o);
    EXPECT_EQ(l.Cells[0].Left, 400);
    EXPECT_EQ(l.Cells[0].Right, 2440);
    EXPECT_EQ(l.Cells[1].Left, 2440);
    EXPECT_EQ(l.Cells[1].Right, 3800);
    for (std::size_t i = 2; i < 5; ++i) {
        EXPECT_FALSE(l.Cells[i].Drawn) << i;
        EXPECT_EQ(l.Cells[i].Left, l.Cells[i].Right);
    }
}

TEST(PlotPageLayoutTest, ZeroWidthCellIsNotDrawn)
{
    TOptions o = Defaults();
    o.Plot_Footer_Item_Breedte[2] = 0;
    const PlotPageLayout l = Layout(o);
    EXPECT_TRUE(l.Cells[0].Drawn);
    EXPECT_FALSE(l.Cells[1].Drawn);
    EXPECT_EQ(l.Cells[2].Left, 1080);
}

TEST(PlotPageLayoutTest, NoTitleBlockWithoutWidthOrRatio)
{
    for (int which = 0; which < 3; ++which) {
        TOptions o = Defaults();
        if (which == 0) {
            o.Plot_Footer_Breedte = 0;
        } else if (which == 1) {
            o.Plot_Footer_BreedteOpHoogte = 0;
        } else {
            o.Plot_Footer = false;
        }
        EXPECT_FALSE(PlotFooterAan(o)) << which;
        const PlotPageLayout l = Layout(o);
        EXPECT_FALSE(l.TitleBlock) << which;
        EXPECT_EQ(l.DrawArea, l.Frame) << which;
    }
}

TEST(PlotPageLayoutTest, TitleBlockNarrowerThanTheFrameAndCappedAt100)
{
    TOptions o = Defaults();
    o.Plot_Footer_Breedte = 50;
    o.Plot_Footer_BreedteOpHoogte = 10;
    PlotPageLayout l = Layout(o);
    EXPECT_EQ(l.TitleRect, (TRect{2100, 5540 - 170, 3800, 5540}));
    EXPECT_EQ(l.DrawArea, (TRect{400, 400, 3800, 5370}));
    o.Plot_Footer_Breedte = 250;
    l = Layout(o);
    EXPECT_EQ(l.TitleRect.Left, 400);
}

// The drawing with its rulers above and to the left of it, as large as fits within the inner
// margin, centred in the drawing area; the drawing is where its clip lands.
TEST(PlotPageLayoutTest, TheDrawingWithItsRulersFillsTheDrawingAreaCentred)
{
    const TRect e{0, 0, 1000, 500};
    const PlotPageLayout l = Layout(Defaults(), true, e);
    ASSERT_TRUE(l.HasDrawing);
    // The clip: widened by a fortieth on every side, each step on the widened rectangle.
    EXPECT_EQ(l.Clip, (TRect{-25, -12, 1025, 512}));
    const auto at = [&](std::int32_t x, std::int32_t y) {
        return TPoint{Round(x * static_cast<double>(l.Zoom)) + l.OffsetX,
                      Round(y * static_cast<double>(l.Zoom)) + l.OffsetY};
    };
    EXPECT_EQ((TPoint{l.Drawing.Left, l.Drawing.Top}), at(l.Clip.Left, l.Clip.Top));
    EXPECT_EQ((TPoint{l.Drawing.Right, l.Drawing.Bottom}), at(l.Clip.Right, l.Clip.Bottom));
    // The rulers' bands touch the drawing's top and left edges from outside.
    const PaperRulerLayout &r = l.Rulers;
    ASSERT_TRUE(r.Shown);
    EXPECT_EQ(r.Top, (TRect{l.Drawing.Left, l.Drawing.Top - (r.Tick + r.Gap + r.TextHeight),
                            l.Drawing.Right, l.Drawing.Top}));
    EXPECT_EQ(r.Left.Right, l.Drawing.Left);
    EXPECT_EQ(r.Left.Top, l.Drawing.Top);
    EXPECT_EQ(r.Left.Bottom, l.Drawing.Bottom);
    // The whole fills nine tenths of the width (inner margin 5 percent on each side; the width
    // is what limits this wide drawing) and stands in the middle of the drawing area.
    const TRect whole{r.Left.Left, r.Top.Top, l.Drawing.Right, l.Drawing.Bottom};
    EXPECT_NEAR(whole.Right - whole.Left, 3400 * 0.9, 2.0);
    EXPECT_NEAR(whole.Left + whole.Right, 400 + 3800, 2.0);
    EXPECT_NEAR(whole.Top + whole.Bottom, 400 + 5370, 2.0);
    EXPECT_FALSE(l.Legend.Shown);
}

// Ruler numbers and ticks on paper: numbers of 7 points whatever the scale, far enough apart
// not to run into each other, ticks at a step that divides the numbers' and at least 1 mm apart.
TEST(PlotPageLayoutTest, RulerStepsKeepTheirNumbersApart)
{
    for (const TRect e : {TRect{0, 0, 1000, 500}, TRect{-3000, -100, 9000, 3600},
                          TRect{-50000, 0, 150000, 40000}, TRect{-50, 200, 50, 300}}) {
        SCOPED_TRACE(e.Right);
        const PlotPageLayout l = Layout(Defaults(), true, e);
        ASSERT_TRUE(l.HasDrawing);
        const PaperRulerLayout &r = l.Rulers;
        EXPECT_NEAR(r.FontPixels, 7.0 * kPpi / 72.0, 1e-9);
        const double z = l.Zoom;
        // The widest number ("-50000" at most here): 0.64 of the font's size per character.
        const double widest = 6 * 0.64 * r.FontPixels;
        EXPECT_GE(r.NumberStepX * z, std::min(widest, 2.0 * r.FontPixels));
        // Depths 2.2 lines apart, or, where that would number fewer than two of a low
        // drawing, 1.1.
        EXPECT_GE(r.NumberStepY * z, 1.1 * r.TextHeight);
        EXPECT_EQ(r.NumberStepX % r.TickStepX, 0);
        EXPECT_EQ(r.NumberStepY % r.TickStepY, 0);
        EXPECT_GE(r.TickStepX * z, PrintMmToPixels(1.0, kPpi));
        EXPECT_GE(r.TickStepY * z, PrintMmToPixels(1.0, kPpi));
        // The bands lie within the frame.
        EXPECT_GE(r.Left.Left, l.DrawArea.Left);
        EXPECT_GE(r.Top.Top, l.DrawArea.Top);
    }
}

TEST(PlotPageLayoutTest, InnerMarginIsUsedWithin0To40)
{
    const TRect e{0, 0, 1000, 500};
    const auto widthAt = [&](std::int32_t b) {
        TOptions o = Defaults();
        o.Plot_BinnenMarge = b;
        const PlotPageLayout l = Layout(o, true, e);
        return l.Drawing.Right - l.Rulers.Left.Left;
    };
    const std::int32_t full = widthAt(0);
    EXPECT_NEAR(full, 3400, 2);
    EXPECT_EQ(widthAt(50), widthAt(40));
    EXPECT_NEAR(widthAt(40), 3400 * 0.2, 2);
    EXPECT_EQ(widthAt(-5), full);
}

// The heat map's legend: in the lower right corner of the drawing where it covers nothing to be
// kept clear, else in a column of its own beside the drawing, its foot level with the drawing's;
// its text is 8 points.
TEST(PlotPageLayoutTest, TheLegendInTheCornerOrBesideTheDrawing)
{
    PlotPageContent content;
    content.HasExtents = true;
    content.Extents = TRect{-3000, -100, 3000, 3500};
    content.LegendRows = 15;
    content.LegendChars = 7; // "85...90"
    const auto layout = [&](const TOptions &o) {
        return LayoutPlotPage(o, PlotFooterAan(o), true, kW, kH, kPpi, content);
    };
    // Nothing to keep clear in the corner: inside it, 1 mm from both edges.
    content.KeepClear = {TRect{-3000, -100, 0, 1000}};
    PlotPageLayout l = layout(Defaults());
    ASSERT_TRUE(l.HasDrawing);
    const PaperLegendLayout &g = l.Legend;
    ASSERT_TRUE(g.Shown);
    EXPECT_FALSE(g.Beside);
    EXPECT_EQ(g.Box.Right, l.Drawing.Right - PrintMmToPixels(1.0, kPpi));
    EXPECT_EQ(g.Box.Bottom, l.Drawing.Bottom - PrintMmToPixels(1.0, kPpi));
    EXPECT_NEAR(g.FontPixels, 8.0 * kPpi / 72.0, 1e-9);
    EXPECT_EQ(g.Box.Bottom - g.Box.Top, 16 * g.Row + 2 * g.Pad);
    // The rows: the lowest item at the foot, the unit's row on top, each swatch within its row.
    EXPECT_EQ(PaperLegendRow(g, 0).Bottom, g.Box.Bottom - g.Pad);
    EXPECT_EQ(PaperLegendRow(g, 15).Top, g.Box.Top + g.Pad);
    for (std::int32_t i = 0; i < 15; ++i) {
        const TRect row = PaperLegendRow(g, i);
        const TRect swatch = PaperLegendSwatch(g, i);
        EXPECT_GT(swatch.Top, row.Top);
        EXPECT_LT(swatch.Bottom, row.Bottom);
        EXPECT_LT(swatch.Right, g.TextLeft);
    }
    const float insideZoom = l.Zoom;

    // The map covers the corner: beside the drawing, and the drawing a little smaller for it.
    content.KeepClear = {TRect{-3000, 5, 3000, 3500}};
    l = layout(Defaults());
    ASSERT_TRUE(l.HasDrawing);
    EXPECT_TRUE(l.Legend.Beside);
    EXPECT_GT(l.Legend.Box.Left, l.Drawing.Right);
    EXPECT_EQ(l.Legend.Box.Bottom, l.Drawing.Bottom);
    EXPECT_LE(l.Legend.Box.Right, l.DrawArea.Right);
    EXPECT_LT(l.Zoom, insideZoom);

    // A drawing too small to hold the legend has it beside.
    content.KeepClear.clear();
    content.Extents = TRect{0, 0, 100, 20};
    l = layout(Defaults());
    EXPECT_TRUE(l.Legend.Beside);
    EXPECT_GE(l.Legend.Box.Top, l.DrawArea.Top);
}

// A drawing area too narrow for the legend's column beside the drawing: the drawing is still
// printed, and the legend stands where it hides nothing, outside the drawing and its rulers
// within the drawing area.
TEST(PlotPageLayoutTest, WithoutRoomBesideTheDrawingTheLegendGoesWhereItFits)
{
    const struct {
        TRect extents;
        std::vector<TRect> keepClear;
        bool inside;
    } cases[] = {
        // The whole drawing covered by the map: below the drawing.
        {TRect{-3000, -100, 3000, 3500}, {TRect{-3000, -100, 3000, 3500}}, false},
        // Nothing covered, but the legend is wider than the drawing: below it.
        {TRect{-3000, -100, 3000, 1500}, {}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.extents.Bottom);
        PlotPageContent content;
        content.HasExtents = true;
        content.Extents = c.extents;
        content.LegendRows = 15;
        content.LegendChars = 7;
        content.KeepClear = c.keepClear;
        TOptions o = Defaults();
        // A drawing area of 2.8 cm wide: the legend (about 2.1 cm) fits in it, but not beside
        // the rulers and a drawing.
        o.Plot_MargeLinks = 9.1;
        o.Plot_MargeRechts = 9.1;
        const PlotPageLayout l = LayoutPlotPage(o, PlotFooterAan(o), true, kW, kH, kPpi, content);
        ASSERT_TRUE(l.HasDrawing);
        ASSERT_TRUE(l.Legend.Shown);
        const TRect &g = l.Legend.Box;
        EXPECT_EQ(l.Legend.Beside, !c.inside);
        EXPECT_GE(g.Left, l.DrawArea.Left);
        EXPECT_LE(g.Right, l.DrawArea.Right);
        EXPECT_GE(g.Top, l.DrawArea.Top);
        EXPECT_LE(g.Bottom, l.DrawArea.Bottom);
        const auto meets = [](const TRect &a, const TRect &b) {
            return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
        };
        for (const TRect &keep : c.keepClear) {
            const TRect on{Round(keep.Left * static_cast<double>(l.Zoom)) + l.OffsetX,
                           Round(keep.Top * static_cast<double>(l.Zoom)) + l.OffsetY,
                           Round(keep.Right * static_cast<double>(l.Zoom)) + l.OffsetX,
                           Round(keep.Bottom * static_cast<double>(l.Zoom)) + l.OffsetY};
            EXPECT_FALSE(meets(g, on));
        }
        EXPECT_FALSE(meets(g, l.Rulers.Top));
        EXPECT_FALSE(meets(g, l.Rulers.Left));
        if (c.inside) {
            EXPECT_GE(g.Left, l.Drawing.Left);
            EXPECT_LE(g.Right, l.Drawing.Right);
        } else {
            EXPECT_GE(g.Top, l.Drawing.Bottom);
        }
    }
}

// The readable size of a drawing's texts: the smallest text size that comes out at 6 points on
// paper at the drawing's scale.
TEST(PlotPageLayoutTest, TheReadableTextSizeFollowsTheScale)
{
    for (const TRect e :
         {TRect{0, 0, 1000, 500}, TRect{-4500, -1500, 4500, 3600}, TRect{0, 0, 60000, 4000}}) {
        const PlotPageLayout l = Layout(Defaults(), true, e);
        ASSERT_TRUE(l.HasDrawing);
        // Points of a text of size s on paper: s * zoom * 96 / ppi (see TekstFontSize).
        const auto points = [&](std::int32_t s) { return s * l.Zoom * 96.0 / kPpi; };
        EXPECT_GE(points(l.MinTextSize), PaperMinimumPoints) << e.Right;
        EXPECT_LT(points(l.MinTextSize - 1), PaperMinimumPoints) << e.Right;
    }
    EXPECT_EQ(Layout(Defaults()).TitleMinimumFontPixels, 43); // 6 points at 508 pixels per inch
}

TEST(PlotPageLayoutTest, FlatOrEmptyExtentsDoNotFail)
{
    for (const TRect e : {TRect{100, 50, 100, 50}, TRect{0, 0, 1000, 0}, TRect{0, -20, 0, 900}}) {
        const PlotPageLayout l = Layout(Defaults(), true, e);
        EXPECT_TRUE(l.HasDrawing);
        EXPECT_TRUE(std::isfinite(l.Zoom));
        EXPECT_GT(l.Zoom, 0.0f);
    }
}

TEST(PlotPageLayoutTest, MarginsThatLeaveNoRoomDrawOnlyTheFrame)
{
    TOptions o = Defaults();
    o.Plot_MargeLinks = 15;
    o.Plot_MargeRechts = 15;
    const PlotPageLayout l = Layout(o, true, TRect{0, 0, 100, 100});
    EXPECT_FALSE(l.HasDrawing);
}

TEST(PlotPageLayoutTest, ExtentsFarOutAreNotPlaced)
{
    const PlotPageLayout l = Layout(Defaults(), true, TRect{2000000000, 0, 2000000100, 100});
    EXPECT_FALSE(l.HasDrawing);
}

TEST(PlotPageLayoutTest, ColourModeByOptionAndPrinter)
{
    EXPECT_EQ(PrintTekenMode(0, false), 1);
    EXPECT_EQ(PrintTekenMode(0, true), 2);
    EXPECT_EQ(PrintTekenMode(1, true), 1);
    EXPECT_EQ(PrintTekenMode(2, false), 2);
    EXPECT_EQ(PrintTekenMode(7, true), 2);
}

TEST(PlotPageLayoutTest, TitleTextSizeAndPictureFit)
{
    const TRect inner{0, 0, 500, 200};
    EXPECT_EQ(TitleCellFontSize(10, inner, 1.0f), 20);
    EXPECT_EQ(TitleCellFontSize(10, inner, 96.0f / 508.0f), 4);
    EXPECT_EQ(TitleCellFontSize(1, TRect{0, 0, 10, 100}, 1.0f), 1);
    EXPECT_EQ(TitleCellFontSize(0, inner, 1.0f), 1);
    // With a minimum (the page's readable size) at least that.
    EXPECT_EQ(TitleCellFontSize(10, inner, 96.0f / 508.0f, 6), 6);
    EXPECT_EQ(TitleCellFontSize(10, inner, 1.0f, 6), 20);
    // A 3:1 picture in a 500 x 200 box: as wide as the box, centred vertically.
    EXPECT_EQ(FitPictureInBox(inner, 300, 100), (TRect{0, 17, 500, 183}));
    // A square one: as high as the box, centred horizontally.
    EXPECT_EQ(FitPictureInBox(inner, 50, 50), (TRect{150, 0, 350, 200}));
}

// ---------------------------------------------------------------------------------------------

TEST(PrintSchermLayoutTest, WideViewOnAPortraitPage)
{
    const PrinterPage page{kW, kH, kPpi, 256};
    const PrintSchermLayout l = LayoutPrintScherm(Defaults(), page, TRect{0, -500, 2000, 500});
    ASSERT_TRUE(l.HasDrawing);
    EXPECT_EQ(l.Frame, (TRect{400, 2120, 3800, 3820}));
    EXPECT_FLOAT_EQ(l.Zoom, 3400.0f / 2000.0f);
    EXPECT_EQ(l.PenWidth, 6);
    EXPECT_EQ(l.Mode, 2);
    // The view's centre on the frame's centre.
    EXPECT_EQ(l.OffsetX, 2100 - Round(1000 * 1.7));
    EXPECT_EQ(l.OffsetY, 2970);
}

TEST(PrintSchermLayoutTest, TallViewKeepsTheHeight)
{
    const PrinterPage page{kW, kH, kPpi, 2};
    const PrintSchermLayout l = LayoutPrintScherm(Defaults(), page, TRect{0, 0, 1000, 5140});
    EXPECT_EQ(l.Frame.Top, 400);
    EXPECT_EQ(l.Frame.Bottom, 5540);
    EXPECT_EQ(l.Frame.Right - l.Frame.Left, 1000);
    EXPECT_EQ(l.Frame.Left, 2100 - 500);
    EXPECT_EQ(l.Mode, 1);
}

TEST(PrintSchermLayoutTest, ColoursReportedDecideTheAutomaticMode)
{
    const TRect view{0, 0, 100, 100};
    EXPECT_EQ(LayoutPrintScherm(Defaults(), PrinterPage{kW, kH, kPpi, 2}, view).Mode, 1);
    EXPECT_EQ(LayoutPrintScherm(Defaults(), PrinterPage{kW, kH, kPpi, 256}, view).Mode, 2);
    TOptions black = Defaults();
    black.Plot_KleurMode = 1;
    EXPECT_EQ(LayoutPrintScherm(black, PrinterPage{kW, kH, kPpi, 256}, view).Mode, 1);
}

TEST(PrintSchermLayoutTest, ViewWithoutWidthOrHeightDoesNotFail)
{
    const PrinterPage page{kW, kH, kPpi, 256};
    for (const TRect v : {TRect{5, 5, 5, 5}, TRect{0, 0, 0, 100}, TRect{0, 0, 100, 0}}) {
        const PrintSchermLayout l = LayoutPrintScherm(Defaults(), page, v);
        EXPECT_TRUE(l.HasDrawing);
        EXPECT_TRUE(std::isfinite(l.Zoom));
    }
}

} // namespace
} // namespace kelvo

namespace kelvo {
namespace {

// The larger side becomes the picture's size; 1 % margins; offsets put the clip's corner at 0.
TEST(SheetPictureLayoutTest, TheLargerSideBecomesTheSizeWithOnePercentMargins)
{
    const SheetPictureLayout l = LayoutSheetPicture(500, TRect{0, 0, 2000, 1000});
    EXPECT_FLOAT_EQ(l.Scale, 0.25F);
    EXPECT_EQ(l.Clip.Left, -20);
    EXPECT_EQ(l.Clip.Right, 2020);
    EXPECT_EQ(l.Clip.Top, -10);
    EXPECT_EQ(l.Clip.Bottom, 1010);
    EXPECT_EQ(l.OffsetX, 5);
    EXPECT_EQ(l.OffsetY, 2) << "2.5 rounds to the even neighbour";
    EXPECT_EQ(l.Width, 510);
    EXPECT_EQ(l.Height, 255);

    const SheetPictureLayout tall = LayoutSheetPicture(1000, TRect{-100, -400, 100, 3600});
    EXPECT_FLOAT_EQ(tall.Scale, 0.25F);
    EXPECT_EQ(tall.Height, Round(4080 * 0.25));
}

// Objects without width or height (one point, a flat row) would make the scale unbounded: such
// a side counts as one unit and the picture keeps a finite, non-empty size.
TEST(SheetPictureLayoutTest, ASideWithoutLengthCountsAsOneUnit)
{
    struct Row {
        TRect extents;
        float scale;
        std::int32_t width;
        std::int32_t height;
    };
    for (const Row &row :
         {Row{TRect{100, 100, 100, 100}, 1000.0F, 1000, 1000},
          Row{TRect{0, 50, 400, 50}, 2.5F, 1020, 2}, Row{TRect{7, 0, 7, 200}, 5.0F, 5, 1020}}) {
        const SheetPictureLayout l = LayoutSheetPicture(1000, row.extents);
        EXPECT_TRUE(std::isfinite(l.Scale));
        EXPECT_FLOAT_EQ(l.Scale, row.scale);
        EXPECT_EQ(l.Width, row.width);
        EXPECT_EQ(l.Height, row.height);
    }
}

// A printed sheet holds every object whole, over generated locations: the environment's duct
// bank however deep it reaches, every circuit, every text at the size the page prints it and
// every label where the page placed it.
TEST(SheetPageLayoutTest, ThePageHoldsEveryObjectWhole)
{
    std::mt19937 random(20261221);
    const TOptions options = Defaults();
    for (int n = 0; n < 200; ++n) {
        SCOPED_TRACE(n);
        auto net = NieuwNetwerk();
        net->Omgeving->Lay = lBurriedNoDrying;
        TSheet *sheet = editingtest::AddSheet(*net, "Blad");
        RBuisbank &bank = net->Omgeving->Buisbank;
        bank.Aanwezig = n % 3 != 0;
        bank.Width = std::uniform_int_distribution<std::int32_t>(200, 3000)(random);
        bank.Height = std::uniform_int_distribution<std::int32_t>(200, 1400)(random);
        bank.Y = std::uniform_int_distribution<std::int32_t>(300, 1500)(random);
        const int circuits = std::uniform_int_distribution<int>(1, 6)(random);
        for (int i = 0; i < circuits; ++i) {
            TCircuit *c = editingtest::AddCircuit(
                *net, "C" + std::to_string(i),
                std::uniform_int_distribution<int>(-800, 800)(random),
                std::uniform_int_distribution<int>(500, 1500)(random), sheet);
            c->EditStrings = {c->Naam, "XLPE 6/10kV 1x240Al/25Cu", "350 A"};
        }
        if (n % 2 == 0) {
            editingtest::AddTekst(*net, "Toelichting bij de doorsnede",
                                  std::uniform_int_distribution<int>(-1000, 1000)(random),
                                  std::uniform_int_distribution<int>(-300, 2000)(random), sheet);
        }
        const SheetPageLayout s =
            LayoutSheetPage(options, true, true, kW, kH, kPpi, *net, sheet, false, true);
        ASSERT_TRUE(s.Page.HasDrawing);
        const TRect &clip = s.Page.Clip;
        const auto holds = [&](const TRect &r, const std::string &what) {
            EXPECT_TRUE(r.Left >= clip.Left && r.Right <= clip.Right && r.Top >= clip.Top &&
                        r.Bottom <= clip.Bottom)
                << what << " (" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom
                << ") outside the page's part of the sheet (" << clip.Left << ", " << clip.Top
                << ", " << clip.Right << ", " << clip.Bottom << ")";
        };
        if (bank.Aanwezig) {
            holds(TRect{-(bank.Width / 2), bank.Y - bank.Height / 2, bank.Width / 2,
                        bank.Y + bank.Height / 2},
                  "the duct bank");
        }
        for (const auto &tak : net->TakLijst) {
            TRect r;
            GetCircuitRect(*net->Omgeving, tak.get(), false, r);
            holds(r, tak->Naam);
        }
        for (const auto &tekst : net->TekstLijst) {
            const auto &p = static_cast<const TTekstPresentatie &>(*tekst->Presentaties[0]);
            TRect r;
            ASSERT_TRUE(GetTextBlockRect(tekst->Strings,
                                         std::max<std::int32_t>(p.TekstGrootte, s.TextMinimum),
                                         p.X - 5, p.Y - 5, 5, 5, r));
            holds(r, "the text");
        }
        for (const TRect &r : CircuitLabelBoxes(*net, sheet, false, s.Labels, s.LabelShifts)) {
            holds(r, "a label");
        }
        // The part of the sheet drawn lies within the drawing area.
        EXPECT_GE(s.Page.Drawing.Left, s.Page.DrawArea.Left);
        EXPECT_LE(s.Page.Drawing.Right, s.Page.DrawArea.Right);
        EXPECT_GE(s.Page.Drawing.Top, s.Page.DrawArea.Top);
        EXPECT_LE(s.Page.Drawing.Bottom, s.Page.DrawArea.Bottom);
    }
}

} // namespace
} // namespace kelvo
