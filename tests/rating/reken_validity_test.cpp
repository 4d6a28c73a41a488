// The solver gives a sound result or refuses clearly: values and geometry are checked before
// anything is computed, a result holds finite numbers only, and a coupled calculation that does
// not settle fails instead of passing.

#include "model/calcutils.h"
#include "model/netutils.h"
#include "rating/iec1_1.h"
#include "rating/reken.h"
#include "solver_testutil.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace kelvo {
namespace {

using namespace solvertest;

constexpr double Pi = std::numbers::pi;

double ImageRise(double rho, double W, double x, double y, double xs, double ys)
{
    return rho / (2.0 * Pi) * W * std::log(std::hypot(x - xs, y + ys) / std::hypot(x - xs, y - ys));
}

// Nothing was computed for the circuit: its heat and temperatures are as the reset left them.
void ExpectNothingComputed(const TCircuit &c)
{
    for (int i = 0; i <= 3; ++i) {
        EXPECT_EQ(c.ThetaCond[i], 0.0) << c.Naam;
        EXPECT_EQ(c.ThetaServ[i], 0.0) << c.Naam;
    }
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(c.Wtot[i], 0.0) << c.Naam;
    }
}

std::int32_t CalculateAll(Capture &cap, TNetwerk &net, bool temperatures)
{
    ListAll(net);
    TCircuit &first = *net.Omgeving->CircuitList.front();
    return CalculateEnvironment(cap.context, first, *net.Omgeving, temperatures, 1.0, false, false,
                                false, 1);
}

// ---------------------------------------------------------------------------------------------
// Geometry: everything buried lies wholly below the ground

struct GeometryCase {
    std::string name;
    std::function<void(TNetwerk &)> build;
    std::string message;
};

class BuriedGeometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(BuriedGeometry, IsRefusedBeforeAnythingIsComputed)
{
    const GeometryCase &gc = GetParam();
    for (const bool temperatures : {true, false}) {
        Capture cap;
        auto net = NewLocation(lBurriedNoDrying);
        gc.build(*net);
        EXPECT_EQ(CalculateAll(cap, *net, temperatures), RekenRefused);
        EXPECT_EQ(cap.messages, std::vector<std::string>{gc.message});
        for (const TCircuit *c : net->Omgeving->CircuitList) {
            ExpectNothingComputed(*c);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BuriedGeometry,
    ::testing::Values(
        // Trefoil of 300 mm ducts at the least depth the checks allow: the top duct reaches
        // 85 mm above the ground.
        GeometryCase{"TrefoilOfDuctsAtTheLeastDepth",
                     [](TNetwerk &net) {
                         TCircuit &c =
                             AddCircuit(net, Cable150kV(), cSingleTrefoil, 0.0, 250.0, 500.0);
                         InOwnDucts(c, dmPE, 300.0, 280.0);
                     },
                     "Geen geldige uitkomst voor Circuit 1: deels boven maaiveld."},
        GeometryCase{"LargeHeatSourceAtTheLeastDepth",
                     [](TNetwerk &net) {
                         AddCircuit(net, Cable10kV(), cSingleTrefoil, 0.0, 800.0, 300.0);
                         AddHeatSource(net, 1000.0, 1500.0, 250.0, 50.0);
                     },
                     "Geen geldige uitkomst voor Circuit 2: deels boven maaiveld."},
        // One duct for the three cables wholly below the ground, but so close to it that the
        // external thermal resistance at the top cable has no value.
        GeometryCase{"OneDuctJustBelowTheGround",
                     [](TNetwerk &net) {
                         TCircuit &c =
                             AddCircuit(net, Cable150kV(), cSingleTrefoil, 0.0, 210.0, 500.0);
                         c.Buis = {true, true, dmPE, 400.0, 380.0};
                         CalcPhasePositions(c);
                     },
                     "Geen geldige uitkomst voor Circuit 1: te dicht onder het maaiveld."},
        GeometryCase{"TwoCircuitsWithOneReason",
                     [](TNetwerk &net) {
                         AddCircuit(net, CableLv(), cThreeCore, 0.0, 15.0, 100.0, 70);
                         AddCircuit(net, CableLv(), cThreeCore, 500.0, 700.0, 100.0, 70);
                         AddCircuit(net, CableLv(), cThreeCore, 1000.0, 18.0, 100.0, 70);
                     },
                     "Geen geldige uitkomst voor Circuit 1 en Circuit 3: deels boven "
                     "maaiveld."},
        GeometryCase{"DuctBankReachingTheGround",
                     [](TNetwerk &net) {
                         net.Omgeving->Buisbank = {true, 250, 1000, 600, 1.2};
                         AddCircuit(net, Cable10kV(), cSingleTrefoil, 0.0, 300.0, 300.0);
                     },
                     "Geen geldige uitkomst voor de buisbank: deels boven maaiveld."},
        // A square bank of 1000 mm whose top lies 20 mm deep: its depth is less than its
        // equivalent radius (about 549 mm).
        GeometryCase{"DuctBankCloserThanItsRadius",
                     [](TNetwerk &net) {
                         net.Omgeving->Buisbank = {true, 520, 1000, 1000, 1.2};
                         AddCircuit(net, Cable10kV(), cSingleTrefoil, 0.0, 520.0, 300.0);
                     },
                     "Geen geldige uitkomst voor de buisbank: te dicht onder het maaiveld."}),
    [](const auto &info) { return info.param.name; });

TEST(BuriedGeometry, ALoneCircuitWithPartialDryingIsCheckedToo)
{
    Capture cap;
    auto net = NewLocation(lBurriedPartialDrying);
    TCircuit &c = AddCircuit(*net, Cable150kV(), cSingleTrefoil, 0.0, 250.0, 500.0);
    InOwnDucts(c, dmPE, 300.0, 280.0);
    ListAll(*net);
    EXPECT_EQ(TemperaturesOneCircuit(cap.context, c, *net->Omgeving, false, 1.0), RekenRefused);
    EXPECT_EQ(MaxCurrentOneCircuit(cap.context, c, *net->Omgeving, false, 1.0), RekenRefused);
    EXPECT_EQ(cap.messages, (std::vector<std::string>{
                                "Geen geldige uitkomst voor Circuit 1: deels boven maaiveld.",
                                "Geen geldige uitkomst voor Circuit 1: deels boven maaiveld."}));
    ExpectNothingComputed(c);
}

// Just below the limit every external thermal resistance still has a (small) value.
TEST(BuriedGeometry, CasesCloseToTheLimitStayComputable)
{
    Capture cap;
    auto net = NewLocation(lBurriedNoDrying);
    TCircuit &source = AddHeatSource(*net, 1000.0, 2000.0, 500.5, 20.0); // 2 L / D = 1.001
    TCircuit &ducts = AddCircuit(*net, Cable150kV(), cSingleTrefoil, 0.0, 335.0, 300.0);
    InOwnDucts(ducts, dmPE, 300.0, 280.0); // the top duct 1 mm below the ground
    ASSERT_LT(ducts.Depth[2] - 150.0, 2.0);
    ASSERT_GT(ducts.Depth[2] - 150.0, 0.0);
    ASSERT_EQ(CalculateAll(cap, *net, true), RekenOk)
        << (cap.messages.empty() ? "" : cap.messages[0]);
    EXPECT_TRUE(HasOnlyFiniteResults(source));
    EXPECT_TRUE(HasOnlyFiniteResults(ducts));
    EXPECT_GT(source.ThetaCond[1], 15.0);
    EXPECT_GT(ducts.ThetaCond[0], 15.0);
}

// ---------------------------------------------------------------------------------------------
// Values no formula can use

struct InputCase {
    std::string name;
    TLay lay;
    std::function<void(TNetwerk &, TCircuit &)> change;
    std::string message;
};

class UnusableInput : public ::testing::TestWithParam<InputCase> {};

TEST_P(UnusableInput, IsRefusedWithTheCheckPhrase)
{
    const InputCase &ic = GetParam();
    for (const bool temperatures : {true, false}) {
        Capture cap;
        auto net = NewLocation(ic.lay);
        TCircuit &c = AddCircuit(*net, Cable10kV(), cSingleTrefoil, 0.0, 1000.0, 400.0);
        ic.change(*net, c);
        EXPECT_EQ(CalculateAll(cap, *net, temperatures), RekenRefused);
        EXPECT_EQ(cap.messages, std::vector<std::string>{ic.message});
        ExpectNothingComputed(c);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableInput,
    ::testing::Values(
        InputCase{"NegativeGroundResistivity", lBurriedNoDrying,
                  [](TNetwerk &net, TCircuit &) { net.Omgeving->RhoGround = -1.0; },
                  "Geen geldige uitkomst voor Omgeving: Grondweerstand te klein: -1, moet groter "
                  "zijn dan 0."},
        InputCase{"NegativeFrequency", lBurriedAvoidDrying,
                  [](TNetwerk &net, TCircuit &) { net.Omgeving->freq = -50.0; },
                  "Geen geldige uitkomst voor Omgeving: Frequentie te klein: -50, moet groter zijn "
                  "dan 0."},
        InputCase{"NoWetResistivity", lBurriedPartialDrying,
                  [](TNetwerk &net, TCircuit &) { net.Omgeving->RhoWet = 0.0; },
                  "Geen geldige uitkomst voor Omgeving: Grondweerstand van natte grond te klein: "
                  "0, moet groter zijn dan 0."},
        InputCase{"CriticalIsothermAboveTheMaximum", lBurriedPartialDrying,
                  [](TNetwerk &net, TCircuit &) { net.Omgeving->ThetaX_Gedeeltelijk = 200.0; },
                  "Geen geldige uitkomst voor Circuit 1: Kritische isotherm te groot: 200, moet "
                  "kleiner zijn dan 90."},
        InputCase{"CriticalIsothermAtTheMaximum", lBurriedPartialDrying,
                  [](TNetwerk &net, TCircuit &) { net.Omgeving->ThetaX_Gedeeltelijk = 90.0; },
                  "Geen geldige uitkomst voor Circuit 1: Kritische isotherm te groot: 90, moet "
                  "kleiner zijn dan 90."},
        InputCase{"CriticalIsothermBelowTheGround", lBurriedPartialDrying,
                  [](TNetwerk &net, TCircuit &) { net.Omgeving->ThetaX_Gedeeltelijk = 10.0; },
                  "Geen geldige uitkomst voor Omgeving: Kritische isotherm te klein: 10, moet "
                  "groter zijn dan 15."},
        InputCase{"NoOuterDiameter", lBurriedNoDrying,
                  [](TNetwerk &, TCircuit &c) { c.Kabeltype->D_ext = 0.0; },
                  "Geen geldige uitkomst voor Circuit 1: Externe diameter van de kabel te klein: "
                  "0, moet groter zijn dan 0."},
        InputCase{"NoResistance", lBurriedNoDrying,
                  [](TNetwerk &, TCircuit &c) {
                      c.Kabeltype->A_cond = 0;
                      c.Kabeltype->Eigen_Rdc = 0.0;
                  },
                  "Geen geldige uitkomst voor Circuit 1: Geleideroppervlakte te klein: 0, minimaal "
                  "1 (of Eigen Rdc groter dan 0)."}),
    [](const auto &info) { return info.param.name; });

TEST(UnusableInput, ACircuitOutsideItsDuctBankIsRefused)
{
    Capture cap;
    auto net = NewLocation(lBurriedNoDrying);
    net->Omgeving->Buisbank = {true, 1500, 1000, 600, 1.2};
    AddCircuit(*net, CableLv(), cThreeCore, 0.0, 1500.0, 100.0, 70);
    AddCircuit(*net, CableLv(), cThreeCore, 700.0, 1500.0, 100.0, 70);
    EXPECT_EQ(CalculateAll(cap, *net, true), RekenRefused);
    EXPECT_EQ(cap.messages, std::vector<std::string>{"Geen geldige uitkomst voor Circuit 2: Links "
                                                     "te groot: 682, maximaal 500."});
}

// ---------------------------------------------------------------------------------------------
// Finite results only

TEST(HasOnlyFiniteResults, LooksAtEveryNumberOfTheResult)
{
    Capture cap;
    auto net = NewLocation(lBurriedNoDrying);
    TCircuit &c = AddCircuit(*net, Cable10kV(), cSingleTrefoil, 0.0, 1000.0, 300.0);
    ASSERT_EQ(CalculateAll(cap, *net, true), RekenOk);
    EXPECT_TRUE(HasOnlyFiniteResults(c));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<std::function<void(TCircuit &)>> spoil{
        [&](TCircuit &x) { x.Current_runtime = nan; },
        [&](TCircuit &x) { x.ThetaCond[2] = nan; },
        [&](TCircuit &x) { x.ThetaDuct[0] = inf; },
        [&](TCircuit &x) { x.Wtot[3] = -inf; },
        [&](TCircuit &x) { x.lambda_1[1] = nan; },
        [&](TCircuit &x) { x.Results->Rs = nan; },
        [&](TCircuit &x) { x.Results->T4[2] = nan; },
        [&](TCircuit &x) { x.Results->T_Buitenmantel[1] = inf; },
        [&](TCircuit &x) { x.IEC287_Values->Wsh[1] = nan; },
        [&](TCircuit &x) { x.IEC287_Values->T4 = inf; },
    };
    for (std::size_t i = 0; i < spoil.size(); ++i) {
        TCircuit copy;
        copy.Results = std::make_unique<TResults>(*c.Results);
        copy.IEC287_Values = std::make_unique<TIEC287Values>(*c.IEC287_Values);
        spoil[i](copy);
        EXPECT_FALSE(HasOnlyFiniteResults(copy)) << "case " << i;
    }
}

// A cable type without the diameter over its sheath gives T1 the logarithm of zero; the check of
// the diameters passes a diameter that is not given, so the result is caught by its numbers.
TEST(RequireFiniteResults, ANonFiniteResultFailsTheCircuitItBelongsTo)
{
    for (const bool temperatures : {true, false}) {
        Capture cap;
        auto net = NewLocation(lBurriedNoDrying);
        TKabeltype broken = Cable10kV();
        broken.D_she_ext = 0.0;
        AddCircuit(*net, broken, cSingleTrefoil, 0.0, 1000.0, 300.0).Naam = "Kapot";
        AddCircuit(*net, Cable10kV(), cSingleTrefoil, 3000.0, 1000.0, 300.0);
        EXPECT_EQ(CalculateAll(cap, *net, temperatures), RekenNoValidResult);
        ASSERT_EQ(cap.messages.size(), 1u);
        // The heat of the broken circuit gives its neighbour no finite rise: the coupled
        // calculation fails as a whole, and the circuit at fault is named.
        EXPECT_EQ(cap.messages[0], "Geen geldige uitkomst voor Kapot: de berekening gaf geen "
                                   "eindige waarden.");
    }

    // Alone (in air) only that circuit is named.
    Capture cap;
    auto air = NewLocation(lNoSolar);
    TKabeltype broken = Cable10kV();
    broken.D_she_ext = 0.0;
    TCircuit &c = AddCircuit(*air, broken, cSingleTrefoil, 0.0, -500.0, 300.0);
    c.ConfigAir = ca3Trefoil;
    ListAll(*air);
    EXPECT_EQ(TemperaturesOneCircuit(cap.context, c, *air->Omgeving, false, 1.0),
              RekenNoValidResult);
    EXPECT_EQ(cap.messages, std::vector<std::string>{"Geen geldige uitkomst voor Circuit 1: de "
                                                     "berekening gaf geen eindige waarden."});
}

// ---------------------------------------------------------------------------------------------
// Convergence of the coupled calculation

// One trefoil at 50 m depth in soil of 2.0 K.m/W whose cables are given an external thermal
// resistance of 0.3 K.m/W each: the heating of each cable by the other two (through the soil)
// outweighs its own external thermal resistance, and the plain relaxation swings from pass to
// pass.
std::unique_ptr<TNetwerk> DeepTrefoilWithASmallOwnResistance()
{
    auto net = NewLocation(lBurriedNoDrying);
    net->Omgeving->RhoGround = 2.0;
    TCircuit &c = AddCircuit(*net, Cable10kV(), cSingleTrefoil, 0.0, 50000.0, 300.0);
    c.T4_opdrukken = 0.3;
    return net;
}

TEST(SolveCircuits, AnOscillatingRelaxationFailsInsteadOfPassing)
{
    Capture cap;
    cap.context.SolveRiseSystem = false;
    auto net = DeepTrefoilWithASmallOwnResistance();
    EXPECT_EQ(CalculateAll(cap, *net, false), RekenNoValidResult);
    EXPECT_EQ(cap.messages, std::vector<std::string>{
                                "Geen geldige uitkomst voor Circuit 1: niet geconvergeerd."});
}

TEST(SolveCircuits, TheRiseSystemSettlesWhereTheRelaxationSwings)
{
    Capture cap;
    auto net = DeepTrefoilWithASmallOwnResistance();
    ASSERT_EQ(CalculateAll(cap, *net, false), RekenOk) << cap.messages.front();
    TCircuit &c = *net->Omgeving->CircuitList.front();
    EXPECT_NEAR(c.ThetaCond[0], 90.0, 0.01);
    ASSERT_GT(c.Current_runtime, 100.0);

    // At the current found the temperatures come back to the maximum.
    c.Stroom = c.Current_runtime;
    ASSERT_EQ(CalculateAll(cap, *net, true), RekenOk);
    EXPECT_NEAR(c.ThetaCond[0], 90.0, 0.01);
    EXPECT_TRUE(cap.messages.empty());
}

// The location of the solver benchmark: 61 circuits of the 150 kV type in trefoil, cross-bonded,
// in 13 columns, `gap` mm of soil between neighbouring circuits (a trefoil is 208 mm wide and
// 194 mm high).
std::unique_ptr<TNetwerk> DenseLocation(double gap, double current = 250.0)
{
    auto net = NewLocation(lBurriedNoDrying);
    const double D = Cable150kV().D_ext;
    const double dx = 2.0 * D + gap;
    const double dy = (1.0 + std::sqrt(3.0) / 2.0) * D + gap;
    for (int i = 0; i < MaxSolverCircuits; ++i) {
        TCircuit &c = AddCircuit(*net, Cable150kV(), cSingleTrefoil, dx * (i % 13),
                                 1200.0 + dy * (i / 13), current);
        c.Bonding = bCrossbonded;
    }
    return net;
}

class DenseCircuits : public ::testing::TestWithParam<double> {};

TEST_P(DenseCircuits, EveryCalculationSettles)
{
    Capture cap;
    auto net = DenseLocation(GetParam());
    TOmgeving &env = *net->Omgeving;

    // Each circuit its own maximum current: every one at its maximum temperature.
    ASSERT_EQ(CalculateAll(cap, *net, false), RekenOk) << cap.messages.front();
    for (TCircuit *c : env.CircuitList) {
        EXPECT_NEAR(c->ThetaCond[0], 90.0, 0.01) << c->Naam;
        EXPECT_GT(c->Current_runtime, 0.0) << c->Naam;
        c->Stroom = c->Current_runtime;
    }
    // The temperatures at those currents.
    ASSERT_EQ(CalculateAll(cap, *net, true), RekenOk) << cap.messages.front();
    for (const TCircuit *c : env.CircuitList) {
        EXPECT_NEAR(c->ThetaCond[0], 90.0, 0.01) << c->Naam;
    }
    // One common current: the hottest circuit at its maximum.
    env.GelijkbelasteCircuits = true;
    ASSERT_EQ(CalculateAll(cap, *net, false), RekenOk) << cap.messages.front();
    double hottest = 0.0;
    for (const TCircuit *c : env.CircuitList) {
        hottest = std::max(hottest, c->ThetaCond[0]);
        EXPECT_EQ(c->Current_runtime, env.CircuitList.front()->Current_runtime);
    }
    EXPECT_NEAR(hottest, 90.0, 0.01);
    EXPECT_TRUE(cap.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Gaps, DenseCircuits, ::testing::Values(150.0, 300.0, 600.0),
                         [](const auto &info) {
                             return std::to_string(static_cast<int>(info.param)) + "mm";
                         });

// Where the plain relaxation settles, the rise system ends at the same currents and temperatures.
TEST(SolveCircuits, TheRiseSystemEndsWhereTheRelaxationEnds)
{
    const auto solve = [](bool system, std::unique_ptr<TNetwerk> net) {
        Capture cap;
        cap.context.SolveRiseSystem = system;
        EXPECT_EQ(CalculateAll(cap, *net, false), RekenOk);
        std::vector<std::pair<double, double>> result;
        for (const TCircuit *c : net->Omgeving->CircuitList) {
            result.emplace_back(c->Current_runtime, c->ThetaCond[0]);
        }
        return result;
    };
    // The benchmark's own layout: 1 m between the centres of the circuits.
    const auto system = solve(true, DenseLocation(1000.0 - 2.0 * Cable150kV().D_ext));
    const auto relaxed = solve(false, DenseLocation(1000.0 - 2.0 * Cable150kV().D_ext));
    ASSERT_EQ(system.size(), relaxed.size());
    for (std::size_t i = 0; i < system.size(); ++i) {
        EXPECT_NEAR(system[i].first, relaxed[i].first, 1e-3 * relaxed[i].first) << i;
        EXPECT_NEAR(system[i].second, relaxed[i].second, 0.01) << i;
    }
}

// ---------------------------------------------------------------------------------------------
// A cable's own iteration of its losses and temperatures

// The ways to one cable's own iteration: a three-core paper cable (lead sheath, steel tapes) 1 m
// deep by itself, through the coupled solve of buried circuits or the driver of one circuit
// alone, or by itself in free air.
struct SolveRoute {
    std::string name;
    TLay lay;
    bool alone; // TemperaturesOneCircuit and MaxCurrentOneCircuit
    bool temperatures;
};

struct SeamOutcome {
    std::int32_t code = RekenOk;
    double current = 0.0;
    double conductor = 0.0;
    double sheath = 0.0;
    std::vector<std::string> messages;
};

// The route's calculation with every step's sheath loss factors multiplied by what the seam
// gives for the step's sheath temperature (none: as they are).
SeamOutcome SolveWithSheathLosses(const SolveRoute &route,
                                  std::function<double(double thetaSheath)> seam)
{
    Capture cap;
    cap.context.Work().SheathLossSeam = std::move(seam);
    auto net = NewLocation(route.lay);
    const bool air = route.lay == lNoSolar;
    TCircuit &c = AddCircuit(*net, CablePaper(), cThreeCore, 0.0, air ? -500.0 : 1000.0, 250.0);
    if (air) {
        c.ConfigAir = caSingle;
    }
    ListAll(*net);
    TOmgeving &env = *net->Omgeving;
    SeamOutcome o;
    if (route.alone) {
        o.code = route.temperatures ? TemperaturesOneCircuit(cap.context, c, env, false, 1.0)
                                    : MaxCurrentOneCircuit(cap.context, c, env, false, 1.0);
    } else {
        o.code = CalculateAll(cap, *net, route.temperatures);
    }
    o.current = c.Current_runtime;
    o.conductor = c.ThetaCond[0];
    o.sheath = c.ThetaShe[0];
    o.messages = cap.messages;
    return o;
}

void PrintTo(const SolveRoute &route, std::ostream *os)
{
    *os << route.name;
}

class OwnIteration : public ::testing::TestWithParam<SolveRoute> {
protected:
    // The sheath's temperature with the loss factors halved and doubled (higher with more
    // sheath loss, in a rating too, whose conductor stays at its limit with less current).
    void SetUp() override
    {
        const SeamOutcome half = SolveWithSheathLosses(GetParam(), [](double) { return 0.5; });
        const SeamOutcome twice = SolveWithSheathLosses(GetParam(), [](double) { return 2.0; });
        ASSERT_EQ(half.code, RekenOk);
        ASSERT_EQ(twice.code, RekenOk);
        low = half.sheath;
        high = twice.sheath;
        ASSERT_GT(high, low + 0.05);
    }
    double low = 0.0;
    double high = 0.0;
};

// Losses that jump with the sheath's temperature, high below the middle of those two and low
// above it, leave the cable no steady state: its iteration swings until its steps run out. That
// is refused with a message that names the circuit, and no number is left that looks like a
// result (the last step's was once taken as settled).
TEST_P(OwnIteration, LossesWithoutASteadyStateAreRefused)
{
    const double middle = (low + high) / 2.0;
    const SeamOutcome o = SolveWithSheathLosses(
        GetParam(), [middle](double thetaS) { return thetaS < middle ? 2.0 : 0.5; });
    EXPECT_EQ(o.code, RekenNoValidResult);
    EXPECT_EQ(o.messages,
              std::vector<std::string>{"Geen geldige uitkomst voor Circuit 1: de temperaturen en "
                                       "de verliezen van de kabels komen in 100 stappen niet "
                                       "tot rust."});
    EXPECT_EQ(o.conductor, -1.0);
    if (!GetParam().temperatures) {
        EXPECT_EQ(o.current, 0.0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Routes, OwnIteration,
    ::testing::Values(SolveRoute{"BuriedTemperatures", lBurriedNoDrying, false, true},
                      SolveRoute{"BuriedRating", lBurriedNoDrying, false, false},
                      SolveRoute{"AloneTemperatures", lBurriedNoDrying, true, true},
                      SolveRoute{"AloneRating", lBurriedNoDrying, true, false},
                      SolveRoute{"AirTemperatures", lNoSolar, false, true},
                      SolveRoute{"AirRating", lNoSolar, false, false}),
    [](const auto &info) { return info.param.name; });

class OwnTemperatureIteration : public OwnIteration {};

// Losses that fall four times as steeply with the sheath's temperature as that rises with them,
// through 1 at the sheath temperature of the cable as it is: the full steps swing ever wider,
// while the cable as it is is their steady state. The iteration settles there (a rating, whose
// sheath moves less with its losses, would swing ten times as hard in the temperatures at its
// current, and is refused).
TEST_P(OwnTemperatureIteration, LossesThatFallSteeplySettleWhereTheStepsSwing)
{
    const SeamOutcome plain = SolveWithSheathLosses(GetParam(), {});
    ASSERT_EQ(plain.code, RekenOk);
    const double theta0 = plain.sheath;
    const double slope = 4.0 * 1.5 / (high - low);
    const SeamOutcome o = SolveWithSheathLosses(GetParam(), [=](double thetaS) {
        return std::clamp(1.0 - slope * (thetaS - theta0), 0.25, 4.0);
    });
    ASSERT_EQ(o.code, RekenOk) << (o.messages.empty() ? "" : o.messages.front());
    EXPECT_TRUE(o.messages.empty());
    EXPECT_NEAR(o.sheath, plain.sheath, 0.002);
    EXPECT_NEAR(o.conductor, plain.conductor, 0.002);
}

INSTANTIATE_TEST_SUITE_P(Routes, OwnTemperatureIteration,
                         ::testing::Values(SolveRoute{"Buried", lBurriedNoDrying, false, true},
                                           SolveRoute{"Alone", lBurriedNoDrying, true, true},
                                           SolveRoute{"Air", lNoSolar, false, true}),
                         [](const auto &info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------
// Mutual heating through the soil

TEST(MutualHeating, UsesTheGroundResistivityForEveryDuctMaterial)
{
    for (TDuctMat material : {dmAsbestos, dmFibre, dmPE}) {
        Capture cap;
        auto net = NewLocation(lBurriedNoDrying);
        net->Omgeving->RhoGround = 2.0;
        TCircuit &c = AddCircuit(*net, Cable10kV(), cSingleTrefoil, 0.0, 1000.0, 0.0);
        InOwnDucts(c, material, 60.0, 50.0);
        ListAll(*net);
        c.Wtot[1] = c.Wtot[2] = c.Wtot[3] = 20.0;
        TCableVector rise;
        MutualHeating(cap.context, *net->Omgeving, c, 0, 1, rise);
        const double expected = ImageRise(2.0, 20.0, c.Xpos[2], c.Depth[2], c.Xpos[1], c.Depth[1]) +
                                ImageRise(2.0, 20.0, c.Xpos[2], c.Depth[2], c.Xpos[3], c.Depth[3]);
        EXPECT_NEAR(rise[2], expected, 1e-12) << static_cast<int>(material);
    }
}

// In soil of 2.0 K.m/W the same circuit rates alike in ducts of asbestos cement, fibre or PE: the
// material changes only the duct's own thermal resistances.
TEST(MutualHeating, ACircuitInAsbestosDuctsRatesAsInPlasticOnes)
{
    std::vector<double> currents;
    for (TDuctMat material : {dmPE, dmAsbestos, dmFibre}) {
        Capture cap;
        auto net = NewLocation(lBurriedNoDrying);
        net->Omgeving->RhoGround = 2.0;
        TCircuit &c = AddCircuit(*net, Cable10kV(), cSingleTrefoil, 0.0, 1000.0, 300.0);
        InOwnDucts(c, material, 60.0, 50.0);
        ASSERT_EQ(CalculateAll(cap, *net, false), RekenOk);
        currents.push_back(c.Current_runtime);
    }
    EXPECT_NEAR(currents[1], currents[0], 0.01 * currents[0]) << "asbestos cement";
    EXPECT_NEAR(currents[2], currents[0], 0.03 * currents[0]) << "fibre";
}

// ---------------------------------------------------------------------------------------------
// Air at or above the maximum conductor temperature

TEST(AirAboveTheMaximum, ASingleCircuitFailsAsAGroupDoes)
{
    Capture cap;
    auto single = NewLocation(lNoSolar);
    single->Omgeving->ThetaAmb_Bovengronds = 95.0;
    TCircuit &alone = AddCircuit(*single, Cable10kV(), cSingleTrefoil, 0.0, -500.0, 200.0);
    alone.ConfigAir = ca3Trefoil;
    ListAll(*single);
    const std::int32_t singleCode =
        MaxCurrentOneCircuit(cap.context, alone, *single->Omgeving, false, 1.0);

    auto group = NewLocation(lNoSolar);
    TCircuit &groups = AddOverheatedAirGroups(*group, 150.0);
    ListAll(*group);
    const std::int32_t groupCode = CalculateEnvironment(cap.context, groups, *group->Omgeving,
                                                        false, 1.0, true, false, false, 1);
    EXPECT_EQ(singleCode, RekenFailed);
    EXPECT_EQ(groupCode, singleCode);
    for (const TCircuit *c : {&alone, &groups}) {
        EXPECT_EQ(c->Current_runtime, 0.0);
        EXPECT_EQ(c->ThetaCond[0], -1.0);
    }
    const std::string message = "Geen geldige uitkomst voor Circuit 1: luchttemperatuur niet "
                                "onder de maximale geleidertemperatuur.";
    EXPECT_EQ(cap.messages, (std::vector<std::string>{message, message}));

    // Temperatures at a given current are still calculated.
    cap.messages.clear();
    alone.Current_runtime = 200.0;
    EXPECT_EQ(TemperaturesOneCircuit(cap.context, alone, *single->Omgeving, false, 1.0), RekenOk);
    EXPECT_GT(alone.ThetaCond[0], 95.0);
}

} // namespace
} // namespace kelvo
