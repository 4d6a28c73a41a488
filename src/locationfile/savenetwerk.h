#pragma once

// Saving a location to a file.

#include <cstdint>
#include <string>
#include <string_view>

namespace kelvo {

struct TNetwerk;

// Format number of the current file version, the only one written.
inline constexpr std::int32_t FormatK24 = 0;

// Saves the location under the file name (UTF-8) in the format given; any format but the
// current one writes nothing and answers false.
//
// The new content is composed in memory and written to a temporary file in the same folder,
// which is flushed to disk before anything else changes. Only then does the previous file
// become the backup (the name with the extension ".~kln"; a name that already has that
// extension gets no separate backup) and the new file take its name, in one rename. On any
// failure the previous file stays as it was, the temporary file is removed and the answer is
// false; no error escapes. With verify the file is read back and must equal, byte for byte,
// what was meant to be written; a difference answers false and leaves the new file and the
// backup in place.
bool SaveNetwerk(const TNetwerk &netwerk, const std::string &fileName, std::int32_t format,
                 bool verify);

// Puts the content under the file name as SaveNetwerk does (temporary file, flush, backup,
// rename, optional read-back check); true when it is there (and, with verify, read back equal).
bool ReplaceFileContent(const std::string &fileName, std::string_view content, bool verify);

// True when the file holds exactly the content: the same size and the same bytes. False when it
// differs or cannot be read.
bool VerifyFileContent(const std::string &fileName, std::string_view content);

// The backup name of a location file: its extension replaced by ".~kln", or ".~kln" appended
// when it has none.
std::string BackupFileName(const std::string &fileName);

} // namespace kelvo
