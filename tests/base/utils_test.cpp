#include "base/localesettings.h"
#include "base/textview.h"
#include "base/utils.h"

#include <array>
#include <climits>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kelvo {
namespace {

// ---------------------------------------------------------------------------------------------
// Rounding and checked arithmetic

struct RoundCase {
    double x;
    int32_t expected;
};

class RoundHalvesToEven : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundHalvesToEven, GivesNearestIntegerWithHalvesToEven)
{
    EXPECT_EQ(Round(GetParam().x), GetParam().expected);
    EXPECT_EQ(Round64(GetParam().x), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, RoundHalvesToEven,
                         ::testing::Values(RoundCase{0.5, 0}, RoundCase{1.5, 2}, RoundCase{2.5, 2},
                                           RoundCase{3.5, 4}, RoundCase{-0.5, 0},
                                           RoundCase{-1.5, -2}, RoundCase{-2.5, -2},
                                           RoundCase{2.4999999, 2}, RoundCase{2.5000001, 3},
                                           RoundCase{-2.6, -3}, RoundCase{2147483647.4, INT_MAX},
                                           RoundCase{-2147483648.5, INT_MIN}));

TEST(Round, RaisesOverflowWhenTheResultDoesNotFit)
{
    EXPECT_THROW(Round(2147483647.5), IntOverflowError);
    EXPECT_THROW(Round(-2147483649.0), IntOverflowError);
    EXPECT_THROW(Round(std::numeric_limits<double>::quiet_NaN()), IntOverflowError);
    EXPECT_THROW(Round64(1e19), IntOverflowError);
    EXPECT_EQ(Round64(3e9), 3000000000LL);
    EXPECT_THROW(Trunc(3e9), IntOverflowError);
    EXPECT_EQ(Trunc(-2.9), -2);
}

TEST(CheckedArithmetic, RaisesInsteadOfWrapping)
{
    EXPECT_THROW(CheckedAdd(INT_MAX, 1), IntOverflowError);
    EXPECT_THROW(CheckedSub(INT_MIN, 1), IntOverflowError);
    EXPECT_THROW(CheckedMul(65536, 65536), IntOverflowError);
    EXPECT_THROW(CheckedNeg(INT_MIN), IntOverflowError);
    EXPECT_THROW(CheckedAdd64(LLONG_MAX, 1), IntOverflowError);
    EXPECT_THROW(NarrowToInt(int64_t{INT_MAX} + 1), RangeError);
    EXPECT_EQ(CheckedAdd(INT_MAX - 1, 1), INT_MAX);
    EXPECT_EQ(NarrowToInt(-5), -5);
}

struct RoundDecimalsCase {
    double x;
    int32_t n;
    double expected;
};

class RoundToDecimalsTable : public ::testing::TestWithParam<RoundDecimalsCase> {};

TEST_P(RoundToDecimalsTable, RoundsHalvesToEvenOnTheScaledValue)
{
    EXPECT_DOUBLE_EQ(RoundToDecimals(GetParam().x, GetParam().n), GetParam().expected);
}

// 0.125 is exact in binary, so 12.5 is a true half and goes to the even 12. 1.005 is
// 1.00499999999999989... in binary: scaled it lies below the half and goes down.
INSTANTIATE_TEST_SUITE_P(
    Table, RoundToDecimalsTable,
    ::testing::Values(RoundDecimalsCase{2.5, 0, 2.0}, RoundDecimalsCase{3.5, 0, 4.0},
                      RoundDecimalsCase{0.125, 2, 0.12}, RoundDecimalsCase{0.375, 2, 0.38},
                      RoundDecimalsCase{-0.125, 2, -0.12}, RoundDecimalsCase{1.005, 2, 1.0},
                      RoundDecimalsCase{1.23456, 3, 1.235}, RoundDecimalsCase{1e10, 2, 1e10},
                      RoundDecimalsCase{-1e10, 0, -1e10},
                      RoundDecimalsCase{1.23456789012, 10, 1.23456789012},
                      RoundDecimalsCase{9999999999.5, 9, 9999999999.5}));

TEST(Arithmetic, MidpointTruncatesTowardZeroAndRaisesOnOverflow)
{
    EXPECT_EQ(MidpointInt(-3, 0), -1);
    EXPECT_EQ(MidpointInt(3, 0), 1);
    EXPECT_EQ(MidpointInt(-7, -8), -7);
    EXPECT_THROW(MidpointInt(INT_MAX, 1), IntOverflowError);
    EXPECT_EQ(AbsDiffInt(-5, 7), 12);
    EXPECT_THROW(AbsDiffInt(INT_MIN, 1), IntOverflowError);
    EXPECT_THROW(AbsDiffInt(0, INT_MIN), IntOverflowError);
    EXPECT_EQ(AbsDiffInt64(-5000000000LL, 5000000000LL), 10000000000LL);
    EXPECT_THROW(AbsDiffInt64(LLONG_MIN, 1), IntOverflowError);
}

TEST(Arithmetic, RelativeDifferenceAndTolerance)
{
    EXPECT_EQ(RelativeDifference(0, 0), 0.0);
    EXPECT_EQ(RelativeDifference(0, 2), 1.0);
    EXPECT_EQ(RelativeDifference(-1, 1), 2.0);
    EXPECT_DOUBLE_EQ(RelativeDifference(100, 99), 0.01);
    EXPECT_TRUE(IsWithinRelative(100, 99.5, 0.01));
    EXPECT_FALSE(IsWithinRelative(100, 99, 0.01)); // strictly below
    EXPECT_TRUE(IsNearlyInteger(2.0009));
    EXPECT_FALSE(IsNearlyInteger(2.0011));
    EXPECT_TRUE(IsNearlyInteger(-6.9995));
    EXPECT_TRUE(IsNearlyInteger(1e30)); // no overflow for huge values
    EXPECT_DOUBLE_EQ(RoundToStep(17, 5), 15);
    EXPECT_DOUBLE_EQ(RoundToStep(12.5, 5), 10); // 2.5 steps -> 2
    EXPECT_DOUBLE_EQ(RoundToStep(0.26, 0.1), 0.30000000000000004);
}

// ---------------------------------------------------------------------------------------------
// Choosing and ranges

TEST(Choosing, SelectorsAndMedian)
{
    EXPECT_EQ(SelectStr3(1, "a", "b", "c"), "a");
    EXPECT_EQ(SelectStr3(2, "a", "b", "c"), "b");
    EXPECT_EQ(SelectStr3(0, "a", "b", "c"), "c");
    EXPECT_EQ(SelectInt4(3, 1, 2, 3, 4), 3);
    EXPECT_EQ(SelectInt4(-1, 1, 2, 3, 4), 4);
    EXPECT_EQ(IfThenStr(false, "x", "y"), "y");
    EXPECT_EQ(IfThenByte(true, 7, 9), 7);
    EXPECT_EQ(MedianOf3(5, 1, 5), 5);
    EXPECT_EQ(MedianOf3(1, 3, 2), 2);
    EXPECT_EQ(MedianOf3(3, 2, 1), 2);
    EXPECT_EQ(MedianOf3(2, 1, 3), 2);
    EXPECT_EQ(MinOf3(3, -1, 2), -1);
    EXPECT_EQ(MaxOf3(3, -1, 2), 3);
    EXPECT_EQ(MaxOf3Real(0.5, 2.5, -1), 2.5);
}

TEST(Choosing, MapIntByTableSkipsMatchesBeyondTheValues)
{
    const std::vector<int32_t> keys{1, 2, 3};
    const std::vector<int32_t> values{10, 20};
    EXPECT_EQ(MapIntByTable(2, keys, values), 20);
    EXPECT_EQ(MapIntByTable(3, keys, values), 3);
    EXPECT_EQ(MapIntByTable(4, keys, values), 4);
    const std::vector<int32_t> repeated{5, 7, 5};
    const std::vector<int32_t> three{50, 70, 55};
    EXPECT_EQ(MapIntByTable(5, repeated, three), 50);
}

TEST(Ranges, ClampRaisesFirstThenLowers)
{
    for (int32_t v : {-100, 0, 7, 100}) {
        int32_t x = v;
        ClampInt(x, 10, 5);
        EXPECT_EQ(x, 5) << v;
    }
    int32_t y = 3;
    ClampInt(y, 0, 10);
    EXPECT_EQ(y, 3);
    float f = -2.0f;
    ClampSingle(f, 0.0f, 1.0f);
    EXPECT_EQ(f, 0.0f);
    double d = 7.5;
    ClampReal(d, 0.0, 1.0);
    EXPECT_EQ(d, 1.0);
    EXPECT_TRUE(InRangeInt(5, 5, 5));
    EXPECT_FALSE(InRangeInt(6, 5, 5));
    EXPECT_TRUE(IsBetweenReal(1.0, 1.0, 2.0));
    EXPECT_FALSE(InRangeReal(2.0000001, 1.0, 2.0));
}

// ---------------------------------------------------------------------------------------------
// Plane geometry

TEST(Geometry, OverlapTestsIncludeTouchingEdges)
{
    const TRect r{0, 0, 10, 10};
    EXPECT_TRUE(BoxOverlapsRect(10, 2, 20, 5, r)); // touches the right edge
    EXPECT_TRUE(BoxOverlapsRect(20, 5, 10, 2, r)); // corners given the other way round
    EXPECT_FALSE(BoxOverlapsRect(11, 2, 20, 5, r));
    EXPECT_TRUE(RectsOverlap(r, TRect{10, 10, 20, 20})); // one shared corner
    EXPECT_FALSE(RectsOverlap(r, TRect{11, 0, 20, 10}));
}

TEST(Geometry, PointInBoxIsIndependentOfCornerOrder)
{
    struct Case {
        int32_t x, y, margin;
        bool inside;
    };
    const Case cases[] = {{5, 5, 0, true},   {0, 0, 0, true},   {-1, 5, 0, false},
                          {-1, 5, 1, true},  {12, 12, 2, true}, {13, 12, 2, false},
                          {5, -3, 2, false}, {5, -2, 2, true}};
    for (const Case &c : cases) {
        EXPECT_EQ(IsPointInBox(c.x, c.y, 0, 0, 10, 10, c.margin), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(IsPointInBox(c.x, c.y, 10, 10, 0, 0, c.margin), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(IsPointInBox(c.x, c.y, 0, 10, 10, 0, c.margin), c.inside) << c.x << "," << c.y;
    }
}

TEST(Geometry, PointOnBoxEdgeIsNotWidenedAlongTheEdge)
{
    EXPECT_TRUE(IsPointOnBoxEdge(5, 2, 0, 0, 10, 10, 2));    // near the top edge
    EXPECT_TRUE(IsPointOnBoxEdge(5, 11, 10, 10, 0, 0, 2));   // near the bottom edge
    EXPECT_TRUE(IsPointOnBoxEdge(-2, 5, 0, 0, 10, 10, 2));   // near the left edge
    EXPECT_FALSE(IsPointOnBoxEdge(5, 5, 0, 0, 10, 10, 2));   // inside, away from the edges
    EXPECT_FALSE(IsPointOnBoxEdge(-1, -1, 0, 0, 10, 10, 2)); // diagonally beyond a corner
}

TEST(Geometry, ExtendInterpolateAndDistance)
{
    TRect r{0, 0, 10, 10};
    ExtendRectToPoint(5, 5, r);
    EXPECT_EQ(r, (TRect{0, 0, 10, 10}));
    ExtendRectToPoint(-3, 20, r);
    EXPECT_EQ(r, (TRect{-3, 0, 10, 20}));
    EXPECT_EQ(InterpolatePoint(0, 0, 10, 20, 0.25), (TPoint{2, 5})); // 2.5 -> 2
    EXPECT_EQ(InterpolatePoint(0, 0, 10, 20, 0.35), (TPoint{4, 7})); // 3.5 -> 4
    EXPECT_EQ(InterpolatePoint(10, 10, 0, 0, 0.5), (TPoint{5, 5}));
    EXPECT_EQ(DistanceInt(0, 0, 3, 4), 5);
    EXPECT_EQ(DistanceInt(0, 0, 1, 1), 1);
    EXPECT_EQ(DistanceInt(-1000000000, 0, 0, 1000000000), 1414213562); // no overflow on the way
}

TEST(Geometry, DistanceBeyondTheIntegerRangeRaises)
{
    EXPECT_THROW(DistanceInt(INT_MIN, 0, INT_MAX, 0), IntOverflowError);
    EXPECT_THROW(InterpolatePoint(INT_MAX - 1, 0, INT_MAX, 0, 2.0), IntOverflowError);
}

// ---------------------------------------------------------------------------------------------
// Text utilities

TEST(Text, BuildingTextsCountsCharactersNotBytes)
{
    EXPECT_EQ(StringOfSpaces(3), "   ");
    EXPECT_EQ(StringOfSpaces(-1), "");
    EXPECT_EQ(StringOfDashes(2), "--");
    EXPECT_EQ(PadLeftSpaces("°C", 4), "  °C");
    EXPECT_EQ(PadRightSpaces("é", 3), "é  ");
    EXPECT_EQ(PadLeftSpaces("lang", 2), "lang");
    EXPECT_EQ(LeftChars("één", 2), "éé");
    EXPECT_EQ(LeftChars("ab", 5), "ab");
    EXPECT_EQ(LeftChars("ab", 0), "");
    EXPECT_EQ(DropFirstChars("één", 1), "én");
    EXPECT_EQ(DropFirstChars("ab", 2), "");
    EXPECT_EQ(DropFirstChars("ab", -1), "ab");
    EXPECT_EQ(DropLastChars("ab", 3), "ab");
    EXPECT_EQ(DropLastChars("ab", 2), "");
    EXPECT_EQ(DropLastChars("één", 1), "éé");
    EXPECT_EQ(CharLength("Ω/km"), 4);
}

TEST(Text, JoinTwoNonBlankLeavesOutBlankParts)
{
    EXPECT_EQ(JoinTwoNonBlank("a", "b", ", ", "(", ")"), "(a, b)");
    EXPECT_EQ(JoinTwoNonBlank("  ", "b", ", ", "(", ")"), "(b)");
    EXPECT_EQ(JoinTwoNonBlank("a", "", ", ", "(", ")"), "(a)");
    EXPECT_EQ(JoinTwoNonBlank("", " ", ", ", "(", ")"), "");
}

TEST(Text, Tests)
{
    EXPECT_TRUE(IsBlank(""));
    EXPECT_TRUE(IsBlank("   "));
    EXPECT_FALSE(IsBlank("\t"));
    EXPECT_TRUE(StartsWithStr("Kabel", "Ka"));
    EXPECT_FALSE(StartsWithStr("Kabel", ""));
    EXPECT_TRUE(EndsWithStr("Kabel", "el"));
    EXPECT_FALSE(EndsWithStr("Kabel", ""));
    EXPECT_EQ(LastPosStr("ab", "abxab"), 4);
    EXPECT_EQ(LastPosStr("", "abxab"), 0);
    EXPECT_EQ(LastPosStr("zz", "abxab"), 0);
    EXPECT_EQ(LastPosStr("b", "ééb"), 3);
    EXPECT_EQ(CountChar(';', "a;b;;c"), 3);
    EXPECT_EQ(CountChar(U'é', "één"), 2);
    EXPECT_TRUE(IsStrOneOf2("K2.3", "K2.2", "K2.3"));
    EXPECT_FALSE(IsStrOneOf2("k2.3", "K2.2", "K2.3"));
    EXPECT_TRUE(IsStrOneOf7("g", "a", "b", "c", "d", "e", "f", "g"));
    EXPECT_TRUE(IsDottedNumber("2.6.2"));
    EXPECT_FALSE(IsDottedNumber(""));
    EXPECT_FALSE(IsDottedNumber("2,6"));
}

TEST(Text, Editing)
{
    EXPECT_EQ(RemovePrefix("[SHEET]", "["), "SHEET]");
    EXPECT_EQ(RemovePrefix("SHEET", "["), "SHEET");
    EXPECT_EQ(RemoveSuffix("file.kln", ".kln"), "file");
    EXPECT_EQ(ReplaceChar("a,b,c", ',', ';'), "a;b;c");
    EXPECT_EQ(ReplaceChar("één", U'é', 'e'), "een");
    EXPECT_EQ(QuoteStr("O'Brien", true), "'O_Brien'");
    EXPECT_EQ(QuoteStr("O'Brien", false), "'O'Brien'");
    EXPECT_EQ(Capitalize("DRIEHOEK"), "Driehoek");
    EXPECT_EQ(UpperFirstChar("éénfase"), "éénfase");
    EXPECT_EQ(UpperFirstChar("kabel"), "Kabel");
    EXPECT_EQ(UpperStr("één kabel"), "ééN KABEL");
    EXPECT_EQ(LowerStr("ÉÉN Kabel-3A"), "ÉÉn kabel-3a");
    EXPECT_EQ(MaskDigits("K2.13"), "K9.99");
    EXPECT_EQ(GetValuePart("naam = waarde=2"), " waarde=2");
    EXPECT_EQ(GetValuePart("geen"), "geen");
}

// Placeholders of translated texts: each mark by its value, a mark twice, marks out of order, a
// value that holds a mark kept as it is, a translation that lost a mark still shows the value.
TEST(Text, WithArgsFillsEveryMark)
{
    struct Case {
        const char *text;
        std::vector<std::string> values;
        const char *expected;
    };
    const Case cases[] = {
        {"bij %1 A na %2 uur", {"300", "4"}, "bij 300 A na 4 uur"},
        {"tot pF %2; bij pF %2 en g %1", {"0,5", "2,7"}, "tot pF 2,7; bij pF 2,7 en g 0,5"},
        {"%2 voor %1", {"a", "b"}, "b voor a"},
        {"%1 en %2", {"%2", "x"}, "%2 en x"},
        {"na %2 uur", {"300", "4"}, "na 4 uur 300"},
        {"%12% en %3 en %0", {"a", "b"}, "%12% en %3 en %0 a b"},
        {"100%", {}, "100%"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(WithArgs(c.text, c.values), c.expected) << c.text;
    }
    EXPECT_EQ(WithArg("meer dan %1 K", "500"), "meer dan 500 K");
    EXPECT_EQ(WithArg("meer dan K", "500"), "meer dan K 500");
}

TEST(Text, TakeFirstLineNeedsCarriageReturnAndLineFeed)
{
    std::string text = "een\r\ntwee\nnog\rdrie\r\n";
    EXPECT_EQ(TakeFirstLine(text), "een");
    EXPECT_EQ(text, "twee\nnog\rdrie\r\n");
    EXPECT_EQ(TakeFirstLine(text), "twee\nnog\rdrie");
    EXPECT_EQ(text, "");
    std::string single = "alleen";
    EXPECT_EQ(TakeFirstLine(single), "alleen");
    EXPECT_EQ(single, "");
}

TEST(Text, SplitNameValue)
{
    std::string name, value;
    EXPECT_TRUE(SplitNameValue("  kleur  =  rood \t", name, value));
    EXPECT_EQ(name, "kleur");
    EXPECT_EQ(value, "rood");
    EXPECT_TRUE(SplitNameValue("a=b=c", name, value));
    EXPECT_EQ(name, "a");
    EXPECT_EQ(value, "b=c");
    EXPECT_FALSE(SplitNameValue("  losse tekst ", name, value));
    EXPECT_EQ(name, "");
    EXPECT_EQ(value, "losse tekst");
}

TEST(Text, SplitDelimited)
{
    std::array<std::string, 4> f{"x", "x", "x", "x"};
    SplitDelimited("een;\"twee;2\";drie", ';', f, '"');
    EXPECT_EQ(f, (std::array<std::string, 4>{"een", "twee;2", "drie", ""}));

    std::array<std::string, 2> two;
    SplitDelimited("a;b;c;d", ';', two, '"');
    EXPECT_EQ(two, (std::array<std::string, 2>{"a", "b"}));

    std::array<std::string, 3> three{"x", "x", "x"};
    SplitDelimited("", ';', three, '\0');
    EXPECT_EQ(three, (std::array<std::string, 3>{"", "", ""}));
    SplitDelimited(";;", ';', three, '\0');
    EXPECT_EQ(three, (std::array<std::string, 3>{"", "", ""}));
    // Without a quote character quotes are ordinary characters.
    SplitDelimited("'a;b'", ';', three, '\0');
    EXPECT_EQ(three, (std::array<std::string, 3>{"'a", "b'", ""}));

    EXPECT_EQ(UnquoteField("\"a\"b\"", '"'), "a\"b");
    EXPECT_EQ(UnquoteField("\"", '"'), "\"");
    EXPECT_EQ(UnquoteField("\"\"", '"'), "");
}

TEST(Text, SplitByStr)
{
    std::array<std::string, 3> f{"x", "x", "x"};
    SplitByStr("a::b::", "::", f);
    EXPECT_EQ(f, (std::array<std::string, 3>{"a", "b", ""}));
    std::array<std::string, 4> g{"x", "x", "x", "x"};
    SplitByStr("a:::b", "::", g); // matches never overlap
    EXPECT_EQ(g, (std::array<std::string, 4>{"a", ":b", "", ""}));
    std::array<std::string, 1> one;
    SplitByStr("a--b--c", "--", one);
    EXPECT_EQ(one[0], "a");
}

TEST(Text, HexDigitValue)
{
    const std::string digits = "0123456789abcdefABCDEF";
    const std::array<int32_t, 22> values{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                         11, 12, 13, 14, 15, 10, 11, 12, 13, 14, 15};
    for (std::size_t i = 0; i < digits.size(); ++i)
        EXPECT_EQ(HexDigitValue(digits[i]), values[i]) << digits[i];
    for (char c : {'g', 'G', 'x', ' ', '/', ':', '@', '`', '\0'})
        EXPECT_EQ(HexDigitValue(c), -1) << int(c);
}

TEST(Text, TrimRemovesBlanksAndControlCharacters)
{
    EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
    EXPECT_EQ(TrimLeft("  a "), "a ");
    EXPECT_EQ(TrimRight("  a "), "  a");
    EXPECT_EQ(Trim("é"), "é");
}

// ---------------------------------------------------------------------------------------------
// Case

struct CaseCase {
    const char *a;
    const char *b;
    bool same;
};

class IgnoreCaseTable : public ::testing::TestWithParam<CaseCase> {};

TEST_P(IgnoreCaseTable, ComparesLettersOfEveryCaseOnUtf8)
{
    EXPECT_EQ(SameTextIgnoreCase(GetParam().a, GetParam().b), GetParam().same)
        << GetParam().a << " / " << GetParam().b;
    EXPECT_EQ(CompareTextIgnoreCase(GetParam().a, GetParam().b) == 0, GetParam().same);
    if (GetParam().same) {
        EXPECT_EQ(HashIgnoringCase(GetParam().a), HashIgnoringCase(GetParam().b));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, IgnoreCaseTable,
    ::testing::Values(CaseCase{"XLPE 3x240", "xlpe 3X240", true}, CaseCase{"ÉÉN", "één", true},
                      CaseCase{"Ölkabel", "ölKABEL", true}, CaseCase{"ŁÓDŹ", "łódź", true},
                      CaseCase{"ŞTEFAN", "ştefan", true}, CaseCase{"ΣΊΣΥΦΟΣ", "σίσυφος", true},
                      CaseCase{"КАБЕЛЬ", "кабель", true}, CaseCase{"Ÿ", "ÿ", true},
                      CaseCase{"een", "één", false}, CaseCase{"kabel", "kabels", false},
                      CaseCase{"", "", true}, CaseCase{"ß", "SS", false},
                      CaseCase{"Kabel ÉÉN 3x240", "kABEL één 3X240", true},
                      CaseCase{"a\xff"
                               "B",
                               "A\xff"
                               "b",
                               true}));

TEST(Case, AsciiFormsLeaveAccentedLettersAlone)
{
    EXPECT_TRUE(SameTextAscii("Waar", "WAAR"));
    EXPECT_FALSE(SameTextAscii("één", "ÉÉN"));
    EXPECT_EQ(UpperCaseText("één straße"), "ÉÉN STRAßE");
    EXPECT_EQ(LowerCaseText("ÉÉN ĲSSEL"), "één ĳssel");
    EXPECT_TRUE(ContainsTextIgnoreCase("Grote WARMTEBRON 2", "warmtebron"));
    EXPECT_TRUE(ContainsTextIgnoreCase("abc", ""));
    EXPECT_FALSE(ContainsTextIgnoreCase("warmte bron", "warmtebron"));
}

// Searching without regard to case agrees with searching the lower-case forms, over generated
// texts of a small alphabet (so that parts are often found), in ASCII alone and with letters
// outside it (the Kelvin sign, É and é).
TEST(Case, ContainsIgnoringCaseAgreesWithTheLowerCaseForms)
{
    const std::vector<std::string> letters = {
        "a", "B", "k", "K", " ", "-", "\xe2\x84\xaa", "\xc3\x89", "\xc3\xa9"};
    std::uint32_t seed = 12345;
    const auto next = [&seed](std::uint32_t below) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % below;
    };
    const auto text = [&](std::uint32_t length, std::uint32_t alphabet) {
        std::string t;
        for (std::uint32_t i = 0; i < length; ++i) {
            t += letters[next(alphabet)];
        }
        return t;
    };
    for (int round = 0; round < 2000; ++round) {
        const std::uint32_t alphabet = round % 2 == 0 ? 6 : 9;
        const std::string haystack = text(1 + next(12), alphabet);
        const std::string needle = text(next(4), alphabet);
        const bool expected =
            LowerCaseText(haystack).find(LowerCaseText(needle)) != std::string::npos;
        EXPECT_EQ(ContainsTextIgnoreCase(haystack, needle), expected)
            << "'" << haystack << "' '" << needle << "'";
    }
    EXPECT_TRUE(ContainsTextIgnoreCase("\xc3\x89\xc3\x89N kabel", "\xc3\xa9\xc3\xa9n K"));
    EXPECT_FALSE(ContainsTextIgnoreCase("Kabel", "\xc3\xa9"));
}

TEST(Case, CompareOrdersWithoutRegardToCase)
{
    EXPECT_LT(CompareTextIgnoreCase("abc", "ABD"), 0);
    EXPECT_GT(CompareTextIgnoreCase("Abc", "ab"), 0);
    EXPECT_LT(CompareTextIgnoreCase("ab", "ABC"), 0);
    // Invalid bytes compare only with themselves.
    EXPECT_TRUE(SameTextIgnoreCase("a\xff", "A\xff"));
    EXPECT_FALSE(SameTextIgnoreCase("a\xff", "a\xfe"));
}

// ---------------------------------------------------------------------------------------------
// Dates

TEST(Dates, EncodeAndDecodeDayNumbers)
{
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(EncodeDate(1900, 1, 1), 2.0);
    EXPECT_EQ(EncodeDate(2000, 1, 1), 36526.0);
    EXPECT_THROW(EncodeDate(2021, 2, 29), RangeError);
    TDateTime d = -1;
    EXPECT_TRUE(TryEncodeDate(2024, 2, 29, d));
    int32_t y, m, day;
    DecodeDate(d + 0.75, y, m, day);
    EXPECT_EQ(y, 2024);
    EXPECT_EQ(m, 2);
    EXPECT_EQ(day, 29);
    EXPECT_FALSE(IsValidDate(1900, 2, 29));
    EXPECT_TRUE(IsValidDate(2000, 2, 29));
}

TEST(Dates, RegionalDateFollowsTheFormatOrder)
{
    struct Case {
        const char *format;
        char separator;
        const char *text;
        bool ok;
        int32_t y, m, d;
    };
    const Case cases[] = {
        {"dd-mm-yyyy", '-', "15-03-2021", true, 2021, 3, 15},
        {"dd-mm-yyyy", '-', " 5-3-2021 ", true, 2021, 3, 5},
        {"mm/dd/yyyy", '/', "03/15/2021", true, 2021, 3, 15},
        {"yyyy-mm-dd", '-', "2021-03-15", true, 2021, 3, 15},
        {"dd.mm.yyyy", '.', "15.03.21", true, 2021, 3, 15},
        {"dd-mm-yyyy", '-', "31-02-2021", false, 0, 0, 0},
        {"dd-mm-yyyy", '-', "15/03/2021", false, 0, 0, 0},
        {"dd-mm-yyyy", '-', "15-maart-2021", false, 0, 0, 0},
        {"dd-mm-yyyy", '-', "15", false, 0, 0, 0},
        {"dd-mm-yyyy", '-', "", false, 0, 0, 0},
    };
    for (const Case &c : cases) {
        LocaleSettings s = CurrentLocaleSettings();
        s.shortDateFormat = c.format;
        s.dateSeparator = c.separator;
        ScopedLocaleSettings scoped(s);
        TDateTime date = 0;
        ASSERT_EQ(TryStrToDateLocale(c.text, date), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(date, EncodeDate(c.y, c.m, c.d)) << c.text;
        }
    }
}

TEST(Dates, TwoNumbersTakeTheCurrentYear)
{
    LocaleSettings s = CurrentLocaleSettings();
    s.shortDateFormat = "dd-mm-yyyy";
    s.dateSeparator = '-';
    ScopedLocaleSettings scoped(s);
    int32_t y, m, d;
    DecodeDate(Today(), y, m, d);
    TDateTime date = 0;
    ASSERT_TRUE(TryStrToDateLocale("1-3", date));
    EXPECT_EQ(date, EncodeDate(y, 3, 1));
}

// Encoded while the test program initialises, before any test runs.
const TDateTime kDatumBijStart = EncodeDate(2000, 1, 1);

TEST(Dates, EncodedDuringStartUp)
{
    EXPECT_EQ(kDatumBijStart, 36526.0);
}

TEST(Dates, LongTimeAndNow)
{
    LocaleSettings s = CurrentLocaleSettings();
    s.timeSeparator = ':';
    ScopedLocaleSettings scoped(s);
    const TDateTime day = EncodeDate(2024, 3, 7);
    EXPECT_EQ(FormatLongTime(day), "0:00:00");
    EXPECT_EQ(FormatLongTime(day + (9 * 3600 + 5 * 60 + 7) / 86400.0), "9:05:07");
    EXPECT_EQ(FormatLongTime(day + (23 * 3600 + 59 * 60 + 59) / 86400.0), "23:59:59");
    // A hair below a whole second counts as that second.
    EXPECT_EQ(FormatLongTime(day + 10 / 86400.0 - 1e-12), "0:00:10");
    const TDateTime now = Now();
    EXPECT_GE(now, Today());
    EXPECT_LT(now, Today() + 1.0 + 1e-9);
}

} // namespace
} // namespace kelvo
