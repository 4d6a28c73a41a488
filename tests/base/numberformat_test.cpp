/*
 * Checks the conversions between numbers and text, and the locale settings they depend on. What
 * the tests share is the current settings: a ScopedLocaleSettings puts other ones in place and
 * restores the earlier ones at the end of its scope. The fixture does so around each parameterised
 * test, the others make a scope where they need one. The last group runs the present conversions
 * and their earlier forms side by side on edge cases and random values, and reports where the two
 * differ.
 */
#include "base/localesettings.h"
#include "base/numberformat.h"
#include "base/utils.h"
#include "earlier_numberformat.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace kelvo {
namespace {

// Every test here runs under both decimal separators: the expectations are written with '.'
// and turned into ',' for the second run.
class UnderBothSeparators : public ::testing::TestWithParam<char> {
protected:
    void SetUp() override
    {
        // Must happen before the test body, because writing and reading numbers look at the
        // current separator.
        m_scoped = std::make_unique<ScopedLocaleSettings>(WithDecimalSeparator(GetParam()));
    }
    // Ends the scope here, so the settings from before the test are back before the next one
    // starts.
    void TearDown() override { m_scoped.reset(); }

    // Turns an expectation written with points into the separator of this run: "1.5" stays as it
    // is in the first run and becomes "1,5" in the second.
    std::string Local(std::string s) const
    {
        for (char &c : s)
            if (c == '.')
                c = GetParam();
        return s;
    }

private:
    std::unique_ptr<ScopedLocaleSettings> m_scoped;
};

struct CompactCase {
    double x;
    const char *expected;
};

// The expected texts are at most ten characters long, and a minus sign takes one of them: a third
// gives "0.33333333", minus a third "-0.3333333". The bounds for the exponent form shift with the
// sign too: 0.000001 is still written out, but -0.000002 becomes "-2E-6". Zeros left by rounding
// go, so 9.999999999 becomes "10".
constexpr CompactCase kCompactCases[] = {
    {0.0, "0"},
    {-0.0, "0"},
    {1.5, "1.5"},
    {10, "10"},
    {1.0 / 3, "0.33333333"},
    {2.0 / 3, "0.66666667"},
    {12345.678901, "12345.6789"},
    {123456789.4, "123456789"},
    {1e-6, "0.000001"},
    {5e-7, "5E-7"},
    {1.23456789e-7, "1.23457E-7"},
    {1e10, "1E+10"},
    {1.5e10, "1.5E+10"},
    {12345678901.0, "1.2346E+10"},
    {-1.0 / 3, "-0.3333333"},
    {-1e-5, "-0.00001"},
    {-2e-6, "-2E-6"},
    {-1234567890.0, "-1.2346E+9"},
    {-12345678.9, "-12345679"},
    {9.999999999, "10"},
    {99999999.99, "100000000"},
    {9999999999.0, "9999999999"},
    {-999999999.0, "-999999999"},
    {0.1, "0.1"},
    {100.0, "100"},
    {2.675, "2.675"},
    {0.000000125, "1.25E-7"},
    {1e300, "1E+300"},
};

// Also used for the readers and the other text forms, so that these run under both separators as
// well.
class CompactStr : public UnderBothSeparators {};

TEST_P(CompactStr, ReproducesEveryExample)
{
    for (const CompactCase &c : kCompactCases)
        EXPECT_EQ(FloatToCompactStr(c.x), Local(c.expected)) << c.x;
}

TEST_P(CompactStr, NeverEndsInAFractionZeroOrBareSeparator)
{
    // The step is 13/16, which binary holds exactly, so the values stay exact over the whole
    // range.
    for (double x = -1234.5; x < 1234.5; x += 0.8125) {
        const std::string s = FloatToCompactStr(x);
        if (s.find(GetParam()) != std::string::npos) {
            EXPECT_NE(s.back(), '0') << s;
            EXPECT_NE(s.back(), GetParam()) << s;
        }
        EXPECT_LE(s.size(), 11u) << s;
        // Made anew for each value, because the reader only raises the flag and does not lower it.
        bool failed = false;
        // The compact form drops digits, so reading it back comes close but need not be exact. The
        // margin is a millionth of the value, and no less than 0.000001 near zero.
        EXPECT_NEAR(StrToRealChecked(s, failed), x, 1e-6 * std::max(1.0, std::abs(x))) << s;
        EXPECT_FALSE(failed) << s;
    }
}

TEST_P(CompactStr, StripTrailingZeros)
{
    struct Case {
        const char *in;
        const char *out;
    };
    // Only zeros of the fraction go: those before an exponent are removed while the exponent stays
    // as it is ("1E-07"), and "1200" keeps its zeros because it has no separator. A separator left
    // without digits goes too.
    const Case cases[] = {{"1.500000E+10", "1.5E+10"},
                          {"100.000", "100"},
                          {"0.0", "0"},
                          {"10.0200", "10.02"},
                          {"-0.5000", "-0.5"},
                          {"1.000000E-07", "1E-07"},
                          {"1200", "1200"},
                          {"", ""}};
    for (const Case &c : cases)
        EXPECT_EQ(StripTrailingZeros(Local(c.in)), Local(c.out)) << c.in;
}

// The value is brought to 15 significant digits first, so 123456789012345678 without decimals
// gives 123456789012346000. A negative value that rounds to zero loses its minus: -0.001 gives
// "0.00".
TEST_P(CompactStr, FixedFormsRoundHalvesAwayFromZeroOnDecimalDigits)
{
    struct Case {
        double x;
        int32_t n;
        const char *expected;
    };
    // 0.125 is a true half: away from zero gives 0.13 (a binary rounding would give 0.12).
    // 2.675 and 1.005 lie just below the half in binary; their 15 significant digits do not.
    const Case cases[] = {
        {0.125, 2, "0.13"},
        {-0.125, 2, "-0.13"},
        {2.675, 2, "2.68"},
        {1.005, 2, "1.01"},
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {0.5, 0, "1"},
        {1234.5678, 3, "1234.568"},
        {-0.001, 2, "0.00"},
        {0.0, 3, "0.000"},
        {9.995, 2, "10.00"},
        {0.006, 2, "0.01"},
        {0.004, 2, "0.00"},
        {1e20, 1, "100000000000000000000.0"},
        {123456789012345678.0, 0, "123456789012346000"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FloatToFixedStr(c.x, c.n), Local(c.expected)) << c.x << " " << c.n;
}

TEST_P(CompactStr, WidthForms)
{
    // "1234.568" needs eight places and only seven are allowed, so one decimal is given up.
    EXPECT_EQ(FloatToWidthFixedStr(1234.5678, 7, 3), Local("1234.57"));
    EXPECT_EQ(FloatToWidthFixedStr(1.5, 8, 2), Local("    1.50"));
    // Even without decimals the number needs nine places, one more than allowed, so it changes to
    // the exponent form, cut to fit eight.
    EXPECT_EQ(FloatToWidthFixedStr(123456789.0, 8, 2), Local("1.235E+8"));
    EXPECT_EQ(FloatToWidthCompactStr(1.5, 6), Local("   1.5"));
    EXPECT_EQ(FloatToWidthCompactStr(12345678901.0, 8), Local("1.23E+10"));
    // The compact form "0.33333333" takes ten places, too many for eight. The exponent form is
    // used then, not a shorter fraction; in the next line the minus costs it one more digit.
    EXPECT_EQ(FloatToWidthCompactStr(1.0 / 3, 8), Local("3.333E-1"));
    EXPECT_EQ(FloatToWidthCompactStr(-1.0 / 3, 8), Local("-3.33E-1"));
    // The count is that of all significant digits: seven gives one before the separator and six
    // behind it.
    EXPECT_EQ(FloatToExponentStr(1.5e10, 7), Local("1.500000E+10"));
    // Rounding to three digits carries into a new power of ten, so the exponent goes up and the
    // digits become 1.00.
    EXPECT_EQ(FloatToExponentStr(9.9999999, 3), Local("1.00E+1"));
}

// Pictures of digit places as the charts use them; the expectations are written with a decimal
// point and thousands commas, which trade places under a decimal comma.
TEST_P(CompactStr, PictureFormats)
{
    // Trades both marks in a single pass: "1,234.25 A" becomes "1.234,25 A". Replacing one after
    // the other would make them all the same mark.
    const auto local = [](std::string s) {
        if (DecimalSeparator() == ',')
            for (char &c : s)
                c = c == '.' ? ',' : c == ',' ? '.' : c;
        return s;
    };
    struct Case {
        double x;
        // Written the same way under both separators: in a picture the point marks the decimals
        // and the comma the thousands, whatever the output uses.
        const char *pattern;
        const char *expected;
    };
    // A 0 writes a digit even when it is zero, a # only when it is needed: 12 gives "12" with
    // "##0.#", but 7 gives "007" with "000". Rounding takes halves away from zero, so 1234.5 gives
    // "1,235". Letters around the places are copied.
    const Case cases[] = {
        {1234.5, "#,##0", "1,235"},
        {1234567.0, "#,##0", "1,234,567"},
        {-1234567.0, "#,##0", "-1,234,567"},
        {999.0, "#,##0", "999"},
        {0.0, "#,##0", "0"},
        {12.34, "##0.#", "12.3"},
        {12.0, "##0.#", "12"},
        {0.15, "##0.###", "0.15"},
        {0.1234, "##0.###", "0.123"},
        {0.0, "###", "0"}, // an integer digit is always written
        {42.5, "###", "43"},
        {-0.04, "##0.#", "0"}, // no minus before a value that rounds to zero
        {0.5, "0.00", "0.50"},
        {7.0, "000", "007"},
        {1234.25, "#,##0.0# A", "1,234.25 A"},
        {20.0, "I = ##0 A", "I = 20 A"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatFloatPattern(c.x, c.pattern), local(c.expected)) << c.x << " " << c.pattern;
    EXPECT_EQ(ThousandSeparator(), DecimalSeparator() == ',' ? '.' : ',');
}

// How finely a picture writes: the places after its point, whatever stands around the number.
TEST(PatternDecimalsTest, ThePlacesAfterThePoint)
{
    // Places marked 0 and # both count, so "0.00##" gives 4; text behind the number does not.
    const std::pair<const char *, int32_t> cases[] = {
        {"#,##0", 0},  {"0", 0},          {"###", 0},       {"##0.#", 1}, {"0.00", 2},
        {"0.00##", 4}, {"#,##0.0# A", 2}, {"I = ##0 A", 0}, {"0.0 K", 1}, {"", 0},
    };
    for (const auto &[pattern, decimals] : cases)
        EXPECT_EQ(PatternDecimals(pattern), decimals) << pattern;
}

TEST_P(CompactStr, RealReaderAcceptsBothMarksAndFlagsGarbage)
{
    struct Case {
        const char *text;
        bool ok;
        double value;
    };
    // Point and comma are both read as the decimal mark and neither as a thousands mark, so a text
    // that holds the two is refused. A number too small for a double reads as 0 and succeeds, one
    // too large fails. Blanks around the number are allowed, within it they are not.
    const Case cases[] = {
        {"1,5", true, 1.5},    {"1.5", true, 1.5},
        {" 1.5 ", true, 1.5},  {"\t-2.5e3\r", true, -2500},
        {"+.5", true, 0.5},    {"5.", true, 5.0},
        {"1E-400", true, 0.0}, {"", false, 0},
        {"   ", false, 0},     {"abc", false, 0},
        {"1.5x", false, 0},    {"1.234,5", false, 0},
        {"1,234.5", false, 0}, {"1e", false, 0},
        {"e5", false, 0},      {"-", false, 0},
        {".", false, 0},       {"1e400", false, 0},
        {"1 000", false, 0},   {"nan", false, 0},
        {"inf", false, 0},
    };
    for (const Case &c : cases) {
        bool failed = false;
        const double v = StrToRealChecked(c.text, failed);
        // A refused text gives 0, the same as a real zero, so only the flag tells the two apart.
        EXPECT_EQ(failed, !c.ok) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
        EXPECT_EQ(StrToRealOrZero(c.text), c.value) << c.text;
    }
}

// A later success does not lower the flag, so a caller can read several texts with one flag and
// look at it once at the end. It has to start as false.
TEST_P(CompactStr, RealReaderFlagStaysRaised)
{
    bool failed = false;
    StrToRealChecked("x", failed);
    EXPECT_EQ(StrToRealChecked("2,5", failed), 2.5);
    EXPECT_TRUE(failed);
}

TEST_P(CompactStr, TryStrToRealDoesNotTrim)
{
    double v = 0;
    EXPECT_TRUE(TryStrToReal("1e5", v));
    EXPECT_EQ(v, 1e5);
    EXPECT_TRUE(TryStrToReal(" 1,25", v)); // leading spaces are skipped by the conversion
    EXPECT_EQ(v, 1.25);
    // Unlike the checked reader this one refuses a blank behind the number.
    EXPECT_FALSE(TryStrToReal("1.25 ", v));
    EXPECT_FALSE(TryStrToReal("", v));
    EXPECT_FALSE(TryStrToReal("E5", v));
    EXPECT_FALSE(TryStrToReal("e", v));
    EXPECT_TRUE(IsRealStr("1e5"));
    EXPECT_FALSE(IsRealStr("1e5x"));
}

// The result has points under either separator, which is why the expectation does not pass through
// Local.
TEST_P(CompactStr, NormalizeDecimalPoint)
{
    EXPECT_EQ(NormalizeDecimalPoint("1,5;2.5"), "1.5;2.5");
}

INSTANTIATE_TEST_SUITE_P(Separators, CompactStr, ::testing::Values('.', ','));

// A separator other than point or comma is used for writing and accepted for reading, while point
// and comma remain readable.
TEST(NumberFormat, AnotherSeparatorIsReadAsWell)
{
    ScopedLocaleSettings scoped(WithDecimalSeparator('/'));
    EXPECT_EQ(FloatToCompactStr(1.5), "1/5");
    EXPECT_EQ(StripTrailingZeros("2/500"), "2/5");
    // One flag for the three reads is enough: a failure in any of them would stay visible.
    bool failed = false;
    EXPECT_EQ(StrToRealChecked("1/5", failed), 1.5);
    EXPECT_EQ(StrToRealChecked("1,5", failed), 1.5);
    EXPECT_EQ(StrToRealChecked("1.5", failed), 1.5);
    EXPECT_FALSE(failed);
}

TEST(NumberFormat, IntegerReaders)
{
    struct Case {
        const char *text;
        bool ok;
        int32_t value;
    };
    // Hexadecimal numbers may start with "$", "0x" or "x", with a sign before that: "-$10" is -16.
    // They have the same upper bound as decimal ones, so "$80000000" is refused and does not wrap
    // round to a negative number.
    const Case cases[] = {
        {"42", true, 42},
        {" -42\t", true, -42},
        {"+7", true, 7},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, INT32_MIN},
        {"$1F", true, 31},
        {"0x10", true, 16},
        {"x10", true, 16},
        {"-$10", true, -16},
        {"2147483648", false, 0},
        {"", false, 0},
        {"1.0", false, 0},
        {"12a", false, 0},
        {"0x", false, 0},
        {"$80000000", false, 0},
        {"- 1", false, 0},
    };
    for (const Case &c : cases) {
        bool failed = false;
        EXPECT_EQ(StrToIntChecked(c.text, failed), c.value) << c.text;
        EXPECT_EQ(failed, !c.ok) << c.text;
        EXPECT_EQ(StrToIntOrZero(c.text), c.value) << c.text;
    }
    int32_t v = 0;
    EXPECT_TRUE(TryStrToInteger("  12", v));
    EXPECT_EQ(v, 12);
    // As with the real numbers, the Try form skips leading blanks only.
    EXPECT_FALSE(TryStrToInteger("12 ", v));
    EXPECT_FALSE(TryStrToInteger("", v));
}

// Looks at the form only: an optional sign and then digits, without blanks. A true answer does not
// promise that the number fits in 32 bits.
TEST(NumberFormat, IsIntegerStr)
{
    EXPECT_FALSE(IsIntegerStr(""));
    EXPECT_FALSE(IsIntegerStr("+"));
    EXPECT_FALSE(IsIntegerStr("-"));
    EXPECT_FALSE(IsIntegerStr("1-"));
    EXPECT_FALSE(IsIntegerStr(" 1"));
    EXPECT_TRUE(IsIntegerStr("-12"));
    EXPECT_TRUE(IsIntegerStr("+12"));
    EXPECT_TRUE(IsIntegerStr("99999999999")); // longer than 32 bits, still digits
}

TEST(NumberFormat, SmallConversions)
{
    // The width is a minimum: shorter numbers get zeros in front, longer ones are not cut.
    EXPECT_EQ(IntToStrZeroPad(5, 2), "05");
    EXPECT_EQ(IntToStrZeroPad(123, 2), "123");
    EXPECT_EQ(IntToStrZeroPad(0, 3), "000");
    EXPECT_EQ(BoolToDigitChar(true), '1');
    EXPECT_EQ(BoolToDigitChar(false), '0');
}

// A text, whether it reads as a truth value, and the value it reads as.
struct TruthCase {
    const char *text;
    bool ok;
    // False where ok is false, which is also what StrToBoolNL must return for a text it does not
    // know.
    bool value;
};

// Dutch, German and English words count in any mix of capitals and with blanks around them, and so
// do the digits 0 and 1. Other digits and an empty text are refused.
TEST(TruthWords, StrToBoolNLKnowsThreeLanguages)
{
    const TruthCase cases[] = {
        {"1", true, true},       {"true", true, true},    {" ja ", true, true},
        {"Waar", true, true},    {"WAHR", true, true},    {"yes", true, true},
        {"0", true, false},      {"False", true, false},  {"nEiN", true, false},
        {"onwaar", true, false}, {"Unwahr", true, false}, {"NO", true, false},
        {"", false, false},      {"   ", false, false},   {"misschien", false, false},
        {"2", false, false},     {"jä", false, false},
    };
    for (const TruthCase &c : cases) {
        bool failed = false;
        EXPECT_EQ(StrToBoolNL(c.text, failed), c.value) << c.text;
        EXPECT_EQ(failed, !c.ok) << c.text;
    }
}

TEST(TruthWords, TryStrToBoolNLKnowsWordsOnly)
{
    const TruthCase cases[] = {
        {"WAAR", true, true},   {"True", true, true},    {"wahr", true, true},
        {"false", true, false}, {"ONWAAR", true, false}, {"unwahr", true, false},
        {"1", false, false},    {"ja", false, false},    {" waar", false, false},
    };
    for (const TruthCase &c : cases) {
        // Starts as the opposite of the expected value, so a success that forgot to write it would
        // show. For a refused text it starts as true and must still be true afterwards.
        bool value = !c.value;
        const bool untouched = value;
        EXPECT_EQ(TryStrToBoolNL(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : untouched) << c.text;
    }
}

// ---------------------------------------------------------------------------------------------
// Locale settings

TEST(LocaleSettingsTest, ScopedSettingsAreRestored)
{
    const LocaleSettings before = CurrentLocaleSettings();
    {
        LocaleSettings s;
        s.decimalSeparator = ',';
        s.dateSeparator = '.';
        s.timeSeparator = '.';
        s.shortDateFormat = "dd.mm.yyyy";
        // The copy in s is complete by now; the settings hold until the end of this block and then
        // go back.
        ScopedLocaleSettings scoped(s);
        EXPECT_EQ(DecimalSeparator(), ',');
        EXPECT_EQ(DateSeparator(), '.');
        EXPECT_EQ(TimeSeparator(), '.');
        EXPECT_EQ(ShortDateFormat(), "dd.mm.yyyy");
    }
    const LocaleSettings after = CurrentLocaleSettings();
    EXPECT_EQ(after.decimalSeparator, before.decimalSeparator);
    EXPECT_EQ(after.shortDateFormat, before.shortDateFormat);
}

TEST(LocaleSettingsTest, TheEnvironmentsLocaleGivesUsableSettings)
{
    // The tests run in whatever locale the machine has; the settings must be complete.
    const LocaleSettings s = LocaleSettingsFromEnvironment();
    EXPECT_TRUE(s.decimalSeparator == '.' || s.decimalSeparator == ',');
    EXPECT_NE(s.dateSeparator, '\0');
    EXPECT_NE(s.shortDateFormat.find('d'), std::string::npos);
    EXPECT_NE(s.shortDateFormat.find('m'), std::string::npos);
    EXPECT_NE(s.shortDateFormat.find('y'), std::string::npos);
    // A comma is set first so that the reset has something to undo. The scope also puts back the
    // settings from before the test, which the reset alone would not do.
    ScopedLocaleSettings scoped(WithDecimalSeparator(','));
    ResetLocaleSettings();
    EXPECT_EQ(DecimalSeparator(), s.decimalSeparator);
}

TEST(LocaleSettingsTest, SettingsFromTheLocalesFormats)
{
    struct Case {
        const char *radix, *dateFormat, *timeFormat;
        char decimal, dateSep, timeSep;
        const char *shortDate;
    };
    // The formats are those of strftime. Short forms are understood as what they stand for: "%F"
    // gives year, month and day with dashes, "%D" a year of two digits. In the last case the radix
    // takes three bytes and cannot be a single char, so a point is used, and the date and time
    // fall back to "/" and ":".
    const Case cases[] = {
        {",", "%d-%m-%Y", "%H:%M:%S", ',', '-', ':', "dd-mm-yyyy"},
        {".", "%m/%d/%Y", "%r", '.', '/', ':', "mm/dd/yyyy"},
        {",", "%d.%m.%Y", "%T", ',', '.', ':', "dd.mm.yyyy"},
        {".", "%F", "%H.%M.%S", '.', '-', '.', "yyyy-mm-dd"},
        {".", "%D", "%H:%M", '.', '/', ':', "mm/dd/yy"},
        {",", "%e/%m/%y", "%H:%M:%S", ',', '/', ':', "dd/mm/yy"},
        {"\xe2\x80\xa4", "%A", "", '.', '/', ':', "mm/dd/yy"}, // unusable parts fall back
    };
    for (const Case &c : cases) {
        const LocaleSettings s = LocaleSettingsFromFormats(c.radix, c.dateFormat, c.timeFormat);
        EXPECT_EQ(s.decimalSeparator, c.decimal) << c.dateFormat;
        EXPECT_EQ(s.dateSeparator, c.dateSep) << c.dateFormat;
        EXPECT_EQ(s.timeSeparator, c.timeSep) << c.timeFormat;
        EXPECT_EQ(s.shortDateFormat, c.shortDate) << c.dateFormat;
    }
}

// ---------------------------------------------------------------------------------------------
// The conversions against the way they were written before (earlier_numberformat.h): the texts
// must stay byte for byte the same, so that saved location files do not change.

// Compares the compact form of x with the earlier one, and with `allForms` the fixed and the
// exponent form too; the first few differences as text.
void ExpectAsBefore(double x, int32_t fixedDecimals, int32_t exponentDigits, int &failures,
                    bool allForms = true)
{
    // Once more than ten differences have been counted, later calls return at once. The count is
    // therefore a sign of failure and not a full total.
    if (failures > 10)
        return;
    const auto check = [&](const std::string &now, const std::string &before, const char *form) {
        // The count goes up only for a difference, and only the first ten are written out.
        if (now != before && ++failures <= 10) {
            char bits[32];
            // 17 significant digits identify a double exactly, so the value can be taken from the
            // message and tried again.
            std::snprintf(bits, sizeof bits, "%.17g", x);
            ADD_FAILURE() << form << " of " << bits << ": \"" << now << "\", before \"" << before
                          << "\"";
        }
    };
    const std::string compact = earlier::CompactStr(x);
    check(FloatToCompactStr(x), compact, "compact");
    // The text already there must be kept and the number put behind it.
    std::string appended = "x ";
    AppendFloatCompact(appended, x);
    check(appended, "x " + compact, "appended compact");
    if (!allForms)
        return;
    check(FloatToFixedStr(x, fixedDecimals), earlier::FixedForm(x, fixedDecimals), "fixed");
    check(FloatToExponentStr(x, exponentDigits), earlier::ExponentStr(x, exponentDigits),
          "exponent");
}

// The kinds of values where a conversion can go wrong: any bit pattern (every exponent,
// subnormals, infinities, not-a-number), ordinary sizes near the bounds of the compact forms,
// halves at each number of decimals, values cut at the 15th significant digit (ties included),
// whole numbers.
double InterestingValue(std::mt19937_64 &random, std::uint64_t kind)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double sign = random() % 2 == 0 ? 1.0 : -1.0;
    // Callers pass a running number, so the seven kinds come round in turn and equally often.
    switch (kind % 7) {
    case 0:
        // The sign drawn above is not used here, since the random bits bring their own.
        return std::bit_cast<double>(random());
    case 1: // subnormals and the smallest normals
        // Below 2^53 only the 52 bits of the fraction and the lowest bit of the exponent can be
        // set, which gives just these two groups.
        return std::bit_cast<double>(random() % (std::uint64_t{1} << 53)) * sign;
    case 2: // ordinary sizes
        return sign * unit(random) * std::pow(10.0, static_cast<double>(random() % 25) - 12.0);
    case 3: { // halves at 0 to 9 decimals
        const double scale = std::pow(10.0, static_cast<double>(random() % 10));
        // For example 5 with a scale of 100 gives 5.5 / 100 = 0.055, a half at two decimals.
        return sign * (static_cast<double>(random() % 2000000) + 0.5) / scale;
    }
    case 4: { // 16 and 17 significant digits, the last ones around a half of the 15th
        const auto digits =
            static_cast<double>(100000000000000000ULL + random() % 900000000000000000ULL);
        const double tail = static_cast<double>(random() % 3) * 5.0; // ...0, ...5, ...10
        return sign * (std::floor(digits / 100.0) * 100.0 + 50.0 + tail) *
               std::pow(10.0, static_cast<double>(random() % 40) - 30.0);
    }
    case 5: // whole numbers
        return sign * static_cast<double>(random() % 100000000000ULL);
    default: // near the bounds 1e-6, 1e-5, 1e8, 1e9, 1e10 and the powers in between
        // The power runs from 10^-7 to 10^10, and the factor differs from 1 by at most 5e-10, so
        // values fall just below and just above each bound.
        return sign * std::pow(10.0, static_cast<double>(random() % 18) - 7.0) *
               (1.0 + (unit(random) - 0.5) * 1e-9);
    }
}

TEST(NumberFormatAsBefore, ExamplesAndEdges)
{
    const double values[] = {0.0,
                             -0.0,
                             0.125,
                             2.675,
                             -2.675,
                             1e-6,
                             9.9999999e-7,
                             -1e-5,
                             -9.99999e-6,
                             1e10,
                             9999999999.5,
                             -1e9,
                             -999999999.5,
                             0.99999999995,
                             9.999999995,
                             99999999.5,
                             1000000000000005.0, // a tie at the 15th digit
                             1000000000000015.0,
                             0.1 + 0.2,
                             1.0 / 3.0,
                             5e-324,
                             2.2250738585072014e-308,
                             1.7976931348623157e308,
                             -1.7976931348623157e308,
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(),
                             -std::numeric_limits<double>::quiet_NaN(),
                             45321.4375,
                             123456789012345678.0};
    // 16 significant digits ending in 5, exactly (2^-22) and not, and 16 or 17 digits that carry
    // into the next power of ten when cut to 15.
    const double cut[] = {2.384185791015625e-07, 1.000000000000005,  -1.000000000000005,
                          9.999999999999995,     9.9999999999999982, 0.99999999999999989,
                          99999999.999999985};
    std::vector<double> all(std::begin(values), std::end(values));
    all.insert(all.end(), std::begin(cut), std::end(cut));
    // Counted over all separators together, so the limit of ten messages holds for the whole test.
    int failures = 0;
    for (const char sep : {'.', ',', '/'}) {
        ScopedLocaleSettings scoped(WithDecimalSeparator(sep));
        for (const double x : all) {
            // Goes through 0, 4, 8, 12, 16 and 20 decimals together with 1, 3, 5, 7, 9 and 11
            // digits.
            for (int32_t n = 0; n <= 20; n += 4) {
                ExpectAsBefore(x, n, n / 2 + 1, failures);
            }
            // Counts far outside ordinary use, here and in the next line; whatever the earlier
            // conversion made of them must still come out.
            ExpectAsBefore(x, 400, 17, failures);
            ExpectAsBefore(x, -3, 0, failures);
        }
    }
}

TEST(NumberFormatAsBefore, AMillionValues)
{
    // The seed is fixed, so a difference found once comes back in the next run.
    std::mt19937_64 random(20240315);
    int failures = 0;
    ScopedLocaleSettings point(WithDecimalSeparator('.'));
    for (std::uint64_t i = 0; i < 1000000; ++i) {
        const double x = InterestingValue(random, i);
        // The 7 kinds, 12 counts of decimals and 17 counts of digits have no common divisor, so
        // within 7 x 12 x 17 = 1428 steps each combination occurs once.
        ExpectAsBefore(x, static_cast<int32_t>(i % 12), static_cast<int32_t>(i % 17) + 1, failures);
    }
    // Lies within the scope of the point. The two end in reverse order, so the settings from
    // before the test come back last.
    ScopedLocaleSettings comma(WithDecimalSeparator(','));
    for (std::uint64_t i = 0; i < 20000; ++i) {
        const double x = InterestingValue(random, i);
        ExpectAsBefore(x, static_cast<int32_t>(i % 9), static_cast<int32_t>(i % 8) + 1, failures);
    }
    EXPECT_EQ(failures, 0);
}

// The real reader against the earlier one on texts made of the characters a number may hold
// (and a few it may not), and on the texts of the compact form, under several separators.
TEST(NumberFormatAsBefore, RealReaderReadsWhatItRead)
{
    // The zero occurs several times to make leading and trailing zeros more common.
    static constexpr char Alphabet[] = "0123456789000.,,+-eE  x/\t";
    std::mt19937_64 random(977);
    int failures = 0;
    const auto compare = [&](const std::string &text) {
        double now = -1.0;
        double before = -1.0;
        const bool readNow = TryStrToReal(text, now);
        const bool readBefore = earlier::TryStrToReal(text, before);
        // Both readers must agree on whether the text is a number, and the values count only when
        // it is. They are compared bit by bit because == would take -0.0 and 0.0 for the same.
        if ((readNow != readBefore || (readNow && std::bit_cast<std::uint64_t>(now) !=
                                                      std::bit_cast<std::uint64_t>(before))) &&
            ++failures <= 10) {
            ADD_FAILURE() << "\"" << text << "\": " << readNow << " " << now << ", before "
                          << readBefore << " " << before;
        }
    };
    for (const char sep : {'.', ',', '/'}) {
        ScopedLocaleSettings scoped(WithDecimalSeparator(sep));
        for (int i = 0; i < 100000; ++i) {
            std::string text(random() % 14, ' ');
            for (char &c : text) {
                // The subtraction leaves out the zero byte that ends the literal.
                c = Alphabet[random() % (sizeof Alphabet - 1)];
            }
            // Many of these texts are no numbers; refusing the same ones is part of what is
            // compared.
            compare(text);
            compare(FloatToCompactStr(InterestingValue(random, static_cast<std::uint64_t>(i))));
            // Numbers of 1 to 24 digits with a point anywhere and an exponent around the bounds
            // of exact reading (integers up to 2^53, powers of ten up to 10^22).
            std::string digits(1 + random() % 24, '0');
            for (char &c : digits) {
                c = static_cast<char>('0' + random() % 10);
            }
            if (random() % 2 == 0) {
                // The separator may also land before the first digit or behind the last, forms
                // like ".5" and "5." that the reader accepts.
                digits.insert(random() % (digits.size() + 1), 1, sep);
            }
            if (random() % 3 == 0) {
                digits += (random() % 2 == 0 ? "e-" : "E") + std::to_string(random() % 30);
            }
            compare((random() % 4 == 0 ? "-" : "") + digits);
        }
        // Texts around the bounds of exact reading: 9007199254740992 is 2^53 and the next whole
        // number has no double of its own; 1e22 is the last power of ten that a double holds
        // exactly.
        for (const char *text : {"9007199254740992", "9007199254740993", "9007199254740993e-5",
                                 "1e22", "1e23", "123e-22", "123e-23", "-0", "-0.000e5",
                                 "0000000000000000000000012345678901234567", "1.5e0000000001"}) {
            compare(text);
        }
        // Overflow and underflow, an enormous exponent behind a zero, long rows of zeros, and
        // blanks on either side.
        for (const char *text : {"1e400", "-1e400", "1e-400", "0e999999999999", "1.5e0000000001",
                                 "00000000000000000000000001e-330", "  12", "12  ", ""}) {
            compare(text);
        }
    }
    EXPECT_EQ(failures, 0);
}

} // namespace
} // namespace kelvo
