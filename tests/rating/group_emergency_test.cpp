// The emergency current of circuits of several kinds: whichever circuit is studied, one current
// for each duration where they carry one current, named after the circuit that reaches its limit;
// every circuit, held at it from the current before for the duration by the step worked out on
// its own (networkstep.h, each circuit's losses at its own conductor's temperature), ends at or
// below its limit, and the one named reaches it. Where only the studied circuit steps, its
// neighbours keep their currents and stay at or below their limits as it heats them.

#include "loadedlocation.h"
#include "networkstep.h"
#include "rating/berekenen.h"
#include "rating/dynamisch.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kelvo {
namespace {

// How far a circuit may end above its limit in the step on its own; how far below that step's
// largest current the program may lie.
constexpr double AboveLimit = 0.5; // K
constexpr double BelowReference = 0.03;

using testlocation::Load;
using testlocation::Location;

struct Emergency {
    bool ok = false;
    std::vector<double> currents;
    std::vector<std::string> governing; // per duration, the circuit that bounds it
};

Emergency EmergencyOf(const std::string &file, const std::string &name, std::int32_t before,
                      std::int32_t hours)
{
    Emergency e;
    auto l = Load(file);
    TCircuit *circuit = l->Named(name);
    EXPECT_NE(circuit, nullptr) << name;
    if (circuit == nullptr) {
        return e;
    }
    DynamischContext ctx;
    std::vector<std::int32_t> uur;
    double last = 0.0;
    StepGroupResult group;
    e.ok = BerekenNoodstroom(l->solver, ctx, *l->net->Omgeving, *circuit, before, hours, uur,
                             e.currents, last, &group);
    EXPECT_TRUE(e.ok) << name << ": " << (l->messages.empty() ? "" : l->messages.front());
    for (const TCircuit *c : group.Governing) {
        e.governing.push_back(c != nullptr ? c->Naam : std::string("(none)"));
    }
    return e;
}

std::string GoverningName(const Emergency &e, std::size_t i)
{
    return i < e.governing.size() ? e.governing[i] : std::string("(none)");
}

struct Case {
    std::string file;
    std::vector<std::string> circuits;
    std::int32_t before;
    std::string governs; // the circuit that bounds every duration
    // Where another circuit bounds the first hours: it, and up to which hour.
    std::string early;
    std::size_t earlyHours = 0;
    const std::string &Governs(std::size_t hour) const
    {
        return hour <= earlyHours ? early : governs;
    }
};

const std::vector<Case> &Cases()
{
    static const std::vector<Case> cases{
        // A 12/20 kV trefoil beside a 150 kV one, both in PE ducts: the small one governs.
        {std::string(KELVO_TEST_DATA_DIR) + "/rating/equal_beside_small.kln",
         {"Klein", "Groot"},
         193,
         "Klein",
         "",
         0},
        // The same two, the small one allowed 70 degC only: it governs, each circuit checked
        // against its own limit whichever is studied.
        {std::string(KELVO_TEST_DATA_DIR) + "/rating/limit70_beside_limit90.kln",
         {"Klein", "Groot"},
         150,
         "Klein",
         "",
         0},
        // Three circuits of two kinds in a trough: the 6/10 kV one in the middle governs.
        {std::string(KELVO_TEST_DATA_DIR) + "/rating/trough_three_mixed.kln",
         {"C1", "C2", "C3"},
         107,
         "C2",
         "",
         0},
        // Three alike side by side: the middle one, but for the first three hours an outer
        // circuit, whose cable farthest from the middle one, followed with its own course,
        // reaches the maximum some 0.1 % of the current before the middle circuit does (the
        // first outer circuit of the list, whichever is studied); the step on its own, each
        // cable followed, finds the same.
        {std::string(KELVO_EXAMPLES_DIR) + "/drie_circuits_onderlinge_opwarming.kln",
         {"Circuit A1", "Circuit A2", "Circuit A3"},
         100,
         "Circuit A2",
         "Circuit A1",
         3},
    };
    return cases;
}

TEST(GroupEmergency, OneCurrentWhicheverCircuitIsStudiedNamedAfterTheOneThatBoundsIt)
{
    constexpr std::int32_t Hours = 24;
    for (const Case &c : Cases()) {
        const Emergency first = EmergencyOf(c.file, c.circuits.front(), c.before, Hours);
        ASSERT_TRUE(first.ok);
        ASSERT_EQ(first.currents.size(), static_cast<std::size_t>(Hours));
        for (std::size_t i = 0; i < first.currents.size(); ++i) {
            EXPECT_EQ(GoverningName(first, i), c.Governs(i + 1)) << c.file << ", " << i + 1 << " h";
        }
        for (const std::string &name : c.circuits) {
            const Emergency e = EmergencyOf(c.file, name, c.before, Hours);
            ASSERT_TRUE(e.ok);
            for (std::size_t i = 0; i < e.currents.size(); ++i) {
                EXPECT_EQ(e.currents[i], first.currents[i])
                    << name << " studied, " << i + 1 << " h";
                EXPECT_EQ(GoverningName(e, i), c.Governs(i + 1))
                    << name << " studied, " << i + 1 << " h";
            }
        }
    }
}

// Held from the current before for each duration, in the networks at the permissible current
// with every circuit's losses at its own temperature, no circuit ends above its limit, the one
// that bounds the current reaches it, and the program lies close to the largest current that step
// allows. (Before, a circuit that did not govern gave its own current: the large circuit beside
// the small one 1932.7 A for an hour, at which the small one runs away.)
TEST(GroupEmergency, HeldForItsDurationEveryCircuitEndsAtOrBelowItsLimit)
{
    constexpr std::int32_t Hours = 168;
    for (const Case &c : Cases()) {
        const std::string studied = c.circuits.back();
        const Emergency e = EmergencyOf(c.file, studied, c.before, Hours);
        ASSERT_TRUE(e.ok);
        for (const std::int32_t hours : {1, 6, 24, 168}) {
            const double current = e.currents[static_cast<std::size_t>(hours - 1)];
            auto r = Load(c.file);
            const networkstep::RatingNetworkStep step(r->solver, *r->net->Omgeving,
                                                      *r->Named(studied), c.before, hours);
            ASSERT_TRUE(step.Ok()) << step.Problem();
            const std::vector<double> ends = step.ConductorsAfter(current);
            std::size_t bounds = 0;
            const double reference = step.EmergencyCurrent(&bounds);
            const std::string what = c.file + ", " + std::to_string(current) + " A for " +
                                     std::to_string(hours) + " h, the step on its own " +
                                     std::to_string(reference) + " A";
            for (std::size_t j = 0; j < ends.size(); ++j) {
                const networkstep::StepCircuit &sc = step.Circuits()[j];
                EXPECT_LE(ends[j], sc.Limit + AboveLimit) << sc.Name << ": " << what;
                if (sc.Name == c.Governs(static_cast<std::size_t>(hours))) {
                    EXPECT_NEAR(ends[j], sc.Limit, AboveLimit) << sc.Name << ": " << what;
                }
            }
            EXPECT_EQ(step.Circuits()[bounds].Name, c.Governs(static_cast<std::size_t>(hours)))
                << what;
            EXPECT_GE(current, (1.0 - BelowReference) * reference) << what;
            EXPECT_LE(current, (1.0 + BelowReference) * reference) << what;
        }
    }
}

// A heat source beside two equally loaded flat formations warms the cable nearest to it most: at
// a low current that cable is the hottest of its circuit, at the rating another one is. Each
// cable followed with its own temperatures, the emergency current agrees closely with the step
// worked out on its own (every cable followed there too). (Before, the course of the cable
// hottest at the rating started from the temperature of the one beside the heat source, and the
// current lay 1.5 % low.)
TEST(GroupEmergency, BesideAHeatSourceEveryCableStartsFromItsOwnTemperature)
{
    const std::string file =
        std::string(KELVO_TEST_DATA_DIR) + "/rating/heat_source_beside_flat.kln";
    constexpr std::int32_t Before = 28;
    constexpr std::int32_t Hours = 6;
    constexpr double Agrees = 0.003;
    const Emergency e = EmergencyOf(file, "C1", Before, Hours);
    ASSERT_TRUE(e.ok);
    ASSERT_EQ(e.currents.size(), static_cast<std::size_t>(Hours));
    for (const std::int32_t hours : {1, 2, 6}) {
        const double current = e.currents[static_cast<std::size_t>(hours - 1)];
        auto r = Load(file);
        const networkstep::RatingNetworkStep step(r->solver, *r->net->Omgeving, *r->Named("C1"),
                                                  Before, hours);
        ASSERT_TRUE(step.Ok()) << step.Problem();
        std::size_t bounds = 0;
        const double reference = step.EmergencyCurrent(&bounds);
        EXPECT_NEAR(current, reference, Agrees * reference) << hours << " h";
        EXPECT_EQ(GoverningName(e, static_cast<std::size_t>(hours - 1)),
                  step.Circuits()[bounds].Name)
            << hours << " h";
    }
}

// Where each circuit is rated on its own (not equally loaded), only the studied one steps: its
// neighbours keep their currents, and a step of it says when they pass their limits. The
// duct-bank sample's left circuit stepped far above its rating for a week: the right one passes
// its limit on the way, and the emergency currents after a load close to the rating keep it at or
// below it (as the step on its own finds it too).
TEST(GroupEmergency, NeighboursThatKeepTheirCurrentsStayAtOrBelowTheirLimits)
{
    const std::string file =
        std::string(KELVO_EXAMPLES_DIR) + "/buizenblok_warmtebron_meetpunt.kln";
    {
        auto l = Load(file);
        TCircuit *left = l->Named("Circuit links");
        ASSERT_NE(left, nullptr);
        ASSERT_FALSE(l->net->Omgeving->GelijkbelasteCircuits);
        DynamischContext ctx;
        std::vector<std::int32_t> uur;
        std::vector<double> conductor, surface, max;
        double last = 0.0;
        StepGroupResult group;
        ASSERT_TRUE(BerekenStapbelasting(l->solver, ctx, *l->net->Omgeving, *left, 450, 300, 168,
                                         left->ThetaCondMax, uur, conductor, surface, max, last,
                                         &group));
        // The studied circuit passes its own limit too, and is named first, as it comes first in
        // the list.
        ASSERT_EQ(group.Passings.size(), 2u);
        EXPECT_EQ(group.Passings[0].Circuit, left);
        EXPECT_EQ(group.Passings[1].Circuit, l->Named("Circuit rechts"));
        EXPECT_GT(group.Passings[1].FirstHour, 1);
        EXPECT_LT(group.Passings[1].FirstHour, 168);
        EXPECT_EQ(group.Passings[1].LastHour, 168);
        // Without asking, nothing is followed besides the studied circuit, and its series is
        // the same.
        DynamischContext alone;
        std::vector<double> conductorAlone;
        ASSERT_TRUE(BerekenStapbelasting(l->solver, alone, *l->net->Omgeving, *left, 450, 300, 168,
                                         left->ThetaCondMax, uur, conductorAlone, surface, max,
                                         last));
        EXPECT_EQ(conductorAlone, conductor);
    }
    const Emergency e = EmergencyOf(file, "Circuit links", 310, 168);
    ASSERT_TRUE(e.ok);
    for (const std::int32_t hours : {1, 24, 168}) {
        const double current = e.currents[static_cast<std::size_t>(hours - 1)];
        auto r = Load(file);
        const networkstep::RatingNetworkStep step(r->solver, *r->net->Omgeving,
                                                  *r->Named("Circuit links"), 310, hours);
        ASSERT_TRUE(step.Ok()) << step.Problem();
        const std::vector<double> ends = step.ConductorsAfter(current);
        for (std::size_t j = 0; j < ends.size(); ++j) {
            EXPECT_LE(ends[j], step.Circuits()[j].Limit + AboveLimit)
                << step.Circuits()[j].Name << ", " << current << " A for " << hours << " h";
        }
    }
}

// A neighbour that keeps its own current bounds the emergency current where it reaches its limit
// before the studied circuit does: a PVC cable (70 degC) at its rating in a duct bank beside an
// XLPE trefoil (90 degC) in one large duct, in a ground that conducts heat fast, so that the ground
// carries the trefoil's heat to the PVC cable while the trefoil's own conductor still lags behind
// its large duct. For the first hours the PVC cable is named, and held for each duration in the
// step worked out on its own (which the PVC cable bounds too, at a current within 0.6 % of the
// program's) it passes its limit by no more than the tolerance, while the studied circuit stays
// well below its own.
TEST(GroupEmergency, ANeighbourThatKeepsItsCurrentBoundsTheEmergencyCurrent)
{
    const std::string file = std::string(KELVO_TEST_DATA_DIR) + "/rating/bank_pvc_beside_xlpe.kln";
    constexpr std::int32_t Before = 155;
    const Emergency e = EmergencyOf(file, "C1", Before, 6);
    ASSERT_TRUE(e.ok);
    ASSERT_EQ(e.currents.size(), 6u);
    for (const std::int32_t hours : {1, 2, 3}) {
        const double current = e.currents[static_cast<std::size_t>(hours - 1)];
        EXPECT_EQ(GoverningName(e, static_cast<std::size_t>(hours - 1)), "C2") << hours << " h";
        auto r = Load(file);
        ASSERT_FALSE(r->net->Omgeving->GelijkbelasteCircuits);
        const networkstep::RatingNetworkStep step(r->solver, *r->net->Omgeving, *r->Named("C1"),
                                                  Before, hours);
        ASSERT_TRUE(step.Ok()) << step.Problem();
        const std::vector<double> ends = step.ConductorsAfter(current);
        ASSERT_EQ(ends.size(), 2u);
        std::size_t bounds = 0;
        const double reference = step.EmergencyCurrent(&bounds);
        for (std::size_t j = 0; j < ends.size(); ++j) {
            const networkstep::StepCircuit &sc = step.Circuits()[j];
            EXPECT_LE(ends[j], sc.Limit + AboveLimit)
                << sc.Name << ", " << current << " A for " << hours << " h";
            if (sc.Name == "C2") {
                EXPECT_FALSE(sc.Steps);
                EXPECT_NEAR(sc.Limit, 70.0, 1e-3);
            } else {
                EXPECT_LT(ends[j], sc.Limit - AboveLimit)
                    << sc.Name << ", " << current << " A for " << hours << " h";
            }
        }
        // That step, too, is bounded by the PVC cable, at a current close to the program's.
        EXPECT_EQ(step.Circuits()[bounds].Name, "C2") << hours << " h";
        EXPECT_GE(current, (1.0 - BelowReference) * reference) << hours << " h";
        EXPECT_LE(current, (1.0 + 0.002) * reference) << hours << " h";
    }
}

} // namespace

// A step up of four equally loaded circuits, the studied one a flat formation bonded at both
// ends: the cable with the hottest conductor changes during the step (at hour 183), and the
// surface of the one that takes over lies below the other's. Each layer of the circuit is the
// hottest of its cables', so the conductor and the surface both rise hour by hour.
TEST(GroupStep, TheSurfaceRisesWhileTheHottestCableChanges)
{
    auto l = Load(std::string(KELVO_TEST_DATA_DIR) + "/rating/flat_among_three_core_step.kln");
    TCircuit *c1 = l->Named("C1");
    ASSERT_NE(c1, nullptr);
    DynamischContext ctx;
    std::vector<std::int32_t> uur;
    std::vector<double> conductor, surface, max;
    double last = 0.0;
    ASSERT_TRUE(BerekenStapbelasting(l->solver, ctx, *l->net->Omgeving, *c1, 93, 64, 240,
                                     c1->ThetaCondMax, uur, conductor, surface, max, last));
    ASSERT_EQ(surface.size(), 241u);
    for (std::size_t h = 1; h < surface.size(); ++h) {
        EXPECT_GE(conductor[h], conductor[h - 1]) << "hour " << h;
        EXPECT_GE(surface[h], surface[h - 1]) << "hour " << h;
    }
}

} // namespace kelvo

namespace kelvo {
namespace {

// A step to the current the circuit already carries changes nothing, hour 0 included: in a flat
// formation the cable with the hottest conductor need not have the hottest surface, and hour 0
// takes each layer as the later hours do (the hottest of the circuit's cables).
TEST(GroupStep, AStepWithoutChangeKeepsEveryHour)
{
    const struct {
        const char *file;
        const char *circuit;
        std::int32_t current;
    } cases[] = {
        {"flat_both_ends_buried_alone.kln", "C1", 225},
        {"flat_unbonded_among_others.kln", "C1", 620},
        {"flat_both_ends_drying.kln", "C1", 300},
    };
    for (const auto &k : cases) {
        auto l = Load(std::string(KELVO_TEST_DATA_DIR) + "/rating/" + k.file);
        TCircuit *c = l->Named(k.circuit);
        ASSERT_NE(c, nullptr) << k.file;
        DynamischContext ctx;
        std::vector<std::int32_t> uur;
        std::vector<double> conductor, surface, max;
        double last = 0.0;
        ASSERT_TRUE(BerekenStapbelasting(l->solver, ctx, *l->net->Omgeving, *c, k.current,
                                         k.current, 3, c->ThetaCondMax, uur, conductor, surface,
                                         max, last))
            << k.file;
        ASSERT_EQ(surface.size(), 4u) << k.file;
        for (std::size_t h = 1; h < surface.size(); ++h) {
            EXPECT_NEAR(conductor[h], conductor[0], 1e-9) << k.file << ", hour " << h;
            EXPECT_NEAR(surface[h], surface[0], 1e-9) << k.file << ", hour " << h;
        }
    }
}

} // namespace
} // namespace kelvo
