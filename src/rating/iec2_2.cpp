#include "rating/iec2_2.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace kelvo {

namespace {

constexpr double Pi = std::numbers::pi;

// Indexed by the ordinal of TConfigAir.
constexpr std::array<RHeatDissipationConstants, 13> HeatDissipationTable{{
    {0.21, 3.94, 0.60}, // caSingle
    {0.21, 3.94, 0.60}, // caSingleCable
    {0.29, 2.35, 0.50}, // ca2TouchingH
    {0.96, 1.25, 0.20}, // ca3Trefoil
    {0.62, 1.95, 0.25}, // ca3TouchingH
    {1.42, 0.86, 0.25}, // ca2TouchingV
    {0.75, 2.80, 0.30}, // ca2SpacedV
    {1.61, 0.42, 0.20}, // ca3TouchingV
    {1.31, 2.00, 0.20}, // ca3SpacedV
    {1.69, 0.63, 0.25}, // caSingleWall
    {0.94, 0.79, 0.20}, // caTrefoilWall
    {0.21, 3.94, 0.60}, // caGroups
    {0.21, 3.94, 0.60}, // caNone
}};

// One row of the group reduction factors, as a function of the clearance ratio r = e / De*.
// `value` holds from touching up to `limit`, the clearance up to which the circuits heat each
// other as if touching. Their mutual heating does not end there at once: it fades as the
// clearance grows, so beyond `limit` the factor goes linearly from `value` to where it ends at
// FadeEnd times `limit`: 1 for a row without a formula, the formula's value for a row with one
// (formulaLimit > 0). A row with a formula a * r^b then follows the formula up to
// `formulaLimit`; the formula falls below 1 shortly before that, where the factor stays 1
// (circuits that no longer heat each other are rated as each alone, never above it). The rating
// is thus continuous in the spacing, never rises as the circuits move closer, and the factor is
// nowhere below the table's (the fade runs above the formula, which falls ever less steeply).
struct GroupFactorRow {
    std::int32_t n;
    std::int32_t N;
    double limit;
    double value;
    double formulaLimit;
    double a;
    double b;
};

constexpr std::array<GroupFactorRow, 4> HorizontalRows{{
    {1, 2, 1.0, 1.2, 0.0, 0.0, 0.0},
    {1, 3, 1.5, 1.25, 0.0, 0.0, 0.0},
    {3, 2, 0.5, 1.41, 0.0, 0.0, 0.0},
    {3, 3, 0.75, 1.65, 0.0, 0.0, 0.0},
}};

constexpr std::array<GroupFactorRow, 3> VerticalRows{{
    {1, 2, 0.5, 1.39, 4.0, 1.106, -0.078},
    {3, 2, 0.5, 1.35, 2.0, 1.085, -0.128},
    {3, 3, 0.5, 1.57, 4.0, 1.19, -0.135},
}};

// Where the fade of a row ends, as a multiple of its `limit`.
constexpr double FadeEnd = 2.0;

// The formula of a row with one, never below 1; 1 for a row without.
double RowFormula(const GroupFactorRow &row, double r)
{
    if (row.formulaLimit <= 0.0 || r >= row.formulaLimit) {
        return 1.0;
    }
    return std::max(1.0, row.a * std::pow(r, row.b));
}

double RowFactor(const GroupFactorRow &row, double r)
{
    if (!(r > row.limit)) {
        return row.value; // also a clearance that is not a number
    }
    const double end = FadeEnd * row.limit;
    if (r >= end) {
        return RowFormula(row, r);
    }
    const double atEnd = RowFormula(row, end);
    return row.value + (atEnd - row.value) * (r - row.limit) / (end - row.limit);
}

template <std::size_t Size>
double GroupFactor(const std::array<GroupFactorRow, Size> &rows, std::int32_t n, std::int32_t N,
                   double DeAst, double e)
{
    for (const GroupFactorRow &row : rows) {
        if (row.n == n && row.N == N) {
            return RowFactor(row, e / DeAst);
        }
    }
    return 1.0;
}

// The bracket T1/n + T2 (1 + λ1) + T3 (1 + λ1 + λ2) shared by the solar rise and KA.
double InternalResistanceSum(double n, double T1, double T2, double T3, double lambda1,
                             double lambda2)
{
    return T1 / n + T2 * (1.0 + lambda1) + T3 * (1.0 + lambda1 + lambda2);
}

} // namespace

RHeatDissipationConstants HeatDissipationConstants(TConfigAir config)
{
    const auto index = static_cast<std::size_t>(config);
    return index < HeatDissipationTable.size() ? HeatDissipationTable[index]
                                               : HeatDissipationTable[0];
}

double HeatDissipationCoefficient(TConfigAir config, double DeAst)
{
    const RHeatDissipationConstants c = HeatDissipationConstants(config);
    return c.Z / std::pow(DeAst * 0.001, c.g) + c.E;
}

double HorizontalGroupFactor(std::int32_t n, std::int32_t N, double DeAst, double e)
{
    return GroupFactor(HorizontalRows, n, N, DeAst, e);
}

double VerticalGroupFactor(std::int32_t n, std::int32_t N, double DeAst, double e)
{
    return GroupFactor(VerticalRows, n, N, DeAst, e);
}

double GroupFactorsInAir(TConfigAir config, std::int32_t n, std::int32_t Nh, std::int32_t Nv,
                         double DeAst, double Sh, double Sv)
{
    // A multi-core cable is a single cable; a circuit of single-core cables a trefoil.
    double h = HeatDissipationCoefficient(n == 3 ? caSingle : ca3Trefoil, DeAst);
    // The factors depend on the clearance relative to the diameter only. They were derived for
    // diameters of 13 to 76 mm; thicker and thinner cables heat each other no less, so they get
    // the factors of the nearest end of that range at the same clearance ratio, which are the
    // same numbers.
    if (config == caGroups) {
        const double w = n == 3 ? DeAst : 2.0 * DeAst;
        h = h / HorizontalGroupFactor(n, Nh, DeAst, Sh - w) /
            VerticalGroupFactor(n, Nv, DeAst, Sv - w);
    }
    return h;
}

RT4Surroundings CalcT4InAirChecked(const TKabeltype &cable, TConfigAir config, TLay laying,
                                   const RGeul &trough, double dTheta, double H, double sigma,
                                   double DeAst, double T1, double T2, double T3, double lambda1,
                                   double lambda2, double Wd, double Wtr, double Sh, double Sv,
                                   std::int32_t Nh, std::int32_t Nv)
{
    RT4Surroundings result;
    if (!(DeAst > 0.0) || !std::isfinite(DeAst)) {
        result.status = T4StatusNoTemperatureRise;
        return result;
    }

    const std::int32_t nCores = cable.n_cond == 1 ? 1 : 3;
    const double n = nCores;
    const double lossFactor = 1.0 + lambda1 + lambda2;
    const double De = DeAst * 0.001;
    const double resistanceSum = InternalResistanceSum(n, T1, T2, T3, lambda1, lambda2);

    const double dThetaDs = laying == lSolar ? sigma * De * H / lossFactor * resistanceSum : 0.0;
    const double dThetaTr = trough.CableInTrough && trough.TroughFilling == tfUnFilled
                                ? Wtr / (3.0 * trough.Perimeter)
                                : 0.0;

    const double h = config == caGroups ? GroupFactorsInAir(config, nCores, Nh, Nv, DeAst, Sh, Sv)
                                        : HeatDissipationCoefficient(config, DeAst);
    const double KA = Pi * De * h / lossFactor * resistanceSum;

    const double dThetaD =
        Wd != 0.0 ? Wd * ((1.0 / lossFactor - 0.5) * T1 - n * lambda2 * T2 / lossFactor) : 0.0;

    // Driving temperature of the surface rise; a NaN (for instance 0/0 from an empty trough
    // without perimeter) counts as not positive.
    const double D = dTheta - dThetaTr + dThetaD + dThetaDs;

    double x = 2.0; // fourth root of the surface temperature rise
    if (!(D > 0.0)) {
        result.status = T4StatusNoTemperatureRise;
    } else {
        for (int step = 0; step < 100; ++step) {
            const double base = D / (1.0 + KA * x);
            if (!(base > 0.0) || !std::isfinite(base)) {
                // A negative KA (loss factors below -1) cannot drive the iteration.
                result.status = T4StatusNoTemperatureRise;
                x = 2.0;
                break;
            }
            const double next = std::sqrt(std::sqrt(base));
            const bool settled = std::fabs(next - x) <= 0.001;
            x = next;
            if (settled) {
                break;
            }
        }
    }

    const double T4 = 1.0 / (Pi * De * h * x);
    if (!std::isfinite(T4)) {
        result.status = T4StatusNoTemperatureRise;
        return result;
    }
    result.T4s = T4;
    result.T4s_accent = T4;
    return result;
}

RT4Surroundings CalcT4InAir(const TKabeltype &cable, TConfigAir config, TLay laying,
                            const RGeul &trough, double dTheta, double H, double sigma,
                            double DeAst, double T1, double T2, double T3, double lambda1,
                            double lambda2, double Wd, double Wtr, double Sh, double Sv,
                            std::int32_t Nh, std::int32_t Nv)
{
    return CalcT4InAirChecked(cable, config, laying, trough, dTheta, H, sigma, DeAst, T1, T2, T3,
                              lambda1, lambda2, Wd, Wtr, Sh, Sv, Nh, Nv);
}

} // namespace kelvo
