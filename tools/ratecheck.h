#pragma once

// Which options of kelvo-rate go together, checked after the command line was taken apart
// (rateoptions.h) and before anything is read or written.

#include "ratebatch.h"
#include "rateoptions.h"

#include <string>
#include <vector>

namespace kelvo::ratecheck {

// The options together; false with the reason in `problem`.
bool CheckArguments(const rateoptions::Arguments &args, std::string &problem);

// The locations the names gave, folders expanded: the options that take one location get one,
// standard input is read once, and no file the command writes is one it reads (the locations,
// --compare, the type workbooks `typeFiles`, the profile) or another it writes
// (ratefiles.h); false with the reason.
bool CheckLocations(const rateoptions::Arguments &args,
                    const std::vector<ratebatch::Entry> &entries, std::string &problem,
                    const std::vector<std::string> &typeFiles = {});

} // namespace kelvo::ratecheck
