/*
 * Works on the objects of one location as a whole: tests the selection against a rectangle, resets
 * drawing attributes, applies presentation settings in bulk, finds or lists selected objects and
 * adds the default patterns. Apart from the patterns, these functions walk the network through
 * forEachObject and let a callback pick the objects it wants, mostly by selection and by
 * visibility on a given sheet. All state lives in the network passed in, except the default
 * pattern names, which come from GlobalOptions. Nothing here records undo steps or redraws, so
 * that is left to the caller.
 */
#include "editing/editfuncs.h"

#include "base/utils.h"
#include "model/buisbankutils.h"
#include "model/calcutils.h"
#include "model/check.h"
#include "model/deleted.h"
#include "model/free.h"
#include "model/kopie.h"
#include "model/live.h"
#include "model/naming.h"
#include "model/nieuw.h"
#include "model/objref.h"
#include "model/opties.h"
#include "model/tekenutils.h"
#include "typelib/zoektype.h"

#include <limits>

namespace kelvo {

namespace {

// Visits every branch, text, duct bank and legend of the location, in that order of lists.
template <typename Fn> void forEachObject(const TNetwerk &netwerk, Fn &&fn)
{
    // The entries are dereferenced unchecked, so the lists must hold no null pointers. A const
    // network still yields modifiable objects, since constness does not pass through the owning
    // pointers.
    for (const auto &t : netwerk.TakLijst) {
        fn(static_cast<TZelmarObject &>(*t));
    }
    for (const auto &t : netwerk.TekstLijst) {
        fn(static_cast<TZelmarObject &>(*t));
    }
    for (const auto &b : netwerk.BuisbankLijst) {
        fn(static_cast<TZelmarObject &>(*b));
    }
    for (const auto &l : netwerk.LegendaLijst) {
        fn(static_cast<TZelmarObject &>(*l));
    }
}

bool circuitOverlaps(const TNetwerk &netwerk, const TTak &tak, const TRect &rect)
{
    // Branches other than circuits, and circuits in a location without surroundings, have no
    // rectangle to compute here. They count as overlapping so that they cannot make the whole
    // selection fail.
    if (TakSoort(&tak) != tsCircuit || netwerk.Omgeving == nullptr) {
        return true;
    }
    try {
        std::int32_t left = 0;
        std::int32_t top = 0;
        std::int32_t right = 0;
        std::int32_t bottom = 0;
        GetCircuitRectCoords(*netwerk.Omgeving, &tak, left, top, right, bottom, false);
        return BoxOverlapsRect(left, top, right, bottom, rect);
    } catch (const IntOverflowError &) {
        // A circuit whose coordinates do not fit an integer is treated as lying outside the
        // rectangle.
        return false;
    }
}

bool tekstOverlaps(const TTekst &tekst, const TTekstPresentatie &p, const TRect &rect)
{
    const double s = p.TekstGrootte;
    for (std::size_t k = 0; k < tekst.Strings.size(); ++k) {
        const double kk = static_cast<double>(k);
        const std::int64_t top = std::int64_t{p.Y} + Round64(kk * 1.5 * s);
        const std::int64_t bottom = std::int64_t{p.Y} + Round64((kk + 1.0) * 1.5 * s);
        const std::int64_t right =
            std::int64_t{p.X} + Round64(0.75 * s * CharLength(tekst.Strings[k]));
        if (BoxOverlapsRect(p.X, NarrowToInt(top), NarrowToInt(right), NarrowToInt(bottom), rect)) {
            return true;
        }
    }
    return false;
}

bool presentatieOverlaps(const TNetwerk &netwerk, const TZelmarObject &object,
                         const TZelmarObjectPresentatie &p, const TRect &rect)
{
    // Circuits and duct banks take their position from the object, so all their presentations give
    // the same answer. Texts and legends are placed by the presentation, and one of an unexpected
    // type counts as not overlapping.
    switch (ObjectSoort(&object)) {
    case osTak:
        return circuitOverlaps(netwerk, static_cast<const TTak &>(object), rect);
    case osTekst: {
        const auto *tp = dynamic_cast<const TTekstPresentatie *>(&p);
        return tp != nullptr && tekstOverlaps(static_cast<const TTekst &>(object), *tp, rect);
    }
    case osBuisbank: {
        std::int32_t left = 0;
        std::int32_t top = 0;
        std::int32_t right = 0;
        std::int32_t bottom = 0;
        GetBuisbankRect(static_cast<const TBuisbank &>(object), left, top, right, bottom);
        return BoxOverlapsRect(left, top, right, bottom, rect);
    }
    case osLegenda: {
        const auto *lp = dynamic_cast<const TLegendaPresentatie *>(&p);
        return lp != nullptr && BoxOverlapsRect(lp->X1, lp->Y1, lp->X2, lp->Y2, rect);
    }
    default:
        return true;
    }
}

bool isVisibleOnSheet(const TZelmarObject &object, const TSheet *sheet)
{
    return IsObjectVisibleOnSheet(&object, sheet);
}

// The drawing attributes of one presentation from its own attributes.
void resetPresentatie(std::uint8_t soort, TZelmarObjectPresentatie &p, bool objectDeleted)
{
    // The stored attributes are left alone and only the Teken copies are overwritten. Colours a
    // kind does not set below, such as both for a text and the second for a legend, keep their
    // earlier value.
    p.TekenTekstKleur = p.TekstKleur;
    p.TekenDikte = p.Dikte;
    switch (soort) {
    case osTak:
        p.TekenKleur1 = p.Kleur;
        p.TekenKleur2 = p.Kleur;
        p.TekenStijl = p.Stijl;
        break;
    case osTekst:
        p.TekenStijl = 0;
        break;
    case osBuisbank:
        p.TekenKleur1 = p.Kleur;
        if (const auto *bp = dynamic_cast<const TBuisbankPresentatie *>(&p)) {
            p.TekenKleur2 = bp->Opvulkleur;
        }
        p.TekenStijl = 0;
        break;
    case osLegenda:
        p.TekenKleur1 = p.Kleur;
        p.TekenStijl = 0;
        break;
    default:
        break;
    }
    p.TekenExtra = 0;
    p.TekenNotitie = true;
    // All three must hold: the presentation is not deleted, it has a sheet, and its object is not
    // deleted.
    const bool live = !p.Deleted && p.Sheet != nullptr && !objectDeleted;
    p.Present = live;
    p.Visible = live;
}

void setBit(std::int8_t &flags, std::int32_t bit, std::int32_t value)
{
    // Values other than 0 and 1 leave the flag as it was, so a caller can pass -1 for no change.
    // With flags 5, bit 2 and value 1 give 7, while bit 1 and value 0 give 4.
    if (value == 0) {
        flags = static_cast<std::int8_t>(flags & ~bit);
    } else if (value == 1) {
        flags = static_cast<std::int8_t>(flags | bit);
    }
}

void checkFits(std::int32_t value, std::int32_t max)
{
    // Only the upper bound matters, because negative values mean no change and are never stored.
    if (value > max) {
        throw RangeError();
    }
}

} // namespace

bool SelectedObjectsInRect(const TNetwerk &netwerk, const TSheet *sheet, const TRect &rect)
{
    // Stays true until a visible presentation of a selected object misses the rectangle, so an
    // empty selection also gives true. Partial overlap is enough. The walk cannot be broken off,
    // hence the early return in the callback once the answer is false.
    bool inside = true;
    forEachObject(netwerk, [&](TZelmarObject &object) {
        if (!inside || !object.Selected) {
            return;
        }
        for (const auto &p : object.Presentaties) {
            if (p != nullptr && IsPresentatieVisibleOnSheet(p.get(), sheet) &&
                !presentatieOverlaps(netwerk, object, *p, rect)) {
                inside = false;
                return;
            }
        }
    });
    return inside;
}

void ResetTekenAttributen(TNetwerk &netwerk, bool resultMode, TBerekening resultaat)
{
    (void)resultMode;
    (void)resultaat;
    forEachObject(netwerk, [](TZelmarObject &object) {
        const bool deleted = IsObjectDeleted(&object);
        const std::uint8_t soort = ObjectSoort(&object);
        for (const auto &p : object.Presentaties) {
            if (p != nullptr) {
                resetPresentatie(soort, *p, deleted);
            }
        }
    });
}

void ApplyPresentatieInstellingen(TNetwerk &netwerk, const TSheet *sheet, std::int32_t colour,
                                  std::int32_t size, std::int32_t thickness, std::int32_t style,
                                  std::int32_t textColour, std::int32_t textSize, std::int32_t bold,
                                  std::int32_t italic, std::int32_t underline, std::int32_t noText)
{
    // All limits are tested before the first object is touched, so a RangeError leaves the network
    // unchanged. Without them the narrowing casts below would store something else: a thickness of
    // 128 would turn into -128.
    checkFits(size, std::numeric_limits<std::int16_t>::max());
    checkFits(thickness, std::numeric_limits<std::int8_t>::max());
    checkFits(style, std::numeric_limits<std::int8_t>::max());
    checkFits(textSize, std::numeric_limits<std::int16_t>::max());

    forEachObject(netwerk, [&](TZelmarObject &object) {
        if (!object.Selected) {
            return;
        }
        for (const auto &p : object.Presentaties) {
            if (p == nullptr || !IsPresentatieVisibleOnSheet(p.get(), sheet)) {
                continue;
            }
            // Zero is a real value for colours and style, so those accept 0 and up, while sizes
            // and thickness must be above 0 to be applied. Passing -1 leaves an attribute alone in
            // either case.
            if (colour >= 0) {
                p->Kleur = colour;
            }
            if (size > 0) {
                p->Grootte = static_cast<std::int16_t>(size);
            }
            if (thickness > 0) {
                p->Dikte = static_cast<std::int8_t>(thickness);
            }
            if (style >= 0) {
                p->Stijl = static_cast<std::int8_t>(style);
            }
            if (textColour >= 0) {
                p->TekstKleur = textColour;
            }
            if (textSize > 0) {
                p->TekstGrootte = static_cast<std::int16_t>(textSize);
            }
            setBit(p->TekstStijl, 1, bold);
            setBit(p->TekstStijl, 2, italic);
            setBit(p->TekstStijl, 4, underline);
            if (noText == 0) {
                p->GeenTekst = false;
            } else if (noText == 1) {
                p->GeenTekst = true;
            }
        }
    });
}

TZelmarObject *SingleSelectedObjectOnSheet(const TNetwerk &netwerk, const TSheet *sheet)
{
    TZelmarObject *found = nullptr;
    std::int32_t count = 0;
    forEachObject(netwerk, [&](TZelmarObject &object) {
        if (object.Selected && isVisibleOnSheet(object, sheet)) {
            ++count;
            found = &object;
        }
    });
    // The walk remembers the last match, so the count decides whether it may be returned. Selected
    // objects not visible on this sheet are not counted and do not spoil a single match.
    return count == 1 ? found : nullptr;
}

void ListSelectedWithSeveralPresentaties(const TNetwerk &netwerk, const TSheet *sheet,
                                         TStringList &list)
{
    forEachObject(netwerk, [&](TZelmarObject &object) {
        if (object.Selected && isVisibleOnSheet(object, sheet) && HasSeveralPresentaties(object)) {
            list.push_back("- " + DescribeObject(&object, 3));
        }
    });
}

void AddDefaultPatronen(TNetwerk &netwerk)
{
    if (GlobalOptions == nullptr) {
        return;
    }
    const TStringList &namen = GlobalOptions->Default_Patroonnamen;
    const TStringList &typen = GlobalOptions->Default_Patroontypenamen;
    for (std::size_t i = 0; i < namen.size(); ++i) {
        // Names and types are paired by position. With three names and two types the third name is
        // skipped, as is any pair with a blank half.
        if (IsBlank(namen[i]) || i >= typen.size() || IsBlank(typen[i])) {
            continue;
        }
        const TPatroonType *type = FindPatroonTypeByName(typen[i]);
        if (type == nullptr) {
            continue;
        }
        auto patroon = CreatePatroon(&netwerk);
        patroon->Naam = namen[i];
        // The type's contents are copied into the pattern's own type object, so the pattern does
        // not point into the type library.
        CopyPatroonType(*type, *patroon->PatroonType);
        std::string report;
        // The pattern joins the network only after passing the check; a rejected one is freed and
        // the loop goes on. The report text is not shown to anyone.
        if (CheckPatroon(patroon.get(), report, false, false)) {
            netwerk.PatroonLijst.push_back(std::move(patroon));
        } else {
            FreePatroon(patroon);
        }
    }
}

} // namespace kelvo
