#pragma once

// Several locations in one run of kelvo-rate: the files named and the location files of the
// folders named, calculated on a pool of threads, their results written in the order given.

#include "base/fileclash.h"
#include "rateoutput.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kelvo::ratebatch {

// A location to calculate, or a name that gave none (a folder without locations) with the
// reason.
struct Entry {
    std::string File;
    std::string Problem;
    // What stat() said of the file when the names were expanded: the check of the files the
    // command writes looks at no location twice.
    std::optional<FileIdentity> Identity = std::nullopt;
};

// The locations of the names given, in their order: a name that is no folder as it is (reading
// tells whether it is a location), a folder by the .kln files directly in it (not those of its
// sub-folders, no hidden ones) sorted by the bytes of their names; a folder without any gives an
// entry with its problem. Every entry of a folder named *.kln that is no folder, FIFO or device
// counts, a symbolic link that leads nowhere too: reading it tells that it cannot be read.
std::vector<Entry> ExpandLocations(const std::vector<std::string> &names);

// True when the names ask for several locations: more than one name, or a folder.
bool NamesSeveral(const std::vector<std::string> &names);

using Clock = std::chrono::steady_clock;

struct Options {
    bool Structured = false;   // JSON or CSV: records instead of the tab-separated text
    bool Progress = false;     // a progress line on standard error
    bool NameMessages = false; // each message line after the name of its file
    // The clock that paces the progress line (tests give one of their own).
    std::function<Clock::time_point()> Now = [] { return Clock::now(); };
};

// The number of locations above which a run shows its progress (when standard error is a
// terminal), and how often at most the line is drawn again.
inline constexpr std::size_t ProgressAbove = 5;
inline constexpr std::chrono::milliseconds ProgressInterval{250};

// The threads that calculate when `jobs` threads are asked for `count` locations: never more
// than there are locations, at least one.
std::int32_t ThreadsFor(std::int32_t jobs, std::size_t count);

// How many locations may be under way at once, from the one being written on: enough that a
// location that takes long holds no thread up, few enough that the waiting results stay small.
inline std::size_t ResultsAhead(std::size_t threads)
{
    return std::max<std::size_t>(64, 4 * threads);
}

// Calculates every entry with `calculate` (the file; gives its exit status, its output and
// messages going into the sinks of the thread) on `threads` threads, and writes the results of
// each in the order given as soon as it and all before it are done: its results through the
// writer on the output, its messages on standard error. No more than ResultsAhead(threads)
// locations are under way at once, so that output that is read slowly (a pipe, a terminal)
// holds up the calculation instead of the results piling up in memory. A location that fails,
// also by an exception, stops none of the others. The highest exit status of the locations;
// a failed write of the output throws driver::WriteFailed, any other error on the way ends
// the run with its message on standard error and driver::ExitBroken.
int Run(const std::vector<Entry> &entries, const Options &options, std::int32_t threads,
        rateoutput::Writer &writer, const std::function<int(const std::string &file)> &calculate);

} // namespace kelvo::ratebatch
