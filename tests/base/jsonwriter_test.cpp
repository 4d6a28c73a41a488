#include "base/jsonreader.h"
#include "base/jsonwriter.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>

namespace kelvo {
namespace {

// What the reader makes of a written string: the text, or "<no JSON>".
std::string ReadBack(const std::string &json)
{
    JsonValue v;
    if (!ParseJson(json, v) || v.Type != JsonValue::Kind::String) {
        return "<no JSON>";
    }
    return v.Text;
}

TEST(JsonWriterTest, StringsReadBackAsWritten)
{
    for (const std::string &text :
         {std::string(), std::string("Voeding wijk \"Noord\", 1\\2"), std::string("a\tb\nc\r"),
          std::string("\x01\x1f\x7f", 3), std::string("\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"),
          std::string("nul\0byte", 8)}) {
        const std::string json = JsonString(text);
        EXPECT_EQ(ReadBack(json), text) << json;
        for (const char c : json) {
            EXPECT_GE(static_cast<unsigned char>(c), 0x20) << json;
        }
    }
}

// The escapes as other programs' readers and a diff of two runs see them: printable ASCII as
// it is, quotation mark and backslash escaped, the control characters short where JSON has a
// short form and as \u00XX else (those of the second set, U+0080 to U+009F, too, which a
// terminal takes for escape sequences), other UTF-8 characters as they are.
TEST(JsonWriterTest, EscapesByteForByte)
{
    EXPECT_EQ(JsonString("a\xC2\x9B"
                         "1m\xC2\x80\xC2\xA0"),
              "\"a\\u009b1m\\u0080\xC2\xA0\"");
    EXPECT_EQ(JsonString("Trac\xC3\xA9 \"1\"\\2\tA\x01\x7f\b\f\n\r end"),
              "\"Trac\xC3\xA9 \\\"1\\\"\\\\2\\tA\\u0001\\u007f\\b\\f\\n\\r end\"");
    EXPECT_EQ(JsonString("ab"), "\"ab\"");
    EXPECT_EQ(JsonString("\\"), "\"\\\\\"");
}

// A byte that starts no valid UTF-8 character (Latin-1, a cut-off sequence, an overlong form,
// a surrogate) becomes U+FFFD, so the document stays valid UTF-8.
TEST(JsonWriterTest, InvalidUtf8BecomesTheReplacementCharacter)
{
    const std::string replacement = "\xEF\xBF\xBD";
    EXPECT_EQ(ReadBack(JsonString("caf\xE9")), "caf" + replacement);
    EXPECT_EQ(ReadBack(JsonString("\xE2\x82")), replacement + replacement);
    EXPECT_EQ(ReadBack(JsonString("\xC0\xAF")), replacement + replacement);
    EXPECT_EQ(ReadBack(JsonString("\xED\xA0\x80")), replacement + replacement + replacement);
}

TEST(JsonWriterTest, NumbersReadBackExactlyWithAPoint)
{
    std::mt19937_64 random(73);
    std::uniform_real_distribution<double> exponent(-30.0, 30.0);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    for (int i = 0; i < 10000; ++i) {
        const double value = mantissa(random) * std::pow(10.0, exponent(random));
        const std::string json = JsonNumber(value);
        JsonValue v;
        ASSERT_TRUE(ParseJson(json, v)) << json;
        ASSERT_EQ(v.Type, JsonValue::Kind::Number) << json;
        EXPECT_EQ(std::strtod(json.c_str(), nullptr), value) << json;
        EXPECT_EQ(json.find(','), std::string::npos) << json;
    }
    EXPECT_EQ(JsonNumber(350.0), "350");
    EXPECT_EQ(JsonNumber(0.1), "0.1");
    EXPECT_EQ(JsonNumber(-2.5e-7), "-2.5e-07");
}

TEST(JsonWriterTest, NumbersThatAreNotFiniteBecomeNull)
{
    EXPECT_EQ(JsonNumber(std::numeric_limits<double>::quiet_NaN()), "null");
    EXPECT_EQ(JsonNumber(std::numeric_limits<double>::infinity()), "null");
    EXPECT_EQ(JsonNumber(-std::numeric_limits<double>::infinity()), "null");
}

} // namespace
} // namespace kelvo
