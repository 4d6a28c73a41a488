#pragma once

// Saving a location to a file.

#include "base/safefile.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kelvo {

struct TNetwerk;

// Format number of the current file version, the only one written.
inline constexpr std::int32_t FormatK24 = 0;

// The extension of the backup of a location file.
inline constexpr std::string_view BackupExtension = ".~kln";

// Saves the location under the file name (UTF-8) in the format given; any format but the
// current one writes nothing and answers false.
//
// The new content is composed in memory and put in place by ReplaceFileSafely (base/safefile.h)
// with the backup extension ".~kln": at every moment the file and, once there was one, its
// backup are each a complete version; a symbolic link is saved through; a file that is
// read-only by its mode bits is not replaced, and neither is a file whose backup cannot be
// brought up to date (a name too long for the backup's, a folder under the backup's name, no
// room for its copy): the reason says why. On any failure the previous file and backup stay as
// they were and the answer is false; no error escapes. With verify the file is read back and
// must equal, byte for byte, what was meant to be written; a difference answers false and
// leaves the new file and the backup in place.
bool SaveNetwerk(const TNetwerk &netwerk, const std::string &fileName, std::int32_t format,
                 bool verify);
// The same, with the translated reason of a failure in `reason` (empty on success).
bool SaveNetwerk(const TNetwerk &netwerk, const std::string &fileName, std::int32_t format,
                 bool verify, std::string &reason);
// The same, for a caller that tells the user of a backup that was not made: a backup that cannot
// be brought up to date does not stop the save; `backupProblem` then holds the translated reason
// and the old backup is left as it was.
bool SaveNetwerk(const TNetwerk &netwerk, const std::string &fileName, std::int32_t format,
                 bool verify, std::string &reason, std::string &backupProblem);

// Puts the content under the file name as SaveNetwerk does (backup required, optional read-back
// check); true when it is there (and, with verify, read back equal).
bool ReplaceFileContent(const std::string &fileName, std::string_view content, bool verify);
// The same with the reason of a failure; `hardLinks` false makes the backup a copy, as on a
// filesystem without hard links; the system calls may be replaced (tests).
bool ReplaceFileContent(const std::string &fileName, std::string_view content, bool verify,
                        std::string &reason, bool hardLinks = true,
                        const SafeFileSystemCalls *system = nullptr);
// The same, but the file is replaced also where its backup cannot be brought up to date: the
// reason why is in backupProblem.
bool ReplaceFileContent(const std::string &fileName, std::string_view content, bool verify,
                        std::string &reason, std::string &backupProblem, bool hardLinks = true,
                        const SafeFileSystemCalls *system = nullptr);

// The backup name of a location file: its extension replaced by ".~kln", or ".~kln" appended
// when it has none.
std::string BackupFileName(const std::string &fileName);

} // namespace kelvo
