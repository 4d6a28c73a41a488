// Field readers: splitting record lines into fields and fields into values.

#include "base/localesettings.h"
#include "locationfile/leesutil.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace kelvo {
namespace {

// Every field of the line, and the line as it is after each call.
struct Split {
    // fields[i] and rests[i] come from the same call, so the two lists have equal length.
    std::vector<std::string> fields;
    std::vector<std::string> rests;
};

// The line is a copy because each call takes a field off its front. More calls than there are
// fields are allowed: an exhausted line gives an empty field and stays empty.
Split SplitAll(std::string line, int calls)
{
    Split s;
    for (int i = 0; i < calls; ++i) {
        s.fields.push_back(LeesVolgendeVeld(line));
        s.rests.push_back(line);
    }
    return s;
}

TEST(LeesVolgendeVeld, FieldsAndWhatIsLeft)
{
    struct Case {
        std::string line;
        std::vector<std::string> fields;
        std::vector<std::string> rests;
    };
    // Single quotes are stripped, while double quotes and brackets stay in the field. An unclosed
    // single quote gives an empty field and costs only the quote itself. Tabs can mark empty
    // fields where spaces cannot: "a\t\tb" gives "a", "" and "b", the first tab ending "a" and the
    // second ending the empty field. A trailing tab leaves one space, so the rest is not yet empty
    // and the empty last field can still be told from the end of the line.
    const Case cases[] = {
        {"  abc   def", {"abc", "def", ""}, {"def", "", ""}},
        {"'two words' 5", {"two words", "5"}, {"5", ""}},
        {"'unclosed text", {""}, {"unclosed text"}},
        {"[VERSION 1.0] x", {"[VERSION 1.0]", "x"}, {"x", ""}},
        {"[open", {"[", "open"}, {"open", ""}},
        {"\"quoted text\" y", {"\"quoted text\"", "y"}, {"y", ""}},
        {"\"", {"\""}, {""}},
        {"a\t", {"a", ""}, {" ", ""}},
        {"a\t\tb", {"a", "", "b"}, {"\tb", "b", ""}},
        {"\tb", {"", "b"}, {"b", ""}},
        {"a \t b", {"a", "b"}, {" b", ""}},
        {"''  x", {"", "x"}, {"x", ""}},
        {"   ", {""}, {""}},
        {"", {""}, {""}},
    };
    for (const Case &c : cases) {
        // The expected fields set the number of calls, so a row needs as many rests as fields.
        const Split s = SplitAll(c.line, static_cast<int>(c.fields.size()));
        EXPECT_EQ(s.fields, c.fields) << "line [" << c.line << "]";
        EXPECT_EQ(s.rests, c.rests) << "line [" << c.line << "]";
    }
}

TEST(LeesVolgendeVeld, ViewFormAgreesWithStringForm)
{
    const std::string line = "#9 1 $FF00000F 'Arial Narrow'\t\t[x y] \"q\" 7\t";
    // The string form shortens its own copy, which leaves the characters that the view refers to
    // untouched.
    std::string s = line;
    std::string_view v = line;
    for (int i = 0; i < 9; ++i) {
        const std::string a = LeesVolgendeVeld(s);
        const std::string b(LeesVolgendeVeld(v));
        EXPECT_EQ(a, b) << i;
        // Comparing the rest after every call shows a difference at the call that causes it, not
        // some fields later.
        EXPECT_EQ(s, std::string(v)) << i;
    }
}

TEST(LeesReal, DecimalSeparatorsAndErrors)
{
    struct Case {
        std::string field;
        double value;
        bool error;
    };
    // Point and comma both serve as decimal separator, but not together: "1.234,5" is an error,
    // not a number with a thousands separator. An exponent needs digits before it, and an empty
    // quoted field is no zero.
    const Case cases[] = {
        {"1,5", 1.5, false},   {"1.5", 1.5, false},  {"15E-1", 1.5, false}, {"-2.5e2", -250, false},
        {"5E-7", 5e-7, false}, {"1.234,5", 0, true}, {"abc", 0, true},      {"1.5x", 0, true},
        {"E5", 0, true},       {"''", 0, true},
    };
    // The same rows run under both settings, since the value read must not depend on the separator
    // of the locale.
    for (char sep : {'.', ','}) {
        ScopedLocaleSettings locale(WithDecimalSeparator(sep));
        for (const Case &c : cases) {
            // The second field shows that a field in error is taken off the line too, so the next
            // reader starts at the right place.
            std::string line = c.field + " rest";
            bool error = false;
            EXPECT_DOUBLE_EQ(LeesReal(line, error), c.value) << c.field;
            EXPECT_EQ(error, c.error) << c.field;
            EXPECT_EQ(line, "rest");
        }
    }
    std::string empty;
    bool error = false;
    EXPECT_EQ(LeesReal(empty, error), 0.0);
    EXPECT_TRUE(error);
}

TEST(LeesInteger, DecimalAndHexadecimal)
{
    struct Case {
        std::string field;
        std::int32_t value;
        bool error;
    };
    // Hexadecimal input may fill all 32 bits and is then taken as signed: $FF00000F gives
    // -16777201, whereas decimal 2147483648 is an error. Length alone is no overflow, as the
    // eleven digits of 00000000042 show. The lowest value is written as a subtraction because
    // 2147483648 does not fit an int literal.
    const Case cases[] = {
        {"42", 42, false},
        {"0", 0, false},
        {"007", 7, false},
        {"999999999", 999999999, false},
        {"1000000000", 1000000000, false},
        {"00000000042", 42, false},
        {"-42", -42, false},
        {"+7", 7, false},
        {"2147483647", 2147483647, false},
        {"-2147483648", -2147483647 - 1, false},
        {"2147483648", 0, true},
        {"$FF", 255, false},
        {"$ff", 255, false},
        {"x1A", 26, false},
        {"X1a", 26, false},
        {"0x10", 16, false},
        {"0X10", 16, false},
        {"$FF00000F", static_cast<std::int32_t>(0xFF00000Fu), false},
        {"$FFFFFFFF", -1, false},
        {"-$10", -16, false},
        {"$1FFFFFFFF", 0, true},
        {"$", 0, true},
        {"$G", 0, true},
        {"12a", 0, true},
        {"1.0", 0, true},
        {"-", 0, true},
    };
    for (const Case &c : cases) {
        std::string line = c.field;
        bool error = false;
        // A field in error gives 0, not the part that could be read: "12a" does not give 12.
        EXPECT_EQ(LeesInteger(line, error), c.value) << c.field;
        EXPECT_EQ(error, c.error) << c.field;
    }
}

TEST(LeesInteger, NarrowReadersClampWithoutError)
{
    struct Case {
        std::string field;
        std::int16_t small;
        std::int8_t shortInt;
    };
    const Case cases[] = {
        {"300", 300, 127},        {"-300", -300, -128}, {"40000", 32767, 127},
        {"-40000", -32768, -128}, {"12", 12, 12},
    };
    for (const Case &c : cases) {
        // Each reader takes the field off its line, so each needs a copy.
        std::string a = c.field;
        std::string b = c.field;
        bool error = false;
        EXPECT_EQ(LeesSmallInt(a, error), c.small) << c.field;
        EXPECT_EQ(LeesShortInt(b, error), c.shortInt) << c.field;
        EXPECT_FALSE(error) << c.field;
    }
    // Only a value out of range is clamped silently; text that is no number still sets the flag.
    std::string bad = "x";
    bool error = false;
    EXPECT_EQ(LeesShortInt(bad, error), 0);
    EXPECT_TRUE(error);
}

TEST(LeesBoolean, DutchEnglishAndGermanWords)
{
    const std::pair<std::string, bool> good[] = {
        {"1", true},  {"TRUE", true},   {"true", true},    {"waar", true},    {"Wahr", true},
        {"0", false}, {"False", false}, {"ONWAAR", false}, {"unwahr", false},
    };
    for (const auto &[field, value] : good) {
        std::string line = field;
        bool error = false;
        EXPECT_EQ(LeesBoolean(line, error), value) << field;
        EXPECT_FALSE(error) << field;
    }
    // Of the numbers only 0 and 1 count, so "2" is an error rather than true. An error gives
    // false, which only the flag tells from a real false.
    for (const std::string field : {"yes", "2", "", "ja"}) {
        std::string line = field;
        bool error = false;
        EXPECT_FALSE(LeesBoolean(line, error)) << field;
        EXPECT_TRUE(error) << field;
    }
}

TEST(ErrorFlag, IsSharedAndNeverCleared)
{
    // One flag can serve a whole record: the failure on "x" stays visible after three good reads,
    // and those reads still give their own values.
    std::string line = "x 5 1 2,5";
    bool error = false;
    LeesInteger(line, error);
    EXPECT_TRUE(error);
    EXPECT_EQ(LeesInteger(line, error), 5);
    EXPECT_TRUE(LeesBoolean(line, error));
    EXPECT_DOUBLE_EQ(LeesReal(line, error), 2.5);
    EXPECT_TRUE(error);
}

TEST(LeesRegel, SkipsBlankAndCommentLinesWithAnyLineEnd)
{
    // The star marks a comment only in the first column, so the indented one is returned with its
    // spaces. The text mixes CR LF, LF and a lone CR, and its last line counts without a line end.
    std::istringstream file("* comment\r\n\r\n   \t \n  * not a comment\rK2.4\r\nlast");
    std::string line;
    ASSERT_TRUE(LeesRegel(file, line));
    EXPECT_EQ(line, "  * not a comment");
    ASSERT_TRUE(LeesRegel(file, line));
    EXPECT_EQ(line, "K2.4");
    ASSERT_TRUE(LeesRegel(file, line));
    EXPECT_EQ(line, "last");
    EXPECT_FALSE(LeesRegel(file, line));
}

TEST(TakeDelimitedField, QuotesAndSeparators)
{
    // The separator inside the quotes does not split the field, and the quotes are dropped. The
    // last field has no separator after it and takes the whole rest.
    std::string line = "\"a,b\",c";
    EXPECT_EQ(TakeDelimitedField(line, ',', '"'), "a,b");
    EXPECT_EQ(line, "c");
    EXPECT_EQ(TakeDelimitedField(line, ',', '"'), "c");
    EXPECT_EQ(line, "");

    // Quotes are removed only when a separator follows the field, so a quoted last field keeps
    // them.
    line = "\"x\"";
    EXPECT_EQ(TakeDelimitedField(line, ',', '"'), "\"x\"") << "no separator: unchanged";
    line = "\",";
    EXPECT_EQ(TakeDelimitedField(line, ',', '"'), "\",") << "the comma is inside quotes";
    line = "\",\",";
    EXPECT_EQ(TakeDelimitedField(line, ',', '"'), ",");
    // With NUL as the quote character, ordinary text holds no quotes and every separator splits.
    line = "a;b;c";
    EXPECT_EQ(TakeDelimitedField(line, ';', '\0'), "a");
    EXPECT_EQ(line, "b;c");
}

} // namespace
} // namespace kelvo
