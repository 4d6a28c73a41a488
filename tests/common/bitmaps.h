#pragma once

// A well-formed uncompressed bitmap file in memory, for the tests of legend pictures.

#include <cstddef>
#include <cstdint>
#include <string>

namespace kelvo::testutil {

// A bitmap of width x height pixels, 24 bits per pixel, rows padded to four bytes.
inline std::string Bitmap24(std::int32_t width, std::int32_t height)
{
    const std::int32_t row = ((24 * width + 31) / 32) * 4;
    const std::int32_t pixels = row * height;
    std::string b(54 + static_cast<std::size_t>(pixels), '\0');
    auto put32 = [&b](std::size_t at, std::uint32_t v) {
        for (std::size_t i = 0; i < 4; ++i) {
            b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        }
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, static_cast<std::uint32_t>(b.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    b[26] = 1;
    b[28] = 24;
    return b;
}

} // namespace kelvo::testutil
