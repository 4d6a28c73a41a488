// Reporting in the program: a sample location opened in the real main window, its temperatures
// calculated, then "Snel rapporteren" (F3) writes the report of "Kelvo" into the text viewer.

#include "../settings/settings_testutil.h"
#include "base/vertaal.h"
#include "dialogs/freportopties.h"
#include "editing/locationcontroller.h"
#include "libreoffice.h"
#include "locationwindow/fnetwerk.h"
#include "modal.h"
#include "model/opties.h"
#include "poppler.h"
#include "reports/meta.h"
#include "reports/rapporteren.h"
#include "reports/report.h"
#include "ribbon/ribbonbar.h"
#include "ribbon/ribboncommands.h"
#include "screenshot.h"
#include "shell/fzelmar.h"
#include "shell/netwerkformwindow.h"
#include "shell/vertaalhook.h"
#include "shell_fakes.h"
#include "testfiles.h"
#include "typelib/typeutil.h"
#include "views/fmemo.h"
#include "views/fselect1.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <sstream>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace kelvo {
namespace {

using namespace testutil;

class ReportInTheProgram : public SettingsTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        ClearTypeLists();
        IgnoreNoTypes = true;
        GlobalOptions->Taal = GetParam();
        GlobalReportOptions = TReportOptions{};
        RegisterRibbonCommands();
        InstallVertaalHook();
        window =
            std::make_unique<TZelmarForm>(folders, folders.ProgramMap + "kelvo",
                                          std::vector<std::string>{}, secrets, &messages, nullptr);
        memo = std::make_unique<TMemoForm>(window.get());
        window->SetMemoForm(memo.get());
        ASSERT_TRUE(window->Create());
    }
    void TearDown() override
    {
        if (oldExportFolder) {
            GlobalOptions->Dir_Temp = *oldExportFolder;
        }
        memo.reset();
        window.reset();
        GlobalReportOptions = TReportOptions{};
        GlobalOptions->Taal = 0;
        SettingsTest::TearDown();
    }

    FakeSecretStore secrets;
    Log log;
    ScriptedMessages messages{&log};
    std::unique_ptr<TZelmarForm> window;
    std::unique_ptr<TMemoForm> memo;

    // "Rapporteren" from the ribbon: the chooser (its caption kept), where the row `rij` is
    // clicked first unless it is empty (then OK takes the row the chooser offers), and the report
    // options, set by `instellen` and confirmed with OK.
    void Rapporteer(const QString &rij, const std::function<void(TReportOptionsForm &)> &instellen)
    {
        bool optionsShown = false;
        WhenModal<TSelecteerForm>([&](TSelecteerForm &chooser) {
            chooserCaptions << chooser.windowTitle();
            if (!rij.isEmpty()) {
                const auto rows = chooser.ListView()->findItems(rij, Qt::MatchExactly, 0);
                ASSERT_EQ(rows.size(), 1);
                QTest::mouseClick(chooser.ListView()->viewport(), Qt::LeftButton, {},
                                  chooser.ListView()->visualItemRect(rows.front()).center());
            }
            WhenModal<TReportOptionsForm>([&](TReportOptionsForm &options) {
                optionsShown = true;
                instellen(options);
                QTest::mouseClick(
                    options.findChild<QDialogButtonBox *>(QStringLiteral("ButtonBox"))
                        ->button(QDialogButtonBox::Ok),
                    Qt::LeftButton);
            });
            QTest::mouseClick(chooser.findChild<QPushButton *>(QStringLiteral("OkButton")),
                              Qt::LeftButton);
        });
        window->Action("FileRapporterenAction")->trigger();
        EXPECT_TRUE(optionsShown);
    }
    QStringList chooserCaptions;

    // Exports go to the folder (until the test ends); the files handed to the desktop's program
    // are kept in `opened`.
    void ExportInto(const TempDir &dir)
    {
        if (!oldExportFolder) {
            oldExportFolder = GlobalOptions->Dir_Temp;
        }
        GlobalOptions->Dir_Temp = dir.Path().string();
        window->SetDocumentOpener([this](const std::string &file) { opened.push_back(file); });
    }
    std::vector<std::string> opened;
    std::optional<std::string> oldExportFolder;

    // The main window shown with the sample of three circuits open in its location window.
    NetwerkformWindow *ShowWithSample()
    {
        TZelmarForm &w = *window;
        w.resize(1280, 860);
        w.show();
        if (!QTest::qWaitForWindowExposed(&w) ||
            !QTest::qWaitFor([&] { return w.Ribbon()->Loaded(); }) ||
            !w.Controller().OpenInNewWindow(KELVO_EXAMPLES_DIR
                                            "/drie_circuits_onderlinge_opwarming.kln") ||
            w.ChildWindows().empty()) {
            return nullptr;
        }
        QTest::qWait(50);
        return dynamic_cast<NetwerkformWindow *>(w.ChildWindows()[0]);
    }
};

TEST_P(ReportInTheProgram, F3ShowsTheDefaultReportInTheViewer)
{
    const bool english = GetParam() == 1;
    TZelmarForm &w = *window;
    NetwerkformWindow *location = ShowWithSample();
    ASSERT_NE(location, nullptr);
    LocationController &c = location->Form()->Controller();
    w.Action("BerekenenTemperatuurAction")->trigger();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !c.IsCalculating() && c.Netwerk->Resultaten.contains(bTemp); }));
    QTest::qWait(20);
    GlobalReportOptions.AllObjects = true;
    GlobalReportOptions.Eigenschappen = true;
    c.Netwerk->Eigenschappen->Omschrijving = "Tracé oost";
    ASSERT_TRUE(w.Action("FileRapporterenAction")->isEnabled());
    ASSERT_TRUE(w.Action("FileSnelRapporterenAction")->isEnabled());

    bool shown = false;
    QTimer::singleShot(0, &w, [&] {
        if (!QTest::qWaitFor([&] { return memo->isVisible(); })) {
            return;
        }
        shown = true;
        QApplication::processEvents();
        const QString text = memo->TextArea()->toPlainText();
        EXPECT_EQ(memo->windowTitle(), english ? QStringLiteral("Report location")
                                               : QStringLiteral("Netwerk rapporteren"));
        EXPECT_TRUE(text.startsWith(english ? QStringLiteral("Report      : Kelvo")
                                            : QStringLiteral("Rapport     : Kelvo")))
            << text.left(80).toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("CIRCUITS"))) << text.toStdString();
        // The labels of the properties line up: the description's colon under the others'.
        EXPECT_TRUE(text.contains(english ? QStringLiteral("\nBy          : Kelvo")
                                          : QStringLiteral("\nDoor        : Kelvo")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(english ? QStringLiteral("\nDescription : Tracé oost")
                                          : QStringLiteral("\nOmschrijving: Tracé oost")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Circuit A2")));
        SaveScreenshot(*memo, english ? QStringLiteral("programma_rapport_engels")
                                      : QStringLiteral("programma_rapport"));
        memo->close();
    });
    QTest::keyClick(location->Form(), Qt::Key_F3);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(memo->isVisible());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(messages.Boxes.empty()) << messages.Boxes.front().Text;
}

// "Rapporteren" with "Word" and "Netwerk grafisch" in the report options writes a document with a
// picture of the sheet; choosing "Excel" next (the pictures setting stays on) writes a workbook
// with that picture. Both are saved in the export folder and handed to the desktop's program.
TEST_P(ReportInTheProgram, DocumentAndWorkbookWithTheSheetsPicture)
{
    if (std::system("/usr/bin/python3 -c 'import docx' 2>/dev/null") != 0) {
        GTEST_SKIP() << "python3-docx is not installed";
    }
    TempDir dir;
    ExportInto(dir);
    ASSERT_NE(ShowWithSample(), nullptr);
    GlobalReportOptions.AllObjects = true;
    const auto report = [&](const char *doel, bool pictures) {
        Rapporteer(QStringLiteral("Kelvo"), [&](TReportOptionsForm &options) {
            QTest::mouseClick(options.findChild<QAbstractButton *>(QString::fromLatin1(doel)),
                              Qt::LeftButton);
            auto *grafisch = options.findChild<QCheckBox *>(QStringLiteral("GrafischCheckBox"));
            if (pictures) {
                EXPECT_TRUE(grafisch->isEnabled());
                grafisch->setChecked(true);
            }
        });
    };
    report("DoelWordRadioButton", true);
    EXPECT_EQ(GlobalReportOptions.Doel, 1);
    EXPECT_TRUE(GlobalReportOptions.Graphics);
    report("DoelExcelRadioButton", false);
    EXPECT_EQ(GlobalReportOptions.Doel, 2);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_TRUE(opened[0].starts_with(dir.Path().string())) << opened[0];
    EXPECT_TRUE(opened[0].ends_with(".docx")) << opened[0];

    // Read back: one picture (kept to be looked at) and the circuit table.
    const std::string picture =
        testutil::ScreenshotDir().toStdString() +
        (GetParam() == 1 ? "/rapport_blad_engels.png" : "/rapport_blad.png");
    const std::string out = dir.File("uit.txt");
    const std::string command =
        "/usr/bin/python3 -c \"import sys, zipfile, docx; d = docx.Document(sys.argv[1]); "
        "z = zipfile.ZipFile(sys.argv[1]); "
        "m = [n for n in z.namelist() if n.startswith('word/media/')]; "
        "open(sys.argv[2], 'wb').write(z.read(m[0])) if m else None; "
        "print(len(d.inline_shapes), len(d.tables))\" '" +
        opened[0] + "' '" + picture + "' > '" + out + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << ReadFile(out);
    EXPECT_EQ(ReadFile(out), "1 1\n");
    QImage image(QString::fromStdString(picture));
    EXPECT_EQ(std::max(image.width(), image.height()) / 100, 20)
        << "2000 pixels on the longer side";

    // The workbook: the same picture on the sheet's worksheet.
    EXPECT_TRUE(opened[1].ends_with(".xlsx")) << opened[1];
    const std::string media =
        "/usr/bin/python3 -c \"import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); "
        "print([n for n in z.namelist() if n.startswith('xl/media/')])\" '" +
        opened[1] + "' > '" + out + "' 2>&1";
    EXPECT_EQ(std::system(media.c_str()), 0) << ReadFile(out);
    EXPECT_EQ(ReadFile(out), "['xl/media/image1.png']\n");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(messages.Boxes.empty()) << messages.Boxes.front().Text;
}

// The width and height of the first picture of a .docx, in pixels; 0 and 0 without one.
std::pair<int, int> DocxPictureSize(const TempDir &dir, const std::string &docx)
{
    const std::string out = dir.File("plaatje.txt");
    const std::string command =
        "/usr/bin/python3 -c \"import sys, struct, zipfile; z = zipfile.ZipFile(sys.argv[1]); "
        "m = sorted(n for n in z.namelist() if n.startswith('word/media/')); "
        "print(*struct.unpack('>II', z.read(m[0])[16:24]) if m else (0, 0))\" '" +
        docx + "' > '" + out + "' 2>&1";
    int w = 0;
    int h = 0;
    if (std::system(command.c_str()) != 0 ||
        std::sscanf(ReadFile(out).c_str(), "%d %d", &w, &h) != 2) {
        return {0, 0};
    }
    return {w, h};
}

// The document a reader gets: the sample's report with its sheet's picture and the location's
// properties, made from the ribbon through the chooser (OK on the row it offers) and the report
// options with the page orientation left open, upright and across, converted by the word
// processor (LibreOffice) and read back page by page: every word of every heading and every
// circuit name whole, no empty page, the picture whole on its page in the proportions of the
// sheet, the pages across or upright as asked (the wide circuit table across in every case).
// The pages are kept as pictures to be looked at.
TEST_P(ReportInTheProgram, TheDocumentReadsRightInTheWordProcessor)
{
    if (!HasLibreOffice()) {
        GTEST_SKIP() << "LibreOffice (libreoffice-writer-nogui) is not installed";
    }
    const bool english = GetParam() == 1;
    TempDir dir;
    ExportInto(dir);
    TZelmarForm &w = *window;
    NetwerkformWindow *location = ShowWithSample();
    ASSERT_NE(location, nullptr);
    LocationController &c = location->Form()->Controller();
    c.Netwerk->Eigenschappen->Klant = "Net BV";
    c.Netwerk->Eigenschappen->Omschrijving = "Tracé oost";
    w.Action("BerekenenTemperatuurAction")->trigger();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !c.IsCalculating() && c.Netwerk->Resultaten.contains(bTemp); }));
    QTest::qWait(20);
    GlobalReportOptions.AllObjects = true;

    const auto click = [](QWidget *widget) {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(8, widget->height() / 2));
    };
    const auto report = [&](const char *stand) {
        Rapporteer({}, [&](TReportOptionsForm &options) {
            click(options.findChild<QAbstractButton *>(QStringLiteral("DoelWordRadioButton")));
            for (const char *box : {"GrafischCheckBox", "EigenschappenCheckBox"}) {
                auto *check = options.findChild<QCheckBox *>(QString::fromLatin1(box));
                if (!check->isChecked()) {
                    click(check);
                }
            }
            if (stand != nullptr) {
                auto *pages = options.findChild<QTabWidget *>(QStringLiteral("PageControl"));
                const int word = pages->indexOf(options.findChild<QWidget *>("WordTab"));
                QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {},
                                  pages->tabBar()->tabRect(word).center());
                click(options.findChild<QAbstractButton *>(QString::fromLatin1(stand)));
            }
        });
    };
    const std::vector<std::pair<const char *, QString>> standen{
        {nullptr, QStringLiteral("vrij")},
        {"WordStaandRadioButton", QStringLiteral("staand")},
        {"WordLiggendRadioButton", QStringLiteral("liggend")}};
    for (const auto &[stand, naam] : standen) {
        report(stand);
    }
    EXPECT_EQ(chooserCaptions, QStringList(3, english ? QStringLiteral("Choose report")
                                                      : QStringLiteral("Rapport kiezen")));
    // One term for the screen's bonding in the report's columns and in the exports.
    EXPECT_EQ(vertaal("reports", "Aardschermverbinding"),
              vertaal("Attributen", "Aardschermverbinding"));
    ASSERT_EQ(opened.size(), 3u) << "one document per report, none replacing another";
    EXPECT_EQ(GlobalReportOptions.Word.PageOrientation, 2);
    EXPECT_TRUE(messages.Boxes.empty()) << messages.Boxes.front().Text;

    // The words the report's headings are made of and the circuits' names.
    TAttribuutNodes catalogus;
    FillCircuitAttributes(catalogus);
    TKolommen kolommen;
    std::vector<std::unique_ptr<TAttribuutBeschrijving>> eigen;
    BouwKolommen(catalogus, DefaultReport->Circuit, nullptr, bTemp, kolommen, eigen);
    std::set<std::string> kopWoorden;
    for (const TAttribuutBeschrijving *kolom : kolommen) {
        std::istringstream woorden(kolom->Naam);
        for (std::string woord; woorden >> woord;) {
            kopWoorden.insert(woord);
        }
    }
    std::vector<std::string> namen;
    for (const auto &tak : c.Netwerk->TakLijst) {
        namen.push_back(tak->Naam);
    }
    ASSERT_EQ(namen.size(), 3u);

    QStringList documents;
    for (const std::string &file : opened) {
        documents << QString::fromStdString(file);
    }
    const QString pdfDir = QString::fromStdString(dir.File("pdf"));
    QDir().mkpath(pdfDir);
    const std::string converted = ConvertToPdf(documents, pdfDir);
    ASSERT_EQ(converted, "");
    const auto [pngBreedte, pngHoogte] = DocxPictureSize(dir, opened[0]);
    ASSERT_GT(pngBreedte * pngHoogte, 0);
    for (std::size_t d = 0; d < opened.size(); ++d) {
        const QString pdf = QDir(pdfDir).filePath(
            QFileInfo(documents[static_cast<int>(d)]).completeBaseName() + QStringLiteral(".pdf"));
        const PdfContents inhoud = ReadPdf(pdf, pdfDir);
        const std::string wat = standen[d].second.toStdString() + " " + pdf.toStdString();
        ASSERT_EQ(inhoud.Problem, "") << wat;
        ASSERT_FALSE(inhoud.Pages.empty()) << wat;
        for (const std::string &woord : kopWoorden) {
            EXPECT_TRUE(inhoud.Words.contains(woord)) << "heading word " << woord << ", " << wat;
        }
        for (const std::string &naam : namen) {
            EXPECT_TRUE(inhoud.HasLine(naam)) << "name " << naam << ", " << wat;
        }
        EXPECT_TRUE(
            inhoud.HasLine(english ? "Description: Tracé oost" : "Omschrijving: Tracé oost"))
            << wat;
        int plaatjes = 0;
        for (std::size_t p = 0; p < inhoud.Pages.size(); ++p) {
            const PdfPage &page = inhoud.Pages[p];
            const std::string pagina = wat + " page " + std::to_string(p + 1);
            EXPECT_FALSE(page.Lines.empty() && page.Pictures.empty()) << "empty " << pagina;
            for (const PdfPicture &plaatje : page.Pictures) {
                ++plaatjes;
                EXPECT_GE(plaatje.Left, 0) << pagina;
                EXPECT_GE(plaatje.Top, 0) << pagina;
                EXPECT_LE(plaatje.Left + plaatje.Width, page.Width) << pagina;
                EXPECT_LE(plaatje.Top + plaatje.Height, page.Height) << pagina;
                EXPECT_NEAR(plaatje.Width / plaatje.Height,
                            static_cast<double>(pngBreedte) / pngHoogte, 0.02)
                    << pagina;
            }
            if (d == 2) {
                EXPECT_GT(page.Width, page.Height) << pagina;
            }
            RenderPdfPage(pdf, static_cast<int>(p) + 1, 50,
                          ScreenshotDir() + QStringLiteral("/rapport_docx_") +
                              (english ? QStringLiteral("en_") : QStringLiteral("nl_")) +
                              standen[d].second + QStringLiteral("_") + QString::number(p + 1));
        }
        EXPECT_EQ(plaatjes, 1) << wat;
        // Left open or upright: the opening upright, the table across (too wide for an upright
        // page even at the smallest font: upright, words would break).
        if (d < 2) {
            EXPECT_LT(inhoud.Pages.front().Width, inhoud.Pages.front().Height) << wat;
            EXPECT_GT(inhoud.Pages.back().Width, inhoud.Pages.back().Height) << wat;
        }
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Languages, ReportInTheProgram, ::testing::Values(0, 1),
                         [](const auto &info) {
                             return info.param == 1 ? std::string("English") : std::string("Dutch");
                         });

} // namespace
} // namespace kelvo
