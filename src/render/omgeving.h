#pragma once

// What the cross-section shows of the environment and of each circuit: the hatched band of an
// installation in air, the environment's duct bank, and per circuit its trough, ducts, cable
// supports, the sun, the cable sections of its phases, its label block, fault lines and note.
//
// Coordinates are millimetres of the cross-section: x to the right, y downward, ground level at
// y = 0 (negative y is air). A point is drawn at (Round(x * Zoom) + OffsetX,
// Round(y * Zoom) + OffsetY).

#include "editing/labelgeometry.h"
#include "editing/labelplacement.h"
#include "model/data.h"
#include "render/canvas.h"

#include <cstdint>
#include <functional>
#include <optional>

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

// How the labels of circuits are drawn: at least MinTextSize (a printed page's readable size),
// each line on a box of the ground's or the air's fill where the label stands (none: on
// whatever lies behind it), the lines to labels placed away from their circuits LeaderPenWidth
// pixels wide, and the mark of a label left out MarkPixels on its sides.
struct LabelLook {
    std::int32_t MinTextSize = 0;
    std::optional<TColor> FillBelowGround;
    std::optional<TColor> FillAboveGround;
    std::int32_t LeaderPenWidth = 1;
    std::int32_t MarkPixels = 8;
    // How far apart the lines of a label are printed in its font (see LabelStacking).
    FontLineFactor FontLines;
};

// The edit labels (or in result mode the result labels) of one presentation, around the
// circuit's centre moved by the shift (see StackCircuitLabels).
void DrawCircuitLabels(const TOmgeving &omgeving, const TCircuit &circuit,
                       const TTakPresentatie &presentatie, const TRect &clipRect, TTekenMode mode,
                       TekenCanvas &canvas, float zoom, std::int32_t offsetX, std::int32_t offsetY,
                       bool resultMode, TPoint shift = {}, const LabelLook &look = {});

// The fault lines of one presentation, in result mode only, moved by the shift.
void DrawCircuitStoringLabels(const TOmgeving &omgeving, const TCircuit &circuit,
                              const TTakPresentatie &presentatie, const TRect &clipRect,
                              TTekenMode mode, TekenCanvas &canvas, float zoom,
                              std::int32_t offsetX, std::int32_t offsetY, bool resultMode,
                              TPoint shift = {}, const LabelLook &look = {});

// The labels of every circuit drawn on the sheet (the selected ones with how.SelectedOnly),
// drawn after the circuits so that no cable or duct lies over a label: the lines to labels
// placed away from their circuits, the marked corner (top right, of the circuit's rectangle) of
// each circuit with a label left out, then the labels where the shifts (StackCircuitLabels with
// the same how) put them. On the screen a text smaller than two pixels is left out, and no
// mark stands for it.
// Each circuit's part (its labels, the line to them, its mark) is drawn through guard, which
// may catch what fails in it (a label too far out to map to pixels) and leave the part out.
// On the screen the labels of unselected circuits come before those of selected ones.
using LabelLayerGuard = std::function<void(const TCircuit &, const std::function<void()> &)>;
void DrawCircuitLabelLayer(TNetwerk &netwerk, const TSheet *sheet, const TRect &clipRect,
                           TTekenMode mode, TekenCanvas &canvas, float zoom, std::int32_t offsetX,
                           std::int32_t offsetY, bool resultMode, const LabelStacking &how,
                           const CircuitLabelShifts &shifts, const LabelLook &look,
                           const LabelLayerGuard &guard);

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
// presentation the phases (ducts, supports, sun, sections), the labels at their offsets (unless
// labels is false: a sheet draws them in a layer of their own, DrawCircuitLabelLayer) and the
// note. Drawing brings the circuit's X, Y to its base position. Returns the circuit.
TCircuit &DrawCircuit(const TOmgeving &omgeving, TCircuit &circuit, const TSheet *sheet,
                      const TRect &clipRect, TTekenMode mode, TekenCanvas &canvas, float zoom,
                      std::int32_t offsetX, std::int32_t offsetY, bool resultMode,
                      bool labels = true);

} // namespace kelvo
