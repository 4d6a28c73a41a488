#pragma once

// Pictures of legend cells. A cell names its picture by a line of its text; a location file
// may come from anywhere, so only a bitmap file inside the location's own folder (or a folder
// below it) is read, within a size limit, and only when it is a well-formed bitmap.

#include "model/data.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace kelvo {

// Largest picture file read.
inline constexpr std::uintmax_t MaxLegendaPictureBytes = 16u * 1024u * 1024u;

// True when the trimmed line names a ".bmp" file (extension compared without regard to case).
bool IsLegendaPictureLine(std::string_view line);

// True when the name is a relative path that stays inside its base folder: not empty, no drive,
// scheme or network prefix, not absolute, no ".." part. Both "/" and "\" separate parts.
bool IsSafeRelativePath(std::string_view name);

// True when the bytes are a complete, plausible bitmap file: the "BM" signature, a header whose
// sizes, dimensions and colour depth make sense, and pixel data within the file.
bool IsWellFormedBitmap(std::string_view bytes);

// The picture in a file: null when it is no regular file, is larger than MaxLegendaPictureBytes
// or is not a well-formed bitmap. The picture keeps fileName as the name it was given by.
std::unique_ptr<PictureData> ReadBitmapFile(const std::filesystem::path &file,
                                            std::string fileName);

// The picture named by a cell line, read from the folder; null when the line names no bitmap,
// the name is not a safe relative path, the file lies outside the folder (also through links),
// is missing, too large or not a well-formed bitmap.
std::unique_ptr<PictureData> LoadLegendaPicture(const std::string &folder, std::string_view line);

} // namespace kelvo
