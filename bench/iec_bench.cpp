// Micro-benchmarks of the cable formulas on the solver's hot path: one loss evaluation
// (CalcCableLosses), the internal thermal resistances (CalcT1T2T3) and the external thermal
// resistance (CalcT4) for a few cable types of the shipped library. Every benchmark reports
// "allocs", the number of heap allocations per iteration, which must stay 0 on this path.

#include "allocation_counter.h"
#include "bench_util.h"
#include "cabletypes.h"
#include "model/data.h"
#include "rating/iec1_1.h"
#include "rating/iec2_1.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kelvo {
namespace {

// ---------------------------------------------------------------------------------------------
// Cases

struct Case {
    std::string name;
    TKabeltype cable;
    TCableConfig formation;
    TBonding bonding;
    double s;       // axial spacing, mm
    double ductExt; // 0: directly buried
    double ductInt;
    TConfigAir inAir; // arrangement in air
};

std::vector<Case> Cases()
{
    std::vector<Case> cases;
    const TKabeltype ms = testcables::Xlpe20kV240Al();
    const TKabeltype hs = testcables::Xlpe150kV1200AlPb();
    const TKabeltype paper = testcables::PaperBelted10kV3x240Al();
    cases.push_back({"20kV_1x240Al_trefoil_both_ends", ms, cSingleTrefoil, bBothEnds, ms.D_ext,
                     110.0, 94.0, ca3Trefoil});
    cases.push_back({"150kV_1x1200AlPb_trefoil_crossbonded", hs, cSingleTrefoil, bCrossbonded,
                     hs.D_ext, 200.0, 176.0, ca3Trefoil});
    cases.push_back({"150kV_1x1200AlPb_flat_both_ends", hs, cSingleFlat, bBothEnds, 250.0, 200.0,
                     176.0, ca3TouchingH});
    cases.push_back(
        {"10kV_paper_3x240Al_belted", paper, cThreeCore, bNone, 0.0, 110.0, 94.0, caSingle});
    return cases;
}

// The environment of one circuit buried at 1 m in ground of 1 K.m/W, 50 Hz.
std::unique_ptr<TOmgeving> BuriedEnvironment()
{
    auto env = std::make_unique<TOmgeving>();
    env->Lay = lBurriedNoDrying;
    env->ThetaAmb_Ondergronds = 15.0;
    env->ThetaAmb_Bovengronds = 25.0;
    env->RhoGround = 1.0;
    env->RhoWet = 1.0;
    env->RhoDry = 2.5;
    env->freq = 50.0;
    env->Geul.TroughFilling = tfNone;
    return env;
}

// Phase positions of a circuit whose reference point lies at (x, depth).
void PlaceCircuit(TCableConfig formation, double s, double x, double depth, TXposArray &xpos,
                  TDepthArray &depths)
{
    xpos[0] = x;
    depths[0] = depth;
    if (formation == cSingleTrefoil) {
        const double h = s * std::sqrt(3.0) / 2.0;
        xpos[1] = x - s / 2.0;
        depths[1] = depth + h / 3.0;
        xpos[2] = x;
        depths[2] = depth - 2.0 * h / 3.0;
        xpos[3] = x + s / 2.0;
        depths[3] = depth + h / 3.0;
    } else if (formation == cSingleFlat) {
        for (int k = 1; k <= 3; ++k) {
            xpos[k] = x + (k - 2) * s;
            depths[k] = depth;
        }
    } else {
        for (int k = 1; k <= 3; ++k) {
            xpos[k] = x;
            depths[k] = depth;
        }
    }
}

RT4Args BuriedArgs(const Case &c, double T1, double T2, double T3)
{
    RT4Args args;
    args.laying = lBurriedNoDrying;
    args.formation = c.formation;
    args.bonding = c.bonding;
    args.rho = 1.0;
    args.s = c.s;
    args.De = c.cable.D_ext;
    args.thetaServ = 50.0;
    args.thetaDuct = 40.0;
    args.thetaArm = 55.0;
    args.T1 = T1;
    args.T2 = T2;
    args.T3 = T3;
    args.count = 1;
    args.ownIndex = 0;
    args.cableIndex = 1;
    PlaceCircuit(c.formation, c.s, 0.0, 1000.0, args.xpos, args.depth);
    return args;
}

// Allocations per iteration, measured over the timed loop only.
class AllocationScope {
public:
    explicit AllocationScope(benchmark::State &state) : state_(state), start_(bench::Allocations())
    {
    }
    ~AllocationScope()
    {
        const auto made = static_cast<double>(bench::Allocations() - start_);
        state_.counters["allocs"] = benchmark::Counter(made, benchmark::Counter::kAvgIterations);
    }
    AllocationScope(const AllocationScope &) = delete;
    AllocationScope &operator=(const AllocationScope &) = delete;

private:
    benchmark::State &state_;
    std::uint64_t start_;
};

// ---------------------------------------------------------------------------------------------
// Benchmarks

void BM_CalcCableLosses(benchmark::State &state, const Case &c)
{
    const auto env = BuriedEnvironment();
    TResults results;
    double thetaC = 90.0;
    {
        AllocationScope scope(state);
        for (auto _ : state) {
            CableLosses losses;
            benchmark::DoNotOptimize(thetaC);
            CalcCableLosses(results, *env, c.cable, lBurriedNoDrying, c.formation, c.bonding, 1.0,
                            1.0, psRight, thetaC, 80.0, 75.0, c.s, 50.0, 0, c.cable.WireType,
                            losses);
            benchmark::DoNotOptimize(losses);
            benchmark::ClobberMemory();
        }
    }
    CableLosses check;
    CalcCableLosses(results, *env, c.cable, lBurriedNoDrying, c.formation, c.bonding, 1.0, 1.0,
                    psRight, thetaC, 80.0, 75.0, c.s, 50.0, 0, c.cable.WireType, check);
    if (!(check.Rac > 0.0) || !std::isfinite(check.Rac)) {
        state.SkipWithError("no positive a.c. resistance");
    }
}

void BM_CalcT1T2T3(benchmark::State &state, const Case &c)
{
    double T1 = 0.0;
    double T2 = 0.0;
    double T3 = 0.0;
    {
        AllocationScope scope(state);
        for (auto _ : state) {
            T2 = 0.0;
            CalcT1T2T3(c.cable, lBurriedNoDrying, c.formation, T1, T2, T3);
            benchmark::DoNotOptimize(T1);
            benchmark::DoNotOptimize(T2);
            benchmark::DoNotOptimize(T3);
        }
    }
    if (!(T1 > 0.0) || !std::isfinite(T1 + T2 + T3)) {
        state.SkipWithError("no positive T1");
    }
}

enum class T4Kind { Buried, InDuct, InAir, Images61 };

void BM_CalcT4(benchmark::State &state, const Case &c, T4Kind kind)
{
    auto env = BuriedEnvironment();
    double T1 = 0.0;
    double T2 = 0.0;
    double T3 = 0.0;
    CalcT1T2T3(c.cable, lBurriedNoDrying, c.formation, T1, T2, T3);
    RT4Args args = BuriedArgs(c, T1, T2, T3);

    // The other circuits of a large buried group: 61 equal circuits on a grid of 0.5 m.
    std::vector<std::unique_ptr<TCircuit>> circuits;
    switch (kind) {
    case T4Kind::Buried:
        break;
    case T4Kind::InDuct:
        args.duct.CableInDuct = true;
        args.duct.DuctMat = dmPE;
        args.duct.DductExt = c.ductExt;
        args.duct.DductInt = c.ductInt;
        break;
    case T4Kind::InAir:
        env->Lay = lNoSolar;
        args.laying = lNoSolar;
        args.airConfig = c.inAir;
        args.dTheta = 60.0;
        args.Wd = 1.0;
        args.lambda1 = 0.05;
        args.trough.TroughFilling = tfNone;
        break;
    case T4Kind::Images61:
        for (int i = 0; i < 61; ++i) {
            auto circuit = std::make_unique<TCircuit>();
            PlaceCircuit(c.formation, c.s, 500.0 * (i % 11), 1000.0 + 500.0 * (i / 11),
                         circuit->Xpos, circuit->Depth);
            env->CircuitList.push_back(circuit.get());
            circuits.push_back(std::move(circuit));
        }
        args.images = true;
        args.count = 61;
        args.ownIndex = 0;
        args.xpos = circuits[0]->Xpos;
        args.depth = circuits[0]->Depth;
        break;
    }

    RT4Result result;
    {
        AllocationScope scope(state);
        for (auto _ : state) {
            benchmark::DoNotOptimize(args.thetaServ);
            result = CalcT4(*env, c.cable, args);
            benchmark::DoNotOptimize(result);
        }
    }
    if (result.status != T4StatusOk || !(result.T4b > 0.0) || !std::isfinite(result.T4a)) {
        state.SkipWithError("external thermal resistance failed");
    }
}

void RegisterAll()
{
    static const std::vector<Case> cases = Cases();
    for (const Case &c : cases) {
        benchmark::RegisterBenchmark(("CalcCableLosses/" + c.name).c_str(),
                                     [&c](benchmark::State &s) { BM_CalcCableLosses(s, c); });
        benchmark::RegisterBenchmark(("CalcT1T2T3/" + c.name).c_str(),
                                     [&c](benchmark::State &s) { BM_CalcT1T2T3(s, c); });
        const struct {
            const char *label;
            T4Kind kind;
        } kinds[] = {{"buried", T4Kind::Buried},
                     {"in_duct", T4Kind::InDuct},
                     {"in_air", T4Kind::InAir},
                     {"images_61_circuits", T4Kind::Images61}};
        for (const auto &k : kinds) {
            if (k.kind == T4Kind::Images61 && c.cable.n_cond != 1) {
                continue;
            }
            const T4Kind kind = k.kind;
            benchmark::RegisterBenchmark(
                ("CalcT4/" + std::string(k.label) + "/" + c.name).c_str(),
                [&c, kind](benchmark::State &s) { BM_CalcT4(s, c, kind); });
        }
    }
}

} // namespace
} // namespace kelvo

int main(int argc, char **argv)
{
    // The counter must see allocations, or every "allocs=0" below would mean nothing.
    const std::uint64_t before = kelvo::bench::Allocations();
    auto probe = std::make_unique<double>(1.0);
    benchmark::DoNotOptimize(probe.get());
    if (kelvo::bench::Allocations() == before) {
        return 1;
    }
    probe.reset();

    kelvo::RegisterAll();
    return kelvo::bench::RunRegisteredBenchmarks(argc, argv);
}
