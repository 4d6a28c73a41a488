#pragma once

// The size a PNG picture states in its header.

#include <cstdint>
#include <optional>
#include <string_view>

namespace kelvo {

struct PngSize {
    std::uint32_t Width = 0; // pixels
    std::uint32_t Height = 0;
};

// The width and height of the header of a PNG file; none when the bytes do not begin as a PNG
// does or a side is 0 or beyond the format's 2^31 - 1. The rest of the file is not checked.
std::optional<PngSize> ReadPngSize(std::string_view png);

} // namespace kelvo
