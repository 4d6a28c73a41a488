// Rebuilding the labels of the large location on one sheet (1,000 circuits, 100 texts, 20
// legends) when each text holds an ordinary text macro, as the location window does after an
// edit. All macros of the refresh share one budget of time and output; the counter
// "clockReadings" tells how often the refresh asked the clock whether time was left, and
// BM_BudgetTimeLeft what one such question costs, so that their product can be set against the
// time of the refresh. BM_LabelRefreshOfAHostileLocation refreshes locations made to hold up the
// window.

#include "base/workbudget.h"
#include "editing/view.h"
#include "largelocation.h"
#include "model/nieuw.h"
#include "model/opties.h"
#include "shell/textmacros.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace {

using namespace kelvo;

const TStringList &OrdinaryMacro()
{
    static const TStringList lines{
        "SET(t, Environment.GROUNDTEMPERATURE)",
        "SET(r, Environment.GROUNDRESISTANCE)",
        "IF(GT(t, 15), =, TRUE)",
        "  TEXT('Grond warm: ', t:0:1, ' °C')",
        "ELSE",
        "  TEXT('Grond ', t:0:1, ' °C')",
        "END",
        "TEXT('Rho ', r:6:2, ' Km/W')",
        "SET(k, Location.CLIENT)",
        "TEXT(LEFTSTR(k, 10), ' ', LENGTH(k))",
        "TEXT('Blad ', Thissheet)",
    };
    return lines;
}

std::unique_ptr<TNetwerk> &LargeSheet()
{
    static std::unique_ptr<TNetwerk> netwerk = [] {
        CreateDefaultOptions();
        InitViews();
        LargeLocationSize size;
        size.sheets = 1;
        auto n = MakeLargeLocation(size);
        for (auto &tekst : n->TekstLijst) {
            tekst->Tekst = OrdinaryMacro();
        }
        return n;
    }();
    return netwerk;
}

void BM_LabelRefreshWithTextMacros(benchmark::State &state)
{
    TNetwerk &netwerk = *LargeSheet();
    MacroTextMacros macros;
    auto readings = std::make_shared<std::int64_t>(0);
    macros.Clock = [readings] {
        ++*readings;
        return std::chrono::steady_clock::now();
    };
    std::int64_t refreshes = 0;
    for (auto _ : state) {
        const std::string message =
            RefreshLabels(netwerk, DefaultView.get(), bGeen, true, false, &macros);
        if (!message.empty()) {
            state.SkipWithError("the budget ran out");
            break;
        }
        ++refreshes;
    }
    state.counters["clockReadings"] =
        refreshes > 0 ? static_cast<double>(*readings) / static_cast<double>(refreshes) : 0.0;
}
BENCHMARK(BM_LabelRefreshWithTextMacros)->Unit(benchmark::kMillisecond);

// A location made to hold up the window: texts whose macros never end, one line of 800 kB of
// nested calls, one text literal of 20 MB. The refresh takes the budget (1 s) at most, whatever
// the number of texts.
std::unique_ptr<TNetwerk> HostileLocation(int kind)
{
    auto n = NieuwNetwerk();
    n->SheetLijst.push_back(CreateSheet(n.get()));
    TSheet *sheet = n->SheetLijst.back().get();
    auto add = [&](TStringList lines) {
        auto tekst = CreateTekst(n.get());
        tekst->Tekst = std::move(lines);
        AddTekstPresentatie(*tekst, sheet, 0, -100);
        n->TekstLijst.push_back(std::move(tekst));
    };
    switch (kind) {
    case 0:
        for (int i = 0; i < 20; ++i) {
            add({"SET(n, 0)", "WHILE(1, =, 1)", "ADD(n, 1)", "END", "TEXT(n)"});
        }
        break;
    case 1: {
        std::string line = "TEXT(";
        for (int i = 0; i < 200'000; ++i) {
            line += "SUM(";
        }
        line += "1" + std::string(200'000, ')') + ")";
        add({line, "TEXT(1)"});
        break;
    }
    default:
        add({"TEXT('" + std::string(20'000'000, 'x') + "')", "TEXT(1)"});
        break;
    }
    return n;
}

void BM_LabelRefreshOfAHostileLocation(benchmark::State &state)
{
    CreateDefaultOptions();
    auto netwerk = HostileLocation(static_cast<int>(state.range(0)));
    MacroTextMacros macros;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            RefreshLabels(*netwerk, nullptr, bGeen, true, false, &macros).size());
    }
}
// 0: twenty endless loops; 1: 800 kB of nested SUM(; 2: a 20 MB literal.
BENCHMARK(BM_LabelRefreshOfAHostileLocation)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

void BM_BudgetTimeLeft(benchmark::State &state)
{
    WorkBudget budget(std::chrono::hours(1), 1000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(budget.TimeLeft());
    }
}
BENCHMARK(BM_BudgetTimeLeft);

} // namespace

BENCHMARK_MAIN();
