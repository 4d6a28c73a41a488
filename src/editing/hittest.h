#pragma once

// What lies under a point of a sheet, and which objects a rectangle touches, in sheet units. Only
// presentations visible on the sheet count.
//
// Hit parts:
//   branch     0 its body (cross-section rectangle), 3 its label lines (edit or result lines),
//              4 its fault lines (result mode only), 5 its note
//   text       0 its lines
//   duct bank  0 an edge of its rectangle, 1 its name, 2 its label lines
//   legend     0 inside, away from the corners; 1 to 4 the corner (X1, Y1), (X2, Y1), (X1, Y2),
//              (X2, Y2)

#include "editing/labelplacement.h"
#include "model/data.h"

#include <cstdint>

namespace kelvo {

inline constexpr std::int32_t hpBody = 0;
inline constexpr std::int32_t hpTakLabels = 3;
inline constexpr std::int32_t hpTakStoring = 4;
inline constexpr std::int32_t hpTakNotitie = 5;
inline constexpr std::int32_t hpBuisbankNaam = 1;
inline constexpr std::int32_t hpBuisbankLabels = 2;

// The object under the point at zoom z, with the presentation and the part hit; null (with
// presentatie null and part 0) when nothing is hit. Searched in this order, the first hit
// winning: branch labels, texts, duct bank labels (labels only when TekstGrootte x z > 2), then
// bodies from the end of their lists (so what is drawn on top is found first): circuit notes and
// rectangles, duct bank edges, legends. A note is found where it is drawn: at the bottom-right
// corner of its circuit plus the note offsets. The labels lie where labelShifts places them
// (the screen's placement of this sheet and mode, kept by the window); without it the placement
// is worked out here.
TZelmarObject *FindObjectAt(const TNetwerk &netwerk, const TSheet *sheet, float z, std::int32_t x,
                            std::int32_t y, bool resultMode, TZelmarObjectPresentatie *&presentatie,
                            std::int32_t &part, const CircuitLabelShifts *labelShifts = nullptr);

// Selects every object with a presentation visible on the sheet that the rectangle (corners in
// either order, edges included) touches: a circuit by its rectangle, a text by the box of one
// of its lines, a duct bank by its rectangle, a legend only by one of its edges. Nothing is
// deselected. True when some object was newly selected.
bool SelectObjectsInRect(TNetwerk &netwerk, const TSheet *sheet, std::int32_t x1, std::int32_t y1,
                         std::int32_t x2, std::int32_t y2);

} // namespace kelvo
