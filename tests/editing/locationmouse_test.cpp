// The mouse on the drawing of a location window, driven by synthetic events through the
// controller: the state of a press, selection rules, dragging in grid steps with one undo step
// each, rubber bands, zoom clicks, right clicks and the context menu, the status panels and
// scrolling at the border.

#include "editing/hittest.h"
#include "editing/labelgeometry.h"
#include "editing/locationcontroller.h"
#include "editing/sheetview.h"
#include "editing_testutil.h"
#include "locationfakes.h"
#include "model/calcutils.h"
#include "model/check.h"
#include "model/desktop.h"
#include "model/opties.h"
#include "model/select.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using namespace editingtest;
using namespace locationtest;

// Fixture with a location of two sheets and objects at fixed places, at one pixel for each sheet
// unit. Tests name points in sheet units, turn them into pixels with P and send them through Down,
// Move and Up, then look at the controller, the model and the fakes in h.
class MouseTest : public ::testing::Test {
protected:
    Harness h;
    // Refers into h, so it must be declared after it.
    LocationController &w = h.W();
    // These pointers do not own anything: the objects belong to the location, which SetUp hands to
    // the window.
    TSheet *sheet = nullptr;
    TSheet *other = nullptr;
    TCircuit *k1 = nullptr;
    TCircuit *k2 = nullptr;
    TTekst *tekst = nullptr;
    TTekst *tekst2 = nullptr;
    TBuisbank *bank = nullptr;
    TLegenda *legenda = nullptr;
    // Stands on the second sheet at the same place as K1, to show what reaches beyond the active
    // sheet.
    TCircuit *elders = nullptr;

    void SetUp() override
    {
        // Comes first, since the tests and the code they call read GlobalOptions; TearDown frees
        // it again.
        CreateDefaultOptions();
        auto n = NieuwNetwerk();
        // Buried laying, because circuits in air may not be dragged.
        n->Omgeving->Lay = lBurriedNoDrying;
        n->Omgeving->ThetaAmb_Ondergronds = 15;
        n->Omgeving->RhoGround = 1.0;
        sheet = AddSheet(*n, "Blad 1");
        other = AddSheet(*n, "Blad 2");
        k1 = AddCircuit(*n, "K1", 0, 1000, sheet);
        k2 = AddCircuit(*n, "K2", 600, 1000, sheet);
        tekst = AddTekst(*n, "Tekst een", -600, 400, sheet);
        tekst2 = AddTekst(*n, "Tekst twee", -600, 600, sheet);
        bank = AddBuisbank(*n, "Blok", 0, 1600, sheet);
        legenda = AddLegenda(*n, 400, 300, 800, 500, sheet);
        elders = AddCircuit(*n, "Elders", 0, 1000, other);
        // The check works out the positions of the phases from the circuit's own position. Without
        // it the rectangles and hits that the tests rely on would not fit the circuits. The cast
        // holds because AddCircuit made all the branches here.
        for (auto &tak : n->TakLijst) {
            std::string report;
            CheckCircuit(static_cast<TCircuit *>(tak.get()), *n->Omgeving, ckVanCircuit, report,
                         false);
        }
        // n is empty from here on; tests reach the location through w.Netwerk.
        w.Netwerk = std::move(n);
        w.SetViewSize(1000, 800);
        w.FillSheetTabs();
        w.SelectTab(0);
        ASSERT_EQ(w.ActiveSheet, sheet);
        // Zoom 1 centred on (0, 800) in a drawing of 1000 x 800, so P(x, y) is (x + 500, y - 400):
        // P(-590, 405) gives pixel (-90, 5). Pixel distances can then be read as sheet units, and
        // synthetic events may lie outside the drawing.
        w.SetZoom(1.0, 0, 800);
        // Selecting the tab and zooming may have written panels and repainted; the tests count
        // from here.
        h.Main.Forget();
        h.Ui.Repaints = 0;
    }
    void TearDown() override { FreeOptions(); }

    // Uses the first sheet's view as it is at the time of the call, so a pixel found before a zoom
    // or pan no longer names the same sheet point afterwards.
    TPoint P(std::int32_t x, std::int32_t y) const
    {
        return SheetToPixel(sheet->NetwerkSheet, x, y);
    }
    // Follows the circuit's present position, so calling it again after a drag can give another
    // pixel.
    TPoint Centre(const TCircuit *c) const
    {
        TRect r;
        GetCircuitRect(*w.Netwerk->Omgeving, c, false, r);
        return P((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }

    void Down(TPoint p, unsigned shift = 0, TMouseButton b = mbLeft)
    {
        w.FormMouseDown(b, shift, p.X, p.Y);
    }
    void Move(TPoint p, unsigned shift = 0) { w.FormMouseMove(shift, p.X, p.Y); }
    void Up(TPoint p, unsigned shift = 0, TMouseButton b = mbLeft)
    {
        w.FormMouseUp(b, shift, p.X, p.Y);
    }
    // Sends a single move, so the whole distance arrives at once, not in small steps.
    void Drag(TPoint from, TPoint to, unsigned shift = 0)
    {
        Down(from, shift);
        Move(to, shift);
        Up(to, shift);
    }
    static TPoint Plus(TPoint p, std::int32_t dx, std::int32_t dy) { return {p.X + dx, p.Y + dy}; }

    // The newest undo step is at the front. Without steps the result is an empty string, so a
    // failed expectation shows as a plain mismatch.
    std::string UndoCaption() const
    {
        return w.UndoSessions.empty() ? std::string() : w.UndoSessions.front()->LaatsteActie;
    }
    // A text's position is kept in its presentation; the fixture's texts are looked up through
    // their first one.
    TTekstPresentatie &TekstP(TTekst *t) const
    {
        return static_cast<TTekstPresentatie &>(*t->Presentaties.front());
    }
};

// ---- the state of a press ------------------------------------------------------------------

TEST_F(MouseTest, PressStatesByTargetModifiersAndMouseMode)
{
    // What a press starts depends on the mouse mode, the modifier keys and the part that was hit,
    // and this table crosses them. Alt swaps panning and selecting on empty space, Shift starts a
    // zoom in both mouse modes, and scroll mode pans even when the press is on a text.
    struct Case {
        const char *what;
        std::int32_t muisMode;
        unsigned shift;
        int target; // 0 empty, 1 text, 2 legend corner, 3 circuit body, 4 duct bank edge
        TPaintmode mode;
        TDrawingCursor cursor;
    };
    const Case cases[] = {
        {"empty space", 0, 0, 0, pmRectSelect, TDrawingCursor::Default},
        {"empty space, scroll mode", 1, 0, 0, pmPan, TDrawingCursor::Hand},
        {"Alt", 0, ssAlt, 1, pmPan, TDrawingCursor::Hand},
        {"Alt in scroll mode", 1, ssAlt, 0, pmRectSelect, TDrawingCursor::Default},
        {"Shift", 0, ssShift, 1, pmRectZoom, TDrawingCursor::Default},
        {"Ctrl", 0, ssCtrl, 1, pmRectSelect, TDrawingCursor::Default},
        {"Shift in scroll mode", 1, ssShift, 0, pmRectZoom, TDrawingCursor::Default},
        {"text", 0, 0, 1, pmSleep, TDrawingCursor::Drag},
        {"text, scroll mode", 1, 0, 1, pmPan, TDrawingCursor::Hand},
        {"legend corner", 0, 0, 2, pmSize, TDrawingCursor::SizeAll},
        {"circuit body", 0, 0, 3, pmSleep, TDrawingCursor::Drag},
        {"duct bank edge", 0, 0, 4, pmSleep, TDrawingCursor::NoDrop},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        GlobalOptions->MuisMode = c.muisMode;
        // (-2000, 3000) is far from the objects, (-590, 405) lies just inside the text placed at
        // (-600, 400), and (200, 1600) is on the side of the duct bank placed at (0, 1600).
        const TPoint at = c.target == 0   ? P(-2000, 3000)
                          : c.target == 1 ? P(-590, 405)
                          : c.target == 2 ? P(800, 500)
                          : c.target == 3 ? Centre(k1)
                                          : P(200, 1600);
        // Reset so that the cursor checked below was set by this press.
        h.Ui.Cursor = TDrawingCursor::Default;
        Down(at, c.shift);
        EXPECT_EQ(w.Paintmode, c.mode);
        EXPECT_EQ(h.Ui.Cursor, c.cursor);
        // The release has to bring the state back to pmGeen, or the next case would press in the
        // middle of a running action.
        Up(at, c.shift);
        EXPECT_EQ(w.Paintmode, pmGeen);
        EXPECT_EQ(h.Ui.Cursor, TDrawingCursor::Default);
    }
}

TEST_F(MouseTest, RightAndMiddlePressesKeepTheState)
{
    Down(P(-2000, 3000), 0, mbRight);
    EXPECT_EQ(w.Paintmode, pmGeen);
    // The middle button opens no menu either, which is why one menu is expected after both
    // presses.
    Down(P(-2000, 3000), 0, mbMiddle);
    EXPECT_EQ(w.Paintmode, pmGeen);
    EXPECT_EQ(h.Ui.Menus.size(), 1u); // the right press on empty space
    // A press during a drag only stores where it was.
    h.Ui.Menus.clear();
    // A left press on a circuit starts the drag that the right press below must not disturb.
    Down(Centre(k1));
    ASSERT_EQ(w.Paintmode, pmSleep);
    Down(P(-2000, 3000), 0, mbRight);
    EXPECT_EQ(w.Paintmode, pmSleep);
    // The stored point is in sheet units. The active object below is still K1, so the drag can go
    // on with it.
    EXPECT_EQ(w.WorldMouseRightDown, (TPoint{-2000, 3000}));
    EXPECT_EQ(w.ActiveZelmarObject, k1);
    EXPECT_TRUE(h.Ui.Menus.empty());
}

TEST_F(MouseTest, NothingHappensInAnInactiveWindowOrWithoutScale)
{
    h.Main.Active = false;
    Down(Centre(k1));
    EXPECT_EQ(w.Paintmode, pmGeen);
    EXPECT_FALSE(k1->Selected);
    // Active again, so the second press can be refused just for the state of the sheet.
    h.Main.Active = true;
    sheet->NetwerkSheet.Z = 0.0f;
    Down(Centre(k1));
    EXPECT_EQ(w.Paintmode, pmGeen);
}

// Halves go to the even neighbour: pixel 1 is 0.5 and becomes 0, pixel 3 is 1.5 and becomes 2,
// pixel 5 is 2.5 and also becomes 2, and pixel -3 is -1.5 and becomes -2. Rounding halves away
// from zero would give 1 and 3 for the pixels 1 and 5.
TEST_F(MouseTest, SheetPointRoundsHalvesToEven)
{
    // At zoom 2 with the offsets 0, pixel x maps to x / 2.
    w.SetZoom(2.0, 250, 200);
    // Checks the premise: half of 1000 x 800 less 2 x (250, 200) is (0, 0).
    ASSERT_EQ(sheet->NetwerkSheet.OffsetX, 0);
    ASSERT_EQ(sheet->NetwerkSheet.OffsetY, 0);
    const struct {
        std::int32_t px;
        std::int32_t x;
    } cases[] = {{1, 0}, {3, 2}, {5, 2}, {7, 4}, {-1, 0}, {-3, -2}};
    for (const auto &c : cases) {
        // A right press stores its point without starting a drag, so the loop needs no release.
        w.FormMouseDown(mbRight, ssCtrl, c.px, c.px);
        EXPECT_EQ(w.WorldMouseRightDown, (TPoint{c.x, c.x})) << c.px;
        EXPECT_EQ(w.MouseRightDown, (TPoint{c.px, c.px}));
    }
}

// ---- selection -----------------------------------------------------------------------------

TEST_F(MouseTest, ShiftAndCtrlToggleAPlainPressSelectsOne)
{
    // A plain press selects the object alone.
    k2->Selected = true;
    // K2 was selected beforehand, to show that the press on K1 drops it.
    Down(Centre(k1));
    Up(Centre(k1));
    EXPECT_TRUE(k1->Selected);
    EXPECT_FALSE(k2->Selected);
    // Shift+click on a selected object deselects it, Ctrl+click selects another.
    Down(Centre(k1), ssShift);
    Up(Centre(k1), ssShift);
    EXPECT_FALSE(k1->Selected);
    Down(Centre(k2), ssCtrl);
    Up(Centre(k2), ssCtrl);
    // K2 is already selected here, so Ctrl must add K1 and leave K2 as it is.
    Down(Centre(k1), ssCtrl);
    Up(Centre(k1), ssCtrl);
    EXPECT_TRUE(k1->Selected);
    EXPECT_TRUE(k2->Selected);
    // A press on a selected object keeps the whole selection.
    Down(Centre(k1));
    Up(Centre(k1));
    EXPECT_TRUE(k2->Selected);
    // A right Shift+click on a selected object keeps it selected; on another it selects.
    h.Factory.Result = 2;
    // Result 2 cancels the dialogs that a right press opens, so what remains to be seen is the
    // selection.
    Down(Centre(k1), ssShift, mbRight);
    EXPECT_TRUE(k1->Selected);
    // Cleared explicitly, so that the selection checked below comes from the right press.
    tekst->Selected = false;
    Down(P(-590, 405), ssShift, mbRight);
    EXPECT_TRUE(tekst->Selected);
}

TEST_F(MouseTest, EmptySpaceClearsTheSelectionInTheScope)
{
    k1->Selected = true;
    elders->Selected = true;
    const TPoint empty = P(-2000, 3000);
    // Ctrl or Shift on empty space keeps it.
    Down(empty, ssCtrl);
    Up(empty, ssCtrl);
    Down(empty, ssShift);
    Up(empty, ssShift);
    EXPECT_TRUE(k1->Selected);
    // Scope 0: the active sheet only.
    GlobalOptions->SelecteerMode = 0;
    h.Ui.Repaints = 0;
    Down(empty);
    // Checked before the release: the press itself clears the selection.
    EXPECT_FALSE(k1->Selected);
    EXPECT_TRUE(elders->Selected);
    EXPECT_GT(h.Ui.Repaints, 0);
    Up(empty);
    // Scope 1: every sheet.
    GlobalOptions->SelecteerMode = 1;
    // The previous press cleared K1 but left the circuit on the other sheet selected, so both are
    // selected for this one.
    k1->Selected = true;
    Down(empty);
    Up(empty);
    EXPECT_FALSE(k1->Selected);
    EXPECT_FALSE(elders->Selected);
    // Nothing selected: no redraw.
    h.Ui.Repaints = 0;
    Down(empty);
    Up(empty);
    EXPECT_EQ(h.Ui.Repaints, 0);
}

// ---- dragging ------------------------------------------------------------------------------

TEST_F(MouseTest, TextMovesInCoarseStepsWithOneUndoStepAndEvent)
{
    // The pointer takes the text 10 units to the right of its position and 5 below it.
    const TPoint from = P(-590, 405);
    Down(from);
    // 9 units: no grid step, no undo step, no change event.
    Move(Plus(from, 9, 0));
    // Distances are rounded to the nearest 20, and 9 is less than half a step. The undo step is
    // made with the first real step, not with the press.
    EXPECT_TRUE(w.UndoSessions.empty());
    EXPECT_FALSE(w.Modified);
    EXPECT_EQ(TekstP(tekst).X, -600);
    // 29 units: one step of 20.
    Move(Plus(from, 29, 0));
    // 29 / 20 is 1.45, so one step: -600 + 20 = -580.
    EXPECT_EQ(TekstP(tekst).X, -580);
    ASSERT_EQ(w.UndoSessions.size(), 1u);
    EXPECT_EQ(UndoCaption(), "Slepen");
    // A text's drag is stored under another action than a label's, which uses uaEditPresentatie.
    EXPECT_EQ(w.UndoSessions.front()->UndoAction, uaEditPickedPresentatie);
    EXPECT_TRUE(w.Modified);
    // The text keeps its offset from the pointer in whole steps.
    Move(Plus(from, 45, -29));
    // 45 becomes 40 and -29 becomes -20, counted from the starting position (-600, 400).
    EXPECT_EQ(TekstP(tekst).X, -560);
    EXPECT_EQ(TekstP(tekst).Y, 380);
    // Later moves of the same drag add no further undo steps.
    EXPECT_EQ(w.UndoSessions.size(), 1u);
    Up(Plus(from, 45, -29));
    EXPECT_EQ(w.Paintmode, pmGeen);
    // The step restores it.
    bool input = false;
    // Going back to (-600, 400), not to (-580, 400), requires the undo step to be taken before the
    // text first moves.
    Undo(w.UndoSessions, 0, *w.Netwerk, sheet, 0, input, w.RedoSessions);
    EXPECT_EQ(TekstP(tekst).X, -600);
    EXPECT_EQ(TekstP(tekst).Y, 400);
}

TEST_F(MouseTest, ADragWithoutAGridStepLeavesNoTrace)
{
    // A real change empties the redo list, so an entry that is still there afterwards shows that
    // nothing was changed.
    w.RedoSessions.push_back(std::make_unique<TUndoSession>());
    const TPoint from = Centre(k1);
    const double x0 = k1->Xpos[0];
    Down(from);
    Move(Plus(from, 9, -9));
    Up(Plus(from, 9, -9));
    EXPECT_TRUE(w.UndoSessions.empty());
    EXPECT_EQ(w.RedoSessions.size(), 1u);
    EXPECT_FALSE(w.Modified);
    // Comparing doubles exactly is right here, because the position must not have been written at
    // all.
    EXPECT_EQ(k1->Xpos[0], x0);
}

TEST_F(MouseTest, OnlyTheGrabbedTextMoves)
{
    // Both are selected and the press keeps the selection, so it is the drag itself that leaves
    // the second text alone.
    tekst->Selected = true;
    tekst2->Selected = true;
    const TPoint from = P(-590, 405);
    // 40 units are two whole steps, so -600 becomes -560.
    Drag(from, Plus(from, 40, 0));
    EXPECT_EQ(TekstP(tekst).X, -560);
    EXPECT_EQ(TekstP(tekst2).X, -600);
    EXPECT_TRUE(tekst2->Selected);
}

TEST_F(MouseTest, LabelsNamesAndNotesMoveInFineSteps)
{
    struct Case {
        const char *caption;
        std::int32_t part;
    };
    auto *kp = static_cast<TTakPresentatie *>(k1->Presentaties.front().get());
    // Written by hand, so that the label has a known text wide enough to be found.
    k1->EditStrings = {"Label van K1 lang genoeg"};
    kp->StringsX = 300;
    kp->StringsY = 0;
    kp->TekstGrootte = 10;
    TRect r;
    GetCircuitRect(*w.Netwerk->Omgeving, k1, false, r);
    const std::int32_t cy = (r.Top + r.Bottom) / 2;

    // Find a point on the label the way the hit test sees it.
    TZelmarObjectPresentatie *p = nullptr;
    std::int32_t part = 0;
    TPoint label{};
    // How far a label reaches depends on its text and letter size, so the loop searches for it,
    // starting at the circuit's right side because the label is set off by 300 to the right. It
    // stops at the first point that hits the label.
    for (std::int32_t x = r.Right; x < r.Right + 600 && part != hpTakLabels; x += 5) {
        if (FindObjectAt(*w.Netwerk, sheet, 1.0f, x, cy, false, p, part) == k1 &&
            part == hpTakLabels) {
            label = P(x, cy);
        }
    }
    ASSERT_EQ(part, hpTakLabels);
    Down(label);
    // Fine steps are 5 units: 7 / 5 is 1.4, so one step, and 300 becomes 305.
    Move(Plus(label, 7, 0));
    EXPECT_EQ(kp->StringsX, 305);
    EXPECT_EQ(UndoCaption(), "Slepen tekst");
    EXPECT_EQ(w.UndoSessions.front()->UndoAction, uaEditPresentatie);
    Up(Plus(label, 7, 0));

    // The duct bank's name.
    auto *bp = static_cast<TBuisbankPresentatie *>(bank->Presentaties.front().get());
    bool found = false;
    // Scans the area around the duct bank at (0, 1600) and stops at the first point on its name.
    for (std::int32_t y = 1400; y < 1900 && !found; y += 2) {
        for (std::int32_t x = -300; x < 300 && !found; x += 2) {
            found = FindObjectAt(*w.Netwerk, sheet, 1.0f, x, y, false, p, part) == bank &&
                    part == hpBuisbankNaam;
            if (found) {
                label = P(x, y);
            }
        }
    }
    ASSERT_TRUE(found);
    // Read before the drag, since the test did not choose this offset itself.
    const std::int32_t naamY = bp->NaamY;
    Down(label);
    // 13 / 5 is 2.6, so three steps of 5 make 15.
    Move(Plus(label, 0, 13));
    EXPECT_EQ(bp->NaamY, naamY + 15);
    EXPECT_EQ(UndoCaption(), "Slepen naam");
    Up(Plus(label, 0, 13));
    // Two drags, two steps: the label's and the name's are not merged.
    EXPECT_EQ(w.UndoSessions.size(), 2u);
}

TEST_F(MouseTest, ANoteDragIsItsOwnStep)
{
    auto *kp = static_cast<TTakPresentatie *>(k1->Presentaties.front().get());
    k1->Notitie = "Let op";
    kp->TekenNotitie = true;
    // The note stands at its anchor plus this offset, so the point at anchor + 25 used below lies
    // 5 units inside it in both directions.
    kp->NotitieX = 20;
    kp->NotitieY = 20;
    std::int32_t ax = 0;
    std::int32_t ay = 0;
    GetCircuitNoteAnchor(*w.Netwerk->Omgeving, *k1, ax, ay);
    const TPoint at = P(ax + 25, ay + 25);
    TZelmarObjectPresentatie *p = nullptr;
    std::int32_t part = 0;
    // Makes sure that the point hits the note and not the circuit, or the drag would move
    // something else.
    ASSERT_EQ(FindObjectAt(*w.Netwerk, sheet, 1.0f, ax + 25, ay + 25, false, p, part), k1);
    ASSERT_EQ(part, hpTakNotitie);
    // 20 - 8 = 12 goes to 10, and 20 + 3 = 23 goes to 25.
    Drag(at, Plus(at, -8, 3));
    EXPECT_EQ(kp->NotitieX, 10);
    EXPECT_EQ(kp->NotitieY, 25);
    EXPECT_EQ(UndoCaption(), "Slepen notitie");
}

TEST_F(MouseTest, EachLabelPartMovesOnlyItsOwnOffsetsInFineSteps)
{
    auto &kp = static_cast<TTakPresentatie &>(*k1->Presentaties.front());
    auto &bp = static_cast<TBuisbankPresentatie &>(*bank->Presentaties.front());
    k1->EditStrings = {"Label van K1 lang genoeg"};
    k1->StoringStrings = {"Storing van K1 lang genoeg"};
    k1->ResultStrings.clear();
    k1->Notitie = "Let op";
    kp.TekenNotitie = true;
    kp.TekstGrootte = 10;
    bank->Strings = {"Regel van het blok"};
    bp.TekstGrootte = 10;
    // Every offset a drag may change, in one row.
    const auto offsets = [&] {
        // An X offset is followed directly by its Y offset, so a case needs just the index of the
        // X. The lambda captures by reference and reads the values as they are when it is called.
        return std::vector<std::int32_t>{
            kp.StringsX, kp.StringsY, kp.StoringStringsX, kp.StoringStringsY, kp.NotitieX,
            kp.NotitieY, bp.NaamX,    bp.NaamY,           bp.StringsX,        bp.StringsY};
    };
    const auto place = [&] {
        // These offsets keep the parts apart, so that the hit test can find them one by one. They
        // are set again for each case, because the previous drag changed one pair.
        kp.StringsX = 300;
        kp.StringsY = -200;
        kp.StoringStringsX = 300;
        kp.StoringStringsY = 300;
        kp.NotitieX = 20;
        kp.NotitieY = 20;
        bp.NaamX = 0;
        bp.NaamY = -150;
        bp.StringsX = 0;
        bp.StringsY = 250;
    };
    struct Case {
        const char *what;
        TZelmarObject *object;
        std::int32_t part;
        bool resultMode;   // the fault label shows only in result mode
        std::size_t field; // index of the X offset in the row
        const char *caption;
    };
    const Case cases[] = {
        {"circuit label", k1, hpTakLabels, false, 0, "Slepen tekst"},
        {"fault label", k1, hpTakStoring, true, 2, "Slepen tekst"},
        {"note", k1, hpTakNotitie, false, 4, "Slepen notitie"},
        {"duct bank name", bank, hpBuisbankNaam, false, 6, "Slepen naam"},
        {"duct bank lines", bank, hpBuisbankLabels, false, 8, "Slepen tekst"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        place();
        // Emptied so that the checks below see just what this case's drag did.
        w.UndoSessions.clear();
        w.Modified = false;
        w.NetwerkMode = c.resultMode ? nmResult : nmEdit;
        w.ActiveResultaat = c.resultMode ? bTemp : bGeen;
        // Results are present in edit mode too, so the last check can show that moving a label
        // does not throw them away.
        w.Netwerk->Resultaten = {bTemp};
        k1->Resultaten = {bTemp};
        // A point of that part, found the way the hit test sees the sheet.
        TRect r;
        if (c.object == k1) {
            GetCircuitRect(*w.Netwerk->Omgeving, k1, false, r);
        } else {
            r = TRect{bank->X, bank->Y, bank->X, bank->Y};
        }
        TZelmarObjectPresentatie *p = nullptr;
        std::int32_t part = -1;
        bool found = false;
        TPoint at{};
        // The margin of 600 reaches well past the largest offset, 300, and the steps of 4 keep the
        // search short.
        for (std::int32_t y = r.Top - 600; y < r.Bottom + 600 && !found; y += 4) {
            for (std::int32_t x = r.Left - 600; x < r.Right + 600 && !found; x += 4) {
                found = FindObjectAt(*w.Netwerk, sheet, 1.0f, x, y, c.resultMode, p, part) ==
                            c.object &&
                        part == c.part;
                // Written on every pass, but both loops stop as soon as found is true, so it ends
                // up holding the point that was hit.
                at = P(x, y);
            }
        }
        ASSERT_TRUE(found);
        const std::vector<std::int32_t> before = offsets();
        Down(at);
        // Different distances for the two directions: 7 goes to 5 and 12 goes to 10, so swapped
        // axes would show.
        Move(Plus(at, 7, 12));
        Up(Plus(at, 7, 12));
        // Compares the whole row, so a drag that also moves another part's offset fails as well.
        std::vector<std::int32_t> expected = before;
        expected[c.field] += 5;
        expected[c.field + 1] += 10;
        EXPECT_EQ(offsets(), expected);
        ASSERT_EQ(w.UndoSessions.size(), 1u);
        EXPECT_EQ(UndoCaption(), c.caption);
        EXPECT_EQ(w.UndoSessions.front()->UndoAction, uaEditPresentatie);
        EXPECT_TRUE(w.Modified);
        // A layout change: the results and the mode stay.
        EXPECT_EQ(w.NetwerkMode, c.resultMode ? nmResult : nmEdit);
        EXPECT_TRUE(w.Netwerk->Resultaten.contains(bTemp));
    }
}

TEST_F(MouseTest, MovedCircuitIsCheckedAgainAndResultModeEndsAtTheFirstStep)
{
    // The circuit and the location both hold a result, and the first step has to remove both.
    k1->Resultaten = {bTemp};
    w.Netwerk->Resultaten = {bTemp};
    w.NetwerkMode = nmResult;
    w.ActiveResultaat = bTemp;
    const TPoint from = Centre(k1);
    Down(from);
    // The press alone changes nothing: someone who clicks a circuit without moving it keeps the
    // results.
    EXPECT_EQ(w.NetwerkMode, nmResult);
    // 10 is exactly half a coarse step and is rounded up, so the circuit goes from 0 to 20.
    Move(Plus(from, 10, 0));
    EXPECT_EQ(w.NetwerkMode, nmEdit);
    EXPECT_TRUE(w.Netwerk->Resultaten.empty());
    EXPECT_TRUE(k1->Resultaten.empty());
    EXPECT_EQ(UndoCaption(), "Verplaatsen");
    EXPECT_EQ(k1->Xpos[0], 20.0);
    // The phase positions follow only when the release checks the circuit again.
    const double phase = k1->Xpos[1];
    // 50 / 20 is 2.5 and goes up to three steps, 60. Index 0 is the circuit's own position, which
    // the drag writes; index 1 is worked out by the check.
    Move(Plus(from, 50, 0));
    EXPECT_EQ(k1->Xpos[0], 60.0);
    EXPECT_EQ(k1->Xpos[1], phase);
    Up(Plus(from, 50, 0));
    // The release runs the check, so code that reads phase positions during a drag still sees the
    // old ones.
    EXPECT_NE(k1->Xpos[1], phase);
    EXPECT_EQ(w.UndoSessions.size(), 1u);
}

TEST_F(MouseTest, ABranchThatMayNotMoveIsSelectedButStaysPut)
{
    // Variant 0 forbids dragging through the option while the circuits are buried; variant 1
    // allows it but lays them in air.
    for (int variant = 0; variant < 2; ++variant) {
        SCOPED_TRACE(variant == 0 ? "dragging prevented" : "in air");
        GlobalOptions->SleepVerhindering = variant == 0;
        w.Netwerk->Omgeving->Lay = variant == 0 ? lBurriedNoDrying : lNoSolar;
        // The laying has just changed, so the positions must be worked out again before looking
        // for a circuit.
        for (auto &tak : w.Netwerk->TakLijst) {
            std::string report;
            CheckCircuit(static_cast<TCircuit *>(tak.get()), *w.Netwerk->Omgeving, ckVanCircuit,
                         report, false);
        }
        // Without this the circuit could still be selected from the previous variant.
        ClearSelection(*w.Netwerk, sheet, 1);
        // In air the circuits stand where the laying puts them: take the one at K1's centre.
        const TPoint from = Centre(k1);
        // Back to sheet units, because the hit test does not take pixels.
        const TPoint s = PixelToSheet(sheet->NetwerkSheet, from.X, from.Y);
        TZelmarObjectPresentatie *p = nullptr;
        std::int32_t part = -1;
        // Gives null when nothing is hit or when the object is not a circuit; the assertion below
        // catches both.
        auto *hit = dynamic_cast<TCircuit *>(
            FindObjectAt(*w.Netwerk, sheet, 1.0f, s.X, s.Y, false, p, part));
        ASSERT_NE(hit, nullptr);
        ASSERT_EQ(part, hpBody);
        const double x0 = hit->Xpos[0];
        const double y0 = hit->Depth[0];
        Down(from);
        EXPECT_TRUE(hit->Selected);
        EXPECT_EQ(h.Ui.Cursor, TDrawingCursor::NoDrop);
        // 60 is three coarse steps in both directions, enough to move a circuit that may be
        // dragged.
        Move(Plus(from, 60, 60));
        Up(Plus(from, 60, 60));
        EXPECT_EQ(hit->Xpos[0], x0);
        EXPECT_EQ(hit->Depth[0], y0);
        EXPECT_TRUE(w.UndoSessions.empty());
        EXPECT_FALSE(w.Modified);
    }
}

TEST_F(MouseTest, DuctBankEdgeSelectsButStartsNoDrag)
{
    const TPoint edge = P(200, 1600);
    TZelmarObjectPresentatie *p = nullptr;
    std::int32_t part = -1;
    ASSERT_EQ(FindObjectAt(*w.Netwerk, sheet, 1.0f, 200, 1600, false, p, part), bank);
    // The edge counts as the body, not as the name or the lines, which can be dragged.
    ASSERT_EQ(part, hpBody);
    Down(edge);
    EXPECT_TRUE(bank->Selected);
    // Five coarse steps each way, so staying put is not a matter of rounding.
    Move(Plus(edge, 100, 100));
    Up(Plus(edge, 100, 100));
    EXPECT_TRUE(w.UndoSessions.empty());
    EXPECT_FALSE(w.Modified);
    EXPECT_EQ(bank->X, 0);
    // The pointer ended at pixel (800, 1300), below a drawing 800 pixels high, and still no
    // scrolling started.
    EXPECT_EQ(h.Ui.BorderTimerStarts, 0);
}

TEST_F(MouseTest, LegendCornerResizes)
{
    auto &lp = static_cast<TLegendaPresentatie &>(*legenda->Presentaties.front());
    Down(P(800, 500));
    ASSERT_EQ(w.Paintmode, pmSize);
    // The pointer went by (45, -9): 45 goes to 40, so 800 becomes 840, while -9 is less than half
    // a step and leaves 500.
    Move(P(845, 491));
    EXPECT_EQ(lp.X2, 840);
    EXPECT_EQ(lp.Y2, 500);
    EXPECT_EQ(lp.X1, 400);
    EXPECT_EQ(UndoCaption(), "Vervormen");
    EXPECT_EQ(w.UndoSessions.front()->UndoAction, uaEditPresentatie);
    Up(P(845, 491));
    // The opposite corner moves X1 and Y1.
    Down(P(400, 300));
    // The pointer went by (-20, 21), which makes (-20, 20): the corner (400, 300) ends at (380,
    // 320).
    Move(P(380, 321));
    Up(P(380, 321));
    EXPECT_EQ(lp.X1, 380);
    EXPECT_EQ(lp.Y1, 320);
    // Resizing at two corners gives two undo steps, one for each press.
    EXPECT_EQ(w.UndoSessions.size(), 2u);
}

TEST_F(MouseTest, EachLegendCornerMovesItsOwnSides)
{
    auto &lp = static_cast<TLegendaPresentatie &>(*legenda->Presentaties.front());
    struct Case {
        std::int32_t corner;
        TPoint at; // sheet units
        TRect after;
    };
    // The legend spans (400, 300) to (800, 500); each corner is dragged by (20, 40).
    const Case cases[] = {
        {1, {400, 300}, {420, 340, 800, 500}},
        {2, {800, 300}, {400, 340, 820, 500}},
        {3, {400, 500}, {420, 300, 800, 540}},
        {4, {800, 500}, {400, 300, 820, 540}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.corner);
        // Put back for each case, since the previous drag changed the rectangle that the expected
        // values start from.
        lp.X1 = 400;
        lp.Y1 = 300;
        lp.X2 = 800;
        lp.Y2 = 500;
        TZelmarObjectPresentatie *p = nullptr;
        std::int32_t part = -1;
        ASSERT_EQ(FindObjectAt(*w.Netwerk, sheet, 1.0f, c.at.X, c.at.Y, false, p, part), legenda);
        // For a legend corner the hit test reports the corner's number, 1 to 4, as the part.
        ASSERT_EQ(part, c.corner);
        Down(P(c.at.X, c.at.Y));
        ASSERT_EQ(w.Paintmode, pmSize);
        // 20 and 40 are whole steps, so no rounding takes part, and their difference shows which
        // side followed which direction.
        Move(P(c.at.X + 20, c.at.Y + 40));
        Up(P(c.at.X + 20, c.at.Y + 40));
        EXPECT_EQ((TRect{lp.X1, lp.Y1, lp.X2, lp.Y2}), c.after);
    }
}

// ---- rubber bands and zoom -----------------------------------------------------------------

TEST_F(MouseTest, RubberBandSelectsFromTenPixels)
{
    // A band from empty space towards K2, whose rectangle reaches the band only at its end.
    TRect r;
    GetCircuitRect(*w.Netwerk->Omgeving, k2, false, r);
    const TPoint corner = P(r.Left, r.Top);
    // One pixel on either side of the limit: a band of 9 pixels counts as a click, one of 10
    // selects.
    for (const std::int32_t length : {9, 10}) {
        SCOPED_TRACE(length);
        k2->Selected = false;
        // The start lies to the left of K2's top left corner at the same height, so the band has a
        // length but no height. It touches K2 at the corner alone, and that is enough to select
        // it.
        const TPoint start = Plus(corner, -length, 0);
        Down(start);
        // Confirms that the start is empty space; on an object the press would begin a drag.
        ASSERT_EQ(w.Paintmode, pmRectSelect);
        Move(corner);
        EXPECT_TRUE(h.Ui.RubberBand);
        EXPECT_EQ(h.Ui.BandFrom, start);
        EXPECT_EQ(h.Ui.BandTo, corner);
        Up(corner);
        EXPECT_FALSE(h.Ui.RubberBand);
        // Both lengths end on the same corner, so the difference in outcome comes from the length
        // alone.
        EXPECT_EQ(k2->Selected, length == 10);
    }
}

TEST_F(MouseTest, ZoomClickCentresAndZoomBandFits)
{
    const float z = sheet->NetwerkSheet.Z;
    // Press and release are 3 and 4 pixels apart, too little for a band, so this is a click. The
    // point of the release, not of the press, becomes the new centre.
    Down(P(300, 700), ssShift);
    Up(P(303, 704), ssShift);
    EXPECT_EQ(sheet->NetwerkSheet.Z, z);
    EXPECT_EQ(sheet->NetwerkSheet.M, (TPoint{303, 704}));
    // A band zooms to its rectangle.
    Down(P(0, 500), ssShift);
    // P reads the view afresh, so these are sheet units even though the click has moved the view.
    // The middle of (0, 500) to (100, 550) is (50, 525).
    Move(P(100, 550), ssShift);
    Up(P(100, 550), ssShift);
    EXPECT_EQ(sheet->NetwerkSheet.M, (TPoint{50, 525}));
    EXPECT_GT(sheet->NetwerkSheet.Z, 4.0f - 0.001f);
}

TEST_F(MouseTest, ZoomWindowWaitsForAPressAndARightPressCancels)
{
    w.MZoomWindow();
    EXPECT_EQ(w.Paintmode, pmWachtOpRectZoom);
    EXPECT_EQ(h.Main.Panels[4], "Zoom rechthoek met muis...");
    // While the command waits, a right press is used up by the cancelling and opens no context
    // menu.
    Down(P(0, 0), 0, mbRight);
    EXPECT_EQ(w.Paintmode, pmGeen);
    EXPECT_EQ(h.Main.Panels[4], "");
    EXPECT_TRUE(h.Ui.Menus.empty());

    w.MZoomWindow();
    // No Shift is needed after the command, and the band shows from the press on, before the first
    // move.
    Down(P(0, 500));
    EXPECT_EQ(w.Paintmode, pmRectZoom);
    EXPECT_TRUE(h.Ui.RubberBand);
    Move(P(200, 600));
    Up(P(200, 600));
    EXPECT_EQ(w.Paintmode, pmGeen);
    // The middle of the band from (0, 500) to (200, 600).
    EXPECT_EQ(sheet->NetwerkSheet.M, (TPoint{100, 550}));
    EXPECT_EQ(h.Main.Panels[4], "");
    // The command waits only when nothing else is going on.
    Down(Centre(k1));
    // Called in the middle of a drag, where it must be ignored, or the drag would lose its state
    // before the release.
    w.MZoomWindow();
    EXPECT_EQ(w.Paintmode, pmSleep);
}

TEST_F(MouseTest, PanFollowsThePointer)
{
    GlobalOptions->MuisMode = 1;
    const TPoint m = sheet->NetwerkSheet.M;
    Down(P(-2000, 3000));
    Move(Plus(P(-2000, 3000), 30, -10));
    // The view moves against the pointer, one unit for each pixel at zoom 1: 30 to the right gives
    // -30, and 10 up gives +10.
    EXPECT_EQ(sheet->NetwerkSheet.M, (TPoint{m.X - 30, m.Y + 10}));
    Up(Plus(P(-2000, 3000), 30, -10));
    EXPECT_EQ(h.Ui.Cursor, TDrawingCursor::Default);
}

// ---- right click ---------------------------------------------------------------------------

TEST_F(MouseTest, RightClickEditsABranchAsOneStep)
{
    // Results and a redo entry are there beforehand, so that their removal by the edit can be
    // seen.
    k1->Resultaten = {bStroom};
    w.Netwerk->Resultaten = {bStroom};
    w.RedoSessions.push_back(std::make_unique<TUndoSession>());
    // K2 and a circuit on top of it overlap: the list is shown after OK.
    TCircuit *k3 = AddCircuit(*w.Netwerk, "K3", 600, 1000, sheet);
    std::string report;
    // K3 stands at K2's place, (600, 1000), and needs its phase positions before an overlap can be
    // found.
    CheckCircuit(k3, *w.Netwerk->Omgeving, ckVanCircuit, report, false);
    // The edited circuit is K1, while the overlap is between K2 and K3: the warning covers more
    // than the circuit that was edited.
    Down(Centre(k1), 0, mbRight);
    // Two entries are one dialog: its set-up and its showing.
    ASSERT_EQ(h.Log.Calls.size(), 2u);
    EXPECT_EQ(h.Log.Calls[0], "Circuit SetUp");
    EXPECT_EQ(h.Log.Editable.front(), true);
    ASSERT_EQ(w.UndoSessions.size(), 1u);
    EXPECT_EQ(UndoCaption(), "Bewerken");
    EXPECT_EQ(w.UndoSessions.front()->UndoAction, uaEditZelmarObject);
    EXPECT_TRUE(w.RedoSessions.empty());
    EXPECT_TRUE(w.Modified);
    EXPECT_TRUE(w.Netwerk->Resultaten.empty()); // event 6
    ASSERT_EQ(h.Messages.Boxes.size(), 1u);
    EXPECT_NE(h.Messages.Boxes[0].Text.find("overlapt"), std::string::npos);
    EXPECT_EQ(h.Messages.Boxes[0].Type, MsgDlgType::Warning);
}

TEST_F(MouseTest, CancelledDialogsLeaveNoTrace)
{
    h.Factory.Result = 2;
    w.RedoSessions.push_back(std::make_unique<TUndoSession>());
    // A circuit, a text, the duct bank and, at (600, 400), the inside of the legend.
    for (const TPoint at : {Centre(k1), P(-590, 405), P(200, 1600), P(600, 400)}) {
        Down(at, 0, mbRight);
    }
    // Four dialogs with two entries each, so every point did open its dialog before it was
    // cancelled.
    EXPECT_EQ(h.Log.Calls.size(), 8u);
    EXPECT_TRUE(w.UndoSessions.empty());
    // The undo step may be kept, and the redo list emptied, just when the dialog ends with OK.
    EXPECT_EQ(w.RedoSessions.size(), 1u);
    EXPECT_FALSE(w.Modified);
    EXPECT_TRUE(h.Messages.Boxes.empty());
}

TEST_F(MouseTest, RightClickOnTextLegendAndDuctBankRaiseTheirEvents)
{
    struct Case {
        TPoint at;
        const char *dialog;
        bool dropsResults; // event 6; otherwise event 5, which keeps the results
    };
    const Case cases[] = {
        {P(-590, 405), "Tekst SetUp", false},
        {P(600, 400), "Legenda SetUp", false},
        {P(200, 1600), "Buisbank SetUp", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dialog);
        // Set again for each case, because the duct bank's event removes the results.
        w.Netwerk->Resultaten = {bTemp};
        w.Modified = false;
        h.Log.Calls.clear();
        // Setting up and the earlier cases have refreshed and repainted as well, so the test
        // compares with the counts just before the press.
        const std::int32_t refreshed = h.Counts.RefreshEdit;
        const std::int32_t repaints = h.Ui.Repaints;
        Down(c.at, 0, mbRight);
        // Stops here if no dialog opened, since front() on an empty list is undefined.
        ASSERT_FALSE(h.Log.Calls.empty());
        EXPECT_EQ(h.Log.Calls.front(), c.dialog);
        EXPECT_TRUE(w.Modified);
        EXPECT_EQ(w.Netwerk->Resultaten.empty(), c.dropsResults);
        // Both events build the labels anew (a mere layout change would not), and the sheet is
        // redrawn after the dialog.
        EXPECT_GT(h.Counts.RefreshEdit, refreshed);
        EXPECT_GT(h.Ui.Repaints, repaints);
    }
    // One undo step for each of the three dialogs, whichever event it raised.
    EXPECT_EQ(w.UndoSessions.size(), 3u);
}

TEST_F(MouseTest, RightClickInResultModeOpensTheDetails)
{
    // In this mode a right press on a branch asks the detail window first. The fake's preset
    // answer is 2, so it names no object to edit.
    w.NetwerkMode = nmResult;
    w.ActiveResultaat = bTemp;
    // Closed without OK: nothing else.
    Down(Centre(k1), 0, mbRight);
    ASSERT_EQ(h.Detail.Shown.size(), 1u);
    EXPECT_EQ(h.Detail.Shown[0], k1);
    EXPECT_EQ(h.Detail.Berekeningen[0], bTemp);
    EXPECT_FALSE(h.Detail.EditModes[0]);
    EXPECT_TRUE(h.Log.Calls.empty());
    // OK with K2 to edit: its dialog, read-only when edits are blocked in result mode.
    h.Detail.Result = 1;
    h.Detail.ToEdit = k2;
    GlobalOptions->EditVerhindering = true;
    Down(Centre(k1), 0, mbRight);
    ASSERT_EQ(h.Log.Objects.size(), 1u);
    // The dialog is for the object that the detail window named, not for the circuit under the
    // pointer.
    EXPECT_EQ(h.Log.Objects[0], k2);
    EXPECT_FALSE(h.Log.Editable[0]);
    EXPECT_EQ(UndoCaption(), "Bewerken");
    // With Ctrl the branch's own dialog opens.
    Down(Centre(k1), ssCtrl, mbRight);
    // Still two, so the detail window was not asked a third time.
    EXPECT_EQ(h.Detail.Shown.size(), 2u);
    EXPECT_EQ(h.Log.Objects.back(), k1);
}

TEST_F(MouseTest, ContextMenuHoldsExactlyTheAvailableItems)
{
    // SetUp forgot the earlier states, so these are the only actions the fake window knows; the
    // others count as unavailable. EditCopy is enabled but invisible and EditPaste is disabled,
    // and both must be missing from the menu.
    ActionState state;
    state["NieuwCircuitAction"].Enabled = true;
    state["NieuwTekstAction"].Enabled = true;
    state["EditCopy"].Enabled = true;
    state["EditCopy"].Visible = false;
    state["EditPaste"].Enabled = false;
    state["EditOmgevingAction"].Enabled = true;
    h.Main.ApplyActionState(state);
    const TPoint empty = P(-2000, 3000);
    Down(empty, 0, mbRight);
    ASSERT_EQ(h.Ui.Menus.size(), 1u);
    // Separators stand as they are; the menu leaves out those without items between them.
    const std::vector<std::string> expected{"PMVoorNieuw",     "PMNieuwCircuit",  "PMBVoorTekst",
                                            "PMNieuwTekst",    "PMVoorOmgeving",  "PMEditOmgeving",
                                            "PMBVoorSelectie", "PMBVoorPlaatsen", "PMVoorBewerken"};
    EXPECT_EQ(h.Ui.Menus[0], expected);
    // The menu opens at the pixel of the press, while the point stored for later commands is in
    // sheet units.
    EXPECT_EQ(h.Ui.MenuAt, empty);
    EXPECT_EQ(w.WorldMouseRightDown, (TPoint{-2000, 3000}));
}

// ---- status bar, hint and scrolling at the border -----------------------------------------

TEST_F(MouseTest, PointerPositionAndHeatMapTemperature)
{
    auto item = std::make_unique<THeatmapItem>();
    // A square of 500 units on empty space; (-700, 2100) lies inside it and (10, -20) outside.
    item->Rect = TRect{-1000, 2000, -500, 2500};
    item->Temperatuur = 23;
    w.Netwerk->Omgeving->HeatMap->Items.push_back(std::move(item));
    Move(P(10, -20));
    EXPECT_EQ(h.Main.Panels[0], "X: 10, Y: -20");
    EXPECT_EQ(h.Main.Panels[3], "");
    Move(P(-700, 2100));
    EXPECT_EQ(h.Main.Panels[3], "23 °C");
    // Not while a button is held.
    Down(P(-700, 2100));
    // (-690, 2110) is still inside the item, so the held button is what empties the panel.
    Move(P(-690, 2110));
    EXPECT_EQ(h.Main.Panels[3], "");
    Up(P(-690, 2110));
}

TEST_F(MouseTest, HintShowsTheLabelOfTheObjectUnderThePointer)
{
    // The empty line in the middle must not show up in the hint.
    k1->EditStrings = {"K1", "", "400 A"};
    Move(Centre(k1));
    EXPECT_EQ(h.Ui.Hint, "K1\r\n400 A");
    // Counted before moving within K1: the text alone would not tell whether the hint was set
    // again to the same value.
    const std::int32_t set = h.Ui.HintsSet;
    Move(Plus(Centre(k1), 1, 1));
    EXPECT_EQ(h.Ui.HintsSet, set); // the same object: left alone
    Move(P(-2000, 3000));
    EXPECT_EQ(h.Ui.Hint, "");
    EXPECT_EQ(w.HintedZelmarObject, nullptr);
}

TEST_F(MouseTest, BorderScrollingMovesTheViewAndTheDraggedObject)
{
    const TPoint from = P(-590, 405);
    Down(from);
    // Near the right edge, but before the drag has moved anything: no scrolling.
    Move({980, 400});
    EXPECT_FALSE(h.Ui.BorderTimer);
    // That move made steps: now the drag has moved, and the next move starts the timer.
    ASSERT_TRUE(w.Moved);
    // 975 lies in the right-hand band. The scroll values are pixels for each timer tick, positive
    // to the right and downwards.
    Move({975, 400});
    EXPECT_TRUE(h.Ui.BorderTimer);
    EXPECT_EQ(w.HorizontalBorderScrolling, 10);
    EXPECT_EQ(w.VerticalBorderScrolling, 0);
    const TPoint m = sheet->NetwerkSheet.M;
    const std::int32_t x = TekstP(tekst).X;
    // The test plays the timer. Four ticks of 10 pixels are 40 units, two whole grid steps, so the
    // text can follow exactly; the 10 of a single tick would be rounded.
    for (int i = 0; i < 4; ++i) {
        w.BorderScrollTimer();
    }
    // 40 pixels at zoom 1: the view moved right and the text followed under the pointer.
    EXPECT_EQ(sheet->NetwerkSheet.M.X, m.X + 40);
    EXPECT_EQ(TekstP(tekst).X, x + 40);
    // Out of the band the timer stops; back in, it starts again; the release stops it.
    Move({500, 400});
    EXPECT_FALSE(h.Ui.BorderTimer);
    // Near the left and the bottom edge at once, so both directions scroll.
    Move({20, 790});
    EXPECT_TRUE(h.Ui.BorderTimer);
    EXPECT_EQ(w.HorizontalBorderScrolling, -10);
    EXPECT_EQ(w.VerticalBorderScrolling, 10);
    // The band is the outer 50 pixels of the 1000 x 800 drawing: 50 from an edge is outside it.
    const struct {
        TPoint at;
        std::int8_t h;
        std::int8_t v;
    } band[] = {{{950, 400}, 0, 0},  {{951, 400}, 10, 0}, {{50, 400}, 0, 0},
                {{49, 400}, -10, 0}, {{500, 750}, 0, 0},  {{500, 751}, 0, 10},
                {{500, 50}, 0, 0},   {{500, 49}, 0, -10}, {{20, 790}, -10, 10}};
    // The pointer goes from one place to the next without a release, so a direction that is left
    // standing from the previous place fails too. b.h is the expected horizontal value, h the
    // harness.
    for (const auto &b : band) {
        Move(b.at);
        EXPECT_EQ(w.HorizontalBorderScrolling, b.h) << b.at.X << "," << b.at.Y;
        EXPECT_EQ(w.VerticalBorderScrolling, b.v) << b.at.X << "," << b.at.Y;
        // One direction is enough to keep the timer going; it stops when both are 0.
        EXPECT_EQ(h.Ui.BorderTimer, b.h != 0 || b.v != 0) << b.at.X << "," << b.at.Y;
    }
    Up({20, 790});
    EXPECT_FALSE(h.Ui.BorderTimer);
    EXPECT_EQ(w.HorizontalBorderScrolling, 0);
    // A late timer step after the release does nothing.
    const TPoint after = sheet->NetwerkSheet.M;
    // A tick can already be on its way when the button comes up, so the controller must not rely
    // on the timer having stopped.
    w.BorderScrollTimer();
    EXPECT_EQ(sheet->NetwerkSheet.M, after);
}

} // namespace
} // namespace kelvo
