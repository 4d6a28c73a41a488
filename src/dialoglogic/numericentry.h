#pragma once

// Reading and showing the numbers of the numeric edit fields: the display form of a value, the
// parser that takes either decimal separator and one arithmetic operation, and the evaluation of
// a field's text against its limits. No widgets here; the edit controls call these.

#include <cstdint>
#include <string>
#include <string_view>

namespace kelvo {

// The display text of a real field: the compact form with the current decimal separator
// ("100000000", "1.2346E+10", "-1E-6", "0.66666667").
std::string FloatToEditText(double x);

// Result codes of the parsers besides 0 (success).
inline constexpr std::int32_t ecNoNumber = 1; // the text is no number and no operation
inline constexpr std::int32_t ecDivisionByZero = -1;
inline constexpr std::int32_t ecNotWhole = -2;     // a real farther than 0.001 from a whole number
inline constexpr std::int32_t ecNotFinite = -3;    // "1e999", "1e300*1e300"
inline constexpr std::int32_t ecBeyond32Bits = -4; // a whole number outside the 32-bit range

// Parses a real: the trimmed text as one number (optional sign, digits, fraction, exponent), or
// else as two such numbers joined by one of "*", "+", "-", "/" (the first operator from the
// second character on that does not follow an "E" or "e", so "1e-3" stays one number and
// "3--2" is 3 - -2). The text is taken as it is: call NormalizeDecimalPoint (base/numberformat.h)
// first. On failure the value is 0 and the code not 0.
void EvalRealExpression(std::string_view text, double &value, std::int32_t &code);

// Parses a whole number: the trimmed text as decimal digits with an optional sign, or else a
// real (as EvalRealExpression, after normalising the separator) that lies less than 0.001 from
// a whole number. Beyond the 32-bit range the code is ecBeyond32Bits and the value 0.
void EvalIntegerExpression(std::string_view text, std::int32_t &value, std::int32_t &code);
// The same with the wide result: on ecBeyond32Bits the value holds the whole number (a real
// beyond the 64-bit range gives the 64-bit limit of its sign).
void EvalIntegerExpressionWide(std::string_view text, std::int64_t &value, std::int32_t &code);

// What a field's text amounts to.
enum class EditOutcome : std::uint8_t {
    Unchanged = 0, // not modified, within the limits
    Changed = 1,   // modified, parses, within the limits
    Invalid = 2,   // modified and does not parse
    TooLarge = 3,  // above the maximum
    TooSmall = 4,  // below the minimum
};

struct RealEvaluation {
    EditOutcome outcome = EditOutcome::Unchanged;
    // The number: the stored value for unparsable text, the offending number when out of range.
    double number = 0.0;
};

struct IntegerEvaluation {
    EditOutcome outcome = EditOutcome::Unchanged;
    // As for reals; a whole number beyond 32 bits gives the limit it passes.
    std::int32_t number = 0;
};

// Evaluates a field. An empty text is the number 0; a text that is not modified is not parsed
// and stands for the stored value; a modified text is normalised and parsed. The minimum is
// tested first, then the maximum (both inclusive); a number that is not a number (NaN) never
// passes.
RealEvaluation EvaluateRealEdit(std::string_view text, bool modified, double stored, double min,
                                double max);
IntegerEvaluation EvaluateIntegerEdit(std::string_view text, bool modified, std::int32_t stored,
                                      std::int32_t min, std::int32_t max);

// True for the outcomes a field accepts (unchanged or changed and valid).
inline bool IsAccepted(EditOutcome outcome)
{
    return outcome == EditOutcome::Unchanged || outcome == EditOutcome::Changed;
}

// The value of a spin field's text when the field is left: the whole number it holds brought
// within the limits (a number beyond 32 bits to its nearest limit), and the minimum for a text
// that is no whole number.
std::int32_t CorrectSpinText(std::string_view text, std::int32_t min, std::int32_t max);

// The report of a bad field: name + ": " + "Ongeldige waarde.", or + "Waarde te groot.
// Maximaal" / "Waarde te klein. Minimaal" + " " + limit + "."; the words translated. Empty for
// an accepted outcome.
std::string BadValueMessage(std::string_view name, EditOutcome outcome, std::string_view limit);

} // namespace kelvo
