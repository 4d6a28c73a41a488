#pragma once

// The studies of one circuit of a location in time in kelvo-rate: the step load, the emergency
// current and the daily cycle, their series written as the table or kept as a record for JSON
// and CSV.

#include "model/data.h"
#include "rateoptions.h"
#include "rating/dynamisch.h"

#include <optional>
#include <string>
#include <string_view>

namespace kelvo {
class SolverContext;
}

namespace kelvo::ratestudy {

// Studies the circuit the arguments name as they ask; the exit status. A refused or failed
// analysis writes no series, except a step load whose conductor ran away: the hours calculated
// up to there.
int Study(SolverContext &context, TNetwerk &netwerk, const rateoptions::Arguments &args);

// The profile of --daily-cycle in the bytes of its file: one percentage per line (',' or '.' as
// decimal separator, lines ended by LF or CR LF), at most 168, each rounded to a whole number as
// the daily-cycle dialog holds them; blank lines at the end are passed over. Nothing, and the
// reason naming `file` in `problem`, when there are more lines or a line holds no percentage (a
// number of 0 or more).
std::optional<TUurTabel> ParseProfile(std::string_view bytes, const std::string &file,
                                      std::string &problem);

} // namespace kelvo::ratestudy
