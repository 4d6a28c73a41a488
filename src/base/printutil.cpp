/*
 * Keeps one global drawing scale, and separately turns margins into pixel limits from which line
 * and page counts follow.
 */
#include "base/printutil.h"

#include "base/utils.h"

#include <algorithm>

namespace kelvo {

float DpiScale = 0.0f;

void SetDpiScale(std::int32_t pixelsPerInch)
{
    if (pixelsPerInch <= 0) {
        return;
    }
    DpiScale = static_cast<float>(96.0 / pixelsPerInch);
}

void ResetDpiScale()
{
    DpiScale = 1.0f;
}

bool TextPrintLayout::Printable() const
{
    // Strict: at LineHeight 50, a height of 100 fails and 101 passes. LinesPerPage relies on this
    // to avoid dividing by zero.
    return LineHeight > 0 && 2 * LineHeight < BottomLimit - Top && Left < RightLimit;
}

std::int32_t TextPrintLayout::LinesPerPage() const
{
    return Printable() ? (BottomLimit - Top) / LineHeight : 0;
}

std::int32_t TextPrintLayout::Pages(std::int32_t lines) const
{
    const std::int32_t perPage = LinesPerPage();
    if (perPage <= 0 || lines <= 0) {
        return 1;
    }
    // Rounds up: 61 lines at 60 per page give 120 / 60 = 2.
    return (lines + perPage - 1) / perPage;
}

TextPrintLayout MakeTextPrintLayout(std::int32_t pageWidth, std::int32_t pageHeight,
                                    std::int32_t dpiX, std::int32_t dpiY, double boven,
                                    double onder, double links, double rechts,
                                    std::int32_t charHeight)
{
    // Centimetres to millimetres to inches: 2 cm at 600 dpi is 472.4, so 472 pixels.
    const auto pixels = [](double cm, std::int32_t dpi) { return Round(cm * 10.0 * dpi / 25.4); };
    TextPrintLayout layout;
    layout.Top = pixels(boven, dpiY);
    layout.BottomLimit = pageHeight - pixels(onder, dpiY);
    layout.Left = pixels(links, dpiX);
    layout.RightLimit = pageWidth - pixels(rechts, dpiX);
    layout.LineHeight = Round(1.1 * charHeight);
    return layout;
}

} // namespace kelvo
