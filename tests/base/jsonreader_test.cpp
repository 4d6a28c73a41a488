/*
 * Feeds texts to ParseJson and looks at the JsonValue tree it fills: member order, decoded
 * strings, refused input and the limit on nesting. Numbers and truth values are compared as text,
 * because the tree keeps them as they were written.
 */
#include "base/jsonreader.h"

#include <gtest/gtest.h>
#include <string>

namespace kelvo {
namespace {

TEST(JsonReaderTest, ObjectsKeepTheirMembersInOrder)
{
    JsonValue v;
    ASSERT_TRUE(ParseJson(R"( {"z": {"b": ["x", 2, true, null, {"k": 1}]}, "a": 1.5e3} )", v));
    ASSERT_EQ(v.Type, JsonValue::Kind::Object);
    ASSERT_EQ(v.Members.size(), 2u);
    EXPECT_EQ(v.Members[0].Name, "z");
    EXPECT_EQ(v.Members[1].Name, "a");
    EXPECT_EQ(v.Members[1].Value.Text, "1.5e3");
    const JsonValue &array = v.Members[0].Value.Members[0].Value;
    ASSERT_EQ(array.Elements.size(), 5u);
    EXPECT_EQ(array.Elements[0].Text, "x");
    EXPECT_EQ(array.Elements[1].Text, "2");
    EXPECT_EQ(array.Elements[2].Text, "true");
    EXPECT_EQ(array.Elements[3].Type, JsonValue::Kind::Null);
    // An object inside an array also keeps its own source text, blanks included.
    EXPECT_EQ(array.Elements[4].Text, R"({"k": 1})");
}

TEST(JsonReaderTest, StringsDecodeTheirEscapes)
{
    JsonValue v;
    ASSERT_TRUE(ParseJson(R"("a\"b\\c\/d\n\u00e9\ud83d\ude00")", v));
    EXPECT_EQ(v.Text, "a\"b\\c/d\n\xC3\xA9\xF0\x9F\x98\x80");
}

TEST(JsonReaderTest, RefusesWhatIsNoJson)
{
    for (const char *text : {"", "{", "{\"a\" 1}", "{\"a\":1,}", "[1 2]", "01", "1.", "-", "tru",
                             "\"open", "{\"a\":1} x", "'a'", "\"\x01\"", "{a:1}", "\"\\x\""}) {
        JsonValue v;
        EXPECT_FALSE(ParseJson(text, v)) << text;
        // A refused text leaves no half-filled tree behind: the value is Null.
        EXPECT_EQ(v.Type, JsonValue::Kind::Null) << text;
    }
}

TEST(JsonReaderTest, DeepNestingIsRefusedNotFollowed)
{
    JsonValue v;
    // A parser that recursed without a limit could exhaust the stack here. The limit is inclusive:
    // exactly MaxJsonDepth brackets still parse.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_FALSE(ParseJson(deep, v));
    const std::string ok = std::string(MaxJsonDepth, '[') + std::string(MaxJsonDepth, ']');
    EXPECT_TRUE(ParseJson(ok, v));
}

} // namespace
} // namespace kelvo
