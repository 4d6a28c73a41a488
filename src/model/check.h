#pragma once

// Validation of the objects of a location.
//
// A check never raises and never shows anything. It returns true when the object is valid and
// fills a report: one line of Dutch phrases, each ending in "; ". An object check sets the report
// to a phrase per failing test after the object's description and ": " (no description when its
// clear flag is set); the description is made only when there is a phrase to say, and a report
// with nothing to say is empty. Callers use the report only when the result is false. With
// repair set a check corrects what it can (values moved to the nearest bound, empty names
// numbered, quotes in names replaced) instead of refusing it.
//
// The small operations below take the label of the value under test as a CheckLabel: a text
// already translated, or a text of the "model" context that is translated only when a phrase
// says it (the checks run on every object a file holds, and nearly all of them pass). The words
// of the phrases themselves are translated here.

#include "model/data.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kelvo {

// The label of a value under test, referring to text that outlives the check: in the user's
// language already, or (Model) a text of the "model" context, written with VERTAAL_NOOP, that
// Text() translates.
class CheckLabel {
public:
    CheckLabel(std::string_view text) : m_text(text) {}
    CheckLabel(const std::string &text) : m_text(text) {}
    CheckLabel(const char *text) : m_text(text) {}
    static CheckLabel Model(std::string_view source)
    {
        CheckLabel label(source);
        label.m_translate = true;
        return label;
    }
    // The label as a phrase says it.
    std::string Text() const;

private:
    std::string_view m_text;
    bool m_translate = false;
};

// ---------------------------------------------------------------------------------------------
// Range checks

// The diameters of a cable type from the inside out, each given one (above 0) no smaller than one
// given inside it: the oil duct, the conductor, the sheath (troughs, crests), the laid-up cores,
// the armour, the pipe and the outer diameter. A layer whose diameter shrinks outward has a
// negative thickness and would give a negative thermal resistance. A break appends
// "<KEY> te klein: <value>, kleiner dan <KEY> <value>; " with the keys of the type workbook, for
// the largest layer that the one too small lies over. With the layers in order, the insulation
// must fit too (CheckInsulationFits).
bool CheckKabeltypeDiameters(const TKabeltype &k, std::string &report);
// A round conductor with its insulation (D_COND + 2 × T1) fits inside the metal sheath of its
// core (D_SHE_EXT - 2 × T_SHE, over the troughs for a corrugated one) where each core has its
// own, and inside the cable (D_EXT); a break appends "T1 te groot: <value>, D_COND + 2 × T1
// <value> groter dan <room> <value>; ". Without a conductor diameter or a thickness it holds.
bool CheckInsulationFits(const TKabeltype &k, std::string &report);

// "<label> te klein: <value>, minimaal <min>; " or "<label> te groot: <value>, maximaal <max>; ".
bool CheckIntRange(std::int32_t value, std::int32_t minimum, std::int32_t maximum,
                   const CheckLabel &label, std::string &report);
// The same for reals, with a relative tolerance of 1e-8 on the bounds.
bool CheckFloatRange(double value, double minimum, double maximum, const CheckLabel &label,
                     std::string &report);

// With repair the field is moved to the nearest bound (no phrase, true); otherwise the range
// check. One form per width of signed integer field.
bool CheckOrClampInt(std::int32_t &field, std::int32_t minimum, std::int32_t maximum,
                     const CheckLabel &label, std::string &report, bool repair);
bool CheckOrClampInt(std::int16_t &field, std::int32_t minimum, std::int32_t maximum,
                     const CheckLabel &label, std::string &report, bool repair);
bool CheckOrClampInt(std::int8_t &field, std::int32_t minimum, std::int32_t maximum,
                     const CheckLabel &label, std::string &report, bool repair);
bool CheckOrClampFloat(double &field, double minimum, double maximum, const CheckLabel &label,
                       std::string &report, bool repair);
// As CheckOrClampFloat, each move logged in the change log by AdjustFloat.
bool CheckOrAdjustFloat(double &field, double minimum, double maximum, const CheckLabel &label,
                        std::string &report, bool repair, std::string &changeLog);

// ---------------------------------------------------------------------------------------------
// Other checks

// "<label> niet gelijk aan <required>; ".
bool CheckIntEqual(std::int32_t value, std::int32_t required, const CheckLabel &label,
                   std::string &report);
// "<label> niet <first> of <second>; ".
bool CheckIntOneOf(std::int32_t value, std::int32_t first, std::int32_t second,
                   const CheckLabel &label, std::string &report);
// With repair the field takes the required value (logged); otherwise
// "<label> onjuist: <value>, moet zijn <required>; " when it differs.
bool CheckOrAdjustBool(bool &field, bool required, const CheckLabel &label, std::string &report,
                       bool repair, std::string &changeLog);
// With repair single quotes become underscores; then "<label> bevat quote(s); " when the text
// still holds one.
bool CheckQuote(std::string &text, const CheckLabel &label, std::string &report, bool repair);
// With repair a blank text becomes a random six-digit number; then "<label> is leeg; " when the
// text is still blank.
bool CheckNotEmpty(std::string &text, const CheckLabel &label, std::string &report, bool repair);
// Appends the message and "; " and clears the result flag.
void AddFailure(std::string &report, std::string_view message, bool &result);

// ---------------------------------------------------------------------------------------------
// Logging repairs

// The field takes the new value; when the two differ by a relative 1e-4 or more the line
// "Aanpassing van <label>: <old> --> <new>" is appended to the change log.
void AdjustFloat(double &field, double newValue, const CheckLabel &label, std::string &changeLog);
// The same for a truth value ("True", "False"), logged when it changes.
void AdjustBool(bool &field, bool newValue, const CheckLabel &label, std::string &changeLog);
// Appends a line, after a line break (CR LF) when the log is not empty.
void AppendLine(std::string &changeLog, std::string_view line);

// ---------------------------------------------------------------------------------------------
// Circuits and the environment

// Where a circuit's reference point may lie, in mm: across from MinCircuitX to MaxCircuitX, in
// depth from MinCircuitDepth to MaxCircuitDepth. A check with repair keeps it there, also when
// it moves the circuit into a duct bank.
inline constexpr double MinCircuitX = -100000.0;
inline constexpr double MaxCircuitX = 100000.0;
inline constexpr double MinCircuitDepth = 250.0;
inline constexpr double MaxCircuitDepth = 50000.0;

// Kind of a circuit for CheckCircuit.
inline constexpr std::int32_t ckVanCircuit = 0; // decided from the circuit itself
inline constexpr std::int32_t ckKabelCircuit = 1;
inline constexpr std::int32_t ckWarmtebron = 2;
inline constexpr std::int32_t ckMeetpunt = 3;

// Brings the derived settings of the circuit up to date (arrangement, grid in air, D_ext_ast,
// Current_runtime, phase positions; kept even when the check fails) and checks it as the kind
// says. Repairs of the duct, the duct bank position and a heat source's diameter are logged in
// the circuit's Notitie.
bool CheckCircuit(TCircuit *circuit, const TOmgeving &omgeving, std::int32_t kind,
                  std::string &report, bool repair);
// A line passes with its description as report; a circuit is checked with kind 0; any other
// object gives false and leaves the report as it was.
bool CheckTak(TTak *tak, const TOmgeving &omgeving, std::string &report, bool repair);
bool CheckVerbinding(TVerbinding *verbinding, std::string &report);
// The trough filling against the laying, and the duct bank of the environment; without repair
// also the values of CheckOmgevingWaarden.
bool CheckOmgeving(TOmgeving *omgeving, std::string &report, bool repair);

// ---------------------------------------------------------------------------------------------
// Values a calculation cannot use
//
// These checks neither repair nor head the report: they append one phrase per value a formula
// cannot work with and give false when there is one. The dialogs' checks (without repair)
// include them; a file is read with repair, keeps such an object as it stands and warns; the
// calculation refuses it with the same phrases.

// The environment as the steady-state calculation uses it: the ground resistivity of a buried
// laying, the dry and wet resistivities and the critical isotherm of partial drying (above the
// ground temperature), the resistivities of a trough filling and a duct bank where present, and
// the frequency, each a number above its bound.
bool CheckOmgevingVoorBerekening(const TOmgeving &omgeving, std::string &report);
// The same and the thermal diffusivity (used by the transient calculations).
bool CheckOmgevingWaarden(const TOmgeving &omgeving, std::string &report);
// A cable circuit: its current (0 to 1E8 A) and the spacing of cables side by side (0 to 1E8 mm)
// are numbers in range, its cable type has an outer diameter and a conductor resistance (a
// cross-section or an own d.c. resistance), a duct of its own is wider than the cable, in a
// buried duct bank its rectangle lies within the bank, and with partial drying the critical
// isotherm lies below its maximum conductor temperature. A heat source held at a temperature:
// that temperature lies in 0 to 1000 degC; a heat source of a given heat output: that output is
// 0 or more. Measuring points pass. The cable type's diameters run outward
// (CheckKabeltypeDiameters).
bool CheckCircuitVoorBerekening(const TCircuit &circuit, const TOmgeving &omgeving,
                                std::string &report);

// ---------------------------------------------------------------------------------------------
// The other objects

bool CheckSheet(TSheet *sheet, std::string &report, bool repair);
bool CheckGedrag(TGedrag *gedrag, std::string &report, bool repair);
bool CheckGroei(TGroei *groei, std::string &report, bool repair, bool clear);
bool CheckPatroon(TPatroon *patroon, std::string &report, bool repair, bool clear);
bool CheckTekst(TTekst *tekst, std::string &report, bool clear);
bool CheckBuisbank(TBuisbank *buisbank, std::string &report);
bool CheckLegenda(TLegenda *legenda, std::string &report, bool repair, bool clear);

// True for a profile kind from 0 to 250 (a free profile of that many values) and for the
// fourteen negative kinds of the fixed layouts.
bool IsBekendPatroonSoort(std::int32_t soort);
// The number of values a profile of the kind holds: the kind itself for 0 to 250, the values of
// the fixed layout for the negative kinds (288 for -289, 864 for -865); -1 for an unknown kind.
std::int32_t PatroonSoortAantalWaarden(std::int32_t soort);
// The kind test of profiles: a negative kind that names no fixed layout appends
// "Onbekend soort; " and gives false. Kinds from 0 up pass (their range is checked apart).
bool CheckPatroonSoort(std::int32_t soort, std::string &report);

} // namespace kelvo
