// The macro language: parsing one typical line (the runners parse every line they execute
// again), the structure check of a long macro, classifying operands and assigning variables,
// running a long macro file, writing workbooks, and the label macro of a text object on a sample
// location.

#include "bench_util.h"
#include "locationfile/loadnetwerk.h"
#include "macro/macrooperand.h"
#include "macro/macrorun.h"
#include "macro/macrostatements.h"
#include "macro/macrostructure.h"
#include "macro/macrovalue.h"
#include "macro/macroworkbooks.h"
#include "model/free.h"
#include "model/nieuw.h"
#include "model/opties.h"
#include "workbook/workbookmodel.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kelvo {
namespace {

const std::vector<std::string> &TypicalLines()
{
    static const std::vector<std::string> lines{
        "  SET(total, SUM(total, PRODUCT(CIRCUIT(naam).CURRENT, 1.05)))",
        "  IF(CIRCUIT('K12').T_CONDUCTOR, >, 90) // too hot",
        "  TEXT('Circuit ', c, ': ', c.CURRENT:8:1, ' A')",
        "  LOOP(i, 1, 100, 1)",
        "END",
        "  TFWRITELN(1, i, ';', CONCAT2STR(naam, 'x'))",
    };
    return lines;
}

void BM_ParseTypicalLine(benchmark::State &state)
{
    const auto &lines = TypicalLines();
    std::vector<std::string> params;
    std::size_t n = 0;
    for (auto _ : state) {
        std::uint8_t code = 0;
        std::int32_t error = 0;
        ParseMacroStatement(lines[n++ % lines.size()], code, params, error);
        benchmark::DoNotOptimize(code);
        benchmark::DoNotOptimize(params.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseTypicalLine);

// A macro of 10,000 lines: procedures with loops, conditions and statements.
std::vector<std::string> LongMacro()
{
    std::vector<std::string> lines;
    for (int p = 0; lines.size() < 10000; ++p) {
        lines.push_back("PROCEDURE(Stap" + std::to_string(p) + ")");
        lines.push_back("  LOOP(i, 1, 10, 1)");
        lines.push_back("    IF(i, >, 5) // the second half");
        lines.push_back("      ADD(total, PRODUCT(i, 2.5))");
        lines.push_back("    ELSE");
        lines.push_back("      TEXT('Stap ', i:3, ': ', total:0:2)");
        lines.push_back("    END");
        lines.push_back("  END");
        lines.push_back("END");
        lines.push_back("CALL(Stap" + std::to_string(p) + ")");
    }
    lines.resize(10000);
    return lines;
}

void BM_CheckStructure10000Lines(benchmark::State &state)
{
    const std::vector<std::string> lines = LongMacro();
    for (auto _ : state) {
        MacroBlocks blocks;
        bool nonText = false;
        TStringList messages;
        benchmark::DoNotOptimize(CheckMacroStructure(lines, nonText, messages, blocks));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
}
BENCHMARK(BM_CheckStructure10000Lines)->Unit(benchmark::kMillisecond);

void BM_ClassifyOperand(benchmark::State &state)
{
    const std::vector<std::string> operands{
        "12.5", "'abc'", "CIRCUIT('K1').CURRENT", "Location.FILENAME", "total", "MAX(a, 3)"};
    std::size_t n = 0;
    for (auto _ : state) {
        std::uint8_t kind = 0;
        std::int32_t error = 0;
        ClassifyOperand(operands[n++ % operands.size()], kind, error);
        benchmark::DoNotOptimize(kind);
    }
}
BENCHMARK(BM_ClassifyOperand);

void BM_AddToVariable(benchmark::State &state)
{
    MacroVariables vars;
    std::int32_t err = 0;
    for (int i = 0; i < 50; ++i) {
        SetMacroVariable(vars, "v" + std::to_string(i), opSet, TTypedValue::Number(i), err);
    }
    const TTypedValue one = TTypedValue::Number(1);
    for (auto _ : state) {
        SetMacroVariable(vars, "V25", opAdd, one, err);
    }
    benchmark::DoNotOptimize(vars.Find("v25")->Value.Real);
}
BENCHMARK(BM_AddToVariable);

// Runs the macro on the location with the default calculation settings; false when the run left
// messages. The output lines go into output.
bool RunsCleanly(const TStringList &lines, TNetwerk &netwerk, TStringList &output)
{
    MacroHost host;
    TStringList check;
    TStringList run;
    RunMacro(lines, netwerk, nullptr, DefaultCalculationOptions(), false, output, check, run, host);
    return run.empty();
}

// 100,000 passes of two statements, written out as 200,000 lines: the whole run with its
// structure check and working copy.
void BM_RunMacro100000Passes(benchmark::State &state)
{
    TStringList lines{"SET(n, 0)"};
    for (int i = 0; i < 100000; ++i) {
        lines.push_back("ADD(n, 1)");
        lines.push_back("SET(y, SUM(PRODUCT(n, 2.5), SQRT(n)))");
    }
    lines.push_back("TEXT(n, ' ', y)");
    auto netwerk = NieuwNetwerk();
    for (auto _ : state) {
        TStringList output;
        if (!RunsCleanly(lines, *netwerk, output) || output.size() != 1) {
            state.SkipWithError("the macro did not run as expected");
        }
    }
    state.SetItemsProcessed(state.iterations() * 200000);
}
BENCHMARK(BM_RunMacro100000Passes)->Unit(benchmark::kMillisecond);

// 100,000 passes of a LOOP with a SET and an ADD.
void BM_LoopPasses(benchmark::State &state)
{
    const TStringList lines{"SET(n, 0)",         "SET(s, 0)", "LOOP(i, 1, 100000, 1)", "ADD(n, 1)",
                            "SET(s, SUM(s, i))", "END",       "TEXT(n, ' ', s)"};
    auto netwerk = NieuwNetwerk();
    for (auto _ : state) {
        TStringList output;
        if (!RunsCleanly(lines, *netwerk, output) || output != TStringList{"100000 5000050000"}) {
            state.SkipWithError("the loop did not run as expected");
        }
    }
}
BENCHMARK(BM_LoopPasses)->Unit(benchmark::kMillisecond);

// Writing 100,000 lines of five values to a text file and reading them back.
void BM_TextFileWriteAndRead(benchmark::State &state)
{
    const std::string file =
        (std::filesystem::temp_directory_path() / "kelvo_bench_macro_tekst.txt").string();
    const TStringList lines{"TFOPENFORWRITE(1, '" + file + "', ';')",
                            "LOOP(i, 1, 100000, 1)",
                            "TFWRITELN(1, i, PRODUCT(i, 2.5), 'abc', TRUE, 0.125)",
                            "END",
                            "TFCLOSE(1)",
                            "TFOPENFORREAD(1, '" + file + "', ';')",
                            "SET(n, 0)",
                            "WHILE(TFEOF(1), =, FALSE)",
                            "TFREADLN(1, a, b, c, d, e)",
                            "ADD(n, 1)",
                            "END",
                            "TEXT(n, ' ', a, ' ', c)"};
    auto netwerk = NieuwNetwerk();
    for (auto _ : state) {
        TStringList output;
        if (!RunsCleanly(lines, *netwerk, output) || output != TStringList{"100000 100000 abc"}) {
            state.SkipWithError("the file did not read back as expected");
        }
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_TextFileWriteAndRead)->Unit(benchmark::kMillisecond);

// A host whose workbook 0 lands in the folder under one name, and is not opened.
void QuietWorkbookHost(MacroHost &host)
{
    host.LocalClock = [] { return std::tm{}; };
    host.OpenDocument = [](const std::string &) { return true; };
}

// 100,000 WRITE statements into workbook 0 in a LOOP, and its save at the end of the run.
void BM_WriteWorkbook0(benchmark::State &state)
{
    bench::TempFolder folder("kelvo_bench_workbook0_");
    if (!GlobalOptions)
        CreateDefaultOptions();
    const std::string oldTemp = GlobalOptions->Dir_Temp;
    GlobalOptions->Dir_Temp = folder.File("");
    const TStringList lines{"LOOP(i, 1, 100000, 1)", "WRITE(0, 1, i, 1, i)", "END"};
    auto netwerk = NieuwNetwerk();
    for (auto _ : state) {
        MacroHost host;
        QuietWorkbookHost(host);
        TStringList output;
        TStringList check;
        TStringList run;
        RunMacro(lines, *netwerk, nullptr, DefaultCalculationOptions(), false, output, check, run,
                 host);
        if (!run.empty() || !std::filesystem::exists(MacroSpreadsheetFileName(std::tm{})))
            state.SkipWithError("workbook 0 was not saved");
    }
    GlobalOptions->Dir_Temp = oldTemp;
}
BENCHMARK(BM_WriteWorkbook0)->Unit(benchmark::kMillisecond);

// OPEN of a workbook of 100,000 cells, a PUT of 1,000 rows of 10 values and its CLOSE (which
// saves it). The values come from the workbook itself with a GET.
void BM_PutIntoLargeWorkbook(benchmark::State &state)
{
    bench::TempFolder folder("kelvo_bench_put_");
    const std::string source = folder.File("bron.xlsx");
    const std::string file = folder.File("werkmap.xlsx");
    {
        WorkbookModel book;
        for (int r = 1; r <= 10000; ++r)
            for (int c = 1; c <= 10; ++c)
                book.SetValue(1, r, c, CellValue::MakeNumber(r * 100 + c));
        book.SaveAs(source);
    }
    const TStringList lines{"OPEN(1, '" + file + "')", "GET(1, 1, 1, 1, 1000, 10, 1, 0, 0)",
                            "PUT(1, 0, 0, 999, 9, 1, 1, 5001, 1)", "CLOSE(1)"};
    auto netwerk = NieuwNetwerk();
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::copy_file(source, file, std::filesystem::copy_options::overwrite_existing);
        state.ResumeTiming();
        TStringList output;
        if (!RunsCleanly(lines, *netwerk, output))
            state.SkipWithError("the block was not written");
    }
}
BENCHMARK(BM_PutIntoLargeWorkbook)->Unit(benchmark::kMillisecond);

// The label macro of a text object: 20 statements on a sample location, tested and run as the
// label code does.
void BM_TextMacroLabel(benchmark::State &state)
{
    auto netwerk = NieuwNetwerk();
    TStringList messages;
    if (LoadNetwerk(*netwerk, KELVO_EXAMPLES_DIR "/drie_circuits_onderlinge_opwarming.kln",
                    messages) != lnGelezen) {
        state.SkipWithError("sample location not read");
        return;
    }
    const TStringList lines{
        "SET(naam, 'Circuit A1')",
        "SET(i, CIRCUIT(naam).CURRENT)",
        "SET(d, QUOTIENT(CIRCUIT(naam).DEPTH, 1000))",
        "IF(GT(i, 400), =, TRUE)",
        "  TEXT(naam, ': ', i:0:1, ' A')",
        "ELSE",
        "  TEXT(naam, ': laag')",
        "END",
        "TEXT('Diepte ', d:6:2, ' m')",
        "SET(t, CIRCUIT('Circuit A2').CURRENT)",
        "ADD(t, CIRCUIT('Circuit A3').CURRENT)",
        "ADD(t, i)",
        "TEXT('Totaal ', t, ' A')",
        "SET(s, Environment.GROUNDTEMPERATURE)",
        "TEXT('Grond ', s:0:1)",
        "SET(k, CIRCUIT(naam).CABLETYPENAME)",
        "TEXT(LEFTSTR(k, 4), ' ', LENGTH(k))",
        "SET(r, ROUND(PRODUCT(i, 1.05)))",
        "TEXT('Met groei ', r)",
        "TEXT(Location.CLIENT)",
    };
    TSheet *sheet = netwerk->SheetLijst.front().get();
    for (auto _ : state) {
        if (!IsMacroText(lines)) {
            state.SkipWithError("not a macro");
            break;
        }
        TMacroResultColour colour;
        TStringList labels;
        TStringList check;
        TStringList run;
        RunTextMacro(lines, *netwerk, sheet, bGeen, DefaultCalculationOptions(), colour, labels,
                     check, run);
        benchmark::DoNotOptimize(labels.data());
    }
    ClearNetwerk(*netwerk);
}
BENCHMARK(BM_TextMacroLabel)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kelvo

BENCHMARK_MAIN();
