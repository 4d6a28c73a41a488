#include "model/data.h"
#include "model/nieuw.h"
#include "model/sheeted.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

TEST(SheetedTest, OnSheetWhateverTheFlags)
{
    TSheet a;
    TSheet b;
    auto tekst = CreateTekst(nullptr);
    TTekstPresentatie *p = AddTekstPresentatie(*tekst, &a, 0, 0);
    p->Deleted = true;
    p->Visible = false;

    EXPECT_TRUE(IsTekstOnSheet(*tekst, &a));
    EXPECT_FALSE(IsTekstOnSheet(*tekst, &b));
    EXPECT_TRUE(IsTekstOnAnySheet(*tekst));
    EXPECT_TRUE(IsTekstPresentatieOnSheet(*p, &a));
    EXPECT_TRUE(IsPresentatieOnSheet(p, &a));
    EXPECT_FALSE(IsPresentatieOnSheet(nullptr, &a));
}

TEST(SheetedTest, NullSheetMatchesPresentationsWithoutSheet)
{
    TSheet a;
    auto circuit = CreateCircuit(nullptr);
    EXPECT_FALSE(IsTakOnSheet(*circuit, nullptr)); // no presentations at all

    AddTakPresentatie(*circuit, nullptr);
    EXPECT_TRUE(IsTakOnSheet(*circuit, nullptr));
    EXPECT_FALSE(IsTakOnSheet(*circuit, &a));
    EXPECT_FALSE(IsTakOnAnySheet(*circuit));

    AddTakPresentatie(*circuit, &a);
    EXPECT_TRUE(IsTakOnAnySheet(*circuit));

    // Any presentation class is read for its sheet.
    TZelmarObjectPresentatie base;
    base.Sheet = &a;
    EXPECT_TRUE(IsPresentatieOnSheet(&base, &a));
}

TEST(SheetedTest, DuctBanksAndLegends)
{
    TSheet a;
    TSheet b;
    auto buisbank = CreateBuisbank(nullptr);
    auto legenda = CreateLegenda(nullptr);
    AddBuisbankPresentatie(*buisbank, &b);
    AddLegendaPresentatie(*legenda, &a, 0, 0, 10, 10);
    EXPECT_TRUE(IsBuisbankOnSheet(*buisbank, &b));
    EXPECT_FALSE(IsBuisbankOnSheet(*buisbank, &a));
    EXPECT_TRUE(IsLegendaOnSheet(*legenda, &a));
    EXPECT_TRUE(IsLegendaOnAnySheet(*legenda));
}

} // namespace
} // namespace kelvo
