// Results that physics allows in the corners of the steady-state solver: the sheath losses under
// every bonding, the heat of a three-core cable, the pipe of a pipe-type cable, the pseudo-cables
// of heat sources, a buried trough without filling, circuits that can carry no current at all,
// and a conductor that runs away.

#include "model/calcutils.h"
#include "model/netutils.h"
#include "rating/iec1_1.h"
#include "rating/reken.h"
#include "solver_testutil.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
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

// ---------------------------------------------------------------------------------------------
// Bonding: the eddy currents flow in a sheath whatever its bonding, so no bonding rates a circuit
// above the sheath bonded at one point, where nothing but the eddy currents flows.

struct BondingCase {
    std::string name;
    TKabeltype type;
    TCableConfig formation;
};

class EveryBonding : public ::testing::TestWithParam<BondingCase> {};

TEST_P(EveryBonding, RatesNoHigherThanSinglePoint)
{
    const BondingCase &bc = GetParam();
    const auto rate = [&](TBonding bonding) {
        Capture cap;
        auto net = NewLocation(lBurriedNoDrying);
        TCircuit &c = AddCircuit(*net, bc.type, bc.formation, 0.0, 1200.0, 0.0);
        c.Bonding = bonding;
        EXPECT_EQ(CalculateAll(cap, *net, false), RekenOk) << static_cast<int>(bonding);
        EXPECT_TRUE(cap.messages.empty());
        return c.Current_runtime;
    };
    const double singlePoint = rate(bSinglePoint);
    ASSERT_GT(singlePoint, 0.0);
    for (const TBonding b :
         {bBothEnds, bCrossbonded, bTransposition, bNonIdealCrossbonded, bNone}) {
        SCOPED_TRACE(static_cast<int>(b));
        EXPECT_LE(rate(b), singlePoint * (1.0 + 1e-9));
    }
    // Without bonding no circulating current flows: the sheath carries the eddy currents only.
    EXPECT_NEAR(rate(bNone), singlePoint, 1e-6 * singlePoint);
    // Transposed cables of a trefoil all lie one spacing apart, as without transposition.
    if (bc.formation == cSingleTrefoil) {
        EXPECT_NEAR(rate(bTransposition), rate(bBothEnds), 1e-6 * singlePoint);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EveryBonding,
                         ::testing::Values(BondingCase{"Trefoil150kV", Cable150kV(),
                                                       cSingleTrefoil},
                                           BondingCase{"Flat150kV", Cable150kV(), cSingleFlat},
                                           BondingCase{"Trefoil10kV", Cable10kV(), cSingleTrefoil},
                                           BondingCase{"Flat10kV", Cable10kV(), cSingleFlat}),
                         [](const auto &info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------
// A three-core cable gives off the heat of its three cores, dielectric losses included: the
// circuit's loss, the heat its neighbours feel and the heat its own layers pass to the ground are
// one number.

// Three cores of paper under metallised paper screens at 38 kV: a dielectric loss in each.
TKabeltype ScreenedPaper38kV()
{
    TKabeltype t = CablePaper();
    t.Unom = 38000.0;
    t.ScreenMat = scrMetalizedPaper;
    return t;
}

TEST(ThreeCoreCable, TheCircuitLossAndItsHeatAreThoseOfTheWholeCable)
{
    for (const bool temperatures : {true, false}) {
        SCOPED_TRACE(temperatures ? "temperatures" : "maximum current");
        Capture cap;
        auto net = NewLocation(lBurriedNoDrying);
        TCircuit &c = AddCircuit(*net, ScreenedPaper38kV(), cThreeCore, 0.0, 1000.0, 200.0);
        TCircuit &neighbour = AddCircuit(*net, Cable10kV(), cSingleTrefoil, 500.0, 1000.0, 0.0);
        ASSERT_EQ(CalculateAll(cap, *net, temperatures), RekenOk);
        const TResults &r = *c.Results;
        ASSERT_GT(r.Dielectrischverlies, 0.1);
        const double core =
            r.Geleiderverlies * (1.0 + r.Lambda1[1] + r.Lambda2) + r.Dielectrischverlies;
        EXPECT_NEAR(r.Circuitverlies, 3.0 * core, 1e-9 * core);
        EXPECT_NEAR(c.Wtot[1], r.Circuitverlies, 1e-9 * core);
        EXPECT_EQ(c.Wtot[2], 0.0);
        EXPECT_EQ(c.Wtot[3], 0.0);
        if (!temperatures) {
            continue;
        }
        // At the set currents the neighbour carries none and heats nothing. All of the cable's
        // heat crosses the ground: the serving's rise is the heat times T4.
        EXPECT_NEAR(c.ThetaServ[1] - net->Omgeving->ThetaAmb_Ondergronds, c.Wtot[1] * r.T4[1],
                    1e-6);
        // And all of it heats the neighbour.
        TCableVector rise;
        MutualHeating(cap.context, *net->Omgeving, neighbour, 1, 2, rise);
        const double K = net->Omgeving->RhoGround / (2.0 * std::numbers::pi);
        const double d = std::hypot(neighbour.Xpos[2] - c.Xpos[0], neighbour.Depth[2] - c.Depth[0]);
        const double dImage =
            std::hypot(neighbour.Xpos[2] - c.Xpos[0], neighbour.Depth[2] + c.Depth[0]);
        EXPECT_NEAR(rise[2], K * c.Wtot[1] * std::log(dImage / d), 1e-9);
    }
}

// ---------------------------------------------------------------------------------------------
// A pipe-type cable: the cores, the medium in the pipe around them (a part of T2), the steel pipe
// and its coating (T3) outward. The pipe lies between T2 and T3; the coating's thermal resistance
// is that of a cylinder from the pipe's diameter to the cable's.

// Three lead-sheathed paper cores of 300 mm2 Cu in a steel pipe under oil pressure, 64 kV.
TKabeltype PipeType()
{
    TKabeltype t;
    t.Naam = "Pijpkabel 64kV";
    t.Unom = 64000.0;
    t.n_cond = 3;
    t.CondConfig = ccRound;
    t.CondType = ctStranded;
    t.CondMat = cmCu;
    t.InsMat = imPaperOilPressure;
    t.ScreenMat = scrNone;
    t.SheMat = samLead;
    t.SheConfig = scPipeType;
    t.BedMat = imNone;
    t.ArmMat = samNone;
    t.ArmConfig = acNone;
    t.ArmType = atNone;
    t.ArmLay = alNone;
    t.ServMat = pcPE;
    t.OilDuct = odNone;
    t.PipeMat = pmSteel;
    t.A_cond = 300;
    t.d_cond = 20.5;
    t.t_1 = 9.0;
    t.A_she = 250.0;
    t.D_she_ext = 44.0;
    t.t_she = 1.5;
    t.D_pipe_int = 120.0;
    t.D_pipe_ext = 130.0;
    t.D_ext = 140.0;
    return t;
}

TEST(PipeTypeCable, ThePipeLiesUnderItsCoatingAndWarmsWithTheCurrent)
{
    const TKabeltype type = PipeType();
    const double T3 = 3.5 / (2.0 * std::numbers::pi) * std::log(type.D_ext / type.D_pipe_ext);
    double lastPipe = 0.0;
    for (const double current : {100.0, 300.0, 500.0}) {
        SCOPED_TRACE(current);
        Capture cap;
        auto net = NewLocation(lBurriedNoDrying);
        TCircuit &c = AddCircuit(*net, type, cThreeCore, 0.0, 1200.0, current);
        ASSERT_EQ(CalculateAll(cap, *net, true), RekenOk)
            << (cap.messages.empty() ? "" : cap.messages.front());
        const double ambient = net->Omgeving->ThetaAmb_Ondergronds;
        EXPECT_NEAR(c.Results->T3, T3, 1e-12);
        // All the heat of the three cores crosses the coating, from the pipe to the serving.
        EXPECT_NEAR(c.ThetaDuct[1] - c.ThetaServ[1], c.Wtot[1] * T3, 1e-6);
        EXPECT_GT(c.ThetaServ[1], ambient);
        EXPECT_GT(c.ThetaDuct[1], c.ThetaServ[1]);
        EXPECT_GT(c.ThetaShe[1], c.ThetaDuct[1]);
        EXPECT_GT(c.ThetaCond[1], c.ThetaShe[1]);
        EXPECT_GT(c.ThetaDuct[1], lastPipe);
        lastPipe = c.ThetaDuct[1];
    }
}

// Where drying is avoided but moist ground governs, the rating of a pipe-type cable brings its
// conductor to the limit: the medium in its pipe follows the temperatures of that rating too.
TEST(PipeTypeCable, RatedAtItsLimitWhereDryingIsAvoided)
{
    Capture cap;
    auto net = NewLocation(lBurriedAvoidDrying);
    net->Omgeving->RhoGround = 0.5;
    net->Omgeving->ThetaX_Voorkomen = 80.0;
    TCircuit &c = AddCircuit(*net, PipeType(), cThreeCore, 0.0, 900.0, 0.0);
    ASSERT_EQ(CalculateAll(cap, *net, false), RekenOk)
        << (cap.messages.empty() ? "" : cap.messages.front());
    ASSERT_LT(c.ThetaServ[1], 80.0 - 1.0) << "the surface is not what limits it";
    EXPECT_NEAR(c.ThetaCond[1], 90.0, 0.01);
    const double I = c.Current_runtime;
    c.Stroom = I;
    ASSERT_EQ(CalculateAll(cap, *net, true), RekenOk);
    EXPECT_NEAR(c.ThetaCond[1], 90.0, 0.01) << "at " << I << " A";
}

// ---------------------------------------------------------------------------------------------
// A heat source or measuring point is three pseudo-cables at one point: all three feel the same
// heating by the others, and index 0 holds the largest of them.

struct PointCase {
    std::string name;
    bool byOutput;
    double output;      // W/m in all, when given by its output
    double temperature; // degC, when given by its temperature
};

class PointObjects : public ::testing::TestWithParam<PointCase> {};

TEST_P(PointObjects, AllPseudoCablesFeelTheSameHeating)
{
    const PointCase &pc = GetParam();
    for (const bool equal : {false, true}) {
        for (const bool temperatures : {true, false}) {
            SCOPED_TRACE(std::string(equal ? "equally loaded " : "") +
                         (temperatures ? "temperatures" : "maximum current"));
            Capture cap;
            auto net = NewLocation(lBurriedNoDrying);
            net->Omgeving->GelijkbelasteCircuits = equal;
            AddCircuit(*net, Cable10kV(), cSingleTrefoil, 0.0, 1000.0, 300.0);
            TCircuit &point = AddHeatSource(*net, 110.0, 400.0, 1000.0, pc.output);
            point.bWarmteBronWarmte = pc.byOutput;
            point.WarmteBronTemp = pc.temperature;
            ASSERT_EQ(CalculateAll(cap, *net, temperatures), RekenOk);
            EXPECT_TRUE(cap.messages.empty());
            const TThetaArray &t = point.ThetaCond;
            EXPECT_GT(t[1], net->Omgeving->ThetaAmb_Ondergronds);
            EXPECT_NEAR(t[2], t[1], 1e-9);
            EXPECT_NEAR(t[3], t[1], 1e-9);
            EXPECT_EQ(t[0], std::max({t[1], t[2], t[3]}));
            if (!pc.byOutput) {
                EXPECT_NEAR(t[1], pc.temperature, 0.01);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PointObjects,
                         ::testing::Values(PointCase{"SourceByOutput", true, 60.0, 0.0},
                                           PointCase{"SourceByTemperature", false, 0.0, 45.0},
                                           PointCase{"MeasuringPoint", true, 0.0, 0.0}),
                         [](const auto &info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------
// A buried trough: its sand has a resistivity of its own; without a filling the cables lie in
// the ground, for their own external thermal resistance and their mutual heating alike.

TEST(BuriedTrough, WithoutAFillingItCalculatesAsTheGround)
{
    const auto calculate = [](bool trough, TTroughFilling filling, bool temperatures) {
        Capture cap;
        auto net = NewLocation(lBurriedNoDrying);
        net->Omgeving->RhoGround = 1.0;
        net->Omgeving->Geul.CableInTrough = trough;
        net->Omgeving->Geul.TroughFilling = filling;
        net->Omgeving->Geul.RhoFilling = 2.5;
        AddCircuit(*net, Cable10kV(), cSingleTrefoil, 0.0, 1000.0, 300.0);
        AddCircuit(*net, Cable10kV(), cSingleTrefoil, 400.0, 1000.0, 300.0);
        EXPECT_EQ(CalculateAll(cap, *net, temperatures), RekenOk);
        const TCircuit &c = *net->Omgeving->CircuitList.front();
        return temperatures ? c.ThetaCond[0] : c.Current_runtime;
    };
    for (const bool temperatures : {true, false}) {
        SCOPED_TRACE(temperatures ? "temperatures" : "maximum current");
        const double ground = calculate(false, tfSandFilled, temperatures);
        EXPECT_DOUBLE_EQ(calculate(true, tfNone, temperatures), ground);
        // The sand of 2.5 K.m/W makes a difference, and the expected one.
        const double sand = calculate(true, tfSandFilled, temperatures);
        if (temperatures) {
            EXPECT_GT(sand, ground + 10.0);
        } else {
            EXPECT_LT(sand, 0.9 * ground);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// No current at all: when even no load exceeds a limit (the ambient temperature, or a heat source
// that alone heats the cables past their maximum), the calculation says so; 0 A is no rating.

struct NoCurrentCase {
    std::string name;
    bool equal;
    double ambient;
    double source; // W/m of a heat source between the two circuits, 0 for none
};

class NoCurrentAtAll : public ::testing::TestWithParam<NoCurrentCase> {};

TEST_P(NoCurrentAtAll, IsAFailureThatSaysWhy)
{
    const NoCurrentCase &nc = GetParam();
    Capture cap;
    auto net = NewLocation(lBurriedNoDrying);
    net->Omgeving->GelijkbelasteCircuits = nc.equal;
    net->Omgeving->ThetaAmb_Ondergronds = nc.ambient;
    TCircuit &a = AddCircuit(*net, CableLv(), cThreeCore, 0.0, 1000.0, 100.0, 70);
    a.Naam = "West";
    TCircuit &b = AddCircuit(*net, CableLv(), cThreeCore, 600.0, 1000.0, 100.0, 70);
    b.Naam = "Oost";
    if (nc.source > 0.0) {
        AddHeatSource(*net, 110.0, 300.0, 1000.0, nc.source).Naam = "Bron";
    }
    EXPECT_EQ(CalculateAll(cap, *net, false), RekenNoValidResult);
    EXPECT_EQ(cap.messages,
              std::vector<std::string>{"Geen geldige uitkomst voor West en Oost: geen "
                                       "toelaatbare stroom: ook zonder belasting wordt een "
                                       "temperatuurgrens overschreden."});
    for (const TCircuit *c : {&a, &b}) {
        EXPECT_EQ(c->Current_runtime, 0.0);
        EXPECT_EQ(c->ThetaCond[0], -1.0) << "no temperature that looks like a result";
    }
    // The temperatures at the set currents are still given.
    Capture again;
    EXPECT_EQ(CalculateAll(again, *net, true), RekenOk);
    EXPECT_TRUE(again.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, NoCurrentAtAll,
                         ::testing::Values(NoCurrentCase{"HotGround", false, 75.0, 0.0},
                                           NoCurrentCase{"HotGroundEquallyLoaded", true, 75.0, 0.0},
                                           NoCurrentCase{"HotSource", false, 15.0, 500.0},
                                           NoCurrentCase{"HotSourceEquallyLoaded", true, 15.0,
                                                         500.0}),
                         [](const auto &info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------
// A conductor that runs away at its current is named with the reason, alone and among others.

TEST(Runaway, TheCircuitIsNamedWithTheReason)
{
    for (const bool withNeighbour : {false, true}) {
        SCOPED_TRACE(withNeighbour ? "with a neighbour" : "alone");
        Capture cap;
        auto net = NewLocation(lBurriedNoDrying);
        TCircuit &c = AddCircuit(*net, CableLv(), cThreeCore, 0.0, 700.0, 3000.0, 70);
        c.Naam = "Overbelast";
        if (withNeighbour) {
            AddCircuit(*net, CableLv(), cThreeCore, 600.0, 700.0, 100.0, 70);
        }
        EXPECT_EQ(CalculateAll(cap, *net, true), RekenFailed);
        EXPECT_EQ(cap.messages,
                  std::vector<std::string>{"Geen geldige uitkomst voor Overbelast: de "
                                           "geleidertemperatuur loopt weg (meer dan 500 K boven "
                                           "de omgeving): bij deze stroom is er geen evenwicht."});
        EXPECT_EQ(c.ThetaCond[1], -1.0);
    }
}

// ---------------------------------------------------------------------------------------------
// Mirror images: a circuit and its mirror image about a vertical (its phase sequence the other
// way round, so that each cable carries the losses of the cable it mirrors) rate alike and run
// equally hot, within the solver's tolerance, whichever comes first in the list and however the
// sheaths are bonded.

struct MirrorCase {
    std::string name;
    TKabeltype type;
    TCableConfig formation;
    TBonding bonding;
    double apart; // mm between the reference points
};

class MirrorImages : public ::testing::TestWithParam<MirrorCase> {};

TEST_P(MirrorImages, RateAlike)
{
    const MirrorCase &mc = GetParam();
    for (const bool temperatures : {false, true}) {
        SCOPED_TRACE(temperatures ? "temperatures" : "maximum currents");
        Capture cap;
        auto net = NewLocation(lBurriedNoDrying);
        TCircuit &a = AddCircuit(*net, mc.type, mc.formation, 0.0, 1000.0, 300.0);
        TCircuit &b = AddCircuit(*net, mc.type, mc.formation, mc.apart, 1000.0, 300.0);
        a.Bonding = mc.bonding;
        b.Bonding = mc.bonding;
        b.PhaseSequence = psLeft;
        ASSERT_EQ(CalculateAll(cap, *net, temperatures), RekenOk);
        EXPECT_NEAR(a.Current_runtime, b.Current_runtime, 1e-5 * a.Current_runtime);
        EXPECT_NEAR(a.ThetaCond[0], b.ThetaCond[0], 2.0 * SolverTolerance);
        // Cable k of the one mirrors cable 4 - k of the other.
        for (int k = 1; k <= 3; ++k) {
            EXPECT_NEAR(a.ThetaCond[k], b.ThetaCond[4 - k], 2.0 * SolverTolerance) << k;
            EXPECT_NEAR(a.Wtot[k], b.Wtot[4 - k], 1e-4 * a.Wtot[k]) << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MirrorImages,
    ::testing::Values(
        MirrorCase{"Trefoils400Apart", Cable10kV(), cSingleTrefoil, bBothEnds, 400.0},
        MirrorCase{"TouchingTrefoils", Cable10kV(), cSingleTrefoil, bBothEnds,
                   2.0 * Cable10kV().D_ext},
        MirrorCase{"FlatBondedAtBothEnds", Cable10kV(), cSingleFlat, bBothEnds, 300.0},
        MirrorCase{"Flat150kVCrossbonded", Cable150kV(), cSingleFlat, bCrossbonded, 800.0}),
    [](const auto &info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------
// The sheath loss factor each cable reports is its own: the factor at its own conductor and
// sheath temperatures, not that of the cable computed last.

TEST(EachCable, ReportsItsOwnSheathLossFactor)
{
    for (const TCableConfig formation : {cSingleFlat, cSingleTrefoil}) {
        SCOPED_TRACE(static_cast<int>(formation));
        Capture cap;
        auto net = NewLocation(lBurriedNoDrying);
        TCircuit &c = AddCircuit(*net, Cable10kV(), formation, 0.0, 1000.0, 420.0);
        c.Bonding = bBothEnds;
        ASSERT_EQ(CalculateAll(cap, *net, true), RekenOk);
        const TKabeltype &type = *c.Kabeltype;
        double coolest = c.ThetaCond[1];
        double hottest = c.ThetaCond[1];
        for (int k = 1; k <= 3; ++k) {
            TResults results;
            CableLosses own;
            CalcCableLosses(results, *net->Omgeving, type, net->Omgeving->Lay, c.CableConfig,
                            c.Bonding, 1.0, 1.0, c.PhaseSequence, c.ThetaCond[k], c.ThetaShe[k],
                            c.ThetaShe[k], c.s, net->Omgeving->freq, 0, type.WireType, own);
            EXPECT_NEAR(c.Results->Lambda1[k], own.Lambda1[k], 2e-5 * own.Lambda1[k]) << k;
            coolest = std::min(coolest, c.ThetaCond[k]);
            hottest = std::max(hottest, c.ThetaCond[k]);
        }
        // The cables do lie at different temperatures, so the factors differ by more than that.
        EXPECT_GT(hottest - coolest, 0.1);
    }
}

// ---------------------------------------------------------------------------------------------
// The steel pipe of a pipe-type cable carries the loss IEC 60287-1-1 gives it; a pipe of
// stainless steel none. Whether the cores are armoured each with (non-magnetic) skid wires or
// not, the loss is the pipe's alone.

TEST(PipeTypeCable, AMagneticSteelPipeCarriesItsLoss)
{
    const auto withSkidWires = [](TKabeltype t) {
        t.ArmMat = samBronze;
        t.ArmConfig = acSeparate;
        t.ArmType = atWire;
        t.ArmLay = alLongLay;
        t.n_wireOrTape = 2;
        t.d_wire = 2.0;
        t.D_arm_int = t.D_she_ext;
        t.D_arm_ext = t.D_she_ext + 4.0;
        return t;
    };
    for (const bool skidWires : {false, true}) {
        SCOPED_TRACE(skidWires ? "cores with skid wires" : "bare cores");
        const auto rate = [&](TPipeMat material, double &lambda2, double &R) {
            Capture cap;
            auto net = NewLocation(lBurriedNoDrying);
            TKabeltype type = skidWires ? withSkidWires(PipeType()) : PipeType();
            type.PipeMat = material;
            TCircuit &c = AddCircuit(*net, type, cThreeCore, 0.0, 1200.0, 0.0);
            EXPECT_EQ(CalculateAll(cap, *net, false), RekenOk);
            lambda2 = c.Results->Lambda2;
            R = c.Results->Rac;
            return c.Current_runtime;
        };
        double steelLambda2 = 0.0;
        double steelR = 0.0;
        const double steel = rate(pmSteel, steelLambda2, steelR);
        // The pipe's own formula, with the resistance the rating came to.
        EXPECT_NEAR(steelLambda2, PipeLossFactor(PipeType(), steelR, 50.0), 1e-12);
        EXPECT_GT(steelLambda2, 0.01);
        for (const TPipeMat material : {pmStainlessSteel, pmAluminium, pmNone}) {
            double plainLambda2 = 0.0;
            double plainR = 0.0;
            const double plain = rate(material, plainLambda2, plainR);
            EXPECT_EQ(plainLambda2, 0.0) << GetPipeMatKeyword(material);
            EXPECT_LT(steel, plain) << GetPipeMatKeyword(material);
        }
    }
}

// Steel wires round each core carry the loss their own core's current induces in them, in any
// pipe: a magnetic steel pipe adds its own loss to theirs and never takes it away, so the cable
// rates lower in a steel pipe than in a stainless, aluminium or no pipe, for wires of any size,
// number and lay. The wires' loss is the same in every pipe at the same temperatures: only the
// steel pipe's formula lies between the two.
TEST(PipeTypeCable, SteelWiresRoundEachCoreKeepTheirLossInEveryPipe)
{
    struct Armour {
        double wire;  // mm
        double share; // of the core's circumference covered by wires
        TArmLay lay;
    };
    const Armour armours[] = {{2.5, 0.9, alLongLay},
                              {2.0, 0.3, alLongLay},
                              {4.0, 0.6, alMediumLay},
                              {3.0, 0.95, alShortLay}};
    for (const Armour &a : armours) {
        SCOPED_TRACE(testing::Message() << a.wire << " mm wires, " << a.share << " covered");
        const auto armoured = [&](TPipeMat material) {
            TKabeltype t = PipeType();
            t.ArmMat = samSteel;
            t.ArmConfig = acSeparate;
            t.ArmType = atWire;
            t.ArmLay = a.lay;
            t.d_wire = a.wire;
            t.D_arm_int = t.D_she_ext;
            t.D_arm_ext = t.D_she_ext + 2.0 * a.wire;
            t.n_wireOrTape = static_cast<std::int32_t>(
                std::floor(a.share * std::numbers::pi * (t.D_arm_int + a.wire) / a.wire));
            t.PipeMat = material;
            return t;
        };
        const auto rate = [&](TPipeMat material, TResults &results) {
            Capture cap;
            auto net = NewLocation(lBurriedNoDrying);
            TCircuit &c = AddCircuit(*net, armoured(material), cThreeCore, 0.0, 1200.0, 0.0);
            EXPECT_EQ(CalculateAll(cap, *net, false), RekenOk);
            results = *c.Results;
            return c.Current_runtime;
        };
        TResults steelResults;
        const double steel = rate(pmSteel, steelResults);
        ASSERT_GT(steel, 0.0);
        for (const TPipeMat material : {pmStainlessSteel, pmAluminium, pmNone}) {
            SCOPED_TRACE(GetPipeMatKeyword(material));
            TResults plainResults;
            const double plain = rate(material, plainResults);
            EXPECT_LT(steel, plain);
            EXPECT_GT(plainResults.Lambda2, 0.0);
            // At one set of temperatures the two pipes differ by the steel pipe's loss alone.
            const TOmgeving environment;
            CableLosses inSteel;
            CableLosses inPlain;
            TResults scratch;
            for (auto [type, losses] : {std::pair{armoured(pmSteel), &inSteel},
                                        std::pair{armoured(material), &inPlain}}) {
                CalcCableLosses(scratch, environment, type, lBurriedNoDrying, cThreeCore, bBothEnds,
                                1.0, 1.0, psRight, 85.0, 75.0, 70.0, type.D_ext, 50.0, 0, 0,
                                *losses);
            }
            EXPECT_GT(inPlain.Lambda2, 0.0);
            EXPECT_NEAR(inSteel.Lambda2 - inPlain.Lambda2,
                        PipeLossFactor(armoured(pmSteel), inSteel.Rac, 50.0),
                        1e-12 * inSteel.Lambda2);
        }
    }
}

} // namespace
} // namespace kelvo
