#pragma once

// Colours of objects and sheets, and the per-branch result colour slots.
//
// Every branch keeps 41 result colours (ResultKleuren[0..40]); the colour it is shown in
// (ResultKleur) is a copy of one slot, chosen when the result being shown changes.

#include "model/data.h"

#include <cstdint>
#include <vector>

namespace kelvo {

using TKleurArray = std::vector<TColor>;

// A few colours by name, as 32-bit BGR values. The system colours have FF in their top byte
// and name a colour of the desktop theme by its index.
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clBtnFace = static_cast<TColor>(0xFF00000Fu);

// Kleur of the object's representative presentation on the sheet; 0 when it has none.
TColor GetObjectKleur(const TZelmarObject &object, const TSheet *sheet);

// The colours of the sheets whose Deleted flag is false, in list order (the array is emptied
// first).
void GetSheetKleuren(TKleurArray &kleuren, const TNetwerk &netwerk);

// ResultKleuren[slot] := 0 for every branch; RangeError for a slot outside 0..40.
void ClearResultKleur(TNetwerk &netwerk, std::int32_t slot);
// ResultKleur := ResultKleuren[slot] for every branch; RangeError for a slot outside 0..40.
void SelectResultKleur(TNetwerk &netwerk, std::int32_t slot);

} // namespace kelvo
