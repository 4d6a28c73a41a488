// The step load and the emergency current where the ground dries partly, against the same ground
// without drying (the moist resistivity everywhere): the dry zone only adds resistance, so no
// hour of a step is cooler and no emergency current higher with it, the more so the drier the
// ground; where the ground never passes the critical isotherm (a step up to the rating) they are
// those of moist ground; and a step from the current before to an emergency current ends its
// duration at the limit, as the current is defined. From the other side: the emergency currents
// lie at or below those of the ground dried at once wherever the moist course passes the
// isotherm (dryingreference.h), and within 5 % of them (around a duct bank whose surface dries,
// within 2 %); a step ends at the steady state with drying, its conductor never below its own
// oversheath.

#include "dryingreference.h"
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

// How closely the search settles an emergency current: to 0.002 K of the conductor at its end,
// some 0.01 A where the conductor rises 0.2 K per ampere.
constexpr double SearchRelative = 5e-5;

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
            EXPECT_LE(d[h], n[h] * (1.0 + SearchRelative)) << "hour " << h + 1;
            EXPECT_LE(n[h], m[h] * (1.0 + SearchRelative)) << "hour " << h + 1;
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

// The steady state with drying at a current, as the temperature calculation gives it.
double ConductorAt(TNetwerk &net, double I)
{
    Capture cap;
    TCircuit &c = *net.Omgeving->CircuitList.front();
    const double kept = c.Stroom;
    c.Stroom = I;
    EXPECT_EQ(BerekenTemperaturen(cap.context, *net.Omgeving, false, 1.0),
              BerekenUitkomst::Opgelost);
    c.Stroom = kept;
    return c.ThetaCond[0];
}

TEST(StepWithDrying, EndsAtTheDriedSteadyStateItsConductorNeverBelowItsOversheath)
{
    for (const DryingLaying &l : DryingLayings) {
        SCOPED_TRACE(l.name);
        // Ground that settles within the three days the step is followed.
        auto net = DryingLocation(l, lBurriedPartialDrying, 50.0);
        net->Omgeving->Warmtediffusiviteit = 5e-3;
        const double rating = RatingOf(*net);
        // Up past the isotherm from cold and from half the rating, and down from above the
        // rating to below it.
        for (const auto &[before, after] :
             {std::pair{0.5, 1.2}, std::pair{0.0, 1.0}, std::pair{1.2, 0.6}}) {
            const auto I1 = static_cast<std::int32_t>(std::round(before * rating));
            const auto I2 = static_cast<std::int32_t>(std::round(after * rating));
            SCOPED_TRACE(std::to_string(I1) + " A to " + std::to_string(I2) + " A");
            const Step s = StepOf(*net, I1, I2, 72);
            ASSERT_TRUE(s.ok);
            ASSERT_EQ(s.conductor.size(), 73U);
            const double steady = ConductorAt(*net, I2);
            EXPECT_NEAR(s.conductor.front(), ConductorAt(*net, I1), 1e-9);
            EXPECT_NEAR(s.conductor.back(), steady, 0.05);
            for (std::size_t h = 0; h < s.conductor.size(); ++h) {
                // Towards the steady state, never past it; the conductor over its sheath.
                if (I2 > I1) {
                    EXPECT_LE(s.conductor[h], steady + 0.01) << "hour " << h;
                } else {
                    EXPECT_GE(s.conductor[h], steady - 0.01) << "hour " << h;
                }
                EXPECT_GE(s.conductor[h], s.surface[h]) << "hour " << h;
            }
        }
    }
}

TEST(StepWithDrying, TheDrierTheHotterEveryHour)
{
    for (const DryingLaying &l : DryingLayings) {
        SCOPED_TRACE(l.name);
        Grounds g(l);
        auto drier = DryingLocation(l, lBurriedPartialDrying, 50.0);
        drier->Omgeving->RhoDry = 4.0;
        const double rating = RatingOf(*g.dry);
        for (const auto &[before, after] : {std::pair{0.5, 1.6}, std::pair{1.0, 0.5}}) {
            const auto I1 = static_cast<std::int32_t>(std::round(before * rating));
            const auto I2 = static_cast<std::int32_t>(std::round(after * rating));
            SCOPED_TRACE(std::to_string(I1) + " A to " + std::to_string(I2) + " A");
            const Step m = StepOf(*g.moist, I1, I2, 24);
            const Step d = StepOf(*g.dry, I1, I2, 24);
            const Step dd = StepOf(*drier, I1, I2, 24);
            ASSERT_LE(dd.conductor.size(), d.conductor.size());
            for (std::size_t h = 0; h < dd.conductor.size(); ++h) {
                EXPECT_GE(dd.conductor[h], d.conductor[h] - 0.01) << "hour " << h;
                EXPECT_GE(dd.surface[h], d.surface[h] - 0.01) << "hour " << h;
                EXPECT_GE(d.conductor[h], m.conductor[h] - 0.01) << "hour " << h;
                EXPECT_GE(dd.conductor[h], dd.surface[h]) << "hour " << h;
            }
        }
    }
}

// Dry ground as resistive as moist ground dries nothing: the step and the emergency current are
// those of moist ground, to within what the steady states settle to.
TEST(StepWithDrying, DryAsMoistIsMoistGround)
{
    for (const DryingLaying &l : DryingLayings) {
        SCOPED_TRACE(l.name);
        Grounds g(l);
        g.dry->Omgeving->RhoDry = g.dry->Omgeving->RhoWet;
        const double rating = RatingOf(*g.moist);
        EXPECT_NEAR(RatingOf(*g.dry), rating, 1e-4 * rating);
        const auto before = static_cast<std::int32_t>(std::round(0.5 * rating));
        const auto after = static_cast<std::int32_t>(std::round(1.5 * rating));
        const Step m = StepOf(*g.moist, before, after, 24);
        const Step d = StepOf(*g.dry, before, after, 24);
        ASSERT_EQ(d.conductor.size(), m.conductor.size());
        for (std::size_t h = 0; h < d.conductor.size(); ++h) {
            EXPECT_NEAR(d.conductor[h], m.conductor[h], 0.002) << "hour " << h;
            EXPECT_NEAR(d.surface[h], m.surface[h], 0.002) << "hour " << h;
        }
        const std::vector<double> em = EmergencyOf(*g.moist, before, 24);
        const std::vector<double> ed = EmergencyOf(*g.dry, before, 24);
        ASSERT_EQ(ed.size(), em.size());
        for (std::size_t h = 0; h < ed.size(); ++h) {
            EXPECT_NEAR(ed[h], em[h], SearchRelative * em[h]) << "hour " << h + 1;
        }
    }
}

// How far the ground dried at once may end above the limit, held at the program's emergency
// current: as far as the moist course itself may lie from a step of the network at the
// permissible current worked out on its own (the location sweep's allowance).
constexpr double AboveLimit = 0.3;      // K
constexpr double AboveLimitRise = 0.02; // of the rise from the state before

// The emergency currents of one circuit in ground that dries past `critical` (degC), at dry
// resistivities 2.5 and 4.0 K.m/W: held from 45 % of the rating for 1, 6 and 24 h they end at
// or below the limit in the ground dried at once, and lie no further below its own emergency
// current than `within` (a share), or end there within the same allowance (close to the limit
// before the step a small difference of the conductor is a large one of the current); a drier
// ground never raises them.
void ExpectEmergencyAgainstGroundDriedAtOnce(const DryingLaying &l, double critical, double within)
{
    std::vector<double> wetter;
    std::int32_t before = 0;
    for (const double rhoDry : {2.5, 4.0}) {
        SCOPED_TRACE("dry ground " + std::to_string(rhoDry) + " K.m/W");
        auto net = DryingLocation(l, lBurriedPartialDrying, critical);
        TOmgeving &o = *net->Omgeving;
        o.RhoDry = rhoDry;
        TCircuit &c = *o.CircuitList.front();
        if (wetter.empty()) {
            before = static_cast<std::int32_t>(std::round(0.45 * RatingOf(*net)));
        }
        const std::vector<double> currents = EmergencyOf(*net, before, 24);
        ASSERT_EQ(currents.size(), 24U);
        for (const std::int32_t hours : {1, 6, 24}) {
            SCOPED_TRACE(std::to_string(hours) + " h");
            Capture cap;
            const dryingreference::InstantDryingStep at(cap.context, o, c, before, hours);
            ASSERT_TRUE(at.Ok()) << at.Problem();
            const double I = currents[static_cast<std::size_t>(hours - 1)];
            const double end = at.Conductor(I).back();
            const double allowed =
                std::max(AboveLimit, AboveLimitRise * (at.Limit() - at.Before()));
            EXPECT_LE(end, at.Limit() + allowed) << I << " A";
            EXPECT_TRUE(I >= (1.0 - within) * at.EmergencyCurrent() || end >= at.Limit() - allowed)
                << I << " A, " << at.EmergencyCurrent() << " A in ground dried at once";
        }
        // The drier, the lower.
        for (std::size_t h = 0; h < wetter.size(); ++h) {
            EXPECT_LE(currents[h], wetter[h] * (1.0 + SearchRelative)) << "hour " << h + 1;
        }
        wetter = currents;
    }
}

TEST(EmergencyWithDrying, AtOrBelowTheGroundDriedAtOnceAndWithinFivePercent)
{
    for (const DryingLaying &l : DryingLayings) {
        SCOPED_TRACE(l.name);
        ExpectEmergencyAgainstGroundDriedAtOnce(l, 50.0, 0.05);
    }
}

// A trefoil in own ducts in a duct bank whose surface passes the critical isotherm (30 degC) at a
// load well below the rating: the ground dries around the bank, at its surface, which the heat of
// every cable of the circuit crosses. The emergency currents lie at or below those of the ground
// dried at once and within 2 % of them (the bank's surface, which both follow alike, decides
// how far the ground dries), and a drier ground never raises them.
TEST(EmergencyWithDrying, AroundADuctBankWhoseSurfaceDries)
{
    const DryingLaying bank{"trefoil in a duct bank", cSingleTrefoil, true, true};
    ExpectEmergencyAgainstGroundDriedAtOnce(bank, 30.0, 0.02);
}

} // namespace
} // namespace kelvo
