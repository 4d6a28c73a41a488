#pragma once

// Filling a named selection from the objects of a location.

#include <cstdint>

namespace kelvo {

struct TNetwerk;
struct TSelectie;
struct TSheet;

// Appends to the selection every branch, text, duct bank and legend (in that order) that meets
// the state mode for the sheet and, with onlySelected, is selected. Into a selection that
// already holds objects an object is appended only when it is not there yet. The selection
// refers to the objects and does not own them.
void AddObjectsToSelectie(const TNetwerk &netwerk, const TSheet *sheet, bool onlySelected,
                          std::uint8_t mode, TSelectie &selectie);

} // namespace kelvo
