#pragma once

// The default offsets of the labels of a branch and of a duct bank.

#include <cstdint>

namespace kelvo {

struct TBuisbank;
struct TBuisbankPresentatie;
struct TTak;
struct TTakPresentatie;

// Label codes of SetDefaultTakLabelOffsets.
inline constexpr std::int32_t lcAlleLabels = 0;
inline constexpr std::int32_t lcStrings = 3;
inline constexpr std::int32_t lcStoringStrings = 4;
inline constexpr std::int32_t lcNotitie = 5;

// Code 0 all three labels, 3 the result strings (20, -20), 4 the fault strings (-20, 20),
// 5 the note (20, 20); any other code changes nothing. A chosen label gets its default when
// forced or when both its offsets are 0.
void SetDefaultTakLabelOffsets(const TTak &tak, TTakPresentatie &presentatie,
                               std::int32_t labelCode, bool force);

// The name one and a half text heights below the upper edge (NaamX 0), the strings label at
// the centre; each when forced or when both its offsets are 0.
void SetDefaultBuisbankLabelOffsets(const TBuisbank &buisbank, TBuisbankPresentatie &presentatie,
                                    bool force);

} // namespace kelvo
