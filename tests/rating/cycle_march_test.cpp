// The daily cycle held for days, worked out on its own: the profile at the peak current that the
// cyclic rating factor allows, marched hour by hour with every cable's losses following its own
// conductor (networkstep), must bring no conductor above its limit. A flat circuit beside a heat
// source held at its temperature, with a measuring point: at the rating the middle cable is the
// hottest, without current the one nearest the source, and after switching off the latter is the
// hottest from the fifth hour on. The circuit's course is then no one cable's response, and the
// factor is bounded by the one that the governing cable's own response gives.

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
    const networkstep::RatingNetworkStep step(l.solver, *l.net->Omgeving, circuit, std::sqrt(mean),
                                              24 * Days);
    EXPECT_TRUE(step.Ok()) << step.Problem();
    const std::size_t c = IndexOf(step, circuit);
    return {step.PeaksUnder(hourly)[c], step.Circuits()[c].Limit};
}

// IEC 60853-2's factor over the response of the cable hottest at the rating, each cable followed
// on its own when the circuit is switched off after its permissible current.
double GoverningFactor(Location &l, TCircuit &circuit, double imax, const TUurTabel &profile)
{
    TOmgeving &o = *l.net->Omgeving;
    const networkstep::RatingNetworkStep off(l.solver, o, circuit, std::floor(imax), HistorieUren);
    const networkstep::RatingNetworkStep cold(l.solver, o, circuit, 0.0, 1);
    EXPECT_TRUE(off.Ok() && cold.Ok());
    const std::vector<std::vector<double>> courses = off.CableCourses(0.0);
    const std::vector<std::vector<double>> without = cold.CableCourses(0.0);
    std::size_t governing = 0;
    for (std::size_t k = 0; k < courses.size(); ++k) {
        if (courses[k][0] > courses[governing][0]) {
            governing = k;
        }
    }
    const std::vector<double> &theta = courses[governing];
    impliedfactor::HourlyResponse R{};
    for (std::size_t h = 0; h < R.size(); ++h) {
        R[h] = (theta[0] - theta[h]) / (theta[0] - without[governing][0]);
    }
    return impliedfactor::CyclicFactor(R, profile, 1);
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
        const double governing = GoverningFactor(*l, *circuit, imax, p.values);
        EXPECT_LE(r.Mminimum, governing * 1.002);
        if (std::string(p.name) == "full load") {
            EXPECT_NEAR(r.Mminimum, 1.0, 1e-6);
            EXPECT_NEAR(marched.Peak, marched.Limit, Agreement);
        }
    }
}

} // namespace
} // namespace kelvo
