#pragma once

// Reading the oldest location files: a header "[VERSION 1.0]" to "[VERSION 9.0]", then one value
// per line: the number of circuits, a block of lines per circuit and a block for the
// environment. Every circuit is put on one new sheet; the environment and every circuit are
// validated at the end and circuits that fail are removed.

#include "model/data.h"

#include <cstdint>
#include <string_view>

namespace kelvo {

class TypeLibraryIndex;

// The variant 1 to 9 of a header field ("[VERSION 3.0]", any letter case); 0 for anything else.
std::int32_t GetK1Variant(std::string_view field);

// Reads the lines into the location, which is new and empty when called. Appends one line per
// problem to the messages and then sets the problems flag (never clears it). The environment and
// circuits kept with values the calculation refuses get a warning line each in the warning list
// (in the messages when none is given), without the problems flag. The cable types are looked up
// in `library` when given (made by the caller and kept as the library is while it reads), else
// in an index the reader makes.
void LoadNetwerkK1(const TStringList &lines, TNetwerk &netwerk, TStringList &messages,
                   bool &problems, TStringList *warnings = nullptr,
                   const TypeLibraryIndex *library = nullptr);
// The same on the file's text, whose lines (ended by CR LF, LF or CR) are taken as they are read.
void LoadNetwerkK1Text(std::string_view text, TNetwerk &netwerk, TStringList &messages,
                       bool &problems, TStringList *warnings = nullptr,
                       const TypeLibraryIndex *library = nullptr);

} // namespace kelvo
