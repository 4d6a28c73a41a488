/*
 * Converts text between UTF-8 and the ANSI code page and brings the raw bytes of a file to UTF-8.
 * DecodeTextBytes looks for a byte-order mark first, then asks IsValidUtf8, and falls back on
 * AnsiToUtf8, which has a character for every byte. Utf8ToAnsi goes the other way and can lose
 * characters. The functions share no state.
 */
#include "locationfile/codepage.h"

#include "base/utf8.h"

#include <cstdint>
#include <cstring>

namespace kelvo {

bool IsValidUtf8(std::string_view bytes)
{
    std::size_t i = 0;
    char32_t c = 0;
    while (i < bytes.size()) {
        // Runs of plain ASCII are the common case: eight bytes at a time.
        std::uint64_t word = 0;
        if (i + sizeof word <= bytes.size()) {
            std::memcpy(&word, bytes.data() + i, sizeof word);
            // The mask picks the top bit of all eight bytes, so byte order does not matter. One
            // set bit sends the bytes through the single steps below, as does a tail shorter than
            // eight.
            if ((word & 0x8080808080808080ULL) == 0) {
                i += sizeof word;
                continue;
            }
        }
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        if (!DecodeUtf8(bytes, i, c)) {
            return false;
        }
    }
    return true;
}

std::string AnsiToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) {
            out.push_back(ch);
        } else {
            AppendUtf8(out, Windows1252Char(b));
        }
    }
    return out;
}

std::string Utf8ToAnsi(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t c = 0;
        // Nothing here advances i after a failure, so the loop relies on DecodeUtf8 moving past
        // what it rejects.
        if (!DecodeUtf8(text, i, c)) {
            out.push_back('?');
            continue;
        }
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        char mapped = '?';
        // Only 80 to 9F differ from Unicode and need a search: U+20AC, the euro sign, is found at
        // 80.
        for (unsigned char b = 0x80; b < 0xA0; ++b) {
            if (Windows1252Char(b) == c) {
                mapped = static_cast<char>(b);
                break;
            }
        }
        out.push_back(mapped);
    }
    return out;
}

std::string DecodeTextBytes(std::string_view bytes)
{
    constexpr std::string_view bomUtf8 = "\xEF\xBB\xBF";
    if (bytes.starts_with(bomUtf8)) {
        const std::string_view body = bytes.substr(bomUtf8.size());
        // The mark alone is not believed: a body that is not valid UTF-8 is read as ANSI.
        return IsValidUtf8(body) ? std::string(body) : AnsiToUtf8(body);
    }
    if (bytes.starts_with("\xFF\xFE")) {
        return Utf16ToUtf8(bytes.substr(2), false);
    }
    if (bytes.starts_with("\xFE\xFF")) {
        return Utf16ToUtf8(bytes.substr(2), true);
    }
    if (IsValidUtf8(bytes)) {
        return std::string(bytes);
    }
    return AnsiToUtf8(bytes);
}

} // namespace kelvo
