#pragma once

// Small helpers shared by the benchmark programs.

#include "base/threadutils.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <malloc.h>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <unistd.h>

namespace kelvo::bench {

// The peak resident memory of this process so far.
inline double PeakRssKilobytes()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss); // kilobytes on Linux
}

// A line "Name:   N kB" of /proc/self/status as kilobytes; 0 when it cannot be read.
inline double ProcStatusKilobytes(std::string_view name)
{
    std::FILE *status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) {
        return 0.0;
    }
    char line[256];
    double kb = 0.0;
    while (std::fgets(line, sizeof line, status) != nullptr) {
        const std::string_view l = line;
        if (l.starts_with(name) && l.size() > name.size() && l[name.size()] == ':') {
            kb = std::strtod(line + name.size() + 1, nullptr);
            break;
        }
    }
    std::fclose(status);
    return kb;
}

// The peak resident memory of a piece of work: how far the resident memory rose above what it
// was when the work began, in kilobytes (the peak is set back to the present before the work).
// 0 where the system cannot set it back. The memory the allocator keeps from earlier work is given
// back first, so that the work's own memory counts however often it runs.
template <typename Work> double PeakRssRiseKilobytes(Work work)
{
    ::malloc_trim(0);
    std::FILE *clear = std::fopen("/proc/self/clear_refs", "w");
    const bool reset = clear != nullptr && std::fputs("5", clear) >= 0;
    if (clear != nullptr) {
        std::fclose(clear);
    }
    const double before = ProcStatusKilobytes("VmRSS");
    work();
    return reset ? ProcStatusKilobytes("VmHWM") - before : 0.0;
}

// A folder of its own under the system's temporary folder, removed with everything in it when
// the object goes.
class TempFolder {
public:
    explicit TempFolder(const std::string &prefix)
        : path_(std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(path_);
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;

    std::string File(const std::string &name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Work whose instructions can be counted: a factory that prepares it (outside the count) and
// returns the call to count.
using CountedWork = std::function<std::function<void()>()>;

inline std::map<std::string, CountedWork> &CountableWork()
{
    static std::map<std::string, CountedWork> work;
    return work;
}

// Makes `name` countable with --count=name (see RunRegisteredBenchmarks).
inline void Countable(const std::string &name, CountedWork work)
{
    CountableWork()[name] = std::move(work);
}

// The calls that an instruction count measures; kept out of line so that callgrind can collect
// exactly these with --toggle-collect.
[[gnu::noinline]] inline void CountedCalls(const std::function<void()> &call, std::int64_t calls)
{
    for (std::int64_t i = 0; i < calls; ++i) {
        call();
    }
    asm volatile("" ::: "memory");
}

// The value of an option "--name=value" taken out of the arguments, or nothing.
inline std::optional<std::string> TakeOption(int &argc, char **argv, std::string_view name)
{
    std::optional<std::string> value;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.size() > name.size() + 3 && arg.substr(0, 2) == "--" &&
            arg.substr(2, name.size()) == name && arg[name.size() + 2] == '=') {
            value = std::string(arg.substr(name.size() + 3));
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return value;
}

// The body of main() for a program whose benchmarks are registered at run time (and, with
// `registered`, by the BENCHMARK macros). Besides Google Benchmark's options it takes
//   --threads=N  the thread pools get N workers, as KELVO_THREADS=N gives them;
//   --count=NAME [--calls=N]  no benchmark: the work NAME stands for (see Countable) is prepared,
//     run once, then run N times (100 unless given) inside CountedCalls. Under callgrind,
//       valgrind --tool=callgrind --toggle-collect='kelvo::bench::CountedCalls*'
//         PROGRAM --count=NAME --calls=N
//     collects the instructions of those N calls only; --count=list names the countable work.
// `prepare` runs after the options are read and before anything is measured.
inline int RunRegisteredBenchmarks(int argc, char **argv, const std::function<void()> &prepare = {})
{
    if (const auto threads = TakeOption(argc, argv, "threads")) {
        const std::int32_t n = ThreadCountOverride(threads->c_str());
        if (n < 1) {
            std::fprintf(stderr, "--threads needs a number from 1 to 1024\n");
            return 2;
        }
        SetDefaultPoolMaxWorkerThreads(n);
    }
    const auto count = TakeOption(argc, argv, "count");
    const auto calls = TakeOption(argc, argv, "calls");
    if (prepare) {
        prepare();
    }
    if (count) {
        const auto found = CountableWork().find(*count);
        if (found == CountableWork().end()) {
            for (const auto &[name, work] : CountableWork()) {
                std::printf("%s\n", name.c_str());
            }
            return *count == "list" ? 0 : 2;
        }
        const std::int64_t n = calls ? std::strtoll(calls->c_str(), nullptr, 10) : 100;
        if (n < 1) {
            std::fprintf(stderr, "--calls needs a positive number\n");
            return 2;
        }
        const std::function<void()> call = found->second();
        call();
        CountedCalls(call, n);
        std::printf("%s: %lld calls counted\n", count->c_str(), static_cast<long long>(n));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace kelvo::bench
