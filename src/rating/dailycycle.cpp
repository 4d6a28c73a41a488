#include "rating/dailycycle.h"

#include "base/utils.h"
#include "base/vertaal.h"
#include "rating/berekenen.h"
#include "rating/transientstudy.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// The daily load cycle: the cyclic rating of a circuit for an hourly profile of 1 to 7 days and
// the hourly temperatures it gives (see dailycycle.h for the model).

namespace kelvo {

namespace {

// K: a conductor this close to its maximum at the permissible currents is at it (the rating
// finds its current to within that).
constexpr double LimitMargin = 0.05;

void SizeResults(RResultaten &r, std::int32_t D)
{
    const auto n = static_cast<std::size_t>(std::max(D, 0));
    std::vector<std::int32_t> hours(n);
    for (std::size_t i = 0; i < n; ++i) {
        hours[i] = static_cast<std::int32_t>(i);
    }
    for (auto *h :
         {&r.Stroom_uur, &r.Marge_uur, &r.MaxGeleidertemperatuur_uur, &r.Geleidertemperatuur_uur,
          &r.VirtueleGeleidertemperatuur_uur, &r.Externetemperatuur_uur}) {
        *h = hours;
    }
    for (auto *v :
         {&r.Stroom_A, &r.Marge_A, &r.MaxGeleidertemperatuur_graden, &r.Geleidertemperatuur_graden,
          &r.VirtueleGeleidertemperatuur_graden, &r.Externetemperatuur_graden}) {
        v->assign(n, 0.0);
    }
}

// The profile's currents P (A) of hours 0 .. D - 1 and their peak; a profile without any current
// is refused with a message.
bool ProfileCurrents(SolverContext &solver, DynamischContext &context, const TUurTabel &Profiel,
                     double Iselect, std::int32_t D)
{
    DagcyclusGegevens &d = context.Dagcyclus;
    context.P.fill(0.0);
    d.Pmax = 0.0;
    for (std::int32_t i = 0; i < D; ++i) {
        const auto ii = static_cast<std::size_t>(i);
        context.P[ii] = Profiel[ii] / 100.0 * Iselect;
        d.Pmax = std::max(d.Pmax, std::abs(context.P[ii]));
    }
    if (!(d.Pmax > 0.0) || !std::isfinite(d.Pmax)) {
        Refuse(solver, context,
               vertaal("Dynamisch", "Het stroomprofiel draagt geen belasting: de stroom is in "
                                    "elk uur 0 A."));
        return false;
    }
    return true;
}

// Without a permissible current of the circuit there is no cycle to rate: the steady state's own
// reason where its rating fails, else that the circuit may carry no current.
void NoRating(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
              TCircuit &Circuit)
{
    const std::int64_t shown = solver.MessagesShown();
    NoteRun(context, BerekenMaximaleStroomVan(solver, Omgeving, Circuit, 1.0));
    context.Sound = false;
    if (solver.MessagesShown() == shown) {
        const double I = HasRecords(Circuit) ? Circuit.Current_runtime : 0.0;
        solver.ShowMessage(WithArg(
            vertaal("Dynamisch", "Geen dagcyclus: de maximale stroom van het circuit is %1 A."),
            AmpereText(std::max(I, 0.0))));
    }
}

// At their permissible currents the circuits are at their limits (the conductor's, or the
// surface's where drying must be avoided): each may rise to where its rating put it. Equally
// loaded circuits carry the governing one's current: the others may rise to the conductor's
// maximum.
void SetLimits(CycleModel &m, const TOmgeving &Omgeving)
{
    const bool ownLimit = !m.equal || m.sources.size() == 1 || Omgeving.Lay == lBurriedAvoidDrying;
    for (CycleTarget &target : m.targets) {
        const double rise = target.ThetaCR - target.ThetaC0;
        const double room = target.circuit->ThetaCondMax - target.ThetaC0;
        target.Limited = rise > 1e-9 && room > 0.0;
        const bool atLimit =
            ownLimit || std::abs(target.ThetaCR - target.circuit->ThetaCondMax) <= LimitMargin;
        target.Limit = !target.Limited ? 0.0 : atLimit ? 1.0 : room / rise;
        if (m.Kept(target.source) && rise > 1e-9) {
            // A circuit that keeps its current may reach its maximum, or where the steady state
            // already puts it beyond, what it has there.
            target.Limited = true;
            target.Limit = std::max(room / rise, 1.0);
        }
    }
}

// The squared loads Y per unit of the profile's peak in hours 0 .. D - 1; returns their mean.
double SquaredLoads(DynamischContext &context, std::int32_t D)
{
    DagcyclusGegevens &d = context.Dagcyclus;
    double sum = 0.0;
    for (std::int32_t i = 0; i < D; ++i) {
        const auto ii = static_cast<std::size_t>(i);
        d.Y[ii] = (context.P[ii] / d.Pmax) * (context.P[ii] / d.Pmax);
        sum += d.Y[ii];
    }
    return sum / D;
}

// The place of a circuit in the environment's list.
std::size_t PlaceOf(const TOmgeving &Omgeving, const TCircuit *circuit)
{
    return static_cast<std::size_t>(
        std::find(Omgeving.CircuitList.begin(), Omgeving.CircuitList.end(), circuit) -
        Omgeving.CircuitList.begin());
}

// The hottest hour's conductor temperature of every circuit of the list at the loads at the
// limit, and the peak current each carries there (0 for circuits that are no cables).
void RecordPeaks(DynamischContext &context, const TOmgeving &Omgeving, const CycleModel &m,
                 const HourlyRises &u, const std::vector<double> &limit)
{
    DagcyclusGegevens &d = context.Dagcyclus;
    for (std::size_t c = 0; c < m.targets.size(); ++c) {
        const CycleTarget &t = m.targets[c];
        std::size_t hour = 0;
        d.PiekPerCircuit[PlaceOf(Omgeving, t.circuit)] =
            FiniteResult(context, t.ThetaC0 + (t.ThetaCR - t.ThetaC0) * u.Peak(c, limit, hour));
    }
    for (std::size_t s = 0; s < m.sources.size(); ++s) {
        d.PeakCurrentPerCircuit[PlaceOf(Omgeving, m.sources[s])] =
            FiniteResult(context, std::sqrt(limit[s]) * m.Iref[s]);
    }
}

// The surface temperature of the studied target at hour i with the sources at loads x: it
// follows the responses of the part outside the cable for six hours; the rest of its steady rise
// comes with the mean loss, each source with its share of it.
double SurfaceAt(const DynamischContext &context, const CycleModel &m, const HourlyRises &u,
                 double mu, const std::vector<double> &x, std::size_t i)
{
    const DagcyclusGegevens &d = context.Dagcyclus;
    const CycleTarget &target = m.targets[m.studied];
    // With partial drying the responses are those of moist ground: its rises, and the dry zone
    // of the hour on top, as the steady state raises every layer.
    const bool dries = u.Dries(m.studied);
    const double riseC = dries ? target.Dry.ThetaCR - target.Dry.ThetaC0 : d.DThetaCR;
    const double riseS = dries ? target.Dry.ThetaSR - target.Dry.ThetaS0 : d.DThetaSR;
    const double base = dries ? target.Dry.ThetaS0 +
                                    target.Dry.Ground.DryRiseForExcess(u.DryExcess(m.studied, x, i))
                              : target.ThetaS0;
    double Stotal = 0.0;
    for (const ResponseTable &S : target.S) {
        Stotal += S[SteadyIndex];
    }
    const auto last = static_cast<std::size_t>(HistorieUren);
    double rise = 0.0;
    for (std::size_t s = 0; s < x.size(); ++s) {
        const ResponseTable &S = target.S[s];
        const double share = Stotal > 0.0         ? S[SteadyIndex] / Stotal
                             : s == target.source ? 1.0
                                                  : 0.0;
        // A source that keeps its current has its whole heat in every hour.
        const double mean = u.Kept(s) ? 1.0 : mu;
        const double hourly = u.Surface(m.studied, s, i) - mean * (S[SteadyIndex] - S[last]);
        rise += x[s] * (riseC * hourly + mean * (riseS * share - riseC * S[last]));
    }
    return base + rise;
}

// Per hour: the factor at which the studied circuit would peak in that hour, the profile and its
// margin, and the conductor and surface temperatures of the profile as it is (the loads at the
// limit scaled to the profile's peak).
void HourlyValues(DynamischContext &context, const CycleModel &m, const HourlyRises &u, double mu,
                  const std::vector<double> &limit, const std::vector<double> &profile,
                  double Mminimum, double Factor, RResultaten &resultaten)
{
    DagcyclusGegevens &d = context.Dagcyclus;
    const CycleTarget &target = m.targets[m.studied];
    d.M.fill(0.0);
    for (std::size_t i = 0; i < u.Hours(); ++i) {
        const double conductor = u.Conductor(m.studied, limit, i);
        if (u.Dries(m.studied)) {
            // The dry zone grows faster than the loads: the scale that brings this hour to the
            // limit.
            const double t = u.ScaleToLimit(m.studied, limit, target.Limit, i, i);
            d.M[i] = conductor > 0.0 && std::isfinite(t) ? Mminimum * std::sqrt(t) : 0.0;
        } else {
            d.M[i] = conductor > 0.0 ? Mminimum * std::sqrt(target.Limit / conductor) : 0.0;
        }
        resultaten.Stroom_A[i] = FiniteResult(context, context.P[i]);
        resultaten.Marge_A[i] = FiniteResult(context, (Factor - 1.0) * context.P[i]);
        context.ThetaC[i] = target.ThetaC0 + d.DThetaCR * u.Conductor(m.studied, profile, i);
        context.ThetaS[i] = SurfaceAt(context, m, u, mu, profile, i);
    }
}

// The steady-state solver's runaway rule on the hourly conductor temperatures of a profile: a
// conductor RunawayRise or more above the ambient temperature has run away, and the profile is
// refused with the first hour it does so.
bool ProfileHolds(SolverContext &solver, DynamischContext &context, const TOmgeving &omgeving,
                  std::int32_t D)
{
    for (std::int32_t i = 0; i < D; ++i) {
        const double theta = context.ThetaC[static_cast<std::size_t>(i)];
        if (std::isfinite(theta) && RunsAway(omgeving, theta)) {
            Refuse(solver, context,
                   WithArgs(vertaal("Dynamisch", "Bij dit stroomprofiel loopt de geleider weg: in "
                                                 "uur %1 ligt hij meer dan %2 K boven de "
                                                 "omgevingstemperatuur."),
                            {std::to_string(i), RunawayRiseText()}));
            return false;
        }
    }
    return true;
}

// The hourly temperatures into the results: of the profile, and of the profile scaled to its
// limit (the loads at the limit).
void StoreTemperatures(DynamischContext &context, const CycleModel &m, const HourlyRises &u,
                       const std::vector<double> &limit, double maximum, RResultaten &resultaten)
{
    const DagcyclusGegevens &d = context.Dagcyclus;
    const CycleTarget &target = m.targets[m.studied];
    for (std::size_t i = 0; i < u.Hours(); ++i) {
        const double conductor = u.Conductor(m.studied, limit, i);
        resultaten.MaxGeleidertemperatuur_graden[i] = FiniteResult(context, maximum);
        resultaten.Geleidertemperatuur_graden[i] = FiniteResult(context, context.ThetaC[i]);
        resultaten.Externetemperatuur_graden[i] = FiniteResult(context, context.ThetaS[i]);
        resultaten.VirtueleGeleidertemperatuur_graden[i] =
            FiniteResult(context, target.ThetaC0 + d.DThetaCR * conductor);
    }
}

// The cycle once its model is built and settled: the limits, the loads at the limit and what
// follows from them.
void CycleOfModel(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
                  TCircuit &Circuit, double Imax, std::int32_t D, CycleModel &m,
                  RResultaten &resultaten)
{
    DagcyclusGegevens &d = context.Dagcyclus;
    SetLimits(m, Omgeving);
    const CycleTarget &target = m.targets[m.studied];
    d.ThetaC0 = target.ThetaC0;
    d.ThetaS0 = target.ThetaS0;
    d.DThetaCR = target.ThetaCR - target.ThetaC0;
    d.DThetaSR = target.ThetaSR - target.ThetaS0;
    if (!target.Limited) {
        context.Sound = false; // its own current does not heat it: no rating to find
        return;
    }

    const double mu = SquaredLoads(context, D);
    const HourlyRises u(m, d.Y, mu, D);
    std::vector<double> limit;
    if (!LimitLoads(m, u, limit)) {
        context.Sound = false;
        return;
    }
    const std::size_t b = target.source;
    if (!(m.Iref[b] > 0.0)) {
        context.Sound = false; // it may carry no current: no rating to find
        return;
    }
    const double Ipeak = std::sqrt(limit[b]) * m.Iref[b];
    const double Mminimum = Ipeak / Imax;
    const double Factor = Ipeak / d.Pmax;
    // The profile as it is: every load in the same proportion to its limit.
    std::vector<double> profile = limit;
    const double scale = (d.Pmax / Ipeak) * (d.Pmax / Ipeak);
    for (std::size_t s = 0; s < profile.size(); ++s) {
        profile[s] *= u.Kept(s) ? 1.0 : scale;
    }

    std::size_t peakHour = 0;
    u.Peak(m.studied, limit, peakHour);
    d.Mminimum = Mminimum;
    d.MminimumUur = static_cast<std::int32_t>(peakHour);
    RecordPeaks(context, Omgeving, m, u, limit);
    resultaten.Mminimum = FiniteResult(context, Mminimum);
    resultaten.Factor = FiniteResult(context, Factor);
    HourlyValues(context, m, u, mu, limit, profile, Mminimum, Factor, resultaten);
    if (!ProfileHolds(solver, context, Omgeving, D)) {
        return;
    }
    // The limit the check takes: where drying is to be avoided the conductor's temperature at
    // the rating (where its outside reaches the critical temperature, or the conductor its
    // maximum), else the conductor's maximum.
    const double maximum = Omgeving.Lay == lBurriedAvoidDrying
                               ? target.ThetaC0 + d.DThetaCR * target.Limit
                               : static_cast<double>(Circuit.ThetaCondMax);
    StoreTemperatures(context, m, u, limit, maximum, resultaten);
}

// The temperatures of every target without and with the currents, and the ground's part of each
// target's responses as the steady state has it.
void SettleTargets(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
                   CycleModel &m)
{
    TargetTemperatures(solver, context, Omgeving, m, false);
    TargetTemperatures(solver, context, Omgeving, m, true);
    for (CycleTarget &target : m.targets) {
        SteadyGround(target);
    }
}

} // namespace

bool CalculateDailyCycle(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
                         TCircuit &Circuit, double Imax, double Iselect, const TUurTabel &Profiel,
                         std::int32_t nDays, RResultaten &resultaten, const TargetBuilder &build)
{
    context.Sound = true;
    resultaten = RResultaten{};
    resultaten.nDays = nDays;
    if (nDays < 1 || nDays > 7) {
        return false;
    }
    const std::int32_t D = 24 * nDays;
    SizeResults(resultaten, D);
    const bool sound = RunStudy(solver, context, Omgeving, Circuit, {}, [&] {
        DagcyclusGegevens &d = context.Dagcyclus;
        d.nDays = nDays;
        d.Imax = Imax;
        d.PiekPerCircuit.assign(Omgeving.CircuitList.size(), 0.0);
        d.PeakCurrentPerCircuit.assign(Omgeving.CircuitList.size(), 0.0);
        if (!(Imax > 0.0)) {
            NoRating(solver, context, Omgeving, Circuit);
            return;
        }
        if (!ProfileCurrents(solver, context, Profiel, Iselect, D)) {
            return;
        }
        const CurrentsKept kept(Omgeving);
        CycleModel m;
        {
            // With partial drying the model is made in moist ground, at its ratings: the dry zone
            // comes on top of it, hour by hour, where the ground's boundary passes the critical
            // isotherm (DryGrounds), so that it never cools an hour nor raises a peak current.
            const GroundInPlace moist(solver, TwoZoneGroundOf(Omgeving).Moist());
            if (!RateSources(solver, context, Omgeving, Circuit, m) ||
                !build(solver, context, Omgeving, m)) {
                context.Sound = false;
                return;
            }
            SettleTargets(solver, context, Omgeving, m);
            TotalResponses(m.targets[m.studied], context);
        }
        DryGrounds(solver, context, Omgeving, m);
        CycleOfModel(solver, context, Omgeving, Circuit, Imax, D, m, resultaten);
    });
    if (!sound) {
        // A cycle refused or not calculated soundly holds no series and no factors.
        resultaten = RResultaten{};
        resultaten.nDays = nDays;
    }
    return sound;
}

bool BerekenDagcyclus(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
                      TCircuit &Circuit, double Imax, double Iselect, const TUurTabel &Profiel,
                      std::int32_t nDays, RResultaten &resultaten)
{
    const TargetBuilder everyTarget = [](SolverContext &s, DynamischContext &c, TOmgeving &o,
                                         CycleModel &m) { return BuildTargets(s, c, o, m, false); };
    return CalculateDailyCycle(solver, context, Omgeving, Circuit, Imax, Iselect, Profiel, nDays,
                               resultaten, everyTarget);
}

TUurTabel StandaardDagprofiel()
{
    constexpr std::array<double, 24> day{37, 25, 23, 23, 23, 25,  29, 60, 100, 95, 94, 91,
                                         89, 77, 77, 80, 85, 100, 85, 79, 74,  74, 72, 60};
    TUurTabel p{};
    std::copy(day.begin(), day.end(), p.begin());
    return p;
}

std::int32_t ProfielDagen(const TUurTabel &Profiel)
{
    for (std::int32_t day = 7; day >= 2; --day) {
        for (std::int32_t h = 24 * (day - 1); h < 24 * day; ++h) {
            if (Profiel[static_cast<std::size_t>(h)] > 0.0) {
                return day;
            }
        }
    }
    return 1;
}

} // namespace kelvo
