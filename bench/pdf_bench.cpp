// The whole large generated location (20 sheets, about 50 circuits each with their labels,
// texts, legends, the title block) as one PDF document of A4 landscape pages, as the PDF
// command writes it: every sheet in edit mode, then once more with temperature and once with
// current labels. Reports the time per page.

#include "base/printutil.h"
#include "editing/editfuncs.h"
#include "editing/view.h"
#include "largelocation.h"
#include "locationwindow/printport.h"
#include "model/check.h"
#include "model/opties.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include <QApplication>
#include <QPrinter>

namespace {

using namespace kelvo;

void BM_PdfNetwerkPerPage(benchmark::State &state)
{
    auto net = MakeLargeLocation();
    for (auto &tak : net->TakLijst) {
        if (auto *c = dynamic_cast<TCircuit *>(tak.get())) {
            std::string report;
            CheckCircuit(c, *net->Omgeving, ckVanCircuit, report, false);
        }
    }
    RefreshLabels(*net, DefaultView.get(), bGeen, true, true);
    ResetTekenAttributen(*net, false, bGeen);
    std::vector<TSheet *> sheets;
    for (auto &sheet : net->SheetLijst) {
        if (!sheet->Deleted) {
            sheets.push_back(sheet.get());
        }
    }
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("kelvo-pdf-bench-" + std::to_string(::getpid()) + ".pdf"))
                                 .string();
    const TBerekening kinds[] = {bGeen, bTemp, bStroom};
    std::int64_t pages = 0;
    for (auto _ : state) {
        std::unique_ptr<QPrinter> printer = NewPdfPrinter(QString::fromStdString(file));
        QtPrintTarget target(*printer, nullptr);
        target.SetOrientation(poLandscape);
        if (!target.BeginDoc("bench")) {
            state.SkipWithError("the PDF could not be started");
            break;
        }
        bool first = true;
        for (TBerekening kind : kinds) {
            for (TSheet *sheet : sheets) {
                if (!first) {
                    target.NewPage();
                }
                first = false;
                SheetPlot plot;
                plot.Sheet = sheet;
                plot.Resultaat = kind;
                plot.ResultMode = kind != bGeen;
                target.PlotSheet(*net, plot);
                ++pages;
            }
        }
        target.EndDoc();
    }
    std::filesystem::remove(file);
    state.counters["pages"] = static_cast<double>(sheets.size() * std::size(kinds));
    // Seconds per page (printed with an SI prefix: 13m is 13 ms).
    state.counters["time per page"] = benchmark::Counter(
        static_cast<double>(pages), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PdfNetwerkPerPage)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication app(argc, argv);
    CreateDefaultOptions();
    InitViews();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FreeViews();
    FreeOptions();
    return 0;
}
