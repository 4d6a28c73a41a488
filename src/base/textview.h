#pragma once

// Texts looked at without copying them, for texts that may be long or many (a macro line of
// megabytes is taken apart level by level; a settings file may hold many thousands of names).
// Defined with the copying forms in utils.cpp.

#include <cstddef>
#include <string_view>

namespace kelvo {

// The part of the text that Trim (base/utils.h) keeps: blanks and control characters (every
// character up to the space) removed at both ends.
std::string_view TrimView(std::string_view text);

// A hash of the text that texts equal but for case (as SameTextIgnoreCase compares them) share.
std::size_t HashIgnoringCase(std::string_view text);

// Hash and equality for sets and maps of texts that ignore case as SameTextIgnoreCase does.
struct HashTextIgnoringCase {
    std::size_t operator()(std::string_view text) const { return HashIgnoringCase(text); }
};
struct EqualTextIgnoringCase {
    bool operator()(std::string_view a, std::string_view b) const;
};

} // namespace kelvo
