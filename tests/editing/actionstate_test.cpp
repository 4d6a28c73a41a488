/*
 * These tests check how ComputeNetwerkActions turns the state of a location window into a map from
 * command name to properties such as enabled, checked, visible and caption, plus the texts of two
 * status panels. A test builds a Case, changes the model, the inputs or the main window snapshot
 * behind it, and runs the computation again. The inputs point to the model and the snapshot, so
 * such a change shows in the next run, while a result already stored in a local stays as it was.
 * Rules that depend on a combination of values, such as laying, zoom or selection, are tables of
 * rows run by parameterised tests; the rest are single tests that walk through one or more states
 * in order. Near the end come the functions that pick a view gallery index, the repeat caption and
 * the list of command names.
 */
#include "editing/actionstate.h"
#include "editing/undo.h"
#include "editing_testutil.h"
#include "model/nieuw.h"

#include <gtest/gtest.h>
#include <set>

namespace kelvo {
namespace {

using namespace editingtest;

// A window state to vary per case: a location with two sheets, the first one active.
struct Case {
    // Declared first and therefore destroyed last, so the undo and redo lists below, whose
    // sessions can point to objects of the location, go before it does.
    std::unique_ptr<TNetwerk> netwerk = NieuwNetwerk();
    TUndoSessionList undo;
    TUndoSessionList redo;
    MainWindowSnapshot frame;
    NetwerkActionInputs in;
    // Plain pointers to sheets in the location's list. A test that takes a sheet out of the list
    // must also see to it that ActiveSheet no longer points to it before the next run.
    TSheet *s1 = nullptr;
    TSheet *s2 = nullptr;

    Case()
    {
        // This laying allows new circuits, the load analyses and the heat maps, so a test that is
        // not about the laying finds those commands limited only by its own subject.
        netwerk->Omgeving->Lay = lBurriedNoDrying;
        s1 = AddSheet(*netwerk, "Blad 1");
        s2 = AddSheet(*netwerk, "Blad 2");
        // A scale of 1.0 is shown as 100 % and lies between both zoom limits. Only the first sheet
        // gets a scale here; the zoom tests change that same sheet.
        s1->NetwerkSheet.Z = 1.0f;
        in.Netwerk = netwerk.get();
        in.ActiveSheet = s1;
        in.UndoSessions = &undo;
        in.RedoSessions = &redo;
        in.Frame = &frame;
        // Without a view the gallery falls back to item 0, which the ribbon test relies on.
        in.View = nullptr;
    }

    // Computes everything anew on each call. Changes made through the pointers need no further
    // step, but plain values such as Modified, NFProtection or KlembordStatus have to be set on
    // the inputs themselves.
    NetwerkActionsResult Run() const { return ComputeNetwerkActions(in); }
    bool Enabled(const std::string &name) const { return IsActionEnabled(Run().Actions, name); }
    ActionProps Props(const std::string &name) const
    {
        // The map is copied into a local because the result of Run is a temporary: the iterator
        // below needs a map that is still alive. A name that is not in it gives default
        // properties, where at() would throw.
        const auto state = Run().Actions;
        const auto it = state.find(name);
        return it == state.end() ? ActionProps{} : it->second;
    }
};

TEST(NetwerkActions, ALocationWithoutSheetsOffersOnlyANewSheet)
{
    Case c;
    c.netwerk->SheetLijst.clear();
    // The sheet pointers of the case refer to sheets that were just removed, so the active sheet
    // has to become null before the computation runs.
    c.in.ActiveSheet = nullptr;
    const NetwerkActionsResult r = c.Run();
    EXPECT_TRUE(IsActionEnabled(r.Actions, "NieuwBladAction"));
    for (const char *name :
         {"PrintDlg", "PrintPreviewDlg", "PrintScreenDlg", "InzoomenAction", "UitzoomenAction",
          "ZoomRechthoekAction", "ZoomNetwerkAction", "ZoomGeselecteerdAction", "NieuwTekstAction",
          "NieuwLegendaAction", "EditBladAction", "VerwijderBladAction"}) {
        EXPECT_FALSE(IsActionEnabled(r.Actions, name)) << name;
    }
    // Commands that need no sheet stay available.
    for (const char *name : {"FileCloseActn", "EditOmgevingAction", "NieuwCircuitAction",
                             "SelecteerAllesAction", "BerekenenTemperatuurAction"}) {
        EXPECT_TRUE(IsActionEnabled(r.Actions, name)) << name;
    }
    // No sheet means no zoom to show, and the case has not been marked as modified, so both panels
    // are empty rather than holding a leftover text.
    EXPECT_EQ(r.StatusPanel1, "");
    EXPECT_EQ(r.StatusPanel2, "");
}

TEST(NetwerkActions, WithASheetNoNewSheetAndTheZoomInThePanel)
{
    Case c;
    const NetwerkActionsResult r = c.Run();
    EXPECT_FALSE(IsActionEnabled(r.Actions, "NieuwBladAction"));
    EXPECT_TRUE(IsActionEnabled(r.Actions, "PrintDlg"));
    EXPECT_TRUE(IsActionEnabled(r.Actions, "NieuwTekstAction"));
    EXPECT_EQ(r.StatusPanel1, "100 %");
    // The second panel depends on this flag alone here; the model itself is not touched between
    // the two runs.
    c.in.Modified = true;
    EXPECT_EQ(c.Run().StatusPanel2, "Gewijzigd");
}

TEST(NetwerkActions, DeleteSheetOnlyForAnEmptySheetWhenThereIsAnother)
{
    // Both sheets start empty, so deleting the active one is allowed. A text on the first sheet
    // then blocks that sheet only: with the empty second sheet active the command is back.
    Case c;
    EXPECT_TRUE(c.Enabled("VerwijderBladAction"));
    EXPECT_TRUE(c.Enabled("DeleteActn"));
    AddTekst(*c.netwerk, "Tekst", 0, 0, c.s1);
    EXPECT_FALSE(c.Enabled("VerwijderBladAction"));
    c.in.ActiveSheet = c.s2;
    EXPECT_TRUE(c.Enabled("VerwijderBladAction"));
    // This removes the second sheet, which is still the active one at this point, so the next line
    // must switch back before anything is computed. The first sheet now fails on both conditions;
    // the count on its own is checked in the next test with an empty sheet.
    c.netwerk->SheetLijst.pop_back(); // one sheet left, holding the text
    c.in.ActiveSheet = c.s1;
    EXPECT_FALSE(c.Enabled("VerwijderBladAction"));
    EXPECT_FALSE(c.Enabled("DeleteActn"));
}

// Deleted sheets are gone for the user: the last sheet that is left cannot be deleted, and a
// location whose sheets are all deleted offers a new one.
TEST(NetwerkActions, DeletedSheetsDoNotCountAsSheets)
{
    Case c;
    c.s2->Deleted = true; // the list holds two sheets, one of them left
    EXPECT_FALSE(c.Enabled("VerwijderBladAction"));
    EXPECT_FALSE(c.Enabled("DeleteActn"));
    EXPECT_FALSE(c.Enabled("NieuwBladAction"));

    AddSheet(*c.netwerk, "Blad 3"); // two left: the empty active one may go
    EXPECT_TRUE(c.Enabled("VerwijderBladAction"));

    // The list still holds three sheets, all marked as deleted, so a rule that looked at the size
    // of the list would refuse the new sheet. With none left to show, the active sheet is null.
    c.s1->Deleted = true;
    c.netwerk->SheetLijst.back()->Deleted = true;
    c.in.ActiveSheet = nullptr;
    EXPECT_TRUE(c.Enabled("NieuwBladAction"));
    EXPECT_FALSE(c.Enabled("VerwijderBladAction"));
}

// One laying with the number of circuits already present, and whether one more may be added.
struct NieuwCircuitRow {
    TLay lay;
    std::int32_t circuits;
    bool enabled;
};

class NieuwCircuitRule : public ::testing::TestWithParam<NieuwCircuitRow> {};

// Buried layings accept further circuits, lNoSolar accepts the first one only, and lNone accepts
// none at all. With lNoSolar, zero circuits give true and one gives false, which pins the limit
// between them.
TEST_P(NieuwCircuitRule, FollowsTheLaying)
{
    const NieuwCircuitRow row = GetParam();
    Case c;
    c.netwerk->Omgeving->Lay = row.lay;
    // The circuits go on the second sheet while the first is active. The lNoSolar row with one
    // circuit therefore also proves that the count covers the whole location and not just the
    // sheet shown.
    for (std::int32_t i = 0; i < row.circuits; ++i) {
        AddCircuit(*c.netwerk, "K" + std::to_string(i), 0, 1000, c.s2);
    }
    // Heat sources and measuring points are bound by the same limit as circuits, so one expected
    // value serves all three commands.
    for (const char *name :
         {"NieuwCircuitAction", "NieuwWarmtebronAction", "NieuwMeetpuntAction"}) {
        EXPECT_EQ(c.Enabled(name), row.enabled) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Layings, NieuwCircuitRule,
                         ::testing::Values(NieuwCircuitRow{lBurriedNoDrying, 0, true},
                                           NieuwCircuitRow{lBurriedNoDrying, 3, true},
                                           NieuwCircuitRow{lBurriedPartialDrying, 2, true},
                                           NieuwCircuitRow{lNoSolar, 0, true},
                                           NieuwCircuitRow{lNoSolar, 1, false},
                                           NieuwCircuitRow{lSolar, 1, false},
                                           NieuwCircuitRow{lNone, 0, false}));

// A sheet scale as a factor, where 1 stands for 100 %, and whether zooming in and zooming out are
// expected to be possible at it.
struct ZoomRow {
    float z;
    bool in;
    bool out;
};

class ZoomRule : public ::testing::TestWithParam<ZoomRow> {};

TEST_P(ZoomRule, ZoomInBelow400AndOutAbove1Percent)
{
    const ZoomRow row = GetParam();
    Case c;
    c.s1->NetwerkSheet.Z = row.z;
    EXPECT_EQ(c.Enabled("InzoomenAction"), row.in);
    EXPECT_EQ(c.Enabled("UitzoomenAction"), row.out);
}

// The rows sit close to the limits. At 4.0 zooming in stops, while 3.99 still allows it. Zooming
// out is refused at 0.01 and at 0.0101 but allowed at 0.0102, so the lower limit has a small
// margin above exactly 1 %.
INSTANTIATE_TEST_SUITE_P(Scales, ZoomRule,
                         ::testing::Values(ZoomRow{4.0f, false, true}, ZoomRow{3.99f, true, true},
                                           ZoomRow{0.0101f, true, false},
                                           ZoomRow{0.0102f, true, true},
                                           ZoomRow{0.01f, true, false}));

TEST(NetwerkActions, ZoomStatusShowsADecimalOnlyBelow1Percent)
{
    Case c;
    // Exactly 1 % belongs to the whole numbers: 0.01 gives "1 %" and not "1.0 %". Half of that,
    // 0.005, needs the decimal and gives "0.5 %".
    c.s1->NetwerkSheet.Z = 0.01f;
    EXPECT_EQ(c.Run().StatusPanel1, "1 %");
    c.s1->NetwerkSheet.Z = 0.005f;
    EXPECT_EQ(c.Run().StatusPanel1, "0.5 %");
    c.s1->NetwerkSheet.Z = 2.5f;
    EXPECT_EQ(c.Run().StatusPanel1, "250 %");
}

TEST(NetwerkActions, ZoomToSelectionAndWholeLocation)
{
    // Two scopes are compared here. Zooming to the whole location needs an object on the active
    // sheet, while zooming to the selection accepts a selected object on another sheet too.
    Case c;
    EXPECT_FALSE(c.Enabled("ZoomNetwerkAction"));
    EXPECT_FALSE(c.Enabled("ZoomGeselecteerdAction"));
    TCircuit *k = AddCircuit(*c.netwerk, "K1", 0, 1000, c.s2);
    EXPECT_FALSE(c.Enabled("ZoomNetwerkAction")); // not on the active sheet
    k->Selected = true;
    // Selected elsewhere: the search over the sheets and the zoom to the selection are offered.
    for (const char *name : {"ZoomGeselecteerdVolgendeBladAction", "ZoomGeselecteerdAction",
                             "ZoomGeselecteerdBladAction", "ZoomVolgendGeselecteerdBladAction"}) {
        EXPECT_TRUE(c.Enabled(name)) << name;
    }
    // Cutting works on the sheet shown, so a selection that exists only on the second sheet does
    // not enable it.
    EXPECT_FALSE(c.Enabled("EditCut"));
    // Nothing but the active sheet changes. The circuit was already selected, so the commands that
    // come on now depend purely on which sheet is shown.
    c.in.ActiveSheet = c.s2;
    EXPECT_TRUE(c.Enabled("ZoomNetwerkAction"));
    EXPECT_TRUE(c.Enabled("EditCut"));
    EXPECT_TRUE(c.Enabled("EditCopy"));
    EXPECT_TRUE(c.Enabled("MemSelectedAddAction"));
}

// The commands that follow the selection, by what is selected and where.
struct SelectionRow {
    const char *what;  // "niets", "tekst", "buisbank", "legenda", "lijn", "circuit"
    bool onOtherSheet; // selected on the second sheet, not the one shown
    bool hidden;       // present on the sheet shown but not visible there
    // The complete expectation: a command checked by the test that is missing from this set must
    // be disabled, so a command that comes on by mistake fails as well.
    std::set<std::string> enabled;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of SelectionRow. It gives a failing row a readable name: a text selected on the second sheet
// prints as "tekst elders".
void PrintTo(const SelectionRow &row, std::ostream *os)
{
    *os << row.what << (row.onOtherSheet ? " elders" : "") << (row.hidden ? " verborgen" : "");
}

class SelectionRules : public ::testing::TestWithParam<SelectionRow> {};

TEST_P(SelectionRules, FollowWhatIsSelectedAndWhere)
{
    const SelectionRow row = GetParam();
    Case c;
    TNetwerk &n = *c.netwerk;
    TSheet *sheet = row.onOtherSheet ? c.s2 : c.s1;
    // Held as a std::string so that the comparisons below compare the text and not the addresses
    // of two literals.
    const std::string what = row.what;
    // Stays null for "niets", which matches none of the branches, and that row then runs with
    // nothing selected.
    TZelmarObject *object = nullptr;
    if (what == "tekst") {
        object = AddTekst(n, "Tekst", 0, -200, sheet);
    } else if (what == "buisbank") {
        object = AddBuisbank(n, "Blok", 0, 800, sheet);
    } else if (what == "legenda") {
        object = AddLegenda(n, 0, -400, 300, -200, sheet);
    } else if (what == "lijn") {
        object = AddVerbinding(n, "Lijn", sheet);
    } else if (what == "circuit") {
        object = AddCircuit(n, "K1", 0, 1000, sheet);
    }
    if (object != nullptr) {
        object->Selected = true;
        // The object stays selected and only its presentation is hidden. An object just placed on
        // a sheet has a presentation, so front() is valid here.
        if (row.hidden) {
            object->Presentaties.front()->Visible = false;
        }
    }
    // The details command also needs a shown result. With bGeen it would be off in every row and
    // would say nothing about the selection.
    c.in.ActiveResultaat = bTemp;

    const auto r = c.Run();
    for (const char *name :
         {"EditDelete", "EditCut", "EditCopy", "EditParametersAction", "MemSelectedAddAction",
          "VerwijderBijzonderhedenAction", "EditCollectiefTakAction", "EditTypeUpdatenAction",
          "CollectiefActn", "EditSpeciaalActn", "EditHerplaatsenObecttekstAction",
          "EditHerplaatsenObjectCompleetAction", "ResultatenDetailsAction",
          "ZoomGeselecteerdVolgendeBladAction", "ZoomGeselecteerdAction",
          "ZoomGeselecteerdBladAction", "ZoomVolgendGeselecteerdBladAction"}) {
        // A set holds a name at most once, so the count is 1 for an expected command and 0 for one
        // that must be off.
        EXPECT_EQ(IsActionEnabled(r.Actions, name), row.enabled.count(name) == 1) << name;
    }
}

// What a visible, selected object of whatever kind enables on the sheet shown. Texts and legends
// get exactly this set; the other kinds add to it.
const std::set<std::string> OnSheet = {"EditDelete",
                                       "EditCut",
                                       "EditCopy",
                                       "EditParametersAction",
                                       "MemSelectedAddAction",
                                       "ZoomGeselecteerdVolgendeBladAction",
                                       "ZoomGeselecteerdAction",
                                       "ZoomGeselecteerdBladAction",
                                       "ZoomVolgendGeselecteerdBladAction"};

// Takes the base set by value, so adding names never changes the shared set it was called with. A
// name that is already present is simply ignored.
std::set<std::string> With(std::set<std::string> base, std::initializer_list<const char *> more)
{
    base.insert(more.begin(), more.end());
    return base;
}

// Lines and circuits share this set. It is built from OnSheet while static objects are
// initialised, which happens in order of definition within one source file, so it must stay below
// OnSheet.
const std::set<std::string> BranchOnSheet = With(
    OnSheet, {"VerwijderBijzonderhedenAction", "EditCollectiefTakAction", "EditTypeUpdatenAction",
              "CollectiefActn", "EditSpeciaalActn", "EditHerplaatsenObecttekstAction",
              "EditHerplaatsenObjectCompleetAction", "ResultatenDetailsAction"});

// The duct bank falls between the plain objects and the branches: it can have its text or itself
// placed again, but it gets none of the branch commands such as the collective edit. The rows for
// another sheet lose delete, cut, copy and the result details, since those act on the sheet shown.
INSTANTIATE_TEST_SUITE_P(
    Selections, SelectionRules,
    ::testing::Values(
        SelectionRow{"niets", false, false, {}}, SelectionRow{"tekst", false, false, OnSheet},
        SelectionRow{"legenda", false, false, OnSheet},
        SelectionRow{"buisbank", false, false,
                     With(OnSheet, {"EditHerplaatsenObecttekstAction",
                                    "EditHerplaatsenObjectCompleetAction"})},
        SelectionRow{"lijn", false, false, BranchOnSheet},
        SelectionRow{"circuit", false, false, BranchOnSheet},
        // Selected on another sheet: the sheet-wide commands and the zoom to the selection.
        SelectionRow{"circuit",
                     true,
                     false,
                     {"EditCollectiefTakAction", "EditTypeUpdatenAction", "CollectiefActn",
                      "EditSpeciaalActn", "ZoomGeselecteerdVolgendeBladAction",
                      "ZoomGeselecteerdAction", "ZoomGeselecteerdBladAction",
                      "ZoomVolgendGeselecteerdBladAction"}},
        SelectionRow{"tekst",
                     true,
                     false,
                     {"ZoomGeselecteerdVolgendeBladAction", "ZoomGeselecteerdAction",
                      "ZoomGeselecteerdBladAction", "ZoomVolgendGeselecteerdBladAction"}},
        // A selected object that is not visible anywhere counts nowhere.
        SelectionRow{"circuit", false, true, {}}, SelectionRow{"tekst", false, true, {}}));

TEST(NetwerkActions, CommandsThatAreAlwaysThere)
{
    // Even without a sheet, with nothing selected and no undo steps.
    Case c;
    // With the sheets gone and a fresh case around it, a command that is still enabled here cannot
    // depend on a sheet, a selection or an undo step.
    c.netwerk->SheetLijst.clear();
    c.in.ActiveSheet = nullptr;
    const auto r = c.Run();
    for (const char *name : {"FileCloseActn",
                             "FileInfoAction",
                             "FileEigenschappenAction",
                             "FileCommentaarAction",
                             "FileHyperlinksAction",
                             "FileVariabelenAction",
                             "FileControleAction",
                             "FileRapporterenAction",
                             "FileSnelRapporterenAction",
                             "FilePDFAction",
                             "FileExporterenAction",
                             "FileVerzendenAction",
                             "FilePublicerenAction",
                             "NieuwGedragAction",
                             "NieuwGroeiAction",
                             "NieuwPatroonAction",
                             "EditOmgevingAction",
                             "SelecteerObjectAction",
                             "SelecteerObjectNietAction",
                             "SelecteerZoekendAction",
                             "SelecteerBijzonderheidAction",
                             "SelecteerNotitieAction",
                             "SelecteerTypeAction",
                             "SelecteerGeavanceerdAction",
                             "SelecteerSpeciaalRevisieAction",
                             "SelecteerSpeciaalDubbelIDAction",
                             "SelecteerInverseAction",
                             "SelecteerAllesAction",
                             "WindowCascade",
                             "WindowTileHorizontal",
                             "WindowTileVertical",
                             "SnelleBerekeningAction",
                             "BerekenenTemperatuurAction",
                             "BerekenenMaxStroomAction",
                             "BerekenenMacroAction",
                             "SelecterenSpeciaalActn",
                             "PrepareActn",
                             "SendActn"}) {
        EXPECT_TRUE(IsActionEnabled(r.Actions, name)) << name;
    }
    // The counterpart of the list above: these commands each wait for something this case lacks,
    // such as undo or redo steps, load data or objects held in the memory selection.
    for (const char *name :
         {"EditUndo", "EditRedo", "DeleteActn", "EditTrendsActn", "ViewtijdVorigeAction",
          "ViewtijdVolgendeAction", "ViewtijdSelectAction", "MemSelectedRecallAction"}) {
        EXPECT_FALSE(IsActionEnabled(r.Actions, name)) << name;
    }
}

// The first circuit is present and selected in every row; secondCircuit adds another that is not
// selected, and gelijkbelast is the location's setting for equally loaded circuits.
struct DagcyclusRow {
    TLay lay;
    bool secondCircuit;
    bool gelijkbelast;
    bool enabled;
};

class DagcyclusRule : public ::testing::TestWithParam<DagcyclusRow> {};

// The analyses need a buried laying without partial drying, and the selected circuit must either
// be the only one or the circuits must be equally loaded. Setting gelijkbelast does not make up
// for a wrong laying, as the row with lBurriedPartialDrying, true, true shows.
TEST_P(DagcyclusRule, OneSelectedCircuitBuriedWithoutDrying)
{
    const DagcyclusRow row = GetParam();
    Case c;
    c.netwerk->Omgeving->Lay = row.lay;
    c.netwerk->Omgeving->GelijkbelasteCircuits = row.gelijkbelast;
    AddCircuit(*c.netwerk, "K1", 0, 1000, c.s1)->Selected = true;
    if (row.secondCircuit) {
        // Placed on the sheet that is not shown: it still makes the analyses unavailable when the
        // loads are not equal, so the circuits are counted over the whole location.
        AddCircuit(*c.netwerk, "K2", 500, 1000, c.s2);
    }
    for (const char *name : {"BerekenenDagcyclusAction", "BerekenenNoodstroomAction",
                             "BerekenenStapbelastingAction", "BerekenenGevoeligheidAction"}) {
        EXPECT_EQ(c.Enabled(name), row.enabled) << name;
        // Greyed out, the entry says why; one circuit of several, that the circuits must be
        // equally loaded.
        const std::string why = c.Props(name).ToolTip.value_or("<none>");
        EXPECT_EQ(why.empty(), row.enabled) << name << ": " << why;
        // The advice about equal loading may appear only where following it would help. For
        // lBurriedNoDrying with two unequally loaded circuits it must be there; for
        // lBurriedPartialDrying the laying is the obstacle, so it must not.
        EXPECT_EQ(why.find("Gelijkbelaste circuits") != std::string::npos,
                  row.lay == lBurriedNoDrying && row.secondCircuit && !row.gelijkbelast)
            << name << ": " << why;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DagcyclusRule,
                         ::testing::Values(DagcyclusRow{lBurriedNoDrying, false, false, true},
                                           DagcyclusRow{lBurriedAvoidDrying, false, false, true},
                                           DagcyclusRow{lBurriedNoDrying, true, false, false},
                                           DagcyclusRow{lBurriedNoDrying, true, true, true},
                                           DagcyclusRow{lBurriedPartialDrying, false, false, false},
                                           DagcyclusRow{lBurriedPartialDrying, true, true, false},
                                           DagcyclusRow{lNoSolar, false, false, false}));

TEST(NetwerkActions, AnalysesNeedACableCircuitNotAHeatSourceOrMeasuringPoint)
{
    for (const char *type : {"Warmtebron 20 W/m", "Meetpunt"}) {
        // A new case per type, so the circuit of the first pass is not counted as a second circuit
        // in the next one and cannot be what disables the analyses.
        Case c;
        TCircuit *k = AddCircuit(*c.netwerk, "K1", 0, 1000, c.s1);
        k->Selected = true;
        // Both the name and the conductor count are changed to those of something that is not a
        // cable. The laying, the selection and the number of circuits still meet the conditions,
        // so the type alone is left as the reason.
        k->Kabeltype->Naam = type;
        k->Kabeltype->n_cond = 0;
        for (const char *name : {"BerekenenDagcyclusAction", "BerekenenNoodstroomAction",
                                 "BerekenenStapbelastingAction", "BerekenenGevoeligheidAction"}) {
            EXPECT_FALSE(c.Enabled(name)) << type << " " << name;
        }
    }
}

TEST(NetwerkActions, DagcyclusNeedsACircuitNotALine)
{
    Case c;
    // A line is a branch like a circuit, so the branch commands below stay available; only the
    // analysis insists on a circuit.
    AddVerbinding(*c.netwerk, "Lijn", c.s1)->Selected = true;
    EXPECT_FALSE(c.Enabled("BerekenenDagcyclusAction"));
    EXPECT_TRUE(c.Enabled("VerwijderBijzonderhedenAction"));
    EXPECT_TRUE(c.Enabled("EditCollectiefTakAction"));
    EXPECT_TRUE(c.Enabled("CollectiefActn"));
    EXPECT_TRUE(c.Enabled("EditSpeciaalActn"));
}

TEST(NetwerkActions, HeatmapOnlyForBuriedCircuitsWithoutTrough)
{
    // Enabled, an entry says nothing more; greyed out, each of the three says why.
    const auto says = [](Case &c, const char *part) {
        // A part that is not empty also forces the command to be off, because a tooltip containing
        // it cannot be empty. An empty part is found in whatever text there is, so then only the
        // link between an empty tooltip and an enabled command is checked.
        for (const char *name : {"BerekenenHeatmapAction", "BerekenenHeatmapGradientAction",
                                 "BerekenenHeatmapBandAction"}) {
            const std::string why = c.Props(name).ToolTip.value_or("<none>");
            EXPECT_EQ(c.Enabled(name), why.empty()) << name << ": " << why;
            EXPECT_NE(why.find(part), std::string::npos) << name << ": " << why;
        }
    };
    Case c;
    says(c, "");
    // A duct bank in the location does not block the heat maps, unlike the trough below.
    c.netwerk->Omgeving->Buisbank.Aanwezig = true;
    EXPECT_TRUE(c.Enabled("BerekenenHeatmapAction")) << "the map knows the duct bank's field";
    says(c, "");
    // Taken away again so that the trough is the only thing that differs from the starting state.
    c.netwerk->Omgeving->Buisbank.Aanwezig = false;
    c.netwerk->Omgeving->Geul.CableInTrough = true;
    EXPECT_FALSE(c.Enabled("BerekenenHeatmapBandAction"));
    says(c, "Niet voor kabels in een geul");
    c.netwerk->Omgeving->Geul.CableInTrough = false;
    // The trough is cleared first, since its own message would otherwise be a possible answer.
    // These four layings all share one explanation, even those that are not buried.
    for (const TLay lay : {lBurriedPartialDrying, lSolar, lNoSolar, lNone}) {
        c.netwerk->Omgeving->Lay = lay;
        EXPECT_FALSE(c.Enabled("BerekenenHeatmapGradientAction"));
        says(c, "zonder gedeeltelijke gronduitdroging");
    }
    // Besides lBurriedNoDrying, with which the case started, this laying allows the maps as well.
    // Going back to it also shows that nothing from the loop lingers.
    c.netwerk->Omgeving->Lay = lBurriedAvoidDrying;
    says(c, "");
}

TEST(NetwerkActions, ResultCommandsFollowTheResultShown)
{
    Case c;
    // Selected, because the details of a result are about a selected branch; without it the
    // details column below could not become true.
    AddCircuit(*c.netwerk, "K1", 0, 1000, c.s1)->Selected = true;
    struct Row {
        TBerekening shown;
        bool overzicht, details, overnemen;
    };
    // Each kind of result has its own pattern: nothing shown enables nothing, a temperature result
    // cannot be taken over, a current result offers everything, and a macro result has details but
    // no overview.
    for (const Row row : {Row{bGeen, false, false, false}, Row{bTemp, true, true, false},
                          Row{bStroom, true, true, true}, Row{bMacro, false, true, false}}) {
        c.in.ActiveResultaat = row.shown;
        const auto r = c.Run();
        EXPECT_EQ(IsActionEnabled(r.Actions, "ResultatenOverzichtAction"), row.overzicht);
        EXPECT_EQ(IsActionEnabled(r.Actions, "ResultatenExporterenAction"), row.overzicht);
        EXPECT_EQ(IsActionEnabled(r.Actions, "ResultatenOnthoudenAction"), row.overzicht);
        // The chart goes with the overview (no rule of its own would ever enable it).
        EXPECT_EQ(IsActionEnabled(r.Actions, "ResultatenGrafiekAction"), row.overzicht);
        EXPECT_EQ(IsActionEnabled(r.Actions, "ResultatenDetailsAction"), row.details);
        EXPECT_EQ(IsActionEnabled(r.Actions, "ResultatenOvernemenAction"), row.overnemen);
    }
    EXPECT_EQ(c.Props("ResultatenOnthoudenAction").Checked, false);
    // The loop ended with bMacro as the result shown, yet remembering a bTemp result sets the
    // check mark. The mark therefore follows what is remembered and not the kind on display.
    c.netwerk->SaveResultaten = {bTemp};
    EXPECT_EQ(c.Props("ResultatenOnthoudenAction").Checked, true);
}

TEST(NetwerkActions, SaveFollowsProtectionAndVisibility)
{
    Case c;
    EXPECT_TRUE(c.Enabled("FileSaveActn"));
    c.in.NFProtection = 1;
    EXPECT_TRUE(c.Enabled("FileSaveActn"));
    // Of the values tried, 1 leaves saving possible and -1 blocks it. Saving under another name
    // stays available, since it does not write to the protected file.
    c.in.NFProtection = -1;
    EXPECT_FALSE(c.Enabled("FileSaveActn"));
    EXPECT_TRUE(c.Enabled("FileSaveAsActn"));
    // Protection is lifted first, so the hidden commands in the main window are the only reason
    // left for both to be off.
    c.in.NFProtection = 0;
    c.frame.FileSaveActnVisible = false;
    c.frame.FileSaveAsActnVisible = false;
    EXPECT_FALSE(c.Enabled("FileSaveActn"));
    EXPECT_FALSE(c.Enabled("FileSaveAsActn"));
}

TEST(NetwerkActions, LoadDataCommandsCountWhatIsNotDeleted)
{
    Case c;
    EXPECT_FALSE(c.Enabled("EditTrendsActn"));
    auto groei = CreateGroei(c.netwerk.get());
    // Marked before the push, because the local pointer is empty once its object has been moved
    // into the list.
    groei->Deleted = true;
    c.netwerk->GroeiLijst.push_back(std::move(groei));
    EXPECT_FALSE(c.Enabled("EditGroeiAction"));
    // The list now holds two growths of which one counts. That one is enough for editing, deleting
    // and the general trends command.
    c.netwerk->GroeiLijst.push_back(CreateGroei(c.netwerk.get()));
    EXPECT_TRUE(c.Enabled("EditGroeiAction"));
    EXPECT_TRUE(c.Enabled("VerwijderGroeiAction"));
    EXPECT_TRUE(c.Enabled("EditTrendsActn"));
    // Each kind of load data is counted in its own list: the growth above does nothing for the
    // selections, which need an entry of their own.
    EXPECT_FALSE(c.Enabled("VerwijderSelectieAction"));
    c.netwerk->SelectieLijst.push_back(CreateSelectie());
    EXPECT_TRUE(c.Enabled("EditSelectieAction"));
    // These stay off even now that the location holds both a growth and a selection.
    for (const char *never :
         {"NieuwBuisbankAction", "NieuwSelectieAction", "SelecteerVorigAction"}) {
        EXPECT_FALSE(c.Enabled(never)) << never;
    }
}

TEST(NetwerkActions, MemorySelectionCommands)
{
    Case c;
    // Being selected and being in the memory selection are separate flags. Recall and clear need
    // only the second, while subtract needs both, so the flags are set one at a time.
    TCircuit *k = AddCircuit(*c.netwerk, "K1", 0, 1000, c.s1);
    EXPECT_FALSE(c.Enabled("MemSelectedRecallAction"));
    EXPECT_FALSE(c.Enabled("MemSelectedSubtractAction"));
    k->MemSelected = true;
    EXPECT_TRUE(c.Enabled("MemSelectedRecallAction"));
    EXPECT_TRUE(c.Enabled("MemSelectedClearAction"));
    EXPECT_FALSE(c.Enabled("MemSelectedSubtractAction")); // nothing selected to subtract
    k->Selected = true;
    EXPECT_TRUE(c.Enabled("MemSelectedSubtractAction"));
}

TEST(NetwerkActions, PasteFollowsTheClipboard)
{
    Case c;
    // Only status 1 enables the two paste commands; the values on either side of it do not. The
    // flag for special paste only stays false in all three cases.
    for (const std::int32_t status : {0, 1, 2}) {
        c.in.KlembordStatus = status;
        const auto r = c.Run();
        EXPECT_EQ(IsActionEnabled(r.Actions, "EditPaste"), status == 1);
        EXPECT_EQ(IsActionEnabled(r.Actions, "EditPasteSpecial"), status == 1);
        EXPECT_FALSE(r.AlleenSpeciaalPlakken);
    }
}

// ---- undo and redo entries -------------------------------------------------------------

std::unique_ptr<TUndoSession> Session(const std::string &caption, ModelObject *focus = nullptr,
                                      ModelObject *info = nullptr)
{
    // The session keeps plain pointers to focus and info, so the caller has to keep those objects
    // alive until the actions are computed. With both null the entry consists of the action text
    // alone.
    auto s = std::make_unique<TUndoSession>();
    s->LaatsteActie = caption;
    s->FocusObject = focus;
    s->InfoObject = info;
    return s;
}

TEST(NetwerkActions, EmptyUndoListsHideAllNineEntries)
{
    Case c;
    const auto r = c.Run();
    EXPECT_FALSE(IsActionEnabled(r.Actions, "EditUndo"));
    EXPECT_FALSE(IsActionEnabled(r.Actions, "UndoActn"));
    EXPECT_FALSE(IsActionEnabled(r.Actions, "RedoActn"));
    for (int t = 0; t < 9; ++t) {
        for (const std::string prefix : {"UndoAction", "RedoAction"}) {
            // Using at() makes a missing entry fail the test: the nine entries must be present
            // even when they are empty, so that each menu item is told to hide. Their caption is a
            // single space and not an empty string.
            const ActionProps &p = r.Actions.at(prefix + std::to_string(t));
            EXPECT_EQ(p.Enabled, false);
            EXPECT_EQ(p.Visible, false);
            EXPECT_EQ(p.Caption, " ");
        }
    }
    // The numbering runs from 0 to 8, so a tenth entry must not exist.
    EXPECT_EQ(r.Actions.count("UndoAction9"), 0u);
}

TEST(NetwerkActions, UndoEntriesNameTheirStepAndWhatItWasAbout)
{
    Case c;
    TNetwerk &n = *c.netwerk;
    TCircuit *k = AddCircuit(n, "K1", 0, 1000, c.s1);
    // These four objects are not added to the location. The captions must be made from the
    // sessions' own pointers, and the objects have to live until the run below is done.
    auto selectie = CreateSelectie();
    selectie->Naam = "Oost";
    auto gedrag = CreateGedrag(&n);
    gedrag->Naam = "Huishoudens";
    auto groei = CreateGroei(&n);
    groei->Naam = "Snel";
    auto patroon = CreatePatroon(&n);
    patroon->Naam = "Winter";

    // The first session in the list becomes entry 0 and is shown as number 1. Each session after
    // it refers to another kind of object, so each needs its own word in the caption.
    c.undo.push_back(Session("Verplaatsen", k));
    c.undo.push_back(Session("Wijzigen", c.s2));
    c.undo.push_back(Session("Wijzigen", selectie.get()));
    c.undo.push_back(Session("Wijzigen", gedrag.get()));
    c.undo.push_back(Session("Wijzigen", groei.get()));
    c.undo.push_back(Session("Wijzigen", patroon.get()));
    c.undo.push_back(Session("Wijzigen", n.Omgeving.get()));
    // The focus here is a presentation, which has no name to show. The info object passed with it
    // supplies "circuit K1" instead.
    c.undo.push_back(Session("Opmaak", k->Presentaties[0].get(), k));
    c.undo.push_back(Session("Plakken"));
    c.redo.push_back(Session("Verwijderen", k));

    const auto r = c.Run();
    // A caption is made of the number with its access key, "t/m", the action, the kind of object
    // and its name. The surroundings have no name, so entry 7 ends with "Omgeving", and an entry
    // without an object ends after the action.
    const std::vector<std::string> expected = {"&1 t/m Verplaatsen circuit K1",
                                               "&2 t/m Wijzigen blad Blad 2",
                                               "&3 t/m Wijzigen selectie Oost",
                                               "&4 t/m Wijzigen belastingsgedrag Huishoudens",
                                               "&5 t/m Wijzigen belastinggroei Snel",
                                               "&6 t/m Wijzigen profiel Winter",
                                               "&7 t/m Wijzigen Omgeving",
                                               "&8 t/m Opmaak circuit K1",
                                               "&9 t/m Plakken"};
    for (std::size_t t = 0; t < expected.size(); ++t) {
        const ActionProps &p = r.Actions.at("UndoAction" + std::to_string(t));
        EXPECT_EQ(p.Caption, expected[t]);
        EXPECT_EQ(p.Enabled, true);
        EXPECT_EQ(p.Visible, true);
    }
    EXPECT_EQ(r.Actions.at("RedoAction0").Caption, "&1 t/m Verwijderen circuit K1");
    // One redo step fills one entry; the entries after it stay hidden, independent of the nine
    // filled ones on the undo side.
    EXPECT_EQ(r.Actions.at("RedoAction1").Caption, " ");
    EXPECT_EQ(r.Actions.at("RedoAction1").Visible, false);
    EXPECT_TRUE(IsActionEnabled(r.Actions, "EditUndo"));
    EXPECT_TRUE(IsActionEnabled(r.Actions, "EditRedo"));
    EXPECT_TRUE(IsActionEnabled(r.Actions, "UndoActn"));
    EXPECT_TRUE(IsActionEnabled(r.Actions, "RedoActn"));
}

// ---- window entries --------------------------------------------------------------------

TEST(NetwerkActions, SixWindowsGiveFiveEntriesWithoutThisWindow)
{
    Case c;
    c.frame.ChildCaptions = {"a.kln", "b.kln", "c.kln", "d.kln", "e.kln", "f.kln"};
    // The index counts from 0, so this window is "c.kln". Its place stays empty instead of the
    // later windows moving up, which keeps an entry's number equal to the window's position.
    c.frame.OwnChildIndex = 2;
    const auto r = c.Run();
    for (const std::string group :
         {"NetwerkVergelijkenAction", "NetwerkOvernemenAction", "NetwerkToevoegenAction"}) {
        const std::vector<std::pair<std::string, bool>> expected = {
            {"a.kln", true}, {"b.kln", true}, {" ", false}, {"d.kln", true}, {"e.kln", true}};
        for (std::size_t t = 0; t < 5; ++t) {
            // These names count from 1, unlike the undo entries, which count from 0: index 2 in
            // the table is the entry ending in 3.
            const ActionProps &p = r.Actions.at(group + std::to_string(t + 1));
            EXPECT_EQ(p.Caption, expected[t].first) << group << t;
            EXPECT_EQ(p.Enabled, expected[t].second);
            EXPECT_EQ(p.Visible, expected[t].second);
        }
        // The sixth window has no entry at all, not even a hidden one.
        EXPECT_EQ(r.Actions.count(group + "6"), 0u);
    }
    EXPECT_TRUE(IsActionEnabled(r.Actions, "NetwerkVergelijkenActn"));
    EXPECT_TRUE(IsActionEnabled(r.Actions, "NetwerkToevoegenActn"));
}

TEST(NetwerkActions, ThisWindowAloneOffersNoOtherLocation)
{
    Case c;
    c.frame.ChildCaptions = {"a.kln"};
    c.frame.OwnChildIndex = 0;
    const auto r = c.Run();
    // The only window is this one, so its own place and the four unused places look exactly the
    // same, and the three group commands have nothing to offer.
    for (int t = 1; t <= 5; ++t) {
        const ActionProps &p = r.Actions.at("NetwerkToevoegenAction" + std::to_string(t));
        EXPECT_EQ(p.Enabled, false);
        EXPECT_EQ(p.Visible, false);
        EXPECT_EQ(p.Caption, " ");
    }
    EXPECT_FALSE(IsActionEnabled(r.Actions, "NetwerkVergelijkenActn"));
    EXPECT_FALSE(IsActionEnabled(r.Actions, "NetwerkOvernemenActn"));
    EXPECT_FALSE(IsActionEnabled(r.Actions, "NetwerkToevoegenActn"));
}

TEST(NetwerkActions, AWindowWhoseCalculationRunsIsNotOffered)
{
    Case c;
    c.frame.ChildCaptions = {"a.kln", "b.kln", "c.kln"};
    // Runs parallel to the captions: index 1 is "b.kln" and therefore entry 2. The other two
    // windows are idle.
    c.frame.ChildCalculating = {false, true, false};
    c.frame.OwnChildIndex = 2;
    const auto r = c.Run();
    EXPECT_TRUE(IsActionEnabled(r.Actions, "NetwerkToevoegenAction1"));
    EXPECT_FALSE(IsActionEnabled(r.Actions, "NetwerkToevoegenAction2"));
    EXPECT_FALSE(IsActionEnabled(r.Actions, "NetwerkVergelijkenAction2"));
    EXPECT_TRUE(IsActionEnabled(r.Actions, "NetwerkToevoegenActn"));
    // Both other windows are now calculating. This window is idle but does not count as a choice,
    // so the group command goes off as well.
    c.frame.ChildCalculating = {true, true, false};
    EXPECT_FALSE(IsActionEnabled(c.Run().Actions, "NetwerkToevoegenActn"));
}

// ---- ribbon commands and copied captions -----------------------------------------------

TEST(NetwerkActions, RibbonCommandsOnlyWhenTheMainWindowHasThem)
{
    Case c;
    // The snapshot lists no ribbon commands yet, so their names must be absent from the result and
    // not merely disabled.
    auto r = c.Run();
    for (const char *name :
         {"FCmdJaar", "FCmdModeEdit", "FCmdModeResult", "FCmdViewTijd", "FCmdOmtrek", "FCmdView"}) {
        EXPECT_EQ(r.Actions.count(name), 0u) << name;
    }
    c.frame.RibbonCommands = {"FCmdJaar",          "FCmdModeEdit", "FCmdModeResult",
                              "FCmdModeResultQAT", "FCmdViewTijd", "FCmdOmtrek",
                              "FCmdGrootte",       "FCmdTekst",    "FCmdView"};
    c.frame.ViewGalleryLabels = {"Standaard", "Eigen"};
    r = c.Run();
    EXPECT_EQ(r.Actions.at("FCmdJaar").Enabled, true);
    EXPECT_EQ(r.Actions.at("FCmdModeEdit").Checked, true);
    EXPECT_EQ(r.Actions.at("FCmdModeResult").Enabled, false); // no results
    EXPECT_EQ(r.Actions.at("FCmdModeResultQAT").Checked, false);
    EXPECT_EQ(r.Actions.at("FCmdOmtrek").Enabled, false);
    // In a text gallery -1 means that no item is selected. The view gallery below differs: without
    // a view it selects item 0.
    EXPECT_EQ(r.Actions.at("FCmdTekst").SelectedItem, -1);
    EXPECT_EQ(r.Actions.at("FCmdView").SelectedItem, 0);
    // An empty caption clears the text of the button. That is not the same as a caption without a
    // value, which comes further down and leaves the text alone.
    EXPECT_EQ(r.Actions.at("FCmdViewTijd").Caption, "");

    // Result mode needs an available result, and the time commands need the main window's range
    // flag too, so all of these are set before the second run.
    c.netwerk->Resultaten = {bTemp};
    c.in.NetwerkMode = nmResult;
    c.in.ActiveResultaat = bTemp;
    c.frame.ViewtijdRangeActionEnabled = true;
    r = c.Run();
    EXPECT_EQ(r.Actions.at("FCmdModeResult").Enabled, true);
    EXPECT_EQ(r.Actions.at("FCmdModeResult").Checked, true);
    EXPECT_EQ(r.Actions.at("FCmdModeEdit").Checked, false);
    EXPECT_EQ(r.Actions.at("FCmdViewTijd").Enabled, true);
    EXPECT_FALSE(r.Actions.at("FCmdViewTijd").Caption.has_value()); // left as it is
    EXPECT_TRUE(IsActionEnabled(r.Actions, "ViewtijdVolgendeAction"));
}

TEST(NetwerkActions, ViewGalleryFallsBackToTheFirstItem)
{
    TView view;
    view.Naam = "Eigen";
    EXPECT_EQ(ViewGalleryIndex({"Standaard", "Eigen"}, &view), 1);
    // Names are compared with regard to case, so "eigen" is no match and the result drops from 1
    // to 0. An empty gallery and a missing view also give 0, which means 0 does not prove that an
    // item was found.
    EXPECT_EQ(ViewGalleryIndex({"Standaard", "eigen"}, &view), 0);
    EXPECT_EQ(ViewGalleryIndex({}, &view), 0);
    EXPECT_EQ(ViewGalleryIndex({"Eigen"}, nullptr), 0);
}

TEST(NetwerkActions, RepeatCommandTakesTheCaptionOfTheLastCalculation)
{
    MainWindowSnapshot frame;
    frame.ActionCaptions = {{"BerekenenTemperatuurAction", "Temperatuur"},
                            {"BerekenenHeatmapGradientAction", "Heatmap - gradiënt"},
                            {"BerekenenHeatmapBandAction", "Heatmap - band"},
                            {"BerekenenMaxStroomAction", "Maximale stroom"},
                            {"BerekenenMacroAction", "Macro"}};
    struct Row {
        TBerekening kind;
        std::uint8_t heatmap;
        // No value means that the repeat command keeps the caption it has, which an empty string
        // could not express.
        std::optional<std::string> caption;
    };
    // The heat map number matters for a temperature calculation only: 0, 1 and 2 choose the plain,
    // gradient and band captions, and 3 has none. A current calculation with number 2 still gets
    // "Maximale stroom".
    for (const Row &row : {Row{bTemp, 0, "Temperatuur"}, Row{bTemp, 1, "Heatmap - gradiënt"},
                           Row{bTemp, 2, "Heatmap - band"}, Row{bTemp, 3, std::nullopt},
                           Row{bStroom, 2, "Maximale stroom"}, Row{bMacro, 0, "Macro"},
                           Row{bGeen, 0, std::nullopt}}) {
        EXPECT_EQ(SnelleBerekeningCaption(row.kind, row.heatmap, frame), row.caption);
    }
    Case c;
    // The assignment replaces the contents of the case's own snapshot. Its address stays the same,
    // so the pointer in the inputs remains valid.
    c.frame = frame;
    c.in.ActiveBerekening = bStroom;
    EXPECT_EQ(c.Props("SnelleBerekeningAction").Caption, "Maximale stroom");
    c.in.ActiveBerekening = bGeen;
    EXPECT_FALSE(c.Props("SnelleBerekeningAction").Caption.has_value());
}

TEST(NetwerkActions, EveryNameIsOneTheMainWindowKnows)
{
    const auto &names = NetwerkActionNames();
    // Each name must occur exactly once. The undo and window names checked here are the last of
    // their series, 8 counting from 0 and 5 counting from 1.
    EXPECT_EQ(std::count(names.begin(), names.end(), "EditCut"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "UndoAction8"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "NetwerkToevoegenAction5"), 1);
    // Ribbon commands are left out of this fixed list, because whether they are computed depends
    // on what the main window reports.
    EXPECT_EQ(std::count(names.begin(), names.end(), "FCmdView"), 0);
    // A lower bound instead of an exact size, so adding a command does not break the test while
    // losing a whole group of them would show.
    EXPECT_GT(names.size(), 120u);
}

} // namespace
} // namespace kelvo
