/*
 * Keeps a second selection beside the ordinary one by copying between the Selected and MemSelected
 * flags of the objects. Storing reads Selected and writes MemSelected, recalling goes the other
 * way and only adds, and neither clears its source.
 */
#include "editing/memselect.h"

#include "model/live.h"

#include <algorithm>

namespace kelvo {

namespace {

template <typename List> bool AnyIn(const List &list)
{
    return std::any_of(list.begin(), list.end(),
                       [](const auto &object) { return object && object->MemSelected; });
}

// Calls f for every branch, text, duct bank and legend, in that order.
template <typename F> void ForEachObject(TNetwerk &netwerk, F f)
{
    for (auto &o : netwerk.TakLijst)
        f(*o);
    for (auto &o : netwerk.TekstLijst)
        f(*o);
    for (auto &o : netwerk.BuisbankLijst)
        f(*o);
    for (auto &o : netwerk.LegendaLijst)
        f(*o);
}

} // namespace

bool AnyMemSelected(const TNetwerk &netwerk)
{
    return AnyIn(netwerk.TakLijst) || AnyIn(netwerk.TekstLijst) || AnyIn(netwerk.BuisbankLijst) ||
           AnyIn(netwerk.LegendaLijst);
}

void StoreMemSelected(TNetwerk &netwerk, const TSheet *sheet, bool value)
{
    ForEachObject(netwerk, [&](TZelmarObject &o) {
        // Objects that are unselected or not visible on the sheet keep their flag, so storing
        // false takes only the visible selected ones out of the memory.
        if (o.Selected && IsObjectVisibleOnSheet(&o, sheet))
            o.MemSelected = value;
    });
}

void RecallMemSelected(TNetwerk &netwerk, const TSheet *sheet, std::int32_t scope)
{
    ForEachObject(netwerk, [&](TZelmarObject &o) {
        // With scope 1 the sheet is not consulted at all.
        if (o.MemSelected &&
            (scope == 1 ? IsObjectVisibleOnAnySheet(&o) : IsObjectVisibleOnSheet(&o, sheet)))
            o.Selected = true;
    });
}

void ClearMemSelected(TNetwerk &netwerk)
{
    ForEachObject(netwerk, [](TZelmarObject &o) { o.MemSelected = false; });
}

} // namespace kelvo
