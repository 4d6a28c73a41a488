// Comparing the large location with a copy of it in which a tenth of the circuits changed, with the
// parallel loops on the shared pool and without. --threads=N gives the pool N workers (by default
// one per CPU the process may use).

#include "base/threadutils.h"
#include "bench_util.h"
#include "largelocation.h"
#include "model/kopie.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "reports/compare.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kelvo;

struct Pair {
    std::unique_ptr<TNetwerk> A;
    std::unique_ptr<TNetwerk> B;
};

// The large location and a copy with every tenth circuit changed: its current, its name, its
// ID, or deleted.
Pair &Locations()
{
    static Pair pair = [] {
        Pair p;
        p.A = MakeLargeLocation();
        p.B = NieuwNetwerk();
        CopyWholeNetwerk(*p.A, *p.B, true);
        int changed = 0;
        for (const auto &tak : p.B->TakLijst) {
            auto *circuit = dynamic_cast<TCircuit *>(tak.get());
            if (circuit == nullptr || circuit->Nr % 10 != 0)
                continue;
            switch (changed++ % 4) {
            case 0:
                circuit->Stroom += 10;
                break;
            case 1:
                circuit->Naam += " nieuw";
                break;
            case 2:
                SetBijzonderheid(circuit->Bijzonderheden, "ID=X" + std::to_string(circuit->Nr));
                break;
            default:
                circuit->ForceDeleted = true;
                break;
            }
        }
        return p;
    }();
    return pair;
}

// Arg 0: the parallel loops; 1: serial.
void BM_CompareNetwerken(benchmark::State &state)
{
    Pair &p = Locations();
    CompareOptions options;
    options.Serial = state.range(0) != 0;
    std::size_t lines = 0;
    for (auto _ : state) {
        TObjectLijst onlyA;
        TObjectLijst onlyB;
        TVerschilLijst verschillen;
        CompareNetwerkenBothWays(*p.A, *p.B, onlyA, verschillen, onlyB, options);
        TStringList linesA;
        TStringList linesDiff;
        TStringList linesB;
        FormatCompareResults(onlyA, verschillen, onlyB, linesA, linesDiff, linesB);
        lines = linesA.size() + linesDiff.size() + linesB.size();
        benchmark::DoNotOptimize(lines);
    }
    state.SetLabel(options.Serial ? "serial" : "parallel");
    state.counters["threads"] = options.Serial ? 1 : GetThreadPool()->MaxWorkerThreads();
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["peak_rss_kb"] = bench::PeakRssKilobytes();
}
BENCHMARK(BM_CompareNetwerken)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return kelvo::bench::RunRegisteredBenchmarks(argc, argv);
}
