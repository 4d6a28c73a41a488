#pragma once

// What the command lines of the program and its tools share: their exit statuses, finding the
// requests for the help text and the version among the arguments, before anything else (a
// window system included) is started, and checking the arguments of a program that passes its
// options on to a library that reads them itself.

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelvo::commandline {

inline constexpr int ExitOk = 0;     // done
inline constexpr int ExitFailed = 1; // a location refused, not read, or a calculation failed
inline constexpr int ExitUsage = 2;  // bad arguments
// The window program only: there is no display to show the windows on (kelvo-rate computes
// without one).
inline constexpr int ExitNoDisplay = 3;
// The tools: output was lost (a write to standard output or to a file named failed).
inline constexpr int ExitWriteFailed = 3;

// Standard output and standard error that the caller closed (">&-") are held by /dev/null opened
// for reading only: a write to them still fails (EBADF) and is reported, and no file the program
// opens later takes their number, which would send the output into that file.
void HoldClosedOutputStreams();

// Writes the text to standard output and flushes it; false with the system's error number when
// the text was lost (a full device, a closed standard output, a pipe closed early while SIGPIPE
// is ignored).
bool WriteStandardOutput(std::string_view text, int &error);

// Writes the text (--help, --version) to standard output: ExitOk, or ExitWriteFailed after one
// line on standard error that says why ("<failure> <where>: <reason>.", the words given in the
// tool's language).
int AnswerOnStandardOutput(std::string_view text, std::string_view failure, std::string_view where);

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

// What is wrong with an option, translated: "Onbekende optie: <option>." and "Waarde ontbreekt
// bij <option>.".
std::string UnknownOptionProblem(std::string_view option);
std::string MissingValueProblem(std::string_view option);
// An empty argument, by its number among the arguments (from 1), translated: "Leeg argument
// (argument <number>).".
std::string EmptyArgumentProblem(std::size_t number);

// An option that a library reads itself from the program's arguments (the toolkit's options of
// the window program): its name without dashes, given with one dash or two, and whether it takes
// a value (the next argument, or after "=" in the same one: "-style=fusion").
struct PassedOption {
    std::string_view Name;
    bool TakesValue = false;
};

// The arguments of a program whose only options are --help, --version and those it passes on.
struct PassedArguments {
    // The first of --help (-h) and --version, outside the values of options and before "--".
    Request Asked = Request::Work;
    // The first unknown option or missing value, translated; empty when there is none.
    std::string Problem;
    // The values given to passed options, in the order of the arguments: name, value.
    std::vector<std::pair<std::string_view, std::string>> Values;

    // The last value given to the option, or null.
    const std::string *ValueOf(std::string_view name) const;
};

// Reads the arguments (without the program's name). An argument that starts with "-" and is more
// than that is an option; "--" ends the options.
PassedArguments ReadPassedArguments(const std::vector<std::string> &arguments,
                                    std::span<const PassedOption> passed);

} // namespace kelvo::commandline
