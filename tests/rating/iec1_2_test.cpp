#include "base/utils.h"
#include "rating/iec1_2.h"

#include <cmath>
#include <gtest/gtest.h>
#include <utility>

namespace kelvo {
namespace {

// Expected values are worked out by hand from the interpolation rules and the printed tables.

struct F1Case {
    int position;
    double m;
    double d2s;
    double expected;
};

TEST(TwoCircuitFactorF1, InterpolatesBilinearlyAndIsOneOutsideTheTable)
{
    const F1Case cases[] = {
        {1, 0.5, 0.15, 1.051},            // grid point: rows 0.5/1.0, columns 0.15/0.2
        {1, 0.75, 0.125, 1.04575},        // centre of a cell: mean of its four corners
        {4, 0.75, 0.125, 1.04575},        // positions 1 and 4 share a table
        {3, 1.2, 0.33, 0.9738},           // table of positions 3 and 6
        {5, 2.7, 0.47, 1.7642},           // table of positions 2 and 5, last cell
        {1, 2.9999999, 0.4999999, 4.244}, // upper corner stays inside the table
        {1, 0.1, 0.1, 1.007},             // lower corner
        {1, 3.0, 0.3, 1.0},               // m at the upper bound: no correction
        {1, 0.09, 0.3, 1.0},              // m below the table
        {2, 1.0, 0.07, 1.0},              // d/2s between 0.05 and 0.1: no correction
        {2, 1.0, 0.5, 1.0},               // d/2s at the upper bound
    };
    for (const F1Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "position " << c.position << " m " << c.m << " d/2s " << c.d2s);
        EXPECT_NEAR(TwoCircuitFactorF1(c.position, c.m, c.d2s), c.expected, 1e-4);
    }
}

struct F2Case {
    int position;
    TPhaseSequence first;
    TPhaseSequence second;
    double sa;
    double expected;
};

TEST(TwoCircuitFactorF2, ChoosesTheTableByPhaseSequencesAndInterpolatesLinearly)
{
    const F2Case cases[] = {
        {1, psRight, psRight, 0.35, 0.9335}, // between rows 0.3 and 0.4
        {6, psLeft, psLeft, 0.95, 0.8559},   // both left: same table as both right
        {3, psRight, psLeft, 0.35, 1.20485}, // mixed table
        {2, psRight, psNone, 0.1, 1.0141},   // any other pair uses the mixed table
        {4, psNone, psNone, 0.2, 1.0696},    // two circuits without sequence: mixed table
        {5, psRight, psRight, 0.9999999, 0.7665},
        {1, psRight, psRight, 0.05, 1.0}, // below the table
        {1, psRight, psRight, 1.0, 1.0},  // circuits closer than s
    };
    for (const F2Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "position " << c.position << " s/a " << c.sa);
        EXPECT_NEAR(TwoCircuitFactorF2(c.position, c.first, c.second, c.sa), c.expected, 1e-5);
    }
}

struct F3Case {
    int position;
    TPhaseSequence first;
    TPhaseSequence second;
    double m;
    double sa;
    double d2s;
    double expected;
};

// The known planes, with 1 for an unknown plane and for s/a = 0 between which F3 goes linearly.
// At m 0.75 and d/2s 0.35 the plane s/a = 0.2 gives 0.9905 (the mean of 0.995, 0.991, 0.992
// and 0.984) and the plane 1.0 gives 0.9715 (the mean of 0.992, 0.983, 0.973 and 0.938).
TEST(TwoCircuitFactorF3, UsesTheKnownPlanesAndGoesLinearlyToOneBesideThem)
{
    const F3Case cases[] = {
        {1, psRight, psRight, 0.5, 0.2, 0.3, 0.995},  // grid point of the plane s/a = 0.2
        {1, psLeft, psLeft, 0.75, 0.2, 0.35, 0.9905}, // centre of a cell of that plane
        {1, psRight, psRight, 0.1, 0.2, 0.1, 1.000},
        {1, psRight, psRight, 0.75, 0.3, 0.35, 0.99525},   // half way to the unknown plane 0.4
        {1, psRight, psRight, 0.75, 0.4, 0.35, 1.0},       // on the unknown plane 0.4
        {1, psRight, psRight, 0.75, 0.9, 0.35, 0.98575},   // half way from 0.8 to the plane 1.0
        {1, psRight, psRight, 0.75, 0.15, 0.35, 0.992875}, // three quarters from s/a = 0
        {1, psRight, psRight, 0.75, 0.0, 0.35, 1.0},       // far apart
        {2, psRight, psRight, 0.75, 0.2, 0.35, 1.0},       // table of position 2 is unknown
        {1, psRight, psLeft, 0.75, 0.2, 0.35, 1.0},        // mixed tables are unknown
        {1, psRight, psRight, 3.0, 0.2, 0.3, 1.0},         // m at the upper bound
        {1, psRight, psRight, 0.5, 0.2, 0.5, 1.0},         // d/2s at the upper bound
        {1, psRight, psRight, 0.5, 1.0, 0.3, 1.0},         // s/a of 1 or more
    };
    for (const F3Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "position " << c.position << " m " << c.m << " s/a "
                                        << c.sa << " d/2s " << c.d2s);
        EXPECT_NEAR(TwoCircuitFactorF3(c.position, c.first, c.second, c.m, c.sa, c.d2s), c.expected,
                    1e-12);
    }
}

TEST(TwoCircuitFactors, PositionOutsideOneToSixRaises)
{
    for (const int position : {0, 7, -1}) {
        EXPECT_THROW(TwoCircuitFactorF1(position, 1.0, 0.3), RangeError);
        EXPECT_THROW(TwoCircuitFactorF2(position, psRight, psRight, 0.5), RangeError);
        EXPECT_THROW(TwoCircuitFactorF3(position, psRight, psRight, 1.0, 0.4, 0.3), RangeError);
    }
}

// Two aluminium-sheathed circuits: Rs 1.2e-4 Ohm/m, R 4e-5 Ohm/m, s 140 mm, d 68.6 mm at 50 Hz,
// so m = 0.2618, d/2s = 0.245; gs and E as the single-circuit formula gives them.
constexpr double Rs = 1.2e-4;
constexpr double R = 4e-5;
constexpr double S = 140.0;
constexpr double D = 68.6;
constexpr double M = 0.2617993877991494;
constexpr double Gs = 1.0073589909172005;
constexpr double E = 6.186053761096075e-05;

struct PairCase {
    TPhaseSequence first;
    TPhaseSequence second;
    int circuitPosition;
    double a;
    double expected[3];
};

TEST(EddyLossTwoCircuitsFlat, CablesLookUpTheirPositionsByPhaseSequenceAndPlace)
{
    const PairCase cases[] = {
        // s/a = 0.28: F3 of position 1 with equal sequences goes 40 % of the way from its plane
        // 0.2 (0.997767 at m 0.2618, d/2s 0.245) to 1 at the unknown plane 0.4, 0.998660; the
        // other positions' F3 are unknown and 1.
        {psRight, psRight, 0, 500.0, {0.0178852103891, 0.065934568837, 0.0158705742571}},
        {psRight, psRight, 1, 500.0, {0.0176109598114, 0.065934568837, 0.016129832877}},
        {psLeft, psLeft, 0, 500.0, {0.016129832877, 0.065934568837, 0.0176109598114}},
        {psLeft, psLeft, 1, 500.0, {0.0158705742571, 0.065934568837, 0.0178852103891}},
        {psRight, psLeft, 0, 500.0, {0.0196975126802, 0.0753269856979, 0.0192953738213}},
        {psRight, psLeft, 1, 500.0, {0.0192953738213, 0.0753269856979, 0.0196975126802}},
        {psLeft, psRight, 7, 500.0, {0.0192953738213, 0.0753269856979, 0.0196975126802}},
        // s/a = 0.2 exactly: position 1 with equal sequences takes F3 from the known plane.
        {psRight, psRight, 0, 700.0, {0.018199604383, 0.0676389461192, 0.0162666071095}},
        {psLeft, psLeft, 1, 700.0, {0.0162666071095, 0.0676389461192, 0.018199604383}},
        {psRight, psLeft, 0, 700.0, {0.0194404735587, 0.0735153793814, 0.0181957362103}},
    };
    for (const PairCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "sequences " << static_cast<int>(c.first) << "/"
                                        << static_cast<int>(c.second) << " position "
                                        << c.circuitPosition << " a " << c.a);
        const TLambdaArray l = EddyLossTwoCircuitsFlat(c.first, c.second, c.circuitPosition, Rs, R,
                                                       M, S, c.a, D, Gs, E);
        for (int i = 1; i <= 3; ++i) {
            EXPECT_NEAR(l[i], c.expected[i - 1], 1e-9 * c.expected[i - 1]) << "cable " << i;
        }
    }
}

TEST(EddyLossTwoCircuitsFlat, SmallMUsesTheSimpleFormulaWithoutTablesGsOrE)
{
    const TLambdaArray l = EddyLossTwoCircuitsFlat(psRight, psLeft, 0, Rs, R, 0.05, S, 500.0, D,
                                                   /*gs*/ 3.0, /*E*/ 9.0);
    EXPECT_NEAR(l[1], 0.000673597256858, 1e-15);
    EXPECT_DOUBLE_EQ(l[3], l[1]);
    EXPECT_DOUBLE_EQ(l[2], 4.0 * l[1]);
}

TEST(EddyLossTwoCircuitsFlat, ExtraTermIsDroppedUpToMOfOneAndKeptAbove)
{
    const TLambdaArray withoutE =
        EddyLossTwoCircuitsFlat(psRight, psRight, 0, Rs, R, 0.8, S, 500.0, D, Gs, /*E*/ 5.0);
    // F3 of cable 1: 40 % of the way from 0.99529 (plane 0.2 at m 0.8) to 1.
    EXPECT_NEAR(withoutE[1], 0.119250003860, 1e-11);
    EXPECT_NEAR(withoutE[2], 0.409604721374, 1e-11);
    EXPECT_NEAR(withoutE[3], 0.0947414363158, 1e-11);

    const TLambdaArray atOne =
        EddyLossTwoCircuitsFlat(psRight, psRight, 0, Rs, R, 1.0, S, 500.0, D, Gs, 0.0);
    const TLambdaArray atOneWithE =
        EddyLossTwoCircuitsFlat(psRight, psRight, 0, Rs, R, 1.0, S, 500.0, D, Gs, 5.0);
    EXPECT_DOUBLE_EQ(atOneWithE[2], atOne[2]);

    const TLambdaArray above =
        EddyLossTwoCircuitsFlat(psRight, psRight, 0, Rs, R, 1.1, S, 500.0, D, Gs, 0.0);
    const TLambdaArray aboveWithE =
        EddyLossTwoCircuitsFlat(psRight, psRight, 0, Rs, R, 1.1, S, 500.0, D, Gs, 5.0);
    EXPECT_NEAR(aboveWithE[2] - above[2], Rs / R * 5.0, 1e-9);
}

// Across every edge of the tables' ranges the factors go on without a step: beyond an edge the
// edge's values hold (m of 3 and more, d/2s below 0.1 or up to 0.5, circuits closer than s or
// touching), and F3 passes its printed plane s/a = 0.2 continuously.
TEST(EddyLossTwoCircuitsFlat, ContinuousAcrossTheEdgesOfTheTables)
{
    struct Edge {
        const char *name;
        double m, s, a;    // at the edge
        double dm, ds, da; // the direction in which it is crossed
    };
    const Edge edges[] = {
        {"m = 3", 3.0, S, 500.0, 1.0, 0.0, 0.0},
        {"d/2s = 0.1", M, D / 0.2, 1000.0, 0.0, 1.0, 0.0},
        {"d/2s towards 0.5", M, D * 1.0000001, 500.0, 0.0, -1.0, 0.0},
        {"s/a = 1", M, S, S, 0.0, 0.0, -1.0},
        {"s/a = 0.2", M, S, 5.0 * S, 0.0, 0.0, 1.0},
    };
    for (const Edge &e : edges) {
        for (const TPhaseSequence second : {psRight, psLeft}) {
            SCOPED_TRACE(testing::Message()
                         << e.name << (second == psRight ? ", same" : ", mixed"));
            const auto at = [&](double t) {
                return EddyLossTwoCircuitsFlat(psRight, second, 0, Rs, R, e.m + t * e.dm,
                                               e.s + t * e.ds * e.s, e.a + t * e.da * e.a, D, Gs,
                                               E);
            };
            const TLambdaArray before = at(-1e-9);
            const TLambdaArray after = at(1e-9);
            for (int i = 1; i <= 3; ++i) {
                EXPECT_NEAR(after[i], before[i], 1e-6 * before[i]) << "cable " << i;
            }
        }
    }
    // Beyond the edges the edge's values hold: m of 4 reads the row of m = 3.
    const double d2s = D / (2.0 * S);
    const double outer = 1.5 * 16.0 / 17.0 * d2s * d2s;
    const TLambdaArray beyond =
        EddyLossTwoCircuitsFlat(psRight, psRight, 0, Rs, R, 4.0, S, 500.0, D, Gs, 0.0);
    EXPECT_NEAR(beyond[1],
                Rs / R * outer * TwoCircuitFactorF1(1, 3.0 - 1e-12, d2s) *
                    TwoCircuitFactorF2(1, psRight, psRight, S / 500.0) *
                    TwoCircuitFactorF3(1, psRight, psRight, 3.0 - 1e-12, S / 500.0, d2s) * Gs,
                1e-9 * beyond[1]);
}

// Below m = 0.1 the formula leaves the tables' corrections out, above it takes them in full: a
// step of 20 % and more, which once gave a cable whose sheath brought m there no steady state
// (two flat 150 kV circuits, lead-sheathed and cross-bonded, whose middle cable's solve switched
// between the two at every step). Over m from 0.098 to 0.102 the factors run from the one to the
// other through the larger at 0.1, without a step, and are the formula's outside that band.
TEST(EddyLossTwoCircuitsFlat, CrossesTheStepAtMOfOneTenthWithoutAJump)
{
    for (const auto &phases : {std::pair{psRight, psRight}, std::pair{psRight, psLeft}}) {
        const auto at = [&](double m) {
            return EddyLossTwoCircuitsFlat(phases.first, phases.second, 0, Rs, R, m, S, 500.0, D,
                                           Gs, 0.0);
        };
        const TLambdaArray below = at(0.0979);
        EXPECT_DOUBLE_EQ(below[2], 4.0 * below[1]);
        EXPECT_DOUBLE_EQ(below[3], below[1]);
        TLambdaArray last = at(0.095);
        for (int step = 1; step <= 1000; ++step) {
            const double m = 0.095 + 1e-5 * step;
            const TLambdaArray l = at(m);
            for (int i = 1; i <= 3; ++i) {
                // The simple formula itself moves by about 0.02 % per step of m here.
                EXPECT_LE(std::abs(l[i] - last[i]), 2e-3 * last[i])
                    << "cable " << i << " at m " << m;
            }
            last = l;
        }
    }
}

// Touching circuits (a = 0) and circuits closer than s are read at the closest the tables know,
// s/a = 1: finite factors, the same as at a = s.
TEST(EddyLossTwoCircuitsFlat, TouchingCircuitsAreReadAtTheClosestTheTablesKnow)
{
    const TLambdaArray atS = EddyLossTwoCircuitsFlat(psRight, psLeft, 0, Rs, R, M, S, S, D, Gs, E);
    for (const double a : {0.0, 0.5 * S, S}) {
        SCOPED_TRACE(a);
        const TLambdaArray l =
            EddyLossTwoCircuitsFlat(psRight, psLeft, 0, Rs, R, M, S, a, D, Gs, E);
        for (int i = 1; i <= 3; ++i) {
            EXPECT_TRUE(std::isfinite(l[i]));
            EXPECT_NEAR(l[i], atS[i], 1e-9 * atS[i]) << "cable " << i;
        }
    }
    // The mixed table at s/a = 1 raises the middle cable's factor by F2 = 1.2662.
    const double d2s = D / (2.0 * S);
    EXPECT_NEAR(
        atS[2],
        Rs / R *
            (6.0 * M * M / (1.0 + M * M) * d2s * d2s * TwoCircuitFactorF1(2, M, d2s) * 1.2662 * Gs),
        1e-6 * atS[2]);
}

} // namespace
} // namespace kelvo
