/*
 * Tests the geometry and bookkeeping of cable circuits: where the phases lie, which rectangles
 * they occupy in the ground, in air or in a trough, when two circuits overlap, and how results are
 * reset and summarised. Two factories build a small circuit and its surroundings, and a test then
 * changes the fields it is about before calling the function. In the per-phase arrays index 0
 * belongs to the circuit as a whole (reference point or maximum temperature) and 1 to 3 to the
 * phases. Depth grows downward, so Top is the smaller number of a rectangle and positions above
 * ground are negative.
 */
#include "model/calcutils.h"
#include "model/nieuw.h"

#include <cctype>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <ostream>
#include <string>

namespace kelvo {

// GoogleTest finds this overload through argument-dependent lookup when an EXPECT_EQ on rectangles
// fails. It therefore has to stay in kelvo and outside the anonymous namespace below, or failures
// would no longer show the four sides in readable form.
void PrintTo(const TRect &r, std::ostream *os)
{
    *os << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}

namespace {

// A circuit at (0, 1000) of cables of outer diameter 40.
std::unique_ptr<TCircuit> makeCircuit(std::int32_t nCond, TCableConfig config)
{
    auto c = CreateCircuit(nullptr);
    c->Kabeltype->n_cond = nCond;
    c->Kabeltype->D_ext = 40.0;
    // Set apart from Kabeltype->D_ext because the functions read both: a zero Distance is replaced
    // by D_ext, while trefoil spacing comes from D_ext_ast. A test that changes one of them must
    // decide whether the other has to follow.
    c->D_ext_ast = 40.0;
    c->CableConfig = config;
    c->Xpos[0] = 0.0;
    c->Depth[0] = 1000.0;
    // One by one is the neutral grid: a group grows by (count - 1) times its spacing, which is
    // zero here.
    c->NhorizontalAir = 1;
    c->NverticalAir = 1;
    return c;
}

// The trough flag matters for a circuit in air: it moves a cable of diameter 40 from above the
// ground line (-120 to -60) to below it (20 to 60).
std::unique_ptr<TOmgeving> makeOmgeving(TLay lay, bool trough = false)
{
    auto o = CreateOmgeving();
    o->Lay = lay;
    o->Geul.CableInTrough = trough;
    return o;
}

// ---------------------------------------------------------------------------------------------
// Phase positions

TEST(CalcPhasePositions, TrefoilPutsPhaseTwoOnTopAndTheOthersBelowIt)
{
    auto c = makeCircuit(1, cSingleTrefoil);
    // With s = 100 the lower phases go s / 4 = 25 below the reference depth, to 1025. The top
    // phase goes s (sqrt(3)/2 - 1/4) = 61.60 above it, to 938.40. Sideways the lower phases lie s
    // / 2 = 50 from the middle.
    c->D_ext_ast = 100.0;
    CalcPhasePositions(*c);

    EXPECT_DOUBLE_EQ(c->s, 100.0);
    EXPECT_DOUBLE_EQ(c->Xpos[1], -50.0);
    EXPECT_DOUBLE_EQ(c->Depth[1], 1025.0);
    EXPECT_DOUBLE_EQ(c->Xpos[2], 0.0);
    EXPECT_NEAR(c->Depth[2], 938.3974596, 1e-7);
    EXPECT_DOUBLE_EQ(c->Xpos[3], 50.0);
    EXPECT_DOUBLE_EQ(c->Depth[3], 1025.0);
    // The vertical distance between the top phase and the lower ones is s * sqrt(3) / 2.
    EXPECT_NEAR(c->Depth[1] - c->Depth[2], 100.0 * std::sqrt(3.0) / 2.0, 1e-9);
}

struct SpacingCase {
    std::string name;
    TCableConfig config;
    double distance;
    bool cableInDuct;
    bool cablesInOneDuct;
    // CalcPhasePositions writes Distance back, so the field is checked after the call: 0 turns
    // into the cable diameter, other values stay.
    double expectedDistance;
    double expectedS;
    double expectedXpos1; // phase 1; phase 3 lies mirrored
};

class CalcPhasePositionsSpacing : public testing::TestWithParam<SpacingCase> {};

TEST_P(CalcPhasePositionsSpacing, ChoosesTheSpacingOfTheArrangement)
{
    const SpacingCase &k = GetParam();
    auto c = makeCircuit(1, k.config);
    // 45 differs from the cable's D_ext of 40, from the duct's 60 and 50 and from the distances in
    // the table, so the resulting s shows which source was used.
    c->D_ext_ast = 45.0;
    c->Distance = k.distance;
    c->Buis.CableInDuct = k.cableInDuct;
    c->Buis.CablesInOneDuct = k.cablesInOneDuct;
    c->Buis.DductExt = 60.0;
    c->Buis.DductInt = 50.0;
    // A reference point away from zero shows that the phases are placed relative to Xpos[0]. With
    // an offset of -22.5, phase 1 lies at 477.5 and phase 3 at 522.5.
    c->Xpos[0] = 500.0;

    CalcPhasePositions(*c);

    EXPECT_DOUBLE_EQ(c->Distance, k.expectedDistance);
    EXPECT_DOUBLE_EQ(c->s, k.expectedS);
    EXPECT_DOUBLE_EQ(c->Xpos[1], 500.0 + k.expectedXpos1);
    EXPECT_DOUBLE_EQ(c->Xpos[2], 500.0);
    EXPECT_DOUBLE_EQ(c->Xpos[3], 500.0 - k.expectedXpos1);
}

// Flat circuits take s from Distance. A trefoil takes it from D_ext_ast (45) in open ground, from
// the outer duct diameter (60) when each cable has its own duct, and from Distance (70) when the
// cables share one. Phase 1 then lies s to the left for flat and s / 2 for trefoil. A three-core
// cable still gets an s, but its phases do not move.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalcPhasePositionsSpacing,
    testing::Values(
        // Distance 0 becomes the cable diameter first: flat cables then touch.
        SpacingCase{"FlatTouching", cSingleFlat, 0.0, false, false, 40.0, 40.0, -40.0},
        SpacingCase{"FlatSpaced", cSingleFlat, 100.0, false, false, 100.0, 100.0, -100.0},
        SpacingCase{"TrefoilUsesOuterDiameter", cSingleTrefoil, 100.0, false, false, 100.0, 45.0,
                    -22.5},
        SpacingCase{"TrefoilOwnDucts", cSingleTrefoil, 100.0, true, false, 100.0, 60.0, -30.0},
        SpacingCase{"TrefoilInOneDuct", cSingleTrefoil, 70.0, true, true, 70.0, 70.0, -35.0},
        SpacingCase{"FlatInOneDuct", cSingleFlat, 0.0, true, true, 40.0, 40.0, -40.0},
        SpacingCase{"ThreeCore", cThreeCore, 0.0, false, false, 40.0, 45.0, 0.0}),
    [](const testing::TestParamInfo<SpacingCase> &info) { return info.param.name; });

// A three-core cable has its phases inside one sheath, so they share the position of the circuit.
// An unset configuration behaves the same way, so phases 1 to 3 hold usable positions there too.
TEST(CalcPhasePositions, ThreeCoreAndUnsetConfigurationsKeepEveryPhaseAtTheReferencePoint)
{
    for (TCableConfig config : {cThreeCore, cNone}) {
        auto c = makeCircuit(3, config);
        c->Xpos[0] = 120.0;
        c->Depth[0] = 800.0;
        CalcPhasePositions(*c);
        for (int k = 1; k <= 3; ++k) {
            EXPECT_DOUBLE_EQ(c->Xpos[k], 120.0);
            EXPECT_DOUBLE_EQ(c->Depth[k], 800.0);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Small arrangement tests

TEST(GetAirCircuitX, ScalesTheOuterDiameterByTheArrangement)
{
    struct Case {
        TConfigAir air;
        std::int32_t nCond;
        double x;
    };
    // The diameter is 40, so the factors can be read off: caSingle 0.8 (32), caSingleCable 2.5
    // (100), trefoil and groups 1.5 (60), against a wall 0.5 (20). For ca3TouchingH the number of
    // conductors decides: 2 for single-core cables (80), 1 for a three-core cable (40).
    const Case cases[] = {
        {caSingle, 1, 32.0},   {caSingleCable, 1, 100.0}, {ca2TouchingH, 1, 40.0},
        {ca3Trefoil, 1, 60.0}, {ca3TouchingH, 1, 80.0},   {ca3TouchingH, 3, 40.0},
        {ca3SpacedV, 1, 40.0}, {caSingleWall, 1, 20.0},   {caGroups, 3, 60.0},
        {caNone, 1, 0.0},
    };
    for (const Case &k : cases) {
        auto c = makeCircuit(k.nCond, cSingleFlat);
        c->ConfigAir = k.air;
        EXPECT_DOUBLE_EQ(GetAirCircuitX(*c), k.x) << static_cast<int>(k.air);
    }
}

TEST(ConfigAirTests, OnlyTheWallArrangementsAreAgainstAWallAndOnlyTheVerticalOnesVertical)
{
    // Walks the enumerator values from 0 up to and including caNone. An arrangement added after
    // caNone would not be checked here, and a new wall or vertical arrangement before it needs
    // adding to the expectations below.
    for (int i = 0; i <= static_cast<int>(caNone); ++i) {
        const auto air = static_cast<TConfigAir>(i);
        const bool wall = air == caSingleWall || air == caTrefoilWall;
        const bool vertical =
            air == ca2TouchingV || air == ca2SpacedV || air == ca3TouchingV || air == ca3SpacedV;
        EXPECT_EQ(IsNotAgainstWall(air), !wall) << i;
        EXPECT_EQ(IsVerticalConfigAir(air), vertical) << i;
    }
}

TEST(GetDuctKindIndex, AsbestosAndFibreDependOnTheLayingTheOthersNot)
{
    EXPECT_EQ(GetDuctKindIndex(dmAsbestos, lSolar), 0);
    EXPECT_EQ(GetDuctKindIndex(dmAsbestos, lBurriedPartialDrying), 1);
    EXPECT_EQ(GetDuctKindIndex(dmFibre, lNoSolar), 2);
    EXPECT_EQ(GetDuctKindIndex(dmFibre, lBurriedAvoidDrying), 3);
    // Neither buried nor in air counts as in air.
    EXPECT_EQ(GetDuctKindIndex(dmAsbestos, lNone), 0);
    EXPECT_EQ(GetDuctKindIndex(dmFibre, lNone), 2);
    // These materials give the same index for each laying tried. dmNone shares index 0 with
    // asbestos in air, so the index alone does not tell the two apart.
    for (TLay lay : {lBurriedNoDrying, lSolar, lNone}) {
        EXPECT_EQ(GetDuctKindIndex(dmPE, lay), 10);
        EXPECT_EQ(GetDuctKindIndex(dmPVCfilledWater, lay), 12);
        EXPECT_EQ(GetDuctKindIndex(dmPEfilledWater, lay), 15);
        EXPECT_EQ(GetDuctKindIndex(dmNone, lay), 0);
    }
}

TEST(GetDuctKindIndex, EveryGelFillingOfOneDuctMaterialSharesItsKind)
{
    // Relies on the gel fillings being consecutive enumerators. An unrelated material inserted
    // between the first and the last would be pulled into the range and be expected to give 13.
    for (int i = static_cast<int>(dmPVCfilled04KmW); i <= static_cast<int>(dmPVCfilled08KmW); ++i) {
        EXPECT_EQ(GetDuctKindIndex(static_cast<TDuctMat>(i), lBurriedNoDrying), 13);
    }
    for (int i = static_cast<int>(dmPEfilled04KmW); i <= static_cast<int>(dmPEfilled08KmW); ++i) {
        EXPECT_EQ(GetDuctKindIndex(static_cast<TDuctMat>(i), lBurriedNoDrying), 16);
    }
    EXPECT_EQ(GetDuctKindIndex(dmPVCfilledBentonite, lSolar), 11);
    EXPECT_EQ(GetDuctKindIndex(dmPEfilledBentonite, lSolar), 14);
}

// ---------------------------------------------------------------------------------------------
// Rectangles of buried circuits

struct BuriedCase {
    std::string name;
    std::int32_t nCond;
    TCableConfig config;
    double distance;
    bool cableInDuct;
    bool cablesInOneDuct;
    // Sides are in the order Left, Top, Right, Bottom, after rounding to integers.
    TRect phase1;
    TRect phase2;
    // The box around the three phases, with phase 3 as the mirror image of phase 1. For the bare
    // trefoil, phases at -40 to 0, -20 to 20 and 0 to 40 together give -40 to 40.
    TRect circuit;
};

class BuriedRects : public testing::TestWithParam<BuriedCase> {};

// CalcPhasePositions is not called first, so the rectangle functions must work out the phase
// positions from the fields set here. They cannot count on positions left by an earlier call.
TEST_P(BuriedRects, PhaseAndCircuitRectanglesMatchHandComputedSides)
{
    const BuriedCase &k = GetParam();
    auto o = makeOmgeving(lBurriedNoDrying);
    auto c = makeCircuit(k.nCond, k.config);
    c->Distance = k.distance;
    c->Buis.CableInDuct = k.cableInDuct;
    c->Buis.CablesInOneDuct = k.cablesInOneDuct;
    c->Buis.DductExt = 60.0;
    c->Buis.DductInt = 50.0;

    EXPECT_EQ(GetPhaseCableRect(*o, *c, 1), k.phase1);
    EXPECT_EQ(GetPhaseCableRect(*o, *c, 2), k.phase2);
    TRect r;
    CalcCircuitRect(*o, *c, false, r);
    EXPECT_EQ(r, k.circuit);
}

// In own ducts the cable rests on the duct floor, so the duct is not centred on the cable. In
// FlatOwnDucts the cable's underside is at 1020 and the wall is (60 - 50) / 2 = 5, so the duct
// reaches down to 1025 and up to 1025 - 60 = 965. For the trefoil the spacing is also 60, which
// puts the lower phases at 1015 and their duct bottoms at 1015 + 20 + 5 = 1040.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuriedRects,
    testing::Values(
        BuriedCase{"ThreeCore",
                   3,
                   cThreeCore,
                   0.0,
                   false,
                   false,
                   {-20, 980, 20, 1020},
                   {-20, 980, 20, 1020},
                   {-20, 980, 20, 1020}},
        // Phase 2 on top at 1000 - 40 (sqrt(3)/2 - 1/4) = 975.36, phases 1 and 3 at 1010.
        BuriedCase{"Trefoil",
                   1,
                   cSingleTrefoil,
                   0.0,
                   false,
                   false,
                   {-40, 990, 0, 1030},
                   {-20, 955, 20, 995},
                   {-40, 955, 40, 1030}},
        // All three cables in one duct: the rectangles are those of the bare cables.
        BuriedCase{"TrefoilInOneDuct",
                   1,
                   cSingleTrefoil,
                   100.0,
                   true,
                   true,
                   {-40, 990, 0, 1030},
                   {-20, 955, 20, 995},
                   {-40, 955, 40, 1030}},
        // Each cable in its own duct of 60/50: the duct is 60 high, wall 5 below the cable.
        BuriedCase{"TrefoilOwnDucts",
                   1,
                   cSingleTrefoil,
                   0.0,
                   true,
                   false,
                   {-60, 980, 0, 1040},
                   {-30, 928, 30, 988},
                   {-60, 928, 60, 1040}},
        BuriedCase{"Flat",
                   1,
                   cSingleFlat,
                   100.0,
                   false,
                   false,
                   {-120, 980, -80, 1020},
                   {-20, 980, 20, 1020},
                   {-120, 980, 120, 1020}},
        BuriedCase{"FlatOwnDucts",
                   1,
                   cSingleFlat,
                   100.0,
                   true,
                   false,
                   {-130, 965, -70, 1025},
                   {-30, 965, 30, 1025},
                   {-130, 965, 130, 1025}},
        // No cable (heat source or measuring point): one rectangle at the reference point.
        BuriedCase{"HeatSourceFlat",
                   0,
                   cSingleFlat,
                   100.0,
                   false,
                   false,
                   {-20, 980, 20, 1020},
                   {-20, 980, 20, 1020},
                   {-20, 980, 20, 1020}}),
    [](const testing::TestParamInfo<BuriedCase> &info) { return info.param.name; });

// Half to even turns the sides into -20, 980, 20 and 1020. Rounding halves away from zero would
// give 981, 21 and 1021 for the last three, shifting the rectangle by one.
TEST(GetPhaseCableRect, RoundsHalvesToTheEvenInteger)
{
    auto o = makeOmgeving(lBurriedNoDrying);
    auto c = makeCircuit(3, cThreeCore);
    c->Xpos[0] = 0.5;
    c->Depth[0] = 1000.5;
    // -19.5, 980.5, 20.5, 1020.5
    EXPECT_EQ(GetPhaseCableRect(*o, *c, 1), (TRect{-20, 980, 20, 1020}));
}

// Index 0 is a valid array element, the circuit's reference point, but it is not a phase. It is
// refused just like 4, which lies past the last phase.
TEST(GetPhaseCableRect, RefusesAPhaseOutsideOneToThree)
{
    auto o = makeOmgeving(lBurriedNoDrying);
    auto c = makeCircuit(1, cSingleFlat);
    EXPECT_THROW(GetPhaseCableRect(*o, *c, 0), RangeError);
    EXPECT_THROW(GetPhaseCableRect(*o, *c, 4), RangeError);
}

// The sides lie near 3,000,000,000, above the 32-bit maximum of 2,147,483,647. Converting such a
// double to an integer is undefined in C++, so the range has to be checked before the conversion.
TEST(GetPhaseCableRect, ASideBeyondTheIntegerRangeRaises)
{
    auto o = makeOmgeving(lBurriedNoDrying);
    auto c = makeCircuit(3, cThreeCore);
    c->Xpos[0] = 3e9;
    EXPECT_THROW(GetPhaseCableRect(*o, *c, 1), IntOverflowError);
}

// Sizes far beyond any cable: every rectangle built from them raises IntOverflowError, before
// any side is converted to an integer, whatever the arrangement and the laying.
TEST(GetPhaseCableRect, AbsurdOuterDiametersRaiseOverflowInEveryArrangement)
{
    // 1E300 stays finite in the arithmetic but is far outside the integer range. 1.7E308 is close
    // to the largest double, so a factor of 1.5 already makes it infinite. NaN compares false with
    // every bound, so a check written as "greater than the maximum" would let it through.
    const double absurd[] = {1E300, 1.7E308, std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    const struct {
        std::int32_t nCond;
        TCableConfig config;
    } buried[] = {{3, cThreeCore}, {1, cSingleTrefoil}, {1, cSingleFlat}, {0, cNone}};
    const TConfigAir inAir[] = {caSingle,      caSingleWall,  ca3Trefoil,
                                caTrefoilWall, ca3TouchingH,  ca3TouchingV,
                                ca3SpacedV,    caSingleCable, caGroups};
    for (const double dExt : absurd) {
        for (const auto &b : buried) {
            auto o = makeOmgeving(lBurriedNoDrying);
            auto c = makeCircuit(b.nCond, b.config);
            c->Kabeltype->D_ext = dExt;
            c->D_ext_ast = dExt;
            // The distance is made absurd as well, so a flat circuit also gets extreme phase
            // positions and not just extreme sizes.
            c->Distance = dExt;
            for (std::int32_t phase = 1; phase <= 3; ++phase) {
                EXPECT_THROW(GetPhaseCableRect(*o, *c, phase), IntOverflowError)
                    << dExt << " config " << static_cast<int>(b.config) << " phase " << phase;
            }
            TRect r;
            EXPECT_THROW(CalcCircuitRect(*o, *c, true, r), IntOverflowError) << dExt;
        }
        for (const bool trough : {false, true}) {
            for (const TConfigAir air : inAir) {
                // True for the arrangements tested with single-core cables, including the trefoils
                // and caSingleCable, so it is wider than flat rows. The others get a three-core
                // cable. The configuration below then follows the arrangement: trefoil for the two
                // trefoil arrangements and flat for the rest.
                const bool flat = air != caSingle && air != caSingleWall && air != caGroups;
                auto c = makeCircuit(flat ? 1 : 3, !flat ? cThreeCore
                                                   : air == ca3Trefoil || air == caTrefoilWall
                                                       ? cSingleTrefoil
                                                       : cSingleFlat);
                c->ConfigAir = air;
                c->Kabeltype->D_ext = dExt;
                c->D_ext_ast = dExt;
                // Recognisable values, checked again after the exception. The output may be
                // written only once all four sides have been converted, or the caller would be
                // left with a half-updated rectangle.
                TRect r{1, 2, 3, 4};
                EXPECT_THROW(CalcCircuitRect(*makeOmgeving(lNoSolar, trough), *c, false, r),
                             IntOverflowError)
                    << dExt << " air " << static_cast<int>(air) << " trough " << trough;
                EXPECT_EQ(r, (TRect{1, 2, 3, 4})) << "a failed rectangle leaves the old one";
            }
        }
    }
}

// The margin depends on ThetaCond[0], the circuit's maximum, compared with ThetaCondMax, and
// applies only when the caller asks for it. With a limit of 90, 90.06 rounds to 90.1 and widens
// the rectangle from -20..20 to -40..40, while its top and bottom stay put.
TEST(CalcCircuitRect, MarginWidensAnOverheatedBuriedCircuitOnBothSides)
{
    struct Case {
        double thetaCond0;
        bool margin;
    };
    // Compared after rounding to one decimal: 90.04 counts as 90.0 and gets no margin.
    const Case cases[] = {{90.0, false}, {90.04, false}, {90.06, true}, {90.1, true}};
    auto o = makeOmgeving(lBurriedNoDrying);
    auto c = makeCircuit(3, cThreeCore);
    c->ThetaCondMax = 90;
    for (const Case &k : cases) {
        c->ThetaCond[0] = k.thetaCond0;
        TRect with;
        TRect without;
        CalcCircuitRect(*o, *c, true, with);
        CalcCircuitRect(*o, *c, false, without);
        EXPECT_EQ(without, (TRect{-20, 980, 20, 1020}));
        const std::int32_t grow = k.margin ? 20 : 0;
        EXPECT_EQ(with, (TRect{-20 - grow, 980, 20 + grow, 1020})) << k.thetaCond0;
    }
}

// At 150 against a limit of 90 the same circuit would be widened in the ground. In air the margin
// argument makes no difference.
TEST(CalcCircuitRect, NoMarginInAir)
{
    auto o = makeOmgeving(lNoSolar);
    auto c = makeCircuit(3, cThreeCore);
    c->ConfigAir = caSingle;
    c->ThetaCondMax = 90;
    c->ThetaCond[0] = 150.0;
    TRect with;
    TRect without;
    CalcCircuitRect(*o, *c, true, with);
    CalcCircuitRect(*o, *c, false, without);
    EXPECT_EQ(with, without);
}

// ---------------------------------------------------------------------------------------------
// Rectangles in air and in a trough (cable diameter 40: in air from -120 to -60, in a trough
// from 20 to 60 before the arrangement grows it)

struct AirCase {
    std::string name;
    TConfigAir air;
    TCableConfig config;
    std::int32_t nCond;
    bool trough;
    TRect expected;
};

class AirRects : public testing::TestWithParam<AirCase> {};

// The expected sides start from GetAirCircuitX. For caSingle x = 32, which gives 32 - 20 = 12 to
// 32 + 20 = 52, after which the arrangement widens or deepens the box.
TEST_P(AirRects, CircuitRectangleFollowsTheArrangement)
{
    const AirCase &k = GetParam();
    auto o = makeOmgeving(lSolar, k.trough);
    auto c = makeCircuit(k.nCond, k.config);
    c->ConfigAir = k.air;
    TRect r;
    CalcCircuitRect(*o, *c, true, r);
    EXPECT_EQ(r, k.expected);
}

// A trefoil has x = 60, so 40 to 80 becomes 20 to 100, and its bottom moves from -60 by 34.64 to
// -25.36, rounded to -25. ca3TouchingH has x = 80, so 60 to 100 becomes 20 to 140. With a
// three-core cable the same arrangement is a single cable at x = 40 and is not widened. Three
// touching vertical cables add two diameters (80) in height, three spaced ones four (160).
INSTANTIATE_TEST_SUITE_P(
    Cases, AirRects,
    testing::Values(
        AirCase{"SingleThreeCore", caSingle, cThreeCore, 3, false, {12, -120, 52, -60}},
        AirCase{"SingleInTrough", caSingle, cThreeCore, 3, true, {12, 20, 52, 60}},
        // Trefoil: half a diameter more on both sides, sqrt(3)/2 of a diameter deeper.
        AirCase{"Trefoil", ca3Trefoil, cSingleTrefoil, 1, false, {20, -120, 100, -25}},
        AirCase{"TrefoilInTrough", ca3Trefoil, cSingleTrefoil, 1, true, {20, 20, 100, 95}},
        // Against a wall the circuit starts at x rather than x - D/2.
        AirCase{"TrefoilWall", caTrefoilWall, cSingleTrefoil, 1, false, {20, -120, 100, -25}},
        AirCase{"SingleWall", caSingleWall, cThreeCore, 3, false, {20, -120, 60, -60}},
        // Horizontal rows widen by D on both sides in air, 1.5 D in a trough.
        AirCase{"ThreeTouchingH", ca3TouchingH, cSingleFlat, 1, false, {20, -120, 140, -60}},
        AirCase{"ThreeTouchingHInTrough", ca3TouchingH, cSingleFlat, 1, true, {0, 20, 160, 60}},
        AirCase{"TwoTouchingH", ca2TouchingH, cSingleFlat, 1, false, {-20, -120, 100, -60}},
        AirCase{"SingleCable", caSingleCable, cSingleFlat, 1, false, {10, -120, 190, -60}},
        // Vertical rows grow away from the ground line: up in air, down in a trough.
        AirCase{"ThreeTouchingV", ca3TouchingV, cSingleFlat, 1, false, {40, -200, 80, -60}},
        AirCase{"ThreeTouchingVInTrough", ca3TouchingV, cSingleFlat, 1, true, {40, 20, 80, 140}},
        AirCase{"ThreeSpacedV", ca3SpacedV, cSingleFlat, 1, false, {20, -280, 60, -60}},
        AirCase{"TwoTouchingV", ca2TouchingV, cSingleFlat, 1, false, {20, -120, 60, -60}},
        AirCase{"TwoSpacedV", ca2SpacedV, cSingleFlat, 1, true, {20, 20, 60, 60}},
        AirCase{
            "ThreeTouchingHThreeCore", ca3TouchingH, cThreeCore, 3, false, {20, -120, 60, -60}}),
    [](const testing::TestParamInfo<AirCase> &info) { return info.param.name; });

// Each direction grows by (count - 1) times its spacing. Starting from 40 to 80 around x = 60, one
// step of 150 moves the right side to 230 while the left side stays. Two steps of 100 move the top
// from -120 to -320 in air, or the bottom from 60 to 260 in a trough.
TEST(CalcCircuitRect, GroupsInAirGrowByTheirGrid)
{
    auto c = makeCircuit(3, cThreeCore);
    c->ConfigAir = caGroups;
    c->NverticalAir = 3;
    c->SverticalAir = 100.0;
    c->NhorizontalAir = 2;
    c->ShorizontalAir = 150.0;
    TRect r;
    CalcCircuitRect(*makeOmgeving(lNoSolar), *c, false, r);
    EXPECT_EQ(r, (TRect{40, -320, 230, -60}));
    CalcCircuitRect(*makeOmgeving(lNoSolar, true), *c, false, r);
    EXPECT_EQ(r, (TRect{40, 20, 230, 260}));
}

// With 60 as the diameter, x = 0.8 * 60 = 48, which gives 18 to 78. The height above ground scales
// along: -3 * 60 = -180 to -1.5 * 60 = -90. The test sets D_ext_ast itself, as assigning the duct
// fields does not update it.
TEST(CalcCircuitRect, OwnDuctsInAirUseTheDuctDiameter)
{
    auto c = makeCircuit(3, cThreeCore);
    c->ConfigAir = caSingle;
    c->Buis.CableInDuct = true;
    c->Buis.DductExt = 60.0;
    c->Buis.DductInt = 50.0;
    c->D_ext_ast = 60.0;
    TRect r;
    CalcCircuitRect(*makeOmgeving(lSolar), *c, false, r);
    EXPECT_EQ(r, (TRect{18, -180, 78, -90}));
}

// The growth uses count - 1, which for the smallest 32-bit integer does not fit in 32 bits. Signed
// overflow is undefined in C++, so it has to be caught and raised like an oversized side. The
// horizontal count stays 1, so the vertical one alone triggers it.
TEST(CalcCircuitRect, TheSmallestIntegerAsGridCountRaisesOverflow)
{
    auto c = makeCircuit(3, cThreeCore);
    c->ConfigAir = caGroups;
    c->NverticalAir = std::numeric_limits<std::int32_t>::min();
    TRect r;
    EXPECT_THROW(CalcCircuitRect(*makeOmgeving(lSolar), *c, false, r), IntOverflowError);
}

// With such a laying there is no rectangle to compute, and the call returns without an exception.
// A caller must therefore give r a meaningful value beforehand, or it goes on with whatever was
// there.
TEST(CalcCircuitRect, NeitherBuriedNorInAirLeavesTheRectangle)
{
    auto c = makeCircuit(3, cThreeCore);
    TRect r{1, 2, 3, 4};
    CalcCircuitRect(*makeOmgeving(lNone), *c, true, r);
    EXPECT_EQ(r, (TRect{1, 2, 3, 4}));
}

// ---------------------------------------------------------------------------------------------
// Branch-level rectangle, centre and overlap

TEST(GetCircuitRect, ALineOrNothingLeavesTheCallersValues)
{
    auto o = makeOmgeving(lBurriedNoDrying);
    // A plain branch that is not a circuit. It is handled like a null pointer: nothing is written
    // and nothing is thrown.
    auto line = CreateVerbinding(nullptr);
    TRect r{1, 2, 3, 4};
    GetCircuitRect(*o, line.get(), false, r);
    GetCircuitRect(*o, nullptr, false, r);
    EXPECT_EQ(r, (TRect{1, 2, 3, 4}));

    // Six different values, so a write to any one of the outputs would show up.
    std::int32_t left = 7, top = 8, right = 9, bottom = 10, x = 11, y = 12;
    GetCircuitRectCoords(*o, line.get(), left, top, right, bottom, false);
    GetCircuitCentre(*o, line.get(), x, y, false);
    EXPECT_EQ((TRect{left, top, right, bottom}), (TRect{7, 8, 9, 10}));
    EXPECT_EQ(x, 11);
    EXPECT_EQ(y, 12);
}

TEST(GetCircuitCentre, TakesTheMidpointsTruncatedTowardZero)
{
    auto c = makeCircuit(1, cSingleTrefoil);
    // Buried: (-40, 955, 40, 1030) gives (0, 992).
    std::int32_t x = 0, y = 0;
    GetCircuitCentre(*makeOmgeving(lBurriedNoDrying), c.get(), x, y, false);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 992);
    // In air: (20, -120, 100, -25) gives (60, -72): -72.5 truncates toward zero.
    c->ConfigAir = ca3Trefoil;
    GetCircuitCentre(*makeOmgeving(lSolar), c.get(), x, y, false);
    EXPECT_EQ(x, 60);
    EXPECT_EQ(y, -72);

    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    GetCircuitRectCoords(*makeOmgeving(lSolar), c.get(), left, top, right, bottom, false);
    EXPECT_EQ((TRect{left, top, right, bottom}), (TRect{20, -120, 100, -25}));
}

// The comparison is made cable by cable. The box around the whole flat circuit runs from -120 to
// 120 and would also report an overlap at 50, where b lies at 30 to 70 inside a gap. At 60, b
// reaches 80 and touches the next cable, which does count.
TEST(CircuitsOverlap, CableRectanglesThatMeetOrTouchOverlap)
{
    auto o = makeOmgeving(lBurriedNoDrying);
    auto a = makeCircuit(1, cSingleFlat);
    a->Distance = 100.0; // cables from -120 to 120, the middle one from -20 to 20
    auto b = makeCircuit(3, cThreeCore);

    struct Case {
        double bx;
        bool overlap;
    };
    // b spans bx - 20 to bx + 20: touching a cable edge counts, the gaps between the flat
    // cables (20 to 80) do not.
    const Case cases[] = {{40.0, true}, {41.0, false}, {50.0, false},
                          {60.0, true}, {140.0, true}, {141.0, false}};
    for (const Case &k : cases) {
        b->Xpos[0] = k.bx;
        EXPECT_EQ(CircuitsOverlap(*o, a.get(), b.get()), k.overlap) << k.bx;
        EXPECT_EQ(CircuitsOverlap(*o, b.get(), a.get()), k.overlap) << k.bx;
    }
}

// Both circuits lie on the same spot without conductors or a configuration, and still overlap,
// even when the laying gives them no rectangle. With a plain branch or a null pointer the answer
// is false, in whichever position the plain branch is passed.
TEST(CircuitsOverlap, OnlyCircuitsOverlapWhateverTheLaying)
{
    auto a = makeCircuit(0, cNone);
    auto b = makeCircuit(0, cNone);
    auto line = CreateVerbinding(nullptr);
    for (TLay lay : {lBurriedNoDrying, lSolar, lNone}) {
        auto o = makeOmgeving(lay);
        EXPECT_TRUE(CircuitsOverlap(*o, a.get(), b.get()));
        EXPECT_FALSE(CircuitsOverlap(*o, a.get(), line.get()));
        EXPECT_FALSE(CircuitsOverlap(*o, line.get(), a.get()));
        EXPECT_FALSE(CircuitsOverlap(*o, a.get(), nullptr));
    }
}

// ---------------------------------------------------------------------------------------------
// Result records

// The discs where buried circuits give off heat: the discs of two circuits overlap when their
// centres lie closer than their radii together, not when they touch.
struct HeatDiscCase {
    // Free text with spaces and hyphens, turned into a valid test name further down.
    const char *name;
    std::int32_t nCond;
    TCableConfig config;
    bool inDuct;
    bool oneDuct;
    double dx; // the second circuit's X; the first lies at 0
    bool overlap;
};

class HeatDiscsTest : public testing::TestWithParam<HeatDiscCase> {};

TEST_P(HeatDiscsTest, OverlapWhenCloserThanTouching)
{
    const HeatDiscCase &c = GetParam();
    auto a = makeCircuit(c.nCond, c.config);
    auto b = makeCircuit(c.nCond, c.config);
    for (TCircuit *circuit : {a.get(), b.get()}) {
        circuit->Buis.CableInDuct = c.inDuct;
        circuit->Buis.CablesInOneDuct = c.oneDuct;
        circuit->Buis.DductInt = c.oneDuct ? 90.0 : 50.0;
        circuit->Buis.DductExt = c.oneDuct ? 100.0 : 60.0;
        // Follows the outer duct diameter only when each cable has its own duct. In a shared duct
        // the cables inside keep their own 40, and the duct of 100 is the disc instead.
        circuit->D_ext_ast = c.inDuct && !c.oneDuct ? 60.0 : 40.0;
    }
    b->Xpos[0] = c.dx;
    // Must come after Xpos[0] is set: phases 1 to 3 are stored numbers and do not follow a later
    // change of the reference point.
    CalcPhasePositions(*a);
    CalcPhasePositions(*b);
    EXPECT_EQ(CircuitCablesOverlap(*a, *b), c.overlap) << c.name;
    EXPECT_EQ(CircuitCablesOverlap(*b, *a), c.overlap) << c.name;
}

// The limits follow from the nearest pair of discs. Trefoils have s = 40, so their lower phases
// lie 20 off centre and come within 40 of each other once dx - 40 < 40, that is below 80. Flat
// cables lie 40 off centre, so the limit is 120. In a shared duct the single disc has radius 50,
// which gives 100. Touching does not count here, whereas it does in CircuitsOverlap.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeatDiscsTest,
    testing::Values(
        HeatDiscCase{"three-core on one spot", 3, cThreeCore, false, false, 0.0, true},
        HeatDiscCase{"three-core nearly touching", 3, cThreeCore, false, false, 39.9, true},
        HeatDiscCase{"three-core touching", 3, cThreeCore, false, false, 40.0, false},
        HeatDiscCase{"three-core in ducts", 3, cThreeCore, true, false, 59.0, true},
        HeatDiscCase{"three-core ducts touching", 3, cThreeCore, true, false, 60.0, false},
        HeatDiscCase{"trefoils side by side", 1, cSingleTrefoil, false, false, 79.0, true},
        HeatDiscCase{"trefoils touching", 1, cSingleTrefoil, false, false, 80.0, false},
        HeatDiscCase{"trefoils in one duct", 1, cSingleTrefoil, true, true, 99.0, true},
        HeatDiscCase{"one-duct trefoils touching", 1, cSingleTrefoil, true, true, 100.0, false},
        HeatDiscCase{"flat a cable apart", 1, cSingleFlat, false, false, 120.0, false},
        HeatDiscCase{"flat overlapping", 1, cSingleFlat, false, false, 119.0, true}),
    [](const testing::TestParamInfo<HeatDiscCase> &info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, and the
        // names must differ within the suite. Two cases that differ only in punctuation would
        // therefore clash after the replacement.
        std::string name = info.param.name;
        for (char &ch : name) {
            // The cast is needed because std::isalnum is undefined for negative values, which a
            // plain char may hold.
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return name;
    });

// A measuring point occupies nothing; a heat source is a disc of its outer diameter.
TEST(HeatDiscs, MeasuringPointHasNoneHeatSourceOne)
{
    auto cable = makeCircuit(3, cThreeCore);
    CalcPhasePositions(*cable);
    auto point = makeCircuit(0, cThreeCore);
    point->Kabeltype->Naam = "Meetpunt";
    point->bWarmteBronWarmte = true;
    point->WarmteBronWarmte = 0.0;
    EXPECT_EQ(GetHeatDiscs(*point).Count, 0u);
    EXPECT_FALSE(CircuitCablesOverlap(*cable, *point));
    auto source = makeCircuit(0, cThreeCore);
    source->Kabeltype->Naam = "Warmtebron";
    // The radius of 100 is half of this D_ext. D_ext_ast is still 40 from makeCircuit and plays no
    // part for a heat source.
    source->Kabeltype->D_ext = 200.0;
    source->Xpos[0] = 110.0;
    EXPECT_EQ(GetHeatDiscs(*source).Count, 1u);
    EXPECT_EQ(GetHeatDiscs(*source).R[0], 100.0);
    EXPECT_TRUE(CircuitCablesOverlap(*cable, *source));
    // The radii add up to 20 + 100 = 120, so 110 overlaps and 120 only touches. The move takes
    // effect without a new CalcPhasePositions, so the disc of a heat source lies at the reference
    // point.
    source->Xpos[0] = 120.0;
    EXPECT_FALSE(CircuitCablesOverlap(*cable, *source));
}

// Reset covers what a calculation produces, not what it was asked to do. Results is replaced by an
// empty record, and IEC287_Values, which the test never creates, must exist afterwards.
TEST(ResetCircuitResults, GivesFreshRecordsAndZeroesTheWorkingArrays)
{
    auto c = makeCircuit(1, cSingleFlat);
    c->Results = std::make_unique<TResults>();
    c->Results->Rac = 5.0;
    c->Current_runtime = 321.0;
    c->Resultaten = {bTemp};
    for (int k = 1; k <= 3; ++k) {
        c->Wtot[k] = 10.0;
        c->lambda_1[k] = 0.1;
    }
    // Starts at 0, unlike the loop above, because the temperature arrays keep the circuit's
    // maximum there and that has to be cleared too.
    for (int k = 0; k <= 3; ++k) {
        c->ThetaCond[k] = c->ThetaShe[k] = c->ThetaArm[k] = c->ThetaServ[k] = c->ThetaDuct[k] =
            50.0;
    }

    ResetCircuitResults(*c);

    ASSERT_NE(c->Results, nullptr);
    ASSERT_NE(c->IEC287_Values, nullptr);
    EXPECT_EQ(c->Results->Rac, 0.0);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(c->Wtot[k], 0.0);
        EXPECT_EQ(c->lambda_1[k], 0.0);
    }
    for (int k = 0; k <= 3; ++k) {
        EXPECT_EQ(c->ThetaCond[k] + c->ThetaShe[k] + c->ThetaArm[k] + c->ThetaServ[k] +
                      c->ThetaDuct[k],
                  0.0);
    }
    // The runtime current and the set of requested results survive the reset, so a caller that
    // wants them cleared must do so separately.
    EXPECT_EQ(c->Current_runtime, 321.0);
    EXPECT_EQ(c->Resultaten, (TBerekeningSet{bTemp}));
}

// The maximum of phases 1 to 3 is stored at index 0, for each layer separately. Phases 2 and 3
// count only when n_cond is 1: with three conductors the 90 of phase 2 is ignored and 70 remains.
// Because the search starts at -10, phases at -20, -30 and -15 give -10, so lower temperatures are
// not reported.
TEST(SetCircuitMaxTemperatures, TakesTheMaximumOverThePhasesThatCount)
{
    struct Case {
        std::int32_t nCond;
        TSAMat armMat;
        double phases[3];
        double expected;    // conductor, sheath, serving, duct
        double expectedArm; // armour
    };
    const Case cases[] = {
        {1, samSteel, {70.0, 90.0, 80.0}, 90.0, 90.0},
        // Any other number of conductors: phase 1 alone.
        {3, samSteel, {70.0, 90.0, 80.0}, 70.0, 70.0},
        // Without armour the armour keeps -10.
        {1, samNone, {70.0, 90.0, 80.0}, 90.0, -10.0},
        // The maximum starts at -10.
        {1, samLead, {-20.0, -30.0, -15.0}, -10.0, -10.0},
    };
    for (const Case &k : cases) {
        auto c = makeCircuit(k.nCond, cSingleFlat);
        c->Kabeltype->ArmMat = k.armMat;
        for (int i = 1; i <= 3; ++i) {
            c->ThetaCond[i] = c->ThetaShe[i] = c->ThetaArm[i] = c->ThetaServ[i] = c->ThetaDuct[i] =
                k.phases[i - 1];
        }
        SetCircuitMaxTemperatures(*c);
        EXPECT_EQ(c->ThetaCond[0], k.expected);
        EXPECT_EQ(c->ThetaShe[0], k.expected);
        EXPECT_EQ(c->ThetaServ[0], k.expected);
        EXPECT_EQ(c->ThetaDuct[0], k.expected);
        EXPECT_EQ(c->ThetaArm[0], k.expectedArm);
    }
}

// Without conductors the function returns before writing, so index 0 keeps 12 although phase 1
// holds 99. A value set there for a heat source is not lost.
TEST(SetCircuitMaxTemperatures, LeavesAHeatSourceAlone)
{
    auto c = makeCircuit(0, cNone);
    c->ThetaCond[0] = 12.0;
    c->ThetaCond[1] = 99.0;
    SetCircuitMaxTemperatures(*c);
    EXPECT_EQ(c->ThetaCond[0], 12.0);
}

} // namespace
} // namespace kelvo
