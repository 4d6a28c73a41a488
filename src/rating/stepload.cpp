#include "base/utils.h"
#include "base/vertaal.h"
#include "rating/berekenen.h"
#include "rating/dynamisch.h"
#include "rating/steadystates.h"
#include "rating/stepcourse.h"
#include "rating/stepdrying.h"
#include "rating/transientstudy.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

// The step load and the emergency current: the conductor and surface temperatures hour by hour
// after a step of the current, and the current a circuit may carry for t hours.

namespace kelvo {

namespace {

// What the step load and the emergency current share before they calculate: the preparation at
// the permissible current (whose currents the other circuits keep where they do not step), the
// steady state without current and at the current before (for an emergency current below the
// permissible current). False (with the reason shown) when one of them is not there.
bool PrepareStep(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
                 TCircuit &Circuit, SteadyStates &states, TransientGegevens &G, double Ivoor,
                 bool emergency)
{
    if (!TransientVoorbereiding(solver, context, Omgeving, Circuit, G)) {
        context.Gaaf = false;
        return false;
    }
    states.KeepOwnCurrents();
    states.SetRating(G.I_R, G.k);
    if (emergency && !(Ivoor < G.I_R)) {
        Refuse(solver, context,
               WithArg(vertaal("Dynamisch", "Geen noodstroom: de voorbelasting is niet kleiner dan "
                                            "de maximale stroom van %1 A."),
                       AmpereText(G.I_R)));
        return false;
    }
    const SteadyState &s0 = states.Zero();
    if (!s0.Solved) {
        context.Gaaf = false;
        return false;
    }
    const SteadyState &s1 = states.At(Ivoor);
    if (s1.RunsAway) {
        Refuse(solver, context,
               WithArg(vertaal("Dynamisch",
                               "Bij de voorbelasting van %1 A loopt de geleider weg: er is "
                               "geen stationaire toestand om van uit te gaan."),
                       AmpereText(Ivoor)));
        return false;
    }
    return s1.Solved && context.Gaaf;
}

// The conductor's temperature at a given hour after a step from the state before to the current
// I: +inf where it has run away before that hour, NaN (the study then not sound) where the
// steady state of I is not there.
using ConductorAfter = std::function<double(double I)>;

// The emergency current for a duration: the current whose step from the state before (its
// conductor at `before`) brings the conductor at the end of the duration to the target. From the
// guess by secants, kept within the currents known to lie below and above (doubling while none
// is known above).
double EmergencyCurrentAfter(DynamischContext &context, const ConductorAfter &conductorAt,
                             double before, double target, double lo, double guess)
{
    constexpr double Tolerance = 0.002; // K
    double hi = std::numeric_limits<double>::infinity();
    double I = std::max(guess, lo);
    double best = lo;
    double previousI = 0.0;
    double previousF = 0.0;
    for (std::int32_t step = 0; step < 60 && context.Gaaf; ++step) {
        const double conductor = conductorAt(I);
        if (std::isnan(conductor) || !context.Gaaf) {
            context.Gaaf = false;
            return lo;
        }
        // A conductor running away before the hour lies above the target.
        const double f = conductor - target;
        if (std::abs(f) <= Tolerance) {
            return I;
        }
        if (f < 0.0) {
            lo = I;
            best = I;
        } else {
            hi = I;
        }
        if (std::isfinite(hi) && hi - lo <= 1e-9 * hi) {
            return best;
        }
        double next = 2.0 * I;
        if (previousI > 0.0 && std::isfinite(f) && std::isfinite(previousF) && previousF != f) {
            next = I - f * (I - previousI) / (f - previousF);
        } else if (std::isfinite(hi)) {
            next = (lo + hi) / 2.0;
        } else if (std::isfinite(f) && f < 0.0) {
            // The conductor's rise grows about as the square of the current.
            const double rise = conductor - before;
            const double wanted = target - before;
            next = rise > 0.0 ? I * std::sqrt(std::min(wanted / rise, 4.0)) : 2.0 * I;
        }
        if (std::isfinite(f)) {
            previousI = I;
            previousF = f;
        }
        if (!(next > lo && next < hi)) {
            next = std::isfinite(hi) ? (lo + hi) / 2.0 : 2.0 * std::max(I, lo);
        }
        I = next;
    }
    return std::isfinite(hi) ? (lo + hi) / 2.0 : best;
}

// The hour in which a course that stopped short passes the runaway limit.
std::int32_t PassingHour(const StepCourse &v)
{
    return static_cast<std::int32_t>((v.Length() + StepsPerHour - 1) / StepsPerHour);
}

// How long a step to a current without steady state is followed to find when it passes the
// runaway limit: as long as the longest series the dialogs and the driver ask for.
constexpr std::int32_t RunawaySearchHours = 720;

// The hour in which the conductor passes the runaway limit after a step to a current without
// steady state whose course stays below it for the `hours` asked: the course followed for twice
// as long, and again, up to RunawaySearchHours; 0 when it stays below the limit that long.
std::int32_t RunawayHour(SteadyStates &states, const TOmgeving &omgeving, const TCircuit &circuit,
                         const TransientGegevens &G, const std::vector<StepSource> &sources,
                         const SteadyState &s1, const SteadyState &s2, double margin,
                         std::int32_t hours)
{
    const DryZone dry = DryZoneOf(omgeving);
    for (std::int32_t longer = std::min(std::max(2 * hours, 24), RunawaySearchHours);
         hours < RunawaySearchHours; longer = std::min(2 * longer, RunawaySearchHours)) {
        StepShapes shapes(omgeving, circuit, G, sources, longer);
        const StepCourse v = CourseOf(states, shapes, s1, s2, shapes.Steps(), margin, dry);
        if (v.Length() < shapes.Steps() + 1) {
            return PassingHour(v);
        }
        hours = longer;
    }
    return 0;
}

// Says that the new current has no steady state, and when the conductor passes the runaway limit
// (hour 0: not within the `searched` hours); the result is not sound.
void ReportRunaway(SolverContext &solver, DynamischContext &context, std::int32_t I,
                   std::int32_t hour, std::int32_t searched)
{
    if (hour > 0) {
        Refuse(
            solver, context,
            WithArgs(vertaal("Dynamisch", "Bij %1 A is er geen stationaire toestand: de geleider "
                                          "loopt weg en ligt na %2 uur meer dan %3 K boven de "
                                          "omgevingstemperatuur."),
                     {AmpereText(I), std::to_string(hour), RunawayRiseText()}));
    } else {
        Refuse(
            solver, context,
            WithArgs(vertaal("Dynamisch", "Bij %1 A is er geen stationaire toestand: de geleider "
                                          "loopt weg, al ligt hij na %2 uur nog geen %3 K boven "
                                          "de omgevingstemperatuur."),
                     {AmpereText(I), std::to_string(TransientMaxUren), RunawayRiseText()}));
    }
}

} // namespace

bool BerekenStapbelasting(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
                          TCircuit &Circuit, std::int32_t Inieuw, std::int32_t Ivoor,
                          std::int32_t Uren, std::int32_t ThetaMax, std::vector<std::int32_t> &Uur,
                          std::vector<double> &Geleider, std::vector<double> &Mantel,
                          std::vector<double> &Max, double &Laatste)
{
    context.Gaaf = true;
    // The series holds the hours calculated, no others.
    Uur.clear();
    Geleider.clear();
    Mantel.clear();
    Max.clear();
    Laatste = 0.0;
    if (Uren < 0 || Uren > TransientMaxUren || Ivoor < 0 || Inieuw < 0) {
        return false;
    }
    const auto hourOf = [&](std::int32_t n, double conductor, double surface) {
        Uur.push_back(n);
        Geleider.push_back(FiniteResult(context, conductor));
        Mantel.push_back(FiniteResult(context, surface));
        Max.push_back(ThetaMax);
        Laatste = Geleider.back();
    };
    const std::vector<double> currents{static_cast<double>(Ivoor), static_cast<double>(Inieuw)};
    return RunStudy(solver, context, Omgeving, Circuit, currents, [&] {
        {
            const CurrentsKept kept(Omgeving);
            SteadyStates states(solver, context, Omgeving, Circuit);
            TransientGegevens G;
            if (!PrepareStep(solver, context, Omgeving, Circuit, states, G, Ivoor, false)) {
                return;
            }
            const SteadyState s0 = states.Zero();
            const SteadyState s1 = states.At(Ivoor);
            const SteadyState s2 = states.At(Inieuw);
            if (!s2.Solved && !s2.RunsAway) {
                context.Gaaf = false;
                return;
            }
            hourOf(0, s1.Conductor, s1.Surface);
            const std::vector<StepSource> sources =
                StepSources(Omgeving, Circuit, G.k, states.Together());
            StepShapes shapes(Omgeving, Circuit, G, sources, Uren);
            const double margin = RunawayMargin(Omgeving, MoistPart(s0).Conductor);
            // With partial drying the dry zone follows the course's own boundary, and the course
            // is never cooler than the one from the moist ground's states with it.
            const DryZone dry = DryZoneOf(Omgeving);
            const StepCourse v = CourseOf(states, shapes, s1, s2, shapes.Steps(), margin, dry);
            std::vector<StepPoint> moist;
            if (dry.On) {
                MoistStep side(solver, context, Omgeving, Circuit, Uren);
                moist = side.Course(s1, s2, shapes.Steps());
                if (!context.Gaaf) {
                    return;
                }
            }
            for (std::int32_t n = 1; n <= Uren; ++n) {
                const auto k = static_cast<std::size_t>(n * StepsPerHour);
                if (k >= v.Length()) {
                    break; // the conductor has run away before this hour
                }
                StepPoint p = PointOf(v, shapes, k);
                if (dry.On) {
                    if (k >= moist.size()) {
                        break;
                    }
                    p.Conductor = std::max(p.Conductor, moist[k].Conductor);
                    p.Surface = std::max(p.Surface, moist[k].Surface);
                }
                hourOf(n, p.Conductor, p.Surface);
            }
            if (s2.RunsAway || v.Length() < shapes.Steps() + 1) {
                // No steady state at the new current: the conductor runs away, within the hours
                // asked or after them.
                const std::int32_t hour =
                    v.Length() < shapes.Steps() + 1
                        ? PassingHour(v)
                        : RunawayHour(states, Omgeving, Circuit, G, sources, s1, s2, margin, Uren);
                ReportRunaway(solver, context, Inieuw, hour, std::max(Uren, RunawaySearchHours));
            }
        }
        // The circuits end with the results of their ratings.
        NoteRun(context, BerekenMaximaleStroom(solver, Omgeving, false, true, 1.0));
    });
}

bool BerekenNoodstroom(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
                       TCircuit &Circuit, std::int32_t Ivoor, std::int32_t Uren,
                       std::vector<std::int32_t> &Uur, std::vector<double> &Stroomwaarden,
                       double &Laatste)
{
    context.Gaaf = true;
    // The series holds the durations calculated, no others.
    Uur.clear();
    Stroomwaarden.clear();
    Laatste = 0.0;
    if (Uren < 1 || Uren > TransientMaxUren || Ivoor < 0) {
        return false;
    }
    return RunStudy(solver, context, Omgeving, Circuit, {static_cast<double>(Ivoor)}, [&] {
        {
            const CurrentsKept kept(Omgeving);
            SteadyStates states(solver, context, Omgeving, Circuit);
            TransientGegevens G;
            if (!PrepareStep(solver, context, Omgeving, Circuit, states, G, Ivoor, true)) {
                return;
            }
            const SteadyState s1 = states.At(Ivoor);
            // The temperature the circuit has at its permissible current, in the same steady
            // state as the steps: a step to that current ends there.
            const SteadyState sR = states.At(G.I_R);
            if (!sR.Solved) {
                context.Gaaf = false;
                return;
            }
            StepShapes shapes(Omgeving, Circuit, G,
                              StepSources(Omgeving, Circuit, G.k, states.Together()), Uren);
            const double margin = RunawayMargin(Omgeving, MoistPart(states.Zero()).Conductor);
            // With partial drying the dry zone follows the course's own boundary, and the course
            // is never cooler than the one from the moist ground's states with it.
            const DryZone dry = DryZoneOf(Omgeving);
            std::unique_ptr<MoistStep> moist;
            if (dry.On) {
                moist = std::make_unique<MoistStep>(solver, context, Omgeving, Circuit, Uren);
                if (!context.Gaaf) {
                    return;
                }
            }
            double previous = std::numeric_limits<double>::infinity();
            double guess = 2.0 * G.I_R;
            for (std::int32_t n = 1; n <= Uren && context.Gaaf; ++n) {
                const auto k = static_cast<std::size_t>(n * StepsPerHour);
                const ConductorAfter conductorAt = [&](double current) {
                    const SteadyState s = states.At(current);
                    if (!s.Solved && !s.RunsAway) {
                        return std::numeric_limits<double>::quiet_NaN();
                    }
                    const StepCourse v = CourseOf(states, shapes, s1, s, k, margin, dry);
                    if (k >= v.Length()) {
                        return std::numeric_limits<double>::infinity();
                    }
                    double conductor = PointOf(v, shapes, k).Conductor;
                    if (moist) {
                        const std::vector<StepPoint> m = moist->Course(s1, s, k);
                        if (!context.Gaaf) {
                            return std::numeric_limits<double>::quiet_NaN();
                        }
                        if (k >= m.size()) {
                            return std::numeric_limits<double>::infinity();
                        }
                        conductor = std::max(conductor, m[k].Conductor);
                    }
                    return conductor;
                };
                double I = EmergencyCurrentAfter(context, conductorAt, s1.Conductor, sR.Conductor,
                                                 G.I_R, guess);
                // Never below the permissible current, never rising with the duration.
                I = std::min(std::max(I, G.I_R), previous);
                // The next duration starts from the line through the last two.
                guess = std::isfinite(previous) ? std::max(2.0 * I - previous, G.I_R) : I;
                previous = I;
                Uur.push_back(n);
                Stroomwaarden.push_back(FiniteResult(context, I));
                Laatste = Stroomwaarden.back();
            }
        }
        NoteRun(context, BerekenMaximaleStroom(solver, Omgeving, false, true, 1.0));
    });
}

} // namespace kelvo
