#pragma once

// What the command lines of the program and its tools share: their exit statuses and finding
// the requests for the help text and the version among the arguments, before anything else
// (a window system included) is started.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::commandline {

inline constexpr int ExitOk = 0;     // done
inline constexpr int ExitFailed = 1; // a location refused, not read, or a calculation failed
inline constexpr int ExitUsage = 2;  // bad arguments

// An option that takes the next `Values` arguments as its values.
struct ValueOption {
    std::string_view Name;
    int Values = 1;
};

enum class Request { Work, Help, Version };

// The first of "--help" (or "-h") and "--version" given as an argument of its own: not as the
// value of an option that takes values (named in `valueOptions`; "--name=value" carries its
// value itself) and not after "--". Work when neither is asked for.
Request FindRequest(const std::vector<std::string> &argv,
                    std::span<const ValueOption> valueOptions);

// "<program> (Kelvo) <version>", the line --version prints.
std::string VersionLine(std::string_view program, std::string_view version);

} // namespace kelvo::commandline
