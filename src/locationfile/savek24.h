#pragma once

// Writing a location in the current location file version "K2.4".

#include "model/data.h"

#include <ostream>
#include <string>

namespace kelvo {

// The version tag of the file format written.
inline constexpr std::string_view LocationFileTag = "K2.4";

// "$" and the 8 upper-case hexadecimal digits of the colour taken as unsigned 32 bits.
std::string KleurToStr(TColor kleur);

// Appends the whole file to the buffer: UTF-8 without byte-order mark, CR LF line ends, every
// section in its order and under its condition, only the objects and presentations that are
// not deleted. Reals use the current decimal separator. Nothing is validated: what the location
// holds is written.
void WriteNetwerkK24(const TNetwerk &netwerk, std::string &buffer);
// The same, written to a stream in one piece.
void WriteNetwerkK24(const TNetwerk &netwerk, std::ostream &stream);

// Saves the location under the file name with the backup and the optional read-back check of
// SaveNetwerk (savenetwerk.h): a file that was there is not replaced unless its backup is.
bool SaveNetwerkK24(const TNetwerk &netwerk, const std::string &fileName, bool verify);
// The same, with the translated reason of a failure.
bool SaveNetwerkK24(const TNetwerk &netwerk, const std::string &fileName, bool verify,
                    std::string &reason);
// The same, but a backup that cannot be brought up to date does not stop the save: the reason
// why is in backupProblem.
bool SaveNetwerkK24(const TNetwerk &netwerk, const std::string &fileName, bool verify,
                    std::string &reason, std::string &backupProblem);

} // namespace kelvo
