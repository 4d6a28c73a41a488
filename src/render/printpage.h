#pragma once

// Printing a sheet: the page with its frame, title block and the sheet's objects fitted into
// it (for the print preview and the printer alike), and the printed view, the part of a sheet
// that the location window shows. Both paint on a canvas or a QPainter; the printer or the
// preview window that owns the device belongs to the caller, which also sets DpiScale to the
// device's resolution beforehand (SetDpiScaleForDevice).
//
// What is drawn on paper differs from the screen: no fine or coarse grid, no ground or air
// fill (the page stays white but for what the layers draw; the ground surface is a line where
// the drawing reaches above it), drawing mode 1 or 2 so no selection colours, every kind of
// object in list order, and without HeleBlad only the selected objects. The duct bank and the
// other background of the environment are printed as the screen shows them.

#include "base/rangearray.h"
#include "editing/labelgeometry.h"
#include "editing/printlayout.h"
#include "model/data.h"
#include "render/canvas.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QImage>

class QPainter;

namespace kelvo {

// Kelvo's logo, drawn in memory: the picture of title-block cells of kind 1.
QImage KelvoLogo();

// The lines of a text file for a title-block cell: UTF-8, or the ANSI code page when the bytes
// are not UTF-8; false when the file cannot be read.
bool LeesTekstbestand(const std::string &fileName, TStringList &lines);

// How far apart (per text size) the lines of a text are printed in each font: the font's height
// (its ascent and descent, as Qt resolves the name on this machine) at the em a text size is
// printed with (4/3 of it: its points at 96 per inch). Fonts whose lines are taller than 1.5
// text sizes get their lines stacked as far apart as they are tall. Safe to call from any
// thread; each font is measured once.
FontLineFactor PaperFontLines();

// The page of one sheet as it is previewed and printed. Setup builds the title-block contents
// once (from the options, the location and the clock); PlotNetwerk draws the page as often as
// asked, at any size; CleanUp lets the contents go.
class PlotPagina {
public:
    PlotPagina();

    // The moment whose date and time the title block shows, read once by Setup.
    std::function<TDateTime()> Klok;

    void Setup(TNetwerk *aNetwerk, TSheet *aSheet, TBerekening aBerekening,
               std::int32_t aPrinterPageWidth, std::int32_t aPrinterPageHeight,
               std::int32_t aPrinterPixelsPerInch, bool aHeleBlad, bool aResultMode,
               bool aKleurenPrinter);

    // Draws the whole page: the title block first, then the frame, then the drawing (duct bank
    // and ground surface, heat map, legends, texts, circuits) cut off at its own frame, the rulers
    // beside it and the heat map's legend, as the page's layout places them above the title block.
    // An object whose drawing fails is left out; its description is appended to the returned list
    // (each object once per call).
    TStringList PlotNetwerk(TekenCanvas &Canvas, std::int32_t PageWidth, std::int32_t PageHeight,
                            std::int32_t PixelsPerInch);
    // The same on a painter, as paper.
    TStringList PlotNetwerk(QPainter &painter, std::int32_t PageWidth, std::int32_t PageHeight,
                            std::int32_t PixelsPerInch);

    void CleanUp();

    // The layout that PlotNetwerk uses for a page of this size, and its page alone.
    SheetPageLayout SheetLayout(std::int32_t PageWidth, std::int32_t PageHeight,
                                std::int32_t PixelsPerInch) const;
    PlotPageLayout Layout(std::int32_t PageWidth, std::int32_t PageHeight,
                          std::int32_t PixelsPerInch) const;

    TNetwerk *ThisNetwerk = nullptr;
    TSheet *ThisSheet = nullptr;
    std::int32_t ThisPrinterPageWidth = 0;
    std::int32_t ThisPrinterPageHeight = 0;
    std::int32_t ThisPrinterPixelsPerInch = 0;
    bool ThisHeleBlad = true;
    bool ThisResultMode = false;
    bool ThisKleurenPrinter = false;
    bool PlotFooter = false;
    // The contents of each title-block cell: a picture (null when none) and text lines (null
    // when none).
    RangeArray<QImage, 1, 5> Pictures;
    RangeArray<std::unique_ptr<TStringList>, 1, 5> Strings;

private:
    // Lists the circuits whose labels were left out, on the page beside the drawing.
    void DrawLeftOutLabelList(TekenCanvas &Canvas, const SheetPageLayout &s) const;
    void FillCell(std::int32_t i, std::int32_t kind, TBerekening berekening, TDateTime nu);
    QImage logo_;
    // The layout of the last page size asked for: the preview paints the same page again and
    // again while the location stays as it was set up.
    struct CachedLayout {
        std::int32_t Width = 0;
        std::int32_t Height = 0;
        std::int32_t PixelsPerInch = 0;
        SheetPageLayout Layout;
    };
    mutable std::optional<CachedLayout> layout_;
};

// The lines of title-block kind 1 to 14 apart from pictures (kinds 1 and 2) and text files
// (kind 3): kind 4 the location file, 5 with date and time, 6 with the program, 7 with the
// location comment, 8 the comment alone, 9 the extra comment, 10 the sheet and its comment, 11
// the calculation after a temperature calculation, 12 as 5, 13 the location properties, 14 the
// environment. Kinds without lines give an empty list.
TStringList TitleBlockLines(std::int32_t kind, const TNetwerk &netwerk, const TSheet *sheet,
                            TBerekening berekening, TDateTime nu);

// Prints the view rectangle (sheet units) of a sheet on the page: scaled to fit inside the
// margins and centred, drawn with the environment background and the layers of the page,
// everything outside the frame covered with white, then framed. No title block. The lines of
// labels and texts stand as far apart as the page's (PaperFontLines).
TStringList PrintScherm(TekenCanvas &canvas, const PrinterPage &page, TNetwerk &aNetwerk,
                        TSheet *aSheet, const TRect &ViewRect, bool HeleBlad, bool ResultMode);
TStringList PrintScherm(QPainter &painter, const PrinterPage &page, TNetwerk &aNetwerk,
                        TSheet *aSheet, const TRect &ViewRect, bool HeleBlad, bool ResultMode);

// The objects of a sheet as a picture for other programs (the clipboard, the word-processor
// report): the layout of the picture whose larger side is Grootte units, from the extent of the
// objects (the selected ones unless AlleObjecten); false when there is nothing to draw.
bool SheetPictureOf(std::int32_t Grootte, TNetwerk &aNetwerk, const TSheet *aSheet,
                    bool AlleObjecten, bool ResultMode, SheetPictureLayout &layout);
// The pixels the picture of that layout actually covers, in its own coordinates; a part beyond
// (0, 0)-(Width, Height) is cut off when drawn. Invalid when nothing is drawn.
QRect DrawnSheetPictureBounds(TNetwerk &aNetwerk, const TSheet *aSheet,
                              const SheetPictureLayout &layout, bool AlleObjecten, bool ResultMode);
// Draws the picture in colour: heat map and its legend, legends, texts, circuits, each in list
// order; no grid, background, ruler or duct bank, and the selected objects not drawn last. The
// lines of labels and texts stand as far apart as on the page (PaperFontLines).
// DpiScale is that of a 95 dots-per-inch device while drawing and as before afterwards. Objects
// whose drawing failed are named in the returned list.
TStringList DrawSheetPicture(TekenCanvas &canvas, TNetwerk &aNetwerk, const TSheet *aSheet,
                             const SheetPictureLayout &layout, bool AlleObjecten, bool ResultMode);
TStringList DrawSheetPicture(QPainter &painter, TNetwerk &aNetwerk, const TSheet *aSheet,
                             const SheetPictureLayout &layout, bool AlleObjecten, bool ResultMode);
// The picture drawn on white into an image of the layout's size, smoothed.
QImage SheetPictureImage(TNetwerk &aNetwerk, const TSheet *aSheet, const SheetPictureLayout &layout,
                         bool AlleObjecten, bool ResultMode);
// The sheet's picture, its larger side Grootte pixels, as a PNG file's bytes; empty when there is
// nothing to draw or the picture could not be made.
std::string SheetPicturePng(std::int32_t Grootte, TNetwerk &aNetwerk, const TSheet *aSheet,
                            bool AlleObjecten, bool ResultMode);

} // namespace kelvo
