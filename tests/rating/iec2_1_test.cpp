/*
 * Checks the thermal resistances inside a cable and those of its surroundings against values
 * obtained outside the code under test. Many cases start from a base cable built by SingleCore or
 * ThreeCore, change a few fields and compare the result within 1e-9. The parameterised suites hold
 * such cables as tables of name, builder and expected value. The tests with neighbouring circuits
 * share ImagesFixture, whose env, args and circuit list must be filled before a calculation is
 * called, and CalcT4Fixture builds on it for the total external resistance. The last test takes
 * its rows from a CSV file under the test data directory and fails when that file cannot be
 * opened.
 */
#include "rating/iec2_1.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace kelvo {
namespace {

constexpr double Pi = std::numbers::pi;

// Expected values below were worked out by hand from the formulas (independently of this code);
// 1e-9 covers only the printing of those numbers.
constexpr double Tol = 1e-9;

// A single-core XLPE cable of 10 kV: conductor 30 mm, insulation 10 mm, aluminium sheath 1 mm,
// no gap under the sheath, PE serving.
TKabeltype SingleCore()
{
    TKabeltype c;
    c.Naam = "1x630 XLPE";
    c.Unom = 10000.0;
    c.n_cond = 1;
    c.CondConfig = ccRound;
    c.InsMat = imXLPEUnfilled;
    c.ScreenMat = scrNone;
    c.SheMat = samAluminium;
    c.SheConfig = scSeparate;
    c.BedMat = imNone;
    c.ArmMat = samNone;
    c.ArmConfig = acNone;
    c.ServMat = pcPE;
    c.OilDuct = odNone;
    // The diameters fit together: 30 + 2 x 10 = 50 mm over the insulation and 52 - 2 x 1 = 50 mm
    // inside the sheath. Changing one of d_cond, t_1, t_she or D_she_ext alone breaks that fit,
    // and a gap under the sheath counts as insulation in T1.
    c.d_cond = 30.0;
    c.t_1 = 10.0;
    c.t_she = 1.0;
    c.D_she_ext = 52.0;
    c.D_ext = 60.0;
    return c;
}

// A belted three-core PVC cable of 1 kV with a common lead sheath.
TKabeltype ThreeCore()
{
    TKabeltype c;
    c.Naam = "3x95 PVC";
    c.Unom = 1000.0;
    c.n_cond = 3;
    c.CondConfig = ccRound;
    c.InsMat = imPVC;
    c.ScreenMat = scrNone;
    c.SheMat = samLead;
    c.SheConfig = scBelted;
    c.BedMat = imNone;
    c.ArmMat = samNone;
    c.ArmConfig = acNone;
    c.ServMat = pcPVC;
    c.OilDuct = odNone;
    // Sector cores take their size from this area and not from d_cond: the equivalent diameter is
    // 1.1 sqrt(4 x 95 / pi) = 12.1 mm, against the 10 mm of the round conductor.
    c.A_cond = 95;
    c.d_cond = 10.0;
    c.t_1 = 3.0;
    c.t_she = 1.5;
    // Inside the sheath there are 40 - 2 x 1.5 = 37 mm and the laid-up cores take Doga = 35 mm, so
    // the belt uses 2 mm of the diameter. Between two conductors that leaves 2 x 3 - 2 = 4 mm of
    // insulation.
    c.D_she_ext = 40.0;
    c.Doga = 35.0;
    c.D_ext = 100.0;
    return c;
}

// ThreeCore made a 10 kV XLPE cable with a copper tape screen of thickness delta1 (mm) under a
// common sheath.
TKabeltype TapeScreenedThreeCore(double delta1)
{
    auto c = ThreeCore();
    c.SheConfig = scCommon;
    c.ScreenMat = scrCuTape;
    c.InsMat = imXLPEUnfilled;
    c.Unom = 10000.0;
    c.d_cond = 12.0;
    c.t_1 = 4.0;
    // The screening variable X grows in proportion to this thickness. Of the values used below,
    // 0.05 stays on the first curve, 0.1 passes the switch at X = 6 and 0.3 passes the end of the
    // curves at X = 25.
    c.delta_1 = delta1;
    c.t_she = 1.2;
    c.D_she_ext = 50.0;
    c.Doga = 45.0;
    return c;
}

// ThreeCore made a self-contained oil-filled cable with separate sheaths and an external oil
// duct, screened with `screen`.
TKabeltype ExternalOilDuctThreeCore(TScreenMat screen)
{
    auto c = ThreeCore();
    c.SheConfig = scSeparate;
    c.InsMat = imPaperOFSelfContained;
    c.OilDuct = odExternal;
    c.ScreenMat = screen;
    c.d_cond = 20.0;
    c.t_1 = 6.0;
    // The two screened oil duct formulas count the screen with the insulation: 6 + 0.5 = 6.5 mm,
    // or 13 mm on the diameter. The plain formula, used for other screens, leaves it out and works
    // with 2 x 6 = 12 mm.
    c.delta_1 = 0.5;
    c.t_she = 2.0;
    c.D_she_ext = 36.0;
    return c;
}

// One row of a parameterised suite. The cable is held as a function, so a row can name a base
// builder directly or give a lambda that changes a few fields, and the cable is built when the
// test body calls it.
struct CableCase {
    std::string name;
    std::function<TKabeltype()> cable;
    double expected;
};

// Gives each parameterised test the name of its row instead of a number. GoogleTest accepts only
// letters, digits and underscores here and needs the names to be unique within a suite, so a new
// row must keep to that.
std::string CaseName(const testing::TestParamInfo<CableCase> &info)
{
    return info.param.name;
}

// ---------------------------------------------------------------------------------------------
// Material resistivities: the voltage thresholds on both sides

TEST(ThermalResistivity, VoltageThresholdsAndMaterialsWithoutResistance)
{
    // The limit itself belongs to the upper range: at 2999 V EPR still has 3.5, at 3000 V it has
    // 5.0. A comparison that put 3000 V on the lower side would pass the first line and fail the
    // second.
    EXPECT_DOUBLE_EQ(InsulationThermalResistivity(imEPR, 2999.0), 3.5);
    EXPECT_DOUBLE_EQ(InsulationThermalResistivity(imEPR, 3000.0), 5.0);
    EXPECT_DOUBLE_EQ(InsulationThermalResistivity(imPVC, 2999.0), 5.0);
    EXPECT_DOUBLE_EQ(InsulationThermalResistivity(imPVC, 3000.0), 6.0);
    // The serving has its own limit at 35 kV, not the 3 kV of the insulation. That is why PVC
    // servings on the 10 kV cables below are still expected with 5.0.
    EXPECT_DOUBLE_EQ(ServingThermalResistivity(pcPVC, 34999.0), 5.0);
    EXPECT_DOUBLE_EQ(ServingThermalResistivity(pcPVC, 35000.0), 6.0);
    EXPECT_DOUBLE_EQ(InsulationThermalResistivity(imPolychloroprene, 10000.0), 0.0);
    EXPECT_DOUBLE_EQ(InsulationThermalResistivity(imNone, 10000.0), 0.0);
    EXPECT_DOUBLE_EQ(ServingThermalResistivity(pcLead, 10000.0), 0.0);
    // A damaged byte gives no resistance rather than reading outside the table.
    EXPECT_DOUBLE_EQ(InsulationThermalResistivity(static_cast<TInsMat>(200), 1000.0), 0.0);
    EXPECT_DOUBLE_EQ(DuctThermalResistivity(static_cast<TDuctMat>(200)), 0.0);
}

// ---------------------------------------------------------------------------------------------
// T1

class CalcT1Test : public testing::TestWithParam<CableCase> {};

TEST_P(CalcT1Test, MatchesHandCalculation)
{
    const CableCase &c = GetParam();
    EXPECT_NEAR(CalcT1(c.cable()), c.expected, Tol);
}

// In the plain cases the number over 2 pi is the resistivity for the material and voltage of the
// row, such as 3.5 for XLPE, 5.0 for PVC at 1 kV and 6.0 for mass-impregnated paper. The fraction
// in the logarithm is the build-up between conductor and sheath, on the diameter, over the
// conductor diameter.
INSTANTIATE_TEST_SUITE_P(
    Constructions, CalcT1Test,
    testing::Values(CableCase{"SingleCoreWithoutGap", SingleCore,
                              3.5 / (2 * Pi) * std::log(1 + 20.0 / 30.0)},
                    // 2 mm gap in diameter under the sheath: 1 mm more insulation.
                    CableCase{"SingleCoreGapUnderSheath",
                              [] {
                                  auto c = SingleCore();
                                  c.D_she_ext = 54.0;
                                  return c;
                              },
                              3.5 / (2 * Pi) * std::log(1 + 22.0 / 30.0)},
                    CableCase{"OvalConductor",
                              [] {
                                  auto c = SingleCore();
                                  c.CondConfig = ccOval;
                                  c.d_cond_ma = 20.0;
                                  c.d_cond_mi = 16.0;
                                  // 18 mm is the mean of the two axes, (20 + 16) / 2. With 5 mm of
                                  // insulation it gives 28 mm, which is also the inside of the
                                  // sheath, 30 - 2 x 1, so no gap plays a part here.
                                  c.d_cond = 18.0;
                                  c.t_1 = 5.0;
                                  c.D_she_ext = 30.0;
                                  return c;
                              },
                              0.22889707887472657},
                    // Insulation up to the mean inner diameter (80 + 70)/2 - 2 = 73 mm.
                    CableCase{"CorrugatedSheath",
                              [] {
                                  auto c = SingleCore();
                                  c.SheConfig = scCorrugated;
                                  c.D_ot = 70.0;
                                  c.D_oc = 80.0;
                                  return c;
                              },
                              3.5 / (2 * Pi) * std::log(1 + 43.0 / 30.0)},
                    // A corrugated sheath without corrugation is the smooth sheath of
                    // SingleCoreWithoutGap and gives its T1.
                    CableCase{"CorrugatedSheathWithoutCorrugation",
                              [] {
                                  auto c = SingleCore();
                                  c.SheConfig = scCorrugated;
                                  c.D_ot = 52.0;
                                  c.D_oc = 52.0;
                                  return c;
                              },
                              3.5 / (2 * Pi) * std::log(1 + 20.0 / 30.0)},
                    // 87/150 kV 1x1000 mm2 with corrugated aluminium sheath: mean inner diameter
                    // (99.6 + 89.6)/2 - 3.6 = 91.0 mm over a 39 mm conductor.
                    CableCase{"CorrugatedSheath150kV",
                              [] {
                                  auto c = SingleCore();
                                  c.SheConfig = scCorrugated;
                                  c.Unom = 87000.0;
                                  c.d_cond = 39.0;
                                  // The insulation alone reaches 39 + 2 x 19 = 77 mm. The
                                  // remaining 14 mm up to the mean inner diameter of 91 mm is
                                  // counted as insulation too, which makes the 52 mm in the
                                  // expected value.
                                  c.t_1 = 19.0;
                                  c.t_she = 1.8;
                                  c.D_she_ext = 99.6;
                                  c.D_oc = 99.6;
                                  c.D_ot = 89.6;
                                  return c;
                              },
                              3.5 / (2 * Pi) * std::log(1 + 52.0 / 39.0)},
                    CableCase{"PolychloropreneHasNoResistance",
                              [] {
                                  // This material has resistivity 0, so T1 is 0 whatever the
                                  // diameters are.
                                  auto c = SingleCore();
                                  c.InsMat = imPolychloroprene;
                                  return c;
                              },
                              0.0},
                    // Unscreened separate sheaths keep the single-core formula, gap included.
                    CableCase{"ThreeCoreSeparateSheathsUnscreened",
                              [] {
                                  auto c = ThreeCore();
                                  c.SheConfig = scSeparate;
                                  c.InsMat = imPaperMassImpregnated;
                                  c.d_cond = 20.0;
                                  c.t_1 = 6.0;
                                  c.t_she = 2.0;
                                  // The sheath is 38 - 2 x 2 = 34 mm inside while the insulation
                                  // reaches 20 + 2 x 6 = 32 mm. The 2 mm difference counts, giving
                                  // 14 mm over the 20 mm conductor. The laid-up diameter Doga does
                                  // not appear in the expected value.
                                  c.D_she_ext = 38.0;
                                  c.Doga = 80.0;
                                  return c;
                              },
                              6.0 / (2 * Pi) * std::log(1 + 14.0 / 20.0)},
                    CableCase{"BeltedRound", ThreeCore, 0.8618655042217482},
                    // Armour over the lead sheath leaves the belt under it as it is.
                    CableCase{"BeltedRoundCommonArmour",
                              [] {
                                  auto c = ThreeCore();
                                  c.ArmConfig = acCommon;
                                  return c;
                              },
                              0.8618655042217482},
                    CableCase{"CopperTapeScreenUpperCurve",
                              [] { return TapeScreenedThreeCore(0.1); },
                              0.4028183621828501},
                    CableCase{"CopperTapeScreenLowerCurve",
                              [] { return TapeScreenedThreeCore(0.05); },
                              0.4582681843371932},
                    // Screening factor 0 beyond the curves: the plain formula stands.
                    CableCase{"TapeScreenBeyondCurves",
                              [] { return TapeScreenedThreeCore(0.3); },
                              3.5 / (2 * Pi) * std::log(1 + 8.0 / 12.0)},
                    CableCase{"SectorBelted",
                              [] {
                                  auto c = ThreeCore();
                                  // With t = 4 mm between conductors and an equivalent diameter of
                                  // 12.1 mm the geometric factor is 3 (1 + 3 x 4 / (2 pi x 16.1 -
                                  // 4)) ln(37 / 31) = 0.5964. The 31 mm is the 37 mm inside the
                                  // sheath less 2 x 3 mm. Times 5 / (2 pi) this gives 0.4746.
                                  c.CondConfig = ccSector;
                                  return c;
                              },
                              0.4745669635859925},
                    CableCase{"SectorAluminiumTapeScreened",
                              [] {
                                  auto c = ThreeCore();
                                  c.CondConfig = ccSector;
                                  c.SheConfig = scCommon;
                                  c.ScreenMat = scrALTape;
                                  c.InsMat = imXLPEUnfilled;
                                  c.Unom = 10000.0;
                                  // The sector curves apply for t_1 over the equivalent diameter
                                  // above 0.2 and up to 0.6. Here the ratio is 3 / 12.1 = 0.25,
                                  // just inside that range, so a thinner t_1 would leave the
                                  // screening factor at 0.
                                  c.delta_1 = 0.2;
                                  return c;
                              },
                              0.2150843582721758},
                    CableCase{"NoSheathButArmourEnclosedByArmour",
                              [] {
                                  auto c = ThreeCore();
                                  c.CondConfig = ccSector;
                                  c.SheConfig = scSeparate;
                                  c.SheMat = samNone;
                                  c.ArmMat = samSteel;
                                  c.ArmConfig = acSeparate;
                                  // The armour takes the place of the missing sheath: 42 - 2 x 1 =
                                  // 40 mm round the cores. Against Doga = 35 mm the belt is 5 mm
                                  // on the diameter, so 6 - 5 = 1 mm remains between conductors,
                                  // and the logarithm runs from 40 - 6 = 34 mm to 40 mm.
                                  c.D_arm_int = 42.0;
                                  c.t_2 = 1.0;
                                  c.t_she = 0.0;
                                  return c;
                              },
                              0.4023027920075306},
                    // Neither sheath nor armour encloses the cores: the plain formula stands
                    // instead of a logarithm of a non-positive diameter ratio.
                    CableCase{"SectorBeltedWithoutSheathOrArmour",
                              [] {
                                  auto c = ThreeCore();
                                  c.CondConfig = ccSector;
                                  // ThreeCore sets no armour either, so nothing gives an enclosing
                                  // diameter. The plain formula still uses the sector's equivalent
                                  // diameter of 12.1 mm from A_cond: ln(1 + 6 / 12.1).
                                  c.SheMat = samNone;
                                  c.t_she = 0.0;
                                  c.D_she_ext = 0.0;
                                  return c;
                              },
                              5.0 / (2 * Pi) *
                                  std::log(1 + 6.0 / (1.1 * std::sqrt(95.0 / (Pi / 4))))},
                    CableCase{"SLSheathWithTapeKeepsPlainFormula",
                              [] {
                                  auto c = ThreeCore();
                                  c.SheConfig = scSL;
                                  c.ScreenMat = scrCuTape;
                                  c.InsMat = imXLPEUnfilled;
                                  c.Unom = 10000.0;
                                  c.d_cond = 12.0;
                                  c.t_1 = 4.0;
                                  c.delta_1 = 0.1;
                                  c.t_she = 1.2;
                                  // The inside of the sheath is 22.4 - 2 x 1.2 = 20 mm, equal to
                                  // 12 + 2 x 4, so there is no gap. Conductor, insulation and tape
                                  // are those of the case on the upper curve, yet with this sheath
                                  // type no screening factor is applied.
                                  c.D_she_ext = 22.4;
                                  return c;
                              },
                              3.5 / (2 * Pi) * std::log(1 + 8.0 / 12.0)},
                    CableCase{"ExternalOilDuctMetallizedPaper",
                              [] { return ExternalOilDuctThreeCore(scrMetalizedPaper); },
                              0.716 * 5.0 * 6.5 / (20.0 + 13.0)},
                    CableCase{"ExternalOilDuctMetalTape",
                              [] { return ExternalOilDuctThreeCore(scrMetalTape); },
                              0.35 * 5.0 * (0.923 - 20.0 / 33.0)},
                    CableCase{"ExternalOilDuctOtherScreen",
                              [] { return ExternalOilDuctThreeCore(scrNone); },
                              5.0 / (2 * Pi) * std::log(1 + 12.0 / 20.0)},
                    CableCase{"DuctlessOilFilled",
                              [] {
                                  auto c = ThreeCore();
                                  c.SheConfig = scCommon;
                                  c.InsMat = imPaperOFSelfContained;
                                  c.OilDuct = odDuctless;
                                  c.d_cond = 10.0;
                                  c.delta_1 = 0.5;
                                  c.t_1 = 8.0;
                                  c.t_she = 2.0;
                                  c.D_she_ext = 60.0;
                                  return c;
                              },
                              12.445775909440039}),
    CaseName);

// The insulation between the conductors of cores under a common metal sheath is twice t_1 less
// the belt between the laid-up cores and the sheath, with or without armour over the sheath
// (a paper cable of TB 880: 4.7 mm, not 2 t_1 - 2 t_she = 3.8 mm). With the armour over
// separately screened cores the type's diameters describe one core: the laid-up diameter does
// not enter.
TEST(CalcT1, ArmourOverTheLaidUpCoresKeepsTheBeltUnderACommonSheath)
{
    for (const TCondConfig shape : {ccRound, ccSector}) {
        auto belted = ThreeCore();
        belted.CondConfig = shape;
        // Both cables hold the armour material, so ArmConfig is the one difference between them in
        // this comparison.
        belted.ArmMat = samSteel;
        auto armoured = belted;
        armoured.ArmConfig = acCommon;
        EXPECT_DOUBLE_EQ(CalcT1(armoured), CalcT1(belted)) << static_cast<int>(shape);
        // A second sheath thickness shows that the belt really follows from the inner sheath
        // diameter. At 0.5 mm the inside is 39 mm, the belt 4 mm and the insulation between
        // conductors 6 - 4 = 2 mm, where 2 t_1 - 2 t_she would have given 5 mm.
        armoured.t_she = 0.5;
        belted.t_she = 0.5;
        EXPECT_DOUBLE_EQ(CalcT1(armoured), CalcT1(belted)) << static_cast<int>(shape);
    }

    // TB 880 case 10: 3x95 mm2 Al sectors, t_1 3.9 mm, lead sheath 40 mm over and 2 mm thick,
    // laid-up cores 32.9 mm, steel tapes over the bedding. 2 r1 = 28.2 mm, 36 mm under the
    // sheath, dc = 1.1 sqrt(4 A / pi).
    auto pilc = ThreeCore();
    pilc.CondConfig = ccSector;
    pilc.CondMat = cmAl;
    pilc.InsMat = imPaperMassImpregnated;
    pilc.A_cond = 95;
    pilc.t_1 = 3.9;
    pilc.t_she = 2.0;
    pilc.D_she_ext = 40.0;
    pilc.Doga = 32.9;
    pilc.ArmMat = samSteel;
    pilc.ArmConfig = acCommon;
    const double dc = 1.1 * std::sqrt(4.0 * 95.0 / Pi);
    // Twice t_1 is 7.8 mm and the belt is 36 - 32.9 = 3.1 mm on the diameter, which leaves 4.7 mm.
    // The 28.2 mm in the logarithm is 36 - 7.8.
    const double t = 4.7;
    EXPECT_NEAR(CalcT1(pilc),
                6.0 / (2 * Pi) * 3.0 * (1.0 + 3.0 * t / (2 * Pi * (dc + t) - t)) *
                    std::log(36.0 / 28.2),
                1e-12);

    auto screened = TapeScreenedThreeCore(0.1);
    screened.SheConfig = scSeparate;
    screened.ArmMat = samSteel;
    screened.ArmConfig = acCommon;
    screened.D_she_ext = 21.0;
    auto larger = screened;
    // Doga goes from 45 to 60 mm and nothing else changes. With a common sheath this would alter
    // the belt and so T1; with separate sheaths the result must stay the same.
    larger.Doga = 60.0;
    EXPECT_DOUBLE_EQ(CalcT1(larger), CalcT1(screened));
}

// Without a sheath the armour (less its bedding) encloses the sector cores, whatever the type
// holds as sheath diameter.
TEST(CalcT1, SectorCoresWithoutSheathAreEnclosedByTheArmour)
{
    // Builds the same cable with a stale sheath diameter of choice. SheMat = samNone has to decide
    // that there is no sheath, because D_she_ext may still hold a number.
    const auto armouredWithoutSheath = [](double sheathDiameter) {
        TKabeltype c = ThreeCore();
        c.CondConfig = ccSector;
        c.SheMat = samNone;
        c.t_she = 0.0;
        c.D_she_ext = sheathDiameter;
        c.ArmMat = samSteel;
        c.ArmConfig = acCommon;
        c.D_arm_int = 42.0;
        c.t_2 = 1.0;
        return c;
    };
    const double enclosed = CalcT1(armouredWithoutSheath(40.0));
    // Checked before the comparison below, which could not tell a meaningful result from two equal
    // infinities.
    EXPECT_TRUE(std::isfinite(enclosed));
    EXPECT_GT(enclosed, 0.0);
    EXPECT_DOUBLE_EQ(CalcT1(armouredWithoutSheath(0.0)), enclosed);
}

// Pins the limits of the curves by stepping just past them. X = 6 still belongs to the first range
// and 6.0001 to the second, where the value drops from 0.7384 to 0.7366; X = 25 still has a factor
// and 25.0001 has none. X at or below 0 also gives 0, which T1 reads as no screening factor and
// not as a multiplier. The ratios 0.2 and 1.0 check the two outer curves.
TEST(ScreeningFactor, RoundConductorCurvesAndTheirEnds)
{
    // dc = c = rhoT = 1, so X is the screen thickness; t1/dc = 0.6 picks the middle curve.
    struct Row {
        double X, f, expected;
    };
    const Row rows[] = {
        {6.0, 0.6, 0.738357752},   {6.0001, 0.6, 0.73657764366283},
        {25.0, 0.6, 0.5905689375}, {25.0001, 0.6, 0.0},
        {0.0, 0.6, 0.0},           {2.0, 0.2, 0.82107164},
        {2.0, 1.0, 0.90607132},    {-1.0, 0.6, 0.0},
    };
    for (const Row &r : rows) {
        EXPECT_NEAR(ScreeningFactorRound(r.X, 1.0, 1.0, 1.0, r.f), r.expected, Tol)
            << "X " << r.X << " t1/dc " << r.f;
    }
}

// The sector curves have other ranges than the round ones. A ratio t1/dc of 0.2 or 0.7 gives 0,
// while 0.6 is still valid, and X = 0 gives a factor of about 1 where the round version gives 0.
// Negative X and X above 25 give 0 in both. The switches at 3 and 6 are approached from above with
// 3.0001 and 6.0001.
TEST(ScreeningFactor, SectorConductorInterpolationAndCurves)
{
    struct Row {
        double X, f, expected;
    };
    const Row rows[] = {
        {2.0, 0.4, 0.8560333}, // halfway between the lower and middle curve
        {2.0, 0.2, 0.0},
        {2.0, 0.6, 0.86928136},
        {2.0, 0.7, 0.0},
        {3.0, 0.4, 0.802521375},
        {3.0001, 0.6, 0.8191339814775715},
        {6.0001, 0.6, 0.7315266706282598},
        {25.0, 0.6, 0.6401970625},
        {25.0001, 0.6, 0.0},
        {0.0, 0.5, 1.001705},
        {-0.5, 0.4, 0.0},
    };
    for (const Row &r : rows) {
        EXPECT_NEAR(ScreeningFactorSector(r.X, 1.0, 1.0, 1.0, r.f), r.expected, Tol)
            << "X " << r.X << " t1/dc " << r.f;
    }
}

// The formula changes with x = t2 / Ds: 0.6 / 30 = 0.02 lies below the limit of 0.03 and 2 / 30 =
// 0.067 above it. Both are taken once with Da = Ds + 2 t2, such as 30 + 4 = 34, and once with Da
// equal to Ds, because those two diameter cases have separate curves.
TEST(BeddingGeometricFactor, BothDiameterCasesBothThicknessRanges)
{
    struct Row {
        double t2, Ds, Da, expected;
    };
    const Row rows[] = {
        {0.6, 30.0, 31.2, 0.20218347840707832}, // x = 0.02, diameter over the bedding larger
        {2.0, 30.0, 34.0, 0.43474473823991155}, // x > 0.03
        {0.6, 30.0, 30.0, 0.21564840735221724}, // equal diameters
        {2.0, 30.0, 30.0, 0.4758192935852894},
        {0.0, 30.0, 30.0, 0.08928908976326767}, // no thickness: the cubic at x = 0
        {-1.0, 30.0, 28.0, 0.0},                // negative thickness: no bedding resistance
    };
    for (const Row &r : rows) {
        EXPECT_NEAR(BeddingGeometricFactor(r.t2, r.Ds, r.Da), r.expected, Tol)
            << "t2 " << r.t2 << " Da " << r.Da;
    }
}

// ---------------------------------------------------------------------------------------------
// T2

class CalcT2Test : public testing::TestWithParam<CableCase> {};

TEST_P(CalcT2Test, MatchesHandCalculation)
{
    const CableCase &c = GetParam();
    double T2 = 7.25; // the caller's value, kept when there is no bedding
    // T2 is passed by reference and may be left untouched, so the caller has to give it a value
    // first. A start value of 0 would not show the difference between kept and cleared.
    CalcT2(c.cable(), T2);
    EXPECT_NEAR(T2, c.expected, Tol);
}

// Base for the bedding cases: a 1 kV PVC bedding, so resistivity 5.0, over sheaths of 30 mm. The
// sheath type decides between the geometric factor for separate sheaths and the plain logarithm
// for a common one.
TKabeltype BeddedThreeCore(TSheConfig sheath, double t2)
{
    auto c = ThreeCore();
    c.SheConfig = sheath;
    c.BedMat = imPVC;
    c.D_she_ext = 30.0;
    c.t_2 = t2;
    return c;
}

// For separate sheaths the expected value is 5 / (6 pi) times the bedding factor tested above:
// with 2 mm it is 0.2653 x 0.4347 = 0.1153, with 0.6 mm 0.2653 x 0.2022 = 0.0536. A pipe type
// cable has a third of that again.
INSTANTIATE_TEST_SUITE_P(
    Constructions, CalcT2Test,
    testing::Values(CableCase{"NoBeddingKeepsCallerValue", ThreeCore, 7.25},
                    CableCase{"SingleCore",
                              [] {
                                  auto c = SingleCore();
                                  // Lowered from the 10 kV of SingleCore because the PVC bedding
                                  // has resistivity 5.0 only below 3 kV; at 10 kV it would be 6.0.
                                  c.Unom = 1000.0;
                                  c.BedMat = imPVC;
                                  c.D_she_ext = 50.0;
                                  c.t_2 = 2.0;
                                  return c;
                              },
                              5.0 / (2 * Pi) * std::log(1 + 4.0 / 50.0)},
                    CableCase{"SeparateSheathsThickBedding",
                              [] { return BeddedThreeCore(scSeparate, 2.0); }, 0.11531962345679009},
                    CableCase{"SeparateSheathsThinBedding",
                              [] { return BeddedThreeCore(scSeparate, 0.6); }, 0.05363083333333333},
                    CableCase{"PipeTypeDividedByThree",
                              [] { return BeddedThreeCore(scPipeType, 2.0); },
                              0.11531962345679009 / 3.0},
                    CableCase{"CommonSheath",
                              [] {
                                  auto c = BeddedThreeCore(scCommon, 2.0);
                                  c.D_she_ext = 50.0;
                                  return c;
                              },
                              5.0 / (2 * Pi) * std::log(1 + 4.0 / 50.0)},
                    CableCase{"NoSheathMeasuredInsideArmour",
                              [] {
                                  auto c = BeddedThreeCore(scCommon, 2.0);
                                  c.SheMat = samNone;
                                  // Without a sheath the diameter under the bedding is found from
                                  // the armour inwards: 60 - 2 x 2 = 56 mm. D_she_ext still holds
                                  // 30 mm and must not be used.
                                  c.D_arm_int = 60.0;
                                  return c;
                              },
                              5.0 / (2 * Pi) * std::log(1 + 4.0 / 56.0)},
                    // Neither sheath nor armour: the bedding lies over D_she_ext, never over a
                    // diameter below 0 (which gave a negative T2).
                    CableCase{"NeitherSheathNorArmour",
                              [] {
                                  auto c = BeddedThreeCore(scCommon, 2.0);
                                  c.SheMat = samNone;
                                  return c;
                              },
                              5.0 / (2 * Pi) * std::log(1 + 4.0 / 30.0)},
                    CableCase{"PipeTypeWithoutSheathsOrArmour",
                              [] {
                                  auto c = BeddedThreeCore(scPipeType, 2.0);
                                  c.SheMat = samNone;
                                  return c;
                              },
                              0.11531962345679009 / 3.0},
                    CableCase{"OvalSeparateSheaths",
                              [] {
                                  auto c = BeddedThreeCore(scSeparate, 2.0);
                                  c.CondConfig = ccOval;
                                  // The two axes replace D_she_ext = 30 mm for an oval sheath.
                                  // Their mean is smaller than 30 mm, so the same 2 mm bedding is
                                  // relatively thicker and T2 rises from 0.1153 to 0.1236.
                                  c.d_she_ma = 30.0;
                                  c.d_she_mi = 24.0;
                                  return c;
                              },
                              0.12357221881306994}),
    CaseName);

// ---------------------------------------------------------------------------------------------
// T3

class CalcT3Test : public testing::TestWithParam<CableCase> {};

TEST_P(CalcT3Test, MatchesHandCalculation)
{
    const CableCase &c = GetParam();
    EXPECT_NEAR(CalcT3(c.cable()), c.expected, Tol);
}

// Base for the armoured cases: 4 mm of PVC serving from 80 to 88 mm. The cable stays at 10 kV,
// below the 35 kV limit of the serving, so the resistivity is 5.0.
TKabeltype Armoured()
{
    auto c = SingleCore();
    c.ArmMat = samSteel;
    c.ServMat = pcPVC;
    c.D_arm_ext = 80.0;
    c.D_ext = 88.0;
    return c;
}

INSTANTIATE_TEST_SUITE_P(Constructions, CalcT3Test,
                         testing::Values(CableCase{"Unarmoured",
                                                   [] {
                                                       auto c = SingleCore();
                                                       c.D_she_ext = 68.5;
                                                       c.D_ext = 75.5;
                                                       return c;
                                                   },
                                                   3.5 / (2 * Pi) * std::log(75.5 / 68.5)},
                                         CableCase{"UnarmouredOverBedding",
                                                   [] {
                                                       auto c = SingleCore();
                                                       c.D_she_ext = 68.5;
                                                       // The bedding thickness is added to the sheath: the
                                                       // serving starts at 68.5 + 2 x 1 = 70.5 mm and runs
                                                       // to 75.5 mm, hence 5 / 70.5 in the expected value.
                                                       c.t_2 = 1.0;
                                                       c.D_ext = 75.5;
                                                       return c;
                                                   },
                                                   3.5 / (2 * Pi) * std::log(1 + 5.0 / 70.5)},
                                         CableCase{"ArmourOuterDiameter", Armoured,
                                                   5.0 / (2 * Pi) * std::log(1 + 8.0 / 80.0)},
                                         CableCase{"ArmourFromWireDiameter",
                                                   [] {
                                                       auto c = Armoured();
                                                       // With no outer armour diameter given, it is derived
                                                       // from the inner one and the wire: 74 + 2 x 3 = 80
                                                       // mm. That is the diameter set directly in the case
                                                       // before, so both give the same T3.
                                                       c.D_arm_ext = 0.0;
                                                       c.D_arm_int = 74.0;
                                                       c.d_wire = 3.0;
                                                       return c;
                                                   },
                                                   5.0 / (2 * Pi) * std::log(1 + 8.0 / 80.0)},
                                         CableCase{"CorrugatedSheath",
                                                   [] {
                                                       auto c = SingleCore();
                                                       c.SheConfig = scCorrugated;
                                                       c.D_oc = 80.0;
                                                       c.D_ot = 70.0;
                                                       c.D_ext = 90.0;
                                                       return c;
                                                   },
                                                   3.5 / (2 * Pi) * std::log(90.0 / 75.5)},
                                         CableCase{"PipeTypeServingOverPipe",
                                                   [] {
                                                       auto c = SingleCore();
                                                       c.SheConfig = scPipeType;
                                                       c.ServMat = pcPVC;
                                                       // The 30 mm of the sheath must not enter the result.
                                                       // For a pipe type cable the serving lies on the
                                                       // pipe, not on the cores inside it.
                                                       c.D_she_ext = 30.0;
                                                       c.D_pipe_ext = 200.0;
                                                       c.D_ext = 212.0;
                                                       return c;
                                                   },
                                                   // The coating from the pipe's 200 mm to 212.
                                                   5.0 / (2 * Pi) * std::log(212.0 / 200.0)},
                                         CableCase{"LeadServingHasNoResistance",
                                                   [] {
                                                       auto c = SingleCore();
                                                       c.ServMat = pcLead;
                                                       return c;
                                                   },
                                                   0.0}),
                         CaseName);

// The combined call must give what the separate functions give and leave T2 alone when there is no
// bedding. T1 and T3 start at -1, so a result that was not written would show, while T2 starts at
// 0 and has to be 0 afterwards.
TEST(CalcT1T2T3, WritesT2OnlyForABeddedCable)
{
    double T1 = -1.0;
    double T2 = 0.0;
    double T3 = -1.0;
    const TKabeltype plain = SingleCore();
    CalcT1T2T3(plain, lBurriedNoDrying, cSingleTrefoil, T1, T2, T3);
    EXPECT_NEAR(T1, CalcT1(plain), Tol);
    EXPECT_EQ(T2, 0.0);
    EXPECT_NEAR(T3, CalcT3(plain), Tol);

    // Laying and formation change nothing.
    TKabeltype bedded = BeddedThreeCore(scSeparate, 2.0);
    double U1 = 0.0;
    double U2 = 0.0;
    double U3 = 0.0;
    CalcT1T2T3(bedded, lSolar, cThreeCore, U1, U2, U3);
    CalcT1T2T3(bedded, lBurriedPartialDrying, cSingleFlat, T1, T2, T3);
    EXPECT_NEAR(T2, 0.11531962345679009, Tol);
    // Exact equality is meant here: the two calls differ in laying and formation alone, so
    // identical arithmetic is expected and not merely close results.
    EXPECT_EQ(U1, T1);
    EXPECT_EQ(U2, T2);
    EXPECT_EQ(U3, T3);
}

// ---------------------------------------------------------------------------------------------
// Buried cables: closed forms

struct BuriedCase {
    std::string name;
    TCableConfig formation;
    TSAMat sheath;
    TSAMat armour;
    bool oneDuct;
    TBonding bonding;
    // Depth, spacing and diameter are in mm. The formulas use u = 2 L / De, so the usual 1000 and
    // 100 give u = 20.
    double L, s, De, rho;
    // T4s belongs to equal losses in the three cables and T4sAccent to unequal sheath losses. In
    // this table the two differ only for flat cables bonded at both ends.
    double T4s, T4sAccent;
};

class CalcT4BuriedTest : public testing::TestWithParam<BuriedCase> {};

TEST_P(CalcT4BuriedTest, MatchesHandCalculation)
{
    const BuriedCase &c = GetParam();
    TKabeltype cable = SingleCore();
    cable.SheMat = c.sheath;
    cable.ArmMat = c.armour;
    TDepthArray depth;
    depth.fill(c.L);
    TXposArray xpos;
    // The last three arguments are sheath loss factors and count for flat cables bonded at both
    // ends. The neighbours' term is then multiplied by (1 + (0.3 + 0.5) / 2) / (1 + 0.1) = 1.4 /
    // 1.1 = 1.27. In the other rows they must have no effect.
    const RT4Surroundings r = CalcT4Buried(c.oneDuct, cable, c.formation, c.bonding, depth, xpos,
                                           c.rho, c.s, c.De, 0.1, 0.3, 0.5);
    EXPECT_EQ(r.status, T4StatusOk);
    EXPECT_NEAR(r.T4s, c.T4s, Tol);
    EXPECT_NEAR(r.T4s_accent, c.T4sAccent, Tol);
}

// One cable by itself at u = 20 and resistivity 1: ln(u + sqrt(u^2 - 1)) / (2 pi), with 20^2 - 1 =
// 399. It is about 0.587 and returns in many tests below as the value without any neighbour.
const double ThreeCoreU20 = std::log(20 + std::sqrt(399.0)) / (2 * Pi);

// A depth of 250 mm gives u = 5, the first value for which the touching flat formula holds, and
// 245 mm gives u = 4.9, just below it. The sheath rows show that a metal sheath or an armour alone
// selects the metallic trefoil formula, while a cable with neither gets a higher value.
INSTANTIATE_TEST_SUITE_P(
    Formations, CalcT4BuriedTest,
    testing::Values(
        BuriedCase{"ThreeCore", cThreeCore, samLead, samNone, false, bNone, 1000, 100, 100, 1.0,
                   ThreeCoreU20, ThreeCoreU20},
        BuriedCase{"ThreeCoreScalesWithRho", cThreeCore, samLead, samNone, false, bNone, 1000, 100,
                   100, 2.5, 2.5 * ThreeCoreU20, 2.5 * ThreeCoreU20},
        BuriedCase{"TrefoilTouchingMetalSheath", cSingleTrefoil, samLead, samNone, false, bBothEnds,
                   1000, 100, 100, 1.0, 1.4605073563334143, 1.4605073563334143},
        BuriedCase{"TrefoilTouchingArmourOnly", cSingleTrefoil, samNone, samSteel, false, bNone,
                   1000, 100, 100, 1.0, 1.4605073563334143, 1.4605073563334143},
        BuriedCase{"TrefoilTouchingNonMetallic", cSingleTrefoil, samNone, samNone, false, bNone,
                   1000, 100, 100, 1.0, 1.540674598624445, 1.540674598624445},
        BuriedCase{"FlatTouchingU5MetalSheath", cSingleFlat, samLead, samNone, false, bSinglePoint,
                   250, 100, 100, 1.0, 0.7477279191721719, 0.7477279191721719},
        BuriedCase{"FlatTouchingU5NoSheath", cSingleFlat, samNone, samNone, false, bSinglePoint,
                   250, 100, 100, 1.0, 0.9517279191721718, 0.9517279191721718},
        // Below u = 5 the touching flat formation has no closed form of its own: the spaced
        // formula with the spacing equal to the diameter.
        BuriedCase{"FlatTouchingU4_9", cSingleFlat, samLead, samNone, false, bSinglePoint, 245, 100,
                   100, 1.0, 0.8739324148686344, 0.8739324148686344},
        BuriedCase{"FlatTouchingU4_9BothEnds", cSingleFlat, samLead, samNone, false, bBothEnds, 245,
                   100, 100, 1.0, 0.8739324148686344, 1.0136679552254555},
        BuriedCase{"FlatSpaced", cSingleFlat, samLead, samNone, false, bCrossbonded, 1000, 200, 100,
                   1.0, 1.3215230775884594, 1.3215230775884594},
        BuriedCase{"FlatSpacedBothEndsMiddleCable", cSingleFlat, samLead, samNone, false, bBothEnds,
                   1000, 200, 100, 1.0, 1.3215230775884594, 1.5218465075575798},
        // Three cables in one duct touch whatever their spacing.
        BuriedCase{"FlatInOneDuct", cSingleFlat, samLead, samNone, true, bSinglePoint, 1000, 300,
                   100, 1.0, 1.4062177407041196, 1.4062177407041196},
        // A spaced trefoil reaching the closed forms: touching flat formula, never nothing.
        BuriedCase{"TrefoilSpaced", cSingleTrefoil, samLead, samNone, false, bSinglePoint, 1000,
                   200, 100, 1.0, 1.540972424226343, 1.540972424226343},
        BuriedCase{"NoFormationIsOneCable", cNone, samLead, samNone, false, bNone, 1000, 100, 100,
                   1.0, ThreeCoreU20, ThreeCoreU20}),
    [](const testing::TestParamInfo<BuriedCase> &info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------
// Images and groups: a small location of circuits

std::unique_ptr<TCircuit> MakeCircuit(const std::string &typeName, std::int32_t nCond, double x,
                                      double y)
{
    auto circuit = std::make_unique<TCircuit>();
    circuit->Kabeltype = std::make_unique<TKabeltype>();
    circuit->Kabeltype->Naam = typeName;
    circuit->Kabeltype->n_cond = nCond;
    // All positions of the arrays get the same place, so the single cables of such a circuit
    // coincide. Tests that need a real formation for the own circuit put it in args instead.
    circuit->Xpos.fill(x);
    circuit->Depth.fill(y);
    return circuit;
}

// Holds one location: env with its list of circuits, args for the cable being rated and the cable
// itself. GoogleTest makes a new object for each test, so changes to args in one test do not reach
// the next, though within a test they stay until overwritten.
class ImagesFixture : public testing::Test {
protected:
    void SetUp() override
    {
        // The laying is held in two places. The partial drying tests below change env.Lay alone,
        // and the test for cables in air changes both.
        env.Lay = lBurriedNoDrying;
        args.laying = lBurriedNoDrying;
        args.De = 100.0;
        args.rho = 1.0;
        args.bonding = bSinglePoint;
    }

    // Own single-core circuit in trefoil with spacing s around (0, 1000).
    void Trefoil(double s)
    {
        args.formation = cSingleTrefoil;
        args.s = s;
        // Slot 0 is the circuit's own position and slots 1 to 3 are the cables. Cables 1 and 3 lie
        // s apart at equal depth and cable 2 is s / 2 aside and sqrt(3) / 2 x s above them, so all
        // distances are s. With s = 200 the depths are 1050, 876.8 and 1050 mm.
        args.depth[0] = 1000.0;
        args.depth[1] = 1000.0 + 0.25 * s;
        args.depth[2] = 1000.0 - (std::sqrt(3.0) / 2.0 - 0.25) * s;
        args.depth[3] = 1000.0 + 0.25 * s;
        args.xpos[0] = 0.0;
        args.xpos[1] = -s / 2.0;
        args.xpos[2] = 0.0;
        args.xpos[3] = s / 2.0;
    }

    // Three cables at 1000 mm depth, s apart, with cable 2 in the middle. A spacing equal to De =
    // 100 makes them touch.
    void Flat(double s)
    {
        args.formation = cSingleFlat;
        args.s = s;
        args.depth.fill(1000.0);
        args.xpos[0] = 0.0;
        args.xpos[1] = -s;
        args.xpos[2] = 0.0;
        args.xpos[3] = s;
    }

    // Keeps the circuit alive in owned and puts its plain pointer in env.CircuitList. The pointers
    // stay valid when owned grows, since only the unique_ptrs move and not the circuits. The order
    // of the calls gives the list index that args.ownIndex refers to.
    TCircuit *Add(std::unique_ptr<TCircuit> circuit)
    {
        owned.push_back(std::move(circuit));
        env.CircuitList.push_back(owned.back().get());
        return owned.back().get();
    }

    TOmgeving env;
    RT4Args args;
    TKabeltype cable = SingleCore();
    std::vector<std::unique_ptr<TCircuit>> owned;
};

TEST_F(ImagesFixture, SpacedTrefoilAloneUsesTheImagesOfItsOwnCables)
{
    Trefoil(200.0);
    args.count = 1;
    args.cableIndex = 2;
    EXPECT_NEAR(CalcT4Images(env, cable, args, 1.0).T4s, 1.2875420055818856, Tol);
    args.cableIndex = 1;
    const RT4Surroundings r = CalcT4Images(env, cable, args, 1.0);
    EXPECT_NEAR(r.T4s, 1.3304769224651178, Tol);
    EXPECT_EQ(r.T4s_accent, r.T4s);
}

// The own circuit is taken from args and skipped in the list by ownIndex. The other circuit lies
// 1700 mm aside of cable 1, with its image at 2475.9 mm and itself at 1711.7 mm; the logarithm of
// that ratio, 0.369, enters once for each of its three indexes.
TEST_F(ImagesFixture, OtherCircuitsAddTheirCables)
{
    Flat(200.0);
    auto own = MakeCircuit("1x630 XLPE", 1, 0.0, 1000.0);
    Add(std::move(own));
    Add(MakeCircuit("3x95 PVC", 3, 1500.0, 800.0)); // all three indexes at one place
    args.count = 2;
    args.ownIndex = 0;
    args.cableIndex = 1;
    EXPECT_NEAR(CalcT4Images(env, cable, args, 1.0).T4s, 1.3897649771992953, Tol);
}

// With s equal to De the trefoil touches, so the result is the closed form for u = 20. The second
// circuit at 400 mm does not enter this value.
TEST_F(ImagesFixture, TouchingCircuitAmongOthersUsesClosedForm)
{
    Trefoil(100.0);
    Add(MakeCircuit("1x630 XLPE", 1, 0.0, 1000.0));
    Add(MakeCircuit("3x95 PVC", 3, 400.0, 1000.0));
    args.count = 2;
    EXPECT_NEAR(CalcT4Images(env, cable, args, 1.0).T4s, 1.4605073563334143, Tol);
}

TEST_F(ImagesFixture, HeatSourcesCountForImagesButNotForPartialDryingGroup)
{
    const TKabeltype threeCore = ThreeCore();
    // A (spaced) trefoil arrangement for a multi-core cable reaches the group images.
    args.formation = cSingleTrefoil;
    args.s = 200.0;
    args.depth.fill(1000.0);
    args.xpos.fill(0.0);
    Add(MakeCircuit("3x95 PVC", 3, 0.0, 1000.0));
    Add(MakeCircuit("3x95 PVC", 3, 600.0, 1200.0));
    Add(MakeCircuit("__WarmteBron__", 0, -900.0, 700.0));
    args.ownIndex = 0;

    // Each other circuit enters once for a multi-core cable: ln(2280.4 / 632.5) = 1.282 for the
    // one at 600 mm and ln(1923.5 / 948.7) = 0.707 for the one with n_cond 0. Together with 3.688
    // for the cable itself and divided by 2 pi this is 0.9036.
    args.count = 3;
    EXPECT_NEAR(CalcT4Images(env, threeCore, args, 1.0).T4s, 0.903614160043711, Tol);

    // The cable by itself with partial drying too: the solver adds the others' heat.
    env.Lay = lBurriedPartialDrying;
    args.count = 1;
    EXPECT_NEAR(CalcT4Group(env, threeCore, args, 1.0).T4s, ThreeCoreU20, Tol);
}

TEST_F(ImagesFixture, CircuitListedAgainstItselfAddsNoInfiniteRatio)
{
    const TKabeltype threeCore = ThreeCore();
    args.formation = cSingleTrefoil;
    args.s = 200.0;
    args.depth.fill(1000.0);
    args.xpos.fill(0.0);
    Add(MakeCircuit("3x95 PVC", 3, 0.0, 1000.0));
    env.Lay = lBurriedPartialDrying;
    args.count = 1;
    // The index check does not exclude slot 0 now, although that circuit lies exactly on the cable
    // being rated. The direct distance is 0, so its image ratio would be infinite unless
    // coinciding positions are left out.
    args.ownIndex = 1; // the own circuit sits at slot 0 of the list
    const RT4Surroundings r = CalcT4Group(env, threeCore, args, 1.0);
    EXPECT_TRUE(std::isfinite(r.T4s));
    EXPECT_NEAR(r.T4s, ThreeCoreU20, Tol);
}

// With two circuits CalcT4Group leaves the neighbours out, so even an outer cable of a flat
// formation has the value of a single cable. In a duct the 160 mm outside replaces De: u = 2000 /
// 160 = 12.5 and 12.5^2 - 1 = 155.25.
TEST_F(ImagesFixture, GroupTakesTheCableByItself)
{
    Flat(200.0);
    args.count = 2;
    args.cableIndex = 3;
    EXPECT_NEAR(CalcT4Group(env, cable, args, 1.0).T4s, ThreeCoreU20, Tol);

    // In its own duct the duct's outer diameter counts.
    args.duct.CableInDuct = true;
    args.duct.DductExt = 160.0;
    args.duct.DductInt = 140.0;
    EXPECT_NEAR(CalcT4Group(env, cable, args, 1.0).T4s,
                std::log(12.5 + std::sqrt(155.25)) / (2 * Pi), Tol);
}

// A circuit alone with partial drying is no exception: each cable by itself at its own depth
// (the solver adds the heat of the others by the same image method whatever their spacing), so
// that touching cables are rated as the limit of spaced ones.
TEST_F(ImagesFixture, PartialDryingAloneTakesTheCableByItself)
{
    env.Lay = lBurriedPartialDrying;
    args.count = 1;
    // Expected value for one cable of diameter De at the given depth. It reads args.De when
    // called, so it follows later changes to args.
    const auto alone = [&](double depth) {
        const double u = 2.0 * depth / args.De;
        return std::log(u + std::sqrt(u * u - 1.0)) / (2 * Pi);
    };

    Trefoil(100.0);
    args.cableIndex = 2;
    // In trefoil the depth is that of the cable itself: cable 2 lies at 1000 - 61.6 = 938.4 mm, so
    // taking the circuit's 1000 mm would fail here.
    EXPECT_NEAR(CalcT4Group(env, cable, args, 1.0).T4s, alone(args.depth[2]), Tol);

    // The second spacing is just past touching. A branch that still chose a touching formula at
    // exactly 100 mm would give a jump between the first two values.
    for (const double s : {100.0, 100.0 + 1e-9, 200.0}) {
        Flat(s);
        args.cableIndex = 1;
        EXPECT_NEAR(CalcT4Group(env, cable, args, 1.0).T4s, ThreeCoreU20, Tol) << s;
    }

    // All three cables in one duct: the duct by itself.
    args.duct.CableInDuct = true;
    args.duct.CablesInOneDuct = true;
    args.duct.DductExt = 160.0;
    args.depth.fill(1000.0);
    EXPECT_NEAR(CalcT4Group(env, cable, args, 1.0).T4s,
                std::log(12.5 + std::sqrt(155.25)) / (2 * Pi), Tol);
}

// ---------------------------------------------------------------------------------------------
// Duct bank

TEST(DuctBank, CorrectionOnBothSidesOfTheShallowLimit)
{
    RBuisbank bank;
    bank.Aanwezig = true;
    bank.Width = 600;
    bank.Height = 400;
    bank.Y = 1000;
    bank.Rho = 1.0;
    EXPECT_NEAR(DuctBankCorrection(bank, 1.5), 0.16295570010880478, Tol);
    // Width and height play the same part.
    std::swap(bank.Width, bank.Height);
    EXPECT_NEAR(DuctBankCorrection(bank, 1.5), 0.16295570010880478, Tol);
    // u below 1: the square root is replaced by u.
    bank.Y = 100;
    EXPECT_NEAR(DuctBankCorrection(bank, 1.5), -0.018964376570904436, Tol);
    bank.Aanwezig = false;
    EXPECT_EQ(DuctBankCorrection(bank, 1.5), 0.0);
}

// The cable is first taken as lying in the bank's material, with resistivity 1.0 in place of 1.5:
// 0.5870. The difference of 0.5 between ground and bank then adds the 0.1630 of the test above,
// together 0.7500.
TEST_F(ImagesFixture, DuctBankReplacesGroundResistivityAndAddsCorrection)
{
    env.Buisbank.Aanwezig = true;
    env.Buisbank.Width = 600;
    env.Buisbank.Height = 400;
    env.Buisbank.Y = 1000;
    env.Buisbank.Rho = 1.0;
    args.formation = cThreeCore;
    args.depth.fill(1000.0);
    args.rho = 1.5;
    const RT4Surroundings r = CalcT4Environment(env, ThreeCore(), args);
    EXPECT_NEAR(r.T4s, 0.7499595344771549, Tol);
    EXPECT_NEAR(r.T4s_accent, 0.7499595344771549, Tol);
}

// ---------------------------------------------------------------------------------------------
// Ducts, pipes and the whole external thermal resistance

TEST(DuctMedium, ThreeCablesInOneDuctWidenTheDiameter)
{
    // Three cables in one duct count as one of 2.15 times the diameter, so 100 mm becomes 215 mm.
    // A larger surface lowers the resistance of the medium from 0.3132 to 0.1600. CableInDuct
    // alone must not cause this.
    RBuis separate;
    separate.CableInDuct = true;
    RBuis shared = separate;
    shared.CablesInOneDuct = true;
    const RMediumConstants pe = DuctConstants(10);
    EXPECT_NEAR(DuctMediumT4(pe.U, pe.V, pe.Y, 50.0, 100.0, separate), 0.3132328308207705, Tol);
    EXPECT_NEAR(DuctMediumT4(pe.U, pe.V, pe.Y, 50.0, 100.0, shared), 0.160027384365239, Tol);
}

TEST(PipeType, EquivalentDiameterByConstruction)
{
    struct Row {
        const char *name;
        std::function<void(TKabeltype &)> set;
        double expected;
    };
    const Row rows[] = {
        {"oval, separate armour",
         [](TKabeltype &c) {
             c.CondConfig = ccOval;
             c.ArmConfig = acSeparate;
             c.d_arm_ma = 40.0;
             c.d_arm_mi = 30.0;
         },
         74.47818472546173},
        {"oval",
         [](TKabeltype &c) {
             c.CondConfig = ccOval;
             c.d_she_ma = 30.0;
             c.d_she_mi = 24.0;
         },
         61.99055381949457},
        {"round, separate armour",
         [](TKabeltype &c) {
             c.ArmConfig = acSeparate;
             c.D_arm_int = 45.0;
         },
         2.15 * 45.0},
        {"round, no sheath",
         [](TKabeltype &c) {
             c.SheMat = samNone;
             c.d_cond = 20.0;
             c.t_1 = 6.0;
             c.t_she = 2.0;
         },
         2.15 * 38.0},
        {"round, sheathed", [](TKabeltype &) {}, 2.15 * 42.0},
        {"single core", [](TKabeltype &c) { c.n_cond = 1; }, 2.5 * 42.0},
    };
    for (const Row &r : rows) {
        TKabeltype c = ThreeCore();
        c.SheConfig = scPipeType;
        c.D_she_ext = 40.0;
        c.t_2 = 1.0;
        r.set(c);
        EXPECT_NEAR(PipeTypeEquivalentDiameter(c), r.expected, Tol) << r.name;
    }
}

TEST(PipeType, T2AddsAThirdOfTheMediumAtMeanTemperature)
{
    TKabeltype c = ThreeCore();
    c.SheConfig = scPipeType;
    c.InsMat = imPaperMassIntGasPressure;
    c.D_she_ext = 40.0;
    c.t_2 = 1.0;
    // The medium is taken at (50 + 60) / 2 = 55 degrees over a diameter of 2.15 x 42 = 90.3 mm and
    // has 0.1533. A third of it is added to the 0.25 passed in: 0.25 + 0.0511 = 0.3011.
    EXPECT_NEAR(PipeTypeT2(c, 50.0, 60.0, 0.25, RBuis{}), 0.3011019324868164, Tol);
}

// Horizontally the points are 300 mm apart. The image lies above the ground, so the depths add up
// to 400 mm and the distance is 500 mm; the direct distance uses their difference of 200 mm.
TEST(Distances, ImageAndDirect)
{
    EXPECT_DOUBLE_EQ(ImageDistance(0.0, 100.0, 300.0, 300.0), 500.0);
    EXPECT_DOUBLE_EQ(CableDistance(0.0, 100.0, 300.0, 300.0), std::sqrt(130000.0));
}

// Adds the temperatures and a three-core cable of 100 mm to the location of ImagesFixture. Its
// SetUp calls the base version first, because that sets De, rho and the laying which these tests
// rely on.
class CalcT4Fixture : public ImagesFixture {
protected:
    void SetUp() override
    {
        ImagesFixture::SetUp();
        args.formation = cThreeCore;
        args.depth.fill(1000.0);
        args.thetaDuct = 40.0;
        args.thetaServ = 60.0;
        args.thetaArm = 65.0;
        cable = ThreeCore();
        cable.D_ext = 100.0;
    }

    // Puts the cable in a duct of 140 mm inside and 160 mm outside. It can be called again in the
    // same test to change the material.
    void InDuct(TDuctMat material)
    {
        args.duct.CableInDuct = true;
        args.duct.DuctMat = material;
        args.duct.DductExt = 160.0;
        args.duct.DductInt = 140.0;
    }
};

// Without a duct the wall and the medium are exactly 0 and the total is the value of the
// surroundings itself, so the comparisons need no tolerance.
TEST_F(CalcT4Fixture, NotInADuctIsTheSurroundingsAlone)
{
    const RT4Result r = CalcT4(env, cable, args);
    EXPECT_EQ(r.status, T4StatusOk);
    EXPECT_EQ(r.T4_accent, 0.0);
    EXPECT_EQ(r.T4_dubbelaccent, 0.0);
    EXPECT_NEAR(r.T4s, ThreeCoreU20, Tol);
    EXPECT_EQ(r.T4a, r.T4s);
    EXPECT_EQ(r.T4b, r.T4s);
}

// The filling is a solid layer of resistivity 0.5 between the 100 mm cable and the 140 mm bore, so
// temperature plays no part. Wall 0.1275, filling 0.0268 and surroundings 0.5120 add up to 0.6663.
// The other temperatures at the end must give exactly the same total.
TEST_F(CalcT4Fixture, BentoniteFilledDuctUsesFillingAndDoesNotIterate)
{
    InDuct(dmPVCfilledBentonite);
    const RT4Result r = CalcT4(env, cable, args);
    EXPECT_NEAR(r.T4_dubbelaccent, 6.0 / (2 * Pi) * std::log(160.0 / 140.0), Tol);
    EXPECT_NEAR(r.T4_accent, 0.5 / (2 * Pi) * std::log(140.0 / 100.0), Tol);
    EXPECT_NEAR(r.T4a, 0.6663334344812338, Tol);
    EXPECT_EQ(r.T4b, r.T4a);

    args.thetaDuct = 10.0;
    args.thetaServ = 90.0;
    EXPECT_EQ(CalcT4(env, cable, args).T4a, r.T4a);
}

// The medium starts from the temperatures of duct and cable, 40 and 60 degrees. Its 0.3095 is a
// little below the 0.3132 that the same medium has at their mean of 50 degrees, so the mean alone
// would not pass. With water in the duct the medium falls to 0.0535, while the PVC wall and the
// surroundings remain.
TEST_F(CalcT4Fixture, UnfilledDuctIteratesTheMediumTemperature)
{
    InDuct(dmPE);
    const RT4Result pe = CalcT4(env, cable, args);
    EXPECT_NEAR(pe.T4_dubbelaccent, 3.5 / (2 * Pi) * std::log(160.0 / 140.0), Tol);
    EXPECT_NEAR(pe.T4_accent, 0.30951608250904133, Tol);
    EXPECT_NEAR(pe.T4a, 0.8959434541692057, Tol);

    InDuct(dmPVCfilledWater);
    const RT4Result water = CalcT4(env, cable, args);
    EXPECT_NEAR(water.T4_accent, 0.05346283185670022, Tol);
    EXPECT_NEAR(water.T4a, 0.6930206565022081, Tol);
}

TEST_F(CalcT4Fixture, PipeTypeMediumAtMeanTemperatureWithoutWall)
{
    cable.SheConfig = scPipeType;
    cable.InsMat = imPaperMassIntGasPressure;
    cable.D_she_ext = 40.0;
    cable.t_2 = 1.0;
    // The medium lies between the pipe (the duct's temperature) and the cores' surface (the
    // armour's); the serving is the coating outside the pipe.
    args.thetaDuct = 50.0;
    args.thetaArm = 70.0;
    args.thetaServ = 45.0;
    const RT4Result r = CalcT4(env, cable, args);
    EXPECT_EQ(r.T4_dubbelaccent, 0.0);
    // The mean temperature is (50 + 70) / 2 = 60 degrees. With the serving's 45 degrees it would
    // be 47.5 and the value would come out higher.
    EXPECT_NEAR(r.T4_accent, 0.15099545742087042, Tol);
    // The medium reaches the rating through T2; the total is the surroundings.
    EXPECT_NEAR(r.T4a, ThreeCoreU20, Tol);

    // With armour the same.
    cable.ArmConfig = acCommon;
    // A value far out of range makes any use of the serving temperature show at once.
    args.thetaServ = 999.0;
    EXPECT_NEAR(CalcT4(env, cable, args).T4_accent, 0.15099545742087042, Tol);
}

// The laying sends the call to the air formula, which needs the temperature rise, T1 to T3 and the
// losses from args. When there is no usable rise, the failure has to come back through the status,
// and T4a must still be a finite number for callers that go on calculating.
TEST_F(CalcT4Fixture, CablesInAirGoToTheAirFormulaWithItsStatus)
{
    env.Lay = lNoSolar;
    args.laying = lNoSolar;
    args.airConfig = caSingle;
    args.De = 60.0;
    args.dTheta = 60.0;
    args.T1 = 0.6;
    args.T2 = 0.1;
    args.T3 = 0.08;
    args.lambda1 = 0.05;
    args.lambda2 = 0.2;
    args.Wd = 0.5;
    const RT4Result r = CalcT4(env, cable, args);
    EXPECT_EQ(r.status, T4StatusOk);
    EXPECT_NEAR(r.T4a, 0.4318369598963347, Tol);
    EXPECT_EQ(r.T4b, r.T4a);

    // The images switch applies to buried cables, so the failure must be the same with it on or
    // off.
    for (bool images : {false, true}) {
        args.images = images;
        args.dTheta = -5.0;
        args.Wd = 0.0;
        const RT4Result failed = CalcT4(env, cable, args);
        EXPECT_EQ(failed.status, T4StatusNoTemperatureRise) << images;
        EXPECT_TRUE(std::isfinite(failed.T4a)) << images;
    }
}

// The same cable gives 1.2875 with the images of its two neighbours and a lower value by itself.
// The 17.5359 is u for cable 2 of the trefoil, 2 x 876.79 / 100. With the switch off the
// neighbours are not part of the result.
TEST_F(CalcT4Fixture, ImagesSwitchSelectsTheImageMethod)
{
    Trefoil(200.0);
    cable = SingleCore();
    args.cableIndex = 2;
    args.count = 1;
    args.images = true;
    EXPECT_NEAR(CalcT4(env, cable, args).T4a, 1.2875420055818856, Tol);
    args.images = false;
    EXPECT_NEAR(
        CalcT4(env, cable, args).T4a,
        std::log(17.535898384862246 + std::sqrt(17.535898384862246 * 17.535898384862246 - 1.0)) /
            (2 * Pi),
        Tol);
}

// ---------------------------------------------------------------------------------------------
// Published reference values

std::vector<std::string> SplitCsv(const std::string &line)
{
    // Splits at commas without knowledge of quotes, so a field cannot contain a comma. An empty
    // last field is lost, since getline finds nothing after the final comma; the column count
    // check of the caller then stops the test.
    std::vector<std::string> fields;
    std::stringstream stream(line);
    std::string field;
    while (std::getline(stream, field, ',')) {
        fields.push_back(field);
    }
    return fields;
}

// Throws when the column does not exist or the text does not begin with a number, which fails the
// test. Columns that a quantity does not use may therefore stay empty.
double Field(const std::map<std::string, std::string> &row, const std::string &name)
{
    return std::stod(row.at(name));
}

TEST(ThermalReference, PublishedWorkedExamples)
{
    std::ifstream file(std::string(KELVO_TEST_DATA_DIR) + "/rating/thermal_reference_values.csv");
    ASSERT_TRUE(file.is_open());
    std::string line;
    std::vector<std::string> header;
    int checked = 0;
    while (std::getline(file, line)) {
        // Empty lines and lines starting with # may stand anywhere, also above the header. The
        // first other line is the header.
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const std::vector<std::string> fields = SplitCsv(line);
        if (header.empty()) {
            header = fields;
            continue;
        }
        // Without this check a short row would make the loop below read past the end of fields,
        // and a long one would silently lose values.
        ASSERT_EQ(fields.size(), header.size()) << line;
        std::map<std::string, std::string> row;
        for (std::size_t i = 0; i < header.size(); ++i) {
            row[header[i]] = fields[i];
        }
        const std::string quantity = row.at("quantity");
        const double expected = Field(row, "expected");
        const double tolerance = Field(row, "tolerance");

        double actual = 0.0;
        TKabeltype c = SingleCore();
        TDepthArray depth;
        if (quantity == "T4_trefoil_metal_sheath" || quantity == "T4_trefoil_non_metallic") {
            // The sheath alone selects between the metallic and the non-metallic trefoil formula.
            // The cable from SingleCore has no armour, which would otherwise also count as metal.
            c.SheMat = quantity == "T4_trefoil_metal_sheath" ? samAluminium : samNone;
            depth.fill(Field(row, "L_mm"));
            const double De = Field(row, "De_mm");
            // The diameter is passed for the spacing as well, so the cables touch. The three loss
            // factors are 0 because they have no influence on a trefoil.
            actual = CalcT4Buried(false, c, cSingleTrefoil, bBothEnds, depth, TXposArray{},
                                  Field(row, "rho"), De, De, 0.0, 0.0, 0.0)
                         .T4s;
        } else if (quantity == "T4_medium_PE_duct") {
            const RMediumConstants k = DuctConstants(10);
            actual =
                DuctMediumT4(k.U, k.V, k.Y, Field(row, "theta_m"), Field(row, "De_mm"), RBuis{});
        } else if (quantity == "T4_wall_PE_duct") {
            actual = DuctThermalResistivity(dmPE) / (2 * Pi) *
                     std::log(Field(row, "duct_ext_mm") / Field(row, "duct_int_mm"));
        } else if (quantity == "T3_unarmoured_PE") {
            // The conductor and insulation of SingleCore remain, but T3 depends here on the two
            // diameters and the PE serving alone.
            c.D_she_ext = Field(row, "D_she_ext_mm");
            c.D_ext = Field(row, "De_mm");
            actual = CalcT3(c);
        } else if (quantity == "h_three_touching_horizontal") {
            actual = HeatDissipationCoefficient(ca3TouchingH, Field(row, "De_mm"));
        } else {
            // A misspelt quantity stops the test instead of being passed over, so each row that is
            // read is also compared.
            FAIL() << "unknown quantity " << quantity;
        }
        EXPECT_NEAR(actual, expected, tolerance) << row.at("case") << " " << quantity;
        ++checked;
    }
    // Guards against a file that opens but holds no rows or too few, with which the loop would
    // otherwise pass without comparing anything.
    EXPECT_GE(checked, 6);
}

} // namespace
} // namespace kelvo
