#pragma once

// Finding one object of a location by its name or its number.
//
// Names are compared exactly (case-sensitive); a blank name finds nothing. Lookups by name skip
// deleted entries, lookups by number never do, so a number stored in a file finds its entry
// whatever its Deleted flag. Every lookup walks its list from the start and stops at the first
// match. The built-in load behaviours (0, -1, -2, -3), load growths (0, -1 .. -5, -15) and load
// profile (0) answer for their own numbers and, before the location's lists, for their names.

#include <cstdint>
#include <string_view>

namespace kelvo {

struct TGedrag;
struct TGroei;
struct TLegenda;
struct TLegendaCel;
struct TNetwerk;
struct TPatroon;
struct TSelectie;
struct TSheet;
struct TTak;

// The first branch of the kind with that name that meets the mode (no sheet).
TTak *FindTakByName(const TNetwerk &netwerk, std::uint8_t takSoort, std::string_view naam,
                    std::uint8_t mode);
TSheet *FindSheetByName(const TNetwerk &netwerk, std::string_view naam);
TSelectie *FindSelectieByName(const TNetwerk &netwerk, std::string_view naam);

TGedrag *FindGedragByNr(const TNetwerk &netwerk, std::int32_t nr);
TGedrag *FindGedragByName(const TNetwerk &netwerk, std::string_view naam);
TGroei *FindGroeiByNr(const TNetwerk &netwerk, std::int32_t nr);
TGroei *FindGroeiByName(const TNetwerk &netwerk, std::string_view naam);
TPatroon *FindPatroonByNr(const TNetwerk &netwerk, std::int32_t nr);
TPatroon *FindPatroonByName(const TNetwerk &netwerk, std::string_view naam);

// The first cell of the legend at that row and column; null when none.
TLegendaCel *FindLegendaCel(const TLegenda &legenda, std::int32_t rij, std::int32_t kolom);

// True when exactly one branch is both selected and visible on the sheet; tak then holds it.
// With two or more, tak holds the first and the answer is false; with none, tak is left alone.
bool GetSingleSelectedTak(const TNetwerk &netwerk, const TSheet *sheet, TTak *&tak);

} // namespace kelvo
