#pragma once

// The canvas layer: every picture of a location is drawn through these plain routines, which
// take the target canvas as their first argument. One drawing code serves two kinds of canvas:
//
// - Screen: the location window. Antialiased; dashed pens use the painter's own dash patterns;
//   the pen mode does not exist.
// - Paper: printer, print preview, PDF, SVG, a picture in memory. Dashed pens (styles 1 to 4)
//   are drawn piece by piece as solid segments whose lengths are multiples of the pen width,
//   so wide dashed lines look alike on every device.
//
// The drawing routines above this layer (grids, texts, legends, cross-sections, cable sections,
// heat maps, rulers) never ask which kind they were given. Coordinates are whole device pixels;
// callers map sheet units with px(v) = Round(v * Zoom) + Offset (see Px, Py below).
//
// A TekenCanvas keeps the current pen, brush and font and hands the drawing primitives to a
// device (a QPainter, or the recording canvas of the tests). Device conventions shared by every
// canvas: a shape in the box (X1, Y1)-(X2, Y2) covers the pixels X1 .. X2 - 1; text is placed by
// the top-left corner of its cell; rotated text turns counter-clockwise about that corner as
// seen on the page; colours are $00BBGGRR values, negative values naming palette colours.

#include "model/data.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

class QImage;

namespace kelvo {

class PictureCache;

// Drawing mode that every drawing routine takes: 0 screen (selection colours, small texts left
// out), 1 paper in black, 2 paper or metafile in colour.
using TTekenMode = std::uint8_t;
inline constexpr TTekenMode tmScherm = 0;
inline constexpr TTekenMode tmZwartWit = 1;
inline constexpr TTekenMode tmKleur = 2;

enum class CanvasKind : std::uint8_t { Screen, Paper };

// Pen styles; a presentation's line style 0 to 4 maps one to one onto the first five.
inline constexpr std::int32_t psSolid = 0;
inline constexpr std::int32_t psDash = 1;
inline constexpr std::int32_t psDot = 2;
inline constexpr std::int32_t psDashDot = 3;
inline constexpr std::int32_t psDashDotDot = 4;
inline constexpr std::int32_t psClear = 5;

inline constexpr std::int32_t bsSolid = 0;
inline constexpr std::int32_t bsClear = 1;

// Pen modes: copy and exclusive-or. Only kept on paper canvases; no device draws with them.
inline constexpr std::int32_t pmCopy = 4;
inline constexpr std::int32_t pmXor = 14;

// A colour value ($00BBGGRR) from its red, green and blue parts.
constexpr TColor RGBKleur(std::int32_t r, std::int32_t g, std::int32_t b)
{
    return r | (g << 8) | (b << 16);
}

// Black: outlines and texts unless a colour is chosen.
inline constexpr TColor kZwart = 0;

// Font style flags (a presentation's TekstStijl).
inline constexpr std::int32_t fsBold = 1;
inline constexpr std::int32_t fsItalic = 2;
inline constexpr std::int32_t fsUnderline = 4;

struct CanvasPen {
    TColor Color = 0;
    std::int32_t Width = 1; // 0 is the hairline
    std::int32_t Style = psSolid;
    std::int32_t Mode = pmCopy;
    bool operator==(const CanvasPen &) const = default;
};

struct CanvasBrush {
    TColor Color = 0x00FFFFFF;
    std::int32_t Style = bsSolid;
    bool operator==(const CanvasBrush &) const = default;
};

struct CanvasFont {
    std::string Name = "Arial";
    std::int32_t Size = 10; // points
    TColor Color = 0;
    std::int32_t Style = 0; // fsBold | fsItalic | fsUnderline
    bool operator==(const CanvasFont &) const = default;
};

class TekenCanvas {
public:
    explicit TekenCanvas(CanvasKind kind);
    virtual ~TekenCanvas();
    TekenCanvas(const TekenCanvas &) = delete;
    TekenCanvas &operator=(const TekenCanvas &) = delete;

    CanvasKind Kind() const { return kind_; }
    const CanvasPen &Pen() const { return pen_; }
    const CanvasBrush &Brush() const { return brush_; }
    const CanvasFont &Font() const { return font_; }
    TPoint PenPos() const { return penPos_; }

    // Dots per inch that a font point is counted at: 96 on screen, the device's own vertical
    // resolution on paper. Font pixels = Round(points * FontDpi / 72), at least 1.
    virtual std::int32_t FontDpi() const;
    std::int32_t FontPixels() const;

    // The one saved brush of this canvas (SaveCanvasBrush, RestoreCanvasBrush).
    CanvasBrush SavedBrush;

    // Decoded legend pictures. A canvas has a cache of its own; a window that paints again and
    // again hands in one cache that outlives its canvases, so each picture is decoded once.
    PictureCache &Pictures();
    void SetPictureCache(PictureCache *cache);

    // State assignment. The setters of this layer decide when a value is assigned; devices
    // and the recording canvas see every assignment.
    virtual void AssignPenColor(TColor color);
    virtual void AssignPenWidth(std::int32_t width);
    virtual void AssignPenStyle(std::int32_t style);
    virtual void AssignPenMode(std::int32_t mode);
    virtual void AssignBrushColor(TColor color);
    virtual void AssignBrushStyle(std::int32_t style);
    virtual void AssignFontName(const std::string &name);
    virtual void AssignFontSize(std::int32_t size);
    virtual void AssignFontColor(TColor color);
    virtual void AssignFontStyle(std::int32_t style);

    // Device primitives with the current pen, brush and font; no dash emulation here.
    virtual void DeviceMoveTo(std::int32_t x, std::int32_t y);
    // The line from the pen position to (x, y); the pen position ends there.
    virtual void DeviceLineTo(std::int32_t x, std::int32_t y) = 0;
    virtual void DeviceRectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                 std::int32_t y2) = 0;
    virtual void DevicePolygon(std::span<const TPoint> points) = 0;
    virtual void DeviceEllipse(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                               std::int32_t y2) = 0;
    // Pie sector of the ellipse in the box, counter-clockwise as seen on the page from the
    // radial through (x3, y3) to the radial through (x4, y4).
    virtual void DevicePie(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                           std::int32_t x3, std::int32_t y3, std::int32_t x4, std::int32_t y4) = 0;
    // Text with its cell's top-left corner at (x, y), turned by angle degrees counter-clockwise
    // about that corner; at angle 0 a solid brush fills the cell behind the text.
    virtual void DeviceText(std::int32_t x, std::int32_t y, std::string_view text,
                            std::int32_t angle) = 0;
    // Text at (x, y) cut off at the cell; a solid brush fills the cell first.
    virtual void DeviceTextRect(const TRect &cell, std::int32_t x, std::int32_t y,
                                std::string_view text) = 0;
    virtual std::int32_t TextWidth(std::string_view text) = 0;
    virtual std::int32_t TextHeight(std::string_view text) = 0;
    // The picture stretched into the box (x1, y1)-(x2, y2).
    virtual void DeviceStretchDraw(const TRect &box, const QImage &picture) = 0;
    // One pixel in the pen colour at each point, drawn as one batch.
    virtual void DevicePixels(std::span<const TPoint> points) = 0;
    // Nothing is drawn outside the box (pixels X1 .. X2 - 1, Y1 .. Y2 - 1) until the clip is
    // taken away again (null).
    virtual void DeviceClip(const TRect *box);

private:
    CanvasKind kind_;
    CanvasPen pen_;
    CanvasBrush brush_;
    CanvasFont font_;
    TPoint penPos_;
    std::unique_ptr<PictureCache> ownPictures_;
    PictureCache *pictures_ = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Mapping sheet units to pixels: Round(v * Zoom) + Offset, rounding halves to even. A value that
// does not fit (an absurd dimension, an infinity, NaN) raises IntOverflowError.

std::int32_t Px(double v, float zoom, std::int32_t offset);
// A size: Round(v * Zoom).
std::int32_t Pz(double v, float zoom);

// ---------------------------------------------------------------------------------------------
// Setters. Each assigns only when the value differs from the canvas's current one, unless said
// otherwise.

// Kept on paper canvases only; on screen nothing happens.
void SetCanvasPenMode(TekenCanvas &canvas, std::int32_t mode);
// On screen the style is assigned on every call.
void SetCanvasPenStyle(TekenCanvas &canvas, std::int32_t style);
// A presentation's line style: 0 to 4 go to SetCanvasPenStyle; any other value leaves the pen.
void SetCanvasPenStijl(TekenCanvas &canvas, std::int32_t stijl);
// Width 0, assigned on every call.
void SetCanvasPenHairline(TekenCanvas &canvas);
// A width below 1 becomes 1.
void SetCanvasPenWidth(TekenCanvas &canvas, std::int32_t width);
void SetCanvasPenColor(TekenCanvas &canvas, TColor color);
// The name is compared exactly; a size below 1 becomes 1.
void SetCanvasFont(TekenCanvas &canvas, const std::string &name, std::int32_t size);
void SetCanvasFontColor(TekenCanvas &canvas, TColor color);
// Bold, italic and underline by their flags; assigned on every call.
void SetCanvasFontStyle(TekenCanvas &canvas, std::int32_t flags);
void SetCanvasBrushStyle(TekenCanvas &canvas, std::int32_t style);
void SetCanvasBrushColor(TekenCanvas &canvas, TColor color);
std::int32_t GetCanvasBrushStyle(const TekenCanvas &canvas);
void SaveCanvasBrush(TekenCanvas &canvas);
// Colour, then style, through the two brush setters.
void RestoreCanvasBrush(TekenCanvas &canvas);
// A paper canvas with a dashed pen (styles 1 to 4); never on screen.
bool IsEmulatedPenStyle(const TekenCanvas &canvas);

// ---------------------------------------------------------------------------------------------
// Primitives (pixels)

void CanvasMoveTo(TekenCanvas &canvas, std::int32_t x, std::int32_t y);
// The line from the pen position; dashed on paper piece by piece. The pen ends at (x, y).
void CanvasLineTo(TekenCanvas &canvas, std::int32_t x, std::int32_t y);
// With a brush that is not solid and an emulated pen: the outline only, as four emulated lines.
void CanvasRectangle(TekenCanvas &canvas, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                     std::int32_t y2);
// The same test; the outline closes only with three or more points.
void CanvasPolygon(TekenCanvas &canvas, std::span<const TPoint> points);
void CanvasEllipse(TekenCanvas &canvas, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                   std::int32_t y2);
// The ellipse in the box CX -/+ Width div 2, CY -/+ Height div 2 (div truncating).
void CanvasEllipseAt(TekenCanvas &canvas, std::int32_t cx, std::int32_t cy, std::int32_t width,
                     std::int32_t height);
void CanvasPie(TekenCanvas &canvas, std::int32_t x1, std::int32_t y1, std::int32_t x2,
               std::int32_t y2, std::int32_t x3, std::int32_t y3, std::int32_t x4, std::int32_t y4);
// The sector from Start to Start + Sweep, radians counted from the +x axis toward +y (down the
// page).
void CanvasPieAt(TekenCanvas &canvas, std::int32_t cx, std::int32_t cy, std::int32_t width,
                 std::int32_t height, double start, double sweep);
// Text with its top-left corner at (x, y), turned counter-clockwise by angle whole degrees;
// nothing for an empty text. On paper a turned text clears the brush.
void DrawRotatedText(TekenCanvas &canvas, std::int32_t x, std::int32_t y, std::string_view text,
                     std::int32_t angle);

} // namespace kelvo
