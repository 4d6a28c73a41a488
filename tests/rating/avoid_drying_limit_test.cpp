// Where drying is to be avoided, a circuit's limit is the conductor temperature at which its
// outside (its duct, else its serving) reaches the critical temperature, or its conductor its
// maximum, whichever comes first. The rating puts the studied circuit there; a step load and the
// daily cycle show that limit and flag the hours past it; a circuit that does not govern the
// common current of equally loaded circuits takes the smaller of its two limits, as the steady
// state gives them at the current where each is reached.

#include "rating/berekenen.h"
#include "rating/dynamisch.h"
#include "solver_testutil.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kelvo {
namespace {

using namespace solvertest;

constexpr double Critical = 40.0; // degC, the outside's critical temperature

enum class AvoidLaying : std::uint8_t { Buried, OwnDucts, DuctBank };

// A 12/20 kV trefoil 1 m deep in ground of 1.0 K.m/W at 15 degC that must stay below the
// critical temperature: buried, each cable in a PE duct 110/125 mm, or those ducts in a bank.
std::unique_ptr<TNetwerk> AvoidingLocation(AvoidLaying laying)
{
    auto net = NewLocation(lBurriedAvoidDrying);
    TOmgeving &o = *net->Omgeving;
    o.RhoGround = 1.0;
    o.ThetaAmb_Ondergronds = 15.0;
    o.ThetaX_Voorkomen = Critical;
    TCircuit &c = AddCircuit(*net, Cable10kV(), cSingleTrefoil, 0.0, 1000.0, 100.0);
    if (laying != AvoidLaying::Buried) {
        InOwnDucts(c, dmPE, 125.0, 110.0);
        c.Distance = 125.0;
        CalcPhasePositions(c);
    }
    if (laying == AvoidLaying::DuctBank) {
        o.Buisbank = {true, 1000, 600, 400, 1.0};
    }
    ListAll(*net);
    return net;
}

double Outside(const TCircuit &c)
{
    return c.Buis.CableInDuct ? c.ThetaDuct[0] : c.ThetaServ[0];
}

TEST(AvoidDryingLimit, AStepLoadAndTheDailyCycleShowTheLimitOfTheRatingAndFlagTheHoursPastIt)
{
    const struct {
        const char *name;
        AvoidLaying laying;
    } layings[] = {{"buried", AvoidLaying::Buried},
                   {"own ducts", AvoidLaying::OwnDucts},
                   {"duct bank", AvoidLaying::DuctBank}};
    for (const auto &l : layings) {
        SCOPED_TRACE(l.name);
        auto net = AvoidingLocation(l.laying);
        TOmgeving &o = *net->Omgeving;
        TCircuit &c = *o.CircuitList.front();
        Capture cap;
        ASSERT_EQ(BerekenMaximaleStroom(cap.context, o, false, true, 1.0),
                  BerekenUitkomst::Opgelost);
        const double rating = c.Current_runtime;
        const double limit = c.ThetaCond[0];
        // The outside bounds the rating, well before the conductor's maximum.
        ASSERT_NEAR(Outside(c), Critical, 0.05);
        ASSERT_LT(limit, c.ThetaCondMax - 10.0);

        DynamischContext ctx;
        std::vector<std::int32_t> uur;
        std::vector<double> conductor, surface, max;
        double last = 0.0;
        StepGroupResult group;
        constexpr std::int32_t Hours = 24;
        ASSERT_TRUE(BerekenStapbelasting(
            cap.context, ctx, o, c, static_cast<std::int32_t>(std::round(1.3 * rating)),
            static_cast<std::int32_t>(std::round(0.5 * rating)), Hours, c.ThetaCondMax, uur,
            conductor, surface, max, last, &group));
        ASSERT_EQ(max.size(), static_cast<std::size_t>(Hours) + 1);
        for (const double m : max) {
            EXPECT_NEAR(m, limit, 0.01);
        }
        ASSERT_GT(last, limit + 1.0) << "the step passes the limit";
        std::int32_t first = -1;
        for (std::size_t h = 0; h < conductor.size(); ++h) {
            if (conductor[h] > limit + 0.02) {
                first = static_cast<std::int32_t>(h);
                break;
            }
        }
        ASSERT_EQ(group.Passings.size(), 1U);
        EXPECT_EQ(group.Passings[0].Circuit, &c);
        EXPECT_NEAR(group.Passings[0].Limit, limit, 0.01);
        EXPECT_LE(group.Passings[0].FirstHour, first);
        EXPECT_GE(group.Passings[0].FirstHour, first - 1);
        EXPECT_EQ(group.Passings[0].LastHour, Hours);

        RResultaten r;
        DynamischContext cycle;
        const TUurTabel profile = StandaardDagprofiel();
        ASSERT_TRUE(
            BerekenDagcyclus(cap.context, cycle, o, c, rating, std::round(rating), profile, 1, r));
        ASSERT_EQ(r.MaxGeleidertemperatuur_graden.size(), 24U);
        for (const double m : r.MaxGeleidertemperatuur_graden) {
            EXPECT_NEAR(m, limit, 0.05);
        }
        // The profile scaled to its limit peaks there.
        EXPECT_NEAR(*std::max_element(r.VirtueleGeleidertemperatuur_graden.begin(),
                                      r.VirtueleGeleidertemperatuur_graden.end()),
                    limit, 0.05);
    }
}

// Three equally loaded trefoils in a row, 600 mm apart, 1 m deep: the middle one governs their
// rating (its serving at the critical temperature). The outer ones reach the critical temperature
// at a larger current; their limit is the conductor's temperature there, or the conductor's
// maximum where that comes first.
std::unique_ptr<TNetwerk> ThreeAvoiding()
{
    auto net = NewLocation(lBurriedAvoidDrying);
    TOmgeving &o = *net->Omgeving;
    o.RhoGround = 1.0;
    o.ThetaAmb_Ondergronds = 15.0;
    o.ThetaX_Voorkomen = Critical;
    o.GelijkbelasteCircuits = true;
    for (const double x : {-600.0, 0.0, 600.0}) {
        AddCircuit(*net, Cable10kV(), cSingleTrefoil, x, 1000.0, 100.0);
    }
    ListAll(*net);
    return net;
}

// The steady state of every circuit carrying I.
void AllAt(SolverContext &solver, TOmgeving &o, double I)
{
    for (TCircuit *c : o.CircuitList) {
        c->Stroom = I;
    }
    ASSERT_EQ(BerekenTemperaturen(solver, o, false, 1.0), BerekenUitkomst::Opgelost);
}

// The conductor temperature of the circuit where its outside reaches the critical temperature,
// every circuit carrying the same current (the solver's steady states, the current by bisection).
double ConductorAtCritical(SolverContext &solver, TOmgeving &o, TCircuit &c, double from)
{
    double lo = from;
    double hi = 3.0 * from;
    for (std::int32_t i = 0; i < 60; ++i) {
        const double mid = (lo + hi) / 2.0;
        AllAt(solver, o, mid);
        (Outside(c) < Critical ? lo : hi) = mid;
    }
    AllAt(solver, o, lo);
    return c.ThetaCond[0];
}

TEST(AvoidDryingLimit, ACircuitThatDoesNotGovernTakesTheSmallerOfItsTwoLimits)
{
    // The outer circuit's maximum as it is (its outside bounds it), and between its conductor at
    // the rating and at the critical outside (its maximum bounds it).
    for (const bool maximumFirst : {false, true}) {
        SCOPED_TRACE(maximumFirst ? "the maximum first" : "the outside first");
        auto net = ThreeAvoiding();
        TOmgeving &o = *net->Omgeving;
        TCircuit &outer = *o.CircuitList.front();
        TCircuit &middle = *o.CircuitList[1];
        Capture cap;
        ASSERT_EQ(BerekenMaximaleStroom(cap.context, o, false, true, 1.0),
                  BerekenUitkomst::Opgelost);
        const double rating = middle.Current_runtime;
        ASSERT_NEAR(Outside(middle), Critical, 0.05);
        const double atRating = outer.ThetaCond[0];
        const double atCritical = ConductorAtCritical(cap.context, o, outer, rating);
        ASSERT_GT(atCritical, atRating + 2.0);
        ASSERT_LT(atCritical, outer.ThetaCondMax - 10.0);
        if (maximumFirst) {
            outer.ThetaCondMax = static_cast<std::int32_t>(std::round((atRating + atCritical) / 2));
        }
        const double expected = std::min(static_cast<double>(outer.ThetaCondMax), atCritical);
        // The middle one still governs at the same current.
        ASSERT_EQ(BerekenMaximaleStroom(cap.context, o, false, true, 1.0),
                  BerekenUitkomst::Opgelost);
        ASSERT_NEAR(middle.Current_runtime, rating, 1e-6 * rating);

        DynamischContext ctx;
        std::vector<std::int32_t> uur;
        std::vector<double> conductor, surface, max;
        double last = 0.0;
        StepGroupResult group;
        ASSERT_TRUE(BerekenStapbelasting(
            cap.context, ctx, o, middle, static_cast<std::int32_t>(std::round(1.6 * rating)), 0, 48,
            middle.ThetaCondMax, uur, conductor, surface, max, last, &group));
        const auto p = std::find_if(group.Passings.begin(), group.Passings.end(),
                                    [&](const LimitPassing &q) { return q.Circuit == &outer; });
        ASSERT_NE(p, group.Passings.end()) << "the outer circuit passes its limit";
        EXPECT_NEAR(p->Limit, expected, 0.05)
            << "at the rating " << atRating << " degC, at the critical outside " << atCritical
            << " degC, maximum " << outer.ThetaCondMax << " degC";
    }
}

} // namespace
} // namespace kelvo
