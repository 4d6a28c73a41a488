#pragma once

// The canvas on a QPainter: a widget, a QImage, a QPrinter (paper and PDF), a QSvgGenerator.
// The painter must be active for the canvas's whole life; the canvas sets the painter's pen,
// brush and font from its own state before each primitive.
//
// Drawing a sheet again and again (every zoom, scroll and edit) repeats the same fonts, texts
// and small discs. A PainterCache keeps what the painter worked out for them: fonts with their
// metrics, the widths and glyph layouts of texts, small antialiased discs as pictures, and what
// the painter does to each pixel of a thin outline of a small ellipse. The canvas uses it only
// where it gives the very pixels the painter's own drawing would give.

#include "render/canvas.h"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QPen>
#include <QRect>

class QPainter;
class QPaintDevice;

namespace kelvo {

// $00BBGGRR to a colour; negative values name a colour of the application palette by their low
// byte (the window, text, button and highlight colours), other indices a neutral grey.
QColor KleurNaarQColor(TColor kleur);

// What painter canvases worked out for fonts, texts and small discs, kept for the next canvas.
// A canvas has a cache of its own; a window that paints again and again hands in one cache that
// outlives its canvases. A cache serves one kind of device at a time: a canvas on a device of
// another resolution empties it first. Its size is bounded; past the bound it starts afresh.
class PainterCache {
public:
    PainterCache();
    ~PainterCache();
    PainterCache(const PainterCache &) = delete;
    PainterCache &operator=(const PainterCache &) = delete;

    void Clear();
    std::size_t FontCount() const { return fonts_.size(); }
    // Texts measured or laid out, over every font.
    std::size_t TextCount() const { return texts_; }
    std::size_t DiscCount() const { return discs_.size(); }
    // Outlines worked out as the painter's blends of their pixels (those that could not be kept
    // too).
    std::size_t OutlineCount() const;
    // Pictures of texts kept to be blended in, over every font.
    std::size_t TextPictureCount() const;
    // Texts drawn again and again are blended in from pictures of their glyphs unless this is
    // turned off; then every text is drawn glyph by glyph (the pictures must give those pixels).
    void SetTextPictures(bool on) { textPictures_ = on; }
    // Small discs and thin outlines likewise come from what was kept of them unless this is
    // turned off; then the painter draws every shape itself.
    void SetKeptShapes(bool on) { keptShapes_ = on; }

private:
    friend class PainterCanvas;

    // Hashing by string_view, so a text is looked up without a copy.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const
        {
            return std::hash<std::string_view>{}(s);
        }
    };

    // A picture of a text as the painter blends it onto a transparent picture, for one colour
    // and the fractions of a pixel the text starts at. Offset is the picture's top-left corner
    // from the whole-pixel part of the place. A null picture: the text cannot be blended in from
    // a picture (glyphs share pixels, or reach beyond the box looked at).
    struct TextPicture {
        QRgb Colour = 0;
        double FractionX = 0.0;
        double FractionY = 0.0;
        QPoint Offset;
        QImage Picture;
    };

    // A text laid out once: its glyphs in their places, the line's baseline at Baseline, and
    // its advance (what the font's metrics give as its width, before rounding); Bounds holds
    // every glyph, from the line's top-left corner. Pictures of it are kept once it was drawn
    // a second time alike.
    struct LaidOutText {
        QList<QGlyphRun> Runs;
        double Baseline = 0.0;
        double Advance = 0.0;
        QRectF Bounds;
        bool Sixtyfourths = true; // every glyph placed on whole 64ths of a pixel
        std::int32_t Draws = 0;
        std::vector<TextPicture> Pictures;
    };

    // One font with its metrics, the widths measured in it and the texts laid out in it.
    struct FontEntry {
        std::string Name;
        std::int32_t Pixels = 0;
        std::int32_t Style = 0;
        QFont Font;
        QFontMetrics Metrics;
        std::unordered_map<std::string, std::int32_t, TextHash, std::equal_to<>> Widths;
        std::unordered_map<std::string, LaidOutText, TextHash, std::equal_to<>> Layouts;
        FontEntry(std::string name, std::int32_t pixels, std::int32_t style, const QFont &font,
                  const QPaintDevice *device);
    };

    // A disc picture, or a kept outline, holds for every place whose coordinates lie in the same
    // binary orders of magnitude, where it is drawn and where that lands on the device: the
    // painter's arithmetic rounds alike there, and only there. PenWidth: that of an outline (the
    // hairline 0 or 1), -1 for a disc.
    struct DiscKey {
        std::int32_t W = 0;
        std::int32_t H = 0;
        QRgb Colour = 0;
        std::int32_t OrderX = 0;
        std::int32_t OrderY = 0;
        std::int32_t DeviceOrderX = 0;
        std::int32_t DeviceOrderY = 0;
        std::int32_t PenWidth = -1;
        bool operator==(const DiscKey &) const = default;
    };
    struct DiscHash {
        std::size_t operator()(const DiscKey &k) const;
    };

    // What the painter does to each pixel of a shape drawn at one place: a pixel it blends once
    // gets Source over what lies beneath, as the painter's source-over; any other pixel it
    // changes gets a table of the outcome for every value of each channel. A disc's pixels are
    // read off the disc drawn on transparent pixels; an outline's are found by drawing it on
    // every grey from 0 to 255 (the painter blends each channel on its own). Pixels are counted
    // from the top-left corner of the area looked at.
    struct ShapeBlend {
        std::uint16_t X = 0;
        std::uint16_t Y = 0;
        QRgb Source = 0;
        std::int32_t Table = -1; // into Tables (blue, green, red, alpha); -1: the single blend
    };
    struct KeptShape {
        bool Usable = false;    // false: the shape reaches beyond the area, it is drawn each time
        bool WorkedOut = false; // outlines: only from the second paint that draws them on
        std::uint32_t FirstCanvas = 0; // the canvas that first drew it
        std::vector<ShapeBlend> Blends;
        std::vector<std::array<std::uint8_t, 1024>> Tables;
        QImage Picture; // a larger disc drawn on transparent pixels, in place of its Blends
    };

    // The resolution the fonts were built for.
    struct DeviceKind {
        int DpiX = 0;
        int DpiY = 0;
        double PixelRatio = 0.0;
        bool operator==(const DeviceKind &) const = default;
    };

    // Empties the fonts and texts when the device differs from the one they were built for.
    void adopt(const DeviceKind &device);
    // Counts a text about to be kept; past the bound every font's texts are dropped first.
    void countText();

    DeviceKind device_;
    std::vector<std::unique_ptr<FontEntry>> fonts_;
    std::size_t texts_ = 0;
    std::unordered_map<DiscKey, KeptShape, DiscHash> discs_;
    std::unordered_map<DiscKey, KeptShape, DiscHash> outlines_;
    std::uint32_t canvases_ = 0; // canvases that took this cache, to tell paints apart
    QImage discScratch_; // discs are drawn on it at their own place; kept while a canvas lives
    std::size_t textPictureBytes_ = 0; // the pixels of every text picture kept
    bool textPictures_ = true;
    bool keptShapes_ = true;
};

class PainterCanvas : public TekenCanvas {
public:
    // Screen: antialiased, fonts counted at 96 dpi. Paper: fonts counted at the device's own
    // vertical resolution; the painter's render hints are left as the caller set them.
    PainterCanvas(QPainter &painter, CanvasKind kind);
    ~PainterCanvas() override;

    // Hands in a cache that outlives this canvas (see PainterCache); null returns to the
    // canvas's own.
    void SetPainterCache(PainterCache *cache);
    PainterCache &Cache() { return *cache_; }

    // Whether the painter writes plain pixels: the raster engine on a 32-bit picture, drawing
    // source-over at full opacity, with no transform but a shift by whole pixels. The shortcuts
    // for outlines and discs are taken only then.
    bool PlainRaster() const;

    std::int32_t FontDpi() const override;
    // Paper: fonts counted at this resolution instead of the device's, for a page laid out at a
    // printer's resolution and drawn scaled onto another device (the print preview).
    void SetFontDpi(std::int32_t dpi);

    // The font is rebuilt only after it changed.
    void AssignFontName(const std::string &name) override;
    void AssignFontSize(std::int32_t size) override;
    void AssignFontStyle(std::int32_t style) override;

    void DeviceLineTo(std::int32_t x, std::int32_t y) override;
    void DeviceRectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                         std::int32_t y2) override;
    void DevicePolygon(std::span<const TPoint> points) override;
    void DeviceEllipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    void DevicePie(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                   std::int32_t x3, std::int32_t y3, std::int32_t x4, std::int32_t y4) override;
    void DeviceText(std::int32_t x, std::int32_t y, std::string_view text,
                    std::int32_t angle) override;
    void DeviceTextRect(const TRect &cell, std::int32_t x, std::int32_t y,
                        std::string_view text) override;
    std::int32_t TextWidth(std::string_view text) override;
    std::int32_t TextHeight(std::string_view text) override;
    void DeviceStretchDraw(const TRect &box, const QImage &picture) override;
    void DevicePixels(std::span<const TPoint> points) override;
    void DeviceClip(const TRect *box) override;

private:
    using FontEntry = PainterCache::FontEntry;
    using LaidOutText = PainterCache::LaidOutText;

    FontEntry &currentFont();
    std::int32_t widthOf(FontEntry &entry, std::string_view text);
    LaidOutText &layoutOf(FontEntry &entry, std::string_view text);
    // The text with the top-left corner of its cell at topLeft, through the painter's current
    // transform: as the painter's own text drawing gives it, on a picture without shaping the
    // text again on every call.
    void drawLine(FontEntry &entry, std::string_view text, QPointF topLeft);
    // Hands the font to the painter unless it has it already.
    void selectFont(const FontEntry &entry);
    // The painter's pen for outlines, from the canvas pen; rebuilt only when that changed.
    const QPen &outlinePen();
    const QPen &textPen();
    const QBrush &fillBrush();
    void applyPen();
    void applyNoPen();
    // PlainRaster, with the shift by whole pixels.
    bool plainRaster(QPoint &shift) const;
    // A solid one-pixel outline in the colour of the fill: it lands on pixels the fill has
    // already given that colour.
    bool outlineWithinFill(const QRectF &box) const;
    // On plain pixels (see plainRaster and its shift): whether a shape in the box, reaching
    // margin pixels beyond it, misses the device.
    bool missesDevice(const QRectF &box, int margin, QPoint shift) const;
    // A small antialiased disc in the brush colour, blended into the device's pixels from a
    // picture of the disc drawn once: the very pixels the painter would give, at a fraction of
    // the cost. False when that cannot be vouched for here; the caller draws the disc itself
    // then. Only on plain pixels, shifted by shift.
    bool drawCachedDisc(const QRectF &box, QPoint shift);
    // The picture of a disc at box as its blends, made or found; null when none can be made.
    const PainterCache::KeptShape *discPicture(const PainterCache::DiscKey &key, const QRectF &box,
                                               const QRect &device, QPoint shift);
    // What was kept of a shape, blended into the device's pixels from topLeft on.
    void blendKept(const PainterCache::KeptShape &kept, QPoint topLeft);
    // The place and size of a small shape in box as its key for the caches; false where its
    // pictures cannot be vouched for (beyond the binary orders, too large).
    static bool shapeKey(const QRectF &box, const QRect &device, PainterCache::DiscKey &key);
    // A thin solid outline of a small ellipse in the pen colour, blended into the device's pixels
    // as the painter was seen to blend them where it drew the same outline before. False when
    // that cannot be vouched for here; the caller strokes the outline itself then. Only on plain
    // pixels, shifted by shift.
    bool drawKeptOutline(const QRectF &box, QPoint shift);
    // The kept outline for the key, drawn on the scratch picture 256 times when new; null when it
    // cannot be kept. area: the device pixels it may touch.
    const PainterCache::KeptShape *keptOutline(const PainterCache::DiscKey &key, const QRectF &box,
                                               const QRect &area, QPoint shift);
    // A text laid out at origin (its first baseline's start) in the pen colour as a picture of
    // the text drawn once and blended in: the very pixels the painter's own glyph drawing
    // would give, without its cost per glyph, for texts drawn again and again (labels and
    // notes on every paint). False when that cannot be vouched for here; the caller draws the
    // glyphs itself then. Only on plain pixels, shifted by shift.
    bool drawCachedText(LaidOutText &laidOut, QPointF origin, QPoint shift);
    // The scratch picture the pictures are made on, large enough for the device rectangle;
    // null when it cannot be had.
    QImage *scratchFor(const QRect &device);
    // A region of the scratch picture made transparent.
    void clearScratch(const QRect &area);

    QPainter &painter_;
    std::int32_t dpi_;
    bool rasterTarget_ = false;
    QRect deviceBounds_;            // the painted area of the device, in device pixels
    QImage *deviceImage_ = nullptr; // the picture the painter draws on, when it draws on one
    PainterCache::DeviceKind deviceKind_;
    std::unique_ptr<PainterCache> ownCache_;
    PainterCache *cache_ = nullptr;
    FontEntry *font_ = nullptr;     // the current font; null after a change
    std::int32_t picturesMade_ = 0; // text pictures this canvas made
    std::int32_t outlinesMade_ = 0; // outlines this canvas worked out
    std::uint32_t canvas_ = 0;      // this canvas among those that took the cache
    CanvasPen penState_;
    QPen pen_;
    bool penValid_ = false;
    TColor textColor_ = 0;
    QPen textPen_;
    bool textPenValid_ = false;
    TColor brushColor_ = 0;
    QBrush brush_;
    bool brushValid_ = false;
};

// DpiScale for drawing on the device: 96 divided by its vertical logical resolution.
void SetDpiScaleForDevice(const QPaintDevice &device);

} // namespace kelvo
