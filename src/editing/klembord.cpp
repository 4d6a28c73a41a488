#include "editing/klembord.h"

#include "base/messageport.h"
#include "base/utils.h"
#include "editing/extents.h"
#include "editing/samenvoegen.h"
#include "model/bankplace.h"
#include "model/calcutils.h"
#include "model/check.h"
#include "model/deleted.h"
#include "model/kopie.h"
#include "model/live.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "model/objref.h"
#include "model/repairtell.h"
#include "model/zoek.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace kelvo {

namespace {

template <typename T>
void MarkSelectedOnSheet(std::vector<std::unique_ptr<T>> &list, const TSheet *sheet)
{
    for (auto &object : list) {
        if (object && object->Selected && IsObjectVisibleOnSheet(object.get(), sheet)) {
            object->LLBool[1] = true;
        }
    }
}

// A clipboard object and the object pasted from it.
using Pasted = std::vector<std::pair<const TZelmarObject *, TZelmarObject *>>;

// Keeps the presentations of the pasted object that are visible on the clipboard's sheet, now on
// the target sheet and moved by (dx, dy) where their place is their own; frees the others.
template <typename Move>
void KeepPresentationsOn(TZelmarObject &object, const TSheet *klembordSheet, TSheet *sheet,
                         Move &&move)
{
    auto &lijst = object.Presentaties;
    std::erase_if(lijst, [&](const std::unique_ptr<TZelmarObjectPresentatie> &p) {
        return !p || !IsPresentatieVisibleOnSheet(p.get(), klembordSheet);
    });
    for (auto &p : lijst) {
        p->Sheet = sheet;
        move(*p);
    }
}

// Pastes the selected objects of one clipboard list visible on its sheet: create makes the new
// object with its number, copy copies the clipboard object into it, move shifts a kept
// presentation, check looks the pasted object over.
template <typename T, typename Create, typename Move, typename Check>
void PlakLijst(const TKlembord &klembord, TNetwerk &netwerk, std::vector<std::unique_ptr<T>> &from,
               std::vector<std::unique_ptr<T>> &to, TSheet *sheet, Create &&create, Move &&move,
               Check &&check, TUndoSessionList &undoSessions, Pasted &pasted)
{
    for (const auto &bron : from) {
        if (!bron || !bron->Selected ||
            !IsObjectVisibleOnSheet(bron.get(), klembord.KlembordSheet)) {
            continue;
        }
        std::unique_ptr<T> object = create(*bron);
        if (!object) {
            continue;
        }
        const std::int32_t nr = object->Nr;
        if constexpr (std::is_same_v<T, TTak>) {
            CopyTak(*bron, *object, true);
        } else if constexpr (std::is_same_v<T, TTekst>) {
            CopyTekst(*bron, *object, true);
        } else if constexpr (std::is_same_v<T, TBuisbank>) {
            CopyBuisbank(*bron, *object, true);
        } else {
            CopyLegenda(*bron, *object, true);
        }
        object->Nr = nr;
        object->CopyObject = nullptr;
        KeepPresentationsOn(*object, klembord.KlembordSheet, sheet, move);
        check(*object);
        object->Selected = true;
        T *added = object.get();
        to.push_back(std::move(object));
        AddUndoObject(undoSessions, 0, netwerk, added, nullptr);
        pasted.emplace_back(bron.get(), added);
    }
}

// The cable rectangles of the circuits of a list, those that GetOverlapRects can work out.
std::vector<OverlapRects> CircuitRects(const TOmgeving &omgeving,
                                       const std::vector<const TCircuit *> &circuits)
{
    std::vector<OverlapRects> rects;
    for (const TCircuit *c : circuits) {
        try {
            rects.push_back(GetOverlapRects(omgeving, *c));
        } catch (const IntOverflowError &) {
        } catch (const RangeError &) {
        }
    }
    return rects;
}

// How far to the right of (dx, dy) the paste must go so that none of the pasted circuits lies on
// a circuit of the location: pasted where they were copied from, copies would lie on their
// originals with their labels over the originals' labels. The paste moves at least the width of
// the circuits it landed on with their labels as the sheet shows them (and a grid step), so that
// copies beside their originals have labels clear of the originals' too; then on by the width
// of what was copied until no circuit lies on another. Each place is judged where the pasted
// circuits end up, after the check has brought them into the ground or into the duct bank; when
// no place clears them (a duct bank takes them back to its centre line) nothing moves. In air
// circuits have no place of their own: nothing moves either.
std::int32_t ClearOfCircuits(const TKlembord &klembord, const TNetwerk &netwerk,
                             const TSheet *sheet, const TRect &extent, std::int32_t dx,
                             std::int32_t dy)
{
    if (!netwerk.Omgeving || !IsOmgevingBuried(*netwerk.Omgeving)) {
        return 0;
    }
    const TOmgeving &omgeving = *netwerk.Omgeving;
    std::vector<std::pair<const TCircuit *, std::unique_ptr<TCircuit>>> copies;
    for (const auto &tak : klembord.KlembordNetwerk->TakLijst) {
        const auto *c = dynamic_cast<const TCircuit *>(tak.get());
        if (c != nullptr && c->Selected && IsObjectVisibleOnSheet(c, klembord.KlembordSheet)) {
            copies.emplace_back(c, CreateCircuit(nullptr));
        }
    }
    std::vector<const TCircuit *> present;
    for (const auto &tak : netwerk.TakLijst) {
        const auto *c = dynamic_cast<const TCircuit *>(tak.get());
        if (c != nullptr && !IsTakDeleted(*c)) {
            present.push_back(c);
        }
    }
    const std::vector<OverlapRects> theirs = CircuitRects(omgeving, present);
    // The circuits of the location the paste lands on at the shift; none: it is clear.
    const auto landsOn = [&](std::int32_t shift) {
        std::vector<const TCircuit *> pasted;
        for (auto &[source, copy] : copies) {
            CopyCircuit(*source, *copy, false);
            copy->Xpos[0] += CheckedAdd(dx, shift);
            copy->Depth[0] += dy;
            std::string report;
            try {
                CheckCircuit(copy.get(), omgeving, ckVanCircuit, report, true);
            } catch (const IntOverflowError &) {
                continue; // no geometry to compare; its own check tells
            } catch (const RangeError &) {
                continue;
            }
            pasted.push_back(copy.get());
        }
        std::vector<const TCircuit *> met;
        for (const OverlapRects &a : CircuitRects(omgeving, pasted)) {
            for (std::size_t i = 0; i < theirs.size(); ++i) {
                if (OverlapRectsMeet(a, theirs[i])) {
                    met.push_back(present[i]);
                }
            }
        }
        return met;
    };
    const std::vector<const TCircuit *> met =
        copies.empty() ? std::vector<const TCircuit *>{} : landsOn(0);
    if (met.empty()) {
        return 0;
    }
    std::int32_t wide = 0;
    for (const TCircuit *c : met) {
        TRect r;
        if (GetObjectExtents(netwerk, *c, sheet, false, r)) {
            wide = std::max(wide, CheckedSub(r.Right, r.Left));
        }
    }
    const auto snappedUp = [](std::int32_t length) {
        return CheckedAdd(SnapToGrid(CheckedAdd(length, CoarseGridSize / 2)), CoarseGridSize);
    };
    std::int32_t shift = std::max(snappedUp(CheckedSub(wide, dx)), CoarseGridSize);
    const std::int32_t step = snappedUp(std::max(wide, CheckedSub(extent.Right, extent.Left)));
    for (int tries = 0; tries < 50; ++tries, shift = CheckedAdd(shift, step)) {
        if (landsOn(shift).empty()) {
            return shift;
        }
    }
    return 0;
}

} // namespace

void KopieerSelectie(TKlembord &klembord, TNetwerk &netwerk, const TSheet *sheet)
{
    ClearLLBoolFlags(netwerk, 1);
    MarkSelectedOnSheet(netwerk.TakLijst, sheet);
    MarkSelectedOnSheet(netwerk.TekstLijst, sheet);
    MarkSelectedOnSheet(netwerk.BuisbankLijst, sheet);
    MarkSelectedOnSheet(netwerk.LegendaLijst, sheet);

    klembord.KlembordStatus = 0;
    klembord.KlembordSheet = nullptr;
    // A fresh location each time: the previous contents go entirely.
    klembord.KlembordNetwerk = NieuwNetwerk();
    TNetwerk &kopie = *klembord.KlembordNetwerk;
    KopieerNetwerk(netwerk, kopie, true, 1);
    // The copy links would point into a location that the next copy frees.
    ClearAllCopyLinks(netwerk);
    ClearAllCopyLinks(kopie);
    ClearLLBoolFlags(netwerk, 1);

    const auto it = std::find_if(netwerk.SheetLijst.begin(), netwerk.SheetLijst.end(),
                                 [&](const auto &s) { return s.get() == sheet; });
    if (it != netwerk.SheetLijst.end()) {
        const auto index = static_cast<std::size_t>(it - netwerk.SheetLijst.begin());
        if (index < kopie.SheetLijst.size()) {
            klembord.KlembordSheet = kopie.SheetLijst[index].get();
        }
    }
    klembord.KlembordStatus = 1;
}

void PlakSelectie(const TKlembord &klembord, TNetwerk &netwerk, TSheet *sheet, std::int32_t x,
                  std::int32_t y, bool plakGeenSelecties, TStringList &fouten,
                  TUndoSessionList &undoSessions)
{
    if (klembord.KlembordStatus != 1 || !klembord.KlembordNetwerk) {
        return;
    }
    TNetwerk &bron = *klembord.KlembordNetwerk;
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    TRect r;
    if (GetSheetExtents(bron, klembord.KlembordSheet, false, true, r)) {
        dx = SnapToGrid(CheckedSub(x, r.Left));
        dy = SnapToGrid(CheckedSub(y, r.Top));
        dx = CheckedAdd(dx, ClearOfCircuits(klembord, netwerk, sheet, r, dx, dy));
    }

    Pasted pasted;
    std::vector<RepairedCircuit> repaired;
    const auto noMove = [](TZelmarObjectPresentatie &) {};
    const auto noCheck = [](auto &) {};
    PlakLijst(
        klembord, netwerk, bron.TakLijst, netwerk.TakLijst, sheet,
        [&](const TTak &t) { return CreateTak(&netwerk, TakSoort(&t)); }, noMove,
        [&](TTak &tak) {
            auto *circuit = dynamic_cast<TCircuit *>(&tak);
            if (circuit != nullptr) {
                circuit->Xpos[0] += dx;
                circuit->Depth[0] += dy;
            }
            const CircuitRepairState before =
                circuit != nullptr ? GetCircuitRepairState(*circuit) : CircuitRepairState{};
            // The check brings the derived data of the pasted branch up to date; what it finds
            // wrong is told rather than passed over, and so is a move or a change it made
            // (below, once every branch is in).
            std::string report;
            if (netwerk.Omgeving && !CheckTak(&tak, *netwerk.Omgeving, report, true)) {
                fouten.push_back(report);
            } else if (circuit != nullptr) {
                repaired.push_back({circuit, before});
            }
        },
        undoSessions, pasted);
    PlaceRepairedClearInBuisbank(netwerk, repaired);
    AddCircuitRepairLines(netwerk, repaired, fouten,
                          static_cast<std::size_t>(MessageListLinesPerBox));
    PlakLijst(
        klembord, netwerk, bron.TekstLijst, netwerk.TekstLijst, sheet,
        [&](const TTekst &) { return CreateTekst(&netwerk); },
        [&](TZelmarObjectPresentatie &p) {
            auto &t = static_cast<TTekstPresentatie &>(p);
            t.X = CheckedAdd(t.X, dx);
            t.Y = CheckedAdd(t.Y, dy);
        },
        noCheck, undoSessions, pasted);
    PlakLijst(
        klembord, netwerk, bron.BuisbankLijst, netwerk.BuisbankLijst, sheet,
        [&](const TBuisbank &) { return CreateBuisbank(&netwerk); }, noMove, noCheck, undoSessions,
        pasted);
    PlakLijst(
        klembord, netwerk, bron.LegendaLijst, netwerk.LegendaLijst, sheet,
        [&](const TLegenda &) { return CreateLegenda(&netwerk); },
        [&](TZelmarObjectPresentatie &p) {
            auto &l = static_cast<TLegendaPresentatie &>(p);
            l.X1 = CheckedAdd(l.X1, dx);
            l.X2 = CheckedAdd(l.X2, dx);
            l.Y1 = CheckedAdd(l.Y1, dy);
            l.Y2 = CheckedAdd(l.Y2, dy);
        },
        noCheck, undoSessions, pasted);

    if (plakGeenSelecties) {
        return;
    }
    for (const auto &[kopie, object] : pasted) {
        for (const auto &bronSelectie : bron.SelectieLijst) {
            if (!bronSelectie || bronSelectie->Deleted ||
                std::find(bronSelectie->ZelmarObjecten.begin(), bronSelectie->ZelmarObjecten.end(),
                          kopie) == bronSelectie->ZelmarObjecten.end()) {
                continue;
            }
            TSelectie *selectie = FindSelectieByName(netwerk, bronSelectie->Naam);
            if (selectie == nullptr) {
                auto nieuw = CreateSelectie();
                nieuw->Naam = bronSelectie->Naam;
                selectie = nieuw.get();
                netwerk.SelectieLijst.push_back(std::move(nieuw));
                AddUndoObject(undoSessions, 0, netwerk, selectie, nullptr);
            }
            // An existing selection is not recorded: taking the step back takes the pasted
            // objects out of their selections by itself.
            selectie->ZelmarObjecten.push_back(object);
        }
    }
}

} // namespace kelvo
