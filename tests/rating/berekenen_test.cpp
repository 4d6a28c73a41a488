#include "model/calcutils.h"
#include "model/opties.h"
#include "rating/berekenen.h"
#include "rating/kabel.h"
#include "solver_testutil.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace kelvo {
namespace {

using namespace solvertest;

constexpr const char *PartialDryingRefusal =
    "Gedeeltelijke uitdroging niet mogelijk bij meer dan één circuit. Geen "
    "geldige uitkomst voor Circuit 1 en Circuit 2: gedeeltelijke "
    "gronduitdroging wordt alleen berekend voor één circuit per locatie; "
    "bereken elk circuit in een eigen locatie, of kies een ligging zonder "
    "gedeeltelijke gronduitdroging.";

// The values a calculation leaves on a circuit.
std::vector<double> State(const TCircuit &c)
{
    std::vector<double> v{c.Current_runtime};
    for (int i = 0; i <= 3; ++i) {
        v.push_back(c.ThetaCond[i]);
        v.push_back(c.ThetaShe[i]);
        v.push_back(c.ThetaServ[i]);
    }
    for (int i = 1; i <= 3; ++i) {
        v.push_back(c.Wtot[i]);
        v.push_back(c.lambda_1[i]);
    }
    return v;
}

std::vector<std::vector<double>> States(const TNetwerk &net)
{
    std::vector<std::vector<double>> all;
    for (const TCircuit *c : net.Omgeving->CircuitList) {
        all.push_back(State(*c));
    }
    return all;
}

// Two buried 10 kV trefoil circuits 600 mm apart under the given laying.
std::unique_ptr<TNetwerk> TwoBuried(TLay lay)
{
    auto net = NewLocation(lay);
    AddCircuit(*net, Cable10kV(), cSingleTrefoil, 0.0, 800.0, 250.0);
    AddCircuit(*net, Cable10kV(), cSingleTrefoil, 600.0, 800.0, 200.0);
    ListAll(*net);
    return net;
}

// ---------------------------------------------------------------------------------------------
// Paths

TEST(BerekenEntries, AnEmptyListComputesAndShowsNothing)
{
    Capture cap;
    auto net = NewLocation(lBurriedNoDrying);
    TCircuit &c = AddCircuit(*net, CableLv(), cThreeCore, 0.0, 700.0, 100.0, 70);
    c.ThetaCond[0] = 77.0;
    c.Current_runtime = 12.0;
    net->Omgeving->CircuitList.clear();
    const std::vector<double> before = State(c);

    EXPECT_EQ(BerekenTemperaturen(cap.context, *net->Omgeving, false, 1.0), BerekenUitkomst::Leeg);
    EXPECT_EQ(BerekenMaximaleStroom(cap.context, *net->Omgeving, false, true, 1.0),
              BerekenUitkomst::Leeg);
    EXPECT_EQ(BerekenSondeTemperatuur(cap.context, *net->Omgeving), BerekenUitkomst::Leeg);
    EXPECT_TRUE(cap.messages.empty());
    EXPECT_EQ(State(c), before);
}

TEST(BerekenEntries, OneBuriedCircuitGoesToTheEnvironment)
{
    // A three-core cable gets no rise from its own slot: in probe mode the environment leaves
    // exactly the ground temperature at it, where the lone-circuit solver would heat it.
    Capture cap;
    auto net = NewLocation(lBurriedNoDrying);
    TCircuit &c = AddCircuit(*net, CableLv(), cThreeCore, 0.0, 700.0, 100.0, 70);
    ListAll(*net);
    EXPECT_EQ(BerekenTemperaturen(cap.context, *net->Omgeving, true, 1.0),
              BerekenUitkomst::Opgelost);
    EXPECT_EQ(c.ThetaCond[1], 15.0);

    // Without the probe flag the result is the environment's, at the circuit's current.
    auto twin = NewLocation(lBurriedNoDrying);
    TCircuit &t = AddCircuit(*twin, CableLv(), cThreeCore, 0.0, 700.0, 100.0, 70);
    ListAll(*twin);
    c.Current_runtime = 0.0;
    ASSERT_EQ(BerekenTemperaturen(cap.context, *net->Omgeving, false, 1.0),
              BerekenUitkomst::Opgelost);
    ASSERT_EQ(
        CalculateEnvironment(cap.context, t, *twin->Omgeving, true, 1.0, false, false, false, 1),
        RekenOk);
    EXPECT_EQ(State(c), State(t));
    EXPECT_EQ(c.Current_runtime, 100.0);
    EXPECT_GT(c.ThetaCond[0], 15.0);
    EXPECT_TRUE(cap.messages.empty());
}

TEST(BerekenEntries, OneGroupInAirGoesToTheEnvironmentAnotherArrangementIsSolvedAlone)
{
    // Flat cables in free air are refused by the environment only; alone they are solved.
    for (const TConfigAir config : {caGroups, ca3TouchingH}) {
        SCOPED_TRACE(static_cast<int>(config));
        Capture cap;
        auto net = NewLocation(lNoSolar);
        TCircuit &c = AddCircuit(*net, Cable10kV(), cSingleFlat, 0.0, -500.0, 200.0);
        c.ConfigAir = config;
        c.NhorizontalAir = 1;
        c.NverticalAir = 1;
        ListAll(*net);
        const BerekenUitkomst u = BerekenTemperaturen(cap.context, *net->Omgeving, false, 1.0);
        if (config == caGroups) {
            EXPECT_EQ(u, BerekenUitkomst::NietOpgelost);
            ASSERT_EQ(cap.messages.size(), 1u);
            EXPECT_EQ(cap.messages[0].rfind("Alleen drie-aderig of driehoek mogelijk bij geen "
                                            "zoninstraling. Geen geldige uitkomst voor Circuit 1: ",
                                            0),
                      0u)
                << cap.messages[0];
        } else {
            EXPECT_EQ(u, BerekenUitkomst::Opgelost);
            EXPECT_TRUE(cap.messages.empty()) << cap.messages.front();
            EXPECT_GT(c.ThetaCond[0], 25.0);
        }
    }
}

TEST(BerekenEntries, ALockedLoneCircuitKeepsItsCurrentUnlessTheLockIsIgnored)
{
    for (const bool negeer : {false, true}) {
        SCOPED_TRACE(negeer);
        Capture cap;
        auto net = NewLocation(lBurriedPartialDrying);
        TCircuit &c = AddCircuit(*net, Cable10kV(), cSingleTrefoil, 0.0, 800.0, 150.0);
        c.CurrentLock = true;
        c.Current_runtime = 0.0;
        ListAll(*net);
        EXPECT_EQ(BerekenMaximaleStroom(cap.context, *net->Omgeving, false, negeer, 1.0),
                  BerekenUitkomst::Opgelost);
        EXPECT_TRUE(cap.messages.empty());
        if (!negeer) {
            EXPECT_EQ(c.Current_runtime, 150.0);
            EXPECT_LT(c.ThetaCond[0], 60.0);
        } else {
            EXPECT_GT(c.Current_runtime, 200.0);
            EXPECT_NEAR(c.ThetaCond[0], 90.0, 0.5);
        }
    }
}

TEST(BerekenEntries, PartialDryingWithTwoCircuitsIsRefusedWithoutCalcError)
{
    Capture cap;
    auto net = TwoBuried(lBurriedPartialDrying);
    EXPECT_EQ(BerekenTemperaturen(cap.context, *net->Omgeving, false, 1.0),
              BerekenUitkomst::NietOpgelost);
    EXPECT_EQ(BerekenMaximaleStroom(cap.context, *net->Omgeving, false, true, 1.0),
              BerekenUitkomst::NietOpgelost);
    EXPECT_EQ(cap.messages, (std::vector<std::string>{PartialDryingRefusal, PartialDryingRefusal}));
}

// Without a laying nothing can be computed: both entries refuse, one circuit or several, and say
// why; no "CalcError".
TEST(BerekenEntries, ALocationWithoutALayingIsRefusedWithItsReason)
{
    for (const int circuits : {1, 2}) {
        SCOPED_TRACE(circuits);
        auto net = NewLocation(lNone);
        for (int i = 0; i < circuits; ++i) {
            AddCircuit(*net, Cable10kV(), cSingleTrefoil, 600.0 * i, 800.0, 250.0);
        }
        ListAll(*net);
        const std::vector<std::string> why{
            "Geen geldige uitkomst voor Omgeving: de ligging is niet gekozen."};
        Capture temperatures;
        EXPECT_EQ(BerekenTemperaturen(temperatures.context, *net->Omgeving, false, 1.0),
                  BerekenUitkomst::NietOpgelost);
        EXPECT_EQ(temperatures.messages, why);
        Capture current;
        EXPECT_EQ(BerekenMaximaleStroom(current.context, *net->Omgeving, false, true, 1.0),
                  BerekenUitkomst::NietOpgelost);
        EXPECT_EQ(current.messages, why);
    }
}

// A trough in air, reached through the entry of the analyses: the location's commands refuse
// every trough above the ground, so the entry refuses it too, with the same message, whatever
// the trough's size and filling, and leaves the circuit's earlier values alone.
TEST(BerekenEntries, ATroughInAirIsRefusedAsTheLocationRefusesIt)
{
    const std::vector<std::string> why{
        "Circuits in bovengrondse geul worden tijdelijk niet berekend."};
    for (const TLay lay : {lNoSolar, lSolar}) {
        for (const TTroughFilling filling : {tfUnFilled, tfSandFilled, tfNone}) {
            for (const double perimeter : {0.3, 0.5, 1.0, 5.0}) {
                SCOPED_TRACE(testing::Message()
                             << "lay " << static_cast<int>(lay) << " filling "
                             << static_cast<int>(filling) << " perimeter " << perimeter);
                auto net = NewLocation(lay);
                net->Omgeving->ThetaAmb_Bovengronds = 30.0;
                net->Omgeving->Geul.CableInTrough = true;
                net->Omgeving->Geul.TroughFilling = filling;
                net->Omgeving->Geul.Perimeter = perimeter;
                TCircuit &c = AddCircuit(*net, Cable10kV(), cSingleTrefoil, 0.0, -500.0, 300.0);
                c.ConfigAir = ca3Trefoil;
                c.Naam = "In de geul";
                c.ThetaCond[0] = 12.5; // an earlier value: a refusal leaves it
                ListAll(*net);

                TStringList errors;
                TStringList warnings;
                Capture location;
                EXPECT_FALSE(CalculateTemperatures(location.context, *net, nullptr, 0,
                                                   DefaultCalculationOptions(), errors, warnings,
                                                   false));
                EXPECT_EQ(errors, TStringList(why.begin(), why.end()));
                ListAll(*net);

                Capture temperatures;
                EXPECT_EQ(BerekenTemperaturen(temperatures.context, *net->Omgeving, false, 1.0),
                          BerekenUitkomst::NietOpgelost);
                EXPECT_EQ(temperatures.messages, why);
                Capture current;
                EXPECT_EQ(BerekenMaximaleStroom(current.context, *net->Omgeving, false, true, 1.0),
                          BerekenUitkomst::NietOpgelost);
                EXPECT_EQ(current.messages, why);
                Capture probe;
                EXPECT_EQ(BerekenSondeTemperatuur(probe.context, *net->Omgeving),
                          BerekenUitkomst::NietOpgelost);
                EXPECT_EQ(probe.messages, why);
                EXPECT_EQ(c.ThetaCond[0], 12.5);
                EXPECT_EQ(c.Stroom, 300.0);
            }
        }
    }
}

TEST(BerekenEntries, SeveralBuriedCircuitsGetWhatTheLocationLevelEntriesGive)
{
    Capture cap;
    auto guarded = TwoBuried(lBurriedNoDrying);
    auto location = TwoBuried(lBurriedNoDrying);
    TStringList errors;
    TStringList warnings;

    ASSERT_EQ(BerekenTemperaturen(cap.context, *guarded->Omgeving, false, 1.0),
              BerekenUitkomst::Opgelost);
    ASSERT_TRUE(CalculateTemperatures(cap.context, *location, nullptr, 0,
                                      DefaultCalculationOptions(), errors, warnings, false));
    EXPECT_EQ(States(*guarded), States(*location));

    ASSERT_EQ(BerekenMaximaleStroom(cap.context, *guarded->Omgeving, false, true, 1.0),
              BerekenUitkomst::Opgelost);
    ASSERT_TRUE(CalculateMaxCurrents(cap.context, *location, nullptr, 0,
                                     DefaultCalculationOptions(), errors, warnings));
    EXPECT_EQ(States(*guarded), States(*location));
    EXPECT_TRUE(cap.messages.empty());
}

TEST(BerekenEntries, ALockedCurrentInAGroupIsKeptUnlessIgnored)
{
    for (const bool negeer : {false, true}) {
        Capture cap;
        auto net = TwoBuried(lBurriedNoDrying);
        TCircuit &locked = *net->Omgeving->CircuitList.back();
        locked.CurrentLock = true;
        ASSERT_EQ(BerekenMaximaleStroom(cap.context, *net->Omgeving, false, negeer, 1.0),
                  BerekenUitkomst::Opgelost);
        if (negeer) {
            EXPECT_GT(locked.Current_runtime, 300.0);
        } else {
            EXPECT_EQ(locked.Current_runtime, 200.0);
        }
    }
}

TEST(BerekenEntries, InFreeAirEveryListedCircuitIsSolved)
{
    // The environment solves only the circuit handed to it in free air; the entries hand it
    // each one, so both circuits end as the location-level calculation leaves them.
    const auto make = [] {
        auto net = NewLocation(lNoSolar);
        for (int i = 0; i < 2; ++i) {
            TCircuit &c =
                AddCircuit(*net, Cable10kV(), cSingleTrefoil, 0.0, -500.0, i == 0 ? 200.0 : 300.0);
            c.ConfigAir = caGroups;
            c.NhorizontalAir = 2;
            c.NverticalAir = 1;
            c.ShorizontalAir = 300.0;
        }
        ListAll(*net);
        return net;
    };
    Capture cap;
    auto guarded = make();
    auto location = make();
    TStringList errors;
    TStringList warnings;
    ASSERT_EQ(BerekenTemperaturen(cap.context, *guarded->Omgeving, false, 1.0),
              BerekenUitkomst::Opgelost);
    ASSERT_TRUE(CalculateTemperatures(cap.context, *location, nullptr, 0,
                                      DefaultCalculationOptions(), errors, warnings, false));
    EXPECT_EQ(States(*guarded), States(*location));
    for (const TCircuit *c : guarded->Omgeving->CircuitList) {
        EXPECT_GT(c->ThetaCond[0], 25.0);
    }

    ASSERT_EQ(BerekenMaximaleStroom(cap.context, *guarded->Omgeving, false, true, 1.0),
              BerekenUitkomst::Opgelost);
    ASSERT_TRUE(CalculateMaxCurrents(cap.context, *location, nullptr, 0,
                                     DefaultCalculationOptions(), errors, warnings));
    EXPECT_EQ(States(*guarded), States(*location));
    EXPECT_GT(guarded->Omgeving->CircuitList.front()->Current_runtime, 100.0);
    EXPECT_TRUE(cap.messages.empty());
}

TEST(BerekenEntries, TheProbeFlagKeepsEveryOtherResult)
{
    Capture cap;
    auto net = TwoBuried(lBurriedNoDrying);
    ASSERT_EQ(BerekenTemperaturen(cap.context, *net->Omgeving, false, 1.0),
              BerekenUitkomst::Opgelost);
    TCircuit &probe = AddHeatSource(*net, 10.0, 300.0, 500.0, 0.0);
    ListAll(*net);
    const auto before = States(*net);
    EXPECT_EQ(BerekenTemperaturen(cap.context, *net->Omgeving, true, 1.0),
              BerekenUitkomst::Opgelost);
    auto after = States(*net);
    EXPECT_GT(probe.ThetaCond[1], 15.0);
    after.back() = before.back(); // the probe itself
    EXPECT_EQ(after, before);
}

// ---------------------------------------------------------------------------------------------
// Failures: one "CalcError", then a normal return

TEST(BerekenEntries, AnExceptionOfAnyKindGivesOneCalcError)
{
    // The sink raises something that is no std::exception while the solver shows its refusal.
    std::vector<std::string> shown;
    SolverContext context([&shown](const std::string &text) {
        shown.push_back(text);
        if (text != CalcErrorText) {
            throw 42;
        }
    });
    auto net = TwoBuried(lBurriedPartialDrying);
    EXPECT_EQ(BerekenTemperaturen(context, *net->Omgeving, false, 1.0),
              BerekenUitkomst::Uitzondering);
    EXPECT_EQ(shown, (std::vector<std::string>{PartialDryingRefusal, "CalcError"}));
}

TEST(BerekenEntries, ASolverExceptionGivesOneCalcErrorAndKeepsWhatWasWritten)
{
    // A group too large to count overflows the integers.
    Capture cap;
    auto net = NewLocation(lNoSolar);
    TCircuit &c = AddCircuit(*net, Cable10kV(), cSingleTrefoil, 0.0, -500.0, 200.0);
    c.ConfigAir = caGroups;
    c.NhorizontalAir = std::numeric_limits<std::int32_t>::max();
    c.NverticalAir = 2;
    ListAll(*net);
    EXPECT_EQ(BerekenTemperaturen(cap.context, *net->Omgeving, false, 1.0),
              BerekenUitkomst::Uitzondering);
    EXPECT_EQ(c.Current_runtime, 200.0) << "set before the solver raised";
    EXPECT_EQ(BerekenMaximaleStroom(cap.context, *net->Omgeving, false, true, 1.0),
              BerekenUitkomst::Uitzondering);
    EXPECT_EQ(cap.messages, (std::vector<std::string>{"CalcError", "CalcError"}));
}

TEST(BerekenEntries, AResultThatIsNotFiniteIsNeverASolutionAndShowsOneBox)
{
    // Either the solver reports the failure itself (with its message), or it reports success
    // and the entry shows "CalcError": one box in both cases.
    Capture cap;
    auto net = TwoBuried(lBurriedNoDrying);
    net->Omgeving->CircuitList.front()->Stroom = std::numeric_limits<double>::quiet_NaN();
    const BerekenUitkomst u = BerekenTemperaturen(cap.context, *net->Omgeving, false, 1.0);
    EXPECT_NE(u, BerekenUitkomst::Opgelost);
    ASSERT_EQ(cap.messages.size(), 1u);
    EXPECT_EQ(cap.messages.front() == "CalcError", u == BerekenUitkomst::Uitzondering);
}

TEST(BerekenEntries, AProbeTemperatureThatIsNotFiniteCountsAsAnException)
{
    Capture cap;
    auto net = TwoBuried(lBurriedNoDrying);
    ASSERT_EQ(BerekenTemperaturen(cap.context, *net->Omgeving, false, 1.0),
              BerekenUitkomst::Opgelost);
    TCircuit &probe = AddHeatSource(*net, 10.0, 300.0, 500.0, 0.0);
    ListAll(*net);
    probe.Depth[0] = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(BerekenSondeTemperatuur(cap.context, *net->Omgeving), BerekenUitkomst::Uitzondering);
    EXPECT_TRUE(std::isnan(probe.ThetaCond[1]));
    EXPECT_EQ(cap.messages, std::vector<std::string>{"CalcError"});

    probe.Depth[0] = 500.0;
    EXPECT_EQ(BerekenSondeTemperatuur(cap.context, *net->Omgeving), BerekenUitkomst::Opgelost);
    EXPECT_GT(probe.ThetaCond[1], 15.0);
}

TEST(BerekenEntries, TheProbeMayComeOnTopOfTheLargestLocation)
{
    Capture cap;
    auto net = NewLocation(lBurriedNoDrying);
    for (int i = 0; i < MaxSolverCircuits; ++i) {
        AddCircuit(*net, CableLv(), cThreeCore, 300.0 * (i % 20), 700.0 + 300.0 * (i / 20), 20.0,
                   70);
    }
    ListAll(*net);
    ASSERT_EQ(BerekenTemperaturen(cap.context, *net->Omgeving, false, 1.0),
              BerekenUitkomst::Opgelost);
    AddHeatSource(*net, 10.0, 0.0, 1000.0, 0.0);
    TCircuit &probe = AddHeatSource(*net, 10.0, 150.0, 850.0, 0.0);
    ListAll(*net);
    ASSERT_EQ(net->Omgeving->CircuitList.size(), static_cast<std::size_t>(MaxSolverCircuits + 2));
    EXPECT_EQ(BerekenSondeTemperatuur(cap.context, *net->Omgeving), BerekenUitkomst::Opgelost);
    EXPECT_GT(probe.ThetaCond[1], 15.0);
    EXPECT_TRUE(cap.messages.empty());

    // A full solve of that many circuits is still refused.
    cap.messages.clear();
    EXPECT_EQ(BerekenTemperaturen(cap.context, *net->Omgeving, false, 1.0),
              BerekenUitkomst::NietOpgelost);
    EXPECT_EQ(cap.messages,
              std::vector<std::string>{"Te veel circuits voor één berekening (ten hoogste 61)."});
}

} // namespace
} // namespace kelvo
