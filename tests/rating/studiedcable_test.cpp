// The cable a transient study follows: the hottest of its circuit, as the steady state takes the
// circuit's conductor temperature. A flat circuit bonded at both ends carries circulating currents
// that make one outer cable the hottest; a heat source beside the other outer cable can make that
// one warmer than the middle cable. Its mirror image is the same installation, and every study
// of the two gives the same numbers.

#include "rating/berekenen.h"
#include "rating/dynamisch.h"
#include "rating/steadystates.h"
#include "rating/transientstudy.h"
#include "solver_testutil.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace kelvo {
namespace {

using namespace solvertest;

TEST(StudiedCable, TheHottestAndOfEquallyHotTheFirst)
{
    struct Case {
        double t1, t2, t3;
        std::int32_t k;
    };
    for (const Case &c :
         {Case{90, 80, 85, 1}, Case{70, 80, 75, 2}, Case{80, 80, 80, 1}, Case{70, 80, 90, 3},
          Case{90, 85, 80, 1}, Case{80, 85, 85, 2}, Case{85, 80, 85, 1}, Case{80, 85, 90, 3}}) {
        TCircuit circuit;
        circuit.ThetaCond[1] = c.t1;
        circuit.ThetaCond[2] = c.t2;
        circuit.ThetaCond[3] = c.t3;
        EXPECT_EQ(StudiedCable(circuit), c.k) << c.t1 << " " << c.t2 << " " << c.t3;
    }
}

// A flat 150 kV circuit bonded at both ends, its cables `spacing` mm apart, 1200 mm deep, with a
// heat source of `heat` W/m beside one outer cable; mirrored, at -x with the phases in the other
// order.
std::unique_ptr<TNetwerk> FlatWithHeatSource(bool mirrored, double spacing, double heat)
{
    const double side = mirrored ? -1.0 : 1.0;
    auto net = NewLocation(lBurriedNoDrying);
    TCircuit &c = AddCircuit(*net, Cable150kV(), cSingleFlat, 0.0, 1200.0, 500.0);
    c.Bonding = bBothEnds;
    c.PhaseSequence = mirrored ? psRight : psLeft;
    c.Distance = spacing;
    CalcPhasePositions(c);
    AddHeatSource(*net, 100.0, side * (spacing + 250.0), 1200.0, heat);
    ListAll(*net);
    return net;
}

struct Studies {
    double rating = 0.0;
    std::vector<double> step;      // conductor, hours 0 .. 24 after a step from 0 to the rating
    std::vector<double> emergency; // for 1 .. 12 hours after 0 A
    double M = 0.0;                // of the default day
};

Studies Study(TNetwerk &net)
{
    Studies s;
    Capture cap;
    TOmgeving &o = *net.Omgeving;
    TCircuit &c = *o.CircuitList.front();
    EXPECT_EQ(BerekenMaximaleStroom(cap.context, o, false, true, 1.0), BerekenUitkomst::Opgelost);
    s.rating = c.Current_runtime;
    std::vector<std::int32_t> uur;
    std::vector<double> mantel, max;
    double last = 0.0;
    DynamischContext step;
    EXPECT_TRUE(BerekenStapbelasting(cap.context, step, o, c,
                                     static_cast<std::int32_t>(std::floor(s.rating)), 0, 24, 90,
                                     uur, s.step, mantel, max, last));
    DynamischContext emergency;
    EXPECT_TRUE(BerekenNoodstroom(cap.context, emergency, o, c, 0, 12, uur, s.emergency, last));
    DynamischContext cycle;
    RResultaten r;
    EXPECT_TRUE(BerekenDagcyclus(cap.context, cycle, o, c, s.rating, std::nearbyint(s.rating),
                                 StandaardDagprofiel(), 1, r));
    s.M = r.Mminimum;
    EXPECT_TRUE(cap.messages.empty()) << cap.messages.front();
    return s;
}

// The hottest cable is an outer one, the other outer one is warmer than the middle one: the
// study follows the hottest, with its losses, and the mirror image (whose hottest cable is the
// third) gives the same series and factor.
TEST(StudiedCable, AFlatCircuitBondedAtBothEndsIsStudiedAtItsHottestOuterCable)
{
    auto net = FlatWithHeatSource(false, 800.0, 20.0);
    auto mirror = FlatWithHeatSource(true, 800.0, 20.0);
    Capture cap;
    TCircuit &c = *net->Omgeving->CircuitList.front();
    DynamischContext ctx;
    TransientGegevens G;
    ASSERT_TRUE(TransientVoorbereiding(cap.context, ctx, *net->Omgeving, c, G));
    ASSERT_GT(c.ThetaCond[1], c.ThetaCond[3]);
    ASSERT_GT(c.ThetaCond[3], c.ThetaCond[2]);
    EXPECT_NEAR(c.ThetaCond[1], 90.0, 0.01);
    EXPECT_EQ(G.k, 1);
    EXPECT_EQ(G.Wc, FollowingLosses(c, 1).Wc);
    EXPECT_EQ(G.Ws, FollowingLosses(c, 1).Ws());
    SteadyStates states(cap.context, ctx, *net->Omgeving, c);
    states.SetRating(G.I_R, G.k);
    const SteadyState &s = states.At(G.I_R);
    ASSERT_TRUE(s.Solved);
    EXPECT_EQ(s.Wk, FollowingLossesOf(c, 1));

    TransientGegevens H;
    ASSERT_TRUE(TransientVoorbereiding(cap.context, ctx, *mirror->Omgeving,
                                       *mirror->Omgeving->CircuitList.front(), H));
    EXPECT_EQ(H.k, 3);

    const Studies a = Study(*net);
    const Studies b = Study(*mirror);
    // The solver rates the two alike to within its own tolerance.
    ASSERT_NEAR(a.rating / b.rating, 1.0, 5e-4);
    ASSERT_EQ(a.step.size(), b.step.size());
    for (std::size_t h = 0; h < a.step.size(); ++h) {
        EXPECT_NEAR(a.step[h], b.step[h], 0.05) << h;
    }
    ASSERT_EQ(a.emergency.size(), b.emergency.size());
    for (std::size_t h = 0; h < a.emergency.size(); ++h) {
        EXPECT_NEAR(a.emergency[h] / b.emergency[h], 1.0, 5e-4) << h + 1;
    }
    EXPECT_NEAR(a.M / b.M, 1.0, 2e-4);
}

} // namespace
} // namespace kelvo
