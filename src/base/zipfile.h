#pragma once

// A zip archive that holds one file.

#include <string>

namespace kelvo {

// Writes a zip archive under zipName that holds the file under its bare file name, compressed
// with Deflate. An archive of that name is replaced, only once the new one is complete. False
// with the reason when the file cannot be read or the archive cannot be written; an archive that
// was there then stays as it was.
bool ZipSingleFile(const std::string &fileName, const std::string &zipName, std::string &reason);

} // namespace kelvo
