#pragma once

// The test program's allocation (operator new, replaced in failingallocation.cpp, which the
// program lists among its sources) that fails on request: one allocation on the thread that asks
// throws std::bad_alloc, as running out of memory would, and those after it succeed again.

#include <cstdint>

namespace kelvo::testalloc {

// The next allocation on this thread fails.
void FailNextAllocationOnThisThread();

// The allocation after the next `count` on this thread fails (0: the next one).
void FailAllocationAfterOnThisThread(std::uint64_t count);

// Whether the allocation asked to fail has failed; true when none was asked for.
bool AllocationFailed();

// No allocation on this thread fails (what was asked for and has not happened is forgotten).
void FailNoAllocationOnThisThread();

} // namespace kelvo::testalloc
