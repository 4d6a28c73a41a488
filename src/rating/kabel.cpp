#include "rating/kabel.h"

#include "base/numberformat.h"
#include "base/utils.h"
#include "base/vertaal.h"
#include "model/calcutils.h"
#include "model/check.h"
#include "model/circuitoverlap.h"
#include "model/free.h"
#include "model/naming.h"
#include "model/netutils.h"
#include "model/statemode.h"
#include "rating/ductbankterm.h"
#include "rating/flatpair.h"
#include "rating/iec2_1.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvo {

namespace {

// The circuits the reader left out that would have given off heat, as "<name> (<reason>)".
std::vector<std::string> HeatingLeftOut(const TOmgeving &omgeving)
{
    std::vector<std::string> left;
    for (const TLeftOutCircuit &c : omgeving.LeftOut) {
        if (!c.GivesOffHeat) {
            continue;
        }
        std::string name = IsBlank(c.Naam)
                               ? vertaal("kabel", "circuit") + " [" + std::to_string(c.Nr) + "]"
                               : c.Naam;
        if (!c.Reason.empty()) {
            name += " (" + c.Reason + ")";
        }
        left.push_back(std::move(name));
    }
    return left;
}

} // namespace

std::string RefusedEnvironment(const TOmgeving &omgeving)
{
    // The air in a trough above the ground is warmed by its cables and the ground beneath it;
    // the model of such a trough is not complete, so nothing in it is rated.
    if (IsLayInAir(omgeving.Lay) && omgeving.Geul.CableInTrough) {
        return vertaal("kabel", "Circuits in bovengrondse geul worden tijdelijk niet berekend.");
    }
    // A circuit the reader refused is missing from the location, but its heat is not missing
    // from the ground or the air the others lie in: rated without it they would come out too
    // high. Every circuit of the environment stays without a result until the circuit is
    // mended in the file, or the location is saved without it.
    if (const std::vector<std::string> left = HeatingLeftOut(omgeving); !left.empty()) {
        std::vector<std::string> names;
        for (const TCircuit *c : omgeving.CircuitList) {
            if (c != nullptr) {
                names.push_back(CircuitNameForMessage(*c));
            }
        }
        const std::string reason = WithArg(
            left.size() == 1
                ? vertaal("kabel", "het circuit %1 is bij het lezen van de locatie weggelaten en "
                                   "zijn warmte zou deze circuits bereiken; herstel het in het "
                                   "locatiebestand en open dat opnieuw, of sla de locatie op "
                                   "zonder dit circuit")
                : vertaal("kabel", "de circuits %1 zijn bij het lezen van de locatie weggelaten "
                                   "en hun warmte zou deze circuits bereiken; herstel ze in het "
                                   "locatiebestand en open dat opnieuw, of sla de locatie op "
                                   "zonder deze circuits"),
            NamesForMessage(left));
        if (names.empty()) {
            return vertaal("kabel", "Geen berekening") + ": " + reason + ".";
        }
        return NoValidResultText(names, reason, true);
    }
    return {};
}

namespace {

// A warning line, unless the list holds it already (a heat map run calculates the temperatures
// twice into one list).
void AddWarning(TStringList &Warnings, std::string line)
{
    if (std::find(Warnings.begin(), Warnings.end(), line) == Warnings.end()) {
        Warnings.push_back(std::move(line));
    }
}

// A circuit without a sound result keeps no number that could pass for one: no result records,
// its temperatures and heat -1 (the mark of a failure), no mark of a calculation.
void DropResults(TCircuit &circuit)
{
    circuit.Resultaten -= SteadyStateResultKinds;
    circuit.Results.reset();
    circuit.IEC287_Values.reset();
    for (TThetaArray *a : {&circuit.ThetaCond, &circuit.ThetaShe, &circuit.ThetaArm,
                           &circuit.ThetaServ, &circuit.ThetaDuct}) {
        a->fill(-1.0);
    }
    circuit.Wtot.fill(-1.0);
}

// Cables in a trough above the ground are not calculated: the refusal goes to Errors.
bool RefuseTroughInAir(const TOmgeving &omgeving, TStringList &Errors)
{
    std::string refusal = RefusedEnvironment(omgeving);
    if (!refusal.empty()) {
        Errors.push_back(std::move(refusal));
        return true;
    }
    return false;
}

bool RefuseTooManyCircuits(const TOmgeving &omgeving, TStringList &Errors)
{
    const std::vector<TCircuit *> &list = omgeving.CircuitList;
    if (list.size() > static_cast<std::size_t>(MaxSolverCircuits)) {
        // None is calculated: the message names the first and the last of them, as every
        // refusal names the circuits it concerns.
        const auto name = [](const TCircuit *c) { return c != nullptr ? c->Naam : std::string(); };
        Errors.push_back(
            WithArgs(vertaal("kabel", "Te veel circuits voor één berekening (%1, ten "
                                      "hoogste 61): geen circuit berekend, van %2 "
                                      "tot en met %3."),
                     {std::to_string(list.size()), name(list.front()), name(list.back())}));
        return true;
    }
    return false;
}

// Circuits in the ground whose cables coincide or overlap cannot lie so: the calculation takes
// them as touching (the image terms), and says so after the run for each pair it calculated.
void WarnOverlappingCables(const TOmgeving &omgeving, TStringList &Warnings)
{
    if (omgeving.Lay != lBurriedNoDrying && omgeving.Lay != lBurriedAvoidDrying) {
        return;
    }
    const std::vector<TCircuit *> &circuits = omgeving.CircuitList;
    std::vector<HeatDiscs> discs;
    discs.reserve(circuits.size());
    for (const TCircuit *c : circuits) {
        discs.push_back(c != nullptr ? GetHeatDiscs(*c) : HeatDiscs{});
    }
    for (std::size_t i = 0; i < circuits.size(); ++i) {
        for (std::size_t j = i + 1; j < circuits.size(); ++j) {
            // Only a pair of which a circuit has a result was calculated so.
            if (!HeatDiscsOverlap(discs[i], discs[j]) ||
                (circuits[i]->Results == nullptr && circuits[j]->Results == nullptr)) {
                continue;
            }
            AddWarning(Warnings, DescribeOverlappingPair(*circuits[i], *circuits[j]) + ": " +
                                     vertaal("kabel", "berekend alsof de kabels elkaar raken") +
                                     ".");
        }
    }
}

// A measuring point in the ground within the outline of a cable, duct or heat source reads the
// temperature of that outline, not of the ground: each such pair is named.
void WarnMeasuringPointsInBodies(const TOmgeving &omgeving, TStringList &Warnings)
{
    if (!IsLayBuried(omgeving.Lay)) {
        return;
    }
    for (const TCircuit *point : omgeving.CircuitList) {
        if (point == nullptr || !point->Kabeltype || point->Kabeltype->n_cond != 0 ||
            !IsMeetpunt(*point)) {
            continue;
        }
        for (const TCircuit *body : omgeving.CircuitList) {
            if (body == nullptr || body == point) {
                continue;
            }
            const HeatDiscs discs = GetHeatDiscs(*body);
            bool within = false;
            for (std::uint8_t k = 0; k < discs.Count; ++k) {
                within = within || std::hypot(point->Xpos[0] - discs.X[k],
                                              point->Depth[0] - discs.Y[k]) < discs.R[k];
            }
            if (!within) {
                continue;
            }
            AddWarning(Warnings,
                       DescribeObjectFlags(point, dfNoun | dfNaam | dfNr, true) + " " +
                           vertaal("kabel", "ligt binnen") + " " +
                           DescribeObjectFlags(body, dfNoun | dfNaam | dfNr, true) + ": " +
                           vertaal("kabel", "meet de temperatuur aan het oppervlak ervan") + ".");
        }
    }
}

// A flat circuit paired with another by the eddy-current correction for two flat circuits side
// by side, with other currents close by that the correction's tables do not describe, has its
// eddy-current losses taken towards the larger of those with and without the correction: each
// such circuit is named with the circuits close by.
void NoteFlatPairsOnTheSafeSide(const TOmgeving &omgeving, TStringList &Warnings)
{
    for (std::size_t i = 0; i < omgeving.CircuitList.size(); ++i) {
        const TCircuit *c = omgeving.CircuitList[i];
        if (c == nullptr || c->Results == nullptr) {
            continue;
        }
        const FlatPairStanding standing = FlatPairStandingOf(omgeving, static_cast<int>(i));
        if (!(standing.pairing > 0.0 && standing.doubt > 0.0)) {
            continue;
        }
        std::vector<std::string> names;
        for (const TCircuit *other : standing.doubtedBy) {
            names.push_back(CircuitNameForMessage(*other));
        }
        AddWarning(Warnings,
                   WithArgs(vertaal("kabel", "%1: wervelstroomverliezen aan de veilige kant "
                                             "genomen, de grootste met en zonder de correctie "
                                             "voor twee vlakke circuits naast elkaar; die "
                                             "correctie geldt voor twee circuits op één rij "
                                             "zonder andere stroom dichtbij, en hier ligt ook "
                                             "dichtbij: %2."),
                            {CircuitNameForMessage(*c), NamesForMessage(names)}));
    }
}

// In air the circuits of a location lie together; one that gives off no heat (a spare circuit at
// 0 A) is calculated by its own arrangement, without the heat of those that do: it is named.
void WarnCircuitsWithoutHeatInAir(const TOmgeving &omgeving, bool temperatures,
                                  TStringList &Warnings)
{
    if (!IsLayInAir(omgeving.Lay)) {
        return;
    }
    std::vector<const TCircuit *> cold;
    bool heating = false;
    for (const TCircuit *c : omgeving.CircuitList) {
        if (c == nullptr || !c->Kabeltype) {
            continue;
        }
        if (GivesOffHeat(*c, omgeving, temperatures)) {
            heating = true;
        } else if (c->Kabeltype->n_cond > 0) {
            cold.push_back(c);
        }
    }
    if (!heating) {
        return;
    }
    for (const TCircuit *c : cold) {
        AddWarning(Warnings,
                   DescribeObjectFlags(c, dfNoun | dfNaam | dfNr, true) + ": " +
                       vertaal("kabel", "geeft geen warmte af en is berekend zonder de warmte "
                                        "van de andere circuits in de lucht") +
                       ".");
    }
}

// A heat source held at its temperature that has to take heat in to stay there (its surroundings
// are warmer) cools them, and raises the ratings beside it: each such source is named with the
// heat it takes in.
void WarnHeldSourcesTakingHeatIn(const TOmgeving &omgeving, TStringList &Warnings)
{
    for (const TCircuit *c : omgeving.CircuitList) {
        if (c == nullptr || c->Results == nullptr || !c->Kabeltype || c->Kabeltype->n_cond != 0 ||
            c->bWarmteBronWarmte || IsMeetpunt(*c)) {
            continue;
        }
        const double takenIn = -3.0 * c->HeldSourceHeat;
        if (!(takenIn >= 0.05)) {
            continue;
        }
        AddWarning(Warnings, DescribeObjectFlags(c, dfNoun | dfNaam | dfNr, true) + ": " +
                                 vertaal("kabel", "wordt op") + " " +
                                 FloatToFixedStr(c->WarmteBronTemp, 1) + " °C " +
                                 vertaal("kabel", "gehouden en neemt daarvoor") + " " +
                                 FloatToFixedStr(takenIn, 1) + " W/m " +
                                 vertaal("kabel", "warmte op uit een warmere omgeving") + ".");
    }
}

// Partial drying in a sand-filled trough dries the sand round the cables: the dried sand is
// taken as much more resistive than the moist sand as dry ground is than moist ground. That
// resistivity is entered nowhere, so the run says what it is.
void NoteDriedSandInTrough(const TOmgeving &omgeving, TStringList &Warnings)
{
    if (omgeving.Lay != lBurriedPartialDrying || !omgeving.Geul.CableInTrough ||
        omgeving.Geul.TroughFilling != tfSandFilled || !(omgeving.RhoWet > 0.0)) {
        return;
    }
    const double dried = omgeving.Geul.RhoFilling * TwoZoneGroundOf(omgeving).Nu;
    AddWarning(Warnings,
               WithArgs(vertaal("kabel", "Gedeeltelijke uitdroging in de zandgevulde geul: het "
                                         "uitgedroogde zand is gerekend met %1 K·m/W, het zand "
                                         "(%2 K·m/W) maal droge over natte grond (%3 / %4)."),
                        {FloatToFixedStr(dried, 2), FloatToCompactStr(omgeving.Geul.RhoFilling),
                         FloatToCompactStr(omgeving.RhoDry), FloatToCompactStr(omgeving.RhoWet)}));
}

// The standard's correction for the soil beyond a duct bank rests on the bank's equivalent
// cylinder, whose radius it gives for banks whose longer side is less than three times the
// shorter: a bank outside those shapes is named. Where the run takes a smaller geometric factor
// than the standard's (DuctBankFactor: a wider or deeper bank, many cables spread over it), the
// run says which.
void NoteDuctBankBeyondTheStandard(const TOmgeving &omgeving, TStringList &Warnings)
{
    const RBuisbank &bank = omgeving.Buisbank;
    if (!IsLayBuried(omgeving.Lay) || !bank.Aanwezig || !(bank.Width > 0 && bank.Height > 0)) {
        return;
    }
    if (DuctBankOutsideShapes(bank)) {
        AddWarning(Warnings,
                   WithArgs(vertaal("kabel", "De buisbank van %1 × %2 mm valt buiten de vormen "
                                             "waarvoor IEC 60287-2-1 de equivalente straal "
                                             "geeft (de langste zijde korter dan driemaal de "
                                             "kortste)."),
                            {std::to_string(bank.Width), std::to_string(bank.Height)}));
    }
    const DuctBankFactors factors = DuctBankFactorsOf(omgeving);
    if (!factors.Corrects || !(factors.Taken < factors.Standard - 5e-5)) {
        return;
    }
    const std::string why =
        factors.Bounded
            ? vertaal("kabel", "zodat elke kabel in de buisbank blijft tussen het materiaal van "
                               "de buisbank overal en de grond overal")
            : vertaal("kabel", "met een equivalente straal die met de buisbank meegroeit, aan de "
                               "veilige kant voor een buisbank die slechter geleidt dan de grond");
    AddWarning(
        Warnings,
        WithArgs(vertaal("kabel", "De buisbank: de correctie voor de grond buiten de "
                                  "buisbank is genomen met de geometrische factor %1 in "
                                  "plaats van %2 volgens IEC 60287-2-1, %3."),
                 {FloatToFixedStr(factors.Taken, 4), FloatToFixedStr(factors.Standard, 4), why}));
}

// The thermal resistance T4' of the air (or water) between a cable and its duct is IEC 60287-2-1's
// formula in the constants U, V and Y, made for cable diameters of 25 to 100 mm (three cables in
// one duct: 2.15 times the cable's). A circuit in a duct outside that range is named; a filled
// duct (its filling's resistivity) and a pipe-type cable have their own.
void NoteDuctMediumOutsideItsRange(const TOmgeving &omgeving, TStringList &Warnings)
{
    constexpr double Least = 25.0;
    constexpr double Most = 100.0;
    for (const TCircuit *c : omgeving.CircuitList) {
        if (c == nullptr || !c->Kabeltype || c->Kabeltype->n_cond == 0 || !c->Buis.CableInDuct ||
            c->Kabeltype->SheConfig == scPipeType ||
            DuctFillingThermalResistivity(c->Buis.DuctMat) > 0.0) {
            continue;
        }
        const bool shared = c->Buis.CablesInOneDuct;
        const double diameter = (shared ? 2.15 : 1.0) * c->Kabeltype->D_ext;
        if (diameter >= Least && diameter <= Most) {
            continue;
        }
        AddWarning(Warnings,
                   WithArgs(vertaal("kabel", "%1: T4' (tussen kabel en buis) is berekend voor een "
                                             "kabeldiameter van %2 mm, buiten de 25 tot 100 mm "
                                             "waarvoor IEC 60287-2-1 de formule geeft."),
                            {CircuitNameForMessage(*c), FloatToFixedStr(diameter, 1)}));
    }
}

// A circuit whose current is held in a maximum-current run is not rated: it carries its current
// whatever that does to it. Where that current takes it past its limit (its conductor above the
// permissible temperature, or with drying to be avoided, its surface or duct above the critical
// temperature), it is named with the excess. The current is said as it was entered; the
// temperature and the excess to the hundredth of a kelvin, the solver's own tolerance, so that
// the smallest excess named never reads as none.
void WarnHeldCurrentsOverLimit(const TOmgeving &omgeving, const std::vector<TCircuit *> &circuits,
                               TStringList &Warnings)
{
    // Within the solver's own tolerance of the limit.
    constexpr double Tolerance = 0.01;
    constexpr int Decimals = 2;
    for (const TCircuit *c : circuits) {
        if (c == nullptr || !c->CurrentLock || c->Results == nullptr || !c->Kabeltype ||
            c->Kabeltype->n_cond == 0 || !c->Resultaten.contains(bStroom)) {
            continue;
        }
        // Equally loaded circuits share one current; the lock is not used there.
        if (omgeving.GelijkbelasteCircuits && IsLayBuried(omgeving.Lay)) {
            continue;
        }
        const std::string held = CircuitNameForMessage(*c) + ": " +
                                 vertaal("kabel", "vastgehouden op") + " " +
                                 FloatToCompactStr(c->Current_runtime) + " A, ";
        const double conductor = c->ThetaCond[0];
        if (conductor > c->ThetaCondMax + Tolerance) {
            AddWarning(Warnings,
                       held +
                           WithArgs(vertaal("kabel", "de geleider bereikt %1 °C, %2 K boven de "
                                                     "toelaatbare %3 °C"),
                                    {FloatToFixedStr(conductor, Decimals),
                                     FloatToFixedStr(conductor - c->ThetaCondMax, Decimals),
                                     std::to_string(c->ThetaCondMax)}) +
                           ".");
        }
        if (omgeving.Lay == lBurriedAvoidDrying) {
            const double surface = c->Buis.CableInDuct ? c->ThetaDuct[0] : c->ThetaServ[0];
            if (surface > omgeving.ThetaX_Voorkomen + Tolerance) {
                AddWarning(
                    Warnings,
                    held +
                        WithArgs(vertaal("kabel", "het oppervlak bereikt %1 °C, %2 K boven "
                                                  "de kritische temperatuur van "
                                                  "uitdroging %3 °C"),
                                 {FloatToFixedStr(surface, Decimals),
                                  FloatToFixedStr(surface - omgeving.ThetaX_Voorkomen, Decimals),
                                  FloatToCompactStr(omgeving.ThetaX_Voorkomen)}) +
                        ".");
            }
        }
    }
}

// Fills the circuit list for a run, unless the run is refused (the reason goes to Errors; what
// the circuits hold is left as it is, for the caller clears the results it asks for again).
bool PrepareRun(TNetwerk &aNetwerk, bool temperatures, TStringList &Errors, TStringList &Warnings)
{
    const TOmgeving &omgeving = *aNetwerk.Omgeving;
    // A trough in air is refused before the list is touched; circuits left out when read are
    // refused with the names of the listed ones.
    if (IsLayInAir(omgeving.Lay) && omgeving.Geul.CableInTrough) {
        return !RefuseTroughInAir(omgeving, Errors);
    }
    CollectCircuits(aNetwerk);
    if (RefuseTroughInAir(omgeving, Errors)) {
        return false;
    }
    if (RefuseTooManyCircuits(omgeving, Errors)) {
        return false;
    }
    WarnMeasuringPointsInBodies(omgeving, Warnings);
    WarnCircuitsWithoutHeatInAir(omgeving, temperatures, Warnings);
    NoteDriedSandInTrough(omgeving, Warnings);
    NoteDuctBankBeyondTheStandard(omgeving, Warnings);
    NoteDuctMediumOutsideItsRange(omgeving, Warnings);
    return true;
}

// How the listed circuits are solved.
enum class Path : std::uint8_t {
    Single,     // one circuit alone in air
    PerCircuit, // a group in free air: each circuit on its own
    Together,   // every circuit in one solve of the environment
};

Path ChoosePath(const TOmgeving &omgeving)
{
    if (omgeving.CircuitList.size() == 1) {
        const TCircuit &c = *omgeving.CircuitList.front();
        if (IsLayInAir(omgeving.Lay) && c.ConfigAir != caGroups) {
            return Path::Single;
        }
    }
    return omgeving.Lay == lNoSolar ? Path::PerCircuit : Path::Together;
}

// The circuit's values are this run's now, or none when it failed: a mark of the other
// calculation would stand for values that are gone.
void ApplyOutcome(TCircuit &circuit, std::int32_t code, TBerekening kind, bool &result)
{
    if (code != RekenOk) {
        DropResults(circuit);
        result = false;
    } else {
        circuit.Resultaten -= SteadyStateResultKinds;
        circuit.Resultaten.include(kind);
    }
}

// Circuits solved together share one outcome: where one has no valid result, none has. Those
// the solver's messages did not name are named here, with the ones that did fail.
void NameCircuitsLeftWithoutResult(SolverContext &context, const std::vector<TCircuit *> &circuits,
                                   TStringList &Errors)
{
    const std::vector<std::string> &named = context.NamedWithoutResult();
    std::vector<std::string> failed;
    std::vector<std::string> voided;
    for (const TCircuit *c : circuits) {
        if (c == nullptr) {
            continue;
        }
        std::string name = CircuitNameForMessage(*c);
        const bool isNamed = std::find(named.begin(), named.end(), name) != named.end();
        (isNamed ? failed : voided).push_back(std::move(name));
    }
    if (voided.empty()) {
        return;
    }
    const std::string reason =
        failed.empty()
            ? vertaal("kabel", "ze worden samen berekend en die berekening gaf geen uitkomst "
                               "(de melding hiervoor zegt waarom)")
            : WithArg(vertaal("kabel", "ze worden samen berekend met %1, waarvoor geen geldige "
                                       "uitkomst is"),
                      NamesForMessage(failed));
    AddWarning(Errors, NoValidResultText(voided, reason, true));
}

// Solves the listed circuits by the path of the environment; the single path is left to the
// caller.
void SolveListed(SolverContext &context, TOmgeving &omgeving, Path path, bool temperatures,
                 TBerekening kind, bool &result, TStringList &Errors)
{
    const std::vector<TCircuit *> circuits = omgeving.CircuitList;
    if (circuits.empty()) {
        return;
    }
    if (path == Path::PerCircuit) {
        // Each circuit is its own group; the others keep the results they already have.
        for (TCircuit *c : circuits) {
            ResetCircuitResults(*c);
            const std::int32_t code = CalculateEnvironment(context, *c, omgeving, temperatures, 1.0,
                                                           true, false, false, 1);
            ApplyOutcome(*c, code, kind, result);
        }
        return;
    }
    // The circuit handed over plays no part here, so one solve serves every circuit.
    const std::int32_t code = CalculateEnvironment(context, *circuits.front(), omgeving,
                                                   temperatures, 1.0, false, false, false, 1);
    for (TCircuit *c : circuits) {
        ApplyOutcome(*c, code, kind, result);
    }
    if (code != RekenOk) {
        NameCircuitsLeftWithoutResult(context, circuits, Errors);
    }
}

// Equally loaded buried circuits share one current: a circuit whose current is locked is
// computed at that common current, not at its own. Each such circuit that got a result is named
// in the warnings.
void NoteLocksOfEquallyLoadedCircuits(const TOmgeving &omgeving, Path path, TStringList &Warnings)
{
    if (path != Path::Together || !omgeving.GelijkbelasteCircuits ||
        (omgeving.Lay != lBurriedNoDrying && omgeving.Lay != lBurriedAvoidDrying)) {
        return;
    }
    for (const TCircuit *c : omgeving.CircuitList) {
        if (c != nullptr && c->CurrentLock && c->Kabeltype && c->Kabeltype->n_cond > 0 &&
            c->Resultaten.contains(bStroom)) {
            Warnings.push_back(CircuitNameForMessage(*c) + ": " +
                               vertaal("kabel", "vergrendelde stroom niet gebruikt: gelijkbelaste "
                                                "circuits krijgen samen één stroom."));
        }
    }
}

} // namespace

void CollectCircuits(TNetwerk &aNetwerk)
{
    TOmgeving &omgeving = *aNetwerk.Omgeving;
    omgeving.CircuitList.clear();
    for (const auto &tak : aNetwerk.TakLijst) {
        auto *circuit = dynamic_cast<TCircuit *>(tak.get());
        if (circuit != nullptr && IsTakInModeNoSheet(*circuit, smNietVerwijderd2)) {
            omgeving.CircuitList.push_back(circuit);
        }
    }
}

TStringList ResultCaveats(const TNetwerk &aNetwerk)
{
    TStringList lines;
    if (!aNetwerk.Omgeving) {
        return lines;
    }
    const TOmgeving &omgeving = *aNetwerk.Omgeving;
    if (const std::vector<std::string> left = HeatingLeftOut(omgeving); !left.empty()) {
        lines.push_back(WithArg(vertaal("kabel", "Bij het lezen weggelaten: %1; zonder de warmte "
                                                 "daarvan is geen circuit berekend."),
                                NamesForMessage(left)));
    }
    std::vector<TCircuit *> circuits;
    for (const auto &tak : aNetwerk.TakLijst) {
        auto *circuit = dynamic_cast<TCircuit *>(tak.get());
        if (circuit != nullptr && IsTakInModeNoSheet(*circuit, smNietVerwijderd2)) {
            circuits.push_back(circuit);
        }
    }
    WarnHeldCurrentsOverLimit(omgeving, circuits, lines);
    return lines;
}

bool CalculateTemperatures(SolverContext &context, TNetwerk &aNetwerk, TSheet *aSheet,
                           std::uint8_t Heatmap, TCalculationOptions CalculationOptions,
                           TStringList &Errors, TStringList &Warnings, bool MaxStroom)
{
    (void)aSheet;
    (void)Heatmap;
    (void)CalculationOptions;
    MessageRun run(context);
    if (!PrepareRun(aNetwerk, true, Errors, Warnings)) {
        return false;
    }
    TOmgeving &omgeving = *aNetwerk.Omgeving;
    const TBerekening kind = MaxStroom ? bStroom : bTemp;
    if (!MaxStroom) {
        // The run writes every listed circuit's values: whatever the location held goes.
        ClearNetwerkResultaten(aNetwerk, SteadyStateResultKinds);
    }
    bool result = true;
    const Path path = ChoosePath(omgeving);
    if (path == Path::Single) {
        TCircuit &c = *omgeving.CircuitList.front();
        ResetCircuitResults(c);
        ApplyOutcome(c, TemperaturesOneCircuit(context, c, omgeving, false, 1.0), kind, result);
    } else {
        SolveListed(context, omgeving, path, true, kind, result, Errors);
    }
    WarnHeldSourcesTakingHeatIn(omgeving, Warnings);
    WarnOverlappingCables(omgeving, Warnings);
    NoteFlatPairsOnTheSafeSide(omgeving, Warnings);
    if (result && !MaxStroom) {
        aNetwerk.Resultaten.include(bTemp);
        aNetwerk.TemperatuurResult = std::make_unique<TTemperatuurNetwerkResult>();
    }
    return result;
}

bool CalculateMaxCurrents(SolverContext &context, TNetwerk &aNetwerk, TSheet *aSheet,
                          std::uint8_t Heatmap, TCalculationOptions CalculationOptions,
                          TStringList &Errors, TStringList &Warnings)
{
    MessageRun run(context);
    if (!PrepareRun(aNetwerk, false, Errors, Warnings)) {
        return false;
    }
    TOmgeving &omgeving = *aNetwerk.Omgeving;
    ClearNetwerkResultaten(aNetwerk, SteadyStateResultKinds);
    bool result = true;
    const Path path = ChoosePath(omgeving);
    if (path == Path::Single) {
        TCircuit &c = *omgeving.CircuitList.front();
        ResetCircuitResults(c);
        if (c.CurrentLock) {
            if (!CalculateTemperatures(context, aNetwerk, aSheet, Heatmap, CalculationOptions,
                                       Errors, Warnings, true)) {
                result = false;
            }
        } else {
            ApplyOutcome(c, MaxCurrentOneCircuit(context, c, omgeving, false, 1.0), bStroom,
                         result);
        }
    } else {
        SolveListed(context, omgeving, path, false, bStroom, result, Errors);
        NoteLocksOfEquallyLoadedCircuits(omgeving, path, Warnings);
    }
    WarnHeldCurrentsOverLimit(omgeving, omgeving.CircuitList, Warnings);
    WarnHeldSourcesTakingHeatIn(omgeving, Warnings);
    WarnOverlappingCables(omgeving, Warnings);
    NoteFlatPairsOnTheSafeSide(omgeving, Warnings);
    if (result) {
        aNetwerk.Resultaten.include(bStroom);
    }
    return result;
}

} // namespace kelvo
