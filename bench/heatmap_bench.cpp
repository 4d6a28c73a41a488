// The heat map of a location: 61 buried 150 kV circuits in trefoil at 250 A (the solver
// benchmark's location), in the gradient and the band presentation, on the calling thread alone
// and on the shared thread pool; and two circuits 200 m apart. Every benchmark reports the grid
// points, the items of the map, the allocations per point, the peak memory of the process and the
// workers of the pool. --threads=N gives the pool N workers (by default one per CPU the process
// may use).

#include "allocation_counter.h"
#include "base/threadutils.h"
#include "bench_util.h"
#include "buried_location.h"
#include "model/data.h"
#include "model/opties.h"
#include "rating/heatmap.h"
#include "rating/reken.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>
#include <string>

namespace kelvo {
namespace {

// The 61 circuits, or two of them 200 m apart.
std::unique_ptr<TNetwerk> Location(bool farApart)
{
    if (!farApart) {
        return BuriedLocation(61, 250.0, false);
    }
    auto net = BuriedLocation(2, 250.0, false);
    auto *second = dynamic_cast<TCircuit *>(net->TakLijst.back().get());
    second->Xpos[0] = 200000.0;
    second->Depth[0] = 1200.0;
    CalcPhasePositions(*second);
    return net;
}

void BM_Heatmap(benchmark::State &state, bool farApart, std::uint8_t mode, bool parallel)
{
    if (!GlobalOptions) {
        CreateDefaultOptions();
    }
    std::string messages;
    SolverContext context([&messages](const std::string &text) { messages += text + "\n"; });
    auto net = Location(farApart);
    HeatmapOptions options;
    options.Parallel = parallel;

    HeatmapResultaat result;
    const std::uint64_t before = bench::Allocations();
    for (auto _ : state) {
        TStringList errors;
        TStringList warnings;
        result = CalculateHeatmap(context, *net, mode, *net->Omgeving->HeatMap, errors, warnings,
                                  options);
        for (const auto &e : errors) {
            messages += e + "\n";
        }
        for (const auto &w : warnings) {
            messages += w + "\n";
        }
        if (result.Status != HeatmapStatus::Berekend) {
            break;
        }
    }
    const auto allocations = static_cast<double>(bench::Allocations() - before);
    if (result.Status != HeatmapStatus::Berekend || !messages.empty() || result.FailedPoints > 0) {
        state.SkipWithError(("heat map failed: " + messages).c_str());
        return;
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["points"] = static_cast<double>(result.Points);
    state.counters["items"] = static_cast<double>(net->Omgeving->HeatMap->Items.size());
    state.counters["levels"] = result.Levels;
    state.counters["allocs_per_point"] =
        allocations / iterations / static_cast<double>(result.Points);
    state.counters["peak_rss_MB"] = bench::PeakRssKilobytes() / 1024.0;
    state.counters["threads"] = parallel ? GetThreadPool()->MaxWorkerThreads() : 1;
}

void RegisterAll()
{
    const auto ms = benchmark::kMillisecond;
    benchmark::RegisterBenchmark("Heatmap/61_circuits/gradient/parallel", BM_Heatmap, false,
                                 HeatmapGradient, true)
        ->Unit(ms)
        ->UseRealTime();
    benchmark::RegisterBenchmark("Heatmap/61_circuits/gradient/serial", BM_Heatmap, false,
                                 HeatmapGradient, false)
        ->Unit(ms)
        ->UseRealTime();
    benchmark::RegisterBenchmark("Heatmap/61_circuits/bands/parallel", BM_Heatmap, false,
                                 HeatmapBands, true)
        ->Unit(ms)
        ->UseRealTime();
    benchmark::RegisterBenchmark("Heatmap/2_circuits_200m_apart/gradient/parallel", BM_Heatmap,
                                 true, HeatmapGradient, true)
        ->Unit(ms)
        ->UseRealTime();
}

} // namespace
} // namespace kelvo

int main(int argc, char **argv)
{
    kelvo::RegisterAll();
    return kelvo::bench::RunRegisteredBenchmarks(argc, argv);
}
