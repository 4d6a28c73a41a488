// The lines that name the circuits that overlap.

#include "model/calcutils.h"
#include "model/circuitoverlap.h"
#include "model/data.h"
#include "model/deleted.h"
#include "model/kopie.h"
#include "model/naming.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "model/objref.h"

#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <string>
#include <utility>

namespace kelvo {
namespace {

// ---------------------------------------------------------------------------------------------
// Overlapping circuits

TEST(OverlapTest, EachPairOnceInListOrderDeletedLeftOut)
{
    auto netwerk = NieuwNetwerk();
    netwerk->Omgeving->Lay = lBurriedNoDrying;
    TSheet sheet;
    auto add = [&](std::uint8_t soort, const std::string &naam, double x, bool deleted) {
        auto tak = CreateTak(netwerk.get(), soort);
        tak->Naam = naam;
        AddTakPresentatie(*tak, &sheet)->Deleted = deleted;
        if (auto *c = dynamic_cast<TCircuit *>(tak.get())) {
            c->Kabeltype->n_cond = 3;
            c->Kabeltype->D_ext = 100;
            c->Xpos[0] = x;
            c->Depth[0] = 1000;
        }
        netwerk->TakLijst.push_back(std::move(tak));
    };
    add(tsCircuit, "P", 0, false);
    add(tsVerbinding, "L", 0, false);
    add(tsCircuit, "Q", 50, false);
    add(tsCircuit, "D", 0, true);
    add(tsCircuit, "R", 20, false);
    add(tsCircuit, "Ver", 5000, false);

    TStringList lines{"eerder"};
    FindOverlappingCircuits(*netwerk, lines);
    const TStringList expected{
        "eerder",
        "Circuit P [1] overlapt met Circuit Q [2]",
        "Circuit P [1] overlapt met Circuit R [4]",
        "Circuit Q [2] overlapt met Circuit R [4]",
    };
    EXPECT_EQ(lines, expected);

    // A circuit too large for drawing units is passed over; the other pairs are still listed.
    add(tsCircuit, "Reus", 0, false);
    static_cast<TCircuit &>(*netwerk->TakLijst.back()).Kabeltype->D_ext = 1E300;
    lines = {"eerder"};
    EXPECT_NO_THROW(FindOverlappingCircuits(*netwerk, lines));
    EXPECT_EQ(lines, expected);
}

// Two three-core circuits of 68.3 mm whose stored X lie one diameter apart: buried they touch
// and are named (noun, name and number, nothing more); in air, in a trough too, they have no
// place of their own (both are drawn on the one support of the location), so nothing is said.
struct OverlapLayingCase {
    const char *name;
    TLay lay;
    bool trough;
    bool named;
};

void PrintTo(const OverlapLayingCase &c, std::ostream *out)
{
    *out << c.name;
}

class OverlapByLaying : public ::testing::TestWithParam<OverlapLayingCase> {};

TEST_P(OverlapByLaying, OnlyCircuitsWithAPlaceOfTheirOwnAreCompared)
{
    auto netwerk = NieuwNetwerk();
    netwerk->Omgeving->Lay = GetParam().lay;
    netwerk->Omgeving->Geul.CableInTrough = GetParam().trough;
    TSheet sheet;
    for (const auto &[naam, x] : {std::pair{"Links", 0.0}, std::pair{"Rechts", 68.3}}) {
        auto tak = CreateTak(netwerk.get(), tsCircuit);
        tak->Naam = naam;
        AddTakPresentatie(*tak, &sheet);
        auto &c = static_cast<TCircuit &>(*tak);
        c.Kabeltype->n_cond = 3;
        c.Kabeltype->D_ext = 68.3;
        c.D_ext_ast = 68.3;
        c.CableConfig = cThreeCore;
        c.ConfigAir = caSingle;
        c.Xpos[0] = x;
        c.Depth[0] = 1000;
        netwerk->TakLijst.push_back(std::move(tak));
    }

    TStringList lines;
    const std::size_t count = FindOverlappingCircuits(*netwerk, lines);
    if (GetParam().named) {
        EXPECT_EQ(count, 1u);
        EXPECT_EQ(lines, TStringList{"Circuit Links [1] overlapt met Circuit Rechts [2]"});
    } else {
        EXPECT_EQ(count, 0u);
        EXPECT_EQ(lines, TStringList{});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layings, OverlapByLaying,
    ::testing::Values(OverlapLayingCase{"Buried", lBurriedNoDrying, false, true},
                      OverlapLayingCase{"BuriedMayDry", lBurriedPartialDrying, false, true},
                      OverlapLayingCase{"LayingNotChosen", lNone, false, true},
                      OverlapLayingCase{"AirNoSun", lNoSolar, false, false},
                      OverlapLayingCase{"AirSun", lSolar, false, false},
                      OverlapLayingCase{"TroughInAir", lNoSolar, true, false}),
    [](const ::testing::TestParamInfo<OverlapLayingCase> &info) { return info.param.name; });

// The search as it first was: every pair of circuits in list order, both rectangles worked out
// anew for each pair. The faster search must give the same lines.
TStringList OverlapsPairByPair(const TNetwerk &netwerk)
{
    TStringList lines;
    if (IsOmgevingInAir(*netwerk.Omgeving)) {
        return lines; // circuits in air have no place of their own
    }
    const auto &taks = netwerk.TakLijst;
    for (std::size_t i = 0; i + 1 < taks.size(); ++i) {
        for (std::size_t j = i + 1; j < taks.size(); ++j) {
            if (IsTakDeleted(*taks[i]) || IsTakDeleted(*taks[j])) {
                continue;
            }
            bool overlap = false;
            try {
                overlap = CircuitsOverlap(*netwerk.Omgeving, taks[i].get(), taks[j].get());
            } catch (const IntOverflowError &) {
            } catch (const RangeError &) {
            }
            if (overlap) {
                lines.push_back(DescribeObjectFlags(taks[i].get(), dfNoun | dfNaam | dfNr, true) +
                                " overlapt met " +
                                DescribeObjectFlags(taks[j].get(), dfNoun | dfNaam | dfNr, true));
            }
        }
    }
    return lines;
}

// Random locations crowded enough that many circuits overlap: three-core and single-core cables
// (trefoil, flat, in ducts), lines, deleted circuits, a circuit too large for drawing units and
// ones with a negative diameter, whose rectangles are turned inside out.
TEST(OverlapTest, SameLinesAsPairByPairOnRandomLocations)
{
    std::mt19937 rng(20240611);
    auto uniform = [&rng](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng);
    };
    auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    const TLay lays[] = {lBurriedNoDrying, lNoSolar, lNone};
    for (int round = 0; round < 60; ++round) {
        auto netwerk = NieuwNetwerk();
        netwerk->Omgeving->Lay = lays[round % 3];
        TSheet sheet;
        const int count = 1 + pick(round < 50 ? 120 : 400);
        const double spread = uniform(200, 20000);
        for (int k = 0; k < count; ++k) {
            const bool line = pick(12) == 0;
            auto tak = CreateTak(netwerk.get(), line ? tsVerbinding : tsCircuit);
            tak->Naam = "C" + std::to_string(k);
            tak->Nr = k + 1;
            AddTakPresentatie(*tak, &sheet)->Deleted = pick(10) == 0;
            if (auto *c = dynamic_cast<TCircuit *>(tak.get())) {
                const bool threeCore = pick(2) == 0;
                c->Kabeltype->n_cond = threeCore ? 3 : 1;
                c->Kabeltype->D_ext = pick(15) == 0 ? -uniform(10, 100) : uniform(20, 150);
                c->CableConfig = threeCore      ? cThreeCore
                                 : pick(2) == 0 ? cSingleTrefoil
                                                : cSingleFlat;
                c->ConfigAir = pick(2) == 0 ? ca3TouchingH : ca2SpacedV;
                c->Distance = uniform(0, 300);
                c->Xpos[0] = uniform(-spread, spread);
                c->Depth[0] = uniform(500, 500 + spread / 4);
                if (pick(3) == 0) {
                    c->Buis.CableInDuct = true;
                    c->Buis.DductInt = c->Kabeltype->D_ext + 10;
                    c->Buis.DductExt = c->Kabeltype->D_ext + 30;
                }
                if (pick(40) == 0) {
                    c->Kabeltype->D_ext = 1E300;
                }
            }
            netwerk->TakLijst.push_back(std::move(tak));
        }
        const TStringList expected = OverlapsPairByPair(*netwerk);

        TStringList lines{"eerder"};
        EXPECT_EQ(FindOverlappingCircuits(*netwerk, lines), expected.size());
        lines.erase(lines.begin());
        ASSERT_EQ(lines, expected) << "round " << round;

        // Fewer lines: the first ones of the same order, and still the count of all pairs.
        for (const std::size_t most : {std::size_t{0}, std::size_t{1}, std::size_t{7}}) {
            TStringList first;
            EXPECT_EQ(FindOverlappingCircuits(*netwerk, first, most), expected.size());
            const TStringList head(
                expected.begin(),
                expected.begin() + static_cast<std::ptrdiff_t>(std::min(most, expected.size())));
            EXPECT_EQ(first, head) << "round " << round << ", at most " << most;
        }
    }
}

} // namespace
} // namespace kelvo
