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

} // namespace
} // namespace kelvo
