#pragma once

// The circuits a step load or an emergency current follows, each with its limit. Where the cable
// circuits step together (equally loaded) every one of them is followed as the studied one is:
// its own record at the rating, its own steady states (from the solver's runs, shared by all of
// them), its own course; one current is then admissible for them all, the largest at which none
// passes its limit. Where only the studied circuit steps, the others keep the currents of their
// own ratings, and each follows the heat the studied circuit's step sends it through the ground:
// they bound its emergency current too. Internal to the transient units.

#include "model/data.h"
#include "rating/dynamisch.h"
#include "rating/reken.h"
#include "rating/steadystates.h"
#include "rating/stepcourse.h"
#include "rating/stepdrying.h"
#include "rating/transientstudy.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace kelvo {

// K: a circuit that lies above its limit by more than this in a step load passes it.
inline constexpr double StepPassesLimit = 0.01;
// Every grid step worked out as PointOf has it (CircuitStep::Points).
inline constexpr std::size_t EveryPoint = std::numeric_limits<std::size_t>::max();

// One circuit followed through the step as a studied circuit is.
class CircuitStep {
public:
    CircuitStep(SolverContext &solver, DynamischContext &context, TOmgeving &omgeving,
                TCircuit &circuit, SteadyRuns &runs);
    ~CircuitStep();
    CircuitStep(const CircuitStep &) = delete;
    CircuitStep &operator=(const CircuitStep &) = delete;

    TCircuit &Circuit() const { return m_circuit; }
    const TransientGegevens &G() const { return m_g; }
    SteadyStates &States() { return *m_states; }
    const SteadyState &Before() const { return m_s1; }
    // Of the states before the step of its cables (Before() and each other single-core cable's),
    // the one with the hottest conductor.
    const SteadyState &HottestBefore() const;
    double Margin() const { return m_margin; }
    // The conductor temperature the circuit may reach: where it reaches a limit at the rating (the
    // one that governs a common current, or a circuit rated on its own), its temperature there;
    // else the temperature at which it would reach its own limit.
    double Limit() const { return m_limit; }
    StepShapes &Shapes() { return *m_shapes; }
    const std::vector<StepSource> &Sources() const { return m_sources; }

    // Right after the permissible-current calculation: the circuit's record there and the
    // currents the others keep where they do not step. False when it has no sound record.
    bool TakeRating(double rating);
    // The states without current and before the step (the current Ibefore of the stepping
    // circuits); false (the study not sound) where they are not there. Where the state before
    // runs away the caller says so.
    bool TakeBefore(double Ibefore);
    // The circuit's limit from the states at the rating and without current.
    void TakeLimit(const SteadyRun &zero, const SteadyRun &rating);
    // The shares of the course up to `hours` (its line sources from the table), and with partial
    // drying its course in moist ground. False when not sound.
    bool Follow(std::int32_t hours, LineTable &lines);
    // Lets go of what Follow made (the line sources it took from the table go with it).
    void Forget();

    // The course of the step from the state before to the state s, to grid step n (kept until
    // the next).
    const StepCourse &CourseTo(const SteadyState &s, std::size_t n);
    // The circuit's hottest conductor (of every cable followed) at grid step k after the step to
    // I: NaN where the steady state of I is not there (the study then not sound), infinite where
    // it has run away before.
    double ConductorAfter(double I, std::size_t k);
    // ConductorAfter for a grid step k of whole hours, its course followed to twice as far (at
    // most to the end of the study) and kept: a later check at a current no larger and a grid
    // step within it may find there that the circuit stays below its limit (KeptBelow). Followed
    // further only where the last check found the circuit well below its limit.
    double CheckAfter(double I, std::size_t k);
    // Whether the course kept shows the conductor at or below `limit` at grid step k for a
    // current at or above I (the conductor only rises with the current), or, where the course
    // kept scales down to I (ScalesDown for every cable, their states at I grown from the same
    // ones), whether it bounds I's there.
    bool KeptBelow(double I, std::size_t k, double limit) const;
    // The conductor, surface and ground at every `stride`-th grid step of the step to the state s,
    // up to grid step n (hottest of the course v to it and, with partial drying, the moist course
    // with the dry zone, and of each other single-core cable's own courses): those before the
    // conductor runs away; none (the study not sound) where the moist course is not there.
    // `conductorOnly`: the conductors alone (the other layers left at 0), those of grid steps
    // other than `exactAt` (where given) as the march found them (MarchedConductorOf).
    // `scalesDown`, where given: whether the course of every cable bounds those of smaller
    // currents (ScalesDown).
    std::vector<StepPoint> Points(const StepCourse &v, const SteadyState &s, std::size_t n,
                                  std::size_t stride, bool conductorOnly = false,
                                  bool *scalesDown = nullptr, std::size_t exactAt = EveryPoint);
    std::vector<StepPoint> Points(const SteadyState &s, std::size_t n, std::size_t stride,
                                  bool conductorOnly = false)
    {
        return Points(CourseTo(s, n), s, n, stride, conductorOnly);
    }

private:
    struct OtherCable;

    SolverContext &m_solver;
    DynamischContext &m_context;
    TOmgeving &m_omgeving;
    TCircuit &m_circuit;
    SteadyRuns &m_runs;
    TransientGegevens m_g;
    std::unique_ptr<SteadyStates> m_states;
    // The circuit's other single-core cables, each followed with its own course; the circuit's
    // conductor at each point is the hottest of them and of the studied cable's.
    std::vector<std::unique_ptr<OtherCable>> m_others;
    std::unique_ptr<SteadyRuns> m_moistRuns;
    std::vector<StepSource> m_sources;
    std::unique_ptr<StepShapes> m_shapes;
    TwoZoneGround m_dry;
    std::unique_ptr<MoistStep> m_moist;
    StepCourse m_course; // the last one CourseTo followed
    SteadyState m_s1;
    double m_margin = 0.0;
    double m_limit = 0.0;
    // The hottest conductor at each whole hour of the course CheckAfter followed last, and its
    // current.
    double m_keptI = 0.0;
    std::vector<double> m_kept;
    bool m_keptScales = false; // the course kept bounds those of smaller currents
    double m_lastMargin = 0.0; // how far below its limit the last check found it (K)
};

// A cable circuit that keeps its current while the studied circuit steps alone: the heat of the
// studied circuit's change of losses reaches it through the ground (the line sources of the
// studied circuit's cables at its hottest cable) and its network, in proportion to what that
// change gives it in the steady state, its own losses following as they do there.
class HeldCircuit {
public:
    HeldCircuit(TCircuit &circuit, const TransientGegevens &G) : m_circuit(circuit), m_g(G) {}
    TCircuit &Circuit() const { return m_circuit; }
    double Limit() const { return m_limit; }

    // From the runs without current, before the step and at the rating of the studied circuit,
    // and the shares of the studied circuit's heat up to `hours`. False where the circuit is not
    // in them.
    bool Take(const TOmgeving &omgeving, const TCircuit &studied, const SteadyRun &zero,
              const SteadyRun &before, const SteadyRun &rating, std::int32_t hours,
              LineTable &lines);
    // Its conductor at grid step k of the studied circuit's change of losses dL (per unit of
    // its losses at the rating, the first the jump of the step; SelfHeatingResponse).
    double ConductorAt(const std::vector<double> &dL, std::size_t k) const;

private:
    TCircuit &m_circuit;
    TransientGegevens m_g;
    std::unique_ptr<StepShapes> m_shapes;
    double m_before = 0.0; // its conductor before the step
    double m_rise = 0.0;   // what the studied circuit's losses at its rating add to it
    double m_limit = 0.0;
};

// The circuits of one step load or emergency current.
class StepGroup {
public:
    StepGroup(SolverContext &solver, DynamischContext &context, TOmgeving &omgeving,
              TCircuit &studied);
    ~StepGroup();
    StepGroup(const StepGroup &) = delete;
    StepGroup &operator=(const StepGroup &) = delete;

    // The rating and the states before a step from Ibefore, the shares of the courses up to
    // `hours`, and, for an emergency current or where `others` asks, every circuit's limit and
    // the other circuits followed too. An emergency current is refused where Ibefore is not below
    // the permissible current. False (the reason shown) when not sound.
    bool Prepare(double Ibefore, std::int32_t hours, bool emergency, bool others);

    CircuitStep &Studied() { return *m_followed[m_studied]; }
    const TransientGegevens &G() { return Studied().G(); }
    bool Together() const { return m_together; }

    // The emergency current for the grid step k (the end of its duration), from the guess: the
    // largest current of the stepping circuits at which no circuit followed ends above its limit,
    // with the circuit that reaches it there (`governing`: in, the one of the duration before,
    // looked at first; out, this one's). A value below the permissible current where the study
    // is not sound.
    double EmergencyCurrent(std::size_t k, double guess, const TCircuit *&governing);

    // The other circuits that pass their limit after the step to Iafter, at the whole hours up to
    // `hours`, each with the first hour it lies above its limit. The studied circuit's points (as
    // Points gives them at every grid step) tell the held circuits what reaches them.
    std::vector<LimitPassing> Passings(double Iafter, std::int32_t hours,
                                       const std::vector<StepPoint> &studied);

private:
    // The studied circuit's losses per unit of those of its rating at each grid step of the step
    // to I, as changes (the first the jump), from its points.
    std::vector<double> StudiedLossChanges(double I, const std::vector<StepPoint> &points,
                                           std::size_t k) const;
    // How far the held circuit furthest above its limit lies above it at grid step k of the
    // studied circuit's step to I (NaN: not sound), and which it is.
    double HeldExcess(double I, std::size_t k, const TCircuit *&which);

    SolverContext &m_solver;
    DynamischContext &m_context;
    TOmgeving &m_omgeving;
    TCircuit &m_circuit;
    bool m_together;
    SteadyRuns m_runs;
    std::vector<std::unique_ptr<CircuitStep>> m_followed; // in list order
    std::size_t m_studied = 0;
    std::vector<std::unique_ptr<HeldCircuit>> m_held;
    std::unique_ptr<LineTable> m_lines;
    const TCircuit *m_first = nullptr; // the circuit closest to its limit at the rating
    double m_before = 0.0;
};

// The emergency current for one duration: the current whose step from the state before brings
// what `conductorAt` gives (the conductor at the end: infinite where it has run away before, NaN
// where not sound) to the target, kept within the currents known to lie below (lo) and above
// (hi); from the guess by secants, doubling while none is known above. Where it does not settle
// within its steps, the largest current tried that kept the conductor below the target (else lo).
double EmergencyCurrentAfter(DynamischContext &context,
                             const std::function<double(double)> &conductorAt, double before,
                             double target, double lo, double guess,
                             double hi = std::numeric_limits<double>::infinity());

} // namespace kelvo
