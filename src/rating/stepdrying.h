#pragma once

// A step of the current where the ground dries partly. The steady states with the dry zone tell
// where a step ends, but a course scaled to them lets the first hours of a step far above the
// rating run cooler than in moist ground, where the dry zone only adds heat. So the course is
// also followed in moist ground, at the same currents, with the dry zone on top of it as the
// ground around the cable passes the critical isotherm: at once, as the steady state would have
// it at that excess. The caller takes the hotter of that course and its own. Internal to the
// transient units.

#include "model/data.h"
#include "rating/dynamisch.h"
#include "rating/reken.h"
#include "rating/steadystates.h"
#include "rating/stepcourse.h"
#include "rating/transientstudy.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace kelvo {

class MoistStep {
public:
    // Prepares the moist side of a study of `hours` hours whose own steady states (with the dry
    // zone) have been prepared; the other circuits keep the currents they carry now (their
    // ratings with the dry zone). Not Ready (the study then not sound) where the moist ground
    // has no rating.
    MoistStep(SolverContext &solver, DynamischContext &context, TOmgeving &omgeving,
              TCircuit &circuit, std::int32_t hours);
    ~MoistStep();
    MoistStep(const MoistStep &) = delete;
    MoistStep &operator=(const MoistStep &) = delete;

    bool Ready() const { return m_ready; }

    // The course of a step from `dry1` (the steady state with the dry zone at the current before)
    // to `dry2` (at the current after) on the grid up to step n: the moist course with the dry
    // zone added as the ground warms. Fewer points where the moist conductor runs away; none
    // (the study then not sound) where the moist steady states are not there.
    std::vector<StepPoint> Course(const SteadyState &dry1, const SteadyState &dry2, std::size_t n);

private:
    TOmgeving &m_omgeving;
    DynamischContext &m_context;
    bool m_ready = false;
    std::unique_ptr<SteadyStates> m_states;
    std::unique_ptr<StepShapes> m_shapes;
    TransientGegevens m_g;
    double m_margin = 0.0;
};

} // namespace kelvo
