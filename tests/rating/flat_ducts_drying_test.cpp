// A flat formation of 132 kV single-core cables bonded at both ends, each in its own asbestos
// duct, in ground that dries partly (4.21 against 2.3 K.m/W past 50 degC): the outer cables carry
// the larger circulating losses and reach the limit first after a step far above the rating,
// although the middle one is the hottest in the steady state. The ground dried at once
// (dryingreference.h) follows every cable of the circuit: kept moist it agrees with the step of
// the location worked out on its own (networkstep.h), and the emergency currents with drying lie
// at or below its own and within 5 % of them.

#include "dryingreference.h"
#include "loadedlocation.h"
#include "networkstep.h"
#include "rating/dynamisch.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kelvo {
namespace {

constexpr std::int32_t Before = 228; // A
constexpr std::int32_t Hours[] = {1, 6, 24};

std::unique_ptr<testlocation::Location> Flat()
{
    return testlocation::Load(std::string(KELVO_TEST_DATA_DIR) +
                              "/rating/flat_ducts_both_ends_drying.kln");
}

TEST(FlatDuctsWithDrying, GroundDriedAtOnceKeptMoistIsTheStepOfEveryCable)
{
    auto l = Flat();
    TOmgeving &o = *l->net->Omgeving;
    TCircuit &c = *o.CircuitList.front();
    for (const std::int32_t hours : Hours) {
        SCOPED_TRACE(std::to_string(hours) + " h");
        const dryingreference::InstantDryingStep moist(l->solver, o, c, Before, hours,
                                                       dryingreference::Ground::KeptMoist);
        ASSERT_TRUE(moist.Ok()) << moist.Problem();
        const double rhoDry = o.RhoDry;
        o.RhoDry = o.RhoWet;
        const networkstep::RatingNetworkStep every(l->solver, o, c, Before, hours);
        o.RhoDry = rhoDry;
        ASSERT_TRUE(every.Ok()) << every.Problem();
        const double expected = every.EmergencyCurrent();
        EXPECT_NEAR(moist.EmergencyCurrent(), expected, 0.003 * expected);
    }
}

TEST(FlatDuctsWithDrying, EmergencyCurrentsCloseBelowTheGroundDriedAtOnce)
{
    auto l = Flat();
    TOmgeving &o = *l->net->Omgeving;
    TCircuit &c = *o.CircuitList.front();
    const std::vector<double> currents = testlocation::EmergencyCurrents(*l, c, Before, 24);
    ASSERT_FALSE(currents.empty());
    for (const std::int32_t hours : Hours) {
        SCOPED_TRACE(std::to_string(hours) + " h");
        const dryingreference::InstantDryingStep at(l->solver, o, c, Before, hours);
        ASSERT_TRUE(at.Ok()) << at.Problem();
        const double I = currents[static_cast<std::size_t>(hours - 1)];
        const double reference = at.EmergencyCurrent();
        EXPECT_LE(I, reference) << reference << " A in ground dried at once";
        EXPECT_GE(I, 0.95 * reference) << reference << " A in ground dried at once";
    }
}

} // namespace
} // namespace kelvo
