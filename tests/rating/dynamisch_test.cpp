#include "base/numberformat.h"
#include "dryingreference.h"
#include "model/calcutils.h"
#include "model/nieuw.h"
#include "ownground_response.h"
#include "rating/berekenen.h"
#include "rating/dailycycle.h"
#include "rating/dynamisch.h"
#include "rating/iec2_1.h"
#include "rating/steadystates.h"
#include "rating/stepcourse.h"
#include "rating/transientmodel.h"
#include "rating/transientstudy.h"
#include "solver_testutil.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <iomanip>
#include <limits>
#include <numbers>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace kelvo {
namespace {

using namespace solvertest;

void ExpectRel(double actual, double expected, double tolerance)
{
    EXPECT_LE(std::abs(actual - expected), tolerance * std::abs(expected))
        << "actual " << actual << ", expected " << expected;
}

// Responses of the studied circuit to the losses of the whole list, given instead of computed
// (known or measured ones): the daily cycle takes them for the studied circuit alone, and every
// load follows the studied one's.
struct GivenResponses {
    TUurTabel R{};
    TUurTabel S{};
    TUurTabel A{};
    double k = 0.0;
    bool kBerekend = false;
};

TargetBuilder Given(const GivenResponses &g)
{
    return [g](SolverContext &, DynamischContext &, TOmgeving &, CycleModel &m) {
        const std::size_t s = m.studiedSource;
        CycleTarget t = NewTarget(m, s);
        t.R.assign(m.sources.size(), ResponseTable{});
        t.S.assign(m.sources.size(), ResponseTable{});
        for (std::size_t h = 0; h <= static_cast<std::size_t>(HistorieUren); ++h) {
            t.R[s][h] = g.R[h];
            t.S[s][h] = g.S[h];
            t.A[h] = g.A[h];
        }
        t.k = g.k;
        t.kBerekend = g.kBerekend;
        t.R[s][SteadyIndex] = 1.0;
        t.S[s][SteadyIndex] = g.k;
        t.A[SteadyIndex] = 1.0;
        m.targets = {t};
        m.studied = 0;
        m.equal = true;
        return true;
    };
}

// ---------------------------------------------------------------------------------------------
// The preparation and the studied cable

TEST(TransientVoorbereiding, TheStudiedCableAtItsRatingInMetresAndWatts)
{
    struct Case {
        const char *name;
        TKabeltype type;
        TCableConfig config;
        bool duct;
    };
    for (const Case &c : {Case{"trefoil in ducts", Cable10kV(), cSingleTrefoil, true},
                          Case{"three-core", CablePaper(), cThreeCore, false}}) {
        SCOPED_TRACE(c.name);
        Capture cap;
        auto net = NewLocation(lBurriedNoDrying);
        TCircuit &circuit = AddCircuit(*net, c.type, c.config, 200.0, 900.0, 100.0);
        if (c.duct) {
            circuit.Buis.CableInDuct = true;
            circuit.Buis.DuctMat = dmPE;
            circuit.Buis.DductExt = 50.0;
            circuit.Buis.DductInt = 42.0;
            CalcPhasePositions(circuit);
        }
        ListAll(*net);
        DynamischContext ctx;
        TransientGegevens G;
        ASSERT_TRUE(TransientVoorbereiding(cap.context, ctx, *net->Omgeving, circuit, G));
        EXPECT_EQ(ctx.SolverRuns, 1);
        EXPECT_EQ(G.I_R, circuit.Current_runtime);
        EXPECT_NEAR(G.Theta_R, circuit.ThetaCondMax, 0.05);
        EXPECT_EQ(G.Rac_R, circuit.Results->Rac);
        EXPECT_EQ(G.k, StudiedCable(circuit));
        EXPECT_DOUBLE_EQ(G.L, circuit.Depth[G.k] / 1000.0);
        const double three = c.config == cThreeCore ? 3.0 : 1.0;
        EXPECT_DOUBLE_EQ(G.Wc, three * circuit.IEC287_Values->Wcond[G.k]);
        // The loss factors of the belted cable's common sheath and armour refer to its three
        // conductors.
        EXPECT_DOUBLE_EQ(G.Ws, G.Wc * circuit.Results->Lambda1[G.k]);
        EXPECT_DOUBLE_EQ(G.Wa, G.Wc * circuit.IEC287_Values->lambda_2);
        EXPECT_DOUBLE_EQ(G.De, c.duct ? 0.050 : c.type.D_ext / 1000.0);
        const double dc = ConductorDiameter(c.type);
        const double Di = (2.0 * c.type.t_1 + 1000.0 * dc) / 1000.0;
        const double dcNetwork =
            c.config == cThreeCore ? FictitiousConductorDiameter(c.type, circuit.Results->T1) : dc;
        EXPECT_DOUBLE_EQ(G.p, VanWormer(Di, dcNetwork, c.type.Unom));
        const TTweeLus l = NetwerkLussen(G.Netwerk);
        EXPECT_EQ(G.TweeLus.a, l.a);
        EXPECT_EQ(G.TweeLus.c, l.c);
        EXPECT_EQ(G.type, c.config == cThreeCore ? 1 : 3);
        EXPECT_GT(G.Netwerk.Q_A, 0.0);
        EXPECT_GT(G.Netwerk.T_B, 0.0);
    }
}

// A pipe-type cable's network takes the thermal resistances of its rating, from the one run of
// the permissible current.
TEST(TransientVoorbereiding, APipeTypeCableTakesItsNetworkFromItsRating)
{
    const TKabeltype pipe = PipeTypeCable();
    const auto location = [&] {
        auto net = NewLocation(lBurriedNoDrying);
        AddCircuit(*net, pipe, cThreeCore, 0.0, 1000.0, 123.0);
        ListAll(*net);
        return net;
    };
    Capture cap;
    auto net = location();
    TCircuit &circuit = *net->Omgeving->CircuitList.front();
    DynamischContext ctx;
    TransientGegevens G;
    ASSERT_TRUE(TransientVoorbereiding(cap.context, ctx, *net->Omgeving, circuit, G));
    EXPECT_EQ(ctx.SolverRuns, 1) << "the rating";
    EXPECT_EQ(circuit.Stroom, 123.0);

    // The same by hand on a twin.
    auto twin = location();
    TCircuit &t = *twin->Omgeving->CircuitList.front();
    ASSERT_EQ(BerekenMaximaleStroom(cap.context, *twin->Omgeving, false, true, 1.0),
              BerekenUitkomst::Opgelost)
        << (cap.messages.empty() ? "" : cap.messages.front());
    const double dc = FictitiousConductorDiameter(pipe, t.Results->T1);
    const TKabelNetwerk n = KabelNetwerk(pipe, *t.Results, t.Buis, G.Wc, G.Ws, G.Wa, G.p, 0.24,
                                         pipe.D_she_ext / 1000.0, dc, G.k);
    EXPECT_EQ(G.Netwerk.T_B, n.T_B);
    EXPECT_EQ(G.Netwerk.Q_B, n.Q_B);
    EXPECT_EQ(G.Netwerk.T_A, n.T_A);
}

// The losses that follow the current add up to the heat the steady state gives off besides the
// dielectric loss, for every three-core construction: a common sheath (belted), a sheath per core
// (SL), without metal, with armour. The loss factors of a three-core cable refer to its three
// conductors together, whatever its sheaths.
TEST(FollowingLosses, TheHeatTheSteadyStateGivesOffBesidesTheDielectricLoss)
{
    struct Case {
        const char *name;
        TKabeltype type;
    };
    TKabeltype sl = CablePaper();
    sl.SheConfig = scSL;
    TKabeltype unarmoured = CablePaper();
    unarmoured.ArmMat = samNone;
    unarmoured.ArmConfig = acNone;
    unarmoured.ArmType = atNone;
    for (const Case &c : {Case{"belted, armoured", CablePaper()}, Case{"belted", unarmoured},
                          Case{"SL", sl}, Case{"without metal", CableLv()}}) {
        SCOPED_TRACE(c.name);
        Capture cap;
        auto net = NewLocation(lBurriedNoDrying);
        TCircuit &circuit = AddCircuit(*net, c.type, cThreeCore, 0.0, 1000.0, 100.0);
        ListAll(*net);
        ASSERT_EQ(BerekenMaximaleStroom(cap.context, *net->Omgeving, false, true, 1.0),
                  BerekenUitkomst::Opgelost);
        const CurrentLosses w = FollowingLosses(circuit, 1);
        const TResults &r = *circuit.Results;
        ExpectRel(w.Total(), r.Circuitverlies - 3.0 * r.Dielectrischverlies, 1e-12);
        ExpectRel(w.Wc, 3.0 * r.Geleiderverlies, 1e-12);
        EXPECT_DOUBLE_EQ(w.Ws(), w.Wc * r.Lambda1[1]);
        EXPECT_DOUBLE_EQ(w.Wa(), w.Wc * r.Lambda2);
        if (c.type.SheMat != samNone) {
            EXPECT_GT(w.Ws(), 0.0);
        }
    }
}

// The transient's end is the steady state: for a lone belted cable without armour the rise its
// network and its ground tend to is the steady state's rise of its conductor (less what the
// dielectric loss adds), and a step to its rating in a ground that warms up fast ends there.
TEST(TransientVoorbereiding, ABeltedCableEndsAtItsSteadyState)
{
    TKabeltype belted = CablePaper();
    belted.ArmMat = samNone;
    belted.ArmConfig = acNone;
    belted.ArmType = atNone;
    Capture cap;
    auto net = NewLocation(lBurriedNoDrying);
    TCircuit &circuit = AddCircuit(*net, belted, cThreeCore, 0.0, 1000.0, 100.0);
    ListAll(*net);
    DynamischContext ctx;
    TransientGegevens G;
    ASSERT_TRUE(TransientVoorbereiding(cap.context, ctx, *net->Omgeving, circuit, G));
    const TResults &r = *circuit.Results;
    ASSERT_GT(r.Lambda1[1], 1e-3) << "a sheath loss that counts";
    const double T4 = circuit.IEC287_Values->T4;
    const double dielectric = r.Dielectrischverlies * (r.T1 / 2.0 + 3.0 * (r.T2 + r.T3 + T4));
    const double steady = circuit.ThetaCond[0] - net->Omgeving->ThetaAmb_Ondergronds - dielectric;
    const double model = G.Wc * (G.Netwerk.T_A + G.Netwerk.T_B) + (G.Wc + G.Ws + G.Wa) * T4;
    ExpectRel(model, steady, 1e-6);

    net->Omgeving->Warmtediffusiviteit = 1e-3;
    const double rating = circuit.Current_runtime;
    const auto current = static_cast<std::int32_t>(rating);
    DynamischContext step;
    std::vector<std::int32_t> uur;
    std::vector<double> geleider, mantel, max;
    double laatste = 0.0;
    ASSERT_TRUE(BerekenStapbelasting(cap.context, step, *net->Omgeving, circuit, current, 0, 720,
                                     90, uur, geleider, mantel, max, laatste));
    circuit.Stroom = current;
    ASSERT_EQ(BerekenTemperaturen(cap.context, *net->Omgeving, false, 1.0),
              BerekenUitkomst::Opgelost);
    EXPECT_NEAR(laatste, circuit.ThetaCond[0], 0.05);
    EXPECT_NEAR(mantel.back(), circuit.ThetaServ[0], 0.05);
}

// ---------------------------------------------------------------------------------------------
// Step load and emergency current

// Two buried 10 kV trefoil circuits 500 mm apart, equally loaded.
std::unique_ptr<TNetwerk> TwoCircuits()
{
    auto net = NewLocation(lBurriedNoDrying);
    AddCircuit(*net, Cable10kV(), cSingleTrefoil, 0.0, 800.0, 150.0);
    AddCircuit(*net, Cable10kV(), cSingleTrefoil, 500.0, 800.0, 250.0);
    net->Omgeving->GelijkbelasteCircuits = true;
    ListAll(*net);
    return net;
}

TCircuit &First(TNetwerk &net)
{
    return *net.Omgeving->CircuitList.front();
}

// A measuring point at (x, depth): a point of the ground that emits nothing.
TCircuit &AddMeasuringPoint(TNetwerk &net, double x, double depth)
{
    TCircuit &m = AddHeatSource(net, 10.0, x, depth, 0.0);
    m.Kabeltype->Naam = "Meetpunt";
    m.Naam = "Meetpunt";
    return m;
}

// One buried 10 kV trefoil circuit of touching cables.
std::unique_ptr<TNetwerk> OneTrefoil()
{
    auto net = NewLocation(lBurriedNoDrying);
    AddCircuit(*net, Cable10kV(), cSingleTrefoil, 0.0, 1000.0, 150.0);
    ListAll(*net);
    return net;
}

struct Step {
    bool ok = false;
    std::vector<std::int32_t> uur;
    std::vector<double> geleider, mantel, max;
    double laatste = -1.0;
};

Step StepLoad(Capture &cap, DynamischContext &ctx, TNetwerk &net, std::int32_t nieuw,
              std::int32_t voor, std::int32_t uren = 24, TCircuit *circuit = nullptr)
{
    Step s;
    s.ok = BerekenStapbelasting(cap.context, ctx, *net.Omgeving,
                                circuit != nullptr ? *circuit : First(net), nieuw, voor, uren, 90,
                                s.uur, s.geleider, s.mantel, s.max, s.laatste);
    return s;
}

struct Emergency {
    bool ok = false;
    std::vector<std::int32_t> uur;
    std::vector<double> stroom;
    double laatste = -1.0;
};

Emergency EmergencyCurrents(Capture &cap, DynamischContext &ctx, TNetwerk &net, std::int32_t voor,
                            std::int32_t uren = 24, StepGroupResult *group = nullptr)
{
    Emergency e;
    e.ok = BerekenNoodstroom(cap.context, ctx, *net.Omgeving, First(net), voor, uren, e.uur,
                             e.stroom, e.laatste, group);
    return e;
}

// The steady state with the first circuit at a current, every cable circuit of the list with it
// where they step together: the conductor and the surface (outer sheath, or the pipe of a
// pipe-type cable) of the first circuit.
struct Steady {
    bool ok = false;
    double conductor = 0.0;
    double surface = 0.0;
};

Steady SteadyAt(TNetwerk &net, double current)
{
    Capture cap;
    std::vector<double> kept;
    // Circuits that do not step together carry their ratings.
    const bool samen = StepTogether(*net.Omgeving);
    if (!samen) {
        EXPECT_EQ(BerekenMaximaleStroom(cap.context, *net.Omgeving, false, true, 1.0),
                  BerekenUitkomst::Opgelost);
    }
    for (TCircuit *c : net.Omgeving->CircuitList) {
        kept.push_back(c->Stroom);
        if (c->Kabeltype->n_cond > 0) {
            c->Stroom = samen || c == &First(net) ? current : c->Current_runtime;
        }
    }
    Steady s;
    s.ok = BerekenTemperaturen(cap.context, *net.Omgeving, false, 1.0) == BerekenUitkomst::Opgelost;
    const TCircuit &c = First(net);
    s.conductor = c.ThetaCond[0];
    s.surface = c.Kabeltype->SheConfig == scPipeType ? c.ThetaDuct[0] : c.ThetaServ[0];
    for (std::size_t i = 0; i < kept.size(); ++i) {
        net.Omgeving->CircuitList[i]->Stroom = kept[i];
    }
    return s;
}

double Rating(TNetwerk &net)
{
    Capture cap;
    EXPECT_EQ(BerekenMaximaleStroom(cap.context, *net.Omgeving, false, true, 1.0),
              BerekenUitkomst::Opgelost)
        << (cap.messages.empty() ? "" : cap.messages.front());
    return First(net).Current_runtime;
}

// The first message that does not say that a current has no steady state (the step to an
// emergency current of a short duration may lie there), or nothing.
std::string OtherThanNoSteadyState(const std::vector<std::string> &messages)
{
    for (const std::string &m : messages) {
        if (m.find(" A is er geen stationaire toestand: de geleider loopt weg") ==
            std::string::npos) {
            return m;
        }
    }
    return {};
}

// The conductor at the last hour of a step to a current between two whole amperes, interpolated
// by the square of the current (the step load takes whole amperes). Both steps give every hour
// (a current without steady state says so, and is not sound, but its hours are there).
double StepEndAt(Capture &cap, TNetwerk &net, std::int32_t voor, double current, std::int32_t uren,
                 TCircuit *circuit = nullptr)
{
    const auto lo = static_cast<std::int32_t>(std::floor(current));
    DynamischContext a;
    DynamischContext b;
    const Step low = StepLoad(cap, a, net, lo, voor, uren, circuit);
    const Step high = StepLoad(cap, b, net, lo + 1, voor, uren, circuit);
    const auto hours = static_cast<std::size_t>(uren + 1);
    EXPECT_TRUE(low.geleider.size() == hours && high.geleider.size() == hours) << current;
    const double w =
        (current * current - 1.0 * lo * lo) / ((lo + 1.0) * (lo + 1.0) - 1.0 * lo * lo);
    return low.laatste + w * (high.laatste - low.laatste);
}

TEST(BerekenStapbelasting, ASeriesOfHoursThatRisesAfterAStepUp)
{
    Capture cap;
    DynamischContext ctx;
    auto net = TwoCircuits();
    const Step s = StepLoad(cap, ctx, *net, 300, 0);
    ASSERT_TRUE(s.ok) << (cap.messages.empty() ? "" : cap.messages.front());
    ASSERT_EQ(s.uur.size(), 25u);
    for (std::int32_t n = 0; n <= 24; ++n) {
        EXPECT_EQ(s.uur[static_cast<std::size_t>(n)], n);
        EXPECT_EQ(s.max[static_cast<std::size_t>(n)], 90.0);
    }
    EXPECT_NEAR(s.geleider[0], 15.0, 1e-9) << "no current before";
    EXPECT_NEAR(s.mantel[0], 15.0, 1e-9);
    for (std::size_t n = 1; n < s.geleider.size(); ++n) {
        EXPECT_GT(s.geleider[n], s.geleider[n - 1]) << n;
        EXPECT_GT(s.mantel[n], s.mantel[n - 1]) << n;
        EXPECT_GT(s.geleider[n], s.mantel[n]) << n;
    }
    EXPECT_EQ(s.laatste, s.geleider.back());
    const Steady end = SteadyAt(*net, 300.0);
    ASSERT_TRUE(end.ok);
    EXPECT_LT(s.laatste, end.conductor);
    EXPECT_LT(s.mantel.back(), end.surface);
    EXPECT_EQ(ctx.SolverRuns, 4) << "the rating, no current (before), after, the closing rating";
    EXPECT_TRUE(cap.messages.empty());
}

TEST(BerekenStapbelasting, NoChangeStaysAndAStepDownFallsTowardsItsSteadyState)
{
    struct Case {
        std::int32_t voor;
        std::int32_t nieuw;
    };
    for (const Case c : {Case{0, 0}, Case{200, 200}, Case{300, 100}, Case{250, 0}}) {
        SCOPED_TRACE(std::to_string(c.voor) + " -> " + std::to_string(c.nieuw));
        Capture cap;
        DynamischContext ctx;
        auto net = TwoCircuits();
        const Step s = StepLoad(cap, ctx, *net, c.nieuw, c.voor, 168);
        ASSERT_TRUE(s.ok);
        EXPECT_TRUE(cap.messages.empty());
        const Steady before = SteadyAt(*net, c.voor);
        const Steady after = SteadyAt(*net, c.nieuw);
        // Within the solver's tolerance of a run of its own.
        EXPECT_NEAR(s.geleider[0], before.conductor, 1e-3);
        EXPECT_NEAR(s.mantel[0], before.surface, 1e-3);
        for (std::size_t n = 1; n < s.geleider.size(); ++n) {
            EXPECT_EQ(s.uur[n], static_cast<std::int32_t>(n));
            if (c.voor == c.nieuw) {
                EXPECT_EQ(s.geleider[n], s.geleider[0]) << n;
                EXPECT_EQ(s.mantel[n], s.mantel[0]) << n;
                continue;
            }
            EXPECT_LT(s.geleider[n], s.geleider[n - 1]) << n;
            EXPECT_LE(s.mantel[n], s.mantel[n - 1]) << n;
            EXPECT_GT(s.geleider[n], after.conductor) << n;
            EXPECT_GE(s.mantel[n], after.surface) << n;
            EXPECT_GE(s.geleider[n], s.mantel[n] - 1e-9) << n;
        }
    }
}

// One time constant tau and losses that follow the conductor's resistance: tau dtheta/dt =
// x (beta + theta) + theta0 - theta, x the self-heating of the current. Its exact solution,
// theta2 + (theta1 - theta2) exp(-(1 - x) t / tau), must come out of the course of the step
// through the share of the way of one time constant, r = 1 - exp(-t / tau): at x below 1 (up
// and down), at 1 and beyond it, where there is no steady state and the conductor runs away.
TEST(SelfHeatingCourse, ExactForOneTimeConstant)
{
    struct Case {
        double theta0, theta1, x;
    };
    const double beta = 228.0;
    const double tau = 3600.0;
    const double dt = 900.0;
    const std::size_t N = 4 * 48;
    std::vector<double> r(N + 1);
    std::vector<double> mean(N + 1);
    for (std::size_t k = 0; k <= N; ++k) {
        const double t = dt * static_cast<double>(k);
        r[k] = 1.0 - std::exp(-t / tau);
        // The exact mean over t .. t + dt.
        mean[k] = 1.0 - tau / dt * (std::exp(-t / tau) - std::exp(-(t + dt) / tau));
    }
    for (const Case c : {Case{15.0, 15.0, 0.25}, Case{15.0, 40.0, 0.3}, Case{20.0, 80.0, 0.05},
                         Case{15.0, 60.0, 0.0}, Case{15.0, 15.0, 1.0}, Case{10.0, 30.0, 1.2}}) {
        SCOPED_TRACE(std::to_string(c.theta1) + " x " + std::to_string(c.x));
        const double y1 = c.theta1 - c.theta0;
        const std::vector<double> dq = SelfHeatingCourse(r, mean, c.x, beta, c.theta0, y1, 1e9);
        ASSERT_EQ(dq.size(), N + 1);
        // Where the conductor runs away, over its first twelve hours.
        for (std::size_t k = 4; k <= (c.x < 1.0 ? N : 48); k += 4) {
            const double t = dt * static_cast<double>(k);
            const double u = 1.0 - c.x;
            // theta1 + (theta0 - theta1 + x (beta + theta1)) (1 - exp(-u t / tau)) / u
            const double K = c.theta0 - c.theta1 + c.x * (beta + c.theta1);
            const double exact =
                c.theta1 + K * (u == 0.0 ? t / tau : -std::expm1(-u * t / tau) / u);
            const double theta = c.theta0 + y1 + SelfHeatingResponse(dq, r, mean, k);
            // A conductor that runs away multiplies the error of its steps with its rise.
            const double tolerance = c.x < 1.0 ? 2e-3 : 1e-2;
            EXPECT_NEAR(theta, exact, tolerance * std::max(1.0, std::abs(exact - c.theta1)))
                << k / 4;
        }
    }
    // Past yMax the course stops.
    const std::vector<double> away = SelfHeatingCourse(r, mean, 1.2, beta, 15.0, 0.0, 500.0);
    ASSERT_LT(away.size(), N + 1);
    const std::size_t last = away.size() - 1;
    EXPECT_LT(SelfHeatingResponse(away, r, mean, last), 500.0);
    const std::vector<double> longer = SelfHeatingCourse(r, mean, 1.2, beta, 15.0, 0.0, 1e9);
    EXPECT_GE(SelfHeatingResponse(longer, r, mean, last + 1), 500.0);
}

// The ground's share of a lone three-core cable by hand: the attainment of its network times its
// line source with the image, over that source's final rise. In a duct bank whose material is the
// soil's the share is the same; with another material it still rises, stays below the
// attainment and, in a ground that warms up fast, ends at 1.
TEST(StepShapes, TheLoneCableByHandAndInADuctBank)
{
    Capture cap;
    auto net = NewLocation(lBurriedNoDrying);
    TCircuit &c = AddCircuit(*net, CableLv(), cThreeCore, 0.0, 900.0, 100.0);
    ListAll(*net);
    DynamischContext ctx;
    TransientGegevens G;
    ASSERT_TRUE(TransientVoorbereiding(cap.context, ctx, *net->Omgeving, c, G));
    const std::vector<StepSource> sources = StepSources(*net->Omgeving, c, G.k, true);
    EXPECT_TRUE(sources.empty());
    SteadyState w;
    w.Wk = 10.0;
    TOmgeving &o = *net->Omgeving;
    const double delta = o.Warmtediffusiviteit;
    StepShapes shapes(o, c, G, sources, 100);
    shapes.Weigh(w, shapes.Steps());
    for (const std::int32_t hours : {1, 10, 100}) {
        const double t = 3600.0 * hours;
        const auto k = static_cast<std::size_t>(hours * StepsPerHour);
        const double alpha = KabelBereikfactor(t, G.TweeLus, G.Netwerk);
        EXPECT_DOUBLE_EQ(shapes.ReachPoint()[k], alpha);
        const double own = ExponentieleIntegraal(G.De * G.De / (16 * delta * t)) -
                           ExponentieleIntegraal(G.L * G.L / (delta * t));
        ExpectRel(shapes.GroundPoint()[k], alpha * own / std::log(16 * G.L * G.L / (G.De * G.De)),
                  1e-12);
    }
    const std::int32_t year = 8760;
    StepShapes lone(o, c, G, sources, year);
    lone.Weigh(w, lone.Steps());
    RBuisbank &bank = o.Buisbank;
    bank.Aanwezig = true;
    bank.Y = 900;
    bank.Width = 600;
    bank.Height = 400;
    for (const double rho : {o.RhoGround, 0.6, 3.5}) {
        SCOPED_TRACE(rho);
        bank.Rho = rho;
        StepShapes inBank(o, c, G, sources, year);
        inBank.Weigh(w, inBank.Steps());
        const std::vector<double> &ground = inBank.GroundPoint();
        for (std::size_t k = 1; k < ground.size(); ++k) {
            ASSERT_GE(ground[k], ground[k - 1]) << k;
            ASSERT_LE(ground[k], inBank.ReachPoint()[k]) << k;
            if (rho == o.RhoGround) {
                ASSERT_NEAR(ground[k], lone.GroundPoint()[k], 1e-12) << k;
            }
        }
        o.Warmtediffusiviteit = 100.0 * delta;
        StepShapes fast(o, c, G, sources, year);
        fast.Weigh(w, fast.Steps());
        EXPECT_NEAR(fast.GroundPoint().back(), 1.0, 1e-3);
        o.Warmtediffusiviteit = delta;
    }
}

// A weighing kept and carried on to later grid steps gives every grid point and mean exactly as
// one weighed at once: the losses of two states weighed in turn over growing lengths, a third
// putting the older of the two kept out, a shorter length after a longer one.
TEST(StepShapes, WeighedStepByStepAsAtOnce)
{
    Capture cap;
    auto net = TwoCircuits();
    TCircuit &c = First(*net);
    TOmgeving &o = *net->Omgeving;
    DynamischContext ctx;
    TransientGegevens G;
    ASSERT_TRUE(TransientVoorbereiding(cap.context, ctx, o, c, G));
    const std::vector<StepSource> sources = StepSources(o, c, G.k, true);
    ASSERT_EQ(sources.size(), 5u);
    const auto weights = [&](double wk, double wi) {
        SteadyState w;
        w.Wk = wk;
        w.Wi.assign(sources.size(), wi);
        w.Wi.back() = 2.0 * wi;
        return w;
    };
    const std::vector<SteadyState> states = {weights(10.0, 9.0), weights(12.0, 14.0),
                                             weights(20.0, 1.0)};
    const std::int32_t hours = 30;
    std::vector<std::vector<double>> point, mean;
    for (const SteadyState &w : states) {
        StepShapes once(o, c, G, sources, hours);
        once.Weigh(w, once.Steps());
        point.push_back(once.GroundPoint());
        mean.push_back(once.GroundMean());
    }
    StepShapes shapes(o, c, G, sources, hours);
    const std::pair<std::size_t, std::size_t> asked[] = {{0, 0},  {0, 4},   {1, 3},  {0, 9},
                                                         {1, 40}, {0, 41},  {2, 7},  {1, 60},
                                                         {0, 20}, {2, 120}, {1, 500}};
    for (const auto &[which, n] : asked) {
        SCOPED_TRACE(testing::Message() << "state " << which << " to " << n);
        shapes.Weigh(states[which], n);
        const std::size_t last = std::min(n, shapes.Steps());
        ASSERT_GE(shapes.GroundPoint().size(), last + 1);
        for (std::size_t k = 0; k <= last; ++k) {
            ASSERT_EQ(shapes.GroundPoint()[k], point[which][k]) << k;
            if (k < last) {
                ASSERT_EQ(shapes.GroundMean()[k], mean[which][k]) << k;
            }
        }
    }
}

TEST(StepSources, TheOtherCablesThatStepButNoHeatSourceOrMeasuringPoint)
{
    auto net = TwoCircuits();
    TCircuit &a = First(*net);
    TCircuit &b = *net->Omgeving->CircuitList[1];
    AddHeatSource(*net, 100.0, 1000.0, 1000.0, 20.0);
    AddMeasuringPoint(*net, -400.0, 700.0);
    TCircuit &three = AddCircuit(*net, CableLv(), cThreeCore, 900.0, 700.0, 50.0);
    ListAll(*net);
    ASSERT_TRUE(StepTogether(*net->Omgeving));
    const std::vector<StepSource> bronnen = StepSources(*net->Omgeving, a, 2, true);
    ASSERT_EQ(bronnen.size(), 6u) << "two of its own, three of the other trefoil, the three-core";
    EXPECT_EQ(bronnen[0].Circuit, &a);
    EXPECT_EQ(bronnen[0].Kabel, 1);
    EXPECT_EQ(bronnen[1].Kabel, 3);
    for (std::size_t i = 2; i < 5; ++i) {
        EXPECT_EQ(bronnen[i].Circuit, &b);
        EXPECT_DOUBLE_EQ(bronnen[i].x, b.Xpos[bronnen[i].Kabel] / 1000.0);
        EXPECT_DOUBLE_EQ(bronnen[i].y, b.Depth[bronnen[i].Kabel] / 1000.0);
    }
    EXPECT_EQ(bronnen[5].Circuit, &three);
    EXPECT_DOUBLE_EQ(bronnen[5].x, 0.9);
    // Circuits that do not step together: only its own two.
    net->Omgeving->GelijkbelasteCircuits = false;
    EXPECT_FALSE(StepTogether(*net->Omgeving));
    const std::vector<StepSource> own = StepSources(*net->Omgeving, a, 2, false);
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[0].Circuit, &a);
    EXPECT_EQ(own[1].Circuit, &a);
}

TEST(BerekenNoodstroom, ACurrentPerDurationThatFallsWithItAndAStepToItEndsAtTheLimit)
{
    Capture cap;
    DynamischContext ctx;
    auto net = OneTrefoil();
    const Emergency e = EmergencyCurrents(cap, ctx, *net, 100, 24);
    ASSERT_TRUE(e.ok);
    ASSERT_EQ(e.uur.size(), 24u);
    for (std::int32_t n = 1; n <= 24; ++n) {
        EXPECT_EQ(e.uur[static_cast<std::size_t>(n - 1)], n);
    }
    for (std::size_t n = 1; n < e.stroom.size(); ++n) {
        EXPECT_LT(e.stroom[n], e.stroom[n - 1]) << n;
    }
    EXPECT_EQ(e.laatste, e.stroom.back());
    const double rating = First(*net).Current_runtime;
    EXPECT_GT(e.laatste, rating);
    for (const std::int32_t n : {1, 6, 24}) {
        SCOPED_TRACE(n);
        EXPECT_NEAR(StepEndAt(cap, *net, 100, e.stroom[static_cast<std::size_t>(n - 1)], n), 90.0,
                    0.01);
    }
    // The emergency currents of the short durations have no steady state: their step loads say
    // so; that of a day has one.
    EXPECT_EQ(OtherThanNoSteadyState(cap.messages), "");
    EXPECT_FALSE(cap.messages.empty());
    const std::size_t shorter = cap.messages.size();
    StepEndAt(cap, *net, 100, e.stroom.back(), 24);
    EXPECT_EQ(cap.messages.size(), shorter);
}

TEST(BerekenNoodstroom, ACurrentBeforeAtOrAboveTheRatingIsRefusedWithTheRating)
{
    Capture cap;
    DynamischContext ctx;
    auto net = TwoCircuits();
    const double rating = Rating(*net);
    const auto above = static_cast<std::int32_t>(rating) + 50;
    const Emergency e = EmergencyCurrents(cap, ctx, *net, above);
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.stroom.empty()) << "no series";
    EXPECT_TRUE(e.uur.empty());
    EXPECT_EQ(e.laatste, 0.0);
    ASSERT_EQ(cap.messages.size(), 1u);
    EXPECT_EQ(cap.messages[0],
              "Geen noodstroom: de voorbelasting is niet kleiner dan de maximale stroom van " +
                  FloatToFixedStr(rating, 1) + " A.");
}

// A current far above the rating has no steady state: the solver finds a conductor running
// away. The emergency current for an hour lies there; the step to it reaches the limit after
// that hour as the emergency current has it, and says that this current has no steady state and
// after how many hours the conductor passes 500 K above the ambient temperature. Held for days,
// its curve ends before that hour, with the same message.
TEST(TransientSeries, ACurrentWithoutSteadyStateStepsAsTheEmergencyCurrentHasIt)
{
    // Two 150 kV circuits: their cables hold their heat for hours.
    Capture cap;
    auto net = NewLocation(lBurriedNoDrying);
    AddCircuit(*net, Cable150kV(), cSingleTrefoil, 0.0, 1200.0, 100.0);
    AddCircuit(*net, Cable150kV(), cSingleTrefoil, 300.0, 1200.0, 100.0);
    net->Omgeving->GelijkbelasteCircuits = true;
    ListAll(*net);
    const double rating = Rating(*net);
    DynamischContext ctx;
    const Emergency e = EmergencyCurrents(cap, ctx, *net, 0, 2);
    ASSERT_TRUE(e.ok);
    EXPECT_TRUE(cap.messages.empty());
    const Steady none = SteadyAt(*net, e.stroom[0]);
    EXPECT_FALSE(none.ok && none.conductor - 15.0 < 500.0) << "no steady state at " << e.stroom[0];
    EXPECT_GT(e.stroom[0], 1.5 * rating);
    const double target = SteadyAt(*net, rating).conductor;
    EXPECT_NEAR(StepEndAt(cap, *net, 0, e.stroom[0], 1), target, 0.01);
    EXPECT_NEAR(StepEndAt(cap, *net, 0, e.stroom[1], 2), target, 0.01);

    const auto current = static_cast<std::int32_t>(e.stroom[0]);
    DynamischContext days;
    Capture longer;
    const Step s = StepLoad(longer, days, *net, current, 0, 720);
    EXPECT_FALSE(s.ok);
    const std::size_t hours = s.uur.size();
    ASSERT_GT(hours, 2u);
    ASSERT_LT(hours, 721u) << "the series ends before the conductor runs away";
    for (std::size_t n = 0; n < hours; ++n) {
        EXPECT_EQ(s.uur[n], static_cast<std::int32_t>(n));
        EXPECT_EQ(s.max[n], 90.0);
    }
    EXPECT_EQ(s.geleider.size(), hours);
    EXPECT_EQ(s.laatste, s.geleider.back());
    EXPECT_LT(s.geleider.back(), 515.0);
    EXPECT_GT(s.geleider.back(), 100.0);
    const std::string message = "Bij " + FloatToFixedStr(current, 1) +
                                " A is er geen stationaire toestand: de geleider loopt weg en ligt "
                                "na " +
                                std::to_string(hours) +
                                " uur meer dan 500 K boven de omgevingstemperatuur.";
    EXPECT_EQ(longer.messages, std::vector<std::string>{message});

    // An hour of it: the whole hour, and the same message.
    DynamischContext hour;
    Capture shorter;
    const Step one = StepLoad(shorter, hour, *net, current, 0, 1);
    EXPECT_FALSE(one.ok);
    EXPECT_EQ(one.geleider.size(), 2u);
    EXPECT_NEAR(one.geleider.back(), s.geleider[1], 1e-9);
    EXPECT_EQ(shorter.messages, std::vector<std::string>{message});
}

// ---------------------------------------------------------------------------------------------
// What physics demands of the series, over generated locations

// splitmix64: the same numbers on every platform.
struct Rng {
    std::uint64_t state;
    std::uint64_t Next()
    {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31U);
    }
    double Uniform(double a, double b)
    {
        return a + (b - a) * static_cast<double>(Next() >> 11U) * 0x1.0p-53;
    }
    bool Chance(double p) { return Uniform(0.0, 1.0) < p; }
};

// A buried location of one to three equally loaded circuits of one cable type, in the ground,
// in ducts or in a duct bank, with partial drying for one circuit now and then (in the ground, in
// its own ducts or in a duct bank).
std::unique_ptr<TNetwerk> Generated(std::uint64_t seed, std::string &what)
{
    Rng r{seed};
    // The choices of a location with partial drying, apart from those of the others.
    Rng d{seed * 0x2545F4914F6CDD1DULL + 7U};
    struct Choice {
        const char *name;
        TKabeltype type;
        TCableConfig config;
        bool spaced;
    };
    const Choice choices[] = {{"10 kV trefoil", Cable10kV(), cSingleTrefoil, false},
                              {"10 kV flat, spaced", Cable10kV(), cSingleFlat, true},
                              {"150 kV trefoil", Cable150kV(), cSingleTrefoil, false},
                              {"LV three-core", CableLv(), cThreeCore, false},
                              {"paper three-core", CablePaper(), cThreeCore, false}};
    const Choice *pick = &choices[r.Next() % std::size(choices)];
    const bool drying = r.Chance(0.15);
    const std::int32_t n = drying ? 1 : 1 + static_cast<std::int32_t>(r.Next() % 3);
    const bool duct = drying ? d.Chance(0.6) : r.Chance(0.35);
    const bool bank = duct && (drying ? d.Chance(0.6) : r.Chance(0.5));
    // Around a duct bank mostly single-core cables, each cable's heat crossing the bank's surface.
    if (bank && drying && d.Chance(0.7)) {
        pick = &choices[d.Next() % 3];
    }
    const Choice &choice = *pick;
    auto net = NewLocation(drying ? lBurriedPartialDrying : lBurriedNoDrying);
    TOmgeving &o = *net->Omgeving;
    o.RhoGround = r.Uniform(0.7, 3.0);
    o.ThetaAmb_Ondergronds = r.Uniform(5.0, 25.0);
    // Several circuits mostly loaded alike, now and then each at its own rating.
    const bool equal = r.Chance(0.7);
    o.GelijkbelasteCircuits = n > 1 && equal;
    const double depth = std::round(r.Uniform(600.0, 2000.0));
    const double spacing = std::round(r.Uniform(250.0, 900.0));
    for (std::int32_t i = 0; i < n; ++i) {
        TCircuit &c = AddCircuit(*net, choice.type, choice.config, (i - (n - 1) / 2.0) * spacing,
                                 depth, 100.0);
        if (choice.spaced) {
            c.Distance = 2.0 * choice.type.D_ext;
        }
        if (duct) {
            c.Buis.CableInDuct = true;
            c.Buis.DuctMat = dmPE;
            c.Buis.DductExt = std::round(1.6 * choice.type.D_ext);
            c.Buis.DductInt = std::round(1.4 * choice.type.D_ext);
            if (choice.config == cSingleFlat) {
                c.Distance = std::max(c.Distance, c.Buis.DductExt);
            }
        }
        CalcPhasePositions(c);
    }
    if (bank && drying) {
        // Where the bank's surface passes the critical isotherm at a load well below the rating,
        // the ground dries around the bank, which the heat of every cable of the circuit crosses.
        o.ThetaX_Gedeeltelijk = std::round(o.ThetaAmb_Ondergronds + d.Uniform(6.0, 14.0));
    }
    if (bank) {
        o.Buisbank.Aanwezig = true;
        o.Buisbank.Y = static_cast<std::int32_t>(depth);
        const double ducts = 3.0 * std::round(1.6 * choice.type.D_ext) + 300.0;
        o.Buisbank.Width = static_cast<std::int32_t>((n - 1) * spacing + 2.0 * ducts);
        o.Buisbank.Height = static_cast<std::int32_t>(ducts);
        o.Buisbank.Rho = r.Uniform(0.6, 3.0);
    }
    ListAll(*net);
    what = std::string(choice.name) + ", " + std::to_string(n) + " circuit(s)" +
           (n > 1 && !equal ? " not equally loaded" : "") + (drying ? ", partial drying" : "") +
           (bank   ? ", duct bank"
            : duct ? ", ducts"
                   : "") +
           ", depth " + std::to_string(static_cast<int>(depth)) + " mm, spacing " +
           std::to_string(static_cast<int>(spacing)) + " mm, soil " + std::to_string(o.RhoGround) +
           " K.m/W, " + std::to_string(o.ThetaAmb_Ondergronds) + " degC";
    return net;
}

class TransientProperties : public ::testing::TestWithParam<std::uint64_t> {};

// A step up rises, never falls, never passes the steady state of its new current, keeps the
// surface below the conductor and, in a ground that conducts heat fast, ends at that steady
// state; a step down falls towards its own; a step without change stays; the emergency current is
// never below the permissible current, falls with its duration, and a step to it ends at the
// temperature of the permissible current.
TEST_P(TransientProperties, StepsAndEmergencyCurrents)
{
    std::string what;
    auto net = Generated(GetParam(), what);
    SCOPED_TRACE(what);
    Rng r{GetParam() * 7919U + 1U};
    const double rating = Rating(*net);
    ASSERT_GT(rating, 1.0);
    const auto before = static_cast<std::int32_t>(std::round(rating * r.Uniform(0.0, 0.8)));
    auto after = static_cast<std::int32_t>(std::round(rating * r.Uniform(0.5, 1.1)));
    after = std::max(after, before + 1 + static_cast<std::int32_t>(rating / 10.0));
    Capture cap;
    constexpr double Solver = 1e-3; // K, how close two runs of the solver agree

    // Up, in a fast ground, to the end.
    {
        const double slow = net->Omgeving->Warmtediffusiviteit;
        net->Omgeving->Warmtediffusiviteit = 1e-3;
        DynamischContext ctx;
        const Step up = StepLoad(cap, ctx, *net, after, before, 720);
        ASSERT_TRUE(up.ok) << before << " -> " << after << ": "
                           << (cap.messages.empty() ? "" : cap.messages.front());
        const Steady end = SteadyAt(*net, after);
        ASSERT_TRUE(end.ok);
        for (std::size_t n = 1; n < up.geleider.size(); ++n) {
            ASSERT_GE(up.geleider[n], up.geleider[n - 1]) << n;
            ASSERT_GE(up.mantel[n], up.mantel[n - 1]) << n;
            ASSERT_GE(up.geleider[n], up.mantel[n]) << n;
            ASSERT_LE(up.geleider[n], end.conductor + Solver) << n;
            ASSERT_LE(up.mantel[n], end.surface + Solver) << n;
        }
        EXPECT_NEAR(up.laatste, end.conductor, 0.05) << before << " -> " << after;
        EXPECT_NEAR(up.mantel.back(), end.surface, 0.05);
        net->Omgeving->Warmtediffusiviteit = slow;
    }
    // Down, for a week.
    {
        DynamischContext ctx;
        const Step down = StepLoad(cap, ctx, *net, before, after, 168);
        ASSERT_TRUE(down.ok);
        const Steady end = SteadyAt(*net, before);
        for (std::size_t n = 1; n < down.geleider.size(); ++n) {
            ASSERT_LE(down.geleider[n], down.geleider[n - 1]) << n;
            ASSERT_LE(down.mantel[n], down.mantel[n - 1]) << n;
            ASSERT_GE(down.geleider[n], down.mantel[n]) << n;
            ASSERT_GE(down.geleider[n], end.conductor - Solver) << n;
        }
    }
    // No change.
    {
        DynamischContext ctx;
        const Step flat = StepLoad(cap, ctx, *net, after, after, 48);
        ASSERT_TRUE(flat.ok);
        for (std::size_t n = 1; n < flat.geleider.size(); ++n) {
            ASSERT_EQ(flat.geleider[n], flat.geleider[0]) << n;
            ASSERT_EQ(flat.mantel[n], flat.mantel[0]) << n;
        }
    }
    // The emergency current after the current before: the step to it brings the circuit that
    // bounds it to its limit, and where the circuits step together no other beyond its own (the
    // circuit that governs their common rating to its temperature there, the others to their
    // maximum).
    {
        DynamischContext ctx;
        StepGroupResult group;
        const Emergency e = EmergencyCurrents(cap, ctx, *net, before, 24, &group);
        ASSERT_TRUE(e.ok) << (cap.messages.empty() ? "" : cap.messages.front());
        ASSERT_EQ(group.Governing.size(), e.stroom.size());
        for (std::size_t n = 0; n < e.stroom.size(); ++n) {
            ASSERT_GE(e.stroom[n], rating) << n + 1;
            if (n > 0) {
                ASSERT_LE(e.stroom[n], e.stroom[n - 1]) << n + 1;
            }
        }
        const double target = SteadyAt(*net, rating).conductor;
        const bool together = StepTogether(*net->Omgeving);
        if (net->Omgeving->CircuitList.size() == 1 || !together) {
            EXPECT_NEAR(target, First(*net).ThetaCondMax, 0.01);
        }
        for (const std::int32_t n : {1, 24}) {
            const double current = e.stroom[static_cast<std::size_t>(n - 1)];
            const TCircuit *governing = group.Governing[static_cast<std::size_t>(n - 1)];
            const std::string at = std::to_string(n) + " h after " + std::to_string(before) +
                                   " A: " + std::to_string(current) + " A, permissible " +
                                   std::to_string(rating) + " A";
            if (!together) {
                // The neighbours that keep their currents may bound it before the studied circuit.
                const double end = StepEndAt(cap, *net, before, current, n);
                EXPECT_LE(end, target + 0.05) << at;
                if (governing == &First(*net)) {
                    EXPECT_NEAR(end, target, 0.05) << at;
                }
                continue;
            }
            bool reached = false;
            for (TCircuit *c : net->Omgeving->CircuitList) {
                const double end = StepEndAt(cap, *net, before, current, n, c);
                const double limit = c->ThetaCondMax;
                EXPECT_LE(end, limit + 0.05) << c->Naam << ", " << at;
                if (c == governing) {
                    reached = true;
                    EXPECT_NEAR(end, limit, 0.05) << c->Naam << " bounds it, " << at;
                }
            }
            EXPECT_TRUE(reached) << at;
        }
    }
    // With partial drying, against the same step in ground dried at once wherever the moist
    // course passes the isotherm (dryingreference.h): held there for 1, 6 and 24 hours every
    // emergency current ends at or below the limit (as far above as the moist course may lie from
    // a step worked out on its own: 0.3 K, or 2 % of the rise), and none lies more than 5 % below
    // that ground's own (1 % around a duct bank) unless it ends there within the same allowance.
    if (net->Omgeving->Lay == lBurriedPartialDrying) {
        DynamischContext ctx;
        const Emergency e = EmergencyCurrents(cap, ctx, *net, before, 24);
        ASSERT_TRUE(e.ok);
        for (const std::int32_t hours : {1, 6, 24}) {
            SCOPED_TRACE(std::to_string(hours) + " h after " + std::to_string(before) + " A");
            // Its own messages (the search of its current passes currents that run away) apart.
            Capture reference;
            const dryingreference::InstantDryingStep at(reference.context, *net->Omgeving,
                                                        First(*net), before, hours);
            ASSERT_TRUE(at.Ok()) << at.Problem();
            const double I = e.stroom[static_cast<std::size_t>(hours - 1)];
            const double end = at.Conductor(I).back();
            const double allowed = std::max(0.3, 0.02 * (at.Limit() - at.Before()));
            EXPECT_LE(end, at.Limit() + allowed) << I << " A";
            // Around a duct bank the ground dries at its surface, which both follow alike: within
            // 1 % (they agree within 0.1 %; the heat of one cable of three left out of what
            // crosses the bank's surface puts the program 1.9 % below at an hour).
            const double within = net->Omgeving->Buisbank.Aanwezig ? 0.01 : 0.05;
            EXPECT_TRUE(I >= (1.0 - within) * at.EmergencyCurrent() || end >= at.Limit() - allowed)
                << I << " A, " << at.EmergencyCurrent() << " A in ground dried at once";
        }
    }
    EXPECT_EQ(OtherThanNoSteadyState(cap.messages), "");
}

INSTANTIATE_TEST_SUITE_P(Generated, TransientProperties, ::testing::Range<std::uint64_t>(1, 81));

TEST(TransientSeries, CurrentsAndEqualLoadingAreRestoredAndTheRatingsStay)
{
    Capture cap;
    auto net = TwoCircuits();
    auto twin = TwoCircuits();
    ASSERT_EQ(BerekenMaximaleStroom(cap.context, *twin->Omgeving, false, true, 1.0),
              BerekenUitkomst::Opgelost);
    for (int series = 0; series < 2; ++series) {
        DynamischContext ctx;
        if (series == 0) {
            EXPECT_TRUE(StepLoad(cap, ctx, *net, 300, 100).ok);
        } else {
            EXPECT_TRUE(EmergencyCurrents(cap, ctx, *net, 100).ok);
        }
        EXPECT_TRUE(net->Omgeving->GelijkbelasteCircuits);
        for (std::size_t i = 0; i < 2; ++i) {
            const TCircuit &c = *net->Omgeving->CircuitList[i];
            EXPECT_EQ(c.Stroom, i == 0 ? 150.0 : 250.0);
            EXPECT_EQ(c.Current_runtime, twin->Omgeving->CircuitList[i]->Current_runtime);
        }
    }
}

TEST(TransientSeries, OnlyCableCircuitsOfTheListAreStudied)
{
    Capture cap;
    auto net = TwoCircuits();
    TCircuit &source = AddHeatSource(*net, 100.0, 1000.0, 1000.0, 20.0);
    source.Naam = "Warmtebron";
    ListAll(*net);
    TCircuit &notListed = AddCircuit(*net, Cable10kV(), cSingleTrefoil, 2000.0, 800.0, 100.0);
    for (TCircuit *c : {&source, &notListed}) {
        DynamischContext ctx;
        std::vector<std::int32_t> uur;
        std::vector<double> a, b, m, stroom;
        double laatste = -1.0;
        EXPECT_FALSE(BerekenStapbelasting(cap.context, ctx, *net->Omgeving, *c, 100, 0, 24, 90, uur,
                                          a, b, m, laatste));
        EXPECT_TRUE(a.empty() && uur.empty()) << "no series";
        EXPECT_EQ(laatste, 0.0);
        EXPECT_FALSE(
            BerekenNoodstroom(cap.context, ctx, *net->Omgeving, *c, 0, 24, uur, stroom, laatste));
        RResultaten r;
        EXPECT_FALSE(BerekenDagcyclus(cap.context, ctx, *net->Omgeving, *c, 300.0, 300.0,
                                      StandaardDagprofiel(), 1, r));
        EXPECT_TRUE(r.Geleidertemperatuur_graden.empty() && r.Stroom_uur.empty());
        EXPECT_EQ(ctx.SolverRuns, 0) << "nothing was calculated";
    }
    EXPECT_TRUE(cap.messages.empty());
}

TEST(TransientSeries, RefusalsExceptionsAndValuesThatAreNotFiniteGiveNoSoundResult)
{
    {
        // The solver refuses partial drying with two circuits.
        Capture cap;
        auto net = TwoCircuits();
        net->Omgeving->Lay = lBurriedPartialDrying;
        DynamischContext ctx;
        EXPECT_FALSE(StepLoad(cap, ctx, *net, 300, 0).ok);
        EXPECT_FALSE(cap.messages.empty());
        EXPECT_EQ(std::count(cap.messages.begin(), cap.messages.end(), "CalcError"), 0);
    }
    {
        // A group too large to count raises inside the solver: "CalcError".
        Capture cap;
        auto net = NewLocation(lNoSolar);
        TCircuit &c = AddCircuit(*net, Cable10kV(), cSingleTrefoil, 0.0, -500.0, 200.0);
        c.ConfigAir = caGroups;
        c.NhorizontalAir = std::numeric_limits<std::int32_t>::max();
        c.NverticalAir = 2;
        ListAll(*net);
        DynamischContext ctx;
        std::vector<std::int32_t> uur;
        std::vector<double> stroom;
        double laatste = -1.0;
        EXPECT_FALSE(
            BerekenNoodstroom(cap.context, ctx, *net->Omgeving, c, 0, 24, uur, stroom, laatste));
        EXPECT_FALSE(cap.messages.empty());
        EXPECT_EQ(cap.messages.front(), "CalcError");
        for (const double v : stroom) {
            EXPECT_TRUE(std::isfinite(v));
        }
    }
    {
        // Responses that are not numbers give hourly temperatures and factors that are not
        // either: stored as 0.
        Capture cap;
        auto net = TwoCircuits();
        DynamischContext ctx;
        GivenResponses g;
        g.R.fill(std::numeric_limits<double>::quiet_NaN());
        g.S.fill(std::numeric_limits<double>::quiet_NaN());
        RResultaten r;
        EXPECT_FALSE(CalculateDailyCycle(cap.context, ctx, *net->Omgeving, First(*net), 300.0,
                                         300.0, StandaardDagprofiel(), 1, r, Given(g)));
        EXPECT_EQ(r.Mminimum, 0.0);
        EXPECT_EQ(r.Factor, 0.0);
        EXPECT_TRUE(r.Geleidertemperatuur_graden.empty()) << "no series";
        EXPECT_TRUE(r.Externetemperatuur_graden.empty());
        EXPECT_TRUE(r.Stroom_uur.empty());
        EXPECT_EQ(r.nDays, 1);
        EXPECT_TRUE(cap.messages.empty());
    }
}

// Circuits that are not marked as equally loaded carry their own ratings: only the studied one
// steps, the others keep the currents of their ratings. A step of the studied circuit to its
// rating ends, in a fast ground, at its maximum temperature, and a step to its emergency current
// reaches it at the end of its period.
TEST(TransientSeries, CircuitsNotEquallyLoadedKeepTheirOwnRatings)
{
    Capture cap;
    auto net = NewLocation(lBurriedNoDrying);
    AddCircuit(*net, Cable10kV(), cSingleTrefoil, 0.0, 800.0, 150.0);
    AddCircuit(*net, CableLv(), cThreeCore, 300.0, 800.0, 100.0);
    ListAll(*net);
    ASSERT_FALSE(StepTogether(*net->Omgeving));
    const double rating = Rating(*net);
    const double neighbour = net->Omgeving->CircuitList[1]->Current_runtime;
    ASSERT_GT(neighbour, 0.0);
    ASSERT_NE(std::round(neighbour), std::round(rating));

    net->Omgeving->Warmtediffusiviteit = 1e-3;
    DynamischContext ctx;
    const auto whole = static_cast<std::int32_t>(rating);
    const Step s = StepLoad(cap, ctx, *net, whole, 0, 720);
    ASSERT_TRUE(s.ok) << (cap.messages.empty() ? "" : cap.messages.front());
    // The steady state with the neighbour at its rating.
    TOmgeving &o = *net->Omgeving;
    o.CircuitList[0]->Stroom = whole;
    o.CircuitList[1]->Stroom = neighbour;
    ASSERT_EQ(BerekenTemperaturen(cap.context, o, false, 1.0), BerekenUitkomst::Opgelost);
    const double end = First(*net).ThetaCond[0];
    EXPECT_NEAR(s.laatste, end, 0.05);
    EXPECT_LT(s.laatste, 90.0);
    EXPECT_GT(s.geleider[0], 15.5) << "the neighbour at its rating warms the cable before the step";
    for (std::size_t n = 1; n < s.geleider.size(); ++n) {
        ASSERT_GE(s.geleider[n], s.geleider[n - 1]) << n;
        ASSERT_LE(s.geleider[n], end + 1e-3) << n;
    }
    EXPECT_EQ(o.CircuitList[0]->Stroom, whole);

    o.Warmtediffusiviteit = 5e-7;
    o.CircuitList[0]->Stroom = 150.0;
    o.CircuitList[1]->Stroom = 100.0;
    DynamischContext e;
    const Emergency em = EmergencyCurrents(cap, e, *net, 100, 24);
    ASSERT_TRUE(em.ok);
    for (const double i : em.stroom) {
        EXPECT_GE(i, rating);
    }
    EXPECT_NEAR(StepEndAt(cap, *net, 100, em.stroom.back(), 24), 90.0, 0.05);
    EXPECT_EQ(o.CircuitList[1]->Stroom, 100.0) << "restored";
    EXPECT_FALSE(o.GelijkbelasteCircuits);
    EXPECT_TRUE(cap.messages.empty());
}

// A heat source given by its heat output and a measuring point do not follow the step: a step
// still ends at the steady state of its current, which holds their heat, and a measuring point,
// which emits nothing, changes no emergency current.
TEST(TransientSeries, HeatSourcesAndMeasuringPointsDoNotStep)
{
    const auto location = [](bool meetpunt) {
        auto net = OneTrefoil();
        AddHeatSource(*net, 100.0, 600.0, 1000.0, 30.0);
        if (meetpunt) {
            AddMeasuringPoint(*net, 0.0, 500.0);
        }
        ListAll(*net);
        net->Omgeving->Warmtediffusiviteit = 1e-3;
        return net;
    };
    Capture cap;
    auto net = location(true);
    const double rating = Rating(*net);
    DynamischContext ctx;
    const Step s = StepLoad(cap, ctx, *net, static_cast<std::int32_t>(rating), 0, 720);
    ASSERT_TRUE(s.ok);
    const Steady end = SteadyAt(*net, static_cast<std::int32_t>(rating));
    EXPECT_GT(s.geleider[0], 15.5) << "the heat source warms the cable before the step";
    EXPECT_NEAR(s.laatste, end.conductor, 0.05);
    EXPECT_LT(s.laatste, 90.0);

    auto without = location(false);
    net->Omgeving->Warmtediffusiviteit = 5e-7;
    without->Omgeving->Warmtediffusiviteit = 5e-7;
    DynamischContext a;
    DynamischContext b;
    const Emergency with = EmergencyCurrents(cap, a, *net, 100, 24);
    const Emergency none = EmergencyCurrents(cap, b, *without, 100, 24);
    ASSERT_TRUE(with.ok && none.ok);
    for (std::size_t n = 0; n < with.stroom.size(); ++n) {
        EXPECT_NEAR(with.stroom[n], none.stroom[n], 1e-3) << n + 1;
    }
    EXPECT_TRUE(cap.messages.empty());
}

// The transient model follows the heat into the ground around buried cables: for cables in air
// every analysis is refused with the reason, after the steady state's own refusal where it has
// one (a group in full sun).
TEST(TransientSeries, CablesInAirAreRefusedAfterTheSteadyStatesOwnReason)
{
    const std::string air = "Geen berekening in de tijd voor kabels in lucht: het model volgt de "
                            "warmte van begraven kabels in de grond en kent geen opwarming van "
                            "lucht.";
    struct Case {
        const char *name;
        TLay lay;
        bool groups;
        bool ownReason;
    };
    for (const Case &c :
         {Case{"without sun", lNoSolar, false, false}, Case{"in the sun", lSolar, false, false},
          Case{"a group in the sun", lSolar, true, true}}) {
        SCOPED_TRACE(c.name);
        Capture cap;
        auto net = NewLocation(c.lay);
        TCircuit &circuit = AddCircuit(*net, Cable10kV(), cSingleTrefoil, 0.0, -500.0, 200.0);
        if (c.groups) {
            circuit.ConfigAir = caGroups;
            circuit.NhorizontalAir = 2;
            circuit.NverticalAir = 1;
            circuit.ShorizontalAir = 100.0;
        } else {
            circuit.ConfigAir = ca3Trefoil;
        }
        ListAll(*net);
        DynamischContext ctx;
        EXPECT_FALSE(StepLoad(cap, ctx, *net, 300, 0).ok);
        EXPECT_FALSE(EmergencyCurrents(cap, ctx, *net, 0).ok);
        RResultaten r;
        EXPECT_FALSE(BerekenDagcyclus(cap.context, ctx, *net->Omgeving, circuit, 300.0, 300.0,
                                      StandaardDagprofiel(), 1, r));
        ASSERT_EQ(cap.messages.size(), 3u);
        for (const std::string &m : cap.messages) {
            EXPECT_EQ(m == air, !c.ownReason) << m;
        }
        EXPECT_EQ(circuit.Stroom, 200.0);
    }
}

// The steady-state solver's runaway rule on the hourly temperatures of a daily cycle: a profile
// of ten thousand amperes is refused with the hour the conductor first lies 500 K above the
// ambient temperature.
TEST(BerekenDagcyclus, AProfileThatRunsTheConductorAwayIsRefused)
{
    Capture cap;
    auto net = OneTrefoil();
    const double imax = Rating(*net);
    DynamischContext ctx;
    RResultaten r;
    EXPECT_FALSE(BerekenDagcyclus(cap.context, ctx, *net->Omgeving, First(*net), imax, 10000.0,
                                  StandaardDagprofiel(), 1, r));
    ASSERT_EQ(cap.messages.size(), 1u);
    EXPECT_EQ(cap.messages[0],
              "Bij dit stroomprofiel loopt de geleider weg: in uur 0 ligt hij meer "
              "dan 500 K boven de omgevingstemperatuur.");
    EXPECT_TRUE(r.Geleidertemperatuur_graden.empty()) << "no series";
    EXPECT_EQ(r.Mminimum, 0.0);
    // At the permissible current the same profile is sound.
    Capture fine;
    EXPECT_TRUE(BerekenDagcyclus(fine.context, ctx, *net->Omgeving, First(*net), imax, imax,
                                 StandaardDagprofiel(), 1, r));
}

TEST(TransientSeries, ASeriesLongerThanAYearIsNotCalculated)
{
    Capture cap;
    auto net = OneTrefoil();
    DynamischContext ctx;
    EXPECT_FALSE(StepLoad(cap, ctx, *net, 300, 0, TransientMaxUren + 1).ok);
    EXPECT_FALSE(EmergencyCurrents(cap, ctx, *net, 0, TransientMaxUren + 1).ok);
    EXPECT_EQ(ctx.SolverRuns, 0);
    EXPECT_TRUE(cap.messages.empty());
}

TEST(TransientSeries, AGroundThatCannotWarmUpIsRefusedBeforeAnythingIsCalculated)
{
    // Without a positive diffusivity the ground would never answer: every series would come
    // out finite and far too favourable (at 0 an emergency current of more than twice the
    // rating for a month). Each entry shows the reason once and calculates nothing.
    struct Case {
        double diffusivity;
        const char *message;
    };
    for (const Case &c :
         {Case{0.0, "Geen geldige uitkomst voor Omgeving: Warmtediffusiviteit te klein: 0, moet "
                    "groter zijn dan 0."},
          Case{-5e-7, "Geen geldige uitkomst voor Omgeving: Warmtediffusiviteit te klein: -5E-7, "
                      "moet groter zijn dan 0."}}) {
        SCOPED_TRACE(c.diffusivity);
        Capture cap;
        auto net = TwoCircuits();
        net->Omgeving->Warmtediffusiviteit = c.diffusivity;
        DynamischContext ctx;
        const Step s = StepLoad(cap, ctx, *net, 300, 0);
        EXPECT_FALSE(s.ok);
        EXPECT_TRUE(s.geleider.empty() && s.uur.empty()) << "no series";
        const Emergency e = EmergencyCurrents(cap, ctx, *net, 0);
        EXPECT_FALSE(e.ok);
        EXPECT_TRUE(e.stroom.empty());
        RResultaten r;
        EXPECT_FALSE(BerekenDagcyclus(cap.context, ctx, *net->Omgeving, First(*net), 300.0, 300.0,
                                      StandaardDagprofiel(), 1, r));
        EXPECT_EQ(r.Mminimum, 0.0);
        EXPECT_TRUE(r.VirtueleGeleidertemperatuur_graden.empty());
        EXPECT_EQ(ctx.SolverRuns, 0);
        EXPECT_EQ(cap.messages, std::vector<std::string>(3, c.message));
        EXPECT_EQ(First(*net).Stroom, 150.0);
    }
}

// ---------------------------------------------------------------------------------------------
// Daily cycle

// One buried 10 kV trefoil circuit.
std::unique_ptr<TNetwerk> OneCircuit(TLay lay = lBurriedNoDrying)
{
    auto net = NewLocation(lay);
    AddCircuit(*net, Cable10kV(), cSingleTrefoil, 0.0, 800.0, 100.0);
    ListAll(*net);
    return net;
}

TUurTabel Flat(double percent, std::int32_t hours = 24)
{
    TUurTabel p{};
    for (std::int32_t i = 0; i < hours; ++i) {
        p[static_cast<std::size_t>(i)] = percent;
    }
    return p;
}

// The losses of cable j that follow its current, at the results the solver left: the conductor's
// (three for a three-core cable) with its sheath's and armour's.
double CableLosses(const TCircuit &c, std::int32_t j)
{
    const double wc = c.IEC287_Values->Wcond[j] * (c.CableConfig == cThreeCore ? 3.0 : 1.0);
    return wc * (1.0 + c.Results->Lambda1[j] + c.IEC287_Values->lambda_2);
}

// The response tables a daily cycle of the circuit works with (every circuit of the list at its
// permissible current), as its calculation leaves them in the context.
void CycleResponses(SolverContext &solver, DynamischContext &ctx, TOmgeving &omgeving,
                    TCircuit &circuit)
{
    RResultaten resultaten;
    BerekenDagcyclus(solver, ctx, omgeving, circuit, 100.0, 100.0, StandaardDagprofiel(), 1,
                     resultaten);
}

TEST(CycleResponses, TheExternalShareAndTheGroundResponseOfEachConfiguration)
{
    // The studied cable's rise inside the cable from its network, the rest of its steady rise
    // (with every circuit at its permissible current) in the ground; that part shared over the
    // cable's own line of heat (from its surface) and a line for every other cable (the centre of
    // a three-core one), each with its own losses and distance, as they settle; by hand from the
    // preparation, the losses the rating leaves and the steady states.
    const auto build = [](const std::string &name) {
        auto net = NewLocation(lBurriedNoDrying);
        if (name == "three-core") {
            AddCircuit(*net, CableLv(), cThreeCore, 0.0, 700.0, 100.0, 70);
        } else if (name == "three-core beside another") {
            AddCircuit(*net, CableLv(), cThreeCore, 0.0, 700.0, 100.0, 70);
            AddCircuit(*net, CableLv(), cThreeCore, 400.0, 900.0, 100.0, 70);
        } else if (name == "touching flat") {
            AddCircuit(*net, Cable10kV(), cSingleFlat, 0.0, 800.0, 100.0);
        } else if (name == "spaced flat") {
            TCircuit &c = AddCircuit(*net, Cable10kV(), cSingleFlat, 0.0, 800.0, 100.0);
            c.Distance = 100.0;
            CalcPhasePositions(c);
        } else {
            AddCircuit(*net, Cable10kV(), cSingleTrefoil, 0.0, 800.0, 100.0);
            AddCircuit(*net, Cable10kV(), cSingleTrefoil, 500.0, 800.0, 100.0);
            net->Omgeving->GelijkbelasteCircuits = name == "two equally loaded trefoils";
        }
        ListAll(*net);
        return net;
    };
    for (const std::string name :
         {"three-core", "touching flat", "spaced flat", "two equally loaded trefoils",
          "two trefoils", "three-core beside another"}) {
        SCOPED_TRACE(name);
        Capture cap;
        auto net = build(name);
        TCircuit &circuit = First(*net);
        DynamischContext ctx;
        CycleResponses(cap.context, ctx, *net->Omgeving, circuit);
        ASSERT_TRUE(ctx.Dagcyclus.kBerekend);
        EXPECT_EQ(circuit.Stroom, 100.0) << "restored";

        auto twin = build(name);
        TCircuit &t = *twin->Omgeving->CircuitList.front();
        DynamischContext x;
        TransientGegevens G;
        ASSERT_TRUE(TransientVoorbereiding(cap.context, x, *twin->Omgeving, t, G));
        const double px = t.Xpos[G.k] / 1000.0;
        const double py = t.Depth[G.k] / 1000.0;
        // The lines as squared distances to the studied cable and its image, with their losses.
        struct Line {
            double d2, dImage2, W;
        };
        const double W = G.Wc + G.Ws + G.Wa;
        std::vector<Line> lines{{G.De * G.De / 4.0, 4.0 * G.L * G.L, W}};
        for (const TCircuit *o : twin->Omgeving->CircuitList) {
            const bool threeCore = o->CableConfig == cThreeCore;
            for (std::int32_t j = 1; j <= (threeCore ? 1 : 3); ++j) {
                if (o == &t && (threeCore || j == G.k)) {
                    continue;
                }
                const double lx = (threeCore ? o->Xpos[0] : o->Xpos[j]) / 1000.0;
                const double ly = (threeCore ? o->Depth[0] : o->Depth[j]) / 1000.0;
                lines.push_back({(px - lx) * (px - lx) + (py - ly) * (py - ly),
                                 (px - lx) * (px - lx) + (py + ly) * (py + ly),
                                 CableLosses(*o, j)});
            }
        }
        EXPECT_EQ(lines.size(), name == "three-core"                  ? 1u
                                : name == "three-core beside another" ? 2u
                                : name.find("two") == 0               ? 6u
                                                                      : 3u);
        // The steady rise of the studied conductor with every circuit at its permissible current.
        std::vector<double> ratings;
        for (TCircuit *o : twin->Omgeving->CircuitList) {
            ratings.push_back(o->Current_runtime);
        }
        const auto conductorAt = [&](bool loaded) {
            for (std::size_t i = 0; i < ratings.size(); ++i) {
                twin->Omgeving->CircuitList[i]->Stroom = loaded ? ratings[i] : 0.0;
            }
            EXPECT_EQ(BerekenTemperaturen(cap.context, *twin->Omgeving, false, 1.0),
                      BerekenUitkomst::Opgelost);
            return t.ThetaCond[0];
        };
        const double rise = conductorAt(true) - conductorAt(false);
        const double internal = G.Wc * (G.Netwerk.T_A + G.Netwerk.T_B);
        const double external = rise - internal;
        const double k = external / rise;
        EXPECT_NEAR(ctx.Dagcyclus.k, k, 1e-9);
        EXPECT_GT(k, 0.3);
        EXPECT_LT(k, 0.9);
        const auto groundAt = [&](double time) {
            double g = 0.0;
            for (const Line &l : lines) {
                const LineSource u = GroundLineSource(time, *twin->Omgeving, l.d2, l.dImage2);
                g += l.W * (time > 0.0 ? u.Now : u.Settled);
            }
            return g;
        };
        const double settled = groundAt(0.0);
        for (std::int32_t h = 1; h <= 6; ++h) {
            const double time = 3600.0 * h;
            const double ground = external * groundAt(time) / settled;
            const double alpha = KabelBereikfactor(time, G.TweeLus, G.Netwerk);
            const auto i = static_cast<std::size_t>(h);
            EXPECT_NEAR(ctx.A[i], alpha, 1e-12) << h;
            EXPECT_NEAR(ctx.R[i], alpha * (internal + ground) / rise, 1e-9) << h;
            EXPECT_NEAR(ctx.S[i], alpha * ground / rise, 1e-9) << h;
        }
        EXPECT_EQ(ctx.R[0], 0.0);
        EXPECT_LT(ctx.R[1], ctx.R[6]);
        EXPECT_LT(ctx.R[6], 1.0);
    }
}

TEST(BerekenDagcyclus, TheProfileScaledToItsLimitJustReachesTheMaximumTemperature)
{
    // Scaled by Factor, the profile's hottest hour is the hour of Mminimum, and there the
    // conductor reaches the temperature of the permissible current; every other hour stays
    // below it.
    for (const bool twoCircuits : {false, true}) {
        SCOPED_TRACE(twoCircuits);
        Capture cap;
        auto net = twoCircuits ? TwoCircuits() : OneCircuit();
        TCircuit &circuit = First(*net);
        ASSERT_EQ(BerekenMaximaleStroom(cap.context, *net->Omgeving, false, true, 1.0),
                  BerekenUitkomst::Opgelost);
        const double imax = circuit.Current_runtime;
        DynamischContext ctx;
        RResultaten r;
        TUurTabel profile = StandaardDagprofiel();
        profile[40] = 70.0;
        ASSERT_TRUE(BerekenDagcyclus(cap.context, ctx, *net->Omgeving, circuit, imax, 300.0,
                                     profile, 2, r));
        EXPECT_GT(r.Mminimum, 1.05);
        const auto &virt = r.VirtueleGeleidertemperatuur_graden;
        const auto hottest = std::max_element(virt.begin(), virt.end());
        // Equally loaded circuits carry one current: the first to reach its maximum decides.
        const auto &pieken = ctx.Dagcyclus.PiekPerCircuit;
        ASSERT_EQ(pieken.size(), twoCircuits ? 2u : 1u);
        // At the maximum as the rating finds it (within a hundredth of a kelvin).
        EXPECT_NEAR(*std::max_element(pieken.begin(), pieken.end()), 90.0, 0.01);
        EXPECT_NEAR(*hottest, pieken[0], 1e-9);
        EXPECT_LT(*hottest, 90.0 + 0.01);
        if (!twoCircuits) {
            EXPECT_NEAR(*hottest, ctx.Dagcyclus.ThetaC0 + ctx.Dagcyclus.DThetaCR, 1e-9);
        }
        EXPECT_EQ(hottest - virt.begin(), ctx.Dagcyclus.MminimumUur);
        // The profile as it is, below its limit (Factor above 1), stays cooler.
        EXPECT_GT(r.Factor, 1.0);
        for (std::size_t i = 0; i < virt.size(); ++i) {
            EXPECT_LT(r.Geleidertemperatuur_graden[i], virt[i] + 1e-9) << i;
        }
    }
}

// The permissible current of the first circuit.
double Rating(Capture &cap, TNetwerk &net)
{
    EXPECT_EQ(BerekenMaximaleStroom(cap.context, *net.Omgeving, false, true, 1.0),
              BerekenUitkomst::Opgelost);
    return First(net).Current_runtime;
}

TEST(BerekenDagcyclus, AFlatFullDayGivesAFactorOfOne)
{
    Capture cap;
    DynamischContext ctx;
    auto net = OneCircuit();
    const double imax = Rating(cap, *net);
    const double iselect = 0.8 * imax;
    RResultaten r;
    ASSERT_TRUE(BerekenDagcyclus(cap.context, ctx, *net->Omgeving, First(*net), imax, iselect,
                                 Flat(100.0), 1, r));
    EXPECT_NEAR(r.Mminimum, 1.0, 1e-12);
    for (std::int32_t i = 0; i < 24; ++i) {
        EXPECT_NEAR(ctx.Dagcyclus.M[static_cast<std::size_t>(i)], 1.0, 1e-12);
    }
    EXPECT_NEAR(r.Factor, imax / iselect, 1e-12);
    EXPECT_GT(ctx.R[6], 0.3) << "the responses were computed";
    // The rating, the preparation, and the temperatures without and with the currents.
    EXPECT_EQ(ctx.SolverRuns, 4);
    // Constant load: every hour at the temperature of its current, the scaled one at Imax.
    for (std::size_t i = 1; i < 24; ++i) {
        EXPECT_NEAR(r.Geleidertemperatuur_graden[i], r.Geleidertemperatuur_graden[0], 1e-9);
        EXPECT_NEAR(r.Marge_A[i], 0.2 * imax, 1e-9);
    }
    EXPECT_NEAR(r.VirtueleGeleidertemperatuur_graden[0],
                ctx.Dagcyclus.ThetaC0 + ctx.Dagcyclus.DThetaCR, 1e-9);
    EXPECT_NEAR(r.VirtueleGeleidertemperatuur_graden[0], 90.0, 0.01);
    EXPECT_EQ(First(*net).Stroom, 100.0) << "restored";
}

TEST(BerekenDagcyclus, GivenResponsesHandValues)
{
    // R as given, a day of 100 % in hours 0 to 11 and 50 % in 12 to 23: mu = 0.625; the
    // factor is smallest, 1 / sqrt(0.7 + 0.625 x 0.3), from hour 5 (5 to 11 tie), where the
    // scaled profile peaks.
    Capture cap;
    DynamischContext ctx;
    GivenResponses g;
    const double R[] = {0.0, 0.3, 0.45, 0.55, 0.62, 0.67, 0.7};
    const double S[] = {0.0, 0.1, 0.2, 0.28, 0.34, 0.38, 0.4};
    for (int h = 0; h <= 6; ++h) {
        g.R[static_cast<std::size_t>(h)] = R[h];
        g.S[static_cast<std::size_t>(h)] = S[h];
    }
    g.k = 0.6;
    TUurTabel profile{};
    for (int i = 0; i < 24; ++i) {
        profile[static_cast<std::size_t>(i)] = i < 12 ? 100.0 : 50.0;
    }
    auto net = OneCircuit();
    const double imax = Rating(cap, *net);
    RResultaten r;
    ASSERT_TRUE(CalculateDailyCycle(cap.context, ctx, *net->Omgeving, First(*net), imax, 0.8 * imax,
                                    profile, 1, r, Given(g)));
    const DagcyclusGegevens &d = ctx.Dagcyclus;
    EXPECT_NEAR(r.Mminimum, 1.061490, 5e-7);
    EXPECT_NEAR(r.Mminimum, 1.0 / std::sqrt(0.7 + 0.625 * 0.3), 1e-12);
    EXPECT_EQ(d.MminimumUur, 5);
    for (std::size_t i = 5; i <= 11; ++i) {
        EXPECT_NEAR(d.M[i], d.M[5], 1e-12);
    }
    // Hour 0 looks back over hours 23, 22, ... of the day before.
    EXPECT_NEAR(d.M[0], 1.0 / std::sqrt(0.3 + 0.25 * 0.4 + 0.625 * 0.3), 1e-12);
    EXPECT_NEAR(r.Factor, r.Mminimum / 0.8, 1e-12);
    EXPECT_EQ(ctx.SolverRuns, 3) << "no preparation for the responses";

    // The temperatures take the losses per unit of Imax: 0.64 and 0.16, mean 0.4.
    const double c0 = d.ThetaC0;
    const double dc = d.DThetaCR;
    EXPECT_NEAR(r.Geleidertemperatuur_graden[5], c0 + dc * (0.64 * 0.7 + 0.4 * 0.3), 1e-9);
    EXPECT_NEAR(r.Geleidertemperatuur_graden[0], c0 + dc * (0.64 * 0.3 + 0.16 * 0.4 + 0.4 * 0.3),
                1e-9);
    EXPECT_NEAR(r.Externetemperatuur_graden[5],
                d.ThetaS0 + dc * 0.64 * 0.4 + 0.4 * (d.DThetaSR - 0.4 * dc), 1e-9);
    // The scaled profile: (Factor x P / Imax)^2, peaking at the maximum temperature.
    const double y = std::pow(r.Factor * 0.8, 2.0);
    EXPECT_NEAR(r.VirtueleGeleidertemperatuur_graden[5],
                c0 + dc * (y * 0.7 + (12 * y + 12 * y / 4.0) / 24.0 * 0.3), 1e-9);
    EXPECT_NEAR(r.VirtueleGeleidertemperatuur_graden[5], c0 + dc, 1e-9);
    EXPECT_NEAR(r.VirtueleGeleidertemperatuur_graden[5], 90.0, 0.01);
    for (std::size_t i = 0; i < 24; ++i) {
        EXPECT_DOUBLE_EQ(r.Stroom_A[i], (i < 12 ? 0.8 : 0.4) * imax);
        EXPECT_DOUBLE_EQ(r.Marge_A[i], (r.Factor - 1.0) * r.Stroom_A[i]);
        EXPECT_EQ(r.MaxGeleidertemperatuur_graden[i], 90.0);
        EXPECT_EQ(r.Stroom_uur[i], static_cast<std::int32_t>(i));
    }
}

// Partial drying against the same ground without it (the moist resistivity everywhere): the dry
// zone only adds resistance beyond the ground's boundary, so it never raises the cyclic peak
// current and never cools an hour of a profile; its scaled profile still peaks at the maximum
// temperature; and where the ground never passes the critical isotherm the cycle is that of
// moist ground. Buried, in own ducts (trefoil and flat), in a duct bank; a one-hour peak, the
// default day, six hours at full load.
TEST(BerekenDagcyclus, DryingNeverRaisesTheCyclicCurrentNorCoolsAnHour)
{
    TUurTabel peak{};
    TUurTabel six{};
    for (std::size_t h = 0; h < 24; ++h) {
        peak[h] = h == 18 ? 100.0 : 10.0;
        six[h] = h >= 16 && h < 22 ? 100.0 : 20.0;
    }
    for (const DryingLaying &l : DryingLayings) {
        for (const TUurTabel &profile : {peak, StandaardDagprofiel(), six}) {
            SCOPED_TRACE(l.name);
            Capture cap;
            auto moist = DryingLocation(l, lBurriedNoDrying, 50.0);
            auto dry = DryingLocation(l, lBurriedPartialDrying, 50.0);
            auto never = DryingLocation(l, lBurriedPartialDrying, 89.0);
            const double imaxMoist = Rating(*moist);
            const double imaxDry = Rating(*dry);
            const double imaxNever = Rating(*never);
            // Where the ground stays below the critical isotherm the two are the same rating,
            // reached along other iterations: equal within their settling.
            ASSERT_LE(imaxDry, imaxMoist * (1.0 + 1e-6))
                << std::setprecision(17) << imaxDry << " A dry, " << imaxMoist << " A moist";
            // The same currents for both: the hours of the one with drying are never cooler.
            const double iselect = std::round(imaxDry);
            DynamischContext cm, cd, cn;
            RResultaten rm, rd, rn;
            ASSERT_TRUE(BerekenDagcyclus(cap.context, cm, *moist->Omgeving, First(*moist),
                                         imaxMoist, iselect, profile, 1, rm));
            ASSERT_TRUE(BerekenDagcyclus(cap.context, cd, *dry->Omgeving, First(*dry), imaxDry,
                                         iselect, profile, 1, rd));
            ASSERT_TRUE(BerekenDagcyclus(cap.context, cn, *never->Omgeving, First(*never),
                                         imaxNever, iselect, profile, 1, rn));
            EXPECT_LE(rd.Mminimum * imaxDry, rm.Mminimum * imaxMoist * (1.0 + 1e-4));
            for (std::size_t i = 0; i < 24; ++i) {
                EXPECT_GE(rd.Geleidertemperatuur_graden[i], rm.Geleidertemperatuur_graden[i] - 0.01)
                    << i;
                // The surface's responses are taken per unit of each location's own rating: a
                // tenth of a kelvin is what that leaves.
                EXPECT_GE(rd.Externetemperatuur_graden[i], rm.Externetemperatuur_graden[i] - 0.1)
                    << i;
                // Within what the solver settles the temperatures to.
                EXPECT_NEAR(rn.Geleidertemperatuur_graden[i], rm.Geleidertemperatuur_graden[i],
                            1e-3)
                    << i;
            }
            EXPECT_NEAR(rn.Mminimum, rm.Mminimum, 1e-6);
            const auto &virt = rd.VirtueleGeleidertemperatuur_graden;
            EXPECT_NEAR(*std::max_element(virt.begin(), virt.end()), 90.0, 0.01);
            // A profile of full load every hour is the steady state.
            TUurTabel flat{};
            for (std::size_t h = 0; h < 24; ++h) {
                flat[h] = 100.0;
            }
            DynamischContext cf;
            RResultaten rf;
            ASSERT_TRUE(BerekenDagcyclus(cap.context, cf, *dry->Omgeving, First(*dry), imaxDry,
                                         imaxDry, flat, 1, rf));
            EXPECT_NEAR(rf.Mminimum, 1.0, 1e-6);
        }
    }
}

TEST(BerekenDagcyclus, ConductorLossAloneDecidesWhetherThereIsAResponse)
{
    // A cable without a metal sheath (no sheath loss) still has its responses.
    Capture cap;
    DynamischContext ctx;
    auto net = NewLocation(lBurriedNoDrying);
    AddCircuit(*net, CableLv(), cThreeCore, 0.0, 700.0, 100.0, 70);
    ListAll(*net);
    RResultaten r;
    TUurTabel profile = StandaardDagprofiel();
    const double imax = Rating(cap, *net);
    ASSERT_TRUE(
        BerekenDagcyclus(cap.context, ctx, *net->Omgeving, First(*net), imax, imax, profile, 1, r));
    EXPECT_TRUE(ctx.Dagcyclus.kBerekend);
    EXPECT_GT(ctx.R[6], 0.2);
    EXPECT_GT(r.Mminimum, 1.0);

    // Without conductor loss (no current is permissible) the tables are 0 and there is no
    // rating to find.
    auto cold = NewLocation(lBurriedNoDrying);
    AddCircuit(*cold, CableLv(), cThreeCore, 0.0, 700.0, 100.0, 10); // below the ground's 15
    ListAll(*cold);
    DynamischContext x;
    EXPECT_FALSE(BerekenDagcyclus(cap.context, x, *cold->Omgeving, First(*cold), 200.0, 200.0,
                                  Flat(100.0), 1, r));
    EXPECT_FALSE(x.Dagcyclus.kBerekend);
    EXPECT_EQ(x.R, TUurTabel{});
    EXPECT_EQ(x.S, TUurTabel{});
    EXPECT_EQ(r.Mminimum, 0.0);
}

TEST(BerekenDagcyclus, SeveralDaysAndTheLargestLocation)
{
    Capture cap;
    auto net = NewLocation(lBurriedNoDrying);
    for (int i = 0; i < MaxSolverCircuits; ++i) {
        AddCircuit(*net, Cable150kV(), cSingleTrefoil, 1000.0 * (i % 13),
                   1200.0 + 1000.0 * (i / 13), 100.0 + i);
    }
    ListAll(*net);
    TUurTabel profile = StandaardDagprofiel();
    profile[60] = 50.0; // day 3
    EXPECT_EQ(ProfielDagen(profile), 3);
    DynamischContext ctx;
    RResultaten r;
    TCircuit &studied = *net->Omgeving->CircuitList[30];
    ASSERT_TRUE(
        BerekenDagcyclus(cap.context, ctx, *net->Omgeving, studied, 250.0, 250.0, profile, 3, r));
    EXPECT_EQ(r.nDays, 3);
    for (const auto *v : {&r.Stroom_A, &r.Marge_A, &r.Geleidertemperatuur_graden,
                          &r.VirtueleGeleidertemperatuur_graden, &r.Externetemperatuur_graden}) {
        EXPECT_EQ(v->size(), 72u);
    }
    EXPECT_EQ(r.Externetemperatuur_uur.back(), 71);
    EXPECT_EQ(r.Stroom_A[60], 125.0);
    EXPECT_EQ(r.Stroom_A[30], 0.0) << "day 2 is empty";
    EXPECT_GT(r.Mminimum, 1.0);
    for (std::size_t i = 0; i < net->Omgeving->CircuitList.size(); ++i) {
        EXPECT_EQ(net->Omgeving->CircuitList[i]->Stroom, 100.0 + static_cast<double>(i));
    }
    EXPECT_TRUE(cap.messages.empty());
}

TEST(BerekenDagcyclus, TwoCalculationsOnTwoThreadsGiveWhatEachGivesAlone)
{
    const auto run = [](bool second, RResultaten &r) {
        Capture cap;
        DynamischContext ctx;
        auto net = second ? TwoCircuits() : OneCircuit();
        TUurTabel profile = StandaardDagprofiel();
        if (second) {
            profile[30] = 80.0;
        }
        BerekenDagcyclus(cap.context, ctx, *net->Omgeving, First(*net), 300.0, 250.0, profile,
                         ProfielDagen(profile), r);
    };
    RResultaten aloneA;
    RResultaten aloneB;
    run(false, aloneA);
    run(true, aloneB);
    RResultaten a;
    RResultaten b;
    std::thread ta([&] { run(false, a); });
    std::thread tb([&] { run(true, b); });
    ta.join();
    tb.join();
    EXPECT_EQ(a.Geleidertemperatuur_graden, aloneA.Geleidertemperatuur_graden);
    EXPECT_EQ(b.Geleidertemperatuur_graden, aloneB.Geleidertemperatuur_graden);
    EXPECT_EQ(a.Mminimum, aloneA.Mminimum);
    EXPECT_EQ(b.Factor, aloneB.Factor);
    EXPECT_NE(a.Mminimum, b.Mminimum);
    EXPECT_EQ(b.nDays, 2);
}

TEST(Dagprofiel, TheDefaultDayAndTheDaysInUse)
{
    const TUurTabel p = StandaardDagprofiel();
    const double day[] = {37, 25, 23, 23, 23, 25,  29, 60, 100, 95, 94, 91,
                          89, 77, 77, 80, 85, 100, 85, 79, 74,  74, 72, 60};
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(p[static_cast<std::size_t>(i)], day[i]);
    }
    EXPECT_EQ(p[24], 0.0);
    EXPECT_EQ(ProfielDagen(p), 1);
    TUurTabel five{};
    five[100] = 1.0;
    EXPECT_EQ(ProfielDagen(five), 5);
    TUurTabel last{};
    last[167] = 1.0;
    EXPECT_EQ(ProfielDagen(last), 7);
    last[168] = 5.0; // beyond the week: not counted
    last[167] = 0.0;
    EXPECT_EQ(ProfielDagen(last), 1);
    EXPECT_EQ(ProfielDagen(TUurTabel{}), 1);
}

} // namespace
} // namespace kelvo
