/*
 * Converts text between UTF-8, UTF-16 and Windows-1252, compares UTF-8 texts in UTF-16 order and
 * writes markup entities. DecodeUtf8 and AppendUtf8 are the two primitives the Unicode conversions
 * rest on: a loop hands DecodeUtf8 a position, which it moves forward even on failure, and the
 * caller puts U+FFFD in place of what could not be read. The functions keep no state between
 * calls; the walker behind CompareUtf16 holds its position and a waiting surrogate only while one
 * comparison runs.
 */
#include "base/utf8.h"

#include <array>

namespace kelvo {

namespace {

// Characters of the bytes 80 to 9F hexadecimal.
constexpr std::array<char32_t, 32> Windows1252High{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

// The lead byte carries the length in its high bits, each following byte six bits of the value.
// U+20AC takes the third branch and gives E2 82 AC.
void AppendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian)
{
    std::string out;
    out.reserve(bytes.size());
    const std::size_t units = bytes.size() / 2;
    // Valid for i below units only. The bytes go through unsigned char because a negative char
    // would smear its sign over the other half of the unit.
    auto unit = [&](std::size_t i) -> char32_t {
        const auto a = static_cast<unsigned char>(bytes[2 * i]);
        const auto b = static_cast<unsigned char>(bytes[2 * i + 1]);
        return bigEndian ? static_cast<char32_t>((a << 8) | b)
                         : static_cast<char32_t>((b << 8) | a);
    };
    for (std::size_t i = 0; i < units; ++i) {
        const char32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units) {
            const char32_t low = unit(i + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // Each surrogate carries ten bits above 0x10000: D83D DE00 gives 0x10000 + 0xF400
                // + 0x200 = U+1F600.
                AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        // A surrogate that gets here has no partner. Only this unit is consumed, so the one after
        // it is still read on its own.
        AppendUtf8(out, (u >= 0xD800 && u <= 0xDFFF) ? char32_t{0xFFFD} : u);
    }
    if (bytes.size() % 2 != 0) {
        AppendUtf8(out, 0xFFFD);
    }
    return out;
}

std::string Utf8ToUtf16Le(std::string_view text)
{
    std::string out;
    out.reserve(text.size() * 2);
    const auto put = [&out](char32_t unit) {
        out += static_cast<char>(unit & 0xFF);
        out += static_cast<char>((unit >> 8) & 0xFF);
    };
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        // No increment is needed in the loop header: DecodeUtf8 advances i by at least one byte in
        // either case, which also guarantees the loop ends.
        if (!DecodeUtf8(text, i, c)) {
            c = 0xFFFD;
        }
        if (c >= 0x10000) {
            c -= 0x10000;
            put(0xD800 + (c >> 10));
            put(0xDC00 + (c & 0x3FF));
        } else {
            put(c);
        }
    }
    return out;
}

// The caller ensures i < s.size(); the first byte is read without a test. On failure c may hold a
// partial value and must not be used.
bool DecodeUtf8(std::string_view s, std::size_t &i, char32_t &c)
{
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        c = b0;
        ++i;
        return true;
    }
    std::size_t len = 0;
    char32_t min = 0;
    // C0 and C1 are left out because they could only start overlong forms; 80 to BF are
    // continuation bytes, and leads from F5 would exceed U+10FFFF.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
        c = b0 & 0x1F;
        min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        c = b0 & 0x0F;
        min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        c = b0 & 0x07;
        min = 0x10000;
    } else {
        ++i;
        return false;
    }
    if (i + len > s.size()) {
        ++i;
        return false;
    }
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return false;
        }
        c = (c << 6) | (b & 0x3F);
    }
    // The lead byte alone does not exclude everything: E0 80 80 decodes to 0, below the minimum of
    // 0x800 for three bytes, and F4 90 80 80 to 0x110000.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return false;
    }
    i += len;
    return true;
}

char32_t Windows1252Char(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? Windows1252High[byte - 0x80] : char32_t{byte};
}

namespace {

// Walks a UTF-8 text as UTF-16 code units.
class Utf16Units {
public:
    explicit Utf16Units(std::string_view text) : text_(text) {}

    // The next unit; false at the end.
    bool Next(char32_t &unit)
    {
        // Zero can mean "nothing waiting" because a low surrogate is at least 0xDC00. It must be
        // handed out before the end test, or a text ending in a character above U+FFFF would lose
        // its last unit.
        if (pendingLow_ != 0) {
            unit = pendingLow_;
            pendingLow_ = 0;
            return true;
        }
        if (pos_ >= text_.size()) {
            return false;
        }
        char32_t c = 0;
        if (!DecodeUtf8(text_, pos_, c)) {
            c = 0xFFFD;
        }
        if (c >= 0x10000) {
            unit = 0xD800 + ((c - 0x10000) >> 10);
            pendingLow_ = 0xDC00 + ((c - 0x10000) & 0x3FF);
        } else {
            unit = c;
        }
        return true;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    char32_t pendingLow_ = 0;
};

} // namespace

int CompareUtf16(std::string_view a, std::string_view b)
{
    Utf16Units ua(a);
    Utf16Units ub(b);
    for (;;) {
        char32_t x = 0;
        char32_t y = 0;
        const bool hasA = ua.Next(x);
        const bool hasB = ub.Next(y);
        if (!hasA || !hasB) {
            // Equal so far: the text that still has a unit is the longer one and sorts after.
            return hasA ? 1 : (hasB ? -1 : 0);
        }
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
}

// The apostrophe is not among the characters replaced, so an attribute value built with this
// belongs in double quotes.
bool AppendMarkupEntity(std::string &out, char c)
{
    switch (c) {
    case '&':
        out += "&amp;";
        return true;
    case '<':
        out += "&lt;";
        return true;
    case '>':
        out += "&gt;";
        return true;
    case '"':
        out += "&quot;";
        return true;
    default:
        return false;
    }
}

} // namespace kelvo
