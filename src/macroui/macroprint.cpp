/*
 * Prints lines of text on a paged device and records where each one landed. Margins are first
 * turned into device pixels, then a font is built and measured for that device, and the lines are
 * placed downwards with page breaks between them. The returned list holds the text as cut, not as
 * given, and is empty when painting cannot start.
 */
#include "macroui/macroprint.h"

#include <cmath>

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>

namespace kelvo {

namespace {

int CentimetresToPixels(double cm, int dpi)
{
    // Centimetres to millimetres, then to inches of 25.4 mm: 2 cm at 600 dpi is 472.44, so 472
    // pixels.
    return static_cast<int>(std::lround(cm * 10.0 * dpi / 25.4));
}

} // namespace

std::vector<MacroPrintedLine> PrintMacroLines(QPagedPaintDevice &device, int dpiX, int dpiY,
                                              const QStringList &lines,
                                              const MacroPrintMargins &margins, const QFont &font)
{
    std::vector<MacroPrintedLine> printed;
    QPainter painter;
    if (!painter.begin(&device)) {
        return printed;
    }
    const int top = CentimetresToPixels(margins.Boven, dpiY);
    const int bottom = device.height() - CentimetresToPixels(margins.Onder, dpiY);
    const int left = CentimetresToPixels(margins.Links, dpiX);
    const int right = device.width() - CentimetresToPixels(margins.Rechts, dpiX);
    QFont paperFont(font.family());
    paperFont.setStyleHint(QFont::Monospace);
    // A font sized in pixels reports a point size of -1; it is printed at 10 points.
    paperFont.setPointSizeF(font.pointSizeF() > 0 ? font.pointSizeF() : 10.0);
    painter.setFont(paperFont);
    const QFontMetrics metrics(paperFont, &device);
    const int lineHeight = static_cast<int>(std::lround(1.1 * metrics.height()));
    if (bottom - top >= 2 * lineHeight && left < right) {
        int page = 0;
        int y = top;
        for (QString line : lines) {
            // With top 100, bottom 430 and a line height of 110, lines stand at 100, 210 and 320,
            // and the fourth starts a new page.
            if (y + lineHeight > bottom) {
                device.newPage();
                ++page;
                y = top;
            }
            while (!line.isEmpty() && metrics.horizontalAdvance(line) > right - left) {
                line.chop(1);
            }
            // drawText places the baseline, so the ascent is added to keep y the line's top.
            painter.drawText(left, y + metrics.ascent(), line);
            printed.push_back({page, y, line});
            y += lineHeight;
        }
    }
    painter.end();
    return printed;
}

} // namespace kelvo
