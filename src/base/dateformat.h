#pragma once

// A date written in a format of the program's own choosing rather than the machine's regional
// settings.

#include "base/utils.h"

#include <string>

namespace kelvo {

// The date in the format given, in the notation of the short date format: d, dd, m, mm, yy and
// yyyy in either case; everything else is copied.
std::string FormatDate(TDateTime date, const std::string &format);

// The date in the form of the language the program speaks ("14-12-2026" in Dutch,
// "14/12/2026" in English), whatever the machine's regional settings say: for what the program
// prints and reports.
std::string FormatLanguageDate(TDateTime date);

} // namespace kelvo
