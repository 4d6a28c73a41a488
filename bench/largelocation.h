#pragma once

// A large location for benchmarks and tests of reading and writing: circuits spread over many
// sheets, each with its own cable type, particulars, a note and presentations, together with
// texts, duct banks, legends, load data, selections and location-level lists. The same sizes
// always give the same location, and every object in it passes the object checks.

#include "model/data.h"

#include <cstdint>
#include <memory>

namespace kelvo {

struct LargeLocationSize {
    std::int32_t circuits = 1000;
    std::int32_t sheets = 20;
    std::int32_t teksten = 100;
    std::int32_t buisbanken = 20;
    std::int32_t legendas = 20;
    std::int32_t selecties = 5;
};

// The construction of the XLPE cable types in the large location: compacted conductors (three
// aluminium sectors or one round copper conductor), copper tape screen, copper sheath (common or
// separate), PE bedding, steel armour material, no oil duct or pipe. Sets only those fields.
void SetScreenedXlpeConstruction(TKabeltype &k, bool threeCore);

std::unique_ptr<TNetwerk> MakeLargeLocation(const LargeLocationSize &size = {});

// Puts every circuit of the location at one spot (0 mm, 1,000 mm deep): a pile of circuits, as
// copies pasted without moving them leave it.
void PileCircuits(TNetwerk &net);

} // namespace kelvo
