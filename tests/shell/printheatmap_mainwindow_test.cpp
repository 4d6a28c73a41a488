// The heat map on paper, as a user prints it: the duct-bank sample computed with "Heatmap - band"
// from the ribbon's heat-map menu, the print preview with its page looked at, "Afdrukken"
// clicked, the PDF written by the printer rasterised and its words read back. The whole sheet
// and a selected circuit alike: the drawing within its own frame and the page's, the heat map's
// legend where it covers no cell, the rulers along the drawing's top and left edges, every
// text at least 6 points on paper.

#include "../dialogs/dialogtest.h"
#include "dialogs/fpreview.h"
#include "dialogs/printing.h"
#include "editing/locationcontroller.h"
#include "editing/printlayout.h"
#include "editing/sheetview.h"
#include "locationwindow/fnetwerk.h"
#include "mainwindowscripts.h"
#include "modal.h"
#include "model/opties.h"
#include "poppler.h"
#include "render/printpage.h"
#include "safetynet.h"
#include "screenshot.h"
#include "shell/fzelmar.h"
#include "shell/netwerkformwindow.h"
#include "shell/qtprinter.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace kelvo {
namespace {

using namespace testutil;

// The resolution the pages are rasterised at.
constexpr int Dpi = 100;

class PrintedHeatmap : public MainWindowScripts {
protected:
    // A copy of the duct-bank sample with its band map computed through the ribbon.
    LocationController &OpenWithHeatmap()
    {
        const std::string file = Folder("werk") + "blok.kln";
        std::filesystem::copy_file(KELVO_EXAMPLES_DIR "/buizenblok_warmtebron_meetpunt.kln", file);
        return OpenWithBandMap(file);
    }
    // The location opened and its band map computed with "Heatmap - band" from the ribbon.
    LocationController &OpenWithBandMap(const std::string &file)
    {
        LocationController &c = OpenLocation(file, location);
        ChooseFromCalculationMenu("Button212", QStringLiteral("Heatmap - band"));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !c.IsCalculating() && !c.Netwerk->Omgeving->HeatMap->Items.empty(); },
            SafetyNetMs));
        QTest::qWait(20);
        EXPECT_EQ(c.NetwerkMode, nmResult);
        return c;
    }

    // File > Print preview: the range the print dialog offered, the preview looked at and its
    // "Afdrukken" clicked; the PDF the printer wrote. An A4 page in portrait, as the printer is
    // set up before the user turns it.
    QString PrintThroughThePreview(const QString &name, PrintRange &offered)
    {
        const QString pdf = QString::fromStdString(Folder("werk")) + name + QStringLiteral(".pdf");
        printer.Printer.setOutputFormat(QPrinter::PdfFormat);
        printer.Printer.setPageSize(QPageSize(QPageSize::A4));
        printer.Printer.setPageOrientation(QPageLayout::Portrait);
        printer.Printer.setOutputFileName(pdf);
        window->SetPrintDialog([&](PrintDialogSetup &setup) {
            offered = setup.Range;
            return &printer;
        });
        bool previewed = false;
        WhenModal<TPreviewForm>([&](TPreviewForm &preview) {
            previewed = true;
            SaveScreenshot(preview, QStringLiteral("afdrukvoorbeeld_heatmap_") + name);
            auto *afdrukken = preview.findChild<QPushButton *>(QStringLiteral("PlotButton"));
            ASSERT_NE(afdrukken, nullptr);
            QTest::mouseClick(afdrukken, Qt::LeftButton);
        });
        window->Action("PrintPreviewDlg")->trigger();
        EXPECT_TRUE(previewed);
        return pdf;
    }

    // The page's layout as the printer's page was laid out, its rectangles at the rasterised
    // page's resolution; and the factor to the PDF's points.
    SheetPageLayout LayoutOf(LocationController &c, bool heleBlad)
    {
        page = PrinterPageOf(printer.Printer);
        SheetPageLayout s =
            LayoutSheetPage(*GlobalOptions, PlotFooterAan(*GlobalOptions), page.Colours > 2,
                            page.Width, page.Height, page.PixelsPerInch, *c.Netwerk, c.ActiveSheet,
                            c.NetwerkMode == nmResult, heleBlad, PaperFontLines());
        return s;
    }
    QRect AtDpi(const TRect &r) const
    {
        const double f = static_cast<double>(Dpi) / page.PixelsPerInch;
        return QRect(QPoint(static_cast<int>(std::lround(r.Left * f)),
                            static_cast<int>(std::lround(r.Top * f))),
                     QPoint(static_cast<int>(std::lround(r.Right * f)) - 1,
                            static_cast<int>(std::lround(r.Bottom * f)) - 1));
    }
    QRectF InPoints(const TRect &r) const
    {
        const double f = 72.0 / page.PixelsPerInch;
        return QRectF(QPointF(r.Left * f, r.Top * f), QPointF(r.Right * f, r.Bottom * f));
    }

    // What a sound page holds, read from its pixels and its words.
    void ExpectASoundPage(LocationController &c, const QString &pdf, const QString &name,
                          bool heleBlad)
    {
        const QImage image =
            RenderPdfPage(pdf, 1, Dpi, ScreenshotDir() + QStringLiteral("/pdf_heatmap_") + name);
        ASSERT_FALSE(image.isNull()) << "pdftoppm (poppler-utils) did not run";
        ASSERT_NEAR(image.width(), 827, 1);
        ASSERT_NEAR(image.height(), 1169, 1);
        const SheetPageLayout s = LayoutOf(c, heleBlad);
        const PlotPageLayout &l = s.Page;
        ASSERT_TRUE(l.HasDrawing);
        const QRect frame = AtDpi(l.Frame).adjusted(-2, -2, 2, 2);
        const QRect drawing = AtDpi(l.Drawing);
        const QRect legend = AtDpi(l.Legend.Box);
        std::set<QRgb> mapColours;
        for (const auto &item : c.Netwerk->Omgeving->HeatMap->Items) {
            const TColor k = item->Kleur;
            mapColours.insert(qRgb(k & 0xFF, (k >> 8) & 0xFF, (k >> 16) & 0xFF));
        }

        // Nothing outside the page's frame; no heat-map cell outside the drawing's own frame
        // but the swatches of the legend (a pixel of the rasteriser's rounding allowed).
        const QRect drawingAndRounding = drawing.adjusted(-1, -1, 1, 1);
        std::int64_t outsideFrame = 0;
        std::int64_t cellsOutside = 0;
        std::int64_t cellsInside = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y) & 0xFFFFFF;
                const bool white = qRed(p) > 250 && qGreen(p) > 250 && qBlue(p) > 250;
                if (!frame.contains(x, y)) {
                    outsideFrame += white ? 0 : 1;
                    continue;
                }
                if (mapColours.count(p | 0xFF000000u) == 0) {
                    continue;
                }
                if (drawingAndRounding.contains(x, y)) {
                    ++cellsInside;
                } else if (!legend.contains(x, y)) {
                    ++cellsOutside;
                }
            }
        }
        EXPECT_EQ(outsideFrame, 0);
        EXPECT_EQ(cellsOutside, 0);
        EXPECT_GT(cellsInside, drawing.width() * drawing.height() / 3);

        // The legend: in the drawing's lower right corner or beside it, within the page's frame,
        // over no heat-map cell: where the map is drawn it is beside the drawing.
        ASSERT_TRUE(l.Legend.Shown);
        EXPECT_TRUE(frame.contains(legend));
        EXPECT_TRUE(l.Legend.Beside);
        EXPECT_GT(legend.left(), drawing.right());
        EXPECT_NEAR(legend.bottom(), drawing.bottom(), 1);
        // Its box is white around the swatches and their texts.
        const QRect swatchColumn = AtDpi(TRect{l.Legend.SwatchLeft, l.Legend.Box.Top,
                                               l.Legend.SwatchRight, l.Legend.Box.Bottom});
        for (int y = legend.top() + 1; y < legend.bottom(); ++y) {
            EXPECT_EQ(image.pixel(swatchColumn.left() - 2, y) & 0xFFFFFF, 0xFFFFFFu) << y;
        }

        // The rulers: ticks in the bands along the drawing's top and left edges.
        const auto darkIn = [&](const QRect &band) {
            int dark = 0;
            for (int y = band.top(); y <= band.bottom(); ++y) {
                for (int x = band.left(); x <= band.right(); ++x) {
                    dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
                }
            }
            return dark;
        };
        const int tick = std::max(1, static_cast<int>(l.Rulers.Tick * Dpi / page.PixelsPerInch));
        EXPECT_GT(
            darkIn(QRect(drawing.left() + 2, drawing.top() - tick, drawing.width() - 4, tick)), 10);
        EXPECT_GT(
            darkIn(QRect(drawing.left() - tick, drawing.top() + 2, tick, drawing.height() - 4)),
            10);

        // The words: none under 6 points; above the title block within the frame, the rulers'
        // numbers in their bands beside the drawing at 7 points, the legend's texts at 8 points.
        const std::vector<PdfWord> words = PdfWords(pdf, 1);
        ASSERT_FALSE(words.empty()) << "pdftotext (poppler-utils) did not run";
        const QRectF framePt = InPoints(l.DrawArea).adjusted(-0.5, -0.5, 0.5, 0.5);
        const QRectF titlePt = InPoints(l.TitleRect);
        const QRectF drawingPt = InPoints(l.Drawing);
        const QRectF legendPt = InPoints(l.Legend.Box);
        const QRectF topBand = InPoints(l.Rulers.Top).adjusted(-20, -1, 20, 1);
        const QRectF leftBand = InPoints(l.Rulers.Left).adjusted(-20, -1, 1, 1);
        static const QRegularExpression number(QStringLiteral("^-?\\d+$"));
        // A word's box is its font's size high with the font's ascent and descent: measured on
        // the rulers' numbers (drawn at PaperRulerPoints), the share of the font printed with.
        double wordHeightPerPoint = 0.0;
        for (const PdfWord &w : words) {
            if (number.match(w.Text).hasMatch() && topBand.contains(w.Box)) {
                wordHeightPerPoint = w.Box.height() / PaperRulerPoints;
            }
        }
        ASSERT_NEAR(wordHeightPerPoint, PaperFontLines()("Arial") * 72.0 / 96.0, 0.08);
        int rulerNumbers = 0;
        int labelWords = 0;
        for (const PdfWord &w : words) {
            SCOPED_TRACE(w.Text.toStdString());
            const double points = w.Box.height() / wordHeightPerPoint;
            EXPECT_GE(points, PaperMinimumPoints - 0.2);
            if (w.Box.top() >= titlePt.top()) {
                // Text of the title block: cut off at its cell (the pixels show nothing of it
                // beyond the frame).
                EXPECT_LT(w.Box.bottom(), titlePt.bottom());
                continue;
            }
            EXPECT_TRUE(framePt.contains(w.Box));
            if (legendPt.contains(w.Box)) {
                EXPECT_NEAR(points, PaperLegendPoints, 0.3);
            } else if (number.match(w.Text).hasMatch() && !drawingPt.intersects(w.Box)) {
                ++rulerNumbers;
                EXPECT_TRUE(topBand.contains(w.Box) || leftBand.contains(w.Box));
                EXPECT_NEAR(points, PaperRulerPoints, 0.3);
            } else if (drawingPt.contains(w.Box)) {
                labelWords += w.Text == QStringLiteral("Geleider:") ? 1 : 0;
            }
        }
        EXPECT_GE(rulerNumbers, 5);
        // The conductor's temperature of every circuit printed, inside the drawing.
        EXPECT_EQ(labelWords, heleBlad ? 2 : 1);
        // The labels were lifted to the readable size where the drawing's scale asks for it.
        EXPECT_GE(s.Labels.MinTextSize * l.Zoom * 96.0 / page.PixelsPerInch,
                  heleBlad ? PaperMinimumPoints : 0.0);
    }

    NetwerkformWindow *location = nullptr;
    QtPrinterHandle printer;
    PrinterPage page;
};

// The whole sheet, in Dutch: the map, its legend beside it, every label readable.
TEST_F(PrintedHeatmap, TheWholeSheetFitsItsFrameWithItsLegendBesideTheMap)
{
    LocationController &c = OpenWithHeatmap();
    ASSERT_FALSE(c.SomeSelected());
    PrintRange offered = PrintRange::Selection;
    const QString pdf = PrintThroughThePreview(QStringLiteral("alles"), offered);
    EXPECT_EQ(offered, PrintRange::All);
    ASSERT_EQ(PdfPages(PdfInfo(pdf)), 1);
    ExpectASoundPage(c, pdf, QStringLiteral("alles"), true);
    EXPECT_TRUE(messages.Boxes.empty()) << messages.Boxes.front().Text;
}

// A circuit selected, in English: the dialog offers the selection first; the page holds the
// circuit with the map around it cut off at the drawing's frame, not a patch past the page.
TEST_F(PrintedHeatmap, TheSelectionIsPrintedAsSoundly)
{
    LocationController &c = OpenWithHeatmap();
    InEnglish english;
    QApplication::processEvents();
    TTak *links = c.Netwerk->TakLijst.front().get();
    ASSERT_EQ(links->Naam, "Circuit links");
    links->Selected = true;
    c.AbleNetworkActionsAndStatusBar(false);
    ASSERT_TRUE(c.SomeSelected());
    PrintRange offered = PrintRange::All;
    const QString pdf = PrintThroughThePreview(QStringLiteral("selectie"), offered);
    EXPECT_EQ(offered, PrintRange::Selection);
    ASSERT_EQ(PdfPages(PdfInfo(pdf)), 1);
    ExpectASoundPage(c, pdf, QStringLiteral("selectie"), false);
    EXPECT_TRUE(messages.Boxes.empty()) << messages.Boxes.front().Text;
}

// Sixty circuits side by side, 30 m of them: the map reaches far enough below them to cover the
// ground the window shows when the whole location is zoomed into it ("0" on the drawing), where
// it once stopped 2 m below the cables with plain ground beneath.
TEST_F(PrintedHeatmap, UnderAWideRowTheMapCoversTheGroundShown)
{
    LocationController &c = OpenWithBandMap(KELVO_TEST_DATA_DIR "/render/zestig_circuits.kln");
    ASSERT_EQ(c.Netwerk->TakLijst.size(), 60u);
    QWidget *drawing = location->Form()->PaintBox();
    drawing->setFocus();
    QTest::keyClick(drawing, Qt::Key_0);
    QApplication::processEvents();
    SaveScreenshot(*window, QStringLiteral("programma_heatmap_zestig_circuits"));

    // The ground in view: everything below ground level. The share of it the map covers.
    const QImage shown = drawing->grab().toImage();
    const TSheetZoom &view = c.ActiveSheet->NetwerkSheet;
    const int groundTop = std::max(0, SheetToPixel(view, 0, 0).Y);
    const QRgb ground = qRgb(188, 113, 37);
    std::int64_t groundPixels = 0;
    std::int64_t plain = 0;
    const double ratio = shown.devicePixelRatio();
    for (int y = groundTop + 2; y < drawing->height() - 2; y += 3) {
        for (int x = 2; x < drawing->width() - 2; x += 3) {
            ++groundPixels;
            const QRgb p = shown.pixel(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
            plain += (p & 0xFFFFFF) == (ground & 0xFFFFFF) ? 1 : 0;
        }
    }
    ASSERT_GT(groundPixels, 1000);
    EXPECT_LT(static_cast<double>(plain) / groundPixels, 0.25)
        << plain << " of " << groundPixels << " ground pixels without the map";
    // The map reaches half the row's width below it.
    std::int32_t deepest = 0;
    for (const auto &item : c.Netwerk->Omgeving->HeatMap->Items) {
        deepest = std::max(deepest, item->Rect.Bottom);
    }
    EXPECT_GT(deepest, 1000 + 29500 / 2);
}

// ---------------------------------------------------------------------------------------------
// The sheet printed with Ctrl+P, "Alles afdrukken", nothing calculated.

class PrintedSheet : public PrintedHeatmap {
protected:
    // The location opened from a copy of the file under its own name, printed whole with Ctrl+P
    // on an A4 page in portrait into a PDF; the page rasterised.
    QImage PrintWhole(const std::string &source, const QString &name, LocationController *&c)
    {
        const std::string file = Folder("werk") + std::filesystem::path(source).filename().string();
        std::filesystem::copy_file(source, file);
        c = &OpenLocation(file, location);
        pdf = QString::fromStdString(Folder("werk")) + name + QStringLiteral(".pdf");
        printer.Printer.setOutputFormat(QPrinter::PdfFormat);
        printer.Printer.setPageSize(QPageSize(QPageSize::A4));
        printer.Printer.setPageOrientation(QPageLayout::Portrait);
        printer.Printer.setOutputFileName(pdf);
        bool asked = false;
        window->SetPrintDialog([&](PrintDialogSetup &setup) {
            asked = true;
            EXPECT_EQ(setup.Range, PrintRange::All);
            return &printer;
        });
        QWidget *drawing = location->Form()->PaintBox();
        drawing->setFocus();
        QTest::keyClick(drawing, Qt::Key_P, Qt::ControlModifier);
        EXPECT_TRUE(asked) << "Ctrl+P opened no print dialog";
        EXPECT_EQ(PdfPages(PdfInfo(pdf)), 1);
        const QImage image =
            RenderPdfPage(pdf, 1, Dpi, ScreenshotDir() + QStringLiteral("/pdf_blad_") + name);
        EXPECT_FALSE(image.isNull()) << "pdftoppm (poppler-utils) did not run";
        return image;
    }

    // The height of a word's box per point of its font, measured on the rulers' numbers.
    double WordHeightPerPoint(const std::vector<PdfWord> &words, const PlotPageLayout &l) const
    {
        static const QRegularExpression number(QStringLiteral("^-?\\d+$"));
        const QRectF topBand = InPoints(l.Rulers.Top).adjusted(-20, -1, 20, 1);
        for (const PdfWord &w : words) {
            if (number.match(w.Text).hasMatch() && topBand.contains(w.Box)) {
                return w.Box.height() / PaperRulerPoints;
            }
        }
        return 0.0;
    }

    QString pdf;
};

// The duct-bank sample: the grey 1000 x 600 mm block around the ducts is on paper as on the
// screen, with the six ducts in it; the title block's lines stay within their cells, the long
// file name wrapped or cut, not both.
TEST_F(PrintedSheet, TheDuctBankIsPrinted)
{
    LocationController *c = nullptr;
    const QImage image =
        PrintWhole(KELVO_EXAMPLES_DIR "/buizenblok_warmtebron_meetpunt.kln", "buizenblok", c);
    ASSERT_FALSE(image.isNull());
    const SheetPageLayout s = LayoutOf(*c, true);
    const PlotPageLayout &l = s.Page;
    ASSERT_TRUE(l.HasDrawing);
    const RBuisbank &bank = c->Netwerk->Omgeving->Buisbank;
    ASSERT_TRUE(bank.Aanwezig);
    // The block on the page, as the layout maps sheet units; a margin of two pixels for its
    // edge and the rasteriser's rounding.
    const auto toPage = [&](double v, std::int32_t offset) {
        return static_cast<std::int32_t>(std::lround(v * l.Zoom)) + offset;
    };
    const QRect block = AtDpi(
        TRect{toPage(-bank.Width / 2.0, l.OffsetX), toPage(bank.Y - bank.Height / 2.0, l.OffsetY),
              toPage(bank.Width / 2.0, l.OffsetX), toPage(bank.Y + bank.Height / 2.0, l.OffsetY)});
    ASSERT_GT(block.width(), 50);
    ASSERT_GT(block.height(), 30);
    EXPECT_TRUE(AtDpi(l.Drawing).contains(block)) << "the block is printed whole";
    std::int64_t grey = 0;
    std::int64_t inside = 0;
    for (int y = block.top() + 2; y <= block.bottom() - 2; ++y) {
        for (int x = block.left() + 2; x <= block.right() - 2; ++x) {
            const QRgb p = image.pixel(x, y);
            ++inside;
            grey += std::abs(qRed(p) - 192) < 12 && std::abs(qGreen(p) - 192) < 12 &&
                            std::abs(qBlue(p) - 192) < 12
                        ? 1
                        : 0;
        }
    }
    // Most of the block is its grey; the ducts and their cables take the rest.
    EXPECT_GT(grey, inside / 2) << grey << " of " << inside;
    // Just outside it the page is white: the block has its own edge, not a smear.
    int whiteAround = 0;
    for (int x = block.left() + 4; x < block.right() - 4; x += 4) {
        whiteAround += qGray(image.pixel(x, block.top() - 4)) > 245 ? 1 : 0;
    }
    EXPECT_GT(whiteAround, (block.width() - 8) / 4 / 2);

    // The title block: every word inside its cell, the program's line printed where its cell
    // holds three lines of the font printed with (else counted as left out), and no line both
    // wrapped and cut.
    const std::vector<PdfWord> words = PdfWords(pdf, 1);
    ASSERT_FALSE(words.empty()) << "pdftotext (poppler-utils) did not run";
    const QRectF titlePt = InPoints(l.TitleRect).adjusted(-0.5, -0.5, 0.5, 0.5);
    bool programma = false;
    bool ellipsis = false;
    bool wrapped = false;
    bool counted = false;
    double lineHeight = 0.0;
    for (const PdfWord &w : words) {
        if (w.Box.top() < titlePt.top() - 1) {
            continue;
        }
        SCOPED_TRACE(w.Text.toStdString());
        EXPECT_TRUE(titlePt.contains(w.Box));
        programma = programma || w.Text == QStringLiteral("Programma:");
        ellipsis = ellipsis || w.Text.contains(QChar(0x2026));
        wrapped = wrapped || w.Text.startsWith(QStringLiteral("meetpunt"));
        counted = counted || w.Text == QStringLiteral("(+1");
        if (w.Text == QStringLiteral("Datum:")) {
            lineHeight = w.Box.height();
        }
    }
    ASSERT_GT(lineHeight, 0.0) << "the date's line printed";
    const TRect &dateCell = l.Cells[1].Text;
    const bool threeLines = InPoints(dateCell).height() >= 3 * lineHeight;
    EXPECT_TRUE(threeLines ? programma : counted)
        << "a cell " << InPoints(dateCell).height() << " pt high, lines of " << lineHeight;
    EXPECT_FALSE(ellipsis && wrapped);
    EXPECT_TRUE(messages.Boxes.empty()) << messages.Boxes.front().Text;
}

// Sixty labelled circuits in a row on one page: not every label has room at a readable size
// there, and none is printed smaller than that: no word under 6 points, no band of ink.
TEST_F(PrintedSheet, LabelsTooSmallToReadAreLeftOut)
{
    LocationController *c = nullptr;
    const QImage image = PrintWhole(KELVO_TEST_DATA_DIR "/render/zestig_circuits.kln", "zestig", c);
    ASSERT_FALSE(image.isNull());
    const SheetPageLayout s = LayoutOf(*c, true);
    ASSERT_TRUE(s.Page.HasDrawing);
    // The labels are at the readable size or not there at all.
    EXPECT_GE(s.Labels.MinTextSize, s.Page.MinTextSize);
    const std::vector<PdfWord> words = PdfWords(pdf, 1);
    ASSERT_FALSE(words.empty()) << "pdftotext (poppler-utils) did not run";
    const double perPoint = WordHeightPerPoint(words, s.Page);
    ASSERT_GT(perPoint, 1.05);
    for (const PdfWord &w : words) {
        SCOPED_TRACE(w.Text.toStdString());
        EXPECT_GE(w.Box.height() / perPoint, PaperMinimumPoints - 0.2);
    }
    // The cables are there: ink in the drawing's middle band where the row lies.
    const QRect drawing = AtDpi(s.Page.Drawing);
    int dark = 0;
    for (int y = drawing.top(); y <= drawing.bottom(); ++y) {
        for (int x = drawing.left(); x <= drawing.right(); ++x) {
            dark += qGray(image.pixel(x, y)) < 160 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 100);
}

} // namespace
} // namespace kelvo
