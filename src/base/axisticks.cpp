#include "base/axisticks.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

namespace {

// Multiples of step from min to max, counted without building them.
double TickCount(double min, double max, double step)
{
    const double tolerance = step * 1e-9;
    return std::floor((max + tolerance) / step) - std::ceil((min - tolerance) / step) + 1.0;
}

double NiceStep(double min, double max, std::int32_t maxCount, double minStep)
{
    const double span = max - min;
    const double count = std::max<std::int32_t>(maxCount, 2);
    double power = std::pow(10.0, std::floor(std::log10(span / count)));
    for (;;) {
        for (const double mantissa : {1.0, 2.0, 5.0}) {
            const double step = mantissa * power;
            if (step >= minStep * (1.0 - 1e-9) && TickCount(min, max, step) <= count) {
                return step;
            }
        }
        power *= 10.0;
    }
}

} // namespace

AxisTicks NiceAxisTicks(double min, double max, std::int32_t maxCount, double minStep)
{
    AxisTicks ticks;
    if (!std::isfinite(min) || !std::isfinite(max) || !(max > min)) {
        ticks.Values.push_back(min);
        return ticks;
    }
    ticks.Step = NiceStep(min, max, maxCount, minStep);
    const double step = ticks.Step;
    const double tolerance = step * 1e-9;
    for (double k = std::ceil((min - tolerance) / step); k * step <= max + tolerance; k += 1.0) {
        double value = k * step;
        if (std::abs(value) < step * 1e-6) {
            value = 0.0;
        }
        ticks.Values.push_back(value);
    }
    return ticks;
}

void NiceAxisRange(double &min, double &max, std::int32_t maxCount, double minStep)
{
    if (!std::isfinite(min) || !std::isfinite(max)) {
        return;
    }
    if (max < min) {
        std::swap(min, max);
    }
    if (!(max > min)) {
        const double half = std::max(1.0, std::abs(min) * 0.1) / 2.0;
        min -= half;
        max += half;
    }
    const double step = NiceStep(min, max, maxCount, minStep);
    min = std::floor(min / step + 1e-9) * step;
    max = std::ceil(max / step - 1e-9) * step;
}

} // namespace kelvo
