#pragma once

// Reading the lines of a sectioned location file ("K2.0" to "K2.4") into a location.
//
// The reader never stops at a bad record: it refuses the object concerned (nothing of it stays
// in the location), adds a Dutch line to the message list, sets the problems flag and reads on.
// Every object kept, selections apart, has passed its validation with repair. An environment or
// circuit kept with values the calculation refuses (values without a repair rule) gets a warning
// line in the warning list (in the message list when none is given); warnings leave the problems
// flag alone, since nothing was left out.

#include "model/data.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kelvo {

class TypeLibraryIndex;

// The sectioned file versions, oldest first.
enum class K2Versie : std::uint8_t { K20, K21, K22, K23, K24 };

// Reads the lines of a "K2.4" file into the location (filled in place, objects appended in file
// order). folder is the folder of the location file: legend cells may name a picture file below
// it; with an empty folder no picture is loaded.
void LoadNetwerkK24(const TStringList &lines, TNetwerk &netwerk, TStringList &messages,
                    bool &problems, const std::string &folder = {},
                    TStringList *warnings = nullptr);

// The same for any of the sectioned versions, with the differences of the older ones.
void LoadNetwerkK2(K2Versie versie, const TStringList &lines, TNetwerk &netwerk,
                   TStringList &messages, bool &problems, const std::string &folder = {},
                   TStringList *warnings = nullptr);
// The same on the file's text, whose lines (ended by CR LF, LF or CR) are taken as they are read:
// no list of them is made. A text that stops inside its last line, with no line end after it, is
// a file that was cut off while it was written or copied. library: the type library by name,
// made by the caller and kept as the library is while it reads; without one the reader makes its
// own at the first type the file names.
void LoadNetwerkK2Text(K2Versie versie, std::string_view text, TNetwerk &netwerk,
                       TStringList &messages, bool &problems, const std::string &folder = {},
                       TStringList *warnings = nullptr, const TypeLibraryIndex *library = nullptr);

} // namespace kelvo
