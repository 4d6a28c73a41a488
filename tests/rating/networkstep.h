#pragma once

// A step of the current worked out on its own, as IEC 60853-2 has it, for every cable circuit of
// the location at once: the network of each cable as it is at the permissible currents (its two
// loops, the duct's air and wall at their resistance there), the ground's line sources of every
// cable with their images, each with its own losses at the rating, and the losses of each cable
// following its own conductor's temperature, marched on a fine grid by superposition of the
// steps of the losses. Each single-core cable is followed on its own (a circuit's conductor is
// its hottest): a heat source beside a circuit may make another of its cables than the one
// hottest at the rating the hottest before a step and in its first hours. The circuits that step
// are every cable circuit where they are equally loaded (or one alone), else the studied circuit
// alone; the others keep the currents of their own ratings (or their locked currents), and warm as
// the stepping circuits heat them. A heat source held at its temperature keeps the heat it gives
// off in the state before the step. It shares with the program only the steady states it starts
// from and the cables' networks at the rating, not the course of a step: what the step load and the
// emergency current give must never lie below it. For locations without drying. Used by the
// location sweep and the tests of the emergency current.

#include "model/data.h"
#include "rating/reken.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kelvo::networkstep {

// A cable followed through the step: the cable k of a circuit of single-core cables (each of
// its three is one), or the one cable a three-core circuit or three cables in one duct stand for
// (k its hottest at the rating).
struct CableUnit {
    std::size_t circuit = 0; // its index in Circuits()
    std::int32_t k = 1;
};

// A cable circuit of the step: where it starts and what it may reach (of its hottest cable).
struct StepCircuit {
    const TCircuit *Circuit = nullptr;
    std::string Name;
    bool Steps = false;       // its current steps (else it keeps that of its own rating)
    double Permissible = 0.0; // the current of its rating (A)
    double AtRating = 0.0;    // its conductor with every circuit at its rating (degC)
    double Before = 0.0;      // its conductor in the steady state before the step (degC)
    double WithoutCurrent = 0.0;
    // Its limit: the maximum conductor temperature, or what it has at the ratings where that is
    // more (a circuit its neighbours already heat beyond it).
    double Limit = 0.0;
};

// A step from `before` A, followed for `hours` hours, prepared once: the steady states it needs
// and the responses of the network at the rating.
class RatingNetworkStep {
public:
    // `keepSources` false: a heat source held at its temperature gives off, in every steady state
    // of the step, what holds it there (as the daily cycle, carried for days, takes it).
    RatingNetworkStep(SolverContext &solver, TOmgeving &omgeving, TCircuit &circuit, double before,
                      std::int32_t hours, bool keepSources = true);

    bool Ok() const { return m_problem.empty(); }
    const std::string &Problem() const { return m_problem; } // why there is no step

    // The studied circuit.
    double Permissible() const { return Studied().Permissible; } // its permissible current (A)
    double AtPermissible() const { return Studied().AtRating; }  // the conductor at it (degC)
    double Before() const { return Studied().Before; }           // before the step
    double WithoutCurrent() const { return Studied().WithoutCurrent; }
    double Beta() const { return m_studiedBeta; }

    // Every cable circuit of the location, in the order of its list.
    const std::vector<StepCircuit> &Circuits() const { return m_circuits; }
    // The conductor of each of them at the end of the step of the stepping circuits to `after` A
    // (degC); infinity for every one where a conductor runs away before.
    std::vector<double> ConductorsAfter(double after) const;
    // The studied conductor at the end of that step.
    double ConductorAfter(double after) const;
    // The highest conductor of each circuit (its hottest cable at any moment) while the stepping
    // circuits carry `hourly[h]` A in hour h, from the steady state at `before`; as many hours as
    // the step was prepared for (degC). Infinity where a conductor runs away.
    std::vector<double> PeaksUnder(const std::vector<double> &hourly) const;
    // Each cable's conductor (in the order of the circuits, a circuit's cables 1 .. 3) at every
    // whole hour of the step to `after` A, hour 0 the state before (degC).
    std::vector<std::vector<double>> CableCourses(double after) const;
    // The largest current of the stepping circuits at which every circuit ends at or below its
    // limit (the emergency current of them all for the hours), to 1e-5 of the current; and the
    // circuit that reaches its limit there (its index in Circuits()).
    double EmergencyCurrent(std::size_t *governing = nullptr) const;

private:
    const StepCircuit &Studied() const { return m_circuits[m_studied]; }
    // The march over the grid with the stepping circuits at `currents[m]` in its step m: each
    // circuit's conductor at the end, or its highest on the way.
    std::vector<double> March(const std::vector<double> &currents, bool peaks,
                              std::vector<std::vector<double>> *courses = nullptr) const;

    std::string m_problem;
    std::vector<StepCircuit> m_circuits;
    std::size_t m_studied = 0;
    // The cables followed, by their circuits' indices and cables; of each, beta, its conductor
    // without current and at the ratings, its rises before the step and at the ratings.
    std::vector<CableUnit> m_units;
    double m_studiedBeta = 0.0;
    std::vector<double> m_beta, m_theta0, m_thetaR, m_y1, m_yR;
    std::vector<double> m_lossBefore; // per cable, per unit of its losses at the rating
    std::size_t m_points = 0;         // grid steps of the march
    std::int32_t m_hours = 0;
    // The response of cable j to a unit step of the losses of cable i (1: those of the
    // rating), per grid point: m_U[(j * n + i) * (m_points + 1) + m].
    std::vector<double> m_U;
};

// Whether each cable of the circuit is followed on its own (three single-core cables, not in one
// duct nor a pipe).
bool SeparateCables(const TCircuit &c);

// Solves A x = b (A of n x n by rows, b into x) by elimination with the largest pivot; false when
// A is singular.
bool SolveLinear(std::vector<double> A, std::vector<double> &b);

struct StepEnd {
    bool Ok = false;
    double Conductor = 0.0;     // the studied conductor at the end of the step (degC)
    double Permissible = 0.0;   // the permissible current (A)
    double AtPermissible = 0.0; // the conductor at it (degC)
    double Before = 0.0;        // the conductor in the steady state before the step (degC)
    std::string Problem;        // why there is none
};

// The conductor of the circuit's studied cable `hours` hours after the stepping circuits step from
// `before` to `after` A (from the steady state at `before`).
StepEnd AfterStep(SolverContext &solver, TOmgeving &omgeving, TCircuit &circuit, double before,
                  double after, std::int32_t hours);

// IEC 60853-2's emergency current after `before` A for the hours at whose end the conductor's
// response to a step of the permissible current from no current has reached the share `reached`
// of its steady rise: I_R sqrt(h1^2 R1/R_R + (1 - h1^2 R1/R_R) / reached), with h1 = before/I_R
// and R1/R_R the conductor's resistance before over that at the rating. 0 without a response.
double Iec60853Emergency(double permissible, double before, double thetaBefore, double thetaR,
                         double beta, double reached);

} // namespace kelvo::networkstep
