/*
 * Checks the opening bytes, then reads both sides from fixed offsets.
 */
#include "base/pngsize.h"

namespace kelvo {

std::optional<PngSize> ReadPngSize(std::string_view png)
{
    static constexpr std::string_view Signature("\x89PNG\r\n\x1a\n", 8);
    // The length test comes first: the reads below reach byte 23.
    if (png.size() < 24 || png.substr(0, 8) != Signature || png.substr(12, 4) != "IHDR") {
        return std::nullopt;
    }
    const auto number = [png](std::size_t at) {
        std::uint32_t n = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            // Most significant byte first: 00 00 01 2C gives 300. The cast prevents sign
            // extension.
            n = (n << 8) | static_cast<unsigned char>(png[at + i]);
        }
        return n;
    };
    constexpr std::uint32_t Largest = 0x7FFFFFFFu;
    const PngSize size{number(16), number(20)};
    if (size.Width == 0 || size.Height == 0 || size.Width > Largest || size.Height > Largest) {
        return std::nullopt;
    }
    return size;
}

} // namespace kelvo
