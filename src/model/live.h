#pragma once

// Whether a placeable object is present or visible, on one sheet or on any. Both follow from
// the Present and Visible flags of the object's presentations (worked out before a sheet is
// drawn) and from their sheets; a presentation's Deleted flag is not looked at.

#include <cstdint>

namespace kelvo {

struct ModelObject;
struct TBuisbank;
struct TBuisbankPresentatie;
struct TLegenda;
struct TLegendaPresentatie;
struct TNetwerk;
struct TSheet;
struct TTak;
struct TTakPresentatie;
struct TTekst;
struct TTekstPresentatie;
struct TZelmarObject;
struct TZelmarObjectPresentatie;

// ---------------------------------------------------------------------------------------------
// One presentation: its flag set and its sheet the given one (null matches no sheet).

bool IsTakPresentatiePresentOnSheet(const TTakPresentatie &presentatie, const TSheet *sheet);
bool IsTekstPresentatiePresentOnSheet(const TTekstPresentatie &presentatie, const TSheet *sheet);
bool IsBuisbankPresentatiePresentOnSheet(const TBuisbankPresentatie &presentatie,
                                         const TSheet *sheet);
bool IsLegendaPresentatiePresentOnSheet(const TLegendaPresentatie &presentatie,
                                        const TSheet *sheet);
// Any of the four presentation classes; false for null and for any other class.
bool IsPresentatiePresentOnSheet(const TZelmarObjectPresentatie *presentatie, const TSheet *sheet);

bool IsTakPresentatieVisibleOnSheet(const TTakPresentatie &presentatie, const TSheet *sheet);
bool IsTekstPresentatieVisibleOnSheet(const TTekstPresentatie &presentatie, const TSheet *sheet);
bool IsBuisbankPresentatieVisibleOnSheet(const TBuisbankPresentatie &presentatie,
                                         const TSheet *sheet);
bool IsLegendaPresentatieVisibleOnSheet(const TLegendaPresentatie &presentatie,
                                        const TSheet *sheet);
bool IsPresentatieVisibleOnSheet(const TZelmarObjectPresentatie *presentatie, const TSheet *sheet);

// ---------------------------------------------------------------------------------------------
// One object: some presentation is present (visible) on the sheet, or anywhere.

bool IsTakPresentOnSheet(const TTak &tak, const TSheet *sheet);
bool IsTekstPresentOnSheet(const TTekst &tekst, const TSheet *sheet);
bool IsBuisbankPresentOnSheet(const TBuisbank &buisbank, const TSheet *sheet);
bool IsLegendaPresentOnSheet(const TLegenda &legenda, const TSheet *sheet);

bool IsTakPresentOnAnySheet(const TTak &tak);
bool IsTekstPresentOnAnySheet(const TTekst &tekst);
bool IsBuisbankPresentOnAnySheet(const TBuisbank &buisbank);
bool IsLegendaPresentOnAnySheet(const TLegenda &legenda);

bool IsTakVisibleOnSheet(const TTak &tak, const TSheet *sheet);
bool IsTekstVisibleOnSheet(const TTekst &tekst, const TSheet *sheet);
bool IsBuisbankVisibleOnSheet(const TBuisbank &buisbank, const TSheet *sheet);
bool IsLegendaVisibleOnSheet(const TLegenda &legenda, const TSheet *sheet);

bool IsTakVisibleOnAnySheet(const TTak &tak);
bool IsTekstVisibleOnAnySheet(const TTekst &tekst);
bool IsBuisbankVisibleOnAnySheet(const TBuisbank &buisbank);
bool IsLegendaVisibleOnAnySheet(const TLegenda &legenda);

// By object kind; false for null and for anything that is not a placeable object.
bool IsObjectVisibleOnSheet(const ModelObject *object, const TSheet *sheet);
bool IsObjectVisibleOnAnySheet(const ModelObject *object);

// The first presentation, in list order, that is present on the sheet; null when none.
TZelmarObjectPresentatie *FindPresentatieOnSheet(const TZelmarObject &object, const TSheet *sheet);

// Scope 0: visible on the given sheet; scope 1: visible on any sheet; any other scope false.
bool IsObjectVisibleInScope(const ModelObject *object, const TSheet *sheet, std::int32_t scope);
// Scope 0: visible on the given sheet; scope 1: visible on its own sheet (its Visible flag);
// any other scope false.
bool IsPresentatieVisibleInScope(const TZelmarObjectPresentatie *presentatie, const TSheet *sheet,
                                 std::int32_t scope);

// Some branch, text, duct bank or legend of the location is present (visible) on the sheet.
bool AnyObjectPresentOnSheet(const TNetwerk &netwerk, const TSheet *sheet);
bool AnyObjectVisibleOnSheet(const TNetwerk &netwerk, const TSheet *sheet);

} // namespace kelvo
