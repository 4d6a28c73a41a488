// The internal clipboard: copying the selection of a sheet, pasting it onto a sheet of the same
// or another location (two windows sharing one clipboard), the offsets on the grid, selections,
// "Plakken speciaal", cutting, and the result-mode block.

#include "commandfakes.h"
#include "editing/extents.h"
#include "editing/klembord.h"
#include "editing/locationcontroller.h"
#include "editing/view.h"
#include "editing_testutil.h"
#include "model/calcutils.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "model/objref.h"
#include "model/opties.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace kelvo {
namespace {

using namespace editingtest;
using namespace locationtest;

class KlembordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateDefaultOptions();
        GlobalOptions->KopieGrootte = 500;
        InitViews();
        a = std::make_unique<CommandHarness>();
        ShowLocation(a->W(), MakeRichLocation());
        // The second window borrows the first one's clipboard, as every window of the program
        // borrows the application's.
        b = std::make_unique<CommandHarness>(
            nullptr, [this](LocationContext &c) { c.Klembord = &a->Klembord; });
        ShowLocation(b->W(), MakeRichLocation());
        a->Take();
        b->Take();
    }
    void TearDown() override
    {
        a.reset();
        b.reset();
        FreeViews();
        FreeOptions();
    }
    TNetwerk &A() { return *a->W().Netwerk; }
    TNetwerk &B() { return *b->W().Netwerk; }
    static void SelectOnly(TNetwerk &n, std::initializer_list<TZelmarObject *> objects)
    {
        const auto none = [](auto &lijst) {
            for (auto &o : lijst) {
                o->Selected = false;
            }
        };
        none(n.TakLijst);
        none(n.TekstLijst);
        none(n.BuisbankLijst);
        none(n.LegendaLijst);
        for (TZelmarObject *o : objects) {
            o->Selected = true;
        }
    }
    static std::vector<TZelmarObject *> Selected(TNetwerk &n)
    {
        std::vector<TZelmarObject *> result;
        const auto add = [&](auto &lijst) {
            for (auto &o : lijst) {
                if (o->Selected) {
                    result.push_back(o.get());
                }
            }
        };
        add(n.TakLijst);
        add(n.TekstLijst);
        add(n.BuisbankLijst);
        add(n.LegendaLijst);
        return result;
    }
    static std::string Step(LocationController &w)
    {
        return w.UndoSessions.empty() ? std::string() : w.UndoSessions.front()->LaatsteActie;
    }
    // The top-left corner of what the clipboard holds, as the paste measures it.
    TRect ClipboardExtent()
    {
        TRect r;
        EXPECT_TRUE(GetSheetExtents(*a->Klembord.KlembordNetwerk, a->Klembord.KlembordSheet, false,
                                    true, r));
        return r;
    }
    TCircuit *K(TNetwerk &n, std::size_t i) { return static_cast<TCircuit *>(n.TakLijst[i].get()); }
    // The circuits of the second location far to the right, so that a paste where the first
    // location's circuits lie finds nothing there (pasted onto a circuit it would go beside it).
    void ClearThePastePlaces()
    {
        for (auto &tak : B().TakLijst) {
            if (auto *c = dynamic_cast<TCircuit *>(tak.get())) {
                c->Xpos[0] += 90000;
                CalcPhasePositions(*c);
            }
        }
    }

    std::unique_ptr<CommandHarness> a;
    std::unique_ptr<CommandHarness> b;
};

TEST_F(KlembordTest, CopyingNothingStillLeavesAClipboardWhosePasteIsAnEmptyStep)
{
    SelectOnly(A(), {});
    a->W().MEditCopy();
    EXPECT_EQ(a->Klembord.KlembordStatus, 1);
    EXPECT_TRUE(a->Klembord.KlembordNetwerk->TakLijst.empty());
    EXPECT_EQ(a->Klembord.KlembordNetwerk->SheetLijst.size(), 3u);
    EXPECT_TRUE(a->W().UndoSessions.empty()) << "copying records nothing";
    EXPECT_FALSE(a->W().Modified);

    B().Resultaten = {bTemp};
    const std::size_t takken = B().TakLijst.size();
    b->W().WorldMouseRightDown = {100, 100};
    b->W().MEditPaste(mbRight);
    EXPECT_EQ(B().TakLijst.size(), takken);
    EXPECT_EQ(Step(b->W()), "Plakken");
    EXPECT_TRUE(b->W().UndoSessions.front()->UndoObjects.empty());
    EXPECT_TRUE(b->W().Modified) << "change event 6 marks the location changed";
    EXPECT_TRUE(B().Resultaten.empty()) << "and drops its results";
}

TEST_F(KlembordTest, PastingTwiceGivesNewNumbersTheSameNamesAndSelectsTheSecondSet)
{
    TCircuit *k1 = K(A(), 1);
    TTekst *x1 = A().TekstLijst[0].get();
    SelectOnly(A(), {k1, x1});
    a->W().MEditCopy();
    const std::size_t takken = B().TakLijst.size();
    const std::size_t teksten = B().TekstLijst.size();

    b->W().WorldMouseLeftDown = {2000, 2000};
    b->W().MEditPaste(mbLeft);
    b->W().WorldMouseLeftDown = {4000, 2000};
    b->W().MEditPaste(mbLeft);

    ASSERT_EQ(B().TakLijst.size(), takken + 2);
    ASSERT_EQ(B().TekstLijst.size(), teksten + 2);
    TTak *eerste = B().TakLijst[takken].get();
    TTak *tweede = B().TakLijst[takken + 1].get();
    EXPECT_EQ(eerste->Naam, "K1");
    EXPECT_EQ(tweede->Naam, "K1");
    std::vector<std::int32_t> nummers;
    for (const auto &t : B().TakLijst) {
        if (TakSoort(t.get()) == tsCircuit) {
            nummers.push_back(t->Nr);
        }
    }
    std::sort(nummers.begin(), nummers.end());
    EXPECT_EQ(std::adjacent_find(nummers.begin(), nummers.end()), nummers.end())
        << "every pasted circuit has a number of its own";
    const std::vector<TZelmarObject *> expected{tweede, B().TekstLijst[teksten + 1].get()};
    EXPECT_EQ(Selected(B()), expected);
    EXPECT_EQ(b->W().UndoSessions.size(), 2u);

    // The clipboard is left as it was; undoing the second paste takes its objects away again.
    EXPECT_EQ(a->Klembord.KlembordNetwerk->TakLijst.size(), 1u);
    b->W().MEditUndo(0);
    EXPECT_EQ(B().TakLijst.size(), takken + 1);
}

// With the coarse grid of 20 the distance from the extent's left edge to the paste point is
// snapped halves away from zero; circuits, texts and legends move by it, lines and duct banks
// stay where they were.
TEST_F(KlembordTest, PastedObjectsMoveByTheSnappedDistance)
{
    ClearThePastePlaces();
    struct Row {
        std::int32_t offset;
        std::int32_t expected;
    };
    for (const Row row : {Row{710, 720}, Row{709, 700}, Row{-710, -720}, Row{0, 0}}) {
        SCOPED_TRACE(row.offset);
        TCircuit *k1 = K(A(), 1);
        TTak *lijn = A().TakLijst[0].get();
        TTekst *x1 = A().TekstLijst[0].get();
        TBuisbank *bb = A().BuisbankLijst[0].get();
        TLegenda *leg = A().LegendaLijst[0].get();
        SelectOnly(A(), {lijn, k1, x1, bb, leg});
        a->W().MEditCopy();
        const TRect r = ClipboardExtent();
        const std::size_t t0 = B().TakLijst.size(), x0 = B().TekstLijst.size(),
                          b0 = B().BuisbankLijst.size(), l0 = B().LegendaLijst.size();
        b->W().WorldMouseLeftDown = {r.Left + row.offset, r.Top};
        b->W().MEditPaste(mbLeft);

        ASSERT_EQ(B().TakLijst.size(), t0 + 2);
        auto *lijnKopie = B().TakLijst[t0].get();
        auto *kopie = static_cast<TCircuit *>(B().TakLijst[t0 + 1].get());
        EXPECT_EQ(TakSoort(lijnKopie), tsVerbinding);
        EXPECT_DOUBLE_EQ(kopie->Xpos[0], k1->Xpos[0] + row.expected);
        EXPECT_DOUBLE_EQ(kopie->Depth[0], k1->Depth[0]);
        const auto &xp =
            static_cast<const TTekstPresentatie &>(*B().TekstLijst[x0]->Presentaties.front());
        EXPECT_EQ(xp.X, static_cast<const TTekstPresentatie &>(*x1->Presentaties.front()).X +
                            row.expected);
        EXPECT_EQ(B().BuisbankLijst[b0]->X, bb->X);
        const auto &lp =
            static_cast<const TLegendaPresentatie &>(*B().LegendaLijst[l0]->Presentaties.front());
        const auto &ls = static_cast<const TLegendaPresentatie &>(*leg->Presentaties.front());
        EXPECT_EQ(lp.X1, ls.X1 + row.expected);
        EXPECT_EQ(lp.X2, ls.X2 + row.expected);
        EXPECT_EQ(lp.Y1, ls.Y1);
        // Gone again, so that the next paste finds its place free.
        b->W().MEditUndo(0);
    }
}

TEST_F(KlembordTest, ACircuitMovesDownByTheSnappedVerticalDistance)
{
    ClearThePastePlaces();
    TCircuit *k1 = K(A(), 1);
    SelectOnly(A(), {k1});
    a->W().MEditCopy();
    const TRect r = ClipboardExtent();
    const std::size_t t0 = B().TakLijst.size();
    b->W().WorldMouseRightDown = {r.Left, r.Top + 31};
    b->W().MEditPaste(mbRight);
    ASSERT_EQ(B().TakLijst.size(), t0 + 1);
    EXPECT_DOUBLE_EQ(K(B(), t0)->Depth[0], k1->Depth[0] + 40);
    EXPECT_DOUBLE_EQ(K(B(), t0)->Xpos[0], k1->Xpos[0]);
}

TEST_F(KlembordTest, AnObjectOnTwoSheetsArrivesOnTheTargetSheetOnly)
{
    TCircuit *k2 = K(A(), 2); // shown on sheets 1 and 2
    ASSERT_EQ(k2->Presentaties.size(), 2u);
    SelectOnly(A(), {k2});
    a->W().MEditCopy();
    b->W().SelectTab(2);
    TSheet *doel = B().SheetLijst[2].get();
    const std::size_t t0 = B().TakLijst.size();
    b->W().MEditPaste(mbLeft);
    ASSERT_EQ(B().TakLijst.size(), t0 + 1);
    const auto &presentaties = B().TakLijst[t0]->Presentaties;
    ASSERT_EQ(presentaties.size(), 1u);
    EXPECT_EQ(presentaties.front()->Sheet, doel);
}

TEST_F(KlembordTest, PastedObjectsJoinTheSelectionOfTheirNameOrANewOne)
{
    TCircuit *k1 = K(A(), 1);
    TTekst *x1 = A().TekstLijst[0].get();
    SelectOnly(A(), {k1, x1});
    a->W().MEditCopy();

    // The other location has "Alles K" but no "Tekst" any more.
    TSelectie *allesK = B().SelectieLijst[0].get();
    B().SelectieLijst[1]->Deleted = true;
    const std::size_t leden = allesK->ZelmarObjecten.size();
    const std::size_t selecties = B().SelectieLijst.size();
    b->W().MEditPaste(mbLeft);
    TTak *kopie = B().TakLijst.back().get();
    TTekst *tekstKopie = B().TekstLijst.back().get();
    ASSERT_EQ(allesK->ZelmarObjecten.size(), leden + 1);
    EXPECT_EQ(allesK->ZelmarObjecten.back(), kopie);
    ASSERT_EQ(B().SelectieLijst.size(), selecties + 1);
    TSelectie *nieuw = B().SelectieLijst.back().get();
    EXPECT_EQ(nieuw->Naam, "Tekst");
    EXPECT_EQ(nieuw->ZelmarObjecten, std::vector<TZelmarObject *>{tekstKopie});

    // Undo takes the new selection away and the pasted circuit out of the existing one.
    b->W().MEditUndo(0);
    EXPECT_EQ(allesK->ZelmarObjecten.size(), leden);
    EXPECT_FALSE(allesK->Deleted);
    EXPECT_TRUE(std::none_of(B().SelectieLijst.begin(), B().SelectieLijst.end(),
                             [](const auto &s) { return !s->Deleted && s->Naam == "Tekst"; }));
}

TEST_F(KlembordTest, PasteSpecialAsksAndCanLeaveSelectionsAlone)
{
    SelectOnly(A(), {K(A(), 1), A().TekstLijst[0].get()});
    a->W().MEditCopy();
    const std::size_t selecties = B().SelectieLijst.size();
    const std::size_t leden = B().SelectieLijst[0]->ZelmarObjecten.size();
    const std::size_t t0 = B().TakLijst.size();

    // Cancelled: nothing at all.
    b->W().MEditPasteSpecial();
    EXPECT_EQ(b->Take(), (Journal{"dialog Plakken speciaal"}));
    EXPECT_EQ(b->WindowDialogs.PlakkenSpeciaalTexts.back(), "Geen bijzonderheden");
    EXPECT_EQ(B().TakLijst.size(), t0);
    EXPECT_TRUE(b->W().UndoSessions.empty());

    b->WindowDialogs.PlakkenSpeciaalAnswer = 1;
    b->WindowDialogs.PlakGeenSelecties = true;
    TCircuit *k1 = K(A(), 1);
    const TRect r = ClipboardExtent();
    b->W().WorldMouseLeftDown = {r.Left + 200, r.Top};
    b->W().WorldMouseRightDown = {r.Left + 1000, r.Top};
    b->W().MEditPasteSpecial();
    ASSERT_EQ(B().TakLijst.size(), t0 + 1);
    EXPECT_DOUBLE_EQ(K(B(), t0)->Xpos[0], k1->Xpos[0] + 200) << "at the last left press";
    EXPECT_EQ(Step(b->W()), "Plakken speciaal");
    EXPECT_EQ(B().SelectieLijst.size(), selecties);
    EXPECT_EQ(B().SelectieLijst[0]->ZelmarObjecten.size(), leden);
}

TEST_F(KlembordTest, PasteSpecialOfAnEmptyClipboardShowsNoParticulars)
{
    b->W().MEditPasteSpecial();
    ASSERT_EQ(b->WindowDialogs.PlakkenSpeciaalTexts.size(), 1u);
    EXPECT_EQ(b->WindowDialogs.PlakkenSpeciaalTexts.front(), "");
}

TEST_F(KlembordTest, CopyDrawsThePictureAndCutDeletesAsOneStep)
{
    TTekst *x1 = A().TekstLijst[0].get();
    SelectOnly(A(), {x1});
    a->W().MEditCopy();
    EXPECT_EQ(a->Take(), (Journal{"plaatje 500 Blad 1 geselecteerd"}));

    a->W().MEditCut();
    EXPECT_EQ(a->Klembord.KlembordNetwerk->TekstLijst.size(), 1u);
    EXPECT_EQ(Step(a->W()), "Knippen");
    EXPECT_TRUE(x1->Presentaties.front()->Deleted);
    EXPECT_EQ(a->W().UndoSessions.size(), 1u);
}

TEST_F(KlembordTest, ResultModeBlocksCutAndBothPastesButNotCopy)
{
    GlobalOptions->EditVerhindering = true;
    SelectOnly(A(), {A().TekstLijst[0].get()});
    a->W().NetwerkMode = nmResult;
    a->W().MEditCopy();
    EXPECT_EQ(a->Take(), (Journal{"plaatje 500 Blad 1 geselecteerd resultaat"}));
    ASSERT_EQ(a->Klembord.KlembordStatus, 1);

    const std::size_t teksten = A().TekstLijst.size();
    for (const auto &command : std::vector<std::function<void()>>{
             [&] { a->W().MEditCut(); }, [&] { a->W().MEditPaste(mbLeft); },
             [&] { a->W().MEditPasteSpecial(); }}) {
        command();
        EXPECT_EQ(a->Take(), (Journal{"error [Cancel] Bewerking geblokkeerd in Result mode."}));
    }
    EXPECT_EQ(A().TekstLijst.size(), teksten);
    EXPECT_FALSE(A().TekstLijst[0]->Presentaties.front()->Deleted);
    EXPECT_TRUE(a->W().UndoSessions.empty());
}

// A pasted circuit whose check fails even with repair is not passed over in silence.
TEST_F(KlembordTest, APastedBranchThatFailsItsCheckIsListed)
{
    TCircuit *k1 = K(A(), 1);
    k1->Buis.CableInDuct = true;
    k1->Buis.CablesInOneDuct = true; // all cables in one duct is for trefoil only
    SelectOnly(A(), {k1, K(A(), 2)});
    a->W().MEditCopy();
    b->W().MEditPaste(mbLeft);
    ASSERT_EQ(b->WindowDialogs.Shown.size(), 1u);
    EXPECT_EQ(b->Take().back(), "memo Fouten bij plakken");
    const TStringList &fouten = b->WindowDialogs.Shown.front();
    ASSERT_EQ(fouten.size(), 1u) << "only the failing circuit";
    EXPECT_NE(fouten.front().find("K1"), std::string::npos) << fouten.front();
    EXPECT_NE(fouten.front().find("driehoek"), std::string::npos) << fouten.front();
}

// A pasted circuit that sticks out of the duct bank is moved into it, on the side it was pasted
// on and clear of the circuits there, and the list after the paste says where it went.
TEST_F(KlembordTest, APastedCircuitMovedIntoTheDuctBankIsListed)
{
    TOmgeving &o = *B().Omgeving;
    o.Lay = lBurriedNoDrying;
    o.Buisbank.Aanwezig = true;
    o.Buisbank.Y = 1000;
    o.Buisbank.Width = 600;
    o.Buisbank.Height = 600;
    SelectOnly(A(), {K(A(), 1)});
    a->W().MEditCopy();
    b->W().WorldMouseLeftDown = {5000, 1000};
    b->W().MEditPaste(mbLeft);
    ASSERT_EQ(b->WindowDialogs.Shown.size(), 1u);
    const TStringList &fouten = b->WindowDialogs.Shown.front();
    ASSERT_EQ(fouten.size(), 1u);
    EXPECT_NE(fouten.front().find("K1"), std::string::npos) << fouten.front();
    EXPECT_NE(fouten.front().find(": verplaatst van (X "), std::string::npos) << fouten.front();
    EXPECT_EQ(fouten.front().find("overlapt"), std::string::npos) << fouten.front();
    const auto &pasted = static_cast<TCircuit &>(*B().TakLijst.back());
    TRect r;
    GetCircuitRect(o, &pasted, false, r);
    EXPECT_GT(pasted.Xpos[0], 0.0);
    EXPECT_LE(r.Right, 300);
    EXPECT_GE(r.Left, -300);
    EXPECT_GE(r.Top, 700);
    EXPECT_LE(r.Bottom, 1300);
    for (const auto &tak : B().TakLijst) {
        const auto *other = dynamic_cast<const TCircuit *>(tak.get());
        if (other != nullptr && other != &pasted) {
            EXPECT_FALSE(CircuitCablesOverlap(*other, pasted)) << other->Naam;
        }
    }
}

// Copied and pasted where it was pressed on, a circuit would lie on its original with its labels
// over the original's: the paste goes to the right by the width of what was copied (labels
// included) and a grid step, clear of the original and of its labels.
TEST_F(KlembordTest, PastedOnItsOriginalACircuitLandsClearOfIt)
{
    TCircuit *k1 = K(A(), 1);
    SelectOnly(A(), {k1});
    a->W().MEditCopy();
    const TRect copied = ClipboardExtent();
    a->W().WorldMouseLeftDown = {static_cast<std::int32_t>(k1->Xpos[0]),
                                 static_cast<std::int32_t>(k1->Depth[0])};
    const std::size_t takken = A().TakLijst.size();
    a->W().MEditPaste(mbLeft);
    ASSERT_EQ(A().TakLijst.size(), takken + 1);
    const auto &pasted = static_cast<const TCircuit &>(*A().TakLijst.back());
    EXPECT_FALSE(CircuitsOverlap(*A().Omgeving, k1, &pasted));
    EXPECT_FALSE(CircuitCablesOverlap(*k1, pasted));
    TRect original;
    TRect placed;
    ASSERT_TRUE(GetObjectExtents(A(), *k1, A().SheetLijst[0].get(), false, original));
    ASSERT_TRUE(GetObjectExtents(A(), pasted, A().SheetLijst[0].get(), false, placed));
    EXPECT_GT(placed.Left, original.Right) << "the labels clear of each other";
    // The depth is the one pressed on; the paste went right by whole steps.
    EXPECT_EQ(pasted.Depth[0],
              k1->Depth[0] + SnapToGrid(static_cast<std::int32_t>(k1->Depth[0]) - copied.Top));
    EXPECT_TRUE(a->WindowDialogs.Shown.empty()) << "nothing to tell: it was not repaired";

    // Where nothing lies, the paste lands at the point as before.
    a->W().WorldMouseLeftDown = {copied.Left + 20000, copied.Top};
    a->W().MEditPaste(mbLeft);
    EXPECT_DOUBLE_EQ(static_cast<const TCircuit &>(*A().TakLijst.back()).Xpos[0],
                     k1->Xpos[0] + 20000);
}

TEST_F(KlembordTest, TheContextMenuPastesAtTheRightPress)
{
    SelectOnly(A(), {K(A(), 1)});
    ASSERT_TRUE(a->W().RunContextMenuItem("PMEditCopy"));
    const TRect r = ClipboardExtent();
    b->W().WorldMouseLeftDown = {r.Left, r.Top};
    b->W().WorldMouseRightDown = {r.Left + 400, r.Top};
    const std::size_t t0 = B().TakLijst.size();
    ASSERT_TRUE(b->W().RunContextMenuItem("PMEditPaste"));
    ASSERT_EQ(B().TakLijst.size(), t0 + 1);
    EXPECT_DOUBLE_EQ(K(B(), t0)->Xpos[0], K(A(), 1)->Xpos[0] + 400);
}

} // namespace
} // namespace kelvo
