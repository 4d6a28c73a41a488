#pragma once

// Where things go on a printed page, as pure functions of the page, the print options and what
// is to be drawn. Two pages are laid out here:
//
// - A sheet page: a frame inside the page margins, an optional title block of up to five cells
//   in the bottom-right corner of the frame, and the sheet's objects fitted into the rest of the
//   frame with some room around them.
// - A printed view: the part of a sheet that the window shows, scaled to fit inside the margins
//   and centred; the frame takes the shape of the view.
//
// Pages are measured in device pixels. A length in centimetres becomes
// Round(cm * 10 * PixelsPerInch / 25.4) pixels.

#include "model/data.h"
#include "model/opties.h"

#include <array>
#include <cstdint>

namespace kelvo {

// The page of a printer or another paper device: its size in pixels, its vertical resolution
// and the number of colours it reports.
struct PrinterPage {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t PixelsPerInch = 0;
    std::int32_t Colours = 0;
};

// The drawing mode of a print (1 black, 2 colour) by Plot_KleurMode: 1 always black, 2 always in
// colour, any other value colour only on a printer that reports more than two colours.
std::uint8_t PrintTekenMode(std::int32_t plotKleurMode, bool kleurenPrinter);

// Millimetres (or centimetres) to pixels at a resolution.
std::int32_t PrintMmToPixels(double mm, std::int32_t pixelsPerInch);
std::int32_t PrintCmToPixels(double cm, std::int32_t pixelsPerInch);

// Whether the options ask for a title block that can be drawn: Plot_Footer on, with a width and
// a width-to-height ratio above 0.
bool PlotFooterAan(const TOptions &options);

// One cell of the title block. The cell spans Left to Right across the whole height of the
// block; only a cell with Left < Right is drawn (with its separator on its right side), and its
// contents go into Inner, the cell narrowed by the gap on every side.
struct TitleBlockCell {
    std::int32_t Left = 0;
    std::int32_t Right = 0;
    bool Drawn = false;
    TRect Inner; // within the gap: where a picture goes
    TRect Text;  // the inner cell less 1 mm at the sides and 0.5 mm at the top: where text goes
};

struct PlotPageLayout {
    std::uint8_t Mode = 1;
    TRect Frame;               // the page margins
    std::int32_t PenWidth = 1; // 0.3 mm
    bool TitleBlock = false;   // a title block is drawn
    TRect TitleRect;           // the title block: (TL, TT) to the frame's bottom-right corner
    std::int32_t Gap = 0;      // 0.15 mm, between a cell's border and its contents
    std::array<TitleBlockCell, 5> Cells; // cells 1 to 5 at 0 to 4
    TRect DrawArea;                      // the frame, above the title block when there is one
    bool HasDrawing = false;             // there is something to draw and it fits
    TRect Clip;                          // the extents with their extra room, in sheet units
    float Zoom = 0.0f;
    std::int32_t OffsetX = 0;
    std::int32_t OffsetY = 0;
};

// The room, in sheet units, that the rulers of a printed sheet take inside the clip: on paper
// the rulers' text grows with the drawing, so their room is the same in sheet units at any scale.
// The top ruler's ticks and numbers are about 85 units high, the left one's about 135 wide.
constexpr std::int32_t PaperRulerHeight = 100;
constexpr std::int32_t PaperRulerWidth = 150;

// The sheet page. extents are the sheet units of what is to be drawn (hasExtents false: nothing
// to draw; the page holds the frame and the title block only). The extents get room for the
// rulers: PaperRulerHeight above them, and on the left a tenth of their width or
// PaperRulerWidth, whichever is more; then the inner margin (Plot_BinnenMarge, used within 0 to 40
// percent) shrinks the fit; the clip is the extents widened by a fortieth on every side, centred
// on the drawing area. Extents of zero width or height count as one sheet unit in the fit.
PlotPageLayout LayoutPlotPage(const TOptions &options, bool plotFooter, bool kleurenPrinter,
                              std::int32_t pageWidth, std::int32_t pageHeight,
                              std::int32_t pixelsPerInch, bool hasExtents, TRect extents);

// The point size of the text of a title-block cell: the option's percentage of the cell's inner
// height, scaled by dpiScale; results below 2 become 1.
std::int32_t TitleCellFontSize(std::int32_t tekstGrootte, const TRect &inner, float dpiScale);

// A picture of pw by ph pixels as large as fits in the box, centred, its aspect kept. The box
// itself for a picture without size.
TRect FitPictureInBox(const TRect &box, std::int32_t pw, std::int32_t ph);

// The printed view: frame, scale and offsets for the view rectangle (sheet units) on the page.
// A view of zero width or height counts as one sheet unit.
struct PrintSchermLayout {
    std::uint8_t Mode = 1;
    TRect Frame;
    std::int32_t PenWidth = 1;
    float Zoom = 0.0f;
    std::int32_t OffsetX = 0;
    std::int32_t OffsetY = 0;
    bool HasDrawing = false; // the view fits on the page
};

PrintSchermLayout LayoutPrintScherm(const TOptions &options, const PrinterPage &page,
                                    const TRect &viewRect);

// The picture of a sheet's objects for the clipboard and the word-processor report: the extent
// of the objects (labels included) with a margin of 1 % of its size on each side, scaled so
// that the larger side of the extent becomes Grootte units. A side without length counts as one
// unit, so that a single point or a flat row of objects still gets a finite scale.
struct SheetPictureLayout {
    TRect Clip;      // the part of the sheet drawn, margins included (sheet units)
    float Scale = 0; // picture units per sheet unit
    std::int32_t OffsetX = 0;
    std::int32_t OffsetY = 0;
    std::int32_t Width = 0; // of the picture
    std::int32_t Height = 0;
};
SheetPictureLayout LayoutSheetPicture(std::int32_t Grootte, const TRect &extents);

} // namespace kelvo
