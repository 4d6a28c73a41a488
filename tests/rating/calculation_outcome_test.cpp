// What a location-level calculation leaves in its circuits and says beside its results: a circuit
// without a sound result keeps no number that could pass for one (the neighbours of a conductor
// that runs away, the circuits of a refused location), a heat source held at its temperature that
// takes heat in is named with what it takes in, and a spare circuit at 0 A in air makes nobody lie
// together with it.

#include "location_testutil.h"
#include "model/calcutils.h"
#include "model/opties.h"
#include "rating/kabel.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kelvo {
namespace {

using namespace solvertest;

LocationOutcome Calculate(Capture &cap, TNetwerk &net, bool maxCurrent)
{
    return maxCurrent ? MaxCurrents(cap, net) : Temperatures(cap, net);
}

// No result records, every temperature and the heat the mark of a failure, no mark of a
// calculation: nothing a table, label, report or macro could show as a result.
void ExpectNoNumber(const TCircuit &c)
{
    SCOPED_TRACE(c.Naam);
    EXPECT_EQ(c.Results, nullptr);
    EXPECT_EQ(c.IEC287_Values, nullptr);
    EXPECT_FALSE(c.Resultaten.contains(bTemp));
    EXPECT_FALSE(c.Resultaten.contains(bStroom));
    for (const TThetaArray *a :
         {&c.ThetaCond, &c.ThetaShe, &c.ThetaArm, &c.ThetaServ, &c.ThetaDuct}) {
        for (int k = 0; k <= 3; ++k) {
            EXPECT_EQ((*a)[k], -1.0) << k;
        }
    }
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(c.Wtot[k], -1.0) << k;
    }
}

// ---------------------------------------------------------------------------------------------
// A conductor that runs away: every circuit of the location is without a sound result, the
// neighbours too (their temperatures follow from a heat that has no steady state).

struct RunawayCase {
    std::string name;
    TKabeltype type;
    TCableConfig formation;
    std::vector<double> currents; // one circuit each, 300 mm apart
};

class NeighboursOfARunaway : public testing::TestWithParam<RunawayCase> {};

TEST_P(NeighboursOfARunaway, KeepNoNumber)
{
    const RunawayCase &rc = GetParam();
    for (const bool earlierResults : {false, true}) {
        SCOPED_TRACE(earlierResults ? "after a calculation that succeeded" : "first calculation");
        Capture cap;
        auto net = NewLocation(lBurriedNoDrying);
        net->Omgeving->ThetaAmb_Ondergronds = 7.0;
        std::vector<TCircuit *> circuits;
        for (std::size_t i = 0; i < rc.currents.size(); ++i) {
            circuits.push_back(&AddCircuit(*net, rc.type, rc.formation,
                                           300.0 * static_cast<double>(i), 1100.0, 100.0));
        }
        if (earlierResults) {
            ASSERT_TRUE(Calculate(cap, *net, false).ok);
            ASSERT_NE(circuits.front()->Results, nullptr);
        }
        for (std::size_t i = 0; i < circuits.size(); ++i) {
            circuits[i]->Stroom = rc.currents[i];
        }
        const LocationOutcome r = Calculate(cap, *net, false);
        EXPECT_FALSE(r.ok);
        ASSERT_FALSE(cap.messages.empty());
        EXPECT_NE(cap.messages.back().find("de geleidertemperatuur loopt weg"), std::string::npos)
            << cap.messages.back();
        for (const TCircuit *c : circuits) {
            ExpectNoNumber(*c);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NeighboursOfARunaway,
    testing::Values(
        RunawayCase{"MiddleTrefoilFarOverloaded", Cable10kV(), cSingleTrefoil, {300, 9000, 300}},
        RunawayCase{"EveryTrefoilOverloaded", Cable10kV(), cSingleTrefoil, {1500, 1500, 1500}},
        RunawayCase{"LoadedThreeCoreBesideARunaway", CableLv(), cThreeCore, {2000, 150}},
        RunawayCase{"LoadedBeltedBesideARunaway", CablePaper(), cThreeCore, {150, 1500, 150}}),
    [](const auto &info) { return info.param.name; });

// A location the calculation refuses leaves no circuit a number: no laying, several circuits in
// the sun.
TEST(RefusedLocation, LeavesNoCircuitANumber)
{
    for (const TLay lay : {lNone, lSolar}) {
        for (const bool maxCurrent : {false, true}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(lay)) + (maxCurrent ? " max" : " temp"));
            Capture cap;
            auto net = NewLocation(lay);
            TCircuit &a = AddCircuit(*net, CableLv(), cThreeCore, 0.0, -300.0, 100.0, 70);
            TCircuit &b = AddCircuit(*net, CableLv(), cThreeCore, 300.0, -300.0, 100.0, 70);
            a.ConfigAir = caSingle;
            b.ConfigAir = caSingle;
            EXPECT_FALSE(Calculate(cap, *net, maxCurrent).ok);
            EXPECT_FALSE(cap.messages.empty());
            ExpectNoNumber(a);
            ExpectNoNumber(b);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// A heat source held at its temperature gives off what brings it there: where its surroundings
// are warmer, it takes heat in, cools them and raises the ratings beside it. That is named.

TEST(HeldHeatSource, TakingHeatInIsNamedWithWhatItTakesIn)
{
    for (const bool maxCurrent : {false, true}) {
        for (const double held : {20.0, 90.0}) {
            SCOPED_TRACE(std::to_string(held) + (maxCurrent ? " degC, max current" : " degC"));
            Capture cap;
            auto net = NewLocation(lBurriedNoDrying);
            AddCircuit(*net, Cable10kV(), cSingleTrefoil, -150.0, 1000.0, 300.0);
            AddCircuit(*net, Cable10kV(), cSingleTrefoil, 150.0, 1000.0, 300.0);
            TCircuit &source = AddHeatSource(*net, 110.0, 0.0, 1300.0, 0.0);
            source.Naam = "Koeling";
            source.bWarmteBronWarmte = false;
            source.WarmteBronTemp = held;
            const LocationOutcome r = Calculate(cap, *net, maxCurrent);
            ASSERT_TRUE(r.ok);
            ASSERT_NE(source.Results, nullptr);
            EXPECT_NEAR(source.ThetaCond[1], held, 1e-6);
            const double takenIn = -3.0 * source.HeldSourceHeat;
            if (held > 50.0) {
                // Warmer than its surroundings: it gives heat off, as a source does.
                EXPECT_LT(takenIn, 0.0);
                EXPECT_TRUE(r.warnings.empty());
                continue;
            }
            ASSERT_GT(takenIn, 1.0);
            EXPECT_NEAR(source.Wtot[1], -takenIn, 1e-9);
            char amount[32];
            std::snprintf(amount, sizeof amount, "%.1f", takenIn);
            EXPECT_EQ(r.warnings, TStringList{"Circuit Koeling [3]: wordt op 20.0 °C gehouden en "
                                              "neemt daarvoor " +
                                              std::string(amount) +
                                              " W/m warmte op uit een warmere omgeving."});
        }
    }
}

// ---------------------------------------------------------------------------------------------
// In air the circuits of a location lie together; a spare circuit at 0 A gives off no heat, so
// the loaded circuit beside it is calculated by its own arrangement, as alone, and the spare is
// named: its temperatures leave the heat of the other out. Rated, the spare carries a current
// and gives off heat: then the two lie together, and their arrangement must describe that.
TEST(SpareCircuitInAir, DoesNotMakeTheLoadedOneLieTogetherWithIt)
{
    const auto location = [](bool spare) {
        auto net = NewLocation(lNoSolar);
        AddCircuit(*net, CableLv(), cThreeCore, 0.0, -300.0, 150.0, 70).ConfigAir = caSingle;
        if (spare) {
            TCircuit &s = AddCircuit(*net, CableLv(), cThreeCore, 0.0, -300.0, 0.0, 70);
            s.ConfigAir = caSingle;
            s.Naam = "Reserve";
        }
        return net;
    };
    Capture cap;
    auto alone = location(false);
    ASSERT_TRUE(Calculate(cap, *alone, false).ok);
    const double aloneConductor = Circuits(*alone).front()->ThetaCond[0];

    auto withSpare = location(true);
    const LocationOutcome r = Calculate(cap, *withSpare, false);
    ASSERT_TRUE(r.ok) << (cap.messages.empty() ? "" : cap.messages.front());
    const TCircuit &loaded = *Circuits(*withSpare)[0];
    const TCircuit &spare = *Circuits(*withSpare)[1];
    EXPECT_EQ(loaded.ThetaCond[0], aloneConductor);
    EXPECT_NEAR(spare.ThetaCond[0], withSpare->Omgeving->ThetaAmb_Bovengronds, 1e-9);
    EXPECT_EQ(r.warnings,
              TStringList{"Circuit Reserve [2]: geeft geen warmte af en is berekend zonder de "
                          "warmte van de andere circuits in de lucht."});

    Capture rated;
    EXPECT_FALSE(Calculate(rated, *withSpare, true).ok);
    ASSERT_EQ(rated.messages.size(), 1u);
    EXPECT_NE(rated.messages[0].find("de circuits liggen samen in de lucht"), std::string::npos);
}

} // namespace
} // namespace kelvo
