// The steady states a step starts from and tends to: each current solved once, the state without
// current first, the other circuits at their own ratings where they do not step, and above the
// largest current with a steady state the states grown from that one, found the same way
// whatever was asked before.

#include "rating/berekenen.h"
#include "rating/steadystates.h"
#include "rating/transientstudy.h"
#include "solver_testutil.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace kelvo {
namespace {

using namespace solvertest;

// One buried 10 kV trefoil circuit of touching cables, rated.
struct OneTrefoil {
    Capture cap;
    std::unique_ptr<TNetwerk> net = NewLocation(lBurriedNoDrying);
    TCircuit &circuit = AddCircuit(*net, Cable10kV(), cSingleTrefoil, 0.0, 1000.0, 150.0);
    double rating = 0.0;
    OneTrefoil()
    {
        ListAll(*net);
        EXPECT_EQ(BerekenMaximaleStroom(cap.context, *net->Omgeving, false, true, 1.0),
                  BerekenUitkomst::Opgelost);
        rating = circuit.Current_runtime;
    }
};

TEST(SteadyStates, EachCurrentOnceTheStateWithoutCurrentFirstAndTheSelfHeatingGrows)
{
    OneTrefoil l;
    DynamischContext ctx;
    SteadyStates states(l.cap.context, ctx, *l.net->Omgeving, l.circuit);
    states.SetRating(l.rating, StudiedCable(l.circuit));
    const std::int32_t k = StudiedCable(l.circuit);
    const SteadyState &s = states.At(200.0);
    EXPECT_EQ(ctx.SolverRuns, 2) << "the state without current, then 200 A";
    ASSERT_TRUE(s.Solved);
    EXPECT_FALSE(s.RunsAway);
    states.At(200.0);
    states.Zero();
    EXPECT_EQ(ctx.SolverRuns, 2) << "kept";

    const SteadyState &zero = states.Zero();
    EXPECT_NEAR(zero.Conductor, l.net->Omgeving->ThetaAmb_Ondergronds, 1e-9);
    EXPECT_EQ(zero.x, 0.0);
    double before = zero.Conductor;
    double x = 0.0;
    // Each a new current: the circuit then holds the results of its run.
    for (const double I : {100.0, 250.0, l.rating}) {
        SCOPED_TRACE(I);
        const SteadyState &t = states.At(I);
        ASSERT_TRUE(t.Solved);
        EXPECT_GT(t.Conductor, before);
        EXPECT_GT(t.x, x);
        EXPECT_LT(t.x, 1.0);
        EXPECT_GE(t.Conductor, t.Surface);
        // x = (theta - theta0) / (beta + theta), aluminium.
        EXPECT_NEAR(t.x, (t.Conductor - zero.Conductor) / (228.0 + t.Conductor), 1e-12);
        // The studied cable's losses that follow the current, and those of its two neighbours.
        EXPECT_EQ(t.Wk, FollowingLossesOf(l.circuit, k));
        EXPECT_EQ(t.Wi.size(), 2u);
        before = t.Conductor;
        x = t.x;
    }
    EXPECT_NEAR(states.At(l.rating).Conductor, 90.0, 0.05);
}

// Above the largest current with a steady state the solver finds a conductor running away: the
// state there is the largest solved one grown with the square of the current, whether the
// current above is asked at once or after others.
TEST(SteadyStates, AboveTheLastSteadyStateTheStatesGrowFromIt)
{
    OneTrefoil a;
    DynamischContext ctxA;
    SteadyStates direct(a.cap.context, ctxA, *a.net->Omgeving, a.circuit);
    direct.SetRating(a.rating, StudiedCable(a.circuit));
    const double far = 20.0 * a.rating;
    const SteadyState grown = direct.At(far);
    EXPECT_TRUE(grown.RunsAway);
    EXPECT_FALSE(grown.Solved);
    const SteadyState anchor = direct.Anchor(grown);
    ASSERT_TRUE(anchor.Solved);
    EXPECT_GT(anchor.I, a.rating);
    EXPECT_LT(anchor.I, far);
    EXPECT_NEAR(grown.x, anchor.x * (far / anchor.I) * (far / anchor.I), 1e-12 * grown.x);
    EXPECT_EQ(grown.Conductor, anchor.Conductor) << "the rises of the anchor";
    // Just above the anchor there is none: grown at once, without a run.
    const std::int64_t runs = ctxA.SolverRuns;
    EXPECT_TRUE(direct.At(anchor.I * (1.0 + 2e-6)).RunsAway);
    EXPECT_EQ(ctxA.SolverRuns, runs);
    EXPECT_TRUE(a.cap.messages.empty());

    // The solver agrees: a little above the anchor a conductor runs away.
    a.circuit.Stroom = anchor.I * 1.01;
    const BerekenUitkomst outcome =
        BerekenTemperaturen(a.cap.context, *a.net->Omgeving, false, 1.0);
    EXPECT_TRUE(outcome != BerekenUitkomst::Opgelost ||
                RunsAway(*a.net->Omgeving, a.circuit.ThetaCond[0]));

    OneTrefoil b;
    DynamischContext ctxB;
    SteadyStates later(b.cap.context, ctxB, *b.net->Omgeving, b.circuit);
    later.SetRating(b.rating, StudiedCable(b.circuit));
    later.At(1.3 * b.rating);
    later.At(5.0 * b.rating);
    const SteadyState again = later.At(far);
    EXPECT_EQ(later.Anchor(again).I, anchor.I);
    EXPECT_EQ(again.x, grown.x);
}

// Circuits that are not equally loaded keep the currents of their own ratings while the studied
// one takes each current; equally loaded ones take it with it.
TEST(SteadyStates, TheOtherCircuitsStepWithItOnlyWhenEquallyLoaded)
{
    for (const bool equal : {false, true}) {
        SCOPED_TRACE(equal);
        Capture cap;
        auto net = NewLocation(lBurriedNoDrying);
        TCircuit &first = AddCircuit(*net, Cable10kV(), cSingleTrefoil, 0.0, 800.0, 150.0);
        TCircuit &other = AddCircuit(*net, CableLv(), cThreeCore, 300.0, 800.0, 100.0);
        net->Omgeving->GelijkbelasteCircuits = equal;
        ListAll(*net);
        ASSERT_EQ(BerekenMaximaleStroom(cap.context, *net->Omgeving, false, true, 1.0),
                  BerekenUitkomst::Opgelost);
        const double own = other.Current_runtime;
        DynamischContext ctx;
        SteadyStates states(cap.context, ctx, *net->Omgeving, first);
        EXPECT_EQ(states.Together(), equal);
        states.KeepOwnCurrents();
        const SteadyState &s = states.At(123.0);
        ASSERT_TRUE(s.Solved);
        EXPECT_EQ(first.Stroom, 123.0);
        EXPECT_EQ(other.Stroom, equal ? 123.0 : own);
        // The sources that step: the studied cable's two neighbours, and the three-core cable
        // only where it steps with them.
        EXPECT_EQ(s.Wi.size(), equal ? 3u : 2u);
    }
}

} // namespace
} // namespace kelvo
