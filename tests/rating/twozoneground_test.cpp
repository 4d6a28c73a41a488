// The two-zone ground of partial drying: its conversions between the moist ground's rise (or
// temperature) at the boundary, the dry zone's rise and the boundary's excess over the critical
// isotherm, and the solver taking a ground put in place of the environment's without the
// environment changing.

#include "location_testutil.h"
#include "rating/twozoneground.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace kelvo {
namespace {

using namespace solvertest;

// A fixed sequence of numbers in [0, 1) (a linear congruential generator): the same cases on
// every run.
class ZoneCases {
public:
    double Next()
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(m_state >> 11) / 9007199254740992.0;
    }
    double In(double low, double high) { return low + (high - low) * Next(); }

private:
    std::uint64_t m_state = 20261218;
};

TEST(TwoZoneGround, ItsConversionsAreInversesMonotoneAndContinuousAtTheIsotherm)
{
    ZoneCases cases;
    for (int n = 0; n < 500; ++n) {
        const double moistRho = cases.In(0.5, 1.5);
        const double nu = cases.In(1.05, 8.0);
        const double groundTemperature = cases.In(-5.0, 30.0);
        const double critical = groundTemperature + cases.In(1.0, 60.0);
        const TwoZoneGround g =
            MakeTwoZoneGround(moistRho, moistRho * nu, groundTemperature, critical);
        SCOPED_TRACE("case " + std::to_string(n) + ": nu " + std::to_string(g.Nu) +
                     ", critical rise " + std::to_string(g.CriticalRise));
        ASSERT_TRUE(g.Dries());
        EXPECT_NEAR(g.CriticalRise, critical - groundTemperature, 1e-12);

        // At the isotherm the dry zone begins at nothing.
        EXPECT_EQ(g.DryRiseForMoistRise(g.CriticalRise), 0.0);
        EXPECT_LT(g.DryRiseForMoistRise(g.CriticalRise + 1e-9), 1e-7);
        double previousRise = -1.0;
        for (int k = 0; k <= 30; ++k) {
            const double moist = 5.0 * k;
            const double dry = g.DryRiseForMoistRise(moist);
            const double rise = moist + dry;
            if (moist <= g.CriticalRise) {
                EXPECT_EQ(dry, 0.0) << moist;
            } else {
                EXPECT_NEAR(dry, (g.Nu - 1.0) * (moist - g.CriticalRise), 1e-9 * (1.0 + dry));
            }
            // The whole rise grows with the moist one, and gives it back.
            EXPECT_GT(rise, previousRise) << moist;
            previousRise = rise;
            EXPECT_NEAR(g.MoistRiseForRise(rise), moist, 1e-9 * (1.0 + rise)) << moist;
            // The same in temperatures and in the excess over the isotherm.
            const double temperature = groundTemperature + moist;
            EXPECT_NEAR(g.DryRiseForMoistTemperature(temperature), dry, 1e-9 * (1.0 + dry));
            EXPECT_NEAR(g.MoistTemperatureFor(temperature + dry), temperature,
                        1e-9 * (1.0 + std::abs(temperature) + dry));
            EXPECT_NEAR(g.DryRiseForExcess(moist - g.CriticalRise), dry, 1e-9 * (1.0 + dry));
            if (dry > 0.0) {
                EXPECT_NEAR(g.ExcessForDryRise(dry), moist - g.CriticalRise, 1e-9 * (1.0 + moist));
            }
        }
    }
}

struct NoZoneCase {
    const char *name;
    TwoZoneGround ground;
};

void PrintTo(const NoZoneCase &c, std::ostream *os)
{
    *os << c.name;
}

class TwoZoneGroundWithoutDryZone : public testing::TestWithParam<NoZoneCase> {};

TEST_P(TwoZoneGroundWithoutDryZone, AddsNothingAndLeavesEveryRiseAsItIs)
{
    const TwoZoneGround &g = GetParam().ground;
    EXPECT_FALSE(g.Dries());
    EXPECT_EQ(g.DryRisePerExcess(), 0.0);
    for (const double rise : {0.0, 10.0, 35.0, 80.0, 200.0}) {
        EXPECT_EQ(g.DryRiseForMoistRise(rise), 0.0) << rise;
        EXPECT_EQ(g.DryRiseForExcess(rise), 0.0) << rise;
        EXPECT_EQ(g.MoistRiseForRise(rise), rise) << rise;
        EXPECT_EQ(g.DryRiseForMoistTemperature(15.0 + rise), 0.0) << rise;
        EXPECT_NEAR(g.MoistTemperatureFor(15.0 + rise), 15.0 + rise, 1e-12) << rise;
    }
}

TwoZoneGround DryingAt30()
{
    return MakeTwoZoneGround(1.0, 2.5, 15.0, 30.0);
}

TwoZoneGround NotOn()
{
    TwoZoneGround g = DryingAt30();
    g.On = false;
    return g;
}

INSTANTIATE_TEST_SUITE_P(
    Grounds, TwoZoneGroundWithoutDryZone,
    testing::Values(NoZoneCase{"NoPartialDrying", NotOn()},
                    NoZoneCase{"DryAsMoist", MakeTwoZoneGround(1.0, 1.0, 15.0, 30.0)},
                    NoZoneCase{"DryLessResistive", MakeTwoZoneGround(1.0, 0.5, 15.0, 30.0)},
                    NoZoneCase{"NoMoistResistivity", MakeTwoZoneGround(0.0, 2.5, 15.0, 30.0)},
                    NoZoneCase{"MadeMoist", DryingAt30().Moist()}),
    [](const testing::TestParamInfo<NoZoneCase> &info) { return std::string(info.param.name); });

TEST(TwoZoneGround, MoistAndAnotherIsothermKeepTheRestOfTheGround)
{
    const TwoZoneGround g = DryingAt30();
    const TwoZoneGround moist = g.Moist();
    EXPECT_TRUE(moist.On);
    EXPECT_EQ(moist.Nu, 1.0);
    EXPECT_EQ(moist.DryRho, g.MoistRho);
    EXPECT_EQ(moist.CriticalTemperature, g.CriticalTemperature);
    EXPECT_EQ(moist.CriticalRise, g.CriticalRise);
    EXPECT_EQ(moist.GroundTemperature, g.GroundTemperature);

    const TwoZoneGround low = g.WithCriticalTemperature(15.001);
    EXPECT_EQ(low.Nu, g.Nu);
    EXPECT_EQ(low.CriticalTemperature, 15.001);
    EXPECT_NEAR(low.CriticalRise, 0.001, 1e-12);
    EXPECT_NEAR(low.DryRiseForMoistRise(10.0), 1.5 * 9.999, 1e-12);
}

TEST(TwoZoneGround, OfTheEnvironmentOnlyWithPartialDrying)
{
    for (const TLay lay :
         {lBurriedNoDrying, lBurriedPartialDrying, lBurriedAvoidDrying, lNoSolar}) {
        auto net = NewLocation(lay);
        TOmgeving &o = *net->Omgeving;
        o.ThetaAmb_Ondergronds = 12.0;
        o.RhoWet = 0.8;
        o.RhoDry = 2.0;
        o.ThetaX_Gedeeltelijk = 40.0;
        const TwoZoneGround g = TwoZoneGroundOf(o);
        SCOPED_TRACE(static_cast<int>(lay));
        EXPECT_EQ(g.On, lay == lBurriedPartialDrying);
        EXPECT_EQ(g.Dries(), lay == lBurriedPartialDrying);
        if (g.On) {
            EXPECT_EQ(g.Nu, 2.0 / 0.8);
            EXPECT_EQ(g.MoistRho, 0.8);
            EXPECT_EQ(g.GroundTemperature, 12.0);
            EXPECT_EQ(g.CriticalTemperature, 40.0);
            EXPECT_EQ(g.CriticalRise, 28.0);
        }
    }
}

std::unique_ptr<TNetwerk> ZoneSite(double rhoDry)
{
    auto net = NewLocation(lBurriedPartialDrying);
    TOmgeving &o = *net->Omgeving;
    o.ThetaAmb_Ondergronds = 15.0;
    o.RhoGround = 1.0;
    o.RhoWet = 1.0;
    o.RhoDry = rhoDry;
    o.ThetaX_Gedeeltelijk = 30.0;
    AddCircuit(*net, Cable10kV(), cSingleTrefoil, 0.0, 1000.0, 300.0).Naam = "Kabel";
    return net;
}

double RatingOf(Capture &cap, TNetwerk &net)
{
    const LocationOutcome r = MaxCurrents(cap, net);
    EXPECT_TRUE(r.ok) << (cap.messages.empty() ? "" : cap.messages.front());
    return r.ok ? Circuits(net).front()->Current_runtime : std::numeric_limits<double>::quiet_NaN();
}

// A model made in moist ground takes the ground with dry ground as resistive as moist: the
// rating equals, to the last bit, that of the location whose dry ground is as resistive; the
// environment keeps its own resistivities, and the ground before the scope comes back after it.
TEST(GroundInPlace, TheSolverTakesItAndTheEnvironmentStaysAsItIs)
{
    Capture cap;
    auto dryAsMoist = ZoneSite(1.0);
    const double moistRating = RatingOf(cap, *dryAsMoist);
    auto site = ZoneSite(2.5);
    const double driedRating = RatingOf(cap, *site);
    ASSERT_LT(driedRating, moistRating) << "the dry zone must matter in this location";

    const TOmgeving &o = *site->Omgeving;
    {
        const GroundInPlace moist(cap.context, TwoZoneGroundOf(o).Moist());
        EXPECT_EQ(RatingOf(cap, *site), moistRating);
        EXPECT_EQ(o.RhoDry, 2.5);
        EXPECT_EQ(o.ThetaX_Gedeeltelijk, 30.0);
        {
            // Nested: an isotherm far above every temperature of the location, no dry zone.
            const GroundInPlace high(cap.context,
                                     TwoZoneGroundOf(o).WithCriticalTemperature(500.0));
            EXPECT_EQ(RatingOf(cap, *site), moistRating);
            EXPECT_EQ(cap.context.GroundOf(o).CriticalTemperature, 500.0);
        }
        EXPECT_EQ(cap.context.GroundOf(o).Nu, 1.0);
    }
    EXPECT_EQ(cap.context.GroundOf(o).Nu, 2.5);
    EXPECT_EQ(RatingOf(cap, *site), driedRating);
}

} // namespace
} // namespace kelvo
