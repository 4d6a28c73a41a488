#include "rating/stepdrying.h"

#include "rating/dailycycle.h"
#include "rating/iec2_1.h"
#include "rating/stepcourse.h"

#include <algorithm>

namespace kelvo {

void SplitDryZone(const TwoZoneGround &ground, const TOmgeving &omgeving, const TCircuit &circuit,
                  std::int32_t k, SteadyState &s)
{
    // The boundary also where dry ground is as resistive as moist ground: the course of the
    // moist ground's states follows it.
    if (!ground.On || !circuit.Kabeltype) {
        return;
    }
    const double ambient = ground.GroundTemperature;
    const bool imposed = circuit.T4_opdrukken > 0.0;
    if (omgeving.Buisbank.Aanwezig && !imposed) {
        // Around a duct bank the ground dries at the bank's surface, which all the heat of the
        // circuit crosses: the moist ground's rise there is that heat times the soil's part of
        // the bank's thermal resistance, whatever the dry zone did to the cables.
        double heat = 0.0;
        for (std::int32_t i = 1; i <= (circuit.Kabeltype->n_cond == 1 ? 3 : 1); ++i) {
            heat += circuit.Wtot[i];
        }
        s.Boundary = ambient + DuctBankSoilT4(omgeving.Buisbank, ground.MoistRho) * heat;
    } else {
        // Elsewhere at the duct's outer surface, else the cable's own, which the dry zone raised
        // with the rest of the cable.
        const double surface =
            circuit.Buis.CableInDuct && !imposed ? circuit.ThetaDuct[k] : circuit.ThetaServ[k];
        s.Boundary = ground.MoistTemperatureFor(surface);
    }
    s.Dry = ground.DryRiseForMoistTemperature(s.Boundary);
}

SteadyState MoistPart(const SteadyState &s)
{
    SteadyState m = s;
    m.Conductor -= s.Dry;
    m.Ground -= s.Dry;
    m.Surface -= s.Dry;
    m.Dry = 0.0;
    return m;
}

void AddDryZone(const TwoZoneGround &zone, double boundary, StepPoint &p)
{
    const double dry = zone.DryRiseForMoistTemperature(boundary);
    p.Conductor += dry;
    p.Surface += dry;
    p.Ground += dry;
}

DriedPoint DriedStep(const TwoZoneGround &zone, double x, double self, double boundarySelf,
                     double moist, double boundary, double previous)
{
    DriedPoint p;
    const double divisor = 1.0 - x * self;
    if (!(divisor > 0.0)) {
        p.Away = true;
        return p;
    }
    // The loss follows the conductor's whole rise: dq = x (moist + dq self + dry - previous),
    // with the dry zone of the boundary at boundary + dq boundarySelf. The dry zone only grows
    // with dq, so the one change that settles it lies below the isotherm where the change
    // without a dry zone keeps the boundary there, and past it otherwise.
    double change = x * (moist + zone.DryRiseForMoistTemperature(boundary) - previous) / divisor;
    if (boundarySelf > 0.0) {
        change = x * (moist - previous) / divisor;
        if (boundary + change * boundarySelf > zone.CriticalTemperature) {
            const double perExcess = zone.DryRisePerExcess();
            const double dried = divisor - x * perExcess * boundarySelf;
            if (!(dried > 0.0)) {
                p.Away = true;
                return p;
            }
            change =
                x * (moist + perExcess * (boundary - zone.CriticalTemperature) - previous) / dried;
        }
    }
    p.Change = change;
    p.Moist = moist + change * self;
    p.Boundary = boundary + change * boundarySelf;
    p.Dry = zone.DryRiseForMoistTemperature(p.Boundary);
    return p;
}

MoistStep::MoistStep(SolverContext &solver, DynamischContext &context, TOmgeving &omgeving,
                     TCircuit &circuit, std::int32_t hours, std::int32_t cable, SteadyRuns *runs)
    : m_solver(solver), m_omgeving(omgeving), m_context(context), m_zone(TwoZoneGroundOf(omgeving))
{
    m_states = std::make_unique<SteadyStates>(solver, context, omgeving, circuit, runs);
    // The other circuits keep their ratings with the dry zone, as in the study itself.
    m_states->KeepOwnCurrents();
    const GroundInPlace moist(solver, m_zone.Moist());
    if (!TransientVoorbereiding(solver, context, omgeving, circuit, m_g, cable)) {
        context.Sound = false;
        return;
    }
    m_states->SetRating(m_g.I_R, m_g.k);
    if (cable > 0) {
        m_states->FollowCable(cable);
    }
    const SteadyState &s0 = m_states->Zero();
    if (!s0.Solved) {
        context.Sound = false;
        return;
    }
    m_margin = RunawayMargin(omgeving, s0.Conductor);
    m_circuit = &circuit;
    m_hours = hours;
    m_ready = true;
}

MoistStep::~MoistStep() = default;

std::vector<StepPoint> MoistStep::Course(const SteadyState &dry1, const SteadyState &dry2,
                                         std::size_t n)
{
    std::vector<StepPoint> points;
    if (!m_ready) {
        m_context.Sound = false;
        return points;
    }
    const GroundInPlace moist(m_solver, m_zone.Moist());
    const SteadyState m2 = m_states->At(dry2.I);
    if (!m2.Solved && !m2.RunsAway) {
        m_context.Sound = false;
        return points;
    }
    if (!m_shapes || dry1.Surface != m_shapedSurface || dry1.Ground != m_shapedGround) {
        // As the course with drying has them: the duct's medium at the air it starts from.
        m_shapes = std::make_unique<StepShapes>(
            m_omgeving, *m_circuit,
            WithMediumBefore(m_g, m_omgeving, *m_circuit, dry1.Surface, dry1.Ground),
            StepSources(m_omgeving, *m_circuit, m_g.k, m_states->Together()), m_hours);
        m_shapedSurface = dry1.Surface;
        m_shapedGround = dry1.Ground;
    }
    const StepCourse v = CourseOf(*m_states, *m_shapes, dry1, m2, n, m_margin, m_zone, &dry2);
    const std::size_t length = std::min(v.Length(), n + 1);
    points.reserve(length);
    for (std::size_t k = 0; k < length; ++k) {
        points.push_back(PointOf(v, *m_shapes, k));
    }
    return points;
}

} // namespace kelvo
