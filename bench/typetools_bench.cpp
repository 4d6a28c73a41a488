// The cable type tools on a library of 5,000 cable types and 500 profile types: showing the type
// editor (a copy of every type and its entry), choosing the library in the type viewer, sorting
// its cable types by name, fitting its columns ("Auto breedte"), and exporting the cable types
// to a workbook.

#include "bench_util.h"
#include "dialogs/fkabeltypeeditor.h"
#include "dialogs/ftypeviewer.h"
#include "model/opties.h"
#include "reports/kabeltypeexport.h"
#include "typelib/typeutil.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cstdlib>

#include <QApplication>
#include <QPushButton>

namespace {

using namespace kelvo;

constexpr int Kabeltypen = 5000;
constexpr int PatroonTypen = 500;

void FillLibrary()
{
    ClearTypeLists();
    constexpr std::array<double, 5> spanningen{400, 6000, 12000, 87000, 220000};
    for (int i = 0; i < Kabeltypen; ++i) {
        auto k = std::make_unique<TKabeltype>();
        k->Naam = "XLPE " + std::to_string(i % 97) + "/" + std::to_string(i) + "kV 1x" +
                  std::to_string(50 + i % 1200) + "Al/" + std::to_string(i % 35) + "Cu";
        k->Unom = spanningen[static_cast<std::size_t>(i) % spanningen.size()];
        k->n_cond = i % 4 == 0 ? 3 : 1;
        k->CondMat = i % 2 == 0 ? cmAl : cmCu;
        k->A_cond = 50 + i % 1200;
        k->d_cond = 8.0 + (i % 300) * 0.1;
        k->t_1 = 3.4 + (i % 20) * 0.5;
        k->D_she_ext = 30.0 + (i % 50);
        k->D_ext = 35.0 + (i % 60);
        KabeltypeLibrary.push_back(std::move(k));
        GelezenTypen.Items1.push_back(KabeltypeLibrary.back().get());
    }
    constexpr std::array<std::int16_t, 6> soorten{-24, -48, -96, -168, -1728, 12};
    for (int i = 0; i < PatroonTypen; ++i) {
        auto p = std::make_unique<TPatroonType>();
        p->Naam = "Profiel " + std::to_string(i);
        p->Soort = soorten[static_cast<std::size_t>(i) % soorten.size()];
        for (int j = 1; j <= std::abs(p->Soort); ++j)
            p->f[j] = 0.3 + ((i + j) % 70) / 100.0;
        PatroonTypeLibrary.push_back(std::move(p));
    }
    GelezenTypen.FileNaam1 = "Kabels.xlsx";
}

void BM_KabeltypeEditorShow(benchmark::State &state)
{
    FillLibrary();
    TKabeltypeEditorForm form;
    for (auto _ : state) {
        form.show();
        benchmark::DoNotOptimize(form.Lijst().Count());
        state.PauseTiming();
        form.hide();
        state.ResumeTiming();
    }
    state.counters["entries"] = form.Lijst().Count();
}
BENCHMARK(BM_KabeltypeEditorShow)->Unit(benchmark::kMillisecond);

// The viewer shown on the library, for the steps below.
struct Viewer {
    Viewer()
    {
        FillLibrary();
        form.resize(1100, 600);
        form.show();
        QApplication::processEvents();
    }
    ~Viewer() { form.hide(); }
    TTypeViewForm form;
};

void BM_TypeViewerChooseLibrary(benchmark::State &state)
{
    Viewer viewer;
    for (auto _ : state) {
        viewer.form.TypesComboBoxClick(0);
        QApplication::processEvents();
    }
    state.counters["rows"] = static_cast<double>(viewer.form.Lijsten().Kabeltypen.size());
}
BENCHMARK(BM_TypeViewerChooseLibrary)->Unit(benchmark::kMillisecond);

// Each click on "Naam" sorts the other way round.
void BM_TypeViewerSortByName(benchmark::State &state)
{
    Viewer viewer;
    for (auto _ : state) {
        viewer.form.KabeltypeListViewColumnClick(0);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_TypeViewerSortByName)->Unit(benchmark::kMillisecond);

void BM_TypeViewerAutoWidth(benchmark::State &state)
{
    Viewer viewer;
    for (auto _ : state) {
        viewer.form.AutosizeButtonClick();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_TypeViewerAutoWidth)->Unit(benchmark::kMillisecond);

void BM_KabeltypeExport(benchmark::State &state)
{
    FillLibrary();
    const bench::TempFolder folder("kelvo_bench_typeexport_");
    GlobalOptions->Dir_Temp = folder.File("");
    std::vector<const TKabeltype *> typen;
    for (const auto &k : KabeltypeLibrary)
        typen.push_back(k.get());
    for (auto _ : state) {
        std::string file;
        std::string reason;
        ExportKabeltypen(typen, file, reason);
        if (file.empty()) {
            state.SkipWithError(reason.c_str());
            break;
        }
    }
}
BENCHMARK(BM_KabeltypeExport)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication app(argc, argv);
    CreateDefaultOptions();
    const int result = bench::RunRegisteredBenchmarks(argc, argv);
    ClearTypeLists();
    FreeOptions();
    return result;
}
