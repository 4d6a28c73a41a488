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
#include <dirent.h>
#include <exception>
#include <filesystem>
#include <memory>
#include <new>
#include <oneapi/tbb/global_control.h>
#include <oneapi/tbb/parallel_pipeline.h>
#include <oneapi/tbb/task_arena.h>
#include <optional>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <unordered_map>
#include <utility>

namespace kelvo::ratebatch {

namespace {

namespace fs = std::filesystem;

// An entry of a folder that is a location to read: named *.kln (in any case), not hidden, and
// no folder, FIFO, socket or device (reading a FIFO would wait for ever). A symbolic link that
// leads nowhere, or round in a loop, counts: reading it says why it cannot be read. The kind of
// an entry that is no link comes with the folder's listing; only a link (or an entry of a file
// system that does not say) costs a status call.
bool IsLocationFile(const fs::directory_entry &entry)
{
    const std::string name = entry.path().filename().string();
    if (name.empty() || name[0] == '.' ||
        LowerCaseText(entry.path().extension().string()) != ".kln") {
        return false;
    }
    std::error_code ec;
    if (!entry.is_symlink(ec) && !ec) {
        const bool regular = entry.is_regular_file(ec);
        if (!ec) {
            return regular;
        }
    }
    const fs::file_status status = entry.status(ec);
    if (ec || status.type() == fs::file_type::not_found) {
        return true;
    }
    return status.type() == fs::file_type::regular;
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
    } catch (const std::bad_alloc &) {
        // Out of memory is the run's, not the location's: the run breaks off (status 4).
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

namespace {

// The kind of a folder's entries that its listing gives (no status call each): a regular file or
// a folder; anything else (a link, a device, an entry of a file system that does not say) is
// left to a status call.
enum class Listed : unsigned char { Unknown, File, Folder };

// The names of one folder among those given: where in the list each stands.
struct FolderNames {
    std::vector<std::size_t> Indexes;
};

// A name split at its last '/': the folder it lies in ("." without one, "/" at the root) and its
// own name; nothing when the name ends in '/' or is "." or "..", which a listing does not show.
std::optional<std::pair<std::string_view, std::string_view>> FolderAndName(std::string_view name)
{
    const std::size_t slash = name.rfind('/');
    const std::string_view own = slash == std::string_view::npos ? name : name.substr(slash + 1);
    if (own.empty() || own == "." || own == "..") {
        return std::nullopt;
    }
    const std::string_view folder = slash == std::string_view::npos ? std::string_view(".")
                                    : slash == 0                    ? std::string_view("/")
                                                                    : name.substr(0, slash);
    return std::pair{folder, own};
}

// Looks the names up in the listing of their folder, read once: what the listing says of each
// (Unknown where it says nothing, or the name is not in it). The listing is read no further than
// its entries are worth: a folder much larger than the names asked of it is left to status calls.
void LookUpInListing(const std::string &folder, const std::vector<std::string> &names,
                     const std::vector<std::size_t> &indexes, std::vector<Listed> &kinds)
{
    std::unordered_map<std::string_view, Listed> wanted;
    for (const std::size_t i : indexes) {
        wanted.emplace(FolderAndName(names[i])->second, Listed::Unknown);
    }
    DIR *listing = ::opendir(folder.c_str());
    if (listing == nullptr) {
        return;
    }
    std::size_t found = 0;
    const std::size_t worth = 64 * wanted.size();
    for (std::size_t read = 0; found < wanted.size() && read < worth; ++read) {
        const dirent *entry = ::readdir(listing);
        if (entry == nullptr) {
            break;
        }
        const auto at = wanted.find(entry->d_name);
        if (at == wanted.end()) {
            continue;
        }
        ++found;
        at->second = entry->d_type == DT_REG   ? Listed::File
                     : entry->d_type == DT_DIR ? Listed::Folder
                                               : Listed::Unknown;
    }
    ::closedir(listing);
    for (const std::size_t i : indexes) {
        kinds[i] = wanted[FolderAndName(names[i])->second];
    }
}

// Whether each name is a folder. Names that share a folder, as a shell's glob gives them, are
// looked up in its listing, read once, instead of one status call each, which costs
// microseconds on some machines and made a batch of thousands of names wait before it began; a
// name the listing says nothing of (a link, one not found) gets its status call as before.
std::vector<char> FoldersAmong(const std::vector<std::string> &names)
{
    // Fewer names of one folder than this are tested one by one.
    constexpr std::size_t NamesWorthAListing = 16;
    std::vector<Listed> kinds(names.size(), Listed::Unknown);
    std::unordered_map<std::string_view, FolderNames> byFolder;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (const auto split = FolderAndName(names[i])) {
            byFolder[split->first].Indexes.push_back(i);
        }
    }
    for (const auto &[folder, group] : byFolder) {
        if (group.Indexes.size() >= NamesWorthAListing) {
            LookUpInListing(std::string(folder), names, group.Indexes, kinds);
        }
    }
    std::vector<char> folder(names.size(), 0);
    for (std::size_t i = 0; i < names.size(); ++i) {
        folder[i] = kinds[i] == Listed::Folder ||
                    (kinds[i] == Listed::Unknown && driver::IsFolder(names[i]));
    }
    return folder;
}

} // namespace

std::vector<Entry> ExpandLocations(const std::vector<std::string> &names)
{
    const std::vector<char> folder = FoldersAmong(names);
    std::vector<Entry> entries;
    // One entry per name that is no folder: the list is made once at its size (a folder's
    // locations grow it further).
    entries.reserve(names.size());
    for (std::size_t n = 0; n < names.size(); ++n) {
        const std::string &name = names[n];
        if (folder[n] == 0) {
            entries.push_back({name, {}});
            continue;
        }
        std::vector<std::string> files;
        std::error_code ec;
        for (const auto &entry : fs::directory_iterator(name, ec)) {
            if (IsLocationFile(entry)) {
                files.push_back(entry.path().string());
            }
        }
        std::sort(files.begin(), files.end());
        if (ec) {
            entries.push_back({name, vertaal("kelvo-rate", "Map niet te lezen") + ": " + name +
                                         " (" + ec.message() + ")."});
        } else if (files.empty()) {
            entries.push_back({name, vertaal("kelvo-rate", "Geen locatiebestanden (.kln) in") +
                                         " " + name + "."});
        }
        for (std::string &file : files) {
            entries.push_back({std::move(file), {}});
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
    // a token of the pipeline is the location's index, and its results wait in the slot of the
    // index modulo the tokens under way at most (ResultsAhead): those under way lie within that
    // many of the first not yet written, so no two share a slot, and the slots do not grow with
    // the batch. They outlive the pipeline's end by an error: only the handler, once it has taken
    // over what the stages did, may free them.
    std::vector<Results> slots;
    try {
        if (threads <= 1) {
            // One worker: the locations one after the other on this thread, without starting
            // the task scheduler (its start costs a single location's run a fifth of its time).
            for (std::size_t index = 0; index < count; ++index) {
                write(*calculateAt(index));
            }
        } else {
            // As many threads as asked for, also more than the machine has processors.
            const int concurrency = threads;
            const std::size_t ahead = ResultsAhead(static_cast<std::size_t>(concurrency));
            slots.resize(std::min(count, ahead));
            const auto slot = [&slots](std::size_t index) -> Results & {
                return slots[index % slots.size()];
            };
            std::size_t next = 0;
            int readTurn = 0; // the turns of the stages that run one at a time
            int writeTurn = 0;
            tbb::global_control allowed(tbb::global_control::max_allowed_parallelism,
                                        static_cast<std::size_t>(concurrency));
            tbb::task_arena arena(concurrency);
            arena.execute([&] {
                tbb::parallel_pipeline(
                    ahead,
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
                                // The slot's last location was written (and its results freed)
                                // before this index could start.
                                TakeOver(&slot(index));
                                slot(index) = calculateAt(index);
                                HandOver(&slot(index));
                                return index;
                            }) &
                        // Its output, in the order given.
                        tbb::make_filter<std::size_t, void>(
                            tbb::filter_mode::serial_in_order, [&](std::size_t index) {
                                const StageEnd end(stagesDone);
                                TakeOver(&writeTurn);
                                TakeOver(&slot(index));
                                const Results results = std::move(slot(index));
                                HandOver(&slot(index));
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
    } catch (const std::bad_alloc &) {
        TakeOver(&stagesDone);
        out.Write();
        progress.Clear();
        std::fprintf(
            stderr, "%s\n",
            (vertaal("kelvo-rate", "Onvoldoende geheugen: de run is afgebroken") + ".").c_str());
        return driver::ExitBroken;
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
