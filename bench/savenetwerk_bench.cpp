// Composing and saving a large location.

#include "largelocation.h"
#include "locationfile/savek24.h"
#include "locationfile/savenetwerk.h"

#include <benchmark/benchmark.h>
#include <filesystem>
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

const TNetwerk &Large()
{
    static const std::unique_ptr<TNetwerk> net = MakeLargeLocation();
    return *net;
}

void BM_WriteNetwerkK24(benchmark::State &state)
{
    const TNetwerk &net = Large();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string buffer;
        WriteNetwerkK24(net, buffer);
        bytes = buffer.size();
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["file_bytes"] = static_cast<double>(bytes);
    state.counters["peak_rss_kb"] = PeakRssKilobytes();
}
BENCHMARK(BM_WriteNetwerkK24)->Unit(benchmark::kMillisecond);

// Arg 0: plain save; 1: with read-back verification.
void BM_SaveNetwerk(benchmark::State &state)
{
    const TNetwerk &net = Large();
    const bool verify = state.range(0) != 0;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kelvo_bench_save_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "groot.kln").string();
    for (auto _ : state) {
        if (!SaveNetwerk(net, file, FormatK24, verify)) {
            state.SkipWithError("SaveNetwerk failed");
            break;
        }
    }
    const auto bytes = std::filesystem::exists(file) ? std::filesystem::file_size(file) : 0;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["file_bytes"] = static_cast<double>(bytes);
    state.counters["peak_rss_kb"] = PeakRssKilobytes();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveNetwerk)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
