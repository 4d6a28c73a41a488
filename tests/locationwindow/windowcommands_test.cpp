#include "base/vertaal.h"
#include "editing/view.h"
#include "largelocation.h"
#include "locationwindow/fnetwerk.h"
#include "locationwindow/printport.h"
#include "locationwindow/windowdialogs.h"
#include "model/nieuw.h"
#include "model/opties.h"
#include "poppler.h"
#include "reports/report.h"
#include "safetynet.h"
#include "screenshot.h"
#include "shell/vertaalhook.h"
#include "standinmainwindow.h"
#include "testfiles.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <sys/stat.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

namespace kelvo {
namespace {

using testutil::PdfPages;
using testutil::Poppler;

// Only copied and read here, never opened in a window: the backup test compares against its bytes.
const std::string Example = KELVO_EXAMPLES_DIR "/enkel_circuit_in_grond.kln";

// Answers from a script and remembers the texts.
class ScriptedMessages : public UserMessagePort {
public:
    // Grows by one for each question and is not cleared within a test, so its size tells how many
    // were asked so far.
    std::vector<std::string> Texts;
    std::vector<int> Answers;
    int MessageDlg(const std::string &text, MsgDlgType, unsigned, int) override
    {
        Texts.push_back(text);
        // With the script used up the answer is Cancel, so an unexpected question does not block
        // the run, and its text is already recorded for the test to find.
        if (Answers.empty()) {
            return mr::Cancel;
        }
        // Answers are used up from the front: with {mr::Cancel} the first question empties the
        // list, and a second one falls into the branch above.
        const int a = Answers.front();
        Answers.erase(Answers.begin());
        return a;
    }
};

// The program's dialogs, with a save dialog that answers from the test.
class ScriptedDialogs : public QtLocationDialogs {
public:
    using QtLocationDialogs::QtLocationDialogs;
    // Handed out again at each call, not used up. It is empty until a test sets it, which must
    // happen before the command that opens the dialog.
    std::optional<SaveDialogResult> Answer;
    std::optional<SaveDialogResult> SaveDialog(const SaveDialogSetup &) override { return Answer; }
};

// The permission bits without the file type: a regular file's 0100644 gives 0644. The struct
// starts zeroed, so a file that cannot be read does not yield leftover memory.
mode_t ModeOf(const std::string &file)
{
    struct stat st {};
    ::stat(file.c_str(), &st);
    return st.st_mode & 07777;
}

// The frame is lent plain pointers to the messages and the dialogs, so both must outlive it. It is
// declared last, so it would also be destroyed first if TearDown had not reset it.
class WindowCommandsWidgetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateDefaultOptions();
        InitViews();
        InitReports();
        ASSERT_TRUE(dir.isValid());
        // Tests look for this name in the window's title, in the question on closing and in the
        // title block.
        file = (std::filesystem::path(dir.path().toStdString()) / "grond.kln").string();
        // The copy takes over the example's permissions, so the mode is set explicitly next: the
        // locking test expects exactly 0644 after the window closes.
        std::filesystem::copy_file(Example, file);
        ::chmod(file.c_str(), 0644);
        frame = std::make_unique<StandInMainWindow>();
        dialogs = std::make_unique<ScriptedDialogs>(frame.get());
        frame->Services().Messages = &messages;
        frame->Services().WindowDialogs = dialogs.get();
        frame->resize(1000, 700);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get(), testutil::SafetyNetMs));
    }
    void TearDown() override
    {
        // The frame goes before the dialogs it points to, and both before the global reports,
        // views and options.
        frame.reset();
        dialogs.reset();
        FreeReports();
        FreeViews();
        FreeOptions();
    }

    // Opens the test's copy in a new window. A failed opening is reported with EXPECT, as ASSERT
    // cannot be used in a function that returns a value, so the test then runs on with the form.
    TNetwerkform *Open()
    {
        TNetwerkform *form = TNetwerkform::Create(*frame, frame->NextCaption());
        EXPECT_TRUE(form->Controller().MOpenNetwerk(file, true));
        QApplication::processEvents();
        return form;
    }

    QTemporaryDir dir;
    std::string file;
    ScriptedMessages messages;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<StandInMainWindow> frame;
};

TEST_F(WindowCommandsWidgetTest, OpeningShowsTheFileNameAndLocksTheFileUntilTheWindowCloses)
{
    // Set before the window opens, as the lock is checked straight after opening.
    GlobalOptions->NFProtection = true;
    TNetwerkform *form = Open();
    EXPECT_EQ(form->SubWindow()->windowTitle(), QStringLiteral("grond.kln"));
    EXPECT_EQ(form->Controller().NFProtection, 1);
    EXPECT_EQ(ModeOf(file), 0444u);
    EXPECT_TRUE(frame->FrameAction(QStringLiteral("FileSaveActn"))->isEnabled());

    form->SubWindow()->close();
    // Carries out pending deleteLater calls now, without waiting for an event loop, so the window
    // list and the file's mode are checked after those deletions.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame->MdiArea()->subWindowList().isEmpty());
    EXPECT_EQ(ModeOf(file), 0644u);
    EXPECT_TRUE(messages.Texts.empty());
}

TEST_F(WindowCommandsWidgetTest, AModifiedWindowAsksBeforeClosing)
{
    TNetwerkform *form = Open();
    // Stands in for an edit: an unchanged window closes without a question, as the test above
    // shows.
    form->Controller().NetwerkChanged(6);
    messages.Answers = {mr::Cancel};
    form->SubWindow()->close();
    QApplication::processEvents();
    // An assertion that stops the test, since the next line reads the first element.
    ASSERT_EQ(messages.Texts.size(), 1u);
    EXPECT_EQ(messages.Texts[0], "Wilt u de wijzigingen in grond.kln opslaan?");
    ASSERT_EQ(frame->MdiArea()->subWindowList().size(), 1);

    // Saved through the main window's command, then closed without a question. The backup is
    // the file as it was, byte for byte (the example's lines end in CR LF).
    frame->FrameAction(QStringLiteral("FileSaveActn"))->trigger();
    EXPECT_FALSE(form->Controller().Modified);
    // Read from the example, because saving has just written over the test's own copy.
    const std::string previous = testutil::ReadFile(Example);
    // Guards the comparison below: without CR LF in the example, equal bytes would say nothing
    // about line ends being kept.
    ASSERT_NE(previous.find("\r\n"), std::string::npos);
    // The four characters of ".kln" are cut off, so grond.kln has its backup in grond.~kln.
    EXPECT_EQ(testutil::ReadFile(file.substr(0, file.size() - 4) + ".~kln"), previous);
    form->SubWindow()->close();
    QApplication::processEvents();
    EXPECT_TRUE(frame->MdiArea()->subWindowList().isEmpty());
    // Still the one question from the cancelled close: the second close added none.
    EXPECT_EQ(messages.Texts.size(), 1u);
}

// The temperatures and then the maximum current: the location holds the maximum-current
// results only (the run wrote over the temperatures), so each sheet gets an edit page and one
// result page.
TEST_F(WindowCommandsWidgetTest, PdfOfTwoSheetsWithTheirResultsHasFourLandscapeA4Pages)
{
    TNetwerkform *form = Open();
    LocationController &c = form->Controller();
    TNetwerk &n = *c.Netwerk;
    // A deleted sheet before the two live ones.
    auto weg = CreateSheet(&n);
    weg->Naam = "Weg";
    weg->Deleted = true;
    // The deleted sheet takes index 0, so the live sheets stand at 1 and 2 in the list and a list
    // index is not a tab index.
    n.SheetLijst.insert(n.SheetLijst.begin(), std::move(weg));
    auto tweede = CreateSheet(&n);
    tweede->Naam = "Tweede blad";
    n.SheetLijst.push_back(std::move(tweede));
    c.FillSheetTabs();
    c.SelectTab(0);
    c.MTemperatuurBerekening(false, 0);
    c.MMaximaleSrtoomBerekening(false);
    // The page count rests on this: one result gives 2 x (1 + 1) = 4 pages, where two results
    // would give 2 x (1 + 2) = 6.
    ASSERT_EQ(n.Resultaten, TBerekeningSet{bStroom});

    const QString pdf = dir.filePath(QStringLiteral("grond.pdf"));
    dialogs->Answer = SaveDialogResult{pdf.toStdString(), 1};
    c.MPDFNetwerk();

    const QString info = Poppler(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_FALSE(info.isEmpty()) << "pdfinfo (poppler-utils) did not run";
    EXPECT_EQ(PdfPages(info), 4) << info.toStdString();
    // Landscape A4 is 297 x 210 mm, or 841.89 x 595.28 points; the pattern takes 841 or 842 with
    // or without decimals.
    EXPECT_TRUE(info.contains(
        QRegularExpression(QStringLiteral("Page size:\\s+84[12](\\.\\d+)? x 595(\\.\\d+)? pts"))))
        << info.toStdString();
    // Page 1 is the first live sheet in edit mode; the result pages follow the edit pages.
    const QString first = Poppler(QStringLiteral("pdftotext"),
                                  {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                   QStringLiteral("1"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(first.contains(QStringLiteral("Dwarsdoorsnede"))) << first.toStdString();
    // Pages 1 and 2 are the edit pages, so page 3 is the first with results.
    const QString third = Poppler(QStringLiteral("pdftotext"),
                                  {QStringLiteral("-f"), QStringLiteral("3"), QStringLiteral("-l"),
                                   QStringLiteral("3"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(third.contains(QStringLiteral("°C"))) << third.toStdString();
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden),
              QStringList());
    // The job drew both edit and result pages, yet the window must end up showing the last
    // calculation's result.
    EXPECT_EQ(c.NetwerkMode, nmResult);
    EXPECT_EQ(c.ActiveResultaat, bStroom);
    EXPECT_TRUE(messages.Texts.empty());

    // One page as a picture, to look at.
    const QString png = testutil::ScreenshotDir() + QStringLiteral("/pdf_maximale_stroom");
    Poppler(QStringLiteral("pdftoppm"),
            {QStringLiteral("-f"), QStringLiteral("3"), QStringLiteral("-l"), QStringLiteral("3"),
             QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"),
             QStringLiteral("-singlefile"), pdf, png});
}

// The title block speaks the program's language at print time: a PDF written in English has
// its labels in English, none in Dutch (read back with pdftotext).
TEST_F(WindowCommandsWidgetTest, TheTitleBlockOfAPdfInEnglish)
{
    InstallVertaalHook();
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/i18n/kelvo_en.qm")));
    QCoreApplication::installTranslator(&english);
    TNetwerkform *form = Open();
    const QString pdf = dir.filePath(QStringLiteral("engels.pdf"));
    dialogs->Answer = SaveDialogResult{pdf.toStdString(), 1};
    form->Controller().MPDFNetwerk();
    // The translator and the hook work for the whole process, so both are taken away before the
    // checks, where a failed assertion could leave the test early.
    QCoreApplication::removeTranslator(&english);
    SetVertaler({});

    const QString text = Poppler(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                  QStringLiteral("1"), pdf, QStringLiteral("-")});
    // An empty text would pass all the checks for absent Dutch labels, so it has to stop the test
    // here.
    ASSERT_FALSE(text.isEmpty()) << "pdftotext (poppler-utils) did not run";
    // The default title block: file, date and program; the sheet; the environment.
    for (const char *label : {"Location: grond.kln", "Date:", "Program: Kelvo", "Sheet:"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(label))) << label << "\n" << text.toStdString();
    }
    for (const char *label : {"Locatie:", "Datum:", "Programma:", "Blad:"}) {
        EXPECT_FALSE(text.contains(QString::fromUtf8(label))) << label << "\n"
                                                              << text.toStdString();
    }
    EXPECT_TRUE(messages.Texts.empty());
    Poppler(QStringLiteral("pdftoppm"),
            {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
             QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-png"),
             QStringLiteral("-singlefile"), pdf,
             testutil::ScreenshotDir() + QStringLiteral("/pdf_titelblok_engels")});
}

// The progress of long work shows once it has lasted half a second: the clock is moved by hand,
// a tenth of a second at every reading, so the progress comes up with the fifth page whatever
// the speed of the machine.
TEST_F(WindowCommandsWidgetTest, PdfOfTheLargeLocationShowsProgressAfterHalfASecond)
{
    TNetwerkform *form = TNetwerkform::Create(*frame, frame->NextCaption());
    LocationController &c = form->Controller();
    c.Netwerk = MakeLargeLocation();
    // Marks both results as present without running the calculations.
    c.Netwerk->Resultaten = {bTemp, bStroom};
    c.FillSheetTabs();
    c.SelectTab(0);
    QApplication::processEvents();

    const QString pdf = dir.filePath(QStringLiteral("groot.pdf"));
    dialogs->Answer = SaveDialogResult{pdf.toStdString(), 1};
    QtPrintPort &port = frame->PrintServices();
    std::int64_t now = 0;
    std::int64_t start = -1;
    port.Clock = [&] {
        now += 100;
        // The first reading is the zero point: it gives 100, so the sixth gives 600 and a lapse of
        // 500.
        if (start < 0) {
            start = now;
        }
        return now;
    };
    // Looks at every turn of the event loop, which the progress window turns once it is up.
    int shownAtPage = -1;
    std::int64_t shownAfter = -1;
    QTimer poll;
    // An interval of zero fires whenever the event loop has nothing else waiting.
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QProgressDialog *p = port.Progress();
        // Only the first sighting counts; later turns leave the page and the time as they were.
        if (shownAtPage < 0 && p != nullptr && p->isVisible()) {
            shownAtPage = p->value();
            shownAfter = now - start;
        }
    });
    poll.start();
    c.MPDFNetwerk();
    poll.stop();
    // The clock refers to local variables of this test while the port belongs to the frame, so it
    // must not stay behind.
    port.Clock = nullptr;

    EXPECT_EQ(PdfPages(Poppler(QStringLiteral("pdfinfo"), {pdf})), 60);
    // Not before half a second, and with the first page after it.
    EXPECT_EQ(shownAfter, 500);
    EXPECT_EQ(shownAtPage, 5);
    EXPECT_EQ(port.Progress(), nullptr);
}

TEST_F(WindowCommandsWidgetTest, PrintingToAPdfTurnsEachPageInOneDocument)
{
    GlobalOptions->Plot_AutoOrientatie = true;
    TNetwerkform *form = TNetwerkform::Create(*frame, frame->NextCaption());
    LocationController &c = form->Controller();
    TNetwerk &n = *c.Netwerk;
    // Adds a sheet with one text at each of two points, whose distance gives the drawing its
    // shape: "Breed" spans 6000 across at one height, "Hoog" 2900 upright at one x. The texts are
    // given the sheet's address before it moves into the list; moving the owning pointer leaves
    // that address valid.
    const auto sheet = [&](const char *naam, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                           std::int32_t y2) {
        auto s = CreateSheet(&n);
        s->Naam = naam;
        for (const auto &[x, y] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
            auto t = CreateTekst(&n);
            t->Tekst = {naam};
            t->Strings = {naam};
            TTekstPresentatie *p = AddTekstPresentatie(*t, s.get(), x, y);
            p->Present = true;
            n.TekstLijst.push_back(std::move(t));
        }
        n.SheetLijst.push_back(std::move(s));
    };
    sheet("Breed", -3000, -100, 3000, -100);
    sheet("Hoog", 0, -3000, 0, -100);
    sheet("Breed 2", -3000, -100, 3000, -100);
    c.NetwerkChanged(3);
    c.FillSheetTabs();
    c.SelectTab(0);

    const QString pdf = dir.filePath(QStringLiteral("bladen.pdf"));
    std::unique_ptr<QPrinter> printer = NewPdfPrinter(pdf);
    QtPrintTarget target(*printer, &messages);
    c.MPlotNetwerk(target, 1, 3, true, true);
    // Destroying the printer finishes the PDF, so it has to happen before pdfinfo reads it. The
    // target still refers to the printer and must not be used after this.
    printer.reset();

    // With a page range pdfinfo prints a size line for each page, the "Page 1 size:" form that the
    // pattern below needs.
    const QString info =
        Poppler(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                            QStringLiteral("-l"), QStringLiteral("3"), pdf});
    ASSERT_FALSE(info.isEmpty());
    EXPECT_EQ(PdfPages(info), 3);
    const QRegularExpression size(
        QStringLiteral("Page\\s+(\\d) size:\\s+(\\d+)(\\.\\d+)? x (\\d+)(\\.\\d+)?"));
    std::vector<bool> landscape;
    for (auto it = size.globalMatch(info); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Groups 2 and 4 are the whole points of width and height: 842 x 595 gives true, 595 x 842
        // false.
        landscape.push_back(m.captured(2).toInt() > m.captured(4).toInt());
    }
    // The third page must turn back to landscape, which shows that the orientation is chosen per
    // page and not carried over from the one before.
    EXPECT_EQ(landscape, (std::vector<bool>{true, false, true})) << info.toStdString();
}

} // namespace
} // namespace kelvo
