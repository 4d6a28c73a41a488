#pragma once

// The options of kelvo-rate: one table that the parser, the help text, the usage line and the
// bash completion all read, and the parsed arguments. Parsing only takes the command line
// apart (names, values, their syntax); which options go together is checked apart
// (ratecheck.h).

#include "base/commandline.h"
#include "rateoutput.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::rateoptions {

enum class OptionId {
    MaxCurrent,
    NoCalc,
    Heatmap,
    Bands,
    Circuit,
    StepLoad,
    Emergency,
    DailyCycle,
    Iselect,
    Format,
    Jobs,
    Output,
    Quiet,
    Types,
    ListTypes,
    Save,
    Report,
    Compare,
    Serial,
    DifferenceWorkbook,
    Calculators,
    Help,
    Version,
};

// What an option's value is, for the parser and the completion.
enum class ValueKind {
    None,     // a switch
    Text,     // free text (a name, numbers)
    Words,    // one of `Completion`'s words
    Files,    // a file, completed by the extensions in `Completion` (all files when empty)
    Optional, // an optional file: taken unless the next argument is an option or a location
};

enum class Section { Calculation, Output, Other };

struct OptionEntry {
    OptionId Id;
    std::string_view Name;  // "--types"
    std::string_view Short; // "-j", or empty
    ValueKind Kind;
    std::string_view Value;      // the value's name in the help (translated), e.g. "WERKBOEK"
    std::string_view ValueAfter; // what follows the name untranslated, e.g. ".kln"
    std::string_view Completion; // extensions or words, separated by blanks
    Section Group;
    std::string_view Help; // the explanation (translated)
    bool Indented = false; // shown under the option before it (the analyses of --circuit)
    bool Once = true;      // given at most once
};

// Every option, in the order of the help text.
std::span<const OptionEntry> Options();

// The options that take a value, for telling --help and --version from a value.
std::span<const commandline::ValueOption> ValueOptions();

// The parsed command line.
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
    int analyses = 0; // how many analyses were asked for
    std::int32_t before = 0;
    std::int32_t current = 0;
    std::int32_t hours = 0;
    std::string profile;
    std::optional<std::int32_t> iselect;
    std::string compare; // the other location of a comparison
    bool serial = false;
    std::string differenceWorkbook;
    std::string report; // "text", "docx" or "xlsx"
    // Every location named (files, folders, "-" for standard input), in order.
    std::vector<std::string> locations;
    rateoutput::Format format = rateoutput::Format::Tsv;
    std::int32_t jobs = 0; // threads for several locations; 0: one per processor available
    std::string output;    // the file for what goes to standard output; empty: standard output
    bool quiet = false;
};

// The command line taken apart, or nothing with the reason in `problem`.
std::optional<Arguments> Parse(std::vector<std::string> argv, std::string &problem);

// The name "-" stands for standard input, and as the file of -o for standard output.
inline constexpr std::string_view StandardInput = "-";
inline constexpr std::string_view StandardOutput = "-";

} // namespace kelvo::rateoptions
