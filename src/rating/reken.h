#pragma once

// The steady-state solver: temperatures of every cable layer for given currents, or the
// permissible currents, of the circuits of an environment.
//
// The solver works in passes: the per-cable routines find the temperatures (or the current) of
// one cable of one circuit by iterating on the temperature-dependent losses and thermal
// resistances; the drivers above them combine the cables of a circuit, the heating of buried
// circuits by each other (image method), the air in an unfilled trough and groups of circuits in
// free air. Every result is left in the circuit objects (Current_runtime, Wtot, lambda_1, the
// five temperature arrays, Results, IEC287_Values, CableToCalculate and, for a heat source given
// by its temperature, s).
//
// The solver keeps no state of its own between calls. Its working storage (iteration histories,
// the rise matrix, the image-method coefficients of a calculation) belongs to a SolverContext
// that the caller creates once and hands to every call; the context also carries the sink that
// shows the solver's messages. A context is not shared between threads.
//
// Units: temperatures in degC, rises in K, currents in A, resistances in Ohm/m, losses and heat
// in W/m, thermal resistances and resistivities in K.m/W, positions and diameters in mm.

#include "base/rangearray.h"
#include "model/data.h"
#include "rating/iec1_1.h"
#include "rating/iec2_2.h"
#include "rating/twozoneground.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

// ---------------------------------------------------------------------------------------------
// Result codes of the solver

inline constexpr std::int32_t RekenOk = 0;
// A cable ran away (its conductor rose 500 K or more above its ambient temperature), the
// external thermal resistance of a cable in air failed (the air at or above the maximum conductor
// temperature among others), a heat source cannot reach its temperature, or the probe of
// ProbeTemperature got no finite rise.
inline constexpr std::int32_t RekenFailed = 1;
// A cable failed during the iteration of the air in an unfilled trough.
inline constexpr std::int32_t RekenTroughFailed = 2;
// The calculation was refused with a message (partial drying with several circuits, solar
// radiation for a group, an unsupported arrangement in free air, too many circuits, values no
// formula can use, something buried that lies partly above the ground).
inline constexpr std::int32_t RekenRefused = 3;
// A circuit's results hold a value that is not a finite number (the mutual heating gave no
// finite rise among others), or the coupled calculation ended without meeting its tolerance;
// "Geen geldige uitkomst voor <naam>: <reden>." was shown.
inline constexpr std::int32_t RekenNoValidResult = 4;

// ---------------------------------------------------------------------------------------------
// Limits and working storage

// At most this many circuits take part in one calculation (slots 0 to 60).
inline constexpr std::int32_t MaxSolverCircuits = 61;
// A calculation that keeps the circuits' results (the heat map's) may list this many probes on
// top of them.
inline constexpr std::int32_t MaxProbeCircuits = 2;
// At most this many steps in any iteration (step 0 holds the start values).
inline constexpr std::int32_t MaxSolverSteps = 100;
// An iteration stops when every value changed by less than this (K or W/m).
inline constexpr double SolverTolerance = 0.001;
// A conductor this far above its ambient temperature has run away (K).
inline constexpr double RunawayRise = 500.0;

using TCableVector = RangeArray<double, 1, 3>;            // one value per cable
using TStepSeries = RangeArray<double, 0, 100>;           // one value per step
using TCircuitMatrix = RangeArray<TCableVector, 0, 60>;   // circuit slot, cable
using TCircuitHistory = RangeArray<TCableVector, 0, 100>; // step, cable
using TIterationHistory = RangeArray<TCircuitHistory, 0, 60>;

void ResetVector(TCableVector &v);
void ResetVector(TStepSeries &v);
void ResetCircuitMatrix(TCircuitMatrix &m);
void ResetIterationHistory(TIterationHistory &h);

// The image-method terms between two circuits of a calculation: for every cable j of the target
// and cable m of the source the logarithm of the image-to-direct distance ratio, or nothing where
// a distance is 0. Fixed while the positions do not change.
struct ImagePair {
    enum class Kind : std::uint8_t {
        None,     // the pair adds no heat (the target's own slot when it is not three cables)
        OwnSlot,  // the other cables of the target's own circuit
        PerCable, // each of the source's three single-core cables
        Summed,   // the source's whole heat at its reference point
    };
    Kind kind = Kind::None;
    std::uint8_t targetCables = 1; // cables of the target that receive a rise (1 or 3)
    std::uint16_t valid = 0;       // bit 3 * (j - 1) + (m - 1): the term of (j, m) exists
    double L[3][3] = {};           // ln(d'/d) of target cable j and source cable m (0-based)
};

class QuietRun;

// Everything a calculation needs besides the model: the message sink, the working storage and,
// while a GroundInPlace lives, the two-zone ground taken in place of the environment's.
// Create it once and reuse it; the storage is allocated with the context (the image-method
// terms by the first calculation of that many circuits) and never on the hot path.
class SolverContext {
public:
    // Shows one message as a modal error box; the text is already translated.
    using MessageSink = std::function<void(const std::string &text)>;

    explicit SolverContext(MessageSink sink = {});
    ~SolverContext();
    SolverContext(const SolverContext &) = delete;
    SolverContext &operator=(const SolverContext &) = delete;

    void SetMessageSink(MessageSink sink);

    // Hands an already translated text to the sink. Within a run (see MessageRun) a text
    // already shown is not shown again.
    void ShowMessage(const std::string &text);
    // The number of messages given so far, those a run had already shown included.
    std::int64_t MessagesShown() const { return m_messagesShown; }
    // The circuits named as without a valid result since the outermost MessageRun began
    // (ShowNoValidResult): a caller that drops the results of others names those too.
    void NoteNamedWithoutResult(const std::vector<std::string> &names);
    const std::vector<std::string> &NamedWithoutResult() const { return m_namedWithoutResult; }

    // The image-method terms are computed once per coupled calculation (true, the default) or
    // afresh in every pass (false); both give identical results.
    bool CacheImageTerms = true;

    // How the coupled maximum-current calculation updates the mutual-heating rises between its
    // passes: true (the default) by solving the linear system of the rises for the heat of the
    // last pass (Newton steps, shortened while they do not reduce the residual), which converges
    // also where mutual heating dominates; false by the plain relaxation (the mean of the new
    // and the previous rise), which oscillates there. Both end at the same rises.
    bool SolveRiseSystem = true;

    struct Storage;
    Storage &Work() { return *m_storage; }

    // The two-zone ground of partial drying the solver takes for the environment: its own, or
    // the one a GroundInPlace puts in its place.
    TwoZoneGround GroundOf(const TOmgeving &environment) const;

private:
    friend class MessageRun;
    friend class QuietRun;
    friend class GroundInPlace;
    std::optional<TwoZoneGround> m_ground;
    MessageSink m_sink;
    std::unique_ptr<Storage> m_storage;
    std::int32_t m_runDepth = 0;
    QuietRun *m_quiet = nullptr;
    std::vector<std::string> m_shownThisRun;
    std::vector<std::string> m_namedWithoutResult;
    std::int64_t m_messagesShown = 0;
};

// While one exists, every distinct message is shown once only (a location-level run that calls
// the solver for several circuits shows each message once). Runs may nest; the outermost one
// decides.
class MessageRun {
public:
    explicit MessageRun(SolverContext &context);
    ~MessageRun();
    MessageRun(const MessageRun &) = delete;
    MessageRun &operator=(const MessageRun &) = delete;

private:
    SolverContext &m_context;
};

// While one exists, the messages of the context are kept in it instead of shown (they still
// count as given): a calculation that asks the solver whether it finds a steady state at all,
// takes a conductor running away as the answer "none" and shows what else went wrong itself.
// Runs may nest; the innermost keeps the messages.
class QuietRun {
public:
    explicit QuietRun(SolverContext &context);
    ~QuietRun();
    QuietRun(const QuietRun &) = delete;
    QuietRun &operator=(const QuietRun &) = delete;

    // The messages kept, in the order given.
    const std::vector<std::string> &Texts() const { return m_texts; }

private:
    friend class SolverContext;
    SolverContext &m_context;
    QuietRun *m_outer;
    std::vector<std::string> m_texts;
};

// While one exists, the solver takes `ground` as the two-zone ground of partial drying of every
// environment it is handed, in place of the environment's own (which stays as it is): the ground
// of a model made in moist ground (TwoZoneGround::Moist), or one with the critical isotherm
// elsewhere. Scopes may nest; each gives back the ground before it.
class GroundInPlace {
public:
    GroundInPlace(SolverContext &context, const TwoZoneGround &ground);
    ~GroundInPlace();
    GroundInPlace(const GroundInPlace &) = delete;
    GroundInPlace &operator=(const GroundInPlace &) = delete;

private:
    SolverContext &m_context;
    std::optional<TwoZoneGround> m_before;
};

// Unknowns of the rise system of the coupled maximum-current calculation: one rise per cable
// that receives one (three for single-core cables or three cables in one duct, else one).
inline constexpr std::int32_t MaxRiseUnknowns = 3 * MaxSolverCircuits;

struct SolverContext::Storage {
    TIterationHistory History;              // SolveCircuits: mutual rise by slot, pass and cable
    TStepSeries Cond, She, Arm, Serv, Duct; // layer temperatures of one cable by step
    TStepSeries TroughHeat;                 // heat of the cables in an unfilled trough by pass
    // Slot x slot terms of the running coupled calculation (row: target slot, MaxSolverCircuits
    // source slots each), as many rows as the largest calculation so far has circuits: a context
    // that only ever sees a few circuits does not set up (and fault in) the terms of 61.
    std::vector<ImagePair> Images;
    std::int32_t ImageSlots = 0; // slots covered by Images (0: none cached)
    // The rise system: matrix (row-major, unknowns squared) and the vectors of the rises used,
    // the residual, the step and the rises of the last accepted pass; sized by the first coupled
    // maximum-current calculation that needs them, then reused.
    std::vector<double> RiseSystem;
    std::vector<double> Rise, Residual, Step, AcceptedRise;
    // What the solves of one circuit's cables share (T1 to T3, the constants of its losses, the
    // ratios of its minor sections), kept per circuit while a calculation runs; see
    // CableValuesScope in the solver.
    struct CableValues {
        const TCircuit *Circuit = nullptr;
        const TKabeltype *Cable = nullptr;
        double Freq = 0.0;
        double T1 = 0.0, T2 = 0.0, T3 = 0.0;
        CableLossConstants Constants;
        // Of flat cables in air cooled each as a single cable: the spacing at which they are
        // drawn apart, with its constants, when wider than the circuit's own (else 0).
        double SpacingApart = 0.0;
        CableLossConstants ConstantsApart;
        double RatioA = 1.0, RatioB = 1.0;
        // Where the last iteration of each kind (temperatures, current, current in moist ground)
        // of each cable stopped: the start of the next one.
        struct LastLayers {
            bool Valid = false;
            double Ambient = 0.0;
            double Current = 0.0; // of a rating: the current it ended with
            double Cond = 0.0, She = 0.0, Arm = 0.0, Serv = 0.0, Duct = 0.0;
        };
        LastLayers Last[3][3];
        // The surroundings part of the external thermal resistance of each buried cable, with
        // what it was computed for: the resistivity, the circuits of the call and the
        // circulating-current loss factors.
        struct KeptSurroundings {
            bool Valid = false;
            double Rho = 0.0;
            std::int32_t Count = 0;
            std::int32_t OwnIndex = 0;
            bool Images = false;
            double Lambda[3] = {0.0, 0.0, 0.0};
            RT4Surroundings Value;
        };
        KeptSurroundings Surroundings[3];
    };
    std::vector<CableValues> Cables;
    // The circuits a temperature iteration of which ran away since the driver that reads them
    // cleared the list (a driver names them when it fails for it).
    std::vector<const TCircuit *> RanAway;
    // The per-cable solves that ran out of steps before they settled since the driver that reads
    // them cleared the list: by circuit, cable (0: the air of an unfilled trough) and kind of
    // solve. A later solve of the same kind of the same cable that settles takes its entry off;
    // a driver refuses the circuits left in it.
    struct UnsettledSolve {
        const TCircuit *Circuit = nullptr;
        std::int32_t Cable = 0;
        std::int32_t Kind = 0;
    };
    std::vector<UnsettledSolve> Unsettled;
    // For tests: where set, every step of a per-cable solve multiplies the cable's sheath loss
    // factors by what it gives for the step's sheath temperature (a loss that jumps or swings
    // with the temperature, which no cable type has).
    std::function<double(double thetaSheath)> SheathLossSeam;
    CableValues Unkept;           // those of a per-cable routine called outside a calculation
    std::int32_t CableScopes = 0; // calculations running that keep them
    std::size_t CableHint = 0;    // where the next circuit is likely found
};

// ---------------------------------------------------------------------------------------------
// Shared steps

// The five layer temperatures of one cable.
struct RLayerTemperatures {
    double Duct = 0.0;
    double Serv = 0.0;
    double Arm = 0.0;
    double She = 0.0;
    double Cond = 0.0;
};

// Temperatures of duct, serving, armour, sheath and conductor of one cable from its losses and
// thermal resistances. T4acc and T4dacc are T4' (medium in the duct) and T4'' (duct wall);
// dThetaS an extra rise (solar radiation); dryingGround the two-zone ground of partial drying ({}:
// moist ground), whose dry zone acts on the ground only: every layer rises by the dry zone of the
// rise of the cable's or duct's surface above thetaA (TwoZoneGround::DryRiseForMoistRise). The
// duct's temperature is that of its outer surface; of a pipe-type cable (ductTemperature, not in a
// duct) that of its pipe, between T2 (which holds the medium in the pipe) and T3 (the coating over
// the pipe).
RLayerTemperatures LayerTemperatures(bool inDuct, bool oneDuct, bool ductTemperature, double thetaA,
                                     double dThetaS, double I, double R, double Wd, double lambda1,
                                     double lambda2, double T1, double T2, double T3, double T4acc,
                                     double T4dacc, double T4a, double T4b,
                                     const TwoZoneGround &dryingGround, std::int32_t n);

// The current at which the conductor rises dTheta above its ambient temperature. When the
// dielectric loss alone already needs the whole rise (or more), no current is admissible: 0.
double RatingCurrent(double dTheta, std::int32_t n, double F, double R, double Wd, double lambda1,
                     double lambda2, double T1, double T2, double T3, double T4a, double T4b);

// Heat given off per cable: three single-core cables (n = 1) each their own, any other n the
// whole cable (three times the loss of one core, its dielectric loss included) in W[1].
TCableVector CableHeatOutputs(std::int32_t n, double I, double R, double Wd, double lambda2,
                              const TLambdaArray &lambda1);

// Solar absorption coefficient of the outer serving.
double SolarAbsorption(TProtMat material);

// A rise added to every layer (a dry zone's), the duct's (or pipe's) too when `duct` (a cable
// without one has a duct temperature of 0).
void AddToLayers(RLayerTemperatures &layers, double rise, bool duct);

// Shows the text, passed through the translation lookup, as a modal error box.
void ShowCalcMessage(SolverContext &context, std::string_view text);
// Shows "Geen geldige uitkomst voor <namen>: <reden>." for the circuits named (every name where
// they fit on a line, else the first ones and "en nog <n> circuits"); the reason is passed
// through the translation lookup unless already translated.
void ShowNoValidResult(SolverContext &context, const std::vector<std::string> &names,
                       std::string_view reason, bool translated = false);
// The text of ShowNoValidResult (names not empty).
std::string NoValidResultText(const std::vector<std::string> &names, std::string_view reason,
                              bool translated = false);
// The names for a line of text: "A", "A en B", "A, B en C", or where they do not all fit in
// about a line the first ones and "en nog <n> circuits" ("en nog 1 circuit").
std::string NamesForMessage(const std::vector<std::string> &names);
// The name of the circuit in messages: its name, or its description when it has none.
std::string CircuitNameForMessage(const TCircuit &circuit);

// True when every number the calculation leaves in the circuit (current, heat output, heat,
// loss factors, temperatures and the two result records) is finite.
bool HasOnlyFiniteResults(const TCircuit &circuit);
// The same for everything but the heat output s: the current, heat, loss factors, temperatures
// and the two result records.
bool HasFiniteResultsBesideOutput(const TCircuit &circuit);
// The conductor's a.c. resistance (and its d.c. resistance, skin and proximity factors and loss)
// that a circuit of single-core cables reports is that of its governing cable, the hottest, as
// its temperatures and sheath loss factor are, not that of whichever cable was solved last.
void RecordGoverningConductor(const std::vector<TCircuit *> &circuits);
// Every circuit of the list whose results hold a value that is not finite fails: one message
// names them ("de berekening gaf geen eindige waarden") and the result is RekenNoValidResult;
// 0 when all are finite.
std::int32_t RequireFiniteResults(SolverContext &context, const std::vector<TCircuit *> &circuits);

// Why a buried circuit, heat source or measuring point cannot be calculated where it lies:
// "deels boven maaiveld" when a cable, duct or source reaches up to or above the ground surface,
// "te dicht onder het maaiveld" when it lies below but so close that the external thermal
// resistance has no value (2 L / D not above 1 for a cable or duct of diameter D at depth L, with
// the diameter the external thermal resistance uses). Empty when it can, and for layings in air.
std::string BuriedGeometryProblem(const TCircuit &circuit, const TOmgeving &environment);
// The same for the duct bank of a buried environment: its top must lie below the ground and its
// depth exceed its equivalent radius.
std::string DuctBankGeometryProblem(const TOmgeving &environment);

// Everything a calculation checks before it computes anything: the environment's values, every
// circuit's values (the model's checks CheckOmgevingVoorBerekening and
// CheckCircuitVoorBerekening) and the geometry of everything buried. Each problem is shown as
// "Geen geldige uitkomst voor <naam>: <reden>."; RekenRefused when there is one, else 0.
std::int32_t CheckCalculationInput(SolverContext &context, const TOmgeving &environment,
                                   const std::vector<TCircuit *> &circuits);
// The air of an unfilled trough would end warmer than the cables in it (the trough takes too
// little heat off for the heat of its cables): "Geen geldige uitkomst voor <naam>: fout met de
// omtrek van de geul: ...", for the circuit.
void ShowPerimeterError(SolverContext &context, const TCircuit &circuit);
// The temperature of the circuits named ran away at their currents: "Geen geldige uitkomst voor
// <naam>: de geleidertemperatuur loopt weg ...".
void ShowRunaway(SolverContext &context, const std::vector<std::string> &names);

// ---------------------------------------------------------------------------------------------
// One cable

// What a driver hands to the per-cable routines besides the circuit and its environment.
struct CableCall {
    TCableVector ExtraRise;  // rise of the ambient temperature per cable (mutual heating)
    double TroughHeat = 0.0; // heat of the cables in an unfilled trough
    std::int32_t CircuitCount = 1;
    std::int32_t CircuitIndex = 1;
    std::int32_t Cable = 1; // 1, 2 or 3
    double Factor = 1.0;    // multiplies the external thermal resistances
    bool T4Images = false;  // external thermal resistance with the images of all cables
};

// Within a calculation of the drivers below (which keep the values of their circuits' cables),
// every iteration of these two starts where the last one of the same kind and cable stopped,
// moved by the change of its ambient temperature; alone, from fixed start values.

// Temperatures of cable k at the circuit's Current_runtime. 0, or RekenFailed when the cable ran
// away (its temperatures are then -1, and the circuit is added to the context's RanAway), or
// RekenTroughFailed when in an unfilled trough in air the trough's air rose as far as the
// conductor, where the trough formula has no value (the temperatures of the last step are kept
// for the next pass of the trough; a driver whose last pass ends so fails).
std::int32_t SolveCircuitTemperature(SolverContext &context, TCircuit &circuit,
                                     const TOmgeving &environment, const CableCall &call);

// The largest current of cable k at which its conductor reaches ThetaCondMax (or, when drying
// must be avoided, its surface or duct the critical drying temperature), written to
// Current_runtime with the temperatures at that current. 0, or the failure status of the
// external thermal resistance (Current_runtime 0, temperatures -1).
std::int32_t SolveCircuitCurrent(SolverContext &context, TCircuit &circuit,
                                 const TOmgeving &environment, const CableCall &call);

// ---------------------------------------------------------------------------------------------
// One circuit alone

// Every heat source of the circuit list given by its temperature (bWarmteBronWarmte false) gets
// the heat output per third (HeldSourceHeat) that brings it to WarmteBronTemp at ambient
// temperature thetaA.
// A source that no output brings there (it lies above the ground) gets 0 and a message:
// RekenFailed.
std::int32_t SolveHeatSourceOutput(SolverContext &context, double thetaA, TOmgeving &environment);
// The same for one circuit only.
std::int32_t SolveHeatSourceOutputOf(SolverContext &context, double thetaA, TCircuit &circuit,
                                     const TOmgeving &environment);

// Temperatures of every cable of the circuit at its Current_runtime, without other circuits.
// Refuses (RekenRefused) what CheckCalculationInput refuses, before computing anything, and fails
// (RekenNoValidResult) a result that holds a number that is not finite.
std::int32_t TemperaturesOneCircuit(SolverContext &context, TCircuit &circuit,
                                    TOmgeving &environment, bool t4Images, double factor);

// The permissible current of the circuit alone (0 when even no load is too much; RekenFailed when
// the circuit lies in air at or above its maximum conductor temperature, as for a group). Checked
// before and after as TemperaturesOneCircuit.
std::int32_t MaxCurrentOneCircuit(SolverContext &context, TCircuit &circuit, TOmgeving &environment,
                                  bool t4Images, double factor);

// A circuit in free air that stands for a group of NhorizontalAir x NverticalAir equal circuits.
// Returns the code of its last cable calculation; a maximum current with the air at or above the
// maximum conductor temperature fails with RekenFailed and a message.
std::int32_t GroupInAirSolve(SolverContext &context, TCircuit &circuit, TOmgeving &environment,
                             bool temperatures, bool t4Images, double factor);

// ---------------------------------------------------------------------------------------------
// Several circuits with mutual heating

// Rise per cable of the target circuit (in slot `slot`) caused by the heat of the circuits in
// slots 0 to slots - 1 of the environment's circuit list, by the image method. Uses the terms
// cached by PrepareImageTerms when they cover the list.
void MutualHeating(SolverContext &context, const TOmgeving &environment, const TCircuit &target,
                   std::int32_t slot, std::int32_t slots, TCableVector &rise);

// Computes the image-method terms of every pair of circuits of the list into the context (when
// the context caches them); DropImageTerms forgets them.
void PrepareImageTerms(SolverContext &context, const TOmgeving &environment);
void DropImageTerms(SolverContext &context);

// True when no circuit's mutual rise changed by SolverTolerance or more from pass m - 1 to m.
bool CircuitsConverged(std::int32_t circuits, std::int32_t m, const TIterationHistory &history);

// All circuits of the list together: temperatures (true) or permissible currents (false). A
// calculation whose passes have not met the tolerance after the last one, or whose mutual
// heating gives no finite rise, fails with RekenNoValidResult and a message naming the circuits.
std::int32_t SolveCircuits(SolverContext &context, TOmgeving &environment, bool temperatures,
                           double factor, bool ignoreCurrentLocks, bool t4Images);

// Temperature at the probe circuit (list count - offset) from the heat of all other circuits,
// written to its ThetaCond[1] (also when it is not finite: RekenFailed); nothing else changes
// and no working storage of the context is used.
std::int32_t ProbeTemperature(SolverContext &context, TOmgeving &environment, std::int32_t offset);

// ---------------------------------------------------------------------------------------------
// The environment

// Whether the circuit gives off heat in a calculation of temperatures (true) or permissible
// currents. A measuring point does not, nor a heat source given an output of nothing; a cable
// circuit does when it is rated, and in a calculation of temperatures when its current or its
// dielectric loss is more than nothing (a spare circuit at 0 A does not). In air only the circuits
// that give off heat must be described by each other's arrangement.
bool GivesOffHeat(const TCircuit &circuit, const TOmgeving &environment, bool temperatures);

// Calculates the circuits of the environment's list by its laying: buried circuits together
// with mutual heating, one buried circuit with partial drying, a group in free air; refuses the
// rest with a message (RekenRefused). keepResults: the circuits' results are not reset first
// and buried layings compute only the probe temperature at list count - probeOffset; the list
// may then hold MaxProbeCircuits more than MaxSolverCircuits. Every calculation (not the probe)
// is checked before (CheckCalculationInput: the whole list when buried, the circuit handed over
// in free air) and after (RequireFiniteResults).
std::int32_t CalculateEnvironment(SolverContext &context, TCircuit &circuit, TOmgeving &environment,
                                  bool temperatures, double factor, bool keepResults,
                                  bool ignoreCurrentLocks, bool t4Images, std::int32_t probeOffset);

} // namespace kelvo
