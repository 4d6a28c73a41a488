#pragma once

// A step of the current where the ground dries partly. The steady state with drying is the
// moist ground's at its losses with the dry zone on top: where the moist ground at the boundary
// where it dries (the cable's surface, its duct's, a duct bank's) lies above the critical
// isotherm, the dry zone beyond it raises every layer by (nu - 1) times that excess (the two
// zones of IEC 60287-1-1). A step follows the same hour by hour: the losses through the cable's
// network and the moist ground as without drying, and at every moment the dry zone that the
// boundary's own excess then gives, at once (real ground dries in days, so never later than it
// dries), its rise of the conductor raising the losses in turn. So the first hours of a step far
// above the rating, before the ground has warmed, go as in moist ground, and the course tends to
// the steady state with drying. Internal to the transient units.
//
// The steady states of a study with drying have their dry zones (SteadyState::Dry), and the
// course between them follows the moist parts of the states, whose thermal resistances are those
// of the hotter, dried cable: in a duct the air conducts better when hot. So the course is also
// followed from the moist ground's steady states at the same currents (MoistStep), whose network
// is that of the cooler cable, with the same dry zone on top, up to the steady state with drying
// and no further; the caller takes the hotter of the two, which is never cooler than the moist
// ground's course.

#include "model/data.h"
#include "rating/dynamisch.h"
#include "rating/reken.h"
#include "rating/steadystates.h"
#include "rating/transientstudy.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace kelvo {

class StepShapes;
struct StepPoint;

// Where the ground dries, the dry zone of a steady state whose temperatures the solver left on
// the circuit (its studied cable k) in the two-zone ground `ground` (the one the solver took):
// the moist ground's temperature at the boundary with the state's losses, and what the dry zone
// adds to every layer (SteadyState::Dry, Boundary).
void SplitDryZone(const TwoZoneGround &ground, const TOmgeving &omgeving, const TCircuit &circuit,
                  std::int32_t k, SteadyState &s);
// The part of a state that follows the losses: its temperatures without the dry zone.
SteadyState MoistPart(const SteadyState &s);
// The dry zone that the moist ground at `boundary` (degC) gives, on every layer of a point of a
// course made of moist parts.
void AddDryZone(const TwoZoneGround &zone, double boundary, StepPoint &p);

// One point of the course of a step where the ground dries, on the grid of the course. The loss
// is x (beta + the conductor's temperature), its changes reach the conductor's moist rise with
// the share `self` of the point's own change and the boundary with `boundarySelf`; without the
// point's own change they stand at `moist` (K, above the state without current) and `boundary`
// (degC). `previous` is the conductor's whole rise at the point before (the dry zone's
// included). The change of the loss at the point, and the rises it gives; Away where the
// conductor has no course past it (the dry zone's rise grows faster than the losses can follow).
struct DriedPoint {
    bool Away = false;
    double Change = 0.0;   // of the loss, in K of the moist rise it gives when settled
    double Moist = 0.0;    // the conductor's moist rise
    double Boundary = 0.0; // the moist ground at the boundary (degC)
    double Dry = 0.0;      // the dry zone's rise
};
DriedPoint DriedStep(const TwoZoneGround &zone, double x, double self, double boundarySelf,
                     double moist, double boundary, double previous);

class MoistStep {
public:
    // Prepares the moist side of a study of `hours` hours whose own steady states (with the dry
    // zone) have been prepared; the other circuits keep the currents they carry now (their
    // ratings with the dry zone). It follows the cable `cable` (1 .. 3; 0: the hottest at the
    // moist ground's rating), taking its runs from `runs` where given (the moist ground's, shared
    // by the cables of one circuit). Not Ready (the study then not sound) where the moist ground
    // has no rating.
    MoistStep(SolverContext &solver, DynamischContext &context, TOmgeving &omgeving,
              TCircuit &circuit, std::int32_t hours, std::int32_t cable = 0,
              SteadyRuns *runs = nullptr);
    ~MoistStep();
    MoistStep(const MoistStep &) = delete;
    MoistStep &operator=(const MoistStep &) = delete;

    bool Ready() const { return m_ready; }

    // The course of a step from `dry1` (the steady state with drying at the current before) to
    // `dry2` (at the current after) on the grid up to step n: from dry1 towards the moist ground's
    // steady state at the current after, with the dry zone that the course's own boundary gives,
    // stopped where a step up reaches dry2. Fewer points where the conductor runs away; none (the
    // study then not sound) where the moist steady states are not there.
    std::vector<StepPoint> Course(const SteadyState &dry1, const SteadyState &dry2, std::size_t n);

private:
    SolverContext &m_solver;
    TOmgeving &m_omgeving;
    DynamischContext &m_context;
    TwoZoneGround m_zone;
    bool m_ready = false;
    std::unique_ptr<SteadyStates> m_states;
    std::unique_ptr<StepShapes> m_shapes;
    TransientGegevens m_g;
    // The shapes are made for the course's start: the duct's medium at its air there.
    TCircuit *m_circuit = nullptr;
    std::int32_t m_hours = 0;
    double m_shapedSurface = 0.0, m_shapedGround = 0.0;
    double m_margin = 0.0;
};

} // namespace kelvo
