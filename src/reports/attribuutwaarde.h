#pragma once

// The value of one catalogue attribute for one object, formatted for the three report outputs:
// a trimmed text (document and workbook), a text of the column width (text report) and the raw
// number or truth value for cells that hold numbers.

#include "model/data.h"
#include "reports/meta.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kelvo {

enum class TAttribuutSoort : std::uint8_t {
    asString,
    asInteger,
    asReal,
    asBoolean,
    asComplex,
    asDate
};
using enum TAttribuutSoort;

struct TAttribuutWaarde {
    bool Available = true; // false for results the object does not have and for values that do
                           // not apply to it (blank in every output)
    TAttribuutSoort Soort = asString;
    std::string StringValue;
    std::int32_t IntegerValue = 0;
    double RealValue = 0.0;
    bool BoolValue = false;
    double FormattedRealValue = 0.0; // the real value as the outputs write it as a number
    std::string NotAvailableString;  // shown when the value is not available
    std::string TrimmedString;
    std::string SizedString;
};

// The width of the entry's column in the text report: the largest of its name's length, its own
// width and, for a column of the program's own texts (a phase sequence, a material), the length
// of the longest of those texts, in characters.
std::int32_t AttribuutBreedte(const TAttribuutBeschrijving &aEntry);

// Available, every text empty, every number 0, false; Soort stays.
void ResetAttribuutWaarde(TAttribuutWaarde &V);
// Marks V not available when Flag is false; returns Flag.
bool ZetBeschikbaar(bool Flag, TAttribuutWaarde &V);

// Fills V for the circuit (numbers of every branch through TakAttribuutWaarde) and formats it.
void CircuitAttribuutWaarde(TAttribuutWaarde &V, const TCircuit &aCircuit,
                            const TAttribuutBeschrijving &aEntry, const TNetwerk &aNetwerk);
// The numbers every branch has; any other number leaves V available and empty.
void TakAttribuutWaarde(TAttribuutWaarde &V, const TTak &aTak, const TAttribuutBeschrijving &aEntry,
                        const TNetwerk &aNetwerk);
void TekstAttribuutWaarde(TAttribuutWaarde &V, const TTekst &aTekst,
                          const TAttribuutBeschrijving &aEntry, const TNetwerk &aNetwerk);

// Sets Soort, FormattedRealValue, TrimmedString and SizedString from the raw value by the
// entry's kind. Only texts are cut to the column width (never inside a character); numbers
// wider than the column stay whole.
void FormatteerAttribuutWaarde(TAttribuutWaarde &V, const TAttribuutBeschrijving &aEntry);

// The translated "ja" or "nee".
std::string JaNeeTekst(bool Value);
// The particulars on one line: "name: value" or the text of a line without "=", joined by "; ".
// Markers are dropped; names listed as invisible are left out unless marked "!".
std::string BijzonderhedenTekst(const TStringList &Lines,
                                const TNetwerkEigenschappen &Eigenschappen);
// The names of the selections (not deleted) that hold the object, joined by "; ".
std::string SelectieNamen(const TZelmarObject &aObject, const TNetwerk &aNetwerk);
// The text with every line end (CR LF, or a lone CR or LF) replaced by one blank.
std::string VervangRegeleinden(std::string_view Text);

} // namespace kelvo
