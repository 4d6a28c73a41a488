// The location window's selection commands on the controller: all and inverse in both scopes,
// the search with its count message, the selection windows, and the memory selection.

#include "commandfakes.h"
#include "editing/locationcontroller.h"
#include "editing/memselect.h"
#include "editing/view.h"
#include "editing_testutil.h"
#include "model/opties.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using namespace editingtest;
using namespace locationtest;

// Shows the rich location in a window with fake dialogs and keeps direct pointers to its sheets
// and objects. The pointers belong to the window's location and are valid until the harness is
// reset.
class SelectCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateDefaultOptions();
        InitViews();
        h = std::make_unique<CommandHarness>();
        ShowLocation(h->W(), MakeRichLocation());
        s1 = N().SheetLijst[0].get();
        s2 = N().SheetLijst[1].get();
        lijn = N().TakLijst[0].get();
        k1 = N().TakLijst[1].get();
        k2 = N().TakLijst[2].get(); // on sheets 1 and 2
        k3 = N().TakLijst[3].get(); // on sheet 2 only
        x2 = N().TekstLijst[1].get();
        // Empties the journal of what showing the location wrote, so a test sees just its own
        // calls.
        h->Take();
    }
    void TearDown() override
    {
        // The window goes before the views and options, which were created before it and which it
        // may still use while closing.
        h.reset();
        FreeViews();
        FreeOptions();
    }
    LocationController &W() { return h->W(); }
    TNetwerk &N() { return *h->W().Netwerk; }

    std::unique_ptr<CommandHarness> h;
    TSheet *s1{}, *s2{};
    TTak *lijn{}, *k1{}, *k2{}, *k3{};
    TTekst *x2{};
};

TEST_F(SelectCommandsTest, AllAndInverseFollowTheScope)
{
    ASSERT_EQ(W().ActiveSheet, s1);
    // Mode 0 limits the commands to the active sheet: k1 and k2 are visible there, while k3 and x2
    // lie on sheet 2 and keep their flags.
    GlobalOptions->SelecteerMode = 0;
    W().MSelecteerAlles();
    EXPECT_TRUE(k1->Selected);
    EXPECT_TRUE(k2->Selected);
    EXPECT_FALSE(k3->Selected);
    EXPECT_FALSE(x2->Selected);
    W().MSelecteerInverse();
    EXPECT_FALSE(k1->Selected);
    EXPECT_FALSE(k3->Selected);

    GlobalOptions->SelecteerMode = 1;
    W().MSelecteerAlles();
    EXPECT_TRUE(k3->Selected);
    EXPECT_TRUE(x2->Selected);
    // Leaves one object out so that the inverse over all sheets has a result that can be told
    // apart: k1 comes on and k3 goes off.
    k1->Selected = false;
    W().MSelecteerInverse();
    EXPECT_TRUE(k1->Selected);
    EXPECT_FALSE(k3->Selected);
    // Selecting is neither a change of the location nor an undo step.
    EXPECT_FALSE(W().Modified);
    EXPECT_TRUE(W().UndoSessions.empty());
}

TEST_F(SelectCommandsTest, SearchReportsWhatTheDialogFound)
{
    // The first number chooses between the warning and the count and, like the second, sets
    // singular or plural. The flag decides on the ending: with false, 3 objects on 2 sheets get
    // "maar niet op dit blad".
    struct Case {
        ZoekResultaat resultaat;
        const char *melding;
    } cases[] = {
        {{0, 0, false}, "warning [OK] Niets gevonden."},
        {{1, 1, true}, "information [OK] 1 Object geselecteerd op 1 blad."},
        {{3, 2, false},
         "information [OK] 3 Objecten geselecteerd op 2 bladen, maar niet op dit blad."},
    };
    GlobalOptions->SelecteerMode = 1;
    for (const Case &c : cases) {
        h->WindowDialogs.Zoek = [&](TNetwerk &, TSheet *sheet, std::int32_t mode,
                                    ZoekResultaat &r) {
            EXPECT_EQ(sheet, s1);
            EXPECT_EQ(mode, 1);
            r = c.resultaat;
            return 1;
        };
        W().MSelecteerZoeken();
        Journal j = h->Take();
        ASSERT_GE(j.size(), 2u);
        EXPECT_EQ(j[0], "dialog Zoeken 1");
        EXPECT_NE(std::find(j.begin(), j.end(), c.melding), j.end()) << c.melding;
    }
    // Cancel: no message.
    h->WindowDialogs.Zoek = nullptr;
    W().MSelecteerZoeken();
    // The three texts are those of the loop; the cancelled search added none.
    EXPECT_TRUE(h->Messages.Texts.size() == 3u);
}

TEST_F(SelectCommandsTest, SelectionWindowsRedrawAndZoomOnlyAfterADoubleClick)
{
    GlobalOptions->SelecteerMode = 1;
    // The open parameter list lets one function answer dialogs with different arguments. Each call
    // selects k1, so a later check shows that the dialog really ran.
    const auto kiesK1 = [this](TNetwerk &, TSheet *sheet, auto...) {
        EXPECT_EQ(sheet, s1);
        k1->Selected = true;
        return 1;
    };
    h->WindowDialogs.SelecteerZelmar = kiesK1;
    h->WindowDialogs.Notities = kiesK1;
    h->WindowDialogs.SelecteerType = kiesK1;
    h->WindowDialogs.Bijzonderheden = [&](TNetwerk &n, TSheet *sheet, std::uint8_t, std::int32_t,
                                          TUndoSessionList &sessions) {
        EXPECT_TRUE(sessions.empty()); // selecting is no undo step
        return kiesK1(n, sheet);
    };
    // The type window is the exception in the last column: it does not zoom, not even after a
    // double click.
    struct Case {
        void (LocationController::*command)();
        const char *dialog;
        bool zoomtNaDubbelklik;
    } cases[] = {
        {&LocationController::MSelecteerObject, "dialog Selecteren 1", true},
        {&LocationController::MDeSelecteerObject, "dialog Deselecteren 1", true},
        {&LocationController::MSelecteerBijzonderheden, "dialog Bijzonderheid 1 1", true},
        {&LocationController::MSelecteerNotities, "dialog Notitie selecteren 1", true},
        {&LocationController::MSelecteerType, "dialog Type selecteren 1", false},
    };
    for (const Case &c : cases) {
        for (bool dubbel : {false, true}) {
            // Set again in each round, so that any zoom shows up as a value other than 0.05.
            s1->NetwerkSheet.Z = 0.05f;
            h->WindowDialogs.DubbelGeklikt = dubbel;
            (W().*c.command)();
            EXPECT_EQ(h->Take().front(), c.dialog);
            EXPECT_TRUE(k1->Selected);
            EXPECT_EQ(s1->NetwerkSheet.Z != 0.05f, dubbel && c.zoomtNaDubbelklik)
                << c.dialog << (dubbel ? " double click" : "");
            EXPECT_TRUE(W().UndoSessions.empty());
            EXPECT_FALSE(W().Modified);
            // The next dialog has to select k1 itself, otherwise the result of this round would
            // count for it.
            k1->Selected = false;
        }
    }
}

// Follows two separate flags per object, Selected and MemSelected, through adding, subtracting,
// recalling and clearing. The steps build on one another, so their order matters.
TEST_F(SelectCommandsTest, MemorySelectionAddsSubtractsAndRecalls)
{
    GlobalOptions->SelecteerMode = 0;
    // Adding with nothing selected changes nothing.
    W().BAddToMemSelected();
    EXPECT_FALSE(AnyMemSelected(N()));

    k1->Selected = true;
    k2->Selected = true;
    k3->Selected = true; // not visible on the active sheet: not memorised
    W().BAddToMemSelected();
    EXPECT_TRUE(k1->MemSelected);
    EXPECT_TRUE(k2->MemSelected);
    EXPECT_FALSE(k3->MemSelected);
    k3->MemSelected = true; // memorised on sheet 2

    // Subtracting removes exactly the selected objects of the sheet.
    k1->Selected = false;
    // k2 is selected and visible here, so it leaves the memory. k3 is still selected too, but not
    // visible on the active sheet, and k1 is no longer selected; both stay memorised.
    W().BSubtractFromMemSelected();
    EXPECT_TRUE(k1->MemSelected);
    EXPECT_FALSE(k2->MemSelected);
    EXPECT_TRUE(k3->MemSelected);

    // Recall in scope 0: the sheet's selection is cleared first, only the sheet's members come
    // back; k3 on the other sheet stays as it was.
    k2->Selected = true;
    k3->Selected = false;
    // k2 loses its selection because it is no longer in the memory, which shows that recalling
    // replaces the selection and does not add to it.
    W().BRecallMemSelected();
    EXPECT_TRUE(k1->Selected);
    EXPECT_FALSE(k2->Selected);
    EXPECT_FALSE(k3->Selected);

    // Scope 1: every sheet.
    GlobalOptions->SelecteerMode = 1;
    W().BRecallMemSelected();
    EXPECT_TRUE(k3->Selected);

    // An object whose presentations are all hidden stays unselected.
    for (auto &p : k3->Presentaties)
        p->Visible = false;
    W().BRecallMemSelected();
    EXPECT_FALSE(k3->Selected);
    EXPECT_TRUE(k1->Selected);

    EXPECT_FALSE(W().Modified);
    EXPECT_TRUE(W().UndoSessions.empty());
    // k3 is hidden everywhere at this point, and its memory flag must go all the same.
    W().BClearMemSelected();
    EXPECT_FALSE(AnyMemSelected(N()));
}

} // namespace
} // namespace kelvo
