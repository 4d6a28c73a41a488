#pragma once

// Whether a placeable object lies on a sheet: it does when one of its presentations belongs to
// that sheet, whatever the presentation's other flags. A null sheet matches presentations that
// have no sheet.

namespace kelvo {

struct TBuisbank;
struct TBuisbankPresentatie;
struct TLegenda;
struct TLegendaPresentatie;
struct TSheet;
struct TTak;
struct TTakPresentatie;
struct TTekst;
struct TTekstPresentatie;
struct TZelmarObjectPresentatie;

bool IsTakPresentatieOnSheet(const TTakPresentatie &presentatie, const TSheet *sheet);
bool IsTekstPresentatieOnSheet(const TTekstPresentatie &presentatie, const TSheet *sheet);
bool IsBuisbankPresentatieOnSheet(const TBuisbankPresentatie &presentatie, const TSheet *sheet);
bool IsLegendaPresentatieOnSheet(const TLegendaPresentatie &presentatie, const TSheet *sheet);
// Reads the sheet of any presentation; false for null.
bool IsPresentatieOnSheet(const TZelmarObjectPresentatie *presentatie, const TSheet *sheet);

// Some presentation belongs to the sheet.
bool IsTakOnSheet(const TTak &tak, const TSheet *sheet);
bool IsTekstOnSheet(const TTekst &tekst, const TSheet *sheet);
bool IsBuisbankOnSheet(const TBuisbank &buisbank, const TSheet *sheet);
bool IsLegendaOnSheet(const TLegenda &legenda, const TSheet *sheet);

// Some presentation has a sheet.
bool IsTakOnAnySheet(const TTak &tak);
bool IsTekstOnAnySheet(const TTekst &tekst);
bool IsBuisbankOnAnySheet(const TBuisbank &buisbank);
bool IsLegendaOnAnySheet(const TLegenda &legenda);

} // namespace kelvo
