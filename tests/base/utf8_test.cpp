#include "base/utf8.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace kelvo {
namespace {

TEST(AppendUtf8, WritesEachCodePointInItsShortestForm)
{
    const struct {
        char32_t c;
        std::string bytes;
    } cases[] = {
        {U'A', "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0xE9, "\xC3\xA9"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0x20AC, "\xE2\x82\xAC"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x1F600, "\xF0\x9F\x98\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    for (const auto &c : cases) {
        std::string out = "x";
        AppendUtf8(out, c.c);
        EXPECT_EQ(out, "x" + c.bytes) << std::hex << static_cast<unsigned>(c.c);
    }
    std::string nul;
    AppendUtf8(nul, 0);
    EXPECT_EQ(nul, std::string(1, '\0'));
}

TEST(Utf16ToUtf8, ReadsBothByteOrdersAndReplacesWhatIsNoCharacter)
{
    using namespace std::string_literals;
    const struct {
        std::string le;
        std::string utf8;
    } cases[] = {
        {""s, ""},
        {"A\0\xE9\0"s, "A\xC3\xA9"},
        {"\xAC\x20"s, "\xE2\x82\xAC"},
        {"\x3D\xD8\x00\xDE"s, "\xF0\x9F\x98\x80"}, // a surrogate pair
        {"\x3D\xD8\x41\x00"s, "\xEF\xBF\xBD\x41"}, // a high surrogate alone
        {"\x00\xDE"s, "\xEF\xBF\xBD"},             // a low surrogate alone
        {"\x3D\xD8"s, "\xEF\xBF\xBD"},             // a pair cut short
        {"A\0B"s, "A\xEF\xBF\xBD"},                // an odd last byte
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Utf16ToUtf8(c.le, false), c.utf8) << c.utf8;
        std::string be = c.le;
        for (std::size_t i = 0; i + 1 < be.size(); i += 2)
            std::swap(be[i], be[i + 1]);
        EXPECT_EQ(Utf16ToUtf8(be, true), c.utf8) << c.utf8;
    }
}

TEST(CompareUtf16, OrdersByUtf16CodeUnitWithoutLocaleOrCase)
{
    const struct {
        std::string a;
        std::string b;
        int order;
    } cases[] = {
        {"a", "a", 0},
        {"", "", 0},
        {"", "a", -1},
        {"Ab", "Abc", -1},                              // a prefix sorts first
        {"Z", "a", -1},                                 // every capital before every small letter
        {"B", "a", -1},
        {"a", "B", 1},
        {"\xC3\xA9", "f", 1},                           // e acute (U+00E9) after ASCII
        {"\xEF\xBC\xA1", "\xF0\x9F\x98\x80", 1},     // U+FF21 after U+1F600 (D83D DE00)
        {"\xEE\x80\x80", "\xF0\x90\x80\x80", 1},     // U+E000 after U+10000 (D800 DC00)
        {"\xED\x9F\xBF", "\xF0\x90\x80\x80", -1},    // U+D7FF before U+10000
        {"\xFF", "\xEF\xBF\xBD", 0},                    // an invalid byte counts as U+FFFD
    };
    for (const auto &c : cases) {
        const int order = CompareUtf16(c.a, c.b);
        EXPECT_EQ((order > 0) - (order < 0), c.order) << c.a << " / " << c.b;
        const int reverse = CompareUtf16(c.b, c.a);
        EXPECT_EQ((reverse > 0) - (reverse < 0), -c.order) << c.b << " / " << c.a;
    }
}

} // namespace
} // namespace kelvo
