// kelvo-rate: a development driver that reads locations with a type library, runs the
// temperature or maximum-current calculation and prints one tab-separated row per circuit, or
// its results as JSON or CSV; the analyses of one circuit in time, the heat map, the report, the
// comparison of two locations and the two calculators besides. Its options are the table of
// rateoptions.cpp, explained by --help (ratehelp.cpp) and in docs/driver.md.
//
// Every message of the type library, the loader and the solver goes to standard error, one per
// line, control characters shown as "?"; the results go to standard output (or the file of -o)
// with numbers in 17 significant digits and "." as the decimal separator whatever the locale.
// Exit status 0 when everything was read and calculated without problems, 1 when reading or a
// calculation failed, 2 on bad arguments, 3 when output was lost (a write failed; the first one
// ends the run), 4 when the run broke off on an error of its own.

#include "base/fileutils.h"
#include "base/localesettings.h"
#include "base/numberformat.h"
#include "base/safefile.h"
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
#include "ratebatch.h"
#include "ratecheck.h"
#include "ratehelp.h"
#include "ratelanguage.h"
#include "rateoptions.h"
#include "rateoutput.h"
#include "ratestudy.h"
#include "rating/berekenen.h"
#include "rating/dynamisch.h"
#include "rating/heatmap.h"
#include "rating/kabel.h"
#include "rating/reken.h"
#include "reports/compare.h"
#include "reports/rapporteren.h"
#include "reports/report.h"
#include "typelib/leestypen.h"
#include "typelib/typeutil.h"
#include "typelib/zoektype.h"
#include "workbook/workbookmodel.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <vector>

#ifndef KELVO_DEFAULT_TYPELIB
#define KELVO_DEFAULT_TYPELIB ""
#endif

namespace kelvo {
namespace {

using driver::ExitFailed;
using driver::ExitOk;
using driver::ExitUsage;
using driver::FindStudiedCircuit;
using driver::PrintMessages;
using driver::PrintNotes;
using driver::Say;
using rateoptions::Arguments;
using rateoutput::Calculation;
using rateoutput::Format;

// ---------------------------------------------------------------------------------------------
// Output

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
        PrintRow({rateoutput::TsvField(type->Naam), rateoutput::TsvNumber(type->Unom),
                  std::to_string(type->n_cond), std::to_string(type->A_cond),
                  rateoutput::TsvNumber(type->d_cond), rateoutput::TsvNumber(type->D_ext),
                  GetCondMatKeyword(type->CondMat), GetInsMatKeyword(type->InsMat),
                  GetSheConfigKeyword(type->SheConfig), type->Voorkeur ? "TRUE" : "FALSE"});
    }
    std::vector<std::string> header{"Naam", "Soort"};
    for (int k = 1; k <= 24; ++k) {
        header.push_back("f[" + std::to_string(k) + "]");
    }
    PrintRow(header);
    for (const auto &type : PatroonTypeLibrary) {
        std::vector<std::string> row{rateoutput::TsvField(type->Naam), std::to_string(type->Soort)};
        for (int k = 1; k <= 24; ++k) {
            row.push_back(rateoutput::TsvNumber(type->f[k]));
        }
        PrintRow(row);
    }
}

// The heat map as a table: a header row and one row per item; the temperature of a cell on a
// conductor or whose point could not be calculated is an empty field.
std::string HeatmapTable(const THeatmap &map)
{
    std::ostringstream out;
    out << "Left\tTop\tRight\tBottom\tTemperatuur\n";
    for (const auto &item : map.Items) {
        const TRect &r = item->Rect;
        out << r.Left << '\t' << r.Top << '\t' << r.Right << '\t' << r.Bottom << '\t';
        if (item->Computed) {
            out << item->Temperatuur;
        }
        out << '\n';
    }
    return std::move(out).str();
}

// Writes the heat map's table into its file, put in place whole (written beside the file and
// renamed over it, so that a failed write leaves no cut-off map under the name), or, for standard
// output and the like, written as the shell opened it after what went there before; a failure
// throws WriteFailed with the system's reason.
void WriteHeatmap(const std::string &file, std::string_view table)
{
    driver::FlushOut();
    if (std::string reason; !ReplaceFileSafely(file, table, ReplaceFileOptions{}, reason)) {
        throw driver::WriteFailed(vertaal("kelvo-rate", "Fout bij schrijven naar") + " " +
                                  driver::ShownText(file) + driver::ReasonEnding(reason));
    }
}

// Computes the heat map after a successful temperature calculation; its table, or nothing when
// the map was refused. `complete` becomes false when a point failed.
std::optional<std::string> MakeHeatmap(SolverContext &context, TNetwerk &netwerk,
                                       const Arguments &args, bool &complete)
{
    TStringList errors;
    TStringList warnings;
    THeatmap &map = *netwerk.Omgeving->HeatMap;
    const HeatmapResultaat result = CalculateHeatmap(
        context, netwerk, args.bands ? HeatmapBands : HeatmapGradient, map, errors, warnings);
    PrintMessages(errors);
    PrintMessages(warnings);
    if (result.Status != HeatmapStatus::Berekend) {
        complete = false;
        return std::nullopt;
    }
    if (result.FailedPoints > 0) {
        Say(vertaal("kelvo-rate", "Punten van de heatmap zonder temperatuur") + ": " +
            std::to_string(result.FailedPoints) + ".");
        complete = false;
    }
    return HeatmapTable(map);
}

// The circuit table: a header row and one row per circuit, or kept as records for JSON and CSV.
void EmitCircuitTable(const TNetwerk &netwerk, Calculation calculation)
{
    if (rateoutput::CurrentResults != nullptr && rateoutput::CurrentResults->Structured) {
        for (const TCircuit *circuit : netwerk.Omgeving->CircuitList) {
            rateoutput::CurrentResults->Circuits.push_back(
                rateoutput::CircuitRecordOf(*circuit, calculation));
        }
        for (const TLeftOutCircuit &left : netwerk.Omgeving->LeftOut) {
            rateoutput::CurrentResults->Circuits.push_back(
                rateoutput::LeftOutRecordOf(left, calculation));
        }
        return;
    }
    PrintRow(rateoutput::TsvCircuitHeader());
    for (const TCircuit *circuit : netwerk.Omgeving->CircuitList) {
        PrintRow(rateoutput::TsvCircuitRow(*circuit, calculation));
    }
    // The circuits the reader left out follow, without numbers.
    for (const TLeftOutCircuit &left : netwerk.Omgeving->LeftOut) {
        PrintRow(rateoutput::TsvLeftOutRow(left, calculation));
    }
}

// Messages of the report on standard error; with HoldErrors its errors are kept in Held instead,
// for the caller to say them in its own words.
class StderrMessages : public UserMessagePort {
public:
    bool HoldErrors = false;
    TStringList Held;

    int MessageDlg(const std::string &text, MsgDlgType type, unsigned, int) override
    {
        // A line of its own for each line of the message.
        TStringList lines;
        SplitLines(text, lines);
        if (HoldErrors && type == MsgDlgType::Error) {
            Held.insert(Held.end(), lines.begin(), lines.end());
        } else {
            PrintMessages(lines);
        }
        return mr::OK;
    }
};

// True when -o names the file of a report as a document or workbook (its name is then said on
// standard output).
bool ReportGoesToOutputFile(const Arguments &args)
{
    return (args.report == "docx" || args.report == "xlsx") && !args.output.empty() &&
           args.output != rateoptions::StandardOutput;
}

// The default report of the location, of all sheets and objects: as text on the output, or as a
// document or workbook in the file of -o or else a new file in the temporary folder.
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
    if (ReportGoesToOutputFile(args)) {
        ports.Path = args.output;
        // A document that is not saved is said as any lost output is: one line that names the
        // file of -o and the reason.
        messages.HoldErrors = true;
    }
    const TBerekening berekening = !calculated ? bGeen : args.maxCurrent ? bStroom : bTemp;
    const RapportResultaat r =
        MaakRapport(netwerk, nullptr, *DefaultReport, calculated, berekening, options, ports);
    if (options.Doel == 0) {
        std::string text;
        for (const std::string &line : r.Tekst) {
            text += driver::ShownText(line) + "\n";
        }
        driver::Write(text);
    } else if (r.FileName.empty()) {
        // The report's own message said why it was not saved (or, for the file of -o, this
        // line says it).
        driver::FlushOut();
        if (messages.HoldErrors) {
            if (r.Reason.empty()) {
                PrintMessages(messages.Held);
            }
            Say(vertaal("kelvo-rate", "Fout bij schrijven naar") + " " +
                driver::ShownText(args.output) + driver::ReasonEnding(r.Reason));
        }
        return driver::ExitWriteFailed;
    } else {
        PrintMessages(messages.Held);
        // The name of the file, unless the document itself went to standard output, where a
        // name after it would spoil it.
        if (!driver::GoesToDescriptor(r.FileName)) {
            driver::Write(driver::ShownText(r.FileName) + "\n");
        }
    }
    driver::FlushOut();
    return ExitOk;
}

// The solver's messages go to standard error as they come (into the results of the location
// of the thread in a batch).
void SayFromSolver(const std::string &text)
{
    Say(text);
}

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

// True when the name stands for standard input.
bool IsStandardInput(const std::string &name)
{
    return name == rateoptions::StandardInput || name == "/dev/stdin";
}

// Reads a location into the location given, from its file or from standard input, its types
// looked up in `library` when given; the loader's result (lnGelezen, ...) with its messages.
std::int32_t LoadLocation(TNetwerk &netwerk, const std::string &location, TStringList &messages,
                          const TypeLibraryIndex *library)
{
    if (IsStandardInput(location)) {
        // Read as a file is: its first 64 KiB looked at before the rest, no more than the limit.
        DescriptorRead read = DescriptorRead::Read;
        const std::int32_t loaded =
            LoadNetwerkFromDescriptor(netwerk, STDIN_FILENO, messages, read);
        if (read != DescriptorRead::Read) {
            messages.push_back(vertaal("kelvo-rate", "De standaardinvoer kan niet worden gelezen") +
                               (read == DescriptorRead::TooLarge
                                    ? " (" + vertaal("kelvo-rate", "meer dan") + " " +
                                          MebibyteText(MaxLocationFileBytes) + ")"
                                    : std::string()) +
                               ".");
        }
        return loaded;
    }
    return library != nullptr ? LoadNetwerk(netwerk, location, messages, *library)
                              : LoadNetwerk(netwerk, location, messages);
}

// Reads a location with its messages; null when it was not read at all. `complete` becomes
// false when it was not read completely.
std::unique_ptr<TNetwerk> ReadLocation(const std::string &location, bool &complete)
{
    auto netwerk = NieuwNetwerk();
    TStringList messages;
    const std::int32_t loaded = LoadLocation(*netwerk, location, messages, nullptr);
    if (loaded == lnGelezen) {
        PrintNotes(messages);
    } else {
        PrintMessages(messages);
        complete = false;
    }
    return loaded == lnNietGelezen ? nullptr : std::move(netwerk);
}

void PrintSection(const char *title, const TStringList &lines)
{
    std::string text = std::string(title) + "\n";
    for (const std::string &line : lines) {
        text += driver::ShownText(line) + "\n";
    }
    driver::Write(text);
}

// The comparison of the location (A) with the other one (B).
int Compare(const Arguments &args, const std::string &location, int exitCode)
{
    bool complete = true;
    auto a = ReadLocation(location, complete);
    auto b = ReadLocation(args.compare, complete);
    if (a == nullptr || b == nullptr) {
        return ExitFailed;
    }
    if (!complete) {
        exitCode = ExitFailed;
    }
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
    driver::FlushOut();
    if (!args.differenceWorkbook.empty()) {
        std::string reason;
        auto workbook = BuildDifferenceWorkbook(onlyInA, verschillen, onlyInB);
        if (!SaveWorkbookFile(*workbook, args.differenceWorkbook, reason)) {
            throw driver::WriteFailed(vertaal("kelvo-rate", "Fout bij opslaan") + " " +
                                      driver::ShownText(args.differenceWorkbook) +
                                      driver::ReasonEnding(reason));
        }
    }
    return exitCode;
}

// What the arguments calculate for each circuit table.
Calculation CalculationOf(const Arguments &args)
{
    switch (args.analysis) {
    case Arguments::Analysis::StepLoad:
        return Calculation::StepLoad;
    case Arguments::Analysis::Emergency:
        return Calculation::Emergency;
    case Arguments::Analysis::DailyCycle:
        return Calculation::DailyCycle;
    case Arguments::Analysis::None:
        break;
    }
    return args.noCalc       ? Calculation::None
           : args.maxCurrent ? Calculation::MaxCurrent
                             : Calculation::Temperatures;
}

// Reads one location and calculates it as the arguments ask with the solver context given, its
// types looked up in `library` when given; the exit status, starting from `exitCode`.
int RunLocation(const Arguments &args, const std::string &location, int exitCode,
                SolverContext &context, const TypeLibraryIndex *library)
{
    auto netwerk = NieuwNetwerk();
    TStringList loadMessages;
    const std::int32_t loaded = LoadLocation(*netwerk, location, loadMessages, library);
    if (loaded == lnGelezen) {
        PrintNotes(loadMessages);
    } else {
        PrintMessages(loadMessages);
        exitCode = ExitFailed;
    }
    if (loaded == lnNietGelezen) {
        return ExitFailed;
    }

    if (!args.save.empty()) {
        // What went to standard output before goes out first: the location may go there too.
        driver::FlushOut();
        if (std::string reason; !SaveNetwerk(*netwerk, args.save, FormatK24, true, reason)) {
            throw driver::WriteFailed(vertaal("kelvo-rate", "Fout bij opslaan") + " " +
                                      driver::ShownText(args.save) + driver::ReasonEnding(reason));
        }
    }
    if (args.listTypes) {
        driver::FlushOut();
        return exitCode;
    }

    if (args.analysis != Arguments::Analysis::None) {
        const int studied = ratestudy::Study(context, *netwerk, args);
        return studied != ExitOk ? studied : exitCode;
    }
    CollectCircuits(*netwerk);
    const Calculation calculation = CalculationOf(args);
    std::optional<std::string> heatmap;
    if (calculation != Calculation::None) {
        TStringList errors;
        TStringList warnings;
        const bool ok = args.maxCurrent
                            ? CalculateMaxCurrents(context, *netwerk, nullptr, 0,
                                                   GlobalOptions->Calc, errors, warnings)
                            : CalculateTemperatures(context, *netwerk, nullptr, 0,
                                                    GlobalOptions->Calc, errors, warnings, false);
        PrintMessages(errors);
        PrintNotes(warnings);
        bool complete = ok;
        if (ok && !args.heatmap.empty()) {
            heatmap = MakeHeatmap(context, *netwerk, args, complete);
        }
        if (!complete) {
            exitCode = ExitFailed;
        }
    }

    // The heat map after the table (or the report): where both go to standard output, the
    // table comes first.
    if (!args.report.empty()) {
        const int reported = Report(*netwerk, args, calculation != Calculation::None);
        if (heatmap) {
            WriteHeatmap(args.heatmap, *heatmap);
        }
        return reported != ExitOk ? reported : exitCode;
    }
    EmitCircuitTable(*netwerk, calculation);
    driver::FlushOut();
    if (heatmap) {
        WriteHeatmap(args.heatmap, *heatmap);
    }
    return exitCode;
}

// True when the arguments ask for a batch: locations to calculate, several or in JSON or CSV.
bool IsBatch(const Arguments &args, const std::vector<ratebatch::Entry> &entries)
{
    return !entries.empty() && args.compare.empty() &&
           (args.format != Format::Tsv || ratebatch::NamesSeveral(args.locations));
}

// The workers of a batch: as many as -j asks, no more than processors the program may use (its
// affinity and its control group's quota, or KELVO_THREADS where that names more): more only
// wait for each other.
std::int32_t WorkersAsked(const Arguments &args)
{
    const std::int32_t usable = DefaultPoolMaxWorkerThreads();
    return args.jobs > 0 ? std::min(args.jobs, usable) : usable;
}

// Several locations, or one in JSON or CSV: every location on a thread of the pool, the
// results in the order given.
int RunBatch(const Arguments &args, const std::vector<ratebatch::Entry> &entries,
             const TypeLibraryIndex &library, std::int32_t typeLibraryCode,
             std::vector<std::string> typeMessages)
{
    ratebatch::Options options;
    options.Structured = args.format != Format::Tsv;
    options.Progress = !args.quiet && ::isatty(STDERR_FILENO) == 1;
    options.NameMessages = entries.size() > 1;
    rateoutput::Writer writer(args.format, CalculationOf(args), args.circuit);
    writer.SetTypeLibrary(typeLibraryCode, std::move(typeMessages));
    return ratebatch::Run(entries, options,
                          ratebatch::ThreadsFor(WorkersAsked(args), entries.size()), writer,
                          [&args, &library](const std::string &file) {
                              return RunLocation(args, file, ExitOk, ThreadContext(), &library);
                          });
}

int Run(const Arguments &args, const std::vector<ratebatch::Entry> &entries)
{
    if (!GlobalOptions) {
        CreateDefaultOptions();
    }
    int exitCode = ExitOk;

    // The type library: the workbooks named, else those the program itself would find, else
    // the library of the build folder.
    TStringList typeMessages;
    if (!driver::ReadTypeLibrary(args.types, KELVO_DEFAULT_TYPELIB, typeMessages)) {
        exitCode = ExitFailed;
        PrintMessages(typeMessages);
    } else {
        PrintNotes(typeMessages);
    }

    if (args.listTypes) {
        PrintLibrary();
    }
    if (entries.empty()) {
        driver::FlushOut();
        return exitCode;
    }
    // A single location that a folder gave none for.
    if (entries.size() == 1 && !entries.front().Problem.empty() && !IsBatch(args, entries)) {
        Say(entries.front().Problem);
        return ExitFailed;
    }
    if (!args.compare.empty()) {
        return Compare(args, entries.front().File, exitCode);
    }
    if (!IsBatch(args, entries)) {
        SolverContext context(SayFromSolver);
        return RunLocation(args, entries.front().File, exitCode, context, nullptr);
    }
    // The type library stays as read for the whole run: indexed by name once for every location.
    const TypeLibraryIndex library;
    std::vector<std::string> shown;
    for (const std::string &message : typeMessages) {
        shown.push_back(driver::ShownText(message));
    }
    const int batchCode = RunBatch(args, entries, library, exitCode, std::move(shown));
    return std::max(batchCode, exitCode);
}

// The arguments taken apart and checked, the folders expanded; nothing with the problem when
// they cannot be used.
std::optional<std::pair<Arguments, std::vector<ratebatch::Entry>>>
ParseAndCheck(std::vector<std::string> argv, std::string &problem)
{
    auto args = rateoptions::Parse(std::move(argv), problem);
    if (!args || !ratecheck::CheckArguments(*args, problem)) {
        return std::nullopt;
    }
    // A number of threads from the environment that is none is said, not passed over (set but
    // empty counts as not set).
    if (args->jobs == 0) {
        if (const char *threads = std::getenv(ThreadsVariable);
            threads != nullptr && *threads != '\0' && ThreadCountOverride(threads) == 0) {
            problem = std::string(ThreadsVariable) + " " +
                      vertaal("kelvo-rate", "is geen geheel getal van 1 tot 1024") + ": " +
                      driver::ShownText(threads) + ".";
            return std::nullopt;
        }
    }
    auto entries = ratebatch::ExpandLocations(args->locations);
    if (!ratecheck::CheckLocations(*args, entries, problem,
                                   driver::TypeLibraryFiles(args->types, KELVO_DEFAULT_TYPELIB))) {
        return std::nullopt;
    }
    return std::pair{std::move(*args), std::move(entries)};
}

// Points the output at the file of -o; false (with the message said) when it cannot be made.
// A file is written beside its name and put in place whole when the run ends; standard output
// named otherwise (/dev/stdout, the file it is redirected to), a device or a pipe is written as
// it is, as the shell opened it.
bool OpenOutput(const std::string &file, FileWrittenBeside &beside)
{
    if (file.empty() || file == rateoptions::StandardOutput) {
        return true;
    }
    if (std::string reason; !beside.Open(file, reason)) {
        Say(vertaal("kelvo-rate", "Fout bij schrijven naar") + " " + driver::ShownText(file) +
            driver::ReasonEnding(reason));
        return false;
    }
    driver::Output() = {beside.File(), file};
    return true;
}

// Ends the output: flushed, the file of -o put in place (or the device closed); false (with the
// message said) when that failed.
bool CloseOutput(FileWrittenBeside &beside)
{
    driver::OutputTarget &target = driver::Output();
    try {
        driver::FlushChecked();
    } catch (const driver::WriteFailed &e) {
        Say(e.what());
        return false;
    }
    if (target.File == stdout) {
        return true;
    }
    const std::string name = target.Name;
    target = {};
    if (std::string reason; !beside.Commit(reason)) {
        Say(vertaal("kelvo-rate", "Fout bij schrijven naar") + " " + driver::ShownText(name) +
            driver::ReasonEnding(reason));
        return false;
    }
    return true;
}

int Main(std::vector<std::string> arguments)
{
    std::string problem;
    const auto parsed = ParseAndCheck(std::move(arguments), problem);
    if (!parsed) {
        std::fprintf(stderr, "%s\n%s\n", driver::ShownText(problem).c_str(),
                     ratehelp::Usage().c_str());
        return ExitUsage;
    }
    const auto &[args, entries] = *parsed;
    driver::Quiet = args.quiet;
    // The file of -o; dropped with what it held when the run ends by a failed write.
    FileWrittenBeside outputFile;
    if (!ReportGoesToOutputFile(args) && !OpenOutput(args.output, outputFile)) {
        return driver::ExitWriteFailed;
    }
    int status = ExitOk;
    try {
        status = Run(args, entries);
    } catch (const driver::WriteFailed &e) {
        // The first failure ends the run; what is left in the buffer is not tried again.
        Say(e.what());
        driver::Output() = {};
        return driver::ExitWriteFailed;
    } catch (const std::bad_alloc &) {
        // Said as what it is, not by the exception's name.
        driver::SayOutOfMemory();
        status = driver::ExitBroken;
    } catch (const std::exception &e) {
        Say(e.what());
        status = ExitFailed;
    }
    if (status == driver::ExitBroken && driver::Output().File != stdout) {
        // A run broken off keeps the earlier file of -o, as a failed write does: the temporary
        // file goes with outputFile. (What went to standard output stands.)
        driver::Output() = {};
        return status;
    }
    return CloseOutput(outputFile) ? status : driver::ExitWriteFailed;
}

} // namespace
} // namespace kelvo

namespace {

// The body of main: the arguments, the calculators or the run.
int RateMain(int argc, char **argv)
{
    namespace calculator = kelvo::calculatordriver;
    std::vector<std::string> arguments(argv + 1, argv + argc);
    kelvo::ratelanguage::UseLocaleLanguage();
    if (const auto answered = kelvo::driver::AnswerHelpOrVersion(
            arguments, "kelvo-rate", kelvo::ratehelp::ValueOptions(), kelvo::ratehelp::Help)) {
        return *answered;
    }
    if (calculator::AsksForCalculator(arguments)) {
        const int status =
            kelvo::driver::Main(argc, argv, calculator::Parse, calculator::Usage,
                                [](const calculator::CalculatorArguments &args) {
                                    return calculator::Run(args, KELVO_DEFAULT_TYPELIB);
                                });
        // What the calculators printed is checked as it is flushed at the end, with the reason
        // of the first write that failed.
        if (const int reason = calculator::WriteError(); reason != 0) {
            kelvo::driver::Say(kelvo::vertaal("kelvo-rate", "Fout bij schrijven naar") + " " +
                               kelvo::vertaal("kelvo-rate", "de standaarduitvoer") + ": " +
                               std::strerror(reason) + ".");
            return kelvo::driver::ExitWriteFailed;
        }
        return status;
    }
    return kelvo::Main(std::move(arguments));
}

} // namespace

int main(int argc, char **argv)
{
    kelvo::driver::HoldClosedOutputStreams();
    // An interrupted run leaves no temporary file of its own (the file of -o, written beside its
    // name for the whole run).
    kelvo::RemoveTemporariesOnSignals();
    // ... and one that breaks off by an exception nothing catches (a worker thread that could
    // not be started) none either: status 4 with the reason, never an abort.
    kelvo::driver::EndBrokenOnUncaughtException();
    try {
        return RateMain(argc, argv);
    } catch (const std::bad_alloc &) {
        // Out of memory outside the run itself (taking the arguments, listing the folders,
        // putting the output in place): the same message and status; the files of the run were
        // dropped on the way out.
        kelvo::driver::SayOutOfMemory();
        return kelvo::driver::ExitBroken;
    }
}
