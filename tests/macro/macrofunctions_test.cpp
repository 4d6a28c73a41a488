// The function library.

#include "base/localesettings.h"
#include "macro/macroerrors.h"
#include "macro/macroeval.h"
#include "macro/macrofunctions.h"
#include "macro_testutil.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>

namespace kelvo {
namespace {

using macrotest::ContextOn;
using macrotest::Fixture;
using macrotest::Point;

struct Calls {
    Fixture f;
    ContextOn on{*f.netwerk, f.sheet};

    TTypedValue Eval(std::string_view text, std::int32_t &err)
    {
        TTypedValue v = TTypedValue::Text("fresh");
        EvaluateMacroExpression(on.context, text, v, err);
        return v;
    }
};

TEST(MacroFunctions, RealResults)
{
    ScopedLocaleSettings locale(Point());
    Calls c;
    const std::pair<std::string_view, double> cases[] = {
        {"ABS(-2)", 2},
        {"ROUND(2.5)", 2},
        {"ROUND(3.5)", 4},
        {"ROUND(-2.5)", -2},
        {"TRUNC(-2.7)", -2},
        {"FRAC(-2.75)", -0.75},
        {"CEIL(1.2)", 2},
        {"FLOOR(-1.2)", -2},
        {"SIGN(-3)", -1},
        {"SIGN(0)", 0},
        {"SQR(3)", 9},
        {"SQRT(16)", 4},
        {"NEG(2)", -2},
        {"PIF(2)", 2 * 3.141592653589793},
        {"RAD(180)", 180 * 0.017453292519943295},
        {"GRAD(1)", 57.29577951308232},
        {"EXP(0)", 1},
        {"LN(1)", 0},
        {"LOG10(1000)", 3},
        {"LOG2(8)", 3},
        {"COS(0)", 1},
        {"ARCSIN(1)", std::asin(1.0)},
        {"MAX(1, 2)", 2},
        {"MIN(1, 2)", 1},
        {"MID(1, 2)", 1.5},
        {"DIF(1, 4)", 3},
        {"POWER(2, 10)", 1024},
        {"SUM(1, 2)", 3},
        {"DIFFERENCE(1, 2)", -1},
        {"PRODUCT(2, 3)", 6},
        {"QUOTIENT(1, 4)", 0.25},
        {"DIV(7, 2)", 3},
        {"DIV(-7, 2)", -3},
        {"MOD(7, 2)", 1},
        {"MOD(-7, 2)", -1},
        {"WEEKDAY(45292)", 2},
        {"WEEKDAY(45298.9)", 1},
        {"YEARWEEK(44197)", 53},
        {"YEARWEEK(42002)", 1},
        {"YEARWEEK(45292)", 1},
        {"YEARDAY(45292)", 1},
        {"YEARDAY(45657)", 366},
        {"DAY(45337)", 15},
        {"MONTH(45337)", 2},
        {"YEAR(45337)", 2024},
        {"LENGTH('\xC3\xA9\xC3\xA9n')", 3},
        {"LENGTH('')", 0},
        {"ASC('A')", 65},
        {"ASC('AB')", 0},
        {"ASC('\xC3\xA9')", 233},
        {"POS('b', 'abcb')", 2},
        {"POS('B', 'abc')", 0},
        {"POS('n', '\xC3\xA9\xC3\xA9n')", 3},
        {"POS('', 'abc')", 0},
        {"STRTOREAL('1,5')", 1.5},
        {"STRTOREAL('x')", 0},
        {"DATETOREAL('nooit')", 0},
    };
    for (const auto &[text, expected] : cases) {
        std::int32_t err = -1;
        const TTypedValue v = c.Eval(text, err);
        EXPECT_EQ(err, 0) << text;
        EXPECT_EQ(v.ValueType, vReal) << text;
        EXPECT_DOUBLE_EQ(v.Real, expected) << text;
    }
}

TEST(MacroFunctions, TextAndBooleanResults)
{
    ScopedLocaleSettings locale(Point());
    Calls c;
    const std::pair<std::string_view, std::string_view> texts[] = {
        {"CELL(3, 2)", "B3"},
        {"CELL(1, 26)", "Z1"},
        {"CELL(1, 27)", "AA1"},
        {"CELL(1, 52)", "AZ1"},
        {"CELL(1, 702)", "ZZ1"},
        {"CELL(5, 703)", "AAA5"},
        {"CELL(1, 18278)", "ZZZ1"},
        {"RANGE(1, 1, 10, 4)", "A1:D10"},
        {"CHR(65)", "A"},
        {"CHR(233)", "\xC3\xA9"},
        {"UPPERCASE('ab\xC3\xA9z')", "AB\xC3\xA9Z"},
        {"LOWERCASE('AB\xC3\x89Z')", "ab\xC3\x89z"},
        {"TRIM('  a b \t')", "a b"},
        {"LEFTSTR('\xC3\xA9\xC3\xA9n', 2)", "\xC3\xA9\xC3\xA9"},
        {"LEFTSTR('abc', 5)", "abc"},
        {"LEFTSTR('abc', -1)", ""},
        {"RIGHTSTR('abcd', 2)", "cd"},
        {"RIGHTSTR('\xC3\xA9\xC3\xA9n', 2)", "\xC3\xA9n"},
        {"MIDSTR('abcdef', 2, 3)", "bcd"},
        {"MIDSTR('abcdef', 0, 2)", "ab"},
        {"MIDSTR('abcdef', 5, 9)", "ef"},
        {"MIDSTR('abc', 2, 0)", ""},
        {"CONCAT3STR('a', 'b', 'c')", "abc"},
        {"CONCAT4STR('a', 'b', 'c', 'd')", "abcd"},
        {"REPLACESTR('a-b-c', '-', '+=')", "a+=b+=c"},
        {"REPLACESTR('aAa', 'a', '')", "A"},
        {"REPLACESTR('abc', '', 'x')", "abc"},
        {"REALTOSTR(0.5)", "0.5"},
        {"REALTOSTR(PRODUCT(1, 3))", "3"},
        {"FINDFIRST(10, '*.kmc')", ""},
        {"FINDNEXT(3)", ""},
    };
    for (const auto &[text, expected] : texts) {
        std::int32_t err = -1;
        const TTypedValue v = c.Eval(text, err);
        EXPECT_EQ(err, 0) << text;
        EXPECT_EQ(v.ValueType, vString) << text;
        EXPECT_EQ(v.Txt, expected) << text;
    }
    const std::pair<std::string_view, bool> booleans[] = {
        {"GT(2, 1)", true},
        {"GE(1, 1)", true},
        {"LT(2, 1)", false},
        {"LE(1, 2)", true},
        {"EQ(0.1, 0.1)", true},
        {"NE(1, 1)", false},
        {"ISREAL('1,5')", true},
        {"ISREAL('1.5')", true},
        {"ISREAL('E5')", false},
        {"ISREAL(3)", true},
        {"ISREAL('abc')", false},
        {"SAMETEXT('Abc', 'aBC')", true},
        {"SAMETEXT('\xC3\xA9', '\xC3\x89')", true},
        {"NOT(TRUE)", false},
        {"AND(TRUE, FALSE)", false},
        {"OR(TRUE, FALSE)", true},
        {"XOR(TRUE, TRUE)", false},
        {"TFEOF(5)", true},
        {"TFEOLN(0)", true},
        {"FILEEXISTS('')", false},
    };
    for (const auto &[text, expected] : booleans) {
        std::int32_t err = -1;
        const TTypedValue v = c.Eval(text, err);
        EXPECT_EQ(err, 0) << text;
        EXPECT_EQ(v.ValueType, vBoolean) << text;
        EXPECT_EQ(v.Bool, expected) << text;
    }
}

TEST(MacroFunctions, ArityBeforeTypeAndResultUntouched)
{
    Calls c;
    const std::pair<std::string_view, std::int32_t> cases[] = {
        {"SUM(1)", meAantalFunctieParameters},
        {"SUM('1', 2)", meWaardesoort},
        {"SUM('1')", meAantalFunctieParameters},
        {"CONCAT2STR('a', 1)", meWaardesoort},
        {"ISREAL(TRUE)", meWaardesoort},
        {"ISREAL(1, 2)", meAantalFunctieParameters},
        {"NOT(1)", meWaardesoort},
        {"QUOTIENT(1, 0)", meDelenDoorNul},
        {"DIV(1, 0)", meDelenDoorNul},
        {"MOD(1, 0)", meDelenDoorNul},
        {"LN(0)", meWaardeBuitenBereik},
        {"LOG10(-1)", meWaardeBuitenBereik},
        {"SQRT(-1)", meWaardeBuitenBereik},
        {"ARCSIN(2)", meWaardeBuitenBereik},
        {"ARCCOS(-1.5)", meWaardeBuitenBereik},
        {"POWER(-8, 0.5)", meWaardeBuitenBereik},
        {"POWER(10, 400)", meWaardeBuitenBereik},
        {"EXP(1000)", meWaardeBuitenBereik},
        {"SQR(1E200)", meWaardeBuitenBereik},
        {"PRODUCT(1E300, 1E300)", meWaardeBuitenBereik},
        {"CEIL(3E9)", meWaardeBuitenBereik},
        {"ROUND(1E19)", meWaardeBuitenBereik},
        {"TRUNC(-1E19)", meWaardeBuitenBereik},
        {"CHR(-1)", meWaardeBuitenBereik},
        {"CHR(55296)", meWaardeBuitenBereik},
        {"CHR(1114112)", meWaardeBuitenBereik},
        {"CELL(1, 0)", meWaardeBuitenBereik},
        {"CELL(1, 18279)", meWaardeBuitenBereik},
        {"CELL(3E9, 1)", meWaardeBuitenBereik},
        {"RANGE(1, 1, 1, 20000)", meWaardeBuitenBereik},
        {"LEFTSTR('a', 3E9)", meWaardeBuitenBereik},
        {"RANDOM(0)", meWaardeBuitenBereik},
        {"WEEKDAY(1E10)", meWaardeBuitenBereik},
        {"REALTODATE(-1E9)", meWaardeBuitenBereik},
        {"FINDFIRST(1E10, '*')", meWaardeBuitenBereik},
        {"TFEOF(1E10)", meWaardeBuitenBereik},
    };
    for (const auto &[text, code] : cases) {
        std::int32_t err = -1;
        const TTypedValue v = c.Eval(text, err);
        EXPECT_EQ(err, code) << text;
        EXPECT_EQ(v.ValueType, vString) << text;
        EXPECT_EQ(v.Txt, "fresh") << text;
    }
}

TEST(MacroFunctions, NoTextGrowsBeyondTheLimit)
{
    Calls c;
    std::int32_t err = 0;
    SetMacroVariable(c.on.context.Variables, "big", opSet,
                     TTypedValue::Text(std::string(6'000'000, 'a')), err);
    c.Eval("CONCAT2STR(big, big)", err);
    EXPECT_EQ(err, meWaardeBuitenBereik);
    c.Eval("REPLACESTR(big, 'a', 'aa')", err);
    EXPECT_EQ(err, meWaardeBuitenBereik);
    EXPECT_EQ(c.Eval("LENGTH(CONCAT2STR(big, 'b'))", err).Real, 6'000'001.0);
    SetMacroVariable(c.on.context.Variables, "big", opAdd,
                     TTypedValue::Text(std::string(5'000'000, 'b')), err);
    EXPECT_EQ(err, meWaardeBuitenBereik);
    EXPECT_EQ(c.on.context.Variables.Find("big")->Value.Txt.size(), 6'000'000u);
}

TEST(MacroFunctions, RandomIsSeedable)
{
    Calls a;
    Calls b;
    a.on.host.Random.seed(42);
    b.on.host.Random.seed(42);
    std::set<double> seen;
    for (int i = 0; i < 50; ++i) {
        std::int32_t err = 0;
        const double x = a.Eval("RANDOM(6)", err).Real;
        EXPECT_EQ(x, b.Eval("RANDOM(6)", err).Real);
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 6);
        EXPECT_EQ(x, std::floor(x));
        seen.insert(x);
    }
    EXPECT_EQ(seen.size(), 6u);
}

class FileSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() /
              ("kelvo_findfirst_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "map B");
        std::filesystem::create_directories(dir / "amap");
        std::filesystem::create_directories(dir / ".verborgen");
        for (const char *name : {"b.kmc", "A.KMC", "c.txt", ".stil.kmc", "geen_punt"}) {
            std::ofstream(dir / name) << "x";
        }
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::vector<std::string> All(Calls &c, const std::string &first, const std::string &next)
    {
        std::vector<std::string> names;
        std::int32_t err = 0;
        std::string name = c.Eval(first, err).Txt;
        while (!name.empty() && names.size() < 20) {
            names.push_back(name);
            name = c.Eval(next, err).Txt;
        }
        EXPECT_EQ(err, 0);
        return names;
    }

    std::filesystem::path dir;
};

TEST_F(FileSearchTest, FilesInNameOrderCaseIgnored)
{
    Calls c;
    const std::string base = dir.string() + "/";
    EXPECT_EQ(All(c, "FINDFIRST(1, '" + base + "*.kmc')", "FINDNEXT(1)"),
              (std::vector<std::string>{"A.KMC", "b.kmc"}));
    EXPECT_EQ(All(c, "FINDFIRST(2, '" + base + "*.*')", "FINDNEXT(2)"),
              (std::vector<std::string>{"A.KMC", "b.kmc", "c.txt", "geen_punt"}));
    EXPECT_EQ(All(c, "FINDFIRST(3, '" + base + "?.TXT')", "FINDNEXT(3)"),
              (std::vector<std::string>{"c.txt"}));
    EXPECT_EQ(All(c, "FINDFIRST(4, '" + base + "niets*')", "FINDNEXT(4)"),
              std::vector<std::string>{});
}

TEST_F(FileSearchTest, FoldersSkipTheDotButNotTheParent)
{
    Calls c;
    EXPECT_EQ(All(c, "FINDFIRSTDIR(1, '" + dir.string() + "/*')", "FINDNEXTDIR(1)"),
              (std::vector<std::string>{"..", "amap", "map B"}));
    EXPECT_EQ(All(c, "FINDFIRSTDIR(2, '" + dir.string() + "/m*')", "FINDNEXTDIR(2)"),
              (std::vector<std::string>{"map B"}));
}

TEST_F(FileSearchTest, SearchesSurviveIntoTheNextRun)
{
    MacroHost host;
    std::string first;
    std::string second;
    {
        Fixture f;
        MacroContext context(host);
        context.Netwerk = f.netwerk.get();
        TTypedValue v;
        std::int32_t err = 0;
        EvaluateMacroExpression(context, "FINDFIRST(7, '" + dir.string() + "/*.kmc')", v, err);
        first = v.Txt;
    }
    {
        Fixture f;
        MacroContext context(host);
        context.Netwerk = f.netwerk.get();
        TTypedValue v;
        std::int32_t err = 0;
        EvaluateMacroExpression(context, "FINDNEXT(7)", v, err);
        second = v.Txt;
    }
    EXPECT_EQ(first, "A.KMC");
    EXPECT_EQ(second, "b.kmc");
}

TEST_F(FileSearchTest, FileExists)
{
    Calls c;
    std::int32_t err = 0;
    EXPECT_TRUE(c.Eval("FILEEXISTS('" + (dir / "c.txt").string() + "')", err).Bool);
    EXPECT_FALSE(c.Eval("FILEEXISTS('" + (dir / "amap").string() + "')", err).Bool);
    EXPECT_FALSE(c.Eval("FILEEXISTS('" + (dir / "x.txt").string() + "')", err).Bool);
}

TEST(MacroFunctions, DatesInTheRegionalSettings)
{
    LocaleSettings nl;
    nl.decimalSeparator = ',';
    nl.dateSeparator = '-';
    nl.shortDateFormat = "d-m-yyyy";
    nl.timeSeparator = ':';
    ScopedLocaleSettings locale(nl);
    Calls c;
    std::int32_t err = -1;
    EXPECT_EQ(c.Eval("REALTODATE(45292.75)", err).Txt, "1-1-2024");
    EXPECT_EQ(c.Eval("REALTODATETIME(45292.75)", err).Txt, "1-1-2024 18:00:00");
    EXPECT_EQ(c.Eval("REALTODATETIME(45292)", err).Txt, "1-1-2024");
    EXPECT_EQ(c.Eval("DATETOREAL('15-2-2024')", err).Real, 45337.0);
    EXPECT_EQ(c.Eval("DATETIMETOREAL('1-1-2024 18:00')", err).Real, 45292.75);
    EXPECT_EQ(c.Eval("DATETIMETOREAL('gisteren')", err).Real, 0.0);
    EXPECT_EQ(c.Eval("REALTOSTR(0.5)", err).Txt, "0,5");
}

TEST(ColumnLetterText, Ranges)
{
    EXPECT_EQ(ColumnLetterText(1), "A");
    EXPECT_EQ(ColumnLetterText(703), "AAA");
    EXPECT_EQ(ColumnLetterText(704), "AAB");
    EXPECT_EQ(ColumnLetterText(1378), "AZZ");
    EXPECT_EQ(ColumnLetterText(1379), "BAA");
    EXPECT_EQ(ColumnLetterText(0), "");
    EXPECT_EQ(ColumnLetterText(18279), "");
}

TEST(MatchesFileMask, Wildcards)
{
    EXPECT_TRUE(MatchesFileMask("Abc.KMC", "*.kmc"));
    EXPECT_TRUE(MatchesFileMask("abc", "*.*"));
    EXPECT_TRUE(MatchesFileMask("abc", "a?c"));
    EXPECT_FALSE(MatchesFileMask("abbc", "a?c"));
    EXPECT_TRUE(MatchesFileMask("\xC3\xA9t\xC3\xA9", "?T?"));
    EXPECT_TRUE(MatchesFileMask("x.tar.gz", "*.gz"));
    EXPECT_FALSE(MatchesFileMask("x.tar.gz", "*.tar"));
    EXPECT_TRUE(MatchesFileMask("aaa", "*a*a*a*"));
}

// A name that is not UTF-8 (a Latin-1 "é", say) is one character per stray byte: the byte does
// not swallow the characters after it.
TEST(MatchesFileMask, StrayBytesAreSingleCharacters)
{
    EXPECT_TRUE(MatchesFileMask("caf\xE9.kmc", "*.kmc"));
    EXPECT_TRUE(MatchesFileMask("caf\xE9.kmc", "caf?.KMC"));
    EXPECT_TRUE(MatchesFileMask("\xC3"
                                "abc",
                                "?abc"));
    EXPECT_FALSE(MatchesFileMask("\xC3"
                                 "abc",
                                 "?bc"));
}

} // namespace
} // namespace kelvo
