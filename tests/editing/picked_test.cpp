/*
 * Exercises the two marks a presentation can carry: Picked, gathered from the selection on one
 * sheet, and Slepen, which is taken over from Picked and tells MoveSlepen what to shift. Each test
 * sets marks on the objects of the shared fixture, calls the functions on the whole network and
 * reads marks and coordinates back.
 */
#include "editing/picked.h"
#include "editing_testutil.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using namespace editingtest;

using PickedTest = RichLocationTest;

TEST_F(PickedTest, PickingKeepsEarlierMarksAndClearingClearsAll)
{
    x1->Presentaties[0]->Picked = true; // x1 is not selected
    k2->Selected = true;                // presentations on sheets 1 and 2
    PickSelectedOnSheet(*net, s1);
    EXPECT_TRUE(x1->Presentaties[0]->Picked);
    EXPECT_TRUE(k2->Presentaties[0]->Picked);
    EXPECT_FALSE(k2->Presentaties[1]->Picked);
    EXPECT_FALSE(k1->Presentaties[0]->Picked);

    SlepenFromPicked(*net);
    EXPECT_TRUE(x1->Presentaties[0]->Slepen && k2->Presentaties[0]->Slepen);
    EXPECT_FALSE(k2->Presentaties[1]->Slepen);
    ClearPicked(*net);
    EXPECT_FALSE(x1->Presentaties[0]->Picked || k2->Presentaties[0]->Picked);
    // Slepen stands apart from Picked once taken over, so clearing Picked leaves it set until
    // ClearSlepen.
    EXPECT_TRUE(x1->Presentaties[0]->Slepen);
    ClearSlepen(*net);
    EXPECT_FALSE(x1->Presentaties[0]->Slepen || k2->Presentaties[0]->Slepen);
}

TEST_F(PickedTest, MoveSlepenMovesCircuitsTextsAndLegendsOnly)
{
    for (TZelmarObject *o : std::initializer_list<TZelmarObject *>{line, k1, x1, bb, leg}) {
        o->Presentaties[0]->Slepen = true;
    }
    MoveSlepen(*net, 0, 0);
    EXPECT_EQ(k1->Depth[0], 1000);
    EXPECT_EQ(static_cast<TTekstPresentatie &>(*x1->Presentaties[0]).X, 100);

    MoveSlepen(*net, 40, -20);
    EXPECT_EQ(k1->Xpos[0], 40);
    EXPECT_EQ(k1->Depth[0], 980);
    const auto &tp = static_cast<TTekstPresentatie &>(*x1->Presentaties[0]);
    EXPECT_EQ(tp.X, 140);
    EXPECT_EQ(tp.Y, -320);
    const auto &lp = static_cast<TLegendaPresentatie &>(*leg->Presentaties[0]);
    // Both sides shift by the same 40 and -20, so the legend keeps its size of 400 by 200.
    EXPECT_EQ(lp.X1, 1040);
    EXPECT_EQ(lp.X2, 1440);
    EXPECT_EQ(lp.Y1, 80);
    EXPECT_EQ(lp.Y2, 280);
    EXPECT_EQ(bb->X, 0); // a duct bank keeps its place
    EXPECT_EQ(bb->Y, 2000);
    EXPECT_EQ(k2->Depth[0], 1200); // not marked
}

TEST_F(PickedTest, DraggedCircuitStaysWithinItsBounds)
{
    k1->Presentaties[0]->Slepen = true;
    // 260 - 20 would give 240, which is held at the smallest depth, 250.
    k1->Depth[0] = 260;
    MoveSlepen(*net, 0, -20);
    EXPECT_EQ(k1->Depth[0], 250);
    k1->Xpos[0] = 99990;
    // 99990 + 20 and 250 + 60000 both overshoot; each coordinate stops at its own limit.
    MoveSlepen(*net, 20, 60000);
    EXPECT_EQ(k1->Xpos[0], 100000);
    EXPECT_EQ(k1->Depth[0], 50000);
    MoveSlepen(*net, -300000, 0);
    EXPECT_EQ(k1->Xpos[0], -100000);
}

TEST_F(PickedTest, CircuitWithTwoMarkedPresentationsMovesTwice)
{
    // The shift is applied per marked presentation, not per circuit: 500 + 2 * 20 = 540 and 1200 +
    // 2 * 20 = 1240.
    k2->Presentaties[0]->Slepen = true;
    k2->Presentaties[1]->Slepen = true;
    MoveSlepen(*net, 20, 20);
    EXPECT_EQ(k2->Xpos[0], 540);
    EXPECT_EQ(k2->Depth[0], 1240);
}

} // namespace
} // namespace kelvo
