/*
 * Checks how the selected objects of one sheet get a presentation on another sheet through
 * RepresentOnSheet. The tests set Selected flags on a prepared location, call the Represent helper
 * with a source sheet, a target sheet and a point, and then read the new entries at the end of the
 * objects' Presentaties lists. Refusals come back as lines in fouten, and the additions are
 * recorded in the undo session that the helper opened just before. Two tests compare dumps or undo
 * objects to show that the session holds the added presentations and nothing more.
 */
#include "base/vertaal.h"
#include "editing/representeer.h"
#include "editing_testutil.h"
#include "model/calcutils.h"
#include "model/naming.h"
#include "model/netutils.h"
#include "modeldump.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using namespace editingtest;

// Adds to the prepared location the list in which a run leaves its refusal lines. The tests call
// Represent at most once on an empty list before they count its lines.
class RepresentTest : public RichLocationTest {
protected:
    // The window command's calling order.
    void Represent(TSheet *from, TSheet *to, std::int32_t x, std::int32_t y, std::int32_t scope = 0)
    {
        // The session must exist before RepresentOnSheet runs, since the new presentations are
        // recorded in undo[0]. The redo list is emptied at the same point, as a new action makes
        // the undone steps invalid.
        StartUndoSession(undo, uaNieuwPresentatie, "Representeren", *net, nullptr, nullptr);
        ClearUndoSessions(redo);
        RepresentOnSheet(*net, from, to, x, y, scope, fouten, undo);
    }

    TStringList fouten;
};

TEST_F(RepresentTest, TextsAndLegendsMoveAsOneBlockToTheSnappedPoint)
{
    x1->Selected = true;  // "Tekst 1" at (100, -300): 53 x 15
    leg->Selected = true; // (1000, 100) - (1400, 300)
    bb->Selected = true;  // (-200, 1900) - (200, 2100)
    // The selection on sheet 1 starts at (-200, -301) (the duct bank's left side, the text's top
    // less one); to (1000, 500) is (1200, 801), snapped to (1200, 800).
    Represent(s1, s3, 1000, 500);
    EXPECT_TRUE(fouten.empty());
    ASSERT_EQ(x1->Presentaties.size(), 2u);
    const auto &tp = static_cast<const TTekstPresentatie &>(*x1->Presentaties[1]);
    EXPECT_EQ(tp.Sheet, s3);
    // The whole block shifts by (1200, 800): 100 + 1200 = 1300, and below -300 + 800 = 500. The
    // legend's corners move by the same amounts, so the distances between the objects are kept.
    EXPECT_EQ(tp.X, 1300);
    EXPECT_EQ(tp.Y, 500);
    const auto &lp = static_cast<const TLegendaPresentatie &>(*leg->Presentaties[1]);
    EXPECT_EQ(lp.Sheet, s3);
    EXPECT_EQ((TRect{lp.X1, lp.Y1, lp.X2, lp.Y2}), (TRect{2200, 900, 2600, 1100}));
    // The duct bank's place belongs to the duct bank.
    ASSERT_EQ(bb->Presentaties.size(), 2u);
    EXPECT_EQ(bb->Presentaties[1]->Sheet, s3);
    // The new presentation carries no shift for the duct bank, whose own X is unchanged after the
    // run.
    EXPECT_EQ(bb->X, 0);
    // The source presentations stay where they were.
    EXPECT_EQ(static_cast<const TTekstPresentatie &>(*x1->Presentaties[0]).X, 100);
}

TEST_F(RepresentTest, BlockCornerTakesTheEditLabelsOfTheSelection)
{
    // The selection's top-left corner lies at the edit labels of k1, which reach further left
    // than its rectangle; its result labels would reach further still.
    k1->Selected = true;
    x1->Selected = true; // at (100, -300): the top of the selection
    TRect rk;
    GetCircuitRect(*net->Omgeving, k1, false, rk);
    const std::int32_t cx = (rk.Left + rk.Right) / 2;
    k1->EditStrings = {"abcd"};             // 30 wide
    k1->ResultStrings = {"abcdefghijklmn"}; // 105 wide
    auto &pk = static_cast<TTakPresentatie &>(*k1->Presentaties[0]);
    pk.StringsX = -1000; // the lines end 1000 left of the centre
    pk.StringsY = 0;
    const std::int32_t left = cx - 1000 - 30;
    // Guards the set-up: if the labels did not stick out past the rectangle, the rectangle would
    // give the corner and the test would prove nothing about labels.
    ASSERT_LT(left, rk.Left);
    Represent(s1, s3, 0, 0);
    ASSERT_EQ(x1->Presentaties.size(), 2u);
    const auto &tp = static_cast<const TTekstPresentatie &>(*x1->Presentaties[1]);
    // Only the shift is snapped, not the resulting position, so the text keeps its offset of 100
    // from the origin plus a snapped distance.
    EXPECT_EQ(tp.X, 100 + SnapToGrid(0 - left));
    EXPECT_EQ(tp.Y, -300 + SnapToGrid(0 - (-301)));
}

TEST_F(RepresentTest, RefusalLineIsTranslatedInBothFixedParts)
{
    // The translator is shared state. It knows the two fixed parts and hands other text back
    // unchanged, so a part that skipped translation would show up in Dutch.
    SetVertaler([](std::string_view, std::string_view text) -> std::string {
        if (text == "Presentatie van") {
            return "Presentation of";
        }
        if (text == "bestaat al op dit blad.") {
            return "already exists on this sheet.";
        }
        return std::string(text);
    });
    k2->Selected = true; // already on sheet 2
    Represent(s1, s2, 0, 0);
    // Described while the translator is still installed, so the expected name passes through the
    // same function as the one in the message. The translator is removed before the first ASSERT,
    // which could otherwise leave the test early and let it leak into later tests.
    const std::string described = DescribeObject(k2, 5);
    SetVertaler({});
    ASSERT_EQ(fouten.size(), 1u);
    EXPECT_EQ(fouten[0], "Presentation of " + described + " already exists on this sheet.");
}

// Gives the source values that differ from one another, so that a field left at its default or
// copied from the wrong member is noticed. The circuit's own position and depth must not follow
// the new presentation.
TEST_F(RepresentTest, NewPresentationsCopyTheirSources)
{
    k1->Selected = true;
    auto &source = static_cast<TTakPresentatie &>(*k1->Presentaties[0]);
    source.Kleur = 0x0000FF;
    source.Stijl = 2;
    source.Dikte = 3;
    source.TekstGrootte = 14;
    source.TekstStijl = 1;
    source.GeenTekst = true;
    source.StringsX = -40;
    source.NotitieY = 60;
    Represent(s1, s3, 0, 0);
    ASSERT_EQ(k1->Presentaties.size(), 2u);
    const auto &p = static_cast<const TTakPresentatie &>(*k1->Presentaties[1]);
    EXPECT_EQ(p.Sheet, s3);
    EXPECT_TRUE(p.Visible);
    EXPECT_EQ(p.Kleur, 0x0000FF);
    EXPECT_EQ(p.Stijl, 2);
    EXPECT_EQ(p.Dikte, 3);
    EXPECT_EQ(p.TekstGrootte, 14);
    EXPECT_EQ(p.TekstStijl, 1);
    EXPECT_TRUE(p.GeenTekst);
    EXPECT_EQ(p.StringsX, -40);
    EXPECT_EQ(p.NotitieY, 60);
    EXPECT_EQ(k1->Xpos[0], 0);
    EXPECT_EQ(k1->Depth[0], 1000);
}

// Covers three outcomes in one run: k1 is added, k2 gives a refusal line, and k3 is passed over
// without a message because it has no presentation on the source sheet.
TEST_F(RepresentTest, AlreadyPresentIsRefusedAndInvisibleIsSkipped)
{
    k1->Selected = true;
    k2->Selected = true; // already on sheet 2
    k3->Selected = true; // not on sheet 1 at all
    Represent(s1, s2, 0, 0);
    ASSERT_EQ(fouten.size(), 1u);
    EXPECT_EQ(fouten[0], "Presentatie van " + DescribeObject(k2, 5) + " bestaat al op dit blad.");
    EXPECT_EQ(fouten[0], "Presentatie van circuit K2 bestaat al op dit blad.");
    EXPECT_EQ(k2->Presentaties.size(), 2u);
    EXPECT_EQ(k3->Presentaties.size(), 1u);
    EXPECT_EQ(k1->Presentaties.size(), 2u);
    // One undo object for k1 alone: HetObject is the presentation that was added and InfoObject
    // the circuit that owns it.
    ASSERT_EQ(undo[0]->UndoObjects.size(), 1u);
    EXPECT_EQ(undo[0]->UndoObjects[0]->HetObject, k1->Presentaties[1].get());
    EXPECT_EQ(undo[0]->UndoObjects[0]->InfoObject, k1);
}

TEST_F(RepresentTest, ExactlyTheRepresentedObjectsAreSelected)
{
    k1->Selected = true;
    x2->Selected = true; // on sheet 2 only: not represented from sheet 1
    AddTekst(*net, "Elders", 0, 0, s3)->Selected = true;
    // Fetched through the list because the call above used the returned pointer only to set the
    // flag; the new text is the last element.
    TTekst *elsewhere = net->TekstLijst.back().get();
    Represent(s1, s2, 0, 0);
    EXPECT_TRUE(k1->Selected);
    EXPECT_FALSE(x2->Selected);
    EXPECT_TRUE(elsewhere->Selected); // scope 0: objects off the active sheet keep their flag

    x2->Selected = true;
    // Scope 1 extends the clearing to the other sheets, so the flags that survived the first run
    // on x2 and the text elsewhere now go as well.
    Represent(s1, s3, 0, 0, 1);
    EXPECT_TRUE(k1->Selected);
    EXPECT_FALSE(x2->Selected || elsewhere->Selected);
}

TEST_F(RepresentTest, UndoRemovesTheNewPresentationsAndNothingElse)
{
    k1->Selected = true;
    x1->Selected = true;
    leg->Selected = true;
    const std::string before = DumpNetwerk(*net);
    Represent(s1, s3, 400, 400);
    const std::string after = DumpNetwerk(*net);
    // Without a visible difference the comparison after Undo would succeed even if nothing had
    // been added.
    ASSERT_NE(after, before);
    bool inputChanged = false;
    Undo(undo, 0, *net, s3, 0, inputChanged, redo);
    EXPECT_TRUE(inputChanged);
    EXPECT_EQ(DumpNetwerk(*net), before);
    Redo(redo, 0, *net, s3, 0, inputChanged, undo);
    EXPECT_EQ(DumpNetwerk(*net), after);
}

} // namespace
} // namespace kelvo
