#pragma once

// What the development drivers kelvo-rate and kelvo-macro share: their exit statuses, reading
// the type library and a location, finding a circuit by name, printing messages and results,
// answering --help and --version, and the body of main().

#include "base/commandline.h"
#include "locationfile/loadnetwerk.h"
#include "model/data.h"
#include "model/nieuw.h"
#include "model/opties.h"
#include "model/statemode.h"
#include "typelib/leestypen.h"
#include "typelib/typeutil.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace kelvo::driver {

inline constexpr int ExitOk = commandline::ExitOk;
inline constexpr int ExitFailed = commandline::ExitFailed;
inline constexpr int ExitUsage = commandline::ExitUsage;

// What a driver would write to standard output and standard error, kept for one location of a
// batch that is calculated on a thread of its own, to be written later in the order given.
struct OutputSink {
    std::string Out;                   // the text for standard output
    std::vector<std::string> Messages; // the lines for standard error
};

// The sink of the location this thread works on; none when the output goes straight out.
inline thread_local OutputSink *CurrentSink = nullptr;

// One message line: on standard error, or into the sink of this thread.
inline void Say(const std::string &line)
{
    if (CurrentSink != nullptr) {
        CurrentSink->Messages.push_back(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

// Text for standard output, or into the sink of this thread.
inline void Write(std::string_view text)
{
    if (CurrentSink != nullptr) {
        CurrentSink->Out += text;
        return;
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
}

// Flushes standard output where the text went there; the text of a location of a batch waits in
// its sink, and the thread that writes the batch in order flushes.
inline void FlushOut()
{
    if (CurrentSink == nullptr) {
        std::fflush(stdout);
    }
}

// Reads the type library: the workbooks named (the first two), else those the program itself
// would find, else the default workbook (the library of the build folder) when it exists. The
// messages of the reader go into messages; false when ReadTypeFiles fails.
inline bool ReadTypeLibrary(const std::vector<std::string> &types, const char *defaultWorkbook,
                            TStringList &messages)
{
    std::string file1;
    std::string file2;
    if (!types.empty()) {
        file1 = types[0];
        file2 = types.size() > 1 ? types[1] : std::string();
    } else {
        FindTypeFiles(file1, file2);
        std::error_code ec;
        if (file1.empty() && file2.empty() && *defaultWorkbook != '\0' &&
            std::filesystem::exists(defaultWorkbook, ec)) {
            file1 = defaultWorkbook;
        }
    }
    return ReadTypeFiles(file1, file2, messages);
}

// Every message on its own line on standard error (or into the sink of this thread).
inline void PrintMessages(const TStringList &messages)
{
    if (CurrentSink != nullptr) {
        CurrentSink->Messages.insert(CurrentSink->Messages.end(), messages.begin(), messages.end());
        return;
    }
    for (const std::string &message : messages) {
        std::fprintf(stderr, "%s\n", message.c_str());
    }
    std::fflush(stderr);
}

// Reads a location, its messages on standard error; null when it was not read at all. `complete`
// becomes false when it was not read completely.
inline std::unique_ptr<TNetwerk> ReadLocation(const std::string &file, bool &complete)
{
    auto netwerk = NieuwNetwerk();
    TStringList messages;
    const std::int32_t loaded = LoadNetwerk(*netwerk, file, messages);
    PrintMessages(messages);
    if (loaded != lnGelezen)
        complete = false;
    if (loaded == lnNietGelezen)
        return nullptr;
    return netwerk;
}

// The first circuit of the location with that name that is not deleted.
inline TCircuit *FindStudiedCircuit(TNetwerk &netwerk, const std::string &name)
{
    for (const auto &tak : netwerk.TakLijst) {
        auto *c = dynamic_cast<TCircuit *>(tak.get());
        if (c != nullptr && c->Naam == name && IsTakInModeNoSheet(*c, smNietVerwijderd2)) {
            return c;
        }
    }
    return nullptr;
}

// What --help and --version answer: the help text on standard output, or the program's name
// and version; nothing when the arguments ask for neither (see commandline::FindRequest).
inline std::optional<int> AnswerHelpOrVersion(const std::vector<std::string> &arguments,
                                              std::string_view program,
                                              std::span<const commandline::ValueOption> options,
                                              const std::function<std::string()> &help)
{
    switch (commandline::FindRequest(arguments, options)) {
    case commandline::Request::Help: {
        const std::string text = help();
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
        return ExitOk;
    }
    case commandline::Request::Version:
        std::printf("%s\n", commandline::VersionLine(program, AppVersionText).c_str());
        std::fflush(stdout);
        return ExitOk;
    case commandline::Request::Work:
        break;
    }
    return std::nullopt;
}

// The body of main(): the arguments parsed by parse(arguments, problem), which gives the
// arguments or nothing with the problem; a problem goes to standard error with the usage line
// (ExitUsage). Otherwise the status of run(arguments); an exception it lets through goes to
// standard error (ExitFailed).
template <class Parse, class Usage, class Run>
int Main(int argc, char **argv, Parse parse, Usage usage, Run run)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string problem;
    const auto args = parse(arguments, problem);
    if (!args) {
        std::fprintf(stderr, "%s\n%s\n", problem.c_str(), usage().c_str());
        return ExitUsage;
    }
    try {
        return run(*args);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return ExitFailed;
    }
}

} // namespace kelvo::driver
