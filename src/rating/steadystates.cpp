#include "rating/steadystates.h"

#include "rating/berekenen.h"
#include "rating/stepdrying.h"
#include "rating/transientstudy.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace kelvo {

bool StepTogether(const TOmgeving &Omgeving)
{
    std::int32_t cables = 0;
    for (const TCircuit *c : Omgeving.CircuitList) {
        if (c != nullptr && IsTransientCable(*c)) {
            ++cables;
        }
    }
    return cables <= 1 || Omgeving.GelijkbelasteCircuits;
}

std::vector<StepSource> StepSources(const TOmgeving &Omgeving, const TCircuit &Circuit,
                                    std::int32_t k, bool together)
{
    std::vector<StepSource> sources;
    for (const TCircuit *c : Omgeving.CircuitList) {
        if (c == nullptr || !IsTransientCable(*c) || (!together && c != &Circuit)) {
            continue;
        }
        if (IsThreeCore(*c) || AllInOneDuct(*c)) {
            if (c != &Circuit) {
                sources.push_back(
                    {c, IsThreeCore(*c) ? 1 : 0, c->Xpos[0] / 1000.0, c->Depth[0] / 1000.0});
            }
            continue;
        }
        for (std::int32_t i = 1; i <= 3; ++i) {
            if (c != &Circuit || i != k) {
                sources.push_back({c, i, c->Xpos[i] / 1000.0, c->Depth[i] / 1000.0});
            }
        }
    }
    return sources;
}

SteadyStates::SteadyStates(SolverContext &solver, DynamischContext &context, TOmgeving &omgeving,
                           TCircuit &circuit)
    : m_solver(solver), m_context(context), m_omgeving(omgeving), m_circuit(circuit),
      m_beta(ConductorBeta(circuit)), m_together(StepTogether(omgeving)),
      m_studied(StudiedCable(circuit))
{
}

void SteadyStates::KeepOwnCurrents()
{
    m_own.clear();
    for (const TCircuit *c : m_omgeving.CircuitList) {
        if (c != nullptr && c != &m_circuit && IsTransientCable(*c)) {
            m_own.emplace_back(c, c->Current_runtime);
        }
    }
}

const SteadyState &SteadyStates::At(double I)
{
    if (const auto found = m_states.find(I); found != m_states.end()) {
        return found->second;
    }
    if (!(I < m_runawayFrom)) {
        return Store(Grown(I));
    }
    SteadyState s = Solve(I);
    if (s.RunsAway) {
        m_runawayFrom = std::min(m_runawayFrom, I);
        s = Grown(I);
    }
    return Store(s);
}

// One temperature run. The solver's messages are kept meanwhile: a conductor that runs away
// is a state without steady state, not a failure, and says nothing; whatever else went wrong
// is shown afterwards. Probing, every failure is a state without steady state.
SteadyState SteadyStates::Solve(double I, bool probe)
{
    if (I != 0.0 && m_states.find(0.0) == m_states.end()) {
        Zero();
    }
    std::vector<std::string> texts;
    SteadyState s = SolveQuietly(I, probe, texts);
    if (I == 0.0 && s.RunsAway) {
        // Without current there is nothing below to grow a state from: a conductor that runs
        // away even then is a failure, and says so.
        s.RunsAway = false;
        s.Solved = false;
        if (texts.empty()) {
            ShowRunaway(m_solver, {CircuitNameForMessage(m_circuit)});
        }
    }
    if (!s.Solved && !s.RunsAway) {
        m_context.Gaaf = false;
    }
    if (!s.RunsAway) {
        for (const std::string &text : texts) {
            m_solver.ShowMessage(text);
        }
    }
    return s;
}

SteadyState SteadyStates::SolveQuietly(double I, bool probe, std::vector<std::string> &texts)
{
    QuietRun quiet(m_solver);
    SteadyState s;
    s.I = I;
    for (TCircuit *c : m_omgeving.CircuitList) {
        if (c != nullptr && IsTransientCable(*c)) {
            c->Stroom = I;
            if (!m_together && c != &m_circuit) {
                for (const auto &[other, current] : m_own) {
                    if (other == c) {
                        c->Stroom = current;
                    }
                }
            }
        }
    }
    m_omgeving.GelijkbelasteCircuits = false;
    // A run refused before it solves leaves the names of an earlier run behind.
    m_solver.Work().RanAway.clear();
    const BerekenUitkomst uitkomst = BerekenTemperaturen(m_solver, m_omgeving, false, 1.0);
    ++m_context.SolverRuns;
    texts = quiet.Texts();
    if (uitkomst == BerekenUitkomst::NietOpgelost && RanAway()) {
        s.RunsAway = true;
        return s;
    }
    if (uitkomst == BerekenUitkomst::Opgelost && AnyRunsAway()) {
        // The solver's rule holds for every steady state, also those its coupled passes
        // settle on: a conductor RunawayRise above the ambient temperature has run away.
        s.RunsAway = true;
        return s;
    }
    if (uitkomst != BerekenUitkomst::Opgelost || !HasRecords(m_circuit)) {
        s.RunsAway = probe;
        return s;
    }
    const bool pipe = m_circuit.Kabeltype->SheConfig == scPipeType;
    s.Conductor = m_circuit.ThetaCond[0];
    // A pipe-type cable meets the ground at the outside of its pipe's coating (its serving), its
    // coating's T3 lying in the cable's network like the rest of the cable.
    s.Ground = SurfaceTemperature(m_circuit, m_circuit.Buis.CableInDuct);
    s.Surface = SurfaceTemperature(m_circuit, pipe);
    SplitDryZone(m_omgeving, m_circuit, StudiedCable(m_circuit), s);
    const auto zero = m_states.find(0.0);
    const double theta0 = I == 0.0 || zero == m_states.end()
                              ? s.Conductor - s.Dry
                              : zero->second.Conductor - zero->second.Dry;
    s.x = std::clamp((s.Conductor - s.Dry - theta0) / (m_beta + s.Conductor), 0.0, 1.0);
    s.Wk = FollowingLossesOf(m_circuit, AllInOneDuct(m_circuit) ? 0 : m_studied);
    for (const StepSource &b : StepSources(m_omgeving, m_circuit, m_studied, m_together)) {
        s.Wi.push_back(b.Circuit ? FollowingLossesOf(*b.Circuit, b.Kabel) : 0.0);
    }
    s.Solved = true;
    for (const double v : {s.Conductor, s.Ground, s.Surface, s.Dry, s.Boundary, s.x, s.Wk}) {
        if (!std::isfinite(v)) {
            s.Solved = false;
        }
    }
    for (const double w : s.Wi) {
        if (!std::isfinite(w)) {
            s.Solved = false;
        }
    }
    s.RunsAway = !s.Solved && probe;
    return s;
}

// A conductor that ran away in the last run: the solver names it, and marks the
// temperatures of its cable with -1.
bool SteadyStates::RanAway() const
{
    if (!m_solver.Work().RanAway.empty()) {
        return true;
    }
    for (const TCircuit *c : m_omgeving.CircuitList) {
        if (c == nullptr || !IsTransientCable(*c)) {
            continue;
        }
        for (std::int32_t k = 1; k <= 3; ++k) {
            if (c->ThetaCond[k] == -1.0 && c->ThetaShe[k] == -1.0 && c->ThetaServ[k] == -1.0) {
                return true;
            }
        }
    }
    return false;
}

bool SteadyStates::AnyRunsAway() const
{
    for (const TCircuit *c : m_omgeving.CircuitList) {
        if (c != nullptr && IsTransientCable(*c) && RunsAway(m_omgeving, c->ThetaCond[0])) {
            return true;
        }
    }
    return false;
}

// The steady state of a current above the last one solved, grown from the largest current
// the solver still solves. That one is searched for from the permissible current up, in the
// same steps whatever was calculated before (doubling, then halving the interval to 1e-6 of
// the current), so that every calculation of the circuit grows from the same state.
SteadyState SteadyStates::Grown(double I)
{
    SteadyState s;
    s.I = I;
    if (!m_anchorFound) {
        double lo = m_rating;
        if (!(lo > 0.0) || !Probe(lo)) {
            m_context.Gaaf = false;
            return s;
        }
        double hi = 2.0 * lo;
        while (hi < 1e3 * lo && Probe(hi)) {
            lo = hi;
            hi *= 2.0;
        }
        while (hi - lo > 1e-6 * hi && m_context.Gaaf) {
            const double mid = (lo + hi) / 2.0;
            (Probe(mid) ? lo : hi) = mid;
        }
        m_runawayFrom = std::min(m_runawayFrom, hi);
        m_anchor = m_states.at(lo);
        m_anchorFound = true;
    }
    s = m_anchor;
    s.I = I;
    s.Solved = false;
    s.RunsAway = true;
    s.x = m_anchor.x * (I / m_anchor.I) * (I / m_anchor.I);
    return s;
}

SteadyState SteadyStates::RatingNetwork(double I)
{
    // Of the states the parts that follow the losses: the course adds the dry zone itself.
    const SteadyState s0 = MoistPart(Zero());
    const SteadyState sR = MoistPart(Rating());
    SteadyState s;
    s.I = I;
    if (!s0.Solved || !sR.Solved || !(m_rating > 0.0)) {
        return s;
    }
    const double yR = sR.Conductor - s0.Conductor;
    s.x = sR.x * (I / m_rating) * (I / m_rating);
    if (!(s.x < 1.0)) {
        s = sR;
        s.I = I;
        s.x = sR.x * (I / m_rating) * (I / m_rating);
        s.Solved = false;
        s.RunsAway = true;
        return s;
    }
    const double y = s.x * (m_beta + s0.Conductor) / (1.0 - s.x);
    // The rises above the state without current in the proportions of the rating's.
    const double f = yR > 0.0 ? y / yR : 0.0;
    s.Conductor = s0.Conductor + y;
    s.Ground = s0.Ground + f * (sR.Ground - s0.Ground);
    s.Surface = s0.Surface + f * (sR.Surface - s0.Surface);
    s.Boundary = s0.Boundary + f * (sR.Boundary - s0.Boundary);
    s.Wk = f * sR.Wk;
    s.Wi = sR.Wi;
    for (double &w : s.Wi) {
        w *= f;
    }
    s.Solved = true;
    return s;
}

// Whether the solver finds a steady state at I, quietly: close to where the conductor runs
// away the coupled passes may not settle either, and whatever does not give a steady state
// there counts as none. The states found are kept.
bool SteadyStates::Probe(double I)
{
    if (const auto found = m_states.find(I); found != m_states.end()) {
        return found->second.Solved;
    }
    const SteadyState probe = Solve(I, true);
    if (probe.Solved) {
        Store(probe);
    }
    return probe.Solved;
}

} // namespace kelvo
