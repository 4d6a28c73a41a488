#pragma once

// Writing JSON text for other programs to read. Strings are escaped (quotation mark, backslash
// and every control character) and always valid UTF-8: a byte that starts no valid UTF-8
// character becomes U+FFFD. Numbers are written in their shortest form that reads back as the
// same double, with "." as the decimal separator whatever the locale; a number that is not
// finite becomes null, since JSON has no NaN or infinity.

#include <string>
#include <string_view>

namespace kelvo {

void AppendJsonString(std::string &out, std::string_view text);
void AppendJsonNumber(std::string &out, double value);

inline std::string JsonString(std::string_view text)
{
    std::string out;
    AppendJsonString(out, text);
    return out;
}

inline std::string JsonNumber(double value)
{
    std::string out;
    AppendJsonNumber(out, value);
    return out;
}

} // namespace kelvo
