/*
 * Refuses a command whose options or files do not go together, giving one translated problem as
 * the reason. CheckArguments walks a table of rules over the parsed options alone. CheckLocations
 * needs the folders expanded: it looks at the number of locations, at standard input, at clashes
 * between files read and written (ratefiles) and at the stream the results go to. It leans on
 * CheckArguments having passed, as combinations the table refuses are not tested again. Both stop
 * at the first problem and leave `problem` untouched when there is none.
 */
#include "ratecheck.h"

#include "base/inplaceoutput.h"
#include "base/vertaal.h"
#include "driver_util.h"
#include "ratefiles.h"

#include <algorithm>
#include <string_view>
#include <unistd.h>

namespace kelvo::ratecheck {

namespace {

// CheckArguments looks the texts of Rules up at run time, so this has to stay the context their
// VERTAAL_NOOP marks carry.
constexpr std::string_view Context = "kelvo-rate";

using rateoptions::Arguments;

// A rule: the problem when the arguments break it.
struct Rule {
    // A plain function pointer: the lambdas in Rules can capture nothing and see only the
    // arguments.
    bool (*Breaks)(const Arguments &);
    std::string_view Problem;
};

bool Analysis(const Arguments &a)
{
    return a.analysis != Arguments::Analysis::None;
}

// In the order they are checked: the first broken one is said.
constexpr Rule Rules[] = {
    {[](const Arguments &a) {
         return a.compare.empty() && (a.serial || !a.differenceWorkbook.empty());
     },
     VERTAAL_NOOP("kelvo-rate", "--serial en --difference-workbook horen bij --compare")},
    {[](const Arguments &a) {
         // --report is not in this list: with --compare it passes here and meets its own rule
         // further down.
         return !a.compare.empty() && (a.noCalc || a.maxCurrent || a.listTypes || !a.save.empty() ||
                                       !a.heatmap.empty() || !a.circuit.empty() || Analysis(a));
     },
     VERTAAL_NOOP("kelvo-rate", "--compare rekent, bewaart en toont geen typen")},
    {[](const Arguments &a) { return !a.compare.empty() && a.locations.empty(); },
     VERTAAL_NOOP("kelvo-rate", "Locatiebestand ontbreekt")},
    {[](const Arguments &a) { return a.types.size() > 2; },
     VERTAAL_NOOP("kelvo-rate", "Hoogstens twee typebestanden")},
    {[](const Arguments &a) { return a.noCalc && a.maxCurrent; },
     VERTAAL_NOOP("kelvo-rate", "--no-calc en --max-current sluiten elkaar uit")},
    {[](const Arguments &a) { return !a.heatmap.empty() && (a.noCalc || a.maxCurrent); },
     VERTAAL_NOOP("kelvo-rate", "--heatmap gaat niet samen met --no-calc of --max-current")},
    {[](const Arguments &a) { return a.analyses > 1; },
     VERTAAL_NOOP("kelvo-rate", "Eén analyse tegelijk")},
    {[](const Arguments &a) {
         // Stands after the rule on more than one analysis and before those on --circuit: an
         // analysis with --no-calc and without --circuit is told about --no-calc first.
         return Analysis(a) && (a.noCalc || a.maxCurrent || !a.heatmap.empty());
     },
     VERTAAL_NOOP("kelvo-rate",
                  "Een analyse gaat niet samen met --no-calc, --max-current of --heatmap")},
    {[](const Arguments &a) { return Analysis(a) && a.circuit.empty(); },
     VERTAAL_NOOP("kelvo-rate", "De analyse vraagt --circuit")},
    {[](const Arguments &a) { return !Analysis(a) && !a.circuit.empty(); },
     VERTAAL_NOOP("kelvo-rate", "--circuit vraagt een analyse")},
    {[](const Arguments &a) {
         // Tests whether a value was given, not what it is: an --iselect of 0 is refused too
         // without --daily-cycle.
         return a.iselect.has_value() && a.analysis != Arguments::Analysis::DailyCycle;
     },
     VERTAAL_NOOP("kelvo-rate", "--iselect vraagt --daily-cycle")},
    {[](const Arguments &a) { return a.bands && a.heatmap.empty(); },
     VERTAAL_NOOP("kelvo-rate", "--bands vraagt --heatmap")},
    {[](const Arguments &a) {
         // --difference-workbook needs no mention: without --compare the first rule has refused
         // it, with --compare this one does.
         return a.format != rateoutput::Format::Tsv &&
                (!a.report.empty() || !a.compare.empty() || a.listTypes);
     },
     VERTAAL_NOOP("kelvo-rate",
                  "--format json en csv gaan niet samen met --report, --compare of --list-types")},
    {[](const Arguments &a) { return a.locations.empty() && !a.listTypes; },
     VERTAAL_NOOP("kelvo-rate", "Locatiebestand ontbreekt")},
    {[](const Arguments &a) { return a.locations.empty() && !a.save.empty(); },
     VERTAAL_NOOP("kelvo-rate", "--save vraagt een locatiebestand")},
    {[](const Arguments &a) { return a.locations.empty() && !a.heatmap.empty(); },
     VERTAAL_NOOP("kelvo-rate", "--heatmap vraagt een locatiebestand")},
    {[](const Arguments &a) {
         // The rule on missing locations above lets only --list-types through without one, so the
         // empty test here, like those for --save, --heatmap and the analyses, speaks for that
         // case: --report with --list-types and no location ends here, --report alone at
         // "Locatiebestand ontbreekt".
         return !a.report.empty() && (Analysis(a) || !a.compare.empty() || a.locations.empty());
     },
     VERTAAL_NOOP("kelvo-rate",
                  "--report vraagt een locatiebestand en geen analyse of vergelijking")},
    {[](const Arguments &a) { return a.locations.empty() && Analysis(a); },
     VERTAAL_NOOP("kelvo-rate", "De analyse vraagt een locatiebestand")},
};

// The descriptor the results go to: standard output, or the one -o names (/dev/fd/N, or the
// file of a redirection); -1 when -o names a file of its own.
int OutputDescriptor(const Arguments &args)
{
    if (args.output.empty() || args.output == rateoptions::StandardOutput) {
        return STDOUT_FILENO;
    }
    const InPlaceOutput output = FindInPlaceOutput(args.output);
    // With -1 CheckOutputStream has no stream to compare with and passes; two options naming the
    // same file are left to ratefiles::CheckFiles.
    return output.What == InPlaceOutput::Kind::Descriptor ? output.Fd : -1;
}

// JSON and CSV are documents of their own: with them no other file (--save, --heatmap) goes to
// the stream the results go to, where it would make both unreadable. The table takes the others
// after it (or, --save, before it).
bool CheckOutputStream(const Arguments &args, std::string &problem)
{
    if (args.format == rateoutput::Format::Tsv) {
        return true;
    }
    const int fd = OutputDescriptor(args);
    // --difference-workbook is left out because it requires --compare, which the rules refuse with
    // JSON and CSV.
    for (const auto &[option, name] :
         {std::pair{"--save", &args.save}, std::pair{"--heatmap", &args.heatmap}}) {
        if (fd >= 0 && !name->empty() && driver::GoesToDescriptor(*name, fd)) {
            problem =
                vertaal("kelvo-rate", "Met --format json of csv gaat geen ander bestand naar de "
                                      "uitvoer") +
                ": " + option + " " + driver::ShownText(*name) + ".";
            return false;
        }
    }
    return true;
}

} // namespace

// The order of Rules decides which reason is given when several are broken. The texts in the table
// have no full stop; it is added here, after the translation.
bool CheckArguments(const Arguments &args, std::string &problem)
{
    for (const Rule &rule : Rules) {
        if (rule.Breaks(args)) {
            problem = vertaal(Context, rule.Problem) + ".";
            return false;
        }
    }
    return true;
}

// The cheap checks on the entries come first, those that look at files last. Analyses are not
// limited to one location here.
bool CheckLocations(const Arguments &args, const std::vector<ratebatch::Entry> &entries,
                    std::string &problem, const std::vector<std::string> &typeFiles)
{
    // Counts entries after expansion, not names: a folder with one .kln file passes as one
    // location, a folder with three gives "(3 gevonden)" with --save. The same file named twice
    // counts as two.
    if (entries.size() > 1) {
        if (!args.compare.empty()) {
            problem = vertaal("kelvo-rate", "Meer dan één locatiebestand") + ".";
            return false;
        }
        if (!args.save.empty() || !args.heatmap.empty() || !args.report.empty() || args.listTypes) {
            problem = vertaal("kelvo-rate", "--save, --heatmap, --report en --list-types nemen één "
                                            "locatiebestand") +
                      " (" + std::to_string(entries.size()) + " " +
                      vertaal("kelvo-rate", "gevonden") + ").";
            return false;
        }
    }
    const auto fromInput = std::count_if(entries.begin(), entries.end(), [](const auto &entry) {
        return entry.File == rateoptions::StandardInput;
    });
    // Standard input can be read through only once, so "-" twice, or "-" next to --compare -, is
    // refused. A single "-" as a location, or --compare - with a file as the location, passes.
    if (fromInput > 1 || (fromInput > 0 && args.compare == rateoptions::StandardInput)) {
        problem = vertaal("kelvo-rate", "De standaardinvoer is één locatie") + ".";
        return false;
    }
    // Without an output there is nothing to clash: the inputs are not listed (a batch of many
    // locations would copy every name for nothing).
    const std::vector<CommandFile> outputs = ratefiles::Outputs(args);
    // Skips CheckOutputStream as well, which would find nothing: the --save and --heatmap it looks
    // at are both among the outputs.
    if (outputs.empty()) {
        return true;
    }
    if (!ratefiles::CheckFiles(outputs, ratefiles::Inputs(args, entries, typeFiles), problem)) {
        return false;
    }
    return CheckOutputStream(args, problem);
}

} // namespace kelvo::ratecheck
