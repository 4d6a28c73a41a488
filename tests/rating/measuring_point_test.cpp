// A measuring point reads the temperature of the ground at its point: continuous wherever it
// lies, never above the hottest conductor, and within the outline of a cable or duct the
// temperature of that outline (with a warning that names both).

#include "location_testutil.h"
#include "model/calcutils.h"
#include "model/netutils.h"
#include "model/opties.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace kelvo {
namespace {

using namespace solvertest;

struct PointCase {
    std::string name;
    TKabeltype type;
    TCableConfig formation;
    double rho;
    double current;
    bool ducts; // each cable in a PE duct of its own, 20 mm wider than the cable
};

// What one position of the point gives.
struct Reading {
    double x = 0.0;
    double depth = 0.0;
    double temperature = 0.0;
    bool ok = false;
    TStringList warnings;
};

class MeasuringPoint : public testing::TestWithParam<PointCase> {
protected:
    // The circuit of the case, and the measuring point at (x, depth) beside or inside it.
    Reading Read(double x, double depth)
    {
        Capture cap;
        auto net = NewLocation(lBurriedNoDrying);
        net->Omgeving->RhoGround = GetParam().rho;
        TCircuit &c = AddCircuit(*net, GetParam().type, GetParam().formation, 0.0, 1000.0,
                                 GetParam().current);
        c.Naam = "Kabel";
        if (GetParam().ducts) {
            InOwnDucts(c, dmPE, GetParam().type.D_ext + 20.0, GetParam().type.D_ext + 10.0);
        }
        TCircuit &p = AddHeatSource(*net, 10.0, x, depth, 0.0);
        p.Kabeltype->Naam = "Meetpunt";
        p.Naam = "Meetpunt";
        p.CableConfig = cThreeCore; // as the check of a circuit makes it
        Reading r;
        r.x = x;
        r.depth = depth;
        LocationOutcome outcome = Temperatures(cap, *net);
        r.ok = outcome.ok;
        r.warnings = std::move(outcome.warnings);
        r.temperature = p.ThetaCond[0];
        m_circuit = State{c.Xpos, c.Depth, c.ThetaCond, c.ThetaServ, c.ThetaDuct, c.Wtot};
        return r;
    }

    // The radius of a cable's body (its duct's when it has one).
    double Radius() const
    {
        return (GetParam().ducts ? GetParam().type.D_ext + 20.0 : GetParam().type.D_ext) / 2.0;
    }

    // Inside which cable's outline (0: none).
    std::int32_t Inside(const Reading &r) const
    {
        const std::int32_t cables = GetParam().type.n_cond == 1 ? 3 : 1;
        for (std::int32_t k = 1; k <= cables; ++k) {
            const std::int32_t at = cables == 1 ? 0 : k;
            if (std::hypot(r.x - m_circuit.x[at], r.depth - m_circuit.y[at]) < Radius()) {
                return k;
            }
        }
        return 0;
    }

    // How fast a reading may change per mm: each cable's line source changes the ground's
    // temperature by at most 2 K W / r per mm outside its outline (direct and image distance at
    // least r), and less within it.
    double Steepest() const
    {
        const double K = GetParam().rho / (2.0 * std::numbers::pi);
        double sum = 0.0;
        for (int k = 1; k <= 3; ++k) {
            sum += 2.0 * K * std::abs(m_circuit.heat[k]) / Radius();
        }
        return sum;
    }

    struct State {
        TXposArray x;
        TDepthArray y;
        TThetaArray cond, serv, duct;
        TWtotArray heat;
    } m_circuit;
};

// Positions across the circuit, every quarter millimetre: along the depth of its lowest cables
// and across its middle (top) cable downwards.
std::vector<std::pair<double, double>> Sweep(double xFrom, double xTo, double depth, double x,
                                             double yFrom, double yTo)
{
    std::vector<std::pair<double, double>> points;
    const double step = 0.25;
    for (double p = xFrom; p <= xTo; p += step) {
        points.emplace_back(p, depth);
    }
    for (double p = yFrom; p <= yTo; p += step) {
        points.emplace_back(x, p);
    }
    return points;
}

TEST_P(MeasuringPoint, IsContinuousNeverAboveTheConductorsAndReadsTheSurfaceWithinIt)
{
    // The place of the cables (they do not depend on the point).
    Read(5000.0, 1000.0);
    const State at = m_circuit;
    const double r = Radius();
    const std::int32_t cables = GetParam().type.n_cond == 1 ? 3 : 1;
    const double left = (cables == 1 ? at.x[0] : at.x[1]) - 2.0 * r;
    const double right = (cables == 1 ? at.x[0] : at.x[3]) + 2.0 * r;
    const double bottom = cables == 1 ? at.y[0] : at.y[1];
    const double top = cables == 1 ? at.y[0] : at.y[2];
    const double middle = cables == 1 ? at.x[0] : at.x[2];
    const auto points = Sweep(left, right, bottom, middle, top - 2.0 * r, bottom + 2.0 * r);

    Reading previous;
    bool first = true;
    std::int32_t inside = 0;
    for (const auto &[x, y] : points) {
        SCOPED_TRACE("point at X " + std::to_string(x) + ", depth " + std::to_string(y));
        const Reading now = Read(x, y);
        ASSERT_TRUE(now.ok);
        const double hottest = m_circuit.cond[0];
        EXPECT_LE(now.temperature, hottest + 1e-9);
        EXPECT_GE(now.temperature, 20.0 - 1e-9) << "the ground's own temperature";
        if (!first && previous.depth == now.depth) {
            EXPECT_LE(std::abs(now.temperature - previous.temperature),
                      Steepest() * std::abs(now.x - previous.x) + 1e-6)
                << "from " << previous.temperature << " degC at X " << previous.x;
        } else if (!first && previous.x == now.x) {
            EXPECT_LE(std::abs(now.temperature - previous.temperature),
                      Steepest() * std::abs(now.depth - previous.depth) + 1e-6)
                << "from " << previous.temperature << " degC at depth " << previous.depth;
        }
        const std::int32_t k = Inside(now);
        if (k > 0) {
            ++inside;
            ASSERT_EQ(now.warnings.size(), 1u);
            EXPECT_EQ(now.warnings[0], "Circuit Meetpunt [2] ligt binnen Circuit Kabel [1]: meet "
                                       "de temperatuur aan het oppervlak ervan.");
        } else {
            EXPECT_TRUE(now.warnings.empty()) << now.warnings.front();
        }
        previous = now;
        first = false;
    }
    EXPECT_GT(inside, 100);

    // At the centre of each cable: the temperature of its outline (its serving, or its duct), as
    // far as the line source at its outline agrees with the cable's own external thermal
    // resistance (ln(sqrt(1 + 4 u^2)) against ln(u + sqrt(u^2 - 1)) for u = L / r), within the
    // solver's tolerance.
    for (std::int32_t k = 1; k <= cables; ++k) {
        const std::int32_t c = cables == 1 ? 0 : k;
        SCOPED_TRACE("centre of cable " + std::to_string(k));
        const Reading centre = Read(at.x[c], at.y[c]);
        const std::int32_t kk = cables == 1 ? 1 : k;
        const double surface = GetParam().ducts ? m_circuit.duct[kk] : m_circuit.serv[kk];
        const double u = at.y[c] / r;
        const double apart = GetParam().rho / (2.0 * std::numbers::pi) * m_circuit.heat[kk] *
                             std::log(std::sqrt(1.0 + 4.0 * u * u) / (u + std::sqrt(u * u - 1.0)));
        EXPECT_NEAR(centre.temperature, surface, apart + SolverTolerance);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MeasuringPoint,
    testing::Values(PointCase{"Trefoil10kV", Cable10kV(), cSingleTrefoil, 1.0, 350.0, false},
                    PointCase{"Flat10kV", Cable10kV(), cSingleFlat, 1.0, 300.0, false},
                    PointCase{"Trefoil10kVInDucts", Cable10kV(), cSingleTrefoil, 2.5, 300.0, true},
                    PointCase{"Trefoil150kVDrySoil", Cable150kV(), cSingleTrefoil, 3.0, 900.0,
                              false},
                    PointCase{"ThreeCoreLvDrySoil", CableLv(), cThreeCore, 3.0, 180.0, false}),
    [](const auto &info) { return info.param.name; });

} // namespace
} // namespace kelvo
