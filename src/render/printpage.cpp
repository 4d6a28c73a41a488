#include "render/printpage.h"

#include "base/dateformat.h"
#include "base/fileutils.h"
#include "base/printutil.h"
#include "base/utils.h"
#include "base/vertaal.h"
#include "editing/extents.h"
#include "locationfile/codepage.h"
#include "locationfile/loadnetwerk.h"
#include "model/naming.h"
#include "model/opties.h"
#include "render/heatmap.h"
#include "render/legenda.h"
#include "render/omgeving.h"
#include "render/paintercanvas.h"
#include "render/pictures.h"
#include "render/textfit.h"
#include "reports/info.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace kelvo {

namespace {

// The context of the texts of this file. The translation list is gathered from calls that name
// their context as a literal; a text looked up through kContext is marked with VERTAAL_NOOP
// where it is written down.
constexpr std::string_view kContext = "render";

// Paper.
constexpr TColor kWhite = 0x00FFFFFF;

// Title-block files larger than this are not read: no picture or text of a title block needs
// that much, and a wrong file name must not make the print read a huge file.
constexpr std::uintmax_t kMaxTitleFileBytes = 64u * 1024u * 1024u;

bool ReadFileBytes(const std::string &fileName, std::string &bytes)
{
    return !fileName.empty() && ReadWholeFile(fileName, bytes, kMaxTitleFileBytes) == FileRead::Ok;
}

QImage LoadPictureFile(const std::string &fileName)
{
    std::string bytes;
    if (!ReadFileBytes(fileName, bytes)) {
        return {};
    }
    return DecodePicture(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

// Draws one step of a page; an exception leaves it out and names it once in the failures.
template <typename Step>
void Guarded(TStringList &failures, std::set<const void *> &failed, const void *key,
             const std::function<std::string()> &describe, Step &&step)
{
    try {
        step();
    } catch (const std::exception &) {
        if (failed.insert(key).second) {
            failures.push_back(describe());
        }
    }
}

std::string LayerName(std::string_view text)
{
    return vertaal(kContext, text);
}

// How the layers of a printed picture are drawn.
struct PrintLayers {
    // The environment's background (the duct bank, an installation's wall in air) and the
    // ground surface as a line GroundPenWidth pixels wide.
    bool Background = false;
    std::int32_t GroundPenWidth = 1;
    bool Rulers = false; // the rulers at the clip's edges, as the screen draws them
    // The heat map's legend at the clip's corner, as the screen draws it; the sheet page draws
    // it in its own place.
    bool HeatmapLegend = true;
    // The resolution the page is laid out at (a preview draws it smaller than the printer
    // does), 0 when the page is the canvas's own device.
    std::int32_t PagePixelsPerInch = 0;
    // How the circuits' labels are placed and where (StackCircuitLabels with that stacking);
    // null: at their own sizes among the circuits drawn, as on the screen, but with the lines of
    // labels and texts as far apart as their fonts are tall on paper (PaperFontLines).
    const LabelStacking *Labels = nullptr;
    const CircuitLabelShifts *LabelShifts = nullptr;
    // The page's readable text size: texts and legends are drawn at least that large.
    std::int32_t MinTextSize = 0;
};

// The layers shared by the page and the printed view: heat map and its legend, legends, texts,
// circuits (each in list order, all of them or the selected ones), rulers when asked for.
void DrawPrintLayers(TNetwerk &netwerk, const TSheet *sheet, const TRect &clip, TTekenMode mode,
                     TekenCanvas &canvas, float z, std::int32_t ox, std::int32_t oy, bool heleBlad,
                     bool resultMode, const PrintLayers &how, TStringList &failures)
{
    // The heat-map legend's text in points of the canvas's font, so that it has its print size
    // on the page, on a preview as on paper.
    const std::int32_t legendPoints =
        how.PagePixelsPerInch > 0 && canvas.FontDpi() > 0
            ? std::max(1, Round(static_cast<double>(HeatmapLegendPrintPoints) *
                                how.PagePixelsPerInch / canvas.FontDpi()))
            : HeatmapLegendPrintPoints;
    std::set<const void *> failed;
    // How the circuits' labels are placed, and how far apart the lines of labels and texts
    // stand: as the page laid them out, or among the circuits drawn, each line as far apart as
    // its font is tall on paper.
    LabelStacking own;
    own.SelectedOnly = !heleBlad;
    if (how.Labels == nullptr) {
        own.FontLines = PaperFontLines();
    }
    const LabelStacking &stacking = how.Labels != nullptr ? *how.Labels : own;
    TOmgeving *omgeving = netwerk.Omgeving.get();
    if (how.Background && omgeving != nullptr) {
        Guarded(
            failures, failed, omgeving,
            [] { return LayerName(VERTAAL_NOOP("render", "omgeving")); },
            [&] {
                DrawOmgevingBackground(*omgeving, sheet, clip, mode, canvas, z, ox, oy);
                DrawGroundSurface(clip, mode, canvas, z, ox, oy, how.GroundPenWidth);
            });
    }
    if (omgeving != nullptr && omgeving->HeatMap != nullptr) {
        Guarded(
            failures, failed, omgeving->HeatMap.get(),
            [] { return LayerName(VERTAAL_NOOP("render", "heatmap")); },
            [&] {
                DrawHeatmap(*omgeving->HeatMap, sheet, clip, mode, canvas, z, ox, oy);
                if (how.HeatmapLegend) {
                    DrawHeatmapLegenda(*omgeving->HeatMap, sheet, clip, mode, canvas, z, ox, oy,
                                       legendPoints);
                }
            });
    }
    for (auto &legenda : netwerk.LegendaLijst) {
        if (legenda != nullptr && (heleBlad || legenda->Selected)) {
            Guarded(
                failures, failed, legenda.get(), [&] { return DescribeObject(legenda.get(), 4); },
                [&] {
                    DrawLegenda(*legenda, sheet, clip, mode, canvas, z, ox, oy, how.MinTextSize);
                });
        }
    }
    for (auto &tekst : netwerk.TekstLijst) {
        if (tekst != nullptr && (heleBlad || tekst->Selected)) {
            Guarded(
                failures, failed, tekst.get(), [&] { return DescribeObject(tekst.get(), 4); },
                [&] {
                    DrawTekst(*tekst, sheet, clip, mode, canvas, z, ox, oy, how.MinTextSize,
                              stacking.FontLines);
                });
        }
    }
    if (omgeving != nullptr) {
        for (auto &tak : netwerk.TakLijst) {
            // Connecting lines have no place in the cross-section.
            auto *circuit = dynamic_cast<TCircuit *>(tak.get());
            if (circuit != nullptr && (heleBlad || circuit->Selected)) {
                Guarded(
                    failures, failed, circuit, [&] { return DescribeObject(circuit, 4); },
                    [&] {
                        DrawCircuit(*omgeving, *circuit, sheet, clip, mode, canvas, z, ox, oy,
                                    resultMode, false);
                    });
            }
        }
        // The labels over the circuits, each line on white, placed as the page placed them, or
        // among the circuits drawn as on the screen.
        {
            const CircuitLabelShifts shifts =
                how.LabelShifts != nullptr
                    ? CircuitLabelShifts{}
                    : StackCircuitLabels(netwerk, sheet, resultMode, stacking);
            LabelLook look;
            look.FillBelowGround = kWhite;
            look.FillAboveGround = kWhite;
            look.FontLines = stacking.FontLines;
            look.LeaderPenWidth = how.PagePixelsPerInch > 0
                                      ? std::max(1, PrintMmToPixels(0.15, how.PagePixelsPerInch))
                                      : 1;
            look.MarkPixels = how.PagePixelsPerInch > 0
                                  ? std::max(3, PrintMmToPixels(1.0, how.PagePixelsPerInch))
                                  : 8;
            DrawCircuitLabelLayer(netwerk, sheet, clip, mode, canvas, z, ox, oy, resultMode,
                                  stacking, how.LabelShifts != nullptr ? *how.LabelShifts : shifts,
                                  look,
                                  [&](const TCircuit &circuit, const std::function<void()> &part) {
                                      Guarded(
                                          failures, failed, &circuit,
                                          [&] { return DescribeObject(&circuit, 4); }, part);
                                  });
        }
    }
    if (!how.Rulers) {
        return;
    }
    Guarded(
        failures, failed, &failed, [] { return LayerName(VERTAAL_NOOP("render", "linialen")); },
        [&] {
            DrawHorizontalRuler(sheet, clip, mode, canvas, z, ox, oy);
            DrawVerticalRuler(sheet, clip, mode, canvas, z, ox, oy);
        });
}

std::string FileNameOnly(const std::string &fileName)
{
    return std::filesystem::path(fileName).filename().string();
}

void AddLocatieLines(const TNetwerk &netwerk, TStringList &lines)
{
    lines.push_back(vertaal("render", "Locatie:") + " " + FileNameOnly(netwerk.FileNaam));
}

void AddDatumLines(const TNetwerk &netwerk, TDateTime nu, TStringList &lines)
{
    AddLocatieLines(netwerk, lines);
    lines.push_back(vertaal("render", "Datum:") + " " + FormatLanguageDate(nu) + " " +
                    FormatLongTime(nu));
}

void AddAll(const TStringList &from, TStringList &to)
{
    to.insert(to.end(), from.begin(), from.end());
}

} // namespace

QImage KelvoLogo()
{
    // A three-core cable section beside the program's name, on white.
    QImage logo(720, 240, QImage::Format_RGB32);
    logo.fill(Qt::white);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const QColor sheath(200, 0, 0);
    const QColor copper(230, 120, 40);
    const QColor insulation(245, 245, 245);
    const QColor navy(20, 40, 110);
    p.setPen(QPen(navy, 6));
    p.setBrush(sheath);
    p.drawEllipse(QPointF(120, 120), 105, 105);
    const std::array<QPointF, 3> cores{QPointF(120, 72), QPointF(78, 146), QPointF(162, 146)};
    for (const QPointF &c : cores) {
        p.setPen(QPen(navy, 3));
        p.setBrush(insulation);
        p.drawEllipse(c, 44, 44);
        p.setPen(Qt::NoPen);
        p.setBrush(copper);
        p.drawEllipse(c, 24, 24);
    }
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(130);
    font.setBold(true);
    p.setPen(navy);
    p.setFont(font);
    p.drawText(QRectF(250, 0, 470, 240), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Kelvo"));
    return logo;
}

FontLineFactor PaperFontLines()
{
    struct Measured {
        std::mutex Lock;
        std::map<std::string, double, std::less<>> Factors;
    };
    auto measured = std::make_shared<Measured>();
    return [measured](const std::string &name) {
        const std::lock_guard lock(measured->Lock);
        if (const auto found = measured->Factors.find(name); found != measured->Factors.end()) {
            return found->second;
        }
        constexpr double Em = 1000.0;
        QFont font(QString::fromStdString(name));
        font.setPixelSize(static_cast<int>(Em));
        const double factor = QFontMetricsF(font).height() / Em * 96.0 / 72.0;
        measured->Factors.emplace(name, factor);
        return factor;
    };
}

bool LeesTekstbestand(const std::string &fileName, TStringList &lines)
{
    std::string bytes;
    if (!ReadFileBytes(fileName, bytes)) {
        return false;
    }
    std::string_view text = bytes;
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    SplitLines(IsValidUtf8(text) ? std::string(text) : AnsiToUtf8(text), lines);
    return true;
}

TStringList TitleBlockLines(std::int32_t kind, const TNetwerk &netwerk, const TSheet *sheet,
                            TBerekening berekening, TDateTime nu)
{
    TStringList lines;
    switch (kind) {
    case 4:
        AddLocatieLines(netwerk, lines);
        break;
    case 5:
    case 12:
        AddDatumLines(netwerk, nu, lines);
        break;
    case 6:
        AddDatumLines(netwerk, nu, lines);
        lines.push_back(vertaal("render", "Programma:") + " " + AppName + " " + AppVersionText);
        break;
    case 7:
        AddDatumLines(netwerk, nu, lines);
        AddAll(netwerk.Commentaar, lines);
        break;
    case 8:
        AddAll(netwerk.Commentaar, lines);
        break;
    case 9:
        AddAll(netwerk.ExtraCommentaar, lines);
        break;
    case 10:
        if (sheet != nullptr) {
            lines.push_back(vertaal("render", "Blad") + ": " + sheet->Naam);
            AddAll(sheet->Commentaar, lines);
        }
        break;
    case 11:
        if (berekening == bTemp) {
            AddBerekeningTemperatuurLine(netwerk, lines);
        }
        break;
    case 13:
        if (netwerk.Eigenschappen != nullptr) {
            const TNetwerkEigenschappen &e = *netwerk.Eigenschappen;
            const std::array<std::pair<std::string_view, const std::string *>, 9> velden{{
                {VERTAAL_NOOP("render", "Klant"), &e.Klant},
                {VERTAAL_NOOP("render", "Plaats"), &e.Plaats},
                {VERTAAL_NOOP("render", "Regio"), &e.Regio},
                {VERTAAL_NOOP("render", "Land"), &e.Land},
                {VERTAAL_NOOP("render", "Project"), &e.Project},
                {VERTAAL_NOOP("render", "Omschrijving"), &e.Omschrijving},
                {VERTAAL_NOOP("render", "Versie"), &e.Versie},
                {VERTAAL_NOOP("render", "Status"), &e.Status},
                {VERTAAL_NOOP("render", "Door"), &e.Door},
            }};
            for (const auto &[label, value] : velden) {
                if (!value->empty()) {
                    lines.push_back(vertaal(kContext, label) + ": " + *value);
                }
            }
            if (e.Datum > 0) {
                lines.push_back(vertaal("render", "Datum") + ": " + FormatLanguageDate(e.Datum));
            }
        }
        break;
    case 14:
        AddOmgevingInfoLines(netwerk, lines, true);
        break;
    default:
        break;
    }
    return lines;
}

// ---------------------------------------------------------------------------------------------

PlotPagina::PlotPagina() : Klok([] { return Now(); }), logo_(KelvoLogo()) {}

void PlotPagina::Setup(TNetwerk *aNetwerk, TSheet *aSheet, TBerekening aBerekening,
                       std::int32_t aPrinterPageWidth, std::int32_t aPrinterPageHeight,
                       std::int32_t aPrinterPixelsPerInch, bool aHeleBlad, bool aResultMode,
                       bool aKleurenPrinter)
{
    ThisNetwerk = aNetwerk;
    ThisSheet = aSheet;
    ThisPrinterPageWidth = aPrinterPageWidth;
    ThisPrinterPageHeight = aPrinterPageHeight;
    ThisPrinterPixelsPerInch = aPrinterPixelsPerInch;
    ThisHeleBlad = aHeleBlad;
    ThisResultMode = aResultMode;
    ThisKleurenPrinter = aKleurenPrinter;
    const TOptions &options = *GlobalOptions;
    PlotFooter = PlotFooterAan(options);
    CleanUp();
    if (!PlotFooter) {
        return;
    }
    const TDateTime nu = Klok ? Klok() : Now();
    for (std::int32_t i = 1; i <= 5; ++i) {
        if (options.Plot_Footer_Item_Breedte[i] >= 1) {
            FillCell(i, options.Plot_Footer_Item_Inhoud[i], aBerekening, nu);
        }
    }
}

void PlotPagina::FillCell(std::int32_t i, std::int32_t kind, TBerekening berekening, TDateTime nu)
{
    const TOptions &options = *GlobalOptions;
    switch (kind) {
    case 0:
        return;
    case 1:
        Pictures[i] = logo_;
        return;
    case 2: {
        QImage picture = LoadPictureFile(options.Plot_Footer_Item_FileNaam[i]);
        if (!picture.isNull()) {
            Pictures[i] = std::move(picture);
        }
        return;
    }
    case 3: {
        auto lines = std::make_unique<TStringList>();
        // A file that cannot be read leaves the cell empty.
        LeesTekstbestand(options.Plot_Footer_Item_FileNaam[i], *lines);
        Strings[i] = std::move(lines);
        return;
    }
    default:
        if (ThisNetwerk != nullptr && kind >= 4 && kind <= 14) {
            Strings[i] = std::make_unique<TStringList>(
                TitleBlockLines(kind, *ThisNetwerk, ThisSheet, berekening, nu));
        }
        return;
    }
}

void PlotPagina::CleanUp()
{
    layout_.reset();
    for (std::int32_t i = 1; i <= 5; ++i) {
        Pictures[i] = QImage();
        Strings[i].reset();
    }
}

SheetPageLayout PlotPagina::SheetLayout(std::int32_t PageWidth, std::int32_t PageHeight,
                                        std::int32_t PixelsPerInch) const
{
    if (layout_ && layout_->Width == PageWidth && layout_->Height == PageHeight &&
        layout_->PixelsPerInch == PixelsPerInch) {
        return layout_->Layout;
    }
    SheetPageLayout s;
    if (ThisNetwerk == nullptr) {
        s.Page = LayoutPlotPage(*GlobalOptions, PlotFooter, ThisKleurenPrinter, PageWidth,
                                PageHeight, PixelsPerInch, PlotPageContent{});
    } else {
        s = LayoutSheetPage(*GlobalOptions, PlotFooter, ThisKleurenPrinter, PageWidth, PageHeight,
                            PixelsPerInch, *ThisNetwerk, ThisSheet, ThisResultMode, ThisHeleBlad,
                            PaperFontLines());
    }
    layout_ = CachedLayout{PageWidth, PageHeight, PixelsPerInch, s};
    return s;
}

PlotPageLayout PlotPagina::Layout(std::int32_t PageWidth, std::int32_t PageHeight,
                                  std::int32_t PixelsPerInch) const
{
    return SheetLayout(PageWidth, PageHeight, PixelsPerInch).Page;
}

TStringList PlotPagina::PlotNetwerk(TekenCanvas &Canvas, std::int32_t PageWidth,
                                    std::int32_t PageHeight, std::int32_t PixelsPerInch)
{
    TStringList failures;
    const SheetPageLayout sheetLayout = SheetLayout(PageWidth, PageHeight, PixelsPerInch);
    const PlotPageLayout &l = sheetLayout.Page;
    const TOptions &options = *GlobalOptions;

    SetCanvasPenColor(Canvas, 0);
    SetCanvasPenStyle(Canvas, psSolid);
    SetCanvasPenWidth(Canvas, l.PenWidth);
    SetCanvasBrushStyle(Canvas, bsClear);

    if (l.TitleBlock) {
        const TRect &t = l.TitleRect;
        // Every text of the page readable on paper, however small its cell makes it.
        const std::int32_t minimum = CanvasPointsFor(Canvas, l.TitleMinimumFontPixels);
        for (std::int32_t i = 1; i <= 5; ++i) {
            const TitleBlockCell &cell = l.Cells[static_cast<std::size_t>(i - 1)];
            if (!cell.Drawn) {
                continue;
            }
            CanvasMoveTo(Canvas, cell.Right, t.Top);
            CanvasLineTo(Canvas, cell.Right, t.Bottom);
            const TRect &in = cell.Inner;
            const QImage &picture = Pictures[i];
            if (!picture.isNull() && picture.width() > 0 && picture.height() > 0) {
                Canvas.DeviceStretchDraw(FitPictureInBox(in, picture.width(), picture.height()),
                                         picture);
            }
            if (Strings[i] != nullptr) {
                const TRect &text = cell.Text;
                const TextMeasure measure = [&](std::string_view line) {
                    return Canvas.TextWidth(line);
                };
                // As many lines as fit whole in the cell (one at least); a line wider than the
                // cell is wrapped where the cell has room, otherwise it ends in an ellipsis; the
                // lines left out are counted at the end of the last line written.
                SetCanvasFont(Canvas, "Arial",
                              TitleCellFontSize(options.Plot_Footer_Item_TekstGrootte[i], in,
                                                DpiScale, minimum));
                const std::int32_t lineHeight = std::max(Canvas.TextHeight("Wg"), 1);
                const std::int32_t room =
                    std::max<std::int32_t>(1, (text.Bottom - text.Top) / lineHeight);
                const std::vector<std::string> fitted = FitLinesToCell(
                    *Strings[i], text.Right - text.Left, room, measure, [](std::size_t hidden) {
                        return WithArg(hidden == 1 ? vertaal("render", "(+%1 regel)")
                                                   : vertaal("render", "(+%1 regels)"),
                                       std::to_string(hidden));
                    });
                std::int64_t y = text.Top;
                for (const std::string &line : fitted) {
                    // A cell too narrow for even an ellipsis shows nothing rather than a sign
                    // cut in half at its edge.
                    if (measure(line) <= text.Right - text.Left) {
                        Canvas.DeviceTextRect(text, text.Left, static_cast<std::int32_t>(y), line);
                    }
                    y += lineHeight;
                }
            }
        }
        const std::array<TPoint, 4> outline{TPoint{t.Left, t.Top}, TPoint{t.Left, t.Bottom},
                                            TPoint{t.Right, t.Bottom}, TPoint{t.Right, t.Top}};
        CanvasPolygon(Canvas, outline);
    }
    const TRect &f = l.Frame;
    const std::array<TPoint, 4> frame{TPoint{f.Left, f.Top}, TPoint{f.Left, f.Bottom},
                                      TPoint{f.Right, f.Bottom}, TPoint{f.Right, f.Top}};
    CanvasPolygon(Canvas, frame);

    if (!l.HasDrawing || ThisNetwerk == nullptr || ThisSheet == nullptr) {
        return failures;
    }
    // The drawing stays within its own frame: a heat-map cell or a label that reaches past the
    // part of the sheet drawn is cut off there.
    Canvas.DeviceClip(&l.Drawing);
    PrintLayers how;
    // Every object the screen shows: the duct bank and the ground surface too.
    how.Background = true;
    how.GroundPenWidth = l.PenWidth;
    how.HeatmapLegend = false;
    how.PagePixelsPerInch = PixelsPerInch;
    how.Labels = &sheetLayout.Labels;
    how.LabelShifts = &sheetLayout.LabelShifts;
    how.MinTextSize = sheetLayout.TextMinimum;
    DrawPrintLayers(*ThisNetwerk, ThisSheet, l.Clip, l.Mode, Canvas, l.Zoom, l.OffsetX, l.OffsetY,
                    ThisHeleBlad, ThisResultMode, how, failures);
    Canvas.DeviceClip(nullptr);

    std::set<const void *> failed;
    Guarded(
        failures, failed, &failed, [] { return LayerName(VERTAAL_NOOP("render", "linialen")); },
        [&] {
            SetCanvasPenColor(Canvas, 0);
            SetCanvasPenStyle(Canvas, psSolid);
            SetCanvasPenWidth(Canvas, l.Rulers.PenWidth);
            SetCanvasBrushStyle(Canvas, bsClear);
            const TRect &d = l.Drawing;
            CanvasRectangle(Canvas, d.Left, d.Top, d.Right, d.Bottom);
            DrawPaperRulers(l.Rulers, l.Clip, Canvas, l.Zoom, l.OffsetX, l.OffsetY);
        });
    const THeatmap *map = ThisNetwerk->Omgeving ? ThisNetwerk->Omgeving->HeatMap.get() : nullptr;
    if (map != nullptr) {
        Guarded(
            failures, failed, map, [] { return LayerName(VERTAAL_NOOP("render", "heatmap")); },
            [&] { DrawPaperHeatmapLegenda(*map, l.Legend, Canvas); });
    }
    Guarded(
        failures, failed, &l, [] { return LayerName(VERTAAL_NOOP("render", "labels")); },
        [&] { DrawLeftOutLabelList(Canvas, sheetLayout); });
    return failures;
}

void PlotPagina::DrawLeftOutLabelList(TekenCanvas &Canvas, const SheetPageLayout &s) const
{
    // The circuits whose labels found no room on the page, by name, so that the reader knows
    // which marked circuit is which: under the drawing where there is room, else above its
    // rulers, else on white in the drawing's lower left corner.
    std::vector<std::string> names;
    for (const LeftOutLabel &left :
         LeftOutLabels(*ThisNetwerk, ThisSheet, ThisResultMode, s.Labels, s.LabelShifts)) {
        for (const auto &tak : ThisNetwerk->TakLijst) {
            for (const auto &p : tak->Presentaties) {
                if (p.get() == left.Presentatie &&
                    std::find(names.begin(), names.end(), tak->Naam) == names.end()) {
                    names.push_back(tak->Naam);
                }
            }
        }
    }
    if (names.empty()) {
        return;
    }
    const PlotPageLayout &l = s.Page;
    std::string text = vertaal("render", "Labels zonder plaats:");
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += (i == 0 ? " " : ", ") + names[i];
    }
    SetCanvasFont(Canvas, "Arial", CanvasPointsFor(Canvas, l.Rulers.FontPixels));
    SetCanvasFontColor(Canvas, 0);
    SetCanvasFontStyle(Canvas, 0);
    const TextMeasure measure = [&](std::string_view line) { return Canvas.TextWidth(line); };
    const TRect &area = l.DrawArea;
    const std::int32_t gap = l.Rulers.Gap;
    const std::vector<std::string> lines =
        WrapToWidth(text, std::max(1, area.Right - area.Left - 2 * gap), measure);
    const std::int32_t lineHeight = std::max(Canvas.TextHeight("Wg"), 1);
    const std::int32_t height = lineHeight * static_cast<std::int32_t>(lines.size());
    std::int32_t top = l.Drawing.Bottom + gap;
    std::int32_t left = l.Rulers.Left.Left;
    bool onWhite = false;
    if (top + height > area.Bottom) {
        top = l.Rulers.Top.Top - gap - height;
        if (top < area.Top) {
            top = l.Drawing.Bottom - gap - height;
            left = l.Drawing.Left + gap;
            onWhite = true;
        }
    }
    std::int32_t widest = 0;
    for (const std::string &line : lines) {
        widest = std::max(widest, measure(line));
    }
    left = std::max(area.Left + gap, std::min(left, area.Right - gap - widest));
    if (onWhite) {
        SetCanvasPenStyle(Canvas, psClear);
        SetCanvasBrushStyle(Canvas, bsSolid);
        SetCanvasBrushColor(Canvas, 0x00FFFFFF);
        CanvasRectangle(Canvas, left - gap, top - gap, left + widest + gap, top + height + gap);
        SetCanvasPenStyle(Canvas, psSolid);
    }
    SetCanvasBrushStyle(Canvas, bsClear);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        DrawRotatedText(Canvas, left, top + lineHeight * static_cast<std::int32_t>(i), lines[i], 0);
    }
}

TStringList PlotPagina::PlotNetwerk(QPainter &painter, std::int32_t PageWidth,
                                    std::int32_t PageHeight, std::int32_t PixelsPerInch)
{
    PainterCanvas canvas(painter, CanvasKind::Paper);
    return PlotNetwerk(canvas, PageWidth, PageHeight, PixelsPerInch);
}

// ---------------------------------------------------------------------------------------------

TStringList PrintScherm(TekenCanvas &canvas, const PrinterPage &page, TNetwerk &aNetwerk,
                        TSheet *aSheet, const TRect &ViewRect, bool HeleBlad, bool ResultMode)
{
    TStringList failures;
    const PrintSchermLayout l = LayoutPrintScherm(*GlobalOptions, page, ViewRect);
    if (l.HasDrawing && aSheet != nullptr) {
        PrintLayers how;
        how.Background = true;
        how.GroundPenWidth = l.PenWidth;
        how.Rulers = true;
        DrawPrintLayers(aNetwerk, aSheet, ViewRect, l.Mode, canvas, l.Zoom, l.OffsetX, l.OffsetY,
                        HeleBlad, ResultMode, how, failures);
    }
    const TRect &f = l.Frame;
    SetCanvasBrushStyle(canvas, bsSolid);
    SetCanvasBrushColor(canvas, 0x00FFFFFF);
    SetCanvasPenStyle(canvas, psSolid);
    SetCanvasPenColor(canvas, 0x00FFFFFF);
    SetCanvasPenWidth(canvas, 1);
    CanvasRectangle(canvas, 0, -1, page.Width, f.Top);
    CanvasRectangle(canvas, 0, f.Bottom, page.Width, page.Height + 1);
    CanvasRectangle(canvas, -1, 0, f.Left, page.Height);
    CanvasRectangle(canvas, f.Right, 0, page.Width + 1, page.Height);

    SetCanvasPenColor(canvas, 0);
    SetCanvasPenStyle(canvas, psSolid);
    SetCanvasPenWidth(canvas, l.PenWidth);
    SetCanvasBrushStyle(canvas, bsClear);
    CanvasMoveTo(canvas, f.Left, f.Top);
    CanvasLineTo(canvas, f.Left, f.Bottom);
    CanvasLineTo(canvas, f.Right, f.Bottom);
    CanvasLineTo(canvas, f.Right, f.Top);
    CanvasLineTo(canvas, f.Left, f.Top);
    return failures;
}

TStringList PrintScherm(QPainter &painter, const PrinterPage &page, TNetwerk &aNetwerk,
                        TSheet *aSheet, const TRect &ViewRect, bool HeleBlad, bool ResultMode)
{
    PainterCanvas canvas(painter, CanvasKind::Paper);
    return PrintScherm(canvas, page, aNetwerk, aSheet, ViewRect, HeleBlad, ResultMode);
}

// ---------------------------------------------------------------------------------------------

QRect DrawnSheetPictureBounds(TNetwerk &aNetwerk, const TSheet *aSheet,
                              const SheetPictureLayout &layout, bool AlleObjecten, bool ResultMode)
{
    const int roomX = std::max(layout.Width / 2, 1);
    const int roomY = std::max(layout.Height / 2, 1);
    QImage page(layout.Width + 2 * roomX, layout.Height + 2 * roomY, QImage::Format_ARGB32);
    if (page.isNull()) {
        return {};
    }
    page.fill(Qt::transparent);
    {
        QPainter painter(&page);
        painter.translate(roomX, roomY);
        DrawSheetPicture(painter, aNetwerk, aSheet, layout, AlleObjecten, ResultMode);
    }
    int left = page.width();
    int top = page.height();
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < page.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x) {
            if (qAlpha(line[x]) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = y;
            }
        }
    }
    if (right < 0) {
        return {};
    }
    return QRect(QPoint(left - roomX, top - roomY), QPoint(right - roomX, bottom - roomY));
}

bool SheetPictureOf(std::int32_t Grootte, TNetwerk &aNetwerk, const TSheet *aSheet,
                    bool AlleObjecten, bool ResultMode, SheetPictureLayout &layout)
{
    TRect extents;
    if (aSheet == nullptr ||
        !GetSheetExtents(aNetwerk, aSheet, ResultMode, !AlleObjecten, extents)) {
        return false;
    }
    layout = LayoutSheetPicture(Grootte, extents);
    // The extent counts a label by an estimate of its text's width; the fonts drawn may come out
    // wider. The picture is drawn unseen, on a transparent page with room around it, and
    // what it draws beyond its edges widens the extent (twice at most: the scale, and with it
    // the text, shrinks a little each time, though not always in step with it).
    for (int pass = 0; pass < 4 && layout.Scale > 0.0f; ++pass) {
        const QRect drawn =
            DrawnSheetPictureBounds(aNetwerk, aSheet, layout, AlleObjecten, ResultMode);
        if (!drawn.isValid()) {
            break;
        }
        const auto units = [&](int pixels) {
            return pixels <= 0
                       ? 0
                       : static_cast<std::int32_t>(std::ceil((pixels + 2) * 1.25 / layout.Scale));
        };
        const std::int32_t left = units(-drawn.left());
        const std::int32_t top = units(-drawn.top());
        const std::int32_t right = units(drawn.right() + 1 - layout.Width);
        const std::int32_t bottom = units(drawn.bottom() + 1 - layout.Height);
        if (left == 0 && top == 0 && right == 0 && bottom == 0) {
            break;
        }
        extents.Left = CheckedSub(extents.Left, left);
        extents.Top = CheckedSub(extents.Top, top);
        extents.Right = CheckedAdd(extents.Right, right);
        extents.Bottom = CheckedAdd(extents.Bottom, bottom);
        layout = LayoutSheetPicture(Grootte, extents);
    }
    return true;
}

TStringList DrawSheetPicture(TekenCanvas &canvas, TNetwerk &aNetwerk, const TSheet *aSheet,
                             const SheetPictureLayout &layout, bool AlleObjecten, bool ResultMode)
{
    TStringList failures;
    // Pictures for other programs are drawn at a fixed resolution; the scale of the screen or
    // printer comes back afterwards, whatever happens while drawing.
    const float savedScale = DpiScale;
    struct RestoreScale {
        float scale;
        ~RestoreScale() { DpiScale = scale; }
    } restore{savedScale};
    SetDpiScale(95);
    SetCanvasBrushStyle(canvas, bsClear);
    DrawPrintLayers(aNetwerk, aSheet, layout.Clip, tmKleur, canvas, layout.Scale, layout.OffsetX,
                    layout.OffsetY, AlleObjecten, ResultMode, PrintLayers{}, failures);
    return failures;
}

TStringList DrawSheetPicture(QPainter &painter, TNetwerk &aNetwerk, const TSheet *aSheet,
                             const SheetPictureLayout &layout, bool AlleObjecten, bool ResultMode)
{
    PainterCanvas canvas(painter, CanvasKind::Paper);
    return DrawSheetPicture(canvas, aNetwerk, aSheet, layout, AlleObjecten, ResultMode);
}

QImage SheetPictureImage(TNetwerk &aNetwerk, const TSheet *aSheet, const SheetPictureLayout &layout,
                         bool AlleObjecten, bool ResultMode)
{
    QImage image(std::max(layout.Width, 1), std::max(layout.Height, 1),
                 QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        return image;
    }
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawSheetPicture(painter, aNetwerk, aSheet, layout, AlleObjecten, ResultMode);
    return image;
}

std::string SheetPicturePng(std::int32_t Grootte, TNetwerk &aNetwerk, const TSheet *aSheet,
                            bool AlleObjecten, bool ResultMode)
{
    SheetPictureLayout layout;
    if (!SheetPictureOf(Grootte, aNetwerk, aSheet, AlleObjecten, ResultMode, layout) ||
        layout.Width <= 0 || layout.Height <= 0) {
        return {};
    }
    const QImage image = SheetPictureImage(aNetwerk, aSheet, layout, AlleObjecten, ResultMode);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
        return {};
    }
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace kelvo
