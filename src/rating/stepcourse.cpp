#include "rating/stepcourse.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kelvo {

namespace {

// Each step of the grid is split in this many parts for the means over it.
constexpr std::int32_t SubPoints = 4;
static_assert(SubPoints == 4, "the means take five points of each step");

// Room for n values in v, grown by doubling: the courses of a search grow by a few grid steps at
// a time, and each size asked for anew would take new storage.
void Room(std::vector<double> &v, std::size_t n)
{
    if (v.capacity() < n) {
        v.reserve(std::max(n, 2 * v.capacity()));
    }
}

// The squared distances from the studied cable to each source, the first its own line source
// (from its surface), and to their images.
struct SourceDistances {
    std::vector<double> d2, dImage2;
};
SourceDistances DistancesOf(const TCircuit &circuit, const TransientGegevens &G,
                            const std::vector<StepSource> &sources)
{
    SourceDistances a;
    a.d2.push_back(G.De * G.De / 4.0);
    a.dImage2.push_back(4.0 * G.L * G.L);
    const double x = circuit.Xpos[G.k] / 1000.0;
    const double y = circuit.Depth[G.k] / 1000.0;
    for (const StepSource &b : sources) {
        a.d2.push_back((x - b.x) * (x - b.x) + (y - b.y) * (y - b.y));
        a.dImage2.push_back((x - b.x) * (x - b.x) + (y + b.y) * (y + b.y));
    }
    return a;
}

// The mean over one step of the grid from its five fine points.
double MeanOver(const double *f)
{
    return (f[0] + 4.0 * f[1] + 2.0 * f[2] + 4.0 * f[3] + f[4]) / 12.0;
}

// The values at the grid points and their means over each step of the grid.
void GridValues(const std::vector<double> &fine, std::vector<double> &point,
                std::vector<double> &mean)
{
    const std::size_t n = (fine.size() - 1) / SubPoints;
    point.assign(n + 1, 0.0);
    mean.assign(n + 1, 0.0);
    for (std::size_t k = 0; k <= n; ++k) {
        point[k] = fine[k * SubPoints];
        if (k < n) {
            mean[k] = MeanOver(&fine[k * SubPoints]);
        }
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The course of a step whose losses follow the conductor's temperature

std::vector<double> SelfHeatingCourse(const std::vector<double> &r,
                                      const std::vector<double> &rMean, double x, double beta,
                                      double theta0, double y1, double yMax, const DryingMarch *dry)
{
    std::vector<double> dq;
    SelfHeatingCourse(r, rMean, x, beta, theta0, y1, yMax, dry, dq);
    return dq;
}

void SelfHeatingCourse(const std::vector<double> &r, const std::vector<double> &rMean, double x,
                       double beta, double theta0, double y1, double yMax, const DryingMarch *dry,
                       std::vector<double> &dq, std::vector<double> *rises)
{
    Room(dq, r.size());
    dq.assign(r.size(), 0.0);
    if (rises != nullptr) {
        rises->clear();
    }
    if (r.empty()) {
        return;
    }
    if (rises != nullptr && dry == nullptr) {
        rises->push_back(0.0);
    }
    const std::size_t N = std::min(r.size() - 1, rMean.size());
    double yPrevious = y1;
    // The dry zone before the step: the loss that holds the state follows it too.
    double dryPrevious = dry != nullptr ? dry->Zone.DryRiseForMoistTemperature(dry->Start) : 0.0;
    dq[0] = x * (beta + theta0 + y1 + dryPrevious) - y1;
    const double self = rMean.empty() ? 0.0 : rMean[0];
    const double divisor = 1.0 - x * self;
    // Each point takes the means of the steps before it: the sums of every later point are
    // carried along, each change added to all of them as soon as it is known, in the same order
    // as point by point (y at n: y1 + dq[0] r[n] + dq[1] rMean[n-1] + ... + dq[n-1] rMean[1]),
    // which frees each sum from waiting on the one before.
    // Working storage kept from one course to the next.
    thread_local std::vector<double> sum;
    thread_local std::vector<double> groundSum;
    Room(sum, N + 1);
    sum.assign(N + 1, 0.0);
    groundSum.assign(dry != nullptr ? N + 1 : 0, 0.0);
    for (std::size_t n = 1; n <= N; ++n) {
        sum[n] = y1 + dq[0] * r[n];
    }
    if (dry != nullptr) {
        const std::vector<double> &gPoint = *dry->Point;
        for (std::size_t n = 1; n <= N; ++n) {
            groundSum[n] = dq[0] * gPoint[n];
        }
    }
    const auto carry = [N](std::vector<double> &into, const std::vector<double> &mean,
                           std::size_t j, double change) {
        double *a = into.data();
        const double *m = mean.data() - j;
        for (std::size_t n = j + 1; n <= N; ++n) {
            a[n] += change * m[n];
        }
    };
    for (std::size_t n = 1; n <= N; ++n) {
        const double y = sum[n];
        if (dry != nullptr) {
            // The boundary as the changes before the point leave it, and the dry zone it gives
            // with the point's own change.
            const std::vector<double> &gMean = *dry->Mean;
            const DriedPoint p =
                DriedStep(dry->Zone, x, self, dry->PerRise * gMean[0], y,
                          dry->Start + dry->PerRise * groundSum[n], yPrevious + dryPrevious);
            if (p.Away || !(p.Moist + p.Dry < yMax)) {
                dq.resize(n);
                return;
            }
            dq[n] = p.Change;
            yPrevious = p.Moist;
            dryPrevious = p.Dry;
            carry(sum, rMean, n, dq[n]);
            carry(groundSum, gMean, n, dq[n]);
            continue;
        }
        // The loss at the end of the step follows the temperature there.
        const double end = divisor > 0.0 ? (y - x * yPrevious * self) / divisor
                                         : std::numeric_limits<double>::infinity();
        if (!(end < yMax)) {
            dq.resize(n);
            return;
        }
        dq[n] = x * (end - yPrevious);
        yPrevious = end;
        if (rises != nullptr) {
            rises->push_back(end - y1);
        }
        carry(sum, rMean, n, dq[n]);
    }
}

double SelfHeatingResponse(const std::vector<double> &dq, const std::vector<double> &r,
                           const std::vector<double> &rMean, std::size_t n)
{
    if (dq.empty() || n >= r.size()) {
        return 0.0;
    }
    double s = dq[0] * r[n];
    for (std::size_t j = 1; j <= n && j < dq.size(); ++j) {
        s += dq[j] * rMean[n - j];
    }
    return s;
}

// ---------------------------------------------------------------------------------------------
// The shares of the way on the grid

LineTable::LineTable(const TOmgeving &omgeving, std::size_t points, double dt)
    : m_omgeving(omgeving), m_points(points), m_dt(dt), m_e1(omgeving.Warmtediffusiviteit, dt)
{
}

namespace {

// A squared distance to 40 bits.
double CanonicalSquaredDistance(double d2)
{
    if (!std::isfinite(d2) || d2 == 0.0) {
        return d2;
    }
    int exponent = 0;
    const double mantissa = std::frexp(d2, &exponent);
    return std::ldexp(std::round(std::ldexp(mantissa, 40)), exponent - 40);
}

} // namespace

const LineTable::Line &LineTable::At(double exactD2, double exactImage2)
{
    const double d2 = CanonicalSquaredDistance(exactD2);
    const double dImage2 = CanonicalSquaredDistance(exactImage2);
    const auto key = std::make_pair(d2, dImage2);
    if (const auto found = m_lines.find(key); found != m_lines.end()) {
        return found->second;
    }
    Line line;
    line.Settled = GroundLineSource(1.0, m_omgeving, d2, dImage2).Settled;
    // Before t = d^2 / (4 delta Silent) the heat has not come.
    constexpr double Silent = 40.0;
    const double delta = m_omgeving.Warmtediffusiviteit;
    const double arrives = delta > 0.0 ? d2 / (4.0 * delta * Silent) : 0.0;
    line.First = m_points;
    for (std::size_t m = 1; m < m_points; ++m) {
        if (m_dt * static_cast<double>(m) >= arrives) {
            line.First = m;
            break;
        }
    }
    line.Now = GroundLineSourceNow(m_omgeving, d2, dImage2, m_dt, line.First, m_points, &m_e1);
    m_bytes += line.Now.size() * sizeof(double);
    return m_lines.emplace(key, std::move(line)).first->second;
}

std::size_t StepShapes::FinePoints(std::int32_t hours)
{
    return static_cast<std::size_t>(std::max(hours, 0) * StepsPerHour) * SubPoints + 1;
}

double StepShapes::FineStep()
{
    return 3600.0 / (StepsPerHour * SubPoints);
}

StepShapes::StepShapes(const TOmgeving &omgeving, const TCircuit &circuit,
                       const TransientGegevens &G, const std::vector<StepSource> &sources,
                       std::int32_t hours, LineTable *table)
    : m_steps(static_cast<std::size_t>(std::max(hours, 0) * StepsPerHour))
{
    const std::size_t points = FinePoints(hours);
    const double dt = FineStep();
    if (table == nullptr || table->Points() != points) {
        m_ownTable = std::make_unique<LineTable>(omgeving, points, dt);
        table = m_ownTable.get();
    }
    const SourceDistances a = DistancesOf(circuit, G, sources);
    m_reach.assign(points, 0.0);
    for (std::size_t j = 0; j < a.d2.size(); ++j) {
        m_lines.push_back(&table->At(a.d2[j], a.dImage2[j]));
    }
    for (std::size_t m = 1; m < points; ++m) {
        const double t = dt * static_cast<double>(m);
        m_reach[m] = CableReach(t, G);
    }
    GridValues(m_reach, m_reachPoint, m_reachMean);
}

void StepShapes::Weigh(const SteadyState &weights, std::size_t n)
{
    n = std::min(n, m_steps);
    std::vector<double> &W = m_w;
    W.assign(m_lines.size(), 0.0);
    double settled = 0.0;
    for (std::size_t j = 0; j < W.size(); ++j) {
        const double w = j == 0 ? weights.Wk : j - 1 < weights.Wi.size() ? weights.Wi[j - 1] : 0.0;
        W[j] = w > 0.0 ? w : 0.0;
        settled += W[j] * m_lines[j]->Settled;
    }
    std::size_t at = m_weighed.size();
    for (std::size_t i = 0; i < m_weighed.size(); ++i) {
        if (m_weighed[i].W == W && !m_weighed[i].point.empty()) {
            at = i;
            break;
        }
    }
    if (at == m_weighed.size()) {
        // Kept in place of the older of the two.
        at = 1 - m_lastWeighed;
        Weighing &w = m_weighed[at];
        w.W = W;
        w.n = 0;
        w.point.clear();
        w.mean.clear();
    }
    m_lastWeighed = at;
    Weighing &w = m_weighed[at];
    if (w.point.empty() || w.n < n) {
        // Each grid step's values depend only on the fine points up to its end: a weighing kept
        // to an earlier step is carried on from there.
        Extend(w, settled, n);
    }
    m_groundPoint = w.point;
    m_groundMean = w.mean;
}

void StepShapes::Extend(Weighing &w, double settled, std::size_t n)
{
    const std::size_t from = w.point.empty() ? 0 : w.n;
    const std::size_t begin = from * SubPoints;
    const std::size_t points = n * SubPoints + 1;
    Room(m_fine, points - begin);
    m_fine.assign(points - begin, 0.0);
    for (std::size_t j = 0; j < w.W.size(); ++j) {
        if (w.W[j] == 0.0) {
            continue;
        }
        const LineTable::Line &line = *m_lines[j];
        for (std::size_t m = std::max(line.First, begin); m < points; ++m) {
            m_fine[m - begin] += w.W[j] * line.Now[m - line.First];
        }
    }
    for (std::size_t m = std::max<std::size_t>(begin, 1); m < points; ++m) {
        double &f = m_fine[m - begin];
        f = m_reach[m] * (settled > 0.0 ? std::clamp(f / settled, 0.0, 1.0) : 1.0);
    }
    Room(w.point, m_steps + 1);
    Room(w.mean, m_steps + 1);
    w.point.resize(n + 1, 0.0);
    w.mean.resize(n + 1, 0.0);
    for (std::size_t k = from; k <= n; ++k) {
        const double *f = &m_fine[k * SubPoints - begin];
        w.point[k] = f[0];
        w.mean[k] = k < n ? MeanOver(f) : 0.0;
    }
    w.n = n;
}

// ---------------------------------------------------------------------------------------------
// One step

StepShares SharesOf(const SteadyState &s0, const SteadyState &s1, const SteadyState &s2,
                    const SteadyState &anchor)
{
    StepShares a;
    for (const SteadyState *to : {s2.Solved ? &s2 : &anchor, &s0}) {
        const double change = to->Conductor - s1.Conductor;
        if (std::abs(change) > 1e-9) {
            a.Ground = (to->Ground - s1.Ground) / change;
            a.Surface = ((to->Surface - to->Ground) - (s1.Surface - s1.Ground)) / change;
            a.Boundary = (to->Boundary - s1.Boundary) / change;
            return a;
        }
    }
    return a;
}

std::size_t StepCourse::Length() const
{
    if (branches.empty()) {
        return 0;
    }
    // A branch stopped at the steady state of the current (the rating's, or every one where
    // CapsAll) runs on there.
    const bool capped = std::isfinite(ConductorCap);
    std::size_t n = std::numeric_limits<std::size_t>::max();
    for (const StepBranch &b : branches) {
        const bool stops = capped && (CapsAll || &b != &branches.front());
        n = std::min(n, stops ? b.rPoint.size() : b.dq.size());
    }
    return n;
}

namespace {

// The moist part of a state (MoistPart): the state itself where it has no dry zone, else in
// `part`.
const SteadyState &Moist(const SteadyState &s, SteadyState &part)
{
    if (s.Dry == 0.0) {
        return s;
    }
    part = MoistPart(s);
    return part;
}

// The branch of a step from s1 towards the state s (its rises those of anchor where s has no
// steady state), its ground weighed with the losses of `weights`.
void BranchOf(const SteadyStates &states, StepShapes &shapes, const SteadyState &s0,
              const SteadyState &s1, const SteadyState &s, const SteadyState &weights,
              const StepShares &shares, std::size_t n, double y1, double yMax,
              const TwoZoneGround &dry, StepBranch &b)
{
    b.shares = shares;
    shapes.Weigh(weights, n);
    // Room for the whole grid at once: the branch's storage serves the courses of later durations.
    const std::size_t grid = shapes.Steps() + 1;
    for (std::vector<double> *v :
         {&b.groundPoint, &b.groundMean, &b.rPoint, &b.rMean, &b.dq, &b.rise}) {
        Room(*v, std::max(grid, shapes.GroundPoint().size()));
    }
    b.groundPoint.assign(shapes.GroundPoint().begin(), shapes.GroundPoint().end());
    b.groundMean.assign(shapes.GroundMean().begin(), shapes.GroundMean().end());
    const double g = std::clamp(b.shares.Ground, 0.0, 1.0);
    const std::size_t points = std::min(n, shapes.Steps()) + 1;
    b.rPoint.assign(points, 0.0);
    b.rMean.assign(points, 0.0);
    for (std::size_t k = 0; k < points; ++k) {
        b.rPoint[k] = g * b.groundPoint[k] + (1.0 - g) * shapes.ReachPoint()[k];
        b.rMean[k] = g * b.groundMean[k] + (1.0 - g) * shapes.ReachMean()[k];
    }
    b.rise.clear();
    if (s.I == s1.I) {
        // No change of current: the loss stays as it was.
        b.dq.assign(points, 0.0);
        return;
    }
    if (dry.Dries()) {
        const DryingMarch march{dry, s1.Boundary, b.shares.Boundary, &b.groundPoint, &b.groundMean};
        SelfHeatingCourse(b.rPoint, b.rMean, s.x, states.Beta(), s0.Conductor, y1, yMax, &march,
                          b.dq);
        return;
    }
    SelfHeatingCourse(b.rPoint, b.rMean, s.x, states.Beta(), s0.Conductor, y1, yMax, nullptr, b.dq,
                      &b.rise);
}

} // namespace

StepCourse CourseOf(SteadyStates &states, StepShapes &shapes, const SteadyState &s1,
                    const SteadyState &s, std::size_t n, double yMax, const TwoZoneGround &dry,
                    const SteadyState *end)
{
    StepCourse v;
    CourseOf(states, shapes, s1, s, n, yMax, dry, end, v);
    return v;
}

void CourseOf(SteadyStates &states, StepShapes &shapes, const SteadyState &s1, const SteadyState &s,
              std::size_t n, double yMax, const TwoZoneGround &dry, const SteadyState *end,
              StepCourse &v)
{
    const SteadyState &stop = end != nullptr ? *end : s;
    // Everything starts afresh; the storage of the branches and of the state before is used again.
    v.ConductorCap = std::numeric_limits<double>::infinity();
    v.SurfaceCap = v.ConductorCap;
    v.GroundCap = v.ConductorCap;
    v.CapsAll = false;
    std::size_t used = 0;
    const auto next = [&]() -> StepBranch & {
        if (used == v.branches.size()) {
            v.branches.emplace_back();
        }
        return v.branches[used++];
    };
    v.dry = dry;
    // The parts of the states that follow the losses (the whole states where the ground does not
    // dry): the dry zone comes on top as the course's own boundary gives it.
    SteadyState zero, to, anchor, rating;
    const SteadyState &s0 = Moist(states.Zero(), zero);
    v.start = Moist(s1, to);
    v.y1 = v.start.Conductor - s0.Conductor;
    // The losses of the larger current weight the ground's share.
    const StepShares shares = SharesOf(s0, v.start, Moist(s, to), Moist(states.Anchor(s), anchor));
    BranchOf(states, shapes, s0, v.start, s, s.I >= s1.I ? s : s1, shares, n, v.y1, yMax, dry,
             next());
    if (s.I > s1.I && s.I > states.RatingCurrent()) {
        const SteadyState sN = states.RatingNetwork(s.I);
        if (sN.Solved || sN.RunsAway) {
            // The network's own shares and losses: those of its rises, whatever the state before
            // had, and the losses of the rating, whose proportions it keeps (and with them the
            // ground's share they weigh). Also where the
            // steady state of the current has the larger self-heating: hot neighbours that run
            // away there give it a ground's share that comes late, while the first hours go as
            // the network of the rating has them.
            const SteadyState &sR = Moist(states.Rating(), rating);
            BranchOf(states, shapes, s0, v.start, sN, sR, SharesOf(s0, s0, sR, sR), n, v.y1, yMax,
                     dry, next());
            if (stop.Solved) {
                v.ConductorCap = stop.Conductor;
                v.SurfaceCap = stop.Surface;
                v.GroundCap = stop.Ground;
            }
        }
    }
    if (end != nullptr && end->Solved && s.I > s1.I) {
        v.ConductorCap = end->Conductor;
        v.SurfaceCap = end->Surface;
        v.GroundCap = end->Ground;
        v.CapsAll = true;
    }
    v.branches.resize(used);
}

namespace {

// What a branch's changes of the loss give at grid point k through the conductor's share, the
// ground's and the cable's own (SelfHeatingResponse of each), the three sums taken side by side.
struct ThreeResponses {
    double all = 0.0;
    double ground = 0.0;
    double own = 0.0;
};
ThreeResponses ResponsesOf(const StepBranch &b, const StepShapes &shapes, std::size_t k)
{
    const std::vector<double> &dq = b.dq;
    ThreeResponses a;
    const std::size_t size =
        std::min({b.rPoint.size(), b.groundPoint.size(), shapes.ReachPoint().size()});
    if (dq.empty() || k >= size) {
        // As each on its own would give it.
        a.all = SelfHeatingResponse(dq, b.rPoint, b.rMean, k);
        a.ground = SelfHeatingResponse(dq, b.groundPoint, b.groundMean, k);
        a.own = SelfHeatingResponse(dq, shapes.ReachPoint(), shapes.ReachMean(), k);
        return a;
    }
    const double *rMean = b.rMean.data();
    const double *gMean = b.groundMean.data();
    const double *oMean = shapes.ReachMean().data();
    double all = dq[0] * b.rPoint[k];
    double ground = dq[0] * b.groundPoint[k];
    double own = dq[0] * shapes.ReachPoint()[k];
    const std::size_t last = std::min(k, dq.size() - 1);
    for (std::size_t j = 1; j <= last; ++j) {
        all += dq[j] * rMean[k - j];
        ground += dq[j] * gMean[k - j];
        own += dq[j] * oMean[k - j];
    }
    a.all = all;
    a.ground = ground;
    a.own = own;
    return a;
}

} // namespace

StepPoint PointOf(const StepCourse &course, const StepShapes &shapes, std::size_t k)
{
    const SteadyState &s1 = course.start;
    StepPoint hottest;
    bool first = true;
    for (const StepBranch &b : course.branches) {
        const bool rating = course.CapsAll || &b != &course.branches.front();
        if (rating && k >= b.dq.size()) {
            // Past the limit of running away, stopped at the steady state.
            if (first || course.ConductorCap > hottest.Conductor) {
                hottest = {course.ConductorCap, course.SurfaceCap, course.GroundCap};
                first = false;
            }
            continue;
        }
        const ThreeResponses three = ResponsesOf(b, shapes, k);
        const double all = three.all;
        const double ground = three.ground;
        const double own = three.own;
        StepPoint p{s1.Conductor + all,
                    s1.Surface + b.shares.Ground * ground + b.shares.Surface * own,
                    s1.Ground + b.shares.Ground * ground};
        if (course.dry.Dries()) {
            AddDryZone(course.dry, s1.Boundary + b.shares.Boundary * ground, p);
        }
        if (rating) {
            p.Conductor = std::min(p.Conductor, course.ConductorCap);
            p.Surface = std::min(p.Surface, course.SurfaceCap);
            p.Ground = std::min(p.Ground, course.GroundCap);
        }
        if (first || p.Conductor > hottest.Conductor) {
            hottest = p;
            first = false;
        }
    }
    return hottest;
}

bool ScalesDown(const StepCourse &v, const SteadyState &s, std::size_t n)
{
    if (!s.RunsAway || v.dry.Dries() || v.CapsAll || std::isfinite(v.ConductorCap) ||
        !(v.y1 >= 0.0) || v.branches.empty()) {
        return false;
    }
    for (const StepBranch &b : v.branches) {
        if (b.rPoint.empty()) {
            return false;
        }
        const std::size_t last = std::min(n, b.rPoint.size() - 1);
        if (last == 0) {
            continue;
        }
        if (b.rMean.size() < last || !(b.rMean[0] >= 0.0)) {
            return false;
        }
        for (std::size_t i = 1; i <= last; ++i) {
            if (!(b.rPoint[i] <= 1.0) || !(b.rPoint[i] >= b.rMean[i - 1]) ||
                (i >= 2 && !(b.rMean[i - 1] >= b.rMean[i - 2]))) {
                return false;
            }
        }
    }
    return true;
}

namespace {

// Whether a branch of the course gives its own conductor at grid step k: the branch towards the
// steady state of the current always, one that stops at that steady state (the rating's network's,
// or every one where CapsAll) until the point where it runs away; past it the branch stays there.
bool FollowsAt(const StepCourse &course, const StepBranch &b, std::size_t k)
{
    const bool stops = course.CapsAll || &b != &course.branches.front();
    return !stops || k < b.dq.size();
}

// The hottest conductor of the branches at grid step k: of each branch that follows its own
// course there the state before plus `rise(b)`, no hotter than the steady state of the current
// where the branch stops at it; of each other that steady state.
template <typename Rise>
double HottestConductorOf(const StepCourse &course, std::size_t k, const Rise &rise)
{
    double hottest = 0.0;
    bool first = true;
    for (const StepBranch &b : course.branches) {
        const bool stops = course.CapsAll || &b != &course.branches.front();
        double conductor = course.ConductorCap;
        if (FollowsAt(course, b, k)) {
            conductor = course.start.Conductor + rise(b);
            if (stops) {
                conductor = std::min(conductor, course.ConductorCap);
            }
        }
        if (first || conductor > hottest) {
            hottest = conductor;
            first = false;
        }
    }
    return hottest;
}

} // namespace

double ConductorOf(const StepCourse &course, const StepShapes &shapes, std::size_t k)
{
    if (course.dry.Dries()) {
        return PointOf(course, shapes, k).Conductor;
    }
    // The sum ResponsesOf takes for the whole share, in the same order.
    return HottestConductorOf(course, k, [k](const StepBranch &b) {
        return SelfHeatingResponse(b.dq, b.rPoint, b.rMean, k);
    });
}

double MarchedConductorOf(const StepCourse &course, const StepShapes &shapes, std::size_t k)
{
    if (course.dry.Dries()) {
        return ConductorOf(course, shapes, k);
    }
    for (const StepBranch &b : course.branches) {
        if (FollowsAt(course, b, k) && k >= b.rise.size()) {
            return ConductorOf(course, shapes, k);
        }
    }
    return HottestConductorOf(course, k, [k](const StepBranch &b) { return b.rise[k]; });
}

} // namespace kelvo
