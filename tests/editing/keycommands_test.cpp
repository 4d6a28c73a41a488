// The location window's keys, wheel and gestures, its tab menu and its hints.

#include "editing/locationcontroller.h"
#include "editing/sheetview.h"
#include "editing/view.h"
#include "editing_testutil.h"
#include "model/nieuw.h"
#include "model/opties.h"
#include "richwindowtest.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kelvo {
namespace {

using namespace editingtest;
using namespace locationtest;

// Drives a location window through its key, wheel, gesture and tab-menu handlers, then checks the
// view, tabs and hints that result. The fixture builds the window and puts the active sheet at
// scale 1 with origin (0, 0), so expected positions can be worked out by hand. Most tests then
// call a handler on W() and read scale Z and position M back through V(). Commands that depend on
// a menu action are switched with Enable before the key is sent. Several tests also check that
// moving the view or the tabs records no undo step.
class KeysTest : public RichWindowTest {
protected:
    void SetUp() override
    {
        // The base set-up must run first: W() needs the window it creates.
        RichWindowTest::SetUp();
        W().SetZoom(1.0, 0, 0);
    }
    // Looks up the active sheet on each call, so it follows a change of tab. It must not be used
    // while ActiveSheet is null; the test without a sheet reads SheetLijst[0] instead.
    TSheetZoom &V() { return W().ActiveSheet->NetwerkSheet; }
    void Enable(const char *action, bool enabled) { h->Main.Actions[action].Enabled = enabled; }
};

// A step is fixed in pixels and divided by the scale: at Z 2, 10 pixels are 5 sheet units and 100
// pixels are 50. Ctrl, Alt and Shift with Ctrl must leave the view where it is.
TEST_F(KeysTest, ArrowsScrollTenPixelsAndWithShiftAHundred)
{
    struct Row {
        std::int32_t key;
        unsigned shift;
        std::int32_t dx, dy; // sheet units at Z 2
    };
    const Row rows[] = {
        {vk::Up, 0, 0, -5},
        {vk::Down, 0, 0, 5},
        {vk::Left, 0, -5, 0},
        {vk::Right, 0, 5, 0},
        {vk::Up, ssShift, 0, -50},
        {vk::Down, ssShift, 0, 50},
        {vk::Left, ssShift, -50, 0},
        {vk::Right, ssShift, 50, 0},
        {vk::Up, ssCtrl, 0, 0},
        {vk::Right, ssAlt, 0, 0},
        {vk::Down, ssShift | ssCtrl, 0, 0},
    };
    for (const Row &row : rows) {
        // Reset for each row, so that the steps do not add up and every row is measured from (100,
        // 200).
        W().SetZoom(2.0, 100, 200);
        W().FormKeyDown(row.key, row.shift);
        EXPECT_EQ(V().M.X, 100 + row.dx) << row.key << " " << row.shift;
        EXPECT_EQ(V().M.Y, 200 + row.dy) << row.key << " " << row.shift;
        EXPECT_FLOAT_EQ(V().Z, 2.0f);
    }
    EXPECT_TRUE(W().UndoSessions.empty());
    EXPECT_FALSE(W().Modified);
}

// One key press changes the scale by a hundredth: 1.0 becomes 0.99 or 1.01. The handler has to
// look at the action's Enabled state itself, since the key reaches it directly.
TEST_F(KeysTest, ShiftMinusAndPlusZoomOnlyWhileTheZoomCommandsAreEnabled)
{
    Enable("UitzoomenAction", true);
    W().FormKeyDown(vk::Minus, ssShift);
    EXPECT_FLOAT_EQ(V().Z, 0.99f);
    W().SetZoom(1.0, 0, 0);
    Enable("InzoomenAction", true);
    W().FormKeyDown(vk::Plus, ssShift);
    EXPECT_FLOAT_EQ(V().Z, 1.01f);

    W().SetZoom(1.0, 0, 0);
    Enable("UitzoomenAction", false);
    Enable("InzoomenAction", false);
    W().FormKeyDown(vk::Minus, ssShift);
    W().FormKeyDown(vk::Plus, ssShift);
    EXPECT_FLOAT_EQ(V().Z, 1.0f);
    // Without Shift the two keys do nothing.
    Enable("UitzoomenAction", true);
    W().FormKeyDown(vk::Minus, 0);
    EXPECT_FLOAT_EQ(V().Z, 1.0f);
}

// Plain page keys change the selection, while Shift moves the sheet itself within SheetLijst. The
// moved sheet stays selected, so SelectedTab, SheetLijst and Tabs() must all agree on its new
// index.
TEST_F(KeysTest, PageKeysSelectAndMoveTabsButNotPastTheEnds)
{
    ASSERT_EQ(W().Tabs().size(), 3u);
    W().FormKeyDown(vk::Prior, 0); // first tab: nothing
    EXPECT_EQ(W().SelectedTab(), 0);
    W().FormKeyDown(vk::Next, 0);
    EXPECT_EQ(W().SelectedTab(), 1);
    EXPECT_EQ(W().ActiveSheet, Sheet(1));
    W().FormKeyDown(vk::Next, 0);
    W().FormKeyDown(vk::Next, 0); // last tab: nothing
    EXPECT_EQ(W().SelectedTab(), 2);
    TSheet *last = W().ActiveSheet;
    W().FormKeyDown(vk::Next, ssShift); // already the last: stays
    EXPECT_EQ(N().SheetLijst.back().get(), last);
    // The last sheet goes from index 2 to 1 and the selection goes with it.
    W().FormKeyDown(vk::Prior, ssShift);
    EXPECT_EQ(W().SelectedTab(), 1);
    EXPECT_EQ(N().SheetLijst[1].get(), last);
    EXPECT_EQ(W().Tabs()[1].Sheet, last);
}

// Digit 2 takes the top right quarter: M.X grows and M.Y falls, as Y runs downwards on the sheet.
TEST_F(KeysTest, DigitsZoomIntoAQuarterAndF5Redraws)
{
    const float z = V().Z;
    W().FormKeyDown(vk::Digit0 + 2, 0);
    EXPECT_GT(V().Z, z);
    EXPECT_GT(V().M.X, 0);
    EXPECT_LT(V().M.Y, 0);
    // Counted after the zoom, so that only the repaint of F5 is measured.
    const std::int32_t repaints = h->Ui.Repaints;
    W().FormKeyDown(vk::F5, 0);
    EXPECT_EQ(h->Ui.Repaints, repaints + 1);
    W().FormKeyDown(vk::Digit0 + 5, 0); // not a quarter
    EXPECT_EQ(h->Ui.Repaints, repaints + 1);
}

// Ctrl+0 goes to result mode and makes the active calculation the active result, here bTemp. Both
// the modifier and the enabled action are needed; with either one missing the window stays in edit
// mode.
TEST_F(KeysTest, CtrlKeysChooseTheResultTimeOnlyWhileTheirCommandsAreEnabled)
{
    W().ActiveBerekening = bTemp;
    Enable("ViewtijdRangeAction", false);
    W().FormKeyDown(vk::Digit0, ssCtrl);
    EXPECT_EQ(W().NetwerkMode, nmEdit);
    Enable("ViewtijdRangeAction", true);
    W().FormKeyDown(vk::Digit0, ssShift); // the wrong modifier
    EXPECT_EQ(W().NetwerkMode, nmEdit);
    W().FormKeyDown(vk::Digit0, ssCtrl);
    EXPECT_EQ(W().NetwerkMode, nmResult);
    EXPECT_EQ(W().ActiveResultaat, bTemp);
}

TEST_F(KeysTest, WithoutASheetKeysAndWheelDoNothing)
{
    W().ActiveSheet = nullptr;
    Enable("UitzoomenAction", true);
    W().FormKeyDown(vk::Next, 0);
    W().FormKeyDown(vk::Minus, ssShift);
    EXPECT_FALSE(W().FormMouseWheel(0, 120, 10, 10));
    EXPECT_FALSE(W().FormMouseWheel(ssCtrl, 120, 10, 10));
    EXPECT_EQ(W().SelectedTab(), 0);
    EXPECT_FLOAT_EQ(N().SheetLijst[0]->NetwerkSheet.Z, 1.0f);
}

// The distance in pixels is the wheel delta times the square root of the scale, which is then
// divided by the scale to get sheet units. At scale 4, 120 becomes 240 pixels, or 60 units. A
// positive delta moves up, and Shift turns the same movement sideways.
TEST_F(KeysTest, TheWheelScrollsByTheSquareRootOfTheScale)
{
    W().SetZoom(1.0, 0, 0);
    EXPECT_TRUE(W().FormMouseWheel(0, 120, 400, 300));
    EXPECT_EQ(V().M.Y, -120);
    W().SetZoom(4.0, 0, 0);
    EXPECT_TRUE(W().FormMouseWheel(0, 120, 400, 300));
    EXPECT_EQ(V().M.Y, -60) << "240 pixels at scale 4";
    EXPECT_TRUE(W().FormMouseWheel(ssShift, -120, 400, 300));
    EXPECT_EQ(V().M.X, 60);
    EXPECT_EQ(V().M.Y, -60);
    // Other keys, or a button held, leave the wheel to others.
    EXPECT_FALSE(W().FormMouseWheel(ssAlt, 120, 400, 300));
    EXPECT_FALSE(W().FormMouseWheel(ssButton, 120, 400, 300));
    EXPECT_FALSE(W().FormMouseWheel(ssShift | ssCtrl, 120, 400, 300));
    EXPECT_EQ(V().M.X, 60);
    EXPECT_EQ(V().M.Y, -60);
    EXPECT_FLOAT_EQ(V().Z, 4.0f);
}

// One wheel step of 120 multiplies the scale by the square root of 2, and the opposite step
// divides it again. The sheet point may be one unit off, because it is rounded to whole
// coordinates.
TEST_F(KeysTest, CtrlWheelZoomsAboutThePointerWhoseSheetPointStaysUnderIt)
{
    W().SetZoom(1.0, 0, 0);
    const TPoint before = PixelToSheet(V(), 600, 150);
    EXPECT_TRUE(W().FormMouseWheel(ssCtrl, 120, 600, 150));
    EXPECT_NEAR(V().Z, std::sqrt(2.0), 1e-6);
    const TPoint after = PixelToSheet(V(), 600, 150);
    EXPECT_NEAR(after.X, before.X, 1);
    EXPECT_NEAR(after.Y, before.Y, 1);
    EXPECT_TRUE(W().FormMouseWheel(ssCtrl, -120, 600, 150));
    EXPECT_NEAR(V().Z, 1.0, 1e-6);
    EXPECT_FALSE(W().FormMouseWheel(ssCtrl, 0, 600, 150));
}

// M.Y tells zooming from scrolling here: a scroll at scale 1 would make it -120, while a zoom
// about this pointer height leaves it at 0.
TEST_F(KeysTest, InScrollModeEveryWheelStepZooms)
{
    GlobalOptions->MuisMode = 1;
    for (const unsigned shift : {0u, ssShift, ssCtrl}) {
        W().SetZoom(1.0, 0, 0);
        EXPECT_TRUE(W().FormMouseWheel(shift, 120, 400, 300));
        EXPECT_NEAR(V().Z, std::sqrt(2.0), 1e-6) << shift;
        EXPECT_EQ(V().M.Y, 0) << shift;
    }
}

// The scale follows the ratio of the finger distances: from 100 to 150 gives 1.5. The begin event
// only sets the starting distance and changes nothing.
TEST_F(KeysTest, APinchZoomsAboutItsCentreAndSlowPinchesZoomToo)
{
    const auto event = [](TGestureId id, std::int32_t x, std::int32_t y, std::int32_t d,
                          unsigned flags = 0) {
        TGestureEventInfo e;
        e.GestureID = id;
        e.LocationX = x;
        e.LocationY = y;
        e.Distance = d;
        e.Flags = flags;
        return e;
    };
    W().SetZoom(1.0, 0, 0);
    const TPoint centre = PixelToSheet(V(), 500, 200);
    EXPECT_FALSE(W().PaintBox1Gesture(event(gZoom, 500, 200, 100, gfBegin)));
    EXPECT_FLOAT_EQ(V().Z, 1.0f);
    EXPECT_TRUE(W().PaintBox1Gesture(event(gZoom, 500, 200, 150)));
    EXPECT_NEAR(V().Z, 1.5, 1e-6);
    const TPoint after = PixelToSheet(V(), 500, 200);
    EXPECT_NEAR(after.X, centre.X, 1);
    EXPECT_NEAR(after.Y, centre.Y, 1);

    // A slow pinch: every event differs by one pixel from the one before, but the steps add up.
    W().SetZoom(1.0, 0, 0);
    W().PaintBox1Gesture(event(gZoom, 400, 300, 100, gfBegin));
    // These steps are too small to zoom, and must not replace the reference distance of 100. If
    // they did, each event would differ by one pixel only and 104 would never give 1.04.
    for (const std::int32_t d : {101, 102, 103}) {
        W().PaintBox1Gesture(event(gZoom, 400, 300, d));
    }
    EXPECT_FLOAT_EQ(V().Z, 1.0f);
    W().PaintBox1Gesture(event(gZoom, 400, 300, 104));
    EXPECT_NEAR(V().Z, 1.04, 1e-6);
    for (const std::int32_t d : {105, 106, 107, 108}) {
        W().PaintBox1Gesture(event(gZoom, 400, 300, d));
    }
    EXPECT_NEAR(V().Z, 1.08, 1e-5);

    // A gesture that starts at no distance is ignored.
    W().PaintBox1Gesture(event(gZoom, 400, 300, 0, gfBegin));
    // The event still counts as handled, but the scale stays: a ratio to a starting distance of 0
    // does not exist.
    EXPECT_TRUE(W().PaintBox1Gesture(event(gZoom, 400, 300, 50)));
    EXPECT_NEAR(V().Z, 1.08, 1e-5);

    // Panning scrolls by the finger's movement.
    W().SetZoom(2.0, 0, 0);
    // The sheet moves with the finger, so M goes the other way: at scale 2, 10 pixels right give
    // -5 and 20 pixels up give +10.
    W().PaintBox1Gesture(event(gPan, 100, 100, 0, gfBegin));
    EXPECT_TRUE(W().PaintBox1Gesture(event(gPan, 110, 80, 0)));
    EXPECT_EQ(V().M.X, -5);
    EXPECT_EQ(V().M.Y, 10);
    EXPECT_EQ(W().LastGestureEventInfo.LocationX, 110);
    EXPECT_TRUE(W().UndoSessions.empty());
}

// Related sheets are zero-based indices of the other sheets that show an object of the active one;
// the active sheet itself is left out. The move commands are offered only where there is a
// neighbour on that side.
TEST_F(KeysTest, TheTabMenuOffersTheRelatedSheetsAndTheMovesThatFit)
{
    // On sheet 1: K2 is also on sheet 2; Tekst 1 only here.
    EXPECT_EQ(W().RelatedSheets(), (std::vector<std::int32_t>{1}));
    EXPECT_FALSE(W().TabNaarLinksVisible());
    EXPECT_TRUE(W().TabNaarRechtsVisible());

    auto *k2 = static_cast<TCircuit *>(N().TakLijst[2].get());
    MarkPresent(AddTakPresentatie(*k2, Sheet(2)));
    EXPECT_EQ(W().RelatedSheets(), (std::vector<std::int32_t>{1, 2}));

    // Sheet 3 holds only K2: the circuit on three sheets offers the two others.
    W().PMJumpSheetXClick(2);
    EXPECT_EQ(W().ActiveSheet, Sheet(2));
    EXPECT_EQ(W().RelatedSheets(), (std::vector<std::int32_t>{0, 1}));
    EXPECT_TRUE(W().TabNaarLinksVisible());
    EXPECT_FALSE(W().TabNaarRechtsVisible());
    W().PMTabNaarLinksClick();
    EXPECT_EQ(N().SheetLijst[1].get(), W().ActiveSheet);
    EXPECT_TRUE(W().UndoSessions.empty());
    EXPECT_FALSE(W().Modified);

    // Tags outside the list do nothing.
    W().PMJumpSheetXClick(3);
    W().PMJumpObjectClick(-1);
    EXPECT_EQ(N().SheetLijst[1].get(), W().ActiveSheet);
}

// K1 comes before K2 in TakLijst, and its extra sheets 3 to 22 fill the twenty places. Sheet 1,
// which K2 would add, therefore does not lead the list.
TEST_F(KeysTest, AtMostTwentyRelatedSheetsAreOffered)
{
    auto *k1 = static_cast<TCircuit *>(N().TakLijst[1].get());
    for (int i = 0; i < 25; ++i) {
        TSheet *sheet = AddSheet(N(), "Extra " + std::to_string(i));
        MarkPresent(AddTakPresentatie(*k1, sheet));
    }
    const std::vector<std::int32_t> related = W().RelatedSheets();
    ASSERT_EQ(related.size(), 20u);
    EXPECT_EQ(related.front(), 3);
    EXPECT_EQ(related.back(), 22);
}

// The label lines are joined with CR LF, and lines that are empty or hold only spaces are dropped.
// For a circuit the part number and the mode choose the source: part 3 shows EditStrings or
// ResultStrings, and part 4 shows StoringStrings in result mode but nothing in edit mode.
TEST_F(KeysTest, HintsShowTheLabelLinesOfTheModeWithoutBlankLines)
{
    auto *k1 = static_cast<TCircuit *>(N().TakLijst[1].get());
    k1->EditStrings = {"K1", "", "400 A"};
    k1->ResultStrings = {"K1", "  ", "65 °C"};
    k1->StoringStrings = {"Storing"};
    TTekst *tekst = N().TekstLijst[0].get();
    tekst->Strings = {"a", "", "b"};
    const TZelmarObject *bb = N().BuisbankLijst[0].get();
    const TZelmarObject *legenda = N().LegendaLijst[0].get();

    EXPECT_EQ(W().GetObjectHint(tekst, 0), "a\r\nb");
    EXPECT_EQ(W().GetObjectHint(k1, 0), "K1\r\n400 A");
    EXPECT_EQ(W().GetObjectHint(k1, 3), "K1\r\n400 A");
    EXPECT_EQ(W().GetObjectHint(k1, 4), "");
    EXPECT_EQ(W().GetObjectHint(k1, 5), "");
    EXPECT_EQ(W().GetObjectHint(bb, 1), "Blok");
    EXPECT_EQ(W().GetObjectHint(legenda, 0), "");
    EXPECT_EQ(W().GetObjectHint(nullptr, 0), "");
    W().NetwerkMode = nmResult;
    EXPECT_EQ(W().GetObjectHint(k1, 3), "K1\r\n65 °C");
    EXPECT_EQ(W().GetObjectHint(k1, 4), "Storing");
}

} // namespace
} // namespace kelvo
