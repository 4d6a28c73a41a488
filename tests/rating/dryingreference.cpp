#include "dryingreference.h"

#include "networkstep.h"
#include "rating/berekenen.h"
#include "rating/iec2_1.h"
#include "rating/transientstudy.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kelvo::dryingreference {

namespace {

// The grid of the march: 1/20 h, coarser for a long step (at most MarchPoints points).
constexpr std::int32_t StepsPerHour = 20;
constexpr std::int32_t MarchPoints = 960;
// A rise of the conductor beyond this has run away.
constexpr double RunawayRise = 1e4;

// Puts back what the reference changes of the location.
class Kept {
public:
    explicit Kept(TOmgeving &o) : m_o(o), m_rhoDry(o.RhoDry), m_equal(o.GelijkbelasteCircuits)
    {
        for (const TCircuit *c : o.CircuitList) {
            m_currents.push_back(c != nullptr ? c->Stroom : 0.0);
        }
    }
    ~Kept()
    {
        m_o.RhoDry = m_rhoDry;
        m_o.GelijkbelasteCircuits = m_equal;
        for (std::size_t i = 0; i < m_currents.size(); ++i) {
            if (m_o.CircuitList[i] != nullptr) {
                m_o.CircuitList[i]->Stroom = m_currents[i];
            }
        }
    }
    Kept(const Kept &) = delete;
    Kept &operator=(const Kept &) = delete;

private:
    TOmgeving &m_o;
    double m_rhoDry;
    bool m_equal;
    std::vector<double> m_currents;
};

// Where the ground begins to dry around cable k: the duct bank's surface, which all the heat of
// the circuit crosses (IEC 60287-2-1's bank in soil), else the duct's outer surface, else the
// cable's own. The temperature the moist ground would have there with the losses a run left on
// the circuit: beyond the isotherm the dried ground's rise is rho_dry / rho_wet times the moist
// ground's (IEC 60287-1-1's two zones).
double BoundaryOf(const TOmgeving &o, const TCircuit &c, std::int32_t k)
{
    const bool imposed = c.T4_opdrukken > 0.0;
    if (o.Buisbank.Aanwezig && !imposed) {
        double heat = 0.0;
        for (std::int32_t i = 1; i <= (c.Kabeltype->n_cond == 1 ? 3 : 1); ++i) {
            heat += c.Wtot[i];
        }
        return o.ThetaAmb_Ondergronds + DuctBankSoilT4(o.Buisbank, o.RhoWet) * heat;
    }
    const double surface = c.Buis.CableInDuct && !imposed ? c.ThetaDuct[k] : c.ThetaServ[k];
    const double critical = o.ThetaX_Gedeeltelijk;
    return surface > critical ? critical + (surface - critical) * o.RhoWet / o.RhoDry : surface;
}

struct Temperatures {
    double Conductor = 0.0;
    double Ground = 0.0; // where the cable (its duct) meets the ground
    double Boundary = 0.0;
};

bool TemperaturesAt(SolverContext &solver, TOmgeving &o, TCircuit &circuit, std::int32_t k,
                    double I, Temperatures &t)
{
    for (TCircuit *c : o.CircuitList) {
        if (c != nullptr && IsTransientCable(*c)) {
            c->Stroom = I;
        }
    }
    o.GelijkbelasteCircuits = false;
    if (BerekenTemperaturen(solver, o, false, 1.0) != BerekenUitkomst::Opgelost) {
        return false;
    }
    t.Conductor = circuit.ThetaCond[k];
    const bool pipe = circuit.Kabeltype->SheConfig == scPipeType;
    t.Ground = circuit.Buis.CableInDuct && !pipe ? circuit.ThetaDuct[k] : circuit.ThetaServ[k];
    t.Boundary = BoundaryOf(o, circuit, k);
    return std::isfinite(t.Conductor) && std::isfinite(t.Boundary);
}

struct Line {
    double d2 = 0.0;
    double dImage2 = 0.0;
    double W = 0.0;
};

} // namespace

InstantDryingStep::InstantDryingStep(SolverContext &solver, TOmgeving &o, TCircuit &circuit,
                                     double before, std::int32_t hours, Ground ground)
    : m_solver(&solver), m_omgeving(&o), m_circuit(&circuit), m_hours(std::max(hours, 1))
{
    const Kept kept(o);
    if (o.Lay != lBurriedPartialDrying ||
        (ground == Ground::AsItIs && !(o.RhoDry > o.RhoWet))) {
        m_problem = "no partial drying";
        return;
    }
    if (ground == Ground::KeptMoist) {
        o.RhoDry = o.RhoWet;
    }
    m_nuLess1 = o.RhoDry / o.RhoWet - 1.0;
    m_critical = o.ThetaX_Gedeeltelijk;
    // The permissible current with drying, and the conductor there.
    if (BerekenMaximaleStroom(solver, o, false, true, 1.0) != BerekenUitkomst::Opgelost) {
        m_problem = "no rating with drying";
        return;
    }
    m_permissible = circuit.Current_runtime;
    {
        DynamischContext dried;
        TransientGegevens G;
        if (!TransientVoorbereiding(solver, dried, o, circuit, G)) {
            m_problem = "no preparation with drying";
            return;
        }
        Temperatures atLimit;
        if (!TemperaturesAt(solver, o, circuit, G.k, m_permissible, atLimit)) {
            m_problem = "no steady state at the rating with drying";
            return;
        }
        m_limit = atLimit.Conductor;
    }
    // The same ground kept moist.
    const double rhoDry = o.RhoDry;
    o.RhoDry = o.RhoWet;
    DynamischContext context;
    TransientGegevens G;
    if (!TransientVoorbereiding(solver, context, o, circuit, G)) {
        m_problem = "no preparation in moist ground";
        return;
    }
    const std::int32_t k = G.k;
    m_k = k;
    m_ratingMoist = G.I_R;
    m_beta = ConductorBeta(circuit);
    // The lines of the ground: the studied cable's own from its surface (of three cables in one
    // duct the three together) and the other cables of its circuit, each with its losses at the
    // moist rating, which the preparation's run left on the circuit.
    std::vector<Line> lines;
    const double x = circuit.Xpos[k] / 1000.0;
    const double y = circuit.Depth[k] / 1000.0;
    lines.push_back({G.De * G.De / 4.0, 4.0 * G.L * G.L,
                     FollowingLossesOf(circuit, AllInOneDuct(circuit) ? 0 : k)});
    if (!IsThreeCore(circuit) && !AllInOneDuct(circuit)) {
        for (std::int32_t i = 1; i <= 3; ++i) {
            if (i == k) {
                continue;
            }
            const double xi = circuit.Xpos[i] / 1000.0;
            const double yi = circuit.Depth[i] / 1000.0;
            lines.push_back({(x - xi) * (x - xi) + (y - yi) * (y - yi),
                             (x - xi) * (x - xi) + (y + yi) * (y + yi),
                             FollowingLossesOf(circuit, i)});
        }
    }
    double settled = 0.0;
    for (const Line &l : lines) {
        settled += l.W * GroundLineSource(1.0, o, l.d2, l.dImage2).Settled;
    }
    // The steady state before the step, with drying.
    Temperatures dried1;
    o.RhoDry = rhoDry;
    const bool driedBefore = TemperaturesAt(solver, o, circuit, k, before, dried1);
    o.RhoDry = o.RhoWet;
    if (!driedBefore) {
        m_problem = "no steady state before the step";
        return;
    }
    Temperatures atR, at0;
    if (!TemperaturesAt(solver, o, circuit, k, m_ratingMoist, atR) ||
        !TemperaturesAt(solver, o, circuit, k, 0.0, at0) || !(settled > 0.0)) {
        m_problem = "no steady state in moist ground";
        return;
    }
    m_thetaR = atR.Conductor;
    m_theta0 = at0.Conductor;
    m_yR = atR.Conductor - at0.Conductor;
    // The rise at the moist rating inside the cable (with its duct), in the ground where the cable
    // meets it, and at the boundary where the ground dries (the duct bank's surface lies further
    // out than the duct's).
    const double groundR = std::max(atR.Ground - at0.Ground, 0.0);
    const double insideR = m_yR - groundR;
    m_boundaryR = atR.Boundary - at0.Boundary;
    if (!(m_yR > 0.0)) {
        m_problem = "no rise at the rating";
        return;
    }
    // The state before: the conductor's rise without its dry zone, held by the losses that give
    // it at the moist rating (as a step of the network at the rating worked out on its own has
    // it).
    m_boundary1 = dried1.Boundary;
    m_y1 = dried1.Conductor - Dry(m_boundary1) - m_theta0;
    m_loss1 = m_y1 / m_yR;
    m_perHour = std::clamp(MarchPoints / m_hours, 4, StepsPerHour);
    const std::int32_t n = m_hours * m_perHour;
    const double dt = 3600.0 / m_perHour;
    m_U.assign(static_cast<std::size_t>(n) + 1, 0.0);
    m_B.assign(static_cast<std::size_t>(n) + 1, 0.0);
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
        const double share = cable * std::clamp(now / settled, 0.0, 1.0);
        m_U[static_cast<std::size_t>(m)] = insideR * cable + groundR * share;
        m_B[static_cast<std::size_t>(m)] = m_boundaryR * share;
    }
}

double InstantDryingStep::Dry(double boundary) const
{
    return m_nuLess1 * std::max(boundary - m_critical, 0.0);
}

double InstantDryingStep::Loss(double square, double y, double boundary) const
{
    return square * (m_beta + m_theta0 + y + Dry(boundary)) / (m_beta + m_thetaR);
}

double InstantDryingStep::SquareOf(double after) const
{
    const double square = (after / m_ratingMoist) * (after / m_ratingMoist);
    const Kept kept(*m_omgeving);
    m_omgeving->RhoDry = m_omgeving->RhoWet;
    Temperatures t;
    if (!TemperaturesAt(*m_solver, *m_omgeving, *m_circuit, m_k, after, t)) {
        return square; // no steady state (it runs away): the losses of the rating scaled
    }
    // y = L yR with L = square (beta + theta0 + y) / (beta + thetaR) at the settled rise y.
    const double y = t.Conductor - m_theta0;
    const double holding = y * (m_beta + m_thetaR) / (m_yR * (m_beta + m_theta0 + y));
    return std::max(square, holding);
}

double InstantDryingStep::Before() const
{
    return m_theta0 + m_y1 + Dry(m_boundary1);
}

InstantDryingStep::March InstantDryingStep::Run(double after) const
{
    March r;
    const auto n = static_cast<std::int32_t>(m_U.size()) - 1;
    const double square = SquareOf(after);
    const double y1 = m_y1;
    const double b1 = m_boundary1;
    // The losses (a unit: those of the moist rating) follow the conductor's whole temperature,
    // and change over each step of the grid as it does at its middle.
    std::vector<double> dm;
    std::vector<double> yPoint{y1};
    std::vector<double> bPoint{b1};
    double previousLoss = m_loss1;
    const auto endOf = [&](std::int32_t m, const std::vector<double> &U, double start) {
        double v = start;
        for (std::size_t j = 0; j < dm.size(); ++j) {
            v += dm[j] * U[static_cast<std::size_t>(m + 1) - j];
        }
        return v;
    };
    r.conductor.push_back(m_theta0 + y1 + Dry(b1));
    for (std::int32_t m = 0; m < n; ++m) {
        const double yNow = yPoint.back();
        const double bNow = bPoint.back();
        const double ySlope = m > 0 ? yNow - yPoint[yPoint.size() - 2] : 0.0;
        const double bSlope = m > 0 ? bNow - bPoint[bPoint.size() - 2] : 0.0;
        double loss = Loss(square, yNow + ySlope / 2.0, bNow + bSlope / 2.0);
        for (std::int32_t pass = 0; pass < 2; ++pass) {
            dm.push_back(loss - previousLoss);
            const double yEnd = endOf(m, m_U, y1);
            const double bEnd = endOf(m, m_B, b1);
            dm.pop_back();
            loss = Loss(square, (yNow + yEnd) / 2.0, (bNow + bEnd) / 2.0);
        }
        dm.push_back(loss - previousLoss);
        previousLoss = loss;
        const double yEnd = endOf(m, m_U, y1);
        const double bEnd = endOf(m, m_B, b1);
        const double conductor = m_theta0 + yEnd + Dry(bEnd);
        if (!(conductor - m_theta0 < RunawayRise)) {
            r.conductor.resize(static_cast<std::size_t>(n) + 1,
                               std::numeric_limits<double>::infinity());
            return r;
        }
        yPoint.push_back(yEnd);
        bPoint.push_back(bEnd);
        r.conductor.push_back(conductor);
    }
    return r;
}

std::vector<double> InstantDryingStep::Conductor(double after) const
{
    std::vector<double> hourly;
    if (!Ok()) {
        return hourly;
    }
    const March r = Run(after);
    for (std::int32_t h = 0; h <= m_hours; ++h) {
        hourly.push_back(r.conductor[static_cast<std::size_t>(h * m_perHour)]);
    }
    return hourly;
}

double InstantDryingStep::EmergencyCurrent() const
{
    if (!Ok()) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    const auto end = [&](double I) { return Run(I).conductor.back(); };
    double lo = m_permissible;
    double hi = 2.0 * lo;
    while (end(hi) < m_limit && hi < 1e3 * m_permissible) {
        lo = hi;
        hi *= 2.0;
    }
    while (hi - lo > 1e-5 * hi) {
        const double mid = (lo + hi) / 2.0;
        (end(mid) < m_limit ? lo : hi) = mid;
    }
    return (lo + hi) / 2.0;
}

OneCableFit OneCableHolds(SolverContext &solver, TOmgeving &o, TCircuit &circuit, double before,
                          std::int32_t hours, double above)
{
    OneCableFit fit;
    const InstantDryingStep one(solver, o, circuit, before, hours, Ground::KeptMoist);
    if (!one.Ok()) {
        fit.Problem = one.Problem();
        return fit;
    }
    fit.OneCable = one.EmergencyCurrent();
    {
        const Kept kept(o);
        o.RhoDry = o.RhoWet;
        const networkstep::RatingNetworkStep every(solver, o, circuit, before, hours);
        if (!every.Ok()) {
            fit.Problem = every.Problem();
            return fit;
        }
        fit.EveryCable = every.EmergencyCurrent();
    }
    fit.Holds = std::isfinite(fit.OneCable) && std::isfinite(fit.EveryCable) &&
                fit.OneCable <= (1.0 + above) * fit.EveryCable;
    return fit;
}

} // namespace kelvo::dryingreference
