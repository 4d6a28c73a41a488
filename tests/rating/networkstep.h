#pragma once

// A step of the current worked out on its own, as IEC 60853-2 has it: the network of the cable as
// it is at the permissible current (its two loops, the duct's air and wall at their resistance
// there), the ground's line sources of every cable with their images, each with its own losses at
// the rating, and the losses following the conductor's temperature, marched on a fine grid by
// superposition of the steps of the losses. Every cable circuit steps at once (one alone, or
// several equally loaded): the studied cable's response holds the mutual heating of the others,
// each stepping at the same time. It shares with the program only the steady states it starts
// from and the cable's network at the rating, not the course of a step: what the step load and
// the emergency current give must never lie below it. For locations without drying. Used by the
// location sweep.

#include "model/data.h"
#include "rating/reken.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kelvo::networkstep {

// A step of every cable circuit from `before` A, followed for `hours` hours, prepared once: the
// steady states it needs and the response of the network at the rating.
class RatingNetworkStep {
public:
    RatingNetworkStep(SolverContext &solver, TOmgeving &omgeving, TCircuit &circuit, double before,
                      std::int32_t hours);

    bool Ok() const { return m_problem.empty(); }
    const std::string &Problem() const { return m_problem; } // why there is no step

    double Permissible() const { return m_permissible; } // the permissible current (A)
    double AtPermissible() const { return m_thetaR; }    // the conductor at it (degC)
    double Before() const { return m_theta0 + m_y1; }    // the conductor before the step
    double WithoutCurrent() const { return m_theta0; }   // the conductor without current
    double Beta() const { return m_beta; }

    // The studied conductor at the end of the step to `after` A (degC); infinity where it runs
    // away before.
    double ConductorAfter(double after) const;
    // The current whose step ends with the conductor at its temperature at the permissible
    // current (its emergency current for the hours), to 1e-5 of the current.
    double EmergencyCurrent() const;

private:
    std::string m_problem;
    double m_permissible = 0.0;
    double m_thetaR = 0.0, m_theta0 = 0.0, m_y1 = 0.0, m_beta = 0.0;
    std::vector<double> m_U; // the response to a unit step of the rating's losses, per grid point
};

struct StepEnd {
    bool Ok = false;
    double Conductor = 0.0;     // the studied conductor at the end of the step (degC)
    double Permissible = 0.0;   // the permissible current (A)
    double AtPermissible = 0.0; // the conductor at it (degC)
    double Before = 0.0;        // the conductor in the steady state before the step (degC)
    std::string Problem;        // why there is none
};

// The conductor of the circuit's studied cable `hours` hours after every cable circuit steps from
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
