// The conversions of reals to text as they were first written (see earlier_numberformat.h).

#include "earlier_numberformat.h"

#include "base/localesettings.h"
#include "base/numberformat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kelvo::earlier {

namespace {

// A value as text digits with the decimal point after the first one, times ten to the exponent:
// 1234.5 is "123450000000000" with exponent 3.
struct Decimal {
    bool negative = false;
    std::string digits;
    int32_t exponent = 0;
};

// Takes a finite x, which the callers see to. Printing 14 decimals rounds to 15 significant
// digits, so 0.1 + 0.2 becomes a 3 followed by zeros and the binary remainder is gone before any
// further rounding.
Decimal ToDecimal(double x)
{
    Decimal d;
    d.negative = std::signbit(x);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::abs(x));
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

// Keeps the first count digits, rounding half up on the next digit alone. A carry through all of
// them gives one digit more than count and raises d.exponent: "9996..." with count 3 becomes
// "1000". Callers must therefore read the exponent after this call.
std::string RoundDigits(Decimal &d, int32_t count)
{
    if (count >= static_cast<int32_t>(d.digits.size())) {
        std::string r = d.digits;
        r.append(static_cast<std::size_t>(count) - d.digits.size(), '0');
        return r;
    }
    // A negative count means that even the first digit lies beyond the place after the last one
    // kept, so nothing can round up. A count of 0 can still give "1": 0.5 without decimals becomes
    // 1.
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
    // NaN is tested first because it compares false with 0 and would otherwise come out as "INF".
    if (std::isnan(x))
        return "NAN";
    return x < 0 ? "-INF" : "INF";
}

} // namespace

// Writes x with n decimals, a negative n counting as 0. For 1234.567 and n = 2 the exponent is 3,
// so 3 + 1 + 2 = 6 digits are kept, "123457", of which 4 go before the separator: 1234.57.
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
        const int32_t count = d.exponent + 1 + n;
        std::string kept = RoundDigits(d, count);
        // Computed after the rounding, which may have raised the exponent: 9.996 with 2 decimals
        // gives "1000" and now 2 integer digits, so 10.00.
        const int32_t intDigits = d.exponent + 1;
        if (kept.empty()) {
            intPart = "0";
        } else if (intDigits <= 0) {
            intPart = "0";
            // Zeros between the separator and the first digit: 0.00123 with 4 decimals keeps "12"
            // at exponent -3, so two zeros go before it and the result is 0.0012.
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
    // Zero, and a value too small to leave a digit, arrive here without decimals and are filled up
    // to n.
    if (fracPart.size() < static_cast<std::size_t>(n))
        fracPart.append(static_cast<std::size_t>(n) - fracPart.size(), '0');
    fracPart.resize(static_cast<std::size_t>(n));
    // A negative value that rounds to nothing loses its sign: -0.001 with 2 decimals is 0.00.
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

// Writes x with p significant digits, at least 1, and an exponent that has a sign but no leading
// zeros: 0.00000015 with p = 2 gives 1.5E-7. Zero gets p zeros and E+0, without a sign even for
// -0.0.
std::string ExponentStr(double x, int32_t p)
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
        // A carry leaves p + 1 digits, the last a zero: 9.996 with p = 3 gives "1000", cut to
        // "100" with exponent 1, so 1.00E+1.
        mantissa.resize(static_cast<std::size_t>(p));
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

std::string CompactStr(double x)
{
    if (x == 0.0)
        return "0";
    if (!std::isfinite(x))
        return NonFinite(x);
    // Gives up at most two digits to get within 10 characters: 1.23456789e15 goes from
    // 1.234568E+15 through 1.23457E+15 to 1.2346E+15. The third attempt is taken without measuring
    // it.
    auto exponentForm = [x](int32_t p) {
        std::string s = StripTrailingZeros(ExponentStr(x, p));
        if (s.size() > 10)
            s = StripTrailingZeros(ExponentStr(x, p - 1));
        if (s.size() > 10)
            s = StripTrailingZeros(ExponentStr(x, p - 2));
        return s;
    };
    int32_t decimals;
    if (x > 0) {
        if (x < 1e-6 || x >= 1e10)
            return exponentForm(7);
        // Integer digits, separator and decimals together fill ten characters: from 1000 on there
        // are 5 decimals, as in 1234.56789.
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
        // The minus sign takes one of the ten places, so the limits lie a power of ten closer in
        // and each size gets one decimal less than its positive counterpart: -1234.56789 becomes
        // -1234.5679.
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

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads the whole of s as leading spaces, a sign, digits with an optional '.', and an optional
// exponent. Anything left over, even a trailing space, makes it fail, and value is written only on
// success.
bool ConvertReal(std::string_view s, double &value)
{
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    std::string clean;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        // The sign is kept out of clean because from_chars does not accept a leading '+'.
        negative = s[i] == '-';
        ++i;
    }
    int32_t mantissaDigits = 0;
    // Index of the first digit that is not 0, counted over integer and fraction digits together: 3
    // for "0.005". It stays -1 when all digits are zero.
    int32_t firstNonZero = -1;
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
        // The cap keeps stoll from throwing on a long exponent. This number only helps to tell too
        // large from too small below; from_chars reads the exponent from clean itself.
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
        // from_chars reports overflow and underflow with the same code, so the place of the first
        // non-zero digit decides: "1e400" gives 1 - 0 + 400 = 401 and is refused, "1e-400" gives
        // -399 and is read as 0.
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

bool TryStrToReal(std::string_view text, double &value)
{
    if (text.empty() || text[0] == 'E' || text[0] == 'e')
        return false;
    const char sep = DecimalSeparator();
    std::string r(text);
    // A comma and the current separator both count as the decimal point, so "1,5" is 1.5 under any
    // setting. Thousands separators do not fit: "1.234,5" becomes "1.234.5" and is refused at the
    // second point.
    for (char &c : r)
        if (c == ',' || c == sep)
            c = '.';
    return ConvertReal(r, value);
}

} // namespace kelvo::earlier
