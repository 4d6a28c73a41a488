#pragma once

// A step of the current of a circuit of single-core cables in ducts (or buried: then without the
// duct's medium and wall, the ground beginning at the serving) worked out on its own, layer by
// layer: the studied cable's conductor, insulation, metal sheath and serving each with its own
// heat capacity (the insulation and serving in several cells, a radial finite-volume model), the
// duct's medium between cable and wall as a resistance that holds no heat, the wall with its
// capacity beyond it, and the ground outside the duct as a line source of the heat that leaves
// the wall, with its image (the exponential integral), together with the other two cables of the
// circuit, which carry the same heat. Three cables in one duct are followed as one cable with a
// third of the duct: three times its medium's and wall's resistance, a third of its wall's
// capacity, and three times its heat in the ground. The conductor's losses follow its own
// temperature, the sheath's and armour's theirs in proportion. The thermal resistances are those
// of the rating, but for the duct's medium (air or water): its resistance T4' = U / (1 + 0.1 (V +
// Y theta_m) De) follows the medium's own mean temperature theta_m, halfway between the cable's
// surface and the wall, from its value in the steady state before the step (a cooler medium holds
// the heat back more). The step starts from the steady state at the current before. It shares with
// the program only the steady states and the layers' thermal resistances and heat capacities, not
// the network of the cable or the course of a step.

#include "model/data.h"
#include "rating/reken.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kelvo::ductreference {

class LayeredDuctStep {
public:
    // A step from `before` A of the circuit, followed on a grid of `stepsPerHour` steps an hour
    // for up to `hours` hours.
    LayeredDuctStep(SolverContext &solver, TOmgeving &omgeving, TCircuit &circuit, double before,
                    std::int32_t hours, std::int32_t stepsPerHour = 360);

    bool Ok() const { return m_problem.empty(); }
    const std::string &Problem() const { return m_problem; }

    double Permissible() const { return m_IR; }
    double Before() const { return m_theta1; } // the conductor before the step (degC)
    double Limit() const { return m_limit; }   // its maximum temperature (degC)

    // The conductor after `hours` hours at `current` A (degC; infinity where it ran away).
    double ConductorAfter(double current, std::int32_t hours) const;
    // The hottest conductor in the last 24 hours while the circuit carries `hourly[h % size]` A
    // in hour h from the step on, for as many hours as the step was prepared for (degC).
    double PeakUnder(const std::vector<double> &hourly) const;
    // The largest current at which the conductor ends at its limit after `hours` hours.
    double EmergencyCurrent(std::int32_t hours) const;

private:
    // The conductor at the end of each grid step while the circuit carries currents[s] A in
    // step s (fewer where it ran away).
    std::vector<double> Course(const std::vector<double> &currents) const;

    std::string m_problem;
    std::int32_t m_hours = 0;
    std::int32_t m_perHour = 0;
    double m_dt = 0.0;
    double m_IR = 0.0, m_WcR = 0.0, m_thetaR = 0.0, m_beta = 0.0;
    double m_theta1 = 0.0, m_I1 = 0.0, m_limit = 0.0;
    double m_sheathShare = 0.0; // the sheath's and armour's losses per conductor loss
    std::size_t m_sheathNode = 0;
    // The nodes from the conductor outwards: heat capacities and the resistance to the next node
    // (of the last, to where the duct meets the ground).
    std::vector<double> m_C, m_R;
    // The duct's medium: the link from node m_gapNode to the next holds it beside the halves of
    // the cells on either side (m_gapRest); its T4' = m_U / (1 + 0.1 (m_V + m_Y theta) m_D) per
    // cable times m_share; the medium's mean temperature and the heat through it before the step.
    bool m_followAir = false;
    std::size_t m_gapNode = 0;
    double m_gapRest = 0.0, m_U = 0.0, m_V = 0.0, m_Y = 0.0, m_D = 0.0, m_share = 1.0;
    double m_airBefore = 0.0, m_gapHeat = 0.0;
    double MediumAt(double theta) const;
    // The ground's rise where the duct meets it per unit of heat leaving one cable's wall, at
    // m dt after it starts (m = 0 .. the grid's points).
    std::vector<double> m_F;
};

} // namespace kelvo::ductreference
