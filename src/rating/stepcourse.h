#pragma once

// The course of a step of the current, shared by the step load and the emergency current: the
// share of its way to the steady state that a step has gone (the cable's attainment and the
// ground's share, on a grid of a quarter of an hour), how the parts of the temperatures share a
// change of the conductor's rise, and the course of a step whose losses follow the conductor's
// temperature. Internal to the transient units.

#include "model/data.h"
#include "rating/steadystates.h"
#include "rating/stepdrying.h"
#include "rating/transientmodel.h"
#include "rating/transientstudy.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace kelvo {

// The course of a step whose losses follow the conductor's temperature, on a grid of equal
// steps: y, the conductor's rise above its temperature without current theta0, starts at y1 and
// follows the changes of the loss (in K of the steady rise they would give) through the share r
// of the way that a step of the loss has gone at each grid point (r[k] at t_k, rMean[k] its
// mean over t_k .. t_k+1; r[0] = 0). The loss is x (beta + theta0 + y): x the self-heating of the
// current after the step, so that y ends at x (beta + theta0) / (1 - x), the steady state, when x
// is below 1, and runs away when it is not. The loss between two grid points is taken as a
// straight line (the new point implicitly). Returns the changes of the loss at the grid points
// (the first its jump when the current steps), fewer than r when y reaches yMax.
//
// Where the ground dries (dry), y is the moist part of the rise, and the dry zone adds to it: the
// boundary where the ground dries starts at its Start and moves with the changes of the loss
// through their ground's share (Point at t_k, Mean over t_k .. t_k+1) times PerRise, and the dry
// zone it gives at each grid point (TwoZoneGround::DryRiseForMoistTemperature) raises the conductor
// at once; the loss, and yMax, follow the whole rise.
struct DryingMarch {
    TwoZoneGround Zone;
    double Start = 0.0;   // degC
    double PerRise = 0.0; // K of the boundary per K of the conductor's moist rise
    const std::vector<double> *Point = nullptr;
    const std::vector<double> *Mean = nullptr;
};
std::vector<double> SelfHeatingCourse(const std::vector<double> &r,
                                      const std::vector<double> &rMean, double x, double beta,
                                      double theta0, double y1, double yMax,
                                      const DryingMarch *dry = nullptr);
// The same into dq (its storage kept); where `rises` is given and the ground does not dry, y - y1
// at each grid point reached as the march finds it (SelfHeatingResponse's sum, rounded otherwise).
void SelfHeatingCourse(const std::vector<double> &r, const std::vector<double> &rMean, double x,
                       double beta, double theta0, double y1, double yMax, const DryingMarch *dry,
                       std::vector<double> &dq, std::vector<double> *rises = nullptr);
// What the changes of the loss dq give at grid point n through the share r: y - y1 for the share
// the course was made with.
double SelfHeatingResponse(const std::vector<double> &dq, const std::vector<double> &r,
                           const std::vector<double> &rMean, std::size_t n);

// The course of a step is followed on a grid of a quarter of an hour.
inline constexpr std::int32_t StepsPerHour = 4;

// The share of its way to the steady state that a step has gone on the grid of a calculation, up
// to its last hour, as the cable network and the ground give it without the conductor's
// resistance change: the reach of the cable's own layers (its attainment), and the ground's
// share around it (the attainment times the ground's rise over its final rise). The ground's
// rise is the line source (GroundLineSource) of the studied cable and of every stepping source,
// each weighted with its losses. Both rise from 0 towards 1, and the ground's never passes the
// reach. The mean over each step of the grid comes from five points of it, the step split in four
// (Simpson).
//
// The line sources of a grid are kept in a table by their squared distances, so that the shapes
// of several circuits of one step (each cable the source of the others, one pair at the same two
// distances either way) take each from it once, and so are the courses of E1 they are made of
// (E1Courses: the same pair of cables in the next circuit lies at the same distances, the image
// of one line at the distance of another). A squared distance is taken to 40 bits (some 1e-12 of
// it): the same distance reached from other positions differs in its last bits. A line whose
// heat has not reached the point (d^2 / (4 delta t) above 40, where it gives less than 1e-19 of
// its settled rise) gives nothing there.
class LineTable {
public:
    // For `points` fine points t = dt, 2 dt, ... (and 0 first).
    LineTable(const TOmgeving &omgeving, std::size_t points, double dt);

    struct Line {
        double Settled = 0.0;
        std::size_t First = 0;   // the first point with heat (Points() where none has)
        std::vector<double> Now; // at the points from the first on
    };
    const Line &At(double d2, double dImage2);
    std::size_t Points() const { return m_points; }
    // What the lines' values and their courses of E1 take (bytes).
    std::size_t Bytes() const { return m_bytes + m_e1.Bytes(); }

private:
    const TOmgeving &m_omgeving;
    std::size_t m_points;
    double m_dt;
    std::map<std::pair<double, double>, Line> m_lines;
    E1Courses m_e1;
    std::size_t m_bytes = 0;
};

class StepShapes {
public:
    // `table`, where given, the line sources shared with other shapes of the same grid (it
    // outlives these).
    StepShapes(const TOmgeving &omgeving, const TCircuit &circuit, const TransientGegevens &G,
               const std::vector<StepSource> &sources, std::int32_t hours,
               LineTable *table = nullptr);
    // The fine points of a grid of `hours` hours, and their spacing (s).
    static std::size_t FinePoints(std::int32_t hours);
    static double FineStep();

    // The ground's share for the losses of a state (Wk of the studied cable, Wi of the sources),
    // up to grid step n.
    void Weigh(const SteadyState &weights, std::size_t n);

    std::size_t Steps() const { return m_steps; }
    const std::vector<double> &ReachPoint() const { return m_reachPoint; }
    const std::vector<double> &ReachMean() const { return m_reachMean; }
    const std::vector<double> &GroundPoint() const { return m_groundPoint; }
    const std::vector<double> &GroundMean() const { return m_groundMean; }

private:
    std::size_t m_steps;
    std::vector<double> m_reach; // at the fine points
    std::unique_ptr<LineTable> m_ownTable;
    std::vector<const LineTable::Line *> m_lines; // per source
    std::vector<double> m_reachPoint, m_reachMean, m_groundPoint, m_groundMean;
    // The last two weighings (the losses of a state, and up to which step): a step weighs the
    // rating's losses again and again.
    struct Weighing {
        std::vector<double> W;
        std::size_t n = 0;
        std::vector<double> point, mean;
    };
    // Carries the weighing w (settled: its losses' settled rise) on to grid step n.
    void Extend(Weighing &w, double settled, std::size_t n);
    std::array<Weighing, 2> m_weighed;
    std::size_t m_lastWeighed = 0;
    std::vector<double> m_fine; // working storage
    std::vector<double> m_w;    // the losses being weighed
};

// How the parts of the temperatures share a change of the conductor's rise: the ground's where
// the studied cable meets it (the rest is the conductor's above it) and the surface's above the
// ground.
struct StepShares {
    double Ground = 1.0;
    double Surface = 0.0;
    double Boundary = 0.0; // where the ground dries (SteadyState::Boundary)
};
// From the steady state s1 before the step to s2 after it, or, where there is none after, to the
// steady state whose rises that current's grow from (anchor), or, without a change, to the state
// without current s0.
StepShares SharesOf(const SteadyState &s0, const SteadyState &s1, const SteadyState &s2,
                    const SteadyState &anchor);

// One way a step may go from s1 to a state: the changes of the loss (SelfHeatingCourse) and what
// the shares need.
struct StepBranch {
    std::vector<double> dq;
    // The conductor's rise over the state before at each grid point as the march found it (where
    // the ground does not dry; empty elsewhere).
    std::vector<double> rise;
    std::vector<double> rPoint, rMean;           // the conductor's share of the way
    std::vector<double> groundPoint, groundMean; // the ground's, weighed with the branch's losses
    StepShares shares;
};

// The course of one step from s1 to the state s of a current on the grid up to step n: towards
// the steady state of that current, and, for a step up to a current above the permissible one,
// towards the state of the same current in the network as it is at the permissible current
// (SteadyStates::RatingNetwork, its ground weighed with the rating's losses), up to the steady
// state of the current and no further. Each point of the course is the hotter of the two: a step
// far above the rating in a duct ends where the duct's air is hot, but its first hours go as the
// network of the rating has them, and never cooler; so do those of a cable whose neighbours, at
// the same current, run away or heat it late through the ground.
struct StepCourse {
    std::vector<StepBranch> branches;
    // The state before the step without its dry zone, and the dry zone the course adds.
    SteadyState start;
    TwoZoneGround dry;
    double y1 = 0.0;
    // Where the branch of the rating's network stops: the steady state of the current (none
    // where it has none); every branch where CapsAll.
    double ConductorCap = std::numeric_limits<double>::infinity();
    double SurfaceCap = std::numeric_limits<double>::infinity();
    double GroundCap = std::numeric_limits<double>::infinity();
    bool CapsAll = false;
    // The grid points the course reaches before the conductor has run away (on every branch).
    std::size_t Length() const;
};
// yMax the rise above the state without current at which the conductor has run away. Where the
// ground dries (dry.Dries()), each branch follows the moist parts of the states (MoistPart) with
// the dry zone that its boundary gives at each moment (DryingMarch): the course starts at s1 and
// tends to s, the steady states with drying. Where `end` is given (a steady state of the current
// other than s, the one with drying where the states are those of moist ground), a step up stops
// at it on every branch.
StepCourse CourseOf(SteadyStates &states, StepShapes &shapes, const SteadyState &s1,
                    const SteadyState &s, std::size_t n, double yMax, const TwoZoneGround &dry = {},
                    const SteadyState *end = nullptr);
// The same into v, whose branches' storage is used again (a search follows many courses).
void CourseOf(SteadyStates &states, StepShapes &shapes, const SteadyState &s1, const SteadyState &s,
              std::size_t n, double yMax, const TwoZoneGround &dry, const SteadyState *end,
              StepCourse &v);

// The conductor and surface temperatures at grid step k of a course (k below Length()), and where
// the studied cable (its duct) meets the ground: of the branch whose conductor is the hotter.
struct StepPoint {
    double Conductor = 0.0;
    double Surface = 0.0;
    double Ground = 0.0;
};
StepPoint PointOf(const StepCourse &course, const StepShapes &shapes, std::size_t k);
// Whether the course v to the state s bounds, up to grid step n, the course of every smaller
// current I whose state grows from the same one as s does (SteadyStates::GrownAt): ending no
// hotter than (1 - lambda) times the state before plus lambda times v, lambda = (I / s.I)^2.
// There every branch follows the self-heating x alone, which grows with the square of the
// current, over shares of the way that stay as they are; the end of each step is then a series in
// x whose terms are nowhere negative (the state before at or above the one without current, the
// shares rising and at most 1, the mean over each step of the grid between its points), so
// convex in x, and the course of x = 0 never lies above the state before. Not where the ground
// dries or a branch stops at a steady state.
bool ScalesDown(const StepCourse &v, const SteadyState &s, std::size_t n);
// PointOf's conductor alone, where the ground does not dry without the ground's and the surface's
// sums (the conductor does not wait on them there).
double ConductorOf(const StepCourse &course, const StepShapes &shapes, std::size_t k);
// ConductorOf from the rises the march found (StepBranch::rise) where it has them, without a sum
// of its own: the same but for rounding (some 1e-13 of the rise).
double MarchedConductorOf(const StepCourse &course, const StepShapes &shapes, std::size_t k);

} // namespace kelvo
