/*
 * Checks one model object at a time: its number, name, ranges and combinations of settings. A null
 * object fails at once; otherwise phrases about what is wrong gather in the report, and the return
 * value tells whether the object passed. Tests joined by && run from left to right and stop at the
 * first failure, so a later test can rely on what an earlier one accepted or repaired. Where a
 * check takes a repair flag, it hands it to the tests that can correct a value in place, so the
 * object may change. Most checks go through ReportUnder, which adds the description after the
 * tests have run.
 */
#include "base/utils.h"
#include "base/vertaal.h"
#include "model/check.h"
#include "model/checkparts.h"
#include "model/naming.h"
#include "model/netutils.h"
#include "model/objref.h"

#include <algorithm>
#include <array>

// The checks of the environment, the sheets, the load behaviours, growths and profiles, the texts,
// duct banks and legends.

namespace kelvo {

using namespace checkparts;

namespace {

// Takes no repair flag: a number outside 1 to maximum, 0 included, fails the check even when the
// caller asked for repair.
template <typename Int> bool CheckNr(Int nr, std::int32_t maximum, std::string &report)
{
    return CheckIntRange(nr, 1, maximum, Label(VERTAAL_NOOP("model", "Nr")), report);
}

// The fixed layouts of profiles: their (negative) kind and the number of values they hold.
struct VastePatroonSoort {
    std::int32_t Soort;
    std::int32_t Waarden;
};
// The count cannot be had by dropping the minus sign: -289 holds 288 values and -865 holds 864,
// beside -288 and -864 with the same counts. The lowest kind, -3456, is also the lower bound in
// CheckPatroon, so a lower one added here needs that bound moved too.
constexpr std::array<VastePatroonSoort, 14> VastePatroonSoorten{{
    {-24, 24},
    {-48, 48},
    {-96, 96},
    {-289, 288},
    {-72, 72},
    {-144, 144},
    {-288, 288},
    {-865, 864},
    {-168, 168},
    {-180, 180},
    {-220, 220},
    {-864, 864},
    {-1728, 1728},
    {-3456, 3456},
}};

} // namespace

// ---------------------------------------------------------------------------------------------
// The environment

namespace {

// The tests of the environment, their phrases appended to the report.
bool CheckOmgevingTests(TOmgeving &o, std::string &report, bool repair)
{
    bool result = true;
    const bool buried = IsOmgevingBuried(o);
    const bool inAir = IsOmgevingInAir(o);
    if (o.Geul.CableInTrough) {
        const TTroughFilling filling = o.Geul.TroughFilling;
        // Unfilled clashes with buried, and sand-filled with in air. Other combinations pass
        // untouched.
        if ((filling == tfUnFilled && buried) || (filling == tfSandFilled && inAir)) {
            report += vertaal("model", "Geulvulling niet goed") + "; ";
            if (repair) {
                // After a repair result stays true but the phrase stays in the report, so the
                // caller gets success together with a non-empty report.
                o.Geul.TroughFilling = buried ? tfSandFilled : tfUnFilled;
            } else {
                result = false;
            }
        }
    }
    // This has no repair: a duct bank in an environment that is not buried is reported in either
    // mode.
    if (result && o.Buisbank.Aanwezig && !buried) {
        AddFailure(report, vertaal("model", "Buisbank niet mogelijk."), result);
    }
    if (result && o.Buisbank.Aanwezig) {
        // The three sizes are tested in turn, and a failure of one leaves the next ones untested
        // and unrepaired.
        result = CheckOrClampInt(o.Buisbank.Y, 250, 50000,
                                 Label(VERTAAL_NOOP("model", "Buisbankdiepte")), report, repair) &&
                 CheckOrClampInt(o.Buisbank.Width, 100, 100000,
                                 Label(VERTAAL_NOOP("model", "Buisbankbreedte")), report, repair) &&
                 CheckOrClampInt(o.Buisbank.Height, 100, 100000,
                                 Label(VERTAAL_NOOP("model", "Buisbankhoogte")), report, repair);
    }
    // Values no calculation can use have no repair: the dialog refuses them, a file keeps them
    // as read (its reader warns, the calculation refuses).
    if (result && !repair) {
        result = CheckOmgevingWaarden(o, report);
    }
    return result;
}

} // namespace

bool CheckOmgeving(TOmgeving *omgeving, std::string &report, bool repair)
{
    if (omgeving == nullptr) {
        return NotAssigned(GetOmgevingNoun(), report);
    }
    TOmgeving &o = *omgeving;
    // The description is made after the tests, so it shows the environment as a repair left it.
    return ReportUnder(
        report, false, [&o] { return DescribeOmgeving(&o); },
        [&] { return CheckOmgevingTests(o, report, repair); });
}

// ---------------------------------------------------------------------------------------------
// The other objects

bool CheckSheet(TSheet *sheet, std::string &report, bool repair)
{
    if (sheet == nullptr) {
        return NotAssigned(GetSheetNoun(), report);
    }
    const CheckLabel naam = Label(VERTAAL_NOOP("model", "Naam"));
    return ReportUnder(
        report, false, [sheet] { return DescribeSheet(*sheet); },
        [&] {
            // The quote test comes last so that it sees the name as the blank-name test left it.
            return CheckNr(sheet->Nr, 9999, report) &&
                   CheckNotEmpty(sheet->Naam, naam, report, repair) &&
                   CheckQuote(sheet->Naam, naam, report, repair);
        });
}

bool CheckGedrag(TGedrag *gedrag, std::string &report, bool repair)
{
    if (gedrag == nullptr) {
        return NotAssigned(GetGedragNoun(), report);
    }
    const CheckLabel naam = Label(VERTAAL_NOOP("model", "Naam"));
    return ReportUnder(
        report, false, [gedrag] { return DescribeGedrag(*gedrag); },
        [&] {
            // Each share is held to 0 to 100 by itself; their sum is not tested, so 100 for both
            // passes.
            return CheckNr(gedrag->Nr, 999, report) &&
                   CheckNotEmpty(gedrag->Naam, naam, report, repair) &&
                   CheckQuote(gedrag->Naam, naam, report, repair) &&
                   CheckOrClampInt(gedrag->ConstP, 0, 100, Label(VERTAAL_NOOP("model", "Const.P")),
                                   report, repair) &&
                   CheckOrClampInt(gedrag->ConstQ, 0, 100, Label(VERTAAL_NOOP("model", "Const.Q")),
                                   report, repair);
        });
}

namespace {

// The tests of a growth, their phrases appended to the report.
bool CheckGroeiTests(TGroei *groei, std::string &report, bool repair)
{
    const CheckLabel naam = Label(VERTAAL_NOOP("model", "Naam"));
    // A failure here does not end the method: the loops below still run, so a bad name does not
    // hide bad factors.
    bool result = CheckNr(groei->Nr, 999, report) &&
                  CheckNotEmpty(groei->Naam, naam, report, repair) &&
                  CheckQuote(groei->Naam, naam, report, repair);
    const std::string schaling = vertaal("model", "Schaling");
    // Covers 31 entries, 0 to 30. Using an if instead of && lets every wrong entry be reported, or
    // repaired, in one pass. The index is glued to the translated word, so entry 7 reads as
    // Schaling7 in Dutch.
    for (std::int32_t i = 0; i <= 30; ++i) {
        if (!CheckOrClampFloat(groei->Schaling[i], 0, 10, schaling + std::to_string(i), report,
                               repair)) {
            result = false;
        }
    }
    const std::string groeiLabel = vertaal("model", "Groei");
    // Starts at 1, unlike the loop above: Groei[0] is not tested here.
    for (std::int32_t i = 1; i <= 30; ++i) {
        if (!CheckOrClampFloat(groei->Groei[i], -99, 100, groeiLabel + std::to_string(i), report,
                               repair)) {
            result = false;
        }
    }
    return result;
}

} // namespace

bool CheckGroei(TGroei *groei, std::string &report, bool repair, bool clear)
{
    if (groei == nullptr) {
        return NotAssigned(GetGroeiNoun(), report);
    }
    return ReportUnder(
        report, clear, [groei] { return DescribeGroei(*groei); },
        [&] { return CheckGroeiTests(groei, report, repair); });
}

// Gives the number of values a profile kind holds, or -1 for an unknown kind. A kind from 0 to 250
// is its own count, a negative one is looked up in the table: 24 gives 24, -289 gives 288, while
// 251 and -100 give -1.
std::int32_t PatroonSoortAantalWaarden(std::int32_t soort)
{
    if (soort >= 0) {
        return soort <= 250 ? soort : -1;
    }
    for (const VastePatroonSoort &vast : VastePatroonSoorten) {
        if (vast.Soort == soort) {
            return vast.Waarden;
        }
    }
    return -1;
}

bool IsBekendPatroonSoort(std::int32_t soort)
{
    // Zero counts as known, as it yields a count of 0 and not -1.
    return PatroonSoortAantalWaarden(soort) >= 0;
}

bool CheckPatroonSoort(std::int32_t soort, std::string &report)
{
    // Non-negative kinds pass here even above 250, where IsBekendPatroonSoort says no.
    // CheckPatroon leaves that upper limit to its range test, so 300 is not also called unknown.
    if (soort >= 0 || IsBekendPatroonSoort(soort)) {
        return true;
    }
    report += vertaal("model", "Onbekend soort") + "; ";
    return false;
}

// Unless clear is set, the report holds the description even when the profile passes, so callers
// must go by the return value and not by an empty report.
bool CheckPatroon(TPatroon *patroon, std::string &report, bool repair, bool clear)
{
    if (patroon == nullptr) {
        return NotAssigned(GetPatroonNoun(), report);
    }
    // Described before the tests: a repair may number a blank name, and a missing profile type
    // fails after that.
    report = clear ? std::string() : DescribePatroon(*patroon) + ": ";
    const CheckLabel naam = Label(VERTAAL_NOOP("model", "Naam"));
    bool result = CheckNr(patroon->Nr, 999, report) &&
                  CheckNotEmpty(patroon->Naam, naam, report, repair) &&
                  CheckQuote(patroon->Naam, naam, report, repair);
    TPatroonType *type = patroon->PatroonType.get();
    if (type == nullptr) {
        // A missing type always fails, but it is only mentioned when the number and name passed.
        if (result) {
            report +=
                vertaal("model", "Profieltype") + " " + vertaal("model", "niet toegekend;") + " ";
        }
        return false;
    }
    result =
        result &&
        CheckIntRange(type->Soort, -3456, 250, Label(VERTAAL_NOOP("model", "Soort")), report) &&
        CheckQuote(type->Naam, Label(VERTAAL_NOOP("model", "Profieltype")), report, repair);
    // Needed beside the range test, because -100 lies within -3456 to 250 yet is not in the table.
    // It runs even after an earlier failure, so its phrase can follow another one.
    if (!CheckPatroonSoort(type->Soort, report)) {
        result = false;
    }
    return result;
}

bool CheckTekst(TTekst *tekst, std::string &report, bool clear)
{
    if (tekst == nullptr) {
        return NotAssigned(GetTekstNoun(), report);
    }
    return ReportUnder(
        report, clear, [tekst] { return DescribeObjectFlags(tekst, dfNoun | dfNr, true); },
        [&] {
            // One line that is not blank is enough; a text without lines fails too, since any_of
            // is false for an empty range.
            const bool hasLine =
                std::any_of(tekst->Tekst.begin(), tekst->Tekst.end(),
                            [](const std::string &line) { return !IsBlank(line); });
            if (!hasLine) {
                report += vertaal("model", "Tekst leeg;") + " ";
                return false;
            }
            return CheckNr(tekst->Nr, 9999, report);
        });
}

bool CheckBuisbank(TBuisbank *buisbank, std::string &report)
{
    if (buisbank == nullptr) {
        return NotAssigned(GetBuisbankNoun(), report);
    }
    return ReportUnder(
        report, false, [buisbank] { return DescribeObject(buisbank, 8); },
        [&] { return CheckNr(buisbank->Nr, 9999, report); });
}

bool CheckLegenda(TLegenda *legenda, std::string &report, bool repair, bool clear)
{
    if (legenda == nullptr) {
        return NotAssigned(GetLegendaNoun(), report);
    }
    return ReportUnder(
        report, clear, [legenda] { return DescribeObjectFlags(legenda, dfNoun | dfNr, true); },
        [&] {
            // Rows and columns are limited separately, so the largest legend accepted is 9 by 9.
            return CheckNr(legenda->Nr, 9999, report) &&
                   CheckOrClampInt(legenda->Rijen, 1, 9,
                                   Label(VERTAAL_NOOP("model", "Aantal rijen")), report, repair) &&
                   CheckOrClampInt(legenda->Kolommen, 1, 9,
                                   Label(VERTAAL_NOOP("model", "Aantal kolommen")), report, repair);
        });
}

} // namespace kelvo
