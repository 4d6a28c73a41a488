#include "dryingreference.h"

#include "networkstep.h"
#include "rating/berekenen.h"
#include "rating/iec2_1.h"
#include "rating/transientmodel.h"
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
    double Serving = 0.0;
    double Boundary = 0.0;
};

// Of each cable followed, with the circuits at I A.
bool TemperaturesAt(SolverContext &solver, TOmgeving &o, TCircuit &circuit,
                    const std::vector<std::int32_t> &cables, double I, std::vector<Temperatures> &t)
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
    const bool pipe = circuit.Kabeltype->SheConfig == scPipeType;
    t.assign(cables.size(), {});
    for (std::size_t u = 0; u < cables.size(); ++u) {
        const std::int32_t k = cables[u];
        t[u].Conductor = circuit.ThetaCond[k];
        t[u].Ground =
            circuit.Buis.CableInDuct && !pipe ? circuit.ThetaDuct[k] : circuit.ThetaServ[k];
        t[u].Serving = circuit.ThetaServ[k];
        t[u].Boundary = BoundaryOf(o, circuit, k);
        if (!std::isfinite(t[u].Conductor) || !std::isfinite(t[u].Boundary)) {
            return false;
        }
    }
    return true;
}

bool TemperaturesAt(SolverContext &solver, TOmgeving &o, TCircuit &circuit, std::int32_t k,
                    double I, Temperatures &t)
{
    std::vector<Temperatures> all;
    if (!TemperaturesAt(solver, o, circuit, {k}, I, all)) {
        return false;
    }
    t = all.front();
    return true;
}

struct Line {
    double d2 = 0.0;
    double dImage2 = 0.0;
    double W = 0.0;
    std::size_t owner = 0; // the cable followed whose losses it carries
};

} // namespace

InstantDryingStep::InstantDryingStep(SolverContext &solver, TOmgeving &o, TCircuit &circuit,
                                     double before, std::int32_t hours, Ground ground)
    : m_solver(&solver), m_omgeving(&o), m_circuit(&circuit), m_before(before),
      m_keptMoist(ground == Ground::KeptMoist), m_hours(std::max(hours, 1))
{
    const Kept kept(o);
    if (o.Lay != lBurriedPartialDrying || (ground == Ground::AsItIs && !(o.RhoDry > o.RhoWet))) {
        m_problem = "no partial drying";
        return;
    }
    if (ground == Ground::KeptMoist) {
        o.RhoDry = o.RhoWet;
    }
    m_nuLess1 = o.RhoDry / o.RhoWet - 1.0;
    m_critical = o.ThetaX_Gedeeltelijk;
    // The permissible current with drying, and the hottest conductor there.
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
    // The same ground kept moist, and the network of each cable followed at its rating.
    const double rhoDry = o.RhoDry;
    o.RhoDry = o.RhoWet;
    DynamischContext context;
    TransientGegevens hottest;
    if (!TransientVoorbereiding(solver, context, o, circuit, hottest)) {
        m_problem = "no preparation in moist ground";
        return;
    }
    std::vector<TransientGegevens> G;
    const bool separate = networkstep::SeparateCables(circuit);
    if (separate) {
        for (std::int32_t k = 1; k <= 3; ++k) {
            TransientGegevens own;
            if (!GegevensAtRating(context, o, circuit, own, k)) {
                m_problem = "no preparation in moist ground";
                return;
            }
            m_cables.push_back(k);
            G.push_back(own);
        }
    } else {
        m_cables.push_back(hottest.k);
        G.push_back(hottest);
    }
    const std::size_t n = m_cables.size();
    m_ratingMoist = hottest.I_R;
    m_beta = ConductorBeta(circuit);
    // The lines of the ground around each cable followed: its own from its surface (of three
    // cables in one duct the three together) and the other cables of its circuit, each with its
    // losses at the moist rating, which the preparation's run left on the circuit.
    std::vector<std::vector<Line>> lines(n);
    for (std::size_t u = 0; u < n; ++u) {
        const std::int32_t k = m_cables[u];
        const double x = circuit.Xpos[k] / 1000.0;
        const double y = circuit.Depth[k] / 1000.0;
        lines[u].push_back({G[u].De * G[u].De / 4.0, 4.0 * G[u].L * G[u].L,
                            FollowingLossesOf(circuit, AllInOneDuct(circuit) ? 0 : k), u});
        if (!IsThreeCore(circuit) && !AllInOneDuct(circuit)) {
            for (std::int32_t i = 1; i <= 3; ++i) {
                if (i == k) {
                    continue;
                }
                const double xi = circuit.Xpos[i] / 1000.0;
                const double yi = circuit.Depth[i] / 1000.0;
                lines[u].push_back({(x - xi) * (x - xi) + (y - yi) * (y - yi),
                                    (x - xi) * (x - xi) + (y + yi) * (y + yi),
                                    FollowingLossesOf(circuit, i),
                                    separate ? static_cast<std::size_t>(i - 1) : 0});
            }
        }
    }
    // The steady state before the step, with drying.
    std::vector<Temperatures> dried1;
    o.RhoDry = rhoDry;
    const bool driedBefore = TemperaturesAt(solver, o, circuit, m_cables, before, dried1);
    o.RhoDry = o.RhoWet;
    if (!driedBefore) {
        m_problem = "no steady state before the step";
        return;
    }
    std::vector<Temperatures> atR, at0;
    if (!TemperaturesAt(solver, o, circuit, m_cables, m_ratingMoist, atR) ||
        !TemperaturesAt(solver, o, circuit, m_cables, 0.0, at0)) {
        m_problem = "no steady state in moist ground";
        return;
    }
    // A duct's medium holds the air it had before the step as the program's network does.
    for (std::size_t j = 0; j < n; ++j) {
        G[j] = WithMediumBefore(G[j], o, circuit, dried1[j].Serving, dried1[j].Ground);
    }
    m_perHour = std::clamp(MarchPoints / m_hours, 4, StepsPerHour);
    const auto points = static_cast<std::size_t>(m_hours * m_perHour);
    const double dt = 3600.0 / m_perHour;
    m_stride = points + 1;
    m_U.assign(n * n * m_stride, 0.0);
    m_B.assign(n * n * m_stride, 0.0);
    m_settled.assign(n * n, 0.0);
    for (std::size_t j = 0; j < n; ++j) {
        m_theta0.push_back(at0[j].Conductor);
        m_thetaR.push_back(atR[j].Conductor);
        m_yR.push_back(atR[j].Conductor - at0[j].Conductor);
        if (!(m_yR[j] > 0.0)) {
            m_problem = "no rise at the rating";
            return;
        }
        // The rise at the moist rating inside the cable (with its duct), in the ground where the
        // cable meets it, and at the boundary where the ground dries (the duct bank's surface
        // lies further out than the duct's).
        const double groundR = std::max(atR[j].Ground - at0[j].Ground, 0.0);
        const double insideR = m_yR[j] - groundR;
        const double boundaryR = atR[j].Boundary - at0[j].Boundary;
        // The state before: the conductor's rise without its dry zone.
        m_boundary1.push_back(dried1[j].Boundary);
        m_y1.push_back(dried1[j].Conductor - Dry(dried1[j].Boundary) - m_theta0[j]);
        double settled = 0.0;
        for (const Line &l : lines[j]) {
            settled += l.W * GroundLineSource(1.0, o, l.d2, l.dImage2).Settled;
        }
        if (!(settled > 0.0)) {
            m_problem = "no steady state in moist ground";
            return;
        }
        m_settled[j * n + j] += insideR;
        for (const Line &l : lines[j]) {
            m_settled[j * n + l.owner] +=
                groundR * l.W * GroundLineSource(1.0, o, l.d2, l.dImage2).Settled / settled;
        }
        for (std::size_t m = 1; m < m_stride; ++m) {
            const double t = dt * static_cast<double>(m);
            const double cable = CableReach(t, G[j]);
            m_U[(j * n + j) * m_stride + m] += insideR * cable;
            for (const Line &l : lines[j]) {
                const double share =
                    cable * l.W * GroundLineSource(t, o, l.d2, l.dImage2).Now / settled;
                m_U[(j * n + l.owner) * m_stride + m] += groundR * share;
                m_B[(j * n + l.owner) * m_stride + m] += boundaryR * share;
            }
        }
    }
    // The losses that hold the state before: those whose settled responses give its rises (as a
    // step of the network at the rating worked out on its own has it).
    m_loss1 = m_y1;
    if (!networkstep::SolveLinear(m_settled, m_loss1)) {
        m_problem = "no losses that hold the state before";
    }
}

double InstantDryingStep::Dry(double boundary) const
{
    return m_nuLess1 * std::max(boundary - m_critical, 0.0);
}

double InstantDryingStep::Loss(std::size_t u, double square, double y, double boundary) const
{
    return square * (m_beta + m_theta0[u] + y + Dry(boundary)) / (m_beta + m_thetaR[u]);
}

std::vector<double> InstantDryingStep::SquaresOf(double after) const
{
    const std::size_t n = m_cables.size();
    const double own = (after / m_ratingMoist) * (after / m_ratingMoist);
    std::vector<double> squares(n, own);
    const Kept kept(*m_omgeving);
    m_omgeving->RhoDry = m_omgeving->RhoWet;
    std::vector<Temperatures> t;
    if (!TemperaturesAt(*m_solver, *m_omgeving, *m_circuit, m_cables, after, t)) {
        return squares; // no steady state (it runs away): the losses of the rating scaled
    }
    // The losses L whose settled responses give the settled rises y, and
    // L = square (beta + theta0 + y) / (beta + thetaR) of each cable.
    std::vector<double> y(n), holding(n);
    for (std::size_t u = 0; u < n; ++u) {
        y[u] = t[u].Conductor - m_theta0[u];
    }
    holding = y;
    if (!networkstep::SolveLinear(m_settled, holding)) {
        return squares;
    }
    for (std::size_t u = 0; u < n; ++u) {
        squares[u] =
            std::max(own, holding[u] * (m_beta + m_thetaR[u]) / (m_beta + m_theta0[u] + y[u]));
    }
    return squares;
}

std::vector<double> InstantDryingStep::EndsOf(double after) const
{
    std::vector<double> ends(m_cables.size(), std::numeric_limits<double>::infinity());
    if (!(after > m_before)) {
        return ends;
    }
    const Kept kept(*m_omgeving);
    if (m_keptMoist) {
        m_omgeving->RhoDry = m_omgeving->RhoWet;
    }
    std::vector<Temperatures> t;
    if (!TemperaturesAt(*m_solver, *m_omgeving, *m_circuit, m_cables, after, t)) {
        return ends; // no steady state (it runs away): nothing to stop at
    }
    for (std::size_t u = 0; u < ends.size(); ++u) {
        ends[u] = t[u].Conductor;
    }
    return ends;
}

double InstantDryingStep::Before() const
{
    double hottest = -std::numeric_limits<double>::infinity();
    for (std::size_t u = 0; u < m_cables.size(); ++u) {
        hottest = std::max(hottest, m_theta0[u] + m_y1[u] + Dry(m_boundary1[u]));
    }
    return hottest;
}

InstantDryingStep::March InstantDryingStep::Run(double after) const
{
    March r;
    const std::size_t n = m_cables.size();
    const std::size_t points = m_stride - 1;
    const std::vector<double> square = SquaresOf(after);
    const std::vector<double> ends = EndsOf(after);
    // The losses (a unit: those of the moist rating) of each cable follow its conductor's whole
    // temperature, and change over each step of the grid as it does at its middle.
    std::vector<std::vector<double>> dm(n);
    std::vector<double> y = m_y1, yPrevious = m_y1, b = m_boundary1, bPrevious = m_boundary1;
    std::vector<double> previousLoss = m_loss1;
    std::vector<double> baseY(n), baseB(n), yEnd(n), bEnd(n), loss(n);
    r.conductor.push_back(Before());
    for (std::size_t m = 0; m < points; ++m) {
        // What the changes of the steps before give at the end of this one.
        for (std::size_t j = 0; j < n; ++j) {
            baseY[j] = m_y1[j];
            baseB[j] = m_boundary1[j];
            for (std::size_t i = 0; i < n; ++i) {
                for (std::size_t q = 0; q < dm[i].size(); ++q) {
                    baseY[j] += dm[i][q] * U(j, i, m + 1 - q);
                    baseB[j] += dm[i][q] * B(j, i, m + 1 - q);
                }
            }
        }
        for (std::size_t i = 0; i < n; ++i) {
            const double ySlope = m > 0 ? y[i] - yPrevious[i] : 0.0;
            const double bSlope = m > 0 ? b[i] - bPrevious[i] : 0.0;
            loss[i] = Loss(i, square[i], y[i] + ySlope / 2.0, b[i] + bSlope / 2.0);
        }
        // Twice more with the middle of the step as the losses before give it.
        for (std::int32_t pass = 0; pass < 3; ++pass) {
            for (std::size_t j = 0; j < n; ++j) {
                yEnd[j] = baseY[j];
                bEnd[j] = baseB[j];
                for (std::size_t i = 0; i < n; ++i) {
                    yEnd[j] += (loss[i] - previousLoss[i]) * U(j, i, 1);
                    bEnd[j] += (loss[i] - previousLoss[i]) * B(j, i, 1);
                }
            }
            if (pass < 2) {
                for (std::size_t i = 0; i < n; ++i) {
                    loss[i] = Loss(i, square[i], (y[i] + yEnd[i]) / 2.0, (b[i] + bEnd[i]) / 2.0);
                }
            }
        }
        double hottest = -std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i < n; ++i) {
            dm[i].push_back(loss[i] - previousLoss[i]);
            previousLoss[i] = loss[i];
            const double rise = yEnd[i] + Dry(bEnd[i]);
            if (!(rise < RunawayRise)) {
                // Where the current has a steady state the step stops there.
                const double end = *std::max_element(ends.begin(), ends.end());
                r.conductor.resize(m_stride, end);
                return r;
            }
            hottest = std::max(hottest, std::min(m_theta0[i] + rise, ends[i]));
        }
        yPrevious = y;
        y = yEnd;
        bPrevious = b;
        b = bEnd;
        r.conductor.push_back(hottest);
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

} // namespace kelvo::dryingreference
