#pragma once

// The conversions of reals to text and back as they were first written: every digit through
// printf's
// "%.14e", kept as text, rounded, padded and stripped in strings. The tests compare the present
// conversions with these; the file is compiled optimised, so that a million values stay quick in
// the debug build.

#include <cstdint>
#include <string>
#include <string_view>

namespace kelvo::earlier {

std::string FixedForm(double x, int32_t n);
std::string ExponentStr(double x, int32_t p);
std::string CompactStr(double x);
// The real reader without trimming (TryStrToReal): ',' and the current separator replaced by '.'
// in a copy of the text, which is then scanned into a second copy for from_chars.
bool TryStrToReal(std::string_view text, double &value);

} // namespace kelvo::earlier
