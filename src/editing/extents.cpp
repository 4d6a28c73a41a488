/*
 * Finds how far the drawn objects of one sheet reach by feeding corner points and label boxes into
 * a single growing rectangle. Both public functions use the same helpers per kind of object, which
 * skip presentations that are not visible on the sheet; one walks the location's lists, the other
 * takes a single object. Circuit labels lie where the stacking of labels puts them, so a placement
 * must be there before a circuit is added: the caller's, or one worked out on the spot. The
 * caller's rectangle is written only once something was found.
 */
#include "editing/extents.h"

#include "base/utils.h"
#include "editing/labelgeometry.h"
#include "editing/labelplacement.h"
#include "model/buisbankutils.h"
#include "model/calcutils.h"
#include "model/objref.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <optional>

namespace kelvo {

namespace {

// The rectangle grown point by point: the first point makes (x - 1, y - 1, x + 1, y + 1).
struct Extents {
    // Holds a meaningful rectangle only once any is true.
    TRect rect;
    bool any = false;

    // The margin of 1 gives even a single point a width and height: (50, 20) makes (49, 19, 51,
    // 21). At the ends of the 32-bit range the margin is dropped on that side, since adding it
    // would overflow.
    void Add(std::int32_t x, std::int32_t y)
    {
        if (!any) {
            any = true;
            rect = {x == INT32_MIN ? x : x - 1, y == INT32_MIN ? y : y - 1,
                    x == INT32_MAX ? x : x + 1, y == INT32_MAX ? y : y + 1};
            return;
        }
        ExtendRectToPoint(x, y, rect);
    }
    // Two opposite corners are enough, as boxes lie parallel to the axes. The margin of the first
    // point applies here too, so a first box starts 1 further to the left and higher than its own
    // corner.
    void Add(const TRect &box)
    {
        Add(box.Left, box.Top);
        Add(box.Right, box.Bottom);
    }
    // Lines that give no box add nothing, so the rectangle is not pulled towards the anchor of an
    // empty label.
    void AddBlock(const TStringList &lines, std::int32_t textSize, std::int32_t x, std::int32_t y,
                  std::int32_t dx, std::int32_t dy)
    {
        TRect box;
        if (GetTextBlockRect(lines, textSize, x, y, dx, dy, box)) {
            Add(box);
        }
    }
};

// Deletion is not tested here because Visible already carries it: ResetTekenAttributen sets it
// from the deleted marks of the presentation and its object. Those attributes must therefore be up
// to date before extents are asked for.
bool VisibleOn(const TZelmarObjectPresentatie &p, const TSheet *sheet)
{
    return p.Visible && p.Sheet == sheet;
}

void AddTekst(Extents &e, const TTekst &tekst, const TSheet *sheet)
{
    for (const auto &p : tekst.Presentaties) {
        if (VisibleOn(*p, sheet) && !p->GeenTekst) {
            const auto &tp = static_cast<const TTekstPresentatie &>(*p);
            e.AddBlock(tekst.Strings, tp.TekstGrootte, tp.X - 5, tp.Y - 5, 5, 5);
        }
    }
}

void AddBuisbank(Extents &e, const TBuisbank &buisbank, const TSheet *sheet)
{
    for (const auto &p : buisbank.Presentaties) {
        if (!VisibleOn(*p, sheet)) {
            continue;
        }
        const auto &bp = static_cast<const TBuisbankPresentatie &>(*p);
        TRect r;
        // The rectangle is filled inside the callback, so r may be read only after NumbersFit
        // returned true.
        if (!NumbersFit([&] { GetBuisbankRect(buisbank, r.Left, r.Top, r.Right, r.Bottom); })) {
            continue; // a duct bank too large to place adds nothing
        }
        e.Add(r);
        // The name counts even when GeenTekst is set; that setting leaves out only the block of
        // lines below.
        TRect naam;
        if (GetTextLineRect(buisbank.Naam, bp.TekstGrootte, buisbank.X, buisbank.Y, bp.NaamX,
                            bp.NaamY, naam)) {
            e.Add(naam);
        }
        if (!bp.GeenTekst) {
            e.AddBlock(buisbank.Strings, bp.TekstGrootte, buisbank.X, buisbank.Y, bp.StringsX,
                       bp.StringsY);
        }
    }
}

void AddLegenda(Extents &e, const TLegenda &legenda, const TSheet *sheet)
{
    for (const auto &p : legenda.Presentaties) {
        if (VisibleOn(*p, sheet)) {
            const auto &lp = static_cast<const TLegendaPresentatie &>(*p);
            e.Add(lp.X1, lp.Y1);
            e.Add(lp.X2, lp.Y2);
        }
    }
}

void AddTak(Extents &e, const TOmgeving &omgeving, const TTak &tak, const TSheet *sheet,
            bool resultMode, const CircuitLabelShifts &labelShifts)
{
    if (TakSoort(&tak) != tsCircuit) {
        return; // only circuits have a place in the cross-section
    }
    TRect r;
    // The rectangle belongs to the circuit and not to a presentation, so it is worked out once, at
    // the first visible presentation. A circuit that is not on this sheet never gets that far.
    bool haveRect = false;
    for (const auto &p : tak.Presentaties) {
        if (!VisibleOn(*p, sheet)) {
            continue;
        }
        if (!haveRect) {
            if (!NumbersFit([&] { GetCircuitRect(omgeving, &tak, false, r); })) {
                // Returns instead of going on, since the next presentation would need the same
                // rectangle.
                return; // a circuit too large to place adds nothing
            }
            haveRect = true;
        }
        const auto &tp = static_cast<const TTakPresentatie &>(*p);
        e.Add(r);
        // The sum is taken in 64 bits: a Left of 2000000000 and a Right of 2100000000 add up to
        // more than 32 bits hold, while their middle, 2050000000, fits again.
        const auto cx = static_cast<std::int32_t>((std::int64_t{r.Left} + r.Right) / 2);
        const auto cy = static_cast<std::int32_t>((std::int64_t{r.Top} + r.Bottom) / 2);
        if (!tp.GeenTekst) {
            // The placement is looked up by the presentation itself, as one circuit can be drawn
            // several times with different shifts. The ordinary lines and the fault lines each
            // have their own shift and can be left out separately.
            const CircuitLabelShift shift = LabelShiftOf(labelShifts, &tp);
            const TPoint s = BlockShift(shift, false);
            const TPoint f = BlockShift(shift, true);
            if (!shift.StringsLeftOut) {
                e.AddBlock(resultMode ? tak.ResultStrings : tak.EditStrings, tp.TekstGrootte,
                           ShiftedOffset(cx, s.X), ShiftedOffset(cy, s.Y), tp.StringsX,
                           tp.StringsY);
            }
            if (resultMode && !shift.StoringLeftOut) {
                e.AddBlock(tak.StoringStrings, tp.TekstGrootte, ShiftedOffset(cx, f.X),
                           ShiftedOffset(cy, f.Y), tp.StoringStringsX, tp.StoringStringsY);
            }
        }
        // The note stands outside the GeenTekst test, so hiding the labels does not take it out of
        // the extents.
        std::string scratch;
        if (tp.TekenNotitie && !ShownNotitie(tak.Notitie, scratch).empty()) {
            // The note hangs from the bottom-right corner of the circuit, where it is drawn.
            e.Add(static_cast<std::int32_t>(std::clamp<std::int64_t>(
                      std::int64_t{r.Right} + tp.NotitieX, INT32_MIN, INT32_MAX)),
                  static_cast<std::int32_t>(std::clamp<std::int64_t>(
                      std::int64_t{r.Bottom} + tp.NotitieY, INT32_MIN, INT32_MAX)));
        }
    }
}

// The casts rest on ObjectSoort telling the real type. Any other kind adds nothing, so
// GetObjectExtents returns false for it.
void AddObject(Extents &e, const TOmgeving &omgeving, const TZelmarObject &object,
               const TSheet *sheet, bool resultMode, const CircuitLabelShifts &labelShifts)
{
    switch (ObjectSoort(&object)) {
    case osTak:
        AddTak(e, omgeving, static_cast<const TTak &>(object), sheet, resultMode, labelShifts);
        break;
    case osTekst:
        AddTekst(e, static_cast<const TTekst &>(object), sheet);
        break;
    case osBuisbank:
        AddBuisbank(e, static_cast<const TBuisbank &>(object), sheet);
        break;
    case osLegenda:
        AddLegenda(e, static_cast<const TLegenda &>(object), sheet);
        break;
    default:
        break;
    }
}

} // namespace

bool GetSheetExtents(const TNetwerk &netwerk, const TSheet *sheet, bool resultMode,
                     bool selectedOnly, TRect &rect, const CircuitLabelShifts *labelShifts)
{
    Extents e;
    auto take = [selectedOnly](const TZelmarObject &o) { return !selectedOnly || o.Selected; };
    for (const auto &tekst : netwerk.TekstLijst) {
        if (take(*tekst)) {
            AddTekst(e, *tekst, sheet);
        }
    }
    for (const auto &buisbank : netwerk.BuisbankLijst) {
        if (take(*buisbank)) {
            AddBuisbank(e, *buisbank, sheet);
        }
    }
    for (const auto &legenda : netwerk.LegendaLijst) {
        if (take(*legenda)) {
            AddLegenda(e, *legenda, sheet);
        }
    }
    // Circuits need the environment for their rectangle. Without one the texts, duct banks and
    // legends above still count, whereas GetObjectExtents gives up at once.
    if (netwerk.Omgeving) {
        // Declared outside the if because labelShifts may point into it until the loop over the
        // circuits is done.
        std::optional<CircuitLabelShifts> placed;
        if (labelShifts == nullptr) {
            // Placed for the whole sheet even with selectedOnly: labels are stacked with those of
            // circuits at the same place, selected or not.
            labelShifts = &placed.emplace(StackCircuitLabels(netwerk, sheet, resultMode));
        }
        for (const auto &tak : netwerk.TakLijst) {
            if (take(*tak)) {
                AddTak(e, *netwerk.Omgeving, *tak, sheet, resultMode, *labelShifts);
            }
        }
        if (!selectedOnly && netwerk.Omgeving->HeatMap) {
            for (const auto &item : netwerk.Omgeving->HeatMap->Items) {
                if (item) {
                    e.Add(item->Rect);
                }
            }
        }
    }
    if (!e.any) {
        return false;
    }
    rect = e.rect;
    if (!selectedOnly) {
        // Full extents always show ground level with some air and ground around it.
        rect.Top = std::min(rect.Top, -100);
        // Y grows downwards: objects from 20 to 60 give -100 to 100, while a sheet reaching down
        // to 250 keeps 250 as its bottom.
        rect.Bottom = std::max(rect.Bottom, 100);
    }
    return true;
}

bool GetObjectExtents(const TNetwerk &netwerk, const TZelmarObject &object, const TSheet *sheet,
                      bool resultMode, TRect &rect, const CircuitLabelShifts *labelShifts)
{
    if (!netwerk.Omgeving) {
        return false;
    }
    Extents e;
    std::optional<CircuitLabelShifts> placed;
    if (labelShifts == nullptr) {
        labelShifts = &placed.emplace(StackCircuitLabels(netwerk, sheet, resultMode));
    }
    AddObject(e, *netwerk.Omgeving, object, sheet, resultMode, *labelShifts);
    if (!e.any) {
        return false;
    }
    rect = e.rect;
    return true;
}

} // namespace kelvo
