#include "rating/iec1_2.h"

#include "base/utils.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kelvo {

namespace {

// Header values of the correction tables.
constexpr std::array<double, 7> MRows{0.1, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0};
constexpr std::array<double, 9> F1Columns{0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.45, 0.5};
constexpr std::array<double, 10> F2Rows{0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0};
constexpr std::array<double, 5> F3Planes{0.2, 0.4, 0.6, 0.8, 1.0};
constexpr std::array<double, 5> F3Columns{0.1, 0.2, 0.3, 0.4, 0.5};

using F1Table = std::array<std::array<double, 9>, 7>;

// F1 by m (rows) and d/2s (columns), one table per pair of positions (1 and 4, 2 and 5, 3 and 6).
constexpr std::array<F1Table, 3> F1Tables{{
    {{
        {1.007, 1.015, 1.028, 1.044, 1.064, 1.089, 1.118, 1.154, 1.197},
        {1.023, 1.051, 1.093, 1.148, 1.220, 1.309, 1.420, 1.554, 1.714},
        {1.033, 1.076, 1.140, 1.228, 1.347, 1.503, 1.706, 1.970, 2.299},
        {1.037, 1.085, 1.158, 1.261, 1.405, 1.606, 1.887, 2.284, 2.826},
        {1.037, 1.087, 1.163, 1.274, 1.432, 1.662, 2.003, 2.527, 3.321},
        {1.037, 1.087, 1.164, 1.278, 1.444, 1.693, 2.081, 2.720, 3.792},
        {1.037, 1.087, 1.164, 1.279, 1.449, 1.711, 2.135, 2.876, 4.244},
    }},
    {{
        {1.001, 1.002, 1.004, 1.006, 1.009, 1.013, 1.017, 1.022, 1.028},
        {1.003, 1.007, 1.012, 1.018, 1.025, 1.033, 1.040, 1.047, 1.050},
        {1.006, 1.015, 1.027, 1.043, 1.064, 1.090, 1.121, 1.157, 1.193},
        {1.009, 1.021, 1.039, 1.065, 1.101, 1.150, 1.218, 1.306, 1.413},
        {1.010, 1.025, 1.047, 1.080, 1.128, 1.198, 1.301, 1.450, 1.654},
        {1.011, 1.027, 1.052, 1.091, 1.148, 1.234, 1.366, 1.575, 1.892},
        {1.012, 1.029, 1.056, 1.098, 1.161, 1.260, 1.417, 1.681, 2.123},
    }},
    {{
        {0.999, 0.998, 0.996, 0.994, 0.991, 0.998, 0.984, 0.979, 0.973},
        {0.991, 0.980, 0.964, 0.944, 0.919, 0.889, 0.853, 0.812, 0.766},
        {0.994, 0.986, 0.975, 0.962, 0.947, 0.931, 0.915, 0.900, 0.891},
        {1.000, 1.001, 1.002, 1.007, 1.017, 1.036, 1.068, 1.124, 1.214},
        {1.006, 1.013, 1.027, 1.048, 1.082, 1.137, 1.226, 1.374, 1.608},
        {1.010, 1.023, 1.045, 1.080, 1.134, 1.220, 1.364, 1.608, 2.017},
        {1.013, 1.031, 1.060, 1.104, 1.174, 1.287, 1.477, 1.816, 2.422},
    }},
}};

using F2Table = std::array<std::array<double, 6>, 10>;

// F2 by s/a (rows) and position 1..6 (columns): [0] both circuits with the same phase sequence,
// [1] any other pair of phase sequences.
constexpr std::array<F2Table, 2> F2Tables{{
    {{
        {0.9871, 0.9861, 0.9854, 0.9849, 0.9861, 0.9875},
        {0.9651, 0.9588, 0.9562, 0.9554, 0.9588, 0.9656},
        {0.9432, 0.9286, 0.9271, 0.9259, 0.9286, 0.9438},
        {0.9238, 0.8990, 0.9065, 0.9049, 0.8990, 0.9243},
        {0.9069, 0.8714, 0.8993, 0.8974, 0.8713, 0.9075},
        {0.8924, 0.8461, 0.9089, 0.9067, 0.8461, 0.8929},
        {0.8800, 0.8232, 0.9372, 0.9351, 0.8231, 0.8804},
        {0.8692, 0.8024, 0.9859, 0.9842, 0.8023, 0.8696},
        {0.8598, 0.7836, 1.0562, 1.0552, 0.7835, 0.8601},
        {0.8561, 0.7665, 1.1487, 1.1490, 0.7665, 0.8517},
    }},
    {{
        {1.0110, 1.0141, 1.0185, 1.0185, 1.0141, 1.0110},
        {1.0286, 1.0421, 1.0696, 1.0696, 1.0421, 1.0286},
        {1.0456, 1.0742, 1.1504, 1.1504, 1.0742, 1.0456},
        {1.0605, 1.1066, 1.2593, 1.2593, 1.1066, 1.0605},
        {1.0736, 1.1378, 1.3953, 1.3953, 1.1378, 1.0736},
        {1.0849, 1.1673, 1.5580, 1.5580, 1.1673, 1.0849},
        {1.0948, 1.1948, 1.7471, 1.7471, 1.1948, 1.0948},
        {1.1035, 1.2204, 1.9623, 1.9623, 1.2204, 1.1035},
        {1.1111, 1.2441, 2.2037, 2.2037, 1.2441, 1.1111},
        {1.1180, 1.2662, 2.4711, 2.4711, 1.2662, 1.1180},
    }},
}};

// One known plane of an F3 table: m (rows) by d/2s (columns) at one s/a.
struct F3Plane {
    int table; // 0..5 same phase sequence, position 1..6; 6..8 mixed: positions 1/6, 2/5, 3/4
    int plane; // index into F3Planes
    std::array<std::array<double, 5>, 7> values;
};

// The known planes; every other plane of the nine F3 tables is unknown.
constexpr std::array<F3Plane, 2> F3KnownPlanes{{
    {0,
     0,
     {{
         {1.000, 0.998, 1.000, 1.000, 1.000},
         {1.000, 0.997, 0.995, 0.991, 0.982},
         {0.999, 0.997, 0.992, 0.984, 0.970},
         {1.000, 0.997, 0.992, 0.984, 0.974},
         {0.999, 0.997, 0.992, 0.987, 0.980},
         {0.999, 0.997, 0.994, 0.989, 0.987},
         {1.000, 0.997, 0.994, 0.992, 0.993},
     }}},
    {0,
     4,
     {{
         {1.000, 1.001, 1.003, 1.005, 1.007},
         {0.999, 0.997, 0.992, 0.983, 0.962},
         {0.998, 0.990, 0.973, 0.938, 0.877},
         {0.997, 0.985, 0.962, 0.918, 0.842},
         {0.995, 0.993, 0.957, 0.913, 0.840},
         {0.995, 0.982, 0.956, 0.915, 0.852},
         {0.996, 0.981, 0.956, 0.919, 0.866},
     }}},
}};

const F3Plane *FindF3Plane(int table, int plane)
{
    for (const F3Plane &p : F3KnownPlanes) {
        if (p.table == table && p.plane == plane) {
            return &p;
        }
    }
    return nullptr;
}

bool SamePhaseSequence(TPhaseSequence phases1, TPhaseSequence phases2)
{
    return (phases1 == psRight && phases2 == psRight) || (phases1 == psLeft && phases2 == psLeft);
}

void CheckPosition(int position)
{
    if (position < 1 || position > 6) {
        throw RangeError();
    }
}

// Lower index of the header interval holding x: floor(scale * x) + shift, kept inside the
// table so that rounding at a header value cannot step past its last interval.
int IntervalIndex(double x, double scale, int shift, int last)
{
    const int i = static_cast<int>(std::floor(scale * x)) + shift;
    return std::clamp(i, 0, last);
}

// Fraction of the way from header[i] to header[i + 1].
template <std::size_t N> double Fraction(const std::array<double, N> &header, int i, double x)
{
    const double span = header[i + 1] - header[i];
    return span == 0.0 ? 0.0 : (x - header[i]) / span;
}

// Cable positions looked up by the calculated circuit's cables 1..3.
struct PositionRow {
    std::array<int, 3> f1;
    std::array<int, 3> f23;
};

PositionRow Positions(TPhaseSequence phases1, TPhaseSequence phases2, int circuitPosition)
{
    const bool first = circuitPosition == 0;
    if (phases1 == psRight && phases2 == psRight) {
        return first ? PositionRow{{1, 2, 3}, {1, 2, 3}} : PositionRow{{1, 2, 3}, {4, 5, 6}};
    }
    if (phases1 == psLeft && phases2 == psLeft) {
        return first ? PositionRow{{3, 2, 1}, {6, 5, 4}} : PositionRow{{3, 2, 1}, {3, 2, 1}};
    }
    return first ? PositionRow{{1, 2, 3}, {1, 2, 3}} : PositionRow{{3, 2, 1}, {4, 5, 6}};
}

} // namespace

double TwoCircuitFactorF1(int position, double m, double d2s)
{
    CheckPosition(position);
    if (!(m >= 0.1 && m < 3.0 && d2s >= 0.1 && d2s < 0.5)) {
        return 1.0;
    }
    const F1Table &v = F1Tables[(position - 1) % 3];
    const int i = IntervalIndex(m, 2.0, 0, 5);
    const int j = IntervalIndex(d2s, 20.0, -2, 7);
    const double tm = Fraction(MRows, i, m);
    const double tc = Fraction(F1Columns, j, d2s);
    return v[i][j] + (v[i + 1][j] - v[i][j]) * tm + (v[i][j + 1] - v[i][j]) * tc +
           (v[i + 1][j + 1] + v[i][j] - v[i][j + 1] - v[i + 1][j]) * tm * tc;
}

double TwoCircuitFactorF2(int position, TPhaseSequence phases1, TPhaseSequence phases2, double sa)
{
    CheckPosition(position);
    if (!(sa >= 0.1 && sa < 1.0)) {
        return 1.0;
    }
    const F2Table &v = F2Tables[SamePhaseSequence(phases1, phases2) ? 0 : 1];
    const int r = IntervalIndex(sa, 10.0, -1, 8);
    const int col = position - 1;
    return v[r][col] + Fraction(F2Rows, r, sa) * (v[r + 1][col] - v[r][col]);
}

double TwoCircuitFactorF3(int position, TPhaseSequence phases1, TPhaseSequence phases2, double m,
                          double sa, double d2s)
{
    CheckPosition(position);
    if (!(m >= 0.1 && m < 3.0 && sa >= 0.0 && sa < 1.0 && d2s >= 0.1 && d2s < 0.5)) {
        return 1.0;
    }
    int table = 0;
    if (SamePhaseSequence(phases1, phases2)) {
        table = position - 1;
    } else {
        // Mixed sequences: one table for positions 1 and 6, one for 2 and 5, one for 3 and 4.
        table = 6 + std::min(position, 7 - position) - 1;
    }
    const int i = IntervalIndex(m, 2.0, 0, 5);
    const int c = IntervalIndex(d2s, 10.0, -1, 3);
    const double tm = Fraction(MRows, i, m);
    const double tc = Fraction(F3Columns, c, d2s);
    // The value of plane k (-1: no further correction where the circuits lie far apart, s/a = 0).
    const auto planeValue = [&](int k) {
        const F3Plane *plane = k >= 0 ? FindF3Plane(table, k) : nullptr;
        if (plane == nullptr) {
            return 1.0; // an unknown plane: no further correction
        }
        const auto &v = plane->values;
        return v[i][c] * (1.0 - tm) * (1.0 - tc) + v[i + 1][c] * tm * (1.0 - tc) +
               v[i][c + 1] * (1.0 - tm) * tc + v[i + 1][c + 1] * tm * tc;
    };
    // Linear in s/a between the planes, from 1 at s/a = 0 to the first plane at 0.2.
    const int k = static_cast<int>(std::floor(5.0 * sa)) - 1;
    const int lower = std::clamp(k, -1, 3);
    const double from = lower < 0 ? 0.0 : F3Planes[static_cast<std::size_t>(lower)];
    const double tk = (sa - from) / 0.2;
    return (1.0 - tk) * planeValue(lower) + tk * planeValue(lower + 1);
}

TLambdaArray EddyLossTwoCircuitsFlat(TPhaseSequence phases1, TPhaseSequence phases2,
                                     int circuitPosition, double Rs, double R, double m, double s,
                                     double a, double d, double gs, double E)
{
    TLambdaArray lambda{};
    const double d2s = d / (2.0 * s);
    const double mFactor = m * m / (1.0 + m * m);

    // Below m = 0.1 the formula without the tables' corrections.
    TLambdaArray without{};
    const double outer0 = 1.5 * mFactor * d2s * d2s;
    without[1] = Rs / R * outer0;
    without[2] = 4.0 * Rs / R * outer0;
    without[3] = Rs / R * outer0;
    if (m < EddyCorrectionsFrom - EddyCorrectionsBand) {
        return without;
    }

    if (m <= 1.0) {
        E = 0.0;
    }
    // The tables are read at m, d/2s and s/a held inside their ranges: beyond an edge its values
    // hold, so that the factors do not jump there. Circuits closer than s (s/a above 1, or
    // touching) are read at the closest the tables know.
    constexpr double Inside = 1e-12;
    const double mTable = std::clamp(m, 0.1, 3.0 - Inside);
    const double d2sTable = std::clamp(d2s, 0.1, 0.5 - Inside);
    const double sa = a > 0.0 ? std::min(s / a, 1.0 - Inside) : 1.0 - Inside;
    const PositionRow positions = Positions(phases1, phases2, circuitPosition);
    for (int cable = 1; cable <= 3; ++cable) {
        const double lambda0 = (cable == 2 ? 6.0 : 1.5) * mFactor * d2s * d2s;
        const double f1 = TwoCircuitFactorF1(positions.f1[cable - 1], mTable, d2sTable);
        const int p23 = positions.f23[cable - 1];
        const double f2 = TwoCircuitFactorF2(p23, phases1, phases2, sa);
        const double f3 = TwoCircuitFactorF3(p23, phases1, phases2, mTable, sa, d2sTable);
        lambda[cable] = AcrossEddyCorrectionsStep(without[cable],
                                                  Rs / R * (lambda0 * f1 * f2 * f3 * gs + E), m);
    }
    return lambda;
}

} // namespace kelvo
