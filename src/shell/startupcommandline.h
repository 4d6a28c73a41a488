#pragma once

// The command line of the program, read before the application object exists so that --help,
// --version and bad arguments are answered without a display: the options of Qt that the program
// passes on to its windows (one table, which the check and the help both read), the usage and
// the help text in the language of the command line.

#include "base/commandline.h"

#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kelvo {

// The options that Qt's application objects (QGuiApplication and QApplication, Qt 6) read from
// the arguments and remove before the program sees them, as Qt's documentation of those classes
// lists them for Linux. An option missing here is refused as unknown before the windows start.
std::span<const commandline::PassedOption> QtOptions();

// "Gebruik: kelvo ...", translated.
std::string KelvoUsageLine();
// The help text after the usage line, translated; lines of at most 80 characters.
std::string KelvoHelp();

// What the program says before it starts: on standard output, on standard error, and its status.
struct CommandLineAnswer {
    int Status = commandline::ExitOk;
    std::string Out;
    std::string Err;
};

// The answer to the arguments (without the program's name) when they ask for the help or the
// version (status 0), or hold an unknown option or miss a value (what is wrong and the usage,
// status 2); nothing when the program is to start.
std::optional<CommandLineAnswer> AnswerCommandLine(const std::vector<std::string> &arguments);

// Writes the answer; its status, or ExitFailed (with the reason on err) when out cannot be
// written to the end, as into a full disk.
int PrintAnswer(const CommandLineAnswer &answer, std::FILE *out, std::FILE *err);

// The display the arguments name for the windows: the values of -platform and -display, empty
// where not given.
struct DisplayArguments {
    std::string Platform;
    std::string Display;
};
DisplayArguments DisplayArgumentsOf(const std::vector<std::string> &arguments);

} // namespace kelvo
