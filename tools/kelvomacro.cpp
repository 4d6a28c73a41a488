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
// when output was lost (a write to standard output failed, or --save did not save).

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

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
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
    h += T("bestand van de macro mislukte. Meer in docs/macros.md.") + "\n";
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

// No file the command writes (--save, with the backup it keeps) is one it reads, under any
// name; false with the problem, both named. (The files the macro writes are checked as it
// writes them.)
bool CheckFiles(const Arguments &args, std::string &problem)
{
    if (args.save.empty()) {
        return true;
    }
    const std::vector<CommandFile> outputs = {{"--save", args.save, std::string(BackupExtension)}};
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

// A section of the output: its title and its lines, which may hold texts of a file (a customer,
// a file name): their control characters are shown as "?", as kelvo-rate shows them, so that no
// escape sequence or direction control of a file reaches the terminal. A line break within a line
// (a message of two sentences) stays one. A failed write throws driver::WriteFailed.
void PrintSection(const char *title, const TStringList &lines)
{
    std::string text = std::string(title) + "\n";
    for (const std::string &line : lines) {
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
    const bool ok = RunMacroFile(args.macro, *netwerk, sheet, GlobalOptions->Calc, true, output,
                                 check, run, host);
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
        driver::WriteChecked(std::string("Resultaat: ") + (ok ? "True" : "False") + "\n");
        PrintSection("[Output]", output);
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
    if (const auto answered =
            kelvo::driver::AnswerHelpOrVersion(std::vector<std::string>(argv + 1, argv + argc),
                                               "kelvo-macro", kelvo::ValueOptions, kelvo::Help)) {
        return *answered;
    }
    return kelvo::driver::Main(argc, argv, kelvo::ParseArguments, kelvo::Usage, kelvo::Run);
}
