#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kelvo {

// Numbers and truth values to text and back. Formatting writes the current decimal separator
// (DecimalSeparator(), localesettings.h) and never a thousands separator. The fixed-point forms
// round on the decimal digits of the value, limited to 15 significant digits, with halves away
// from zero: 0.125 with 2 decimals gives 0.13 and 2.675 gives 2.68. (Round and RoundToDecimals
// of utils.h round halves to even instead.)
//
// Readers that can fail take a flag `failed` by reference that they set on failure and never
// clear, so one flag can collect the failures of a whole record.

// The shortest useful text of x, at most about ten characters: fixed-point with up to 8
// decimals for ordinary sizes, the exponent form ("1.2346E+10", "5E-7") for very large or
// very small values; trailing fraction zeros are never written.
std::string FloatToCompactStr(double x);
// FloatToCompactStr appended to out, without a text of its own in between.
void AppendFloatCompact(std::string &out, double x);
// The most characters PutFloatCompact writes.
inline constexpr std::size_t CompactFloatMaxLength = 32;
// FloatToCompactStr written at out with the decimal separator given, for writers that compose a
// text in place; returns the end. At most CompactFloatMaxLength characters.
char *PutFloatCompact(char *out, double x, char separator);
// s without trailing zeros of its fraction and without a separator left bare by them; zeros
// of the integer part, between fraction digits and of the exponent stay.
std::string StripTrailingZeros(std::string_view s);
// Fixed-point text with exactly n decimals.
std::string FloatToFixedStr(double x, int32_t n);
// FloatToCompactStr right-aligned in w characters, falling back to an exponent form with w - 4
// or w - 5 significant digits when it is too long; a text that still does not fit is not cut.
std::string FloatToWidthCompactStr(double x, int32_t w);
// FloatToFixedStr right-aligned in w characters, with as many of the n decimals as fit.
std::string FloatToWidthFixedStr(double x, int32_t w, int32_t n);
// Exponent form with p significant digits: one digit, the separator, the others, "E", the
// sign and the exponent ("1.500000E+10"); not stripped.
std::string FloatToExponentStr(double x, int32_t p);
// The decimal text with "0" prepended until it has at least n characters.
std::string IntToStrZeroPad(int32_t value, int32_t n);
char BoolToDigitChar(bool value);
// Every ',' and every current decimal separator replaced by '.'.
std::string NormalizeDecimalPoint(std::string_view text);

// The thousands separator that goes with the current decimal separator: '.' beside a decimal
// comma, ',' otherwise.
char ThousandSeparator();
// x written by a picture of digit places, as charts show their values: "0" a digit that is
// always written, "#" a digit written only when it counts, "." the decimal separator (written as
// the current one), "," anywhere in the integer part groups the integer digits by three with
// ThousandSeparator(). At least one integer digit is always written; fraction digits are
// rounded as FloatToFixedStr rounds them. Text before the first and after the last digit place
// is copied around the number. So "#,##0" writes 1234.5 as "1,235" ("1.235" under a decimal
// comma), "##0.#" writes 12.34 as "12.3" and 12 as "12", "0.00" writes 0.5 as "0.50".
std::string FormatFloatPattern(double x, std::string_view pattern);
// The same with the thousands grouped by the separator given; '\0' writes them ungrouped.
std::string FormatFloatPattern(double x, std::string_view pattern, char thousands);
// The most fraction digits the picture writes ("#,##0" 0, "##0.#" 1, "0.00##" 4): two values
// closer than one unit of that last place may be written alike.
int32_t PatternDecimals(std::string_view pattern);

// Integer reader: the trimmed text must be an optional sign and decimal digits (or hexadecimal
// digits after "$", "x" or "0x") within 32 bits. 0 and failed set otherwise.
int32_t StrToIntChecked(std::string_view text, bool &failed);
// As StrToIntChecked; 0 for an empty or invalid text, nothing reported.
int32_t StrToIntOrZero(std::string_view text);
// True when the text reads as an integer in full; leading spaces are skipped, nothing else is
// trimmed. value is meaningful only on true.
bool TryStrToInteger(std::string_view text, int32_t &value);

// Real reader: blanks trimmed, ',' and the current decimal separator read as '.', then an
// optional sign, digits with an optional fraction and an optional exponent, nothing else
// ("1,5", "1.5", " 1.5 " read; "", "abc", "1.5x", "1.234,5" fail). 0 and failed set otherwise.
double StrToRealChecked(std::string_view text, bool &failed);
double StrToRealOrZero(std::string_view text);
// As the real reader without trimming. value is meaningful only on true.
bool TryStrToReal(std::string_view text, double &value);
bool IsRealStr(std::string_view text);
// A sign or digit followed by digits only; not "+" or "-" alone. Any length.
bool IsIntegerStr(std::string_view text);

// Truth words in Dutch, English and German: "1", "TRUE", "WAAR", "WAHR", "YES", "JA" and "0",
// "FALSE", "ONWAAR", "UNWAHR", "NO", "NEIN" in any case, blanks around allowed. Any other text
// gives false and sets failed.
bool StrToBoolNL(std::string_view text, bool &failed);
// Only "true", "waar", "wahr", "false", "onwaar", "unwahr" in any case, untrimmed; value is
// left alone when the result is false.
bool TryStrToBoolNL(std::string_view text, bool &value);

} // namespace kelvo
