// The daily load cycle of circuits alone and among others, touching or apart, with or without a
// dried zone: the cyclic factor follows the geometry without jumps, every circuit carries a
// current of its own, and the profile scaled by the factor found brings no circuit above its
// maximum conductor temperature in the hourly temperatures the calculation itself gives.

#include "rating/berekenen.h"
#include "rating/dailycycle.h"
#include "rating/dynamisch.h"
#include "solver_testutil.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace kelvo {
namespace {

using namespace solvertest;

struct Cyclus {
    bool rating = false; // the permissible currents came out
    bool ok = false;
    double imax = 0.0;
    double iselect = 0.0;
    RResultaten r;
    DagcyclusGegevens d;
    std::vector<std::string> messages;
    std::int64_t runs = 0;
};

// The daily cycle of the circuit as the dialog prepares it: its permissible current, 100 % at
// that current rounded unless given, the days in use.
Cyclus Bereken(TNetwerk &net, TCircuit &circuit, const TUurTabel &profiel, double iselect = -1.0)
{
    Cyclus c;
    Capture cap;
    c.rating = BerekenMaximaleStroom(cap.context, *net.Omgeving, false, true, 1.0) ==
               BerekenUitkomst::Opgelost;
    c.imax = circuit.Current_runtime;
    c.iselect = iselect >= 0.0 ? iselect : std::nearbyint(c.imax);
    DynamischContext ctx;
    c.ok = BerekenDagcyclus(cap.context, ctx, *net.Omgeving, circuit, c.imax, c.iselect, profiel,
                            ProfielDagen(profiel), c.r);
    c.d = ctx.Dagcyclus;
    c.messages = cap.messages;
    c.runs = ctx.SolverRuns;
    return c;
}

double Hoogste(const std::vector<double> &v)
{
    return *std::max_element(v.begin(), v.end());
}

// One hour at 100 % (hour 18), 10 % in the others.
TUurTabel EenPiek()
{
    TUurTabel p{};
    for (std::size_t i = 0; i < 24; ++i) {
        p[i] = i == 18 ? 100.0 : 10.0;
    }
    return p;
}

// Six hours at 100 % (hours 12 to 17), 10 % in the others.
TUurTabel ZesUur()
{
    TUurTabel p{};
    for (std::size_t i = 0; i < 24; ++i) {
        p[i] = i >= 12 && i < 18 ? 100.0 : 10.0;
    }
    return p;
}

TUurTabel Vlak(double percent = 100.0)
{
    TUurTabel p{};
    for (std::size_t i = 0; i < 24; ++i) {
        p[i] = percent;
    }
    return p;
}

const std::vector<std::pair<const char *, TUurTabel>> &Profielen()
{
    static const std::vector<std::pair<const char *, TUurTabel>> profielen{
        {"flat", Vlak()},
        {"default day", StandaardDagprofiel()},
        {"six hours", ZesUur()},
        {"one hour", EenPiek()}};
    return profielen;
}

TCircuit &Nummer(TNetwerk &net, std::size_t i)
{
    return *net.Omgeving->CircuitList[i];
}

// ---------------------------------------------------------------------------------------------
// The factor is continuous in the geometry

struct Geometrie {
    const char *name;
    std::function<std::unique_ptr<TNetwerk>(bool)> build; // false: the first, true: the second
};

void PrintTo(const Geometrie &c, std::ostream *os)
{
    *os << c.name;
}

class CyclusGeometrie : public ::testing::TestWithParam<Geometrie> {};

// Two locations that differ by half a millimetre of spacing, or by a circuit far away, give
// factors as close as their permissible currents.
TEST_P(CyclusGeometrie, ASmallChangeOfTheGeometryChangesTheFactorLittle)
{
    auto a = GetParam().build(false);
    auto b = GetParam().build(true);
    for (const auto &[naam, profiel] : Profielen()) {
        SCOPED_TRACE(naam);
        const Cyclus ca = Bereken(*a, Nummer(*a, 0), profiel);
        const Cyclus cb = Bereken(*b, Nummer(*b, 0), profiel);
        ASSERT_TRUE(ca.ok && cb.ok);
        const double rating = std::abs(cb.imax / ca.imax - 1.0);
        EXPECT_LT(rating, 2e-3);
        EXPECT_LE(std::abs(cb.r.Mminimum / ca.r.Mminimum - 1.0), 2.0 * rating + 1e-3)
            << ca.r.Mminimum << " and " << cb.r.Mminimum;
        EXPECT_NEAR(Hoogste(ca.r.VirtueleGeleidertemperatuur_graden), 90.0, 0.01);
        EXPECT_NEAR(Hoogste(cb.r.VirtueleGeleidertemperatuur_graden), 90.0, 0.01);
    }
}

std::unique_ptr<TNetwerk> Enkel(const TKabeltype &type, TCableConfig config, double distance,
                                double ver)
{
    auto net = NewLocation(lBurriedNoDrying);
    TCircuit &c = AddCircuit(*net, type, config, 0.0, 1000.0, 300.0);
    if (distance > 0.0) {
        c.Distance = distance;
        CalcPhasePositions(c);
    }
    if (ver > 0.0) {
        AddCircuit(*net, type, config, ver, 1000.0, 300.0);
    }
    ListAll(*net);
    return net;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CyclusGeometrie,
    ::testing::Values(
        Geometrie{"flat_touching_or_half_a_millimetre_apart",
                  [](bool b) {
                      return Enkel(Cable10kV(), cSingleFlat, b ? Cable10kV().D_ext + 0.5 : 0.0,
                                   0.0);
                  }},
        Geometrie{"flat_both_ends_touching_or_half_a_millimetre_apart",
                  [](bool b) {
                      auto net =
                          Enkel(Cable10kV(), cSingleFlat, b ? Cable10kV().D_ext + 0.5 : 0.0, 0.0);
                      net->Omgeving->CircuitList.front()->Bonding = bBothEnds;
                      return net;
                  }},
        Geometrie{
            "trefoil_alone_or_with_a_copy_50_m_away",
            [](bool b) { return Enkel(Cable10kV(), cSingleTrefoil, 0.0, b ? 50000.0 : 0.0); }},
        Geometrie{
            "trefoil_alone_or_with_a_copy_20_m_away",
            [](bool b) { return Enkel(Cable10kV(), cSingleTrefoil, 0.0, b ? 20000.0 : 0.0); }},
        Geometrie{"three_core_alone_or_with_a_copy_50_m_away",
                  [](bool b) { return Enkel(CableLv(), cThreeCore, 0.0, b ? 50000.0 : 0.0); }}),
    [](const ::testing::TestParamInfo<Geometrie> &info) { return std::string(info.param.name); });

// From touching to three diameters apart in steps of a millimetre the factor has no jump.
TEST(CyclusGeometrieReeks, TheFactorFollowsTheSpacingWithoutAJump)
{
    const double D = Cable10kV().D_ext;
    double vorige = 0.0;
    for (double afstand = D; afstand <= 3.0 * D; afstand += 1.0) {
        SCOPED_TRACE(afstand);
        auto net = Enkel(Cable10kV(), cSingleFlat, afstand, 0.0);
        const Cyclus c = Bereken(*net, Nummer(*net, 0), EenPiek());
        ASSERT_TRUE(c.ok);
        EXPECT_GE(c.r.Mminimum, 1.0);
        if (vorige > 0.0) {
            EXPECT_LT(std::abs(c.r.Mminimum / vorige - 1.0), 5e-3) << vorige;
        }
        vorige = c.r.Mminimum;
    }
}

// ---------------------------------------------------------------------------------------------
// Neighbours with currents of their own

struct Buren {
    const char *name;
    std::function<void(TNetwerk &)> build;
};

void PrintTo(const Buren &c, std::ostream *os)
{
    *os << c.name;
}

// Every circuit's losses scale with the square of its current: the profile as it is gives each
// hour the rise of the profile scaled to its limit times (Pmax / Ipeak)^2, Ipeak = Factor x Pmax
// the studied circuit's peak current there, neighbours and all.
void ExpectTheProfileIsTheScaledOneScaledBack(const Cyclus &cy)
{
    const double theta0 = cy.d.ThetaC0;
    const double scale = 1.0 / (cy.r.Factor * cy.r.Factor);
    ASSERT_EQ(cy.r.Geleidertemperatuur_graden.size(),
              cy.r.VirtueleGeleidertemperatuur_graden.size());
    for (std::size_t h = 0; h < cy.r.Geleidertemperatuur_graden.size(); ++h) {
        const double virtueel = cy.r.VirtueleGeleidertemperatuur_graden[h] - theta0;
        EXPECT_NEAR(cy.r.Geleidertemperatuur_graden[h] - theta0, virtueel * scale,
                    1e-9 * std::abs(virtueel) + 1e-12)
            << "hour " << h;
    }
}

// A profile that peaks at 100 % heats a circuit no more than its steady load: at the factor found
// every cable circuit carries at least its permissible current at its peak.
void ExpectEveryCircuitCarriesItsPermissibleCurrentAtLeast(TNetwerk &net, const Cyclus &cy)
{
    const auto &piek = cy.d.PeakCurrentPerCircuit;
    ASSERT_EQ(piek.size(), net.Omgeving->CircuitList.size());
    for (std::size_t j = 0; j < piek.size(); ++j) {
        EXPECT_GE(piek[j], Nummer(net, j).Current_runtime * (1.0 - 1e-9)) << "circuit " << j;
    }
}

class CyclusBuren : public ::testing::TestWithParam<Buren> {
protected:
    std::unique_ptr<TNetwerk> Locatie(bool gelijk) const
    {
        auto net = NewLocation(lBurriedNoDrying);
        GetParam().build(*net);
        net->Omgeving->GelijkbelasteCircuits = gelijk;
        ListAll(*net);
        return net;
    }
};

// Not equally loaded, each circuit carries the profile in proportion to its own limit: at the
// factor found every circuit peaks at its maximum temperature at once (as each is at its maximum
// at its own permissible current), whichever circuit is studied, and a flat profile gives every
// circuit the factor 1.
TEST_P(CyclusBuren, NotEquallyLoadedEveryCircuitReachesItsMaximumAtOnce)
{
    auto net = Locatie(false);
    const std::size_t n = net->Omgeving->CircuitList.size();
    for (const auto &[naam, profiel] : Profielen()) {
        SCOPED_TRACE(naam);
        std::vector<double> eerste;
        for (std::size_t i = 0; i < n; ++i) {
            SCOPED_TRACE(i);
            TCircuit &c = Nummer(*net, i);
            const Cyclus cy = Bereken(*net, c, profiel);
            ASSERT_TRUE(cy.ok) << (cy.messages.empty() ? "" : cy.messages.front());
            EXPECT_TRUE(std::isfinite(cy.r.Mminimum));
            EXPECT_GE(cy.r.Mminimum, 1.0 - 1e-4);
            if (std::string(naam) == "flat") {
                EXPECT_NEAR(cy.r.Mminimum, 1.0, 1e-4);
            }
            EXPECT_NEAR(Hoogste(cy.r.VirtueleGeleidertemperatuur_graden), c.ThetaCondMax, 0.01);
            ASSERT_EQ(cy.d.PiekPerCircuit.size(), n);
            for (std::size_t j = 0; j < n; ++j) {
                EXPECT_NEAR(cy.d.PiekPerCircuit[j], Nummer(*net, j).ThetaCondMax, 0.01) << j;
            }
            if (eerste.empty()) {
                eerste = cy.d.PiekPerCircuit;
            }
            ExpectTheProfileIsTheScaledOneScaledBack(cy);
            ExpectEveryCircuitCarriesItsPermissibleCurrentAtLeast(*net, cy);
        }
    }
}

// Equally loaded, all circuits carry one current: the first to reach its maximum decides, none
// goes above it, and the factor is the same whichever circuit is studied.
TEST_P(CyclusBuren, EquallyLoadedTheFirstCircuitAtItsMaximumDecides)
{
    auto net = Locatie(true);
    const std::size_t n = net->Omgeving->CircuitList.size();
    for (const auto &[naam, profiel] : Profielen()) {
        SCOPED_TRACE(naam);
        double M = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            SCOPED_TRACE(i);
            TCircuit &c = Nummer(*net, i);
            const Cyclus cy = Bereken(*net, c, profiel);
            ASSERT_TRUE(cy.ok);
            EXPECT_GE(cy.r.Mminimum, 1.0 - 1e-4);
            double boven = -1e9;
            for (std::size_t j = 0; j < n; ++j) {
                const double marge = cy.d.PiekPerCircuit[j] - Nummer(*net, j).ThetaCondMax;
                EXPECT_LE(marge, 0.01) << j;
                boven = std::max(boven, marge);
            }
            EXPECT_NEAR(boven, 0.0, 0.01);
            EXPECT_LE(Hoogste(cy.r.VirtueleGeleidertemperatuur_graden), c.ThetaCondMax + 0.01);
            ExpectTheProfileIsTheScaledOneScaledBack(cy);
            ExpectEveryCircuitCarriesItsPermissibleCurrentAtLeast(*net, cy);
            if (i > 0) {
                EXPECT_NEAR(cy.r.Mminimum, M, 1e-9 * M);
            }
            M = cy.r.Mminimum;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CyclusBuren,
    ::testing::Values(Buren{"three_alike_300_mm_apart",
                            [](TNetwerk &net) {
                                for (const double x : {-300.0, 0.0, 300.0}) {
                                    AddCircuit(net, Cable10kV(), cSingleTrefoil, x, 1100.0, 300.0);
                                }
                            }},
                      Buren{"a_150_kV_circuit_beside_a_10_kV_one",
                            [](TNetwerk &net) {
                                AddCircuit(net, Cable150kV(), cSingleTrefoil, 0.0, 1300.0, 800.0);
                                AddCircuit(net, Cable10kV(), cSingleTrefoil, 450.0, 1300.0, 300.0);
                            }},
                      Buren{"a_three_core_cable_beside_a_trefoil_and_a_flat_circuit",
                            [](TNetwerk &net) {
                                AddCircuit(net, CableLv(), cThreeCore, 0.0, 700.0, 150.0, 70);
                                AddCircuit(net, Cable10kV(), cSingleTrefoil, 400.0, 900.0, 300.0);
                                TCircuit &flat = AddCircuit(net, testcables::Xlpe20kV240Al(),
                                                            cSingleFlat, 1000.0, 900.0, 300.0);
                                flat.Distance = 80.0;
                                CalcPhasePositions(flat);
                            }}),
    [](const ::testing::TestParamInfo<Buren> &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// A neighbour that would leave a circuit less than its permissible current

// Two circuits with responses of their own, not equally loaded. The first answers its own losses
// slowly and its neighbour's quickly and strongly (as a cable close beside a large one whose heat
// reaches it at once); the second answers its own losses quickly. At their own limits the second
// would carry about 2.4 times its steady load and the first only half of its own: a load below
// what it may carry constantly, which a cycle never asks. Both start from the largest common load
// instead, and the second rises as far as the first lets it: the first at its limit, neither
// below its permissible current.
TEST(CyclusEigenBelasting, NoCircuitFallsBelowItsPermissibleCurrentForItsNeighbour)
{
    auto net = NewLocation(lBurriedNoDrying);
    AddCircuit(*net, Cable10kV(), cSingleTrefoil, 0.0, 1000.0, 300.0);
    AddCircuit(*net, Cable10kV(), cSingleTrefoil, 600.0, 1000.0, 300.0);
    net->Omgeving->GelijkbelasteCircuits = false;
    ListAll(*net);
    const auto table = [](std::initializer_list<double> v) {
        ResponseTable t{};
        std::copy(v.begin(), v.end(), t.begin());
        return t;
    };
    const TargetBuilder given = [&](SolverContext &, DynamischContext &, TOmgeving &,
                                    CycleModel &m) {
        m.targets.clear();
        for (std::size_t s = 0; s < 2; ++s) {
            CycleTarget t = NewTarget(m, s);
            t.A = table({0.0, 0.5, 0.6, 0.7, 0.8, 0.9, 0.95, 1.0});
            t.k = 0.6;
            t.kBerekend = true;
            if (s == 0) {
                t.R = {table({0.0, 0.30, 0.32, 0.34, 0.36, 0.38, 0.40, 0.45}),
                       table({0.0, 0.35, 0.40, 0.42, 0.44, 0.46, 0.48, 0.55})};
            } else {
                t.R = {table({0.0, 0.0, 0.001, 0.002, 0.003, 0.004, 0.005, 0.05}),
                       table({0.0, 0.40, 0.45, 0.48, 0.50, 0.52, 0.54, 0.95})};
            }
            t.S = t.R;
            m.targets.push_back(t);
        }
        m.studied = m.studiedSource;
        return true;
    };
    Capture cap;
    ASSERT_EQ(BerekenMaximaleStroom(cap.context, *net->Omgeving, false, true, 1.0),
              BerekenUitkomst::Opgelost);
    TCircuit &eerste = Nummer(*net, 0);
    const double imax = eerste.Current_runtime;
    DynamischContext ctx;
    Cyclus cy;
    cy.ok = CalculateDailyCycle(cap.context, ctx, *net->Omgeving, eerste, imax,
                                std::nearbyint(imax), EenPiek(), 1, cy.r, given);
    cy.d = ctx.Dagcyclus;
    ASSERT_TRUE(cy.ok) << (cap.messages.empty() ? "" : cap.messages.front());
    ExpectEveryCircuitCarriesItsPermissibleCurrentAtLeast(*net, cy);
    EXPECT_NEAR(cy.d.PiekPerCircuit[0], eerste.ThetaCondMax, 0.01) << "held at its limit";
    EXPECT_LT(cy.d.PiekPerCircuit[1], Nummer(*net, 1).ThetaCondMax - 1.0)
        << "the second is held below its own limit";
    ExpectTheProfileIsTheScaledOneScaledBack(cy);
}

// ---------------------------------------------------------------------------------------------
// Partial drying

struct Uitdroging {
    const char *name;
    double rhoGround, rhoDry, rhoWet;
    bool threeCore;
};

void PrintTo(const Uitdroging &c, std::ostream *os)
{
    *os << c.name;
}

class CyclusUitdroging : public ::testing::TestWithParam<Uitdroging> {};

// The factor and the hourly temperatures come from one dried zone: the profile scaled by the
// factor peaks at the maximum temperature, as without drying.
TEST_P(CyclusUitdroging, TheScaledProfilePeaksAtTheMaximum)
{
    const Uitdroging &u = GetParam();
    auto net = NewLocation(lBurriedPartialDrying);
    net->Omgeving->RhoGround = u.rhoGround;
    net->Omgeving->RhoDry = u.rhoDry;
    net->Omgeving->RhoWet = u.rhoWet;
    TCircuit &c = u.threeCore ? AddCircuit(*net, CableLv(), cThreeCore, 0.0, 800.0, 100.0, 70)
                              : AddCircuit(*net, Cable10kV(), cSingleTrefoil, 0.0, 1000.0, 300.0);
    ListAll(*net);
    for (const auto &[naam, profiel] : Profielen()) {
        SCOPED_TRACE(naam);
        const Cyclus cy = Bereken(*net, c, profiel);
        ASSERT_TRUE(cy.ok);
        EXPECT_GE(cy.r.Mminimum, 1.0 - 1e-4);
        EXPECT_NEAR(Hoogste(cy.r.VirtueleGeleidertemperatuur_graden), c.ThetaCondMax, 0.01);
        EXPECT_NEAR(cy.d.PiekPerCircuit[0], c.ThetaCondMax, 0.01);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CyclusUitdroging,
    ::testing::Values(Uitdroging{"sample_soil", 1.0, 2.5, 1.0, false},
                      Uitdroging{"dry_zone_like_the_wet_ground", 1.0, 1.0, 1.0, false},
                      Uitdroging{"dry_zone_7_5_times_the_wet", 0.4, 3.0, 0.4, false},
                      Uitdroging{"three_core_dry_zone_7_5_times_the_wet", 0.4, 3.0, 0.4, true}),
    [](const ::testing::TestParamInfo<Uitdroging> &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// A profile without current

struct GeenLast {
    const char *name;
    TUurTabel profiel;
    double iselect;
};

void PrintTo(const GeenLast &c, std::ostream *os)
{
    *os << c.name;
}

class CyclusZonderLast : public ::testing::TestWithParam<GeenLast> {};

TEST_P(CyclusZonderLast, IsRefusedWithAMessageBeforeAnythingIsCalculated)
{
    for (const TLay lay : {lBurriedNoDrying, lBurriedPartialDrying}) {
        SCOPED_TRACE(static_cast<int>(lay));
        auto net = NewLocation(lay);
        TCircuit &c = AddCircuit(*net, Cable10kV(), cSingleTrefoil, 0.0, 1000.0, 300.0);
        ListAll(*net);
        const Cyclus cy = Bereken(*net, c, GetParam().profiel, GetParam().iselect);
        EXPECT_FALSE(cy.ok);
        EXPECT_EQ(cy.messages, std::vector<std::string>{"Het stroomprofiel draagt geen "
                                                        "belasting: de stroom is in elk uur 0 A."});
        EXPECT_EQ(cy.runs, 0);
        EXPECT_EQ(cy.r.Mminimum, 0.0);
        EXPECT_EQ(cy.r.Factor, 0.0);
        EXPECT_TRUE(cy.r.VirtueleGeleidertemperatuur_graden.empty()) << "no series";
        EXPECT_EQ(c.Stroom, 300.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CyclusZonderLast,
                         ::testing::Values(GeenLast{"every_hour_at_0_percent", TUurTabel{}, 300.0},
                                           GeenLast{"100_percent_standing_for_0_A", Vlak(), 0.0}),
                         [](const ::testing::TestParamInfo<GeenLast> &info) {
                             return std::string(info.param.name);
                         });

// A ground warmer than the cables may be: no permissible current. The cycle, prepared as the
// dialog and the driver prepare it (Imax and 100 % at 0 A), says what the steady state says, not
// that the profile carries no load, and holds no series.
TEST(CyclusZonderToelaatbareStroom, GivesTheSteadyStatesReason)
{
    auto net = NewLocation(lBurriedNoDrying);
    net->Omgeving->ThetaAmb_Ondergronds = 95.0;
    TCircuit &c = AddCircuit(*net, Cable10kV(), cSingleTrefoil, 0.0, 1000.0, 300.0);
    ListAll(*net);
    Capture rating;
    ASSERT_NE(BerekenMaximaleStroom(rating.context, *net->Omgeving, false, true, 1.0),
              BerekenUitkomst::Opgelost);
    ASSERT_EQ(rating.messages.size(), 1u);
    const Cyclus cy = Bereken(*net, c, StandaardDagprofiel());
    EXPECT_FALSE(cy.ok);
    EXPECT_EQ(cy.imax, 0.0);
    // The preparation's rating says it first, then the cycle.
    EXPECT_EQ(cy.messages, std::vector<std::string>(2, rating.messages.front()));
    EXPECT_TRUE(cy.r.Stroom_A.empty() && cy.r.VirtueleGeleidertemperatuur_graden.empty());
    EXPECT_EQ(cy.r.Mminimum, 0.0);
    EXPECT_EQ(c.Stroom, 300.0);
}

// ---------------------------------------------------------------------------------------------
// Generated locations

// A fixed number of generated locations (one to four circuits of three kinds, touching or
// spaced, equally loaded or not, partial drying for a circuit alone) and profiles: the factor
// is finite and at least 1 for a profile that never exceeds 100 %, no circuit goes above its
// maximum at the factor found and the one that decides is at it (alone, the studied circuit).
// Circuits that are not equally loaded mostly all reach their maxima at once (the table of
// neighbours above); where one of them would then have to carry less than its permissible
// current, a neighbour at its maximum may hold another below its own.
TEST(CyclusGegenereerd, NoCircuitAboveItsMaximumAndTheDecidingOneAtIt)
{
    std::mt19937 random(20240711);
    const auto uniform = [&](double a, double b) {
        return std::uniform_real_distribution<double>(a, b)(random);
    };
    const auto choice = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    int beoordeeld = 0;
    for (int geval = 0; geval < 40; ++geval) {
        SCOPED_TRACE(geval);
        const int n = 1 + choice(4);
        const bool droog = n == 1 && choice(2) == 0;
        auto net = NewLocation(droog ? lBurriedPartialDrying : lBurriedNoDrying);
        net->Omgeving->GelijkbelasteCircuits = choice(2) == 0;
        net->Omgeving->RhoGround = uniform(0.6, 1.5);
        if (droog) {
            net->Omgeving->RhoWet = net->Omgeving->RhoGround;
            net->Omgeving->RhoDry = uniform(1.0, 3.0);
        }
        double x = 0.0;
        for (int i = 0; i < n; ++i) {
            const int soort = choice(3);
            const double diepte = uniform(800.0, 1500.0);
            if (soort == 0) {
                AddCircuit(*net, CableLv(), cThreeCore, x, diepte, 100.0, 70);
                x += uniform(200.0, 1500.0);
            } else {
                const TKabeltype type = soort == 1 ? Cable10kV() : Cable150kV();
                const bool plat = choice(2) == 0;
                TCircuit &c = AddCircuit(*net, type, plat ? cSingleFlat : cSingleTrefoil, x,
                                         soort == 2 ? std::max(diepte, 1200.0) : diepte, 300.0);
                if (plat && choice(2) == 0) {
                    c.Distance = type.D_ext * uniform(1.0, 3.0);
                    CalcPhasePositions(c);
                }
                x += 3.0 * c.Distance + type.D_ext + uniform(200.0, 1500.0);
            }
        }
        ListAll(*net);
        TUurTabel profiel{};
        const std::int32_t uren = 24 * (1 + choice(2));
        const bool piekerig = choice(2) == 0;
        for (std::int32_t h = 0; h < uren; ++h) {
            profiel[static_cast<std::size_t>(h)] =
                std::round(piekerig && choice(4) != 0 ? uniform(0.0, 20.0) : uniform(0.0, 100.0));
        }
        profiel[static_cast<std::size_t>(choice(uren))] = 100.0;
        TCircuit &c = Nummer(*net, static_cast<std::size_t>(choice(n)));
        const Cyclus cy = Bereken(*net, c, profiel);
        if (!cy.rating) {
            // No steady rating (equally loaded cables of very different kinds, say): nothing to
            // compare with, and no sound cycle either.
            EXPECT_FALSE(cy.ok);
            continue;
        }
        ++beoordeeld;
        ASSERT_TRUE(cy.ok) << (cy.messages.empty() ? "" : cy.messages.front());
        EXPECT_TRUE(std::isfinite(cy.r.Mminimum) && std::isfinite(cy.r.Factor));
        EXPECT_GE(cy.r.Mminimum, 1.0 - 1e-4);
        double boven = -1e9;
        for (std::size_t j = 0; j < cy.d.PiekPerCircuit.size(); ++j) {
            const double marge = cy.d.PiekPerCircuit[j] - Nummer(*net, j).ThetaCondMax;
            EXPECT_LE(marge, 0.5) << j;
            boven = std::max(boven, marge);
        }
        EXPECT_NEAR(boven, 0.0, 0.5);
        const double piek = Hoogste(cy.r.VirtueleGeleidertemperatuur_graden);
        EXPECT_LE(piek, c.ThetaCondMax + 0.5);
        if (n == 1) {
            EXPECT_NEAR(piek, c.ThetaCondMax, 0.5);
        }
    }
    EXPECT_GE(beoordeeld, 30);
}

} // namespace
} // namespace kelvo
