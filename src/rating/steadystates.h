#pragma once

// The steady states a step load or an emergency current starts from and tends to: the studied
// circuit at a current, every cable circuit with it where they step together and else at the
// current of its own rating, each current solved once. Where the solver finds a conductor
// running away there is no steady state: the states above the largest current it still solves
// are that one's grown with the square of the current. Internal to the transient units.

#include "model/data.h"
#include "rating/berekenen.h"
#include "rating/dynamisch.h"
#include "rating/reken.h"

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kelvo {

// The other cables that step with the studied cable: the other cables of its circuit and, when
// they step together (StepTogether), of every other cable circuit of the list (one source for a
// three-core circuit or three cables in one duct), as positions in m. Heat sources and
// measuring points do not step.
struct StepSource {
    const TCircuit *Circuit = nullptr;
    std::int32_t Kabel = 1; // 1 .. 3; 0 for the three cables of one duct together
    double x = 0.0;
    double y = 0.0;
};
std::vector<StepSource> StepSources(const TOmgeving &Omgeving, const TCircuit &Circuit,
                                    std::int32_t k, bool together);

// Heat sources held at their temperature (a district heating pipe whose water holds it there)
// through a step load or an emergency current: each keeps the heat it gives off in the steady
// state before the step. The cable's step reaches such a source only through the ground and comes
// back the same way, days later; within the hours of a study its output hardly changes. The
// steady states of the study (without current, at the rating, at the new current) would
// otherwise credit the step at once with the heat the source gives up in them. While it lives,
// every such source of the list gives off its output in the state before the step
// (KeptSourceHeat, also where it takes heat in): the studied circuit (with every cable circuit
// where they step together) at Ibefore, the others at the currents of their ratings (or their
// locked currents), those ratings found with the sources so kept; where the sources so kept leave
// them no rating (one would pass its limit without current beside the studied circuit at its
// rating), they keep the currents of the ratings found before, locked there for the study. Nothing
// changes where the state before has no solution (the study says why). What each source (and
// circuit) was is put back when it goes.
class HeldSourcesAsBefore {
public:
    HeldSourcesAsBefore(SolverContext &solver, DynamischContext &context, TOmgeving &omgeving,
                        TCircuit &circuit, double Ibefore);
    ~HeldSourcesAsBefore();
    HeldSourcesAsBefore(const HeldSourcesAsBefore &) = delete;
    HeldSourcesAsBefore &operator=(const HeldSourcesAsBefore &) = delete;

private:
    struct Kept {
        TCircuit *Source = nullptr;
        double Kept = 0.0;     // its KeptSourceHeat
        double HeldHeat = 0.0; // its HeldSourceHeat
    };
    // A circuit locked at the current of its rating for the study, and what it was.
    struct Locked {
        TCircuit *Circuit = nullptr;
        bool Lock = false;
        double Current = 0.0;
    };
    void Release();
    std::vector<Kept> m_kept;
    std::vector<Locked> m_locked;
};

// The steady state of the studied circuit at the current I, from one guarded temperature run.
struct SteadyState {
    double I = 0.0;
    bool Solved = false;    // the solver found the steady state
    bool RunsAway = false;  // there is none: a conductor runs away at this current
    double Conductor = 0.0; // conductor temperature of the studied circuit
    double Ground = 0.0;    // where the studied cable (its duct, a pipe's coating) meets the ground
    double Surface = 0.0;   // its surface: the outer sheath, or the pipe of a pipe-type cable
    // With partial drying (SplitDryZone): the dry zone's rise of every layer, the part of the
    // state that follows the boundary where the ground dries rather than the losses (0 where the
    // ground does not dry), and the temperature the moist ground would have at that boundary with
    // this state's losses (0 without partial drying).
    double Dry = 0.0;
    double Boundary = 0.0;
    // How strongly the conductor's losses follow its temperature: the rise they give (the
    // conductor's above its temperature without current, the dry zone's left out of both) /
    // (beta + Conductor), 0 .. 1.
    double x = 0.0;
    // The losses that follow the current (W/m): of the studied cable (three cables in one duct
    // counted together) and of every other source that steps with it, in the order of
    // StepSources.
    double Wk = 0.0;
    std::vector<double> Wi;
};

// What one temperature run of a step left on a cable circuit: what its steady state takes.
struct CircuitAtRun {
    const TCircuit *Circuit = nullptr;
    bool Records = false; // the run left it its results
    // Its outside as its limit has it: its duct (of a circuit in ducts), else its serving.
    double LimitSurface = 0.0;
    // The losses that follow the current (FollowingLossesOf) of its cables 1 .. 3, and of the
    // three together at 0.
    std::array<double, 4> Losses{};
    // The temperatures of a cable: its conductor, where it meets the ground, its surface, and
    // with partial drying what the dry zone adds to every layer and the moist ground's
    // temperature at the boundary where the ground dries (SteadyState::Dry, Boundary).
    struct Cable {
        double Conductor = 0.0;
        double Ground = 0.0;
        double Surface = 0.0;
        double Dry = 0.0;
        double Boundary = 0.0;
    };
    // Those of its cables 1 .. 3, and at 0 of the circuit: its conductor, where its hottest cable
    // meets the ground, its surface, and its hottest cable's dry zone.
    std::array<Cable, 4> Cables{};
    const Cable &Whole() const { return Cables[0]; }
};

struct SteadyRun {
    BerekenUitkomst Outcome = BerekenUitkomst::NietOpgelost;
    bool RanAway = false;     // the solver found a conductor running away
    bool AnyRunsAway = false; // a conductor it settled lies beyond the runaway rule
    std::vector<std::string> Texts;
    std::vector<CircuitAtRun> Circuits;
    // The circuit's part, null when it is not a cable circuit of the list.
    const CircuitAtRun *Of(const TCircuit *circuit) const;
};

// The runs of one step, by the current of the circuits that step: every circuit of the step that
// is followed (its own SteadyStates) takes its states from the same runs, each made once.
class SteadyRuns {
public:
    const SteadyRun *Find(double I) const;
    const SteadyRun &Add(double I, SteadyRun run) { return m_runs[I] = std::move(run); }

private:
    std::map<double, SteadyRun> m_runs;
};

// The steady states of one step-load or emergency-current calculation.
class SteadyStates {
public:
    // The states of `circuit`, which steps (with the others where they step together); `runs`,
    // where given, the runs it shares with the other circuits of the step (it outlives these).
    SteadyStates(SolverContext &solver, DynamischContext &context, TOmgeving &omgeving,
                 TCircuit &circuit, SteadyRuns *runs = nullptr);
    // The run at I, made where there is none yet (at the currents of At).
    const SteadyRun &RunAt(double I);

    // Whether every cable circuit of the list steps with the studied one.
    bool Together() const { return m_together; }
    double Beta() const { return m_beta; }

    // The permissible current of the studied circuit, where the search for the largest current
    // with a steady state starts, and its studied cable there (the hottest), whose losses and
    // neighbours every state weighs whichever cable is hottest at its own current.
    void SetRating(double I, std::int32_t k)
    {
        m_rating = I;
        m_studied = k;
    }
    // Every state of the cable k (1 .. 3) of the circuit, whether or not it is the hottest at
    // the state's current: its own conductor, ground, surface and dry zone.
    void FollowCable(std::int32_t k)
    {
        m_cable = k;
        m_studied = k;
    }
    // The currents of the other cable circuits where they do not step: those of their ratings,
    // which the circuits carry now.
    void KeepOwnCurrents();

    // The state at I; the state without current comes first (the self-heating of every other is
    // measured from it). A current without steady state gives the grown state, RunsAway set.
    const SteadyState &At(double I);
    const SteadyState &Zero() { return At(0.0); }
    // The steady state whose rises a grown one has (for a solved one, itself).
    const SteadyState &Anchor(const SteadyState &s) const { return s.RunsAway ? m_anchor : s; }

    // The state at I of the network as it is at the permissible current: every thermal
    // resistance (a duct's air among them) kept as there, the losses following the current and
    // the conductor's temperature. Its self-heating grows with the square of the current, its
    // other rises with the conductor's. Where a duct's air is hot at I its resistance is less
    // than at the rating, and the early hours of a step, before the air has warmed, follow this
    // network rather than the steady state of I. RunsAway when this network has none (its
    // rises then those of the rating). Not solved without the rating's state.
    SteadyState RatingNetwork(double I);
    const SteadyState &Rating() { return At(m_rating); }
    // Whether the state at I is (or, asked for, would be) grown from the largest current with a
    // steady state, the same one as every other grown state: without a run of the solver.
    bool GrownAt(double I) const;
    double RatingCurrent() const { return m_rating; }

private:
    const SteadyState &Store(const SteadyState &s) { return m_states[s.I] = s; }
    SteadyState Solve(double I, bool probe = false);
    SteadyState FromRun(const SteadyRun &run, double I, bool probe) const;
    bool RanAway() const;
    bool AnyRunsAway() const;
    SteadyState Grown(double I);
    bool Probe(double I);

    SolverContext &m_solver;
    DynamischContext &m_context;
    TOmgeving &m_omgeving;
    TCircuit &m_circuit;
    double m_beta;
    bool m_together;
    double m_rating = 0.0;
    std::int32_t m_studied;
    std::int32_t m_cable = 0; // FollowCable (0: the hottest cable of each state)
    std::vector<std::pair<const TCircuit *, double>> m_own;
    std::map<double, SteadyState> m_states;
    std::unique_ptr<SteadyRuns> m_ownRuns;
    SteadyRuns *m_runs;
    double m_runawayFrom = std::numeric_limits<double>::infinity();
    bool m_anchorFound = false;
    SteadyState m_anchor;
};

} // namespace kelvo
