// Inputs that no sound result can come from are refused before anything is computed, with the
// field named: a heat source that takes heat out of the ground (a negative heat output), and a
// cable type whose layers shrink outward (a negative thickness, a negative thermal resistance).
// Whatever else is given, no temperature is ever below the ambient and no thermal resistance
// below zero.

#include "model/check.h"
#include "rating/reken.h"
#include "solver_testutil.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace kelvo {
namespace {

using namespace solvertest;

std::int32_t CalculateAll(Capture &cap, TNetwerk &net, bool temperatures)
{
    ListAll(net);
    TCircuit &first = *net.Omgeving->CircuitList.front();
    return CalculateEnvironment(cap.context, first, *net.Omgeving, temperatures, 1.0, false, false,
                                false, 1);
}

// Three trefoil circuits side by side at 1 m and a heat source of the output given between two
// of them, as a district-heating pipe crossing a cable route.
std::unique_ptr<TNetwerk> CircuitsBesideASource(double output)
{
    auto net = NewLocation(lBurriedNoDrying);
    for (const double x : {-600.0, 0.0, 600.0}) {
        AddCircuit(*net, Cable10kV(), cSingleTrefoil, x, 1000.0, 300.0);
    }
    AddHeatSource(*net, 315.0, 300.0, 1100.0, output);
    return net;
}

bool Mentions(const std::vector<std::string> &messages, const std::string &part)
{
    for (const std::string &m : messages) {
        if (m.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Heat outputs drawn over -2000 to 2000 W/m (and the edges around 0): a negative one is refused
// with "Warmte" named; any other gives every conductor and oversheath at or above the ground's
// temperature (or, with so much heat that the cables beside it run away, a refusal that says
// so), and a cable's conductor warmer the more heat the source gives.
TEST(AHeatSource, NeverCoolsTheGroundBelowItsTemperature)
{
    std::mt19937 rng(87);
    std::uniform_real_distribution<double> draw(-2000.0, 2000.0);
    std::vector<double> outputs{-1e-9, -0.5, 0.0, 1e-9, 500.0, -500.0, -2000.0};
    for (int i = 0; i < 24; ++i) {
        outputs.push_back(draw(rng));
    }
    for (const bool temperatures : {true, false}) {
        for (const double output : outputs) {
            SCOPED_TRACE(std::to_string(output) + (temperatures ? " temperatures" : " currents"));
            Capture cap;
            auto net = CircuitsBesideASource(output);
            const double ambient = net->Omgeving->ThetaAmb_Ondergronds;
            const std::int32_t result = CalculateAll(cap, *net, temperatures);
            if (output < 0.0) {
                EXPECT_EQ(result, RekenRefused);
                EXPECT_TRUE(Mentions(cap.messages, "Warmte"))
                    << ::testing::PrintToString(cap.messages);
                continue;
            }
            // Enough heat runs the cables beside it away, or leaves them no current: said so.
            if (result == RekenFailed || result == RekenNoValidResult) {
                EXPECT_TRUE(Mentions(cap.messages, "loopt weg") ||
                            Mentions(cap.messages, "ook zonder belasting"))
                    << ::testing::PrintToString(cap.messages);
                EXPECT_GT(output, 100.0);
                continue;
            }
            ASSERT_EQ(result, RekenOk) << ::testing::PrintToString(cap.messages);
            for (const TCircuit *c : net->Omgeving->CircuitList) {
                for (int k = 1; k <= 3; ++k) {
                    EXPECT_GE(c->ThetaCond[k], ambient - 1e-9) << c->Naam << " " << k;
                    EXPECT_GE(c->ThetaServ[k], ambient - 1e-9) << c->Naam << " " << k;
                }
                EXPECT_GE(c->Wtot[1], 0.0) << c->Naam;
            }
        }
    }

    // More heat from the source: the cable beside it no cooler, the permissible current no
    // higher.
    std::vector<double> sorted{0.0, 10.0, 25.0, 50.0, 100.0};
    double lastTemperature = 0.0;
    double lastCurrent = 1e300;
    for (const double output : sorted) {
        SCOPED_TRACE(output);
        Capture cap;
        auto hot = CircuitsBesideASource(output);
        ASSERT_EQ(CalculateAll(cap, *hot, true), RekenOk);
        const double temperature = hot->Omgeving->CircuitList[1]->ThetaCond[0];
        EXPECT_GE(temperature, lastTemperature - 1e-9);
        lastTemperature = temperature;
        auto rated = CircuitsBesideASource(output);
        ASSERT_EQ(CalculateAll(cap, *rated, false), RekenOk);
        const double current = rated->Omgeving->CircuitList[1]->Current_runtime;
        EXPECT_LE(current, lastCurrent + 1e-9);
        lastCurrent = current;
    }
}

// A diameter of a cable type, by the key the type workbook gives it.
struct Diameter {
    const char *Key;
    double TKabeltype::*Field;
};

constexpr Diameter IntCond{"D_INT_COND", &TKabeltype::d_int_cond};
constexpr Diameter Cond{"D_COND", &TKabeltype::d_cond};
constexpr Diameter Sheath{"D_SHE_EXT", &TKabeltype::D_she_ext};
constexpr Diameter Troughs{"D_OT", &TKabeltype::D_ot};
constexpr Diameter Crests{"D_OC", &TKabeltype::D_oc};
constexpr Diameter Cores{"DOGA", &TKabeltype::Doga};
constexpr Diameter ArmourIn{"D_ARM_INT", &TKabeltype::D_arm_int};
constexpr Diameter ArmourOut{"D_ARM_EXT", &TKabeltype::D_arm_ext};
constexpr Diameter PipeIn{"D_PIPE_INT", &TKabeltype::D_pipe_int};
constexpr Diameter PipeOut{"D_PIPE_EXT", &TKabeltype::D_pipe_ext};
constexpr Diameter Outside{"D_EXT", &TKabeltype::D_ext};

// A layer inside another in every construction (a belted cable's laid-up cores lie under its
// sheath, a separately screened one's around the screens: those two have no order).
const std::pair<Diameter, Diameter> Inside[] = {
    {IntCond, Cond},      {Cond, Sheath},        {Troughs, Crests}, {Sheath, ArmourIn},
    {Cores, ArmourIn},    {ArmourIn, ArmourOut}, {PipeIn, PipeOut}, {Cond, Outside},
    {Sheath, Outside},    {Crests, Outside},     {Cores, Outside},  {ArmourIn, Outside},
    {ArmourOut, Outside}, {PipeOut, Outside},
};

struct TypeCase {
    std::string Name;
    TKabeltype Type;
};

std::vector<TypeCase> SoundTypes()
{
    return {{"XLPE 150 kV", Cable150kV()},
            {"XLPE 10 kV", Cable10kV()},
            {"PVC 4x95", CableLv()},
            {"paper belted", CablePaper()},
            {"pipe type", PipeTypeCable()}};
}

// Every cable type of the tests passes; each diameter given shrunk below one inside it (by a
// factor drawn for it) is refused, the outer key named, before anything is computed. With a
// sound type the thermal resistances are never negative.
TEST(ACableTypeWhoseLayersShrinkOutward, IsRefusedWithTheFieldNamed)
{
    std::mt19937 rng(2087);
    std::uniform_real_distribution<double> factor(0.05, 0.95);
    for (const TypeCase &tc : SoundTypes()) {
        SCOPED_TRACE(tc.Name);
        std::string report;
        EXPECT_TRUE(CheckKabeltypeDiameters(tc.Type, report)) << report;
        {
            Capture cap;
            auto net = NewLocation(lBurriedNoDrying);
            TCircuit &c =
                AddCircuit(*net, tc.Type, tc.Type.n_cond == 1 ? cSingleTrefoil : cThreeCore, 0.0,
                           1200.0, 200.0);
            ASSERT_EQ(CalculateAll(cap, *net, true), RekenOk)
                << ::testing::PrintToString(cap.messages);
            ASSERT_NE(c.Results, nullptr);
            EXPECT_GE(c.Results->T1, 0.0);
            EXPECT_GE(c.Results->T2, 0.0);
            EXPECT_GE(c.Results->T3, 0.0);
        }
        // Each diameter given made smaller than one given inside it.
        for (const auto &[inner, outer] : Inside) {
            const double inside = tc.Type.*inner.Field;
            if (!(inside > 0.0) || !(tc.Type.*outer.Field > 0.0)) {
                continue;
            }
            SCOPED_TRACE(std::string(outer.Key) + " under " + inner.Key);
            TKabeltype shrunk = tc.Type;
            shrunk.*outer.Field = inside * factor(rng);
            report.clear();
            EXPECT_FALSE(CheckKabeltypeDiameters(shrunk, report));
            EXPECT_NE(report.find(outer.Key), std::string::npos) << report;

            Capture cap;
            auto net = NewLocation(lBurriedNoDrying);
            TCircuit &c = AddCircuit(*net, shrunk, shrunk.n_cond == 1 ? cSingleTrefoil : cThreeCore,
                                     0.0, 1200.0, 200.0);
            EXPECT_EQ(CalculateAll(cap, *net, true), RekenRefused);
            EXPECT_EQ(c.ThetaCond[0], 0.0);
        }
    }
}

} // namespace
} // namespace kelvo
