#pragma once

// Setting, toggling, clearing and testing the Selected flags of the placeable objects of a
// location, for the whole location or for one sheet. Every operation walks the branches,
// texts, duct banks and legends in that order.

#include <cstdint>

namespace kelvo {

struct TNetwerk;
struct TSheet;

// Selected := true for every object visible on any sheet / on the sheet.
void SelectAllVisible(TNetwerk &netwerk);
void SelectAllVisibleOnSheet(TNetwerk &netwerk, const TSheet *sheet);

// Toggles Selected of every object visible on any sheet / on the sheet.
void InvertSelectionVisible(TNetwerk &netwerk);
void InvertSelectionVisibleOnSheet(TNetwerk &netwerk, const TSheet *sheet);

// Selected := false for every object, deleted ones included; true when any was selected.
bool ClearAllSelected(TNetwerk &netwerk);
// Selected := false for every object with a presentation on the sheet; true when any of those
// was selected.
bool ClearSelectedOnSheet(TNetwerk &netwerk, const TSheet *sheet);
// Scope 1: ClearAllSelected; any other scope: ClearSelectedOnSheet.
bool ClearSelection(TNetwerk &netwerk, const TSheet *sheet, std::int32_t scope);

// Selected := false for every object of the kind's list (1 branches, 2 texts, 3 duct banks,
// 4 legends); any other kind does nothing.
void ClearSelectedOfKind(std::uint8_t objectSoort, TNetwerk &netwerk);
// The same for the objects of the kind with a presentation on the sheet.
void ClearSelectedOfKindOnSheet(std::uint8_t objectSoort, TNetwerk &netwerk, const TSheet *sheet);

// Some selected object is visible on the sheet.
bool AnySelectedVisibleOnSheet(const TNetwerk &netwerk, const TSheet *sheet);

} // namespace kelvo
