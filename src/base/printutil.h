#pragma once

// The process-wide drawing scale factor for printer and metafile output: 96 divided by the
// pixels per inch of the device being drawn on, 1 for the screen, 0 until first set.

#include <cstdint>

namespace kelvo {

extern float DpiScale;

// DpiScale := 96 / pixelsPerInch. A value of 0 or less leaves the scale as it was.
void SetDpiScale(std::int32_t pixelsPerInch);
// DpiScale := 1.
void ResetDpiScale();

// Where a text of lines is printed on a page, in printer pixels: the margins (centimetres)
// measured from the page's edges, each rounded to a whole pixel, and a line height of 1.1 times
// the font's character height, rounded.
struct TextPrintLayout {
    std::int32_t Top = 0;
    std::int32_t BottomLimit = 0;
    std::int32_t Left = 0;
    std::int32_t RightLimit = 0;
    std::int32_t LineHeight = 0;

    // Lines are printed only when two of them fit between the top and bottom margins and the
    // left margin lies left of the right one.
    bool Printable() const;
    // The lines one page holds (0 when not printable).
    std::int32_t LinesPerPage() const;
    // The pages the lines take: at least one.
    std::int32_t Pages(std::int32_t lines) const;
};

TextPrintLayout MakeTextPrintLayout(std::int32_t pageWidth, std::int32_t pageHeight,
                                    std::int32_t dpiX, std::int32_t dpiY, double boven,
                                    double onder, double links, double rechts,
                                    std::int32_t charHeight);

} // namespace kelvo
