#pragma once

// The one entry through which a location file of any version is read into a location. It
// recognises the version from the first line that counts (blank lines and lines beginning with
// "*" are passed over), checks the second, loads the lines in the right text encoding and
// hands them to the reader of the version. It never raises on a bad file: every problem
// becomes a line of the caller's message list and a result code.

#include "model/data.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kelvo {

class TypeLibraryIndex;

// Result codes of LoadNetwerk.
inline constexpr std::int32_t lnGelezen = 0;     // read without problems
inline constexpr std::int32_t lnNietGelezen = 1; // not read

// The largest location file that is read (256 MiB, some hundred thousand circuits): a larger
// file is refused with a message that names this limit before it is read.
inline constexpr std::uintmax_t MaxLocationFileBytes = std::uintmax_t{256} << 20;
inline constexpr std::int32_t lnMetProblemen = 2; // read; the messages list what was skipped

// Format numbers of GetLocatieVersie.
inline constexpr std::int32_t lvOnbekend = 0;
inline constexpr std::int32_t lvK1 = 1;  // "[VERSION 1.0]" .. "[VERSION 9.0]"
inline constexpr std::int32_t lvK20 = 2; // "K2.0B", "K2.0"
inline constexpr std::int32_t lvK21 = 3; // "K2.1"
inline constexpr std::int32_t lvK22 = 4; // "K2.2"
inline constexpr std::int32_t lvK23 = 5; // "K2.3A", "K2.3"
inline constexpr std::int32_t lvK24 = 6; // "K2.4"

// Reads the file into the location, which the caller passes new and empty. The message list is
// cleared first. Results 0 and 2 set the location's FileNaam.
//
// An environment or circuit kept as the file holds it although the calculation will refuse it
// (values without a repair rule, such as a cable type without an outer diameter) gets a warning
// line: nothing was left out, so the result stays 0 when nothing else went wrong. Given a warning
// list (cleared first) the warnings go there and result 0 comes with an empty message list;
// without one they are appended to the messages.
std::int32_t LoadNetwerk(TNetwerk &netwerk, const std::string &fileName, TStringList &messages);
std::int32_t LoadNetwerk(TNetwerk &netwerk, const std::string &fileName, TStringList &messages,
                         TStringList &warnings);
// The same (warnings among the messages) with the cable and profile types looked up in `library`,
// an index the caller made of the type library and keeps as the library is while it reads:
// a run that reads many locations with one library indexes it once instead of once per file.
std::int32_t LoadNetwerk(TNetwerk &netwerk, const std::string &fileName, TStringList &messages,
                         const TypeLibraryIndex &library);

// The same on the bytes of a file already in memory; fileName is used in messages, as the
// location's FileNaam and for the folder of legend pictures (none are read when it is empty).
std::int32_t LoadNetwerkFromBytes(TNetwerk &netwerk, std::string_view bytes,
                                  const std::string &fileName, TStringList &messages);
std::int32_t LoadNetwerkFromBytes(TNetwerk &netwerk, std::string_view bytes,
                                  const std::string &fileName, TStringList &messages,
                                  TStringList &warnings);

// How the bytes of an open descriptor were read by LoadNetwerkFromDescriptor.
enum class DescriptorRead { Read, Unreadable, TooLarge };

// The same on what an open descriptor (standard input) gives, read as a file is: its first 64 KiB
// are looked at before more is read (a version line that no location has, or a NUL byte,
// refuses it at once, with the messages a file gets), and no more than MaxLocationFileBytes are
// read. `read` tells a descriptor that could not be read, or that holds more than the limit
// (both not read, with no message: the caller names the input).
std::int32_t LoadNetwerkFromDescriptor(TNetwerk &netwerk, int fd, TStringList &messages,
                                       DescriptorRead &read);

// The format number 0..6 of a version tag (compared in upper case).
std::int32_t GetLocatieVersie(std::string_view tag);

// True for the tags of newer program versions: "K2.7" to "K2.13" and "K3.0" to "K3.6".
bool IsNieuwereLocatieVersie(std::string_view tag);

// Fills the list with the lines of the file (ended by CR LF, LF or CR), decoded as UTF-8 or in
// the ANSI code page; a UTF-8 byte-order mark selects UTF-8 and is not part of the first line.
// False (list emptied) when the file cannot be read or, as UTF-8, holds invalid bytes.
bool LoadFileLines(TStringList &lines, const std::string &fileName, bool utf8);

// The same on bytes in memory.
bool DecodeFileLines(TStringList &lines, std::string_view bytes, bool utf8);

// Splits a text into lines at CR LF, LF or CR; a line end at the very end adds no empty line.
void SplitLines(std::string_view text, TStringList &lines);

} // namespace kelvo
