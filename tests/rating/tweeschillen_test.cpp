// The two-zone ground model calculator: the results of worked cases (each value worked by hand
// from the formulas, with every result rounded as its label shows it), the list rules, the
// take-over of a circuit, and inputs that would take roots or logarithms of negative numbers.

#include "base/localesettings.h"
#include "base/utils.h"
#include "calculator_testutil.h"
#include "model/data.h"
#include "model/nieuw.h"
#include "rating/berekenen.h"
#include "rating/tweeschillen.h"
#include "solver_testutil.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace kelvo {
namespace {

// The fixture of the worked cases: single-core cables in trefoil, one circuit.
TweeSchillenInvoer FixtureA()
{
    TweeSchillenInvoer in;
    in.Lijsten.Aderig = 1;
    VernieuwTweeSchillenLijsten(in.Lijsten); // "platvlak", as the user sees it first
    in.Lijsten.Configuratie = 1;             // "driehoek"
    VernieuwTweeSchillenLijsten(in.Lijsten);
    in.T1 = 0.45;
    in.T2 = 0.0;
    in.T3 = 0.08;
    in.Lambda1 = 0.2;
    in.Lambda2 = 0.0;
    in.De = 100.0;
    in.s1 = 0.2;
    in.L = 1.0;
    in.Wd = 0.5;
    in.ThetaOmg = 15.0;
    in.ThetaGel = 90.0;
    in.GLG = 3.0;
    in.GNat = 1.0;
    in.GDroog = 2.5;
    return in;
}

// Every label in the order of the driver's lines, without "n".
std::vector<std::string> Shown(const TweeSchillenResultaat &r)
{
    return {r.L.Tekst,    r.u.Tekst,  r.T4.Tekst, r.Wg.Tekst,    r.WTot.Tekst,
            r.Tman.Tekst, r.pF.Tekst, r.v.Tekst,  r.Tcrit.Tekst, r.Uitdroging.Tekst};
}

struct WorkedCase {
    const char *name;
    std::function<void(TweeSchillenInvoer &)> change;
    std::vector<std::string> shown; // L, u, T4, Wg, W totaal, θmantel, pF, v, Tcrit, Uitdroging?
    std::int32_t rounds;
    double tcrit0; // the regression on the initial losses, to 2 decimals
};

class WorkedCases : public testing::TestWithParam<WorkedCase> {
protected:
    void SetUp() override { SetDecimalSeparator('.'); }
};

TEST_P(WorkedCases, ShowTheHandWorkedValues)
{
    const WorkedCase &c = GetParam();
    TweeSchillenInvoer in = FixtureA();
    c.change(in);
    const TweeSchillenResultaat r = BerekenTweeSchillen(in);
    EXPECT_EQ(Shown(r), c.shown);
    EXPECT_EQ(r.Rondes, c.rounds);
    if (r.Tcrit.Geldig()) {
        EXPECT_NEAR(r.Tcrit0, c.tcrit0, 0.005);
    }
}

INSTANTIATE_TEST_SUITE_P(
    TwoZone, WorkedCases,
    testing::Values(
        // The depth to the centre, 1 + 0.1 x 1.0755 = 1.10755 m, is shown to the millimetre
        // and used as shown: u = 2 x 1.108 / 0.1.
        WorkedCase{
            "A",
            [](TweeSchillenInvoer &) {},
            {"1.108", "22.16", "1.5896", "30.18", "110.15", "73.4", "2.28", "2.50", "39", "ja"},
            6,
            46.15},
        // The ground water above the cables: pF empty, Tcrit with pF 0 lies above the sheath.
        WorkedCase{"GroundWaterAbove",
                   [](TweeSchillenInvoer &in) { in.GLG = 1.0; },
                   {"1.108", "22.16", "1.5896", "30.18", "110.15", "73.4", "", "2.50", "86", "nee"},
                   0,
                   86.19},
        WorkedCase{
            "Flat",
            [](TweeSchillenInvoer &in) {
                in.Lijsten.Configuratie = 0;
                VernieuwTweeSchillenLijsten(in.Lijsten);
            },
            {"1.05", "21.00", "1.3447", "34.35", "41.72", "71.1", "2.29", "2.50", "34", "ja"},
            6,
            41.19},
        WorkedCase{
            "ThreeCircuits",
            [](TweeSchillenInvoer &in) { in.Lijsten.Circuit = 1; },
            {"1.108", "22.16", "3.8903", "13.98", "51.83", "82.2", "2.28", "2.50", "37", "ja"},
            6,
            46.57},
        // No diameter: u and T4 empty, the losses computed with T4 = 0.
        WorkedCase{"NoDiameter",
                   [](TweeSchillenInvoer &in) { in.De = 0.0; },
                   {"1", "", "", "137.08", "494.99", "15.0", "2.30", "2.50", "121", "nee"},
                   0,
                   120.62},
        // No spacing: the regression has no value, so neither has the verdict.
        WorkedCase{"NoSpacing",
                   [](TweeSchillenInvoer &in) { in.s1 = 0.0; },
                   {"1.108", "22.16", "1.5896", "30.18", "110.15", "73.4", "2.28", "2.50", "", ""},
                   0,
                   0.0},
        WorkedCase{
            "ThreeCore",
            [](TweeSchillenInvoer &in) {
                in.Lijsten = TweeSchillenLijsten{};
                VernieuwTweeSchillenLijsten(in.Lijsten);
                in.T1 = 0.35;
                in.T2 = 0.1;
                in.T3 = 0.08;
                in.Lambda1 = 0.05;
                in.Lambda2 = 0.3;
                in.De = 90.0;
                in.s1 = 0.3;
                in.L = 0.8;
                in.Wd = 0.0;
                in.ThetaOmg = 20.0;
                in.GLG = 2.0;
                in.GNat = 1.2;
                in.GDroog = 3.0;
                in.ThetaGel = 90.0;
            },
            // W totaal = 3 (1 + 0.05 + 0.3) 18.45, the heat Wg was worked out with;
            // θmantel = 20 + 74.72 x 0.6924.
            {"0.845", "18.78", "0.6924", "18.45", "74.72", "71.7", "2.06", "2.50", "43", "ja"},
            6,
            47.26},
        // The armour's losses counted for each conductor: 3 x 1.55 x 17.82 through T4, and the
        // sheath at 15 + 82.86 x 0.6731, from where the layers reach 90 degC.
        WorkedCase{
            "ThreeCoreArmour",
            [](TweeSchillenInvoer &in) {
                in.Lijsten = TweeSchillenLijsten{};
                VernieuwTweeSchillenLijsten(in.Lijsten);
                in.T1 = 0.3;
                in.T2 = 0.1;
                in.T3 = 0.1;
                in.Lambda1 = 0.05;
                in.Lambda2 = 0.5;
                in.De = 60.0;
                in.Wd = 0.0;
            },
            {"1.03", "34.33", "0.6731", "17.82", "82.86", "70.8", "2.29", "2.50", "35", "ja"},
            6,
            40.49},
        // Ground water deeper than the regression knows (pF above 1.24 + 2 x 0.5): Tcrit is the
        // one at the edge of the range, pF 2.24.
        WorkedCase{
            "BelowTheRange",
            [](TweeSchillenInvoer &in) {
                in.GNat = 0.5;
                in.GLG = 10.0;
            },
            {"1.108", "22.16", "0.7948", "49.64", "180.20", "62.7", "2.95", "5.00", "56", "ja"},
            6,
            59.74}),
    [](const testing::TestParamInfo<WorkedCase> &info) { return std::string(info.param.name); });

TEST(TwoZone, CountsConductorsPerCable)
{
    TweeSchillenInvoer in = FixtureA();
    EXPECT_EQ(BerekenTweeSchillen(in).n.Tekst, "1");
    in.Lijsten = TweeSchillenLijsten{};
    VernieuwTweeSchillenLijsten(in.Lijsten);
    EXPECT_EQ(BerekenTweeSchillen(in).n.Tekst, "3");
}

// The layers of the cable add up to the maximum conductor temperature: the sheath temperature
// from W totaal and T4, and from there the drops over T3, T2 and T1 of the heat that passes each.
TEST(TwoZone, TheLayersAddUpToTheConductorTemperature)
{
    SetDecimalSeparator('.');
    std::mt19937 random(74031);
    const auto uniform = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    for (int run = 0; run < 300; ++run) {
        TweeSchillenInvoer in = FixtureA();
        in.Lijsten = TweeSchillenLijsten{};
        in.Lijsten.Aderig = run % 2;
        VernieuwTweeSchillenLijsten(in.Lijsten);
        in.Lijsten.Configuratie = (run / 2) % static_cast<int>(in.Lijsten.Configuraties.size());
        VernieuwTweeSchillenLijsten(in.Lijsten);
        in.Lijsten.Circuit = (run / 4) % static_cast<int>(in.Lijsten.Circuits.size());
        in.T1 = uniform(0.05, 1.0);
        in.T2 = uniform(0.0, 0.3);
        in.T3 = uniform(0.02, 0.3);
        in.Lambda1 = uniform(0.0, 0.6);
        in.Lambda2 = uniform(0.0, 0.6);
        in.Wd = uniform(0.0, 3.0);
        in.De = uniform(30.0, 150.0);
        in.GNat = uniform(0.4, 2.5);
        const TweeSchillenResultaat r = BerekenTweeSchillen(in);
        ASSERT_TRUE(r.Tman.Geldig());
        const double n = r.n.Waarde;
        const double wg = r.Wg.Waarde;
        const double perConductor = (1.0 + in.Lambda1 + in.Lambda2) * wg + in.Wd;
        // Through T3 and T4 of one cable: n conductors' worth (one for single-core cables).
        const double outer = n * perConductor;
        const double drops = (wg + 0.5 * in.Wd) * in.T1 +
                             n * ((1.0 + in.Lambda1) * wg + in.Wd) * in.T2 + outer * in.T3;
        const bool trefoil = in.Lijsten.GekozenConfiguratie() == cDriehoek;
        EXPECT_NEAR(r.WTot.Waarde, (trefoil ? 3.0 : 1.0) * outer, 0.006) << run;
        // Within the rounding of the labels: the sheath to 0.1 K, Wg to 0.01 W/m.
        const double resistance = in.T1 + n * (1.0 + in.Lambda1) * in.T2 +
                                  n * (1.0 + in.Lambda1 + in.Lambda2) * (in.T3 + r.T4.Waarde);
        EXPECT_NEAR(r.Tman.Waarde + drops, in.ThetaGel, 0.051 + 0.005 * resistance) << run;
    }
}

// Over generated cables and ground: as the ground water sinks Tcrit never rises and the verdict
// never turns from a risk to none; beyond the range of the regression Tcrit stays at its value
// on the edge, with the warning, and within it there is none.
TEST(TwoZoneRange, TcritNeverRisesAsTheGroundWaterSinks)
{
    SetDecimalSeparator('.');
    std::mt19937 random(74032);
    const auto uniform = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    int outside = 0;
    for (int run = 0; run < 200; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        TweeSchillenInvoer in = FixtureA();
        in.Lijsten = TweeSchillenLijsten{};
        in.Lijsten.Aderig = run % 2;
        VernieuwTweeSchillenLijsten(in.Lijsten);
        in.Lijsten.Configuratie = (run / 2) % static_cast<int>(in.Lijsten.Configuraties.size());
        VernieuwTweeSchillenLijsten(in.Lijsten);
        in.Lijsten.Circuit = (run / 4) % static_cast<int>(in.Lijsten.Circuits.size());
        in.T1 = uniform(0.1, 0.8);
        in.T2 = uniform(0.0, 0.2);
        in.T3 = uniform(0.03, 0.2);
        in.Lambda1 = uniform(0.0, 0.5);
        in.Lambda2 = uniform(0.0, 0.5);
        in.Wd = uniform(0.0, 2.0);
        in.De = uniform(30.0, 150.0);
        in.s1 = uniform(0.1, 1.0);
        in.L = uniform(0.5, 2.0);
        in.ThetaOmg = uniform(5.0, 25.0);
        in.ThetaGel = uniform(60.0, 105.0);
        in.GNat = uniform(0.3, 2.0);
        in.GDroog = in.GNat * uniform(1.0, 4.0);
        const double lAccent = BerekenTweeSchillen(in).L.Waarde;
        double previous = 1e9;
        bool risk = false;
        double atEdge = 0.0;
        bool edgeSeen = false;
        for (double depth = lAccent + 0.02; depth <= 20.0; depth += 0.05) {
            in.GLG = depth;
            const TweeSchillenResultaat r = BerekenTweeSchillen(in);
            ASSERT_TRUE(r.Tcrit.Geldig()) << depth;
            ASSERT_TRUE(r.pF.Geldig()) << depth;
            EXPECT_LE(r.Tcrit.Waarde, previous) << "GLG " << depth;
            if (risk) {
                EXPECT_EQ(r.Uitdroging.Tekst, "ja") << "GLG " << depth;
            }
            risk = r.Uitdroging.Tekst == "ja";
            previous = r.Tcrit.Waarde;
            EXPECT_EQ(r.BuitenBereik, r.pF.Waarde > r.PFGrens) << "GLG " << depth;
            EXPECT_EQ(r.Waarschuwing.empty(), !r.BuitenBereik);
            if (r.BuitenBereik) {
                if (!edgeSeen) {
                    // The edge itself: the ground water where pF reaches the edge.
                    TweeSchillenInvoer edge = in;
                    edge.GLG = lAccent + std::pow(10.0, r.PFGrens) / 100.0;
                    atEdge = BerekenTweeSchillen(edge).Tcrit.Waarde;
                    edgeSeen = true;
                    ++outside;
                }
                EXPECT_LE(r.Tcrit.Waarde, atEdge) << "GLG " << depth;
            }
        }
    }
    EXPECT_GT(outside, 20) << "the generated cases reach beyond the range";
}

// ---------------------------------------------------------------------------------------------
// List rules

struct Lists {
    std::vector<TConfiguratie> configuraties;
    std::int32_t configuratie;
    std::vector<std::int32_t> circuits;
    std::int32_t circuit;
};

void ExpectLists(const TweeSchillenLijsten &l, const Lists &expected)
{
    EXPECT_EQ(l.Configuraties, expected.configuraties);
    EXPECT_EQ(l.Configuratie, expected.configuratie);
    EXPECT_EQ(l.Circuits, expected.circuits);
    EXPECT_EQ(l.Circuit, expected.circuit);
}

TEST(TwoZoneLists, FollowTheCableType)
{
    TweeSchillenLijsten l; // as designed: "3-aderig", "3-aderig", "1"
    VernieuwTweeSchillenLijsten(l);
    ExpectLists(l, {{cDrieAderig}, 0, {1, 3}, 0});

    // Three-core to single-core selects flat, which offers one circuit only.
    l.Aderig = 1;
    VernieuwTweeSchillenLijsten(l);
    ExpectLists(l, {{cPlatvlak, cDriehoek}, 0, {1}, 0});

    // Trefoil offers 1 and 3 circuits; 3 chosen stays when the lists are built again.
    l.Configuratie = 1;
    VernieuwTweeSchillenLijsten(l);
    ExpectLists(l, {{cPlatvlak, cDriehoek}, 1, {1, 3}, 0});
    l.Circuit = 1;
    VernieuwTweeSchillenLijsten(l);
    ExpectLists(l, {{cPlatvlak, cDriehoek}, 1, {1, 3}, 1});

    // Back to three-core: 3 circuits stay chosen.
    l.Aderig = 0;
    VernieuwTweeSchillenLijsten(l);
    ExpectLists(l, {{cDrieAderig}, 0, {1, 3}, 1});

    // Without a selection in the earlier lists: trefoil, and 3 circuits.
    l.Aderig = 1;
    l.Configuratie = -1;
    l.Circuit = -1;
    VernieuwTweeSchillenLijsten(l);
    ExpectLists(l, {{cPlatvlak, cDriehoek}, 1, {1, 3}, 1});

    // No cable type: nothing to choose, and T4 has no formula.
    l.Aderig = -1;
    VernieuwTweeSchillenLijsten(l);
    ExpectLists(l, {{}, -1, {}, -1});
    TweeSchillenInvoer in = FixtureA();
    in.Lijsten = l;
    const TweeSchillenResultaat r = BerekenTweeSchillen(in);
    EXPECT_EQ(r.T4.Tekst, "");
    EXPECT_EQ(r.WTot.Tekst, "");
    EXPECT_EQ(r.Tcrit.Tekst, "");
    EXPECT_EQ(r.Uitdroging.Tekst, "");
}

// ---------------------------------------------------------------------------------------------
// Inputs beyond the sense of the formulas

TEST(TwoZoneFaults, ANegativeDepthBelowUOneLeavesT4Empty)
{
    SetDecimalSeparator('.');
    TweeSchillenInvoer in;
    VernieuwTweeSchillenLijsten(in.Lijsten); // three-core, one circuit
    in.De = 100.0;
    in.L = -0.02; // L' = 0.03, u = 0.6
    in.GNat = 1.0;
    in.T1 = 0.3;
    in.ThetaGel = 90.0;
    in.s1 = 0.3;
    const TweeSchillenResultaat r = BerekenTweeSchillen(in);
    EXPECT_EQ(r.u.Tekst, "0.60");
    EXPECT_EQ(r.T4.Tekst, "");
    EXPECT_EQ(r.Wg.Tekst, "300.00"); // with T4 = 0
}

// A negative spacing has no logarithm in the regression: with set A (flat) and with set B (one
// circuit in trefoil, where the term is multiplied by 0) the critical temperature is empty.
TEST(TwoZoneFaults, ANegativeSpacingLeavesTcritEmpty)
{
    SetDecimalSeparator('.');
    for (const std::int32_t configuratie : {0, 1}) {
        TweeSchillenInvoer in = FixtureA();
        in.Lijsten.Configuratie = configuratie;
        VernieuwTweeSchillenLijsten(in.Lijsten);
        in.s1 = -0.2;
        const TweeSchillenResultaat r = BerekenTweeSchillen(in);
        EXPECT_EQ(r.Tcrit.Tekst, "") << configuratie;
        EXPECT_EQ(r.Uitdroging.Tekst, "") << configuratie;
        EXPECT_FALSE(r.Wg.Tekst.empty()) << configuratie;
    }
}

// Ground without a thermal resistivity, or with a negative one (reported by the field and still
// used), has no drying model: no Tcrit and no verdict, where the regression would overflow or
// give thousands of degrees.
TEST(TwoZoneFaults, NoWetResistivityLeavesTcritEmpty)
{
    for (const double gNat : {-200.0, -0.2, 0.0}) {
        TweeSchillenInvoer in = FixtureA();
        in.GNat = gNat;
        const TweeSchillenResultaat r = BerekenTweeSchillen(in);
        EXPECT_EQ(r.Tcrit.Tekst, "") << gNat;
        EXPECT_EQ(r.Uitdroging.Tekst, "") << gNat;
        EXPECT_TRUE(r.Waarschuwing.empty()) << gNat;
    }
}

// Inputs from a fixed set of awkward values, every list combination: every label is empty or a
// finite number.
TEST(TwoZoneFaults, EveryLabelIsEmptyOrFinite)
{
    SetDecimalSeparator('.');
    const double awkward[] = {0.0, -0.2, 1e-300, -1e-300, 1e300, -1e300, 1.0, -1.0, 0.5, 150.0};
    std::mt19937 random(43);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(awkward) - 1);
    std::uniform_int_distribution<std::int32_t> list(-1, 2);
    for (int run = 0; run < 4000; ++run) {
        TweeSchillenInvoer in;
        in.Lijsten.Aderig = list(random) % 2;
        VernieuwTweeSchillenLijsten(in.Lijsten);
        in.Lijsten.Configuratie = std::min<std::int32_t>(
            list(random), static_cast<std::int32_t>(in.Lijsten.Configuraties.size()) - 1);
        in.Lijsten.Circuit = std::min<std::int32_t>(
            list(random), static_cast<std::int32_t>(in.Lijsten.Circuits.size()) - 1);
        for (double *field :
             {&in.T1, &in.T2, &in.T3, &in.Lambda1, &in.Lambda2, &in.De, &in.s1, &in.L, &in.Wd,
              &in.ThetaOmg, &in.ThetaGel, &in.GLG, &in.GNat, &in.GDroog}) {
            *field = awkward[pick(random)];
        }
        const TweeSchillenResultaat r = BerekenTweeSchillen(in);
        for (const std::string &text : Shown(r)) {
            ASSERT_TRUE(testutil::IsEmptyOrFiniteText(text, {"ja", "nee"}))
                << "run " << run << ": " << text;
        }
    }
}

// The conductor can carry a current only with a positive margin from the ambient up to its
// maximum temperature that the dielectric loss leaves: over generated temperatures and
// dielectric losses, a loss that is shown is positive and its sheath temperature lies between
// the two; without such a margin no loss, sheath temperature, Tcrit or verdict is shown, and
// the reason names the field.
TEST(TwoZoneFaults, NoLossesWithoutAPositiveMargin)
{
    SetDecimalSeparator('.');
    std::mt19937 random(86);
    std::uniform_real_distribution<double> theta(0.0, 150.0);
    std::uniform_real_distribution<double> wd(0.0, 80.0);
    int withoutMargin = 0;
    int withResult = 0;
    for (int run = 0; run < 3000; ++run) {
        TweeSchillenInvoer in = FixtureA();
        in.ThetaOmg = std::round(theta(random));
        in.ThetaGel = run % 7 == 0 ? in.ThetaOmg : std::round(theta(random));
        in.Wd = run % 3 == 0 ? wd(random) : 0.5;
        const TweeSchillenResultaat r = BerekenTweeSchillen(in);
        const std::string at = "run " + std::to_string(run) + ": θomg " +
                               std::to_string(in.ThetaOmg) + ", θgel " +
                               std::to_string(in.ThetaGel) + ", Wd " + std::to_string(in.Wd);
        if (in.ThetaOmg >= in.ThetaGel) {
            ++withoutMargin;
            EXPECT_NE(r.Fout.find("θomg"), std::string::npos) << at;
            EXPECT_NE(r.Fout.find("θgel"), std::string::npos) << at;
        }
        if (!r.Fout.empty()) {
            for (const ResultaatLabel *label : {&r.Wg, &r.WTot, &r.Tman, &r.Tcrit, &r.Uitdroging}) {
                EXPECT_EQ(label->Tekst, "") << at;
            }
            // What does not depend on the losses still stands.
            EXPECT_NE(r.T4.Tekst, "") << at;
            EXPECT_NE(r.pF.Tekst, "") << at;
            continue;
        }
        ++withResult;
        ASSERT_TRUE(r.Wg.Geldig()) << at;
        EXPECT_GE(r.Wg.Waarde, 0.0) << at; // positive, shown to 2 decimals
        EXPECT_GT(r.WTot.Waarde, 0.0) << at;
        EXPECT_GE(r.Tman.Waarde, in.ThetaOmg - 0.05) << at;
        EXPECT_LE(r.Tman.Waarde, in.ThetaGel + 0.05) << at;
        EXPECT_NE(r.Uitdroging.Tekst, "") << at;
    }
    EXPECT_GT(withoutMargin, 0);
    EXPECT_GT(withResult, 0);
}

// A refused field drives nothing: every result that depends on it, directly or through another
// result, stays empty, the others stand as computed.
struct RefusedCase {
    const char *name;
    std::uint32_t field;
    std::vector<bool> empty; // L, u, T4, Wg, W totaal, θmantel, pF, v, Tcrit, Uitdroging?
    friend void PrintTo(const RefusedCase &c, std::ostream *os) { *os << c.name; }
};

class RefusedFields : public testing::TestWithParam<RefusedCase> {
protected:
    void SetUp() override { SetDecimalSeparator('.'); }
};

TEST_P(RefusedFields, LeaveTheResultsTheyDriveEmpty)
{
    const RefusedCase &c = GetParam();
    TweeSchillenInvoer in = FixtureA();
    const std::vector<std::string> all = Shown(BerekenTweeSchillen(in));
    for (const std::string &text : all) {
        ASSERT_FALSE(text.empty());
    }
    in.Geweigerd = c.field;
    const TweeSchillenResultaat r = BerekenTweeSchillen(in);
    const std::vector<std::string> shown = Shown(r);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i], c.empty[i] ? std::string() : all[i]) << i;
    }
    if (c.empty[8]) {
        EXPECT_FALSE(r.BuitenBereik);
        EXPECT_TRUE(r.Waarschuwing.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    TwoZone, RefusedFields,
    testing::Values(RefusedCase{"GLG", tzGLG, {0, 0, 0, 0, 0, 0, 1, 0, 1, 1}},
                    RefusedCase{"GDroog", tzGDroog, {0, 0, 0, 0, 0, 0, 0, 1, 1, 1}},
                    RefusedCase{"GNat", tzGNat, {0, 0, 1, 1, 1, 1, 0, 1, 1, 1}},
                    RefusedCase{"L", tzL, {1, 1, 1, 1, 1, 1, 1, 0, 1, 1}},
                    RefusedCase{"De", tzDe, {1, 1, 1, 1, 1, 1, 1, 0, 1, 1}},
                    RefusedCase{"S1", tzS1, {0, 0, 1, 1, 1, 1, 0, 0, 1, 1}},
                    RefusedCase{"T1", tzT1, {0, 0, 0, 1, 1, 1, 0, 0, 1, 1}},
                    RefusedCase{"ThetaOmg", tzThetaOmg, {0, 0, 0, 1, 1, 1, 0, 0, 1, 1}}),
    [](const testing::TestParamInfo<RefusedCase> &info) { return info.param.name; });

// The depth to the centre is shown to the millimetre, whatever the digits of the depth entered.
TEST(TwoZoneDepth, ToTheMillimetre)
{
    SetDecimalSeparator('.');
    TweeSchillenInvoer in = FixtureA();
    in.L = 1.0451495;
    in.De = 45.2;
    EXPECT_EQ(BerekenTweeSchillen(in).L.Tekst, "1.094"); // 1.0451495 + 0.0486126
    in.L = 1.0513874;
    EXPECT_EQ(BerekenTweeSchillen(in).L.Tekst, "1.1");
}

// ---------------------------------------------------------------------------------------------
// Selection and take-over

class TwoZoneTakeOver : public testing::Test {
protected:
    void SetUp() override
    {
        SetDecimalSeparator('.');
        netwerk = NieuwNetwerk();
        netwerk->Omgeving->ThetaAmb_Ondergronds = 12.0;
        netwerk->Omgeving->RhoWet = 1.1;
        netwerk->Omgeving->RhoDry = 2.6;
    }

    TCircuit &AddCircuit(std::int32_t nCond, TCableConfig config)
    {
        TCircuit &c = testutil::AddCalculatorCircuit(*netwerk, nCond, config, false);
        c.Kabeltype->D_ext = 100.0;
        c.Depth[0] = 1000.0;
        c.s = 250.0;
        c.ThetaCondMax = 90;
        return c;
    }

    std::unique_ptr<TNetwerk> netwerk;
};

TEST_F(TwoZoneTakeOver, OnlyOneSelectedLiveCableCircuit)
{
    EXPECT_EQ(TweeSchillenCircuit(*netwerk), nullptr);
    TCircuit &a = AddCircuit(1, cSingleTrefoil);
    TCircuit &b = AddCircuit(3, cThreeCore);
    TCircuit &source = AddCircuit(0, cNone); // a heat source
    source.Naam = "warmtebron";
    source.Selected = true;
    EXPECT_EQ(TweeSchillenCircuit(*netwerk), nullptr);
    a.Selected = true;
    EXPECT_EQ(TweeSchillenCircuit(*netwerk), &a);
    b.Selected = true;
    EXPECT_EQ(TweeSchillenCircuit(*netwerk), nullptr);
    b.ForceUndeleted = false;
    b.ForceDeleted = true;
    EXPECT_EQ(TweeSchillenCircuit(*netwerk), &a);
}

TEST_F(TwoZoneTakeOver, TakesResultsToFourDecimalsAndPutsTheCentreAtTheDepth)
{
    TCircuit &c = AddCircuit(1, cSingleTrefoil);
    c.Results = std::make_unique<TResults>();
    c.Results->T1 = 0.412345;
    c.Results->T2 = 0.000049;
    c.Results->T3 = 0.08;
    c.Results->Lambda1[1] = 0.123456;
    c.Results->Lambda1[2] = 0.9;
    c.Results->Lambda2 = 0.01;
    c.Results->Dielectrischverlies = 0.33336;
    TweeSchillenInvoer in;
    in.GLG = 3.0;
    VernieuwTweeSchillenLijsten(in.Lijsten);
    TweeSchillenOvernemen(c, *netwerk->Omgeving, in);

    EXPECT_EQ(in.Lijsten.GekozenAderig(), kaEenAderig);
    EXPECT_EQ(in.Lijsten.GekozenConfiguratie(), cDriehoek);
    EXPECT_EQ(in.T1, 0.4123);
    EXPECT_EQ(in.T2, 0.0);
    EXPECT_EQ(in.Lambda1, 0.1235);
    EXPECT_EQ(in.Lambda2, 0.01);
    EXPECT_EQ(in.Wd, 0.3334);
    EXPECT_EQ(in.De, 100.0);
    EXPECT_EQ(in.s1, 0.25);
    EXPECT_DOUBLE_EQ(in.L, 0.892); // to the millimetre; the centre is then at 1 m
    EXPECT_EQ(in.ThetaOmg, 12.0);
    EXPECT_EQ(in.ThetaGel, 90.0);
    EXPECT_EQ(in.GNat, 1.1);
    EXPECT_EQ(in.GDroog, 2.6);
    EXPECT_EQ(in.GLG, 3.0);
    EXPECT_EQ(BerekenTweeSchillen(in).L.Tekst, "1");
}

// A circuit without results whose cable the calculation refuses (a type with a diameter only),
// in buried ground and in a location without a laying: the values of the cable are not known,
// and the take-over says so.
TEST_F(TwoZoneTakeOver, WithoutResultsOrACalculationTheLossesAreNotKnown)
{
    TCircuit &c = AddCircuit(3, cThreeCore);
    for (const TLay lay : {lBurriedNoDrying, lNone}) {
        netwerk->Omgeving->Lay = lay;
        EXPECT_FALSE(TweeSchillenKabelwaardenVan(c, *netwerk->Omgeving).has_value()) << int(lay);
    }
    TweeSchillenInvoer in = FixtureA();
    EXPECT_FALSE(TweeSchillenOvernemen(c, *netwerk->Omgeving, in));
    EXPECT_EQ(in.Lijsten.GekozenAderig(), kaDrieAderig);
    EXPECT_EQ(in.Lijsten.GekozenConfiguratie(), cDrieAderig);
    for (double v : {in.T1, in.T2, in.T3, in.Lambda1, in.Lambda2, in.Wd}) {
        EXPECT_EQ(v, 0.0);
    }
    EXPECT_DOUBLE_EQ(in.L, 0.95);
}

// A circuit of a location never calculated: its cable's thermal resistances and losses come from
// the program's own calculation of the circuit alone at its permissible current, on copies; the
// location keeps no results and its circuit list. T1 to T3 depend on the cable type only, so a
// temperature calculation of the location gives the same.
TEST(TwoZoneTakeOverUncalculated, TheCableIsCalculatedAloneAtItsPermissibleCurrent)
{
    SetDecimalSeparator('.');
    auto net = solvertest::NewLocation(lBurriedNoDrying);
    TCircuit &c =
        solvertest::AddCircuit(*net, solvertest::Cable10kV(), cSingleTrefoil, 0.0, 800.0, 150.0);
    solvertest::AddCircuit(*net, solvertest::Cable10kV(), cSingleTrefoil, 500.0, 800.0, 250.0);
    solvertest::ListAll(*net);
    const std::vector<TCircuit *> list = net->Omgeving->CircuitList;
    const auto w = TweeSchillenKabelwaardenVan(c, *net->Omgeving);
    ASSERT_TRUE(w.has_value());
    EXPECT_EQ(c.Results, nullptr);
    EXPECT_EQ(c.Current_runtime, 150.0);
    EXPECT_EQ(net->Omgeving->CircuitList, list);
    EXPECT_GT(w->T1, 0.0);
    EXPECT_GT(w->T3, 0.0);
    EXPECT_GT(w->Lambda1, 0.0);

    // The same circuit alone in a location of its own, at its permissible current.
    auto alone = solvertest::NewLocation(lBurriedNoDrying);
    TCircuit &a =
        solvertest::AddCircuit(*alone, solvertest::Cable10kV(), cSingleTrefoil, 0.0, 800.0, 150.0);
    solvertest::ListAll(*alone);
    SolverContext context;
    ASSERT_EQ(BerekenMaximaleStroom(context, *alone->Omgeving, false, true, 1.0),
              BerekenUitkomst::Opgelost);
    EXPECT_EQ(w->T1, a.Results->T1);
    EXPECT_EQ(w->T2, a.Results->T2);
    EXPECT_EQ(w->T3, a.Results->T3);
    EXPECT_EQ(w->Lambda1, a.Results->Lambda1[1]);
    EXPECT_EQ(w->Lambda2, a.Results->Lambda2);
    EXPECT_EQ(w->Wd, a.Results->Dielectrischverlies);

    ASSERT_EQ(BerekenTemperaturen(context, *net->Omgeving, false, 1.0), BerekenUitkomst::Opgelost);
    EXPECT_EQ(w->T1, c.Results->T1);
    EXPECT_EQ(w->T3, c.Results->T3);

    // The take-over of the circuit without results fills them in (to 4 decimals) and knows them.
    c.Results.reset();
    TweeSchillenInvoer in = FixtureA();
    EXPECT_TRUE(TweeSchillenOvernemen(c, *net->Omgeving, in));
    EXPECT_EQ(in.T1, RoundToDecimals(w->T1, 4));
    EXPECT_EQ(in.Lambda1, RoundToDecimals(w->Lambda1, 4));
    const TweeSchillenResultaat r = BerekenTweeSchillen(in);
    EXPECT_FALSE(r.Uitdroging.Tekst.empty());
}

// A flat circuit of single-core cables while the dialog shows three-core cables with 3 circuits:
// single-core, flat, and the one circuit that flat allows.
TEST_F(TwoZoneTakeOver, AFlatCircuitTurnsTheListsToSingleCoreFlat)
{
    TCircuit &c = AddCircuit(1, cSingleFlat);
    TweeSchillenInvoer in;
    in.Lijsten.Circuit = 1;
    VernieuwTweeSchillenLijsten(in.Lijsten);
    ASSERT_EQ(in.Lijsten.GekozenCircuits(), 3);
    TweeSchillenOvernemen(c, *netwerk->Omgeving, in);
    EXPECT_EQ(in.Lijsten.GekozenAderig(), kaEenAderig);
    EXPECT_EQ(in.Lijsten.GekozenConfiguratie(), cPlatvlak);
    EXPECT_EQ(in.Lijsten.GekozenCircuits(), 1);
    EXPECT_DOUBLE_EQ(in.L, 0.95);
}

// Taken over from its location, the number of circuits is the location's: three trefoil
// circuits side by side at one depth are three, with the spacing of their centres as s1; a
// circuit at another depth, a flat one or a deleted one is not counted. A number the list does
// not offer keeps the choice, and the caller learns the location's.
TEST_F(TwoZoneTakeOver, TheNumberOfCircuitsIsTheLocations)
{
    TCircuit &a = AddCircuit(1, cSingleTrefoil);
    TCircuit &b = AddCircuit(1, cSingleTrefoil);
    b.Xpos[0] = 300.0;
    TCircuit &deeper = AddCircuit(1, cSingleTrefoil);
    deeper.Depth[0] = 1500.0;
    AddCircuit(1, cSingleFlat).Xpos[0] = 900.0;

    TweeSchillenInvoer in;
    VernieuwTweeSchillenLijsten(in.Lijsten);
    TwoZoneRow row;
    TweeSchillenOvernemen(*netwerk, a, in, &row);
    EXPECT_EQ(row.Count, 2);
    EXPECT_EQ(in.Lijsten.GekozenCircuits(), 1); // two is not offered: the choice stays
    EXPECT_EQ(in.s1, 0.25);

    TCircuit &c = AddCircuit(1, cSingleTrefoil);
    c.Xpos[0] = -300.0;
    TweeSchillenOvernemen(*netwerk, b, in, &row);
    EXPECT_EQ(row.Count, 3);
    EXPECT_EQ(row.Spacing, 300.0);
    EXPECT_EQ(in.Lijsten.GekozenConfiguratie(), cDriehoek);
    EXPECT_EQ(in.Lijsten.GekozenCircuits(), 3);
    EXPECT_DOUBLE_EQ(in.s1, 0.3);

    // One of the three deleted: the one circuit taken over is alone again.
    c.ForceUndeleted = false;
    c.ForceDeleted = true;
    TweeSchillenOvernemen(*netwerk, a, in, &row);
    EXPECT_EQ(row.Count, 2);
    deeper.Depth[0] = 1000.0;
    deeper.Xpos[0] = -300.0;
    TweeSchillenOvernemen(*netwerk, deeper, in, &row);
    EXPECT_EQ(row.Count, 3);
    EXPECT_EQ(in.Lijsten.GekozenCircuits(), 3);
}

// Trefoil keeps the 3 circuits chosen.
TEST_F(TwoZoneTakeOver, TrefoilKeepsThreeCircuits)
{
    TCircuit &c = AddCircuit(1, cSingleTrefoil);
    TweeSchillenInvoer in;
    in.Lijsten.Circuit = 1;
    VernieuwTweeSchillenLijsten(in.Lijsten);
    TweeSchillenOvernemen(c, *netwerk->Omgeving, in);
    EXPECT_EQ(in.Lijsten.GekozenConfiguratie(), cDriehoek);
    EXPECT_EQ(in.Lijsten.GekozenCircuits(), 3);
}

} // namespace
} // namespace kelvo
