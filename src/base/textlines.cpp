/*
 * Cuts a text into lines in one forward pass, copying no characters.
 */
#include "base/textlines.h"

namespace kelvo {

std::vector<std::string_view> SplitTextLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t begin = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || text[i] == '\r') {
            lines.push_back(text.substr(begin, i - begin));
            // Without this skip "a\r\nb" would give an empty line between "a" and "b".
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            begin = i + 1;
        }
    }
    // False for an empty text, which gives no lines.
    if (begin < text.size()) {
        lines.push_back(text.substr(begin));
    }
    return lines;
}

} // namespace kelvo
