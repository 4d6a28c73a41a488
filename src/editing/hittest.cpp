/*
 * Answers two questions about a sheet: which object lies under a point, and which objects a
 * rectangle touches. The point search runs a chain of finders, each walking one list and filling a
 * shared result on its first match; the order of the chain decides which object wins where several
 * overlap. The rectangle search walks the same four lists, but marks objects as selected instead
 * of stopping. Both get circuit and duct bank geometry from helpers that can fail, and an object
 * without a usable rectangle is passed over wherever that rectangle is needed.
 */
#include "editing/hittest.h"

#include "base/utils.h"
#include "editing/labelgeometry.h"
#include "editing/labelplacement.h"
#include "model/buisbankutils.h"
#include "model/calcutils.h"
#include "model/objref.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace kelvo {

namespace {

// Sheets are compared by address, so the caller must pass the network's own sheet object and not a
// copy.
bool VisibleOn(const TZelmarObjectPresentatie &p, const TSheet *sheet)
{
    return p.Visible && p.Sheet == sheet;
}

// Labels too small to read on screen are never hit.
bool LabelsReadable(const TZelmarObjectPresentatie &p, float z)
{
    // The bound is strict: size 8 at zoom 0.25 gives exactly 2.0 and is not hit, while size 9
    // gives 2.25 and is.
    return static_cast<double>(p.TekstGrootte) * z > 2.0;
}

// The rectangle of a circuit without margin; false for another branch and for a circuit whose
// sizes do not fit a rectangle (it cannot be drawn either).
bool CircuitRect(const TOmgeving *omgeving, const TTak &tak, TRect &rect)
{
    if (omgeving == nullptr || TakSoort(&tak) != tsCircuit) {
        return false;
    }
    // Left starts at the largest value as a marker. If it still holds that value after the call,
    // no rectangle was produced and the result is false. Callers may use rect only when the result
    // is true.
    rect = {std::numeric_limits<std::int32_t>::max(), 0, 0, 0};
    return NumbersFit([&] { GetCircuitRect(*omgeving, &tak, false, rect); }) &&
           rect.Left != std::numeric_limits<std::int32_t>::max();
}

// The midpoint truncated toward zero, without overflow.
std::int32_t Mid(std::int32_t a, std::int32_t b)
{
    // The sum is taken in 64 bits, so two coordinates near the 32-bit limit still average
    // correctly. Mid(-3, 0) is -1, not -2.
    return static_cast<std::int32_t>((std::int64_t{a} + b) / 2);
}

// Result of one finder. The pointers refer to objects owned by the network, and a finder writes
// here only when it returns true.
struct Hit {
    TZelmarObject *object = nullptr;
    TZelmarObjectPresentatie *presentatie = nullptr;
    std::int32_t part = 0;
};

// Tests the label blocks of each branch against the centre of its circuit rectangle, moved by the
// shift the placement gives that presentation. Label lines are tested before fault lines, so they
// win where the two blocks of one presentation overlap.
bool FindTakLabels(const TNetwerk &netwerk, const TSheet *sheet, float z, std::int32_t x,
                   std::int32_t y, bool resultMode, const CircuitLabelShifts &shifts, Hit &hit)
{
    for (const auto &tak : netwerk.TakLijst) {
        TRect r;
        bool haveRect = false;
        bool rectTried = false;
        for (const auto &p : tak->Presentaties) {
            if (!VisibleOn(*p, sheet) || p->GeenTekst || !LabelsReadable(*p, z)) {
                continue;
            }
            // The rectangle belongs to the branch, not to a presentation, so it is worked out
            // once, and only when some presentation passes the tests above.
            if (!rectTried) {
                rectTried = true;
                haveRect = CircuitRect(netwerk.Omgeving.get(), *tak, r);
            }
            if (!haveRect) {
                // Leaving the loop is right here: the other presentations would need the same
                // missing rectangle.
                break;
            }
            // The unchecked cast relies on a branch holding nothing but branch presentations.
            const auto &tp = static_cast<const TTakPresentatie &>(*p);
            const std::int32_t cx = Mid(r.Left, r.Right);
            const std::int32_t cy = Mid(r.Top, r.Bottom);
            const TStringList &labels = resultMode ? tak->ResultStrings : tak->EditStrings;
            const CircuitLabelShift shift = LabelShiftOf(shifts, p.get());
            // Label lines and fault lines have separate shifts, selected by the flag, because the
            // placement can move one without the other.
            const TPoint s = BlockShift(shift, false);
            const TPoint f = BlockShift(shift, true);
            if (!shift.StringsLeftOut &&
                IsPointOnTextBlock(x, y, ShiftedOffset(cx, s.X), ShiftedOffset(cy, s.Y),
                                   tp.StringsX, tp.StringsY, &labels, tp.TekstGrootte,
                                   tp.TekstOpDeKop)) {
                hit = {tak.get(), p.get(), hpTakLabels};
                return true;
            }
            // Fault lines count in result mode only, and a block that the placement left out
            // cannot be hit.
            if (resultMode && !shift.StoringLeftOut &&
                IsPointOnTextBlock(x, y, ShiftedOffset(cx, f.X), ShiftedOffset(cy, f.Y),
                                   tp.StoringStringsX, tp.StoringStringsY, &tak->StoringStrings,
                                   tp.TekstGrootte, tp.TekstOpDeKop)) {
                hit = {tak.get(), p.get(), hpTakStoring};
                return true;
            }
        }
    }
    return false;
}

bool FindTeksten(const TNetwerk &netwerk, const TSheet *sheet, float z, std::int32_t x,
                 std::int32_t y, Hit &hit)
{
    for (const auto &tekst : netwerk.TekstLijst) {
        for (const auto &p : tekst->Presentaties) {
            if (!VisibleOn(*p, sheet) || !LabelsReadable(*p, z)) {
                continue;
            }
            const auto &tp = static_cast<const TTekstPresentatie &>(*p);
            if (IsPointOnTextBlock(x, y, tp.X - 5, tp.Y - 5, 5, 5, &tekst->Strings, tp.TekstGrootte,
                                   tp.TekstOpDeKop)) {
                hit = {tekst.get(), p.get(), hpBody};
                return true;
            }
        }
    }
    return false;
}

bool FindBuisbankLabels(const TNetwerk &netwerk, const TSheet *sheet, float z, std::int32_t x,
                        std::int32_t y, Hit &hit)
{
    for (const auto &buisbank : netwerk.BuisbankLijst) {
        for (const auto &p : buisbank->Presentaties) {
            if (!VisibleOn(*p, sheet) || !LabelsReadable(*p, z)) {
                continue;
            }
            const auto &bp = static_cast<const TBuisbankPresentatie &>(*p);
            // GeenTekst or a blank name rules out the name alone; the label lines below are still
            // tested.
            if (!bp.GeenTekst && !IsBlank(buisbank->Naam) &&
                IsPointOnTextLine(x, y, buisbank->X, buisbank->Y, bp.NaamX, bp.NaamY,
                                  buisbank->Naam, bp.TekstGrootte)) {
                hit = {buisbank.get(), p.get(), hpBuisbankNaam};
                return true;
            }
            if (IsPointOnTextBlock(x, y, buisbank->X, buisbank->Y, bp.StringsX, bp.StringsY,
                                   &buisbank->Strings, bp.TekstGrootte, bp.TekstOpDeKop)) {
                hit = {buisbank.get(), p.get(), hpBuisbankLabels};
                return true;
            }
        }
    }
    return false;
}

// Walks the branches backwards and, within a presentation, tries the note before the rectangle, so
// a note lying over its own circuit is reported as the note. The zoom goes to the note test only;
// the rectangle is compared in plain sheet units.
bool FindTakBodies(const TNetwerk &netwerk, const TSheet *sheet, float z, std::int32_t x,
                   std::int32_t y, Hit &hit)
{
    for (auto it = netwerk.TakLijst.rbegin(); it != netwerk.TakLijst.rend(); ++it) {
        TTak &tak = **it;
        TRect r;
        bool haveRect = false;
        bool rectTried = false;
        for (const auto &p : tak.Presentaties) {
            if (!VisibleOn(*p, sheet)) {
                continue;
            }
            if (!rectTried) {
                rectTried = true;
                haveRect = CircuitRect(netwerk.Omgeving.get(), tak, r);
            }
            if (!haveRect) {
                break;
            }
            const auto &tp = static_cast<const TTakPresentatie &>(*p);
            if (tp.TekenNotitie && !tak.Notitie.empty()) {
                std::string scratch; // stays empty, without allocating, unless the note is tagged
                // The view may refer to scratch or to the note itself, so scratch has to stay
                // alive until the test below is done.
                const std::string_view shown = ShownNotitie(tak.Notitie, scratch);
                if (IsPointOnNotitie(x, y, r.Right, r.Bottom, tp.NotitieX, tp.NotitieY, z, shown)) {
                    hit = {&tak, p.get(), hpTakNotitie};
                    return true;
                }
            }
            if (IsPointInBox(x, y, r.Left, r.Top, r.Right, r.Bottom, 0)) {
                hit = {&tak, p.get(), hpBody};
                return true;
            }
        }
    }
    return false;
}

// Only the border counts, so a point well inside a duct bank falls through to the banks earlier in
// the list and then to the legends.
bool FindBuisbankEdges(const TNetwerk &netwerk, const TSheet *sheet, std::int32_t tolerance,
                       std::int32_t x, std::int32_t y, Hit &hit)
{
    for (auto it = netwerk.BuisbankLijst.rbegin(); it != netwerk.BuisbankLijst.rend(); ++it) {
        TBuisbank &buisbank = **it;
        for (const auto &p : buisbank.Presentaties) {
            if (!VisibleOn(*p, sheet)) {
                continue;
            }
            std::int32_t left = 0, top = 0, right = 0, bottom = 0;
            // The rectangle depends on the duct bank alone, so when it does not fit, no other
            // presentation can help.
            if (!NumbersFit([&] { GetBuisbankRect(buisbank, left, top, right, bottom); })) {
                break;
            }
            if (IsPointOnBoxEdge(x, y, left, top, right, bottom, tolerance)) {
                hit = {&buisbank, p.get(), hpBody};
                return true;
            }
        }
    }
    return false;
}

// True inside a square around the corner, borders included. The 64-bit parameters keep the corner
// plus or minus the tolerance from overflowing.
bool NearCorner(std::int64_t x, std::int64_t y, std::int64_t cx, std::int64_t cy,
                std::int64_t tolerance)
{
    return x >= cx - tolerance && x <= cx + tolerance && y >= cy - tolerance && y <= cy + tolerance;
}

// Unlike a duct bank, a legend is hit anywhere in its box, widened by the tolerance; the part then
// tells whether the point is near a corner.
bool FindLegendas(const TNetwerk &netwerk, const TSheet *sheet, std::int32_t tolerance,
                  std::int32_t x, std::int32_t y, Hit &hit)
{
    for (auto it = netwerk.LegendaLijst.rbegin(); it != netwerk.LegendaLijst.rend(); ++it) {
        TLegenda &legenda = **it;
        for (const auto &p : legenda.Presentaties) {
            if (!VisibleOn(*p, sheet)) {
                continue;
            }
            const auto &lp = static_cast<const TLegendaPresentatie &>(*p);
            // The corners may be stored in either order. X1 = 100 and X2 = 40 with tolerance 3
            // give the range 37 to 103, computed in 64 bits.
            const std::int64_t lo_x = std::min(lp.X1, lp.X2) - std::int64_t{tolerance};
            const std::int64_t hi_x = std::max(lp.X1, lp.X2) + std::int64_t{tolerance};
            const std::int64_t lo_y = std::min(lp.Y1, lp.Y2) - std::int64_t{tolerance};
            const std::int64_t hi_y = std::max(lp.Y1, lp.Y2) + std::int64_t{tolerance};
            if (x < lo_x || x > hi_x || y < lo_y || y > hi_y) {
                continue;
            }
            std::int32_t part = 0;
            const std::int64_t corners[4][2] = {
                {lp.X1, lp.Y1}, {lp.X2, lp.Y1}, {lp.X1, lp.Y2}, {lp.X2, lp.Y2}};
            // The loop runs on after a match, so the last matching corner wins. On a legend from
            // (10, 10) to (14, 14) with tolerance 3, the point (12, 12) is near all four and gives
            // part 4. The order of the table must stay in step with the part numbers.
            for (std::int32_t c = 0; c < 4; ++c) {
                if (NearCorner(x, y, corners[c][0], corners[c][1], tolerance)) {
                    part = c + 1;
                }
            }
            hit = {&legenda, p.get(), part};
            return true;
        }
    }
    return false;
}

std::int32_t Clamp32(std::int64_t v)
{
    return SaturateToInt(v);
}

} // namespace

TZelmarObject *FindObjectAt(const TNetwerk &netwerk, const TSheet *sheet, float z, std::int32_t x,
                            std::int32_t y, bool resultMode, TZelmarObjectPresentatie *&presentatie,
                            std::int32_t &part, const CircuitLabelShifts *labelShifts)
{
    Hit hit;
    const std::int32_t tolerance = HitTolerance(z);
    // The labels lie where they are drawn: moved clear of each other and of the circuits.
    std::optional<CircuitLabelShifts> placed;
    // The optional is declared outside this block so that the placement outlives it and the
    // pointer stays valid during the search. Passing a placement in saves working it out on each
    // call.
    if (labelShifts == nullptr) {
        labelShifts = &placed.emplace(StackCircuitLabels(netwerk, sheet, resultMode));
    }
    // Evaluation stops at the first finder that returns true, so the order of these calls is the
    // search priority. Moving one changes which object is picked where several overlap.
    if (FindTakLabels(netwerk, sheet, z, x, y, resultMode, *labelShifts, hit) ||
        FindTeksten(netwerk, sheet, z, x, y, hit) ||
        FindBuisbankLabels(netwerk, sheet, z, x, y, hit) ||
        FindTakBodies(netwerk, sheet, z, x, y, hit) ||
        FindBuisbankEdges(netwerk, sheet, tolerance, x, y, hit) ||
        FindLegendas(netwerk, sheet, tolerance, x, y, hit)) {
        presentatie = hit.presentatie;
        part = hit.part;
        return hit.object;
    }
    // Both outputs are reset, so nothing from an earlier search remains in the caller's variables.
    presentatie = nullptr;
    part = 0;
    return nullptr;
}

// Makes one pass for each kind of object. Those already selected are skipped before any geometry
// is worked out, which also keeps them from making the result true.
bool SelectObjectsInRect(TNetwerk &netwerk, const TSheet *sheet, std::int32_t x1, std::int32_t y1,
                         std::int32_t x2, std::int32_t y2)
{
    // Sorting the corners lets the user drag in any direction.
    const TRect area{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    bool selected = false;
    auto select = [&selected](TZelmarObject &object) {
        object.Selected = true;
        selected = true;
    };

    for (auto &tak : netwerk.TakLijst) {
        if (tak->Selected) {
            continue;
        }
        TRect r;
        if (!CircuitRect(netwerk.Omgeving.get(), *tak, r)) {
            continue;
        }
        for (const auto &p : tak->Presentaties) {
            // All presentations share the circuit's rectangle; the loop only looks for one that is
            // visible on this sheet.
            if (VisibleOn(*p, sheet) && BoxOverlapsRect(r.Left, r.Top, r.Right, r.Bottom, area)) {
                select(*tak);
                break;
            }
        }
    }

    for (auto &tekst : netwerk.TekstLijst) {
        if (tekst->Selected) {
            continue;
        }
        for (const auto &p : tekst->Presentaties) {
            // There is no check on readable size here, so a text too small to be clicked can still
            // be caught by the rectangle.
            if (!VisibleOn(*p, sheet)) {
                continue;
            }
            const auto &tp = static_cast<const TTekstPresentatie &>(*p);
            const double pitch = LabelLineFactor * tp.TekstGrootte;
            bool hit = false;
            // Each line has its own box, as wide as its own characters, so the empty space beside
            // a short line does not count. A text without lines is never selected.
            for (std::size_t k = 0; k < tekst->Strings.size() && !hit; ++k) {
                const double length = CharLength(tekst->Strings[k]);
                const auto kk = static_cast<double>(k);
                // Line k spans Y + k × pitch to Y + (k + 1) × pitch: with Y = 100 and pitch 12,
                // the third line (k = 2) runs from 124 to 136. Neighbouring lines share a rounded
                // border, leaving no gap. Sums are made in 64 bits and then limited to the 32-bit
                // range.
                hit =
                    BoxOverlapsRect(tp.X, Clamp32(std::int64_t{tp.Y} + Round64(kk * pitch)),
                                    Clamp32(std::int64_t{tp.X} +
                                            Round64(LabelWidthFactor * tp.TekstGrootte * length)),
                                    Clamp32(std::int64_t{tp.Y} + Round64((kk + 1) * pitch)), area);
            }
            if (hit) {
                select(*tekst);
                break;
            }
        }
    }

    for (auto &buisbank : netwerk.BuisbankLijst) {
        if (buisbank->Selected) {
            continue;
        }
        for (const auto &p : buisbank->Presentaties) {
            if (!VisibleOn(*p, sheet)) {
                continue;
            }
            std::int32_t left = 0, top = 0, right = 0, bottom = 0;
            if (!NumbersFit([&] { GetBuisbankRect(*buisbank, left, top, right, bottom); })) {
                break;
            }
            // The whole area counts here, so a rectangle drawn entirely inside a duct bank selects
            // it, although a click there would not.
            if (BoxOverlapsRect(left, top, right, bottom, area)) {
                select(*buisbank);
                break;
            }
        }
    }

    for (auto &legenda : netwerk.LegendaLijst) {
        if (legenda->Selected) {
            continue;
        }
        for (const auto &p : legenda->Presentaties) {
            if (!VisibleOn(*p, sheet)) {
                continue;
            }
            const auto &lp = static_cast<const TLegendaPresentatie &>(*p);
            // Each edge is tested as a box without thickness. For a legend from (0, 0) to (100,
            // 100), an area of 40 to 60 both ways touches no edge and leaves it unselected, so
            // objects lying inside a legend can be selected without it.
            if (BoxOverlapsRect(lp.X1, lp.Y1, lp.X2, lp.Y1, area) ||
                BoxOverlapsRect(lp.X2, lp.Y1, lp.X2, lp.Y2, area) ||
                BoxOverlapsRect(lp.X1, lp.Y2, lp.X2, lp.Y2, area) ||
                BoxOverlapsRect(lp.X1, lp.Y1, lp.X1, lp.Y2, area)) {
                select(*legenda);
                break;
            }
        }
    }
    return selected;
}

} // namespace kelvo
