/*
 * Checks the cable loss functions against numbers worked out by hand, from the d.c. resistance of
 * a conductor up to one whole loss evaluation. Small builders return a complete cable by value, a
 * test changes the few fields its case is about, calls one function and compares the result
 * through ExpectRel with a relative tolerance. The calls write into TResults and CableLosses
 * objects passed by reference, so many tests first fill the losses with -1 to see which factors a
 * call leaves alone. The flat-pair tests also build an environment that lists circuits, because
 * there the result depends on where the neighbours lie. The tests of CalcCableLosses at the end
 * repeat its steps one by one and expect the same figures, so they build on the tests above them.
 */
#include "rating/flatpair.h"
#include "rating/iec1_1.h"
#include "rating/iec1_2.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace kelvo {
namespace {

// Expected values below are worked out by hand from the loss formulas (inputs given with each
// case), to at least ten significant digits unless a case says otherwise.

constexpr double Pi = std::numbers::pi;
// Angular frequency at 50 Hz, 314.159 rad/s. The eddy-current and multi-core functions take omega,
// while SheathLossFactors, ArmourLossFactor and CalcCableLosses take the frequency itself, so
// mixing the two up compiles without complaint.
constexpr double Omega50 = 2.0 * Pi * 50.0;

// Compares with a tolerance that scales with the expected value: 7.54e-5 at 1e-12 may be off by
// 7.54e-17. For an expected 0 the tolerance shrinks to 1e-300, so in practice only an exact zero
// passes, and that is what the "no loss" rows rely on. The absolute value keeps the tolerance
// positive when the expected value is the -1 of a factor that was not written.
void ExpectRel(double actual, double expected, double rel, const char *what = "")
{
    EXPECT_NEAR(actual, expected, rel * std::fabs(expected) + 1e-300) << what;
}

// Single-core 630 mm2 copper XLPE cable with an aluminium sheath (76 kV to earth).
TKabeltype SingleCore()
{
    // The dimensions tie in with the sheath constants further down: the mean sheath diameter is 70
    // - 1.4 = 68.6 mm. Unom stays below the 127 kV from which XLPE counts its dielectric loss, so
    // a test that wants such a loss has to raise it. Changing a dimension here moves many expected
    // values below, so a test should rather change its own copy.
    TKabeltype c;
    c.Naam = "1x630 Cu XLPE Al";
    c.Unom = 76000.0;
    c.n_cond = 1;
    c.CondConfig = ccRound;
    c.CondType = ctStranded;
    c.CondMat = cmCu;
    c.InsMat = imXLPEUnfilled;
    c.ScreenMat = scrNone;
    c.SheMat = samAluminium;
    c.SheConfig = scSeparate;
    c.ArmMat = samNone;
    c.ArmConfig = acNone;
    c.ArmType = atNone;
    c.ArmLay = alNone;
    c.OilDuct = odNone;
    c.A_cond = 630;
    c.d_cond = 30.0;
    c.t_1 = 16.0;
    c.A_she = 300.0;
    c.t_she = 1.4;
    c.D_she_ext = 70.0;
    c.D_ext = 75.0;
    return c;
}

// Three-core cable with round conductors under a common lead sheath.
TKabeltype ThreeCore()
{
    // The mean sheath diameter of this cable is 50 - 2 = 48 mm, the d that the multi-core tests
    // pass. No sheath cross-section is set, and those tests give the sheath resistance as an
    // argument instead. Rows with sector or oval conductors override the shape and add the sizes
    // their shape needs.
    TKabeltype c;
    c.Naam = "3x150 Cu";
    c.Unom = 6350.0;
    c.n_cond = 3;
    c.CondConfig = ccRound;
    c.CondType = ctStranded;
    c.CondMat = cmCu;
    c.InsMat = imPaperMassImpregnated;
    c.ScreenMat = scrNone;
    c.SheMat = samLead;
    c.SheConfig = scCommon;
    c.ArmMat = samNone;
    c.ArmConfig = acNone;
    c.ArmType = atNone;
    c.ArmLay = alNone;
    c.OilDuct = odNone;
    c.A_cond = 150;
    c.d_cond = 14.0;
    c.t_1 = 3.4;
    c.t_she = 2.0;
    c.D_she_ext = 50.0;
    c.Doga = 40.0;
    return c;
}

// SingleCore with a compacted aluminium conductor.
TKabeltype CompactAluminium()
{
    // Only the metal and the construction change, the 630 mm2 and all dimensions stay. That is
    // enough to select the aluminium temperature coefficient and a kp of 0.8: an own resistance of
    // 0.05 Ohm/km at 70 degC becomes 5e-5 * (1 + 0.00403 * 50) = 6.0075e-5 Ohm/m.
    TKabeltype c = SingleCore();
    c.CondMat = cmAl;
    c.CondType = ctCompact;
    return c;
}

// ---------------------------------------------------------------------------------------------
// Conductor d.c. resistance

TEST(ConductorRdc, TableValuesAndRhoOverAFallback)
{
    // A and wireType are the arguments of the lookup, expected is in Ohm/m although conductor
    // tables usually list Ohm/km.
    struct Case {
        bool aluminium;
        int A;
        int wireType;
        double expected; // Ohm/m
    };
    // The rows pair sizes found in the table with sizes that fall back to resistivity over area.
    // Copper of 37 mm2 gives 1.7241e-8 / 37e-6 = 4.66e-4 Ohm/m. The fallback depends on the wire
    // type too: 800 mm2 is in the column of type 1 but not in that of type 2, where 1.7241e-8 /
    // 8e-4 = 2.155e-5 is expected.
    const Case cases[] = {
        {false, 240, 0, 7.54e-5},
        {false, 240, 1, 7.62e-5},
        {false, 800, 1, 2.24e-5},
        {false, 50, 2, 3.86e-4},
        {false, 630, 3, 2.92e-5},
        {false, 800, 2, 1.7241e-8 / 8e-4},    // not a class 5 size: rho/A
        {false, 3500, 0, 1.7241e-8 / 3.5e-3}, // beyond the copper column
        {false, 37, 0, 1.7241e-8 / 37e-6},    // not a standard size
        {false, 240, 7, 7.54e-5},             // unknown wire type counts as 0
        {false, 240, -1, 7.54e-5},
        {true, 3500, 0, 8.5e-6},
        {true, 240, 3, 1.25e-4},          // aluminium ignores the wire type
        {true, 37, 0, 2.8264e-8 / 37e-6}, // aluminium fallback resistivity
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.aluminium ? "Al " : "Cu ") << c.A << " type " << c.wireType);
        // The aluminium lookup has no wire type argument, so the wireType of an aluminium row is
        // not used beyond the trace message.
        const double r = c.aluminium ? ConductorRdcAl(c.A) : ConductorRdcCu(c.A, c.wireType);
        ExpectRel(r, c.expected, 1e-12);
    }
}

// Splits at every comma and knows no quoting, so a quoted text with a comma in it would come
// apart. An empty cell in the middle is kept, but one after a trailing comma is lost: "a,,b" gives
// three cells and "a,b," gives two. The caller's check on six cells catches a row that comes out
// short.
std::vector<std::string> SplitCsv(const std::string &line)
{
    std::vector<std::string> cells;
    std::stringstream in(line);
    std::string cell;
    while (std::getline(in, cell, ',')) {
        cells.push_back(cell);
    }
    return cells;
}

// Reads its expected values from a data file, so a size can be added there without touching the
// code. Cells used, in order: metal, conductor class, coating, size in mm2, resistance in Ohm/km
// and the relative tolerance of that row.
TEST(ConductorRdc, MatchesPublishedStandardValues)
{
    std::ifstream file(std::string(KELVO_TEST_DATA_DIR) + "/rating/losses_iec60228_rdc.csv");
    // An ASSERT rather than an EXPECT: without the file the loop below would read nothing, and the
    // row count would be the only sign that something is amiss.
    ASSERT_TRUE(file.is_open());
    std::string line;
    bool header = true;
    int rows = 0;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        // The first line that is neither empty nor a # line is the header and is skipped once.
        // Comment lines may stand before it or between the rows.
        if (header) {
            header = false;
            continue;
        }
        const std::vector<std::string> cells = SplitCsv(line);
        // Stops the test before the cells are indexed, since cells[5] of a shorter row would read
        // past the end of the vector. The row itself is printed to show which one is malformed.
        ASSERT_EQ(cells.size(), 6u) << line;
        const int cls = std::stoi(cells[1]);
        const bool coated = cells[2] == "coated";
        const int A = std::stoi(cells[3]);
        // The file lists Ohm/km and the lookups return Ohm/m.
        const double expected = std::stod(cells[4]) / 1000.0;
        const double tolerance = std::stod(cells[5]);
        double r = 0.0;
        if (cells[0] == "Al") {
            r = ConductorRdcAl(A);
        } else {
            // Builds the wire type from two properties: class 5 counts 2 and a coating counts 1,
            // so plain class 5 is 2 and coated class 5 is 3. A class other than 5 falls in the 0
            // or 1 column. A metal cell other than "Al" ends up here as well.
            r = ConductorRdcCu(A, (cls == 5 ? 2 : 0) + (coated ? 1 : 0));
        }
        ExpectRel(r, expected, tolerance, line.c_str());
        ++rows;
    }
    // Keeps the test from passing on a file that holds only a header or comments: at least eleven
    // rows must have been compared.
    EXPECT_GT(rows, 10);
}

// ---------------------------------------------------------------------------------------------
// Skin and proximity coefficients

TEST(SkinProximityCoefficients, RulesByMaterialShapeConstructionAndInsulation)
{
    struct Case {
        const char *name;
        TCondMat mat;
        TCondConfig shape;
        TCondType type;
        TInsMat ins;
        double ks, kp;
    };
    // The choice depends on the four fields together. Paper brings kp to 0.8 for a stranded or
    // compacted copper conductor but not for a solid one, and paper with external gas pressure
    // does not count as paper here. Rows that expect 1.0 and 1.0 are combinations that get no
    // reduction, such as a Milliken conductor with PVC or of oval shape, so a rule that is made
    // too broad shows up in them.
    const Case cases[] = {
        {"Cu round stranded paper", cmCu, ccRound, ctStranded, imPaperOFSelfContained, 1.0, 0.8},
        {"Cu round compact paper", cmCu, ccRound, ctCompact, imPaperPreIntGasPressure, 1.0, 0.8},
        {"Cu round stranded XLPE", cmCu, ccRound, ctStranded, imXLPEUnfilled, 1.0, 1.0},
        {"Cu round solid paper", cmCu, ccRound, ctSolid, imPaperMassImpregnated, 1.0, 1.0},
        {"external gas pressure is no paper", cmCu, ccRound, ctStranded, imPaperExternalGasPressure,
         1.0, 1.0},
        {"Cu Milliken paper", cmCu, ccRound, ctMilliken, imPaperOilPressure, 0.435, 0.37},
        {"Cu Milliken XLPE", cmCu, ccRound, ctMilliken, imXLPEFilled, 0.8, 0.37},
        {"Cu Milliken PVC", cmCu, ccRound, ctMilliken, imPVC, 1.0, 1.0},
        {"Cu Milliken insulated XLPE", cmCu, ccRound, ctMillikenInsulated, imXLPEUnfilled, 0.35,
         0.2},
        {"Cu Milliken insulated paper", cmCu, ccRound, ctMillikenInsulated, imPaperMassImpregnated,
         1.0, 1.0},
        {"Cu Milliken bare uni EPR", cmCu, ccRound, ctMillikenBareUni, imEPR, 0.62, 0.37},
        {"Cu Milliken bare bi PE", cmCu, ccRound, ctMillikenBareBi, imPE, 0.8, 0.37},
        {"Cu sector paper", cmCu, ccSector, ctStranded, imPaperMassImpregnated, 1.0, 0.8},
        {"Cu sector XLPE", cmCu, ccSector, ctStranded, imXLPEUnfilled, 1.0, 1.0},
        {"Cu oval Milliken XLPE", cmCu, ccOval, ctMilliken, imXLPEUnfilled, 1.0, 1.0},
        {"Al round compact XLPE", cmAl, ccRound, ctCompact, imXLPEUnfilled, 1.0, 0.8},
        {"Al round Milliken bare bi", cmAl, ccRound, ctMillikenBareBi, imXLPEUnfilled, 0.25, 0.15},
        {"Al round Milliken paper", cmAl, ccRound, ctMilliken, imPaperOFSelfContained, 0.25, 0.15},
        {"Al sector", cmAl, ccSector, ctStranded, imPaperMassImpregnated, 1.0, 1.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new cable for each row, so the conductor has no oil duct and no setting of the row
        // before is carried over.
        TKabeltype cable = SingleCore();
        cable.CondMat = c.mat;
        cable.CondConfig = c.shape;
        cable.CondType = c.type;
        cable.InsMat = c.ins;
        const SkinProximity k = SkinProximityCoefficients(cable);
        EXPECT_DOUBLE_EQ(k.ks, c.ks);
        EXPECT_DOUBLE_EQ(k.kp, c.kp);
    }
}

// Takes one cable through the three sources of the coefficients in their order of precedence: the
// construction's rule, the rule for a conductor with an internal duct, and the cable's own values
// on top.
TEST(SkinProximityCoefficients, HollowConductorAndOwnValuesOverride)
{
    TKabeltype cable = SingleCore();
    cable.CondType = ctMilliken; // 0.8 / 0.37 before the hollow conductor rule
    cable.OilDuct = odInternal;
    cable.A_cond = 1000;
    cable.d_int_cond = 14.0;
    SkinProximity k = SkinProximityCoefficients(cable);
    // The equivalent conductor around the 14 mm duct has a diameter of sqrt(4 * 1000 / pi + 14^2)
    // = 38.33 mm. With it ks = (38.33 - 14) / (38.33 + 14) * ((38.33 + 28) / (38.33 + 14))^2 =
    // 0.4649 * 1.6066 = 0.747, and kp goes from the Milliken 0.37 to 0.8.
    EXPECT_NEAR(k.ks, 0.746988463332, 1e-11);
    EXPECT_DOUBLE_EQ(k.kp, 0.8);

    // The duct is still there, so these values show that an own coefficient wins from the hollow
    // conductor rule and not just from the table of constructions.
    cable.Eigen_ks = 0.5;
    cable.Eigen_kp = 0.6;
    k = SkinProximityCoefficients(cable);
    EXPECT_DOUBLE_EQ(k.ks, 0.5);
    EXPECT_DOUBLE_EQ(k.kp, 0.6);

    cable.Eigen_ks = 0.0;  // zero keeps the rule's value
    cable.Eigen_kp = -1.0; // a negative value is ignored too
    k = SkinProximityCoefficients(cable);
    EXPECT_NEAR(k.ks, 0.746988463332, 1e-11);
    EXPECT_DOUBLE_EQ(k.kp, 0.8);
}

// ---------------------------------------------------------------------------------------------
// A.c. resistance

struct AcCase {
    // One conductor with its conditions and the four results expected. The cable comes from a
    // function because each row starts from a builder and alters it. Rdc is the resistance at
    // thetaC, not at 20 degC: 7.54e-5 * (1 + 0.00393 * 70) = 9.614254e-5 Ohm/m in the first row.
    const char *name;
    std::function<TKabeltype()> cable;
    double thetaC, s, f;
    int wireType;
    double Rdc, ys, yp, Rac;
};

TEST(CalcAcResistance, ResistanceSkinAndProximityByConstruction)
{
    // Except in the pipe-type row, Rac = Rdc * (1 + ys + yp): 9.614254e-5 * 1.0123756 = 9.73324e-5
    // in the first row. The pipe-type row multiplies both effects by 1.5: 4.594947e-5 * (1 + 1.5 *
    // 0.091702) = 5.22700e-5. The three-core rows pass a spacing of 999 mm, which would make the
    // proximity effect all but vanish if it were used, so their yp shows that the spacing came
    // from the cable's own dimensions.
    const AcCase cases[] = {
        {"240 Cu XLPE single-core at 90 degC, s 60",
         [] {
             TKabeltype c = SingleCore();
             c.A_cond = 240;
             c.d_cond = 18.4;
             return c;
         },
         90.0, 60.0, 50.0, 0, 9.614254e-05, 0.00883500544451, 0.00354058864622, 9.73323610499e-05},
        {"240 Cu paper single-core at 65 degC (kp 0.8), s 45",
         [] {
             TKabeltype c = SingleCore();
             c.A_cond = 240;
             c.d_cond = 18.4;
             c.InsMat = imPaperOFSelfContained;
             return c;
         },
         65.0, 45.0, 50.0, 0, 8.873449e-05, 0.0103590395006, 0.00479997154284, 9.00796171138e-05},
        {"630 Al compact (alpha 0.00403, kp 0.8), s 80",
         [] {
             TKabeltype c = CompactAluminium();
             c.d_cond = 30.2;
             return c;
         },
         90.0, 80.0, 50.0, 2, 6.013049e-05, 0.0223407041395, 0.00860022486161, 6.19909832219e-05},
        {"own Rdc 0.05 Ohm/km overrides the table, aluminium coefficient",
         [] {
             TKabeltype c = CompactAluminium();
             c.Eigen_Rdc = 0.05;
             return c;
         },
         70.0, 80.0, 50.0, 0, 6.0075e-05, 0.0223812551634, 0.00850022853051, 6.19302051329e-05},
        {"3-core belted sector paper: spacing from the cable, not from s",
         [] {
             TKabeltype c = ThreeCore();
             c.CondConfig = ccSector;
             c.SheConfig = scBelted;
             c.A_cond = 185;
             c.t_1 = 4.6;
             c.t_she = 2.4;
             c.D_she_ext = 60.0;
             c.Doga = 50.0;
             return c;
         },
         65.0, 999.0, 50.0, 0, 0.000116625835, 0.00601773615579, 0.00758614559881,
         0.000118212399069},
        {"3-core SL oval XLPE",
         [] {
             TKabeltype c = ThreeCore();
             c.CondConfig = ccOval;
             c.SheConfig = scSL;
             c.InsMat = imXLPEUnfilled;
             c.d_cond_ma = 20.0;
             c.d_cond_mi = 16.0;
             c.d_cond = 18.0;
             c.D_she_ext = 45.0;
             return c;
         },
         90.0, 999.0, 50.0, 0, 0.0001581124, 0.00328129366756, 0.00170015828924, 0.000158900029324},
        {"3-core separate sheaths round XLPE: spacing dx + 2 t1",
         [] {
             TKabeltype c = ThreeCore();
             c.SheConfig = scSeparate;
             c.InsMat = imXLPEUnfilled;
             c.A_cond = 240;
             c.d_cond = 20.0;
             c.t_1 = 5.5;
             return c;
         },
         90.0, 999.0, 50.0, 0, 9.614254e-05, 0.00883500544451, 0.0160400233782, 9.85340884536e-05},
        {"pipe-type paper at 60 Hz: 1.5 (ys + yp)",
         [] {
             TKabeltype c = ThreeCore();
             c.SheConfig = scPipeType;
             c.InsMat = imPaperOilPressure;
             c.A_cond = 500;
             c.d_cond = 26.5;
             c.t_1 = 12.0;
             return c;
         },
         85.0, 999.0, 60.0, 0, 4.594947e-05, 0.0536853024262, 0.0380166914207, 5.22699570228e-05},
        {"2000 Cu Milliken XLPE: skin 2.8 < xs <= 3.8",
         [] {
             TKabeltype c = SingleCore();
             c.A_cond = 2000;
             c.CondType = ctMilliken;
             c.d_cond = 55.0;
             return c;
         },
         90.0, 110.0, 50.0, 0, 1.14759e-05, 0.304810450636, 0.0690040798437, 1.57657581703e-05},
        {"2500 Cu at 60 Hz: skin xs > 3.8",
         [] {
             TKabeltype c = SingleCore();
             c.A_cond = 2500;
             c.d_cond = 60.0;
             return c;
         },
         90.0, 120.0, 60.0, 0, 9.18072e-06, 0.701697845001, 0.222394726102, 1.76645551494e-05},
    };
    for (const AcCase &c : cases) {
        SCOPED_TRACE(c.name);
        TResults results;
        const TKabeltype cable = c.cable();
        // The resistance comes back as the return value and is recorded in results together with
        // the parts it was made of, so both are compared.
        const double Rac = CalcAcResistance(results, cable, c.thetaC, c.s, c.f, c.wireType);
        ExpectRel(Rac, c.Rac, 1e-9, "Rac");
        ExpectRel(results.Rac, c.Rac, 1e-9, "results.Rac");
        ExpectRel(results.Rdc, c.Rdc, 1e-9, "Rdc");
        ExpectRel(results.ys, c.ys, 1e-9, "ys");
        ExpectRel(results.yp, c.yp, 1e-9, "yp");
        // The coefficients recorded must be those of the rule function for the same cable, so that
        // the figures reported explain the resistance beside them.
        const SkinProximity k = SkinProximityCoefficients(cable);
        EXPECT_DOUBLE_EQ(results.ks, k.ks);
        EXPECT_DOUBLE_EQ(results.kp, k.kp);
    }
}

TEST(CalcAcResistance, SkinFormulaOnBothSidesOfItsThresholds)
{
    // Own resistance 0.01 Ohm/km at 20 degC, ks = 1: xs^2 = 8 pi f 1e-7 / 1e-5, so f sets xs.
    struct Case {
        double f, ys;
    };
    // Each row sits 0.01 from a threshold, on one side or the other. For the first, 8 pi * 30.972
    // * 1e-7 / 1e-5 = 7.784, so xs = 2.79 and xs^4 = 60.59, which gives ys = 60.59 / (192 + 0.8 *
    // 60.59) = 0.25197. For the last, 0.354 * 3.81 - 0.733 = 0.61574.
    const Case cases[] = {
        {30.971949813, 0.251970153533}, // xs = 2.79: xs^4 / (192 + 0.8 xs^4)
        {31.4175836537, 0.25881343},    // xs = 2.81: quadratic
        {57.1529379517, 0.60561583},    // xs = 3.79: quadratic
        {57.7577267354, 0.61574},       // xs = 3.81: linear
    };
    // The own resistance is given in Ohm/km. With the conductor at 20 degC in the call below, the
    // temperature correction is 1 and the resistance stays exactly 1e-5 Ohm/m, so that the
    // frequency alone sets xs.
    TKabeltype cable = SingleCore();
    cable.Eigen_Rdc = 0.01;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.f);
        TResults results;
        CalcAcResistance(results, cable, 20.0, 60.0, c.f, 0);
        EXPECT_NEAR(results.ys, c.ys, 1e-9);
    }
}

// The three forms meet at xs = 2.8 and 3.8 with steps of 0.001 and 0.0065 in ys, which once left
// a conductor whose temperature put xs there without a steady state (two flat 150 kV circuits of
// 1600 mm² Milliken conductors, their solves switching by 6 mK at every step). Across each
// threshold ys now runs on without a step, the forms' own values outside xs +- 0.01.
TEST(CalcAcResistance, SkinEffectCrossesItsThresholdsWithoutAJump)
{
    TKabeltype cable = SingleCore();
    cable.Eigen_Rdc = 0.01;
    // Turns the relation round to aim at a given xs: f = xs^2 * 1e-5 / (8 pi * 1e-7), so xs = 2.8
    // asks for 31.19 Hz. It holds only for ks = 1, a resistance of 1e-5 Ohm/m and a conductor at
    // 20 degC.
    const auto ysAt = [&](double xs) {
        TResults results;
        CalcAcResistance(results, cable, 20.0, 60.0, xs * xs * 1e-5 / (8.0 * Pi * 1e-7), 0);
        return results.ys;
    };
    for (const double threshold : {2.8, 3.8}) {
        SCOPED_TRACE(threshold);
        // The sweep runs from 0.05 below the threshold to 0.05 above it, 2000 steps of 5e-5. The
        // range from -0.01 to +0.01 in which the forms are joined takes up 400 of those steps.
        double last = ysAt(threshold - 0.05);
        for (int step = 1; step <= 2000; ++step) {
            const double xs = threshold - 0.05 + 5e-5 * step;
            // Consecutive values are compared, so a jump shows wherever in the range it falls. The
            // bound of 2e-4 leaves room for the natural slope, 0.354 * 5e-5 = 1.8e-5 a step in the
            // linear form, yet lies well under the smaller of the two old steps, 0.001.
            const double ys = ysAt(xs);
            // The forms themselves move by about 3E-5 per step here.
            EXPECT_LE(std::abs(ys - last), 2e-4) << "xs " << xs;
            last = ys;
        }
    }
    // Both points lie 0.015 from their threshold, just outside the joining range, and must give
    // the plain form to 1e-12: 0.2505 at 2.785 and 0.354 * 3.815 - 0.733 = 0.61751 at 3.815. A
    // wider joining range would pass the sweep above but fail here.
    EXPECT_NEAR(ysAt(2.785), std::pow(2.785, 4) / (192.0 + 0.8 * std::pow(2.785, 4)), 1e-12);
    EXPECT_NEAR(ysAt(3.815), 0.354 * 3.815 - 0.733, 1e-12);
}

// At 0 Hz both effects must be exactly zero and the a.c. resistance equal to the d.c. one bit for
// bit, which the double comparisons demand. At 90 degC that is 2.83e-5 * 1.2751 = 3.6085e-5 Ohm/m.
TEST(CalcAcResistance, DirectCurrentHasNoSkinOrProximityEffect)
{
    TResults results;
    const double Rac = CalcAcResistance(results, SingleCore(), 90.0, 140.0, 0.0, 0);
    EXPECT_DOUBLE_EQ(results.ys, 0.0);
    EXPECT_DOUBLE_EQ(results.yp, 0.0);
    EXPECT_DOUBLE_EQ(Rac, results.Rdc);
    ExpectRel(Rac, 2.83e-5 * (1.0 + 0.00393 * 70.0), 1e-12);
}

// ---------------------------------------------------------------------------------------------
// Dielectric

TEST(DielectricConstants, VoltageDependentValuesOnBothSidesOfTheirSteps)
{
    struct Case {
        TInsMat material;
        double U0, eps, tanDelta, limit;
    };
    // The rows come in pairs around each voltage step, 35999 and 36000 V for example, which fixes
    // that a step belongs to the higher range. limit is the voltage from which the dielectric loss
    // is counted. A material without data returns zeros for all three, from which no capacitance
    // and no loss can follow.
    const Case cases[] = {
        {imPaperOFSelfContained, 35999.0, 3.6, 0.0035, 63500.0},
        {imPaperOFSelfContained, 36000.0, 3.6, 0.0033, 63500.0},
        {imPaperOFSelfContained, 86999.0, 3.6, 0.0033, 63500.0},
        {imPaperOFSelfContained, 87000.0, 3.5, 0.0030, 63500.0},
        {imPaperOFSelfContained, 159999.0, 3.5, 0.0030, 63500.0},
        {imPaperOFSelfContained, 160000.0, 3.5, 0.0028, 63500.0},
        {imEPR, 17999.0, 3.0, 0.02, 63500.0},
        {imEPR, 18000.0, 3.0, 0.005, 63500.0},
        {imXLPEUnfilled, 17999.0, 2.5, 0.004, 127000.0},
        {imXLPEUnfilled, 18000.0, 2.5, 0.001, 127000.0},
        {imPaperPreIntGasPressure, 50000.0, 3.4, 0.0045, 63500.0},
        {imHTPE, 50000.0, 2.5, 0.0003, 127000.0},
        {imPolychloroprene, 50000.0, 0.0, 0.0, 0.0},
        {imNone, 50000.0, 0.0, 0.0, 0.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.material) << " at " << c.U0);
        const DielectricData d = DielectricConstants(c.material, c.U0);
        EXPECT_DOUBLE_EQ(d.epsilon, c.eps);
        EXPECT_DOUBLE_EQ(d.tanDelta, c.tanDelta);
        EXPECT_DOUBLE_EQ(d.limit, c.limit);
    }
}

// Capacitance and loss are tested apart: the capacitance is reported at any voltage and frequency,
// the loss only from the voltage limit up and above 0 Hz. At the limit itself the loss already
// counts, hence the rows at 126999 and 127000 V.
TEST(CalcDielectricLoss, CapacitanceByShapeAndLossAboveTheVoltageLimit)
{
    struct Case {
        const char *name;
        std::function<TKabeltype()> cable;
        double f, C, Wd;
    };
    // The expected capacitance follows from insulation between 30.5 and 62.5 mm: 68 - 2 * 2.5 = 63
    // mm inside the sheath leaves 1 mm of diameter beyond 30 + 2 * 16, shared by the layers on
    // both sides. 2.5 / (18 * ln(62.5 / 30.5)) = 0.19359 nF/m. At 127 kV the loss is 314.159 *
    // 1.9359e-10 * 127000^2 * 0.001 = 0.98093 W/m.
    const auto xlpe = [](double Unom) {
        TKabeltype c = SingleCore();
        c.D_she_ext = 68.0;
        c.t_she = 2.5;
        c.Unom = Unom;
        return c;
    };
    // A sector conductor is taken as the round one of equal area: sqrt(4 * 95 / pi) = 10.998 mm,
    // and 17.798 mm over 3.4 mm of insulation. With a permittivity of 8 that gives 8 / (18 *
    // ln(17.798 / 10.998)) = 0.9233 nF/m. The d_cond inherited from ThreeCore plays no part in it.
    const auto pvcSector = [](double Unom) {
        TKabeltype c = ThreeCore();
        c.SheConfig = scSeparate;
        c.InsMat = imPVC;
        c.Unom = Unom;
        c.CondConfig = ccSector;
        c.A_cond = 95;
        c.t_1 = 3.4;
        return c;
    };
    const Case cases[] = {
        {"XLPE below its limit", [&] { return xlpe(6350.0); }, 50.0, 1.93589587213e-10, 0.0},
        {"XLPE just below its limit", [&] { return xlpe(126999.0); }, 50.0, 1.93589587213e-10, 0.0},
        {"XLPE at its limit", [&] { return xlpe(127000.0); }, 50.0, 1.93589587213e-10,
         0.98093291716},
        {"XLPE at 0 Hz", [&] { return xlpe(127000.0); }, 0.0, 1.93589587213e-10, 0.0},
        {"oval EPR",
         [] {
             TKabeltype c = SingleCore();
             c.InsMat = imEPR;
             c.Unom = 64000.0;
             c.CondConfig = ccOval;
             c.d_cond_ma = 24.0;
             c.d_cond_mi = 18.0;
             c.t_1 = 10.0;
             c.d_she_mi = 45.0;
             c.t_she = 2.0;
             return c;
         },
         50.0, 2.59194212639e-10, 1.667650835},
        {"PVC sector at its limit", [&] { return pvcSector(6000.0); }, 50.0, 9.23290920658e-10,
         1.04421743045},
        {"PVC sector just below its limit", [&] { return pvcSector(5999.0); }, 50.0,
         9.23290920658e-10, 0.0},
        {"oil-filled paper at 87 kV, 60 Hz",
         [] {
             TKabeltype c = SingleCore();
             c.InsMat = imPaperOFSelfContained;
             c.Unom = 87000.0;
             c.D_she_ext = 68.0;
             c.t_she = 2.5;
             return c;
         },
         60.0, 2.71025422098e-10, 2.32006903713},
        {"belted cable without screen has no capacitance",
         [] {
             TKabeltype c = ThreeCore();
             c.SheConfig = scBelted;
             c.InsMat = imXLPEFilled;
             c.Unom = 200000.0;
             return c;
         },
         50.0, 0.0, 0.0},
        {"no insulation material",
         [] {
             TKabeltype c = SingleCore();
             c.InsMat = imNone;
             return c;
         },
         50.0, 0.0, 0.0},
        {"missing insulation thickness gives no capacitance instead of an infinite one",
         [] {
             TKabeltype c = ThreeCore();
             c.SheConfig = scSeparate;
             c.InsMat = imPVC;
             c.CondConfig = ccSector;
             c.A_cond = 95;
             c.t_1 = 0.0;
             return c;
         },
         50.0, 0.0, 0.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TResults results;
        // A value that no cable can have. The rows that expect 0 then show that the call writes a
        // zero, rather than leaving a field that happened to be zero already.
        results.Capaciteit = -1.0;
        const double Wd = CalcDielectricLoss(results, c.cable(), c.f);
        ExpectRel(results.Capaciteit, c.C, 1e-9, "C");
        ExpectRel(Wd, c.Wd, 1e-9, "Wd");
    }

    // A screened belted cable is computed.
    TKabeltype screened = ThreeCore();
    // The counterpart of the row without a screen, which gives exactly 0. Only the sign of the
    // capacitance is checked here, not its value.
    screened.SheConfig = scBelted;
    screened.ScreenMat = scrCuTape;
    TResults results;
    CalcDielectricLoss(results, screened, 50.0);
    EXPECT_GT(results.Capaciteit, 0.0);
}

// ---------------------------------------------------------------------------------------------
// Sheath and armour resistance

TEST(SheathResistance, ResistanceAndDiametersBySheathKind)
{
    // Lead of 500 mm2 at 60 degC: 21.4e-8 / 500e-6 * (1 + 0.004 * 40) = 4.9648e-4 Ohm/m. The mean
    // diameter is the outer one less a single thickness, 70 - 2.5 = 67.5 mm, as half the thickness
    // comes off on either side.
    TKabeltype lead = SingleCore();
    lead.SheMat = samLead;
    lead.A_she = 500.0;
    lead.t_she = 2.5;
    lead.D_she_ext = 70.0;
    SheathDimensions sh = SheathResistance(lead, 60.0);
    ExpectRel(sh.Rs, 0.00049648, 1e-12);
    EXPECT_DOUBLE_EQ(sh.d, 67.5);
    EXPECT_DOUBLE_EQ(sh.Ds, 70.0);

    // A corrugated sheath takes its diameters from the corrugation: the mean of 80 and 90 mm is Ds
    // = 85, and less the thickness d = 83.5 mm. D_she_ext, still 70 from the builder, is ignored.
    // At 20 degC the temperature factor is 1, so Rs is plain resistivity over area.
    TKabeltype corrugated = SingleCore();
    corrugated.SheConfig = scCorrugated;
    corrugated.D_ot = 80.0;
    corrugated.D_oc = 90.0;
    corrugated.t_she = 1.5;
    sh = SheathResistance(corrugated, 20.0);
    EXPECT_DOUBLE_EQ(sh.d, 83.5);
    EXPECT_DOUBLE_EQ(sh.Ds, 85.0);
    ExpectRel(sh.Rs, 2.84e-8 / 300e-6, 1e-12);

    // Oval sheaths are replaced by round ones with the geometric mean of the axes: Ds = sqrt(30 *
    // 25) = 27.386 mm and d = sqrt((30 - 2) * (25 - 2)) = 25.377 mm. Both axes lose the thickness
    // before the root is taken, which differs slightly from Ds - 2.
    TKabeltype oval = ThreeCore();
    oval.CondConfig = ccOval;
    oval.SheConfig = scSL;
    oval.d_she_ma = 30.0;
    oval.d_she_mi = 25.0;
    oval.t_she = 2.0;
    sh = SheathResistance(oval, 20.0);
    EXPECT_NEAR(sh.d, 25.3771550809, 1e-9);
    EXPECT_NEAR(sh.Ds, 27.3861278753, 1e-9);

    // The same oval cores under one common sheath: the diameter now comes from D_she_ext, 50 - 2 =
    // 48 mm, and the two axes are left out of it.
    oval.SheConfig = scCommon; // a common sheath over oval cores is round
    sh = SheathResistance(oval, 20.0);
    EXPECT_DOUBLE_EQ(sh.d, 48.0);

    // Without a cross-section the division would be by zero. A resistance of 1e-10 Ohm/m takes its
    // place and still gets the temperature correction for aluminium at 70 degC, 1 + 0.00403 * 50 =
    // 1.2015, so later divisions by Rs stay finite.
    TKabeltype missing = SingleCore();
    missing.A_she = 0.0;
    sh = SheathResistance(missing, 70.0);
    ExpectRel(sh.Rs, 1.2015e-10, 1e-12);
}

TEST(ArmourResistance, AreaResistanceLayAndMeanDiameter)
{
    // Sixty wires of 3.15 mm have 60 * pi / 4 * 3.15^2 = 467.59 mm2, and at 60 degC RA = 13.8e-8 /
    // 467.59e-6 * 1.18 = 3.4826e-4 Ohm/m. dA treats the metal as a closed tube from 80 mm on:
    // sqrt(80^2 + 60 * 3.15^2) = 83.638 mm outside, mean 81.819. It is not simply 80 plus one
    // wire.
    TKabeltype steel = SingleCore();
    steel.ArmMat = samSteel;
    steel.ArmType = atWire;
    steel.ArmLay = alMediumLay; // steel is never doubled
    steel.n_wireOrTape = 60;
    steel.d_wire = 3.15;
    steel.D_arm_int = 80.0;
    ArmourDimensions arm = ArmourResistance(steel, 60.0);
    ExpectRel(arm.A, 467.586796579, 1e-11);
    ExpectRel(arm.RA, 0.000348256197975, 1e-11);
    ExpectRel(arm.dA, 81.8191044859, 1e-11);

    // Forty wires of 2 mm give 1.7241e-8 / 125.66e-6 * 1.1572 = 1.58767e-4 Ohm/m at 60 degC. For a
    // non-magnetic metal the lay changes this: medium and contact lay double it, long and short
    // lay leave it as it is.
    TKabeltype copper = SingleCore();
    copper.ArmMat = samCopper;
    copper.ArmType = atMixed; // mixed armour counts its wires
    copper.n_wireOrTape = 40;
    copper.d_wire = 2.0;
    copper.D_arm_int = 75.0;
    struct LayCase {
        TArmLay lay;
        double RA;
    };
    for (const LayCase &c :
         {LayCase{alLongLay, 0.000158767283031}, LayCase{alMediumLay, 0.000317534566062},
          LayCase{alShortLay, 0.000158767283031}, LayCase{alContactLay, 0.000317534566062}}) {
        copper.ArmLay = c.lay;
        ExpectRel(ArmourResistance(copper, 60.0).RA, c.RA, 1e-11);
    }

    // Tape takes its area directly from A_tape, without counting wires. An armour of type none has
    // area 0 even with A_tape still set, and its resistance is then reported as 0 instead of
    // infinite, so callers must read RA = 0 as no armour and not as a perfect conductor.
    TKabeltype tape = ThreeCore();
    tape.ArmMat = samSteel;
    tape.ArmType = atTape;
    tape.A_tape = 30.0;
    EXPECT_DOUBLE_EQ(ArmourArea(tape), 30.0);
    tape.ArmType = atNone;
    EXPECT_DOUBLE_EQ(ArmourArea(tape), 0.0);
    EXPECT_DOUBLE_EQ(ArmourResistance(tape, 60.0).RA, 0.0);

    // With separately armoured oval cores the armour lies on the bedding over the core: sqrt((30 +
    // 2 * 3) * (25 + 2 * 3)) = 33.407 mm. The tube rule makes that sqrt(33.407^2 + 50 * 2.5^2) =
    // 37.796 mm outside, with a mean of 35.601. The 999 would show at once if D_arm_int were still
    // used.
    TKabeltype pipe = ThreeCore();
    pipe.SheConfig = scPipeType;
    pipe.CondConfig = ccOval;
    pipe.ArmConfig = acSeparate;
    pipe.ArmMat = samSteel;
    pipe.ArmType = atWire;
    pipe.n_wireOrTape = 50;
    pipe.d_wire = 2.5;
    pipe.d_she_ma = 30.0;
    pipe.d_she_mi = 25.0;
    pipe.t_2 = 3.0;
    pipe.D_arm_int = 999.0; // replaced by the diameter over the oval core
    ExpectRel(ArmourResistance(pipe, 20.0).dA, 35.6010442775, 1e-11);
}

TEST(BondedEddyFactor, HandValue)
{
    // The arguments are the reactance X, the extra reactance Xm of the flat formation and the
    // sheath resistance Rs. M = 5e-5 / (1e-4 + 4e-5) = 0.3571 and N = 5e-5 / (1e-4 - 4e-5 / 3) =
    // 0.5769, so the factor is (4 M^2 N^2 + (M + N)^2) / (4 (M^2 + 1) (N^2 + 1)) = 1.0423 / 6.0113
    // = 0.17339.
    EXPECT_NEAR(BondedEddyFactor(1e-4, 4e-5, 5e-5), 0.173387036023, 1e-11);
}

// ---------------------------------------------------------------------------------------------
// Sheath loss factors of single-core circuits

// Aluminium sheath: Rs 1.2e-4 Ohm/m, d 68.6 mm, Ds 70 mm, t_she 1.4 mm; R 4e-5 Ohm/m; 50 Hz;
// m = 0.2618, gs = 1.00736, E = 6.186e-5. Trefoil s = 75 mm, flat s = 140 mm.
constexpr double SheRs = 1.2e-4;
// These values match the sheath of SingleCore, but are passed in by hand so that the loss factor
// tests do not depend on the resistance functions. The cable given along with them must keep the
// same thickness and metal, because the eddy formula reads those from the cable itself.
constexpr double SheD = 68.6;
constexpr double SheDs = 70.0;
constexpr double CondR = 4e-5;
// A loss factor cannot be negative, so a -1 that is still there after a call means that the call
// did not write the field.
constexpr double Untouched = -1.0;

// Marks the sheath factors only. Lambda2 keeps the default of the structure, and a test that wants
// to see whether it is written sets it to Untouched itself.
CableLosses StartLosses()
{
    CableLosses l;
    l.Lambda11 = l.Lambda13 = l.Lambda12 = Untouched;
    l.Lambda1.fill(Untouched);
    return l;
}

// One installation with its expected factors. lambda1 counts from 0 for cables 1 to 3, while
// Lambda1 in the losses counts from 1. The last three stand in the order 11, 13, 12, not in
// numerical order, and a row that gives Untouched for them expects that they are not written.
struct SheathCase {
    const char *name;
    TCableConfig formation;
    TBonding bonding;
    TPhaseSequence phases;
    TLay laying;
    TCondType condType;
    double ratioA, ratioB;
    double lambda1[3];
    double lambda11, lambda13, lambda12;
};

TEST(SheathLossFactors, EveryFormationBondingAndPhaseSequence)
{
    // Values shared by the rows, so that a row shows by name which formula it should end in. l11
    // and l13 are the outer cables with the plus and the minus sign, l12 the middle one: with X =
    // 8.8373e-5 and Xm = 4.3552e-5, X - Xm / 3 = 7.3856e-5 and l12 = 3 * 7.3856^2 / (12^2 +
    // 7.3856^2) = 0.8242.
    constexpr double te = 0.132062478356; // trefoil eddy factor
    constexpr double fe[3] = {0.0194576499494, 0.0702144382829, 0.0163774512689}; // flat, psRight
    constexpr double l11 = 1.71665470839, l13 = 1.15796454088, l12 = 0.824186863235;
    constexpr double U = Untouched;
    // In trefoil with both ends bonded, X = 4.9156e-5 and 3 / (1 + (1.2e-4 / X)^2) = 0.43107. A
    // Milliken conductor adds F times the eddy factor: 0.85631 * 0.13206 = 0.11309, together
    // 0.54415. For section ratios a and b the circulating part shrinks by (a^2 + b^2 + 1 - a - a b
    // - b) / (a + b + 1)^2: 0.19 / 9.61 = 0.019771 for 0.8 and 1.3, and 0 for equal sections,
    // which leaves the full eddy factor.
    const SheathCase cases[] = {
        {"trefoil, one point: eddy only",
         cSingleTrefoil,
         bSinglePoint,
         psRight,
         lBurriedNoDrying,
         ctStranded,
         1,
         1,
         {te, te, te},
         U,
         U,
         U},
        {"trefoil, cross-bonded: eddy only",
         cSingleTrefoil,
         bCrossbonded,
         psLeft,
         lBurriedNoDrying,
         ctStranded,
         1,
         1,
         {te, te, te},
         U,
         U,
         U},
        {"trefoil, both ends, stranded: circulating only",
         cSingleTrefoil,
         bBothEnds,
         psRight,
         lBurriedNoDrying,
         ctStranded,
         1,
         1,
         {0.431066473199, 0.431066473199, 0.431066473199},
         U,
         U,
         U},
        {"trefoil, both ends, Milliken: circulating + F eddy",
         cSingleTrefoil,
         bBothEnds,
         psRight,
         lBurriedNoDrying,
         ctMillikenBareBi,
         1,
         1,
         {0.544153049293, 0.544153049293, 0.544153049293},
         U,
         U,
         U},
        {"trefoil, ideal cross-bonding: reduction 0 leaves the eddy factor",
         cSingleTrefoil,
         bNonIdealCrossbonded,
         psRight,
         lBurriedNoDrying,
         ctStranded,
         1,
         1,
         {te, te, te},
         U,
         U,
         U},
        {"trefoil, non-ideal cross-bonding 0.8/1.3",
         cSingleTrefoil,
         bNonIdealCrossbonded,
         psRight,
         lBurriedNoDrying,
         ctStranded,
         0.8,
         1.3,
         {0.140585124548, 0.140585124548, 0.140585124548},
         U,
         U,
         U},
        {"trefoil, transposition: the trefoil's own circulating currents, as bonded at both ends",
         cSingleTrefoil,
         bTransposition,
         psRight,
         lBurriedNoDrying,
         ctStranded,
         1,
         1,
         {0.431066473199, 0.431066473199, 0.431066473199},
         U,
         U,
         U},
        {"trefoil, unbonded: eddy only",
         cSingleTrefoil,
         bNone,
         psRight,
         lBurriedNoDrying,
         ctStranded,
         1,
         1,
         {te, te, te},
         U,
         U,
         U},
        {"flat, one point, right: cable 1 leads",
         cSingleFlat,
         bSinglePoint,
         psRight,
         lBurriedNoDrying,
         ctStranded,
         1,
         1,
         {fe[0], fe[1], fe[2]},
         U,
         U,
         U},
        {"flat, cross-bonded, left: cable 3 leads",
         cSingleFlat,
         bCrossbonded,
         psLeft,
         lBurriedNoDrying,
         ctStranded,
         1,
         1,
         {fe[2], fe[1], fe[0]},
         U,
         U,
         U},
        {"flat, no sequence: cable 3 leads",
         cSingleFlat,
         bSinglePoint,
         psNone,
         lBurriedNoDrying,
         ctStranded,
         1,
         1,
         {fe[2], fe[1], fe[0]},
         U,
         U,
         U},
        {"flat, transposition, stranded",
         cSingleFlat,
         bTransposition,
         psRight,
         lBurriedNoDrying,
         ctStranded,
         1,
         1,
         {1.27105696422, 1.27105696422, 1.27105696422},
         U,
         U,
         U},
        {"flat, transposition, Milliken",
         cSingleFlat,
         bTransposition,
         psRight,
         lBurriedNoDrying,
         ctMilliken,
         1,
         1,
         {1.28227068701, 1.31152255225, 1.28049552432},
         U,
         U,
         U},
        {"flat, both ends, right: cable 1 minus sign",
         cSingleFlat,
         bBothEnds,
         psRight,
         lBurriedNoDrying,
         ctStranded,
         1,
         1,
         {l13, l12, l11},
         l11,
         l13,
         l12},
        {"flat, both ends, left: cable 1 plus sign",
         cSingleFlat,
         bBothEnds,
         psLeft,
         lBurriedPartialDrying,
         ctStranded,
         1,
         1,
         {l11, l12, l13},
         l11,
         l13,
         l12},
        {"flat, both ends, in the sun: all equal the largest",
         cSingleFlat,
         bBothEnds,
         psRight,
         lSolar,
         ctStranded,
         1,
         1,
         {l11, l11, l11},
         l11,
         l13,
         l12},
        {"flat, both ends, in the shade: all equal the largest",
         cSingleFlat,
         bBothEnds,
         psLeft,
         lNoSolar,
         ctStranded,
         1,
         1,
         {l11, l11, l11},
         l11,
         l13,
         l12},
        {"flat, both ends, Milliken",
         cSingleFlat,
         bBothEnds,
         psRight,
         lBurriedNoDrying,
         ctMillikenInsulated,
         1,
         1,
         {1.16905146044, 0.864194871964, 1.72598653855},
         l11,
         l13,
         l12},
        {"flat, non-ideal cross-bonding 0.8/1.3",
         cSingleFlat,
         bNonIdealCrossbonded,
         psRight,
         lBurriedNoDrying,
         ctStranded,
         0.8,
         1.3,
         {0.0423518500292, 0.0865094959327, 0.0503175547645},
         0.0197710718002 * l11,
         0.0197710718002 * l13,
         0.0197710718002 * l12},
        {"flat, unbonded: eddy only",
         cSingleFlat,
         bNone,
         psRight,
         lBurriedNoDrying,
         ctStranded,
         1,
         1,
         {fe[0], fe[1], fe[2]},
         U,
         U,
         U},
        {"three-core formation with a single-core type: nothing",
         cThreeCore,
         bBothEnds,
         psRight,
         lBurriedNoDrying,
         ctStranded,
         1,
         1,
         {U, U, U},
         U,
         U,
         U},
    };
    // An environment that lists no circuits, so the flat rows get the single circuit's formula and
    // no correction for a neighbour.
    const TOmgeving environment;
    for (const SheathCase &c : cases) {
        SCOPED_TRACE(c.name);
        TKabeltype cable = SingleCore();
        cable.CondType = c.condType;
        const double s = c.formation == cSingleTrefoil ? 75.0 : 140.0;
        // Rs and d are passed by reference and may be changed by the call, so they are set anew
        // for each row. These cables have no armour, and the checks at the end of the loop confirm
        // that both come back as they went in.
        double Rs = SheRs;
        double d = SheD;
        CableLosses losses = StartLosses();
        SheathLossFactors(environment, cable, c.laying, c.formation, c.bonding, c.ratioA, c.ratioB,
                          c.phases, SheDs, 70.0, 60.0, s, CondR, 50.0, 0, Rs, d, losses);
        for (int i = 1; i <= 3; ++i) {
            ExpectRel(losses.Lambda1[i], c.lambda1[i - 1], 1e-9, "lambda1");
        }
        ExpectRel(losses.Lambda11, c.lambda11, 1e-9, "lambda11");
        ExpectRel(losses.Lambda13, c.lambda13, 1e-9, "lambda13");
        ExpectRel(losses.Lambda12, c.lambda12, 1e-9, "lambda12");
        EXPECT_DOUBLE_EQ(Rs, SheRs);
        EXPECT_DOUBLE_EQ(d, SheD);
    }
}

// The circulating and the eddy part are stored separately and must add up to the total for each
// cable. A Milliken conductor is used because a stranded one bonded at both ends has no eddy part
// to add.
TEST(SheathLossFactors, PartsAddUpAndReactanceIsRecorded)
{
    const TOmgeving environment;
    TKabeltype cable = SingleCore();
    cable.CondType = ctMilliken;
    double Rs = SheRs;
    double d = SheD;
    CableLosses losses;
    SheathLossFactors(environment, cable, lBurriedNoDrying, cSingleFlat, bBothEnds, 1, 1, psRight,
                      SheDs, 70.0, 60.0, 140.0, CondR, 50.0, 0, Rs, d, losses);
    // Inductie holds a reactance in Ohm/m here: 2 * 314.159 * 1e-7 * ln(2 * 140 / 68.6) =
    // 8.8373e-5. F follows from it with M = 0.9096 and N = 1.6248 as 0.5698, the factor by which
    // the eddy part is checked below.
    EXPECT_NEAR(losses.Inductie, 8.837281715e-05, 1e-15);
    EXPECT_NEAR(losses.Lambda1accent[1], 1.15796454088, 1e-10);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NEAR(losses.Lambda1accent[i] + losses.Lambda1dubbelaccent[i], losses.Lambda1[i],
                    1e-14);
    }
    // Eddy part = F times the one-point eddy factor.
    EXPECT_NEAR(losses.Lambda1dubbelaccent[1], 0.569797461998 * 0.0194576499494, 1e-12);
}

// With no alternating field the sheath factors are written as 0, not left at their start value.
// Lambda11 is left alone, which shows that the formulas for bonding at both ends were not reached.
TEST(SheathLossFactors, ZeroFrequencyGivesNoSheathLoss)
{
    const TOmgeving environment;
    double Rs = SheRs;
    double d = SheD;
    CableLosses losses = StartLosses();
    SheathLossFactors(environment, SingleCore(), lBurriedNoDrying, cSingleFlat, bBothEnds, 1, 1,
                      psRight, SheDs, 70.0, 60.0, 140.0, CondR, 0.0, 0, Rs, d, losses);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_DOUBLE_EQ(losses.Lambda1[i], 0.0);
    }
    EXPECT_DOUBLE_EQ(losses.Lambda11, Untouched);
}

// A copper armour that runs along the cable shares the sheath's current, so the call itself
// replaces Rs and d by those of the pair. Callers must use the changed values afterwards. Only Rs
// and d are compared for the table, not the loss factors.
TEST(SheathLossFactors, NonMagneticArmourActsInParallelWithTheSheath)
{
    const TOmgeving environment;
    TKabeltype cable = SingleCore();
    cable.ArmMat = samCopper;
    cable.ArmType = atWire;
    cable.ArmConfig = acSeparate;
    cable.ArmLay = alLongLay;
    cable.n_wireOrTape = 40;
    cable.d_wire = 2.0;
    cable.D_arm_int = 75.0;

    struct Case {
        const char *name;
        TArmLay lay;
        TArmConfig config;
        TSAMat metal;
        double Rs, d;
    };
    const double RA = 0.000158767283031;
    // In parallel 1.2e-4 and 1.58767e-4 make 6.8344e-5 Ohm/m. The diameter becomes the root mean
    // square of both layers: sqrt((68.6^2 + 75.53^2) / 2) = 72.148 mm. With RA doubled by the
    // medium lay Rs is 8.709e-5, while the diameter stays the same. The three other rows must
    // leave both values as they were.
    const Case cases[] = {
        {"long lay", alLongLay, acSeparate, samCopper, 6.83440099446e-05, 72.1480406195},
        {"medium lay doubles RA", alMediumLay, acSeparate, samCopper,
         SheRs * 2 * RA / (SheRs + 2 * RA), 72.1480406195},
        {"short lay: not in parallel", alShortLay, acSeparate, samCopper, SheRs, SheD},
        {"armour over the laid-up cores: not here", alLongLay, acCommon, samCopper, SheRs, SheD},
        {"steel armour: not here", alLongLay, acSeparate, samSteel, SheRs, SheD},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        cable.ArmLay = c.lay;
        cable.ArmConfig = c.config;
        cable.ArmMat = c.metal;
        double Rs = SheRs;
        double d = SheD;
        CableLosses losses;
        SheathLossFactors(environment, cable, lBurriedNoDrying, cSingleFlat, bSinglePoint, 1, 1,
                          psRight, SheDs, 70.0, 60.0, 140.0, CondR, 50.0, 0, Rs, d, losses);
        ExpectRel(Rs, c.Rs, 1e-10, "Rs");
        ExpectRel(d, c.d, 1e-10, "d");
    }

    // An armour without metal cross-section carries no current: the sheath stays as it is.
    cable.ArmLay = alLongLay;
    // Undoes the settings of the last row of the table, steel among them, so that the missing
    // wires are the only reason for the sheath to stay as it is.
    cable.ArmConfig = acSeparate;
    cable.ArmMat = samCopper;
    // Without wires the armour's resistance is reported as 0. Put in parallel, that would make Rs
    // zero and m, which divides by Rs, infinite; the check on a finite factor guards against this.
    cable.n_wireOrTape = 0;
    double Rs = SheRs;
    double d = SheD;
    CableLosses losses;
    SheathLossFactors(environment, cable, lBurriedNoDrying, cSingleFlat, bSinglePoint, 1, 1,
                      psRight, SheDs, 70.0, 60.0, 140.0, CondR, 50.0, 0, Rs, d, losses);
    EXPECT_DOUBLE_EQ(Rs, SheRs);
    EXPECT_DOUBLE_EQ(d, SheD);
    EXPECT_TRUE(std::isfinite(losses.Lambda1[2]));
}

TEST(SheathEddyLossFactors, LeadSheathWithSmallMHasNoCorrectionTerms)
{
    const TOmgeving environment;
    TKabeltype cable = SingleCore();
    cable.SheMat = samLead;
    cable.t_she = 2.5;
    // m = omega / 4e-4 * 1e-7 = 0.0785 < 0.1: no Delta terms, no E.
    const TLambdaArray l = SheathEddyLossFactors(environment, cable, cSingleFlat, psRight, 0,
                                                 Omega50, 140.0, CondR, 70.0, 68.6, 4e-4);
    // With the corrections left out, the two outer cables are equal and the middle one has exactly
    // four times their factor. Rs / R = 10, m^2 / (1 + m^2) = 0.0061307, (68.6 / 280)^2 = 0.060025
    // and gs = 1.00427, so 10 * 1.00427 * 1.5 * 0.0061307 * 0.060025 = 0.0055435.
    EXPECT_NEAR(l[1], 0.00554346861184, 1e-14);
    EXPECT_NEAR(l[2], 0.0221738744474, 1e-13);
    EXPECT_NEAR(l[3], 0.00554346861184, 1e-14);
}

// The formula leaves its corrections (Delta1, Delta2, the (beta1 t)^4 term) out up to m = 0.1 and
// takes them in full above: read as written the factors jump there, and a cable whose sheath
// temperature brings m to 0.1 has no steady state (its losses switch with every step of the
// solve). Swept across m = 0.1 by the sheath's resistance, in trefoil and in flat formation, the
// factors run on without a step, never below the formula's value (of the trefoil, written out
// here), and at that value outside m = 0.098 to 0.102.
TEST(SheathEddyLossFactors, RunOnWithoutAStepWhereTheCorrectionsBegin)
{
    const TOmgeving environment;
    TKabeltype cable = SingleCore();
    cable.SheMat = samLead;
    cable.t_she = 2.5;
    // The pieces of the formula that do not depend on the sheath's resistance, worked out again
    // here so that the reference does not come from the function under test. For this lead sheath
    // beta1 = 42.95, gs = 1.00427 and E = 1.1e-5.
    const double beta1 = std::sqrt(4.0 * Pi * Omega50 / (SheathResistivity(samLead) * 1e7));
    const double gs = 1.0 + std::pow(cable.t_she / SheDs, 1.74) * (beta1 * SheDs * 1e-3 - 1.6);
    const double E = std::pow(beta1 * cable.t_she, 4.0) / 1.2e13;
    const double d2s = SheD / (2.0 * 140.0);
    // The trefoil formula as written, with its hard switch at m = 0.1. It is the reference outside
    // the joining range and the lower bound inside it; the flat formation is checked for steps
    // only.
    const auto trefoilFormula = [&](double m, double Rs) {
        const double lambda0 = 3.0 * m * m / (1.0 + m * m) * d2s * d2s;
        if (m <= 0.1) {
            return Rs / CondR * gs * lambda0;
        }
        const double delta1 = (1.14 * std::pow(m, 2.45) + 0.33) * std::pow(d2s, 0.92 * m + 1.66);
        return Rs / CondR * (gs * lambda0 * (1.0 + delta1) + E);
    };
    for (const TCableConfig formation : {cSingleTrefoil, cSingleFlat}) {
        SCOPED_TRACE(formation == cSingleTrefoil ? "trefoil" : "flat");
        TLambdaArray previous{};
        for (int step = 0; step <= 4000; ++step) {
            // Runs m from 0.08 to 0.12 in steps of 1e-5. The function takes the resistance and not
            // m, so Rs is found from m = omega / Rs * 1e-7: m = 0.1 needs 3.1416e-4 Ohm/m.
            const double m = 0.08 + 1e-5 * step;
            const double Rs = Omega50 * 1e-7 / m;
            const TLambdaArray l = SheathEddyLossFactors(environment, cable, formation, psRight, 0,
                                                         Omega50, 140.0, CondR, SheDs, SheD, Rs);
            SCOPED_TRACE("m = " + std::to_string(m));
            for (int i = 1; i <= 3; ++i) {
                // Stops the test if a factor is not positive, because the relative change below
                // divides by the factor of the previous step.
                ASSERT_GT(l[i], 0.0);
                if (step > 0) {
                    // Where the formula holds, the factor changes by about 0.01 % a step.
                    EXPECT_LT(std::abs(l[i] / previous[i] - 1.0), 0.001) << "cable " << i;
                }
            }
            if (formation == cSingleTrefoil) {
                const double formula = trefoilFormula(m, Rs);
                // The joined factor may lie above the formula but not under it, so smoothing the
                // switch does not lower a loss. The 1e-12 only allows for rounding.
                EXPECT_GE(l[1], formula * (1.0 - 1e-12));
                // The bounds lie 1e-5 outside the joining range of 0.098 to 0.102, so that
                // rounding of m at its edges cannot put a point on the wrong side.
                if (m < 0.09799 || m > 0.10201) {
                    EXPECT_NEAR(l[1], formula, 1e-12 * formula);
                }
            }
            previous = l;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Two flat circuits side by side

// Two equally loaded flat circuits of the same cable type, bonded at one point, spacing 140 mm,
// the second circuit 500 mm to the right of the first.
struct TwoFlatPair {
    // The constructor fills in both circuits before it places the second, because PlaceSecond
    // reads c1.Xpos[3] and c2.s. The depths stay at their equal defaults, which puts both circuits
    // in one row. CircuitList holds plain pointers to the members c1 and c2, so the object has to
    // stay where it is: a copy's list would still point at the circuits of the original.
    TwoFlatPair()
    {
        for (TCircuit *c : {&c1, &c2}) {
            c->Kabeltype = std::make_unique<TKabeltype>(SingleCore());
            c->CableConfig = cSingleFlat;
            c->Bonding = bSinglePoint;
            c->Distance = 140.0;
            c->s = 140.0;
            c->PhaseSequence = psRight;
        }
        c1.Xpos[1] = -140.0;
        c1.Xpos[3] = 140.0;
        PlaceSecond(500.0);
        environment.GelijkbelasteCircuits = true;
        environment.CircuitList = {&c1, &c2};
    }

    // Second circuit's first cable at `gap` to the right of the first circuit's third cable.
    void PlaceSecond(double gap)
    {
        // The gap runs from cable 3 of the first circuit to cable 1 of the second, not between
        // centres. A gap of 500 puts the second circuit at 640, 780 and 920 mm. It reads c2.s, so
        // a test that changes the spacing must do so before it calls this. Slot 0 holds the centre
        // of the circuit.
        c2.Xpos[1] = c1.Xpos[3] + gap;
        c2.Xpos[3] = c2.Xpos[1] + 2.0 * c2.s;
        c2.Xpos[2] = (c2.Xpos[1] + c2.Xpos[3]) / 2.0;
        c2.Xpos[0] = c2.Xpos[2];
    }

    // The pair's factors by the two-circuit formula itself, with the first circuit calculated at
    // spacing s and gap a.
    static TLambdaArray Pair(double s, double a)
    {
        // Calls the two-circuit formula directly, past the decision whether the circuits form a
        // pair and past the fading with distance. It gives the factors of the circuit on the left;
        // the 0 after the phase sequences says so, and 1 would ask for the one on the right.
        return EddyLossTwoCircuitsFlat(psRight, psRight, 0, SheRs, CondR, Omega50 / SheRs * 1e-7, s,
                                       a, SheD, SingleGs(), 0.0);
    }

    // The same gs as in the single-circuit formula, computed here for the aluminium sheath: beta1
    // = 117.9, so 1 + (1.4 / 70)^1.74 * (117.9 * 0.07 - 1.6) = 1 + 0.0011062 * 6.6532 = 1.00736.
    static double SingleGs()
    {
        const TKabeltype cable = SingleCore();
        const double beta1 =
            std::sqrt(4.0 * Pi * Omega50 / (SheathResistivity(cable.SheMat) * 1e7));
        return 1.0 + std::pow(cable.t_she / SheDs, 1.74) * (beta1 * SheDs * 1e-3 - 1.6);
    }

    // circuitPosition is the index in CircuitList of the circuit whose factors are asked, so a
    // test that reorders the list has to pass the new index. The spacing of 140 and psRight are
    // fixed here: a test that changes the circuits' own spacing or sequence does not change these
    // arguments.
    TLambdaArray Eddy(int circuitPosition = 0) const
    {
        return SheathEddyLossFactors(environment, *c1.Kabeltype, cSingleFlat, psRight,
                                     circuitPosition, Omega50, 140.0, CondR, SheDs, SheD, SheRs);
    }

    // The expected values count from 0 and the factors from 1, hence the shift by one.
    static void ExpectLambdas(const TLambdaArray &l, const double (&expected)[3])
    {
        for (int i = 1; i <= 3; ++i) {
            ExpectRel(l[i], expected[i - 1], 1e-9, "cable");
        }
    }

    TCircuit c1;
    TCircuit c2;
    TOmgeving environment;
    // Factors at a gap of 500 mm for the left circuit, for the right circuit, and for a circuit
    // without a neighbour. The three differ by far more than the tolerance of 1e-9 for the outer
    // cables, so a test can tell which formula was used. The middle cable has the same factor in
    // both circuits of the pair, 0.0659 against 0.0702 alone.
    static constexpr double TwoCircuit[3] = {0.0178852103891, 0.065934568837, 0.0158705742571};
    static constexpr double TwoCircuitSecond[3] = {0.0176109598114, 0.065934568837, 0.016129832877};
    static constexpr double Single[3] = {0.0194576499494, 0.0702144382829, 0.0163774512689};
};

// The test framework makes a new fixture object for each test, so what one test does to the
// circuits does not reach the next. Tests that need several arrangements make further TwoFlatPair
// objects of their own.
class TwoFlatCircuits : public testing::Test, public TwoFlatPair {};

TEST_F(TwoFlatCircuits, CorrectedFactorsWhenTheCircuitsLieSideBySide)
{
    ExpectLambdas(Eddy(0), TwoCircuit);
    ExpectLambdas(Eddy(1), TwoCircuitSecond);
}

// Which circuit lies on the left is a matter of position, not of the order of the list: the
// same pair listed the other way round, and its mirror image (each cable where the cable it
// mirrors was, the phase sequences the other way round), give each cable the same factor.
TEST_F(TwoFlatCircuits, LeftAndRightByPositionInAnyListOrderAndMirrored)
{
    // Mirroring a circuit swaps its outer cables, so the expected factors are read back to front
    // while the middle one stays.
    const auto reversed = [](const double(&v)[3]) {
        return std::array<double, 3>{v[2], v[1], v[0]};
    };
    const auto expect = [](const TLambdaArray &l, const std::array<double, 3> &expected) {
        for (int i = 1; i <= 3; ++i) {
            ExpectRel(l[i], expected[static_cast<std::size_t>(i - 1)], 1e-9, "cable");
        }
    };
    environment.CircuitList = {&c2, &c1};
    ExpectLambdas(Eddy(1), TwoCircuit); // c1, listed second, on the left
    ExpectLambdas(Eddy(0), TwoCircuitSecond);

    // The mirror image about X = 0: c1 stays where it is, mirrored; c2 comes on its left.
    c2.Xpos[1] = -c1.Xpos[3] - 500.0 - 280.0;
    // With c1.Xpos[3] at 140 the outer cables of c2 come at -920 and -640 mm, the mirror image of
    // 640 and 920. Both phase sequences are turned as well, since mirroring the positions alone
    // would describe a different installation.
    c2.Xpos[3] = -c1.Xpos[3] - 500.0;
    c1.PhaseSequence = c2.PhaseSequence = psLeft;
    for (const bool c1First : {true, false}) {
        SCOPED_TRACE(c1First ? "c1 listed first" : "c2 listed first");
        environment.CircuitList =
            c1First ? std::vector<TCircuit *>{&c1, &c2} : std::vector<TCircuit *>{&c2, &c1};
        // c1 has the factors of the left circuit reversed, although it now lies on the right, and
        // keeps them in either order of the list.
        expect(Eddy(c1First ? 0 : 1), reversed(TwoCircuit));
        expect(Eddy(c1First ? 1 : 0), reversed(TwoCircuitSecond));
    }
}

// Two flat circuits one above the other do not lie side by side: each has the factors of a
// single circuit, whatever their horizontal positions.
TEST_F(TwoFlatCircuits, StackedCircuitsUseTheSingleCircuitFormula)
{
    // The second depth is just one spacing, the closest stacking tried. The horizontal positions
    // are made equal first, so that the circuits overlap completely from the side.
    for (const double below : {500.0, 140.0}) {
        SCOPED_TRACE(below);
        TwoFlatPair stacked;
        stacked.c2.Xpos[1] = stacked.c1.Xpos[1];
        stacked.c2.Xpos[3] = stacked.c1.Xpos[3];
        for (int k = 1; k <= 3; ++k) {
            stacked.c2.Depth[k] = stacked.c1.Depth[k] + below;
        }
        ExpectLambdas(stacked.Eddy(0), Single);
        ExpectLambdas(stacked.Eddy(1), Single);
        // Side by side again, the second only a little lower: still one row.
        stacked.PlaceSecond(500.0);
        for (int k = 1; k <= 3; ++k) {
            // A difference of 10 mm in depth, about what laying in one trench can give, still
            // counts as one row and keeps the full correction.
            stacked.c2.Depth[k] = stacked.c1.Depth[k] + 10.0;
        }
        ExpectLambdas(stacked.Eddy(0), TwoCircuit);
    }
}

// The correction holds in full up to a gap of five spacings (700 mm) and fades linearly to the
// single circuit's formula at ten (1400 mm): half way, the mean of the two.
TEST_F(TwoFlatCircuits, TheCorrectionFadesOutFromFiveToTenSpacings)
{
    // At exactly five spacings the correction still counts in full, so the result must equal the
    // pair formula at that gap.
    PlaceSecond(700.0);
    const TLambdaArray full = Eddy();
    const TLambdaArray pair = Pair(140.0, 700.0);
    for (int i = 1; i <= 3; ++i) {
        ExpectRel(full[i], pair[i], 1e-12, "cable");
        // Makes sure that the pair's factors differ from the single circuit's at this gap. If they
        // were equal, the comparison above could not show that the correction was used.
        EXPECT_NE(full[i], Single[i - 1]);
    }
    PlaceSecond(1050.0);
    const TLambdaArray half = Eddy();
    const TLambdaArray pairThere = Pair(140.0, 1050.0);
    for (int i = 1; i <= 3; ++i) {
        // 1050 mm is 7.5 spacings, half way between 5 and 10. The pair's part is taken at the
        // actual gap, not held at its value for 700 mm.
        ExpectRel(half[i], (pairThere[i] + Single[i - 1]) / 2.0, 1e-12, "cable");
    }
    for (const double gap : {1400.0, 5000.0}) {
        PlaceSecond(gap);
        ExpectLambdas(Eddy(), Single);
    }
}

// Circuits closer than s, and touching, are read at the closest the tables know (s/a = 1).
TEST_F(TwoFlatCircuits, CircuitsCloserThanTheirSpacingAreReadAtTheTablesEdge)
{
    // At a gap equal to the spacing s/a is 1, the edge of the tables. Smaller gaps must return
    // this same result, down to 0, where s/a itself could not be formed.
    PlaceSecond(140.0);
    const TLambdaArray atS = Eddy();
    for (int i = 1; i <= 3; ++i) {
        ExpectRel(atS[i], Pair(140.0, 140.0)[i], 1e-12, "cable");
    }
    for (const double gap : {139.99, 130.0, 0.0}) {
        SCOPED_TRACE(gap);
        PlaceSecond(gap);
        ExpectLambdas(Eddy(), {atS[1], atS[2], atS[3]});
    }
}

TEST_F(TwoFlatCircuits, EveryConditionOfTheTwoCircuitCase)
{
    // One row for each condition, with the single change that breaks it. The pair must then fall
    // back to the single circuit's factors.
    struct Case {
        const char *name;
        std::function<void(TwoFlatPair &)> change;
    };
    const Case cases[] = {
        {"other cable type", [](TwoFlatPair &t) { t.c2.Kabeltype->Naam = "other"; }},
        {"not equally loaded", [](TwoFlatPair &t) { t.environment.GelijkbelasteCircuits = false; }},
        {"second in trefoil", [](TwoFlatPair &t) { t.c2.CableConfig = cSingleTrefoil; }},
        {"first bonded at both ends", [](TwoFlatPair &t) { t.c1.Bonding = bBothEnds; }},
        {"second bonded at both ends", [](TwoFlatPair &t) { t.c2.Bonding = bBothEnds; }},
        {"one circuit", [](TwoFlatPair &t) { t.environment.CircuitList.pop_back(); }},
        {"no cable type", [](TwoFlatPair &t) { t.c2.Kabeltype.reset(); }},
        {"the second a measuring point", [](TwoFlatPair &t) { t.c2.Kabeltype->n_cond = 0; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TwoFlatPair fresh; // a clean pair for each case
        // Checks first that the pair is recognised before the change. Otherwise a row would also
        // pass if the pair were refused for some other reason.
        ExpectLambdas(fresh.Eddy(), TwoCircuit);
        c.change(fresh);
        ExpectLambdas(fresh.Eddy(), Single);
    }

    // Cross-bonded and unbonded circuits still count.
    for (const TBonding b : {bCrossbonded, bNone}) {
        // Bonding at one point is not the only kind that qualifies: what counts is that no
        // circulating current flows in the sheaths, as with bonding at both ends.
        TwoFlatPair fresh;
        fresh.c1.Bonding = fresh.c2.Bonding = b;
        ExpectLambdas(fresh.Eddy(), TwoCircuit);
    }
}

// What carries no current changes no cable's losses: measuring points and heat sources, of any
// size, anywhere (even within a spacing of the pair), leave the pair's factors exactly as they
// are, and so does the heat map's probe.
TEST_F(TwoFlatCircuits, NothingThatCarriesNoCurrentChangesThem)
{
    // Owns the added objects, since CircuitList holds plain pointers and the objects must live
    // until the last call of the test.
    std::vector<std::unique_ptr<TCircuit>> objects;
    for (const double x : {-100.0, 400.0, 1000.0, 5000.0}) {
        auto o = std::make_unique<TCircuit>();
        o->Kabeltype = std::make_unique<TKabeltype>();
        o->Kabeltype->n_cond = 0;
        o->Kabeltype->Naam = x < 0.0 ? "Meetpunt" : "__WarmteBron__";
        o->Kabeltype->D_ext = 300.0;
        for (int k = 0; k <= 3; ++k) {
            o->Xpos[k] = x;
            o->Depth[k] = 700.0;
        }
        // Inserts right after the first entry, between the two circuits of the pair. With four
        // objects added c2 moves from index 1 to 5, so code that expects the pair to stand next to
        // each other in the list would miss it.
        environment.CircuitList.insert(environment.CircuitList.begin() + 1, o.get());
        objects.push_back(std::move(o));
    }
    // Finds where a circuit stands now. Both circuits are still in the list, so the search does
    // not run off its end.
    const auto slotOf = [&](const TCircuit *c) {
        return static_cast<int>(
            std::find(environment.CircuitList.begin(), environment.CircuitList.end(), c) -
            environment.CircuitList.begin());
    };
    ExpectLambdas(Eddy(slotOf(&c1)), TwoCircuit);
    ExpectLambdas(Eddy(slotOf(&c2)), TwoCircuitSecond);
    const FlatPairStanding standing = FlatPairStandingOf(environment, slotOf(&c1));
    // Exact values are asked for: a full pairing and no doubt at all. A small influence of an
    // object without current would fail here even if it vanished in the tolerance of the factors.
    EXPECT_EQ(standing.pairing, 1.0);
    EXPECT_EQ(standing.doubt, 0.0);
}

// Where the two circuits' spacings differ, each cable gets the larger of the pair's factors at
// either spacing: continuous where they come to be equal.
TEST_F(TwoFlatCircuits, SpacingsThatDifferGiveTheLargerOfTheTwoFactors)
{
    for (const double second : {140.01, 139.99, 160.0, 120.0}) {
        SCOPED_TRACE(second);
        TwoFlatPair t;
        // The spacing is changed before PlaceSecond, which derives the positions of cables 2 and 3
        // from it. The gap between the circuits stays 500 mm in each round.
        t.c2.Distance = t.c2.s = second;
        t.PlaceSecond(500.0);
        const TLambdaArray l = t.Eddy();
        const TLambdaArray own = Pair(140.0, 500.0);
        const TLambdaArray other = Pair(second, 500.0);
        for (int i = 1; i <= 3; ++i) {
            // The larger is taken per cable, so the three factors of one circuit may come from
            // different spacings. At a difference of 0.01 mm both candidates nearly agree and the
            // result must stay within 2e-4 of the equal-spacing value, so there is no jump where
            // the spacings become equal.
            ExpectRel(l[i], std::max(own[i], other[i]), 1e-12, "cable");
            if (std::abs(second - 140.0) < 0.1) {
                // 0.01 mm of 140 moves (d/2s)^2 by 1.4e-4 of itself.
                ExpectRel(l[i], TwoCircuit[i - 1], 2e-4, "cable");
            }
        }
    }
}

// A third circuit that carries current within five spacings takes each cable to the larger of
// the pair's and the single circuit's factors, fading from five to ten spacings; a circuit
// between two others of its kind gets the largest of the single circuit's and both pairs'.
TEST_F(TwoFlatCircuits, AThirdCurrentCloseByTakesTheSafeSide)
{
    const TLambdaArray pair = Pair(140.0, 500.0);
    TCircuit third;
    third.Kabeltype = std::make_unique<TKabeltype>(ThreeCore());
    third.CableConfig = cThreeCore;
    environment.CircuitList.push_back(&third);
    // Puts the third circuit straight under the middle of c1, so its distance to the nearest cable
    // is the given depth difference. 300 mm is well within five spacings of 140, where it counts
    // in full.
    const auto placeThird = [&](double gapBelow) {
        for (int k = 0; k <= 3; ++k) {
            third.Xpos[k] = 0.0;
            third.Depth[k] = c1.Depth[1] + gapBelow;
        }
    };
    placeThird(300.0);
    const TLambdaArray l = Eddy();
    for (int i = 1; i <= 3; ++i) {
        ExpectRel(l[i], std::max(pair[i], Single[i - 1]), 1e-9, "cable");
    }
    // The standing also names the circuits that cause the doubt, as pointers to the entries of the
    // list, so the caller can tell which neighbour it was.
    FlatPairStanding standing = FlatPairStandingOf(environment, 0);
    EXPECT_EQ(standing.doubt, 1.0);
    ASSERT_EQ(standing.doubtedBy.size(), 1u);
    EXPECT_EQ(standing.doubtedBy.front(), &third);
    // 7.5 spacings from the nearest cable (c1's middle cable, right above it): half way.
    placeThird(1050.0);
    const TLambdaArray half = Eddy();
    for (int i = 1; i <= 3; ++i) {
        // Half of the way from the pair's factor to the larger one. For cable 1 the pair gives
        // 0.017885 and the single circuit 0.019458, so 0.018671 is expected.
        ExpectRel(half[i], pair[i] + 0.5 * (std::max(pair[i], Single[i - 1]) - pair[i]), 1e-9,
                  "cable");
    }
    // Ten spacings away the third circuit has no influence left, and the result is that of the
    // undisturbed pair again.
    placeThird(1400.0);
    ExpectLambdas(Eddy(), TwoCircuit);
    EXPECT_EQ(FlatPairStandingOf(environment, 0).doubt, 0.0);

    // A circuit between two of its kind, 500 mm on either side.
    TwoFlatPair row;
    TCircuit left;
    left.Kabeltype = std::make_unique<TKabeltype>(SingleCore());
    left.CableConfig = cSingleFlat;
    left.Bonding = bSinglePoint;
    left.Distance = left.s = 140.0;
    left.PhaseSequence = psRight;
    // Mirrors the second circuit about c1: cable 3 at -640 and cable 1 at -920 mm. Now c1 is the
    // left member of one pair and the right member of another, both with a gap of 500 mm.
    left.Xpos[3] = row.c1.Xpos[1] - 500.0;
    left.Xpos[1] = left.Xpos[3] - 280.0;
    left.Xpos[2] = left.Xpos[0] = left.Xpos[3] - 140.0;
    row.environment.CircuitList.push_back(&left);
    const TLambdaArray middle = row.Eddy(0);
    const TLambdaArray asRight =
        EddyLossTwoCircuitsFlat(psRight, psRight, 1, SheRs, CondR, Omega50 / SheRs * 1e-7, 140.0,
                                500.0, SheD, SingleGs(), 0.0);
    for (int i = 1; i <= 3; ++i) {
        // With these distances the single circuit's factor happens to be the largest for each of
        // the three cables, for example 0.019458 against 0.017885 and 0.017611 for cable 1.
        ExpectRel(middle[i], std::max({pair[i], asRight[i], Single[i - 1]}), 1e-9, "cable");
    }
}

// Moving the second circuit a millimetre at a time, sideways from touching to far beyond the
// reach of the correction and down off the row, never makes a factor jump: none moves by more
// than 3 % of itself per millimetre (the steepest the tables themselves go near s/a = 1), where
// switching the correction on or off moved them by 10 to 40 %.
TEST_F(TwoFlatCircuits, MovingACircuitAMillimetreNeverMakesThemJump)
{
    // Returns the largest relative change of a factor between two positions 1 mm apart. The
    // position is given to a function, so the same sweep serves for sideways and downward moves.
    // It divides by the previous factor, which must therefore not be zero.
    const auto worstStep = [](const std::function<TLambdaArray(double)> &at, double from,
                              double to) {
        double worst = 0.0;
        TLambdaArray last = at(from);
        for (double x = from + 1.0; x <= to; x += 1.0) {
            const TLambdaArray l = at(x);
            for (int i = 1; i <= 3; ++i) {
                worst = std::max(worst, std::abs(l[i] - last[i]) / last[i]);
            }
            last = l;
        }
        return worst;
    };
    // Repeated with the second circuit's phases the other way round, because the tables are then
    // read for another combination of sequences.
    for (const TPhaseSequence second : {psRight, psLeft}) {
        SCOPED_TRACE(second == psRight ? "same sequences" : "mixed sequences");
        TwoFlatPair t;
        t.c2.PhaseSequence = second;
        // From 0 to 2000 mm the sweep crosses the places where the rule changes: 140 mm, where the
        // tables begin, 700 mm, where the fading starts, and 1400 mm, where it ends.
        EXPECT_LT(worstStep(
                      [&](double gap) {
                          t.PlaceSecond(gap);
                          return t.Eddy();
                      },
                      0.0, 2000.0),
                  0.03);
        // The first sweep leaves the circuit at 2000 mm, beyond the correction. It is brought back
        // to 300 mm, where the correction counts in full, as the downward sweep would otherwise
        // have nothing to fade out.
        t.PlaceSecond(300.0);
        EXPECT_LT(worstStep(
                      [&](double below) {
                          for (int k = 0; k <= 3; ++k) {
                              t.c2.Depth[k] = t.c1.Depth[k] + below;
                          }
                          return t.Eddy();
                      },
                      0.0, 100.0),
                  0.03);
    }
}

// ---------------------------------------------------------------------------------------------
// Multi-core cables

TEST(MultiCoreSheathLossFactor, CommonAndSeparateSheaths)
{
    struct Case {
        const char *name;
        std::function<TKabeltype()> cable;
        double R, Rs, d, expected;
    };
    // The first two rows differ only in Rs, on either side of 1e-4 Ohm/m, where another formula
    // takes over for round conductors. For the steel tape dA = 56.5 mm and the tape spread round
    // it is 30 / (pi * 56.5) = 0.169 mm thick. The factor is then (1 + (48 / 56.5)^2 / (1 + 56.5 /
    // (300 * 0.169)))^2 = 1.799 times that of the first row.
    const Case cases[] = {
        {"common sheath, round, Rs above 1e-4", ThreeCore, 1.6e-4, 6e-4, 48.0, 0.0090676990435},
        {"common sheath, round, Rs of 1e-4 or less", ThreeCore, 1.6e-4, 8e-5, 48.0,
         0.0594689360855},
        {"belted, sector conductors",
         [] {
             TKabeltype c = ThreeCore();
             c.SheConfig = scBelted;
             c.CondConfig = ccSector;
             return c;
         },
         1.6e-4, 6e-4, 48.0, 0.00669275396468},
        {"common sheath with steel tape armour",
         [] {
             TKabeltype c = ThreeCore();
             c.ArmMat = samSteel;
             c.ArmType = atTape;
             c.D_arm_int = 56.0;
             c.D_arm_ext = 57.0;
             c.A_tape = 30.0;
             return c;
         },
         1.6e-4, 6e-4, 48.0, 0.0163151268907},
        {"SL cable: circulating currents only",
         [] {
             TKabeltype c = ThreeCore();
             // The axes lie 14 + 2 * 3.4 + 2 * 1.3 = 23.4 mm apart, so the sheath thickness set
             // below counts. X = 2 * 314.159 * 1e-7 * ln(46.8 / 23.5) = 4.3284e-5, and 1.5 * 5 /
             // (1 + (8e-4 / X)^2) = 0.021891.
             c.SheConfig = scSL;
             c.t_she = 1.3;
             return c;
         },
         1.6e-4, 8e-4, 23.5, 0.0218908297614},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRel(MultiCoreSheathLossFactor(c.cable(), c.R, c.Rs, c.d, Omega50), c.expected, 1e-9);
    }
}

// A multi-core cable is one cable, so only the first factor is written and 2 and 3 keep their
// start value; a caller must not read those. The whole loss is booked as the eddy part, even
// though the bonding passed is at both ends.
TEST(SheathLossFactors, MultiCoreCableFillsOnlyTheFirstFactor)
{
    const TOmgeving environment;
    double Rs = 6e-4;
    double d = 48.0;
    CableLosses losses = StartLosses();
    SheathLossFactors(environment, ThreeCore(), lBurriedNoDrying, cThreeCore, bBothEnds, 1, 1,
                      psRight, 50.0, 60.0, 60.0, 50.0, 1.6e-4, 50.0, 0, Rs, d, losses);
    ExpectRel(losses.Lambda1[1], 0.0090676990435, 1e-9);
    EXPECT_DOUBLE_EQ(losses.Lambda1[2], Untouched);
    EXPECT_DOUBLE_EQ(losses.Lambda1[3], Untouched);
    EXPECT_DOUBLE_EQ(losses.Lambda1dubbelaccent[1], losses.Lambda1[1]);
}

// ---------------------------------------------------------------------------------------------
// Armour loss factor

TKabeltype WithSteelWires(TKabeltype c)
{
    // Works on its own copy and returns it, so it can be wrapped around any builder. Fields that a
    // case wants different, such as the metal or the number of wires, have to be changed after
    // this call, which would overwrite them. The 50 wires of 2.5 mm make 245.4 mm2.
    c.ArmMat = samSteel;
    c.ArmType = atWire;
    c.ArmConfig = acCommon;
    c.ArmLay = alLongLay;
    c.n_wireOrTape = 50;
    c.d_wire = 2.5;
    c.D_arm_int = 56.0;
    return c;
}

TKabeltype WithSteelTape(TKabeltype c)
{
    // Sets the tape's area but no wire data, since the area of tape is read from A_tape alone.
    c.ArmMat = samSteel;
    c.ArmType = atTape;
    c.ArmConfig = acCommon;
    c.A_tape = 30.0;
    c.D_arm_int = 56.0;
    return c;
}

TEST(ArmourLossFactor, EveryArmourKind)
{
    struct Case {
        const char *name;
        std::function<TKabeltype()> cable;
        double s, R, Rs, d, f, expected;
    };
    // A lead sheath, steel wires and a spacing of 10 m are all needed for a single-core armour
    // loss. The rows at 9999 mm and with an aluminium sheath each break one of these and expect 0.
    const auto singleCore = [] {
        TKabeltype c = SingleCore();
        c.SheMat = samLead;
        c.ArmMat = samSteel;
        c.ArmType = atWire;
        c.ArmLay = alLongLay;
        c.ArmConfig = acSeparate;
        c.n_wireOrTape = 60;
        c.d_wire = 3.15;
        c.D_arm_int = 80.0;
        return c;
    };
    // Cores armoured each with steel wires in a pipe: their axes lie s = 40 + 2 * 2 = 44 mm apart
    // in a pipe of 200 mm inside, R = 5e-5 Ohm/m. The wires' loss is the same in every pipe; a
    // magnetic steel pipe's own loss is PipeLossFactor's, added beside it.
    const auto pipe = [] {
        TKabeltype c = WithSteelWires(ThreeCore());
        c.SheConfig = scPipeType;
        c.ArmConfig = acSeparate;
        c.D_she_ext = 40.0;
        c.t_2 = 2.0;
        c.D_pipe_int = 200.0;
        c.PipeMat = pmSteel;
        return c;
    };
    // Returns a builder for the pipe with another pipe material, armour metal and kind. The three
    // values are copied into it, but pipe is held by reference, so the result may not outlive this
    // test. A_tape is set for wire rows as well, where it has no effect.
    const auto pipeOf = [&](TPipeMat material, TSAMat armour, TArmType kind) {
        return [=, &pipe] {
            TKabeltype c = pipe();
            c.PipeMat = material;
            c.ArmMat = armour;
            c.ArmType = kind;
            c.A_tape = 30.0;
            return c;
        };
    };
    // Steel wires in a pipe that is not magnetic keep their own loss: the three-core formula
    // 1.23 (RA/R) (2c/dA)^2 / ((2.77 RA 1e6/omega)^2 + 1) with c = 44/sqrt(3), the sheaths carrying
    // no circulating current through a common armour.
    const double wiresAlone = [&] {
        // The reference takes RA and dA from ArmourResistance, so it checks the loss formula and
        // not the armour dimensions. RA = 6.635e-4 Ohm/m at 60 degC, which makes the term (2.77 *
        // 663.5 / 314.16)^2 about 34.2, so the resistance and not the 1 dominates the denominator.
        const ArmourDimensions a =
            ArmourResistance(pipeOf(pmStainlessSteel, samSteel, atWire)(), 60.0);
        const double omega = 2.0 * Pi * 50.0;
        return 1.23 * (a.RA / 5e-5) * std::pow(2.0 * 44.0 / std::sqrt(3.0) / a.dA, 2.0) /
               (std::pow(2.77 * a.RA * 1e6 / omega, 2.0) + 1.0);
    }();
    const auto sector = [] {
        TKabeltype c = ThreeCore();
        c.CondConfig = ccSector;
        c.SheConfig = scBelted;
        return c;
    };
    const Case cases[] = {
        {"single-core, lead, steel wires, s = 10000", singleCore, 10000.0, 4e-5, 3e-4, 68.6, 50.0,
         1.82268120772},
        {"single-core, s = 9999: not computed", singleCore, 9999.0, 4e-5, 3e-4, 68.6, 50.0, 0.0},
        {"single-core, aluminium sheath: not computed",
         [&] {
             TKabeltype c = singleCore();
             c.SheMat = samAluminium;
             return c;
         },
         10000.0, 4e-5, 3e-4, 68.6, 50.0, 0.0},
        {"three-core, round, steel wires", [] { return WithSteelWires(ThreeCore()); }, 0.0, 1.6e-4,
         6e-4, 48.0, 50.0, 0.0279478540547},
        {"three-core SL, steel wires, reduced by the sheath currents",
         [] {
             TKabeltype c = WithSteelWires(ThreeCore());
             c.SheConfig = scSL;
             c.t_she = 1.3;
             return c;
         },
         0.0, 1.6e-4, 8e-4, 23.5, 50.0, 0.0320367442398},
        {"three-core sector, steel wires", [&] { return WithSteelWires(sector()); }, 0.0, 1.6e-4,
         6e-4, 48.0, 50.0, 0.019683278363},
        {"pipe-type, separate steel wires in a steel pipe: the wires' own loss", pipe, 0.0, 5e-5,
         6e-4, 48.0, 50.0, wiresAlone},
        {"pipe-type, separate armour without wire data: no loss of its own",
         [&] {
             TKabeltype c = pipe();
             c.n_wireOrTape = 0;
             return c;
         },
         0.0, 5e-5, 6e-4, 48.0, 50.0, 0.0},
        {"pipe-type, separate non-magnetic wires in a steel pipe: no loss of their own",
         pipeOf(pmSteel, samCopper, atWire), 0.0, 5e-5, 6e-4, 48.0, 50.0, 0.0},
        {"pipe-type, separate non-magnetic wires in a stainless pipe: no loss",
         pipeOf(pmStainlessSteel, samBronze, atWire), 0.0, 5e-5, 6e-4, 48.0, 50.0, 0.0},
        {"pipe-type, separate non-magnetic wires in an aluminium pipe: no loss",
         pipeOf(pmAluminium, samCopper, atWire), 0.0, 5e-5, 6e-4, 48.0, 50.0, 0.0},
        {"pipe-type, separate non-magnetic tapes, no pipe material: no loss",
         pipeOf(pmNone, samCopper, atTape), 0.0, 5e-5, 6e-4, 48.0, 50.0, 0.0},
        {"pipe-type, separate steel wires in a stainless pipe: the wires' own loss",
         pipeOf(pmStainlessSteel, samSteel, atWire), 0.0, 5e-5, 6e-4, 48.0, 50.0, wiresAlone},
        {"pipe-type, separate steel wires, no pipe material: the wires' own loss",
         pipeOf(pmNone, samSteel, atWire), 0.0, 5e-5, 6e-4, 48.0, 50.0, wiresAlone},
        {"three-core, round, steel tape at 60 Hz", [] { return WithSteelTape(ThreeCore()); }, 0.0,
         1.6e-4, 6e-4, 48.0, 60.0, 0.0102611049223},
        {"three-core sector, steel tape", [&] { return WithSteelTape(sector()); }, 0.0, 1.6e-4,
         6e-4, 48.0, 50.0, 0.00859685913814},
        {"four-core sector, steel tape",
         [&] {
             TKabeltype c = WithSteelTape(sector());
             c.n_cond = 4;
             return c;
         },
         0.0, 1.6e-4, 6e-4, 48.0, 50.0, 0.00143280985636},
        {"copper wires: not computed here",
         [] {
             TKabeltype c = WithSteelWires(ThreeCore());
             c.ArmMat = samCopper;
             return c;
         },
         0.0, 1.6e-4, 6e-4, 48.0, 50.0, 0.0},
        {"mixed armour: no formula",
         [] {
             TKabeltype c = WithSteelWires(ThreeCore());
             c.ArmType = atMixed;
             return c;
         },
         0.0, 1.6e-4, 6e-4, 48.0, 50.0, 0.0},
        {"zero frequency", [] { return WithSteelWires(ThreeCore()); }, 0.0, 1.6e-4, 6e-4, 48.0, 0.0,
         0.0},
        {"tape without cross-section: no loss instead of a division by zero",
         [] {
             TKabeltype c = WithSteelTape(ThreeCore());
             c.A_tape = 0.0;
             return c;
         },
         0.0, 1.6e-4, 6e-4, 48.0, 50.0, 0.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TResults results;
        // The cable is built once and used for both checks below, which must refer to the same
        // armour.
        const TKabeltype cable = c.cable();
        const double lambda2 = ArmourLossFactor(results, cable, c.s, c.R, c.Rs, c.d, 60.0, c.f);
        ExpectRel(lambda2, c.expected, 1e-9);
        // The armour resistance is recorded even where the loss is 0 because no formula applies,
        // so a resistance in the results does not imply a loss.
        EXPECT_DOUBLE_EQ(results.Ra, ArmourResistance(cable, 60.0).RA);
    }
}

// The steel pipe of a pipe-type cable, worked by hand: three cores of 50 mm touching (s = 50 mm)
// in a pipe of 219 mm inside, R = 5e-5 Ohm/m. Cradled: (0.0115 * 50 - 0.001485 * 219) * 1e-5 / R
// = 0.049957; triangular: (0.00438 * 50 + 0.00226 * 219) * 1e-5 / R = 0.142788, the larger;
// at 50 Hz times 0.76 = 0.10851888.
TEST(PipeLossFactor, MagneticSteelPipeOnlyAfterTheLargerFormula)
{
    // D_she_ext and t_2 together give the spacing of the cores, 50 + 2 * 0 = 50 mm. With 10 mm of
    // bedding it becomes 70 mm, and the larger formula gives (0.3066 + 0.49494) * 0.2 = 0.16031.
    const auto pipeType = [] {
        TKabeltype c = ThreeCore();
        c.SheConfig = scPipeType;
        c.CondConfig = ccRound;
        c.D_she_ext = 50.0;
        c.t_2 = 0.0;
        c.D_pipe_int = 219.0;
        c.D_pipe_ext = 230.0;
        c.PipeMat = pmSteel;
        c.ArmMat = samNone;
        c.ArmType = atNone;
        c.ArmConfig = acNone;
        return c;
    };
    struct Case {
        const char *name;
        std::function<void(TKabeltype &)> change;
        double f;
        double expected;
    };
    // The formulas hold for 60 Hz. 50 Hz uses the rounded 0.76 and not (50 / 60)^1.5 = 0.7607,
    // which the tolerance of 1e-6 can tell apart; 70 Hz uses the power, 1.2601. In the 400 mm pipe
    // the larger formula gives (0.219 + 0.904) * 0.2 = 0.2246.
    const Case cases[] = {
        {"steel pipe at 50 Hz", [](TKabeltype &) {}, 50.0, 0.142788 * 0.76},
        {"steel pipe at 60 Hz", [](TKabeltype &) {}, 60.0, 0.142788},
        {"steel pipe at 70 Hz", [](TKabeltype &) {}, 70.0, 0.142788 * std::pow(70.0 / 60.0, 1.5)},
        {"a wide pipe: still the larger formula", [](TKabeltype &c) { c.D_pipe_int = 400.0; }, 60.0,
         (0.00438 * 50.0 + 0.00226 * 400.0) * 1e-5 / 5e-5},
        {"bedding over the cores widens their spacing", [](TKabeltype &c) { c.t_2 = 10.0; }, 60.0,
         std::max(0.0115 * 70.0 - 0.001485 * 219.0, 0.00438 * 70.0 + 0.00226 * 219.0) * 1e-5 /
             5e-5},
        {"stainless steel pipe", [](TKabeltype &c) { c.PipeMat = pmStainlessSteel; }, 50.0, 0.0},
        {"aluminium pipe", [](TKabeltype &c) { c.PipeMat = pmAluminium; }, 50.0, 0.0},
        {"no pipe material", [](TKabeltype &c) { c.PipeMat = pmNone; }, 50.0, 0.0},
        {"not a pipe-type cable", [](TKabeltype &c) { c.SheConfig = scCommon; }, 50.0, 0.0},
        {"zero frequency", [](TKabeltype &) {}, 0.0, 0.0},
        {"cores armoured each with wires: the pipe's loss all the same",
         [](TKabeltype &c) {
             c.ArmMat = samSteel;
             c.ArmType = atWire;
             c.ArmConfig = acSeparate;
         },
         50.0, 0.142788 * 0.76},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKabeltype cable = pipeType();
        c.change(cable);
        ExpectRel(PipeLossFactor(cable, 5e-5, c.f), c.expected, 1e-6);
    }
}

// The pipe's loss reaches the armour loss factor of a loss evaluation.
TEST(PipeLossFactor, IsPartOfTheLossEvaluation)
{
    TKabeltype cable = ThreeCore();
    cable.SheConfig = scPipeType;
    cable.CondConfig = ccRound;
    cable.D_pipe_int = 219.0;
    cable.PipeMat = pmSteel;
    cable.ArmMat = samNone;
    const TOmgeving environment;
    TResults results;
    CableLosses steel = StartLosses();
    CalcCableLosses(results, environment, cable, lBurriedNoDrying, cThreeCore, bSinglePoint, 1.0,
                    1.0, psRight, 70.0, 60.0, 55.0, 100.0, 50.0, 0, 0, steel);
    EXPECT_GT(steel.Lambda2, 0.0);
    // The cable has no armour, so Lambda2 must consist of the pipe's loss alone. It is computed
    // with the a.c. resistance that this same evaluation found, since the factor is a ratio to the
    // conductor's loss.
    ExpectRel(steel.Lambda2, PipeLossFactor(cable, steel.Rac, 50.0), 1e-12);
    // The next evaluation of the same cable (the solver keeps its losses from step to step)
    // gives the same factor again, not one added to the last.
    const double first = steel.Lambda2;
    // The same losses object goes in again on purpose, with the Lambda2 of the first call still in
    // it.
    CalcCableLosses(results, environment, cable, lBurriedNoDrying, cThreeCore, bSinglePoint, 1.0,
                    1.0, psRight, 70.0, 60.0, 55.0, 100.0, 50.0, 0, 0, steel);
    ExpectRel(steel.Lambda2, first, 1e-12);
    cable.PipeMat = pmStainlessSteel;
    // A fresh object, so that the 0 expected for stainless steel cannot be confused with what the
    // steel pipe left behind.
    CableLosses stainless = StartLosses();
    CalcCableLosses(results, environment, cable, lBurriedNoDrying, cThreeCore, bSinglePoint, 1.0,
                    1.0, psRight, 70.0, 60.0, 55.0, 100.0, 50.0, 0, 0, stainless);
    EXPECT_EQ(stainless.Lambda2, 0.0);
}

// ---------------------------------------------------------------------------------------------
// One loss evaluation

TEST(CalcCableLosses, WiresTheStepsTogetherAndFillsTheResults)
{
    // Follows one evaluation of a trefoil at 90 degC in the conductor and 70 degC in the sheath,
    // and repeats its steps to see that each gets the right temperature, spacing and resistance.
    const TOmgeving environment;
    TKabeltype cable = SingleCore();
    cable.Unom = 130000.0; // above the XLPE limit: a dielectric loss
    TResults results;
    CableLosses losses = StartLosses();
    CalcCableLosses(results, environment, cable, lBurriedNoDrying, cSingleTrefoil, bSinglePoint, 1,
                    1, psRight, 90.0, 70.0, 60.0, 75.0, 50.0, 0, 0, losses);

    // The repeated steps write to a results object of their own. Using the first one would
    // overwrite the very fields that are compared.
    TResults expectedResults;
    const double Rac = CalcAcResistance(expectedResults, cable, 90.0, 75.0, 50.0, 0);
    const SheathDimensions sheath = SheathResistance(cable, 70.0);
    EXPECT_DOUBLE_EQ(losses.Rac, Rac);
    EXPECT_DOUBLE_EQ(results.Rac, Rac);
    EXPECT_DOUBLE_EQ(results.Rdc, expectedResults.Rdc);
    EXPECT_DOUBLE_EQ(losses.Wd, CalcDielectricLoss(expectedResults, cable, 50.0));
    EXPECT_GT(losses.Wd, 0.0);
    EXPECT_DOUBLE_EQ(results.Capaciteit, expectedResults.Capaciteit);
    EXPECT_DOUBLE_EQ(results.Rs, sheath.Rs);

    // The eddy factor is given the Rac found above and the sheath at 70 degC, so this fails if an
    // evaluation used the d.c. resistance or a wrong temperature. In trefoil bonded at one point
    // the three cables share one factor, and the circulating part is 0.
    const TLambdaArray eddy =
        SheathEddyLossFactors(environment, cable, cSingleTrefoil, psRight, 0, Omega50, 75.0, Rac,
                              sheath.Ds, sheath.d, sheath.Rs);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_DOUBLE_EQ(losses.Lambda1[i], eddy[1]);
        EXPECT_DOUBLE_EQ(results.Lambda1dubbelaccent[i], eddy[1]);
        EXPECT_DOUBLE_EQ(results.Lambda1accent[i], 0.0);
    }
    EXPECT_DOUBLE_EQ(losses.Lambda2, 0.0); // no armour: the start value stays
    EXPECT_DOUBLE_EQ(losses.Lambda11, Untouched);
    EXPECT_DOUBLE_EQ(results.Ra, 0.0);
}

TEST(CalcCableLosses, ArmourSeesTheSheathAsCombinedWithANonMagneticArmour)
{
    const TOmgeving environment;
    TKabeltype cable = SingleCore();
    cable.ArmMat = samCopper;
    cable.ArmType = atWire;
    cable.ArmConfig = acSeparate;
    cable.ArmLay = alLongLay;
    cable.n_wireOrTape = 40;
    cable.d_wire = 2.0;
    cable.D_arm_int = 75.0;
    TResults results;
    CableLosses losses;
    CalcCableLosses(results, environment, cable, lBurriedNoDrying, cSingleFlat, bBothEnds, 1, 1,
                    psRight, 90.0, 70.0, 60.0, 140.0, 50.0, 0, 0, losses);
    const double Rs = SheathResistance(cable, 70.0).Rs;
    const double RA = ArmourResistance(cable, 60.0).RA;
    // The sheath resistance reported is the combined one: 1.1374e-4 at 70 degC in parallel with
    // 1.5877e-4 at 60 degC gives 6.627e-5 Ohm/m. Ra still shows the armour by itself.
    ExpectRel(results.Rs, Rs * RA / (Rs + RA), 1e-12);
    EXPECT_DOUBLE_EQ(results.Ra, RA);
    EXPECT_GT(results.Inductie, 0.0);
    // In flat formation with the phases to the right, cable 1 is the one with the minus sign. The
    // conductor is stranded, so no eddy part is added and both values are equal.
    EXPECT_DOUBLE_EQ(losses.Lambda1[1], losses.Lambda13);
}

TEST(CalcCableLosses, ZeroFrequencyGivesOnlyTheDirectCurrentLoss)
{
    const TOmgeving environment;
    // Sheath, steel armour and a voltage far above the XLPE limit: at 50 Hz this cable would have
    // every kind of loss, so the zeros below are due to the frequency alone.
    TKabeltype cable = WithSteelWires(ThreeCore());
    cable.InsMat = imXLPEUnfilled;
    cable.Unom = 200000.0;
    cable.SheConfig = scSeparate;
    TResults results;
    CableLosses losses = StartLosses();
    // Marks Lambda2 as well, which StartLosses leaves out. At 0 Hz the armour factor has to be
    // written as 0, not merely left as it was.
    losses.Lambda2 = Untouched;
    CalcCableLosses(results, environment, cable, lBurriedNoDrying, cThreeCore, bBothEnds, 1, 1,
                    psRight, 90.0, 70.0, 60.0, 50.0, 0.0, 0, 0, losses);
    EXPECT_DOUBLE_EQ(losses.Rac, results.Rdc);
    EXPECT_DOUBLE_EQ(losses.Wd, 0.0);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_DOUBLE_EQ(losses.Lambda1[i], 0.0);
    }
    EXPECT_DOUBLE_EQ(losses.Lambda2, 0.0);
}

// Without sheath and armour the factors are not written at all, in contrast to the case at 0 Hz,
// where they are set to 0. A caller therefore has to give the losses sensible start values before
// the first evaluation. The conductor's resistance is filled in all the same.
TEST(CalcCableLosses, CableWithoutSheathOrArmourKeepsTheStartValues)
{
    const TOmgeving environment;
    TKabeltype cable = SingleCore();
    cable.SheMat = samNone;
    TResults results;
    CableLosses losses = StartLosses();
    losses.Lambda2 = Untouched;
    CalcCableLosses(results, environment, cable, lBurriedNoDrying, cSingleFlat, bBothEnds, 1, 1,
                    psRight, 90.0, 70.0, 60.0, 140.0, 50.0, 0, 0, losses);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_DOUBLE_EQ(losses.Lambda1[i], Untouched);
    }
    EXPECT_DOUBLE_EQ(losses.Lambda2, Untouched);
    EXPECT_GT(losses.Rac, 0.0);
}

} // namespace
} // namespace kelvo
