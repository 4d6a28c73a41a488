// Composing and saving a large location; each can be counted in instructions too (--count=NAME,
// see bench_util.h).

#include "bench_util.h"
#include "editing/locationcontroller.h"
#include "largelocation.h"
#include "locationfile/savek24.h"
#include "locationfile/savenetwerk.h"
#include "model/opties.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

using namespace kelvo;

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
    state.counters["peak_rss_kb"] = bench::PeakRssKilobytes();
}
BENCHMARK(BM_WriteNetwerkK24)->Unit(benchmark::kMillisecond);

// Arg 0: plain save; 1: with read-back verification. Timed by the clock on the wall: a save
// waits for the disk, which takes no processor time.
void BM_SaveNetwerk(benchmark::State &state)
{
    const TNetwerk &net = Large();
    const bool verify = state.range(0) != 0;
    const bench::TempFolder folder("kelvo_bench_save_");
    const std::string file = folder.File("groot.kln");
    for (auto _ : state) {
        if (!SaveNetwerk(net, file, FormatK24, verify)) {
            state.SkipWithError("SaveNetwerk failed");
            break;
        }
    }
    const auto bytes = std::filesystem::exists(file) ? std::filesystem::file_size(file) : 0;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["file_bytes"] = static_cast<double>(bytes);
    state.counters["peak_rss_kb"] = bench::PeakRssKilobytes();
}
BENCHMARK(BM_SaveNetwerk)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// NOT a safe save, only to show the share of the flushes in the save above: the same save
// (composed, written beside the file, backup, renames) with the flushes to the disk left out.
void BM_SaveNetwerkWithoutFlush(benchmark::State &state)
{
    const TNetwerk &net = Large();
    const bench::TempFolder folder("kelvo_bench_save_noflush_");
    const std::string file = folder.File("groot.kln");
    SafeFileSystemCalls calls = SystemFileCalls();
    calls.Fsync = [](int) { return 0; };
    for (auto _ : state) {
        std::string buffer;
        WriteNetwerkK24(net, buffer);
        std::string reason;
        std::string backupProblem;
        if (!ReplaceFileContent(file, buffer, false, reason, backupProblem, true, &calls)) {
            state.SkipWithError("the save failed");
            break;
        }
    }
    const auto bytes = std::filesystem::exists(file) ? std::filesystem::file_size(file) : 0;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveNetwerkWithoutFlush)->Unit(benchmark::kMillisecond)->UseRealTime();

// Instruction counts (--count=NAME): composing the file, and the whole save.
void RegisterCountable()
{
    bench::Countable("WriteNetwerkK24", [] {
        return [] {
            std::string buffer;
            WriteNetwerkK24(Large(), buffer);
            benchmark::DoNotOptimize(buffer.data());
        };
    });
    bench::Countable("SaveNetwerk", [] {
        static const bench::TempFolder folder("kelvo_bench_save_");
        static const std::string file = folder.File("groot.kln");
        return [] { SaveNetwerk(Large(), file, FormatK24, false); };
    });
}

// One tick of a location window's backup timer with a change to write: the 1,000-circuit
// location saved as its timed backup.
void BM_TimedBackup(benchmark::State &state)
{
    const bench::TempFolder folder("kelvo_bench_backup_");
    GlobalOptions->Dir_Backup = folder.File("");
    LocationController window{LocationContext{}};
    window.FormCreate();
    window.Netwerk = MakeLargeLocation();
    window.SetCaption("Groot");
    for (auto _ : state) {
        window.BackupModified = true;
        window.BackupTimerTimer();
        if (window.BackupModified) {
            state.SkipWithError("the backup was not written");
            break;
        }
    }
    const std::string &file = window.BackupFileNaam();
    const auto bytes = std::filesystem::exists(file) ? std::filesystem::file_size(file) : 0;
    state.counters["file_bytes"] = static_cast<double>(bytes);
    TimedBackupFiles.clear();
}
BENCHMARK(BM_TimedBackup)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    RegisterCountable();
    return kelvo::bench::RunRegisteredBenchmarks(argc, argv);
}
