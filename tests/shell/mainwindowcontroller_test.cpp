/*
 * Tests the main window controller from start-up to shut-down against fakes for the view, child
 * windows, actions, status bar, messages and secrets. The fakes bound to the shared log append
 * what they are asked to do, so a test can check the order of steps as well as their result.
 * Options, recent files, window placement and the available version are globals: a test sets them
 * before it calls the controller and reads them back afterwards. The program's own order is
 * InitModules, FormCreate, FormShow, RibbonLoaded, RibbonTimerTimer, then CloseQuery, FormClose
 * and EndModules; many tests call just the step they need. The update tests add a second folder
 * with a candidate program and its script.
 */
#include "../settings/settings_testutil.h"
#include "base/vertaal.h"
#include "model/desktop.h"
#include "model/opties.h"
#include "settings/meminifiles.h"
#include "shell/actionlist.h"
#include "shell/mainwindowcontroller.h"
#include "shell/ribbonbinding.h"
#include "shell/startup.h"
#include "shell/startuplogic.h"
#include "shell_fakes.h"
#include "typelib/typeutil.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace kelvo {
namespace {

namespace fs = std::filesystem;
using namespace testutil;

// Owns the fakes and the controller that points to them. Because the controller gets addresses of
// members, it may not outlive the fixture; it is declared last and also dropped explicitly in
// TearDown.
class ControllerTest : public SettingsTest {
protected:
    void SetUp() override
    {
        // The base goes first, because the path of the program file below is built from its
        // folders.
        SettingsTest::SetUp();
        ClearTypeLists();
        // A global that one of the tests leaves true; without the reset, a later test in the same
        // process would miss the warning about absent types.
        IgnoreNoTypes = false;
        programFile = folders.ProgramMap + "kelvo";
        // A real file on disk, since the update tests set and compare its modification time.
        Put(programFile, "program");
    }
    void TearDown() override
    {
        // The controller goes while the fakes and the base's folders are still there.
        controller.reset();
        SettingsTest::TearDown();
    }
    // Replaces the controller of an earlier call, so a reference returned before is no longer
    // valid. The fakes are kept: log entries, boxes and windows carry over to the next controller
    // unless the test clears them.
    MainWindowController &Make(std::vector<std::string> arguments = {})
    {
        MainWindowPorts ports{&view, &children, &actions, &status, &messages, &secrets};
        controller = std::make_unique<MainWindowController>(ports, folders, programFile,
                                                            std::move(arguments));
        return *controller;
    }
    // Must stay above the fakes: members are constructed in order of declaration, and the fakes
    // are bound to this log in their initialisers.
    Log log;
    FakeView view{log};
    FakeChildren children{log};
    FakeActions actions{log};
    FakeStatus status{log};
    ScriptedMessages messages{&log};
    FakeSecretStore secrets;
    std::string programFile;
    std::unique_ptr<MainWindowController> controller;
};

TEST_F(ControllerTest, StartUpRunsItsStepsInOrder)
{
    MakeUserFolder();
    // The address ends in a slash here and has none in the command line test, yet both expect the
    // same version check address with a single slash.
    Put(folders.ProgramMap + "kelvo.cfg", "[Internet]\nWebsite=https://kelvo.example/\n");
    Put(folders.UserMap + "kelvo.dsk", "[Recent Networks]\nFile1=/a.kln\n");
    ModuleHooks hooks;
    hooks.RegisterRibbonCommands = [&] { log.push_back("ribboncommands"); };
    hooks.ShowSplash = [&] { log.push_back("showsplash"); };
    hooks.Trace = [&](std::string_view step) { log.push_back("module:" + std::string(step)); };
    InitModules(folders, secrets, hooks);
    EXPECT_EQ(RecentNetwerken.size(), 1u); // the settings step read the desktop file
    // The recent list holds one entry, so #5 points past its end; the version check must be
    // reached all the same.
    MainWindowController &c = Make({"#5"});
    ASSERT_TRUE(c.FormCreate());
    // Written by the test itself, as a marker between the two calls: whatever is expected after it
    // must come from FormShow or later, not from FormCreate.
    log.push_back("body:shared windows");
    c.FormShow();
    c.RibbonLoaded();
    c.RibbonTimerTimer();

    const std::vector<std::string> expected = {
        "module:options",
        "module:desktop",
        "module:types",
        "module:ribbon",
        "ribboncommands",
        "module:reports",
        "module:splash",
        "showsplash",
        "module:views",
        "module:settings",
        "dutch",
        "title:Kelvo",
        "splash:1",
        "splash:0",
        "DeleteActn.disable",
        "body:shared windows",
        "looks",
        "companyinfo",
        "hidesplash",
        "timer:500",
        "box:Er zijn geen objecttypen ingelezen.",
        "versioncheck:https://kelvo.example/online/Kelvo.html"};
    // Each search starts just after the previous hit, so other entries may lie in between but the
    // order is fixed. IndexIn gives -1 for a step that is not found, which fails even for the
    // first one, as -1 is not greater than -1.
    int at = -1;
    for (const std::string &step : expected) {
        const int found = IndexIn(log, step, at + 1);
        ASSERT_GT(found, at) << step;
        at = found;
    }
}

TEST_F(ControllerTest, TypeLibraryMessagesArePagedAndTheNoTypesWarningRemembersIgnore)
{
    // Nothing is written at this path, so reading the types yields a message, which FormCreate
    // shows in a warning box with just an OK button.
    GlobalOptions->TypeFile1 = folders.StartMap + "geen.xlsx";
    MainWindowController &c = Make();
    c.FormCreate();
    ASSERT_EQ(messages.Boxes.size(), 1u);
    EXPECT_EQ(messages.Boxes[0].Type, MsgDlgType::Warning);
    EXPECT_EQ(messages.Boxes[0].Buttons, mb::OK);
    EXPECT_EQ(messages.Boxes[0].Help, 0);

    messages.Boxes.clear();
    // OK dismisses the warning for now and leaves the global flag false; the Ignore answer further
    // on sets it.
    messages.Answers = {mr::OK};
    c.RibbonTimerTimer();
    ASSERT_EQ(messages.Boxes.size(), 1u);
    EXPECT_EQ(messages.Boxes[0].Text, "Er zijn geen objecttypen ingelezen.");
    EXPECT_EQ(messages.Boxes[0].Buttons, mb::OK | mb::Ignore | mb::Help);
    EXPECT_EQ(messages.Boxes[0].Help, 32);
    EXPECT_FALSE(IgnoreNoTypes);

    messages.Answers = {mr::Ignore};
    Make().RibbonTimerTimer();
    EXPECT_TRUE(IgnoreNoTypes);
    messages.Boxes.clear();
    // A fresh controller stays silent too, because the choice is kept in the global and not in the
    // controller.
    Make().RibbonTimerTimer();
    EXPECT_TRUE(messages.Boxes.empty());
}

// A settings file too large to read is named once the main window is there, before anything
// else is said, and only once; the program runs on the defaults for it. The settings are read
// before the language is chosen: the message speaks the language chosen afterwards.
TEST_F(ControllerTest, RefusedSettingsFilesAreToldOnceAfterStartUp)
{
    MakeUserFolder();
    const std::string user = folders.UserMap + "kelvo.ini";
    // The value alone is one byte over the limit. It stands after a valid Language=2, so the check
    // below shows that the whole file is refused and not just the part from the long line on.
    Put(user, "[Editor]\nLanguage=2\n[Rest]\nLang=" + std::string(MaxIniLineBytes + 1, 'x') + "\n");
    InitModules(folders, secrets, {});
    EXPECT_NE(GlobalOptions->Taal, 2);
    // The translation is there only once the language is chosen.
    SetVertaler([](std::string_view context, std::string_view text) {
        // Matches the Dutch text with %1 still in it: the file name is filled in after
        // translation, which is why the expected text holds the real path.
        return context == "Settings" && text.starts_with("Het instellingenbestand %1 bevat")
                   ? std::string("The settings file %1 has a line longer than 1 MB.")
                   : std::string(text);
    });
    MainWindowController &c = Make();
    c.FormCreate();
    // Drops what FormCreate said, so that the first box left is the first thing the timer step
    // says.
    messages.Boxes.clear();
    c.RibbonTimerTimer();
    // The translator is global. It is taken away before the assertions, since a failing ASSERT
    // leaves the test at once and would keep it in place for the next one.
    SetVertaler({});
    ASSERT_FALSE(messages.Boxes.empty());
    EXPECT_EQ(messages.Boxes[0].Text,
              "The settings file " + user + " has a line longer than 1 MB.");
    EXPECT_EQ(messages.Boxes[0].Type, MsgDlgType::Warning);
    messages.Boxes.clear();
    c.RibbonTimerTimer();
    // The second tick may still bring other boxes, such as the one about absent types, so the
    // texts are searched instead of expecting no box at all.
    for (const auto &box : messages.Boxes) {
        EXPECT_EQ(box.Text.find("settings file"), std::string::npos) << box.Text;
    }
}

TEST_F(ControllerTest, ShutDownAsksEveryWindowThenStoresPlacementAndDesktop)
{
    MakeUserFolder();
    MainWindowController &c = Make();
    children.Add("a.kln");
    FakeLocationWindow *b = children.Add("b.kln");
    children.Add("c.kln");
    b->MayClose = false;
    EXPECT_FALSE(c.CloseQuery());
    EXPECT_EQ(IndexIn(log, "closequery:c.kln"), -1); // stops at the first refusal
    EXPECT_FALSE(fs::exists(folders.UserMap + "kelvo.dsk"));

    // A calculation still running in a later window: no window is asked about saving.
    b->MayClose = true;
    // The calculating window is the last of three, and the log stays empty: all windows are
    // checked for a running calculation before the first one is asked to close.
    children.Windows[2]->Calculating = true;
    log.clear();
    EXPECT_FALSE(c.CloseQuery());
    EXPECT_TRUE(log.empty());

    children.Windows[2]->Calculating = false;
    log.clear();
    ASSERT_TRUE(c.CloseQuery());
    EXPECT_EQ(log, (Log{"closequery:a.kln", "closequery:b.kln", "closequery:c.kln"}));
    // FormClose copies these bounds to the global placement and writes them to kelvo.dsk, where
    // the height of 1050 is read back below.
    view.Bounds = {0, 0, 1920, 1050};
    view.MaximizedNow = true;
    GlobalOptions->Plot_MargeBoven = 9; // the settings file is not written at shut-down
    const std::string backup = folders.StartMap + "~x.~kln";
    Put(backup, "x");
    TimedBackupFiles = {backup};
    c.FormClose();
    EXPECT_EQ(MainWindowPlacement.Width, 1920);
    EXPECT_TRUE(MainWindowPlacement.Maximized);
    const TIniFile dsk(folders.UserMap + "kelvo.dsk");
    EXPECT_EQ(dsk.ReadInteger("MDI", "Height", 0), 1050);
    EXPECT_FALSE(fs::exists(folders.UserMap + "kelvo.ini"));
    // Closing the window leaves the listed backup file alone; EndModules is the step that deletes
    // it.
    EXPECT_TRUE(fs::exists(backup));
    EndModules();
    EXPECT_FALSE(fs::exists(backup));
}

TEST_F(ControllerTest, KeysAndWheelGoToTheActiveWindowOnly)
{
    MainWindowController &c = Make();
    bool handled = false;
    c.FormKeyDown(65, 0);
    c.FormMouseWheel(0, 120, 1, 1, handled);
    EXPECT_TRUE(log.empty());
    children.Add("a.kln");
    FakeLocationWindow *b = children.Add("b.kln");
    children.Active = b;
    // Removes anything logged while the windows were added, as the comparison below is on the
    // whole log.
    log.clear();
    c.FormKeyDown(65, ss::Ctrl);
    c.FormMouseWheel(0, -120, 5, 5, handled);
    EXPECT_EQ(log, (Log{"key:b.kln:65", "wheel:b.kln:-120"}));
    EXPECT_TRUE(handled);
}

TEST_F(ControllerTest, DroppedFilesOpenEachInANewWindowAndFailuresLeaveNone)
{
    MainWindowController &c = Make();
    // All three windows start as Locatie 1. Opening een.kln renames its window and the failed
    // bad.kln has its window closed, so the number is free again each time and two windows remain.
    c.DropFiles({"/data/een.kln", "/data/bad.kln", "/data/twee.kln"});
    EXPECT_EQ(children.Windows.size(), 2u);
    EXPECT_NE(IndexIn(log, "caption:Locatie 1"), -1);
    EXPECT_NE(IndexIn(log, "open:/data/een.kln"), -1);
    EXPECT_NE(IndexIn(log, "close:Locatie 1"), -1); // the bad one took the free number 1
    EXPECT_EQ(children.Windows[1]->Caption(), "twee.kln");
}

TEST_F(ControllerTest, NextLocatieNumberIgnoresCase)
{
    MainWindowController &c = Make();
    EXPECT_EQ(c.NextLocatieNumber(), 1);
    children.Add("Locatie 1");
    children.Add("locatie 3");
    // The lowest free number is taken: with 1 and 3 in use the answer is 2, not 4.
    EXPECT_EQ(c.NextLocatieNumber(), 2);
    children.Windows.clear();
    children.Add("LOCATIE 1");
    EXPECT_EQ(c.NextLocatieNumber(), 2);
}

TEST_F(ControllerTest, NewLocationThenItsEnvironment)
{
    MainWindowController &c = Make();
    c.FileNewActnExecute();
    // Compares the whole log, so an extra call fails as well. The network is initialised before
    // its environment is edited.
    EXPECT_EQ(log, (Log{"create", "caption:Locatie 1", "InitNieuwNetwerk", "MEditOmgeving"}));
}

TEST_F(ControllerTest, OpenDialogSettingsAndFolderFollowingTheLastFile)
{
    GlobalOptions->Dir_NetwerkFiles = "%HOME%/Locaties";
    MainWindowController &c = Make();
    c.FormCreate();
    // The two files lie in different folders, so the later check can tell that the next dialog
    // starts in the folder of the last one, /y/, and no longer in the one from the options.
    view.DialogAnswer = {"/x/a.kln", "/y/b.kln"};
    c.FileOpenExecute();
    ASSERT_EQ(view.Dialogs.size(), 1u);
    const OpenDialogSetup &shown = view.Dialogs[0];
    EXPECT_EQ(shown.Title, "Open locatie");
    EXPECT_EQ(shown.Filter, "Kelvo-locatiebestanden (*.kln)");
    EXPECT_TRUE(shown.MultiSelect);
    EXPECT_EQ(shown.FileName, "");
    // The %HOME% in the option is replaced from the environment, so the test needs HOME to be set.
    EXPECT_EQ(shown.InitialFolder, std::string(std::getenv("HOME")) + "/Locaties");
    EXPECT_EQ(children.Windows.size(), 2u);
    EXPECT_EQ(c.FileOpenDialog().InitialFolder, "/y/");
    // The location opened last is brought to the front.
    ASSERT_NE(children.Active, nullptr);
    EXPECT_EQ(children.Active, children.Windows.back().get());
    EXPECT_EQ(log.back(), "activate:" + children.Active->Caption());
}

TEST_F(ControllerTest, RecentEntryMovesToTheTopWithItsPin)
{
    FakeRibbon ribbon(log);
    ribbon.Present = {ribbonid::Recent};
    MainWindowController &c = Make();
    RecentNetwerken = {{"/a.kln", 0}, {"/b.kln", 0}, {"/c.kln", 0},
                       {"/d.kln", 0}, {"/e.kln", 1}, {"https://h/f.kln", 0}};
    // The entry at index 4 moves to 0 and keeps its pin of 1; a to d each shift down one place,
    // which puts /d.kln at index 4, and the list stays at six.
    c.UpdateRecentNetwerken("/e.kln");
    ASSERT_EQ(RecentNetwerken.size(), 6u);
    EXPECT_EQ(RecentNetwerken[0], (TRecentItem{"/e.kln", 1}));
    EXPECT_EQ(RecentNetwerken[4].Naam, "/d.kln");
    c.UpdateRecentNetwerken("/E.kln"); // names compare exactly
    EXPECT_EQ(RecentNetwerken.size(), 7u);
    EXPECT_EQ(RecentNetwerken[0], (TRecentItem{"/E.kln", 0}));
    EXPECT_TRUE(ribbon.Recent.empty()); // no ribbon yet
    c.SetRibbon(&ribbon);
    // An empty name adds nothing to the list: the ribbon shows seven entries later on, the same
    // number as before this call.
    c.UpdateRecentNetwerken("");
    EXPECT_TRUE(ribbon.Recent.empty()); // the command is not made yet
    c.CommandCreated(ribbonid::Recent);
    EXPECT_EQ(ribbon.Get(ribbonid::Recent).Caption, "Onlangs geopende locaties");
    ASSERT_EQ(ribbon.Recent.size(), 7u);
    // Index 1, because /E.kln now stands on top. The label is the part after the last slash, for a
    // web address too, while the description keeps the full name.
    EXPECT_EQ(ribbon.Recent[1].Label, "e.kln");
    EXPECT_TRUE(ribbon.Recent[1].Pinned);
    EXPECT_EQ(ribbon.Recent[6].Label, "f.kln");
    EXPECT_EQ(ribbon.Recent[6].Description, "https://h/f.kln");
}

// A file named as typed in another folder than the one the program starts in next time: the
// list keeps its whole name.
TEST_F(ControllerTest, RecentEntryKeepsTheWholeName)
{
    MainWindowController &c = Make();
    RecentNetwerken.clear();
    const std::string folder = Folder("werk");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    // Read back from the system instead of using the folder name, as the working directory is
    // returned with symbolic links resolved and the expected names must match that form.
    const std::string here = std::filesystem::current_path().string() + "/";
    c.UpdateRecentNetwerken("trace_noord.kln");
    // The folder sub is not made by the test; the dots are expected to be worked out of the name
    // all the same.
    c.UpdateRecentNetwerken("./sub/../trace_zuid.kln");
    // The working directory belongs to the whole process, so it is put back before an assertion
    // can end the test.
    std::filesystem::current_path(before);
    ASSERT_EQ(RecentNetwerken.size(), 2u);
    EXPECT_EQ(RecentNetwerken[0].Naam, here + "trace_zuid.kln");
    EXPECT_EQ(RecentNetwerken[1].Naam, here + "trace_noord.kln");
}

TEST_F(ControllerTest, CommandLineOpensItsLocationsAndAlwaysStartsTheVersionCheck)
{
    Put(folders.ProgramMap + "kelvo.cfg", "[Internet]\nWebsite=https://kelvo.example\n");
    const std::string a = folders.StartMap + "a.kln";
    Put(a, "x");
    // The first entry exists on disk and the second does not. Of the arguments tried, #1 therefore
    // opens a window, while #2 is a missing file, #9 is past the end and the empty string stands
    // for no argument.
    RecentNetwerken = {{a, 0}, {folders.StartMap + "weg.kln", 0}};
    for (const std::string &arg :
         {std::string("#1"), std::string("#2"), std::string("#9"), std::string("")}) {
        log.clear();
        children.Windows.clear();
        Make(arg.empty() ? std::vector<std::string>{} : std::vector<std::string>{arg})
            .OpenCommandLineLocations();
        EXPECT_EQ(children.Windows.size(), arg == "#1" ? 1u : 0u) << arg;
        // The version check must be the last entry for each argument, whether or not a location
        // was opened.
        EXPECT_EQ(log.back(), "versioncheck:https://kelvo.example/online/Kelvo.html") << arg;
    }
}

TEST_F(ControllerTest, ACommandLineFileThatIsNotThereIsReportedAndTheProgramStartsEmpty)
{
    const std::string gone = folders.StartMap + "weg.kln";
    RecentNetwerken = {{gone, 0}};
    struct Case {
        std::string Argument;
        std::string Named;
    };
    // The message names the file itself for a path and for a number within the list; #4 has no
    // entry behind it and is named as typed.
    for (const Case &c : {Case{gone, gone}, Case{"#1", gone}, Case{"#4", "#4"}}) {
        messages.Boxes.clear();
        children.Windows.clear();
        log.clear();
        Make({c.Argument}).OpenCommandLineLocations();
        EXPECT_TRUE(children.Windows.empty()) << c.Argument;
        ASSERT_EQ(messages.Boxes.size(), 1u) << c.Argument;
        EXPECT_EQ(messages.Boxes[0].Text, "Locatiebestand " + c.Named + " bestaat niet.");
        EXPECT_EQ(messages.Boxes[0].Type, MsgDlgType::Error);
        // A failed open may not leave an empty file behind under the missing name.
        EXPECT_FALSE(fs::exists(gone));
    }
}

TEST_F(ControllerTest, SevenWindowsShowTheFirstFiveChildActions)
{
    FakeRibbon ribbon(log);
    ribbon.Present = {ribbonid::ChildWindows};
    MainWindowController &c = Make();
    c.SetRibbon(&ribbon);
    // Two more windows than there are child actions, to show that the first five are taken in
    // window order.
    for (int i = 1; i <= 7; ++i)
        children.Add("L" + std::to_string(i));
    c.CommandCreated(ribbonid::ChildWindows); // stores it and fills the child actions
    EXPECT_EQ(ribbon.Get(ribbonid::ChildWindows).Caption, "Andere locatie");
    for (int n = 1; n <= 5; ++n) {
        const FakeActionState s = actions.Get("GoToChildAction" + std::to_string(n));
        EXPECT_TRUE(s.Enabled && s.Visible);
        EXPECT_EQ(s.Caption, "L" + std::to_string(n));
    }
    EXPECT_TRUE(ribbon.Get(ribbonid::ChildWindows).Enabled);

    children.Windows.resize(2);
    // Set by hand, to prove that an action losing its window also loses its check mark.
    actions.SetChecked("GoToChildAction4", true);
    c.PopulateChildWindows();
    for (int n = 3; n <= 5; ++n) {
        const FakeActionState s = actions.Get("GoToChildAction" + std::to_string(n));
        EXPECT_FALSE(s.Enabled || s.Visible || s.Checked);
        // The caption of an unused action is a single space, not an empty string.
        EXPECT_EQ(s.Caption, " ");
    }
    children.Windows.clear();
    c.PopulateChildWindows();
    EXPECT_FALSE(ribbon.Get(ribbonid::ChildWindows).Enabled);
}

TEST_F(ControllerTest, ChildActionsFollowTheActiveWindowAndActivateTheirWindow)
{
    MainWindowController &c = Make();
    children.Add("A");
    FakeLocationWindow *b = children.Add("B");
    children.Active = b;
    // Each action is updated by its own call. Tag 2 is the active window and gets the check mark;
    // tag 3 has no window and is hidden.
    for (int tag = 1; tag <= 3; ++tag)
        c.GoToChildActionUpdate(tag);
    EXPECT_FALSE(actions.Get("GoToChildAction1").Checked);
    EXPECT_TRUE(actions.Get("GoToChildAction2").Checked);
    EXPECT_FALSE(actions.Get("GoToChildAction3").Visible);
    c.GoToChildActionExecute(1);
    EXPECT_EQ(children.Active, children.Windows[0].get());
    c.GoToChildActionExecute(4); // no such window
    EXPECT_EQ(children.Active, children.Windows[0].get());
}

TEST_F(ControllerTest, DisableNetworkItemsDoesExactlyItsSteps)
{
    FakeRibbon ribbon(log);
    ribbon.Present = {ribbonid::ModeEdit, ribbonid::ModeResult, ribbonid::ModeResultQAT,
                      ribbonid::Tekst, ribbonid::View};
    MainWindowController &c = Make();
    c.SetRibbon(&ribbon);
    // The controller uses a ribbon command only once it has been told that it was created, so
    // without these calls the ribbon steps would leave nothing to check.
    for (int id : ribbon.Present)
        c.CommandCreated(id);
    // Enabled beforehand, so that the later check can tell untouched from switched off.
    ribbon.Commands[ribbonid::ModeResultQAT].Enabled = true;
    log.clear();
    c.DisableNetworkItems();

    // Steps 1 and 3 on the ribbon, the quick-access toggle untouched.
    EXPECT_EQ(log[0], "ribbon150.disable");
    EXPECT_EQ(log[1], "ribbon150.uncheck");
    EXPECT_EQ(log[2], "ribbon151.disable");
    EXPECT_EQ(log[3], "ribbon151.uncheck");
    EXPECT_EQ(log[4], "ribbon64.disable");
    EXPECT_TRUE(ribbon.Get(ribbonid::ModeResultQAT).Enabled);
    EXPECT_EQ(IndexIn(log, "ribbon152.disable"), -1);
    EXPECT_FALSE(ribbon.Get(ribbonid::View).Enabled);
    // Undo and redo items off and hidden; every panel of the location empty, the pointer's
    // temperature (3) too.
    for (int i = 0; i <= 8; ++i)
        for (const char *family : {"UndoAction", "RedoAction"}) {
            const FakeActionState s = actions.Get(family + std::to_string(i));
            EXPECT_FALSE(s.Enabled || s.Visible);
        }
    EXPECT_EQ(status.Panels[0], "");
    EXPECT_EQ(status.Panels[5], "");
    EXPECT_EQ(status.Panels[3], "");
    EXPECT_EQ(status.Panels[4], "");
    // Every action touched belongs to the list; those that need no location stay as they are.
    std::size_t disabled = 0;
    // The fake holds an entry for each action that was touched, keyed by name, so an action
    // disabled twice counts once.
    for (const auto &[name, state] : actions.State) {
        EXPECT_NE(FindActionDef(name), nullptr) << name;
        disabled += state.Enabled ? 0 : 1;
    }
    // The terms add up to 152. Giving a location-bound action to this step or taking one away
    // changes the sum, which then has to be adapted here.
    EXPECT_EQ(disabled, 9u + 21 + 11 + 13 + 18 + 11 + 18 + 12 + 18 + 16 + 5);
    for (const char *free : {"FileOpen", "FileNewActn", "OptiesAction", "HelpAction",
                             "GoToChildAction1", "KabeltypeEditorAction", "TweeSchillendAction"})
        EXPECT_EQ(actions.State.count(free), 0u) << free;
    // The last steps: panels, then the group actions.
    EXPECT_EQ(log.back(), "SendActn.disable");
}

TEST_F(ControllerTest, LanguageFollowsTheOption)
{
    // Option values 1 and 2 both lead to English. With -1, further on, the language reported by
    // the view decides: nl gives Dutch, de and fr give English. The unknown value 9 makes no
    // choice at all.
    const std::pair<int, const char *> cases[] = {{0, "dutch"}, {1, "english"}, {2, "english"}};
    for (const auto &[taal, expected] : cases) {
        GlobalOptions->Taal = taal;
        log.clear();
        Make().ApplyLanguage();
        EXPECT_EQ(log, Log{expected});
    }
    GlobalOptions->Taal = -1;
    for (const auto &[language, expected] : std::vector<std::pair<std::string, std::string>>{
             {"nl", "dutch"}, {"de", "english"}, {"fr", "english"}}) {
        view.Language = language;
        log.clear();
        Make().ApplyLanguage();
        EXPECT_EQ(log, Log{expected});
    }
    GlobalOptions->Taal = 9;
    log.clear();
    Make().ApplyLanguage();
    EXPECT_TRUE(log.empty());
}

TEST_F(ControllerTest, NoRibbonEndsTheProgramWithItsMessage)
{
    view.Ribbon = false;
    Make().FormShow();
    ASSERT_EQ(messages.Boxes.size(), 1u);
    EXPECT_EQ(messages.Boxes[0].Text, "Deze versie werkt niet op dit systeem.");
    // Cancel is the sole button; the main window is then closed from within FormShow.
    EXPECT_EQ(messages.Boxes[0].Buttons, mb::Cancel);
    EXPECT_EQ(messages.Boxes[0].Type, MsgDlgType::Error);
    EXPECT_NE(IndexIn(log, "closemain"), -1);
}

TEST_F(ControllerTest, PlacementIsRestoredWhenShown)
{
    MainWindowPlacement = {-8, -8, 1936, 1056, true};
    Make().FormShow();
    // A maximized placement is restored with 100 taken off at each side: -8 + 100 = 92 for left
    // and top, 1936 - 200 = 1736 for the width and 1056 - 200 = 856 for the height.
    EXPECT_EQ(view.Placed, (WindowRect{92, 92, 1736, 856}));
    EXPECT_LT(IndexIn(log, "place"), IndexIn(log, "maximize"));
}

// --- version check and program update ----------------------------------------------------------

TEST_F(ControllerTest, VersionTextsAreComparedAsNumbers)
{
    struct Case {
        const char *page;
        const char *available;
        bool announced;
        const char *stored;
    };
    // Each row gives the page text, the version known before, whether a box is due and the version
    // known after. As text 2.10.0 would sort before 2.6.2, yet it is announced as newer. A version
    // already known is not announced again, an older one is stored silently, and a page whose
    // first line is no version leaves the stored value alone.
    const Case cases[] = {
        {"2.7.0", "", true, "2.7.0"},      {"2.7.0", "2.7.0", false, "2.7.0"},
        {"2.7.1", "2.7.0", true, "2.7.1"}, {"2.10.0", "", true, "2.10.0"},
        {"2.6.2", "", false, "2.6.2"},     {"2.6.1", "", false, "2.6.1"},
        {"2.7.0\r\n", "", true, "2.7.0"},  {" 2.7 \n<html>", "", true, "2.7"},
        {"<html>", "oud", false, "oud"},   {"2.7.x", "oud", false, "oud"},
        {"", "oud", false, "oud"},         {"2.16.100.12", "", true, "2.16.100.12"},
    };
    for (const Case &c : cases) {
        AvailableVersion = c.available;
        messages.Boxes.clear();
        Make().VersionTextArrived(c.page);
        EXPECT_EQ(messages.Boxes.size(), c.announced ? 1u : 0u) << c.page;
        EXPECT_EQ(AvailableVersion, c.stored) << c.page;
        if (c.announced && !messages.Boxes.empty()) {
            EXPECT_EQ(messages.Boxes[0].Text,
                      "De laatste versie van Kelvo is " + std::string(c.stored) + ".");
            EXPECT_EQ(messages.Boxes[0].Type, MsgDlgType::Information);
        }
    }
}

TEST_F(ControllerTest, NoVersionBoxAfterTheWindowClosed)
{
    MakeUserFolder();
    MainWindowController &c = Make();
    c.FormClose();
    // The answer can arrive after the window has closed; a version this high would otherwise bring
    // up a box.
    c.VersionTextArrived("9.0");
    EXPECT_TRUE(messages.Boxes.empty());
    EXPECT_NE(IndexIn(log, "stopversioncheck"), -1);
}

// Sets up a company folder with a newer-program candidate and its script, found through the folder
// of the company info file. The info file itself is not written, so the search may not depend on
// it.
class UpdateOfferTest : public ControllerTest {
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        // The modes of the folder and both files are set explicitly, because write permission for
        // others blocks the offer and the default modes depend on the umask of the process.
        company = Folder("company");
        ::chmod(company.c_str(), 0755);
        GlobalOptions->CompanyInfoFile = company + "info.rtf";
        Put(company + "kelvo", "new program");
        // The script gets no execute permission, and needs none: it is passed to /bin/sh as an
        // argument.
        Put(company + "update.sh", "#!/bin/sh\n");
        ::chmod((company + "kelvo").c_str(), 0755);
        ::chmod((company + "update.sh").c_str(), 0644);
        // Equal times, so there is no offer until a test calls Age with more than 24 hours.
        Age(0);
    }
    // The candidate newer than the running program by the hours given.
    void Age(int hours)
    {
        // Both times are taken from one clock reading, which keeps the difference exact. With 25
        // hours the program is 100 hours old and the candidate 75, so both lie in the past.
        const auto now = fs::file_time_type::clock::now();
        fs::last_write_time(programFile, now - std::chrono::hours(100));
        fs::last_write_time(company + "kelvo", now - std::chrono::hours(100 - hours));
    }
    std::string company;
};

TEST_F(UpdateOfferTest, OfferedOnlyForACandidateMoreThanADayNewer)
{
    std::string candidate;
    std::string script;
    Age(23);
    EXPECT_FALSE(FindProgramUpdate(GlobalOptions->CompanyInfoFile, programFile, candidate, script));
    // The script path is filled in even when the answer is no because of the age; with an empty
    // info path it is cleared.
    EXPECT_EQ(script, company + "update.sh");
    Age(25);
    EXPECT_TRUE(FindProgramUpdate(GlobalOptions->CompanyInfoFile, programFile, candidate, script));
    EXPECT_EQ(candidate, company + "kelvo");
    EXPECT_FALSE(FindProgramUpdate("", programFile, candidate, script));
    EXPECT_EQ(script, "");
    fs::remove(company + "update.sh");
    EXPECT_FALSE(FindProgramUpdate(GlobalOptions->CompanyInfoFile, programFile, candidate, script));
}

TEST_F(UpdateOfferTest, FilesOthersMayWriteAreNeverOffered)
{
    Age(25);
    std::string candidate;
    std::string script;
    for (const std::string &path : {company + "kelvo", company + "update.sh", company}) {
        // The mode is kept so that it can be put back after the check; each round then has just
        // one path that others may write. The folder counts as well, since write permission on it
        // allows its files to be replaced.
        struct stat st {};
        ::stat(path.c_str(), &st);
        ::chmod(path.c_str(), st.st_mode | S_IWOTH);
        EXPECT_FALSE(
            FindProgramUpdate(GlobalOptions->CompanyInfoFile, programFile, candidate, script))
            << path;
        ::chmod(path.c_str(), st.st_mode);
    }
    // With all modes restored the offer is back, which shows that the permission was the reason
    // for each refusal.
    EXPECT_TRUE(FindProgramUpdate(GlobalOptions->CompanyInfoFile, programFile, candidate, script));
}

TEST_F(UpdateOfferTest, YesStartsTheScriptWithTheProgramFolderAndEndsTheProgram)
{
    Age(25);
    messages.Answers = {mr::Yes};
    // A false result tells the caller to stop starting up, since the script is about to replace
    // the program.
    EXPECT_FALSE(Make().FormCreate());
    ASSERT_FALSE(messages.Boxes.empty());
    const auto &box = messages.Boxes[0];
    EXPECT_EQ(box.Text.substr(0, box.Text.find('\n')), "Er is een update van Kelvo beschikbaar.");
    EXPECT_NE(box.Text.find(company + "kelvo"), std::string::npos);
    EXPECT_NE(box.Text.find(company + "update.sh"), std::string::npos);
    EXPECT_EQ(box.Buttons, mb::Yes | mb::No);
    std::string folder = folders.ProgramMap;
    // The script gets the program folder without its trailing slash.
    folder.pop_back();
    EXPECT_NE(IndexIn(log, "start:/bin/sh " + company + "update.sh " + folder), -1);
    EXPECT_NE(IndexIn(log, "terminate"), -1);
    EXPECT_EQ(IndexIn(log, "title:Kelvo"), -1); // nothing after the offer
}

TEST_F(UpdateOfferTest, NoOrAScriptThatCannotStartGoesOn)
{
    Age(25);
    messages.Answers = {mr::No};
    EXPECT_TRUE(Make().FormCreate());
    EXPECT_EQ(IndexIn(log, "terminate"), -1);

    log.clear();
    messages.Boxes.clear();
    messages.Answers = {mr::Yes};
    // The start of the script now fails. The first box is the offer and the second names the
    // script; FormCreate still returns true, so the program runs on in its present version.
    view.CanStart = false;
    EXPECT_TRUE(Make().FormCreate());
    EXPECT_EQ(IndexIn(log, "terminate"), -1);
    ASSERT_GE(messages.Boxes.size(), 2u);
    EXPECT_EQ(messages.Boxes[1].Text,
              "Het installatiescript kan niet worden gestart: " + company + "update.sh");
}

} // namespace
} // namespace kelvo
