// The emergency current of circuits that step together (equally loaded), held from the current
// before for its hours: one current whichever circuit is studied, named after the circuit that
// bounds it; the step of the networks at the permissible current worked out on its own
// (networkstep.h), in which every circuit's losses follow its own conductor's temperature, ends
// with every circuit at or below its limit; and the program lies close to the largest current
// that step allows, and, where the studied circuit bounds it, to IEC 60853-2's formula fed with
// the program's own response at the rating. Small locations of two and three circuits, buried
// and each cable in a duct of its own, that one can follow by hand.

#include "networkstep.h"
#include "rating/berekenen.h"
#include "rating/dynamisch.h"
#include "solver_testutil.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kelvo {
namespace {

using namespace solvertest;

// How far the step on its own may end above the limit: as the location sweep allows.
constexpr double AboveLimit = 0.5; // K
// How far below the step's own emergency current (and IEC 60853-2's, where the studied circuit
// bounds it) the program may lie.
constexpr double BelowReference = 0.03;

struct Location {
    std::string name;
    std::function<std::unique_ptr<TNetwerk>()> make;
    std::int32_t studied; // the circuit studied, 0-based
};

// Three trefoils of 12/20 kV 1x240Al/25Cu side by side, 400 mm apart at 1 m.
std::unique_ptr<TNetwerk> ThreeTrefoils(bool ducts)
{
    auto net = NewLocation(lBurriedNoDrying);
    net->Omgeving->GelijkbelasteCircuits = true;
    for (const double x : {-400.0, 0.0, 400.0}) {
        TCircuit &c =
            AddCircuit(*net, testcables::Xlpe10kV240Al(), cSingleTrefoil, x, 1000.0, 300.0);
        c.Bonding = bBothEnds;
        if (ducts) {
            InOwnDucts(c, dmPE, 125.0, 110.0);
        }
    }
    ListAll(*net);
    return net;
}

// A trefoil of 12/20 kV 1x240Al/25Cu beside a 150 kV 1x1200Al cable circuit, 500 mm apart at
// 1.2 m: the small circuit governs the current both carry.
std::unique_ptr<TNetwerk> SmallBesideLarge(bool ducts)
{
    auto net = NewLocation(lBurriedNoDrying);
    net->Omgeving->GelijkbelasteCircuits = true;
    TCircuit &small =
        AddCircuit(*net, testcables::Xlpe10kV240Al(), cSingleTrefoil, -250.0, 1200.0, 300.0);
    TCircuit &large =
        AddCircuit(*net, testcables::Xlpe150kV1200AlPb(), cSingleTrefoil, 250.0, 1200.0, 300.0);
    small.Bonding = bBothEnds;
    if (ducts) {
        InOwnDucts(small, dmPE, 125.0, 110.0);
        InOwnDucts(large, dmPE, 200.0, 180.0);
    }
    ListAll(*net);
    return net;
}

struct Emergency {
    bool ok = false;
    std::vector<double> currents;
    StepGroupResult group;
};

Emergency ProgramEmergency(TNetwerk &net, TCircuit &c, std::int32_t before, std::int32_t hours)
{
    Emergency e;
    Capture cap;
    DynamischContext ctx;
    std::vector<std::int32_t> uur;
    double last = 0.0;
    e.ok = BerekenNoodstroom(cap.context, ctx, *net.Omgeving, c, before, hours, uur, e.currents,
                             last, &e.group);
    return e;
}

// The program's cooling after the circuits carried `from` A: the conductor hour by hour.
std::vector<double> Cooling(TNetwerk &net, TCircuit &c, std::int32_t from, std::int32_t hours)
{
    Capture cap;
    DynamischContext ctx;
    std::vector<std::int32_t> uur;
    std::vector<double> conductor, surface, max;
    double last = 0.0;
    EXPECT_TRUE(BerekenStapbelasting(cap.context, ctx, *net.Omgeving, c, 0, from, hours,
                                     c.ThetaCondMax, uur, conductor, surface, max, last));
    return conductor;
}

TEST(EmergencyTogether, HeldFromBeforeTheStepOfTheRatingsNetworksEveryCircuitEndsAtItsLimit)
{
    const std::vector<Location> locations{
        {"three trefoils buried, outer", [] { return ThreeTrefoils(false); }, 0},
        {"three trefoils buried, middle", [] { return ThreeTrefoils(false); }, 1},
        {"three trefoils in own ducts, outer", [] { return ThreeTrefoils(true); }, 0},
        {"three trefoils in own ducts, middle", [] { return ThreeTrefoils(true); }, 1},
        {"small beside large buried, small", [] { return SmallBesideLarge(false); }, 0},
        {"small beside large buried, large", [] { return SmallBesideLarge(false); }, 1},
        {"small beside large in ducts, small", [] { return SmallBesideLarge(true); }, 0},
        {"small beside large in ducts, large", [] { return SmallBesideLarge(true); }, 1},
    };
    constexpr std::int32_t Hours = 24;
    for (const Location &l : locations) {
        for (const double share : {0.0, 0.6}) {
            auto net = l.make();
            TCircuit &c = *Circuits(*net)[static_cast<std::size_t>(l.studied)];
            double ir = 0.0;
            {
                Capture cap;
                ASSERT_EQ(BerekenMaximaleStroom(cap.context, *net->Omgeving, false, true, 1.0),
                          BerekenUitkomst::Opgelost);
                ir = c.Current_runtime;
            }
            const auto before = static_cast<std::int32_t>(std::round(share * ir));
            const Emergency e = ProgramEmergency(*net, c, before, Hours);
            ASSERT_TRUE(e.ok) << l.name;
            ASSERT_EQ(e.group.Governing.size(), e.currents.size()) << l.name;
            // The same currents whichever circuit is studied.
            for (TCircuit *other : Circuits(*net)) {
                const Emergency o = ProgramEmergency(*net, *other, before, Hours);
                ASSERT_TRUE(o.ok) << l.name;
                for (std::size_t i = 0; i < e.currents.size(); ++i) {
                    EXPECT_NEAR(o.currents[i], e.currents[i], 1e-9 * e.currents[i])
                        << l.name << ", " << other->Naam << " studied, " << i + 1 << " h";
                    EXPECT_EQ(o.group.Governing[i], e.group.Governing[i]) << l.name;
                }
            }
            const std::vector<double> cooling =
                Cooling(*net, c, static_cast<std::int32_t>(std::round(ir)), Hours);
            for (const std::int32_t hours : {1, 2, 6, 24}) {
                auto fresh = l.make();
                TCircuit &fc = *Circuits(*fresh)[static_cast<std::size_t>(l.studied)];
                Capture cap;
                const networkstep::RatingNetworkStep step(cap.context, *fresh->Omgeving, fc, before,
                                                          hours);
                ASSERT_TRUE(step.Ok()) << l.name << ": " << step.Problem();
                const double ie = e.currents[static_cast<std::size_t>(hours - 1)];
                const std::vector<double> ends = step.ConductorsAfter(ie);
                std::size_t bounds = 0;
                const double iStep = step.EmergencyCurrent(&bounds);
                const std::string what = l.name + ": " + std::to_string(ie) + " A for " +
                                         std::to_string(hours) + " h after " +
                                         std::to_string(before) + " A; the step on its own " +
                                         std::to_string(iStep) + " A";
                for (std::size_t j = 0; j < ends.size(); ++j) {
                    const networkstep::StepCircuit &sc = step.Circuits()[j];
                    EXPECT_LE(ends[j], sc.Limit + AboveLimit) << sc.Name << ", " << what;
                    if (sc.Circuit == e.group.Governing[static_cast<std::size_t>(hours - 1)]) {
                        EXPECT_NEAR(ends[j], sc.Limit, AboveLimit) << sc.Name << " bounds " << what;
                    }
                }
                double reference = iStep;
                if (bounds == static_cast<std::size_t>(l.studied)) {
                    const double reached =
                        (cooling.front() - cooling[static_cast<std::size_t>(hours)]) /
                        (cooling.front() - step.WithoutCurrent());
                    reference = std::max(
                        reference,
                        networkstep::Iec60853Emergency(step.Permissible(), before, step.Before(),
                                                       step.AtPermissible(), step.Beta(), reached));
                }
                EXPECT_GE(ie, (1.0 - BelowReference) * reference) << what;
            }
        }
    }
}

} // namespace
} // namespace kelvo
