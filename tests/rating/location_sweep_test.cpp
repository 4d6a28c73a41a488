// The location sweep: generated locations (buried, in ducts, in a duct bank, in a trough, in air,
// in the sun; 1 to 6 circuits of the shipped cable types) checked for what physics demands of
// their steady-state ratings, step loads, emergency currents and daily cycles; and corners they
// seldom reach (pipe-type cables, partial drying in ducts and of touching cables), checked for
// what those demand besides.
//
// The suite runs a fixed number of cases of a fixed seed. By hand the same program runs any
// number of cases of any seed:
//
//   KELVO_SWEEP_CASES=5000 KELVO_SWEEP_SEED=7 KELVO_SWEEP_OUT=/tmp/sweep
//   build/release/tests/rating/kelvo_location_sweep_tests
//
// KELVO_SWEEP_FIRST starts at another case (to split a long run), KELVO_SWEEP_CASE runs one case,
// KELVO_SWEEP_OUT writes the location (and profile) files of each violation into that folder
// and prints the development driver's commands that show it, KELVO_SWEEP_VERBOSE=1 prints every
// violation, KELVO_SWEEP_EVERY=1 makes every case check every changed copy of its location (the
// suite checks one per case).

#include "location_sweep.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <utility>

namespace kelvo::sweep {
namespace {

constexpr std::uint64_t SuiteSeed = 20250701;
constexpr std::int32_t SuiteCases = 150;
constexpr std::int32_t SuiteCornerCases = 60;
// Each circuit of each case studied in turn, each with the step worked out on its own: fewer.
constexpr std::int32_t SuiteGroupCases = 60;
// An emergency current and its twin's, and the step on its own twice, per case.
constexpr std::int32_t SuiteTwinCases = 60;

void RunFamily(Family family, std::int32_t cases = SuiteCases)
{
    const Settings settings = SettingsFromEnvironment(SuiteSeed, cases);
    std::vector<Violation> violations;
    Tally tally;
    for (std::int32_t n = settings.First; n < settings.First + settings.Count; ++n) {
        const GeneratedCase g = Generate(settings.Seed, n);
        CheckCase(g, family, violations, tally, settings.Every);
    }
    const std::string report = Report(violations, tally, settings, family);
    std::fputs(report.c_str(), stdout);
    EXPECT_EQ(violations.size(), 0u)
        << "violations of what physics demands; the report above names each "
           "with its case, its numbers and the commands that show it";
    EXPECT_GT(tally.Checked, 0);
}

TEST(LocationSweep, SteadyStateRatingsAreSound)
{
    RunFamily(Family::SteadyState);
}

TEST(LocationSweep, StepLoadsApproachTheEndOfTheirCurrentFromBelow)
{
    RunFamily(Family::StepLoad);
}

TEST(LocationSweep, EmergencyCurrentsBringTheConductorToItsLimit)
{
    RunFamily(Family::EmergencyCurrent);
}

TEST(LocationSweep, DailyCycleFactorsBringThePeakToTheLimit)
{
    RunFamily(Family::DailyCycle);
}

// The corners: the general checks of the steady state and those of each corner.
TEST(LocationSweep, CornersAreSound)
{
    const Settings settings = SettingsFromEnvironment(SuiteSeed, SuiteCornerCases);
    std::vector<Violation> violations;
    Tally tally;
    for (std::int32_t n = settings.First; n < settings.First + settings.Count; ++n) {
        const GeneratedCase g = GenerateCorner(settings.Seed, n);
        CheckCase(g, Family::SteadyState, violations, tally, settings.Every);
        CheckCorners(g, violations, tally);
    }
    std::fputs(("Corners. " + Report(violations, tally, settings, Family::SteadyState)).c_str(),
               stdout);
    EXPECT_EQ(violations.size(), 0u)
        << "violations of what physics demands; the report above names each with its case, its "
           "numbers and the commands that show it";
    EXPECT_GT(tally.Checked, 0);
}

TEST(LocationSweep, DailyCycleFactorsAreTheOnesTheirStepResponsesImply)
{
    RunFamily(Family::CycleAgainstStep);
}

TEST(LocationSweep, EquallyLoadedCircuitsHaveOneEmergencyCurrentThatOverheatsNone)
{
    RunFamily(Family::GroupEmergency, SuiteGroupCases);
}

// Beside heat sources held at their temperature and beside a locked neighbour: as the fixed-heat
// twins, and no circuit past its limit.
TEST(LocationSweep, HeldSourcesKeepTheirHeatAsTheirFixedHeatTwins)
{
    RunFamily(Family::HeldSourceTwin, SuiteTwinCases);
}

TEST(LocationSweep, LockedNeighboursKeepTheirCurrentsAsTheirFixedHeatTwins)
{
    RunFamily(Family::LockedNeighbourTwin, SuiteTwinCases);
}

// Cases of other seeds in which the twin once gave the neighbour's heat off from sources smaller
// than its outline: closer to the studied circuit than the outlines allow (two ducts that overlap
// are taken as touching) and weighed otherwise by a duct bank's factors, which made the twin's
// state before another and put the program up to 1 % above it. With the neighbour's own outline
// each is its twin, or where a duct bank's factors follow which circuit the heat belongs to, is
// told apart and not compared.
TEST(LocationSweep, LockedNeighbourTwinsTakeTheNeighboursOutline)
{
    const std::pair<std::uint64_t, std::int32_t> cases[] = {
        {23, 109}, {23, 318}, {23, 336}, {24, 173}};
    std::vector<Violation> violations;
    Tally tally;
    for (const auto &[seed, number] : cases) {
        CheckCase(Generate(seed, number), Family::LockedNeighbourTwin, violations, tally, false);
    }
    Settings settings;
    settings.Seed = 23;
    settings.Count = static_cast<std::int32_t>(std::size(cases));
    std::fputs(("Seed 23 cases 109, 318, 336; seed 24 case 173. " +
                Report(violations, tally, settings, Family::LockedNeighbourTwin))
                   .c_str(),
               stdout);
    EXPECT_EQ(violations.size(), 0u)
        << "violations of what physics demands; the report above names each with its case, its "
           "numbers and the commands that show it";
    // Two compared (in ducts; in a duct bank beside a three-core cable), two told apart.
    EXPECT_GE(tally.Checked, 4);
}

// The generator makes every kind of installation, each case the same again, and valid.
TEST(LocationSweep, GeneratorMakesEveryKindAndTheSameCaseAgain)
{
    std::set<Installation> kinds;
    std::set<std::size_t> counts;
    for (std::int32_t n = 0; n < SuiteCases; ++n) {
        const GeneratedCase g = Generate(SuiteSeed, n);
        kinds.insert(g.Kind);
        std::string problem;
        auto net = ReadLocation(g.Content, problem);
        ASSERT_NE(net, nullptr) << problem;
        std::size_t cables = 0;
        for (const auto &tak : net->TakLijst) {
            if (const auto *c = dynamic_cast<const TCircuit *>(tak.get());
                c && c->Kabeltype->n_cond > 0) {
                ++cables;
            }
        }
        EXPECT_GE(cables, 1u);
        EXPECT_LE(cables, 6u);
        counts.insert(cables);
    }
    EXPECT_EQ(kinds.size(), 8u);
    EXPECT_EQ(counts.size(), 6u);
    EXPECT_EQ(Generate(SuiteSeed, 17).Content, Generate(SuiteSeed, 17).Content);
    EXPECT_NE(Generate(SuiteSeed, 17).Content, Generate(SuiteSeed + 1, 17).Content);
}

} // namespace
} // namespace kelvo::sweep
