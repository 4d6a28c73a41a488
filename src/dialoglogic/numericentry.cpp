#include "dialoglogic/numericentry.h"

#include "base/localesettings.h"
#include "base/numberformat.h"
#include "base/utils.h"
#include "base/vertaal.h"

#include <cmath>
#include <limits>

namespace kelvo {

namespace {

// One number without operator: optional sign, digits, fraction, exponent; finite.
bool ConvertOne(std::string_view text, double &value, std::int32_t &code)
{
    const std::string t = Trim(text);
    double v = 0.0;
    if (t.empty() || !TryStrToReal(t, v)) {
        value = 0.0;
        code = ecNoNumber;
        return false;
    }
    if (!std::isfinite(v)) {
        value = 0.0;
        code = ecNotFinite;
        return false;
    }
    value = v;
    code = 0;
    return true;
}

bool IsOperator(char c)
{
    return c == '*' || c == '+' || c == '-' || c == '/';
}

// Decimal digits with an optional sign, nothing else.
bool IsPlainInteger(std::string_view t)
{
    return IsIntegerStr(t);
}

} // namespace

std::string FloatToEditText(double x)
{
    return FloatToCompactStr(x);
}

void EvalRealExpression(std::string_view text, double &value, std::int32_t &code)
{
    const std::string t = Trim(text);
    if (ConvertOne(t, value, code)) {
        return;
    }
    const std::int32_t wholeCode = code;
    // The first operator from the second character to the one before last that does not belong
    // to an exponent.
    std::size_t at = std::string::npos;
    for (std::size_t i = 1; i + 1 < t.size(); ++i) {
        if (IsOperator(t[i]) && t[i - 1] != 'E' && t[i - 1] != 'e') {
            at = i;
            break;
        }
    }
    if (at == std::string::npos) {
        value = 0.0;
        code = wholeCode;
        return;
    }
    double left = 0.0;
    double right = 0.0;
    std::int32_t leftCode = 0;
    std::int32_t rightCode = 0;
    const bool leftOk = ConvertOne(t.substr(0, at), left, leftCode);
    const bool rightOk = ConvertOne(std::string_view(t).substr(at + 1, 255), right, rightCode);
    if (!leftOk || !rightOk) {
        value = 0.0;
        code = !leftOk ? leftCode : rightCode;
        return;
    }
    double result = 0.0;
    switch (t[at]) {
    case '*':
        result = left * right;
        break;
    case '+':
        result = left + right;
        break;
    case '-':
        result = left - right;
        break;
    default:
        if (right == 0.0) {
            value = 0.0;
            code = ecDivisionByZero;
            return;
        }
        result = left / right;
        break;
    }
    if (!std::isfinite(result)) {
        value = 0.0;
        code = ecNotFinite;
        return;
    }
    value = result;
    code = 0;
}

void EvalIntegerExpressionWide(std::string_view text, std::int64_t &value, std::int32_t &code)
{
    constexpr std::int64_t low32 = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high32 = std::numeric_limits<std::int32_t>::max();
    const std::string t = Trim(text);
    if (IsPlainInteger(t)) {
        // Count on overflow of the digits themselves: saturate at the 64-bit limits.
        const bool negative = t[0] == '-';
        std::size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
        std::int64_t magnitude = 0;
        bool saturated = false;
        for (; i < t.size(); ++i) {
            const int digit = t[i] - '0';
            if (magnitude > (std::numeric_limits<std::int64_t>::max() - digit) / 10) {
                saturated = true;
                break;
            }
            magnitude = magnitude * 10 + digit;
        }
        if (saturated) {
            value = negative ? std::numeric_limits<std::int64_t>::min()
                             : std::numeric_limits<std::int64_t>::max();
        } else {
            value = negative ? -magnitude : magnitude;
        }
        code = (value < low32 || value > high32) ? ecBeyond32Bits : 0;
        return;
    }
    double real = 0.0;
    EvalRealExpression(NormalizeDecimalPoint(t), real, code);
    if (code != 0) {
        value = 0;
        return;
    }
    const double nearest = std::nearbyint(real);
    if (!(std::fabs(real - nearest) < 0.001)) {
        value = 0;
        code = ecNotWhole;
        return;
    }
    if (nearest >= 9.2e18) {
        value = std::numeric_limits<std::int64_t>::max();
    } else if (nearest <= -9.2e18) {
        value = std::numeric_limits<std::int64_t>::min();
    } else {
        value = static_cast<std::int64_t>(nearest);
    }
    code = (value < low32 || value > high32) ? ecBeyond32Bits : 0;
}

void EvalIntegerExpression(std::string_view text, std::int32_t &value, std::int32_t &code)
{
    std::int64_t wide = 0;
    EvalIntegerExpressionWide(text, wide, code);
    value = code == 0 ? static_cast<std::int32_t>(wide) : 0;
}

RealEvaluation EvaluateRealEdit(std::string_view text, bool modified, double stored, double min,
                                double max)
{
    RealEvaluation result;
    double number = 0.0;
    if (text.empty()) {
        number = 0.0;
    } else if (modified) {
        std::int32_t code = 0;
        EvalRealExpression(NormalizeDecimalPoint(text), number, code);
        if (code != 0) {
            result.outcome = EditOutcome::Invalid;
            result.number = stored;
            return result;
        }
    } else {
        number = stored;
    }
    result.number = number;
    if (std::isnan(number) || number < min) {
        result.outcome = EditOutcome::TooSmall;
    } else if (number > max) {
        result.outcome = EditOutcome::TooLarge;
    } else {
        result.outcome = modified ? EditOutcome::Changed : EditOutcome::Unchanged;
    }
    return result;
}

IntegerEvaluation EvaluateIntegerEdit(std::string_view text, bool modified, std::int32_t stored,
                                      std::int32_t min, std::int32_t max)
{
    IntegerEvaluation result;
    std::int64_t number = 0;
    if (text.empty()) {
        number = 0;
    } else if (modified) {
        std::int32_t code = 0;
        EvalIntegerExpressionWide(text, number, code);
        if (code != 0 && code != ecBeyond32Bits) {
            result.outcome = EditOutcome::Invalid;
            result.number = stored;
            return result;
        }
    } else {
        number = stored;
    }
    if (number < min) {
        result.outcome = EditOutcome::TooSmall;
        // Beyond 32 bits the number itself cannot be handed back: the limit stands for it.
        result.number = number < std::numeric_limits<std::int32_t>::min()
                            ? min
                            : static_cast<std::int32_t>(number);
    } else if (number > max) {
        result.outcome = EditOutcome::TooLarge;
        result.number = number > std::numeric_limits<std::int32_t>::max()
                            ? max
                            : static_cast<std::int32_t>(number);
    } else {
        result.number = static_cast<std::int32_t>(number);
        result.outcome = modified ? EditOutcome::Changed : EditOutcome::Unchanged;
    }
    return result;
}

std::string BadValueMessage(std::string_view name, EditOutcome outcome, std::string_view limit)
{
    std::string text(name);
    text += ": ";
    switch (outcome) {
    case EditOutcome::Invalid:
        return text + vertaal("Vedits", "Ongeldige waarde.");
    case EditOutcome::TooLarge:
        return text + vertaal("Vedits", "Waarde te groot. Maximaal") + " " + std::string(limit) +
               ".";
    case EditOutcome::TooSmall:
        return text + vertaal("Vedits", "Waarde te klein. Minimaal") + " " + std::string(limit) +
               ".";
    default:
        return {};
    }
}

std::int32_t CorrectSpinText(std::string_view text, std::int32_t min, std::int32_t max)
{
    const std::string trimmed = Trim(text);
    std::size_t i = 0;
    if (!trimmed.empty() && (trimmed[0] == '-' || trimmed[0] == '+'))
        i = 1;
    if (i >= trimmed.size())
        return min;
    std::int64_t value = 0;
    for (; i < trimmed.size(); ++i) {
        const char c = trimmed[i];
        if (c < '0' || c > '9')
            return min;
        // Past 2^40 the number is beyond any limit; it keeps that size.
        if (value < (std::int64_t{1} << 40))
            value = value * 10 + (c - '0');
    }
    if (trimmed[0] == '-')
        value = -value;
    if (value < min)
        return min;
    if (value > max)
        return max;
    return static_cast<std::int32_t>(value);
}

} // namespace kelvo
