// kelvo-macro: a development driver that runs a macro file against a location, as the location
// window's macro command does, and prints the result, the output lines and the messages.
//
//   kelvo-macro [--types WORKBOOK]... [--location LOCATION.kln] [--save OUT.kln]
//               [--input ANSWER]... MACRO.kmc
//
// The type library is read as kelvo-rate reads it; without --location the macro runs on a new,
// empty location. The macro runs in result mode on the first sheet with the calculation settings
// of the options, "." as the decimal separator, and the current folder as the folder of
// relative file names. Standard output shows "Resultaat: True" or "Resultaat: False", then
// "[Output]", "[Check]" and "[Run]" each followed by its lines, then, when there are any,
// "[Debug]" with the lines DEBUG wrote, "[Opened]" with the files the run hands on to be opened
// (the workbook it made) and "[Shown]" with the captions of the windows SHOWNETWORK would open.
// Each --input answers one question of INPUT, in order (a number, "waar" or "onwaar", a text,
// or the name of a branch); a question with no answer left counts as cancelled. --save writes the
// location after the run. Messages of the type library and the reader go to standard error. --help
// explains the options, --version names the program and its version. Exit status 0 when the macro
// ran, 1 when it did not (or reading the location or anything else failed), 2 on bad arguments, 3
// when output was lost (a write to standard output failed, or --save did not save), 4 when the run
// broke off for want of memory (the files it was writing keep their earlier content). The lines
// of [Output] go out as the macro writes them (StreamedOutput).

#include "base/fileclash.h"
#include "base/localesettings.h"
#include "base/ownedtemp.h"
#include "base/vertaal.h"
#include "driver_util.h"
#include "locationfile/loadnetwerk.h"
#include "locationfile/savenetwerk.h"
#include "macro/macroinput.h"
#include "macro/macrorun.h"
#include "model/data.h"
#include "model/free.h"
#include "model/nieuw.h"
#include "model/opties.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#ifndef KELVO_DEFAULT_TYPELIB
#define KELVO_DEFAULT_TYPELIB ""
#endif

namespace kelvo {
namespace {

constexpr std::string_view Context = "kelvo-macro";

using driver::ExitFailed;
using driver::ExitOk;
using driver::ExitUsage;
using driver::PrintMessages;

std::string T(std::string_view text)
{
    return vertaal(Context, text);
}

struct Arguments {
    std::vector<std::string> types;
    std::string location;
    std::string save;
    std::string macro;
    std::vector<std::string> inputs;
};

std::string Usage()
{
    return T("Gebruik") + ": kelvo-macro [--types " + T("WERKBOEK") + "]... [--location " +
           T("LOCATIE") + ".kln] [--save " + T("UIT") + ".kln] [--input " + T("ANTWOORD") +
           "]... " + T("MACRO") + ".kmc";
}

// The options that take a value, for telling --help and --version from a value.
constexpr commandline::ValueOption ValueOptions[] = {
    {"--types"}, {"--location"}, {"--save"}, {"--input"}};

// The help text of --help: the usage and every option.
std::string Help()
{
    std::string h;
    auto option = [&h](const std::string &name, const std::string &text) {
        std::string l = "  " + name;
        l += l.size() < 26 ? std::string(26 - l.size(), ' ') : "\n" + std::string(26, ' ');
        h += l + text + "\n";
    };
    h += Usage() + "\n\n";
    h += T("Voert een macro uit op een locatie, zoals de macroknop van het locatievenster, en "
           "schrijft") +
         "\n";
    h += T("het resultaat en de regels van [Output], [Check] en [Run].") + "\n\n";
    h += T("Een macrobestand werkt als een programma van u: het leest en schrijft bestanden met") +
         "\n";
    h += T("al uw rechten. Voer alleen macro's uit waarvan u weet van wie ze komen en wat ze") +
         "\n";
    h += T("doen; deze opdracht vraagt daar niet naar.") + "\n\n";
    h += T("Opties") + ":\n";
    option("--types " + T("WERKBOEK"), T("de typebibliotheek uit dit werkboek (hoogstens twee)"));
    option("--location " + T("LOCATIE") + ".kln",
           T("de locatie (zonder deze optie een nieuwe, lege locatie)"));
    option("--save " + T("UIT") + ".kln", T("de locatie na de macro opslaan"));
    option("--input " + T("ANTWOORD"),
           T("het antwoord op de volgende vraag van INPUT (vaker te geven)"));
    option("-h, --help", T("deze uitleg"));
    option("--version", T("programma en versie"));
    h += "\n";
    h += T("Afsluitstatus: 0 de macro liep; 1 de macro liep niet, of inlezen mislukte; 2 "
           "ongeldige") +
         "\n";
    h += T("argumenten; 3 uitvoer verloren: schrijven naar de standaarduitvoer, opslaan of een") +
         "\n";
    h += T("bestand van de macro mislukte; 4 de run brak af door onvoldoende geheugen. Meer in") +
         "\n";
    h += T("docs/macros.md.") + "\n";
    return h;
}

// The files the command reads: the macro, the location, the type workbooks as they will be
// found; each named by its option or, translated, by the words for it.
std::vector<CommandFile> InputsOf(const Arguments &args)
{
    std::vector<CommandFile> inputs = {{T("de macro"), args.macro, {}}};
    if (!args.location.empty()) {
        // Its backup too: the only earlier copy of the location is written over by no output.
        inputs.push_back({"--location", args.location, std::string(BackupExtension)});
    }
    for (const std::string &file : driver::TypeLibraryFiles(args.types, KELVO_DEFAULT_TYPELIB)) {
        if (!file.empty()) {
            inputs.push_back({"--types", file, {}});
        }
    }
    return inputs;
}

// No file the command writes (--save, with the backup it keeps, and the file standard output
// appends to) is one it reads, under any name; false with the problem, both named. (The files
// the macro writes are checked as it writes them.)
bool CheckFiles(const Arguments &args, std::string &problem)
{
    std::vector<CommandFile> outputs;
    if (!args.save.empty()) {
        outputs.push_back({"--save", args.save, std::string(BackupExtension)});
    }
    if (driver::StandardOutputAppendsToFile()) {
        outputs.push_back({T("de standaarduitvoer"), "/dev/stdout", {}});
    }
    if (outputs.empty()) {
        return true;
    }
    const std::vector<CommandFile> inputs = InputsOf(args);
    const FileClash clash = FindFileClash(outputs, inputs);
    if (clash.What == FileClash::Kind::None) {
        return true;
    }
    problem = FileClashMessage(
        clash, outputs, inputs, [](const std::string &role) { return role; },
        [](const std::string &name) { return driver::ShownText(name); }, {});
    return false;
}

std::optional<Arguments> ParseArguments(const std::vector<std::string> &argv, std::string &problem)
{
    Arguments args;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < argv.size(); ++i) {
        const std::string &arg = argv[i];
        // An option with a value takes it from "--option=value" or from the next argument.
        auto value = [&](std::string_view option, std::string &out) -> std::optional<bool> {
            if (arg == option) {
                if (i + 1 >= argv.size()) {
                    problem = T("Waarde ontbreekt bij") + " " + arg + ".";
                    return std::nullopt;
                }
                if (argv[i + 1].empty()) {
                    problem = commandline::EmptyArgumentProblem(i + 2);
                    return std::nullopt;
                }
                out = argv[++i];
                return true;
            }
            if (arg.size() > option.size() && arg.compare(0, option.size(), option) == 0 &&
                arg[option.size()] == '=') {
                out = arg.substr(option.size() + 1);
                if (out.empty()) {
                    problem = T("Waarde ontbreekt bij") + " " + std::string(option) + ".";
                    return std::nullopt;
                }
                return true;
            }
            return false;
        };
        std::string text;
        if (auto r = value("--types", text); !r) {
            return std::nullopt;
        } else if (*r) {
            args.types.push_back(text);
            continue;
        }
        if (arg == "--input" || arg.rfind("--input=", 0) == 0) {
            // An answer may be empty (an empty text, no branch).
            if (arg == "--input") {
                if (i + 1 >= argv.size()) {
                    problem = T("Waarde ontbreekt bij") + " " + arg + ".";
                    return std::nullopt;
                }
                args.inputs.push_back(argv[++i]);
            } else {
                args.inputs.push_back(arg.substr(8));
            }
            continue;
        }
        bool handled = false;
        for (auto [option, target] :
             {std::pair{"--location", &args.location}, std::pair{"--save", &args.save}}) {
            if (auto r = value(option, text); !r) {
                return std::nullopt;
            } else if (*r) {
                if (!target->empty()) {
                    problem = T("Dubbele optie") + ": " + option + ".";
                    return std::nullopt;
                }
                *target = text;
                handled = true;
                break;
            }
        }
        if (handled) {
            continue;
        }
        if (arg.size() > 1 && arg[0] == '-') {
            problem = T("Onbekende optie") + ": " + arg + ".";
            return std::nullopt;
        }
        if (arg.empty()) {
            problem = commandline::EmptyArgumentProblem(i + 1);
            return std::nullopt;
        }
        positional.push_back(arg);
    }
    if (args.types.size() > 2) {
        problem = T("Hoogstens twee typebestanden") + ".";
        return std::nullopt;
    }
    if (positional.size() > 1) {
        problem = T("Meer dan één macrobestand") + ".";
        return std::nullopt;
    }
    if (positional.empty()) {
        problem = T("Macrobestand ontbreekt") + ".";
        return std::nullopt;
    }
    args.macro = positional.front();
    return CheckFiles(args, problem) ? std::optional(std::move(args)) : std::nullopt;
}

// The lines of a section from the one at `from` on, which may hold texts of a file (a customer,
// a file name): their control characters are shown as "?", as kelvo-rate shows them, so that no
// escape sequence or direction control of a file reaches the terminal. A line break within a line
// (a message of two sentences) stays one. A failed write throws driver::WriteFailed.
void PrintLines(const TStringList &lines, std::size_t from)
{
    std::string text;
    for (std::size_t i = from; i < lines.size(); ++i) {
        const std::string &line = lines[i];
        for (std::size_t start = 0;;) {
            const std::size_t end = line.find('\n', start);
            text += driver::ShownText(std::string_view(line).substr(start, end - start)) + "\n";
            if (end == std::string::npos) {
                break;
            }
            start = end + 1;
        }
        // Written on as it grows: a long section never stands in memory twice.
        if (text.size() >= (std::size_t{1} << 20)) {
            driver::WriteChecked(text);
            text.clear();
        }
    }
    driver::WriteChecked(text);
}

// A section of the output: its title and its lines (PrintLines).
void PrintSection(const char *title, const TStringList &lines)
{
    driver::WriteChecked(std::string(title) + "\n");
    PrintLines(lines, 0);
}

// The result line of a run and its [Output] heading.
std::string ResultHeading(bool ok)
{
    return std::string("Resultaat: ") + (ok ? "True" : "False") + "\n[Output]\n";
}

// [Output] printed while the macro runs: the bytes the end would print, only earlier. The result
// line and the heading go out with the first output line (a run that writes a line got past its
// check, so its result is True), then each line as it comes. A thread hands on what waits in the
// buffer every FlushInterval, so that a line reaches a pipe or a terminal soon however long the
// next statement takes, without a system call per line. A write that fails ends the printing
// (the run goes on to its end, and the failure is said then, as when nothing was printed yet).
class StreamedOutput {
public:
    static constexpr std::chrono::milliseconds FlushInterval{50};

    StreamedOutput() = default;
    StreamedOutput(const StreamedOutput &) = delete;
    StreamedOutput &operator=(const StreamedOutput &) = delete;
    ~StreamedOutput() { Stop(); }

    // The lines of [Output] so far (the list only grows): those not yet printed.
    void Print(const TStringList &lines)
    {
        if (!m_failure.empty()) {
            return;
        }
        try {
            if (!m_headed) {
                driver::WriteChecked(ResultHeading(true));
                m_headed = true;
                try {
                    m_flusher = std::thread([this] { HandOn(); });
                } catch (const std::system_error &) {
                    // No room for a thread (a tight limit on memory): each line goes out at once.
                }
            }
            PrintLines(lines, m_printed);
            m_printed = lines.size();
            if (!m_flusher.joinable()) {
                driver::FlushChecked();
            }
            m_pending = true;
            if (const int error = m_flushError.load(); error != 0) {
                driver::ThrowWriteFailed(driver::Output().Name, error);
            }
        } catch (const driver::WriteFailed &e) {
            m_failure = e.what();
        }
    }

    // Ends the thread; a failure of its last hand-on is the failure of the printing.
    void Stop()
    {
        if (!m_flusher.joinable()) {
            return;
        }
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        m_flusher.join();
        if (const int error = m_flushError.load(); error != 0 && m_failure.empty()) {
            try {
                driver::ThrowWriteFailed(driver::Output().Name, error);
            } catch (const driver::WriteFailed &e) {
                m_failure = e.what();
            }
        }
    }

    // True once the result line and the heading went out.
    bool Headed() const { return m_headed; }
    // The lines of [Output] printed.
    std::size_t Printed() const { return m_printed; }
    // The message of a write that failed; empty when none did.
    const std::string &Failure() const { return m_failure; }

private:
    // The thread: what waits in the buffer goes out (the stream's own lock keeps it apart from
    // the writes of the run).
    void HandOn()
    {
        std::unique_lock lock(m_mutex);
        while (!m_stop) {
            m_wake.wait_for(lock, FlushInterval);
            if (m_pending.exchange(false) && m_flushError.load() == 0) {
                errno = 0;
                if (std::fflush(driver::Output().File) != 0) {
                    m_flushError = errno != 0 ? errno : EIO;
                }
            }
        }
    }

    bool m_headed = false;
    std::size_t m_printed = 0;
    std::string m_failure;
    std::atomic<bool> m_pending{false};
    std::atomic<int> m_flushError{0};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_flusher;
};

int Run(const Arguments &args)
{
    if (!GlobalOptions) {
        CreateDefaultOptions();
    }
    SetDecimalSeparator('.');

    TStringList typeMessages;
    // A type workbook that is not read (missing, damaged, beyond its size limit) fails the run
    // as in kelvo-rate; the macro runs on the library there is.
    const bool typesRead = driver::ReadTypeLibrary(args.types, KELVO_DEFAULT_TYPELIB, typeMessages);
    PrintMessages(typeMessages);

    auto netwerk = NieuwNetwerk();
    if (!args.location.empty()) {
        TStringList loadMessages;
        const std::int32_t loaded = LoadNetwerk(*netwerk, args.location, loadMessages);
        PrintMessages(loadMessages);
        if (loaded == lnNietGelezen) {
            std::fprintf(stderr, "%s\n",
                         (T("Locatie niet gelezen") + ": " + driver::ShownText(args.location) + ".")
                             .c_str());
            return ExitFailed;
        }
    }

    MacroHost host;
    // A file the macro writes over the macro, the location or a type workbook is refused, as
    // --save is, and said as output lost.
    host.Inputs = InputsOf(args);
    host.MaxSeconds = GlobalOptions->Macro_MaxTijd;
    host.MaxIterations = GlobalOptions->Macro_MaxIteraties;
    // Nothing is opened or shown here: the files and windows a run hands on are listed instead.
    TStringList opened;
    TStringList shown;
    host.OpenDocument = [&opened](const std::string &fileName) {
        opened.push_back(fileName);
        return true;
    };
    host.ShowNetwerk = [&shown](TNetwerk &, const std::string &caption) {
        shown.push_back(caption);
    };
    ScriptedMacroInput input;
    input.Answers.assign(args.inputs.begin(), args.inputs.end());
    host.Input = &input;
    TSheet *sheet = netwerk->SheetLijst.empty() ? nullptr : netwerk->SheetLijst.front().get();
    TStringList output;
    TStringList check;
    TStringList run;
    StreamedOutput streamed;
    host.OutputGrown = [&streamed](const TStringList &lines) { streamed.Print(lines); };
    const bool ok = RunMacroFile(args.macro, *netwerk, sheet, GlobalOptions->Calc, true, output,
                                 check, run, host);
    streamed.Stop();
    // A file the macro wrote that could not be written whole (a full disk, a folder that may
    // not be written) is output lost, as a failed --save is: said first, each on a line.
    for (const std::string &failed : host.FailedWrites) {
        std::fprintf(stderr, "%s\n",
                     (T("Fout bij opslaan") + " " + driver::ShownText(failed) +
                      (failed.ends_with('.') ? "" : "."))
                         .c_str());
    }
    // Output that is lost (a full device, a closed standard output, a pipe closed early while
    // SIGPIPE is ignored) or a location that is not saved ends the run with its reason and
    // status 3, as kelvo-rate does.
    try {
        if (!streamed.Failure().empty()) {
            throw driver::WriteFailed(streamed.Failure());
        }
        if (!streamed.Headed()) {
            driver::WriteChecked(ResultHeading(ok));
        }
        PrintLines(output, streamed.Printed());
        PrintSection("[Check]", check);
        PrintSection("[Run]", run);
        if (!host.DebugLog.Text.empty())
            PrintSection("[Debug]", host.DebugLog.Text);
        if (!opened.empty())
            PrintSection("[Opened]", opened);
        if (!shown.empty())
            PrintSection("[Shown]", shown);
        driver::FlushChecked();
    } catch (const driver::WriteFailed &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return driver::ExitWriteFailed;
    }

    int exitCode = !host.FailedWrites.empty() ? driver::ExitWriteFailed
                   : ok && typesRead          ? ExitOk
                                              : ExitFailed;
    if (std::string reason;
        !args.save.empty() && !SaveNetwerk(*netwerk, args.save, FormatK24, true, reason)) {
        std::fprintf(stderr, "%s\n",
                     (T("Fout bij opslaan") + " " + driver::ShownText(args.save) +
                      driver::ReasonEnding(reason))
                         .c_str());
        exitCode = driver::ExitWriteFailed;
    }
    ClearNetwerk(*netwerk);
    return exitCode;
}

} // namespace
} // namespace kelvo

int main(int argc, char **argv)
{
    kelvo::driver::HoldClosedOutputStreams();
    // An interrupted run leaves no temporary file of its own.
    kelvo::RemoveTemporariesOnSignals();
    // ... and one that breaks off by an exception nothing catches (a worker thread that could
    // not be started) none either: status 4 with the reason, never an abort.
    kelvo::driver::EndBrokenOnUncaughtException();
    if (const auto answered =
            kelvo::driver::AnswerHelpOrVersion(std::vector<std::string>(argv + 1, argv + argc),
                                               "kelvo-macro", kelvo::ValueOptions, kelvo::Help)) {
        return *answered;
    }
    try {
        return kelvo::driver::Main(argc, argv, kelvo::ParseArguments, kelvo::Usage, kelvo::Run);
    } catch (const std::bad_alloc &) {
        // Out of memory outside the run (taking the arguments): the same message and status.
        kelvo::driver::SayOutOfMemory();
        return kelvo::driver::ExitBroken;
    }
}
