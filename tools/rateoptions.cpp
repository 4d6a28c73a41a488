/*
 * Turns kelvo-rate's argument list into an Arguments record, driven by one constant table. Parse
 * walks the arguments from left to right: FindOption matches an argument to a table row, the row's
 * Kind decides whether and how a value is taken, and Apply checks the numbers and stores the
 * result in the option's field. The first problem ends the walk with a message in `problem` and no
 * arguments. A new option therefore needs an OptionId, a row in the table and a case in Apply.
 */
#include "rateoptions.h"

#include "base/numberformat.h"
#include "base/utils.h"
#include "base/vertaal.h"
#include "driver_util.h"

#include <algorithm>
#include <array>
#include <set>

namespace kelvo::rateoptions {

namespace {

// The translation context of the texts marked with VERTAAL_NOOP below. Says looks texts up by it,
// so it has to stay equal to the literal in those marks.
constexpr std::string_view Context = "kelvo-rate";

using enum OptionId;
using enum ValueKind;

// clang-format off
constexpr OptionEntry Table[] = {
    {MaxCurrent, "--max-current", "", None, "", "", "", Section::Calculation,
     VERTAAL_NOOP("kelvo-rate", "de toelaatbare stromen in plaats van de temperaturen bij de stromen van de locatie"),
     false, false},
    {NoCalc, "--no-calc", "", None, "", "", "", Section::Calculation,
     VERTAAL_NOOP("kelvo-rate", "niets berekenen: de waarden zoals ingelezen"), false, false},
    {Heatmap, "--heatmap", "", Files, VERTAAL_NOOP("kelvo-rate", "KAART"), ".tsv", "tsv", Section::Calculation,
     VERTAAL_NOOP("kelvo-rate", "ook de temperatuurkaart van de grond, in KAART.tsv (één locatie)")},
    {Bands, "--bands", "", None, "", "", "", Section::Calculation,
     VERTAAL_NOOP("kelvo-rate", "de kaart in banden van 5 °C (bij --heatmap)"), false, false},
    {Circuit, "--circuit", "", Text, VERTAAL_NOOP("kelvo-rate", "NAAM"), "", "", Section::Calculation,
     VERTAAL_NOOP("kelvo-rate", "één circuit in de tijd, met één van:")},
    {StepLoad, "--step-load", "", Text, VERTAAL_NOOP("kelvo-rate", "VOOR:NIEUW:UREN"), "", "", Section::Calculation,
     VERTAAL_NOOP("kelvo-rate", "temperaturen per uur na een stap van de stroom (A; 1 tot 720 uur)"), true, false},
    {Emergency, "--emergency", "", Text, VERTAAL_NOOP("kelvo-rate", "VOOR:UREN"), "", "", Section::Calculation,
     VERTAAL_NOOP("kelvo-rate", "noodstroom voor 1 tot UREN uur na de stroom VOOR (A; 1 tot 168 uur)"), true, false},
    {DailyCycle, "--daily-cycle", "", Optional, VERTAAL_NOOP("kelvo-rate", "PROFIEL"), ".txt", "txt kln",
     Section::Calculation,
     VERTAAL_NOOP("kelvo-rate", "cyclische belastbaarheid van een dagprofiel (één percentage per regel)"), true, false},
    {Iselect, "--iselect", "", Text, "", "A", "", Section::Calculation,
     VERTAAL_NOOP("kelvo-rate", "de stroom die 100 % van het profiel is (bij --daily-cycle)"), true},
    {Format, "--format", "", Words, "", "tsv|json|csv", "tsv json csv", Section::Output,
     VERTAAL_NOOP("kelvo-rate", "tsv: de tabel (standaard); json: één JSON-document; csv: een regel per kabel of per "
       "uur")},
    {Jobs, "--jobs", "-j", Text, "", "N", "", Section::Output,
     VERTAAL_NOOP("kelvo-rate", "N locaties tegelijk, hoogstens één per processor die het programma mag gebruiken (standaard: zoveel; KELVO_THREADS=N telt N processoren)"), false, false},
    {Output, "--output", "-o", Files, VERTAAL_NOOP("kelvo-rate", "BESTAND"), "", "", Section::Output,
     VERTAAL_NOOP("kelvo-rate", "de uitvoer in BESTAND in plaats van op de standaarduitvoer (-: de standaarduitvoer; met --report docx of xlsx het document zelf)")},
    {Quiet, "--quiet", "-q", None, "", "", "", Section::Output,
     VERTAAL_NOOP("kelvo-rate", "geen voortgang en geen waarschuwingen: alleen de meldingen van wat mislukte"), false,
     false},
    {Types, "--types", "", Files, VERTAAL_NOOP("kelvo-rate", "WERKBOEK"), "", "xlsx xls", Section::Other,
     VERTAAL_NOOP("kelvo-rate", "de typebibliotheek uit dit werkboek (hoogstens twee keer)"), false, false},
    {ListTypes, "--list-types", "", None, "", "", "", Section::Other,
     VERTAAL_NOOP("kelvo-rate", "de kabeltypen en patroontypen van de bibliotheek"), false, false},
    {Save, "--save", "", Files, VERTAAL_NOOP("kelvo-rate", "UIT"), ".kln", "kln", Section::Other,
     VERTAAL_NOOP("kelvo-rate", "de locatie na het inlezen opslaan (één locatie)")},
    {Report, "--report", "", Words, "", "text|docx|xlsx", "text docx xlsx", Section::Other,
     VERTAAL_NOOP("kelvo-rate", "het standaardrapport als tekst, document of werkboek (één locatie)")},
    {Compare, "--compare", "", Files, VERTAAL_NOOP("kelvo-rate", "ANDERE"), ".kln", "kln", Section::Other,
     VERTAAL_NOOP("kelvo-rate", "de locatie vergelijken met een andere, zonder berekening")},
    {Serial, "--serial", "", None, "", "", "", Section::Other, VERTAAL_NOOP("kelvo-rate", "de vergelijking zonder parallelle lussen"),
     false, false},
    {DifferenceWorkbook, "--difference-workbook", "", Files, VERTAAL_NOOP("kelvo-rate", "UIT"), ".xlsx", "xlsx", Section::Other,
     VERTAAL_NOOP("kelvo-rate", "het verschilwerkboek opslaan")},
    {Calculators, "--two-zone", "--crossing", None, "", "", "", Section::Other,
     VERTAAL_NOOP("kelvo-rate", "de rekenhulpen van tab Extra: twee zones en kruisende kabels")},
    {Help, "--help", "-h", None, "", "", "", Section::Other, VERTAAL_NOOP("kelvo-rate", "deze uitleg")},
    {Version, "--version", "", None, "", "", "", Section::Other, VERTAAL_NOOP("kelvo-rate", "programma en versie")},
};
// clang-format on

// The options that take a value, built from the table once.
const std::vector<commandline::ValueOption> &ValueOptionList()
{
    // Built at the first call and kept for the life of the program, so the span that ValueOptions
    // hands out stays valid.
    static const std::vector<commandline::ValueOption> list = [] {
        std::vector<commandline::ValueOption> options;
        for (const OptionEntry &entry : Table) {
            // The kind Optional is left out on purpose: Parse never takes a separate argument that
            // begins with '-' as such a value, so a "--help" after --daily-cycle is still a
            // request for help.
            if (entry.Kind == Text || entry.Kind == Words || entry.Kind == Files) {
                options.push_back({entry.Name});
                if (!entry.Short.empty()) {
                    // Both spellings are listed, since "-o" takes the argument after it just as
                    // "--output" does.
                    options.push_back({entry.Short});
                }
            }
        }
        return options;
    }();
    return list;
}

// A whole number from min to max, the whole text.
std::optional<std::int32_t> WholeNumber(const std::string &text, std::int32_t min, std::int32_t max)
{
    std::int32_t value = 0;
    // A leading blank is refused before the conversion sees it, and both bounds are included: with
    // 1 to 720, "720" passes and "721" does not.
    if (text.empty() || text.front() == ' ' || !TryStrToInteger(text, value) || value < min ||
        value > max) {
        return std::nullopt;
    }
    return value;
}

// "A:B" or "A:B:C" into its parts.
std::vector<std::string> Parts(const std::string &text)
{
    // Starting with one empty part gives one part more than there are colons: "400:600:24" becomes
    // three parts, "" one empty part. In "400::24" the middle part is empty, and WholeNumber
    // refuses it later.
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

// Tells a location from a profile behind --daily-cycle, where the profile may be left out. The
// length is tested first because size() - 4 would wrap around for a shorter text and make substr
// throw.
bool EndsWithKln(const std::string &text)
{
    return text.size() >= 4 && LowerCaseText(text.substr(text.size() - 4)) == ".kln";
}

// Translates a range text at the moment a message needs it. The callers pass the Dutch source
// text, which is also the key of the translation.
std::string Says(std::string_view text)
{
    return vertaal(Context, text);
}

// The words of a list as "a, b en c".
std::string WordList(std::string_view words)
{
    std::vector<std::string> list;
    std::string word;
    // The blank added at the end closes the last word, which would otherwise never reach the list.
    // Blanks in a row give no empty words.
    for (const char c : std::string(words) + " ") {
        if (c == ' ') {
            if (!word.empty()) {
                list.push_back(word);
            }
            word.clear();
        } else {
            word += c;
        }
    }
    std::string text;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The test for the first word comes before the one for the last, so a single word gets no
        // "en" in front of it. "tsv json csv" becomes "tsv, json en csv".
        text += (i == 0                 ? ""
                 : i + 1 == list.size() ? " " + vertaal("kelvo-rate", "en") + " "
                                        : ", ") +
                list[i];
    }
    return text;
}

// Whether the value is exactly one word of the list, in the same case. The blanks around both
// sides keep "js" from matching inside "json", and a value with a blank of its own is refused
// because "tsv json" would otherwise be found as a piece of the list.
bool IsWord(std::string_view words, const std::string &value)
{
    const std::string padded = " " + std::string(words) + " ";
    return !value.empty() && value.find(' ') == std::string::npos &&
           padded.find(" " + value + " ") != std::string::npos;
}

// The option an argument names, and the value it carries itself ("--name=value", "-jVALUE").
const OptionEntry *FindOption(const std::string &arg, std::optional<std::string> &inlineValue)
{
    // Names match in full: there are no abbreviations, and "--types-x" is not "--types" because no
    // '=' follows the name. The column Short may also hold a second long name, "--crossing", so
    // the length of a name and not its column tells whether it is a short one.
    for (const OptionEntry &entry : Table) {
        for (const std::string_view name : {entry.Name, entry.Short}) {
            if (name.empty()) {
                continue;
            }
            if (arg == name) {
                return &entry;
            }
            if (arg.size() <= name.size() || arg.compare(0, name.size(), name) != 0) {
                continue;
            }
            const bool isShort = name.size() == 2;
            // "-j4" carries the value "4". A switch takes no text this way: "-qx" matches no row
            // and ends as an unknown option.
            if (isShort && entry.Kind != ValueKind::None) {
                inlineValue = arg.substr(2);
                return &entry;
            }
            if (!isShort && arg[name.size()] == '=') {
                // "--save=" yields an empty value, not a missing one. Parse can then report it
                // instead of taking the next argument.
                inlineValue = arg.substr(name.size() + 1);
                return &entry;
            }
        }
    }
    return nullptr;
}

// Puts the value of one option into the arguments; false with the reason in `problem`.
bool Apply(const OptionEntry &entry, const std::string &given, const std::string &value,
           Arguments &args, std::string &problem)
{
    // Writes the message and returns false, so that a case can end with `return bad(...)`. For
    // "--jobs 2000" the Dutch text is "Ongeldige waarde bij --jobs: 2000 (1 tot 1024 tegelijk).";
    // an empty range leaves out the brackets.
    auto bad = [&](std::string_view range) {
        problem = vertaal("kelvo-rate", "Ongeldige waarde bij") + " " + given + ": " + value +
                  (range.empty() ? std::string() : " (" + Says(range) + ")") + ".";
        return false;
    };
    // Parse has already made sure that a required value is not empty and that a value of kind
    // Words is in the option's list. For an option that may be repeated the last value wins,
    // except where a case appends or counts.
    switch (entry.Id) {
    case MaxCurrent:
        args.maxCurrent = true;
        return true;
    case NoCalc:
        args.noCalc = true;
        return true;
    case Heatmap:
        args.heatmap = value;
        return true;
    case Bands:
        args.bands = true;
        return true;
    case Circuit:
        args.circuit = value;
        return true;
    case StepLoad: {
        const auto p = Parts(value);
        // The number of parts is checked before any is indexed, and all three numbers before
        // anything is stored, so a wrong value leaves the arguments as they were. "400:600:24"
        // gives 400 A before, 600 A after and 24 hours.
        const auto before = p.size() == 3 ? WholeNumber(p[0], 0, 1000000) : std::nullopt;
        const auto current = p.size() == 3 ? WholeNumber(p[1], 0, 1000000) : std::nullopt;
        const auto hours = p.size() == 3 ? WholeNumber(p[2], 1, 720) : std::nullopt;
        if (!before || !current || !hours) {
            return bad(
                VERTAAL_NOOP("kelvo-rate", "stroom voor en nieuwe stroom in A, 1 tot 720 uur"));
        }
        args.analysis = Arguments::Analysis::StepLoad;
        args.before = *before;
        args.current = *current;
        args.hours = *hours;
        // The analyses are not held to one by Once. `analysis` keeps only the last, while this
        // count shows that more were given: --step-load with --emergency makes it 2.
        ++args.analyses;
        return true;
    }
    case Emergency: {
        const auto p = Parts(value);
        // Two parts here: "400:48" is 400 A before and 48 hours. There is no new current to give,
        // so `current` is left alone.
        const auto before = p.size() == 2 ? WholeNumber(p[0], 0, 1000000) : std::nullopt;
        const auto hours = p.size() == 2 ? WholeNumber(p[1], 1, 168) : std::nullopt;
        if (!before || !hours) {
            return bad(VERTAAL_NOOP("kelvo-rate", "stroom voor in A, 1 tot 168 uur"));
        }
        args.analysis = Arguments::Analysis::Emergency;
        args.before = *before;
        args.hours = *hours;
        ++args.analyses;
        return true;
    }
    case DailyCycle:
        args.analysis = Arguments::Analysis::DailyCycle;
        // Empty when --daily-cycle was given without a profile. `analysis` and not this field
        // tells that the option was there.
        args.profile = value;
        ++args.analyses;
        return true;
    case Iselect: {
        const auto a = WholeNumber(value, 0, 1000000);
        if (!a) {
            return bad({});
        }
        // An optional, so that a given 0 A stays different from an option that was not given.
        args.iselect = *a;
        return true;
    }
    case Format:
        // The value has passed IsWord, so what is neither json nor csv can only be tsv.
        args.format = value == "json"  ? rateoutput::Format::Json
                      : value == "csv" ? rateoutput::Format::Csv
                                       : rateoutput::Format::Tsv;
        return true;
    case Jobs: {
        const auto jobs = WholeNumber(value, 1, 1024);
        if (!jobs) {
            return bad(VERTAAL_NOOP("kelvo-rate", "1 tot 1024 tegelijk"));
        }
        // At least 1 here, so a 0 in `jobs` can only mean that the option was not given.
        args.jobs = *jobs;
        return true;
    }
    case Output:
        args.output = value;
        return true;
    case Quiet:
        args.quiet = true;
        return true;
    case Types:
        // Each use adds a workbook, in the order given; how many there may be is not checked here.
        args.types.push_back(value);
        return true;
    case ListTypes:
        args.listTypes = true;
        return true;
    case Save:
        args.save = value;
        return true;
    case Report:
        args.report = value;
        return true;
    case Compare:
        args.compare = value;
        return true;
    case Serial:
        args.serial = true;
        return true;
    case DifferenceWorkbook:
        args.differenceWorkbook = value;
        return true;
    case Calculators:
        // The row exists in the table, so FindOption knows both names, but inside Parse they end
        // in this problem wherever they stand.
        problem =
            vertaal("kelvo-rate", "--two-zone en --crossing staan voor alle andere opties") + ".";
        return false;
    case Help:
    case Version:
        // Answered before the arguments are parsed.
        return true;
    }
    return true;
}

} // namespace

std::span<const OptionEntry> Options()
{
    return Table;
}

std::span<const commandline::ValueOption> ValueOptions()
{
    return ValueOptionList();
}

// The arguments come by value because the names of locations are moved out of them. An empty list
// is no problem here: it gives the defaults.
std::optional<Arguments> Parse(std::vector<std::string> argv, std::string &problem)
{
    Arguments args;
    // Keyed by the option and not by its spelling, so "-o a --output b" counts as given twice.
    std::set<OptionId> seen;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < argv.size(); ++i) {
        const std::string &arg = argv[i];
        if (arg.empty()) {
            // The position in the message counts from 1. An empty value behind an option does not
            // come here, as the option takes it along further down.
            problem = commandline::EmptyArgumentProblem(i + 1);
            return std::nullopt;
        }
        if (optionsEnded || arg == StandardInput || arg[0] != '-') {
            // Taken over, not copied: a batch may name tens of thousands of locations.
            args.locations.push_back(std::move(argv[i]));
            // `arg` refers to the string that was just moved from, so nothing may read it after
            // this point.
            continue;
        }
        // The first "--" is dropped and everything after it is a location, also a name such as
        // "-x.kln" or a second "--".
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        std::optional<std::string> value;
        const OptionEntry *entry = FindOption(arg, value);
        if (entry == nullptr) {
            problem = vertaal("kelvo-rate", "Onbekende optie") + ": " + arg + ".";
            return std::nullopt;
        }
        // The option as it was typed, without its value, for the messages: "--report=text" gives
        // "--report" and "-j4" gives "-j".
        const std::string given =
            arg.rfind("--", 0) == 0 ? arg.substr(0, arg.find('=')) : arg.substr(0, 2);
        if (entry->Once && !seen.insert(entry->Id).second) {
            problem = vertaal("kelvo-rate", "Dubbele optie") + ": " + given + ".";
            return std::nullopt;
        }
        switch (entry->Kind) {
        case ValueKind::None:
            if (value) {
                problem = vertaal("kelvo-rate", "Geen waarde bij") + " " + given + ".";
                return std::nullopt;
            }
            break;
        case Text:
        case Words:
        case Files:
            // The next argument is taken whatever it begins with, so "--circuit --help" names a
            // circuit and "-o -" names standard output. ValueOptions describes this same rule to
            // others, so the two have to change together.
            if (!value && i + 1 < argv.size()) {
                value = argv[++i];
            }
            if (!value || value->empty()) {
                problem = vertaal("kelvo-rate", "Waarde ontbreekt bij") + " " + given + ".";
                return std::nullopt;
            }
            // The words for the completion are also the check, so a new word needs only the table
            // and its case in Apply. A wrong one gives "--report kent text, docx en xlsx." in
            // Dutch.
            if (entry->Kind == Words && !IsWord(entry->Completion, *value)) {
                problem = given + " " + vertaal("kelvo-rate", "kent") + " " +
                          WordList(entry->Completion) + ".";
                return std::nullopt;
            }
            break;
        case ValueKind::Optional:
            // The profile, unless the next argument is an option, a location or a folder of
            // locations.
            if (value && value->empty()) {
                // An '=' with nothing behind it is reported, not read as the option without a
                // profile.
                problem = vertaal("kelvo-rate", "Waarde ontbreekt bij") + " " + given + ".";
                return std::nullopt;
            }
            // These tests apply only to a separate argument. A profile whose name begins with '-'
            // or ends in .kln can be given as --daily-cycle=NAME.
            if (!value && i + 1 < argv.size() && !argv[i + 1].empty() && argv[i + 1][0] != '-' &&
                !EndsWithKln(argv[i + 1]) && !driver::IsFolder(argv[i + 1])) {
                value = argv[++i];
            }
            break;
        }
        // Switches, and --daily-cycle without a profile, reach Apply with an empty text.
        if (!Apply(*entry, given, value.value_or(std::string()), args, problem)) {
            return std::nullopt;
        }
    }
    return args;
}

} // namespace kelvo::rateoptions
