// The handlers of the main window's actions, with fakes for the windows, the tool windows and
// the message boxes.

#include "../settings/settings_testutil.h"
#include "editing/view.h"
#include "model/desktop.h"
#include "model/free.h"
#include "model/nieuw.h"
#include "model/opties.h"
#include "reports/report.h"
#include "settings/ini.h"
#include "settings/meminifiles.h"
#include "settings/shellinfo.h"
#include "shell/actionlist.h"
#include "shell/mainactions.h"
#include "shell/mainwindowcontroller.h"
#include "shell/ribbonbinding.h"
#include "shell_fakes.h"
#include "typelib/typeutil.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace kelvo {
namespace {

namespace fs = std::filesystem;
using namespace testutil;

// Every tool window the factory can make.
const std::set<ToolKind> AllTools = {
    ToolKind::Options,         ToolKind::Configuration,     ToolKind::About,
    ToolKind::CompanyInfo,     ToolKind::KabeltypeEditor,   ToolKind::TypeViewer,
    ToolKind::ViewDefinitions, ToolKind::ReportDefinitions, ToolKind::MacroEditor,
    ToolKind::TweeSchillen,    ToolKind::KruisendeKabels};

// Fixture for the handlers. The fakes for the view, the windows, the actions, the message boxes
// and the tools write to one shared log, so a test can check the order of calls across them. SetUp
// does not build the objects under test: a test first prepares options, files and environment
// variables, and then calls Make().
class ActionsTest : public SettingsTest {
protected:
    // The type lists and IgnoreNoTypes live outside the fixture, so they are put back here;
    // otherwise the outcome of a test could depend on the one before it. All tools are provided
    // unless a test narrows the set.
    void SetUp() override
    {
        SettingsTest::SetUp();
        ClearTypeLists();
        IgnoreNoTypes = false;
        tools.Provided = AllTools;
    }
    // The actions were built on the controller, so they are released first. Both go before the
    // base class clears up the surroundings they were made in.
    void TearDown() override
    {
        main_actions.reset();
        controller.reset();
        SettingsTest::TearDown();
    }
    // Builds the controller and the actions on the same fakes and returns the actions. A second
    // call replaces both objects, so a reference from an earlier call must not be used afterwards.
    // Options and files that are to count at construction have to be set before the call.
    MainActions &Make()
    {
        MainWindowPorts ports{&view, &children, &actions, &status, &messages, &secrets};
        controller = std::make_unique<MainWindowController>(
            ports, folders, folders.ProgramMap + "kelvo", std::vector<std::string>{});
        main_actions = std::make_unique<MainActions>(
            *controller, MainActionPorts{&view, &children, &actions, &messages, &tools});
        // The clock reads the member at each call, so a test moves time by assigning to now, also
        // after Make().
        main_actions->SetClock([this] { return now; });
        // Drops what construction logged, so the expectations of a test start from an empty log.
        log.clear();
        return *main_actions;
    }
    // The log lines of the location windows (they hold a ':' after the caption).
    Log WindowCalls(const std::string &caption) const
    {
        // Keeps the lines that start with the caption and a colon, and cuts that prefix off. For
        // caption B the line "B:MEditCut" gives "MEditCut", while "closequery:B" is left out
        // because the caption is not at its start.
        Log calls;
        for (const std::string &line : log)
            if (line.rfind(caption + ":", 0) == 0)
                calls.push_back(line.substr(caption.size() + 1));
        return calls;
    }
    // Three windows A, B and C, B active.
    void ThreeWindows()
    {
        children.Add("A");
        // The middle window is the active one, so a handler that took the first or the last window
        // instead would be noticed. Active is assigned directly and the log is cleared after it.
        children.Active = children.Add("B");
        children.Add("C");
        log.clear();
    }
    // Writes the configuration file in the program folder. The test that uses it calls Make()
    // again afterwards, so that new objects see the site.
    void SetWebsite()
    {
        Put(folders.ProgramMap + "kelvo.cfg", "[Internet]\nWebsite=https://kelvo.example/\n");
    }

    // Declared before the fakes because they are constructed with a reference to it; members are
    // destroyed in reverse order, so it also outlives them.
    Log log;
    FakeView view{log};
    FakeChildren children{log};
    FakeActions actions{log};
    FakeStatus status{log};
    ScriptedMessages messages{&log};
    FakeSecretStore secrets;
    FakeTools tools{log};
    // A TDateTime counts in days, so the 0.5 makes it noon. The value stands still until a test
    // changes it.
    TDateTime now = EncodeDate(2024, 6, 1) + 0.5;
    // Declared before main_actions, which is built on it, so that the reverse order of destruction
    // removes the actions first.
    std::unique_ptr<MainWindowController> controller;
    std::unique_ptr<MainActions> main_actions;
};

// --- the list as a whole ---------------------------------------------------------------------

// Every action of the list has an entry; those without a handler do nothing. Without a location
// window a forwarding action does nothing and says nothing, while the others still work.
TEST_F(ActionsTest, EveryActionRunsAndForwardingNeedsAWindow)
{
    // A handler that confirms the options writes the settings file. The folder and the file name
    // give it somewhere to write; a failed write would show a box, and the test demands at the end
    // that there was none.
    MakeUserFolder();
    GlobalOptions->OptieFileNaam = folders.UserMap + "kelvo.ini";
    MainActions &a = Make();
    // The complete set of actions without a handler. The loop compares in both directions, so an
    // action that gains a handler must leave this set, and a new one without a handler must be
    // added.
    const std::set<std::string> withoutHandler = {
        "FileControleAction",
        "EditGedragAction",
        "NieuwGedragAction",
        "SelecteerGeavanceerdAction",
        "SelecteerSpeciaalRevisieAction",
        "SelecteerSpeciaalDubbelIDAction",
        "SelecteerSpeciaalEenTiendeHertzMetingAction",
        "SelecteerSpeciaalMetAfbeeldingAction",
        "GeografieNaarExcelAction",
        "OptiesBestandSelecterenAction0",
        "OptiesBestandToevoegenAction",
        "NetwerkOvernemenAction1",
        "NetwerkOvernemenAction2",
        "NetwerkOvernemenAction3",
        "NetwerkOvernemenAction4",
        "NetwerkOvernemenAction5",
        "DeleteActn",
        "PrepareActn",
        "SendActn",
        "EditTrendsActn",
        "CollectiefActn",
        "EditSpeciaalActn",
        "RepresenterenActn",
        "SelecterenSpeciaalActn",
        "BeveiligingActn",
        "NetwerkVergelijkenActn",
        "NetwerkOvernemenActn",
        "NetwerkToevoegenActn",
    };
    for (const ActionDef &def : MainWindowActions()) {
        const std::string name(def.Name);
        EXPECT_EQ(a.HasHandler(name), withoutHandler.count(name) == 0) << name;
        // Exit and New are the main window's own (tested with it): New makes a window.
        if (name == "FileExit" || name == "FileNewActn")
            continue;
        // Cleared per action, so a line found afterwards belongs to the action just run and the
        // message can name it.
        log.clear();
        // Execute tells whether the name is in the list, not whether something happened: it
        // returns true for the actions without a handler as well, and false for the unknown name
        // after the loop.
        EXPECT_TRUE(a.Execute(name)) << name;
        if (withoutHandler.count(name) > 0) {
            EXPECT_TRUE(log.empty()) << name;
        }
    }
    EXPECT_FALSE(a.Execute("GeenActie"));
    EXPECT_TRUE(messages.Boxes.empty());
    // The tools still opened without a location: the calculators and the editor with none,
    // the type viewer with an empty list.
    a.Execute("TweeSchillendAction");
    a.Execute("KabeltypeEditorAction");
    a.Execute("TypeViewerAction");
    // The log was not cleared after the loop, so this exact comparison also requires that the last
    // action run there logged nothing. The nil arguments show that the two tools are told
    // explicitly that there is no location, while the viewer receives no AddNetwerk at all.
    EXPECT_EQ(log, (Log{"tweeschillen:SetActiveNetwerk(nil)", "tweeschillen:ShowModal",
                        "kabeltypeeditor:SetActiveNetwerk(nil)", "kabeltypeeditor:ShowModal",
                        "typeviewer:ShowModal"}));
}

// Each forwarding action calls its command of the active window with the arguments it passes.
TEST_F(ActionsTest, ForwardingActionsCallTheActiveWindow)
{
    MainActions &a = Make();
    ThreeWindows();
    // Pairs of an action and the one call it must make, arguments included. Several names may
    // share a call: EditUndo, UndoAction0 and UndoActn all give MEditUndo(0), while UndoAction3
    // passes its own number. The heat map actions differ from the temperature calculation only in
    // the second argument: 0 for the plain calculation, 1 for the heat map and its gradient, 2 for
    // the band.
    const std::pair<const char *, const char *> cases[] = {
        {"FileSaveActn", "MBewaarNetwerk"},
        {"FileRapporterenAction", "MRapporteerNetwerk(False)"},
        {"FileSnelRapporterenAction", "MRapporteerNetwerk(True)"},
        {"FilePDFAction", "MPDFNetwerk"},
        {"FileSaveAsActn", "MBewaarAlsNetwerk"},
        {"FileInfoAction", "MInfoNetwerk"},
        {"FileEigenschappenAction", "MEditEigenschappen(0)"},
        {"FileCommentaarAction", "MEditCommentaar"},
        {"FileHyperlinksAction", "MEditHyperlinks"},
        {"FileVariabelenAction", "MEditVariabelen"},
        {"FileVerzendenAction", "MMailNetwerk"},
        {"FilePublicerenAction", "MFTPNetwerk"},
        {"EditCut", "MEditCut"},
        {"EditCopy", "MEditCopy"},
        {"EditPaste", "MEditPaste(0)"},
        {"EditUndo", "MEditUndo(0)"},
        {"EditDelete", "MEditVerwijderGeselecteerd(1)"},
        {"EditPasteSpecial", "MEditPasteSpecial"},
        {"EditRedo", "MEditRedo(0)"},
        {"VerwijderBladAction", "MEditVerwijderSheet"},
        {"VerwijderGedragAction", "MEditVerwijderBelastingsGedrag"},
        {"VerwijderGroeiAction", "MEditVerwijderBelastingGroei"},
        {"VerwijderPatroonAction", "MEditVerwijderPatroon"},
        {"VerwijderSelectieAction", "MEditVerwijderSelectie"},
        {"VerwijderBijzonderhedenAction", "MEditVerwijderBijzonderheid"},
        {"EditParametersAction", "MEditParameters"},
        {"EditTypeUpdatenAction", "MEditUpdateTypen"},
        {"EditCollectiefTakAction", "MEditMultipleTak"},
        {"EditBladAction", "MEditSheet"},
        {"EditGroeiAction", "MEditBelastinggroei"},
        {"EditPatroonAction", "MEditPatroon"},
        {"EditSelectieAction", "MEditSelectie"},
        {"EditHerplaatsenObecttekstAction", "MEditHerplaats(False)"},
        {"EditHerplaatsenObjectCompleetAction", "MEditHerplaats(True)"},
        {"UndoAction0", "MEditUndo(0)"},
        {"UndoAction3", "MEditUndo(3)"},
        {"UndoAction8", "MEditUndo(8)"},
        {"RedoAction0", "MEditRedo(0)"},
        {"RedoAction5", "MEditRedo(5)"},
        {"UndoActn", "MEditUndo(0)"},
        {"RedoActn", "MEditRedo(0)"},
        {"NieuwCircuitAction", "MNieuwCircuit(0)"},
        {"NieuwWarmtebronAction", "MNieuwWarmtebron(0)"},
        {"NieuwMeetpuntAction", "MNieuwMeetpunt(0)"},
        {"NieuwTekstAction", "MNieuwTekst(0)"},
        {"NieuwBuisbankAction", "MNieuwBuisbank(0)"},
        {"NieuwLegendaAction", "MNieuwLegenda(0)"},
        {"NieuwGroeiAction", "MNieuwBelastingGroei"},
        {"NieuwPatroonAction", "MNieuwPatroon"},
        {"NieuwBladAction", "MNieuwSheet"},
        {"NieuwSelectieAction", "MNieuwSelectie"},
        {"SelecteerObjectAction", "MSelecteerObject"},
        {"SelecteerObjectNietAction", "MDeSelecteerObject"},
        {"SelecteerZoekendAction", "MSelecteerZoeken"},
        {"SelecteerBijzonderheidAction", "MSelecteerBijzonderheden"},
        {"SelecteerNotitieAction", "MSelecteerNotities"},
        {"SelecteerTypeAction", "MSelecteerType"},
        {"SelecteerVorigAction", "MSelecteerVorig"},
        {"SelecteerInverseAction", "MSelecteerInverse"},
        {"SelecteerAllesAction", "MSelecteerAlles"},
        {"MemSelectedAddAction", "BAddToMemSelected"},
        {"MemSelectedSubtractAction", "BSubtractFromMemSelected"},
        {"MemSelectedRecallAction", "BRecallMemSelected"},
        {"MemSelectedClearAction", "BClearMemSelected"},
        {"InzoomenAction", "MZoomIn"},
        {"UitzoomenAction", "MZoomOut"},
        {"ZoomRechthoekAction", "MZoomWindow"},
        {"ZoomNetwerkAction", "MZoomFull"},
        {"ZoomGeselecteerdAction", "MZoomGeselecteerd"},
        {"ZoomGeselecteerdBladAction", "MZoomGeselecteerd"},
        {"ZoomGeselecteerdVolgendeBladAction", "MZoomGeselecteerdVolgendeBlad"},
        {"ZoomVolgendGeselecteerdBladAction", "MZoomVolgendGeselecteerd"},
        {"ViewtijdRangeAction", "MResultModeViewTijdSelect(1)"},
        {"ViewtijdVolgendeAction", "MResultModeViewTijdSelect(2)"},
        {"ViewtijdVorigeAction", "MResultModeViewTijdSelect(3)"},
        {"ViewtijdSelectAction", "MResultModeViewTijdSelect(4)"},
        {"SnelleBerekeningAction", "MLastBerekening"},
        {"BerekenenTemperatuurAction", "MTemperatuurBerekening(False,0)"},
        {"BerekenenMaxStroomAction", "MMaximaleSrtoomBerekening(False)"},
        {"BerekenenDagcyclusAction", "MDagCyclusBerekening(False)"},
        {"BerekenenNoodstroomAction", "MNoodstroomBerekening(False)"},
        {"BerekenenHeatmapAction", "MTemperatuurBerekening(False,1)"},
        {"BerekenenHeatmapGradientAction", "MTemperatuurBerekening(False,1)"},
        {"BerekenenHeatmapBandAction", "MTemperatuurBerekening(False,2)"},
        {"BerekenenStapbelastingAction", "MStapbelastingBerekening(False)"},
        {"BerekenenGevoeligheidAction", "MGevoeligheidsBerekening(False)"},
        {"ResultatenOverzichtAction", "MInfoBerekening"},
        {"ResultatenDetailsAction", "MDetailInfo"},
        {"ResultatenGrafiekAction", "MGrafiekAlgemeen"},
        {"ResultatenGrafiekDetailsAction", "MGrafiekDetails"},
        {"ResultatenOnthoudenAction", "MResultatenOnthouden"},
        {"ResultatenExporterenAction", "MResultatenExporteren"},
        {"ResultatenOvernemenAction", "MResultatenOvernemen"},
        {"FileExporterenAction", "MExporteerNetwerk"},
        {"TruukjeAction", "MTruukje"},
    };
    for (const auto &[action, call] : cases) {
        log.clear();
        ASSERT_TRUE(a.Execute(action)) << action;
        // B must have received exactly this one call. WindowCalls hides lines of other origin,
        // which is why the size of the whole log is checked as well.
        EXPECT_EQ(WindowCalls("B"), Log{call}) << action;
        EXPECT_EQ(log.size(), 1u) << action; // the other windows are not called
    }
    log.clear();
    // Kept out of the table because its line carries no window caption: WindowCalls would filter
    // it out and find nothing.
    a.Execute("EditOmgevingAction");
    EXPECT_EQ(log, Log{"MEditOmgeving"});
}

// These actions concern the frame, its dialogs and the arrangement of the windows, so the lines
// carry no caption of a location window and are compared as a whole.
TEST_F(ActionsTest, FrameActions)
{
    MainActions &a = Make();
    ThreeWindows();
    // The tile names follow the direction of the dividing lines: horizontal puts the windows one
    // below the other, vertical puts them side by side. The number in GoToChildAction3 counts from
    // one, so it reaches the third window, C.
    const std::pair<const char *, const char *> cases[] = {
        {"WindowCascade", "arrange:cascade"},
        {"WindowTileHorizontal", "arrange:onebelowtheother"},
        {"WindowTileVertical", "arrange:sidebyside"},
        {"FilePrintSetup", "printersetup"},
        {"FilePageSetup", "pagesetup"},
        {"FontEdit1", "fontdialog"},
        {"GoToChildAction3", "activate:C"},
    };
    for (const auto &[action, line] : cases) {
        log.clear();
        a.Execute(action);
        EXPECT_EQ(log, Log{line}) << action;
    }
    // Closing asks the active window first.
    children.Active = children.Windows[1].get();
    log.clear();
    // The table above ended by activating C, so B was made active again first. A window that
    // refuses must have been asked and must still be there; only after it agrees does the count go
    // from 3 to 2.
    children.Windows[1]->MayClose = false;
    a.Execute("FileCloseActn");
    EXPECT_EQ(log, (Log{"requestclose:B", "closequery:B"}));
    EXPECT_EQ(children.Windows.size(), 3u);
    children.Windows[1]->MayClose = true;
    a.Execute("FileCloseActn");
    EXPECT_EQ(children.Windows.size(), 2u);
}

// The tiles must cover the area without a gap, so what the division leaves over goes to the last
// one. A width of 1000 over 3 windows gives 333, 333 and 334, and a height of 601 over 2 gives 300
// and 301. One window gets the area itself, with its offset, and no windows give an empty list.
TEST(TileWindows, SideBySideAndOneBelowTheOther)
{
    const WindowRect area{0, 0, 1000, 601};
    EXPECT_EQ(TileWindows(3, area, true),
              (std::vector<WindowRect>{{0, 0, 333, 601}, {333, 0, 333, 601}, {666, 0, 334, 601}}));
    EXPECT_EQ(TileWindows(2, area, false),
              (std::vector<WindowRect>{{0, 0, 1000, 300}, {0, 300, 1000, 301}}));
    EXPECT_EQ(TileWindows(1, {5, 6, 7, 8}, true), (std::vector<WindowRect>{{5, 6, 7, 8}}));
    EXPECT_TRUE(TileWindows(0, area, true).empty());
}

// Cascaded windows step right and down by the step, each as large as the steps leave room for
// but never below two thirds of the area each way, and always inside the area.
TEST(CascadeWindows, UsableSizesInsideTheArea)
{
    // The last of 3 windows is moved by 2 steps of 30, so all of them lose 60 each way: 900
    // becomes 840 and 600 becomes 540. Its right edge is then 60 + 840 = 900, exactly that of the
    // area.
    const WindowRect area{0, 0, 900, 600};
    EXPECT_EQ(CascadeWindows(3, area, 30),
              (std::vector<WindowRect>{{0, 0, 840, 540}, {30, 30, 840, 540}, {60, 60, 840, 540}}));
    // A single window takes no step, so it fills the area even though the step is nearly half its
    // width.
    EXPECT_EQ(CascadeWindows(1, {5, 6, 70, 80}, 30), (std::vector<WindowRect>{{5, 6, 70, 80}}));
    EXPECT_TRUE(CascadeWindows(0, area, 30).empty());
    // Many windows: two thirds each way, and the steps begin again before a window leaves.
    for (const int count : {2, 5, 12, 40}) {
        // Covers steps that fit and steps that cannot. Beyond two thirds of the area there is room
        // to move 300 across and 200 down, so a step of 700 exceeds both. With 12 windows and a
        // step of 24 the height left would be 600 - 264 = 336, so the lower limit of 400 has to
        // take over.
        for (const int step : {1, 24, 200, 700}) {
            const std::vector<WindowRect> rects = CascadeWindows(count, {10, 20, 900, 600}, step);
            ASSERT_EQ(rects.size(), static_cast<std::size_t>(count));
            for (const WindowRect &r : rects) {
                // The limits follow from the area passed in: two thirds of 900 and 600 are 600 and
                // 400, and the far edges are 10 + 900 = 910 and 20 + 600 = 620.
                EXPECT_GE(r.Width, 600) << count << " " << step;
                EXPECT_GE(r.Height, 400) << count << " " << step;
                EXPECT_GE(r.Left, 10);
                EXPECT_GE(r.Top, 20);
                EXPECT_LE(r.Left + r.Width, 910) << count << " " << step;
                EXPECT_LE(r.Top + r.Height, 620) << count << " " << step;
            }
        }
    }
}

// --- printing -------------------------------------------------------------------------------

class PrintTest : public ActionsTest {
protected:
    // Gives the one active window a location of three sheets, the middle one marked deleted, so
    // that a page count of 2 can only come from skipping that sheet and not from the length of the
    // list. The log is cleared last, since adding the window may leave lines.
    void SetUp() override
    {
        ActionsTest::SetUp();
        netwerk = NieuwNetwerk();
        for (int i = 0; i < 3; ++i)
            netwerk->SheetLijst.push_back(CreateSheet(netwerk.get()));
        netwerk->SheetLijst[1]->Deleted = true;
        Make();
        window = children.Add("Locatie 1");
        window->NetwerkOfWindow = netwerk.get();
        children.Active = window;
        log.clear();
    }
    // The window holds a plain pointer to the location, which this fixture owns. The windows
    // therefore go first, then the location, then the rest.
    void TearDown() override
    {
        children.Windows.clear();
        FreeNetwerk(netwerk);
        ActionsTest::TearDown();
    }
    // Sets what the faked print dialog returns. An empty PrintAnswer stands for a cancelled
    // dialog, and the page numbers matter to the call only with PrintRange::Pages.
    void Answer(PrintRange range, int from = 1, int to = 1)
    {
        PrintDialogSetup answer;
        answer.Range = range;
        answer.FromPage = from;
        answer.ToPage = to;
        view.PrintAnswer = answer;
    }
    std::unique_ptr<TNetwerk> netwerk;
    FakeLocationWindow *window = nullptr;
};

TEST_F(PrintTest, PrintOffersThePagesOfTheSheetsNotDeleted)
{
    Answer(PrintRange::All);
    main_actions->Execute("PrintDlg");
    ASSERT_EQ(view.PrintDialogs.size(), 1u);
    const PrintDialogSetup &offered = view.PrintDialogs[0];
    EXPECT_TRUE(offered.PageNumbers);
    EXPECT_EQ(offered.MinPage, 1);
    // Three sheets less the deleted one. Pages are numbered from one over the sheets that remain.
    EXPECT_EQ(offered.MaxPage, 2);
    EXPECT_EQ(offered.FromPage, 1);
    EXPECT_EQ(offered.ToPage, 2);
    EXPECT_FALSE(offered.SelectionOffered);
    EXPECT_EQ(offered.Range, PrintRange::All);
    // With the range All the call carries 0 and 0, not the pages 1 to 1 that the answer held.
    EXPECT_EQ(WindowCalls("Locatie 1"), Log{"MPlotNetwerk(0,0,True,False)"});
}

TEST_F(PrintTest, EachRangeMakesItsCall)
{
    window->Selected = true;
    // The third argument of MPlotNetwerk is False only for the selection. Page numbers are passed
    // on only for the range Pages, here 2 and 2; the other ranges give 0 and 0. The preview and
    // the screen print take just the flag that tells everything from the selection.
    const struct {
        const char *action;
        PrintRange range;
        int from, to;
        const char *call;
    } cases[] = {
        {"PrintDlg", PrintRange::All, 1, 1, "MPlotNetwerk(0,0,True,False)"},
        {"PrintDlg", PrintRange::Selection, 1, 1, "MPlotNetwerk(0,0,False,False)"},
        {"PrintDlg", PrintRange::Pages, 2, 2, "MPlotNetwerk(2,2,True,False)"},
        {"PrintPreviewDlg", PrintRange::All, 1, 1, "MPlotPreview(True)"},
        {"PrintPreviewDlg", PrintRange::Selection, 1, 1, "MPlotPreview(False)"},
        {"PrintScreenDlg", PrintRange::All, 1, 1, "MPrintScreen(True)"},
        {"PrintScreenDlg", PrintRange::Selection, 1, 1, "MPrintScreen(False)"},
    };
    for (const auto &c : cases) {
        log.clear();
        // Emptied per case, so index 0 below is the dialog of this case and the size check proves
        // that just one was shown.
        view.PrintDialogs.clear();
        Answer(c.range, c.from, c.to);
        main_actions->Execute(c.action);
        ASSERT_EQ(view.PrintDialogs.size(), 1u) << c.action;
        // With something selected the selection is offered and chosen beforehand.
        EXPECT_TRUE(view.PrintDialogs[0].SelectionOffered) << c.action;
        // The selection is preset also in the cases whose answer is All, so the call that follows
        // shows that the answer decides and not the preset.
        EXPECT_EQ(view.PrintDialogs[0].Range, PrintRange::Selection) << c.action;
        // Preview and screen printing offer no page numbers.
        EXPECT_EQ(view.PrintDialogs[0].PageNumbers, std::string(c.action) == "PrintDlg");
        EXPECT_EQ(WindowCalls("Locatie 1"), Log{c.call}) << c.action;
    }
}

TEST_F(PrintTest, CancelledOrWithoutWindowNothingPrints)
{
    // An empty answer is a cancel: the dialog appears in the log and no window call follows it.
    view.PrintAnswer.reset();
    main_actions->Execute("PrintDlg");
    EXPECT_EQ(log, Log{"printdialog"});
    children.Active = nullptr;
    log.clear();
    // The dialog would now be confirmed. The log stays empty all the same, so without an active
    // window the dialog is not even shown.
    Answer(PrintRange::All);
    for (const char *action : {"PrintDlg", "PrintPreviewDlg", "PrintScreenDlg"})
        main_actions->Execute(action);
    EXPECT_TRUE(log.empty());
}

// --- other locations and macros --------------------------------------------------------------

TEST_F(ActionsTest, CompareAndAddUseTheChildAtTheTagsIndex)
{
    MainActions &a = Make();
    ThreeWindows();
    a.Execute("NetwerkVergelijkenAction1"); // tag 0: A
    a.Execute("NetwerkToevoegenAction3");   // tag 2: C
    a.Execute("NetwerkVergelijkenAction5"); // tag 4: no such window
    a.Execute("NetwerkOvernemenAction1");   // no handler
    // The call goes to the active window, B, and the window found by index is its argument. Two
    // lines for four actions show that an index past the last window and the action without a
    // handler are both ignored.
    EXPECT_EQ(log, (Log{"B:MToolsVergelijkNetwerk(A,nil)", "B:MToolsToevoegenVanNetwerk(C,nil)"}));
    children.Active = nullptr;
    log.clear();
    a.Execute("NetwerkVergelijkenAction1");
    EXPECT_TRUE(log.empty());
}

// While its calculation runs on a worker, another window's location is not read.
TEST_F(ActionsTest, AWindowWhoseCalculationRunsIsNotCompared)
{
    MainActions &a = Make();
    ThreeWindows();
    // A is the target of both actions below, so the flag blocks comparing and adding alike,
    // although the active window B is idle.
    children.Windows[0]->Calculating = true;
    a.Execute("NetwerkVergelijkenAction1");
    a.Execute("NetwerkToevoegenAction1");
    EXPECT_TRUE(log.empty());
    children.Windows[0]->Calculating = false;
    // The same action works again as soon as the flag is cleared, so the refusal is not
    // remembered.
    a.Execute("NetwerkVergelijkenAction1");
    EXPECT_EQ(log, Log{"B:MToolsVergelijkNetwerk(A,nil)"});
}

TEST_F(ActionsTest, MacroFileRunsInTheActiveWindow)
{
    GlobalOptions->Dir_MacroFiles = "%KELVO_MACROS%/werk";
    ::setenv("KELVO_MACROS", "/data/macros", 1);
    // The variable exists only while Make() runs. The expanded folder checked below must therefore
    // have been worked out during construction and not when the dialog is opened.
    MainActions &a = Make();
    ::unsetenv("KELVO_MACROS");
    EXPECT_EQ(a.MacroDialog().InitialFolder, "/data/macros/werk");
    ThreeWindows();
    // The answer of the faked file dialog. An empty list, as used further on, is a cancel.
    view.DialogAnswer = {"/elders/stap.kmc"};
    a.Execute("BerekenenMacroAction");
    ASSERT_EQ(view.Dialogs.size(), 1u);
    EXPECT_EQ(view.Dialogs[0].Title, "Voer macro uit");
    EXPECT_EQ(view.Dialogs[0].Filter, "Kelvo-macrobestanden (*.kmc)");
    EXPECT_EQ(view.Dialogs[0].DefaultExtension, "kmc");
    EXPECT_EQ(view.Dialogs[0].FileName, "");
    EXPECT_FALSE(view.Dialogs[0].MultiSelect);
    EXPECT_EQ(WindowCalls("B"), Log{"MMacro(/elders/stap.kmc)"});
    // The next run starts in the folder of the file chosen, its name cleared.
    EXPECT_EQ(a.MacroDialog().InitialFolder, "/elders/");
    // After a cancel the log holds only the dialog, so no macro ran. The dialog already opens in
    // the folder of the earlier choice.
    view.DialogAnswer.clear();
    log.clear();
    a.Execute("BerekenenMacroAction");
    EXPECT_EQ(view.Dialogs[1].InitialFolder, "/elders/");
    EXPECT_EQ(log, Log{"opendialog"});
    // Without a location window the folder still follows the choice.
    children.Active = nullptr;
    // The log of this run holds only the dialog, so B is no longer called, yet the new folder is
    // kept for the next time.
    view.DialogAnswer = {"/weer/elders/x.kmc"};
    log.clear();
    a.Execute("BerekenenMacroAction");
    EXPECT_EQ(log, Log{"opendialog"});
    EXPECT_EQ(a.MacroDialog().InitialFolder, "/weer/elders/");
}

// --- tool windows ---------------------------------------------------------------------------

TEST_F(ActionsTest, ToolWindowsAreMadeOnceAndGetTheActiveLocation)
{
    MainActions &a = Make();
    ThreeWindows();
    auto netwerk = NieuwNetwerk();
    // The tool receives the location of the active window. This pointer does not own it: the test
    // frees it at the end.
    static_cast<FakeLocationWindow *>(children.Active)->NetwerkOfWindow = netwerk.get();
    a.Execute("KruisendeKabelsAction");
    a.Execute("KruisendeKabelsAction");
    a.Execute("ConfigAction");
    a.Execute("ConfigAction");
    // A tool that is kept gets the active location again before each showing, because another
    // window may have become active in between. The configuration window needs no location and is
    // just shown.
    EXPECT_EQ(log, (Log{"kruisende:SetActiveNetwerk(location)", "kruisende:ShowModal",
                        "kruisende:SetActiveNetwerk(location)", "kruisende:ShowModal",
                        "configuration:ShowModal", "configuration:ShowModal"}));
    EXPECT_EQ(tools.Made, (std::vector<std::string>{"kruisende", "configuration"}));
    // The about box is new at every showing.
    a.Execute("InfoAction");
    a.Execute("InfoAction");
    EXPECT_EQ(std::count(tools.Made.begin(), tools.Made.end(), "about"), 2);
    // The windows go before the location they point to is freed.
    children.Windows.clear();
    children.Active = nullptr;
    FreeNetwerk(netwerk);
}

TEST_F(ActionsTest, TypeViewerGetsTheActiveLocationFirst)
{
    MainActions &a = Make();
    ThreeWindows();
    a.Execute("TypeViewerAction");
    // The active window B comes first and the others follow in child order, A and then C. B is not
    // added a second time when its own turn comes.
    EXPECT_EQ(log, (Log{"typeviewer:AddNetwerk(B)", "typeviewer:AddNetwerk(A)",
                        "typeviewer:AddNetwerk(C)", "typeviewer:ShowModal"}));
}

TEST_F(ActionsTest, MacroEditorWithAndWithoutLocation)
{
    // Only the top margin is changed, so the expected margins 1.5, 2, 2, 2 show which position it
    // takes and that the other three keep their values.
    GlobalOptions->Plot_MargeBoven = 1.5;
    GlobalOptions->Dir_MacroFiles = "/macros";
    MainActions &a = Make();
    a.Execute("MacroEditorAction");
    EXPECT_EQ(log, (Log{"macroeditor:Setup(nil,nil)", "macroeditor:SetMarges(1.5,2,2,2)",
                        "macroeditor:SetDirOptie(/macros)", "macroeditor:ShowModal"}));
    // Unbound at every use, before the active window binds it: a location bound earlier may be
    // gone.
    ThreeWindows();
    // With an active window the editor is prepared in the same way, but that window is asked to
    // open it through MEditMacro, so no ShowModal of the frame's own follows.
    a.Execute("MacroEditorAction");
    EXPECT_EQ(log, (Log{"macroeditor:Setup(nil,nil)", "macroeditor:SetMarges(1.5,2,2,2)",
                        "macroeditor:SetDirOptie(/macros)", "B:MEditMacro"}));
    log.clear();
    a.Execute("MacroEditorAction");
    // Run once more with a window that has used the editor before: the unbinding must still come
    // first.
    EXPECT_EQ(log.front(), "macroeditor:Setup(nil,nil)");
}

// A tool the program does not have yet: its action is disabled and does nothing.
TEST_F(ActionsTest, ToolsNotProvidedStayDisabled)
{
    // Narrowed before Make(), so the actions never see a wider set. UpdateActions then turns the
    // set into the enabled state of the commands.
    tools.Provided = {ToolKind::Options, ToolKind::Configuration, ToolKind::About,
                      ToolKind::CompanyInfo};
    MainActions &a = Make();
    a.UpdateActions();
    for (const char *name :
         {"KabeltypeEditorAction", "TypeViewerAction", "DefineViewsAction", "DefineReportsAction",
          "MacroEditorAction", "TweeSchillendAction", "KruisendeKabelsAction"}) {
        EXPECT_FALSE(actions.Get(name).Enabled) << name;
        log.clear();
        // Executed by name although the command is disabled. Showing and ending the wait cursor is
        // allowed here; a line from a tool or a box is not.
        a.Execute(name);
        for (const std::string &line : log)
            EXPECT_TRUE(line == "wait" || line == "endwait") << name << ": " << line;
    }
    for (const char *name : {"OptiesAction", "ConfigAction", "InfoAction"})
        EXPECT_TRUE(actions.Get(name).Enabled) << name;
    // Neither the refused actions nor the updating of the enabled state may have made a tool
    // window.
    EXPECT_TRUE(tools.Made.empty());
}

// --- view and report definitions -------------------------------------------------------------

class DefinitionsTest : public ActionsTest {
protected:
    // Puts one view definition in the global list before Make(), and gives the controller a ribbon
    // on which only the view gallery is present. The three windows come last, because ThreeWindows
    // also clears the log that this preparation filled.
    void SetUp() override
    {
        ActionsTest::SetUp();
        auto view = NewView();
        view->Naam = "Namen";
        view->EditTakNaam = true;
        ViewList.push_back(std::move(view));
        Make();
        controller->SetRibbon(&ribbon);
        ribbon.Present = {ribbonid::View};
        controller->CommandCreated(ribbonid::View);
        ThreeWindows();
    }
    FakeRibbon ribbon{log};
};

TEST_F(DefinitionsTest, ConfirmedViewsGoToEveryWindowTheFilesAndTheGallery)
{
    TView own;
    // The active window has a view of its own, which is why the editor is preset with it. In the
    // cancelled case below no view is set and the preset is nil.
    static_cast<FakeLocationWindow *>(children.Active)->ViewOfWindow = &own;
    bool renamed = false;
    // The first run is there to have the window made: tools.Views does not exist before it. The
    // hook can then be set for the second run, which uses the same window.
    main_actions->Execute("DefineViewsAction");
    EXPECT_EQ(log[0], "wait");
    EXPECT_EQ(log[1], "views:PreSet(view)");
    // Runs while the window is shown and plays the user's edit. The flag proves that it ran, so
    // the checks below cannot rest on an edit that never happened.
    tools.Views->OnShow = [&] {
        ViewList[0]->Naam = "Namen en typen";
        renamed = true;
    };
    log.clear();
    main_actions->Execute("DefineViewsAction");
    ASSERT_TRUE(renamed);
    EXPECT_EQ(WindowCalls("A"), Log{"ViewsChanged"});
    EXPECT_EQ(WindowCalls("B"), Log{"ViewsChanged"});
    EXPECT_EQ(WindowCalls("C"), Log{"ViewsChanged"});
    EXPECT_NE(ReadFile(folders.UserMap + "kelvoViews.ini").find("Namen en typen="),
              std::string::npos);
    // One definition gives two entries, with the definition at index 1: the gallery puts an entry
    // of its own before those of the list.
    ASSERT_EQ(ribbon.GalleryItemCount(ribbonid::View), 2);
    EXPECT_EQ(ribbon.GalleryItemLabel(ribbonid::View, 1), "Namen en typen");
    EXPECT_TRUE(messages.Boxes.empty());
    // The wait cursor is counted, so zero means that each start was matched by an end.
    EXPECT_EQ(view.WaitDepth, 0);
}

TEST_F(DefinitionsTest, CancelledViewsChangeNothing)
{
    // A confirmed run first, which makes the window and writes the file. The file is then removed,
    // so that finding none after the cancel proves that nothing was written.
    main_actions->Execute("DefineViewsAction");
    fs::remove(folders.UserMap + "kelvoViews.ini");
    tools.Views->Result = ToolResultCancel;
    log.clear();
    main_actions->Execute("DefineViewsAction");
    // The waiting ends before the window is shown, so the user does not work under a wait cursor,
    // and after a cancel nothing follows the showing.
    EXPECT_EQ(log, (Log{"wait", "views:PreSet(nil)", "endwait", "views:ShowModal"}));
    EXPECT_TRUE(WindowCalls("A").empty());
    EXPECT_FALSE(fs::exists(folders.UserMap + "kelvoViews.ini"));
}

TEST_F(DefinitionsTest, FailedWritesAreListedInOneBox)
{
    // Two definitions that belong to different files in folders that do not exist. Both writes
    // fail, so the test can see that the second is still tried after the first and that the names
    // are gathered in list order.
    ViewList[0]->ViewFileNaam = "/geen/map/eerste/kelvoViews.ini";
    auto second = NewView();
    second->Naam = "Tweede";
    second->ViewFileNaam = "/geen/map/tweede/kelvoViews.ini";
    ViewList.push_back(std::move(second));
    main_actions->Execute("DefineViewsAction");
    ASSERT_EQ(messages.Boxes.size(), 1u);
    EXPECT_EQ(messages.Boxes[0].Text, "Fout bij schrijven naar view-bestand(en):\n"
                                      "- /geen/map/eerste/kelvoViews.ini\n"
                                      "- /geen/map/tweede/kelvoViews.ini");
    EXPECT_EQ(messages.Boxes[0].Type, MsgDlgType::Error);
    EXPECT_EQ(messages.Boxes[0].Buttons, mb::OK);
    // The windows had the definitions before the box; the gallery after it.
    EXPECT_LT(IndexIn(log, "C:ViewsChanged"),
              IndexIn(log, "box:Fout bij schrijven naar view-bestand(en):"));
    // Two definitions and the gallery's own entry. The failed writes do not keep the new
    // definitions out of the gallery.
    EXPECT_EQ(ribbon.GalleryItemCount(ribbonid::View), 3);
    EXPECT_EQ(view.WaitDepth, 0);
}

TEST_F(DefinitionsTest, FailedReportWrite)
{
    auto report = NewReport();
    report->Naam = "Eigen";
    report->ReportFileNaam = "/geen/map/kelvoReports.ini";
    ReportList.push_back(std::move(report));
    // Report definitions concern no open window, so unlike the views they cause no window call;
    // the failure is reported in the same form, with a text for reports.
    main_actions->Execute("DefineReportsAction");
    ASSERT_EQ(messages.Boxes.size(), 1u);
    EXPECT_EQ(messages.Boxes[0].Text,
              "Fout bij schrijven naar rapport-bestand(en):\n- /geen/map/kelvoReports.ini");
    EXPECT_TRUE(WindowCalls("A").empty());
    EXPECT_EQ(view.WaitDepth, 0);
}

// --- web pages and company information ------------------------------------------------------

TEST_F(ActionsTest, WebPagesNeedAWebSite)
{
    // Without a site the commands are disabled, and running them by name opens nothing either.
    MainActions &a = Make();
    a.UpdateActions();
    EXPECT_FALSE(actions.Get("HomePageAction").Enabled);
    EXPECT_FALSE(actions.Get("ZelmarOnlineAction").Enabled);
    a.Execute("HomePageAction");
    a.Execute("ZelmarOnlineAction");
    EXPECT_TRUE(view.Opened.empty());

    SetWebsite();
    GlobalOptions->Taal = 1;
    // New objects are made after the file was written. From here on only b may be used, since the
    // objects behind a have been replaced.
    MainActions &b = Make();
    b.UpdateActions();
    EXPECT_TRUE(actions.Get("HomePageAction").Enabled);
    EXPECT_TRUE(actions.Get("ZelmarOnlineAction").Enabled);
    b.Execute("HomePageAction");
    b.Execute("ZelmarOnlineAction");
    // The home page is the site as configured. The online page is built from it with the version
    // and a language suffix, which is EN because Taal was set to 1.
    EXPECT_EQ(view.Opened,
              (std::vector<std::string>{"https://kelvo.example/",
                                        "https://kelvo.example/online/Kelvo_2.6.2.0_EN.html"}));
    // Opening the online page records when that was, by the clock given to the actions and not by
    // the system's.
    EXPECT_EQ(OnlineInfoDatum, now);
}

// Tests showing the company information from a timer. Whether the file is shown follows from its
// modification time and CompanyInfoDatum, the moment up to which it has been seen. SetUp makes the
// file but leaves the option empty, so each test decides for itself whether a file is set.
class CompanyTest : public ActionsTest {
protected:
    void SetUp() override
    {
        ActionsTest::SetUp();
        file = Folder("bedrijf") + "info.rtf";
        Put(file, "{\\rtf1 Welkom}");
        Touch(0);
        Make();
    }
    // Gives the file the modification time now + hours.
    void Touch(double hours)
    {
        // Built on the system clock, not on now, so tests that compare the two first set now from
        // NowDateTime(). The ratio of 3600 makes the unit an hour, so 0.1 means 6 minutes, and
        // negative values lie in the past.
        const auto target = std::chrono::system_clock::now() +
                            std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                std::chrono::duration<double, std::ratio<3600>>(hours));
        // The file system uses a clock of its own in C++20, so the system time has to be converted
        // before it can be set.
        fs::last_write_time(file, std::chrono::file_clock::from_sys(target));
    }
    // Counts over the whole log, which these tests do not clear between ticks, so the number runs
    // on from one check to the next.
    int Shown() const
    {
        return static_cast<int>(std::count(log.begin(), log.end(), "company:Show"));
    }
    std::string file;
};

TEST_F(CompanyTest, EnabledOnlyWhileAFileIsSet)
{
    // The file is on disk already, so this first check shows that the option decides and not the
    // presence of the file.
    main_actions->UpdateActions();
    EXPECT_FALSE(actions.Get("ZelmarCompanyAction").Enabled);
    GlobalOptions->CompanyInfoFile = file;
    main_actions->UpdateActions();
    EXPECT_TRUE(actions.Get("ZelmarCompanyAction").Enabled);
}

TEST_F(CompanyTest, ShownOncePerChangeOfTheFile)
{
    GlobalOptions->CompanyInfoFile = file;
    // The file carries a real time stamp, so the clock of the actions has to follow real time here
    // instead of the fixture's fixed noon.
    now = NowDateTime();
    CompanyInfoDatum = now - 1.0; // last shown yesterday
    main_actions->CompanyInfoTimerTimer();
    EXPECT_EQ(Shown(), 1);
    // Showing the file must move this moment on; otherwise the two ticks that follow would show it
    // again.
    EXPECT_GE(CompanyInfoDatum, now);
    main_actions->CompanyInfoTimerTimer();
    main_actions->CompanyInfoTimerTimer();
    EXPECT_EQ(Shown(), 1);
    // Changed a little later: shown again, once.
    Touch(0.1);
    // The file is now 6 minutes ahead and the clock 12 minutes, 0.2 hours written as a part of a
    // day. The change thus lies after the last showing and before the current moment.
    now = NowDateTime() + 0.2 / 24.0;
    main_actions->CompanyInfoTimerTimer();
    main_actions->CompanyInfoTimerTimer();
    EXPECT_EQ(Shown(), 2);
    // Shown twice but made once: the window is kept between showings.
    EXPECT_EQ(tools.Made, std::vector<std::string>{"company"});
}

// A file stamped ahead of this clock (a server clock ahead) is shown once, not every minute
// until the clock catches up.
TEST_F(CompanyTest, AFileFromTheFutureIsShownOnce)
{
    GlobalOptions->CompanyInfoFile = file;
    // The stamp lies 5 hours ahead and the loop passes only a few minutes, so the clock does not
    // catch up during the test. If only the clock's time were recorded on showing, the file would
    // still look newer at the next tick and would be shown all five times.
    Touch(5.0);
    now = NowDateTime();
    CompanyInfoDatum = now - 1.0;
    for (int minute = 0; minute < 5; ++minute) {
        main_actions->CompanyInfoTimerTimer();
        // One minute as a part of a day, the unit of TDateTime.
        now += 1.0 / 1440.0;
    }
    EXPECT_EQ(Shown(), 1);
}

TEST_F(CompanyTest, NothingWithoutAFile)
{
    // Two cases in which nothing may be shown or made: first no file name at all, then the name of
    // a file that does not exist.
    main_actions->CompanyInfoTimerTimer();
    GlobalOptions->CompanyInfoFile = file + ".weg";
    main_actions->CompanyInfoTimerTimer();
    EXPECT_EQ(Shown(), 0);
    EXPECT_TRUE(tools.Made.empty());
}

// --- help -----------------------------------------------------------------------------------

TEST_F(ActionsTest, HelpOpensTheTopicOfTheContext)
{
    const std::string help = Folder("help");
    Put(help + "index.html", "<html/>");
    // Connects context numbers to pages. The file lies in the help folder itself, while the pages
    // are opened from the folder of the language.
    Put(help + "contexts.ini", "[Contexts]\n700=opties.html\n32=objecttypen.html\n");
    view.Help = help;
    MainActions &a = Make();
    a.ApplicationHelp(HelpContext, 700);
    a.ApplicationHelp(HelpContextPopup, 32);
    // A number that is not in the table leads to the index page instead of to nothing.
    a.ApplicationHelp(HelpContext, 4711);
    a.ApplicationHelp(HelpContents, 700);
    a.ApplicationHelp(2, 700);
    a.Execute("HelpAction");
    // The pages of the language shown.
    const std::string nl = help + "nl/";
    // Six calls give five pages. The two known contexts come first, for the normal and the popup
    // command alike; of the four calls after them, three open the index and one opens nothing.
    EXPECT_EQ(view.Opened,
              (std::vector<std::string>{nl + "opties.html", nl + "objecttypen.html",
                                        nl + "index.html", nl + "index.html", nl + "index.html"}));
    // Without help pages nothing opens.
    view.Help.clear();
    a.Execute("HelpAction");
    EXPECT_EQ(view.Opened.size(), 5u);
}

// --- options --------------------------------------------------------------------------------

class OptionsTest : public ActionsTest {
protected:
    // The options window is made on first use, so its behaviour is set through a hook that runs
    // when it is made. Its OnShow goes through Edit(), which reads the member edit at the moment
    // of showing; a test can therefore assign a new edit between two runs of the same window.
    void SetUp() override
    {
        ActionsTest::SetUp();
        MakeUserFolder();
        GlobalOptions->OptieFileNaam = folders.UserMap + "kelvo.ini";
        tools.OnOptionsMade = [this](FakeOptionsWindow &w) { w.OnShow = [this] { Edit(); }; };
        Make();
    }
    // What the user changes in the dialog; OK copies it into the options.
    std::function<void()> edit;
    void Edit()
    {
        if (edit)
            edit();
    }
    // Read from the options at each call, because a test may point them to another file.
    std::string SettingsFile() const { return GlobalOptions->OptieFileNaam; }
};

TEST_F(OptionsTest, CancelAppliesAndWritesNothing)
{
    ThreeWindows();
    // Replaces the hook of SetUp before the window is first made, so this window has no edit and
    // returns a cancel. The log must then end with the showing.
    tools.OnOptionsMade = [](FakeOptionsWindow &w) { w.Result = ToolResultCancel; };
    main_actions->Execute("OptiesAction");
    EXPECT_EQ(log, (Log{"wait", "options:Setup", "endwait", "options:ShowModal"}));
    EXPECT_FALSE(fs::exists(SettingsFile()));
}

TEST_F(OptionsTest, OkReachesEveryWindowAndTheFile)
{
    ThreeWindows();
    // Establishes that the command starts disabled. Without this the check after the options would
    // also pass if it had been enabled from the beginning.
    main_actions->UpdateActions();
    EXPECT_FALSE(actions.Get("ZelmarCompanyAction").Enabled);
    edit = [] {
        GlobalOptions->Plot_MargeBoven = 3.5;
        GlobalOptions->CompanyInfoFile = "/bedrijf/info.rtf";
    };
    main_actions->Execute("OptiesAction");
    EXPECT_EQ(WindowCalls("A"), Log{"OptiesLittleChanged"});
    // The active window gets the same notice as the others and is then activated once more, after
    // the last of them has been told.
    EXPECT_EQ(WindowCalls("B"), (Log{"OptiesLittleChanged", "FormActivate"}));
    EXPECT_EQ(WindowCalls("C"), Log{"OptiesLittleChanged"});
    // The main window first, then every window in child order, then the active one.
    EXPECT_LT(IndexIn(log, "looks"), IndexIn(log, "A:OptiesLittleChanged"));
    EXPECT_LT(IndexIn(log, "C:OptiesLittleChanged"), IndexIn(log, "B:FormActivate"));
    // A company file set in the options enables its action at once.
    EXPECT_TRUE(actions.Get("ZelmarCompanyAction").Enabled);
    EXPECT_NE(ReadFile(SettingsFile()).find("Topmargin=3.5"), std::string::npos);
    EXPECT_TRUE(messages.Boxes.empty());
    EXPECT_EQ(view.WaitDepth, 0);
}

TEST_F(OptionsTest, ChangedTypeItemsGiveTheBigChange)
{
    ThreeWindows();
    // Each of the two flags must be enough by itself: the first run sets only DefaultObjects, the
    // second only TypeItems. The second run changes the same window through tools.Options, since
    // it is not made again.
    tools.OnOptionsMade = [](FakeOptionsWindow &w) { w.DefaultObjects = true; };
    main_actions->Execute("OptiesAction");
    EXPECT_EQ(WindowCalls("A"), Log{"OptiesBigChanged"});
    log.clear();
    tools.Options->DefaultObjects = false;
    tools.Options->TypeItems = true;
    main_actions->Execute("OptiesAction");
    EXPECT_EQ(WindowCalls("C"), Log{"OptiesBigChanged"});
}

TEST_F(OptionsTest, WithoutWindowsTheLocationCommandsStayOff)
{
    main_actions->Execute("OptiesAction");
    // IndexIn gives -1 for a line that is not there. Confirming the options updates the commands,
    // and without a window that must leave those of a location disabled.
    EXPECT_NE(IndexIn(log, "EditCut.disable"), -1);
    EXPECT_NE(IndexIn(log, "FileSaveActn.disable"), -1);
}

// A file that cannot be written is an error; one refused on purpose at start-up (too large to
// read) is said as such, and stays as it was. The options hold for the session either way.
TEST_F(OptionsTest, FailedWriteIsReportedAndTheOptionsStay)
{
    // Each content breaks one limit. The first is the size limit in filler characters plus a
    // header, so it is just over it; the second has a value one character longer than a line may
    // be, and the key in front of it only adds to that.
    const std::string big = "[Rest]\n" + std::string(MaxIniFileBytes, ';') + "\n";
    const std::string longLine = "[Rest]\nLang=" + std::string(MaxIniLineBytes + 1, 'v') + "\n";
    struct Case {
        const char *name;
        std::string file;
        std::string content; // written before; empty: none
        std::string first;   // the first line of the box
    };
    const std::string user = folders.UserMap + "kelvo.ini";
    const Case cases[] = {
        {"no folder", "/geen/map/kelvo.ini", "", "Fout bij schrijven naar /geen/map/kelvo.ini."},
        {"too large", user, big,
         "De instellingen zijn niet opgeslagen: het instellingenbestand " + user +
             " is groter dan 16 MB en is ongewijzigd gelaten."},
        {"a line too long", user, longLine,
         "De instellingen zijn niet opgeslagen: het instellingenbestand " + user +
             " bevat een regel langer dan 1 MB en is ongewijzigd gelaten."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.Boxes.clear();
        GlobalOptions->OptieFileNaam = c.file;
        // Set to the opposite of what the edit gives, so that the check after the failed write
        // proves that the new value was kept for the session.
        GlobalOptions->GrofRaster = true;
        if (!c.content.empty())
            Put(c.file, c.content);
        edit = [] { GlobalOptions->GrofRaster = false; };
        main_actions->Execute("OptiesAction");
        ASSERT_EQ(messages.Boxes.size(), 1u);
        EXPECT_EQ(
            messages.Boxes[0].Text,
            c.first +
                "\nDe optiewijzigingen zijn echter wel van toepassing gedurende deze sessie.");
        EXPECT_EQ(messages.Boxes[0].Type, MsgDlgType::Warning);
        EXPECT_EQ(messages.Boxes[0].Buttons, mb::OK | mb::Help);
        EXPECT_EQ(messages.Boxes[0].Help, 788);
        EXPECT_FALSE(GlobalOptions->GrofRaster);
        EXPECT_EQ(view.WaitDepth, 0);
        if (!c.content.empty()) {
            // Compares inside EXPECT_TRUE because EXPECT_EQ would print both texts on a failure,
            // and here these can be many megabytes.
            EXPECT_TRUE(ReadFile(c.file) == c.content);
        }
    }
    // The problems noted about these files are kept outside the fixture, so they are removed
    // before another test can meet them.
    IniLoadProblems().clear();
}

TEST_F(OptionsTest, ChangedFoldersMoveTheDialogsAtOnce)
{
    ::setenv("KELVO_OPTIES_MAP", "/data/kelvo", 1);
    // The variable is removed again right after the action, before the folders are checked, so it
    // must have been expanded while the action ran.
    edit = [] {
        GlobalOptions->Dir_NetwerkFiles = "%KELVO_OPTIES_MAP%/locaties";
        GlobalOptions->Dir_MacroFiles = "%KELVO_OPTIES_MAP%/macros";
    };
    main_actions->Execute("OptiesAction");
    ::unsetenv("KELVO_OPTIES_MAP");
    EXPECT_EQ(controller->FileOpenDialog().InitialFolder, "/data/kelvo/locaties");
    EXPECT_EQ(main_actions->MacroDialog().InitialFolder, "/data/kelvo/macros");
    // Unchanged folders leave where the dialogs were.
    controller->SetFileOpenFolder("/elders/");
    edit = nullptr;
    // No edit this time. The folder set by hand must survive, so confirming the options moves a
    // dialog only when its own option has changed.
    main_actions->Execute("OptiesAction");
    EXPECT_EQ(controller->FileOpenDialog().InitialFolder, "/elders/");
}

TEST_F(OptionsTest, ChangedTypeFileAsksToReadTheTypesAgain)
{
    edit = [] { GlobalOptions->TypeFile1 = "/geen/map/Kabels.xlsx"; };
    // With the answer No the question remains the only box, which shows that the type files are
    // not read.
    messages.Answers = {mr::No};
    main_actions->Execute("OptiesAction");
    ASSERT_EQ(messages.Boxes.size(), 1u);
    EXPECT_EQ(messages.Boxes[0].Text, "Objecttypenbestand(en) opnieuw inlezen?");
    EXPECT_EQ(messages.Boxes[0].Type, MsgDlgType::Confirmation);
    EXPECT_EQ(messages.Boxes[0].Buttons, mb::Yes | mb::No | mb::Help);
    EXPECT_EQ(messages.Boxes[0].Help, 32);

    // Yes: the reader's messages, then the warning of an empty library without Ignore.
    edit = [] { GlobalOptions->TypeFile1 = "/geen/map/Andere.xlsx"; };
    messages.Boxes.clear();
    messages.Answers = {mr::Yes};
    main_actions->Execute("OptiesAction");
    // The question is at index 0, the reader's message about the file at index 1 and the warning
    // at the end. The reader may give more than one message, hence at least three and the use of
    // back().
    ASSERT_GE(messages.Boxes.size(), 3u);
    EXPECT_NE(messages.Boxes[1].Text.find("Andere.xlsx"), std::string::npos);
    EXPECT_EQ(messages.Boxes[1].Buttons, mb::OK);
    EXPECT_EQ(messages.Boxes.back().Text, "Er zijn geen objecttypen ingelezen.");
    EXPECT_EQ(messages.Boxes.back().Buttons, mb::OK | mb::Help);
    EXPECT_EQ(messages.Boxes.back().Help, 32);

    // Once told to ignore, the empty library is not warned about here either.
    IgnoreNoTypes = true;
    // Another name once more, because the question comes only when the option differs from what it
    // was before the dialog.
    edit = [] { GlobalOptions->TypeFile1 = "/geen/map/Derde.xlsx"; };
    messages.Boxes.clear();
    messages.Answers = {mr::Yes};
    main_actions->Execute("OptiesAction");
    EXPECT_NE(messages.Boxes.back().Text, "Er zijn geen objecttypen ingelezen.");
    EXPECT_EQ(view.WaitDepth, 0);
}

TEST_F(OptionsTest, LanguageAndReportEditorFollowTheOptions)
{
    tools.Provided.insert(ToolKind::ReportDefinitions);
    main_actions->Execute("DefineReportsAction");
    EXPECT_TRUE(main_actions->HasReportForm());
    edit = [] { GlobalOptions->Taal = 1; };
    main_actions->Execute("OptiesAction");
    EXPECT_NE(IndexIn(log, "english"), -1);
    // The report editor is dropped when the language changes, so that the next use makes it anew.
    // That is why two of them have been made at the end, where a tool that is kept would count
    // one.
    EXPECT_FALSE(main_actions->HasReportForm());
    main_actions->Execute("DefineReportsAction");
    EXPECT_EQ(std::count(tools.Made.begin(), tools.Made.end(), "reports"), 2);
}

} // namespace
} // namespace kelvo
