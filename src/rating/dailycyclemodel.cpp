#include "model/netutils.h"
#include "rating/berekenen.h"
#include "rating/dailycycle.h"
#include "rating/transientstudy.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

// The model of the daily cycle: the sources with their lines of heat, the targets with their
// responses to every source.

namespace kelvo {

namespace {

// A circuit whose heat leaves the ground at one line: a three-core cable or three cables in one
// duct.
bool OneLine(const TCircuit &c)
{
    return IsThreeCore(c) || AllInOneDuct(c) || c.Kabeltype->n_cond != 1;
}

// The parts of the responses of target c with its preparation G (G null for a circuit that may
// carry no current, which only its neighbours heat): the rise inside its cable, and per source its
// lines of heat in the ground as the step load has them (in a duct bank the bank's material near
// the cables and the soil beyond), settled and at hours 1 .. 6, with the cable's attainment. The
// studied cable's own line runs from its surface (its duct's).
void TargetParts(const TOmgeving &omgeving, const TCircuit &c, const TransientGegevens *G,
                 const std::vector<std::vector<HeatLine>> &lines, CycleTarget &target)
{
    const std::size_t n = lines.size();
    const std::size_t own = target.source;
    target.GroundSettled.assign(n, 0.0);
    target.GroundNow.assign(n, ResponseTable{});
    target.A.fill(0.0);
    target.A[SteadyIndex] = 1.0;
    const bool current = G != nullptr && G->Wc > 0.0;
    const std::int32_t k = current ? G->k : StudiedCable(c);
    const double De = current              ? G->De
                      : c.Buis.CableInDuct ? c.Buis.DductExt / 1000.0
                                           : c.Kabeltype->D_ext / 1000.0;
    const double x = c.Xpos[k] / 1000.0;
    const double y = c.Depth[k] / 1000.0;
    // A line of heat at squared distances d2 and dImage2 from the studied cable, giving W.
    struct Line {
        std::size_t source;
        double d2, dImage2, W;
    };
    std::vector<Line> ground;
    for (std::size_t s = 0; s < n; ++s) {
        for (const HeatLine &l : lines[s]) {
            if (s == own && (l.kabel == 0 || l.kabel == k)) {
                continue; // the studied cable itself, or its circuit's one line
            }
            // No line lies closer than touching the studied cable.
            const double d = std::max(std::hypot(x - l.x, y - l.y), De / 2.0);
            const double dImage = std::hypot(x - l.x, y + l.y);
            ground.push_back({s, d * d, dImage * dImage, l.W});
        }
    }
    // W / (4 pi) of the unit line source.
    const double perWatt = 1.0 / (4.0 * std::numbers::pi);
    for (const Line &l : ground) {
        target.GroundSettled[l.source] +=
            l.W * perWatt * GroundLineSource(1.0, omgeving, l.d2, l.dImage2).Settled;
    }
    // The studied cable's own line: of three cables in one duct, the three together, as the
    // step load has it.
    const double selfW = !current          ? 0.0
                         : AllInOneDuct(c) ? FollowingLossesOf(c, 0)
                                           : G->Wc + G->Ws + G->Wa;
    const Line self{own, De * De / 4.0, current ? 4.0 * G->L * G->L : 0.0, selfW};
    target.OwnLine.fill(0.0);
    target.OwnLine[SteadyIndex] =
        self.W * perWatt * GroundLineSource(1.0, omgeving, self.d2, self.dImage2).Settled;
    for (std::int32_t h = 1; h <= HistorieUren; ++h) {
        const double t = 3600.0 * h;
        const auto hh = static_cast<std::size_t>(h);
        // Without losses of its own the cable passes its neighbours' heat to the conductor as it
        // reaches the surface.
        target.A[hh] = current ? KabelBereikfactor(t, G->TweeLus, G->Netwerk) : 1.0;
        for (const Line &l : ground) {
            target.GroundNow[l.source][hh] +=
                l.W * perWatt * GroundLineSource(t, omgeving, l.d2, l.dImage2).Now;
        }
        target.OwnLine[hh] =
            self.W * perWatt * GroundLineSource(t, omgeving, self.d2, self.dImage2).Now;
    }
    target.Inside = current ? G->Wc * (G->Netwerk.T_A + G->Netwerk.T_B) : 0.0;
    // The duct's inside is the cable network's (in Inside): its own ground begins at the duct.
    target.OwnGround = current ? (G->Wc + G->Ws + G->Wa) * G->Tground : 0.0;
    target.Made = HasRecords(c);
}

} // namespace

void ComposeResponses(CycleTarget &target, double ownGround, double scale)
{
    const std::size_t n = target.GroundSettled.size();
    const std::size_t own = target.source;
    target.R.assign(n, ResponseTable{});
    target.S.assign(n, ResponseTable{});
    target.k = 0.0;
    target.kBerekend = false;
    if (!target.Made) {
        target.R[own][SteadyIndex] = 1.0;
        return;
    }
    // The own line's shape with the steady rise asked for it.
    const double settledOwn = target.OwnLine[SteadyIndex];
    const double ownShape = settledOwn > 0.0 ? ownGround / settledOwn : 0.0;
    std::vector<double> external(n, 0.0);
    double total = target.Inside;
    for (std::size_t s = 0; s < n; ++s) {
        external[s] = scale * (target.GroundSettled[s] + (s == own ? ownGround : 0.0));
        total += external[s];
    }
    // Nothing heats the cable that follows a current: its whole rise is its own.
    if (!(total > 0.0)) {
        target.R[own][SteadyIndex] = 1.0;
        return;
    }
    target.k = (total - target.Inside) / total;
    target.kBerekend = true;
    for (std::size_t s = 0; s < n; ++s) {
        target.S[s][SteadyIndex] = external[s] / total;
        target.R[s][SteadyIndex] =
            target.S[s][SteadyIndex] + (s == own ? target.Inside / total : 0.0);
        for (std::size_t h = 1; h <= static_cast<std::size_t>(HistorieUren); ++h) {
            const double alpha = target.A[h];
            const double now =
                scale * (target.GroundNow[s][h] + (s == own ? ownShape * target.OwnLine[h] : 0.0));
            target.S[s][h] = alpha * now / total;
            target.R[s][h] = target.S[s][h] + (s == own ? alpha * target.Inside / total : 0.0);
        }
    }
}

void SteadyGround(CycleTarget &target)
{
    const double rise =
        target.Dry.On ? target.Dry.ThetaCR - target.Dry.ThetaC0 : target.ThetaCR - target.ThetaC0;
    const double ground = rise - target.Inside;
    double settled = target.OwnLine[SteadyIndex];
    for (const double g : target.GroundSettled) {
        settled += g;
    }
    if (!target.Made || !(ground > 0.0) || !std::isfinite(ground) || !(settled > 0.0)) {
        return;
    }
    ComposeResponses(target, target.OwnLine[SteadyIndex], ground / settled);
}

std::vector<HeatLine> HeatLinesOf(const TCircuit &c)
{
    std::vector<HeatLine> lines;
    if (OneLine(c)) {
        const bool oneCable = IsThreeCore(c) || c.Kabeltype->n_cond != 1;
        const double W = FollowingLossesOf(c, oneCable ? StudiedCable(c) : 0);
        lines.push_back({c.Xpos[0] / 1000.0, c.Depth[0] / 1000.0, W, 0});
        return lines;
    }
    for (std::int32_t j = 1; j <= 3; ++j) {
        lines.push_back({c.Xpos[j] / 1000.0, c.Depth[j] / 1000.0, FollowingLossesOf(c, j), j});
    }
    return lines;
}

bool RateSources(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
                 TCircuit &Circuit, CycleModel &m)
{
    NoteRun(context, BerekenMaximaleStroomVan(solver, Omgeving, Circuit, 1.0));
    std::size_t studied = Omgeving.CircuitList.size();
    for (TCircuit *c : Omgeving.CircuitList) {
        if (c == nullptr || !IsTransientCable(*c)) {
            continue;
        }
        if (!HasRecords(*c)) {
            return false;
        }
        if (c == &Circuit) {
            studied = m.sources.size();
        }
        m.sources.push_back(c);
        m.Iref.push_back(FiniteResult(context, c->Current_runtime));
        m.lines.push_back(HeatLinesOf(*c));
        for (HeatLine &l : m.lines.back()) {
            l.W = FiniteResult(context, l.W);
        }
    }
    if (studied >= m.sources.size()) {
        return false;
    }
    m.studiedSource = studied;
    // Every preparation (a pipe-type cable's network runs the temperatures) sees the ratings.
    for (std::size_t s = 0; s < m.sources.size(); ++s) {
        m.sources[s]->Stroom = m.Iref[s];
    }
    m.equal = Omgeving.GelijkbelasteCircuits || m.sources.size() == 1;
    m.kept.assign(m.sources.size(), false);
    for (std::size_t s = 0; s < m.sources.size(); ++s) {
        m.kept[s] = !m.equal && s != studied && m.sources[s]->CurrentLock;
    }
    return true;
}

CycleTarget NewTarget(const CycleModel &m, std::size_t s)
{
    CycleTarget target;
    target.circuit = m.sources[s];
    target.source = s;
    target.inDuct =
        target.circuit->Buis.CableInDuct || target.circuit->Kabeltype->SheConfig == scPipeType;
    return target;
}

bool BuildTargets(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
                  CycleModel &m, bool onlyStudied)
{
    for (std::size_t s = 0; s < m.sources.size(); ++s) {
        if (onlyStudied && s != m.studiedSource) {
            continue;
        }
        if (s == m.studiedSource) {
            m.studied = m.targets.size();
        }
        CycleTarget target = NewTarget(m, s);
        TCircuit &c = *target.circuit;
        if (m.Iref[s] > 0.0 || s == m.studiedSource) {
            TransientGegevens G;
            TransientVoorbereiding(solver, context, Omgeving, c, G, 0, m.sources[m.studiedSource]);
            TargetParts(Omgeving, c, &G, m.lines, target);
        } else {
            TargetParts(Omgeving, c, nullptr, m.lines, target);
        }
        // Until the steady state is known, the own ground as the thermal resistances give it.
        ComposeResponses(target, target.OwnGround, 1.0);
        m.targets.push_back(std::move(target));
    }
    return true;
}

void TotalResponses(const CycleTarget &target, DynamischContext &context)
{
    context.R.fill(0.0);
    context.S.fill(0.0);
    context.A.fill(0.0);
    for (std::int32_t h = 0; h <= HistorieUren; ++h) {
        const auto hh = static_cast<std::size_t>(h);
        for (std::size_t s = 0; s < target.R.size(); ++s) {
            context.R[hh] += target.R[s][hh];
            context.S[hh] += target.S[s][hh];
        }
        context.A[hh] = target.A[hh];
    }
    context.Dagcyclus.k = target.k;
    context.Dagcyclus.kBerekend = target.kBerekend;
}

namespace {

// The conductor and surface temperature of every target, with no current or with every source
// at its permissible current.
struct TargetState {
    double Conductor = 0.0;
    double Surface = 0.0;
};
std::vector<TargetState> StatesAt(SolverContext &solver, DynamischContext &context,
                                  TOmgeving &Omgeving, const CycleModel &m,
                                  const std::vector<double> &currents)
{
    for (std::size_t s = 0; s < m.sources.size(); ++s) {
        m.sources[s]->Stroom = currents[s];
    }
    NoteRun(context, BerekenTemperaturen(solver, Omgeving, false, 1.0));
    std::vector<TargetState> states;
    for (const CycleTarget &target : m.targets) {
        const TCircuit &c = *target.circuit;
        states.push_back({FiniteResult(context, c.ThetaCond[0]),
                          FiniteResult(context, SurfaceTemperature(c, target.inDuct))});
    }
    return states;
}

std::vector<TargetState> StatesOf(SolverContext &solver, DynamischContext &context,
                                  TOmgeving &Omgeving, const CycleModel &m, bool loaded)
{
    return StatesAt(solver, context, Omgeving, m,
                    loaded ? m.Iref : std::vector<double>(m.sources.size(), 0.0));
}

// K: the isotherm of the run that dries every warmer part of the boundary lies this far above
// the ground's temperature (it must lie above it).
constexpr double IsothermAtAmbient = 1e-3;
// K: a dry zone that raises the conductor less than this is none.
constexpr double NoDryZone = 1e-9;
// K: a conductor this close to its maximum is at it.
constexpr double AtTheLimit = 0.05;

} // namespace

void TargetTemperatures(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
                        CycleModel &m, bool loaded)
{
    const std::vector<TargetState> states = StatesOf(solver, context, Omgeving, m, loaded);
    for (std::size_t c = 0; c < m.targets.size(); ++c) {
        CycleTarget &target = m.targets[c];
        (loaded ? target.ThetaCR : target.ThetaC0) = states[c].Conductor;
        (loaded ? target.ThetaSR : target.ThetaS0) = states[c].Surface;
    }
}

void DryGrounds(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
                CycleModel &m)
{
    const TwoZoneGround ground = solver.GroundOf(Omgeving);
    if (!ground.Dries()) {
        return;
    }
    // Without currents, and at the ratings with the dry zone (each conductor at its limit): what
    // the dry zone adds to the moist temperatures, the moist ones as the model takes them (its
    // rises grow with the squared currents).
    const std::vector<TargetState> dry0 = StatesOf(solver, context, Omgeving, m, false);
    NoteRun(context, BerekenMaximaleStroomVan(solver, Omgeving, *m.sources[m.studiedSource], 1.0));
    std::vector<double> loads(m.sources.size(), 0.0);
    std::vector<double> ratings(m.sources.size(), 0.0);
    for (std::size_t s = 0; s < m.sources.size(); ++s) {
        const double I = m.sources[s]->Current_runtime;
        ratings[s] = std::isfinite(I) ? std::max(I, 0.0) : 0.0;
        loads[s] = m.Iref[s] > 0.0 ? (ratings[s] / m.Iref[s]) * (ratings[s] / m.Iref[s]) : 0.0;
    }
    std::vector<TargetState> dryR;
    for (const CycleTarget &target : m.targets) {
        dryR.push_back({FiniteResult(context, target.circuit->ThetaCond[0]), 0.0});
    }
    // Where there is none, the boundary lies at or below the isotherm: how far below is what
    // every warmer part of it dried shows.
    std::vector<TargetState> all0;
    std::vector<TargetState> allR;
    for (std::size_t c = 0; c < m.targets.size(); ++c) {
        CycleTarget &target = m.targets[c];
        CycleTarget::DryGround &dry = target.Dry;
        dry.On = true;
        dry.Ground = ground;
        dry.ThetaC0 = target.ThetaC0;
        dry.ThetaS0 = target.ThetaS0;
        dry.ThetaCR = target.ThetaCR;
        dry.ThetaSR = target.ThetaSR;
        // The model's moist rise and the boundary's share of it at the loads of the ratings.
        double lin = 0.0;
        double shape = 0.0;
        double settled = 0.0;
        for (std::size_t s = 0; s < m.sources.size(); ++s) {
            lin += loads[s] * target.R[s][SteadyIndex];
            shape += loads[s] * target.S[s][SteadyIndex];
            settled += target.S[s][SteadyIndex];
        }
        shape = settled > 0.0 ? shape / settled : 0.0;
        const auto excess = [&](bool loaded) {
            const double moist =
                loaded ? target.ThetaC0 + (target.ThetaCR - target.ThetaC0) * lin : target.ThetaC0;
            // A conductor that its rating with drying brings to its limit lies where the moist
            // rating brings it (both are settled to within the solver's tolerance).
            const double rated = dryR[c].Conductor;
            const bool atLimit =
                std::abs(rated - target.circuit->ThetaCondMax) <= AtTheLimit &&
                std::abs(target.ThetaCR - target.circuit->ThetaCondMax) <= AtTheLimit;
            const double withDrying = !loaded   ? dry0[c].Conductor
                                      : atLimit ? target.ThetaCR
                                                : rated;
            if (withDrying - moist > NoDryZone && (!loaded || shape > 0.0)) {
                const double e = ground.ExcessForDryRise(withDrying - moist);
                if (!loaded) {
                    return e;
                }
                // At the ratings the boundary has gone that share of its way to the model's
                // loads of 1: its excess there, as the model follows it.
                const double e0 = dry.Excess0;
                return e0 + (e - e0) / shape;
            }
            std::vector<TargetState> &all = loaded ? allR : all0;
            if (all.empty()) {
                // Every warmer part of the boundary dried: the isotherm just above the ground's
                // temperature.
                const GroundInPlace atAmbient(
                    solver, ground.WithCriticalTemperature(Omgeving.ThetaAmb_Ondergronds +
                                                           IsothermAtAmbient));
                all = StatesAt(solver, context, Omgeving, m,
                               loaded ? ratings : std::vector<double>(m.sources.size(), 0.0));
            }
            const double boundary =
                ground.ExcessForDryRise(std::max(all[c].Conductor - moist, 0.0)) +
                IsothermAtAmbient;
            const double e = std::min(boundary - ground.CriticalRise, 0.0);
            if (!loaded || !(shape > 0.0)) {
                return e;
            }
            return dry.Excess0 + (e - dry.Excess0) / shape;
        };
        dry.Excess0 = FiniteResult(context, excess(false));
        dry.ExcessR = FiniteResult(context, excess(true));
    }
}

} // namespace kelvo
