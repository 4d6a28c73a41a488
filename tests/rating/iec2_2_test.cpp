#include "rating/iec2_2.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace kelvo {
namespace {

constexpr double Pi = std::numbers::pi;
// Expected values were worked out by hand from the formulas; 1e-9 covers their printing.
constexpr double Tol = 1e-9;

double H(double Z, double E, double g, double DeAst)
{
    return Z / std::pow(DeAst * 0.001, g) + E;
}

TEST(HeatDissipation, CoefficientByArrangement)
{
    EXPECT_NEAR(HeatDissipationCoefficient(caSingle, 50.0), 0.21 / std::pow(0.05, 0.6) + 3.94, Tol);
    EXPECT_NEAR(HeatDissipationCoefficient(caTrefoilWall, 40.0), 0.94 / std::pow(0.04, 0.2) + 0.79,
                Tol);
    // No arrangement, and a damaged byte, count as a single cable.
    EXPECT_EQ(HeatDissipationCoefficient(caNone, 50.0), HeatDissipationCoefficient(caSingle, 50.0));
    EXPECT_EQ(HeatDissipationCoefficient(static_cast<TConfigAir>(200), 50.0),
              HeatDissipationCoefficient(caSingle, 50.0));
}

struct GroupFactorCase {
    bool vertical;
    std::int32_t n;
    std::int32_t N;
    double e; // clear distance for De* = 100 mm, so r = e / 100
    double expected;
};

class GroupFactorTest : public testing::TestWithParam<GroupFactorCase> {};

TEST_P(GroupFactorTest, BothSidesOfEveryLimit)
{
    const GroupFactorCase &c = GetParam();
    const double factor = c.vertical ? VerticalGroupFactor(c.n, c.N, 100.0, c.e)
                                     : HorizontalGroupFactor(c.n, c.N, 100.0, c.e);
    EXPECT_NEAR(factor, c.expected, Tol);
}

// The vertical rows hold the touching value up to r = 0.5, as the table does, and then go
// linearly to the formula's value at r = 1, which they follow from there.
constexpr double V12At1 = 1.106; // 1.106 * 1^-0.078
constexpr double V32At1 = 1.085;
constexpr double V33At1 = 1.19;

INSTANTIATE_TEST_SUITE_P(
    Rows, GroupFactorTest,
    testing::Values(
        // The horizontal rows hold their value up to the limit and fade linearly to 1 at twice
        // the limit.
        GroupFactorCase{false, 1, 2, 99.0, 1.2}, GroupFactorCase{false, 1, 2, 100.0, 1.2},
        GroupFactorCase{false, 1, 2, 150.0, 1.1}, GroupFactorCase{false, 1, 2, 200.0, 1.0},
        GroupFactorCase{false, 1, 2, 300.0, 1.0}, GroupFactorCase{false, 1, 3, 149.0, 1.25},
        GroupFactorCase{false, 1, 3, 150.0, 1.25}, GroupFactorCase{false, 1, 3, 225.0, 1.125},
        GroupFactorCase{false, 1, 3, 300.0, 1.0}, GroupFactorCase{false, 3, 2, 49.0, 1.41},
        GroupFactorCase{false, 3, 2, 50.0, 1.41}, GroupFactorCase{false, 3, 2, 60.0, 1.328},
        GroupFactorCase{false, 3, 2, 100.0, 1.0}, GroupFactorCase{false, 3, 3, 74.0, 1.65},
        GroupFactorCase{false, 3, 3, 75.0, 1.65}, GroupFactorCase{false, 3, 3, 112.5, 1.325},
        GroupFactorCase{false, 3, 3, 150.0, 1.0}, GroupFactorCase{false, 3, 3, 151.0, 1.0},
        GroupFactorCase{false, 1, 4, 10.0, 1.0}, GroupFactorCase{false, 3, 1, 10.0, 1.0},
        GroupFactorCase{true, 1, 2, 0.0, 1.39}, GroupFactorCase{true, 1, 2, 25.0, 1.39},
        GroupFactorCase{true, 1, 2, 49.99, 1.39}, GroupFactorCase{true, 1, 2, 50.0, 1.39},
        GroupFactorCase{true, 1, 2, 75.0, (1.39 + V12At1) / 2.0},
        GroupFactorCase{true, 1, 2, 100.0, V12At1},
        GroupFactorCase{true, 1, 2, 200.0, 1.0477912980827901}, // 1.106 * 2^-0.078
        // The formula reaches 1 at r = 1.106^(1/0.078) = 3.64; from there the factor stays 1.
        GroupFactorCase{true, 1, 2, 363.0, 1.000189774539466},
        GroupFactorCase{true, 1, 2, 399.0, 1.0}, GroupFactorCase{true, 1, 2, 400.0, 1.0},
        GroupFactorCase{true, 3, 2, 0.0, 1.35}, GroupFactorCase{true, 3, 2, 49.99, 1.35},
        GroupFactorCase{true, 3, 2, 50.0, 1.35},
        GroupFactorCase{true, 3, 2, 75.0, (1.35 + V32At1) / 2.0},
        GroupFactorCase{true, 3, 2, 100.0, V32At1}, GroupFactorCase{true, 3, 2, 199.0, 1.0},
        GroupFactorCase{true, 3, 2, 200.0, 1.0}, GroupFactorCase{true, 3, 3, 0.0, 1.57},
        GroupFactorCase{true, 3, 3, 49.99, 1.57}, GroupFactorCase{true, 3, 3, 50.0, 1.57},
        GroupFactorCase{true, 3, 3, 75.0, (1.57 + V33At1) / 2.0},
        GroupFactorCase{true, 3, 3, 100.0, V33At1},
        GroupFactorCase{true, 3, 3, 200.0, 1.0836971019744543},
        GroupFactorCase{true, 3, 3, 380.0, 1.0}, GroupFactorCase{true, 3, 3, 400.0, 1.0},
        GroupFactorCase{true, 1, 3, 10.0, 1.0}));

// Over generated clearances and diameters every factor is at least 1 (a group is never rated
// above its member alone); the factors never rise with the clearance and have no step.
TEST(GroupFactor, NeverBelowOneContinuousAndFalling)
{
    // Steps of 0.0001 De* over r = 0 to 5: the steepest part of any factor (a horizontal fade of
    // 0.65 over r = 0.75 for three-core cables, N 3; vertically from touching to r = 0.5) falls
    // by less than 0.0001 per step, so a larger fall is a jump. Gives the factor at r = 5.
    const auto fallsContinuouslyFromAboveOne = [](auto factor, std::int32_t n, std::int32_t N,
                                                  double DeAst) {
        double previous = factor(n, N, DeAst, 0.0);
        for (int k = 1; k <= 50000; ++k) {
            const double e = DeAst * 0.0001 * k;
            const double f = factor(n, N, DeAst, e);
            EXPECT_GE(f, 1.0) << "n " << n << " N " << N << " r " << e / DeAst;
            EXPECT_LE(f, previous) << "n " << n << " N " << N << " r " << e / DeAst;
            EXPECT_LT(previous - f, 1e-4) << "n " << n << " N " << N << " r " << e / DeAst;
            if (f < 1.0 || f > previous || previous - f >= 1e-4) {
                break;
            }
            previous = f;
        }
        return previous;
    };
    constexpr std::int32_t rows[][2] = {{1, 2}, {3, 2}, {3, 3}};
    for (const double DeAst : {8.0, 13.0, 40.0, 76.0, 88.6, 150.0}) {
        constexpr std::int32_t horizontal[][2] = {{1, 2}, {1, 3}, {3, 2}, {3, 3}};
        for (const auto &[n, N] : horizontal) {
            EXPECT_EQ(fallsContinuouslyFromAboveOne(HorizontalGroupFactor, n, N, DeAst), 1.0)
                << "n " << n << " N " << N;
        }
        for (const auto &[n, N] : rows) {
            fallsContinuouslyFromAboveOne(VerticalGroupFactor, n, N, DeAst);
        }
        for (const std::int32_t n : {1, 3}) {
            for (const std::int32_t N : {1, 2, 3, 4}) {
                for (int k = 0; k <= 500; ++k) {
                    const double e = DeAst * 0.01 * k;
                    ASSERT_GE(HorizontalGroupFactor(n, N, DeAst, e), 1.0);
                    ASSERT_LE(HorizontalGroupFactor(n, N, DeAst, e),
                              HorizontalGroupFactor(n, N, DeAst, 0.0));
                }
            }
        }
    }
}

// Nowhere below the table of IEC 60287-2-2: the tabulated value below its clearance limit, the
// formula from there up to where the row ends (no factor below 1 either way). Over generated
// clearances, the limits themselves and just below them included.
TEST(GroupFactor, NeverBelowTheTable)
{
    struct Row {
        bool vertical;
        std::int32_t n;
        std::int32_t N;
        double limit;
        double value;
        double formulaLimit;
        double a;
        double b;
    };
    constexpr Row rows[] = {
        {false, 1, 2, 1.0, 1.2, 0.0, 0.0, 0.0},      {false, 1, 3, 1.5, 1.25, 0.0, 0.0, 0.0},
        {false, 3, 2, 0.5, 1.41, 0.0, 0.0, 0.0},     {false, 3, 3, 0.75, 1.65, 0.0, 0.0, 0.0},
        {true, 1, 2, 0.5, 1.39, 4.0, 1.106, -0.078}, {true, 3, 2, 0.5, 1.35, 2.0, 1.085, -0.128},
        {true, 3, 3, 0.5, 1.57, 4.0, 1.19, -0.135},
    };
    for (const Row &row : rows) {
        const auto table = [&](double r) {
            if (r < row.limit) {
                return row.value;
            }
            if (r < row.formulaLimit) {
                return std::max(1.0, row.a * std::pow(r, row.b));
            }
            return 1.0;
        };
        for (const double DeAst : {13.0, 40.0, 150.0}) {
            std::vector<double> ratios{row.limit * (1.0 - 1e-9), row.limit, 2.0 * row.limit};
            for (int k = 0; k <= 6000; ++k) {
                ratios.push_back(0.001 * k);
            }
            for (const double r : ratios) {
                const double f = row.vertical
                                     ? VerticalGroupFactor(row.n, row.N, DeAst, r * DeAst)
                                     : HorizontalGroupFactor(row.n, row.N, DeAst, r * DeAst);
                ASSERT_GE(f, table(r) - 1e-12) << (row.vertical ? "vertical" : "horizontal")
                                               << " n " << row.n << " N " << row.N << " r " << r;
            }
        }
    }
}

TEST(GroupFactorsInAir, ReductionForGroupsOfEveryDiameter)
{
    const double single50 = H(0.21, 3.94, 0.6, 50.0);
    // Two three-core circuits side by side, 20 mm apart (r = 0.4).
    EXPECT_NEAR(GroupFactorsInAir(caGroups, 3, 2, 1, 50.0, 70.0, 0.0), single50 / 1.41, Tol);
    // 30 mm apart (r = 0.6): the reduction fades, 1.41 at r = 0.5 to 1 at r = 1.
    EXPECT_NEAR(GroupFactorsInAir(caGroups, 3, 2, 1, 50.0, 80.0, 0.0), single50 / 1.328, Tol);
    // 60 mm apart (r = 1.2): no reduction.
    EXPECT_NEAR(GroupFactorsInAir(caGroups, 3, 2, 1, 50.0, 110.0, 0.0), single50, Tol);
    // Inside 13 to 76 mm and beyond it alike: the factors depend on r only.
    for (const double De : {8.0, 12.9, 13.0, 76.0, 80.0, 88.6, 160.0}) {
        EXPECT_NEAR(GroupFactorsInAir(caGroups, 3, 2, 1, De, 1.4 * De, 0.0),
                    H(0.21, 3.94, 0.6, De) / 1.41, Tol)
            << De;
    }
    // Single-core circuits: trefoil constants, two diameters wide; both directions reduce.
    EXPECT_NEAR(GroupFactorsInAir(caGroups, 1, 2, 2, 40.0, 100.0, 120.0),
                H(0.96, 1.25, 0.2, 40.0) / 1.2 / 1.106, Tol);
    // Another arrangement is never reduced.
    EXPECT_NEAR(GroupFactorsInAir(caSingle, 3, 2, 1, 50.0, 70.0, 0.0), single50, Tol);
}

// A group's coefficient relative to its member alone has no step where the diameter passes the
// ends of 13 to 76 mm, at any fixed spacing ratio, and never lies above it.
TEST(GroupFactorsInAir, NoStepAtTheDiameterRangeEnds)
{
    for (const std::int32_t n : {1, 3}) {
        const double width = n == 1 ? 2.0 : 1.0;          // a trefoil is two diameters wide
        for (const double ratio : {0.0, 0.3, 1.0, 2.6}) { // clearance / De* both ways
            const auto relative = [&](double De) {
                const double alone = HeatDissipationCoefficient(n == 3 ? caSingle : ca3Trefoil, De);
                const double spacing = (width + ratio) * De;
                return GroupFactorsInAir(caGroups, n, 3, 2, De, spacing, spacing) / alone;
            };
            for (const double end : {13.0, 76.0}) {
                EXPECT_NEAR(relative(end - 0.01), relative(end + 0.01), 1e-9) << n << " " << end;
            }
            for (double De = 5.0; De <= 200.0; De += 0.5) {
                EXPECT_LE(relative(De), 1.0) << n << " " << De;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// External thermal resistance in air

struct AirInput {
    TKabeltype cable;
    TConfigAir config = ca3Trefoil;
    TLay laying = lNoSolar;
    RGeul trough{};
    double dTheta = 65.0;
    double H = 0.0;
    double sigma = 0.0;
    double DeAst = 75.5;
    double T1 = 0.42;
    double T2 = 0.0;
    double T3 = 0.054;
    double lambda1 = 0.1;
    double lambda2 = 0.0;
    double Wd = 0.385;
    double Wtr = 0.0;
    double Sh = 0.0;
    double Sv = 0.0;
    std::int32_t Nh = 1;
    std::int32_t Nv = 1;

    AirInput()
    {
        cable.n_cond = 1;
        trough.Perimeter = 1.0;
    }

    RT4Surroundings Checked() const
    {
        return CalcT4InAirChecked(cable, config, laying, trough, dTheta, H, sigma, DeAst, T1, T2,
                                  T3, lambda1, lambda2, Wd, Wtr, Sh, Sv, Nh, Nv);
    }
    RT4Surroundings Plain() const
    {
        return CalcT4InAir(cable, config, laying, trough, dTheta, H, sigma, DeAst, T1, T2, T3,
                           lambda1, lambda2, Wd, Wtr, Sh, Sv, Nh, Nv);
    }
};

// Both entries give the same result and status.
void ExpectAir(const AirInput &in, std::int32_t status, double T4)
{
    for (const RT4Surroundings &r : {in.Checked(), in.Plain()}) {
        EXPECT_EQ(r.status, status);
        EXPECT_NEAR(r.T4s, T4, Tol);
        EXPECT_EQ(r.T4s_accent, r.T4s);
    }
}

constexpr double SingleCoreNoSun = 0.5955464533838636;

TEST(CalcT4InAir, SingleCoreWithAndWithoutSun)
{
    AirInput in;
    ExpectAir(in, T4StatusOk, SingleCoreNoSun);

    // Without sun the solar data are ignored.
    in.H = 1000.0;
    in.sigma = 0.6;
    ExpectAir(in, T4StatusOk, SingleCoreNoSun);

    in.laying = lSolar;
    ExpectAir(in, T4StatusOk, 0.5609720533106913);

    in.H = 0.0;
    ExpectAir(in, T4StatusOk, SingleCoreNoSun);
}

TEST(CalcT4InAir, ThreeCoreCableAndGroup)
{
    AirInput in;
    in.cable.n_cond = 3;
    in.config = caSingle;
    in.DeAst = 60.0;
    in.dTheta = 60.0;
    in.T1 = 0.6;
    in.T2 = 0.1;
    in.T3 = 0.08;
    in.lambda1 = 0.05;
    in.lambda2 = 0.2;
    in.Wd = 0.5;
    ExpectAir(in, T4StatusOk, 0.4318369598963347);

    in.config = caGroups;
    in.DeAst = 50.0;
    in.Nh = 2;
    in.Sh = 70.0;
    ExpectAir(in, T4StatusOk, 0.6823823580896827);
}

TEST(CalcT4InAir, OnlyAnUnfilledTroughWarmsTheAir)
{
    AirInput in;
    in.Wtr = 30.0; // 10 K over an effective perimeter of 1 m
    in.trough.TroughFilling = tfUnFilled;
    ExpectAir(in, T4StatusOk, SingleCoreNoSun); // not in the trough

    in.trough.CableInTrough = true;
    ExpectAir(in, T4StatusOk, 0.6184670700684944);

    in.trough.TroughFilling = tfSandFilled;
    ExpectAir(in, T4StatusOk, SingleCoreNoSun);
}

TEST(CalcT4InAir, NoPositiveTemperatureRiseIsReportedNotIterated)
{
    const double atStart = 1.0 / (Pi * 0.0755 * H(0.96, 1.25, 0.2, 75.5) * 2.0);

    AirInput hot;
    hot.trough.CableInTrough = true;
    hot.trough.TroughFilling = tfUnFilled;
    hot.Wtr = 1000.0;
    ExpectAir(hot, T4StatusNoTemperatureRise, atStart);

    // Exactly no driving temperature.
    AirInput zero = hot;
    zero.Wd = 0.0;
    zero.dTheta = 10.0;
    zero.Wtr = 30.0;
    ExpectAir(zero, T4StatusNoTemperatureRise, atStart);

    AirInput cold;
    cold.Wd = 0.0;
    cold.dTheta = -1.0;
    ExpectAir(cold, T4StatusNoTemperatureRise, atStart);

    // An unfilled trough without perimeter: 0/0 must not slip through as a number.
    AirInput noPerimeter = hot;
    noPerimeter.Wtr = 0.0;
    noPerimeter.trough.Perimeter = 0.0;
    ExpectAir(noPerimeter, T4StatusNoTemperatureRise, atStart);
}

TEST(CalcT4InAir, NonPositiveDiameterGivesStatusAndNoNaN)
{
    for (double DeAst : {0.0, -5.0}) {
        AirInput in;
        in.DeAst = DeAst;
        ExpectAir(in, T4StatusNoTemperatureRise, 0.0);
    }
}

} // namespace
} // namespace kelvo
