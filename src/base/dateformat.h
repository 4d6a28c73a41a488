#pragma once

// A date written in a format of the program's own choosing rather than the machine's regional
// settings.

#include "base/utils.h"

#include <string>

namespace kelvo {

// The date in the format given, in the notation of the short date format: d, dd, m, mm, yy and
// yyyy in either case; everything else is copied.
std::string FormatDate(TDateTime date, const std::string &format);

} // namespace kelvo
