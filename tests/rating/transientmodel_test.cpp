// The building blocks of the transient model: the exponential integral, the heat capacities of
// the layers, the cable's network and its two loops, the configuration type, and the responses
// of the cable and of the ground.

#include "rating/iec2_1.h"
#include "rating/transientmodel.h"
#include "rating/transientstudy.h"
#include "solver_testutil.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvo {
namespace {

using namespace solvertest;

constexpr double Pi = std::numbers::pi;

double A(double d)
{
    return Pi / 4.0 * d * d;
}

void ExpectRel(double actual, double expected, double tolerance)
{
    EXPECT_LE(std::abs(actual - expected), tolerance * std::abs(expected))
        << "actual " << actual << ", expected " << expected;
}

// ---------------------------------------------------------------------------------------------
// Exponential integral

TEST(ExponentieleIntegraal, ReferenceValues)
{
    struct Case {
        double x;
        double e1;
        std::int32_t terms;
    };
    const Case cases[] = {
        {0.5, 0.5597735947761608, 0},      {1.0, 0.2193839343955203, 0},
        {1.0001, 0.2193471501298910, 100}, {2.0, 0.04890051070806112, 60},
        {10.0, 4.156968929685324e-6, 28},  {200.0, 6.885226106307636e-90, 20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.x);
        ExpectRel(ExponentieleIntegraal(c.x), c.e1, 1e-14);
        if (c.terms > 0) {
            EXPECT_EQ(ExponentialIntegralTerms(c.x), c.terms);
        } else {
            EXPECT_LE(ExponentialIntegralTerms(c.x), 25) << "the series";
        }
    }
    EXPECT_EQ(ExponentieleIntegraal(0.0), 1e300);
    // 80 / 32 = 2.5 rounds to the even 2.
    EXPECT_EQ(ExponentialIntegralTerms(32.0), 22);
    EXPECT_EQ(ExponentialIntegralTerms(80.0 / 3.5), 24);
    EXPECT_TRUE(std::isnan(ExponentieleIntegraal(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(ExponentieleIntegraal(std::numeric_limits<double>::infinity()), 0.0);
}

// The arguments taken side by side give each exactly the value of one taken alone: arguments of
// every kind (0, NaN, the series, continued fractions of few and of many terms, infinity) mixed
// in every order, so that neighbours of different lengths share a group.
TEST(ExponentieleIntegraal, SideBySideAsAlone)
{
    std::mt19937_64 random(20261218);
    std::uniform_real_distribution<double> exponent(-6.0, 3.0);
    std::vector<double> x = {
        0.0,    std::numeric_limits<double>::quiet_NaN(), 1.0,  std::nextafter(1.0, 2.0),
        1e-300, std::numeric_limits<double>::infinity(),  80.0, 1e-5};
    for (std::int32_t i = 0; i < 3000; ++i) {
        x.push_back(std::pow(10.0, exponent(random)));
    }
    for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{3}, x.size()}) {
        std::vector<double> e1(count, -1.0);
        ExponentieleIntegralen(x.data(), e1.data(), count);
        for (std::size_t i = 0; i < count; ++i) {
            const double alone = ExponentieleIntegraal(x[i]);
            if (std::isnan(alone)) {
                EXPECT_TRUE(std::isnan(e1[i])) << x[i];
            } else {
                EXPECT_EQ(e1[i], alone) << "x = " << x[i] << " at " << i;
            }
        }
    }
}

// A line source's course in time, taken at once, is the one point by point, in soil and in a duct
// bank (the soil's difference beyond the bank's radius), also where the point lies outside the
// line and its image (nothing); so is one whose E1 comes from courses shared by every line of the
// grid, asked for over ranges that grow at either end (a line's image at another's distance).
TEST(GroundLineSource, CourseAsPointByPoint)
{
    TOmgeving soil;
    soil.Warmtediffusiviteit = 5e-7;
    soil.RhoGround = 1.0;
    TOmgeving bank;
    bank.Warmtediffusiviteit = soil.Warmtediffusiviteit;
    bank.RhoGround = soil.RhoGround;
    bank.Buisbank.Aanwezig = true;
    bank.Buisbank.Width = 800;
    bank.Buisbank.Height = 600;
    bank.Buisbank.Rho = 0.8;
    const double dt = 225.0;
    for (const TOmgeving *o : {&soil, &bank}) {
        E1Courses shared(o->Warmtediffusiviteit, dt);
        for (const auto &[d2, dImage2] :
             {std::pair{0.0036, 4.0}, std::pair{0.09, 3.4}, std::pair{4.0, 9.0},
              std::pair{2.0, 1.0}, std::pair{3.4, 12.0}, std::pair{0.09, 4.0}}) {
            for (const auto &[first, last] : {std::pair<std::size_t, std::size_t>{37, 38},
                                              {5, 5},
                                              {20, 300},
                                              {1, 700},
                                              {650, 900}}) {
                for (E1Courses *courses : {static_cast<E1Courses *>(nullptr), &shared}) {
                    const std::vector<double> now =
                        GroundLineSourceNow(*o, d2, dImage2, dt, first, last, courses);
                    ASSERT_EQ(now.size(), last - first);
                    for (std::size_t m = first; m < last; ++m) {
                        EXPECT_EQ(
                            now[m - first],
                            GroundLineSource(dt * static_cast<double>(m), *o, d2, dImage2).Now)
                            << d2 << " " << dImage2 << " at " << m
                            << (courses != nullptr ? " (shared)" : "");
                    }
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Materials, diameters and heat capacities

TEST(HeatCapacities, VolumetricHeatOfEveryMaterial)
{
    EXPECT_EQ(VolumetricHeat(cmCu), 3450000.0);
    EXPECT_EQ(VolumetricHeat(cmAl), 2500000.0);
    for (const TInsMat m : {imPE, imXLPEFilled, imXLPEUnfilled, imPPL, imHTPE}) {
        EXPECT_EQ(VolumetricHeat(m), 2400000.0) << static_cast<int>(m);
    }
    EXPECT_EQ(VolumetricHeat(imPVC), 1700000.0);
    EXPECT_EQ(VolumetricHeat(imNone), 0.0);
    for (const TInsMat m :
         {imPaperOFSelfContained, imPaperMassImpregnated, imRubber, imButylRubber, imEPR,
          imBitumenJute, imPolychloroprene, imPaperOilPressure, imPaperMassIntGasPressure,
          imPaperPreIntGasPressure, imPaperExternalGasPressure}) {
        EXPECT_EQ(VolumetricHeat(m), 2000000.0) << static_cast<int>(m);
    }
    EXPECT_EQ(VolumetricHeat(samLead), 1450000.0);
    EXPECT_EQ(VolumetricHeat(samSteel), 3800000.0);
    EXPECT_EQ(VolumetricHeat(samStainlessSteel), 3800000.0);
    EXPECT_EQ(VolumetricHeat(samBronze), 3400000.0);
    EXPECT_EQ(VolumetricHeat(samAluminium), 2500000.0);
    EXPECT_EQ(VolumetricHeat(samCopper), 3450000.0);
    EXPECT_EQ(VolumetricHeat(samNone), 0.0);
    EXPECT_EQ(VolumetricHeat(pcPVC), 1700000.0);
    EXPECT_EQ(VolumetricHeat(pcPE), 2400000.0);
    EXPECT_EQ(VolumetricHeat(pcLead), 1450000.0);
    EXPECT_EQ(VolumetricHeat(pcRubber), 2000000.0);
    EXPECT_EQ(VolumetricHeat(pcBitumenJute), 2000000.0);
    EXPECT_EQ(VolumetricHeat(dmAsbestos), 2000000.0);
    EXPECT_EQ(VolumetricHeat(dmFibre), 2000000.0);
    EXPECT_EQ(VolumetricHeat(dmPE), 2400000.0);
    EXPECT_EQ(VolumetricHeat(dmNone), 0.0);
    for (const TDuctMat m :
         {dmPVC, dmPVCfilledBentonite, dmPVCfilledWater, dmPEfilledBentonite, dmPEfilledWater,
          dmPVCfilled04KmW, dmPVCfilled05KmW, dmPVCfilled06KmW, dmPVCfilled07KmW, dmPVCfilled08KmW,
          dmPEfilled04KmW, dmPEfilled05KmW, dmPEfilled06KmW, dmPEfilled07KmW, dmPEfilled08KmW}) {
        EXPECT_EQ(VolumetricHeat(m), 1700000.0) << static_cast<int>(m);
    }
}

TEST(HeatCapacities, ConductorDiameters)
{
    TKabeltype single = Cable10kV();
    EXPECT_DOUBLE_EQ(ConductorDiameter(single), 0.0182);
    TKabeltype sector = CableLv(); // 95 mm2 sectors
    EXPECT_DOUBLE_EQ(ConductorDiameter(sector), std::sqrt(95.0 / (Pi / 4.0)) / 1000.0);
    TKabeltype oval = CablePaper();
    oval.CondConfig = ccOval;
    oval.d_cond_mi = 9.0;
    oval.d_cond_ma = 16.0;
    EXPECT_DOUBLE_EQ(ConductorDiameter(oval), 0.012);
    // dc' = Dsheath e^(-2 pi T1 / (3 rho_i)); mass-impregnated paper 6.0 K.m/W
    EXPECT_DOUBLE_EQ(FictitiousConductorDiameter(oval, 0.9),
                     0.0379 * std::exp(-2.0 * Pi * 0.9 / 18.0));

    TKabeltype oil = Cable150kV();
    EXPECT_EQ(OilDuctDiameter(oil), 0.0) << "no oil duct";
    oil.d_int_cond = 12.0;
    EXPECT_EQ(OilDuctDiameter(oil), 12.0);
    oil.d_int_cond = 0.0;
    oil.OilDuct = odInternal;
    oil.d_cond = 40.0;
    oil.A_cond = 1000;
    EXPECT_DOUBLE_EQ(OilDuctDiameter(oil), std::sqrt(1600.0 - 4000.0 / Pi));
    oil.A_cond = 1300; // more than the circle holds: no hole
    EXPECT_EQ(OilDuctDiameter(oil), 0.0);
}

TEST(HeatCapacities, SingleCoreXlpeByHand)
{
    // 240 mm2 Al (18.2 mm), XLPE to 27.4 mm, copper sheath 0.8 mm to 29.0, PE serving to 34.0.
    const CableHeatCapacities q = HeatCapacities(Cable10kV(), 0.0);
    ExpectRel(q.Qc, A(0.0182) * 2.5e6, 1e-12);
    ExpectRel(q.Qi, (A(0.0274) - A(0.0182)) * 2.4e6, 1e-12);
    ExpectRel(q.Qs, 25e-6 * 3.45e6, 1e-12); // the screen's 25 mm2 of copper
    EXPECT_EQ(q.Qa, 0.0);
    EXPECT_EQ(q.Qpipe, 0.0);
    EXPECT_EQ(q.Qoil, 0.0);
    ExpectRel(q.Qj, (A(0.034) - A(0.029)) * 2.4e6, 1e-12);
}

// A wire screen holds the metal of its own cross-section (above: 25 mm2 of copper, not the
// 70 mm2 of a 0.8 mm ring at 29 mm); a sheath given without one is the ring of its thickness.
TEST(HeatCapacities, SheathWithoutItsOwnCrossSectionIsItsRing)
{
    TKabeltype type = Cable10kV();
    type.A_she = 0.0;
    const CableHeatCapacities q = HeatCapacities(type, 0.0);
    ExpectRel(q.Qs, (A(0.0290) - A(0.0274)) * 3.45e6, 1e-12);
    ExpectRel(q.Qi, (A(0.0274) - A(0.0182)) * 2.4e6, 1e-12); // the insulation keeps its layer
}

TEST(HeatCapacities, BeltedPaperThreeCoreByHand)
{
    // Fictitious conductor of 12 mm, copper; paper to 37.9 - 3.6 mm; lead 1.8 mm; two steel
    // tapes of 132 mm2; bitumen-jute serving from the common armour (42.9) to 47.9.
    const CableHeatCapacities q = HeatCapacities(CablePaper(), 0.012);
    ExpectRel(q.Qc, A(0.012) * 3.45e6, 1e-12);
    ExpectRel(q.Qi, (A(0.0343) - A(0.012)) * 2.0e6, 1e-12);
    ExpectRel(q.Qs, 204e-6 * 1.45e6, 1e-12); // the sheath's own 204 mm2 of lead
    ExpectRel(q.Qa, 132e-6 * 3.8e6, 1e-12);
    ExpectRel(q.Qj, (A(0.0479) - A(0.0429)) * 2.0e6, 1e-12);
}

TEST(HeatCapacities, OilDuctPipeAndTheInnerDiameterOfTheServing)
{
    TKabeltype oil = Cable150kV(); // 42.5 mm milliken aluminium
    oil.d_int_cond = 12.0;
    const CableHeatCapacities q = HeatCapacities(oil, 0.0);
    ExpectRel(q.Qoil, A(0.012) * 1.7e6, 1e-12);
    ExpectRel(q.Qc, A(0.012) * 1.7e6 + (A(0.0425) - A(0.012)) * 2.5e6, 1e-12);
    ExpectRel(q.Qi, (A(0.0885) - A(0.0425)) * 2.4e6, 1e-12);

    // Three-core cables: the serving lies on the pipe, the common armour (or its wires), a
    // common sheath, or else the diameter over the cores.
    struct Case {
        const char *name;
        TSheConfig sheath;
        TArmConfig armour;
        double armourExt;
        double inner;
    };
    const Case cases[] = {
        {"pipe", scPipeType, acCommon, 42.9, 42.0},
        {"common armour", scBelted, acCommon, 42.9, 42.9},
        {"armour wires", scBelted, acCommon, 0.0, 40.9 + 2.0 * 2.5},
        {"common sheath", scCommon, acNone, 42.9, 37.9},
        {"other", scSeparate, acSeparate, 42.9, 31.5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKabeltype t = CablePaper();
        t.SheConfig = c.sheath;
        t.ArmConfig = c.armour;
        t.D_arm_ext = c.armourExt;
        t.d_wire = 2.5;
        t.D_pipe_int = 40.0;
        t.D_pipe_ext = 42.0;
        const CableHeatCapacities w = HeatCapacities(t, 0.012);
        ExpectRel(w.Qj, (A(0.0479) - A(c.inner / 1000.0)) * 2.0e6, 1e-12);
        ExpectRel(w.Qpipe, (A(0.042) - A(0.040)) * 3.8e6, 1e-12);
    }
}

TEST(VanWormer, BelowAndAbove275kV)
{
    EXPECT_NEAR(VanWormer(0.050, 0.030, 20000.0), 0.41630759, 5e-9);
    EXPECT_NEAR(VanWormer(0.050, 0.030, 275000.0), 0.41630759, 5e-9);
    EXPECT_NEAR(VanWormer(0.050, 0.030, 380000.0), 0.58014512, 5e-9);
}

// ---------------------------------------------------------------------------------------------
// The networks

TEST(TweeLusNetwerk, HandValuesAndIdentities)
{
    const TTweeLus l = TweeLusNetwerk(1000.0, 2000.0, 0.5, 0.3);
    EXPECT_NEAR(l.a, 3.7862996e-3, 5e-11);
    EXPECT_NEAR(l.b, 8.8036702e-4, 5e-12);
    EXPECT_NEAR(l.T_a, 0.10175955, 5e-9);
    EXPECT_NEAR(l.T_b, 0.69824045, 5e-9);
    EXPECT_NEAR(l.a * l.b * (1000.0 * 0.5 * 2000.0 * 0.3), 1.0, 1e-12);
    EXPECT_DOUBLE_EQ(l.T_a + l.T_b, 0.8);
    TKabelNetwerk n;
    n.T_A = 0.5;
    n.T_B = 0.3;
    EXPECT_EQ(KabelBereikfactor(0.0, l, n), 0.0);
    EXPECT_NEAR(KabelBereikfactor(1e9, l, n), 1.0, 1e-12);
    EXPECT_LT(KabelBereikfactor(3600.0, l, n), KabelBereikfactor(7200.0, l, n));
}

// The conductor of a ladder network (capacities C, the resistance beyond each node, the last to
// where it meets the ground) after t s of a unit loss into it and `second` into node `at`,
// marched with small steps of the classical Runge-Kutta method.
double LadderConductor(const std::vector<double> &C, const std::vector<double> &R, double t,
                       double second = 0.0, std::size_t at = 1)
{
    const std::size_t n = C.size();
    const auto slope = [&](const std::vector<double> &y) {
        std::vector<double> d(n);
        for (std::size_t i = 0; i < n; ++i) {
            const double in =
                i == 0 ? 1.0 : (y[i - 1] - y[i]) / R[i - 1] + (i == at ? second : 0.0);
            const double out = (y[i] - (i + 1 < n ? y[i + 1] : 0.0)) / R[i];
            d[i] = (in - out) / C[i];
        }
        return d;
    };
    double fastest = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        fastest = std::max(fastest, (1.0 / R[i] + (i > 0 ? 1.0 / R[i - 1] : 0.0)) / C[i]);
    }
    const auto steps = static_cast<std::size_t>(std::ceil(t * fastest / 0.05));
    const double h = t / static_cast<double>(steps);
    std::vector<double> y(n, 0.0), w(n);
    for (std::size_t s = 0; s < steps; ++s) {
        const auto k1 = slope(y);
        for (std::size_t i = 0; i < n; ++i)
            w[i] = y[i] + h / 2.0 * k1[i];
        const auto k2 = slope(w);
        for (std::size_t i = 0; i < n; ++i)
            w[i] = y[i] + h / 2.0 * k2[i];
        const auto k3 = slope(w);
        for (std::size_t i = 0; i < n; ++i)
            w[i] = y[i] + h * k3[i];
        const auto k4 = slope(w);
        for (std::size_t i = 0; i < n; ++i) {
            y[i] += h / 6.0 * (k1[i] + 2.0 * k2[i] + 2.0 * k3[i] + k4[i]);
        }
    }
    return y[0];
}

// A duct's wall with its own node beyond the duct's medium: the exponential terms give the
// conductor of the three-node ladder as a march of it does, they add up to the whole resistance,
// the attainment rises from 0 to 1, a wall of vanishing capacity leaves the two loops, and the
// cable reaches more of its rise in the first hours than with the wall's capacity at the cable's
// node. Over generated ladders of the sizes of cables in ducts.
TEST(NetwerkLussen, AWallNodeBeyondTheDuctsMedium)
{
    std::mt19937 random(20261218);
    std::uniform_real_distribution<double> TA(0.2, 0.5), Tcable(0.05, 0.15), Tmedium(0.2, 1.2),
        Twall(0.02, 0.4), QA(600.0, 2500.0), QB(300.0, 1500.0), Qwall(100.0, 3000.0);
    for (std::int32_t i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        TKabelNetwerk n;
        n.T_A = TA(random);
        n.Q_A = QA(random);
        n.Q_B = QB(random);
        n.T_C = Twall(random);
        n.T_B = Tcable(random) + Tmedium(random) + n.T_C;
        n.Q_C = Qwall(random);
        const TTweeLus l = NetwerkLussen(n);
        EXPECT_NEAR(l.T_a + l.T_b + l.T_c, n.T_A + n.T_B, 1e-9);
        EXPECT_GT(l.a, l.b);
        EXPECT_GT(l.b, l.c);
        EXPECT_GT(l.c, 0.0);
        double previous = 0.0;
        for (const double hours : {0.05, 0.25, 0.5, 1.0, 2.0, 4.0, 8.0}) {
            const double t = 3600.0 * hours;
            const double alpha = KabelBereikfactor(t, l, n);
            const double marched =
                LadderConductor({n.Q_A, n.Q_B, n.Q_C}, {n.T_A, n.T_B - n.T_C, n.T_C}, t) /
                (n.T_A + n.T_B);
            EXPECT_NEAR(alpha, marched, 1e-6) << hours << " h";
            EXPECT_GT(alpha, previous);
            EXPECT_LE(alpha, 1.0);
            previous = alpha;
            // The wall's capacity at the cable's node holds the cable back more: beyond the
            // medium it takes its heat later.
            const TTweeLus lumped = TweeLusNetwerk(n.Q_A, n.Q_B + n.Q_C, n.T_A, n.T_B);
            if (hours <= 2.0) {
                EXPECT_GT(alpha, KabelBereikfactor(t, lumped, n)) << hours << " h";
            }
        }
        EXPECT_NEAR(KabelBereikfactor(1e9, l, n), 1.0, 1e-9);
        // Continuous as the wall's capacity vanishes.
        TKabelNetwerk thin = n;
        thin.Q_C = 1e-6;
        const TTweeLus two = TweeLusNetwerk(n.Q_A, n.Q_B, n.T_A, n.T_B);
        for (const double hours : {0.1, 1.0, 10.0}) {
            EXPECT_NEAR(KabelBereikfactor(3600.0 * hours, NetwerkLussen(thin), thin),
                        KabelBereikfactor(3600.0 * hours, two, n), 1e-6);
        }
        thin.Q_C = 0.0;
        EXPECT_EQ(NetwerkLussen(thin).a, two.a);
        EXPECT_EQ(NetwerkLussen(thin).T_c, 0.0);
    }
}

// With the sheath's and armour's losses where they arise (Nu - 1 conductor losses into node B)
// and a node at the cable's surface for the serving's outer share: the exponential terms give the
// conductor of the ladder of the layers' own resistances and capacities as a march with those two
// losses does, they add up to the whole resistance as the losses scaled into the network have it,
// and the attainment rises from 0 to 1, also with the insulation in two layers (their capacities
// at the faces, or each in its layer's middle with the conductor's node the conductor alone). A
// cable whose sheath carries no losses keeps the ladder of three nodes.
TEST(NetwerkLussen, TheSheathsLossesEnterBeyondTheInsulation)
{
    std::mt19937 random(20261219);
    std::uniform_real_distribution<double> TA(0.2, 0.5), Tcable(0.05, 0.15), Tmedium(0.2, 1.2),
        Twall(0.02, 0.4), QA(600.0, 2500.0), QB(300.0, 1500.0), Qserving(100.0, 800.0),
        Qwall(100.0, 3000.0), Nu(1.01, 1.9);
    for (std::int32_t i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        TKabelNetwerk n;
        n.Nu = Nu(random);
        n.T_A = TA(random);
        n.Q_A = QA(random);
        n.Q_Bown = QB(random);
        n.Q_S = Qserving(random) / n.Nu;
        n.Q_B = (n.Q_Bown + n.Q_S * n.Nu) / n.Nu;
        n.T_S = n.Nu * Tcable(random);
        n.T_C = n.Nu * Twall(random);
        n.T_B = n.T_S + n.Nu * Tmedium(random) + n.T_C;
        n.Q_C = Qwall(random) / n.Nu;
        // A third of the ladders with the insulation in two layers with their capacities at the
        // faces, a third with each in the layer's middle.
        const bool layers = i % 3 != 0;
        const bool middles = i % 3 == 2;
        if (layers) {
            n.Q_M = 0.4 * n.Q_A;
            n.Q_Aown = 0.6 * n.Q_A;
        }
        if (middles) {
            n.Q_Aown = 0.3 * n.Q_A;
            n.Q_M = 0.3 * n.Q_A;
            n.Q_M2 = 0.5 * n.Q_A;
        }
        const TTweeLus l = NetwerkLussen(n);
        EXPECT_NEAR(l.T_a + l.T_b + l.T_c + l.T_d + l.T_e + l.T_f, n.T_A + n.T_B, 1e-9);
        EXPECT_GT(l.c, l.d);
        EXPECT_GT(l.d, 0.0);
        EXPECT_EQ(l.e > 0.0, layers);
        EXPECT_EQ(l.f > 0.0, middles);
        std::vector<double> C{n.Q_A};
        std::vector<double> R{n.T_A};
        if (layers) {
            C = {n.Q_Aown, n.Q_M};
            R = {n.T_A / 2.0, n.T_A / 2.0};
        }
        if (middles) {
            C = {n.Q_Aown, n.Q_M, n.Q_M2};
            R = {n.T_A / 4.0, n.T_A / 2.0, n.T_A / 4.0};
        }
        C.insert(C.end(), {n.Q_Bown, n.Q_S * n.Nu, n.Q_C * n.Nu});
        R.insert(R.end(), {n.T_S / n.Nu, (n.T_B - n.T_S - n.T_C) / n.Nu, n.T_C / n.Nu});
        double previous = 0.0;
        for (const double hours : {0.05, 0.25, 0.5, 1.0, 2.0, 4.0, 8.0}) {
            const double t = 3600.0 * hours;
            const double alpha = KabelBereikfactor(t, l, n);
            const double marched = LadderConductor(C, R, t, n.Nu - 1.0,
                                                   middles  ? 3
                                                   : layers ? 2
                                                            : 1) /
                                   (n.T_A + n.T_B);
            EXPECT_NEAR(alpha, marched, 1e-6) << hours << " h";
            EXPECT_GT(alpha, previous);
            EXPECT_LE(alpha, 1.0);
            previous = alpha;
        }
        EXPECT_NEAR(KabelBereikfactor(1e9, l, n), 1.0, 1e-9);
        TKabelNetwerk plain = n;
        plain.Nu = 1.0;
        const TTweeLus p = NetwerkLussen(plain);
        EXPECT_EQ(p.T_d, 0.0);
        EXPECT_NEAR(p.T_a + p.T_b + p.T_c, n.T_A + n.T_B, 1e-9);
    }
}

// Thermal resistances set by hand, for the network alone.
TResults HandResistances()
{
    TResults r;
    r.T1 = 0.3;
    r.T2 = 0.1;
    r.T3 = 0.05;
    // The duct's inside of the cable solved last, and of each cable as its own solve found it.
    r.T4_accent = 0.5;
    r.T4_dubbelaccent = 0.1;
    r.DuctInside[1] = 0.24;
    r.DuctInside[2] = 0.3;
    r.DuctInside[3] = 0.36;
    return r;
}

// The layers as the steady state heats them: T2 by the conductor's and sheath's losses (1.2 per
// conductor loss), T3 and a duct's inside by the armour's too (1.3).
TEST(KabelNetwerk, EveryConstructionWithoutAPipe)
{
    const double p = 0.4;
    const double De = 0.034;
    const double Ds = 0.029;
    const double pAccent = 1.0 / (2.0 * std::log(De / Ds)) - 1.0 / ((De / Ds) * (De / Ds) - 1.0);
    const CableHeatCapacities q = HeatCapacities(Cable10kV(), 0.0182);
    struct Case {
        const char *name;
        TSheConfig sheath;
        bool duct;
        bool oneDuct;
        double Wc;
        double T_B;
        double Q_B;
        double T_C = 0.0;
        double Q_C = 0.0;
    };
    const double Qduct = (A(0.110) - A(0.100)) * 2.4e6;
    // The half of the wall beyond its node, heated by the conductor's, sheath's and armour's
    // losses, and the inner face's share of its capacity.
    const double wall = 1.3 * 3.5 / (2.0 * Pi) * std::log(110.0 / 100.0) / 2.0;
    const double pWall = 1.0 / (2.0 * std::log(1.1)) - 1.0 / (1.1 * 1.1 - 1.0);
    const Case cases[] = {
        {"other", scSeparate, false, false, 10.0, 1.2 * 0.1 + 1.3 * 0.05,
         0.6 * q.Qi + (q.Qs + pAccent * q.Qj) / 1.2},
        {"no conductor loss", scSeparate, false, false, 0.0, 1e6 * 0.15,
         0.6 * q.Qi + (q.Qs + pAccent * q.Qj) / 1e6},
        {"own duct", scSeparate, true, false, 10.0, 1.2 * 0.1 + 1.3 * (0.05 + 0.24),
         0.6 * q.Qi + (q.Qs + q.Qj) / 1.2, wall, pWall * Qduct / 1.3},
        {"one duct", scSeparate, true, true, 10.0, 1.2 * 0.1 + 1.3 * (0.05 + 3.0 * 0.24),
         0.6 * q.Qi + (q.Qs + q.Qj) / 1.2, 3.0 * wall, pWall * Qduct / 3.0 / 1.3},
        {"SL", scSL, false, false, 10.0, 1.2 * 0.1 + 1.3 * 0.05,
         0.6 * q.Qi + q.Qs / 1.2 + q.Qj / 1.3},
        {"SL with armour", scSL, false, false, 10.0, 1.2 * 0.1 + 1.3 * 0.05,
         0.6 * q.Qi + q.Qs / 1.2 + q.Qj / 1.3 + 50e-6 * 3.8e6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKabeltype type = Cable10kV();
        type.SheConfig = c.sheath;
        if (std::string_view(c.name) == "SL with armour") {
            type.ArmMat = samSteel;
            type.ArmType = atTape;
            type.A_tape = 50.0;
        }
        RBuis buis;
        buis.CableInDuct = c.duct;
        buis.CablesInOneDuct = c.oneDuct;
        buis.DuctMat = dmPE;
        buis.DductExt = 110.0;
        buis.DductInt = 100.0;
        const TKabelNetwerk n =
            KabelNetwerk(type, HandResistances(), buis, c.Wc, 2.0, 1.0, p, De, Ds, 0.0182, 1);
        EXPECT_DOUBLE_EQ(n.T_A, 0.3);
        ExpectRel(n.Q_A, q.Qc + p * q.Qi, 1e-12);
        ExpectRel(n.T_B, c.T_B, 1e-12);
        ExpectRel(n.Q_B, c.Q_B, 1e-12);
        EXPECT_NEAR(n.T_C, c.T_C, 1e-12);
        EXPECT_NEAR(n.Q_C, c.Q_C, 1e-9);
    }

    // Three-core: a third of T1, the capacities of the fictitious conductor.
    const TKabelNetwerk n = KabelNetwerk(CablePaper(), HandResistances(), RBuis{}, 10.0, 2.0, 1.0,
                                         p, 0.0479, 0.0379, 0.012, 1);
    const CableHeatCapacities q3 = HeatCapacities(CablePaper(), 0.012);
    EXPECT_DOUBLE_EQ(n.T_A, 0.1);
    ExpectRel(n.Q_A, q3.Qc + p * q3.Qi, 1e-12);
}

// A pipe-type cable: its layers as the steady state has them (T2 with the pipe space, heated by
// the conductors' and sheaths' losses; the coating T3 by the armour's or pipe's as well), with an
// oil duct, without armour and with armour.
TEST(KabelNetwerk, PipeTypeCablesWithTheLayersOfTheSteadyState)
{
    const double p = 0.4;
    TKabeltype pipe = CablePaper();
    pipe.SheConfig = scPipeType;
    pipe.InsMat = imPaperOilPressure;
    pipe.D_pipe_int = 120.0;
    pipe.D_pipe_ext = 130.0;
    pipe.PipeMat = pmSteel;
    pipe.D_ext = 140.0;
    struct Case {
        const char *name;
        TOilDuct oil;
        TArmConfig armour;
        TSAMat armourMetal;
    };
    for (const Case &c :
         {Case{"oil duct", odInternal, acCommon, samSteel},
          Case{"no armour", odNone, acNone, samNone}, Case{"armour", odNone, acCommon, samSteel},
          Case{"armour without metal", odNone, acCommon, samNone}}) {
        SCOPED_TRACE(c.name);
        TKabeltype type = pipe;
        type.OilDuct = c.oil;
        type.d_int_cond = c.oil == odNone ? 0.0 : 5.0;
        type.ArmConfig = c.armour;
        type.ArmMat = c.armourMetal;
        const TKabelNetwerk n = KabelNetwerk(type, HandResistances(), RBuis{}, 10.0, 2.0, 1.0, p,
                                             0.14, 0.0379, 0.012, 1);
        const CableHeatCapacities q = HeatCapacities(type, 0.012);
        const double nu1 = 1.2;
        const double nu2 = 1.3;
        double Q_B = 0.0;
        if (c.oil != odNone) {
            Q_B = 0.6 * q.Qi + q.Qoil / nu1;
        } else {
            Q_B = 0.6 * q.Qi + q.Qs / nu1 + q.Qpipe / (2.0 * nu2) +
                  (c.armour == acNone ? 0.0 : q.Qa / nu2);
        }
        ExpectRel(n.T_B, nu1 * 0.1 + nu2 * 0.05, 1e-12);
        ExpectRel(n.Q_B, Q_B, 1e-12);
        EXPECT_DOUBLE_EQ(n.T_A, 0.1);
    }
}

TEST(PipeSpaceThermalResistance, AThirdOfTheMediumResistanceAtTheMeanTemperature)
{
    TKabeltype pipe = CablePaper();
    pipe.SheConfig = scPipeType;
    pipe.InsMat = imPaperOilPressure;
    RBuis buis;
    const RMediumConstants c = PipeTypeConstants(imPaperOilPressure);
    const double expected =
        DuctMediumT4(c.U, c.V, c.Y, 45.0, PipeTypeEquivalentDiameter(pipe), buis) / 3.0;
    EXPECT_DOUBLE_EQ(PipeSpaceThermalResistance(pipe, 40.0, 50.0, 0.0, buis), expected);
    EXPECT_DOUBLE_EQ(PipeSpaceThermalResistance(pipe, 40.0, 50.0, 0.7, buis), 0.7 + expected);
}

// ---------------------------------------------------------------------------------------------
// Configuration

TEST(ConfiguratieType, ByFormationSpacingAndNumberOfCircuits)
{
    auto net = NewLocation(lBurriedNoDrying);
    TCircuit &threeCore = AddCircuit(*net, CableLv(), cThreeCore, 0.0, 700.0, 100.0, 70);
    EXPECT_EQ(ConfiguratieType(threeCore, 1), 1);
    EXPECT_EQ(ConfiguratieType(threeCore, 2), 4);
    // Single-core cables always form a group with the other cables of their circuit, touching
    // or not.
    TCircuit &trefoil = AddCircuit(*net, Cable10kV(), cSingleTrefoil, 1000.0, 800.0, 100.0);
    EXPECT_EQ(trefoil.s, trefoil.D_ext_ast) << "touching";
    EXPECT_EQ(ConfiguratieType(trefoil, 1), 3);
    EXPECT_EQ(ConfiguratieType(trefoil, 2), 3);
    trefoil.s = 2.0 * trefoil.D_ext_ast;
    EXPECT_EQ(ConfiguratieType(trefoil, 1), 3);
    TCircuit &flat = AddCircuit(*net, Cable10kV(), cSingleFlat, 2000.0, 800.0, 100.0);
    EXPECT_EQ(ConfiguratieType(flat, 1), 3);
    flat.Distance = 100.0;
    CalcPhasePositions(flat);
    EXPECT_EQ(ConfiguratieType(flat, 1), 3);
    ListAll(*net);
    EXPECT_EQ(AantalCircuits(*net->Omgeving), 3);
}

// ---------------------------------------------------------------------------------------------
// Responses

// The exponential integral E1 by the standard library, independent of the program's own.
double E1(double x)
{
    return -std::expint(-x);
}

// A line of heat in the ground with its image, per unit of heat and resistivity (times 4 pi):
// nothing at the start, E1(d^2 / 4 delta t) - E1(d'^2 / 4 delta t) at t, rising all the time
// and never past ln(d'^2 / d^2), which it reaches when settled. Generated points, distances and
// diffusivities, from a fixed seed.
TEST(Responses, UnitLineSourceFollowsTheExponentialIntegralAndSettles)
{
    std::mt19937 random(20250114);
    const auto between = [&random](double a, double b) {
        return std::uniform_real_distribution<double>(a, b)(random);
    };
    const double hours[] = {0.01, 1.0, 6.0, 24.0, 168.0, 720.0, 8760.0};
    for (int i = 0; i < 300; ++i) {
        const double d = std::exp(between(std::log(0.01), std::log(50.0)));
        const double depth = between(0.3, 3.0);
        const double dImage = std::hypot(d, 2.0 * depth);
        const double delta = between(2e-7, 1e-6);
        SCOPED_TRACE(testing::Message() << "d " << d << ", d' " << dImage << ", delta " << delta);
        const double d2 = d * d;
        const double dImage2 = dImage * dImage;
        const LineSource start = UnitLineSource(0.0, delta, d2, dImage2);
        EXPECT_EQ(start.Now, 0.0);
        ExpectRel(start.Settled, std::log(dImage2 / d2), 1e-14);
        double before = 0.0;
        for (const double h : hours) {
            const double t = 3600.0 * h;
            const LineSource l = UnitLineSource(t, delta, d2, dImage2);
            const double expected = E1(d2 / (4.0 * delta * t)) - E1(dImage2 / (4.0 * delta * t));
            EXPECT_NEAR(l.Now, expected, 1e-12 * std::max(1.0, expected)) << h << " h";
            EXPECT_EQ(l.Settled, start.Settled) << h << " h";
            EXPECT_GE(l.Now, before) << h << " h";
            EXPECT_GE(l.Now, 0.0) << h << " h";
            EXPECT_LE(l.Now, l.Settled * (1.0 + 1e-12)) << h << " h";
            before = l.Now;
        }
        // Settled after ages: what is left is the E1 of the small arguments, ln(d'^2/d^2) less
        // what the ground has not carried away yet.
        const LineSource late = UnitLineSource(1e18, delta, d2, dImage2);
        EXPECT_NEAR(late.Now, late.Settled, 1e-6 * late.Settled + 1e-12);
    }
    // A point 50 m away from a line 1 m deep gains under a thousandth of its settled rise in
    // six hours; its steady rise, rho W / (4 pi) times Settled, is rho W / (2 pi) ln(d'/d).
    const double far2 = 50.0 * 50.0;
    const double farImage2 = far2 + 4.0;
    const LineSource far = UnitLineSource(6 * 3600.0, 5e-7, far2, farImage2);
    EXPECT_LT(far.Now, 1e-3 * far.Settled);
    ExpectRel(1.2 * 30.0 / (4.0 * Pi) * far.Settled,
              1.2 * 30.0 / (2.0 * Pi) * std::log(std::sqrt(farImage2 / far2)), 1e-12);
    // No rise where the point does not lie between the line and its image, nor on the line.
    for (const auto &[dd2, ii2] :
         {std::pair{4.0, 4.0}, std::pair{4.0, 1.0}, std::pair{0.0, 4.0}, std::pair{-1.0, 4.0}}) {
        const LineSource none = UnitLineSource(3600.0, 5e-7, dd2, ii2);
        EXPECT_EQ(none.Now, 0.0) << dd2 << " " << ii2;
        EXPECT_EQ(none.Settled, 0.0) << dd2 << " " << ii2;
    }
}

// In the ground without a duct bank the line source is the unit's times the soil's
// resistivity; in a duct bank the bank's near the cables and the soil's beyond it, so a bank
// that conducts better than the soil lowers the rise, at every time, and never raises it.
TEST(Responses, GroundLineSourceTakesTheResistivitiesAroundIt)
{
    TOmgeving omgeving;
    omgeving.Warmtediffusiviteit = 5e-7;
    omgeving.RhoGround = 1.2;
    const double d2 = 0.2 * 0.2;
    const double dImage2 = d2 + 2.0 * 2.0;
    for (const double h : {1.0, 24.0, 720.0}) {
        const LineSource unit = UnitLineSource(3600.0 * h, 5e-7, d2, dImage2);
        const LineSource soil = GroundLineSource(3600.0 * h, omgeving, d2, dImage2);
        ExpectRel(soil.Now, 1.2 * unit.Now, 1e-14);
        ExpectRel(soil.Settled, 1.2 * unit.Settled, 1e-14);
    }
    omgeving.Buisbank.Aanwezig = true;
    omgeving.Buisbank.Rho = 0.8;
    omgeving.Buisbank.Width = 800;
    omgeving.Buisbank.Height = 600;
    omgeving.Buisbank.Y = 1000;
    TOmgeving soilOnly;
    soilOnly.Warmtediffusiviteit = omgeving.Warmtediffusiviteit;
    soilOnly.RhoGround = omgeving.RhoGround;
    double before = 0.0;
    for (const double h : {1.0, 24.0, 720.0, 87600.0}) {
        const LineSource bank = GroundLineSource(3600.0 * h, omgeving, d2, dImage2);
        const LineSource soil = GroundLineSource(3600.0 * h, soilOnly, d2, dImage2);
        EXPECT_LE(bank.Now, soil.Now) << h << " h";
        EXPECT_GT(bank.Now, 0.8 / 1.2 * soil.Now * (1.0 - 1e-12)) << h << " h";
        EXPECT_LE(bank.Now, bank.Settled * (1.0 + 1e-12)) << h << " h";
        EXPECT_GE(bank.Now, before) << h << " h";
        before = bank.Now;
    }
}

} // namespace
} // namespace kelvo
