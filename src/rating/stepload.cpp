#include "base/utils.h"
#include "base/vertaal.h"
#include "rating/berekenen.h"
#include "rating/dynamisch.h"
#include "rating/steadystates.h"
#include "rating/stepcourse.h"
#include "rating/stepgroup.h"
#include "rating/transientstudy.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

// The step load and the emergency current: the conductor and surface temperatures hour by hour
// after a step of the current, and the current a circuit may carry for t hours.

namespace kelvo {

namespace {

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
    const TwoZoneGround dry = TwoZoneGroundOf(omgeving);
    // The duct's medium at the air before the step, as the step's own course has it.
    const TransientGegevens g = WithMediumBefore(G, omgeving, circuit, s1.Surface, s1.Ground);
    for (std::int32_t longer = std::min(std::max(2 * hours, 24), RunawaySearchHours);
         hours < RunawaySearchHours; longer = std::min(2 * longer, RunawaySearchHours)) {
        StepShapes shapes(omgeving, circuit, g, sources, longer);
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

// The hours of the studied circuit's series (hour 0 the state before) that lie above its limit:
// from the first to the last, and to the end of the hours asked where the series stops short
// (the conductor has run away); none (FirstHour -1) where no hour does.
LimitPassing StudiedPassing(const TCircuit &circuit, const std::vector<double> &conductor,
                            double limit, std::int32_t hours)
{
    LimitPassing p{&circuit, -1, -1, limit};
    for (std::int32_t h = 0; h <= hours; ++h) {
        const auto i = static_cast<std::size_t>(h);
        if (i >= conductor.size() || conductor[i] > limit + StepPassesLimit) {
            p.FirstHour = p.FirstHour < 0 ? h : p.FirstHour;
            p.LastHour = h;
        }
    }
    return p;
}

// Puts p among the passings in the order of the environment's circuit list.
void InsertInListOrder(const TOmgeving &omgeving, std::vector<LimitPassing> &passings,
                       const LimitPassing &p)
{
    const auto place = [&](const TCircuit *c) {
        return std::find(omgeving.CircuitList.begin(), omgeving.CircuitList.end(), c) -
               omgeving.CircuitList.begin();
    };
    const auto at = std::find_if(passings.begin(), passings.end(), [&](const LimitPassing &q) {
        return place(q.Circuit) > place(p.Circuit);
    });
    passings.insert(at, p);
}

} // namespace

bool BerekenStapbelasting(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
                          TCircuit &Circuit, std::int32_t Iafter, std::int32_t Ibefore,
                          std::int32_t Uren, std::int32_t ThetaMax, std::vector<std::int32_t> &Uur,
                          std::vector<double> &Geleider, std::vector<double> &Mantel,
                          std::vector<double> &Max, double &Laatste, StepGroupResult *group)
{
    context.Sound = true;
    // The series holds the hours calculated, no others.
    Uur.clear();
    Geleider.clear();
    Mantel.clear();
    Max.clear();
    Laatste = 0.0;
    if (group != nullptr) {
        *group = StepGroupResult{};
    }
    if (Uren < 0 || Uren > TransientMaxUren || Ibefore < 0 || Iafter < 0) {
        return false;
    }
    // The studied circuit's limit: ThetaMax, or where drying is to be avoided the one its rating
    // has (set once the circuits are prepared).
    double limit = ThetaMax;
    const auto hourOf = [&](std::int32_t n, double conductor, double surface) {
        Uur.push_back(n);
        Geleider.push_back(FiniteResult(context, conductor));
        Mantel.push_back(FiniteResult(context, surface));
        Max.push_back(FiniteResult(context, limit));
        Laatste = Geleider.back();
    };
    const std::vector<double> currents{static_cast<double>(Ibefore), static_cast<double>(Iafter)};
    return RunStudy(solver, context, Omgeving, Circuit, currents, [&] {
        {
            const CurrentsKept kept(Omgeving);
            const HeldSourcesAsBefore sources(solver, context, Omgeving, Circuit, Ibefore);
            StepGroup circuits(solver, context, Omgeving, Circuit);
            if (!circuits.Prepare(Ibefore, Uren, false, group != nullptr)) {
                return;
            }
            CircuitStep &studied = circuits.Studied();
            if (Omgeving.Lay == lBurriedAvoidDrying) {
                limit = studied.Limit();
            }
            SteadyStates &states = studied.States();
            const SteadyState s1 = studied.Before();
            const SteadyState s2 = states.At(Iafter);
            if (!s2.Solved && !s2.RunsAway) {
                context.Sound = false;
                return;
            }
            const std::size_t steps = studied.Shapes().Steps();
            const StepCourse v = studied.CourseTo(s2, steps);
            // The points of the whole course where other circuits need them, else of the hours.
            const bool held = group != nullptr && !circuits.Together();
            const std::vector<StepPoint> points =
                studied.Points(v, s2, steps, held ? 1 : StepsPerHour);
            // Hour 0 as the later hours take it: the hottest conductor of the circuit's cables
            // and the hottest surface, which in a flat formation bonded at both ends may be
            // another cable's than the one with the hottest conductor.
            const SteadyState &hottest = studied.HottestBefore();
            hourOf(0, hottest.Conductor,
                   points.empty() ? hottest.Surface
                                  : std::max(hottest.Surface, points.front().Surface));
            if (!context.Sound) {
                return;
            }
            const std::size_t stride = held ? StepsPerHour : 1;
            for (std::int32_t n = 1; n <= Uren; ++n) {
                const std::size_t i = static_cast<std::size_t>(n) * stride;
                if (i >= points.size()) {
                    break; // the conductor has run away before this hour
                }
                hourOf(n, points[i].Conductor, points[i].Surface);
            }
            if (s2.RunsAway || v.Length() < steps + 1) {
                // No steady state at the new current: the conductor runs away, within the hours
                // asked or after them.
                const std::int32_t hour =
                    v.Length() < steps + 1
                        ? PassingHour(v)
                        : RunawayHour(states, Omgeving, Circuit, circuits.G(), studied.Sources(),
                                      s1, s2, studied.Margin(), Uren);
                ReportRunaway(solver, context, Iafter, hour, std::max(Uren, RunawaySearchHours));
            }
            if (group != nullptr) {
                const bool sound = context.Sound;
                context.Sound = true;
                group->Passings =
                    circuits.Passings(Iafter, Uren, held ? points : std::vector<StepPoint>{});
                context.Sound = sound && context.Sound;
                // The studied circuit itself, against the limit shown, in the list's order.
                const LimitPassing own = StudiedPassing(Circuit, Geleider, limit, Uren);
                if (own.FirstHour >= 0) {
                    InsertInListOrder(Omgeving, group->Passings, own);
                }
            }
        }
        // The circuits end with the results of their ratings.
        NoteRun(context, BerekenMaximaleStroomVan(solver, Omgeving, Circuit, 1.0));
    });
}

bool BerekenNoodstroom(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
                       TCircuit &Circuit, std::int32_t Ibefore, std::int32_t Uren,
                       std::vector<std::int32_t> &Uur, std::vector<double> &Stroomwaarden,
                       double &Laatste, StepGroupResult *group)
{
    context.Sound = true;
    // The series holds the durations calculated, no others.
    Uur.clear();
    Stroomwaarden.clear();
    Laatste = 0.0;
    if (group != nullptr) {
        *group = StepGroupResult{};
    }
    if (Uren < 1 || Uren > TransientMaxUren || Ibefore < 0) {
        return false;
    }
    return RunStudy(solver, context, Omgeving, Circuit, {static_cast<double>(Ibefore)}, [&] {
        {
            const CurrentsKept kept(Omgeving);
            const HeldSourcesAsBefore sources(solver, context, Omgeving, Circuit, Ibefore);
            StepGroup circuits(solver, context, Omgeving, Circuit);
            if (!circuits.Prepare(Ibefore, Uren, true, true)) {
                return;
            }
            const double rating = circuits.G().I_R;
            double previous = std::numeric_limits<double>::infinity();
            const TCircuit *previousGoverning = &Circuit;
            double guess = 2.0 * rating;
            for (std::int32_t n = 1; n <= Uren && context.Sound; ++n) {
                const auto k = static_cast<std::size_t>(n * StepsPerHour);
                const TCircuit *governing = n > 1 ? previousGoverning : nullptr;
                double I = circuits.EmergencyCurrent(k, guess, governing);
                // Never below the permissible current, never rising with the duration.
                I = std::max(I, rating);
                if (governing == nullptr || I > previous) {
                    governing = previousGoverning;
                }
                I = std::min(I, previous);
                // The next duration starts from the line through the last two.
                guess = std::isfinite(previous) ? std::max(2.0 * I - previous, rating) : I;
                previous = I;
                previousGoverning = governing;
                Uur.push_back(n);
                Stroomwaarden.push_back(FiniteResult(context, I));
                Laatste = Stroomwaarden.back();
                if (group != nullptr) {
                    group->Governing.push_back(governing);
                }
            }
        }
        NoteRun(context, BerekenMaximaleStroomVan(solver, Omgeving, Circuit, 1.0));
    });
}

} // namespace kelvo
