// A flat formation of 12/20 kV single-core cables bonded at both ends, in touching fibre ducts,
// in ground that dries past 48 degC (2.87 against 1 K.m/W). At the rating in moist ground an outer
// cable is the hottest, with drying the middle one: its duct, which both neighbours heat, passes
// the critical isotherm first. After a step far above the rating an outer cable leads for most of
// a day, until the middle one's dry zone takes it past. The middle cable's course in moist ground
// with its own dry zone must be followed for that: held in ground dried at once wherever the moist
// course passes the isotherm (dryingreference.h), the emergency currents end at or below the
// limit, and the step's hours lie no lower than that ground's.

#include "dryingreference.h"
#include "loadedlocation.h"
#include "rating/berekenen.h"
#include "rating/dynamisch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kelvo {
namespace {

constexpr std::int32_t Before = 270; // A, half the rating
// As the other tests of drying allow: the moist course may lie this far from a step worked out
// on its own.
constexpr double AboveLimit = 0.3; // K

std::unique_ptr<testlocation::Location> Flat()
{
    return testlocation::Load(std::string(KELVO_TEST_DATA_DIR) +
                              "/rating/flat_touching_ducts_drying.kln");
}

// The cable (1 .. 3) with the hottest conductor of the last calculation.
std::int32_t HottestCable(const TCircuit &c)
{
    std::int32_t hottest = 1;
    for (std::int32_t k = 2; k <= 3; ++k) {
        if (c.ThetaCond[k] > c.ThetaCond[hottest]) {
            hottest = k;
        }
    }
    return hottest;
}

TEST(FlatTouchingDuctsWithDrying, TheMiddleCableIsTheHottestOnlyWithDrying)
{
    auto l = Flat();
    TOmgeving &o = *l->net->Omgeving;
    const TCircuit &c = *o.CircuitList.front();
    const auto hottest = [&] {
        EXPECT_EQ(BerekenMaximaleStroom(l->solver, o, false, true, 1.0), BerekenUitkomst::Opgelost);
        return HottestCable(c);
    };
    EXPECT_EQ(hottest(), 2);
    const double rhoDry = o.RhoDry;
    o.RhoDry = o.RhoWet;
    EXPECT_NE(hottest(), 2);
    o.RhoDry = rhoDry;
}

TEST(FlatTouchingDuctsWithDrying, EmergencyCurrentsHeldInGroundDriedAtOnceEndAtTheLimit)
{
    auto l = Flat();
    TOmgeving &o = *l->net->Omgeving;
    TCircuit &c = *o.CircuitList.front();
    const std::vector<double> currents = testlocation::EmergencyCurrents(*l, c, Before, 24);
    ASSERT_EQ(currents.size(), 24u);
    for (const std::int32_t hours : {1, 6, 12, 24}) {
        SCOPED_TRACE(std::to_string(hours) + " h");
        const dryingreference::InstantDryingStep at(l->solver, o, c, Before, hours);
        ASSERT_TRUE(at.Ok()) << at.Problem();
        const double I = currents[static_cast<std::size_t>(hours - 1)];
        EXPECT_LE(at.Conductor(I).back(), at.Limit() + AboveLimit) << I << " A";
        EXPECT_GE(I, 0.95 * at.EmergencyCurrent()) << I << " A";
    }
}

TEST(FlatTouchingDuctsWithDrying, StepHoursNoCoolerThanGroundDriedAtOnce)
{
    // The step to the 24-h emergency current: the middle cable's dry zone takes over late in the
    // day; every hour lies at or above the ground dried at once, as far as the courses agree.
    constexpr std::int32_t After = 766;
    auto l = Flat();
    TOmgeving &o = *l->net->Omgeving;
    TCircuit &c = *o.CircuitList.front();
    DynamischContext context;
    std::vector<std::int32_t> hours;
    std::vector<double> conductor, sheath, maximum;
    double last = 0.0;
    ASSERT_TRUE(BerekenStapbelasting(l->solver, context, o, c, After, Before, 24, 90, hours,
                                     conductor, sheath, maximum, last));
    ASSERT_EQ(conductor.size(), 25u);
    const dryingreference::InstantDryingStep at(l->solver, o, c, Before, 24);
    ASSERT_TRUE(at.Ok()) << at.Problem();
    const std::vector<double> reference = at.Conductor(After);
    ASSERT_EQ(reference.size(), 25u);
    // The hour the middle cable's dry zone takes over may come a little later than there: at
    // that hour the course may lie a little further below.
    constexpr double AtTakeOver = 0.4; // K
    for (std::size_t h = 1; h < reference.size(); ++h) {
        const bool takeOver =
            h > 1 && reference[h] - reference[h - 1] > 2.0 * (reference[h - 1] - reference[h - 2]);
        EXPECT_GE(conductor[h], reference[h] - (takeOver ? AtTakeOver : AboveLimit))
            << "hour " << h;
    }
}

TEST(FlatTouchingDuctsWithDrying, GroundDriedAtOnceTendsToTheDriedSteadyState)
{
    // Far above the rating, held for a month: the course rises to the steady state with drying
    // at its current and stays there, although the network of the moist rating it is marched on
    // would take it further.
    constexpr double After = 766.0;
    auto l = Flat();
    TOmgeving &o = *l->net->Omgeving;
    TCircuit &c = *o.CircuitList.front();
    const dryingreference::InstantDryingStep at(l->solver, o, c, Before, 720);
    ASSERT_TRUE(at.Ok()) << at.Problem();
    const std::vector<double> course = at.Conductor(After);
    c.Stroom = After;
    ASSERT_EQ(BerekenTemperaturen(l->solver, o, false, 1.0), BerekenUitkomst::Opgelost);
    const double steady = c.ThetaCond[HottestCable(c)];
    ASSERT_GT(steady, at.Limit() + 100.0); // far beyond the limit: the duct's air is hot there
    for (std::size_t h = 1; h < course.size(); ++h) {
        EXPECT_GE(course[h], course[h - 1] - 1e-9) << "hour " << h;
        EXPECT_LE(course[h], steady + 1e-9) << "hour " << h;
    }
    EXPECT_NEAR(course.back(), steady, 0.01);
}

} // namespace
} // namespace kelvo
