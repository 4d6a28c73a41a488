// Reading a large location: from bytes in memory and from a file, with the peak memory of the
// process and the allocations of one read.

#include "allocation_counter.h"
#include "largelocation.h"
#include "locationfile/loadnetwerk.h"
#include "locationfile/savek24.h"
#include "model/nieuw.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using namespace kelvo;

double PeakRssKilobytes()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss); // kilobytes on Linux
}

// The large location as a file of the current version; arg: number of circuits.
const std::string &LargeFile(std::int32_t circuits)
{
    static std::map<std::int32_t, std::string> files;
    std::string &text = files[circuits];
    if (text.empty()) {
        LargeLocationSize size;
        size.circuits = circuits;
        WriteNetwerkK24(*MakeLargeLocation(size), text);
    }
    return text;
}

void Report(benchmark::State &state, std::size_t bytes, std::uint64_t allocations,
            const TNetwerk &last)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["file_bytes"] = static_cast<double>(bytes);
    state.counters["circuits"] = static_cast<double>(last.TakLijst.size());
    state.counters["allocs_per_read"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["peak_rss_kb"] = PeakRssKilobytes();
}

void BM_LoadNetwerkFromBytes(benchmark::State &state)
{
    const std::string &text = LargeFile(static_cast<std::int32_t>(state.range(0)));
    std::unique_ptr<TNetwerk> net;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        net = NieuwNetwerk();
        state.ResumeTiming();
        TStringList messages;
        const std::uint64_t before = bench::Allocations();
        const std::int32_t result = LoadNetwerkFromBytes(*net, text, "", messages);
        allocations += bench::Allocations() - before;
        if (result != lnGelezen) {
            state.SkipWithError("the large location did not read cleanly");
            break;
        }
        benchmark::DoNotOptimize(net.get());
    }
    Report(state, text.size(), allocations, *net);
}
BENCHMARK(BM_LoadNetwerkFromBytes)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_LoadNetwerkFile(benchmark::State &state)
{
    const std::string &text = LargeFile(1000);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kelvo_bench_load_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "groot.kln").string();
    std::ofstream(file, std::ios::binary) << text;
    std::unique_ptr<TNetwerk> net;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        net = NieuwNetwerk();
        state.ResumeTiming();
        TStringList messages;
        const std::uint64_t before = bench::Allocations();
        if (LoadNetwerk(*net, file, messages) != lnGelezen) {
            state.SkipWithError("the large location did not read cleanly");
            break;
        }
        allocations += bench::Allocations() - before;
    }
    Report(state, text.size(), allocations, *net);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadNetwerkFile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
