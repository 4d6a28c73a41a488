#pragma once

// Whether a placeable object is deleted. Deletion is never stored on the object: it follows
// from the Deleted flags of its presentations and from its ForceDeleted and ForceUndeleted
// overrides.

namespace kelvo {

struct ModelObject;
struct TBuisbank;
struct TBuisbankPresentatie;
struct TLegenda;
struct TLegendaPresentatie;
struct TTak;
struct TTakPresentatie;
struct TTekst;
struct TTekstPresentatie;
struct TZelmarObject;
struct TZelmarObjectPresentatie;

// A presentation is deleted when its Deleted flag is set.
bool IsTakPresentatieDeleted(const TTakPresentatie &presentatie);
bool IsTekstPresentatieDeleted(const TTekstPresentatie &presentatie);
bool IsBuisbankPresentatieDeleted(const TBuisbankPresentatie &presentatie);
bool IsLegendaPresentatieDeleted(const TLegendaPresentatie &presentatie);
// Any of the four presentation classes; false for null and for any other class.
bool IsPresentatieDeleted(const TZelmarObjectPresentatie *presentatie);

// ForceDeleted makes the object deleted; otherwise ForceUndeleted keeps it alive; otherwise it
// is deleted when every presentation is (so also when it has none).
bool IsTakDeleted(const TTak &tak);
bool IsTekstDeleted(const TTekst &tekst);
bool IsBuisbankDeleted(const TBuisbank &buisbank);
bool IsLegendaDeleted(const TLegenda &legenda);

bool IsTakNotDeleted(const TTak &tak);
bool IsTekstNotDeleted(const TTekst &tekst);
bool IsBuisbankNotDeleted(const TBuisbank &buisbank);
bool IsLegendaNotDeleted(const TLegenda &legenda);

// By object kind; false for null and for anything that is not a placeable object.
bool IsObjectDeleted(const ModelObject *object);

} // namespace kelvo
