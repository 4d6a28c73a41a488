#pragma once

// The daily load cycle, inside: every cable circuit of the list is a source of losses that follow
// the profile's shape hour by hour, each at its own load x (its squared peak current per unit of
// its permissible current), and a target whose conductor temperature is followed. The response
// of a target to a source is taken per unit of the target's steady rise with every circuit at its
// permissible current: to its own losses, the cable itself (following the attainment of its
// two-loop network), its own ground, and the ground between it and the other cables of its
// circuit; to the losses of another circuit, the ground between it and each cable of that
// circuit. Every part outside the cable reaches the conductor as the cable's attainment lets it.
// Each line of heat in the ground counts with its own losses and its own distance, so a circuit
// far away adds as little to the response as it adds to the steady rise, and two touching cables
// count as two cables a little apart.
//
// Internal to the transient units and their tests; callers use BerekenDagcyclus (dynamisch.h).

#include "model/data.h"
#include "rating/dynamisch.h"
#include "rating/reken.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace kelvo {

// Hours 0 .. 6 of a response and, at this index, the steady value it tends to.
inline constexpr std::size_t SteadyIndex = HistorieUren + 1;
using ResponseTable = std::array<double, HistorieUren + 2>;

// A line of heat in the ground: a cable, or the centre of a three-core cable or of three cables
// in one duct, with the losses (W/m) that follow its current.
struct HeatLine {
    double x = 0.0; // m
    double y = 0.0;
    double W = 0.0;
    std::int32_t kabel = 0; // the cable of its circuit, 0 when the circuit is one line
};
// The lines of heat of a cable circuit at the results the solver left on it.
std::vector<HeatLine> HeatLinesOf(const TCircuit &c);

// A circuit whose conductor temperature the cycle follows.
struct CycleTarget {
    TCircuit *circuit = nullptr;
    std::size_t source = 0; // its index among the sources
    bool inDuct = false;    // its surface is its duct's (or its pipe's)
    double ThetaC0 = 0.0;   // conductor and surface temperature at zero current
    double ThetaS0 = 0.0;
    double ThetaCR = 0.0; // and with every circuit at its permissible current
    double ThetaSR = 0.0;
    bool Limited = false; // whether its own current heats it, so that it has a limit
    double Limit = 0.0;   // its maximum conductor rise per unit of its steady rise
    double k = 0.0;       // external share of the steady rise
    bool kBerekend = false;
    ResponseTable A{};               // attainment of its cable
    std::vector<ResponseTable> R, S; // per source: the conductor's response and the part outside
    // What the model makes the responses of (none where they are given): the rise inside the cable
    // at the permissible currents (K), its own ground's as its thermal resistances give it, the
    // line of heat of the cable itself from its surface at hours 1 .. 6 and settled (K), and per
    // source the other lines of heat in the ground, settled and at hours 1 .. 6 (K).
    bool Made = false;
    // Partial drying as the steady state has it: where the moist ground at the boundary of the
    // ground (the cable's surface, its duct's, a duct bank's) lies above the critical isotherm,
    // the dry zone beyond it raises every layer by (nu - 1) times that excess. The responses
    // are then those of moist ground (per unit of its conductor rise), and the dry zone follows
    // the boundary hour by hour.
    struct DryGround {
        bool On = false;
        TwoZoneGround Ground; // the environment's (it dries where On)
        // Conductor and surface temperature with moist ground everywhere, without and with every
        // circuit at its permissible current.
        double ThetaC0 = 0.0;
        double ThetaS0 = 0.0;
        double ThetaCR = 0.0;
        double ThetaSR = 0.0;
        // The boundary's excess over the critical isotherm (K, negative below it), without and
        // with the currents.
        double Excess0 = 0.0;
        double ExcessR = 0.0;
    } Dry;
    double Inside = 0.0;
    double OwnGround = 0.0;
    ResponseTable OwnLine{};
    std::vector<double> GroundSettled;
    std::vector<ResponseTable> GroundNow;
};

struct CycleModel {
    std::vector<TCircuit *> sources;          // the cable circuits of the list
    std::vector<double> Iref;                 // their permissible currents
    std::vector<std::vector<HeatLine>> lines; // their lines of heat at those currents
    std::size_t studiedSource = 0;            // the studied circuit's index in sources
    std::vector<CycleTarget> targets;
    std::size_t studied = 0; // the studied circuit's index in targets
    bool equal = true;       // every circuit's load follows the studied one's
    // Per source, whether it keeps its current: a circuit with a locked current beside the studied
    // one where the circuits are not equally loaded. Its Iref is that current, carried in every
    // hour (it follows no profile and is not scaled to a limit). Empty: none keeps its current.
    std::vector<bool> kept;
    bool Kept(std::size_t s) const { return s < kept.size() && kept[s]; }
};

// Rates the list and gathers the sources with their permissible currents and lines of heat; every
// source then carries its rating as its Stroom (the caller keeps the currents). False when the
// studied circuit is not among the cable circuits rated.
bool RateSources(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
                 TCircuit &Circuit, CycleModel &m);
// A target of the model for source s, without responses.
CycleTarget NewTarget(const CycleModel &m, std::size_t s);
// Prepares every target (or the studied circuit alone) with its responses to every source, its
// own ground as the thermal resistances give it.
bool BuildTargets(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
                  CycleModel &m, bool onlyStudied);
// The responses of a made target from its parts: the own line with the steady rise ownGround, the
// other lines as they settle, all of the ground's part times scale; per unit of the rise inside
// the cable and that ground.
void ComposeResponses(CycleTarget &target, double ownGround, double scale);
// The responses of a made target with the ground's part of its steady rise as the steady state
// has it: its conductor's rise with every circuit at its permissible current less the rise inside
// the cable (duct banks, troughs, heat sources held at a temperature and the neighbours included),
// shared among the sources as their lines of heat settle, which is how the step load shares the
// ground's part of a step; with partial drying, the rise with moist ground. Nothing changes where
// that part is not above 0.
void SteadyGround(CycleTarget &target);
// The dry zone of partial drying, for every target of a model made in moist ground: the excess
// of the ground's boundary over the critical isotherm without currents and at the model's
// currents, from the environment's steady states with the dry zone at those currents: what the
// dry zone adds to the moist temperatures, or, where it adds nothing, what drying every warmer
// part of the boundary shows.
void DryGrounds(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
                CycleModel &m);
// The total responses of a target with every source at its permissible current, into the
// context's tables.
void TotalResponses(const CycleTarget &target, DynamischContext &context);
// The conductor and surface temperatures of every target with no current (loaded false), or with
// every source at its permissible current.
void TargetTemperatures(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
                        CycleModel &m, bool loaded);

// The hourly rise of every target per unit of its steady rise, for each source at load 1: the
// losses of the last six hours, each times the growth of the response in its hour, and the mean
// loss for what the response still has to reach.
class HourlyRises {
public:
    HourlyRises(const CycleModel &m, const TUurTabel &Y, double mu, std::int32_t D);
    // The conductor's rise of target c at hour i with the sources at loads x (with partial
    // drying the dry zone's part grows faster than the loads once the boundary passes the
    // isotherm).
    double Conductor(std::size_t c, const std::vector<double> &x, std::size_t i) const;
    // The part of source s in it at load 1, without a dry zone.
    double Part(std::size_t c, std::size_t s, std::size_t i) const;
    // The part of the surface's rise the responses follow hour by hour (without the mean rest).
    double Surface(std::size_t c, std::size_t s, std::size_t i) const;
    // With partial drying: the ground boundary's excess over the critical isotherm of target c
    // at hour i with the sources at loads x (K).
    double DryExcess(std::size_t c, const std::vector<double> &x, std::size_t i) const;
    bool Dries(std::size_t c) const { return m_dry[c].On; }
    // The largest scale of the loads x at which target c stays at or below limit in hours first
    // to last (the rises only grow with the scale); infinite where nothing heats it.
    double ScaleToLimit(std::size_t c, const std::vector<double> &x, double limit,
                        std::size_t first, std::size_t last) const;
    // The hottest hour of target c (the earliest of a tie) and its rise.
    double Peak(std::size_t c, const std::vector<double> &x, std::size_t &hour) const;
    std::size_t Hours() const { return m_D; }
    // Whether source s keeps its current (CycleModel::Kept): its load is 1 in every hour, and
    // a scale of the loads leaves it.
    bool Kept(std::size_t s) const { return s < m_kept.size() && m_kept[s]; }

    static double HourValue(const ResponseTable &T, const TUurTabel &Y, double mu, std::int32_t i,
                            std::int32_t D);

private:
    std::size_t Index(std::size_t c, std::size_t s, std::size_t i, std::size_t part) const
    {
        return ((c * m_n + s) * m_D + i) * 2 + part;
    }
    // The dry zone of a target per unit of its steady rise: the moist rises times Moist, the
    // boundary's excess times Dry.
    struct DryPart {
        bool On = false;
        double Moist = 1.0;
        double Dry = 0.0;
        double Excess0 = 0.0;
        double ExcessR = 0.0;
        double Settled = 0.0; // of the surface's responses, summed over the sources
    };
    std::size_t m_n;
    std::size_t m_D;
    std::vector<double> m_H;
    std::vector<DryPart> m_dry;
    std::vector<bool> m_kept;
};

// The loads at the limit: the largest at which no target exceeds its limit in any hour (a source
// that keeps its current stays at load 1). Circuits
// that are not equally loaded each take the load that brings it to its limit when every one of
// them may carry at least its permissible current that way; otherwise (a circuit would have to
// carry less than in the steady state for its neighbours' sake) they start from the common load
// and rise as far as their neighbours let them. False when there is none.
bool LimitLoads(const CycleModel &m, const HourlyRises &u, std::vector<double> &x);

// Makes the targets of the model once its sources are rated: BuildTargets for all of them, or,
// in a test, targets with responses of its own.
using TargetBuilder =
    std::function<bool(SolverContext &, DynamischContext &, TOmgeving &, CycleModel &)>;

// BerekenDagcyclus with the targets made by build.
bool CalculateDailyCycle(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
                         TCircuit &Circuit, double Imax, double Iselect, const TUurTabel &Profiel,
                         std::int32_t nDays, RResultaten &resultaten, const TargetBuilder &build);

} // namespace kelvo
