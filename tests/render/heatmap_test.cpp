// The heat map cells, its legend box and the two rulers on the recording canvas. At 10 points
// the recorder's text is 13 pixels high and 6 pixels a character.

#include "base/printutil.h"
#include "editing/printlayout.h"
#include "model/opties.h"
#include "render/heatmap.h"
#include "render/recordingcanvas.h"

#include <cstdlib>
#include <gtest/gtest.h>

#include <QRect>

namespace kelvo {
namespace {

class HeatmapTest : public ::testing::Test {
protected:
    THeatmap heatmap;
    RecordingCanvas c{CanvasKind::Screen};

    void SetUp() override { ResetDpiScale(); }

    void item(TRect r, TColor kleur)
    {
        auto i = std::make_unique<THeatmapItem>();
        i->Rect = r;
        i->Kleur = kleur;
        heatmap.Items.push_back(std::move(i));
    }
    void legendItem(const std::string &tekst, TColor kleur)
    {
        auto i = std::make_unique<THeatmapLegendaItem>();
        i->Tekst = tekst;
        i->Kleur = kleur;
        heatmap.LegendaItems.push_back(std::move(i));
    }
};

TEST_F(HeatmapTest, CellsOnePixelLargerAndOnlyInsideTheClip)
{
    item(TRect{0, 0, 100, 50}, 0x0000FF);
    item(TRect{2000, 0, 2100, 50}, 0x00FF00);
    item(TRect{-100, -50, 0, 0}, 0xFF0000); // touches the clip's corner
    DrawHeatmap(heatmap, nullptr, TRect{0, 0, 1000, 1000}, tmScherm, c, 0.5f, 10, 20);
    const auto rects = c.Of(CanvasOp::Rectangle);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].Args, (std::vector<std::int32_t>{9, 19, 61, 46}));
    EXPECT_EQ(rects[0].Brush.Color, 0x0000FF);
    EXPECT_EQ(rects[0].Brush.Style, bsSolid);
    EXPECT_EQ(rects[0].Pen.Style, psClear);
    EXPECT_EQ(rects[1].Brush.Color, 0xFF0000);
    EXPECT_EQ(c.Brush().Style, bsClear);
}

TEST_F(HeatmapTest, NothingWithoutItems)
{
    DrawHeatmap(heatmap, nullptr, TRect{0, 0, 1000, 1000}, tmScherm, c, 1.0f, 0, 0);
    DrawHeatmapLegenda(heatmap, nullptr, TRect{0, 0, 1000, 1000}, tmScherm, c, 1.0f, 0, 0);
    EXPECT_TRUE(c.Calls.empty());
}

TEST_F(HeatmapTest, LegendBoxAtFixedPixelsFromTheLowerRight)
{
    legendItem("10", 0x0000FF);
    legendItem("20", 0x00FF00);
    legendItem("30", 0xFF0000);
    // R = 1000 * 0.5 + 5 = 505, B = 800 * 0.5 + 7 = 407.
    DrawHeatmapLegenda(heatmap, nullptr, TRect{0, 0, 1000, 800}, tmScherm, c, 0.5f, 5, 7);
    const auto rects = c.Of(CanvasOp::Rectangle);
    ASSERT_EQ(rects.size(), 4u);
    EXPECT_EQ(rects[0].Args, (std::vector<std::int32_t>{385, 407 - 60 - 120, 485, 327}));
    EXPECT_EQ(rects[0].Brush.Color, 0xFFFFFF);
    EXPECT_EQ(rects[1].Args, (std::vector<std::int32_t>{405, 287, 425, 307}));
    EXPECT_EQ(rects[3].Args, (std::vector<std::int32_t>{405, 247, 425, 267}));
    EXPECT_EQ(rects[3].Brush.Color, 0xFF0000);
    const auto texts = c.Of(CanvasOp::Text);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].Text, "°C");
    EXPECT_EQ(texts[0].Args, (std::vector<std::int32_t>{435, 407 - 60 - 6 - 110}));
    EXPECT_EQ(texts[1].Args, (std::vector<std::int32_t>{435, 407 - 6 - 110}));
    EXPECT_EQ(texts[3].Args[1] - texts[0].Args[1], 20); // the header one row above the last
    EXPECT_EQ(texts[0].Font.Size, 10);
    EXPECT_EQ(texts[0].Font.Name, "Arial");
    EXPECT_EQ(texts[0].Font.Color, 0);
}

// On paper the legend's text has an ordinary print size at any printer resolution and any scale
// of the drawing, and the legend grows with it: each text has a row of its own, beside its
// swatch, inside the white box. (Its rows once stayed 20 printer pixels apart, a strip of a few
// millimetres with its texts over each other.)
TEST_F(HeatmapTest, OnPaperTheLegendIsReadableAtAnyResolution)
{
    for (const char *text : {"10 - 15", "15 - 20", "20 - 25", "25 - 30", "30 - 35", "35 - 40"})
        legendItem(text, 0x00FF00);
    for (const std::int32_t dpi : {150, 300, 600, 1200}) {
        for (const float zoom : {0.2f, 2.0f, 8.0f}) {
            SetDpiScale(dpi);
            RecordingCanvas paper(CanvasKind::Paper, dpi);
            DrawHeatmapLegenda(heatmap, nullptr, TRect{0, 0, 10000, 8000}, tmKleur, paper, zoom, 0,
                               0);
            const std::string what = std::to_string(dpi) + " dpi, zoom " + std::to_string(zoom);
            const auto texts = paper.Of(CanvasOp::Text);
            const auto rects = paper.Of(CanvasOp::Rectangle);
            ASSERT_EQ(texts.size(), 7u) << what;
            ASSERT_EQ(rects.size(), 7u) << what;
            EXPECT_EQ(texts[0].Font.Size, HeatmapLegendPrintPoints) << what;
            // A 9-point line, about 3 mm on the paper.
            const double h = paper.TextHeight("XXX");
            EXPECT_NEAR(h / dpi * 25.4, 9.0 / 72.0 * 25.4, 0.2) << what;
            const auto &box = rects[0].Args;
            for (std::size_t i = 1; i < texts.size(); ++i) {
                const auto &t = texts[i].Args;
                const auto &prev = texts[i - 1].Args;
                // The rows step by at least one line: no text over another.
                EXPECT_GE(std::abs(prev[1] - t[1]), h) << what;
                // Inside the box, right of the swatch.
                EXPECT_GT(t[0], rects[i].Args[2]) << what;
                EXPECT_GE(t[1], box[1]) << what;
                EXPECT_LE(t[1] + h, box[3]) << what;
                // Each text centred on its swatch.
                const double middle = (rects[i].Args[1] + rects[i].Args[3]) / 2.0;
                EXPECT_NEAR(t[1] + h / 2.0, middle, 1.5) << what;
            }
        }
    }
    EXPECT_EQ(HeatmapFontSize(tmScherm, 3.0f), 10);
}

TEST(RulerSteps, ThresholdsOfBothRulers)
{
    struct Case {
        float zoom;
        std::int32_t horizontal;
        std::int32_t vertical;
    };
    const Case cases[] = {{4.0f, 100, 100},     {0.4f, 100, 100},     {0.39f, 200, 100},
                          {0.2f, 200, 100},     {0.19f, 200, 200},    {0.17f, 200, 200},
                          {0.15f, 500, 200},    {0.09f, 500, 200},    {0.07f, 1000, 500},
                          {0.05f, 1000, 500},   {0.035f, 2000, 1000}, {0.025f, 2000, 1000},
                          {0.018f, 2000, 2000}, {0.015f, 5000, 2000}};
    for (const Case &cs : cases) {
        EXPECT_EQ(HorizontalRulerStep(cs.zoom), cs.horizontal) << cs.zoom;
        EXPECT_EQ(VerticalRulerStep(cs.zoom), cs.vertical) << cs.zoom;
    }
}

class RulerTest : public HeatmapTest {
protected:
    std::vector<CanvasCall> numbers() const { return c.Of(CanvasOp::Text); }
};

TEST_F(RulerTest, HorizontalTicksEveryHundredNumbersClearOfTheCorner)
{
    // L = -125 + 300 = 175, T = -60 + 100 = 40; numbers must start right of
    // L + 25 + width("99999") = 230.
    DrawHorizontalRuler(nullptr, TRect{-250, -120, 1000, 800}, tmScherm, c, 0.5f, 300, 100);
    const auto ticks = c.Of(CanvasOp::LineTo);
    ASSERT_EQ(ticks.size(), 13u); // -200 .. 1000
    EXPECT_EQ(ticks[0].Args, (std::vector<std::int32_t>{200, 50, 200, 60}));
    const auto n = numbers();
    ASSERT_EQ(n.size(), 12u); // -200 (its text would start at 188) is left out
    EXPECT_EQ(n[0].Text, "-100");
    EXPECT_EQ(n[0].Args, (std::vector<std::int32_t>{250 - 12, 65}));
    EXPECT_EQ(n[1].Text, "0");
    EXPECT_EQ(n[0].Pen.Color, 0);
    EXPECT_EQ(ticks[0].Pen.Width, 1);
}

TEST_F(RulerTest, HorizontalNumbersEveryTwoHundredJustBelowZoomPointFour)
{
    DrawHorizontalRuler(nullptr, TRect{0, 0, 2000, 100}, tmScherm, c, 0.39f, 0, 0);
    EXPECT_EQ(c.Count(CanvasOp::LineTo), 21u);
    for (const CanvasCall &n : numbers()) {
        EXPECT_EQ(std::stoi(n.Text) % 200, 0) << n.Text;
    }
    c.Clear();
    DrawHorizontalRuler(nullptr, TRect{0, 0, 2000, 100}, tmScherm, c, 0.4f, 0, 0);
    bool odd = false;
    for (const CanvasCall &n : numbers()) {
        odd = odd || std::stoi(n.Text) % 200 != 0;
    }
    EXPECT_TRUE(odd);
}

TEST_F(RulerTest, VerticalTicksAndNumbersClearOfTheCorner)
{
    // L = 175, T = 40; a number needs T + 25 + 13 < p - 6.
    DrawVerticalRuler(nullptr, TRect{-250, -120, 1000, 800}, tmScherm, c, 0.5f, 300, 100);
    const auto ticks = c.Of(CanvasOp::LineTo);
    ASSERT_EQ(ticks.size(), 10u); // -100 .. 800 (the clip's edge included)
    EXPECT_EQ(ticks[0].Args, (std::vector<std::int32_t>{185, 50, 195, 50}));
    const auto n = numbers();
    ASSERT_FALSE(n.empty());
    EXPECT_EQ(n[0].Text, "0"); // -100 at pixel 50 is too close to the corner
    // The number stands a digit's width clear of its tick, so the tick does not read as a minus.
    const std::int32_t digit = std::max<std::int32_t>(5, c.TextWidth("0"));
    EXPECT_GE(digit, 6);
    EXPECT_EQ(n[0].Args, (std::vector<std::int32_t>{195 + digit, 94}));
    // At zoom 0.4 from the top: 200 (pixel 80) is the first number, 100 (pixel 40) lies
    // within 25 + a text height of the corner.
    c.Clear();
    DrawVerticalRuler(nullptr, TRect{0, 0, 100, 1000}, tmScherm, c, 0.4f, 0, 0);
    ASSERT_FALSE(numbers().empty());
    EXPECT_EQ(numbers()[0].Text, "200");
    // Every 100 down to zoom 0.2.
    c.Clear();
    DrawVerticalRuler(nullptr, TRect{0, 0, 100, 2000}, tmScherm, c, 0.2f, 0, 0);
    bool odd = false;
    for (const CanvasCall &t : numbers()) {
        odd = odd || std::stoi(t.Text) % 200 != 0;
    }
    EXPECT_TRUE(odd);
}

// The rulers stand on a white band along the view's top and left edges, drawn before their
// ticks and numbers: a label or object drawn there does not run under a number, at 100 % and
// at 179 %.
TEST_F(RulerTest, TheRulersStandOnABackground)
{
    for (const float zoom : {1.0f, 1.79f}) {
        SCOPED_TRACE(zoom);
        for (const bool horizontal : {true, false}) {
            c.Clear();
            const TRect clip{-250, -120, 1000, 800};
            if (horizontal) {
                DrawHorizontalRuler(nullptr, clip, tmScherm, c, zoom, 300, 100);
            } else {
                DrawVerticalRuler(nullptr, clip, tmScherm, c, zoom, 300, 100);
            }
            const auto bands = c.Of(CanvasOp::Rectangle);
            ASSERT_EQ(bands.size(), 1u);
            const CanvasCall &band = bands.front();
            EXPECT_EQ(band.Brush.Style, bsSolid);
            EXPECT_EQ(band.Brush.Color, 0x00FFFFFF); // white
            const std::size_t bandAt = static_cast<std::size_t>(
                std::find_if(c.Calls.begin(), c.Calls.end(),
                             [](const CanvasCall &k) { return k.Op == CanvasOp::Rectangle; }) -
                c.Calls.begin());
            const auto n = numbers();
            ASSERT_FALSE(n.empty());
            for (std::size_t i = 0; i < c.Calls.size(); ++i) {
                if (c.Calls[i].Op == CanvasOp::Text || c.Calls[i].Op == CanvasOp::LineTo) {
                    EXPECT_GT(i, bandAt) << "drawn before its background";
                }
            }
            for (const CanvasCall &t : n) {
                const std::int32_t x = t.Args[0];
                const std::int32_t y = t.Args[1];
                EXPECT_GE(x, band.Args[0]) << t.Text;
                EXPECT_GE(y, band.Args[1]) << t.Text;
                EXPECT_LE(x + c.TextWidth(t.Text), band.Args[2]) << t.Text;
                EXPECT_LE(y + c.TextHeight(t.Text), band.Args[3]) << t.Text;
            }
        }
    }
}

TEST_F(RulerTest, NegativePositionsGetMinusSigns)
{
    DrawHorizontalRuler(nullptr, TRect{-1000, -1000, -1, 0}, tmScherm, c, 1.0f, 2000, 2000);
    DrawVerticalRuler(nullptr, TRect{-1000, -1000, -1, 0}, tmScherm, c, 1.0f, 2000, 2000);
    std::size_t negative = 0;
    for (const CanvasCall &t : numbers()) {
        negative += t.Text.front() == '-' ? 1 : 0;
    }
    EXPECT_GE(negative, 16u);
}

// The depth ruler of a low drawing (a long row of circuits, 48 m wide and 1.2 m deep) on paper:
// its depths are numbered, at least two of them where the ruler is two lines high (one where it
// is lower), each at its tick within the ruler, clear of each other, as its widths are.
TEST(PaperRulers, ALowDrawingHasItsDepthsNumbered)
{
    CreateDefaultOptions();
    for (const TRect e : {TRect{-1000, -130, 48000, 1100}, TRect{-1000, -100, 60000, 400},
                          TRect{0, 0, 1000, 800}, TRect{-500, -100, 30000, 2000}}) {
        SCOPED_TRACE(e.Right);
        const PlotPageLayout l =
            LayoutPlotPage(*GlobalOptions, true, true, 4960, 7016, 600, true, e);
        ASSERT_TRUE(l.HasDrawing);
        RecordingCanvas canvas(CanvasKind::Paper, 600);
        DrawPaperRulers(l.Rulers, l.Clip, canvas, l.Zoom, l.OffsetX, l.OffsetY);
        std::vector<QRect> depths;
        std::size_t widths = 0;
        for (const CanvasCall &c : canvas.Of(CanvasOp::Text)) {
            const int height = std::max(1, canvas.TextHeight(c.Text));
            if (c.Args[0] < l.Rulers.Left.Right) {
                // Centred on a tick within the ruler.
                EXPECT_GE(c.Args[1] + height / 2 + 1, l.Rulers.Left.Top) << c.Text;
                EXPECT_LE(c.Args[1] + height / 2 - 1, l.Rulers.Left.Bottom) << c.Text;
                depths.emplace_back(c.Args[0], c.Args[1], canvas.TextWidth(c.Text), height);
            } else {
                ++widths;
            }
        }
        const int lines =
            (l.Rulers.Left.Bottom - l.Rulers.Left.Top) / std::max(1, l.Rulers.TextHeight);
        EXPECT_GE(depths.size(), lines >= 2 ? 2u : 1u) << lines << " lines high";
        EXPECT_GE(widths, 2u);
        for (std::size_t i = 0; i < depths.size(); ++i) {
            for (std::size_t j = i + 1; j < depths.size(); ++j) {
                EXPECT_FALSE(depths[i].intersects(depths[j]));
            }
        }
    }
    FreeOptions();
}

} // namespace
} // namespace kelvo
