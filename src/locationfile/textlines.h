#pragma once

// Lines of the free-text lists of a location file (comment, hyperlinks, variables).
//
// Those sections hold one list line per file line, unchanged, and end at the first line whose
// first field begins with "[" (a field reader skips leading blanks, so "  [x" counts too). A
// list line of that shape would therefore end its section on reading, and it and every later
// line of the list would be lost.
//
// Such a line is written with the marker "[[]" in front of it: "[note]" becomes "[[][note]" and
// "  [x" becomes "[[]  [x". Lines of any other shape are written unchanged. The marker itself
// begins with "[", so:
// - no line that a plain, unmarked writer puts into these sections can begin with the marker:
//   such a line would already have ended its section. Every file that was read without loss
//   before is read exactly as before;
// - "[]" and every section name differ from the marker, so a line that starts with the marker
//   is never mistaken for a closing line or a header;
// - an older reader that does not know the marker treats the marked line as unknown data, as it
//   did with the unmarked line.
// A line that itself starts with the marker begins with "[" and is marked again, so decoding
// always gives back the original line.

#include <string>
#include <string_view>

namespace kelvo {

inline constexpr std::string_view TextLineMarker = "[[]";

// True when the line, written unchanged, would end its section on reading: its first character
// after leading blanks (code 32 only) is "[".
bool TextLineNeedsMarker(std::string_view line);

// The file form of a list line: the line with the marker in front when it needs one, otherwise
// the line itself.
std::string EncodeTextLine(std::string_view line);
// Appends the file form to out, without a line end.
void AppendEncodedTextLine(std::string &out, std::string_view line);

// True when a file line of a free-text list section carries the marker (in its first
// characters, with no blank before it). Such a line belongs to the list and does not end the
// section.
bool IsMarkedTextLine(std::string_view fileLine);

// The list line of a file line: without the marker when it carries one, otherwise unchanged.
std::string DecodeTextLine(std::string_view fileLine);

} // namespace kelvo
