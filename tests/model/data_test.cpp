#include "model/data.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <memory>
#include <stdexcept>
#include <type_traits>

namespace kelvo {
namespace {

// ---------------------------------------------------------------------------------------------
// Arrays with index ranges

template <typename A> void ExpectRangeChecked(long long low, long long high)
{
    A a;
    for (long long i = low; i <= high; ++i) {
        EXPECT_EQ(a[i], typename std::decay_t<decltype(a[low])>{}) << "zero-filled at " << i;
    }
    EXPECT_NO_THROW(a[low]);
    EXPECT_NO_THROW(a[high]);
    EXPECT_THROW(a[low - 1], std::out_of_range);
    EXPECT_THROW(a[high + 1], std::out_of_range);
    const A &c = a;
    EXPECT_THROW(c.at(high + 1), std::out_of_range);
    EXPECT_EQ(A::size(), static_cast<std::size_t>(high - low + 1));
}

TEST(RangeArray, ModelArraysKeepTheirIndexRanges)
{
    ExpectRangeChecked<TDepthArray>(0, 3);
    ExpectRangeChecked<TXposArray>(0, 3);
    ExpectRangeChecked<TThetaArray>(0, 3);
    ExpectRangeChecked<TWtotArray>(1, 3);
    ExpectRangeChecked<TLambdaArray>(1, 3);
    ExpectRangeChecked<TLengteArray>(1, 3);
    ExpectRangeChecked<TWeekarray>(0, 167);
    ExpectRangeChecked<TSchalingArray>(0, 30);
    ExpectRangeChecked<TGroeiArray>(1, 30);
    ExpectRangeChecked<TPatroonArray>(1, 3456);
    ExpectRangeChecked<TResultKleurArray>(0, 40);
    ExpectRangeChecked<TStoringArray>(0, 40);
}

TEST(RangeArray, IndexOfAnyIntegerTypeIsCheckedWithoutWrapping)
{
    TWtotArray w;
    w[std::size_t{3}] = 7.5;
    EXPECT_EQ(w[3], 7.5);
    EXPECT_EQ(w[std::uint8_t{3}], 7.5);
    // A huge unsigned index must not wrap around into the range.
    EXPECT_THROW(w[std::numeric_limits<std::uint64_t>::max()], std::out_of_range);
    EXPECT_THROW(w[std::size_t{0}], std::out_of_range);
    EXPECT_THROW(w[std::numeric_limits<std::int64_t>::min()], std::out_of_range);
    // The same error as every other range error of the model.
    EXPECT_THROW(w[4], RangeError);
}

TEST(RangeArray, WritesLandOnTheirOwnIndex)
{
    TWtotArray w;
    w[1] = 1.0;
    w[2] = 2.0;
    w[3] = 3.0;
    double sum = 0;
    for (double v : w) {
        sum = sum * 10 + v;
    }
    EXPECT_EQ(sum, 123.0);
    TWtotArray copy = w;
    EXPECT_EQ(copy, w);
    copy[2] = 0;
    EXPECT_NE(copy, w);
}

// ---------------------------------------------------------------------------------------------
// Result-kind sets

TEST(TBerekeningSet, OneByteWithBitPerKind)
{
    EXPECT_EQ(sizeof(TBerekeningSet), 1u);
    EXPECT_EQ(TBerekeningSet{bTemp}.bits, 0b0010);
    EXPECT_EQ(TBerekeningSet{bStroom}.bits, 0b0100);
    EXPECT_EQ(TBerekeningSet{bMacro}.bits, 0b1000);
    EXPECT_EQ(AllResultKinds.bits, 0b1110);
    EXPECT_FALSE(AllResultKinds.contains(bGeen));
}

TEST(TBerekeningSet, UnionDifferenceAndIntersection)
{
    TBerekeningSet s;
    EXPECT_TRUE(s.empty());
    s.include(bTemp);
    s += TBerekeningSet{bMacro};
    EXPECT_TRUE(s.contains(bTemp));
    EXPECT_TRUE(s.contains(bMacro));
    EXPECT_FALSE(s.contains(bStroom));
    EXPECT_EQ(s - TBerekeningSet{bMacro}, TBerekeningSet{bTemp});
    EXPECT_EQ((s * TBerekeningSet{bMacro, bStroom}), TBerekeningSet{bMacro});
    s -= AllResultKinds;
    EXPECT_TRUE(s.empty());
    s.include(bStroom);
    s.exclude(bStroom);
    EXPECT_TRUE(s.empty());
}

// ---------------------------------------------------------------------------------------------
// Plain constructors fill every field with zero

TEST(DataClasses, PlainConstructorsAreZeroFilled)
{
    TKabeltype k;
    EXPECT_TRUE(k.Naam.empty());
    EXPECT_EQ(k.n_cond, 0);
    EXPECT_EQ(k.CondConfig, ccRound);
    EXPECT_EQ(k.InsMat, imPaperOFSelfContained);
    EXPECT_EQ(k.SheMat, samLead);
    EXPECT_EQ(k.PipeMat, pmSteel);
    EXPECT_EQ(k.D_ext, 0.0);
    EXPECT_EQ(k.CopyObject, nullptr);

    TCircuit c;
    EXPECT_EQ(c.Kabeltype, nullptr);
    EXPECT_EQ(c.Results, nullptr);
    EXPECT_EQ(c.IEC287_Values, nullptr);
    EXPECT_EQ(c.MacroResult, nullptr);
    EXPECT_EQ(c.CableConfig, cThreeCore);
    EXPECT_EQ(c.Bonding, bSinglePoint);
    EXPECT_EQ(c.PhaseSequence, psRight);
    EXPECT_EQ(c.Depth[0], 0.0);
    EXPECT_EQ(c.CopyObject, nullptr);
    EXPECT_EQ(c.DevObject[2], nullptr);
    EXPECT_TRUE(c.Resultaten.empty());

    TNetwerk n;
    EXPECT_EQ(n.Omgeving, nullptr);
    EXPECT_EQ(n.Eigenschappen, nullptr);
    EXPECT_EQ(n.TemperatuurResult, nullptr);

    TGroei g;
    EXPECT_EQ(g.GroeiSoort, bgExponentieel);
    EXPECT_EQ(g.Schaling[30], 0.0);
}

TEST(DataClasses, CableTypeCopiesAsAValue)
{
    TKabeltype a;
    a.Naam = "3x240 Al";
    a.n_cond = 3;
    a.InsMat = imXLPEUnfilled;
    TKabeltype b = a;
    b.Naam = "other";
    EXPECT_EQ(a.Naam, "3x240 Al");
    EXPECT_EQ(b.n_cond, 3);
    EXPECT_EQ(b.InsMat, imXLPEUnfilled);
}

// ---------------------------------------------------------------------------------------------
// Ownership: owned lists free their elements through the base class, reference lists never
// free what they hold (the sanitizer build shows leaks and double frees).

TEST(DataClasses, ReferenceListsDoNotOwn)
{
    auto netwerk = std::make_unique<TNetwerk>();
    auto circuit = std::make_unique<TCircuit>();
    circuit->Kabeltype = std::make_unique<TKabeltype>();
    circuit->Results = std::make_unique<TResults>();
    circuit->Presentaties.push_back(std::make_unique<TTakPresentatie>());
    TCircuit *c = circuit.get();
    netwerk->TakLijst.push_back(std::move(circuit));
    auto legenda = std::make_unique<TLegenda>();
    legenda->Cellen.push_back(std::make_unique<TLegendaCel>());
    legenda->Cellen.back()->Picture = std::make_unique<PictureData>();
    netwerk->LegendaLijst.push_back(std::move(legenda));

    auto selectie = std::make_unique<TSelectie>();
    selectie->ZelmarObjecten.push_back(c);
    selectie->ZelmarObjecten.push_back(netwerk->LegendaLijst.front().get());
    netwerk->SelectieLijst.push_back(std::move(selectie));

    auto omgeving = std::make_unique<TOmgeving>();
    omgeving->CircuitList.push_back(c);
    {
        // A copy of an environment shares the same circuit references.
        TOmgeving copy;
        copy.CircuitList = omgeving->CircuitList;
    }
    netwerk->Omgeving = std::move(omgeving);

    // Removing a selection leaves its objects in the location.
    netwerk->SelectieLijst.clear();
    ASSERT_EQ(netwerk->TakLijst.size(), 1u);
    EXPECT_EQ(netwerk->TakLijst.front().get(), c);
    c->Naam = "still alive";
    EXPECT_EQ(netwerk->Omgeving->CircuitList.front()->Naam, "still alive");
    netwerk.reset();
}

// ---------------------------------------------------------------------------------------------
// Process-wide built-in load data and libraries

TEST(BuiltIns, LoadBehaviours)
{
    const auto &gedragen = BuiltInGedragen();
    ASSERT_EQ(gedragen.size(), 4u);
    struct Row {
        std::int32_t nr;
        const char *naam;
        int p;
    };
    const Row rows[] = {{0, "Default", 100},
                        {-1, "Constant vermogen", 100},
                        {-2, "~Constante stroom", 50},
                        {-3, "Constante impedantie", 0}};
    for (std::size_t i = 0; i < gedragen.size(); ++i) {
        SCOPED_TRACE(rows[i].naam);
        EXPECT_EQ(gedragen[i]->Nr, rows[i].nr);
        EXPECT_EQ(gedragen[i]->Naam, rows[i].naam);
        EXPECT_EQ(gedragen[i]->ConstP, rows[i].p);
        EXPECT_EQ(gedragen[i]->ConstQ, rows[i].p);
        EXPECT_FALSE(gedragen[i]->Deleted);
        EXPECT_EQ(BuiltInGedrag(rows[i].nr), gedragen[i]);
    }
    EXPECT_EQ(BuiltInGedrag(1), nullptr);
    EXPECT_EQ(BuiltInGedrag(-4), nullptr);
}

TEST(BuiltIns, GrowthsHaveTheirPercentEveryYear)
{
    const auto &groeien = BuiltInGroeien();
    const std::int32_t numbers[] = {0, -1, -2, -3, -4, -5, -15};
    ASSERT_EQ(groeien.size(), std::size(numbers));
    for (std::size_t i = 0; i < groeien.size(); ++i) {
        const TGroei &g = *groeien[i];
        SCOPED_TRACE(g.Naam);
        EXPECT_EQ(g.Nr, numbers[i]);
        EXPECT_FALSE(g.Deleted);
        EXPECT_EQ(g.GroeiSoort, bgExponentieel);
        // -1 .. -5 grow by that many percent, -15 by 1.5, 0 not at all.
        const double percent = g.Nr == -15 ? 1.5 : -g.Nr;
        for (int year = 1; year <= 30; ++year) {
            ASSERT_EQ(g.Groei[year], percent) << year;
        }
        for (int year = 0; year <= 30; ++year) {
            ASSERT_EQ(g.Schaling[year], 1.0) << year;
        }
    }
    EXPECT_EQ(groeien[0]->Naam, "Geen");
    EXPECT_EQ(groeien[1]->Naam, "1 % per jaar");
    EXPECT_EQ(groeien[5]->Naam, "5 % per jaar");
    EXPECT_EQ(BuiltInGroei(-15)->Naam, "1,5 % per jaar");
    for (std::int32_t nr = -14; nr <= -6; ++nr) {
        EXPECT_EQ(BuiltInGroei(nr), nullptr) << nr;
    }
    EXPECT_EQ(BuiltInGroei(1), nullptr);
}

TEST(BuiltIns, DefaultProfile)
{
    TPatroon *p = BuiltInPatroon();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(BuiltInPatroon(0), p);
    EXPECT_EQ(BuiltInPatroon(1), nullptr);
    EXPECT_EQ(p->Nr, 0);
    EXPECT_EQ(p->Naam, "Default");
    EXPECT_FALSE(p->Deleted);
    ASSERT_NE(p->PatroonType, nullptr);
    const TPatroonType &t = *p->PatroonType;
    EXPECT_TRUE(t.Naam.empty());
    EXPECT_FALSE(t.Voorkeur);
    EXPECT_EQ(t.Soort, 250);
    for (int i = 1; i <= 3456; ++i) {
        ASSERT_EQ(t.f[i], 1.0) << i;
    }
}

TEST(BuiltIns, SameObjectsOnEveryCall)
{
    EXPECT_EQ(&BuiltInGedragen(), &BuiltInGedragen());
    EXPECT_EQ(BuiltInGroei(-3), BuiltInGroeien()[3]);
    EXPECT_EQ(BuiltInPatroon(), BuiltInPatroon(0));
}

TEST(Libraries, StartEmptyAndOwnTheirTypes)
{
    EXPECT_TRUE(KabeltypeLibrary.empty());
    EXPECT_TRUE(PatroonTypeLibrary.empty());
    KabeltypeLibrary.push_back(std::make_unique<TKabeltype>());
    PatroonTypeLibrary.push_back(std::make_unique<TPatroonType>());
    KabeltypeLibrary.clear();
    PatroonTypeLibrary.clear();
}

} // namespace
} // namespace kelvo
