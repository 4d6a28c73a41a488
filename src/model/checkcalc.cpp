#include "base/numberformat.h"
#include "base/utils.h"
#include "base/vertaal.h"
#include "model/check.h"
#include "model/checkparts.h"
#include "model/netutils.h"

#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

// The values a calculation cannot use: the checks the calculation makes before it starts, which
// the dialogs' checks include.

namespace kelvo {

using namespace checkparts;

namespace {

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

} // namespace

namespace checkparts {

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

} // namespace checkparts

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
    if (tooSmall != nullptr) {
        report += std::string(tooSmall->Key) + " " + vertaal("model", "te klein:") + " " +
                  FloatToCompactStr(tooSmall->Diameter) + ", " + vertaal("model", "kleiner dan") +
                  " " + std::string(under->Key) + " " + FloatToCompactStr(under->Diameter) + "; ";
        return false;
    }
    return CheckInsulationFits(k, report);
}

bool CheckInsulationFits(const TKabeltype &k, std::string &report)
{
    // The insulation of a round conductor lies round it: the conductor with the insulation on
    // both sides fits inside the metal sheath (or screen) of its core, where each core has one,
    // and inside the cable.
    if (k.CondConfig != ccRound || !(k.d_cond > 0.0) || !(k.t_1 > 0.0)) {
        return true;
    }
    struct Room {
        std::string_view Key;
        double Diameter;
    };
    std::vector<Room> rooms;
    const bool sheathPerCore = k.n_cond == 1 || k.SheConfig == scSeparate || k.SheConfig == scSL ||
                               k.SheConfig == scPipeType;
    if (sheathPerCore && k.SheConfig == scCorrugated && k.D_ot > 0.0) {
        rooms.push_back({"D_OT - 2 × T_SHE", k.D_ot - 2.0 * k.t_she});
    } else if (sheathPerCore && k.D_she_ext > 0.0) {
        rooms.push_back({"D_SHE_EXT - 2 × T_SHE", k.D_she_ext - 2.0 * k.t_she});
    }
    if (k.D_ext > 0.0) {
        rooms.push_back({"D_EXT", k.D_ext});
    }
    const double insulated = k.d_cond + 2.0 * k.t_1;
    for (const Room &room : rooms) {
        // A thousandth of a millimetre for the rounding of figures that meet exactly.
        if (insulated > room.Diameter + 1e-3) {
            report += "T1 " + vertaal("model", "te groot:") + " " + FloatToCompactStr(k.t_1) +
                      ", D_COND + 2 × T1 " + FloatToCompactStr(insulated) + " " +
                      vertaal("model", "groter dan") + " " + std::string(room.Key) + " " +
                      FloatToCompactStr(room.Diameter) + "; ";
            return false;
        }
    }
    return true;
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

} // namespace kelvo
