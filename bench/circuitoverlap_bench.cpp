// The search for circuits that overlap, as the location window runs it after opening a location
// (the first lines for one message box and the number of all pairs): the large location of
// 1,000 and 10,000 circuits spread over its sheets, and 2,000, 5,000 and 20,000 of its circuits
// piled on one spot, where every pair of them overlaps. Time per search.

#include "base/messageport.h"
#include "bench_util.h"
#include "largelocation.h"
#include "model/circuitoverlap.h"
#include "model/free.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kelvo;

void Search(benchmark::State &state, bool piled)
{
    LargeLocationSize size;
    size.circuits = static_cast<std::int32_t>(state.range(0));
    auto net = MakeLargeLocation(size);
    if (piled) {
        PileCircuits(*net);
    }
    std::size_t pairs = 0;
    for (auto _ : state) {
        TStringList lines;
        pairs = FindOverlappingCircuits(*net, lines, MessageListLinesPerBox);
        benchmark::DoNotOptimize(lines.data());
    }
    state.counters["pairs"] = static_cast<double>(pairs);
    state.counters["peak_rss_kb"] = bench::PeakRssKilobytes();
    ClearNetwerk(*net);
}

void BM_FindOverlappingCircuitsSpread(benchmark::State &state)
{
    Search(state, false);
}
BENCHMARK(BM_FindOverlappingCircuitsSpread)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

void BM_FindOverlappingCircuitsPiled(benchmark::State &state)
{
    Search(state, true);
}
BENCHMARK(BM_FindOverlappingCircuitsPiled)
    ->Arg(2'000)
    ->Arg(5'000)
    ->Arg(20'000)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
