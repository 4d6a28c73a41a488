// The report of the large location (1,000 circuits) after the default report plus the
// particulars per key, all sheets and objects, with temperature results: as text, as a workbook
// saved, and as a document saved with 998 circuits selected (1000 table rows, the largest
// allowed).

#include "largelocation.h"
#include "model/opties.h"
#include "reports/rapporteren.h"
#include "reports/report.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace kelvo {
namespace {

struct Fixture {
    Fixture()
    {
        if (!GlobalOptions) {
            GlobalOptions = std::make_unique<TOptions>();
        }
        net = MakeLargeLocation();
        std::int32_t i = 0;
        for (auto &tak : net->TakLijst) {
            if (auto *c = dynamic_cast<TCircuit *>(tak.get())) {
                c->Results = std::make_unique<TResults>();
                c->Results->T_Geleider[0] = 40.0 + (i++ % 60);
                c->Resultaten.include(bTemp);
            }
        }
        report.Naam = "Kelvo";
        report.Circuit = {102, 105, 106, 121, 122, 123, 124, 125, 126, 127, 132, 141,
                          201, 202, 203, 204, 205, 301, 302, 303, 304, 305, 117};
        report.Tekst = {101, 103};
        options.AllSheets = true;
        options.AllObjects = true;
        folder = std::filesystem::temp_directory_path() / "kelvo_report_bench";
        std::filesystem::create_directories(folder);
        ports.Folder = folder.string();
        ports.OpenFile = [](const std::string &) { return true; };
    }
    ~Fixture() { std::filesystem::remove_all(folder); }

    RapportResultaat Run(std::int32_t doel)
    {
        options.Doel = doel;
        return MaakRapport(*net, nullptr, report, true, bTemp, options, ports);
    }

    std::unique_ptr<TNetwerk> net;
    TReport report;
    TReportOptions options;
    RapportPorts ports;
    std::filesystem::path folder;
};

void BM_ReportText(benchmark::State &state)
{
    Fixture f;
    std::size_t lines = 0;
    for (auto _ : state) {
        lines = f.Run(0).Tekst.size();
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_ReportText)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReportWorkbook(benchmark::State &state)
{
    Fixture f;
    for (auto _ : state) {
        const RapportResultaat r = f.Run(2);
        if (r.FileName.empty()) {
            state.SkipWithError(r.Reason.c_str());
            break;
        }
        std::filesystem::remove(r.FileName);
    }
}
BENCHMARK(BM_ReportWorkbook)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReportDocument998Circuits(benchmark::State &state)
{
    Fixture f;
    f.options.AllObjects = false;
    std::int32_t selected = 0;
    for (auto &tak : f.net->TakLijst) {
        if (dynamic_cast<TCircuit *>(tak.get()) != nullptr && selected < 998) {
            tak->Selected = true;
            ++selected;
        }
    }
    for (auto _ : state) {
        const RapportResultaat r = f.Run(1);
        if (r.FileName.empty()) {
            state.SkipWithError(r.Reason.c_str());
            break;
        }
        std::filesystem::remove(r.FileName);
    }
    state.counters["selected"] = selected;
}
BENCHMARK(BM_ReportDocument998Circuits)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace kelvo

BENCHMARK_MAIN();
