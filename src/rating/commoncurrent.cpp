#include "base/utils.h"
#include "base/vertaal.h"
#include "model/calcutils.h"
#include "rating/coupledsteps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Equally loaded circuits carry one common current: the passes of the coupled solve at a trial
// current, and the search for the current at which the circuit that governs reaches its limit.

namespace kelvo::solverparts {

namespace {

// The search for the common current of equally loaded circuits: the worst margin (the
// temperature above its limit of the circuit that governs) rises with the current, about in
// proportion to its square. Until the margin changes sign the current grows (by secant steps on
// the square of the current, at least 100 A and at most tenfold a step); from then on the root
// is kept between a current that is too small and one that is too large, and approached by
// false-position steps on the square of the current that halve the margin of an end kept twice
// in a row (so both ends move), falling back on bisection where a step would leave the bracket.
class CommonCurrentBracket {
public:
    // The next current after `current` gave the worst margin `worst` (not within the tolerance).
    double Next(double current, double worst)
    {
        const double x = current * current;
        const double previousX = m_lastX;
        const double previousWorst = m_lastWorst;
        const bool hadLast = m_hasLast;
        m_hasLast = true;
        m_lastX = x;
        m_lastWorst = worst;
        const int side = worst > 0.0 ? 1 : -1;
        const bool sameSideAgain = side == m_lastSide;
        m_lastSide = side;
        if (worst > 0.0) {
            if (m_hasLow && sameSideAgain) {
                m_lowWorst /= 2.0;
            }
            m_hasHigh = true;
            m_highX = x;
            m_highWorst = worst;
            if (!m_hasLow) {
                return 0.0; // no current below this one is known to be admissible: try none
            }
        } else {
            if (m_hasHigh && sameSideAgain) {
                m_highWorst /= 2.0;
            }
            m_hasLow = true;
            m_lowX = x;
            m_lowWorst = worst;
            if (!m_hasHigh) {
                // Still below: grow by the secant through the last two trials.
                double next = current + 100.0;
                if (hadLast && worst > previousWorst && x > previousX) {
                    const double secant = x - worst * (x - previousX) / (worst - previousWorst);
                    next = std::clamp(std::sqrt(secant), current + 100.0, 10.0 * current + 100.0);
                }
                return next;
            }
        }
        // Both ends known: false position on the square of the current.
        double nextX = m_lowX - m_lowWorst * (m_highX - m_lowX) / (m_highWorst - m_lowWorst);
        if (!(nextX > m_lowX && nextX < m_highX)) {
            nextX = (m_lowX + m_highX) / 2.0;
        }
        return std::sqrt(nextX);
    }

private:
    bool m_hasLast = false;
    double m_lastX = 0.0;
    double m_lastWorst = 0.0;
    bool m_hasLow = false;
    bool m_hasHigh = false;
    int m_lastSide = 0; // 1: the last trial was too large, -1: too small
    double m_lowX = 0.0, m_lowWorst = 0.0;
    double m_highX = 0.0, m_highWorst = 0.0;
};

// The margin of a cable circuit to its limits: its conductor above its maximum, and where drying
// is to be avoided its surface (or duct) above the critical temperature. Heat sources and
// measuring points have none.
double Margin(const TCircuit &c, const TOmgeving &environment)
{
    double worst = c.ThetaCond[0] - static_cast<double>(c.ThetaCondMax);
    if (environment.Lay == lBurriedAvoidDrying) {
        const double surface = c.Buis.CableInDuct ? c.ThetaDuct[0] : c.ThetaServ[0];
        worst = std::max(worst, surface - environment.ThetaX_Voorkomen);
    }
    return worst;
}

// Passes with every cable circuit at the trial current F (at its own current when temperatures are
// wanted), heat sources and measuring points as they are, until the rises settle. False when they
// did not within the passes there are.
bool PassesAtTheCurrent(CoupledRun &run, double F)
{
    TIterationHistory &h = run.History;
    const std::int32_t n = run.Count;
    std::int32_t &m = run.Passes;
    TCableVector rise;
    m = 0;
    while (true) {
        for (std::int32_t i = 0; i < n; ++i) {
            TCircuit &c = run.Circuit(i);
            const bool cableCircuit = CondCount(c) > 0;
            c.Current_runtime = run.Temperatures || !cableCircuit ? c.Stroom : F;
            if (!RecordMutualRise(run.Context, run.Environment, c, i, n, m, h, rise)) {
                run.Result = RekenNoValidResult;
                break;
            }
            CableCall call = CoupledCall(n, i, rise, run.Factor, run.T4Images);
            const std::int32_t r =
                cableCircuit ? SolveAllCables(run.Context, c, run.Environment, call)
                             : SolveHeatSourceInPass(run.Context, c, run.Environment, call);
            if (r > 0) {
                run.Result = r;
            }
            SetMaxTemperatures(c);
        }
        ++m;
        // A circuit listed before a heat source feels the source's heat only from the second
        // pass on: unchanged rises after the first pass prove nothing.
        if (run.Result > 0 || (m >= 2 && CircuitsConverged(n, m, h))) {
            return true;
        }
        if (m == MaxSolverSteps) {
            return false;
        }
    }
}

// Without load a limit is still exceeded (by the ambient temperature or by the heat of sources
// nearby): no common current is admissible. The circuits over their limits are named.
void NoCommonCurrent(CoupledRun &run)
{
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < run.Count; ++i) {
        TCircuit &c = run.Circuit(i);
        if (CondCount(c) > 0 && Margin(c, run.Environment) > 0.0) {
            names.push_back(CircuitNameForMessage(c));
            StoreCurrentFailure(c);
        }
    }
    ShowNoAdmissibleCurrent(run.Context, names);
    run.Result = RekenNoValidResult;
    run.Explained = true;
}

// The common current no longer moves (or the search ran out of steps) while the worst margin is
// still off zero: every cable circuit is named.
void CommonCurrentNotFound(CoupledRun &run)
{
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < run.Count; ++i) {
        if (CondCount(run.Circuit(i)) > 0) {
            names.push_back(CircuitNameForMessage(run.Circuit(i)));
        }
    }
    run.NotConverged(std::move(names));
}

} // namespace

void SearchCommonCurrent(CoupledRun &run)
{
    double F = 1.0;
    CommonCurrentBracket bracket;
    for (std::int32_t search = 1;; ++search) {
        bool innerConverged = PassesAtTheCurrent(run, F);
        // A trial current of the search may leave its passes unsettled (far above the
        // permissible current the heat keeps raising the temperatures); its last pass still
        // shows which way to go. The state the search ends with must have settled.
        const auto endSearch = [&] {
            if (!innerConverged) {
                run.NotConverged(
                    UnsettledCircuits(run.Environment, run.Count, run.Passes, run.History));
            }
        };
        // A trial current so far above the permissible one that a conductor runs away is too
        // large, as any other that exceeds a limit.
        const bool trialRanAway = run.Result == RekenFailed && !run.Temperatures &&
                                  !RanAwayNames(run.Context, run.Environment.CircuitList).empty();
        if (trialRanAway) {
            run.Result = RekenOk;
            run.Context.Work().RanAway.clear();
            innerConverged = true;
        }
        if (run.Result > 0 || run.Temperatures) {
            endSearch();
            return;
        }
        double worst = trialRanAway ? RunawayRise : -1.0;
        bool anyCable = false;
        for (std::int32_t i = 0; i < run.Count; ++i) {
            const TCircuit &c = run.Circuit(i);
            if (CondCount(c) <= 0) {
                continue;
            }
            anyCable = true;
            worst = std::max(worst, Margin(c, run.Environment));
        }
        if (!anyCable || std::abs(worst) < SolverTolerance) {
            endSearch();
            return;
        }
        if (worst > 0.0 && F <= 0.0) {
            endSearch();
            if (run.Converged) {
                NoCommonCurrent(run);
            }
            return;
        }
        const double before = F;
        F = bracket.Next(F, worst);
        if (F == before || search == MaxSolverSteps) {
            CommonCurrentNotFound(run);
            return;
        }
    }
}

} // namespace kelvo::solverparts
