// The main window with its actions wired: an action triggered runs its handler, tool windows the
// program does not have yet stay disabled, F1 and the Help buttons open the help topic of the
// window in front, a language chosen in the options changes every text at once, and the
// location windows can be tiled.

#include "../settings/settings_testutil.h"
#include "analysis/fcyclisch.h"
#include "dialogs/dialogports.h"
#include "dialogs/fpreview.h"
#include "dialogs/kelvodialog.h"
#include "editing/locationcontroller.h"
#include "editing/printlayout.h"
#include "locationwindow/calcrunner.h"
#include "locationwindow/fnetwerk.h"
#include "macro/macrorun.h"
#include "macroui/frealmemo.h"
#include "macroui/programmacro.h"
#include "modal.h"
#include "model/calcutils.h"
#include "model/desktop.h"
#include "model/opties.h"
#include "model/select.h"
#include "poppler.h"
#include "ribbon/ribbonbar.h"
#include "ribbon/ribboncommands.h"
#include "safetynet.h"
#include "screenshot.h"
#include "settings/ini.h"
#include "settings/meminifiles.h"
#include "shell/fzelmar.h"
#include "shell/helpwindow.h"
#include "shell/netwerkformwindow.h"
#include "shell/qtprinter.h"
#include "shell/ribbonbinding.h"
#include "shell/vertaalhook.h"
#include "shell_fakes.h"
#include "typelib/typeutil.h"
#include "views/fmemo.h"
#include "views/objectrijenview.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <thread>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMimeData>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

namespace kelvo {
namespace {

using testutil::PdfInfo;
using testutil::PdfPages;

using namespace testutil;

class MainActionsWindowTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        ClearTypeLists();
        IgnoreNoTypes = true;
        GlobalOptions->Taal = 0;
        RegisterRibbonCommands();
        InstallVertaalHook(); // as the program does: the core's texts follow the language
    }
    void TearDown() override
    {
        window.reset();
        GlobalOptions->Taal = 0;
        SettingsTest::TearDown();
    }
    // programDialogs: the location windows show the program's own dialogs.
    // ownBoxes: the program's own message boxes in place of the scripted ones.
    TZelmarForm &Make(ToolWindowFactory *factory, bool programDialogs = false,
                      bool ownBoxes = false)
    {
        window = std::make_unique<TZelmarForm>(folders, folders.ProgramMap + "kelvo",
                                               std::vector<std::string>{}, secrets,
                                               ownBoxes ? nullptr : &messages, factory);
        memo = std::make_unique<TMemoForm>();
        window->SetMemoForm(memo.get());
        if (!programDialogs)
            window->SetWindowDialogs(&windowDialogs);
        window->SetHelpFolder(std::string(KELVO_SHARE_DIR) + "/kelvo/help/");
        window->SetDocumentOpener([this](const std::string &target) { opened.push_back(target); });
        EXPECT_TRUE(window->Create());
        return *window;
    }
    std::string Help(const std::string &page) const
    {
        return std::string(KELVO_SHARE_DIR) + "/kelvo/help/" + page;
    }
    // A shown program window with copies of two sample locations (in the folder sub of the test
    // folder) open in two location windows, the main window active. Null when one failed.
    std::pair<NetwerkformWindow *, NetwerkformWindow *>
    OpenTwo(const std::string &sub, const char *eerste, const char *tweede)
    {
        TZelmarForm &w = Make(nullptr, true);
        w.resize(1280, 860);
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w, testutil::SafetyNetMs));
        const std::string a = Folder(sub) + "bron.kln";
        const std::string b = Folder(sub) + "doel.kln";
        std::filesystem::copy_file(std::string(KELVO_EXAMPLES_DIR "/") + eerste, a);
        std::filesystem::copy_file(std::string(KELVO_EXAMPLES_DIR "/") + tweede, b);
        if (!w.Controller().OpenInNewWindow(a) || !w.Controller().OpenInNewWindow(b))
            return {};
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        return {dynamic_cast<NetwerkformWindow *>(w.ChildWindows()[0]),
                dynamic_cast<NetwerkformWindow *>(w.ChildWindows()[1])};
    }
    Log log;
    CancellingWindowDialogs windowDialogs;
    ScriptedMessages messages{&log};
    FakeSecretStore secrets;
    FakeTools tools{log};
    std::vector<std::string> opened;
    std::unique_ptr<TZelmarForm> window;
    std::unique_ptr<TMemoForm> memo;
};

TEST_F(MainActionsWindowTest, TriggeredActionsRunTheirHandlers)
{
    tools.Provided = {ToolKind::Configuration, ToolKind::About};
    TZelmarForm &w = Make(&tools);
    w.Action("ConfigAction")->trigger();
    w.Action("InfoAction")->trigger();
    EXPECT_EQ(log, (Log{"configuration:ShowModal", "about:ShowModal"}));
    // Shortcuts as the list gives them; the plus key with and without Shift.
    EXPECT_EQ(w.Action("ConfigAction")->shortcut(), QKeySequence(QStringLiteral("Shift+F11")));
    EXPECT_EQ(w.Action("InzoomenAction")->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Equal)}));
    EXPECT_EQ(w.Action("BerekenenHeatmapAction")->shortcut(), QKeySequence(Qt::Key_F12));
    EXPECT_TRUE(w.CompanyInfoTimer()->isActive());
    EXPECT_EQ(w.CompanyInfoTimer()->interval(), 60000);
}

TEST_F(MainActionsWindowTest, WindowsTheProgramDoesNotHaveYetStayDisabled)
{
    TZelmarForm &w = Make(nullptr); // the program's own tool windows
    for (const char *name : {"HomePageAction", "ZelmarOnlineAction", "ZelmarCompanyAction"})
        EXPECT_FALSE(w.Action(name)->isEnabled()) << name;
    for (const char *name : {"OptiesAction", "ConfigAction", "InfoAction", "HelpAction", "FileOpen",
                             "FileNewActn", "FileExit", "KabeltypeEditorAction", "TypeViewerAction",
                             "DefineViewsAction", "DefineReportsAction", "TweeSchillendAction",
                             "KruisendeKabelsAction", "MacroEditorAction"})
        EXPECT_TRUE(w.Action(name)->isEnabled()) << name;
}

TEST_F(MainActionsWindowTest, HelpForTheWindowInFront)
{
    TZelmarForm &w = Make(&tools);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, testutil::SafetyNetMs));
    // F1 in the main window: the contents, in the program's own help window.
    const auto shown = [&] {
        HelpWindow *help = w.Help();
        return help != nullptr && help->isVisible()
                   ? QDir::cleanPath(help->Browser()->source().toLocalFile()).toStdString()
                   : std::string();
    };
    w.Action("HelpAction")->trigger();
    EXPECT_EQ(shown(), Help("nl/index.html"));

    // F1 in a dialog: the topic of the nearest help context.
    QDialog dialog(&w);
    dialog.setProperty(HelpContextProperty, 700);
    auto *layout = new QVBoxLayout(&dialog);
    auto *page = new QWidget(&dialog);
    page->setProperty(HelpContextProperty, 713);
    auto *field = new QLineEdit(page);
    auto *other = new QLineEdit(&dialog);
    layout->addWidget(page);
    layout->addWidget(other);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, testutil::SafetyNetMs));
    field->setFocus();
    QTest::keyClick(field, Qt::Key_F1);
    EXPECT_EQ(shown(), Help("nl/opties-berekening.html"));
    other->setFocus();
    QTest::keyClick(other, Qt::Key_F1);
    EXPECT_EQ(shown(), Help("nl/opties.html"));
    dialog.hide();

    // The Help button of a message box asks for its context.
    EXPECT_TRUE(RequestHelp(788));
    EXPECT_EQ(shown(), Help("nl/configuratie.html"));
    EXPECT_TRUE(RequestHelp(0));
    EXPECT_EQ(shown(), Help("nl/index.html"));
    // The desktop's browser is not needed for any of it.
    EXPECT_TRUE(opened.empty());
}

// A language chosen in the options holds at once: the actions, the ribbon's tabs and groups and
// the view gallery's "Standaard".
TEST_F(MainActionsWindowTest, TheLanguageChangesAtOnce)
{
    MakeUserFolder();
    GlobalOptions->OptieFileNaam = folders.UserMap + "kelvo.ini";
    tools.Provided = {ToolKind::Options};
    tools.OnOptionsMade = [](FakeOptionsWindow &options) {
        options.OnShow = [] {
            GlobalOptions->Taal = 1;
            GlobalOptions->Plot_MargeBoven = 3.5;
        };
    };
    TZelmarForm &w = Make(&tools);
    w.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.Ribbon()->Loaded(); }, testutil::SafetyNetMs));
    EXPECT_EQ(w.Ribbon()->Tabs()->tabText(1), "Invoegen");
    EXPECT_EQ(w.Ribbon()->ViewGallery()->itemText(0), "Standaard");
    EXPECT_EQ(w.Action("FileOpen")->text(), "Openen");
    // A location whose last calculation names the repeat command.
    ASSERT_TRUE(w.Controller().OpenInNewWindow(KELVO_EXAMPLES_DIR
                                               "/drie_circuits_onderlinge_opwarming.kln"));
    w.Action("BerekenenTemperatuurAction")->trigger();
    QAction *repeat = w.Action("SnelleBerekeningAction");
    ASSERT_EQ(repeat->text(), w.Action("BerekenenTemperatuurAction")->text());
    w.Action("OptiesAction")->trigger();
    EXPECT_TRUE(w.EnglishLoaded());
    // The repeat command keeps the name of the last calculation, now in English.
    EXPECT_EQ(w.Action("BerekenenTemperatuurAction")->text().toStdString(), "Temperature");
    EXPECT_EQ(repeat->text(), w.Action("BerekenenTemperatuurAction")->text());
    EXPECT_DOUBLE_EQ(memo->MargeBoven(), 3.5); // the text viewer prints with the new margins
    EXPECT_EQ(w.Action("FileOpen")->text(), "Open");
    EXPECT_EQ(w.Ribbon()->Tabs()->tabText(1), "Insert");
    EXPECT_EQ(w.Ribbon()->ViewGallery()->itemText(0), "Default");
    EXPECT_TRUE(messages.Boxes.empty());
    // The ribbon's own texts and sizes follow once the change of language has reached it: the
    // groups widen for their longer English captions.
    const auto captionsFit = [&] {
        for (QLabel *caption : w.Ribbon()->findChildren<QLabel *>(QStringLiteral("GroupCaption")))
            if (caption->isVisible() && caption->width() < caption->sizeHint().width())
                return false;
        return true;
    };
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return w.Ribbon()->ApplicationButton()->text() == "File" && captionsFit(); },
        testutil::SafetyNetMs));
    EXPECT_EQ(w.Ribbon()->ApplicationButton()->text(), "File");
    for (QLabel *caption : w.Ribbon()->findChildren<QLabel *>(QStringLiteral("GroupCaption"))) {
        if (caption->isVisible()) {
            EXPECT_GE(caption->width(), caption->sizeHint().width())
                << caption->text().toStdString();
        }
    }
    EXPECT_TRUE(SaveScreenshot(w, QStringLiteral("hoofdvenster_engels")));
    // And back.
    tools.Options->OnShow = [] { GlobalOptions->Taal = 0; };
    w.Action("OptiesAction")->trigger();
    EXPECT_EQ(w.Action("FileOpen")->text(), "Openen");
    EXPECT_EQ(w.Ribbon()->Tabs()->tabText(1), "Invoegen");
    EXPECT_EQ(w.Ribbon()->ViewGallery()->itemText(0), "Standaard");
}

TEST_F(MainActionsWindowTest, LocationWindowsTileSideBySideAndOneBelowTheOther)
{
    TZelmarForm &w = Make(&tools);
    w.resize(1000, 700);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, testutil::SafetyNetMs));
    w.Controller().FileNewActnExecute();
    w.Controller().FileNewActnExecute();
    const QList<QMdiSubWindow *> subs = w.MdiArea()->subWindowList(QMdiArea::CreationOrder);
    ASSERT_EQ(subs.size(), 2);
    const QRect area = w.MdiArea()->viewport()->rect();
    w.Actions().Execute("WindowTileVertical");
    EXPECT_EQ(subs[0]->geometry(), QRect(0, 0, area.width() / 2, area.height()));
    EXPECT_EQ(subs[1]->geometry().left(), area.width() / 2);
    w.Actions().Execute("WindowTileHorizontal");
    EXPECT_EQ(subs[0]->geometry(), QRect(0, 0, area.width(), area.height() / 2));
    EXPECT_EQ(subs[1]->geometry().top(), area.height() / 2);
    EXPECT_TRUE(SaveScreenshot(w, QStringLiteral("hoofdvenster_onder_elkaar")));
    // Cascaded from maximised windows, each window keeps a size to work in (the toolkit's own
    // cascade left a maximised window no more than its title bar), inside the frame; the
    // active one in front.
    subs[0]->showMaximized();
    w.MdiArea()->setActiveSubWindow(subs[0]);
    ASSERT_TRUE(subs[0]->isMaximized());
    w.Actions().Execute("WindowCascade");
    QApplication::processEvents();
    for (QMdiSubWindow *sub : subs) {
        EXPECT_FALSE(sub->isMaximized());
        EXPECT_GE(sub->width(), area.width() * 2 / 3);
        EXPECT_GE(sub->height(), area.height() * 2 / 3);
        EXPECT_TRUE(area.contains(sub->geometry()))
            << sub->geometry().x() << "," << sub->geometry().y();
    }
    EXPECT_NE(subs[0]->geometry().topLeft(), subs[1]->geometry().topLeft());
    EXPECT_EQ(w.MdiArea()->activeSubWindow(), subs[0]);
    EXPECT_GT(subs[0]->geometry().top(), subs[1]->geometry().top());
    EXPECT_TRUE(SaveScreenshot(w, QStringLiteral("hoofdvenster_trapsgewijs")));
    // The status bar is light grey; the frame behind the windows a shade darker than the ribbon.
    EXPECT_TRUE(w.statusBar()->styleSheet().contains(QStringLiteral("#e9ebee")));
    const QColor ribbon = w.Ribbon()->palette().color(QPalette::Window);
    const QColor frame = w.MdiArea()->background().color();
    EXPECT_NEAR(frame.lightnessF(), ribbon.lightnessF() - 0.025, 0.005);
}

} // namespace
} // namespace kelvo

namespace kelvo {
namespace {

// The whole program on a sample location: the drawn location in the main window with its
// ribbon, the location commands following the active window.
TEST_F(MainActionsWindowTest, TheSampleLocationInTheProgram)
{
    TZelmarForm &w = Make(nullptr);
    w.resize(1280, 860);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, testutil::SafetyNetMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.Ribbon()->Loaded(); }, testutil::SafetyNetMs));
    EXPECT_FALSE(w.Action("InzoomenAction")->isEnabled());
    EXPECT_FALSE(w.Action("BerekenenTemperatuurAction")->isEnabled());

    const std::string sample = KELVO_EXAMPLES_DIR "/buizenblok_warmtebron_meetpunt.kln";
    ASSERT_TRUE(w.Controller().OpenInNewWindow(sample));
    ASSERT_EQ(w.ChildWindows().size(), 1u);
    LocationWindow *window = w.ChildWindows()[0];
    EXPECT_EQ(window->Caption(), "buizenblok_warmtebron_meetpunt.kln");
    EXPECT_EQ(w.ActiveChild(), window);
    ASSERT_NE(window->Netwerk(), nullptr);
    EXPECT_FALSE(window->Netwerk()->TakLijst.empty());
    // The location commands follow the window.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            for (const char *name :
                 {"InzoomenAction", "ZoomNetwerkAction", "BerekenenTemperatuurAction",
                  "WindowCascade", "FileSaveAsActn", "EditOmgevingAction", "PrintDlg",
                  "FilePDFAction"})
                if (!w.Action(name)->isEnabled())
                    return false;
            return w.Action("GoToChildAction1")->isChecked() && !w.Panel(1)->text().isEmpty() &&
                   w.Ribbon()->ViewGallery()->isEnabled();
        },
        testutil::SafetyNetMs));
    EXPECT_TRUE(w.Action("InzoomenAction")->isEnabled());
    EXPECT_TRUE(w.Action("ZoomNetwerkAction")->isEnabled());
    EXPECT_TRUE(w.Action("BerekenenTemperatuurAction")->isEnabled());
    EXPECT_TRUE(w.Action("WindowCascade")->isEnabled());
    EXPECT_TRUE(w.Action("GoToChildAction1")->isChecked());
    EXPECT_FALSE(w.Panel(1)->text().isEmpty()); // the zoom
    // The window's file, print, dialog and view commands are on; undo waits for a change.
    for (const char *name : {"FileSaveAsActn", "EditOmgevingAction", "PrintDlg", "FilePDFAction"})
        EXPECT_TRUE(w.Action(name)->isEnabled()) << name;
    EXPECT_FALSE(w.Action("UndoAction0")->isEnabled());
    EXPECT_TRUE(w.Ribbon()->ViewGallery()->isEnabled());
    // A zoom command reaches the window.
    w.Action("InzoomenAction")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(messages.Boxes.empty()) << messages.Boxes.front().Text;
    w.Action("ZoomNetwerkAction")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(SaveScreenshot(w, QStringLiteral("programma_buizenblok")));
    w.Ribbon()->Tabs()->setCurrentIndex(2);
    QApplication::processEvents();
    EXPECT_TRUE(SaveScreenshot(w, QStringLiteral("programma_buizenblok_berekenen")));

    // Closing it switches the commands off again.
    w.MdiArea()->subWindowList()[0]->close();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return w.ChildWindows().empty() && !w.Action("InzoomenAction")->isEnabled() &&
                   !w.Action("BerekenenTemperatuurAction")->isEnabled();
        },
        testutil::SafetyNetMs));
}

// A macro run on the program's macro host: SHOWNETWORK opens a location window with a copy of
// the run's location under the caption given and without a file name; the workbook the run
// makes is handed on to be opened.
TEST_F(MainActionsWindowTest, MacroShowsItsLocationInANewWindow)
{
    TZelmarForm &w = Make(nullptr);
    w.show();
    GlobalOptions->Dir_Temp = Folder("export");
    ASSERT_TRUE(
        w.Controller().OpenInNewWindow(KELVO_EXAMPLES_DIR "/buizenblok_warmtebron_meetpunt.kln"));
    LocationWindow *user = w.ChildWindows()[0];
    TSheet *sheet = user->Netwerk()->SheetLijst.front().get();
    TStringList output;
    TStringList check;
    TStringList run;
    EXPECT_TRUE(RunMacro({"SET(CIRCUIT('Circuit links').CURRENT, 123)", "SHOWNETWORK('Proef')",
                          "WRITE(0, 1, 1, 1, 'uit de macro')"},
                         *user->Netwerk(), sheet, GlobalOptions->Calc, true, output, check, run,
                         w.ProgramMacroHost()));
    EXPECT_TRUE(check.empty()) << check.front();
    EXPECT_TRUE(run.empty()) << run.front();
    ASSERT_EQ(w.ChildWindows().size(), 2u);
    LocationWindow *shown = w.ChildWindows()[1];
    EXPECT_EQ(shown->Caption(), "Proef");
    EXPECT_TRUE(shown->Netwerk()->FileNaam.empty());
    EXPECT_EQ(shown->Netwerk()->TakLijst.size(), user->Netwerk()->TakLijst.size());
    ASSERT_EQ(shown->Netwerk()->SheetLijst.size(), 1u);
    EXPECT_EQ(shown->Netwerk()->SheetLijst[0]->Naam, sheet->Naam);
    EXPECT_EQ(static_cast<TCircuit *>(shown->Netwerk()->TakLijst[0].get())->Stroom, 123);
    EXPECT_EQ(w.ActiveChild(), shown);
    EXPECT_TRUE(w.Action("GoToChildAction2")->isChecked());
    EXPECT_EQ(w.Action("GoToChildAction2")->text().toStdString().find("Proef") != std::string::npos,
              true);
    // The user's own location stays as it was.
    EXPECT_EQ(user->Caption(), "buizenblok_warmtebron_meetpunt.kln");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].rfind(GlobalOptions->Dir_Temp + "Kelvo macro ", 0), 0u) << opened[0];
    EXPECT_TRUE(std::filesystem::exists(opened[0]));
    QApplication::processEvents();
    w.Action("ZoomNetwerkAction")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(messages.Boxes.empty()) << messages.Boxes.front().Text;
    EXPECT_TRUE(SaveScreenshot(w, QStringLiteral("macro_shownetwork")));
}

// The macro commands in the program: "Macro" runs a file on the active location and shows its
// output under the file's name; "Editor" opens the macro editor on the active location, F9 runs
// the text and shows the output, and closing asks about the unsaved text.
// Runs action once the widget shows, however long what comes before takes.
void WhenVisible(QWidget &widget, std::function<void()> action)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, &widget, action] {
        if (!widget.isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        action();
    });
    timer->start();
}

TEST_F(MainActionsWindowTest, MacroAndTheMacroEditorInTheProgram)
{
    TZelmarForm &w = Make(nullptr);
    w.resize(1280, 860);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, testutil::SafetyNetMs));
    // The sample macro writes its table into the current folder.
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(Folder("werkmap"));
    ASSERT_TRUE(w.Controller().OpenInNewWindow(KELVO_EXAMPLES_DIR
                                               "/drie_circuits_onderlinge_opwarming.kln"));
    QTest::qWait(50);
    ASSERT_TRUE(w.Action("BerekenenMacroAction")->isEnabled());
    ASSERT_TRUE(w.Action("MacroEditorAction")->isEnabled());
    w.SetOpenDialog([](const OpenDialogSetup &setup) {
        EXPECT_NE(setup.Filter.find("(*.kmc)"), std::string::npos) << setup.Filter;
        return std::vector<std::string>{KELVO_EXAMPLES_DIR "/stroomreeks.kmc"};
    });
    // A macro file that was not made here is asked about first, No the answer of Enter: No
    // runs nothing; Yes runs it, and it is not asked about again.
    const testutil::ScopedEnv config("XDG_CONFIG_HOME", Folder("config"));
    messages.Answers = {mr::No};
    w.Action("BerekenenMacroAction")->trigger();
    ASSERT_EQ(messages.Boxes.size(), 1u);
    EXPECT_EQ(messages.Boxes[0].Text.rfind("De macro " KELVO_EXAMPLES_DIR "/stroomreeks.kmc is "
                                           "niet op deze computer gemaakt",
                                           0),
              0u)
        << messages.Boxes[0].Text;
    EXPECT_NE(messages.Boxes[0].Buttons & mb::DefaultNo, 0u);
    EXPECT_FALSE(std::filesystem::exists(Folder("werkmap") + "stroomreeks.txt"));
    messages.Boxes.clear();
    QString caption;
    QString shown;
    for (const int run : {1, 2}) {
        if (run == 1)
            messages.Answers = {mr::Yes};
        // The output shows once the run is over, however long it takes.
        WhenVisible(*memo, [&] {
            caption = memo->windowTitle();
            shown = memo->TextArea()->toPlainText();
            memo->reject();
        });
        w.Action("BerekenenMacroAction")->trigger();
        EXPECT_EQ(caption, QStringLiteral("Macroresultaat stroomreeks.kmc"));
        EXPECT_TRUE(shown.contains(QStringLiteral("Circuit A2 bij 300 A"))) << shown.toStdString();
        EXPECT_TRUE(std::filesystem::exists(Folder("werkmap") + "stroomreeks.txt"));
        EXPECT_EQ(messages.Boxes.size(), run == 1 ? 1u : 0u);
        messages.Boxes.clear();
    }
    std::filesystem::current_path(here);

    // The editor: TEXT(1), F9, the output, then closing without saving.
    caption.clear();
    shown.clear();
    bool editorSeen = false;
    WhenModal<QDialog>([&](QDialog &dialog) {
        QDialog *editor = &dialog;
        // F9 is a shortcut of the editor's window: it needs the window active.
        editor->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor, testutil::SafetyNetMs));
        editorSeen = true;
        SaveScreenshot(*editor, QStringLiteral("programma_macro_editor"));
        auto *text = editor->findChild<QPlainTextEdit *>();
        ASSERT_NE(text, nullptr);
        text->setFocus();
        QTest::keyClicks(text, QStringLiteral("TEXT(1)"));
        WhenVisible(*memo, [&] {
            caption = memo->windowTitle();
            shown = memo->TextArea()->toPlainText();
            memo->reject();
        });
        QTest::keyClick(text, Qt::Key_F9);
        messages.Answers = {mr::No};
        editor->close();
    });
    w.Action("MacroEditorAction")->trigger();
    EXPECT_TRUE(editorSeen);
    EXPECT_EQ(caption, QStringLiteral("Macroresultaat"));
    EXPECT_EQ(shown, QStringLiteral("1"));
    ASSERT_EQ(messages.Boxes.size(), 1u);
    EXPECT_EQ(messages.Boxes[0].Text.rfind("Opslaan macro ", 0), 0u) << messages.Boxes[0].Text;
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// While a calculation runs its worker uses the location: neither the location window nor the
// main window closes, however the close is asked for, and no other location is asked about
// saving first. Once the run is over the window closes as usual.
TEST_F(MainActionsWindowTest, NothingClosesWhileACalculationRuns)
{
    TZelmarForm &w = Make(nullptr);
    w.resize(1000, 700);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, testutil::SafetyNetMs));
    // A modified location first in child order: closing the program would ask about it.
    w.Controller().FileNewActnExecute();
    ASSERT_EQ(w.ChildWindows().size(), 1u);
    auto *modified = dynamic_cast<NetwerkformWindow *>(w.ChildWindows()[0]);
    ASSERT_NE(modified, nullptr);
    modified->Form()->Controller().Modified = true;
    ASSERT_TRUE(w.Controller().OpenInNewWindow(KELVO_EXAMPLES_DIR
                                               "/drie_circuits_onderlinge_opwarming.kln"));
    ASSERT_EQ(w.ChildWindows().size(), 2u);
    auto *busy = dynamic_cast<NetwerkformWindow *>(w.ChildWindows()[1]);
    ASSERT_NE(busy, nullptr);
    ASSERT_EQ(w.ActiveChild(), busy);
    QMdiSubWindow *sub = w.MdiArea()->activeSubWindow();
    ASSERT_NE(sub, nullptr);
    QPointer<TNetwerkform> form = busy->Form();
    LocationController &c = form->Controller();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.Action("BerekenenHeatmapBandAction")->isEnabled(); },
                                testutil::SafetyNetMs));

    // The run starts its work only once the closes are tried, so they come while it runs
    // however fast the work.
    std::atomic<int> tries = 0;
    bool mainStayed = false;
    bool windowStayed = false;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (!c.IsCalculating() || tries > 0)
            return;
        ++tries;
        w.close();
        mainStayed = w.isVisible();
        sub->close();
        w.Actions().Execute("FileCloseActn");
        form->close();
        windowStayed = form != nullptr && form->isVisible() && sub->isVisible();
    });
    form->Runner().BeforeWork = [&] {
        const auto until = std::chrono::steady_clock::now() + SafetyNet;
        while (tries == 0 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    probe.start(2);
    w.Action("BerekenenHeatmapBandAction")->trigger();
    probe.stop();
    if (form != nullptr)
        form->Runner().BeforeWork = nullptr;
    ASSERT_EQ(tries.load(), 1);
    // Whatever the refused closes left posted (a close, a deletion) has run.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(mainStayed);
    EXPECT_TRUE(windowStayed);
    EXPECT_TRUE(w.isVisible());
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(w.ChildWindows().size(), 2u);
    EXPECT_EQ(c.NetwerkMode, nmResult); // the run finished on its location
    for (const auto &box : messages.Boxes)
        EXPECT_EQ(box.Text.find("Wilt u de wijzigingen"), std::string::npos) << box.Text;

    // After the run the window closes again.
    sub->close();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return w.ChildWindows().size() == 1u; }, testutil::SafetyNetMs));
    modified->Form()->Controller().Modified = false;
}

// The window's save writes over no file the program read: not the type workbook of the library
// in use (also by a second name of it), not a profile imported into the daily cycle. A box says
// so, naming both; the file stays byte for byte and the location keeps its own file and name.
TEST_F(MainActionsWindowTest, SavingOverAFileTheProgramReadIsRefusedWithABox)
{
    const std::string werk = Folder("lezen");
    const std::string types = werk + "Kabels.xlsx";
    std::filesystem::copy_file(KELVO_TYPE_WORKBOOK, types);
    GlobalOptions->TypeFile1 = types;
    TZelmarForm &w = Make(nullptr, false, true);
    w.resize(1280, 860);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, testutil::SafetyNetMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.Ribbon()->Loaded(); }, testutil::SafetyNetMs));
    ASSERT_EQ(GelezenTypen.FileNaam1, types);
    const std::string file = werk + "drie.kln";
    std::filesystem::copy_file(KELVO_EXAMPLES_DIR "/drie_circuits_onderlinge_opwarming.kln", file);
    ASSERT_TRUE(w.Controller().OpenInNewWindow(file));
    auto *window = dynamic_cast<NetwerkformWindow *>(w.ChildWindows()[0]);
    ASSERT_NE(window, nullptr);
    LocationController &c = window->Form()->Controller();
    QTest::qWait(50);

    QStringList said;
    const auto takeBox = [&](const QString &name) {
        WhenModal<QMessageBox>([&, name](QMessageBox &box) {
            said << box.text();
            SaveScreenshot(box, name);
            QAbstractButton *button = box.buttons().value(0);
            ASSERT_NE(button, nullptr);
            QTest::mouseClick(button, Qt::LeftButton);
        });
    };
    const std::string typesBefore = ReadFile(types);
    const std::string link = werk + "koppeling.xlsx";
    std::filesystem::create_symlink(types, link);
    windowDialogs.SaveAnswers = {SaveDialogResult{link, 1}};
    takeBox(QStringLiteral("melding_opslaan_over_typebestand"));
    w.Action("FileSaveAsActn")->trigger();
    ASSERT_EQ(said.size(), 1);
    EXPECT_EQ(said[0].toStdString(), "Niet opgeslagen: " + link + " zou het typebestand " + types +
                                         " overschrijven, dat het programma heeft ingelezen.");
    EXPECT_EQ(ReadFile(types), typesBefore);
    EXPECT_EQ(c.Netwerk->FileNaam, file);
    EXPECT_EQ(window->Caption(), "drie.kln");

    // A profile imported into the daily cycle through its menu and the file chooser.
    const std::string profile = werk + "profiel.txt";
    const std::string profileText = "100\n80\n60\n";
    Put(profile, profileText);
    w.Action("BerekenenMaxStroomAction")->trigger();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !c.IsCalculating() && c.Netwerk->Resultaten.contains(bStroom); },
        testutil::SafetyNetMs));
    for (const auto &tak : c.Netwerk->TakLijst) {
        if (auto *circuit = dynamic_cast<TCircuit *>(tak.get())) {
            circuit->Selected = true;
            break;
        }
    }
    c.AbleNetworkActionsAndStatusBar(true);
    bool imported = false;
    WhenModal<TCyclischForm>([&](TCyclischForm &form) {
        QAction *import = nullptr;
        for (QAction *a : form.findChildren<QAction *>()) {
            if (a->text() == QStringLiteral("Importeren"))
                import = a;
        }
        ASSERT_NE(import, nullptr);
        WhenModal<QFileDialog>([&](QFileDialog &chooser) {
            auto *name = chooser.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(QString::fromStdString(profile));
            QTest::keyClick(name, Qt::Key_Return);
        });
        import->trigger();
        imported = form.Profiel()[1] == 80.0;
        form.reject();
    });
    ASSERT_TRUE(w.Action("BerekenenDagcyclusAction")->isEnabled());
    w.Action("BerekenenDagcyclusAction")->trigger();
    ASSERT_TRUE(imported);
    windowDialogs.SaveAnswers = {SaveDialogResult{profile, 1}};
    takeBox(QStringLiteral("melding_opslaan_over_profiel"));
    w.Action("FileSaveAsActn")->trigger();
    ASSERT_EQ(said.size(), 2);
    EXPECT_EQ(said[1].toStdString(), "Niet opgeslagen: " + profile + " zou het profiel " + profile +
                                         " overschrijven, dat het programma heeft ingelezen.");
    EXPECT_EQ(ReadFile(profile), profileText);

    // Another name is saved as before.
    windowDialogs.SaveAnswers = {SaveDialogResult{werk + "kopie.kln", 1}};
    w.Action("FileSaveAsActn")->trigger();
    EXPECT_EQ(said.size(), 2);
    EXPECT_EQ(window->Caption(), "kopie.kln");
    EXPECT_TRUE(ReadFile(werk + "kopie.kln").starts_with("K2.4"));
    GlobalOptions->TypeFile1.clear();
    ClearTypeLists();
}

// The program's own path: a location opened in the main window, changed through a dialog
// command, undone and redone, saved as and saved through the ribbon's actions, computed, written
// as PDF and printed (to a PDF printer here) with and without the preview.
TEST_F(MainActionsWindowTest, FileUndoPrintAndPdfCommandsReachTheLocationWindow)
{
    TZelmarForm &w = Make(nullptr);
    w.resize(1280, 860);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, testutil::SafetyNetMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.Ribbon()->Loaded(); }, testutil::SafetyNetMs));
    const std::string werk = Folder("werk");
    const std::string file = werk + "grond.kln";
    std::filesystem::copy_file(KELVO_EXAMPLES_DIR "/enkel_circuit_in_grond.kln", file);
    ASSERT_TRUE(w.Controller().OpenInNewWindow(file));
    auto *window = dynamic_cast<NetwerkformWindow *>(w.ChildWindows()[0]);
    ASSERT_NE(window, nullptr);
    LocationController &c = window->Form()->Controller();
    QTest::qWait(50);
    const TStringList original = c.Netwerk->Commentaar;
    EXPECT_FALSE(w.Action("EditUndo")->isEnabled());
    // Deleting particulars waits for a selected branch; the reports are on.
    ASSERT_FALSE(c.SomeSelected());
    EXPECT_FALSE(w.Action("VerwijderBijzonderhedenAction")->isEnabled());
    EXPECT_TRUE(w.Action("FileRapporterenAction")->isEnabled());

    // A change through a dialog command, undone and redone through the actions.
    const TStringList changed{"Trace langs de dijk"};
    windowDialogs.EditedLines = {changed};
    w.Action("FileCommentaarAction")->trigger();
    EXPECT_EQ(c.Netwerk->Commentaar, changed);
    EXPECT_TRUE(c.Modified);
    EXPECT_EQ(w.Panel(2)->text(), QStringLiteral("Gewijzigd"));
    ASSERT_TRUE(w.Action("EditUndo")->isEnabled());
    EXPECT_TRUE(w.Action("UndoAction0")->isVisible());
    w.Action("EditUndo")->trigger();
    EXPECT_EQ(c.Netwerk->Commentaar, original);
    ASSERT_TRUE(w.Action("RedoAction0")->isEnabled());
    EXPECT_FALSE(w.Action("EditUndo")->isEnabled());
    w.Action("RedoAction0")->trigger();
    EXPECT_EQ(c.Netwerk->Commentaar, changed);

    // Save as into the working folder.
    const std::string kopie = werk + "kopie.kln";
    windowDialogs.SaveAnswers = {SaveDialogResult{kopie, 1}};
    ASSERT_TRUE(w.Action("FileSaveAsActn")->isEnabled());
    w.Action("FileSaveAsActn")->trigger();
    ASSERT_EQ(windowDialogs.SaveSetups.size(), 1u);
    EXPECT_EQ(windowDialogs.SaveSetups[0].Title, "Locatie opslaan ");
    EXPECT_EQ(windowDialogs.SaveSetups[0].FileName, "grond.kln");
    EXPECT_EQ(windowDialogs.SaveSetups[0].InitialFolder + "/", werk);
    EXPECT_EQ(windowDialogs.SaveSetups[0].Filters, TStringList{"Kelvo 2.4-locatiebestand (*.kln)"});
    EXPECT_NE(ReadFile(kopie).find("Trace langs de dijk"), std::string::npos);
    EXPECT_EQ(window->Caption(), "kopie.kln");
    EXPECT_FALSE(c.Modified);
    EXPECT_TRUE(w.Panel(2)->text().isEmpty());
    EXPECT_EQ(RecentNetwerken.front().Naam, kopie);

    // A second change saved under that name: the previous content becomes the backup.
    windowDialogs.EditedLines = {{"Tweede versie"}};
    w.Action("FileCommentaarAction")->trigger();
    ASSERT_TRUE(w.Action("FileSaveActn")->isEnabled());
    w.Action("FileSaveActn")->trigger();
    EXPECT_FALSE(c.Modified);
    EXPECT_NE(ReadFile(kopie).find("Tweede versie"), std::string::npos);
    EXPECT_NE(ReadFile(werk + "kopie.~kln").find("Trace langs de dijk"), std::string::npos);

    // Temperatures, then the whole location as one PDF: the sheet in edit mode and with its
    // temperatures, A4 landscape.
    w.Action("BerekenenTemperatuurAction")->trigger();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !c.IsCalculating() && c.Netwerk->Resultaten.contains(bTemp); },
                        testutil::SafetyNetMs));
    const std::string pdf = werk + "kopie.pdf";
    windowDialogs.SaveAnswers = {SaveDialogResult{pdf, 1}};
    ASSERT_TRUE(w.Action("FilePDFAction")->isEnabled());
    w.Action("FilePDFAction")->trigger();
    ASSERT_EQ(windowDialogs.SaveSetups.size(), 2u);
    EXPECT_EQ(windowDialogs.SaveSetups[1].Title, "PDF opslaan");
    EXPECT_EQ(windowDialogs.SaveSetups[1].FileName, "kopie.pdf");
    EXPECT_EQ(windowDialogs.SaveSetups[1].Filters, TStringList{"PDF-bestand (*.pdf)"});
    const QString info = PdfInfo(QString::fromStdString(pdf));
    ASSERT_FALSE(info.isEmpty()) << "pdfinfo (poppler-utils) did not run";
    EXPECT_EQ(PdfPages(info), 2) << info.toStdString();
    EXPECT_TRUE(info.contains(
        QRegularExpression(QStringLiteral("Page size:\\s+84[12](\\.\\d+)? x 595(\\.\\d+)? pts"))))
        << info.toStdString();
    // The document is titled with the location's name, not the path of its file.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+kopie\\n"))))
        << info.toStdString();
    EXPECT_EQ(c.NetwerkMode, nmResult);
    // Both pages as they come out of the PDF, at 100 pixels per inch: the title block's text
    // keeps off the lines between its cells (the text of a cell starts 1 mm, 4 pixels, right of
    // its line; the line itself is about a pixel wide).
    for (int page : {1, 2}) {
        const QImage image =
            RenderPdfPage(QString::fromStdString(pdf), page, 100,
                          ScreenshotDir() + QStringLiteral("/programma_pdf_%1").arg(page));
        ASSERT_FALSE(image.isNull()) << page;
        EXPECT_NEAR(image.width(), 1169, 1);
        EXPECT_NEAR(image.height(), 827, 1);
        const PlotPageLayout layout = LayoutPlotPage(*GlobalOptions, true, true, image.width(),
                                                     image.height(), 100, false, TRect{});
        ASSERT_TRUE(layout.TitleBlock);
        for (std::size_t cell = 1; cell < 5; ++cell) {
            const std::int32_t line = layout.Cells[cell].Left;
            int darkest = 255;
            for (int y = layout.TitleRect.Top + 3; y <= layout.TitleRect.Bottom - 3; ++y)
                for (int x = line + 2; x <= line + 3; ++x)
                    darkest = std::min(darkest, image.pixelColor(x, y).lightness());
            EXPECT_GT(darkest, 200) << "page " << page << ", cell " << cell + 1;
        }
    }

    // Printing through the printer of the print dialog (writing a PDF here): the pages, the
    // preview's "Afdrukken" and the visible part.
    QtPrinterHandle printer;
    const std::string printed = werk + "afdruk.pdf";
    printer.Printer.setOutputFormat(QPrinter::PdfFormat);
    printer.Printer.setOutputFileName(QString::fromStdString(printed));
    int dialogs = 0;
    w.SetPrintDialog([&](PrintDialogSetup &) {
        ++dialogs;
        return &printer;
    });
    for (const char *action : {"PrintDlg", "PrintPreviewDlg", "PrintScreenDlg"}) {
        std::filesystem::remove(printed);
        // The preview, once it is up, is looked at and confirmed; the other commands show none.
        bool previewShown = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto *preview = qobject_cast<TPreviewForm *>(QApplication::activeModalWidget());
            if (preview != nullptr && !previewShown && preview->isVisible()) {
                previewShown = true;
                SaveScreenshot(*preview, QStringLiteral("programma_afdrukvoorbeeld"));
                preview->accept();
            }
        });
        watch.start(10);
        ASSERT_TRUE(w.Action(action)->isEnabled()) << action;
        w.Action(action)->trigger();
        watch.stop();
        EXPECT_EQ(previewShown, std::string_view(action) == "PrintPreviewDlg") << action;
        EXPECT_EQ(PdfPages(PdfInfo(QString::fromStdString(printed))), 1) << action;
    }
    EXPECT_EQ(dialogs, 3);
    EXPECT_TRUE(messages.Boxes.empty()) << messages.Boxes.front().Text;
    EXPECT_TRUE(SaveScreenshot(w, QStringLiteral("programma_na_opslaan_en_pdf")));
}

// Presses OK or Cancel of a dialog's button box.
void Press(QDialog &dialog, QDialogButtonBox::StandardButton which)
{
    auto *box = dialog.findChild<QDialogButtonBox *>(QStringLiteral("ButtonBox"));
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box->button(which), Qt::LeftButton);
}

// Objects through the main window with the program's own dialogs: a text added through its
// action and deleted with Del, the sheet and properties dialogs opened and closed, and a history
// line asked for on saving that ends up in the file.
TEST_F(MainActionsWindowTest, ObjectCommandsWithTheProgramsDialogs)
{
    TZelmarForm &w = Make(nullptr, true);
    w.resize(1280, 860);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, testutil::SafetyNetMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.Ribbon()->Loaded(); }, testutil::SafetyNetMs));
    const std::string file = Folder("objecten") + "grond.kln";
    std::filesystem::copy_file(KELVO_EXAMPLES_DIR "/enkel_circuit_in_grond.kln", file);
    ASSERT_TRUE(w.Controller().OpenInNewWindow(file));
    auto *window = dynamic_cast<NetwerkformWindow *>(w.ChildWindows()[0]);
    ASSERT_NE(window, nullptr);
    LocationController &c = window->Form()->Controller();
    QApplication::processEvents();
    for (const char *name :
         {"NieuwTekstAction", "NieuwCircuitAction", "EditBladAction", "FileEigenschappenAction"})
        EXPECT_TRUE(w.Action(name)->isEnabled()) << name;
    EXPECT_FALSE(w.Action("EditDelete")->isEnabled());

    // A text through its action: its dialog, then the text on the sheet, selected.
    const std::size_t teksten = c.Netwerk->TekstLijst.size();
    WhenModal<QDialog>([](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Tekst"));
        dialog.findChild<QPlainTextEdit *>(QStringLiteral("TekstMemo"))
            ->setPlainText(QStringLiteral("Kabeltrace 2025"));
        SaveScreenshot(dialog, QStringLiteral("programma_nieuwe_tekst"));
        Press(dialog, QDialogButtonBox::Ok);
    });
    w.Action("NieuwTekstAction")->trigger();
    ASSERT_EQ(c.Netwerk->TekstLijst.size(), teksten + 1);
    TTekst *tekst = c.Netwerk->TekstLijst.back().get();
    EXPECT_EQ(tekst->Tekst, TStringList{"Kabeltrace 2025"});
    EXPECT_TRUE(tekst->Selected);
    EXPECT_EQ(c.UndoSessions.front()->LaatsteActie, "Nieuwe");
    EXPECT_TRUE(w.Action("EditDelete")->isEnabled());
    EXPECT_TRUE(w.Action("DeleteActn")->isEnabled());
    QApplication::processEvents();
    SaveScreenshot(w, QStringLiteral("programma_nieuwe_tekst_op_blad"));

    // Del deletes it.
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    window->Form()->PaintBox()->setFocus();
    QTest::keyClick(window->Form()->PaintBox(), Qt::Key_Delete);
    EXPECT_TRUE(tekst->Presentaties.front()->Deleted);
    EXPECT_EQ(c.UndoSessions.front()->LaatsteActie, "Verwijderen");
    EXPECT_FALSE(w.Action("EditDelete")->isEnabled());
    EXPECT_TRUE(messages.Boxes.empty()) << messages.Boxes.front().Text;

    // The sheet dialog, opened and closed.
    const std::string naam = c.ActiveSheet->Naam;
    bool bladShown = false;
    WhenModal<QDialog>([&](QDialog &dialog) {
        bladShown = dialog.windowTitle() == QStringLiteral("Blad");
        SaveScreenshot(dialog, QStringLiteral("programma_blad"));
        Press(dialog, QDialogButtonBox::Cancel);
    });
    w.Action("EditBladAction")->trigger();
    EXPECT_TRUE(bladShown);
    EXPECT_EQ(c.ActiveSheet->Naam, naam);

    // The properties, opened and confirmed with "Vragen bij netwerk opslaan" ticked.
    bool eigenschappenShown = false;
    WhenModal<QDialog>([&](QDialog &dialog) {
        eigenschappenShown = dialog.windowTitle() == QStringLiteral("Eigenschappen");
        SaveScreenshot(dialog, QStringLiteral("programma_eigenschappen"));
        dialog.findChild<QCheckBox *>(QStringLiteral("HistorieVragenCheckBox"))->setChecked(true);
        Press(dialog, QDialogButtonBox::Ok);
    });
    w.Action("FileEigenschappenAction")->trigger();
    EXPECT_TRUE(eigenschappenShown);
    EXPECT_TRUE(c.Netwerk->Eigenschappen->HistorieVragen);

    // Saving asks for a history line first; the line typed is in the file.
    WhenModal<QDialog>([&](QDialog &dialog) {
        QApplication::processEvents(); // the cell editor opens once the window is up
        auto *grid = dialog.findChild<QTableWidget *>(QStringLiteral("HistorieGrid"));
        auto *editor = grid->viewport()->findChild<QLineEdit *>();
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, QStringLiteral("piet"));
        grid->item(grid->rowCount() - 1, 2)->setText(QStringLiteral("tekst toegevoegd"));
        Press(dialog, QDialogButtonBox::Ok);
    });
    w.Action("FileSaveActn")->trigger();
    EXPECT_FALSE(c.Modified);
    // Dated in the program's form of its language, as it stands in the file.
    const std::string today =
        QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")).toStdString();
    EXPECT_NE(ReadFile(file).find("History=" + today + "\tpiet\ttekst toegevoegd"),
              std::string::npos)
        << ReadFile(file);
}

// Objects copied with Ctrl+C in one location window are pasted with Ctrl+V in another, and
// "Plakken speciaal" opens from its action with the program's dialog.
TEST_F(MainActionsWindowTest, CopyInOneWindowAndPasteInAnother)
{
    GlobalOptions->Dir_Temp = Folder("klembord");
    const auto [first, second] =
        OpenTwo("klembord", "enkel_circuit_in_grond.kln", "enkel_circuit_in_grond.kln");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    TZelmarForm &w = *window;
    LocationController &a = first->Form()->Controller();
    LocationController &b = second->Form()->Controller();

    // The first window: its circuit selected and copied with Ctrl+C.
    w.ActivateChild(first);
    QApplication::processEvents();
    for (auto &tak : a.Netwerk->TakLijst)
        tak->Selected = true;
    a.AbleNetworkActionsAndStatusBar(true);
    EXPECT_TRUE(w.Action("EditCopy")->isEnabled());
    EXPECT_TRUE(w.Action("EditCut")->isEnabled());
    first->Form()->PaintBox()->setFocus();
    QTest::keyClick(first->Form()->PaintBox(), Qt::Key_C, Qt::ControlModifier);
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat(QStringLiteral("image/svg+xml")));
    ASSERT_TRUE(data->hasImage());
    const QImage picture = qvariant_cast<QImage>(data->imageData());
    // The larger side is the copy size, with its two margins of 1 %.
    const int larger = std::max(picture.width(), picture.height());
    EXPECT_GE(larger, GlobalOptions->KopieGrootte);
    EXPECT_LE(larger, GlobalOptions->KopieGrootte * 102 / 100 + 1);
    QLabel pictureLabel;
    pictureLabel.setPixmap(QPixmap::fromImage(
        picture.scaled(600, 600, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    pictureLabel.adjustSize();
    SaveScreenshot(pictureLabel, QStringLiteral("klembord_plaatje"));
    EXPECT_TRUE(std::filesystem::exists(GlobalOptions->Dir_Temp + "Kelvo.svg"));
    EXPECT_TRUE(a.UndoSessions.empty()) << "copying records nothing";
    {
        // In a folder every user may write, another user's link in the picture's place leads
        // nowhere: the picture goes into the user's own folder there, the linked file stays.
        const std::string before = GlobalOptions->Dir_Temp;
        const std::string shared = Folder("gedeeld");
        ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
        const std::string victim = Folder("eigen") + "notities.txt";
        testutil::WriteFile(victim, "van de gebruiker");
        ASSERT_EQ(::symlink(victim.c_str(), (shared + "Kelvo.svg").c_str()), 0);
        GlobalOptions->Dir_Temp = shared;
        first->Form()->PaintBox()->setFocus();
        QTest::keyClick(first->Form()->PaintBox(), Qt::Key_C, Qt::ControlModifier);
        GlobalOptions->Dir_Temp = before;
        EXPECT_EQ(testutil::ReadFile(victim), "van de gebruiker");
        const std::string own = shared + "kelvo-" + std::to_string(::geteuid()) + "/Kelvo.svg";
        EXPECT_NE(testutil::ReadFile(own).find("<svg"), std::string::npos);
    }

    // The second window: Ctrl+V pastes a circuit of the same name with a number of its own.
    // Nothing was pressed there yet: the circuit lands at the top, in the air, and is brought
    // down to the least depth; the list after the paste says so.
    w.ActivateChild(second);
    QApplication::processEvents();
    EXPECT_TRUE(w.Action("EditPaste")->isEnabled());
    EXPECT_TRUE(w.Action("EditPasteSpecial")->isEnabled());
    const std::size_t takken = b.Netwerk->TakLijst.size();
    second->Form()->PaintBox()->setFocus();
    QString moved;
    WhenModal<TMemoForm>([&](TMemoForm &memo) {
        moved = memo.windowTitle() + QLatin1Char('\n') + memo.TextArea()->toPlainText();
        memo.reject();
    });
    QTest::keyClick(second->Form()->PaintBox(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !moved.isEmpty(); }, SafetyNetMs));
    EXPECT_TRUE(moved.startsWith(QStringLiteral("Fouten bij plakken\n"))) << moved.toStdString();
    EXPECT_TRUE(moved.contains(QStringLiteral(", diepte 250)."))) << moved.toStdString();
    ASSERT_EQ(b.Netwerk->TakLijst.size(), takken + 1);
    EXPECT_EQ(b.Netwerk->TakLijst.back()->Naam, b.Netwerk->TakLijst.front()->Naam);
    EXPECT_NE(b.Netwerk->TakLijst.back()->Nr, b.Netwerk->TakLijst.front()->Nr);
    EXPECT_TRUE(b.Netwerk->TakLijst.back()->Selected);
    EXPECT_EQ(b.UndoSessions.front()->LaatsteActie, "Plakken");
    EXPECT_TRUE(b.Modified);

    // "Plakken speciaal" from its action, confirmed with "Plak geen selecties". Pasted at the
    // same place, in the air, the circuit is brought down to the least depth as the first one
    // was; not onto that one but beside it, and the list after the paste says where it went.
    bool shown = false;
    QString listed;
    WhenModal<QDialog>([&](QDialog &dialog) {
        shown = dialog.windowTitle() == QStringLiteral("Plakken speciaal");
        auto *label = dialog.findChild<QLabel *>(QStringLiteral("BijzonderhedenLabel"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QStringLiteral("Geen bijzonderheden"));
        dialog.findChild<QCheckBox *>(QStringLiteral("PlakGeenSelectiesCheckBox"))
            ->setChecked(true);
        SaveScreenshot(dialog, QStringLiteral("programma_plakken_speciaal"));
        WhenModal<TMemoForm>([&](TMemoForm &memo) {
            listed = memo.windowTitle() + QLatin1Char('\n') + memo.TextArea()->toPlainText();
            memo.reject();
        });
        Press(dialog, QDialogButtonBox::Ok);
    });
    w.Action("EditPasteSpecial")->trigger();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !listed.isEmpty(); }, SafetyNetMs));
    EXPECT_TRUE(listed.startsWith(QStringLiteral("Fouten bij plakken\n"))) << listed.toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral(", diepte 250)."))) << listed.toStdString();
    EXPECT_FALSE(listed.contains(QStringLiteral("overlapt"))) << listed.toStdString();
    const auto &eerste = static_cast<const TCircuit &>(*b.Netwerk->TakLijst[takken]);
    const auto &tweede = static_cast<const TCircuit &>(*b.Netwerk->TakLijst[takken + 1]);
    EXPECT_FALSE(CircuitsOverlap(*b.Netwerk->Omgeving, &eerste, &tweede));
    EXPECT_EQ(b.Netwerk->TakLijst.size(), takken + 2);
    EXPECT_EQ(b.UndoSessions.front()->LaatsteActie, "Plakken speciaal");
    QApplication::processEvents();
    SaveScreenshot(w, QStringLiteral("programma_geplakt"));
    EXPECT_TRUE(messages.Boxes.empty()) << messages.Boxes.front().Text;
}

// "Openen" (Ctrl+O) of a file that a window already shows does not read it into a second window of
// the same caption: the window that shows it comes to the front, with what was changed in it,
// also when the file is chosen under another name (a link to it).
TEST_F(MainActionsWindowTest, OpeningAFileAlreadyOpenBringsItsWindowToTheFront)
{
    const auto [first, second] =
        OpenTwo("tweemaal", "enkel_circuit_in_grond.kln", "drie_circuits_onderlinge_opwarming.kln");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    TZelmarForm &w = *window;
    const std::string file = Folder("tweemaal") + "bron.kln";
    const std::string link = Folder("tweemaal") + "ander.kln";
    std::filesystem::create_symlink(file, link);
    first->Form()->Controller().Modified = true;
    w.ActivateChild(second);
    QApplication::processEvents();

    for (const std::string &chosen : {file, link}) {
        SCOPED_TRACE(chosen);
        w.ActivateChild(second);
        QApplication::processEvents();
        ASSERT_EQ(w.ActiveChild(), second);
        bool asked = false;
        WhenModal<QFileDialog>([&](QFileDialog &dialog) {
            asked = true;
            auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(QString::fromStdString(chosen));
            QTest::keyClick(name, Qt::Key_Return);
        });
        QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
        EXPECT_TRUE(asked);
        QApplication::processEvents();
        EXPECT_EQ(w.ChildWindows().size(), 2u);
        EXPECT_EQ(w.ActiveChild(), first);
        EXPECT_TRUE(first->Form()->Controller().Modified) << "its changes are kept";
    }
    EXPECT_TRUE(messages.Boxes.empty()) << messages.Boxes.front().Text;
}

// Another open location added to the active one from its action, the sheet scrolled with the
// keys, the text gallery on the selection and the maximum currents taken over.
TEST_F(MainActionsWindowTest, AddALocationScrollWithKeysStyleTextsAndTakeCurrentsOver)
{
    GlobalOptions->EditVerhindering = false;
    const auto [first, second] = OpenTwo("toevoegen", "enkel_circuit_in_grond.kln",
                                         "drie_circuits_onderlinge_opwarming.kln");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    TZelmarForm &w = *window;
    LocationController &a = first->Form()->Controller();
    LocationController &b = second->Form()->Controller();
    w.ActivateChild(second);
    QApplication::processEvents();

    // "Toevoegen van locatie": the first window's entry adds its circuit to the second.
    ASSERT_TRUE(w.Action("NetwerkToevoegenActn")->isEnabled());
    QAction *entry = w.Action("NetwerkToevoegenAction1");
    ASSERT_TRUE(entry->isEnabled());
    EXPECT_EQ(entry->text().toStdString(), first->Caption());
    EXPECT_FALSE(w.Action("NetwerkToevoegenAction2")->isVisible()) << "not the window itself";
    const std::size_t takken = b.Netwerk->TakLijst.size();
    const std::size_t eigen = a.Netwerk->TakLijst.size();
    entry->trigger();
    ASSERT_EQ(b.Netwerk->TakLijst.size(), takken + eigen);
    EXPECT_EQ(a.Netwerk->TakLijst.size(), eigen);
    EXPECT_EQ(b.UndoSessions.front()->LaatsteActie, "Toevoegen van netwerk");
    for (std::size_t i = 0; i < b.Netwerk->TakLijst.size(); ++i)
        EXPECT_EQ(b.Netwerk->TakLijst[i]->Selected, i >= takken) << i;

    // The keys on the drawing: Shift+Down scrolls 100 pixels, once.
    QWidget *box = second->Form()->PaintBox();
    box->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    b.SetZoom(2.0, 0, 0);
    QTest::keyClick(box, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(b.ActiveSheet->NetwerkSheet.M.Y, 50);
    QTest::keyClick(box, Qt::Key_Right);
    EXPECT_EQ(b.ActiveSheet->NetwerkSheet.M.X, 5);

    // The text gallery on a circuit of the sheet shown: bold, then labels hidden, then 72 points.
    ClearAllSelected(*b.Netwerk);
    TTak *own = b.Netwerk->TakLijst.front().get();
    own->Selected = true;
    b.AbleNetworkActionsAndStatusBar(true);
    TZelmarObjectPresentatie *p = own->Presentaties.front().get();
    ASSERT_EQ(p->Sheet, b.ActiveSheet);
    w.Controller().CmdTekstSelect(RibbonVerb::Execute, 14);
    EXPECT_EQ(p->TekstStijl & 1, 1);
    EXPECT_EQ(b.UndoSessions.front()->LaatsteActie, "Bewerken tekststijl");
    w.Controller().CmdTekstSelect(RibbonVerb::Execute, 21);
    EXPECT_TRUE(p->GeenTekst);
    w.Controller().CmdTekstSelect(RibbonVerb::Execute, 13);
    EXPECT_EQ(p->TekstGrootte, 72);

    // "Overnemen" while maximum currents are shown.
    for (auto &tak : b.Netwerk->TakLijst)
        if (auto *circuit = dynamic_cast<TCircuit *>(tak.get()))
            circuit->Current_runtime = 123.5;
    b.ActiveBerekening = bStroom;
    b.ActiveResultaat = bStroom;
    b.NetwerkMode = nmResult;
    b.AbleNetworkActionsAndStatusBar(true);
    ASSERT_TRUE(w.Action("ResultatenOvernemenAction")->isEnabled());
    w.Action("ResultatenOvernemenAction")->trigger();
    EXPECT_EQ(static_cast<TCircuit *>(b.Netwerk->TakLijst.back().get())->Stroom, 124.0);
    EXPECT_EQ(b.UndoSessions.front()->LaatsteActie, "Stromen overnemen");
    EXPECT_TRUE(messages.Boxes.empty()) << messages.Boxes.front().Text;
}

// Ctrl+F searches a circuit by its name and counts; the memory selection remembers and recalls
// it; the particulars window selects it and deletes its line under undo; the list windows open
// from their actions.
TEST_F(MainActionsWindowTest, SearchThroughCtrlFSelectsTheCircuitAndCounts)
{
    TZelmarForm &w = Make(nullptr, true);
    w.resize(1280, 860);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, testutil::SafetyNetMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.Ribbon()->Loaded(); }, testutil::SafetyNetMs));
    const std::string file = Folder("zoeken") + "grond.kln";
    std::filesystem::copy_file(KELVO_EXAMPLES_DIR "/enkel_circuit_in_grond.kln", file);
    ASSERT_TRUE(w.Controller().OpenInNewWindow(file));
    auto *window = dynamic_cast<NetwerkformWindow *>(w.ChildWindows()[0]);
    ASSERT_NE(window, nullptr);
    LocationController &c = window->Form()->Controller();
    QApplication::processEvents();
    TTak *circuit = nullptr;
    for (const auto &tak : c.Netwerk->TakLijst)
        if (dynamic_cast<TCircuit *>(tak.get()) != nullptr && !tak->Naam.empty())
            circuit = tak.get();
    ASSERT_NE(circuit, nullptr);
    for (const char *name :
         {"SelecteerZoekendAction", "SelecteerAllesAction", "SelecteerInverseAction"})
        EXPECT_TRUE(w.Action(name)->isEnabled()) << name;

    bool shown = false;
    WhenModal<QDialog>([&](QDialog &dialog) {
        shown = dialog.windowTitle() == QStringLiteral("Selecteren");
        auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("ZoekEdit"));
        edit->setText(QString::fromStdString(circuit->Naam));
        SaveScreenshot(dialog, QStringLiteral("programma_zoeken"));
        Press(dialog, QDialogButtonBox::Ok);
    });
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    window->Form()->PaintBox()->setFocus();
    QTest::keyClick(window->Form()->PaintBox(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(circuit->Selected);
    ASSERT_FALSE(messages.Boxes.empty());
    EXPECT_EQ(messages.Boxes.back().Text, "1 Object geselecteerd op 1 blad.");
    EXPECT_EQ(messages.Boxes.back().Type, MsgDlgType::Information);
    EXPECT_FALSE(c.Modified);

    // The memory selection from the menu's actions: remembered, cleared, recalled.
    ASSERT_TRUE(w.Action("MemSelectedAddAction")->isEnabled());
    w.Action("MemSelectedAddAction")->trigger();
    EXPECT_TRUE(circuit->MemSelected);
    w.Action("SelecteerInverseAction")->trigger();
    EXPECT_FALSE(circuit->Selected);
    ASSERT_TRUE(w.Action("MemSelectedRecallAction")->isEnabled());
    w.Action("MemSelectedRecallAction")->trigger();
    EXPECT_TRUE(circuit->Selected);
    EXPECT_FALSE(c.Modified);

    // "Bijzonderheid" selects the circuit by a ticked value.
    circuit->Bijzonderheden.push_back("Eigenaar=Net");
    w.Action("SelecteerInverseAction")->trigger();
    ASSERT_FALSE(circuit->Selected);
    shown = false;
    WhenModal<QDialog>([&](QDialog &dialog) {
        shown = dialog.windowTitle() == QStringLiteral("Bijzonderheid selecteren");
        dialog.findChild<QTabWidget *>(QStringLiteral("PageControl1"))->setCurrentIndex(3);
        auto *waarden = dialog.findChild<QListWidget *>(QStringLiteral("WaardeCheckListBox"));
        ASSERT_EQ(waarden->findItems(QStringLiteral("Net"), Qt::MatchExactly).size(), 1);
        waarden->findItems(QStringLiteral("Net"), Qt::MatchExactly)
            .front()
            ->setCheckState(Qt::Checked);
        SaveScreenshot(dialog, QStringLiteral("programma_bijzonderheid"));
        Press(dialog, QDialogButtonBox::Ok);
    });
    ASSERT_TRUE(w.Action("SelecteerBijzonderheidAction")->isEnabled());
    w.Action("SelecteerBijzonderheidAction")->trigger();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(circuit->Selected);
    EXPECT_FALSE(c.Modified);

    // Deleting the characteristic from the selected circuit is an undo step.
    WhenModal<QDialog>([&](QDialog &dialog) {
        shown = dialog.windowTitle() == QStringLiteral("Bijzonderheid verwijderen");
        dialog.findChild<QTabWidget *>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
        auto *kenmerken = dialog.findChild<QListWidget *>(QStringLiteral("KenmerkCheckListBox"));
        const auto items = kenmerken->findItems(QStringLiteral("Eigenaar"), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        items.front()->setCheckState(Qt::Checked);
        Press(dialog, QDialogButtonBox::Ok);
    });
    ASSERT_TRUE(w.Action("VerwijderBijzonderhedenAction")->isEnabled());
    w.Action("VerwijderBijzonderhedenAction")->trigger();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(std::find(circuit->Bijzonderheden.begin(), circuit->Bijzonderheden.end(),
                          "Eigenaar=Net") == circuit->Bijzonderheden.end());
    ASSERT_FALSE(c.UndoSessions.empty());
    EXPECT_EQ(c.UndoSessions.front()->LaatsteActie, "Verwijderen bijzonderheid");
    w.Action("EditUndo")->trigger();
    EXPECT_EQ(circuit->Bijzonderheden.back(), "Eigenaar=Net");

    // The list windows open from their actions: "Type selecteren" selects by cable type,
    // "Object niet" deselects the chosen branch, "Notitie" lists the noted circuit.
    circuit->Notitie = "Nieuw gelegd";
    WhenModal<QDialog>([&](QDialog &dialog) {
        shown = dialog.windowTitle() == QStringLiteral("Type selecteren");
        dialog.findChild<QRadioButton *>(QStringLiteral("KabelRadioButton"))->click();
        auto *lijst = dialog.findChild<QListWidget *>(QStringLiteral("TypeListBox"));
        ASSERT_GE(lijst->count(), 1);
        lijst->selectAll();
        SaveScreenshot(dialog, QStringLiteral("programma_type"));
        Press(dialog, QDialogButtonBox::Ok);
    });
    w.Action("SelecteerInverseAction")->trigger();
    ASSERT_TRUE(w.Action("SelecteerTypeAction")->isEnabled());
    w.Action("SelecteerTypeAction")->trigger();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(circuit->Selected);
    WhenModal<QDialog>([&](QDialog &dialog) {
        shown = dialog.windowTitle() == QStringLiteral("Deselecteren");
        auto *takken = dialog.findChild<ObjectRijenView *>(QStringLiteral("TakListView"));
        takken->AllesSelecteren();
        Press(dialog, QDialogButtonBox::Ok);
    });
    ASSERT_TRUE(w.Action("SelecteerObjectNietAction")->isEnabled());
    w.Action("SelecteerObjectNietAction")->trigger();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(circuit->Selected);
    WhenModal<QDialog>([&](QDialog &dialog) {
        shown = dialog.windowTitle() == QStringLiteral("Notitie selecteren");
        auto *lijst = dialog.findChild<ObjectRijenView *>(QStringLiteral("ListView1"));
        for (int rij = 0; rij < lijst->model()->rowCount(); ++rij)
            if (lijst->model()->index(rij, 2).data().toString().toStdString() == circuit->Naam)
                lijst->selectRow(rij);
        ASSERT_EQ(lijst->selectionModel()->selectedRows().size(), 1);
        Press(dialog, QDialogButtonBox::Ok);
    });
    ASSERT_TRUE(w.Action("SelecteerNotitieAction")->isEnabled());
    w.Action("SelecteerNotitieAction")->trigger();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(circuit->Selected);
    WhenModal<QDialog>([&](QDialog &dialog) {
        shown = dialog.windowTitle() == QStringLiteral("Selecteren");
        Press(dialog, QDialogButtonBox::Cancel);
    });
    ASSERT_TRUE(w.Action("SelecteerObjectAction")->isEnabled());
    w.Action("SelecteerObjectAction")->trigger();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(circuit->Selected);
}

// The ribbon button of the command, found on its tab by clicking through the tabs; null when
// none shows it.
QToolButton *RibbonButton(TZelmarForm &w, int id)
{
    auto *button = w.Ribbon()->findChild<QToolButton *>(QStringLiteral("Button%1").arg(id));
    QTabBar *tabs = w.Ribbon()->Tabs();
    for (int tab = 0; button != nullptr && !button->isVisible() && tab < tabs->count(); ++tab)
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
    return button != nullptr && button->isVisible() ? button : nullptr;
}

// The screen as the display shows it, the window where it stands in it; offscreen, where the
// toolkit keeps no such picture, the window's own.
QImage ScreenOf(QWidget &window)
{
    QScreen *screen = window.screen();
    if (QGuiApplication::platformName() == QLatin1String("offscreen") || screen == nullptr)
        return window.grab().toImage();
    return screen->grabWindow(0).toImage();
}

class MacroEditorInTheProgram : public MainActionsWindowTest {
protected:
    // The program's window with a location, shown.
    TZelmarForm &Shown(bool ownBoxes = false)
    {
        TZelmarForm &w = Make(nullptr, false, ownBoxes);
        w.resize(1280, 860);
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w, testutil::SafetyNetMs));
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.Ribbon()->Loaded(); }, SafetyNetMs));
        EXPECT_TRUE(
            w.Controller().OpenInNewWindow(KELVO_EXAMPLES_DIR "/enkel_circuit_in_grond.kln"));
        QTest::qWait(50);
        return w;
    }
    // Opens the editor with the ribbon's "Editor", types the line and runs it with F9 (before
    // comes first, after once the run is over, the editor still open), then closes the editor
    // without saving: answered No in the program's own box when ownNo, else in the scripted
    // one.
    void RunInTheEditor(TZelmarForm &w, const QString &line, const std::function<void()> &before,
                        const std::function<void(QDialog &)> &after, bool ownNo = false)
    {
        bool seen = false;
        WhenModal<QDialog>([&](QDialog &editor) {
            seen = true;
            // F9 is a shortcut of the editor's window: it needs the window active. (Waiting for
            // the window handle's activity would end at once: a dialog counts as active while
            // its parent is.)
            editor.activateWindow();
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &editor; },
                                        testutil::SafetyNetMs));
            auto *text = editor.findChild<QPlainTextEdit *>();
            ASSERT_NE(text, nullptr);
            text->setFocus();
            const QStringList lines = line.split(QLatin1Char('\n'));
            for (qsizetype i = 0; i < lines.size(); ++i) {
                if (i > 0)
                    QTest::keyClick(text, Qt::Key_Return);
                QTest::keyClicks(text, lines[i]);
            }
            before();
            QTest::keyClick(text, Qt::Key_F9);
            after(editor);
            if (ownNo) {
                WhenModal<QMessageBox>(
                    [](QMessageBox &box) { ClickCaptioned(box, QStringLiteral("&Nee")); });
            }
            messages.Answers = {mr::No};
            editor.close();
            if (editor.isVisible()) {
                ADD_FAILURE() << "the editor stayed open";
                editor.hide();
            }
        });
        QToolButton *button = RibbonButton(w, 148);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(seen);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
};

// The debug window of a run in the editor stands in front of the editor with the focus, also
// once the run is over and when the macro also wrote output that a window showed (the debug
// window once stayed behind the editor then): a key the user types goes to the debug window.
// Under a display (xvfb-run <test> -platform xcb) the screen shows the debug window where it
// stands. When the editor closes the debug window is the main window's again, and still shown.
TEST_F(MacroEditorInTheProgram, TheDebugWindowComesInFrontWithTheFocus)
{
    const struct {
        const char *macro;
        bool output;
        const char *screenshot;
    } cases[] = {
        {"DEBUG('regel')", false, "programma_macro_debug_voor_editor"},
        {"DEBUG('regel')\nTEXT('uitvoer')", true, "programma_macro_debug_met_uitvoer"},
    };
    TZelmarForm &w = Shown();
    QPointer<TRealMemoForm> debug = w.MacroPorts().DebugWindow();
    ASSERT_NE(debug, nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.macro);
        bool shown = false;
        bool active = false;
        bool keyArrived = false;
        bool onTop = true;
        bool outputSeen = false;
        RunInTheEditor(
            w, QString::fromLatin1(c.macro),
            [&] {
                if (c.output) {
                    WhenModal<TMemoForm>([&](TMemoForm &viewer) {
                        outputSeen = true;
                        viewer.reject();
                    });
                }
            },
            [&](QDialog &editor) {
                shown = debug->isVisible();
                // The verdict is read below; the wait only gives the window system its events.
                static_cast<void>(QTest::qWaitFor(
                    [&] { return QApplication::activeWindow() == debug; }, testutil::SafetyNetMs));
                active = QApplication::activeWindow() == debug && !editor.isActiveWindow();
                // A key typed now: Ctrl+A through the window system to the window with the
                // focus selects the debug window's lines.
                debug->Memo()->moveCursor(QTextCursor::End);
                if (QWindow *focus = QGuiApplication::focusWindow())
                    QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
                keyArrived = debug->Memo()->textCursor().selectedText() == QStringLiteral("regel");
                const QImage screen = ScreenOf(*debug);
                SaveScreenshot(screen, QString::fromLatin1(c.screenshot));
                if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
                    // The screen shows the debug window's text where it stands, not the
                    // editor: every pixel of the line written that is not background.
                    QWidget *area = debug->Memo()->viewport();
                    const QImage own = area->grab().toImage();
                    const QPoint origin =
                        area->mapToGlobal(QPoint(0, 0)) - debug->screen()->geometry().topLeft();
                    const QColor background = own.pixelColor(own.width() - 1, own.height() - 1);
                    int ink = 0;
                    int same = 0;
                    for (int y = 0; y < own.height(); ++y) {
                        for (int x = 0; x < own.width(); ++x) {
                            const QColor colour = own.pixelColor(x, y);
                            if (colour != background) {
                                ++ink;
                                same += screen.pixelColor(origin + QPoint(x, y)) == colour ? 1 : 0;
                            }
                        }
                    }
                    onTop = ink > 0 && same == ink;
                }
            });
        EXPECT_EQ(outputSeen, c.output);
        EXPECT_TRUE(shown);
        EXPECT_TRUE(active);
        EXPECT_TRUE(keyArrived);
        EXPECT_TRUE(onTop);
        ASSERT_NE(debug, nullptr);
        EXPECT_EQ(debug->Lines(), TStringList{"regel"});
        EXPECT_EQ(debug->parentWidget(), &w);
        EXPECT_TRUE(debug->isVisible());
    }
}

// A run in the editor whose calculation is refused: its warning gives the calculation's own
// reason after the line, and goes over the debug window the run showed, which stays in front of
// the editor with the box (the window system raises the editor with a box of its own). Enter
// closes the box; Escape closes the debug window and leaves the editor with its text.
TEST_F(MacroEditorInTheProgram, ARefusedCalculationIsExplainedOverTheDebugWindow)
{
    TZelmarForm &w = Shown(true);
    QPointer<TRealMemoForm> debug = w.MacroPorts().DebugWindow();
    ASSERT_NE(debug, nullptr);
    QString text;
    bool overDebug = false;
    bool debugShown = false;
    bool editorStays = false;
    RunInTheEditor(
        w,
        QStringLiteral("DEBUG('regel')\nSET(CIRCUIT('Voeding wijk Noord').CURRENT, 1E9)\n"
                       "TEMPERATURE"),
        [&] {
            WhenModal<QMessageBox>([&](QMessageBox &box) {
                text = box.text();
                overDebug = box.parentWidget() == debug;
                debugShown = debug->isVisible();
                SaveScreenshot(ScreenOf(box),
                               QStringLiteral("programma_macro_berekening_geweigerd"));
                QTest::keyClick(&box, Qt::Key_Return);
            });
        },
        [&](QDialog &editor) {
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return QApplication::activeModalWidget() == &editor; },
                                testutil::SafetyNetMs));
            ASSERT_TRUE(debug->isVisible());
            QTest::keyClick(debug->Memo(), Qt::Key_Escape);
            EXPECT_FALSE(debug->isVisible());
            auto *lines = editor.findChild<QPlainTextEdit *>();
            const QString before = lines->toPlainText();
            QTest::keyClick(lines, Qt::Key_Escape);
            QTest::keyClick(&editor, Qt::Key_Escape);
            QApplication::processEvents();
            editorStays = editor.isVisible() && lines->toPlainText() == before;
        },
        true);
    EXPECT_EQ(text.toStdString(),
              "Fout in berekening in uitvoering van regel 3: TEMPERATURE\nGeen geldige uitkomst "
              "voor Voeding wijk Noord: Stroom te groot: 1000000000, maximaal 100000000.");
    EXPECT_TRUE(overDebug);
    EXPECT_TRUE(debugShown);
    EXPECT_TRUE(editorStays);
}

// Workbook 0 of an editor run without a temporary folder goes to the home folder, is opened,
// and is told in the box every export shows, with "Map openen".
TEST_F(MacroEditorInTheProgram, Workbook0WithoutATemporaryFolderIsToldWhereItWent)
{
    const std::string weg = Folder("tijdelijk") + "weg";
    const std::string thuis = Folder("thuis");
    const std::string home = thuis.substr(0, thuis.size() - 1);
    GlobalOptions->Dir_Temp = "";
    TZelmarForm &w = Shown(true);
    QString text;
    QStringList captions;
    {
        const testutil::ScopedEnv tmp("TMPDIR", weg);
        const testutil::ScopedEnv homeEnv("HOME", home);
        RunInTheEditor(
            w, QStringLiteral("WRITE(0, 1, 1, 1, 'a')"),
            [&] {
                WhenModal<QMessageBox>([&](QMessageBox &box) {
                    text = box.text();
                    for (QAbstractButton *button : box.buttons())
                        captions << button->text();
                    SaveScreenshot(box, QStringLiteral("melding_macro_werkmap_thuismap"));
                    ClickCaptioned(box, QStringLiteral("OK"));
                });
            },
            [](QDialog &) {}, true);
    }
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].rfind(home + "/Kelvo macro ", 0), 0u) << opened[0];
    EXPECT_TRUE(std::filesystem::exists(opened[0]));
    EXPECT_EQ(text.toStdString(), "De tijdelijke map " + weg +
                                      " bestaat niet.\nHet exportbestand is opgeslagen als " +
                                      opened[0] + ".");
    captions.sort();
    EXPECT_EQ(captions, (QStringList{"Map openen", "OK"}));
}

// A settings file refused at start-up for its size is said then; OK in the options (opened
// with F11) writes nothing into it and says so, not that writing failed.
TEST_F(MainActionsWindowTest, ARefusedSettingsFileIsToldAsRefusedAfterTheOptions)
{
    MakeUserFolder();
    const std::string file = folders.UserMap + "kelvo.ini";
    const std::string big = "[Rest]\n" + std::string(MaxIniFileBytes, ';') + "\n";
    Put(file, big);
    IniLoadProblems().clear();
    LoadSettings(folders);
    ASSERT_EQ(GlobalOptions->OptieFileNaam, file);
    TZelmarForm &w = Make(nullptr, false, true);
    w.resize(1280, 860);
    QStringList said;
    const auto takeBox = [&](const QString &name) {
        WhenModal<QMessageBox>([&, name](QMessageBox &box) {
            said << box.text();
            SaveScreenshot(box, name);
            ClickCaptioned(box, QStringLiteral("OK"));
        });
    };
    takeBox(QStringLiteral("melding_instellingen_te_groot_bij_start"));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, testutil::SafetyNetMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return said.size() == 1; }, testutil::SafetyNetMs));

    bool optionsSeen = false;
    WhenModal<QDialog>([&](QDialog &options) {
        optionsSeen = true;
        takeBox(QStringLiteral("melding_instellingen_niet_opgeslagen"));
        Press(options, QDialogButtonBox::Ok);
    });
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w, testutil::SafetyNetMs));
    // The options and the box after them run in the key's command.
    QTest::keyClick(&w, Qt::Key_F11);
    ASSERT_TRUE(optionsSeen);
    ASSERT_EQ(said.size(), 2);
    EXPECT_EQ(said[0].toStdString(), "Het instellingenbestand " + file +
                                         " is groter dan 16 MB en is niet gelezen; de "
                                         "standaardinstellingen gelden.");
    EXPECT_EQ(said[1].toStdString(),
              "De instellingen zijn niet opgeslagen: het instellingenbestand " + file +
                  " is groter dan 16 MB en is ongewijzigd gelaten.\nDe optiewijzigingen zijn "
                  "echter wel van toepassing gedurende deze sessie.");
    EXPECT_TRUE(ReadFile(file) == big);
    IniLoadProblems().clear();
}

// A calculation the solver refuses says why in a box while the run waits for it. The progress
// window's delay runs out while the box is open: the box stays the window that takes the click
// and the key (no progress window comes over it), OK or Enter closes it and the run ends.
TEST_F(MainActionsWindowTest, TheBoxOfARefusedCalculationTakesTheClickAndTheKey)
{
    struct Case {
        const char *file;
        const char *action;
        bool enter; // Enter in place of a click on OK
    };
    const Case cases[] = {
        {"ducts_above_ground.kln", "BerekenenTemperatuurAction", false},
        {"ducts_above_ground.kln", "BerekenenHeatmapBandAction", true},
        {"air_above_maximum.kln", "BerekenenMaxStroomAction", false},
    };
    TZelmarForm &w = Make(nullptr, false, true);
    w.resize(1280, 860);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, testutil::SafetyNetMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.Ribbon()->Loaded(); }, testutil::SafetyNetMs));
    for (const Case &cs : cases) {
        SCOPED_TRACE(std::string(cs.file) + " " + cs.action);
        ASSERT_TRUE(w.Controller().OpenInNewWindow(std::string(KELVO_TEST_DATA_DIR) +
                                                   "/rating/refused/" + cs.file));
        auto *window = dynamic_cast<NetwerkformWindow *>(w.ActiveChild());
        ASSERT_NE(window, nullptr);
        ThreadCalculationRunner &runner = window->Form()->Runner();
        runner.ProgressDelay = 50;
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.Action(cs.action)->isEnabled(); },
                                    testutil::SafetyNetMs));
        // Every box is answered; the first one, shown while the run waits, only once the
        // progress window's delay has long run out.
        int boxes = 0;
        bool firstInFront = false;
        bool progressOverFirst = true;
        bool firstClosedByUser = false;
        QTimer answer;
        answer.setInterval(10);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible())
                return;
            answer.stop();
            QPointer<QMessageBox> guard(box);
            if (boxes++ == 0) {
                QTest::qWait(6 * runner.ProgressDelay);
                firstInFront = QApplication::activeModalWidget() == box;
                progressOverFirst = runner.Progress() != nullptr && runner.Progress()->isVisible();
                SaveScreenshot(*box, QStringLiteral("melding_geweigerde_berekening"));
                if (cs.enter) {
                    QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Return);
                } else {
                    QAbstractButton *ok = box->buttons().value(0);
                    if (ok != nullptr)
                        QTest::mouseClick(ok, Qt::LeftButton);
                }
                firstClosedByUser = guard == nullptr || !guard->isVisible();
            }
            if (guard != nullptr && guard->isVisible())
                guard->done(QMessageBox::Cancel); // a box the test could not close
            answer.start();
        });
        answer.start();
        w.Action(cs.action)->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Form()->Controller().IsCalculating(); },
                                    testutil::SafetyNetMs));
        answer.stop();
        EXPECT_GE(boxes, 1);
        EXPECT_TRUE(firstInFront);
        EXPECT_FALSE(progressOverFirst);
        EXPECT_TRUE(firstClosedByUser);
        EXPECT_TRUE(runner.Progress() == nullptr || !runner.Progress()->isVisible());
        // Boxes after the run are answered too before the next case.
        QTest::qWait(50);
    }
}

} // namespace
} // namespace kelvo
