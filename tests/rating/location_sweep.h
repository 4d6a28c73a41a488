#pragma once

// A sweep over generated locations: a seeded generator of valid locations (built on the sample
// locations and the cable types of the shipped library) and the checks of what physics demands
// of their steady-state and transient ratings.
//
// Every case is made from the seed and its own number only, so any case can be made again on
// its own. A location is written as a location file and read back before it is calculated: what
// the checks see is exactly what the development driver computes from that file.

#include "model/data.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kelvo {
class SolverContext;
namespace networkstep {
class RatingNetworkStep;
struct StepCircuit;
} // namespace networkstep
} // namespace kelvo

namespace kelvo::sweep {

// printf into a string, for the numbers of a violation's description.
std::string Format(const char *format, ...) __attribute__((format(printf, 1, 2)));

// A small deterministic generator (SplitMix64): the same numbers on every platform and compiler.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t Next();
    double Uniform();                                     // [0, 1)
    double Uniform(double a, double b);                   // [a, b)
    std::int32_t Integer(std::int32_t a, std::int32_t b); // a .. b
    bool Chance(double p);
    // a .. b in whole multiples of step.
    double Rounded(double a, double b, double step);
    template <typename T> const T &Pick(const std::vector<T> &items)
    {
        return items[static_cast<std::size_t>(
            Integer(0, static_cast<std::int32_t>(items.size()) - 1))];
    }

private:
    std::uint64_t m_state;
};

// What the run asks: the seed, the cases (first .. first + count - 1), where to write the
// locations of violations, and how much to check and print.
struct Settings {
    std::uint64_t Seed = 0;
    std::int32_t First = 0;
    std::int32_t Count = 0;
    std::string OutputFolder; // empty: no files written
    bool Verbose = false;     // every violation printed, not only the first of each check
    bool Every = false;       // every check of a changed location in every case, not one
};

// The settings of the environment variables KELVO_SWEEP_SEED, KELVO_SWEEP_CASES,
// KELVO_SWEEP_FIRST, KELVO_SWEEP_CASE (one case: first = that case, count 1), KELVO_SWEEP_OUT,
// KELVO_SWEEP_VERBOSE and KELVO_SWEEP_EVERY, with the defaults given.
Settings SettingsFromEnvironment(std::uint64_t defaultSeed, std::int32_t defaultCount);

// The kinds of installation the generator makes.
enum class Installation : std::uint8_t {
    Buried,      // directly in the ground
    BuriedDucts, // each circuit in its own duct(s) in the ground
    DuctBank,    // in ducts in a duct bank
    Trough,      // in a buried trough
    Air,         // in free air without sun
    Sun,         // in free air in the sun
    TroughInAir, // in a trough above the ground
    NoLaying,    // the laying "Geen"
};
const char *InstallationName(Installation installation);

// One generated location, as the text of its location file.
struct GeneratedCase {
    std::uint64_t Seed = 0;
    std::int32_t Number = 0;
    Installation Kind = Installation::Buried;
    std::string Sample;      // the sample it was built on
    std::string Description; // one line: laying, circuits, cable types
    std::string Content;     // the location file
};

// Reads the shipped type library (once) and the sample locations of examples/.
void Prepare();

// The location of case `number` of the seed.
GeneratedCase Generate(std::uint64_t seed, std::int32_t number);

// The location of corner case `number` of the seed: one buried circuit of a kind the general
// generator seldom makes (a pipe-type cable; ducts, perhaps in a duct bank, with partial drying;
// touching cables or ducts with partial drying), made from a general case.
GeneratedCase GenerateCorner(std::uint64_t seed, std::int32_t number);

// The location file's text of a location, and a location read from such a text (null with the
// reader's messages in `problem` when it was not read without a message).
std::string WriteLocation(const TNetwerk &netwerk);
std::unique_ptr<TNetwerk> ReadLocation(const std::string &content, std::string &problem);
// The location file's text of a location valid as it stands: environment and circuits checked
// without repair, nothing above the ground, out of its duct bank or overlapping, and read back
// from its file; none otherwise.
std::optional<std::string> ValidLocation(TNetwerk &net);
// A location of the sweep read back; a location that is not read back raises.
std::unique_ptr<TNetwerk> OpenLocation(const std::string &content);
// A location read back with its circuit list as a calculation collects it; null when it is not
// read without a message.
std::unique_ptr<TNetwerk> OpenListed(const std::string &content);
// Every circuit of the location, in order.
std::vector<TCircuit *> CircuitsOf(TNetwerk &net);
// The circuit of that name; null where there is none.
TCircuit *CircuitNamed(TNetwerk &net, const std::string &name);

// ---------------------------------------------------------------------------------------------
// Checks

// What the checks need to know of a location.
struct Facts {
    Installation Kind = Installation::Buried;
    TLay Lay = lNone;
    std::int32_t Cables = 0; // cable circuits
    bool Equal = false;      // equally loaded (and more than one cable circuit)
    bool HeatSourceByTemperature = false;
    bool HeatSourceByHeat = false;
    bool MeasuringPoint = false;
    bool Trough = false;
    TTroughFilling Filling = tfNone;
    bool DuctBank = false;
    bool Ducts = false;     // a circuit in its own duct(s)
    bool OneDuct = false;   // a circuit with its three cables in one duct
    bool ThreeCore = false; // a three-core cable circuit
    bool AirGroup = false;  // a circuit in air that stands for several
    // One line: the laying and what is special.
    std::string Tags() const;
};
Facts FactsOf(const TNetwerk &netwerk);

// One file of a violation (a location, or the profile of a daily cycle): the end of its name
// with its extension ("base.kln", "profile.txt") and its text.
struct LocationFile {
    std::string Suffix;
    std::string Content;
};

struct Violation {
    std::int32_t Case = 0;
    std::string Check;   // the name of the check
    std::string Details; // the circuit, the numbers
    std::vector<LocationFile> Files;
    // The development driver's command(s) that show it; "{suffix}" stands for the path of the
    // file of that suffix.
    std::vector<std::string> Commands;
    std::string Tags; // of the location (Facts::Tags)
};

// The families of checks.
enum class Family : std::uint8_t {
    SteadyState,
    StepLoad,
    EmergencyCurrent,
    DailyCycle,
    CycleAgainstStep,
    GroupEmergency,
    HeldSourceTwin,
    LockedNeighbourTwin
};
const char *FamilyName(Family family);

// Counts of a run besides the violations.
struct Tally {
    std::int32_t Cases = 0;
    std::int32_t Checked = 0; // single checks made
    std::int32_t Refused = 0; // calculations or analyses refused with a message
    std::vector<std::pair<std::string, std::int32_t>> RefusalReasons;
    void Refusal(const std::string &reason);
    // The twin families: the program's emergency current over its twin's, the lowest and the
    // highest, and the largest end above a limit (K) in the step on its own.
    double LowestShare = std::numeric_limits<double>::infinity();
    double HighestShare = -std::numeric_limits<double>::infinity();
    double LargestExcess = -std::numeric_limits<double>::infinity();
};

// Counts the checks made on one case and appends the violation of each that fails.
class CheckRecorder {
public:
    CheckRecorder(std::int32_t caseNumber, std::string tags, std::vector<Violation> &violations,
                  Tally &tally)
        : m_case(caseNumber), m_tags(std::move(tags)), m_violations(violations), m_tally(tally)
    {
    }
    // One check made; false appends its violation.
    bool Expect(bool good, const std::string &check, const std::string &details,
                std::vector<LocationFile> files, std::vector<std::string> commands);
    // A calculation that failed (not ok) is sound when one of its messages says why; true when it
    // failed.
    bool Refusal(bool ok, const std::vector<std::string> &messages, const std::string &what,
                 std::vector<LocationFile> files, const std::string &command);

private:
    std::int32_t m_case;
    std::string m_tags;
    std::vector<Violation> &m_violations;
    Tally &m_tally;
};

// The measuring point and a heat source of the shipped type library (after Prepare).
const TKabeltype &MeasuringPointType();
const TKabeltype &HeatSourceType();

// Two equally loaded flat circuits of one single-core type with a metal sheath, bonded so that
// their sheaths carry eddy currents only, made from a buried location of the sweep (its first
// cable circuit and its environment): side by side, up to beyond five spacings apart, with
// phase sequences of their own, or now and then (with `mayStack`) one 500 mm below the other.
// None where the location has no such circuit or ground, or the pair would not be valid.
struct FlatPair {
    std::string Content;
    std::string First;  // the circuit on the left (the upper one when stacked)
    std::string Second; // the other
    bool Stacked = false;
};
std::optional<FlatPair> MakeFlatPair(const std::string &content, Rng &rng, bool mayStack);

// Runs the checks of the family on the case; every violation is appended. The steady state checks
// the location as it is, and changed copies of it (worse surroundings, a neighbour, another
// bonding, each circuit alone, a group's member): all of them with `every`, else one chosen by the
// case.
void CheckCase(const GeneratedCase &generated, Family family, std::vector<Violation> &violations,
               Tally &tally, bool every);

// The corners of the steady state of a buried location: a measuring point moved across the
// outline of a cable, duct or heat source, a circuit beside its own mirror image and the whole
// location mirrored (location_sweep_points_mirrors.cpp). All of them with `every`, else one chosen
// by the case.
void CheckMeasuringPointsAndMirrors(const GeneratedCase &generated,
                                    std::vector<Violation> &violations, Tally &tally, bool every);

// The checks of the corners, besides the general ones of the steady state: a pipe-type cable's
// pipe under its coating; with partial drying, dry ground as resistive as moist ground rated as
// no drying, drying that never cools nor raises a rating and changes nothing where the ground
// stays below the critical isotherm, a rating continuous in the isotherm and, for a flat
// circuit, where its cables (or ducts) come to touch.
void CheckCorners(const GeneratedCase &generated, std::vector<Violation> &violations, Tally &tally);

// Two flat circuits side by side (MakeFlatPair) keep the eddy-current correction for two
// circuits whatever lies beside them that carries no current (a measuring point, a heat source
// of 0 W, anywhere), whatever their spacings differ by a hundredth of a millimetre, and without
// a step where one moves by a millimetre; a third circuit that carries current close by takes
// them to the safe side with a warning that says so (location_sweep_flatpair.cpp).
void CheckFlatPairCorrection(const GeneratedCase &generated, std::vector<Violation> &violations,
                             Tally &tally);

// The duct surface rises of the cables in a duct bank (no drying, no trough) at their permissible
// currents against IEC 60287-2-1's duct-bank formula (location_sweep_bank.cpp).
void CheckDuctBankFormula(const GeneratedCase &generated, std::vector<Violation> &violations,
                          Tally &tally);

// A duct bank's direction: the location's circuits in their bank equally loaded, rated with the
// bank's resistivity below, at and above the soil's and without the bank (location_sweep_bank.cpp).
void CheckDuctBankDirection(const GeneratedCase &generated, std::vector<Violation> &violations,
                            Tally &tally);

// The daily cycle's factor of a buried location without drying whose circuits carry one current,
// against the factor its own step response implies (location_sweep_cycle.cpp).
void CheckCycleAgainstStep(const GeneratedCase &generated, std::vector<Violation> &violations,
                           Tally &tally);

// The emergency current of the location's cable circuits made equally loaded and without drying
// (buried, two or more), each studied in turn: the same whichever is studied, and every circuit
// held at it for its duration by the step worked out on its own at or below its limit
// (location_sweep_group.cpp).
void CheckGroupEmergency(const GeneratedCase &generated, std::vector<Violation> &violations,
                         Tally &tally);

// The emergency current beside heat sources held at their temperature (the location's cable
// circuits equally loaded), and beside a neighbour whose current is locked below, at or above its
// own rating, each against its fixed-heat twin (the sources, or the neighbour's cables, giving off
// as a fixed output what they give off in the state before the step); held for its duration in
// the step worked out on its own, every circuit at or below its limit (location_sweep_twins.cpp).
void CheckHeldSourceTwin(const GeneratedCase &generated, std::vector<Violation> &violations,
                         Tally &tally);
void CheckLockedNeighbourTwin(const GeneratedCase &generated, std::vector<Violation> &violations,
                              Tally &tally);

// ---------------------------------------------------------------------------------------------
// What the transient families share (location_sweep_transient.cpp)

// The names of the location's cable circuits, in the order of its list.
std::vector<std::string> CableCircuitNames(const TNetwerk &net);

// The emergency currents of the circuit `name` of a location given by its text, from `before` A,
// for 1 .. `hours` hours, as a calculation lists them; `change` may alter the location first.
struct EmergencySeries {
    bool Sound = false;
    std::vector<double> Currents;
    std::vector<std::string> Governing; // per duration, the circuit that bounds it
    std::string Message;                // the calculation's first message
};
EmergencySeries EmergencyOf(const std::string &content, const std::string &name,
                            std::int32_t before, std::int32_t hours,
                            const std::function<void(SolverContext &, TNetwerk &)> &change = {});

// The current before a step and its duration for a transient case of a location, from the
// permissible current of its circuit `name` (`together`: the circuits' common one, equally loaded):
// now and then no current before, else up to `share` of that current; a duration of `durations`.
// Nothing is picked, the generator left as it is, where the calculation is refused (its first
// message kept) or gives 1 A or less.
struct TransientCase {
    bool Rated = false;  // the permissible-current calculation solved
    std::string Message; // else its first message, empty where it gave none
    double Rating = 0.0;
    std::int32_t Before = 0;
    std::int32_t Hours = 0;
    bool Picked() const { return Rated && Rating > 1.0; }
};
TransientCase PickTransientCase(const std::string &content, const std::string &name, bool together,
                                Rng &rng, double share, const std::vector<std::int32_t> &durations);

// The step worked out on its own (networkstep.h) of a location given by its text, from `before` A
// for `hours` hours, its circuit `name` studied; it keeps the location it works on.
class StepOnItsOwn {
public:
    StepOnItsOwn(const std::string &content, const std::string &name, double before,
                 std::int32_t hours);
    ~StepOnItsOwn();
    StepOnItsOwn(const StepOnItsOwn &) = delete;
    StepOnItsOwn &operator=(const StepOnItsOwn &) = delete;

    const networkstep::RatingNetworkStep &Step() const { return *m_step; }
    // The circuits that end above their limit and `room` (K, of each circuit) where the stepping
    // circuits carry `current` A: "<name> ends at <t> degC, limit <t> degC", joined by "; " (empty
    // where none). `largest`, where given, is raised to each end's excess over its limit.
    std::string Overheated(double current,
                           const std::function<double(const networkstep::StepCircuit &)> &room,
                           double *largest = nullptr) const;

private:
    std::unique_ptr<TNetwerk> m_location;
    std::unique_ptr<SolverContext> m_solver;
    std::unique_ptr<networkstep::RatingNetworkStep> m_step;
};

// Writes the files of a violation into the folder as case<N>-<check>-<suffix> and gives the
// commands with their paths filled in.
std::vector<std::string> WriteViolationFiles(const Violation &violation, const std::string &folder);

// The report of a run: the counts per check and each violation (the
// first few per check unless verbose).
std::string Report(const std::vector<Violation> &violations, const Tally &tally,
                   const Settings &settings, Family family);

} // namespace kelvo::sweep
