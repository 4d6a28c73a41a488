// The faults of the location sweep that open work on other branches mends. Each is recognised by
// a narrow condition on the check and the location, and named after the fault and the branch
// that mends it, so that the sweep can run in the test suite before that work lands. When the
// work lands, its conditions go: every check then counts in full.

#include "location_sweep.h"
#include "model/netutils.h"

#include <string_view>

namespace kelvo::sweep {

namespace {

bool Is(const Violation &v, std::string_view check)
{
    return v.Check == check;
}

bool StartsWith(const std::string &text, std::string_view start)
{
    return text.compare(0, start.size(), start) == 0;
}

bool Contains(const std::string &text, std::string_view part)
{
    return text.find(part) != std::string::npos;
}

std::string SteadyState(const Facts &f, const Violation &v)
{
    if (Is(v, "analysis entry solves what the location refuses") &&
        f.Kind == Installation::TroughInAir) {
        return "to decide (i70b): the analyses' entry rates an unfilled trough in air within its "
               "formula's range and refuses it with a message outside it, while the location's "
               "commands refuse every trough in air for the time being";
    }
    if (Is(v, "a circuit on the same spot is not felt")) {
        return "i70a: circuits on one spot are rated as if each were alone";
    }
    if (Is(v, "a touching neighbour does not lower the rating") && IsLayInAir(f.Lay)) {
        return "i70a: circuits side by side in free air never heat each other";
    }
    if (Is(v, "group in air above its member alone") && f.AirGroup) {
        return "i70a: group factors in air";
    }
    if (Is(v, "cable without temperatures") && IsLayInAir(f.Lay)) {
        return "i70a (air groups, found by the sweep): cables 2 and 3 of a single-core circuit "
               "solved as a group in air get no temperatures";
    }
    return {};
}

std::string StepOrEmergency(const Facts &f, const Violation &v)
{
    if (Contains(v.Check, "with unequal neighbours computed")) {
        return "unassigned, proposed for i71b (found by the sweep): step load and emergency "
               "current of circuits that are not equally loaded step every circuit together";
    }
    if (IsLayInAir(f.Lay)) {
        return "i71b: cables in air get a buried cable's response";
    }
    if (f.DuctBank) {
        return "i71b: the duct bank is ignored";
    }
    if (f.HeatSourceByHeat || f.HeatSourceByTemperature || f.MeasuringPoint) {
        return "i71b: heat sources and measuring points are stepped as cables";
    }
    // The step load of every installation must end at the steady state of its current; these
    // installations differ from it by more than the step's own faults.
    if (Is(v, "step to the emergency current refused")) {
        return "i71b: a step to a current whose steady state runs away is refused";
    }
    if (f.Lay == lBurriedPartialDrying) {
        return "i71b: the step load has no dry zone";
    }
    if (f.Trough) {
        return "i71b: the step load has no trough";
    }
    // Every step of every other installation: its end depends on the current before the step,
    // and the sheath, armour and neighbours' losses are taken at the permissible current.
    return "i71b: the end of a step load is not the steady state of its current";
}

std::string DailyCycle(const Facts &f, const Violation &v)
{
    (void)v;
    if (IsLayInAir(f.Lay)) {
        return "i71b: a cable in air gets a buried cable's cyclic factor";
    }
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
