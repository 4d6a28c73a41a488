#pragma once

// The permissible current of circuits at the loads the location holds, worked out on a copy of
// the location, so that the results shown (of a temperature calculation, say) stay as they are.

#include "model/data.h"

#include <map>
#include <vector>

namespace kelvo {

// The permissible current in A of each of the given circuits of aNetwerk, as the location's
// maximum-current calculation gives it (the other circuits at the currents that calculation
// gives them). A circuit whose current is locked gets its own permissible current with its
// lock lifted and every other circuit as the location holds it. A circuit that could not be
// calculated is not in the map.
std::map<const TCircuit *, double>
ToelaatbareStromen(TNetwerk &aNetwerk, const std::vector<const TCircuit *> &circuits);

} // namespace kelvo
