// kelvo-rate's two calculators run as a separate program: the lines of fixture A and of the
// crossing start values, the rounds table, inputs that are refused (exit 2), values beyond a
// field's limits (two-zone: refused, the results they drive empty; crossing: used, with a note)
// and the take-over of a circuit after a temperature calculation.

#include "base/localesettings.h"
#include "driver_testutil.h"
#include "locationfile/loadnetwerk.h"
#include "model/data.h"
#include "model/nieuw.h"
#include "model/opties.h"
#include "rating/kabel.h"
#include "rating/kruisende.h"
#include "rating/reken.h"
#include "rating/tweeschillen.h"
#include "typelib/leestypen.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace kelvo {
namespace {

using testutil::Lines;
using testutil::Outcome;

class KelvoRateCalculatorTest : public testutil::DriverTest {
protected:
    KelvoRateCalculatorTest() : DriverTest("kelvo_rate_calc_") {}

    Outcome Rate(const std::vector<std::string> &args)
    {
        return RunDriver(KELVO_RATE_EXE, args, {});
    }
};

const std::vector<std::string> FixtureA = {"--two-zone", "kabel=1-aderig", "configuratie=driehoek",
                                           "T1=0.45",    "T3=0.08",        "lambda1=0.2",
                                           "De=100",     "s1=0.2",         "L=1.0",
                                           "Wd=0.5",     "theta_omg=15",   "theta_gel=90",
                                           "GLG=3.0",    "g_nat=1.0",      "g_droog=2.5"};

TEST_F(KelvoRateCalculatorTest, TwoZoneFixtureA)
{
    const Outcome r = Rate(FixtureA);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "L\t1.108\nu\t22.16\nT4\t1.5896\nn\t1\nWg\t30.18\nW totaal\t110.15\n"
                     "θmantel\t73.4\npF\t2.28\nv\t2.50\nTcrit\t39\nUitdroging?\tja\n");
}

// An ambient at or above the conductor's maximum (or a dielectric loss that alone heats the
// conductor that far) leaves no margin for losses: no loss, sheath temperature, Tcrit or
// verdict, the reason naming the fields on standard error, and exit status 1.
TEST_F(KelvoRateCalculatorTest, TwoZoneWithoutAMarginGivesNoLosses)
{
    std::vector<std::string> hot = FixtureA;
    std::replace(hot.begin(), hot.end(), std::string("theta_omg=15"), std::string("theta_omg=150"));
    const Outcome r = Rate(hot);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "L\t1.108\nu\t22.16\nT4\t1.5896\nn\t1\nWg\t\nW totaal\t\nθmantel\t\n"
                     "pF\t2.28\nv\t2.50\nTcrit\t\nUitdroging?\t\n");
    EXPECT_NE(r.err.find("θomg (150 °C)"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("θgel (90 °C)"), std::string::npos) << r.err;

    std::vector<std::string> lossy = FixtureA;
    std::replace(lossy.begin(), lossy.end(), std::string("Wd=0.5"), std::string("Wd=60"));
    const Outcome d = Rate(lossy);
    EXPECT_EQ(d.status, 1);
    EXPECT_EQ(Lines(d.out)[4], "Wg\t");
    EXPECT_NE(d.err.find("Wd (60 W/m)"), std::string::npos) << d.err;
}

// The start values (three-core, every number 0): empty results are the caption and the tab.
TEST_F(KelvoRateCalculatorTest, TwoZoneStartValuesAndTheOtherCombinations)
{
    const Outcome start = Rate({"--two-zone"});
    EXPECT_EQ(start.status, 0) << start.err;
    EXPECT_EQ(start.out, "L\t0\nu\t\nT4\t\nn\t3\nWg\t\nW totaal\t\nθmantel\t\npF\t\nv\t\nTcrit\t\n"
                         "Uitdroging?\t\n");

    // Three circuits in trefoil, and the flat arrangement (the first the list offers).
    std::vector<std::string> three = FixtureA;
    three.push_back("circuits=3");
    const Outcome r3 = Rate(three);
    EXPECT_EQ(r3.status, 0) << r3.err;
    EXPECT_EQ(Lines(r3.out)[2], "T4\t3.8903");
    EXPECT_EQ(Lines(r3.out)[9], "Tcrit\t37");
    std::vector<std::string> flat = FixtureA;
    flat.erase(flat.begin() + 2);
    const Outcome rFlat = Rate(flat);
    EXPECT_EQ(rFlat.status, 0) << rFlat.err;
    EXPECT_EQ(Lines(rFlat.out)[2], "T4\t1.3447");
    EXPECT_EQ(Lines(rFlat.out)[9], "Tcrit\t34");
}

// Deeper ground water never lowers the risk: Tcrit falls or stays as GLG grows, and beyond the
// regression's range (pF 1.24 + 2 g_nat) it keeps its value on the edge, with a last line that
// warns. Before, g_nat 0.5 gave 57, 67, 118 and 318 degC with "nee" from 5 m on, and g_nat 0.7
// 42, 37, 45 and 89 degC.
TEST_F(KelvoRateCalculatorTest, TwoZoneDeeperGroundWaterNeverLowersTheRisk)
{
    const std::string warning05 =
        "Waarschuwing\tDe invoer ligt buiten het bereik van het model: bij g nat 0.50 geldt het "
        "tot pF 2.24. Tcrit is die bij pF 2.24; bij een diepere grondwaterstand is het risico "
        "niet kleiner.";
    struct Row {
        const char *gNat;
        const char *glg;
        const char *pF;
        const char *tcrit;
        bool warns;
    };
    const Row rows[] = {
        {"0.5", "3", "2.28", "56", true},  {"0.5", "5", "2.59", "56", true},
        {"0.5", "10", "2.95", "56", true}, {"0.5", "20", "3.28", "56", true},
        {"0.7", "3", "2.28", "42", false}, {"0.7", "5", "2.59", "37", false},
        {"0.7", "10", "2.95", "37", true}, {"0.7", "20", "3.28", "37", true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string("g_nat ") + row.gNat + ", GLG " + row.glg);
        std::vector<std::string> args = FixtureA;
        args.erase(std::find(args.begin(), args.end(), "GLG=3.0"));
        args.erase(std::find(args.begin(), args.end(), "g_nat=1.0"));
        args.push_back(std::string("g_nat=") + row.gNat);
        args.push_back(std::string("GLG=") + row.glg);
        const Outcome r = Rate(args);
        ASSERT_EQ(r.status, 0) << r.err;
        const auto lines = Lines(r.out);
        ASSERT_EQ(lines.size(), row.warns ? 12u : 11u) << r.out;
        EXPECT_EQ(lines[7], std::string("pF\t") + row.pF);
        EXPECT_EQ(lines[9], std::string("Tcrit\t") + row.tcrit);
        EXPECT_EQ(lines[10], "Uitdroging?\tja");
        if (row.warns && std::string(row.gNat) == "0.5") {
            EXPECT_EQ(lines[11], warning05);
        } else if (row.warns) {
            EXPECT_TRUE(lines[11].starts_with("Waarschuwing\t")) << lines[11];
        }
    }
}

// A three-core cable: the heat through T4 is the heat Wg is worked out with, 3 x (1 + 0.05 +
// 0.5) x 17.82, and the sheath lies where the layers reach 90 degC. Before: W totaal 65.04 and
// θmantel 58.8.
TEST_F(KelvoRateCalculatorTest, TwoZoneThreeCoreCountsTheArmourLossOfEveryConductor)
{
    const Outcome r =
        Rate({"--two-zone", "kabel=3-aderig", "configuratie=3-aderig", "circuits=1", "T1=0.3",
              "T2=0.1", "T3=0.1", "lambda1=0.05", "De=60", "Wd=0", "lambda2=0.5", "s1=0.2", "L=1.0",
              "theta_omg=15", "theta_gel=90", "GLG=3.0", "g_nat=1.0", "g_droog=2.5"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "L\t1.03\nu\t34.33\nT4\t0.6731\nn\t3\nWg\t17.82\nW totaal\t82.86\n"
                     "θmantel\t70.8\npF\t2.29\nv\t2.50\nTcrit\t35\nUitdroging?\tja\n");
}

// Fixture A with the fields named set to other values.
std::vector<std::string> FixtureAWith(const std::vector<std::string> &changes)
{
    std::vector<std::string> args = FixtureA;
    for (const std::string &change : changes) {
        const std::string name = change.substr(0, change.find('=') + 1);
        const auto old = std::find_if(args.begin(), args.end(),
                                      [&](const std::string &a) { return a.starts_with(name); });
        if (old != args.end()) {
            *old = change;
        } else {
            args.push_back(change);
        }
    }
    return args;
}

struct RefusedField {
    const char *label;
    std::vector<std::string> changes;
    const char *err;
    const char *out;
};

void PrintTo(const RefusedField &c, std::ostream *os)
{
    *os << c.label;
}

class KelvoRateTwoZoneRefusedFieldTest : public KelvoRateCalculatorTest,
                                         public ::testing::WithParamInterface<RefusedField> {};

// A value beyond its field's limits is refused with the field's report, as the dialog refuses
// it: every result it drives, directly or through another result, is empty (no warning line
// either), the others are fixture A's, and the exit status is 1. Before, the value was used:
// GLG 50 gave pF 3.69 and Tcrit 22, T2 -0.03 gave Wg 30.64.
TEST_P(KelvoRateTwoZoneRefusedFieldTest, LeavesTheResultsItDrivesEmpty)
{
    const RefusedField &c = GetParam();
    const Outcome r = Rate(FixtureAWith(c.changes));
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, c.out);
}

INSTANTIATE_TEST_SUITE_P(
    TwoZone, KelvoRateTwoZoneRefusedFieldTest,
    ::testing::Values(
        RefusedField{"GroundWaterTooDeep",
                     {"GLG=50"},
                     "GLG: Waarde te groot. Maximaal 20.\n",
                     "L\t1.108\nu\t22.16\nT4\t1.5896\nn\t1\nWg\t30.18\nW totaal\t110.15\n"
                     "θmantel\t73.4\npF\t\nv\t2.50\nTcrit\t\nUitdroging?\t\n"},
        // Out of the regression's range with g_nat 0.5 (which warns at GLG 20): no warning of
        // a Tcrit that is not there.
        RefusedField{"GroundWaterTooDeepNoWarning",
                     {"g_nat=0.5", "GLG=20.5"},
                     "GLG: Waarde te groot. Maximaal 20.\n",
                     "L\t1.108\nu\t22.16\nT4\t0.7948\nn\t1\nWg\t49.64\nW totaal\t180.20\n"
                     "θmantel\t62.7\npF\t\nv\t5.00\nTcrit\t\nUitdroging?\t\n"},
        RefusedField{"NegativeBedding",
                     {"T2=-0.03"},
                     "T2: Waarde te klein. Minimaal 0.\n",
                     "L\t1.108\nu\t22.16\nT4\t1.5896\nn\t1\nWg\t\nW totaal\t\nθmantel\t\n"
                     "pF\t2.28\nv\t2.50\nTcrit\t\nUitdroging?\t\n"},
        RefusedField{"DiameterTooLarge",
                     {"De=400"},
                     "De: Waarde te groot. Maximaal 300.\n",
                     "L\t\nu\t\nT4\t\nn\t1\nWg\t\nW totaal\t\nθmantel\t\npF\t\nv\t2.50\n"
                     "Tcrit\t\nUitdroging?\t\n"},
        RefusedField{"TwoFields",
                     {"g_droog=20", "GLG=50"},
                     "GLG: Waarde te groot. Maximaal 20.\ng droog: Waarde te groot. Maximaal 15.\n",
                     "L\t1.108\nu\t22.16\nT4\t1.5896\nn\t1\nWg\t30.18\nW totaal\t110.15\n"
                     "θmantel\t73.4\npF\t\nv\t\nTcrit\t\nUitdroging?\t\n"}),
    [](const ::testing::TestParamInfo<RefusedField> &info) {
        return std::string(info.param.label);
    });

TEST_F(KelvoRateCalculatorTest, CrossingStartValuesWithTheRounds)
{
    const Outcome r = Rate({"--crossing"});
    EXPECT_EQ(r.status, 0) << r.err;
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 18u + 2u + 10u) << r.out;
    const std::vector<std::string> results(lines.begin(), lines.begin() + 18);
    EXPECT_EQ(results, (std::vector<std::string>{
                           "TL.1\t8.67", "TR.1\t1.75", "T.1\t1.88", "Δθ_max.1\t65", "Δθ_d.1\t0.00",
                           "ΔW0_ini.1\t0.1064", "final est Δθ.1\t10.6", "DF kabel 1\t0.91",
                           "I derated.1\t608.18", "TL.2\t6.50", "TR.2\t2.44", "T.2\t2.66",
                           "Δθ_max.2\t60", "Δθ_d.2\t4.07", "ΔW0_ini.2\t0.0659",
                           "final est Δθ.2\t15.0", "DF kabel 2\t0.86", "I derated.2\t500.58"}));
    EXPECT_EQ(lines[18], "");
    EXPECT_EQ(lines[19], "round\tDF1\tDF2\tI1\tI2");
    // The rows hold what the calculation gives, in 17 significant digits.
    const KruisendeResultaat expected = BerekenKruisende(KruisendeStartwaarden());
    for (std::size_t round = 1; round <= 10; ++round) {
        std::istringstream row(lines[19 + round]);
        std::size_t number = 0;
        double df1 = 0, df2 = 0, i1 = 0, i2 = 0;
        row >> number >> df1 >> df2 >> i1 >> i2;
        EXPECT_EQ(number, round);
        EXPECT_EQ(df1, expected.df1[round - 1]);
        EXPECT_EQ(df2, expected.df2[round - 1]);
        EXPECT_EQ(i1, expected.i1[round]);
        EXPECT_EQ(i2, expected.i2[round]);
    }
}

TEST_F(KelvoRateCalculatorTest, CrossingCloseCircuits)
{
    const std::vector<std::string> close = {"--crossing", "L.1=1.0", "L.2=0.95", "g=2.5"};
    std::vector<std::string> two = close;
    two.push_back("n_iterations=2");
    const Outcome r2 = Rate(two);
    EXPECT_EQ(r2.status, 0) << r2.err;
    const auto lines = Lines(r2.out);
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ(lines[7], "DF kabel 1\t0.39");
    EXPECT_EQ(lines[8], "I derated.1\t260.14");
    EXPECT_EQ(lines[16], "DF kabel 2\t0.90");
    EXPECT_EQ(lines[17], "I derated.2\t529.32");

    // Ten rounds stop in the ninth: empty derating, no table, and still exit 0.
    const Outcome r10 = Rate(close);
    EXPECT_EQ(r10.status, 0) << r10.err;
    const auto lines10 = Lines(r10.out);
    ASSERT_EQ(lines10.size(), 18u);
    EXPECT_EQ(lines10[7], "DF kabel 1\t");
    EXPECT_EQ(lines10[5], "ΔW0_ini.1\t0.1064");
}

// Outside 1 .. 10000 the rounds are not run; the value is noted and accepted.
TEST_F(KelvoRateCalculatorTest, RoundsOutsideTheirLimits)
{
    for (const char *n : {"0", "1000000000", "99999999999"}) {
        const Outcome r =
            Rate({"--crossing", std::string("n_iterations=") + n, "rho_cr.1=aluminium"});
        EXPECT_EQ(r.status, 0) << n;
        EXPECT_NE(r.err.find("n iterations: Waarde te"), std::string::npos) << r.err;
        const auto lines = Lines(r.out);
        ASSERT_EQ(lines.size(), 18u) << n;
        EXPECT_EQ(lines[0], "TL.1\t16.33");
        EXPECT_EQ(lines[8], "I derated.1\t");
    }
}

struct Refused {
    const char *label;
    std::vector<std::string> args;
};

class KelvoRateCalculatorRefusedTest : public KelvoRateCalculatorTest,
                                       public ::testing::WithParamInterface<Refused> {};

TEST_P(KelvoRateCalculatorRefusedTest, ExitsWithTwo)
{
    const Outcome r = Rate(GetParam().args);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Calculators, KelvoRateCalculatorRefusedTest,
    ::testing::Values(Refused{"UnknownName", {"--two-zone", "T4=1"}},
                      Refused{"NameInOtherCase", {"--two-zone", "t1=0.1"}},
                      Refused{"NameTwice", {"--two-zone", "T1=0.1", "T1=0.2"}},
                      Refused{"CommaDecimal", {"--two-zone", "T1=0,5"}},
                      Refused{"NoNumber", {"--two-zone", "De=abc"}},
                      Refused{"NotFinite", {"--two-zone", "De=1e999"}},
                      Refused{"Empty", {"--two-zone", "De="}},
                      Refused{"UnknownCableType", {"--two-zone", "kabel=2-aderig"}},
                      Refused{"TrefoilWithThreeCore", {"--two-zone", "configuratie=driehoek"}},
                      Refused{"ThreeCircuitsFlat", {"--two-zone", "kabel=1-aderig", "circuits=3"}},
                      Refused{"NotAnOption", {"--two-zone", "--max-current"}},
                      Refused{"BothCalculators", {"--two-zone", "--crossing"}},
                      Refused{"ShownOnlyDz", {"--crossing", "dz=0.02"}},
                      Refused{"ShownOnlyBeta", {"--crossing", "beta=45"}},
                      Refused{"ShownOnlyAlpha", {"--crossing", "alpha20.1=0.004"}},
                      Refused{"ShownOnlySpatial", {"--crossing", "n_spatial_int=10"}},
                      Refused{"NoCircuitSuffix", {"--crossing", "T1=0.1"}},
                      Refused{"ThirdCircuit", {"--crossing", "T1.3=0.1"}},
                      Refused{"RoundsNotWhole", {"--crossing", "n_iterations=2.5"}},
                      Refused{"MaterialInOtherCase", {"--crossing", "rho_cr.2=Koper"}},
                      Refused{"CoresTwo", {"--crossing", "n.1=2"}}),
    [](const ::testing::TestParamInfo<Refused> &info) { return std::string(info.param.label); });

// ---------------------------------------------------------------------------------------------
// Take-over

// The lines the driver prints for the two-zone calculator after taking the circuit over, worked
// here with the calculation itself on the same location.
std::string TwoZoneLinesAfterTakeOver(const std::string &location, const std::string &circuit,
                                      double glg)
{
    CreateDefaultOptions();
    TStringList messages;
    EXPECT_TRUE(ReadTypeFiles(KELVO_SHIPPED_TYPELIB, "", messages));
    auto net = NieuwNetwerk();
    EXPECT_EQ(LoadNetwerk(*net, location, messages), lnGelezen);
    SolverContext context([](const std::string &) {});
    CollectCircuits(*net);
    TStringList errors, warnings;
    EXPECT_TRUE(CalculateTemperatures(context, *net, nullptr, 0, GlobalOptions->Calc, errors,
                                      warnings, false));
    const TCircuit *found = nullptr;
    for (const auto &tak : net->TakLijst) {
        if (tak->Naam == circuit)
            found = dynamic_cast<const TCircuit *>(tak.get());
    }
    EXPECT_NE(found, nullptr);
    if (found == nullptr)
        return {};
    EXPECT_NE(found->Results, nullptr);
    ScopedLocaleSettings point{LocaleSettings{}};
    TweeSchillenInvoer in;
    VernieuwTweeSchillenLijsten(in.Lijsten);
    TweeSchillenOvernemen(*net, *found, in);
    in.GLG = glg;
    const TweeSchillenResultaat r = BerekenTweeSchillen(in);
    return "L\t" + r.L.Tekst + "\nu\t" + r.u.Tekst + "\nT4\t" + r.T4.Tekst + "\nn\t" + r.n.Tekst +
           "\nWg\t" + r.Wg.Tekst + "\nW totaal\t" + r.WTot.Tekst + "\nθmantel\t" + r.Tman.Tekst +
           "\npF\t" + r.pF.Tekst + "\nv\t" + r.v.Tekst + "\nTcrit\t" + r.Tcrit.Tekst +
           "\nUitdroging?\t" + r.Uitdroging.Tekst + "\n";
}

TEST_F(KelvoRateCalculatorTest, TwoZoneTakesACircuitOverAfterTheCalculation)
{
    const std::string location =
        std::string(KELVO_EXAMPLES_DIR) + "/drie_circuits_onderlinge_opwarming.kln";
    const Outcome r = Rate({"--two-zone", "--circuit", "Circuit A2", location, "GLG=3"});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string expected = TwoZoneLinesAfterTakeOver(location, "Circuit A2", 3.0);
    EXPECT_EQ(r.out, expected);
    // The circuit's centre at its depth of 1.1 m.
    EXPECT_EQ(Lines(r.out)[0], "L\t1.1");
    EXPECT_NE(Lines(r.out)[2], "T4\t");
}

// The take-over counts the circuits side by side at the circuit's depth, as the dialog does: the
// sample's three circuits in trefoil 300 mm apart are "circuits=3 s1=0.3" (before, one circuit
// at the circuit's own spacing: T4 1.9077 in place of 3.8191). A number the list does not offer
// keeps the choice there was, with the dialog's note.
TEST_F(KelvoRateCalculatorTest, TwoZoneTakeOverCountsTheCircuitsSideBySide)
{
    const std::string location =
        std::string(KELVO_EXAMPLES_DIR) + "/drie_circuits_onderlinge_opwarming.kln";
    const std::vector<std::string> takeOver{"--two-zone", "--circuit", "Circuit A2", location,
                                            "GLG=3"};
    const auto with = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = takeOver;
        args.insert(args.end(), extra.begin(), extra.end());
        return Rate(args);
    };
    const Outcome taken = Rate(takeOver);
    EXPECT_EQ(taken.status, 0) << taken.err;
    EXPECT_EQ(taken.err, "");
    const Outcome three = with({"circuits=3", "s1=0.3"});
    EXPECT_EQ(three.status, 0) << three.err;
    EXPECT_EQ(taken.out, three.out);
    EXPECT_EQ(Lines(taken.out)[2], "T4\t3.8191");
    const Outcome one = with({"circuits=1"});
    EXPECT_EQ(Lines(one.out)[2], "T4\t1.9077");

    // Circuit A3 deeper: two circuits at Circuit A2's depth.
    std::ifstream in(location, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string a3 = "'Circuit A3' 300 1100";
    ASSERT_NE(text.find(a3), std::string::npos);
    text.replace(text.find(a3), a3.size(), "'Circuit A3' 300 1600");
    const std::filesystem::path two = m_dir / "twee_naast_elkaar.kln";
    std::ofstream(two, std::ios::binary) << text;
    const Outcome pair = Rate({"--two-zone", "--circuit", "Circuit A2", two.string(), "GLG=3"});
    EXPECT_EQ(pair.status, 0) << pair.err;
    EXPECT_EQ(pair.err, "De locatie heeft 2 circuits naast elkaar op deze diepte; het model kent "
                        "hier alleen het aantal dat de lijst biedt.\n");
    EXPECT_EQ(pair.out, TwoZoneLinesAfterTakeOver(two.string(), "Circuit A2", 3.0));
    EXPECT_EQ(Lines(pair.out)[2], "T4\t1.9077");
}

TEST_F(KelvoRateCalculatorTest, CrossingTakesTwoCircuitsOver)
{
    const std::string location =
        std::string(KELVO_EXAMPLES_DIR) + "/drie_circuits_onderlinge_opwarming.kln";
    const Outcome r = Rate({"--crossing", "--circuit", "Circuit A1", location, "--circuit",
                            "Circuit A3", location, "L.2=0.8", "I_isol.1=600", "I_isol.2=600",
                            "R.1=0.00005", "R.2=0.00005", "T4.1=1", "T4.2=1"});
    EXPECT_EQ(r.status, 0) << r.err;
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 30u) << r.out;
    // The 630 mm2 aluminium conductors: TL = 0.0049 / 630e-6.
    EXPECT_EQ(lines[0], "TL.1\t7.78");
    EXPECT_EQ(lines[9], "TL.2\t7.78");
    EXPECT_EQ(lines[3], "Δθ_max.1\t65");
}

// An empty argument, wherever it stands, is refused as the other commands refuse it: status 2
// with its number, not read as a location or a circuit that is not there (status 1) nor named
// as an unknown option.
TEST_F(KelvoRateCalculatorTest, AnEmptyArgumentIsRefusedWithItsNumber)
{
    const std::string location =
        std::string(KELVO_EXAMPLES_DIR) + "/drie_circuits_onderlinge_opwarming.kln";
    struct Case {
        std::vector<std::string> Args;
        std::string Said;
    };
    const std::vector<Case> cases = {
        {{"--two-zone", ""}, "Leeg argument (argument 2)."},
        {{"--crossing", "T1.1=0.1", ""}, "Leeg argument (argument 3)."},
        {{"--two-zone", "--types", ""}, "Leeg argument (argument 3)."},
        {{"--two-zone", "--circuit", "", location}, "Leeg argument (argument 3)."},
        {{"--two-zone", "--circuit", "Circuit A2", ""}, "Leeg argument (argument 4)."},
        {{"--crossing", "--circuit", "Circuit A1", location, "--circuit", "Circuit A2", ""},
         "Leeg argument (argument 7)."},
    };
    for (const Case &c : cases) {
        const Outcome r = Rate(c.Args);
        EXPECT_EQ(r.status, 2) << c.Said << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(Lines(r.err).front(), c.Said) << r.err;
    }
}

// Results that cannot be written are said with the system's reason (a full device: "No space
// left on device", not a general input/output error), status 3, for both calculators.
TEST_F(KelvoRateCalculatorTest, LostResultsAreSaidWithTheirReason)
{
    for (const char *calculator : {"--two-zone", "--crossing"}) {
        const Outcome r = RunDriver("/bin/bash",
                                    {"-c", "exec \"$0\" \"$@\" > /dev/full", KELVO_RATE_EXE,
                                     calculator},
                                    {});
        EXPECT_EQ(r.status, 3) << calculator << r.err;
        EXPECT_EQ(r.err, "Fout bij schrijven naar de standaarduitvoer: No space left on device.\n")
            << calculator;
    }
}

TEST_F(KelvoRateCalculatorTest, ATakeOverThatFailsExitsWithOne)
{
    const std::string location =
        std::string(KELVO_EXAMPLES_DIR) + "/drie_circuits_onderlinge_opwarming.kln";
    const Outcome missing = Rate({"--two-zone", "--circuit", "Circuit B9", location});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("Circuit B9"), std::string::npos) << missing.err;
    EXPECT_EQ(missing.out, "");
    const Outcome noFile =
        Rate({"--crossing", "--circuit", "Circuit A1", (m_dir / "geen.kln").string()});
    EXPECT_EQ(noFile.status, 1);
}

} // namespace
} // namespace kelvo
