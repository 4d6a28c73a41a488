// One sheet drawn on every kind of device the program draws on: a picture in memory, a PDF
// through the printer and an SVG file. The SVG must hold the fills of the cable sections.

#include "base/printutil.h"
#include "model/opties.h"
#include "render/paintercanvas.h"
#include "sheetpicture.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QSvgGenerator>
#include <QTemporaryDir>

namespace kelvo {
namespace {

class DevicesTest : public ::testing::Test {
protected:
    std::unique_ptr<TNetwerk> net = NieuwNetwerk();
    TSheet *sheet = nullptr;

    void SetUp() override
    {
        CreateDefaultOptions();
        ASSERT_TRUE(testdraw::LoadSample(*net, "buizenblok_warmtebron_meetpunt"));
        sheet = net->SheetLijst.front().get();
    }
    void TearDown() override
    {
        ResetDpiScale();
        FreeOptions();
    }

    // Draws the sheet on the device's painter as paper in colour, fitted to w x h pixels.
    void drawOn(QPainter &painter, std::int32_t w, std::int32_t h)
    {
        SetDpiScaleForDevice(*painter.device());
        PainterCanvas canvas(painter, CanvasKind::Paper);
        const testdraw::View v = testdraw::FitView(testdraw::SheetExtents(*net, sheet), w, h, 200);
        testdraw::DrawSheetPicture(*net, sheet, v.clip, tmKleur, canvas, v.zoom, v.ox, v.oy);
    }
};

TEST_F(DevicesTest, PictureInMemory)
{
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        drawOn(painter, 800, 600);
    }
    // Something was drawn in the outer sheath colour.
    bool red = false;
    for (int y = 0; y < image.height() && !red; ++y) {
        for (int x = 0; x < image.width() && !red; ++x) {
            red = image.pixelColor(x, y) == QColor(200, 0, 0);
        }
    }
    EXPECT_TRUE(red);
}

TEST_F(DevicesTest, PdfThroughThePrinter)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("blad.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    {
        QPainter painter;
        ASSERT_TRUE(painter.begin(&printer));
        const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
        drawOn(painter, page.width(), page.height());
        EXPECT_FLOAT_EQ(DpiScale, 96.0f / printer.logicalDpiY());
        painter.end();
    }
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
    EXPECT_GT(pdf.size(), 1000);
}

TEST_F(DevicesTest, SvgHoldsTheSectionFills)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(800, 600));
    svg.setViewBox(QRect(0, 0, 800, 600));
    {
        QPainter painter;
        ASSERT_TRUE(painter.begin(&svg));
        drawOn(painter, 800, 600);
        painter.end();
    }
    const QByteArray text = buffer.data().toLower();
    // Outer sheath, copper screen, XLPE insulation, aluminium conductor; the legend's text.
    for (const char *fill : {"#c80000", "#ff9664", "#ffffff", "#d3d3d3"}) {
        EXPECT_TRUE(text.contains(QByteArray("fill=\"") + fill)) << fill;
    }
    EXPECT_TRUE(text.contains("buizenblok"));
}

} // namespace
} // namespace kelvo
