#include "locationfile/textlines.h"

namespace kelvo {

bool TextLineNeedsMarker(std::string_view line)
{
    const std::size_t first = line.find_first_not_of(' ');
    return first != std::string_view::npos && line[first] == '[';
}

std::string EncodeTextLine(std::string_view line)
{
    std::string out;
    AppendEncodedTextLine(out, line);
    return out;
}

void AppendEncodedTextLine(std::string &out, std::string_view line)
{
    if (TextLineNeedsMarker(line)) {
        out += TextLineMarker;
    }
    out += line;
}

bool IsMarkedTextLine(std::string_view fileLine)
{
    return fileLine.starts_with(TextLineMarker);
}

std::string DecodeTextLine(std::string_view fileLine)
{
    if (IsMarkedTextLine(fileLine)) {
        fileLine.remove_prefix(TextLineMarker.size());
    }
    return std::string(fileLine);
}

} // namespace kelvo
