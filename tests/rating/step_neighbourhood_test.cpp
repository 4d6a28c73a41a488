// What surrounds the studied circuit through a step load, an emergency current and a daily cycle:
// a heat source held at its temperature keeps the heat it gives off in the state before the step
// (the cable's heat reaches it, and comes back, only after days), and a neighbour with a locked
// current keeps that current (only the studied circuit's own lock is set aside for its rating).
// Each location against its twin in which the source, or the neighbour, is a fixed heat: the
// output it has in the state before the step. Generated locations (single circuits, equally loaded
// groups, several sources, hot and cold, buried and in ducts; neighbours locked below, at and
// above their ratings) besides the sample locations; and every emergency current, held for its
// duration in the step worked out on its own (networkstep.h), ends at or below the limit.

#include "loadedlocation.h"
#include "networkstep.h"
#include "rating/berekenen.h"
#include "rating/dynamisch.h"
#include "solver_testutil.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kelvo {
namespace {

using namespace solvertest;

// How far the program may lie from its fixed-heat twin (a share of the current, K of a
// temperature), and how far above its limit a circuit may end in the step on its own.
constexpr double FromTwin = 0.005;
constexpr double TwinKelvin = 0.3;
constexpr double AboveLimit = 0.5;

std::string DataFile(const std::string &name)
{
    return std::string(KELVO_TEST_DATA_DIR) + "/rating/steparound/" + name;
}

struct Series {
    bool ok = false;
    std::vector<double> values;
    double last = 0.0;
};

Series Emergency(SolverContext &solver, TOmgeving &o, TCircuit &c, std::int32_t before,
                 std::int32_t hours)
{
    Series s;
    DynamischContext ctx;
    std::vector<std::int32_t> uur;
    s.ok = BerekenNoodstroom(solver, ctx, o, c, before, hours, uur, s.values, s.last);
    return s;
}

Series StepLoad(SolverContext &solver, TOmgeving &o, TCircuit &c, std::int32_t before,
                std::int32_t after, std::int32_t hours)
{
    Series s;
    DynamischContext ctx;
    std::vector<std::int32_t> uur;
    std::vector<double> surface, max;
    s.ok = BerekenStapbelasting(solver, ctx, o, c, after, before, hours, c.ThetaCondMax, uur,
                                s.values, surface, max, s.last);
    return s;
}

void ExpectCurrentsNear(const std::vector<double> &program, const std::vector<double> &twin,
                        double share, const std::string &label)
{
    ASSERT_EQ(program.size(), twin.size()) << label;
    for (std::size_t h = 0; h < program.size(); ++h) {
        EXPECT_NEAR(program[h] / twin[h], 1.0, share)
            << label << ", " << h + 1 << " h: " << program[h] << " A against " << twin[h] << " A";
    }
}

// ---------------------------------------------------------------------------------------------
// The sample locations

struct TwinCase {
    const char *label;
    const char *file;
    const char *twin;
    std::int32_t before;
    std::int32_t after; // of the step load
    // How far below its twin the program's emergency current may lie, and how far above the
    // twin's its step load may end (K).
    double below;
    double hotter;
    // Whether the step worked out on its own (which rates every circuit with the sources' heat
    // kept) has the location's ratings.
    bool onItsOwn = true;
};

// A trefoil beside a pipe held at 20 degC (it gives off what the ground below 20 degC takes) and
// at 70 degC: as its twin. A trefoil beside another locked at 420 A, above its own rating: B's
// losses follow its temperature as A warms it, which its fixed heat (a line source at its centre)
// does not, so the program lies a little below its twin and ends a little hotter, never the other
// way.
constexpr TwinCase TwinCases[] = {
    {"hot pipe", "held_source_70.kln", "held_source_70_fixed.kln", 149, 458, FromTwin, TwinKelvin},
    {"cold pipe", "cold_pipe_20.kln", "cold_pipe_20_fixed.kln", 184, 567, FromTwin, TwinKelvin},
    {"locked neighbour", "neighbour_locked_420.kln", "neighbour_locked_420_fixed.kln", 140, 440,
     0.02, 2.5},
    // A trefoil in a duct bank beside a PVC cable rated on its own and a pipe held at 82 degC:
    // with the pipe's heat of the state before (more than beside the trefoil at its rating) the
    // PVC cable has no rating of its own, and keeps the current of its rating with the pipe held
    // (its twin locks it there). Before, the study then let the pipe go and credited the step
    // with its lower output: 1274.1 / 869.2 / 758.9 A at 1 / 6 / 24 h against the twin's 1269.0 /
    // 852.6 / 732.0 A.
    {"held source, no rating of the neighbour's own", "held_source_beside_pvc_bank.kln",
     "held_source_beside_pvc_bank_fixed.kln", 155, 450, FromTwin, TwinKelvin, false},
};

TEST(StepNeighbourhood, TheSampleLocationsStepAsTheirFixedHeatTwins)
{
    for (const TwinCase &c : TwinCases) {
        SCOPED_TRACE(c.label);
        auto l = testlocation::Load(DataFile(c.file));
        auto t = testlocation::Load(DataFile(c.twin));
        TCircuit *a = l->Named("A");
        TCircuit *ta = t->Named("A");
        ASSERT_NE(a, nullptr);
        ASSERT_NE(ta, nullptr);
        const Series e = Emergency(l->solver, *l->net->Omgeving, *a, c.before, 24);
        const Series et = Emergency(t->solver, *t->net->Omgeving, *ta, c.before, 24);
        ASSERT_TRUE(e.ok && et.ok);
        ASSERT_EQ(e.values.size(), et.values.size());
        for (std::size_t h = 0; h < e.values.size(); ++h) {
            EXPECT_LE(e.values[h], et.values[h] * (1.0 + FromTwin)) << h + 1 << " h";
            EXPECT_GE(e.values[h], et.values[h] * (1.0 - c.below)) << h + 1 << " h";
        }
        const Series s = StepLoad(l->solver, *l->net->Omgeving, *a, c.before, c.after, 24);
        const Series st = StepLoad(t->solver, *t->net->Omgeving, *ta, c.before, c.after, 24);
        ASSERT_TRUE(s.ok && st.ok);
        ASSERT_EQ(s.values.size(), st.values.size());
        for (std::size_t h = 0; h < s.values.size(); ++h) {
            EXPECT_GE(s.values[h], st.values[h] - TwinKelvin) << h << " h";
            EXPECT_LE(s.values[h], st.values[h] + c.hotter) << h << " h";
        }
        EXPECT_TRUE(l->messages.empty()) << l->messages.front();
        // Held for its duration in the step on its own, every circuit ends at or below its limit.
        for (const std::int32_t hours : {1, 6, 24}) {
            if (!c.onItsOwn) {
                break;
            }
            const networkstep::RatingNetworkStep step(l->solver, *l->net->Omgeving, *a, c.before,
                                                      hours);
            ASSERT_TRUE(step.Ok()) << step.Problem();
            const std::vector<double> ends =
                step.ConductorsAfter(e.values[static_cast<std::size_t>(hours) - 1]);
            for (std::size_t j = 0; j < ends.size(); ++j) {
                EXPECT_LE(ends[j], step.Circuits()[j].Limit + AboveLimit)
                    << step.Circuits()[j].Name << " after " << hours << " h";
            }
        }
    }
}

// The neighbour's lock decides how warm the ground around the studied circuit is: locked at 0 A
// the studied circuit may carry more than beside the same neighbour locked at 420 A.
TEST(StepNeighbourhood, ALockedNeighbourKeepsItsCurrent)
{
    auto idle = testlocation::Load(DataFile("neighbour_locked_0.kln"));
    auto busy = testlocation::Load(DataFile("neighbour_locked_420.kln"));
    const Series e0 = Emergency(idle->solver, *idle->net->Omgeving, *idle->Named("A"), 140, 24);
    const Series e420 = Emergency(busy->solver, *busy->net->Omgeving, *busy->Named("A"), 140, 24);
    ASSERT_TRUE(e0.ok && e420.ok);
    ASSERT_EQ(e0.values.size(), e420.values.size());
    for (std::size_t h = 0; h < e0.values.size(); ++h) {
        EXPECT_GT(e0.values[h], 1.05 * e420.values[h]) << h + 1 << " h";
    }
    // The locks stay as they were.
    EXPECT_TRUE(busy->Named("B")->CurrentLock);
    EXPECT_FALSE(busy->Named("A")->CurrentLock);
    EXPECT_EQ(busy->Named("B")->Stroom, 420.0);
}

// The daily cycle beside a neighbour locked at 420 A: the neighbour carries that current in every
// hour, as a fixed heat would, and the studied circuit's reference is its rating beside it (the
// cycle's own sources rated as the caller rated Imax). Its factor is its fixed-heat twin's (the
// twin's heat that of the neighbour with the studied circuit at 140 A: its rating a little
// higher).
TEST(StepNeighbourhood, TheDailyCycleBesideALockedNeighbourIsItsFixedHeatTwins)
{
    const auto cycle = [](const std::string &file) {
        auto l = testlocation::Load(DataFile(file));
        TOmgeving &o = *l->net->Omgeving;
        TCircuit &a = *l->Named("A");
        // A is not locked: its rating with every lock kept.
        EXPECT_EQ(BerekenMaximaleStroom(l->solver, o, false, false, 1.0),
                  BerekenUitkomst::Opgelost);
        const double imax = a.Current_runtime;
        DynamischContext ctx;
        RResultaten r;
        EXPECT_TRUE(BerekenDagcyclus(l->solver, ctx, o, a, imax, imax, StandaardDagprofiel(), 1, r))
            << (l->messages.empty() ? "" : l->messages.front());
        // The profile scaled by the factor peaks at the maximum, in the hottest hour.
        double hottest = 0.0;
        for (const double v : r.VirtueleGeleidertemperatuur_graden) {
            hottest = std::max(hottest, v);
        }
        EXPECT_NEAR(hottest, a.ThetaCondMax, 0.05);
        EXPECT_NEAR(r.Factor, r.Mminimum, 1e-9);
        return r.Mminimum;
    };
    EXPECT_NEAR(cycle("neighbour_locked_420.kln"), cycle("neighbour_locked_420_fixed.kln"), 0.005);
}

// ---------------------------------------------------------------------------------------------
// Generated locations: held sources

// A location built in code with the circuit studied, the current before and whether the held
// sources give off heat or take it in.
struct Generated {
    std::string label;
    std::unique_ptr<TNetwerk> net;
    TCircuit *studied = nullptr;
    std::int32_t before = 0;
};

TCircuit &Trefoil(TNetwerk &net, double x, double depth, bool ducts)
{
    TCircuit &c = AddCircuit(net, Cable10kV(), cSingleTrefoil, x, depth, 100.0);
    c.Bonding = bBothEnds;
    if (ducts) {
        InOwnDucts(c, dmPE, 125.0, 110.0);
    }
    return c;
}

TCircuit &HeldSource(TNetwerk &net, double x, double depth, double diameter, double held)
{
    TCircuit &s = AddHeatSource(net, diameter, x, depth, 0.0);
    s.bWarmteBronWarmte = false;
    s.WarmteBronTemp = held;
    return s;
}

// Single trefoils and equally loaded groups beside one or two sources, hot and cold, buried and
// in ducts, at 15 degC in ground of 1.0 K.m/W.
std::vector<Generated> HeldSourceLocations()
{
    std::vector<Generated> all;
    struct Setting {
        const char *label;
        std::int32_t circuits;
        bool ducts;
        std::vector<double> held; // degC of each source
        double distance;          // mm from the nearest circuit
        std::int32_t before;
    };
    const Setting settings[] = {
        {"one trefoil, hot source", 1, false, {70.0}, 600.0, 150},
        {"one trefoil, cold source", 1, false, {20.0}, 600.0, 180},
        {"one trefoil in ducts, hot source", 1, true, {80.0}, 500.0, 120},
        {"one trefoil, two hot sources", 1, false, {70.0, 60.0}, 500.0, 150},
        {"two trefoils with a hot source between", 2, false, {70.0}, 500.0, 120},
        {"three trefoils in ducts beside a cold and a hot source",
         3,
         true,
         {20.0, 75.0},
         600.0,
         100},
    };
    for (const Setting &s : settings) {
        Generated g;
        g.label = s.label;
        g.net = NewLocation(lBurriedNoDrying);
        TOmgeving &o = *g.net->Omgeving;
        o.ThetaAmb_Ondergronds = 15.0;
        o.RhoGround = 1.0;
        o.GelijkbelasteCircuits = s.circuits > 1;
        double right = 0.0;
        for (std::int32_t i = 0; i < s.circuits; ++i) {
            // A source between the first two circuits where there are two.
            const double x = i == 1 && s.circuits == 2 ? 2.0 * s.distance : 350.0 * i;
            TCircuit &c = Trefoil(*g.net, x, 1000.0, s.ducts);
            c.Naam = "T" + std::to_string(i + 1);
            right = std::max(right, x);
            if (g.studied == nullptr) {
                g.studied = &c;
            }
        }
        for (std::size_t j = 0; j < s.held.size(); ++j) {
            const double x = s.circuits == 2 && j == 0 ? s.distance
                             : j == 0                  ? right + s.distance
                                                       : -s.distance;
            HeldSource(*g.net, x, 1100.0, 200.0, s.held[j]).Naam = "Bron " + std::to_string(j + 1);
        }
        ListAll(*g.net);
        g.before = s.before;
        all.push_back(std::move(g));
    }
    return all;
}

// The twin of a location: each held source a fixed heat of what it gives off with the circuits
// that step at `before` (here every one: single circuits and equally loaded groups); one that takes
// heat in there (no heat source given by its heat can) keeps taking that in.
void FixHeldSources(SolverContext &solver, TOmgeving &o, std::int32_t before)
{
    const bool equal = o.GelijkbelasteCircuits;
    for (TCircuit *c : o.CircuitList) {
        if (c->Kabeltype->n_cond > 0) {
            c->Stroom = before;
        }
    }
    o.GelijkbelasteCircuits = false;
    ASSERT_EQ(BerekenTemperaturen(solver, o, false, 1.0), BerekenUitkomst::Opgelost);
    o.GelijkbelasteCircuits = equal;
    for (TCircuit *c : o.CircuitList) {
        if (c->Kabeltype->n_cond == 0 && !c->bWarmteBronWarmte) {
            if (c->HeldSourceHeat < 0.0) {
                c->KeptSourceHeat = c->HeldSourceHeat;
                continue;
            }
            c->bWarmteBronWarmte = true;
            c->WarmteBronWarmte = 3.0 * c->HeldSourceHeat;
        }
    }
}

TEST(StepNeighbourhood, HeldSourcesKeepTheHeatOfTheStateBefore)
{
    const std::vector<Generated> locations = HeldSourceLocations();
    std::vector<Generated> twins = HeldSourceLocations();
    for (std::size_t i = 0; i < locations.size(); ++i) {
        const Generated &g = locations[i];
        Generated &t = twins[i];
        SCOPED_TRACE(g.label);
        Capture cap;
        TOmgeving &o = *g.net->Omgeving;
        TOmgeving &ot = *t.net->Omgeving;
        FixHeldSources(cap.context, ot, t.before);
        const Series e = Emergency(cap.context, o, *g.studied, g.before, 24);
        const Series et = Emergency(cap.context, ot, *t.studied, t.before, 24);
        ASSERT_TRUE(e.ok && et.ok) << (cap.messages.empty() ? "" : cap.messages.front());
        ExpectCurrentsNear(e.values, et.values, FromTwin, g.label);
        // Stepped to the 6-hour emergency current for 24 hours: as in the twin, hour by hour.
        const auto after = static_cast<std::int32_t>(e.values[5]);
        const Series s = StepLoad(cap.context, o, *g.studied, g.before, after, 24);
        const Series st = StepLoad(cap.context, ot, *t.studied, t.before, after, 24);
        ASSERT_TRUE(s.ok && st.ok);
        ASSERT_EQ(s.values.size(), st.values.size());
        for (std::size_t h = 0; h < s.values.size(); ++h) {
            EXPECT_NEAR(s.values[h], st.values[h], TwinKelvin) << h << " h";
        }
        // The held sources are held sources again.
        for (const TCircuit *c : o.CircuitList) {
            if (c->Kabeltype->n_cond == 0) {
                EXPECT_FALSE(c->bWarmteBronWarmte) << c->Naam;
                EXPECT_TRUE(std::isnan(c->KeptSourceHeat)) << c->Naam;
            }
        }
        // Held for its duration in the step on its own, every circuit ends at or below its limit.
        for (const std::int32_t hours : {1, 6, 24}) {
            const networkstep::RatingNetworkStep step(cap.context, o, *g.studied, g.before, hours);
            ASSERT_TRUE(step.Ok()) << step.Problem();
            const std::vector<double> ends =
                step.ConductorsAfter(e.values[static_cast<std::size_t>(hours) - 1]);
            for (std::size_t j = 0; j < ends.size(); ++j) {
                EXPECT_LE(ends[j], step.Circuits()[j].Limit + AboveLimit)
                    << step.Circuits()[j].Name << " after " << hours << " h";
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Generated locations: locked neighbours

// Trefoil A beside trefoil B, `spacing` mm apart at 1 m, B locked at a share of its own rating;
// and the twin with B's three cables as fixed heats at their places, each giving off what that
// cable does in the state before the step.
struct LockedPair {
    std::unique_ptr<TNetwerk> net;
    TCircuit *a = nullptr;
    TCircuit *b = nullptr;
};

LockedPair MakeLockedPair(double spacing, bool ducts, double lockedAt)
{
    LockedPair p;
    p.net = NewLocation(lBurriedNoDrying);
    TOmgeving &o = *p.net->Omgeving;
    o.ThetaAmb_Ondergronds = 15.0;
    o.RhoGround = 1.0;
    p.a = &Trefoil(*p.net, 0.0, 1000.0, ducts);
    p.a->Naam = "A";
    p.b = &Trefoil(*p.net, spacing, 1000.0, ducts);
    p.b->Naam = "B";
    p.b->CurrentLock = true;
    p.b->Stroom = lockedAt;
    ListAll(*p.net);
    return p;
}

// B's own rating where A carries the current before.
double RatingOfB(SolverContext &solver, LockedPair &p)
{
    p.a->CurrentLock = true;
    p.b->CurrentLock = false;
    EXPECT_EQ(BerekenMaximaleStroom(solver, *p.net->Omgeving, false, false, 1.0),
              BerekenUitkomst::Opgelost);
    p.a->CurrentLock = false;
    p.b->CurrentLock = true;
    return p.b->Current_runtime;
}

std::unique_ptr<TNetwerk> FixedHeatTwin(SolverContext &solver, LockedPair &p, std::int32_t before)
{
    TOmgeving &o = *p.net->Omgeving;
    p.a->Stroom = before;
    EXPECT_EQ(BerekenTemperaturen(solver, o, false, 1.0), BerekenUitkomst::Opgelost);
    auto twin = NewLocation(lBurriedNoDrying);
    twin->Omgeving->ThetaAmb_Ondergronds = o.ThetaAmb_Ondergronds;
    twin->Omgeving->RhoGround = o.RhoGround;
    TCircuit &a = Trefoil(*twin, p.a->Xpos[0], p.a->Depth[0], p.a->Buis.CableInDuct);
    a.Naam = "A";
    for (std::int32_t k = 1; k <= 3; ++k) {
        const double diameter = p.b->Buis.CableInDuct ? p.b->Buis.DductExt : p.b->Kabeltype->D_ext;
        TCircuit &s = AddHeatSource(*twin, diameter, p.b->Xpos[k], p.b->Depth[k], p.b->Wtot[k]);
        s.Naam = "B" + std::to_string(k);
    }
    ListAll(*twin);
    return twin;
}

TEST(StepNeighbourhood, NeighboursLockedBelowAtAndAboveTheirRatingsKeepTheirCurrents)
{
    struct Setting {
        double spacing;
        bool ducts;
        double share; // of B's own rating
        std::int32_t before;
    };
    const Setting settings[] = {
        {300.0, false, 0.3, 140}, {300.0, false, 1.0, 140}, {300.0, false, 1.13, 140},
        {450.0, true, 0.6, 100},  {450.0, true, 1.1, 100},
    };
    for (const Setting &s : settings) {
        const std::string label = std::to_string(static_cast<int>(s.spacing)) + " mm" +
                                  (s.ducts ? " in ducts" : "") + ", B at " +
                                  std::to_string(s.share) + " of its rating";
        SCOPED_TRACE(label);
        Capture cap;
        LockedPair p = MakeLockedPair(s.spacing, s.ducts, 0.0);
        p.b->Stroom = std::round(s.share * RatingOfB(cap.context, p));
        auto twin = FixedHeatTwin(cap.context, p, s.before);
        TCircuit &ta = *twin->Omgeving->CircuitList.front();
        const Series e = Emergency(cap.context, *p.net->Omgeving, *p.a, s.before, 24);
        const Series et = Emergency(cap.context, *twin->Omgeving, ta, s.before, 24);
        ASSERT_TRUE(e.ok && et.ok) << (cap.messages.empty() ? "" : cap.messages.front());
        // B's losses follow its temperature as A warms it, which its fixed heat does not: the
        // program may lie a little below its twin, never above.
        for (std::size_t h = 0; h < e.values.size(); ++h) {
            EXPECT_LE(e.values[h], et.values[h] * (1.0 + FromTwin)) << h + 1 << " h";
            EXPECT_GE(e.values[h], et.values[h] * (1.0 - 0.03)) << h + 1 << " h";
        }
        EXPECT_TRUE(p.b->CurrentLock);
        EXPECT_FALSE(p.a->CurrentLock);
        // Held for its duration in the step on its own, A (and B) end at or below the limits.
        for (const std::int32_t hours : {1, 6, 24}) {
            const networkstep::RatingNetworkStep step(cap.context, *p.net->Omgeving, *p.a, s.before,
                                                      hours);
            ASSERT_TRUE(step.Ok()) << step.Problem();
            EXPECT_NEAR(step.Circuits()[1].Permissible, p.b->Stroom, 1e-6);
            const std::vector<double> ends =
                step.ConductorsAfter(e.values[static_cast<std::size_t>(hours) - 1]);
            for (std::size_t j = 0; j < ends.size(); ++j) {
                EXPECT_LE(ends[j], step.Circuits()[j].Limit + AboveLimit)
                    << step.Circuits()[j].Name << " after " << hours << " h";
            }
        }
    }
}

} // namespace
} // namespace kelvo
