// The search for an emergency current on conductors that jump past the target (a course that
// runs away just past a current, the hottest cable changing): whatever it returns was tried and
// kept the conductor at or below the target, also where it does not settle within its steps.

#include "rating/dynamisch.h"
#include "rating/stepgroup.h"

#include <algorithm>
#include <cmath>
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

} // namespace
} // namespace kelvo
