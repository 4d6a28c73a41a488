#pragma once

// The memory selection: a second, remembered selection held in the MemSelected flag of every
// branch, text, duct bank and legend. It lives only in memory. Every operation walks the
// branches, texts, duct banks and legends in that order.

#include "model/data.h"

#include <cstdint>

namespace kelvo {

// True when some branch, text, duct bank or legend of the location is memorised.
bool AnyMemSelected(const TNetwerk &netwerk);

// MemSelected := value for every selected object visible on the sheet.
void StoreMemSelected(TNetwerk &netwerk, const TSheet *sheet, bool value);

// Selects every memorised object visible on any sheet (scope 1) or on the sheet (any other
// scope). Objects already selected stay selected.
void RecallMemSelected(TNetwerk &netwerk, const TSheet *sheet, std::int32_t scope);

// Forgets the memory selection.
void ClearMemSelected(TNetwerk &netwerk);

} // namespace kelvo
