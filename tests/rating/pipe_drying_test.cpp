// A pipe-type cable of 138 kV, steel wires round each core in a steel pipe, in ground that dries
// far (8.14 against 2.85 K.m/W past 50 degC): its dielectric loss alone brings the conductor near
// the limit, so the emergency currents lie far below the moist ground's rating, where the losses
// of the wires and the pipe, more than half of those the current brings, do not fall with the
// conductor's resistance. The emergency currents lie at or below those of the ground dried at
// once (dryingreference.h), which tends to the moist ground's steady state at the new current
// (to 0.2 %, what that reference's own step settles), and within 5 % of them.

#include "dryingreference.h"
#include "loadedlocation.h"
#include "rating/dynamisch.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kelvo {
namespace {

TEST(PipeTypeWithDrying, EmergencyCurrentsCloseBelowTheGroundDriedAtOnce)
{
    auto l = testlocation::Load(std::string(KELVO_TEST_DATA_DIR) + "/rating/pipe_type_drying.kln");
    TOmgeving &o = *l->net->Omgeving;
    TCircuit &c = *o.CircuitList.front();
    constexpr std::int32_t Before = 35; // A, half the rating with drying
    const std::vector<double> currents = testlocation::EmergencyCurrents(*l, c, Before, 24);
    ASSERT_FALSE(currents.empty());
    for (const std::int32_t hours : {1, 6, 24}) {
        SCOPED_TRACE(std::to_string(hours) + " h");
        const dryingreference::InstantDryingStep at(l->solver, o, c, Before, hours);
        ASSERT_TRUE(at.Ok()) << at.Problem();
        const double I = currents[static_cast<std::size_t>(hours - 1)];
        const double reference = at.EmergencyCurrent();
        // Held there, it ends at the limit, within what a step worked out on its own settles
        // (0.3 K, some 10 % of the 2.7 K from the state before to the limit), and it lies within
        // 5 % of that ground's own, and not above it by more than that ground's own step settles:
        // 0.2 % (after 24 h it lies 0.11 % above: 91.64 against 91.54 A).
        EXPECT_NEAR(at.Conductor(I).back(), at.Limit(), 0.3) << I << " A";
        EXPECT_LE(I, 1.002 * reference) << reference << " A in ground dried at once";
        EXPECT_GE(I, 0.95 * reference) << reference << " A in ground dried at once";
    }
}

} // namespace
} // namespace kelvo
