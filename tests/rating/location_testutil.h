#pragma once

// The location-level calculations of a location built in code (solver_testutil.h), with what
// they said.

#include "model/calc.h"
#include "rating/kabel.h"
#include "solver_testutil.h"

namespace kelvo::solvertest {

// Whether a location-level calculation succeeded, with its errors and warnings (its solver
// messages are in the Capture).
struct LocationOutcome {
    bool ok = false;
    TStringList errors;
    TStringList warnings;
};

inline LocationOutcome Temperatures(Capture &cap, TNetwerk &net)
{
    LocationOutcome r;
    r.ok = CalculateTemperatures(cap.context, net, nullptr, 0, DefaultCalculationOptions(),
                                 r.errors, r.warnings, false);
    return r;
}

inline LocationOutcome MaxCurrents(Capture &cap, TNetwerk &net)
{
    LocationOutcome r;
    r.ok = CalculateMaxCurrents(cap.context, net, nullptr, 0, DefaultCalculationOptions(), r.errors,
                                r.warnings);
    return r;
}

} // namespace kelvo::solvertest
