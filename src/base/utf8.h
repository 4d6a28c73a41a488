#pragma once

// UTF-8 encoding: one code point, and UTF-16 text (as read from a file with a byte-order mark).

#include <string>
#include <string_view>

namespace kelvo {

// Appends the UTF-8 bytes of a code point (one to four). The code point is encoded as it is:
// a caller whose values may be surrogates or lie above U+10FFFF replaces those first.
void AppendUtf8(std::string &out, char32_t c);

// UTF-16 bytes (without their byte-order mark) as UTF-8; an unpaired surrogate or an odd last
// byte becomes U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian);

} // namespace kelvo
