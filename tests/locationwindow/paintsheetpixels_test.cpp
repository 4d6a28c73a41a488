// Repaints of a large sheet with the caches a window keeps between paints: the texts drawn
// again and again come from pictures of their glyphs after the first paints, small discs from
// pictures and thin outlines from the painter's kept blends, and every paint must still give the
// very pixels of a paint that draws each text glyph by glyph and each shape with the painter.

#include "editing/view.h"
#include "largesheet.h"
#include "locationwindow/paintsheet.h"
#include "model/opties.h"
#include "render/paintercanvas.h"
#include "render/pictures.h"

#include <gtest/gtest.h>
#include <string>

#include <QDir>
#include <QImage>
#include <QPainter>

namespace kelvo {
namespace {

constexpr int W = 1920;
constexpr int H = 1080;

struct Window {
    PictureCache pictures;
    PainterCache cache;
    PaintFailures failures;

    QImage Paint(LargeSheet &s)
    {
        QImage image(W, H, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::magenta); // the paint must cover all of it
        QPainter painter(&image);
        PainterCanvas canvas(painter, CanvasKind::Screen);
        canvas.SetPictureCache(&pictures);
        canvas.SetPainterCache(&cache);
        PaintNetwerkSheet(canvas, *s.netwerk, s.sheet, nmEdit, W, H, 0x00F0F0F0, failures);
        painter.end();
        return image;
    }
};

QPoint FirstDifference(const QImage &a, const QImage &b)
{
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                return {x, y};
            }
        }
    }
    return {-1, -1};
}

class LargeSheetPixels : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateDefaultOptions();
        InitViews();
        sheet = MakeLargeSheet();
    }
    void TearDown() override
    {
        sheet = {};
        FreeViews();
    }

    // Paints the sheet's current view glyph by glyph, then a few times in one window; each of
    // those paints must give the same pixels. Returns the text pictures the window made.
    std::size_t CheckRepaints(const std::string &view)
    {
        Window glyphByGlyph;
        glyphByGlyph.cache.SetTextPictures(false);
        glyphByGlyph.cache.SetKeptShapes(false);
        const QImage expected = glyphByGlyph.Paint(sheet);
        EXPECT_EQ(glyphByGlyph.cache.TextPictureCount(), 0u) << view;
        EXPECT_EQ(glyphByGlyph.cache.DiscCount(), 0u) << view;
        EXPECT_EQ(glyphByGlyph.cache.OutlineCount(), 0u) << view;
        EXPECT_EQ(glyphByGlyph.failures.Count(), 0u) << view;

        Window window;
        for (int paint = 1; paint <= 4; ++paint) {
            const QImage actual = window.Paint(sheet);
            EXPECT_TRUE(actual == expected)
                << view << ", paint " << paint << ": first difference at "
                << FirstDifference(actual, expected).x() << ", "
                << FirstDifference(actual, expected).y();
            if (paint == 4) {
                QDir().mkpath(KELVO_SCREENSHOT_DIR);
                actual.save(QString::fromStdString(std::string(KELVO_SCREENSHOT_DIR) +
                                                   "/large_sheet_" + view + ".png"));
            }
        }
        EXPECT_EQ(window.failures.Count(), 0u) << view;
        return window.cache.TextPictureCount();
    }

    LargeSheet sheet;
};

TEST_F(LargeSheetPixels, RepaintsOfTheFullViewAreTheGlyphByGlyphPixels)
{
    FitLargeSheet(sheet, W, H);
    // The full view is what the pictures are for: they must have been made and used.
    EXPECT_GT(CheckRepaints("full_view"), 0u);
}

TEST_F(LargeSheetPixels, RepaintsAt100PercentAreTheGlyphByGlyphPixels)
{
    // Most objects outside the window, texts cut off at its edges.
    sheet.sheet->NetwerkSheet.Z = 1.0f;
    sheet.sheet->NetwerkSheet.M = {0, 1000};
    CheckRepaints("at_100_percent");
}

} // namespace
} // namespace kelvo
