// The runners: macro file and editor runs on a working copy, text-object macros on the location
// itself, the macro-text test, run limits and nested runs.

#include "base/localesettings.h"
#include "locationfile/savek24.h"
#include "macro/macroerrors.h"
#include "macro/macrorun.h"
#include "macro_testutil.h"
#include "model/free.h"
#include "model/kopie.h"
#include "model/opties.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace kelvo {
namespace {

using macrotest::Fixture;
using macrotest::Point;

struct RunResult {
    bool ok = false;
    TStringList output;
    TStringList check;
    TStringList run;
};

RunResult RunLines(const TStringList &lines, Fixture &f, MacroHost &host, bool resultMode = false)
{
    RunResult r;
    r.ok = RunMacro(lines, *f.netwerk, f.sheet, DefaultCalculationOptions(), resultMode, r.output,
                    r.check, r.run, host);
    return r;
}

RunResult RunLines(const TStringList &lines)
{
    Fixture f;
    MacroHost host;
    return RunLines(lines, f, host);
}

struct TextResult {
    TStringList labels;
    TStringList check;
    TStringList run;
    TMacroResultColour colour;
};

// Without a host of the test's own, the macro runs with a clock that stands still: its one
// second limit is tested with a stepping clock, never left to the speed of the machine.
TextResult RunText(const TStringList &lines, Fixture &f, MacroHost *host = nullptr)
{
    MacroHost stillHost;
    stillHost.Clock = [] { return std::chrono::steady_clock::time_point{}; };
    TextResult r;
    r.colour.Set = true;
    RunTextMacro(lines, *f.netwerk, f.sheet, bTemp, DefaultCalculationOptions(), r.colour, r.labels,
                 r.check, r.run, host != nullptr ? host : &stillHost);
    return r;
}

TEST(RunMacro, EmptyMacroResetsTheDebugWindow)
{
    for (const TStringList &lines : {TStringList{}, TStringList{"// note", "", "(*", "x *)"}}) {
        Fixture f;
        MacroHost host;
        host.DebugLog.Caption = "Old";
        host.DebugLog.Text = {"left over"};
        host.DebugLog.Visible = true;
        const RunResult r = RunLines(lines, f, host);
        EXPECT_TRUE(r.ok);
        EXPECT_TRUE(r.output.empty() && r.check.empty() && r.run.empty());
        EXPECT_EQ(host.DebugLog.Caption, "Debug");
        EXPECT_TRUE(host.DebugLog.Text.empty());
        EXPECT_FALSE(host.DebugLog.Visible);
    }
}

TEST(RunMacro, StructureErrorRunsNothing)
{
    Fixture f;
    MacroHost host;
    host.DebugLog.Caption = "Old";
    host.DebugLog.Visible = true;
    const RunResult r = RunLines({"TEXT('voor')", "SET(a, 1)", "END"}, f, host);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.check, TStringList{"Geen conditie of procedure bij end in regel 3: END"});
    EXPECT_TRUE(r.output.empty());
    EXPECT_TRUE(r.run.empty());
    EXPECT_EQ(host.DebugLog.Caption, "Old");
    EXPECT_TRUE(host.DebugLog.Visible);
}

TEST(RunMacro, RunErrorsAreReportedAndTheRunGoesOn)
{
    ScopedLocaleSettings locale(Point());
    const RunResult r = RunLines({"SET(x, 1)", "DIVIDE(x, 0)", "TEXT(x)"});
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.output, TStringList{"1"});
    EXPECT_EQ(r.run, TStringList{"Delen door nul in uitvoering van regel 2: DIVIDE(x, 0)"});
    EXPECT_TRUE(r.check.empty());
}

TEST(RunMacro, TextJoinsValueTexts)
{
    ScopedLocaleSettings locale(Point());
    const RunResult r =
        RunLines({"TEXT('Temperatuur: ', 90.5)", "TEXT", "  TEXT(1, TRUE, 'x') // c",
                  "TEXT('a', y, 'b')", "SET('X', y)", "SET(X, 'ok')", "TEXT(X)"});
    EXPECT_EQ(r.output, (TStringList{"Temperatuur: 90.5", "", "1TRUEx", "ok"}));
    EXPECT_EQ(r.run,
              (TStringList{"Onbekende variabele in uitvoering van regel 4: TEXT('a', y, 'b')",
                           "Onbekende variabele in uitvoering van regel 5: SET('X', y)"}));
}

TEST(RunMacro, PredefinedVariables)
{
    Fixture f;
    f.netwerk->FileNaam = "/data/net.kln";
    MacroHost host;
    const RunResult r = RunLines({"TEXT(Thissheet, '|', Location.FILENAME, '|', Environment)",
                                  "SET(Location, 1)", "TEXT(OPTIONS.VERSION)"},
                                 f, host);
    ASSERT_EQ(r.output.size(), 2u);
    EXPECT_EQ(r.output[0], "Blad 1|net.kln|Omgeving");
    EXPECT_EQ(r.run,
              TStringList{"Onjuiste waardesoort in uitvoering van regel 2: SET(Location, 1)"});
}

TEST(RunMacro, StatementsWithoutExecutorReportAndGoOn)
{
    Fixture f;
    MacroHost host;
    host.Executors[mcAddSelectedToSelection] = nullptr;
    const RunResult r = RunLines({"ADDSELECTEDTOSELECTION('a')", "TEXT('daarna')"}, f, host);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.output, TStringList{"daarna"});
    EXPECT_EQ(r.run, TStringList{"Nog niet beschikbaar in uitvoering van regel 1: "
                                 "ADDSELECTEDTOSELECTION('a')"});
}

TEST(RunMacro, MissingFile)
{
    Fixture f;
    MacroHost host;
    TStringList output;
    TStringList check;
    TStringList run;
    const std::string name = "geen/map/bestaat.kmc";
    EXPECT_FALSE(RunMacroFile(name, *f.netwerk, f.sheet, DefaultCalculationOptions(), true, output,
                              check, run, host));
    EXPECT_EQ(check, TStringList{"Macrobestand geen/map/bestaat.kmc kan niet geopend worden."});
    EXPECT_TRUE(output.empty() && run.empty());
}

TEST(RunMacro, MacroFileRuns)
{
    const auto dir = std::filesystem::temp_directory_path() / "kelvo_runmacrofile_test";
    std::filesystem::create_directories(dir);
    const auto file = dir / "m.kmc";
    std::ofstream(file, std::ios::binary) << "\xEF\xBB\xBFSET(a, 'h\xC3\xA9')\r\nTEXT(a)\r\n";
    Fixture f;
    MacroHost host;
    TStringList output;
    TStringList check;
    TStringList run;
    EXPECT_TRUE(RunMacroFile(file.string(), *f.netwerk, f.sheet, DefaultCalculationOptions(), true,
                             output, check, run, host));
    EXPECT_EQ(output, TStringList{"h\xC3\xA9"});
    std::filesystem::remove_all(dir);
}

TEST(RunMacro, UserLocationUnchanged)
{
    Fixture f;
    f.k1->CopyObject = f.k2; // a counterpart from earlier work stays
    std::string before;
    WriteNetwerkK24(*f.netwerk, before);
    MacroHost host;
    const RunResult r = RunLines({"SET(x, CIRCUIT('K1').CURRENT)", "ADD(x, 5)", "TEXT(x)",
                                  "SET(c, CIRCUIT('K2'))", "TEXT(c.NAME)"},
                                 f, host);
    EXPECT_EQ(r.output, (TStringList{"105", "K2"}));
    std::string after;
    WriteNetwerkK24(*f.netwerk, after);
    EXPECT_EQ(before, after);
    EXPECT_EQ(f.k1->CopyObject, f.k2);
    EXPECT_EQ(f.k2->CopyObject, nullptr);
    EXPECT_EQ(f.sheet->CopyObject, nullptr);
}

TEST(RunMacro, WorkingCopyIsLinkedToTheOriginals)
{
    Fixture f;
    auto copy = NieuwNetwerk();
    CopyWholeNetwerk(*f.netwerk, *copy, true);
    LinkCopyToOriginals(*copy);
    ASSERT_EQ(copy->TakLijst.size(), 4u);
    for (std::size_t i = 0; i < copy->TakLijst.size(); ++i) {
        EXPECT_EQ(copy->TakLijst[i]->DevObject[2], f.netwerk->TakLijst[i].get()) << i;
    }
    // The deleted circuit too.
    EXPECT_EQ(copy->TakLijst[2]->DevObject[2], f.k3);
    ClearNetwerk(*copy);
}

TEST(RunMacro, ExecutorContract)
{
    Fixture f;
    f.netwerk->Resultaten.include(bTemp);
    MacroHost host;
    std::vector<std::string> seen;
    std::string sheetSeen = "none";
    // WRITE puts results on the working copy and sets the changed flag when asked; READ tells
    // what is left.
    host.Executors[mcWrite] = [&](MacroContext &c, MacroStep &step) {
        EXPECT_EQ(step.Err, 0);
        EXPECT_FALSE(step.Changed);
        EXPECT_NE(c.Netwerk, f.netwerk.get());
        // The working copy's sheet at the position of the given one.
        sheetSeen = c.Sheet == nullptr ? "null" : c.Sheet == f.sheet ? "user's" : c.Sheet->Naam;
        c.Netwerk->Resultaten = {bTemp, bStroom, bMacro};
        c.Netwerk->TakLijst[0]->Resultaten = {bTemp, bMacro};
        step.Changed = step.Params[0] == "1";
    };
    host.Executors[mcRead] = [&](MacroContext &c, MacroStep &step) {
        seen.push_back(std::to_string(c.Netwerk->Resultaten.bits) + "/" +
                       std::to_string(c.Netwerk->TakLijst[0]->Resultaten.bits) + " line " +
                       std::to_string(step.LineIndex));
    };
    const RunResult r = RunLines({"WRITE(0, 1, 1, 1, 1)", "READ(1, 1, 1, 1, x)",
                                  "WRITE(1, 1, 1, 1, 1)", "// note", "READ(1, 1, 1, 1, x)"},
                                 f, host);
    EXPECT_TRUE(r.ok) << (r.run.empty() ? "" : r.run[0]);
    EXPECT_EQ(seen, (std::vector<std::string>{"14/10 line 1", "0/0 line 4"}));
    EXPECT_EQ(sheetSeen, "Blad 1");
    EXPECT_EQ(f.netwerk->Resultaten, TBerekeningSet{bTemp}); // the user's location keeps its own
}

TEST(RunMacro, ResultModeClearsTheMacroColours)
{
    Fixture f;
    f.k1->ResultKleuren[static_cast<int>(bMacro)] = 255;
    MacroHost host;
    RunLines({"TEXT(1)"}, f, host, false);
    EXPECT_EQ(f.k1->ResultKleuren[static_cast<int>(bMacro)], 255);
    RunLines({"TEXT(1)"}, f, host, true);
    EXPECT_EQ(f.k1->ResultKleuren[static_cast<int>(bMacro)], 0);
}

TEST(RunMacro, NestedRuns)
{
    Fixture f;
    MacroHost host;
    RunResult inner;
    TextResult text;
    host.Executors[mcWrite] = [&](MacroContext &c, MacroStep &) {
        inner = RunLines({"TEXT('binnen')"}, f, host);
        text = RunText({"SET(a, 'label')", "IF(a, =, 'label')", "TEXT(a)", "END"}, f, &host);
    };
    const RunResult outer = RunLines({"SET(a, 1)", "IF(a, =, 1)", "WRITE(1, 1, 1, 1, 1)", "TEXT(a)",
                                      "ELSE", "TEXT('nee')", "END"},
                                     f, host);
    EXPECT_FALSE(inner.ok);
    EXPECT_EQ(inner.check, TStringList{"Er wordt al een macro uitgevoerd."});
    EXPECT_TRUE(inner.output.empty());
    EXPECT_EQ(text.labels, TStringList{"label"});
    EXPECT_TRUE(outer.ok);
    // IF, ELSE and END have no executor yet; the outer variable kept its value.
    ASSERT_FALSE(outer.output.empty());
    EXPECT_EQ(outer.output[0], "1");
    EXPECT_FALSE(host.Running);
    EXPECT_TRUE(RunLines({"TEXT(2)"}, f, host).ok);
}

TEST(RunMacro, ExecutorExceptionReachesTheCaller)
{
    Fixture f;
    MacroHost host;
    host.Executors[mcWrite] = [](MacroContext &, MacroStep &) {
        throw std::runtime_error("kapot");
    };
    EXPECT_THROW(RunLines({"SET(a, 1)", "WRITE(1, 1, 1, 1, 1)"}, f, host), std::runtime_error);
    EXPECT_FALSE(host.Running);
    EXPECT_TRUE(RunLines({"TEXT(1)"}, f, host).ok);
}

TEST(RunMacro, CallDepthIsLimited)
{
    MacroHost host;
    MacroContext context(host);
    TConditional procedure;
    procedure.Condition = condProcedure;
    std::int32_t err = 0;
    for (int i = 0; i < MaxCallDepth; ++i) {
        ASSERT_TRUE(context.PushCall(&procedure, i, err));
    }
    EXPECT_FALSE(context.PushCall(&procedure, 1000, err));
    EXPECT_EQ(err, 211);
    EXPECT_EQ(MacroErrorText(err), "maximale aanroepdiepte (1000) bereikt");
    EXPECT_EQ(context.CallReturnStack[999], 999);
    context.PopBlock();
    err = 0;
    EXPECT_TRUE(context.PushCall(&procedure, 5, err));
    EXPECT_EQ(err, 0);
}

// A clock that moves on by a step each time it is read.
struct SteppingClock {
    std::chrono::steady_clock::time_point now{};
    std::chrono::milliseconds step;
    std::chrono::steady_clock::time_point operator()()
    {
        now += step;
        return now;
    }
};

TEST(RunMacro, Limits)
{
    const TStringList lines{"SET(n, 0)", "ADD(n, 1)", "ADD(n, 1)",
                            "ADD(n, 1)", "ADD(n, 1)", "TEXT(n)"};
    {
        Fixture f;
        MacroHost host;
        int asked = 0;
        host.Cancel = [&asked] { return ++asked == 3; };
        const RunResult r = RunLines(lines, f, host);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.run, TStringList{"Macro afgebroken."});
        EXPECT_TRUE(r.output.empty());
    }
    {
        Fixture f;
        MacroHost host;
        host.MaxIterations = 4;
        const RunResult r = RunLines(lines, f, host);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.run, TStringList{"Maximaal aantal iteraties (4) bereikt."});
    }
    {
        Fixture f;
        MacroHost host;
        host.MaxSeconds = 2;
        host.Clock = SteppingClock{{}, std::chrono::milliseconds(700)};
        const RunResult r = RunLines(lines, f, host);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.run, TStringList{"Maximale uitvoeringstijd (2 s) bereikt."});
        EXPECT_TRUE(r.output.empty());
    }
    {
        // A run that ends by itself within its limits reports none, also when the limit is
        // reached with its last line or the cancel request comes after it.
        Fixture f;
        MacroHost host;
        host.MaxIterations = 6;
        host.MaxSeconds = 2;
        host.Clock = SteppingClock{{}, std::chrono::milliseconds(350)};
        int asked = 0;
        host.Cancel = [&asked] { return ++asked > 5; };
        const RunResult r = RunLines({"// start", "SET(n, 0)", "ADD(n, 1)", "ADD(n, 1)",
                                      "ADD(n, 1)", "ADD(n, 1)", "TEXT(n)", "// einde", ""},
                                     f, host);
        EXPECT_EQ(r.output, TStringList{"4"});
        EXPECT_TRUE(r.run.empty());
        EXPECT_EQ(asked, 5);
    }
    {
        // Seven lines with room for six: the seventh does not run.
        Fixture f;
        MacroHost host;
        host.MaxIterations = 6;
        const RunResult r = RunLines({"SET(n, 0)", "ADD(n, 1)", "ADD(n, 1)", "ADD(n, 1)",
                                      "ADD(n, 1)", "TEXT(n)", "TEXT('zevende')"},
                                     f, host);
        EXPECT_EQ(r.output, TStringList{"4"});
        EXPECT_EQ(r.run, TStringList{"Maximaal aantal iteraties (6) bereikt."});
    }
    {
        Fixture f;
        MacroHost host; // no limits
        host.Clock = SteppingClock{{}, std::chrono::milliseconds(700)};
        const RunResult r = RunLines(lines, f, host);
        EXPECT_EQ(r.output, TStringList{"4"});
        EXPECT_TRUE(r.run.empty());
    }
}

// A macro that never ends keeps no more than its limit of output and messages: a loop writing
// a line, and a loop whose line fails, each end there with a message, the lines kept before it
// intact. The limit is on by default (64 MiB).
TEST(RunMacro, AnEndlessLoopEndsAtTheLimitOfWhatItKeeps)
{
    ScopedLocaleSettings locale(Point());
    EXPECT_EQ(MacroHost().MaxKeptBytes, std::size_t{64} << 20);
    const std::string stop = "Maximale omvang van uitvoer en meldingen (1 MiB) bereikt.";
    {
        Fixture f;
        MacroHost host;
        host.MaxKeptBytes = std::size_t{1} << 20;
        const RunResult r = RunLines(
            {"SET(n, 0)", "WHILE(1, =, 1)", "ADD(n, 1)", "TEXT('regel ', n)", "END"}, f, host);
        EXPECT_TRUE(r.ok);
        ASSERT_EQ(r.run, TStringList{stop});
        ASSERT_GT(r.output.size(), 1000u);
        std::size_t kept = 0;
        for (std::size_t k = 0; k < r.output.size(); ++k) {
            ASSERT_EQ(r.output[k], "regel " + std::to_string(k + 1));
            kept += r.output[k].size() + sizeof(std::string);
        }
        EXPECT_GT(kept, host.MaxKeptBytes);
        EXPECT_LT(kept, host.MaxKeptBytes + 1000);
    }
    {
        Fixture f;
        MacroHost host;
        host.MaxKeptBytes = std::size_t{1} << 20;
        const RunResult r =
            RunLines({"SET(n, 1)", "WHILE(1, =, 1)", "DIVIDE(n, 0)", "END"}, f, host);
        EXPECT_TRUE(r.ok);
        ASSERT_GT(r.run.size(), 1000u);
        EXPECT_EQ(r.run.back(), stop);
        // The failing line's message, again and again, up to the limit.
        for (std::size_t k = 0; k + 1 < r.run.size(); ++k) {
            ASSERT_EQ(r.run[k], "Delen door nul in uitvoering van regel 3: DIVIDE(n, 0)");
        }
    }
}

TEST(IsMacroText, CountsMacroLinesAgainstTextLines)
{
    struct Case {
        TStringList lines;
        bool macro;
    };
    const Case cases[] = {
        {{"TEXT(1)"}, true},
        {{"TEXT(1)", "Kabel naar station"}, false},
        {{"TEXT(1)", "een", "twee", "drie"}, false},
        {{"TEXT(1)", "(* uitleg", "einde *)"}, false},
        {{}, false},
        {{"", "// x"}, false},
        {{"SET(a, 1)", "TEXT(a)", "FOO(1)"}, true},
        {{"SET(a, 1)", "WRITE(1, 1, 1, 1, a)", "TEMPERATURE"}, false},
        {{"SET(a, 1)", "TEXT(a) extra"}, false},
        {{"SET(a, 1)", "TEXT(a, )", "IF(a, =)"}, true}, // parse errors 12 still count as macro
    };
    for (const Case &c : cases) {
        EXPECT_EQ(IsMacroText(c.lines), c.macro) << (c.lines.empty() ? "" : c.lines[0]);
    }
}

TEST(RunTextMacro, LabelsFromTheLocationItself)
{
    ScopedLocaleSettings locale(Point());
    Fixture f;
    const TextResult r = RunText({"SET(a, 2)", "TEXT(a)", "TEXT(CIRCUIT('K1').CURRENT)"}, f);
    EXPECT_EQ(r.labels, (TStringList{"2", "100"}));
    EXPECT_TRUE(r.check.empty());
    EXPECT_TRUE(r.run.empty());
    EXPECT_FALSE(r.colour.Set);
}

TEST(RunTextMacro, ForbiddenStatementsRunNothing)
{
    Fixture f;
    const TextResult r = RunText({"SET(a, 2)", "TEXT(a)", "WRITE(1, 1, 1, 1, a)"}, f);
    EXPECT_EQ(r.check, TStringList{"niet-toegestane commando's aanwezig"});
    EXPECT_TRUE(r.labels.empty());
    const TextResult s = RunText({"TEXT(1)", "END"}, f);
    EXPECT_EQ(s.check, TStringList{"Geen conditie of procedure bij end in regel 2: END"});
    EXPECT_TRUE(s.labels.empty());
}

TEST(RunTextMacro, AssignmentsReachVariablesOnly)
{
    Fixture f;
    const TextResult r =
        RunText({"SET(CIRCUIT('K1').CURRENT, 3)", "TEXT(CIRCUIT('K1').CURRENT)"}, f);
    EXPECT_EQ(r.run, TStringList{"Onjuiste eerste parametersoort in uitvoering van regel 1: "
                                 "SET(CIRCUIT('K1').CURRENT, 3)"});
    EXPECT_EQ(r.labels, TStringList{"100"});
    EXPECT_EQ(f.k1->Stroom, 100.0);
}

TEST(RunTextMacro, TimeLimitCheckedBeforeEveryLineAndInsideIt)
{
    Fixture f;
    MacroHost host;
    host.Clock = SteppingClock{{}, std::chrono::milliseconds(300)};
    // 0.3 s more at every reading of the clock: the start, before the first line, evaluating
    // its 1, before the skipped second line and, 1.2 s after the start, before the third.
    const TextResult r =
        RunText({"TEXT(1)", "// skipped", "TEXT(2)", "TEXT(3)", "TEXT(4)"}, f, &host);
    EXPECT_EQ(r.labels, (TStringList{"1"}));
    EXPECT_EQ(r.run, TStringList{"Maximale uitvoeringstijd (1 s) bereikt."});
}

TEST(RunTextMacro, LabelLinesStayWithinOneTextLength)
{
    // Within its second a text macro could otherwise pile up gigabytes of label lines. The line
    // that does not fit ends the run: the output budget is spent.
    Fixture f;
    MacroHost host;
    host.Clock = [] { return std::chrono::steady_clock::time_point{}; };
    const TextResult r = RunText({"SET(s, 'x')", "WHILE(LENGTH(s), <, 1000000)", "ADD(s, s)", "END",
                                  "LOOP(i, 1, 12, 1)", "TEXT(s)", "END", "TEXT('klaar')"},
                                 f, &host);
    // 2^20 characters a line: nine lines fit in 10,000,000 characters, the tenth does not.
    ASSERT_EQ(r.labels.size(), 9u);
    EXPECT_EQ(r.labels[8].size(), 1048576u);
    EXPECT_EQ(r.run, TStringList{"Maximale uitvoer van tekstmacro's (10000000 tekens) bereikt."});
    EXPECT_TRUE(r.check.empty());
}

TextResult RunTextOn(const TStringList &lines, Fixture &f, WorkBudget &budget)
{
    TextResult r;
    RunTextMacro(lines, *f.netwerk, f.sheet, bTemp, DefaultCalculationOptions(), r.colour, r.labels,
                 r.check, r.run, nullptr, &budget);
    return r;
}

// A clock that moves on by a fixed step at every reading and counts the readings.
struct CountingClock {
    std::shared_ptr<std::int64_t> readings = std::make_shared<std::int64_t>(0);
    std::chrono::milliseconds step{0};
    std::chrono::steady_clock::time_point operator()() const
    {
        ++*readings;
        return std::chrono::steady_clock::time_point{} + step * *readings;
    }
};

// The text macros of one refresh share the budget: once a looping macro has spent it, the
// next one runs no line at all, however short.
TEST(RunTextMacro, MacrosShareOneBudget)
{
    Fixture f;
    const CountingClock clock{std::make_shared<std::int64_t>(0), std::chrono::milliseconds(1)};
    WorkBudget budget(std::chrono::seconds(1), MaxMacroTextLength, clock);
    const TextResult first =
        RunTextOn({"SET(n, 0)", "WHILE(1, =, 1)", "ADD(n, 1)", "END", "TEXT(n)"}, f, budget);
    EXPECT_TRUE(first.labels.empty());
    EXPECT_EQ(first.run, TStringList{"Maximale uitvoeringstijd (1 s) bereikt."});
    EXPECT_TRUE(budget.Spent());
    const std::int64_t readings = *clock.readings;
    const TextResult second = RunTextOn({"TEXT('kort')"}, f, budget);
    EXPECT_TRUE(second.labels.empty());
    EXPECT_EQ(second.run, TStringList{"Maximale uitvoeringstijd (1 s) bereikt."});
    EXPECT_EQ(*clock.readings, readings); // nothing of it was evaluated

    // Output counts across macros as well: two lines of 6 characters in a budget of 10.
    WorkBudget small(std::chrono::seconds(1), 10, CountingClock{});
    EXPECT_EQ(RunTextOn({"TEXT('zes ww')"}, f, small).labels, TStringList{"zes ww"});
    const TextResult over = RunTextOn({"TEXT('zes xx')", "TEXT('x')"}, f, small);
    EXPECT_TRUE(over.labels.empty());
    EXPECT_EQ(over.run, TStringList{"Maximale uitvoer van tekstmacro's (10 tekens) bereikt."});
    EXPECT_EQ(small.SpentOn(), WorkBudget::Reason::Output);
}

// The time is checked inside a line too: one line of nested calls stops in the middle when the
// time is over (each evaluation reads the clock once, 20 ms apart here).
TEST(RunTextMacro, TheBudgetStopsInsideALine)
{
    Fixture f;
    std::string nested = "1";
    for (int i = 0; i < 200; ++i) {
        nested = "SUM(1, " + nested + ")";
    }
    const CountingClock clock{std::make_shared<std::int64_t>(0), std::chrono::milliseconds(20)};
    WorkBudget budget(std::chrono::seconds(1), MaxMacroTextLength, clock);
    const TextResult r = RunTextOn({"TEXT(" + nested + ")", "TEXT('daarna')"}, f, budget);
    EXPECT_TRUE(r.labels.empty());
    EXPECT_EQ(r.run, TStringList{"Maximale uitvoeringstijd (1 s) bereikt."});
    // The start, one reading before the line and about 50 evaluations: not all 400 of the line.
    EXPECT_LT(*clock.readings, 60);

    // Without the time limit the same line gives its sum.
    WorkBudget ample(std::chrono::hours(1), MaxMacroTextLength, CountingClock{});
    EXPECT_EQ(RunTextOn({"TEXT(" + nested + ")"}, f, ample).labels, TStringList{"201"});
}

// Lines made to hold up the labels end with their error after a few evaluations, not level
// after level: 800 kB of nested calls, and brackets nested deeper than any evaluation may go.
// A huge literal fails as too long, and the message quotes the line cut short.
TEST(RunTextMacro, HostileLinesEndEarly)
{
    Fixture f;
    std::string deep;
    for (int i = 0; i < 200000; ++i) {
        deep += "SUM(";
    }
    const std::string literal(20'000'000, 'x');
    struct Case {
        std::string line;
        std::string message; // the start of the message
    };
    const Case cases[] = {
        {"TEXT(" + deep + "1" + std::string(200000, ')') + ")",
         "Fout met attribuuthaakjes in uitvoering van regel 1: TEXT(SUM(SUM("},
        {"TEXT(" + deep + ")", "Fout met haakjes in regel 1: TEXT(SUM("},
        {"TEXT('" + literal + "')", "Waarde buiten bereik in uitvoering van regel 1: TEXT('xxx"},
    };
    for (const Case &c : cases) {
        const CountingClock clock;
        WorkBudget budget(std::chrono::seconds(1), MaxMacroTextLength, clock);
        const TextResult r = RunTextOn({c.line}, f, budget);
        EXPECT_TRUE(r.labels.empty());
        // Brackets that do not close fail the check before the run.
        const TStringList &messages = r.check.empty() ? r.run : r.check;
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].starts_with(c.message)) << messages[0].substr(0, 100);
        EXPECT_LE(messages[0].size(), 300u + std::string("…").size());
        EXPECT_LE(*clock.readings, 5);
        EXPECT_FALSE(budget.Spent());
    }
}

// A text macro sees no files: searches find nothing, FILEEXISTS answers FALSE and the option
// folders are empty. A macro file run on the same location sees them.
TEST(RunTextMacro, NoLookAtTheFileSystem)
{
    Fixture f;
    const std::string here = std::filesystem::current_path().string();
    const std::string file = (std::filesystem::current_path() / "kijk.kmc").string();
    std::ofstream(file) << "// kijk\n";
    CreateDefaultOptions();
    GlobalOptions->Dir_NetwerkFiles = here + "/";
    GlobalOptions->Dir_MacroFiles = here + "/";
    GlobalOptions->Dir_Temp = "/tmp/";
    GlobalOptions->Dir_Backup = here + "/backup/";
    GlobalOptions->TypeFile1 = here + "/Kabels.xlsx";
    struct Case {
        std::string expression;
        std::string inFile; // what a macro file run shows
    };
    const Case cases[] = {
        {"FINDFIRST(1, '" + here + "/kijk.*')", "kijk.kmc"},
        {"FINDNEXT(1)", ""},
        {"FINDFIRSTDIR(2, '/*')", ""}, // the first folder of /; not empty
        {"FILEEXISTS('" + file + "')", "TRUE"},
        {"OPTIONS.NETWORKDIR", here + "/"},
        {"OPTIONS.MACRODIR", here + "/"},
        {"OPTIONS.TEMPDIR", "/tmp/"},
        {"OPTIONS.BACKUPDIR", here + "/backup/"},
        {"OPTIONS.TYPEFILE", here + "/Kabels.xlsx"},
    };
    for (const Case &c : cases) {
        const TextResult r = RunText({"TEXT(" + c.expression + ")"}, f);
        EXPECT_TRUE(r.run.empty()) << c.expression << ": " << r.run.front();
        const std::string expected = c.expression.starts_with("FILEEXISTS") ? "FALSE" : "";
        EXPECT_EQ(r.labels, TStringList{expected}) << c.expression;

        MacroHost host;
        const RunResult run = RunLines({"TEXT(" + c.expression + ")"}, f, host);
        ASSERT_EQ(run.output.size(), 1u) << c.expression;
        if (c.expression.starts_with("FINDFIRSTDIR")) {
            EXPECT_FALSE(run.output[0].empty());
        } else if (!c.expression.starts_with("FINDNEXT")) {
            EXPECT_EQ(run.output[0], c.inFile) << c.expression;
        }
    }
    std::filesystem::remove(file);
    GlobalOptions.reset();
}

TEST(RunTextMacro, DebugIsSkippedAndResultColourCleared)
{
    Fixture f;
    MacroHost host;
    const TextResult r = RunText({"DEBUG('x')", "TEXT('a')"}, f, &host);
    EXPECT_EQ(r.labels, TStringList{"a"});
    EXPECT_TRUE(r.run.empty());
    EXPECT_FALSE(r.colour.Set);
    EXPECT_TRUE(host.DebugLog.Text.empty());
}

} // namespace
} // namespace kelvo
