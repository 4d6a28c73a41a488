// The result views in the program: a sample location opened in the real main window, its
// temperatures calculated, then "Informatie", "Overzicht", "Details", "Grafiek" and "Onthouden"
// from the ribbon's actions, each into its window and back; and what the detail window shows
// after a heat map that follows the maximum current.

#include "../settings/settings_testutil.h"
#include "editing/locationcontroller.h"
#include "editing/sheetview.h"
#include "locationwindow/fnetwerk.h"
#include "mainwindowscripts.h"
#include "model/calcutils.h"
#include "model/opties.h"
#include "poppler.h"
#include "reports/attribuutwaarde.h"
#include "reports/meta.h"
#include "ribbon/ribbonbar.h"
#include "ribbon/ribboncommands.h"
#include "safetynet.h"
#include "screenshot.h"
#include "shell/fzelmar.h"
#include "shell/netwerkformwindow.h"
#include "shell/vertaalhook.h"
#include "shell_fakes.h"
#include "typelib/typeutil.h"
#include "views/fgrafiek.h"
#include "views/fidetail.h"
#include "views/fmemo.h"
#include "views/fstringgrid.h"
#include "views/kelvochart.h"
#include "views/tabelview.h"
#include "views/viewports.h"
#include "windowplace.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace kelvo {
namespace {

using namespace testutil;

// The print dialog of a result window answered with printing to a PDF file.
class PdfViewPort : public ViewPort {
public:
    explicit PdfViewPort(QString file) : m_file(std::move(file)) {}
    QString ChooseOpenFile(QWidget *, const QString &, const QStringList &,
                           const QString &) override
    {
        return {};
    }
    QString ChooseSaveFile(QWidget *, const QString &, const QStringList &, const QString &,
                           int &) override
    {
        return {};
    }
    bool PrintDialog(QWidget *, QPrinter &printer, bool) override
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_file);
        return true;
    }
    bool OpenDocument(const QString &) override { return false; }

private:
    QString m_file;
};

class ResultViewsInTheProgram : public MainWindowScripts {
protected:
    void BeforeCreate() override
    {
        memo = std::make_unique<TMemoForm>(window.get());
        grid = std::make_unique<TStringGridForm>(window.get());
        grid->SetMemoForm(memo.get());
        window->SetMemoForm(memo.get());
        window->SetStringGridForm(grid.get());
    }
    void TearDown() override
    {
        grid.reset();
        memo.reset();
        MainWindowScripts::TearDown();
    }

    // Triggers the action; the modal window it opens gets the script and is closed afterwards
    // unless the script closed it. False when no modal window opened.
    bool Run(const char *action, std::function<void(QWidget &)> script)
    {
        return MainWindowScripts::Run(action, {std::move(script)}) == 1;
    }

    // Clicks the ribbon's button of the command as a user does: its tab first, then the button.
    void ClickRibbon(int id)
    {
        RibbonBar &ribbon = *window->Ribbon();
        auto *button = ribbon.findChild<QToolButton *>(QStringLiteral("Button%1").arg(id));
        ASSERT_NE(button, nullptr) << id;
        const auto *pages = ribbon.findChild<QStackedWidget *>(QStringLiteral("RibbonPages"));
        QWidget *page = button;
        while (page != nullptr && page->parentWidget() != pages)
            page = page->parentWidget();
        ASSERT_NE(page, nullptr) << id;
        QTabBar *tabs = ribbon.Tabs();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(pages->indexOf(page)).center());
        ASSERT_TRUE(button->isVisible()) << id;
        ASSERT_TRUE(button->isEnabled()) << id;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    std::unique_ptr<TMemoForm> memo;
    std::unique_ptr<TStringGridForm> grid;
};

TEST_F(ResultViewsInTheProgram, EachCommandOpensItsWindowOnTheSample)
{
    TZelmarForm &w = *window;
    NetwerkformWindow *location = nullptr;
    ASSERT_NO_FATAL_FAILURE(ShowWithLocation(
        QStringLiteral(KELVO_EXAMPLES_DIR "/drie_circuits_onderlinge_opwarming.kln"), location));
    LocationController &c = location->Form()->Controller();
    QTest::qWait(50);
    // Before a calculation only "Informatie" of these is offered.
    EXPECT_FALSE(w.Action("ResultatenOverzichtAction")->isEnabled());
    EXPECT_FALSE(w.Action("ResultatenGrafiekAction")->isEnabled());

    // "Informatie": the object counts per sheet in the table window.
    EXPECT_TRUE(Run("FileInfoAction", [&](QWidget &modal) {
        auto *table = qobject_cast<TStringGridForm *>(&modal);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->windowTitle(), QStringLiteral("Info netwerk"));
        EXPECT_EQ(table->Model().index(1, 0).data().toString(), QStringLiteral("Circuits"));
        EXPECT_EQ(table->Model().index(1, table->Model().columnCount() - 1).data().toString(),
                  QStringLiteral("3"));
        SaveScreenshot(*table, QStringLiteral("programma_info_netwerk"));
    }));

    // Temperatures.
    w.Action("BerekenenTemperatuurAction")->trigger();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !c.IsCalculating() && c.Netwerk->Resultaten.contains(bTemp); },
                        testutil::SafetyNetMs));
    QTest::qWait(20);

    // "Overzicht": the temperature information in the text viewer.
    EXPECT_TRUE(Run("ResultatenOverzichtAction", [&](QWidget &modal) {
        ASSERT_EQ(&modal, memo.get());
        EXPECT_EQ(memo->windowTitle(), QStringLiteral("Info temperatuur"));
        const QString text = memo->TextArea()->toPlainText();
        EXPECT_TRUE(text.contains(QStringLiteral("HELE NETWERK")));
        EXPECT_TRUE(text.contains(QStringLiteral("Circuit A2")));
        SaveScreenshot(*memo, QStringLiteral("programma_info_temperatuur"));
    }));

    // "Details" needs a selection: every circuit selected.
    for (auto &tak : c.Netwerk->TakLijst)
        tak->Selected = true;
    c.AbleNetworkActionsAndStatusBar(true);
    EXPECT_TRUE(Run("ResultatenDetailsAction", [&](QWidget &modal) {
        auto *details = qobject_cast<TDetailInfoForm *>(&modal);
        ASSERT_NE(details, nullptr);
        EXPECT_EQ(details->PageShown(), QStringLiteral("Circuit"));
        EXPECT_EQ(details->Current(), c.Netwerk->TakLijst[0].get());
        EXPECT_TRUE(details->ResultText().contains(QStringLiteral("Temperaturen")));
        details->Volgende();
        EXPECT_EQ(details->Current(), c.Netwerk->TakLijst[1].get());
        SaveScreenshot(*details, QStringLiteral("programma_details"));
    }));

    // "Grafiek": a click on the bar of Circuit A2 selects it alone and zooms to it.
    EXPECT_TRUE(w.Action("ResultatenGrafiekAction")->isEnabled());
    const float zoom = c.ActiveSheet->NetwerkSheet.Z;
    EXPECT_TRUE(Run("ResultatenGrafiekAction", [&](QWidget &modal) {
        auto *chart = qobject_cast<TGrafiekForm *>(&modal);
        ASSERT_NE(chart, nullptr);
        ASSERT_EQ(chart->Chart()->Bars().size(), 3u);
        SaveScreenshot(*chart, QStringLiteral("programma_grafiek"));
        const QRectF bar = chart->Chart()->BarRect(1);
        QTest::mouseClick(chart->Chart()->viewport(), Qt::LeftButton, {}, bar.center().toPoint());
        EXPECT_FALSE(chart->isVisible());
    }));
    QTest::qWait(20);
    EXPECT_FALSE(c.Netwerk->TakLijst[0]->Selected);
    EXPECT_TRUE(c.Netwerk->TakLijst[1]->Selected);
    EXPECT_FALSE(c.Netwerk->TakLijst[2]->Selected);
    EXPECT_NE(c.ActiveSheet->NetwerkSheet.Z, zoom);

    // "Onthouden": the temperatures are kept; the command shows checked.
    w.Action("ResultatenOnthoudenAction")->trigger();
    QTest::qWait(20);
    EXPECT_TRUE(c.Netwerk->SaveResultaten.contains(bTemp));
    EXPECT_TRUE(c.Netwerk->TakLijst[0]->SaveResultaten.contains(bTemp));
    EXPECT_TRUE(w.Action("ResultatenOnthoudenAction")->isChecked());
    EXPECT_TRUE(Run("ResultatenGrafiekAction", [&](QWidget &modal) {
        auto *chart = qobject_cast<TGrafiekForm *>(&modal);
        ASSERT_NE(chart, nullptr);
        EXPECT_TRUE(chart->OnthoudenEnabled());
    }));
    EXPECT_TRUE(messages.Boxes.empty()) << messages.Boxes.front().Text;
    SaveScreenshot(w, QStringLiteral("programma_na_resultaatvensters"));
}

// The result chart printed from its window as a user prints it: after "Maximale stroom" with
// every circuit selected, "Grafiek", "Marks" and "Afdrukken" to a PDF file. The page holds what
// the window shows, each text whole and at a readable size: the circuits' names, the value of
// every bar, the axis's quantity with its unit. The same after "Temperatuur", by load factor.
TEST_F(ResultViewsInTheProgram, ThePrintedChartShowsWhatTheWindowShows)
{
    TZelmarForm &w = *window;
    NetwerkformWindow *location = nullptr;
    LocationController &c =
        OpenLocation(KELVO_EXAMPLES_DIR "/drie_circuits_onderlinge_opwarming.kln", location);
    const auto printChart = [&](TBerekening kind, const QString &name, QStringList &marks,
                                QString &axisTitle) {
        const QString pdf = QString::fromStdString(Folder("grafiek")) + name + ".pdf";
        PdfViewPort port(pdf);
        w.Action("SelecteerAllesAction")->trigger();
        QTest::qWait(20);
        EXPECT_TRUE(Run("ResultatenGrafiekAction", [&](QWidget &modal) {
            auto *form = qobject_cast<TGrafiekForm *>(&modal);
            ASSERT_NE(form, nullptr);
            form->SetViewPort(&port);
            auto *marksBox = form->findChild<QCheckBox *>(QStringLiteral("MarksCheckBox"));
            ASSERT_NE(marksBox, nullptr);
            if (!marksBox->isChecked())
                QTest::mouseClick(marksBox, Qt::LeftButton);
            ASSERT_TRUE(marksBox->isChecked());
            QApplication::processEvents();
            KelvoChart *chart = form->Chart();
            ASSERT_EQ(chart->Bars().size(), 3u);
            for (const KelvoChart::ValueMark &mark : chart->ShownMarks())
                marks << mark.Text;
            axisTitle = chart->AxisTitle(KelvoChart::Axis::X);
            SaveScreenshot(*form, QStringLiteral("grafiek_") + name);
            auto *afdrukken = form->findChild<QToolButton *>(QStringLiteral("AfdrukkenButton"));
            ASSERT_NE(afdrukken, nullptr);
            QTest::mouseClick(afdrukken, Qt::LeftButton);
            form->SetViewPort(nullptr);
        }));
        EXPECT_EQ(c.ActiveResultaat, kind);
        EXPECT_EQ(marks.size(), 3) << "one value at every bar";
        // The page to look at, beside the window's picture.
        (void)RenderPdfPage(pdf, 1, 60,
                            ScreenshotDir() + QStringLiteral("/grafiek_pagina_") + name);
        return PdfWords(pdf, 1);
    };
    // Every word of the text on the page, whole, between 6 and 16 points high.
    const auto expectPrinted = [](const std::vector<PdfWord> &words, const QString &text) {
        for (const QString &part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const auto found = std::find_if(words.begin(), words.end(),
                                            [&](const PdfWord &word) { return word.Text == part; });
            if (found == words.end()) {
                ADD_FAILURE() << part.toStdString() << " (of \"" << text.toStdString()
                              << "\") is not on the page";
                continue;
            }
            EXPECT_GE(found->Box.height(), 6.0) << part.toStdString();
            EXPECT_LE(found->Box.height(), 16.0) << part.toStdString();
        }
    };

    ClickRibbon(124);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !c.IsCalculating() && c.Netwerk->Resultaten.contains(bStroom); },
        testutil::SafetyNetMs));
    QTest::qWait(20);
    QStringList marks;
    QString axis;
    std::vector<PdfWord> words =
        printChart(bStroom, QStringLiteral("maximale_stroom"), marks, axis);
    EXPECT_EQ(axis, QStringLiteral("Maximale stroom (A)"));
    ASSERT_FALSE(words.empty()) << "no PDF written, or pdftotext (poppler-utils) did not run";
    for (const QString &circuit :
         {QStringLiteral("Circuit A1"), QStringLiteral("Circuit A2"), QStringLiteral("Circuit A3")})
        expectPrinted(words, circuit);
    for (const QString &mark : marks)
        expectPrinted(words, mark);
    expectPrinted(words, axis);
    // No text stands as a single letter cut from its word.
    for (const PdfWord &word : words)
        EXPECT_LE(word.Box.height(), 16.0) << word.Text.toStdString();
    // The page says what it is: the location, the date and the sheet, above the chart.
    const auto firstWith = [&](const QString &part) {
        return std::find_if(words.begin(), words.end(),
                            [&](const PdfWord &word) { return word.Text.contains(part); });
    };
    const auto circuit = firstWith(QStringLiteral("A1"));
    ASSERT_NE(circuit, words.end());
    for (const QString &part : {QStringLiteral("drie_circuits_onderlinge_opwarming.kln"),
                                QStringLiteral("Datum:"), QStringLiteral("Blad:")}) {
        const auto found = firstWith(part);
        ASSERT_NE(found, words.end()) << part.toStdString() << " is not on the page";
        EXPECT_LT(found->Box.bottom(), circuit->Box.top()) << part.toStdString();
        EXPECT_GE(found->Box.height(), 6.0) << part.toStdString();
    }

    ClickRibbon(123);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !c.IsCalculating() && c.Netwerk->Resultaten.contains(bTemp); },
                        testutil::SafetyNetMs));
    QTest::qWait(20);
    marks.clear();
    words = printChart(bTemp, QStringLiteral("temperatuur"), marks, axis);
    EXPECT_EQ(axis, QStringLiteral("belastinggraad (%)"));
    for (const QString &mark : marks)
        expectPrinted(words, mark);
    expectPrinted(words, axis);
    expectPrinted(words, QStringLiteral("Takbelastingpiek"));
    // The load degree is the current as a share of the permissible current: 500 A of 524.6 A.
    for (const QString &mark : marks)
        EXPECT_NEAR(mark.toDouble(), 100.0 * 500.0 / 524.6078, 0.5) << mark.toStdString();

    // The current view at the window's size of the report: three equal bars side by side keep
    // their values, the middle one (the governing circuit) too.
    EXPECT_TRUE(Run("ResultatenGrafiekAction", [&](QWidget &modal) {
        auto *form = qobject_cast<TGrafiekForm *>(&modal);
        ASSERT_NE(form, nullptr);
        form->resize(1105, 650);
        auto *weergave = form->findChild<QComboBox *>(QStringLiteral("WeergaveComboBox"));
        ASSERT_NE(weergave, nullptr);
        weergave->setFocus();
        QTest::keyClick(weergave, Qt::Key_Down);
        QApplication::processEvents();
        ASSERT_EQ(weergave->currentIndex(), 1);
        KelvoChart *chart = form->Chart();
        EXPECT_EQ(chart->AxisTitle(KelvoChart::Axis::X), QStringLiteral("I (A)"));
        const std::vector<KelvoChart::ValueMark> shown = chart->ShownMarks();
        ASSERT_EQ(shown.size(), 3u) << "one value at every bar";
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].Text, QStringLiteral("500"));
            for (std::size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(shown[i].Box.intersects(shown[j].Box));
        }
        SaveScreenshot(*form, QStringLiteral("grafiek_stroom_1105"));
    }));
    EXPECT_TRUE(messages.Boxes.empty()) << messages.Boxes.front().Text;
}

// The result chart closed and opened again by its command stands where it stood, and where its
// user dragged it: the window system's frame does not shift it, nor is it put back in the
// middle.
TEST_F(ResultViewsInTheProgram, TheChartReopensWhereItWas)
{
    NetwerkformWindow *location = nullptr;
    LocationController &c =
        OpenLocation(KELVO_EXAMPLES_DIR "/drie_circuits_onderlinge_opwarming.kln", location);
    window->Action("BerekenenTemperatuurAction")->trigger();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !c.IsCalculating() && c.Netwerk->Resultaten.contains(bTemp); },
                        testutil::SafetyNetMs));
    QTest::qWait(20);
    const auto openChart = [&](const std::function<void(TGrafiekForm &)> &step) {
        return MainWindowScripts::Run("ResultatenGrafiekAction", {[&](QWidget &modal) {
                                          auto *chart = qobject_cast<TGrafiekForm *>(&modal);
                                          ASSERT_NE(chart, nullptr);
                                          step(*chart);
                                      }});
    };
    QPoint first;
    ASSERT_EQ(openChart([&](TGrafiekForm &chart) { first = WindowPlace(chart); }), 1);
    ASSERT_EQ(openChart([&](TGrafiekForm &chart) {
                  EXPECT_EQ(WindowPlace(chart), first);
                  EXPECT_TRUE(DragWindowTo(chart, first + QPoint(29, 31)));
              }),
              1);
    ASSERT_EQ(openChart([&](TGrafiekForm &chart) {
                  EXPECT_EQ(WindowPlace(chart), first + QPoint(29, 31));
              }),
              1);
    EXPECT_TRUE(messages.Boxes.empty()) << messages.Boxes.front().Text;
}

// A heat map after the maximum current: the window shows the temperatures of the heat map's run
// as temperatures. Neither the detail window, its full report, the report attribute "Imax" nor
// the labels on the drawing give the current set (500 A) as a maximum current found (524.6 A).
TEST_F(ResultViewsInTheProgram, AHeatMapAfterTheMaximumCurrentShowsItsOwnResults)
{
    TZelmarForm &w = *window;
    NetwerkformWindow *location = nullptr;
    ASSERT_NO_FATAL_FAILURE(ShowWithLocation(
        QStringLiteral(KELVO_EXAMPLES_DIR "/drie_circuits_onderlinge_opwarming.kln"), location));
    LocationController &c = location->Form()->Controller();
    auto *a2 = dynamic_cast<TCircuit *>(c.Netwerk->TakLijst[1].get());
    ASSERT_NE(a2, nullptr);
    ASSERT_EQ(a2->Naam, "Circuit A2");
    ASSERT_EQ(a2->Stroom, 500.0);
    QTest::qWait(50);
    const auto waitForResults = [&](TBerekening kind) {
        return QTest::qWaitFor(
            [&] { return !c.IsCalculating() && c.Netwerk->Resultaten.contains(kind); },
            testutil::SafetyNetMs);
    };
    // A click on A2 on the drawing selects it alone.
    const auto selectA2 = [&] {
        QWidget *box = location->Form()->PaintBox();
        TRect r;
        GetCircuitRect(*c.Netwerk->Omgeving, a2, false, r);
        const TPoint p = SheetToPixel(c.ActiveSheet->NetwerkSheet, (r.Left + r.Right) / 2,
                                      (r.Top + r.Bottom) / 2);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(p.X, p.Y));
        QTest::qWait(20);
        for (const auto &tak : c.Netwerk->TakLijst)
            EXPECT_EQ(tak->Selected, tak.get() == a2) << tak->Naam;
    };
    // Ribbon "Details", then the window's own "Details" button: what the window and its full
    // report say.
    struct Shown {
        QString results;
        QString report;
    };
    const auto details = [&](const QString &name) {
        Shown shown;
        const int ran = RunFrom([&] { ClickRibbon(130); },
                                {[&](QWidget &modal) {
                                     auto *form = qobject_cast<TDetailInfoForm *>(&modal);
                                     ASSERT_NE(form, nullptr);
                                     EXPECT_EQ(form->Current(), a2);
                                     shown.results = form->ResultText();
                                     SaveScreenshot(*form, name);
                                     auto *button = form->findChild<QPushButton *>(
                                         QStringLiteral("DetailsButton"));
                                     ASSERT_NE(button, nullptr);
                                     QTest::mouseClick(button, Qt::LeftButton);
                                 },
                                 [&](QWidget &modal) {
                                     ASSERT_EQ(&modal, memo.get());
                                     QPlainTextEdit *text = memo->TextArea();
                                     shown.report = text->toPlainText();
                                     // The circuit's lines in sight for the picture.
                                     text->find(QStringLiteral("Stroom        :"));
                                     text->centerCursor();
                                     SaveScreenshot(*memo, name + QStringLiteral("_rapport"));
                                 }});
        EXPECT_EQ(ran, 2);
        return shown;
    };
    TAttribuutNodes attributes;
    FillCircuitAttributes(attributes);
    const auto attribute = [&](std::int32_t nummer) {
        TAttribuutWaarde v;
        CircuitAttribuutWaarde(v, *a2, *FindAttribuutNode(attributes, nummer)->Data, *c.Netwerk);
        return v;
    };
    const auto labelled = [&](const char *text) {
        return std::find(a2->ResultStrings.begin(), a2->ResultStrings.end(), text) !=
               a2->ResultStrings.end();
    };

    // The maximum current, from its ribbon button: its results, Imax among them.
    ClickRibbon(124);
    ASSERT_TRUE(waitForResults(bStroom));
    QTest::qWait(20);
    EXPECT_EQ(c.ActiveResultaat, bStroom);
    selectA2();
    const Shown maximum = details(QStringLiteral("details_na_maximale_stroom"));
    EXPECT_TRUE(maximum.results.contains(QStringLiteral("Stroom: 524.6 A")))
        << maximum.results.toStdString();
    EXPECT_TRUE(maximum.report.contains(QStringLiteral("Imax          : 524.6 A")))
        << maximum.report.toStdString();
    EXPECT_EQ(attribute(RoepnummerImax).TrimmedString, "524.6");
    EXPECT_TRUE(labelled("525 A"));

    // The heat map with its key on the drawing, the main window active again.
    ASSERT_TRUE(w.Action("BerekenenHeatmapAction")->isEnabled());
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w, testutil::SafetyNetMs));
    QWidget *box = location->Form()->PaintBox();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_F12);
    ASSERT_TRUE(c.IsCalculating() || c.Netwerk->Resultaten.contains(bTemp)) << "F12 ran nothing";
    ASSERT_TRUE(waitForResults(bTemp));
    QTest::qWait(20);
    EXPECT_FALSE(c.Netwerk->Omgeving->HeatMap->Items.empty());
    EXPECT_EQ(c.ActiveResultaat, bTemp);
    EXPECT_EQ(c.Netwerk->Resultaten, TBerekeningSet{bTemp});
    for (const auto &tak : c.Netwerk->TakLijst)
        EXPECT_EQ(tak->Resultaten, TBerekeningSet{bTemp}) << tak->Naam;
    SaveScreenshot(w, QStringLiteral("heatmap_na_maximale_stroom"));

    selectA2();
    const Shown heatmap = details(QStringLiteral("details_heatmap_na_maximale_stroom"));
    EXPECT_TRUE(heatmap.results.contains(QStringLiteral("Stroom: 500.0 A")))
        << heatmap.results.toStdString();
    EXPECT_TRUE(heatmap.report.contains(QStringLiteral("Stroom        : 500 A")))
        << heatmap.report.toStdString();
    EXPECT_FALSE(heatmap.report.contains(QStringLiteral("Imax"))) << heatmap.report.toStdString();
    EXPECT_FALSE(heatmap.report.contains(QStringLiteral("524.6"))) << heatmap.report.toStdString();
    // The report's "Imax" has no value; the conductor temperature is the heat map run's.
    EXPECT_FALSE(attribute(RoepnummerImax).Available);
    EXPECT_FALSE(attribute(301).Available);
    ASSERT_TRUE(attribute(201).Available);
    EXPECT_NEAR(attribute(201).RealValue, a2->Results->T_Geleider[0], 1e-9);
    EXPECT_TRUE(labelled("500 A"));
    EXPECT_FALSE(labelled("525 A"));

    // The whole location as PDF, from the application menu's "Afdrukken" drop-down, prints a page
    // of every kind of result the location holds and leaves the window showing the last one:
    // still the temperatures, the only results there are.
    auto *print = w.Ribbon()->ApplicationMenu()->findChild<QToolButton *>(
        QStringLiteral("MenuButton%1").arg(37));
    ASSERT_NE(print, nullptr);
    ASSERT_NE(print->menu(), nullptr);
    QAction *pdf = nullptr;
    for (QAction *entry : print->menu()->actions())
        if (entry->text() == QLatin1String("PDF"))
            pdf = entry;
    ASSERT_NE(pdf, nullptr);
    ASSERT_TRUE(pdf->isEnabled());
    const QString file = QString::fromStdString(Folder("pdf")) + QStringLiteral("locatie.pdf");
    EXPECT_EQ(RunFrom([&] { pdf->trigger(); }, {[&](QWidget &modal) {
                          auto *files = qobject_cast<QFileDialog *>(&modal);
                          ASSERT_NE(files, nullptr);
                          auto *name =
                              files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                          ASSERT_NE(name, nullptr);
                          name->selectAll();
                          QTest::keyClicks(name, file);
                          QTest::keyClick(name, Qt::Key_Return);
                      }}),
              1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(file); }, testutil::SafetyNetMs));
    EXPECT_EQ(c.ActiveResultaat, bTemp);
    EXPECT_EQ(c.ActiveBerekening, bTemp);
    const Shown afterPdf = details(QStringLiteral("details_heatmap_na_maximale_stroom_pdf"));
    EXPECT_FALSE(afterPdf.report.contains(QStringLiteral("Imax"))) << afterPdf.report.toStdString();
    EXPECT_TRUE(messages.Boxes.empty()) << messages.Boxes.front().Text;
}

} // namespace
} // namespace kelvo
