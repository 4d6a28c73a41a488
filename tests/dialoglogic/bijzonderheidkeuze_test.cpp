// The particulars window without widgets: its lists and what its OK selects or deletes.

#include "dialoglogic/bijzonderheidkeuze.h"
#include "model/data.h"
#include "model/nieuw.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// Sheet 1: three circuits and a duct bank; sheet 2: one circuit.
struct Locatie {
    std::unique_ptr<TNetwerk> net = NieuwNetwerk();
    TSheet *blad1 = nullptr;
    TSheet *blad2 = nullptr;
    TCircuit *a = nullptr;
    TCircuit *b = nullptr;
    TCircuit *c = nullptr;
    TBuisbank *bank = nullptr;
    TCircuit *elders = nullptr;

    TCircuit *Circuit(const char *naam, TSheet *sheet, TStringList regels)
    {
        auto k = CreateCircuit(net.get());
        k->Naam = naam;
        k->Bijzonderheden = std::move(regels);
        AddTakPresentatie(*k, sheet);
        TCircuit *p = k.get();
        net->TakLijst.push_back(std::move(k));
        return p;
    }

    Locatie()
    {
        for (TSheet **s : {&blad1, &blad2}) {
            auto sheet = CreateSheet(net.get());
            *s = sheet.get();
            net->SheetLijst.push_back(std::move(sheet));
        }
        a = Circuit("A", blad1, {"Adres=Kerkstraat 1", "!Eigenaar=Net", "los", "Kerk=ja"});
        b = Circuit("B", blad1, {"adres = Dorpsweg", "Kabel=JA"});
        c = Circuit("C", blad1, {"Eigenaar=Gemeente"});
        auto bk = CreateBuisbank(net.get());
        bk->Naam = "Bank";
        bk->Bijzonderheden = {"ID=7", "Eigenaar=Net"};
        AddBuisbankPresentatie(*bk, blad1);
        bank = bk.get();
        net->BuisbankLijst.push_back(std::move(bk));
        elders = Circuit("E", blad2, {"Eigenaar=Net"});
    }

    std::vector<TZelmarObject *> Objecten(std::uint8_t mode = 1, std::int32_t scope = 0)
    {
        return BijzonderheidObjecten(*net, blad1, mode, scope);
    }
};

TEST(BijzonderheidLijsten, CharacteristicsAndValuesOnceWithoutRegardToCase)
{
    Locatie l;
    const auto objecten = l.Objecten();
    // "Adres" and "adres" are one characteristic (the first form met); "!Eigenaar" is listed as
    // "Eigenaar"; a line without "=" is in no list; the duct bank's keys are listed.
    EXPECT_EQ(BijzonderheidKenmerken(objecten),
              (std::vector<std::string>{"Adres", "Eigenaar", "ID", "Kabel", "Kerk"}));
    // Its values only of the lines whose name is exactly the chosen one.
    EXPECT_EQ(BijzonderheidKenmerkWaarden(objecten, "Adres"),
              (std::vector<std::string>{"Kerkstraat 1"}));
    // "ja" and "JA" are one value; the other sheet adds nothing in scope 0.
    EXPECT_EQ(BijzonderheidWaarden(objecten),
              (std::vector<std::string>{"7", "Dorpsweg", "Gemeente", "ja", "Kerkstraat 1", "Net"}));
    EXPECT_EQ(BijzonderheidKenmerken(l.Objecten(1, 1)).size(), 5U);
    // In mode 2 only the selected objects count.
    l.b->Selected = true;
    EXPECT_EQ(BijzonderheidKenmerken(l.Objecten(2)), (std::vector<std::string>{"adres", "Kabel"}));
}

TEST(BijzonderheidLijsten, ListShowsEveryLineAsItStands)
{
    Locatie l;
    const auto rijen = BijzonderheidLijst(*l.net, l.blad1, 1, 0);
    ASSERT_EQ(rijen.size(), 7U); // branches only: the duct bank's lines are not rows
    EXPECT_EQ(rijen[1].kolommen, (std::vector<std::string>{"!Eigenaar", "Net", "circuit", "A"}));
    EXPECT_EQ(rijen[2].kolommen, (std::vector<std::string>{"", "los", "circuit", "A"}));
    EXPECT_EQ(rijen[4].kolommen, (std::vector<std::string>{"adres ", " Dorpsweg", "circuit", "B"}));
    EXPECT_EQ(rijen[4].regel, "adres = Dorpsweg");
    EXPECT_EQ(rijen[4].object, l.b);
    l.a->Selected = true;
    EXPECT_EQ(BijzonderheidLijst(*l.net, l.blad1, 2, 0).size(), 4U);
    EXPECT_EQ(BijzonderheidLijst(*l.net, l.blad1, 1, 1).size(), 8U);

    // The header clicks of the generic chooser: ascending, then descending on the same column.
    auto gesorteerd = rijen;
    SorteerRijen(gesorteerd, 1); // "Kenmerk" ascending, by code unit: "" "!E" "Adres" "Eig"...
    EXPECT_EQ(gesorteerd.front().kolommen[0], "");
    EXPECT_EQ(gesorteerd[1].kolommen[0], "!Eigenaar");
    SorteerRijen(gesorteerd, 2);
    EXPECT_EQ(gesorteerd.front().kolommen[0], "adres ");
}

BijzonderheidKeuze Tekst(const char *tekst, bool inKenmerk, bool inWaarde)
{
    BijzonderheidKeuze k;
    k.zoekTekst = tekst;
    k.inKenmerk = inKenmerk;
    k.inWaarde = inWaarde;
    return k;
}

struct Verwacht {
    bool a, b, c;
};

void ExpectSelected(const Locatie &l, Verwacht v, const char *wat)
{
    EXPECT_EQ(l.a->Selected, v.a) << wat;
    EXPECT_EQ(l.b->Selected, v.b) << wat;
    EXPECT_EQ(l.c->Selected, v.c) << wat;
    EXPECT_FALSE(l.bank->Selected) << wat; // a duct bank is never selected
}

TEST(BijzonderhedenSelecteren, EachTabPicksAndTheTabsAddUp)
{
    Locatie l;
    l.elders->Selected = true; // outside scope 0: left alone

    // "kerk" in the values only: "Kerk=ja" does not match, "Adres=Kerkstraat 1" does.
    BijzonderheidKeuze k = Tekst("kerk", false, true);
    l.c->Selected = true; // in the scope but not picked: unselected afterwards
    EXPECT_EQ(BijzonderhedenSelecteren(*l.net, l.blad1, 0, k), 2); // A and E
    ExpectSelected(l, {true, false, false}, "kerk in values");
    EXPECT_TRUE(l.elders->Selected);
    k = Tekst("kerk", true, false);
    BijzonderhedenSelecteren(*l.net, l.blad1, 0, k);
    ExpectSelected(l, {true, false, false}, "kerk in names");
    k = Tekst("Kerk", false, true);
    k.opties.hoofdletters = true;
    k.opties.heelWoord = true;
    BijzonderhedenSelecteren(*l.net, l.blad1, 0, k);
    ExpectSelected(l, {false, false, false}, "whole word");

    // The question mark is an ordinary character, even with wildcards.
    k = Tekst("k?b*", true, false);
    k.opties.jokertekens = true;
    BijzonderhedenSelecteren(*l.net, l.blad1, 0, k);
    ExpectSelected(l, {false, false, false}, "question mark");

    // "ja" ticked selects the branches with "ja" and with "JA".
    k = {};
    k.waarden = {"ja"};
    BijzonderhedenSelecteren(*l.net, l.blad1, 0, k);
    ExpectSelected(l, {true, true, false}, "value ja");

    // A characteristic with a value: the name exactly, the value without regard to case.
    k = {};
    k.kenmerk = "Adres";
    k.kenmerkWaarden = {"DORPSWEG", "kerkstraat 1"};
    BijzonderhedenSelecteren(*l.net, l.blad1, 0, k);
    ExpectSelected(l, {true, false, false}, "characteristic and value");

    // Ticked characteristics, without regard to case; the marker is not part of the name.
    k = {};
    k.kenmerken = {"eigenaar"};
    BijzonderhedenSelecteren(*l.net, l.blad1, 0, k);
    ExpectSelected(l, {true, false, true}, "characteristic");

    // The tabs add up; a row of "Lijst" selects its branch.
    k.lijst = {{l.b, "Kabel=JA"}};
    EXPECT_EQ(BijzonderhedenSelecteren(*l.net, l.blad1, 0, k), 4);
    ExpectSelected(l, {true, true, true}, "added up");

    // Nothing chosen: the selection of the scope is cleared.
    EXPECT_EQ(BijzonderhedenSelecteren(*l.net, l.blad1, 0, {}), 1);
    ExpectSelected(l, {false, false, false}, "nothing");
}

TEST(BijzonderhedenVerwijderen, DeletesFromTheSelectedBranchesUnderOneUndoStep)
{
    Locatie l;
    l.a->Selected = true;
    l.b->Selected = true;
    l.bank->Selected = true;
    l.elders->Selected = true; // another sheet: out of scope 0
    TUndoSessionList undo;
    StartUndoSession(undo, uaEditZelmarObject, "Verwijderen bijzonderheid", *l.net, nullptr,
                     nullptr);

    BijzonderheidKeuze k;
    k.kenmerken = {"Eigenaar"};
    k.lijst = {{l.a, "LOS"}}; // compared without regard to case
    k.zoekTekst = "kerk";
    k.inKenmerk = true;
    EXPECT_EQ(BijzonderhedenVerwijderen(*l.net, l.blad1, 0, k, undo), 3);
    EXPECT_EQ(l.a->Bijzonderheden, (TStringList{"Adres=Kerkstraat 1"}));
    EXPECT_EQ(l.b->Bijzonderheden, (TStringList{"adres = Dorpsweg", "Kabel=JA"}));
    EXPECT_EQ(l.c->Bijzonderheden, (TStringList{"Eigenaar=Gemeente"})); // was not selected
    EXPECT_EQ(l.bank->Bijzonderheden, (TStringList{"ID=7", "Eigenaar=Net"}));
    EXPECT_EQ(l.elders->Bijzonderheden, (TStringList{"Eigenaar=Net"}));
    // Exactly the branches that lost lines are selected; the other sheet is left alone.
    EXPECT_TRUE(l.a->Selected);
    EXPECT_FALSE(l.b->Selected);
    EXPECT_FALSE(l.bank->Selected);
    EXPECT_TRUE(l.elders->Selected);

    // A is recorded once, as it was before its first change.
    ASSERT_EQ(undo.front()->UndoObjects.size(), 1U);
    EXPECT_EQ(undo.front()->UndoObjects[0]->HetObject, l.a);
    const auto *kopie = dynamic_cast<const TTak *>(undo.front()->UndoObjects[0]->SavedObject.get());
    ASSERT_NE(kopie, nullptr);
    EXPECT_EQ(kopie->Bijzonderheden,
              (TStringList{"Adres=Kerkstraat 1", "!Eigenaar=Net", "los", "Kerk=ja"}));

    bool invoer = false;
    TUndoSessionList redo;
    Undo(undo, 0, *l.net, l.blad1, 0, invoer, redo);
    EXPECT_EQ(l.a->Bijzonderheden,
              (TStringList{"Adres=Kerkstraat 1", "!Eigenaar=Net", "los", "Kerk=ja"}));
}

TEST(BijzonderhedenVerwijderen, NothingPickedDeletesNothingAndLeavesNoneSelected)
{
    Locatie l;
    l.c->Selected = true;
    TUndoSessionList undo;
    StartUndoSession(undo, uaEditZelmarObject, "x", *l.net, nullptr, nullptr);
    BijzonderheidKeuze k;
    k.waarden = {"Net"}; // only on A (not selected) and on the duct bank
    EXPECT_EQ(BijzonderhedenVerwijderen(*l.net, l.blad1, 0, k, undo), 0);
    EXPECT_FALSE(l.c->Selected);
    EXPECT_TRUE(undo.front()->UndoObjects.empty());
    EXPECT_EQ(l.a->Bijzonderheden.size(), 4U);
}

} // namespace
} // namespace kelvo
