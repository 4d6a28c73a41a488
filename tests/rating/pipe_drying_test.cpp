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
        // (0.3 K, some 10 % of the 2.7 K from the state before to the limit), never above it by
        // more than the two ways of working out the step differ (0.01 K: both are settled in
        // their grids, four steps an hour or sixteen, twenty or eighty, to 0.001 A), and it lies
        // within 5 % of that ground's own. The current is a poor measure of how close they lie:
        // the dielectric loss and the wires' and pipe's keep the conductor within 2.7 K of the
        // limit without current, so that 1 % more current ends the step only some 0.06 K
        // hotter; after 24 h the program's lies 0.11 % above (91.64 against 91.54 A), which held
        // in ground dried at once ends 0.007 K above the limit.
        EXPECT_NEAR(at.Conductor(I).back(), at.Limit(), 0.3) << I << " A";
        EXPECT_LE(at.Conductor(I).back(), at.Limit() + 0.01) << I << " A";
        EXPECT_LE(I, 1.002 * reference) << reference << " A in ground dried at once";
        EXPECT_GE(I, 0.95 * reference) << reference << " A in ground dried at once";
    }
}

} // namespace
} // namespace kelvo
