#include "workbook/textclean.h"

#include "base/utf8.h"

#include <cstdio>

namespace kelvo {

namespace {

// Length of the valid UTF-8 sequence at text[i]; 0 when there is none.
std::size_t ValidSequence(std::string_view text, std::size_t i)
{
    std::size_t next = i;
    char32_t c = 0;
    return DecodeUtf8(text, next, c) ? next - i : 0;
}

bool IsHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

} // namespace

std::string ToValidUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t size = ValidSequence(text, i);
        if (size == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(text.data() + i, size);
            i += size;
        }
    }
    return out;
}

std::string CutToChars(std::string_view text, std::size_t count)
{
    std::size_t i = 0;
    for (std::size_t n = 0; n < count && i < text.size(); ++n) {
        const std::size_t size = ValidSequence(text, i);
        i += size == 0 ? 1 : size;
    }
    return std::string(text.substr(0, i));
}

std::string CellTextForFile(std::string_view text)
{
    return CutToChars(ToValidUtf8(text), kMaxCellTextLength);
}

std::string EscapeStoredText(std::string_view text, bool controls)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '_' && i + 6 < text.size() && text[i + 1] == 'x' && IsHex(text[i + 2]) &&
            IsHex(text[i + 3]) && IsHex(text[i + 4]) && IsHex(text[i + 5]) && text[i + 6] == '_') {
            out += "_x005F_";
            continue;
        }
        const auto u = static_cast<unsigned char>(c);
        if (controls && (u < 0x20 || u == 0x7F) && c != '\t' && c != '\n' && c != '\r') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "_x%04X_", u);
            out += escaped;
            continue;
        }
        out += c;
    }
    return out;
}

} // namespace kelvo
