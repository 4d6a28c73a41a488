#pragma once

// What the three transient studies (step load, emergency current, daily cycle) share: the
// circuits they study, the refusals before anything is calculated, the preparation at the
// permissible current, the losses that follow the current, the solver's runaway rule, and the
// bookkeeping of a study (its solver runs, whether it is sound, the currents it puts back). Only
// the transient units and their tests include it; callers use dynamisch.h.

#include "model/data.h"
#include "rating/berekenen.h"
#include "rating/dynamisch.h"
#include "rating/reken.h"
#include "rating/transientmodel.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kelvo {

// ---------------------------------------------------------------------------------------------
// The circuits studied

// A cable circuit with conductors: the only circuit whose current the transient model follows
// (heat sources and measuring points keep what they have).
bool IsTransientCable(const TCircuit &circuit);
// A circuit the model can study: such a cable circuit in the environment's list.
bool CanStudy(const TOmgeving &omgeving, const TCircuit &circuit);
bool HasRecords(const TCircuit &circuit);
bool IsThreeCore(const TCircuit &circuit);
bool AllInOneDuct(const TCircuit &circuit);

// The studied cable of a circuit: its hottest cable, whose conductor temperature is the circuit's
// (the first of cables equally hot).
std::int32_t StudiedCable(const TCircuit &Circuit);
std::int32_t AantalCircuits(const TOmgeving &Omgeving);

// The surface temperature of the hottest cable (the one whose conductor temperature is the
// circuit's): its duct (or the pipe of a pipe-type cable), else its serving. A flat circuit bonded
// at both ends may have its hottest conductor outside and its hottest serving in the middle.
double SurfaceTemperature(const TCircuit &circuit, bool inDuct);
// The reciprocal temperature coefficient of the conductor's resistance.
double ConductorBeta(const TCircuit &circuit);

// ---------------------------------------------------------------------------------------------
// The losses that follow the current

// The losses of cable k (W/m) at the results the solver left on the circuit: the conductor's
// (of a three-core cable its three cores together), the metal sheath's and the armour's. The
// loss factors refer to that conductor loss (IEC 60287-1-1: lambda1 and lambda2 of a three-core
// cable, with a common sheath or one per core, to the losses of its three conductors), so that
// the three add up to the heat the steady state gives off besides the dielectric loss, which does
// not follow the current.
struct CurrentLosses {
    double Wc = 0.0;
    double lambda1 = 0.0;
    double lambda2 = 0.0;
    double Ws() const { return Wc * lambda1; }
    double Wa() const { return Wc * lambda2; }
    double Total() const { return Wc * (1.0 + lambda1 + lambda2); }
};
// Not numbers when the circuit has no result records.
CurrentLosses FollowingLosses(const TCircuit &circuit, std::int32_t k);
// The total of cable k, or of the three cables of the circuit together for k = 0.
double FollowingLossesOf(const TCircuit &circuit, std::int32_t k);

// ---------------------------------------------------------------------------------------------
// The solver's runaway rule

// A conductor at theta has run away: RunawayRise or more above the ambient ground temperature.
bool RunsAway(const TOmgeving &omgeving, double theta);
// How far a conductor may rise above theta0 before it has run away.
double RunawayMargin(const TOmgeving &omgeving, double theta0);
// RunawayRise as the messages give it (in K).
std::string RunawayRiseText();

// ---------------------------------------------------------------------------------------------
// The bookkeeping of a study

// Records the outcome of a guarded solver run.
void NoteRun(DynamischContext &context, BerekenUitkomst outcome);
// A value for a result: itself when finite, else 0 and the result is not sound.
double FiniteResult(DynamischContext &context, double value);
// Shows why the study gives no result, and marks it as not sound.
void Refuse(SolverContext &solver, DynamischContext &context, const std::string &text);
// A current in A as the messages give it.
std::string AmpereText(double I);

// Keeps the Stroom of every listed circuit and the environment's GelijkbelasteCircuits while it
// lives and puts them back when it goes, also when the calculation raised.
class CurrentsKept {
public:
    explicit CurrentsKept(TOmgeving &omgeving);
    ~CurrentsKept();
    CurrentsKept(const CurrentsKept &) = delete;
    CurrentsKept &operator=(const CurrentsKept &) = delete;

private:
    TOmgeving &m_omgeving;
    std::vector<TCircuit *> m_list;
    std::vector<double> m_currents;
    bool m_equallyLoaded;
};

// ---------------------------------------------------------------------------------------------
// Refusals and the run of a study

// Where the transient model has a form: buried cables (in ducts and duct banks, with a dry
// zone). For cables in air it has none (its response is that of the ground around a buried
// cable); an installation in air is refused with the steady state's own refusal where the
// steady state refuses it (its rating, or every cable circuit at one of the currents given, those
// the study starts from), else with a message that says why. True when it has a form. The
// circuits' Stroom is kept.
bool HasTransientForm(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
                      const std::vector<double> &currents = {});

// Runs one study of the circuit: nothing when the model cannot study it (CanStudy), the
// environment's reason when its values are unusable, the refusal of an installation without a
// form (HasTransientForm, with the currents the study starts from), the box of an unexpected
// exception; the result is whether everything calculated was sound.
bool RunStudy(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
              const TCircuit &Circuit, const std::vector<double> &currents,
              const std::function<void()> &body);

// ---------------------------------------------------------------------------------------------
// The preparation

// Everything the studies need of the studied circuit at its permissible current.
struct TransientGegevens {
    double I_R = 0.0;     // permissible current (A)
    double Rac_R = 0.0;   // a.c. resistance at I_R
    double Theta_R = 0.0; // conductor temperature at I_R
    std::int32_t k = 1;   // the studied cable, 1 .. 3
    double L = 0.0;       // its depth (m)
    double De = 0.0;      // outer diameter the ground sees (m): the cable's, or its duct's
    double p = 0.0;       // van Wormer coefficient
    double Wc = 0.0;      // conductor, sheath and armour losses at I_R (FollowingLosses)
    double Ws = 0.0;
    double Wa = 0.0;
    // The ground outside the cable (its duct) per watt of its own losses (OwnGroundResistance):
    // the duct's inside is in the network.
    double Tground = 0.0;
    // Of a cable in a duct with air or water: T4' of the medium at the rating, as the network
    // holds it for one cable (0 otherwise).
    double Medium = 0.0;
    TKabelNetwerk Netwerk;
    TTweeLus TweeLus;
    // The loops with the medium at the cooler air before a step (WithMediumBefore), in place of
    // the rating's while that air warms.
    bool CoolerMedium = false;
    TTweeLus CoolerLus;
    std::int32_t type = 1; // configuration type 1 .. 4
};

// Runs the permissible-current calculation and fills the record: the studied cable (`studied`
// 1 .. 3, or 0 for the hottest there), its losses, its network. The calculation ignores the lock
// of the circuit the study is about (`about`, the Circuit itself where null) and keeps every
// other circuit's locked current (BerekenMaximaleStroomVan). False when not sound.
bool TransientVoorbereiding(SolverContext &solver, DynamischContext &context, TOmgeving &Omgeving,
                            TCircuit &Circuit, TransientGegevens &G, std::int32_t studied = 0,
                            TCircuit *about = nullptr);
// The record from the results the permissible-current calculation left on the circuit (no other
// run since), of its cable `studied` (0: the hottest). False when it has none or they are not
// numbers; the context's soundness is kept.
bool GegevensAtRating(DynamischContext &context, const TOmgeving &Omgeving, TCircuit &Circuit,
                      TransientGegevens &G, std::int32_t studied = 0);
// The record with the duct's medium in the cable's network at the air of the state before a step
// where that air is cooler than the rating's: the cable's surface `surface` and where its duct
// meets the ground `ductOutside` (degC) give the medium's mean temperature as the steady state
// takes it. A cooler medium holds the heat back more (T4' = U / (1 + 0.1 (V + Y theta_m) De)),
// and the air warms only as the wall beyond it does, over hours: through the first hours of a
// step up the medium keeps about the resistance it had before. Only the network of the cable's
// own layers changes (the shape of its rise in time); the ground's share stays the rating's.
TransientGegevens WithMediumBefore(const TransientGegevens &G, const TOmgeving &Omgeving,
                                   const TCircuit &Circuit, double surface, double ductOutside);
// The share of the cable's own rise reached t s after a step (0 .. 1). With the medium cooler
// before the step, its larger resistance acts on the share of the rise not yet reached: the air
// warms as the cable's own layers do (trailing them), and at the end holds the rating's
// resistance.
double CableReach(double t, const TransientGegevens &G);

} // namespace kelvo
