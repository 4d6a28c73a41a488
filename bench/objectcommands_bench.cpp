// Deleting every object of the fullest sheet of the large location (1,000 circuits on 20
// sheets) with the location window's delete command, and undoing it: time per delete and undo,
// and the peak memory of the process.

#include "base/messageport.h"
#include "bench_util.h"
#include "editing/locationcontroller.h"
#include "editing/view.h"
#include "largelocation.h"
#include "model/live.h"
#include "model/opties.h"
#include "model/select.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kelvo;

// Every question answered as deleting everywhere would: Yes, or All where it is offered.
class DeleteEverywhere : public UserMessagePort {
public:
    int MessageDlg(const std::string &, MsgDlgType, unsigned buttons, int) override
    {
        return (buttons & mb::All) != 0 ? mr::All : mr::Yes;
    }
};

// A window showing the sheet that holds the most objects, every one of them in view.
struct WindowFixture {
    DeleteEverywhere messages;
    std::unique_ptr<LocationController> window;
    std::int32_t objects = 0;

    WindowFixture()
    {
        LocationContext context;
        context.Messages = &messages;
        window = std::make_unique<LocationController>(std::move(context));
        window->FormCreate();
        window->Netwerk = MakeLargeLocation();
        window->NetwerkChanged(ncGelezen);
        window->SetViewSize(1920, 1080);
        window->FillSheetTabs();
        std::int32_t best = 0;
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(window->Tabs().size()); ++i) {
            const std::int32_t n = CountOn(window->Tabs()[static_cast<std::size_t>(i)].Sheet);
            if (n > objects) {
                objects = n;
                best = i;
            }
        }
        window->SelectTab(best);
        window->MZoomFull();
    }

    std::int32_t CountOn(const TSheet *sheet) const
    {
        std::int32_t n = 0;
        const auto count = [&](const auto &lijst) {
            for (const auto &object : lijst) {
                n += IsObjectVisibleOnSheet(object.get(), sheet) ? 1 : 0;
            }
        };
        count(window->Netwerk->TakLijst);
        count(window->Netwerk->TekstLijst);
        count(window->Netwerk->BuisbankLijst);
        count(window->Netwerk->LegendaLijst);
        return n;
    }
};

void BM_DeleteEverythingOnASheetAndUndo(benchmark::State &state)
{
    WindowFixture f;
    for (auto _ : state) {
        SelectAllVisibleOnSheet(*f.window->Netwerk, f.window->ActiveSheet);
        f.window->MEditVerwijderGeselecteerd(1);
        f.window->MEditUndo(0);
    }
    state.counters["objects"] = static_cast<double>(f.objects);
    state.counters["left_on_sheet"] = static_cast<double>(f.CountOn(f.window->ActiveSheet));
    state.counters["peak_rss_kb"] = bench::PeakRssKilobytes();
}
BENCHMARK(BM_DeleteEverythingOnASheetAndUndo)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    CreateDefaultOptions();
    InitViews();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FreeViews();
    FreeOptions();
    return 0;
}
