// The daily cycle held for days, worked out on its own: the profile at the peak current that the
// cyclic rating factor allows, marched hour by hour with every cable's losses following its own
// conductor (networkstep), must bring no conductor above its limit. A flat circuit beside a heat
// source held at its temperature, with a measuring point: at the rating the middle cable is the
// hottest, without current the one nearest the source, and after switching off the latter is the
// hottest from the fifth hour on. The circuit's course is then no one cable's response, and the
// factor is bounded by the one that the governing cable's own response gives. A flat circuit
// alone in a duct bank: at the rating an outer cable is the hottest, but after switching off the
// middle one cools more slowly and is the hottest from the first hour on; the cycle's factor is
// the outer cable's own, below the one over the circuit's course, and the cycle at it stays
// below the limit by no more than the method's six hours of detail and losses at the maximum
// leave.

#include "impliedfactor.h"
#include "loadedlocation.h"
#include "networkstep.h"
#include "rating/berekenen.h"
#include "rating/dynamisch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kelvo {
namespace {

using testlocation::Load;
using testlocation::Location;

// Days the profile is held, from the steady state at its mean losses: the conductor's daily peak
// has settled to within a few hundredths of a kelvin by the last.
constexpr std::int32_t Days = 5;
// K: the march and the program's rating agree to this in the steady state.
constexpr double Agreement = 0.3;

struct Profile {
    const char *name;
    TUurTabel values;
};

TUurTabel EveningPeak()
{
    TUurTabel p{};
    for (std::size_t h = 0; h < 24; ++h) {
        p[h] = h >= 16 && h < 22 ? 100.0 : 20.0;
    }
    return p;
}

TUurTabel FullLoad()
{
    TUurTabel p{};
    std::fill(p.begin(), p.begin() + 24, 100.0);
    return p;
}

std::size_t IndexOf(const networkstep::RatingNetworkStep &step, const TCircuit &circuit)
{
    for (std::size_t c = 0; c < step.Circuits().size(); ++c) {
        if (step.Circuits()[c].Circuit == &circuit) {
            return c;
        }
    }
    ADD_FAILURE() << "circuit not in the step";
    return 0;
}

struct Marched {
    double Peak = 0.0;  // the circuit's highest conductor over the days (degC)
    double Limit = 0.0; // its limit (degC)
};

// The studied circuit's highest conductor when the profile peaks at `peak` A.
Marched MarchedPeak(Location &l, TCircuit &circuit, const TUurTabel &profile, double peak)
{
    const double top = *std::max_element(profile.begin(), profile.begin() + 24);
    std::vector<double> hourly(static_cast<std::size_t>(24 * Days));
    double mean = 0.0;
    for (std::size_t h = 0; h < hourly.size(); ++h) {
        hourly[h] = profile[h % 24] / top * peak;
        mean += hourly[h] * hourly[h] / static_cast<double>(hourly.size());
    }
    // Carried for days, the cycle's held heat source gives off what holds it at its temperature.
    const networkstep::RatingNetworkStep step(l.solver, *l.net->Omgeving, circuit, std::sqrt(mean),
                                              24 * Days, false);
    EXPECT_TRUE(step.Ok()) << step.Problem();
    const std::size_t c = IndexOf(step, circuit);
    return {step.PeaksUnder(hourly)[c], step.Circuits()[c].Limit};
}

// IEC 60853-2's factor over the response of the cable hottest at the rating, each cable followed
// on its own when the circuit is switched off after its permissible current.
double GoverningFactor(Location &l, TCircuit &circuit, const TUurTabel &profile)
{
    const impliedfactor::StepResponse off =
        impliedfactor::GoverningCableOff(l.solver, *l.net->Omgeving, circuit);
    EXPECT_TRUE(off.Ok) << off.Problem;
    return impliedfactor::CyclicFactor(off.R, profile, 1);
}

// The peak current (A) at which the marched cycle brings the studied circuit's conductor to the
// temperature the march gives it at its permissible current held all day, to 1e-4 of the factor.
double MarchedLimitCurrent(Location &l, TCircuit &circuit, const TUurTabel &profile, double imax)
{
    TUurTabel full{};
    std::fill(full.begin(), full.begin() + 24, 100.0);
    const double limit = MarchedPeak(l, circuit, full, imax).Peak;
    double low = 1.0;
    double high = 4.0;
    while (high - low > 1e-4) {
        const double m = 0.5 * (low + high);
        (MarchedPeak(l, circuit, profile, m * imax).Peak > limit ? high : low) = m;
    }
    return low * imax;
}

std::unique_ptr<Location> BesideHeldSource(TCircuit *&circuit)
{
    auto l = Load(std::string(KELVO_TEST_DATA_DIR) + "/rating/flat_beside_held_source_point.kln");
    circuit = l->Named("C1");
    EXPECT_NE(circuit, nullptr);
    return l;
}

TEST(CycleMarch, SwitchingOffBesideHeldSourceIsNoOneCablesResponse)
{
    TCircuit *circuit = nullptr;
    const auto l = BesideHeldSource(circuit);
    ASSERT_NE(circuit, nullptr);
    const impliedfactor::StepResponse off =
        impliedfactor::SwitchingOff(l->solver, *l->net->Omgeving, *circuit);
    EXPECT_FALSE(off.Ok);
    EXPECT_TRUE(off.Mixed) << off.Problem;
}

TEST(CycleMarch, CycleBesideHeldSourceKeepsTheConductorAtOrBelowItsLimit)
{
    TCircuit *circuit = nullptr;
    const auto l = BesideHeldSource(circuit);
    ASSERT_NE(circuit, nullptr);
    TOmgeving &o = *l->net->Omgeving;
    for (const Profile &p :
         {Profile{"default", StandaardDagprofiel()}, Profile{"evening peak", EveningPeak()},
          Profile{"full load", FullLoad()}}) {
        SCOPED_TRACE(p.name);
        ASSERT_EQ(BerekenMaximaleStroom(l->solver, o, false, true, 1.0), BerekenUitkomst::Opgelost);
        const double imax = circuit->Current_runtime;
        DynamischContext context;
        RResultaten r;
        ASSERT_TRUE(BerekenDagcyclus(l->solver, context, o, *circuit, imax, std::nearbyint(imax),
                                     p.values, 1, r));
        const Marched marched = MarchedPeak(*l, *circuit, p.values, r.Mminimum * imax);
        EXPECT_LE(marched.Peak, marched.Limit + Agreement) << "M " << r.Mminimum;
        const double governing = GoverningFactor(*l, *circuit, p.values);
        EXPECT_LE(r.Mminimum, governing * 1.002);
        if (std::string(p.name) == "full load") {
            EXPECT_NEAR(r.Mminimum, 1.0, 1e-6);
            EXPECT_NEAR(marched.Peak, marched.Limit, Agreement);
        }
    }
}

TEST(CycleMarch, FlatInDuctBankTakesTheFactorOfTheOuterCableTheMiddleOneOvertakes)
{
    const auto l =
        Load(std::string(KELVO_TEST_DATA_DIR) + "/rating/duct_bank_flat_middle_overtakes.kln");
    TCircuit *circuit = l->Named("C1");
    ASSERT_NE(circuit, nullptr);
    TOmgeving &o = *l->net->Omgeving;
    // The step load's course: the circuit's hottest conductor, whichever cable that is.
    const impliedfactor::StepResponse course = impliedfactor::SwitchingOff(l->solver, o, *circuit);
    ASSERT_TRUE(course.Ok) << course.Problem;
    const impliedfactor::StepResponse own =
        impliedfactor::GoverningCableOff(l->solver, o, *circuit);
    ASSERT_TRUE(own.Ok) << own.Problem;
    EXPECT_TRUE(own.Overtaken);
    ASSERT_EQ(BerekenMaximaleStroom(l->solver, o, false, true, 1.0), BerekenUitkomst::Opgelost);
    const double imax = circuit->Current_runtime;
    ASSERT_NEAR(circuit->ThetaCond[0], circuit->ThetaCondMax, 0.05);
    for (const Profile &p :
         {Profile{"default", StandaardDagprofiel()}, Profile{"evening peak", EveningPeak()}}) {
        SCOPED_TRACE(p.name);
        DynamischContext context;
        RResultaten r;
        ASSERT_TRUE(BerekenDagcyclus(l->solver, context, o, *circuit, imax, std::nearbyint(imax),
                                     p.values, 1, r));
        // The governing cable's own response gives the factor; the circuit's course, which
        // follows the middle cable once it is the hottest, cools more slowly and gives a larger
        // one.
        EXPECT_NEAR(r.Mminimum / impliedfactor::CyclicFactor(own.R, p.values, 1), 1.0, 0.002);
        EXPECT_LE(r.Mminimum, impliedfactor::CyclicFactor(course.R, p.values, 1));
        // Held for days at that factor no conductor passes the limit, and the march, which lets
        // the losses follow the conductor and takes every hour of the history, would allow at
        // most a few percent more.
        const Marched marched = MarchedPeak(*l, *circuit, p.values, r.Mminimum * imax);
        EXPECT_LE(marched.Peak, marched.Limit + Agreement) << "M " << r.Mminimum;
        const double marchedFactor = MarchedLimitCurrent(*l, *circuit, p.values, imax) / imax;
        EXPECT_GE(r.Mminimum, marchedFactor / 1.05) << "marched " << marchedFactor;
        EXPECT_LE(r.Mminimum, marchedFactor);
    }
}

} // namespace
} // namespace kelvo
