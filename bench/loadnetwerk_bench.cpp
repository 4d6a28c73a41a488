// Reading a large location: from bytes in memory and from a file, with the peak memory of the
// process and the allocations of one read; a location after many blank lines from a file and
// from a pipe, with the memory one read takes; each read can be counted in instructions too
// (--count=NAME, see bench_util.h).

#include "allocation_counter.h"
#include "bench_util.h"
#include "largelocation.h"
#include "locationfile/loadnetwerk.h"
#include "locationfile/locationstart.h"
#include "locationfile/savek24.h"
#include "model/nieuw.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <fstream>
#include <map>
#include <thread>
#include <unistd.h>

namespace {

using namespace kelvo;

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
    state.counters["peak_rss_kb"] = bench::PeakRssKilobytes();
}

// Reads the location anew in every iteration with `read(net, messages)`, which returns the
// result of the read; the allocations of the reads alone are counted.
template <typename Read> void ReadRepeatedly(benchmark::State &state, std::size_t bytes, Read read)
{
    std::unique_ptr<TNetwerk> net;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        net = NieuwNetwerk();
        state.ResumeTiming();
        TStringList messages;
        const std::uint64_t before = bench::Allocations();
        const std::int32_t result = read(*net, messages);
        allocations += bench::Allocations() - before;
        if (result != lnGelezen) {
            state.SkipWithError("the large location did not read cleanly");
            break;
        }
        benchmark::DoNotOptimize(net.get());
    }
    Report(state, bytes, allocations, *net);
}

void BM_LoadNetwerkFromBytes(benchmark::State &state)
{
    const std::string &text = LargeFile(static_cast<std::int32_t>(state.range(0)));
    ReadRepeatedly(state, text.size(), [&text](TNetwerk &net, TStringList &messages) {
        return LoadNetwerkFromBytes(net, text, "", messages);
    });
}
BENCHMARK(BM_LoadNetwerkFromBytes)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_LoadNetwerkFile(benchmark::State &state)
{
    const std::string &text = LargeFile(1000);
    const bench::TempFolder folder("kelvo_bench_load_");
    const std::string file = folder.File("groot.kln");
    std::ofstream(file, std::ios::binary) << text;
    ReadRepeatedly(state, text.size(), [&file](TNetwerk &net, TStringList &messages) {
        return LoadNetwerk(net, file, messages);
    });
}
BENCHMARK(BM_LoadNetwerkFile)->Unit(benchmark::kMillisecond);

// A duct bank location whose circuits all lie outside the bank, as a copied file may hold them
// (the sample's first circuit copied to X 100000): the reader moves each into the bank, on to the
// nearest place clear of the others while there is one (the bank has room for a few), and tells
// the first of these moves with what each now overlaps. Reading stays linear in the file: the
// time per circuit must not grow with the number of circuits. arg: number of circuits.
const std::string &AllMovedFile(std::int32_t circuits)
{
    static std::map<std::int32_t, std::string> files;
    std::string &text = files[circuits];
    if (text.empty()) {
        std::ifstream in(KELVO_EXAMPLES_DIR "/buizenblok_warmtebron_meetpunt.kln",
                         std::ios::binary);
        const std::string sample((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
        // The first circuit's three records, at X 100000 and renumbered for each copy.
        const std::size_t section = sample.find("[CIRCUIT]");
        const std::size_t first = sample.find("#1 1 ", section);
        const std::size_t second = sample.find("#1 2 ", first);
        const std::size_t end = sample.find("[]", second);
        if (section == std::string::npos || second == std::string::npos ||
            end == std::string::npos) {
            return text;
        }
        std::string records = sample.substr(first, second - first);
        const std::size_t x = records.find("-250 1200");
        records.replace(x, 4, "100000");
        text = sample.substr(0, first);
        for (std::int32_t nr = 1; nr <= circuits; ++nr) {
            text += "#1 " + std::to_string(nr) + records.substr(4);
        }
        text += sample.substr(end);
    }
    return text;
}

void BM_LoadNetwerkAllMoved(benchmark::State &state)
{
    const std::string &text = AllMovedFile(static_cast<std::int32_t>(state.range(0)));
    if (text.empty()) {
        state.SkipWithError("the sample location was not found");
        return;
    }
    ReadRepeatedly(state, text.size(), [&text](TNetwerk &net, TStringList &messages) {
        TStringList warnings;
        return LoadNetwerkFromBytes(net, text, "", messages, warnings);
    });
    state.counters["seconds_per_circuit"] = benchmark::Counter(
        static_cast<double>(state.range(0)),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadNetwerkAllMoved)
    ->Arg(1600)
    ->Arg(3200)
    ->Arg(6400)
    ->Arg(12800)
    ->Unit(benchmark::kMillisecond);

// Whether a file is a location (what no output may write over), for a location after N MB of
// blank lines, which the reader passes over: the file is read in steps of a fixed size, each
// looked at once and let go, so the time grows linearly with N and what is held does not grow
// (peak_rise_kb: how far the resident memory rose during one look).
void BM_HoldsLocationAfterBlankLines(benchmark::State &state)
{
    const bench::TempFolder folder("kelvo_bench_holds_");
    const std::string file = folder.File("leeg_begin.kln");
    {
        std::ofstream out(file, std::ios::binary);
        const std::string blank(1 << 20, '\n');
        for (std::int64_t i = 0; i < state.range(0); ++i) {
            out << blank;
        }
        out << LargeFile(100);
    }
    double rise = 0.0;
    for (auto _ : state) {
        bool holds = false;
        rise = std::max(rise, bench::PeakRssRiseKilobytes([&] { holds = HoldsLocation(file); }));
        if (!holds) {
            state.SkipWithError("the location was not recognised");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * (1 << 20));
    state.counters["peak_rise_kb"] = rise;
}
BENCHMARK(BM_HoldsLocationAfterBlankLines)
    ->Arg(5)
    ->Arg(20)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond);

// A location after N MiB of blank lines, which the reader passes over: read from a file and from a
// pipe (as standard input is), with how far the resident memory rises during one read, per byte
// of the file: the text itself and little more (the model of the location is small). arg: N.
const std::string &AfterBlankLines(std::int64_t mebibytes)
{
    static std::map<std::int64_t, std::string> texts;
    std::string &text = texts[mebibytes];
    if (text.empty()) {
        text.assign(static_cast<std::size_t>(mebibytes) << 20, '\n');
        text += LargeFile(100);
    }
    return text;
}

void ReportRise(benchmark::State &state, std::size_t bytes, double riseKb)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["file_bytes"] = static_cast<double>(bytes);
    state.counters["peak_rise_per_file_byte"] = riseKb * 1024.0 / static_cast<double>(bytes);
}

void BM_LoadNetwerkAfterBlankLines(benchmark::State &state)
{
    const std::string &text = AfterBlankLines(state.range(0));
    const bench::TempFolder folder("kelvo_bench_blank_");
    const std::string file = folder.File("leeg_begin.kln");
    std::ofstream(file, std::ios::binary) << text;
    double rise = 0.0;
    for (auto _ : state) {
        auto net = NieuwNetwerk();
        TStringList messages;
        std::int32_t result = lnNietGelezen;
        rise = std::max(
            rise, bench::PeakRssRiseKilobytes([&] { result = LoadNetwerk(*net, file, messages); }));
        if (result != lnGelezen) {
            state.SkipWithError("the location did not read cleanly");
            break;
        }
    }
    ReportRise(state, text.size(), rise);
}
BENCHMARK(BM_LoadNetwerkAfterBlankLines)->Arg(20)->Unit(benchmark::kMillisecond);

void BM_LoadNetwerkFromPipeAfterBlankLines(benchmark::State &state)
{
    const std::string &text = AfterBlankLines(state.range(0));
    double rise = 0.0;
    for (auto _ : state) {
        int ends[2];
        if (::pipe(ends) != 0) {
            state.SkipWithError("no pipe");
            break;
        }
        std::thread writer([&text, out = ends[1]] {
            std::size_t done = 0;
            while (done < text.size()) {
                const ssize_t n = ::write(out, text.data() + done, text.size() - done);
                if (n <= 0) {
                    break;
                }
                done += static_cast<std::size_t>(n);
            }
            ::close(out);
        });
        auto net = NieuwNetwerk();
        TStringList messages;
        DescriptorRead read = DescriptorRead::Read;
        std::int32_t result = lnNietGelezen;
        rise = std::max(rise, bench::PeakRssRiseKilobytes([&] {
                            result = LoadNetwerkFromDescriptor(*net, ends[0], messages, read);
                        }));
        writer.join();
        ::close(ends[0]);
        if (result != lnGelezen) {
            state.SkipWithError("the location did not read cleanly");
            break;
        }
    }
    ReportRise(state, text.size(), rise);
}
BENCHMARK(BM_LoadNetwerkFromPipeAfterBlankLines)->Arg(20)->Unit(benchmark::kMillisecond);

// Instruction counts (--count=NAME): reading the 1,000 circuits from bytes and from a file.
void RegisterCountable()
{
    bench::Countable("LoadNetwerkFromBytes/1000", [] {
        const std::string &text = LargeFile(1000);
        return [&text] {
            auto net = NieuwNetwerk();
            TStringList messages;
            LoadNetwerkFromBytes(*net, text, "", messages);
        };
    });
    bench::Countable("LoadNetwerkFile/1000", [] {
        static const bench::TempFolder folder("kelvo_bench_load_");
        static const std::string file = folder.File("groot.kln");
        std::ofstream(file, std::ios::binary) << LargeFile(1000);
        return [] {
            auto net = NieuwNetwerk();
            TStringList messages;
            LoadNetwerk(*net, file, messages);
        };
    });
}

} // namespace

int main(int argc, char **argv)
{
    RegisterCountable();
    return kelvo::bench::RunRegisteredBenchmarks(argc, argv);
}
