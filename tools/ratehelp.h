#pragma once

// What kelvo-rate answers to --help, and the options that take a value (so that a value such as
// a circuit named "--help" is no request for help). An option added to kelvo-rate gets its line
// here, and its name in ValueOptions when it takes a value.

#include "base/commandline.h"

#include <span>
#include <string>

namespace kelvo::ratehelp {

// The options that take values.
std::span<const commandline::ValueOption> ValueOptions();

// The help text: the usage and every option explained, with the exit statuses.
std::string Help();

} // namespace kelvo::ratehelp
