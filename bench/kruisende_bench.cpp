// The crossing cables calculator with the dialog's start values and 10000 rounds (the most the
// field allows): the sums along the conductors weight logarithms computed once per calculation.
// Before timing, the result is checked against the sums evaluated term by term: the largest
// relative difference of the derating factors and currents of any round is reported
// ("rel_diff") and the run fails above 1e-12. Also the same calculation with 10 rounds.

#include "rating/kruisende.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <vector>

namespace kelvo {
namespace {

double LargestRelativeDifference(const std::vector<double> &a, const std::vector<double> &b)
{
    double largest = a.size() == b.size() ? 0.0 : INFINITY;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        largest = std::max(largest, std::abs(a[i] - b[i]) / std::abs(b[i]));
    }
    return largest;
}

void BM_Kruisende(benchmark::State &state)
{
    KruisendeInvoer in = KruisendeStartwaarden();
    in.nIter = static_cast<std::int32_t>(state.range(0));

    const KruisendeResultaat fast = BerekenKruisende(in);
    const KruisendeResultaat direct = BerekenKruisende(in, true);
    if (!fast.DFValid || !direct.DFValid) {
        state.SkipWithError("the derating was not computed");
        return;
    }
    double difference = 0.0;
    for (auto [a, b] : {std::pair{&fast.df1, &direct.df1}, std::pair{&fast.df2, &direct.df2},
                        std::pair{&fast.i1, &direct.i1}, std::pair{&fast.i2, &direct.i2}}) {
        difference = std::max(difference, LargestRelativeDifference(*a, *b));
    }
    state.counters["rel_diff"] = difference;
    if (!(difference <= 1e-12)) {
        state.SkipWithError("differs from the direct evaluation by more than 1e-12");
        return;
    }

    for (auto _ : state) {
        KruisendeResultaat r = BerekenKruisende(in);
        benchmark::DoNotOptimize(r.df1.data());
    }
    state.counters["rounds"] = static_cast<double>(in.nIter);
}
BENCHMARK(BM_Kruisende)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kelvo

BENCHMARK_MAIN();
