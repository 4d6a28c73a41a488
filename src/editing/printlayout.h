#pragma once

// Where things go on a printed page, as pure functions of the page, the print options and what
// is to be drawn. Two pages are laid out here:
//
// - A sheet page: a frame inside the page margins, an optional title block of up to five cells
//   in the bottom-right corner of the frame, and the drawing of the sheet's objects fitted into
//   the rest of the frame with rulers along its top and left edges and the heat map's legend in
//   its lower right corner or beside it; every text at least PaperMinimumPoints on paper.
// - A printed view: the part of a sheet that the window shows, scaled to fit inside the margins
//   and centred; the frame takes the shape of the view.
//
// Pages are measured in device pixels. A length in centimetres becomes
// Round(cm * 10 * PixelsPerInch / 25.4) pixels.

#include "editing/labelplacement.h"
#include "model/data.h"
#include "model/opties.h"

#include <array>
#include <cstdint>
#include <vector>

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
std::uint8_t PrintTekenMode(std::int32_t colourMode, bool colourPrinter);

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

// Sizes of the texts on a printed sheet page, in points on paper. Every text of the page is at
// least PaperMinimumPoints: the rulers' numbers, the heat map's legend, the title block and the
// labels of the circuits, which grow to that size where the drawing's scale would make them
// smaller.
inline constexpr double PaperMinimumPoints = 6.0;
inline constexpr double PaperRulerPoints = 7.0;
inline constexpr double PaperLegendPoints = 8.0;

// A length in points on a page laid out at ppi pixels per inch, in pixels.
double PaperPointsToPixels(double points, std::int32_t pixelsPerInch);

// The rulers of a printed drawing: bands along the top and left edges of the drawing, outside
// it, with a tick every TickStep sheet units pointing out of the drawing's edge and a number
// every NumberStep. A number is written only where its text lies beside the drawing's own edge.
struct PaperRulerLayout {
    bool Shown = false;
    double FontPixels = 0.0;     // the size of the numbers (the font's em)
    std::int32_t TextHeight = 0; // a line of digits
    std::int32_t Tick = 0;       // tick length
    std::int32_t Gap = 0;        // between a tick's end and its number
    std::int32_t TickStepX = 100;
    std::int32_t TickStepY = 100;
    std::int32_t NumberStepX = 100;
    std::int32_t NumberStepY = 100;
    TRect Top;  // the band above the drawing
    TRect Left; // the band left of the drawing
    std::int32_t PenWidth = 1;
};

// The legend of the heat map on paper: a white box, one row per legend item stacked from the
// bottom up, each a colour swatch and its text, and the unit one row above the last. Its place
// is the lower right corner of the drawing, inside it where it hides nothing there, else beside
// the drawing in a column of its own.
struct PaperLegendLayout {
    bool Shown = false;
    bool Beside = false;
    double FontPixels = 0.0;
    std::int32_t Rows = 0; // legend items, the unit's row not counted
    std::int32_t Row = 0;  // height of a row
    std::int32_t Pad = 0;
    TRect Box;
    std::int32_t SwatchLeft = 0;
    std::int32_t SwatchRight = 0;
    std::int32_t TextLeft = 0;
};

// Row i of the legend, 0 the lowest; i = Rows is the unit's row.
TRect PaperLegendRow(const PaperLegendLayout &legend, std::int32_t i);
// The swatch of row i: the row less a tenth of its height above and below.
TRect PaperLegendSwatch(const PaperLegendLayout &legend, std::int32_t i);

struct PlotPageLayout {
    std::uint8_t Mode = 1;
    TRect Frame;               // the page margins
    std::int32_t PenWidth = 1; // 0.3 mm
    bool TitleBlock = false;   // a title block is drawn
    TRect TitleRect;           // the title block: (TL, TT) to the frame's bottom-right corner
    std::int32_t Gap = 0;      // 0.15 mm, between a cell's border and its contents
    std::array<TitleBlockCell, 5> Cells;     // cells 1 to 5 at 0 to 4
    std::int32_t TitleMinimumFontPixels = 0; // PaperMinimumPoints on this page
    TRect DrawArea;                          // the frame, above the title block when there is one
    bool HasDrawing = false;                 // there is something to draw and it fits
    TRect Clip;                              // the part of the sheet drawn, in sheet units
    TRect Drawing; // where the clip lands on the page; nothing is drawn past it
    float Zoom = 0.0f;
    std::int32_t OffsetX = 0;
    std::int32_t OffsetY = 0;
    PaperRulerLayout Rulers;
    PaperLegendLayout Legend;
    // The smallest text size (as a presentation's TekstGrootte) that comes out at
    // PaperMinimumPoints at this scale.
    std::int32_t MinTextSize = 0;
};

// What a sheet page holds besides its frame and title block.
struct PlotPageContent {
    bool HasExtents = false;
    TRect Extents; // what is to be drawn, sheet units
    // The heat map's legend: its items (0: no legend) and the characters of its longest text.
    std::int32_t LegendRows = 0;
    std::int32_t LegendChars = 0;
    // What the legend may not cover inside the drawing (sheet units): the map, the objects.
    std::vector<TRect> KeepClear;
};

// The sheet page. Without extents the page holds the frame and the title block only. The drawing
// is the extents widened by a fortieth on every side; it is fitted with the rulers above and to
// the left of it and, where the legend would cover the map or an object in the drawing's lower
// right corner, with the legend's column to the right of it, all within the drawing area less
// the inner margin (Plot_BinnenMarge, used within 0 to 40 percent), and the whole centred in
// the drawing area. Extents of zero width or height count as one sheet unit in the fit.
PlotPageLayout LayoutPlotPage(const TOptions &options, bool plotFooter, bool colourPrinter,
                              std::int32_t pageWidth, std::int32_t pageHeight,
                              std::int32_t pixelsPerInch, const PlotPageContent &content);
PlotPageLayout LayoutPlotPage(const TOptions &options, bool plotFooter, bool colourPrinter,
                              std::int32_t pageWidth, std::int32_t pageHeight,
                              std::int32_t pixelsPerInch, bool hasExtents, TRect extents);

// How much larger a presentation of a legend is drawn (about its centre) on a page
// whose readable text size is minTextSize: as much as its cells need to hold their texts at
// that size (1 when they do already, or when no text is smaller). A character counts as
// PaperCellCharWidth of the text size, a line as LabelLineFactor.
inline constexpr double PaperCellCharWidth = 0.8;
double PaperLegendaScale(const TLegenda &legenda, const TLegendaPresentatie &presentatie,
                         std::int32_t minTextSize);
// The text size of a cell of a legend drawn `scale` larger, so that its text comes out at least
// at minTextSize.
std::int32_t PaperCellTextSize(std::int32_t textSize, std::int32_t minTextSize, double scale);

// The page of a sheet of a location with what it draws: the objects of the sheet (every one, or
// the selected ones), the environment's duct bank whole, and the heat map with its legend.
// Texts, legends and circuit labels are drawn at least at the page's readable size
// (Labels.MinTextSize; legends larger about their centre, see PaperLegendaScale). The circuits'
// labels are placed by StackCircuitLabels with Labels: clear of each other, of the circuits at
// other places and of the texts and legends, beside their circuits or with a line to them
// (Leaders). The lines of texts and labels follow each other as far apart as fontLines says
// the printing font needs (1.5 text sizes at least). They widen the drawing, unless that would take
// it below half the scale its objects alone have: then they keep within the objects' extents
// (Labels.Within), and a label without room there is left out, its circuit marked.
struct SheetPageLayout {
    PlotPageLayout Page;
    LabelStacking Labels;
    CircuitLabelShifts LabelShifts;
    std::vector<LabelLeader> Leaders; // to the labels placed away from their circuits
    std::int32_t TextMinimum = 0;     // texts and legends are drawn at least this size
};
SheetPageLayout LayoutSheetPage(const TOptions &options, bool plotFooter, bool colourPrinter,
                                std::int32_t pageWidth, std::int32_t pageHeight,
                                std::int32_t pixelsPerInch, const TNetwerk &netwerk,
                                const TSheet *sheet, bool resultMode, bool heleBlad,
                                const FontLineFactor &fontLines = {});

// The point size of the text of a title-block cell: the option's percentage of the cell's inner
// height, scaled by dpiScale; results below 2 become 1. With a minimum, at least that.
std::int32_t TitleCellFontSize(std::int32_t textSize, const TRect &inner, float dpiScale,
                               std::int32_t minimum = 0);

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
