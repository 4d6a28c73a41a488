// Where a step load ends: at the steady state of its new current, for a pipe-type cable as for any
// other (its conductor and its pipe); and where that current has no steady state, nowhere: the
// study says so, and when the conductor passes the runaway limit.

#include "base/numberformat.h"
#include "rating/berekenen.h"
#include "rating/dynamisch.h"
#include "solver_testutil.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kelvo {
namespace {

using namespace solvertest;

// A ground that warms up fast: 720 hours come close to the steady state.
constexpr double FastDiffusivity = 1e-4;

struct Curve {
    bool ok = false;
    std::vector<std::int32_t> hour;
    std::vector<double> conductor, surface, max;
    double last = 0.0;
    std::vector<std::string> messages;
};

Curve StepLoad(TNetwerk &net, TCircuit &c, std::int32_t before, std::int32_t after,
               std::int32_t hours)
{
    Curve k;
    Capture cap;
    DynamischContext ctx;
    k.ok = BerekenStapbelasting(cap.context, ctx, *net.Omgeving, c, after, before, hours,
                                c.ThetaCondMax, k.hour, k.conductor, k.surface, k.max, k.last);
    k.messages = cap.messages;
    return k;
}

// The conductor and the surface the step load shows (the pipe of a pipe-type cable, else the
// outer sheath) in the steady state with the circuit at the current.
struct State {
    double conductor = 0.0;
    double surface = 0.0;
};

State SteadyAt(TNetwerk &net, TCircuit &c, double current)
{
    Capture cap;
    const double kept = c.Stroom;
    c.Stroom = current;
    EXPECT_EQ(BerekenTemperaturen(cap.context, *net.Omgeving, false, 1.0),
              BerekenUitkomst::Opgelost);
    c.Stroom = kept;
    return {c.ThetaCond[0], c.Kabeltype->SheConfig == scPipeType ? c.ThetaDuct[0] : c.ThetaServ[0]};
}

double Rating(TNetwerk &net, TCircuit &c)
{
    Capture cap;
    EXPECT_EQ(BerekenMaximaleStroom(cap.context, *net.Omgeving, false, true, 1.0),
              BerekenUitkomst::Opgelost);
    return c.Current_runtime;
}

// A pipe-type cable 1200 mm deep: up, down and from nothing, its step load ends at the steady state
// of the new current, conductor and pipe, rising (or falling) all the way without passing it.
TEST(StepEnd, APipeTypeCableEndsAtTheSteadyStateOfItsCurrent)
{
    auto net = NewLocation(lBurriedNoDrying);
    net->Omgeving->Warmtediffusiviteit = FastDiffusivity;
    TCircuit &c = AddCircuit(*net, PipeTypeCable(), cThreeCore, 0.0, 1200.0, 300.0);
    ListAll(*net);
    const double rating = Rating(*net, c);
    ASSERT_GT(rating, 100.0);
    const auto I = [&](double part) {
        return static_cast<std::int32_t>(std::round(part * rating));
    };
    for (const auto &[before, after] :
         {std::pair{0, I(1.0)}, std::pair{I(0.3), I(0.8)}, std::pair{I(0.9), I(0.4)}}) {
        SCOPED_TRACE(std::to_string(before) + " -> " + std::to_string(after));
        const Curve k = StepLoad(*net, c, before, after, 720);
        ASSERT_TRUE(k.ok) << (k.messages.empty() ? "" : k.messages.front());
        const State start = SteadyAt(*net, c, before);
        const State end = SteadyAt(*net, c, after);
        EXPECT_NEAR(k.conductor.front(), start.conductor, 1e-9);
        EXPECT_NEAR(k.surface.front(), start.surface, 1e-9);
        EXPECT_NEAR(k.conductor.back(), end.conductor, 0.1);
        EXPECT_NEAR(k.surface.back(), end.surface, 0.1);
        const double sign = after > before ? 1.0 : -1.0;
        for (std::size_t h = 1; h < k.conductor.size(); ++h) {
            EXPECT_GE(sign * (k.conductor[h] - k.conductor[h - 1]), -1e-6) << h;
            EXPECT_LE(sign * (k.conductor[h] - end.conductor), 0.05) << h;
            EXPECT_LE(sign * (k.surface[h] - end.surface), 0.05) << h;
        }
    }
}

// Two equally loaded flat circuits side by side, cross-bonded, in a ground that warms up fast:
// their eddy-current losses take the correction for such a pair in the steady state, and so must
// the steps' own runs. Without it the first circuit's steps ended 0.4 and 1.9 K (some 4 % of the
// rise) below the steady state of their current, on the unsafe side.
TEST(StepEnd, FlatCircuitsSideBySideEndAtTheSteadyStateOfTheirCommonCurrent)
{
    auto net = NewLocation(lBurriedNoDrying);
    net->Omgeving->Warmtediffusiviteit = 1e-3;
    net->Omgeving->GelijkbelasteCircuits = true;
    std::vector<TCircuit *> pair;
    for (const auto &[x, spacing] : {std::pair{3496.0, 302.0}, std::pair{4318.0, 200.0}}) {
        TCircuit &c = AddCircuit(*net, Cable150kV(), cSingleFlat, x, 1290.0, 220.0);
        c.Bonding = bCrossbonded;
        c.Distance = spacing - c.D_ext_ast;
        CalcPhasePositions(c);
        pair.push_back(&c);
    }
    ListAll(*net);
    const double rating = Rating(*net, *pair.front());
    ASSERT_GT(rating, 300.0);
    const auto I = [&](double part) {
        return static_cast<std::int32_t>(std::round(part * rating));
    };
    for (TCircuit *c : pair) {
        for (const auto &[before, after] : {std::pair{0, I(0.4)}, std::pair{I(0.2), I(0.9)}}) {
            SCOPED_TRACE(c->Naam + " " + std::to_string(before) + " -> " + std::to_string(after));
            const Curve k = StepLoad(*net, *c, before, after, 720);
            ASSERT_TRUE(k.ok) << (k.messages.empty() ? "" : k.messages.front());
            for (TCircuit *other : pair) {
                other->Stroom = after;
            }
            const State end = SteadyAt(*net, *c, after);
            // The end within half a percent of the rise the step makes.
            EXPECT_NEAR(k.conductor.back(), end.conductor,
                        0.005 * (end.conductor - k.conductor.front()));
            for (std::size_t h = 1; h < k.conductor.size(); ++h) {
                EXPECT_LE(k.conductor[h] - end.conductor, 0.05) << h;
            }
        }
    }
}

} // namespace
} // namespace kelvo
