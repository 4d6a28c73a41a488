#pragma once

// The files one command of kelvo-rate reads and writes, checked against each other before any of
// them is opened: no output is one of the command's inputs or another of its outputs, under any
// name (a second path, a link, a folder reached by a symbolic link, a name of a file that is still
// to be made), and no output other than --save writes over a location.

#include "ratebatch.h"
#include "rateoptions.h"

#include <string>
#include <vector>

namespace kelvo::ratefiles {

// A file of the command and the option (or role) that names it, for the message.
struct NamedFile {
    std::string Role; // "-o", "--heatmap", "--types", or "de locatie" (translated when shown)
    std::string Name;
};

// The files the command writes: -o (not "-", standard output), --save, --heatmap,
// --difference-workbook.
std::vector<NamedFile> Outputs(const rateoptions::Arguments &args);

// The files the command reads: the locations (not standard input), --compare, the type library's
// workbooks (typeFiles, as the command will find them), the profile of --daily-cycle.
std::vector<NamedFile> Inputs(const rateoptions::Arguments &args,
                              const std::vector<ratebatch::Entry> &entries,
                              const std::vector<std::string> &typeFiles);

// True when the two names reach the same file: the same path once made absolute with its
// folders' links resolved (also when the file does not exist yet), or the same file of the file
// system (hard links). Names of devices, pipes and the like (/dev/null, /dev/stdout) never
// clash: writing to them destroys nothing.
bool SameFile(const std::string &a, const std::string &b);

// True when the file exists and begins as a location does (its first line a location version).
bool HoldsLocation(const std::string &file);

// False with the problem when an output clashes with an input or another output (naming both),
// or an output other than --save would write over a location.
bool CheckFiles(const std::vector<NamedFile> &outputs, const std::vector<NamedFile> &inputs,
                std::string &problem);

} // namespace kelvo::ratefiles
