// Text blocks, cell texts and notes on the recording canvas. With zoom 1 and offsets 0 pixels
// equal sheet units; the recorder measures a text of size 10 (13 pixels) as 6 pixels a
// character.

#include "base/printutil.h"
#include "model/opties.h"
#include "render/paintercanvas.h"
#include "render/recordingcanvas.h"
#include "render/tekstblok.h"
#include "screenshot.h"

#include <cmath>
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace kelvo {
namespace {

const TRect kAll{-100000, -100000, 100000, 100000};

class TekstBlokTest : public ::testing::Test {
protected:
    RecordingCanvas c{CanvasKind::Screen};

    void SetUp() override
    {
        CreateDefaultOptions();
        ResetDpiScale();
    }
    void TearDown() override { FreeOptions(); }

    void blok(const TStringList &lines, std::int32_t dx, std::int32_t dy, bool upsideDown,
              const TRect &clip = kAll, TTekenMode mode = tmScherm, float zoom = 1.0f)
    {
        DrawTekstBlok(&lines, 0x0000FF, 10, "Arial", 0, 100, 200, dx, dy, upsideDown, clip, mode, c,
                      zoom, 0, 0);
    }
};

struct PlacementCase {
    std::int32_t dx;
    std::int32_t dy;
    bool upsideDown;
    std::int32_t x;
    std::int32_t y;
};

// One line "abcd": estimated 52 wide, 15 high; measured 24 pixels wide.
TEST_F(TekstBlokTest, PlacementOfOneLineByOffsetSignAndSize)
{
    const PlacementCase cases[] = {
        {0, 0, false, 88, 193},   // centred: T = Y + DY + Round(-15) div 2 = Y + DY - 7
        {3, 3, false, 91, 196},   // 3 still centres
        {-3, -3, false, 85, 190}, // and -3
        {-4, -4, false, 72, 181}, // ends at the anchor: R = 96, T = 196 - 15
        {4, 4, false, 104, 204},  // starts at the anchor
        {0, 0, true, 112, 208},   // upside down: from the bottom-right corner, B = T + 15
        {-4, -4, true, 96, 196},  {4, 4, true, 128, 219},
    };
    for (const PlacementCase &pc : cases) {
        c.Clear();
        blok({"abcd"}, pc.dx, pc.dy, pc.upsideDown);
        const auto texts = c.Of(CanvasOp::Text);
        ASSERT_EQ(texts.size(), 1u) << pc.dx << "," << pc.dy;
        EXPECT_EQ(texts[0].Args[0], pc.x) << pc.dx << "," << pc.dy << "," << pc.upsideDown;
        EXPECT_EQ(texts[0].Args[1], pc.y) << pc.dx << "," << pc.dy << "," << pc.upsideDown;
        EXPECT_EQ(texts[0].Angle, pc.upsideDown ? 180 : 0);
    }
}

TEST_F(TekstBlokTest, CentredBlockTruncatesTowardZero)
{
    blok({"a", "b", "c"}, 0, 0, false);
    const auto texts = c.Of(CanvasOp::Text);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].Args[1], 200 - 22); // Round(15 * -3) div 2 = -45 div 2 = -22
    EXPECT_EQ(texts[1].Args[1], 200 - 7);
    EXPECT_EQ(texts[2].Args[1], 200 + 7);
}

TEST_F(TekstBlokTest, UpsideDownReversesTheLines)
{
    blok({"a", "b", "c"}, 4, 4, true);
    const auto texts = c.Of(CanvasOp::Text);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].Text, "a");
    EXPECT_EQ(texts[0].Args[1], 204 + 30 + 15); // where line 2 would stand, from its bottom
    EXPECT_EQ(texts[2].Args[1], 204 + 15);
}

TEST_F(TekstBlokTest, LinesOutsideTheClipAreSkippedAndTheFontSetOnce)
{
    // Line boxes (top-aligned at 204): 204-219, 219-234, 234-249.
    blok({"a", "b", "c"}, 4, 4, false, TRect{0, 222, 1000, 230});
    const auto texts = c.Of(CanvasOp::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Text, "b");
    EXPECT_EQ(c.Count(CanvasOp::FontStyle), 1u);
}

TEST_F(TekstBlokTest, LineTopsRoundHalvesToEvenAndHalveTowardZero)
{
    // Size 5: a pitch of 7.5. Three lines from the anchor (100, 200).
    struct Case {
        std::int32_t dy;
        std::vector<std::int32_t> tops;
    };
    const Case cases[] = {
        {4, {204, 212, 219}},  // 204 + Round(7.5 k): 7.5 -> 8, 15
        {-4, {174, 181, 188}}, // 196 - Round(7.5 (3 - k)): 22.5 -> 22, 15, 7.5 -> 8
        {0, {189, 196, 204}},  // 200 + Round(7.5 (2k - 3)) div 2: -22 div 2, -8 div 2, 8 div 2
    };
    for (const Case &cs : cases) {
        c.Clear();
        const TStringList lines{"a", "b", "c"};
        DrawTekstBlok(&lines, 0, 5, "Arial", 0, 100, 200, 4, cs.dy, false, kAll, tmScherm, c, 1.0f,
                      0, 0);
        std::vector<std::int32_t> tops;
        for (const CanvasCall &t : c.Of(CanvasOp::Text)) {
            tops.push_back(t.Args[1]);
        }
        EXPECT_EQ(tops, cs.tops) << cs.dy;
    }
}

TEST_F(TekstBlokTest, ClipUsesTheEstimatedWidth)
{
    // "abcd" at size 10 is estimated Round(1.3 * 10 * 4) = 52 wide: 104 .. 156 when it starts
    // at the anchor, 44 .. 96 when it ends there.
    blok({"abcd"}, 4, 4, false, TRect{156, 0, 300, 300});
    EXPECT_EQ(c.Count(CanvasOp::Text), 1u);
    c.Clear();
    blok({"abcd"}, 4, 4, false, TRect{157, 0, 300, 300});
    EXPECT_EQ(c.Count(CanvasOp::Text), 0u);
    blok({"abcd"}, -4, 4, false, TRect{0, 0, 44, 300});
    EXPECT_EQ(c.Count(CanvasOp::Text), 1u);
    c.Clear();
    blok({"abcd"}, -4, 4, false, TRect{0, 0, 43, 300});
    EXPECT_EQ(c.Count(CanvasOp::Text), 0u);
}

TEST_F(TekstBlokTest, BlockOutsideTheClipSetsNoFont)
{
    blok({"a", "b"}, 4, 4, false, TRect{0, 0, 50, 50});
    EXPECT_TRUE(c.Calls.empty());
    DrawTekstBlok(nullptr, 0, 10, "Arial", 0, 0, 0, 4, 4, false, kAll, tmScherm, c, 1.0f, 0, 0);
    TStringList none;
    blok(none, 4, 4, false);
    EXPECT_TRUE(c.Calls.empty());
}

TEST_F(TekstBlokTest, ColourAndSizeByMode)
{
    blok({"a"}, 4, 4, false, kAll, tmZwartWit, 2.0f);
    EXPECT_EQ(c.Font().Color, 0);
    EXPECT_EQ(c.Font().Size, 20);
    EXPECT_EQ(c.Brush().Style, bsClear);

    SetDpiScale(300); // 0.32
    blok({"a"}, 4, 4, false, kAll, tmKleur, 2.0f);
    EXPECT_EQ(c.Font().Color, 0x0000FF);
    EXPECT_EQ(c.Font().Size, 6); // Round(10 * 2 * 0.32)

    blok({"a"}, 4, 4, false, kAll, tmScherm, 0.25f);
    EXPECT_EQ(c.Font().Size, 2); // the scale is for paper only: Round(2.5)
}

// A label on the ground's colour in the window, at sizes and zooms where the font is taller
// than the line pitch: the box behind the second line leaves the descenders of the first whole
// ("g" and "j" of "Voeding wijk" read as "a" and "i" when cut).
TEST_F(TekstBlokTest, TheBoxBehindALineLeavesTheDescendersAboveIt)
{
    for (const float zoom : {1.0f, 1.79f}) {
        SCOPED_TRACE(zoom);
        const auto paint = [zoom](const TStringList &lines) {
            QImage image(400, 160, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            PainterCanvas canvas(painter, CanvasKind::Screen);
            DrawTekstBlok(&lines, 0x000000, 14, "Arial", 0, 10, 10, 4, 4, false, kAll, tmScherm,
                          canvas, zoom, 0, 0, TColor{0x002571BC});
            painter.end();
            return image;
        };
        const QImage one = paint({"jjjjgggg"});
        const QImage two = paint({"jjjjgggg", "mmmmmmmmmmmm"});
        if (zoom > 1.0f) {
            testutil::SaveScreenshot(two, QStringLiteral("tekstblok_onderstokken"));
        }
        // The ink of the first line alone that lies in the second line's box: its descenders.
        int descender = 0;
        int kept = 0;
        const int secondTop = static_cast<int>(std::lround((10 + 4 + 1.5 * 14) * zoom));
        for (int y = secondTop; y < one.height(); ++y) {
            for (int x = 0; x < one.width(); ++x) {
                if (qGray(one.pixel(x, y)) < 60) {
                    ++descender;
                    kept += qGray(two.pixel(x, y)) < 60 ? 1 : 0;
                }
            }
        }
        ASSERT_GT(descender, 10) << "the first line reaches into the second's box";
        EXPECT_EQ(kept, descender);
    }
}

TEST_F(TekstBlokTest, CellTextStartsInsideTheCornerOneLinePitchApart)
{
    SetCanvasBrushStyle(c, bsSolid);
    DrawCelTekst({"een", "twee"}, 0xFF0000, 10, "Arial", fsItalic, 10, 20, 110, 60, 4, 3, kAll,
                 tmKleur, c, 2.0f, 5, 7);
    const auto texts = c.Of(CanvasOp::TextRect);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].Args, (std::vector<std::int32_t>{25, 47, 225, 127, 33, 53}));
    EXPECT_EQ(texts[1].Args[5], 83); // Round((23 + 15) * 2) + 7
    EXPECT_EQ(c.Font().Style, fsItalic);
    EXPECT_EQ(c.Brush().Style, bsSolid); // left as the caller set it

    // The pitch is not rounded before zooming: size 5 puts line 1 at (23 + 7.5) * 2 + 7.
    c.Clear();
    DrawCelTekst({"een", "twee"}, 0, 5, "Arial", 0, 10, 20, 110, 60, 4, 3, kAll, tmKleur, c, 2.0f,
                 5, 7);
    EXPECT_EQ(c.Of(CanvasOp::TextRect)[1].Args[5], 68);

    c.Clear();
    DrawCelTekst({"een"}, 0, 10, "Arial", 0, 10, 20, 110, 60, 4, 3, TRect{200, 0, 300, 100},
                 tmKleur, c, 1.0f, 0, 0);
    EXPECT_TRUE(c.Calls.empty());
}

TEST(NotitieLines, BreaksAndTrailingBreak)
{
    EXPECT_EQ(SplitNotitieLines("a\r\nb\r\n"), (TStringList{"a", "b"}));
    EXPECT_EQ(SplitNotitieLines("a\r\n\r\nb"), (TStringList{"a", "", "b"}));
    EXPECT_EQ(SplitNotitieLines("a\nb"), (TStringList{"a", "b"}));
    EXPECT_EQ(SplitNotitieLines("a"), (TStringList{"a"}));
    EXPECT_TRUE(SplitNotitieLines("").empty());
}

class NotitieTest : public TekstBlokTest {};

struct NotitieKleuren {
    TTekenMode mode;
    bool selected;
    TColor pen;
    TColor brush;
};

TEST_F(NotitieTest, ColoursPerMode)
{
    const NotitieKleuren cases[] = {
        {tmScherm, false, 0x0080FFFF, 0x0080FFFF},
        {tmScherm, true, 0x0000FFFF, 0x0000FFFF},
        {tmZwartWit, true, 0x00000000, 0x00FFFFFF},
        {tmKleur, true, 0x0080FFFF, 0x0080FFFF},
    };
    for (const NotitieKleuren &k : cases) {
        c.Clear();
        DrawNotitie("noot", k.selected, "Arial", 0, 0, 20, 20, kAll, k.mode, c, 1.0f, 0, 0);
        const auto rects = c.Of(CanvasOp::Rectangle);
        ASSERT_EQ(rects.size(), 1u);
        EXPECT_EQ(rects[0].Pen.Color, k.pen) << int(k.mode) << k.selected;
        EXPECT_EQ(rects[0].Brush.Color, k.brush);
        EXPECT_EQ(rects[0].Brush.Style, bsSolid);
        EXPECT_EQ(c.Of(CanvasOp::Text)[0].Font.Color, 0);
        EXPECT_EQ(c.Brush().Style, bsClear);
    }
}

TEST_F(NotitieTest, BoxFromTheAnchorAndOneRowPerLine)
{
    // Screen, zoom 2: 10 points (13 pixels, 6 a character); anchor (100, 50) + (20, 20).
    DrawNotitie("ab\r\nabcd\r\n", false, "Arial", 100, 50, 20, 20, kAll, tmScherm, c, 2.0f, 3, 4);
    const auto rects = c.Of(CanvasOp::Rectangle);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].Args, (std::vector<std::int32_t>{243, 144, 243 + 24, 144 + 26}));
    const auto texts = c.Of(CanvasOp::Text);
    ASSERT_EQ(texts.size(), 2u); // the trailing break adds no line
    EXPECT_EQ(texts[1].Args, (std::vector<std::int32_t>{243, 157}));
    EXPECT_EQ(rects[0].Pen.Width, 2);

    c.Clear();
    DrawNotitie("ab", false, "Arial", 100, 50, 0, -4, kAll, tmScherm, c, 1.0f, 0, 0);
    EXPECT_EQ(c.Of(CanvasOp::Rectangle)[0].Args,
              (std::vector<std::int32_t>{100 - 6, 46 - 13, 100 + 6, 46}));

    // Centred both ways: half the widest line and half of all rows (13 pixels a row).
    c.Clear();
    DrawNotitie("ab\r\nabcd\r\nc", false, "Arial", 100, 50, 3, -3, kAll, tmScherm, c, 1.0f, 0, 0);
    EXPECT_EQ(c.Of(CanvasOp::Rectangle)[0].Args,
              (std::vector<std::int32_t>{103 - 12, 47 - 19, 103 + 12, 47 - 19 + 39}));
}

TEST_F(NotitieTest, TenPointsOnScreenAtEveryZoomScaledOnPaper)
{
    for (float zoom : {0.1f, 0.5f, 4.0f}) {
        c.Clear();
        DrawNotitie("noot", false, "Arial", 0, 0, 20, 20, kAll, tmScherm, c, zoom, 0, 0);
        EXPECT_EQ(c.Of(CanvasOp::Text)[0].Font.Size, 10) << zoom;
    }
    DrawNotitie("noot", false, "Arial", 0, 0, 20, 20, kAll, tmKleur, c, 0.5f, 0, 0);
    EXPECT_EQ(c.Font().Size, 5);
    EXPECT_EQ(c.Pen().Width, 1);
    GlobalOptions->Plot_Dikker = true;
    DrawNotitie("noot", false, "Arial", 0, 0, 20, 20, kAll, tmKleur, c, 2.0f, 0, 0);
    EXPECT_EQ(c.Pen().Width, 6);
}

TEST_F(NotitieTest, AnchorOutsideTheClipDrawsNothing)
{
    DrawNotitie("noot", false, "Arial", 101, 50, -40, 0, TRect{0, 0, 100, 100}, tmScherm, c, 1.0f,
                0, 0);
    DrawNotitie("", false, "Arial", 50, 50, 4, 4, TRect{0, 0, 100, 100}, tmScherm, c, 1.0f, 0, 0);
    EXPECT_TRUE(c.Calls.empty());
    DrawNotitie("noot", false, "Arial", 100, 100, 4, 4, TRect{0, 0, 100, 100}, tmScherm, c, 1.0f, 0,
                0);
    EXPECT_EQ(c.Count(CanvasOp::Rectangle), 1u); // the clip's edge counts as inside
}

} // namespace
} // namespace kelvo
