#include "base/numberformat.h"

#include "base/localesettings.h"
#include "base/utils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kelvo {

namespace {

// A finite non-zero real as decimal digits d1 d2 d3 ... (no leading zero) with the value
// d1.d2d3... x 10^exponent.
struct Decimal {
    bool negative = false;
    std::string digits;
    int32_t exponent = 0;
};

// The value with 15 significant digits, correctly rounded from its binary form.
Decimal ToDecimal(double x)
{
    Decimal d;
    d.negative = std::signbit(x);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::abs(x));
    // "d.dddddddddddddde+XX"
    const char *p = buf;
    d.digits += *p++;
    if (*p == '.')
        ++p;
    while (*p >= '0' && *p <= '9')
        d.digits += *p++;
    if (*p == 'e')
        d.exponent = static_cast<int32_t>(std::strtol(p + 1, nullptr, 10));
    return d;
}

// Keeps the first `count` digits, rounding half away from zero on the digit after them. A
// carry past the first digit raises the exponent; count <= 0 keeps nothing (but a carry
// from the first digit). Returns the kept digits, possibly empty.
std::string RoundDigits(Decimal &d, int32_t count)
{
    if (count >= static_cast<int32_t>(d.digits.size())) {
        std::string r = d.digits;
        r.append(static_cast<std::size_t>(count) - d.digits.size(), '0');
        return r;
    }
    if (count < 0)
        return {};
    std::string r = d.digits.substr(0, static_cast<std::size_t>(count));
    if (d.digits[static_cast<std::size_t>(count)] >= '5') {
        int32_t i = count - 1;
        while (i >= 0 && r[static_cast<std::size_t>(i)] == '9') {
            r[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++r[static_cast<std::size_t>(i)];
        } else {
            r.insert(r.begin(), '1');
            ++d.exponent;
        }
    }
    return r;
}

std::string NonFinite(double x)
{
    if (std::isnan(x))
        return "NAN";
    return x < 0 ? "-INF" : "INF";
}

std::string FixedForm(double x, int32_t n)
{
    if (!std::isfinite(x))
        return NonFinite(x);
    if (n < 0)
        n = 0;
    const char sep = DecimalSeparator();
    std::string intPart;
    std::string fracPart;
    bool negative = false;
    if (x != 0.0) {
        Decimal d = ToDecimal(x);
        negative = d.negative;
        // Digits in front of the last decimal kept: exponent + 1 of the integer part, n after.
        const int32_t count = d.exponent + 1 + n;
        std::string kept = RoundDigits(d, count);
        // After rounding the value is 0.kept x 10^(exponent + 1), with kept possibly one
        // digit longer (carry) and the exponent raised with it.
        const int32_t intDigits = d.exponent + 1;
        if (kept.empty()) {
            intPart = "0";
        } else if (intDigits <= 0) {
            intPart = "0";
            fracPart = std::string(static_cast<std::size_t>(-intDigits), '0') + kept;
        } else {
            intPart = kept.substr(0, static_cast<std::size_t>(intDigits));
            if (intPart.size() < static_cast<std::size_t>(intDigits))
                intPart.append(static_cast<std::size_t>(intDigits) - intPart.size(), '0');
            if (kept.size() > static_cast<std::size_t>(intDigits))
                fracPart = kept.substr(static_cast<std::size_t>(intDigits));
        }
    } else {
        intPart = "0";
    }
    if (fracPart.size() < static_cast<std::size_t>(n))
        fracPart.append(static_cast<std::size_t>(n) - fracPart.size(), '0');
    fracPart.resize(static_cast<std::size_t>(n));
    const bool allZero = intPart.find_first_not_of('0') == std::string::npos &&
                         fracPart.find_first_not_of('0') == std::string::npos;
    std::string r = negative && !allZero ? "-" : "";
    r += intPart;
    if (n > 0) {
        r += sep;
        r += fracPart;
    }
    return r;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The standard integer conversion: leading spaces skipped, then the whole rest must be read.
bool ConvertInteger(std::string_view s, int32_t &value)
{
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    int base = 10;
    if (i < s.size() && s[i] == '$') {
        base = 16;
        ++i;
    } else if (i < s.size() && (s[i] == 'x' || s[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= s.size())
        return false;
    int64_t magnitude = 0;
    const int64_t limit = negative ? 2147483648LL : 2147483647LL;
    for (; i < s.size(); ++i) {
        const int v = base == 16 ? HexDigitValue(s[i]) : (IsDigit(s[i]) ? s[i] - '0' : -1);
        if (v < 0)
            return false;
        magnitude = magnitude * base + v;
        if (magnitude > limit)
            return false;
    }
    value = static_cast<int32_t>(negative ? -magnitude : magnitude);
    return true;
}

// The standard real conversion on a text with '.' as decimal mark: leading spaces skipped,
// then sign, digits, optional fraction, optional exponent, and nothing after. At least one
// digit is required in front of the exponent, so a bare "E5" is no number.
bool ConvertReal(std::string_view s, double &value)
{
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    std::string clean;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    int32_t mantissaDigits = 0;
    int32_t firstNonZero = -1; // position of the first non-zero digit relative to the point
    int32_t intDigits = 0;
    int32_t fracIndex = 0;
    while (i < s.size() && IsDigit(s[i])) {
        if (firstNonZero < 0 && s[i] != '0')
            firstNonZero = intDigits;
        clean += s[i++];
        ++mantissaDigits;
        ++intDigits;
    }
    if (i < s.size() && s[i] == '.') {
        clean += s[i++];
        while (i < s.size() && IsDigit(s[i])) {
            if (firstNonZero < 0 && s[i] != '0')
                firstNonZero = intDigits + fracIndex;
            ++fracIndex;
            clean += s[i++];
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return false;
    int64_t exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        clean += s[i++];
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            clean += s[i++];
        std::size_t expDigits = 0;
        std::string expText;
        while (i < s.size() && IsDigit(s[i])) {
            expText += s[i];
            clean += s[i++];
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
        exponent = expText.size() > 9 ? 999999999 : std::stoll(expText);
        if (clean[clean.size() - expDigits - 1] == '-')
            exponent = -exponent;
    }
    if (i != s.size())
        return false;
    double v = 0.0;
    const auto res =
        std::from_chars(clean.data(), clean.data() + clean.size(), v, std::chars_format::general);
    if (res.ptr != clean.data() + clean.size())
        return false;
    if (res.ec == std::errc::result_out_of_range) {
        // Too large is an error; too small is zero.
        const int64_t magnitude = static_cast<int64_t>(intDigits) - firstNonZero + exponent;
        if (firstNonZero >= 0 && magnitude > 0)
            return false;
        v = 0.0;
    } else if (res.ec != std::errc()) {
        return false;
    }
    value = negative ? -v : v;
    return true;
}

} // namespace

std::string StripTrailingZeros(std::string_view s)
{
    const char sep = DecimalSeparator();
    std::string out;
    std::string held;
    bool inFraction = false;
    for (const char c : s) {
        if (c == sep && !inFraction) {
            held += c;
            inFraction = true;
        } else if (inFraction && c >= '1' && c <= '9') {
            out += held;
            held.clear();
            out += c;
        } else if (inFraction && c == '0') {
            held += c;
        } else if (c == '+' || c == '-' || c == 'E' || c == 'e') {
            held.clear();
            inFraction = false;
            out += c;
        } else {
            out += c;
        }
    }
    return out;
}

std::string FloatToExponentStr(double x, int32_t p)
{
    if (!std::isfinite(x))
        return NonFinite(x);
    if (p < 1)
        p = 1;
    const char sep = DecimalSeparator();
    std::string mantissa;
    int32_t exponent = 0;
    bool negative = false;
    if (x == 0.0) {
        mantissa = std::string(static_cast<std::size_t>(p), '0');
    } else {
        Decimal d = ToDecimal(x);
        negative = d.negative;
        mantissa = RoundDigits(d, p);
        mantissa.resize(static_cast<std::size_t>(p)); // a carry gave one digit more: all zeros
        exponent = d.exponent;
    }
    std::string r = negative ? "-" : "";
    r += mantissa[0];
    if (p > 1) {
        r += sep;
        r += mantissa.substr(1);
    }
    r += 'E';
    r += exponent < 0 ? '-' : '+';
    r += std::to_string(std::abs(exponent));
    return r;
}

std::string FloatToCompactStr(double x)
{
    if (x == 0.0)
        return "0";
    if (!std::isfinite(x))
        return NonFinite(x);
    auto exponentForm = [x](int32_t p) {
        std::string s = StripTrailingZeros(FloatToExponentStr(x, p));
        if (s.size() > 10)
            s = StripTrailingZeros(FloatToExponentStr(x, p - 1));
        if (s.size() > 10)
            s = StripTrailingZeros(FloatToExponentStr(x, p - 2));
        return s;
    };
    int32_t decimals;
    if (x > 0) {
        if (x < 1e-6 || x >= 1e10)
            return exponentForm(7);
        decimals = x >= 1e8   ? 0
                   : x >= 1e7 ? 1
                   : x >= 1e6 ? 2
                   : x >= 1e5 ? 3
                   : x >= 1e4 ? 4
                   : x >= 1e3 ? 5
                   : x >= 1e2 ? 6
                   : x >= 10  ? 7
                              : 8;
    } else {
        if (x <= -1e9 || x > -1e-5)
            return exponentForm(6);
        decimals = x <= -1e7   ? 0
                   : x <= -1e6 ? 1
                   : x <= -1e5 ? 2
                   : x <= -1e4 ? 3
                   : x <= -1e3 ? 4
                   : x <= -1e2 ? 5
                   : x <= -10  ? 6
                               : 7;
    }
    return StripTrailingZeros(FixedForm(x, decimals));
}

std::string FloatToFixedStr(double x, int32_t n)
{
    return FixedForm(x, n);
}

std::string FloatToWidthCompactStr(double x, int32_t w)
{
    std::string s = FloatToCompactStr(x);
    if (CharLength(s) > w)
        s = FloatToExponentStr(x, w - 4);
    if (CharLength(s) > w)
        s = FloatToExponentStr(x, w - 5);
    return PadLeftSpaces(s, w);
}

std::string FloatToWidthFixedStr(double x, int32_t w, int32_t n)
{
    std::string s = FloatToFixedStr(x, n);
    while (CharLength(s) > w && n >= 1) {
        --n;
        s = FloatToFixedStr(x, n);
    }
    if (CharLength(s) > w)
        s = FloatToExponentStr(x, w - 4);
    if (CharLength(s) > w)
        s = FloatToExponentStr(x, w - 5);
    return PadLeftSpaces(s, w);
}

std::string IntToStrZeroPad(int32_t value, int32_t n)
{
    std::string s = std::to_string(value);
    while (static_cast<int32_t>(s.size()) < n)
        s.insert(s.begin(), '0');
    return s;
}

char BoolToDigitChar(bool value)
{
    return value ? '1' : '0';
}

std::string NormalizeDecimalPoint(std::string_view text)
{
    const char sep = DecimalSeparator();
    std::string r(text);
    for (char &c : r)
        if (c == ',' || c == sep)
            c = '.';
    return r;
}

char ThousandSeparator()
{
    return DecimalSeparator() == ',' ? '.' : ',';
}

std::string FormatFloatPattern(double x, std::string_view pattern)
{
    const auto isPlace = [](char c) { return c == '0' || c == '#' || c == '.' || c == ','; };
    std::size_t first = 0;
    while (first < pattern.size() && !isPlace(pattern[first]))
        ++first;
    std::size_t last = pattern.size();
    while (last > first && !isPlace(pattern[last - 1]))
        --last;
    const std::string_view prefix = pattern.substr(0, first);
    const std::string_view suffix = pattern.substr(last);
    const std::string_view places = pattern.substr(first, last - first);
    const std::size_t point = places.find('.');
    const std::string_view intPlaces = places.substr(0, point);
    const std::string_view fracPlaces =
        point == std::string_view::npos ? std::string_view() : places.substr(point + 1);
    const auto count = [](std::string_view s, char c) {
        return static_cast<int32_t>(std::count(s.begin(), s.end(), c));
    };
    const bool grouped = intPlaces.find(',') != std::string_view::npos;
    const int32_t minInt = std::max<int32_t>(1, count(intPlaces, '0'));
    const int32_t minFrac = count(fracPlaces, '0');
    const int32_t maxFrac = minFrac + count(fracPlaces, '#');

    std::string out(prefix);
    if (!std::isfinite(x)) {
        out += NonFinite(x);
        out += suffix;
        return out;
    }
    std::string fixed = FixedForm(x, maxFrac);
    bool negative = false;
    if (!fixed.empty() && fixed[0] == '-') {
        negative = true;
        fixed.erase(0, 1);
    }
    const std::size_t sep = fixed.find(DecimalSeparator());
    std::string intDigits = fixed.substr(0, sep);
    std::string fracDigits = sep == std::string::npos ? std::string() : fixed.substr(sep + 1);
    while (static_cast<int32_t>(fracDigits.size()) > minFrac && fracDigits.back() == '0')
        fracDigits.pop_back();
    while (static_cast<int32_t>(intDigits.size()) > minInt && intDigits.front() == '0')
        intDigits.erase(0, 1);
    while (static_cast<int32_t>(intDigits.size()) < minInt)
        intDigits.insert(intDigits.begin(), '0');
    if (grouped) {
        const char thousands = ThousandSeparator();
        for (auto i = static_cast<std::ptrdiff_t>(intDigits.size()) - 3; i > 0; i -= 3)
            intDigits.insert(static_cast<std::size_t>(i), 1, thousands);
    }
    if (negative)
        out += '-';
    out += intDigits;
    if (!fracDigits.empty()) {
        out += DecimalSeparator();
        out += fracDigits;
    }
    out += suffix;
    return out;
}

int32_t StrToIntChecked(std::string_view text, bool &failed)
{
    const std::string t = Trim(text);
    int32_t v = 0;
    if (t.empty() || !ConvertInteger(t, v)) {
        failed = true;
        return 0;
    }
    return v;
}

int32_t StrToIntOrZero(std::string_view text)
{
    bool failed = false;
    return StrToIntChecked(text, failed);
}

bool TryStrToInteger(std::string_view text, int32_t &value)
{
    return ConvertInteger(text, value);
}

double StrToRealChecked(std::string_view text, bool &failed)
{
    const std::string t = Trim(text);
    double v = 0.0;
    if (t.empty() || !ConvertReal(NormalizeDecimalPoint(t), v)) {
        failed = true;
        return 0.0;
    }
    return v;
}

double StrToRealOrZero(std::string_view text)
{
    bool failed = false;
    return StrToRealChecked(text, failed);
}

bool TryStrToReal(std::string_view text, double &value)
{
    if (text.empty() || text[0] == 'E' || text[0] == 'e')
        return false;
    return ConvertReal(NormalizeDecimalPoint(text), value);
}

bool IsRealStr(std::string_view text)
{
    double v = 0.0;
    return TryStrToReal(text, v);
}

bool IsIntegerStr(std::string_view text)
{
    if (text.empty() || text == "-" || text == "+")
        return false;
    if (!(text[0] == '+' || text[0] == '-' || IsDigit(text[0])))
        return false;
    for (std::size_t i = 1; i < text.size(); ++i)
        if (!IsDigit(text[i]))
            return false;
    return true;
}

bool StrToBoolNL(std::string_view text, bool &failed)
{
    const std::string t = UpperStr(Trim(text));
    if (t.empty()) {
        failed = true;
        return false;
    }
    for (const char *w : {"1", "TRUE", "WAAR", "WAHR", "YES", "JA"})
        if (t == w)
            return true;
    for (const char *w : {"0", "FALSE", "ONWAAR", "UNWAHR", "NO", "NEIN"})
        if (t == w)
            return false;
    failed = true;
    return false;
}

bool TryStrToBoolNL(std::string_view text, bool &value)
{
    for (const char *w : {"true", "waar", "wahr"})
        if (SameTextAscii(text, w)) {
            value = true;
            return true;
        }
    for (const char *w : {"false", "onwaar", "unwahr"})
        if (SameTextAscii(text, w)) {
            value = false;
            return true;
        }
    return false;
}

} // namespace kelvo
