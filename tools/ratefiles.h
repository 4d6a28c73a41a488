#pragma once

// The files one command of kelvo-rate reads and writes, checked against each other before any of
// them is opened (base/fileclash.h, which the other tools and the window share): no output is one
// of the command's inputs, another of its outputs or the backup --save keeps, under any name, and
// no output other than --save writes over a location.

#include "base/fileclash.h"
#include "ratebatch.h"
#include "rateoptions.h"

#include <string>
#include <vector>

namespace kelvo::ratefiles {

// The files the command writes: -o (not "-", standard output; without it, the file standard
// output appends to, ">> FILE"), --save (with its backup), --heatmap, --difference-workbook.
std::vector<CommandFile> Outputs(const rateoptions::Arguments &args);

// The files the command reads: the locations (not standard input), --compare, the type library's
// workbooks (typeFiles, as the command will find them), the profile of --daily-cycle.
std::vector<CommandFile> Inputs(const rateoptions::Arguments &args,
                                const std::vector<ratebatch::Entry> &entries,
                                const std::vector<std::string> &typeFiles);

// False with the problem when an output clashes with an input, another output or its backup
// (naming both), or an output other than --save would write over a location.
bool CheckFiles(const std::vector<CommandFile> &outputs, const std::vector<CommandFile> &inputs,
                std::string &problem);

} // namespace kelvo::ratefiles
