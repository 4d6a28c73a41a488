#include "impliedfactor.h"

#include "model/netutils.h"
#include "networkstep.h"
#include "rating/berekenen.h"
#include "rating/transientstudy.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace kelvo::impliedfactor {

namespace {

constexpr std::int32_t Hours = HistorieUren;

using Conductors = std::array<double, 3>;

bool Steps(const TCircuit &c)
{
    return c.Kabeltype != nullptr && c.Kabeltype->n_cond > 0 && IsKabelCircuit(c);
}

// K: cables whose conductors lie this close are equally hot (without current and without heat
// sources every one is at the ambient temperature).
constexpr double EquallyHot = 0.01;

// The conductor of each cable (1 .. 3) of a circuit of single-core cables followed each on its
// own, in the state the solver left; of a circuit followed as one, its hottest in each place.
Conductors ConductorsOf(const TCircuit &c)
{
    Conductors theta{};
    const bool one = IsThreeCore(c) || AllInOneDuct(c) || c.Kabeltype->SheConfig == scPipeType;
    for (std::size_t k = 0; k < theta.size(); ++k) {
        theta[k] = one ? c.ThetaCond[0] : c.ThetaCond[static_cast<std::int32_t>(k) + 1];
    }
    return theta;
}

std::size_t Hottest(const Conductors &theta)
{
    return static_cast<std::size_t>(std::max_element(theta.begin(), theta.end()) - theta.begin());
}

// Whether one cable is clearly the hottest in the first state and another one in the second.
bool AnotherHottest(const Conductors &first, const Conductors &second)
{
    const std::size_t a = Hottest(first);
    const std::size_t b = Hottest(second);
    return first[a] - first[b] > EquallyHot && second[b] - second[a] > EquallyHot;
}

// The conductor temperature of the circuit in the steady state at the current: every cable circuit
// with it where they step together, the others at their own ratings (their Current_runtime after
// a rating). NaN when the solver gives none. The currents are put back. `cables` takes the
// conductor of each cable there (ConductorsOf).
double SteadyConductor(SolverContext &solver, TOmgeving &o, TCircuit &circuit, double current,
                       Conductors *cables = nullptr)
{
    const bool together = StepTogether(o);
    std::vector<double> kept;
    for (TCircuit *c : o.CircuitList) {
        kept.push_back(c->Stroom);
        if (Steps(*c)) {
            c->Stroom = together || c == &circuit ? current : c->Current_runtime;
        }
    }
    const bool equal = o.GelijkbelasteCircuits;
    o.GelijkbelasteCircuits = false;
    const BerekenUitkomst outcome = BerekenTemperaturen(solver, o, false, 1.0);
    o.GelijkbelasteCircuits = equal;
    const bool solved = outcome == BerekenUitkomst::Opgelost && circuit.Results;
    const double theta = solved ? circuit.ThetaCond[0] : std::numeric_limits<double>::quiet_NaN();
    if (cables != nullptr) {
        *cables = ConductorsOf(circuit);
    }
    for (std::size_t i = 0; i < kept.size(); ++i) {
        o.CircuitList[i]->Stroom = kept[i];
    }
    return theta;
}

// The step load from `before` to `after` over six hours, per unit of the change of the steady
// states: R(h) = (theta(h) - theta(0)) / (theta end - theta(0)), theta end the steady state at
// `after`.
StepResponse Respond(SolverContext &solver, TOmgeving &o, TCircuit &circuit, std::int32_t before,
                     std::int32_t after)
{
    StepResponse r;
    r.Before = before;
    r.After = after;
    // The others' own ratings, which they keep where they do not step.
    if (BerekenMaximaleStroom(solver, o, false, true, 1.0) != BerekenUitkomst::Opgelost) {
        r.Problem = "no rating";
        return r;
    }
    // The step's course is the circuit's hottest conductor at every hour. Where one cable is the
    // hottest before the step and another one at its end (beside a heat source: the cable that
    // governs at the rating has the most current, the one nearest the source stays warmest
    // without), that course follows the first cable and then the second, and its change per unit
    // of the second's steady change is the response of neither: no factor follows from it.
    Conductors first{};
    Conductors last{};
    SteadyConductor(solver, o, circuit, before, &first);
    const double end = SteadyConductor(solver, o, circuit, after, &last);
    if (AnotherHottest(first, last)) {
        r.Problem = "another cable hottest at the end of the step than before it";
        r.Mixed = true;
        return r;
    }
    DynamischContext context;
    std::vector<std::int32_t> uur;
    std::vector<double> conductor, surface, max;
    double lastConductor = 0.0;
    if (!BerekenStapbelasting(solver, context, o, circuit, after, before, Hours,
                              circuit.ThetaCondMax, uur, conductor, surface, max, lastConductor) ||
        conductor.size() != static_cast<std::size_t>(Hours + 1)) {
        r.Problem = "no step load";
        return r;
    }
    const double change = end - conductor[0];
    if (!std::isfinite(change) || !(std::abs(change) > 1e-6)) {
        r.Problem = "no change of the conductor's temperature";
        return r;
    }
    for (std::size_t h = 0; h < r.R.size(); ++h) {
        r.R[h] = (conductor[h] - conductor[0]) / change;
    }
    r.Ok = true;
    return r;
}

} // namespace

double CyclicFactor(const HourlyResponse &R, const TUurTabel &profile, std::int32_t days)
{
    const std::int32_t D = 24 * days;
    double peak = 0.0;
    for (std::int32_t i = 0; i < D; ++i) {
        peak = std::max(peak, profile[static_cast<std::size_t>(i)]);
    }
    std::vector<double> Y(static_cast<std::size_t>(D));
    double mu = 0.0;
    for (std::int32_t i = 0; i < D; ++i) {
        const double y = profile[static_cast<std::size_t>(i)] / peak;
        Y[static_cast<std::size_t>(i)] = y * y;
        mu += y * y / D;
    }
    double M = std::numeric_limits<double>::infinity();
    for (std::int32_t i = 0; i < D; ++i) {
        double s = mu * (1.0 - R[Hours]);
        for (std::int32_t j = 0; j < Hours; ++j) {
            const auto jj = static_cast<std::size_t>(j);
            s += Y[static_cast<std::size_t>((i - j + D) % D)] * (R[jj + 1] - R[jj]);
        }
        M = std::min(M, 1.0 / std::sqrt(s));
    }
    return M;
}

StepResponse SwitchingOff(SolverContext &solver, TOmgeving &omgeving, TCircuit &circuit)
{
    if (BerekenMaximaleStroom(solver, omgeving, false, true, 1.0) != BerekenUitkomst::Opgelost ||
        !(circuit.Current_runtime >= 1.0)) {
        StepResponse r;
        r.Problem = "no permissible current";
        return r;
    }
    const auto rating = static_cast<std::int32_t>(std::floor(circuit.Current_runtime));
    return Respond(solver, omgeving, circuit, rating, 0);
}

StepResponse GoverningCableOff(SolverContext &solver, TOmgeving &omgeving, TCircuit &circuit)
{
    StepResponse r;
    if (BerekenMaximaleStroom(solver, omgeving, false, true, 1.0) != BerekenUitkomst::Opgelost ||
        !(circuit.Current_runtime >= 1.0)) {
        r.Problem = "no permissible current";
        return r;
    }
    r.Before = std::floor(circuit.Current_runtime);
    // As the daily cycle has it, carried for days: a held heat source gives off what holds it.
    const networkstep::RatingNetworkStep off(solver, omgeving, circuit, r.Before, Hours, false);
    const networkstep::RatingNetworkStep cold(solver, omgeving, circuit, 0.0, 1, false);
    if (!off.Ok() || !cold.Ok()) {
        r.Problem = off.Ok() ? cold.Problem() : off.Problem();
        return r;
    }
    // The circuit's cables among those followed: those of the circuits before it come first.
    std::size_t first = 0;
    std::size_t count = 0;
    for (const networkstep::StepCircuit &c : off.Circuits()) {
        count = networkstep::SeparateCables(*c.Circuit) ? 3 : 1;
        if (c.Circuit == &circuit) {
            break;
        }
        first += count;
    }
    const std::vector<std::vector<double>> courses = off.CableCourses(0.0);
    const std::vector<std::vector<double>> without = cold.CableCourses(0.0);
    if (first + count > courses.size() || first + count > without.size()) {
        r.Problem = "the circuit's cables not followed";
        return r;
    }
    std::size_t governing = first;
    for (std::size_t k = first; k < first + count; ++k) {
        if (courses[k][0] > courses[governing][0]) {
            governing = k;
        }
    }
    const std::vector<double> &theta = courses[governing];
    const double change = without[governing][0] - theta[0];
    if (theta.size() < r.R.size() || !std::isfinite(change) || !(std::abs(change) > 1e-6)) {
        r.Problem = "no change of the conductor's temperature";
        return r;
    }
    for (std::size_t h = 0; h < r.R.size(); ++h) {
        r.R[h] = (theta[h] - theta[0]) / change;
        for (std::size_t k = first; k < first + count; ++k) {
            r.Overtaken = r.Overtaken || courses[k][h] - theta[h] > EquallyHot;
        }
    }
    r.Ok = true;
    return r;
}

StepResponse SmallStep(SolverContext &solver, TOmgeving &omgeving, TCircuit &circuit,
                       std::int32_t current)
{
    return Respond(solver, omgeving, circuit, 0, current);
}

} // namespace kelvo::impliedfactor
