#include "base/utils.h"
#include "rating/coupledsteps.h"
#include "rating/linearsolve.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

// The coupled maximum-current passes that solve the system of the rises: every rise a circuit
// receives is an unknown, and the rises move by Newton steps on the residual between the rises
// used and those the heat of the pass causes.

namespace kelvo::solverparts {

namespace {

// The Newton steps carry the rises on to within this (K) of where they settle once SolverTolerance
// is met: a rating's error is the error of its rise over the margin left to its limit, which may be
// a few kelvin, so SolverTolerance alone leaves ratings 1E-4 apart that the same state in another
// order (a circuit and its mirror image, governed by their first and their last cable) puts equal.
// Near the settled state a Newton step gains many digits: this costs a pass or two.
constexpr double SettledRiseTolerance = 1e-6;
// At most this many passes after the one that met SolverTolerance: where the ratings' own
// iterations leave more noise than SettledRiseTolerance, the state that met it stands.
constexpr std::int32_t SettlingPasses = 3;

// Every rise that a circuit receives is one unknown of the rise system: three for three
// single-core cables or three cables in one duct, else one.
std::int32_t RiseUnknowns(const TCircuit &c)
{
    const bool targetThree = CondCount(c) == 1 || SharesOneDuct(c.Buis);
    return targetThree && CablesOf(c) == 3 ? 3 : 1;
}

// Coefficient of the heat of source cable m in the rise at target cable j (both 1-based) of one
// pair of circuits, per K (the resistivity over 2 pi).
double PairCoefficient(const ImagePair &p, int j, int m)
{
    switch (p.kind) {
    case ImagePair::Kind::None:
        return 0.0;
    case ImagePair::Kind::OwnSlot:
        return HasTerm(p, j, m) ? p.L[j - 1][m - 1] : 0.0;
    case ImagePair::Kind::PerCable:
        return j <= p.targetCables && HasTerm(p, j, m) ? p.L[j - 1][m - 1] : 0.0;
    case ImagePair::Kind::Summed:
        return j <= p.targetCables && HasTerm(p, j, 1) ? p.L[j - 1][0] : 0.0;
    }
    return 0.0;
}

// How the heat of a circuit answers a change of the rise at its governing cable: dW[m]/dr is
// -Slope[m] for cable m, at the rise of cable Column. None when its heat does not depend on the
// rise (a locked circuit, a heat source given by its output, a circuit without current).
struct HeatResponse {
    bool Any = false;
    std::int32_t Column = 1;
    double Slope[3] = {0.0, 0.0, 0.0};
};

// The response of a rated circuit: its current follows from the margin L between its limit and
// its ambient temperature (I² grows linearly with L), so the heat it gives off beyond the
// dielectric loss falls by (W - Wd) / L per kelvin of rise.
HeatResponse RatedResponse(const TCircuit &c, const TOmgeving &environment,
                           const TwoZoneGround &drying, std::int32_t k, double rise)
{
    HeatResponse r;
    if (!(c.Current_runtime > 0.0) || c.Results == nullptr) {
        return r;
    }
    const double ambient = environment.ThetaAmb_Ondergronds + rise;
    double limit = static_cast<double>(c.ThetaCondMax);
    if (environment.Lay == lBurriedAvoidDrying) {
        const double surface = c.Buis.CableInDuct ? c.ThetaDuct[k] : c.ThetaServ[k];
        if (c.ThetaCond[k] < limit - 0.05 && surface > environment.ThetaX_Voorkomen - 0.05) {
            limit = environment.ThetaX_Voorkomen;
        }
    }
    double margin = limit - ambient;
    double scale = 1.0;
    if (drying.Dries()) {
        // Where the ground beyond the cable (or its duct) has dried, every kelvin of rise there
        // counts nu times: the margin is that of the two zones. Around a duct bank the ground
        // dries by the heat that crosses the bank, which the rise does not change.
        const double surface = c.Buis.CableInDuct ? c.ThetaDuct[k] : c.ThetaServ[k];
        if (surface > drying.CriticalTemperature) {
            const double critical = drying.CriticalRise;
            if (environment.Buisbank.Aanwezig) {
                margin += drying.DryRisePerExcess() * critical;
            } else {
                margin += drying.DryRisePerExcess() * (critical - rise);
                scale = drying.Nu;
            }
        }
    }
    if (!(margin > 0.0)) {
        return r;
    }
    // The dielectric loss of each core does not change with the current.
    const int cables = CondCount(c) == 1 ? 3 : 1;
    const double Wd = (cables == 3 ? 1.0 : 3.0) * c.Results->Dielectrischverlies;
    for (int m = 1; m <= cables; ++m) {
        r.Slope[m - 1] = scale * std::max(c.Wtot[m] - Wd, 0.0) / margin;
    }
    r.Any = true;
    r.Column = k;
    return r;
}

// A heat source given by its temperature gives off (T - ambient - rise) / T4 in all.
HeatResponse SourceResponse(const TCircuit &c, const TOmgeving &environment)
{
    HeatResponse r;
    if (IsLayInAir(environment.Lay) || !IsHeldSource(c)) {
        return r;
    }
    const double T4 = LineSourceT4(TargetRho(environment), c.Depth[0], c.Kabeltype->D_ext);
    if (std::isfinite(T4) && T4 > 0.0) {
        r.Any = true;
        r.Slope[0] = 1.0 / T4;
    }
    return r;
}

// The coupled maximum-current passes with the rises as unknowns of a linear system. In every
// pass each circuit is solved for the rises of the pass (a free circuit rated at the smallest
// current of its cables, the others at their currents); the rises its heat then causes give the
// residual. The rises move by the solution of (I + K D) step = residual, K the image
// coefficients and D the response of each circuit's heat to its rise, until both the residual
// and that step are below SolverTolerance, and then on to SettledRiseTolerance; a step that does
// not reduce the residual is halved first.
class RiseSystemPasses {
public:
    RiseSystemPasses(SolverContext &context, TOmgeving &environment, double factor,
                     bool ignoreCurrentLocks, bool t4Images)
        : m_context(context), m_storage(context.Work()), m_environment(environment),
          m_drying(context.GroundOf(environment)), m_n(SizeToInt(environment.CircuitList.size())),
          m_factor(factor), m_ignoreLocks(ignoreCurrentLocks), m_t4Images(t4Images)
    {
        for (std::int32_t i = 0; i < m_n; ++i) {
            m_offset[i] = m_unknowns;
            m_unknowns += RiseUnknowns(Circuit(i));
        }
        auto size = [](std::vector<double> &v, std::size_t n) {
            if (v.size() < n) {
                v.resize(n);
            }
        };
        const auto N = static_cast<std::size_t>(m_unknowns);
        size(m_storage.RiseSystem, N * N);
        size(m_storage.Rise, N);
        size(m_storage.Residual, N);
        size(m_storage.Step, N);
        size(m_storage.AcceptedRise, N);
    }

    // Runs the passes from m = 0 on; m ends at the number of passes made. The result code, and
    // in `converged` whether the residual met the tolerance.
    std::int32_t Run(std::int32_t &m, bool &converged)
    {
        std::vector<double> &r = m_storage.Rise;
        std::vector<double> &f = m_storage.Residual;
        std::vector<double> &step = m_storage.Step;
        std::vector<double> &accepted = m_storage.AcceptedRise;
        std::int32_t result = RekenOk;
        converged = false;
        // Start: the rises the heat of the circuits alone causes.
        if (!Rises(r, nullptr)) {
            return RekenNoValidResult;
        }
        if (m_n == 1) {
            // Those are the residual of the state the first rating left, at no rise: one circuit
            // starts one Newton step from there. (Where several circuits may end without current,
            // the start decides which state the passes reach; they keep the plain start.)
            std::fill(accepted.begin(), accepted.begin() + m_unknowns, 0.0);
            BuildSystem(accepted);
            std::copy(r.begin(), r.begin() + m_unknowns, step.begin());
            if (SolveDense(m_storage.RiseSystem, step, m_unknowns)) {
                std::copy(step.begin(), step.begin() + m_unknowns, r.begin());
            }
        }
        double acceptedNorm = std::numeric_limits<double>::infinity();
        double omega = 1.0;
        // Passes so far beyond the first that met SolverTolerance, whose rises stay in `accepted`
        // until the next pass shows them improved.
        std::int32_t settling = 0;
        for (m = 0; m < MaxSolverSteps; ++m) {
            RecordHistory(m, r);
            result = Pass(r);
            if (result > 0) {
                ++m;
                return result;
            }
            if (!Rises(f, &r)) {
                ++m;
                return RekenNoValidResult;
            }
            const double norm = MaxAbs(f);
            RecordResidual(m, r, f);
            const bool residualSmall = norm < SolverTolerance;
            if (settling > 0 && !residualSmall) {
                // The step beyond a state that met the tolerance left it: that state stands.
                std::copy(accepted.begin(), accepted.begin() + m_unknowns, r.begin());
                result = Pass(r);
                ++m;
                converged = result == RekenOk;
                return result;
            }
            if (!residualSmall && norm >= acceptedNorm && omega > 1.0 / 64.0) {
                // The last step did not help: a shorter one from where it started.
                omega /= 2.0;
                for (std::int32_t u = 0; u < m_unknowns; ++u) {
                    r[u] = accepted[u] + omega * step[u];
                }
                continue;
            }
            acceptedNorm = norm;
            omega = 1.0;
            for (std::int32_t u = 0; u < m_unknowns; ++u) {
                accepted[u] = r[u];
                step[u] = f[u];
            }
            BuildSystem(r);
            const bool solved = SolveDense(m_storage.RiseSystem, step, m_unknowns);
            // A small residual alone does not place the rises within the tolerance of where they
            // settle: where the heat of neighbours answers a rise nearly as strongly as the
            // circuit's own (circuits side by side with little margin to their limit), the rises
            // lie several times the residual away. The Newton step is that distance: both must
            // be within the tolerance (the residual alone where the system has no solution).
            if (residualSmall && (!solved || MaxAbs(step) < SolverTolerance)) {
                const bool close =
                    norm < SettledRiseTolerance && (!solved || MaxAbs(step) < SettledRiseTolerance);
                if (close || !solved || settling == SettlingPasses || m + 1 == MaxSolverSteps) {
                    converged = true;
                    ++m;
                    return RekenOk;
                }
                ++settling;
            }
            if (!solved) {
                for (std::int32_t u = 0; u < m_unknowns; ++u) {
                    step[u] = f[u] / 2.0;
                }
            }
            for (std::int32_t u = 0; u < m_unknowns; ++u) {
                r[u] = accepted[u] + step[u];
            }
        }
        return RekenOk;
    }

private:
    TCircuit &Circuit(std::int32_t i) const
    {
        return *m_environment.CircuitList[static_cast<std::size_t>(i)];
    }

    bool Rated(const TCircuit &c) const
    {
        return (!c.CurrentLock || m_ignoreLocks) && CondCount(c) > 0;
    }

    TCableVector RiseOf(std::int32_t i, const std::vector<double> &r) const
    {
        TCableVector rise;
        ResetVector(rise);
        const std::int32_t unknowns = RiseUnknowns(Circuit(i));
        for (std::int32_t j = 1; j <= unknowns; ++j) {
            rise[j] = r[static_cast<std::size_t>(m_offset[i] + j - 1)];
        }
        SpreadPointRise(Circuit(i), rise);
        return rise;
    }

    // The rises the present heat of all circuits causes, into `out` (less `minus` when given).
    bool Rises(std::vector<double> &out, const std::vector<double> *minus)
    {
        TCableVector rise;
        for (std::int32_t i = 0; i < m_n; ++i) {
            MutualHeating(m_context, m_environment, Circuit(i), i, m_n, rise);
            if (!IsFinite(rise)) {
                return false;
            }
            const std::int32_t unknowns = RiseUnknowns(Circuit(i));
            for (std::int32_t j = 1; j <= unknowns; ++j) {
                const auto u = static_cast<std::size_t>(m_offset[i] + j - 1);
                out[u] = rise[j] - (minus != nullptr ? (*minus)[u] : 0.0);
            }
        }
        return true;
    }

    // Every circuit at the rises r: rated at the smallest current of its cables when it is free,
    // else at its own current. A free circuit of three cables rates the cable that governed its
    // last pass (the first time the one the passes started from) only, unless another cable then
    // ends more than SolverTolerance hotter than that one (its own rating would be smaller): then
    // the hottest cable, and all of them when that does not settle it.
    std::int32_t Pass(const std::vector<double> &r)
    {
        std::int32_t result = RekenOk;
        for (std::int32_t i = 0; i < m_n; ++i) {
            TCircuit &c = Circuit(i);
            c.Current_runtime = c.Stroom;
            CableCall call = CoupledCall(m_n, i, RiseOf(i, r), m_factor, m_t4Images);
            if (!Rated(c)) {
                if (const std::int32_t code =
                        SolveHeatSourceInPass(m_context, c, m_environment, call);
                    code > 0) {
                    result = code;
                }
                continue;
            }
            const std::int32_t cables = CablesOf(c);
            std::int32_t code = RekenOk;
            if (cables > 1 && m_environment.Lay == lBurriedNoDrying) {
                std::int32_t governing = c.CableToCalculate;
                if (governing < 1 || governing > cables) {
                    governing = cables;
                }
                code = RateAndSolve(c, call, governing, governing);
                for (std::int32_t tries = 1;
                     tries < cables && code == RekenOk && AnotherCableAboveLimit(c); ++tries) {
                    governing = HottestCable(c);
                    code = RateAndSolve(c, call, governing, governing);
                }
                if (code == RekenOk && AnotherCableAboveLimit(c)) {
                    code = RateAndSolve(c, call, 1, cables);
                }
            } else {
                code = RateAndSolve(c, call, 1, cables);
            }
            if (code > 0) {
                result = code;
            }
        }
        return result;
    }

    // Rates cables first to last of the circuit, takes the smallest current (the first cable
    // with it governs) and solves the temperatures of all its cables at it.
    std::int32_t RateAndSolve(TCircuit &c, CableCall &call, std::int32_t first, std::int32_t last)
    {
        double best = std::numeric_limits<double>::infinity();
        std::int32_t kBest = first;
        for (std::int32_t k = first; k <= last; ++k) {
            call.Cable = k;
            // Buried, the rating has no failure of its own.
            SolveCircuitCurrent(m_context, c, m_environment, call);
            if (c.Current_runtime < best) {
                best = c.Current_runtime;
                kBest = k;
            }
        }
        c.CableToCalculate = kBest;
        c.Current_runtime = best;
        return SolveAllCables(m_context, c, m_environment, call);
    }

    // Whether a cable other than the governing one (whose conductor the rating left at its limit)
    // ended more than SolverTolerance hotter than it.
    static bool AnotherCableAboveLimit(const TCircuit &c)
    {
        const double limit = c.ThetaCond[c.CableToCalculate] + SolverTolerance;
        for (std::int32_t k = 1; k <= CablesOf(c); ++k) {
            if (k != c.CableToCalculate && !(c.ThetaCond[k] <= limit)) {
                return true;
            }
        }
        return false;
    }

    // The cable with the hottest conductor (the first of equally hot ones).
    static std::int32_t HottestCable(const TCircuit &c)
    {
        std::int32_t hottest = 1;
        for (std::int32_t k = 2; k <= CablesOf(c); ++k) {
            if (c.ThetaCond[k] > c.ThetaCond[hottest]) {
                hottest = k;
            }
        }
        return hottest;
    }

    // I + K D at the state the last pass left.
    void BuildSystem(const std::vector<double> &r)
    {
        std::vector<double> &a = m_storage.RiseSystem;
        const auto N = static_cast<std::size_t>(m_unknowns);
        std::fill(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(N * N), 0.0);
        for (std::size_t u = 0; u < N; ++u) {
            a[u * N + u] = 1.0;
        }
        const double K = TargetRho(m_environment) / (2.0 * Pi);
        const SolverContext::Storage &s = m_storage;
        const bool cached = s.ImageSlots >= m_n;
        for (std::int32_t src = 0; src < m_n; ++src) {
            const TCircuit &source = Circuit(src);
            const HeatResponse response =
                Rated(source)
                    ? RatedResponse(source, m_environment, m_drying, source.CableToCalculate,
                                    RiseOf(src, r)[source.CableToCalculate])
                    : SourceResponse(source, m_environment);
            if (!response.Any || response.Column > RiseUnknowns(source)) {
                continue;
            }
            const auto column = static_cast<std::size_t>(m_offset[src] + response.Column - 1);
            for (std::int32_t i = 0; i < m_n; ++i) {
                const TCircuit &target = Circuit(i);
                const ImagePair p =
                    cached ? s.Images[static_cast<std::size_t>(i * MaxSolverCircuits + src)]
                           : ComputeImagePair(m_environment, target, source, i == src);
                const std::int32_t unknowns = RiseUnknowns(target);
                for (int j = 1; j <= unknowns; ++j) {
                    double coefficient = 0.0;
                    for (int m = 1; m <= 3; ++m) {
                        coefficient += PairCoefficient(p, j, m) * response.Slope[m - 1];
                    }
                    const auto row = static_cast<std::size_t>(m_offset[i] + j - 1);
                    a[row * N + column] += K * coefficient;
                }
            }
        }
    }

    void RecordHistory(std::int32_t m, const std::vector<double> &r)
    {
        for (std::int32_t i = 0; i < m_n; ++i) {
            const TCableVector rise = RiseOf(i, r);
            for (int j = 1; j <= 3; ++j) {
                m_storage.History[i][m][j] = rise[j];
            }
        }
    }

    // The rises the pass produced stand as pass m + 1, so that the circuits whose rises did not
    // settle can be named.
    void RecordResidual(std::int32_t m, const std::vector<double> &r, const std::vector<double> &f)
    {
        for (std::int32_t i = 0; i < m_n; ++i) {
            const std::int32_t unknowns = RiseUnknowns(Circuit(i));
            for (int j = 1; j <= 3; ++j) {
                const auto u = static_cast<std::size_t>(m_offset[i] + j - 1);
                m_storage.History[i][m + 1][j] =
                    j <= unknowns ? r[u] + f[u] : m_storage.History[i][m][j];
            }
        }
    }

    double MaxAbs(const std::vector<double> &v) const
    {
        double most = 0.0;
        for (std::int32_t u = 0; u < m_unknowns; ++u) {
            most = std::max(most, std::abs(v[static_cast<std::size_t>(u)]));
        }
        return most;
    }

    SolverContext &m_context;
    SolverContext::Storage &m_storage;
    TOmgeving &m_environment;
    TwoZoneGround m_drying;
    std::int32_t m_n;
    double m_factor;
    bool m_ignoreLocks;
    bool m_t4Images;
    std::int32_t m_unknowns = 0;
    std::int32_t m_offset[MaxSolverCircuits] = {};
};

} // namespace

void RiseSystemSolve(CoupledRun &run)
{
    RiseSystemPasses passes(run.Context, run.Environment, run.Factor, run.IgnoreCurrentLocks,
                            run.T4Images);
    bool met = false;
    run.Result = passes.Run(run.Passes, met);
    if (run.Result == RekenOk && !met) {
        run.NotConverged(UnsettledCircuits(run.Environment, run.Count, run.Passes, run.History));
    }
    // The pass that met the tolerance left every circuit at rises within it of those its heat
    // causes: no closing pass is needed.
    run.Settled = run.Result == RekenOk && met;
}

} // namespace kelvo::solverparts
