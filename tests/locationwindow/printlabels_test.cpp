// The lines of the circuits' labels where the location window puts its sheet on paper or on the
// clipboard: the printed view (the print-screen command into a PDF file through the printer,
// read back with pdftotext) and the picture that copying puts on the clipboard (its SVG's text
// elements). The lines of a label stand one under the other as far apart as their font is
// tall: none over the next, none drifting away from it, in small and large text, in the
// sample's font and in a taller one.

#include "editing/labelgeometry.h"
#include "locationwindow/fnetwerk.h"
#include "locationwindow/printport.h"
#include "model/opties.h"
#include "poppler.h"
#include "render/printpage.h"
#include "screenshot.h"
#include "standinwindowtest.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QMimeData>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace kelvo {
namespace {

using testutil::PdfWord;

const QString Example = QStringLiteral(KELVO_EXAMPLES_DIR "/buizenblok_warmtebron_meetpunt.kln");

// Carlito when this machine has it: its lines are taller for their size than those of the
// sample's font (1.22 em against 1.16 of DejaVu Sans), more than 1.5 text sizes.
QString TallFont()
{
    const QString family = QStringLiteral("Carlito");
    return QFontInfo(QFont(family)).family() == family ? family : QString();
}

// A printed line of text: the words side by side on one baseline.
struct PrintedLine {
    QRectF Box;
    QString Text;
    QString Family;    // in a picture's text
    double Size = 0.0; // of the font in picture units, in a picture's text
};

std::vector<PrintedLine> LinesOf(std::vector<PdfWord> words)
{
    std::sort(words.begin(), words.end(), [](const PdfWord &a, const PdfWord &b) {
        return a.Box.top() != b.Box.top() ? a.Box.top() < b.Box.top() : a.Box.left() < b.Box.left();
    });
    std::vector<PrintedLine> lines;
    for (const PdfWord &w : words) {
        const double h = w.Box.height();
        auto same = std::find_if(lines.begin(), lines.end(), [&](const PrintedLine &l) {
            return std::abs(l.Box.top() - w.Box.top()) < 0.05 * h &&
                   std::abs(l.Box.height() - h) < 0.05 * h && w.Box.left() >= l.Box.right() &&
                   w.Box.left() - l.Box.right() < h;
        });
        if (same == lines.end()) {
            lines.push_back({w.Box, w.Text, QString(), 0.0});
        } else {
            same->Box = same->Box.united(w.Box);
            same->Text += QLatin1Char(' ') + w.Text;
        }
    }
    return lines;
}

// The line of a label right under the upper one: the nearest line of the same size below it
// (less than two and a half of its heights below), aligned with it at the left, the right or
// the centre; null when there is none.
const PrintedLine *NextLineOfTheBlock(const std::vector<PrintedLine> &lines,
                                      const PrintedLine &upper)
{
    const QRectF &a = upper.Box;
    const double h = a.height();
    const double along = 0.1 * h; // the glyphs' own margins differ from letter to letter
    const PrintedLine *next = nullptr;
    for (const PrintedLine &lower : lines) {
        const QRectF &b = lower.Box;
        if (std::abs(b.height() - h) < 0.05 * h && b.top() > a.top() + 0.5 * h &&
            b.top() < a.top() + 2.5 * h &&
            (std::abs(b.left() - a.left()) < along || std::abs(b.right() - a.right()) < along ||
             std::abs(b.center().x() - a.center().x()) < along) &&
            (next == nullptr || b.top() < next->Box.top())) {
            next = &lower;
        }
    }
    return next;
}

// The lines of text of an SVG picture: each text element (x its left, y its baseline, its font's
// family and size in picture units) boxed as Qt sets that font: its advance wide, its ascent and
// descent high.
std::vector<PrintedLine> SvgLines(const QByteArray &svg)
{
    std::vector<PrintedLine> lines;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement ||
            xml.name() != QStringLiteral("text")) {
            continue;
        }
        const QXmlStreamAttributes a = xml.attributes();
        const double x = a.value(QStringLiteral("x")).toDouble();
        const double y = a.value(QStringLiteral("y")).toDouble();
        const QString family = a.value(QStringLiteral("font-family")).toString();
        const double size = a.value(QStringLiteral("font-size")).toDouble();
        // Measured large and scaled down: unhinted, as the picture is drawn at any size.
        constexpr double Em = 1000.0;
        QFont font(family);
        font.setPixelSize(static_cast<int>(Em));
        const QString text = xml.readElementText();
        const QFontMetricsF m(font);
        const double scale = size / Em;
        lines.push_back({QRectF(x, y - m.ascent() * scale, m.horizontalAdvance(text) * scale,
                                (m.ascent() + m.descent()) * scale),
                         text, family, size});
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return lines;
}

struct PrintCase {
    const char *name;
    bool tallFont; // else the font the sample's labels have
    std::int32_t textSize;
};

void PrintTo(const PrintCase &c, std::ostream *out)
{
    *out << c.name;
}

class PrintedLabels : public testwindow::StandInWindowTest,
                      public ::testing::WithParamInterface<PrintCase> {
protected:
    QTemporaryDir dir;
    TNetwerkform *window = nullptr;
    QString family;

    void SetUp() override
    {
        StandInWindowTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        TStringList loadMessages;
        ASSERT_EQ(OpenLocationWindow(*frame, Example, loadMessages, window), 0);
        QApplication::processEvents();
        LocationController &c = window->Controller();
        family = GetParam().tallFont ? TallFont() : QString();
        if (GetParam().tallFont && family.isEmpty()) {
            GTEST_SKIP() << "Carlito is not on this machine";
        }
        for (const auto &tak : c.Netwerk->TakLijst) {
            for (const auto &p : tak->Presentaties) {
                if (auto *tp = dynamic_cast<TTakPresentatie *>(p.get())) {
                    if (!family.isEmpty()) {
                        tp->Lettertype = family.toStdString();
                    }
                    tp->TekstGrootte = GetParam().textSize;
                }
            }
        }
        if (family.isEmpty()) {
            const auto &p = c.Netwerk->TakLijst.front()->Presentaties.front();
            family = QString::fromStdString(static_cast<TTakPresentatie &>(*p).Lettertype);
        }
        c.NetwerkChanged(ncInvoer);
        c.MZoomFull();
        c.DrawNetwork();
        QApplication::processEvents();
    }

    // The lines of the labels one under another: at least a few pairs, none over the next and
    // none further below it than the font is tall (for a font less tall than the labels' least
    // line step, than that step), give or take a device pixel of rounding. The lines' boxes
    // must be as tall as the font's lines (its ascent and descent as Qt has them) for the
    // latter; without, only that no line stands over the next.
    void ExpectLinesAsFarApartAsTheFontIsTall(const std::vector<PrintedLine> &lines, double pixel,
                                              bool boxesOfTheFontsLines = true)
    {
        const std::string font = family.toStdString();
        const double spread = LineFactorOf(PaperFontLines(), font) / PaperFontLines()(font);
        int pairs = 0;
        for (const PrintedLine &upper : lines) {
            const PrintedLine *lower = NextLineOfTheBlock(lines, upper);
            if (lower == nullptr) {
                continue;
            }
            ++pairs;
            const double h = upper.Box.height();
            const double step = lower->Box.top() - upper.Box.top();
            const double slack = 0.01 * h + pixel;
            EXPECT_GE(step, h - slack)
                << lower->Text.toStdString() << " over " << upper.Text.toStdString();
            if (boxesOfTheFontsLines) {
                EXPECT_LE(step, spread * h + slack)
                    << lower->Text.toStdString() << " drifts away from "
                    << upper.Text.toStdString();
            }
        }
        EXPECT_GE(pairs, 3) << "the labels' lines one under the other";
    }
};

TEST_P(PrintedLabels, OnThePrintedView)
{
    LocationController &c = window->Controller();
    const QString pdf = dir.filePath(QStringLiteral("scherm.pdf"));
    std::unique_ptr<QPrinter> printer = NewPdfPrinter(pdf);
    const double pixel = 72.0 / printer->resolution();
    QtPrintTarget target(*printer, frame->Services().Messages);
    c.MPrintScreen(target, true);
    printer.reset();
    testutil::SaveScreenshot(
        testutil::RenderPdfPage(pdf, 1, 100, dir.filePath(QStringLiteral("scherm"))),
        QStringLiteral("print_scherm_labels_%1").arg(QString::fromLatin1(GetParam().name)));
    std::vector<PrintedLine> lines = LinesOf(testutil::PdfWords(pdf));
    ASSERT_FALSE(lines.empty()) << "pdftotext (poppler-utils) did not read the PDF";
    // The rulers' numbers stand one under the other too, further apart.
    static const QRegularExpression number(QStringLiteral("^-?\\d+$"));
    std::erase_if(lines, [](const PrintedLine &l) { return number.match(l.Text).hasMatch(); });
    // pdftotext boxes a word as tall as the PDF's font says: for the font "Arial" resolves to
    // (DejaVu Sans, Nimbus Sans) the height Qt measures, for Carlito less.
    ExpectLinesAsFarApartAsTheFontIsTall(lines, pixel, !GetParam().tallFont);
}

TEST_P(PrintedLabels, OnTheClipboard)
{
    LocationController &c = window->Controller();
    c.MSelecteerAlles();
    c.MEditCopy();
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    const QByteArray svg = data->data(QStringLiteral("image/svg+xml"));
    ASSERT_FALSE(svg.isEmpty());
    const std::vector<PrintedLine> lines = SvgLines(svg);
    ASSERT_FALSE(lines.empty());
    ExpectLinesAsFarApartAsTheFontIsTall(lines, 1.0);

    // The labels' text as large against the drawing as in the picture beside it: a text size
    // in picture units at the picture's scale, its em 4/3 of that (points at 96 per inch),
    // give or take the rounding to whole points and pixels.
    SheetPictureLayout layout;
    ASSERT_TRUE(SheetPictureOf(GlobalOptions->KopieGrootte, *c.Netwerk, c.ActiveSheet, false, false,
                               layout));
    const double em = 4.0 / 3.0 * GetParam().textSize * layout.Scale;
    int labels = 0;
    for (const PrintedLine &line : lines) {
        // A label's first line: its circuit's name.
        const bool name = std::any_of(
            c.Netwerk->TakLijst.begin(), c.Netwerk->TakLijst.end(),
            [&](const auto &tak) { return line.Text == QString::fromStdString(tak->Naam); });
        if (name && line.Family == family) {
            ++labels;
            EXPECT_NEAR(line.Size, em, 0.02 * em + 1.5) << line.Text.toStdString();
        }
    }
    EXPECT_GE(labels, 3) << "the circuits' labels (at a large size one may be left out)";
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, PrintedLabels,
    ::testing::Values(PrintCase{"Small", false, 25}, PrintCase{"Large", false, 100},
                      PrintCase{"SmallTallFont", true, 25}, PrintCase{"LargeTallFont", true, 100}),
    [](const ::testing::TestParamInfo<PrintCase> &info) { return info.param.name; });

} // namespace
} // namespace kelvo
