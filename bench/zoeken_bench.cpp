// The search on the large location (particulars on every circuit): one search over every sheet
// in names, IDs, texts, cable types and particulars, without and with wildcards.

#include "dialoglogic/zoeken.h"
#include "largelocation.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kelvo;

void Search(benchmark::State &state, bool jokertekens)
{
    auto net = MakeLargeLocation(LargeLocationSize{.circuits = 10000, .sheets = 20});
    TSheet *sheet = net->SheetLijst.front().get();
    ZoekInstellingen z;
    z.tekst = jokertekens ? "c*1?" : "circuit 99";
    z.opties.jokertekens = jokertekens;
    z.naamEnID = true;
    z.teksten = true;
    z.type = true;
    z.bijzonderheden = true;
    std::int32_t gevonden = 0;
    for (auto _ : state) {
        gevonden = ZoekEnSelecteer(*net, sheet, 1, z).NObjecten;
        benchmark::DoNotOptimize(gevonden);
    }
    state.counters["found"] = gevonden;
}

void BM_ZoekenTekst(benchmark::State &state)
{
    Search(state, false);
}
void BM_ZoekenJokertekens(benchmark::State &state)
{
    Search(state, true);
}

} // namespace

BENCHMARK(BM_ZoekenTekst)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoekenJokertekens)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
