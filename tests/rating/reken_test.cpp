/*
 * Tests the thermal calculation of cable circuits from the bottom up: the shared formulas against
 * figures worked by hand or an independent line-source form, then one cable, one circuit alone,
 * several circuits heating each other, and the calculation of a whole location. A solver test
 * builds a location, adds circuits or heat sources, puts them in the calculation's list with
 * ListAll and then calls a solver, which writes its results into the circuits and its messages
 * into a Capture. Ratings are often checked by a round trip: the current found is given back as
 * the load and must bring the cable to its limit.
 */
#include "base/utils.h"
#include "model/calcutils.h"
#include "model/netutils.h"
#include "rating/iec1_1.h"
#include "rating/reken.h"
#include "solver_testutil.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace kelvo {
namespace {

using namespace solvertest;

constexpr double Pi = std::numbers::pi;

// Rise at (x, y) caused by W W/m at (xs, ys), by the image method in ground of resistivity rho.
double ImageRise(double rho, double W, double x, double y, double xs, double ys)
{
    // Depths count downward, so the mirrored source lies at -ys and its vertical distance is y +
    // ys. Only the ratio of the two distances enters, so their unit cancels. With rho 1 and 50 W/m
    // at (500, 1200), the point (0, 800) has distances 2061.6 and 640.3 and rises 50 / (2 pi) ln
    // 3.22 = 9.3 K. The point must not coincide with the source, where the direct distance is
    // zero.
    const double image = std::hypot(x - xs, y + ys);
    const double direct = std::hypot(x - xs, y - ys);
    return rho / (2.0 * Pi) * W * std::log(image / direct);
}

// The external resistance of a single buried cylinder in its exact form, ln(u + sqrt(u² - 1)) with
// u the depth over the radius. It holds for u of at least 1, an axis no shallower than the radius.
// For depth 1500 and diameter 250, u is 12 and the result 0.506 times rho.
double LineSourceT4(double rho, double depth, double diameter)
{
    const double u = 2.0 * depth / diameter;
    return rho / (2.0 * Pi) * std::log(u + std::sqrt(u * u - 1.0));
}

// ---------------------------------------------------------------------------------------------
// Shared steps

TEST(LayerTemperatures, NoLossesLeaveEveryLayerAtTheAmbient)
{
    // The ambient of 20 and the rise of 1.5 from elsewhere are separate arguments, and their sum
    // 21.5 is the base of each layer. The loss factors and resistances are nonzero on purpose:
    // with no current and no dielectric loss they have nothing to multiply.
    const RLayerTemperatures t =
        LayerTemperatures(false, false, false, 20.0, 1.5, 0.0, 1e-4, 0.0, 0.1, 0.2, 0.5, 0.1, 0.1,
                          0.0, 0.0, 1.0, 1.0, {}, 1);
    EXPECT_DOUBLE_EQ(t.Cond, 21.5);
    EXPECT_DOUBLE_EQ(t.She, 21.5);
    EXPECT_DOUBLE_EQ(t.Arm, 21.5);
    EXPECT_DOUBLE_EQ(t.Serv, 21.5);
    EXPECT_DOUBLE_EQ(t.Duct, 0.0) << "a cable neither in a duct nor of the pipe type";
}

TEST(LayerTemperatures, ThreeCablesInOneDuctCarryThreeTimesTheGroundTerm)
{
    // Wc = 0.1 W/m, Wc (1 + lambda1 + lambda2) = 0.11, Wd = 0.05. Worked by hand.
    const double I = 10.0, R = 0.001, Wd = 0.05, l1 = 0.1, l2 = 0.0;
    // T4a and T4b hold the whole path from the cable's surface to the ambient, T4' and T4''
    // included. The duct's outer surface therefore sees 1.0 - 0.2 - 0.1 = 0.7 of it.
    const double T1 = 0.5, T2 = 0.1, T3 = 0.2, T4acc = 0.2, T4dacc = 0.1, T4a = 1.0, T4b = 1.0;

    // The second flag puts the three cables in one duct, which triples the heat outside the
    // cable's surface. Inside the cable the heat stays that of one cable, so the steps from Serv
    // inward use the factor 1.
    const RLayerTemperatures shared = LayerTemperatures(
        true, true, false, 10.0, 0.0, I, R, Wd, l1, l2, T1, T2, T3, T4acc, T4dacc, T4a, T4b, {}, 1);
    EXPECT_NEAR(shared.Serv, 10.48, 1e-12);   // 3 (0.11 + 0.05)
    EXPECT_NEAR(shared.Duct, 10.336, 1e-12);  // 3 (0.11 + 0.05) 0.7
    EXPECT_NEAR(shared.Arm, 10.512, 1e-12);   // + 1 (0.11 + 0.05) 0.2
    EXPECT_NEAR(shared.She, 10.528, 1e-12);   // + 1 (0.11 + 0.05) 0.1
    // Half the dielectric loss flows through T1, because that loss arises throughout the
    // insulation: 0.05 / 2 = 0.025.
    EXPECT_NEAR(shared.Cond, 10.5905, 1e-12); // + (0.1 + 0.025) 0.5

    // The same inputs with a duct for each cable: the ground term falls to a third, 0.16 in place
    // of 0.48 K at the surface and 0.112 in place of 0.336 K at the duct.
    const RLayerTemperatures own =
        LayerTemperatures(true, false, false, 10.0, 0.0, I, R, Wd, l1, l2, T1, T2, T3, T4acc,
                          T4dacc, T4a, T4b, {}, 1);
    EXPECT_NEAR(own.Serv, 10.16, 1e-12);
    EXPECT_NEAR(own.Duct, 10.112, 1e-12);
}

// Wc = 0.01 W/m, Wc (1 + lambda1) = 0.011, Wd = 0.05; T4a = T4b = 1, so the ground's rise with
// moist ground is 0.061 directly buried and 0.061 * 0.7 = 0.0427 outside a duct of T4' 0.2 and
// T4'' 0.1. Beyond the critical isotherm that rise grows by nu - 1 times its excess over dThetaX;
// the duct's medium and wall do not dry. Worked by hand.
struct DryingLayersCase {
    const char *name;
    bool inDuct;
    double dThetaX;
    double nu;
    double serv;
    double duct;
};

class PartialDryingLayers : public ::testing::TestWithParam<DryingLayersCase> {};

// Each case is calculated twice with the same cable and losses, once with two-zone ground and once
// with the default ground, which does not dry. The difference between the two is the drying's
// share alone.
TEST_P(PartialDryingLayers, TheGroundDriesBeyondTheIsothermOnly)
{
    const DryingLayersCase &c = GetParam();
    const double T4acc = c.inDuct ? 0.2 : 0.0;
    const double T4dacc = c.inDuct ? 0.1 : 0.0;
    // The moist resistivity is 1.0, so the dry one given beside it equals the ratio nu of the
    // case.
    const RLayerTemperatures t = LayerTemperatures(
        c.inDuct, false, false, 10.0, 0.0, 10.0, 1e-4, 0.05, 0.1, 0.0, 0.5, 0.1, 0.2, T4acc, T4dacc,
        1.0, 1.0, MakeTwoZoneGround(1.0, c.nu, 0.0, c.dThetaX), 1);
    const RLayerTemperatures moist =
        LayerTemperatures(c.inDuct, false, false, 10.0, 0.0, 10.0, 1e-4, 0.05, 0.1, 0.0, 0.5, 0.1,
                          0.2, T4acc, T4dacc, 1.0, 1.0, {}, 1);
    // For the case Dried the excess over the isotherm is 0.061 - 0.02 = 0.041 K and the supplement
    // 1.5 * 0.041 = 0.0615 K, which gives 10.061 + 0.0615 = 10.1225.
    EXPECT_NEAR(t.Serv, c.serv, 1e-12);
    EXPECT_NEAR(t.Duct, c.duct, 1e-12);
    // Every layer inside the ground rises alike.
    EXPECT_NEAR(t.Cond - moist.Cond, t.Serv - moist.Serv, 1e-12);
    EXPECT_NEAR(t.She - moist.She, t.Serv - moist.Serv, 1e-12);
}

// The edges matter here. At the isotherm exactly the excess is zero and nothing is added. A ratio
// below 1 must add nothing either: taken at its word, 0.5 would lower the surface by 0.5 * 0.041 K
// to 10.0405. For the duct the excess is measured at its outer surface, not at the cable's.
INSTANTIATE_TEST_SUITE_P(
    Cases, PartialDryingLayers,
    ::testing::Values(
        // 10 + 0.061 + 1.5 (0.061 - 0.02): the two-zone 10 + 2.5 * 0.061 - 1.5 * 0.02.
        DryingLayersCase{"Dried", false, 0.02, 2.5, 10.1225, 0.0},
        DryingLayersCase{"BelowTheIsotherm", false, 0.07, 2.5, 10.061, 0.0},
        DryingLayersCase{"AtTheIsotherm", false, 0.061, 2.5, 10.061, 0.0},
        DryingLayersCase{"DryAsMoist", false, 0.02, 1.0, 10.061, 0.0},
        DryingLayersCase{"DryBelowMoistNeverCools", false, 0.02, 0.5, 10.061, 0.0},
        // Outside the duct 0.0427 > 0.02: 1.5 * 0.0227 = 0.03405 more on every layer.
        DryingLayersCase{"DuctDried", true, 0.02, 2.5, 10.061 + 0.03405, 10.0427 + 0.03405},
        // The cable's surface (10.061) lies above the isotherm, the duct's (10.0427) below it.
        DryingLayersCase{"DuctBelowTheIsotherm", true, 0.05, 2.5, 10.061, 10.0427}),
    [](const auto &info) { return std::string(info.param.name); });

struct RatingCase {
    std::string name;
    // F is the factor on the ground term and n the number of cores in one cable. The two are
    // separate because three single-core cables in one duct have F = 3 with n = 1, while one
    // three-core cable has 3 for both.
    double dTheta, F, R, Wd, l1, l2, T1, T2, T3, T4a, T4b;
    std::int32_t n;
};

class RatingCurrentInverse : public ::testing::TestWithParam<RatingCase> {};

// The current of the rating equation brings the conductor exactly to the permitted rise.
TEST_P(RatingCurrentInverse, GivesTheRiseBack)
{
    const RatingCase &c = GetParam();
    const double I =
        RatingCurrent(c.dTheta, c.n, c.F, c.R, c.Wd, c.l1, c.l2, c.T1, c.T2, c.T3, c.T4a, c.T4b);
    ASSERT_GT(I, 0.0);
    // F = 3 alone does not tell a shared duct from a three-core cable, so n decides. The flags
    // make LayerTemperatures triple the ground term in the first case; in the second it gets n = 3
    // and no duct.
    const bool oneDuct = c.F == 3.0 && c.n == 1;
    // The ambient and the outside rise are zero, so the conductor's temperature is itself the rise
    // to compare with dTheta. T4' and T4'' only split off the duct's surface and can stay zero.
    const RLayerTemperatures t =
        LayerTemperatures(oneDuct, oneDuct, false, 0.0, 0.0, I, c.R, c.Wd, c.l1, c.l2, c.T1, c.T2,
                          c.T3, 0.0, 0.0, c.T4a, c.T4b, {}, c.n);
    EXPECT_NEAR(t.Cond, c.dTheta, 1e-9);
}

// SharedDuct gives T4a and T4b different values, 1.6 and 1.4, so using one in place of the other
// in either function would break the round trip. The name of a case becomes part of its test's
// name, which GoogleTest requires to be unique and made of plain letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, RatingCurrentInverse,
                         ::testing::Values(RatingCase{"SingleCore", 70.0, 1.0, 3.1e-5, 3.2, 0.05,
                                                      0.0, 0.42, 0.0, 0.08, 1.1, 1.1, 1},
                                           RatingCase{"SharedDuct", 65.0, 3.0, 8e-5, 0.3, 0.1, 0.0,
                                                      0.35, 0.0, 0.07, 1.6, 1.4, 1},
                                           RatingCase{"ArmouredThreeCore", 50.0, 3.0, 2.4e-4, 0.05,
                                                      0.02, 0.3, 0.6, 0.1, 0.09, 1.3, 1.3, 3}),
                         [](const auto &info) { return info.param.name; });

TEST(RatingCurrent, NoCurrentWhenTheDielectricLossNeedsTheWholeRise)
{
    // Wd (T1/2 + F T4a) = 3 (0.25 + 10) = 30.75 K > 20 K.
    EXPECT_EQ(RatingCurrent(20.0, 1, 1.0, 3e-5, 3.0, 0.05, 0.0, 0.5, 0.0, 0.0, 10.0, 10.0), 0.0);
    // Here the part left for the current is 0 - 3 (0.25 + 1) = -3.75 K. A square root taken of it
    // would give NaN, which compares unequal to 0.0, so the test also demands that the sign is
    // looked at first.
    EXPECT_EQ(RatingCurrent(0.0, 1, 1.0, 3e-5, 3.0, 0.05, 0.0, 0.5, 0.0, 0.0, 1.0, 1.0), 0.0);
    // Without dielectric loss a zero rise admits zero current too.
    EXPECT_EQ(RatingCurrent(0.0, 3, 3.0, 1e-4, 0.0, 0.0, 0.0, 0.5, 0.0, 0.1, 1.0, 1.0), 0.0);
}

TEST(CableHeatOutputs, SingleCoreCablesEachTheirOwnOthersAllInTheFirst)
{
    // Three different sheath loss factors tell the cables apart. With 100 A and 1e-4 ohm/m the
    // conductor loss is 1 W/m, so cable 1 gives off 1.0 * (1 + 0.1 + 0.05) + 0.5 = 1.65 W/m.
    TLambdaArray l1;
    l1[1] = 0.1;
    l1[2] = 0.2;
    l1[3] = 0.3;
    const TCableVector single = CableHeatOutputs(1, 100.0, 1e-4, 0.5, 0.05, l1);
    EXPECT_NEAR(single[1], 1.0 * 1.15 + 0.5, 1e-12);
    EXPECT_NEAR(single[2], 1.0 * 1.25 + 0.5, 1e-12);
    EXPECT_NEAR(single[3], 1.0 * 1.35 + 0.5, 1e-12);

    // Each of the three cores has its own dielectric loss too.
    const TCableVector three = CableHeatOutputs(3, 100.0, 1e-4, 0.5, 0.05, l1);
    // For a three-core cable the whole heat, 3 * 1.65 = 4.95 W/m, stands in index 1 with the first
    // loss factor. Indices 2 and 3 must be zero, or code that adds up the three entries would
    // count heat twice.
    EXPECT_NEAR(three[1], 3.0 * (1.15 + 0.5), 1e-12);
    EXPECT_EQ(three[2], 0.0);
    EXPECT_EQ(three[3], 0.0);

    // A heat source has no conductors (0) and passes a third of its output as the resistance at 1
    // A: 1² * 40 = 40 W/m, times three is 120 W/m.
    const TCableVector source = CableHeatOutputs(0, 1.0, 40.0, 0.0, 0.0, TLambdaArray{});
    EXPECT_DOUBLE_EQ(source[1], 120.0);
}

TEST(MessageRun, ShowsEveryDistinctMessageOncePerRun)
{
    Capture cap;
    {
        // The run lives as long as this object, hence the block around it: its end is what lets
        // the same text be shown again.
        MessageRun run(cap.context);
        ShowCalcMessage(cap.context, "Zoninstraling niet mogelijk.");
        {
            // A run opened inside another joins it. Were it to start afresh, the repeated text
            // would be shown a second time here, and its end must not make the outer run forget
            // what was shown either.
            MessageRun inner(cap.context);
            ShowCalcMessage(cap.context, "Zoninstraling niet mogelijk.");
        }
        ShowCalcMessage(cap.context, "Fout met Perimeter");
        ShowCalcMessage(cap.context, "Zoninstraling niet mogelijk.");
    }
    // Outside a run there is nothing to compare with, so the text comes through again and is the
    // third message expected.
    ShowCalcMessage(cap.context, "Zoninstraling niet mogelijk.");
    EXPECT_EQ(cap.messages,
              (std::vector<std::string>{"Zoninstraling niet mogelijk.", "Fout met Perimeter",
                                        "Zoninstraling niet mogelijk."}));
}

// ---------------------------------------------------------------------------------------------
// One cable

TEST(SolveCircuitTemperature, AnUnloadedCableWithoutDielectricLossStaysAtTheAmbient)
{
    Capture cap;
    auto net = NewLocation(lBurriedNoDrying);
    TCircuit &c = AddCircuit(*net, CableLv(), cThreeCore, 0.0, 700.0, 0.0, 70);
    ListAll(*net);
    ASSERT_EQ(SolveCircuitTemperature(cap.context, c, *net->Omgeving, CableCall{}), RekenOk);
    // The ground's temperature in these locations is 15 unless a test changes it. The low-voltage
    // type brings no dielectric loss, so at zero current no heat is left to raise a layer.
    EXPECT_DOUBLE_EQ(c.ThetaCond[1], 15.0);
    EXPECT_DOUBLE_EQ(c.ThetaServ[1], 15.0);
    EXPECT_DOUBLE_EQ(c.Wtot[1], 0.0);
}

TEST(SolveCircuitTemperature, HeatSourceByOutputWarmsEveryLayerByItsLineSourceRise)
{
    Capture cap;
    auto net = NewLocation(lBurriedNoDrying);
    net->Omgeving->RhoGround = 1.2;
    TCircuit &src = AddHeatSource(*net, 250.0, 0.0, 1500.0, 60.0);
    ListAll(*net);
    ASSERT_EQ(SolveCircuitTemperature(cap.context, src, *net->Omgeving, CableCall{}), RekenOk);
    // With u = 12 the resistance is 1.2 * 0.506 = 0.607 K.m/W, so 60 W/m raises the source 36.4 K,
    // to 51.4. A source has no layers of its own, and conductor, sheath and surface share that
    // value.
    const double expected = 15.0 + 60.0 * LineSourceT4(1.2, 1500.0, 250.0);
    EXPECT_NEAR(src.ThetaCond[1], expected, 1e-9);
    EXPECT_NEAR(src.ThetaShe[1], expected, 1e-9);
    EXPECT_NEAR(src.ThetaServ[1], expected, 1e-9);
    EXPECT_DOUBLE_EQ(src.Wtot[1], 60.0);
    EXPECT_DOUBLE_EQ(src.ThetaDuct[1], 0.0);
}

TEST(SolveCircuitTemperature, ARunawayCableFailsWithItsFailureValues)
{
    Capture cap;
    auto net = NewLocation(lBurriedNoDrying);
    // 3000 A is far beyond this cable: the resistance grows with the temperature faster than the
    // ground carries the heat off, so no equilibrium exists.
    TCircuit &c = AddCircuit(*net, CableLv(), cThreeCore, 0.0, 700.0, 3000.0, 70);
    ListAll(*net);
    CableCall call;
    ASSERT_EQ(SolveCircuitTemperature(cap.context, c, *net->Omgeving, call), RekenFailed);
    // A failure has two kinds of marks: -1 in the temperatures and heat of the circuit, 0 in its
    // result records. All four indices are marked, though a three-core cable uses only index 1 of
    // the three cables. Code that tells failures apart has to look for the mark that belongs to
    // the field.
    for (int i = 0; i <= 3; ++i) {
        EXPECT_EQ(c.ThetaCond[i], -1.0);
        EXPECT_EQ(c.ThetaServ[i], -1.0);
        EXPECT_EQ(c.Results->T_Geleider[i], 0.0);
    }
    EXPECT_EQ(c.Wtot[1], -1.0);
    EXPECT_EQ(c.Results->Circuitverlies, 0.0);
    EXPECT_EQ(c.IEC287_Values->Wcond[1], 0.0);
}

TEST(SolveCircuitTemperature, StoresRecordsAndArmourOnlyForArmouredCables)
{
    Capture cap;
    auto net = NewLocation(lBurriedNoDrying);
    TCircuit &lv = AddCircuit(*net, CableLv(), cThreeCore, 0.0, 700.0, 150.0, 70);
    TCircuit &paper = AddCircuit(*net, CablePaper(), cThreeCore, 5000.0, 700.0, 150.0, 65);
    ListAll(*net);
    ASSERT_EQ(SolveCircuitTemperature(cap.context, lv, *net->Omgeving, CableCall{}), RekenOk);
    ASSERT_EQ(SolveCircuitTemperature(cap.context, paper, *net->Omgeving, CableCall{}), RekenOk);

    // The low-voltage type has no armour, so its armour temperature keeps 0 instead of repeating a
    // neighbouring layer. The paper cable's armour must lie above its surface, since heat flows
    // outward through the serving.
    EXPECT_EQ(lv.ThetaArm[1], 0.0);
    EXPECT_GT(paper.ThetaArm[1], paper.ThetaServ[1]);
    for (TCircuit *c : {&lv, &paper}) {
        EXPECT_GT(c->Wtot[1], 0.0);
        EXPECT_EQ(c->Wtot[2], 0.0) << "a three-core cable writes only index 1";
        EXPECT_EQ(c->Wtot[3], 0.0);
        EXPECT_GT(c->ThetaCond[1], c->ThetaShe[1]);
        EXPECT_EQ(c->Results->T_Geleider[1], c->ThetaCond[1]);
        // Index 0 stands for the circuit as a whole and repeats the governing cable. With one
        // three-core cable that can only be cable 1.
        EXPECT_EQ(c->Results->T_Geleider[0], c->ThetaCond[1]);
        // The loss per conductor is checked against the resistance in the records, so a record
        // left from an earlier pass of the temperature iteration would show as a mismatch between
        // the two.
        const double Wc = 150.0 * 150.0 * c->IEC287_Values->Rac;
        EXPECT_NEAR(c->IEC287_Values->Wcond[1], Wc, 1e-12);
        EXPECT_NEAR(c->Results->Geleiderverlies, Wc, 1e-12);
        EXPECT_EQ(c->Results->T4[1], c->IEC287_Values->T4);
    }
}

// Which limit a rated cable reaches: its conductor the maximum temperature, or (avoided drying)
// its surface the critical temperature.
enum class Limit : std::uint8_t { Conductor, Surface };

struct RatedCase {
    std::string name;
    TLay lay;
    TKabeltype (*cable)();
    // A function and not a type, so that each test builds its own copy when it runs.
    TCableConfig config;
    TConfigAir air;
    std::int32_t thetaMax;
    double critical = 0.0; // critical temperature of the drying laying (0: the default)
    Limit limit = Limit::Conductor;
};

class RatedCable : public ::testing::TestWithParam<RatedCase> {};

// The records of a circuit belong to its stored temperatures: the sheath loss factors and the
// sheath resistance are those of the losses at the stored conductor and sheath temperatures of
// cable k, the conductor's resistance that of its governing (hottest) cable.
void ExpectRecordsOfTheStoredTemperatures(const TCircuit &c, const TOmgeving &env, int k)
{
    // Works the losses out afresh at one cable's stored temperatures. The results go into a
    // scratch record, so the records under test are compared and never overwritten.
    const auto lossesOf = [&](int cable, TResults &scratch) {
        CableLosses losses;
        CalcCableLosses(scratch, env, *c.Kabeltype, env.Lay, c.CableConfig, c.Bonding, 1.0, 1.0,
                        c.PhaseSequence, c.ThetaCond[cable], c.ThetaShe[cable], c.ThetaArm[cable],
                        c.s, env.freq, 1, c.Kabeltype->WireType, losses);
        return losses;
    };
    TResults scratch;
    // The circuit's record has one place for Rs, so it is compared with the cable k that the
    // caller names: 3 for single-core cables, 1 for a three-core cable.
    const CableLosses losses = lossesOf(k, scratch);
    // The tolerance is absolute for factors below 1 and relative above: 1e-4 for a factor of 0.05,
    // 2e-4 for one of 2. A purely relative one would ask too much of very small factors.
    EXPECT_NEAR(c.lambda_1[k], losses.Lambda1[k], 1e-4 * std::max(1.0, losses.Lambda1[k]));
    EXPECT_NEAR(c.Results->Rs, scratch.Rs, 1e-4 * scratch.Rs);
    // The strict comparison keeps the lowest number among equally hot cables. It also serves a
    // three-core cable, whose indices 2 and 3 are not computed and do not exceed the first.
    int hottest = 1;
    for (int j = 2; j <= 3; ++j) {
        if (c.ThetaCond[j] > c.ThetaCond[hottest]) {
            hottest = j;
        }
    }
    // Rac and Rdc are checked at the hottest cable and not at k. In a flat formation the middle
    // cable may be the hottest, and its resistance then differs from that of cable 3.
    TResults governing;
    const double Rac = lossesOf(hottest, governing).Rac;
    EXPECT_NEAR(c.IEC287_Values->Rac, Rac, 1e-5 * Rac);
    EXPECT_NEAR(c.Results->Rac, Rac, 1e-5 * Rac);
    EXPECT_NEAR(c.Results->Rdc, governing.Rdc, 1e-5 * governing.Rdc);
}

// A cable rated at its maximum current reaches its limit, both as rated and when its
// temperatures are calculated at that current; the records describe those temperatures.
TEST_P(RatedCable, RunsAtItsMaximumTemperature)
{
    const RatedCase &rc = GetParam();
    Capture cap;
    auto net = NewLocation(rc.lay);
    TOmgeving &env = *net->Omgeving;
    // The avoided and the partial drying read a critical temperature each. Setting both lets one
    // number in the case serve either laying; a case with 0 keeps what the location came with.
    if (rc.critical > 0.0) {
        env.ThetaX_Gedeeltelijk = rc.critical;
        env.ThetaX_Voorkomen = rc.critical;
    }
    // A negative depth lies above the ground: circuits in air stand at -500, buried ones at 900.
    TCircuit &c = AddCircuit(*net, rc.cable(), rc.config, 0.0, rc.air == caNone ? 900.0 : -500.0,
                             0.0, rc.thetaMax);
    c.ConfigAir = rc.air;
    ListAll(*net);
    const auto reachesItsLimit = [&] {
        if (rc.limit == Limit::Conductor) {
            EXPECT_NEAR(c.ThetaCond[0], rc.thetaMax, 0.01);
        } else {
            // The conductor must stay clearly below its own maximum. Otherwise both limits could
            // be met at once and the test would not show that the surface was the one to stop the
            // current.
            EXPECT_LT(c.ThetaCond[0], rc.thetaMax - 1.0);
            EXPECT_NEAR(c.ThetaServ[0], rc.critical, 0.01);
        }
        // Every layer lies between the ambient temperature and the conductor.
        const double ambient =
            IsLayInAir(rc.lay) ? env.ThetaAmb_Bovengronds : env.ThetaAmb_Ondergronds;
        EXPECT_GT(c.ThetaServ[0], ambient);
        EXPECT_LE(c.ThetaServ[0], c.ThetaShe[0]);
        EXPECT_LE(c.ThetaShe[0], c.ThetaCond[0]);
    };

    // Buried, as the program solves a location (its cables heat each other); in air alone.
    const auto solve = [&](bool temperatures) {
        // The choice of entry matters for single-core cables: buried ones warm each other through
        // the ground, which CalculateEnvironment takes into account. The one-circuit entries serve
        // the cables in air here.
        if (!IsLayInAir(rc.lay)) {
            return CalculateEnvironment(cap.context, c, env, temperatures, 1.0, false, false, false,
                                        1);
        }
        return temperatures ? TemperaturesOneCircuit(cap.context, c, env, false, 1.0)
                            : MaxCurrentOneCircuit(cap.context, c, env, false, 1.0);
    };
    ASSERT_EQ(solve(false), RekenOk);
    const double I = c.Current_runtime;
    ASSERT_GT(I, 0.0);
    reachesItsLimit();
    // Checked after the rating and again after the temperatures, since the two take different
    // paths to the stored records.
    ExpectRecordsOfTheStoredTemperatures(c, env, c.Kabeltype->n_cond == 1 ? 3 : 1);

    // The reset keeps the second calculation from passing on temperatures the rating left behind.
    // The current is then given both as the load entered and as the current in use.
    ResetCircuitResults(c);
    c.Stroom = I;
    c.Current_runtime = I;
    ASSERT_EQ(solve(true), RekenOk);
    reachesItsLimit();
    // Calculating temperatures must hand the current back unchanged, to the last digits a double
    // comparison allows.
    EXPECT_DOUBLE_EQ(c.Current_runtime, I);
    ExpectRecordsOfTheStoredTemperatures(c, env, c.Kabeltype->n_cond == 1 ? 3 : 1);
    EXPECT_TRUE(cap.messages.empty());
}

// A critical temperature of 35 lies low enough for the ground round the 150 kV cable to dry, one
// of 70 high enough for it to stay moist. The two layouts in air take the one-circuit entries, the
// others the whole location.
INSTANTIATE_TEST_SUITE_P(
    Cases, RatedCable,
    ::testing::Values(
        RatedCase{"Hv150Buried", lBurriedNoDrying, Cable150kV, cSingleTrefoil, caNone, 90},
        RatedCase{"Mv10FlatBuried", lBurriedNoDrying, Cable10kV, cSingleFlat, caNone, 90},
        RatedCase{"LvBuried", lBurriedNoDrying, CableLv, cThreeCore, caNone, 70},
        RatedCase{"PaperBuried", lBurriedNoDrying, CablePaper, cThreeCore, caNone, 65},
        RatedCase{"Mv10TrefoilInAir", lNoSolar, Cable10kV, cSingleTrefoil, ca3Trefoil, 90},
        RatedCase{"LvInSun", lSolar, CableLv, cThreeCore, caSingle, 70},
        // Partial drying governed by the two zones (the ground dries around the cable) and by
        // moist ground (the critical isotherm lies beyond the cable's surface).
        RatedCase{"Hv150PartialDrying", lBurriedPartialDrying, Cable150kV, cSingleTrefoil, caNone,
                  90},
        RatedCase{"Hv150PartialDryingTwoZone", lBurriedPartialDrying, Cable150kV, cSingleTrefoil,
                  caNone, 90, 35.0},
        RatedCase{"Hv150PartialDryingMoist", lBurriedPartialDrying, Cable150kV, cSingleTrefoil,
                  caNone, 90, 70.0},
        RatedCase{"LvPartialDryingMoist", lBurriedPartialDrying, CableLv, cThreeCore, caNone, 70,
                  60.0},
        // Avoided drying governed by the surface and by the conductor.
        RatedCase{"Mv10AvoidDryingSurface", lBurriedAvoidDrying, Cable10kV, cSingleTrefoil, caNone,
                  90, 40.0, Limit::Surface},
        RatedCase{"Mv10AvoidDryingConductor", lBurriedAvoidDrying, Cable10kV, cSingleTrefoil,
                  caNone, 90, 85.0}),
    [](const auto &info) { return info.param.name; });

TEST(SolveCircuitCurrent, AvoidedDryingStopsTheSurfaceAtTheCriticalTemperature)
{
    Capture cap;
    auto net = NewLocation(lBurriedAvoidDrying);
    net->Omgeving->ThetaX_Voorkomen = 40.0;
    TCircuit &c = AddCircuit(*net, Cable10kV(), cSingleTrefoil, 0.0, 800.0, 0.0);
    ListAll(*net);
    ASSERT_EQ(MaxCurrentOneCircuit(cap.context, c, *net->Omgeving, false, 1.0), RekenOk);
    ASSERT_GT(c.Current_runtime, 0.0);
    // The rating would allow the conductor 90, but the surface reaches 40 first. Raising the
    // current until the conductor is at its limit would dry the ground that this laying promises
    // to keep moist.
    EXPECT_LT(c.ThetaCond[0], 90.0);
    EXPECT_NEAR(c.ThetaServ[0], 40.0, 0.01);
    EXPECT_GT(c.Wtot[1], 0.0);
}

TEST(SolveCircuitCurrent, PartialDryingKeepsTheHeatOfTheCurrentFound)
{
    Capture cap;
    auto net = NewLocation(lBurriedPartialDrying);
    TCircuit &c = AddCircuit(*net, Cable10kV(), cSingleTrefoil, 0.0, 800.0, 0.0);
    ListAll(*net);
    ASSERT_EQ(
        CalculateEnvironment(cap.context, c, *net->Omgeving, false, 1.0, false, false, false, 1),
        RekenOk);
    const double I = c.Current_runtime;
    ASSERT_GT(I, 0.0);
    // The heat of each cable must belong to the current returned and not to an earlier trial of
    // the search. It is at least the conductor loss, to which sheath and dielectric losses add.
    // The 0.99 leaves room for cables cooler than the governing one, whose resistance is slightly
    // lower than the Rac recorded.
    for (int k = 1; k <= 3; ++k) {
        EXPECT_GT(c.Wtot[k], I * I * c.IEC287_Values->Rac * 0.99) << "cable " << k;
    }
}

struct NoCurrentCase {
    std::string name;
    double ambient;
    double imposedT4;
    double voltage; // U0; from 127 kV the insulation has a dielectric loss
};

class NoAdmissibleCurrent : public ::testing::TestWithParam<NoCurrentCase> {};

// When even no load is too much the rating of the cable is 0, never a positive value; the
// calculations of a circuit then fail and say why.
TEST_P(NoAdmissibleCurrent, RatesTheCableAtZero)
{
    const NoCurrentCase &nc = GetParam();
    Capture cap;
    auto net = NewLocation(lBurriedNoDrying);
    net->Omgeving->ThetaAmb_Ondergronds = nc.ambient;
    TKabeltype type = Cable150kV();
    type.Unom = nc.voltage;
    TCircuit &c = AddCircuit(*net, type, cSingleTrefoil, 0.0, 1200.0, 500.0);
    // For the dielectric case the imposed resistance is 100 K.m/W: a loss of 0.75 W/m alone takes
    // up the 75 K between the ground at 15 and the limit of 90.
    c.T4_opdrukken = nc.imposedT4;
    ListAll(*net);

    // At this level a rating of zero is a valid answer and returns RekenOk. The entries above it
    // turn that same zero into RekenNoValidResult with a message, so a caller of this function has
    // to test the current itself.
    CableCall call;
    call.Cable = 1;
    ASSERT_EQ(SolveCircuitCurrent(cap.context, c, *net->Omgeving, call), RekenOk);
    EXPECT_EQ(c.Current_runtime, 0.0);

    const std::vector<std::string> why{"Geen geldige uitkomst voor Circuit 1: geen toelaatbare "
                                       "stroom: ook zonder belasting wordt een temperatuurgrens "
                                       "overschreden."};
    ASSERT_EQ(
        CalculateEnvironment(cap.context, c, *net->Omgeving, false, 1.0, false, false, false, 1),
        RekenNoValidResult);
    EXPECT_EQ(c.Current_runtime, 0.0);
    EXPECT_EQ(cap.messages, why);

    // The capture is emptied so that the second entry is shown to give the reason by itself,
    // exactly once.
    cap.messages.clear();
    ResetCircuitResults(c);
    // A leftover current of 500 A is planted: the failed rating must overwrite it with 0, or it
    // would look like a result.
    c.Current_runtime = 500.0;
    ASSERT_EQ(MaxCurrentOneCircuit(cap.context, c, *net->Omgeving, false, 1.0), RekenNoValidResult);
    EXPECT_EQ(c.Current_runtime, 0.0);
    EXPECT_EQ(c.ThetaCond[0], -1.0);
    EXPECT_EQ(cap.messages, why);
}

INSTANTIATE_TEST_SUITE_P(Cases, NoAdmissibleCurrent,
                         ::testing::Values(NoCurrentCase{"AmbientAboveMaximum", 95.0, 0.0, 87000.0},
                                           NoCurrentCase{"DielectricLossTooLarge", 15.0, 100.0,
                                                         130000.0}),
                         [](const auto &info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------
// One circuit alone

TEST(MaxCurrentOneCircuit, SingleCoreCablesAreGovernedByTheHottest)
{
    Capture cap;
    auto net = NewLocation(lNoSolar);
    TCircuit &c = AddCircuit(*net, Cable10kV(), cSingleFlat, 0.0, -500.0, 0.0);
    // Touching cables bonded at both ends have unequal sheath losses, so the three conductors
    // reach different temperatures at one current.
    c.ConfigAir = ca3TouchingH;
    c.Bonding = bBothEnds;
    ListAll(*net);
    ASSERT_EQ(MaxCurrentOneCircuit(cap.context, c, *net->Omgeving, false, 1.0), RekenOk);
    // The hottest cable sits at the limit and the other two at or below it. Rating on the first or
    // the last cable alone could leave another one above 90.
    EXPECT_NEAR(c.ThetaCond[0], 90.0, 0.01);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_LE(c.ThetaCond[k], 90.01);
    }
}

TEST(MaxCurrentOneCircuit, AHeatSourceGetsOnlyItsTemperatures)
{
    Capture cap;
    auto net = NewLocation(lBurriedPartialDrying);
    TCircuit &src = AddHeatSource(*net, 110.0, 0.0, 1000.0, 30.0);
    // A source has no rating. The 12 A planted here must survive, which shows that the rating
    // entry turns to the temperatures without touching the current.
    src.Current_runtime = 12.0;
    ListAll(*net);
    ASSERT_EQ(MaxCurrentOneCircuit(cap.context, src, *net->Omgeving, false, 1.0), RekenOk);
    EXPECT_EQ(src.Current_runtime, 12.0);
    EXPECT_DOUBLE_EQ(src.Wtot[1], 30.0);
    EXPECT_GT(src.ThetaCond[1], 15.0);
}

struct KeptSurroundingsCase {
    std::string name;
    TLay lay;
    bool t4Images;
};

class KeptSurroundings : public ::testing::TestWithParam<KeptSurroundingsCase> {};

// Single-core cables in spaced flat formation, bonded at both ends: the surroundings part of
// their external thermal resistance holds the circulating-current loss factors, which follow the
// sheath and conductor temperatures. A calculation keeps that part per cable from one solve to
// the next (the rating starts after a solve at no load, each step warms the cable); wherever the
// loss factors have moved since, the part must be computed afresh. Each cable solved by itself,
// outside any calculation, keeps nothing: the drivers must agree with it within the tolerance
// of the iterations (they start the later cables where the earlier ones stopped).
TEST_P(KeptSurroundings, FollowTheLossFactorsOfEverySolve)
{
    const KeptSurroundingsCase &kc = GetParam();
    // Each solve gets a location of its own, so whatever one calculation keeps between its solves
    // cannot reach another through shared circuits.
    const auto makeLocation = [&](double current) {
        auto net = NewLocation(kc.lay);
        const TKabeltype type = Cable150kV();
        TCircuit &c = AddCircuit(*net, type, cSingleFlat, 0.0, 1300.0, current);
        c.Bonding = bBothEnds;
        c.Distance = 2.5 * type.D_ext;
        // AddCircuit placed the cables before the spacing changed. Without this call the positions
        // would still be those of the old distance.
        CalcPhasePositions(c);
        ListAll(*net);
        return net;
    };
    const auto circuitOf = [](TNetwerk &net) -> TCircuit & {
        return *net.Omgeving->CircuitList.front();
    };
    Capture cap;
    // Solves a single cable of the circuit with no driver around it. The network is returned
    // because the results live in its circuit: a reference from circuitOf is good only as long as
    // that network exists.
    const auto solveAlone = [&](double current, std::int32_t k, bool rating) {
        auto net = makeLocation(current);
        CableCall call;
        call.Cable = k;
        call.T4Images = kc.t4Images;
        TCircuit &c = circuitOf(*net);
        EXPECT_EQ(rating ? SolveCircuitCurrent(cap.context, c, *net->Omgeving, call)
                         : SolveCircuitTemperature(cap.context, c, *net->Omgeving, call),
                  RekenOk);
        return net;
    };

    // The permissible current: the smallest of the cables rated one by one.
    auto rated = makeLocation(0.0);
    TCircuit &r = circuitOf(*rated);
    ASSERT_EQ(MaxCurrentOneCircuit(cap.context, r, *rated->Omgeving, kc.t4Images, 1.0), RekenOk);
    // Starts at the largest double so that the first cable's rating replaces it. The temporary
    // network of each turn lives to the end of its statement, long enough to read the current from
    // it.
    double alone = std::numeric_limits<double>::max();
    for (std::int32_t k = 1; k <= 3; ++k) {
        alone = std::min(alone, circuitOf(*solveAlone(0.0, k, true)).Current_runtime);
    }
    // The tolerance is relative, 0.07 A at 700 A: both sides come from iterations that start at
    // different points and stop within their own tolerance.
    EXPECT_NEAR(r.Current_runtime, alone, 1e-4 * alone);

    // The temperatures at that current, cable by cable.
    const double I = std::round(alone);
    auto loaded = makeLocation(I);
    TCircuit &t = circuitOf(*loaded);
    ASSERT_EQ(TemperaturesOneCircuit(cap.context, t, *loaded->Omgeving, kc.t4Images, 1.0), RekenOk);
    for (std::int32_t k = 1; k <= 3; ++k) {
        // Held in a variable, as its circuit is read in two statements; a temporary would be gone
        // after the first.
        auto single = solveAlone(I, k, false);
        EXPECT_NEAR(t.ThetaCond[k], circuitOf(*single).ThetaCond[k], 1e-3) << "cable " << k;
        EXPECT_NEAR(t.ThetaServ[k], circuitOf(*single).ThetaServ[k], 1e-3) << "cable " << k;
    }
    EXPECT_TRUE(cap.messages.empty());

    // The case means something only where the loss factors of a cold cable and of a loaded one
    // lie apart.
    const double cold = circuitOf(*solveAlone(0.0, 1, false)).lambda_1[1];
    const double warm = circuitOf(*solveAlone(I, 1, false)).lambda_1[1];
    // The warmer sheath has a higher resistance and so another circulating current. Were the
    // factors within 1 % of each other, a surroundings part wrongly kept from the cold cable would
    // pass the comparisons above unnoticed.
    EXPECT_GT(std::abs(warm - cold), 0.01 * warm);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeptSurroundings,
                         ::testing::Values(
                             // The drivers of one circuit, cable by cable, in drying ground.
                             KeptSurroundingsCase{"PartialDrying", lBurriedPartialDrying, false},
                             KeptSurroundingsCase{"NoDryingWithImages", lBurriedNoDrying, true}),
                         [](const auto &info) { return info.param.name; });

TEST(CalculateEnvironment, PartialDryingDoesNotHideARunaway)
{
    Capture cap;
    auto net = NewLocation(lBurriedPartialDrying);
    TCircuit &c = AddCircuit(*net, CableLv(), cThreeCore, 0.0, 700.0, 3000.0, 70);
    ListAll(*net);
    // The load that has no equilibrium in moist ground has none in drying ground either. The code
    // of the failed solve must come through the extra work of this laying, and the temperatures
    // must carry the mark of failure.
    EXPECT_EQ(
        CalculateEnvironment(cap.context, c, *net->Omgeving, true, 1.0, false, false, false, 1),
        RekenFailed);
    EXPECT_EQ(c.ThetaCond[1], -1.0);
}

// In an unfilled trough in air a circuit fails with the reason of its last pass: a conductor that
// runs away, or air in the trough that the formula puts at or above the conductor (the trough's
// effective perimeter too small for the heat).
TEST(TemperaturesOneCircuit, AFailureInAnUnfilledTroughSaysWhy)
{
    struct Row {
        const char *name;
        double current;
        double perimeter;
        std::int32_t code;
        const char *message; // empty: none
    };
    for (const Row &row :
         {Row{"runaway", 3000.0, 1.0, RekenTroughFailed,
              "Geen geldige uitkomst voor Circuit 1: de geleidertemperatuur loopt weg (meer dan "
              "500 K boven de omgeving): bij deze stroom is er geen evenwicht."},
          Row{"too small", 250.0, 0.2, RekenTroughFailed,
              "Geen geldige uitkomst voor Circuit 1: fout met de omtrek van de geul: de lucht "
              "erin wordt warmer dan de kabels (de effectieve omtrek is te klein voor hun "
              "warmte)."},
          Row{"large enough", 250.0, 2.0, RekenOk, ""}}) {
        SCOPED_TRACE(row.name);
        Capture cap;
        auto net = NewLocation(lNoSolar);
        net->Omgeving->Geul.CableInTrough = true;
        net->Omgeving->Geul.TroughFilling = tfUnFilled;
        // The trough's air warms by the heat over three times the perimeter, as the check below
        // works it out: 30 W/m raises it 5 K at a perimeter of 2.0 but 50 K at 0.2. That is why
        // the same 250 A fails in one row and succeeds in the other.
        net->Omgeving->Geul.Perimeter = row.perimeter;
        TCircuit &c = AddCircuit(*net, CableLv(), cThreeCore, 0.0, -300.0, row.current, 70);
        c.ConfigAir = caSingle;
        ListAll(*net);
        EXPECT_EQ(TemperaturesOneCircuit(cap.context, c, *net->Omgeving, false, 1.0), row.code);
        const std::string message = row.message;
        // The whole list is compared, so a failure must give its reason once and a success must
        // say nothing. The two failures share one code, and only the text tells them apart.
        EXPECT_EQ(cap.messages,
                  message.empty() ? std::vector<std::string>{} : std::vector<std::string>{message});
        if (row.code != RekenOk) {
            EXPECT_EQ(c.ThetaCond[0], -1.0);
            EXPECT_EQ(c.ThetaServ[1], -1.0);
        } else {
            // The conductor lies above the trough's air, which its heat warms.
            const double troughAir =
                net->Omgeving->ThetaAmb_Bovengronds + c.Wtot[1] / (3.0 * row.perimeter);
            // The lower bound is worked out from the heat the solver stored, which ties the
            // temperature and the heat of the result together.
            EXPECT_GT(c.ThetaCond[1], troughAir);
        }
    }
}

TEST(MaxCurrentOneCircuit, AThreeCoreCableInAnUnfilledTroughIsRatedOnItsOwnCable)
{
    Capture cap;
    auto net = NewLocation(lNoSolar);
    net->Omgeving->Geul.CableInTrough = true;
    net->Omgeving->Geul.TroughFilling = tfUnFilled;
    net->Omgeving->Geul.Perimeter = 2.0;
    TCircuit &c = AddCircuit(*net, CableLv(), cThreeCore, 0.0, -300.0, 0.0, 70);
    c.ConfigAir = caSingle;
    ListAll(*net);
    ASSERT_EQ(MaxCurrentOneCircuit(cap.context, c, *net->Omgeving, false, 1.0), RekenOk);
    const double I = c.Current_runtime;
    ASSERT_GT(I, 0.0);
    EXPECT_NEAR(c.ThetaCond[0], 70.0, 0.05);
    // Both hold whatever a cable that was not computed holds. Rating on the hottest of three must
    // not be misled by these two places.
    EXPECT_EQ(c.ThetaCond[2], c.ThetaCond[3]) << "only cable 1 of a three-core cable is computed";

    // The trough air warms with the cables' heat: the same cable in free air carries more.
    auto free = NewLocation(lNoSolar);
    TCircuit &f = AddCircuit(*free, CableLv(), cThreeCore, 0.0, -300.0, 0.0, 70);
    f.ConfigAir = caSingle;
    ListAll(*free);
    ASSERT_EQ(MaxCurrentOneCircuit(cap.context, f, *free->Omgeving, false, 1.0), RekenOk);
    // The free cable differs in the trough alone, so a higher current there shows that the
    // trough's warmer air did enter the rating.
    EXPECT_GT(f.Current_runtime, I);
}

TEST(GroupInAirSolve, MoreCircuitsInTheGroupRunHotter)
{
    Capture cap;
    double previous = 0.0;
    // Two layers are kept while the columns grow, which makes groups of 2, 4 and 6 circuits. At a
    // fixed 350 A each larger group must leave the cable hotter than the one before; the first has
    // to beat only the starting 0.
    for (std::int32_t nh : {1, 2, 3}) {
        auto net = NewLocation(lNoSolar);
        TCircuit &c = AddCircuit(*net, Cable10kV(), cSingleTrefoil, 0.0, -500.0, 350.0);
        c.ConfigAir = caGroups;
        c.NhorizontalAir = nh;
        c.NverticalAir = 2;
        c.ShorizontalAir = 100.0;
        c.SverticalAir = 100.0;
        ListAll(*net);
        ASSERT_EQ(GroupInAirSolve(cap.context, c, *net->Omgeving, true, false, 1.0), RekenOk);
        EXPECT_EQ(c.CableToCalculate, 1);
        EXPECT_GT(c.ThetaCond[0], previous) << nh << " side by side";
        previous = c.ThetaCond[0];
    }
}

TEST(GroupInAirSolve, AGroupTooLargeToCountRaises)
{
    Capture cap;
    auto net = NewLocation(lNoSolar);
    TCircuit &c = AddCircuit(*net, Cable10kV(), cSingleTrefoil, 0.0, -500.0, 350.0);
    c.ConfigAir = caGroups;
    // 100000 times 100000 is 10 000 000 000, beyond the 2 147 483 647 of a 32-bit integer. The
    // count must raise an exception and not wrap round to a small or negative group.
    c.NhorizontalAir = 100000;
    c.NverticalAir = 100000;
    ListAll(*net);
    EXPECT_THROW(GroupInAirSolve(cap.context, c, *net->Omgeving, true, false, 1.0),
                 IntOverflowError);
}

struct SourceCase {
    std::string name;
    double temperature;
};

class HeatSourceByTemperature : public ::testing::TestWithParam<SourceCase> {};

// Any temperature is reached, also one needing far more than a few hundred W/m or lying below
// the ambient temperature.
TEST_P(HeatSourceByTemperature, ReachesItsTemperature)
{
    const SourceCase &sc = GetParam();
    Capture cap;
    auto net = NewLocation(lBurriedNoDrying);
    TCircuit &src = AddHeatSource(*net, 250.0, 0.0, 1500.0, 0.0);
    // Switches the source from a given output to a given temperature: the output of 0 passed above
    // no longer counts, and the solver has to find the one that fits.
    src.bWarmteBronWarmte = false;
    src.WarmteBronTemp = sc.temperature;
    ListAll(*net);
    ASSERT_EQ(TemperaturesOneCircuit(cap.context, src, *net->Omgeving, false, 1.0), RekenOk);
    EXPECT_NEAR(src.ThetaCond[1], sc.temperature, 1e-9);
    EXPECT_NEAR(src.Wtot[1], 3.0 * src.HeldSourceHeat, 1e-9);
    // The heat held is a third of the output, hence the factor 3. With a resistance of 0.506 K.m/W
    // the cases need 16.5, -6.6 and 452 W/m per third, so the search may neither stop at zero nor
    // at a few hundred.
    const double perThird = (sc.temperature - 15.0) / (3.0 * LineSourceT4(1.0, 1500.0, 250.0));
    EXPECT_NEAR(src.HeldSourceHeat, perThird, 1e-9);
    // The output has a field of its own: the spacing of the source's place stays what it was.
    EXPECT_EQ(src.s, 250.0);
}

INSTANTIATE_TEST_SUITE_P(Cases, HeatSourceByTemperature,
                         ::testing::Values(SourceCase{"Warm", 40.0}, SourceCase{"Cold", 5.0},
                                           SourceCase{"FarBeyondThreeHundredWattPerThird", 700.0}),
                         [](const auto &info) { return info.param.name; });

TEST(SolveHeatSourceOutput, ASourceAboveTheGroundCannotBeReached)
{
    Capture cap;
    auto net = NewLocation(lBurriedNoDrying);
    // The axis lies 100 deep with a radius of 125, so the top sticks out of the ground. The depth
    // over the radius is 0.8, and the line-source formula, with the root of 0.64 - 1, has no value
    // there.
    TCircuit &src = AddHeatSource(*net, 250.0, 0.0, 100.0, 0.0);
    src.Naam = "Leiding";
    src.bWarmteBronWarmte = false;
    src.WarmteBronTemp = 60.0;
    ListAll(*net);
    EXPECT_EQ(SolveHeatSourceOutput(cap.context, 15.0, *net->Omgeving), RekenFailed);
    // After the failure no output is held, so a later step cannot take up a half-finished value.
    // The message must name the source, since a location may have several.
    EXPECT_EQ(src.HeldSourceHeat, 0.0);
    ASSERT_EQ(cap.messages.size(), 1u);
    EXPECT_NE(cap.messages[0].find("Leiding"), std::string::npos);
}

// ---------------------------------------------------------------------------------------------
// Several circuits

TEST(MutualHeating, AddsTheImageRiseOfEveryOtherCircuit)
{
    Capture cap;
    auto net = NewLocation(lBurriedNoDrying);
    net->Omgeving->RhoGround = 1.5;
    TCircuit &target = AddCircuit(*net, CableLv(), cThreeCore, 0.0, 700.0, 0.0, 70);
    TCircuit &three = AddCircuit(*net, Cable10kV(), cSingleTrefoil, 600.0, 900.0, 0.0);
    TCircuit &src = AddHeatSource(*net, 110.0, -400.0, 1000.0, 0.0);
    // At the target's own place: it heats the target as if it touched it side by side.
    TCircuit &same = AddHeatSource(*net, 110.0, 0.0, 700.0, 0.0);
    ListAll(*net);
    // The heats are set by hand and no solver runs, so the test depends on positions and heats
    // alone. Different values per cable would reveal a mix-up of indices.
    three.Wtot[1] = 10.0;
    three.Wtot[2] = 11.0;
    three.Wtot[3] = 12.0;
    src.Wtot[1] = 30.0;
    same.Wtot[1] = 1000.0;
    target.Wtot[1] = 500.0; // its own heat does not count for a multi-core cable

    double expected = 0.0;
    for (int m = 1; m <= 3; ++m) {
        expected += ImageRise(1.5, three.Wtot[m], 0.0, 700.0, three.Xpos[m], three.Depth[m]);
    }
    expected += ImageRise(1.5, 30.0, 0.0, 700.0, -400.0, 1000.0);
    // Two circuits at one place would give a distance of zero and an infinite rise. The distance
    // used in its stead is the sum of the two radii, to the side and at the same depth.
    const double touching = CableLv().D_ext / 2.0 + 110.0 / 2.0;
    expected += ImageRise(1.5, 1000.0, 0.0, 700.0, touching, 700.0);

    // The direct computation and the one from prepared terms must give the same rise. The terms
    // are prepared after the circuits are placed and listed, and dropped before the context goes
    // on.
    for (bool cached : {false, true}) {
        cap.context.CacheImageTerms = cached;
        if (cached) {
            PrepareImageTerms(cap.context, *net->Omgeving);
        }
        TCableVector rise;
        MutualHeating(cap.context, *net->Omgeving, target, 0, 4, rise);
        EXPECT_NEAR(rise[1], expected, 1e-12);
        // A three-core target is one body in the ground, so its rise stands in index 1 and the
        // other two must be cleared.
        EXPECT_EQ(rise[2], 0.0);
        EXPECT_EQ(rise[3], 0.0);
        DropImageTerms(cap.context);
    }
}

TEST(MutualHeating, SingleCoreCablesHeatEachOtherWithinTheirCircuit)
{
    Capture cap;
    auto net = NewLocation(lBurriedNoDrying);
    TCircuit &c = AddCircuit(*net, Cable10kV(), cSingleFlat, 0.0, 800.0, 0.0);
    ListAll(*net);
    c.Wtot[1] = c.Wtot[2] = c.Wtot[3] = 20.0;
    TCableVector rise;
    MutualHeating(cap.context, *net->Omgeving, c, 0, 1, rise);
    const double s = c.s;
    // The cables lie at -s, 0 and s. An outer one has neighbours at s and 2s, the middle one two
    // at s, which makes it hotter by about 20 / (2 pi) ln 2 = 2.2 K. Unlike a three-core cable,
    // these count the heat of their own circuit's other cables.
    EXPECT_NEAR(rise[1],
                ImageRise(1.0, 20.0, -s, 800.0, 0.0, 800.0) +
                    ImageRise(1.0, 20.0, -s, 800.0, s, 800.0),
                1e-12);
    EXPECT_GT(rise[2], rise[1]) << "the middle cable is heated most";
    EXPECT_NEAR(rise[3], rise[1], 1e-12);
}

// A calculation of several circuits that exercises every kind of image term.
std::unique_ptr<TNetwerk> MixedLocation(TLay lay)
{
    // Does not fill the calculation's list: the caller sets its options and then calls ListAll.
    auto net = NewLocation(lay);
    AddCircuit(*net, Cable150kV(), cSingleTrefoil, 0.0, 1300.0, 700.0);
    AddCircuit(*net, Cable10kV(), cSingleFlat, 700.0, 900.0, 300.0);
    AddCircuit(*net, CableLv(), cThreeCore, -600.0, 700.0, 150.0, 70);
    TCircuit &duct = AddCircuit(*net, Cable10kV(), cSingleTrefoil, 1400.0, 1000.0, 250.0);
    duct.Buis.CableInDuct = true;
    duct.Buis.CablesInOneDuct = true;
    duct.Buis.DuctMat = dmPE;
    duct.Buis.DductExt = 160.0;
    duct.Buis.DductInt = 145.0;
    duct.Distance = 34.0;
    // Spacing and duct were changed after the circuit was placed, so the phases have to be placed
    // again before the circuit is used.
    CalcPhasePositions(duct);
    AddHeatSource(*net, 250.0, -300.0, 1800.0, 40.0);
    TCircuit &warm = AddHeatSource(*net, 110.0, 300.0, 600.0, 0.0);
    // This source is held at 35, so its output depends on what the neighbours give off and changes
    // from pass to pass, while the source before it gives a steady 40 W/m.
    warm.bWarmteBronWarmte = false;
    warm.WarmteBronTemp = 35.0;
    return net;
}

struct Snapshot {
    std::vector<double> values;
};

// Flattens the results into one list in a fixed order, so that two runs compare with a single
// equality. It expects a location made of circuits that have their result records. A value added
// here is compared in each test that uses it, and a NaN makes two snapshots unequal.
Snapshot Take(const TNetwerk &net)
{
    Snapshot s;
    for (const auto &t : net.TakLijst) {
        const auto *c = dynamic_cast<const TCircuit *>(t.get());
        s.values.push_back(c->Current_runtime);
        // The spacing is an input, taken along to show that a calculation leaves it as it was.
        s.values.push_back(c->s);
        for (int i = 0; i <= 3; ++i) {
            s.values.push_back(c->ThetaCond[i]);
            s.values.push_back(c->ThetaShe[i]);
            s.values.push_back(c->ThetaServ[i]);
            s.values.push_back(c->ThetaDuct[i]);
        }
        for (int i = 1; i <= 3; ++i) {
            s.values.push_back(c->Wtot[i]);
            s.values.push_back(c->lambda_1[i]);
        }
        s.values.push_back(c->Results->Circuitverlies);
        s.values.push_back(c->Results->T4_tripleaccent);
    }
    return s;
}

TEST(SolveCircuits, ImageTermsComputedOnceGiveTheResultsOfEveryPass)
{
    for (bool equal : {false, true}) {
        for (bool temperatures : {true, false}) {
            Snapshot results[2];
            for (bool cached : {false, true}) {
                Capture cap;
                cap.context.CacheImageTerms = cached;
                auto net = MixedLocation(lBurriedNoDrying);
                net->Omgeving->GelijkbelasteCircuits = equal;
                ListAll(*net);
                TCircuit &first = *net->Omgeving->CircuitList.front();
                ASSERT_EQ(CalculateEnvironment(cap.context, first, *net->Omgeving, temperatures,
                                               1.0, false, false, false, 1),
                          RekenOk);
                results[cached ? 1 : 0] = Take(*net);
            }
            // The comparison is exact, without a tolerance. The terms computed once must therefore
            // be the same doubles as those of each pass, and be added in the same order; a
            // rearranged sum could fail here by its last digit.
            EXPECT_EQ(results[0].values, results[1].values)
                << "equal " << equal << ", temperatures " << temperatures;
        }
    }
}

TEST(SolveCircuits, CircuitsFarApartRateAsEachAlone)
{
    Capture cap;
    auto both = NewLocation(lBurriedNoDrying);
    AddCircuit(*both, Cable150kV(), cSingleTrefoil, 0.0, 1300.0, 0.0);
    // At this distance the image and the direct path are nearly equal: heights of 2000 and 600
    // over 1.0e7 make a logarithm of some 1.8e-8, or 3e-9 K per W/m. The circuits share a
    // calculation without heating each other.
    AddCircuit(*both, CableLv(), cThreeCore, 1.0e7, 700.0, 0.0, 70);
    ListAll(*both);
    TCircuit &first = *both->Omgeving->CircuitList[0];
    ASSERT_EQ(CalculateEnvironment(cap.context, first, *both->Omgeving, false, 1.0, false, false,
                                   false, 1),
              RekenOk);

    for (int i = 0; i < 2; ++i) {
        auto alone = NewLocation(lBurriedNoDrying);
        const TCircuit &ref = *both->Omgeving->CircuitList[static_cast<std::size_t>(i)];
        // Rebuilds the circuit from the one in the shared location, with the same type, depth and
        // limit, so the presence of the other circuit is the only difference.
        TCircuit &c = AddCircuit(*alone, *ref.Kabeltype, ref.CableConfig, 0.0, ref.Depth[0], 0.0,
                                 ref.ThetaCondMax);
        ListAll(*alone);
        ASSERT_EQ(CalculateEnvironment(cap.context, c, *alone->Omgeving, false, 1.0, false, false,
                                       false, 1),
                  RekenOk);
        EXPECT_NEAR(ref.Current_runtime, c.Current_runtime, 0.05) << "circuit " << i;
        EXPECT_NEAR(ref.ThetaCond[0], c.ThetaCond[0], 0.01) << "circuit " << i;
    }
}

TEST(SolveCircuits, ACircuitBesideAHeatSourceRunsHotterByTheImageRise)
{
    Capture cap;
    const double W = 50.0;
    auto net = NewLocation(lBurriedNoDrying);
    TCircuit &c = AddCircuit(*net, CablePaper(), cThreeCore, 0.0, 800.0, 200.0, 65);
    AddHeatSource(*net, 250.0, 500.0, 1200.0, W);
    ListAll(*net);
    ASSERT_EQ(
        CalculateEnvironment(cap.context, c, *net->Omgeving, true, 1.0, false, false, false, 1),
        RekenOk);
    const double rise = ImageRise(1.0, W, 0.0, 800.0, 500.0, 1200.0);

    auto alone = NewLocation(lBurriedNoDrying);
    // The source's output is fixed, so it acts on the cable as a constant rise, here 9.3 K. Adding
    // that to the ground's temperature must give the same cable, since losses depend on its own
    // temperature alone.
    alone->Omgeving->ThetaAmb_Ondergronds = 15.0 + rise;
    TCircuit &a = AddCircuit(*alone, CablePaper(), cThreeCore, 0.0, 800.0, 200.0, 65);
    ListAll(*alone);
    ASSERT_EQ(
        CalculateEnvironment(cap.context, a, *alone->Omgeving, true, 1.0, false, false, false, 1),
        RekenOk);
    EXPECT_NEAR(c.ThetaCond[0], a.ThetaCond[0], 1e-6);
    EXPECT_NEAR(c.ThetaServ[0], a.ThetaServ[0], 1e-6);
    // Guards the comparison: with a negligible rise both locations would agree even if the source
    // were ignored.
    EXPECT_GT(rise, 1.0);
}

TEST(SolveCircuits, RatedCircuitsRunAtTheirMaximumTemperature)
{
    Capture cap;
    auto net = MixedLocation(lBurriedNoDrying);
    ListAll(*net);
    TCircuit &first = *net->Omgeving->CircuitList.front();
    ASSERT_EQ(CalculateEnvironment(cap.context, first, *net->Omgeving, false, 1.0, false, false,
                                   false, 1),
              RekenOk);
    for (TCircuit *c : net->Omgeving->CircuitList) {
        // The temperature calculation starts from the load entered, so the rating has to be copied
        // there. All circuits are loaded at once, as each limit was found with the others at their
        // own ratings.
        c->Stroom = c->Current_runtime;
    }
    ASSERT_EQ(
        CalculateEnvironment(cap.context, first, *net->Omgeving, true, 1.0, false, false, false, 1),
        RekenOk);
    for (TCircuit *c : net->Omgeving->CircuitList) {
        // Heat sources have no conductor and no limit to reach.
        if (c->Kabeltype->n_cond > 0) {
            EXPECT_NEAR(c->ThetaCond[0], c->ThetaCondMax, 0.05) << c->Naam;
        }
    }
}

TEST(SolveCircuits, LockedCurrentsStayUnlessIgnored)
{
    Capture cap;
    auto net = NewLocation(lBurriedNoDrying);
    TCircuit &locked = AddCircuit(*net, Cable10kV(), cSingleTrefoil, 0.0, 800.0, 123.0);
    // Locked at 123 A, far below what the cable can carry: its conductor stays under 90 while the
    // free circuit is rated beside it.
    locked.CurrentLock = true;
    TCircuit &free = AddCircuit(*net, Cable10kV(), cSingleTrefoil, 400.0, 800.0, 0.0);
    ListAll(*net);
    ASSERT_EQ(
        CalculateEnvironment(cap.context, free, *net->Omgeving, false, 1.0, false, false, false, 1),
        RekenOk);
    EXPECT_EQ(locked.Current_runtime, 123.0);
    EXPECT_LT(locked.ThetaCond[0], 90.0);
    const double withLock = free.Current_runtime;

    // The second flag after the factor 1.0 makes the calculation ignore the locks. Both circuits
    // are now rated, and being mirror images they must end at the same current.
    ASSERT_EQ(
        CalculateEnvironment(cap.context, free, *net->Omgeving, false, 1.0, false, true, false, 1),
        RekenOk);
    EXPECT_NEAR(locked.ThetaCond[0], 90.0, 0.05);
    EXPECT_NEAR(locked.Current_runtime, free.Current_runtime, 0.5) << "symmetric pair";
    EXPECT_LT(free.Current_runtime, withLock) << "the neighbour now carries more";
}

// Two buried trefoil circuits of the type side by side at the depth, `apart` between their
// reference points, both in the calculation's list.
std::unique_ptr<TNetwerk> PairOfCircuits(const TKabeltype &type, double apart, double depth)
{
    auto net = NewLocation(lBurriedNoDrying);
    AddCircuit(*net, type, cSingleTrefoil, -apart / 2.0, depth, 0.0);
    AddCircuit(*net, type, cSingleTrefoil, apart / 2.0, depth, 0.0);
    ListAll(*net);
    return net;
}

TEST(SolveCircuits, EquallyLoadedPairSharesTheCurrentOfEach)
{
    Capture cap;
    auto net = PairOfCircuits(Cable10kV(), 500.0, 800.0);
    TCircuit &a = *net->Omgeving->CircuitList[0];
    TCircuit &b = *net->Omgeving->CircuitList[1];
    ASSERT_EQ(
        CalculateEnvironment(cap.context, a, *net->Omgeving, false, 1.0, false, false, false, 1),
        RekenOk);
    // Kept before the second calculation overwrites it in the same circuits. The pair is
    // symmetric, so rating each by itself and searching for one common current must agree.
    const double separate = a.Current_runtime;

    net->Omgeving->GelijkbelasteCircuits = true;
    ASSERT_EQ(
        CalculateEnvironment(cap.context, a, *net->Omgeving, false, 1.0, false, false, false, 1),
        RekenOk);
    // Compared exactly: one current is found and given to both, not two that happen to lie close.
    EXPECT_EQ(a.Current_runtime, b.Current_runtime);
    EXPECT_NEAR(a.Current_runtime, separate, 0.5);
    EXPECT_NEAR(std::max(a.ThetaCond[0], b.ThetaCond[0]), 90.0, 0.01);
    EXPECT_TRUE(cap.messages.empty());
}

// The search for the common current starts at 1 A, where the dielectric loss alone warms these
// cables, and grows it by 100 A: a temperature iteration started from the layers of that first
// trial, their rises scaled by the square of the current, would start thousands of kelvin up.
// That must not pass for a cable running away.
TEST(SolveCircuits, EquallyLoadedCablesWithALargeDielectricLossAreRated)
{
    // From 1 A to 101 A the square of the ratio is 10201, so a dielectric rise of half a kelvin
    // scaled with it would already start the iteration some 5000 K up.
    Capture cap;
    TKabeltype paper = Cable150kV();
    paper.InsMat = imPaperOilPressure;
    auto net = PairOfCircuits(paper, 1000.0, 1200.0);
    net->Omgeving->GelijkbelasteCircuits = true;
    TCircuit &a = *net->Omgeving->CircuitList[0];
    TCircuit &b = *net->Omgeving->CircuitList[1];
    ASSERT_EQ(
        CalculateEnvironment(cap.context, a, *net->Omgeving, false, 1.0, false, false, false, 1),
        RekenOk);
    // Makes sure the insulation chosen does give the large loss the test is about.
    EXPECT_GT(a.Results->Dielectrischverlies, 1.0);
    EXPECT_EQ(a.Current_runtime, b.Current_runtime);
    EXPECT_GT(a.Current_runtime, 300.0);
    EXPECT_NEAR(std::max(a.ThetaCond[0], b.ThetaCond[0]), 90.0, 0.01);
    EXPECT_TRUE(cap.messages.empty());
}

TEST(SolveCircuits, EquallyLoadedCircuitsFeelTheHeatSources)
{
    Capture cap;
    Snapshot none;
    double current[2] = {0.0, 0.0};
    for (bool equal : {false, true}) {
        auto net = NewLocation(lBurriedNoDrying);
        net->Omgeving->GelijkbelasteCircuits = equal;
        TCircuit &c = AddCircuit(*net, Cable10kV(), cSingleTrefoil, 0.0, 800.0, 0.0);
        AddHeatSource(*net, 250.0, 400.0, 900.0, 60.0);
        TCircuit &warm = AddHeatSource(*net, 110.0, -400.0, 900.0, 0.0);
        warm.bWarmteBronWarmte = false;
        warm.WarmteBronTemp = 45.0;
        ListAll(*net);
        ASSERT_EQ(CalculateEnvironment(cap.context, c, *net->Omgeving, false, 1.0, false, false,
                                       false, 1),
                  RekenOk);
        // Kept by mode, to be compared after the loop. With one circuit the common current is
        // simply its own rating, so both ways must agree if the sources enter both.
        current[equal ? 1 : 0] = c.Current_runtime;
        EXPECT_NEAR(c.ThetaCond[0], 90.0, 0.01);
        EXPECT_GT(warm.Wtot[1], 0.0);
    }
    EXPECT_NEAR(current[1], current[0], 0.5);
}

TEST(SolveCircuits, EquallyLoadedWithoutAnyAdmissibleCurrentFailsAtZero)
{
    Capture cap;
    auto net = NewLocation(lBurriedNoDrying);
    net->Omgeving->GelijkbelasteCircuits = true;
    // The ground alone is above the conductor's limit of 90, so already the smallest trial current
    // is too much. The 100 A given to both circuits must not survive the failure.
    net->Omgeving->ThetaAmb_Ondergronds = 95.0;
    AddCircuit(*net, Cable10kV(), cSingleTrefoil, -250.0, 800.0, 100.0);
    AddCircuit(*net, Cable10kV(), cSingleTrefoil, 250.0, 800.0, 100.0);
    ListAll(*net);
    TCircuit &a = *net->Omgeving->CircuitList[0];
    ASSERT_EQ(
        CalculateEnvironment(cap.context, a, *net->Omgeving, false, 1.0, false, false, false, 1),
        RekenNoValidResult);
    for (TCircuit *c : net->Omgeving->CircuitList) {
        EXPECT_EQ(c->Current_runtime, 0.0);
        EXPECT_EQ(c->ThetaCond[0], -1.0);
    }
    EXPECT_EQ(cap.messages, std::vector<std::string>{"Geen geldige uitkomst voor Circuit 1 en "
                                                     "Circuit 2: geen toelaatbare stroom: ook "
                                                     "zonder belasting wordt een temperatuurgrens "
                                                     "overschreden."});
}

// Two equally loaded flat circuits side by side: the sheath eddy losses of each depend on which
// of the pair it is, and the solver must tell the losses its 0-based place in the list.
TEST(SolveCircuits, EachOfTwoFlatCircuitsGetsTheLossesOfItsOwnPlace)
{
    Capture cap;
    auto net = NewLocation(lBurriedNoDrying);
    net->Omgeving->GelijkbelasteCircuits = true;
    AddCircuit(*net, Cable150kV(), cSingleFlat, 0.0, 1300.0, 800.0);
    AddCircuit(*net, Cable150kV(), cSingleFlat, 350.0, 1300.0, 800.0);
    ListAll(*net);
    TOmgeving &env = *net->Omgeving;
    ASSERT_EQ(SolveCircuits(cap.context, env, true, 1.0, false, false), RekenOk);

    // Cable i's factor at its own temperatures.
    const auto lossesAt = [&](const TCircuit &c, int position, int i) {
        // A scratch record again, so that trying the other place does not disturb the results
        // being checked.
        TResults scratch;
        CableLosses losses;
        CalcCableLosses(scratch, env, *c.Kabeltype, env.Lay, c.CableConfig, c.Bonding, 1.0, 1.0,
                        c.PhaseSequence, c.ThetaCond[i], c.ThetaShe[i], c.ThetaArm[i], c.s,
                        env.freq, position, c.Kabeltype->WireType, losses);
        return losses.Lambda1[i];
    };
    for (int slot = 0; slot < 2; ++slot) {
        SCOPED_TRACE(slot);
        const TCircuit &c = *env.CircuitList[static_cast<std::size_t>(slot)];
        double apart = 0.0;
        for (int i = 1; i <= 3; ++i) {
            const double own = lossesAt(c, slot, i);
            // Two copies of the factor are compared, the one in the circuit and the one in its
            // records, each at the circuit's own place.
            EXPECT_NEAR(c.lambda_1[i], own, 2e-6);
            EXPECT_NEAR(c.Results->Lambda1[i], own, 2e-6);
            apart = std::max(apart, std::abs(own - lossesAt(c, 1 - slot, i)));
        }
        // The difference demanded is 500 times the tolerance of the comparisons above, so losses
        // taken at the wrong place could not slip through.
        EXPECT_GT(apart, 1e-3) << "the two places must differ for this test to mean anything";
    }
}

TEST(SolveCircuits, ANonFiniteRiseFailsTheCalculation)
{
    for (const bool temperatures : {true, false}) {
        Capture cap;
        auto net = NewLocation(lBurriedNoDrying);
        TCircuit &c = AddCircuit(*net, Cable10kV(), cSingleTrefoil, 0.0, 800.0, 200.0);
        // The infinite output is not refused beforehand, so it reaches the calculation. It must
        // end there with a code and a message naming the source, the second circuit, and not as
        // infinite temperatures.
        AddHeatSource(*net, 110.0, 500.0, 800.0, std::numeric_limits<double>::infinity());
        ListAll(*net);
        EXPECT_EQ(CalculateEnvironment(cap.context, c, *net->Omgeving, temperatures, 1.0, false,
                                       false, false, 1),
                  RekenNoValidResult);
        EXPECT_EQ(cap.messages, std::vector<std::string>{"Geen geldige uitkomst voor Circuit 2: de "
                                                         "berekening gaf geen eindige waarden."});
    }
}

TEST(ProbeTemperature, OnlyTheProbeChanges)
{
    Capture cap;
    auto net = NewLocation(lBurriedNoDrying);
    TCircuit &c = AddCircuit(*net, CableLv(), cThreeCore, 0.0, 700.0, 200.0, 70);
    TCircuit &probe = AddHeatSource(*net, 10.0, 300.0, 500.0, 0.0);
    ListAll(*net);

    // The first flag after the factor 1.0 asks for the probe alone. It takes the heat the circuits
    // hold at that moment, still zero here, so the probe shows the ground's 15.
    ASSERT_EQ(
        CalculateEnvironment(cap.context, c, *net->Omgeving, true, 1.0, true, false, false, 1),
        RekenOk);
    EXPECT_DOUBLE_EQ(probe.ThetaCond[1], 15.0) << "no circuit gives off heat yet";

    ASSERT_EQ(
        CalculateEnvironment(cap.context, c, *net->Omgeving, true, 1.0, false, false, false, 1),
        RekenOk);
    const Snapshot before = Take(*net);
    const double coupled = probe.ThetaCond[1];
    // Cleared so that the next call has to write it: a value left over from the full calculation
    // would otherwise pass.
    probe.ThetaCond[1] = 0.0;
    ASSERT_EQ(
        CalculateEnvironment(cap.context, c, *net->Omgeving, true, 1.0, true, false, false, 1),
        RekenOk);
    EXPECT_NEAR(probe.ThetaCond[1], 15.0 + ImageRise(1.0, c.Wtot[1], 300.0, 500.0, 0.0, 700.0),
                1e-12);
    // The coupled solve got the probe's rise from the heat of its last pass but one, which
    // lies within the tolerance of the heat it ended with.
    EXPECT_NEAR(probe.ThetaCond[1], coupled, SolverTolerance) << "the probe's earlier value";
    // The value of the full calculation is put back, because the two differ within the solver's
    // tolerance. After that the snapshots must match exactly, which covers the fields of both
    // circuits.
    probe.ThetaCond[1] = coupled;
    EXPECT_EQ(Take(*net).values, before.values) << "nothing but the probe changed";
}

// ---------------------------------------------------------------------------------------------
// The environment

struct RefusalCase {
    std::string name;
    TLay lay;
    TCableConfig config;
    std::int32_t circuits;
    std::string message;
};

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, ShowsItsMessageAndReturnsTheRefusalCode)
{
    const RefusalCase &rc = GetParam();
    Capture cap;
    auto net = NewLocation(rc.lay);
    for (std::int32_t i = 0; i < rc.circuits; ++i) {
        TCircuit &c = AddCircuit(*net, Cable10kV(), rc.config, 500.0 * i,
                                 IsLayInAir(rc.lay) ? -500.0 : 800.0, 200.0);
        c.ConfigAir = caGroups;
        // A mark to be wiped: a refusal clears the results, so that temperatures of an earlier
        // calculation do not stay beside the message.
        c.ThetaCond[0] = 77.0;
    }
    ListAll(*net);
    TCircuit &first = *net->Omgeving->CircuitList.front();
    EXPECT_EQ(
        CalculateEnvironment(cap.context, first, *net->Omgeving, true, 1.0, false, false, false, 1),
        RekenRefused);
    // One message is expected and no more, with the refusal and its reason in a single text.
    EXPECT_EQ(cap.messages, std::vector<std::string>{rc.message});
    EXPECT_EQ(first.ThetaCond[0], 0.0) << "the results were reset";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Refusal,
    ::testing::Values(
        // The refusal names the circuits and the way out.
        RefusalCase{"PartialDryingWithTwoCircuits", lBurriedPartialDrying, cSingleTrefoil, 2,
                    "Gedeeltelijke uitdroging niet mogelijk bij meer dan één circuit. Geen "
                    "geldige uitkomst voor Circuit 1 en Circuit 2: gedeeltelijke "
                    "gronduitdroging wordt alleen berekend voor één circuit per locatie; "
                    "bereken elk circuit in een eigen locatie, of kies een ligging zonder "
                    "gedeeltelijke gronduitdroging."},
        RefusalCase{"SolarRadiation", lSolar, cSingleTrefoil, 2,
                    "Zoninstraling niet mogelijk. Geen geldige uitkomst voor Circuit 1 en "
                    "Circuit 2: zoninstraling wordt alleen berekend voor één circuit "
                    "per locatie, niet voor een groep; bereken elk circuit in een eigen "
                    "locatie, of kies de ligging Kabels in de lucht niet blootgesteld aan "
                    "zonlicht."},
        RefusalCase{"FlatGroupInFreeAir", lNoSolar, cSingleFlat, 1,
                    "Alleen drie-aderig of driehoek mogelijk bij geen zoninstraling. Geen "
                    "geldige uitkomst voor Circuit 1: naast andere circuits in de lucht worden "
                    "alleen drie-aderige kabels en kabels in driehoek berekend; kies de "
                    "opstelling Drie rakende kabels, driehoek of Kabels in groepen, of bereken "
                    "het circuit in een eigen locatie."}),
    [](const auto &info) { return info.param.name; });

TEST(CalculateEnvironment, RefusesMoreCircuitsThanItCanHoldBeforeTouchingThem)
{
    Capture cap;
    auto net = NewLocation(lBurriedNoDrying);
    for (int i = 0; i < MaxSolverCircuits + 1; ++i) {
        TCircuit &c = AddCircuit(*net, CableLv(), cThreeCore, 300.0 * i, 700.0, 50.0, 70);
        // The mark that must stay. This refusal comes before any circuit is reset, unlike those of
        // the laying above, which leave 0.
        c.ThetaCond[0] = 33.0;
    }
    ListAll(*net);
    TCircuit &first = *net->Omgeving->CircuitList.front();
    EXPECT_EQ(
        CalculateEnvironment(cap.context, first, *net->Omgeving, true, 1.0, false, false, false, 1),
        RekenRefused);
    EXPECT_EQ(cap.messages.size(), 1u);
    EXPECT_EQ(first.ThetaCond[0], 33.0);
}

// A duct that stays below the critical isotherm leaves the ground moist: the result is that of
// moist ground, as for a cable directly in the ground; a duct above it dries the ground beyond
// it and warms the cable.
TEST(CalculateEnvironment, PartialDryingBelowTheIsothermGivesTheMoistResult)
{
    const auto conductor = [](TLay lay, double current) {
        Capture cap;
        auto net = NewLocation(lay);
        net->Omgeving->ThetaX_Gedeeltelijk = 50.0;
        // The moist part of the two-zone ground gets the resistivity of the laying without drying.
        // With different values the two layings would disagree even where nothing dries.
        net->Omgeving->RhoWet = net->Omgeving->RhoGround;
        TCircuit &c = AddCircuit(*net, CableLv(), cThreeCore, 0.0, 700.0, current, 70);
        c.Buis.CableInDuct = true;
        c.Buis.DuctMat = dmPVC;
        c.Buis.DductExt = 110.0;
        c.Buis.DductInt = 100.0;
        ListAll(*net);
        EXPECT_EQ(
            CalculateEnvironment(cap.context, c, *net->Omgeving, true, 1.0, false, false, false, 1),
            RekenOk);
        EXPECT_TRUE(cap.messages.empty());
        return std::pair{c.ThetaCond[0], c.ThetaDuct[0]};
    };
    const auto [lightDried, lightDuct] = conductor(lBurriedPartialDrying, 30.0);
    // Guards the light case: at 30 A the duct must really lie below the critical 50, or the
    // agreement that follows would prove nothing.
    ASSERT_LT(lightDuct, 50.0);
    EXPECT_NEAR(lightDried, conductor(lBurriedNoDrying, 30.0).first, 1e-3);

    const auto [heavyDried, heavyDuct] = conductor(lBurriedPartialDrying, 300.0);
    const auto [heavyMoist, heavyMoistDuct] = conductor(lBurriedNoDrying, 300.0);
    // Asked of the moist calculation, where drying cannot have helped: the duct passes 50 by its
    // own heat, so the drying laying has to make a difference.
    ASSERT_GT(heavyMoistDuct, 50.0);
    EXPECT_GT(heavyDried, heavyMoist + 0.5);
    EXPECT_GT(heavyDuct, heavyMoistDuct + 0.5);
}

TEST(CalculateEnvironment, AFailedGroupInAirIsNotASuccess)
{
    Capture cap;
    auto net = NewLocation(lNoSolar);
    TCircuit &c = AddOverheatedAirGroups(*net, 100.0);
    ListAll(*net);
    // The failed solve of the group must come back as the code of the whole calculation. The
    // circuit then holds no current and the mark of a failure, not the values of the last trial.
    EXPECT_EQ(
        CalculateEnvironment(cap.context, c, *net->Omgeving, false, 1.0, false, false, false, 1),
        RekenFailed);
    EXPECT_EQ(c.Current_runtime, 0.0);
    EXPECT_EQ(c.ThetaCond[1], -1.0);
}

} // namespace
} // namespace kelvo
