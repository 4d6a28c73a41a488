/*
 * Gathers the small shared helpers: checked arithmetic, rounding, ranges, plane geometry, UTF-8
 * text handling, caseless comparison, and dates counted in days. Arithmetic that leaves its
 * integer type raises IntOverflowError, and narrowing or encoding an impossible value raises
 * RangeError, instead of wrapping. Functions that count or cut characters walk the text with
 * CharSize, and the Unicode case functions pass each character through DecodeAt, a case mapping
 * and, where text is written back, AppendChar, so that a stray byte survives unchanged. Dates go
 * through DaysFromCivil and CivilFromDays, shifted by kDayZero. Nothing here keeps mutable state;
 * messages, date formats and separators are asked of the translation and locale functions at each
 * call.
 */
#include "base/utils.h"

#include "base/dateformat.h"
#include "base/localesettings.h"
#include "base/textview.h"
#include "base/utf8.h"
#include "base/vertaal.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>
#include <vector>

namespace kelvo {

// ---------------------------------------------------------------------------------------------
// Errors and checked arithmetic

IntOverflowError::IntOverflowError()
    : std::overflow_error(vertaal("utils", "Overloop bij rekenen met gehele getallen."))
{
}

// Raised by NarrowToInt, SizeToInt and EncodeDate; the message is translated at the moment of
// throwing.
RangeError::RangeError()
    : std::out_of_range(vertaal("utils", "Waarde of index buiten het toegestane bereik."))
{
}

namespace {

// The checked operations for both integer widths: the exact result, or IntOverflowError.
template <typename T> T checkedAdd(T a, T b)
{
    T r;
    // The builtin reports whether the exact result fits T. Testing after a plain signed addition
    // would be too late, since signed overflow is undefined behaviour.
    if (__builtin_add_overflow(a, b, &r))
        throw IntOverflowError();
    return r;
}

template <typename T> T checkedSub(T a, T b)
{
    T r;
    if (__builtin_sub_overflow(a, b, &r))
        throw IntOverflowError();
    return r;
}

template <typename T> T checkedMul(T a, T b)
{
    T r;
    if (__builtin_mul_overflow(a, b, &r))
        throw IntOverflowError();
    return r;
}

} // namespace

int32_t CheckedAdd(int32_t a, int32_t b)
{
    return checkedAdd(a, b);
}

int32_t CheckedSub(int32_t a, int32_t b)
{
    return checkedSub(a, b);
}

int32_t CheckedMul(int32_t a, int32_t b)
{
    return checkedMul(a, b);
}

// Only the smallest value, -2147483648, has no counterpart and throws.
int32_t CheckedNeg(int32_t a)
{
    return CheckedSub(0, a);
}

int64_t CheckedAdd64(int64_t a, int64_t b)
{
    return checkedAdd(a, b);
}

int64_t CheckedSub64(int64_t a, int64_t b)
{
    return checkedSub(a, b);
}

int64_t CheckedMul64(int64_t a, int64_t b)
{
    return checkedMul(a, b);
}

int32_t NarrowToInt(int64_t value)
{
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        throw RangeError();
    return static_cast<int32_t>(value);
}

// For callers that prefer the nearest limit to an exception: 3000000000 becomes 2147483647.
int32_t SaturateToInt(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

int32_t SizeToInt(std::size_t value)
{
    // The limit is cast to the unsigned type rather than value to a signed one, so a huge size
    // cannot turn negative and pass.
    if (value > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
        throw RangeError();
    return static_cast<int32_t>(value);
}

// ---------------------------------------------------------------------------------------------
// Rounding

double RoundHalfEven(double x)
{
    // x - floor(x) is exact in binary floating point, so the test for a half is exact too.
    double r = std::floor(x);
    // Measured from the floor, so d lies between 0 and 1 for negative numbers as well. 2.5 has
    // floor 2, which is even, and stays 2; 3.5 has floor 3 and becomes 4; -2.5 has floor -3 and
    // becomes -2. NaN and the infinities fail both tests and come back as they are.
    const double d = x - r;
    if (d > 0.5)
        r += 1.0;
    else if (d == 0.5 && std::fmod(r, 2.0) != 0.0)
        r += 1.0;
    return r;
}

int32_t Round(double x)
{
    const double r = RoundHalfEven(x);
    // The condition is written as a negated range so that NaN, for which every comparison is
    // false, throws as well. The test must come before the cast, which is undefined for a value
    // outside the target type.
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        throw IntOverflowError();
    return static_cast<int32_t>(r);
}

int64_t Round64(double x)
{
    const double r = RoundHalfEven(x);
    // The upper bound is exclusive, unlike in Round: the largest int64_t has no exact double, and
    // the nearest one, 2 to the power 63, is already out of range.
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0))
        throw IntOverflowError();
    return static_cast<int64_t>(r);
}

// Cuts toward zero, so 2.9 gives 2 and -2.9 gives -2. The range is tested after cutting:
// 2147483647.5 is still accepted.
int32_t Trunc(double x)
{
    const double r = std::trunc(x);
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        throw IntOverflowError();
    return static_cast<int32_t>(r);
}

// ---------------------------------------------------------------------------------------------
// Choosing

uint8_t IfThenByte(bool condition, uint8_t a, uint8_t b)
{
    return condition ? a : b;
}

int32_t IfThenInt(bool condition, int32_t a, int32_t b)
{
    return condition ? a : b;
}

double IfThenReal(bool condition, double a, double b)
{
    return condition ? a : b;
}

std::string IfThenStr(bool condition, std::string_view a, std::string_view b)
{
    return std::string(condition ? a : b);
}

// Selectors count from 1; everything except 1 and 2, also 0 and negative numbers, takes the last
// choice.
std::string SelectStr3(int32_t selector, std::string_view s1, std::string_view s2,
                       std::string_view s3)
{
    switch (selector) {
    case 1:
        return std::string(s1);
    case 2:
        return std::string(s2);
    default:
        return std::string(s3);
    }
}

// As in SelectStr3, a selector outside 1 to 3 falls to the last value.
int32_t SelectInt4(int32_t selector, int32_t i1, int32_t i2, int32_t i3, int32_t i4)
{
    switch (selector) {
    case 1:
        return i1;
    case 2:
        return i2;
    case 3:
        return i3;
    default:
        return i4;
    }
}

int32_t MinOf3(int32_t a, int32_t b, int32_t c)
{
    return std::min({a, b, c});
}

int32_t MaxOf3(int32_t a, int32_t b, int32_t c)
{
    return std::max({a, b, c});
}

// A NaN in b or c loses its comparison and is passed over; a NaN in a stays the result.
double MaxOf3Real(double a, double b, double c)
{
    double m = a;
    if (b > m)
        m = b;
    if (c > m)
        m = c;
    return m;
}

int32_t MedianOf3(int32_t a, int32_t b, int32_t c)
{
    // The smaller and larger of a and b enclose the answer, and c is pulled between them. For 7,
    // 2, 5: min(7, 5) = 5, then max(2, 5) = 5.
    return std::max(std::min(a, b), std::min(std::max(a, b), c));
}

// The first key that matches and has a value at the same index decides. A number without an entry
// maps to itself, and keys beyond the end of values are ignored.
int32_t MapIntByTable(int32_t x, std::span<const int32_t> keys, std::span<const int32_t> values)
{
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == x && i < values.size())
            return values[i];
    return x;
}

// ---------------------------------------------------------------------------------------------
// Ranges

void ClampInt(int32_t &value, int32_t lo, int32_t hi)
{
    // The upper limit is applied last and so wins when the limits are crossed: value 5 with lo 10
    // and hi 3 becomes 10 and then 3. std::clamp would not allow such limits.
    if (value < lo)
        value = lo;
    if (value > hi)
        value = hi;
}

// A NaN fails both comparisons and is left as it is; ClampReal behaves the same.
void ClampSingle(float &value, float lo, float hi)
{
    if (value < lo)
        value = lo;
    if (value > hi)
        value = hi;
}

void ClampReal(double &value, double lo, double hi)
{
    if (value < lo)
        value = lo;
    if (value > hi)
        value = hi;
}

bool InRangeInt(int32_t value, int32_t lo, int32_t hi)
{
    return lo <= value && value <= hi;
}

// Both limits belong to the range; NaN is never in it.
bool InRangeReal(double value, double lo, double hi)
{
    return lo <= value && value <= hi;
}

// The limits count as between, since this is InRangeReal under a second name.
bool IsBetweenReal(double value, double lo, double hi)
{
    return InRangeReal(value, lo, hi);
}

// ---------------------------------------------------------------------------------------------
// Arithmetic

int32_t MidpointInt(int32_t a, int32_t b)
{
    // The sum must itself fit 32 bits, otherwise this throws. The division cuts toward zero: -3
    // and 0 give -1.
    return CheckedAdd(a, b) / 2;
}

int32_t AbsDiffInt(int32_t a, int32_t b)
{
    // The signed difference has to fit before its sign is removed; -2147483648 passes the
    // subtraction but makes CheckedNeg throw.
    const int32_t d = CheckedSub(a, b);
    return d < 0 ? CheckedNeg(d) : d;
}

int64_t AbsDiffInt64(int64_t a, int64_t b)
{
    const int64_t d = CheckedSub64(a, b);
    return d < 0 ? CheckedSub64(0, d) : d;
}

double RelativeDifference(double a, double b)
{
    // Without this test two zeros would give 0/0, a NaN, and count as different. The result is
    // relative to the larger magnitude: 90 and 100 give 0.1, and values of opposite sign can reach
    // 2.
    if (a == 0.0 && b == 0.0)
        return 0.0;
    return std::abs(a - b) / std::max(std::abs(a), std::abs(b));
}

// The comparison is strict, so a tolerance of 0 refuses even equal values.
bool IsWithinRelative(double a, double b, double tolerance)
{
    return RelativeDifference(a, b) < tolerance;
}

// Step must not be 0. Halves go to the even multiple: with step 5, both 7.5 and 12.5 give 10.
double RoundToStep(double x, double step)
{
    return RoundHalfEven(x / step) * step;
}

// A negative n rounds to tens, hundreds and so on. With n = 2, 0.125 becomes 12.5, then 12, then
// 0.12; with n = -2, 1250 becomes 12.5, then 12, then 1200.
double RoundToDecimals(double x, int32_t n)
{
    // Outside these limits the value is returned unrounded.
    if (n > 9 || std::abs(x) >= 1e10)
        return x;
    if (n == 0)
        return RoundHalfEven(x);
    // The rounding is done in reals so that a value near 1e10 with 9 decimals cannot overflow
    // an integer on its way.
    double power = 1.0;
    for (int32_t i = 0; i < std::abs(n); ++i)
        power *= 10.0;
    // Dividing by a whole power of ten, instead of multiplying by 0.1 or 0.01, avoids a factor
    // that binary floating point cannot hold exactly.
    if (n > 0)
        return RoundHalfEven(x * power) / power;
    return RoundHalfEven(x / power) * power;
}

bool IsNearlyInteger(double x)
{
    // The distance to the nearest whole number counts on both sides: 2.9995 and 3.0005 pass, 3.002
    // does not.
    return std::abs(x - RoundHalfEven(x)) < 0.001;
}

void SwapInt(int32_t &a, int32_t &b)
{
    std::swap(a, b);
}

// ---------------------------------------------------------------------------------------------
// Plane geometry (in 64 bits, so that a margin or tolerance cannot overflow)

bool BoxOverlapsRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const TRect &rect)
{
    // The box corners may come in any order, but rect must have Left <= Right and Top <= Bottom.
    // Shapes that merely touch count as overlapping.
    return std::max(x1, x2) >= rect.Left && rect.Right >= std::min(x1, x2) &&
           std::max(y1, y2) >= rect.Top && rect.Bottom >= std::min(y1, y2);
}

bool RectsOverlap(const TRect &a, const TRect &b)
{
    // Both rectangles must be in normal order. They overlap unless one lies wholly beside or above
    // the other; a shared edge counts as overlap.
    return a.Right >= b.Left && b.Right >= a.Left && a.Bottom >= b.Top && b.Bottom >= a.Top;
}

bool IsPointInBox(int32_t x, int32_t y, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                  int32_t margin)
{
    // Widening the margin makes the sums below 64-bit, so a box near the edge of the int32_t range
    // cannot wrap around.
    const int64_t m = margin;
    return int64_t{std::min(x1, x2)} - m <= x && x <= int64_t{std::max(x1, x2)} + m &&
           int64_t{std::min(y1, y2)} - m <= y && y <= int64_t{std::max(y1, y2)} + m;
}

bool IsPointOnBoxEdge(int32_t x, int32_t y, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                      int32_t tolerance)
{
    const int64_t t = tolerance;
    auto near = [t](int64_t v, int64_t edge) { return edge - t <= v && v <= edge + t; };
    // The tolerance works across an edge but not past its ends. For a box from (0, 0) to (10, 10)
    // and tolerance 2, (5, 12) is on the edge, but (11, 11) is not, because neither coordinate
    // lies within the box's span.
    const bool alongX = std::min(x1, x2) <= x && x <= std::max(x1, x2);
    const bool alongY = std::min(y1, y2) <= y && y <= std::max(y1, y2);
    return (alongX && (near(y, y1) || near(y, y2))) || (alongY && (near(x, x1) || near(x, x2)));
}

void ExtendRectToPoint(int32_t x, int32_t y, TRect &rect)
{
    // Each side is tested on its own, without else, so a rectangle started inverted (Left at the
    // maximum, Right at the minimum) takes both sides from its first point.
    if (x < rect.Left)
        rect.Left = x;
    if (x > rect.Right)
        rect.Right = x;
    if (y < rect.Top)
        rect.Top = y;
    if (y > rect.Bottom)
        rect.Bottom = y;
}

TPoint InterpolatePoint(int32_t x1, int32_t y1, int32_t x2, int32_t y2, double t)
{
    // The subtraction is done in 64 bits because the distance between two int32_t coordinates can
    // need 33.
    const double dx = static_cast<double>(int64_t{x2} - x1);
    const double dy = static_cast<double>(int64_t{y2} - y1);
    // The offset is rounded, not the sum, with halves going to even: from 10 to 15 at t = 0.5 the
    // offset 2.5 becomes 2 and the result is 12. A t outside 0 to 1 extends the line past its ends
    // and throws once a coordinate no longer fits.
    return {CheckedAdd(x1, Round(dx * t)), CheckedAdd(y1, Round(dy * t))};
}

int32_t DistanceInt(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    const double dx = static_cast<double>(int64_t{x2} - x1);
    const double dy = static_cast<double>(int64_t{y2} - y1);
    // The squares are summed as doubles, where they cannot overflow; Round throws if the distance
    // itself exceeds int32_t, as it can between far opposite corners.
    return Round(std::sqrt(dx * dx + dy * dy));
}

// ---------------------------------------------------------------------------------------------
// UTF-8 helpers

namespace {

// Length in bytes of the character that starts at text[i]; an invalid or cut-off sequence
// counts as one byte.
std::size_t CharSize(std::string_view text, std::size_t i)
{
    // The caller ensures i < text.size(). The result is at least 1, which is what lets the loops
    // that step by it come to an end.
    const auto b = static_cast<unsigned char>(text[i]);
    std::size_t n = 1;
    if (b >= 0xC2 && b <= 0xDF)
        n = 2;
    else if (b >= 0xE0 && b <= 0xEF)
        n = 3;
    else if (b >= 0xF0 && b <= 0xF4)
        n = 4;
    if (n == 1 || i + n > text.size())
        return 1;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
            return 1;
    return n;
}

// Code point of the character at text[i] (of CharSize bytes); an invalid byte b gives a value
// above the Unicode range, 0x110000 + b, so that it compares only with itself.
char32_t DecodeAt(std::string_view text, std::size_t i, std::size_t size)
{
    const auto b = static_cast<unsigned char>(text[i]);
    // The byte FF gives 0x1100FF, outside Unicode, so it is not mistaken for U+00FF.
    if (size == 1)
        return b < 0x80 ? char32_t{b} : char32_t{0x110000u + b};
    // Strips the length marker from the lead byte, leaving five, four or three bits of the value.
    char32_t c = b & (size == 2 ? 0x1F : size == 3 ? 0x0F : 0x07);
    for (std::size_t k = 1; k < size; ++k)
        c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    return c;
}

// Appends the character of a value DecodeAt gave: an invalid byte as that byte again.
void AppendChar(std::string &out, char32_t c)
{
    if (c >= 0x110000u)
        out += static_cast<char>(c - 0x110000u);
    else
        AppendUtf8(out, c);
}

// Gives the exact bytes to look for in a text, used by CountChar and ReplaceChar.
std::string EncodeChar(char32_t c)
{
    std::string s;
    AppendChar(s, c);
    return s;
}

// Byte offset of the character with 0-based index n; text.size() when the text is shorter.
std::size_t OffsetOfChar(std::string_view text, int32_t n)
{
    // A zero or negative n gives offset 0. Each call walks from the start, so calling it in a loop
    // over a long text costs quadratic time.
    std::size_t i = 0;
    for (int32_t k = 0; k < n && i < text.size(); ++k)
        i += CharSize(text, i);
    return i;
}

std::vector<char32_t> Decode(std::string_view text)
{
    std::vector<char32_t> out;
    // The byte count is an upper bound for the number of characters, so the vector does not grow
    // on the way.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = CharSize(text, i);
        out.push_back(DecodeAt(text, i, n));
        i += n;
    }
    return out;
}

// Ranges where upper and lower case alternate: the even (or odd) code point is the capital.
struct AlternatingRange {
    char32_t first;
    char32_t last;
    bool upperIsEven;
};

// Ranges must not overlap, as the first one that fits decides. In a true range 0x0100 is the
// capital of 0x0101; in a false one 0x0139 is the capital of 0x013A.
constexpr AlternatingRange kAlternating[] = {
    {0x0100, 0x012F, true}, {0x0132, 0x0137, true},  {0x0139, 0x0148, false},
    {0x014A, 0x0177, true}, {0x0179, 0x017E, false}, {0x01CD, 0x01DC, false},
    {0x01DE, 0x01EF, true}, {0x01F8, 0x021F, true},  {0x0460, 0x0481, true},
    {0x048A, 0x04BF, true}, {0x04D0, 0x04FF, true},  {0x1E00, 0x1E95, true},
    {0x1EA0, 0x1EFF, true},
};

// Maps one code point to exactly one other. It covers ASCII, Latin, basic Greek and Cyrillic by
// fixed offsets and the table; anything else is returned unchanged, including the values DecodeAt
// gives for invalid bytes.
char32_t ToLowerChar(char32_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    // 0xD7 is the multiplication sign, which sits among the capitals without being a letter.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 0x20;
    // The partner of this capital lies in the Latin-1 block, so neither an offset nor the table
    // can express the pair.
    if (c == 0x0178)
        return 0x00FF;
    if (c == 0x0130)
        return 'i';
    if (c >= 0x0391 && c <= 0x03A9 && c != 0x03A2)
        return c + 0x20;
    if (c == 0x0386)
        return 0x03AC;
    // The accented Greek capitals lie apart from the plain ones, with other distances: 0x0388 +
    // 0x25 = 0x03AD, and 0x038E + 0x3F = 0x03CD.
    if (c >= 0x0388 && c <= 0x038A)
        return c + 0x25;
    if (c == 0x038C)
        return 0x03CC;
    if (c == 0x038E || c == 0x038F)
        return c + 0x3F;
    if (c >= 0x0410 && c <= 0x042F)
        return c + 0x20;
    if (c >= 0x0400 && c <= 0x040F)
        return c + 0x50;
    for (const auto &r : kAlternating)
        if (c >= r.first && c <= r.last) {
            const bool even = (c % 2) == 0;
            if (even == r.upperIsEven)
                return c + 1;
            return c;
        }
    return c;
}

// The counterpart of ToLowerChar; change both together. They are not exact inverses: dotted
// capital I (0x0130) becomes a plain i, which goes back to a plain I. The sharp s (0xDF) has no
// single capital here and stays.
char32_t ToUpperChar(char32_t c)
{
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') ? c - 32 : c;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 0x20;
    if (c == 0x00FF)
        return 0x0178;
    if (c == 0x0131)
        return 'I';
    if (c >= 0x03B1 && c <= 0x03C9 && c != 0x03C2)
        return c - 0x20;
    // Final sigma shares its capital with the ordinary sigma; the offset used above would land on
    // 0x03A2, which is no letter.
    if (c == 0x03C2)
        return 0x03A3;
    if (c == 0x03AC)
        return 0x0386;
    if (c >= 0x03AD && c <= 0x03AF)
        return c - 0x25;
    if (c == 0x03CC)
        return 0x038C;
    if (c == 0x03CD || c == 0x03CE)
        return c - 0x3F;
    if (c >= 0x0430 && c <= 0x044F)
        return c - 0x20;
    if (c >= 0x0450 && c <= 0x045F)
        return c - 0x50;
    for (const auto &r : kAlternating)
        if (c >= r.first && c <= r.last) {
            const bool even = (c % 2) == 0;
            if (even != r.upperIsEven)
                return c - 1;
            return c;
        }
    return c;
}

// The form both sides are brought to before a comparison without regard to case.
char32_t FoldChar(char32_t c)
{
    if (c == 0x03C2) // final sigma
        return 0x03C3;
    // Capital sigma reaches 0x03C3 by this route, so the three sigmas compare as equal.
    return ToLowerChar(c);
}

// FoldChar of an ASCII character.
constexpr char32_t FoldAscii(unsigned char c)
{
    // Must give what FoldChar gives below 0x80: the comparison, search and hash functions mix this
    // short way with the decoding one and would disagree otherwise.
    return (c >= 'A' && c <= 'Z') ? char32_t{c} + 32 : char32_t{c};
}

std::vector<char32_t> Folded(std::string_view text)
{
    std::vector<char32_t> v = Decode(text);
    for (auto &c : v)
        c = FoldChar(c);
    return v;
}

bool IsTrimmed(char c)
{
    // Counts every control character as well as the space. The cast matters: where char is signed,
    // bytes of a UTF-8 character are negative and would be trimmed away.
    return static_cast<unsigned char>(c) <= ' ';
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Text utilities

int32_t CharLength(std::string_view text)
{
    int32_t n = 0;
    // Counts code points, not bytes or visible signs: a letter followed by a combining accent is
    // two.
    for (std::size_t i = 0; i < text.size(); i += CharSize(text, i))
        ++n;
    return n;
}

int32_t HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Minus one cannot be a digit value, so it marks any other character.
    return -1;
}

std::string Trim(std::string_view text)
{
    return std::string(TrimView(text));
}

std::string_view TrimView(std::string_view text)
{
    // The end is trimmed first and then bounds the search from the front, so a text of nothing but
    // blanks ends at i = n = 0. The result points into the caller's text and lives no longer than
    // it.
    std::size_t n = text.size();
    while (n > 0 && IsTrimmed(text[n - 1]))
        --n;
    std::size_t i = 0;
    while (i < n && IsTrimmed(text[i]))
        ++i;
    return text.substr(i, n - i);
}

std::string TrimLeft(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsTrimmed(text[i]))
        ++i;
    return std::string(text.substr(i));
}

std::string TrimRight(std::string_view text)
{
    std::size_t n = text.size();
    while (n > 0 && IsTrimmed(text[n - 1]))
        --n;
    return std::string(text.substr(0, n));
}

std::string StringOfSpaces(int32_t n)
{
    // A negative count would turn into a huge size in the string constructor; callers such as
    // PadLeftSpaces rely on getting an empty string here.
    return n <= 0 ? std::string() : std::string(n, ' ');
}

std::string StringOfDashes(int32_t n)
{
    return n <= 0 ? std::string() : std::string(n, '-');
}

std::string PadLeftSpaces(std::string_view text, int32_t n)
{
    // The width is in characters, so an accented letter of two bytes takes one place. A text
    // already wide enough is returned whole, not cut.
    return StringOfSpaces(n - CharLength(text)) + std::string(text);
}

std::string PadRightSpaces(std::string_view text, int32_t n)
{
    return std::string(text) + StringOfSpaces(n - CharLength(text));
}

std::string LeftChars(std::string_view text, int32_t n)
{
    if (n <= 0)
        return {};
    // Cuts on a character boundary; a text shorter than n comes back complete.
    return std::string(text.substr(0, OffsetOfChar(text, n)));
}

std::string DropFirstChars(std::string_view text, int32_t n)
{
    if (n <= 0)
        return std::string(text);
    // When n exceeds the length, the offset is the end of the text and nothing remains.
    return std::string(text.substr(OffsetOfChar(text, n)));
}

std::string DropLastChars(std::string_view text, int32_t n)
{
    const int32_t len = CharLength(text);
    // Dropping more characters than there are leaves the text whole, unlike DropFirstChars;
    // dropping exactly all of them gives an empty text.
    if (n <= 0 || n > len)
        return std::string(text);
    return std::string(text.substr(0, OffsetOfChar(text, len - n)));
}

std::string JoinTwoNonBlank(std::string_view first, std::string_view second,
                            std::string_view separator, std::string_view prefix,
                            std::string_view suffix)
{
    const bool firstBlank = IsBlank(first);
    const bool secondBlank = IsBlank(second);
    // Prefix and suffix appear only around something. With ", ", "(" and ")", the parts a and b
    // give "(a, b)", a alone gives "(a)", and two blanks give nothing at all.
    if (firstBlank && secondBlank)
        return {};
    std::string r(prefix);
    if (firstBlank) {
        r += second;
    } else if (secondBlank) {
        r += first;
    } else {
        r += first;
        r += separator;
        r += second;
    }
    r += suffix;
    return r;
}

bool IsBlank(std::string_view text)
{
    // Only spaces count: an empty text is blank, a tab is not, although Trim would remove it.
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

bool StartsWithStr(std::string_view text, std::string_view prefix)
{
    // An empty prefix counts as no match, which differs from starts_with on its own.
    return !prefix.empty() && text.starts_with(prefix);
}

bool EndsWithStr(std::string_view text, std::string_view suffix)
{
    return !suffix.empty() && text.ends_with(suffix);
}

int32_t LastPosStr(std::string_view sub, std::string_view text)
{
    if (sub.empty())
        return 0;
    const std::size_t pos = text.rfind(sub);
    if (pos == std::string_view::npos)
        return 0;
    // Turns the byte offset into a character position counted from 1, leaving 0 free for "not
    // found". For "/" in "é/a/b" the last match is at byte 4, three characters precede it, and the
    // result is 4.
    return CharLength(text.substr(0, pos)) + 1;
}

int32_t CountChar(char32_t c, std::string_view text)
{
    const std::string needle = EncodeChar(c);
    int32_t n = 0;
    // Searching bytes suffices, because the encoding of one UTF-8 character does not occur inside
    // another. The needle has at least one byte, so each step moves on.
    for (std::size_t pos = text.find(needle); pos != std::string_view::npos;
         pos = text.find(needle, pos + needle.size()))
        ++n;
    return n;
}

bool IsStrOneOf2(std::string_view text, std::string_view c1, std::string_view c2)
{
    return text == c1 || text == c2;
}

bool IsStrOneOf7(std::string_view text, std::string_view c1, std::string_view c2,
                 std::string_view c3, std::string_view c4, std::string_view c5, std::string_view c6,
                 std::string_view c7)
{
    return text == c1 || text == c2 || text == c3 || text == c4 || text == c5 || text == c6 ||
           text == c7;
}

bool IsDottedNumber(std::string_view text)
{
    // Looks only at the kinds of character, not at their arrangement: "1.2.3" passes, and so do
    // "1..2" and a lone dot.
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

std::string RemovePrefix(std::string_view text, std::string_view prefix)
{
    // Removes one occurrence at most: "aab" without the prefix "a" is "ab".
    if (StartsWithStr(text, prefix))
        text.remove_prefix(prefix.size());
    return std::string(text);
}

std::string RemoveSuffix(std::string_view text, std::string_view suffix)
{
    if (EndsWithStr(text, suffix))
        text.remove_suffix(suffix.size());
    return std::string(text);
}

std::string WithArg(std::string text, const std::string &value)
{
    return WithArgs(text, {value});
}

// Fills the marks %1, %2 and so on with the values, in one pass over text. Inserted values are not
// searched for marks, so a value that contains "%1" stays as it is. A mark may occur more than
// once. For "%2 of %1" and the values a and b the result is "b of a".
std::string WithArgs(std::string_view text, const std::vector<std::string> &values)
{
    std::string result;
    result.reserve(text.size());
    std::vector<bool> used(values.size(), false);
    for (std::size_t i = 0; i < text.size();) {
        std::size_t end = i + 1;
        // For a character other than % the loop does not run and end stays at i + 1, so that byte
        // is copied alone. All digits after a % belong to one number: "%12" is mark twelve, not
        // mark one followed by a 2.
        while (text[i] == '%' && end < text.size() && text[end] >= '0' && text[end] <= '9') {
            ++end;
        }
        std::size_t mark = 0;
        // Stops as soon as the number exceeds the count of values, which keeps a long row of
        // digits from overflowing mark.
        for (std::size_t d = i + 1; d < end && mark <= values.size(); ++d) {
            mark = 10 * mark + static_cast<std::size_t>(text[d] - '0');
        }
        if (end > i + 1 && mark >= 1 && mark <= values.size()) {
            result += values[mark - 1];
            used[mark - 1] = true;
        } else {
            // No such value, as for "%0" or a lone percent sign: the characters are kept as
            // written.
            result += text.substr(i, end - i);
        }
        i = end;
    }
    // A value without a mark is appended after a space, so a translation that lacks the mark still
    // shows the information.
    for (std::size_t v = 0; v < values.size(); ++v) {
        if (!used[v]) {
            result += " " + values[v];
        }
    }
    return result;
}

std::string WithReason(const std::string &text, const std::string &reason)
{
    return reason.empty() ? text : text + "\n" + reason;
}

std::string ReplaceChar(std::string_view text, char32_t from, char32_t to)
{
    const std::string f = EncodeChar(from);
    const std::string t = EncodeChar(to);
    std::string r;
    r.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = CharSize(text, i);
        // Compares whole characters, stepping from one to the next, so the bytes of a longer
        // character are never replaced in part.
        if (text.substr(i, n) == f)
            r += t;
        else
            r += text.substr(i, n);
        i += n;
    }
    return r;
}

std::string ApostrophesToUnderscores(std::string_view text)
{
    return ReplaceChar(text, '\'', '_');
}

std::string QuoteStr(std::string_view text, bool replace)
{
    // With replace false, apostrophes within the text are kept and not doubled.
    return "'" + (replace ? ApostrophesToUnderscores(text) : std::string(text)) + "'";
}

std::string UpperFirstChar(std::string_view text)
{
    std::string r(text);
    // Only a to z are raised; a text that begins with an accented letter stays unchanged.
    if (!r.empty() && r[0] >= 'a' && r[0] <= 'z')
        r[0] = static_cast<char>(r[0] - 32);
    return r;
}

std::string Capitalize(std::string_view text)
{
    // Lowering must come first, or it would undo the capital. Both steps touch ASCII letters only.
    return UpperFirstChar(LowerStr(text));
}

std::string UpperStr(std::string_view text)
{
    std::string r(text);
    // Bytes of longer UTF-8 characters lie outside a to z, so working byte by byte leaves them
    // intact; UpperCaseText handles accented letters.
    for (char &c : r)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    return r;
}

std::string LowerStr(std::string_view text)
{
    std::string r(text);
    for (char &c : r)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return r;
}

std::string MaskDigits(std::string_view text)
{
    // Reduces a text to its pattern: "R12-a" and "R47-a" both become "R99-a".
    std::string r(text);
    for (char &c : r)
        if (c >= '0' && c <= '9')
            c = '9';
    return r;
}

std::string GetValuePart(std::string_view text)
{
    // Splits at the first equals sign, so "a=b=c" gives "b=c". The value is not trimmed, in
    // contrast to SplitNameValue.
    const std::size_t pos = text.find('=');
    if (pos == std::string_view::npos)
        return std::string(text);
    return std::string(text.substr(pos + 1));
}

std::string TakeFirstLine(std::string &text)
{
    // Only the pair CR LF ends a line; a single LF remains part of it. An empty result may be an
    // empty line, so a loop should test whether text is empty before calling again.
    const std::size_t pos = text.find("\r\n");
    if (pos == std::string::npos) {
        std::string r = std::move(text);
        // A moved-from string has no defined contents; clearing it makes sure the caller sees an
        // empty remainder.
        text.clear();
        return r;
    }
    std::string r = text.substr(0, pos);
    text.erase(0, pos + 2);
    return r;
}

// text must not be a view of name or value, because name is written before the rest of text is
// read. Without an equals sign the whole trimmed text becomes the value and name is emptied.
bool SplitNameValue(std::string_view text, std::string &name, std::string &value)
{
    const std::size_t pos = text.find('=');
    if (pos == std::string_view::npos) {
        name.clear();
        value = Trim(text);
        return false;
    }
    name = Trim(text.substr(0, pos));
    value = Trim(text.substr(pos + 1));
    return true;
}

std::string UnquoteField(std::string_view field, char quote)
{
    // The size test keeps a single quote character from being taken for both ends. Doubled quotes
    // inside the field are left doubled.
    if (field.size() >= 2 && field.front() == quote && field.back() == quote)
        return std::string(field.substr(1, field.size() - 2));
    return std::string(field);
}

// Splits in one pass, where a separator between quotes is ordinary text: a;"b;c";d gives a, then
// b;c, then d. A quote of NUL switches quoting off. text must not view one of the fields, which
// are overwritten along the way.
void SplitDelimited(std::string_view text, char separator, std::span<std::string> fields,
                    char quote)
{
    std::size_t index = 0;
    std::size_t start = 0;
    bool inQuotes = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quote != '\0' && c == quote) {
            inQuotes = !inQuotes;
        } else if (c == separator && !inQuotes) {
            if (index < fields.size())
                fields[index] = UnquoteField(text.substr(start, i - start), quote);
            // Counts on past the last slot. Pieces that have no slot are thus dropped, and the
            // remainder after the loop cannot land in a slot that is already filled.
            ++index;
            start = i + 1;
        }
    }
    // The last piece has no separator behind it. After an unclosed quote it runs to the end of the
    // text, separators included.
    if (index < fields.size())
        fields[index] = UnquoteField(text.substr(start), quote);
    // Slots without a piece are emptied, so nothing from an earlier call stays behind.
    for (std::size_t k = index + 1; k < fields.size(); ++k)
        fields[k].clear();
}

void SplitByStr(std::string_view text, std::string_view separator, std::span<std::string> fields)
{
    std::size_t index = 0;
    std::size_t start = 0;
    // An empty separator would be found at the same place for ever; the whole text then goes into
    // the first field.
    if (!separator.empty()) {
        for (std::size_t pos = text.find(separator); pos != std::string_view::npos;
             pos = text.find(separator, start)) {
            if (index < fields.size())
                fields[index] = std::string(text.substr(start, pos - start));
            ++index;
            start = pos + separator.size();
        }
    }
    if (index < fields.size())
        fields[index] = std::string(text.substr(start));
    for (std::size_t k = index + 1; k < fields.size(); ++k)
        fields[k].clear();
}

// ---------------------------------------------------------------------------------------------
// Case

bool SameTextAscii(std::string_view a, std::string_view b)
{
    // A valid shortcut here, since changing the case of ASCII letters keeps the length. Other
    // bytes have to match exactly.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'a' && x <= 'z')
            x = static_cast<char>(x - 32);
        if (y >= 'a' && y <= 'z')
            y = static_cast<char>(y - 32);
        if (x != y)
            return false;
    }
    return true;
}

bool SameTextIgnoreCase(std::string_view a, std::string_view b)
{
    return CompareTextIgnoreCase(a, b) == 0;
}

// Orders by the code points of the folded characters, not by any language's alphabet. Capitals
// count as small letters, so "A" sorts after "_". The shorter of two otherwise equal texts comes
// first.
int CompareTextIgnoreCase(std::string_view a, std::string_view b)
{
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const auto p = static_cast<unsigned char>(a[i]);
        const auto q = static_cast<unsigned char>(b[j]);
        if (p < 0x80 && q < 0x80) {
            // Both plain ASCII, as most names are: folded without decoding.
            const char32_t x = FoldAscii(p);
            const char32_t y = FoldAscii(q);
            if (x != y)
                return x < y ? -1 : 1;
            ++i;
            ++j;
            continue;
        }
        const std::size_t n = CharSize(a, i);
        const std::size_t m = CharSize(b, j);
        // Also used when only one side is ASCII; the folded values mean the same on both ways, so
        // the order does not depend on which was taken.
        const char32_t x = FoldChar(DecodeAt(a, i, n));
        const char32_t y = FoldChar(DecodeAt(b, j, m));
        if (x != y)
            return x < y ? -1 : 1;
        i += n;
        j += m;
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

// Texts that SameTextIgnoreCase calls equal must get the same hash, or a hash table would miss its
// entries. That is why folded characters, not bytes, go into it, and why a change to FoldChar must
// reach both functions. The multiplication is meant to wrap around.
std::size_t HashIgnoringCase(std::string_view text)
{
    std::size_t hash = 14695981039346656037ull;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        char32_t c = 0;
        if (b < 0x80) {
            c = FoldAscii(b);
            ++i;
        } else {
            const std::size_t n = CharSize(text, i);
            c = FoldChar(DecodeAt(text, i, n));
            i += n;
        }
        hash = (hash ^ static_cast<std::size_t>(c)) * 1099511628211ull;
    }
    return hash;
}

bool EqualTextIgnoringCase::operator()(std::string_view a, std::string_view b) const
{
    return SameTextIgnoreCase(a, b);
}

// Two texts are equal under SameTextIgnoreCase exactly when their results here are equal, so the
// result can serve as a key that is folded once and compared often.
std::u32string FoldedText(std::string_view text)
{
    std::u32string folded;
    folded.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = CharSize(text, i);
        folded += FoldChar(DecodeAt(text, i, n));
        i += n;
    }
    return folded;
}

bool ContainsTextIgnoreCase(std::string_view text, std::string_view part)
{
    // Both in ASCII, as names mostly are (whether a type is a heat source or a measuring point
    // is asked of its name several times per circuit): compared byte by byte, each folded as
    // FoldChar folds it, without decoding; any other text is decoded and folded whole.
    const auto ascii = [](std::string_view s) {
        return std::all_of(s.begin(), s.end(),
                           [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    };
    if (ascii(text) && ascii(part)) {
        const auto same = [](char a, char b) {
            return FoldAscii(static_cast<unsigned char>(a)) ==
                   FoldAscii(static_cast<unsigned char>(b));
        };
        // An empty part is found in any text except an empty one, where begin and end coincide;
        // the decoding way below gives the same answer.
        return std::search(text.begin(), text.end(), part.begin(), part.end(), same) != text.end();
    }
    const auto t = Folded(text);
    const auto p = Folded(part);
    return std::search(t.begin(), t.end(), p.begin(), p.end()) != t.end();
}

std::string LowerCaseText(std::string_view text)
{
    std::string r;
    r.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = CharSize(text, i);
        // Invalid bytes pass through unaltered, but the length in bytes may change, as with dotted
        // capital I.
        AppendChar(r, ToLowerChar(DecodeAt(text, i, n)));
        i += n;
    }
    return r;
}

std::string UpperCaseText(std::string_view text)
{
    std::string r;
    r.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = CharSize(text, i);
        AppendChar(r, ToUpperChar(DecodeAt(text, i, n)));
        i += n;
    }
    return r;
}

// ---------------------------------------------------------------------------------------------
// Dates

namespace {

// Days from 1 January 1970 to the civil date (proleptic Gregorian calendar).
constexpr int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d)
{
    // The year is taken to start in March, so the leap day falls at its very end and does not
    // shift the other months.
    y -= m <= 2 ? 1 : 0;
    // Division cuts toward zero; the correction makes it round down, so the year -1 belongs to era
    // -1 and yoe stays within 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // The months from March on follow a regular pattern of 30 and 31 days, which (153 * month + 2)
    // / 5 reproduces: 0 for March, 31 for April, 61 for May.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days; 719468 is the count from 1 March of year 0 to 1 January
    // 1970.
    return era * 146097 + doe - 719468;
}

// Undoes DaysFromCivil step by step; the two must keep the same March year and the same constants.
void CivilFromDays(int64_t z, int32_t &year, int32_t &month, int32_t &day)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. The last day of an era, 146096, gives 146096
    // - 100 + 4 - 1 = 145999 and so year 399, not 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = yoe + era * 400;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp + (mp < 10 ? 3 : -9);
    // January and February belong to the March year before, so they get the following calendar
    // year.
    year = static_cast<int32_t>(y + (m <= 2 ? 1 : 0));
    month = static_cast<int32_t>(m);
    day = static_cast<int32_t>(d);
}

// A constant, so that dates encoded while other files initialise their own constants are right.
constexpr int64_t kDayZero = DaysFromCivil(1899, 12, 30);

bool IsLeapYear(int32_t y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int32_t CurrentYear()
{
    int32_t y, m, d;
    DecodeDate(Today(), y, m, d);
    return y;
}

} // namespace

bool IsValidDate(int32_t year, int32_t month, int32_t day)
{
    static constexpr int32_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1)
        return false;
    // Century years are leap years only when divisible by 400: February has 29 days in 2000 but 28
    // in 1900.
    const int32_t last = kDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
    return day <= last;
}

bool TryEncodeDate(int32_t year, int32_t month, int32_t day, TDateTime &date)
{
    // On false, date keeps the value it had.
    if (!IsValidDate(year, month, day))
        return false;
    // Day 0 is 30 December 1899, so 1 January 1900 is 2 and earlier dates are negative.
    date = static_cast<double>(DaysFromCivil(year, month, day) - kDayZero);
    return true;
}

TDateTime EncodeDate(int32_t year, int32_t month, int32_t day)
{
    TDateTime d = 0;
    if (!TryEncodeDate(year, month, day, d))
        throw RangeError();
    return d;
}

void DecodeDate(TDateTime date, int32_t &year, int32_t &month, int32_t &day)
{
    // The time of day is cut off toward zero. For a negative date with a fraction this is the
    // later day, which is why FormatDate takes the floor first.
    CivilFromDays(static_cast<int64_t>(std::trunc(date)) + kDayZero, year, month, day);
}

TDateTime Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The C structure counts years from 1900 and months from 0. The date is that of the local time
    // zone.
    return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

TDateTime Now()
{
    // Date and time come from one reading of the clock, so they match even at midnight. Six in the
    // evening adds 64800 / 86400 = 0.75.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           (local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec) / 86400.0;
}

namespace {

// Fills up to the given number of digits but never cuts a longer number.
std::string ZeroPadded(int32_t value, std::size_t digits)
{
    std::string s = std::to_string(value);
    if (s.size() < digits) {
        s.insert(0, digits - s.size(), '0');
    }
    return s;
}

} // namespace

std::string FormatShortDate(TDateTime date)
{
    return FormatDate(date, CurrentLocaleSettings().shortDateFormat);
}

std::string FormatLanguageDate(TDateTime date)
{
    // The format is itself a translated text, so the order follows the language and not the locale
    // settings.
    return FormatDate(date, vertaal("date", "dd-mm-yyyy"));
}

// Replaces runs of d, m and y and copies everything else. 5 March 2024 gives "05-03-2024" for
// "dd-mm-yyyy" and "5/3/24" for "d/m/yy". There is no way to quote a literal d, m or y.
std::string FormatDate(TDateTime date, const std::string &format)
{
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    DecodeDate(std::floor(date), year, month, day);
    std::string out;
    std::size_t i = 0;
    // Letters in either case; "yyy" and longer give the whole year.
    const auto lower = [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    };
    while (i < format.size()) {
        const char c = lower(format[i]);
        std::size_t run = 1;
        while (i + run < format.size() && lower(format[i + run]) == c) {
            ++run;
        }
        if (c == 'd') {
            out += ZeroPadded(day, run >= 2 ? 2 : 1);
        } else if (c == 'm') {
            out += ZeroPadded(month, run >= 2 ? 2 : 1);
        } else if (c == 'y') {
            // The doubled remainder keeps the two digits positive for a year below zero.
            out += run >= 3 ? ZeroPadded(year, 4) : ZeroPadded(((year % 100) + 100) % 100, 2);
        } else {
            // Copied from the format and not from the lowered letter, so literal text keeps its
            // case.
            out.append(format, i, run);
        }
        i += run;
    }
    return out;
}

std::string FormatLongTime(TDateTime time)
{
    // Whole seconds of the day; a hair below the next second counts as that second.
    auto seconds = static_cast<int64_t>(std::floor((time - std::floor(time)) * 86400.0 + 1e-6));
    // The added hair can lift the last instant of a day to 86400, which would print as hour 24; it
    // is held at 23:59:59.
    seconds = std::clamp<int64_t>(seconds, 0, 86399);
    const char sep = CurrentLocaleSettings().timeSeparator;
    // Hours have no leading zero: 0.25 with a colon as separator gives "6:00:00".
    return std::to_string(seconds / 3600) + sep +
           ZeroPadded(static_cast<int32_t>(seconds / 60 % 60), 2) + sep +
           ZeroPadded(static_cast<int32_t>(seconds % 60), 2);
}

// Reads a date written with digits in the order of the locale's short format; blanks around it are
// ignored, but any other character refuses the text. With "dd-mm-yyyy", "5-3-2024" is 5 March. On
// false, date is unchanged.
bool TryStrToDateLocale(std::string_view text, TDateTime &date)
{
    const LocaleSettings settings = CurrentLocaleSettings();
    const std::string t = Trim(text);
    if (t.empty())
        return false;

    // The fields: numbers of one to four digits joined by the date separator.
    std::vector<std::string> parts;
    std::string current;
    for (char c : t) {
        if (c == settings.dateSeparator) {
            parts.push_back(current);
            current.clear();
        } else if (c >= '0' && c <= '9') {
            current += c;
        } else {
            return false;
        }
    }
    // The last field has no separator after it. A separator at either end, or two in a row, yields
    // an empty field, which is refused below.
    parts.push_back(current);
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    for (const auto &p : parts)
        if (p.empty() || p.size() > 4)
            return false;

    // The order of day, month and year in the format.
    std::string order;
    // Notes each letter where it first appears, so "mm/dd/yyyy" gives "mdy"; a format lacking one
    // of the three falls back to "dmy".
    for (char c : settings.shortDateFormat) {
        const char l = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        if ((l == 'd' || l == 'm' || l == 'y') && order.find(l) == std::string::npos)
            order += l;
    }
    if (order.size() != 3)
        order = "dmy";
    // Two fields are day and month in the format's order: "mdy" becomes "md". The year then stays
    // the current one.
    if (parts.size() == 2)
        order.erase(order.find('y'), 1);

    int32_t day = 0, month = 0, year = CurrentYear();
    bool twoDigitYear = false;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Cannot throw: each field was checked above to hold one to four digits.
        const int32_t v = std::stoi(parts[i]);
        switch (order[i]) {
        case 'd':
            day = v;
            break;
        case 'm':
            month = v;
            break;
        default:
            year = v;
            // Decided by the digits typed, not by the value: "24" is completed with a century,
            // "0024" is taken as the year 24.
            twoDigitYear = parts[i].size() <= 2;
            break;
        }
    }
    if (twoDigitYear) {
        // Within 50 years of this year.
        const int32_t pivot = CurrentYear() - 50;
        // Puts the year in the hundred years that start at the pivot. If this year is 2025, the
        // pivot is 1975: 80 becomes 1980, while 24 becomes 1924, lies below the pivot and moves on
        // to 2024.
        year += pivot / 100 * 100;
        if (year < pivot)
            year += 100;
    }
    // Checks the combination as well, so 31 April or a month 13 gives false.
    return TryEncodeDate(year, month, day, date);
}

} // namespace kelvo
