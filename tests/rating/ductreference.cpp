#include "ductreference.h"

#include "model/calcutils.h"
#include "rating/berekenen.h"
#include "rating/iec2_1.h"
#include "rating/transientmodel.h"
#include "rating/transientstudy.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace kelvo::ductreference {

namespace {

constexpr double Pi = std::numbers::pi;
// Cells of the insulation, the serving and the duct's wall.
constexpr std::int32_t InsulationCells = 8;
constexpr std::int32_t ServingCells = 3;
constexpr std::int32_t WallCells = 4;

// A layer of resistance T and capacity Q between radii rIn and rOut, split in n cells of equal
// resistance (equal steps of ln r): the capacity of each cell, its share of the area.
std::vector<double> CellCapacities(double Q, double rIn, double rOut, std::int32_t n)
{
    std::vector<double> c(static_cast<std::size_t>(n), Q / n);
    if (!(rIn > 0.0) || !(rOut > rIn)) {
        return c;
    }
    const double whole = rOut * rOut - rIn * rIn;
    for (std::int32_t i = 0; i < n; ++i) {
        const double a = rIn * std::pow(rOut / rIn, static_cast<double>(i) / n);
        const double b = rIn * std::pow(rOut / rIn, static_cast<double>(i + 1) / n);
        c[static_cast<std::size_t>(i)] = Q * (b * b - a * a) / whole;
    }
    return c;
}

double LineRise(double t, double delta, double d2, double dImage2)
{
    return ExponentieleIntegraal(d2 / (4.0 * delta * t)) -
           ExponentieleIntegraal(dImage2 / (4.0 * delta * t));
}

} // namespace

LayeredDuctStep::LayeredDuctStep(SolverContext &solver, TOmgeving &o, TCircuit &circuit,
                                 double before, std::int32_t hours, std::int32_t stepsPerHour)
{
    if (!circuit.Kabeltype || IsThreeCore(circuit) || circuit.Kabeltype->SheConfig == scPipeType) {
        m_problem = "not single-core cables";
        return;
    }
    const bool duct = circuit.Buis.CableInDuct;
    DynamischContext context;
    TransientGegevens G;
    if (!TransientVoorbereiding(solver, context, o, circuit, G)) {
        m_problem = "no preparation";
        return;
    }
    const TKabeltype &cable = *circuit.Kabeltype;
    const TResults r = *circuit.Results;
    const RBuis &buis = circuit.Buis;
    const std::int32_t k = G.k;
    m_IR = G.I_R;
    m_WcR = G.Wc;
    m_thetaR = G.Theta_R;
    m_beta = ConductorBeta(circuit);
    m_limit = circuit.ThetaCondMax;
    m_sheathShare = (G.Ws + G.Wa) / G.Wc;
    m_I1 = before;
    const double wallOwn = duct ? DuctThermalResistivity(circuit.Buis.DuctMat) / (2.0 * Pi) *
                                      std::log(circuit.Buis.DductExt / circuit.Buis.DductInt)
                                : 0.0;
    double mediumBefore = 0.0;
    {
        const CurrentsKept kept(o);
        o.GelijkbelasteCircuits = false;
        circuit.Stroom = before;
        if (BerekenTemperaturen(solver, o, false, 1.0) != BerekenUitkomst::Opgelost) {
            m_problem = "no steady state before";
            return;
        }
        m_theta1 = circuit.ThetaCond[k];
        mediumBefore = duct ? circuit.Results->DuctInside[k] - wallOwn : 0.0;
    }
    const double share = duct && buis.CablesInOneDuct ? 3.0 : 1.0;

    // The layers.
    const double rc = cable.d_cond / 2000.0;
    const double rUnderSheath = (cable.D_she_ext - 2.0 * cable.t_she) / 2000.0;
    const double rSheath = cable.D_she_ext / 2000.0;
    const double rCable = cable.D_ext / 2000.0;
    const double rDuctIn = buis.DductInt / 2000.0;
    const double rDuctOut = buis.DductExt / 2000.0;
    const CableHeatCapacities q = HeatCapacities(cable, cable.d_cond / 1000.0);
    const double wall = wallOwn * share;
    const double medium = duct ? r.DuctInside[k] * share - wall : 0.0;
    const double Qwall =
        Pi * (rDuctOut * rDuctOut - rDuctIn * rDuctIn) * VolumetricHeat(buis.DuctMat) / share;
    if (duct && (!(medium >= 0.0) || !(wall > 0.0))) {
        m_problem = "no duct's medium and wall";
        return;
    }
    const double tI = r.T1 / InsulationCells;
    const double tJ = r.T3 / ServingCells;
    const double tW = wall / WallCells;
    // The conductor.
    m_C.push_back(q.Qc);
    m_R.push_back(tI / 2.0);
    for (const double c : CellCapacities(q.Qi, rc, rUnderSheath, InsulationCells)) {
        m_C.push_back(c);
        m_R.push_back(tI);
    }
    m_R.back() = tI / 2.0;
    // The sheath, with the bedding beyond it (no heat of its own).
    m_sheathNode = m_C.size();
    m_C.push_back(q.Qs + q.Qa);
    m_R.push_back(r.T2 + tJ / 2.0);
    for (const double c : CellCapacities(q.Qj, rSheath, rCable, ServingCells)) {
        m_C.push_back(c);
        m_R.push_back(tJ);
    }
    if (!duct) {
        // A buried cable meets the ground at its serving's outside.
        m_R.back() = tJ / 2.0;
    }
    // The duct's medium between the serving and the wall: where it is air or water, at its
    // temperature before the step and following it.
    m_gapNode = m_C.size() - 1;
    m_gapRest = tJ / 2.0 + tW / 2.0;
    const RMediumConstants air = DuctConstants(GetDuctKindIndex(buis.DuctMat, o.Lay));
    m_U = air.U;
    m_V = air.V;
    m_Y = air.Y;
    m_D = (buis.CablesInOneDuct ? 2.15 : 1.0) * cable.D_ext;
    m_share = share;
    m_followAir = duct && DuctFillingThermalResistivity(buis.DuctMat) <= 0.0 && m_U > 0.0 &&
                  m_Y != 0.0 && m_D > 0.0 && mediumBefore > 0.0;
    if (m_followAir) {
        // theta_m from T4' = U / (1 + 0.1 (V + Y theta_m) De).
        m_airBefore = ((m_U / mediumBefore - 1.0) / (0.1 * m_D) - m_V) / m_Y;
        const double W1 =
            m_WcR * (m_I1 / m_IR) * (m_I1 / m_IR) * (m_beta + m_theta1) / (m_beta + m_thetaR);
        m_gapHeat = W1 * (1.0 + m_sheathShare);
    }
    if (duct) {
        m_R.back() = m_gapRest + (m_followAir ? MediumAt(m_airBefore) : medium);
        for (const double c : CellCapacities(Qwall, rDuctIn, rDuctOut, WallCells)) {
            m_C.push_back(c);
            m_R.push_back(tW);
        }
        m_R.back() = tW / 2.0;
    }

    // The ground: the duct's own line (of three cables in one duct the three), and the circuit's
    // other cables, each with the studied cable's heat.
    m_hours = hours;
    m_perHour = stepsPerHour;
    m_dt = 3600.0 / stepsPerHour;
    const std::size_t points = static_cast<std::size_t>(hours * stepsPerHour);
    const double delta = o.Warmtediffusiviteit;
    const double rho = o.RhoGround;
    const double x = circuit.Xpos[k] / 1000.0;
    const double y = circuit.Depth[k] / 1000.0;
    struct Source {
        double d2, dImage2, weight;
    };
    const double rOut = duct ? rDuctOut : rCable;
    std::vector<Source> sources{{rOut * rOut, 4.0 * y * y, share}};
    if (share == 1.0) {
        for (std::int32_t i = 1; i <= 3; ++i) {
            if (i == k) {
                continue;
            }
            const double xi = circuit.Xpos[i] / 1000.0;
            const double yi = circuit.Depth[i] / 1000.0;
            sources.push_back({(x - xi) * (x - xi) + (y - yi) * (y - yi),
                               (x - xi) * (x - xi) + (y + yi) * (y + yi), 1.0});
        }
    }
    m_F.assign(points + 1, 0.0);
    for (std::size_t m = 1; m <= points; ++m) {
        const double t = m_dt * static_cast<double>(m);
        for (const Source &s : sources) {
            m_F[m] += s.weight * rho / (4.0 * Pi) * LineRise(t, delta, s.d2, s.dImage2);
        }
    }
}

double LayeredDuctStep::MediumAt(double theta) const
{
    return m_share * m_U / (1.0 + 0.1 * (m_V + m_Y * theta) * m_D);
}

double LayeredDuctStep::ConductorAfter(double current, std::int32_t hours) const
{
    if (!Ok() || hours > m_hours) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    const auto steps = static_cast<std::size_t>(hours * m_perHour);
    const std::vector<double> course = Course(std::vector<double>(steps, current));
    return course.size() < steps ? std::numeric_limits<double>::infinity() : course.back();
}

double LayeredDuctStep::PeakUnder(const std::vector<double> &hourly) const
{
    if (!Ok() || hourly.empty() || m_hours < 24) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    const auto steps = static_cast<std::size_t>(m_hours * m_perHour);
    std::vector<double> currents(steps);
    for (std::size_t s = 0; s < steps; ++s) {
        currents[s] = hourly[(s / static_cast<std::size_t>(m_perHour)) % hourly.size()];
    }
    const std::vector<double> course = Course(currents);
    if (course.size() < steps) {
        return std::numeric_limits<double>::infinity();
    }
    double peak = -std::numeric_limits<double>::infinity();
    for (std::size_t s = steps - static_cast<std::size_t>(24 * m_perHour); s < steps; ++s) {
        peak = std::max(peak, course[s]);
    }
    return peak;
}

std::vector<double> LayeredDuctStep::Course(const std::vector<double> &currents) const
{
    const std::size_t n = m_C.size();
    const std::size_t steps = std::min(currents.size(), m_F.size() - 1);
    // The conductor's loss at temperature theta is K (beta + theta), K of the current; its change
    // from the state before K (beta + theta1 + y) - W1, y the conductor's rise since.
    const double W1 =
        m_WcR * (m_I1 / m_IR) * (m_I1 / m_IR) * (m_beta + m_theta1) / (m_beta + m_thetaR);
    std::vector<double> y(n, 0.0); // each node's rise since the step
    std::vector<double> flux;      // the heat that leaves the wall, at each step
    std::vector<double> a(n), b(n), c(n), d(n), course;
    flux.reserve(steps + 1);
    course.reserve(steps);
    flux.push_back(0.0);
    const double F1 = m_F[1];
    for (std::size_t s = 0; s < steps; ++s) {
        const double square = (currents[s] / m_IR) * (currents[s] / m_IR);
        const double K = m_WcR * square / (m_beta + m_thetaR);
        // What the changes of the heat leaving the wall before give where the duct meets the
        // ground at the end of this step, less the last flux's share over it.
        double base = 0.0;
        for (std::size_t j = 1; j < flux.size(); ++j) {
            base += (flux[j] - flux[j - 1]) * m_F[s + 2 - j];
        }
        base -= flux.back() * F1;
        const double conductorChange = K * (m_beta + m_theta1 + y[0]) - W1;
        // The medium at its mean temperature at the start of the step: the heat it carried before
        // crosses the new resistance with a rise of its own, (R - R1) q1 beyond the rises' share.
        std::vector<double> R = m_R;
        double extra = 0.0;
        if (m_followAir) {
            const double R1 = m_R[m_gapNode];
            R[m_gapNode] =
                m_gapRest + MediumAt(m_airBefore + (y[m_gapNode] + y[m_gapNode + 1]) / 2.0);
            extra = m_gapHeat * (R1 / R[m_gapNode] - 1.0);
        }
        // Implicit in each node's rise (the conductor's loss too), the sheath's loss at the
        // conductor's rise of the step before.
        for (std::size_t i = 0; i < n; ++i) {
            const double gIn = i > 0 ? 1.0 / R[i - 1] : 0.0;
            const double gOut = i + 1 < n ? 1.0 / R[i] : 1.0 / (R[i] + F1);
            a[i] = -gIn;
            c[i] = i + 1 < n ? -gOut : 0.0;
            b[i] = m_C[i] / m_dt + gIn + gOut;
            d[i] = m_C[i] / m_dt * y[i];
            if (i + 1 == n) {
                d[i] += gOut * base;
            }
        }
        if (m_followAir) {
            d[m_gapNode] -= extra;
            d[m_gapNode + 1] += extra;
        }
        b[0] -= K;
        d[0] += K * (m_beta + m_theta1) - W1;
        d[m_sheathNode] += m_sheathShare * conductorChange;
        // Thomas.
        for (std::size_t i = 1; i < n; ++i) {
            const double f = a[i] / b[i - 1];
            b[i] -= f * c[i - 1];
            d[i] -= f * d[i - 1];
        }
        y[n - 1] = d[n - 1] / b[n - 1];
        for (std::size_t i = n - 1; i-- > 0;) {
            y[i] = (d[i] - c[i] * y[i + 1]) / b[i];
        }
        if (!std::isfinite(y[0]) || y[0] > 1e4) {
            return course;
        }
        flux.push_back((y[n - 1] - base) / (R[n - 1] + F1));
        course.push_back(m_theta1 + y[0]);
    }
    return course;
}

double LayeredDuctStep::EmergencyCurrent(std::int32_t hours) const
{
    double lo = std::min(m_I1, m_IR);
    double hi = 4.0 * m_IR;
    for (std::int32_t i = 0; i < 50 && hi - lo > 1e-4; ++i) {
        const double mid = (lo + hi) / 2.0;
        (ConductorAfter(mid, hours) < m_limit ? lo : hi) = mid;
    }
    return (lo + hi) / 2.0;
}

} // namespace kelvo::ductreference
