#include "base/jsonwriter.h"

#include "base/utf8.h"

#include <charconv>
#include <cmath>

namespace kelvo {

void AppendJsonString(std::string &out, std::string_view text)
{
    static constexpr char Hex[] = "0123456789abcdef";
    out += '"';
    // A printable ASCII character other than the quotation mark and the backslash stands for
    // itself.
    const auto plain = [](unsigned char byte) {
        return byte >= 0x20 && byte < 0x7f && byte != '"' && byte != '\\';
    };
    std::size_t i = 0;
    while (i < text.size()) {
        // A run of such characters is copied at once.
        std::size_t end = i;
        while (end < text.size() && plain(static_cast<unsigned char>(text[end]))) {
            ++end;
        }
        if (end > i) {
            out.append(text.substr(i, end - i));
            i = end;
            continue;
        }
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            ++i;
            switch (byte) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (byte < 0x20 || byte == 0x7f) {
                    out += "\\u00";
                    out += Hex[byte >> 4];
                    out += Hex[byte & 0xf];
                } else {
                    out += static_cast<char>(byte);
                }
            }
            continue;
        }
        const std::size_t start = i;
        char32_t c = 0;
        const bool decoded = DecodeUtf8(text, i, c);
        if (decoded && c >= 0x80 && c <= 0x9F) {
            // A control character of the second set is escaped too: a terminal that shows the
            // document would otherwise take it for the start of an escape sequence.
            out += "\\u00";
            out += Hex[c >> 4];
            out += Hex[c & 0xf];
        } else if (decoded) {
            out.append(text.substr(start, i - start));
        } else {
            AppendUtf8(out, U'\uFFFD');
        }
    }
    out += '"';
}

void AppendJsonNumber(std::string &out, double value)
{
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

} // namespace kelvo
