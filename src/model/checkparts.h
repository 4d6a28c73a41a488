#pragma once

// The pieces the checks of the model share among their files (check.cpp, checkcircuit.cpp,
// checkbuisbank.cpp, checkcalc.cpp, checkobjects.cpp, repairtell.cpp). Not for use outside the
// checks: the public checks are in model/check.h.

#include "model/check.h"

#include <string>
#include <string_view>

namespace kelvo::checkparts {

// A text of the "model" context in the user's language.
std::string T(std::string_view text);

// A label of the "model" context (written with VERTAAL_NOOP), translated when a phrase says it.
CheckLabel Label(std::string_view source);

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

// The report of a check that got no object: "<Noun> niet toegekend; ".
bool NotAssigned(const std::string &noun, std::string &report);

// "<label> te klein: <value>, minimaal <minimum>; " and "<label> te groot: <value>, maximaal
// <maximum>; ".
void AppendTooSmall(const CheckLabel &label, const std::string &value, const std::string &minimum,
                    std::string &report);
void AppendTooLarge(const CheckLabel &label, const std::string &value, const std::string &maximum,
                    std::string &report);

// "<label> te klein: <value>, moet groter zijn dan <bound>; " unless the value is a number above
// the bound. The label is a text of the "model" context, translated only for the phrase (the
// checks run before every calculation).
bool CheckAbove(double value, double bound, std::string_view label, std::string &report);

// The cable type must give the solver a resistance and an outer diameter to work with, and
// layers that do not shrink outward.
bool CheckKabeltypeUsable(const TKabeltype &k, std::string &report);

// Cables each in a duct of their own need a duct wider than the cable: one of the cable's own
// size has no room for it (no such duct exists; a repair raises a smaller one to that size).
// Cables that share one duct have the room the check asks of it.
bool HasRoomInDuct(const TCircuit &c);
bool CheckDuctRoom(const TCircuit &c, std::string &report);

// The critical temperature of partial drying lies below the circuit's maximum conductor
// temperature.
bool CheckDryingBelowMaximum(const TCircuit &c, const TOmgeving &omgeving, std::string &report);

// The circuit's rectangle lies within the duct bank of the environment.
bool CheckRectInBuisbank(const TCircuit &c, const TOmgeving &omgeving, std::string &report);

// The circuit's rectangle against the duct bank of the environment; with repair a circuit that
// sticks out is moved into the bank.
bool CheckCircuitInBuisbank(TCircuit &c, const TOmgeving &omgeving, std::string &report,
                            bool repair);

} // namespace kelvo::checkparts
