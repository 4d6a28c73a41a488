#pragma once

// UTF-8 encoding and decoding of one code point, UTF-16 text (as read from a file with a
// byte-order mark), and the characters of the Windows-1252 code page.

#include <cstddef>
#include <string>
#include <string_view>

namespace kelvo {

// Appends the UTF-8 bytes of a code point (one to four). The code point is encoded as it is:
// a caller whose values may be surrogates or lie above U+10FFFF replaces those first.
void AppendUtf8(std::string &out, char32_t c);

// Decodes the well-formed UTF-8 character at i and moves i past it. False for an invalid or
// cut-off sequence (an overlong form, a surrogate, anything above U+10FFFF); i then moves one
// byte.
bool DecodeUtf8(std::string_view s, std::size_t &i, char32_t &c);

// The character of a byte in Windows-1252, the ANSI code page of Western European systems: the
// bytes 80 to 9F hexadecimal have their own characters, the others equal Latin-1. The five bytes
// the code page leaves undefined (81, 8D, 8F, 90 and 9D) give the control characters of the same
// number, as the system's own conversion does.
char32_t Windows1252Char(unsigned char byte);

// UTF-16 bytes (without their byte-order mark) as UTF-8; an unpaired surrogate or an odd last
// byte becomes U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian);
// UTF-8 text as UTF-16 little-endian bytes (without a byte-order mark); an invalid byte becomes
// U+FFFD.
std::string Utf8ToUtf16Le(std::string_view text);

// Compares two UTF-8 texts code unit by code unit of their UTF-16 form, without locale or case
// folding: negative when a sorts before b, 0 when equal, positive after. A text that is a prefix
// of the other sorts first, every capital A to Z before every small letter, and a character
// above U+FFFF (two surrogate units from D800) before the characters U+E000 to U+FFFF, which
// is where this order differs from the byte order of UTF-8. An invalid byte counts as U+FFFD.
int CompareUtf16(std::string_view a, std::string_view b);

// Appends c as its entity when it is one of the markup characters of XML and HTML (& < > ")
// and says so; false, with nothing appended, for any other character.
bool AppendMarkupEntity(std::string &out, char c);

} // namespace kelvo
