#pragma once

// The studies of one circuit of a location in time in kelvo-rate: the step load, the emergency
// current and the daily cycle, their series written as the table or kept as a record for JSON
// and CSV.

#include "model/data.h"
#include "rateoptions.h"

namespace kelvo {
class SolverContext;
}

namespace kelvo::ratestudy {

// Studies the circuit the arguments name as they ask; the exit status. A refused or failed
// analysis writes no series, except a step load whose conductor ran away: the hours calculated
// up to there.
int Study(SolverContext &context, TNetwerk &netwerk, const rateoptions::Arguments &args);

} // namespace kelvo::ratestudy
