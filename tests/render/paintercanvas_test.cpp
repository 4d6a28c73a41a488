// The painter canvas's shortcuts give the very pixels of the painter's own drawing: outlines in
// the colour of their fill, small discs blended in from pictures, thin outlines from the
// painter's kept blends, texts drawn from kept glyph layouts. Each case draws once through the
// canvas and once straight with a QPainter, on noisy backgrounds, in both 32-bit formats, shifted
// and clipped, and compares every pixel. Also what the kept caches hold from canvas to canvas.

#include "render/canvas.h"
#include "render/paintercanvas.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace kelvo {
namespace {

constexpr int W = 160;
constexpr int H = 120;

// Where and how a case draws: the picture's format, a shift of the painter by whole pixels and
// a clip rectangle (empty: none).
struct Setting {
    QImage::Format format;
    QPoint shift;
    QRect clip;
};

const std::vector<Setting> &settings()
{
    static const std::vector<Setting> all = {
        {QImage::Format_ARGB32_Premultiplied, {0, 0}, {}},
        {QImage::Format_RGB32, {0, 0}, {}},
        {QImage::Format_ARGB32_Premultiplied, {7, -5}, {}},
        {QImage::Format_RGB32, {0, 0}, QRect(20, 15, 90, 70)},
    };
    return all;
}

QImage noise(QImage::Format format, std::mt19937 &rng)
{
    QImage image(W, H, format);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            image.setPixel(x, y, 0xFF000000u | (rng() & 0xFFFFFFu));
        }
    }
    return image;
}

void prepare(QPainter &painter, const Setting &s)
{
    painter.translate(s.shift);
    if (!s.clip.isEmpty()) {
        painter.setClipRect(s.clip.translated(-s.shift));
    }
}

// The first differing pixel, for the failure message.
std::string firstDifference(const QImage &a, const QImage &b)
{
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                return std::to_string(x) + "," + std::to_string(y) + ": " +
                       QString::number(a.pixel(x, y), 16).toStdString() + " against " +
                       QString::number(b.pixel(x, y), 16).toStdString();
            }
        }
    }
    return "none";
}

QColor colourOf(TColor c)
{
    return KleurNaarQColor(c);
}

// Draws the box (x1, y1)-(x2, y2) filled and outlined in one colour through a canvas and straight
// with the painter on the same noise; true when every pixel agrees.
::testing::AssertionResult outlineInFillAsThePainters(const Setting &s, int x1, int y1, int x2,
                                                      int y2, TColor colour, int width,
                                                      std::mt19937 &rng)
{
    QImage expected = noise(s.format, rng);
    QImage actual = expected.copy();
    {
        QPainter painter(&expected);
        prepare(painter, s);
        painter.setRenderHint(QPainter::Antialiasing, true);
        const QRectF box(x1, y1, x2 - x1, y2 - y1);
        painter.fillRect(box, colourOf(colour));
        QPen pen(colourOf(colour));
        pen.setWidth(width);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    {
        QPainter painter(&actual);
        prepare(painter, s);
        PainterCanvas canvas(painter, CanvasKind::Screen);
        if (!canvas.PlainRaster()) {
            return ::testing::AssertionFailure() << "not plain";
        }
        SetCanvasBrushColor(canvas, colour);
        SetCanvasBrushStyle(canvas, bsSolid);
        SetCanvasPenColor(canvas, colour);
        if (width == 0) {
            SetCanvasPenHairline(canvas);
        } else {
            SetCanvasPenWidth(canvas, 1);
        }
        CanvasRectangle(canvas, x1, y1, x2, y2);
    }
    if (actual == expected) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "box " << x1 << "," << y1 << "-" << x2 << "," << y2 << " width " << width
           << " first difference " << firstDifference(actual, expected);
}

TEST(PainterPixels, AnOutlineInTheColourOfItsFillAddsNothing)
{
    std::mt19937 rng(11);
    int cases = 0;
    for (const Setting &s : settings()) {
        for (int i = 0; i < 150; ++i) {
            const int x1 = static_cast<int>(rng() % W) - 10;
            const int y1 = static_cast<int>(rng() % H) - 10;
            const int x2 = x1 + 1 + static_cast<int>(rng() % 60);
            const int y2 = y1 + 1 + static_cast<int>(rng() % 40);
            const TColor colour = static_cast<TColor>(rng() & 0xFFFFFF);
            const int width = static_cast<int>(rng() % 2); // the hairline or one pixel
            ASSERT_TRUE(outlineInFillAsThePainters(s, x1, y1, x2, y2, colour, width, rng));
            ++cases;
        }
        // Boxes across each edge and corner of the device, by a pixel or a few, and boxes
        // larger than the device: the painter leaves out outline and fill beyond it alike.
        const QPoint origin = -s.shift;
        for (const QRect box :
             {QRect(-1, 20, 30, 12), QRect(-3, 40, 5, 5), QRect(W - 29, 20, 30, 12),
              QRect(W - 2, 60, 6, 4), QRect(30, -1, 20, 10), QRect(50, -4, 8, 6),
              QRect(30, H - 9, 20, 10), QRect(70, H - 1, 9, 3), QRect(-2, -2, 9, 9),
              QRect(W - 7, H - 7, 9, 9), QRect(-5, -5, W + 10, H + 10), QRect(-1, -1, W + 2, H + 2),
              QRect(0, 0, W, H)}) {
            for (const int width : {0, 1}) {
                const QRect at = box.translated(origin);
                ASSERT_TRUE(outlineInFillAsThePainters(
                    s, at.left(), at.top(), at.left() + at.width(), at.top() + at.height(),
                    static_cast<TColor>(rng() & 0xFFFFFF), width, rng));
                ++cases;
            }
        }
    }
    EXPECT_EQ(cases, 4 * (150 + 13 * 2));
}

TEST(PainterPixels, SmallDiscsAreThePaintersOwn)
{
    std::mt19937 rng(5);
    // Places around the powers of two, where the painter's rounding changes, and the edges.
    const std::vector<int> places = {-3, 0,  1,  2,   3,   30,  31,  32,  33,  60,  62,  63,
                                     64, 65, 90, 100, 118, 126, 127, 128, 129, 140, 150, 155};
    for (const Setting &s : settings()) {
        PainterCache cache;
        for (int i = 0; i < 120; ++i) {
            const int w = 1 + static_cast<int>(rng() % (i % 3 == 0 ? 48 : 10));
            const int h = rng() % 4 == 0 ? 1 + static_cast<int>(rng() % 10) : w;
            const int x = places[rng() % places.size()] - s.shift.x();
            const int y = places[rng() % places.size()] % H - s.shift.y();
            const TColor colour = static_cast<TColor>(rng() % 4 == 0 ? 0 : rng() & 0xFFFFFF);
            QImage expected = noise(s.format, rng);
            QImage actual = expected.copy();
            // Each disc twice, so the second comes from the kept picture.
            {
                QPainter painter(&expected);
                prepare(painter, s);
                painter.setRenderHint(QPainter::Antialiasing, true);
                painter.setPen(Qt::NoPen);
                painter.setBrush(colourOf(colour));
                painter.drawEllipse(QRectF(x, y, w, h));
                painter.drawEllipse(QRectF(x + 3, y + 1, w, h));
            }
            {
                QPainter painter(&actual);
                prepare(painter, s);
                PainterCanvas canvas(painter, CanvasKind::Screen);
                canvas.SetPainterCache(&cache);
                SetCanvasBrushColor(canvas, colour);
                SetCanvasBrushStyle(canvas, bsSolid);
                SetCanvasPenStyle(canvas, psClear);
                CanvasEllipse(canvas, x, y, x + w, y + h);
                CanvasEllipse(canvas, x + 3, y + 1, x + 3 + w, y + 1 + h);
            }
            ASSERT_TRUE(actual == expected)
                << w << "x" << h << " at " << x << "," << y << " first difference "
                << firstDifference(actual, expected);
        }
        // Blended past the painter, so clipped drawing is left to it.
        EXPECT_EQ(cache.DiscCount() > 0, s.clip.isEmpty());
    }
}

TEST(PainterPixels, ADiscAndItsOutlineAsBefore)
{
    // A filled disc with an outline in another colour: the fill from its picture, the outline
    // from the painter.
    QImage expected(W, H, QImage::Format_RGB32);
    expected.fill(Qt::white);
    QImage actual = expected.copy();
    {
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(200, 30, 30));
        painter.drawEllipse(QRectF(70, 70, 9, 9));
        QPen pen(QColor(0, 0, 0));
        pen.setWidth(1);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRectF(70.5, 70.5, 8, 8));
    }
    {
        QPainter painter(&actual);
        PainterCanvas canvas(painter, CanvasKind::Screen);
        SetCanvasBrushColor(canvas, 0x001E1EC8);
        SetCanvasBrushStyle(canvas, bsSolid);
        SetCanvasPenColor(canvas, 0);
        SetCanvasPenWidth(canvas, 1);
        CanvasEllipse(canvas, 70, 70, 79, 79);
    }
    EXPECT_TRUE(actual == expected) << firstDifference(actual, expected);
}

// Thin outlines of small ellipses, filled or not, come from the painter's blends of each pixel,
// worked out on the second paint that draws the same outline and kept: the painter's very pixels
// at every place, on any background. Each case is painted three times in a row by canvases that
// share a cache (seen, worked out, drawn from what was kept), and sizes and places are few, so
// outlines are drawn again from what an earlier case kept too; places around the powers of two,
// where the painter's rounding changes, and the edges.
TEST(PainterPixels, ThinOutlinesFromKeptBlendsAreThePaintersOwn)
{
    std::mt19937 rng(23);
    const std::vector<int> places = {-3, 0,  1,  2,  3,  4,  6,   7,   8,   30,  31,  32,  33,
                                     60, 62, 63, 64, 65, 90, 100, 118, 126, 127, 128, 129, 140};
    for (const Setting &s : settings()) {
        PainterCache cache;
        for (int i = 0; i < 160; ++i) {
            const int w = 1 + static_cast<int>(rng() % (i % 4 == 0 ? 34 : 9));
            const int h = rng() % 4 == 0 ? 1 + static_cast<int>(rng() % 9) : w;
            const int x = places[rng() % places.size()] - s.shift.x();
            const int y = places[rng() % places.size()] % H - s.shift.y();
            const TColor pen = static_cast<TColor>(rng() % 3 == 0 ? 0 : rng() & 0xFFFFFF);
            const TColor fill = static_cast<TColor>(rng() & 0xFFFFFF);
            const bool filled = rng() % 2 == 0;
            const int width = static_cast<int>(rng() % 2); // the hairline or one pixel
            const QImage background = noise(s.format, rng);
            QImage expected = background.copy();
            // Each outline at two places a few pixels apart.
            const QPoint second(2 + static_cast<int>(rng() % 3), static_cast<int>(rng() % 3));
            {
                QPainter painter(&expected);
                prepare(painter, s);
                painter.setRenderHint(QPainter::Antialiasing, true);
                QPen qpen(colourOf(pen));
                qpen.setWidth(width);
                qpen.setCapStyle(Qt::FlatCap);
                qpen.setJoinStyle(Qt::MiterJoin);
                for (const QPoint at : {QPoint(x, y), QPoint(x, y) + second}) {
                    const QRectF box(at.x(), at.y(), w, h);
                    if (filled) {
                        painter.setPen(Qt::NoPen);
                        painter.setBrush(colourOf(fill));
                        painter.drawEllipse(box);
                    }
                    painter.setPen(qpen);
                    painter.setBrush(Qt::NoBrush);
                    painter.drawEllipse(box.adjusted(0.5, 0.5, -0.5, -0.5));
                }
            }
            for (int paint = 1; paint <= 3; ++paint) {
                QImage actual = background.copy();
                {
                    QPainter painter(&actual);
                    prepare(painter, s);
                    PainterCanvas canvas(painter, CanvasKind::Screen);
                    canvas.SetPainterCache(&cache);
                    SetCanvasBrushColor(canvas, fill);
                    SetCanvasBrushStyle(canvas, filled ? bsSolid : bsClear);
                    SetCanvasPenColor(canvas, pen);
                    SetCanvasPenStyle(canvas, psSolid);
                    if (width == 0) {
                        SetCanvasPenHairline(canvas);
                    } else {
                        SetCanvasPenWidth(canvas, 1);
                    }
                    for (const QPoint at : {QPoint(x, y), QPoint(x, y) + second}) {
                        CanvasEllipse(canvas, at.x(), at.y(), at.x() + w, at.y() + h);
                    }
                }
                ASSERT_TRUE(actual == expected)
                    << w << "x" << h << " at " << x << "," << y << " width " << width
                    << (filled ? " filled" : "") << " paint " << paint << " first difference "
                    << firstDifference(actual, expected);
            }
        }
        // Clipped drawing is left to the painter.
        EXPECT_EQ(cache.OutlineCount() > 0, s.clip.isEmpty());
    }
}

// One paint of the image by a canvas that takes the cache, as a window paints again and again.
template <typename Draw> auto paintWith(QImage &image, PainterCache &cache, Draw &&draw)
{
    QPainter painter(&image);
    PainterCanvas canvas(painter, CanvasKind::Screen);
    canvas.SetPainterCache(&cache);
    return draw(canvas);
}

// The painter's own drawing of every shape, when the kept shapes are turned off.
TEST(PainterCacheTest, KeptShapesCanBeTurnedOff)
{
    QImage image(W, H, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    PainterCache cache;
    const auto paint = [&] {
        paintWith(image, cache, [](PainterCanvas &canvas) {
            SetCanvasBrushColor(canvas, 0x000000FF);
            SetCanvasBrushStyle(canvas, bsSolid);
            SetCanvasPenColor(canvas, 0);
            SetCanvasPenWidth(canvas, 1);
            CanvasEllipse(canvas, 40, 40, 49, 49);
        });
    };
    cache.SetKeptShapes(false);
    for (int times = 0; times < 3; ++times) {
        paint();
    }
    EXPECT_EQ(cache.DiscCount(), 0U);
    EXPECT_EQ(cache.OutlineCount(), 0U);
    // The disc is kept on its first paint, the outline worked out on its second.
    cache.SetKeptShapes(true);
    paint();
    EXPECT_EQ(cache.DiscCount(), 1U);
    EXPECT_EQ(cache.OutlineCount(), 0U);
    paint();
    EXPECT_EQ(cache.DiscCount(), 1U);
    EXPECT_EQ(cache.OutlineCount(), 1U);
    cache.Clear();
    EXPECT_EQ(cache.OutlineCount(), 0U);
}

// A text drawn straight with the painter, as the canvas's font and placement rules say.
void painterText(QPainter &painter, const std::string &family, int pixels, int style,
                 const QString &text, int x, int y, int angle)
{
    QFont font(QString::fromStdString(family));
    font.setPixelSize(pixels);
    font.setBold((style & fsBold) != 0);
    font.setItalic((style & fsItalic) != 0);
    font.setUnderline((style & fsUnderline) != 0);
    painter.setFont(font);
    painter.setPen(QColor(20, 20, 120));
    const int ascent = QFontMetrics(font, painter.device()).ascent();
    if (angle == 0) {
        painter.drawText(QPointF(x, y + ascent), text);
        return;
    }
    painter.save();
    painter.translate(x, y);
    painter.rotate(-static_cast<double>(angle));
    painter.drawText(QPointF(0, ascent), text);
    painter.restore();
}

// One text to draw, at (x, y) turned by angle.
struct TextCase {
    std::string family;
    int points = 0;
    int style = 0;
    std::string text;
    int x = 0;
    int y = 0;
    int angle = 0;
};

// Draws the case through a canvas that keeps its texts in cache onto actual, and straight with
// the painter onto expected, both as the setting says; check runs with the canvas before it
// goes.
void drawBothWays(const TextCase &c, const Setting &s, PainterCache &cache, QImage &actual,
                  QImage &expected, const std::function<void(PainterCanvas &)> &check = {})
{
    QPainter painter(&actual);
    prepare(painter, s);
    PainterCanvas canvas(painter, CanvasKind::Screen);
    canvas.SetPainterCache(&cache);
    SetCanvasFont(canvas, c.family, c.points);
    SetCanvasFontStyle(canvas, c.style);
    SetCanvasFontColor(canvas, 0x00781414);
    SetCanvasBrushStyle(canvas, bsClear);
    DrawRotatedText(canvas, c.x, c.y, c.text, c.angle);
    if (check) {
        check(canvas);
    }
    QPainter reference(&expected);
    prepare(reference, s);
    reference.setRenderHint(QPainter::Antialiasing, true);
    reference.setRenderHint(QPainter::TextAntialiasing, true);
    painterText(reference, c.family, canvas.FontPixels(), c.style, QString::fromStdString(c.text),
                c.x, c.y, c.angle);
}

TEST(PainterPixels, TextsFromKeptLayoutsAreThePaintersOwn)
{
    const std::vector<std::string> texts = {"Opgegraven bij storing 953",
                                            "Mof op 120 m",
                                            "°C",
                                            "-12500",
                                            "Tracé ëïöü ß",
                                            "Kabel 3x1x240 Al/35 Cu",
                                            "A  B   C",
                                            "x\ty",
                                            "fi ffl",
                                            "Ω µ ² ³ ½",
                                            "עברית abc"};
    const std::vector<std::string> families = {"Arial", "DejaVu Serif"};
    std::mt19937 rng(3);
    int cases = 0;
    for (const Setting &s : settings()) {
        PainterCache cache;
        for (int round = 0; round < 2; ++round) { // the second round from the kept layouts
            for (const std::string &family : families) {
                for (const int points : {4, 7, 10, 23}) {
                    const int style = static_cast<int>(rng() % 8);
                    const int angle = std::vector<int>{0, 0, 90, 180}[rng() % 4];
                    const std::string &text = texts[rng() % texts.size()];
                    const int x = angle == 180 ? 140 : 10 + static_cast<int>(rng() % 30);
                    const int y = angle == 0 ? 10 + static_cast<int>(rng() % 40) : 100;
                    QImage expected = noise(s.format, rng);
                    QImage actual = expected.copy();
                    drawBothWays({family, points, style, text, x, y, angle}, s, cache, actual,
                                 expected, [&](PainterCanvas &canvas) {
                                     // Widths come from the kept layouts: the font metrics' own.
                                     QFont font(QString::fromStdString(family));
                                     font.setPixelSize(canvas.FontPixels());
                                     font.setBold((style & fsBold) != 0);
                                     font.setItalic((style & fsItalic) != 0);
                                     font.setUnderline((style & fsUnderline) != 0);
                                     for (const std::string &other : texts) {
                                         EXPECT_EQ(
                                             canvas.TextWidth(other),
                                             QFontMetrics(font, &actual)
                                                 .horizontalAdvance(QString::fromStdString(other)))
                                             << family << " " << points << " pt: " << other;
                                     }
                                 });
                    ASSERT_TRUE(actual == expected)
                        << family << " " << points << " pt, style " << style << ", angle " << angle
                        << ": " << text << " first difference "
                        << firstDifference(actual, expected);
                    ++cases;
                }
            }
        }
        EXPECT_GT(cache.TextCount(), 0U);
    }
    EXPECT_EQ(cases, 64);
}

// Texts drawn again and again (the labels and notes of every paint) are blended in from a
// picture of their glyphs once they were drawn twice alike (cut down to the pixels they cover):
// still the painter's very pixels, at new places, on any background; texts whose glyphs share
// pixels keep being drawn glyph by glyph.
TEST(PainterPixels, TextsBlendedInFromPicturesAreThePaintersOwn)
{
    const std::vector<std::string> texts = {"Opgegraven bij storing 953", "Mof op 120 m",
                                            "Circuit 17", "ffi ffl fj", "Tracé ëïöü", "W.A.V.E ½°",
                                            // Glyphs reaching every side of their box, and
                                            // nothing to cover at all.
                                            "j_|Åg", "   "};
    const std::vector<std::string> families = {"Arial", "DejaVu Serif"};
    std::mt19937 rng(11);
    std::size_t pictures = 0;
    int cases = 0;
    for (const Setting &s : settings()) {
        const QImage background = noise(s.format, rng);
        PainterCache cache;
        for (int round = 0; round < 3; ++round) { // a picture from the second round on
            for (const std::string &family : families) {
                for (const int points : {7, 11}) {
                    for (const int style : {0, fsBold | fsItalic}) {
                        for (const std::string &text : texts) {
                            const int x = 5 + round * 7 + static_cast<int>(rng() % 20);
                            const int y = 10 + round * 5 + static_cast<int>(rng() % 40);
                            QImage expected = background.copy();
                            QImage actual = background.copy();
                            drawBothWays({family, points, style, text, x, y, 0}, s, cache, actual,
                                         expected);
                            ASSERT_TRUE(actual == expected)
                                << family << " " << points << " pt, style " << style << ", round "
                                << round << ": " << text << " first difference "
                                << firstDifference(actual, expected);
                            ++cases;
                        }
                    }
                }
            }
        }
        pictures += cache.TextPictureCount();
    }
    EXPECT_EQ(cases, 4 * 3 * 2 * 2 * 2 * 8);
    // The pictures were made (on the unclipped settings) and used.
    EXPECT_GT(pictures, 0U);
}

// Texts that reach beyond an edge of the device, or lie wholly beyond it, drawn again and again:
// their pictures are made whole inside the device and blended in at their own places, where the
// painter leaves out what lies beyond; texts beyond the device leave every pixel as it was.
TEST(PainterPixels, TextsReachingBeyondTheDeviceAreThePaintersOwn)
{
    const std::vector<std::string> texts = {"Opgegraven bij storing 953", "Mof op 120 m",
                                            "Tracé ëïöü"};
    // Places across each edge, from just inside to wholly beyond.
    const std::vector<QPoint> places = {
        {-60, 30}, {-8, 50},    {-200, 60},  {W - 40, 20}, {W - 3, 70}, {W + 5, 40},    {30, -6},
        {40, -30}, {20, H - 8}, {50, H - 2}, {60, H + 3},  {-20, -4},   {W - 25, H - 6}};
    std::mt19937 rng(29);
    std::size_t pictures = 0;
    for (const Setting &s : settings()) {
        const QImage background = noise(s.format, rng);
        PainterCache cache;
        for (int round = 0; round < 3; ++round) { // a picture from the second round on
            for (const QPoint place : places) {
                for (const int points : {7, 11}) {
                    const std::string &text = texts[rng() % texts.size()];
                    const QPoint at = place - s.shift;
                    QImage expected = background.copy();
                    QImage actual = background.copy();
                    drawBothWays({"Arial", points, 0, text, at.x(), at.y(), 0}, s, cache, actual,
                                 expected);
                    ASSERT_TRUE(actual == expected)
                        << points << " pt, round " << round << ": " << text << " at " << at.x()
                        << "," << at.y() << " first difference "
                        << firstDifference(actual, expected);
                }
            }
        }
        pictures += cache.TextPictureCount();
    }
    EXPECT_GT(pictures, 0U);
}

TEST(PainterPixels, CellTextIsCutOffAsThePaintersOwn)
{
    QImage expected(W, H, QImage::Format_RGB32);
    expected.fill(Qt::white);
    QImage actual = expected.copy();
    {
        QPainter painter(&actual);
        PainterCanvas canvas(painter, CanvasKind::Screen);
        SetCanvasFont(canvas, "Arial", 12);
        SetCanvasFontColor(canvas, 0x00781414);
        SetCanvasBrushStyle(canvas, bsClear);
        canvas.DeviceTextRect(TRect{10, 10, 70, 22}, 14, 12, "Een lange celtekst");
        QPainter reference(&expected);
        reference.setRenderHint(QPainter::Antialiasing, true);
        reference.setRenderHint(QPainter::TextAntialiasing, true);
        reference.setClipRect(QRectF(10, 10, 60, 12));
        painterText(reference, "Arial", canvas.FontPixels(), 0, "Een lange celtekst", 14, 12, 0);
    }
    EXPECT_TRUE(actual == expected) << firstDifference(actual, expected);
}

TEST(PainterCacheTest, AKeptCacheServesTheNextCanvas)
{
    QImage image(W, H, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    PainterCache cache;
    const auto paint = [&] {
        return paintWith(image, cache, [](PainterCanvas &canvas) {
            SetCanvasFont(canvas, "Arial", 10);
            SetCanvasBrushStyle(canvas, bsClear);
            const std::int32_t width = canvas.TextWidth("Nagemeten");
            DrawRotatedText(canvas, 10, 10, "Nagemeten", 0);
            SetCanvasBrushColor(canvas, 0x000000FF);
            SetCanvasBrushStyle(canvas, bsSolid);
            SetCanvasPenStyle(canvas, psClear);
            CanvasEllipse(canvas, 80, 80, 86, 86);
            return width;
        });
    };
    const std::int32_t width = paint();
    EXPECT_GT(width, 0);
    EXPECT_EQ(cache.FontCount(), 1U);
    EXPECT_EQ(cache.TextCount(), 2U); // measured (from its layout) and laid out
    EXPECT_EQ(cache.DiscCount(), 1U);
    EXPECT_EQ(paint(), width);
    EXPECT_EQ(cache.FontCount(), 1U);
    EXPECT_EQ(cache.TextCount(), 2U);
    EXPECT_EQ(cache.DiscCount(), 1U);

    // A device of another resolution builds its fonts afresh.
    QImage sharp(W, H, QImage::Format_ARGB32_Premultiplied);
    sharp.setDotsPerMeterX(11811);
    sharp.setDotsPerMeterY(11811);
    {
        QPainter painter(&sharp);
        PainterCanvas canvas(painter, CanvasKind::Screen);
        canvas.SetPainterCache(&cache);
        EXPECT_EQ(cache.FontCount(), 0U);
        EXPECT_EQ(cache.TextCount(), 0U);
    }
    cache.Clear();
    EXPECT_EQ(cache.DiscCount(), 0U);
}

TEST(PainterCacheTest, ManyDistinctTextsStartTheCacheAfresh)
{
    QImage image(W, H, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    PainterCanvas canvas(painter, CanvasKind::Screen);
    SetCanvasFont(canvas, "Arial", 10);
    std::size_t most = 0;
    for (int i = 0; i < 20000; ++i) {
        canvas.TextWidth(std::to_string(i));
        most = std::max(most, canvas.Cache().TextCount());
    }
    EXPECT_LT(canvas.Cache().TextCount(), 20000U);
    EXPECT_LE(most, 16384U);
    EXPECT_EQ(canvas.TextWidth("12"), canvas.TextWidth("12"));
}

TEST(PainterPixels, OnlyShapesThatMissTheDeviceAreLeftOut)
{
    // Shapes just beyond an edge of the device, with pens of every width: a plain picture (where
    // shapes that miss the device are skipped) is touched exactly when a 16-bit picture (drawn
    // by the painter in full) is.
    std::mt19937 rng(17);
    int touched = 0;
    for (int i = 0; i < 400; ++i) {
        const int kind = i % 3; // polygon, pie, ellipse
        const int size = 4 + static_cast<int>(rng() % 30);
        const int gap = static_cast<int>(rng() % 16) - 3;
        const int along = static_cast<int>(rng() % (W + 40)) - 20;
        int left = 0;
        int top = 0;
        switch (rng() % 4) {
        case 0: // left of the device
            left = -size - gap;
            top = along % H;
            break;
        case 1:
            left = W + gap;
            top = along % H;
            break;
        case 2: // above it
            left = along;
            top = -size - gap;
            break;
        default:
            left = along;
            top = H + gap;
            break;
        }
        const int width = static_cast<int>(rng() % 7);
        const bool pen = rng() % 3 != 0;
        const auto draw = [&](QImage &image) {
            image.fill(Qt::white);
            QPainter painter(&image);
            PainterCanvas canvas(painter, CanvasKind::Screen);
            SetCanvasBrushColor(canvas, 0x00000000);
            SetCanvasBrushStyle(canvas, bsSolid);
            SetCanvasPenColor(canvas, 0x000000FF);
            SetCanvasPenStyle(canvas, pen ? psSolid : psClear);
            SetCanvasPenWidth(canvas, width);
            if (kind == 0) {
                // A sharp wedge, whose mitred tip reaches furthest.
                const TPoint points[] = {
                    {left, top}, {left + size, top + size / 2}, {left, top + 1}};
                CanvasPolygon(canvas, points);
            } else if (kind == 1) {
                CanvasPieAt(canvas, left + size / 2, top + size / 2, size, size, 0.3, 2.0);
            } else {
                CanvasEllipse(canvas, left, top, left + size, top + size);
            }
            return canvas.PlainRaster();
        };
        QImage plain(W, H, QImage::Format_ARGB32_Premultiplied);
        QImage full(W, H, QImage::Format_RGB16);
        ASSERT_TRUE(draw(plain));
        ASSERT_FALSE(draw(full));
        QImage untouchedPlain(W, H, QImage::Format_ARGB32_Premultiplied);
        untouchedPlain.fill(Qt::white);
        QImage untouchedFull(W, H, QImage::Format_RGB16);
        untouchedFull.fill(Qt::white);
        const bool fullTouched = full != untouchedFull;
        EXPECT_EQ(plain != untouchedPlain, fullTouched)
            << "shape " << kind << " size " << size << " at " << left << "," << top << " pen width "
            << (pen ? width : -1);
        touched += fullTouched ? 1 : 0;
    }
    EXPECT_GT(touched, 20); // some shapes reach in
}

TEST(PainterPixels, ShortcutsOnlyWherePixelsArePlain)
{
    QImage image(W, H, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    PainterCanvas canvas(painter, CanvasKind::Screen);
    EXPECT_TRUE(canvas.PlainRaster());
    painter.scale(2.0, 2.0);
    EXPECT_FALSE(canvas.PlainRaster());
    painter.resetTransform();
    painter.translate(0.5, 0.0);
    EXPECT_FALSE(canvas.PlainRaster());
    painter.resetTransform();
    painter.setOpacity(0.5);
    EXPECT_FALSE(canvas.PlainRaster());
    painter.setOpacity(1.0);
    EXPECT_TRUE(canvas.PlainRaster());

    QImage sixteen(W, H, QImage::Format_RGB16);
    QPainter other(&sixteen);
    PainterCanvas onSixteen(other, CanvasKind::Screen);
    EXPECT_FALSE(onSixteen.PlainRaster());
}

} // namespace
} // namespace kelvo
