// The printed sheet page and the printed view: title-block contents by kind, the page drawn on a
// recording canvas (layers, their order, what is left out) and on pictures in memory (the view
// cut off at its frame, white outside it).

#include "base/localesettings.h"
#include "base/numberformat.h"
#include "base/printutil.h"
#include "editing/editfuncs.h"
#include "model/nieuw.h"
#include "model/opties.h"
#include "poppler.h"
#include "render/omgeving.h"
#include "render/paintercanvas.h"
#include "render/printpage.h"
#include "render/recordingcanvas.h"
#include "reports/info.h"
#include "screenshot.h"
#include "sheetpicture.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace kelvo {
namespace {

constexpr TColor kHeatmapKleur = 0x00123456;

LocaleSettings DutchDates()
{
    LocaleSettings s = CurrentLocaleSettings();
    s.shortDateFormat = "dd-mm-yyyy";
    s.dateSeparator = '-';
    s.timeSeparator = ':';
    return s;
}

TDateTime Nu()
{
    return EncodeDate(2024, 3, 7) + (9 * 3600 + 5 * 60 + 7) / 86400.0;
}

// ---------------------------------------------------------------------------------------------
// Title-block lines

class TitleBlockLinesTest : public ::testing::Test {
protected:
    ScopedLocaleSettings locale{DutchDates()};
    std::unique_ptr<TNetwerk> net = NieuwNetwerk();
    TSheet *sheet = nullptr;

    void SetUp() override
    {
        net->FileNaam = "/data/locaties/tracé A.kln";
        net->Commentaar = {"regel 1", "regel 2"};
        net->ExtraCommentaar = {"extra"};
        auto s = CreateSheet(net.get());
        s->Naam = "Blad A";
        s->Commentaar = {"bladregel"};
        sheet = s.get();
        net->SheetLijst.push_back(std::move(s));
        net->Eigenschappen->Klant = "Netbeheer";
        net->Eigenschappen->Project = "Tracé";
        net->Eigenschappen->Door = "JB";
        net->Eigenschappen->Datum = EncodeDate(2024, 1, 2);
        net->Omgeving->Lay = lBurriedNoDrying;
    }

    TStringList Lines(std::int32_t kind, TBerekening b = bGeen)
    {
        return TitleBlockLines(kind, *net, sheet, b, Nu());
    }
};

TEST_F(TitleBlockLinesTest, TheDateHasTheFormOfTheLanguageNotOfTheMachine)
{
    LocaleSettings us = CurrentLocaleSettings();
    us.shortDateFormat = "mm/dd/yy";
    us.dateSeparator = '/';
    ScopedLocaleSettings american(us);
    EXPECT_EQ(Lines(5)[1], "Datum: 07-03-2024 9:05:07");
    EXPECT_EQ(Lines(13).back(), "Datum: 02-01-2024");
}

TEST_F(TitleBlockLinesTest, EveryKind)
{
    const std::string locatie = "Locatie: tracé A.kln";
    const std::string datum = "Datum: 07-03-2024 9:05:07";
    EXPECT_EQ(Lines(4), (TStringList{locatie}));
    EXPECT_EQ(Lines(5), (TStringList{locatie, datum}));
    EXPECT_EQ(Lines(6), (TStringList{locatie, datum, "Programma: Kelvo " + AppVersionText}));
    EXPECT_EQ(Lines(7), (TStringList{locatie, datum, "regel 1", "regel 2"}));
    EXPECT_EQ(Lines(8), (TStringList{"regel 1", "regel 2"}));
    EXPECT_EQ(Lines(9), (TStringList{"extra"}));
    EXPECT_EQ(Lines(10), (TStringList{"Blad: Blad A", "bladregel"}));
    EXPECT_EQ(Lines(11, bTemp), (TStringList{"Berekening  : temperatuur", ""}));
    EXPECT_EQ(Lines(12), Lines(5));
    EXPECT_EQ(Lines(13),
              (TStringList{"Klant: Netbeheer", "Project: Tracé", "Door: JB", "Datum: 02-01-2024"}));
    TStringList omgeving;
    AddOmgevingInfoLines(*net, omgeving, true);
    EXPECT_EQ(Lines(14), omgeving);
    EXPECT_EQ(Lines(14).front(),
              "Grondtemperatuur: " + FloatToCompactStr(net->Omgeving->ThetaAmb_Ondergronds) +
                  " °C");
    for (const std::int32_t kind : {0, 1, 2, 3, 15, -1}) {
        EXPECT_TRUE(Lines(kind).empty()) << kind;
    }
}

TEST_F(TitleBlockLinesTest, CalculationInfoOnlyAfterATemperatureRun)
{
    EXPECT_TRUE(Lines(11, bStroom).empty());
    EXPECT_TRUE(Lines(11, bGeen).empty());
    EXPECT_TRUE(Lines(11, bMacro).empty());
}

TEST_F(TitleBlockLinesTest, PropertiesWithoutValuesGiveNothing)
{
    *net->Eigenschappen = TNetwerkEigenschappen{};
    EXPECT_TRUE(Lines(13).empty());
}

// ---------------------------------------------------------------------------------------------
// Setup and CleanUp

using testutil::PdfWord;

std::vector<PdfWord> PdfWords(const QString &pdf)
{
    std::vector<PdfWord> words = testutil::PdfWords(pdf);
    EXPECT_FALSE(words.empty()) << "pdftotext (poppler-utils) did not run";
    return words;
}

// Boxes of a line's words and of lines one under the other may touch; a word over another
// overlaps it by more than a point both ways.
void ExpectNoWordOverAnother(const std::vector<PdfWord> &words)
{
    for (std::size_t i = 0; i < words.size(); ++i) {
        for (std::size_t j = i + 1; j < words.size(); ++j) {
            const QRectF both = words[i].Box.intersected(words[j].Box);
            EXPECT_FALSE(both.width() > 1.0 && both.height() > 1.0)
                << words[i].Text.toStdString() << " over " << words[j].Text.toStdString();
        }
    }
}

int CountWords(const std::vector<PdfWord> &words, const QString &text)
{
    return static_cast<int>(std::count_if(words.begin(), words.end(),
                                          [&](const PdfWord &w) { return w.Text == text; }));
}

class PlotPaginaTest : public ::testing::Test {
protected:
    ScopedLocaleSettings locale{DutchDates()};
    std::unique_ptr<TNetwerk> net = NieuwNetwerk();
    TSheet *sheet = nullptr;
    QTemporaryDir dir;
    PlotPagina pagina;
    int klokCalls = 0;
    static constexpr int PdfResolution = 508;

    // Prints the sheet (whole, or its selection) on an A4 page without margins into a PDF file
    // as the print dialog's PDF printer does; the page's size in pixels.
    QSize PrintA4(TNetwerk &netwerk, TSheet *on, bool heleBlad, const QString &pdf)
    {
        QPdfWriter writer(pdf);
        writer.setResolution(PdfResolution);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        SetDpiScale(PdfResolution);
        pagina.Setup(&netwerk, on, bGeen, writer.width(), writer.height(), PdfResolution, true,
                     false, heleBlad);
        EXPECT_TRUE(
            pagina.PlotNetwerk(painter, writer.width(), writer.height(), PdfResolution).empty());
        return {writer.width(), writer.height()};
    }

    void SetUp() override
    {
        CreateDefaultOptions();
        ASSERT_TRUE(testdraw::LoadSample(*net, "buizenblok_warmtebron_meetpunt"));
        sheet = net->SheetLijst.front().get();
        pagina.Klok = [this] {
            ++klokCalls;
            return Nu();
        };
        ResetDpiScale();
    }
    void TearDown() override
    {
        ResetDpiScale();
        FreeOptions();
    }

    void Cells(std::initializer_list<std::int32_t> kinds,
               std::initializer_list<std::int32_t> widths = {20, 20, 20, 20, 20})
    {
        std::int32_t i = 1;
        for (const std::int32_t k : kinds) {
            GlobalOptions->Plot_Footer_Item_Inhoud[i++] = k;
        }
        i = 1;
        for (const std::int32_t w : widths) {
            GlobalOptions->Plot_Footer_Item_Breedte[i++] = w;
        }
    }

    std::string WriteFile(const char *name, const QByteArray &bytes)
    {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName().toStdString();
    }

    void SetUpPage(bool heleBlad = true, TBerekening b = bGeen, bool kleur = true)
    {
        pagina.Setup(net.get(), sheet, b, 4200, 5940, 508, heleBlad, false, kleur);
    }
};

TEST_F(PlotPaginaTest, SetupFillsTheCellsByKindAndCleanUpEmptiesThem)
{
    QImage png(40, 20, QImage::Format_RGB32);
    png.fill(Qt::red);
    const std::string pngFile = dir.filePath(QStringLiteral("logo.png")).toStdString();
    ASSERT_TRUE(png.save(QString::fromStdString(pngFile)));
    const std::string txtFile = WriteFile("kop.txt", "eerste\r\ntweede\nderde\r\n");
    Cells({1, 2, 3, 2, 3});
    GlobalOptions->Plot_Footer_Item_FileNaam[2] = pngFile;
    GlobalOptions->Plot_Footer_Item_FileNaam[3] = txtFile;
    GlobalOptions->Plot_Footer_Item_FileNaam[4] = WriteFile("kapot.png", "geen plaatje");
    GlobalOptions->Plot_Footer_Item_FileNaam[5] = dir.filePath("ontbreekt.txt").toStdString();
    SetUpPage();

    EXPECT_TRUE(pagina.PlotFooter);
    EXPECT_FALSE(pagina.Pictures[1].isNull());
    EXPECT_EQ(pagina.Pictures[2].size(), QSize(40, 20));
    ASSERT_NE(pagina.Strings[3], nullptr);
    EXPECT_EQ(*pagina.Strings[3], (TStringList{"eerste", "tweede", "derde"}));
    // A picture that does not load and a missing text file leave their cells empty.
    EXPECT_TRUE(pagina.Pictures[4].isNull());
    EXPECT_TRUE(pagina.Strings[5] == nullptr || pagina.Strings[5]->empty());

    pagina.CleanUp();
    for (std::int32_t i = 1; i <= 5; ++i) {
        EXPECT_TRUE(pagina.Pictures[i].isNull()) << i;
        EXPECT_EQ(pagina.Strings[i], nullptr) << i;
    }
}

TEST_F(PlotPaginaTest, TitleBlockTextFilesInEitherEncodingAndAnyLineEnd)
{
    const struct {
        const char *bytes;
        TStringList lines;
    } cases[] = {
        {"\xEF\xBB\xBF"
         "caf\xC3\xA9\rtwee",
         {"caf\xC3\xA9", "twee"}},                          // mark, UTF-8, CR
        {"caf\xE9\n\nnoot\n", {"caf\xC3\xA9", "", "noot"}}, // ANSI; an empty line kept
        {"", {}},
    };
    for (const auto &c : cases) {
        TStringList lines;
        EXPECT_TRUE(LeesTekstbestand(WriteFile("cel.txt", QByteArray(c.bytes)), lines)) << c.bytes;
        EXPECT_EQ(lines, c.lines) << c.bytes;
    }
    TStringList lines;
    EXPECT_FALSE(LeesTekstbestand(dir.filePath("ontbreekt.txt").toStdString(), lines));
    EXPECT_TRUE(lines.empty());
}

TEST_F(PlotPaginaTest, ANarrowCellGetsNoContentAndTheClockIsReadOnce)
{
    Cells({5, 6, 7, 12, 4}, {0, 20, 20, 20, 20});
    SetUpPage();
    EXPECT_EQ(pagina.Strings[1], nullptr);
    ASSERT_NE(pagina.Strings[2], nullptr);
    EXPECT_EQ((*pagina.Strings[2])[1], "Datum: 07-03-2024 9:05:07");
    EXPECT_EQ(*pagina.Strings[4], (TStringList{(*pagina.Strings[2])[0], (*pagina.Strings[2])[1]}));
    EXPECT_EQ(klokCalls, 1);
}

TEST_F(PlotPaginaTest, WithoutTitleBlockNoContentIsBuilt)
{
    GlobalOptions->Plot_Footer_BreedteOpHoogte = 0;
    SetUpPage();
    EXPECT_FALSE(pagina.PlotFooter);
    for (std::int32_t i = 1; i <= 5; ++i) {
        EXPECT_TRUE(pagina.Pictures[i].isNull());
        EXPECT_EQ(pagina.Strings[i], nullptr);
    }
}

TEST_F(PlotPaginaTest, TextLinesStopAtTheCellBottom)
{
    const std::string many = WriteFile("lang.txt", QByteArray("regel\n").repeated(200));
    Cells({3, 0, 0, 0, 0}, {100, 0, 0, 0, 0});
    GlobalOptions->Plot_Footer_Item_FileNaam[1] = many;
    SetUpPage();
    RecordingCanvas canvas(CanvasKind::Paper, 508);
    SetDpiScale(508);
    pagina.PlotNetwerk(canvas, 4200, 5940, 508);
    const PlotPageLayout l = pagina.Layout(4200, 5940, 508);
    const TRect inner = l.Cells[0].Inner;
    const TRect text = l.Cells[0].Text;
    std::vector<CanvasCall> lines;
    for (const CanvasCall &c : canvas.Of(CanvasOp::TextRect)) {
        if (c.Text.rfind("regel", 0) == 0) {
            lines.push_back(c);
        }
    }
    ASSERT_GT(lines.size(), 2u);
    // 10 percent of the cell height, scaled to the page's resolution, but at least the page's
    // readable 6 points.
    const std::int32_t size = TitleCellFontSize(10, inner, DpiScale, 6);
    EXPECT_EQ(size, 6);
    EXPECT_EQ(l.TitleMinimumFontPixels, 43);
    const std::int32_t lineHeight = Round(size * 508 / 72.0);
    for (const CanvasCall &c : lines) {
        // Within the cell's text area, started at its left edge, each line whole above its
        // bottom; the text area lies inside the narrowed cell, off its lines.
        EXPECT_EQ((TRect{c.Args[0], c.Args[1], c.Args[2], c.Args[3]}), text);
        EXPECT_EQ(c.Args[4], text.Left);
        EXPECT_LE(c.Args[5] + lineHeight, text.Bottom);
        EXPECT_EQ(c.Font.Name, "Arial");
    }
    EXPECT_GT(text.Left, inner.Left);
    EXPECT_LT(text.Right, inner.Right);
    EXPECT_GT(text.Top, inner.Top);
    EXPECT_EQ(lines.front().Args[5], text.Top);
    const auto expected = static_cast<std::size_t>((text.Bottom - text.Top) / lineHeight);
    EXPECT_EQ(lines.size(), expected);
    EXPECT_EQ(lines[1].Args[5] - lines[0].Args[5], lineHeight);
    EXPECT_EQ(lines[0].Font.Size, size);
    // The last line written says how many are left out.
    EXPECT_EQ(lines.back().Text, "regel (+" + std::to_string(200 - expected) + " regels)");
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        EXPECT_EQ(lines[i].Text, "regel");
    }
}

// The location's comment of eight lines in a title-block cell of room for three: three lines
// written, the third saying that five more are left out; in English too.
TEST_F(PlotPaginaTest, ATitleBlockCellSaysItHoldsMoreThanItShows)
{
    net->Commentaar.clear();
    for (int i = 1; i <= 8; ++i) {
        net->Commentaar.push_back("Opmerking " + std::to_string(i));
    }
    Cells({8, 0, 0, 0, 0}, {100, 0, 0, 0, 0});
    GlobalOptions->Plot_Footer_BreedteOpHoogte = 20;
    GlobalOptions->Plot_Footer_Item_TekstGrootte[1] = 20;
    const auto written = [&] {
        SetUpPage();
        RecordingCanvas canvas(CanvasKind::Paper, 508);
        SetDpiScale(508);
        pagina.PlotNetwerk(canvas, 4200, 5940, 508);
        std::vector<std::string> texts;
        for (const CanvasCall &c : canvas.Of(CanvasOp::TextRect)) {
            if (c.Text.rfind("Opmerking", 0) == 0) {
                texts.push_back(c.Text);
            }
        }
        return texts;
    };
    std::vector<std::string> texts = written();
    ASSERT_GE(texts.size(), 2u);
    ASSERT_LT(texts.size(), 8u);
    const std::size_t hidden = 8 - texts.size();
    EXPECT_EQ(texts.back(), "Opmerking " + std::to_string(texts.size()) + " (+" +
                                std::to_string(hidden) + " regels)");
    // Room for all eight: all of them, no count.
    GlobalOptions->Plot_Footer_BreedteOpHoogte = 4;
    GlobalOptions->Plot_Footer_Item_TekstGrootte[1] = 5;
    texts = written();
    ASSERT_EQ(texts.size(), 8u);
    EXPECT_EQ(texts.back(), "Opmerking 8");
}

TEST_F(PlotPaginaTest, ALineThatWouldStartAtTheCellBottomIsNotWritten)
{
    // A block of 576 pixels high (3456 / 6, with a right margin of 344 pixels) leaves 570
    // inside the gaps and 560 for the text below its top padding; at 7 percent the font has 8
    // points, 56 pixels at 508 pixels per inch: exactly ten lines fit, and the eleventh would
    // start on the bottom of the text area.
    const std::string many = WriteFile("lang.txt", QByteArray("regel\n").repeated(50));
    Cells({3, 0, 0, 0, 0}, {100, 0, 0, 0, 0});
    GlobalOptions->Plot_Footer_Item_FileNaam[1] = many;
    GlobalOptions->Plot_MargeRechts = 1.72;
    GlobalOptions->Plot_Footer_BreedteOpHoogte = 6;
    GlobalOptions->Plot_Footer_Item_TekstGrootte[1] = 7;
    SetUpPage();
    const TRect inner = pagina.Layout(4200, 5940, 508).Cells[0].Text;
    ASSERT_EQ(inner.Bottom - inner.Top, 560);
    RecordingCanvas canvas(CanvasKind::Paper, 508);
    SetDpiScale(508);
    pagina.PlotNetwerk(canvas, 4200, 5940, 508);
    std::vector<std::int32_t> tops;
    for (const CanvasCall &c : canvas.Of(CanvasOp::TextRect)) {
        if (c.Text.rfind("regel", 0) == 0) {
            tops.push_back(c.Args[5]);
            EXPECT_EQ(c.Font.Size, 8);
        }
    }
    ASSERT_EQ(tops.size(), 10u);
    EXPECT_EQ(tops.front(), inner.Top);
    EXPECT_EQ(tops.back(), inner.Bottom - 56);
}

// Title-block cells of room for one line, from one too narrow for a character to one with room
// to spare, each holding a file whose first line is empty: the page prints, every word of the
// block stands in its own cell, and where the count of the lines left out fits, it is there whole
// without the empty line's blank before it.
TEST_F(PlotPaginaTest, NarrowTitleBlockCellsWithAnEmptyFirstLinePrintTheirCount)
{
    const std::string file = WriteFile("kop.txt", "\nDatum: 07-03-2024\nKring 1\n");
    Cells({3, 3, 3, 3, 3}, {1, 2, 5, 12, 80});
    for (std::int32_t i = 1; i <= 5; ++i) {
        GlobalOptions->Plot_Footer_Item_FileNaam[i] = file;
        GlobalOptions->Plot_Footer_Item_TekstGrootte[i] = 10;
    }
    GlobalOptions->Plot_Footer_BreedteOpHoogte = 40;
    const QString pdf = dir.filePath(QStringLiteral("smal.pdf"));
    const QSize size = PrintA4(*net, sheet, true, pdf);
    const PlotPageLayout l = pagina.Layout(size.width(), size.height(), PdfResolution);
    ASSERT_TRUE(l.TitleBlock);
    testutil::SaveScreenshot(
        testutil::RenderPdfPage(pdf, 1, 100, dir.filePath(QStringLiteral("smal"))),
        QStringLiteral("print_narrow_title_cells"));
    const auto points = [](std::int32_t pixels) { return pixels * 72.0 / PdfResolution; };
    const std::vector<PdfWord> words = PdfWords(pdf);
    int counts = 0;
    for (const PdfWord &w : words) {
        if (w.Box.center().y() < points(l.TitleRect.Top)) {
            continue; // the drawing
        }
        // A word of the block within one cell's text area (a point of slack for the font).
        bool inCell = false;
        for (const TitleBlockCell &cell : l.Cells) {
            inCell = inCell || (cell.Drawn && w.Box.left() >= points(cell.Text.Left) - 1.0 &&
                                w.Box.right() <= points(cell.Text.Right) + 1.0);
        }
        EXPECT_TRUE(inCell) << w.Text.toStdString() << " at " << w.Box.left();
        EXPECT_NE(w.Text, QStringLiteral("Datum:")) << "a second line in a cell of one";
        counts += w.Text == QStringLiteral("(+2") ? 1 : 0;
    }
    // The two cells wide enough for the count hold it whole.
    EXPECT_EQ(counts, 2);
    EXPECT_EQ(CountWords(words, QStringLiteral("regels)")), 2);
}

// Drawings whose height sets the scale, with no inner margin (the sample under title blocks of
// several heights, and the sample with a text far below it, much taller than wide), read from
// the printed PDF alone: nothing of the drawing or its rulers stands above the frame (the top
// ruler's numbers within it), and the depth numbers and the deepest text stand above the title
// block. The layout gives only the frame and the title block, which do not depend on the
// drawing.
TEST_F(PlotPaginaTest, ATallDrawingWithoutInnerMarginKeepsItsRulersInsideTheFrame)
{
    GlobalOptions->Plot_BinnenMarge = 0;
    auto deep = CreateTekst(net.get());
    deep->Tekst = {"Onderkant"};
    AddTekstPresentatie(*deep, sheet, 0, 12000)->TekstGrootte = 60;
    for (const bool narrow : {false, true}) {
        if (narrow) {
            net->TekstLijst.push_back(std::move(deep));
            RefreshLabels(*net, DefaultView.get(), bGeen, true, false);
        }
        for (const std::int32_t ratio : {1, 2, 20}) {
            SCOPED_TRACE(testing::Message() << ratio << (narrow ? " narrow" : ""));
            GlobalOptions->Plot_Footer_BreedteOpHoogte = ratio;
            const QString pdf = dir.filePath(QStringLiteral("hoog.pdf"));
            const QSize size = PrintA4(*net, sheet, true, pdf);
            const PlotPageLayout l = pagina.Layout(size.width(), size.height(), PdfResolution);
            ASSERT_TRUE(l.TitleBlock);
            if (ratio == 2) {
                testutil::SaveScreenshot(
                    testutil::RenderPdfPage(pdf, 1, 100, dir.filePath(QStringLiteral("hoog"))),
                    narrow ? QStringLiteral("print_hoog_smal_zonder_binnenmarge")
                           : QStringLiteral("print_hoog_zonder_binnenmarge"));
            }
            const auto points = [](std::int32_t pixels) { return pixels * 72.0 / PdfResolution; };
            const std::vector<PdfWord> words = PdfWords(pdf);
            // The rulers' numbers (and labels' numbers): every number above the title block's
            // texts.
            int numbers = 0;
            double top = 1e9;
            double deepest = 0;
            for (const PdfWord &w : words) {
                bool number = false;
                w.Text.toInt(&number);
                if (number && w.Box.top() < points(l.TitleRect.Top) - 12.0) {
                    ++numbers;
                    top = std::min(top, w.Box.top());
                    deepest = std::max(deepest, w.Box.bottom());
                    EXPECT_GE(w.Box.left(), points(l.Frame.Left) - 0.5) << w.Text.toStdString();
                }
            }
            EXPECT_GE(numbers, 6);
            // A word's box is the font's whole height, above the ink of its digits: a number at
            // the top of the frame may reach a point above the line (a ruler band left out of
            // the height puts it 6.8 points above).
            EXPECT_GE(top, points(l.Frame.Top) - 1.0) << "the top ruler above the frame";
            EXPECT_LE(deepest, points(l.TitleRect.Top) + 0.5) << "a number in the title block";
            int texts = 0;
            for (const PdfWord &w : words) {
                if (w.Text == QStringLiteral("Onderkant")) {
                    ++texts;
                    EXPECT_LE(w.Box.bottom(), points(l.TitleRect.Top) + 0.5)
                        << "the deepest text in the title block";
                }
            }
            EXPECT_EQ(texts, narrow ? 1 : 0);
        }
    }
}

template <typename Test> std::size_t FirstCall(const RecordingCanvas &canvas, Test &&test)
{
    const auto it = std::find_if(canvas.Calls.begin(), canvas.Calls.end(), test);
    return static_cast<std::size_t>(it - canvas.Calls.begin());
}

bool IsText(const CanvasCall &c, const std::string &text)
{
    return (c.Op == CanvasOp::Text || c.Op == CanvasOp::TextRect) && c.Text == text;
}

class PlotLayersTest : public PlotPaginaTest {
protected:
    TTekst *tekst = nullptr;

    void SetUp() override
    {
        PlotPaginaTest::SetUp();
        auto t = CreateTekst(net.get());
        t->Tekst = {"Tekst op blad"};
        auto *p = AddTekstPresentatie(*t, sheet, -800, -300);
        p->TekstKleur = 0x000000FF;
        p->TekstGrootte = 10;
        tekst = t.get();
        net->TekstLijst.push_back(std::move(t));
        THeatmap &map = *net->Omgeving->HeatMap;
        for (int i = 0; i < 3; ++i) {
            auto item = std::make_unique<THeatmapItem>();
            item->Rect = TRect{-1000 + 400 * i, 500, -600 + 400 * i, 900};
            item->Kleur = kHeatmapKleur;
            item->Temperatuur = 30 + i;
            map.Items.push_back(std::move(item));
        }
        RefreshLabels(*net, DefaultView.get(), bGeen, true, false);
        ResetTekenAttributen(*net, false, bGeen);
    }

    std::unique_ptr<RecordingCanvas> Plot(bool heleBlad, bool kleurenPrinter = true)
    {
        SetUpPage(heleBlad, bGeen, kleurenPrinter);
        auto canvas = std::make_unique<RecordingCanvas>(CanvasKind::Paper, 508);
        SetDpiScale(508);
        EXPECT_TRUE(pagina.PlotNetwerk(*canvas, 4200, 5940, 508).empty());
        return canvas;
    }

    // Every text and circle of the drawing lies within the drawing's frame; the rulers' numbers
    // lie beside it, in their bands, and none inside it.
    void ExpectObjectsClearOfTheRulers(const RecordingCanvas &canvas, std::size_t atLeast)
    {
        const PlotPageLayout l = pagina.Layout(4200, 5940, 508);
        const auto textBox = [](const CanvasCall &c) {
            const std::int32_t h = std::max(1, Round(c.Font.Size * 508 / 72.0));
            const auto w = static_cast<std::int32_t>(c.Text.size()) * std::max(1, h / 2);
            return TRect{c.Args[0], c.Args[1], c.Args[0] + w, c.Args[1] + h};
        };
        const auto within = [](const TRect &b, const TRect &in) {
            return b.Left >= in.Left && b.Top >= in.Top && b.Right <= in.Right &&
                   b.Bottom <= in.Bottom;
        };
        // The drawing is drawn within its clip; the rulers follow it without one.
        const std::size_t clipped = FirstCall(
            canvas, [](const CanvasCall &c) { return c.Op == CanvasOp::Clip && !c.Args.empty(); });
        const std::size_t released = FirstCall(
            canvas, [](const CanvasCall &c) { return c.Op == CanvasOp::Clip && c.Args.empty(); });
        ASSERT_LT(released, canvas.Calls.size());
        EXPECT_EQ(canvas.Calls[clipped].Args,
                  (std::vector<std::int32_t>{l.Drawing.Left, l.Drawing.Top, l.Drawing.Right,
                                             l.Drawing.Bottom}));
        const QRegularExpression hundreds(QStringLiteral("^-?([1-9][0-9]*00|0)$"));
        std::size_t objects = 0;
        std::size_t numbers = 0;
        std::int32_t tickLength = 0;
        for (std::size_t i = 0; i < canvas.Calls.size(); ++i) {
            const CanvasCall &c = canvas.Calls[i];
            if (i > released) {
                if (c.Op == CanvasOp::Text &&
                    hundreds.match(QString::fromStdString(c.Text)).hasMatch()) {
                    ++numbers;
                    const TRect b = textBox(c);
                    EXPECT_TRUE(within(b, l.Rulers.Top) || b.Right <= l.Rulers.Left.Right)
                        << c.Text << " at " << b.Left << "," << b.Top;
                    EXPECT_FALSE(b.Left < l.Drawing.Right && b.Right > l.Drawing.Left &&
                                 b.Top < l.Drawing.Bottom && b.Bottom > l.Drawing.Top)
                        << c.Text;
                    EXPECT_EQ(Round(c.Font.Size * 508 / 72.0 * 72.0 / 508), 7);
                }
                if (c.Op == CanvasOp::LineTo && c.Args[0] == c.Args[2] &&
                    c.Args[1] == l.Drawing.Top) {
                    tickLength = c.Args[1] - c.Args[3];
                }
                continue;
            }
            if (i < clipped) {
                continue;
            }
            TRect b;
            if (c.Op == CanvasOp::Text) {
                b = textBox(c);
            } else if (c.Op == CanvasOp::Ellipse) {
                b = TRect{c.Args[0], c.Args[1], c.Args[2], c.Args[3]};
            } else {
                continue;
            }
            ++objects;
            EXPECT_TRUE(within(b, l.Drawing)) << c.Text << " at " << b.Left << "," << b.Top;
        }
        EXPECT_GE(objects, atLeast);
        EXPECT_GE(numbers, 4u);
        // The top ruler's ticks point up from the drawing's edge, 1.2 mm long.
        EXPECT_EQ(tickLength, PrintMmToPixels(1.2, 508));
    }
};

TEST_F(PlotLayersTest, LayersInTheirOrderAfterTitleBlockAndFrame)
{
    const auto plot = Plot(true);
    const RecordingCanvas &canvas = *plot;
    const std::size_t n = canvas.Calls.size();
    const std::size_t frame = FirstCall(canvas, [](const CanvasCall &c) {
        return c.Op == CanvasOp::Polygon && c.Points.size() == 4 && c.Points[0] == TPoint{400, 400};
    });
    const std::size_t titleText = FirstCall(canvas, [](const CanvasCall &c) {
        return c.Op == CanvasOp::TextRect && c.Text.starts_with("Locatie:");
    });
    const std::size_t heatmap = FirstCall(canvas, [](const CanvasCall &c) {
        return c.Op == CanvasOp::Rectangle && c.Brush.Color == kHeatmapKleur;
    });
    const std::size_t legenda =
        FirstCall(canvas, [](const CanvasCall &c) { return IsText(c, "Betekenis"); });
    const std::size_t text =
        FirstCall(canvas, [](const CanvasCall &c) { return IsText(c, "Tekst op blad"); });
    const std::size_t circuit =
        FirstCall(canvas, [](const CanvasCall &c) { return c.Op == CanvasOp::Ellipse; });
    ASSERT_LT(titleText, n);
    ASSERT_LT(frame, n);
    ASSERT_LT(heatmap, n);
    ASSERT_LT(legenda, n);
    ASSERT_LT(text, n);
    ASSERT_LT(circuit, n);
    EXPECT_LT(titleText, frame);
    EXPECT_LT(frame, heatmap);
    EXPECT_LT(heatmap, legenda);
    EXPECT_LT(legenda, text);
    EXPECT_LT(text, circuit);
    // The rulers come last: the final text is a ruler number.
    std::size_t lastEllipse = 0;
    std::size_t lastText = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (canvas.Calls[i].Op == CanvasOp::Ellipse) {
            lastEllipse = i;
        }
        if (canvas.Calls[i].Op == CanvasOp::Text) {
            lastText = i;
        }
    }
    EXPECT_GT(lastText, lastEllipse);
    // No grid dots, no ground or air fill on paper.
    EXPECT_EQ(canvas.Count(CanvasOp::Pixels), 0u);
}

// The heat-map legend on the preview is the legend of the printed page: its place from the page's
// layout (beside the drawing here, where the map covers the drawing's corner), inside the
// frame, with a text of 8 points on paper and about that on the preview, drawn at the screen's
// font resolution on a page a tenth the printer's size.
TEST_F(PlotLayersTest, TheHeatMapLegendOfThePreviewIsThatOfThePage)
{
    THeatmap &map = *net->Omgeving->HeatMap;
    for (int i = 0; i < 16; ++i) {
        auto item = std::make_unique<THeatmapLegendaItem>();
        item->Kleur = 0x0000A0 + i;
        item->Tekst = std::to_string(15 + 5 * i) + "..." + std::to_string(20 + 5 * i);
        map.LegendaItems.push_back(std::move(item));
    }
    SetUpPage(true);
    struct Page {
        std::int32_t width, height, ppi, fontDpi;
        float dpiScale;
    };
    const Page pages[] = {{4200, 5940, 508, 508, 96.0f / 508}, {420, 594, 51, 96, 1.0f}};
    std::vector<TRect> boxes;
    std::vector<double> textHeights;
    for (const Page &page : pages) {
        RecordingCanvas canvas(CanvasKind::Paper, page.fontDpi);
        DpiScale = page.dpiScale;
        EXPECT_TRUE(pagina.PlotNetwerk(canvas, page.width, page.height, page.ppi).empty());
        const PlotPageLayout l = pagina.Layout(page.width, page.height, page.ppi);
        ASSERT_TRUE(l.Legend.Shown);
        EXPECT_TRUE(l.Legend.Beside);
        const auto header = std::find_if(canvas.Calls.begin(), canvas.Calls.end(),
                                         [](const CanvasCall &c) { return IsText(c, "°C"); });
        ASSERT_NE(header, canvas.Calls.end());
        // The legend's box: the white rectangle drawn last before its header.
        TRect box{};
        for (auto it = canvas.Calls.begin(); it != header; ++it)
            if (it->Op == CanvasOp::Rectangle && it->Brush.Color == 0xFFFFFF)
                box = TRect{it->Args[0], it->Args[1], it->Args[2], it->Args[3]};
        EXPECT_EQ(box, l.Legend.Box);
        EXPECT_GE(box.Top, l.Frame.Top) << page.ppi;
        EXPECT_LE(box.Bottom, l.Frame.Bottom) << page.ppi;
        EXPECT_LE(box.Right, l.Frame.Right) << page.ppi;
        EXPECT_GE(box.Left, l.Drawing.Right) << page.ppi;
        // Every legend item's swatch in its row, in the item's colour.
        for (std::int32_t i = 0; i < 16; ++i) {
            const TRect swatch = PaperLegendSwatch(l.Legend, i);
            EXPECT_TRUE(std::any_of(canvas.Calls.begin(), canvas.Calls.end(),
                                    [&](const CanvasCall &c) {
                                        return c.Op == CanvasOp::Rectangle &&
                                               c.Brush.Color == 0x0000A0 + i &&
                                               TRect{c.Args[0], c.Args[1], c.Args[2], c.Args[3]} ==
                                                   swatch;
                                    }))
                << i;
        }
        boxes.push_back(box);
        textHeights.push_back(Round(header->Font.Size * page.fontDpi / 72.0) * 72.0 / page.ppi);
    }
    EXPECT_NEAR(textHeights[0], 8.0, 0.2);
    EXPECT_NEAR(textHeights[1], 8.0, 1.5);
    // The preview's box is the printed one at a tenth of the size.
    EXPECT_NEAR((boxes[1].Bottom - boxes[1].Top) / 594.0, (boxes[0].Bottom - boxes[0].Top) / 5940.0,
                0.01);
    EXPECT_NEAR((boxes[1].Right - boxes[1].Left) / 420.0, (boxes[0].Right - boxes[0].Left) / 4200.0,
                0.01);
}

// The drawing stays within its frame and the rulers beside it: no text or circle of the
// drawing lies under a ruler, not even the text at the top left of what is drawn.
TEST_F(PlotLayersTest, TheObjectsKeepClearOfTheRulers)
{
    // A text that is the top left of everything drawn: only the fortieth of the extents lies
    // between it and the clip's corner.
    auto corner = CreateTekst(net.get());
    corner->Tekst = {"Linksboven"};
    AddTekstPresentatie(*corner, sheet, -1800, -700)->TekstGrootte = 10;
    net->TekstLijst.push_back(std::move(corner));
    RefreshLabels(*net, DefaultView.get(), bGeen, true, false);
    ResetTekenAttributen(*net, false, bGeen);
    ExpectObjectsClearOfTheRulers(*Plot(true), 10u);
}

TEST_F(PlotLayersTest, SelectionDoesNotChangeThePaper)
{
    const auto plainPlot = Plot(true);
    const RecordingCanvas &plain = *plainPlot;
    for (auto &tak : net->TakLijst) {
        tak->Selected = true;
    }
    tekst->Selected = true;
    net->LegendaLijst.front()->Selected = true;
    const auto selectedPlot = Plot(true);
    const RecordingCanvas &selected = *selectedPlot;
    ASSERT_EQ(plain.Calls.size(), selected.Calls.size());
    for (std::size_t i = 0; i < plain.Calls.size(); ++i) {
        EXPECT_EQ(plain.Calls[i].Op, selected.Calls[i].Op) << i;
        EXPECT_EQ(plain.Calls[i].Args, selected.Calls[i].Args) << i;
        EXPECT_EQ(plain.Calls[i].Brush, selected.Calls[i].Brush) << i;
        EXPECT_EQ(plain.Calls[i].Pen, selected.Calls[i].Pen) << i;
    }
}

// The sample's sheet on A4 is drawn at about 1:50: its labels, texts and legend grow to 6
// points on paper, the labels of neighbouring circuits keep clear of each other and of the
// legend, each moved away from its circuit keeps a line to it, and all of it lies within the
// drawing.
// Sixty labelled circuits in a row could only be given that room by shrinking the drawing to
// nothing: the page keeps the drawing's scale, the labels keep within the row at the readable
// size, and a label without room there is left out.
TEST_F(PlotPaginaTest, TextsGrowToTheReadableSizeWhereThereIsRoom)
{
    const auto layout = [&](const TNetwerk &n) {
        return LayoutSheetPage(*GlobalOptions, true, true, 4960, 7016, 600, n,
                               n.SheetLijst.front().get(), false, true, PaperFontLines());
    };
    RefreshLabels(*net, DefaultView.get(), bGeen, true, false);
    const SheetPageLayout s = layout(*net);
    ASSERT_TRUE(s.Page.HasDrawing);
    EXPECT_GT(s.Labels.MinTextSize, 10);
    EXPECT_GE(s.Labels.MinTextSize, s.Page.MinTextSize);
    EXPECT_TRUE(LeftOutLabels(*net, sheet, false, s.Labels, s.LabelShifts).empty());
    const std::vector<TRect> boxes = CircuitLabelBoxes(*net, sheet, false, s.Labels, s.LabelShifts);
    ASSERT_EQ(boxes.size(), 4u);
    const auto meet = [](const TRect &a, const TRect &b) {
        return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
    };
    const auto inside = [](const TRect &a, const TRect &in) {
        return a.Left >= in.Left && a.Top >= in.Top && a.Right <= in.Right && a.Bottom <= in.Bottom;
    };
    const TLegenda &legenda = *net->LegendaLijst.front();
    const auto &lp = static_cast<const TLegendaPresentatie &>(*legenda.Presentaties.front());
    const double scale = PaperLegendaScale(legenda, lp, s.Labels.MinTextSize);
    // The legend's cells hold their texts at the readable size, as large as it needs.
    EXPECT_GE(scale, 1.0);
    EXPECT_GE(PaperCellTextSize(9, s.Labels.MinTextSize, scale) * scale,
              s.Labels.MinTextSize - 0.5);
    const TRect table{lp.X1, lp.Y1, lp.X2, lp.Y2};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_TRUE(inside(boxes[i], s.Page.Clip)) << i;
        EXPECT_FALSE(meet(boxes[i], table)) << i;
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            EXPECT_FALSE(meet(boxes[i], boxes[j])) << i << " " << j;
        }
    }
    // A label moved away from its circuit keeps a line to it (one beside its circuit needs
    // none); no line strikes through a label's text or the legend.
    EXPECT_LE(s.Leaders.size(), s.LabelShifts.size());
    std::vector<TRect> texts = boxes;
    texts.push_back(table);
    for (const LabelLeader &leader : s.Leaders) {
        for (int step = 1; step < 20; ++step) {
            const double x = leader.From.X + (leader.To.X - leader.From.X) * step / 20.0;
            const double y = leader.From.Y + (leader.To.Y - leader.From.Y) * step / 20.0;
            for (const TRect &box : texts) {
                EXPECT_FALSE(x > box.Left + 1 && x < box.Right - 1 && y > box.Top + 1 &&
                             y < box.Bottom - 1)
                    << "a leader through a text at " << x << ", " << y;
            }
        }
    }

    auto row = NieuwNetwerk();
    TStringList messages;
    ASSERT_EQ(LoadNetwerk(*row, KELVO_TEST_DATA_DIR "/render/zestig_circuits.kln", messages),
              lnGelezen);
    testdraw::PrepareForDrawing(*row);
    RefreshLabels(*row, DefaultView.get(), bGeen, true, false);
    const SheetPageLayout crowded = layout(*row);
    ASSERT_TRUE(crowded.Page.HasDrawing);
    {
        const QString pdf = dir.filePath(QStringLiteral("zestig.pdf"));
        PrintA4(*row, row->SheetLijst.front().get(), true, pdf);
        testutil::SaveScreenshot(
            testutil::RenderPdfPage(pdf, 1, 100, dir.filePath(QStringLiteral("zestig"))),
            QStringLiteral("print_zestig_circuits"));
    }
    // The labels are at the readable size: those without room around their circuits are left
    // out (their circuits marked), the others keep clear of each other.
    EXPECT_GE(crowded.Labels.MinTextSize, crowded.Page.MinTextSize);
    const std::vector<TRect> rowBoxes = CircuitLabelBoxes(
        *row, row->SheetLijst.front().get(), false, crowded.Labels, crowded.LabelShifts);
    const std::size_t leftOut = LeftOutLabels(*row, row->SheetLijst.front().get(), false,
                                              crowded.Labels, crowded.LabelShifts)
                                    .size();
    EXPECT_EQ(rowBoxes.size() + leftOut, 60u);
    EXPECT_GT(leftOut, 0u);
    for (std::size_t i = 0; i < rowBoxes.size(); ++i) {
        EXPECT_TRUE(inside(rowBoxes[i], crowded.Page.Clip)) << i;
        for (std::size_t j = i + 1; j < rowBoxes.size(); ++j) {
            EXPECT_FALSE(meet(rowBoxes[i], rowBoxes[j])) << i << " " << j;
        }
    }
    // No two lines to moved labels cross, on A4 at the resolutions of PDF writers and printers,
    // in portrait and landscape.
    const auto side = [](const TPoint &p, const TPoint &q, const TPoint &r) {
        const double v = (static_cast<double>(q.X) - p.X) * (static_cast<double>(r.Y) - p.Y) -
                         (static_cast<double>(q.Y) - p.Y) * (static_cast<double>(r.X) - p.X);
        return v > 0 ? 1 : (v < 0 ? -1 : 0);
    };
    const auto nameOf = [&](const LabelLeader &l) {
        for (const auto &tak : row->TakLijst) {
            for (const auto &p : tak->Presentaties) {
                if (p.get() == l.Presentatie) {
                    return tak->Naam;
                }
            }
        }
        return std::string("?");
    };
    std::size_t leaders = 0;
    for (const std::int32_t ppi : {300, 508, 600, 1200}) {
        for (const bool portrait : {true, false}) {
            SCOPED_TRACE(std::to_string(ppi) + (portrait ? " portrait" : " landscape"));
            const std::int32_t w = PrintMmToPixels(portrait ? 210 : 297, ppi);
            const std::int32_t h = PrintMmToPixels(portrait ? 297 : 210, ppi);
            const SheetPageLayout at =
                LayoutSheetPage(*GlobalOptions, true, true, w, h, ppi, *row,
                                row->SheetLijst.front().get(), false, true, PaperFontLines());
            leaders += at.Leaders.size();
            for (std::size_t i = 0; i < at.Leaders.size(); ++i) {
                for (std::size_t j = i + 1; j < at.Leaders.size(); ++j) {
                    const LabelLeader &a = at.Leaders[i];
                    const LabelLeader &b = at.Leaders[j];
                    EXPECT_FALSE(side(a.From, a.To, b.From) * side(a.From, a.To, b.To) < 0 &&
                                 side(b.From, b.To, a.From) * side(b.From, b.To, a.To) < 0)
                        << "the lines to the labels of " << nameOf(a) << " and " << nameOf(b)
                        << " cross";
                }
            }
        }
    }
    EXPECT_GT(leaders, 0u);
    PlotPagina page;
    page.Setup(row.get(), row->SheetLijst.front().get(), bGeen, 4960, 7016, 600, true, false, true);
    RecordingCanvas canvas(CanvasKind::Paper, 600);
    SetDpiScale(600);
    EXPECT_TRUE(page.PlotNetwerk(canvas, 4960, 7016, 600).empty());
    std::size_t written = 0;
    for (const CanvasCall &c : canvas.Of(CanvasOp::Text)) {
        ++written;
        EXPECT_GE(c.Font.Size, PaperMinimumPoints - 0.5) << c.Text;
    }
    EXPECT_GT(written, 0u) << "the rulers' numbers";
    EXPECT_GT(canvas.Count(CanvasOp::Ellipse), 60u) << "the cables are drawn";
}

// Two labelled circuits side by side, their centres 100 to 300 mm apart, printed on A4 into a
// PDF: whatever the distance, no word of the drawing is printed over another (the words'
// boxes as the PDF's reader finds them).
TEST_F(PlotPaginaTest, LabelsOfNeighbouringCircuitsArePrintedApart)
{
    TCircuit *links = nullptr;
    TCircuit *rechts = nullptr;
    for (const auto &tak : net->TakLijst) {
        if (tak->Naam == "Circuit links") {
            links = dynamic_cast<TCircuit *>(tak.get());
        }
        if (tak->Naam == "Circuit rechts") {
            rechts = dynamic_cast<TCircuit *>(tak.get());
        }
    }
    ASSERT_NE(links, nullptr);
    ASSERT_NE(rechts, nullptr);
    for (const double apart : {100.0, 125.0, 150.0, 175.0, 200.0, 300.0}) {
        SCOPED_TRACE(apart);
        rechts->Xpos[0] = links->Xpos[0] + apart;
        RefreshLabels(*net, DefaultView.get(), bGeen, true, false);
        const QString pdf = dir.filePath(QStringLiteral("naast_%1.pdf").arg(apart));
        PrintA4(*net, sheet, true, pdf);
        testutil::SaveScreenshot(
            testutil::RenderPdfPage(pdf, 1, 100, dir.filePath(QStringLiteral("naast"))),
            QStringLiteral("print_naast_%1").arg(apart));
        const std::vector<PdfWord> words = PdfWords(pdf);
        ASSERT_GT(words.size(), 10u);
        ExpectNoWordOverAnother(words);
        EXPECT_EQ(CountWords(words, QStringLiteral("XLPE")), 2) << "both labels printed";
    }
}

// The family among this machine's fonts whose lines are tallest for their size, and its height
// per em; none where no font has lines much taller than the estimate of the labels' lines.
std::pair<QString, double> TallestFont()
{
    std::pair<QString, double> tallest{QString(), 0.0};
    for (const QString &family : QFontDatabase::families()) {
        QFont font(family);
        font.setPixelSize(1000);
        if (QFontInfo(font).family() != family) {
            continue;
        }
        const double height = QFontMetricsF(font).height() / 1000.0;
        if (height > tallest.second && height < 2.0) {
            tallest = {family, height};
        }
    }
    return tallest;
}

// Every label and text of the sample printed in the font of this machine whose lines are tallest
// (taller than 1.5 text sizes): the lines of a block, one under the other, stand as far apart as
// the font is tall (its ascent and descent, as the PDF's reader finds the words' boxes), and no
// word is printed over another. The layout takes the lines' height from the font printed with,
// not from an estimate made for another font.
TEST_F(PlotPaginaTest, PrintedLinesOfATextBlockStandAsFarApartAsTheirFontIsTall)
{
    const auto [family, height] = TallestFont();
    if (height * 96.0 / 72.0 < 1.1 * LabelLineFactor) {
        GTEST_SKIP() << "no font here has lines taller than 1.5 text sizes";
    }
    for (const auto &tak : net->TakLijst) {
        for (const auto &p : tak->Presentaties) {
            p->Lettertype = family.toStdString();
        }
    }
    for (const auto &tekst : net->TekstLijst) {
        for (const auto &p : tekst->Presentaties) {
            p->Lettertype = family.toStdString();
        }
    }
    RefreshLabels(*net, DefaultView.get(), bGeen, true, false);
    const QString pdf = dir.filePath(QStringLiteral("regels.pdf"));
    PrintA4(*net, sheet, true, pdf);
    testutil::SaveScreenshot(
        testutil::RenderPdfPage(pdf, 1, 100, dir.filePath(QStringLiteral("regels"))),
        QStringLiteral("print_hoge_letter"));
    const std::vector<PdfWord> words = PdfWords(pdf);
    ASSERT_GT(words.size(), 10u);
    ExpectNoWordOverAnother(words);
    int pairs = 0;
    for (const PdfWord &upper : words) {
        for (const PdfWord &lower : words) {
            // The next line of the same block: starting where the upper one starts, below it
            // by less than a line and a half.
            const double h = upper.Box.height();
            if (std::abs(lower.Box.left() - upper.Box.left()) > 0.5 ||
                lower.Box.top() <= upper.Box.top() + h / 2 ||
                lower.Box.top() > upper.Box.top() + 1.5 * h) {
                continue;
            }
            ++pairs;
            EXPECT_GE(lower.Box.top(), upper.Box.bottom() - 0.05 * h)
                << lower.Text.toStdString() << " under " << upper.Text.toStdString() << " in "
                << family.toStdString();
        }
    }
    EXPECT_GE(pairs, 6) << "the labels' lines";
}

// Four labelled circuits side by side with 15 to 20 mm between their cables, printed whole and
// selected on A4 into a PDF: no word is printed over another, the first circuit's label is
// printed, every other label is printed or its circuit marked as one without room, and no line
// to a moved label runs through a word of a label.
TEST_F(PlotPaginaTest, LabelsOfCircuitsCloseTogetherArePrintedApart)
{
    auto row = NieuwNetwerk();
    TStringList messages;
    ASSERT_EQ(LoadNetwerk(*row, KELVO_TEST_DATA_DIR "/render/vier_circuits_dicht.kln", messages),
              lnGelezen);
    testdraw::PrepareForDrawing(*row);
    TSheet *rowSheet = row->SheetLijst.front().get();
    RefreshLabels(*row, DefaultView.get(), bGeen, true, false);
    for (auto &tak : row->TakLijst) {
        tak->Selected = true;
    }
    for (const bool heleBlad : {true, false}) {
        SCOPED_TRACE(heleBlad ? "the whole sheet" : "the selection");
        const QString pdf = dir.filePath(QStringLiteral("vier_circuits.pdf"));
        const double pointsPerPixel = 72.0 / PdfResolution;
        const QSize size = PrintA4(*row, rowSheet, heleBlad, pdf);
        const SheetPageLayout layout =
            LayoutSheetPage(*GlobalOptions, true, true, size.width(), size.height(), PdfResolution,
                            *row, rowSheet, false, heleBlad, PaperFontLines());
        testutil::SaveScreenshot(
            testutil::RenderPdfPage(pdf, 1, 100, dir.filePath(QStringLiteral("vier_circuits"))),
            heleBlad ? QStringLiteral("print_vier_circuits_dicht")
                     : QStringLiteral("print_vier_circuits_dicht_selectie"));
        const std::vector<PdfWord> words = PdfWords(pdf);
        ASSERT_GT(words.size(), 10u);
        ExpectNoWordOverAnother(words);
        EXPECT_GE(CountWords(words, QStringLiteral("Noord")), 1) << "the first label printed";
        // Every label printed, or its circuit marked as one without room.
        const std::size_t leftOut =
            LeftOutLabels(*row, rowSheet, false, layout.Labels, layout.LabelShifts).size();
        EXPECT_LE(leftOut, 1u);
        EXPECT_EQ(static_cast<std::size_t>(CountWords(words, QStringLiteral("XLPE"))) + leftOut,
                  4u);
        // The circuits without their label are named on the page, outside the drawing.
        if (leftOut > 0) {
            const auto heading = std::find_if(words.begin(), words.end(), [](const PdfWord &w) {
                return w.Text == QStringLiteral("plaats:");
            });
            ASSERT_NE(heading, words.end()) << "the left-out labels are not listed";
            EXPECT_GE(heading->Box.top(), layout.Page.Drawing.Bottom * pointsPerPixel);
            for (const LeftOutLabel &left :
                 LeftOutLabels(*row, rowSheet, false, layout.Labels, layout.LabelShifts)) {
                for (const auto &tak : row->TakLijst) {
                    if (!tak->Presentaties.empty() &&
                        tak->Presentaties.front().get() == left.Presentatie) {
                        for (const QString &part : QString::fromStdString(tak->Naam).split(
                                 QLatin1Char(' '), Qt::SkipEmptyParts)) {
                            const auto named =
                                std::find_if(words.begin(), words.end(), [&](const PdfWord &w) {
                                    return w.Text.startsWith(part) &&
                                           std::abs(w.Box.top() - heading->Box.top()) < 20.0;
                                });
                            EXPECT_NE(named, words.end()) << tak->Naam << " is not listed";
                        }
                    }
                }
            }
        }
        // The leaders on the page, from sheet units through the page's scale to points: no
        // point of one lies inside a word of a label.
        const PlotPageLayout &page = layout.Page;
        for (const LabelLeader &leader : layout.Leaders) {
            for (int step = 0; step <= 20; ++step) {
                const double sx = leader.From.X + (leader.To.X - leader.From.X) * step / 20.0;
                const double sy = leader.From.Y + (leader.To.Y - leader.From.Y) * step / 20.0;
                const QPointF at((sx * page.Zoom + page.OffsetX) * pointsPerPixel,
                                 (sy * page.Zoom + page.OffsetY) * pointsPerPixel);
                for (const PdfWord &w : words) {
                    EXPECT_FALSE(w.Box.adjusted(0.5, 0.5, -0.5, -0.5).contains(at))
                        << "a leader through " << w.Text.toStdString() << " at " << at.x() << ", "
                        << at.y();
                }
            }
        }
    }
}

TEST_F(PlotLayersTest, OnlySelectedObjectsWithoutHeleBlad)
{
    // Nothing selected: the frame and the title block alone.
    auto plot = Plot(false);
    EXPECT_EQ(plot->Count(CanvasOp::Polygon), 2u);
    EXPECT_EQ(plot->Count(CanvasOp::Ellipse), 0u);
    EXPECT_EQ(plot->Count(CanvasOp::Rectangle), 0u);
    EXPECT_EQ(plot->Count(CanvasOp::Text), 0u);
    for (const CanvasCall &c : plot->Of(CanvasOp::TextRect)) {
        EXPECT_NE(c.Text, "Betekenis");
    }

    // Only the text selected: it is drawn, the circuits and the legend are not.
    tekst->Selected = true;
    plot = Plot(false);
    const RecordingCanvas &canvas = *plot;
    EXPECT_LT(FirstCall(canvas, [](const CanvasCall &c) { return IsText(c, "Tekst op blad"); }),
              canvas.Calls.size());
    EXPECT_EQ(canvas.Count(CanvasOp::Ellipse), 0u);
    EXPECT_EQ(FirstCall(canvas, [](const CanvasCall &c) { return IsText(c, "Betekenis"); }),
              canvas.Calls.size());
}

// The picture for other programs: only the selected objects, in colour, without rulers or grid,
// fitted to the size asked for; the drawing scale of the device comes back afterwards.
TEST_F(PlotLayersTest, TheSheetPictureHoldsTheSelectedObjectsAndNoRulers)
{
    SheetPictureLayout layout;
    EXPECT_FALSE(SheetPictureOf(1000, *net, sheet, false, false, layout)) << "nothing selected";

    tekst->Selected = true;
    ASSERT_TRUE(SheetPictureOf(1000, *net, sheet, false, false, layout));
    // The larger side, and its two margins of 1 % (whole units, so none below 100 units).
    EXPECT_GE(std::max(layout.Width, layout.Height), 1000);
    EXPECT_LE(std::max(layout.Width, layout.Height), 1020);
    SetDpiScale(300);
    const float before = DpiScale;
    RecordingCanvas canvas(CanvasKind::Paper);
    EXPECT_TRUE(DrawSheetPicture(canvas, *net, sheet, layout, false, false).empty());
    EXPECT_FLOAT_EQ(DpiScale, before);
    const auto texts = canvas.Of(CanvasOp::Text);
    const auto rects = canvas.Of(CanvasOp::TextRect);
    std::vector<std::string> drawn;
    for (const auto &c : texts) {
        drawn.push_back(c.Text);
    }
    for (const auto &c : rects) {
        drawn.push_back(c.Text);
    }
    EXPECT_EQ(drawn, std::vector<std::string>{"Tekst op blad"}) << "no ruler numbers, no legend";
    EXPECT_EQ(canvas.Count(CanvasOp::Ellipse), 0u);
    EXPECT_EQ(canvas.Count(CanvasOp::Pixels), 0u);
    // The text's own colour: the picture is in colour.
    for (const auto &c : texts) {
        EXPECT_EQ(c.Font.Color, 0x000000FFu);
    }
}

// The picture a report puts in its document: a PNG of the size asked for, on white, with the
// selected text drawn in its colour; nothing to draw gives no picture at all.
TEST_F(PlotLayersTest, TheSheetPictureAsPngForAReport)
{
    EXPECT_TRUE(SheetPicturePng(2000, *net, sheet, false, false).empty()) << "nothing selected";
    EXPECT_TRUE(SheetPicturePng(2000, *net, nullptr, true, false).empty()) << "no sheet";

    tekst->Selected = true;
    const std::string png = SheetPicturePng(2000, *net, sheet, false, false);
    ASSERT_FALSE(png.empty());
    EXPECT_EQ(png.substr(1, 3), "PNG");
    QImage image;
    ASSERT_TRUE(image.loadFromData(reinterpret_cast<const uchar *>(png.data()),
                                   static_cast<int>(png.size()), "PNG"));
    EXPECT_GE(std::max(image.width(), image.height()), 2000);
    EXPECT_LE(std::max(image.width(), image.height()), 2040);
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255)) << "on white";
    bool red = false;
    for (int y = 0; y < image.height() && !red; ++y) {
        for (int x = 0; x < image.width() && !red; ++x) {
            const QRgb p = image.pixel(x, y);
            red = qRed(p) > 150 && qGreen(p) < 100 && qBlue(p) < 100;
        }
    }
    EXPECT_TRUE(red) << "the text in its own colour";
}

// A long line of wide letters comes out wider than the extent's estimate of its width: the
// picture grows so that nothing is cut off at its edges.
TEST_F(PlotLayersTest, TheSheetPictureHoldsALongLabelWhole)
{
    tekst->Tekst = {"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW lange regel"};
    RefreshLabels(*net, DefaultView.get(), bGeen, true, false);
    tekst->Selected = true;
    for (const std::int32_t grootte : {200, 1000, 3000}) {
        SheetPictureLayout layout;
        ASSERT_TRUE(SheetPictureOf(grootte, *net, sheet, false, false, layout));
        const QRect drawn = DrawnSheetPictureBounds(*net, sheet, layout, false, false);
        ASSERT_TRUE(drawn.isValid());
        EXPECT_GE(drawn.left(), 0) << grootte;
        EXPECT_GE(drawn.top(), 0) << grootte;
        EXPECT_LE(drawn.right(), layout.Width) << grootte;
        EXPECT_LE(drawn.bottom(), layout.Height) << grootte;
        EXPECT_LE(std::max(layout.Width, layout.Height), grootte + grootte / 50 + 2) << grootte;
        if (grootte == 1000) {
            QImage image(layout.Width, layout.Height, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter painter(&image);
            DrawSheetPicture(painter, *net, sheet, layout, false, false);
            painter.end();
            testutil::SaveScreenshot(image, QStringLiteral("klembord_plaatje_lange_tekst"));
        }
    }
}

TEST_F(PlotLayersTest, BlackOnAPrinterWithoutColours)
{
    const auto textColour = [](const RecordingCanvas &canvas) {
        const std::size_t i =
            FirstCall(canvas, [](const CanvasCall &c) { return IsText(c, "Tekst op blad"); });
        return i < canvas.Calls.size() ? canvas.Calls[i].Font.Color : TColor(-1);
    };
    EXPECT_EQ(textColour(*Plot(true, false)), 0);
    EXPECT_EQ(textColour(*Plot(true, true)), 0x000000FF);
    GlobalOptions->Plot_KleurMode = 1;
    EXPECT_EQ(textColour(*Plot(true, true)), 0);
    GlobalOptions->Plot_KleurMode = 2;
    EXPECT_EQ(textColour(*Plot(true, false)), 0x000000FF);
}

TEST_F(PlotLayersTest, AnEmptySheetGivesFrameAndTitleBlock)
{
    auto leeg = CreateSheet(net.get());
    leeg->Naam = "Leeg";
    sheet = leeg.get();
    net->SheetLijst.push_back(std::move(leeg));
    // The heat map belongs to no sheet; without objects it still spans the page, so empty it.
    net->Omgeving->HeatMap->Items.clear();
    const auto plot = Plot(true);
    EXPECT_EQ(plot->Count(CanvasOp::Polygon), 2u);
    EXPECT_EQ(plot->Count(CanvasOp::Ellipse), 0u);
}

// ---------------------------------------------------------------------------------------------
// On pictures

QImage PageImage(std::int32_t w, std::int32_t h, std::int32_t ppi)
{
    QImage image(w, h, QImage::Format_RGB16);
    const int dpm = static_cast<int>(std::lround(ppi / 0.0254));
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    return image;
}

TEST_F(PlotLayersTest, PrintSchermCutsTheViewOffAtItsFrame)
{
    // A 2:1 view through the circuits; the legend and the text reach beyond it.
    const TRect view{-1000, 300, 1400, 1500};
    const PrinterPage page{4200, 5940, 508, 256};
    QImage image = PageImage(page.Width, page.Height, page.PixelsPerInch);
    {
        QPainter painter(&image);
        SetDpiScaleForDevice(image);
        EXPECT_TRUE(PrintScherm(painter, page, *net, sheet, view, true, false).empty());
    }
    const TRect f{400, 2120, 3800, 3820};
    ASSERT_EQ(LayoutPrintScherm(*GlobalOptions, page, view).Frame, f);
    // Outside the frame and its pen (6 pixels wide) everything is white.
    std::int32_t notWhite = 0;
    for (int y = 0; y < image.height(); y += 5) {
        for (int x = 0; x < image.width(); x += 5) {
            const bool inside =
                x > f.Left - 4 && x < f.Right + 4 && y > f.Top - 4 && y < f.Bottom + 4;
            if (!inside && image.pixelColor(x, y) != QColor(Qt::white)) {
                ++notWhite;
            }
        }
    }
    EXPECT_EQ(notWhite, 0);
    // The frame is black; the circuits are drawn inside it.
    EXPECT_EQ(image.pixelColor(f.Left, 2970), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(2000, f.Bottom), QColor(Qt::black));
    std::int32_t ink = 0;
    for (int y = f.Top + 10; y < f.Bottom - 10; y += 4) {
        for (int x = f.Left + 10; x < f.Right - 10; x += 4) {
            ink += image.pixelColor(x, y) != QColor(Qt::white) ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 1000);
    EXPECT_TRUE(testutil::SaveScreenshot(
        image.scaled(1050, 1485, Qt::KeepAspectRatio, Qt::SmoothTransformation),
        QStringLiteral("print_scherm_a4")));
}

// The duct bank of the environment is an object of the design: the page and the printed view
// both draw it, under the heat map, as the screen does.
TEST_F(PlotLayersTest, TheEnvironmentBackgroundIsOnTheViewAndOnThePage)
{
    // The sample's environment has a duct bank: its fill, as the background draws it.
    ASSERT_TRUE(net->Omgeving->Buisbank.Aanwezig);
    RecordingCanvas probe(CanvasKind::Paper, 508);
    DrawOmgevingBackground(*net->Omgeving, sheet, TRect{-100000, -100000, 100000, 100000}, tmKleur,
                           probe, 1.0f, 0, 0);
    const auto fills = probe.Of(CanvasOp::Rectangle);
    ASSERT_EQ(fills.size(), 1u);
    const CanvasBrush bank = fills[0].Brush;
    const auto isBank = [&](const CanvasCall &c) {
        return c.Op == CanvasOp::Rectangle && c.Brush == bank;
    };
    const auto isHeatmap = [](const CanvasCall &c) {
        return c.Op == CanvasOp::Rectangle && c.Brush.Color == kHeatmapKleur;
    };

    // The sheet page draws it first, under the heat map.
    const auto page = Plot(true);
    const std::size_t pageBankAt = FirstCall(*page, isBank);
    ASSERT_LT(pageBankAt, page->Calls.size());
    EXPECT_LT(pageBankAt, FirstCall(*page, isHeatmap));

    // The printed view draws it first, under the heat map.
    RecordingCanvas view(CanvasKind::Paper, 508);
    SetDpiScale(508);
    PrintScherm(view, PrinterPage{4200, 5940, 508, 256}, *net, sheet, TRect{-1000, 300, 1400, 1500},
                true, false);
    const std::size_t bankAt = FirstCall(view, isBank);
    ASSERT_LT(bankAt, view.Calls.size());
    EXPECT_LT(bankAt, FirstCall(view, isHeatmap));
}

TEST_F(PlotLayersTest, PrintSchermWithNothingSelected)
{
    RecordingCanvas canvas(CanvasKind::Paper, 508);
    SetDpiScale(508);
    const PrinterPage page{4200, 5940, 508, 256};
    PrintScherm(canvas, page, *net, sheet, TRect{-1000, 300, 1400, 1500}, false, false);
    EXPECT_EQ(canvas.Count(CanvasOp::Ellipse), 0u);
    EXPECT_EQ(FirstCall(canvas, [](const CanvasCall &c) { return IsText(c, "Tekst op blad"); }),
              canvas.Calls.size());
    // The heat map, the duct bank of the environment and the rulers are printed.
    EXPECT_LT(FirstCall(canvas,
                        [](const CanvasCall &c) {
                            return c.Op == CanvasOp::Rectangle && c.Brush.Color == kHeatmapKleur;
                        }),
              canvas.Calls.size());
    EXPECT_GT(canvas.Count(CanvasOp::Text), 0u);
    // Four white covers, then the black frame of four lines.
    const auto rects = canvas.Of(CanvasOp::Rectangle);
    ASSERT_GE(rects.size(), 4u);
    for (std::size_t i = rects.size() - 4; i < rects.size(); ++i) {
        EXPECT_EQ(rects[i].Brush.Color, 0x00FFFFFFu);
        EXPECT_EQ(rects[i].Pen.Color, 0x00FFFFFFu);
    }
    const auto lines = canvas.Of(CanvasOp::LineTo);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines.back().Pen.Width, 6);
    EXPECT_EQ(lines.back().Pen.Color, 0u);
}

TEST_F(PlotLayersTest, PrintSchermInBlackForTwoColours)
{
    const auto textColour = [&](std::int32_t colours) {
        RecordingCanvas canvas(CanvasKind::Paper, 508);
        PrintScherm(canvas, PrinterPage{4200, 5940, 508, colours}, *net, sheet,
                    TRect{-1000, -500, 1400, 1500}, true, false);
        const std::size_t i =
            FirstCall(canvas, [](const CanvasCall &c) { return IsText(c, "Tekst op blad"); });
        return i < canvas.Calls.size() ? canvas.Calls[i].Font.Color : TColor(-1);
    };
    EXPECT_EQ(textColour(2), 0);
    EXPECT_EQ(textColour(256), 0x000000FF);
}

TEST_F(PlotLayersTest, PageAsAPersonSeesIt)
{
    net->Omgeving->HeatMap->Items.clear();
    Cells({1, 6, 8, 10, 14});
    SetUpPage(true, bTemp, true);
    const std::int32_t ppi = 150;
    const std::int32_t w = Round(210 / 25.4 * ppi);
    const std::int32_t h = Round(297 / 25.4 * ppi);
    QImage image = PageImage(w, h, ppi);
    {
        QPainter painter(&image);
        SetDpiScaleForDevice(image);
        EXPECT_TRUE(pagina.PlotNetwerk(painter, w, h, ppi).empty());
    }
    const PlotPageLayout l = pagina.Layout(w, h, ppi);
    // The title block's outline and the frame are black.
    EXPECT_EQ(image.pixelColor(l.Frame.Left, (l.Frame.Top + l.Frame.Bottom) / 2),
              QColor(Qt::black));
    EXPECT_EQ(image.pixelColor((l.Frame.Left + l.Frame.Right) / 2, l.TitleRect.Top),
              QColor(Qt::black));
    EXPECT_TRUE(testutil::SaveScreenshot(image, QStringLiteral("print_pagina_a4")));
}

TEST(KelvoLogoTest, DrawsSomething)
{
    const QImage logo = KelvoLogo();
    ASSERT_FALSE(logo.isNull());
    EXPECT_GT(logo.width(), logo.height());
    EXPECT_NE(logo.pixelColor(120, 120), QColor(Qt::white));
    EXPECT_TRUE(testutil::SaveScreenshot(logo, QStringLiteral("print_logo")));
}

} // namespace
} // namespace kelvo
