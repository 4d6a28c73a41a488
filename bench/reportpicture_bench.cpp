// The picture a report draws of a sheet: the fullest sheet of the large location (1,000
// circuits on 20 sheets) drawn with every object into a PNG of 2000 pixels on its longer side,
// once per sheet of a report, so timed per sheet.

#include "bench_util.h"
#include "editing/view.h"
#include "largelocation.h"
#include "model/live.h"
#include "model/opties.h"
#include "render/printpage.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

namespace {

using namespace kelvo;

void BM_ReportPictureOfTheFullestSheet(benchmark::State &state)
{
    const std::unique_ptr<TNetwerk> netwerk = MakeLargeLocation();
    const TSheet *fullest = nullptr;
    std::int32_t objects = -1;
    for (const auto &sheet : netwerk->SheetLijst) {
        std::int32_t n = 0;
        for (const auto &tak : netwerk->TakLijst) {
            n += IsObjectVisibleOnSheet(tak.get(), sheet.get()) ? 1 : 0;
        }
        if (n > objects) {
            objects = n;
            fullest = sheet.get();
        }
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string png = SheetPicturePng(2000, *netwerk, fullest, true, false);
        if (png.empty()) {
            state.SkipWithError("nothing to draw");
            break;
        }
        bytes = png.size();
    }

    state.counters["circuits"] = static_cast<double>(objects);
    state.counters["png_bytes"] = static_cast<double>(bytes);
    state.counters["peak_rss_kb"] = bench::PeakRssKilobytes();
}
BENCHMARK(BM_ReportPictureOfTheFullestSheet)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    CreateDefaultOptions();
    InitViews();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FreeViews();
    FreeOptions();
    return 0;
}
