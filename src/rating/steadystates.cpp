#include "rating/steadystates.h"

#include "model/netutils.h"
#include "rating/berekenen.h"
#include "rating/stepdrying.h"
#include "rating/transientstudy.h"

#include <algorithm>
#include <cmath>
#include <limits>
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

HeldSourcesAsBefore::HeldSourcesAsBefore(SolverContext &solver, DynamischContext &context,
                                         TOmgeving &omgeving, TCircuit &circuit, double Ibefore)
{
    for (TCircuit *c : omgeving.CircuitList) {
        if (c != nullptr && c->Kabeltype && c->Kabeltype->n_cond == 0 && !c->bWarmteBronWarmte &&
            !IsMeetpunt(*c) && !std::isfinite(c->KeptSourceHeat)) {
            m_kept.push_back({c, c->KeptSourceHeat, c->HeldSourceHeat});
        }
    }
    if (m_kept.empty()) {
        return;
    }
    const bool together = StepTogether(omgeving);
    // Where circuits keep the currents of their own ratings, those ratings depend on the
    // sources' heat and that heat on the currents: a few rounds settle both.
    constexpr std::int32_t Rounds = 6;
    constexpr double Settled = 1e-4; // W/m
    std::vector<double> heat(m_kept.size(), std::numeric_limits<double>::quiet_NaN());
    // The currents of the other circuits' ratings in the last round that found them.
    std::vector<std::pair<TCircuit *, double>> rated;
    for (std::int32_t round = 0; round < Rounds; ++round) {
        QuietRun quiet(solver);
        ++context.SolverRuns;
        if (BerekenMaximaleStroomVan(solver, omgeving, circuit, 1.0) != BerekenUitkomst::Opgelost) {
            if (round == 0) {
                Release();
                return;
            }
            // With the sources' heat of the state before, the others have no rating of their
            // own (one passes its limit with no current where the studied circuit is at its
            // rating): they keep the currents of the ratings found before, and the sources the
            // heat they give off with those.
            for (std::size_t i = 0; i < m_kept.size(); ++i) {
                m_kept[i].Source->KeptSourceHeat = heat[i];
            }
            for (const auto &[c, current] : rated) {
                m_locked.push_back({c, c->CurrentLock, c->Stroom});
                c->CurrentLock = true;
                c->Stroom = current;
            }
            return;
        }
        bool others = false;
        {
            const CurrentsKept kept(omgeving);
            rated.clear();
            for (TCircuit *c : omgeving.CircuitList) {
                if (c == nullptr || !IsTransientCable(*c)) {
                    continue;
                }
                const bool steps = together || c == &circuit;
                c->Stroom = steps ? Ibefore : c->Current_runtime;
                if (!steps && !c->CurrentLock) {
                    others = true;
                    rated.emplace_back(c, c->Current_runtime);
                }
            }
            if (!together) {
                omgeving.GelijkbelasteCircuits = false;
            }
            for (const Kept &k : m_kept) {
                k.Source->KeptSourceHeat = k.Kept;
            }
            ++context.SolverRuns;
            if (BerekenTemperaturen(solver, omgeving, false, 1.0) != BerekenUitkomst::Opgelost) {
                Release();
                return;
            }
        }
        double change = 0.0;
        for (std::size_t i = 0; i < m_kept.size(); ++i) {
            TCircuit &source = *m_kept[i].Source;
            const double W = source.HeldSourceHeat;
            if (!std::isfinite(W)) {
                Release();
                return;
            }
            change =
                std::max(change, std::isfinite(heat[i]) ? std::abs(W - heat[i])
                                                        : std::numeric_limits<double>::infinity());
            heat[i] = W;
            source.KeptSourceHeat = W;
        }
        if (!others || change < Settled) {
            return;
        }
    }
}

HeldSourcesAsBefore::~HeldSourcesAsBefore()
{
    Release();
}

void HeldSourcesAsBefore::Release()
{
    for (const Kept &k : m_kept) {
        k.Source->KeptSourceHeat = k.Kept;
        k.Source->HeldSourceHeat = k.HeldHeat;
    }
    for (const Locked &l : m_locked) {
        l.Circuit->CurrentLock = l.Lock;
        l.Circuit->Stroom = l.Current;
    }
    m_locked.clear();
}

const CircuitAtRun *SteadyRun::Of(const TCircuit *circuit) const
{
    for (const CircuitAtRun &c : Circuits) {
        if (c.Circuit == circuit) {
            return &c;
        }
    }
    return nullptr;
}

const SteadyRun *SteadyRuns::Find(double I) const
{
    const auto found = m_runs.find(I);
    return found == m_runs.end() ? nullptr : &found->second;
}

SteadyStates::SteadyStates(SolverContext &solver, DynamischContext &context, TOmgeving &omgeving,
                           TCircuit &circuit, SteadyRuns *runs)
    : m_solver(solver), m_context(context), m_omgeving(omgeving), m_circuit(circuit),
      m_beta(ConductorBeta(circuit)), m_together(StepTogether(omgeving)),
      m_studied(StudiedCable(circuit)),
      m_ownRuns(runs == nullptr ? std::make_unique<SteadyRuns>() : nullptr),
      m_runs(runs == nullptr ? m_ownRuns.get() : runs)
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
    const SteadyRun &run = RunAt(I);
    const std::vector<std::string> &texts = run.Texts;
    SteadyState s = FromRun(run, I, probe);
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
        m_context.Sound = false;
    }
    if (!s.RunsAway) {
        for (const std::string &text : texts) {
            m_solver.ShowMessage(text);
        }
    }
    return s;
}

const SteadyRun &SteadyStates::RunAt(double I)
{
    if (const SteadyRun *found = m_runs->Find(I)) {
        return *found;
    }
    QuietRun quiet(m_solver);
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
    // Circuits that step together carry one current, as equally loaded circuits do in the steady
    // state: the run keeps that (a pair of flat circuits side by side takes its eddy-current
    // correction there, as the location's own steady state does). The others carry each its own.
    if (!m_together) {
        m_omgeving.GelijkbelasteCircuits = false;
    }
    // A run refused before it solves leaves the names of an earlier run behind.
    m_solver.Work().RanAway.clear();
    SteadyRun run;
    run.Outcome = BerekenTemperaturen(m_solver, m_omgeving, false, 1.0);
    ++m_context.SolverRuns;
    run.Texts = quiet.Texts();
    run.RanAway = RanAway();
    run.AnyRunsAway = AnyRunsAway();
    for (const TCircuit *c : m_omgeving.CircuitList) {
        if (c == nullptr || !IsTransientCable(*c)) {
            continue;
        }
        CircuitAtRun a;
        a.Circuit = c;
        a.Records = HasRecords(*c);
        a.Losses.fill(std::numeric_limits<double>::quiet_NaN());
        if (a.Records) {
            const bool pipe = c->Kabeltype->SheConfig == scPipeType;
            CircuitAtRun::Cable &whole = a.Cables[0];
            whole.Conductor = c->ThetaCond[0];
            // A pipe-type cable meets the ground at the outside of its pipe's coating (its
            // serving), its coating's T3 lying in the cable's network like the rest of the cable.
            whole.Ground = SurfaceTemperature(*c, c->Buis.CableInDuct);
            whole.Surface = SurfaceTemperature(*c, pipe);
            a.LimitSurface = c->Buis.CableInDuct ? c->ThetaDuct[0] : c->ThetaServ[0];
            // With partial drying, the dry zone of its hottest cable and the boundary that
            // gives it.
            const TwoZoneGround ground = m_solver.GroundOf(m_omgeving);
            SteadyState dried;
            SplitDryZone(ground, m_omgeving, *c, StudiedCable(*c), dried);
            whole.Dry = dried.Dry;
            whole.Boundary = dried.Boundary;
            for (std::int32_t k = 1; k <= 3; ++k) {
                SteadyState own;
                SplitDryZone(ground, m_omgeving, *c, k, own);
                a.Cables[static_cast<std::size_t>(k)] = {
                    c->ThetaCond[k], c->Buis.CableInDuct ? c->ThetaDuct[k] : c->ThetaServ[k],
                    pipe ? c->ThetaDuct[k] : c->ThetaServ[k], own.Dry, own.Boundary};
            }
            for (std::int32_t k = 0; k <= 3; ++k) {
                a.Losses[static_cast<std::size_t>(k)] = FollowingLossesOf(*c, k);
            }
        }
        run.Circuits.push_back(a);
    }
    return m_runs->Add(I, std::move(run));
}

SteadyState SteadyStates::FromRun(const SteadyRun &run, double I, bool probe) const
{
    SteadyState s;
    s.I = I;
    if (run.Outcome == BerekenUitkomst::NietOpgelost && run.RanAway) {
        s.RunsAway = true;
        return s;
    }
    if (run.Outcome == BerekenUitkomst::Opgelost && run.AnyRunsAway) {
        // The solver's rule holds for every steady state, also those its coupled passes
        // settle on: a conductor RunawayRise above the ambient temperature has run away.
        s.RunsAway = true;
        return s;
    }
    const CircuitAtRun *own = run.Of(&m_circuit);
    if (run.Outcome != BerekenUitkomst::Opgelost || own == nullptr || !own->Records) {
        s.RunsAway = probe;
        return s;
    }
    const CircuitAtRun::Cable &cable = own->Cables[static_cast<std::size_t>(m_cable)];
    s.Conductor = cable.Conductor;
    s.Ground = cable.Ground;
    s.Surface = cable.Surface;
    s.Dry = cable.Dry;
    s.Boundary = cable.Boundary;
    const auto zero = m_states.find(0.0);
    const double theta0 = I == 0.0 || zero == m_states.end()
                              ? s.Conductor - s.Dry
                              : zero->second.Conductor - zero->second.Dry;
    s.x = std::clamp((s.Conductor - s.Dry - theta0) / (m_beta + s.Conductor), 0.0, 1.0);
    s.Wk = own->Losses[AllInOneDuct(m_circuit) ? 0 : static_cast<std::size_t>(m_studied)];
    for (const StepSource &b : StepSources(m_omgeving, m_circuit, m_studied, m_together)) {
        const CircuitAtRun *source = run.Of(b.Circuit);
        s.Wi.push_back(source != nullptr ? source->Losses[static_cast<std::size_t>(b.Kabel)] : 0.0);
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
            m_context.Sound = false;
            return s;
        }
        double hi = 2.0 * lo;
        while (hi < 1e3 * lo && Probe(hi)) {
            lo = hi;
            hi *= 2.0;
        }
        while (hi - lo > 1e-6 * hi && m_context.Sound) {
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

bool SteadyStates::GrownAt(double I) const
{
    if (const auto found = m_states.find(I); found != m_states.end()) {
        // At keeps no state without a steady state but a grown one.
        return found->second.RunsAway && m_anchorFound;
    }
    return m_anchorFound && !(I < m_runawayFrom);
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
