#pragma once

// Plain functions that the location window's commands use on a whole location: whether the
// selected objects lie inside a rectangle, the drawing attributes of every presentation, the
// style settings applied to the selected objects of a sheet, the single selected object of a
// sheet, the selected objects shown on more than one sheet, and the default load profiles of a
// new location. They keep no state.

#include "model/data.h"

#include <cstdint>

namespace kelvo {

// True unless some presentation visible on the sheet of a selected object lies wholly outside
// the rectangle (location units). A circuit is tested by its rectangle in the cross-section, a
// text by the boxes of its label lines (a text without lines counts as outside), a duct bank by
// its rectangle, a legend by its corners. Connecting lines have no place in the cross-section and
// are not tested; a circuit whose rectangle cannot be worked out (absurd dimensions) counts as
// outside.
bool SelectedObjectsInRect(const TNetwerk &netwerk, const TSheet *sheet, const TRect &rect);

// Sets the drawing attributes (TekenKleur1, TekenKleur2, TekenDikte, TekenStijl,
// TekenTekstKleur, TekenExtra, TekenNotitie) of every presentation from its own attributes, and
// Present and Visible to: not deleted, on a sheet, and its object not deleted. Result mode and
// the result shown change nothing: results show in the labels.
void ResetTekenAttributen(TNetwerk &netwerk, bool resultMode, TBerekening resultaat);

// Applies style settings to every presentation visible on the sheet of a selected branch, text,
// duct bank or legend. -1 (or any value outside the range below) leaves an attribute as it is:
// colour, style, textColour from 0; size, thickness, textSize from 1; bold, italic, underline
// and noText 0 (clear) or 1 (set). A value too large for its field (thickness, style above 127;
// size, textSize above 32767) raises RangeError before anything changes.
void ApplyPresentatieInstellingen(TNetwerk &netwerk, const TSheet *sheet, std::int32_t colour,
                                  std::int32_t size, std::int32_t thickness, std::int32_t style,
                                  std::int32_t textColour, std::int32_t textSize, std::int32_t bold,
                                  std::int32_t italic, std::int32_t underline, std::int32_t noText);

// The one selected branch, text, duct bank or legend visible on the sheet; null when none or
// several.
TZelmarObject *SingleSelectedObjectOnSheet(const TNetwerk &netwerk, const TSheet *sheet);

// Appends "- " and the noun and name of every selected object visible on the sheet that has more
// than one presentation that is not deleted.
void ListSelectedWithSeveralPresentaties(const TNetwerk &netwerk, const TSheet *sheet,
                                         TStringList &list);

// For every name of GlobalOptions->Default_Patroonnamen with a profile type name at the same
// place of Default_Patroontypenamen that the profile type library holds: a new profile with
// that name and a copy of the type, appended when it passes the profile check. Blank names,
// missing or unknown types are passed over; nothing is reported.
void AddDefaultPatronen(TNetwerk &netwerk);

} // namespace kelvo
