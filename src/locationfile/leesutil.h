#pragma once

// Splitting the lines of a location file into fields and turning fields into values.
//
// A line is consumed in place: each call takes one field off the front of the line and leaves
// the rest in it. Fields are separated by blanks (any number) and tabs: one tab after a field
// belongs to the separator, each further tab gives an empty field. A field that starts with an
// apostrophe runs to the next apostrophe (both dropped); one that starts with "[" or with a
// double quote runs up to and including the next "]" or double quote.
//
// The value readers share an error flag owned by the caller: they set it when a field is
// missing or malformed and never clear it, so that one flag covers a whole record.
//
// Every reader comes in two forms: on a std::string that is shortened, and on a
// std::string_view that is moved along the caller's text (the fast form the file readers use).

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>

namespace kelvo {

// The next field; the line keeps the rest. The view form returns a view into the text (or an
// empty view).
std::string LeesVolgendeVeld(std::string &line);
std::string_view LeesVolgendeVeld(std::string_view &line);

// A real: "," "." and the current decimal separator all act as decimal mark; optional sign,
// digits, fraction and exponent, nothing else. An empty or malformed field gives 0 and sets
// the flag.
double LeesReal(std::string &line, bool &error);
double LeesReal(std::string_view &line, bool &error);

// A 32-bit integer: decimal with an optional sign within the 32-bit range, or hexadecimal after
// "$", "x", "X", "0x" or "0X" with at most 8 digits (8 digits give any 32-bit pattern).
// An empty or malformed field gives 0 and sets the flag.
std::int32_t LeesInteger(std::string &line, bool &error);
std::int32_t LeesInteger(std::string_view &line, bool &error);

// As LeesInteger, then clamped to -32768..32767 or -128..127 (clamping sets no flag).
std::int16_t LeesSmallInt(std::string &line, bool &error);
std::int16_t LeesSmallInt(std::string_view &line, bool &error);
std::int8_t LeesShortInt(std::string &line, bool &error);
std::int8_t LeesShortInt(std::string_view &line, bool &error);

// "1", "TRUE", "WAAR", "WAHR" give true, "0", "FALSE", "ONWAAR", "UNWAHR" false, the words in
// any case; anything else (the empty field too) gives false and sets the flag.
bool LeesBoolean(std::string &line, bool &error);
bool LeesBoolean(std::string_view &line, bool &error);

// The conversions of one field alone, as the readers above apply them.
bool ConvertLeesInteger(std::string_view field, std::int32_t &value);
bool ConvertLeesReal(std::string_view field, double &value);
bool ConvertLeesBoolean(std::string_view field, bool &value);

// True when nothing is left of the line after trimming the characters up to the blank.
bool IsBlankLine(std::string_view line);

// Reads lines (ended by CR LF, LF or CR) until one counts: after trimming characters up to the
// blank at both ends it is not empty, and its first character (untrimmed) is not "*". That line
// is returned untrimmed; false at the end of the file.
bool LeesRegel(std::istream &file, std::string &line);

// The text before the first separator that stands outside quotes (each quote character
// switches between inside and outside; '\0' means no quoting); one enclosing pair of quotes is
// removed from a result longer than one character. The line loses everything up to and
// including the separator. Without a separator the whole line is returned unchanged and the
// line becomes empty.
std::string TakeDelimitedField(std::string &line, char separator, char quote);

} // namespace kelvo
