#pragma once

// The steps of the coupled solve of several buried circuits (SolveCircuits) and what they share.
// Only the solver's own files include it: coupledsolve.cpp (the entry, the pieces every step
// uses and the verdict), coupledpasses.cpp (the start from each circuit's own rating, the passes
// by plain relaxation and the closing passes), risesystem.cpp (the passes that solve the system of
// the rises) and commoncurrent.cpp (the search for the common current of equally loaded
// circuits).

#include "base/utils.h"
#include "rating/solverparts.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kelvo::solverparts {

// One coupled calculation as its steps pass it on: what was asked, and how far it got.
struct CoupledRun {
    CoupledRun(SolverContext &context, TOmgeving &environment, bool temperatures, double factor,
               bool ignoreCurrentLocks, bool t4Images)
        : Context(context), Environment(environment), Temperatures(temperatures), Factor(factor),
          IgnoreCurrentLocks(ignoreCurrentLocks), T4Images(t4Images),
          Count(SizeToInt(environment.CircuitList.size())), History(context.Work().History)
    {
    }

    SolverContext &Context;
    TOmgeving &Environment;
    const bool Temperatures; // temperatures at the circuits' currents, else permissible currents
    const double Factor;
    const bool IgnoreCurrentLocks;
    const bool T4Images;
    const std::int32_t Count;   // circuits of the list
    TIterationHistory &History; // mutual rise by circuit, pass and cable

    std::int32_t Result = RekenOk;
    std::int32_t Passes = 0; // made so far
    // Whether the passes so far met their tolerance; the circuits that did not, when not.
    bool Converged = true;
    std::vector<std::string> Unsettled;
    // Whether the temperatures already belong to the currents found.
    bool Settled = false;
    // Whether a failure was already said.
    bool Explained = false;

    TCircuit &Circuit(std::int32_t i) const
    {
        return *Environment.CircuitList[static_cast<std::size_t>(i)];
    }
    void NotConverged(std::vector<std::string> names)
    {
        Converged = false;
        Unsettled = std::move(names);
    }
    void ClearHistory()
    {
        for (std::int32_t i = 0; i < Count; ++i) {
            for (TCableVector &step : History[i]) {
                step.fill(0.0);
            }
        }
    }
    // Back to where the calculation started, to take another way.
    void StartAgain()
    {
        ClearHistory();
        Result = RekenOk;
        Passes = 0;
        Converged = true;
        Unsettled.clear();
        Settled = false;
        Explained = false;
        Context.Work().RanAway.clear();
        Context.Work().Unsettled.clear();
    }
};

// What a per-cable routine of the coupled solve is handed: the circuit count and the circuit's
// index, its rise per cable, the factor and the switch of the external thermal resistance.
CableCall CoupledCall(std::int32_t count, std::int32_t index, const TCableVector &rise,
                      double factor, bool t4Images);

// Temperatures of every cable of a circuit of the coupled solve at its Current_runtime.
std::int32_t SolveAllCables(SolverContext &context, TCircuit &c, const TOmgeving &environment,
                            CableCall &call);

// The mutual-heating rise at circuit i in pass m, recorded in the history as pass m + 1 for the
// circuit's cables. False when the rise is not finite (the calculation has failed).
bool RecordMutualRise(SolverContext &context, const TOmgeving &environment, const TCircuit &c,
                      std::int32_t i, std::int32_t n, std::int32_t m, TIterationHistory &h,
                      TCableVector &rise);

// A heat source (or measuring point) in a coupled pass: its output for the rise it gets, then
// its temperatures.
std::int32_t SolveHeatSourceInPass(SolverContext &context, TCircuit &c,
                                   const TOmgeving &environment, CableCall &call);

// The circuits whose mutual rise changed by SolverTolerance or more from pass m - 1 to m.
std::vector<std::string> UnsettledCircuits(const TOmgeving &environment, std::int32_t circuits,
                                           std::int32_t m, const TIterationHistory &h);

// ---------------------------------------------------------------------------------------------
// The steps, in the order SolveCircuits takes them

// Circuits not equally loaded: each circuit rated alone, for the heat the passes start from.
void RateEachAlone(CoupledRun &run);

// The passes of a maximum-current calculation that solve the system of the rises (the context's
// SolveRiseSystem).
void RiseSystemSolve(CoupledRun &run);

// The passes at the circuits' currents, or of a maximum-current calculation by plain relaxation.
void RelaxedPasses(CoupledRun &run);

// Circuits equally loaded: the passes for one common current, searched for unless temperatures
// are wanted.
void SearchCommonCurrent(CoupledRun &run);

// Passes that bring every circuit's temperatures to the currents found, where the passes before
// have not.
void ClosingPasses(CoupledRun &run);

} // namespace kelvo::solverparts
