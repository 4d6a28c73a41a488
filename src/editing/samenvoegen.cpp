#include "editing/samenvoegen.h"

#include "model/free.h"
#include "model/kopie.h"
#include "model/nieuw.h"

#include <algorithm>
#include <type_traits>

namespace kelvo {

namespace {

template <typename T>
void MarkUsed(const std::vector<std::unique_ptr<T>> &list, std::int32_t size, TNummerMap &map)
{
    map.Used.assign(static_cast<std::size_t>(size), false);
    map.Next = 1;
    map.FreeCount = size - 1;
    for (const auto &object : list) {
        if (!object || object->Nr < 1 || object->Nr >= size) {
            continue;
        }
        const auto nr = static_cast<std::size_t>(object->Nr);
        if (!map.Used[nr]) {
            map.Used[nr] = true;
            --map.FreeCount;
        }
    }
}

// Moves the objects of one numbered list: each gets the lowest free number, joins the end of
// the target list, is selected when it is a placeable object and is recorded for undo.
template <typename T>
void MoveNumbered(TNetwerk &netwerk, std::vector<std::unique_ptr<T>> &target,
                  std::vector<std::unique_ptr<T>> &source, TNummerMap &map, bool select,
                  TUndoSessionList &undoSessions)
{
    for (auto &object : source) {
        if (!object) {
            continue;
        }
        T *moved = object.get();
        moved->Nr = TakeFreeNumber(map);
        if constexpr (std::is_base_of_v<TZelmarObject, T>) {
            if (select) {
                moved->Selected = true;
            }
        }
        target.push_back(std::move(object));
        AddUndoObject(undoSessions, 0, netwerk, moved, nullptr);
    }
    source.clear();
}

std::size_t CountPresent(const auto &list)
{
    std::size_t count = 0;
    for (const auto &object : list) {
        count += object ? 1 : 0;
    }
    return count;
}

template <typename T> void ClearCopyLinks(std::vector<std::unique_ptr<T>> &list)
{
    for (auto &object : list) {
        if (object) {
            object->CopyObject = nullptr;
        }
    }
}

} // namespace

void ClearAllCopyLinks(TNetwerk &netwerk)
{
    ClearCopyLinks(netwerk.TakLijst);
    ClearCopyLinks(netwerk.TekstLijst);
    ClearCopyLinks(netwerk.BuisbankLijst);
    ClearCopyLinks(netwerk.LegendaLijst);
    ClearCopyLinks(netwerk.SheetLijst);
}

void MarkUsedSheetNumbers(const TNetwerk &netwerk, TNummerMap &map)
{
    MarkUsed(netwerk.SheetLijst, SheetNummerMapSize, map);
}

void MarkUsedTakNumbers(const TNetwerk &netwerk, TNummerMap &map)
{
    MarkUsed(netwerk.TakLijst, TakNummerMapSize, map);
}

void MarkUsedTekstNumbers(const TNetwerk &netwerk, TNummerMap &map)
{
    MarkUsed(netwerk.TekstLijst, TekstNummerMapSize, map);
}

void MarkUsedBuisbankNumbers(const TNetwerk &netwerk, TNummerMap &map)
{
    MarkUsed(netwerk.BuisbankLijst, BuisbankNummerMapSize, map);
}

void MarkUsedLegendaNumbers(const TNetwerk &netwerk, TNummerMap &map)
{
    MarkUsed(netwerk.LegendaLijst, LegendaNummerMapSize, map);
}

void MarkUsedGedragNumbers(const TNetwerk &netwerk, TNummerMap &map)
{
    MarkUsed(netwerk.GedragLijst, GedragNummerMapSize, map);
}

void MarkUsedGroeiNumbers(const TNetwerk &netwerk, TNummerMap &map)
{
    MarkUsed(netwerk.GroeiLijst, GroeiNummerMapSize, map);
}

void MarkUsedPatroonNumbers(const TNetwerk &netwerk, TNummerMap &map)
{
    MarkUsed(netwerk.PatroonLijst, PatroonNummerMapSize, map);
}

std::int32_t TakeFreeNumber(TNummerMap &map)
{
    const auto size = static_cast<std::int32_t>(map.Used.size());
    for (std::int32_t nr = std::max(map.Next, 1); nr < size; ++nr) {
        const auto entry = static_cast<std::size_t>(nr);
        if (!map.Used[entry]) {
            map.Used[entry] = true;
            map.Next = nr + 1;
            --map.FreeCount;
            return nr;
        }
    }
    map.Next = size;
    return 0;
}

std::string CheckFreeNumbers(const TNetwerk &netwerk, const TNetwerk &source)
{
    struct Kind {
        void (*mark)(const TNetwerk &, TNummerMap &);
        std::size_t needed;
        NummerLijst lijst;
    };
    const Kind kinds[] = {
        {MarkUsedSheetNumbers, CountPresent(source.SheetLijst), NummerLijst::Sheet},
        {MarkUsedTakNumbers, CountPresent(source.TakLijst), NummerLijst::Tak},
        {MarkUsedTekstNumbers, CountPresent(source.TekstLijst), NummerLijst::Tekst},
        {MarkUsedBuisbankNumbers, CountPresent(source.BuisbankLijst), NummerLijst::Buisbank},
        {MarkUsedLegendaNumbers, CountPresent(source.LegendaLijst), NummerLijst::Legenda},
        {MarkUsedGedragNumbers, CountPresent(source.GedragLijst), NummerLijst::Gedrag},
        {MarkUsedGroeiNumbers, CountPresent(source.GroeiLijst), NummerLijst::Groei},
        {MarkUsedPatroonNumbers, CountPresent(source.PatroonLijst), NummerLijst::Patroon},
    };
    TNummerMap map;
    for (const Kind &kind : kinds) {
        if (kind.needed == 0) {
            continue;
        }
        kind.mark(netwerk, map);
        if (static_cast<std::size_t>(map.FreeCount) < kind.needed) {
            return NoFreeNumberMessage(kind.lijst);
        }
    }
    return {};
}

void MoveObjectsFromLocation(TNetwerk &netwerk, TNetwerk &source, TUndoSessionList &undoSessions)
{
    TNummerMap map;
    MarkUsedSheetNumbers(netwerk, map);
    MoveNumbered(netwerk, netwerk.SheetLijst, source.SheetLijst, map, false, undoSessions);
    MarkUsedTakNumbers(netwerk, map);
    MoveNumbered(netwerk, netwerk.TakLijst, source.TakLijst, map, true, undoSessions);
    MarkUsedTekstNumbers(netwerk, map);
    MoveNumbered(netwerk, netwerk.TekstLijst, source.TekstLijst, map, true, undoSessions);
    MarkUsedBuisbankNumbers(netwerk, map);
    MoveNumbered(netwerk, netwerk.BuisbankLijst, source.BuisbankLijst, map, true, undoSessions);
    MarkUsedLegendaNumbers(netwerk, map);
    MoveNumbered(netwerk, netwerk.LegendaLijst, source.LegendaLijst, map, true, undoSessions);
    MarkUsedGedragNumbers(netwerk, map);
    MoveNumbered(netwerk, netwerk.GedragLijst, source.GedragLijst, map, false, undoSessions);
    MarkUsedGroeiNumbers(netwerk, map);
    MoveNumbered(netwerk, netwerk.GroeiLijst, source.GroeiLijst, map, false, undoSessions);
    MarkUsedPatroonNumbers(netwerk, map);
    MoveNumbered(netwerk, netwerk.PatroonLijst, source.PatroonLijst, map, false, undoSessions);

    // Selections carry no number; they keep their name and their references to the objects
    // moved above.
    for (auto &selectie : source.SelectieLijst) {
        if (!selectie) {
            continue;
        }
        TSelectie *moved = selectie.get();
        netwerk.SelectieLijst.push_back(std::move(selectie));
        AddUndoObject(undoSessions, 0, netwerk, moved, nullptr);
    }
    source.SelectieLijst.clear();
}

std::string AddFromLocation(TNetwerk &netwerk, TNetwerk &other, TUndoSessionList &undoSessions)
{
    if (std::string refusal = CheckFreeNumbers(netwerk, other); !refusal.empty()) {
        return refusal;
    }
    std::unique_ptr<TNetwerk> copy = NieuwNetwerk();
    CopyWholeNetwerk(other, *copy, true);
    // The copy links point between other and the copy, which is about to be taken apart.
    ClearAllCopyLinks(other);
    ClearAllCopyLinks(*copy);
    MoveObjectsFromLocation(netwerk, *copy, undoSessions);
    ClearNetwerk(*copy);
    FreeNetwerk(copy);
    return {};
}

} // namespace kelvo
