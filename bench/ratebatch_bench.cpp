// kelvo-rate on 1,000 generated locations of 1 to 6 buried circuits at once, as an engineer
// rates a grid's routes: the program run on the folder with -j 1 and with one thread per
// processor (--format json, the output thrown away), computing the temperatures at the given
// currents and the maximum currents (what a grid operator rates routes for). Reports the
// locations per second, the processor time of all the program's threads (on a busy machine the
// wall-clock time of the threaded run shows how many processors were free; the processor time
// shows the work) and the peak memory, beside a run on the largest location alone: the
// program's start, which every run pays once, and what one location takes in memory.
//
// The same runs on the folder named ten times over (10,000 locations) show how the batch itself
// scales once the start is spread over more work. The five samples named 2,000 times over, on
// one and on four workers, are the batch of real locations of several kinds; with
// KELVO_BENCH_RATE_BEFORE naming another build, that batch is also run by both builds in turns
// within one benchmark (BM_RateSamplesPaired), to compare them side by side.
// The same batch written into a file by -o and by a redirection, side by side in each round,
// shows what -o costs over "> FILE".
//
// Each figure is that of the fastest of the runs (the one least held up by other programs on
// the machine). The run on all processors also gives its speed-up over the run on one thread:
// of the whole run, start included ("speedup"), and of the batch alone, the run on the one
// location subtracted from both ("speedup_batch", with "batch_files_per_s").

#include "bench_util.h"
#include "locationfile/savenetwerk.h"
#include "model/check.h"
#include "model/data.h"
#include "model/kopie.h"
#include "model/nieuw.h"
#include "typelib/leestypen.h"
#include "typelib/zoektype.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace kelvo {
namespace {

constexpr int Locations = 1000;

// A cable type of the shipped library, how its circuits lie, and the range of their currents.
struct Kind {
    const char *type;
    TCableConfig config;
    double minCurrent;
    double maxCurrent;
};

constexpr Kind Kinds[] = {
    {"XLPE 12/20kV 1x240Al/25Cu", cSingleTrefoil, 200.0, 400.0},
    {"XLPE 12/20kV 1x630Al/35Cu", cSingleFlat, 350.0, 650.0},
    {"XLPE 6/10kV 1x240Al/25Cu", cSingleTrefoil, 200.0, 400.0},
    {"XLPE 18/30kV 1x400Al/35Cu", cSingleTrefoil, 250.0, 500.0},
    {"XLPE 12/20kV 3x240Al/16Cu SWA", cThreeCore, 150.0, 300.0},
    {"XLPE 87/150kV 1x1200Al/Pb", cSingleTrefoil, 500.0, 900.0},
};

const TKabeltype &Type(const char *name)
{
    const TKabeltype *type = FindKabeltypeByName(name);
    if (type == nullptr) {
        std::fprintf(stderr, "%s not in %s\n", name, KELVO_SHIPPED_TYPELIB);
        std::exit(1);
    }
    return *type;
}

// Location i: 1 to 6 circuits (i % 6 + 1) of one kind side by side 0.4 to 1 m apart at 0.8 to
// 1.5 m depth, in ground of 0.7 to 1.5 K.m/W at 10 to 20 degC, each with a current of its own;
// every second location of one circuit with partial drying of the soil.
std::unique_ptr<TNetwerk> GeneratedLocation(int i, std::mt19937 &random)
{
    auto uniform = [&random](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    const Kind &kind = Kinds[static_cast<std::size_t>(i) % std::size(Kinds)];
    auto net = NieuwNetwerk();
    TOmgeving &o = *net->Omgeving;
    const int circuits = i % 6 + 1;
    // Partial drying of the soil is computed for one circuit alone.
    o.Lay = circuits == 1 && (i / 6) % 2 == 0 ? lBurriedPartialDrying : lBurriedNoDrying;
    o.ThetaAmb_Ondergronds = uniform(10.0, 20.0);
    o.RhoGround = uniform(0.7, 1.5);
    o.freq = 50.0;
    net->SheetLijst.push_back(CreateSheet(net.get()));
    TSheet *sheet = net->SheetLijst.front().get();
    const double spacing = uniform(400.0, 1000.0);
    const double depth = uniform(800.0, 1500.0);
    for (int c = 0; c < circuits; ++c) {
        auto circuit = CreateCircuit(net.get());
        AddTakPresentatie(*circuit, sheet);
        CopyKabeltype(Type(kind.type), *circuit->Kabeltype);
        circuit->Naam = "Tracé " + std::to_string(i + 1) + "." + std::to_string(c + 1);
        circuit->CableConfig = kind.config;
        circuit->Bonding = bBothEnds;
        circuit->PhaseSequence = psRight;
        circuit->Stroom = std::round(uniform(kind.minCurrent, kind.maxCurrent));
        circuit->ThetaCondMax = 90;
        circuit->Xpos[0] = spacing * c;
        circuit->Depth[0] = depth;
        std::string report;
        if (!CheckCircuit(circuit.get(), o, ckKabelCircuit, report, true)) {
            std::fprintf(stderr, "%s\n", report.c_str());
            std::exit(1);
        }
        net->TakLijst.push_back(std::move(circuit));
    }
    return net;
}

// The folder of the generated locations, written once and removed at the end of the program.
const bench::TempFolder &LocationFolder()
{
    static const bench::TempFolder folder("kelvo_bench_ratebatch_");
    static const bool written = [] {
        TStringList messages;
        ReadTypeFiles(KELVO_SHIPPED_TYPELIB, "", messages);
        std::mt19937 random(73);
        for (int i = 0; i < Locations; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "route_%04d.kln", i + 1);
            if (!SaveNetwerk(*GeneratedLocation(i, random), folder.File(name), FormatK24, true)) {
                std::fprintf(stderr, "cannot write %s\n", name);
                std::exit(1);
            }
        }
        return true;
    }();
    (void)written;
    return folder;
}

struct Run {
    double seconds = 0.0;
    double cpuSeconds = 0.0; // user and system time of all the program's threads
    double peakRssKb = 0.0;
    int status = -1;
};

// Runs kelvo-rate (the program given, else that of KELVO_BENCH_RATE, else this build's) with the
// arguments, its output thrown away (or, when `output` is given, redirected into that file as
// "> FILE" does: opened and emptied in the started process, within the time measured) and its
// messages kept in `messages`.
Run RunRate(const std::vector<std::string> &args, const std::string &messages,
            const std::string &output = {}, const std::string &program = {})
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output.empty()) {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    }
    posix_spawn_file_actions_addopen(&actions, 2, messages.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // Another build of the program (an earlier one, to compare) when KELVO_BENCH_RATE names it.
    const char *other = std::getenv("KELVO_BENCH_RATE");
    const std::string exe = !program.empty()                     ? program
                            : other != nullptr && *other != '\0' ? std::string(other)
                                                                 : std::string(KELVO_RATE_EXE);
    std::vector<std::string> strings{exe};
    strings.insert(strings.end(), args.begin(), args.end());
    std::vector<char *> argv;
    for (auto &s : strings) {
        argv.push_back(s.data());
    }
    argv.push_back(nullptr);
    Run run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return run;
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakRssKb = static_cast<double>(usage.ru_maxrss);
    run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The calculations measured: the temperatures at the circuits' currents, the maximum currents.
constexpr const char *CalculationNames[] = {"temperatures", "max_current"};

std::vector<std::string> CalculationArguments(std::int64_t calculation)
{
    return calculation == 0 ? std::vector<std::string>{}
                            : std::vector<std::string>{"--max-current"};
}

// The fastest run of each calculation on the one location, and on the folder (once and ten
// times over) with one thread.
double OneLocationSeconds[2] = {0.0, 0.0};
double OneThreadSeconds[2][2] = {{0.0, 0.0}, {0.0, 0.0}};

// Runs kelvo-rate as a benchmark's iteration; the fastest of the runs.
Run FastestRun(benchmark::State &state, const std::vector<std::string> &args)
{
    Run fastest;
    for (auto _ : state) {
        const std::string messages = LocationFolder().File("messages.txt");
        const Run run = RunRate(args, messages);
        if (run.status != 0) {
            std::ifstream in(messages);
            std::string line;
            for (int i = 0; i < 10 && std::getline(in, line); ++i) {
                std::fprintf(stderr, "%s\n", line.c_str());
            }
            state.SkipWithError("kelvo-rate failed on the generated locations");
            return fastest;
        }
        state.SetIterationTime(run.seconds);
        if (fastest.status != 0 || run.seconds < fastest.seconds) {
            fastest = run;
        }
    }
    return fastest;
}

// One run on the largest location alone (6 circuits): the program's start, and what one
// location takes in memory.
void BM_RateOneLocation(benchmark::State &state)
{
    const auto calculation = state.range(0);
    std::vector<std::string> args = CalculationArguments(calculation);
    args.insert(args.end(), {"--format", "json", LocationFolder().File("route_0006.kln")});
    const Run run = FastestRun(state, args);
    OneLocationSeconds[calculation] = run.seconds;
    state.SetLabel(CalculationNames[calculation]);
    state.counters["seconds"] = run.seconds;
    state.counters["cpu_s"] = run.cpuSeconds;
    state.counters["peak_rss_kb"] = run.peakRssKb;
}

void BM_RateLocations(benchmark::State &state)
{
    const auto calculation = state.range(0);
    const auto jobs = static_cast<std::int32_t>(state.range(1));
    const auto times = state.range(2); // the folder named once or ten times
    const double locations = static_cast<double>(Locations * times);
    std::vector<std::string> args = CalculationArguments(calculation);
    args.insert(args.end(), {"-j", std::to_string(jobs), "--format", "json"});
    for (std::int64_t t = 0; t < times; ++t) {
        args.push_back(LocationFolder().File(""));
    }
    const Run run = FastestRun(state, args);
    if (run.status != 0) {
        return;
    }
    state.SetLabel(CalculationNames[calculation]);
    state.counters["threads"] = jobs;
    state.counters["locations"] = locations;
    state.counters["seconds"] = run.seconds;
    state.counters["files_per_s"] = locations / run.seconds;
    state.counters["cpu_s"] = run.cpuSeconds;
    state.counters["peak_rss_kb"] = run.peakRssKb;
    const double start = OneLocationSeconds[calculation];
    if (start > 0.0 && run.seconds > start) {
        state.counters["batch_files_per_s"] = (locations - 1) / (run.seconds - start);
    }
    double &oneThread = OneThreadSeconds[calculation][times == 1 ? 0 : 1];
    if (jobs == 1) {
        oneThread = run.seconds;
    } else if (oneThread > 0.0) {
        state.counters["speedup"] = oneThread / run.seconds;
        if (start > 0.0 && run.seconds > start && oneThread > start) {
            state.counters["speedup_batch"] = (oneThread - start) / (run.seconds - start);
        }
    }
}

// The five sample locations of examples/ named 2,000 times over (10,000 locations: a location in
// the sun, one with partial drying, a duct bank with a heat source and a measuring point, three
// circuits heating each other and a changed copy of them), their temperatures as JSON, on one
// and on four workers: the batch as a user runs it on the shipped samples, where reading, the
// calculation, the JSON text and the pipeline each take their share.
constexpr int SampleRepeats = 2000;
constexpr const char *SampleNames[] = {
    "enkel_circuit_in_grond.kln", "drie_circuits_onderlinge_opwarming.kln",
    "drie_circuits_gewijzigd.kln", "buizenblok_warmtebron_meetpunt.kln", "circuit_in_lucht.kln"};

// The samples named SampleRepeats times over, after the arguments.
void AddSamples(std::vector<std::string> &args)
{
    for (int r = 0; r < SampleRepeats; ++r) {
        for (const char *sample : SampleNames) {
            args.push_back(std::string(KELVO_EXAMPLES_DIR) + "/" + sample);
        }
    }
}

void BM_RateSamples(benchmark::State &state)
{
    const auto jobs = static_cast<std::int32_t>(state.range(0));
    std::vector<std::string> args{"-j", std::to_string(jobs), "--format", "json"};
    AddSamples(args);
    const Run run = FastestRun(state, args);
    if (run.status != 0) {
        return;
    }
    const double locations = static_cast<double>(SampleRepeats * std::size(SampleNames));
    state.counters["threads"] = jobs;
    state.counters["locations"] = locations;
    state.counters["seconds"] = run.seconds;
    state.counters["files_per_s"] = locations / run.seconds;
    state.counters["cpu_s"] = run.cpuSeconds;
    state.counters["peak_rss_kb"] = run.peakRssKb;
}

// The samples' batch of this build (or KELVO_BENCH_RATE's) beside another build named by
// KELVO_BENCH_RATE_BEFORE, on one and on four workers: each iteration runs both on the same
// processors, one after the other in turns (each first every other time), and the counters give
// the medians of each build's time and processor time and of the ratios within an iteration (this
// / before: time and processor time), which
// another program's load disturbs far less than two benchmarks run at different times. Pin it
// with taskset to the processors to compare on. Skipped without KELVO_BENCH_RATE_BEFORE.
void BM_RateSamplesPaired(benchmark::State &state)
{
    const char *before = std::getenv("KELVO_BENCH_RATE_BEFORE");
    if (before == nullptr || *before == '\0') {
        state.SkipWithError("KELVO_BENCH_RATE_BEFORE names no other build of kelvo-rate");
        return;
    }
    const auto jobs = static_cast<std::int32_t>(state.range(0));
    std::vector<std::string> args{"-j", std::to_string(jobs), "--format", "json"};
    AddSamples(args);
    const std::string messages = LocationFolder().File("messages.txt");
    std::vector<double> ratios;
    std::vector<double> cpuRatios;
    std::vector<double> seconds;
    std::vector<double> beforeSeconds;
    std::vector<double> cpuSeconds;
    std::vector<double> beforeCpuSeconds;
    bool beforeFirst = false;
    for (auto _ : state) {
        Run now;
        Run then;
        if (beforeFirst) {
            then = RunRate(args, messages, {}, before);
            now = RunRate(args, messages);
        } else {
            now = RunRate(args, messages);
            then = RunRate(args, messages, {}, before);
        }
        beforeFirst = !beforeFirst;
        if (now.status != 0 || then.status != 0) {
            state.SkipWithError("a build of kelvo-rate failed on the samples");
            return;
        }
        state.SetIterationTime(now.seconds);
        ratios.push_back(now.seconds / then.seconds);
        cpuRatios.push_back(now.cpuSeconds / then.cpuSeconds);
        seconds.push_back(now.seconds);
        beforeSeconds.push_back(then.seconds);
        cpuSeconds.push_back(now.cpuSeconds);
        beforeCpuSeconds.push_back(then.cpuSeconds);
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty()           ? 0.0
               : v.size() % 2 == 1 ? v[v.size() / 2]
                                   : 0.5 * (v[v.size() / 2 - 1] + v[v.size() / 2]);
    };
    state.counters["threads"] = jobs;
    state.counters["ratio"] = median(ratios);
    state.counters["cpu_ratio"] = median(cpuRatios);
    state.counters["seconds"] = median(seconds);
    state.counters["before_seconds"] = median(beforeSeconds);
    state.counters["cpu_s"] = median(cpuSeconds);
    state.counters["before_cpu_s"] = median(beforeCpuSeconds);
}

// The same batch of 10,000 sample locations with its results going into a file: by a redirection
// ("> FILE") and by -o FILE (written beside the file and renamed over it when the run ends, after
// every location it reads was checked against it), the two run one after the other in each
// round, on the same processors, the file there from the round before as a script finds it.
// Reports the median times and the medians of the rounds' ratios of -o to the redirection, of
// the time and of the processor time (which other programs on the machine disturb less).
void BM_RateOutputFile(benchmark::State &state)
{
    const auto jobs = static_cast<std::int32_t>(state.range(0));
    std::vector<std::string> args{"-q", "-j", std::to_string(jobs), "--format", "json"};
    AddSamples(args);
    const std::string messages = LocationFolder().File("messages.txt");
    const std::string redirected = LocationFolder().File("redirected.json");
    const std::string named = LocationFolder().File("named.json");
    std::vector<std::string> withOutput = args;
    withOutput.insert(withOutput.begin(), {"-o", named});
    std::vector<double> redirect;
    std::vector<double> output;
    std::vector<double> ratio;
    std::vector<double> cpuRatio;
    for (auto _ : state) {
        // The order alternates, so that neither always runs on a cache the other warmed.
        const bool first = redirect.size() % 2 == 0;
        Run a;
        Run b;
        if (first) {
            a = RunRate(args, messages, redirected);
            b = RunRate(withOutput, messages);
        } else {
            b = RunRate(withOutput, messages);
            a = RunRate(args, messages, redirected);
        }
        if (a.status != 0 || b.status != 0) {
            state.SkipWithError("kelvo-rate failed on the samples");
            return;
        }
        state.SetIterationTime(a.seconds + b.seconds);
        redirect.push_back(a.seconds);
        output.push_back(b.seconds);
        ratio.push_back(b.seconds / a.seconds);
        cpuRatio.push_back(b.cpuSeconds / a.cpuSeconds);
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["threads"] = jobs;
    state.counters["redirect_s"] = median(redirect);
    state.counters["output_s"] = median(output);
    state.counters["ratio"] = median(ratio);
    state.counters["cpu_ratio"] = median(cpuRatio);
}

// Both calculations, each on one thread and then (when there are several) on every processor,
// on the folder once and then ten times over.
void Threads(benchmark::internal::Benchmark *b)
{
    for (const std::int64_t times : {1, 10}) {
        for (std::int64_t calculation = 0; calculation < 2; ++calculation) {
            b->Args({calculation, 1, times});
            if (UsableCpuCount() > 1) {
                b->Args({calculation, UsableCpuCount(), times});
            }
        }
    }
}

// The one location first: the runs on the folder subtract its time.
BENCHMARK(BM_RateOneLocation)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RateSamples)
    ->Arg(1)
    ->Arg(4)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RateSamplesPaired)
    ->Arg(1)
    ->Arg(4)
    ->Iterations(15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RateOutputFile)
    ->Arg(1)
    ->Arg(4)
    ->Iterations(11)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_RateLocations)
    ->Apply(Threads)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

} // namespace
} // namespace kelvo

int main(int argc, char **argv)
{
    return kelvo::bench::RunRegisteredBenchmarks(argc, argv);
}
