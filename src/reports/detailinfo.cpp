/*
 * Turns the calculated results of one circuit into lines of text, in a short form and as a long
 * report. Both forms first ask ResultCircuit for the circuit and stay empty when it gives none. A
 * heat source or measuring point then gets a few lines of its own, a cable circuit a walk through
 * two shared tables: Lagen for the layer temperatures and ResultRows for the electrical data,
 * losses and thermal resistances. The short form translates the labels of those tables, the report
 * takes their fixed labels. No result is changed; values are scaled and rounded for display.
 */
#include "reports/detailinfo.h"

#include "base/numberformat.h"
#include "base/vertaal.h"
#include "model/live.h"
#include "model/netutils.h"
#include "model/vocab.h"

#include <array>
#include <functional>
#include <string_view>

namespace kelvo {

namespace {

// Looks a text up in this window's translation context. The labels that the tables below mark with
// VERTAAL_NOOP come through here when a line is written.
std::string T(std::string_view text)
{
    return vertaal("detailinfo", text);
}

std::string Compact(double x)
{
    return FloatToCompactStr(x);
}

std::string Fixed(double x, std::int32_t decimals)
{
    return FloatToFixedStr(x, decimals);
}

// One value of the result tables: its label in the result text and in the report, decimals,
// factor and unit.
struct ResultRow {
    // Kept untranslated, as the table is built once; AddGroep translates it at the moment of
    // writing.
    std::string Tekst;
    // Written as it stands, padded so that the colon is the fifteenth character; the longer skin
    // and proximity effect labels run past that.
    std::string Rapport;
    std::int32_t Decimalen;
    // Takes the stored value to the unit shown: 1000 turns Ohm/m into Ohm/km, and 1e9 turns F/m
    // into µF/km (1e6 for the µ, 1e3 for the km).
    double Factor;
    const char *Eenheid;
    // Reads the value out of the results handed in, so that one table serves whichever circuit is
    // shown.
    std::function<double(const TResults &)> Waarde;
};

// Decides under which heading a row lands; AddGroep filters on it.
enum class Groep : std::uint8_t { Elektrisch, Verliezen, Thermisch };

// Within a group the lines appear in the order in which the rows are added here, so moving an add
// call moves the line in both texts.
std::vector<std::pair<Groep, ResultRow>> ResultRows()
{
    std::vector<std::pair<Groep, ResultRow>> rows;
    // The strings and the reader function are taken by value and moved into the row, which lets
    // the loops below pass labels they have just put together.
    const auto add = [&](Groep groep, std::string tekst, std::string rapport, std::int32_t dec,
                         double factor, const char *unit,
                         std::function<double(const TResults &)> value) {
        rows.emplace_back(groep, ResultRow{std::move(tekst), std::move(rapport), dec, factor, unit,
                                           std::move(value)});
    };
    using G = Groep;
    add(G::Elektrisch, "Rdc: ", "Rdc           : ", 5, 1000, " Ohm/km",
        [](const TResults &r) { return r.Rdc; });
    add(G::Elektrisch, "Rac: ", "Rac           : ", 5, 1000, " Ohm/km",
        [](const TResults &r) { return r.Rac; });
    add(G::Elektrisch, "Skin effect (ks): ", "Skin effect (ks): ", 3, 1, "",
        [](const TResults &r) { return r.ks; });
    add(G::Elektrisch, "Skin effect factor (ys): ", "Skin effect factor (ys): ", 5, 1, "",
        [](const TResults &r) { return r.ys; });
    add(G::Elektrisch, "Proximity effect (kp): ", "Proximity effect (kp): ", 3, 1, "",
        [](const TResults &r) { return r.kp; });
    add(G::Elektrisch, "Proximity effect factor (yp): ", "Proximity effect factor (yp): ", 6, 1, "",
        [](const TResults &r) { return r.yp; });
    add(G::Elektrisch, "Rs: ", "Rs            : ", 4, 1000, " Ohm/km",
        [](const TResults &r) { return r.Rs; });
    add(G::Elektrisch, "Ra: ", "Ra            : ", 4, 1000, " Ohm/km",
        [](const TResults &r) { return r.Ra; });
    // A stored 2.5e-10 times 1e9 is 0.25, shown with four decimals.
    add(G::Elektrisch, VERTAAL_NOOP("detailinfo", "Capaciteit: "), "Capaciteit    : ", 4, 1e9,
        " µF/km", [](const TResults &r) { return r.Capaciteit; });
    add(G::Verliezen, VERTAAL_NOOP("detailinfo", "Geleider: "), "Geleider      : ", 3, 1, " W/m",
        [](const TResults &r) { return r.Geleiderverlies; });
    add(G::Verliezen, VERTAAL_NOOP("detailinfo", "Diëlectrisch: "), "Diëlectrisch  : ", 4, 1,
        " W/m", [](const TResults &r) { return r.Dielectrischverlies; });
    add(G::Verliezen, VERTAAL_NOOP("detailinfo", "Circuit: "), "Circuit       : ", 4, 1, " W/m",
        [](const TResults &r) { return r.Circuitverlies; });
    // Elements 1 to 3 are shown and element 0 is left out. The i is captured by value, because the
    // function is called after the loop has ended; a reference would dangle.
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        add(G::Verliezen, "Lambda1'[" + n + "]: ", "Lambda1'[" + n + "]   : ", 4, 1, "",
            [i](const TResults &r) { return r.Lambda1accent[i]; });
    }
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        add(G::Verliezen, "Lambda1''[" + n + "]: ", "Lambda1''[" + n + "]  : ", 4, 1, "",
            [i](const TResults &r) { return r.Lambda1dubbelaccent[i]; });
    }
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        add(G::Verliezen, "Lambda1[" + n + "]: ", "Lambda1[" + n + "]    : ", 4, 1, "",
            [i](const TResults &r) { return r.Lambda1[i]; });
    }
    add(G::Verliezen, "Lambda2: ", "Lambda2       : ", 4, 1, "",
        [](const TResults &r) { return r.Lambda2; });
    add(G::Thermisch, "T1: ", "T1            : ", 4, 1, " Km/W",
        [](const TResults &r) { return r.T1; });
    add(G::Thermisch, "T2: ", "T2            : ", 4, 1, " Km/W",
        [](const TResults &r) { return r.T2; });
    add(G::Thermisch, "T3: ", "T3            : ", 4, 1, " Km/W",
        [](const TResults &r) { return r.T3; });
    // The padding after the bracket follows the length of the name, so that the report's colons
    // stay in one column: nine spaces after T4[1], three after Lambda1'[1].
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        add(G::Thermisch, "T4[" + n + "]: ", "T4[" + n + "]         : ", 4, 1, " Km/W",
            [i](const TResults &r) { return r.T4[i]; });
    }
    add(G::Thermisch, "T4': ", "T4'           : ", 4, 1, " Km/W",
        [](const TResults &r) { return r.T4_accent; });
    add(G::Thermisch, "T4'': ", "T4''          : ", 4, 1, " Km/W",
        [](const TResults &r) { return r.T4_dubbelaccent; });
    add(G::Thermisch, "T4''': ", "T4'''         : ", 4, 1, " Km/W",
        [](const TResults &r) { return r.T4_tripleaccent; });
    return rows;
}

// The lines of one group, labels of the result text or of the report, values above 0 only.
void AddGroep(TStringList &lines, const TResults &results, Groep groep, bool rapport)
{
    // Built on the first call and kept from then on. It holds no translated text, so the
    // translation is asked for again with each line written.
    static const std::vector<std::pair<Groep, ResultRow>> rows = ResultRows();
    for (const auto &[g, row] : rows) {
        const double value = row.Waarde(results);
        // The test is on the stored value, before factor and rounding, so a tiny positive value
        // can still show as zeros: 0.00002 with four decimals. In this negated form it also skips
        // a NaN, which is not above 0.
        if (g != groep || !(value > 0.0)) {
            continue;
        }
        lines.push_back((rapport ? row.Rapport : T(row.Tekst)) +
                        Fixed(value * row.Factor, row.Decimalen) + row.Eenheid);
    }
}

// Ties a cable layer to its two labels and to the member of TResults that holds its temperatures.
struct Laag {
    const char *Tekst;   // the result text's label (translated)
    const char *Rapport; // the report's label
    // A pointer to member: r.*laag.Waarden gives this layer's array in the results r. Element 0 is
    // the layer's own temperature, elements 1 to 3 are those of the phases.
    const TThetaArray TResults::*Waarden;
};

// This is the order of the lines in both texts. The padding before the colon is part of the
// translation key, so a label with other spacing is a different key.
constexpr std::array<Laag, 5> Lagen{{
    {VERTAAL_NOOP("detailinfo", "Geleider    :"), "Geleider      : ", &TResults::T_Geleider},
    {VERTAAL_NOOP("detailinfo", "Afscherming :"), "Afscherming   : ", &TResults::T_Afscherming},
    {VERTAAL_NOOP("detailinfo", "Armering    :"), "Armering      : ", &TResults::T_Armering},
    {VERTAAL_NOOP("detailinfo", "Buitenmantel:"), "Buitenmantel  : ", &TResults::T_Buitenmantel},
    {VERTAAL_NOOP("detailinfo", "Buis        :"), "Buis          : ", &TResults::T_Buis},
}};

// Gives the circuit when results of the asked kind are present and the Results object exists; null
// tells the callers to return no lines.
const TCircuit *ResultCircuit(const TTak &aTak, TBerekening aBerekening)
{
    const auto *circuit = dynamic_cast<const TCircuit *>(&aTak);
    // The order of the two tests matters: HasDetailResults is false for a branch that is no
    // circuit, so circuit is not null by the time its Results are looked at.
    if (!HasDetailResults(aTak, aBerekening) || circuit->Results == nullptr) {
        return nullptr;
    }
    return circuit;
}

// The place lines of a heat source or measuring point in the report.
void AddPlaats(TStringList &lines, const TCircuit &c)
{
    lines.push_back(vertaal("detailinfo", "Diameter   :") + " " + Compact(c.D_ext_ast) + " mm");
    lines.push_back("X          : " + Compact(c.Xpos[0]) + " mm");
    lines.push_back(vertaal("detailinfo", "Diepte     :") + " " + Compact(c.Depth[0]) + " mm");
}

// Reads Results without a test of its own, so it may be called only after ResultCircuit has
// accepted the circuit. A heat source or measuring point has its temperature in the conductor's
// place, T_Geleider[0].
void AddTemperatuur(TStringList &lines, const TCircuit &c)
{
    lines.push_back(vertaal("detailinfo", "Temperatuur:") + " " +
                    Fixed(c.Results->T_Geleider[0], 1) + " °C");
}

} // namespace

// The pointers stay owned by the network. A list kept while a branch is deleted holds a dangling
// entry and has to be made again.
std::vector<TTak *> DetailBrowseList(const TNetwerk &aNetwerk, const TSheet *aSheet)
{
    std::vector<TTak *> list;
    for (const auto &tak : aNetwerk.TakLijst) {
        // An empty place in the list is skipped before Selected is read.
        if (tak && tak->Selected && IsTakVisibleOnSheet(*tak, aSheet)) {
            list.push_back(tak.get());
        }
    }
    return list;
}

bool HasDetailResults(const TTak &aTak, TBerekening aBerekening)
{
    // Says nothing about the Results pointer: a branch can pass this test and still give an empty
    // text when that pointer is null.
    return dynamic_cast<const TCircuit *>(&aTak) != nullptr &&
           (aBerekening == bTemp || aBerekening == bStroom) &&
           aTak.Resultaten.contains(aBerekening);
}

TStringList DetailResultaatTekst(const TTak &aTak, TBerekening aBerekening)
{
    TStringList lines;
    const TCircuit *c = ResultCircuit(aTak, aBerekening);
    if (c == nullptr) {
        return lines;
    }
    const TResults &r = *c->Results;
    // A heat source or measuring point is done after a heading and one temperature; the group
    // headings below are for cables.
    if (!IsKabelCircuit(*c)) {
        lines.push_back(vertaal("detailinfo", "Temperatuur"));
        lines.push_back(Fixed(r.T_Geleider[0], 1) + " °C");
        return lines;
    }
    // Current_runtime is the current the calculation worked with or found, which can differ from
    // Stroom, the current set.
    lines.push_back(vertaal("detailinfo", "Stroom: ") + Fixed(c->Current_runtime, 1) + " A");
    lines.emplace_back();
    lines.push_back(vertaal("detailinfo", "Temperaturen"));
    for (const Laag &laag : Lagen) {
        const TThetaArray &t = r.*laag.Waarden;
        if (!(t[0] > 0.0)) {
            continue;
        }
        std::string line = T(laag.Tekst) + " " + Fixed(t[0], 1);
        // The phases are added together or not at all. With t = 65.2, 64.1, 65.2, 63.8 the line
        // shows 65.2 and then the other three in brackets; with t[3] = 0 it shows just 65.2.
        if (t[1] > 0.0 && t[2] > 0.0 && t[3] > 0.0) {
            line += " (" + Fixed(t[1], 1) + " " + Fixed(t[2], 1) + " " + Fixed(t[3], 1) + ")";
        }
        lines.push_back(line + " °C");
    }
    // This heading and the two after it are written even when their group has no value above 0, so
    // a heading can stand without lines below it.
    lines.emplace_back();
    lines.push_back(vertaal("detailinfo", "Elektrische gegevens"));
    AddGroep(lines, r, Groep::Elektrisch, false);
    lines.emplace_back();
    lines.push_back(vertaal("detailinfo", "Verliezen"));
    AddGroep(lines, r, Groep::Verliezen, false);
    lines.emplace_back();
    lines.push_back(vertaal("detailinfo", "Thermische weerstanden"));
    AddGroep(lines, r, Groep::Thermisch, false);
    return lines;
}

TStringList DetailRapport(const TTak &aTak, TBerekening aBerekening)
{
    TStringList lines;
    const TCircuit *c = ResultCircuit(aTak, aBerekening);
    if (c == nullptr) {
        return lines;
    }
    // Heat sources and measuring points end in a return of their own; what gets past both tests is
    // treated as a cable circuit.
    if (IsWarmtebron(*c)) {
        lines.push_back(vertaal("detailinfo", "Warmtebron") + " " + c->Naam);
        lines.emplace_back();
        // A heat source is set either by its heat or by its temperature, and this flag says which.
        // The value shown here is the one entered; the calculated temperature follows at the end.
        if (c->bWarmteBronWarmte) {
            lines.push_back(vertaal("detailinfo", "Warmte     :") + " " +
                            Compact(c->WarmteBronWarmte) + " W/m");
        } else {
            lines.push_back(vertaal("detailinfo", "Temperatuur:") + " " +
                            Compact(c->WarmteBronTemp) + " °C");
        }
        lines.emplace_back();
        AddPlaats(lines, *c);
        lines.emplace_back();
        AddTemperatuur(lines, *c);
        return lines;
    }
    if (IsMeetpunt(*c)) {
        lines.push_back(vertaal("detailinfo", "Meetpunt") + " " + c->Naam);
        lines.emplace_back();
        AddPlaats(lines, *c);
        lines.emplace_back();
        AddTemperatuur(lines, *c);
        return lines;
    }

    // Stands in for a missing cable type: the sections then show the values of a default type
    // instead of being left out.
    static const TKabeltype noType;
    const TKabeltype &k = c->Kabeltype ? *c->Kabeltype : noType;
    const TResults &r = *c->Results;
    // Adds a blank line before a section unless the report is still empty, so that the text does
    // not open with one. The first string of the list is the heading.
    const auto section = [&lines](std::initializer_list<std::string> section) {
        if (!lines.empty()) {
            lines.emplace_back();
        }
        lines.insert(lines.end(), section.begin(), section.end());
    };
    section({vertaal("detailinfo", "Circuit") + " " + c->Naam});
    // From here on the headings and labels are fixed text that does not pass through vertaal.
    section({"Kabeltype", "Naam          : " + k.Naam});
    section({"Geleider", "Aantal        : " + std::to_string(k.n_cond),
             "Vorm          : " + GetCondConfigText(k.CondConfig),
             "Opbouw        : " + GetCondTypeText(k.CondType),
             "Materiaal     : " + GetCondMatText(k.CondMat),
             "Draadtype     : " + GetWireTypeText(k.WireType),
             "Oliekanaal    : " + GetOilDuctText(k.OilDuct),
             "Unom          : " + Compact(k.Unom) + " V",
             "Oppervlakte   : " + std::to_string(k.A_cond) + " mm²",
             "Diameter      : " + Compact(k.d_cond) + " mm",
             "Di            : " + Compact(k.d_int_cond) + " mm"});
    section({"Isolatie", "Materiaal     : " + GetInsMatText(k.InsMat),
             "ScreenMat     : " + GetScreenMatText(k.ScreenMat),
             "t1            : " + Compact(k.t_1)});
    section({"Scherm", "Materiaal     : " + GetSAMatText(k.SheMat),
             "Soort         : " + GetSheConfigText(k.SheConfig),
             "Oppervlakte   : " + Compact(k.A_she) + " mm²",
             "Diameter      : " + Compact(k.D_she_ext) + " mm",
             "Dikte         : " + Compact(k.t_she) + " mm",
             "Delta1        : " + Compact(k.delta_1) + " mm"});
    section({"Bedding", "Materiaal     : " + GetInsMatText(k.BedMat),
             "t2            : " + Compact(k.t_2) + " mm"});
    section({"Armering", "Configuratie  : " + GetArmConfigText(k.ArmConfig),
             "Materiaal     : " + GetSAMatText(k.ArmMat),
             "Type          : " + GetArmTypeText(k.ArmType),
             "Ligging draden: " + GetArmLayText(k.ArmLay),
             "Dint          : " + Compact(k.D_arm_int) + " mm",
             "Dext          : " + Compact(k.D_arm_ext) + " mm",
             "Dma           : " + Compact(k.d_arm_ma) + " mm",
             "Dmi           : " + Compact(k.d_arm_mi) + " mm",
             "Dwire         : " + Compact(k.d_wire) + " mm",
             "Oppervlakte   : " + Compact(k.A_tape) + " mm²",
             "Aantal        : " + std::to_string(k.n_wireOrTape)});
    section({"Buitenmantel", "Materiaal     : " + GetProtMatText(k.ServMat),
             "Pijpmateriaal : " + GetPipeMatText(k.PipeMat),
             "Dd            : " + Compact(k.D_pipe_int) + " mm",
             "Do            : " + Compact(k.D_pipe_ext) + " mm",
             "De            : " + Compact(k.D_ext) + " mm",
             "Doga          : " + Compact(k.Doga) + " mm"});
    // The lines added after this one, up to the duct, follow without a blank line and so belong to
    // the same section.
    section({"Circuit", "Stroom        : " + Compact(c->Stroom) + " A"});
    // The temperatures below belong to the maximum current the calculation found, not to the
    // current set.
    if (aBerekening == bStroom) {
        lines.push_back("Imax          : " + Fixed(c->Current_runtime, 1) + " A");
    }
    lines.insert(lines.end(),
                 {std::string("Vergrendelen  : ") + (c->CurrentLock ? "True" : "False"),
                  "Fasevolgorde  : " + GetPhaseSequenceText(c->PhaseSequence),
                  "Bonding       : " + GetBondingText(c->Bonding),
                  "Cableconfig   : " + GetCableConfigText(c->CableConfig),
                  "ConfigAir     : " + GetConfigAirText(c->ConfigAir),
                  "Kabelafstand  : " + Compact(c->Distance) + " mm",
                  "X             : " + Compact(c->Xpos[0]) + " mm",
                  "Diepte        : " + Compact(c->Depth[0]) + " mm"});
    // A cable outside a duct gets no duct lines at all, even if diameters are stored.
    if (c->Buis.CableInDuct) {
        lines.emplace_back();
        lines.push_back("Buis");
        if (c->Buis.CablesInOneDuct) {
            lines.push_back("Alle kabels in een buis");
        }
        lines.push_back("Materiaal     : " + GetDuctMatText(c->Buis.DuctMat));
        lines.push_back("Binnendiameter: " + Compact(c->Buis.DductInt) + " mm");
        lines.push_back("Buitendiameter: " + Compact(c->Buis.DductExt) + " mm");
    }
    lines.emplace_back();
    lines.push_back("Temperaturen");
    // The report takes element 0 of a layer and leaves the phases to the result text.
    for (const Laag &laag : Lagen) {
        const double t = (r.*laag.Waarden)[0];
        if (t > 0.0) {
            lines.push_back(laag.Rapport + Fixed(t, 1) + " °C");
        }
    }
    lines.emplace_back();
    lines.push_back("Elektrische gegevens");
    AddGroep(lines, r, Groep::Elektrisch, true);
    // The last two headings follow straight on the lines above, while the result text parts its
    // groups by a blank line.
    lines.push_back("Verliezen");
    AddGroep(lines, r, Groep::Verliezen, true);
    lines.push_back("Thermische parameters");
    AddGroep(lines, r, Groep::Thermisch, true);
    return lines;
}

} // namespace kelvo
