#pragma once

#include "model/data.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvo {

// Grid sizes in drawing units, shared with the drawing of the grid.
inline constexpr std::int32_t CoarseGridSize = 20;
inline constexpr std::int32_t FineGridSize = 5;

// Nearest multiple of the grid, halves away from zero (10 -> 20, 9 -> 0, -10 -> -20);
// IntOverflowError when it does not fit.
std::int32_t SnapToGrid(std::int32_t a);
std::int32_t SnapToFineGrid(std::int32_t a);

// Clears LLBool[1] when mask holds 1, LLBool[2] for 2, LLBool[3] for 4, on every branch, text,
// duct bank and legend of the location.
void ClearLLBoolFlags(TNetwerk &netwerk, std::uint8_t mask);

// The load factor of the growth after `years` years: Schaling[0] for 0 years or fewer,
// otherwise Schaling[min(years, 30)] times the compound (exponential) or summed (linear)
// growth of the years, the growth of year 30 repeating after it; 0 when negative.
double GetGroeiFactor(const TGroei &groei, std::int32_t years);

// ---------------------------------------------------------------------------------------------
// Particulars: lines "name=value" (or plain texts) of branches and duct banks. A name may start
// with one display marker; the key of a line is its name without the marker, trimmed. Keys are
// compared without regard to case unless said otherwise.

enum class BijzonderheidMarker : std::uint8_t {
    None,        // name and value, unless the name is one of the location's invisible ones
    DoubleSlash, // "//": nothing
    Slash,       // "/": the value, unless the name is one of the invisible ones
    DoubleBang,  // "!!": name and value always
    Bang,        // "!": the value always
};

// The marker at the start of a name ("//", "/", "!!", "!" are tested in that order).
BijzonderheidMarker MarkerOf(std::string_view name);
// The name without its marker, trimmed.
std::string BijzonderheidKey(std::string_view name);

// What a label shows of one particulars line.
struct BijzonderheidShown {
    bool name = false;
    bool value = false;
};
// For a line with "=": which of its name and value the labels show, given the location's
// invisible names (OnzichtbareKenmerken, compared by key). A line without "=" shows nothing.
BijzonderheidShown BijzonderheidDisplay(std::string_view line,
                                        const TStringList &onzichtbareKenmerken);

// The distinct non-empty values of the key joined by ";" in the order met (values differing
// only in case count once, in the form met first); empty when none.
std::string GetBijzonderheidValue(const TStringList &lines, std::string_view key);
// Sets, replaces or deletes the lines of the given line's key: a plain text is appended unless
// already present; "name=" with a blank value deletes every line of the key; "name=value"
// replaces every line of the key, or is appended when there is none.
void SetBijzonderheid(TStringList &lines, std::string_view line);
void AddStringsTo(const TStringList &source, TStringList &destination);

// A list of texts, each with a number, that finds its texts with or without regard to case.
struct TCountedStringList {
    bool CaseSensitive = false;
    std::vector<std::pair<std::string, std::int32_t>> Items;

    // Index of the text, -1 when absent.
    std::int32_t IndexOf(std::string_view text) const;
};

// Adds every key of the branches and duct banks in the list (other objects are passed over)
// with, as its number, the length in characters of its longest value. skipEmpty passes over
// lines with an empty value; addressOnly keeps only the keys "adres", "huisnummer", "plaats",
// "postcode" and "straat".
void CollectBijzonderheidKeys(std::span<TZelmarObject *const> objects, TCountedStringList &keys,
                              bool skipEmpty, bool addressOnly);
// Adds every value of the key (compared exactly) with how often it occurs.
void CountBijzonderheidValues(std::span<TZelmarObject *const> objects, std::string_view key,
                              TCountedStringList &values);
// Adds every distinct value of every particular.
void CollectBijzonderheidValues(std::span<TZelmarObject *const> objects,
                                TCountedStringList &values);
// The value of the key "ID" of a branch or duct bank; empty for other objects.
std::string GetObjectID(const ModelObject *object);

// True when the location has any properties worth writing.
bool HasNetwerkEigenschappen(const TNetwerk &netwerk);
// True when some element is not 0 (a NaN is not 0).
bool HasNonZeroValue(std::span<const double> values);

// Part n (0..9) of a text divided by markers "@d:" that switch to part d; RangeError for n
// outside 0..9.
std::string GetTaggedTextPart(std::string_view text, std::int32_t n);

// Reads a date leniently: the text or one of its first five words in the regional date format,
// a day, Dutch or English month name and year ("15 maart 2021", "maart 2021"), or a bare year
// 2000 to 2030 (31 December of it).
bool TryParseDate(std::string_view text, TDateTime &date);
// The month 1..12 of a Dutch or English month name or abbreviation in any case; 0 when none.
std::int32_t MonthOfName(std::string_view word);

bool IsLayInAir(TLay lay);
bool IsLayBuried(TLay lay);
bool IsOmgevingInAir(const TOmgeving &omgeving);
bool IsOmgevingBuried(const TOmgeving &omgeving);
// Heat source and measuring point: circuits whose cable type has no conductors.
bool IsWarmtebron(const TCircuit &circuit);
bool IsMeetpunt(const TCircuit &circuit);
bool IsKabelCircuit(const TCircuit &circuit);

} // namespace kelvo
