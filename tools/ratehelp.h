#pragma once

// What kelvo-rate answers to --help, its usage line and its bash completion, all made from the
// table of its options (rateoptions.h), and the options that take a value (so that a value such
// as a circuit named "--help" is no request for help).

#include "base/commandline.h"

#include <span>
#include <string>

namespace kelvo::ratehelp {

// The options that take values.
std::span<const commandline::ValueOption> ValueOptions();

// The help text: the usage and every option explained, with the exit statuses.
std::string Help();

// The usage line that follows a problem with the arguments.
std::string Usage();

// The bash function that completes kelvo-rate's options, their values and its locations, as
// share/bash-completion/kelvo holds it.
std::string BashCompletion();

} // namespace kelvo::ratehelp
