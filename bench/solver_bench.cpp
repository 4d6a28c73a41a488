// The steady-state solver on a location: 61 buried 150 kV circuits in trefoil, all heating each
// other, through the location-level temperature and maximum-current calculations (with the
// mutual-heating rises solved as a linear system, and by the plain relaxation) and the search
// for the common current of equally loaded circuits; and one such circuit alone. Every
// benchmark reports the circuits calculated, the hottest conductor and the heap allocations per
// calculation. Each calculation can be counted in instructions too (--count=NAME, see
// bench_util.h).

#include "allocation_counter.h"
#include "bench_util.h"
#include "buried_location.h"
#include "model/check.h"
#include "model/data.h"
#include "model/kopie.h"
#include "model/nieuw.h"
#include "model/opties.h"
#include "rating/kabel.h"
#include "rating/reken.h"
#include "typelib/leestypen.h"
#include "typelib/zoektype.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace kelvo {
namespace {

enum class Kind { Temperatures, MaxCurrents };

double HottestConductor(const TNetwerk &net)
{
    double hottest = -1.0;
    for (const TCircuit *c : net.Omgeving->CircuitList) {
        hottest = std::max(hottest, c->ThetaCond[0]);
    }
    return hottest;
}

// One location of the benchmark with the context that calculates it.
struct Case {
    std::string messages;
    SolverContext context;
    std::unique_ptr<TNetwerk> net;

    Case(std::int32_t count, bool equallyLoaded, bool cacheImageTerms, bool solveRiseSystem)
        : context([this](const std::string &text) { messages += text + "\n"; }),
          net(BuriedLocation(count, 250.0, equallyLoaded))
    {
        if (!GlobalOptions) {
            CreateDefaultOptions();
        }
        context.CacheImageTerms = cacheImageTerms;
        context.SolveRiseSystem = solveRiseSystem;
    }

    // One calculation; false (with the errors among the messages) when it failed.
    bool Calculate(Kind kind)
    {
        TStringList errors;
        TStringList warnings;
        const bool ok = kind == Kind::Temperatures
                            ? CalculateTemperatures(context, *net, nullptr, 0, GlobalOptions->Calc,
                                                    errors, warnings, false)
                            : CalculateMaxCurrents(context, *net, nullptr, 0, GlobalOptions->Calc,
                                                   errors, warnings);
        for (const auto &e : errors) {
            messages += e + "\n";
        }
        return ok;
    }
};

void BM_Location(benchmark::State &state, std::int32_t count, Kind kind, bool equallyLoaded,
                 bool cacheImageTerms, bool solveRiseSystem)
{
    Case c(count, equallyLoaded, cacheImageTerms, solveRiseSystem);
    bool ok = true;
    const std::uint64_t before = bench::Allocations();
    for (auto _ : state) {
        ok = c.Calculate(kind);
        benchmark::DoNotOptimize(ok);
        if (!ok) {
            break;
        }
    }
    const auto allocations = static_cast<double>(bench::Allocations() - before);

    if (!ok || !c.messages.empty()) {
        state.SkipWithError(("calculation failed: " + c.messages).c_str());
        return;
    }
    const TNetwerk &net = *c.net;
    state.counters["circuits"] = static_cast<double>(net.Omgeving->CircuitList.size());
    state.counters["allocs"] = benchmark::Counter(allocations, benchmark::Counter::kAvgIterations);
    state.counters["max_ThetaCond"] = HottestConductor(net);
    if (kind == Kind::MaxCurrents) {
        double lowest = 1e300;
        for (const TCircuit *circuit : net.Omgeving->CircuitList) {
            lowest = std::min(lowest, circuit->Current_runtime);
        }
        state.counters["min_current"] = lowest;
    }
}

// The same calculation for an instruction count (--count=NAME).
void CountableLocation(const std::string &name, std::int32_t count, Kind kind, bool equallyLoaded)
{
    bench::Countable(name, [=] {
        auto c = std::make_shared<Case>(count, equallyLoaded, true, true);
        return [c, kind] {
            if (!c->Calculate(kind)) {
                std::fprintf(stderr, "calculation failed: %s\n", c->messages.c_str());
                std::exit(1);
            }
        };
    });
}

void RegisterAll()
{
    const auto ms = benchmark::kMillisecond;
    benchmark::RegisterBenchmark("Temperatures/61_circuits", BM_Location, 61, Kind::Temperatures,
                                 false, true, true)
        ->Unit(ms);
    benchmark::RegisterBenchmark("Temperatures/61_circuits/image_terms_per_pass", BM_Location, 61,
                                 Kind::Temperatures, false, false, true)
        ->Unit(ms);
    benchmark::RegisterBenchmark("MaxCurrents/61_circuits", BM_Location, 61, Kind::MaxCurrents,
                                 false, true, true)
        ->Unit(ms);
    benchmark::RegisterBenchmark("MaxCurrents/61_circuits/plain_relaxation", BM_Location, 61,
                                 Kind::MaxCurrents, false, true, false)
        ->Unit(ms);
    benchmark::RegisterBenchmark("MaxCurrents/61_circuits/equally_loaded", BM_Location, 61,
                                 Kind::MaxCurrents, true, true, true)
        ->Unit(ms);
    benchmark::RegisterBenchmark("Temperatures/1_circuit", BM_Location, 1, Kind::Temperatures,
                                 false, true, true)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("MaxCurrents/1_circuit", BM_Location, 1, Kind::MaxCurrents, false,
                                 true, true)
        ->Unit(benchmark::kMicrosecond);

    CountableLocation("Temperatures/61_circuits", 61, Kind::Temperatures, false);
    CountableLocation("MaxCurrents/61_circuits", 61, Kind::MaxCurrents, false);
    CountableLocation("MaxCurrents/61_circuits/equally_loaded", 61, Kind::MaxCurrents, true);
    CountableLocation("Temperatures/1_circuit", 1, Kind::Temperatures, false);
    CountableLocation("MaxCurrents/1_circuit", 1, Kind::MaxCurrents, false);
}

} // namespace
} // namespace kelvo

int main(int argc, char **argv)
{
    kelvo::RegisterAll();
    return kelvo::bench::RunRegisteredBenchmarks(argc, argv);
}
