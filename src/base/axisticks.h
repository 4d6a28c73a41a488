#pragma once

// Where a value axis of a chart puts its labelled ticks, and the range it takes when it ranges
// itself over its data. Steps are 1, 2 or 5 times a power of ten.

#include <cstdint>
#include <vector>

namespace kelvo {

struct AxisTicks {
    double Step = 0.0;          // 0 when the range has no width
    std::vector<double> Values; // ascending multiples of Step from min to max
};

// The smallest step of at least minStep whose multiples within min .. max are at most maxCount
// (at least 2 are allowed), and those multiples. minStep is the finest step the labels can
// tell apart (a power of ten, such as 1 for labels without decimals); 0 sets no bound. A range
// without width, or one that is not finite, gives the single tick min. Values within a
// millionth of a step of 0 are written as 0.
AxisTicks NiceAxisTicks(double min, double max, std::int32_t maxCount, double minStep = 0.0);

// The range an axis takes over data from min to max: both ends moved out to the next multiple
// of the step NiceAxisTicks picks for maxCount ticks and minStep. Data without width gets a
// range of one unit around it (of its own size when it is large).
void NiceAxisRange(double &min, double &max, std::int32_t maxCount, double minStep = 0.0);

} // namespace kelvo
