#include "render/heatmap.h"

#include "base/printutil.h"
#include "base/utils.h"
#include "base/vertaal.h"

#include <algorithm>
#include <string>

namespace kelvo {

namespace {

constexpr TColor kWit = 0x00FFFFFF;

void setRulerTools(TekenCanvas &canvas, TTekenMode mode, float zoom)
{
    SetCanvasPenColor(canvas, kZwart);
    SetCanvasPenStyle(canvas, psSolid);
    SetCanvasPenWidth(canvas, 1);
    SetCanvasFont(canvas, "Arial", HeatmapFontSize(mode, zoom));
    SetCanvasFontColor(canvas, kZwart);
    SetCanvasFontStyle(canvas, 0);
    SetCanvasBrushStyle(canvas, bsClear);
}

// Where a ruler's ticks start and end and where its numbers start, counted from its edge. On
// screen in fixed pixels beside a fixed font; on paper the font grows with the drawing, and the
// distances grow with it (a line of digits is about 14 pixels high at the screen's size), so the
// page shows the ruler as the screen does at any resolution.
struct RulerSpacing {
    std::int32_t TickStart = 10;
    std::int32_t TickEnd = 20;
    std::int32_t Number = 25;
};

RulerSpacing rulerSpacing(TekenCanvas &canvas, TTekenMode mode)
{
    if (mode == tmScherm) {
        return {};
    }
    const double unit = std::max(1.0, canvas.TextHeight("99999") / 14.0);
    return {Round(10 * unit), Round(20 * unit), Round(25 * unit)};
}

// The band of a ruler filled white under its ticks and numbers, so that no label or object
// drawn there runs under its numbers; the ruler's tools are set again after it.
void rulerBackground(TekenCanvas &canvas, const TRect &band)
{
    const CanvasPen pen = canvas.Pen();
    SetCanvasPenStyle(canvas, psClear);
    SetCanvasBrushStyle(canvas, bsSolid);
    SetCanvasBrushColor(canvas, kWit);
    CanvasRectangle(canvas, band.Left, band.Top, band.Right, band.Bottom);
    SetCanvasBrushStyle(canvas, bsClear);
    SetCanvasPenStyle(canvas, pen.Style);
}

// The first multiple of 100 at or after v.
std::int64_t firstHundred(std::int32_t v)
{
    std::int64_t q = v / 100;
    if (static_cast<std::int64_t>(q) * 100 < v) {
        ++q;
    }
    return q * 100;
}

} // namespace

std::int32_t HeatmapFontSize(TTekenMode mode, float zoom)
{
    if (mode == tmScherm) {
        return 10;
    }
    return Round(static_cast<double>(zoom) * 20.0 * static_cast<double>(DpiScale));
}

void DrawHeatmap(const THeatmap &heatmap, const TSheet *sheet, const TRect &clipRect,
                 TTekenMode mode, TekenCanvas &canvas, float zoom, std::int32_t offsetX,
                 std::int32_t offsetY)
{
    (void)sheet;
    (void)mode;
    if (heatmap.Items.empty()) {
        return;
    }
    SetCanvasPenStyle(canvas, psClear);
    SetCanvasPenHairline(canvas);
    SetCanvasBrushStyle(canvas, bsSolid);
    for (const auto &item : heatmap.Items) {
        const TRect &r = item->Rect;
        if (!BoxOverlapsRect(r.Left, r.Top, r.Right, r.Bottom, clipRect)) {
            continue;
        }
        SetCanvasBrushColor(canvas, item->Kleur);
        CanvasRectangle(canvas, CheckedSub(Px(r.Left, zoom, offsetX), 1),
                        CheckedSub(Px(r.Top, zoom, offsetY), 1),
                        CheckedAdd(Px(r.Right, zoom, offsetX), 1),
                        CheckedAdd(Px(r.Bottom, zoom, offsetY), 1));
    }
    SetCanvasBrushStyle(canvas, bsClear);
}

void DrawHeatmapLegenda(const THeatmap &heatmap, const TSheet *sheet, const TRect &clipRect,
                        TTekenMode mode, TekenCanvas &canvas, float zoom, std::int32_t offsetX,
                        std::int32_t offsetY, std::int32_t printPoints)
{
    (void)sheet;
    if (heatmap.LegendaItems.empty()) {
        return;
    }
    const std::int32_t n = SizeToInt(heatmap.LegendaItems.size());
    const std::int64_t r = Px(clipRect.Right, zoom, offsetX);
    const std::int64_t b = Px(clipRect.Bottom, zoom, offsetY);
    const auto at = [](std::int64_t v) { return NarrowToInt(v); };

    // On screen the legend stands in fixed pixels beside a 10-point text. On paper its text has
    // an ordinary print size, whatever the scale of the drawing and the printer's resolution,
    // and the swatches and distances grow and shrink with the text (a line of it is about 16
    // pixels high at the screen's size), so that the page shows the legend as the screen does.
    SetCanvasFont(canvas, "Arial",
                  mode == tmScherm ? HeatmapFontSize(mode, zoom)
                                   : (printPoints > 0 ? printPoints : HeatmapLegendPrintPoints));
    SetCanvasFontColor(canvas, kZwart);
    SetCanvasFontStyle(canvas, 0);
    const std::int64_t h = canvas.TextHeight("XXX");
    const double unit = mode == tmScherm ? 1.0 : static_cast<double>(h) / 16.0;
    const auto u = [unit](std::int64_t v) { return static_cast<std::int64_t>(Round(v * unit)); };

    SetCanvasPenStyle(canvas, psClear);
    SetCanvasPenHairline(canvas);
    SetCanvasBrushStyle(canvas, bsSolid);
    SetCanvasBrushColor(canvas, kWit);
    CanvasRectangle(canvas, at(r - u(120)), at(b - u(20LL * n + 120)), at(r - u(20)),
                    at(b - u(80)));
    for (std::int32_t i = 0; i < n; ++i) {
        SetCanvasBrushColor(canvas, heatmap.LegendaItems[static_cast<std::size_t>(i)]->Kleur);
        CanvasRectangle(canvas, at(r - u(100)), at(b - u(20LL * i + 120)), at(r - u(80)),
                        at(b - u(20LL * i + 100)));
    }
    SetCanvasBrushStyle(canvas, bsClear);
    DrawRotatedText(canvas, at(r - u(70)), at(b - u(20LL * n + 110) - h / 2),
                    vertaal("render", "°C"), 0);
    for (std::int32_t i = 0; i < n; ++i) {
        DrawRotatedText(canvas, at(r - u(70)), at(b - u(20LL * i + 110) - h / 2),
                        heatmap.LegendaItems[static_cast<std::size_t>(i)]->Tekst, 0);
    }
}

// The zoom is a single-precision value compared with the thresholds as real numbers: a zoom
// stored as 0.08 lies just below 0.08.
std::int32_t HorizontalRulerStep(float zoom)
{
    const double z = zoom;
    if (z < 0.016) {
        return 5000;
    }
    if (z < 0.04) {
        return 2000;
    }
    if (z < 0.08) {
        return 1000;
    }
    if (z < 0.16) {
        return 500;
    }
    if (z < 0.4) {
        return 200;
    }
    return 100;
}

std::int32_t VerticalRulerStep(float zoom)
{
    const double z = zoom;
    std::int32_t step = 100;
    if (z < 0.2) {
        step = 200;
    }
    if (z < 0.08) {
        step = 500;
    }
    if (z < 0.04) {
        step = 1000;
    }
    if (z < 0.02) {
        step = 2000;
    }
    return step;
}

void DrawHorizontalRuler(const TSheet *sheet, const TRect &clipRect, TTekenMode mode,
                         TekenCanvas &canvas, float zoom, std::int32_t offsetX,
                         std::int32_t offsetY)
{
    (void)sheet;
    setRulerTools(canvas, mode, zoom);
    const std::int32_t step = HorizontalRulerStep(zoom);
    const RulerSpacing at = rulerSpacing(canvas, mode);
    const std::int32_t l = Px(clipRect.Left, zoom, offsetX);
    const std::int32_t t = Px(clipRect.Top, zoom, offsetY);
    // The band reaches past the clip's end as far as a number at its edge does.
    rulerBackground(canvas, TRect{l, t,
                                  CheckedAdd(Px(clipRect.Right, zoom, offsetX),
                                             canvas.TextWidth("-99999") / 2 + 2),
                                  CheckedAdd(t, at.Number + canvas.TextHeight("99999") + 2)});
    const std::int64_t free = std::int64_t{l} + at.Number + canvas.TextWidth("99999");
    // Only the multiples of 100 carry a tick; stepping through them gives what walking every
    // millimetre would.
    for (std::int64_t x = firstHundred(clipRect.Left); x <= clipRect.Right; x += 100) {
        const std::int32_t p = Px(static_cast<double>(x), zoom, offsetX);
        CanvasMoveTo(canvas, p, CheckedAdd(t, at.TickStart));
        CanvasLineTo(canvas, p, CheckedAdd(t, at.TickEnd));
        if (x % step != 0) {
            continue;
        }
        const std::string text = std::to_string(x);
        const std::int32_t half = canvas.TextWidth(text) / 2;
        if (free < std::int64_t{p} - half) {
            DrawRotatedText(canvas, CheckedSub(p, half), CheckedAdd(t, at.Number), text, 0);
        }
    }
}

void DrawVerticalRuler(const TSheet *sheet, const TRect &clipRect, TTekenMode mode,
                       TekenCanvas &canvas, float zoom, std::int32_t offsetX, std::int32_t offsetY)
{
    (void)sheet;
    setRulerTools(canvas, mode, zoom);
    const std::int32_t step = VerticalRulerStep(zoom);
    const RulerSpacing at = rulerSpacing(canvas, mode);
    const std::int32_t l = Px(clipRect.Left, zoom, offsetX);
    const std::int32_t t = Px(clipRect.Top, zoom, offsetY);
    const std::int32_t h = canvas.TextHeight("99999");
    // A digit's width between the tick and its number at any resolution: closer, the tick reads
    // as a minus sign ("-100" for 100).
    const std::int32_t gap = std::max<std::int32_t>(5, canvas.TextWidth("0"));
    const std::int32_t widest =
        std::max(canvas.TextWidth(std::to_string(firstHundred(clipRect.Top))),
                 canvas.TextWidth(std::to_string(std::int64_t{clipRect.Bottom} / 100 * 100)));
    rulerBackground(canvas, TRect{l, t, CheckedAdd(l, at.TickEnd + gap + widest + 2),
                                  CheckedAdd(Px(clipRect.Bottom, zoom, offsetY), h / 2 + 2)});
    for (std::int64_t y = firstHundred(clipRect.Top); y <= clipRect.Bottom; y += 100) {
        const std::int32_t p = Px(static_cast<double>(y), zoom, offsetY);
        CanvasMoveTo(canvas, CheckedAdd(l, at.TickStart), p);
        CanvasLineTo(canvas, CheckedAdd(l, at.TickEnd), p);
        if (y % step != 0) {
            continue;
        }
        if (std::int64_t{t} + at.Number + h < std::int64_t{p} - h / 2) {
            DrawRotatedText(canvas, CheckedAdd(CheckedAdd(l, at.TickEnd), gap),
                            CheckedSub(p, h / 2), std::to_string(y), 0);
        }
    }
}

std::int32_t CanvasPointsFor(const TekenCanvas &canvas, double pixels)
{
    const std::int32_t dpi = canvas.FontDpi();
    return std::max(1, Round(pixels * 72.0 / (dpi > 0 ? dpi : 96)));
}

namespace {

// The first multiple of step at or after v.
std::int64_t firstMultiple(std::int32_t v, std::int32_t step)
{
    std::int64_t q = std::int64_t{v} / step;
    if (q * step < v) {
        ++q;
    }
    return q * step;
}

void setPaperText(TekenCanvas &canvas, double pixels)
{
    SetCanvasFont(canvas, "Arial", CanvasPointsFor(canvas, pixels));
    SetCanvasFontColor(canvas, kZwart);
    SetCanvasFontStyle(canvas, 0);
    SetCanvasBrushStyle(canvas, bsClear);
}

} // namespace

namespace {

// Walks the ruler's ticks along one axis of the clip, from `from` to `to` (sheet units): each
// tick's pixel position, its value, and whether it carries a number.
template <typename Mark>
void ForEachRulerTick(std::int32_t from, std::int32_t to, std::int32_t tickStep,
                      std::int32_t numberStep, float zoom, std::int32_t offset, Mark &&mark)
{
    for (std::int64_t v = firstMultiple(from, tickStep); v <= to; v += tickStep) {
        mark(Px(static_cast<double>(v), zoom, offset), v, v % numberStep == 0);
    }
}

} // namespace

void DrawPaperRulers(const PaperRulerLayout &rulers, const TRect &clipRect, TekenCanvas &canvas,
                     float zoom, std::int32_t offsetX, std::int32_t offsetY)
{
    if (!rulers.Shown || rulers.TickStepX <= 0 || rulers.TickStepY <= 0 ||
        rulers.NumberStepX <= 0 || rulers.NumberStepY <= 0) {
        return;
    }
    SetCanvasPenColor(canvas, kZwart);
    SetCanvasPenStyle(canvas, psSolid);
    SetCanvasPenWidth(canvas, rulers.PenWidth);
    setPaperText(canvas, rulers.FontPixels);
    // Along the top: ticks up from the drawing's edge, numbers centred above them.
    const TRect &top = rulers.Top;
    ForEachRulerTick(clipRect.Left, clipRect.Right, rulers.TickStepX, rulers.NumberStepX, zoom,
                     offsetX, [&](std::int32_t p, std::int64_t x, bool numbered) {
                         CanvasMoveTo(canvas, p, top.Bottom);
                         CanvasLineTo(canvas, p, top.Bottom - rulers.Tick);
                         const std::string text = numbered ? std::to_string(x) : std::string();
                         const std::int32_t width = numbered ? canvas.TextWidth(text) : 0;
                         const std::int32_t left = p - width / 2;
                         if (numbered && left >= top.Left && left + width <= top.Right) {
                             DrawRotatedText(canvas, left,
                                             top.Bottom - rulers.Tick - rulers.Gap -
                                                 canvas.TextHeight(text),
                                             text, 0);
                         }
                     });
    // Along the left: ticks out of the drawing's edge, numbers ending left of them, centred on
    // their ticks. A number at the drawing's top or bottom edge (ground level at the top of a
    // low drawing) reaches half a line past the band, into the empty corner or the margin.
    const TRect &side = rulers.Left;
    ForEachRulerTick(clipRect.Top, clipRect.Bottom, rulers.TickStepY, rulers.NumberStepY, zoom,
                     offsetY, [&](std::int32_t p, std::int64_t y, bool numbered) {
                         CanvasMoveTo(canvas, side.Right, p);
                         CanvasLineTo(canvas, side.Right - rulers.Tick, p);
                         const std::string text = numbered ? std::to_string(y) : std::string();
                         const std::int32_t height = numbered ? canvas.TextHeight(text) : 0;
                         const std::int32_t textTop = p - height / 2;
                         if (numbered && p >= side.Top && p <= side.Bottom) {
                             DrawRotatedText(canvas,
                                             side.Right - rulers.Tick - rulers.Gap -
                                                 canvas.TextWidth(text),
                                             textTop, text, 0);
                         }
                     });
}

void DrawPaperHeatmapLegenda(const THeatmap &heatmap, const PaperLegendLayout &legend,
                             TekenCanvas &canvas)
{
    if (!legend.Shown || heatmap.LegendaItems.empty()) {
        return;
    }
    SetCanvasPenStyle(canvas, psClear);
    SetCanvasPenHairline(canvas);
    SetCanvasBrushStyle(canvas, bsSolid);
    SetCanvasBrushColor(canvas, kWit);
    const TRect &box = legend.Box;
    CanvasRectangle(canvas, box.Left, box.Top, box.Right, box.Bottom);
    const std::int32_t n = std::min(SizeToInt(heatmap.LegendaItems.size()), legend.Rows);
    for (std::int32_t i = 0; i < n; ++i) {
        SetCanvasBrushColor(canvas, heatmap.LegendaItems[static_cast<std::size_t>(i)]->Kleur);
        const TRect swatch = PaperLegendSwatch(legend, i);
        CanvasRectangle(canvas, swatch.Left, swatch.Top, swatch.Right, swatch.Bottom);
    }
    setPaperText(canvas, legend.FontPixels);
    const auto write = [&](std::int32_t i, const std::string &text) {
        const TRect row = PaperLegendRow(legend, i);
        const std::int32_t height = canvas.TextHeight(text);
        DrawRotatedText(canvas, legend.TextLeft, (row.Top + row.Bottom - height) / 2, text, 0);
    };
    write(legend.Rows, vertaal("render", "°C"));
    for (std::int32_t i = 0; i < n; ++i) {
        write(i, heatmap.LegendaItems[static_cast<std::size_t>(i)]->Tekst);
    }
}

} // namespace kelvo
