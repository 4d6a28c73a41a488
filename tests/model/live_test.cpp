#include "model/data.h"
#include "model/live.h"
#include "model/nieuw.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

TEST(LiveTest, PresentAndVisibleIgnoreTheDeletedFlag)
{
    TSheet a;
    TSheet b;
    auto circuit = CreateCircuit(nullptr);
    TTakPresentatie *p = AddTakPresentatie(*circuit, &a);
    p->Deleted = true;
    p->Present = true;
    p->Visible = true;

    EXPECT_TRUE(IsTakPresentOnSheet(*circuit, &a));
    EXPECT_TRUE(IsTakVisibleOnSheet(*circuit, &a));
    EXPECT_FALSE(IsTakPresentOnSheet(*circuit, &b));
    EXPECT_TRUE(IsTakPresentOnAnySheet(*circuit));
    EXPECT_TRUE(IsTakPresentatiePresentOnSheet(*p, &a));
    EXPECT_TRUE(IsPresentatieVisibleOnSheet(p, &a));
}

TEST(LiveTest, PresentAndVisibleAreSeparateFlags)
{
    TSheet a;
    TSheet b;
    auto tekst = CreateTekst(nullptr);
    TTekstPresentatie *onA = AddTekstPresentatie(*tekst, &a, 0, 0); // visible, not present
    TTekstPresentatie *onB = AddTekstPresentatie(*tekst, &b, 0, 0);
    onB->Present = true;
    onB->Visible = false;

    EXPECT_FALSE(IsTekstPresentOnSheet(*tekst, &a));
    EXPECT_TRUE(IsTekstVisibleOnSheet(*tekst, &a));
    EXPECT_TRUE(IsTekstPresentOnSheet(*tekst, &b));
    EXPECT_FALSE(IsTekstVisibleOnSheet(*tekst, &b));
    EXPECT_TRUE(IsTekstPresentOnAnySheet(*tekst));
    EXPECT_TRUE(IsTekstVisibleOnAnySheet(*tekst));

    onA->Visible = false;
    EXPECT_FALSE(IsTekstVisibleOnAnySheet(*tekst));
    EXPECT_FALSE(IsObjectVisibleOnAnySheet(tekst.get()));
}

TEST(LiveTest, DispatchersRefuseOtherClasses)
{
    TSheet a;
    TZelmarObjectPresentatie base;
    base.Sheet = &a;
    base.Present = true;
    base.Visible = true;
    EXPECT_FALSE(IsPresentatiePresentOnSheet(&base, &a));
    EXPECT_FALSE(IsPresentatieVisibleOnSheet(&base, &a));
    EXPECT_FALSE(IsPresentatiePresentOnSheet(nullptr, &a));

    EXPECT_FALSE(IsObjectVisibleOnSheet(&a, &a));
    EXPECT_FALSE(IsObjectVisibleOnAnySheet(nullptr));
}

TEST(LiveTest, FindPresentatieOnSheetTakesTheFirstPresentOne)
{
    TSheet a;
    TSheet b;
    auto buisbank = CreateBuisbank(nullptr);
    AddBuisbankPresentatie(*buisbank, &a); // on A, not present
    TBuisbankPresentatie *second = AddBuisbankPresentatie(*buisbank, &b);
    TBuisbankPresentatie *third = AddBuisbankPresentatie(*buisbank, &a);
    TBuisbankPresentatie *fourth = AddBuisbankPresentatie(*buisbank, &a);
    second->Present = true;
    third->Present = true;
    fourth->Present = true;

    EXPECT_EQ(FindPresentatieOnSheet(*buisbank, &a), third);
    EXPECT_EQ(FindPresentatieOnSheet(*buisbank, &b), second);
    EXPECT_EQ(FindPresentatieOnSheet(*buisbank, nullptr), nullptr);
}

TEST(LiveTest, Scopes)
{
    TSheet a;
    TSheet b;
    auto legenda = CreateLegenda(nullptr);
    AddLegendaPresentatie(*legenda, &a, 0, 0, 5, 5); // visible on A
    EXPECT_TRUE(IsObjectVisibleInScope(legenda.get(), &a, 0));
    EXPECT_FALSE(IsObjectVisibleInScope(legenda.get(), &b, 0));
    EXPECT_TRUE(IsObjectVisibleInScope(legenda.get(), &b, 1));
    EXPECT_FALSE(IsObjectVisibleInScope(legenda.get(), &a, 2));

    // Scope 1 answers the presentation's own flag, also without a sheet.
    TLegendaPresentatie *unplaced = AddLegendaPresentatie(*legenda, nullptr, 0, 0, 5, 5);
    EXPECT_TRUE(IsPresentatieVisibleInScope(unplaced, &a, 1));
    EXPECT_FALSE(IsPresentatieVisibleInScope(unplaced, &a, 0));
    EXPECT_FALSE(IsPresentatieVisibleInScope(unplaced, nullptr, 2));
    unplaced->Visible = false;
    EXPECT_FALSE(IsPresentatieVisibleInScope(unplaced, &a, 1));
}

TEST(LiveTest, AnyObjectOfTheLocationOnTheSheet)
{
    auto netwerk = NieuwNetwerk();
    TSheet a;
    TSheet b;
    EXPECT_FALSE(AnyObjectPresentOnSheet(*netwerk, &a));
    EXPECT_FALSE(AnyObjectVisibleOnSheet(*netwerk, &a));

    auto circuit = CreateCircuit(netwerk.get());
    AddTakPresentatie(*circuit, &b)->Present = true; // present and visible on B only
    netwerk->TakLijst.push_back(std::move(circuit));
    auto legenda = CreateLegenda(netwerk.get());
    TLegendaPresentatie *p = AddLegendaPresentatie(*legenda, &a, 0, 0, 5, 5);
    p->Visible = false;
    p->Present = true;
    netwerk->LegendaLijst.push_back(std::move(legenda));

    EXPECT_TRUE(AnyObjectPresentOnSheet(*netwerk, &a)); // through the legend, the last list
    EXPECT_FALSE(AnyObjectVisibleOnSheet(*netwerk, &a));
    EXPECT_TRUE(AnyObjectVisibleOnSheet(*netwerk, &b));
}

} // namespace
} // namespace kelvo
