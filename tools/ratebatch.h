#pragma once

// Several locations in one run of kelvo-rate: the files named and the location files of the
// folders named, calculated on a pool of threads, their results written in the order given.

#include "rateoutput.h"

#include <cstdint>
#include <functional>
#include <string>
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
    std::int32_t Jobs = 1;     // threads, the calling one among them
    bool Structured = false;   // JSON or CSV: records instead of the tab-separated text
    bool Progress = false;     // a progress line on standard error
    bool NameMessages = false; // each message line after the name of its file
};

// The number of locations above which a run shows its progress (when standard error is a
// terminal).
inline constexpr std::size_t ProgressAbove = 5;

// Calculates every entry with `calculate` (the file; gives its exit status, its output and
// messages going into the sinks of the thread) on Jobs threads, and writes the results of each
// as soon as it and all before it are done: its messages on standard error, its results
// through the writer on standard output. A location that fails, also by an exception, stops
// none of the others. The highest exit status of the locations.
int Run(const std::vector<Entry> &entries, const Options &options, rateoutput::Writer &writer,
        const std::function<int(const std::string &file)> &calculate);

} // namespace kelvo::ratebatch
