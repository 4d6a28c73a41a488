#include "model/count.h"
#include "model/data.h"
#include "model/nieuw.h"
#include "model/objref.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// A location with two sheets and objects of every placeable kind on them.
struct CountFixture : ::testing::Test {
    std::unique_ptr<TNetwerk> net = NieuwNetwerk();
    TSheet *blad1 = nullptr;
    TSheet *blad2 = nullptr;

    void SetUp() override
    {
        blad1 = addSheet(false);
        blad2 = addSheet(false);
    }

    TSheet *addSheet(bool deleted)
    {
        auto s = CreateSheet(net.get());
        s->Deleted = deleted;
        net->SheetLijst.push_back(std::move(s));
        return net->SheetLijst.back().get();
    }

    template <typename T> T *addTak(std::unique_ptr<T> tak, TSheet *sheet, bool selected)
    {
        if (sheet != nullptr) {
            AddTakPresentatie(*tak, sheet);
        }
        tak->Selected = selected;
        T *raw = tak.get();
        net->TakLijst.push_back(std::move(tak));
        return raw;
    }
    TCircuit *addCircuit(TSheet *sheet, bool selected = false)
    {
        return addTak(CreateCircuit(net.get()), sheet, selected);
    }
    TVerbinding *addLine(TSheet *sheet, bool selected = false)
    {
        return addTak(CreateVerbinding(net.get()), sheet, selected);
    }
};

TEST_F(CountFixture, ListsWithDeletedFlagCountOnlyLiveEntries)
{
    addSheet(true);
    for (bool deleted : {false, true, false}) {
        auto sel = CreateSelectie();
        sel->Deleted = deleted;
        net->SelectieLijst.push_back(std::move(sel));
        auto g = CreateGedrag(net.get());
        g->Deleted = deleted;
        net->GedragLijst.push_back(std::move(g));
        auto gr = CreateGroei(net.get());
        gr->Deleted = !deleted;
        net->GroeiLijst.push_back(std::move(gr));
        auto p = CreatePatroon(net.get());
        p->Deleted = true;
        net->PatroonLijst.push_back(std::move(p));
    }
    std::int32_t n = 99;
    CountSheets(*net, n);
    EXPECT_EQ(n, 2);
    CountSelecties(*net, n);
    EXPECT_EQ(n, 2);
    CountGedragingen(*net, n);
    EXPECT_EQ(n, 2);
    CountGroeien(*net, n);
    EXPECT_EQ(n, 1);
    n = 99;
    CountPatronen(*net, n);
    EXPECT_EQ(n, 0);
}

TEST_F(CountFixture, EverySheetDeletedCountsZero)
{
    blad1->Deleted = true;
    blad2->Deleted = true;
    std::int32_t n = -1;
    CountSheets(*net, n);
    EXPECT_EQ(n, 0);
}

TEST_F(CountFixture, TwoSelectedCircuitsGiveNoSingleSelectedBranch)
{
    addCircuit(blad1, true);
    addCircuit(blad1, true);
    addCircuit(blad1, false);
    addLine(blad1, true); // another kind: not counted
    std::int32_t count = 0, selected = 0;
    TCircuit notSet;
    TTak *single = &notSet; // must be overwritten
    CountTakken(*net, nullptr, smNietVerwijderd, {tsCircuit}, count, selected, single);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(single, nullptr);
}

TEST_F(CountFixture, OneSelectedBranchIsHandedBack)
{
    addCircuit(blad1, false);
    TVerbinding *line = addLine(blad2, true);
    addCircuit(blad2, true); // selected, but on the other sheet
    std::int32_t count = 0, selected = 0;
    TTak *single = nullptr;
    CountTakken(*net, blad2, smOpBlad, {tsVerbinding}, count, selected, single);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(single, line);

    CountTakken(*net, blad1, smOpBlad, {tsCircuit, tsVerbinding}, count, selected, single);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(single, nullptr);
}

TEST_F(CountFixture, LiveCountsFollowPresentationsAndOverrides)
{
    addCircuit(blad1, true);
    TCircuit *deleted = addCircuit(blad1, true);
    deleted->Presentaties[0]->Deleted = true;
    addCircuit(nullptr, false);                       // no presentation: deleted
    addCircuit(nullptr, true)->ForceUndeleted = true; // kept alive
    addCircuit(blad2, true)->ForceDeleted = true;

    std::int32_t count = 0, selected = 0;
    CountLiveTakken(*net, {tsCircuit}, count, selected);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(selected, 2);

    // Mode 0 visits every object.
    TTak *single = nullptr;
    CountTakken(*net, nullptr, smAlles, {tsCircuit}, count, selected, single);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(selected, 4);
}

TEST_F(CountFixture, TextsDuctBanksAndLegends)
{
    for (int i = 0; i < 3; ++i) {
        auto t = CreateTekst(net.get());
        AddTekstPresentatie(*t, i == 2 ? blad2 : blad1, 0, 0);
        t->Selected = i == 0;
        net->TekstLijst.push_back(std::move(t));

        auto b = CreateBuisbank(net.get());
        if (i != 1) {
            AddBuisbankPresentatie(*b, blad1);
        }
        b->Selected = i == 2;
        net->BuisbankLijst.push_back(std::move(b));

        auto l = CreateLegenda(net.get());
        AddLegendaPresentatie(*l, blad2, 0, 0, 40, 40)->Deleted = i == 0;
        l->Selected = true;
        net->LegendaLijst.push_back(std::move(l));
    }
    std::int32_t count = 0, selected = 0;
    CountTeksten(*net, blad1, smOpBlad, count, selected);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(selected, 1);
    CountLiveTeksten(*net, count, selected);
    EXPECT_EQ(count, 3);

    TBuisbank *single = nullptr;
    CountBuisbanken(*net, nullptr, smNietVerwijderd, count, selected, single);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(single, net->BuisbankLijst[2].get());

    CountLiveLegendas(*net, count, selected);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(selected, 2);
    CountLegendas(*net, blad1, smOpBlad, count, selected);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(selected, 0);
}

} // namespace
} // namespace kelvo
