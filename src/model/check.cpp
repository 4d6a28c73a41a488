#include "model/check.h"

#include "base/numberformat.h"
#include "base/utils.h"
#include "base/vertaal.h"
#include "model/calcutils.h"
#include "model/deleted.h"
#include "model/naming.h"
#include "model/netutils.h"
#include "model/objref.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <tuple>
#include <unordered_set>
#include <utility>
#include <vector>

namespace kelvo {

namespace {

std::string T(std::string_view text)
{
    return vertaal("model", text);
}

std::string BoolText(bool value)
{
    return value ? "True" : "False";
}

// A label of the "model" context (written with VERTAAL_NOOP), translated when a phrase says it.
CheckLabel Label(std::string_view source)
{
    return CheckLabel::Model(source);
}

// Runs the tests of an object check into the report and puts the object's description and ": "
// before what they said (nothing when the caller asked for a clear report). The description is
// made only when there is something to say: nearly every object passes, and a file holds
// thousands.
template <typename Describe, typename Tests>
bool ReportUnder(std::string &report, bool clear, Describe describe, Tests tests)
{
    report.clear();
    const bool result = tests();
    if (!clear && (!result || !report.empty())) {
        report.insert(0, describe() + ": ");
    }
    return result;
}

// The report of a check that got no object.
bool NotAssigned(const std::string &noun, std::string &report)
{
    report = UpperFirstChar(noun) + " " + vertaal("model", "niet toegekend;") + " ";
    return false;
}

void AppendTooSmall(const CheckLabel &label, const std::string &value, const std::string &minimum,
                    std::string &report)
{
    report += label.Text() + " " + vertaal("model", "te klein:") + " " + value + ", " +
              vertaal("model", "minimaal") + " " + minimum + "; ";
}

void AppendTooLarge(const CheckLabel &label, const std::string &value, const std::string &maximum,
                    std::string &report)
{
    report += label.Text() + " " + vertaal("model", "te groot:") + " " + value + ", " +
              vertaal("model", "maximaal") + " " + maximum + "; ";
}

bool FloatTooSmall(double value, double minimum)
{
    return value < minimum && value < minimum * 0.99999999;
}

bool FloatTooLarge(double value, double maximum)
{
    return value > maximum && value > maximum * 1.00000001;
}

template <typename Int>
bool CheckOrClampIntField(Int &field, std::int32_t minimum, std::int32_t maximum,
                          const CheckLabel &label, std::string &report, bool repair)
{
    if (!repair) {
        return CheckIntRange(field, minimum, maximum, label, report);
    }
    auto narrow = [](std::int32_t v) {
        if (v < std::numeric_limits<Int>::min() || v > std::numeric_limits<Int>::max()) {
            throw RangeError();
        }
        return static_cast<Int>(v);
    };
    if (field < minimum) {
        field = narrow(minimum);
    }
    if (field > maximum) {
        field = narrow(maximum);
    }
    return true;
}

std::mt19937 &RandomGenerator()
{
    thread_local std::mt19937 generator{std::random_device{}()};
    return generator;
}

// ---------------------------------------------------------------------------------------------
// Circuits

// The arrangement and grid in air that a configuration in air imposes.
void ApplyConfigAir(TCircuit &c, double d)
{
    const std::int32_t nCond = c.Kabeltype->n_cond;
    auto grid = [&c](std::int32_t nh, std::int32_t nv, double sh, double sv) {
        c.NhorizontalAir = nh;
        c.NverticalAir = nv;
        c.ShorizontalAir = sh;
        c.SverticalAir = sv;
    };
    // One conductor gives the first arrangement, three the second; other counts keep it.
    auto byConductors = [&c, nCond](TCableConfig single, TCableConfig threeCore) {
        if (nCond == 1) {
            c.CableConfig = single;
        } else if (nCond == 3) {
            c.CableConfig = threeCore;
        }
    };
    switch (c.ConfigAir) {
    case caSingle:
        c.CableConfig = cThreeCore;
        grid(1, 1, 0, 0);
        break;
    case caSingleCable:
        c.CableConfig = cSingleFlat;
        grid(3, 1, 0, 0);
        break;
    case ca2TouchingH:
        c.CableConfig = cThreeCore;
        grid(2, 1, d, 0);
        break;
    case ca3Trefoil:
        c.CableConfig = cSingleTrefoil;
        break;
    case ca3TouchingH:
        byConductors(cSingleFlat, cThreeCore);
        grid(3, 1, d, 0);
        break;
    case ca2TouchingV:
        c.CableConfig = cThreeCore;
        grid(1, 2, 0, d);
        break;
    case ca2SpacedV:
        c.CableConfig = cThreeCore;
        grid(1, 2, 0, 2 * d);
        break;
    case ca3TouchingV:
        byConductors(cSingleFlat, cThreeCore);
        grid(1, 3, 0, d);
        break;
    case ca3SpacedV:
        byConductors(cSingleFlat, cThreeCore);
        grid(1, 3, 0, 2 * d);
        break;
    case caSingleWall:
        c.CableConfig = cThreeCore;
        grid(1, 2, 0, 0);
        break;
    case caTrefoilWall:
        c.CableConfig = cSingleTrefoil;
        break;
    case caGroups:
        byConductors(cSingleTrefoil, cThreeCore);
        break;
    case caNone:
        break;
    }
}

// The outer diameter of one cable as the arrangement sees it, and the phase positions.
void DeriveDiameterAndPhases(TCircuit &c)
{
    c.D_ext_ast =
        (c.Buis.CableInDuct && !c.Buis.CablesInOneDuct) ? c.Buis.DductExt : c.Kabeltype->D_ext;
    CalcPhasePositions(c);
}

// The settings that follow from the circuit's own values, whatever the check finds.
void DeriveCircuitSettings(TCircuit &c, const TOmgeving &omgeving, bool meetpunt)
{
    switch (c.Kabeltype->n_cond) {
    case 0:
    case 3:
        c.CableConfig = cThreeCore;
        break;
    case 1:
        if (c.CableConfig != cSingleFlat) {
            c.CableConfig = cSingleTrefoil;
        }
        break;
    default:
        break;
    }
    for (std::int32_t i = 1; i <= 3; ++i) {
        if (c.MinorSectiesLengte[i] < 1) {
            c.MinorSectiesLengte[i] = 1;
        }
    }
    if (meetpunt) {
        c.bWarmteBronWarmte = true;
        c.WarmteBronWarmte = 0.0;
    }
    if (IsOmgevingInAir(omgeving)) {
        ApplyConfigAir(c, c.Kabeltype->D_ext);
    }
    c.Current_runtime = c.Stroom;
    DeriveDiameterAndPhases(c);
}

bool IsConfigAirAllowed(std::int32_t nCond, TConfigAir configAir)
{
    static constexpr std::array singleCore{caSingleCable, ca3Trefoil,    ca3TouchingH, ca3TouchingV,
                                           ca3SpacedV,    caTrefoilWall, caGroups};
    static constexpr std::array threeCore{caSingle,     ca2TouchingH, ca3TouchingH,
                                          ca2TouchingV, ca2SpacedV,   ca3TouchingV,
                                          ca3SpacedV,   caSingleWall, caGroups};
    if (nCond == 1) {
        return std::find(singleCore.begin(), singleCore.end(), configAir) != singleCore.end();
    }
    if (nCond == 3) {
        return std::find(threeCore.begin(), threeCore.end(), configAir) != threeCore.end();
    }
    return false;
}

// The rectangle of the circuit in whole drawing units; false when its diameters, distance or
// position are so large (or not numbers at all) that the rectangle has no such coordinates.
bool CircuitRectFits(const TOmgeving &omgeving, const TCircuit &c, std::int32_t &left,
                     std::int32_t &top, std::int32_t &right, std::int32_t &bottom)
{
    try {
        GetCircuitRectCoords(omgeving, &c, left, top, right, bottom, false);
        return true;
    } catch (const IntOverflowError &) {
        return false;
    } catch (const RangeError &) {
        return false;
    }
}

// The duct bank of the environment, which spans -W/2 to W/2 across and Y - H/2 to Y + H/2 in
// depth, and the rectangle of a circuit.
struct BankAndRect {
    double HalfWidth = 0.0;
    double Top = 0.0;
    double Bottom = 0.0;
    std::int32_t Left = 0;
    std::int32_t RectTop = 0;
    std::int32_t Right = 0;
    std::int32_t RectBottom = 0;
};

// False, with the phrase in the report, when the circuit's rectangle does not fit the coordinates.
bool GetBankAndRect(const TCircuit &c, const TOmgeving &omgeving, BankAndRect &box,
                    std::string &report)
{
    const RBuisbank &bank = omgeving.Buisbank;
    box.HalfWidth = bank.Width / 2.0;
    box.Top = bank.Y - bank.Height / 2.0;
    box.Bottom = bank.Y + bank.Height / 2.0;
    if (!CircuitRectFits(omgeving, c, box.Left, box.RectTop, box.Right, box.RectBottom)) {
        report += vertaal("model", "Afmetingen van het circuit te groot") + "; ";
        return false;
    }
    return true;
}

// The circuit's rectangle lies within the duct bank of the environment.
bool CheckRectInBuisbank(const TCircuit &c, const TOmgeving &omgeving, std::string &report)
{
    BankAndRect b;
    if (!GetBankAndRect(c, omgeving, b, report)) {
        return false;
    }
    return CheckFloatRange(b.Left, -b.HalfWidth, b.HalfWidth, Label(VERTAAL_NOOP("model", "Links")),
                           report) &&
           CheckFloatRange(b.Right, -b.HalfWidth, b.HalfWidth,
                           Label(VERTAAL_NOOP("model", "Rechts")), report) &&
           CheckFloatRange(b.RectTop, b.Top, b.Bottom, Label(VERTAAL_NOOP("model", "Boven")),
                           report) &&
           CheckFloatRange(b.RectBottom, b.Top, b.Bottom, Label(VERTAAL_NOOP("model", "Onder")),
                           report);
}

// The whole millimetres a side from `low` to `high` must move to lie within [from, to]: up when
// it sticks out below, down when it sticks out above, to the middle when it is wider.
double ShiftInto(std::int32_t low, std::int32_t high, double from, double to)
{
    if (high - low > to - from) {
        return std::round((from + to) / 2.0 - (low + high) / 2.0);
    }
    if (low < from) {
        return std::ceil(from - low);
    }
    if (high > to) {
        return std::floor(to - high);
    }
    return 0.0;
}

// The circuit's rectangle against the duct bank of the environment. With repair a circuit that
// sticks out is moved into the bank by the least distance and passes (a reader then moves it on
// to the nearest place clear of the other circuits, PlaceClearInBuisbank); whether it then fits
// is the calculation's question (CheckCircuitVoorBerekening). Without repair it must fit.
bool CheckCircuitInBuisbank(TCircuit &c, const TOmgeving &omgeving, std::string &report,
                            bool repair)
{
    if (!repair) {
        return CheckRectInBuisbank(c, omgeving, report);
    }
    BankAndRect b;
    if (!GetBankAndRect(c, omgeving, b, report)) {
        return false;
    }
    const double dx = ShiftInto(b.Left, b.Right, -b.HalfWidth, b.HalfWidth);
    const double dy = ShiftInto(b.RectTop, b.RectBottom, b.Top, b.Bottom);
    if (dx != 0.0) {
        AdjustFloat(c.Xpos[0], c.Xpos[0] + dx, "X", c.Notitie);
    }
    if (dy != 0.0) {
        AdjustFloat(c.Depth[0], c.Depth[0] + dy, vertaal("model", "Diepte"), c.Notitie);
    }
    return true;
}

// "<label> te klein: <value>, moet groter zijn dan <bound>; " unless the value is a number above
// the bound. The label is translated only for the phrase (the checks run before every
// calculation).
bool CheckAbove(double value, double bound, std::string_view label, std::string &report)
{
    if (value > bound && std::isfinite(value)) {
        return true;
    }
    if (value > bound) {
        AppendTooLarge(T(label), FloatToCompactStr(value), FloatToCompactStr(bound), report);
        return false;
    }
    report += T(label) + " " + vertaal("model", "te klein:") + " " + FloatToCompactStr(value) +
              ", " + vertaal("model", "moet groter zijn dan") + " " + FloatToCompactStr(bound) +
              "; ";
    return false;
}

// "<label> te groot: <value>, moet kleiner zijn dan <bound>; " unless the value lies below the
// bound.
bool CheckBelow(double value, double bound, std::string_view label, std::string &report)
{
    if (value < bound) {
        return true;
    }
    report += T(label) + " " + vertaal("model", "te groot:") + " " + FloatToCompactStr(value) +
              ", " + vertaal("model", "moet kleiner zijn dan") + " " + FloatToCompactStr(bound) +
              "; ";
    return false;
}

// The cable type must give the solver a resistance and an outer diameter to work with, and
// layers that do not shrink outward.
bool CheckKabeltypeUsable(const TKabeltype &k, std::string &report)
{
    if (!CheckAbove(k.D_ext, 0.0, VERTAAL_NOOP("model", "Externe diameter van de kabel"), report)) {
        return false;
    }
    if (!CheckKabeltypeDiameters(k, report)) {
        return false;
    }
    if (k.A_cond <= 0 && !(k.Eigen_Rdc > 0.0)) {
        report += vertaal("model", "Geleideroppervlakte") + " " + vertaal("model", "te klein:") +
                  " " + std::to_string(k.A_cond) + ", " + vertaal("model", "minimaal") + " 1 " +
                  vertaal("model", "(of Eigen Rdc groter dan 0)") + "; ";
        return false;
    }
    return true;
}

// Cables each in a duct of their own need a duct wider than the cable: one of the cable's own
// size has no room for it (no such duct exists; a repair raises a smaller one to that size).
// Cables that share one duct have the room the check asks of it.
bool HasRoomInDuct(const TCircuit &c)
{
    return !c.Buis.CableInDuct || c.Buis.CablesInOneDuct || c.Kabeltype == nullptr ||
           c.Buis.DductInt > c.Kabeltype->D_ext;
}

bool CheckDuctRoom(const TCircuit &c, std::string &report)
{
    if (HasRoomInDuct(c)) {
        return true;
    }
    return CheckAbove(c.Buis.DductInt, c.Kabeltype->D_ext,
                      VERTAAL_NOOP("model", "Buisbinnendiameter"), report);
}

// A number within its range; not a number fails as well (as too small).
bool CheckNumberInRange(double value, double minimum, double maximum, std::string_view label,
                        std::string &report)
{
    if (std::isnan(value)) {
        AppendTooSmall(T(label), FloatToCompactStr(value), FloatToCompactStr(minimum), report);
        return false;
    }
    return CheckFloatRange(value, minimum, maximum, Label(label), report);
}

// The numbers of a circuit that no formula can work with beyond its dialog's bounds: a file or a
// macro may hold any number, and a current of 1E308 A or a heat source held at 1E308 degC leaves
// nothing but overflow. A cable circuit: its current and the spacing of cables side by side
// (0 to 1E8); a heat source held at a temperature: that temperature (0 to 1000 degC); a heat
// source of a given heat output: an output of 0 or more (a negative one would take heat out of
// the ground without limit and give temperatures below the ambient, below absolute zero even).
// Larger values of the rest (a heat output, an own T4) give results that say what they are (a
// runaway the calculation refuses, a current near 0).
bool CheckCircuitNumbers(const TCircuit &c, std::string &report)
{
    if (IsWarmtebron(c)) {
        if (c.bWarmteBronWarmte) {
            return CheckNumberInRange(c.WarmteBronWarmte, 0.0, std::numeric_limits<double>::max(),
                                      VERTAAL_NOOP("model", "Warmte"), report);
        }
        return CheckNumberInRange(c.WarmteBronTemp, 0.0, 1000.0,
                                  VERTAAL_NOOP("model", "Temperatuur"), report);
    }
    if (!IsKabelCircuit(c)) {
        return true;
    }
    bool result = CheckNumberInRange(c.Stroom, 0.0, 1e8, VERTAAL_NOOP("model", "Stroom"), report);
    // Side by side the spacing is the user's; the other arrangements derive it.
    if (c.CableConfig == cSingleFlat) {
        result = CheckNumberInRange(c.Distance, 0.0, 1e8, VERTAAL_NOOP("model", "Kabelafstand"),
                                    report) &&
                 result;
    }
    return result;
}

// The critical temperature of partial drying must lie below the circuit's maximum conductor
// temperature: at or above it the two-zone model gives temperatures below the ambient.
bool CheckDryingBelowMaximum(const TCircuit &c, const TOmgeving &omgeving, std::string &report)
{
    if (omgeving.Lay != lBurriedPartialDrying) {
        return true;
    }
    return CheckBelow(omgeving.ThetaX_Gedeeltelijk, c.ThetaCondMax,
                      VERTAAL_NOOP("model", "Kritische isotherm"), report);
}

// The tests of a cable circuit, their phrases appended to the report.
bool CheckKabelCircuitTests(TCircuit &c, const TOmgeving &omgeving, std::string &report,
                            bool repair)
{
    TKabeltype &k = *c.Kabeltype;
    const double d = k.D_ext;

    // No cable type chosen yet (a new circuit): that is what to ask for, not its number of
    // conductors.
    if (IsBlank(k.Naam) && k.n_cond == 0) {
        report += vertaal("model", "geen kabeltype gekozen: kies een kabeltype") + "; ";
        return false;
    }
    // A type that has a name and nothing else: the library does not have it, and the location
    // file brought no description of its own. Its name is what to look for.
    if (k.n_cond == 0 && k.Unom == 0.0 && k.A_cond == 0 && k.D_ext == 0.0) {
        report += WithArg(vertaal("model", "kabeltype %1 niet gevonden in de typebibliotheek"),
                          "'" + k.Naam + "'") +
                  "; ";
        return false;
    }

    // The cable type and the position. A cable type without an outer diameter or a resistance
    // is refused by the dialogs; a file keeps it as read (the calculation refuses it).
    bool result =
        CheckQuote(k.Naam, Label(VERTAAL_NOOP("model", "Kabeltype")), report, repair) &&
        CheckIntOneOf(k.n_cond, 1, 3, Label(VERTAAL_NOOP("model", "Aantal geleiders")), report) &&
        CheckOrClampFloat(c.Depth[0], 250, 50000, Label(VERTAAL_NOOP("model", "Diepte")), report,
                          repair) &&
        CheckOrClampFloat(c.Xpos[0], -100000, 100000, Label(VERTAAL_NOOP("model", "X")), report,
                          repair) &&
        (repair || CheckKabeltypeUsable(k, report));

    // Ducts.
    if (result) {
        RBuis &buis = c.Buis;
        if (buis.CableInDuct && buis.CablesInOneDuct) {
            if (c.CableConfig == cSingleTrefoil) {
                result = CheckOrClampFloat(buis.DductInt, 2.2 * d, 10000,
                                           Label(VERTAAL_NOOP("model", "Buisbinnendiameter")),
                                           report, repair) &&
                         CheckOrClampFloat(buis.DductExt, buis.DductInt + 2, 10000,
                                           Label(VERTAAL_NOOP("model", "Buisbuitendiameter")),
                                           report, repair);
            } else {
                AddFailure(
                    report,
                    vertaal("model", "Alle kabels in één buis uitsluitend toegestaan in driehoek"),
                    result);
            }
        } else if (buis.CableInDuct) {
            // A duct no wider than its cable does not exist: a repair would make up one of the
            // cable's own size, which still leaves it no room. It is kept as read, for the
            // calculation to refuse with the size that was entered.
            const bool noRoom = repair && !(buis.DductInt > d);
            result =
                (noRoom || CheckOrClampFloat(buis.DductInt, d, 10000,
                                             Label(VERTAAL_NOOP("model", "Buisbinnendiameter")),
                                             report, repair)) &&
                CheckOrClampFloat(buis.DductExt, buis.DductInt + 2, 10000,
                                  Label(VERTAAL_NOOP("model", "Buisbuitendiameter")), report,
                                  repair);
            if (result && c.CableConfig == cSingleFlat) {
                result =
                    CheckOrClampFloat(c.Distance, buis.DductExt, 10000,
                                      Label(VERTAAL_NOOP("model", "Kabelafstand")), report, repair);
            }
        } else {
            result = CheckOrAdjustBool(buis.CablesInOneDuct, false,
                                       Label(VERTAAL_NOOP("model", "Kabels in één buis")), report,
                                       repair, c.Notitie);
        }
    }

    // The duct bank of the environment.
    if (result && IsOmgevingBuried(omgeving) && omgeving.Buisbank.Aanwezig) {
        result = CheckCircuitInBuisbank(c, omgeving, report, repair);
    }

    const bool inAir = IsOmgevingInAir(omgeving);
    if (result && inAir && !IsConfigAirAllowed(k.n_cond, c.ConfigAir)) {
        AddFailure(report, vertaal("model", "onjuiste configuratie"), result);
    }
    if (result && omgeving.Lay == lSolar && c.ConfigAir == caGroups) {
        AddFailure(report, vertaal("model", "kabels in groepen niet toegestaan bij zoninstraling"),
                   result);
    }

    // Partial drying must stay below the maximum conductor temperature (refused by the dialogs;
    // a file keeps it as read).
    if (result && !repair) {
        result = CheckDryingBelowMaximum(c, omgeving, report) && CheckDuctRoom(c, report);
    }

    // Dimensions in air.
    if (result && inAir) {
        if (k.n_cond == 1 && c.ConfigAir == caTrefoilWall) {
            result = CheckFloatRange(
                k.D_ext, 0, 140,
                Label(VERTAAL_NOOP("model", "Kabeltypediameter bij deze configuratie")), report);
        } else if (k.n_cond == 1 && c.ConfigAir == caGroups) {
            result = CheckOrClampInt(c.NhorizontalAir, 1, 3,
                                     Label(VERTAAL_NOOP("model", "Aantal horizontale circuits")),
                                     report, false) &&
                     CheckOrClampInt(c.NverticalAir, 1, 2,
                                     Label(VERTAAL_NOOP("model", "Aantal verticale circuits")),
                                     report, false) &&
                     CheckOrClampFloat(c.ShorizontalAir, 2 * d, 10000,
                                       Label(VERTAAL_NOOP("model", "Horizontale afstand")), report,
                                       repair) &&
                     CheckOrClampFloat(c.SverticalAir, 2 * d + 10, 10000,
                                       Label(VERTAAL_NOOP("model", "Vertitale afstand")), report,
                                       repair);
        } else if (k.n_cond == 3 && c.ConfigAir == caSingleWall) {
            result = CheckFloatRange(
                k.D_ext, 0, 80,
                Label(VERTAAL_NOOP("model", "Kabeltypediameter bij deze configuratie")), report);
        } else if (k.n_cond == 3 && c.ConfigAir == caGroups) {
            result = CheckOrClampInt(c.NhorizontalAir, 1, 3,
                                     Label(VERTAAL_NOOP("model", "Aantal horizontale circuits")),
                                     report, false) &&
                     CheckOrClampInt(c.NverticalAir, 1, 3,
                                     Label(VERTAAL_NOOP("model", "Aantal verticale circuits")),
                                     report, false) &&
                     CheckOrClampFloat(c.ShorizontalAir, d, 10000,
                                       Label(VERTAAL_NOOP("model", "Horizontale afstand")), report,
                                       repair) &&
                     CheckOrClampFloat(c.SverticalAir, d + 10, 10000,
                                       Label(VERTAAL_NOOP("model", "Vertitale afstand")), report,
                                       repair);
        }
    }
    return result;
}

bool CheckKabelCircuit(TCircuit &c, const TOmgeving &omgeving, std::string &report, bool repair)
{
    return ReportUnder(
        report, false, [&c] { return DescribeObjectInMessage(&c); },
        [&] { return CheckKabelCircuitTests(c, omgeving, report, repair); });
}

// The check of a heat source or a measuring point, under its own heading.
bool CheckPseudoCircuit(TCircuit &c, std::string_view heading, std::string &report, bool repair)
{
    TKabeltype &k = *c.Kabeltype;
    return ReportUnder(
        report, false, [heading] { return T(heading); },
        [&] {
            return CheckQuote(k.Naam, Label(VERTAAL_NOOP("model", "Kabeltype")), report, repair) &&
                   CheckIntEqual(k.n_cond, 0, Label(VERTAAL_NOOP("model", "Aantal geleiders")),
                                 report) &&
                   CheckOrClampFloat(c.Depth[0], 250, 50000, Label(VERTAAL_NOOP("model", "Diepte")),
                                     report, repair) &&
                   CheckOrClampFloat(c.Xpos[0], -100000, 100000, Label(VERTAAL_NOOP("model", "X")),
                                     report, repair) &&
                   CheckOrAdjustFloat(k.D_ext, 1, 10000, Label(VERTAAL_NOOP("model", "Diameter")),
                                      report, repair, c.Notitie);
        });
}

template <typename Int> bool CheckNr(Int nr, std::int32_t maximum, std::string &report)
{
    return CheckIntRange(nr, 1, maximum, Label(VERTAAL_NOOP("model", "Nr")), report);
}

// The fixed layouts of profiles: their (negative) kind and the number of values they hold.
struct VastePatroonSoort {
    std::int32_t Soort;
    std::int32_t Waarden;
};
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

bool CheckKabeltypeDiameters(const TKabeltype &k, std::string &report)
{
    struct Layer {
        std::string_view Key;
        double Diameter;
    };
    // Pairs of an inner and an outer diameter that hold for every construction (a belted cable's
    // laid-up cores lie under its sheath, a separately screened one's around the screens, so the
    // cores are compared with the armour and the outer diameter only).
    const Layer conductor{"D_COND", k.d_cond};
    const Layer sheath{"D_SHE_EXT", k.D_she_ext};
    const Layer armourIn{"D_ARM_INT", k.D_arm_int};
    const Layer armourOut{"D_ARM_EXT", k.D_arm_ext};
    const Layer outside{"D_EXT", k.D_ext};
    const Layer pairs[][2] = {
        {{"D_INT_COND", k.d_int_cond}, conductor},
        {conductor, sheath},
        {{"D_OT", k.D_ot}, {"D_OC", k.D_oc}},
        {sheath, armourIn},
        {{"DOGA", k.Doga}, armourIn},
        {armourIn, armourOut},
        {{"D_PIPE_INT", k.D_pipe_int}, {"D_PIPE_EXT", k.D_pipe_ext}},
        {conductor, outside},
        {sheath, outside},
        {{"D_OC", k.D_oc}, outside},
        {{"DOGA", k.Doga}, outside},
        {armourIn, outside},
        {armourOut, outside},
        {{"D_PIPE_EXT", k.D_pipe_ext}, outside},
    };
    // Of the pairs out of order, the one with the largest layer inside is said.
    const Layer *tooSmall = nullptr;
    const Layer *under = nullptr;
    for (const auto &[inner, outer] : pairs) {
        if (inner.Diameter > 0.0 && outer.Diameter > 0.0 && outer.Diameter < inner.Diameter &&
            (under == nullptr || inner.Diameter > under->Diameter)) {
            tooSmall = &outer;
            under = &inner;
        }
    }
    if (tooSmall == nullptr) {
        return true;
    }
    report += std::string(tooSmall->Key) + " " + vertaal("model", "te klein:") + " " +
              FloatToCompactStr(tooSmall->Diameter) + ", " + vertaal("model", "kleiner dan") + " " +
              std::string(under->Key) + " " + FloatToCompactStr(under->Diameter) + "; ";
    return false;
}

std::string CheckLabel::Text() const
{
    return m_translate ? vertaal("model", m_text) : std::string(m_text);
}

// ---------------------------------------------------------------------------------------------
// Range checks

bool CheckIntRange(std::int32_t value, std::int32_t minimum, std::int32_t maximum,
                   const CheckLabel &label, std::string &report)
{
    bool result = true;
    if (value < minimum) {
        AppendTooSmall(label, std::to_string(value), std::to_string(minimum), report);
        result = false;
    }
    if (value > maximum) {
        AppendTooLarge(label, std::to_string(value), std::to_string(maximum), report);
        result = false;
    }
    return result;
}

bool CheckFloatRange(double value, double minimum, double maximum, const CheckLabel &label,
                     std::string &report)
{
    bool result = true;
    if (FloatTooSmall(value, minimum)) {
        AppendTooSmall(label, FloatToCompactStr(value), FloatToCompactStr(minimum), report);
        result = false;
    }
    if (FloatTooLarge(value, maximum)) {
        AppendTooLarge(label, FloatToCompactStr(value), FloatToCompactStr(maximum), report);
        result = false;
    }
    return result;
}

bool CheckOrClampInt(std::int32_t &field, std::int32_t minimum, std::int32_t maximum,
                     const CheckLabel &label, std::string &report, bool repair)
{
    return CheckOrClampIntField(field, minimum, maximum, label, report, repair);
}

bool CheckOrClampInt(std::int16_t &field, std::int32_t minimum, std::int32_t maximum,
                     const CheckLabel &label, std::string &report, bool repair)
{
    return CheckOrClampIntField(field, minimum, maximum, label, report, repair);
}

bool CheckOrClampInt(std::int8_t &field, std::int32_t minimum, std::int32_t maximum,
                     const CheckLabel &label, std::string &report, bool repair)
{
    return CheckOrClampIntField(field, minimum, maximum, label, report, repair);
}

bool CheckOrClampFloat(double &field, double minimum, double maximum, const CheckLabel &label,
                       std::string &report, bool repair)
{
    if (!repair) {
        return CheckFloatRange(field, minimum, maximum, label, report);
    }
    if (field < minimum * 0.99999999) {
        field = minimum;
    }
    if (field > maximum * 1.00000001) {
        field = maximum;
    }
    return true;
}

bool CheckOrAdjustFloat(double &field, double minimum, double maximum, const CheckLabel &label,
                        std::string &report, bool repair, std::string &changeLog)
{
    if (!repair) {
        return CheckFloatRange(field, minimum, maximum, label, report);
    }
    if (field < minimum * 0.99999999) {
        AdjustFloat(field, minimum, label, changeLog);
    }
    if (field > maximum * 1.00000001) {
        AdjustFloat(field, maximum, label, changeLog);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Other checks

bool CheckIntEqual(std::int32_t value, std::int32_t required, const CheckLabel &label,
                   std::string &report)
{
    if (value == required) {
        return true;
    }
    report += label.Text() + " " + vertaal("model", "niet gelijk aan") + " " +
              std::to_string(required) + "; ";
    return false;
}

bool CheckIntOneOf(std::int32_t value, std::int32_t first, std::int32_t second,
                   const CheckLabel &label, std::string &report)
{
    if (value == first || value == second) {
        return true;
    }
    report += label.Text() + " " + vertaal("model", "niet") + " " + std::to_string(first) + " " +
              vertaal("model", "of") + " " + std::to_string(second) + "; ";
    return false;
}

bool CheckOrAdjustBool(bool &field, bool required, const CheckLabel &label, std::string &report,
                       bool repair, std::string &changeLog)
{
    if (repair) {
        AdjustBool(field, required, label, changeLog);
        return true;
    }
    if (field == required) {
        return true;
    }
    report += label.Text() + " " + vertaal("model", "onjuist:") + " " + BoolText(field) + ", " +
              vertaal("model", "moet zijn") + " " + BoolText(required) + "; ";
    return false;
}

bool CheckQuote(std::string &text, const CheckLabel &label, std::string &report, bool repair)
{
    if (repair) {
        std::replace(text.begin(), text.end(), '\'', '_');
    }
    if (text.find('\'') == std::string::npos) {
        return true;
    }
    report += label.Text() + " " + vertaal("model", "bevat quote(s);") + " ";
    return false;
}

bool CheckNotEmpty(std::string &text, const CheckLabel &label, std::string &report, bool repair)
{
    if (repair && IsBlank(text)) {
        std::uniform_int_distribution<std::int32_t> number(100000, 999999);
        text = std::to_string(number(RandomGenerator()));
    }
    if (!IsBlank(text)) {
        return true;
    }
    report += label.Text() + " " + vertaal("model", "is leeg;") + " ";
    return false;
}

void AddFailure(std::string &report, std::string_view message, bool &result)
{
    report += std::string(message) + "; ";
    result = false;
}

// ---------------------------------------------------------------------------------------------
// Logging repairs

void AdjustFloat(double &field, double newValue, const CheckLabel &label, std::string &changeLog)
{
    if (!IsWithinRelative(field, newValue, 1e-4)) {
        AppendLine(changeLog, vertaal("model", "Aanpassing van") + " " + label.Text() + ": " +
                                  FloatToCompactStr(field) + " --> " + FloatToCompactStr(newValue));
    }
    field = newValue;
}

void AdjustBool(bool &field, bool newValue, const CheckLabel &label, std::string &changeLog)
{
    if (field != newValue) {
        AppendLine(changeLog, vertaal("model", "Aanpassing van") + " " + label.Text() + ": " +
                                  BoolText(field) + " --> " + BoolText(newValue));
    }
    field = newValue;
}

void AppendLine(std::string &changeLog, std::string_view line)
{
    if (!changeLog.empty()) {
        changeLog += "\r\n";
    }
    changeLog += line;
}

// ---------------------------------------------------------------------------------------------
// Circuits and the environment

bool CheckCircuit(TCircuit *circuit, const TOmgeving &omgeving, std::int32_t kind,
                  std::string &report, bool repair)
{
    if (circuit == nullptr) {
        return NotAssigned(GetTakSoortNoun(tsCircuit), report);
    }
    TCircuit &c = *circuit;
    if (c.Kabeltype == nullptr) {
        report = DescribeObjectInMessage(&c) + ": " + vertaal("model", "Kabeltype") + " " +
                 vertaal("model", "niet toegekend;") + " ";
        return false;
    }

    const bool meetpuntVooraf = kind == ckMeetpunt || (kind == ckVanCircuit && IsMeetpunt(c));
    DeriveCircuitSettings(c, omgeving, meetpuntVooraf);

    bool result = true;
    const bool kabel = kind == ckKabelCircuit || (kind == ckVanCircuit && IsKabelCircuit(c));
    const bool warmtebron = kind == ckWarmtebron || (kind == ckVanCircuit && IsWarmtebron(c));
    const bool meetpunt = kind == ckMeetpunt || (kind == ckVanCircuit && IsMeetpunt(c));
    if (kabel) {
        result = CheckKabelCircuit(c, omgeving, report, repair);
    }
    if (warmtebron) {
        result = CheckPseudoCircuit(c, VERTAAL_NOOP("model", "Warmtebron"), report, repair);
    }
    if (meetpunt) {
        result = CheckPseudoCircuit(c, VERTAAL_NOOP("model", "Meetpunt"), report, repair);
    }

    // Repairs may have moved the circuit or changed its ducts: the derived diameter and the
    // phase positions follow.
    if (repair) {
        DeriveDiameterAndPhases(c);
    }
    return result;
}

bool CheckTak(TTak *tak, const TOmgeving &omgeving, std::string &report, bool repair)
{
    switch (TakSoort(tak)) {
    case tsVerbinding:
        return CheckVerbinding(static_cast<TVerbinding *>(tak), report);
    case tsCircuit:
        return CheckCircuit(static_cast<TCircuit *>(tak), omgeving, ckVanCircuit, report, repair);
    default:
        return false;
    }
}

bool CheckVerbinding(TVerbinding *verbinding, std::string &report)
{
    if (verbinding == nullptr) {
        return NotAssigned(GetTakSoortNoun(tsVerbinding), report);
    }
    // Nothing to test: nothing to say.
    report.clear();
    return true;
}

namespace {

// The tests of the environment, their phrases appended to the report.
bool CheckOmgevingTests(TOmgeving &o, std::string &report, bool repair)
{
    bool result = true;
    const bool buried = IsOmgevingBuried(o);
    const bool inAir = IsOmgevingInAir(o);
    if (o.Geul.CableInTrough) {
        const TTroughFilling filling = o.Geul.TroughFilling;
        if ((filling == tfUnFilled && buried) || (filling == tfSandFilled && inAir)) {
            report += vertaal("model", "Geulvulling niet goed") + "; ";
            if (repair) {
                o.Geul.TroughFilling = buried ? tfSandFilled : tfUnFilled;
            } else {
                result = false;
            }
        }
    }
    if (result && o.Buisbank.Aanwezig && !buried) {
        AddFailure(report, vertaal("model", "Buisbank niet mogelijk."), result);
    }
    if (result && o.Buisbank.Aanwezig) {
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
    return ReportUnder(
        report, false, [&o] { return DescribeOmgeving(&o); },
        [&] { return CheckOmgevingTests(o, report, repair); });
}

bool CheckOmgevingVoorBerekening(const TOmgeving &omgeving, std::string &report)
{
    bool result = true;
    const auto positive = [&](double value, std::string_view label) {
        if (!CheckAbove(value, 0.0, label, report)) {
            result = false;
        }
    };
    if (IsOmgevingBuried(omgeving)) {
        positive(omgeving.RhoGround, VERTAAL_NOOP("model", "Grondweerstand"));
        if (omgeving.Lay == lBurriedPartialDrying) {
            positive(omgeving.RhoDry, VERTAAL_NOOP("model", "Grondweerstand van droge grond"));
            positive(omgeving.RhoWet, VERTAAL_NOOP("model", "Grondweerstand van natte grond"));
            if (!CheckAbove(omgeving.ThetaX_Gedeeltelijk, omgeving.ThetaAmb_Ondergronds,
                            VERTAAL_NOOP("model", "Kritische isotherm"), report)) {
                result = false;
            }
        }
        if (omgeving.Geul.CableInTrough) {
            positive(omgeving.Geul.RhoFilling,
                     VERTAAL_NOOP("model", "Grondweerstand van het zand"));
        }
        if (omgeving.Buisbank.Aanwezig) {
            positive(omgeving.Buisbank.Rho,
                     VERTAAL_NOOP("model", "Thermische weerstand van de buisbank"));
        }
    }
    positive(omgeving.freq, VERTAAL_NOOP("model", "Frequentie"));
    return result;
}

bool CheckOmgevingWaarden(const TOmgeving &omgeving, std::string &report)
{
    bool result = CheckOmgevingVoorBerekening(omgeving, report);
    if (!CheckAbove(omgeving.Warmtediffusiviteit, 0.0, VERTAAL_NOOP("model", "Warmtediffusiviteit"),
                    report)) {
        result = false;
    }
    return result;
}

bool CheckCircuitVoorBerekening(const TCircuit &circuit, const TOmgeving &omgeving,
                                std::string &report)
{
    if (circuit.Kabeltype == nullptr) {
        report += vertaal("model", "Kabeltype") + " " + vertaal("model", "niet toegekend;") + " ";
        return false;
    }
    if (!CheckCircuitNumbers(circuit, report)) {
        return false;
    }
    if (!IsKabelCircuit(circuit)) {
        return true;
    }
    bool result =
        CheckKabeltypeUsable(*circuit.Kabeltype, report) && CheckDuctRoom(circuit, report);
    if (result && IsOmgevingBuried(omgeving) && omgeving.Buisbank.Aanwezig) {
        result = CheckRectInBuisbank(circuit, omgeving, report);
    }
    if (result) {
        result = CheckDryingBelowMaximum(circuit, omgeving, report);
    }
    return result;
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
    bool result = CheckNr(groei->Nr, 999, report) &&
                  CheckNotEmpty(groei->Naam, naam, report, repair) &&
                  CheckQuote(groei->Naam, naam, report, repair);
    const std::string schaling = vertaal("model", "Schaling");
    for (std::int32_t i = 0; i <= 30; ++i) {
        if (!CheckOrClampFloat(groei->Schaling[i], 0, 10, schaling + std::to_string(i), report,
                               repair)) {
            result = false;
        }
    }
    const std::string groeiLabel = vertaal("model", "Groei");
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
    return PatroonSoortAantalWaarden(soort) >= 0;
}

bool CheckPatroonSoort(std::int32_t soort, std::string &report)
{
    if (soort >= 0 || IsBekendPatroonSoort(soort)) {
        return true;
    }
    report += vertaal("model", "Onbekend soort") + "; ";
    return false;
}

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
            return CheckNr(legenda->Nr, 9999, report) &&
                   CheckOrClampInt(legenda->Rijen, 1, 9,
                                   Label(VERTAAL_NOOP("model", "Aantal rijen")), report, repair) &&
                   CheckOrClampInt(legenda->Kolommen, 1, 9,
                                   Label(VERTAAL_NOOP("model", "Aantal kolommen")), report, repair);
        });
}

// ---------------------------------------------------------------------------------------------
// Overlapping circuits

namespace {

// A circuit in the search for overlaps: its place in the branch list, its cable rectangles and
// the box around them (smallest left and top, largest right and bottom, so that two circuits
// whose rectangles meet always have boxes that meet, however a rectangle is turned).
struct OverlapCandidate {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    std::uint32_t Index = 0;
    OverlapRects Rects;
};

std::vector<OverlapCandidate> OverlapCandidates(const TNetwerk &netwerk)
{
    const TOmgeving &omgeving = *netwerk.Omgeving;
    std::vector<OverlapCandidate> result;
    const auto &taks = netwerk.TakLijst;
    for (std::size_t i = 0; i < taks.size(); ++i) {
        const TTak *tak = taks[i].get();
        if (TakSoort(tak) != tsCircuit || IsTakDeleted(*tak)) {
            continue;
        }
        OverlapCandidate c;
        c.Index = static_cast<std::uint32_t>(i);
        try {
            c.Rects = GetOverlapRects(omgeving, static_cast<const TCircuit &>(*tak));
        } catch (const IntOverflowError &) {
            continue;
        } catch (const RangeError &) {
            continue;
        }
        c.Left = c.Top = std::numeric_limits<std::int32_t>::max();
        c.Right = c.Bottom = std::numeric_limits<std::int32_t>::min();
        for (std::size_t k = 0; k < c.Rects.Count; ++k) {
            const TRect &r = c.Rects.Rects[k];
            c.Left = std::min(c.Left, r.Left);
            c.Top = std::min(c.Top, r.Top);
            c.Right = std::max(c.Right, r.Right);
            c.Bottom = std::max(c.Bottom, r.Bottom);
        }
        result.push_back(c);
    }
    return result;
}

} // namespace

std::size_t FindOverlappingCircuits(const TNetwerk &netwerk, TStringList &lines,
                                    std::size_t maxLines)
{
    // Circuits in air have no place of their own: every circuit of a location in air is drawn
    // on the one support the location shows, and the calculation treats them as lying together
    // (refusing them unless their arrangement describes the group they form). Their stored X and
    // depth say nothing of where their cables lie, so they are not compared.
    if (netwerk.Omgeving == nullptr || IsOmgevingInAir(*netwerk.Omgeving)) {
        return 0;
    }
    // Each circuit's rectangles are worked out once. Sorted by the left of their boxes, the
    // circuits that can meet one lie right after it, up to the first whose box starts beyond
    // its right.
    std::vector<OverlapCandidate> candidates = OverlapCandidates(netwerk);
    std::sort(candidates.begin(), candidates.end(),
              [](const OverlapCandidate &a, const OverlapCandidate &b) { return a.Left < b.Left; });

    // The first pairs in list order are kept in a heap whose top is the last of them, so that
    // a location where thousands of circuits lie on one spot needs no room per pair.
    using Pair = std::pair<std::uint32_t, std::uint32_t>;
    std::vector<Pair> first;
    std::size_t count = 0;
    for (std::size_t p = 0; p < candidates.size(); ++p) {
        const OverlapCandidate &a = candidates[p];
        for (std::size_t q = p + 1; q < candidates.size() && candidates[q].Left <= a.Right; ++q) {
            const OverlapCandidate &b = candidates[q];
            if (b.Right < a.Left || b.Top > a.Bottom || a.Top > b.Bottom ||
                !OverlapRectsMeet(a.Rects, b.Rects)) {
                continue;
            }
            ++count;
            const Pair pair = std::minmax(a.Index, b.Index);
            if (first.size() < maxLines) {
                first.push_back(pair);
                std::push_heap(first.begin(), first.end());
            } else if (!first.empty() && pair < first.front()) {
                std::pop_heap(first.begin(), first.end());
                first.back() = pair;
                std::push_heap(first.begin(), first.end());
            }
        }
    }
    std::sort_heap(first.begin(), first.end());

    const auto &taks = netwerk.TakLijst;
    for (const Pair &pair : first) {
        lines.push_back(DescribeOverlappingPair(*taks[pair.first], *taks[pair.second]));
    }
    return count;
}

std::string DescribeOverlappingPair(const TTak &a, const TTak &b)
{
    // The line names the two circuits and nothing else of them.
    return DescribeObjectFlags(&a, dfNoun | dfNaam | dfNr, true) + " " +
           vertaal("model", "overlapt met") + " " +
           DescribeObjectFlags(&b, dfNoun | dfNaam | dfNr, true);
}

// ---------------------------------------------------------------------------------------------
// Telling repairs

namespace {

// One size of a circuit a repair may change, with the label of the check that repairs it.
struct RepairedSize {
    double CircuitRepairState::*Field;
    const char *Label;
};
constexpr std::array<RepairedSize, 6> RepairedSizes{{
    {&CircuitRepairState::DductInt, VERTAAL_NOOP("model", "Buisbinnendiameter")},
    {&CircuitRepairState::DductExt, VERTAAL_NOOP("model", "Buisbuitendiameter")},
    {&CircuitRepairState::Distance, VERTAAL_NOOP("model", "Kabelafstand")},
    {&CircuitRepairState::ShorizontalAir, VERTAAL_NOOP("model", "Horizontale afstand")},
    {&CircuitRepairState::SverticalAir, VERTAAL_NOOP("model", "Verticale afstand")},
    {&CircuitRepairState::Diameter, VERTAAL_NOOP("model", "Diameter")},
}};

// Whether a change of the size counts for this circuit: duct sizes in ducts, the spacing of flat
// cables in ducts (other arrangements derive theirs), the spacing of a group in air (the
// other arrangements in air set theirs from the cable's diameter, which is no repair), and the
// diameter (only a heat source's or a measuring point's is repaired).
bool SizeCounts(const TCircuit &c, const TOmgeving &omgeving, double CircuitRepairState::*field)
{
    if (field == &CircuitRepairState::DductInt || field == &CircuitRepairState::DductExt) {
        return c.Buis.CableInDuct;
    }
    if (field == &CircuitRepairState::Distance) {
        return c.Buis.CableInDuct && c.CableConfig == cSingleFlat;
    }
    if (field == &CircuitRepairState::ShorizontalAir ||
        field == &CircuitRepairState::SverticalAir) {
        return IsOmgevingInAir(omgeving) && c.ConfigAir == caGroups;
    }
    return true;
}

bool MovedWhereItCounts(const TOmgeving &omgeving, const TCircuit &c,
                        const CircuitRepairState &before)
{
    return IsOmgevingBuried(omgeving) && (c.Xpos[0] != before.X || c.Depth[0] != before.Diepte);
}

std::string CircuitName(const TTak &tak)
{
    return DescribeObjectFlags(&tak, dfNoun | dfNaam | dfNr, true);
}

} // namespace

CircuitRepairState GetCircuitRepairState(const TCircuit &circuit)
{
    CircuitRepairState s;
    s.X = circuit.Xpos[0];
    s.Diepte = circuit.Depth[0];
    s.DductInt = circuit.Buis.DductInt;
    s.DductExt = circuit.Buis.DductExt;
    s.Distance = circuit.Distance;
    s.ShorizontalAir = circuit.ShorizontalAir;
    s.SverticalAir = circuit.SverticalAir;
    s.Diameter = circuit.Kabeltype ? circuit.Kabeltype->D_ext : 0.0;
    return s;
}

bool IsCircuitRepairTold(const TNetwerk &netwerk, const TCircuit &circuit,
                         const CircuitRepairState &before)
{
    if (netwerk.Omgeving == nullptr) {
        return false;
    }
    const TOmgeving &omgeving = *netwerk.Omgeving;
    if (MovedWhereItCounts(omgeving, circuit, before)) {
        return true;
    }
    const CircuitRepairState now = GetCircuitRepairState(circuit);
    return std::any_of(RepairedSizes.begin(), RepairedSizes.end(), [&](const RepairedSize &size) {
        return now.*size.Field != before.*size.Field && SizeCounts(circuit, omgeving, size.Field);
    });
}

std::string DescribeCircuitRepair(const TNetwerk &netwerk, const TCircuit &circuit,
                                  const CircuitRepairState &before, std::size_t maxNames)
{
    if (!IsCircuitRepairTold(netwerk, circuit, before)) {
        return {};
    }
    const TOmgeving &omgeving = *netwerk.Omgeving;
    std::vector<std::string> parts;
    const bool moved = MovedWhereItCounts(omgeving, circuit, before);
    if (moved) {
        parts.push_back(
            WithArgs(vertaal("model", "verplaatst van (X %1, diepte %2) naar (X %3, diepte %4)"),
                     {FloatToCompactStr(before.X), FloatToCompactStr(before.Diepte),
                      FloatToCompactStr(circuit.Xpos[0]), FloatToCompactStr(circuit.Depth[0])}));
    }
    const CircuitRepairState now = GetCircuitRepairState(circuit);
    for (const RepairedSize &size : RepairedSizes) {
        if (now.*size.Field != before.*size.Field && SizeCounts(circuit, omgeving, size.Field)) {
            parts.push_back(WithArgs(vertaal("model", "%1 aangepast van %2 naar %3 mm"),
                                     {T(size.Label), FloatToCompactStr(before.*size.Field),
                                      FloatToCompactStr(now.*size.Field)}));
        }
    }
    // What the circuit now lies on; the search stops at the names shown and a count.
    if (moved) {
        std::vector<std::string> names;
        std::size_t more = 0;
        const HeatDiscs own = GetHeatDiscs(circuit);
        for (const auto &tak : netwerk.TakLijst) {
            const auto *other = dynamic_cast<const TCircuit *>(tak.get());
            if (other == nullptr || other == &circuit || IsTakDeleted(*other) ||
                !HeatDiscsOverlap(own, GetHeatDiscs(*other))) {
                continue;
            }
            if (names.size() < maxNames) {
                names.push_back(CircuitName(*other));
            } else {
                ++more;
            }
        }
        if (!names.empty()) {
            std::string list;
            for (const std::string &name : names) {
                list += (list.empty() ? "" : ", ") + name;
            }
            if (more > 0) {
                list += " " + WithArgs(vertaal("model", "en nog %1 circuits"),
                                       {FormatFloatPattern(static_cast<double>(more), "#,##0")});
            }
            parts.push_back(vertaal("model", "overlapt nu met") + " " + list);
        }
    }
    std::string line = CircuitName(circuit) + ": ";
    for (std::size_t k = 0; k < parts.size(); ++k) {
        line += (k == 0 ? "" : "; ") + parts[k];
    }
    return line + ".";
}

void AddCircuitRepairLines(const TNetwerk &netwerk, const std::vector<RepairedCircuit> &repaired,
                           TStringList &lines, std::size_t maxLines)
{
    std::unordered_set<const TTak *> present;
    present.reserve(netwerk.TakLijst.size());
    for (const auto &tak : netwerk.TakLijst) {
        present.insert(tak.get());
    }
    std::size_t shown = 0;
    std::size_t more = 0;
    for (const RepairedCircuit &r : repaired) {
        if (r.Circuit == nullptr || !present.contains(r.Circuit) ||
            !IsCircuitRepairTold(netwerk, *r.Circuit, r.Before)) {
            continue;
        }
        if (shown < maxLines) {
            lines.push_back(DescribeCircuitRepair(netwerk, *r.Circuit, r.Before));
            ++shown;
        } else {
            ++more;
        }
    }
    if (more > 0) {
        lines.push_back(
            WithArgs(vertaal("model", "… en nog %1 circuits die verplaatst of aangepast zijn"),
                     {FormatFloatPattern(static_cast<double>(more), "#,##0")}));
    }
}

EnvironmentRepairState GetEnvironmentRepairState(const TOmgeving &omgeving)
{
    EnvironmentRepairState s;
    s.TroughFilling = omgeving.Geul.TroughFilling;
    s.BuisbankY = omgeving.Buisbank.Y;
    s.BuisbankWidth = omgeving.Buisbank.Width;
    s.BuisbankHeight = omgeving.Buisbank.Height;
    return s;
}

std::string DescribeEnvironmentRepair(const TOmgeving &omgeving,
                                      const EnvironmentRepairState &before)
{
    std::vector<std::string> parts;
    if (omgeving.Geul.CableInTrough && omgeving.Geul.TroughFilling != before.TroughFilling) {
        const auto text = [](TTroughFilling f) {
            return "'" + T(TroughFillingTexts[static_cast<std::size_t>(f)]) + "'";
        };
        parts.push_back(WithArgs(
            IsOmgevingBuried(omgeving)
                ? vertaal("model", "geulvulling %1 gelezen als %2 (een geul in de grond is met "
                                   "zand gevuld)")
                : vertaal("model", "geulvulling %1 gelezen als %2 (een geul in de lucht is niet "
                                   "gevuld)"),
            {text(before.TroughFilling), text(omgeving.Geul.TroughFilling)}));
    }
    if (omgeving.Buisbank.Aanwezig) {
        const std::array<std::tuple<const char *, std::int32_t, std::int32_t>, 3> sizes{{
            {VERTAAL_NOOP("model", "Buisbankdiepte"), before.BuisbankY, omgeving.Buisbank.Y},
            {VERTAAL_NOOP("model", "Buisbankbreedte"), before.BuisbankWidth,
             omgeving.Buisbank.Width},
            {VERTAAL_NOOP("model", "Buisbankhoogte"), before.BuisbankHeight,
             omgeving.Buisbank.Height},
        }};
        for (const auto &[label, old, now] : sizes) {
            if (old != now) {
                parts.push_back(WithArgs(vertaal("model", "%1 aangepast van %2 naar %3 mm"),
                                         {T(label), std::to_string(old), std::to_string(now)}));
            }
        }
    }
    if (parts.empty()) {
        return {};
    }
    std::string line = DescribeOmgeving(&omgeving) + ": ";
    for (std::size_t k = 0; k < parts.size(); ++k) {
        line += (k == 0 ? "" : "; ") + parts[k];
    }
    return line + ".";
}

} // namespace kelvo
