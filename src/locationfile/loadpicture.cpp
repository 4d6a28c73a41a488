/*
 * Decides whether a line of a legend cell names a bitmap that may be read, and turns that bitmap
 * into a picture object. LoadLegendaPicture is the path for a cell line: it checks the text of the
 * name, resolves folder and file to their real paths, compares the two, and passes the file to
 * ReadBitmapFile. That function checks kind and size before reading the bytes and keeps them only
 * when IsWellFormedBitmap accepts the header. Every refusal is a null pointer without a message,
 * and nothing is shared between calls.
 */
#include "locationfile/loadpicture.h"

#include "base/utils.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace kelvo {

namespace {

// Combines two bytes with the lowest first, whatever the byte order of the machine. There is no
// bounds check here or in U32 and I32, so the caller must have checked the length. The cast
// through unsigned char keeps bytes from 0x80 up from being sign-extended.
std::uint32_t U16(std::string_view b, std::size_t at)
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8);
}

std::uint32_t U32(std::string_view b, std::size_t at)
{
    return U16(b, at) | (U16(b, at + 2) << 16);
}

std::int32_t I32(std::string_view b, std::size_t at)
{
    return static_cast<std::int32_t>(U32(b, at));
}

// Largest width or height accepted.
constexpr std::int64_t MaxBitmapSide = 32768;

} // namespace

bool IsLegendaPictureLine(std::string_view line)
{
    const std::string name = Trim(line);
    // A bare ".bmp" is four characters long and is refused, since a name must come before the
    // extension.
    return name.size() > 4 && UpperStr(name.substr(name.size() - 4)) == ".BMP";
}

bool IsSafeRelativePath(std::string_view name)
{
    if (name.empty() || name.front() == '/' || name.front() == '\\') {
        return false;
    }
    // A colon anywhere refuses the name, which covers both "C:" and a scheme prefix.
    if (name.find(':') != std::string_view::npos || name.find('\0') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    // Walks the parts between separators: "a/../b" gives "a" and then "..", which refuses it. Only
    // a whole part counts, so "a..b" passes. After the last part start becomes size + 1, which
    // ends the loop.
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string_view::npos) {
            end = name.size();
        }
        const std::string_view part = name.substr(start, end - start);
        if (part == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

bool IsWellFormedBitmap(std::string_view b)
{
    constexpr std::size_t FileHeader = 14;
    // 26 bytes hold the file header and the smallest info header, whose last field read below is
    // at 24 and 25.
    if (b.size() < FileHeader + 12 || b[0] != 'B' || b[1] != 'M') {
        return false;
    }
    const std::uint32_t pixelOffset = U32(b, 10);
    const std::uint32_t headerSize = U32(b, 14);
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t planes = 0;
    std::uint32_t bpp = 0;
    std::uint32_t compression = 0;
    if (headerSize == 12) {
        width = static_cast<std::int16_t>(U16(b, 18));
        height = static_cast<std::int16_t>(U16(b, 20));
        planes = U16(b, 22);
        bpp = U16(b, 24);
    } else if (headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize == 108 ||
               headerSize == 124) {
        if (b.size() < FileHeader + headerSize) {
            return false;
        }
        width = I32(b, 18);
        height = I32(b, 22);
        planes = U16(b, 26);
        bpp = U16(b, 28);
        compression = U32(b, 30);
    } else {
        return false;
    }
    // A negative height means rows stored from the top down. In 64 bits even the lowest 32-bit
    // value can be negated without overflow.
    if (height < 0) {
        height = -height;
    }
    if (width <= 0 || height <= 0 || width > MaxBitmapSide || height > MaxBitmapSide ||
        planes != 1) {
        return false;
    }
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) {
        return false;
    }
    // Pixel data may not start inside the headers or past the end, so the available size computed
    // below cannot be negative.
    if (pixelOffset < FileHeader + headerSize || pixelOffset > b.size()) {
        return false;
    }
    const std::int64_t available = static_cast<std::int64_t>(b.size()) - pixelOffset;
    switch (compression) {
    case 0: // uncompressed
    case 3: // bit fields
    case 6: {
        // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits give (120 + 31) / 32 =
        // 4 words, so 16 bytes.
        const std::int64_t rowBytes = ((static_cast<std::int64_t>(bpp) * width + 31) / 32) * 4;
        return rowBytes * height <= available;
    }
    // The length of run-length data does not follow from the dimensions, so only a matching depth
    // and at least one byte are required.
    case 1: // run-length, 8 bits
        return bpp == 8 && available > 0;
    case 2: // run-length, 4 bits
        return bpp == 4 && available > 0;
    default:
        return false;
    }
}

std::unique_ptr<PictureData> ReadBitmapFile(const std::filesystem::path &file, std::string fileName)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec) || ec) {
        return nullptr;
    }
    // The size is checked before the buffer is allocated, so a huge file costs no memory.
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec || size > MaxLegendaPictureBytes) {
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return nullptr;
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    // A file that became shorter after its size was taken gives a short read and is refused.
    if (static_cast<std::uintmax_t>(in.gcount()) != size || !IsWellFormedBitmap(bytes)) {
        return nullptr;
    }
    auto picture = std::make_unique<PictureData>();
    picture->fileName = std::move(fileName);
    picture->bytes.assign(bytes.begin(), bytes.end());
    return picture;
}

std::unique_ptr<PictureData> LoadLegendaPicture(const std::string &folder, std::string_view line)
{
    namespace fs = std::filesystem;
    if (folder.empty() || !IsLegendaPictureLine(line)) {
        return nullptr;
    }
    std::string name = Trim(line);
    if (!IsSafeRelativePath(name)) {
        return nullptr;
    }
    // A backslash is an ordinary name character on some platforms, so it is made a separator there
    // too. The picture keeps this converted name.
    for (char &c : name) {
        if (c == '\\') {
            c = '/';
        }
    }
    std::error_code ec;
    const fs::path base = fs::canonical(fs::path(folder), ec);
    if (ec) {
        return nullptr;
    }
    // canonical needs an existing path, so a missing file ends here with an error.
    const fs::path file = fs::canonical(base / fs::path(name), ec);
    if (ec) {
        return nullptr;
    }
    // The real file, links followed, must lie below the folder.
    const fs::path relative = file.lexically_relative(base);
    // With folder /a/b, a link to /a/c.bmp gives "../c.bmp", whose first part refuses it.
    if (relative.empty() || *relative.begin() == ".." || relative.is_absolute()) {
        return nullptr;
    }
    return ReadBitmapFile(file, name);
}

} // namespace kelvo
