#include "model/select.h"

#include "model/data.h"
#include "model/objref.h"
#include "model/statemode.h"

namespace kelvo {

namespace {

// Calls f(object) for every placeable object of the four lists, in order, that meets the mode
// for the sheet; f returns false to stop the walk.
template <typename F>
void ForEachInMode(const TNetwerk &netwerk, const TSheet *sheet, std::uint8_t mode, F f)
{
    for (const auto &o : netwerk.TakLijst) {
        if (o != nullptr && IsTakInMode(*o, sheet, mode) && !f(*o)) {
            return;
        }
    }
    for (const auto &o : netwerk.TekstLijst) {
        if (o != nullptr && IsTekstInMode(*o, sheet, mode) && !f(*o)) {
            return;
        }
    }
    for (const auto &o : netwerk.BuisbankLijst) {
        if (o != nullptr && IsBuisbankInMode(*o, sheet, mode) && !f(*o)) {
            return;
        }
    }
    for (const auto &o : netwerk.LegendaLijst) {
        if (o != nullptr && IsLegendaInMode(*o, sheet, mode) && !f(*o)) {
            return;
        }
    }
}

bool InMode(const TTak &o, const TSheet *sheet, std::uint8_t mode)
{
    return IsTakInMode(o, sheet, mode);
}
bool InMode(const TTekst &o, const TSheet *sheet, std::uint8_t mode)
{
    return IsTekstInMode(o, sheet, mode);
}
bool InMode(const TBuisbank &o, const TSheet *sheet, std::uint8_t mode)
{
    return IsBuisbankInMode(o, sheet, mode);
}
bool InMode(const TLegenda &o, const TSheet *sheet, std::uint8_t mode)
{
    return IsLegendaInMode(o, sheet, mode);
}

// Clears the flags of the list (with onSheetOnly only of the objects with a presentation on
// the sheet) and tells whether any was set; the pass always runs to the end of the list.
template <typename List> bool ClearList(List &list, const TSheet *sheet, bool onSheetOnly)
{
    bool any = false;
    for (const auto &o : list) {
        if (o == nullptr || (onSheetOnly && !InMode(*o, sheet, smOpBlad))) {
            continue;
        }
        any = any || o->Selected;
        o->Selected = false;
    }
    return any;
}

bool ClearKind(std::uint8_t objectSoort, TNetwerk &netwerk, const TSheet *sheet, bool onSheetOnly)
{
    switch (objectSoort) {
    case osTak:
        return ClearList(netwerk.TakLijst, sheet, onSheetOnly);
    case osTekst:
        return ClearList(netwerk.TekstLijst, sheet, onSheetOnly);
    case osBuisbank:
        return ClearList(netwerk.BuisbankLijst, sheet, onSheetOnly);
    case osLegenda:
        return ClearList(netwerk.LegendaLijst, sheet, onSheetOnly);
    default:
        return false;
    }
}

bool ClearAllKinds(TNetwerk &netwerk, const TSheet *sheet, bool onSheetOnly)
{
    bool any = false;
    for (std::uint8_t kind : {osTak, osTekst, osBuisbank, osLegenda}) {
        if (ClearKind(kind, netwerk, sheet, onSheetOnly)) {
            any = true;
        }
    }
    return any;
}

} // namespace

void SelectAllVisible(TNetwerk &netwerk)
{
    ForEachInMode(netwerk, nullptr, smZichtbaar, [](TZelmarObject &o) {
        o.Selected = true;
        return true;
    });
}

void SelectAllVisibleOnSheet(TNetwerk &netwerk, const TSheet *sheet)
{
    ForEachInMode(netwerk, sheet, smZichtbaarOpBlad, [](TZelmarObject &o) {
        o.Selected = true;
        return true;
    });
}

void InvertSelectionVisible(TNetwerk &netwerk)
{
    ForEachInMode(netwerk, nullptr, smZichtbaar, [](TZelmarObject &o) {
        o.Selected = !o.Selected;
        return true;
    });
}

void InvertSelectionVisibleOnSheet(TNetwerk &netwerk, const TSheet *sheet)
{
    ForEachInMode(netwerk, sheet, smZichtbaarOpBlad, [](TZelmarObject &o) {
        o.Selected = !o.Selected;
        return true;
    });
}

bool ClearAllSelected(TNetwerk &netwerk)
{
    return ClearAllKinds(netwerk, nullptr, false);
}

bool ClearSelectedOnSheet(TNetwerk &netwerk, const TSheet *sheet)
{
    return ClearAllKinds(netwerk, sheet, true);
}

bool ClearSelection(TNetwerk &netwerk, const TSheet *sheet, std::int32_t scope)
{
    return scope == 1 ? ClearAllSelected(netwerk) : ClearSelectedOnSheet(netwerk, sheet);
}

void ClearSelectedOfKind(std::uint8_t objectSoort, TNetwerk &netwerk)
{
    ClearKind(objectSoort, netwerk, nullptr, false);
}

void ClearSelectedOfKindOnSheet(std::uint8_t objectSoort, TNetwerk &netwerk, const TSheet *sheet)
{
    ClearKind(objectSoort, netwerk, sheet, true);
}

bool AnySelectedVisibleOnSheet(const TNetwerk &netwerk, const TSheet *sheet)
{
    bool found = false;
    ForEachInMode(netwerk, sheet, smZichtbaarOpBlad, [&](const TZelmarObject &o) {
        found = o.Selected;
        return !found;
    });
    return found;
}

} // namespace kelvo
