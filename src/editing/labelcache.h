#pragma once

// The screen's placement of the labels of the sheet a window shows, kept between paints, mouse
// moves and extents queries while nothing it depends on changes: worked out again when a
// circuit, a label's text, offsets or size, the presentations on the sheet, the mode or the
// sheet shown differ from when it was last worked out (see LabelPlacementInputs). The zoom does
// not enter the placement.

#include "editing/labelplacement.h"
#include "model/data.h"

#include <cstdint>

namespace kelvo {

class SheetLabelCache {
public:
    // The placement of StackCircuitLabels(netwerk, sheet, resultMode), worked out when it no
    // longer holds. The reference lasts until the next call.
    const CircuitLabelShifts &Shifts(const TNetwerk &netwerk, const TSheet *sheet, bool resultMode);
    // Forgets the placement (the next call works it out).
    void Clear();
    // How often the placement was worked out.
    std::int64_t Placements() const { return placements_; }

private:
    LabelPlacementInputs inputs_;
    CircuitLabelShifts shifts_;
    std::int64_t placements_ = 0;
};

} // namespace kelvo
