#pragma once

// The two-zone ground model calculator: for one buried cable group, the initial heat losses of
// the cable (depth to the centre, u, the external thermal resistance T4, the conductor losses,
// the total heat loss, the outer sheath temperature) and the critical drying temperature of
// the ground after the two-zone model (a dry zone round the cable, wet ground beyond it), with
// the verdict whether the ground round the cables risks drying out.
//
// The calculation works as the dialog shows it: every result is rounded to the decimals of its
// label, and a later formula takes the value as shown (an empty, invalid result counts as 0).
// A result that is not a finite number is invalid; nothing here takes the root or logarithm of
// a negative number. The critical temperature needs a spacing and a positive wet resistivity,
// and its regression is used only within its range (see PFGrens).

#include "base/vertaal.h"
#include "rating/calculator.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

struct TCircuit;
struct TNetwerk;
struct TOmgeving;

// The list "Type kabel".
enum class TKabelAderig : std::uint8_t { kaDrieAderig, kaEenAderig };
using enum TKabelAderig;
inline constexpr std::array<std::string_view, 2> KabelAderigTexts{
    VERTAAL_NOOP("TTweeSchillenForm", "3-aderig"), VERTAAL_NOOP("TTweeSchillenForm", "1-aderig")};

// The arrangements of the list "Configuratie".
enum class TConfiguratie : std::uint8_t { cDrieAderig, cPlatvlak, cDriehoek };
using enum TConfiguratie;
inline constexpr std::array<std::string_view, 3> ConfiguratieTexts{
    VERTAAL_NOOP("TTweeSchillenForm", "3-aderig"), VERTAAL_NOOP("TTweeSchillenForm", "platvlak"),
    VERTAAL_NOOP("TTweeSchillenForm", "driehoek")};

// The three lists of the dialog: what each offers and which entry is selected (-1: none).
struct TweeSchillenLijsten {
    std::int32_t Aderig = 0; // index in KabelAderigTexts
    std::vector<TConfiguratie> Configuraties{cDrieAderig};
    std::int32_t Configuratie = 0;
    std::vector<std::int32_t> Circuits{1, 3};
    std::int32_t Circuit = 0;

    std::optional<TKabelAderig> GekozenAderig() const;
    std::optional<TConfiguratie> GekozenConfiguratie() const;
    // The number of circuits chosen; 0 for none.
    std::int32_t GekozenCircuits() const;
};

// Rebuilds the configuration and circuit lists for the cable type chosen, keeping what the
// earlier selection asks where the new lists allow it: a three-core cable offers "3-aderig"
// with 1 or 3 circuits (3 unless 1 was chosen); single-core cables offer "platvlak" and
// "driehoek" ("driehoek" unless "platvlak" was chosen), and 3 circuits only in "driehoek"
// (chosen unless 1 was). Without a cable type both lists are empty.
void VernieuwTweeSchillenLijsten(TweeSchillenLijsten &lijsten);

// The input fields, as flags of TweeSchillenInvoer::Geweigerd.
enum TwoZoneInputField : std::uint32_t {
    tzT1 = 1u << 0,
    tzT2 = 1u << 1,
    tzT3 = 1u << 2,
    tzLambda1 = 1u << 3,
    tzLambda2 = 1u << 4,
    tzDe = 1u << 5,
    tzS1 = 1u << 6,
    tzL = 1u << 7,
    tzWd = 1u << 8,
    tzThetaOmg = 1u << 9,
    tzThetaGel = 1u << 10,
    tzGLG = 1u << 11,
    tzGNat = 1u << 12,
    tzGDroog = 1u << 13,
};

struct TweeSchillenInvoer {
    TweeSchillenLijsten Lijsten;
    double T1 = 0.0; // K.m/W
    double T2 = 0.0;
    double T3 = 0.0;
    double Lambda1 = 0.0;
    double Lambda2 = 0.0;
    double De = 0.0; // mm
    double s1 = 0.0; // m
    double L = 0.0;  // m, to the top of the cables
    double Wd = 0.0; // W/m
    double ThetaOmg = 0.0;
    double ThetaGel = 0.0;
    double GLG = 0.0; // m below ground level
    double GNat = 0.0;
    double GDroog = 0.0;
    // The fields whose value the dialog refused (outside its limits, or no number): every
    // result that depends on one of them stays empty until a valid value stands.
    std::uint32_t Geweigerd = 0;
};

struct TweeSchillenResultaat {
    ResultaatLabel L;  // depth to the centre (m), to the millimetre, compact form
    ResultaatLabel u;  // 2 decimals
    ResultaatLabel T4; // 4
    ResultaatLabel n;  // whole
    ResultaatLabel Wg; // 2
    ResultaatLabel WTot;
    ResultaatLabel Tman; // 1
    ResultaatLabel pF;   // 2
    ResultaatLabel v;    // 2
    ResultaatLabel Tcrit;
    ResultaatLabel Uitdroging; // "ja", "nee" or empty
    // How the critical temperature came about: the regression on the initial losses, and the
    // rounds of the two-zone iteration that followed (0 when that value already lay above the
    // sheath temperature, else 6).
    double Tcrit0 = 0.0;
    std::int32_t Rondes = 0;
    // The regression of the critical temperature holds while drier ground (a higher pF) lowers
    // it: up to this pF for the wet resistivity and the regression in use (with a Tcrit only).
    // Ground water deeper than that is taken at this pF, so that Tcrit is never above its value
    // at the edge of the range, and BuitenBereik is set with the warning that says so.
    double PFGrens = 0.0;
    bool BuitenBereik = false;
    std::string Waarschuwing;
    // Why the conductor losses and all that follows from them are empty although every field
    // was accepted: the margin from θomg up to θgel is not positive, or the dielectric loss
    // alone takes it (empty when there is a result or a field was refused).
    std::string Fout;
};

inline constexpr std::int32_t TweeSchillenRondes = 6;

TweeSchillenResultaat BerekenTweeSchillen(const TweeSchillenInvoer &invoer);

// The circuit the dialog can take over: the one branch of the location that is selected, not
// deleted and a cable circuit; null when none or more than one is.
const TCircuit *TweeSchillenCircuit(const TNetwerk &netwerk);

// What the take-over needs of a calculation of the cable: its internal thermal resistances, the
// loss factors of sheath (of the first cable) and armour, and the dielectric loss.
struct TweeSchillenKabelwaarden {
    double T1 = 0.0;
    double T2 = 0.0;
    double T3 = 0.0;
    double Lambda1 = 0.0;
    double Lambda2 = 0.0;
    double Wd = 0.0;
};

// The values from the circuit's results when it was calculated. Otherwise from the program's
// own calculation of a copy of the circuit alone, in a copy of the environment, at its
// permissible current (the conductor at its maximum temperature, which the calculator assumes):
// the location itself is neither calculated nor changed. Nothing when that calculation is
// refused or fails (no cable type, values the calculation does not take, no laying): then the
// values are not known.
std::optional<TweeSchillenKabelwaarden> TweeSchillenKabelwaardenVan(const TCircuit &circuit,
                                                                    const TOmgeving &omgeving);

// The circuits the calculator counts with a circuit taken over: the cable circuits of the
// location (not deleted) with its number of conductors and arrangement whose centres lie at its
// depth (within a millimetre), itself included, side by side as the model has them. Their number
// and, for more than one, the spacing of their centres (the width of the row shared equally, mm).
struct TwoZoneRow {
    std::int32_t Count = 1;
    double Spacing = 0.0;
};
TwoZoneRow TwoZoneRowOf(const TNetwerk &netwerk, const TCircuit &circuit);

// Takes the values of the circuit over into the input: the cable type and its arrangement (the
// circuit count kept where the list allows it), T1, T2, T3, the losses and Wd to 4 decimals (from
// TweeSchillenKabelwaardenVan; 0 when they are not known), the outer diameter, the spacing, the
// depth to the top of the cables to the millimetre (so that the depth to the centre is the
// circuit's depth, as its label shows it), the
// temperatures and the resistivities of partial drying of the ground (RhoWet, RhoDry, whatever
// the location's laying). GLG stays. False when the values of the cable are not known: results
// computed from the zeros would mean nothing.
bool TweeSchillenOvernemen(const TCircuit &circuit, const TOmgeving &omgeving,
                           TweeSchillenInvoer &invoer);
// The same from the circuit's location, with the number of circuits as the location has them
// (TwoZoneRowOf): one circuit, or three side by side (offered for trefoil and three-core
// cables) with the spacing of their centres as s1. A number the list does not offer keeps the
// choice there was; `row` (when given) then tells the caller how many the location has.
bool TweeSchillenOvernemen(const TNetwerk &netwerk, const TCircuit &circuit,
                           TweeSchillenInvoer &invoer, TwoZoneRow *row = nullptr);

// Whether the location calculates with the resistivities the take-over fills in as "g nat" and
// "g droog": only with partial drying of the soil (and not in a trough, whose filling rules).
bool TweeSchillenGrondUitLocatie(const TOmgeving &omgeving);

} // namespace kelvo
