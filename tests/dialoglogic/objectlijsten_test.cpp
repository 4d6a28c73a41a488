// The lists of the object selection, notes and cable type windows and what their OK selects.

#include "base/listchooser.h"
#include "dialoglogic/objectlijsten.h"
#include "model/data.h"
#include "model/nieuw.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// Three sheets. Sheet 1: circuits K1 (also present on sheet 3) and K2, a connecting line, a
// text; sheet 2: circuit K3. A selection holds K1 and K3.
struct Locatie {
    std::unique_ptr<TNetwerk> net = NieuwNetwerk();
    TSheet *blad[3] = {};
    TCircuit *k1 = nullptr;
    TCircuit *k2 = nullptr;
    TVerbinding *lijn = nullptr;
    TTekst *tekst = nullptr;
    TCircuit *k3 = nullptr;
    TSelectie *selectie = nullptr;

    TCircuit *Circuit(const char *naam, TSheet *sheet, const char *type)
    {
        auto k = CreateCircuit(net.get());
        k->Naam = naam;
        k->Kabeltype->Naam = type;
        AddTakPresentatie(*k, sheet);
        TCircuit *p = k.get();
        net->TakLijst.push_back(std::move(k));
        return p;
    }

    Locatie()
    {
        const char *namen[] = {"Blad 1", "Blad 2", "Blad 3"};
        for (int i = 0; i < 3; ++i) {
            auto sheet = CreateSheet(net.get());
            sheet->Naam = namen[i];
            blad[i] = sheet.get();
            net->SheetLijst.push_back(std::move(sheet));
        }
        k1 = Circuit("K1", blad[0], "XLPE");
        AddTakPresentatie(*k1, blad[2]);
        k2 = Circuit("K2", blad[0], "xlpe");
        auto v = CreateVerbinding(net.get());
        v->Naam = "L";
        v->Kabeltype->Naam = "Onbekend 3x";
        AddTakPresentatie(*v, blad[0]);
        lijn = v.get();
        net->TakLijst.push_back(std::move(v));
        auto t = CreateTekst(net.get());
        t->Tekst = {"Eerste", "tweede"};
        AddTekstPresentatie(*t, blad[0], 0, 0);
        tekst = t.get();
        net->TekstLijst.push_back(std::move(t));
        k3 = Circuit("K3", blad[1], "GPLK");
        auto s = CreateSelectie();
        s->Naam = "Groep";
        s->ZelmarObjecten = {k1, k3};
        selectie = s.get();
        net->SelectieLijst.push_back(std::move(s));
        auto weg = CreateSelectie();
        weg->Naam = "Weg";
        weg->Deleted = true;
        net->SelectieLijst.push_back(std::move(weg));
        // Present and visible on their sheets, as drawing the location leaves them.
        for (auto &tak : net->TakLijst)
            for (auto &p : tak->Presentaties)
                p->Present = true;
        for (auto &p : tekst->Presentaties)
            p->Present = true;
    }
};

TEST(ObjectSelectie, ListsInTheScopeAndWhenDeselectingOnlyTheSelected)
{
    Locatie l;
    ObjectSelectieLijsten lijsten = ObjectSelectieVullen(*l.net, l.blad[0], true, 0);
    ASSERT_EQ(lijsten.takken.size(), 3U);
    EXPECT_EQ(lijsten.takken[0].kolommen,
              (std::vector<std::string>{"K1", "circuit", "2: Blad 1, Blad 3"}));
    EXPECT_EQ(lijsten.takken[2].kolommen[1], "verbinding");
    ASSERT_EQ(lijsten.teksten.size(), 1U);
    EXPECT_EQ(lijsten.teksten[0].kolommen, (std::vector<std::string>{"Eerste", "1: Blad 1"}));
    ASSERT_EQ(lijsten.selecties.size(), 1U); // the deleted selection is not offered
    EXPECT_EQ(lijsten.selecties[0].kolommen[0], "Groep");
    EXPECT_EQ(ObjectSelectieVullen(*l.net, l.blad[0], true, 1).takken.size(), 4U);

    // Deselecting with nothing selected: no branches or texts, the selections all the same.
    lijsten = ObjectSelectieVullen(*l.net, l.blad[0], false, 1);
    EXPECT_TRUE(lijsten.takken.empty());
    EXPECT_TRUE(lijsten.teksten.empty());
    EXPECT_EQ(lijsten.selecties.size(), 1U);
    l.k3->Selected = true;
    EXPECT_EQ(ObjectSelectieVullen(*l.net, l.blad[0], false, 1).takken.size(), 1U);
    EXPECT_TRUE(ObjectSelectieVullen(*l.net, l.blad[0], false, 0).takken.empty());
}

TEST(ObjectSelectie, SheetTextNamesThePresentSheetsOnly)
{
    Locatie l;
    l.k1->Presentaties[1]->Present = false;
    EXPECT_EQ(BladTekst(*l.k1), "1: Blad 1");
    l.k1->Presentaties[0]->Present = false;
    EXPECT_EQ(BladTekst(*l.k1), "");
}

TEST(ObjectSelectie, SelectingReplacesAndDeselectingRemoves)
{
    Locatie l;
    l.k2->Selected = true;
    l.k3->Selected = true;
    // A selection chosen with scope 0 selects its members on this sheet only; K2 is replaced.
    const std::vector<TSelectie *> groep{l.selectie};
    ObjectSelectieToepassen(*l.net, l.blad[0], true, 0, {}, {}, groep);
    EXPECT_TRUE(l.k1->Selected);
    EXPECT_FALSE(l.k2->Selected);
    EXPECT_TRUE(l.k3->Selected); // another sheet: untouched (it was selected)

    l.k3->Selected = false;
    ObjectSelectieToepassen(*l.net, l.blad[0], true, 1, {}, {}, groep);
    EXPECT_TRUE(l.k3->Selected);

    // Deselecting a selection unselects its members in the scope and leaves the others.
    l.k2->Selected = true;
    ObjectSelectieToepassen(*l.net, l.blad[0], false, 0, {}, {}, groep);
    EXPECT_FALSE(l.k1->Selected);
    EXPECT_TRUE(l.k2->Selected);
    EXPECT_TRUE(l.k3->Selected);

    // Rows chosen; nothing chosen clears the scope.
    const std::vector<TTak *> takken{l.lijn};
    const std::vector<TTekst *> teksten{l.tekst};
    ObjectSelectieToepassen(*l.net, l.blad[0], true, 0, takken, teksten, {});
    EXPECT_TRUE(l.lijn->Selected);
    EXPECT_TRUE(l.tekst->Selected);
    EXPECT_FALSE(l.k2->Selected);
    ObjectSelectieToepassen(*l.net, l.blad[0], true, 0, {}, {}, {});
    EXPECT_FALSE(l.lijn->Selected);
    EXPECT_FALSE(l.tekst->Selected);
}

TEST(NotitieRijen, OneLinePerNotedBranchInTheScopeSortedOnAHeaderClick)
{
    Locatie l;
    l.k1->Notitie = "a\r\nb";
    l.k2->Notitie = "c\nd";
    l.k3->Notitie = "elders";
    auto rijen = NotitieRijen(*l.net, l.blad[0], 0);
    ASSERT_EQ(rijen.size(), 2U);
    EXPECT_EQ(rijen[0].kolommen, (std::vector<std::string>{"a b", "circuit", "K1"}));
    EXPECT_EQ(rijen[1].kolommen[0], "c d");
    rijen = NotitieRijen(*l.net, l.blad[0], 1);
    ASSERT_EQ(rijen.size(), 3U);

    // Three clicks on "Naam": ascending, descending, ascending.
    std::int32_t sorting = 0;
    const char *verwacht[] = {"K1", "K3", "K1"};
    for (const char *eerste : verwacht) {
        sorting = SortingAfterClick(sorting, 2);
        SorteerRijen(rijen, sorting);
        EXPECT_EQ(rijen.front().kolommen[2], eerste) << sorting;
    }

    l.k2->Selected = true;
    const std::vector<TTak *> takken{l.k1};
    SelecteerTakken(*l.net, l.blad[0], 0, takken);
    EXPECT_TRUE(l.k1->Selected);
    EXPECT_FALSE(l.k2->Selected);
}

TEST(TypeNamen, OneEntryPerNameButSelectsOnlyItsOwnSpelling)
{
    Locatie l;
    const auto bekend = [](std::string_view naam) { return naam != "Onbekend 3x"; };
    auto typen = TypeNamen(*l.net, l.blad[0], 0, bekend);
    ASSERT_EQ(typen.size(), 2U);
    EXPECT_EQ(typen[0].naam, "Onbekend 3x");
    EXPECT_EQ(TypeNaamTekst(typen[0]), "Onbekend 3x          (onbekend)");
    EXPECT_EQ(typen[1].naam, "XLPE"); // the form met first
    EXPECT_EQ(TypeNaamTekst(typen[1]), "XLPE");
    EXPECT_EQ(TypeNamen(*l.net, l.blad[0], 1, bekend).size(), 3U);

    l.k3->Selected = true;
    SelecteerTypen(*l.net, l.blad[0], 0, {"XLPE", "Onbekend 3x"});
    EXPECT_TRUE(l.k1->Selected);
    EXPECT_FALSE(l.k2->Selected);  // "xlpe" is another spelling
    EXPECT_TRUE(l.lijn->Selected); // an unknown type still selects
    EXPECT_TRUE(l.k3->Selected);   // outside the scope
    SelecteerTypen(*l.net, l.blad[0], 1, {"GPLK"});
    EXPECT_FALSE(l.k1->Selected);
    EXPECT_TRUE(l.k3->Selected);
    SelecteerTypen(*l.net, l.blad[0], 1, {});
    EXPECT_FALSE(l.k3->Selected);
}

} // namespace
} // namespace kelvo
