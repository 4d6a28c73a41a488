#include "rating/transientmodel.h"

#include "base/utils.h"
#include "rating/iec1_1.h"
#include "rating/iec2_1.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace kelvo {

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double EulerGamma = 0.5772156649015328;

// The area of a circle of diameter d.
double Area(double d)
{
    return Pi / 4.0 * d * d;
}

// The series of E1 for 0 < x <= 1: its sum from the first term, 1, with at most 25 more (until
// one is at most 1e-15 of the sum), and how many more it took.
struct E1Series {
    double sum = 1.0;
    std::int32_t terms = 25;
};
E1Series SeriesOf(double x)
{
    E1Series s;
    double term = 1.0;
    for (std::int32_t i = 1; i <= 25; ++i) {
        term = -term * i * x / ((i + 1.0) * (i + 1.0));
        s.sum += term;
        if (std::abs(term) <= 1e-15 * std::abs(s.sum)) {
            s.terms = i;
            break;
        }
    }
    return s;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Exponential integral

std::int32_t ExponentialIntegralTerms(double x)
{
    if (x == 0.0 || std::isnan(x)) {
        return 0;
    }
    if (x <= 1.0) {
        return SeriesOf(x).terms;
    }
    return Round(std::min(80.0 / x, 1e6)) + 20;
}

double ExponentieleIntegraal(double x)
{
    if (x == 0.0) {
        return 1e300;
    }
    if (std::isnan(x)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    if (x <= 1.0) {
        return -EulerGamma - std::log(x) + x * SeriesOf(x).sum;
    }
    const std::int32_t n = ExponentialIntegralTerms(x);
    double b = 0.0;
    for (std::int32_t d = n; d >= 1; --d) {
        b = d / (d / (x + b) + 1.0);
    }
    return std::exp(-x) / (x + b);
}

void ExponentieleIntegralen(const double *x, double *e1, std::size_t count)
{
    // Four continued fractions at a time: each waits on its own divisions, and four of them keep
    // the divider busy. Arguments up to 1 (the series), 0 and NaN one by one.
    constexpr std::size_t Lanes = 4;
    std::size_t i = 0;
    while (i < count) {
        std::array<std::size_t, Lanes> at{};
        std::size_t lanes = 0;
        for (; i < count && lanes < Lanes; ++i) {
            if (x[i] > 1.0) {
                at[lanes++] = i;
            } else {
                e1[i] = ExponentieleIntegraal(x[i]);
            }
        }
        if (lanes == 0) {
            continue;
        }
        std::array<double, Lanes> xs{};
        std::array<double, Lanes> b{};
        std::array<std::int32_t, Lanes> n{};
        std::int32_t most = 0;
        for (std::size_t l = 0; l < Lanes; ++l) {
            xs[l] = l < lanes ? x[at[l]] : 2.0;
            n[l] = l < lanes ? ExponentialIntegralTerms(xs[l]) : 0;
            most = std::max(most, n[l]);
        }
        // Each lane starts at its own number of terms, as it would alone.
        for (std::int32_t d = most; d >= 1; --d) {
            for (std::size_t l = 0; l < Lanes; ++l) {
                const double next = d / (d / (xs[l] + b[l]) + 1.0);
                b[l] = d <= n[l] ? next : b[l];
            }
        }
        for (std::size_t l = 0; l < lanes; ++l) {
            e1[at[l]] = std::exp(-xs[l]) / (xs[l] + b[l]);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Materials and heat capacities

double VolumetricHeat(TCondMat material)
{
    return material == cmCu ? 3450000.0 : 2500000.0;
}

double VolumetricHeat(TInsMat material)
{
    switch (material) {
    case imPVC:
        return 1700000.0;
    case imPE:
    case imXLPEFilled:
    case imXLPEUnfilled:
    case imPPL:
    case imHTPE:
        return 2400000.0;
    case imNone:
        return 0.0;
    default:
        return 2000000.0;
    }
}

double VolumetricHeat(TSAMat material)
{
    switch (material) {
    case samLead:
        return 1450000.0;
    case samSteel:
    case samStainlessSteel:
        return 3800000.0;
    case samBronze:
        return 3400000.0;
    case samAluminium:
        return 2500000.0;
    case samCopper:
        return 3450000.0;
    case samNone:
        return 0.0;
    }
    return 0.0;
}

double VolumetricHeat(TProtMat material)
{
    switch (material) {
    case pcPVC:
        return 1700000.0;
    case pcPE:
        return 2400000.0;
    case pcLead:
        return 1450000.0;
    case pcRubber:
    case pcBitumenJute:
        return 2000000.0;
    }
    return 0.0;
}

double VolumetricHeat(TDuctMat material)
{
    switch (material) {
    case dmAsbestos:
    case dmFibre:
        return 2000000.0;
    case dmPE:
        return 2400000.0;
    case dmNone:
        return 0.0;
    default:
        return 1700000.0; // PVC and every filled duct
    }
}

double ConductorDiameter(const TKabeltype &cable)
{
    if (cable.n_cond == 3 && cable.CondConfig == ccOval) {
        return std::sqrt(cable.d_cond_mi * cable.d_cond_ma) / 1000.0;
    }
    if (cable.n_cond == 3 && cable.CondConfig == ccSector) {
        return std::sqrt(cable.A_cond / (Pi / 4.0)) / 1000.0;
    }
    return cable.d_cond / 1000.0;
}

double FictitiousConductorDiameter(const TKabeltype &cable, double T1)
{
    const double rhoI = InsulationThermalResistivity(cable.InsMat, cable.Unom);
    return cable.D_she_ext / 1000.0 * std::exp(-2.0 * Pi * T1 / (3.0 * rhoI));
}

double OilDuctDiameter(const TKabeltype &cable)
{
    if (cable.d_int_cond > 0.0 || cable.OilDuct == odNone) {
        return cable.d_int_cond;
    }
    const double square = cable.d_cond * cable.d_cond - 4.0 * cable.A_cond / Pi;
    return square > 0.0 ? std::sqrt(square) : 0.0;
}

double VanWormer(double Di, double dc, double Unom)
{
    const double r = Di / dc;
    const double lnr = std::log(r);
    if (Unom > 275000.0) {
        return (r * r * lnr - lnr * lnr - (r * r - 1.0) / 2.0) / ((r * r - 1.0) * lnr * lnr);
    }
    return 1.0 / (2.0 * lnr) - 1.0 / (r * r - 1.0);
}

CableHeatCapacities HeatCapacities(const TKabeltype &cable, double dc)
{
    CableHeatCapacities q;
    const bool threeCore = cable.n_cond == 3;
    const double condArea = threeCore ? Area(dc) : Pi / 4.0 * cable.d_cond * cable.d_cond / 1e6;
    const double dInt = OilDuctDiameter(cable) / 1000.0;
    q.Qoil = Area(dInt) * OilVolumetricHeat;
    q.Qc = threeCore ? Area(dc) * VolumetricHeat(cable.CondMat)
                     : q.Qoil + (condArea - Area(dInt)) * VolumetricHeat(cable.CondMat);
    const double underSheath = Area((cable.D_she_ext - 2.0 * cable.t_she) / 1000.0);
    q.Qi = (underSheath - condArea) * VolumetricHeat(cable.InsMat);
    // The sheath's metal: a wire or tape screen has its own cross-section, which is far less
    // than the annulus of its thickness; a solid sheath without one is that annulus.
    q.Qs = cable.A_she > 0.0
               ? cable.A_she / 1e6 * VolumetricHeat(cable.SheMat)
               : (Area(cable.D_she_ext / 1000.0) - underSheath) * VolumetricHeat(cable.SheMat);
    q.Qa = ArmourArea(cable) / 1e6 * VolumetricHeat(cable.ArmMat);
    q.Qpipe = (Area(cable.D_pipe_ext / 1000.0) - Area(cable.D_pipe_int / 1000.0)) *
              PipeSteelVolumetricHeat;
    double inner = cable.D_she_ext;
    if (threeCore) {
        if (cable.SheConfig == scPipeType) {
            inner = cable.D_pipe_ext;
        } else if (cable.ArmConfig == acCommon) {
            inner = cable.D_arm_ext != 0.0 ? cable.D_arm_ext : cable.D_arm_int + 2.0 * cable.d_wire;
        } else if (cable.SheConfig == scCommon) {
            inner = cable.D_she_ext;
        } else {
            inner = cable.Doga;
        }
    }
    q.Qj = (Area(cable.D_ext / 1000.0) - Area(inner / 1000.0)) * VolumetricHeat(cable.ServMat);
    return q;
}

// ---------------------------------------------------------------------------------------------
// The cable network

namespace {

// The losses of one cable of three in one duct reach the ground with those of the other two.
double SharedDuctFactor(const RBuis &buis)
{
    return buis.CableInDuct && buis.CablesInOneDuct ? 3.0 : 1.0;
}

} // namespace

double DuctInsideResistance(const TKabeltype &cable, const TResults &results, const RBuis &buis,
                            std::int32_t k)
{
    if (!buis.CableInDuct || cable.SheConfig == scPipeType) {
        return 0.0;
    }
    return results.DuctInside[k] * SharedDuctFactor(buis);
}

double OwnGroundResistance(const TKabeltype &cable, const TResults &results, const RBuis &buis,
                           std::int32_t k)
{
    return results.T4[k] * SharedDuctFactor(buis) - DuctInsideResistance(cable, results, buis, k);
}

TKabelNetwerk KabelNetwerk(const TKabeltype &cable, const TResults &results, const RBuis &buis,
                           double Wc, double Ws, double Wa, double p, double De, double Dsheath,
                           double dc, std::int32_t k)
{
    TKabelNetwerk n;
    const TResults &r = results;
    const CableHeatCapacities q = HeatCapacities(cable, dc);
    const double T1 = cable.n_cond == 3 ? r.T1 / 3.0 : r.T1;
    const double T2 = r.T2;
    const double T3 = r.T3;
    const double nu1 = (Wc + Ws) / Wc;
    const double lambda = Wc > 0.0 ? nu1 : 1000000.0;
    const double nu2 = (Wc + Ws + Wa) / Wc;
    // What heats the layers outside the armour (the serving, a duct's inside) per conductor loss:
    // the conductor's, the sheath's and the armour's losses.
    const double outer = Wc > 0.0 ? nu2 : 1000000.0;
    const double ratio = De / Dsheath;
    const double pAccent = 1.0 / (2.0 * std::log(ratio)) - 1.0 / (ratio * ratio - 1.0);

    n.T_A = T1;
    n.Q_A = q.Qc + p * q.Qi;
    if (cable.SheConfig == scPipeType) {
        // The layers of the steady state, each heated by the losses that cross it: T2 (the
        // bedding with the pipe space) by the conductors' and sheaths', the pipe's coating T3 by
        // those with the armour's or pipe's too. T1, T2 and T3 refer to the three cores' losses
        // together, as Wc does.
        n.T_B = lambda * T2 + nu2 * T3;
        if (cable.OilDuct != odNone) {
            n.Q_B = (1.0 - p) * q.Qi + q.Qoil / lambda;
        } else {
            n.Q_B = (1.0 - p) * q.Qi + q.Qs / lambda + q.Qpipe / (2.0 * nu2);
            if (cable.ArmConfig != acNone) {
                n.Q_B += q.Qa / nu2;
            }
        }
    } else if (buis.CableInDuct) {
        // As the steady state heats them: T2 by the conductor's and sheath's losses, T3 and the
        // duct's inside by the armour's as well.
        n.T_B = lambda * T2 + outer * (T3 + DuctInsideResistance(cable, r, buis, k));
        n.Q_B = (1.0 - p) * q.Qi + (q.Qs + q.Qj) / lambda;
        // The wall lies beyond the duct's medium, which holds no heat worth counting: the
        // cable's heat reaches the wall only through the medium's resistance, so the wall has a
        // node of its own beyond it, in the middle of the wall, with the other half of the wall
        // beyond. Its capacity is shared between its inner and outer face as van Wormer's
        // coefficient shares a layer's: the node holds the inner face's share, and the outer
        // face's lies where the ground begins, as the serving's outer share of a buried cable
        // does (the ground's response from the duct's surface holds none of it). Three cables in
        // one duct warm its wall together: each holds a third of it (its rise counted three times
        // in T_B, a third of the capacity gives the wall its own time).
        if (buis.DductExt > buis.DductInt && buis.DductInt > 0.0) {
            const double Qduct = (Area(buis.DductExt / 1000.0) - Area(buis.DductInt / 1000.0)) *
                                 VolumetricHeat(buis.DuctMat) / SharedDuctFactor(buis);
            const double ratio = buis.DductExt / buis.DductInt;
            const double pWall = 1.0 / (2.0 * std::log(ratio)) - 1.0 / (ratio * ratio - 1.0);
            const double wall = outer * DuctThermalResistivity(buis.DuctMat) / (2.0 * Pi) *
                                std::log(ratio) * SharedDuctFactor(buis);
            if (Qduct > 0.0 && wall > 0.0 && wall < n.T_B) {
                n.T_C = wall / 2.0;
                n.Q_C = pWall * Qduct / outer;
                // The sheath's and armour's losses where they arise, the serving's capacity shared
                // between its faces as the wall's is.
                n.Nu = outer;
                n.Q_Bown = (1.0 - p) * q.Qi + q.Qs + pAccent * q.Qj;
                // A single-core cable's insulation in two layers of equal resistance, each with
                // its capacity in its middle, a quarter of T_A from either face, and the
                // conductor's node the conductor alone. The capacity of the insulation is all
                // that lies between the conductor and the sheath, as T1 is its resistance: the
                // layers part where half of it lies on either side (a logarithmic mean of the
                // conductor's and the sheath's inner diameters). Lumped in two by van Wormer's
                // coefficient, a thick insulation put a share of its capacity on the conductor's
                // node, and the conductor reached its rise later in the first hour than it does
                // (a 150 kV cable after an hour 6 % short of its layers cell by cell).
                const double Dus = (cable.D_she_ext - 2.0 * cable.t_she) / 1000.0;
                const double Di = Dus > dc ? Dus : dc + 2.0 * cable.t_1 / 1000.0;
                if (cable.n_cond == 1 && Di > dc && dc > 0.0) {
                    const double Dm = std::sqrt(Di * dc);
                    const double Qi1 = q.Qi * (Dm * Dm - dc * dc) / (Di * Di - dc * dc);
                    n.Q_Aown = q.Qc;
                    n.Q_M = Qi1;
                    n.Q_M2 = q.Qi - Qi1;
                    n.Q_Bown = q.Qs + pAccent * q.Qj;
                }
                n.T_S = lambda * T2 + outer * T3;
                n.Q_S = (1.0 - pAccent) * q.Qj / outer;
            }
        }
    } else if (cable.SheConfig == scSL) {
        // The further capacity of an SL cable is its armour's (none without armour).
        n.T_B = lambda * T2 + outer * T3;
        n.Q_B = (1.0 - p) * q.Qi + q.Qs / lambda + q.Qj / nu2 + q.Qa;
    } else {
        n.T_B = lambda * T2 + outer * T3;
        n.Q_B = (1.0 - p) * q.Qi + (q.Qs + pAccent * q.Qj) / lambda;
    }
    return n;
}

TTweeLus TweeLusNetwerk(double Q_A, double Q_B, double T_A, double T_B)
{
    TTweeLus l;
    const double M0 = (Q_A * (T_A + T_B) + Q_B * T_B) / 2.0;
    const double N0 = Q_A * T_A * Q_B * T_B;
    const double root = std::sqrt(M0 * M0 - N0);
    l.a = (M0 + root) / N0;
    l.b = (M0 - root) / N0;
    l.T_a = (1.0 / Q_A - l.b * (T_A + T_B)) / (l.a - l.b);
    l.T_b = T_A + T_B - l.T_a;
    return l;
}

namespace {

// The eigenvalues and eigenvectors of a symmetric n x n matrix (n at most LadderNodes; Jacobi's
// rotations): the columns of v the vectors of the values on the diagonal of m when it returns.
constexpr std::int32_t LadderNodes = 6;
using LadderMatrix = std::array<std::array<double, LadderNodes>, LadderNodes>;
void SymmetricEigen(LadderMatrix &m, LadderMatrix &v, std::int32_t n)
{
    for (std::int32_t i = 0; i < n; ++i) {
        for (std::int32_t j = 0; j < n; ++j) {
            v[i][j] = i == j ? 1.0 : 0.0;
        }
    }
    for (std::int32_t sweep = 0; sweep < 50; ++sweep) {
        double off = 0.0;
        double diagonal = 0.0;
        for (std::int32_t i = 0; i < n; ++i) {
            diagonal += std::abs(m[i][i]);
            for (std::int32_t j = i + 1; j < n; ++j) {
                off += std::abs(m[i][j]);
            }
        }
        if (!(off > 1e-15 * diagonal)) {
            return;
        }
        for (std::int32_t p = 0; p + 1 < n; ++p) {
            for (std::int32_t q = p + 1; q < n; ++q) {
                if (m[p][q] == 0.0) {
                    continue;
                }
                const double theta = (m[q][q] - m[p][p]) / (2.0 * m[p][q]);
                const double t = (theta >= 0.0 ? 1.0 : -1.0) /
                                 (std::abs(theta) + std::sqrt(theta * theta + 1.0));
                const double c = 1.0 / std::sqrt(t * t + 1.0);
                const double s = t * c;
                for (std::int32_t k = 0; k < n; ++k) {
                    const double mkp = m[k][p];
                    const double mkq = m[k][q];
                    m[k][p] = c * mkp - s * mkq;
                    m[k][q] = s * mkp + c * mkq;
                }
                for (std::int32_t k = 0; k < n; ++k) {
                    const double mpk = m[p][k];
                    const double mqk = m[q][k];
                    m[p][k] = c * mpk - s * mqk;
                    m[q][k] = s * mpk + c * mqk;
                }
                for (std::int32_t k = 0; k < n; ++k) {
                    const double vkp = v[k][p];
                    const double vkq = v[k][q];
                    v[k][p] = c * vkp - s * vkq;
                    v[k][q] = s * vkp + c * vkq;
                }
            }
        }
    }
}

} // namespace

TTweeLus NetwerkLussen(const TKabelNetwerk &netwerk)
{
    const TKabelNetwerk &n = netwerk;
    const double middle = n.T_B - n.T_C;
    if (!(n.Q_C > 0.0) || !(n.T_C > 0.0) || !(middle > 0.0)) {
        return TweeLusNetwerk(n.Q_A, n.Q_B, n.T_A, n.T_B);
    }
    // The ladder from the conductor outwards: its capacities and the resistance beyond each node,
    // the layers' own where the sheath's and armour's losses enter at node B (Nu - 1 of them), with
    // a node at the cable's surface where the serving holds its outer share.
    const bool apart = n.Nu > 1.0 && n.Q_Bown > 0.0;
    const double nu = apart ? n.Nu : 1.0;
    const bool surface = apart && n.Q_S > 0.0 && n.T_S > 0.0 && n.T_S < middle;
    std::array<double, LadderNodes> Q{};
    std::array<double, LadderNodes> T{};
    std::size_t count = 0;
    const auto node = [&](double q, double t) {
        Q[count] = q;
        T[count] = t;
        ++count;
    };
    if (apart && n.Q_M > 0.0 && n.Q_Aown > 0.0 && n.Q_M2 > 0.0) {
        node(n.Q_Aown, n.T_A / 4.0);
        node(n.Q_M, n.T_A / 2.0);
        node(n.Q_M2, n.T_A / 4.0);
    } else if (apart && n.Q_M > 0.0 && n.Q_Aown > 0.0) {
        node(n.Q_Aown, n.T_A / 2.0);
        node(n.Q_M, n.T_A / 2.0);
    } else {
        node(n.Q_A, n.T_A);
    }
    const std::size_t atB = count;
    if (surface) {
        node(n.Q_Bown, n.T_S / nu);
        node(n.Q_S * nu, (middle - n.T_S) / nu);
    } else {
        node(apart ? n.Q_Bown : n.Q_B, middle / nu);
    }
    node(n.Q_C * nu, n.T_C / nu);
    // Heat W into node j gives the conductor's node sum_i (v_0i v_ji / (sqrt(Q_A Q_j) mu_i))
    // (1 - e^(-mu_i t)) W, mu_i the eigenvalues of the conductances scaled by the capacities
    // (C^-1/2 G C^-1/2), v_i their vectors.
    LadderMatrix m{};
    std::array<double, LadderNodes> s{};
    for (std::size_t i = 0; i < count; ++i) {
        s[i] = 1.0 / std::sqrt(Q[i]);
    }
    for (std::size_t i = 0; i < count; ++i) {
        const double gIn = i > 0 ? 1.0 / T[i - 1] : 0.0;
        const double gOut = 1.0 / T[i];
        m[i][i] = (gIn + gOut) * s[i] * s[i];
        if (i + 1 < count) {
            m[i][i + 1] = -gOut * s[i] * s[i + 1];
            m[i + 1][i] = m[i][i + 1];
        }
    }
    LadderMatrix v{};
    SymmetricEigen(m, v, static_cast<std::int32_t>(count));
    std::array<std::pair<double, double>, LadderNodes> terms{};
    for (std::size_t i = 0; i < count; ++i) {
        const double heat = v[0][i] * s[0] + (nu - 1.0) * v[atB][i] * s[atB];
        terms[i] = {m[i][i], v[0][i] * s[0] * heat / m[i][i]};
    }
    std::sort(terms.begin(), terms.begin() + static_cast<std::ptrdiff_t>(count),
              [](const auto &x, const auto &y) { return x.first > y.first; });
    TTweeLus l;
    l.a = terms[0].first;
    l.T_a = terms[0].second;
    l.b = terms[1].first;
    l.T_b = terms[1].second;
    l.c = terms[2].first;
    l.T_c = terms[2].second;
    l.d = terms[3].first;
    l.T_d = terms[3].second;
    l.e = terms[4].first;
    l.T_e = terms[4].second;
    l.f = terms[5].first;
    l.T_f = terms[5].second;
    return l;
}

std::int32_t ConfiguratieType(const TCircuit &Circuit, std::int32_t n)
{
    if (Circuit.CableConfig == cThreeCore) {
        return n == 1 ? 1 : 4;
    }
    // Touching or not, the other two cables of the circuit heat the studied one: their share of
    // its rise does not vanish when the spacing closes to touching.
    return 3;
}

// ---------------------------------------------------------------------------------------------
// Responses

double KabelBereikfactor(double t, const TTweeLus &lus, const TKabelNetwerk &netwerk)
{
    return (lus.T_a * (1.0 - std::exp(-lus.a * t)) + lus.T_b * (1.0 - std::exp(-lus.b * t)) +
            lus.T_c * (1.0 - std::exp(-lus.c * t)) + lus.T_d * (1.0 - std::exp(-lus.d * t)) +
            lus.T_e * (1.0 - std::exp(-lus.e * t)) + lus.T_f * (1.0 - std::exp(-lus.f * t))) /
           (netwerk.T_A + netwerk.T_B);
}

LineSource UnitLineSource(double t, double delta, double d2, double dImage2)
{
    LineSource l;
    if (!(dImage2 > d2) || !(d2 > 0.0)) {
        return l;
    }
    l.Now = ExponentieleIntegraal(d2 / (4.0 * delta * t)) -
            ExponentieleIntegraal(dImage2 / (4.0 * delta * t));
    l.Settled = std::log(dImage2 / d2);
    return l;
}

LineSource GroundLineSource(double t, const TOmgeving &omgeving, double d2, double dImage2)
{
    const double delta = omgeving.Warmtediffusiviteit;
    const RBuisbank &bank = omgeving.Buisbank;
    const double rhoSoil = omgeving.RhoGround;
    const double rhoNear = bank.Aanwezig ? bank.Rho : rhoSoil;
    const LineSource near = UnitLineSource(t, delta, d2, dImage2);
    LineSource l{rhoNear * near.Now, rhoNear * near.Settled};
    if (bank.Aanwezig) {
        const double rb = DuctBankEquivalentRadius(bank) / 1000.0;
        const LineSource beyond = UnitLineSource(t, delta, std::max(d2, rb * rb), dImage2);
        l.Now += (rhoSoil - rhoNear) * beyond.Now;
        l.Settled += (rhoSoil - rhoNear) * beyond.Settled;
    }
    return l;
}

const double *E1Courses::At(double D, std::size_t first, std::size_t last)
{
    Course &c = m_courses[D];
    const auto values = [&](std::size_t from, std::size_t to) {
        const std::size_t count = to > from ? to - from : 0;
        std::vector<double> x(count);
        for (std::size_t m = from; m < to; ++m) {
            const double t = m_dt * static_cast<double>(m);
            x[m - from] = D / (4.0 * m_delta * t);
        }
        std::vector<double> e1(count);
        ExponentieleIntegralen(x.data(), e1.data(), count);
        m_bytes += count * sizeof(double);
        return e1;
    };
    if (c.Values.empty()) {
        c.First = first;
        c.Values = values(first, last);
        return c.Values.data();
    }
    if (first < c.First) {
        std::vector<double> before = values(first, c.First);
        c.Values.insert(c.Values.begin(), before.begin(), before.end());
        c.First = first;
    }
    const std::size_t end = c.First + c.Values.size();
    if (last > end) {
        const std::vector<double> after = values(end, last);
        c.Values.insert(c.Values.end(), after.begin(), after.end());
    }
    return c.Values.data() + (first - c.First);
}

namespace {

// UnitLineSource(t).Now at the times t = m dt, m from first up to last.
std::vector<double> UnitLineSourceNow(double delta, double d2, double dImage2, double dt,
                                      std::size_t first, std::size_t last, E1Courses *courses)
{
    const std::size_t count = last > first ? last - first : 0;
    std::vector<double> now(count, 0.0);
    if (!(dImage2 > d2) || !(d2 > 0.0)) {
        return now;
    }
    if (courses != nullptr && count > 0) {
        // The image's course first: asking for the line's may not move it (another D).
        const double *e1Image = courses->At(dImage2, first, last);
        const double *e1 = courses->At(d2, first, last);
        for (std::size_t i = 0; i < count; ++i) {
            now[i] = e1[i] - e1Image[i];
        }
        return now;
    }
    std::vector<double> x(count);
    std::vector<double> xImage(count);
    for (std::size_t m = first; m < last; ++m) {
        const double t = dt * static_cast<double>(m);
        x[m - first] = d2 / (4.0 * delta * t);
        xImage[m - first] = dImage2 / (4.0 * delta * t);
    }
    std::vector<double> e1(count);
    std::vector<double> e1Image(count);
    ExponentieleIntegralen(x.data(), e1.data(), count);
    ExponentieleIntegralen(xImage.data(), e1Image.data(), count);
    for (std::size_t i = 0; i < count; ++i) {
        now[i] = e1[i] - e1Image[i];
    }
    return now;
}

} // namespace

std::vector<double> GroundLineSourceNow(const TOmgeving &omgeving, double d2, double dImage2,
                                        double dt, std::size_t first, std::size_t last,
                                        E1Courses *courses)
{
    // As GroundLineSource, point by point.
    const double delta = omgeving.Warmtediffusiviteit;
    const RBuisbank &bank = omgeving.Buisbank;
    const double rhoSoil = omgeving.RhoGround;
    const double rhoNear = bank.Aanwezig ? bank.Rho : rhoSoil;
    std::vector<double> now = UnitLineSourceNow(delta, d2, dImage2, dt, first, last, courses);
    for (double &v : now) {
        v = rhoNear * v;
    }
    if (bank.Aanwezig) {
        const double rb = DuctBankEquivalentRadius(bank) / 1000.0;
        const std::vector<double> beyond =
            UnitLineSourceNow(delta, std::max(d2, rb * rb), dImage2, dt, first, last, courses);
        for (std::size_t i = 0; i < now.size(); ++i) {
            now[i] += (rhoSoil - rhoNear) * beyond[i];
        }
    }
    return now;
}

} // namespace kelvo
