// The crossing cables calculator: worked cases (the values worked by hand from the formulas:
// the characteristics of both circuits, the derating factors and currents), the order in which
// the circuits use each other's losses, the checks that leave the derating empty, the number of
// rounds outside its limits, the take-over of circuits, and inputs that would give values that
// are no finite numbers.

#include "base/localesettings.h"
#include "calculator_testutil.h"
#include "model/data.h"
#include "model/nieuw.h"
#include "rating/kruisende.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <random>

namespace kelvo {
namespace {

// The labels of one circuit in the order of the driver's lines.
std::vector<std::string> Shown(const KruisendeKarakteristiek &k)
{
    return {k.TL.Tekst,     k.TR.Tekst,          k.T.Tekst,  k.DThetaMax.Tekst, k.DThetaD.Tekst,
            k.DW0Ini.Tekst, k.FinalDTheta.Tekst, k.DF.Tekst, k.IDerated.Tekst};
}

struct CrossingCase {
    const char *name;
    std::function<void(KruisendeInvoer &)> change;
    std::vector<std::string> circuit1;
    std::vector<std::string> circuit2;
    // The last derating factors before rounding; NaN when the derating is empty.
    double df1;
    double df2;
};

class CrossingCases : public testing::TestWithParam<CrossingCase> {
protected:
    void SetUp() override { SetDecimalSeparator('.'); }
};

TEST_P(CrossingCases, ShowTheHandWorkedValues)
{
    const CrossingCase &c = GetParam();
    KruisendeInvoer in = KruisendeStartwaarden();
    c.change(in);
    const KruisendeResultaat r = BerekenKruisende(in);
    EXPECT_EQ(Shown(r.Kabel[0]), c.circuit1);
    EXPECT_EQ(Shown(r.Kabel[1]), c.circuit2);
    if (std::isnan(c.df1)) {
        EXPECT_FALSE(r.DFValid);
        EXPECT_TRUE(r.df1.empty() && r.df2.empty() && r.i1.empty() && r.i2.empty());
    } else {
        ASSERT_TRUE(r.DFValid);
        EXPECT_NEAR(r.df1.back(), c.df1, 5e-7);
        EXPECT_NEAR(r.df2.back(), c.df2, 5e-7);
    }
}

const double None = std::nan("");

INSTANTIATE_TEST_SUITE_P(
    Crossing, CrossingCases,
    testing::Values(
        // TR 1.745 shows as 1.75: the value is limited to 15 digits before it is rounded.
        CrossingCase{"StartValues",
                     [](KruisendeInvoer &) {},
                     {"8.67", "1.75", "1.88", "65", "0.00", "0.1064", "10.6", "0.91", "608.18"},
                     {"6.50", "2.44", "2.66", "60", "4.07", "0.0659", "15.0", "0.86", "500.58"},
                     0.914553,
                     0.855692},
        CrossingCase{"OneRound",
                     [](KruisendeInvoer &in) { in.nIter = 1; },
                     {"8.67", "1.75", "1.88", "65", "0.00", "0.1064", "14.1", "0.88", "588.36"},
                     {"6.50", "2.44", "2.66", "60", "4.07", "0.0659", "14.0", "0.87", "506.65"},
                     0.884747,
                     0.866064},
        CrossingCase{"Aluminium",
                     [](KruisendeInvoer &in) { in.Kabel[0].Materiaal = kmAluminium; },
                     {"16.33", "1.75", "1.88", "65", "0.00", "0.1264", "11.6", "0.91", "602.54"},
                     {"6.50", "2.44", "2.66", "60", "4.07", "0.0659", "14.7", "0.86", "502.29"},
                     0.906074,
                     0.858615},
        // Equal depths: the mutual rise has no value.
        CrossingCase{"EqualDepths",
                     [](KruisendeInvoer &in) { in.Kabel[1].L = 1.2; },
                     {"8.67", "1.75", "1.88", "65", "0.00", "0.1064", "", "", ""},
                     {"6.50", "2.44", "2.66", "60", "4.07", "0.0659", "", "", ""},
                     None,
                     None},
        // A permissible temperature 20 below the ambient one.
        CrossingCase{"BelowAmbient",
                     [](KruisendeInvoer &in) { in.Kabel[1].ThetaMax = 5.0; },
                     {"8.67", "1.75", "1.88", "65", "0.00", "0.1064", "", "", ""},
                     {"6.50", "2.44", "2.66", "", "4.07", "0.0879", "", "", ""},
                     None,
                     None},
        // Close circuits in dry ground: two rounds hold.
        CrossingCase{"CloseTwoRounds",
                     [](KruisendeInvoer &in) {
                         in.Kabel[0].L = 1.0;
                         in.Kabel[1].L = 0.95;
                         in.g = 2.5;
                         in.nIter = 2;
                     },
                     {"8.67", "1.75", "1.88", "65", "0.00", "0.1064", "55.1", "0.39", "260.14"},
                     {"6.50", "2.44", "2.66", "60", "4.07", "0.0659", "10.1", "0.90", "529.32"},
                     0.391190,
                     0.904823},
        // Round 9 would need the root of 1 - 59.22 / 55.93 for circuit 2: the run stops.
        CrossingCase{"CloseStopsInRoundNine",
                     [](KruisendeInvoer &in) {
                         in.Kabel[0].L = 1.0;
                         in.Kabel[1].L = 0.95;
                         in.g = 2.5;
                     },
                     {"8.67", "1.75", "1.88", "65", "0.00", "0.1064", "", "", ""},
                     {"6.50", "2.44", "2.66", "60", "4.07", "0.0659", "", "", ""},
                     None,
                     None},
        // No cross-section: TL is empty and so is the derating.
        CrossingCase{"NoCrossSection",
                     [](KruisendeInvoer &in) { in.Kabel[0].Opp = 0.0; },
                     {"", "1.75", "1.88", "65", "0.00", "0.1064", "", "", ""},
                     {"6.50", "2.44", "2.66", "60", "4.07", "0.0659", "", "", ""},
                     None,
                     None},
        // No rated current: nothing to derate.
        CrossingCase{"NoCurrent",
                     [](KruisendeInvoer &in) { in.Kabel[1].IIsol = 0.0; },
                     {"8.67", "1.75", "1.88", "65", "0.00", "0.1064", "", "", ""},
                     {"6.50", "2.44", "2.66", "60", "4.07", "0.0000", "", "", ""},
                     None,
                     None}),
    [](const testing::TestParamInfo<CrossingCase> &info) { return std::string(info.param.name); });

// The derating factor of every round multiplies the rated current, not the current of the round
// before.
TEST(Crossing, TheFactorMultipliesTheRatedCurrent)
{
    const KruisendeResultaat r = BerekenKruisende(KruisendeStartwaarden());
    ASSERT_TRUE(r.DFValid);
    ASSERT_EQ(r.df1.size(), 10u);
    ASSERT_EQ(r.i1.size(), 11u);
    EXPECT_EQ(r.i1[0], 665.0);
    EXPECT_EQ(r.i2[0], 585.0);
    for (std::size_t k = 0; k < 10; ++k) {
        EXPECT_DOUBLE_EQ(r.i1[k + 1], r.df1[k] * 665.0);
        EXPECT_DOUBLE_EQ(r.i2[k + 1], r.df2[k] * 585.0);
    }
}

// The rise of circuit 2 comes from circuit 1's loss of the same round, that of circuit 1 from
// circuit 2's loss of the round before, each times the sum along the conductor with the decay
// constant of the round (worked here from the formulas, with the sum evaluated term by term).
TEST(Crossing, EachRiseFollowsTheHeatOfTheRoundItIsTakenFrom)
{
    KruisendeInvoer in = KruisendeStartwaarden();
    in.nIter = 3;
    const KruisendeResultaat r = BerekenKruisende(in);
    ASSERT_TRUE(r.DFValid);
    const KruisendeKabel &a = in.Kabel[0];
    const KruisendeKabel &b = in.Kabel[1];
    auto loss = [](const KruisendeKabel &k, double current) {
        return current * current * k.R * (1.0 + k.Lambda1 + k.Lambda2) + k.Wd;
    };
    for (std::size_t k = 1; k < 3; ++k) {
        // Circuit 1: gamma of round k from the change of losses at i1[k].
        const double dW0 = r.i1[k] * r.i1[k] * a.R * 0.00393 / (0.00393 * (90.0 - 20.0) + 1.0);
        const double dW = dW0 * (1.0 - r.del_th1[k - 1] / 65.0);
        const double tEq = 0.214 + (1.089) * (0.104 + 1.427);
        const double gamma1 = std::sqrt((1.0 - dW * tEq) * (0.0026 / 300e-6) / 1.745);
        const double sum1 = CrossingSum(500, a.L, b.L, gamma1, 0.01, b.d, 0.8, b.n);
        EXPECT_NEAR(r.del_th1[k], loss(b, r.i2[k]) * sum1, 1e-9);
        // Circuit 2: the heat of circuit 1 after the same round.
        const double dW02 = r.i2[k] * r.i2[k] * b.R * 0.00393 / (0.00393 * (85.0 - 20.0) + 1.0);
        const double limit2 = 60.0 - 2.01 * (0.835 / 2.0 + 3.0 * (0.09 + 0.445));
        const double dW2 = dW02 * (1.0 - r.del_th2[k - 1] / limit2);
        const double tEq2 = 0.835 + 3.0 * (1.135 * (0.09 + 0.445));
        const double gamma2 =
            std::sqrt((1.0 - dW2 * tEq2) * (0.0026 / 400e-6) / (0.835 + 3.0 * (0.09 + 0.445)));
        const double sum2 = CrossingSum(500, a.L, b.L, gamma2, 0.01, a.d, 0.8, a.n);
        EXPECT_NEAR(r.del_th2[k], loss(a, r.i1[k + 1]) * sum2, 1e-9);
    }
}

// The sums along the conductor with their logarithms computed once agree with the sums
// evaluated term by term.
TEST(Crossing, TheFastSumsAgreeWithTheDirectOnes)
{
    for (const std::int32_t n : {10, 200}) {
        KruisendeInvoer in = KruisendeStartwaarden();
        in.nIter = n;
        const KruisendeResultaat fast = BerekenKruisende(in);
        const KruisendeResultaat direct = BerekenKruisende(in, true);
        ASSERT_TRUE(fast.DFValid && direct.DFValid);
        for (std::size_t k = 0; k < fast.df1.size(); ++k) {
            EXPECT_NEAR(fast.df1[k], direct.df1[k], 1e-12 * direct.df1[k]);
            EXPECT_NEAR(fast.df2[k], direct.df2[k], 1e-12 * direct.df2[k]);
            EXPECT_NEAR(fast.i1[k + 1], direct.i1[k + 1], 1e-12 * direct.i1[k + 1]);
            EXPECT_NEAR(fast.i2[k + 1], direct.i2[k + 1], 1e-12 * direct.i2[k + 1]);
        }
    }
}

// A number of rounds outside 1 .. 10000 is not run at all (one round too few would index empty
// series, a billion would ask for about 100 GB); the characteristics stay.
TEST(Crossing, RoundsOutsideTheirLimitsAreNotRun)
{
    SetDecimalSeparator('.');
    for (const std::int32_t n : {0, -5, 10001, 1000000000}) {
        KruisendeInvoer in = KruisendeStartwaarden();
        in.nIter = n;
        const KruisendeResultaat r = BerekenKruisende(in);
        EXPECT_TRUE(r.AllParsValid) << n;
        EXPECT_FALSE(r.DFValid) << n;
        EXPECT_TRUE(r.df1.empty() && r.i1.empty() && r.i1.capacity() == 0) << n;
        EXPECT_EQ(r.Kabel[0].DF.Tekst, "") << n;
        EXPECT_EQ(r.Kabel[1].IDerated.Tekst, "") << n;
        EXPECT_EQ(r.Kabel[0].TL.Tekst, "8.67") << n;
    }
    KruisendeInvoer in = KruisendeStartwaarden();
    in.nIter = 10000;
    EXPECT_TRUE(BerekenKruisende(in).DFValid);
}

// Without derating results the calculation says why (the dialog shows it in its empty charts):
// the first input that fails its check, else the round in which the iteration stopped; with
// results it says nothing.
TEST(Crossing, WithoutDeratingResultsTheReasonIsGiven)
{
    struct Case {
        const char *Naam;
        std::function<void(KruisendeInvoer &)> Wijzig;
        std::string Reden;
    };
    const double tEq = 0.214 + 1.089 * (0.104 + 1.427);
    const double factor = 0.00393 / (0.00393 * 70.0 + 1.0);
    const Case cases[] = {
        {"start values", [](KruisendeInvoer &) {}, ""},
        {"no conductor area", [](KruisendeInvoer &in) { in.Kabel[0].Opp = 0.0; },
         "Kabel 1: Opp geleider is 0."},
        {"taken over: no rated current, R or T4",
         [](KruisendeInvoer &in) {
             in.Kabel[1].IIsol = 0.0;
             in.Kabel[1].R = 0.0;
             in.Kabel[1].T4 = 0.0;
         },
         "Kabel 2: I_isol is 0."},
        {"theta max below ambient", [](KruisendeInvoer &in) { in.ThetaAmb = 95.0; },
         "Kabel 1: θ_max ligt onder θamb."},
        {"no thermal resistance",
         [](KruisendeInvoer &in) {
             KruisendeKabel &k = in.Kabel[1];
             k.T1 = k.T2 = k.T3 = k.T4 = 0.0;
         },
         "Kabel 2: T1, T2, T3 en T4 zijn samen 0."},
        {"same depth", [](KruisendeInvoer &in) { in.Kabel[1].L = in.Kabel[0].L; },
         "Kabel 1 en kabel 2 liggen op dezelfde diepte L: ze kruisen niet."},
        {"no rounds", [](KruisendeInvoer &in) { in.nIter = 0; },
         "Het aantal iteraties ligt niet tussen 1 en 10000."},
        {"stops in the first round",
         [&](KruisendeInvoer &in) {
             in.Kabel[0].R = 0.999 / tEq / factor / (665.0 * 665.0);
             in.Kabel[1].L = -0.9;
         },
         "De iteratie stopt in ronde 1: daarin is geen derating te berekenen."},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.Naam);
        KruisendeInvoer in = KruisendeStartwaarden();
        k.Wijzig(in);
        const KruisendeResultaat r = BerekenKruisende(in);
        EXPECT_EQ(r.Reden, k.Reden);
        EXPECT_EQ(r.DFValid, k.Reden.empty());
    }
}

TEST(Crossing, TheChartRangesSpanBothSeries)
{
    KruisendeInvoer in = KruisendeStartwaarden();
    in.nIter = 1;
    const KruisendeResultaat r = BerekenKruisende(in);
    ASSERT_EQ(r.i1.size(), 2u);
    const auto [lo, hi] = KruisAsBereik(r.i1, r.i2);
    EXPECT_NEAR(lo, 496.51, 0.005);
    EXPECT_NEAR(hi, 678.30, 0.005);
    const auto [dfLo, dfHi] = KruisAsBereik(r.df1, r.df2);
    EXPECT_NEAR(dfLo, 0.98 * 0.866064, 1e-6);
    EXPECT_NEAR(dfHi, 1.02 * 0.884747, 1e-6);
}

TEST(Crossing, MutualRiseCountsTheOuterCablesOfThreeSingleCores)
{
    const double rho = 0.8;
    const double W = 20.0;
    const double one = rho * W / (4.0 * M_PI) * std::log(2.1 * 2.1 / (0.3 * 0.3));
    EXPECT_NEAR(*MutualRise(rho, 3, 1.2, 0.9, 0.5, W), 3.0 * one, 1e-12);
    const double outer =
        2.0 * rho * W / (4.0 * M_PI) * std::log((2.1 * 2.1 + 0.25) / (0.3 * 0.3 + 0.25));
    EXPECT_NEAR(*MutualRise(rho, 1, 1.2, 0.9, 0.5, W), one + outer, 1e-12);
    EXPECT_FALSE(MutualRise(rho, 1, 1.0, 1.0, 0.5, W).has_value());
}

// Inputs from a fixed set of awkward values: every label is empty or a finite number, and so is
// every point of the series.
TEST(CrossingFaults, EveryLabelAndPointIsEmptyOrFinite)
{
    SetDecimalSeparator('.');
    const double awkward[] = {0.0, -0.5, 1e-300, 1e300, -1e300, 1.0, 0.9, 1.2, 90.0, 665.0};
    std::mt19937 random(43);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(awkward) - 1);
    std::uniform_int_distribution<int> coin(0, 3);
    for (int run = 0; run < 1500; ++run) {
        KruisendeInvoer in = KruisendeStartwaarden();
        in.nIter = 3;
        in.nSpatInt = 20;
        // Each field keeps its start value or takes an awkward one.
        auto maybe = [&](double &field) {
            if (coin(random) == 0) {
                field = awkward[pick(random)];
            }
        };
        maybe(in.ThetaAmb);
        maybe(in.g);
        for (KruisendeKabel &k : in.Kabel) {
            for (double *field : {&k.Opp, &k.IIsol, &k.ThetaMax, &k.R, &k.Lambda1, &k.Lambda2,
                                  &k.T1, &k.T2, &k.T3, &k.T4, &k.L, &k.d, &k.Wd}) {
                maybe(*field);
            }
        }
        const KruisendeResultaat r = BerekenKruisende(in);
        for (const KruisendeKarakteristiek &k : r.Kabel) {
            for (const std::string &text : Shown(k)) {
                ASSERT_TRUE(testutil::IsEmptyOrFiniteText(text)) << "run " << run << ": " << text;
            }
        }
        for (const auto *series : {&r.df1, &r.df2, &r.i1, &r.i2}) {
            for (const double v : *series) {
                ASSERT_TRUE(std::isfinite(v)) << "run " << run;
            }
        }
    }
}

// A round whose decay constant would need the root of a negative number stops the run: a large
// resistance makes the change of losses at the rated current just allowed by the check before
// the rounds, and a negative rise present (depths of opposite sign) raises it beyond.
TEST(CrossingFaults, ANegativeRootOfTheDecayConstantStopsTheRun)
{
    KruisendeInvoer in = KruisendeStartwaarden();
    // (1 - dW0 T) >= 0 at the rated current: dW0 just under 1 / T.
    KruisendeKabel &a = in.Kabel[0];
    const double tEq = 0.214 + 1.089 * (0.104 + 1.427);
    const double factor = 0.00393 / (0.00393 * 70.0 + 1.0);
    a.R = 0.999 / tEq / factor / (665.0 * 665.0);
    in.Kabel[1].L = -0.9;
    const KruisendeResultaat r = BerekenKruisende(in);
    EXPECT_TRUE(r.AllParsValid);
    EXPECT_FALSE(r.DFValid);
    EXPECT_EQ(r.Kabel[0].DF.Tekst, "");
    EXPECT_TRUE(r.df1.empty());
}

// ---------------------------------------------------------------------------------------------
// Selection and take-over

class CrossingTakeOver : public testing::Test {
protected:
    void SetUp() override { netwerk = NieuwNetwerk(); }

    TCircuit &AddCircuit(bool selected)
    {
        TCircuit &c = testutil::AddCalculatorCircuit(*netwerk, 1, cSingleTrefoil, selected);
        c.Kabeltype->A_cond = 630;
        c.Kabeltype->CondMat = cmAl;
        c.Depth[0] = 1100.0;
        c.Distance = 250.0;
        c.ThetaCondMax = 85;
        return c;
    }

    std::unique_ptr<TNetwerk> netwerk;
};

TEST_F(CrossingTakeOver, TheFirstTwoSelectedCircuitsAndNoneWithAThird)
{
    using Pair = std::array<const TCircuit *, 2>;
    EXPECT_EQ(KruisendeCircuits(*netwerk), (Pair{nullptr, nullptr}));
    AddCircuit(false);
    TCircuit &a = AddCircuit(true);
    EXPECT_EQ(KruisendeCircuits(*netwerk), (Pair{&a, nullptr}));
    TCircuit &b = AddCircuit(true);
    EXPECT_EQ(KruisendeCircuits(*netwerk), (Pair{&a, &b}));
    TCircuit &c = AddCircuit(true);
    EXPECT_EQ(KruisendeCircuits(*netwerk), (Pair{nullptr, nullptr}));
    c.ForceUndeleted = false;
    c.ForceDeleted = true;
    EXPECT_EQ(KruisendeCircuits(*netwerk), (Pair{&a, &b}));
}

TEST_F(CrossingTakeOver, TakesTheCircuitAndLeavesCurrentRAndT4Zero)
{
    TCircuit &c = AddCircuit(true);
    c.Results = std::make_unique<TResults>();
    c.Results->T1 = 0.41;
    c.Results->T2 = 0.02;
    c.Results->T3 = 0.07;
    c.Results->Lambda1[1] = 0.12;
    c.Results->Lambda1[2] = 0.5;
    c.Results->Lambda2 = 0.03;
    c.Results->Dielectrischverlies = 0.6;
    KruisendeKabel k = KruisendeStartwaarden().Kabel[1];
    KruisendeOvernemen(c, k);
    EXPECT_EQ(k.Opp, 630.0);
    EXPECT_EQ(k.IIsol, 0.0);
    EXPECT_EQ(k.R, 0.0);
    EXPECT_EQ(k.T4, 0.0);
    EXPECT_EQ(k.Materiaal, kmAluminium);
    EXPECT_EQ(k.ThetaMax, 85.0);
    EXPECT_EQ(k.Lambda1, 0.12);
    EXPECT_EQ(k.Lambda2, 0.03);
    EXPECT_EQ(k.T1, 0.41);
    EXPECT_EQ(k.T2, 0.02);
    EXPECT_EQ(k.T3, 0.07);
    EXPECT_EQ(k.Wd, 0.6);
    EXPECT_EQ(k.d, 0.25);
    EXPECT_EQ(k.L, 1.1);
    EXPECT_EQ(k.n, 3); // not taken over

    // Without results the losses and resistances are 0.
    c.Results.reset();
    KruisendeOvernemen(c, k);
    for (double v : {k.Lambda1, k.Lambda2, k.T1, k.T2, k.T3, k.Wd}) {
        EXPECT_EQ(v, 0.0);
    }
}

} // namespace
} // namespace kelvo
