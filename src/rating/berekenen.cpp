#include "rating/berekenen.h"

#include "model/calcutils.h"
#include "model/netutils.h"
#include "rating/kabel.h"

#include <cmath>

namespace kelvo {

namespace {

// One circuit in air that is not a group is solved alone.
bool SolvedAlone(const TOmgeving &omgeving)
{
    if (omgeving.CircuitList.size() != 1 || omgeving.CircuitList.front() == nullptr) {
        return false;
    }
    const TCircuit &c = *omgeving.CircuitList.front();
    return IsLayInAir(omgeving.Lay) && c.ConfigAir != caGroups;
}

// The probe path of the solver: only the last circuit of the list is written.
bool ProbePath(const TOmgeving &omgeving, bool sonde)
{
    return sonde && (omgeving.Lay == lBurriedNoDrying || omgeving.Lay == lBurriedAvoidDrying);
}

// Whether what the solve wrote is finite: on the probe path the probe's conductor temperature,
// otherwise on every listed circuit all results but the heat output (HasOnlyFiniteResults, which
// the solver's own check uses, looks at that too).
bool ResultsFinite(const TOmgeving &omgeving, bool probeOnly)
{
    if (probeOnly) {
        const TCircuit *probe = omgeving.CircuitList.back();
        return probe == nullptr || std::isfinite(probe->ThetaCond[1]);
    }
    for (const TCircuit *c : omgeving.CircuitList) {
        if (c != nullptr && !HasFiniteResultsBesideOutput(*c)) {
            return false;
        }
    }
    return true;
}

// What the location's commands refuse for the whole environment is refused here with the same
// message, before anything is computed or reset.
bool Refused(SolverContext &context, const TOmgeving &omgeving)
{
    const std::string refusal = RefusedEnvironment(omgeving);
    if (refusal.empty()) {
        return false;
    }
    context.ShowMessage(refusal);
    return true;
}

BerekenUitkomst ReportException(SolverContext &context)
{
    try {
        context.ShowMessage(CalcErrorText);
    } catch (...) {
        // A sink that fails on this message must not let anything through either.
    }
    return BerekenUitkomst::Uitzondering;
}

// Runs one solve and turns its outcome, an exception or a non-finite result into the entry's
// outcome. A result that is not finite counts as an exception, unless the solver reported a
// failure and said why. The probe path has no messages: there it always counts.
template <class Solve>
BerekenUitkomst Guarded(SolverContext &context, const TOmgeving &omgeving, bool probeOnly,
                        Solve solve)
{
    std::int32_t code = RekenOk;
    try {
        MessageRun run(context);
        const std::int64_t shownBefore = context.MessagesShown();
        code = solve();
        const bool explained = code != RekenOk && context.MessagesShown() > shownBefore;
        if (!ResultsFinite(omgeving, probeOnly) && (probeOnly || !explained)) {
            return ReportException(context);
        }
    } catch (...) {
        return ReportException(context);
    }
    return code == RekenOk ? BerekenUitkomst::Opgelost : BerekenUitkomst::NietOpgelost;
}

void ResetListed(TOmgeving &omgeving)
{
    for (TCircuit *c : omgeving.CircuitList) {
        if (c != nullptr) {
            ResetCircuitResults(*c);
        }
    }
}

// Every listed circuit through the environment dispatch. In free air the dispatch solves the
// circuit it is handed, so each circuit is handed over in turn (their results reset first
// unless kept); a locked current in a maximum-current run is then kept unless ignored.
std::int32_t SolveEnvironment(SolverContext &context, TOmgeving &omgeving, bool temperatures,
                              double t4Factor, bool sonde, bool negeerStroomvast)
{
    if (omgeving.Lay != lNoSolar) {
        TCircuit *first = omgeving.CircuitList.front();
        if (first == nullptr) {
            return RekenOk;
        }
        return CalculateEnvironment(context, *first, omgeving, temperatures, t4Factor, sonde,
                                    negeerStroomvast, false, 1);
    }
    if (!sonde) {
        ResetListed(omgeving);
    }
    std::int32_t result = RekenOk;
    const std::vector<TCircuit *> circuits = omgeving.CircuitList;
    for (TCircuit *c : circuits) {
        if (c == nullptr) {
            continue;
        }
        bool circuitTemperatures = temperatures;
        if (!temperatures && c->CurrentLock && !negeerStroomvast) {
            c->Current_runtime = c->Stroom;
            circuitTemperatures = true;
        }
        const std::int32_t code = CalculateEnvironment(context, *c, omgeving, circuitTemperatures,
                                                       t4Factor, true, negeerStroomvast, false, 1);
        if (code != RekenOk) {
            result = code;
        }
    }
    return result;
}

BerekenUitkomst Temperaturen(SolverContext &context, TOmgeving &omgeving, bool sonde,
                             double t4Factor, bool presetCurrents)
{
    if (omgeving.CircuitList.empty()) {
        return BerekenUitkomst::Leeg;
    }
    if (Refused(context, omgeving)) {
        return BerekenUitkomst::NietOpgelost;
    }
    if (SolvedAlone(omgeving)) {
        TCircuit &c = *omgeving.CircuitList.front();
        return Guarded(context, omgeving, false, [&] {
            c.Current_runtime = c.Stroom;
            if (!sonde) {
                ResetCircuitResults(c);
            }
            return TemperaturesOneCircuit(context, c, omgeving, false, t4Factor);
        });
    }
    return Guarded(context, omgeving, ProbePath(omgeving, sonde), [&] {
        if (presetCurrents) {
            ZetStromen(omgeving);
        }
        return SolveEnvironment(context, omgeving, true, t4Factor, sonde, false);
    });
}

} // namespace

void ZetStromen(TOmgeving &Omgeving)
{
    for (TCircuit *c : Omgeving.CircuitList) {
        if (c != nullptr) {
            c->Current_runtime = c->Stroom;
        }
    }
}

BerekenUitkomst BerekenTemperaturen(SolverContext &context, TOmgeving &Omgeving, bool Sonde,
                                    double T4Factor)
{
    return Temperaturen(context, Omgeving, Sonde, T4Factor, true);
}

BerekenUitkomst BerekenMaximaleStroom(SolverContext &context, TOmgeving &Omgeving, bool Sonde,
                                      bool NegeerStroomvast, double T4Factor)
{
    if (Omgeving.CircuitList.empty()) {
        return BerekenUitkomst::Leeg;
    }
    if (Refused(context, Omgeving)) {
        return BerekenUitkomst::NietOpgelost;
    }
    if (SolvedAlone(Omgeving)) {
        TCircuit &c = *Omgeving.CircuitList.front();
        if (c.CurrentLock && !NegeerStroomvast) {
            return BerekenTemperaturen(context, Omgeving, Sonde, T4Factor);
        }
        return Guarded(context, Omgeving, false, [&] {
            if (!Sonde) {
                ResetCircuitResults(c);
            }
            return MaxCurrentOneCircuit(context, c, Omgeving, false, T4Factor);
        });
    }
    return Guarded(context, Omgeving, ProbePath(Omgeving, Sonde), [&] {
        return SolveEnvironment(context, Omgeving, false, T4Factor, Sonde, NegeerStroomvast);
    });
}

BerekenUitkomst BerekenMaximaleStroomVan(SolverContext &context, TOmgeving &Omgeving,
                                         TCircuit &Studied, double T4Factor)
{
    struct LockKept {
        TCircuit &c;
        bool lock;
        ~LockKept() { c.CurrentLock = lock; }
    } kept{Studied, Studied.CurrentLock};
    Studied.CurrentLock = false;
    return BerekenMaximaleStroom(context, Omgeving, false, false, T4Factor);
}

BerekenUitkomst BerekenSondeTemperatuur(SolverContext &context, TOmgeving &Omgeving)
{
    return Temperaturen(context, Omgeving, true, 1.0, false);
}

} // namespace kelvo
