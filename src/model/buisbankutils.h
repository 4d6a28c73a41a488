#pragma once

// The rectangle of a duct bank.

#include <cstdint>

namespace kelvo {

struct TBuisbank;

// Left = Round(X - Breedte/2), Right = Round(X + Breedte/2), Top = Round(Y - Hoogte/2),
// Bottom = Round(Y + Hoogte/2), halves rounded to the even integer.
void GetBuisbankRect(const TBuisbank &buisbank, std::int32_t &left, std::int32_t &top,
                     std::int32_t &right, std::int32_t &bottom);

} // namespace kelvo
