// The search for an emergency current on conductors that jump past the target (a course that
// runs away just past a current, the hottest cable changing): whatever it returns was tried and
// kept the conductor at or below the target, also where it does not settle within its steps.

#include "rating/dynamisch.h"
#include "rating/stepgroup.h"
#include "solver_testutil.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace kelvo {
namespace {

// How close the search brings the conductor to its target (K).
constexpr double SearchTolerance = 0.002;

TEST(EmergencySearch, ReturnsOnlyACurrentThatWasTriedAndHeld)
{
    constexpr double Target = 90.0;
    constexpr double Before = 20.0;
    constexpr double Jump = 500.123; // A: where the conductor jumps past the target
    // The conductor's rise per ampere above and below the jump, and the jump's size either side
    // of the target (K): never within the search's tolerance of it.
    struct Shape {
        double slopeAbove, gapAbove, slopeBelow, gapBelow;
    };
    const Shape shapes[] = {
        {1.0, 1.0, 1e-6, 0.003},  {100.0, 1.0, 1e-3, 0.003}, {1e-3, 0.05, 1.0, 0.003},
        {1e-3, 5.0, 1e-3, 0.05},  {100.0, 5.0, 1e-6, 0.05},  {1.0, 5.0, 1e-3, 0.05},
        {1e-3, 0.003, 1.0, 1.0},  {0.1, 0.5, 0.1, 0.5},      {2.0, 0.01, 2.0, 0.01},
        {1e-6, 5.0, 1e-3, 0.003},
    };
    for (const Shape &s : shapes) {
        for (const double guess : {510.0, 600.0, 1000.0}) {
            std::vector<double> tried;
            const auto conductorAt = [&](double I) {
                tried.push_back(I);
                return I >= Jump ? Target + s.gapAbove + s.slopeAbove * (I - Jump)
                                 : Target - s.gapBelow - s.slopeBelow * (Jump - I);
            };
            DynamischContext context;
            const double lo = 300.0;
            const double I = EmergencyCurrentAfter(context, conductorAt, Before, Target, lo, guess);
            ASSERT_TRUE(context.Sound);
            const bool wasTried =
                I == lo || std::find(tried.begin(), tried.end(), I) != tried.end();
            EXPECT_TRUE(wasTried) << I << " A from " << guess << " A, " << s.slopeAbove << "/"
                                  << s.gapAbove << "/" << s.slopeBelow << "/" << s.gapBelow;
            EXPECT_LE(I, Jump) << "guess " << guess;
            EXPECT_GT(I, Jump * (1.0 - 1e-6)) << "guess " << guess;
            const double end = I >= Jump ? Target + s.gapAbove : Target - s.gapBelow;
            EXPECT_LE(end, Target + SearchTolerance) << I << " A";
        }
    }
}

// A check left out for a course kept never hides a conductor above the limit: three equally loaded
// trefoils stepped far above the rating (where the states grow from the largest current with a
// steady state), each course kept at one current and then asked about smaller currents, from just
// below it to far below, at its own hour and the hours after. The course kept, its rise scaled
// down with the square of the current, decides some of them; the conductor worked out on its own
// never lies above a limit it was said to stay below.
TEST(EmergencyChecks, ACourseKeptNeverHidesAConductorAboveTheLimit)
{
    using namespace solvertest;
    Capture cap;
    auto net = NewLocation(lBurriedNoDrying);
    for (std::int32_t i = 0; i < 3; ++i) {
        AddCircuit(*net, Cable10kV(), cSingleTrefoil, 300.0 * i, 900.0, 100.0);
    }
    net->Omgeving->GelijkbelasteCircuits = true;
    ListAll(*net);
    TOmgeving &o = *net->Omgeving;
    DynamischContext ctx;
    const std::int32_t hours = 72;
    StepGroup group(cap.context, ctx, o, *o.CircuitList[1]);
    ASSERT_TRUE(group.Prepare(100.0, hours, true, true))
        << (cap.messages.empty() ? "" : cap.messages.front());
    CircuitStep &c = group.Studied();
    double grown = group.G().I_R;
    while (!c.States().At(grown).RunsAway && grown < 100.0 * group.G().I_R) {
        grown *= 1.2;
    }
    ASSERT_TRUE(c.States().GrownAt(grown));
    const std::size_t last = static_cast<std::size_t>(hours) * StepsPerHour;
    std::int32_t asked = 0;
    std::int32_t scaled = 0;
    for (const double keptI : {grown, 1.5 * grown}) {
        for (const std::size_t hour : {std::size_t{8}, std::size_t{40}, std::size_t{64}}) {
            const std::size_t k = hour * StepsPerHour;
            ASSERT_FALSE(std::isnan(c.CheckAfter(keptI, k)));
            for (const double f : {1.0, 0.9999, 0.999, 0.99, 0.95, 0.8}) {
                const double I = f * keptI;
                for (std::size_t k2 = k; k2 <= std::min(k + 8 * StepsPerHour, last);
                     k2 += StepsPerHour) {
                    const double exact = c.ConductorAfter(I, k2);
                    ASSERT_FALSE(std::isnan(exact));
                    if (!std::isfinite(exact)) {
                        continue;
                    }
                    ++asked;
                    EXPECT_FALSE(c.KeptBelow(I, k2, exact - 1e-7))
                        << "kept at " << keptI << " A, asked at " << I << " A, grid step " << k2
                        << " (checked at " << k << ")";
                    // Decided by the scaled course where the course kept itself lies above.
                    for (const double room : {0.02, 0.1, 0.5, 2.0}) {
                        if (c.KeptBelow(I, k2, exact + room) &&
                            !c.KeptBelow(keptI, k2, exact + room)) {
                            ++scaled;
                            break;
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(asked, 100);
    EXPECT_GT(scaled, 10);
    // The conductor alone is PointOf's to the last bit, and as the march found it within rounding,
    // below the rating, far above it and between.
    for (const double I : {0.5 * group.G().I_R, 1.2 * group.G().I_R, grown, 1.5 * grown}) {
        const SteadyState &s = c.States().At(I);
        const StepCourse &v = c.CourseTo(s, last);
        for (std::size_t k = 0; k < std::min(v.Length(), last + 1); ++k) {
            const double conductor = PointOf(v, c.Shapes(), k).Conductor;
            ASSERT_EQ(ConductorOf(v, c.Shapes(), k), conductor) << I << " A at " << k;
            ASSERT_NEAR(MarchedConductorOf(v, c.Shapes(), k), conductor, 1e-9)
                << I << " A at " << k;
        }
    }
    EXPECT_TRUE(ctx.Sound);
}

} // namespace
} // namespace kelvo
