#pragma once

// What the development drivers kelvo-rate and kelvo-macro share: their exit statuses, reading
// the type library and a location, finding a circuit by name, printing messages and results,
// answering --help and --version, and the body of main().

#include "base/commandline.h"
#include "base/fileutils.h"
#include "base/inplaceoutput.h"
#include "base/ownedtemp.h"
#include "base/utf8.h"
#include "base/vertaal.h"
#include "locationfile/loadnetwerk.h"
#include "model/data.h"
#include "model/nieuw.h"
#include "model/opties.h"
#include "model/statemode.h"
#include "typelib/leestypen.h"
#include "typelib/typeutil.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace kelvo::driver {

inline constexpr int ExitOk = commandline::ExitOk;
inline constexpr int ExitFailed = commandline::ExitFailed;
inline constexpr int ExitUsage = commandline::ExitUsage;
// Output was lost: a write to standard output or to a file named on the command line failed.
inline constexpr int ExitWriteFailed = commandline::ExitWriteFailed;
// The run broke off with an error of its own (out of memory, say): what was written before
// stands, the rest is missing.
inline constexpr int ExitBroken = 4;

// The characters that change the direction of the text after them (the right-to-left override
// U+202E among them) or separate lines: on a terminal they would reorder or break what follows.
inline bool IsDirectionControl(char32_t c)
{
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x2028 && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

// A text from outside (a file's contents or name) as it may be shown on a terminal: every
// control character (direction controls too, IsDirectionControl) becomes "?" as the windows
// show them, and a byte that is no UTF-8 U+FFFD, so
// that no escape sequence of a file reaches the terminal.
inline std::string ShownText(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            shown += byte < 0x20 || byte == 0x7F ? '?' : text[i];
            ++i;
            continue;
        }
        const std::size_t start = i;
        char32_t c = 0;
        if (!DecodeUtf8(text, i, c)) {
            AppendUtf8(shown, U'\uFFFD');
        } else if ((c >= 0x80 && c <= 0x9F) || IsDirectionControl(c)) {
            shown += '?';
        } else {
            shown.append(text.substr(start, i - start));
        }
    }
    return shown;
}

// A write of the output that failed: the run ends with its message (ExitWriteFailed).
class WriteFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where the output goes: standard output, or the file that the command line names instead.
struct OutputTarget {
    std::FILE *File = stdout;
    std::string Name; // empty for standard output
};

inline OutputTarget &Output()
{
    static OutputTarget target;
    return target;
}

// Throws the failure of a write to the output, or to the file named, with the system's reason.
[[noreturn]] inline void ThrowWriteFailed(const std::string &file, int error)
{
    const std::string where =
        file.empty() ? vertaal("kelvo-rate", "de standaarduitvoer") : ShownText(file);
    throw WriteFailed(vertaal("kelvo-rate", "Fout bij schrijven naar") + " " + where + ": " +
                      std::strerror(error) + ".");
}

// The reason of a failure as the end of a message line: ": <reason>." (one full stop).
inline std::string ReasonEnding(const std::string &reason)
{
    if (reason.empty()) {
        return ".";
    }
    return ": " + reason + (reason.ends_with('.') ? "" : ".");
}

// Writes to the output; a failure throws WriteFailed.
inline void WriteChecked(std::string_view text)
{
    OutputTarget &target = Output();
    errno = 0;
    if (!text.empty() && std::fwrite(text.data(), 1, text.size(), target.File) != text.size()) {
        ThrowWriteFailed(target.Name, errno != 0 ? errno : EIO);
    }
}

// Flushes the output; a failure throws WriteFailed.
inline void FlushChecked()
{
    OutputTarget &target = Output();
    errno = 0;
    if (std::fflush(target.File) != 0 || std::ferror(target.File) != 0) {
        ThrowWriteFailed(target.Name, errno != 0 ? errno : EIO);
    }
}

// Standard output and standard error that the caller closed (">&-") are held (commandline.h).
inline void HoldClosedOutputStreams()
{
    commandline::HoldClosedOutputStreams();
}

// An exception that nothing catches ends the run as one broken off rather than as a crash: a
// worker of the task scheduler that could not be started for want of memory throws on a thread
// of the scheduler's own, where no code of the run can catch it. The temporary files of the run
// are removed, the reason said ("Onvoldoende geheugen" for memory), and the process ends at once
// with ExitBroken; what was written before stands, as on any break.
[[noreturn]] inline void EndBrokenByUncaughtException() noexcept
{
    RemoveListedTemporaries();
    try {
        std::string text;
        try {
            if (const std::exception_ptr caught = std::current_exception()) {
                std::rethrow_exception(caught);
            }
            text = vertaal("kelvo-rate", "De run is afgebroken") + ".";
        } catch (const std::bad_alloc &) {
            text = vertaal("kelvo-rate", "Onvoldoende geheugen: de run is afgebroken") + ".";
        } catch (const std::exception &e) {
            text = vertaal("kelvo-rate", "De run is afgebroken") + ": " + e.what();
        } catch (...) {
            text = vertaal("kelvo-rate", "De run is afgebroken") + ".";
        }
        text += '\n';
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, text.data(), text.size());
    } catch (...) {
        // Not even the message's own memory: it goes out as it stands.
        static constexpr char Plain[] = "De run is afgebroken.\n";
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, Plain, sizeof Plain - 1);
    }
    std::_Exit(ExitBroken);
}

// Makes an exception that nothing catches end the run by EndBrokenByUncaughtException. For the
// drivers whose status 4 is a run broken off; call once, early.
inline void EndBrokenOnUncaughtException()
{
    std::set_terminate(EndBrokenByUncaughtException);
}

// True when the name is written through an open descriptor (inplaceoutput.h) that reaches what
// the descriptor `fd` reaches: for standard output /dev/stdout, or the file it is redirected to.
inline bool GoesToDescriptor(const std::string &name, int fd = STDOUT_FILENO)
{
    const InPlaceOutput output = FindInPlaceOutput(name);
    if (output.What != InPlaceOutput::Kind::Descriptor) {
        return false;
    }
    struct stat a {};
    struct stat b {};
    return output.Fd == fd || (::fstat(output.Fd, &a) == 0 && ::fstat(fd, &b) == 0 &&
                               a.st_dev == b.st_dev && a.st_ino == b.st_ino);
}

// True when standard output appends to a regular file (">> FILE"): what the program prints goes
// after what the file holds, so that file is one the command writes, as a file named by
// /dev/stdout would be, and may be no file it reads. A file of "> FILE" was cut off by the shell
// before the program began.
inline bool StandardOutputAppendsToFile()
{
    struct stat st {};
    const int flags = ::fcntl(STDOUT_FILENO, F_GETFL);
    return flags >= 0 && (flags & O_APPEND) != 0 && ::fstat(STDOUT_FILENO, &st) == 0 &&
           S_ISREG(st.st_mode);
}

// Whether warnings are left out (-q): only the messages of what failed are shown.
inline bool Quiet = false;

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
        CurrentSink->Messages.push_back(ShownText(line));
        return;
    }
    std::fprintf(stderr, "%s\n", ShownText(line).c_str());
    std::fflush(stderr);
}

// The message of a run broken off for want of memory (ExitBroken).
inline void SayOutOfMemory() noexcept
{
    try {
        Say(vertaal("kelvo-rate", "Onvoldoende geheugen: de run is afgebroken") + ".");
    } catch (...) {
        // Not even the message's own memory: it goes out as it stands.
        std::fputs("Onvoldoende geheugen: de run is afgebroken.\n", stderr);
    }
}

// Text for standard output, or into the sink of this thread.
inline void Write(std::string_view text)
{
    if (CurrentSink != nullptr) {
        CurrentSink->Out += text;
        return;
    }
    WriteChecked(text);
}

// Flushes standard output where the text went there; the text of a location of a batch waits in
// its sink, and the thread that writes the batch in order flushes.
inline void FlushOut()
{
    if (CurrentSink == nullptr) {
        FlushChecked();
    }
}

// True when the name is a folder (also through a symbolic link). One status call on the name as
// it is: a batch asks it of every name it is given.
inline bool IsFolder(const std::string &name)
{
    struct stat info {};
    return ::stat(name.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The workbooks of the type library a driver reads: those named (the first two), else those of
// the program's settings, else the library beside the program or installed with it, else the
// default workbook (the library of the build folder) when it exists. A workbook in the current
// folder is read only when named: a script run in any folder gets the same library.
inline std::vector<std::string> TypeLibraryFiles(const std::vector<std::string> &types,
                                                 const char *defaultWorkbook)
{
    std::string file1;
    std::string file2;
    if (!types.empty()) {
        file1 = types[0];
        file2 = types.size() > 1 ? types[1] : std::string();
    } else {
        FindTypeFiles(file1, file2, std::string(), ProgramFolder());
        std::error_code ec;
        if (file1.empty() && file2.empty() && *defaultWorkbook != '\0' &&
            std::filesystem::exists(defaultWorkbook, ec)) {
            file1 = defaultWorkbook;
        }
    }
    return {file1, file2};
}

// A note when a type workbook lies in the current folder and is not the one read: it is taken
// only with --types. Empty otherwise.
inline std::string PassedOverTypeWorkbook(const std::vector<std::string> &read)
{
    for (const char *name : {"Kabels.xlsx", "Kabels.xls"}) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(name, ec)) {
            continue;
        }
        for (const std::string &file : read) {
            if (!file.empty() && std::filesystem::equivalent(name, file, ec)) {
                return {};
            }
        }
        return std::string(name) + " " +
               vertaal("kelvo-rate", "in de huidige map niet gebruikt (--types kiest een "
                                     "typebestand); gelezen:") +
               " " + (read.front().empty() ? std::string("-") : read.front()) + ".";
    }
    return {};
}

// Reads the type library of TypeLibraryFiles. The messages of the reader go into messages;
// false when ReadTypeFiles fails.
inline bool ReadTypeLibrary(const std::vector<std::string> &types, const char *defaultWorkbook,
                            TStringList &messages)
{
    const std::vector<std::string> files = TypeLibraryFiles(types, defaultWorkbook);
    if (std::string note = PassedOverTypeWorkbook(files); !note.empty()) {
        messages.push_back(std::move(note));
    }
    return ReadTypeFiles(files[0], files[1], messages);
}

// Every message on its own line on standard error (or into the sink of this thread).
inline void PrintMessages(const TStringList &messages)
{
    for (const std::string &message : messages) {
        Say(message);
    }
}

// Warnings: messages of what did not fail, left out with -q.
inline void PrintNotes(const TStringList &messages)
{
    if (!Quiet) {
        PrintMessages(messages);
    }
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
    const commandline::Request request = commandline::FindRequest(arguments, options);
    switch (request) {
    case commandline::Request::Help:
    case commandline::Request::Version:
        try {
            WriteChecked(request == commandline::Request::Help
                             ? help()
                             : commandline::VersionLine(program, AppVersionText) + "\n");
            FlushChecked();
        } catch (const WriteFailed &e) {
            std::fprintf(stderr, "%s\n", e.what());
            return ExitWriteFailed;
        }
        return ExitOk;
    case commandline::Request::Work:
        break;
    }
    return std::nullopt;
}

// The body of main(): the arguments parsed by parse(arguments, problem), which gives the
// arguments or nothing with the problem; a problem goes to standard error with the usage line
// (ExitUsage). Otherwise the status of run(arguments); running out of memory is said as such
// (SayOutOfMemory, ExitBroken), another exception it lets through goes to standard error
// (ExitFailed).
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
    } catch (const std::bad_alloc &) {
        SayOutOfMemory();
        return ExitBroken;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return ExitFailed;
    }
}

} // namespace kelvo::driver
