#pragma once

// What makes a file a location: its first line that counts (blank lines and lines beginning with
// "*" are passed over, a UTF-8 byte-order mark before it too) begins with a location version, and
// in the sectioned versions the next line that counts begins with "NETWORK". The reader and
// every check that a file must not be written over (an output of a command that would replace a
// location) decide it here, in one way.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kelvo {

inline constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

inline bool StartsWithBom(std::string_view s)
{
    return s.substr(0, Utf8Bom.size()) == Utf8Bom;
}

// The next raw line of the text from pos (ended by CR LF, LF or CR); false at the end. After a
// line that the text ends in without a line end, pos lies beyond the text's size.
bool NextRawLine(std::string_view text, std::size_t &pos, std::string_view &line);

// The next line that counts: not blank after trimming, not beginning with "*".
bool NextCountingLine(std::string_view text, std::size_t &pos, std::string_view &line);

// The start of a location's bytes.
struct LocationStart {
    std::string_view Body;   // what follows a byte-order mark
    std::size_t Next = 0;    // where the line after the tag's starts in Body
    std::string_view Tag;    // the first field of the first line that counts (no byte-order mark)
    bool Bom = false;        // a byte-order mark before the bytes or before the tag
    std::int32_t Versie = 0; // GetLocatieVersie of the tag (lvOnbekend: none)
    bool Network = false;    // the next line that counts begins with "NETWORK"
    // The bytes decide: they are the whole file, or the lines that decide end in them (a
    // first part of a file may end in the middle of such a line, or before it).
    bool Complete = true;
};

// The start of the bytes; `whole` says that they are all of the file.
LocationStart ReadLocationStart(std::string_view bytes, bool whole = true);

// True when the start is that of a location: a known version, and for the sectioned versions
// the line "NETWORK" after it.
bool IsLocationStart(const LocationStart &start);

// True when the file exists, is a regular file and begins as a location does (IsLocationStart):
// read from its start only as far as needed (up to the largest location that is read), in steps
// of a fixed size, each looked at once: the time grows with the bytes before the first line that
// counts, and what is held besides one step with the longest line among them (a remark not even
// that), however many blank or remark lines come first.
bool HoldsLocation(const std::string &fileName);

} // namespace kelvo
