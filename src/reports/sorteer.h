#pragma once

// The branches of a location that a report table or the result chart shows, in the order the
// user asked for.

#include "model/data.h"
#include "model/statemode.h"

#include <cstdint>
#include <vector>

namespace kelvo {

// Sort modes, as the "Sortering" lists offer them.
inline constexpr std::int32_t SorteerGeen = 0;
inline constexpr std::int32_t SorteerNaam = 1;
inline constexpr std::int32_t SorteerID = 2;
inline constexpr std::int32_t SorteerTrace = 3;
inline constexpr std::int32_t SorteerResultaat = 4;

// The branches of TakLijst whose kind is in the mask, that pass the state mode on the sheet and
// (with SelectedOnly) are selected, sorted stably:
// - by name (SorteerNaam): character codes, capitals before small letters;
// - by ID (SorteerID): the ID particulars by character codes, branches without one last;
// - by result (SorteerResultaat), only for temperature results: branches with results (bTemp or
//   bStroom) first, the highest conductor temperature first (0 for a line);
// - any other mode keeps the order of TakLijst ("op tracé" too: the model knows no route).
// ResultIndex does not change the list.
std::vector<TTak *> SorteerTakLijst(const TNetwerk &aNetwerk, TTakSoortSet KindMask,
                                    const TSheet *aSheet, std::uint8_t StateMode, bool SelectedOnly,
                                    std::int32_t SortMode, TBerekening aBerekening,
                                    std::int32_t ResultIndex = 0);

} // namespace kelvo
