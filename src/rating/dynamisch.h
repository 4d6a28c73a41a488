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
// cannot use, such as a thermal diffusivity that is not above 0 (then nothing is calculated and
// the reason is shown as the calculation's checks show theirs), not after a refusal, failure or
// exception of a guarded solver run, and not when a value comes out non-finite (it is stored as
// 0: no result array ever holds NaN or infinity). Every circuit's Stroom and the environment's
// GelijkbelasteCircuits are restored, whatever happens.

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

// The loss step of the studied cable between the currents I1 and I2 (every listed circuit
// carries the same current in each run).
struct TVerliesStap {
    double Theta1 = 0.0;          // conductor temperature at I1
    double ThetaOppervlak1 = 0.0; // surface temperature at I1 (the pipe of a pipe-type cable)
    double Theta0 = 0.0;          // conductor temperature without any current
    double Rac1 = 0.0;            // a.c. resistance at I1
    double DeltaW = 0.0;          // loss step, the losses at I2 taken at the resistance of I_R
    double W1 = 0.0;              // conductor losses at I1 and I2
    double W2 = 0.0;
    std::int32_t CablesPerCircuit = 1;
    std::int32_t CablesAll = 1;
};
TVerliesStap VerliesStap(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
                         TCircuit &Circuit, double I1, double I2, double Rac_R, std::int32_t k,
                         std::int32_t type);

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

struct TransientStapInvoer {
    std::int32_t n = 1; // hours after the step
    std::int32_t k = 1;
    std::int32_t CablesAll = 1;
    std::int32_t CablesPerCircuit = 1;
    double I_R = 0.0;
    double h1 = 0.0;
    double De = 0.0;
    double L = 0.0;
    double DeltaW = 0.0;
    double W2 = 0.0;
    double Ws = 0.0;
    double Wa = 0.0;
    double R_R = 0.0;
    double R1 = 0.0;
    double R_max = 0.0;
    TTweeLus TweeLus;
    TKabelNetwerk Netwerk;
    double ThetaStart = 0.0;
    double ThetaEind = 0.0;
    double ThetaRef = 1.0;
};
struct TransientStapUitvoer {
    double ThetaExtern = 0.0;   // rise at the cable surface had the cable let all its heat out
    double ThetaGeleider = 0.0; // conductor temperature
    double I = 0.0;             // current that reaches the reference rise at this hour
    double Stijging = 0.0;      // rise of the conductor
    double Bereik = 0.0;        // attainment of the cable: the share of its heat that has left it
    double Noemer = 1.0;        // divisor of the conductor's rise for its resistance at the hour
};
TransientStapUitvoer TransientStap(const TOmgeving &Omgeving, const TCircuit &Circuit,
                                   const TransientStapInvoer &in);
// The inputs of a step that the preparation and the loss step give; n, h1, R_max, ThetaEind and
// ThetaRef are left for the series to set.
TransientStapInvoer StapInvoer(const TransientGegevens &G, const TVerliesStap &v);

// The conductor (Geleider) and surface (Mantel) temperatures for hours 0 .. Uren after the
// current steps from Ivoor to Inieuw, with ThetaMax in Max; Laatste the conductor temperature
// at the last hour. The surface is its temperature before the step plus the share of the
// external rise that the cable's heat has brought it (the attainment), divided as the conductor's
// rise is for the conductor's resistance. Only hour 0 is filled (and the result is not sound) when
// the step does not raise the losses. True when sound.
bool BerekenStapbelasting(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
                          TCircuit &Circuit, std::int32_t Inieuw, std::int32_t Ivoor,
                          std::int32_t Uren, std::int32_t ThetaMax, std::vector<std::int32_t> &Uur,
                          std::vector<double> &Geleider, std::vector<double> &Mantel,
                          std::vector<double> &Max, double &Laatste);

// For t = 1 .. Uren hours, the current the circuit may carry for t hours after Ivoor;
// Laatste the one for Uren hours. Nothing is computed (and the result is not sound) when a step
// to the permissible current does not raise the losses. True when sound.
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
