// Partial drying of the ground is calculated for the one circuit that gives off heat: a measuring
// point or a heat source without heat beside it changes nothing of its rating and reads the
// ground it heats, dry where the cables dry it; a second circuit that gives off heat is refused.

#include "location_testutil.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

namespace kelvo {
namespace {

using namespace solvertest;

// A measuring point: a circuit without conductors and without heat, named so.
TCircuit &AddPoint(TNetwerk &net, double x, double depth)
{
    TCircuit &p = AddHeatSource(net, 10.0, x, depth, 0.0);
    p.Kabeltype->Naam = "Meetpunt";
    p.Naam = "Meetpunt";
    p.CableConfig = cThreeCore; // as the check of a circuit makes it
    return p;
}

struct Site {
    double rhoDry = 2.5;
    double critical = 30.0;
    double current = 300.0;
};

std::unique_ptr<TNetwerk> DryingSite(const Site &site, TLay lay = lBurriedPartialDrying)
{
    auto net = NewLocation(lay);
    TOmgeving &o = *net->Omgeving;
    o.ThetaAmb_Ondergronds = 15.0;
    o.RhoGround = 1.0;
    o.RhoWet = 1.0;
    o.RhoDry = site.rhoDry;
    o.ThetaX_Gedeeltelijk = site.critical;
    TCircuit &c = AddCircuit(*net, Cable10kV(), cSingleTrefoil, 0.0, 1000.0, site.current);
    c.Naam = "Kabel";
    return net;
}

enum class Bystander { None, Point, ColdSource };

struct RatingCase {
    const char *name;
    Bystander bystander;
    double x;
    double depth;
    bool maxCurrent;
};

class DryingWithBystander : public testing::TestWithParam<RatingCase> {};

TEST_P(DryingWithBystander, RatesTheCircuitAsAlone)
{
    const RatingCase &t = GetParam();
    Capture alone;
    auto single = DryingSite({});
    const auto run = [&](Capture &cap, TNetwerk &net) {
        return t.maxCurrent ? MaxCurrents(cap, net) : Temperatures(cap, net);
    };
    ASSERT_TRUE(run(alone, *single).ok);
    const TCircuit &reference = *Circuits(*single).front();

    Capture cap;
    auto net = DryingSite({});
    TCircuit &other = t.bystander == Bystander::Point
                          ? AddPoint(*net, t.x, t.depth)
                          : AddHeatSource(*net, 100.0, t.x, t.depth, 0.0);
    other.Naam = t.bystander == Bystander::Point ? "Meetpunt" : "Koud";
    const LocationOutcome r = run(cap, *net);
    ASSERT_TRUE(r.ok) << (cap.messages.empty() ? "" : cap.messages.front());
    EXPECT_TRUE(cap.messages.empty()) << cap.messages.front();
    const TCircuit &c = *Circuits(*net).front();
    // The same rating, within the tolerance of the iteration.
    EXPECT_NEAR(c.Current_runtime, reference.Current_runtime, 1e-5 * reference.Current_runtime);
    for (int k = 0; k <= 3; ++k) {
        EXPECT_NEAR(c.ThetaCond[k], reference.ThetaCond[k], 1e-3) << "cable " << k;
    }
    // The bystander reads the ground: above its own temperature, below the hottest conductor.
    EXPECT_GT(other.ThetaCond[0], net->Omgeving->ThetaAmb_Ondergronds);
    EXPECT_LT(other.ThetaCond[0], c.ThetaCond[0]);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DryingWithBystander,
    testing::Values(RatingCase{"PointNearTemperatures", Bystander::Point, 150.0, 1000.0, false},
                    RatingCase{"PointNearMaxCurrent", Bystander::Point, 150.0, 1000.0, true},
                    RatingCase{"PointFarMaxCurrent", Bystander::Point, 2000.0, 800.0, true},
                    RatingCase{"ColdSourceTemperatures", Bystander::ColdSource, -400.0, 900.0,
                               false},
                    RatingCase{"ColdSourceMaxCurrent", Bystander::ColdSource, -400.0, 900.0, true}),
    [](const testing::TestParamInfo<RatingCase> &info) { return std::string(info.param.name); });

// What a measuring point at (x, depth) reads beside the circuit of the site, and the rise the
// circuit's heat gives there in moist ground (its cables as line sources with their images).
struct PointReading {
    double temperature = 0.0;
    double moistRise = 0.0;
};

PointReading Read(const Site &site, double x, double depth, TLay lay = lBurriedPartialDrying)
{
    Capture cap;
    auto net = DryingSite(site, lay);
    TCircuit &p = AddPoint(*net, x, depth);
    const LocationOutcome r = Temperatures(cap, *net);
    EXPECT_TRUE(r.ok) << (cap.messages.empty() ? "" : cap.messages.front());
    const TCircuit &c = *Circuits(*net).front();
    PointReading reading;
    reading.temperature = p.ThetaCond[0];
    for (int k = 1; k <= 3; ++k) {
        const double dx = x - c.Xpos[k];
        const double direct = std::hypot(dx, depth - c.Depth[k]);
        const double image = std::hypot(dx, depth + c.Depth[k]);
        reading.moistRise +=
            c.Wtot[k] * net->Omgeving->RhoWet / (2.0 * std::numbers::pi) * std::log(image / direct);
    }
    return reading;
}

// Beyond the critical isotherm the point reads the moist ground; within it the dry zone adds
// (rho dry / rho wet - 1) times the part of the moist rise above the isotherm's. Away from the
// cables the reading falls steadily and without a jump where the ground stops being dry; and
// with dry ground as good as moist there is no dry zone at all.
TEST(DryingMeasuringPoint, ReadsTheDryZoneContinuouslyAndTheMoistGroundBeyondIt)
{
    const double ambient = 15.0;
    for (const Site site :
         {Site{2.5, 30.0, 300.0}, Site{3.0, 25.0, 250.0}, Site{1.5, 35.0, 350.0}}) {
        SCOPED_TRACE("dry " + std::to_string(site.rhoDry) + ", critical " +
                     std::to_string(site.critical));
        const double criticalRise = site.critical - ambient;
        double previous = 0.0;
        double previousStep = 0.0;
        bool sawDry = false;
        bool sawMoist = false;
        for (double x = 120.0; x <= 3000.0; x += 20.0) {
            const PointReading r = Read(site, x, 1000.0);
            const double dryPart =
                std::max(0.0, (site.rhoDry - 1.0) * (r.moistRise - criticalRise));
            EXPECT_NEAR(r.temperature, ambient + r.moistRise + dryPart, 1e-3) << "at x " << x;
            (dryPart > 0.0 ? sawDry : sawMoist) = true;
            if (x >= 160.0) {
                // No jump: a step changes the reading by little more than the step before.
                EXPECT_LT(previous - r.temperature, 1.5 * previousStep + 0.01) << "at x " << x;
            }
            if (x > 120.0) {
                EXPECT_LT(r.temperature, previous) << "at x " << x;
                previousStep = previous - r.temperature;
            }
            previous = r.temperature;
        }
        EXPECT_TRUE(sawDry);
        EXPECT_TRUE(sawMoist);
        Site same = site;
        same.rhoDry = 1.0;
        EXPECT_NEAR(Read(same, 300.0, 1000.0).temperature,
                    Read(same, 300.0, 1000.0, lBurriedNoDrying).temperature, 1e-6);
    }
}

TEST(DryingWithBystander, ASecondCircuitThatGivesOffHeatIsStillRefused)
{
    for (const bool maxCurrent : {false, true}) {
        Capture cap;
        auto net = DryingSite({});
        AddHeatSource(*net, 100.0, -400.0, 900.0, 20.0).Naam = "Warm";
        const LocationOutcome r = maxCurrent ? MaxCurrents(cap, *net) : Temperatures(cap, *net);
        EXPECT_FALSE(r.ok);
        ASSERT_EQ(cap.messages.size(), 1u);
        EXPECT_EQ(cap.messages[0].rfind(
                      "Gedeeltelijke uitdroging niet mogelijk bij meer dan één circuit.", 0),
                  0u)
            << cap.messages[0];
    }
}

} // namespace
} // namespace kelvo
