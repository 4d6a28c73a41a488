#pragma once

// A step of the current where the ground dries partly, worked out on its own as the hot side of
// what drying can do: the same ground kept moist (the moist resistivity everywhere) steps as
// IEC 60853-2 has it (each single-core cable of the circuit followed on its own, with its network
// as it is at the moist permissible current, the ground's line sources of the circuit's cables
// with their images, each with its own losses following its own conductor's temperature, marched
// on a fine grid by superposition of the steps of the losses), and wherever and whenever the
// boundary of a cable's moist course (its surface, its duct's, or the duct bank's) lies above the
// critical isotherm the ground beyond it is dry at once and in full: every layer rises by
// (rho_dry / rho_wet - 1) times the boundary's excess, as the two zones of IEC 60287-1-1 give it
// in the steady state, and that cable's losses follow its conductor's temperature with it. The
// circuit's conductor is its hottest: in a flat formation bonded at both ends an outer cable, with
// the larger circulating losses, may reach the limit first. Real ground dries in days, so no course
// of a step with drying may lie below this one's, nor any emergency current above it. As IEC
// 60853-2 has it, the step tends to the moist ground's steady state at the new current: where that
// lies above what the losses of the rating, scaled with the current's square and the conductor's
// resistance, would hold (the losses of steel wires round the cores or of a steel pipe do not fall
// with the conductor's resistance as the cable cools), the losses are raised to hold it. It shares
// with the program only the steady states it starts from and tends to and the cables' networks at
// the rating, not the course of a step. Kept on the network of the moist rating, a step far above
// it would in time pass the steady state it tends to (in a duct the air conducts better when hot,
// and the losses there are those of the hotter, dried cable): a step up approaches that state from
// below, so each cable's conductor stops at its own temperature in the steady state of the new
// current, with the ground as the step has it. For one circuit with partial drying; the location
// must outlive it.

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
        std::vector<double> conductor; // the hottest at each grid point
    };
    March Run(double after) const;
    // The dry zone's rise where the moist ground's boundary is at `boundary` degC.
    double Dry(double boundary) const;
    // The losses of cable u (a unit: those of the moist rating) at the current whose square over
    // the moist rating's is `square`, with its conductor's moist rise y and its boundary at
    // `boundary`.
    double Loss(std::size_t u, double square, double y, double boundary) const;
    // That square of each cable for the current `after` (A): the larger of its own and the one
    // whose losses hold the moist ground's steady state at `after`.
    std::vector<double> SquaresOf(double after) const;
    // Each cable's conductor (degC) in the steady state at `after` A in the ground of the step,
    // where a step up from the current before stops; infinite where it has none or the step is
    // not one up.
    std::vector<double> EndsOf(double after) const;
    // The response of cable j to a unit step of the losses of cable i, at grid point m.
    double U(std::size_t j, std::size_t i, std::size_t m) const
    {
        return m_U[(j * m_cables.size() + i) * m_stride + m];
    }
    double B(std::size_t j, std::size_t i, std::size_t m) const
    {
        return m_B[(j * m_cables.size() + i) * m_stride + m];
    }

    std::string m_problem;
    // The location, for the moist ground's steady states at the currents stepped to.
    SolverContext *m_solver = nullptr;
    TOmgeving *m_omgeving = nullptr;
    TCircuit *m_circuit = nullptr;
    double m_before = 0.0;
    bool m_keptMoist = false;
    double m_permissible = 0.0, m_limit = 0.0;
    double m_nuLess1 = 0.0, m_critical = 0.0;
    double m_ratingMoist = 0.0;
    double m_beta = 0.0;
    // The cables followed (1 .. 3): each of three single-core cables on its own, else the one the
    // circuit stands for. Of each: its conductor without current and at the moist rating, its
    // moist rise there; before the step its moist rise, its boundary and its losses.
    std::vector<std::int32_t> m_cables;
    std::vector<double> m_theta0, m_thetaR, m_yR;
    std::vector<double> m_y1, m_boundary1, m_loss1;
    // The settled responses (n x n by rows): the moist rise of cable j per unit of the losses of
    // cable i.
    std::vector<double> m_settled;
    std::int32_t m_perHour = 0, m_hours = 0;
    std::size_t m_stride = 0; // grid points of a response
    // The responses to a unit step of the moist rating's losses of cable i, per grid point: the
    // conductor's moist rise of cable j and its boundary's (K), at (j * n + i) * m_stride + m.
    std::vector<double> m_U, m_B;
};

} // namespace kelvo::dryingreference
