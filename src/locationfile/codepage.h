#pragma once

// Text encodings of location files: UTF-8 checking and the ANSI code page (Windows-1252,
// the code page of the Western European systems on which older files were written).

#include <string>
#include <string_view>

namespace kelvo {

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing above
// U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// The UTF-8 text of bytes in the ANSI code page. Every byte has a character: the five bytes the
// code page leaves undefined (81, 8D, 8F, 90 and 9D hexadecimal) become the control characters
// of the same number, as the system's own conversion does.
std::string AnsiToUtf8(std::string_view bytes);

// The UTF-8 text of a text file's bytes: after a byte-order mark in its encoding (UTF-8, UTF-16
// little- or big-endian), else as UTF-8 when the bytes are valid UTF-8, else in the ANSI code
// page. The mark is not part of the text.
std::string DecodeTextBytes(std::string_view bytes);

// The ANSI bytes of a UTF-8 text; a character the code page lacks (or an invalid byte) becomes
// "?".
std::string Utf8ToAnsi(std::string_view text);

} // namespace kelvo
