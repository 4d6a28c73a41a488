/*
 * Turns drawing calls into device calls, with the canvas holding the pen, brush, font and pen
 * position they work from. Several setters pass on a value only when it differs from the current
 * one. On paper a dashed pen is drawn as solid pieces: CanvasLineTo hands such a line to
 * emulateDashedLine, and rectangles and polygons without a solid brush are split into lines that
 * take the same path. A line starts at the pen position, so CanvasMoveTo has to come before
 * CanvasLineTo.
 */
#include "render/canvas.h"

#include "base/utils.h"
#include "render/pictures.h"

#include <cmath>

namespace kelvo {

TekenCanvas::TekenCanvas(CanvasKind kind) : kind_(kind) {}

TekenCanvas::~TekenCanvas() = default;

void TekenCanvas::DeviceClip(const TRect *) {}

std::int32_t TekenCanvas::FontDpi() const
{
    return 96;
}

std::int32_t TekenCanvas::FontPixels() const
{
    // Points are 1/72 inch: size 10 at 96 dpi is 13.33, so 13 pixels. Sizes that round below one
    // pixel still give 1.
    const std::int32_t pixels = Round(static_cast<double>(font_.Size) * FontDpi() / 72.0);
    return pixels < 1 ? 1 : pixels;
}

PictureCache &TekenCanvas::Pictures()
{
    // Without a cache from SetPictureCache, the canvas makes its own on first use. Setting null
    // later leads to a new one here, which destroys the earlier own cache and what it held.
    if (pictures_ == nullptr) {
        ownPictures_ = std::make_unique<PictureCache>();
        pictures_ = ownPictures_.get();
    }
    return *pictures_;
}

void TekenCanvas::SetPictureCache(PictureCache *cache)
{
    // The caller keeps ownership: just the pointer is stored, so the cache must outlive its use by
    // this canvas.
    pictures_ = cache;
}

void TekenCanvas::AssignPenColor(TColor color)
{
    pen_.Color = color;
}

void TekenCanvas::AssignPenWidth(std::int32_t width)
{
    pen_.Width = width;
}

void TekenCanvas::AssignPenStyle(std::int32_t style)
{
    pen_.Style = style;
}

void TekenCanvas::AssignPenMode(std::int32_t mode)
{
    pen_.Mode = mode;
}

void TekenCanvas::AssignBrushColor(TColor color)
{
    brush_.Color = color;
}

void TekenCanvas::AssignBrushStyle(std::int32_t style)
{
    brush_.Style = style;
}

void TekenCanvas::AssignFontName(const std::string &name)
{
    font_.Name = name;
}

void TekenCanvas::AssignFontSize(std::int32_t size)
{
    font_.Size = size;
}

void TekenCanvas::AssignFontColor(TColor color)
{
    font_.Color = color;
}

void TekenCanvas::AssignFontStyle(std::int32_t style)
{
    font_.Style = style;
}

void TekenCanvas::DeviceMoveTo(std::int32_t x, std::int32_t y)
{
    penPos_ = TPoint{x, y};
}

// ---------------------------------------------------------------------------------------------

std::int32_t Px(double v, float zoom, std::int32_t offset)
{
    // The offset is added after rounding, so scrolling shifts everything by whole pixels and
    // leaves distances as they were: 10.4 at zoom 2 with offset 5 gives 21 + 5 = 26.
    return CheckedAdd(Round(v * static_cast<double>(zoom)), offset);
}

std::int32_t Pz(double v, float zoom)
{
    return Round(v * static_cast<double>(zoom));
}

// ---------------------------------------------------------------------------------------------
// Setters

void SetCanvasPenMode(TekenCanvas &canvas, std::int32_t mode)
{
    if (canvas.Kind() == CanvasKind::Paper && canvas.Pen().Mode != mode) {
        canvas.AssignPenMode(mode);
    }
}

void SetCanvasPenStyle(TekenCanvas &canvas, std::int32_t style)
{
    // A screen canvas gets the style on every call, even an unchanged one; paper gets it on a
    // change.
    if (canvas.Kind() == CanvasKind::Screen || canvas.Pen().Style != style) {
        canvas.AssignPenStyle(style);
    }
}

void SetCanvasPenStijl(TekenCanvas &canvas, std::int32_t stijl)
{
    // A value outside the pen styles is ignored and the pen keeps the style it had.
    if (stijl >= psSolid && stijl <= psDashDotDot) {
        SetCanvasPenStyle(canvas, stijl);
    }
}

void SetCanvasPenHairline(TekenCanvas &canvas)
{
    // Goes round SetCanvasPenWidth, which would raise the 0 to 1.
    canvas.AssignPenWidth(0);
}

void SetCanvasPenWidth(TekenCanvas &canvas, std::int32_t width)
{
    if (width < 1) {
        width = 1;
    }
    if (canvas.Pen().Width != width) {
        canvas.AssignPenWidth(width);
    }
}

void SetCanvasPenColor(TekenCanvas &canvas, TColor color)
{
    if (canvas.Pen().Color != color) {
        canvas.AssignPenColor(color);
    }
}

void SetCanvasFont(TekenCanvas &canvas, const std::string &name, std::int32_t size)
{
    if (canvas.Font().Name != name) {
        canvas.AssignFontName(name);
    }
    if (size < 1) {
        size = 1;
    }
    if (canvas.Font().Size != size) {
        canvas.AssignFontSize(size);
    }
}

void SetCanvasFontColor(TekenCanvas &canvas, TColor color)
{
    if (canvas.Font().Color != color) {
        canvas.AssignFontColor(color);
    }
}

void SetCanvasFontStyle(TekenCanvas &canvas, std::int32_t flags)
{
    canvas.AssignFontStyle(flags & (fsBold | fsItalic | fsUnderline));
}

void SetCanvasBrushStyle(TekenCanvas &canvas, std::int32_t style)
{
    if (canvas.Brush().Style != style) {
        canvas.AssignBrushStyle(style);
    }
}

void SetCanvasBrushColor(TekenCanvas &canvas, TColor color)
{
    if (canvas.Brush().Color != color) {
        canvas.AssignBrushColor(color);
    }
}

std::int32_t GetCanvasBrushStyle(const TekenCanvas &canvas)
{
    return canvas.Brush().Style;
}

void SaveCanvasBrush(TekenCanvas &canvas)
{
    // There is one slot, so saves do not nest: a second save before the restore overwrites the
    // first.
    canvas.SavedBrush = canvas.Brush();
}

void RestoreCanvasBrush(TekenCanvas &canvas)
{
    const CanvasBrush saved = canvas.SavedBrush;
    SetCanvasBrushColor(canvas, saved.Color);
    SetCanvasBrushStyle(canvas, saved.Style);
}

bool IsEmulatedPenStyle(const TekenCanvas &canvas)
{
    const std::int32_t style = canvas.Pen().Style;
    return canvas.Kind() == CanvasKind::Paper && style >= psDash && style <= psDashDotDot;
}

// ---------------------------------------------------------------------------------------------
// Primitives

namespace {

// A line whose pattern would take more pieces than this is far longer than any page; it gets the
// device's own dash pattern instead, so an absurd coordinate cannot stall the drawing.
constexpr std::int32_t kMaxDashPieces = 200000;

// Draws the pattern of a dashed pen from the pen position to (x, y) as solid pieces. The piece
// ends are the points at fractions of the whole line, so the pattern always fits the line
// exactly and the pen ends at the end point.
void emulateDashedLine(TekenCanvas &canvas, std::int32_t x, std::int32_t y)
{
    // Every piece end is computed from this fixed start, not from the moving pen, so rounding
    // errors do not add up along the line.
    const TPoint p0 = canvas.PenPos();
    const std::int32_t d = DistanceInt(p0.X, p0.Y, x, y);
    // The hairline is one pixel wide.
    const std::int32_t w = canvas.Pen().Width < 1 ? 1 : canvas.Pen().Width;
    const std::int32_t style = canvas.Pen().Style;
    // This must come before the pen turns solid, as the device needs the dashed style still set to
    // draw its own pattern.
    if (d / w > kMaxDashPieces) {
        canvas.DeviceLineTo(x, y);
        return;
    }

    const auto lineAt = [&](double t) {
        const TPoint p = InterpolatePoint(p0.X, p0.Y, x, y, t);
        canvas.DeviceLineTo(p.X, p.Y);
    };
    const auto moveAt = [&](double t) {
        const TPoint p = InterpolatePoint(p0.X, p0.Y, x, y, t);
        canvas.DeviceMoveTo(p.X, p.Y);
    };

    canvas.AssignPenStyle(psSolid);
    switch (style) {
    case psDash: {
        // Dashes and gaps are equally long, about five pen widths, and an odd count makes the line
        // begin and end with a dash. Length 100 at width 2 gives 10, raised to 11: six dashes and
        // five gaps. A line too short for one piece is drawn solid.
        std::int32_t n = d / (5 * w);
        if (n % 2 == 0) {
            n = n + 1;
        }
        for (std::int32_t k = 1; k <= n; ++k) {
            const double t = static_cast<double>(k) / n;
            if (k % 2 == 1) {
                lineAt(t);
            } else {
                moveAt(t);
            }
        }
        break;
    }
    case psDot: {
        std::int32_t n = d / w;
        if (n < 1) {
            n = 1;
        }
        // One piece of dot and three of gap repeat, and a count of 4m + 1 ends the line on a dot.
        // Length 100 at width 2 gives 50, raised to 53: 14 dots.
        while ((n - 1) % 4 != 0) {
            ++n;
        }
        for (std::int32_t k = 1; k <= n; ++k) {
            const double t = static_cast<double>(k) / n;
            if ((k - 1) % 4 == 0) {
                lineAt(t);
            } else {
                moveAt(t);
            }
        }
        break;
    }
    case psDashDot: {
        // Each cell of about nine pen widths holds a dash of 0.4, a gap of 0.25, a dot of 0.1 and
        // a gap of 0.25. Length 100 at width 2 gives 5 cells of 20: 8, 5, 2 and 5 pixels.
        std::int32_t n = d / (9 * w);
        if (n < 1) {
            n = 1;
        }
        for (std::int32_t k = 1; k <= n; ++k) {
            lineAt((k - 0.6) / n);
            moveAt((k - 0.35) / n);
            lineAt((k - 0.25) / n);
            moveAt(static_cast<double>(k) / n);
        }
        break;
    }
    default: { // psDashDotDot
        // Here a cell is about twelve pen widths: a dash of 0.3, then two dots of 0.05, with a gap
        // of 0.2 after each of the three.
        std::int32_t n = d / (12 * w);
        if (n < 1) {
            n = 1;
        }
        for (std::int32_t k = 1; k <= n; ++k) {
            lineAt((k - 0.7) / n);
            moveAt((k - 0.5) / n);
            lineAt((k - 0.45) / n);
            moveAt((k - 0.25) / n);
            lineAt((k - 0.2) / n);
            moveAt(static_cast<double>(k) / n);
        }
        break;
    }
    }
    // The next edge of a rectangle or polygon checks the pen style again, so without this it would
    // come out solid.
    canvas.AssignPenStyle(style);
}

} // namespace

void CanvasMoveTo(TekenCanvas &canvas, std::int32_t x, std::int32_t y)
{
    canvas.DeviceMoveTo(x, y);
}

void CanvasLineTo(TekenCanvas &canvas, std::int32_t x, std::int32_t y)
{
    if (IsEmulatedPenStyle(canvas)) {
        emulateDashedLine(canvas, x, y);
    } else {
        canvas.DeviceLineTo(x, y);
    }
}

void CanvasRectangle(TekenCanvas &canvas, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                     std::int32_t y2)
{
    // Separate edges fill nothing, so a shape with a solid brush goes to the device whole, even
    // with a dashed pen.
    if (canvas.Brush().Style != bsSolid && IsEmulatedPenStyle(canvas)) {
        CanvasMoveTo(canvas, x1, y1);
        CanvasLineTo(canvas, x1, y2);
        CanvasLineTo(canvas, x2, y2);
        CanvasLineTo(canvas, x2, y1);
        CanvasLineTo(canvas, x1, y1);
    } else {
        canvas.DeviceRectangle(x1, y1, x2, y2);
    }
}

void CanvasPolygon(TekenCanvas &canvas, std::span<const TPoint> points)
{
    if (points.empty()) {
        return;
    }
    if (canvas.Brush().Style != bsSolid && IsEmulatedPenStyle(canvas)) {
        CanvasMoveTo(canvas, points[0].X, points[0].Y);
        for (std::size_t i = 1; i < points.size(); ++i) {
            CanvasLineTo(canvas, points[i].X, points[i].Y);
        }
        // Two points are already joined by one line; closing them would draw back over it and
        // could fill the gaps of its pattern.
        if (points.size() >= 3) {
            CanvasLineTo(canvas, points[0].X, points[0].Y);
        }
    } else {
        canvas.DevicePolygon(points);
    }
}

void CanvasEllipse(TekenCanvas &canvas, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                   std::int32_t y2)
{
    canvas.DeviceEllipse(x1, y1, x2, y2);
}

void CanvasEllipseAt(TekenCanvas &canvas, std::int32_t cx, std::int32_t cy, std::int32_t width,
                     std::int32_t height)
{
    // Halving drops the remainder, so the box stays centred: width 7 around 10 runs from 7 to 13.
    CanvasEllipse(canvas, CheckedSub(cx, width / 2), CheckedSub(cy, height / 2),
                  CheckedAdd(cx, width / 2), CheckedAdd(cy, height / 2));
}

void CanvasPie(TekenCanvas &canvas, std::int32_t x1, std::int32_t y1, std::int32_t x2,
               std::int32_t y2, std::int32_t x3, std::int32_t y3, std::int32_t x4, std::int32_t y4)
{
    canvas.DevicePie(x1, y1, x2, y2, x3, y3, x4, y4);
}

void CanvasPieAt(TekenCanvas &canvas, std::int32_t cx, std::int32_t cy, std::int32_t width,
                 std::int32_t height, double start, double sweep)
{
    const std::int32_t x1 = CheckedSub(cx, width / 2);
    const std::int32_t y1 = CheckedSub(cy, height / 2);
    const std::int32_t x2 = CheckedAdd(cx, width / 2);
    const std::int32_t y2 = CheckedAdd(cy, height / 2);
    // Angles are in radians. The radial points use the full width and height, twice the radii,
    // because they give just a direction; lying further out, they lose less of the angle to
    // rounding. With centre (100, 100), size 40 and start 0, the start point is (140, 100).
    const std::int32_t sx = CheckedAdd(cx, Round(width * std::cos(start)));
    const std::int32_t sy = CheckedAdd(cy, Round(height * std::sin(start)));
    const std::int32_t ex = CheckedAdd(cx, Round(width * std::cos(start + sweep)));
    const std::int32_t ey = CheckedAdd(cy, Round(height * std::sin(start + sweep)));
    // Counter-clockwise on the page from the end radial back to the start radial: with y
    // pointing down that covers the angles Start .. Start + Sweep.
    CanvasPie(canvas, x1, y1, x2, y2, ex, ey, sx, sy);
}

void DrawRotatedText(TekenCanvas &canvas, std::int32_t x, std::int32_t y, std::string_view text,
                     std::int32_t angle)
{
    if (text.empty()) {
        return;
    }
    // The brush stays clear after the call, which also changes how later rectangles and polygons
    // are drawn; a caller that needs its brush back must save and restore it.
    if (angle != 0 && canvas.Kind() == CanvasKind::Paper) {
        SetCanvasBrushStyle(canvas, bsClear);
    }
    canvas.DeviceText(x, y, text, angle);
}

} // namespace kelvo
