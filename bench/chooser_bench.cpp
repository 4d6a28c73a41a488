// The generic list chooser with 1,000 entries in two columns: filling its list and sorting it,
// and the window filling its list view and sorting it on two header clicks.

#include "base/messageport.h"
#include "views/fselect1.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>

#include <QApplication>
#include <QHeaderView>
#include <QTreeWidget>

namespace {

using namespace kelvo;

constexpr int Entries = 1000;

// The list alone.
class ListOnly : public ListChooser {
public:
    int ShowModal() override { return mr::OK; }
};

// Names that do not come in order: "Circuit 0737 Noord", "circuit 0112 zuid", ...
std::string Naam(int i)
{
    const int n = (i * 7919) % Entries;
    std::string naam = (n % 3 == 0 ? "circuit " : "Circuit ") + std::to_string(1000 + n);
    naam += n % 2 == 0 ? " Noord" : " zuid";
    return naam;
}

void Fill(ListChooser &chooser, std::vector<int> &data)
{
    chooser.SetCaption("Belastinggroei verwijderen");
    chooser.SetMultiSelect(true);
    chooser.ClearAll();
    chooser.StartFill();
    chooser.AddColumn("Naam", 300);
    chooser.AddColumn("Nummer", 80);
    for (int i = 0; i < Entries; ++i) {
        chooser.AddSubItem(chooser.AddItem(Naam(i), &data[static_cast<std::size_t>(i)]),
                           std::to_string((i * 31) % Entries));
    }
}

void BM_ChooserListFillAndSort(benchmark::State &state)
{
    ListOnly chooser;
    std::vector<int> data(Entries);
    for (auto _ : state) {
        Fill(chooser, data);
        chooser.Sort(0);
        chooser.ColumnClick(1);
        benchmark::DoNotOptimize(chooser.Items().front().get());
    }
}
BENCHMARK(BM_ChooserListFillAndSort)->Unit(benchmark::kMillisecond);

void BM_ChooserWindowFillAndSort(benchmark::State &state)
{
    TSelecteerForm form;
    std::vector<int> data(Entries);
    QHeaderView *header = form.ListView()->header();
    for (auto _ : state) {
        Fill(form, data);
        form.show(); // the window fills its list view as it shows
        emit header->sectionClicked(0);
        emit header->sectionClicked(1);
        form.hide();
        form.ClearAll();
    }
}
BENCHMARK(BM_ChooserWindowFillAndSort)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
