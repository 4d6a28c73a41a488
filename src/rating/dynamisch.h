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
// has no form for (cables in air; see TransientVormBekend): then nothing of the transient is
// calculated and the reason is shown as the calculation's checks show theirs. Not after a refusal,
// failure or exception of a guarded solver run, and not when a value comes out non-finite (it is
// stored as 0: no result array ever holds NaN or infinity). Every circuit's Stroom and the
// environment's GelijkbelasteCircuits are restored, whatever happens.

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
    std::vector<double> BewaardeStromen; // the Stroom of every listed circuit, kept meanwhile
    DagcyclusGegevens Dagcyclus;
    // When set, the daily cycle takes R, S, A and Dagcyclus.k as the caller left them (known or
    // measured responses of the studied circuit to the losses of the whole list) instead of
    // computing them, and every circuit's load follows the studied one's.
    bool ResponsiesGegeven = false;
    // Guarded solver runs made through this context.
    std::int64_t SolverRuns = 0;
    // False once something in the running calculation was not sound.
    bool Gaaf = true;
};

// ---------------------------------------------------------------------------------------------
// Building blocks

// E1(x) = -Ei(-x): 1e300 at 0; up to 1 its series (at most 25 terms), above 1 a continued
// fraction of Round(80 / x) + 20 terms.
double ExponentieleIntegraal(double x);
// The number of terms the evaluation at x uses.
std::int32_t ExponentieleIntegraalTermen(double x);

// Volumetric specific heats (J/(K.m3)) of the materials of a cable and its duct.
double VolumetricHeat(TCondMat material);
double VolumetricHeat(TInsMat material);
double VolumetricHeat(TSAMat material);   // sheath or armour metal
double VolumetricHeat(TProtMat material); // serving
double VolumetricHeat(TDuctMat material); // duct wall
inline constexpr double OilVolumetricHeat = 1700000.0;
inline constexpr double PipeSteelVolumetricHeat = 3800000.0;

// The conductor diameter (m): d_cond, for three-core oval conductors the mean of the two axes,
// for three-core sectors the circle of the conductor area.
double GeleiderDiameter(const TKabeltype &cable);
// The fictitious conductor diameter (m) of a three-core cable that gives its T1 as one core.
double FictieveGeleiderDiameter(const TKabeltype &cable, double T1);
// The diameter (mm) of the oil duct in the conductor: d_int_cond, or for an oil duct given
// without one the hole the conductor area leaves, 0 when there is none.
double OliekanaalDiameter(const TKabeltype &cable);
// The van Wormer coefficient of the insulation between diameters Di and dc (m).
double VanWormer(double Di, double dc, double Unom);

// Heat capacities per metre (J/(K.m)) of the layers; dc the conductor diameter (m) that the
// capacities of a three-core cable are made of (its fictitious one).
struct KabelWarmtecapaciteiten {
    double Qc = 0.0;    // conductor, with the oil in its duct
    double Qi = 0.0;    // insulation
    double Qs = 0.0;    // metal sheath
    double Qa = 0.0;    // armour
    double Qpipe = 0.0; // steel pipe
    double Qj = 0.0;    // serving
    double Qoil = 0.0;  // oil in the conductor duct
};
KabelWarmtecapaciteiten Warmtecapaciteiten(const TKabeltype &cable, double dc);

// The cable network of the long-duration response: T_A, Q_A the conductor with part of the
// insulation, T_B, Q_B the rest of the cable (and its duct).
struct TKabelNetwerk {
    double T_A = 0.0;
    double T_B = 0.0;
    double Q_A = 0.0;
    double Q_B = 0.0;
};
// I the current of the temperature run a pipe-type cable needs; Wc, Ws, Wa the losses of the
// studied cable; De, Dsheath, Di, dc in m (dc the fictitious one for a three-core cable). Reads
// the thermal resistances the solver left in the circuit's results.
TKabelNetwerk KabelNetwerk(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
                           TCircuit &Circuit, double I, double Wc, double Ws, double Wa, double p,
                           double De, double Dsheath, double Di, double dc);

// The reduction of the network to two exponential terms.
struct TTweeLus {
    double a = 0.0; // 1/s
    double b = 0.0;
    double T_a = 0.0; // K.m/W
    double T_b = 0.0;
};
TTweeLus TweeLusNetwerk(double Q_A, double Q_B, double T_A, double T_B);

// Everything the series need of the studied circuit at its permissible current.
struct TransientGegevens {
    double I_R = 0.0;     // permissible current (A)
    double Rac_R = 0.0;   // a.c. resistance at I_R
    double Theta_R = 0.0; // conductor temperature at I_R
    std::int32_t k = 1;   // the studied cable, 1 .. 3
    double L = 0.0;       // its depth (m)
    double De = 0.0;      // outer diameter the ground sees (m): the cable's, or its duct's
    double p = 0.0;       // van Wormer coefficient
    double Wc = 0.0;      // conductor, sheath and armour losses at I_R
    double Ws = 0.0;
    double Wa = 0.0;
    TKabelNetwerk Netwerk;
    TTweeLus TweeLus;
    std::int32_t type = 1; // configuration type 1 .. 4
};
// Runs the permissible-current calculation and fills the record; false when not sound.
bool TransientVoorbereiding(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
                            TCircuit &Circuit, TransientGegevens &G);

// The hottest cable by neighbour comparisons: 1, then 2 when hotter than 1, then 3 when hotter
// than 2.
std::int32_t BestudeerdeKabel(const TCircuit &Circuit);

// 1 one three-core circuit; 4 three-core among others; 3 single-core cables, touching or not:
// the circuit's own cables always heat each other, so no configuration leaves them out.
std::int32_t ConfiguratieType(const TCircuit &Circuit, std::int32_t n);
std::int32_t AantalCircuits(const TOmgeving &Omgeving);

// Response functions of time t (s).
double KabelBereikfactor(double t, const TTweeLus &lus, const TKabelNetwerk &netwerk);
// The ground's response to the cable's own losses, per unit of its steady value.
double GrondResponsEnkel(double t, double De, double L, double delta);
// The rise (K) at a point at distance d (m) from a line of W W/m in the ground (its image at
// dBeeld), t s after the line starts to emit, in a ground of resistivity rho and diffusivity
// delta (0 for t <= 0); and the steady rise it tends to, rho W / (2 pi) ln(dBeeld / d).
double LijnRespons(double t, double d, double dBeeld, double W, double rho, double delta);
double LijnStationair(double d, double dBeeld, double W, double rho);

// ---------------------------------------------------------------------------------------------
// Step load and emergency current

// Where the transient model has a form: buried cables (in ducts and duct banks, with a dry
// zone). For cables in air it has none (its response is that of the ground around a buried
// cable); an installation in air is refused with the steady state's own refusal where the
// steady state refuses it (its rating, or every cable circuit at one of the currents given, those
// the study starts from), else with a message that says why. The step load, the emergency current
// and the daily cycle all ask this before they calculate. True when it has a form. The circuits'
// Stroom is kept.
bool TransientVormBekend(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
                         const std::vector<double> &stromen = {});

// The steady state of the studied circuit when it carries the current I, every cable circuit of
// the list with it where they step together (StappenSamen) and else at the current of its own
// rating (heat sources and measuring points keep what they have), from one guarded temperature
// run: the state the step load starts from and the one it tends to.
struct TStationair {
    double I = 0.0;
    bool Opgelost = false;   // the solver found the steady state
    bool Weggelopen = false; // there is none: a conductor runs away at this current
    double Geleider = 0.0;   // conductor temperature of the studied circuit
    double Grond = 0.0;      // where the studied cable (its duct, its pipe) meets the ground
    double Oppervlak = 0.0;  // its surface: the outer sheath, or the pipe of a pipe-type cable
    // How strongly the conductor's losses follow its temperature:
    // (Geleider - conductor temperature without current) / (beta + Geleider), 0 .. 1.
    double x = 0.0;
    // The losses that follow the current (W/m): of the studied cable (three cables in one duct
    // counted together) and of every other heat source that steps with it (see StapBronnen).
    double Wk = 0.0;
    std::vector<double> Wi;
};

// Whether every cable circuit of the list steps with the studied one: one cable circuit alone,
// or several marked as equally loaded (their rating gives them one current). Otherwise only the
// studied circuit steps, and the others keep the currents of their own ratings throughout.
bool StappenSamen(const TOmgeving &Omgeving);

// The other cables that step with the studied cable: the other cables of its circuit and, when
// they step together (samen), of every other cable circuit of the list (one source for a
// three-core circuit or three cables in one duct), as positions in m. Heat sources and
// measuring points do not step.
struct TStapBron {
    const TCircuit *Circuit = nullptr;
    std::int32_t Kabel = 1; // 1 .. 3; 0 for the three cables of one duct together
    double x = 0.0;
    double y = 0.0;
};
std::vector<TStapBron> StapBronnen(const TOmgeving &Omgeving, const TCircuit &Circuit,
                                   std::int32_t k, bool samen);

// The share of its way to the steady state that a step has gone after t seconds, as the cable
// network and the ground give it without the conductor's resistance change: Bereik for the
// cable's own layers (its attainment), Grond for the ground around it (the attainment times the
// ground's rise over its final rise). The ground's rise is the line source of every stepping
// cable with its image, each weighted with its losses; in a duct bank the bank's resistivity
// near the cables and the soil's beyond the bank's equivalent radius. Both rise from 0 towards
// 1, and Grond never passes Bereik.
struct TStapVorm {
    double Bereik = 0.0;
    double Grond = 0.0;
};
TStapVorm StapVorm(double t, const TOmgeving &Omgeving, const TCircuit &Circuit,
                   const TransientGegevens &G, const std::vector<TStapBron> &bronnen,
                   const TStationair &gewichten);

// The course of a step whose losses follow the conductor's temperature, on a grid of equal
// steps: y, the conductor's rise above its temperature without current theta0, starts at y1 and
// follows the changes of the loss (in K of the steady rise they would give) through the share r
// of the way that a step of the loss has gone at each grid point (r[k] at t_k, rGemiddeld[k] its
// mean over t_k .. t_k+1; r[0] = 0). The loss is x (beta + theta0 + y): x the self-heating of the
// current after the step, so that y ends at x (beta + theta0) / (1 - x), the steady state, when x
// is below 1, and runs away when it is not. The loss between two grid points is taken as a
// straight line (the new point implicitly). Returns the changes of the loss at the grid points
// (the first its jump when the current steps), fewer than r when y reaches yMax.
std::vector<double> ZelfverwarmendVerloop(const std::vector<double> &r,
                                          const std::vector<double> &rGemiddeld, double x,
                                          double beta, double theta0, double y1, double yMax);
// What the changes of the loss dq give at grid point n through the share r: y - y1 for the share
// the course was made with.
double ZelfverwarmendeRespons(const std::vector<double> &dq, const std::vector<double> &r,
                              const std::vector<double> &rGemiddeld, std::size_t n);

// The series follow a step for at most a year (the dialogs and the driver ask for 720 hours at
// most); a longer one is not calculated.
inline constexpr std::int32_t TransientMaxUren = 8760;

// The conductor (Geleider) and surface (Mantel) temperatures for hours 0 .. Uren after the
// current of every cable circuit of the list steps from Ivoor to Inieuw, with ThetaMax in Max;
// Laatste the conductor temperature at the last hour. Hour 0 is the steady state of Ivoor; the
// curves tend, without passing it, to the steady state of Inieuw (the steady-state solver's)
// as StapVorm and ZelfverwarmendVerloop lead them, from below after a step up and from above
// after a step down; without a change of current they stay. Where the new current has no steady
// state the curve runs on until the conductor passes the solver's runaway limit, 500 K above the
// ambient temperature: the hours from there stay 0 and the result is not sound, with a message.
// The other cable circuits step with the studied one where they are marked as equally loaded,
// and carry the currents of their own ratings where not (StappenSamen). True when sound.
bool BerekenStapbelasting(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
                          TCircuit &Circuit, std::int32_t Inieuw, std::int32_t Ivoor,
                          std::int32_t Uren, std::int32_t ThetaMax, std::vector<std::int32_t> &Uur,
                          std::vector<double> &Geleider, std::vector<double> &Mantel,
                          std::vector<double> &Max, double &Laatste);

// For t = 1 .. Uren hours, the current the circuit may carry for t hours after Ivoor: the one
// whose step load (as BerekenStapbelasting computes it) brings the conductor at hour t to the
// temperature it has at its permissible current, which is the maximum conductor temperature
// where the circuit governs its rating. Never below the permissible current, and falling with
// t; Laatste the one for Uren hours. Refused with a message when Ivoor is not below the
// permissible current, and as the step load refuses. True when sound.
bool BerekenNoodstroom(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
                       TCircuit &Circuit, std::int32_t Ivoor, std::int32_t Uren,
                       std::vector<std::int32_t> &Uur, std::vector<double> &Stroomwaarden,
                       double &Laatste);

// ---------------------------------------------------------------------------------------------
// Daily load cycle

// The results of a daily-cycle calculation; every array holds 24 x nDays elements, the hour
// arrays 0, 1, 2, ...
struct RResultaten {
    std::int32_t nDays = 1;
    double Mminimum = 0.0;
    double Factor = 0.0;
    std::vector<std::int32_t> Stroom_uur;
    std::vector<double> Stroom_A;
    std::vector<std::int32_t> Marge_uur;
    std::vector<double> Marge_A;
    std::vector<std::int32_t> MaxGeleidertemperatuur_uur;
    std::vector<double> MaxGeleidertemperatuur_graden;
    std::vector<std::int32_t> Geleidertemperatuur_uur;
    std::vector<double> Geleidertemperatuur_graden;
    std::vector<std::int32_t> VirtueleGeleidertemperatuur_uur;
    std::vector<double> VirtueleGeleidertemperatuur_graden;
    std::vector<std::int32_t> Externetemperatuur_uur;
    std::vector<double> Externetemperatuur_graden;
};

// Fills R, S, A and k of the context for the studied circuit (every circuit of the list at its
// permissible current).
void ResponsTabellen(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
                     TCircuit &Circuit);

// The cyclic rating of the circuit for Profiel (percent per hour, index 0 = hour 0) of nDays
// (1 .. 7) days, 100 % standing for Iselect, Imax the circuit's permissible steady-state
// current. Every cable circuit of the list carries the profile's shape: circuits marked as
// equally loaded the same current as the studied one; otherwise each in proportion to its own
// cyclic limit, so that at the factor found every circuit reaches its maximum conductor
// temperature at once (as the steady ratings of such circuits reach theirs), or, where that
// would leave one of them less than its permissible current, as far as the others let it from
// the largest common factor. The factor is the largest at which no circuit's hourly conductor
// temperature exceeds its maximum (a circuit that may carry no current: the temperature its
// neighbours give it at their permissible currents); with partial drying the dry zone raises the
// part of every hour's rise outside the cable, in the factor and in the hourly temperatures
// alike. A profile without any current is refused with a message. True when sound.
bool BerekenDagcyclus(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
                      TCircuit &Circuit, double Imax, double Iselect, const TUurTabel &Profiel,
                      std::int32_t nDays, RResultaten &resultaten);

// The profile the daily-cycle dialog starts with: percent for hours 0 .. 23, 0 after them.
TUurTabel StandaardDagprofiel();
// The days the profile covers: the last day (2 .. 7) with a value above 0 in hours 0 .. 167,
// else 1.
std::int32_t ProfielDagen(const TUurTabel &Profiel);

} // namespace kelvo
