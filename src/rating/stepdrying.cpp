#include "rating/stepdrying.h"

#include "rating/dailycycle.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

MoistStep::MoistStep(SolverContext &solver, DynamischContext &context, TOmgeving &omgeving,
                     TCircuit &circuit, std::int32_t hours)
    : m_omgeving(omgeving), m_context(context)
{
    m_states = std::make_unique<SteadyStates>(solver, context, omgeving, circuit);
    // The other circuits keep their ratings with the dry zone, as in the study itself.
    m_states->KeepOwnCurrents();
    const MoistGround moist(omgeving);
    if (!TransientVoorbereiding(solver, context, omgeving, circuit, m_g)) {
        context.Gaaf = false;
        return;
    }
    m_states->SetRating(m_g.I_R, m_g.k);
    const SteadyState &s0 = m_states->Zero();
    if (!s0.Solved) {
        context.Gaaf = false;
        return;
    }
    m_margin = RunawayMargin(omgeving, s0.Conductor);
    m_shapes = std::make_unique<StepShapes>(
        omgeving, circuit, m_g, StepSources(omgeving, circuit, m_g.k, m_states->Together()), hours);
    m_ready = true;
}

MoistStep::~MoistStep() = default;

std::vector<StepPoint> MoistStep::Course(const SteadyState &dry1, const SteadyState &dry2,
                                         std::size_t n)
{
    std::vector<StepPoint> points;
    if (!m_ready) {
        m_context.Gaaf = false;
        return points;
    }
    const MoistGround moist(m_omgeving);
    const SteadyState m1 = m_states->At(dry1.I);
    const SteadyState m2 = m_states->At(dry2.I);
    if (!m1.Solved || (!m2.Solved && !m2.RunsAway)) {
        m_context.Gaaf = false;
        return points;
    }
    const StepCourse v = CourseOf(*m_states, *m_shapes, m1, m2, n, m_margin);
    // What the dry zone adds before and after the step (never less than nothing), and how far
    // the moist ground's boundary lies above the critical isotherm there.
    const double critical = m_omgeving.ThetaX_Gedeeltelijk;
    const double conductor1 = std::max(dry1.Conductor - m1.Conductor, 0.0);
    const double conductor2 = std::max(dry2.Conductor - m2.Conductor, 0.0);
    const double surface1 = std::max(dry1.Surface - m1.Surface, 0.0);
    const double surface2 = std::max(dry2.Surface - m2.Surface, 0.0);
    const double excess1 = m1.Ground - critical;
    const double excess2 = m2.Ground - critical;
    constexpr double Small = 1e-6; // K
    // The dry zone at each point: the part of the ground that has passed the critical isotherm
    // dries at once and adds what the steady state adds per kelvin of the boundary's excess (of
    // the state after the step, or before it where there is none after). That is never later
    // than the ground dries, nor less than its zone adds once it is there.
    const auto dryZone = [&](const StepPoint &p) -> StepPoint {
        const double excess = std::max(p.Ground - critical, 0.0);
        if (excess2 > Small) {
            return {conductor2 * excess / excess2, surface2 * excess / excess2, 0.0};
        }
        if (excess1 > Small) {
            return {conductor1 * excess / excess1, surface1 * excess / excess1, 0.0};
        }
        // Neither boundary above the isotherm, yet a dry zone: it follows the ground's way.
        const double way = m2.Ground - m1.Ground;
        const double share =
            std::abs(way) > Small ? std::clamp((p.Ground - m1.Ground) / way, 0.0, 1.0) : 1.0;
        return {conductor1 + (conductor2 - conductor1) * share,
                surface1 + (surface2 - surface1) * share, 0.0};
    };
    const std::size_t length = std::min(v.Length(), n + 1);
    points.reserve(length);
    for (std::size_t k = 0; k < length; ++k) {
        const StepPoint p = PointOf(v, *m_shapes, m1, k);
        const StepPoint dry = dryZone(p);
        points.push_back({p.Conductor + dry.Conductor, p.Surface + dry.Surface, p.Ground});
    }
    return points;
}

} // namespace kelvo
