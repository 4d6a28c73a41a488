#pragma once

// The fault marker of every branch for the result being shown.

#include <cstdint>

namespace kelvo {

struct TNetwerk;

// Storing := Storingen[slot] for every branch; RangeError for a slot outside 0..40.
void SelectResultStoring(TNetwerk &netwerk, std::int32_t slot);

} // namespace kelvo
