#pragma once

#include <string_view>
#include <vector>

namespace kelvo {

// The lines of a text ended by LF, CR LF or CR; a last line without an end counts, an empty one
// after the last end does not. The views point into the text.
std::vector<std::string_view> SplitTextLines(std::string_view text);

} // namespace kelvo
