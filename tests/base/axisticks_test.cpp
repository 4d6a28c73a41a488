#include "base/axisticks.h"

#include <gtest/gtest.h>
#include <limits>
#include <utility>
#include <vector>

namespace kelvo {
namespace {

TEST(AxisTicksTest, StepsOfOneTwoOrFiveWithinTheCount)
{
    struct Case {
        double min, max;
        int count;
        double step;
        std::vector<double> values;
    };
    const std::vector<Case> cases = {
        {0, 100, 6, 20, {0, 20, 40, 60, 80, 100}},
        {0, 100, 11, 10, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
        {-1, 52, 6, 10, {0, 10, 20, 30, 40, 50}},
        {0.12, 0.27, 5, 0.05, {0.15, 0.2, 0.25}},
        {-0.3, 0.3, 7, 0.1, {-0.3, -0.2, -0.1, 0, 0.1, 0.2, 0.3}},
        {0, 23, 2, 20, {0, 20}}, // fewer than two are never asked for
    };
    for (const Case &c : cases) {
        const AxisTicks t = NiceAxisTicks(c.min, c.max, c.count);
        EXPECT_DOUBLE_EQ(t.Step, c.step) << c.min << ".." << c.max;
        ASSERT_EQ(t.Values.size(), c.values.size()) << c.min << ".." << c.max;
        for (std::size_t i = 0; i < c.values.size(); ++i)
            EXPECT_NEAR(t.Values[i], c.values[i], 1e-12) << c.min << ".." << c.max << " #" << i;
    }
}

TEST(AxisTicksTest, ARangeWithoutWidthHasOneTick)
{
    for (const auto &[min, max] : {std::pair{5.0, 5.0}, std::pair{5.0, 1.0},
                                   std::pair{0.0, std::numeric_limits<double>::infinity()}}) {
        const AxisTicks t = NiceAxisTicks(min, max, 5);
        EXPECT_EQ(t.Step, 0.0);
        ASSERT_EQ(t.Values.size(), 1u);
        EXPECT_EQ(t.Values[0], min);
    }
}

TEST(AxisTicksTest, RangesEndOnTicks)
{
    struct Case {
        double min, max;
        double niceMin, niceMax;
    };
    const Case cases[] = {
        {0, 97, 0, 100},    {3, 47, 0, 50},   {-12, 118, -20, 120},
        {0.13, 0.91, 0, 1}, {50, 50, 47, 53}, {1000, 1000, 940, 1060},
    };
    for (const Case &c : cases) {
        double min = c.min;
        double max = c.max;
        NiceAxisRange(min, max, 6);
        EXPECT_NEAR(min, c.niceMin, 1e-9) << c.min << ".." << c.max;
        EXPECT_NEAR(max, c.niceMax, 1e-9) << c.min << ".." << c.max;
    }
}

// The finest step the labels tell apart bounds the step: an axis whose labels have no decimals
// counts in whole steps, also where finer ones would fit, and ranges itself to whole numbers.
TEST(AxisTicksTest, NoStepFinerThanTheLabelsWrite)
{
    struct Case {
        double min, max;
        int count;
        double minStep;
        double step;
        std::vector<double> values;
    };
    const std::vector<Case> cases = {
        {1, 5, 9, 1, 1, {1, 2, 3, 4, 5}},
        {1, 5, 9, 0, 0.5, {1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5}}, // what "1 2 2 3 3 …" came from
        {0.5, 5.5, 12, 1, 1, {1, 2, 3, 4, 5}},
        {0.5, 1.5, 10, 1, 1, {1}},
        {0.5, 12.5, 10, 1, 2, {2, 4, 6, 8, 10, 12}},
        {50.1, 50.4, 6, 1, 1, {}}, // no whole number within: no label rather than a false one
        {0, 1, 11, 0.1, 0.1, {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1}},
        {0, 1, 11, 0.01, 0.1, {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1}},
    };
    for (const Case &c : cases) {
        const AxisTicks t = NiceAxisTicks(c.min, c.max, c.count, c.minStep);
        EXPECT_DOUBLE_EQ(t.Step, c.step) << c.min << ".." << c.max << " by " << c.minStep;
        ASSERT_EQ(t.Values.size(), c.values.size()) << c.min << ".." << c.max;
        for (std::size_t i = 0; i < c.values.size(); ++i)
            EXPECT_NEAR(t.Values[i], c.values[i], 1e-12) << c.min << ".." << c.max << " #" << i;
    }

    const struct {
        double min, max, minStep, niceMin, niceMax;
    } ranges[] = {
        {50.1, 50.4, 1, 50, 51}, {50.1, 50.4, 0, 50.1, 50.4}, {1, 5, 1, 1, 5},
        {3, 3, 1, 2, 4},         {0.12, 0.27, 0.1, 0.1, 0.3},
    };
    for (const auto &r : ranges) {
        double min = r.min;
        double max = r.max;
        NiceAxisRange(min, max, 6, r.minStep);
        EXPECT_NEAR(min, r.niceMin, 1e-9) << r.min << ".." << r.max << " by " << r.minStep;
        EXPECT_NEAR(max, r.niceMax, 1e-9) << r.min << ".." << r.max << " by " << r.minStep;
    }
}

} // namespace
} // namespace kelvo
