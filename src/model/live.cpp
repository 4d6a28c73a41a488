#include "model/live.h"

#include "model/data.h"
#include "model/objref.h"

#include <algorithm>

namespace kelvo {

namespace {

bool PresentOn(const TZelmarObjectPresentatie &p, const TSheet *sheet)
{
    return p.Present && p.Sheet == sheet;
}

bool VisibleOn(const TZelmarObjectPresentatie &p, const TSheet *sheet)
{
    return p.Visible && p.Sheet == sheet;
}

bool AnyPresentOnSheet(const TZelmarObject &object, const TSheet *sheet)
{
    return std::any_of(object.Presentaties.begin(), object.Presentaties.end(),
                       [sheet](const auto &p) { return PresentOn(*p, sheet); });
}

bool AnyPresent(const TZelmarObject &object)
{
    return std::any_of(object.Presentaties.begin(), object.Presentaties.end(),
                       [](const auto &p) { return p->Present; });
}

bool AnyVisibleOnSheet(const TZelmarObject &object, const TSheet *sheet)
{
    return std::any_of(object.Presentaties.begin(), object.Presentaties.end(),
                       [sheet](const auto &p) { return VisibleOn(*p, sheet); });
}

bool AnyVisible(const TZelmarObject &object)
{
    return std::any_of(object.Presentaties.begin(), object.Presentaties.end(),
                       [](const auto &p) { return p->Visible; });
}

// The presentation as one of the four presentation classes; null for any other class.
const TZelmarObjectPresentatie *KnownPresentatie(const TZelmarObjectPresentatie *p)
{
    if (dynamic_cast<const TTakPresentatie *>(p) != nullptr ||
        dynamic_cast<const TTekstPresentatie *>(p) != nullptr ||
        dynamic_cast<const TBuisbankPresentatie *>(p) != nullptr ||
        dynamic_cast<const TLegendaPresentatie *>(p) != nullptr) {
        return p;
    }
    return nullptr;
}

template <typename List, typename Test> bool AnyInList(const List &list, Test test)
{
    return std::any_of(list.begin(), list.end(), [&](const auto &o) { return test(*o); });
}

// Some branch, text, duct bank or legend of the location passes the test for the sheet; the
// lists are searched in that order and the search stops at the first hit.
bool AnyObjectOnSheet(const TNetwerk &netwerk, const TSheet *sheet,
                      bool (*test)(const TZelmarObject &, const TSheet *))
{
    auto onSheet = [sheet, test](const TZelmarObject &o) { return test(o, sheet); };
    return AnyInList(netwerk.TakLijst, onSheet) || AnyInList(netwerk.TekstLijst, onSheet) ||
           AnyInList(netwerk.BuisbankLijst, onSheet) || AnyInList(netwerk.LegendaLijst, onSheet);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Presentations

bool IsTakPresentatiePresentOnSheet(const TTakPresentatie &presentatie, const TSheet *sheet)
{
    return PresentOn(presentatie, sheet);
}
bool IsTekstPresentatiePresentOnSheet(const TTekstPresentatie &presentatie, const TSheet *sheet)
{
    return PresentOn(presentatie, sheet);
}
bool IsBuisbankPresentatiePresentOnSheet(const TBuisbankPresentatie &presentatie,
                                         const TSheet *sheet)
{
    return PresentOn(presentatie, sheet);
}
bool IsLegendaPresentatiePresentOnSheet(const TLegendaPresentatie &presentatie, const TSheet *sheet)
{
    return PresentOn(presentatie, sheet);
}

bool IsPresentatiePresentOnSheet(const TZelmarObjectPresentatie *presentatie, const TSheet *sheet)
{
    const TZelmarObjectPresentatie *p = KnownPresentatie(presentatie);
    return p != nullptr && PresentOn(*p, sheet);
}

bool IsTakPresentatieVisibleOnSheet(const TTakPresentatie &presentatie, const TSheet *sheet)
{
    return VisibleOn(presentatie, sheet);
}
bool IsTekstPresentatieVisibleOnSheet(const TTekstPresentatie &presentatie, const TSheet *sheet)
{
    return VisibleOn(presentatie, sheet);
}
bool IsBuisbankPresentatieVisibleOnSheet(const TBuisbankPresentatie &presentatie,
                                         const TSheet *sheet)
{
    return VisibleOn(presentatie, sheet);
}
bool IsLegendaPresentatieVisibleOnSheet(const TLegendaPresentatie &presentatie, const TSheet *sheet)
{
    return VisibleOn(presentatie, sheet);
}

bool IsPresentatieVisibleOnSheet(const TZelmarObjectPresentatie *presentatie, const TSheet *sheet)
{
    const TZelmarObjectPresentatie *p = KnownPresentatie(presentatie);
    return p != nullptr && VisibleOn(*p, sheet);
}

// ---------------------------------------------------------------------------------------------
// Objects

bool IsTakPresentOnSheet(const TTak &tak, const TSheet *sheet)
{
    return AnyPresentOnSheet(tak, sheet);
}
bool IsTekstPresentOnSheet(const TTekst &tekst, const TSheet *sheet)
{
    return AnyPresentOnSheet(tekst, sheet);
}
bool IsBuisbankPresentOnSheet(const TBuisbank &buisbank, const TSheet *sheet)
{
    return AnyPresentOnSheet(buisbank, sheet);
}
bool IsLegendaPresentOnSheet(const TLegenda &legenda, const TSheet *sheet)
{
    return AnyPresentOnSheet(legenda, sheet);
}

bool IsTakPresentOnAnySheet(const TTak &tak)
{
    return AnyPresent(tak);
}
bool IsTekstPresentOnAnySheet(const TTekst &tekst)
{
    return AnyPresent(tekst);
}
bool IsBuisbankPresentOnAnySheet(const TBuisbank &buisbank)
{
    return AnyPresent(buisbank);
}
bool IsLegendaPresentOnAnySheet(const TLegenda &legenda)
{
    return AnyPresent(legenda);
}

bool IsTakVisibleOnSheet(const TTak &tak, const TSheet *sheet)
{
    return AnyVisibleOnSheet(tak, sheet);
}
bool IsTekstVisibleOnSheet(const TTekst &tekst, const TSheet *sheet)
{
    return AnyVisibleOnSheet(tekst, sheet);
}
bool IsBuisbankVisibleOnSheet(const TBuisbank &buisbank, const TSheet *sheet)
{
    return AnyVisibleOnSheet(buisbank, sheet);
}
bool IsLegendaVisibleOnSheet(const TLegenda &legenda, const TSheet *sheet)
{
    return AnyVisibleOnSheet(legenda, sheet);
}

bool IsTakVisibleOnAnySheet(const TTak &tak)
{
    return AnyVisible(tak);
}
bool IsTekstVisibleOnAnySheet(const TTekst &tekst)
{
    return AnyVisible(tekst);
}
bool IsBuisbankVisibleOnAnySheet(const TBuisbank &buisbank)
{
    return AnyVisible(buisbank);
}
bool IsLegendaVisibleOnAnySheet(const TLegenda &legenda)
{
    return AnyVisible(legenda);
}

// The four kinds share one rule, so the dispatchers need only know that the object is one.
bool IsObjectVisibleOnSheet(const ModelObject *object, const TSheet *sheet)
{
    const TZelmarObject *placeable = AsZelmarObject(object);
    return placeable != nullptr && AnyVisibleOnSheet(*placeable, sheet);
}

bool IsObjectVisibleOnAnySheet(const ModelObject *object)
{
    const TZelmarObject *placeable = AsZelmarObject(object);
    return placeable != nullptr && AnyVisible(*placeable);
}

TZelmarObjectPresentatie *FindPresentatieOnSheet(const TZelmarObject &object, const TSheet *sheet)
{
    for (const auto &p : object.Presentaties) {
        if (IsPresentatiePresentOnSheet(p.get(), sheet)) {
            return p.get();
        }
    }
    return nullptr;
}

bool IsObjectVisibleInScope(const ModelObject *object, const TSheet *sheet, std::int32_t scope)
{
    switch (scope) {
    case 0:
        return IsObjectVisibleOnSheet(object, sheet);
    case 1:
        return IsObjectVisibleOnAnySheet(object);
    default:
        return false;
    }
}

bool IsPresentatieVisibleInScope(const TZelmarObjectPresentatie *presentatie, const TSheet *sheet,
                                 std::int32_t scope)
{
    switch (scope) {
    case 0:
        return IsPresentatieVisibleOnSheet(presentatie, sheet);
    case 1:
        return presentatie != nullptr &&
               IsPresentatieVisibleOnSheet(presentatie, presentatie->Sheet);
    default:
        return false;
    }
}

bool AnyObjectPresentOnSheet(const TNetwerk &netwerk, const TSheet *sheet)
{
    return AnyObjectOnSheet(netwerk, sheet, AnyPresentOnSheet);
}

bool AnyObjectVisibleOnSheet(const TNetwerk &netwerk, const TSheet *sheet)
{
    return AnyObjectOnSheet(netwerk, sheet, AnyVisibleOnSheet);
}

} // namespace kelvo
