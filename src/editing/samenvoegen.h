#pragma once

// Merging another open location into this one ("Toevoegen van netwerk"): every sheet, branch,
// text, duct bank, legend, load behaviour, growth, profile and selection of the other location
// is added as a copy with a number that is free here. The other location keeps everything; this
// location keeps its own environment, properties, comment, hyperlinks and variables. The whole
// merge is one undo step (uaNieuwObject) that the caller starts before.
//
// Calling order: StartUndoSession(UndoSessions, uaNieuwObject, "Toevoegen van netwerk", netwerk,
// null, null); ClearUndoSessions(RedoSessions); ClearAllSelected(netwerk); AddFromLocation; on
// a refusal drop the session and show the message, else change event 6.

#include "editing/undo.h"
#include "model/data.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kelvo {

// Sizes of the used-number maps; the numbers handed out run from 1 to the size - 1.
inline constexpr std::int32_t SheetNummerMapSize = 10000;
inline constexpr std::int32_t TakNummerMapSize = 200000; // lines and circuits together
inline constexpr std::int32_t TekstNummerMapSize = 10000;
inline constexpr std::int32_t BuisbankNummerMapSize = 10000;
inline constexpr std::int32_t LegendaNummerMapSize = 10000;
inline constexpr std::int32_t GedragNummerMapSize = 1000;
inline constexpr std::int32_t GroeiNummerMapSize = 1000;
inline constexpr std::int32_t PatroonNummerMapSize = 1000;

// The numbers taken in one numbered list, with the place from which the next free number is
// looked for: numbers are only ever taken, so every number below it is taken already and the
// map is scanned once for all the numbers handed out.
struct TNummerMap {
    std::vector<bool> Used; // Used[nr]: the number is taken; entry 0 is never handed out
    std::int32_t Next = 1;
    std::int32_t FreeCount = 0; // free numbers from 1 to the size - 1
};

// Each sizes the map for its kind, clears it and marks the numbers of the location's list of
// that kind. A number outside the map is not marked: it cannot collide with a number handed out.
void MarkUsedSheetNumbers(const TNetwerk &netwerk, TNummerMap &map);
void MarkUsedTakNumbers(const TNetwerk &netwerk, TNummerMap &map);
void MarkUsedTekstNumbers(const TNetwerk &netwerk, TNummerMap &map);
void MarkUsedBuisbankNumbers(const TNetwerk &netwerk, TNummerMap &map);
void MarkUsedLegendaNumbers(const TNetwerk &netwerk, TNummerMap &map);
void MarkUsedGedragNumbers(const TNetwerk &netwerk, TNummerMap &map);
void MarkUsedGroeiNumbers(const TNetwerk &netwerk, TNummerMap &map);
void MarkUsedPatroonNumbers(const TNetwerk &netwerk, TNummerMap &map);

// The lowest free number from 1 to the map's size - 1, now taken; 0 when every one is taken.
std::int32_t TakeFreeNumber(TNummerMap &map);

// The message of the first kind (in the order sheets, branches, texts, duct banks, legends,
// load behaviours, growths, profiles) that has fewer free numbers in netwerk than source holds
// objects of that kind; empty when every kind fits.
std::string CheckFreeNumbers(const TNetwerk &netwerk, const TNetwerk &source);

// Moves every object of source into netwerk with new numbers, in the kind order above and then
// the selections, each at the end of its list; added branches, texts, duct banks and legends
// are selected. Every moved object is recorded in the undo session at index 0. The nine object
// lists of source end empty (their objects belong to netwerk now). The caller has made sure
// that the numbers suffice (CheckFreeNumbers); an object beyond them would get number 0.
void MoveObjectsFromLocation(TNetwerk &netwerk, TNetwerk &source, TUndoSessionList &undoSessions);

// Clears the copy links of the location's branches, texts, duct banks, legends and sheets.
void ClearAllCopyLinks(TNetwerk &netwerk);

// Merges a copy of other into netwerk, recording every added object in the undo session at
// index 0. When some kind has too few free numbers nothing happens (both locations unchanged,
// nothing recorded) and the model's message for that kind is returned ("Geen vrij
// gedragnummer meer!" and its siblings); otherwise the empty text. No copy links are left on
// either location.
std::string AddFromLocation(TNetwerk &netwerk, TNetwerk &other, TUndoSessionList &undoSessions);

} // namespace kelvo
