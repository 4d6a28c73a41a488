/*
 * Describes a location as lines of text and as a table of counts. The small functions each append
 * their own block to a list the caller owns, so the order of the calls is the order of the text.
 * The table uses the header block as its description and gets its numbers from the counting
 * functions of the model. The temperature text strings the header, calculation and environment
 * blocks together and then adds circuit lines through a filter, for the whole network and, under
 * conditions, again for one sheet.
 */
#include "reports/info.h"

#include "base/dateformat.h"
#include "base/numberformat.h"
#include "base/vertaal.h"
#include "model/count.h"
#include "model/naming.h"
#include "model/objref.h"
#include "model/opties.h"
#include "model/statemode.h"
#include "model/vocab.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

namespace kelvo {

namespace {

// A label in the chosen form, translated, a blank, the value and the unit.
std::string Regel(bool plain, std::string_view kort, std::string_view opgevuld,
                  const std::string &waarde, std::string_view eenheid = {})
{
    // Only the label goes through the lookup here; value and unit are appended as given, so a
    // value that is a word has to arrive translated. The unit brings its own leading blank: "15"
    // with " °C" gives "Grondtemperatuur: 15 °C".
    std::string line = vertaal("info", plain ? kort : opgevuld);
    line += ' ';
    line += waarde;
    line += eenheid;
    return line;
}

std::string Getal(double x)
{
    return FloatToCompactStr(x);
}

// Decides between the ground lines and the air lines below. A new buried laying has to be added
// here, or its ground data stays out of the text.
bool IsBuried(TLay lay)
{
    return lay == lBurriedNoDrying || lay == lBurriedPartialDrying || lay == lBurriedAvoidDrying;
}

} // namespace

void AddOmgevingInfoLines(const TNetwerk &aNetwerk, TStringList &aList, bool Plain)
{
    if (aNetwerk.Omgeving == nullptr) {
        return;
    }
    // The laying selects which fields are shown, because the environment holds the values for
    // ground and for air side by side (ThetaAmb_Ondergronds and ThetaAmb_Bovengronds).
    const TOmgeving &o = *aNetwerk.Omgeving;
    if (IsBuried(o.Lay)) {
        aList.push_back(Regel(Plain, VERTAAL_NOOP("info", "Grondtemperatuur:"),
                              VERTAAL_NOOP("info", "Grondtemperatuur           :"),
                              Getal(o.ThetaAmb_Ondergronds), " °C"));
        aList.push_back(Regel(Plain, VERTAAL_NOOP("info", "Grondweerstand:"),
                              VERTAAL_NOOP("info", "Grondweerstand             :"),
                              Getal(o.RhoGround), " Km/W"));
        aList.push_back(Regel(Plain, VERTAAL_NOOP("info", "Uitdroging:"),
                              VERTAAL_NOOP("info", "Uitdroging                 :"),
                              GetLayText(o.Lay)));
        // Partial drying works with an isotherm and separate dry and wet resistivities, avoiding
        // drying with one sheath temperature. Without drying neither set applies, and the drying
        // line above is the last of this block.
        if (o.Lay == lBurriedPartialDrying) {
            aList.push_back(Regel(Plain, VERTAAL_NOOP("info", "Kritische isotherm:"),
                                  VERTAAL_NOOP("info", "Kritische isotherm         :"),
                                  Getal(o.ThetaX_Gedeeltelijk), " °C"));
            aList.push_back(Regel(Plain, VERTAAL_NOOP("info", "Grondweerstand droge grond:"),
                                  VERTAAL_NOOP("info", "Grondweerstand droge grond :"),
                                  Getal(o.RhoDry), " Km/W"));
            aList.push_back(Regel(Plain, VERTAAL_NOOP("info", "Grondweerstand natte grond:"),
                                  VERTAAL_NOOP("info", "Grondweerstand natte grond :"),
                                  Getal(o.RhoWet), " Km/W"));
        } else if (o.Lay == lBurriedAvoidDrying) {
            // The two forms differ in wording here: the full label is 34 characters long, so the
            // padded one shortens "temperatuur" to "temp." to end at exactly 28 and keep the
            // colons aligned.
            aList.push_back(Regel(Plain, VERTAAL_NOOP("info", "Maximale temperatuur buitenmantel:"),
                                  VERTAAL_NOOP("info", "Maximale temp. buitenmantel:"),
                                  Getal(o.ThetaX_Voorkomen), " °C"));
        }
    } else if (o.Lay == lSolar || o.Lay == lNoSolar) {
        aList.push_back(Regel(Plain, VERTAAL_NOOP("info", "Luchttemperatuur:"),
                              VERTAAL_NOOP("info", "Luchttemperatuur           :"),
                              Getal(o.ThetaAmb_Bovengronds), " °C"));
        aList.push_back(Regel(Plain, VERTAAL_NOOP("info", "Zoninstraling:"),
                              VERTAAL_NOOP("info", "Zoninstraling              :"),
                              GetLayText(o.Lay)));
        // The intensity is shown only with sun; without it HSol may still hold a number, which the
        // text then leaves out.
        if (o.Lay == lSolar) {
            aList.push_back(Regel(Plain, VERTAAL_NOOP("info", "Zonintensiteit:"),
                                  VERTAAL_NOOP("info", "Zonintensiteit             :"),
                                  Getal(o.HSol), " W/m²"));
        }
    }
    // From here to the next empty line the text does not depend on the laying, so a laying that
    // matches neither branch above still gets these lines.
    aList.emplace_back();
    aList.push_back(Regel(Plain, VERTAAL_NOOP("info", "Frequentie:"),
                          VERTAAL_NOOP("info", "Frequentie                 :"), Getal(o.freq),
                          " Hz"));
    // The answer is translated here because Regel leaves its value untouched.
    aList.push_back(
        Regel(Plain, VERTAAL_NOOP("info", "Gelijkbelaste circuits:"),
              VERTAAL_NOOP("info", "Gelijkbelaste circuits     :"),
              o.GelijkbelasteCircuits ? vertaal("info", "ja") : vertaal("info", "nee")));
    aList.push_back(Regel(Plain, VERTAAL_NOOP("info", "Warmtediffusiviteit:"),
                          VERTAAL_NOOP("info", "Warmtediffusiviteit        :"),
                          Getal(o.Warmtediffusiviteit), " m²/s"));
    // This line is added even when neither a trough nor a duct bank follows, so the block then
    // ends with an empty line.
    aList.emplace_back();

    if (o.Geul.CableInTrough) {
        // A heading has no value, so it bypasses Regel, which would put a blank behind it.
        aList.push_back(vertaal("info", "Kabels in geul"));
        aList.push_back(Regel(Plain, VERTAAL_NOOP("info", "Vulling:"),
                              VERTAAL_NOOP("info", "Vulling                    :"),
                              GetTroughFillingText(o.Geul.TroughFilling)));
        if (o.Geul.TroughFilling == tfSandFilled) {
            // This label fills the 28 characters by itself, which is why the short and the padded
            // form are the same text.
            aList.push_back(Regel(Plain, VERTAAL_NOOP("info", "Grondweerstand van het zand:"),
                                  VERTAAL_NOOP("info", "Grondweerstand van het zand:"),
                                  Getal(o.Geul.RhoFilling), " Km/W"));
        } else if (o.Geul.TroughFilling == tfUnFilled) {
            aList.push_back(Regel(Plain, VERTAAL_NOOP("info", "Effectieve perimeter:"),
                                  VERTAAL_NOOP("info", "Effectieve perimeter       :"),
                                  Getal(o.Geul.Perimeter), " m"));
        }
    }
    // Independent of the trough above: with both flags set, both blocks appear, the trough first.
    if (o.Buisbank.Aanwezig) {
        aList.push_back(vertaal("info", "Buisbank"));
        aList.push_back(Regel(Plain, VERTAAL_NOOP("info", "Diepte:"),
                              VERTAAL_NOOP("info", "Diepte                     :"),
                              Getal(o.Buisbank.Y), " mm"));
        aList.push_back(Regel(Plain, VERTAAL_NOOP("info", "Hoogte:"),
                              VERTAAL_NOOP("info", "Hoogte                     :"),
                              Getal(o.Buisbank.Height), " mm"));
        aList.push_back(Regel(Plain, VERTAAL_NOOP("info", "Breedte:"),
                              VERTAAL_NOOP("info", "Breedte                    :"),
                              Getal(o.Buisbank.Width), " mm"));
        aList.push_back(Regel(Plain, VERTAAL_NOOP("info", "Thermische weerstand:"),
                              VERTAAL_NOOP("info", "Thermische weerstand       :"),
                              Getal(o.Buisbank.Rho), " Km/W"));
    }
}

void AddBerekeningTemperatuurLine(const TNetwerk & /*aNetwerk*/, TStringList &aStrings)
{
    // Label and value are one translation key. The two blanks put the colon in column 13, where
    // the padded header labels such as "Programma   :" have theirs. The network is not needed for
    // this.
    aStrings.push_back(vertaal("info", "Berekening  : temperatuur"));
    aStrings.emplace_back();
}

void AddBerekeningStroomLine(const TNetwerk & /*aNetwerk*/, TStringList &aList)
{
    aList.push_back(vertaal("info", "Berekening  : maximale stroom"));
    aList.emplace_back();
}

void AddInfoHeaderLines(const TNetwerk &aNetwerk, TStringList &aStrings, bool Plain,
                        const InfoClock &Clock)
{
    // The clock is read once, so date and time belong to the same moment even around midnight. An
    // empty std::function would throw when called, hence the fall back to Now.
    const TDateTime now = Clock ? Clock() : Now();
    aStrings.push_back(Regel(Plain, VERTAAL_NOOP("info", "Programma:"),
                             VERTAAL_NOOP("info", "Programma   :"),
                             AppName + " " + AppVersionText));
    aStrings.emplace_back();
    // A location whose FileNaam is empty gives the label without a name.
    aStrings.push_back(Regel(Plain, VERTAAL_NOOP("info", "Locatie:"),
                             VERTAAL_NOOP("info", "Locatie     :"),
                             std::filesystem::path(aNetwerk.FileNaam).filename().string()));
    aStrings.push_back(Regel(Plain, VERTAAL_NOOP("info", "Datum:"),
                             VERTAAL_NOOP("info", "Datum       :"), FormatLanguageDate(now)));
    aStrings.push_back(Regel(Plain, VERTAAL_NOOP("info", "Tijd:"),
                             VERTAAL_NOOP("info", "Tijd        :"), FormatLongTime(now)));
}

TTabel NetwerkInfoTabel(const TNetwerk &aNetwerk, const InfoClock &Clock)
{
    // Column 0 names the kind, columns 1 to n are the sheets and the last one holds the total. The
    // columns are added before the cells, since the cells are addressed by these indices.
    TTabel tabel;
    tabel.Titel = vertaal("info", "Info netwerk");
    AddInfoHeaderLines(aNetwerk, tabel.Beschrijving, false, Clock);
    std::vector<const TSheet *> sheets;
    // Leaving out deleted sheets makes the position in this list differ from the one in
    // SheetLijst. Headings and cells both follow this list: sheets[i] belongs to column i + 1.
    for (const auto &sheet : aNetwerk.SheetLijst) {
        if (sheet && !sheet->Deleted) {
            sheets.push_back(sheet.get());
        }
    }
    tabel.AddKolom(vertaal("info", "Soort        \\        Blad"), "", ' ', 25, 0);
    for (const TSheet *sheet : sheets) {
        tabel.AddKolom(sheet->Naam, "", ' ', 20, 0);
    }
    const std::int32_t totaal = tabel.AddKolom(vertaal("info", "Totaal"), "", ' ', 10, 0);
    tabel.VasteKolommen = 1;

    // The count on a sheet of the kind of one row.
    using SheetCount = std::function<std::int32_t(const TSheet *)>;
    // The last row used. It is raised before a row is written, so the first row with data is 1.
    std::int32_t rij = 0;
    // Writes the row of one kind. The total is counted separately and not summed from the sheets,
    // so the sheet columns need not add up to it.
    const auto row = [&](std::int32_t total, const std::string &noun, const SheetCount &onSheet) {
        // Leaving before the row number is raised keeps a kind without objects from causing a gap.
        if (total <= 0) {
            return;
        }
        ++rij;
        std::string name = noun;
        // Only an unaccented first letter is raised, 'c' to 'C' for example. Any other first byte,
        // such as the start of a multi-byte character, stays as it is.
        if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') {
            name[0] = static_cast<char>(name[0] - 'a' + 'A');
        }
        tabel.AddCell(0, rij, name);
        for (std::size_t i = 0; i < sheets.size(); ++i) {
            tabel.AddCell(static_cast<std::int32_t>(i) + 1, rij,
                          std::to_string(onSheet(sheets[i])));
        }
        tabel.AddCell(totaal, rij, std::to_string(total));
    };
    // The first of the two counts (all, selected) a counting function gives.
    const auto count = [](const auto &counting) {
        // The counting functions return their results through references. Wrapping the call in a
        // lambda lets the functions with different parameters share this one helper; the selected
        // count is dropped.
        std::int32_t n = 0;
        std::int32_t selected = 0;
        counting(n, selected);
        return n;
    };
    // Each pass counts with a set of a single kind, which gives circuits and lines a row of their
    // own, in this order.
    for (const std::uint8_t soort : {tsCircuit, tsVerbinding}) {
        const TTakSoortSet kind{soort};
        row(count([&](auto &n, auto &s) { CountLiveTakken(aNetwerk, kind, n, s); }),
            GetTakSoortNounPlural(soort), [&](const TSheet *sheet) {
                return count([&](auto &n, auto &s) {
                    // CountTakken requires this argument; what it puts there is not used.
                    TTak *single = nullptr;
                    CountTakken(aNetwerk, sheet, smAanwezigOpBlad, kind, n, s, single);
                });
            });
    }
    // This step is taken whatever came before. With circuits and lines in rows 1 and 2, the texts
    // land in row 4; with neither of them, in row 2.
    ++rij; // a row left empty between the branches and the texts
    row(count([&](auto &n, auto &s) { CountLiveTeksten(aNetwerk, n, s); }), GetTekstNounPlural(),
        [&](const TSheet *sheet) {
            return count(
                [&](auto &n, auto &s) { CountTeksten(aNetwerk, sheet, smAanwezigOpBlad, n, s); });
        });
    row(count([&](auto &n, auto &s) { CountLiveLegendas(aNetwerk, n, s); }), GetLegendaNounPlural(),
        [&](const TSheet *sheet) {
            return count(
                [&](auto &n, auto &s) { CountLegendas(aNetwerk, sheet, smAanwezigOpBlad, n, s); });
        });
    return tabel;
}

namespace {

// The circuits with temperature results that the filter takes, one line each under a heading.
void AddCircuitTemperatureLines(const TNetwerk &aNetwerk, TStringList &lines,
                                const std::function<bool(const TCircuit &)> &take)
{
    // Works in two passes: the first collects the circuits and finds the widest name, the second
    // writes the lines. The width has to be known before the heading can be padded.
    std::vector<const TCircuit *> circuits;
    // Starting from the heading's own width keeps the column wide enough when every name is
    // shorter.
    std::int32_t width = CharLength(vertaal("info", "Circuit"));
    for (const auto &tak : aNetwerk.TakLijst) {
        const auto *circuit = dynamic_cast<const TCircuit *>(tak.get());
        // The order matters: the cast yields null for branches that are no circuits, and Results
        // must exist before it is read further on. The filter comes last, so it sees only circuits
        // that are not deleted and have temperature results.
        if (circuit == nullptr || circuit->Results == nullptr ||
            !circuit->Resultaten.contains(bTemp) ||
            !IsTakInMode(*circuit, nullptr, smNietVerwijderd) || !take(*circuit)) {
            continue;
        }
        circuits.push_back(circuit);
        width = std::max(width, CharLength(circuit->Naam));
    }
    // One sentence replaces the heading as well, so no table head stands above nothing.
    if (circuits.empty()) {
        lines.push_back(vertaal("info", "Geen circuits met temperaturen."));
        return;
    }
    const auto pad = [width](const std::string &text) { return PadRightSpaces(text, width); };
    // The heading widths match the value columns below: 8 for the number plus " A" is 10, 7 plus "
    // °C" is 10, and 6 plus " °C" is 9. Change them together.
    lines.push_back(pad(vertaal("info", "Circuit")) + "  " +
                    PadLeftSpaces(vertaal("info", "Stroom"), 10) + "  " +
                    PadLeftSpaces(vertaal("info", "Geleider"), 10) + "  " +
                    PadLeftSpaces(vertaal("info", "Maximum"), 9));
    for (const TCircuit *circuit : circuits) {
        // The first entry of T_Geleider is the one shown and the one compared with the maximum.
        const double t = circuit->Results->T_Geleider[0];
        std::string line = pad(circuit->Naam) + "  " +
                           FloatToWidthFixedStr(circuit->Current_runtime, 8, 1) + " A  " +
                           FloatToWidthFixedStr(t, 7, 1) + " °C  " +
                           PadLeftSpaces(std::to_string(circuit->ThetaCondMax), 6) + " °C";
        // A maximum of 0 or less counts as no limit and gives no mark. The comparison is strict
        // and uses the value before rounding, so a conductor exactly at its maximum stays
        // unmarked.
        if (circuit->ThetaCondMax > 0 && t > circuit->ThetaCondMax) {
            line += " !";
        }
        lines.push_back(line);
    }
}

} // namespace

TStringList TemperatuurInfoLines(const TNetwerk &aNetwerk, const TSheet *aSheet,
                                 const InfoClock &Clock)
{
    TStringList lines;
    AddInfoHeaderLines(aNetwerk, lines, false, Clock);
    lines.emplace_back();
    AddBerekeningTemperatuurLine(aNetwerk, lines);
    // The calculation line already brought an empty line, so this makes two before the heading.
    lines.emplace_back();
    lines.push_back(vertaal("info", "HELE NETWERK"));
    lines.emplace_back();
    AddOmgevingInfoLines(aNetwerk, lines, false);
    // This filter takes every circuit; the checks on results and deletion still apply inside.
    AddCircuitTemperatureLines(aNetwerk, lines, [](const TCircuit &) { return true; });
    // Deleted and null entries are not counted, so a location with one sheet left counts as having
    // one.
    std::int32_t sheets = 0;
    for (const auto &sheet : aNetwerk.SheetLijst) {
        sheets += sheet && !sheet->Deleted ? 1 : 0;
    }
    // The null check also protects the use of aSheet in the heading and in the filter below.
    if (sheets > 1 && aSheet != nullptr) {
        lines.emplace_back();
        lines.emplace_back();
        lines.push_back(vertaal("info", "ACTIEVE BLAD:") + " " + aSheet->Naam);
        lines.emplace_back();
        // The filter narrows the same list to this sheet, and names are measured anew, so the
        // column can be narrower than above. It may also find nothing and give the "Geen circuits"
        // sentence although the network has some.
        AddCircuitTemperatureLines(aNetwerk, lines, [aSheet](const TCircuit &circuit) {
            return IsTakInMode(circuit, aSheet, smAanwezigOpBlad);
        });
    }
    return lines;
}

} // namespace kelvo
