#pragma once

// What the files of the steady-state solver share besides reken.h: small helpers, the pieces of
// the per-cable routines and of the image method that the drivers use, and the scope that keeps
// the values of a calculation's cables. Only the solver's own files include it: sharedsteps.cpp
// (the steps every driver shares), onecable.cpp (the per-cable routines), imagemethod.cpp (the
// mutual heating of buried circuits), onecircuit.cpp (one circuit alone) and the coupled solve of
// several circuits with mutual heating (coupledsolve.cpp and the files of its steps, see
// coupledsteps.h); reken.cpp holds the context and the environment.

#include "model/calcutils.h"
#include "model/data.h"
#include "model/netutils.h"
#include "rating/reken.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace kelvo::solverparts {

inline constexpr double Pi = std::numbers::pi;

// ---------------------------------------------------------------------------------------------
// Small helpers

inline std::int32_t CondCount(const TCircuit &circuit)
{
    return circuit.Kabeltype ? circuit.Kabeltype->n_cond : 0;
}

inline bool SharesOneDuct(const RBuis &duct)
{
    return duct.CableInDuct && duct.CablesInOneDuct;
}

inline bool IsUnfilledTrough(const TOmgeving &environment)
{
    return environment.Geul.CableInTrough && environment.Geul.TroughFilling == tfUnFilled;
}

// Number of cables computed for a circuit: one multi-core cable, else three (single-core cables,
// or the three pseudo-cables of a heat source).
inline std::int32_t CablesOf(const TCircuit &circuit)
{
    return CondCount(circuit) == 3 ? 1 : 3;
}

// Cables of a circuit that is calculated alone: three single-core cables, else one.
inline std::int32_t CablesAlone(const TCircuit &circuit)
{
    return CondCount(circuit) == 1 ? 3 : 1;
}

inline void EnsureRecords(TCircuit &circuit)
{
    if (!circuit.Results) {
        circuit.Results = std::make_unique<TResults>();
    }
    if (!circuit.IEC287_Values) {
        circuit.IEC287_Values = std::make_unique<TIEC287Values>();
    }
}

inline double SumOf(const TWtotArray &w)
{
    return w[1] + w[2] + w[3];
}

inline void StoreHeat(TCircuit &circuit, const TCableVector &heat)
{
    for (int i = 1; i <= 3; ++i) {
        circuit.Wtot[i] = heat[i];
    }
}

// A heat source given by its temperature (not by its heat, and no measuring point, which gives off
// nothing): it gives off what holds its outline at WarmteBronTemp, and that outline is one
// isotherm. Not while its output is kept (KeptSourceHeat): it then gives off that, as a source
// given by its heat does.
inline bool IsHeldSource(const TCircuit &c)
{
    return c.Kabeltype != nullptr && c.Kabeltype->n_cond == 0 && !c.bWarmteBronWarmte &&
           !IsMeetpunt(c) && !std::isfinite(c.KeptSourceHeat);
}

// T4 of a line source at depth L with diameter D in ground of resistivity rho.
inline double LineSourceT4(double rho, double depth, double diameter)
{
    const double u = 2.0 * depth / diameter;
    return rho / (2.0 * Pi) * std::log(u + std::sqrt(u * u - 1.0));
}

// ---------------------------------------------------------------------------------------------
// From the per-cable working values (onecable.cpp)

// The square root of a quotient that must be positive: 0 where no current is admissible.
inline double AdmissibleCurrent(double numerator, double denominator)
{
    const double q = numerator / denominator;
    if (!(q > 0.0) || !std::isfinite(q)) {
        return 0.0;
    }
    return std::sqrt(q);
}

// The temperature of the surroundings themselves, before any circuit heats them: the air's in
// air, else the ground's.
inline double SurroundingsTemperature(const TOmgeving &environment)
{
    return IsLayInAir(environment.Lay) ? environment.ThetaAmb_Bovengronds
                                       : environment.ThetaAmb_Ondergronds;
}

// The values of a cable k whose conductor ran away: temperatures and heat -1, losses and thermal
// resistances 0 (the circuit's records must exist).
void StoreRunaway(TCircuit &c, std::int32_t k);

// The values of a circuit that failed: temperatures and heat -1, none that looks like a result.
inline void StoreTemperatureFailure(TCircuit &c)
{
    for (TThetaArray *a : {&c.ThetaCond, &c.ThetaShe, &c.ThetaArm, &c.ThetaServ, &c.ThetaDuct}) {
        a->fill(-1.0);
    }
    c.Wtot.fill(-1.0);
}

// The same for a rating that failed, with no current found.
inline void StoreCurrentFailure(TCircuit &c)
{
    c.Current_runtime = 0.0;
    StoreTemperatureFailure(c);
}

// Index 0 of the temperatures: the largest of the cables' (SetCircuitMaxTemperatures), for a heat
// source or measuring point too, whose three pseudo-cables lie at one point.
inline void SetMaxTemperatures(TCircuit &c)
{
    SetCircuitMaxTemperatures(c);
    if (CondCount(c) > 0) {
        return;
    }
    for (TThetaArray *a : {&c.ThetaCond, &c.ThetaShe, &c.ThetaArm, &c.ThetaServ, &c.ThetaDuct}) {
        TThetaArray &v = *a;
        v[0] = std::max({v[1], v[2], v[3]});
    }
}

// The names of the circuits of the list whose temperatures ran away since the context's RanAway
// was cleared.
std::vector<std::string> RanAwayNames(SolverContext &context,
                                      const std::vector<TCircuit *> &circuits);

// The circuits named cannot carry any current: even without load a temperature limit is
// exceeded (by the ambient temperature or the heat of their neighbours).
void ShowNoAdmissibleCurrent(SolverContext &context, const std::vector<std::string> &names);

// The kinds of per-cable solve whose running out of steps is noted (NoteSolveSettled): the
// temperatures of a cable, its current, its current with moist ground (where drying is avoided),
// and the heat of the air in an unfilled trough.
enum SolveKind : std::int32_t { SolveTemperatures, SolveCurrent, SolveMoistGround, SolveTrough };

// Notes whether the solve of this kind of cable k of the circuit settled (true) or ran out of
// steps first: its entry in the context's Unsettled list is taken off or added.
void NoteSolveOutcome(SolverContext::Storage &s, const TCircuit &c, std::int32_t k, SolveKind kind,
                      bool settled);
inline void NoteSolveSettled(SolverContext::Storage &s, const TCircuit &c, std::int32_t k,
                             SolveKind kind, bool settled)
{
    if (!settled || !s.Unsettled.empty()) {
        NoteSolveOutcome(s, c, k, kind, settled);
    }
}

// The circuits of the list a solve of which ran out of steps unsettled (and has not settled
// since) are named in a refusal, "Geen geldige uitkomst voor <namen>: ...", and left without
// values that look like results (no current either where `rating`). RekenNoValidResult when any
// was, else RekenOk.
std::int32_t RefuseUnsettledSolves(SolverContext &context, const std::vector<TCircuit *> &circuits,
                                   bool rating);

// ---------------------------------------------------------------------------------------------
// From the image method (imagemethod.cpp)

// The resistivity of the image terms at a target: the soil's (wet soil with partial drying, the
// filling of a trough that holds the cables).
double TargetRho(const TOmgeving &environment);

inline bool HasTerm(const ImagePair &p, int j, int m)
{
    return (p.valid >> (3 * (j - 1) + (m - 1))) & 1u;
}

// The image-method terms of the pair: the heat of source at target's cables (ownSlot: the other
// cables of the target's own circuit). With bodies, the cables of two circuits (or a cable and a
// heat source) that coincide or overlap count as touching; without, every point is a line
// source at its centre (the probe of the heat map). Where both lie in the environment's duct
// bank, the terms are those of the bank (its material near the cables, the soil beyond), per
// unit of the soil's resistivity; a measuring point and the probe read the soil's field.
ImagePair ComputeImagePair(const TOmgeving &environment, const TCircuit &target,
                           const TCircuit &source, bool ownSlot, bool bodies = true);

// A heat source or measuring point is three pseudo-cables at one point, which the image method
// gives one rise (that of the first): the others get the same.
inline void SpreadPointRise(const TCircuit &target, TCableVector &rise)
{
    if (CondCount(target) == 0) {
        rise[2] = rise[1];
        rise[3] = rise[1];
    }
}

inline bool IsFinite(const TCableVector &v)
{
    return std::isfinite(v[1]) && std::isfinite(v[2]) && std::isfinite(v[3]);
}

// ---------------------------------------------------------------------------------------------
// Of the drivers (onecircuit.cpp, coupledsolve.cpp)

// While one exists, the values the solves of a circuit's cables share are computed once per
// circuit (SharedCableValues): a calculation changes neither its circuits nor their cable types.
// Scopes may nest; the outermost one forgets the values when it ends.
class CableValuesScope {
public:
    explicit CableValuesScope(SolverContext &context) : m_storage(context.Work())
    {
        if (m_storage.CableScopes++ == 0) {
            m_storage.Cables.clear();
        }
    }
    ~CableValuesScope()
    {
        if (--m_storage.CableScopes == 0) {
            m_storage.Cables.clear();
        }
    }
    CableValuesScope(const CableValuesScope &) = delete;
    CableValuesScope &operator=(const CableValuesScope &) = delete;

private:
    SolverContext::Storage &m_storage;
};

// Temperatures of cables 1 to `cables` of the circuit at its Current_runtime; the code of the last
// cable that failed, else 0. Each single-core cable gives off the heat of its own losses, at its
// own temperatures (a cable's solve leaves every cable's heat at its own losses); the circuit's
// loss is their sum.
inline std::int32_t SolveCables(SolverContext &context, TCircuit &c, const TOmgeving &environment,
                                CableCall &call, std::int32_t cables)
{
    std::int32_t result = RekenOk;
    const bool ownHeat = CondCount(c) == 1 && cables == 3;
    TWtotArray heat = c.Wtot;
    // Each cable's sheath loss factor at its own temperatures: the solve of a cable gives the
    // factors of all three at its temperatures.
    TLambdaArray ownLambda1 = c.lambda_1;
    for (std::int32_t k = 1; k <= cables; ++k) {
        call.Cable = k;
        const std::int32_t r = SolveCircuitTemperature(context, c, environment, call);
        if (r > 0) {
            result = r;
        }
        heat[k] = c.Wtot[k];
        ownLambda1[k] = c.lambda_1[k];
    }
    // A cable that ran away leaves no heat (-1) to any of them.
    if (ownHeat && result != RekenFailed) {
        c.Wtot = heat;
        c.lambda_1 = ownLambda1;
        if (c.Results) {
            c.Results->Circuitverlies = SumOf(heat);
            c.Results->Lambda1 = ownLambda1;
        }
    }
    return result;
}

} // namespace kelvo::solverparts
