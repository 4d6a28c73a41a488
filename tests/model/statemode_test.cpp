#include "model/data.h"
#include "model/nieuw.h"
#include "model/objref.h"
#include "model/statemode.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kelvo {
namespace {

// Two sheets; each object gets a deleted presentation on A and a live one on B that is present
// but not visible, so every mode gives a different answer on A and on B.
struct ModeFixture {
    TSheet a;
    TSheet b;

    void Prepare(TZelmarObject &object, bool withLivePresentation)
    {
        auto onA = std::make_unique<TTakPresentatie>();
        onA->Sheet = &a;
        onA->Deleted = true;
        object.Presentaties.push_back(std::move(onA));
        if (withLivePresentation) {
            auto onB = std::make_unique<TTakPresentatie>();
            onB->Sheet = &b;
            onB->Present = true;
            object.Presentaties.push_back(std::move(onB));
        }
    }
};

TEST(StateModeTest, EveryModeForEveryKind)
{
    ModeFixture f;
    auto tak = CreateCircuit(nullptr);
    auto tekst = CreateTekst(nullptr);
    auto buisbank = CreateBuisbank(nullptr);
    auto legenda = CreateLegenda(nullptr);
    for (TZelmarObject *o :
         std::vector<TZelmarObject *>{tak.get(), tekst.get(), buisbank.get(), legenda.get()}) {
        f.Prepare(*o, true);
    }

    struct Case {
        std::uint8_t mode;
        bool onA;
        bool onB;
    };
    const std::vector<Case> cases{
        {0, true, true},   {1, true, true},   {2, true, true},     {3, true, true},
        {4, true, true},   {5, true, true},   {6, false, true},    {7, false, false},
        {8, false, false}, {9, false, false}, {255, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        EXPECT_EQ(IsTakInMode(*tak, &f.a, c.mode), c.onA);
        EXPECT_EQ(IsTakInMode(*tak, &f.b, c.mode), c.onB);
        EXPECT_EQ(IsTekstInMode(*tekst, &f.a, c.mode), c.onA);
        EXPECT_EQ(IsTekstInMode(*tekst, &f.b, c.mode), c.onB);
        EXPECT_EQ(IsBuisbankInMode(*buisbank, &f.a, c.mode), c.onA);
        EXPECT_EQ(IsBuisbankInMode(*buisbank, &f.b, c.mode), c.onB);
        EXPECT_EQ(IsLegendaInMode(*legenda, &f.a, c.mode), c.onA);
        EXPECT_EQ(IsLegendaInMode(*legenda, &f.b, c.mode), c.onB);
    }
}

TEST(StateModeTest, DeletedObjectOnlyInTheModesThatIgnoreDeletion)
{
    ModeFixture f;
    auto tak = CreateVerbinding(nullptr);
    f.Prepare(*tak, false); // one deleted presentation on A, still visible
    tak->Presentaties[0]->Visible = true;

    EXPECT_TRUE(IsTakInMode(*tak, &f.a, 0));
    EXPECT_FALSE(IsTakInMode(*tak, &f.a, 1));
    EXPECT_FALSE(IsTakInMode(*tak, &f.a, 2));
    EXPECT_TRUE(IsTakInMode(*tak, &f.a, 3));
    EXPECT_TRUE(IsTakInMode(*tak, &f.a, 8));
    EXPECT_FALSE(IsTakInMode(*tak, &f.b, 8));
}

TEST(StateModeTest, NoSheetTakesPresentationsWithoutSheet)
{
    auto tekst = CreateTekst(nullptr);
    AddTekstPresentatie(*tekst, nullptr, 0, 0);
    EXPECT_TRUE(IsTekstInModeNoSheet(*tekst, 3));
    EXPECT_FALSE(IsTekstInModeNoSheet(*tekst, 4));
    EXPECT_TRUE(IsTekstInModeNoSheet(*tekst, 8));
    EXPECT_TRUE(IsObjectInModeNoSheet(tekst.get(), 2));
    EXPECT_TRUE(IsObjectInModeNoSheet(tekst.get(), 8));

    TSheet sheet;
    EXPECT_FALSE(IsObjectInModeNoSheet(&sheet, 0));
    EXPECT_FALSE(IsObjectInModeNoSheet(nullptr, 0));
}

class CollectTest : public testing::Test {
protected:
    void SetUp() override
    {
        netwerk = NieuwNetwerk();
        auto sheet = CreateSheet(netwerk.get());
        a = sheet.get();
        netwerk->SheetLijst.push_back(std::move(sheet));
        // Branch list: circuit 1 (visible), line 1 (visible, selected), circuit 2 (deleted).
        netwerk->TakLijst.push_back(MakeTak(tsCircuit, false, false));
        netwerk->TakLijst.push_back(MakeTak(tsVerbinding, false, true));
        netwerk->TakLijst.push_back(MakeTak(tsCircuit, true, false));
        auto tekst = CreateTekst(netwerk.get());
        AddTekstPresentatie(*tekst, a, 0, 0);
        tekst->Selected = true;
        netwerk->TekstLijst.push_back(std::move(tekst));
        auto buisbank = CreateBuisbank(netwerk.get());
        AddBuisbankPresentatie(*buisbank, a);
        netwerk->BuisbankLijst.push_back(std::move(buisbank));
        auto legenda = CreateLegenda(netwerk.get());
        AddLegendaPresentatie(*legenda, a, 0, 0, 1, 1);
        netwerk->LegendaLijst.push_back(std::move(legenda));
    }

    std::unique_ptr<TTak> MakeTak(std::uint8_t soort, bool deleted, bool selected)
    {
        auto tak = CreateTak(netwerk.get(), soort);
        AddTakPresentatie(*tak, a)->Deleted = deleted;
        tak->Selected = selected;
        return tak;
    }

    TZelmarObject *Tak(std::size_t i) { return netwerk->TakLijst[i].get(); }

    std::unique_ptr<TNetwerk> netwerk;
    TSheet *a = nullptr;
};

TEST_F(CollectTest, ListsInOrderAndKindsByTheSet)
{
    std::vector<TZelmarObject *> list;
    CollectNetwerkObjects(*netwerk, a, 1, false, {tsVerbinding, tsCircuit}, true, true, true, list);
    const std::vector<TZelmarObject *> expected{Tak(0), Tak(1), netwerk->TekstLijst[0].get(),
                                                netwerk->BuisbankLijst[0].get(),
                                                netwerk->LegendaLijst[0].get()};
    EXPECT_EQ(list, expected);

    list.clear();
    CollectNetwerkObjects(*netwerk, a, 0, false, {tsCircuit}, false, false, false, list);
    EXPECT_EQ(list, (std::vector<TZelmarObject *>{Tak(0), Tak(2)}));
}

TEST_F(CollectTest, OnlySelectedNarrowsTheMode)
{
    std::vector<TZelmarObject *> list;
    CollectNetwerkObjects(*netwerk, a, 8, true, {tsVerbinding, tsCircuit}, true, true, true, list);
    EXPECT_EQ(list, (std::vector<TZelmarObject *>{Tak(1), netwerk->TekstLijst[0].get()}));

    // A selected object that fails the mode stays out.
    list.clear();
    CollectNetwerkObjects(*netwerk, a, 6, true, {tsVerbinding, tsCircuit}, true, true, true, list);
    EXPECT_TRUE(list.empty());
}

TEST_F(CollectTest, AppendsWithoutClearingOrDeduplicating)
{
    std::vector<TZelmarObject *> list{Tak(1)};
    CollectNetwerkObjects(*netwerk, a, 2, true, {tsVerbinding}, false, false, false, list);
    EXPECT_EQ(list, (std::vector<TZelmarObject *>{Tak(1), Tak(1)}));

    CollectNetwerkObjects(*netwerk, a, 0, false, {}, false, false, false, list);
    CollectNetwerkObjects(*netwerk, a, 9, false, {tsVerbinding, tsCircuit}, true, true, true, list);
    EXPECT_EQ(list.size(), 2u);
}

} // namespace
} // namespace kelvo
