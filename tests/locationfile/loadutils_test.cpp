// The number index of one read and the code conversions of older versions.

#include "locationfile/loadutils.h"
#include "model/kleur.h"
#include "model/nieuw.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

TEST(LeesIndexen, BuiltInsAnswerForTheirNumbers)
{
    TNetwerkLeesIndexen index;
    ASSERT_NE(FindGedragIndex(index, -2), nullptr);
    EXPECT_EQ(FindGedragIndex(index, -2)->Naam, "~Constante stroom");
    EXPECT_NE(FindGedragIndex(index, 0), nullptr);
    EXPECT_EQ(FindGedragIndex(index, -4), nullptr);
    for (int nr : {0, -1, -5, -15}) {
        EXPECT_NE(FindGroeiIndex(index, nr), nullptr) << nr;
    }
    EXPECT_EQ(FindGroeiIndex(index, -6), nullptr);
    EXPECT_NE(FindPatroonIndex(index, 0), nullptr);
    EXPECT_EQ(FindPatroonIndex(index, -1), nullptr);

    auto g = CreateGedrag(nullptr);
    g->Nr = 5;
    EXPECT_EQ(FindGedragIndex(index, 5), nullptr);
    EXPECT_TRUE(EnterGedragIndex(index, g.get()));
    EXPECT_EQ(FindGedragIndex(index, 5), g.get());
    EXPECT_EQ(FindGedragIndex(index, 1000), nullptr);
    g->Nr = 1000;
    EXPECT_FALSE(EnterGedragIndex(index, g.get()));
}

TEST(LeesIndexen, RangesOfTheTables)
{
    TNetwerkLeesIndexen index;
    auto c = CreateCircuit(nullptr);
    for (int nr : {1, 199999}) {
        c->Nr = nr;
        EXPECT_TRUE(EnterCircuitIndex(index, c.get())) << nr;
        EXPECT_EQ(FindCircuitIndex(index, nr), c.get()) << nr;
    }
    for (int nr : {0, -1, 200000}) {
        c->Nr = nr;
        EXPECT_FALSE(EnterCircuitIndex(index, c.get())) << nr;
        EXPECT_EQ(FindCircuitIndex(index, nr), nullptr) << nr;
    }
    ClearLeesIndexen(index);
    EXPECT_EQ(FindCircuitIndex(index, 1), nullptr);
}

TEST(GetOrCreateSheet, PlaceholderSheets)
{
    TNetwerkLeesIndexen index;
    auto net = NieuwNetwerk();
    TSheet *s = GetOrCreateSheet(index, *net, 12);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Nr, 12);
    EXPECT_EQ(s->Naam, "Blad 12");
    EXPECT_EQ(s->Kleur, clBtnFace);
    ASSERT_EQ(net->SheetLijst.size(), 1u);
    EXPECT_EQ(GetOrCreateSheet(index, *net, 12), s);
    EXPECT_EQ(net->SheetLijst.size(), 1u);
    EXPECT_EQ(FindSheetIndex(index, 12), s);
    EXPECT_EQ(GetOrCreateSheet(index, *net, 0), nullptr);
    EXPECT_EQ(GetOrCreateSheet(index, *net, 10000), nullptr);
    EXPECT_EQ(net->SheetLijst.size(), 1u);
}

TEST(FindObjectByRef, LettersAndNumbers)
{
    TNetwerkLeesIndexen index;
    auto c = CreateCircuit(nullptr);
    c->Nr = 7;
    EnterCircuitIndex(index, c.get());
    auto t = CreateTekst(nullptr);
    t->Nr = 3;
    EnterTekstIndex(index, t.get());
    auto b = CreateBuisbank(nullptr);
    b->Nr = 1;
    EnterBuisbankIndex(index, b.get());
    auto l = CreateLegenda(nullptr);
    l->Nr = 2;
    EnterLegendaIndex(index, l.get());

    const std::pair<std::string, TZelmarObject *> cases[] = {
        {"K7", c.get()}, {"k7", c.get()}, {"X3", t.get()}, {"J1", b.get()},  {"o2", l.get()},
        {"L7", nullptr}, {"W3", nullptr}, {"T7", nullptr}, {"K8", nullptr},  {"Kx", nullptr},
        {"K", nullptr},  {"", nullptr},   {"Q9", nullptr}, {"K$7", c.get()},
    };
    for (const auto &[ref, expected] : cases) {
        EXPECT_EQ(FindObjectByRef(index, ref), expected) << ref;
    }
}

TEST(CodeConversions, KeptRangesAndFallbacks)
{
    EXPECT_EQ(CodeToInsMat(16), imNone);
    EXPECT_EQ(CodeToInsMat(15), imPaperExternalGasPressure);
    EXPECT_EQ(CodeToSheConfig(1), scCommon);
    EXPECT_EQ(CodeToSheConfig(9), scCommon);
    EXPECT_EQ(CodeToSheConfig(0), scSeparate);
    EXPECT_EQ(CodeToSheConfig(5), scPipeType);
    EXPECT_EQ(CodeToDuctMat(8), dmNone);
    EXPECT_EQ(CodeToDuctMat(9), dmPVCfilled04KmW);
    EXPECT_EQ(CodeToDuctMat(19), dmNone);
    EXPECT_EQ(CodeToCondConfig(0), ccRound);
    EXPECT_EQ(CodeToCondConfig(2), ccOval);
    EXPECT_EQ(CodeToCondConfig(3), ccRound);
    EXPECT_EQ(CodeToCondType(7), ctSolid);
    EXPECT_EQ(CodeToCondType(6), ctMillikenBareBi);
    EXPECT_EQ(CodeToCondMat(1), cmAl);
    EXPECT_EQ(CodeToCondMat(2), cmCu);
    EXPECT_EQ(CodeToProtMat(0), pcRubber);
    EXPECT_EQ(CodeToProtMat(4), pcLead);
    EXPECT_EQ(CodeToProtMat(5), pcRubber);
    EXPECT_EQ(CodeToBonding(4), bNonIdealCrossbonded);
    EXPECT_EQ(CodeToBonding(7), bNone);
    // Codes far outside every kept range give the fallback.
    for (int code : {-1, 100}) {
        EXPECT_EQ(CodeToLay(code), lNone);
        EXPECT_EQ(CodeToConfigAir(code), caNone);
        EXPECT_EQ(CodeToSAMat(code), samNone);
        EXPECT_EQ(CodeToArmLay(code), alNone);
        EXPECT_EQ(CodeToPipeMat(code), pmNone);
    }
}

} // namespace
} // namespace kelvo
