#pragma once

// What the cross-section shows of the environment and of each circuit: the hatched band of an
// installation in air, the environment's duct bank, and per circuit its trough, ducts, cable
// supports, the sun, the cable sections of its phases, its label block, fault lines and note.
//
// Coordinates are millimetres of the cross-section: x to the right, y downward, ground level at
// y = 0 (negative y is air). A point is drawn at (Round(x * Zoom) + OffsetX,
// Round(y * Zoom) + OffsetY).

#include "editing/labelgeometry.h"
#include "model/data.h"
#include "render/canvas.h"

#include <cstdint>

namespace kelvo {

// A line between two points in millimetres.
void DrawModelLine(TekenCanvas &canvas, float zoom, std::int32_t offsetX, std::int32_t offsetY,
                   double x1, double y1, double x2, double y2);

// The hatched band along the wall of an installation in air.
void DrawAirHatch(TekenCanvas &canvas, float zoom, std::int32_t offsetX, std::int32_t offsetY);

// The trough around the circuit (sand-filled or not), Lift millimetres higher at the top.
void DrawTrough(const TOmgeving &omgeving, const TCircuit &circuit, double lift,
                TekenCanvas &canvas, float zoom, std::int32_t offsetX, std::int32_t offsetY);

// One duct at the circuit's current X, Y, the cable resting on its bottom.
void DrawDuct(const TCircuit &circuit, TekenCanvas &canvas, float zoom, std::int32_t offsetX,
              std::int32_t offsetY);

// The support bar under cables in air, at (X, Y).
void DrawCableSupport(double x, double y, const TCircuit &circuit, bool vertical, TTekenMode mode,
                      TekenCanvas &canvas, float zoom, std::int32_t offsetX, std::int32_t offsetY);

// The sun, above and to the right of the circuit's current X, Y.
void DrawSun(const TCircuit &circuit, TekenCanvas &canvas, float zoom, std::int32_t offsetX,
             std::int32_t offsetY);

// The edit labels (or in result mode the result labels) of one presentation, around the
// circuit's centre, moved down by shiftY (up when negative; see StackCircuitLabels), in the
// presentation's text size or minTextSize when that is more.
void DrawCircuitLabels(const TOmgeving &omgeving, const TCircuit &circuit,
                       const TTakPresentatie &presentatie, const TRect &clipRect, TTekenMode mode,
                       TekenCanvas &canvas, float zoom, std::int32_t offsetX, std::int32_t offsetY,
                       bool resultMode, std::int32_t shiftY = 0, std::int32_t minTextSize = 0);

// The fault lines of one presentation, in result mode only, moved down by shiftY.
void DrawCircuitStoringLabels(const TOmgeving &omgeving, const TCircuit &circuit,
                              const TTakPresentatie &presentatie, const TRect &clipRect,
                              TTekenMode mode, TekenCanvas &canvas, float zoom,
                              std::int32_t offsetX, std::int32_t offsetY, bool resultMode,
                              std::int32_t shiftY = 0, std::int32_t minTextSize = 0);

// The hatched band (for a laying in air) and the environment's duct bank, when it overlaps the
// clip; on paper the bank has a dark edge.
void DrawOmgevingBackground(const TOmgeving &omgeving, const TSheet *sheet, const TRect &clipRect,
                            TTekenMode mode, TekenCanvas &canvas, float zoom, std::int32_t offsetX,
                            std::int32_t offsetY);

// The ground surface (y = 0) across the clip, a line penWidth pixels wide, when the clip reaches
// above and below it: on paper, which shows neither the screen's air nor its ground.
void DrawGroundSurface(const TRect &clipRect, TTekenMode mode, TekenCanvas &canvas, float zoom,
                       std::int32_t offsetX, std::int32_t offsetY, std::int32_t penWidth);

// The base position of a circuit in the cross-section: the trough first, then the laying in air,
// then a buried laying, each overriding the one before. Without any of them the circuit's own
// place (Xpos[0], Depth[0]).
void CircuitBasePosition(const TOmgeving &omgeving, const TCircuit &circuit, double &x0,
                         double &y0);

// One circuit with every presentation it has on the sheet: the trough once, then per visible
// presentation the phases (ducts, supports, sun, sections), the labels and the note. Drawing
// brings the circuit's X, Y to its base position. The labels of a presentation in labelShifts
// (StackCircuitLabels of the sheet, so that circuits drawn at one place keep their labels apart)
// are moved by its shift; their text is at least minTextSize (a printed page's readable
// size, see LabelStacking); labels whose text stays below labelsFrom are left out (a page's
// labels too small to read). Returns the circuit.
TCircuit &DrawCircuit(const TOmgeving &omgeving, TCircuit &circuit, const TSheet *sheet,
                      const TRect &clipRect, TTekenMode mode, TekenCanvas &canvas, float zoom,
                      std::int32_t offsetX, std::int32_t offsetY, bool resultMode,
                      const CircuitLabelShifts *labelShifts = nullptr, std::int32_t minTextSize = 0,
                      std::int32_t labelsFrom = 0);

} // namespace kelvo
