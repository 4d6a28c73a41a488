// Rebuilding the labels of the large location on one sheet (1,000 circuits, 100 texts, 20
// legends) when each text holds an ordinary text macro, as the location window does after an
// edit. All macros of the refresh share one budget of time and output; the counter
// "clockReadings" tells how often the refresh asked the clock whether time was left, and
// BM_BudgetTimeLeft what one such question costs, so that their product can be set against the
// time of the refresh. BM_LabelRefreshOfAHostileLocation refreshes locations made to hold up the
// window.
//
// BM_PointerOverSixtyCircuits moves the pointer across a sheet of 60 circuits with their labels:
// each step is the hint's hit test of a mouse move, and with paint set a repaint of the window
// (1920 x 1080) too. With kept set the labels' placement is the one the window keeps
// (SheetLabelCache) as it does; without, it is worked out at every step, as the window did
// before it kept it.

#include "base/workbudget.h"
#include "editing/extents.h"
#include "editing/hittest.h"
#include "editing/labelcache.h"
#include "editing/view.h"
#include "largelocation.h"
#include "largesheet.h"
#include "locationwindow/paintsheet.h"
#include "model/nieuw.h"
#include "model/opties.h"
#include "render/paintercanvas.h"
#include "render/pictures.h"
#include "shell/textmacros.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <memory>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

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

// The sheet of 60 circuits, prepared as the window prepares it, fitted into the window.
kelvo::LargeSheet &SixtyCircuits()
{
    static kelvo::LargeSheet s = [] {
        CreateDefaultOptions();
        InitViews();
        LargeLocationSize size;
        size.circuits = 60;
        size.sheets = 1;
        size.teksten = 0;
        size.buisbanken = 0;
        size.legendas = 0;
        kelvo::LargeSheet result;
        result.netwerk = MakeLargeLocation(size);
        result.sheet = result.netwerk->SheetLijst.front().get();
        const LocationOperations ops = DefaultLocationOperations();
        ops.ResetTekenAttributen(*result.netwerk, false, bGeen);
        ops.RefreshLabels(*result.netwerk, DefaultView.get(), bGeen, true, false, nullptr, nullptr);
        FitLargeSheet(result, 1920, 1080);
        return result;
    }();
    return s;
}

void BM_PointerOverSixtyCircuits(benchmark::State &state)
{
    const bool kept = state.range(0) != 0;
    const bool paint = state.range(1) != 0;
    kelvo::LargeSheet &s = SixtyCircuits();
    const TSheetZoom &v = s.sheet->NetwerkSheet;
    TRect extents{-1000, -1000, 1000, 1000};
    GetSheetExtents(*s.netwerk, s.sheet, false, false, extents, nullptr);
    SheetLabelCache cache;
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    PictureCache pictures;
    PainterCache painterCache;
    PaintFailures failures;
    std::int64_t step = 0;
    std::int64_t hits = 0;
    for (auto _ : state) {
        // The pointer crosses the sheet to and fro, 200 steps across, on 50 heights taken in
        // a scattered order, so that a few steps already reach the circuits.
        const std::int64_t column = step % 200;
        const std::int64_t row = (step * 37) % 50;
        ++step;
        const auto x = static_cast<std::int32_t>(
            extents.Left + (std::int64_t{extents.Right} - extents.Left) * column / 199);
        const auto y = static_cast<std::int32_t>(
            extents.Top + (std::int64_t{extents.Bottom} - extents.Top) * row / 49);
        const CircuitLabelShifts *shifts =
            kept ? &cache.Shifts(*s.netwerk, s.sheet, false) : nullptr;
        TZelmarObjectPresentatie *presentatie = nullptr;
        std::int32_t part = 0;
        hits += FindObjectAt(*s.netwerk, s.sheet, v.Z, x, y, false, presentatie, part, shifts) !=
                        nullptr
                    ? 1
                    : 0;
        if (paint) {
            QPainter painter(&image);
            PainterCanvas canvas(painter, CanvasKind::Screen);
            canvas.SetPictureCache(&pictures);
            canvas.SetPainterCache(&painterCache);
            PaintNetwerkSheet(canvas, *s.netwerk, s.sheet, nmEdit, 1920, 1080, 0x00F0F0F0, failures,
                              kept ? &cache.Shifts(*s.netwerk, s.sheet, false) : nullptr);
            painter.end();
            benchmark::DoNotOptimize(image.constBits());
        }
    }
    state.counters["hits"] = static_cast<double>(hits);
    state.counters["placements"] = kept ? static_cast<double>(cache.Placements())
                                        : static_cast<double>(step * (paint ? 2 : 1));
}
BENCHMARK(BM_PointerOverSixtyCircuits)
    ->ArgNames({"kept", "paint"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

void BM_BudgetTimeLeft(benchmark::State &state)
{
    WorkBudget budget(std::chrono::hours(1), 1000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(budget.TimeLeft());
    }
}
BENCHMARK(BM_BudgetTimeLeft);

} // namespace

int main(int argc, char **argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
