// The result chart: its views, titles and value pictures, one bar row per 15 pixels with the
// scroll bar on the branch axis, the domain buttons, kept results, and a clicked bar that closes
// the window with its branch.

#include "../editing/editing_testutil.h"
#include "model/free.h"
#include "model/opties.h"
#include "poppler.h"
#include "reports/grafiek.h"
#include "reports/sorteer.h"
#include "safetynet.h"
#include "screenshot.h"
#include "views/fgrafiek.h"
#include "views/kelvochart.h"
#include "viewtest.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <optional>

#include <QCategoryAxis>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace kelvo {
namespace {

using editingtest::AddCircuit;
using editingtest::AddSheet;
using testutil::WhenShown;
using Axis = KelvoChart::Axis;

// A sheet of circuits with temperatures; every circuit selected.
class GrafiekTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateDefaultOptions();
        net = NieuwNetwerk();
        net->Omgeving->Lay = lBurriedNoDrying;
        net->Omgeving->ThetaAmb_Ondergronds = 15;
        sheet = AddSheet(*net, "Blad 1");
        const double temperatures[] = {52.5, 96.0, 81.0, 40.0};
        const TColor colours[] = {0x00A000, 0xC06000, 0x00C0FF, 0x808000};
        for (int i = 0; i < 4; ++i) {
            TCircuit *c =
                AddCircuit(*net, "Circuit " + std::to_string(i + 1), i * 500, 1000, sheet);
            c->ThetaCondMax = 90;
            c->Results = std::make_unique<TResults>();
            c->Results->T_Geleider[0] = temperatures[i];
            c->Resultaten.include(bTemp);
            c->Current_runtime = 300 + 50 * i;
            c->ResultKleur = colours[i];
            c->Selected = true;
            circuits.push_back(c);
        }
        form.SetViewPort(&port);
        form.SetPorts(&messages, nullptr);
        form.resize(976, 650);
    }
    void TearDown() override { FreeOptions(); }
    // Shows the chart of the kind; for temperatures in the current view unless another is
    // asked for (nullopt: the view the form chooses). These circuits have no complete cable, so
    // they have no permissible current and no load degree: the window's behaviour is shown on
    // their currents (the load degree of real circuits: the result views' tests).
    void Show(TBerekening kind, std::optional<int> weergave = WeergaveStroom)
    {
        form.SetUp(net.get(), sheet, kind, true);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, testutil::SafetyNetMs));
        if (kind == bTemp && weergave) {
            form.SetWeergave(*weergave);
        }
        QApplication::processEvents();
    }

    std::unique_ptr<TNetwerk> net;
    TSheet *sheet = nullptr;
    std::vector<TCircuit *> circuits;
    testutil::FakeViewPort port;
    testutil::ScriptedMessagePort messages;
    TGrafiekForm form;
};

TEST_F(GrafiekTest, TemperaturesAsLoadDegreeAndCurrent)
{
    Show(bTemp, std::nullopt);
    KelvoChart *chart = form.Chart();
    EXPECT_EQ(form.Weergaven(), (QStringList{"belastinggraad (%)", "I (A)"}));
    EXPECT_EQ(form.Weergave(), 0);
    EXPECT_TRUE(form.TakTabVisible());
    EXPECT_EQ(chart->Title(), QStringLiteral("Takbelastingpiek"));
    EXPECT_EQ(chart->AxisTitle(Axis::X), QStringLiteral("belastinggraad (%)"));
    // The load degree is the current as a share of the permissible current: without one (these
    // circuits have no complete cable) no bar, and the chart says why, rather than a share made
    // of temperatures.
    EXPECT_TRUE(chart->Bars().empty());
    EXPECT_EQ(chart->Message(), QStringLiteral("De geselecteerde circuits hebben hier geen "
                                               "resultaat. Selecteer circuits met resultaten."));
    EXPECT_TRUE(testutil::SaveScreenshot(form, QStringLiteral("grafiek_belastinggraad")));

    form.SetWeergave(1);
    EXPECT_EQ(form.ActiveChart(), chart);
    ASSERT_EQ(chart->Bars().size(), 4u);
    EXPECT_EQ(chart->AxisLabels(Axis::Y),
              (QStringList{"Circuit 1", "Circuit 2", "Circuit 3", "Circuit 4"}));
    EXPECT_EQ(chart->AxisFormat(Axis::X), QStringLiteral("###")); // a range of 20 or more
    // One bar row per 15 pixels, the top row at -1.
    EXPECT_EQ(chart->AxisMin(Axis::Y), -1.0);
    EXPECT_NEAR(chart->AxisMax(Axis::Y) - chart->AxisMin(Axis::Y), (chart->height() - 80) / 15.0,
                1e-9);
    EXPECT_EQ(form.ScrollMaximum(), 3);
    EXPECT_EQ(form.ScrollPosition(), -1);
    form.SetMarks(true);
    EXPECT_TRUE(chart->BarMarks());
    QApplication::processEvents();
    EXPECT_TRUE(testutil::SaveScreenshot(form, QStringLiteral("grafiek_stroom")));

    form.SetWeergave(1);
    EXPECT_EQ(chart->Title(), QStringLiteral("Takstroompiek"));
    EXPECT_EQ(chart->AxisTitle(Axis::X), QStringLiteral("I (A)"));
    EXPECT_EQ(chart->Bars()[3].To, 450.0);
    form.SetSortering(SorteerResultaat); // by result: the hottest first
    EXPECT_EQ(chart->AxisLabels(Axis::Y).front(), QStringLiteral("Circuit 2"));
    form.hide();

    // The view chosen before comes back.
    Show(bTemp, std::nullopt);
    EXPECT_EQ(form.Weergave(), 1);
    form.hide();
}

TEST_F(GrafiekTest, MaximumCurrentsHaveNoViewsAndNoChartTitle)
{
    for (TCircuit *c : circuits) {
        c->Resultaten = TBerekeningSet{bStroom};
        c->Current_runtime = 412.5;
    }
    circuits[0]->Current_runtime = 1234.5;
    Show(bStroom);
    EXPECT_TRUE(form.Weergaven().isEmpty());
    EXPECT_TRUE(form.Chart()->Title().isEmpty());
    // The value axis says what the bars carry, with the unit.
    EXPECT_EQ(form.Chart()->AxisTitle(Axis::X), QStringLiteral("Maximale stroom (A)"));
    ASSERT_EQ(form.Chart()->Bars().size(), 4u);
    EXPECT_EQ(form.Chart()->Bars()[0].To, 1234.5);
    EXPECT_TRUE(std::isinf(form.Chart()->Bars()[0].Limit));
    QApplication::processEvents();
    EXPECT_TRUE(testutil::SaveScreenshot(form, QStringLiteral("grafiek_maximale_stroom")));
    form.hide();
}

// The chart's right-click menu as it opens over the chart: its entries by their texts and
// whether each can be chosen. The menu is closed again.
std::map<QString, bool> ChartMenu(KelvoChart &chart)
{
    // The right click reaches the chart's drawing area, as the mouse's does.
    QWidget *area = chart.viewport();
    const QPoint at = area->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, area->mapToGlobal(at));
    QApplication::sendEvent(area, &event);
    std::map<QString, bool> entries;
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (menu == nullptr) {
        ADD_FAILURE() << "no menu opened over the chart";
        return entries;
    }
    for (QAction *action : menu->actions())
        if (!action->isSeparator() && action->isVisible())
            entries[action->text()] = action->isEnabled();
    menu->close();
    return entries;
}

// Without bars the chart says what to select: circuits at all, or circuits that have results of
// the kind shown. There is nothing to copy or to print, from the buttons or the chart's menu.
TEST_F(GrafiekTest, WithoutBarsTheChartSaysWhatToSelect)
{
    const struct {
        bool selected;
        TBerekening results;
        const char *message;
        const char *screenshot;
    } cases[] = {
        {false, bTemp, "Selecteer een of meer circuits om hun resultaten te zien.",
         "grafiek_niets_geselecteerd"},
        {true, bStroom,
         "De geselecteerde circuits hebben hier geen resultaat. Selecteer circuits met "
         "resultaten.",
         "grafiek_geselecteerd_zonder_resultaten"},
    };
    for (const auto &c : cases) {
        for (TCircuit *circuit : circuits) {
            circuit->Selected = c.selected;
            circuit->Resultaten = TBerekeningSet{c.results};
        }
        Show(bTemp);
        EXPECT_TRUE(form.TakTabVisible());
        EXPECT_TRUE(form.Chart()->isVisible());
        EXPECT_TRUE(form.Chart()->Bars().empty());
        EXPECT_EQ(form.Chart()->Message(), QString::fromUtf8(c.message));
        EXPECT_EQ(form.ActiveChart(), nullptr);
        for (const char *control :
             {"AfdrukkenButton", "KopierenButton", "DomeinPlusButton", "TakScrollBar"}) {
            EXPECT_FALSE(form.findChild<QWidget *>(QString::fromLatin1(control))->isEnabled())
                << control;
        }
        EXPECT_EQ(ChartMenu(*form.Chart()),
                  (std::map<QString, bool>{{QStringLiteral("Afdrukken..."), false},
                                           {QStringLiteral("Kopiëren"), false}}));
        QGuiApplication::clipboard()->clear();
        form.Kopieren(); // nothing to copy
        const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
        EXPECT_TRUE(copied == nullptr || !copied->hasImage());
        QApplication::processEvents();
        EXPECT_TRUE(testutil::SaveScreenshot(form, QString::fromLatin1(c.screenshot)));
        form.hide();
    }

    // Once a circuit with results is selected, the bars come and the text goes.
    for (TCircuit *circuit : circuits)
        circuit->Resultaten = TBerekeningSet{bTemp};
    Show(bTemp);
    EXPECT_EQ(form.Chart()->Bars().size(), 4u);
    EXPECT_TRUE(form.Chart()->Message().isEmpty());
    EXPECT_EQ(form.ActiveChart(), form.Chart());
    EXPECT_TRUE(form.findChild<QWidget *>(QStringLiteral("KopierenButton"))->isEnabled());
    EXPECT_EQ(ChartMenu(*form.Chart()),
              (std::map<QString, bool>{{QStringLiteral("Afdrukken..."), true},
                                       {QStringLiteral("Kopiëren"), true}}));
    form.hide();
}

TEST_F(GrafiekTest, DomainButtonsWidenTheValueAxis)
{
    Show(bTemp);
    KelvoChart *chart = form.Chart();
    chart->SetAxisRange(Axis::X, 0, 50);
    form.Domein(-1);
    EXPECT_EQ(chart->AxisMin(Axis::X), -1.0);
    EXPECT_EQ(chart->AxisMax(Axis::X), 50.0);
    form.Domein(2);
    EXPECT_EQ(chart->AxisMax(Axis::X), 52.0);
    form.hide();
}

TEST_F(GrafiekTest, TheScrollBarMovesTheBranchAxis)
{
    for (int i = 0; i < 60; ++i) {
        TCircuit *c = AddCircuit(*net, "Extra " + std::to_string(i), 3000 + i * 400, 1000, sheet);
        c->ThetaCondMax = 90;
        c->Results = std::make_unique<TResults>();
        c->Results->T_Geleider[0] = 30 + i;
        c->Resultaten.include(bTemp);
        c->Selected = true;
    }
    Show(bTemp);
    KelvoChart *chart = form.Chart();
    EXPECT_EQ(form.ScrollMaximum(), 63);
    const double span = chart->AxisMax(Axis::Y) - chart->AxisMin(Axis::Y);
    form.Scroll(20);
    EXPECT_EQ(chart->AxisMin(Axis::Y), 20.0);
    EXPECT_NEAR(chart->AxisMax(Axis::Y) - chart->AxisMin(Axis::Y), span, 1e-9);
    QApplication::processEvents();
    EXPECT_TRUE(testutil::SaveScreenshot(form, QStringLiteral("grafiek_gescrold")));
    form.hide();
}

TEST_F(GrafiekTest, KeptResultsShowBesideTheBars)
{
    Show(bTemp);
    EXPECT_FALSE(form.OnthoudenEnabled());
    EXPECT_FALSE(form.OnthoudenChecked());
    form.hide();

    OnthoudResultaten(*net, bTemp);
    circuits[0]->Current_runtime = 320.0;
    Show(bTemp);
    EXPECT_TRUE(form.OnthoudenEnabled());
    form.SetOnthouden(true);
    const auto &bars = form.Chart()->Bars();
    ASSERT_EQ(bars.size(), 8u);
    EXPECT_EQ(bars[1].Lane, 1);
    EXPECT_EQ(bars[1].To, 300.0); // kept
    EXPECT_EQ(bars[0].To, 320.0);
    QApplication::processEvents();
    EXPECT_TRUE(testutil::SaveScreenshot(form, QStringLiteral("grafiek_onthouden")));
    form.hide();

    // Without kept results of the kind the box is disabled and unchecked again.
    ClearSaveResultaten(*net, TBerekeningSet{bTemp});
    Show(bTemp);
    EXPECT_FALSE(form.OnthoudenEnabled());
    EXPECT_FALSE(form.OnthoudenChecked());
    form.hide();
}

TEST_F(GrafiekTest, AClickedBarClosesTheWindowWithItsBranch)
{
    form.SetUp(net.get(), sheet, bTemp, true);
    WhenShown(form, [&] {
        form.SetWeergave(WeergaveStroom);
        QApplication::processEvents();
        const QRectF bar = form.Chart()->BarRect(2);
        ASSERT_FALSE(bar.isEmpty());
        QTest::mouseClick(form.Chart()->viewport(), Qt::LeftButton, {}, bar.center().toPoint());
    });
    EXPECT_EQ(form.exec(), QDialog::Accepted);
    EXPECT_EQ(form.Clicked, circuits[2]);
    EXPECT_EQ(circuits[2]->GrafiekInt, 2);
}

TEST_F(GrafiekTest, CopyAndPrint)
{
    Show(bTemp);
    form.Kopieren();
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    EXPECT_FALSE(mime->data(QStringLiteral("image/png")).isEmpty());
    EXPECT_FALSE(mime->data(QStringLiteral("image/svg+xml")).isEmpty());
    QTemporaryDir dir;
    port.PdfFile = dir.filePath(QStringLiteral("grafiek.pdf"));
    form.Afdrukken();
    EXPECT_EQ(testutil::PdfPages(testutil::PdfInfo(port.PdfFile)), 1);
    form.hide();
}

// "Afdrukken" as the user clicks it, on a machine without a printer: the print dialog (with
// printing to a PDF file) opens, never a page set-up that can choose no printer; the chart is
// printed into the file, the bars on the page. A file that cannot be written is refused with
// the reason; a cancelled dialog prints nothing and says nothing.
TEST_F(GrafiekTest, AfdrukkenOpensThePrintDialogAndWritesThePdf)
{
    Show(bTemp);
    auto *button = form.findChild<QToolButton *>(QStringLiteral("AfdrukkenButton"));
    ASSERT_NE(button, nullptr);
    QTemporaryDir dir;
    port.PdfFile = dir.filePath(QStringLiteral("grafiek.pdf"));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(port.PrintDialogs, 1);
    EXPECT_TRUE(messages.messages.empty());
    const QImage page = testutil::RenderPdfPage(port.PdfFile, 1, 50, dir.filePath("grafiek"));
    ASSERT_FALSE(page.isNull()) << "no PDF written, or pdftoppm (poppler-utils) did not run";
    EXPECT_GT(page.width(), page.height()) << "a chart is printed across the page";
    // The bars in the circuits' colours.
    int barPixels = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor p = page.pixelColor(x, y);
            barPixels += p.saturation() > 100 ? 1 : 0;
        }
    }
    EXPECT_GT(barPixels, 200);

    // Into a folder that does not exist: why it failed.
    port.PdfFile = dir.filePath(QStringLiteral("weg/grafiek.pdf"));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(port.PrintDialogs, 2);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_TRUE(messages.messages[0].text.startsWith(QStringLiteral("Het afdrukken is mislukt.")));
    EXPECT_TRUE(messages.messages[0].text.contains(QStringLiteral("bestaat niet")))
        << messages.messages[0].text.toStdString();

    // Cancelled.
    port.PdfFile.clear();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(port.PrintDialogs, 3);
    EXPECT_EQ(messages.messages.size(), 1u);
    form.hide();
}

// Why a print did not start: the file, or no printer at all.
TEST(PrintFailure, SaysWhy)
{
    // A printer without a name; on a machine without printers Qt makes it a PDF printer
    // without a file.
    QPrinter none(QPrinter::HighResolution);
    none.setOutputFormat(QPrinter::NativeFormat);
    none.setPrinterName(QString());
    none.setOutputFileName(QString());
    const QString why = PrintFailure(none);
    EXPECT_TRUE(why.contains(none.outputFormat() == QPrinter::PdfFormat
                                 ? QStringLiteral("geen bestand gekozen")
                                 : QStringLiteral("geen printer gekozen")))
        << why.toStdString();
    QTemporaryDir dir;
    QPrinter file(QPrinter::HighResolution);
    file.setOutputFormat(QPrinter::PdfFormat);
    file.setOutputFileName(dir.path());
    EXPECT_TRUE(PrintFailure(file).contains(QStringLiteral("kan niet worden geschreven")))
        << PrintFailure(file).toStdString();
    EXPECT_TRUE(PrintFailure(file).startsWith(QStringLiteral("Het afdrukken is mislukt.\n")));
}

TEST_F(GrafiekTest, English)
{
    testutil::English english;
    Show(bTemp, std::nullopt);
    EXPECT_EQ(form.Weergaven(), (QStringList{"load factor (%)", "I (A)"}));
    EXPECT_EQ(form.Chart()->Title(), QStringLiteral("Branch load peak"));
    QApplication::processEvents();
    EXPECT_TRUE(testutil::SaveScreenshot(form, QStringLiteral("grafiek_engels")));
    form.hide();

    for (TCircuit *c : circuits)
        c->Selected = false;
    Show(bTemp);
    EXPECT_EQ(form.Chart()->Message(),
              QStringLiteral("Select one or more circuits to see their results."));
    QApplication::processEvents();
    EXPECT_TRUE(
        testutil::SaveScreenshot(form, QStringLiteral("grafiek_engels_niets_geselecteerd")));
    form.hide();
}

} // namespace
} // namespace kelvo
