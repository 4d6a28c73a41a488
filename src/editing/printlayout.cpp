#include "editing/printlayout.h"

#include "base/utils.h"
#include "editing/extents.h"
#include "model/calcutils.h"
#include "model/live.h"
#include "model/netutils.h"
#include "model/objref.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace kelvo {

namespace {

// A width or height of the fit: at least one sheet unit.
double FitSpan(std::int32_t from, std::int32_t to)
{
    return std::max(1.0, static_cast<double>(to) - static_cast<double>(from));
}

bool UsableZoom(double zoom)
{
    return std::isfinite(zoom) && zoom > 0.0 && zoom < 1.0e6;
}

std::int32_t SaturatingSub(std::int32_t a, std::int64_t b)
{
    return SaturateToInt(std::int64_t{a} - b);
}

} // namespace

std::uint8_t PrintTekenMode(std::int32_t colourMode, bool colourPrinter)
{
    if (colourMode == 1) {
        return 1;
    }
    if (colourMode == 2) {
        return 2;
    }
    return colourPrinter ? 2 : 1;
}

std::int32_t PrintMmToPixels(double mm, std::int32_t pixelsPerInch)
{
    return Round(mm * pixelsPerInch / 25.4);
}

std::int32_t PrintCmToPixels(double cm, std::int32_t pixelsPerInch)
{
    return Round(cm * 10.0 * pixelsPerInch / 25.4);
}

bool PlotFooterAan(const TOptions &options)
{
    return options.Plot_Footer && options.Plot_Footer_Breedte > 0 &&
           options.Plot_Footer_BreedteOpHoogte > 0;
}

namespace {

// The width of a digit, of the font's size: wide enough for the fonts that stand in for Arial.
constexpr double DigitWidth = 0.64;
// A line of text, of the font's size.
constexpr double LineHeight = 1.25;
// The steps of ruler ticks and numbers, sheet units.
constexpr std::array<std::int32_t, 16> RulerSteps{
    100,   200,    500,    1000,   2000,    5000,    10000,   20000,
    50000, 100000, 200000, 500000, 1000000, 2000000, 5000000, 10000000};

std::int32_t Ceil(double v)
{
    return static_cast<std::int32_t>(std::ceil(v));
}

// Characters of the number a ruler writes at the multiple of 100 nearest v towards zero.
std::int32_t NumberChars(std::int32_t v)
{
    return static_cast<std::int32_t>(std::to_string(std::int64_t{v} / 100 * 100).size());
}

// How many multiples of the step lie from `from` to `to`.
std::int64_t NumberedSteps(std::int32_t from, std::int32_t to, std::int32_t step)
{
    if (step <= 0 || to < from) {
        return 0;
    }
    const auto floorDiv = [step](std::int64_t v) {
        return v >= 0 ? v / step : -((-v + step - 1) / step);
    };
    return floorDiv(to) - floorDiv(std::int64_t{from} - 1);
}

// The first step whose length at the zoom is at least `pixels`, among those that divide
// `multipleOf` (0: any).
std::int32_t StepOf(double zoom, double pixels, std::int32_t multipleOf = 0)
{
    for (std::int32_t step : RulerSteps) {
        if ((multipleOf == 0 || multipleOf % step == 0) && step * zoom >= pixels) {
            return step;
        }
    }
    return multipleOf != 0 ? multipleOf : RulerSteps.back();
}

TRect MapRect(const TRect &r, double zoom, std::int32_t ox, std::int32_t oy)
{
    return TRect{Round(r.Left * zoom) + ox, Round(r.Top * zoom) + oy, Round(r.Right * zoom) + ox,
                 Round(r.Bottom * zoom) + oy};
}

bool Meets(const TRect &a, const TRect &b)
{
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

void FrameAndTitleBlock(PlotPageLayout &l, const TOptions &options, bool plotFooter,
                        std::int32_t pageWidth, std::int32_t pageHeight, std::int32_t pixelsPerInch)
{
    const std::int32_t left = PrintCmToPixels(options.Plot_MargeLinks, pixelsPerInch);
    const std::int32_t top = PrintCmToPixels(options.Plot_MargeBoven, pixelsPerInch);
    const std::int32_t right =
        CheckedSub(pageWidth, PrintCmToPixels(options.Plot_MargeRechts, pixelsPerInch));
    const std::int32_t bottom =
        CheckedSub(pageHeight, PrintCmToPixels(options.Plot_MargeOnder, pixelsPerInch));
    l.Frame = TRect{left, top, right, bottom};
    l.DrawArea = l.Frame;
    l.PenWidth = PrintMmToPixels(0.3, pixelsPerInch);
    l.TitleMinimumFontPixels = Ceil(PaperPointsToPixels(PaperMinimumPoints, pixelsPerInch));

    if (plotFooter && options.Plot_Footer_BreedteOpHoogte > 0) {
        const std::int32_t p = std::min(options.Plot_Footer_Breedte, 100);
        const std::int32_t tl = right - Round(static_cast<double>(right - left) * p / 100.0);
        const std::int32_t tt = bottom - (right - tl) / options.Plot_Footer_BreedteOpHoogte;
        l.TitleBlock = true;
        l.TitleRect = TRect{tl, tt, right, bottom};
        l.DrawArea.Bottom = tt;
        l.Gap = PrintMmToPixels(0.15, pixelsPerInch);

        std::int32_t c = 0;
        for (std::int32_t i = 1; i <= 5; ++i) {
            TitleBlockCell &cell = l.Cells[static_cast<std::size_t>(i - 1)];
            cell.Left = tl + Round(static_cast<double>(right - tl) * c / 100.0);
            c = std::min(c + options.Plot_Footer_Item_Breedte[i], 100);
            cell.Right = tl + Round(static_cast<double>(right - tl) * c / 100.0);
            cell.Drawn = cell.Left < cell.Right;
            cell.Inner = TRect{cell.Left + l.Gap, tt + l.Gap, cell.Right - l.Gap, bottom - l.Gap};
            // Text kept off the cell's lines, which a picture may touch.
            const std::int32_t side = PrintMmToPixels(1.0, pixelsPerInch);
            cell.Text = TRect{
                cell.Inner.Left + side,
                std::min(cell.Inner.Top + PrintMmToPixels(0.5, pixelsPerInch), cell.Inner.Bottom),
                cell.Inner.Right - side, cell.Inner.Bottom};
            cell.Text.Right = std::max(cell.Text.Right, cell.Text.Left);
        }
    }
}

// The sizes of the rulers and the legend on a page, before they are placed.
struct PaperSizes {
    PaperRulerLayout Rulers;
    std::int32_t TopBand = 0;
    std::int32_t LeftBand = 0;
    PaperLegendLayout Legend;
    std::int32_t LegendWidth = 0;
    std::int32_t LegendHeight = 0;
    std::int32_t LegendInset = 0;  // from the drawing's corner, inside
    std::int32_t LegendColumn = 0; // the column beside the drawing, its gap included
};

PaperSizes SizesOnPaper(const PlotPageContent &content, const TRect &clip,
                        std::int32_t pixelsPerInch)
{
    PaperSizes z;
    PaperRulerLayout &r = z.Rulers;
    r.Shown = true;
    r.FontPixels = PaperPointsToPixels(PaperRulerPoints, pixelsPerInch);
    r.TextHeight = Ceil(LineHeight * r.FontPixels);
    r.Tick = PrintMmToPixels(1.2, pixelsPerInch);
    r.Gap = PrintMmToPixels(0.6, pixelsPerInch);
    r.PenWidth = std::max(1, PrintMmToPixels(0.15, pixelsPerInch));
    z.TopBand = r.Tick + r.Gap + r.TextHeight;
    const std::int32_t chars = std::max(NumberChars(clip.Top), NumberChars(clip.Bottom));
    z.LeftBand = r.Tick + r.Gap + Ceil(chars * DigitWidth * r.FontPixels);

    if (content.LegendRows > 0) {
        PaperLegendLayout &g = z.Legend;
        g.Shown = true;
        g.Rows = content.LegendRows;
        g.FontPixels = PaperPointsToPixels(PaperLegendPoints, pixelsPerInch);
        g.Row = std::max(1, Round(1.45 * g.FontPixels));
        g.Pad = std::max(1, Round(0.5 * g.FontPixels));
        const std::int32_t swatch = std::max(1, Round(1.5 * g.FontPixels));
        const std::int32_t gap = std::max(1, Round(0.5 * g.FontPixels));
        // The widest text: a legend text, or the unit (two characters).
        const std::int32_t text =
            Ceil(std::max(content.LegendChars, 2) * DigitWidth * g.FontPixels);
        z.LegendWidth = g.Pad + swatch + gap + text + g.Pad;
        z.LegendHeight = (g.Rows + 1) * g.Row + 2 * g.Pad;
        z.LegendInset = PrintMmToPixels(1.0, pixelsPerInch);
        z.LegendColumn = z.LegendWidth + PrintMmToPixels(2.0, pixelsPerInch);
        g.SwatchLeft = g.Pad;
        g.SwatchRight = g.Pad + swatch;
        g.TextLeft = g.SwatchRight + gap;
    }
    return z;
}

// The legend's box with its left and bottom sides at (left, bottom); the swatch and text
// positions become page positions.
void PlaceLegend(PaperLegendLayout &g, const PaperSizes &z, std::int32_t left, std::int32_t bottom)
{
    g.Box = TRect{left, bottom - z.LegendHeight, left + z.LegendWidth, bottom};
    g.SwatchLeft = left + z.Legend.SwatchLeft;
    g.SwatchRight = left + z.Legend.SwatchRight;
    g.TextLeft = left + z.Legend.TextLeft;
}

// Whether the legend, placed inside the drawing, hides something there: a part of the map or
// an object, or the rulers (a legend taller or wider than the drawing).
bool LegendCovers(const PlotPageLayout &p, const PlotPageContent &content)
{
    const TRect &box = p.Legend.Box;
    if (box.Left < p.Drawing.Left || box.Top < p.Drawing.Top || box.Right > p.Drawing.Right ||
        box.Bottom > p.Drawing.Bottom) {
        return true;
    }
    for (const TRect &keep : content.KeepClear) {
        try {
            if (Meets(box, MapRect(keep, p.Zoom, p.OffsetX, p.OffsetY))) {
                return true;
            }
        } catch (const IntOverflowError &) {
            return true; // reaches beyond what the page can hold: as good as under it
        }
    }
    return false;
}

// The legend of a drawing without room for the legend's column beside it: in a corner of the
// drawing where it hides nothing, else outside the drawing and its rulers within the drawing
// area (right of it, below it, above it, left of it), else in the drawing's lower right corner,
// where it hides a part of it but the drawing is still printed.
void PlaceLegendWhereItFits(PlotPageLayout &p, const PaperSizes &z, const PlotPageContent &content)
{
    const TRect &d = p.Drawing;
    const TRect &area = p.DrawArea;
    const std::int32_t inset = z.LegendInset;
    const std::int32_t gap = z.LegendColumn - z.LegendWidth;
    const TRect block{p.Rulers.Left.Left, p.Rulers.Top.Top, d.Right, d.Bottom};
    const auto within = [&](const TRect &r) {
        return r.Left >= area.Left && r.Top >= area.Top && r.Right <= area.Right &&
               r.Bottom <= area.Bottom;
    };
    // (left, bottom) of the box; whether it stands inside the drawing.
    struct Spot {
        std::int32_t Left;
        std::int32_t Bottom;
        bool Inside;
    };
    const std::int32_t right = std::max(area.Left, d.Right - z.LegendWidth);
    const Spot spots[] = {
        {d.Right - inset - z.LegendWidth, d.Bottom - inset, true},
        {d.Left + inset, d.Bottom - inset, true},
        {d.Right - inset - z.LegendWidth, d.Top + inset + z.LegendHeight, true},
        {d.Left + inset, d.Top + inset + z.LegendHeight, true},
        {d.Right + gap, d.Bottom, false},
        {right, d.Bottom + gap + z.LegendHeight, false},
        {right, block.Top - gap, false},
        {block.Left - gap - z.LegendWidth, d.Bottom, false},
    };
    for (const Spot &spot : spots) {
        PlaceLegend(p.Legend, z, spot.Left, spot.Bottom);
        p.Legend.Beside = !spot.Inside;
        if (spot.Inside ? !LegendCovers(p, content)
                        : within(p.Legend.Box) && !Meets(p.Legend.Box, block)) {
            return;
        }
    }
    PlaceLegend(p.Legend, z, spots[0].Left, spots[0].Bottom);
    p.Legend.Beside = false;
}

} // namespace

double PaperPointsToPixels(double points, std::int32_t pixelsPerInch)
{
    return points * pixelsPerInch / 72.0;
}

TRect PaperLegendRow(const PaperLegendLayout &legend, std::int32_t i)
{
    const std::int32_t bottom = legend.Box.Bottom - legend.Pad - i * legend.Row;
    return TRect{legend.Box.Left, bottom - legend.Row, legend.Box.Right, bottom};
}

TRect PaperLegendSwatch(const PaperLegendLayout &legend, std::int32_t i)
{
    const TRect row = PaperLegendRow(legend, i);
    const std::int32_t inset = legend.Row / 10;
    return TRect{legend.SwatchLeft, row.Top + inset, legend.SwatchRight, row.Bottom - inset};
}

PlotPageLayout LayoutPlotPage(const TOptions &options, bool plotFooter, bool colourPrinter,
                              std::int32_t pageWidth, std::int32_t pageHeight,
                              std::int32_t pixelsPerInch, bool hasExtents, TRect extents)
{
    PlotPageContent content;
    content.HasExtents = hasExtents;
    content.Extents = extents;
    return LayoutPlotPage(options, plotFooter, colourPrinter, pageWidth, pageHeight, pixelsPerInch,
                          content);
}

PlotPageLayout LayoutPlotPage(const TOptions &options, bool plotFooter, bool colourPrinter,
                              std::int32_t pageWidth, std::int32_t pageHeight,
                              std::int32_t pixelsPerInch, const PlotPageContent &content)
{
    PlotPageLayout l;
    l.Mode = PrintTekenMode(options.Plot_KleurMode, colourPrinter);
    FrameAndTitleBlock(l, options, plotFooter, pageWidth, pageHeight, pixelsPerInch);
    if (!content.HasExtents || pixelsPerInch <= 0) {
        return l;
    }
    const TRect &d = l.DrawArea;
    TRect e = content.Extents;
    try {
        // A little air around the objects: a fortieth of the extents on every side.
        e.Left = CheckedSub(e.Left, CheckedSub(e.Right, e.Left) / 40);
        e.Right = CheckedAdd(e.Right, CheckedSub(e.Right, e.Left) / 40);
        e.Top = CheckedSub(e.Top, CheckedSub(e.Bottom, e.Top) / 40);
        e.Bottom = CheckedAdd(e.Bottom, CheckedSub(e.Bottom, e.Top) / 40);
    } catch (const IntOverflowError &) {
        return l; // extents this far out cannot be placed on the page
    }
    const PaperSizes z = SizesOnPaper(content, e, pixelsPerInch);
    const std::int32_t b = std::clamp(options.Plot_BinnenMarge, 0, 40);
    const double inner = 1.0 - b / 50.0;
    const double availableW = (static_cast<double>(d.Right) - d.Left) * inner;
    const double availableH = (static_cast<double>(d.Bottom) - d.Top) * inner;

    PlotPageLayout fitted = l;
    // Fits and places the drawing; false when it does not fit.
    const auto place = [&](bool beside) {
        PlotPageLayout p = l;
        const std::int32_t column = beside ? z.LegendColumn : 0;
        const double zoom = std::min((availableW - z.LeftBand - column) / FitSpan(e.Left, e.Right),
                                     (availableH - z.TopBand) / FitSpan(e.Top, e.Bottom));
        if (!UsableZoom(zoom)) {
            return false;
        }
        try {
            const auto fz = static_cast<float>(zoom);
            const double zd = static_cast<double>(fz);
            const std::int32_t w = CheckedSub(Round(e.Right * zd), Round(e.Left * zd));
            const std::int32_t h = CheckedSub(Round(e.Bottom * zd), Round(e.Top * zd));
            const std::int32_t blockW = z.LeftBand + w + column;
            const std::int32_t blockH =
                std::max(z.TopBand + h, beside ? z.LegendHeight : std::int32_t{0});
            const std::int32_t left = d.Left + (d.Right - d.Left - blockW) / 2;
            const std::int32_t top = d.Top + (d.Bottom - d.Top - blockH) / 2;
            p.Drawing.Left = left + z.LeftBand;
            p.Drawing.Bottom = top + blockH;
            p.Drawing.Top = p.Drawing.Bottom - h;
            p.OffsetX = CheckedSub(p.Drawing.Left, Round(e.Left * zd));
            p.OffsetY = CheckedSub(p.Drawing.Top, Round(e.Top * zd));
            p.Drawing = MapRect(e, zd, p.OffsetX, p.OffsetY);
            p.Zoom = fz;
            p.Clip = e;
            p.HasDrawing = true;

            PaperRulerLayout &r = p.Rulers;
            r = z.Rulers;
            r.Top =
                TRect{p.Drawing.Left, p.Drawing.Top - z.TopBand, p.Drawing.Right, p.Drawing.Top};
            r.Left =
                TRect{p.Drawing.Left - z.LeftBand, p.Drawing.Top, p.Drawing.Left, p.Drawing.Bottom};
            const std::int32_t xChars = std::max(NumberChars(e.Left), NumberChars(e.Right));
            r.NumberStepX = StepOf(zd, (xChars * DigitWidth + 1.5) * r.FontPixels);
            r.NumberStepY = StepOf(zd, 2.2 * r.TextHeight);
            // A low drawing (a long row of circuits) that would get fewer than two depths
            // numbered at that step gets the finest step whose numbers still stand apart.
            if (NumberedSteps(e.Top, e.Bottom, r.NumberStepY) < 2) {
                r.NumberStepY = StepOf(zd, 1.1 * r.TextHeight);
            }
            const double tickRoom = PrintMmToPixels(1.0, pixelsPerInch);
            r.TickStepX = StepOf(zd, tickRoom, r.NumberStepX);
            r.TickStepY = StepOf(zd, tickRoom, r.NumberStepY);

            p.Legend = z.Legend;
            if (p.Legend.Shown) {
                p.Legend.Beside = beside;
                if (beside) {
                    PlaceLegend(p.Legend, z, p.Drawing.Right + z.LegendColumn - z.LegendWidth,
                                p.Drawing.Bottom);
                } else {
                    PlaceLegend(p.Legend, z, p.Drawing.Right - z.LegendInset - z.LegendWidth,
                                p.Drawing.Bottom - z.LegendInset);
                }
            }
            p.MinTextSize = Ceil(PaperMinimumPoints * pixelsPerInch / (96.0 * zd));
        } catch (const IntOverflowError &) {
            return false;
        }
        fitted = p;
        return true;
    };
    if (!place(false)) {
        return l;
    }
    if (fitted.Legend.Shown && LegendCovers(fitted, content) && !place(true)) {
        // No room for the legend's column: the drawing stays as placed, the legend goes where
        // it fits.
        PlaceLegendWhereItFits(fitted, z, content);
    }
    return fitted;
}

namespace {

// Whether an object takes part in a page that draws every object or the selected ones.
bool Drawn(const TZelmarObject &object, bool heleBlad)
{
    return heleBlad || object.Selected;
}

// The smallest text size drawn on the sheet: circuit labels (unless left out), texts and legend
// cells; 0 when there is none.
std::int32_t SmallestTextSize(const TNetwerk &netwerk, const TSheet *sheet, bool heleBlad)
{
    std::int32_t smallest = 0;
    const auto take = [&smallest](std::int32_t size) {
        if (size > 0) {
            smallest = smallest == 0 ? size : std::min(smallest, size);
        }
    };
    for (const auto &tak : netwerk.TakLijst) {
        if (tak == nullptr || TakSoort(tak.get()) != tsCircuit || !Drawn(*tak, heleBlad)) {
            continue;
        }
        for (const auto &p : tak->Presentaties) {
            const auto *tp = dynamic_cast<const TTakPresentatie *>(p.get());
            if (tp != nullptr && IsTakPresentatieVisibleOnSheet(*tp, sheet) && !tp->GeenTekst) {
                take(tp->TekstGrootte);
            }
        }
    }
    for (const auto &tekst : netwerk.TekstLijst) {
        if (tekst == nullptr || !Drawn(*tekst, heleBlad) || tekst->Strings.empty()) {
            continue;
        }
        for (const auto &p : tekst->Presentaties) {
            const auto *tp = dynamic_cast<const TTekstPresentatie *>(p.get());
            if (tp != nullptr && IsTekstPresentatieVisibleOnSheet(*tp, sheet) && !tp->GeenTekst) {
                take(tp->TekstGrootte);
            }
        }
    }
    for (const auto &legenda : netwerk.LegendaLijst) {
        if (legenda != nullptr && Drawn(*legenda, heleBlad)) {
            for (const auto &cel : legenda->Cellen) {
                if (cel != nullptr && !AllLinesBlank(cel->Strings)) {
                    take(cel->TekstGrootte);
                }
            }
        }
    }
    return smallest;
}

void Widen(TRect &rect, const TRect &by)
{
    rect.Left = std::min(rect.Left, by.Left);
    rect.Top = std::min(rect.Top, by.Top);
    rect.Right = std::max(rect.Right, by.Right);
    rect.Bottom = std::max(rect.Bottom, by.Bottom);
}

// The boxes of the texts and legends drawn on the page, at the sizes the page draws them.
std::vector<TRect> PaperObjectBoxes(const TNetwerk &netwerk, const TSheet *sheet, bool heleBlad,
                                    std::int32_t minTextSize, const FontLineFactor &fontLines)
{
    std::vector<TRect> boxes;
    for (const auto &tekst : netwerk.TekstLijst) {
        if (tekst == nullptr || !Drawn(*tekst, heleBlad)) {
            continue;
        }
        for (const auto &p : tekst->Presentaties) {
            const auto *tp = dynamic_cast<const TTekstPresentatie *>(p.get());
            TRect r;
            if (tp != nullptr && IsTekstPresentatieVisibleOnSheet(*tp, sheet) && !tp->GeenTekst &&
                GetTextBlockRect(tekst->Strings,
                                 std::max<std::int32_t>(tp->TekstGrootte, minTextSize),
                                 CheckedSub(tp->X, 5), CheckedSub(tp->Y, 5), 5, 5, r,
                                 LineFactorOf(fontLines, tp->Lettertype))) {
                boxes.push_back(r);
            }
        }
    }
    for (const auto &legenda : netwerk.LegendaLijst) {
        if (legenda == nullptr || !Drawn(*legenda, heleBlad)) {
            continue;
        }
        for (const auto &p : legenda->Presentaties) {
            const auto *lp = dynamic_cast<const TLegendaPresentatie *>(p.get());
            if (lp == nullptr || !IsLegendaPresentatieVisibleOnSheet(*lp, sheet)) {
                continue;
            }
            const double scale = PaperLegendaScale(*legenda, *lp, minTextSize);
            const double cx = (static_cast<double>(lp->X1) + lp->X2) / 2.0;
            const double cy = (static_cast<double>(lp->Y1) + lp->Y2) / 2.0;
            const double w = std::abs(static_cast<double>(lp->X2) - lp->X1) * scale / 2.0;
            const double h = std::abs(static_cast<double>(lp->Y2) - lp->Y1) * scale / 2.0;
            boxes.push_back(TRect{Round(cx - w), Round(cy - h), Round(cx + w), Round(cy + h)});
        }
    }
    return boxes;
}

} // namespace

double PaperLegendaScale(const TLegenda &legenda, const TLegendaPresentatie &presentatie,
                         std::int32_t minTextSize)
{
    if (legenda.Kolommen <= 0 || legenda.Rijen <= 0) {
        return 1.0;
    }
    const double columnWidth =
        std::abs(static_cast<double>(presentatie.X2) - presentatie.X1) / legenda.Kolommen;
    const double rowHeight =
        std::abs(static_cast<double>(presentatie.Y2) - presentatie.Y1) / legenda.Rijen;
    double scale = 1.0;
    for (const auto &cel : legenda.Cellen) {
        if (cel == nullptr || AllLinesBlank(cel->Strings) || cel->TekstGrootte >= minTextSize) {
            continue;
        }
        // The cell's text at the readable size, 4 units from its left and 3 from its top as
        // the cell writes it, and as much room again on the other sides.
        const double width = PaperCellCharWidth * minTextSize * MaxLineLength(cel->Strings) + 8;
        const double height =
            LabelLineFactor * minTextSize * static_cast<double>(cel->Strings.size()) + 6;
        scale = std::max({scale, columnWidth > 0 ? width / columnWidth : 1.0,
                          rowHeight > 0 ? height / rowHeight : 1.0});
    }
    return scale;
}

std::int32_t PaperCellTextSize(std::int32_t textSize, std::int32_t minTextSize, double scale)
{
    if (textSize >= minTextSize || !(scale > 0.0)) {
        return textSize;
    }
    return std::max(textSize, Ceil(minTextSize / scale));
}

namespace {

// What is printed of a sheet besides the labels of its circuits: the extents of its objects (the
// environment's duct bank whole, also where it reaches past them), the heat map's legend and
// what the legend may not cover.
PlotPageContent SheetContent(const TNetwerk &netwerk, const TSheet *sheet, bool resultMode,
                             bool heleBlad)
{
    PlotPageContent content;
    // Objects too far out to measure leave the frame and the title block.
    if (sheet != nullptr && !NumbersFit([&] {
            content.HasExtents =
                GetSheetExtents(netwerk, sheet, resultMode, !heleBlad, content.Extents);
        })) {
        content.HasExtents = false;
    }
    if (sheet != nullptr && heleBlad && netwerk.Omgeving != nullptr) {
        const RBuisbank &bank = netwerk.Omgeving->Buisbank;
        if (bank.Aanwezig && bank.Width > 0 && bank.Height > 0) {
            const TRect r{-(bank.Width / 2), SaturatingSub(bank.Y, bank.Height / 2), bank.Width / 2,
                          SaturatingSub(bank.Y, -(bank.Height / 2))};
            if (content.HasExtents) {
                Widen(content.Extents, r);
            } else {
                content.Extents = r;
                content.HasExtents = true;
            }
        }
    }
    const THeatmap *map = netwerk.Omgeving ? netwerk.Omgeving->HeatMap.get() : nullptr;
    if (!content.HasExtents || map == nullptr || map->LegendaItems.empty()) {
        return content;
    }
    content.LegendRows = SizeToInt(map->LegendaItems.size());
    for (const auto &item : map->LegendaItems) {
        content.LegendChars = std::max(content.LegendChars, CharLength(item->Tekst));
    }
    bool any = false;
    TRect bounds;
    for (const auto &item : map->Items) {
        if (!any) {
            bounds = item->Rect;
            any = true;
        }
        Widen(bounds, item->Rect);
    }
    if (any) {
        content.KeepClear.push_back(bounds);
    }
    for (const auto &tak : netwerk.TakLijst) {
        TRect r{std::numeric_limits<std::int32_t>::max(), 0, 0, 0};
        if (tak != nullptr && TakSoort(tak.get()) == tsCircuit && Drawn(*tak, heleBlad) &&
            NumbersFit([&] { GetCircuitRect(*netwerk.Omgeving, tak.get(), false, r); }) &&
            r.Left != std::numeric_limits<std::int32_t>::max()) {
            content.KeepClear.push_back(r);
        }
    }
    return content;
}

// What a sheet page is laid out from.
struct SheetPageInput {
    const TOptions &Options;
    bool PlotFooter;
    bool ColourPrinter;
    std::int32_t PageWidth;
    std::int32_t PageHeight;
    std::int32_t PixelsPerInch;
    const TNetwerk &Netwerk;
    const TSheet *Sheet;
    bool ResultMode;
    bool HeleBlad;
    PlotPageContent Content;
    const FontLineFactor &FontLines;
};

// The page with its texts, legends and labels at least minTextSize: the texts and legends
// widen the drawing; the labels keep clear of each other, of the circuits and of the texts, and
// widen the drawing too, unless they are confined to the objects' extents (confined), where
// a label without room there is left out.
void LayoutAtTextSize(SheetPageLayout &s, const SheetPageInput &in, std::int32_t minTextSize,
                      bool confined)
{
    PlotPageContent c = in.Content;
    std::vector<TRect> objects;
    // Objects too far out to measure: their extents stand.
    if (c.HasExtents && !NumbersFit([&] {
            objects =
                PaperObjectBoxes(in.Netwerk, in.Sheet, in.HeleBlad, minTextSize, in.FontLines);
        })) {
        objects.clear();
    }
    for (const TRect &box : objects) {
        Widen(c.Extents, box);
        c.KeepClear.push_back(box);
    }
    s.TextMinimum = minTextSize;
    s.Labels.MinTextSize = minTextSize;
    s.Labels.Obstacles = objects;
    s.Labels.Within = confined && c.HasExtents ? c.Extents : TRect{0, 0, 0, 0};
    s.LabelShifts = StackCircuitLabels(in.Netwerk, in.Sheet, in.ResultMode, s.Labels);
    if (c.HasExtents) {
        for (const TRect &box :
             CircuitLabelBoxes(in.Netwerk, in.Sheet, in.ResultMode, s.Labels, s.LabelShifts)) {
            // A label of capitals and digits runs wider than the estimate of its box: the
            // drawing keeps a tenth of its width more room on either side.
            const std::int64_t more = (std::int64_t{box.Right} - box.Left) / 10;
            Widen(c.Extents, TRect{SaturatingSub(box.Left, more), box.Top,
                                   SaturatingSub(box.Right, -more), box.Bottom});
            c.KeepClear.push_back(box);
        }
    }
    s.Page = LayoutPlotPage(in.Options, in.PlotFooter, in.ColourPrinter, in.PageWidth,
                            in.PageHeight, in.PixelsPerInch, c);
}

} // namespace

SheetPageLayout LayoutSheetPage(const TOptions &options, bool plotFooter, bool colourPrinter,
                                std::int32_t pageWidth, std::int32_t pageHeight,
                                std::int32_t pixelsPerInch, const TNetwerk &netwerk,
                                const TSheet *sheet, bool resultMode, bool heleBlad,
                                const FontLineFactor &fontLines)
{
    const SheetPageInput in{options,
                            plotFooter,
                            colourPrinter,
                            pageWidth,
                            pageHeight,
                            pixelsPerInch,
                            netwerk,
                            sheet,
                            resultMode,
                            heleBlad,
                            SheetContent(netwerk, sheet, resultMode, heleBlad),
                            fontLines};
    SheetPageLayout s;
    s.Labels.SelectedOnly = !heleBlad;
    s.Labels.FontLines = fontLines;
    // The scale of the drawing when its labels take no room of their own.
    LayoutAtTextSize(s, in, 0, true);
    const float objectScale = s.Page.Zoom;
    // Texts smaller than the page's readable size grow to it. They take more room on the sheet,
    // so the drawing's scale comes down a little and the readable size goes up: a few rounds
    // settle both (each asks a twentieth more than the scale before it needed). Labels placed
    // around their circuits widen the drawing, unless that would take it below half the scale
    // of its objects: then the labels keep within the objects' extents, and those without room
    // there are left out (and marked).
    bool confined = false;
    std::int32_t grown = 0;
    LayoutAtTextSize(s, in, grown, confined);
    for (int round = 0; round < 12 && s.Page.HasDrawing; ++round) {
        if (!confined && s.Page.Zoom < objectScale / 2) {
            confined = true;
            LayoutAtTextSize(s, in, grown, confined);
            continue;
        }
        const std::int32_t smallest = SmallestTextSize(netwerk, sheet, heleBlad);
        if (smallest == 0 || std::max(smallest, grown) >= s.Page.MinTextSize) {
            break;
        }
        grown = s.Page.MinTextSize + s.Page.MinTextSize / 20;
        LayoutAtTextSize(s, in, grown, confined);
    }
    s.Leaders = MovedLabelLeaders(netwerk, sheet, resultMode, s.Labels, s.LabelShifts);
    return s;
}

std::int32_t TitleCellFontSize(std::int32_t textSize, const TRect &inner, float dpiScale,
                               std::int32_t minimum)
{
    const std::int32_t size =
        Round(static_cast<double>(textSize) * (inner.Bottom - inner.Top) / 100.0 * dpiScale);
    return std::max(size < 2 ? 1 : size, minimum);
}

TRect FitPictureInBox(const TRect &box, std::int32_t pw, std::int32_t ph)
{
    if (pw <= 0 || ph <= 0) {
        return box;
    }
    const double l = box.Left;
    const double r = box.Right;
    const double t = box.Top;
    const double b = box.Bottom;
    const double f = std::min((r - l) / pw, (b - t) / ph);
    return TRect{Round((l + r - f * pw) / 2.0), Round((t + b - f * ph) / 2.0),
                 Round((l + r + f * pw) / 2.0), Round((t + b + f * ph) / 2.0)};
}

PrintSchermLayout LayoutPrintScherm(const TOptions &options, const PrinterPage &page,
                                    const TRect &viewRect)
{
    PrintSchermLayout l;
    const std::int32_t r = page.PixelsPerInch;
    l.Mode = PrintTekenMode(options.Plot_KleurMode, page.Colours >= 3);
    std::int32_t left = PrintCmToPixels(options.Plot_MargeLinks, r);
    std::int32_t top = PrintCmToPixels(options.Plot_MargeBoven, r);
    std::int32_t right = CheckedSub(page.Width, PrintCmToPixels(options.Plot_MargeRechts, r));
    std::int32_t bottom = CheckedSub(page.Height, PrintCmToPixels(options.Plot_MargeOnder, r));
    l.PenWidth = PrintMmToPixels(0.3, r);
    l.Frame = TRect{left, top, right, bottom};

    const double w = static_cast<double>(right) - left;
    const double h = static_cast<double>(bottom) - top;
    const double vw = FitSpan(viewRect.Left, viewRect.Right);
    const double vh = FitSpan(viewRect.Top, viewRect.Bottom);
    double zoom = 0.0;
    try {
        if (h / vh <= w / vw) {
            zoom = h / vh;
            const std::int32_t fw = Round(vw * zoom);
            left = MidpointInt(left, right) - fw / 2;
            right = left + fw;
        } else {
            zoom = w / vw;
            const std::int32_t fh = Round(vh * zoom);
            top = MidpointInt(top, bottom) - fh / 2;
            bottom = top + fh;
        }
        l.Frame = TRect{left, top, right, bottom};
        if (!UsableZoom(zoom)) {
            return l;
        }
        const auto z = static_cast<float>(zoom);
        l.OffsetX =
            CheckedSub(MidpointInt(left, right),
                       Round(MidpointInt(viewRect.Left, viewRect.Right) * static_cast<double>(z)));
        l.OffsetY =
            CheckedSub(MidpointInt(top, bottom),
                       Round(MidpointInt(viewRect.Top, viewRect.Bottom) * static_cast<double>(z)));
        l.Zoom = z;
        l.HasDrawing = true;
    } catch (const IntOverflowError &) {
        l.HasDrawing = false;
    }
    return l;
}

SheetPictureLayout LayoutSheetPicture(std::int32_t Grootte, const TRect &extents)
{
    SheetPictureLayout l;
    const std::int32_t w = std::max(CheckedSub(extents.Right, extents.Left), 1);
    const std::int32_t h = std::max(CheckedSub(extents.Bottom, extents.Top), 1);
    l.Scale = std::min(static_cast<float>(Grootte) / static_cast<float>(w),
                       static_cast<float>(Grootte) / static_cast<float>(h));
    l.Clip = extents;
    l.Clip.Right = CheckedAdd(l.Clip.Left, w);
    l.Clip.Bottom = CheckedAdd(l.Clip.Top, h);
    l.Clip.Left = CheckedSub(l.Clip.Left, w / 100);
    l.Clip.Right = CheckedAdd(l.Clip.Right, w / 100);
    l.Clip.Top = CheckedSub(l.Clip.Top, h / 100);
    l.Clip.Bottom = CheckedAdd(l.Clip.Bottom, h / 100);
    l.OffsetX = -Round(static_cast<double>(l.Clip.Left) * l.Scale);
    l.OffsetY = -Round(static_cast<double>(l.Clip.Top) * l.Scale);
    l.Width = Round(static_cast<double>(l.Clip.Right - l.Clip.Left) * l.Scale);
    l.Height = Round(static_cast<double>(l.Clip.Bottom - l.Clip.Top) * l.Scale);
    return l;
}

} // namespace kelvo
