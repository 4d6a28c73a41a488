// The particulars window on the large location (three particulars lines on every circuit): the
// list of every line, 10,002 rows, filled and sorted on a column as a header click sorts it; and
// the list of distinct values over 10,000 circuits.

#include "dialoglogic/bijzonderheidkeuze.h"
#include "largelocation.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kelvo;

void BM_LijstVullenEnSorteren(benchmark::State &state)
{
    auto net = MakeLargeLocation(LargeLocationSize{.circuits = 3334, .sheets = 20});
    TSheet *sheet = net->SheetLijst.front().get();
    std::size_t rijen = 0;
    for (auto _ : state) {
        std::vector<ObjectRij> lijst = BijzonderheidLijst(*net, sheet, BijzonderheidSelecteren, 1);
        SorteerRijen(lijst, static_cast<std::int32_t>(state.range(0)));
        rijen = lijst.size();
        benchmark::DoNotOptimize(lijst.data());
    }
    state.counters["rows"] = static_cast<double>(rijen);
}

void BM_WaardenLijst(benchmark::State &state)
{
    auto net = MakeLargeLocation(LargeLocationSize{.circuits = 10000, .sheets = 20});
    const auto objecten =
        BijzonderheidObjecten(*net, net->SheetLijst.front().get(), BijzonderheidSelecteren, 1);
    std::size_t waarden = 0;
    for (auto _ : state) {
        waarden = BijzonderheidWaarden(objecten).size();
        benchmark::DoNotOptimize(waarden);
    }
    state.counters["values"] = static_cast<double>(waarden);
}

} // namespace

// Ascending on "Waarde" (order 3) and descending on "Naam" (order 8).
BENCHMARK(BM_LijstVullenEnSorteren)->Arg(3)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WaardenLijst)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
