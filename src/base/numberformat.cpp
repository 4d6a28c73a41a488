#include "base/numberformat.h"

#include "base/localesettings.h"
#include "base/utils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace kelvo {

namespace {

// A finite non-zero real as its first 15 significant decimal digits d1 d2 ... d15 (no leading
// zero) with the value d1.d2d3... x 10^exponent.
struct Decimal {
    bool negative = false;
    char digits[15];
    int32_t exponent = 0;
};

// The exponent of a text "e+XX" or "e-XXX" that ends at `end`.
int32_t ReadExponent(const char *e, const char *end)
{
    int32_t exponent = 0;
    for (const char *p = e + 2; p < end; ++p)
        exponent = exponent * 10 + (*p - '0');
    return e[1] == '-' ? -exponent : exponent;
}

// The first 15 significant digits of a positive value, correctly rounded (as printf's "%.14e"
// gives them).
void RoundedDigits(double magnitude, Decimal &d)
{
    char buf[32];
    const char *end =
        std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 14).ptr;
    // "d.dddddddddddddde+XX"
    d.digits[0] = buf[0];
    std::memcpy(d.digits + 1, buf + 2, 14);
    d.exponent = ReadExponent(buf + 16, end);
}

// The value with 15 significant digits, correctly rounded from its binary form, without the C
// library's multi-precision path. For a normal value the shortest digits S that read back as it
// come first (the standard asks for the one nearest to the value among the shortest):
// - at most 15 digits: they are the rounded ones, padded with zeros, since the value lies within
//   half a unit in its last place of them, which is less than half a unit of the 15th digit;
// - 16 or 17 digits, except 16 ending in 5: S rounded on its 16th digit. A midpoint M between
//   two 15-digit decimals (16 digits ending in 5) that separated the value from S would lie
//   between them, so it would read back as the value too, with no more digits than S and nearer
//   to the value than S, which S excludes; and S is no midpoint itself;
// - 16 digits ending in 5: S may be such a midpoint, and the exact digits are asked for.
// (A subnormal value has fewer bits, and its shortest digits can be far from its 15 rounded
// ones.)
Decimal ToDecimal(double x)
{
    Decimal d;
    d.negative = std::signbit(x);
    const double magnitude = std::abs(x);
    if (magnitude >= std::numeric_limits<double>::min()) {
        char buf[32];
        // "d.ddde+XX", or "de+XX" for one digit
        const char *end =
            std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific).ptr;
        char digits[17];
        int32_t count = 1;
        digits[0] = buf[0];
        const char *e = buf + 1;
        if (*e == '.') {
            ++e;
            while (*e != 'e')
                digits[count++] = *e++;
        }
        d.exponent = ReadExponent(e, end);
        if (count <= 15) {
            std::memcpy(d.digits, digits, static_cast<std::size_t>(count));
            std::memset(d.digits + count, '0', static_cast<std::size_t>(15 - count));
            return d;
        }
        if (count == 17 || digits[15] != '5') {
            std::memcpy(d.digits, digits, 15);
            if (digits[15] >= '5') {
                int32_t i = 14;
                while (i >= 0 && d.digits[i] == '9')
                    d.digits[i--] = '0';
                if (i >= 0) {
                    ++d.digits[i];
                } else {
                    d.digits[0] = '1';
                    ++d.exponent;
                }
            }
            return d;
        }
    }
    RoundedDigits(magnitude, d);
    return d;
}

// The first `count` digits of a decimal, rounded half away from zero on the digit after them:
// `length` digits followed by `zeros` zeros (the digits after the 15th are zeros). A carry past
// the first digit raises the decimal's exponent; count <= 0 keeps nothing (but a carry from the
// first digit).
struct KeptDigits {
    char digits[16];
    int32_t length = 0;
    int64_t zeros = 0;
    int64_t size() const { return length + zeros; }
};

KeptDigits RoundDigits(Decimal &d, int64_t count)
{
    KeptDigits k;
    if (count >= 15) {
        std::memcpy(k.digits, d.digits, 15);
        k.length = 15;
        k.zeros = count - 15;
        return k;
    }
    if (count < 0)
        return k;
    const auto n = static_cast<int32_t>(count);
    std::memcpy(k.digits, d.digits, static_cast<std::size_t>(n));
    k.length = n;
    if (d.digits[n] >= '5') {
        int32_t i = n - 1;
        while (i >= 0 && k.digits[i] == '9') {
            k.digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            ++k.digits[i];
        } else {
            std::memmove(k.digits + 1, k.digits, static_cast<std::size_t>(n));
            k.digits[0] = '1';
            ++k.length;
            ++d.exponent;
        }
    }
    return k;
}

std::string_view NonFinite(double x)
{
    if (std::isnan(x))
        return "NAN";
    return x < 0 ? "-INF" : "INF";
}

// The digits from `from` up to `to` of the kept digits (zeros beyond them), written at p;
// returns the end.
char *PutKept(char *p, const KeptDigits &k, int64_t from, int64_t to)
{
    if (from >= to)
        return p;
    if (from < k.length) {
        const int64_t upTo = std::min<int64_t>(to, k.length);
        std::memcpy(p, k.digits + from, static_cast<std::size_t>(upTo - from));
        p += upTo - from;
        from = upTo;
    }
    if (from < to) {
        std::memset(p, '0', static_cast<std::size_t>(to - from));
        p += to - from;
    }
    return p;
}

// Makes room for `length` more characters at the end of out; returns where they go.
char *Grow(std::string &out, int64_t length)
{
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(length));
    return out.data() + at;
}

// The fixed-point text of a finite non-zero x with n >= 0 decimals, laid out: its digits
// rounded at the last decimal, where the separator goes, and its length.
struct FixedLayout {
    KeptDigits kept;
    int64_t intDigits = 0; // digits in front of the separator in 0.kept x 10^intDigits
    bool sign = false;
    int64_t length = 0;
};

FixedLayout LayOutFixed(double x, int32_t n)
{
    FixedLayout f;
    Decimal d = ToDecimal(x);
    // Digits in front of the last decimal kept: exponent + 1 of the integer part, n after.
    f.kept = RoundDigits(d, int64_t{d.exponent} + 1 + n);
    // After rounding the value is 0.kept x 10^(exponent + 1), with kept possibly one digit
    // longer (carry) and the exponent raised with it; nothing kept is zero, written unsigned.
    f.intDigits = int64_t{d.exponent} + 1;
    const bool any = f.kept.size() > 0;
    f.sign = any && d.negative;
    const int64_t integer = any && f.intDigits > 0 ? f.intDigits : 1;
    f.length = (f.sign ? 1 : 0) + integer + (n > 0 ? 1 + int64_t{n} : 0);
    return f;
}

// Writes the laid-out text (f.length characters) at p; returns the end.
char *PutFixed(char *p, const FixedLayout &f, int32_t n, char sep)
{
    const int64_t total = f.kept.size();
    if (f.sign)
        *p++ = '-';
    if (total == 0 || f.intDigits <= 0)
        *p++ = '0';
    else
        p = PutKept(p, f.kept, 0, f.intDigits);
    if (n == 0)
        return p;
    *p++ = sep;
    if (total == 0) {
        std::memset(p, '0', static_cast<std::size_t>(n));
        return p + n;
    }
    if (f.intDigits <= 0) {
        const int64_t leading = std::min<int64_t>(-f.intDigits, n);
        std::memset(p, '0', static_cast<std::size_t>(leading));
        return PutKept(p + leading, f.kept, 0, n - leading);
    }
    return PutKept(p, f.kept, f.intDigits, f.intDigits + n);
}

// Fixed-point text of x with exactly n decimals appended to out (see FloatToFixedStr).
void AppendFixed(std::string &out, double x, int32_t n, char sep)
{
    if (!std::isfinite(x)) {
        out += NonFinite(x);
        return;
    }
    if (n < 0)
        n = 0;
    if (x == 0.0) {
        char *p = Grow(out, 1 + (n > 0 ? 1 + int64_t{n} : 0));
        *p++ = '0';
        if (n > 0) {
            *p++ = sep;
            std::memset(p, '0', static_cast<std::size_t>(n));
        }
        return;
    }
    const FixedLayout f = LayOutFixed(x, n);
    PutFixed(Grow(out, f.length), f, n, sep);
}

// Exponent form with `digits` significant digits appended to out (see FloatToExponentStr);
// with `stripped` the trailing zeros of the mantissa's fraction and a separator they leave bare
// are left out, as StripTrailingZeros leaves them.
void AppendExponent(std::string &out, double x, int32_t digits, char sep, bool stripped)
{
    if (!std::isfinite(x)) {
        out += NonFinite(x);
        return;
    }
    if (digits < 1)
        digits = 1;
    KeptDigits mantissa;
    int32_t exponent = 0;
    bool negative = false;
    if (x != 0.0) {
        Decimal d = ToDecimal(x);
        negative = d.negative;
        mantissa = RoundDigits(d, digits);
        exponent = d.exponent;
    }
    // A carry gave one digit more: all zeros after the one.
    mantissa.length = std::min(mantissa.length, digits);
    mantissa.zeros = digits - mantissa.length;
    int64_t last = digits; // fraction digits up to here
    if (stripped) {
        while (last > 1 && (last > mantissa.length || mantissa.digits[last - 1] == '0'))
            --last;
    }
    char exponentText[16];
    const char *exponentEnd = std::to_chars(exponentText, exponentText + sizeof exponentText,
                                            exponent < 0 ? -exponent : exponent)
                                  .ptr;
    const int64_t exponentLength = exponentEnd - exponentText;
    char *p = Grow(out, (negative ? 1 : 0) + 1 + (last > 1 ? last : 0) + 2 + exponentLength);
    if (negative)
        *p++ = '-';
    *p++ = mantissa.length > 0 ? mantissa.digits[0] : '0';
    if (last > 1) {
        *p++ = sep;
        p = PutKept(p, mantissa, 1, last);
    }
    *p++ = 'E';
    *p++ = exponent < 0 ? '-' : '+';
    std::memcpy(p, exponentText, static_cast<std::size_t>(exponentLength));
}

// The short fixed form of x with at most `decimals` decimals (0 to 8) and no trailing fraction
// zeros, written at p, when x is such a short decimal: an integer Y below 10^15 with
// Y / 10^k == x for some k up to `decimals`. Both are exact doubles, so the division is
// correctly rounded: x is the double nearest to the decimal Y x 10^-k, which then lies within
// half a unit in x's last place, less than half a unit of its 15th significant digit. That
// decimal is therefore x's rounding to 15 digits, and it needs no further rounding to the
// decimals; the smallest such k leaves no trailing zero. The end of the text (at most 26
// characters), or null (nothing written) otherwise.
char *PutShortDecimal(char *p, double x, int32_t decimals, char sep)
{
    static constexpr double Powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    if (!(std::abs(x) >= std::numeric_limits<double>::min()))
        return nullptr;
    // A short decimal gives nearly an integer at the most decimals: below 10^10 (as the compact
    // form asks), the two roundings in Y / 10^k x 10^decimals move the integer
    // Y x 10^(decimals - k) by less than 10^10 x 2^-51, far below 10^-3. So a value further
    // from an integer there is none.
    if (const double all = std::abs(x) * Powers[decimals]; all < 1e10) {
        const double nearest = static_cast<double>(static_cast<std::int64_t>(all + 0.5));
        if (std::abs(all - nearest) > 1e-3)
            return nullptr;
    }
    for (int32_t k = 0; k <= decimals; ++k) {
        // The nearest integer (the division below checks it).
        const double scaled = x * Powers[k];
        if (!(std::abs(scaled) < 1e15))
            continue;
        const double y =
            static_cast<double>(static_cast<std::int64_t>(scaled + (scaled < 0 ? -0.5 : 0.5)));
        if (y / Powers[k] != x)
            continue;
        char digits[24];
        const auto magnitude = static_cast<std::uint64_t>(std::abs(y));
        const char *end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
        const auto count = static_cast<int32_t>(end - digits);
        const int32_t integer = count > k ? count - k : 0; // digits in front of the separator
        if (x < 0)
            *p++ = '-';
        if (integer > 0) {
            std::memcpy(p, digits, static_cast<std::size_t>(integer));
            p += integer;
        } else {
            *p++ = '0';
        }
        if (k > 0) {
            *p++ = sep;
            std::memset(p, '0', static_cast<std::size_t>(k - (count - integer)));
            p += k - (count - integer);
            std::memcpy(p, digits + integer, static_cast<std::size_t>(count - integer));
            p += count - integer;
        }
        return p;
    }
    return nullptr;
}

// A separator that StripTrailingZeros reads as something else (a digit, a sign, an exponent
// letter): the compact forms then go the general way, through it.
bool PlainSeparator(char sep)
{
    return !(sep >= '0' && sep <= '9') && sep != '+' && sep != '-' && sep != 'E' && sep != 'e';
}

// The decimals of the fixed form of FloatToCompactStr, or -1 where the exponent form with the
// significant digits in `digits` is taken.
int32_t CompactDecimals(double x, int32_t &digits)
{
    if (x > 0) {
        if (x < 1e-6 || x >= 1e10) {
            digits = 7;
            return -1;
        }
        return x >= 1e8   ? 0
               : x >= 1e7 ? 1
               : x >= 1e6 ? 2
               : x >= 1e5 ? 3
               : x >= 1e4 ? 4
               : x >= 1e3 ? 5
               : x >= 1e2 ? 6
               : x >= 10  ? 7
                          : 8;
    }
    if (x <= -1e9 || x > -1e-5) {
        digits = 6;
        return -1;
    }
    return x <= -1e7   ? 0
           : x <= -1e6 ? 1
           : x <= -1e5 ? 2
           : x <= -1e4 ? 3
           : x <= -1e3 ? 4
           : x <= -1e2 ? 5
           : x <= -10  ? 6
                       : 7;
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

// The usual number in a file, read without a copy: blanks, a sign, digits with a decimal mark
// ('.', ',' or `sep`, an ordinary character) and an exponent of up to four digits, with at most
// 19 significant digits whose integer is at most 2^53 and a power of ten up to 10^22. Integer
// and power are then both exact doubles, so one multiplication or division rounds correctly:
// the value from_chars reads. False for anything else, which the general reader takes.
bool ConvertExactReal(std::string_view text, char sep, double &value)
{
    static constexpr double Powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (!PlainSeparator(sep) || sep == ' ')
        return false;
    const char *p = text.data();
    const char *const end = p + text.size();
    while (p < end && *p == ' ')
        ++p;
    // An optional sign; true for a minus.
    const auto readSign = [&] {
        if (p < end && (*p == '+' || *p == '-'))
            return *p++ == '-';
        return false;
    };
    const bool negative = readSign();
    uint64_t digits = 0;
    int32_t significant = 0;
    int32_t count = 0;
    int32_t fraction = 0;
    const auto readDigits = [&](bool inFraction) {
        for (; p < end && IsDigit(*p); ++p) {
            const auto d = static_cast<uint64_t>(*p - '0');
            if (significant > 0 || d != 0) {
                ++significant;
                digits = digits * 10 + d;
            }
            ++count;
            fraction += inFraction ? 1 : 0;
            if (significant > 19)
                return false;
        }
        return true;
    };
    if (!readDigits(false))
        return false;
    if (p < end && (*p == '.' || *p == ',' || *p == sep)) {
        ++p;
        if (!readDigits(true))
            return false;
    }
    if (count == 0)
        return false;
    int32_t exponent = 0;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool negativeExponent = readSign();
        int32_t exponentDigits = 0;
        for (; p < end && IsDigit(*p); ++p) {
            if (++exponentDigits > 4)
                return false;
            exponent = exponent * 10 + (*p - '0');
        }
        if (exponentDigits == 0)
            return false;
        if (negativeExponent)
            exponent = -exponent;
    }
    if (p != end)
        return false;
    double v = 0.0;
    if (significant > 0) {
        const int32_t scale = exponent - fraction;
        if (digits > (uint64_t{1} << 53) || scale < -22 || scale > 22)
            return false;
        const auto m = static_cast<double>(digits);
        v = scale < 0 ? m / Powers[-scale] : m * Powers[scale];
    }
    value = negative ? -v : v;
    return true;
}

// The standard real conversion on a text in which ',' and the separator `sep` stand for '.':
// leading spaces skipped, then sign, digits, optional fraction, optional exponent, and nothing
// after. At least one digit is required in front of the exponent, so a bare "E5" is no number.
bool ConvertReal(std::string_view text, char sep, double &value)
{
    if (ConvertExactReal(text, sep, value))
        return true;
    // The number without its sign, with '.' as decimal mark, for from_chars; on the stack unless
    // the text is long.
    char small[64];
    std::string large;
    char *clean = small;
    if (text.size() > sizeof small) {
        large.resize(text.size());
        clean = large.data();
    }
    std::size_t length = 0;

    const char *p = text.data();
    const char *const end = p + text.size();
    // The character at q, with ',' and the separator read as '.'; '\0' past the end.
    const auto at = [&](const char *q) {
        if (q >= end)
            return '\0';
        const char c = *q;
        return c == ',' || c == sep ? '.' : c;
    };
    while (at(p) == ' ')
        ++p;
    bool negative = false;
    if (const char c = at(p); c == '+' || c == '-') {
        negative = c == '-';
        ++p;
    }
    int32_t mantissaDigits = 0;
    int32_t firstNonZero = -1; // position of the first non-zero digit relative to the point
    int32_t intDigits = 0;
    int32_t fracIndex = 0;
    for (char c = at(p); IsDigit(c); c = at(++p)) {
        if (firstNonZero < 0 && c != '0')
            firstNonZero = intDigits;
        clean[length++] = c;
        ++mantissaDigits;
        ++intDigits;
    }
    if (at(p) == '.') {
        clean[length++] = '.';
        for (char c = at(++p); IsDigit(c); c = at(++p)) {
            if (firstNonZero < 0 && c != '0')
                firstNonZero = intDigits + fracIndex;
            ++fracIndex;
            clean[length++] = c;
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return false;
    int64_t exponent = 0;
    if (const char e = at(p); e == 'e' || e == 'E') {
        clean[length++] = e;
        bool negativeExponent = false;
        if (const char c = at(++p); c == '+' || c == '-') {
            negativeExponent = c == '-';
            clean[length++] = c;
            ++p;
        }
        std::size_t expDigits = 0;
        for (char c = at(p); IsDigit(c); c = at(++p)) {
            if (expDigits < 9)
                exponent = exponent * 10 + (c - '0');
            clean[length++] = c;
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
        if (expDigits > 9)
            exponent = 999999999;
        if (negativeExponent)
            exponent = -exponent;
    }
    if (p != end)
        return false;
    double v = 0.0;
    const auto res = std::from_chars(clean, clean + length, v, std::chars_format::general);
    if (res.ptr != clean + length)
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

// StripTrailingZeros with the separator given.
std::string StripZeros(std::string_view s, char sep)
{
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

} // namespace

std::string StripTrailingZeros(std::string_view s)
{
    return StripZeros(s, DecimalSeparator());
}

std::string FloatToExponentStr(double x, int32_t p)
{
    std::string r;
    AppendExponent(r, x, p, DecimalSeparator(), false);
    return r;
}

char *PutFloatCompact(char *out, double x, char sep)
{
    if (x == 0.0) {
        *out = '0';
        return out + 1;
    }
    if (!std::isfinite(x)) {
        const std::string_view text = NonFinite(x);
        std::memcpy(out, text.data(), text.size());
        return out + text.size();
    }
    int32_t digits = 0;
    const int32_t decimals = CompactDecimals(x, digits);
    const auto put = [out](std::string_view text) {
        std::memcpy(out, text.data(), text.size());
        return out + text.size();
    };
    if (!PlainSeparator(sep)) {
        // At most 20 characters: |x| < 1e10 with at most 8 decimals, or the exponent form.
        std::string text;
        if (decimals >= 0) {
            AppendFixed(text, x, decimals, sep);
            return put(StripZeros(text, sep));
        }
        for (int32_t p = digits;; --p) {
            text.clear();
            AppendExponent(text, x, p, sep, false);
            text = StripZeros(text, sep);
            if (text.size() <= 10 || p == digits - 2)
                return put(text);
        }
    }
    if (decimals < 0) {
        // At most ten characters: fewer digits while the text is longer (at most 13).
        std::string e;
        for (int32_t p = digits;; --p) {
            e.clear();
            AppendExponent(e, x, p, sep, true);
            if (e.size() <= 10 || p == digits - 2)
                return put(e);
        }
    }
    if (char *end = PutShortDecimal(out, x, decimals, sep))
        return end;
    // |x| < 1e10 with at most 8 decimals: at most 20 characters.
    const FixedLayout f = LayOutFixed(x, decimals);
    char *end = PutFixed(out, f, decimals, sep);
    if (decimals > 0) {
        // The fraction without its trailing zeros, and without a separator they leave bare.
        while (end[-1] == '0')
            --end;
        if (end[-1] == sep)
            --end;
    }
    return end;
}

void AppendFloatCompact(std::string &out, double x)
{
    char text[CompactFloatMaxLength];
    out.append(text, PutFloatCompact(text, x, DecimalSeparator()));
}

std::string FloatToCompactStr(double x)
{
    std::string r;
    AppendFloatCompact(r, x);
    return r;
}

std::string FloatToFixedStr(double x, int32_t n)
{
    std::string r;
    AppendFixed(r, x, n, DecimalSeparator());
    return r;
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
    return FormatFloatPattern(x, pattern, ThousandSeparator());
}

namespace {

// A number picture taken apart: the text around the digit places, and the places before and
// after the decimal point.
struct PatternParts {
    std::string_view Prefix;
    std::string_view Suffix;
    std::string_view IntPlaces;
    std::string_view FracPlaces;
};

PatternParts SplitPattern(std::string_view pattern)
{
    const auto isPlace = [](char c) { return c == '0' || c == '#' || c == '.' || c == ','; };
    std::size_t first = 0;
    while (first < pattern.size() && !isPlace(pattern[first]))
        ++first;
    std::size_t last = pattern.size();
    while (last > first && !isPlace(pattern[last - 1]))
        --last;
    PatternParts parts;
    parts.Prefix = pattern.substr(0, first);
    parts.Suffix = pattern.substr(last);
    const std::string_view places = pattern.substr(first, last - first);
    const std::size_t point = places.find('.');
    parts.IntPlaces = places.substr(0, point);
    parts.FracPlaces =
        point == std::string_view::npos ? std::string_view() : places.substr(point + 1);
    return parts;
}

int32_t CountOf(std::string_view s, char c)
{
    return static_cast<int32_t>(std::count(s.begin(), s.end(), c));
}

} // namespace

int32_t PatternDecimals(std::string_view pattern)
{
    const std::string_view fracPlaces = SplitPattern(pattern).FracPlaces;
    return CountOf(fracPlaces, '0') + CountOf(fracPlaces, '#');
}

std::string FormatFloatPattern(double x, std::string_view pattern, char thousands)
{
    const auto [prefix, suffix, intPlaces, fracPlaces] = SplitPattern(pattern);
    const bool grouped = intPlaces.find(',') != std::string_view::npos;
    const int32_t minInt = std::max<int32_t>(1, CountOf(intPlaces, '0'));
    const int32_t minFrac = CountOf(fracPlaces, '0');
    const int32_t maxFrac = minFrac + CountOf(fracPlaces, '#');

    std::string out(prefix);
    if (!std::isfinite(x)) {
        out += NonFinite(x);
        out += suffix;
        return out;
    }
    std::string fixed = FloatToFixedStr(x, maxFrac);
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
    if (grouped && thousands != '\0') {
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
    if (t.empty() || !ConvertReal(t, DecimalSeparator(), v)) {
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
    return ConvertReal(text, DecimalSeparator(), value);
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
