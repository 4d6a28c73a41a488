#pragma once

// Parts of a text taken without copying it, for texts that may be long (a macro line of
// megabytes is taken apart level by level). Defined with the copying forms in utils.cpp.

#include <string_view>

namespace kelvo {

// The part of the text that Trim (base/utils.h) keeps: blanks and control characters (every
// character up to the space) removed at both ends.
std::string_view TrimView(std::string_view text);

} // namespace kelvo
