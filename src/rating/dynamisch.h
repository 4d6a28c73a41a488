#pragma once

// How the temperature of one circuit follows a change of its load in time: the step load (the
// conductor and surface temperatures hour by hour after the current steps), the emergency
// current (what the circuit may carry for t hours), and the daily load cycle (the cyclic rating
// factor of an hourly profile and the hourly temperatures it gives).
//
// One cable of one circuit of the environment's circuit list is studied: the hottest of its
// cables at its permissible current. The cable is reduced to a two-loop thermal network (its
// conductor with part of the insulation, and the rest of the cable); the ground answers with the
// exponential-integral response of a line source and its image, and the other cables of the
// list heat it through the same terms. The steady-state quantities come from the guarded
// calculation entries (berekenen.h), which run the solver over the whole list.
//
// Units: lengths of the model in mm are divided by 1000 (m); time in seconds (hours x 3600);
// thermal resistances in K.m/W, losses in W/m, heat capacities in J/(K.m); the environment's
// Warmtediffusiviteit in m2/s.
//
// Every calculation takes a DynamischContext with its working tables besides the solver
// context; nothing is kept anywhere else, so two calculations on their own contexts and
// locations, one after the other or on two threads, give what each gives alone. The entries
// report whether their result is sound: not when the circuit is not a cable circuit or not in
// the list (then nothing is calculated), nor when the environment holds a value the formulas
// cannot use, such as a thermal diffusivity that is not above 0, or an installation the model
// has no form for (cables in air): then nothing of the transient is calculated and the reason is
// shown as the calculation's checks show theirs. Not after a refusal, failure or exception of a
// guarded solver run, and not when a value comes out non-finite (it is stored as 0: no result array
// ever holds NaN or infinity). Every circuit's Stroom and the environment's GelijkbelasteCircuits
// are restored, whatever happens.
//
// The parts: transientmodel.h (the building blocks as functions of the cable's data and time),
// transientstudy.h (what the three studies share: the preparation, the refusals, the losses that
// follow the current, the runaway rule), steadystates.h and stepcourse.h (the steady states and
// the course of a step), stepgroup.h (the circuits a step follows, each against its own limit),
// stepload.cpp (step load and emergency current), dailycycle.h (the daily cycle). This header is
// what callers use.

#include "model/data.h"
#include "rating/reken.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kelvo {

// ---------------------------------------------------------------------------------------------
// Working state

// Hours 0 .. 168 of the daily-cycle tables (the profile covers up to 7 days).
inline constexpr std::int32_t DagcyclusUren = 169;
// The response is followed hour by hour over this many hours before each hour.
inline constexpr std::int32_t HistorieUren = 6;
using TUurTabel = std::array<double, DagcyclusUren>;

// The working record of one daily-cycle calculation.
struct DagcyclusGegevens {
    std::int32_t nDays = 1;
    double Imax = 0.0;
    TUurTabel Y{}; // squared currents per unit of the profile's peak, per hour
    TUurTabel M{}; // per hour: the factor at which the studied circuit would peak in that hour
    double Mminimum = 0.0;
    std::int32_t MminimumUur = 0; // the hour the studied circuit peaks in at the factor found
    double k = 0.0;               // external share of the steady-state rise of the studied cable
    bool kBerekend = false;       // false when the cable has no conductor loss
    double Pmax = 0.0;
    double ThetaC0 = 0.0; // conductor and surface temperature at zero current
    double ThetaS0 = 0.0;
    double DThetaCR = 0.0; // their rises with every circuit at its permissible current
    double DThetaSR = 0.0;
    // Per circuit of the list (in its order): the hottest hour's conductor temperature at the
    // factor found, 0 for circuits that are no cables.
    std::vector<double> PiekPerCircuit;
    // And the peak current (A) each carries then: its permissible current or more, as a load
    // that reaches its peak only now and then heats no more than one that stays there.
    std::vector<double> PeakCurrentPerCircuit;
};

struct DynamischContext {
    // Responses of the studied cable's conductor per whole hour (hours 0 .. 6 used) to a step of
    // the losses of every circuit at its permissible current, per unit of the steady rise: the
    // total (R), the part outside the cable (S) and the attainment of the cable (A).
    TUurTabel R{};
    TUurTabel S{};
    TUurTabel A{};
    TUurTabel P{}; // profile current (A)
    TUurTabel ThetaC{};
    TUurTabel ThetaS{};
    DagcyclusGegevens Dagcyclus;
    // Guarded solver runs made through this context.
    std::int64_t SolverRuns = 0;
    // False once something in the running calculation was not sound.
    bool Sound = true;
};

// ---------------------------------------------------------------------------------------------
// Step load and emergency current

// Whether every cable circuit of the list steps with the studied one: one cable circuit alone,
// or several marked as equally loaded (their rating gives them one current). Otherwise only the
// studied circuit steps, and the others keep the currents of their own ratings throughout.
bool StepTogether(const TOmgeving &Omgeving);

// What a step of several cable circuits says besides the studied circuit's series: for each
// duration of an emergency current the circuit whose limit bounds it (the studied circuit where it
// is alone), and in a step load every circuit that passes its limit (the studied one against the
// limit in Max), with the first whole hour it lies above it. A circuit's limit is the conductor
// temperature at which it reaches its own limit: where it reaches one at its permissible current
// (the circuit that governs a common current, or each circuit rated on its own), its temperature
// there.
struct LimitPassing {
    const TCircuit *Circuit = nullptr;
    // The hours it lies above its limit: from FirstHour to LastHour (a step up rises, a step down
    // falls; to the end of the hours asked where the conductor runs away).
    std::int32_t FirstHour = 0;
    std::int32_t LastHour = 0;
    double Limit = 0.0; // degC
};
struct StepGroupResult {
    std::vector<const TCircuit *> Governing; // per duration, 1 .. Uren hours
    std::vector<LimitPassing> Passings;      // in the order of the circuit list
};

// The series follow a step for at most a year (the dialogs and the driver ask for 720 hours at
// most); a longer one is not calculated.
inline constexpr std::int32_t TransientMaxUren = 8760;

// The conductor (Geleider) and surface (Mantel) temperatures for hours 0 .. Uren after the
// current of every cable circuit of the list steps from Ibefore to Iafter, with ThetaMax in Max
// (where drying is to be avoided the limit the studied circuit's rating takes instead: the
// conductor's temperature where its outside reaches the critical temperature, or its maximum);
// Laatste the conductor temperature at the last hour. Hour 0 is the steady state of Ibefore; the
// curves tend, without passing it, to the steady state of Iafter (the steady-state solver's)
// as the cable's network and the ground lead them with losses that follow the conductor's
// temperature, from below after a step up and from above after a step down; without a change of
// current they stay. Where the new current has no steady state the curve runs on until the
// conductor passes the solver's runaway limit, RunawayRise above the ambient temperature, and
// ends there; the result is not sound, with a message that says so and after how many hours the
// limit is passed (also when that lies beyond the hours asked, up to a year). The other cable
// circuits step with the studied one where they are marked as equally loaded, and carry the
// currents of their own ratings where not (StepTogether). The series holds the hours calculated:
// none when the step is refused, those before the conductor passes the runaway limit where it does.
// Every other cable circuit is followed through the step too (as the studied one where they step
// together, else as the studied circuit's heat reaches it); those that pass their limit within
// the hours asked go into `group` (where given), and so does the studied circuit where it passes
// the limit in Max. True when sound.
bool BerekenStapbelasting(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
                          TCircuit &Circuit, std::int32_t Iafter, std::int32_t Ibefore,
                          std::int32_t Uren, std::int32_t ThetaMax, std::vector<std::int32_t> &Uur,
                          std::vector<double> &Geleider, std::vector<double> &Mantel,
                          std::vector<double> &Max, double &Laatste,
                          StepGroupResult *group = nullptr);

// For t = 1 .. Uren hours, the current the circuit may carry for t hours after Ibefore: the largest
// whose step load (as BerekenStapbelasting computes it) brings no circuit above its limit at hour
// t. The circuit alone: the one that brings its conductor to the temperature it has at its
// permissible current. Circuits that step together (equally loaded) have one emergency current,
// the same whichever of them is studied: the largest common current at which every one of them
// ends at or below its own limit. Where only the studied circuit steps, its neighbours, which
// keep their currents, must stay at or below theirs as it heats them. The circuit that bounds
// each duration goes into `group` (where given). Never below the permissible current, and
// falling with t; Laatste the one for Uren hours. Refused with a message when Ibefore is not below
// the permissible current, and as the step load refuses; a refused series holds no durations.
// True when sound.
bool BerekenNoodstroom(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
                       TCircuit &Circuit, std::int32_t Ibefore, std::int32_t Uren,
                       std::vector<std::int32_t> &Uur, std::vector<double> &Stroomwaarden,
                       double &Laatste, StepGroupResult *group = nullptr);

// ---------------------------------------------------------------------------------------------
// Daily load cycle

// The results of a daily-cycle calculation; every array holds 24 x nDays elements, the hour
// arrays 0, 1, 2, ..., or none when the cycle was not calculated soundly.
struct RResultaten {
    std::int32_t nDays = 1;
    double Mminimum = 0.0;
    double Factor = 0.0;
    std::vector<std::int32_t> Stroom_uur;
    std::vector<double> Stroom_A;
    std::vector<std::int32_t> Marge_uur;
    std::vector<double> Marge_A;
    // The limit the check takes: the conductor's maximum, or where drying is to be avoided its
    // temperature at the rating (where its outside reaches the critical temperature).
    std::vector<std::int32_t> MaxGeleidertemperatuur_uur;
    std::vector<double> MaxGeleidertemperatuur_graden;
    std::vector<std::int32_t> Geleidertemperatuur_uur;
    std::vector<double> Geleidertemperatuur_graden;
    std::vector<std::int32_t> VirtueleGeleidertemperatuur_uur;
    std::vector<double> VirtueleGeleidertemperatuur_graden;
    std::vector<std::int32_t> Externetemperatuur_uur;
    std::vector<double> Externetemperatuur_graden;
};

// The cyclic rating of the circuit for Profiel (percent per hour, index 0 = hour 0) of nDays
// (1 .. 7) days, 100 % standing for Iselect, Imax the circuit's permissible steady-state
// current. Every cable circuit of the list carries the profile's shape: circuits marked as
// equally loaded the same current as the studied one; otherwise each in proportion to its own
// cyclic limit, so that at the factor found every circuit reaches its maximum conductor
// temperature at once (as the steady ratings of such circuits reach theirs), or, where that
// would leave one of them less than its permissible current, as far as the others let it from
// the largest common factor. The factor is the largest at which no circuit's hourly conductor
// temperature exceeds its maximum (a circuit that may carry no current: the temperature its
// neighbours give it at their permissible currents); with partial drying the cycle is that of
// moist ground with the dry zone of the steady state on top of every hour whose ground boundary
// lies above the critical isotherm, in the factor and in the hourly temperatures alike. A profile
// without any current is refused with a message, and so is a circuit without a permissible current
// (Imax not above 0), with the steady state's reason where its rating fails. A cycle that is
// refused or not sound holds no series and no factors (the arrays are empty). True when sound.
bool BerekenDagcyclus(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
                      TCircuit &Circuit, double Imax, double Iselect, const TUurTabel &Profiel,
                      std::int32_t nDays, RResultaten &resultaten);

// The profile the daily-cycle dialog starts with: percent for hours 0 .. 23, 0 after them.
TUurTabel StandaardDagprofiel();
// The days the profile covers: the last day (2 .. 7) with a value above 0 in hours 0 .. 167,
// else 1.
std::int32_t ProfielDagen(const TUurTabel &Profiel);

} // namespace kelvo
