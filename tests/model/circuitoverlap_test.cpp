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

// The search gives the lines of the pair-by-pair search, after the lines already in the list,
// and the number of all pairs; asked for fewer lines, the first ones of the same order.
void ExpectSameLinesAsPairByPair(const TNetwerk &netwerk, const std::string &where)
{
    const TStringList expected = OverlapsPairByPair(netwerk);

    TStringList lines{"eerder"};
    EXPECT_EQ(FindOverlappingCircuits(netwerk, lines), expected.size()) << where;
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "eerder") << where;
    lines.erase(lines.begin());
    ASSERT_EQ(lines, expected) << where;

    for (const std::size_t most : {std::size_t{0}, std::size_t{1}, std::size_t{7}}) {
        TStringList first;
        EXPECT_EQ(FindOverlappingCircuits(netwerk, first, most), expected.size()) << where;
        const TStringList head(expected.begin(),
                               expected.begin() +
                                   static_cast<std::ptrdiff_t>(std::min(most, expected.size())));
        EXPECT_EQ(first, head) << where << ", at most " << most;
    }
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
        ExpectSameLinesAsPairByPair(*netwerk, "round " + std::to_string(round));
    }
}

// A buried circuit of a whole-millimetre cable at a whole-millimetre place, so that rectangles
// can be made to touch exactly.
TCircuit &AddCircuit(TNetwerk &netwerk, TSheet &sheet, int nr, TCableConfig config, double dExt,
                     double x, double depth)
{
    auto tak = CreateTak(&netwerk, tsCircuit);
    tak->Naam = "C" + std::to_string(nr);
    tak->Nr = nr;
    AddTakPresentatie(*tak, &sheet);
    auto &c = static_cast<TCircuit &>(*tak);
    c.Kabeltype->n_cond = config == cThreeCore ? 3 : 1;
    c.Kabeltype->D_ext = dExt;
    c.CableConfig = config;
    c.Distance = dExt;
    c.Xpos[0] = x;
    c.Depth[0] = depth;
    netwerk.TakLijst.push_back(std::move(tak));
    return c;
}

// Piles: hundreds of circuits on a few spots, most of them copies of a few cables (the same
// rectangles), some of another size, some deleted, a few far away, in shuffled list order.
TEST(OverlapTest, SameLinesAsPairByPairOnPiledLocations)
{
    std::mt19937 rng(20261217);
    auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    const TCableConfig configs[] = {cThreeCore, cSingleTrefoil, cSingleFlat};
    for (int round = 0; round < 24; ++round) {
        auto netwerk = NieuwNetwerk();
        netwerk->Omgeving->Lay = lBurriedNoDrying;
        TSheet sheet;
        const int spots = 1 + round % 3;
        const int shapes = 1 + pick(4);
        const int count = round == 0 ? 2 : 1 + pick(round < 20 ? 200 : 600);
        for (int k = 0; k < count; ++k) {
            const int spot = pick(spots);
            const int shape = pick(shapes);
            const bool own = pick(10) == 0; // a cable of a size of its own
            const bool far = pick(25) == 0;
            TCircuit &c = AddCircuit(*netwerk, sheet, k + 1, configs[(shape + round) % 3],
                                     own ? 20.0 + pick(200) : 40.0 + 25.0 * shape,
                                     far ? 100000.0 + 1000.0 * pick(5) : 90.0 * spot, 1000.0);
            if (pick(12) == 0) {
                c.Presentaties.front()->Deleted = true;
            }
            if (pick(50) == 0) {
                c.Kabeltype->D_ext = -40.0; // turned inside out: meets nothing, not even a copy
            }
        }
        ExpectSameLinesAsPairByPair(*netwerk, "round " + std::to_string(round));
    }
}

// Rectangles that touch edge to edge count as meeting; one millimetre apart they do not. A grid
// of equal circuits as far apart as their rectangles are wide and high, or a millimetre more,
// copies on some of the places.
struct TouchingCase {
    const char *name;
    TCableConfig config;
    std::int32_t gap; // between the rectangles of neighbouring places
};

void PrintTo(const TouchingCase &c, std::ostream *out)
{
    *out << c.name;
}

class OverlapTouching : public ::testing::TestWithParam<TouchingCase> {};

TEST_P(OverlapTouching, SameLinesAsPairByPair)
{
    const TouchingCase &t = GetParam();
    auto netwerk = NieuwNetwerk();
    netwerk->Omgeving->Lay = lBurriedNoDrying;
    TSheet sheet;
    constexpr double D = 60.0;
    // The box of the rectangles of one circuit: the grid's step.
    TCircuit &probe = AddCircuit(*netwerk, sheet, 0, t.config, D, 0.0, 1000.0);
    const OverlapRects rects = GetOverlapRects(*netwerk->Omgeving, probe);
    TRect box = rects.Rects[0];
    for (std::size_t k = 1; k < rects.Count; ++k) {
        box.Left = std::min(box.Left, rects.Rects[k].Left);
        box.Top = std::min(box.Top, rects.Rects[k].Top);
        box.Right = std::max(box.Right, rects.Rects[k].Right);
        box.Bottom = std::max(box.Bottom, rects.Rects[k].Bottom);
    }
    netwerk->TakLijst.clear();
    int nr = 0;
    std::size_t copyPairs = 0;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 5; ++col) {
            const int copies = 1 + (row + col) % 3;
            copyPairs += static_cast<std::size_t>(copies * (copies - 1) / 2);
            for (int copy = 0; copy < copies; ++copy) {
                AddCircuit(*netwerk, sheet, ++nr, t.config, D,
                           col * double(box.Right - box.Left + t.gap),
                           1000.0 + row * double(box.Bottom - box.Top + t.gap));
            }
        }
    }
    ExpectSameLinesAsPairByPair(*netwerk, t.name);
    // The copies on one place meet each other; neighbouring places meet when they touch.
    TStringList lines;
    const std::size_t count = FindOverlappingCircuits(*netwerk, lines);
    if (t.gap == 0) {
        EXPECT_GT(count, copyPairs);
    } else {
        EXPECT_EQ(count, copyPairs);
    }
}

INSTANTIATE_TEST_SUITE_P(Edges, OverlapTouching,
                         ::testing::Values(TouchingCase{"ThreeCoreTouching", cThreeCore, 0},
                                           TouchingCase{"ThreeCoreApart", cThreeCore, 1},
                                           TouchingCase{"FlatTouching", cSingleFlat, 0},
                                           TouchingCase{"FlatApart", cSingleFlat, 1},
                                           TouchingCase{"TrefoilTouching", cSingleTrefoil, 0},
                                           TouchingCase{"TrefoilApart", cSingleTrefoil, 1}),
                         [](const ::testing::TestParamInfo<TouchingCase> &info) {
                             return info.param.name;
                         });

} // namespace
} // namespace kelvo
