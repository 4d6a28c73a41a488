// A heat source held at its temperature (a district heating pipe whose water holds it there): its
// outline is one isotherm at that temperature whatever heat reaches it, so the ground beside it
// warms when a neighbour carries more, and its output is what holds it there, in the ground and
// in air, kept apart from the spacing of its place.

#include "held_outline_testutil.h"
#include "location_testutil.h"
#include "model/netutils.h"
#include "rating/solverparts.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

namespace kelvo {
namespace {

using namespace solvertest;

constexpr double Rho = 2.3;
constexpr double Ambient = 6.0;
constexpr double Held = 45.0;
constexpr double SourceX = 300.0;
constexpr double SourceDepth = 1740.0;
constexpr double SourceDiameter = 250.0;

// A trefoil of 150 kV cables at x 0, 1820 mm deep, beside a source of 250 mm held at 45 degC
// whose outline lies some 75 mm from the nearest cable, in soil of 2.3 K.m/W at 6 degC.
struct Site {
    std::unique_ptr<TNetwerk> net;
    TCircuit *cable = nullptr;
    TCircuit *source = nullptr;
    std::vector<TCircuit *> points;
};

TCircuit &AddPoint(TNetwerk &net, const std::string &name, double x, double depth)
{
    TCircuit &p = AddHeatSource(net, 10.0, x, depth, 0.0);
    p.Kabeltype->Naam = "Meetpunt";
    p.Naam = name;
    p.CableConfig = cThreeCore; // as the check of a circuit makes it
    return p;
}

TCircuit &AddHeldSource(TNetwerk &net, double x, double depth)
{
    TCircuit &s = AddHeatSource(net, SourceDiameter, x, depth, 0.0);
    s.Naam = "Stadsverwarming";
    s.CableConfig = cThreeCore;
    s.bWarmteBronWarmte = false;
    s.WarmteBronTemp = Held;
    return s;
}

Site MakeSite(double current, const std::vector<std::pair<double, double>> &points)
{
    Site site;
    site.net = NewLocation(lBurriedNoDrying);
    TOmgeving &env = *site.net->Omgeving;
    env.ThetaAmb_Ondergronds = Ambient;
    env.RhoGround = Rho;
    site.cable = &AddCircuit(*site.net, Cable150kV(), cSingleTrefoil, 0.0, 1820.0, current);
    site.cable->Bonding = bCrossbonded;
    site.source = &AddHeldSource(*site.net, SourceX, SourceDepth);
    for (std::size_t i = 0; i < points.size(); ++i) {
        site.points.push_back(
            &AddPoint(*site.net, "Punt " + std::to_string(i), points[i].first, points[i].second));
    }
    return site;
}

// ln(|X - P'| / |X - P|): a line source at P with its image above the ground, at X.
double LineTerm(double x, double y, double xs, double ys)
{
    return std::log(std::hypot(x - xs, y + ys) / std::hypot(x - xs, y - ys));
}

// The hand calculation of the ground's temperature at (x, y): the cables and the source as line
// sources with their images, and the source's outline held isothermal against each cable's heat
// by the cable's images in it (-q at the cable's inverse point, +q at its image's inverse point,
// both with their images above the ground).
double HandReading(const Site &site, double x, double y)
{
    const double K = Rho / (2.0 * std::numbers::pi);
    double t = Ambient + K * site.source->Wtot[1] * LineTerm(x, y, SourceX, SourceDepth);
    for (int k = 1; k <= 3; ++k) {
        const double xs = site.cable->Xpos[k];
        const double ys = site.cable->Depth[k];
        t += K * site.cable->Wtot[k] *
             (LineTerm(x, y, xs, ys) + testref::HeldOutlineTerm(*site.source, x, y, xs, ys));
    }
    return t;
}

TEST(HeldSource, ItsOutlineReadsItsTemperatureAllRound)
{
    // Eight points on the outline: the side facing the cables and the side away from them. A line
    // sink at the centre alone took the heat from the whole outline alike and read the outline
    // from 31 to 65 degC here.
    std::vector<std::pair<double, double>> ring;
    for (int i = 0; i < 8; ++i) {
        const double angle = std::numbers::pi * i / 4.0;
        ring.emplace_back(SourceX + SourceDiameter / 2.0 * std::cos(angle),
                          SourceDepth + SourceDiameter / 2.0 * std::sin(angle));
    }
    Site site = MakeSite(764.0, ring);
    ListAll(*site.net);
    Capture cap;
    const LocationOutcome outcome = Temperatures(cap, *site.net);
    ASSERT_TRUE(outcome.ok) << (outcome.errors.empty() ? "" : outcome.errors.front());
    EXPECT_NEAR(site.source->ThetaCond[0], Held, 1e-9);
    EXPECT_LT(site.source->Wtot[1], 0.0) << "the cables warm it: it takes heat in";
    for (const TCircuit *p : site.points) {
        // The images of the ground surface and of the source's own line sink leave the outline
        // not quite one isotherm: within 1 K.
        EXPECT_NEAR(p->ThetaCond[0], Held, 1.0) << p->Naam;
    }
}

TEST(HeldSource, APointBesideItWarmsAsTheCableBesideItCarriesMore)
{
    // A point 41 mm beyond the outline on the side away from the cables: a line sink at the
    // centre took 4 K off it when the current rose from 764 to 922 A.
    const double x = SourceX + 166.0;
    const double y = SourceDepth - 10.0;
    double before = -1000.0;
    for (const double current : {300.0, 500.0, 764.0, 922.0}) {
        Site site = MakeSite(current, {{x, y}});
        ListAll(*site.net);
        Capture cap;
        const LocationOutcome outcome = Temperatures(cap, *site.net);
        ASSERT_TRUE(outcome.ok) << (outcome.errors.empty() ? "" : outcome.errors.front());
        const double reading = site.points.front()->ThetaCond[0];
        // The point read the heats of a pass that settled them within the solver's tolerance.
        EXPECT_NEAR(reading, HandReading(site, x, y), 1e-4) << current << " A";
        EXPECT_GT(reading, before) << current << " A";
        EXPECT_LT(reading, site.cable->ThetaCond[0]);
        before = reading;
    }
}

// A heat source held at its temperature in air gives off what holds it there by the same model
// as a source of a given output (its temperature from its output), not the spacing of its place
// (250 W/m a third for a source 250 mm across), and a maximum-current run gives its
// temperatures too.
TEST(HeldSource, InAirGivesOffWhatHoldsItAtItsTemperature)
{
    for (const bool maxCurrent : {false, true}) {
        auto net = NewLocation(lNoSolar);
        TOmgeving &env = *net->Omgeving;
        env.ThetaAmb_Bovengronds = 21.0;
        env.RhoGround = Rho;
        TCircuit &source = AddHeldSource(*net, 0.0, SourceDepth);
        ListAll(*net);
        Capture cap;
        const LocationOutcome outcome =
            maxCurrent ? MaxCurrents(cap, *net) : Temperatures(cap, *net);
        ASSERT_TRUE(outcome.ok) << (outcome.errors.empty() ? "" : outcome.errors.front());
        const double T4 = solverparts::LineSourceT4(Rho, SourceDepth, SourceDiameter);
        for (int k = 1; k <= 3; ++k) {
            EXPECT_NEAR(source.ThetaCond[k], Held, 1e-9) << k << (maxCurrent ? " max" : "");
        }
        EXPECT_NEAR(source.Wtot[1], (Held - 21.0) / T4, 1e-9);
        EXPECT_NEAR(source.HeldSourceHeat, (Held - 21.0) / (3.0 * T4), 1e-9);
        EXPECT_EQ(source.s, SourceDiameter) << "the spacing of its place stays";
    }
}

// In ground that dries past its critical isotherm, a source held at its temperature keeps it: the
// dry zone around it lets less heat out, so it gives off less than in moist ground, and nothing
// less where the ground at its outline stays below the isotherm. An unloaded cable and a
// measuring point beside it heat nothing and leave it the location's one heat. Before, the dry
// zone's rise came on top of the temperature it is held at: 86.7 degC for a source held at 61.
TEST(HeldSource, InDryingGroundKeepsItsTemperatureWithLessHeat)
{
    struct Case {
        double thetaX;
        double rhoDry;
    };
    const std::vector<Case> cases = {{20.0, 2.3}, {20.0, 3.0}, {20.0, 4.6},  {30.0, 4.6},
                                     {44.9, 4.6}, {45.1, 4.6}, {60.0, 4.6},  {Ambient + 0.5, 4.6},
                                     {10.0, 2.5}, {35.0, 2.4}, {35.0, 2.31}, {35.0, 12.0}};
    double moistHeat = 0.0;
    {
        Site site = MakeSite(0.0, {{SourceX + 400.0, SourceDepth}});
        ListAll(*site.net);
        Capture cap;
        ASSERT_TRUE(Temperatures(cap, *site.net).ok);
        moistHeat = site.source->Wtot[1];
        ASSERT_GT(moistHeat, 0.0);
    }
    for (const Case &c : cases) {
        const std::string label =
            "thetaX " + std::to_string(c.thetaX) + ", rho dry " + std::to_string(c.rhoDry);
        Site site = MakeSite(0.0, {{SourceX + 400.0, SourceDepth}});
        TOmgeving &env = *site.net->Omgeving;
        env.Lay = lBurriedPartialDrying;
        env.RhoWet = Rho;
        env.RhoDry = c.rhoDry;
        env.ThetaX_Gedeeltelijk = c.thetaX;
        ListAll(*site.net);
        Capture cap;
        const LocationOutcome outcome = Temperatures(cap, *site.net);
        std::string said;
        for (const std::string &e : outcome.errors) {
            said += e + "\n";
        }
        for (const std::string &m : cap.messages) {
            said += m + "\n";
        }
        ASSERT_TRUE(outcome.ok) << label << ": " << said;
        for (int k = 1; k <= 3; ++k) {
            EXPECT_NEAR(site.source->ThetaCond[k], Held, 1e-9) << label;
        }
        const double heat = site.source->Wtot[1];
        EXPECT_GT(heat, 0.0) << label;
        if (c.thetaX >= Held || c.rhoDry <= Rho) {
            EXPECT_NEAR(heat, moistHeat, 1e-9 * moistHeat) << label;
        } else {
            // The two zones: the outline's rise is nu times the moist one less (nu - 1) times the
            // isotherm's, so the moist rise and with it the heat fall to what that leaves.
            const double nu = c.rhoDry / Rho;
            const double rise = Held - Ambient;
            const double dThetaX = c.thetaX - Ambient;
            const double moistRise = (rise + (nu - 1.0) * dThetaX) / nu;
            EXPECT_NEAR(heat, moistHeat * moistRise / rise, 1e-9 * moistHeat) << label;
            EXPECT_LT(heat, moistHeat) << label;
        }
        // What the source heats stays below it.
        EXPECT_LT(site.cable->ThetaCond[0], Held) << label;
        EXPECT_LT(site.points.front()->ThetaCond[0], Held) << label;
        EXPECT_GT(site.points.front()->ThetaCond[0], Ambient) << label;
    }
}

} // namespace
} // namespace kelvo
