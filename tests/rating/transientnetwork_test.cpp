// The cable's network of the transient model holds what the steady state has inside the cable:
// the conductor's losses through T_A + T_B give the rise from where the cable (its duct) meets the
// ground to its conductor that the currents add to it, for every construction. The daily cycle
// splits its response by it between the cable and the ground, so a network with more or less
// than the steady state would shift the factor away from the step response.

#include "rating/berekenen.h"
#include "rating/dynamisch.h"
#include "rating/transientstudy.h"
#include "solver_testutil.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace kelvo {
namespace {

using namespace solvertest;

struct Construction {
    const char *name;
    std::function<void(TNetwerk &)> build;
};

void PrintTo(const Construction &c, std::ostream *os)
{
    *os << c.name;
}

// The rise inside cable k: from where it meets the ground (its duct) to its conductor.
double Inside(const TCircuit &c, std::int32_t k)
{
    return c.ThetaCond[k] - (c.Buis.CableInDuct ? c.ThetaDuct[k] : c.ThetaServ[k]);
}

// XLPE 12/20kV 3x240Al/16Cu SWA: three cores with a copper screen each and a steel wire armour
// over them all, in PVC.
TKabeltype ThreeCoreSwa()
{
    TKabeltype c =
        testcables::Xlpe240AlCu25("XLPE 12/20kV 3x240Al/16Cu SWA", 12000.0, 5.5, 33.2, 88.6);
    c.n_cond = 3;
    c.A_she = 16.0;
    c.t_she = 0.7;
    c.BedMat = imPVC;
    c.ArmMat = samSteel;
    c.ArmConfig = acCommon;
    c.ArmType = atWire;
    c.ArmLay = alLongLay;
    c.t_2 = 2.0;
    c.d_wire = 3.15;
    c.D_arm_int = 75.5;
    c.D_arm_ext = 81.8;
    c.n_wireOrTape = 72;
    c.ServMat = pcPVC;
    c.Doga = 71.5;
    return c;
}

class CableNetwork : public ::testing::TestWithParam<Construction> {};

TEST_P(CableNetwork, HoldsTheSteadyRiseInsideTheCable)
{
    auto net = NewLocation(lBurriedNoDrying);
    GetParam().build(*net);
    ListAll(*net);
    TCircuit &c = *net->Omgeving->CircuitList.front();
    Capture cap;
    DynamischContext ctx;
    TransientGegevens G;
    ASSERT_TRUE(TransientVoorbereiding(cap.context, ctx, *net->Omgeving, c, G))
        << (cap.messages.empty() ? "" : cap.messages.front());
    c.Stroom = G.I_R;
    ASSERT_EQ(BerekenTemperaturen(cap.context, *net->Omgeving, false, 1.0),
              BerekenUitkomst::Opgelost);
    const double loaded = Inside(c, G.k);
    c.Stroom = 0.0;
    ASSERT_EQ(BerekenTemperaturen(cap.context, *net->Omgeving, false, 1.0),
              BerekenUitkomst::Opgelost);
    // Without current the dielectric loss alone.
    const double rise = loaded - Inside(c, G.k);
    ASSERT_GT(rise, 1.0);
    EXPECT_NEAR(G.Wc * (G.Netwerk.T_A + G.Netwerk.T_B) / rise, 1.0, 0.01)
        << "network " << G.Wc * (G.Netwerk.T_A + G.Netwerk.T_B) << " K, steady state " << rise
        << " K";
}

TCircuit &InDuct(TCircuit &c, TDuctMat material, bool one)
{
    c.Buis.CableInDuct = true;
    c.Buis.CablesInOneDuct = one;
    c.Buis.DuctMat = material;
    c.Buis.DductInt = 110.0;
    c.Buis.DductExt = 125.0;
    if (!one) {
        c.Distance = 125.0;
        CalcPhasePositions(c);
    }
    return c;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CableNetwork,
    ::testing::Values(Construction{"single_core_trefoil",
                                   [](TNetwerk &n) {
                                       AddCircuit(n, Cable10kV(), cSingleTrefoil, 0.0, 1000.0, 0.0);
                                   }},
                      Construction{"single_core_flat_bonded_at_both_ends",
                                   [](TNetwerk &n) {
                                       TCircuit &c = AddCircuit(n, Cable150kV(), cSingleFlat, 0.0,
                                                                1300.0, 0.0);
                                       c.Bonding = bBothEnds;
                                   }},
                      Construction{"three_core_without_metal",
                                   [](TNetwerk &n) {
                                       AddCircuit(n, CableLv(), cThreeCore, 0.0, 800.0, 0.0, 70);
                                   }},
                      Construction{"belted_three_core_with_lead_sheath_and_steel_tape_armour",
                                   [](TNetwerk &n) {
                                       AddCircuit(n, CablePaper(), cThreeCore, 0.0, 800.0, 0.0, 65);
                                   }},
                      Construction{"in_PE_ducts",
                                   [](TNetwerk &n) {
                                       InDuct(AddCircuit(n, testcables::Xlpe20kV240Al(),
                                                         cSingleTrefoil, 0.0, 1000.0, 0.0),
                                              dmPE, false);
                                   }},
                      Construction{"three_in_one_PE_duct",
                                   [](TNetwerk &n) {
                                       InDuct(AddCircuit(n, testcables::Xlpe20kV240Al(),
                                                         cSingleTrefoil, 0.0, 1000.0, 0.0),
                                              dmPE, true);
                                   }},
                      Construction{"three_core_with_steel_wire_armour_in_a_PE_duct",
                                   [](TNetwerk &n) {
                                       InDuct(AddCircuit(n, ThreeCoreSwa(), cThreeCore, 0.0, 1000.0,
                                                         0.0),
                                              dmPE, false);
                                   }},
                      Construction{"three_core_with_steel_wire_armour",
                                   [](TNetwerk &n) {
                                       AddCircuit(n, ThreeCoreSwa(), cThreeCore, 0.0, 1000.0, 0.0);
                                   }},
                      Construction{"pipe_type_with_skid_wires",
                                   [](TNetwerk &n) {
                                       AddCircuit(n, PipeTypeCable(), cThreeCore, 0.0, 1200.0, 0.0);
                                   }},
                      Construction{"pipe_type_without_armour",
                                   [](TNetwerk &n) {
                                       TKabeltype pipe = PipeTypeCable();
                                       pipe.ArmMat = samNone;
                                       pipe.ArmConfig = acNone;
                                       pipe.ArmType = atNone;
                                       pipe.n_wireOrTape = 0;
                                       pipe.d_wire = 0.0;
                                       pipe.D_arm_int = 0.0;
                                       pipe.D_arm_ext = 0.0;
                                       AddCircuit(n, pipe, cThreeCore, 0.0, 1200.0, 0.0);
                                   }}),
    [](const ::testing::TestParamInfo<Construction> &info) {
        return std::string(info.param.name);
    });

} // namespace
} // namespace kelvo
