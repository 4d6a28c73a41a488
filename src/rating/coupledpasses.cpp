#include "base/utils.h"
#include "model/calcutils.h"
#include "rating/coupledsteps.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The passes of the coupled solve over every circuit in list order: the start from each circuit's
// own rating, the passes at the circuits' currents or by plain relaxation of the rises, and the
// passes that close a calculation by bringing the temperatures to the currents found.

namespace kelvo::solverparts {

namespace {

// The governing cable for the next pass: the hottest of three.
void ChooseGoverningCable(TCircuit &c, const TOmgeving &environment)
{
    c.CableToCalculate = 1;
    if (CablesOf(c) != 3) {
        return;
    }
    const TThetaArray &v = environment.Lay == lBurriedAvoidDrying
                               ? (c.Buis.CableInDuct ? c.ThetaDuct : c.ThetaServ)
                               : c.ThetaCond;
    if (v[2] > v[1]) {
        c.CableToCalculate = 2;
    }
    if (v[3] > v[1] && v[3] > v[2]) {
        c.CableToCalculate = 3;
    }
}

// One circuit rated for the rise of the pass, relaxed to the mean of the new and the previous
// rise, then the temperatures of its cables at the current found; the hottest cable governs the
// next pass. The code of its cables.
std::int32_t RelaxedRating(CoupledRun &run, TCircuit &c, std::int32_t i, CableCall &call,
                           TCableVector &rise)
{
    TIterationHistory &h = run.History;
    const std::int32_t m = run.Passes;
    for (std::int32_t j = 1; j <= CablesOf(c); ++j) {
        h[i][m + 1][j] = (h[i][m + 1][j] + h[i][m][j]) / 2.0;
        rise[j] = h[i][m + 1][j];
    }
    call.ExtraRise = rise;
    call.Cable = c.CableToCalculate;
    SolveCircuitCurrent(run.Context, c, run.Environment, call);
    const std::int32_t r = SolveAllCables(run.Context, c, run.Environment, call);
    ChooseGoverningCable(c, run.Environment);
    return r;
}

// Ends a series of passes after pass run.Passes when a cable failed or the rises settled; at the
// last pass there is, names the circuits that have not. True when the series ends.
bool SeriesEnds(CoupledRun &run)
{
    if (run.Result > 0 || CircuitsConverged(run.Count, run.Passes, run.History)) {
        return true;
    }
    if (run.Passes == MaxSolverSteps) {
        run.NotConverged(UnsettledCircuits(run.Environment, run.Count, run.Passes, run.History));
        return true;
    }
    return false;
}

} // namespace

void RateEachAlone(CoupledRun &run)
{
    const TCableVector noRise;
    for (std::int32_t i = 0; i < run.Count; ++i) {
        TCircuit &c = run.Circuit(i);
        const std::int32_t cables = CablesOf(c);
        CableCall call = CoupledCall(1, i, noRise, run.Factor, run.T4Images);
        // The heat of a rating (that of every cable of the circuit at its current) starts the
        // passes: one cable is rated, the others are in the passes.
        call.Cable = cables;
        if (const std::int32_t r = SolveCircuitCurrent(run.Context, c, run.Environment, call);
            r > 0) {
            run.Result = r;
        }
        for (std::int32_t j = 1; j <= cables; ++j) {
            run.History[i][0][j] = 0.1;
        }
        c.CableToCalculate = 1;
    }
}

void RelaxedPasses(CoupledRun &run)
{
    const std::int32_t n = run.Count;
    TCableVector rise;
    do {
        for (std::int32_t i = 0; i < n; ++i) {
            TCircuit &c = run.Circuit(i);
            c.Current_runtime = c.Stroom;
            if (!RecordMutualRise(run.Context, run.Environment, c, i, n, run.Passes, run.History,
                                  rise)) {
                run.Result = RekenNoValidResult;
                break;
            }
            CableCall call = CoupledCall(n, i, rise, run.Factor, run.T4Images);
            const bool rated =
                !run.Temperatures && (!c.CurrentLock || run.IgnoreCurrentLocks) && CondCount(c) > 0;
            const std::int32_t r =
                rated ? RelaxedRating(run, c, i, call, rise)
                      : SolveHeatSourceInPass(run.Context, c, run.Environment, call);
            if (r > 0) {
                run.Result = r;
            }
        }
        ++run.Passes;
    } while (!SeriesEnds(run));
}

void ClosingPasses(CoupledRun &run)
{
    const std::int32_t n = run.Count;
    if (run.Settled) {
        for (std::int32_t i = 0; i < n; ++i) {
            SetMaxTemperatures(run.Circuit(i));
        }
        return;
    }
    if (run.Result != RekenOk || !run.Converged) {
        return;
    }
    if (run.Passes >= MaxSolverSteps) {
        // No pass is left to bring the temperatures to the currents found.
        std::vector<std::string> names;
        for (std::int32_t i = 0; i < n; ++i) {
            names.push_back(CircuitNameForMessage(run.Circuit(i)));
        }
        run.NotConverged(std::move(names));
        return;
    }
    // The passes compare their rises with those the last pass left: where the heat has not
    // changed since, the first pass shows them settled.
    TCableVector rise;
    do {
        for (std::int32_t i = 0; i < n; ++i) {
            TCircuit &c = run.Circuit(i);
            if (!RecordMutualRise(run.Context, run.Environment, c, i, n, run.Passes, run.History,
                                  rise)) {
                run.Result = RekenNoValidResult;
                break;
            }
            if (CondCount(c) > 0) {
                CableCall call = CoupledCall(n, i, rise, run.Factor, run.T4Images);
                const std::int32_t r = SolveAllCables(run.Context, c, run.Environment, call);
                if (r > 0) {
                    run.Result = r;
                }
            }
            SetMaxTemperatures(c);
        }
        ++run.Passes;
    } while (!SeriesEnds(run));
}

} // namespace kelvo::solverparts
