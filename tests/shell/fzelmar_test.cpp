#include "../settings/settings_testutil.h"
#include "locationfile/savenetwerk.h"
#include "locationwindow/fnetwerk.h"
#include "model/desktop.h"
#include "model/nieuw.h"
#include "model/opties.h"
#include "ribbon/ribbonbar.h"
#include "ribbon/ribboncommands.h"
#include "ribbon/ribbonlayout.h"
#include "safetynet.h"
#include "screenshot.h"
#include "shell/actionlist.h"
#include "shell/fzelmar.h"
#include "shell/netwerkformwindow.h"
#include "shell/ribbonbinding.h"
#include "shell/versioncheckworker.h"
#include "shell/vertaalhook.h"
#include "shell_fakes.h"
#include "typelib/typeutil.h"
#include "views/fmemo.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <QWheelEvent>
#include <QXmlStreamReader>

namespace kelvo {
namespace {

using namespace testutil;

class MainWindowTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        ClearTypeLists();
        IgnoreNoTypes = true;
        GlobalOptions->Taal = 0; // Dutch, whatever the language of the machine
        RegisterRibbonCommands();
    }
    void TearDown() override
    {
        window.reset();
        SettingsTest::TearDown();
    }
    TZelmarForm &Make(std::vector<std::string> arguments = {})
    {
        window = std::make_unique<TZelmarForm>(folders, folders.ProgramMap + "kelvo",
                                               std::move(arguments), secrets, &messages);
        memo = std::make_unique<TMemoForm>();
        window->SetMemoForm(memo.get());
        window->SetWindowDialogs(&windowDialogs);
        return *window;
    }
    // Made, shown at 1100 x 760 and with its ribbon loaded, as the user first sees it.
    TZelmarForm &MakeShown()
    {
        TZelmarForm &w = Make();
        EXPECT_TRUE(w.Create());
        w.resize(1100, 760);
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w, testutil::SafetyNetMs));
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.Ribbon()->Loaded(); }, testutil::SafetyNetMs));
        return w;
    }
    Log log;
    CancellingWindowDialogs windowDialogs{&log};
    ScriptedMessages messages{&log};
    FakeSecretStore secrets;
    std::unique_ptr<TZelmarForm> window;
    std::unique_ptr<TMemoForm> memo;
};

TEST_F(MainWindowTest, EveryActionOfTheListWithoutAMenuBar)
{
    TZelmarForm &w = Make();
    ASSERT_TRUE(w.Create());
    EXPECT_EQ(w.findChildren<QMenuBar *>().size(), 0);
    int count = 0;
    for (const ActionDef &def : MainWindowActions()) {
        QAction *action = w.Action(def.Name);
        ASSERT_NE(action, nullptr) << def.Name;
        EXPECT_EQ(action->property("category").toString().toStdString(), def.Category);
        EXPECT_EQ(action->property("tag").toInt(), def.Tag);
        ++count;
    }
    EXPECT_EQ(count, 180);
    EXPECT_EQ(w.Action("FileOpen")->text(), "Openen");
    // The keys of the list; every other action has none.
    const std::map<std::string, QKeySequence> keys = {
        {"FileOpen", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"OptiesAction", QKeySequence(Qt::Key_F11)},
        {"FileSaveActn", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"FileNewActn", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"FileSnelRapporterenAction", QKeySequence(Qt::Key_F3)},
        {"HelpAction", QKeySequence(Qt::Key_F1)},
        {"ConfigAction", QKeySequence(Qt::SHIFT | Qt::Key_F11)},
        {"EditCut", QKeySequence(Qt::CTRL | Qt::Key_X)},
        {"EditCopy", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {"EditPaste", QKeySequence(Qt::CTRL | Qt::Key_V)},
        {"EditUndo", QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {"EditDelete", QKeySequence(Qt::Key_Delete)},
        {"EditRedo", QKeySequence(Qt::CTRL | Qt::Key_Y)},
        {"EditParametersAction", QKeySequence(Qt::Key_F2)},
        {"SelecteerZoekendAction", QKeySequence(Qt::CTRL | Qt::Key_F)},
        {"SelecteerInverseAction", QKeySequence(Qt::CTRL | Qt::Key_I)},
        {"SelecteerAllesAction", QKeySequence(Qt::CTRL | Qt::Key_A)},
        {"InzoomenAction", QKeySequence(Qt::Key_Plus)},
        {"UitzoomenAction", QKeySequence(Qt::Key_Minus)},
        {"ZoomNetwerkAction", QKeySequence(Qt::Key_0)},
        {"ZoomGeselecteerdAction", QKeySequence(Qt::Key_9)},
        {"ZoomGeselecteerdVolgendeBladAction", QKeySequence(Qt::Key_8)},
        {"ZoomVolgendGeselecteerdBladAction", QKeySequence(Qt::Key_7)},
        {"SnelleBerekeningAction", QKeySequence(Qt::Key_F9)},
        {"BerekenenHeatmapAction", QKeySequence(Qt::Key_F12)},
        {"TruukjeAction", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_T)},
        {"PrintDlg", QKeySequence(Qt::CTRL | Qt::Key_P)},
    };
    for (const ActionDef &def : MainWindowActions()) {
        const std::string name(def.Name);
        const auto key = keys.find(name);
        EXPECT_EQ(w.Action(name)->shortcut(), key != keys.end() ? key->second : QKeySequence())
            << name;
    }
    EXPECT_EQ(w.Action("NetwerkToevoegenAction5")->property("tag").toInt(), 4);
    EXPECT_EQ(w.Action("GoToChildAction5")->property("tag").toInt(), 5);
    EXPECT_FALSE(w.Action("FileSaveActn")->isEnabled()); // no location yet
    EXPECT_TRUE(w.Action("FileOpen")->isEnabled());
    EXPECT_EQ(w.windowTitle(), "Kelvo");
    for (int i = 0; i < 6; ++i)
        EXPECT_NE(w.Panel(i), nullptr);
}

TEST_F(MainWindowTest, EnglishWhenTheOptionAsksForIt)
{
    GlobalOptions->Taal = 1;
    TZelmarForm &w = Make();
    ASSERT_TRUE(w.Create());
    EXPECT_TRUE(w.EnglishLoaded());
    EXPECT_EQ(w.Action("FileOpen")->text(), "Open");
    EXPECT_EQ(w.Action("BerekenenHeatmapGradientAction")->text(), "Heat map - gradient");
    GlobalOptions->Taal = 0;
    w.Controller().ApplyLanguage();
    EXPECT_FALSE(w.EnglishLoaded());
    EXPECT_EQ(w.Action("FileOpen")->text(), "Openen");
}

// Dates the toolkit writes (a file dialog's dates, a date field) have the form of the language
// the program speaks, whatever the machine's; the form before comes back when the program ends.
TEST_F(MainWindowTest, DatesInTheFormOfTheLanguage)
{
    const std::string folder = Folder("datums");
    Put(folder + "net.kln", "K2.4\n");
    QFile file(QString::fromStdString(folder + "net.kln"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QDateTime modified(QDate(2026, 12, 15), QTime(14, 30));
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    file.close();
    const QLocale before;
    const struct {
        int taal;
        const char *date;
        const char *fileDate;
    } cases[] = {{0, "15-12-2026", "15-12-2026 14:30"}, {1, "15/12/2026", "15/12/2026 14:30"}};
    for (const auto &c : cases) {
        GlobalOptions->Taal = c.taal;
        TZelmarForm &w = Make();
        ASSERT_TRUE(w.Create());
        {
            QDateEdit date(QDate(2026, 12, 15));
            EXPECT_EQ(date.text(), QString::fromLatin1(c.date)) << c.taal;

            QFileDialog dialog(nullptr, QStringLiteral("Openen"), QString::fromStdString(folder));
            dialog.setOption(QFileDialog::DontUseNativeDialog);
            dialog.show();
            auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
            ASSERT_NE(view, nullptr);
            const auto shown = [&] {
                const QModelIndex root = view->rootIndex();
                return view->model()->rowCount(root) == 1
                           ? view->model()->index(0, 3, root).data().toString()
                           : QString();
            };
            EXPECT_TRUE(QTest::qWaitFor([&] { return !shown().isEmpty(); }, SafetyNetMs));
            EXPECT_EQ(shown(), QString::fromLatin1(c.fileDate)) << c.taal;
            SaveScreenshot(dialog, QStringLiteral("bestandsdialoog_%1").arg(c.taal));
        }
        window.reset();
        EXPECT_EQ(QLocale(), before) << c.taal;
    }
}

TEST_F(MainWindowTest, OpensLocationsAndLooksRight)
{
    TZelmarForm &w = Make();
    ASSERT_TRUE(w.Create());
    w.resize(1100, 760);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, testutil::SafetyNetMs));
    SaveScreenshot(w, QStringLiteral("main_window_empty"));

    const std::string sample = KELVO_EXAMPLES_DIR "/enkel_circuit_in_grond.kln";
    EXPECT_TRUE(w.Controller().OpenInNewWindow(sample));
    EXPECT_FALSE(w.Controller().OpenInNewWindow(folders.StartMap)); // a folder: no window
    ASSERT_EQ(w.ChildWindows().size(), 1u);
    EXPECT_EQ(w.ChildWindows()[0]->Caption(), "enkel_circuit_in_grond.kln");
    EXPECT_EQ(RecentNetwerken.front().Naam, sample);
    EXPECT_TRUE(w.Action("GoToChildAction1")->isVisible());
    EXPECT_EQ(w.Action("GoToChildAction1")->text(), "enkel_circuit_in_grond.kln");
    EXPECT_FALSE(w.Action("GoToChildAction2")->isVisible());
    ASSERT_EQ(w.MdiArea()->subWindowList().size(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.MdiArea()->subWindowList()[0]->isMaximized(); },
                                testutil::SafetyNetMs));
    // The program's icon, on the frame and on the location window.
    EXPECT_FALSE(w.windowIcon().isNull());
    EXPECT_FALSE(w.windowIcon().pixmap(16, 16).isNull());
    EXPECT_EQ(w.MdiArea()->subWindowList()[0]->windowIcon().cacheKey(), w.windowIcon().cacheKey());
    SaveScreenshot(w, QStringLiteral("main_window_location"));
    // With a location the application menu's "Voorbereiden" and its built entries are reachable.
    EXPECT_TRUE(w.Action("FileCommentaarAction")->isEnabled());
    EXPECT_TRUE(w.Action("PrepareActn")->isEnabled());
}

// A file name with a line break (a name Linux allows) opened with the open command: the window's
// caption, the window list and the recent list show the break as "?" on one line, and the
// recent entry still opens the file itself.
TEST_F(MainWindowTest, ControlCharactersOfFileNamesShowAsQuestionMarks)
{
    TZelmarForm &w = MakeShown();
    ASSERT_FALSE(HasFailure());
    const std::string file = folders.StartMap + "noord\nzuid\t2.kln";
    ASSERT_TRUE(QFile::copy(KELVO_EXAMPLES_DIR "/enkel_circuit_in_grond.kln",
                            QString::fromStdString(file)));
    w.SetOpenDialog([&](const OpenDialogSetup &) { return std::vector<std::string>{file}; });

    w.Action("FileOpen")->trigger();

    ASSERT_EQ(w.MdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(w.MdiArea()->subWindowList()[0]->windowTitle(), "noord?zuid?2.kln");
    EXPECT_EQ(w.Action("GoToChildAction1")->text(), "noord?zuid?2.kln");
    ASSERT_FALSE(RecentNetwerken.empty());
    EXPECT_EQ(RecentNetwerken.front().Naam, file);
    SaveScreenshot(w, QStringLiteral("main_window_caption_control_characters"));

    // Chosen from the application menu's list, the entry opens the file with its own name.
    w.MdiArea()->subWindowList()[0]->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.ChildWindows().empty(); }, testutil::SafetyNetMs));
    w.Ribbon()->ApplicationMenu()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.Ribbon()->ApplicationMenu(), SafetyNetMs));
    QListWidget *list = w.Ribbon()->ApplicationMenu()->RecentList();
    ASSERT_GE(list->count(), 1);
    auto *shown = list->itemWidget(list->item(0))->findChild<QLabel *>();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->text().contains("<b>noord?zuid?2.kln</b>")) << shown->text().toStdString();
    EXPECT_TRUE(shown->text().contains(QString::fromStdString(folders.StartMap) +
                                       "noord?zuid?2.kln</small>"))
        << shown->text().toStdString();
    SaveScreenshot(*w.Ribbon()->ApplicationMenu(),
                   QStringLiteral("application_menu_recent_control_characters"));
    const QRect row = list->visualItemRect(list->item(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return w.ChildWindows().size() == 1; }, testutil::SafetyNetMs));
    EXPECT_TRUE(messages.Boxes.empty());
    EXPECT_EQ(w.ChildWindows()[0]->Caption(), "noord?zuid?2.kln");
}

// Twelve circuits piled on one spot (66 pairs) opened with the open command, with the program's
// own message boxes: one box holds the first 30 pairs and the number of the others, in Dutch and
// in English.
TEST_F(MainWindowTest, ManyOverlappingCircuitsFitInOneMessageBox)
{
    InstallVertaalHook();
    auto n = NieuwNetwerk();
    n->Omgeving->Lay = lBurriedNoDrying;
    auto sheet = CreateSheet(nullptr);
    sheet->Nr = 1;
    sheet->Naam = "Doorsnede";
    for (int i = 1; i <= 12; ++i) {
        auto c = CreateCircuit(n.get());
        c->Nr = i;
        c->Naam = "Kabel " + std::to_string(i);
        c->Kabeltype->Naam = "XLPE 3x240";
        c->Kabeltype->n_cond = 3;
        c->Kabeltype->D_ext = 100;
        c->Kabeltype->A_cond = 240;
        c->CableConfig = cThreeCore;
        c->Depth[0] = 1000;
        AddTakPresentatie(*c, sheet.get());
        n->TakLijst.push_back(std::move(c));
    }
    n->SheetLijst.push_back(std::move(sheet));
    const std::string file = folders.StartMap + "stapel.kln";
    ASSERT_TRUE(SaveNetwerk(*n, file, 0, false));

    for (const int taal : {0, 1}) {
        SCOPED_TRACE(taal);
        GlobalOptions->Taal = taal;
        TZelmarForm w(folders, folders.ProgramMap + "kelvo", {}, secrets, nullptr);
        ASSERT_TRUE(w.Create());
        w.resize(1100, 760);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, testutil::SafetyNetMs));
        w.SetOpenDialog([&](const OpenDialogSetup &) { return std::vector<std::string>{file}; });
        // Every box that comes is read and closed; the first is the one of the overlaps.
        QStringList texts;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible())
                return;
            if (texts.isEmpty())
                SaveScreenshot(*box, taal == 0 ? QStringLiteral("overlaps_message_nl")
                                               : QStringLiteral("overlaps_message_en"));
            texts << box->text();
            box->buttons().back()->click();
        });
        closer.start(50);
        w.Action("FileOpen")->trigger();
        closer.stop();
        ASSERT_FALSE(texts.isEmpty());
        const QStringList lines = texts.front().split('\n');
        ASSERT_EQ(lines.size(), 31) << texts.front().toStdString();
        // 1 with 2 to 12, 2 with 3 to 12, 3 with 4 to 12: the first 30 pairs in list order.
        EXPECT_TRUE(lines[0].contains("Kabel 1 ") && lines[0].contains("Kabel 2 "))
            << lines[0].toStdString();
        EXPECT_TRUE(lines[29].contains("Kabel 3 ") && lines[29].contains("Kabel 12 "))
            << lines[29].toStdString();
        EXPECT_EQ(lines[30], taal == 0 ? QString("… en nog 36 overlappingen")
                                       : QString("… and 36 more overlaps"));
    }
}

// The application menu's "Voorbereiden" drop-down: off without a location; with one, the button
// and every entry whose command the program carries out are on (only the check is not built),
// and an entry chosen in the drop-down reaches the location window.
TEST_F(MainWindowTest, TheApplicationMenusPrepareEntriesReachTheLocation)
{
    TZelmarForm &w = MakeShown();
    ASSERT_FALSE(HasFailure());
    auto *prepare = w.Ribbon()->ApplicationMenu()->findChild<QToolButton *>(
        QStringLiteral("MenuButton%1").arg(38));
    ASSERT_NE(prepare, nullptr);
    ASSERT_NE(prepare->menu(), nullptr);
    EXPECT_FALSE(prepare->isEnabled());

    ASSERT_TRUE(w.Controller().OpenInNewWindow(KELVO_EXAMPLES_DIR "/enkel_circuit_in_grond.kln"));
    EXPECT_TRUE(prepare->isEnabled());
    const std::map<QString, bool> expected{
        {QStringLiteral("Informatie"), true}, {QStringLiteral("Eigenschappen"), true},
        {QStringLiteral("Commentaar"), true}, {QStringLiteral("Hyperlinks"), true},
        {QStringLiteral("Variabelen"), true}, {QStringLiteral("Controleren"), false}};
    std::map<QString, bool> shown;
    QAction *comment = nullptr;
    for (QAction *entry : prepare->menu()->actions()) {
        if (entry->isSeparator())
            continue;
        shown[entry->text()] = entry->isEnabled();
        if (entry->text() == QLatin1String("Commentaar"))
            comment = entry;
    }
    EXPECT_EQ(shown, expected);
    // The section's caption is not cut off by the narrower entries.
    prepare->menu()->adjustSize();
    const QString section = prepare->menu()->actions().front()->text();
    EXPECT_EQ(section, "Eigenschappen en dat soort dingen");
    EXPECT_GT(prepare->menu()->width(), prepare->menu()->fontMetrics().horizontalAdvance(section));
    w.Ribbon()->ApplicationMenu()->show();
    SaveScreenshot(*prepare->menu(), QStringLiteral("application_menu_prepare"));
    w.Ribbon()->ApplicationMenu()->hide();

    ASSERT_NE(comment, nullptr);
    log.clear();
    comment->trigger();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind("dialog:memo ", 0), 0u) << log[0];

    w.MdiArea()->subWindowList()[0]->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.ChildWindows().empty(); }, testutil::SafetyNetMs));
    EXPECT_FALSE(prepare->isEnabled());
}

TEST_F(MainWindowTest, DroppedFilesEachGetAWindow)
{
    TZelmarForm &w = Make();
    ASSERT_TRUE(w.Create());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, testutil::SafetyNetMs));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral(KELVO_EXAMPLES_DIR "/circuit_in_lucht.kln")),
                  QUrl::fromLocalFile(QString::fromStdString(folders.StartMap)),
                  QUrl::fromLocalFile(QStringLiteral(KELVO_EXAMPLES_DIR
                                                     "/drie_circuits_onderlinge_opwarming.kln"))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &drop);
    const auto children = w.ChildWindows();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0]->Caption(), "circuit_in_lucht.kln");
    EXPECT_EQ(children[1]->Caption(), "drie_circuits_onderlinge_opwarming.kln");
    // The folder's errors were shown in the text viewer and its window closed again.
    EXPECT_NE(std::find_if(log.begin(), log.end(),
                           [&](const std::string &line) {
                               return line.rfind("dialog:memo Fouten in " + folders.StartMap, 0) ==
                                      0;
                           }),
              log.end());
}

// A location window widget that records its calls.
class RecordingWindow : public QWidget, public FakeLocationWindow {
public:
    RecordingWindow(Log &log, int id) : FakeLocationWindow(log, id) {}
};

TEST_F(MainWindowTest, ChildWindowsKeysAndClosingTheLastLocation)
{
    TZelmarForm &w = Make();
    std::vector<RecordingWindow *> made;
    w.SetLocationWindowFactory([&](TZelmarForm &frame) -> LocationWindow * {
        made.push_back(new RecordingWindow(log, static_cast<int>(made.size())));
        frame.MdiArea()->addSubWindow(made.back());
        return made.back();
    });
    ASSERT_TRUE(w.Create());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, testutil::SafetyNetMs));
    ASSERT_TRUE(w.Controller().OpenInNewWindow("/x/een.kln"));
    ASSERT_TRUE(w.Controller().OpenInNewWindow("/x/twee.kln"));
    ASSERT_EQ(made.size(), 2u);

    // The child windows keep their creation order when another one is activated.
    w.Controller().GoToChildActionExecute(1);
    ASSERT_EQ(w.ActiveChild(), made[0]);
    EXPECT_EQ(w.ChildWindows(), (std::vector<LocationWindow *>{made[0], made[1]}));

    // Keys and the wheel that reach the frame go to the active location window.
    log.clear();
    // They go on as the window's virtual key codes (Page Down is 34).
    QKeyEvent key(QEvent::KeyPress, Qt::Key_PageDown, Qt::ShiftModifier);
    QApplication::sendEvent(&w, &key);
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &wheel);
    EXPECT_EQ(log, (Log{"key:een.kln:34", "wheel:een.kln:120"}));

    // Closing a window while another stays leaves the location commands; closing the last one
    // switches them off and empties the location's status panels.
    w.Action("FileSaveActn")->setEnabled(true);
    w.Panel(0)->setText(QStringLiteral("Blad 1"));
    w.Panel(3)->setText(QStringLiteral("29 °C"));
    w.MdiArea()->subWindowList(QMdiArea::CreationOrder)[1]->close();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return w.ChildWindows().size() == 1 && !w.Action("GoToChildAction2")->isVisible(); },
        testutil::SafetyNetMs));
    EXPECT_TRUE(w.Action("FileSaveActn")->isEnabled());
    EXPECT_EQ(w.Action("GoToChildAction1")->text(), "een.kln");
    EXPECT_FALSE(w.Action("GoToChildAction2")->isVisible());
    w.MdiArea()->subWindowList()[0]->close();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return w.ChildWindows().empty() && !w.Action("FileSaveActn")->isEnabled() &&
                   w.Panel(0)->text().isEmpty() && w.Panel(3)->text().isEmpty() &&
                   !w.Action("GoToChildAction1")->isVisible();
        },
        testutil::SafetyNetMs));
}

TEST_F(MainWindowTest, TheVersionIsAnnouncedOnceFromTheVersionPage)
{
    LocalWebServer server;
    server.Set("/online/Kelvo.html", {200, "2.7.0", ""});
    Put(folders.ProgramMap + "kelvo.cfg", "[Internet]\nWebsite=" + server.Url("/") + "\n");
    AvailableVersion.clear();
    {
        TZelmarForm &w = Make();
        ASSERT_TRUE(w.Create());
        w.Controller().StartVersionCheck();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !messages.Boxes.empty(); }, testutil::SafetyNetMs));
        EXPECT_EQ(messages.Boxes[0].Text, "De laatste versie van Kelvo is 2.7.0.");
        EXPECT_EQ(AvailableVersion, "2.7.0");
        w.close();
    }
    window.reset();
    messages.Boxes.clear();
    // The second time the page is read to the end and its text handed over, but not announced.
    TZelmarForm &w = Make();
    ASSERT_TRUE(w.Create());
    auto *worker = w.findChild<VersionCheckWorker *>();
    ASSERT_NE(worker, nullptr);
    w.Controller().StartVersionCheck();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !worker->Running(); }, testutil::SafetyNetMs));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(server.Requests("/online/Kelvo.html"), 2);
    EXPECT_TRUE(messages.Boxes.empty());
}

// The version page never answers: closing the program stops its request (a request that went on
// would keep the check running), and nothing is announced afterwards.
TEST_F(MainWindowTest, QuittingWhileTheVersionPageHangs)
{
    LocalWebServer server;
    server.Set("/stall", {200, "2.9.0", ""});
    TZelmarForm &w = Make();
    ASSERT_TRUE(w.Create());
    w.show();
    auto *worker = w.findChild<VersionCheckWorker *>();
    ASSERT_NE(worker, nullptr);
    w.StartVersionCheck(server.Url("/stall"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return server.Requests("/stall") == 1; }, testutil::SafetyNetMs));
    EXPECT_TRUE(worker->Running());
    w.close();
    EXPECT_FALSE(worker->Running());
    window.reset();
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(messages.Boxes.empty());
}

TEST_F(MainWindowTest, TheTextViewerShowsAndEditsLines)
{
    TMemoForm viewer;
    viewer.SetMarges(1, 2, 3, 4);
    EXPECT_DOUBLE_EQ(viewer.MargeRechts(), 4);
    TStringList lines = {"Regel 1: object overgeslagen", "Regel 2: onbekend type"};
    QTimer::singleShot(100, &viewer, [&] {
        EXPECT_EQ(viewer.TextArea()->toPlainText().count('\n'), 1);
        EXPECT_FALSE(viewer.TextArea()->isReadOnly());
        // The caller's caption goes to the confirm menu; the button stays "OK".
        EXPECT_EQ(viewer.BevestigenMenu()->title(), "Doorgaan?");
        EXPECT_EQ(viewer.ConfirmButton()->text(), "OK");
        SaveScreenshot(viewer, QStringLiteral("text_viewer_confirm"));
        viewer.TextArea()->appendPlainText("Regel 3");
        viewer.ConfirmButton()->click();
    });
    EXPECT_TRUE(viewer.EditStringList("Fouten in x.kln", "Doorgaan?", lines));
    EXPECT_EQ(lines.size(), 3u);
    QTimer::singleShot(100, &viewer, [&] {
        EXPECT_TRUE(viewer.TextArea()->isReadOnly());
        EXPECT_FALSE(viewer.ConfirmButton()->isVisible());
        viewer.reject();
    });
    viewer.ShowStringList("Waarschuwingen", lines);
    EXPECT_EQ(lines.size(), 3u);
}

TEST_F(MainWindowTest, AModifiedLocationAsksBeforeClosing)
{
    TZelmarForm &w = Make();
    ASSERT_TRUE(w.Create());
    w.show();
    w.Controller().FileNewActnExecute();
    ASSERT_EQ(w.ChildWindows().size(), 1u);
    auto *window = dynamic_cast<NetwerkformWindow *>(w.ChildWindows()[0]);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Caption(), "Locatie 1");
    EXPECT_TRUE(window->FormCloseQuery());
    window->Form()->Controller().Modified = true;
    messages.Answers = {mr::Cancel, mr::No};
    // Closing the window as the user would: Cancel keeps it, No lets it go.
    const std::size_t asked = messages.Boxes.size();
    w.MdiArea()->subWindowList()[0]->close();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return messages.Boxes.size() > asked; }, testutil::SafetyNetMs));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(w.ChildWindows().size(), 1u);
    EXPECT_EQ(messages.Boxes.back().Text, "Wilt u de wijzigingen in Locatie 1 opslaan?");
    EXPECT_EQ(messages.Boxes.back().Buttons, mb::Yes | mb::No | mb::Cancel);
    w.MdiArea()->subWindowList()[0]->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.ChildWindows().empty(); }, testutil::SafetyNetMs));
}

TEST_F(MainWindowTest, TheRibbonStateSurvivesARestart)
{
    TZelmarForm &w = Make();
    const std::string user = folders.UserMap + "kelvoRibbon.xml";
    EXPECT_EQ(w.RibbonFiles().Write, user);
    ASSERT_TRUE(w.Create());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, testutil::SafetyNetMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.Ribbon()->Loaded(); }, testutil::SafetyNetMs));
    RibbonState state = w.Ribbon()->State();
    state.QuickAccess = {35, 131};
    state.Minimized = true;
    w.Ribbon()->SetState(state);
    w.close();
    window.reset();
    ASSERT_TRUE(QFile::exists(QString::fromStdString(user))); // the user folder was made for it

    TZelmarForm &again = Make();
    ASSERT_TRUE(again.Create());
    again.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return again.Ribbon()->Loaded(); }, testutil::SafetyNetMs));
    EXPECT_EQ(again.Ribbon()->State().QuickAccess, (std::vector<int>{35, 131}));
    EXPECT_TRUE(again.Ribbon()->Minimized());
    // A state file beside the program is the one used.
    Put(folders.ProgramMap + "kelvoRibbon.xml", "<RibbonState/>");
    EXPECT_EQ(again.RibbonFiles().Read, folders.ProgramMap + "kelvoRibbon.xml");
    EXPECT_EQ(again.RibbonFiles().Write, folders.ProgramMap + "kelvoRibbon.xml");
}

// The state an earlier version kept under ZelmarForm_RibbonOptions.xml is read once: the window
// closes with it under kelvoRibbon.xml, and the old file is gone. A state that cannot be saved
// under the new name leaves the old file where it was.
TEST_F(MainWindowTest, TheRibbonStateOfTheFormerFileNameMovesToTheNewOne)
{
    const std::string former = folders.UserMap + "ZelmarForm_RibbonOptions.xml";
    const std::string now = folders.UserMap + "kelvoRibbon.xml";
    const std::string earlier = "<RibbonState><QuickAccessToolbar><Command id=\"131\"/>"
                                "<Command id=\"35\"/></QuickAccessToolbar>"
                                "<Minimized>1</Minimized></RibbonState>";
    MakeUserFolder();
    Put(former, earlier);
    const auto openAndClose = [&] {
        TZelmarForm &w = MakeShown();
        EXPECT_EQ(w.Ribbon()->State().QuickAccess, (std::vector<int>{35, 131}));
        EXPECT_TRUE(w.Ribbon()->Minimized());
        w.close();
        window.reset();
    };

    // No room for the new file (a folder holds its name): the old one stays, and is read again.
    std::filesystem::create_directory(now);
    openAndClose();
    EXPECT_EQ(ReadFile(former), earlier);
    std::filesystem::remove(now);

    openAndClose();
    EXPECT_FALSE(std::filesystem::exists(former));
    const RibbonState moved = RibbonBar::ReadState(QString::fromStdString(now), MainRibbonLayout());
    EXPECT_EQ(moved.QuickAccess, (std::vector<int>{35, 131}));
    EXPECT_TRUE(moved.Minimized);

    // From now on the new file is the state.
    openAndClose();
    EXPECT_FALSE(std::filesystem::exists(former));
}

TEST_F(MainWindowTest, TheRibbonLoadsAfterTheWindowIsShownAndAltLettersPickTabs)
{
    TZelmarForm &w = Make();
    ASSERT_TRUE(w.Create());
    EXPECT_FALSE(w.Ribbon()->Loaded());
    EXPECT_FALSE(w.Controller().HasField(ribbonid::Tekst));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, testutil::SafetyNetMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.Ribbon()->Loaded(); }, testutil::SafetyNetMs));
    EXPECT_TRUE(w.Controller().HasField(ribbonid::Tekst));
    // Toggles and galleries start off without a location.
    for (int id : {ribbonid::Tekst, ribbonid::View, ribbonid::ModeEdit, ribbonid::ModeResult})
        EXPECT_FALSE(w.Ribbon()->Enabled(id)) << id;
    // Every tab is shown (all application modes on) and Alt plus its letter selects it.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(w.Ribbon()->Tabs()->isTabVisible(i));
    w.activateWindow();
    QTest::keyClick(&w, Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(w.Ribbon()->Tabs()->currentIndex(), 2);
    QTest::keyClick(&w, Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(w.Ribbon()->Tabs()->currentIndex(), 4);
    // The ribbon's open command runs the window's open action.
    int dialogs = 0;
    w.SetOpenDialog([&](const OpenDialogSetup &) {
        ++dialogs;
        return std::vector<std::string>{};
    });
    w.Ribbon()->Command(34)->Action()->trigger();
    EXPECT_EQ(dialogs, 1);
}

// While Alt alone is held, each tab shows its letter on its lower edge, in either language; the
// letters go when Alt is let go, and other modifiers with Alt show none.
TEST_F(MainWindowTest, KeyTipsShowWhileAltIsHeld)
{
    InstallVertaalHook(); // the ribbon's own captions in the language shown, as in the program
    for (const int taal : {0, 1}) {
        SCOPED_TRACE(taal);
        GlobalOptions->Taal = taal;
        TZelmarForm &w = Make();
        ASSERT_TRUE(w.Create());
        w.resize(1100, 600);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, testutil::SafetyNetMs));
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.Ribbon()->Loaded(); }, testutil::SafetyNetMs));
        w.activateWindow();
        RibbonBar &ribbon = *w.Ribbon();
        EXPECT_FALSE(ribbon.KeyTipsShown());

        QTest::keyPress(&w, Qt::Key_Alt, Qt::ControlModifier | Qt::AltModifier);
        EXPECT_FALSE(ribbon.KeyTipsShown());
        QTest::keyRelease(&w, Qt::Key_Alt, Qt::ControlModifier);

        QTest::keyPress(&w, Qt::Key_Alt, Qt::AltModifier);
        ASSERT_TRUE(ribbon.KeyTipsShown());
        QString letters;
        for (QLabel *tip : ribbon.KeyTips()) {
            EXPECT_TRUE(tip->isVisible());
            letters += tip->text();
        }
        EXPECT_EQ(letters, "SIBLX");
        for (int i = 0; i < ribbon.Tabs()->count(); ++i) {
            // Under its own tab, across the tab's lower edge, whole inside the ribbon.
            const QRect tab(ribbon.Tabs()->mapTo(&ribbon, ribbon.Tabs()->tabRect(i).topLeft()),
                            ribbon.Tabs()->tabRect(i).size());
            const QRect tip = ribbon.KeyTips()[static_cast<std::size_t>(i)]->geometry();
            EXPECT_LE(std::abs(tip.center().x() - tab.center().x()), 1) << i;
            EXPECT_TRUE(tip.top() < tab.bottom() && tip.bottom() > tab.bottom()) << i;
            EXPECT_TRUE(ribbon.rect().contains(tip)) << i;
        }
        QCoreApplication::processEvents();
        // The groups' captions, in this language, are not cut off.
        for (QLabel *caption : ribbon.findChildren<QLabel *>(QStringLiteral("GroupCaption"))) {
            if (caption->isVisible()) {
                EXPECT_GE(caption->width(), caption->minimumSizeHint().width())
                    << caption->text().toStdString();
            }
        }
        SaveScreenshot(w, taal == 0 ? QStringLiteral("ribbon_keytips_nl")
                                    : QStringLiteral("ribbon_keytips_en"));
        // Alt plus a letter still picks the tab while the tips show.
        QTest::keyClick(&w, Qt::Key_L, Qt::AltModifier);
        EXPECT_EQ(ribbon.Tabs()->currentIndex(), 3);
        QTest::keyRelease(&w, Qt::Key_Alt, Qt::NoModifier);
        EXPECT_FALSE(ribbon.KeyTipsShown());
        for (QLabel *tip : ribbon.KeyTips())
            EXPECT_FALSE(tip->isVisible());
    }
    GlobalOptions->Taal = 0;
}

TEST(DesktopFiles, LauncherAndFileType)
{
    QFile desktop(QStringLiteral(KELVO_SHARE_DIR "/applications/kelvo.desktop"));
    ASSERT_TRUE(desktop.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(desktop.readAll());
    EXPECT_TRUE(text.contains("\nExec=kelvo %f\n"));
    EXPECT_TRUE(text.contains("\nMimeType=application/x-kelvo-location;\n"));
    EXPECT_TRUE(text.contains("\nCategories=Science;Engineering;Qt;\n"));
    EXPECT_TRUE(text.contains("\nIcon=kelvo\n"));
    EXPECT_TRUE(
        QFile::exists(QStringLiteral(KELVO_SHARE_DIR "/icons/hicolor/scalable/apps/kelvo.svg")));

    QFile mime(QStringLiteral(KELVO_SHARE_DIR "/mime/packages/kelvo.xml"));
    ASSERT_TRUE(mime.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&mime);
    QStringList globs;
    QString type;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("mime-type"))
            type = xml.attributes().value("type").toString();
        if (xml.name() == QLatin1String("glob"))
            globs << xml.attributes().value("pattern").toString();
    }
    EXPECT_FALSE(xml.hasError());
    EXPECT_EQ(type, "application/x-kelvo-location");
    EXPECT_EQ(globs, QStringList{"*.kln"});
}

// Macro files have a file type of their own, a text type with the program's icon.
TEST(DesktopFiles, MacroFileType)
{
    QFile mime(QStringLiteral(KELVO_SHARE_DIR "/mime/packages/kelvo-macro.xml"));
    ASSERT_TRUE(mime.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&mime);
    QStringList types;
    QStringList globs;
    QString parent;
    QString icon;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("mime-type"))
            types << xml.attributes().value("type").toString();
        if (xml.name() == QLatin1String("glob"))
            globs << xml.attributes().value("pattern").toString();
        if (xml.name() == QLatin1String("sub-class-of"))
            parent = xml.attributes().value("type").toString();
        if (xml.name() == QLatin1String("icon"))
            icon = xml.attributes().value("name").toString();
    }
    EXPECT_FALSE(xml.hasError());
    EXPECT_EQ(types, QStringList{"application/x-kelvo-macro"});
    EXPECT_EQ(globs, QStringList{"*.kmc"});
    EXPECT_EQ(parent, "text/plain");
    EXPECT_EQ(icon, "kelvo");
}

} // namespace
} // namespace kelvo
