#pragma once

// The heat map of the environment as coloured cells, its legend box in the lower right corner
// of the drawn area, and the rulers along the top and left edges with millimetre numbers whose
// step grows as the picture is zoomed out. The texts are Arial, black, 10 points on screen and
// Round(Zoom * 20 * DpiScale) on paper.

#include "editing/printlayout.h"
#include "model/data.h"
#include "render/canvas.h"

#include <cstdint>

namespace kelvo {

// The font size of the heat-map legend and the rulers.
std::int32_t HeatmapFontSize(TTekenMode mode, float zoom);

// The size in points of the heat-map legend's text on paper.
inline constexpr std::int32_t HeatmapLegendPrintPoints = 9;

// Each cell overlapping the clip, one pixel larger on every side than its mapped rectangle.
void DrawHeatmap(const THeatmap &heatmap, const TSheet *sheet, const TRect &clipRect,
                 TTekenMode mode, TekenCanvas &canvas, float zoom, std::int32_t offsetX,
                 std::int32_t offsetY);

// The legend box at fixed pixel offsets from the lower right corner of the clip: one swatch and
// text per legend item stacked from the bottom up, "°C" one row above the last. On paper the
// text has printPoints (HeatmapLegendPrintPoints when 0) and the offsets are in proportion to
// its height.
void DrawHeatmapLegenda(const THeatmap &heatmap, const TSheet *sheet, const TRect &clipRect,
                        TTekenMode mode, TekenCanvas &canvas, float zoom, std::int32_t offsetX,
                        std::int32_t offsetY, std::int32_t printPoints = 0);

// The number step of the rulers at a zoom: the horizontal one from 100 up to 5000, the vertical
// one from 100 up to 2000 by thresholds of its own.
std::int32_t HorizontalRulerStep(float zoom);
std::int32_t VerticalRulerStep(float zoom);

// A tick every 100 mm along the top edge of the clip, numbered every step; the corner where the
// rulers meet stays free of numbers.
void DrawHorizontalRuler(const TSheet *sheet, const TRect &clipRect, TTekenMode mode,
                         TekenCanvas &canvas, float zoom, std::int32_t offsetX,
                         std::int32_t offsetY);
// The same along the left edge.
void DrawVerticalRuler(const TSheet *sheet, const TRect &clipRect, TTekenMode mode,
                       TekenCanvas &canvas, float zoom, std::int32_t offsetX, std::int32_t offsetY);

// The rulers of a printed drawing where the page's layout puts them: ticks pointing out of the
// drawing's top and left edges, every TickStep of the clip, and the numbers every NumberStep
// whose text lies beside the drawing's own edge.
void DrawPaperRulers(const PaperRulerLayout &rulers, const TRect &clipRect, TekenCanvas &canvas,
                     float zoom, std::int32_t offsetX, std::int32_t offsetY);

// The heat map's legend on paper in the box the page's layout gives it.
void DrawPaperHeatmapLegenda(const THeatmap &heatmap, const PaperLegendLayout &legend,
                             TekenCanvas &canvas);

// The font size in the canvas's points that makes text of that many page pixels.
std::int32_t CanvasPointsFor(const TekenCanvas &canvas, double pixels);

} // namespace kelvo
