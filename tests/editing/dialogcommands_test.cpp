#include "commandfakes.h"
#include "editing/locationcontroller.h"
#include "editing/view.h"
#include "editing_testutil.h"
#include "model/desktop.h"
#include "model/nieuw.h"
#include "model/opties.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace kelvo {
namespace {

using namespace editingtest;
using namespace locationtest;

class DialogCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateDefaultOptions();
        InitViews();
        RecentViewNaam.clear();
        RecentReportNaam.clear();
        h = std::make_unique<CommandHarness>();
        ShowLocation(h->W(), MakeRichLocation());
        h->Take();
    }
    void TearDown() override
    {
        h.reset();
        FreeViews();
        FreeOptions();
        PatroonTypeLibrary.clear();
    }

    LocationController &W() { return h->W(); }
    TNetwerk &N() { return *h->W().Netwerk; }
    TSheet *Sheet(std::size_t i) { return N().SheetLijst[i].get(); }
    // Results on the location and one circuit, so that dropping them shows.
    void GiveResults()
    {
        N().Resultaten = {bTemp, bStroom};
        N().TakLijst[1]->Resultaten = {bTemp, bStroom};
    }
    bool ResultsDropped() const { return h->W().Netwerk->Resultaten.empty(); }
    // Renames the active sheet through its dialog (one undo step each).
    void Rename(const std::string &naam)
    {
        h->WindowDialogs.Sheet = [naam](TSheet &s) {
            s.Naam = naam;
            return 1;
        };
        W().MEditSheet();
        h->WindowDialogs.Sheet = nullptr;
    }

    std::unique_ptr<CommandHarness> h;
};

// ---- the result-mode block -----------------------------------------------------------------

TEST_F(DialogCommandsTest, BlockedUndoShowsTheErrorAndDoesNotEvenUpdateTheActions)
{
    Rename("A");
    GlobalOptions->EditVerhindering = true;
    W().NetwerkMode = nmResult;
    h->Main.Forget();
    h->Take();

    W().MEditUndo(0);
    W().MEditRedo(0);
    W().MEditUpdateTypen();

    const Journal expected(3, "error [Cancel] Bewerking geblokkeerd in Result mode.");
    EXPECT_EQ(h->Take(), expected);
    EXPECT_EQ(W().UndoSessions.size(), 1u);
    EXPECT_EQ(Sheet(0)->Naam, "A");
    EXPECT_TRUE(h->Main.Applied.empty());
}

TEST_F(DialogCommandsTest, ResultModeWithoutTheOptionDoesNotBlock)
{
    Rename("A");
    W().NetwerkMode = nmResult;
    EXPECT_FALSE(W().BewerkingGeblokkeerd());
    W().MEditUndo(0);
    EXPECT_EQ(Sheet(0)->Naam, "Blad 1");
    GlobalOptions->EditVerhindering = true;
    W().NetwerkMode = nmEdit;
    EXPECT_FALSE(W().BewerkingGeblokkeerd());
    EXPECT_TRUE(h->Messages.Texts.empty());
}

// ---- undo and redo -----------------------------------------------------------------------

TEST_F(DialogCommandsTest, UndoEntryThreeUndoesTheThreeNewestStepsAndMovesThemToRedo)
{
    for (const char *naam : {"A", "B", "C", "D"}) {
        Rename(naam);
    }
    ASSERT_EQ(W().UndoSessions.size(), 4u);
    N().TakLijst[1]->Selected = true;

    W().MEditUndo(2);

    EXPECT_EQ(Sheet(0)->Naam, "A");
    EXPECT_EQ(W().Tabs()[0].Caption, "A");
    EXPECT_EQ(W().UndoSessions.size(), 1u);
    EXPECT_EQ(W().RedoSessions.size(), 3u);
    EXPECT_FALSE(N().TakLijst[1]->Selected);
    EXPECT_EQ(W().ActiveSheet, Sheet(0));

    W().MEditRedo(2);
    EXPECT_EQ(Sheet(0)->Naam, "D");
    EXPECT_EQ(W().UndoSessions.size(), 4u);
    EXPECT_TRUE(W().RedoSessions.empty());
}

TEST_F(DialogCommandsTest, UndoRaisesEventSixForCalculationInputElseFive)
{
    // A sheet name is no calculation input: results stay, the location is changed.
    Rename("A");
    GiveResults();
    W().Modified = false;
    W().MEditUndo(0);
    EXPECT_FALSE(ResultsDropped());
    EXPECT_TRUE(W().Modified);

    // The environment is: results go.
    h->WindowDialogs.Omgeving = [](TOmgeving &o, bool) {
        o.ThetaAmb_Ondergronds = 25;
        return 1;
    };
    W().MEditOmgeving();
    GiveResults();
    W().NetwerkMode = nmResult;
    W().MEditUndo(0);
    EXPECT_TRUE(ResultsDropped());
    EXPECT_EQ(W().NetwerkMode, nmEdit);
    EXPECT_EQ(N().Omgeving->ThetaAmb_Ondergronds, 15);
}

TEST_F(DialogCommandsTest, AnIndexAtOrPastTheCountOnlyUpdatesTheActions)
{
    Rename("A");
    Rename("B");
    for (std::int32_t i : {2, 3, -1}) {
        h->Main.Forget();
        W().Modified = false;
        W().MEditUndo(i);
        W().MEditRedo(i);
        EXPECT_EQ(Sheet(0)->Naam, "B") << i;
        EXPECT_EQ(W().UndoSessions.size(), 2u) << i;
        EXPECT_FALSE(W().Modified) << i;
        EXPECT_EQ(h->Main.Applied.size(), 2u) << i;
    }
}

// ---- dialog commands -----------------------------------------------------------------------

TEST_F(DialogCommandsTest, SheetDialogOkRenamesTheTabAndEmptiesRedo)
{
    Rename("A");
    W().MEditUndo(0);
    ASSERT_EQ(W().RedoSessions.size(), 1u);
    const auto repaints = h->Ui.Repaints;

    Rename("Noord");

    EXPECT_EQ(W().Tabs()[0].Caption, "Noord");
    EXPECT_TRUE(W().RedoSessions.empty());
    ASSERT_EQ(W().UndoSessions.size(), 1u);
    EXPECT_EQ(W().UndoSessions[0]->UndoAction, uaEditSheet);
    EXPECT_EQ(W().UndoSessions[0]->LaatsteActie, "Bewerken");
    EXPECT_EQ(W().UndoSessions[0]->FocusObject, Sheet(0));
    EXPECT_GT(h->Ui.Repaints, repaints);
    EXPECT_TRUE(W().Modified);
}

TEST_F(DialogCommandsTest, CancelledSheetDialogLeavesNoTrace)
{
    h->WindowDialogs.Sheet = [](TSheet &s) {
        s.Naam = "Gewijzigd maar geannuleerd";
        return 2;
    };
    W().MEditSheet();
    EXPECT_EQ(W().Tabs()[0].Caption, "Blad 1");
    EXPECT_TRUE(W().UndoSessions.empty());
    EXPECT_FALSE(W().Modified);
}

TEST_F(DialogCommandsTest, EnvironmentDialogBlocksTheLayingSwitchWhileABranchLives)
{
    W().MEditOmgeving();
    for (auto &tak : N().TakLijst) {
        for (auto &p : tak->Presentaties) {
            p->Deleted = true;
        }
    }
    W().MEditOmgeving();
    // Without a live branch the switch is free; no session is left by a cancel.
    EXPECT_EQ(h->Take(), (Journal{"dialog Omgeving vast", "dialog Omgeving vrij"}));
    EXPECT_TRUE(W().UndoSessions.empty());
}

TEST_F(DialogCommandsTest, EnvironmentOkDropsResultsAndListsOverlaps)
{
    // K1 and K2 on top of each other.
    auto *k2 = dynamic_cast<TCircuit *>(N().TakLijst[2].get());
    k2->Xpos[0] = 0;
    k2->Depth[0] = 1000;
    GiveResults();
    h->WindowDialogs.Omgeving = [](TOmgeving &, bool) { return 1; };

    W().MEditOmgeving();

    const Journal j = h->Take();
    ASSERT_EQ(j.size(), 2u);
    EXPECT_EQ(j[0], "dialog Omgeving vast");
    EXPECT_EQ(j[1].rfind("warning [OK] ", 0), 0u) << j[1];
    EXPECT_NE(j[1].find("overlapt met"), std::string::npos);
    EXPECT_TRUE(ResultsDropped());
    ASSERT_EQ(W().UndoSessions.size(), 1u);
    EXPECT_EQ(W().UndoSessions[0]->UndoAction, uaEditOmgeving);
    EXPECT_EQ(W().UndoSessions[0]->FocusObject, N().Omgeving.get());
}

TEST_F(DialogCommandsTest, PropertiesStartTheStepBeforeTheDialog)
{
    std::size_t sessionsSeen = 0;
    h->WindowDialogs.Eigenschappen = [&](TNetwerk &n, std::uint8_t) {
        sessionsSeen = W().UndoSessions.size();
        n.Eigenschappen->Klant = "Nieuwe klant";
        return 1;
    };
    W().MEditEigenschappen(1);
    EXPECT_EQ(sessionsSeen, 1u);
    EXPECT_EQ(h->Take(), Journal{"dialog Eigenschappen 1"});
    ASSERT_EQ(W().UndoSessions.size(), 1u);
    EXPECT_EQ(W().UndoSessions[0]->LaatsteActie, "Bewerken eigenschappen");
    EXPECT_EQ(W().UndoSessions[0]->UndoAction, uaEditEigenschappen);
    EXPECT_TRUE(W().Modified);

    W().MEditUndo(0);
    EXPECT_EQ(N().Eigenschappen->Klant, "Klant");
}

struct TextListRow {
    const char *name;
    void (LocationController::*command)();
    TUndoAction action;
    const char *caption;
    const char *dialog;
    TStringList TNetwerk::*list;
};

void PrintTo(const TextListRow &row, std::ostream *os)
{
    *os << row.name;
}

class TextListCommands : public DialogCommandsTest,
                         public ::testing::WithParamInterface<TextListRow> {};

TEST_P(TextListCommands, OkIsALayoutChangeAndCancelLeavesNoTrace)
{
    const TextListRow row = GetParam();
    const auto edit = [](TStringList &lines) {
        lines = {"nieuw"};
        return true;
    };
    h->WindowDialogs.EditAnswers = {true};
    h->WindowDialogs.EditChange = [](TStringList &lines) { lines = {"nieuw"}; };
    h->WindowDialogs.Hyperlinks = edit;
    h->WindowDialogs.Variabelen = edit;
    GiveResults();
    const auto repaints = h->Ui.Repaints;

    (W().*row.command)();

    EXPECT_EQ(h->Take(), Journal{row.dialog});
    EXPECT_EQ(N().*row.list, TStringList{"nieuw"});
    EXPECT_TRUE(W().Modified);
    EXPECT_FALSE(ResultsDropped());
    EXPECT_EQ(h->Ui.Repaints, repaints);
    ASSERT_EQ(W().UndoSessions.size(), 1u);
    EXPECT_EQ(W().UndoSessions[0]->UndoAction, row.action);
    EXPECT_EQ(W().UndoSessions[0]->LaatsteActie, row.caption);

    W().MEditUndo(0);
    EXPECT_NE(N().*row.list, TStringList{"nieuw"});

    // Cancelled: nothing recorded, nothing marked.
    h->WindowDialogs.Hyperlinks = nullptr;
    h->WindowDialogs.Variabelen = nullptr;
    W().Modified = false;
    const auto redo = W().RedoSessions.size();
    (W().*row.command)();
    EXPECT_TRUE(W().UndoSessions.empty());
    EXPECT_EQ(W().RedoSessions.size(), redo);
    EXPECT_FALSE(W().Modified);
}

INSTANTIATE_TEST_SUITE_P(
    All, TextListCommands,
    ::testing::Values(
        TextListRow{"Commentaar", &LocationController::MEditCommentaar, uaEditCommentaar,
                    "Bewerken commentaar", "memo Commentaar / Bewaren?", &TNetwerk::Commentaar},
        TextListRow{"Hyperlinks", &LocationController::MEditHyperlinks, uaEditHyperlinks,
                    "Bewerken hyperlinks", "dialog Hyperlinks", &TNetwerk::Hyperlinks},
        TextListRow{"Variabelen", &LocationController::MEditVariabelen, uaEditVariabelen,
                    "Bewerken variabelen", "dialog Variabelen", &TNetwerk::Variabelen}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(DialogCommandsTest, TypeUpdateRecordsIntoTheWindowsStepAndShowsItsErrors)
{
    auto *k1 = dynamic_cast<TCircuit *>(N().TakLijst[1].get());
    h->WindowDialogs.TypeUpdate = [&](TNetwerk &n, TSheet *sheet, std::int32_t,
                                      TUndoSessionList &sessions, TStringList &fouten) {
        EXPECT_EQ(sheet, Sheet(0));
        AddUndoObject(sessions, 0, n, k1, nullptr);
        k1->Kabeltype->D_ext = 120;
        fouten.push_back("K2: type onbekend");
        return 1;
    };
    W().MEditUpdateTypen();
    EXPECT_EQ(h->Take(), (Journal{"dialog Typen", "memo Fouten bij updaten"}));
    EXPECT_EQ(h->WindowDialogs.Shown.back(), TStringList{"K2: type onbekend"});
    ASSERT_EQ(W().UndoSessions.size(), 1u);
    EXPECT_EQ(W().UndoSessions[0]->UndoAction, uaUpdateTypen);
    EXPECT_EQ(W().UndoSessions[0]->LaatsteActie, "Updaten typen");
    W().MEditUndo(0);
    EXPECT_EQ(k1->Kabeltype->D_ext, 100);

    // Cancelled: the step goes again.
    h->WindowDialogs.TypeUpdate = nullptr;
    W().MEditUpdateTypen();
    EXPECT_TRUE(W().UndoSessions.empty());
}

TEST_F(DialogCommandsTest, StandardisingProtectionsChangesNothingNotEvenTheActions)
{
    h->Main.Forget();
    W().MEditStandaardiseerBeveiligingen();
    EXPECT_TRUE(h->Main.Applied.empty());
    EXPECT_TRUE(h->Log.empty());
    EXPECT_TRUE(W().UndoSessions.empty());
    EXPECT_FALSE(W().Modified);
}

// ---- the parameter series ----------------------------------------------------------------

class ParameterSeriesTest : public DialogCommandsTest {
protected:
    void SetUp() override
    {
        DialogCommandsTest::SetUp();
        // Selected on sheet 1: K1 (circuit), Tekst 1, the legend. K2 is selected on sheet 1
        // too but the line and K3 are not.
        k1 = dynamic_cast<TCircuit *>(N().TakLijst[1].get());
        k1->Selected = true;
        N().TekstLijst[0]->Selected = true;
        N().LegendaLijst[0]->Selected = true;
        N().TekstLijst[1]->Selected = true; // on sheet 2 only
    }
    TCircuit *k1 = nullptr;
};

TEST_F(ParameterSeriesTest, OnlyTheConfirmedObjectIsInTheOneStep)
{
    h->Factory.Answers = {2, 1, 2};
    h->Factory.OnOk = [](ModelObject *o) { static_cast<TTekst *>(o)->Tekst = {"Nieuw"}; };
    W().MEditParameters();

    EXPECT_EQ(h->Take(), (Journal{"object Circuit K1", "object Tekst Tekst 1", "object Legenda"}));
    ASSERT_EQ(W().UndoSessions.size(), 1u);
    const TUndoSession &s = *W().UndoSessions[0];
    EXPECT_EQ(s.UndoAction, uaEditZelmarObject);
    EXPECT_EQ(s.LaatsteActie, "Bewerken parameters");
    ASSERT_EQ(s.UndoObjects.size(), 1u);
    EXPECT_EQ(s.UndoObjects[0]->HetObject, N().TekstLijst[0].get());

    W().MEditUndo(0);
    EXPECT_EQ(N().TekstLijst[0]->Tekst, TStringList{"Tekst 1"});
}

TEST_F(ParameterSeriesTest, NothingConfirmedLeavesNoStep)
{
    W().MEditParameters();
    EXPECT_EQ(h->Take().size(), 3u);
    EXPECT_TRUE(W().UndoSessions.empty());
}

TEST_F(ParameterSeriesTest, BranchesAreEditableOnlyWhereEditingIsAllowed)
{
    GlobalOptions->EditVerhindering = true;
    W().NetwerkMode = nmResult;
    W().MEditParameters();
    EXPECT_EQ(h->Factory.Editable, std::vector<bool>{false});
    W().NetwerkMode = nmEdit;
    W().MEditParameters();
    EXPECT_EQ(h->Factory.Editable, (std::vector<bool>{false, true}));
}

TEST_F(ParameterSeriesTest, PointerOnTheTitleBarEndsTheSeriesAfterTheCurrentDialog)
{
    h->Main.Pointer = {150, 100};
    // During the first dialog the user moves the pointer to the title bar (top 100..123).
    h->Factory.OnOk = [this](ModelObject *) { h->Main.Pointer = {110, 100}; };
    h->Factory.Answers = {1};
    W().MEditParameters();
    EXPECT_EQ(h->Take(), Journal{"object Circuit K1"});
    ASSERT_EQ(W().UndoSessions.size(), 1u);

    // The edges themselves are not on the bar.
    for (std::int32_t y : {100, 123}) {
        h->Main.Pointer = {y, 100};
        W().MEditParameters();
        EXPECT_EQ(h->Take().size(), 3u) << y;
    }
}

// ---- one object, a new branch, outside editors ---------------------------------------------

TEST_F(DialogCommandsTest, OneObjectOkGivesItsEventAndTheOverlapCheckForBranches)
{
    auto *k1 = dynamic_cast<TCircuit *>(N().TakLijst[1].get());
    auto *tekst = N().TekstLijst[0].get();
    GiveResults();
    h->Factory.Answers = {1};
    EXPECT_TRUE(W().EditOneZelmarObject(tekst, tekst->Presentaties[0].get(), true, true));
    EXPECT_FALSE(ResultsDropped()); // event 5
    ASSERT_EQ(W().UndoSessions.size(), 1u);
    EXPECT_EQ(W().UndoSessions[0]->LaatsteActie, "Bewerken");
    EXPECT_EQ(W().UndoSessions[0]->FocusObject, tekst);

    h->Factory.Answers = {1};
    EXPECT_TRUE(W().EditOneZelmarObject(k1, k1->Presentaties[0].get(), true, true));
    EXPECT_TRUE(ResultsDropped()); // event 6
    EXPECT_EQ(W().UndoSessions.size(), 2u);

    // Cancelled: the step goes again.
    EXPECT_FALSE(W().EditOneZelmarObject(k1, k1->Presentaties[0].get(), true, true));
    EXPECT_EQ(W().UndoSessions.size(), 2u);
    EXPECT_FALSE(W().EditOneZelmarObject(nullptr, nullptr, true, true));
    EXPECT_EQ(W().UndoSessions.size(), 2u);
}

TEST_F(DialogCommandsTest, NewBranchJoinsTheLocationSelectedWithDefaultLabelOffsets)
{
    auto circuit = CreateCircuit(&N());
    circuit->Naam = "K9";
    TTakPresentatie *p = AddTakPresentatie(*circuit, Sheet(0));
    p->StringsX = 7;
    N().TakLijst[1]->Selected = true;
    std::unique_ptr<TZelmarObject> object = std::move(circuit);

    h->Factory.Answers = {2};
    EXPECT_FALSE(W().AddOneZelmarObject(object, p));
    ASSERT_NE(object, nullptr); // the caller keeps it
    EXPECT_TRUE(W().UndoSessions.empty());

    h->Factory.Answers = {1};
    TZelmarObject *raw = object.get();
    EXPECT_TRUE(W().AddOneZelmarObject(object, p));
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(N().TakLijst.back().get(), raw);
    EXPECT_TRUE(raw->Selected);
    EXPECT_FALSE(N().TakLijst[1]->Selected);
    EXPECT_EQ(p->StringsX, 20);
    EXPECT_EQ(p->StringsY, -20);
    ASSERT_EQ(W().UndoSessions.size(), 1u);
    EXPECT_EQ(W().UndoSessions[0]->UndoAction, uaNieuwObject);
    EXPECT_EQ(W().UndoSessions[0]->LaatsteActie, "Nieuw");

    W().MEditUndo(0);
    EXPECT_NE(N().TakLijst.back().get(), raw);
}

TEST_F(DialogCommandsTest, OutsideEditorsRecordTheirStepAndRaiseTheirEvent)
{
    auto *k1 = N().TakLijst[1].get();
    Rename("A");
    W().MEditUndo(0);
    GiveResults();
    W().Modified = false;

    W().GeografieExternalToBeChanged(k1);
    EXPECT_TRUE(W().RedoSessions.empty());
    W().GeografieExternalChanged();
    EXPECT_TRUE(W().Modified);
    EXPECT_FALSE(ResultsDropped());

    W().ElektroExternalToBeChanged(k1);
    W().ElektroExternalChanged();
    EXPECT_TRUE(ResultsDropped());
    ASSERT_EQ(W().UndoSessions.size(), 2u);
    EXPECT_EQ(W().UndoSessions[0]->LaatsteActie, "Object bewerken");
    EXPECT_EQ(W().UndoSessions[1]->LaatsteActie, "Geografisch bewerken");
    EXPECT_EQ(W().UndoSessions[1]->FocusObject, k1);
}

TEST_F(DialogCommandsTest, ProfileMomentWithoutAChoiceOnlyUpdatesTheActions)
{
    GiveResults();
    h->Main.Forget();
    W().MEditZetPatroonSituatie();
    EXPECT_EQ(h->Take(), Journal{"kies Profielsituatie selecteren"});
    EXPECT_FALSE(ResultsDropped());
    EXPECT_EQ(h->Main.Applied.size(), 1u);

    h->WindowDialogs.Moment = 45000.5;
    W().MEditZetPatroonSituatie();
    EXPECT_TRUE(ResultsDropped());
    EXPECT_TRUE(W().UndoSessions.empty());
}

// ---- new locations -------------------------------------------------------------------------

TEST(NewLocationTest, NewLocationGetsTheDefaultProfilesAndOneSheetShown)
{
    CreateDefaultOptions();
    InitViews();
    auto type = std::make_unique<TPatroonType>();
    type->Naam = "Huishoudens";
    type->Soort = 24;
    for (int i = 1; i <= 24; ++i) {
        type->f[i] = 0.5;
    }
    PatroonTypeLibrary.push_back(std::move(type));
    GlobalOptions->Default_Patroonnamen = {"Wonen", "Onbekend"};
    GlobalOptions->Default_Patroontypenamen = {"Huishoudens", "Bestaat niet"};
    {
        CommandHarness h;
        h.W().SetViewSize(800, 600);
        const auto populated = h.Main.Populated;
        const TDateTime today = Today();
        h.W().InitNieuwNetwerk();
        TNetwerk &n = *h.W().Netwerk;
        // Dated today (the day may have turned meanwhile).
        EXPECT_TRUE(n.Eigenschappen->Datum == today || n.Eigenschappen->Datum == Today())
            << n.Eigenschappen->Datum;
        ASSERT_EQ(n.PatroonLijst.size(), 1u);
        EXPECT_EQ(n.PatroonLijst[0]->Naam, "Wonen");
        ASSERT_EQ(n.SheetLijst.size(), 1u);
        EXPECT_EQ(n.SheetLijst[0]->Naam, "Blad 1");
        EXPECT_EQ(h.W().ActiveSheet, n.SheetLijst[0].get());
        EXPECT_EQ(h.W().SelectedTab(), 0);
        EXPECT_EQ(h.Main.Populated, populated + 1);

        CommandHarness imported;
        AddSheet(*imported.W().Netwerk, "Geïmporteerd");
        imported.W().ImportWizard();
        EXPECT_EQ(imported.W().Netwerk->SheetLijst.size(), 1u);
        EXPECT_EQ(imported.W().Netwerk->PatroonLijst.size(), 1u);
        EXPECT_EQ(imported.W().ActiveSheet, imported.W().Netwerk->SheetLijst[0].get());
    }
    PatroonTypeLibrary.clear();
    FreeViews();
    FreeOptions();
}

} // namespace
} // namespace kelvo
