// The location window's object commands on the controller: new objects of every kind and where
// they go, deleting selected objects, sheets and load objects, editing through a chooser and a
// dialog, aligning texts and putting labels back; each as one undo step.

#include "base/utils.h"
#include "commandfakes.h"
#include "editing/locationcontroller.h"
#include "editing/view.h"
#include "editing_testutil.h"
#include "locationfile/savek24.h"
#include "model/desktop.h"
#include "model/kopie.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "model/opties.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace kelvo {
namespace {

using namespace editingtest;
using namespace locationtest;
using testutil::ScriptedChooser;

// Each test drives a LocationController through scripted fakes and then looks at three things: the
// network, the undo and redo lists, and the journal of dialogs and messages that h->Take() hands
// over. A dialog script returns 1 for OK and 2 for cancel; a new-object dialog without an answer
// in h->Factory.Answers cancels. The harness h holds the controller, and s1 to s3, k1 and k2 are
// plain pointers into the lists of its network, so they are good only until the next Restart.
class ObjectCommandsTest : public ::testing::Test {
protected:
    // The options and the views must exist before the harness is built; TearDown takes things down
    // in the opposite order.
    void SetUp() override
    {
        CreateDefaultOptions();
        InitViews();
        Restart();
    }
    // A fresh window on a fresh location (the rows of a table start here).
    void Restart()
    {
        // Replacing the harness also replaces the network and its undo lists, so the pointers
        // below have to be fetched again each time.
        h = std::make_unique<CommandHarness>();
        ShowLocation(h->W(), MakeRichLocation());
        s1 = N().SheetLijst[0].get();
        s2 = N().SheetLijst[1].get();
        s3 = N().SheetLijst[2].get();
        // Index 0 of TakLijst is the line, so K1 and K2 sit at 1 and 2. The casts are not checked:
        // a different order in MakeRichLocation would make them wrong without any message.
        k1 = static_cast<TCircuit *>(N().TakLijst[1].get());
        k2 = static_cast<TCircuit *>(N().TakLijst[2].get());
        // Empties the journal of what showing the location may have written, so that a test sees
        // only the entries of its own commands.
        h->Take();
    }
    // Counts over the four lists that hold selectable drawing objects. The Deleted flag is not
    // looked at, so an object that is selected counts even when it has been deleted.
    std::int32_t SelectedCount()
    {
        std::int32_t n = 0;
        const auto count = [&](const auto &lijst) {
            for (const auto &o : lijst) {
                n += o->Selected ? 1 : 0;
            }
        };
        count(N().TakLijst);
        count(N().TekstLijst);
        count(N().BuisbankLijst);
        count(N().LegendaLijst);
        return n;
    }
    void TearDown() override
    {
        // The harness goes first, while the options and views its controller worked with still
        // exist.
        h.reset();
        FreeViews();
        FreeOptions();
    }

    LocationController &W() { return h->W(); }
    TNetwerk &N() { return *h->W().Netwerk; }
    // The newest step stands at the front of UndoSessions. An empty list gives an empty string,
    // because front() on an empty list is undefined.
    std::string Caption() const
    {
        return h->W().UndoSessions.empty() ? std::string()
                                           : h->W().UndoSessions.front()->LaatsteActie;
    }
    // Writes the whole network as K24 text, so one string comparison shows whether a command
    // changed anything that is saved.
    std::string FileText() const
    {
        std::string text;
        WriteNetwerkK24(*h->W().Netwerk, text);
        return text;
    }
    // One entry on the network and one on K1 is enough to make Resultaten non-empty; a test then
    // sees from N().Resultaten whether a command dropped the results.
    void GiveResults()
    {
        N().Resultaten = {bTemp};
        k1->Resultaten = {bTemp};
    }
    // A step in the redo list, to see that a new step empties it.
    void StepToRedo()
    {
        // A rename is used because it needs neither a selection nor a new object; undoing it moves
        // the step from the undo list to the redo list.
        h->WindowDialogs.Sheet = [](TSheet &s) {
            s.Naam = "Hernoemd";
            return 1;
        };
        W().MEditSheet();
        W().MEditUndo(0);
        // Without this the rename script would also answer a later sheet dialog in the same test.
        h->WindowDialogs.Sheet = nullptr;
        // A failing ASSERT in a helper returns from the helper only; the calling test goes on,
        // with the journal not emptied.
        ASSERT_EQ(W().RedoSessions.size(), 1u);
        h->Take();
    }
    // Every object unselected, then these selected.
    void Select(std::initializer_list<TZelmarObject *> objects)
    {
        // Clears first, so that a selection left by the location or by an earlier call cannot mix
        // with the objects asked for. Select({}) is therefore the way to select nothing.
        for (const auto &t : N().TakLijst) {
            t->Selected = false;
        }
        for (const auto &t : N().TekstLijst) {
            t->Selected = false;
        }
        for (const auto &b : N().BuisbankLijst) {
            b->Selected = false;
        }
        for (const auto &l : N().LegendaLijst) {
            l->Selected = false;
        }
        for (TZelmarObject *o : objects) {
            o->Selected = true;
        }
    }

    std::unique_ptr<CommandHarness> h;
    // Not owned. Sheets and objects that a command deletes keep their place in the lists with
    // Deleted set, which is why these pointers can still be read after a delete or an undo.
    TSheet *s1{}, *s2{}, *s3{};
    TCircuit *k1{}, *k2{};
};

// ---- new objects ---------------------------------------------------------------------------

TEST_F(ObjectCommandsTest, NewObjectsGoWhereThePressWasSnappedToTheGrid)
{
    // Taken before the first command, so the expected middle does not depend on what the commands
    // do to the view.
    const TPoint midden = W().ActiveSheet->NetwerkSheet.M;
    const TPoint middenSnapped{SnapToGrid(midden.X), SnapToGrid(midden.Y)};
    // Neither number lies on the grid, so exact and snapped placement give different results: 1013
    // snaps up to 1020 and 507 snaps down to 500, which fits steps of 20.
    W().WorldMouseRightDown = {1013, 507};
    h->Factory.Answers = {1, 1, 1, 1, 1, 1, 1, 1};

    // A text exactly at the press; a circuit and a legend on the coarse grid.
    W().MNieuwTekst(mbRight);
    const auto *tekst =
        static_cast<TTekstPresentatie *>(N().TekstLijst.back()->Presentaties.front().get());
    EXPECT_EQ((TPoint{tekst->X, tekst->Y}), (TPoint{1013, 507}));
    W().MNieuwCircuit(mbRight);
    const auto *circuit = static_cast<TCircuit *>(N().TakLijst.back().get());
    EXPECT_EQ(circuit->Xpos[0], 1020);
    EXPECT_EQ(circuit->Depth[0], 500);
    EXPECT_EQ(circuit->Presentaties.front()->Sheet, s1);
    W().MNieuwLegenda(mbRight);
    const auto *legenda =
        static_cast<TLegendaPresentatie *>(N().LegendaLijst.back()->Presentaties.front().get());
    // The snapped press becomes the corner X1, Y1; the new legend then measures 1000 by 200.
    EXPECT_EQ((TRect{legenda->X1, legenda->Y1, legenda->X2, legenda->Y2}),
              (TRect{1020, 500, 2020, 700}));

    // Before any left press: the snapped middle of the view; after one, the press (a text as it
    // is, a heat source snapped).
    W().WorldMouseLeftDown = {0, 0};
    W().MNieuwCircuit(mbLeft);
    circuit = static_cast<TCircuit *>(N().TakLijst.back().get());
    EXPECT_EQ((TPoint{Round(circuit->Xpos[0]), Round(circuit->Depth[0])}), middenSnapped);
    W().MNieuwTekst(mbLeft);
    tekst = static_cast<TTekstPresentatie *>(N().TekstLijst.back()->Presentaties.front().get());
    EXPECT_EQ((TPoint{tekst->X, tekst->Y}), middenSnapped);
    W().WorldMouseLeftDown = {333, 777};
    W().MNieuwTekst(mbLeft);
    tekst = static_cast<TTekstPresentatie *>(N().TekstLijst.back()->Presentaties.front().get());
    EXPECT_EQ((TPoint{tekst->X, tekst->Y}), (TPoint{333, 777}));
    // Same press as for the text above, but snapped: 333 becomes 340 and 777 becomes 780.
    W().MNieuwWarmtebron(mbLeft);
    circuit = static_cast<TCircuit *>(N().TakLijst.back().get());
    EXPECT_EQ((TPoint{Round(circuit->Xpos[0]), Round(circuit->Depth[0])}), (TPoint{340, 780}));

    // The middle button places nothing; a duct bank gets a presentation for left and right.
    W().MNieuwTekst(mbMiddle);
    EXPECT_TRUE(N().TekstLijst.back()->Presentaties.empty());
    W().MNieuwBuisbank(mbRight);
    EXPECT_EQ(N().BuisbankLijst.back()->Presentaties.size(), 1u);
}

// A new circuit whose position is typed in its dialog outside the view: the view goes to it at
// the same zoom. One typed inside the view leaves the view where it is.
TEST_F(ObjectCommandsTest, TheViewGoesToANewCircuitItDoesNotShow)
{
    TSheetZoom &v = W().ActiveSheet->NetwerkSheet;
    // Drawn before ShownViewPort is read, and the assert below stops the test on an empty
    // rectangle, for which "inside" and "outside" would mean nothing.
    W().DrawNetwork();
    const TRect shown = v.ShownViewPort;
    ASSERT_LT(shown.Left, shown.Right);
    const float zoom = v.Z;
    // The extra 100 keeps this point off the middle of the view. If the view were centred on every
    // new circuit, v.M would change and the comparison with before would show it.
    const TPoint inside{SnapToGrid((shown.Left + shown.Right) / 2) + 100,
                        SnapToGrid((shown.Top + shown.Bottom) / 2)};
    const TPoint outside{shown.Right + 5000, shown.Bottom + 3000};
    // The inside position has to come first: it was worked out from the view as it stands now, and
    // the outside position moves that view.
    for (const TPoint &typed : {inside, outside}) {
        const TPoint before = v.M;
        // Plays the user who types a position in the dialog, by overwriting the place the command
        // had given the circuit.
        h->Factory.OnOk = [&](ModelObject *object) {
            auto *circuit = static_cast<TCircuit *>(object);
            circuit->Xpos[0] = typed.X;
            circuit->Depth[0] = typed.Y;
        };
        h->Factory.Answers = {1};
        W().MNieuwCircuit(mbLeft);
        ASSERT_EQ(N().TakLijst.back()->Presentaties.size(), 1u);
        const TRect now = v.ShownViewPort;
        EXPECT_TRUE(typed.X >= now.Left && typed.X <= now.Right && typed.Y >= now.Top &&
                    typed.Y <= now.Bottom)
            << typed.X << "," << typed.Y;
        // Moving the view must not zoom, neither for the position inside nor for the one outside.
        EXPECT_EQ(v.Z, zoom);
        if (typed.X == inside.X) {
            EXPECT_EQ(v.M, before);
        }
    }
    // The script refers to the loop variable typed, which is gone once the loop ends, so it must
    // not be called after this.
    h->Factory.OnOk = nullptr;
}

TEST_F(ObjectCommandsTest, ConfirmedNewObjectIsSelectedAloneAndOneStep)
{
    // One row per kind of object. The command is a pointer to a member function, called below with
    // the right button. Adding a circuit, heat source or measuring point drops the calculated
    // results; a text, duct bank or legend leaves them. The caption follows Dutch grammar, hence
    // "Nieuwe" for a text only.
    const struct {
        const char *name;
        void (LocationController::*command)(TMouseButton);
        const char *dialog;
        const char *caption;
        bool resultsDropped;
    } cases[] = {
        {"circuit", &LocationController::MNieuwCircuit, "object Circuit ", "Nieuw", true},
        {"heat source", &LocationController::MNieuwWarmtebron, "object Warmtebron ", "Nieuw", true},
        {"measuring point", &LocationController::MNieuwMeetpunt, "object Meetpunt ", "Nieuw", true},
        {"text", &LocationController::MNieuwTekst, "object Tekst ", "Nieuwe", false},
        {"duct bank", &LocationController::MNieuwBuisbank, "object Buisbank ", "Nieuw", false},
        {"legend", &LocationController::MNieuwLegenda, "object Legenda", "Nieuw", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Gives the command a redo list to empty; with an empty list the RedoSessions check below
        // would hold whatever the command did.
        StepToRedo();
        GiveResults();
        // K1 is selected beforehand so that the command has something to unselect; if it did not,
        // SelectedCount would give 2 instead of 1.
        k1->Selected = true;
        // Set back after the edit in StepToRedo, so that a true value afterwards comes from this
        // command.
        W().Modified = false;
        W().WorldMouseRightDown = {3000, 3000};
        h->Factory.Answers = {1};
        (W().*c.command)(mbRight);
        const Journal journal = h->Take();
        ASSERT_FALSE(journal.empty());
        // Only the first entry is compared, which leaves room for a message after the dialog.
        EXPECT_EQ(journal.front(), c.dialog);
        EXPECT_EQ(Caption(), c.caption);
        EXPECT_EQ(W().UndoSessions.size(), 1u);
        EXPECT_TRUE(W().RedoSessions.empty());
        EXPECT_FALSE(k1->Selected);
        EXPECT_TRUE(W().Modified);
        // Compared in both directions: results that stay although they should go fail here, and so
        // do results that go although they should stay.
        EXPECT_EQ(N().Resultaten.empty(), c.resultsDropped);
        // The new object is the only one selected, and undo takes it out again.
        EXPECT_EQ(SelectedCount(), 1);
        // Taken with the new object in place, so the text after the undo has to differ from it.
        const std::string before = FileText();
        W().MEditUndo(0);
        EXPECT_NE(FileText(), before);
    }
}

TEST_F(ObjectCommandsTest, CancelFreesTheObjectAndLeavesNothing)
{
    // No answers are scripted in this first part, so every dialog below is cancelled. The saved
    // text, the undo list, Modified and the number of branches must then all be as they were.
    const std::string before = FileText();
    const std::size_t branches = N().TakLijst.size();
    W().WorldMouseRightDown = {3000, 3000};
    for (auto command : {&LocationController::MNieuwCircuit, &LocationController::MNieuwTekst,
                         &LocationController::MNieuwBuisbank, &LocationController::MNieuwLegenda}) {
        (W().*command)(mbRight); // the scripted dialog cancels
    }
    W().MNieuwSheet();
    W().MNieuwSelectie();
    W().MNieuwBelastingGroei();
    W().MNieuwPatroon();
    EXPECT_EQ(FileText(), before);
    EXPECT_TRUE(W().UndoSessions.empty());
    EXPECT_FALSE(W().Modified);
    EXPECT_EQ(N().TakLijst.size(), branches);

    // The number the cancelled circuit had is free again.
    std::int32_t nr = -1;
    // Starts at -1 and is filled in by the OnOk script. The first of the two circuits below is
    // cancelled and the second confirmed; if cancelled circuits kept their numbers, the confirmed
    // one would get a number above 4.
    h->Factory.OnOk = [&](ModelObject *object) { nr = static_cast<TCircuit *>(object)->Nr; };
    W().MNieuwCircuit(mbRight);
    h->Factory.Answers = {1};
    W().MNieuwCircuit(mbRight);
    EXPECT_EQ(nr, 4); // circuits 1 to 3 exist
}

TEST_F(ObjectCommandsTest, ANewBranchThatOverlapsIsReported)
{
    h->Factory.Answers = {1};
    // The new circuit takes over the cable data of K1 and is then placed on K1, so the two
    // overlap. The name K9 is what the warning is searched for.
    h->Factory.OnOk = [&](ModelObject *object) {
        auto *circuit = static_cast<TCircuit *>(object);
        CopyKabeltype(*k1->Kabeltype, *circuit->Kabeltype);
        circuit->CableConfig = k1->CableConfig;
        circuit->D_ext_ast = k1->D_ext_ast;
        circuit->Naam = "K9";
    };
    W().WorldMouseRightDown = {0, 1000}; // on K1
    W().MNieuwCircuit(mbRight);
    const Journal journal = h->Take();
    // Two entries are expected: the dialog first, then the warning. The assert guards the index 1
    // used below.
    ASSERT_EQ(journal.size(), 2u);
    // rfind with position 0 can match only at the start of the text, so this tests the beginning
    // of the entry; the rest of the wording is left open.
    EXPECT_EQ(journal[1].rfind("warning [OK] ", 0), 0u) << journal[1];
    EXPECT_NE(journal[1].find("K9"), std::string::npos);
}

TEST_F(ObjectCommandsTest, ANewSheetIsShownAsItsOwnTab)
{
    h->WindowDialogs.Sheet = [](TSheet &s) {
        // Three sheets exist, so the name offered is that of the fourth; the dialog may replace
        // it, as the next line does.
        EXPECT_EQ(s.Naam, "Blad 4");
        s.Naam = "Doorsnede B";
        return 1;
    };
    W().MNieuwSheet();
    ASSERT_EQ(N().SheetLijst.size(), 4u);
    TSheet *nieuw = N().SheetLijst.back().get();
    EXPECT_EQ(W().ActiveSheet, nieuw);
    ASSERT_EQ(W().Tabs().size(), 4u);
    EXPECT_EQ(W().Tabs()[3].Caption, "Doorsnede B");
    EXPECT_EQ(Caption(), "Nieuw");
    // The step remembers the sheet it is about, as deleting a sheet does too.
    EXPECT_EQ(W().UndoSessions.front()->FocusObject, nieuw);
    EXPECT_TRUE(W().Modified);
    W().MEditUndo(0);
    EXPECT_EQ(W().Tabs().size(), 3u);
}

TEST_F(ObjectCommandsTest, NewGrowthProfileAndSelectionJoinTheirLists)
{
    h->WindowDialogs.Groei = [](TGroei &g, bool editable) {
        EXPECT_TRUE(editable);
        g.Naam = "Snel";
        return 1;
    };
    h->WindowDialogs.Patroon = [](TPatroon &p, bool) {
        p.Naam = "Nacht";
        return 1;
    };
    Select({k1, k2});
    W().ActiveSheet = s2; // K2 is on both sheets, K1 only on the first
    // The dialog receives two ready-made proposals: any holds every selected object, whichever
    // sheet it is on, and sheet only those with a presentation on the active sheet. With s2
    // active, K1 is therefore in the first and not in the second.
    h->WindowDialogs.Selectie = [&](TSelectie &s, TSelectie &any, TSelectie &sheet, bool nieuw) {
        EXPECT_TRUE(nieuw);
        EXPECT_EQ(any.ZelmarObjecten, (std::vector<TZelmarObject *>{k1, k2}));
        EXPECT_EQ(sheet.ZelmarObjecten, (std::vector<TZelmarObject *>{k2}));
        s.Naam = "Twee";
        s.ZelmarObjecten = any.ZelmarObjecten;
        return 1;
    };
    W().MNieuwBelastingGroei();
    EXPECT_EQ(N().GroeiLijst.back()->Naam, "Snel");
    EXPECT_EQ(Caption(), "Nieuw");
    W().MNieuwPatroon();
    EXPECT_EQ(N().PatroonLijst.back()->Naam, "Nacht");
    W().MNieuwSelectie();
    EXPECT_EQ(N().SelectieLijst.back()->Naam, "Twee");
    EXPECT_EQ(Caption(), "Nieuwe");
    // Each of the three commands adds a step of its own; they are not merged.
    EXPECT_EQ(W().UndoSessions.size(), 3u);
    EXPECT_GT(h->Ui.BusyBegins, 0); // the hourglass while the profile is prepared
}

TEST_F(ObjectCommandsTest, EveryCommandChecksWhatItNeedsItself)
{
    // Without a sheet nothing is made or deleted.
    W().ActiveSheet = nullptr;
    // The answers are all OK, so a command that did open its dialog would add an object and a
    // step. That nothing happens must come from the check in the command itself.
    h->Factory.Answers = {1, 1, 1, 1, 1, 1};
    for (auto command : {&LocationController::MNieuwCircuit, &LocationController::MNieuwWarmtebron,
                         &LocationController::MNieuwMeetpunt, &LocationController::MNieuwTekst,
                         &LocationController::MNieuwBuisbank, &LocationController::MNieuwLegenda}) {
        (W().*command)(mbRight);
    }
    // Gives the delete command something it could delete, so that only the absent sheet can hold
    // it back.
    k1->Selected = true;
    W().MEditVerwijderGeselecteerd(1);
    W().MEditVerwijderSheet();
    W().MEditUitlijnen(1);
    W().MEditHerplaats(false);
    EXPECT_TRUE(W().UndoSessions.empty());
    EXPECT_TRUE(h->Take().empty());

    // A sheet that holds objects, and the last sheet, stay.
    W().SelectTab(0);
    W().MEditVerwijderSheet();
    EXPECT_FALSE(s1->Deleted);
    // The third sheet is empty and could be deleted as such; after the other two are marked as
    // deleted, only the rule that the last sheet stays can keep it.
    W().SelectTab(2);
    s2->Deleted = true;
    // Deleted is set by hand here, not by a command, so the tabs have to be rebuilt after each
    // change.
    W().FillSheetTabs();
    s1->Deleted = true;
    W().FillSheetTabs();
    W().MEditVerwijderSheet();
    EXPECT_FALSE(s3->Deleted);
    EXPECT_TRUE(W().UndoSessions.empty());
}

// ---- deleting -----------------------------------------------------------------------------

TEST_F(ObjectCommandsTest, DeletingWhatIsOutOfViewAsksFirst)
{
    Select({k1});
    // The view far away from the circuit.
    W().SetZoom(1.0, 100000, 100000);
    h->Take();
    h->Messages.Answers = {mr::No};
    W().MEditVerwijderGeselecteerd(1);
    EXPECT_EQ(h->Take(), (Journal{"question [Yes|No] Niet alle geselecteerde objecten zijn nu "
                                  "zichtbaar.\nWilt u toch verwijderen?"}));
    EXPECT_FALSE(k1->Presentaties.front()->Deleted);
    EXPECT_TRUE(W().UndoSessions.empty());
    EXPECT_FALSE(W().Modified);

    h->Messages.Answers = {mr::Yes};
    // The argument decides the wording: 1 asks about "verwijderen", 2 about "knippen" and names
    // the step "Knippen". Apart from that both mark the presentation as deleted.
    W().MEditVerwijderGeselecteerd(2);
    EXPECT_EQ(h->Take(), (Journal{"question [Yes|No] Niet alle geselecteerde objecten zijn nu "
                                  "zichtbaar.\nWilt u toch knippen?"}));
    EXPECT_TRUE(k1->Presentaties.front()->Deleted);
    EXPECT_EQ(Caption(), "Knippen");
}

TEST_F(ObjectCommandsTest, AnObjectOnTwoSheetsAsksWhichPresentationsGo)
{
    // Yes removes only the presentation on the active sheet, All removes every presentation of the
    // object, Cancel removes none and leaves no step. K2 has presentation 0 on the first sheet,
    // which is active after Restart, and presentation 1 on the second.
    const struct {
        int answer;
        bool hereGone;
        bool elsewhereGone;
        std::size_t steps;
    } cases[] = {
        {mr::Yes, true, false, 1},
        {mr::All, true, true, 1},
        {mr::Cancel, false, false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        Restart();
        Select({k2});
        GiveResults();
        h->Messages.Answers = {c.answer};
        W().MEditVerwijderGeselecteerd(1);
        EXPECT_EQ(h->Take(), (Journal{"question [Yes|Cancel|All] Onderstaand object heeft meerdere "
                                      "presentaties.\nWilt u alleen de presentatie op dit blad "
                                      "verwijderen?\n\n- circuit K2"}));
        EXPECT_EQ(k2->Presentaties[0]->Deleted, c.hereGone);
        EXPECT_EQ(k2->Presentaties[1]->Deleted, c.elsewhereGone);
        EXPECT_EQ(W().UndoSessions.size(), c.steps);
        // Results go exactly when a step was made; after Cancel they must still be there.
        EXPECT_EQ(N().Resultaten.empty(), c.steps == 1);
        if (c.steps == 1) {
            EXPECT_EQ(Caption(), "Verwijderen");
            // K2 is unselected even after Yes, when its presentation on the other sheet remains.
            EXPECT_FALSE(k2->Selected);
            W().MEditUndo(0);
            EXPECT_FALSE(k2->Presentaties[0]->Deleted);
            EXPECT_FALSE(k2->Presentaties[1]->Deleted);
        }
    }
}

TEST_F(ObjectCommandsTest, DeletingSeveralObjectsOnOneSheetIsOneStep)
{
    Select({k1, N().TekstLijst[0].get(), N().LegendaLijst[0].get()});
    W().MEditVerwijderGeselecteerd(1);
    EXPECT_TRUE(h->Take().empty()); // in view, each on one sheet: no question
    ASSERT_EQ(W().UndoSessions.size(), 1u);
    // One step holds three recorded objects, so a single undo brings all three back.
    EXPECT_EQ(W().UndoSessions.front()->UndoObjects.size(), 3u);
    EXPECT_TRUE(k1->Presentaties[0]->Deleted);
    EXPECT_TRUE(N().LegendaLijst[0]->Presentaties[0]->Deleted);
    EXPECT_FALSE(N().TakLijst[0]->Presentaties[0]->Deleted); // the line was not selected
}

TEST_F(ObjectCommandsTest, AnEmptySheetIsDeletedAndAnotherShown)
{
    // The last tab is chosen on purpose: once it has gone, index 2 no longer exists and the tab
    // before it, index 1, has to be shown.
    W().SelectTab(2);
    ASSERT_EQ(W().ActiveSheet, s3);
    W().MEditVerwijderSheet();
    EXPECT_TRUE(s3->Deleted);
    EXPECT_EQ(W().Tabs().size(), 2u);
    EXPECT_EQ(W().ActiveSheet, s2);
    EXPECT_EQ(W().SelectedTab(), 1);
    EXPECT_EQ(Caption(), "Verwijderen");
    // The focus object is the deleted sheet itself; it stays in SheetLijst with Deleted set, so
    // the pointer remains good and undo only has to clear the flag.
    EXPECT_EQ(W().UndoSessions.front()->FocusObject, s3);
    EXPECT_TRUE(W().Modified);
    W().MEditUndo(0);
    EXPECT_FALSE(s3->Deleted);
    EXPECT_EQ(W().Tabs().size(), 3u);
}

TEST_F(ObjectCommandsTest, DeletingLoadObjectsAndSelectionsThroughTheirChoosers)
{
    auto second = CreatePatroon(&N());
    second->Naam = "Tweede";
    N().PatroonLijst.push_back(std::move(second));
    // A profile that is already deleted remains in the list, and the chooser must not offer it:
    // the captions expected below are "Profiel" and "Tweede", without "Weg".
    auto gone = CreatePatroon(&N());
    gone->Naam = "Weg";
    gone->Deleted = true;
    N().PatroonLijst.push_back(std::move(gone));

    // Nothing chosen: no step, not modified.
    h->Chooser.OnShow = ScriptedChooser::ConfirmAsOpened;
    W().MEditVerwijderPatroon();
    ASSERT_EQ(h->Chooser.Showings.size(), 1u);
    EXPECT_EQ(h->Chooser.Showings[0].Caption, "Profiel verwijderen");
    EXPECT_TRUE(h->Chooser.Showings[0].MultiSelect);
    EXPECT_EQ(h->Chooser.Showings[0].Captions, (std::vector<std::string>{"Profiel", "Tweede"}));
    EXPECT_TRUE(W().UndoSessions.empty());
    EXPECT_FALSE(W().Modified);

    // Two profiles: one step.
    h->Chooser.OnShow = ScriptedChooser::Confirm({"Profiel", "Tweede"});
    W().MEditVerwijderPatroon();
    // Several profiles deleted together get a caption of their own; a single object, as in the
    // table further down, is simply "Verwijderen".
    EXPECT_EQ(Caption(), "Verwijderen meerdere profielen");
    EXPECT_EQ(W().UndoSessions.size(), 1u);
    EXPECT_TRUE(N().PatroonLijst[0]->Deleted);
    EXPECT_TRUE(N().PatroonLijst[1]->Deleted);
    EXPECT_TRUE(W().Modified);
    W().MEditUndo(0);
    EXPECT_FALSE(N().PatroonLijst[0]->Deleted);
    EXPECT_FALSE(N().PatroonLijst[1]->Deleted);

    // One of each kind: "Verwijderen" about that object.
    const struct {
        void (LocationController::*command)();
        const char *chooser;
        std::string naam;
    } cases[] = {
        {&LocationController::MEditVerwijderBelastingsGedrag, "Belastingsgedrag verwijderen",
         "Gedrag"},
        {&LocationController::MEditVerwijderBelastingGroei, "Belastinggroei verwijderen", "Groei"},
        {&LocationController::MEditVerwijderSelectie, "Selectie verwijderen", "Tekst"},
    };
    for (const auto &c : cases) {
        h->Chooser.OnShow = ScriptedChooser::Confirm({c.naam});
        (W().*c.command)();
        EXPECT_EQ(h->Chooser.Showings.back().Caption, c.chooser);
        EXPECT_EQ(Caption(), "Verwijderen");
        EXPECT_NE(W().UndoSessions.front()->FocusObject, nullptr);
    }
    EXPECT_TRUE(N().GedragLijst[0]->Deleted);
    EXPECT_TRUE(N().GroeiLijst[0]->Deleted);
    // Index 1 is the selection named "Tekst"; index 0 is "Alles K".
    EXPECT_TRUE(N().SelectieLijst[1]->Deleted);
    // Cancel: nothing.
    h->Chooser.OnShow = nullptr;
    const std::size_t steps = W().UndoSessions.size();
    W().MEditVerwijderSelectie();
    EXPECT_EQ(W().UndoSessions.size(), steps);
    // After the command the chooser holds no items any more, even though it was cancelled.
    EXPECT_TRUE(h->Chooser.Items().empty());
}

TEST_F(ObjectCommandsTest, ResultModeBlocksDeletingObjectsAndLoadDataButNotSelections)
{
    // The block needs this option together with result mode. The options are made anew for each
    // test, so the change does not have to be put back.
    GlobalOptions->EditVerhindering = true;
    W().NetwerkMode = nmResult;
    Select({k1});
    W().MEditVerwijderGeselecteerd(1);
    W().MEditVerwijderBelastingsGedrag();
    W().MEditVerwijderBelastingGroei();
    W().MEditVerwijderPatroon();
    W().MEditMultipleTak();
    // With round brackets this gives five equal entries, one for each of the five commands above.
    const Journal expected(5, "error [Cancel] Bewerking geblokkeerd in Result mode.");
    EXPECT_EQ(h->Take(), expected);
    // The refusal comes before the chooser is opened, not after a choice has been made.
    EXPECT_TRUE(h->Chooser.Showings.empty());
    // No chooser script is set, so this one opens and is cancelled; what matters is that it opens
    // and that no error is reported.
    W().MEditVerwijderSelectie();
    EXPECT_EQ(h->Chooser.Showings.size(), 1u);
    EXPECT_TRUE(h->Take().empty());
}

// ---- editing through a chooser and a dialog -------------------------------------------------

TEST_F(ObjectCommandsTest, EditingStartsTheStepBeforeTheDialogAndDropsItOnCancel)
{
    StepToRedo();
    GiveResults();
    h->Chooser.OnShow = ScriptedChooser::Confirm({"Groei"});
    // Recorded inside the dialog, because only there can it be seen that the step already exists
    // before anything is edited. That order lets undo bring back the old name.
    std::size_t stepsDuringDialog = 0;
    h->WindowDialogs.Groei = [&](TGroei &g, bool editable) {
        stepsDuringDialog = W().UndoSessions.size();
        EXPECT_TRUE(editable);
        g.Naam = "Groei 2";
        return 1;
    };
    W().MEditBelastinggroei();
    EXPECT_EQ(h->Chooser.Showings.back().Caption, "Belastinggroei bewerken");
    EXPECT_FALSE(h->Chooser.Showings.back().MultiSelect);
    EXPECT_EQ(stepsDuringDialog, 1u);
    EXPECT_EQ(Caption(), "Bewerken");
    EXPECT_TRUE(W().RedoSessions.empty());
    EXPECT_TRUE(N().Resultaten.empty()); // growth is calculation input
    W().MEditUndo(0);
    EXPECT_EQ(N().GroeiLijst[0]->Naam, "Groei");

    // Cancel drops the step; in result mode with edits blocked the dialog is read-only.
    GlobalOptions->EditVerhindering = true;
    W().NetwerkMode = nmResult;
    h->Chooser.OnShow = ScriptedChooser::Confirm({"Profiel"});
    // Starts as true, so the false expected below also proves that the dialog was really opened.
    bool editable = true;
    h->WindowDialogs.Patroon = [&](TPatroon &, bool e) {
        editable = e;
        return 2;
    };
    const std::size_t steps = W().UndoSessions.size();
    W().MEditPatroon();
    EXPECT_FALSE(editable);
    // The step was started before the dialog, as above; an unchanged number shows that cancelling
    // took it away again.
    EXPECT_EQ(W().UndoSessions.size(), steps);
    EXPECT_EQ(h->Chooser.Showings.back().Caption, "Profiel bewerken");

    // Nothing chosen: no dialog.
    h->Chooser.OnShow = nullptr;
    h->Take();
    W().MEditSelectie();
    EXPECT_TRUE(h->Take().empty());
}

TEST_F(ObjectCommandsTest, EditingASelectionHandsTheSelectedObjects)
{
    Select({N().TekstLijst[0].get()});
    h->Chooser.OnShow = ScriptedChooser::Confirm({"Alles K"});
    TSelectie *selK = N().SelectieLijst[0].get();
    h->WindowDialogs.Selectie = [&](TSelectie &s, TSelectie &any, TSelectie &, bool nieuw) {
        // The dialog works on the selection in the network, not on a copy, so what it changes is
        // in force at once and only the recorded step can bring back the old state.
        EXPECT_EQ(&s, selK);
        EXPECT_FALSE(nieuw);
        EXPECT_EQ(any.ZelmarObjecten.size(), 1u);
        // Read during the dialog: the step with this action is already at the front of the list.
        EXPECT_EQ(W().UndoSessions.front()->UndoAction, uaEditSelectie);
        s.Naam = "Circuits";
        return 1;
    };
    W().MEditSelectie();
    EXPECT_EQ(selK->Naam, "Circuits");
    EXPECT_EQ(Caption(), "Bewerken");
    EXPECT_EQ(W().UndoSessions.front()->FocusObject, selK);
    W().MEditUndo(0);
    EXPECT_EQ(selK->Naam, "Alles K");
}

TEST_F(ObjectCommandsTest, EditingSeveralBranchesShowsItsErrorsAfterOk)
{
    Select({k1, k2});
    h->WindowDialogs.MultipleTak = [&](TNetwerk &, TSheet *sheet, std::int32_t mode,
                                       TUndoSessionList &sessions, TStringList &fouten) {
        EXPECT_EQ(sheet, s1);
        EXPECT_EQ(mode, GlobalOptions->SelecteerMode);
        // The dialog gets the controller's own undo list, so what it records ends up in the step
        // that the command has just started.
        EXPECT_EQ(&sessions, &W().UndoSessions);
        EXPECT_EQ(sessions.front()->LaatsteActie, "Bewerken takken collectief");
        // Must come before the change on the next line: recorded afterwards, undo would bring back
        // 600 instead of 400.
        AddUndoObject(sessions, 0, N(), k1, nullptr);
        k1->Stroom = 600;
        // Filled although the dialog ends with OK: the edits stay, and the lines are shown in a
        // memo after the dialog has closed.
        fouten = {"K2: stroom te groot"};
        return 1;
    };
    W().MEditMultipleTak();
    const Journal journal = h->Take();
    EXPECT_EQ(journal,
              (Journal{"dialog Takken collectief", "memo Fouten bij collectief takken bewerken"}));
    EXPECT_EQ(h->WindowDialogs.Shown.back(), (TStringList{"K2: stroom te groot"}));
    W().MEditUndo(0);
    // Undo restores the value in the same object, so k1 is still valid here.
    EXPECT_EQ(k1->Stroom, 400);
}

TEST_F(ObjectCommandsTest, DeletingParticularsHandsModeScopeAndTheUndoList)
{
    std::string captionDuringDialog;
    h->WindowDialogs.Bijzonderheden = [&](TNetwerk &, TSheet *, std::uint8_t, std::int32_t,
                                          TUndoSessionList &sessions) {
        // Stored during the dialog, since the cancel afterwards removes the step and with it the
        // caption.
        captionDuringDialog = sessions.front()->LaatsteActie;
        return 2;
    };
    W().MEditVerwijderBijzonderheid();
    EXPECT_EQ(h->Take(), (Journal{"dialog Bijzonderheid 2 0"}));
    EXPECT_EQ(captionDuringDialog, "Verwijderen bijzonderheid");
    EXPECT_TRUE(W().UndoSessions.empty());
}

// ---- aligning texts and placing labels anew --------------------------------------------

TEST_F(ObjectCommandsTest, TextsLineUpOnTheRoundedMean)
{
    const struct {
        std::vector<std::int32_t> ys;
        // 1 puts the texts in a row by giving them one Y; 2 makes a column with one X and is used
        // in the next test.
        std::int32_t richting;
        std::vector<std::int32_t> expected; // Y after a row, X after a column
    } cases[] = {
        {{100, 101, 102}, 1, {101, 101, 101}},
        {{100, 101}, 1, {100, 100}}, // 100.5: halves to the even neighbour
        {{101, 102}, 1, {102, 102}},
        {{100, 101, 102}, 3, {100, 101, 102}}, // another direction changes nothing
    };
    // The two cases of two texts belong together: 100.5 becomes 100 and 101.5 becomes 102, so
    // rounding halves always up or always down would fail one of them.
    for (const auto &c : cases) {
        Restart();
        std::vector<TTekst *> teksten;
        std::int32_t x = 50;
        for (std::int32_t y : c.ys) {
            teksten.push_back(AddTekst(N(), "t", x, y, s1));
            x += 1000;
        }
        // Clears the selection first, so that no other text counts in the mean. The loop after it
        // is needed because Select takes a fixed list, not a vector.
        Select({});
        for (TTekst *t : teksten) {
            t->Selected = true;
        }
        W().MEditUitlijnen(c.richting);
        for (std::size_t i = 0; i < teksten.size(); ++i) {
            const auto *p = static_cast<TTekstPresentatie *>(teksten[i]->Presentaties[0].get());
            EXPECT_EQ(p->Y, c.expected[i]);
        }
        // Holds for direction 3 as well: the step is recorded although no text moves.
        EXPECT_EQ(Caption(), "Uitlijnen");
    }
}

TEST_F(ObjectCommandsTest, AligningOneTextRecordsAnEmptyStepAndAColumnMovesOnlyThisSheet)
{
    Select({N().TekstLijst[0].get()});
    W().MEditUitlijnen(1);
    ASSERT_EQ(W().UndoSessions.size(), 1u);
    // With one text there is nothing to line up, so no object is recorded; the step and the
    // Modified flag come all the same.
    EXPECT_TRUE(W().UndoSessions.front()->UndoObjects.empty());
    EXPECT_TRUE(W().Modified);

    // A text shown on two sheets moves only on the active one.
    TTekst *tweeBladen = AddTekst(N(), "twee", 0, 0, s1);
    // The place on the second sheet, X = 7, must count neither in the mean nor in the move. The
    // mean is (0 + 100) / 2 = 50; with the 7 included it would be about 36.
    MarkPresent(AddTekstPresentatie(*tweeBladen, s2, 7, 0));
    TTekst *ander = AddTekst(N(), "ander", 100, 0, s1);
    Select({tweeBladen, ander});
    W().MEditUitlijnen(2);
    EXPECT_EQ(static_cast<TTekstPresentatie *>(tweeBladen->Presentaties[0].get())->X, 50);
    EXPECT_EQ(static_cast<TTekstPresentatie *>(tweeBladen->Presentaties[1].get())->X, 7);
    EXPECT_EQ(static_cast<TTekstPresentatie *>(ander->Presentaties[0].get())->X, 50);
    W().MEditUndo(0);
    EXPECT_EQ(static_cast<TTekstPresentatie *>(tweeBladen->Presentaties[0].get())->X, 0);
    EXPECT_EQ(static_cast<TTekstPresentatie *>(ander->Presentaties[0].get())->X, 100);
}

TEST_F(ObjectCommandsTest, DraggedLabelsGoBackToTheirDefaultPlaces)
{
    // Both values of the flag must give the same result for the labels checked here.
    for (bool alles : {false, true}) {
        Restart();
        GiveResults();
        auto *p = static_cast<TTakPresentatie *>(k1->Presentaties[0].get());
        // All these places differ from the defaults, so each check below can succeed only if the
        // command has set the value.
        p->StringsX = 300;
        p->StringsY = 300;
        p->StoringStringsX = -7;
        p->StoringStringsY = 90;
        p->NotitieX = 1;
        p->NotitieY = 1;
        TBuisbank *bb = N().BuisbankLijst[0].get();
        auto *bp = static_cast<TBuisbankPresentatie *>(bb->Presentaties[0].get());
        bp->NaamX = 99;
        bp->StringsX = 99;
        Select({k1, bb});
        W().MEditHerplaats(alles);
        EXPECT_EQ((TPoint{p->StringsX, p->StringsY}), (TPoint{20, -20}));
        EXPECT_EQ((TPoint{p->StoringStringsX, p->StoringStringsY}), (TPoint{-20, 20}));
        EXPECT_EQ((TPoint{p->NotitieX, p->NotitieY}), (TPoint{20, 20}));
        EXPECT_EQ(bp->NaamX, 0);
        EXPECT_EQ((TPoint{bp->StringsX, bp->StringsY}), (TPoint{0, 0}));
        EXPECT_EQ(Caption(), "Herplaatsen");
        EXPECT_TRUE(W().Modified);
        EXPECT_FALSE(N().Resultaten.empty()); // a layout change keeps results
        W().MEditUndo(0);
        // The presentation is restored in place, so p can still be used after the undo.
        EXPECT_EQ((TPoint{p->StringsX, p->StringsY}), (TPoint{300, 300}));
    }
}

// ---- the drawing's context menu ------------------------------------------------------------

TEST_F(ObjectCommandsTest, ContextMenuShowsSubmenusOfWhatCanBeDoneAndMakesObjectsAtThePress)
{
    h->Main.Forget();
    ActionState state;
    for (const char *name : {"EditSelectieAction", "VerwijderBladAction", "EditCut",
                             "EditHerplaatsenObecttekstAction", "NieuwTekstAction"}) {
        state[name].Enabled = true;
    }
    h->Main.ApplyActionState(state);
    const std::vector<std::string> names = W().ContextMenuNames();
    const auto has = [&](const char *name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    // A submenu shows when something in it can be done: PMBewerken is there because of
    // PMEditSelectie, while PMEditGroei, whose action was not enabled, stays out.
    for (const char *name :
         {"PMBewerken", "PMEditSelectie", "PMVerwijderen", "PMVerwijderBlad", "PMHerplaatsen",
          "PMHerplaatsObjecttekst", "PMUitlijnen", "PMUitlijnenRij", "PMUitlijnenKolom"}) {
        EXPECT_TRUE(has(name)) << name;
    }
    for (const char *name : {"PMEditGroei", "PMVerwijderGroei", "PMHerplaatsObjectCompleet"}) {
        EXPECT_FALSE(has(name)) << name;
    }
    // A submenu stands before its items.
    EXPECT_LT(std::find(names.begin(), names.end(), "PMUitlijnen"),
              std::find(names.begin(), names.end(), "PMUitlijnenRij"));

    // The new objects of the menu go where the menu was asked for.
    W().WorldMouseRightDown = {1013, 507};
    // The left press lies elsewhere, so the result shows which press was used: the text must stand
    // at 1013, 507 and not at 200, 200.
    W().WorldMouseLeftDown = {200, 200};
    h->Factory.Answers = {1};
    EXPECT_TRUE(W().RunContextMenuItem("PMNieuwTekst"));
    const auto *p =
        static_cast<TTekstPresentatie *>(N().TekstLijst.back()->Presentaties.front().get());
    EXPECT_EQ((TPoint{p->X, p->Y}), (TPoint{1013, 507}));
    // False tells the caller that the controller did not run the item itself.
    EXPECT_FALSE(W().RunContextMenuItem("PMEditSelectie")); // the main window's action runs
}

} // namespace
} // namespace kelvo
