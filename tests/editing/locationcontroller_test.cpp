#include "editing/extents.h"
#include "editing/locationcontroller.h"
#include "editing/sheetview.h"
#include "editing_testutil.h"
#include "locationfakes.h"
#include "model/desktop.h"
#include "model/opties.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace kelvo {
namespace {

using namespace editingtest;
using namespace locationtest;

// The views and the two recent names are shared by all controllers, so they are reset on both
// sides of a test. A Harness local to a test body is destroyed before TearDown runs, so FreeViews
// comes after the controllers that point at those views.
class LocationControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitViews();
        RecentViewNaam.clear();
        RecentReportNaam.clear();
    }
    void TearDown() override
    {
        FreeViews();
        RecentViewNaam.clear();
        RecentReportNaam.clear();
    }

    // Three sheets "Blad 1" to "Blad 3" in the window, tabs filled, drawing area 800 x 600.
    static void ThreeSheets(Harness &h)
    {
        for (const char *naam : {"Blad 1", "Blad 2", "Blad 3"}) {
            AddSheet(*h.W().Netwerk, naam);
        }
        // The size has to be set before a tab is selected: the first selection fits the sheet, and
        // without a size there is nothing to fit to. Filling the tabs selects none of them, so
        // SelectedTab is still -1 when this returns.
        h.W().SetViewSize(800, 600);
        h.W().FillSheetTabs();
    }

    // The index counts entries of SheetLijst, deleted sheets included. It equals the tab index
    // only as long as no sheet before it is deleted. The list keeps ownership of the sheet.
    static TSheet *SheetAt(Harness &h, std::size_t i) { return h.W().Netwerk->SheetLijst[i].get(); }
};

// ---- change notification ---------------------------------------------------------------

struct ChangeRow {
    // The number handed to NetwerkChanged; the fields below give the effects expected of it.
    std::uint8_t event;
    char flags;      // 'c' both cleared, 's' both set, '-' left as they were
    char dropped;    // 'A' every kind, 'K' the kind of ActiveBerekening (see below), '-' none
    bool editLabels; // edit labels rebuilt
    bool allLabels;  // edit and result labels rebuilt
    bool resultMode; // switched to result mode with the finished calculation
    bool attributes; // drawing attributes reset
};

// Found by googletest through the namespace of the argument, so that a failing row is reported by
// its event instead of by its raw bytes. The cast to int matters because a std::uint8_t would be
// streamed as a character.
void PrintTo(const ChangeRow &row, std::ostream *os)
{
    *os << "event " << int(row.event);
}

class NetwerkChangedTable : public LocationControllerTest,
                            public ::testing::WithParamInterface<ChangeRow> {};

// Every field the notification can touch starts with a value that differs from each possible
// outcome, so one test body can tell reset, switched and untouched apart for all rows.
TEST_P(NetwerkChangedTable, FollowsTheEventTable)
{
    const ChangeRow row = GetParam();
    Harness h;
    LocationController &w = h.W();
    w.Netwerk = MakeRichLocation();
    // Taken after the assignment above, so that it refers to the rich location and not to the
    // empty one the Harness started with.
    TNetwerk &n = *w.Netwerk;
    // The checks below need a circuit at index 1. The cast with the assertion ends the test if the
    // location is built differently, instead of going on with a null pointer.
    auto *k1 = dynamic_cast<TCircuit *>(n.TakLijst[1].get());
    ASSERT_NE(k1, nullptr);
    k1->Resultaten = {bTemp, bStroom, bMacro};
    k1->Results = std::make_unique<TResults>();
    n.Resultaten = {bTemp, bStroom, bMacro};
    // The slots hold different values and the current ones, 999 and 9, occur in no slot.
    // Afterwards 111 with 1 proves that slot 0 was taken, 333 with 3 that slot 2 was taken, and
    // 999 with 9 that nothing was copied.
    k1->ResultKleuren[0] = 111;
    k1->ResultKleuren[1] = 222;
    k1->ResultKleuren[2] = 333;
    k1->ResultKleur = 999;
    k1->Storingen[0] = 1;
    k1->Storingen[2] = 3;
    k1->Storing = 9;
    k1->EditStrings = {"oude regel"};
    k1->ResultStrings = {"oud resultaat"};
    n.Omgeving->HeatMap->Items.push_back(std::make_unique<THeatmapItem>());
    w.NetwerkMode = nmResult;
    w.ActiveResultaat = bTemp;
    w.ActiveBerekening = bStroom;
    // The two flags start unequal on purpose. Both false then means cleared, both true means set,
    // and this same mixture means that the event left them alone.
    w.Modified = true;
    w.BackupModified = false;
    // Cleared directly before the call, so that work done while setting up is not counted.
    h.Counts = {};
    h.Ui.BusyBegins = 0;

    w.NetwerkChanged(row.event);

    SCOPED_TRACE(::testing::Message() << "event " << int(row.event));
    switch (row.flags) {
    case 'c':
        EXPECT_FALSE(w.Modified);
        EXPECT_FALSE(w.BackupModified);
        break;
    case 's':
        EXPECT_TRUE(w.Modified);
        EXPECT_TRUE(w.BackupModified);
        break;
    default:
        EXPECT_TRUE(w.Modified);
        EXPECT_FALSE(w.BackupModified);
    }

    // 'A' and 'K' differ only in which kinds of result survive. The heat map, the result labels,
    // the mode and the active result are treated alike for both.
    const bool drops = row.dropped != '-';
    EXPECT_EQ(h.Counts.ClearHeatmap, drops ? 1 : 0);
    EXPECT_EQ(n.Omgeving->HeatMap->Items.empty(), drops);
    // With the kind of a calculation (bStroom) the circuits' values go, and with them both the
    // temperature and the maximum-current results; the macro results stay.
    const TBerekeningSet left = row.dropped == 'A'   ? TBerekeningSet{}
                                : row.dropped == 'K' ? TBerekeningSet{bMacro}
                                                     : TBerekeningSet{bTemp, bStroom, bMacro};
    EXPECT_EQ(k1->Resultaten, left);
    EXPECT_EQ(n.Resultaten, left);
    EXPECT_EQ(h.Counts.ClearResultLabels, drops ? 1 : 0);
    EXPECT_EQ(h.Counts.ClearOther, 0);
    if (drops) {
        // Dropping results goes back to slot 0 of colours and faults, the one that goes with
        // bGeen, even for 'K', where the macro results are still there.
        EXPECT_EQ(k1->ResultKleur, 111);
        EXPECT_EQ(k1->Storing, 1);
        EXPECT_EQ(w.ActiveResultaat, bGeen);
        EXPECT_EQ(w.NetwerkMode, nmEdit);
        EXPECT_TRUE(k1->ResultStrings.empty());
    } else if (row.resultMode) {
        // Event 12 starts with ActiveResultaat at bTemp and ActiveBerekening at bStroom. The
        // finished calculation becomes the shown one, so the circuit takes slot 2: colour 333 and
        // fault 3.
        EXPECT_EQ(w.NetwerkMode, nmResult);
        EXPECT_EQ(w.ActiveResultaat, bStroom);
        EXPECT_EQ(k1->ResultKleur, 333);
        EXPECT_EQ(k1->Storing, 3);
    } else {
        EXPECT_EQ(k1->ResultKleur, 999);
        EXPECT_EQ(k1->Storing, 9);
        EXPECT_EQ(w.ActiveResultaat, bTemp);
        EXPECT_EQ(w.NetwerkMode, nmResult);
    }

    EXPECT_EQ(h.Counts.RefreshEdit, row.editLabels ? 1 : 0);
    EXPECT_EQ(h.Counts.RefreshAll, row.allLabels ? 1 : 0);
    EXPECT_EQ(h.Counts.RefreshResult, row.resultMode ? 1 : 0);
    const bool editRebuilt = row.editLabels || row.allLabels;
    // Both sides are booleans, so this checks two ways: the old line must be gone after a rebuild
    // of the edit labels and must still be there without one.
    EXPECT_EQ(k1->EditStrings == TStringList{"oude regel"}, !editRebuilt);
    EXPECT_EQ(h.Counts.ResetTekenAttributen, row.attributes ? 1 : 0);
    // A notification may rebuild labels but must not measure the drawing. Zooming and fitting do
    // that themselves when they need it.
    EXPECT_EQ(h.Counts.SheetExtents + h.Counts.ObjectExtents, 0);

    // The hourglass shows once and is gone again; nothing is drawn.
    EXPECT_EQ(h.Ui.BusyBegins, 1);
    EXPECT_EQ(h.Ui.BusyDepth, 0);
}

// Event 4 is the only row that drops a single kind, and event 12 the only one that enters result
// mode. From 13 on nothing changes, and 255 shows that a number far outside the table is accepted
// and has no effect beyond the hourglass.
INSTANTIATE_TEST_SUITE_P(Events, NetwerkChangedTable,
                         ::testing::Values(
                             //        event flags drop  edit   all    result attrs
                             ChangeRow{0, 'c', 'A', true, false, false, true},
                             ChangeRow{1, 'c', 'A', true, false, false, true},
                             ChangeRow{2, 'c', '-', false, false, false, false},
                             ChangeRow{3, '-', 'A', true, false, false, true},
                             ChangeRow{4, '-', 'K', false, false, false, true},
                             ChangeRow{5, 's', '-', true, false, false, true},
                             ChangeRow{6, 's', 'A', true, false, false, true},
                             ChangeRow{7, 's', '-', false, false, false, false},
                             ChangeRow{8, 's', '-', false, false, false, true},
                             ChangeRow{9, 's', '-', false, true, false, false},
                             ChangeRow{10, '-', '-', false, true, false, true},
                             ChangeRow{11, '-', 'A', true, false, false, true},
                             ChangeRow{12, '-', '-', false, false, true, true},
                             ChangeRow{13, '-', '-', false, false, false, false},
                             ChangeRow{14, '-', '-', false, false, false, false},
                             ChangeRow{15, '-', '-', false, false, false, false},
                             ChangeRow{16, '-', '-', false, false, false, false},
                             ChangeRow{255, '-', '-', false, false, false, false}));

// The events run one after the other on the same window, so each also meets the state left by the
// ones before it. The caller has to ask for the drawing and the action update itself.
TEST_F(LocationControllerTest, NetwerkChangedDrawsNothing)
{
    Harness h;
    h.W().Netwerk = MakeRichLocation();
    h.Ui.Repaints = 0;
    h.Main.Forget();
    for (std::uint8_t event = 0; event <= 13; ++event) {
        h.W().NetwerkChanged(event);
    }
    EXPECT_EQ(h.Ui.Repaints, 0);
    EXPECT_TRUE(h.Main.Applied.empty());
    EXPECT_EQ(h.Main.PanelWrites, 0);
}

// ---- creation --------------------------------------------------------------------------

TEST_F(LocationControllerTest, FormCreateStartsEmptyInEditMode)
{
    CreateDefaultOptions();
    // Set before the Harness is built, because building it creates the form, and that is when the
    // timer takes its interval.
    GlobalOptions->BackupInterval = 5;
    Harness h;
    LocationController &w = h.W();
    ASSERT_NE(w.Netwerk, nullptr);
    EXPECT_TRUE(w.Netwerk->SheetLijst.empty());
    EXPECT_TRUE(w.Tabs().empty());
    EXPECT_EQ(w.SelectedTab(), -1);
    EXPECT_EQ(w.ActiveSheet, nullptr);
    EXPECT_EQ(w.NetwerkMode, nmEdit);
    EXPECT_EQ(w.ActiveResultaat, bGeen);
    EXPECT_EQ(w.ActiveBerekening, bTemp);
    EXPECT_EQ(w.View, DefaultView.get());
    EXPECT_FALSE(w.Modified);
    EXPECT_EQ(w.Paintmode, pmGeen);
    EXPECT_TRUE(w.BackupTimerEnabled);
    // Five minutes in milliseconds: 5 x 60,000 = 300,000.
    EXPECT_EQ(w.BackupTimerInterval, 300000);
    // The action update ran: without sheets only a new sheet can be made.
    EXPECT_TRUE(h.Main.Enabled("NieuwBladAction"));
    EXPECT_FALSE(h.Main.Enabled("PrintDlg"));
    EXPECT_EQ(h.Main.Panels[1], "");
    // The fixture does not restore the options, so the test puts the defaults back for the ones
    // that follow.
    CreateDefaultOptions();
}

// A backup interval beyond what a timer can count (a hand-edited settings file) still opens the
// window; the backup then runs at the longest interval there is.
TEST_F(LocationControllerTest, FormCreateWithAnAbsurdBackupInterval)
{
    CreateDefaultOptions();
    GlobalOptions->BackupInterval = 40000; // minutes: 2,400,000,000 ms
    std::unique_ptr<Harness> h;
    // Held by pointer so that the construction can take place inside the assertion while the
    // object stays available after it. The product of 2,400,000,000 exceeds INT32_MAX, which is
    // 2,147,483,647, and must be capped, not wrapped to a negative interval.
    ASSERT_NO_THROW(h = std::make_unique<Harness>());
    EXPECT_TRUE(h->W().BackupTimerEnabled);
    EXPECT_EQ(h->W().BackupTimerInterval, INT32_MAX);
    EXPECT_NE(h->W().Netwerk, nullptr);
    CreateDefaultOptions();
}

TEST_F(LocationControllerTest, FormCreateTakesTheRecentViewOrFallsBackToTheDefault)
{
    auto view = NewView();
    view->Naam = "Mijn view";
    // The address is taken before ownership moves into ViewList. The view itself does not move, so
    // the pointer stays good for the comparison.
    TView *mine = view.get();
    ViewList.push_back(std::move(view));

    RecentViewNaam = "Mijn view";
    EXPECT_EQ(Harness().W().View, mine);
    EXPECT_EQ(RecentViewNaam, "Mijn view");

    RecentViewNaam = "mijn view"; // case counts
    // A name that matches no view is emptied as well as passed over, so the stale name is not kept
    // for a next window.
    EXPECT_EQ(Harness().W().View, DefaultView.get());
    EXPECT_EQ(RecentViewNaam, "");
}

TEST_F(LocationControllerTest, FormCreateEmptiesAnUnknownRecentReport)
{
    for (const bool exists : {false, true}) {
        RecentReportNaam = "Rapport A";
        Harness h(false);
        // Works on a copy of the Harness context, so that ReportExists can be filled in before the
        // second controller runs FormCreate, the moment at which the recent name is checked.
        LocationContext context = h.W().Context();
        context.ReportExists = [exists](std::string_view naam) {
            return exists && naam == "Rapport A";
        };
        LocationController w(context);
        w.FormCreate();
        EXPECT_EQ(RecentReportNaam, exists ? "Rapport A" : "");
    }
    // Without a report list the name stays.
    RecentReportNaam = "Rapport B";
    Harness h;
    EXPECT_EQ(RecentReportNaam, "Rapport B");
}

// ---- sheets and tabs -------------------------------------------------------------------

TEST_F(LocationControllerTest, FillSheetTabsKeepsARenamedSelectedSheet)
{
    Harness h;
    ThreeSheets(h);
    h.W().SelectTab(1);
    // The name changes while the tab is selected. A refill that found the selected sheet back by
    // its old caption would lose it here.
    SheetAt(h, 1)->Naam = "Dwarsprofiel";
    h.W().FillSheetTabs();
    ASSERT_EQ(h.W().Tabs().size(), 3u);
    EXPECT_EQ(h.W().SelectedTab(), 1);
    EXPECT_EQ(h.W().Tabs()[1].Caption, "Dwarsprofiel");
    EXPECT_EQ(h.W().Tabs()[1].Sheet, SheetAt(h, 1));
}

// After the deletion a tab with index 1 still exists, but it belongs to Blad 3. Keeping the index
// would silently select another sheet, so the selection has to follow the sheet itself and become
// -1 when that sheet is gone.
TEST_F(LocationControllerTest, FillSheetTabsLeavesNoneSelectedWhenTheSelectedSheetIsDeleted)
{
    Harness h;
    ThreeSheets(h);
    h.W().SelectTab(1);
    SheetAt(h, 1)->Deleted = true;
    h.W().FillSheetTabs();
    ASSERT_EQ(h.W().Tabs().size(), 2u);
    EXPECT_EQ(h.W().Tabs()[0].Sheet, SheetAt(h, 0));
    EXPECT_EQ(h.W().Tabs()[1].Sheet, SheetAt(h, 2));
    EXPECT_EQ(h.W().SelectedTab(), -1);
    // ActiveSheet is the caller's business.
    EXPECT_EQ(h.W().ActiveSheet, SheetAt(h, 1));
}

// Three entries, one of them deleted, give number 4. Counting only the two visible sheets would
// give "Blad 3", a name that is already in use.
TEST_F(LocationControllerTest, AddDefaultSheetCountsDeletedSheets)
{
    Harness h;
    ThreeSheets(h);
    SheetAt(h, 1)->Deleted = true;
    h.W().AddDefaultSheet();
    ASSERT_EQ(h.W().Netwerk->SheetLijst.size(), 4u);
    EXPECT_EQ(SheetAt(h, 3)->Naam, "Blad 4");
    EXPECT_EQ(SheetAt(h, 3)->Nr, 4);
    // Three tabs are still there from before the deletion. The caller has to run FillSheetTabs for
    // the new sheet to appear and the deleted one to go.
    EXPECT_EQ(h.W().Tabs().size(), 3u); // tabs are not rebuilt here
}

// A lookup that fails changes nothing: neither the selected tab nor ActiveSheet.
TEST_F(LocationControllerTest, ShowSheetByNameComparesWithCase)
{
    Harness h;
    ThreeSheets(h);
    h.W().ShowSheetByName("blad 2");
    EXPECT_EQ(h.W().SelectedTab(), -1);
    EXPECT_EQ(h.W().ActiveSheet, nullptr);
    h.W().ShowSheetByName("Blad 2");
    EXPECT_EQ(h.W().SelectedTab(), 1);
    EXPECT_EQ(h.W().ActiveSheet, SheetAt(h, 1));
    h.W().ShowSheet(SheetAt(h, 2));
    EXPECT_EQ(h.W().ActiveSheet, SheetAt(h, 2));
    // This sheet is not part of the location, so no tab carries it. ShowSheet then keeps the
    // current sheet instead of making a foreign one active.
    TSheet elsewhere;
    h.W().ShowSheet(&elsewhere);
    EXPECT_EQ(h.W().ActiveSheet, SheetAt(h, 2));
}

// A move exchanges the two list entries that belong to neighbouring tabs, which need not be
// neighbours in the list. With s1, s2, s3 (deleted), s4 the tabs are s1, s2, s4; moving tab 1 to
// the right swaps list places 1 and 3 and gives s1, s4, s3, s2. The selection goes along with the
// moved sheet.
TEST_F(LocationControllerTest, MoveSheetTabSwapsSheetsAndLeavesDeletedOnesInPlace)
{
    Harness h;
    ThreeSheets(h);
    AddSheet(*h.W().Netwerk, "Blad 4");
    TSheet *s1 = SheetAt(h, 0);
    TSheet *s2 = SheetAt(h, 1);
    TSheet *s3 = SheetAt(h, 2);
    TSheet *s4 = SheetAt(h, 3);
    s3->Deleted = true;
    h.W().FillSheetTabs(); // tabs: Blad 1, Blad 2, Blad 4
    h.W().SelectTab(1);
    h.Ui.Repaints = 0;
    h.Main.Forget();

    h.W().MoveSheetTab(1);
    EXPECT_EQ(h.W().SelectedTab(), 2);
    EXPECT_EQ(h.W().Tabs()[1].Sheet, s4);
    EXPECT_EQ(h.W().Tabs()[2].Sheet, s2);
    EXPECT_EQ(SheetAt(h, 0), s1);
    EXPECT_EQ(SheetAt(h, 1), s4);
    EXPECT_EQ(SheetAt(h, 2), s3); // the deleted sheet stays where it was
    EXPECT_EQ(SheetAt(h, 3), s2);

    h.W().MoveSheetTab(1); // at the end: nothing
    EXPECT_EQ(h.W().SelectedTab(), 2);
    EXPECT_EQ(SheetAt(h, 3), s2);
    h.W().MoveSheetTab(2); // not a direction
    EXPECT_EQ(h.W().SelectedTab(), 2);

    h.W().SelectTab(0);
    h.W().MoveSheetTab(-1); // at the start: nothing
    EXPECT_EQ(h.W().SelectedTab(), 0);
    EXPECT_EQ(SheetAt(h, 0), s1);

    // The tabs are now s1, s4, s2 and the first is selected, so this swaps list places 0 and 1,
    // which do lie next to each other.
    h.W().MoveSheetTab(1);
    EXPECT_EQ(SheetAt(h, 0), s4);
    EXPECT_EQ(SheetAt(h, 1), s1);

    // Moving neither draws nor tells the main window.
    h.Ui.Repaints = 0;
    h.Main.Forget();
    h.W().MoveSheetTab(-1);
    EXPECT_EQ(h.Ui.Repaints, 0);
    EXPECT_TRUE(h.Main.Applied.empty());
}

TEST_F(LocationControllerTest, MoveSheetTabWithoutASelectedTabDoesNothing)
{
    Harness h;
    ThreeSheets(h);
    h.W().MoveSheetTab(1);
    EXPECT_EQ(SheetAt(h, 0)->Naam, "Blad 1");
    EXPECT_EQ(h.W().SelectedTab(), -1);
}

// A zoom of 0 marks a sheet that has not been shown yet. Selecting such a sheet measures it once
// and fits it; after that the zoom and centre stored in the sheet are used again.
TEST_F(LocationControllerTest, ANeverShownSheetIsFittedAShownOneKeepsItsZoom)
{
    Harness h;
    ThreeSheets(h);
    AddCircuit(*h.W().Netwerk, "K1", 0, 1000, SheetAt(h, 0));
    h.Counts = {};
    h.W().SelectTab(0);
    EXPECT_EQ(h.Counts.SheetExtents, 1);
    const TSheetZoom fitted = SheetAt(h, 0)->NetwerkSheet;
    EXPECT_GT(fitted.Z, 0.0f);

    h.W().SetZoom(2.0, 123, 456);
    h.W().SelectTab(1);
    // Cleared after leaving the sheet, because showing tab 1 for the first time does a fit of its
    // own and would be counted too.
    h.Counts = {};
    h.W().SelectTab(0);
    EXPECT_EQ(h.Counts.SheetExtents, 0);
    EXPECT_FLOAT_EQ(SheetAt(h, 0)->NetwerkSheet.Z, 2.0f);
    EXPECT_EQ(SheetAt(h, 0)->NetwerkSheet.M, (TPoint{123, 456}));
}

// As long as the width or the height is zero, the zoom must stay 0. Any other value would mark the
// sheet as shown, and the fit would not be made up for once the size is known.
TEST_F(LocationControllerTest, AFitWaitsForADrawingAreaWithASize)
{
    Harness h;
    AddSheet(*h.W().Netwerk, "Blad 1");
    AddCircuit(*h.W().Netwerk, "K1", 0, 1000, SheetAt(h, 0));
    h.W().FillSheetTabs();
    h.W().SelectTab(0); // not shown yet: no size
    EXPECT_EQ(SheetAt(h, 0)->NetwerkSheet.Z, 0.0f);
    EXPECT_EQ(h.Main.Panels[1], "");
    h.W().SetViewSize(0, 300); // minimised: still no size
    // Zooming in is ignored too while the sheet still waits for its fit.
    h.W().MZoomIn();
    EXPECT_EQ(SheetAt(h, 0)->NetwerkSheet.Z, 0.0f);

    // The paint brings the real size along and carries out the pending fit, including the zoom
    // panel.
    h.W().PrepareForPaint(800, 600);
    const float z = SheetAt(h, 0)->NetwerkSheet.Z;
    EXPECT_GT(z, MinZoom);
    TRect r;
    // The expected centre comes from the same extents function that the fit relies on, so the test
    // holds whatever size the drawn circuit turns out to have.
    ASSERT_TRUE(GetSheetExtents(*h.W().Netwerk, SheetAt(h, 0), false, false, r));
    EXPECT_EQ(SheetAt(h, 0)->NetwerkSheet.M,
              (TPoint{MidpointInt(r.Left, r.Right), MidpointInt(r.Top, r.Bottom)}));
    EXPECT_EQ(h.Main.Panels[1], ZoomPercentText(z));
}

// ---- object dialogs --------------------------------------------------------------------

struct DialogRow {
    const char *object; // "lijn", "circuit", "warmtebron", "meetpunt", "tak"
    std::uint8_t formKind;
    const char *dialog; // nullptr: none
    // Looked at only in rows without a dialog. In the other rows the answer is that of the dialog
    // itself, which the test sets to 7.
    std::int32_t result;
};

void PrintTo(const DialogRow &row, std::ostream *os)
{
    *os << row.object << " kind " << int(row.formKind);
}

class ShowTakDialogTable : public LocationControllerTest,
                           public ::testing::WithParamInterface<DialogRow> {};

// Kind 0 lets the object decide; kinds 1, 2 and 3 force the Circuit, Warmtebron and Meetpunt
// dialog on a circuit, whatever it is.
TEST_P(ShowTakDialogTable, ChoosesTheDialog)
{
    const DialogRow row = GetParam();
    Harness h;
    // Differs from the 0 and 2 that ShowTakDialog returns by itself, so a 7 can only have come
    // through from the dialog.
    h.Factory.Result = 7;
    TNetwerk &n = *h.W().Netwerk;
    std::unique_ptr<TTak> tak;
    const std::string object = row.object;
    if (object == "lijn") {
        tak = CreateVerbinding(&n);
    } else if (object == "tak") {
        tak = std::make_unique<TTak>();
    } else {
        auto circuit = CreateCircuit(&n);
        // With zero conductors it is the name of the cable type that tells a heat source from a
        // measuring point; with three conductors the object is an ordinary circuit.
        circuit->Kabeltype->n_cond = object == "circuit" ? 3 : 0;
        circuit->Kabeltype->Naam = object == "warmtebron" ? "Warmtebron stadsverwarming"
                                   : object == "meetpunt" ? "Meetpunt"
                                                          : "XLPE";
        circuit->bWarmteBronWarmte = false;
        tak = std::move(circuit);
    }
    TTakPresentatie presentatie;
    const std::int32_t result = h.W().ShowTakDialog(tak.get(), &presentatie, false, row.formKind);
    if (row.dialog == nullptr) {
        EXPECT_EQ(result, row.result);
        EXPECT_TRUE(h.Log.Calls.empty());
        // The choice is made before a dialog is created, so a refused object or kind leaves no
        // dialog behind.
        EXPECT_TRUE(h.Factory.Created.empty());
        return;
    }
    EXPECT_EQ(result, 7);
    ASSERT_EQ(h.Log.Calls.size(), 2u);
    EXPECT_EQ(h.Log.Calls[0], std::string(row.dialog) + " SetUp");
    EXPECT_EQ(h.Log.Calls[1], std::string(row.dialog) + " ShowModal");
    EXPECT_EQ(h.Log.Objects[0], tak.get());
    EXPECT_FALSE(h.Log.Editable[0]);
    // Set up under the hourglass, shown with the normal cursor.
    EXPECT_EQ(h.Log.BusyDepthAtSetUp[0], 1);
    EXPECT_EQ(h.Log.BusyDepthAtShow[0], 0);
}

// A connection gives 0 for both kinds tried, and a plain TTak, which is neither connection nor
// circuit, gives 2. Kinds 4 and 9 stand for unknown numbers: they give 0 and open nothing.
INSTANTIATE_TEST_SUITE_P(
    Dispatch, ShowTakDialogTable,
    ::testing::Values(
        DialogRow{"lijn", 0, nullptr, 0}, DialogRow{"lijn", 1, nullptr, 0},
        DialogRow{"tak", 0, nullptr, 2}, DialogRow{"tak", 1, nullptr, 2},
        DialogRow{"circuit", 0, "Circuit", 0}, DialogRow{"warmtebron", 0, "Warmtebron", 0},
        DialogRow{"meetpunt", 0, "Meetpunt", 0}, DialogRow{"warmtebron", 1, "Circuit", 0},
        DialogRow{"circuit", 2, "Warmtebron", 0}, DialogRow{"circuit", 3, "Meetpunt", 0},
        DialogRow{"circuit", 4, nullptr, 0}, DialogRow{"meetpunt", 9, nullptr, 0}));

// The second controller is built from the context of the first, and that is how the two come to
// use the same dialogs. The first window takes its turn again at the end, to show that the second
// has not replaced them.
TEST_F(LocationControllerTest, EachDialogIsMadeOnceAndSharedByWindows)
{
    Harness h;
    TNetwerk &n = *h.W().Netwerk;
    auto circuit = CreateCircuit(&n);
    circuit->Kabeltype->n_cond = 3;
    auto tekst = CreateTekst(&n);
    auto buisbank = CreateBuisbank(&n);
    auto legenda = CreateLegenda(&n);
    LocationController second(h.W().Context());
    second.FormCreate();
    for (LocationController *w : {&h.W(), &second, &h.W()}) {
        EXPECT_EQ(w->ShowTakDialog(circuit.get(), nullptr, true, 0), 1);
        EXPECT_EQ(w->ShowTekstDialog(tekst.get(), nullptr), 1);
        EXPECT_EQ(w->ShowBuisbankDialog(buisbank.get(), nullptr), 1);
        EXPECT_EQ(w->ShowLegendaDialog(legenda.get(), nullptr), 1);
    }
    EXPECT_EQ(h.Factory.Created,
              (std::map<std::string, std::int32_t>{
                  {"Circuit", 1}, {"Tekst", 1}, {"Buisbank", 1}, {"Legenda", 1}}));
    // Three rounds of four dialogs with two calls each, SetUp and ShowModal: 3 x 4 x 2 = 24.
    EXPECT_EQ(h.Log.Calls.size(), 24u);
    // Objects has one entry per dialog shown, while Calls has two, so index 1 is the second dialog
    // of the first round.
    EXPECT_EQ(h.Log.Objects[1], tekst.get());
    EXPECT_EQ(h.Log.Objects[2], buisbank.get());
    EXPECT_EQ(h.Log.Objects[3], legenda.get());
    EXPECT_EQ(h.Ui.BusyDepth, 0);
}

// ---- zoom ------------------------------------------------------------------------------

TEST_F(LocationControllerTest, ZoomInStopsAt400PercentAndDisablesZoomIn)
{
    Harness h;
    ThreeSheets(h);
    h.W().SelectTab(0);
    h.W().SetZoom(3.0, 0, 0);
    EXPECT_TRUE(h.Main.Enabled("InzoomenAction"));
    // The step reaches the upper limit, and the command must be disabled by that same step, so the
    // actions are updated with the zoom as it is after limiting.
    h.W().MZoomIn();
    EXPECT_FLOAT_EQ(SheetAt(h, 0)->NetwerkSheet.Z, 4.0f);
    EXPECT_FALSE(h.Main.Enabled("InzoomenAction"));
    EXPECT_TRUE(h.Main.Enabled("UitzoomenAction"));
    EXPECT_EQ(h.Main.Panels[1], "400 %");
}

// The lower limit mirrors the upper one: the step out is accepted but has no effect, and only the
// opposite command stays enabled. SetZoom brings the commands and the panel up to date as well.
TEST_F(LocationControllerTest, ZoomOutStaysAt1PercentAndDisablesZoomOut)
{
    Harness h;
    ThreeSheets(h);
    h.W().SelectTab(0);
    h.W().SetZoom(0.01, 0, 0);
    h.W().MZoomOut();
    EXPECT_FLOAT_EQ(SheetAt(h, 0)->NetwerkSheet.Z, 0.01f);
    EXPECT_FALSE(h.Main.Enabled("UitzoomenAction"));
    EXPECT_TRUE(h.Main.Enabled("InzoomenAction"));
    EXPECT_EQ(h.Main.Panels[1], "1 %");
    h.W().SetZoom(1.0, 0, 0);
    EXPECT_EQ(h.Main.Panels[1], "100 %");
    EXPECT_TRUE(h.Main.Enabled("UitzoomenAction"));
}

// At zoom 1 the point lies 100 right of the centre and 40 above it in pixels. At zoom 2 the same
// pixels cover 50 and 20 units, so the centre must move to (50, -20): (100 - 50) x 2 = 100 and
// (-40 + 20) x 2 = -40.
TEST_F(LocationControllerTest, ZoomAboutPointKeepsThePointUnderItsPixel)
{
    Harness h;
    ThreeSheets(h);
    h.W().SelectTab(0);
    h.W().SetZoom(1.0, 0, 0);
    const TPoint before = SheetToPixel(SheetAt(h, 0)->NetwerkSheet, 100, -40);
    h.W().ZoomAboutPoint(2.0, 100, -40);
    const TSheetZoom &v = SheetAt(h, 0)->NetwerkSheet;
    EXPECT_FLOAT_EQ(v.Z, 2.0f);
    EXPECT_EQ(v.M, (TPoint{50, -20}));
    EXPECT_EQ(SheetToPixel(v, 100, -40), before);
}

// At a limit the zoom does not change, so the centre may not either. Working with the requested
// factor instead of the one achieved would shift x from 100 to 300 - 200 / 1.414, about 159, and
// the view would creep with every further attempt.
TEST_F(LocationControllerTest, ZoomAboutPointAt400PercentChangesNothing)
{
    Harness h;
    ThreeSheets(h);
    h.W().SelectTab(0);
    h.W().SetZoom(4.0, 100, 50);
    h.W().ZoomAboutPoint(std::numbers::sqrt2, 300, 400);
    EXPECT_FLOAT_EQ(SheetAt(h, 0)->NetwerkSheet.Z, 4.0f);
    EXPECT_EQ(SheetAt(h, 0)->NetwerkSheet.M, (TPoint{100, 50}));
    // And at 1 % the other way round.
    h.W().SetZoom(0.01, 100, 50);
    h.W().ZoomAboutPoint(0.5, 300, 400);
    EXPECT_FLOAT_EQ(SheetAt(h, 0)->NetwerkSheet.Z, 0.01f);
    EXPECT_EQ(SheetAt(h, 0)->NetwerkSheet.M, (TPoint{100, 50}));
}

TEST_F(LocationControllerTest, ZoomCornerShowsAQuarterOfTheView)
{
    Harness h;
    ThreeSheets(h);
    h.W().SelectTab(0);
    h.W().SetZoom(1.0, 0, 0);
    const TSheetZoom &v = SheetAt(h, 0)->NetwerkSheet;
    // 800 x 600 pixels at zoom 1 around the origin. Y grows downwards, so the bottom half has the
    // positive values.
    ASSERT_EQ(v.ShownViewPort, (TRect{-400, -300, 400, 300}));

    // 0 and 5 lie just outside the corner numbers and are ignored.
    h.W().MZoomCorner(0);
    EXPECT_FLOAT_EQ(v.Z, 1.0f);
    h.W().MZoomCorner(5);
    EXPECT_FLOAT_EQ(v.Z, 1.0f);

    h.W().MZoomCorner(3);
    // Corner 3 is the part from (-400, 0) to (0, 300), with its centre at (-200, 150).
    EXPECT_EQ(v.M, (TPoint{-200, 150}));
    // Both edges count, so 400 units wide is taken as 401. The height decides: 600 / 301 is about
    // 1.993 against 1.995 for the width, and 0.9 of it leaves a margin, about 1.794. The view then
    // spans roughly -423 to 23 across and -17 to 317 down.
    EXPECT_FLOAT_EQ(v.Z, static_cast<float>(0.9 * std::min(800.0 / 401.0, 600.0 / 301.0)));
    // The new view holds the bottom-left quarter and lies in the bottom-left half-plane.
    EXPECT_LE(v.ShownViewPort.Left, -400);
    EXPECT_GE(v.ShownViewPort.Bottom, 300);
    EXPECT_LT(v.ShownViewPort.Right, 400);
    EXPECT_GT(v.ShownViewPort.Top, -300);
}

// Counting both edges makes a single point 1 unit wide, so there is no division by zero. The
// result, 0.9 x 600 = 540, is then cut back to 4.
TEST_F(LocationControllerTest, ZoomToRectOverAPointIsClampedTo400Percent)
{
    Harness h;
    ThreeSheets(h);
    h.W().SelectTab(0);
    h.W().ZoomToRect(70, 30, 70, 30);
    EXPECT_FLOAT_EQ(SheetAt(h, 0)->NetwerkSheet.Z, 4.0f);
    EXPECT_EQ(SheetAt(h, 0)->NetwerkSheet.M, (TPoint{70, 30}));
    h.W().ZoomToRect(100, 50, -100, -50); // corners in any order
    // The corners are put in order first. The size becomes 201 by 101, the width decides with 800
    // / 201, and 0.9 of that is about 3.58, which stays under the limit.
    EXPECT_EQ(SheetAt(h, 0)->NetwerkSheet.M, (TPoint{0, 0}));
    EXPECT_FLOAT_EQ(SheetAt(h, 0)->NetwerkSheet.Z,
                    static_cast<float>(0.9 * std::min(800.0 / 201.0, 600.0 / 101.0)));
}

// An empty sheet has no extents to fit to, so a fixed view takes their place. It applies to the
// first showing as well as to the explicit command, and it replaces a zoom and centre set earlier.
TEST_F(LocationControllerTest, ZoomFullOnAnEmptySheetShowsTheOriginAtHalfScale)
{
    Harness h;
    ThreeSheets(h);
    h.W().SelectTab(0);
    EXPECT_FLOAT_EQ(SheetAt(h, 0)->NetwerkSheet.Z, 0.5f);
    h.W().SetZoom(2.0, 500, 500);
    h.W().MZoomFull();
    EXPECT_FLOAT_EQ(SheetAt(h, 0)->NetwerkSheet.Z, 0.5f);
    EXPECT_EQ(SheetAt(h, 0)->NetwerkSheet.M, (TPoint{0, 0}));
}

TEST_F(LocationControllerTest, ZoomVolgendGeselecteerdWalksTheSelectedObjects)
{
    Harness h;
    ThreeSheets(h);
    TNetwerk &n = *h.W().Netwerk;
    // Buried, so that each circuit has a place of its own in the cross-section.
    n.Omgeving->Lay = lBurriedNoDrying;
    std::vector<TCircuit *> circuits;
    for (const double x : {-4000.0, 0.0, 4000.0}) {
        TCircuit *c = AddCircuit(n, "K" + std::to_string(circuits.size()), x, 1000, SheetAt(h, 0));
        c->Selected = true;
        circuits.push_back(c);
    }
    // Not selected and beyond the others, so a walk over all objects would stop here and fail the
    // comparison.
    AddCircuit(n, "Niet geselecteerd", 8000, 1000, SheetAt(h, 0));
    h.W().SelectTab(0);

    const auto centreOf = [&](const TCircuit *c) {
        TRect r;
        // EXPECT and not ASSERT, because a failing ASSERT leaves with a plain return, which a
        // lambda that returns a TPoint does not allow.
        EXPECT_TRUE(GetObjectExtents(n, *c, SheetAt(h, 0), false, r));
        return TPoint{MidpointInt(r.Left, r.Right), MidpointInt(r.Top, r.Bottom)};
    };
    // The three objects are told apart by where the view is centred.
    ASSERT_LT(centreOf(circuits[0]).X, centreOf(circuits[1]).X);
    ASSERT_LT(centreOf(circuits[1]).X, centreOf(circuits[2]).X);
    // The walk moves on before it zooms, so the first call goes to the second object. After the
    // third it starts again at the first.
    for (const std::size_t expected : {1u, 2u, 0u, 1u}) {
        h.W().MZoomVolgendGeselecteerd();
        EXPECT_EQ(SheetAt(h, 0)->NetwerkSheet.M, centreOf(circuits[expected]));
    }

    // With one selected object that object every time.
    circuits[0]->Selected = false;
    circuits[2]->Selected = false;
    for (int i = 0; i < 3; ++i) {
        h.W().MZoomVolgendGeselecteerd();
        EXPECT_EQ(SheetAt(h, 0)->NetwerkSheet.M, centreOf(circuits[1]));
    }
}

// The search begins at the tab after the selected one, goes round and ends with the selected tab
// itself. From tab 1 the order is 2, 0, 1.
TEST_F(LocationControllerTest, ZoomGeselecteerdVolgendeBladTriesTheSelectedTabLast)
{
    Harness h;
    ThreeSheets(h);
    TNetwerk &n = *h.W().Netwerk;
    TCircuit *onFirst = AddCircuit(n, "K1", 0, 1000, SheetAt(h, 0));
    TCircuit *onSecond = AddCircuit(n, "K2", 2000, 1000, SheetAt(h, 1));
    h.W().SelectTab(1);

    onFirst->Selected = true;
    onSecond->Selected = true;
    h.W().MZoomGeselecteerdVolgendeBlad(); // tab 2 has none, wraps to tab 0
    EXPECT_EQ(h.W().SelectedTab(), 0);
    EXPECT_EQ(h.W().ActiveSheet, SheetAt(h, 0));

    h.W().MZoomGeselecteerdVolgendeBlad(); // from tab 0 the next one is tab 1
    EXPECT_EQ(h.W().SelectedTab(), 1);

    onFirst->Selected = false;
    h.W().MZoomGeselecteerdVolgendeBlad(); // only the selected tab itself, tried last
    EXPECT_EQ(h.W().SelectedTab(), 1);
    EXPECT_EQ(h.W().ActiveSheet, SheetAt(h, 1));

    onSecond->Selected = false;
    h.Counts = {};
    h.W().MZoomGeselecteerdVolgendeBlad();
    EXPECT_EQ(h.W().SelectedTab(), 1);
    // With nothing selected on any tab the window stays where it is, and not even the extents are
    // worked out.
    EXPECT_EQ(h.Counts.SheetExtents, 0);
}

// A selection without a size of its own (a line) still brings its sheet into view: the window
// draws the sheet it switched to, at the zoom that sheet was left with.
TEST_F(LocationControllerTest, ZoomGeselecteerdVolgendeBladDrawsTheSheetItSwitchesTo)
{
    Harness h;
    ThreeSheets(h);
    TNetwerk &n = *h.W().Netwerk;
    // A selected connection has no extents of its own here, so there is nothing to zoom to,
    // although its sheet does count as having a selection.
    AddVerbinding(n, "Lijn", SheetAt(h, 1))->Selected = true;
    h.W().SelectTab(1);
    h.W().SetZoom(1.5, 10, 20);
    h.W().SelectTab(0);
    h.Ui.Repaints = 0;
    h.Main.Forget();

    h.W().MZoomGeselecteerdVolgendeBlad();
    EXPECT_EQ(h.W().SelectedTab(), 1);
    EXPECT_EQ(h.W().ActiveSheet, SheetAt(h, 1));
    // One repaint for the whole command. None would leave the previous sheet on screen under the
    // newly selected tab.
    EXPECT_EQ(h.Ui.Repaints, 1);
    EXPECT_FLOAT_EQ(SheetAt(h, 1)->NetwerkSheet.Z, 1.5f);
    EXPECT_EQ(SheetAt(h, 1)->NetwerkSheet.M, (TPoint{10, 20}));
    EXPECT_EQ(h.Main.Panels[1], "150 %");

    // A sheet never shown is fitted instead.
    AddVerbinding(n, "Lijn 3", SheetAt(h, 2))->Selected = true;
    h.Ui.Repaints = 0;
    h.W().MZoomGeselecteerdVolgendeBlad();
    EXPECT_EQ(h.W().ActiveSheet, SheetAt(h, 2));
    // Sheet 3 holds only a connection, so the fit finds no extents and falls back to the half
    // scale of an empty sheet.
    EXPECT_FLOAT_EQ(SheetAt(h, 2)->NetwerkSheet.Z, 0.5f);
    EXPECT_EQ(h.Ui.Repaints, 1);
}

// No tab is selected, so SelectedTab is -1 and the search runs from tab 0. That one has no
// selection, which makes tab 1 the first hit even though tab 2 qualifies too.
TEST_F(LocationControllerTest, ZoomGeselecteerdVolgendeBladWithoutATabStartsAtTheFirst)
{
    Harness h;
    ThreeSheets(h);
    TNetwerk &n = *h.W().Netwerk;
    AddCircuit(n, "K2", 0, 1000, SheetAt(h, 1))->Selected = true;
    AddCircuit(n, "K3", 0, 1000, SheetAt(h, 2))->Selected = true;
    h.W().MZoomGeselecteerdVolgendeBlad();
    EXPECT_EQ(h.W().SelectedTab(), 1);
    EXPECT_GT(SheetAt(h, 1)->NetwerkSheet.Z, 0.0f);
}

// Unlike MZoomFull, which falls back to the origin at half scale, zooming to an empty selection
// keeps the user's view.
TEST_F(LocationControllerTest, ZoomGeselecteerdWithNothingSelectedKeepsTheZoom)
{
    Harness h;
    ThreeSheets(h);
    AddCircuit(*h.W().Netwerk, "K1", 0, 1000, SheetAt(h, 0));
    h.W().SelectTab(0);
    h.W().SetZoom(1.5, 10, 20);
    h.W().MZoomGeselecteerd();
    EXPECT_FLOAT_EQ(SheetAt(h, 0)->NetwerkSheet.Z, 1.5f);
    EXPECT_EQ(SheetAt(h, 0)->NetwerkSheet.M, (TPoint{10, 20}));
}

// No sheet was added, so ActiveSheet is null in every call below. Each command has to check that
// before it touches a zoom.
TEST_F(LocationControllerTest, ZoomCommandsWithoutASheetDoNothing)
{
    Harness h;
    h.Main.Forget();
    h.Ui.Repaints = 0;
    h.W().MZoomIn();
    h.W().MZoomOut();
    h.W().MZoomCorner(1);
    h.W().MZoomFull();
    h.W().MZoomVolgendGeselecteerd();
    h.W().MZoomGeselecteerd();
    h.W().ScrollBy(10, 10);
    h.W().ZoomAboutPoint(2.0, 0, 0);
    EXPECT_TRUE(h.Main.Applied.empty());
    EXPECT_EQ(h.Ui.Repaints, 0);
    // Painting without a sheet still repaints and empties the zoom panel.
    h.W().DrawNetwork();
    EXPECT_EQ(h.Ui.Repaints, 1);
    EXPECT_EQ(h.Main.Panels[1], "");
}

// Text macros that run out of their budget: the remaining texts show their lines marked as not
// run, and the user gets one message for the whole refresh, not one per text.
TEST_F(LocationControllerTest, ASpentMacroBudgetIsToldOncePerRefresh)
{
    Harness h;
    ThreeSheets(h);
    TNetwerk &n = *h.W().Netwerk;
    for (const char *text : {"Eerste", "Tweede", "Derde"}) {
        AddTekst(n, text, 0, -200, SheetAt(h, 0));
    }
    h.Macros.SpendBudget = true;
    h.Messages.Boxes.clear();
    // Event 5 rebuilds the edit labels, which is what runs the text macros.
    h.W().NetwerkChanged(5);
    // The first text uses up the budget, so the macros of the other two are not run at all.
    EXPECT_EQ(h.Macros.Runs, 1);
    ASSERT_EQ(h.Messages.Boxes.size(), 1u);
    EXPECT_EQ(h.Messages.Boxes[0].Type, MsgDlgType::Warning);
    EXPECT_EQ(h.Messages.Boxes[0].Text,
              "De tekstmacro's van deze locatie zijn gestopt: samen mogen ze niet meer dan "
              "10000000 tekens tonen.\nDe overige teksten tonen hun macro, gemarkeerd als niet "
              "uitgevoerd.");
    // All three texts are marked, including the one whose macro used up the budget. The marker
    // comes first, followed by the unexpanded line.
    for (const auto &tekst : n.TekstLijst) {
        EXPECT_EQ(tekst->Strings, (TStringList{"[niet uitgevoerd]", tekst->Tekst[0]}));
    }
    // Every refresh starts with a new budget and tells again, once.
    h.W().MViewStandaardView();
    EXPECT_EQ(h.Macros.Runs, 2);
    EXPECT_EQ(h.Messages.Boxes.size(), 2u);
    // Within the budget nothing is said.
    h.Macros.SpendBudget = false;
    h.W().MViewStandaardView();
    EXPECT_EQ(h.Messages.Boxes.size(), 2u);
    EXPECT_EQ(n.TekstLijst[2]->Strings, TStringList{"Derde"});
}

// Moving the view must stay cheap: no labels, macros, heat map or extents are worked out again,
// only the stored zoom changes and a repaint is requested.
TEST_F(LocationControllerTest, ZoomAndScrollOnlyChangeTheViewAndRepaint)
{
    Harness h;
    ThreeSheets(h);
    TNetwerk &n = *h.W().Netwerk;
    AddCircuit(n, "K1", 0, 1000, SheetAt(h, 0))->Selected = true;
    AddTekst(n, "Tekst", 0, -200, SheetAt(h, 0));
    AddLegenda(n, 500, -500, 900, -300, SheetAt(h, 0));
    n.Omgeving->HeatMap->Items.push_back(std::make_unique<THeatmapItem>());
    h.W().SelectTab(0);
    h.W().NetwerkChanged(5);
    // Without this check the zeros further down would also pass if the counters did not see the
    // label work at all.
    EXPECT_GT(h.Macros.Runs, 0); // the counters see label work
    h.Counts = {};
    h.Macros.Runs = 0;
    h.Ui.Repaints = 0;

    LocationController &w = h.W();
    w.MZoomIn();
    w.MZoomOut();
    w.ZoomBy(1.5);
    w.ZoomAboutPoint(0.8, 100, 100);
    w.SetZoom(0.7, 40, 40);
    w.ScrollHorizontal(25);
    w.ScrollVertical(-25);
    w.ScrollBy(7, 9);
    w.MZoomCorner(2);
    w.ZoomDefault();
    w.SetViewSize(1024, 768);
    w.PrepareForPaint(1024, 768);

    EXPECT_EQ(h.Counts.Total(), 0);
    EXPECT_EQ(h.Macros.Runs, 0);
    EXPECT_EQ(n.Omgeving->HeatMap->Items.size(), 1u);
    // One for each of the ten zoom and scroll calls. PrepareForPaint belongs to a paint already
    // under way and may not ask for another.
    EXPECT_EQ(h.Ui.Repaints, 10); // every step but the resize and the paint itself

    // Fitting and zooming to the selection need the extents, once each.
    w.MZoomFull();
    w.MZoomGeselecteerd();
    EXPECT_EQ(h.Counts.SheetExtents, 2);
    // The total equals the sheet extents, so neither command measured objects separately or did
    // any label work.
    EXPECT_EQ(h.Counts.Total(), 2);
}

// The centre moves by pixels divided by zoom: at 0.5, 100 pixels are 200 units and -50 pixels are
// -100. The last step adds (-200, 200) to (200, -100), which gives (0, 100).
TEST_F(LocationControllerTest, ScrollMovesTheViewByPixels)
{
    Harness h;
    ThreeSheets(h);
    h.W().SelectTab(0);
    h.W().SetZoom(0.5, 0, 0);
    h.W().ScrollHorizontal(100);
    EXPECT_EQ(SheetAt(h, 0)->NetwerkSheet.M, (TPoint{200, 0}));
    h.W().ScrollVertical(-50);
    EXPECT_EQ(SheetAt(h, 0)->NetwerkSheet.M, (TPoint{200, -100}));
    h.W().ScrollBy(-100, 100);
    EXPECT_EQ(SheetAt(h, 0)->NetwerkSheet.M, (TPoint{0, 100}));
}

// A window that is not the active one repaints when zoomed, but leaves the main window's zoom
// commands and zoom panel to the active window.
TEST_F(LocationControllerTest, ABackgroundWindowLeavesTheZoomStateAlone)
{
    Harness h;
    ThreeSheets(h);
    h.W().SelectTab(0);
    // Close enough to the upper limit that one step in reaches it. If the background window did
    // write its state, the zoom-in command would be disabled.
    h.W().SetZoom(3.9, 0, 0);
    h.Main.Active = false;
    h.Main.Forget();
    h.Ui.Repaints = 0;
    h.W().MZoomIn();
    h.W().ScrollBy(10, 0);
    h.W().DrawNetwork();
    h.W().MZoomFull();
    h.W().SelectTab(1);
    // One repaint for each of the five calls since the reset, the tab change with its first fit
    // included.
    EXPECT_EQ(h.Ui.Repaints, 5);
    EXPECT_TRUE(h.Main.Applied.empty());
    EXPECT_EQ(h.Main.PanelWrites, 0);

    // Activating it brings everything in line.
    h.Main.Active = true;
    h.W().FormActivate();
    // The panel must show the zoom of the sheet that is active now, not that of the sheet on which
    // the background window was zoomed.
    EXPECT_EQ(h.Main.Panels[1], ZoomPercentText(SheetAt(h, 1)->NetwerkSheet.Z));
    EXPECT_TRUE(h.Main.Enabled("InzoomenAction"));
    EXPECT_EQ(h.Main.Populated, 1);
}

// The flag holds back only the repaint. Zoom and viewport are still brought up to date: at zoom 2
// the 800 x 600 pixels cover 400 x 300 units.
TEST_F(LocationControllerTest, ZoomWhileReadingAFileDoesNotRepaint)
{
    Harness h;
    ThreeSheets(h);
    h.W().SelectTab(0);
    h.Ui.Repaints = 0;
    h.W().OpeningNetwork = true;
    h.W().SetZoom(2.0, 0, 0);
    EXPECT_EQ(h.Ui.Repaints, 0);
    EXPECT_EQ(SheetAt(h, 0)->NetwerkSheet.ShownViewPort, (TRect{-200, -150, 200, 150}));
    h.W().OpeningNetwork = false;
    // The same values as before still cause a repaint, so SetZoom does not skip an unchanged zoom.
    // That makes it usable for drawing once reading is done.
    h.W().SetZoom(2.0, 0, 0);
    EXPECT_EQ(h.Ui.Repaints, 1);
}

// ---- action update ---------------------------------------------------------------------

TEST_F(LocationControllerTest, OnlyTheActiveWindowOrAForcedCallWritesTheActions)
{
    Harness h;
    ThreeSheets(h);
    h.Main.Active = false;
    h.Main.Forget();
    h.W().AbleNetworkActionsAndStatusBar(false);
    // A selection command ends in the same action update and must respect the inactive window as
    // well.
    h.W().MSelecteerVorig();
    EXPECT_TRUE(h.Main.Applied.empty());
    EXPECT_EQ(h.Main.PanelWrites, 0);

    h.W().AbleNetworkActionsAndStatusBar(true);
    // Forcing writes the actions in one batch and the status bar in two panels, although the
    // window is still inactive.
    EXPECT_EQ(h.Main.Applied.size(), 1u);
    EXPECT_EQ(h.Main.PanelWrites, 2);

    h.Main.Active = true;
    h.W().Modified = true;
    h.W().AbleNetworkActionsAndStatusBar(false);
    EXPECT_EQ(h.Main.Applied.size(), 2u);
    EXPECT_EQ(h.Main.Panels[2], "Gewijzigd");
}

TEST_F(LocationControllerTest, AlleenSpeciaalPlakkenEndsFalse)
{
    Harness h;
    for (const std::int32_t status : {0, 1}) {
        h.Klembord.KlembordStatus = status;
        // Set again in every pass because the update itself clears it. It must end false whether
        // or not the clipboard has something to paste.
        h.W().AlleenSpeciaalPlakken = true;
        h.W().AbleNetworkActionsAndStatusBar(false);
        EXPECT_FALSE(h.W().AlleenSpeciaalPlakken);
        EXPECT_EQ(h.Main.Enabled("EditPaste"), status == 1);
        EXPECT_EQ(h.Main.Enabled("EditPasteSpecial"), status == 1);
    }
}

// The gallery entry is found by comparing the view's name with the labels, case included.
// "Rapport" is at index 2; renamed to "rapport" it matches none, and entry 0 is selected instead.
TEST_F(LocationControllerTest, ViewGalleryFollowsTheWindowsView)
{
    Harness h;
    h.Main.Frame.RibbonCommands = {"FCmdView"};
    h.Main.Frame.ViewGalleryLabels = {"Standaard", "Eigen", "Rapport"};
    auto view = NewView();
    view->Naam = "Rapport";
    TView *rapport = view.get();
    ViewList.push_back(std::move(view));

    h.W().ZetSelectedItemsInRibbon();
    EXPECT_EQ(h.Main.Actions["FCmdView"].SelectedItem, 0);
    EXPECT_EQ(h.Main.Actions["FCmdView"].Enabled, true);
    h.W().View = rapport;
    h.W().ZetSelectedItemsInRibbon();
    EXPECT_EQ(h.Main.Actions["FCmdView"].SelectedItem, 2);
    rapport->Naam = "rapport";
    h.W().ZetSelectedItemsInRibbon();
    EXPECT_EQ(h.Main.Actions["FCmdView"].SelectedItem, 0);

    // Without a view gallery nothing is written.
    h.Main.Frame.RibbonCommands.clear();
    h.Main.Forget();
    h.W().ZetSelectedItemsInRibbon();
    EXPECT_TRUE(h.Main.Applied.empty());
}

// Deleted sheets stay in SheetLijst, so counting visible ones has to skip them. SomeSelected looks
// at the active sheet only: a selected circuit on another sheet does not count, and without an
// active sheet the answer is false.
TEST_F(LocationControllerTest, SomeSelectedAndNotDeletedSheets)
{
    Harness h;
    ThreeSheets(h);
    SheetAt(h, 2)->Deleted = true;
    EXPECT_EQ(h.W().NotDeletedSheets(), 2);
    TCircuit *k = AddCircuit(*h.W().Netwerk, "K1", 0, 1000, SheetAt(h, 1));
    k->Selected = true;
    EXPECT_FALSE(h.W().SomeSelected()); // no active sheet
    h.W().SelectTab(0);
    EXPECT_FALSE(h.W().SomeSelected());
    h.W().SelectTab(1);
    EXPECT_TRUE(h.W().SomeSelected());
}

} // namespace
} // namespace kelvo
