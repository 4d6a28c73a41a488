// Rebuilding the labels of the large location on one sheet (1,000 circuits, 100 texts, 20
// legends) when each text holds an ordinary text macro, as the location window does after an
// edit. All macros of the refresh share one budget of time and output; the counter
// "clockReadings" tells how often the refresh asked the clock whether time was left, and
// BM_BudgetTimeLeft what one such question costs, so that their product can be set against the
// time of the refresh.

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
