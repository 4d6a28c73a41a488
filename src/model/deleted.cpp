#include "model/deleted.h"

#include "model/data.h"
#include "model/objref.h"

#include <algorithm>

namespace kelvo {

namespace {

bool IsZelmarObjectDeleted(const TZelmarObject &object)
{
    if (object.ForceDeleted) {
        return true;
    }
    if (object.ForceUndeleted) {
        return false;
    }
    return std::all_of(object.Presentaties.begin(), object.Presentaties.end(),
                       [](const auto &p) { return p->Deleted; });
}

} // namespace

bool IsTakPresentatieDeleted(const TTakPresentatie &presentatie)
{
    return presentatie.Deleted;
}
bool IsTekstPresentatieDeleted(const TTekstPresentatie &presentatie)
{
    return presentatie.Deleted;
}
bool IsBuisbankPresentatieDeleted(const TBuisbankPresentatie &presentatie)
{
    return presentatie.Deleted;
}
bool IsLegendaPresentatieDeleted(const TLegendaPresentatie &presentatie)
{
    return presentatie.Deleted;
}

bool IsPresentatieDeleted(const TZelmarObjectPresentatie *presentatie)
{
    if (const auto *p = dynamic_cast<const TTakPresentatie *>(presentatie)) {
        return IsTakPresentatieDeleted(*p);
    }
    if (const auto *p = dynamic_cast<const TTekstPresentatie *>(presentatie)) {
        return IsTekstPresentatieDeleted(*p);
    }
    if (const auto *p = dynamic_cast<const TBuisbankPresentatie *>(presentatie)) {
        return IsBuisbankPresentatieDeleted(*p);
    }
    if (const auto *p = dynamic_cast<const TLegendaPresentatie *>(presentatie)) {
        return IsLegendaPresentatieDeleted(*p);
    }
    return false;
}

bool IsTakDeleted(const TTak &tak)
{
    return IsZelmarObjectDeleted(tak);
}
bool IsTekstDeleted(const TTekst &tekst)
{
    return IsZelmarObjectDeleted(tekst);
}
bool IsBuisbankDeleted(const TBuisbank &buisbank)
{
    return IsZelmarObjectDeleted(buisbank);
}
bool IsLegendaDeleted(const TLegenda &legenda)
{
    return IsZelmarObjectDeleted(legenda);
}

bool IsTakNotDeleted(const TTak &tak)
{
    return !IsTakDeleted(tak);
}
bool IsTekstNotDeleted(const TTekst &tekst)
{
    return !IsTekstDeleted(tekst);
}
bool IsBuisbankNotDeleted(const TBuisbank &buisbank)
{
    return !IsBuisbankDeleted(buisbank);
}
bool IsLegendaNotDeleted(const TLegenda &legenda)
{
    return !IsLegendaDeleted(legenda);
}

bool IsObjectDeleted(const ModelObject *object)
{
    // The four kinds share one rule.
    const TZelmarObject *placeable = AsZelmarObject(object);
    return placeable != nullptr && IsZelmarObjectDeleted(*placeable);
}

} // namespace kelvo
