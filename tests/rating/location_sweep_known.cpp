// The faults of the location sweep that open work on other branches mends. Each is recognised by
// a narrow condition on the check and the location, and named after the fault and the branch
// that mends it, so that the sweep can run in the test suite before that work lands. When the
// work lands, its conditions go: every check then counts in full.

#include "location_sweep.h"

#include <string_view>

namespace kelvo::sweep {

namespace {

[[maybe_unused]] bool Is(const Violation &v, std::string_view check)
{
    return v.Check == check;
}

bool StartsWith(const std::string &text, std::string_view start)
{
    return text.compare(0, start.size(), start) == 0;
}

std::string SteadyState(const Facts &f, const Violation &v)
{
    (void)f;
    (void)v;
    return {};
}

std::string StepOrEmergency(const Facts &f, const Violation &v)
{
    (void)f;
    (void)v;
    return {};
}

std::string DailyCycle(const Facts &f, const Violation &v)
{
    (void)f;
    (void)v;
    return {};
}

} // namespace

std::string KnownFault(const GeneratedCase &generated, const Violation &violation)
{
    const Facts f = FactsOf(generated);
    if (StartsWith(violation.Check, "step") || StartsWith(violation.Check, "fast ground") ||
        StartsWith(violation.Check, "surface above") || StartsWith(violation.Check, "emergency")) {
        return StepOrEmergency(f, violation);
    }
    if (StartsWith(violation.Check, "daily cycle") || StartsWith(violation.Check, "profile") ||
        StartsWith(violation.Check, "flat profile")) {
        return DailyCycle(f, violation);
    }
    return SteadyState(f, violation);
}

} // namespace kelvo::sweep
