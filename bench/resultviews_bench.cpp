// The result views offscreen: a table of 10,000 rows and 20 columns opened in the table window
// and sorted by a column (the header's sort and "Sorteren" on every row), the text viewer filled
// with 100,000 lines, and the result chart of the large location's 1,000 circuits on one sheet.

#include "largelocation.h"
#include "model/opties.h"
#include "reports/tabel.h"
#include "views/fgrafiek.h"
#include "views/fmemo.h"
#include "views/fstringgrid.h"
#include "views/tabelview.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <numeric>

#include <QApplication>
#include <QTimer>

namespace {

using namespace kelvo;

TTabel LargeTable()
{
    TTabel t;
    t.Titel = "Tabel";
    t.VasteKolommen = 1;
    for (int c = 0; c < 20; ++c) {
        t.AddKolom("Groep " + std::to_string(c / 4), "Kolom " + std::to_string(c), "A",
                   c == 0 ? 'S' : 'R', 10, 0);
    }
    std::uint32_t seed = 12345;
    for (int r = 0; r < 10000; ++r) {
        t.AddCell(0, r, "Circuit " + std::to_string(r));
        for (int c = 1; c < 20; ++c) {
            seed = seed * 1664525u + 1013904223u;
            t.AddCell(c, r, std::to_string(seed % 100000) + "," + std::to_string(seed % 10));
        }
    }
    return t;
}

void BM_TableOpenAndSortByColumn(benchmark::State &state)
{
    const TTabel tabel = LargeTable();
    TStringGridForm grid;
    grid.resize(976, 650);
    for (auto _ : state) {
        grid.Prepare(tabel, 0);
        grid.show();
        QApplication::processEvents();
        grid.SortByColumn(3);
        QApplication::processEvents();
        grid.hide();
    }
}
BENCHMARK(BM_TableOpenAndSortByColumn)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_TableSorterenEveryRow(benchmark::State &state)
{
    const TabelGrid original = BuildTabelGrid(LargeTable());
    std::vector<std::int32_t> rows(
        static_cast<std::size_t>(original.RowCount() - original.VasteRijen));
    std::iota(rows.begin(), rows.end(), original.VasteRijen);
    for (auto _ : state) {
        state.PauseTiming();
        TabelGrid grid = original;
        state.ResumeTiming();
        SortTabelRows(grid, 5, rows);
        benchmark::DoNotOptimize(grid.Rows.data());
    }
}
BENCHMARK(BM_TableSorterenEveryRow)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_TextViewerFill(benchmark::State &state)
{
    TStringList lines;
    for (int i = 0; i < 100000; ++i) {
        lines.push_back("Regel " + std::to_string(i) + ": circuit, stroom en temperatuur");
    }
    TMemoForm memo;
    for (auto _ : state) {
        QTimer::singleShot(0, &memo, [&memo] { memo.reject(); });
        memo.ShowStringList(QStringLiteral("Regels"), lines);
    }
}
BENCHMARK(BM_TextViewerFill)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ResultChartOf1000Circuits(benchmark::State &state)
{
    LargeLocationSize size;
    size.sheets = 1;
    auto net = MakeLargeLocation(size);
    std::int32_t i = 0;
    for (auto &tak : net->TakLijst) {
        if (auto *c = dynamic_cast<TCircuit *>(tak.get())) {
            c->Results = std::make_unique<TResults>();
            c->Results->T_Geleider[0] = 40.0 + (i++ % 60);
            c->ThetaCondMax = 90;
            c->Resultaten.include(bTemp);
            c->Selected = true;
        }
    }
    TSheet *sheet = net->SheetLijst.front().get();
    TGrafiekForm form;
    form.resize(976, 650);
    for (auto _ : state) {
        form.SetUp(net.get(), sheet, bTemp, true);
        form.show();
        QApplication::processEvents();
        form.hide();
    }
    state.counters["bars"] = static_cast<double>(i);
}
BENCHMARK(BM_ResultChartOf1000Circuits)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication app(argc, argv);
    CreateDefaultOptions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FreeOptions();
    return 0;
}
