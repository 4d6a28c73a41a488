#include "networkstep.h"

#include "model/netutils.h"
#include "rating/berekenen.h"
#include "rating/transientstudy.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace kelvo::networkstep {

namespace {

// The grid of the march: 1/20 h, coarser for a long step (at most MarchPoints points): its first
// hours, where the conductor warms fast, come with currents little above the rating.
constexpr std::int32_t StepsPerHour = 20;
constexpr std::int32_t MarchPoints = 960;
// A rise of the conductor beyond this has run away.
constexpr double RunawayRise = 1e4;

std::vector<TCircuit *> CableCircuits(TOmgeving &o)
{
    std::vector<TCircuit *> list;
    for (TCircuit *c : o.CircuitList) {
        if (c != nullptr && IsTransientCable(*c)) {
            list.push_back(c);
        }
    }
    return list;
}

// The studied conductor and its surface (where it meets the ground) with every cable circuit at I.
bool TemperaturesAt(SolverContext &solver, TOmgeving &o, TCircuit &circuit, std::int32_t k,
                    double I, double &conductor, double &surface)
{
    for (TCircuit *c : CableCircuits(o)) {
        c->Stroom = I;
    }
    o.GelijkbelasteCircuits = false;
    if (BerekenTemperaturen(solver, o, false, 1.0) != BerekenUitkomst::Opgelost) {
        return false;
    }
    conductor = circuit.ThetaCond[k];
    const bool pipe = circuit.Kabeltype->SheConfig == scPipeType;
    surface = circuit.Buis.CableInDuct && !pipe ? circuit.ThetaDuct[k] : circuit.ThetaServ[k];
    return std::isfinite(conductor) && std::isfinite(surface);
}

// A line of heat in the ground: its squared distances to the studied cable and its image, and
// its losses at the rating.
struct Line {
    double d2 = 0.0;
    double dImage2 = 0.0;
    double W = 0.0;
};

} // namespace

RatingNetworkStep::RatingNetworkStep(SolverContext &solver, TOmgeving &o, TCircuit &circuit,
                                     double before, std::int32_t hours)
{
    const bool equal = o.GelijkbelasteCircuits;
    DynamischContext context;
    TransientGegevens G;
    if (!TransientVoorbereiding(solver, context, o, circuit, G)) {
        m_problem = "no preparation";
        return;
    }
    const std::int32_t k = G.k;
    m_permissible = G.I_R;
    // The lines of the ground at the rating: the studied cable's own from its surface (of three
    // cables in one duct the three together), every other cable (or circuit of one line) where it
    // lies, each with its own losses.
    std::vector<Line> lines;
    const double x = circuit.Xpos[k] / 1000.0;
    const double y = circuit.Depth[k] / 1000.0;
    lines.push_back({G.De * G.De / 4.0, 4.0 * G.L * G.L,
                     FollowingLossesOf(circuit, AllInOneDuct(circuit) ? 0 : k)});
    for (TCircuit *c : CableCircuits(o)) {
        const bool one = IsThreeCore(*c) || AllInOneDuct(*c);
        for (std::int32_t i = one ? 0 : 1; i <= (one ? 0 : 3); ++i) {
            if (c == &circuit && (one || i == k)) {
                continue;
            }
            const std::int32_t at = one ? 0 : i;
            const double xi = c->Xpos[at] / 1000.0;
            const double yi = c->Depth[at] / 1000.0;
            lines.push_back({(x - xi) * (x - xi) + (y - yi) * (y - yi),
                             (x - xi) * (x - xi) + (y + yi) * (y + yi),
                             FollowingLossesOf(*c, one ? (IsThreeCore(*c) ? 1 : 0) : i)});
        }
    }
    double settled = 0.0;
    for (const Line &l : lines) {
        settled += l.W * GroundLineSource(1.0, o, l.d2, l.dImage2).Settled;
    }
    double thetaR = 0.0, surfaceR = 0.0, theta0 = 0.0, surface0 = 0.0, theta1 = 0.0, surface1 = 0.0;
    m_beta = ConductorBeta(circuit);
    const bool ok = TemperaturesAt(solver, o, circuit, k, G.I_R, thetaR, surfaceR) &&
                    TemperaturesAt(solver, o, circuit, k, 0.0, theta0, surface0) &&
                    TemperaturesAt(solver, o, circuit, k, before, theta1, surface1);
    o.GelijkbelasteCircuits = equal;
    if (!ok || !(settled > 0.0)) {
        m_problem = "no steady state";
        return;
    }
    m_thetaR = thetaR;
    m_theta0 = theta0;
    m_y1 = theta1 - theta0;
    // The rise at the rating, inside the cable (with its duct) and in the ground.
    const double yR = thetaR - theta0;
    const double groundR = surfaceR - surface0;
    const double insideR = yR - groundR;
    if (!(yR > 0.0)) {
        m_problem = "no rise at the rating";
        return;
    }
    // The response to a unit step of the losses (1: those of the rating), at the grid's points.
    const std::int32_t perHour = std::clamp(MarchPoints / std::max(hours, 1), 4, StepsPerHour);
    const std::int32_t n = hours * perHour;
    const double dt = 3600.0 / perHour;
    m_U.assign(static_cast<std::size_t>(n) + 1, 0.0);
    const double TAB = G.Netwerk.T_A + G.Netwerk.T_B;
    for (std::int32_t m = 1; m <= n; ++m) {
        const double t = dt * m;
        const double cable = (G.TweeLus.T_a * (1.0 - std::exp(-G.TweeLus.a * t)) +
                              G.TweeLus.T_b * (1.0 - std::exp(-G.TweeLus.b * t))) /
                             TAB;
        double now = 0.0;
        for (const Line &l : lines) {
            now += l.W * GroundLineSource(t, o, l.d2, l.dImage2).Now;
        }
        m_U[static_cast<std::size_t>(m)] = insideR * cable + groundR * cable * now / settled;
    }
}

double RatingNetworkStep::ConductorAfter(double after) const
{
    if (!Ok()) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    // The march: the losses over each step of the grid follow the conductor at its middle.
    const auto n = static_cast<std::int32_t>(m_U.size()) - 1;
    const double yR = m_thetaR - m_theta0;
    const double square = (after / m_permissible) * (after / m_permissible);
    const auto lossAt = [&](double rise) {
        return square * (m_beta + m_theta0 + rise) / (m_beta + m_thetaR);
    };
    std::vector<double> dm;
    std::vector<double> yPoint{m_y1};
    double previousLoss = m_y1 / yR; // the losses that hold the state before the step
    const auto endOfStep = [&](std::int32_t m) {
        double yEnd = m_y1;
        for (std::size_t j = 0; j < dm.size(); ++j) {
            yEnd += dm[j] * m_U[static_cast<std::size_t>(m + 1) - j];
        }
        return yEnd;
    };
    for (std::int32_t m = 0; m < n; ++m) {
        const double yNow = yPoint.back();
        const double slope = m > 0 ? yNow - yPoint[yPoint.size() - 2] : 0.0;
        double loss = lossAt(yNow + slope / 2.0);
        // Twice more with the middle of the step as the loss before gives it.
        for (std::int32_t pass = 0; pass < 2; ++pass) {
            dm.push_back(loss - previousLoss);
            const double yEnd = endOfStep(m);
            dm.pop_back();
            loss = lossAt((yNow + yEnd) / 2.0);
        }
        dm.push_back(loss - previousLoss);
        previousLoss = loss;
        const double yEnd = endOfStep(m);
        if (!(yEnd < RunawayRise)) {
            return std::numeric_limits<double>::infinity();
        }
        yPoint.push_back(yEnd);
    }
    return m_theta0 + yPoint.back();
}

double RatingNetworkStep::EmergencyCurrent() const
{
    if (!Ok()) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    double lo = m_permissible;
    double hi = 2.0 * lo;
    while (ConductorAfter(hi) < m_thetaR && hi < 1e3 * m_permissible) {
        lo = hi;
        hi *= 2.0;
    }
    while (hi - lo > 1e-5 * hi) {
        const double mid = (lo + hi) / 2.0;
        (ConductorAfter(mid) < m_thetaR ? lo : hi) = mid;
    }
    return (lo + hi) / 2.0;
}

StepEnd AfterStep(SolverContext &solver, TOmgeving &o, TCircuit &circuit, double before,
                  double after, std::int32_t hours)
{
    StepEnd e;
    const RatingNetworkStep step(solver, o, circuit, before, hours);
    if (!step.Ok()) {
        e.Problem = step.Problem();
        return e;
    }
    e.Permissible = step.Permissible();
    e.AtPermissible = step.AtPermissible();
    e.Before = step.Before();
    e.Conductor = step.ConductorAfter(after);
    e.Ok = std::isfinite(e.Conductor);
    return e;
}

double Iec60853Emergency(double permissible, double before, double thetaBefore, double thetaR,
                         double beta, double reached)
{
    if (!(reached > 0.0) || !(permissible > 0.0)) {
        return 0.0;
    }
    const double h1 = before / permissible;
    const double held = h1 * h1 * (beta + thetaBefore) / (beta + thetaR);
    return permissible * std::sqrt(held + (1.0 - held) / reached);
}

} // namespace kelvo::networkstep
