// kelvo-rate: a development driver that reads a location with a type library, runs the
// temperature or maximum-current calculation and prints one tab-separated row per circuit.
//
//   kelvo-rate [--types WORKBOOK]... [--list-types] [--save OUT.kln]
//              [--no-calc | --max-current | --heatmap MAP.tsv [--bands]
//               | --circuit NAME (--step-load BEFORE:NEW:HOURS | --emergency BEFORE:HOURS
//                                 | --daily-cycle [PROFILE.txt] [--iselect A])]
//              [--report text|docx|xlsx] [--format tsv|json|csv] [-j N] LOCATION.kln|FOLDER...
//   kelvo-rate [--types WORKBOOK]... [--serial] [--difference-workbook OUT.xlsx]
//              --compare OTHER.kln LOCATION.kln
//   kelvo-rate --two-zone | --crossing ... (the calculators, see calculatordriver.h)
//
// With --compare both locations are read, nothing is calculated, and LOCATION (A) is compared
// with OTHER (B): the lines "[OnlyInA]", "[Verschillen]" and "[OnlyInB]", each followed by the
// lines of its list ("." as decimal separator); --serial pairs without the parallel loops (the
// output is the same), --difference-workbook saves the difference workbook under OUT.xlsx.
// Exit status 0 after a comparison, differences or not; 1 when a location was not read
// completely or the workbook not saved.
//
// With --heatmap the temperatures are followed by the heat map of the cross-section (the
// gradient, or with --bands the 5 degC bands), written to MAP.tsv: a header row and one row per
// cell with its rectangle (mm) and temperature (degC).
//
// With --circuit one circuit is studied in time instead: the temperatures after a step of its
// current, the emergency current for 1 to HOURS hours, or the daily load cycle of a profile (one
// percentage per line, or the default day profile). A row of names and a row of values, an
// empty line and the table of the series go to standard output.
//
// With --report the calculated location is reported after the default report "Kelvo" (all
// sheets and all objects): the text goes to standard output, a document or workbook is saved in
// the export folder and its path printed.
//
// Several locations (files, and folders for the .kln files in them) are calculated on N threads
// (-j, by default one per processor available) and written in the order given, each under its
// name; one that fails stops none of the others. --format json or csv writes the results of
// every location as one JSON document or as CSV rows (rateoutput.h) instead of the table.
//
// Every message of the type library, the loader and the solver goes to standard error, one per
// line (the loader's warnings about objects kept that the calculation will refuse too); the
// table goes to standard output with numbers in 17 significant digits and "." as the decimal
// separator whatever the locale. Exit status 0 when everything was read and calculated without
// problems, 1 when reading, saving or a calculation failed, 2 on bad arguments.

#include "base/localesettings.h"
#include "base/numberformat.h"
#include "base/threadutils.h"
#include "base/utils.h"
#include "base/vertaal.h"
#include "calculatordriver.h"
#include "driver_util.h"
#include "locationfile/loadnetwerk.h"
#include "locationfile/savenetwerk.h"
#include "model/data.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "model/opties.h"
#include "model/statemode.h"
#include "model/vocab.h"
#include "rating/berekenen.h"
#include "rating/dynamisch.h"
#include "rating/heatmap.h"
#include "rating/kabel.h"
#include "rating/reken.h"
#include "ratebatch.h"
#include "ratehelp.h"
#include "rateoutput.h"
#include "reports/compare.h"
#include "reports/rapporteren.h"
#include "reports/report.h"
#include "typelib/leestypen.h"
#include "typelib/typeutil.h"
#include "typelib/zoektype.h"
#include "workbook/workbookmodel.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#ifndef KELVO_DEFAULT_TYPELIB
#define KELVO_DEFAULT_TYPELIB ""
#endif

namespace kelvo {
namespace {

constexpr std::string_view Context = "kelvo-rate";

using driver::ExitFailed;
using driver::ExitOk;
using driver::ExitUsage;
using driver::FindStudiedCircuit;
using driver::PrintMessages;
using driver::ReadLocation;
using driver::Say;
using rateoutput::Calculation;
using rateoutput::Format;

struct Arguments {
    std::vector<std::string> types;
    bool listTypes = false;
    std::string save;
    bool noCalc = false;
    bool maxCurrent = false;
    std::string heatmap;
    bool bands = false;
    // A study of one circuit in time.
    std::string circuit;
    enum class Analysis { None, StepLoad, Emergency, DailyCycle } analysis = Analysis::None;
    std::int32_t before = 0;
    std::int32_t current = 0;
    std::int32_t hours = 0;
    std::string profile;
    std::optional<std::int32_t> iselect;
    std::string compare; // the other location of a comparison
    bool serial = false;
    std::string differenceWorkbook;
    std::string report; // "text", "docx" or "xlsx"
    std::string location;
    // Every location named (files and folders), in order; `location` is the first.
    std::vector<std::string> locations;
    Format format = Format::Tsv;
    bool formatGiven = false;
    std::int32_t jobs = 0; // threads for several locations; 0: one per processor available
};

// A whole number from min to max, the whole text.
std::optional<std::int32_t> WholeNumber(const std::string &text, std::int32_t min, std::int32_t max)
{
    std::int32_t value = 0;
    if (text.empty() || text.front() == ' ' || !TryStrToInteger(text, value) || value < min ||
        value > max) {
        return std::nullopt;
    }
    return value;
}

// "A:B" or "A:B:C" into its parts.
std::vector<std::string> Parts(const std::string &text)
{
    std::vector<std::string> parts(1);
    for (const char c : text) {
        if (c == ':') {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

bool IsFolder(const std::string &name)
{
    std::error_code ec;
    return std::filesystem::is_directory(name, ec);
}

bool EndsWithKln(const std::string &text)
{
    return text.size() >= 4 && LowerCaseText(text.substr(text.size() - 4)) == ".kln";
}

std::string Usage()
{
    return vertaal(Context, "Gebruik") + ": kelvo-rate [--types " + vertaal(Context, "WERKBOEK") +
           "]... [--list-types] [--save " + vertaal(Context, "UIT") +
           ".kln] [--no-calc | --max-current | --heatmap " + vertaal(Context, "KAART") +
           ".tsv [--bands] | --circuit " + vertaal(Context, "NAAM") + " (--step-load " +
           vertaal(Context, "VOOR:NIEUW:UREN") + " | --emergency " + vertaal(Context, "VOOR:UREN") +
           " | --daily-cycle [" + vertaal(Context, "PROFIEL") + ".txt] [--iselect A])] " +
           "[--report text|docx|xlsx] [--format tsv|json|csv] [-j N] " + vertaal(Context, "LOCATIE") +
           ".kln|" + vertaal(Context, "MAP") + "... | kelvo-rate [--types " +
           vertaal(Context, "WERKBOEK") + "]... [--serial] [--difference-workbook " +
           vertaal(Context, "UIT") + ".xlsx] --compare " + vertaal(Context, "ANDERE") + ".kln " +
           vertaal(Context, "LOCATIE") + ".kln";
}

// --format and -j (--jobs): true when argv[i] was one of them (i then moves past a value taken
// from the next argument), false when not, nothing with the reason in `problem`.
std::optional<bool> ParseBatchOption(const std::vector<std::string> &argv, std::size_t &i,
                                     Arguments &args, std::string &problem)
{
    const std::string &arg = argv[i];
    std::string name;
    std::string text;
    if (arg == "--format" || arg == "--jobs" || arg == "-j") {
        name = arg;
        if (i + 1 >= argv.size() || argv[i + 1].empty()) {
            problem = vertaal(Context, "Waarde ontbreekt bij") + " " + arg + ".";
            return std::nullopt;
        }
        text = argv[++i];
    } else if (arg.rfind("--format=", 0) == 0 || arg.rfind("--jobs=", 0) == 0) {
        name = arg.substr(0, arg.find('='));
        text = arg.substr(arg.find('=') + 1);
    } else if (arg.size() > 2 && arg.rfind("-j", 0) == 0) {
        name = "-j";
        text = arg.substr(2);
    } else {
        return false;
    }
    if (name == "--format") {
        if (args.formatGiven) {
            problem = vertaal(Context, "Dubbele optie") + ": --format.";
            return std::nullopt;
        }
        if (text != "tsv" && text != "json" && text != "csv") {
            problem = vertaal(Context, "--format kent tsv, json en csv") + ".";
            return std::nullopt;
        }
        args.formatGiven = true;
        args.format = text == "json" ? Format::Json : text == "csv" ? Format::Csv : Format::Tsv;
        return true;
    }
    const auto jobs = WholeNumber(text, 1, 1024);
    if (!jobs) {
        problem = vertaal(Context, "Ongeldige waarde bij") + " " + name + ": " + text + " (" +
                  vertaal(Context, "1 tot 1024 tegelijk") + ").";
        return std::nullopt;
    }
    args.jobs = *jobs;
    return true;
}

// What several locations or the JSON and CSV forms allow besides; false with the reason in
// `problem`.
bool CheckBatchArguments(const Arguments &args, const std::vector<std::string> &positional,
                         std::string &problem)
{
    if (positional.size() > 1 && (!args.compare.empty() || !args.save.empty() ||
                                  !args.heatmap.empty() || !args.report.empty() ||
                                  args.listTypes)) {
        problem = !args.compare.empty()
                      ? vertaal(Context, "Meer dan één locatiebestand") + "."
                      : vertaal(Context, "--save, --heatmap, --report en --list-types nemen één "
                                         "locatiebestand") +
                            ".";
        return false;
    }
    if (args.format != Format::Tsv &&
        (!args.report.empty() || !args.compare.empty() || args.listTypes)) {
        problem = vertaal(Context, "--format json en csv gaan niet samen met --report, --compare "
                                   "of --list-types") +
                  ".";
        return false;
    }
    return true;
}

// The arguments, or nothing with the reason in `problem`.
std::optional<Arguments> ParseArguments(const std::vector<std::string> &argv, std::string &problem)
{
    Arguments args;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < argv.size(); ++i) {
        if (auto r = ParseBatchOption(argv, i, args, problem); !r) {
            return std::nullopt;
        } else if (*r) {
            continue;
        }
        const std::string &arg = argv[i];
        // An option with a value takes it from "--option=value" or from the next argument.
        auto value = [&](std::string_view option, std::string &out) -> std::optional<bool> {
            if (arg == option) {
                if (i + 1 >= argv.size()) {
                    problem = vertaal(Context, "Waarde ontbreekt bij") + " " + arg + ".";
                    return std::nullopt;
                }
                out = argv[++i];
                return true;
            }
            if (arg.size() > option.size() && arg.compare(0, option.size(), option) == 0 &&
                arg[option.size()] == '=') {
                out = arg.substr(option.size() + 1);
                return true;
            }
            return false;
        };

        std::string text;
        if (auto r = value("--types", text); !r) {
            return std::nullopt;
        } else if (*r) {
            if (text.empty()) {
                problem = vertaal(Context, "Waarde ontbreekt bij") + " --types.";
                return std::nullopt;
            }
            args.types.push_back(text);
            continue;
        }
        // Options with one value each, given at most once.
        bool handled = false;
        for (auto [option, target] :
             {std::pair{"--save", &args.save}, std::pair{"--heatmap", &args.heatmap},
              std::pair{"--circuit", &args.circuit}, std::pair{"--report", &args.report}}) {
            if (auto r = value(option, text); !r) {
                return std::nullopt;
            } else if (*r) {
                if (text.empty() || !target->empty()) {
                    problem = text.empty()
                                  ? vertaal(Context, "Waarde ontbreekt bij") + " " + option + "."
                                  : vertaal(Context, "Dubbele optie") + ": " + option + ".";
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
        // Every analysis comes once; a second one, or another kind, is refused below.
        const bool hadAnalysis = args.analysis != Arguments::Analysis::None;
        bool isAnalysis = false;
        if (auto r = value("--step-load", text); !r) {
            return std::nullopt;
        } else if (*r) {
            const auto p = Parts(text);
            const auto before = p.size() == 3 ? WholeNumber(p[0], 0, 1000000) : std::nullopt;
            const auto current = p.size() == 3 ? WholeNumber(p[1], 0, 1000000) : std::nullopt;
            const auto hours = p.size() == 3 ? WholeNumber(p[2], 1, 720) : std::nullopt;
            if (!before || !current || !hours) {
                problem =
                    vertaal(Context, "Ongeldige waarde bij") + " --step-load: " + text + " (" +
                    vertaal(Context, "stroom voor en nieuwe stroom in A, 1 tot 720 uur") + ").";
                return std::nullopt;
            }
            args.analysis = Arguments::Analysis::StepLoad;
            args.before = *before;
            args.current = *current;
            args.hours = *hours;
            isAnalysis = true;
        } else if (auto e = value("--emergency", text); !e) {
            return std::nullopt;
        } else if (*e) {
            const auto p = Parts(text);
            const auto before = p.size() == 2 ? WholeNumber(p[0], 0, 1000000) : std::nullopt;
            const auto hours = p.size() == 2 ? WholeNumber(p[1], 1, 168) : std::nullopt;
            if (!before || !hours) {
                problem = vertaal(Context, "Ongeldige waarde bij") + " --emergency: " + text +
                          " (" + vertaal(Context, "stroom voor in A, 1 tot 168 uur") + ").";
                return std::nullopt;
            }
            args.analysis = Arguments::Analysis::Emergency;
            args.before = *before;
            args.hours = *hours;
            isAnalysis = true;
        } else if (arg == "--daily-cycle" ||
                   (arg.rfind("--daily-cycle=", 0) == 0 && arg.size() > 14)) {
            args.analysis = Arguments::Analysis::DailyCycle;
            if (arg.size() > 14) {
                args.profile = arg.substr(14);
            } else if (i + 1 < argv.size() && !argv[i + 1].empty() && argv[i + 1][0] != '-' &&
                       !EndsWithKln(argv[i + 1]) && !IsFolder(argv[i + 1])) {
                // The profile, unless the next argument is an option, a location or a folder
                // of locations.
                args.profile = argv[++i];
            }
            isAnalysis = true;
        } else if (auto r2 = value("--iselect", text); !r2) {
            return std::nullopt;
        } else if (*r2) {
            const auto a = WholeNumber(text, 0, 1000000);
            if (!a || args.iselect) {
                problem =
                    a ? vertaal(Context, "Dubbele optie") + ": --iselect."
                      : vertaal(Context, "Ongeldige waarde bij") + " --iselect: " + text + ".";
                return std::nullopt;
            }
            args.iselect = *a;
            continue;
        }
        if (isAnalysis) {
            if (hadAnalysis) {
                problem = vertaal(Context, "Eén analyse tegelijk") + ".";
                return std::nullopt;
            }
            continue;
        }
        auto once = [&](std::string_view option, std::string &target) -> std::optional<bool> {
            std::string found;
            auto r = value(option, found);
            if (!r || !*r)
                return r;
            if (found.empty() || !target.empty()) {
                problem =
                    found.empty()
                        ? vertaal(Context, "Waarde ontbreekt bij") + " " + std::string(option) + "."
                        : vertaal(Context, "Dubbele optie") + ": " + std::string(option) + ".";
                return std::nullopt;
            }
            target = found;
            return true;
        };
        if (auto r = once("--compare", args.compare); !r) {
            return std::nullopt;
        } else if (*r) {
            continue;
        }
        if (auto r = once("--difference-workbook", args.differenceWorkbook); !r) {
            return std::nullopt;
        } else if (*r) {
            continue;
        }
        if (arg == "--serial") {
            args.serial = true;
        } else if (arg == "--list-types") {
            args.listTypes = true;
        } else if (arg == "--bands") {
            args.bands = true;
        } else if (arg == "--no-calc") {
            args.noCalc = true;
        } else if (arg == "--max-current") {
            args.maxCurrent = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            problem = vertaal(Context, "Onbekende optie") + ": " + arg + ".";
            return std::nullopt;
        } else {
            positional.push_back(arg);
        }
    }

    if (args.compare.empty() && (args.serial || !args.differenceWorkbook.empty())) {
        problem = vertaal(Context, "--serial en --difference-workbook horen bij --compare") + ".";
        return std::nullopt;
    }
    if (!args.compare.empty() &&
        (args.noCalc || args.maxCurrent || args.listTypes || !args.save.empty() ||
         !args.heatmap.empty() || !args.circuit.empty() ||
         args.analysis != Arguments::Analysis::None)) {
        problem = vertaal(Context, "--compare rekent, bewaart en toont geen typen") + ".";
        return std::nullopt;
    }
    if (!args.compare.empty() && positional.empty()) {
        problem = vertaal(Context, "Locatiebestand ontbreekt") + ".";
        return std::nullopt;
    }
    if (args.types.size() > 2) {
        problem = vertaal(Context, "Hoogstens twee typebestanden") + ".";
        return std::nullopt;
    }
    if (args.noCalc && args.maxCurrent) {
        problem = vertaal(Context, "--no-calc en --max-current sluiten elkaar uit") + ".";
        return std::nullopt;
    }
    if (!args.heatmap.empty() && (args.noCalc || args.maxCurrent)) {
        problem =
            vertaal(Context, "--heatmap gaat niet samen met --no-calc of --max-current") + ".";
        return std::nullopt;
    }
    const bool analysis = args.analysis != Arguments::Analysis::None;
    if (analysis && (args.noCalc || args.maxCurrent || !args.heatmap.empty())) {
        problem = vertaal(Context, "Een analyse gaat niet samen met --no-calc, --max-current of "
                                   "--heatmap") +
                  ".";
        return std::nullopt;
    }
    if (analysis != !args.circuit.empty()) {
        problem = analysis ? vertaal(Context, "De analyse vraagt --circuit") + "."
                           : vertaal(Context, "--circuit vraagt een analyse") + ".";
        return std::nullopt;
    }
    if (args.iselect && args.analysis != Arguments::Analysis::DailyCycle) {
        problem = vertaal(Context, "--iselect vraagt --daily-cycle") + ".";
        return std::nullopt;
    }
    if (args.bands && args.heatmap.empty()) {
        problem = vertaal(Context, "--bands vraagt --heatmap") + ".";
        return std::nullopt;
    }
    if (!CheckBatchArguments(args, positional, problem)) {
        return std::nullopt;
    }
    if (positional.empty() && !args.listTypes) {
        problem = vertaal(Context, "Locatiebestand ontbreekt") + ".";
        return std::nullopt;
    }
    if (positional.empty() && !args.save.empty()) {
        problem = vertaal(Context, "--save vraagt een locatiebestand") + ".";
        return std::nullopt;
    }
    if (positional.empty() && !args.heatmap.empty()) {
        problem = vertaal(Context, "--heatmap vraagt een locatiebestand") + ".";
        return std::nullopt;
    }
    if (!args.report.empty() && args.report != "text" && args.report != "docx" &&
        args.report != "xlsx") {
        problem = vertaal(Context, "--report kent text, docx en xlsx") + ".";
        return std::nullopt;
    }
    if (!args.report.empty() && (analysis || !args.compare.empty() || positional.empty())) {
        problem = vertaal(Context, "--report vraagt een locatiebestand en geen analyse of "
                                   "vergelijking") +
                  ".";
        return std::nullopt;
    }
    if (positional.empty() && analysis) {
        problem = vertaal(Context, "De analyse vraagt een locatiebestand") + ".";
        return std::nullopt;
    }
    if (!positional.empty()) {
        args.location = positional.front();
    }
    args.locations = positional;
    return args;
}

// ---------------------------------------------------------------------------------------------
// Output

// 17 significant digits, "." as decimal separator, independent of the locale.
std::string Num(double value)
{
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
    return std::string(buffer, result.ptr);
}

std::string Num(std::int64_t value)
{
    return std::to_string(value);
}

// A text field: tabs and line ends would break the table.
std::string Field(std::string_view text)
{
    std::string out(text);
    for (char &c : out) {
        if (c == '\t' || c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return out;
}

void PrintRow(const std::vector<std::string> &fields)
{
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            line += '\t';
        }
        line += fields[i];
    }
    line += '\n';
    driver::Write(line);
}

void PrintLibrary()
{
    PrintRow({"Naam", "Unom", "n_cond", "A_cond", "d_cond", "D_ext", "CondMat", "InsMat",
              "SheConfig", "Voorkeur"});
    for (const auto &type : KabeltypeLibrary) {
        PrintRow({Field(type->Naam), Num(type->Unom), Num(std::int64_t{type->n_cond}),
                  Num(std::int64_t{type->A_cond}), Num(type->d_cond), Num(type->D_ext),
                  GetCondMatKeyword(type->CondMat), GetInsMatKeyword(type->InsMat),
                  GetSheConfigKeyword(type->SheConfig), type->Voorkeur ? "TRUE" : "FALSE"});
    }
    std::vector<std::string> header{"Naam", "Soort"};
    for (int k = 1; k <= 24; ++k) {
        header.push_back("f[" + std::to_string(k) + "]");
    }
    PrintRow(header);
    for (const auto &type : PatroonTypeLibrary) {
        std::vector<std::string> row{Field(type->Naam), Num(std::int64_t{type->Soort})};
        for (int k = 1; k <= 24; ++k) {
            row.push_back(Num(type->f[k]));
        }
        PrintRow(row);
    }
}

std::vector<std::string> ResultHeader()
{
    return {"Nr",           "Naam",         "Current_runtime",
            "ThetaCond[0]", "ThetaCond[1]", "ThetaCond[2]",
            "ThetaCond[3]", "ThetaShe[0]",  "ThetaArm[0]",
            "ThetaServ[0]", "ThetaDuct[0]", "Wtot[1]",
            "Wtot[2]",      "Wtot[3]",      "lambda_1[1]",
            "lambda_1[2]",  "lambda_1[3]",  "T1",
            "T2",           "T3",           "T4[1]",
            "T4[2]",        "T4[3]",        "Rac",
            "Code"};
}

// Code: 0 when the circuit was calculated, 1 when its calculation failed (the solver dropped its
// results) or was refused; empty without a calculation.
std::vector<std::string> ResultRow(const TCircuit &circuit, bool calculated)
{
    std::vector<std::string> row{Num(std::int64_t{circuit.Nr}), Field(circuit.Naam),
                                 Num(circuit.Current_runtime)};
    for (int k = 0; k <= 3; ++k) {
        row.push_back(Num(circuit.ThetaCond[k]));
    }
    row.push_back(Num(circuit.ThetaShe[0]));
    row.push_back(Num(circuit.ThetaArm[0]));
    row.push_back(Num(circuit.ThetaServ[0]));
    row.push_back(Num(circuit.ThetaDuct[0]));
    for (int k = 1; k <= 3; ++k) {
        row.push_back(Num(circuit.Wtot[k]));
    }
    for (int k = 1; k <= 3; ++k) {
        row.push_back(Num(circuit.lambda_1[k]));
    }
    // A circuit without results (not calculated, or its calculation failed) has empty fields.
    const TResults *r = circuit.Results.get();
    auto result = [&](double value) { return r != nullptr ? Num(value) : std::string(); };
    row.push_back(result(r != nullptr ? r->T1 : 0.0));
    row.push_back(result(r != nullptr ? r->T2 : 0.0));
    row.push_back(result(r != nullptr ? r->T3 : 0.0));
    for (int k = 1; k <= 3; ++k) {
        row.push_back(result(r != nullptr ? r->T4[k] : 0.0));
    }
    row.push_back(result(r != nullptr ? r->Rac : 0.0));
    row.push_back(calculated ? (r != nullptr ? "0" : "1") : "");
    return row;
}

// The heat map as a table: a header row and one row per item.
bool WriteHeatmap(const THeatmap &map, const std::string &file)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        return false;
    }
    out << "Left\tTop\tRight\tBottom\tTemperatuur\n";
    for (const auto &item : map.Items) {
        const TRect &r = item->Rect;
        out << r.Left << '\t' << r.Top << '\t' << r.Right << '\t' << r.Bottom << '\t'
            << item->Temperatuur << '\n';
    }
    out.flush();
    return static_cast<bool>(out);
}

// Computes the heat map after a successful temperature calculation and writes it; false when
// the map was refused, a point failed or the file could not be written.
bool MakeHeatmap(SolverContext &context, TNetwerk &netwerk, const Arguments &args)
{
    TStringList errors;
    TStringList warnings;
    THeatmap &map = *netwerk.Omgeving->HeatMap;
    const HeatmapResultaat result = CalculateHeatmap(
        context, netwerk, args.bands ? HeatmapBands : HeatmapGradient, map, errors, warnings);
    PrintMessages(errors);
    PrintMessages(warnings);
    if (result.Status != HeatmapStatus::Berekend) {
        return false;
    }
    if (!WriteHeatmap(map, args.heatmap)) {
        Say(vertaal(Context, "Fout bij schrijven") + " " + args.heatmap + ".");
        return false;
    }
    if (result.FailedPoints > 0) {
        Say(vertaal(Context, "Punten van de heatmap zonder temperatuur") + ": " +
            std::to_string(result.FailedPoints) + ".");
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Studies of one circuit in time

// The series of the circuit: the row of names, the row of values, an empty line and the table,
// or kept as a record for JSON and CSV.
void EmitSeries(rateoutput::SeriesRecord series)
{
    if (rateoutput::CurrentResults != nullptr && rateoutput::CurrentResults->Structured) {
        rateoutput::CurrentResults->Series = std::move(series);
        return;
    }
    driver::Write(rateoutput::SeriesText(series));
}

template <class T>
std::vector<double> Doubles(const std::vector<T> &values)
{
    return std::vector<double>(values.begin(), values.end());
}

// The circuit table: a header row and one row per circuit, or kept as records for JSON and CSV.
void EmitCircuitTable(const TNetwerk &netwerk, bool calculated)
{
    if (rateoutput::CurrentResults != nullptr && rateoutput::CurrentResults->Structured) {
        for (const TCircuit *circuit : netwerk.Omgeving->CircuitList) {
            rateoutput::CurrentResults->Circuits.push_back(
                rateoutput::CircuitRecordOf(*circuit, calculated));
        }
        return;
    }
    PrintRow(ResultHeader());
    for (const TCircuit *circuit : netwerk.Omgeving->CircuitList) {
        PrintRow(ResultRow(*circuit, calculated));
    }
}

// The profile of a file: one percentage per line (',' or '.' as decimal separator), at most
// 168, each rounded to a whole number as the daily-cycle dialog holds them; empty lines at the
// end are passed over. Nothing and the reason in `problem` when a line holds no percentage.
std::optional<TUurTabel> ReadProfile(const std::string &file, std::string &problem,
                                     bool &unreadable)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        unreadable = true;
        problem = vertaal(Context, "Fout bij openen") + " " + file + ".";
        return std::nullopt;
    }
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    while (!lines.empty() && Trim(lines.back()).empty()) {
        lines.pop_back();
    }
    TUurTabel profile{};
    if (lines.size() > 168) {
        problem = vertaal(Context, "Meer dan 168 uren in") + " " + file + ".";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        double value = 0.0;
        if (!TryStrToReal(Trim(lines[i]), value) || !std::isfinite(value) || value < 0.0) {
            problem = vertaal(Context, "Ongeldig percentage in") + " " + file + ", " +
                      vertaal(Context, "regel") + " " + std::to_string(i + 1) + ": " + lines[i] +
                      ".";
            return std::nullopt;
        }
        profile[i] = RoundHalfEven(value);
    }
    return profile;
}

int Study(SolverContext &context, TNetwerk &netwerk, const Arguments &args)
{
    CollectCircuits(netwerk);
    TCircuit *circuit = FindStudiedCircuit(netwerk, args.circuit);
    if (circuit == nullptr) {
        Say(vertaal(Context, "Geen circuit met de naam") + " " + args.circuit + ".");
        return ExitFailed;
    }
    if (!IsKabelCircuit(*circuit)) {
        Say(args.circuit + ": " +
            vertaal(Context, "geen kabelcircuit; het verloop in de tijd wordt alleen voor kabels "
                             "berekend."));
        return ExitFailed;
    }
    TOmgeving &omgeving = *netwerk.Omgeving;
    DynamischContext dynamisch;
    bool sound = false;
    switch (args.analysis) {
    case Arguments::Analysis::StepLoad: {
        std::vector<std::int32_t> uur;
        std::vector<double> geleider, mantel, max;
        double laatste = 0.0;
        sound = BerekenStapbelasting(context, dynamisch, omgeving, *circuit, args.current,
                                     args.before, args.hours, circuit->ThetaCondMax, uur, geleider,
                                     mantel, max, laatste);
        EmitSeries({Calculation::StepLoad, {laatste}, {Doubles(uur), geleider, mantel, max}});
        break;
    }
    case Arguments::Analysis::Emergency: {
        std::vector<std::int32_t> uur;
        std::vector<double> stroom;
        double laatste = 0.0;
        sound = BerekenNoodstroom(context, dynamisch, omgeving, *circuit, args.before, args.hours,
                                  uur, stroom, laatste);
        EmitSeries({Calculation::Emergency, {laatste}, {Doubles(uur), stroom}});
        break;
    }
    case Arguments::Analysis::DailyCycle: {
        TUurTabel profile = StandaardDagprofiel();
        if (!args.profile.empty()) {
            std::string problem;
            bool unreadable = false;
            const auto read = ReadProfile(args.profile, problem, unreadable);
            if (!read) {
                Say(problem);
                return unreadable ? ExitFailed : ExitUsage;
            }
            profile = *read;
        }
        // As the dialog prepares it: the permissible current, 100 % at that current rounded
        // unless given, the days up to the last one in use.
        BerekenMaximaleStroom(context, omgeving, false, true, 1.0);
        const double imax = circuit->Current_runtime;
        const double iselect = args.iselect ? *args.iselect : RoundHalfEven(imax);
        const std::int32_t days = ProfielDagen(profile);
        RResultaten r;
        sound = BerekenDagcyclus(context, dynamisch, omgeving, *circuit, imax, iselect, profile,
                                 days, r);
        EmitSeries({Calculation::DailyCycle,
                    {imax, iselect, static_cast<double>(r.nDays), r.Mminimum, r.Factor},
                    {Doubles(r.Stroom_uur), r.Stroom_A, r.Marge_A, r.MaxGeleidertemperatuur_graden,
                     r.Geleidertemperatuur_graden, r.VirtueleGeleidertemperatuur_graden,
                     r.Externetemperatuur_graden}});
        break;
    }
    case Arguments::Analysis::None:
        break;
    }
    driver::FlushOut();
    if (!sound) {
        Say(vertaal(Context, "Geen betrouwbaar resultaat voor dit circuit."));
        return ExitFailed;
    }
    return ExitOk;
}

// ---------------------------------------------------------------------------------------------

void PrintSection(const char *title, const TStringList &lines)
{
    std::string text = std::string(title) + "\n";
    for (const std::string &line : lines)
        text += line + "\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
}

// The comparison of the location (A) with the other one (B).
int Compare(const Arguments &args, int exitCode)
{
    bool complete = true;
    auto a = ReadLocation(args.location, complete);
    auto b = ReadLocation(args.compare, complete);
    if (a == nullptr || b == nullptr)
        return ExitFailed;
    if (!complete)
        exitCode = ExitFailed;
    // Numbers in the lines with "." whatever the locale.
    SetDecimalSeparator('.');
    CompareOptions options;
    options.Serial = args.serial;
    TObjectLijst onlyInA;
    TObjectLijst onlyInB;
    TVerschilLijst verschillen;
    CompareNetwerkenBothWays(*a, *b, onlyInA, verschillen, onlyInB, options);
    TStringList linesA;
    TStringList linesDiff;
    TStringList linesB;
    FormatCompareResults(onlyInA, verschillen, onlyInB, linesA, linesDiff, linesB);
    PrintSection("[OnlyInA]", linesA);
    PrintSection("[Verschillen]", linesDiff);
    PrintSection("[OnlyInB]", linesB);
    std::fflush(stdout);
    if (!args.differenceWorkbook.empty()) {
        std::string reason;
        auto workbook = BuildDifferenceWorkbook(onlyInA, verschillen, onlyInB);
        if (!SaveWorkbookFile(*workbook, args.differenceWorkbook, reason)) {
            std::fprintf(stderr, "%s\n",
                         (vertaal(Context, "Fout bij opslaan") + " " + args.differenceWorkbook +
                          ": " + reason)
                             .c_str());
            exitCode = ExitFailed;
        }
    }
    return exitCode;
}

// Messages of the report on standard error.
class StderrMessages : public UserMessagePort {
public:
    int MessageDlg(const std::string &text, MsgDlgType, unsigned, int) override
    {
        std::fprintf(stderr, "%s\n", text.c_str());
        return mr::OK;
    }
};

// The default report of the location, of all sheets and objects.
int Report(const TNetwerk &netwerk, const Arguments &args, bool calculated)
{
    if (!DefaultReport) {
        InitReports();
    }
    TReportOptions options;
    options.Doel = args.report == "docx" ? 1 : args.report == "xlsx" ? 2 : 0;
    options.AllSheets = true;
    options.AllObjects = true;
    StderrMessages messages;
    RapportPorts ports;
    ports.Messages = &messages;
    ports.OpenFile = [](const std::string &) { return true; };
    const TBerekening berekening = !calculated ? bGeen : args.maxCurrent ? bStroom : bTemp;
    const RapportResultaat r =
        MaakRapport(netwerk, nullptr, *DefaultReport, calculated, berekening, options, ports);
    if (options.Doel == 0) {
        for (const std::string &line : r.Tekst) {
            std::printf("%s\n", line.c_str());
        }
    } else if (r.FileName.empty()) {
        std::fflush(stdout);
        return ExitFailed;
    } else {
        std::printf("%s\n", r.FileName.c_str());
    }
    std::fflush(stdout);
    return ExitOk;
}

// The solver's messages go to standard error as they come (into the results of the location
// of the thread in a batch).
void SayFromSolver(const std::string &text)
{
    Say(text);
}

int RunLocation(const Arguments &args, const std::string &location, int exitCode,
                SolverContext &context, const TypeLibraryIndex *library = nullptr);

// A run of several locations, or of one in JSON or CSV: the locations in the order given and
// the threads besides this one that calculate them.
struct Batch {
    std::vector<ratebatch::Entry> entries;
    std::unique_ptr<ratebatch::Workers> workers;
};
int RunBatch(const Arguments &args, Batch &batch);

// The solver context of this thread, used for every location of a batch the thread calculates:
// its working storage (some 150 kB of iteration histories, zeroed when made, and the
// image-method terms of as many circuits as it has calculated at once) is set up once per thread
// instead of once per location. The solver starts every calculation from its own start values,
// so the results are those of a fresh context.
SolverContext &ThreadContext()
{
    thread_local SolverContext context(SayFromSolver);
    return context;
}

// True when the arguments ask for a batch: locations to calculate, several or in JSON or CSV.
bool IsBatch(const Arguments &args)
{
    return !args.location.empty() && args.compare.empty() &&
           (args.format != Format::Tsv || ratebatch::NamesSeveral(args.locations));
}

int Run(const Arguments &args)
{
    if (!GlobalOptions) {
        CreateDefaultOptions();
    }
    int exitCode = ExitOk;

    // A batch lists its locations and starts its threads first: they start and set up their
    // solver contexts while the type library is read.
    std::optional<Batch> batch;
    if (IsBatch(args)) {
        batch.emplace();
        batch->entries = ratebatch::ExpandLocations(args.locations);
        const std::int32_t jobs = args.jobs > 0 ? args.jobs : DefaultPoolMaxWorkerThreads();
        batch->workers = std::make_unique<ratebatch::Workers>(
            ratebatch::ThreadsBeside(jobs, batch->entries.size()), [] { ThreadContext(); });
    }

    // The type library: the workbooks named, else those the program itself would find, else
    // the library of the build folder.
    TStringList typeMessages;
    if (!driver::ReadTypeLibrary(args.types, KELVO_DEFAULT_TYPELIB, typeMessages)) {
        exitCode = ExitFailed;
    }
    PrintMessages(typeMessages);

    if (args.listTypes) {
        PrintLibrary();
    }
    if (!args.compare.empty()) {
        return Compare(args, exitCode);
    }
    if (args.location.empty()) {
        std::fflush(stdout);
        return exitCode;
    }
    if (!batch) {
        SolverContext context(SayFromSolver);
        return RunLocation(args, args.location, exitCode, context);
    }
    const int batchCode = RunBatch(args, *batch);
    return batchCode != ExitOk ? batchCode : exitCode;
}

// Reads one location and calculates it as the arguments ask with the solver context given, its
// types looked up in `library` when given; the exit status, starting from `exitCode`.
int RunLocation(const Arguments &args, const std::string &location, int exitCode,
                SolverContext &context, const TypeLibraryIndex *library)
{
    auto netwerk = NieuwNetwerk();
    TStringList loadMessages;
    const std::int32_t loaded = library != nullptr
                                    ? LoadNetwerk(*netwerk, location, loadMessages, *library)
                                    : LoadNetwerk(*netwerk, location, loadMessages);
    PrintMessages(loadMessages);
    if (loaded != lnGelezen) {
        exitCode = ExitFailed;
    }
    if (loaded == lnNietGelezen) {
        return ExitFailed;
    }

    if (!args.save.empty() && !SaveNetwerk(*netwerk, args.save, FormatK24, true)) {
        Say(vertaal(Context, "Fout bij opslaan") + " " + args.save + ".");
        exitCode = ExitFailed;
    }
    if (args.listTypes) {
        driver::FlushOut();
        return exitCode;
    }

    if (args.analysis != Arguments::Analysis::None) {
        const int studied = Study(context, *netwerk, args);
        return studied != ExitOk ? studied : exitCode;
    }
    CollectCircuits(*netwerk);
    const bool calculate = !args.noCalc;
    if (calculate) {
        TStringList errors;
        TStringList warnings;
        const bool ok = args.maxCurrent
                            ? CalculateMaxCurrents(context, *netwerk, nullptr, 0,
                                                   GlobalOptions->Calc, errors, warnings)
                            : CalculateTemperatures(context, *netwerk, nullptr, 0,
                                                    GlobalOptions->Calc, errors, warnings, false);
        PrintMessages(errors);
        PrintMessages(warnings);
        if (!ok) {
            exitCode = ExitFailed;
        } else if (!args.heatmap.empty() && !MakeHeatmap(context, *netwerk, args)) {
            exitCode = ExitFailed;
        }
    }

    if (!args.report.empty()) {
        const int reported = Report(*netwerk, args, calculate);
        return reported != ExitOk ? reported : exitCode;
    }

    EmitCircuitTable(*netwerk, calculate);
    driver::FlushOut();
    return exitCode;
}

// Several locations, or one in JSON or CSV: every location on a thread of the pool, the
// results in the order given.
int RunBatch(const Arguments &args, Batch &batch)
{
    Calculation calculation = args.noCalc       ? Calculation::None
                              : args.maxCurrent ? Calculation::MaxCurrent
                                                : Calculation::Temperatures;
    switch (args.analysis) {
    case Arguments::Analysis::StepLoad:
        calculation = Calculation::StepLoad;
        break;
    case Arguments::Analysis::Emergency:
        calculation = Calculation::Emergency;
        break;
    case Arguments::Analysis::DailyCycle:
        calculation = Calculation::DailyCycle;
        break;
    case Arguments::Analysis::None:
        break;
    }
    ratebatch::Options options;
    options.Structured = args.format != Format::Tsv;
    options.Progress = ::isatty(STDERR_FILENO) == 1;
    options.NameMessages = batch.entries.size() > 1;
    rateoutput::Writer writer(args.format, calculation, args.circuit);
    // The type library stays as read for the whole run: indexed by name once for every location.
    const TypeLibraryIndex library;
    return ratebatch::Run(batch.entries, options, *batch.workers, writer,
                          [&args, &library](const std::string &file) {
                              return RunLocation(args, file, ExitOk, ThreadContext(), &library);
                          });
}

} // namespace
} // namespace kelvo

int main(int argc, char **argv)
{
    namespace calculator = kelvo::calculatordriver;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (const auto answered = kelvo::driver::AnswerHelpOrVersion(
            arguments, "kelvo-rate", kelvo::ratehelp::ValueOptions(), kelvo::ratehelp::Help)) {
        return *answered;
    }
    if (calculator::AsksForCalculator(arguments)) {
        return kelvo::driver::Main(argc, argv, calculator::Parse, calculator::Usage,
                                   [](const calculator::CalculatorArguments &args) {
                                       return calculator::Run(args, KELVO_DEFAULT_TYPELIB);
                                   });
    }
    return kelvo::driver::Main(argc, argv, kelvo::ParseArguments, kelvo::Usage, kelvo::Run);
}
