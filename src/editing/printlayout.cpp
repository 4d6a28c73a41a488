#include "editing/printlayout.h"

#include "base/utils.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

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
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(std::int64_t{a} - b, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
}

} // namespace

std::uint8_t PrintTekenMode(std::int32_t plotKleurMode, bool kleurenPrinter)
{
    if (plotKleurMode == 1) {
        return 1;
    }
    if (plotKleurMode == 2) {
        return 2;
    }
    return kleurenPrinter ? 2 : 1;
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

PlotPageLayout LayoutPlotPage(const TOptions &options, bool plotFooter, bool kleurenPrinter,
                              std::int32_t pageWidth, std::int32_t pageHeight,
                              std::int32_t pixelsPerInch, bool hasExtents, TRect extents)
{
    PlotPageLayout l;
    l.Mode = PrintTekenMode(options.Plot_KleurMode, kleurenPrinter);

    const std::int32_t left = PrintCmToPixels(options.Plot_MargeLinks, pixelsPerInch);
    const std::int32_t top = PrintCmToPixels(options.Plot_MargeBoven, pixelsPerInch);
    const std::int32_t right =
        CheckedSub(pageWidth, PrintCmToPixels(options.Plot_MargeRechts, pixelsPerInch));
    const std::int32_t bottom =
        CheckedSub(pageHeight, PrintCmToPixels(options.Plot_MargeOnder, pixelsPerInch));
    l.Frame = TRect{left, top, right, bottom};
    l.DrawArea = l.Frame;
    l.PenWidth = PrintMmToPixels(0.3, pixelsPerInch);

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

    if (!hasExtents) {
        return l;
    }
    const TRect &d = l.DrawArea;
    TRect e = extents;
    // The rulers stand on the clip's left and top edges with their numbers inside it: the
    // objects keep clear of them (on the left a tenth of the width when that is more).
    e.Left = SaturatingSub(
        e.Left, std::max<std::int64_t>((std::int64_t{e.Right} - e.Left) / 10, PaperRulerWidth));
    e.Top = SaturatingSub(e.Top, PaperRulerHeight);
    const std::int32_t b = std::clamp(options.Plot_BinnenMarge, 0, 40);
    const double zoom = std::min((d.Right - d.Left) / FitSpan(e.Left, e.Right),
                                 (d.Bottom - d.Top) / FitSpan(e.Top, e.Bottom)) *
                        (1.0 - b / 50.0);
    if (!UsableZoom(zoom)) {
        return l;
    }
    e.Left -= (e.Right - e.Left) / 40;
    e.Right += (e.Right - e.Left) / 40;
    e.Top -= (e.Bottom - e.Top) / 40;
    e.Bottom += (e.Bottom - e.Top) / 40;
    try {
        const auto z = static_cast<float>(zoom);
        l.OffsetX = CheckedSub(MidpointInt(d.Left, d.Right),
                               Round(MidpointInt(e.Left, e.Right) * static_cast<double>(z)));
        l.OffsetY = CheckedSub(MidpointInt(d.Top, d.Bottom),
                               Round(MidpointInt(e.Top, e.Bottom) * static_cast<double>(z)));
        l.Zoom = z;
        l.Clip = e;
        l.HasDrawing = true;
    } catch (const std::exception &) {
        // Extents this far out cannot be placed on the page: the page keeps its frame.
        l.HasDrawing = false;
    }
    return l;
}

std::int32_t TitleCellFontSize(std::int32_t tekstGrootte, const TRect &inner, float dpiScale)
{
    const std::int32_t size =
        Round(static_cast<double>(tekstGrootte) * (inner.Bottom - inner.Top) / 100.0 * dpiScale);
    return size < 2 ? 1 : size;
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
    } catch (const std::exception &) {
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
