// The heat map in a duct bank of several circuits reads, on the outside of each duct, the duct
// surface temperature the rating gives that cable: the map takes the heating between the circuits
// of the bank as the rating does. Banks that conduct better and worse than the soil, two and three
// flat circuits of single-core cables in PE ducts of their own, loaded alike and unlike, and beside
// a heat source outside a better bank, whose heat the bank spreads. (Where
// two ducts touch, as in a trefoil, the point of contact lies on both outlines, to which the
// rating gives two temperatures: over the millimetre or so where they meet the map reads either.)

#include "model/calcutils.h"
#include "rating/berekenen.h"
#include "rating/heatmap.h"
#include "rating/kabel.h"
#include "solver_testutil.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

namespace kelvo {
namespace {

using namespace solvertest;

struct BankCase {
    const char *name;
    double rhoSoil;
    double rhoBank;
    std::int32_t width;
    std::int32_t height;
    std::vector<double> x;       // the circuits' centres, mm
    std::vector<double> current; // A
    // A heat source outside the bank (x, depth in mm, W/m), where it gives any heat.
    double sourceX = 0.0;
    double sourceY = 0.0;
    double sourceW = 0.0;
};

constexpr std::int32_t BankDepth = 1100;

const std::vector<BankCase> &Cases()
{
    static const std::vector<BankCase> cases{
        {"better bank, one circuit", 1.8, 0.7, 1200, 500, {-300.0}, {300.0}},
        {"better bank, two circuits", 1.8, 0.7, 1200, 500, {-300.0, 300.0}, {300.0, 300.0}},
        {"better bank, three circuits unlike",
         1.8,
         0.7,
         1400,
         500,
         {-420.0, 0.0, 420.0},
         {350.0, 100.0, 350.0}},
        {"better bank, two near an edge", 2.5, 0.5, 1600, 500, {-550.0, -120.0}, {300.0, 200.0}},
        {"better bank, two beside a heat source outside it",
         2.35,
         1.2,
         1400,
         500,
         {-350.0, 350.0},
         {200.0, 200.0},
         950.0,
         1400.0,
         100.0},
        {"worse bank, one circuit", 1.3, 2.6, 2400, 800, {450.0}, {300.0}},
        {"worse bank, two circuits", 1.3, 2.6, 2400, 800, {-450.0, 450.0}, {300.0, 300.0}},
        {"dry bank, one circuit", 1.3, 4.9, 2400, 750, {-300.0}, {250.0}},
        {"dry bank, three circuits",
         1.3,
         4.9,
         2400,
         750,
         {-800.0, 0.0, 800.0},
         {250.0, 250.0, 250.0}},
        {"dry bank, two circuits unlike", 1.3, 4.9, 2400, 750, {-500.0, 300.0}, {250.0, 120.0}},
    };
    return cases;
}

std::unique_ptr<TNetwerk> BankLocation(const BankCase &b)
{
    auto net = NewLocation(lBurriedNoDrying);
    TOmgeving &o = *net->Omgeving;
    o.ThetaAmb_Ondergronds = 15.0;
    o.RhoGround = b.rhoSoil;
    o.Buisbank = {true, BankDepth, b.width, b.height, b.rhoBank};
    for (std::size_t i = 0; i < b.x.size(); ++i) {
        TCircuit &c =
            AddCircuit(*net, Cable10kV(), cSingleFlat, b.x[i], BankDepth + 60.0, b.current[i]);
        c.Distance = 140.0;
        InOwnDucts(c, dmPE, 125.0, 110.0);
    }
    if (b.sourceW > 0.0) {
        AddHeatSource(*net, 50.0, b.sourceX, b.sourceY, b.sourceW);
    }
    ListAll(*net);
    return net;
}

struct SurfaceReading {
    double worst = 0.0; // the largest difference between map and rating over the ducts, K
    double rise = 0.0;  // the smallest rise of a duct surface above the ambient, K
};

// The map's mean over points on the outside of each duct against the duct's surface temperature
// as the rating gives it. The map reads the field of the neighbouring cables where it is, the
// rating at the cable's centre: over the whole outline their mean is the same, so 360 points
// round it are taken.
SurfaceReading ReadSurfaces(const BankCase &b)
{
    SCOPED_TRACE(b.name);
    auto net = BankLocation(b);
    Capture cap;
    TStringList errors;
    TStringList warnings;
    SurfaceReading r;
    r.rise = 1e9;
    if (!CalculateTemperatures(cap.context, *net, nullptr, 0, DefaultCalculationOptions(), errors,
                               warnings, false)) {
        ADD_FAILURE() << (errors.empty() ? cap.messages.front() : errors.front());
        return r;
    }
    TOmgeving &o = *net->Omgeving;
    ZetStromen(o);
    const std::vector<TCircuit *> circuits = o.CircuitList;
    auto sonde = MakeSolverSonde(cap.context, *net, false);
    constexpr int Round = 360;
    for (const TCircuit *c : circuits) {
        if (c->Kabeltype->n_cond == 0) {
            continue;
        }
        const double radius = c->Buis.DductExt / 2.0;
        for (int k = 1; k <= 3; ++k) {
            std::vector<HeatmapPunt> points;
            for (int i = 0; i < Round; ++i) {
                const double angle = 2.0 * std::numbers::pi * i / Round;
                HeatmapPunt p;
                // On the outline, rounded to the map's millimetres.
                p.X = static_cast<std::int32_t>(std::lround(c->Xpos[k] + radius * std::cos(angle)));
                p.Y =
                    static_cast<std::int32_t>(std::lround(c->Depth[k] + radius * std::sin(angle)));
                points.push_back(p);
            }
            sonde->Bereken(points);
            double sum = 0.0;
            for (const HeatmapPunt &p : points) {
                EXPECT_EQ(p.Status, HeatmapPuntStatus::Berekend) << p.X << ", " << p.Y;
                sum += p.Temperatuur;
            }
            const double mean = sum / Round;
            const double difference = mean - c->ThetaDuct[k];
            r.worst = std::max(r.worst, std::abs(difference));
            r.rise = std::min(r.rise, c->ThetaDuct[k] - o.ThetaAmb_Ondergronds);
        }
    }
    EXPECT_TRUE(cap.messages.empty()) << cap.messages.front();
    return r;
}

TEST(HeatmapInADuctBank, OnEveryDuctTheMapReadsTheRatingsSurfaceTemperature)
{
    // The map's own tolerance: what it reads on the ducts of one circuit alone in the bank, where
    // only the cables' own heat passes the bank (the rounding of the points to millimetres and the
    // duct's own term taken from its centre as a line source).
    double alone = 0.0;
    for (const BankCase &b : Cases()) {
        if (b.x.size() == 1) {
            const SurfaceReading r = ReadSurfaces(b);
            alone = std::max(alone, r.worst);
            EXPECT_GT(r.rise, 5.0) << b.name;
        }
    }
    EXPECT_LT(alone, 0.05);
    const double tolerance = std::max(alone, 0.01) * 1.5;
    for (const BankCase &b : Cases()) {
        if (b.x.size() > 1) {
            const SurfaceReading r = ReadSurfaces(b);
            EXPECT_LE(r.worst, tolerance) << b.name;
            EXPECT_GT(r.rise, 5.0) << b.name;
        }
    }
}

// Between circuits the map runs on without a step: the share in which a point belongs to each
// circuit changes smoothly. Along lines through the bank above and below the cables, a
// millimetre apart, no point lies off the straight line through its neighbours by more than the
// field's own curvature there gives (about 1E-3 K at 60 mm from a duct).
TEST(HeatmapInADuctBank, TheMapHasNoStepBetweenTheCircuitsOfTheBank)
{
    for (const BankCase &b : Cases()) {
        if (b.x.size() < 2) {
            continue;
        }
        SCOPED_TRACE(b.name);
        auto net = BankLocation(b);
        Capture cap;
        TStringList errors;
        TStringList warnings;
        ASSERT_TRUE(CalculateTemperatures(cap.context, *net, nullptr, 0,
                                          DefaultCalculationOptions(), errors, warnings, false));
        ZetStromen(*net->Omgeving);
        auto sonde = MakeSolverSonde(cap.context, *net, false);
        for (const std::int32_t y :
             {BankDepth - b.height / 2 + 20, BankDepth + b.height / 2 - 20}) {
            std::vector<HeatmapPunt> points;
            for (std::int32_t x = -b.width / 2 + 5; x <= b.width / 2 - 5; ++x) {
                HeatmapPunt p;
                p.X = x;
                p.Y = y;
                points.push_back(p);
            }
            sonde->Bereken(points);
            for (std::size_t i = 1; i + 1 < points.size(); ++i) {
                ASSERT_EQ(points[i].Status, HeatmapPuntStatus::Berekend);
                const double bend = points[i - 1].Temperatuur - 2.0 * points[i].Temperatuur +
                                    points[i + 1].Temperatuur;
                EXPECT_LT(std::abs(bend), 0.01) << "x " << points[i].X << ", y " << y;
            }
        }
    }
}

} // namespace
} // namespace kelvo
