// The print preview window and printing into PDF files through the printer: one A4 page each,
// checked with pdfinfo; one page rendered with pdftoppm into the screenshots to look at.

#include "base/printutil.h"
#include "dialogs/fpreview.h"
#include "dialogs/printing.h"
#include "editing/editfuncs.h"
#include "editing/view.h"
#include "locationfile/loadnetwerk.h"
#include "model/check.h"
#include "model/nieuw.h"
#include "model/opties.h"
#include "poppler.h"
#include "safetynet.h"
#include "screenshot.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace kelvo {
namespace {

using testutil::PdfInfo;

// Each test loads an example location, prepares its first sheet as a page, and sends that page to
// the preview dialog, to a QPrinter writing a PDF into a temporary folder, or to both. PDFs are
// judged from outside with the poppler tools, the preview by reading pixels back from a grab of
// its paint box. The network owns the sheet, so pages and forms merely borrow both. Options, views
// and the DPI scale are global to the process, which is why SetUp and TearDown prepare and reset
// them around the tests.
class PrintFixture : public ::testing::Test {
protected:
    std::unique_ptr<TNetwerk> net = NieuwNetwerk();
    // Points into net's SheetLijst and owns nothing; it stays null until the location has been
    // read.
    TSheet *sheet = nullptr;
    // Removed with its contents when the fixture is destroyed, so the PDFs don't outlive their
    // test.
    QTemporaryDir dir;

    // The ASSERTs here return from SetUp at the first fatal failure; gtest then skips the test
    // body but still runs TearDown, so no test meets a half-loaded network.
    void SetUp() override
    {
        CreateDefaultOptions();
        // The options are made anew for each test because TearDown frees them; the views are
        // initialised only while there is no default view.
        if (DefaultView == nullptr) {
            InitViews();
        }
        TStringList messages;
        ASSERT_EQ(
            LoadNetwerk(*net, KELVO_EXAMPLES_DIR "/buizenblok_warmtebron_meetpunt.kln", messages),
            lnGelezen);
        // TakLijst mixes kinds of branches: the cast gives null for those that are not circuits,
        // and they are skipped. The report text is dropped after each check.
        for (auto &tak : net->TakLijst) {
            if (auto *c = dynamic_cast<TCircuit *>(tak.get())) {
                std::string report;
                CheckCircuit(c, *net->Omgeving, ckVanCircuit, report, false);
            }
        }
        RefreshLabels(*net, DefaultView.get(), bGeen, true, false);
        ResetTekenAttributen(*net, false, bGeen);
        // front() needs a non-empty list, so the example location must contain at least one sheet.
        sheet = net->SheetLijst.front().get();
        net->Commentaar = {"Voorbeeldlocatie met een buizenblok"};
        ASSERT_TRUE(dir.isValid());
    }
    // Resets the scale even when a test stopped at a failed ASSERT, so the next test doesn't start
    // with a changed one.
    void TearDown() override
    {
        ResetDpiScale();
        FreeOptions();
    }

    QString Pdf(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Must run before PrinterPageOf, which takes the page's measures from the printer as it is set
    // up at that moment.
    static void A4Pdf(QPrinter &printer, const QString &file)
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        printer.setColorMode(QPrinter::Color);
    }

    // The ASSERT leaves just this helper, not the calling test, but the test is still marked as
    // failed.
    static void ExpectOneA4Page(const QString &file)
    {
        const QString info = PdfInfo(file);
        ASSERT_FALSE(info.isEmpty())
            << "pdfinfo (poppler-utils) did not run on " << file.toStdString();
        // The line end after the 1 matters: without it 10 or 12 pages would match too.
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
            << info.toStdString();
        // A4 is 210 x 297 mm, or 595.28 x 841.89 points; the pattern accepts the height both
        // rounded to 842 and cut off at 841.
        EXPECT_TRUE(info.contains(QRegularExpression(
            QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"))))
            << info.toStdString();
    }
};

TEST_F(PrintFixture, PreviewKeepsThePageLayoutAtAnySize)
{
    TPreviewForm form;
    form.resize(992, 666);
    // 508 pixels per inch is 20 per millimetre, so 4200 x 5940 is an A4 page of 210 x 297 mm.
    form.Setup(net.get(), sheet, bTemp, 4200, 5940, 508, true, false, true);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, testutil::SafetyNetMs));
    // At 992 x 666 the height is the tighter limit: 616 / 5940 = 0.104 against 976 / 4200 = 0.232.
    // The box then becomes 616 high and about 436 wide.
    const QRect box = form.PaintBox().geometry();
    // As large as fits above the buttons, with the page's proportions, centred.
    EXPECT_EQ(box.height(),
              Round(5940 * std::min((form.width() - 16) / 4200.0, (form.height() - 50) / 5940.0)));
    EXPECT_NEAR(static_cast<double>(box.width()) / box.height(), 4200.0 / 5940.0, 0.01);
    EXPECT_NEAR(box.center().x(), form.width() / 2, 1);
    EXPECT_EQ(form.focusWidget(), form.findChild<QPushButton *>(QStringLiteral("PlotButton")));
    EXPECT_TRUE(testutil::SaveScreenshot(form, QStringLiteral("fpreview_afdrukvoorbeeld")));

    // The picture on the paint box is the page: white around a black frame.
    const QImage page = form.PaintBox().grab().toImage();
    EXPECT_EQ(page.pixelColor(2, 2), QColor(Qt::white));
    // The resolution shrinks along with the page: for a box 616 high, 508 * 616 / 5940 gives 53
    // pixels per inch.
    const PlotPageLayout l =
        form.Pagina().Layout(box.width(), box.height(), Round(508 * box.height() / 5940.0));
    // The frame's line, drawn scaled down from the printer's page, within a pixel of its place.
    int darkest = 255;
    for (int x = l.Frame.Left - 1; x <= l.Frame.Left + 1; ++x) {
        darkest = std::min(darkest, page.pixelColor(x, box.height() / 3).lightness());
    }
    // Scaling down can smear a thin line over neighbouring pixels, so a clear grey is enough here;
    // black is not required.
    EXPECT_LT(darkest, 200);

    // With 24 x 10 pixels left over, the page's proportions would give a width of 7, so this size
    // reaches the lower limit of 10.
    form.resize(40, 60);
    QApplication::processEvents();
    EXPECT_GE(form.PaintBox().width(), 10);
    EXPECT_GE(form.PaintBox().height(), 10);
    form.close();
    form.CleanUp();
}

// The preview shows the page that is printed: every word of the printed page (its depths and
// widths on the rulers, the circuits' labels, the title block's lines), scaled to the preview,
// stands on ink in the preview.
TEST_F(PrintFixture, ThePreviewIsThePrintedPage)
{
    QPrinter printer(QPrinter::HighResolution);
    A4Pdf(printer, Pdf("voorbeeld.pdf"));
    const PrinterPage page = PrinterPageOf(printer);
    PlotPagina pagina;
    pagina.Setup(net.get(), sheet, bGeen, page.Width, page.Height, page.PixelsPerInch, true, false,
                 page.Colours > 2);
    TStringList failures;
    ASSERT_TRUE(PrintPlotPagina(printer, pagina, failures));
    pagina.CleanUp();
    const std::vector<testutil::PdfWord> words = testutil::PdfWords(Pdf("voorbeeld.pdf"), 1);
    // Also keeps the loop below from passing on an empty list of words.
    ASSERT_GT(words.size(), 20u) << "pdftotext (poppler-utils) did not run";

    TPreviewForm form;
    form.resize(1100, 1500);
    // The same arguments as for the printed page, so that any difference found comes from the
    // drawing and not from the set-up.
    form.Setup(net.get(), sheet, bGeen, page.Width, page.Height, page.PixelsPerInch, true, false,
               page.Colours > 2);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, testutil::SafetyNetMs));
    const QImage shown = form.PaintBox().grab().toImage();
    testutil::SaveScreenshot(form, QStringLiteral("fpreview_als_afdruk"));
    // Points of the A4 page to pixels of the preview.
    const double sx = shown.width() / 595.0;
    // With a preview 1450 pixels high sy is 1.72, so a word 100 points from the top is looked for
    // around row 172.
    const double sy = shown.height() / 842.0;
    // Counts the dark pixels inside a word's box. It proves that something is drawn there, not
    // that it is the same word.
    const auto ink = [&](const QRectF &box) {
        int dark = 0;
        const QRect r(
            QPoint(static_cast<int>(box.left() * sx), static_cast<int>(box.top() * sy)),
            QPoint(static_cast<int>(box.right() * sx), static_cast<int>(box.bottom() * sy)));
        // Clamped to the image, because a box at the page's edge may round to a pixel outside it.
        for (int x = std::max(0, r.left()); x <= std::min(shown.width() - 1, r.right()); ++x) {
            for (int y = std::max(0, r.top()); y <= std::min(shown.height() - 1, r.bottom()); ++y) {
                dark += shown.pixelColor(x, y).lightness() < 160 ? 1 : 0;
            }
        }
        return dark;
    };
    int missing = 0;
    for (const testutil::PdfWord &w : words) {
        if (ink(w.Box) == 0) {
            ++missing;
            // Not fatal, so one run names all the missing words.
            ADD_FAILURE() << w.Text.toStdString() << " at " << w.Box.left() << ", " << w.Box.top()
                          << " is not in the preview";
        }
    }
    EXPECT_EQ(missing, 0);
    form.close();
    form.CleanUp();
}

TEST_F(PrintFixture, PrintButtonAcceptsCancelRejects)
{
    TPreviewForm form;
    form.Setup(net.get(), sheet, bGeen, 4200, 5940, 508, true, false, true);
    // exec() blocks, so the click is queued first and is delivered by the dialog's own event loop.
    QTimer::singleShot(
        0, [&] { form.findChild<QPushButton *>(QStringLiteral("PlotButton"))->click(); });
    EXPECT_EQ(form.exec(), QDialog::Accepted);
    QTimer::singleShot(
        0, [&] { form.findChild<QPushButton *>(QStringLiteral("CancelButton"))->click(); });
    EXPECT_EQ(form.exec(), QDialog::Rejected);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Afdrukvoorbeeld"));
}

TEST_F(PrintFixture, SheetPageIntoAPdf)
{
    QPrinter printer(QPrinter::HighResolution);
    A4Pdf(printer, Pdf("blad.pdf"));
    const PrinterPage page = PrinterPageOf(printer);
    EXPECT_EQ(page.Colours, 256);
    // A4 (in whole points) at the printer's own resolution, the whole sheet of paper.
    EXPECT_NEAR(page.Width, 595 / 72.0 * page.PixelsPerInch, 2);
    // At 1200 pixels per inch, for instance, 842 points come to 14033 pixels; the margin of 2
    // takes up rounding.
    EXPECT_NEAR(page.Height, 842 / 72.0 * page.PixelsPerInch, 2);

    PlotPagina pagina;
    pagina.Setup(net.get(), sheet, bGeen, page.Width, page.Height, page.PixelsPerInch, true, false,
                 page.Colours > 2);
    TStringList failures;
    ASSERT_TRUE(PrintPlotPagina(printer, pagina, failures));
    EXPECT_TRUE(failures.empty());
    pagina.CleanUp();
    ExpectOneA4Page(Pdf("blad.pdf"));

    // One page as a new user would look at it.
    const QString base = testutil::ScreenshotDir() + QStringLiteral("/print_pdf_blad");
    QProcess ppm;
    ppm.start(QStringLiteral("pdftoppm"),
              {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
               QStringLiteral("-singlefile"), Pdf("blad.pdf"), base});
    // Also false when pdftoppm could not be started, so a missing tool fails the test here.
    ASSERT_TRUE(ppm.waitForFinished(testutil::SafetyNetMs));
    EXPECT_EQ(ppm.exitCode(), 0) << ppm.readAllStandardError().toStdString();
    // With -singlefile pdftoppm adds no page number to the name, just the extension.
    const QImage png(base + QStringLiteral(".png"));
    ASSERT_FALSE(png.isNull());
    // 100 pixels per inch: 827 x 1169; the frame 2 cm (79 pixels) from the edges.
    EXPECT_NEAR(png.width(), 827, 1);
    EXPECT_NEAR(png.height(), 1169, 1);
    EXPECT_EQ(png.pixelColor(20, 20), QColor(Qt::white));
    int darkest = 255;
    // 2 cm is 78.7 pixels at this resolution; the scan covers five columns on either side of 79.
    for (int x = 74; x <= 84; ++x) {
        darkest = std::min(darkest, png.pixelColor(x, 500).lightness());
    }
    EXPECT_LT(darkest, 128);
}

TEST_F(PrintFixture, VisiblePartIntoAPdf)
{
    QPrinter printer(QPrinter::HighResolution);
    A4Pdf(printer, Pdf("scherm.pdf"));
    // Has to follow A4Pdf, which sets the printer to colour.
    printer.setColorMode(QPrinter::GrayScale);
    TStringList failures;
    ASSERT_TRUE(PrintSchermOpPrinter(printer, *net, sheet, TRect{-1000, 300, 1400, 1500}, true,
                                     false, failures));
    EXPECT_TRUE(failures.empty());
    ExpectOneA4Page(Pdf("scherm.pdf"));
    // The scale is global and also concerns drawing on the screen, so printing must leave it at 1.
    EXPECT_FLOAT_EQ(DpiScale, 1.0f);
}

TEST_F(PrintFixture, PrinterThatCannotStartReportsFailure)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The folders geen/map are not created, so the PDF file cannot be opened and printing cannot
    // begin.
    printer.setOutputFileName(dir.filePath(QStringLiteral("geen/map/blad.pdf")));
    PlotPagina pagina;
    pagina.Setup(net.get(), sheet, bGeen, 4200, 5940, 508, true, false, true);
    TStringList failures;
    EXPECT_FALSE(PrintPlotPagina(printer, pagina, failures));
}

} // namespace
} // namespace kelvo
