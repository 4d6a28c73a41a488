#include "base/utils.h"
#include "base/vertaal.h"
#include "model/calcutils.h"
#include "model/netutils.h"
#include "rating/coupledsteps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

// The coupled solve of several buried circuits that heat each other: passes of the per-cable
// routines with the rises of the image method, for given currents, for the permissible currents
// (by the system of the rises) or for a common current of equally loaded circuits. This file
// holds the entry, which takes the steps of coupledsteps.h in turn, what every step uses, and
// the verdict on where the steps ended.

namespace kelvo {

using namespace solverparts;

bool CircuitsConverged(std::int32_t circuits, std::int32_t m, const TIterationHistory &history)
{
    for (std::int32_t i = 0; i < circuits; ++i) {
        for (int j = 1; j <= 3; ++j) {
            if (!(std::abs(history[i][m][j] - history[i][m - 1][j]) < SolverTolerance)) {
                return false;
            }
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// What the steps share

namespace solverparts {

CableCall CoupledCall(std::int32_t count, std::int32_t index, const TCableVector &rise,
                      double factor, bool t4Images)
{
    CableCall call;
    call.ExtraRise = rise;
    call.CircuitCount = count;
    call.CircuitIndex = index;
    call.Factor = factor;
    call.T4Images = t4Images;
    return call;
}

std::int32_t SolveAllCables(SolverContext &context, TCircuit &c, const TOmgeving &environment,
                            CableCall &call)
{
    return SolveCables(context, c, environment, call, CablesOf(c));
}

bool RecordMutualRise(SolverContext &context, const TOmgeving &environment, const TCircuit &c,
                      std::int32_t i, std::int32_t n, std::int32_t m, TIterationHistory &h,
                      TCableVector &rise)
{
    MutualHeating(context, environment, c, i, n, rise);
    if (!IsFinite(rise)) {
        return false;
    }
    const std::int32_t cables = CablesOf(c);
    for (std::int32_t j = 1; j <= cables; ++j) {
        h[i][m + 1][j] = rise[j];
    }
    return true;
}

std::int32_t SolveHeatSourceInPass(SolverContext &context, TCircuit &c,
                                   const TOmgeving &environment, CableCall &call)
{
    std::int32_t result = RekenOk;
    if (!IsLayInAir(environment.Lay) && CondCount(c) == 0) {
        result = SolveHeatSourceOutputOf(
            context, environment.ThetaAmb_Ondergronds + call.ExtraRise[1], c, environment);
    }
    const std::int32_t r = SolveAllCables(context, c, environment, call);
    return r > 0 ? r : result;
}

std::vector<std::string> UnsettledCircuits(const TOmgeving &environment, std::int32_t circuits,
                                           std::int32_t m, const TIterationHistory &h)
{
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < circuits; ++i) {
        for (int j = 1; j <= 3; ++j) {
            if (!(std::abs(h[i][m][j] - h[i][m - 1][j]) < SolverTolerance)) {
                names.push_back(CircuitNameForMessage(*environment.CircuitList[i]));
                break;
            }
        }
    }
    return names;
}

} // namespace solverparts

// ---------------------------------------------------------------------------------------------
// The verdict

namespace {

// A measuring point reads the ground at its point, by the line sources of the cables and heat
// sources around it (within an outline the temperature of that outline). The ground can be no
// warmer than the warmest surface that heats it, and where the line sources of bodies close
// together (touching cables, cables in the filling of a trough) would read more, the point reads
// that surface's temperature.
void ReadMeasuringPoints(TOmgeving &environment)
{
    double warmest = -std::numeric_limits<double>::infinity();
    for (const TCircuit *c : environment.CircuitList) {
        if (c == nullptr || IsMeetpunt(*c)) {
            continue;
        }
        warmest = std::max(warmest, CondCount(*c) > 0 ? c->ThetaServ[0] : c->ThetaCond[0]);
    }
    if (!std::isfinite(warmest)) {
        return;
    }
    for (TCircuit *c : environment.CircuitList) {
        if (c == nullptr || CondCount(*c) != 0 || !IsMeetpunt(*c)) {
            continue;
        }
        const auto cap = [&](TThetaArray &a) {
            for (double &v : a.elems) {
                v = std::min(v, warmest);
            }
        };
        for (TThetaArray *a : {&c->ThetaCond, &c->ThetaShe, &c->ThetaServ}) {
            cap(*a);
        }
        if (c->Results) {
            for (TThetaArray *a : {&c->Results->T_Geleider, &c->Results->T_Afscherming,
                                   &c->Results->T_Buitenmantel}) {
                cap(*a);
            }
        }
    }
}

// Whether a conductor of the cable circuit lies at least the runaway rise above the temperature
// of the surroundings themselves (not a cable's local ambient, which the neighbours' heat raises).
bool SettledConductorRanAway(const TCircuit &c, const TOmgeving &environment)
{
    const double surroundings = SurroundingsTemperature(environment);
    for (std::int32_t k = 1; k <= CablesOf(c); ++k) {
        if (c.ThetaCond[k] - surroundings >= RunawayRise) {
            return true;
        }
    }
    return false;
}

// A circuit rated at no current at all carries none: even without load a limit is exceeded (by
// the ambient temperature or the heat of its neighbours). That is no rating.
void NoCurrentIsNoRating(CoupledRun &run)
{
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < run.Count; ++i) {
        TCircuit &c = run.Circuit(i);
        if (CondCount(c) > 0 && (!c.CurrentLock || run.IgnoreCurrentLocks) &&
            !(c.Current_runtime > 0.0)) {
            names.push_back(CircuitNameForMessage(c));
            StoreCurrentFailure(c);
        }
    }
    if (!names.empty()) {
        ShowNoAdmissibleCurrent(run.Context, names);
        run.Result = RekenNoValidResult;
        run.Explained = true;
    }
}

// The passes settled: a conductor that settled this far above the surroundings has run away all
// the same. Its own iteration measures its rise from its local ambient, which the heat of its
// neighbours raises (and a heat source held at its temperature lowers again), so a conductor
// hundreds of degrees hot may settle there within the rise of its own. The passes may overshoot
// before they settle: only where they end is judged.
void JudgeSettledConductors(CoupledRun &run)
{
    std::vector<const TCircuit *> &ranAway = run.Context.Work().RanAway;
    for (std::int32_t i = 0; i < run.Count; ++i) {
        TCircuit &c = run.Circuit(i);
        if (CondCount(c) > 0 && SettledConductorRanAway(c, run.Environment)) {
            EnsureRecords(c);
            for (std::int32_t k = 1; k <= 3; ++k) {
                StoreRunaway(c, k);
            }
            if (std::find(ranAway.begin(), ranAway.end(), &c) == ranAway.end()) {
                ranAway.push_back(&c);
            }
            run.Result = RekenFailed;
        }
    }
}

// Says why the calculation failed, where no step has said so yet.
void SayWhy(CoupledRun &run)
{
    if (run.Result == RekenFailed) {
        // A conductor ran away at its current.
        if (const std::vector<std::string> names =
                RanAwayNames(run.Context, run.Environment.CircuitList);
            !names.empty()) {
            ShowRunaway(run.Context, names);
        }
    }
    if (run.Result == RekenOk && !run.Converged) {
        ShowNoValidResult(run.Context, run.Unsettled, VERTAAL_NOOP("reken", "niet geconvergeerd"));
        run.Result = RekenNoValidResult;
    } else if (run.Result == RekenNoValidResult && !run.Explained) {
        // The heat of some circuit gave no finite rise: those whose numbers are not finite are
        // named, else every circuit (the rise is not finite for all of them).
        if (RequireFiniteResults(run.Context, run.Environment.CircuitList) == RekenOk) {
            std::vector<std::string> names;
            for (std::int32_t i = 0; i < run.Count; ++i) {
                names.push_back(CircuitNameForMessage(run.Circuit(i)));
            }
            ShowNoValidResult(run.Context, names,
                              VERTAAL_NOOP("reken", "de berekening gaf geen eindige waarden"));
        }
    }
}

// What the steps left: measuring points read, a rating of no current and a conductor settled far
// above the surroundings refused, and every failure said.
void Verdict(CoupledRun &run)
{
    if (run.Result == RekenOk && run.Converged) {
        ReadMeasuringPoints(run.Environment);
        if (!run.Temperatures && !run.Environment.GelijkbelasteCircuits) {
            NoCurrentIsNoRating(run);
        }
    }
    if (run.Result == RekenOk && run.Converged) {
        JudgeSettledConductors(run);
    }
    // A cable whose own solve did not settle is the cause where the passes did not settle
    // either: that is said rather than the passes'.
    if (run.Result == RekenOk && RefuseUnsettledSolves(run.Context, run.Environment.CircuitList,
                                                       !run.Temperatures) != RekenOk) {
        run.Result = RekenNoValidResult;
        run.Explained = true;
    }
    SayWhy(run);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The entry

namespace {

// Keeps the image terms of a coupled calculation for as long as it runs.
class ImageTermsScope {
public:
    ImageTermsScope(SolverContext &context, const TOmgeving &environment) : m_context(context)
    {
        PrepareImageTerms(context, environment);
    }
    ~ImageTermsScope() { DropImageTerms(m_context); }
    ImageTermsScope(const ImageTermsScope &) = delete;
    ImageTermsScope &operator=(const ImageTermsScope &) = delete;

private:
    SolverContext &m_context;
};

} // namespace

std::int32_t SolveCircuits(SolverContext &context, TOmgeving &environment, bool temperatures,
                           double factor, bool ignoreCurrentLocks, bool t4Images)
{
    if (environment.CircuitList.size() > static_cast<std::size_t>(MaxSolverCircuits)) {
        ShowCalcMessage(
            context,
            VERTAAL_NOOP("reken", "Te veel circuits voor één berekening (ten hoogste 61)."));
        return RekenRefused;
    }
    ImageTermsScope images(context, environment);
    const CableValuesScope cableValues(context);
    context.Work().RanAway.clear();
    context.Work().Unsettled.clear();
    CoupledRun run(context, environment, temperatures, factor, ignoreCurrentLocks, t4Images);
    run.ClearHistory();
    if (!environment.GelijkbelasteCircuits) {
        RateEachAlone(run);
        if (run.Result == RekenOk && !temperatures && context.SolveRiseSystem) {
            RiseSystemSolve(run);
            if (run.Result == RekenOk && !run.Converged) {
                // The Newton steps found no settled state. Where circuits take the margin of one
                // another there may be no state with every circuit at its limit: the steps head
                // for one that does not exist, while the plain relaxation, from each circuit's
                // own rating again, settles where one of them can carry no current at all.
                run.StartAgain();
                RateEachAlone(run);
                if (run.Result == RekenOk) {
                    RelaxedPasses(run);
                }
            }
        } else if (run.Result == RekenOk) {
            RelaxedPasses(run);
        }
    } else {
        SearchCommonCurrent(run);
    }
    ClosingPasses(run);
    Verdict(run);
    return run.Result;
}

} // namespace kelvo
