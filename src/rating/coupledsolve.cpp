#include "base/utils.h"
#include "base/vertaal.h"
#include "model/calcutils.h"
#include "model/netutils.h"
#include "rating/solverparts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

// The coupled solve of several buried circuits that heat each other: passes of the per-cable
// routines with the rises of the image method, for given currents, for the permissible currents
// (by the system of the rises) or for a common current of equally loaded circuits.

namespace kelvo {

using namespace solverparts;

// ---------------------------------------------------------------------------------------------
// Several circuits with mutual heating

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

// Temperatures of every cable of a circuit of the coupled solve at its Current_runtime.
std::int32_t SolveAllCables(SolverContext &context, TCircuit &c, const TOmgeving &environment,
                            CableCall &call)
{
    return SolveCables(context, c, environment, call, CablesOf(c));
}

// The mutual-heating rise at circuit i in pass m, recorded in the history as pass m + 1 for the
// circuit's cables. False when the rise is not finite (the calculation has failed).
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

// A heat source (or measuring point) in a coupled pass: its output for the rise it gets, then
// its temperatures.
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

} // namespace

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

// The circuits whose mutual rise changed by SolverTolerance or more from pass m - 1 to m.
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
        return m != j ? p.L[j - 1][m - 1] : 0.0;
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
HeatResponse RatedResponse(const TCircuit &c, const TOmgeving &environment, std::int32_t k,
                           double rise)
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
    if (environment.Lay == lBurriedPartialDrying) {
        // Where the ground beyond the cable (or its duct) has dried, every kelvin of rise there
        // counts nu times: the margin is that of the two zones. Around a duct bank the ground
        // dries by the heat that crosses the bank, which the rise does not change.
        const double nu = environment.RhoDry / environment.RhoWet;
        const double surface = c.Buis.CableInDuct ? c.ThetaDuct[k] : c.ThetaServ[k];
        if (nu > 1.0 && surface > environment.ThetaX_Gedeeltelijk) {
            const double critical =
                environment.ThetaX_Gedeeltelijk - environment.ThetaAmb_Ondergronds;
            if (environment.Buisbank.Aanwezig) {
                margin += (nu - 1.0) * critical;
            } else {
                margin += (nu - 1.0) * (critical - rise);
                scale = nu;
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
    if (IsLayInAir(environment.Lay) || CondCount(c) != 0 || c.bWarmteBronWarmte || !c.Kabeltype) {
        return r;
    }
    const double T4 = LineSourceT4(TargetRho(environment), c.Depth[0], c.Kabeltype->D_ext);
    if (std::isfinite(T4) && T4 > 0.0) {
        r.Any = true;
        r.Slope[0] = 1.0 / T4;
    }
    return r;
}

// Solves a x = b in place (a is n x n, row-major; x overwrites b) by Gaussian elimination with
// partial pivoting. False when the matrix is singular for practical purposes.
bool SolveDense(std::vector<double> &a, std::vector<double> &b, std::int32_t n)
{
    const auto at = [&](std::int32_t r, std::int32_t c) -> double & {
        return a[static_cast<std::size_t>(r) * static_cast<std::size_t>(n) +
                 static_cast<std::size_t>(c)];
    };
    for (std::int32_t col = 0; col < n; ++col) {
        std::int32_t pivot = col;
        for (std::int32_t r = col + 1; r < n; ++r) {
            if (std::abs(at(r, col)) > std::abs(at(pivot, col))) {
                pivot = r;
            }
        }
        if (!(std::abs(at(pivot, col)) > 1e-12)) {
            return false;
        }
        if (pivot != col) {
            for (std::int32_t c = 0; c < n; ++c) {
                std::swap(at(pivot, c), at(col, c));
            }
            std::swap(b[static_cast<std::size_t>(pivot)], b[static_cast<std::size_t>(col)]);
        }
        const double diag = at(col, col);
        for (std::int32_t r = col + 1; r < n; ++r) {
            const double f = at(r, col) / diag;
            if (f == 0.0) {
                continue;
            }
            for (std::int32_t c = col; c < n; ++c) {
                at(r, c) -= f * at(col, c);
            }
            b[static_cast<std::size_t>(r)] -= f * b[static_cast<std::size_t>(col)];
        }
    }
    for (std::int32_t r = n - 1; r >= 0; --r) {
        double sum = b[static_cast<std::size_t>(r)];
        for (std::int32_t c = r + 1; c < n; ++c) {
            sum -= at(r, c) * b[static_cast<std::size_t>(c)];
        }
        b[static_cast<std::size_t>(r)] = sum / at(r, r);
    }
    return std::all_of(b.begin(), b.begin() + n, [](double v) { return std::isfinite(v); });
}

// The coupled maximum-current passes with the rises as unknowns of a linear system. In every
// pass each circuit is solved for the rises of the pass (a free circuit rated at the smallest
// current of its cables, the others at their currents); the rises its heat then causes give the
// residual. Until the residual is below the tolerance, the rises move by the solution of
// (I + K D) step = residual, K the image coefficients and D the response of each circuit's heat
// to its rise; a step that does not reduce the residual is halved first.
class RiseSystemPasses {
public:
    RiseSystemPasses(SolverContext &context, TOmgeving &environment, double factor,
                     bool ignoreCurrentLocks, bool t4Images)
        : m_context(context), m_storage(context.Work()), m_environment(environment),
          m_n(SizeToInt(environment.CircuitList.size())), m_factor(factor),
          m_ignoreLocks(ignoreCurrentLocks), m_t4Images(t4Images)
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
            if (norm < SolverTolerance) {
                converged = true;
                ++m;
                return RekenOk;
            }
            if (norm >= acceptedNorm && omega > 1.0 / 64.0) {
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
            if (!SolveDense(m_storage.RiseSystem, step, m_unknowns)) {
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
                Rated(source) ? RatedResponse(source, m_environment, source.CableToCalculate,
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
                           : ComputeImagePair(target, source, i == src);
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
    std::int32_t m_n;
    double m_factor;
    bool m_ignoreLocks;
    bool m_t4Images;
    std::int32_t m_unknowns = 0;
    std::int32_t m_offset[MaxSolverCircuits] = {};
};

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

} // namespace

std::int32_t SolveCircuits(SolverContext &context, TOmgeving &environment, bool temperatures,
                           double factor, bool ignoreCurrentLocks, bool t4Images)
{
    SolverContext::Storage &s = context.Work();
    const std::int32_t n = SizeToInt(environment.CircuitList.size());
    if (n > MaxSolverCircuits) {
        ShowCalcMessage(
            context,
            VERTAAL_NOOP("reken", "Te veel circuits voor één berekening (ten hoogste 61)."));
        return RekenRefused;
    }
    const auto circuitAt = [&](std::int32_t i) -> TCircuit & {
        return *environment.CircuitList[static_cast<std::size_t>(i)];
    };
    ImageTermsScope images(context, environment);
    const CableValuesScope cableValues(context);
    s.RanAway.clear();
    TIterationHistory &h = s.History;
    for (std::int32_t i = 0; i < n; ++i) {
        for (TCableVector &step : h[i]) {
            step.fill(0.0);
        }
    }
    std::int32_t result = RekenOk;
    std::int32_t m = 0;
    TCableVector rise;
    TCableVector noRise;
    // Whether the passes so far met their tolerance; names of the circuits that did not.
    bool converged = true;
    // Whether the temperatures already belong to the currents found.
    bool settled = false;
    // Whether a failure was already said.
    bool explained = false;
    std::vector<std::string> unsettled;
    const auto notConverged = [&](std::vector<std::string> names) {
        converged = false;
        unsettled = std::move(names);
    };

    if (!environment.GelijkbelasteCircuits) {
        for (std::int32_t i = 0; i < n; ++i) {
            TCircuit &c = circuitAt(i);
            const std::int32_t cables = CablesOf(c);
            CableCall call = CoupledCall(1, i, noRise, factor, t4Images);
            // The heat of a rating (that of every cable of the circuit at its current) starts the
            // passes: one cable is rated, the others are in the passes.
            call.Cable = cables;
            if (const std::int32_t r = SolveCircuitCurrent(context, c, environment, call); r > 0) {
                result = r;
            }
            for (std::int32_t j = 1; j <= cables; ++j) {
                h[i][0][j] = 0.1;
            }
            c.CableToCalculate = 1;
        }
        if (result == RekenOk && !temperatures && context.SolveRiseSystem) {
            RiseSystemPasses passes(context, environment, factor, ignoreCurrentLocks, t4Images);
            bool met = false;
            result = passes.Run(m, met);
            if (result == RekenOk && !met) {
                notConverged(UnsettledCircuits(environment, n, m, h));
            }
            // The pass that met the tolerance left every circuit at rises within it of those its
            // heat causes: no closing pass is needed.
            settled = result == RekenOk && met;
        } else if (result == RekenOk) {
            while (true) {
                for (std::int32_t i = 0; i < n; ++i) {
                    TCircuit &c = circuitAt(i);
                    const std::int32_t cables = CablesOf(c);
                    c.Current_runtime = c.Stroom;
                    if (!RecordMutualRise(context, environment, c, i, n, m, h, rise)) {
                        result = RekenNoValidResult;
                        break;
                    }
                    CableCall call = CoupledCall(n, i, rise, factor, t4Images);
                    if (!temperatures && (!c.CurrentLock || ignoreCurrentLocks) &&
                        CondCount(c) > 0) {
                        for (std::int32_t j = 1; j <= cables; ++j) {
                            h[i][m + 1][j] = (h[i][m + 1][j] + h[i][m][j]) / 2.0;
                            rise[j] = h[i][m + 1][j];
                        }
                        call.ExtraRise = rise;
                        call.Cable = c.CableToCalculate;
                        SolveCircuitCurrent(context, c, environment, call);
                        const std::int32_t r = SolveAllCables(context, c, environment, call);
                        if (r > 0) {
                            result = r;
                        }
                        ChooseGoverningCable(c, environment);
                    } else {
                        const std::int32_t r = SolveHeatSourceInPass(context, c, environment, call);
                        if (r > 0) {
                            result = r;
                        }
                    }
                }
                ++m;
                if (result > 0 || CircuitsConverged(n, m, h)) {
                    break;
                }
                if (m == MaxSolverSteps) {
                    notConverged(UnsettledCircuits(environment, n, m, h));
                    break;
                }
            }
        }
    } else {
        double F = 1.0;
        CommonCurrentBracket bracket;
        for (std::int32_t search = 1;; ++search) {
            m = 0;
            bool innerConverged = true;
            while (true) {
                for (std::int32_t i = 0; i < n; ++i) {
                    TCircuit &c = circuitAt(i);
                    const bool cableCircuit = CondCount(c) > 0;
                    c.Current_runtime = temperatures || !cableCircuit ? c.Stroom : F;
                    if (!RecordMutualRise(context, environment, c, i, n, m, h, rise)) {
                        result = RekenNoValidResult;
                        break;
                    }
                    CableCall call = CoupledCall(n, i, rise, factor, t4Images);
                    const std::int32_t r =
                        cableCircuit ? SolveAllCables(context, c, environment, call)
                                     : SolveHeatSourceInPass(context, c, environment, call);
                    if (r > 0) {
                        result = r;
                    }
                    SetMaxTemperatures(c);
                }
                ++m;
                // A circuit listed before a heat source feels the source's heat only from the
                // second pass on: unchanged rises after the first pass prove nothing.
                if (result > 0 || (m >= 2 && CircuitsConverged(n, m, h))) {
                    break;
                }
                if (m == MaxSolverSteps) {
                    innerConverged = false;
                    break;
                }
            }
            // A trial current of the search may leave its passes unsettled (far above the
            // permissible current the heat keeps raising the temperatures); its last pass still
            // shows which way to go. The state the search ends with must have settled.
            const auto endSearch = [&] {
                if (!innerConverged) {
                    notConverged(UnsettledCircuits(environment, n, m, h));
                }
            };
            // A trial current so far above the permissible one that a conductor runs away is
            // too large, as any other that exceeds a limit.
            const bool trialRanAway = result == RekenFailed && !temperatures &&
                                      !RanAwayNames(context, environment.CircuitList).empty();
            if (trialRanAway) {
                result = RekenOk;
                s.RanAway.clear();
                innerConverged = true;
            }
            if (result > 0 || temperatures) {
                endSearch();
                break;
            }
            // The margin of each cable circuit to its limits (heat sources and measuring points
            // have none).
            const auto margin = [&](const TCircuit &c) {
                double worst = c.ThetaCond[0] - static_cast<double>(c.ThetaCondMax);
                if (environment.Lay == lBurriedAvoidDrying) {
                    const double surface = c.Buis.CableInDuct ? c.ThetaDuct[0] : c.ThetaServ[0];
                    worst = std::max(worst, surface - environment.ThetaX_Voorkomen);
                }
                return worst;
            };
            double worst = trialRanAway ? RunawayRise : -1.0;
            bool anyCable = false;
            for (std::int32_t i = 0; i < n; ++i) {
                const TCircuit &c = circuitAt(i);
                if (CondCount(c) <= 0) {
                    continue;
                }
                anyCable = true;
                worst = std::max(worst, margin(c));
            }
            if (!anyCable || std::abs(worst) < SolverTolerance) {
                endSearch();
                break;
            }
            if (worst > 0.0 && F <= 0.0) {
                // Without load a limit is still exceeded (by the ambient temperature or by the
                // heat of sources nearby): no common current is admissible.
                endSearch();
                if (converged) {
                    std::vector<std::string> names;
                    for (std::int32_t i = 0; i < n; ++i) {
                        TCircuit &c = circuitAt(i);
                        if (CondCount(c) > 0 && margin(c) > 0.0) {
                            names.push_back(CircuitNameForMessage(c));
                            StoreCurrentFailure(c);
                        }
                    }
                    ShowNoAdmissibleCurrent(context, names);
                    result = RekenNoValidResult;
                    explained = true;
                }
                break;
            }
            const double before = F;
            F = bracket.Next(F, worst);
            if (F == before || search == MaxSolverSteps) {
                // The common current no longer moves (or the search ran out of steps) while the
                // worst margin is still off zero.
                std::vector<std::string> names;
                for (std::int32_t i = 0; i < n; ++i) {
                    if (CondCount(circuitAt(i)) > 0) {
                        names.push_back(CircuitNameForMessage(circuitAt(i)));
                    }
                }
                notConverged(std::move(names));
                break;
            }
        }
    }

    if (settled) {
        for (std::int32_t i = 0; i < n; ++i) {
            SetMaxTemperatures(circuitAt(i));
        }
    } else if (m < MaxSolverSteps && result == RekenOk && converged) {
        // The passes compare their rises with those the last pass left: where the heat has not
        // changed since, the first pass shows them settled.
        while (true) {
            for (std::int32_t i = 0; i < n; ++i) {
                TCircuit &c = circuitAt(i);
                if (!RecordMutualRise(context, environment, c, i, n, m, h, rise)) {
                    result = RekenNoValidResult;
                    break;
                }
                if (CondCount(c) > 0) {
                    CableCall call = CoupledCall(n, i, rise, factor, t4Images);
                    const std::int32_t r = SolveAllCables(context, c, environment, call);
                    if (r > 0) {
                        result = r;
                    }
                }
                SetMaxTemperatures(c);
            }
            ++m;
            if (result > 0 || CircuitsConverged(n, m, h)) {
                break;
            }
            if (m == MaxSolverSteps) {
                notConverged(UnsettledCircuits(environment, n, m, h));
                break;
            }
        }
    } else if (m >= MaxSolverSteps && result == RekenOk && converged) {
        // No pass is left to bring the temperatures to the currents found.
        std::vector<std::string> names;
        for (std::int32_t i = 0; i < n; ++i) {
            names.push_back(CircuitNameForMessage(circuitAt(i)));
        }
        notConverged(std::move(names));
    }
    if (result == RekenOk && converged && !temperatures && !environment.GelijkbelasteCircuits) {
        // A circuit rated at no current at all carries none: even without load a limit is
        // exceeded (by the ambient temperature or the heat of its neighbours). That is no rating.
        std::vector<std::string> names;
        for (std::int32_t i = 0; i < n; ++i) {
            TCircuit &c = circuitAt(i);
            if (CondCount(c) > 0 && (!c.CurrentLock || ignoreCurrentLocks) &&
                !(c.Current_runtime > 0.0)) {
                names.push_back(CircuitNameForMessage(c));
                StoreCurrentFailure(c);
            }
        }
        if (!names.empty()) {
            ShowNoAdmissibleCurrent(context, names);
            result = RekenNoValidResult;
            explained = true;
        }
    }
    if (result == RekenOk && converged) {
        // The passes settled: a conductor that settled this far above the surroundings has run
        // away all the same. Its own iteration measures its rise from its local ambient, which
        // the heat of its neighbours raises (and a heat source held at its temperature lowers
        // again), so a conductor hundreds of degrees hot may settle there within the rise of
        // its own. The passes may overshoot before they settle: only where they end is judged.
        for (std::int32_t i = 0; i < n; ++i) {
            TCircuit &c = circuitAt(i);
            if (CondCount(c) > 0 && SettledConductorRanAway(c, environment)) {
                EnsureRecords(c);
                for (std::int32_t k = 1; k <= 3; ++k) {
                    StoreRunaway(c, k);
                }
                if (std::find(s.RanAway.begin(), s.RanAway.end(), &c) == s.RanAway.end()) {
                    s.RanAway.push_back(&c);
                }
                result = RekenFailed;
            }
        }
    }
    if (result == RekenFailed) {
        // A conductor ran away at its current.
        if (const std::vector<std::string> names = RanAwayNames(context, environment.CircuitList);
            !names.empty()) {
            ShowRunaway(context, names);
        }
    }
    if (result == RekenOk && !converged) {
        ShowNoValidResult(context, unsettled, VERTAAL_NOOP("reken", "niet geconvergeerd"));
        result = RekenNoValidResult;
    } else if (result == RekenNoValidResult && !explained) {
        // The heat of some circuit gave no finite rise: those whose numbers are not finite are
        // named, else every circuit (the rise is not finite for all of them).
        if (RequireFiniteResults(context, environment.CircuitList) == RekenOk) {
            std::vector<std::string> names;
            for (std::int32_t i = 0; i < n; ++i) {
                names.push_back(CircuitNameForMessage(circuitAt(i)));
            }
            ShowNoValidResult(context, names,
                              VERTAAL_NOOP("reken", "de berekening gaf geen eindige waarden"));
        }
    }
    return result;
}

} // namespace kelvo
