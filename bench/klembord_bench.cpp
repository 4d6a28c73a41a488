// The internal clipboard on the large location (1,000 circuits on 20 sheets): copying every
// object of its fullest sheet, with the picture for the system clipboard drawn as SVG and PNG,
// and pasting them all onto another sheet (each paste undone again so the location stays as
// it was). And the picture a report draws of that sheet, with every object, as a PNG of 2000
// pixels on its longer side (once per reported sheet, so timed per sheet).

#include "bench_util.h"
#include "editing/klembord.h"
#include "editing/undo.h"
#include "editing/view.h"
#include "largelocation.h"
#include "model/live.h"
#include "model/opties.h"
#include "model/select.h"
#include "render/printpage.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

namespace {

using namespace kelvo;

struct Fixture {
    std::unique_ptr<TNetwerk> netwerk = MakeLargeLocation();
    TSheet *fullest = nullptr;
    TSheet *other = nullptr;
    std::int32_t objects = 0;

    Fixture()
    {
        for (const auto &sheet : netwerk->SheetLijst) {
            std::int32_t n = 0;
            const auto count = [&](const auto &lijst) {
                for (const auto &object : lijst) {
                    n += IsObjectVisibleOnSheet(object.get(), sheet.get()) ? 1 : 0;
                }
            };
            count(netwerk->TakLijst);
            count(netwerk->TekstLijst);
            count(netwerk->BuisbankLijst);
            count(netwerk->LegendaLijst);
            if (n > objects) {
                objects = n;
                fullest = sheet.get();
            }
        }
        other = netwerk->SheetLijst.front().get() == fullest ? netwerk->SheetLijst.back().get()
                                                             : netwerk->SheetLijst.front().get();
        SelectAllVisibleOnSheet(*netwerk, fullest);
    }
};

void BM_CopyEverythingOnASheetWithItsPicture(benchmark::State &state)
{
    Fixture f;
    TKlembord klembord;
    std::int64_t bytes = 0;
    for (auto _ : state) {
        KopieerSelectie(klembord, *f.netwerk, f.fullest);
        SheetPictureLayout layout;
        if (!SheetPictureOf(GlobalOptions->KopieGrootte, *f.netwerk, f.fullest, false, false,
                            layout)) {
            state.SkipWithError("nothing to draw");
            break;
        }
        const QSize size(layout.Width, layout.Height);
        QBuffer svg;
        svg.open(QIODevice::WriteOnly);
        {
            QSvgGenerator generator;
            generator.setOutputDevice(&svg);
            generator.setSize(size);
            QPainter painter(&generator);
            DrawSheetPicture(painter, *f.netwerk, f.fullest, layout, false, false);
        }
        QImage png(size, QImage::Format_ARGB32_Premultiplied);
        png.fill(Qt::white);
        {
            QPainter painter(&png);
            DrawSheetPicture(painter, *f.netwerk, f.fullest, layout, false, false);
        }
        bytes = svg.data().size();
    }
    state.counters["objects"] = static_cast<double>(f.objects);
    state.counters["svg_bytes"] = static_cast<double>(bytes);
    state.counters["peak_rss_kb"] = bench::PeakRssKilobytes();
}
BENCHMARK(BM_CopyEverythingOnASheetWithItsPicture)->Unit(benchmark::kMillisecond);

void BM_ReportPictureOfTheFullestSheet(benchmark::State &state)
{
    Fixture f;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string png = SheetPicturePng(2000, *f.netwerk, f.fullest, true, false);
        if (png.empty()) {
            state.SkipWithError("nothing to draw");
            break;
        }
        bytes = png.size();
    }
    state.counters["objects"] = static_cast<double>(f.objects);
    state.counters["png_bytes"] = static_cast<double>(bytes);
    state.counters["peak_rss_kb"] = bench::PeakRssKilobytes();
}
BENCHMARK(BM_ReportPictureOfTheFullestSheet)->Unit(benchmark::kMillisecond);

void BM_PasteEverythingOntoAnotherSheet(benchmark::State &state)
{
    Fixture f;
    TKlembord klembord;
    KopieerSelectie(klembord, *f.netwerk, f.fullest);
    TUndoSessionList undo;
    TUndoSessionList redo;
    std::size_t pasted = 0;
    for (auto _ : state) {
        const std::size_t before = f.netwerk->TakLijst.size();
        StartUndoSession(undo, uaNieuwObject, "Plakken", *f.netwerk, nullptr, nullptr);
        TStringList fouten;
        PlakSelectie(klembord, *f.netwerk, f.other, 0, 0, false, fouten, undo);
        pasted = f.netwerk->TakLijst.size() - before;
        state.PauseTiming();
        bool inputChanged = false;
        Undo(undo, 0, *f.netwerk, f.other, 0, inputChanged, redo);
        ClearUndoSessions(redo);
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(f.objects);
    state.counters["branches_pasted"] = static_cast<double>(pasted);
    state.counters["peak_rss_kb"] = bench::PeakRssKilobytes();
}
BENCHMARK(BM_PasteEverythingOntoAnotherSheet)->Unit(benchmark::kMillisecond);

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
