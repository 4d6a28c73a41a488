// The step load and the emergency current where the ground dries partly, against the same ground
// without drying (the moist resistivity everywhere): the dry zone only adds resistance, so no
// hour of a step is cooler and no emergency current higher with it; where the ground never passes
// the critical isotherm (a step up to the rating) they are those of moist ground; and a step from
// the current before to an emergency current ends its duration at the limit, as the current is
// defined.

#include "model/nieuw.h"
#include "rating/berekenen.h"
#include "rating/dynamisch.h"
#include "solver_testutil.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kelvo {
namespace {

using namespace solvertest;

double RatingOf(TNetwerk &net)
{
    Capture cap;
    EXPECT_EQ(BerekenMaximaleStroom(cap.context, *net.Omgeving, false, true, 1.0),
              BerekenUitkomst::Opgelost);
    return net.Omgeving->CircuitList.front()->Current_runtime;
}

struct Step {
    bool ok = false;
    std::vector<double> conductor, surface;
};

Step StepOf(TNetwerk &net, std::int32_t before, std::int32_t after, std::int32_t hours)
{
    Capture cap;
    DynamischContext ctx;
    Step s;
    std::vector<std::int32_t> uur;
    std::vector<double> max;
    double last = 0.0;
    s.ok = BerekenStapbelasting(cap.context, ctx, *net.Omgeving, *net.Omgeving->CircuitList.front(),
                                after, before, hours, 90, uur, s.conductor, s.surface, max, last);
    return s;
}

std::vector<double> EmergencyOf(TNetwerk &net, std::int32_t before, std::int32_t hours)
{
    Capture cap;
    DynamischContext ctx;
    std::vector<std::int32_t> uur;
    std::vector<double> currents;
    double last = 0.0;
    EXPECT_TRUE(BerekenNoodstroom(cap.context, ctx, *net.Omgeving,
                                  *net.Omgeving->CircuitList.front(), before, hours, uur, currents,
                                  last))
        << (cap.messages.empty() ? "" : cap.messages.front());
    return currents;
}

// One laying in three grounds: moist, drying past 50 degC, and drying past an isotherm of 89 degC
// that no rating reaches.
struct Grounds {
    explicit Grounds(const DryingLaying &l)
        : moist(DryingLocation(l, lBurriedNoDrying, 50.0)),
          dry(DryingLocation(l, lBurriedPartialDrying, 50.0)),
          never(DryingLocation(l, lBurriedPartialDrying, 89.0))
    {
    }
    std::unique_ptr<TNetwerk> moist, dry, never;
};

TEST(StepWithDrying, NoHourCoolerThanInMoistGroundAndNeverDryIsMoist)
{
    for (const DryingLaying &l : DryingLayings) {
        SCOPED_TRACE(l.name);
        Grounds g(l);
        TNetwerk &moist = *g.moist;
        TNetwerk &dry = *g.dry;
        TNetwerk &never = *g.never;
        const double rating = RatingOf(dry);
        // The same rating where the ground stays below the isotherm, to within the solver.
        ASSERT_LE(rating, RatingOf(moist) * (1.0 + 1e-6));
        // Up from half the rating, to the rating and well above it (two and a half times the
        // rating's losses), and down from the rating.
        for (const auto &[before, after] :
             {std::pair{0.5, 1.0}, std::pair{0.5, 1.6}, std::pair{0.0, 1.3}, std::pair{1.0, 0.5}}) {
            const auto I1 = static_cast<std::int32_t>(std::round(before * rating));
            const auto I2 = static_cast<std::int32_t>(std::round(after * rating));
            SCOPED_TRACE(std::to_string(I1) + " A to " + std::to_string(I2) + " A");
            const Step m = StepOf(moist, I1, I2, 24);
            const Step d = StepOf(dry, I1, I2, 24);
            const Step n = StepOf(never, I1, I2, 24);
            // A step far above the rating may run away (and is then refused), the sooner the
            // more the ground dries: its hours until then still count.
            ASSERT_FALSE(d.conductor.empty());
            ASSERT_LE(d.conductor.size(), n.conductor.size());
            ASSERT_LE(n.conductor.size(), m.conductor.size());
            if (after <= 1.0) {
                EXPECT_TRUE(m.ok && d.ok && n.ok);
            }
            for (std::size_t h = 1; h < d.conductor.size(); ++h) {
                EXPECT_GE(d.conductor[h], n.conductor[h] - 0.01) << "hour " << h;
                EXPECT_GE(n.conductor[h], m.conductor[h] - 0.01) << "hour " << h;
                EXPECT_GE(d.surface[h], m.surface[h] - 0.01) << "hour " << h;
                if (after <= 1.0) {
                    // At or below the rating the ground stays below an isotherm of 89 degC.
                    EXPECT_NEAR(n.conductor[h], m.conductor[h], 1e-3) << "hour " << h;
                }
                if (after > before) {
                    EXPECT_GE(d.conductor[h], d.conductor[h - 1] - 1e-9) << "hour " << h;
                } else {
                    EXPECT_LE(d.conductor[h], d.conductor[h - 1] + 1e-9) << "hour " << h;
                }
            }
        }
    }
}

TEST(EmergencyWithDrying, NeverAboveMoistGroundAndAStepToItEndsAtTheLimit)
{
    for (const DryingLaying &l : DryingLayings) {
        SCOPED_TRACE(l.name);
        Grounds g(l);
        TNetwerk &moist = *g.moist;
        TNetwerk &dry = *g.dry;
        TNetwerk &never = *g.never;
        const double rating = RatingOf(dry);
        const auto before = static_cast<std::int32_t>(std::round(0.5 * rating));
        const std::vector<double> m = EmergencyOf(moist, before, 24);
        const std::vector<double> d = EmergencyOf(dry, before, 24);
        const std::vector<double> n = EmergencyOf(never, before, 24);
        ASSERT_EQ(d.size(), 24U);
        ASSERT_EQ(m.size(), 24U);
        ASSERT_EQ(n.size(), 24U);
        for (std::size_t h = 0; h < 24; ++h) {
            // The drier, the lower (to within what the search settles the currents to).
            EXPECT_LE(d[h], n[h] * (1.0 + 1e-5)) << "hour " << h + 1;
            EXPECT_LE(n[h], m[h] * (1.0 + 1e-5)) << "hour " << h + 1;
            EXPECT_GE(d[h], rating * (1.0 - 1e-6)) << "hour " << h + 1;
        }
        // Held from the current before for its duration, the emergency current brings the
        // conductor to its limit at the end (to within the whole ampere the step takes).
        for (const std::int32_t hours : {1, 6, 24}) {
            const double I = d[static_cast<std::size_t>(hours - 1)];
            const Step below = StepOf(dry, before, static_cast<std::int32_t>(std::floor(I)), hours);
            const Step above = StepOf(dry, before, static_cast<std::int32_t>(std::ceil(I)), hours);
            ASSERT_EQ(below.conductor.size(), static_cast<std::size_t>(hours + 1)) << hours;
            EXPECT_LE(below.conductor.back(), 90.0 + 0.01) << hours << " h";
            if (above.conductor.size() == static_cast<std::size_t>(hours + 1)) {
                EXPECT_GE(above.conductor.back(), 90.0 - 0.01) << hours << " h";
            }
        }
    }
}

} // namespace
} // namespace kelvo
