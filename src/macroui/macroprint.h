#pragma once

// Printing macro text: the lines one below the other in a monospace font from the top margin
// down, a new page when the next line would pass the bottom margin, each line cut from its end
// until it fits between the left and right margins. Margins in centimetres from the edges of the
// paper. When fewer than two lines fit between the margins (or the left margin does not lie
// before the right one) the job is started and ended with nothing printed.

#include <vector>

#include <QFont>
#include <QString>
#include <QStringList>

class QPagedPaintDevice;

namespace kelvo {

struct MacroPrintMargins {
    double Boven = 0.0;
    double Onder = 0.0;
    double Links = 0.0;
    double Rechts = 0.0;
};

// One line as printed: its page (from 0), its top in device pixels and its text.
struct MacroPrintedLine {
    int Page = 0;
    int Top = 0;
    QString Text;
};

// Prints the lines on the device (a printer or a PDF writer whose page covers the whole
// paper); the font's family and point size are used. Returns what was printed.
std::vector<MacroPrintedLine> PrintMacroLines(QPagedPaintDevice &device, int dpiX, int dpiY,
                                              const QStringList &lines,
                                              const MacroPrintMargins &margins, const QFont &font);

} // namespace kelvo
