#pragma once

// The particulars window ("Bijzonderheid") without widgets: what its tabs list and what its OK
// selects (mode 1) or deletes (mode 2). The user picks particulars lines by a search text
// ("Tekst"), by characteristic ("Kenmerk"), by a characteristic and its values ("Kenmerk en
// waarde"), by value ("Waarde") or one by one ("Lijst"); the choices add up. Selecting and
// deleting act on branches only: the lines of duct banks feed the lists but are never changed.

#include "dialoglogic/objectlijsten.h"
#include "dialoglogic/zoeken.h"
#include "editing/undo.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kelvo {

struct TNetwerk;
struct TSheet;
struct TTak;
struct TZelmarObject;

inline constexpr std::uint8_t BijzonderheidSelecteren = 1;
inline constexpr std::uint8_t BijzonderheidVerwijderen = 2;

// The objects whose particulars feed the characteristic and value lists: branches of both kinds,
// texts, duct banks and legends visible on the sheet (scope 0) or on any sheet (scope 1); in
// mode 2 only the selected ones.
std::vector<TZelmarObject *> BijzonderheidObjecten(const TNetwerk &netwerk, const TSheet *sheet,
                                                   std::uint8_t mode, std::int32_t scope);

// The lists of the tabs, alphabetical without regard to case; texts equal but for case count
// once, in the form met first. Only lines with "=" count.
// "Kenmerk": the names (markers dropped, trimmed) that are not empty.
std::vector<std::string> BijzonderheidKenmerken(std::span<TZelmarObject *const> objecten);
// "Kenmerk en waarde": the values of the lines whose name is exactly the characteristic.
std::vector<std::string> BijzonderheidKenmerkWaarden(std::span<TZelmarObject *const> objecten,
                                                     std::string_view kenmerk);
// "Waarde": every value, the empty one included.
std::vector<std::string> BijzonderheidWaarden(std::span<TZelmarObject *const> objecten);

// "Lijst": one row per particulars line of the branches visible in the scope (in mode 2 only
// the selected ones), in list and line order. Columns: the text before the first "=" as it
// stands (empty without "="), the text after it (the whole line without "="), the kind noun and
// the branch's name; the row carries the whole line and the branch.
std::vector<ObjectRij> BijzonderheidLijst(const TNetwerk &netwerk, const TSheet *sheet,
                                          std::uint8_t mode, std::int32_t scope);

// One line chosen in "Lijst".
struct GekozenRegel {
    TTak *tak = nullptr;
    std::string regel;
};

// What the user chose on the five tabs. A tab never opened contributes nothing.
struct BijzonderheidKeuze {
    std::vector<GekozenRegel> lijst;         // "Lijst": the chosen rows
    std::vector<std::string> waarden;        // "Waarde": the ticked values
    std::string kenmerk;                     // "Kenmerk en waarde": the chosen characteristic
    std::vector<std::string> kenmerkWaarden; // and its ticked values
    std::vector<std::string> kenmerken;      // "Kenmerk": the ticked characteristics
    std::string zoekTekst;                   // "Tekst": the search text (nothing when empty)
    ZoekOpties opties;                       // its options (the question mark is plain)
    bool inKenmerk = true;                   // the text is looked for in the names
    bool inWaarde = false;                   // and in the values
};

// The choice's rows as "Lijst" rows chosen by the user.
std::vector<GekozenRegel> GekozenRegels(const std::vector<ObjectRij> &rijen);

// Mode 1: clears the selection of the scope, then selects every branch in the scope that one of
// the choices picks a line of. Returns how many branches are selected then.
std::int32_t BijzonderhedenSelecteren(TNetwerk &netwerk, const TSheet *sheet, std::int32_t scope,
                                      const BijzonderheidKeuze &keuze);

// Mode 2: deletes the chosen lines from the selected branches in the scope (of the "Lijst" rows
// the first line equal to the row's without regard to case). Each branch is recorded in the undo
// session at index 0 before its first change; afterwards exactly the branches that lost lines
// are selected. Returns the number of lines deleted.
std::int32_t BijzonderhedenVerwijderen(TNetwerk &netwerk, const TSheet *sheet, std::int32_t scope,
                                       const BijzonderheidKeuze &keuze, TUndoSessionList &sessions);

} // namespace kelvo
