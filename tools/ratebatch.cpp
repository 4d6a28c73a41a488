#include "ratebatch.h"

#include "base/utils.h"
#include "base/vertaal.h"
#include "driver_util.h"

#if defined(__SANITIZE_THREAD__)
#define KELVO_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define KELVO_TSAN 1
#endif
#endif
#ifdef KELVO_TSAN
#include <sanitizer/tsan_interface.h>
#endif

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <oneapi/tbb/global_control.h>
#include <oneapi/tbb/parallel_pipeline.h>
#include <oneapi/tbb/task_arena.h>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace kelvo::ratebatch {

namespace {

namespace fs = std::filesystem;

// An entry of a folder that is a location to read: named *.kln (in any case), not hidden, and
// no folder, FIFO, socket or device (reading a FIFO would wait for ever). A symbolic link that
// leads nowhere, or round in a loop, counts: reading it says why it cannot be read. `identity`
// is what the one look at it found.
bool IsLocationFile(const fs::directory_entry &entry, FileIdentity &identity)
{
    const std::string name = entry.path().filename().string();
    if (name.empty() || name[0] == '.' ||
        LowerCaseText(entry.path().extension().string()) != ".kln") {
        return false;
    }
    identity = IdentityOf(entry.path().string());
    return !identity.Exists || identity.Regular;
}

void WriteOut(std::string_view text)
{
    driver::WriteChecked(text);
}

// The text for the output gathered into pieces of about this size before it is written: a
// stream writes its buffer (4 KiB to a pipe or /dev/null) with one system call each, which a
// batch of thousands of locations of a few kilobytes each pays thousands of times.
constexpr std::size_t OutputPiece = 64 * 1024;

// The output of a batch in pieces of OutputPiece, in the order it is given; to a terminal as it
// comes. Its first text is written at once, so that output that cannot be written (a full
// device) ends the run before the locations are calculated for nothing.
class GatheredOutput {
public:
    GatheredOutput() : m_gather(::isatty(::fileno(driver::Output().File)) != 1)
    {
        if (m_gather) {
            m_text.reserve(2 * OutputPiece);
        }
    }

    void Add(std::string_view text)
    {
        if (!m_gather) {
            WriteOut(text);
            return;
        }
        m_text += text;
        if (m_text.size() >= OutputPiece || !m_written) {
            Write();
        }
    }

    // Writes what was gathered, also before messages go to standard error.
    void Write()
    {
        if (!m_text.empty()) {
            WriteOut(m_text);
            m_text.clear();
            m_written = true;
        }
    }

private:
    bool m_gather;
    bool m_written = false;
    std::string m_text;
};

// What the pipeline's library hands from thread to thread (a location's results, the turn of a
// stage that runs one at a time) is handed over in code the thread sanitizer does not see:
// these tell it.
void HandOver([[maybe_unused]] void *what)
{
#ifdef KELVO_TSAN
    __tsan_release(what);
#endif
}

void TakeOver([[maybe_unused]] void *what)
{
#ifdef KELVO_TSAN
    __tsan_acquire(what);
#endif
}

// Hands over what a stage did, also when it ends by an exception: the pipeline returns (or throws)
// only when every stage has ended, which the thread that ran it takes over from `done`.
class StageEnd {
public:
    explicit StageEnd(int &done) : m_done(done) {}
    ~StageEnd() { HandOver(&m_done); }
    StageEnd(const StageEnd &) = delete;
    StageEnd &operator=(const StageEnd &) = delete;

private:
    int &m_done;
};

} // namespace

#ifdef KELVO_TSAN
// The library's own memory and comparisons, and the pipeline's own members read at the top of a
// stage (written before the library handed the stage to a thread), it synchronises in code the
// sanitizer does not see: they are not reported as races. Ours, in the stages, are.
extern "C" const char *__tsan_default_suppressions()
{
    return "called_from_lib:libtbb.so\n"
           "race_top:oneapi/tbb/detail/_pipeline_filters.h\n";
}
#endif

namespace {

// The progress line on standard error, drawn a few times a second at most.
class ProgressLine {
public:
    ProgressLine(bool shown, std::size_t count, const std::function<Clock::time_point()> &now)
        : m_shown(shown), m_count(count), m_now(now)
    {
    }

    // Draws the line when it is due (or `always`), with the locations calculated so far.
    void Show(std::size_t calculated, bool always)
    {
        if (!m_shown) {
            return;
        }
        const Clock::time_point now = m_now();
        if (!always && m_drawn && now - m_last < ProgressInterval) {
            return;
        }
        m_last = now;
        m_drawn = true;
        const std::string line = "\r" + vertaal("kelvo-rate", "Berekend") + ": " +
                                 std::to_string(calculated) + " " + vertaal("kelvo-rate", "van") +
                                 " " + std::to_string(m_count) + " " +
                                 vertaal("kelvo-rate", "locaties") + "\033[K";
        std::fputs(line.c_str(), stderr);
        std::fflush(stderr);
    }

    // Clears the line (before messages, and at the end); true when it was there.
    bool Clear()
    {
        if (!m_shown || !m_drawn) {
            return false;
        }
        std::fputs("\r\033[K", stderr);
        m_drawn = false;
        return true;
    }

private:
    bool m_shown;
    std::size_t m_count;
    const std::function<Clock::time_point()> &m_now;
    bool m_drawn = false;
    Clock::time_point m_last{};
};

using Results = std::unique_ptr<rateoutput::LocationResults>;

// Calculates one entry into its results on this thread; an exception of the calculation fails
// the location and no other.
Results Calculate(const Entry &entry, const Options &options,
                  const std::function<int(const std::string &file)> &calculate)
{
    auto results = std::make_unique<rateoutput::LocationResults>();
    results->File = entry.File;
    results->Structured = options.Structured;
    if (!entry.Problem.empty()) {
        results->Messages.push_back(driver::ShownText(entry.Problem));
        results->Code = driver::ExitFailed;
        return results;
    }
    driver::CurrentSink = results.get();
    rateoutput::CurrentResults = results.get();
    try {
        results->Code = calculate(entry.File);
    } catch (const driver::WriteFailed &) {
        driver::CurrentSink = nullptr;
        rateoutput::CurrentResults = nullptr;
        throw;
    } catch (const std::exception &e) {
        results->Messages.push_back(driver::ShownText(e.what()));
        results->Code = driver::ExitFailed;
    } catch (...) {
        results->Messages.push_back(vertaal("kelvo-rate", "Onbekende fout") + ".");
        results->Code = driver::ExitFailed;
    }
    driver::CurrentSink = nullptr;
    rateoutput::CurrentResults = nullptr;
    return results;
}

} // namespace

std::vector<Entry> ExpandLocations(const std::vector<std::string> &names)
{
    std::vector<Entry> entries;
    for (const std::string &name : names) {
        struct stat st {};
        const bool found = ::stat(name.c_str(), &st) == 0;
        if (!found || !S_ISDIR(st.st_mode)) {
            FileIdentity identity;
            if (found) {
                identity = {true, S_ISREG(st.st_mode), st.st_dev, st.st_ino};
            }
            entries.push_back({name, {}, identity});
            continue;
        }
        std::vector<std::pair<std::string, FileIdentity>> files;
        std::error_code ec;
        for (const auto &entry : fs::directory_iterator(name, ec)) {
            if (FileIdentity identity; IsLocationFile(entry, identity)) {
                files.emplace_back(entry.path().string(), identity);
            }
        }
        std::sort(files.begin(), files.end(),
                  [](const auto &a, const auto &b) { return a.first < b.first; });
        if (ec) {
            entries.push_back({name, vertaal("kelvo-rate", "Map niet te lezen") + ": " + name +
                                         " (" + ec.message() + ")."});
        } else if (files.empty()) {
            entries.push_back({name, vertaal("kelvo-rate", "Geen locatiebestanden (.kln) in") +
                                         " " + name + "."});
        }
        for (auto &[file, identity] : files) {
            entries.push_back({std::move(file), {}, identity});
        }
    }
    return entries;
}

bool NamesSeveral(const std::vector<std::string> &names)
{
    return names.size() > 1 || (names.size() == 1 && driver::IsFolder(names.front()));
}

std::int32_t ThreadsFor(std::int32_t jobs, std::size_t count)
{
    if (count <= 1 || jobs <= 1) {
        return 1;
    }
    return static_cast<std::int32_t>(std::min<std::size_t>(static_cast<std::size_t>(jobs), count));
}

int Run(const std::vector<Entry> &entries, const Options &options, std::int32_t threads,
        rateoutput::Writer &writer, const std::function<int(const std::string &file)> &calculate)
{
    const std::size_t count = entries.size();
    const bool tsv = !options.Structured;
    std::atomic<std::size_t> calculated{0};
    int status = driver::ExitOk;
    ProgressLine progress(options.Progress && count > ProgressAbove, count, options.Now);

    // Writes one location: in the table form its heading first (flushed, so that its messages
    // follow it also where both streams go to one terminal), then its messages on standard
    // error, then its results.
    GatheredOutput out;
    auto write = [&](const rateoutput::LocationResults &r) {
        std::string text = writer.Separator();
        if (tsv) {
            text += writer.Heading(r);
        }
        if (!r.Messages.empty()) {
            out.Add(text);
            out.Write();
            driver::FlushChecked();
            text.clear();
            progress.Clear();
            for (const std::string &message : r.Messages) {
                const std::string line =
                    (options.NameMessages ? driver::ShownText(r.File) + ": " : std::string()) +
                    message + "\n";
                std::fputs(line.c_str(), stderr);
            }
            std::fflush(stderr);
            progress.Show(calculated.load(), true);
        }
        out.Add(text);
        out.Add(r.Text);
        status = std::max(status, r.Code);
        progress.Show(calculated.load(), false);
    };

    // One location calculated, its text made and what it was made of dropped, so that only the
    // writing waits for the others.
    auto calculateAt = [&](std::size_t index) {
        Results results = Calculate(entries[index], options, calculate);
        results->Text = writer.Location(*results);
        results->Out.clear();
        results->Out.shrink_to_fit();
        results->Circuits = {};
        results->Series.reset();
        ++calculated;
        return results;
    };

    out.Add(writer.Begin());
    int stagesDone = 0; // what every stage did, taken over when the pipeline has ended
    // The results of each location, from its calculation to its writing, for several workers;
    // a token of the pipeline is the location's index. They outlive the pipeline's end by an
    // error: only the handler, once it has taken over what the stages did, may free them.
    std::vector<Results> slots;
    try {
        if (threads <= 1) {
            // One worker: the locations one after the other on this thread, without starting
            // the task scheduler (its start costs a single location's run a fifth of its time).
            for (std::size_t index = 0; index < count; ++index) {
                write(*calculateAt(index));
            }
        } else {
            slots.resize(count);
            std::size_t next = 0;
            int readTurn = 0; // the turns of the stages that run one at a time
            int writeTurn = 0;
            // As many threads as asked for, also more than the machine has processors.
            const int concurrency = threads;
            tbb::global_control allowed(tbb::global_control::max_allowed_parallelism,
                                        static_cast<std::size_t>(concurrency));
            tbb::task_arena arena(concurrency);
            arena.execute([&] {
                tbb::parallel_pipeline(
                    ResultsAhead(static_cast<std::size_t>(concurrency)),
                    // The next location, in the order given.
                    tbb::make_filter<void, std::size_t>(tbb::filter_mode::serial_in_order,
                                                        [&](tbb::flow_control &control) {
                                                            const StageEnd end(stagesDone);
                                                            TakeOver(&readTurn);
                                                            const std::size_t index =
                                                                next < count ? next++ : count;
                                                            if (index == count) {
                                                                control.stop();
                                                            }
                                                            HandOver(&readTurn);
                                                            return index;
                                                        }) &
                        // Its calculation and its text, on any thread.
                        tbb::make_filter<std::size_t, std::size_t>(
                            tbb::filter_mode::parallel,
                            [&](std::size_t index) {
                                const StageEnd end(stagesDone);
                                slots[index] = calculateAt(index);
                                HandOver(&slots[index]);
                                return index;
                            }) &
                        // Its output, in the order given.
                        tbb::make_filter<std::size_t, void>(
                            tbb::filter_mode::serial_in_order, [&](std::size_t index) {
                                const StageEnd end(stagesDone);
                                TakeOver(&writeTurn);
                                TakeOver(&slots[index]);
                                const Results results = std::move(slots[index]);
                                write(*results);
                                HandOver(&writeTurn);
                            }));
            });
            // What the last writing left (the status, the progress line) is this thread's again.
            TakeOver(&writeTurn);
            TakeOver(&stagesDone);
        }
    } catch (const driver::WriteFailed &) {
        TakeOver(&stagesDone);
        progress.Clear();
        throw;
    } catch (const std::exception &e) {
        TakeOver(&stagesDone);
        // What was written before the error goes out as it would have without the gathering.
        out.Write();
        progress.Clear();
        std::fprintf(stderr, "%s\n",
                     (vertaal("kelvo-rate", "De run is afgebroken") + ": " + e.what()).c_str());
        return driver::ExitBroken;
    }
    if (progress.Clear()) {
        std::fflush(stderr);
    }
    out.Add(writer.End());
    out.Write();
    driver::FlushChecked();
    return status;
}

} // namespace kelvo::ratebatch
