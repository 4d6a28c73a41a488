// The placement of a sheet's labels kept between paints and pointer moves: after every kind of
// change to what the labels depend on it is the placement worked out afresh, and without a
// change it is not worked out again.

#include "editing/labelcache.h"
#include "editing/labelplacement.h"
#include "editing_testutil.h"

#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace kelvo {
namespace {

using namespace editingtest;

class KeptLabels : public ::testing::Test {
protected:
    void SetUp() override
    {
        net = NieuwNetwerk();
        net->Omgeving->Lay = lBurriedNoDrying;
        sheet = AddSheet(*net, "Blad");
        other = AddSheet(*net, "Blad 2");
        // A row of circuits closer than their labels are wide: most labels move or are left out.
        for (int i = 0; i < 12; ++i) {
            TCircuit *c = AddCircuit(*net, "Kring " + std::to_string(i + 1), 160.0 * i,
                                     1000 + 40 * (i % 3), sheet);
            c->EditStrings = {c->Naam, "Voeding wijk " + std::to_string(i), "3x240 Al"};
            c->ResultStrings = {c->Naam, "62,1 °C"};
            c->StoringStrings = {"Te heet"};
            Of(c).TekstGrootte = 40;
            circuits.push_back(c);
        }
        MarkPresent(AddTakPresentatie(*circuits[0], other));
    }
    static TTakPresentatie &Of(TTak *c, std::size_t i = 0)
    {
        return static_cast<TTakPresentatie &>(*c->Presentaties[i]);
    }

    std::unique_ptr<TNetwerk> net;
    TSheet *sheet = nullptr;
    TSheet *other = nullptr;
    std::vector<TCircuit *> circuits;
};

// Random changes of every kind, one after the other: after each, the kept placement is the one
// worked out afresh, and the changes did move labels (a placement kept past them would show
// labels where they no longer belong). Asked again without a change, it is not worked out.
TEST_F(KeptLabels, FollowEveryChangeOfTheSheet)
{
    std::mt19937 random(105);
    const auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    const auto some = [&] { return circuits[pick(circuits.size())]; };
    const std::vector<std::pair<const char *, std::function<void()>>> changes{
        {"a circuit moved", [&] { some()->Xpos[0] += 80.0 * (pick(2) == 0 ? -1 : 1); }},
        {"a circuit deeper", [&] { some()->Depth[0] += 60; }},
        {"a thicker cable", [&] { some()->D_ext_ast += 40; }},
        {"a longer label", [&] { some()->EditStrings.push_back("Extra regel met meer tekst"); }},
        {"a label shortened", [&] { some()->EditStrings.resize(1); }},
        {"other results",
         [&] {
             some()->ResultStrings = {"Uitgevallen", "Geen stroom"};
         }},
        {"a label's offsets", [&] { Of(some()).StringsY = -200 + static_cast<int>(pick(400)); }},
        {"a label's size", [&] { Of(some()).TekstGrootte = 20 + static_cast<int>(pick(60)); }},
        {"a label hidden",
         [&] {
             TTakPresentatie &p = Of(some());
             p.GeenTekst = !p.GeenTekst;
         }},
        {"a circuit hidden",
         [&] {
             TTakPresentatie &p = Of(some());
             p.Visible = !p.Visible;
         }},
        {"the list reordered",
         [&] { std::swap(net->TakLijst[0], net->TakLijst[pick(net->TakLijst.size())]); }},
        {"a circuit added",
         [&] {
             TCircuit *c =
                 AddCircuit(*net, "Nieuw", 80.0 * static_cast<double>(pick(20)), 1000, sheet);
             c->EditStrings = {"Nieuwe kring", "3x150 Cu"};
             Of(c).TekstGrootte = 40;
         }},
        {"a circuit deleted",
         [&] {
             if (net->TakLijst.size() > 6) {
                 net->TakLijst.erase(net->TakLijst.begin() +
                                     static_cast<std::ptrdiff_t>(pick(net->TakLijst.size())));
             }
         }},
    };

    SheetLabelCache kept;
    bool result = false;
    TSheet *shown = sheet;
    int moves = 0;
    CircuitLabelShifts before = StackCircuitLabels(*net, shown, result);
    EXPECT_EQ(kept.Shifts(*net, shown, result), before);
    for (int step = 0; step < 300; ++step) {
        std::string what;
        switch (pick(8)) {
        case 0:
            result = !result;
            what = "the mode";
            break;
        case 1:
            shown = shown == sheet ? other : sheet;
            what = "the sheet";
            break;
        default: {
            const auto &change = changes[pick(changes.size())];
            change.second();
            what = change.first;
            circuits.clear();
            for (const auto &tak : net->TakLijst) {
                circuits.push_back(static_cast<TCircuit *>(tak.get()));
            }
            break;
        }
        }
        SCOPED_TRACE(std::to_string(step) + ": " + what);
        const CircuitLabelShifts fresh = StackCircuitLabels(*net, shown, result);
        moves += fresh != before ? 1 : 0;
        const std::int64_t placements = kept.Placements();
        ASSERT_EQ(kept.Shifts(*net, shown, result), fresh);
        ASSERT_EQ(kept.Shifts(*net, shown, result), fresh);
        EXPECT_LE(kept.Placements(), placements + 1) << "worked out again without a change";
        before = fresh;
    }
    EXPECT_GE(moves, 100);
}

// The pointer moving over a sheet and paints changing nothing: one placement, however often it
// is asked for; the zoom and the view do not enter it.
TEST_F(KeptLabels, AreWorkedOutOnceWhileNothingChanges)
{
    SheetLabelCache kept;
    for (int i = 0; i < 50; ++i) {
        sheet->NetwerkSheet.Z = 0.1f + 0.05f * static_cast<float>(i);
        sheet->NetwerkSheet.M = {i * 10, i * 5};
        kept.Shifts(*net, sheet, false);
    }
    EXPECT_EQ(kept.Placements(), 1);
    kept.Clear();
    kept.Shifts(*net, sheet, false);
    EXPECT_EQ(kept.Placements(), 2);
}

} // namespace
} // namespace kelvo
