#include "base/utils.h"
#include "base/vertaal.h"
#include "model/calcutils.h"
#include "model/netutils.h"
#include "rating/solverparts.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

// The drivers of one circuit by itself: in the ground or in air, in an unfilled trough, and a
// group of equal circuits in free air.

namespace kelvo {

using namespace solverparts;

// ---------------------------------------------------------------------------------------------
// One circuit alone

std::int32_t SolveHeatSourceOutputOf(SolverContext &context, double thetaA, TCircuit &circuit,
                                     const TOmgeving &environment)
{
    if (!IsHeldSource(circuit)) {
        return RekenOk;
    }
    // The surface temperature is linear in the output: thetaA + 3 W T4, with T4 in the soil
    // around the source that its temperatures are calculated in (the sand of a trough).
    const double T4 =
        LineSourceT4(TargetRho(environment), circuit.Depth[0], circuit.Kabeltype->D_ext);
    double needed = circuit.WarmteBronTemp - thetaA;
    if (const TwoZoneGround drying = context.GroundOf(environment); drying.On) {
        // Where the ground around the source passes the critical isotherm it dries, and the
        // source keeps its temperature with less heat: its own rise is what, added to the rise
        // the others give its surface (thetaA above the ground's own temperature) in moist
        // ground, makes with the dry zone the rise it is held at.
        const double ground = drying.GroundTemperature;
        needed = drying.MoistRiseForRise(circuit.WarmteBronTemp - ground) - (thetaA - ground);
    }
    if (std::isfinite(T4) && T4 > 0.0) {
        circuit.HeldSourceHeat = needed / (3.0 * T4);
        return RekenOk;
    }
    circuit.HeldSourceHeat = 0.0;
    if (std::abs(needed) < 0.05) {
        return RekenOk;
    }
    context.ShowMessage(vertaal("reken", "Warmtebron kan de opgegeven temperatuur niet "
                                         "bereiken:") +
                        " " + circuit.Naam);
    return RekenFailed;
}

std::int32_t SolveHeatSourceOutput(SolverContext &context, double thetaA, TOmgeving &environment)
{
    std::int32_t result = RekenOk;
    for (TCircuit *circuit : environment.CircuitList) {
        if (circuit != nullptr &&
            SolveHeatSourceOutputOf(context, thetaA, *circuit, environment) != RekenOk) {
            result = RekenFailed;
        }
    }
    return result;
}

namespace {

// The air of an unfilled trough warms up with the heat of the cables in it: runs `pass` with the
// trough heat of the previous pass (half of it after the first pass) until that heat settles.
// `scale` multiplies the circuit's heat (the number of circuits a group stands for).
template <class Pass>
void IterateTroughHeat(SolverContext &context, const TCircuit &circuit, double scale,
                       CableCall &call, Pass pass)
{
    TStepSeries &x = context.Work().TroughHeat;
    ResetVector(x);
    std::int32_t m = 0;
    while (true) {
        call.TroughHeat = x[m];
        pass();
        ++m;
        const double heat = scale * SumOf(circuit.Wtot);
        x[m] = m == 1 ? heat / 2.0 : heat;
        const bool settled = std::abs(x[m] - x[m - 1]) < SolverTolerance;
        if (settled || m == MaxSolverSteps) {
            NoteSolveSettled(context.Work(), circuit, 0, SolveTrough, settled);
            break;
        }
    }
}

// True when a circuit in air cannot carry any current because the air is already at or above
// its maximum conductor temperature.
bool AirAtOrAboveMaximum(const TCircuit &circuit, const TOmgeving &environment)
{
    return IsLayInAir(environment.Lay) && CondCount(circuit) > 0 &&
           !(environment.ThetaAmb_Bovengronds < static_cast<double>(circuit.ThetaCondMax));
}

void ShowAirAtOrAboveMaximum(SolverContext &context, const TCircuit &circuit)
{
    ShowNoValidResult(
        context, {CircuitNameForMessage(circuit)},
        VERTAAL_NOOP("reken", "luchttemperatuur niet onder de maximale geleidertemperatuur"));
}

// The group method rates a circuit of three single-core cables in air as one trefoil, by the
// cable it computes: the other two have that cable's temperatures, not none. The same for the
// three pseudo-cables of a heat source or measuring point, which lie at one point.
void EveryCableAsTheFirst(TCircuit &circuit)
{
    for (TThetaArray *a : {&circuit.ThetaCond, &circuit.ThetaShe, &circuit.ThetaArm,
                           &circuit.ThetaServ, &circuit.ThetaDuct}) {
        (*a)[2] = (*a)[1];
        (*a)[3] = (*a)[1];
    }
    if (circuit.Results) {
        TResults &r = *circuit.Results;
        for (TThetaArray *a :
             {&r.T_Geleider, &r.T_Afscherming, &r.T_Armering, &r.T_Buitenmantel, &r.T_Buis}) {
            (*a)[2] = (*a)[1];
            (*a)[3] = (*a)[1];
        }
        r.T4[2] = r.T4[1];
        r.T4[3] = r.T4[1];
    }
}

// Says why the temperatures of the circuit failed with the code of its cables (a run-away
// conductor, or in an unfilled trough air that rose as far as the cables) and leaves it no
// temperature that looks like a result.
void ReportTemperatureFailure(SolverContext &context, TCircuit &circuit, std::int32_t cableCode)
{
    if (cableCode == RekenTroughFailed) {
        ShowPerimeterError(context, circuit);
    } else {
        ShowRunaway(context, {CircuitNameForMessage(circuit)});
    }
    StoreTemperatureFailure(circuit);
}

// The temperatures of the circuit alone. With `report` a failure is said and leaves no
// temperatures (the zero-load test of a rating reports nothing of its own).
std::int32_t TemperaturesAlone(SolverContext &context, TCircuit &circuit, TOmgeving &environment,
                               bool t4Images, double factor, bool report)
{
    const CableValuesScope cableValues(context);
    std::int32_t result =
        SolveHeatSourceOutput(context, SurroundingsTemperature(environment), environment);
    const std::int32_t cables = CablesAlone(circuit);
    CableCall call;
    call.Factor = factor;
    call.T4Images = t4Images;
    std::int32_t failed = 0;
    if (!IsUnfilledTrough(environment)) {
        failed = SolveCables(context, circuit, environment, call, cables);
        if (failed > 0) {
            result = RekenFailed;
        }
    } else {
        IterateTroughHeat(context, circuit, 1.0, call, [&] {
            failed = SolveCables(context, circuit, environment, call, cables);
        });
        if (failed > 0) {
            result = RekenTroughFailed;
        }
    }
    if (failed == 0 && CondCount(circuit) == 0) {
        EveryCableAsTheFirst(circuit);
    }
    SetMaxTemperatures(circuit);
    if (failed > 0 && report) {
        ReportTemperatureFailure(context, circuit, failed);
    }
    return result;
}

std::int32_t MaxCurrentAlone(SolverContext &context, TCircuit &circuit, TOmgeving &environment,
                             bool t4Images, double factor)
{
    const CableValuesScope cableValues(context);
    std::int32_t result = RekenOk;
    if (CondCount(circuit) <= 0) {
        return TemperaturesAlone(context, circuit, environment, t4Images, factor, true);
    }
    const double I0 = circuit.Current_runtime;
    circuit.Current_runtime = 0.0;
    result = TemperaturesAlone(context, circuit, environment, t4Images, factor, false);
    // Only the conductor counts here: the trough iteration of the rating has its own test of the
    // trough's air.
    const bool canCarry = circuit.ThetaCond[0] < static_cast<double>(circuit.ThetaCondMax) &&
                          (result == RekenOk || result == RekenTroughFailed);
    if (!canCarry) {
        // Not even no load is admissible, or no load already failed: no current is a result.
        if (result == RekenOk) {
            if (AirAtOrAboveMaximum(circuit, environment)) {
                // As for a group in air: no temperature rise is left to drive the heat off.
                ShowAirAtOrAboveMaximum(context, circuit);
                result = RekenFailed;
            } else {
                ShowNoAdmissibleCurrent(context, {CircuitNameForMessage(circuit)});
                result = RekenNoValidResult;
            }
        } else if (result == RekenFailed || result == RekenTroughFailed) {
            ReportTemperatureFailure(context, circuit, result);
        }
        StoreCurrentFailure(circuit);
        return result;
    }
    result = RekenOk;
    circuit.Current_runtime = I0;
    const std::int32_t cables = CablesAlone(circuit);
    CableCall call;
    call.Factor = factor;
    call.T4Images = t4Images;
    if (!IsUnfilledTrough(environment)) {
        double best = 1000000.0;
        std::int32_t kBest = 1;
        for (std::int32_t k = 1; k <= cables; ++k) {
            call.Cable = k;
            const std::int32_t r = SolveCircuitCurrent(context, circuit, environment, call);
            if (r > 0) {
                result = r;
            }
            if (circuit.Current_runtime < best) {
                best = circuit.Current_runtime;
                kBest = k;
            }
        }
        call.Cable = kBest;
        const std::int32_t r = SolveCircuitCurrent(context, circuit, environment, call);
        if (r > 0) {
            result = r;
        }
        if (result > 0) {
            // The external thermal resistance of a cable in air found no positive rise to drive
            // the heat off.
            ShowAirAtOrAboveMaximum(context, circuit);
        } else {
            // Every cable's temperatures at the circuit's current, with partial drying too: the
            // temperatures of a cable then follow the same two ground models as its rating.
            circuit.Current_runtime = best;
            const std::int32_t rt = SolveCables(context, circuit, environment, call, cables);
            if (rt > 0) {
                result = rt;
                ReportTemperatureFailure(context, circuit, rt);
            }
        }
    } else {
        // The middle cable of three single-core cables; the one cable of a multi-core cable.
        call.Cable = CondCount(circuit) == 1 ? 2 : 1;
        IterateTroughHeat(context, circuit, 1.0, call, [&] {
            const std::int32_t r = SolveCircuitCurrent(context, circuit, environment, call);
            if (r > 0) {
                result = r;
            }
        });
        if (result > 0) {
            ShowPerimeterError(context, circuit);
        }
    }
    if (result > 0) {
        StoreCurrentFailure(circuit);
        return result;
    }
    SetMaxTemperatures(circuit);
    return result;
}

// A driver of one circuit with the checks before and after it: values and geometry first
// (nothing is computed when they fail), finite results after.
template <typename Solve>
std::int32_t CheckedAlone(SolverContext &context, TCircuit &circuit, TOmgeving &environment,
                          bool rating, Solve solve)
{
    if (const std::int32_t refused = CheckCalculationInput(context, environment, {&circuit});
        refused != RekenOk) {
        return refused;
    }
    context.Work().RanAway.clear();
    context.Work().Unsettled.clear();
    const std::int32_t result = solve();
    if (result != RekenOk) {
        return result;
    }
    if (const std::int32_t unsettled = RefuseUnsettledSolves(context, {&circuit}, rating);
        unsettled != RekenOk) {
        return unsettled;
    }
    RecordGoverningConductor({&circuit});
    return RequireFiniteResults(context, {&circuit});
}

} // namespace

std::int32_t TemperaturesOneCircuit(SolverContext &context, TCircuit &circuit,
                                    TOmgeving &environment, bool t4Images, double factor)
{
    return CheckedAlone(context, circuit, environment, false, [&] {
        return TemperaturesAlone(context, circuit, environment, t4Images, factor, true);
    });
}

std::int32_t MaxCurrentOneCircuit(SolverContext &context, TCircuit &circuit, TOmgeving &environment,
                                  bool t4Images, double factor)
{
    return CheckedAlone(context, circuit, environment, true, [&] {
        return MaxCurrentAlone(context, circuit, environment, t4Images, factor);
    });
}

std::int32_t GroupInAirSolve(SolverContext &context, TCircuit &circuit, TOmgeving &environment,
                             bool temperatures, bool t4Images, double factor)
{
    const CableValuesScope cableValues(context);
    const std::int32_t groups = CheckedMul(circuit.NhorizontalAir, circuit.NverticalAir);
    circuit.CableToCalculate = 1;
    if (CondCount(circuit) <= 0) {
        // A heat source or measuring point carries no current: its temperatures are its result,
        // in a maximum-current run too. A heat source held at its temperature gives off what
        // holds it there in the air around it.
        temperatures = true;
        if (SolveHeatSourceOutputOf(context, SurroundingsTemperature(environment), circuit,
                                    environment) != RekenOk) {
            StoreTemperatureFailure(circuit);
            return RekenFailed;
        }
    }
    if (!temperatures && AirAtOrAboveMaximum(circuit, environment)) {
        StoreCurrentFailure(circuit);
        ShowAirAtOrAboveMaximum(context, circuit);
        return RekenFailed;
    }
    CableCall call;
    call.CircuitCount = groups;
    call.CircuitIndex = 1;
    call.Cable = 1;
    call.Factor = factor;
    call.T4Images = t4Images;
    const auto solve = [&]() {
        return temperatures ? SolveCircuitTemperature(context, circuit, environment, call)
                            : SolveCircuitCurrent(context, circuit, environment, call);
    };
    context.Work().RanAway.clear();
    context.Work().Unsettled.clear();
    std::int32_t last = 0;
    const bool trough = IsUnfilledTrough(environment);
    if (!trough) {
        last = solve();
    } else {
        IterateTroughHeat(context, circuit, static_cast<double>(groups), call,
                          [&] { last = solve(); });
    }
    if (last > 0) {
        if (temperatures) {
            ReportTemperatureFailure(context, circuit, last);
        } else {
            // The external thermal resistance found no positive rise to drive the heat off.
            if (trough) {
                ShowPerimeterError(context, circuit);
            } else {
                ShowAirAtOrAboveMaximum(context, circuit);
            }
            StoreCurrentFailure(circuit);
        }
        return last;
    }
    if (const std::int32_t unsettled = RefuseUnsettledSolves(context, {&circuit}, !temperatures);
        unsettled != RekenOk) {
        return unsettled;
    }
    if (last == RekenOk && CondCount(circuit) <= 1) {
        EveryCableAsTheFirst(circuit);
    }
    SetMaxTemperatures(circuit);
    return last;
}

} // namespace kelvo
