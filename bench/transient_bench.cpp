// The transient model on the solver benchmark's location of 61 buried 150 kV circuits in trefoil
// at 250 A: the daily cycle of the default day profile for a circuit in the middle of the group,
// and the 24-hour step-load and emergency-current series (of the group marked as equally loaded:
// the circuits step together), and a week's step far above the rating with every other circuit
// followed against its limit, and the week's emergency currents of 24, 48 and 61 such circuits; and
// the 24-hour series of one such circuit alone in ground that
// dries partly past 50 degC (1.0 K.m/W moist, 2.5 K.m/W dry). Every benchmark reports the guarded
// solver runs per call.

#include "bench_util.h"
#include "buried_location.h"
#include "model/data.h"
#include "rating/berekenen.h"
#include "rating/dynamisch.h"
#include "rating/kabel.h"
#include "rating/reken.h"
#include "reports/analysereeksen.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kelvo {
namespace {

enum class Series { DailyCycle, StepLoad, StepLoadFollowingOthers, Emergency };

// The group rated as it is, with the circuit in the middle of it (heated from every side) and
// its permissible current; or, `drying`, one such circuit alone in ground that dries partly.
// Solver messages are collected in messages.
struct MiddleCircuit {
    std::string messages;
    SolverContext solver{[this](const std::string &text) { messages += text + "\n"; }};
    std::unique_ptr<TNetwerk> net;
    TOmgeving &omgeving;
    TCircuit &circuit;
    double imax = 0.0;

    explicit MiddleCircuit(bool rate, bool equallyLoaded = false, bool drying = false,
                           std::int32_t count = 61)
        : net(BuriedLocation(drying ? 1 : count, 250.0, equallyLoaded)), omgeving(*net->Omgeving),
          circuit((CollectCircuits(*net),
                   *omgeving.CircuitList[drying ? 0 : static_cast<std::size_t>(count / 2 + 2)]))
    {
        if (drying) {
            omgeving.Lay = lBurriedPartialDrying;
            omgeving.RhoWet = 1.0;
            omgeving.RhoDry = 2.5;
            omgeving.ThetaX_Gedeeltelijk = 50.0;
        }
        if (rate) {
            BerekenMaximaleStroom(solver, omgeving, false, true, 1.0);
            imax = circuit.Current_runtime;
        }
    }
};

// The end of a series' benchmark: an error where it was not sound or the solver said something,
// else the solver runs per call and the series' value.
void Report(benchmark::State &state, bool sound, const std::string &messages,
            const DynamischContext &context, const char *name, double value)
{
    if (!sound || !messages.empty()) {
        state.SkipWithError(("calculation failed: " + messages).c_str());
        return;
    }
    state.counters["solver_runs_per_call"] =
        static_cast<double>(context.SolverRuns) / static_cast<double>(state.iterations());
    state.counters[name] = value;
}

// The step from 100 A to 1.2 times the permissible current, or the emergency currents
// after 100 A.
void BM_TransientWithDrying(benchmark::State &state, Series series)
{
    MiddleCircuit m(true, false, true);
    auto &[messages, solver, net, omgeving, circuit, imax] = m;
    DynamischContext context;
    bool sound = true;
    double value = 0.0;
    for (auto _ : state) {
        std::vector<std::int32_t> uur;
        if (series == Series::StepLoad) {
            std::vector<double> geleider, mantel, max;
            sound = BerekenStapbelasting(solver, context, omgeving, circuit,
                                         static_cast<std::int32_t>(1.2 * imax), 100, 24,
                                         circuit.ThetaCondMax, uur, geleider, mantel, max, value);
        } else {
            std::vector<double> stroom;
            sound =
                BerekenNoodstroom(solver, context, omgeving, circuit, 100, 24, uur, stroom, value);
        }
        benchmark::DoNotOptimize(value);
        if (!sound) {
            break;
        }
    }
    Report(state, sound, messages, context, "Laatste", value);
}

void BM_Transient(benchmark::State &state, Series series)
{
    MiddleCircuit m(true, series != Series::DailyCycle);
    auto &[messages, solver, net, omgeving, circuit, imax] = m;
    const TUurTabel profile = StandaardDagprofiel();

    DynamischContext context;
    bool sound = true;
    double value = 0.0;
    for (auto _ : state) {
        switch (series) {
        case Series::DailyCycle: {
            RResultaten r;
            sound = BerekenDagcyclus(solver, context, omgeving, circuit, imax, imax, profile,
                                     ProfielDagen(profile), r);
            value = r.Mminimum;
            break;
        }
        case Series::StepLoad: {
            std::vector<std::int32_t> uur;
            std::vector<double> geleider, mantel, max;
            sound = BerekenStapbelasting(solver, context, omgeving, circuit,
                                         static_cast<std::int32_t>(imax), 0, 24,
                                         circuit.ThetaCondMax, uur, geleider, mantel, max, value);
            break;
        }
        case Series::StepLoadFollowingOthers: {
            // A week far above the rating (100 A to 450 A), every other circuit followed against
            // its own limit as the windows and the driver ask.
            std::vector<std::int32_t> uur;
            std::vector<double> geleider, mantel, max;
            StepGroupResult group;
            sound = BerekenStapbelasting(solver, context, omgeving, circuit, 450, 100, 168,
                                         circuit.ThetaCondMax, uur, geleider, mantel, max, value,
                                         &group);
            break;
        }
        case Series::Emergency: {
            std::vector<std::int32_t> uur;
            std::vector<double> stroom;
            sound =
                BerekenNoodstroom(solver, context, omgeving, circuit, 100, 24, uur, stroom, value);
            break;
        }
        }
        benchmark::DoNotOptimize(value);
        if (!sound) {
            break;
        }
    }
    Report(state, sound, messages, context, series == Series::DailyCycle ? "Mminimum" : "Laatste",
           value);
}

// The emergency currents for a week after 100 A of `count` equally loaded circuits (the range's
// argument): every circuit followed against its limit at each of the 168 durations, as the
// emergency-current window asks for its longest series.
void BM_GroupEmergencyWeek(benchmark::State &state)
{
    MiddleCircuit m(true, true, false, static_cast<std::int32_t>(state.range(0)));
    auto &[messages, solver, net, omgeving, circuit, imax] = m;
    DynamischContext context;
    bool sound = true;
    double value = 0.0;
    for (auto _ : state) {
        std::vector<std::int32_t> uur;
        std::vector<double> stroom;
        StepGroupResult group;
        sound = BerekenNoodstroom(solver, context, omgeving, circuit, 100, 168, uur, stroom, value,
                                  &group);
        benchmark::DoNotOptimize(value);
        if (!sound) {
            break;
        }
    }
    Report(state, sound, messages, context, "Laatste", value);
}

// What the daily-cycle dialog does on every change of the profile: the recomputation and the
// series of its chart.
void BM_DagcyclusDialoog(benchmark::State &state)
{
    MiddleCircuit m(true);
    auto &[messages, solver, net, omgeving, circuit, imax] = m;
    const TUurTabel profile = StandaardDagprofiel();
    DynamischContext context;
    std::size_t punten = 0;
    for (auto _ : state) {
        MessageRun run(solver);
        RResultaten r;
        const bool gaaf = BerekenDagcyclus(solver, context, omgeving, circuit, imax, imax, profile,
                                           ProfielDagen(profile), r);
        const DagcyclusWeergave w = DagcyclusReeksen(r, gaaf);
        punten = w.Profiel.size() + w.Geleider.size();
        benchmark::DoNotOptimize(punten);
    }
    if (!messages.empty() || punten == 0) {
        state.SkipWithError(("calculation failed: " + messages).c_str());
    }
}

// The sensitivity dialog's depth curve from 0 to 3 m (28 points), or all three curves.
void BM_Gevoeligheid(benchmark::State &state, bool alleenDiepte)
{
    MiddleCircuit m(false);
    [[maybe_unused]] auto &[messages, solver, net, omgeving, circuit, imax] = m;
    std::size_t punten = 0;
    for (auto _ : state) {
        const GevoeligheidsReeksen r = BerekenGevoeligheid(
            solver, omgeving, circuit, 0, 3,
            [&](std::int32_t gedaan, std::int32_t) { return !alleenDiepte || gedaan < 28; });
        punten = r.Diepte.size() + r.Grondweerstand.size() + r.T4.size();
        benchmark::DoNotOptimize(punten);
    }
    if (!messages.empty()) {
        state.SkipWithError(("calculation failed: " + messages).c_str());
    }
    state.counters["points"] = static_cast<double>(punten);
}

void RegisterAll()
{
    const auto ms = benchmark::kMillisecond;
    benchmark::RegisterBenchmark("Dagcyclus/61_circuits/default_day", BM_Transient,
                                 Series::DailyCycle)
        ->Unit(ms);
    benchmark::RegisterBenchmark("Stapbelasting/61_circuits/24h", BM_Transient, Series::StepLoad)
        ->Unit(ms);
    benchmark::RegisterBenchmark("Stapbelasting/61_circuits/168h_others_followed", BM_Transient,
                                 Series::StepLoadFollowingOthers)
        ->Unit(ms);
    benchmark::RegisterBenchmark("Noodstroom/61_circuits/24h", BM_Transient, Series::Emergency)
        ->Unit(ms);
    benchmark::RegisterBenchmark("Noodstroom/equally_loaded/168h", BM_GroupEmergencyWeek)
        ->Arg(24)
        ->Arg(48)
        ->Arg(61)
        ->Unit(ms);
    benchmark::RegisterBenchmark("Stapbelasting/one_circuit_drying/24h", BM_TransientWithDrying,
                                 Series::StepLoad)
        ->Unit(ms);
    benchmark::RegisterBenchmark("Noodstroom/one_circuit_drying/24h", BM_TransientWithDrying,
                                 Series::Emergency)
        ->Unit(ms);
    benchmark::RegisterBenchmark("DagcyclusDialoog/61_circuits/recompute_and_series",
                                 BM_DagcyclusDialoog)
        ->Unit(ms);
    benchmark::RegisterBenchmark("Gevoeligheid/61_circuits/depth_0_3m", BM_Gevoeligheid, true)
        ->Unit(ms);
    benchmark::RegisterBenchmark("Gevoeligheid/61_circuits/three_curves", BM_Gevoeligheid, false)
        ->Unit(ms)
        ->Iterations(1);
}

} // namespace
} // namespace kelvo

int main(int argc, char **argv)
{
    kelvo::RegisterAll();
    return kelvo::bench::RunRegisteredBenchmarks(argc, argv);
}
