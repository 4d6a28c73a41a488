#pragma once

// A step of the current where the ground dries partly, worked out on its own as the hot side of
// what drying can do: the same ground kept moist (the moist resistivity everywhere) steps as
// IEC 60853-2 has it (the network of the cable as it is at the moist permissible current, the
// ground's line sources of the circuit's cables with their images, the losses following the
// conductor's temperature, marched on a fine grid by superposition of the steps of the losses),
// and wherever and whenever the boundary of that moist course (the cable's surface, its duct's,
// or the duct bank's) lies above the critical isotherm the ground beyond it is dry at once and
// in full: every layer rises by (rho_dry / rho_wet - 1) times the boundary's excess, as the two
// zones of IEC 60287-1-1 give it in the steady state, and the losses follow the conductor's
// temperature with it. Real ground dries in days, so no course of a step with drying may lie
// below this one's, nor any emergency current above it. As IEC 60853-2 has it, the step tends to
// the moist ground's steady state at the new current: where that lies above what the losses of the
// rating, scaled with the current's square and the conductor's resistance, would hold (the losses
// of steel wires round the cores or of a steel pipe do not fall with the conductor's resistance
// as the cable cools), the losses are raised to hold it. It shares with the program
// only the steady states it starts from and tends to and the cable's network at the rating, not
// the course of a step. For one circuit with partial drying; the location must outlive it.

#include "model/data.h"
#include "rating/reken.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kelvo::dryingreference {

// The ground the step is worked out in: as the location has it, or kept moist (the dry zone as
// resistive as the moist ground, which no isotherm changes).
enum class Ground : std::uint8_t { AsItIs, KeptMoist };

class InstantDryingStep {
public:
    // The step of the circuit from `before` A, followed for `hours` hours. The location's
    // currents and resistivities are put back.
    InstantDryingStep(SolverContext &solver, TOmgeving &omgeving, TCircuit &circuit, double before,
                      std::int32_t hours, Ground ground = Ground::AsItIs);

    bool Ok() const { return m_problem.empty(); }
    const std::string &Problem() const { return m_problem; }

    // The permissible current with drying (A) and the conductor's temperature at it (degC), which
    // an emergency current's step reaches at its end.
    double Permissible() const { return m_permissible; }
    double Limit() const { return m_limit; }
    // The conductor before the step (degC): the steady state with drying at the current before.
    double Before() const;

    // The conductor (degC) at each whole hour 0 .. hours after the step to `after` A; infinity
    // from where it has run away.
    std::vector<double> Conductor(double after) const;
    // The current whose step ends its hours with the conductor at Limit(), to 1e-5 of it.
    double EmergencyCurrent() const;

private:
    struct March {
        std::vector<double> conductor; // at each grid point
    };
    March Run(double after) const;
    // The dry zone's rise where the moist ground's boundary is at `boundary` degC.
    double Dry(double boundary) const;
    // The losses (a unit: those of the moist rating) at the current whose square over the moist
    // rating's is `square`, with the conductor's moist rise y and the boundary at `boundary`.
    double Loss(double square, double y, double boundary) const;
    // That square for the current `after` (A): the larger of its own and the one whose losses hold
    // the moist ground's steady state at `after`.
    double SquareOf(double after) const;

    std::string m_problem;
    // The location, for the moist ground's steady states at the currents stepped to.
    SolverContext *m_solver = nullptr;
    TOmgeving *m_omgeving = nullptr;
    TCircuit *m_circuit = nullptr;
    std::int32_t m_k = 0;
    double m_permissible = 0.0, m_limit = 0.0;
    double m_nuLess1 = 0.0, m_critical = 0.0;
    double m_ratingMoist = 0.0;
    double m_beta = 0.0, m_theta0 = 0.0, m_thetaR = 0.0, m_yR = 0.0;
    double m_boundaryR = 0.0;
    // The state before the step: the conductor's moist rise, the boundary, the losses.
    double m_y1 = 0.0, m_boundary1 = 0.0, m_loss1 = 0.0;
    std::int32_t m_perHour = 0, m_hours = 0;
    // The responses to a unit step of the moist rating's losses, per grid point: the conductor's
    // moist rise and the boundary's (K).
    std::vector<double> m_U, m_B;
};

// Whether the one cable this step follows stands for its circuit. It follows the cable hottest
// at the moist rating, with the other cables of its circuit as line sources that carry their
// losses at that rating; where the cables of a circuit differ (a flat formation bonded at both
// ends, whose outer cables carry the larger circulating losses and warm faster after a step) a
// cable it does not follow may reach the limit first, and its emergency current then lies above
// what the circuit bears. That shows in the ground kept moist, where the step that follows every
// cable on its own (networkstep.h) is the measure: the one-cable step holds where its emergency
// current there lies no more than `above` (a share) above that one's.
struct OneCableFit {
    bool Holds = false;
    double OneCable = 0.0;  // this step's emergency current in the ground kept moist (A)
    double EveryCable = 0.0; // the step that follows every cable, in the same ground (A)
    std::string Problem;    // why neither could be worked out (then it does not hold)
};
OneCableFit OneCableHolds(SolverContext &solver, TOmgeving &omgeving, TCircuit &circuit,
                          double before, std::int32_t hours, double above);

} // namespace kelvo::dryingreference
