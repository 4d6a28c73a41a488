#pragma once

// The test program's allocation (operator new, replaced in failingallocation.cpp) that fails
// on request: the next allocation on the thread that asks throws std::bad_alloc, as running out
// of memory would, and those after it succeed again.
namespace kelvo::testalloc {

void FailNextAllocationOnThisThread();

} // namespace kelvo::testalloc
