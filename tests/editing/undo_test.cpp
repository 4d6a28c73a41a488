#include "editing/undo.h"
#include "editing_testutil.h"
#include "model/kopie.h"
#include "model/nieuw.h"
#include "model/objref.h"
#include "model/select.h"
#include "modeldump.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace kelvo {
namespace {

using namespace editingtest;

class UndoTest : public RichLocationTest {
protected:
    // Calling order 1: a step on one object.
    void Step(TUndoAction action, ModelObject *object, ModelObject *owner = nullptr)
    {
        StartUndoSession(undo, action, "Stap", *net, object, owner);
        ClearUndoSessions(redo);
    }
    bool UndoAll(std::int32_t last, const TSheet *sheet = nullptr, std::int32_t scope = 0)
    {
        bool changed = true;
        Undo(undo, last, *net, sheet, scope, changed, redo);
        return changed;
    }
    bool RedoAll(std::int32_t last, const TSheet *sheet = nullptr, std::int32_t scope = 0)
    {
        bool changed = true;
        Redo(redo, last, *net, sheet, scope, changed, undo);
        return changed;
    }
};

TEST_F(UndoTest, TenthSessionFreesTheOldest)
{
    for (int i = 1; i <= 10; ++i) {
        StartUndoSession(undo, uaEditSheet, "Stap " + std::to_string(i), *net, s1, nullptr);
    }
    ASSERT_EQ(undo.size(), 9u);
    EXPECT_EQ(undo.front()->LaatsteActie, "Stap 10");
    EXPECT_EQ(undo.back()->LaatsteActie, "Stap 2");
}

TEST_F(UndoTest, UndoSeveralNewestFirstAndRedoOldestFirst)
{
    for (const char *naam : {"Een", "Twee", "Drie"}) {
        Step(uaEditSheet, s1);
        s1->Naam = naam;
    }
    UndoAll(2);
    EXPECT_TRUE(undo.empty());
    ASSERT_EQ(redo.size(), 3u);
    EXPECT_EQ(s1->Naam, "Blad 1");
    // The oldest of the three undone steps is at index 0 of the redo list.
    bool changed = false;
    Redo(redo, 0, *net, nullptr, 0, changed, undo);
    EXPECT_EQ(s1->Naam, "Een");
    EXPECT_EQ(undo.size(), 1u);
    EXPECT_EQ(redo.size(), 2u);
    RedoAll(1);
    EXPECT_EQ(s1->Naam, "Drie");
}

TEST_F(UndoTest, LastIndexOutsideTheListChangesNothing)
{
    Step(uaEditSheet, s1);
    s1->Naam = "Nieuw";
    for (std::int32_t last : {1, 5, -1}) {
        bool changed = true;
        Undo(undo, last, *net, s1, 0, changed, redo);
        EXPECT_FALSE(changed);
        EXPECT_EQ(undo.size(), 1u);
        EXPECT_TRUE(redo.empty());
        EXPECT_EQ(s1->Naam, "Nieuw");
    }
    bool changed = true;
    Redo(redo, 0, *net, s1, 0, changed, undo);
    EXPECT_EQ(undo.size(), 1u);
}

TEST_F(UndoTest, RecordingTwiceKeepsTheFirstSnapshot)
{
    StartUndoSession(undo, uaEditZelmarObject, "Stap", *net, nullptr, nullptr);
    AddUndoObject(undo, 0, *net, k1, nullptr);
    k1->Naam = "Eerste wijziging";
    AddUndoObject(undo, 0, *net, k1, nullptr);
    k1->Naam = "Tweede wijziging";
    EXPECT_EQ(undo[0]->UndoObjects.size(), 1u);
    UndoAll(0);
    EXPECT_EQ(k1->Naam, "K1");
}

TEST_F(UndoTest, RemoveAndDropLeaveNothingBehind)
{
    StartUndoSession(undo, uaEditZelmarObject, "Stap", *net, nullptr, nullptr);
    AddUndoObject(undo, 0, *net, k1, nullptr);
    AddUndoObject(undo, 0, *net, k2, nullptr);
    RemoveUndoObject(undo, 0, k1);
    RemoveUndoObject(undo, 0, k3); // not recorded: nothing happens
    ASSERT_EQ(undo[0]->UndoObjects.size(), 1u);
    EXPECT_EQ(undo[0]->UndoObjects[0]->HetObject, k2);
    DropUndoSession(undo, 0);
    DropUndoSession(undo, 0); // nothing left: nothing happens
    EXPECT_TRUE(undo.empty());
}

// ---------------------------------------------------------------------------------------------
// Kind 0

TEST_F(UndoTest, NewObjectsSetInputChangedOnlyForBranches)
{
    struct Case {
        const char *what;
        std::function<ModelObject *()> make;
        bool input;
    };
    const Case cases[] = {
        {"circuit", [&] { return AddCircuit(*net, "Nieuw", 0, 500, s1); }, true},
        {"line", [&] { return AddVerbinding(*net, "Nieuw", s1); }, true},
        {"text", [&] { return AddTekst(*net, "Nieuw", 0, 0, s1); }, false},
        {"sheet", [&] { return AddSheet(*net, "Nieuw"); }, false},
        {"selection",
         [&] {
             net->SelectieLijst.push_back(CreateSelectie());
             return net->SelectieLijst.back().get();
         },
         false},
        {"behaviour",
         [&] {
             net->GedragLijst.push_back(CreateGedrag(net.get()));
             return net->GedragLijst.back().get();
         },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::string without = DumpNetwerk(*net);
        ModelObject *object = c.make();
        // The object is already in its list; record it as the step that added it.
        Step(uaNieuwObject, object);
        const std::string with = DumpNetwerk(*net);
        EXPECT_EQ(UndoAll(0), c.input);
        EXPECT_EQ(DumpNetwerk(*net), without);
        EXPECT_EQ(RedoAll(0), c.input);
        EXPECT_EQ(DumpNetwerk(*net), with);
    }
}

TEST_F(UndoTest, UndoneCircuitLeavesTheCircuitListAndComesBackWithItsNumber)
{
    TCircuit *nieuw = AddCircuit(*net, "Nieuw", 0, 500, s1);
    net->Omgeving->CircuitList.push_back(nieuw);
    const std::int32_t nr = nieuw->Nr;
    selK->ZelmarObjecten.push_back(nieuw);
    Step(uaNieuwObject, nieuw);

    UndoAll(0);
    EXPECT_EQ(
        std::count(net->Omgeving->CircuitList.begin(), net->Omgeving->CircuitList.end(), nieuw), 0);
    EXPECT_EQ(std::count(selK->ZelmarObjecten.begin(), selK->ZelmarObjecten.end(), nieuw), 0);
    EXPECT_EQ(net->TakLijst.size(), 4u);
    // The redo session owns it now.
    EXPECT_EQ(redo[0]->UndoObjects[0]->SavedObject.get(), nieuw);

    // Move another branch to the end meanwhile: the circuit comes back after it.
    net->TakLijst.push_back(std::move(net->TakLijst[0]));
    net->TakLijst.erase(net->TakLijst.begin());
    RedoAll(0, s1, 0);
    ASSERT_EQ(net->TakLijst.back().get(), nieuw);
    EXPECT_EQ(nieuw->Nr, nr);
    EXPECT_TRUE(nieuw->Selected); // visible on the active sheet
    EXPECT_EQ(selK->ZelmarObjecten.back(), nieuw);
    // The engine never puts a circuit into the calculation list.
    EXPECT_EQ(
        std::count(net->Omgeving->CircuitList.begin(), net->Omgeving->CircuitList.end(), nieuw), 0);
}

TEST_F(UndoTest, RedoneObjectReturnsOnlyToSelectionsStillInTheLocation)
{
    TTekst *nieuw = AddTekst(*net, "Nieuw", 0, 0, s2);
    selX->ZelmarObjecten.push_back(nieuw);
    selK->ZelmarObjecten.push_back(nieuw);
    Step(uaNieuwObject, nieuw);
    UndoAll(0);
    // selK leaves the location meanwhile (it is kept alive by this test).
    std::unique_ptr<TSelectie> kept = std::move(net->SelectieLijst[0]);
    net->SelectieLijst.erase(net->SelectieLijst.begin());
    RedoAll(0, s1, 0);
    EXPECT_EQ(selX->ZelmarObjecten.back(), nieuw);
    EXPECT_EQ(std::count(kept->ZelmarObjecten.begin(), kept->ZelmarObjecten.end(), nieuw), 0);
    EXPECT_FALSE(nieuw->Selected); // on sheet 2, not the active sheet in scope 0
}

TEST_F(UndoTest, RedoneObjectIsSelectedWhenVisibleInScope)
{
    TTekst *nieuw = AddTekst(*net, "Nieuw", 0, 0, s2);
    Step(uaNieuwObject, nieuw);
    UndoAll(0);
    RedoAll(0, s1, 1);
    EXPECT_TRUE(nieuw->Selected); // scope 1: visible on any sheet
}

TEST_F(UndoTest, FreeingTheRedoListFreesTakenOutObjects)
{
    // Run under the leak checker: the taken-out objects of all kinds go with the redo session.
    StartUndoSession(undo, uaNieuwObject, "Plakken", *net, nullptr, nullptr);
    AddUndoObject(undo, 0, *net, AddCircuit(*net, "A", 0, 500, s1), nullptr);
    AddUndoObject(undo, 0, *net, AddTekst(*net, "B", 0, 0, s1), nullptr);
    AddUndoObject(undo, 0, *net, AddBuisbank(*net, "C", 0, 3000, s1), nullptr);
    AddUndoObject(undo, 0, *net, AddLegenda(*net, 0, 0, 10, 10, s1), nullptr);
    AddUndoObject(undo, 0, *net, AddSheet(*net, "D"), nullptr);
    UndoAll(0);
    EXPECT_EQ(redo[0]->UndoObjects.size(), 5u);
    for (const auto &u : redo[0]->UndoObjects) {
        EXPECT_EQ(u->SavedObject.get(), u->HetObject);
    }
    ClearUndoSessions(redo);
    EXPECT_EQ(net->TakLijst.size(), 4u);
    EXPECT_EQ(net->SheetLijst.size(), 3u);
}

// ---------------------------------------------------------------------------------------------
// Kinds 1 to 7

TEST_F(UndoTest, NewPresentationGoesOutAndComesBackAtTheEnd)
{
    StartUndoSession(undo, uaNieuwPresentatie, "Representeren", *net, nullptr, nullptr);
    ClearUndoSessions(redo);
    TTakPresentatie *p = AddTakPresentatie(*k1, s3);
    AddUndoObject(undo, 0, *net, p, k1);
    EXPECT_TRUE(UndoAll(0));
    EXPECT_EQ(k1->Presentaties.size(), 1u);
    EXPECT_EQ(redo[0]->UndoObjects[0]->SavedObject.get(), p);
    EXPECT_TRUE(RedoAll(0, s3, 0));
    ASSERT_EQ(k1->Presentaties.size(), 2u);
    EXPECT_EQ(k1->Presentaties.back().get(), p);
    EXPECT_TRUE(k1->Selected); // the presentation lies on the active sheet
}

TEST_F(UndoTest, RedoneNewPresentationSelectsItsOwnerWhenVisibleInScopeOrOnTheSheet)
{
    // x2 is shown on sheet 2 only; it gets a presentation on sheet 3.
    struct Case {
        const TSheet *sheet;
        std::int32_t scope;
        bool selected;
    };
    const Case cases[] = {
        {s3, 0, true},  // the new presentation lies on the active sheet
        {s2, 0, true},  // the owner is visible on the active sheet
        {s1, 0, false}, // neither
        {s1, 1, true},  // the owner is visible on some sheet
    };
    StartUndoSession(undo, uaNieuwPresentatie, "Representeren", *net, nullptr, nullptr);
    ClearUndoSessions(redo);
    TTekstPresentatie *p = AddTekstPresentatie(*x2, s3, 0, 0);
    p->Visible = false;
    AddUndoObject(undo, 0, *net, p, x2);
    for (const Case &c : cases) {
        UndoAll(0);
        x2->Selected = false;
        EXPECT_TRUE(RedoAll(0, c.sheet, c.scope));
        EXPECT_EQ(x2->Selected, c.selected);
    }
}

TEST_F(UndoTest, DeletedPresentationsAreWalkedBackwardsAndSelectOwnersByTheRules)
{
    // k2 has presentations on sheets 1 and 2, x2 on sheet 2, k3 on sheet 2.
    StartUndoSession(undo, uaVerwijderPresentatie, "Verwijderen", *net, nullptr, nullptr);
    ClearUndoSessions(redo);
    TZelmarObjectPresentatie *pk1 = k1->Presentaties[0].get();
    TZelmarObjectPresentatie *px2 = x2->Presentaties[0].get();
    TZelmarObjectPresentatie *pk3 = k3->Presentaties[0].get();
    pk3->Visible = false; // on sheet 2, not visible
    for (auto [p, owner] :
         {std::pair<TZelmarObjectPresentatie *, TZelmarObject *>{pk1, k1}, {px2, x2}, {pk3, k3}}) {
        AddUndoObject(undo, 0, *net, p, owner);
        p->Deleted = true;
    }

    struct Case {
        const TSheet *sheet;
        std::int32_t scope;
        bool k1, x2, k3;
    };
    // Rule 1: visible on the sheet; rule 2: scope 0 and on the sheet; rule 3: scope 1 and on
    // any sheet.
    const Case cases[] = {
        {s1, 0, true, false, false},       {s2, 0, false, true, true},   {s1, 1, true, true, true},
        {nullptr, 0, false, false, false}, {s3, 2, false, false, false},
    };
    for (const Case &c : cases) {
        ClearAllSelected(*net);
        EXPECT_TRUE(UndoAll(0, c.sheet, c.scope));
        EXPECT_FALSE(pk1->Deleted || px2->Deleted || pk3->Deleted);
        EXPECT_EQ(k1->Selected, c.k1);
        EXPECT_EQ(x2->Selected, c.x2);
        EXPECT_EQ(k3->Selected, c.k3);
        // The mirror holds the references in reverse order.
        ASSERT_EQ(redo[0]->UndoObjects.size(), 3u);
        EXPECT_EQ(redo[0]->UndoObjects[0]->HetObject, pk3);
        EXPECT_EQ(redo[0]->UndoObjects[2]->HetObject, pk1);
        EXPECT_EQ(redo[0]->UndoObjects[2]->InfoObject, k1);

        ClearAllSelected(*net);
        EXPECT_TRUE(RedoAll(0, s1, 1));
        EXPECT_TRUE(pk1->Deleted && px2->Deleted && pk3->Deleted);
        EXPECT_FALSE(k1->Selected || x2->Selected || k3->Selected);
        EXPECT_EQ(undo[0]->UndoObjects[0]->HetObject, pk1); // recording order again
    }
}

TEST_F(UndoTest, DeletionFlagsOfSheetsAndLoadDataOnlyFlip)
{
    const struct {
        TUndoAction action;
        ModelObject *object;
        bool *flag;
    } cases[] = {
        {uaVerwijderSheet, s2, &s2->Deleted},
        {uaVerwijderGedrag, net->GedragLijst[0].get(), &net->GedragLijst[0]->Deleted},
        {uaVerwijderGroei, net->GroeiLijst[0].get(), &net->GroeiLijst[0]->Deleted},
        {uaVerwijderPatroon, net->PatroonLijst[0].get(), &net->PatroonLijst[0]->Deleted},
        {uaVerwijderSelectie, selK, &selK->Deleted},
    };
    for (const auto &c : cases) {
        const std::string before = DumpNetwerk(*net);
        Step(c.action, c.object);
        *c.flag = true;
        const std::string after = DumpNetwerk(*net);
        EXPECT_FALSE(UndoAll(0));
        EXPECT_FALSE(*c.flag);
        EXPECT_EQ(DumpNetwerk(*net), before);
        EXPECT_FALSE(RedoAll(0));
        EXPECT_TRUE(*c.flag);
        EXPECT_EQ(DumpNetwerk(*net), after);
    }
}

// ---------------------------------------------------------------------------------------------
// Swaps

TEST_F(UndoTest, ObjectSwapKeepsIdentitySelectionAndMembership)
{
    TZelmarObjectPresentatie *p1 = k2->Presentaties[0].get();
    TZelmarObjectPresentatie *p2 = k2->Presentaties[1].get();
    k2->Revisiedatum = 10;
    Step(uaEditZelmarObject, k2);
    k2->Naam = "Gewijzigd";
    k2->Stroom = 999;
    k2->Kabeltype->Naam = "Ander type";
    k2->Revisiedatum = 11;
    static_cast<TTakPresentatie *>(p2)->StringsX = 80;
    std::erase(selK->ZelmarObjecten, k2);
    selX->ZelmarObjecten.push_back(k2);
    k2->Selected = false;

    EXPECT_TRUE(UndoAll(0, s3, 0));
    EXPECT_EQ(k2->Naam, "K2");
    EXPECT_EQ(k2->Stroom, 400);
    EXPECT_EQ(k2->Kabeltype->Naam, "XLPE K2");
    EXPECT_EQ(k2->Revisiedatum, 10);
    EXPECT_EQ(static_cast<TTakPresentatie *>(p2)->StringsX, 0);
    EXPECT_EQ(k2->Presentaties[0].get(), p1);
    EXPECT_EQ(k2->Presentaties[1].get(), p2);
    EXPECT_EQ(net->TakLijst[2].get(), k2);
    EXPECT_FALSE(k2->Selected); // kept: not visible on sheet 3
    EXPECT_NE(std::find(selK->ZelmarObjecten.begin(), selK->ZelmarObjecten.end(), k2),
              selK->ZelmarObjecten.end());
    EXPECT_EQ(std::find(selX->ZelmarObjecten.begin(), selX->ZelmarObjecten.end(), k2),
              selX->ZelmarObjecten.end());

    k2->Selected = true;
    EXPECT_TRUE(RedoAll(0, s3, 0));
    EXPECT_EQ(k2->Naam, "Gewijzigd");
    EXPECT_EQ(k2->Revisiedatum, 11);
    EXPECT_TRUE(k2->Selected); // kept
    EXPECT_EQ(selX->ZelmarObjecten.back(), k2);

    k2->Selected = false;
    UndoAll(0, s2, 0);
    EXPECT_TRUE(k2->Selected); // visible on the active sheet
}

// An edit of the environment undone and redone: its values come back and go again, and the
// circuits the reader left out stay with it throughout (the snapshot is a copy of the whole
// environment), so that no circuit is rated beside one of them as if alone.
TEST_F(UndoTest, EnvironmentSnapshotKeepsTheCircuitsLeftOut)
{
    TOmgeving &omgeving = *net->Omgeving;
    TLeftOutCircuit left;
    left.Nr = 9;
    left.Naam = "Weggelaten";
    left.Reason = "Stroom te groot";
    omgeving.LeftOut = {left};
    omgeving.RhoGround = 1.0;
    Step(uaEditOmgeving, &omgeving);
    omgeving.RhoGround = 2.5;

    const auto kept = [&omgeving] {
        return omgeving.LeftOut.size() == 1 && omgeving.LeftOut[0].Nr == 9 &&
               omgeving.LeftOut[0].Naam == "Weggelaten" &&
               omgeving.LeftOut[0].Reason == "Stroom te groot" && omgeving.LeftOut[0].GivesOffHeat;
    };
    EXPECT_TRUE(UndoAll(0));
    EXPECT_EQ(omgeving.RhoGround, 1.0);
    EXPECT_TRUE(kept());
    EXPECT_TRUE(RedoAll(0));
    EXPECT_EQ(omgeving.RhoGround, 2.5);
    EXPECT_TRUE(kept());
}

TEST_F(UndoTest, RevisionDateComesBackForBranchesAndDuctBanksOnly)
{
    for (TZelmarObject *object : std::initializer_list<TZelmarObject *>{k1, bb, x1, leg}) {
        object->Revisiedatum = 5;
    }
    StartUndoSession(undo, uaEditZelmarObject, "Stap", *net, nullptr, nullptr);
    for (TZelmarObject *object : std::initializer_list<TZelmarObject *>{k1, bb, x1, leg}) {
        AddUndoObject(undo, 0, *net, object, nullptr);
        object->Revisiedatum = 6;
    }
    UndoAll(0);
    EXPECT_EQ(k1->Revisiedatum, 5);
    EXPECT_EQ(bb->Revisiedatum, 5);
    EXPECT_EQ(x1->Revisiedatum, 6);
    EXPECT_EQ(leg->Revisiedatum, 6);
}

TEST_F(UndoTest, PresentationSnapshotHoldsExactlyTheListedFields)
{
    auto *p = static_cast<TLegendaPresentatie *>(leg->Presentaties[0].get());
    p->Dikte = 1;
    Step(uaEditPresentatie, p, leg);
    // Every listed field changes ...
    p->Deleted = true;
    p->Visible = false;
    p->X1 = 1;
    p->Y1 = 2;
    p->X2 = 3;
    p->Y2 = 4;
    p->Sheet = s3;
    p->Kleur = 7;
    p->Dikte = 3;
    p->Stijl = 2;
    p->Grootte = 9;
    p->GeenTekst = true;
    p->TekstGrootte = 14;
    p->Lettertype = "Courier";
    p->TekstKleur = 8;
    p->TekstStijl = 5;
    p->TekstOpDeKop = true;
    // ... and so do those that are not recorded.
    p->Present = false;
    p->Unplaced = true;
    p->Picked = true;
    p->Slepen = true;
    p->TekenKleur1 = 11;
    p->TekenKleur2 = 12;
    p->TekenDikte = 13;
    p->TekenStijl = 3;
    p->TekenTekstKleur = 14;
    p->TekenExtra = 15;
    p->TekenNotitie = true;

    EXPECT_FALSE(UndoAll(0, s1, 0));
    EXPECT_FALSE(p->Deleted);
    EXPECT_TRUE(p->Visible);
    EXPECT_EQ(p->X1, 1000);
    EXPECT_EQ(p->Y2, 300);
    EXPECT_EQ(p->Sheet, s1);
    EXPECT_EQ(p->Kleur, 0);
    EXPECT_EQ(p->Dikte, 1);
    EXPECT_EQ(p->Stijl, 0);
    EXPECT_EQ(p->Grootte, 0);
    EXPECT_FALSE(p->GeenTekst);
    EXPECT_EQ(p->TekstGrootte, 10);
    EXPECT_EQ(p->Lettertype, "Arial");
    EXPECT_EQ(p->TekstKleur, 0);
    EXPECT_EQ(p->TekstStijl, 0);
    EXPECT_FALSE(p->TekstOpDeKop);
    EXPECT_FALSE(p->Present);
    EXPECT_TRUE(p->Unplaced && p->Picked && p->Slepen && p->TekenNotitie);
    EXPECT_EQ(p->TekenKleur1, 11);
    EXPECT_EQ(p->TekenKleur2, 12);
    EXPECT_EQ(p->TekenDikte, 13);
    EXPECT_EQ(p->TekenStijl, 3);
    EXPECT_EQ(p->TekenTekstKleur, 14);
    EXPECT_EQ(p->TekenExtra, 15);
    EXPECT_TRUE(leg->Selected); // visible on the active sheet again
    EXPECT_EQ(leg->Presentaties[0].get(), p);

    RedoAll(0);
    EXPECT_TRUE(p->Deleted);
    EXPECT_EQ(p->Sheet, s3);
    EXPECT_EQ(p->Lettertype, "Courier");
}

TEST_F(UndoTest, PresentationSwapRestoresEveryFieldOfEachClass)
{
    auto *tp = static_cast<TTakPresentatie *>(k1->Presentaties[0].get());
    auto *xp = static_cast<TTekstPresentatie *>(x1->Presentaties[0].get());
    auto *bp = static_cast<TBuisbankPresentatie *>(bb->Presentaties[0].get());
    struct Case {
        TZelmarObjectPresentatie *p;
        TZelmarObject *owner;
        std::function<void()> edit;
    };
    const Case cases[] = {
        {tp, k1,
         [&] {
             tp->StringsX = 1;
             tp->StringsY = 2;
             tp->StoringStringsX = 3;
             tp->StoringStringsY = 4;
             tp->NotitieX = 5;
             tp->NotitieY = 6;
         }},
        {xp, x1,
         [&] {
             xp->X = 7;
             xp->Y = 8;
         }},
        {bp, bb,
         [&] {
             bp->Opvulling = true;
             bp->Opvulkleur = 0x123456;
             bp->NaamX = 9;
             bp->NaamY = 10;
             bp->StringsX = 11;
             bp->StringsY = 12;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(ObjectSoort(c.owner));
        const std::string before = DumpNetwerk(*net);
        Step(uaEditPresentatie, c.p, c.owner);
        c.edit();
        const std::string after = DumpNetwerk(*net);
        ASSERT_NE(after, before);
        EXPECT_FALSE(UndoAll(0));
        EXPECT_EQ(DumpNetwerk(*net), before);
        EXPECT_FALSE(RedoAll(0));
        EXPECT_EQ(DumpNetwerk(*net), after);
    }
}

TEST_F(UndoTest, PickedPresentationsAreSnapshottedWhenTheSessionStarts)
{
    k1->Presentaties[0]->Picked = true;
    x2->Presentaties[0]->Picked = true;
    leg->Presentaties[0]->Picked = true;
    StartUndoSession(undo, uaEditPickedPresentatie, "Kleur", *net, k3, nullptr);
    ClearUndoSessions(redo);
    ASSERT_EQ(undo[0]->UndoObjects.size(), 3u);
    EXPECT_EQ(undo[0]->UndoObjects[0]->InfoObject, k1);
    EXPECT_EQ(undo[0]->UndoObjects[1]->InfoObject, x2);
    EXPECT_EQ(undo[0]->UndoObjects[2]->InfoObject, leg);
    for (auto *o : std::initializer_list<TZelmarObject *>{k1, x2, leg}) {
        o->Presentaties[0]->Kleur = 0x123456;
    }
    EXPECT_FALSE(UndoAll(0, s2, 0));
    for (auto *o : std::initializer_list<TZelmarObject *>{k1, x2, leg}) {
        EXPECT_EQ(o->Presentaties[0]->Kleur, 0);
    }
    EXPECT_TRUE(x2->Selected);
    EXPECT_FALSE(k1->Selected);
    RedoAll(0);
    EXPECT_EQ(leg->Presentaties[0]->Kleur, 0x123456);
}

TEST_F(UndoTest, TypeUpdateSwapsProfilesAndBranches)
{
    TPatroon *patroon = net->PatroonLijst[0].get();
    StartUndoSession(undo, uaUpdateTypen, "Typen bijwerken", *net, nullptr, nullptr);
    AddUndoObject(undo, 0, *net, patroon, nullptr);
    AddUndoObject(undo, 0, *net, k1, nullptr);
    AddUndoObject(undo, 0, *net, selK, nullptr); // neither: nothing recorded
    EXPECT_EQ(undo[0]->UndoObjects.size(), 2u);
    patroon->PatroonType->f[1] = 0.5;
    k1->Kabeltype->D_ext = 120;
    EXPECT_TRUE(UndoAll(0));
    EXPECT_EQ(patroon->PatroonType->f[1], 1.0);
    EXPECT_EQ(k1->Kabeltype->D_ext, 100);
    EXPECT_TRUE(RedoAll(0));
    EXPECT_EQ(patroon->PatroonType->f[1], 0.5);
    EXPECT_EQ(k1->Kabeltype->D_ext, 120);
}

TEST_F(UndoTest, RecordSwapsAndTheirInputFlag)
{
    TOmgeving *omgeving = net->Omgeving.get();
    struct Case {
        TUndoAction action;
        ModelObject *object;
        std::function<void()> edit;
        std::function<bool()> edited;
        bool input;
    };
    const Case cases[] = {
        {uaEditSheet, s2, [&] { s2->Naam = "X"; }, [&] { return s2->Naam == "X"; }, false},
        {uaEditGedrag, net->GedragLijst[0].get(), [&] { net->GedragLijst[0]->ConstP = 5; },
         [&] { return net->GedragLijst[0]->ConstP == 5; }, true},
        {uaEditGroei, net->GroeiLijst[0].get(), [&] { net->GroeiLijst[0]->Groei[1] = 0.02; },
         [&] { return net->GroeiLijst[0]->Groei[1] == 0.02; }, true},
        {uaEditPatroon, net->PatroonLijst[0].get(),
         [&] { net->PatroonLijst[0]->PatroonType->Soort = 12; },
         [&] { return net->PatroonLijst[0]->PatroonType->Soort == 12; }, true},
        {uaEditSelectie, selX,
         [&] {
             selX->ZelmarObjecten = {k1, k2};
         },
         [&] { return selX->ZelmarObjecten.size() == 2; }, false},
        {uaEditOmgeving, omgeving,
         [&] {
             omgeving->RhoGround = 2.5;
             omgeving->CircuitList.clear(); // a calculation rebuilt it meanwhile
         },
         [&] { return omgeving->RhoGround == 2.5; }, true},
        {uaEditEigenschappen, net->Eigenschappen.get(),
         [&] { net->Eigenschappen->Historie = {"nu"}; },
         [&] { return net->Eigenschappen->Historie.size() == 1; }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        const std::string before = DumpNetwerk(*net);
        Step(c.action, c.object);
        c.edit();
        EXPECT_EQ(UndoAll(0), c.input);
        EXPECT_FALSE(c.edited());
        EXPECT_EQ(DumpNetwerk(*net), before);
        EXPECT_EQ(RedoAll(0), c.input);
        EXPECT_TRUE(c.edited());
    }
}

TEST_F(UndoTest, EnvironmentSwapKeepsTheLiveCircuitList)
{
    TOmgeving *omgeving = net->Omgeving.get();
    Step(uaEditOmgeving, omgeving);
    EXPECT_TRUE(
        dynamic_cast<TOmgeving &>(*undo[0]->UndoObjects[0]->SavedObject).CircuitList.empty());
    omgeving->Lay = lSolar;
    omgeving->CircuitList = {k2}; // rebuilt by a calculation meanwhile
    UndoAll(0);
    EXPECT_EQ(omgeving->Lay, lBurriedNoDrying);
    EXPECT_EQ(omgeving->CircuitList, std::vector<TCircuit *>{k2});
    EXPECT_TRUE(
        dynamic_cast<TOmgeving &>(*redo[0]->UndoObjects[0]->SavedObject).CircuitList.empty());
    RedoAll(0);
    EXPECT_EQ(omgeving->Lay, lSolar);
    EXPECT_EQ(omgeving->CircuitList, std::vector<TCircuit *>{k2});
}

TEST_F(UndoTest, TextListsAreExchanged)
{
    const struct {
        TUndoAction action;
        TStringList *list;
    } cases[] = {{uaEditCommentaar, &net->Commentaar},
                 {uaEditHyperlinks, &net->Hyperlinks},
                 {uaEditVariabelen, &net->Variabelen}};
    for (const auto &c : cases) {
        const TStringList old = *c.list;
        Step(c.action, nullptr);
        *c.list = {"nieuw"};
        EXPECT_FALSE(UndoAll(0));
        EXPECT_EQ(*c.list, old);
        EXPECT_EQ(redo[0]->UndoStrings, TStringList{"nieuw"});
        EXPECT_FALSE(RedoAll(0));
        EXPECT_EQ(*c.list, TStringList{"nieuw"});
        EXPECT_EQ(undo[0]->UndoStrings, old);
    }
}

TEST_F(UndoTest, EmptySessionOnlyMovesItsMirror)
{
    StartUndoSession(undo, uaEditZelmarObject, "Leeg", *net, nullptr, nullptr);
    const std::string before = DumpNetwerk(*net);
    EXPECT_FALSE(UndoAll(0));
    ASSERT_EQ(redo.size(), 1u);
    EXPECT_EQ(redo[0]->LaatsteActie, "Leeg");
    EXPECT_TRUE(redo[0]->UndoObjects.empty());
    EXPECT_EQ(DumpNetwerk(*net), before);
}

} // namespace
} // namespace kelvo
