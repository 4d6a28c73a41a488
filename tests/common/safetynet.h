#pragma once

// The limit of every wait in the tests for something that will certainly happen: a window shown,
// a queued update, a worker's answer, a task that ends. It is a safety net that turns a fault
// that never lets the condition come true into a failure instead of a hang, and so generous that
// no machine, however slow or loaded, reaches it while the program works. A test never asserts
// how long something took: speed is measured in the benchmarks.

#include <chrono>

namespace kelvo::testutil {

inline constexpr std::chrono::seconds SafetyNet{300};
inline constexpr int SafetyNetMs = 300000;

} // namespace kelvo::testutil
