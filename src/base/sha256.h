#pragma once

// The SHA-256 digest of bytes, for recognising a file's content again.

#include <string>
#include <string_view>

namespace kelvo {

// The digest as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);

} // namespace kelvo
