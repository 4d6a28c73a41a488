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
// standard input is read once, and the output file is none of them; false with the reason.
bool CheckLocations(const rateoptions::Arguments &args,
                    const std::vector<ratebatch::Entry> &entries, std::string &problem);

} // namespace kelvo::ratecheck
