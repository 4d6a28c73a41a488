#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

// ---------------------------------------------------------------------------------------------
// Errors of integer arithmetic. Integer arithmetic never wraps: a result that does not fit its
// type raises IntOverflowError; narrowing a wider intermediate or an index out of its range
// raises RangeError.

class IntOverflowError : public std::overflow_error {
public:
    IntOverflowError();
};

class RangeError : public std::out_of_range {
public:
    RangeError();
};

int32_t CheckedAdd(int32_t a, int32_t b);
int32_t CheckedSub(int32_t a, int32_t b);
int32_t CheckedMul(int32_t a, int32_t b);
int32_t CheckedNeg(int32_t a);
int64_t CheckedAdd64(int64_t a, int64_t b);
int64_t CheckedSub64(int64_t a, int64_t b);
int64_t CheckedMul64(int64_t a, int64_t b);
// Narrows a 64-bit value to 32 bits; RangeError when it does not fit.
int32_t NarrowToInt(int64_t value);
// Narrows a size or count to 32 bits; RangeError when it does not fit.
int32_t SizeToInt(std::size_t value);
// The nearest 32-bit value: the value itself, or the least or greatest 32-bit value beyond it.
int32_t SaturateToInt(int64_t value);

// Runs compute; false when a number of it did not fit its type (IntOverflowError or RangeError),
// as with an object far out or of absurd size. Other errors (running out of memory) pass on.
template <typename Compute> bool NumbersFit(Compute &&compute)
{
    try {
        compute();
        return true;
    } catch (const IntOverflowError &) {
        return false;
    } catch (const RangeError &) {
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// Rounding. Reals round to the nearest integer with halves to the even neighbour (2.5 -> 2,
// 3.5 -> 4, -2.5 -> -2). The fixed-point texts of the number formatting round differently
// (halves away from zero, on the decimal digits): see numberformat.h.

// The nearest whole number as a real, halves to even; never raises (NaN and infinities pass).
double RoundHalfEven(double x);
// The nearest integer, halves to even; IntOverflowError when it does not fit (NaN included).
int32_t Round(double x);
int64_t Round64(double x);
// The integer part, truncated toward zero; IntOverflowError when it does not fit.
int32_t Trunc(double x);

// ---------------------------------------------------------------------------------------------
// Choosing

uint8_t IfThenByte(bool condition, uint8_t a, uint8_t b);
int32_t IfThenInt(bool condition, int32_t a, int32_t b);
double IfThenReal(bool condition, double a, double b);
std::string IfThenStr(bool condition, std::string_view a, std::string_view b);
// The first text for selector 1, the second for 2, the third for any other selector.
std::string SelectStr3(int32_t selector, std::string_view s1, std::string_view s2,
                       std::string_view s3);
// The first for 1, the second for 2, the third for 3, the fourth for any other selector.
int32_t SelectInt4(int32_t selector, int32_t i1, int32_t i2, int32_t i3, int32_t i4);
int32_t MinOf3(int32_t a, int32_t b, int32_t c);
int32_t MaxOf3(int32_t a, int32_t b, int32_t c);
double MaxOf3Real(double a, double b, double c);
// The middle of the three in sorted order.
int32_t MedianOf3(int32_t a, int32_t b, int32_t c);
// values[i] for the first i with keys[i] == x that lies within values; x when nothing matches.
int32_t MapIntByTable(int32_t x, std::span<const int32_t> keys, std::span<const int32_t> values);

// ---------------------------------------------------------------------------------------------
// Ranges. The clamps first raise the variable to lo, then lower it to hi (so with lo > hi it
// ends at hi).

void ClampInt(int32_t &value, int32_t lo, int32_t hi);
void ClampSingle(float &value, float lo, float hi);
void ClampReal(double &value, double lo, double hi);
bool InRangeInt(int32_t value, int32_t lo, int32_t hi);
bool InRangeReal(double value, double lo, double hi);
bool IsBetweenReal(double value, double lo, double hi);

// ---------------------------------------------------------------------------------------------
// Arithmetic

// (a + b) / 2 truncated toward zero; IntOverflowError when a + b does not fit.
int32_t MidpointInt(int32_t a, int32_t b);
int32_t AbsDiffInt(int32_t a, int32_t b);
int64_t AbsDiffInt64(int64_t a, int64_t b);
// 0 when both are 0; otherwise |a - b| / max(|a|, |b|).
double RelativeDifference(double a, double b);
bool IsWithinRelative(double a, double b, double tolerance);
// x / step rounded to an integer (halves to even), times step.
double RoundToStep(double x, double step);
// x rounded to n decimals, halves to even on x * 10^n; x itself for n > 9 or |x| >= 1e10.
double RoundToDecimals(double x, int32_t n);
// True when x lies less than 0.001 from its rounded value.
bool IsNearlyInteger(double x);
void SwapInt(int32_t &a, int32_t &b);

// ---------------------------------------------------------------------------------------------
// Plane geometry on integer coordinates; every bound is inclusive. A box given by two corners
// may have its corners in any order.

struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;
    bool operator==(const TPoint &) const = default;
};

struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    bool operator==(const TRect &) const = default;
};

bool BoxOverlapsRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const TRect &rect);
bool RectsOverlap(const TRect &a, const TRect &b);
bool IsPointInBox(int32_t x, int32_t y, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                  int32_t margin);
bool IsPointOnBoxEdge(int32_t x, int32_t y, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                      int32_t tolerance);
void ExtendRectToPoint(int32_t x, int32_t y, TRect &rect);
TPoint InterpolatePoint(int32_t x1, int32_t y1, int32_t x2, int32_t y2, double t);
int32_t DistanceInt(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// ---------------------------------------------------------------------------------------------
// Text utilities. Texts are UTF-8; lengths and positions count characters (code points, an
// invalid byte counting as one character) and positions are 1-based. Comparisons are exact
// unless the name says otherwise.

// Number of characters of a UTF-8 text.
int32_t CharLength(std::string_view text);

// The value 0 to 15 of a hexadecimal digit ('0'-'9', 'a'-'f', 'A'-'F'); -1 for any other character.
int32_t HexDigitValue(char c);

// Removes blanks and control characters (every character up to the space) at both ends, at the
// start, or at the end.
std::string Trim(std::string_view text);
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);

std::string StringOfSpaces(int32_t n);
std::string StringOfDashes(int32_t n);
std::string PadLeftSpaces(std::string_view text, int32_t n);
std::string PadRightSpaces(std::string_view text, int32_t n);
std::string LeftChars(std::string_view text, int32_t n);
std::string DropFirstChars(std::string_view text, int32_t n);
std::string DropLastChars(std::string_view text, int32_t n);
// prefix + first + separator + second + suffix, leaving out a blank part with its separator;
// the empty text when both are blank.
std::string JoinTwoNonBlank(std::string_view first, std::string_view second,
                            std::string_view separator, std::string_view prefix,
                            std::string_view suffix);

// True for the empty text and for spaces only (a tab is not blank).
bool IsBlank(std::string_view text);
bool StartsWithStr(std::string_view text, std::string_view prefix);
bool EndsWithStr(std::string_view text, std::string_view suffix);
// 1-based character position of the last occurrence; 0 when absent or when sub is empty.
int32_t LastPosStr(std::string_view sub, std::string_view text);
int32_t CountChar(char32_t c, std::string_view text);
bool IsStrOneOf2(std::string_view text, std::string_view c1, std::string_view c2);
bool IsStrOneOf7(std::string_view text, std::string_view c1, std::string_view c2,
                 std::string_view c3, std::string_view c4, std::string_view c5, std::string_view c6,
                 std::string_view c7);
// Not empty and only the digits '0' to '9' and '.'.
bool IsDottedNumber(std::string_view text);

std::string RemovePrefix(std::string_view text, std::string_view prefix);
std::string RemoveSuffix(std::string_view text, std::string_view suffix);
std::string ReplaceChar(std::string_view text, char32_t from, char32_t to);
// A translated text with its placeholder "%1" replaced by value; a text without one (a
// translation that lost it) gets the value after a blank.
std::string WithArg(std::string text, const std::string &value);
// The same for "%1", "%2", ...: every mark replaced by its value (a mark may occur more than
// once), in one pass, so that a value holding a mark stays as it is; each value whose mark the
// text lacks follows after a blank, and a mark without a value stays.
std::string WithArgs(std::string_view text, const std::vector<std::string> &values);
// A message with the reason on a line of its own when there is one.
std::string WithReason(const std::string &text, const std::string &reason);
std::string ApostrophesToUnderscores(std::string_view text);
// The text between apostrophes; with replace set, inner apostrophes become '_' first.
std::string QuoteStr(std::string_view text, bool replace);
// Raises the first character when it is 'a' to 'z'.
std::string UpperFirstChar(std::string_view text);
// Lowers 'A' to 'Z', then raises the first character as UpperFirstChar.
std::string Capitalize(std::string_view text);
// Raises 'a' to 'z' only; accented letters stay as they are.
std::string UpperStr(std::string_view text);
// Lowers 'A' to 'Z' only; accented letters stay as they are.
std::string LowerStr(std::string_view text);
// Every digit becomes '9'.
std::string MaskDigits(std::string_view text);
// The text after its first '=', untrimmed; the whole text without '='.
std::string GetValuePart(std::string_view text);
// Removes and returns the first line, up to the first CR LF; the whole text when it has none.
std::string TakeFirstLine(std::string &text);

// Splits at the first '=' into a trimmed name and value (true); without '=' the name is empty,
// the value is the trimmed text and the result false.
bool SplitNameValue(std::string_view text, std::string &name, std::string &value);
// Fills fields[0 .. size-1] with the fields of the text split at the separator; separators
// between quote characters belong to the field (quote '\0': no quoting). Fields beyond the
// array are dropped and entries after the last field are set empty.
void SplitDelimited(std::string_view text, char separator, std::span<std::string> fields,
                    char quote);
// The field without one enclosing pair of quote characters.
std::string UnquoteField(std::string_view field, char quote);
// Fills fields with the parts of the text between non-overlapping occurrences of separator.
void SplitByStr(std::string_view text, std::string_view separator, std::span<std::string> fields);

// ---------------------------------------------------------------------------------------------
// Case. The ASCII forms touch only 'a'-'z'/'A'-'Z'. The IgnoreCase forms fold letters of the
// Latin (accented letters included), Greek and Cyrillic alphabets, as a user expects when names
// are compared without regard to case ("Één" equals "ÉÉN" and "één").

bool SameTextAscii(std::string_view a, std::string_view b);
bool SameTextIgnoreCase(std::string_view a, std::string_view b);
// <0, 0 or >0 as a sorts before, equal to or after b without regard to case.
int CompareTextIgnoreCase(std::string_view a, std::string_view b);
// The text as the IgnoreCase comparisons see it, one folded character after another: two texts
// are SameTextIgnoreCase exactly when their folded forms are equal (a key for lookups).
std::u32string FoldedText(std::string_view text);
// True when part occurs in text without regard to case (an empty part occurs everywhere).
bool ContainsTextIgnoreCase(std::string_view text, std::string_view part);
// The text with every letter lowered or raised as the IgnoreCase comparisons see it.
std::string LowerCaseText(std::string_view text);
std::string UpperCaseText(std::string_view text);

// ---------------------------------------------------------------------------------------------
// Dates as day numbers: whole days since 30 December 1899, the time of day as the fraction.

using TDateTime = double;

bool IsValidDate(int32_t year, int32_t month, int32_t day);
// False (date untouched) for an invalid date.
bool TryEncodeDate(int32_t year, int32_t month, int32_t day, TDateTime &date);
// The date; RangeError for an invalid date.
TDateTime EncodeDate(int32_t year, int32_t month, int32_t day);
void DecodeDate(TDateTime date, int32_t &year, int32_t &month, int32_t &day);
// Today's date (local time), without time of day.
TDateTime Today();
// The present moment (local time): the date with the time of day as its fraction, to the second.
TDateTime Now();
// The date of a day number in the current short date format ("dd-mm-yyyy" and the like; the
// letters in either case, "dd" and "mm" with a leading zero, "yy" the year's last two digits).
std::string FormatShortDate(TDateTime date);
// The time of day of a day number as hours (no leading zero), minutes and seconds joined by the
// current time separator ("9:05:07").
std::string FormatLongTime(TDateTime time);
// Reads a date written in the current short date format (LocaleSettings): two or three numbers
// joined by the date separator, blanks allowed around the whole. With two numbers the year is
// the current year; a year of one or two digits is taken within 50 years of this year.
bool TryStrToDateLocale(std::string_view text, TDateTime &date);

} // namespace kelvo
