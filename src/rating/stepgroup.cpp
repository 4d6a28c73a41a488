#include "rating/stepgroup.h"

#include "base/vertaal.h"
#include "rating/berekenen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace kelvo {

namespace {

constexpr double Infinite = std::numeric_limits<double>::infinity();
constexpr double NotANumber = std::numeric_limits<double>::quiet_NaN();
// K: how close an emergency current brings the conductor to its limit.
constexpr double Tolerance = 0.002;
// K: how far below the limit a course kept at a larger current must stay for a check at a smaller
// one to be left out: far more than two courses of nearby currents differ by rounding.
constexpr double KeptRoom = 0.001;
// K: a circuit this far below its limit at a check is followed further (CheckAfter).
constexpr double FarBelow = 0.5;
// A circuit closer to its limit is followed this share of the duration further where its course
// scales down to smaller currents (CheckAfter).
constexpr std::size_t NearAhead = 16;
// K: a circuit at its limit at the rating reaches it there.
constexpr double AtLimit = 0.002;
constexpr double Passes = StepPassesLimit;
// Bytes: how large the line sources of the circuits a step load follows one after another may
// grow before a new table is begun (a circuit of 61 trefoils takes 183 lines, some 17 MB over 720
// hours; side by side they share most of them).
constexpr std::size_t SharedLineBytes = std::size_t{64} << 20;

// The conductor temperature a circuit may reach, from the runs without current and at the rating:
// where it reaches a limit at the rating (its conductor at its maximum, or where drying is to be
// avoided its outside at the critical temperature) or lies beyond one, its temperature there;
// else its maximum, or where its outside would reach the critical temperature first, the
// conductor's temperature then, its rises growing in proportion.
double LimitOf(const TOmgeving &omgeving, const TCircuit &circuit, const CircuitAtRun &zero,
               const CircuitAtRun &rating)
{
    const auto maximum = static_cast<double>(circuit.ThetaCondMax);
    const bool avoid = omgeving.Lay == lBurriedAvoidDrying;
    double margin = rating.Whole().Conductor - maximum;
    if (avoid) {
        margin = std::max(margin, rating.LimitSurface - omgeving.ThetaX_Voorkomen);
    }
    if (margin >= -AtLimit) {
        return rating.Whole().Conductor;
    }
    const double rise = rating.Whole().Conductor - zero.Whole().Conductor;
    const double outside = rating.LimitSurface - zero.LimitSurface;
    if (!avoid || !(rise > 0.0) || !(outside > 0.0)) {
        return maximum;
    }
    const double scale = std::min((maximum - zero.Whole().Conductor) / rise,
                                  (omgeving.ThetaX_Voorkomen - zero.LimitSurface) / outside);
    return zero.Whole().Conductor + scale * rise;
}

// The cables of a circuit as sources of heat in the ground (one for a three-core cable or three
// cables in one duct).
std::vector<StepSource> CablesOf(const TCircuit &c)
{
    if (IsThreeCore(c) || AllInOneDuct(c)) {
        return {{&c, IsThreeCore(c) ? 1 : 0, c.Xpos[0] / 1000.0, c.Depth[0] / 1000.0}};
    }
    std::vector<StepSource> cables;
    for (std::int32_t i = 1; i <= 3; ++i) {
        cables.push_back({&c, i, c.Xpos[i] / 1000.0, c.Depth[i] / 1000.0});
    }
    return cables;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// One circuit followed as the studied one

// Another cable of a circuit of single-core cables, followed through the step as the studied
// cable is, with its own temperatures: early in a step far above the rating the cable with the
// largest losses heats fastest, while the one its neighbours heat most is the hottest in the
// steady state.
struct CircuitStep::OtherCable {
    std::int32_t Cable = 1;
    TransientGegevens G;
    std::unique_ptr<SteadyStates> States;
    std::unique_ptr<StepShapes> Shapes;
    std::unique_ptr<MoistStep> Moist;
    SteadyState Before;
    double Margin = 0.0;
    StepCourse Course; // the last one followed (its storage used again)
};

CircuitStep::CircuitStep(SolverContext &solver, DynamischContext &context, TOmgeving &omgeving,
                         TCircuit &circuit, SteadyRuns &runs)
    : m_solver(solver), m_context(context), m_omgeving(omgeving), m_circuit(circuit), m_runs(runs),
      m_states(std::make_unique<SteadyStates>(solver, context, omgeving, circuit, &runs))
{
}

CircuitStep::~CircuitStep() = default;

bool CircuitStep::TakeRating(double rating)
{
    if (!GegevensAtRating(m_context, m_omgeving, m_circuit, m_g)) {
        return false;
    }
    m_states->KeepOwnCurrents();
    m_states->SetRating(rating, m_g.k);
    m_others.clear();
    const bool separate = m_circuit.Kabeltype && !IsThreeCore(m_circuit) &&
                          !AllInOneDuct(m_circuit) && m_circuit.Kabeltype->SheConfig != scPipeType;
    if (separate) {
        // Each cable with its own temperatures: where a heat source or a neighbour makes another
        // cable the hottest at a low current, that one's course starts there.
        m_states->FollowCable(m_g.k);
    }
    for (std::int32_t k = 1; separate && k <= 3; ++k) {
        if (k == m_g.k) {
            continue;
        }
        auto other = std::make_unique<OtherCable>();
        other->Cable = k;
        if (!GegevensAtRating(m_context, m_omgeving, m_circuit, other->G, k)) {
            return false;
        }
        other->States =
            std::make_unique<SteadyStates>(m_solver, m_context, m_omgeving, m_circuit, &m_runs);
        other->States->KeepOwnCurrents();
        other->States->SetRating(rating, k);
        other->States->FollowCable(k);
        m_others.push_back(std::move(other));
    }
    return true;
}

bool CircuitStep::TakeBefore(double Ibefore)
{
    const SteadyState &s0 = m_states->Zero();
    if (!s0.Solved) {
        m_context.Sound = false;
        return false;
    }
    m_s1 = m_states->At(Ibefore);
    for (const std::unique_ptr<OtherCable> &o : m_others) {
        if (!o->States->Zero().Solved) {
            m_context.Sound = false;
            return false;
        }
        o->Before = o->States->At(Ibefore);
        if (!o->Before.Solved && !m_s1.RunsAway) {
            m_context.Sound = false;
            return false;
        }
    }
    return true;
}

const SteadyState &CircuitStep::HottestBefore() const
{
    const SteadyState *hottest = &m_s1;
    for (const std::unique_ptr<OtherCable> &o : m_others) {
        if (o->Before.Solved && o->Before.Conductor > hottest->Conductor) {
            hottest = &o->Before;
        }
    }
    return *hottest;
}

void CircuitStep::TakeLimit(const SteadyRun &zero, const SteadyRun &rating)
{
    const CircuitAtRun *z = zero.Of(&m_circuit);
    const CircuitAtRun *r = rating.Of(&m_circuit);
    if (z == nullptr || r == nullptr || !z->Records || !r->Records) {
        m_context.Sound = false;
        return;
    }
    m_limit = LimitOf(m_omgeving, m_circuit, *z, *r);
}

bool CircuitStep::Follow(std::int32_t hours, LineTable &lines)
{
    m_sources = StepSources(m_omgeving, m_circuit, m_g.k, m_states->Together());
    // The duct's medium keeps the air it had before the step through its first hours.
    m_shapes = std::make_unique<StepShapes>(
        m_omgeving, m_circuit,
        WithMediumBefore(m_g, m_omgeving, m_circuit, m_s1.Surface, m_s1.Ground), m_sources, hours,
        &lines);
    m_margin = RunawayMargin(m_omgeving, MoistPart(m_states->Zero()).Conductor);
    // With partial drying the dry zone follows the course's own boundary, and the course is
    // never cooler than the one from the moist ground's states with it.
    // Of single-core cables followed each on its own, the moist course is the studied cable's
    // own (the others have theirs): the one hottest at the moist ground's rating may be another
    // cable, and the studied one, hottest with drying, dries first at its own boundary.
    m_dry = TwoZoneGroundOf(m_omgeving);
    if (m_dry.Dries()) {
        m_moistRuns = std::make_unique<SteadyRuns>();
        m_moist = std::make_unique<MoistStep>(m_solver, m_context, m_omgeving, m_circuit, hours,
                                              m_others.empty() ? 0 : m_g.k, m_moistRuns.get());
    }
    for (const std::unique_ptr<OtherCable> &o : m_others) {
        if (!m_context.Sound) {
            break;
        }
        const std::vector<StepSource> sources =
            StepSources(m_omgeving, m_circuit, o->Cable, m_states->Together());
        o->Shapes = std::make_unique<StepShapes>(
            m_omgeving, m_circuit,
            WithMediumBefore(o->G, m_omgeving, m_circuit, o->Before.Surface, o->Before.Ground),
            sources, hours, &lines);
        o->Margin = RunawayMargin(m_omgeving, MoistPart(o->States->Zero()).Conductor);
        if (m_dry.Dries()) {
            o->Moist = std::make_unique<MoistStep>(m_solver, m_context, m_omgeving, m_circuit,
                                                   hours, o->Cable, m_moistRuns.get());
        }
    }
    return m_context.Sound;
}

void CircuitStep::Forget()
{
    m_shapes.reset();
    m_moist.reset();
    for (const std::unique_ptr<OtherCable> &o : m_others) {
        o->Shapes.reset();
        o->Moist.reset();
    }
    m_moistRuns.reset();
}

const StepCourse &CircuitStep::CourseTo(const SteadyState &s, std::size_t n)
{
    CourseOf(*m_states, *m_shapes, m_s1, s, n, m_margin, m_dry, nullptr, m_course);
    return m_course;
}

namespace {

// The points of one cable's course to the current of s at every `stride`-th grid step up to n,
// the hotter of the course v and the moist course with its dry zone: those before the conductor
// runs away; none (the study not sound, context.Sound cleared) where the moist course is not there.
std::vector<StepPoint> CablePoints(DynamischContext &context, const StepCourse &v,
                                   StepShapes &shapes, MoistStep *moist, const SteadyState &s1,
                                   const SteadyState &s, std::size_t n, std::size_t stride,
                                   bool conductorOnly, std::size_t exactAt)
{
    std::vector<StepPoint> points;
    std::vector<StepPoint> m;
    if (moist != nullptr) {
        m = moist->Course(s1, s, n);
        if (!context.Sound) {
            return points;
        }
    }
    for (std::size_t k = 0; k <= n; k += std::max<std::size_t>(stride, 1)) {
        if (k >= v.Length() || (moist != nullptr && k >= m.size())) {
            break; // the conductor has run away before
        }
        StepPoint p;
        if (conductorOnly) {
            p.Conductor = exactAt == EveryPoint || k == exactAt ? ConductorOf(v, shapes, k)
                                                                : MarchedConductorOf(v, shapes, k);
        } else {
            p = PointOf(v, shapes, k);
        }
        if (moist != nullptr) {
            p.Conductor = std::max(p.Conductor, m[k].Conductor);
            p.Surface = std::max(p.Surface, m[k].Surface);
        }
        points.push_back(p);
    }
    return points;
}

// The hotter of two courses point by point, as far as both go.
// Each layer the hotter of the two cables': the cable with the hottest conductor may change
// during a step, and the surface of the one that takes over can lie below the other's, which
// would make the circuit's surface fall while every cable's rises.
void TakeHotter(std::vector<StepPoint> &points, const std::vector<StepPoint> &other)
{
    points.resize(std::min(points.size(), other.size()));
    for (std::size_t i = 0; i < points.size(); ++i) {
        points[i].Conductor = std::max(points[i].Conductor, other[i].Conductor);
        points[i].Surface = std::max(points[i].Surface, other[i].Surface);
        points[i].Ground = std::max(points[i].Ground, other[i].Ground);
    }
}

} // namespace

double CircuitStep::ConductorAfter(double I, std::size_t k)
{
    const SteadyState &s = m_states->At(I);
    if (!s.Solved && !s.RunsAway) {
        return NotANumber;
    }
    // Only the end of the duration: a course that runs away before it lies above any limit.
    const std::vector<StepPoint> points = Points(s, k, std::max<std::size_t>(k, 1), true);
    if (!m_context.Sound) {
        return NotANumber;
    }
    const std::size_t last = k == 0 ? 0 : 1;
    return last < points.size() ? points[last].Conductor : Infinite;
}

double CircuitStep::CheckAfter(double I, std::size_t k)
{
    const SteadyState &s = m_states->At(I);
    if (!s.Solved && !s.RunsAway) {
        return NotANumber;
    }
    // Followed to twice as far where the circuit lay well below its limit at its last check:
    // there the course kept spares the checks of the next hours. Close to its limit, where the
    // state of I grows from the largest current with a steady state, a little further: the course
    // kept, scaled down to the smaller currents of the next durations (KeptBelow), often spares
    // their checks too.
    const std::size_t hour = StepsPerHour;
    const std::size_t at = k / hour;
    const std::size_t further = m_lastMargin > FarBelow ? k : s.RunsAway ? k / NearAhead : 0;
    // The course to a later grid step goes through the same points up to k.
    const std::size_t n = std::max(k, std::min(k + further, m_shapes->Steps()));
    const std::size_t end = n > k ? n - n % hour : k;
    bool scales = false;
    // The hours after k only for the course kept (KeptBelow leaves room for their rounding).
    const std::vector<StepPoint> points =
        Points(CourseTo(s, end), s, end, n > k ? hour : k, true, &scales, k);
    m_kept.clear();
    m_keptScales = scales && n > k;
    if (!m_context.Sound) {
        return NotANumber;
    }
    m_keptI = I;
    double conductor = Infinite;
    if (n > k) {
        for (const StepPoint &p : points) {
            m_kept.push_back(p.Conductor);
        }
        conductor = at < m_kept.size() ? m_kept[at] : Infinite;
    } else {
        const std::size_t last = k == 0 ? 0 : 1;
        conductor = last < points.size() ? points[last].Conductor : Infinite;
    }
    m_lastMargin = m_limit - conductor;
    return conductor;
}

bool CircuitStep::KeptBelow(double I, std::size_t k, double limit) const
{
    const std::size_t at = k / StepsPerHour;
    if (k % StepsPerHour != 0 || !(I <= m_keptI) || at >= m_kept.size()) {
        return false;
    }
    if (m_kept[at] <= limit) {
        return true;
    }
    if (!m_keptScales || !(I > 0.0) || !std::isfinite(m_kept[at]) || !m_states->GrownAt(I)) {
        return false;
    }
    for (const std::unique_ptr<OtherCable> &o : m_others) {
        if (!o->States->GrownAt(I)) {
            return false;
        }
    }
    const double lambda = (I / m_keptI) * (I / m_keptI);
    return (1.0 - lambda) * HottestBefore().Conductor + lambda * m_kept[at] <= limit;
}

std::vector<StepPoint> CircuitStep::Points(const StepCourse &v, const SteadyState &s, std::size_t n,
                                           std::size_t stride, bool conductorOnly, bool *scalesDown,
                                           std::size_t exactAt)
{
    if (scalesDown != nullptr) {
        *scalesDown = !m_dry.Dries() && ScalesDown(v, s, n);
    }
    std::vector<StepPoint> points = CablePoints(m_context, v, *m_shapes, m_moist.get(), m_s1, s, n,
                                                stride, conductorOnly, exactAt);
    // Each other cable of the circuit with its own course: the hottest conductor of the circuit
    // at each point.
    for (const std::unique_ptr<OtherCable> &o : m_others) {
        if (!m_context.Sound) {
            break;
        }
        const SteadyState &so = o->States->At(s.I);
        if (!so.Solved && !so.RunsAway) {
            m_context.Sound = false;
            break;
        }
        CourseOf(*o->States, *o->Shapes, o->Before, so, n, o->Margin, m_dry, nullptr, o->Course);
        const StepCourse &vo = o->Course;
        if (scalesDown != nullptr) {
            *scalesDown = *scalesDown && ScalesDown(vo, so, n);
        }
        TakeHotter(points, CablePoints(m_context, vo, *o->Shapes, o->Moist.get(), o->Before, so, n,
                                       stride, conductorOnly, exactAt));
    }
    if (!m_context.Sound) {
        points.clear();
    }
    return points;
}

// ---------------------------------------------------------------------------------------------
// A circuit that keeps its current

bool HeldCircuit::Take(const TOmgeving &omgeving, const TCircuit &studied, const SteadyRun &zero,
                       const SteadyRun &before, const SteadyRun &rating, std::int32_t hours,
                       LineTable &lines)
{
    const CircuitAtRun *z = zero.Of(&m_circuit);
    const CircuitAtRun *b = before.Of(&m_circuit);
    const CircuitAtRun *r = rating.Of(&m_circuit);
    const CircuitAtRun *source = rating.Of(&studied);
    if (z == nullptr || b == nullptr || r == nullptr || source == nullptr || !z->Records ||
        !b->Records || !r->Records || !source->Records) {
        return false;
    }
    m_before = b->Whole().Conductor;
    m_rise = r->Whole().Conductor - z->Whole().Conductor;
    m_limit = LimitOf(omgeving, m_circuit, *z, *r);
    const std::vector<StepSource> cables = CablesOf(studied);
    m_shapes = std::make_unique<StepShapes>(omgeving, m_circuit, m_g, cables, hours, &lines);
    // Only the studied circuit's lines, each with its losses at the rating.
    SteadyState weights;
    for (const StepSource &c : cables) {
        weights.Wi.push_back(source->Losses[static_cast<std::size_t>(c.Kabel)]);
    }
    m_shapes->Weigh(weights, m_shapes->Steps());
    return std::isfinite(m_before) && std::isfinite(m_rise) && std::isfinite(m_limit);
}

double HeldCircuit::ConductorAt(const std::vector<double> &dL, std::size_t k) const
{
    return m_before +
           m_rise * SelfHeatingResponse(dL, m_shapes->GroundPoint(), m_shapes->GroundMean(), k);
}

// ---------------------------------------------------------------------------------------------
// The circuits of a step

StepGroup::StepGroup(SolverContext &solver, DynamischContext &context, TOmgeving &omgeving,
                     TCircuit &studied)
    : m_solver(solver), m_context(context), m_omgeving(omgeving), m_circuit(studied),
      m_together(StepTogether(omgeving))
{
    for (TCircuit *c : omgeving.CircuitList) {
        if (c == nullptr || !IsTransientCable(*c) || (!m_together && c != &studied)) {
            continue;
        }
        if (c == &studied) {
            m_studied = m_followed.size();
        }
        m_followed.push_back(std::make_unique<CircuitStep>(solver, context, omgeving, *c, m_runs));
    }
}

StepGroup::~StepGroup() = default;

bool StepGroup::Prepare(double Ibefore, std::int32_t hours, bool emergency, bool others)
{
    m_before = Ibefore;
    m_lines = std::make_unique<LineTable>(m_omgeving, StepShapes::FinePoints(hours),
                                          StepShapes::FineStep());
    if (!others && !emergency) {
        // The studied circuit alone.
        std::unique_ptr<CircuitStep> studied = std::move(m_followed[m_studied]);
        m_followed.clear();
        m_followed.push_back(std::move(studied));
        m_studied = 0;
    }
    // One permissible-current calculation gives every circuit its record there.
    TransientGegevens G;
    if (!TransientVoorbereiding(m_solver, m_context, m_omgeving, m_circuit, G)) {
        m_context.Sound = false;
        return false;
    }
    for (const std::unique_ptr<CircuitStep> &c : m_followed) {
        if (!c->TakeRating(G.I_R)) {
            m_context.Sound = false;
            return false;
        }
    }
    if (!m_together && (others || emergency)) {
        for (TCircuit *c : m_omgeving.CircuitList) {
            if (c == nullptr || c == &m_circuit || !IsTransientCable(*c)) {
                continue;
            }
            TransientGegevens held;
            if (!GegevensAtRating(m_context, m_omgeving, *c, held)) {
                m_context.Sound = false;
                return false;
            }
            m_held.push_back(std::make_unique<HeldCircuit>(*c, held));
        }
    }
    if (emergency && !(Ibefore < G.I_R)) {
        Refuse(m_solver, m_context,
               WithArg(vertaal("Dynamisch", "Geen noodstroom: de voorbelasting is niet kleiner dan "
                                            "de maximale stroom van %1 A."),
                       AmpereText(G.I_R)));
        return false;
    }
    for (const std::unique_ptr<CircuitStep> &c : m_followed) {
        if (!c->TakeBefore(Ibefore)) {
            return false;
        }
    }
    const SteadyState &s1 = Studied().Before();
    if (s1.RunsAway) {
        Refuse(m_solver, m_context,
               WithArg(vertaal("Dynamisch",
                               "Bij de voorbelasting van %1 A loopt de geleider weg: er is "
                               "geen stationaire toestand om van uit te gaan."),
                       AmpereText(Ibefore)));
        return false;
    }
    if (!s1.Solved || !m_context.Sound) {
        return false;
    }
    for (const std::unique_ptr<CircuitStep> &c : m_followed) {
        if (!c->Before().Solved) {
            m_context.Sound = false;
            return false;
        }
    }
    // Where drying is to be avoided the studied circuit's own limit is the conductor temperature
    // at which its outside reaches the critical temperature, which a step load shows too.
    const bool avoid = m_omgeving.Lay == lBurriedAvoidDrying;
    if (emergency || avoid || m_followed.size() > 1 || !m_held.empty()) {
        // The temperatures at the permissible current, in the same steady states as the steps: a
        // step to that current ends there.
        const SteadyState sR = Studied().States().At(G.I_R);
        if (!sR.Solved) {
            m_context.Sound = false;
            return false;
        }
        const SteadyRun &zero = Studied().States().RunAt(0.0);
        const SteadyRun &rating = Studied().States().RunAt(G.I_R);
        // The circuit closest to its limit at the rating is looked at first for the first
        // duration: it bounds the current most often.
        double closest = -Infinite;
        for (const std::unique_ptr<CircuitStep> &c : m_followed) {
            c->TakeLimit(zero, rating);
            const CircuitAtRun *r = rating.Of(&c->Circuit());
            const double margin = r != nullptr ? r->Whole().Conductor - c->Limit() : -Infinite;
            if (margin > closest) {
                closest = margin;
                m_first = &c->Circuit();
            }
        }
        const SteadyRun &before = Studied().States().RunAt(Ibefore);
        for (const std::unique_ptr<HeldCircuit> &h : m_held) {
            if (!h->Take(m_omgeving, m_circuit, zero, before, rating, hours, *m_lines)) {
                m_context.Sound = false;
                return false;
            }
        }
    }
    // The studied circuit is followed at once, the others for an emergency current too (each
    // may bound it at every duration); for a step load only those that may pass their limit, one
    // at a time (Passings).
    for (const std::unique_ptr<CircuitStep> &c : m_followed) {
        if (!emergency && &c->Circuit() != &m_circuit) {
            continue;
        }
        if (!m_context.Sound || !c->Follow(hours, *m_lines)) {
            m_context.Sound = false;
            return false;
        }
    }
    return m_context.Sound;
}

double StepGroup::EmergencyCurrent(std::size_t k, double guess, const TCircuit *&governing)
{
    const double rating = G().I_R;
    double I = Infinite;
    const TCircuit *first = governing != nullptr ? governing : m_first;
    governing = nullptr;
    // The circuit that bounded the duration before first (for the first duration the one closest
    // to its limit at the rating), then each other in the order of the list, so that the current
    // is the same whichever circuit is studied: the first finds its own, each next one brings it
    // down where it would pass its limit there.
    std::vector<CircuitStep *> order;
    for (const std::unique_ptr<CircuitStep> &c : m_followed) {
        if (&c->Circuit() == first) {
            order.insert(order.begin(), c.get());
        } else {
            order.push_back(c.get());
        }
    }
    for (CircuitStep *c : order) {
        const auto conductorAt = [&c, k](double current) { return c->ConductorAfter(current, k); };
        if (std::isfinite(I)) {
            // Where a course kept from an earlier check, at a current no smaller, stays below the
            // limit here, so does this one (with room for the rounding of two courses).
            if (c->KeptBelow(I, k, c->Limit() + Tolerance - KeptRoom)) {
                continue;
            }
            const double conductor = k % StepsPerHour == 0 ? c->CheckAfter(I, k) : conductorAt(I);
            if (std::isnan(conductor) || !m_context.Sound) {
                m_context.Sound = false;
                return rating;
            }
            if (conductor <= c->Limit() + Tolerance) {
                continue;
            }
        }
        const double own =
            EmergencyCurrentAfter(m_context, conductorAt, c->HottestBefore().Conductor, c->Limit(),
                                  rating, std::isfinite(I) ? I : guess, I);
        if (!m_context.Sound) {
            return rating;
        }
        if (own < I) {
            I = own;
            governing = &c->Circuit();
        }
    }
    // The neighbours that keep their currents, as the studied circuit heats them.
    const TCircuit *held = nullptr;
    const double excess = HeldExcess(I, k, held);
    if (std::isnan(excess)) {
        m_context.Sound = false;
        return rating;
    }
    if (excess > Tolerance) {
        const double target = Studied().Limit();
        const auto worstAt = [&](double current) {
            const TCircuit *which = nullptr;
            return target + HeldExcess(current, k, which);
        };
        I = EmergencyCurrentAfter(m_context, worstAt, Studied().HottestBefore().Conductor, target,
                                  rating, I, I);
        HeldExcess(I, k, held);
        governing = held;
    }
    return I;
}

std::vector<double> StepGroup::StudiedLossChanges(double I, const std::vector<StepPoint> &points,
                                                  std::size_t k) const
{
    CircuitStep &studied = *m_followed[m_studied];
    const double beta = studied.States().Beta();
    const double rated = studied.G().I_R;
    const double thetaR = studied.States().Rating().Conductor;
    const double runaway = m_omgeving.ThetaAmb_Ondergronds + RunawayRise;
    const auto loss = [&](double current, double theta) {
        return (current / rated) * (current / rated) * (beta + theta) / (beta + thetaR);
    };
    std::vector<double> dL(k + 1, 0.0);
    double previous = loss(m_before, studied.Before().Conductor);
    for (std::size_t j = 0; j <= k; ++j) {
        const double theta = j == 0              ? studied.Before().Conductor
                             : j < points.size() ? points[j].Conductor
                                                 : runaway;
        const double now = loss(I, theta);
        dL[j] = now - previous;
        previous = now;
    }
    return dL;
}

double StepGroup::HeldExcess(double I, std::size_t k, const TCircuit *&which)
{
    which = nullptr;
    if (m_held.empty()) {
        return -Infinite;
    }
    CircuitStep &studied = Studied();
    const SteadyState s = studied.States().At(I);
    if (!s.Solved && !s.RunsAway) {
        return NotANumber;
    }
    const std::vector<StepPoint> points = studied.Points(s, k, 1, true);
    if (!m_context.Sound) {
        return NotANumber;
    }
    const std::vector<double> dL = StudiedLossChanges(I, points, k);
    double worst = -Infinite;
    for (const std::unique_ptr<HeldCircuit> &h : m_held) {
        const double over = h->ConductorAt(dL, k) - h->Limit();
        if (!(over <= worst)) {
            worst = over;
            which = &h->Circuit();
        }
    }
    return worst;
}

std::vector<LimitPassing> StepGroup::Passings(double Iafter, std::int32_t hours,
                                              const std::vector<StepPoint> &studied)
{
    std::vector<LimitPassing> passings;
    const auto steps = static_cast<std::size_t>(hours) * StepsPerHour;
    // The whole hours (0: before the step) a course lies above the limit: a course that stops
    // where the conductor runs away lies above it from there on.
    const auto add = [&](const TCircuit &circuit, const std::vector<double> &hourly, double limit) {
        LimitPassing p{&circuit, -1, -1, limit};
        for (std::int32_t h = 0; h <= hours; ++h) {
            const auto i = static_cast<std::size_t>(h);
            if (i >= hourly.size() || hourly[i] > limit + Passes) {
                p.FirstHour = p.FirstHour < 0 ? h : p.FirstHour;
                p.LastHour = h;
            }
        }
        if (p.FirstHour >= 0) {
            passings.push_back(p);
        }
    };
    // The circuits followed one after another take their line sources from one table: circuits
    // side by side share most of their distances. A new table where it has grown past
    // SharedLineBytes.
    std::unique_ptr<LineTable> lines;
    for (const std::unique_ptr<CircuitStep> &c : m_followed) {
        if (&c->Circuit() == &m_circuit) {
            continue;
        }
        const SteadyState s = c->States().At(Iafter);
        if (!s.Solved && !s.RunsAway) {
            m_context.Sound = false;
            return passings;
        }
        // A course goes from the state before towards the steady state of the new current
        // without passing it: where neither lies above the limit, neither does the course, and
        // where both do, so does every hour of it.
        const double limit = c->Limit() + Passes;
        const bool before = c->HottestBefore().Conductor > limit;
        const bool after = s.RunsAway || s.Conductor > limit;
        if (!before && !after) {
            continue;
        }
        std::vector<double> hourly(before && after ? static_cast<std::size_t>(hours) + 1 : 0,
                                   std::numeric_limits<double>::infinity());
        if (hourly.empty()) {
            // Followed now, one circuit at a time.
            if (!lines || lines->Bytes() > SharedLineBytes) {
                lines = std::make_unique<LineTable>(m_omgeving, StepShapes::FinePoints(hours),
                                                    StepShapes::FineStep());
            }
            const bool followed = c->Follow(hours, *lines);
            if (followed) {
                for (const StepPoint &p : c->Points(s, steps, StepsPerHour)) {
                    hourly.push_back(p.Conductor);
                }
            }
            c->Forget();
            if (!followed || !m_context.Sound) {
                m_context.Sound = false;
                return passings;
            }
        }
        if (!hourly.empty()) {
            hourly.front() = c->HottestBefore().Conductor;
        }
        add(c->Circuit(), hourly, c->Limit());
    }
    if (!m_held.empty()) {
        const std::vector<double> dL = StudiedLossChanges(Iafter, studied, steps);
        for (const std::unique_ptr<HeldCircuit> &h : m_held) {
            std::vector<double> hourly;
            for (std::size_t k = 0; k <= steps; k += StepsPerHour) {
                hourly.push_back(h->ConductorAt(dL, k));
            }
            add(h->Circuit(), hourly, h->Limit());
        }
    }
    return passings;
}

// ---------------------------------------------------------------------------------------------
// The search

double EmergencyCurrentAfter(DynamischContext &context,
                             const std::function<double(double)> &conductorAt, double before,
                             double target, double lo, double guess, double hi)
{
    double I = std::max(std::min(guess, hi), lo);
    double best = lo;
    double previousI = 0.0;
    double previousF = 0.0;
    for (std::int32_t step = 0; step < 60 && context.Sound; ++step) {
        const double conductor = conductorAt(I);
        if (std::isnan(conductor) || !context.Sound) {
            context.Sound = false;
            return lo;
        }
        // A conductor running away before the hour lies above the target.
        const double f = conductor - target;
        if (std::abs(f) <= Tolerance) {
            return I;
        }
        if (f < 0.0) {
            lo = I;
            best = I;
        } else {
            hi = I;
        }
        if (std::isfinite(hi) && hi - lo <= 1e-9 * hi) {
            return best;
        }
        double next = 2.0 * I;
        if (previousI > 0.0 && std::isfinite(f) && std::isfinite(previousF) && previousF != f) {
            next = I - f * (I - previousI) / (f - previousF);
        } else if (std::isfinite(hi)) {
            next = (lo + hi) / 2.0;
        } else if (std::isfinite(f) && f < 0.0) {
            // The conductor's rise grows about as the square of the current.
            const double rise = conductor - before;
            const double wanted = target - before;
            next = rise > 0.0 ? I * std::sqrt(std::min(wanted / rise, 4.0)) : 2.0 * I;
        }
        if (std::isfinite(f)) {
            previousI = I;
            previousF = f;
        }
        if (!(next > lo && next < hi)) {
            next = std::isfinite(hi) ? (lo + hi) / 2.0 : 2.0 * std::max(I, lo);
        }
        I = next;
    }
    // Not settled within the steps: the largest current that was seen to hold (or the one known
    // to lie below), never one between that was not tried.
    return best;
}

} // namespace kelvo
