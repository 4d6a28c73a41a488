// Painting one sheet of the location window: the large location on one sheet (1,000 circuits
// with their labels, texts, duct banks and legends) at full view into a 1920 x 1080 picture, as
// the window does on every zoom, scroll and edit. One frame at 60 Hz is 16 ms. Also the same
// sheet at 100 %, where the clip leaves most objects out.
//
// Each paint makes a new canvas and hands it the caches the window keeps between paints (legend
// pictures, fonts, text layouts, disc pictures), as the window does. The first paint of a window
// fills those caches; BM_PaintSheetFullViewFirstPaint measures that paint. The full view and the
// view at 100 % can be counted in instructions too (--count=PaintSheetFullView,
// --count=PaintSheetAt100Percent, see bench_util.h).

#include "bench_util.h"
#include "editing/view.h"
#include "largesheet.h"
#include "locationwindow/paintsheet.h"
#include "model/nieuw.h"
#include "render/paintercanvas.h"
#include "render/pictures.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace {

using namespace kelvo;

constexpr int Width = 1920;
constexpr int Height = 1080;

using Sheet = LargeSheet;

Sheet &TheSheet()
{
    static Sheet s = MakeLargeSheet();
    return s;
}

void FitView(Sheet &s)
{
    FitLargeSheet(s, Width, Height);
}

// A picture of the window's size with the caches the window keeps between paints.
struct Painter {
    QImage image{Width, Height, QImage::Format_ARGB32_Premultiplied};
    PictureCache pictures;
    PainterCache cache;
    PaintFailures failures;

    void Paint(Sheet &s)
    {
        QPainter painter(&image);
        PainterCanvas canvas(painter, CanvasKind::Screen);
        canvas.SetPictureCache(&pictures);
        canvas.SetPainterCache(&cache);
        PaintNetwerkSheet(canvas, *s.netwerk, s.sheet, nmEdit, Width, Height, 0x00F0F0F0, failures);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
};

void Paint(benchmark::State &state, bool full, bool firstPaint = false)
{
    Sheet &s = TheSheet();
    if (full) {
        FitView(s);
    } else {
        s.sheet->NetwerkSheet.Z = 1.0f;
        s.sheet->NetwerkSheet.M = {0, 1000};
    }
    Painter p;
    for (auto _ : state) {
        if (firstPaint) {
            state.PauseTiming();
            p.pictures.Clear();
            p.cache.Clear();
            state.ResumeTiming();
        }
        p.Paint(s);
    }
    state.counters["zoom"] = s.sheet->NetwerkSheet.Z;
    state.counters["failures"] = static_cast<double>(p.failures.Count());
}

// The same view with the objects left out: ground, air, grid and rulers only.
void BM_PaintEmptySheet(benchmark::State &state)
{
    Sheet &s = TheSheet();
    FitView(s);
    auto empty = NieuwNetwerk();
    empty->Omgeving->Lay = lBurriedNoDrying;
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    PaintFailures failures;
    for (auto _ : state) {
        QPainter painter(&image);
        PainterCanvas canvas(painter, CanvasKind::Screen);
        PaintNetwerkSheet(canvas, *empty, s.sheet, nmEdit, Width, Height, 0x00F0F0F0, failures);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PaintEmptySheet)->Unit(benchmark::kMillisecond);

void BM_PaintSheetFullView(benchmark::State &state)
{
    Paint(state, true);
}
BENCHMARK(BM_PaintSheetFullView)->Unit(benchmark::kMillisecond);

// The window's first paint: nothing measured, laid out or drawn before.
void BM_PaintSheetFullViewFirstPaint(benchmark::State &state)
{
    Paint(state, true, true);
}
BENCHMARK(BM_PaintSheetFullViewFirstPaint)->Unit(benchmark::kMillisecond);

void BM_PaintSheetAt100Percent(benchmark::State &state)
{
    Paint(state, false);
}
BENCHMARK(BM_PaintSheetAt100Percent)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QGuiApplication app(argc, argv);
    InitViews();
    // The full view of the window, painted again and again, for an instruction count.
    bench::Countable("PaintSheetFullView", [] {
        Sheet &s = TheSheet();
        FitView(s);
        auto p = std::make_shared<Painter>();
        return [p, &s] { p->Paint(s); };
    });
    // The sheet at 100 %, where most objects lie outside the window and those inside are large.
    bench::Countable("PaintSheetAt100Percent", [] {
        Sheet &s = TheSheet();
        s.sheet->NetwerkSheet.Z = 1.0f;
        s.sheet->NetwerkSheet.M = {0, 1000};
        auto p = std::make_shared<Painter>();
        return [p, &s] { p->Paint(s); };
    });
    const int status = bench::RunRegisteredBenchmarks(argc, argv);
    FreeViews();
    return status;
}
