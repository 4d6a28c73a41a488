#pragma once

// Several locations in one run of kelvo-rate: the files named and the location files of the
// folders named, calculated on a pool of threads, their results written in the order given.

#include "rateoutput.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kelvo::ratebatch {

// A location to calculate, or a name that gave none (a folder without locations) with the
// reason.
struct Entry {
    std::string File;
    std::string Problem;
};

// The locations of the names given, in their order: a name that is no folder as it is (reading
// tells whether it is a location), a folder by the .kln files directly in it (not those of its
// sub-folders, no hidden ones) sorted by name; a folder without any gives an entry with its
// problem.
std::vector<Entry> ExpandLocations(const std::vector<std::string> &names);

// True when the names ask for several locations: more than one name, or a folder.
bool NamesSeveral(const std::vector<std::string> &names);

struct Options {
    bool Structured = false;   // JSON or CSV: records instead of the tab-separated text
    bool Progress = false;     // a progress line on standard error
    bool NameMessages = false; // each message line after the name of its file
};

// The number of locations above which a run shows its progress (when standard error is a
// terminal).
inline constexpr std::size_t ProgressAbove = 5;

// The threads that work beside the calling one when `jobs` threads in all calculate `count`
// locations: never more than there are locations, none for one thread.
std::int32_t ThreadsBeside(std::int32_t jobs, std::size_t count);

// The threads of a batch besides the calling one. They are started before the work is known, so
// that they start and set themselves up (`prepare`, e.g. the solver context each keeps) while
// the caller still reads the type library; starting a thread takes a good part of a
// millisecond, as long as several locations take to calculate. Each thread starts the next two
// (a tree), so that neither the caller nor one thread starts them all one after another.
class Workers {
public:
    Workers(std::int32_t threads, std::function<void()> prepare);
    ~Workers();
    Workers(const Workers &) = delete;
    Workers &operator=(const Workers &) = delete;

    // Calls work(i) for every i below count, each once, on the threads and the calling thread
    // together, and returns when all calls have ended and the threads with them; the first
    // exception raised is passed on (the calls not yet begun are then skipped). Once only.
    void Run(std::size_t count, const std::function<void(std::size_t)> &work);

    // The threads that calculate: those started and the calling one.
    std::size_t Count() const { return m_threads.size() + 1; }

private:
    void Start(std::size_t slot);
    void Body(std::size_t slot);
    void Drain();
    void Settle(std::size_t slots);
    void JoinAll();

    std::function<void()> m_prepare;
    std::vector<std::thread> m_threads; // slot k is started by the thread of slot (k - 1) / 2
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::size_t m_settled = 0; // slots whose thread was started or could not be
    const std::function<void(std::size_t)> *m_work = nullptr;
    std::size_t m_count = 0;
    bool m_stop = false;
    std::atomic<std::size_t> m_next{0};
    std::atomic<bool> m_failed{false};
    std::exception_ptr m_error;
};

// Calculates every entry with `calculate` (the file; gives its exit status, its output and
// messages going into the sinks of the thread) on the workers and the calling thread, and
// writes the results of each as soon as it and all before it are done: its messages on
// standard error, its results through the writer on standard output. A thread waits before it
// begins a location that lies more than `ResultsAhead(threads)` past the first one not yet
// written, so that output that is read slowly (a pipe, a terminal) holds up the calculation
// instead of the results piling up in memory. A location that fails,
// also by an exception, stops none of the others. The highest exit status of the locations.
// How many locations past the first one not yet written a thread may begin: enough that a
// location that takes long holds no thread up, few enough that the waiting results stay small.
inline std::size_t ResultsAhead(std::size_t threads)
{
    return std::max<std::size_t>(64, 4 * threads);
}

int Run(const std::vector<Entry> &entries, const Options &options, Workers &workers,
        rateoutput::Writer &writer, const std::function<int(const std::string &file)> &calculate);

} // namespace kelvo::ratebatch
