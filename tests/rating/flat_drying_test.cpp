// A flat formation of single-core cables bonded at both ends, in ground that dries partly: the
// outer cable with the largest losses heats fastest after a step far above the rating, while
// the middle one, which its neighbours heat most, is the hottest in the steady state once the
// ground dries enough. The emergency current follows every cable of the circuit, so drier
// ground never raises it, whichever cable is the hottest at the rating, and held in ground dried
// at once (dryingreference.h) it ends at or below the limit.

#include "dryingreference.h"
#include "loadedlocation.h"
#include "model/calcutils.h"
#include "rating/berekenen.h"
#include "rating/dynamisch.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kelvo {
namespace {

// How closely the search settles an emergency current.
constexpr double SearchRelative = 5e-5;

using testlocation::Load;
using testlocation::Location;

// The location with its cables `spacing` mm apart (axis to axis) and dry ground of rhoDry.
std::unique_ptr<Location> FlatAt(double spacing, double rhoDry)
{
    auto l = Load(std::string(KELVO_TEST_DATA_DIR) + "/rating/flat_both_ends_drying.kln");
    TOmgeving &o = *l->net->Omgeving;
    o.RhoDry = rhoDry;
    TCircuit &c = *o.CircuitList.front();
    c.Distance = spacing;
    CalcPhasePositions(c);
    return l;
}

// The hottest cable (1 .. 3) at the permissible current.
std::int32_t HottestAtRating(Location &l)
{
    TOmgeving &o = *l.net->Omgeving;
    const TCircuit &c = *o.CircuitList.front();
    EXPECT_EQ(BerekenMaximaleStroom(l.solver, o, false, true, 1.0), BerekenUitkomst::Opgelost);
    std::int32_t hottest = 1;
    for (std::int32_t k = 2; k <= 3; ++k) {
        if (c.ThetaCond[k] > c.ThetaCond[hottest]) {
            hottest = k;
        }
    }
    return hottest;
}

std::vector<double> EmergencyOf(Location &l, std::int32_t before, std::int32_t hours)
{
    TOmgeving &o = *l.net->Omgeving;
    DynamischContext ctx;
    std::vector<std::int32_t> uur;
    std::vector<double> currents;
    double last = 0.0;
    EXPECT_TRUE(BerekenNoodstroom(l.solver, ctx, o, *o.CircuitList.front(), before, hours, uur,
                                  currents, last))
        << (l.messages.empty() ? "" : l.messages.front());
    return currents;
}

constexpr std::int32_t Before = 414; // A, half the rating
constexpr std::int32_t Hours = 6;

TEST(FlatFormationWithDrying, DrierGroundNeverRaisesTheEmergencyCurrent)
{
    // The situation itself: drier ground makes the middle cable the hottest at the rating, in
    // moister ground it is an outer one.
    ASSERT_EQ(HottestAtRating(*FlatAt(187.0, 1.49)), 3);
    ASSERT_EQ(HottestAtRating(*FlatAt(187.0, 2.24)), 2);
    // Closer together and further apart, moist (1.0: the dry zone as resistive as the moist
    // ground, where the steady states are those of moist ground) to drier.
    for (const double spacing : {140.0, 187.0, 260.0}) {
        std::vector<double> wetter;
        for (const double rhoDry : {0.55, 1.0, 1.49, 1.8, 2.24, 2.8}) {
            SCOPED_TRACE(std::to_string(spacing) + " mm apart, dry ground " +
                         std::to_string(rhoDry) + " K.m/W");
            auto l = FlatAt(spacing, rhoDry);
            const std::vector<double> currents = EmergencyOf(*l, Before, Hours);
            ASSERT_EQ(currents.size(), static_cast<std::size_t>(Hours));
            for (std::size_t h = 0; h < wetter.size(); ++h) {
                EXPECT_LE(currents[h], wetter[h] * (1.0 + SearchRelative)) << "hour " << h + 1;
            }
            wetter = currents;
        }
    }
}

TEST(FlatFormationWithDrying, HeldInGroundDriedAtOnceEndsAtOrBelowTheLimit)
{
    // As the other tests of drying allow: 0.3 K, or 2 % of the rise from the state before.
    constexpr double AboveLimit = 0.3;
    constexpr double AboveLimitRise = 0.02;
    for (const double rhoDry : {1.49, 2.24}) {
        auto l = FlatAt(187.0, rhoDry);
        const std::vector<double> currents = EmergencyOf(*l, Before, Hours);
        ASSERT_EQ(currents.size(), static_cast<std::size_t>(Hours));
        TOmgeving &o = *l->net->Omgeving;
        for (const std::int32_t hours : {1, Hours}) {
            SCOPED_TRACE("dry ground " + std::to_string(rhoDry) + " K.m/W, " +
                         std::to_string(hours) + " h");
            const dryingreference::InstantDryingStep at(l->solver, o, *o.CircuitList.front(),
                                                        Before, hours);
            ASSERT_TRUE(at.Ok()) << at.Problem();
            const double I = currents[static_cast<std::size_t>(hours - 1)];
            const double allowed =
                std::max(AboveLimit, AboveLimitRise * (at.Limit() - at.Before()));
            EXPECT_LE(at.Conductor(I).back(), at.Limit() + allowed) << I << " A";
        }
    }
}

} // namespace
} // namespace kelvo
