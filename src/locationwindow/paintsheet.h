#pragma once

// The picture of one sheet in the location window, composed from the drawing routines in a
// fixed order: the ground colour, the fine and the coarse grid, the air above ground level, the
// environment, the heat map and its legend, the legends, the texts and the branches (each kind
// with its unselected objects first, so that selected ones lie on top), and the two rulers.
// Printing and copying a sheet follow the same order with their own differences.

#include "editing/labelplacement.h"
#include "editing/windowstate.h"
#include "model/data.h"
#include "render/canvas.h"

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kelvo {

// The colours of the window's background.
inline constexpr TColor GrondKleur = 0x002571BC; // red 188, green 113, blue 37
inline constexpr TColor LuchtKleur = 0x00FFD900; // red 0, green 217, blue 255

// Drawing routines that failed on an object (a size too large to draw, say): the object is left
// out and the rest of the sheet is painted. Each object is reported once, however often the
// sheet is painted again.
class PaintFailures {
public:
    // Records a failure of the object (or of a layer without an object: its name alone);
    // true when it is new.
    bool Add(const void *object, const std::string &description);
    // The messages of the failures not yet shown, emptied.
    std::vector<std::string> TakeNew();
    std::size_t Count() const { return seen_.size(); }
    // Some failure has not been shown yet.
    bool HasNew() const { return !pending_.empty(); }

private:
    std::set<std::pair<const void *, std::string>> seen_;
    std::vector<std::string> pending_;
};

// Paints the sheet on the canvas by the view stored in the sheet (its transform computed for a
// drawing area of width x height pixels). Without a sheet, or with a sheet never shown (scale
// 0), the area is filled with the window colour instead. Nothing raises: a routine that fails
// leaves out its object and is recorded in failures. The circuits' labels stand where
// labelShifts places them (the window keeps the placement of the sheet it shows); without it
// the placement is worked out here.
void PaintNetwerkSheet(TekenCanvas &canvas, TNetwerk &netwerk, TSheet *sheet, TNetwerkMode mode,
                       std::int32_t width, std::int32_t height, TColor windowKleur,
                       PaintFailures &failures, const CircuitLabelShifts *labelShifts = nullptr);

} // namespace kelvo
