#include "networkstep.h"

#include "model/netutils.h"
#include "rating/berekenen.h"
#include "rating/transientmodel.h"
#include "rating/transientstudy.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace kelvo::networkstep {

namespace {

// The grid of the march: 1/20 h, coarser for a long step (at most MarchPoints points): its first
// hours, where the conductor warms fast, come with currents little above the rating.
constexpr std::int32_t StepsPerHour = 20;
constexpr std::int32_t MarchPoints = 960;
// A rise of a conductor beyond this has run away.
constexpr double RunawayRise = 1e4;

std::vector<TCircuit *> CableCircuits(TOmgeving &o)
{
    std::vector<TCircuit *> list;
    for (TCircuit *c : o.CircuitList) {
        if (c != nullptr && IsTransientCable(*c)) {
            list.push_back(c);
        }
    }
    return list;
}

using Unit = CableUnit;

// The conductor of each unit's cable and its surface (where it meets the ground) with the
// circuits at the currents given; and where asked, its serving and the losses that follow its
// current (of three cables in one duct the three).
bool TemperaturesAt(SolverContext &solver, TOmgeving &o, const std::vector<TCircuit *> &circuits,
                    const std::vector<Unit> &units, const std::vector<double> &currents,
                    std::vector<double> &conductor, std::vector<double> &surface,
                    std::vector<double> *serving = nullptr, std::vector<double> *losses = nullptr)
{
    for (std::size_t j = 0; j < circuits.size(); ++j) {
        circuits[j]->Stroom = currents[j];
    }
    o.GelijkbelasteCircuits = false;
    if (BerekenTemperaturen(solver, o, false, 1.0) != BerekenUitkomst::Opgelost) {
        return false;
    }
    conductor.assign(units.size(), 0.0);
    surface.assign(units.size(), 0.0);
    if (serving != nullptr) {
        serving->assign(units.size(), 0.0);
    }
    if (losses != nullptr) {
        losses->assign(units.size(), 0.0);
    }
    for (std::size_t u = 0; u < units.size(); ++u) {
        const TCircuit &c = *circuits[units[u].circuit];
        const std::int32_t k = units[u].k;
        const bool pipe = c.Kabeltype->SheConfig == scPipeType;
        conductor[u] = c.ThetaCond[k];
        surface[u] = c.Buis.CableInDuct && !pipe ? c.ThetaDuct[k] : c.ThetaServ[k];
        if (serving != nullptr) {
            (*serving)[u] = c.ThetaServ[k];
        }
        if (losses != nullptr) {
            (*losses)[u] = FollowingLossesOf(c, AllInOneDuct(c) ? 0 : k);
        }
        if (!std::isfinite(conductor[u]) || !std::isfinite(surface[u])) {
            return false;
        }
    }
    return true;
}

// A line of heat in the ground: its squared distances to the cable it heats and that cable's
// image, its losses at the rating, and the circuit it belongs to.
struct Line {
    double d2 = 0.0;
    double dImage2 = 0.0;
    double W = 0.0;
    std::size_t owner = 0;
};

// The unit of cable `cable` of circuit i (0: the circuit's one line).
std::size_t UnitOf(const std::vector<Unit> &units, std::size_t i, std::int32_t cable)
{
    for (std::size_t u = 0; u < units.size(); ++u) {
        if (units[u].circuit == i && (cable == 0 || units[u].k == cable)) {
            return u;
        }
    }
    return 0;
}

// The lines that heat the cable of unit u: its own from its surface (of three cables in one duct
// the three together), every other cable (or circuit of one line) where it lies, each owned by
// the unit whose losses it carries.
std::vector<Line> LinesAt(const std::vector<TCircuit *> &circuits, const std::vector<Unit> &units,
                          std::size_t u, const TransientGegevens &G)
{
    const std::size_t j = units[u].circuit;
    const TCircuit &target = *circuits[j];
    const std::int32_t k = G.k;
    std::vector<Line> lines;
    const double x = target.Xpos[k] / 1000.0;
    const double y = target.Depth[k] / 1000.0;
    lines.push_back({G.De * G.De / 4.0, 4.0 * G.L * G.L,
                     FollowingLossesOf(target, AllInOneDuct(target) ? 0 : k), u});
    for (std::size_t i = 0; i < circuits.size(); ++i) {
        const TCircuit &c = *circuits[i];
        const bool one = IsThreeCore(c) || AllInOneDuct(c);
        for (std::int32_t cable = one ? 0 : 1; cable <= (one ? 0 : 3); ++cable) {
            if (i == j && (one || cable == k)) {
                continue;
            }
            const double xi = c.Xpos[cable] / 1000.0;
            const double yi = c.Depth[cable] / 1000.0;
            lines.push_back({(x - xi) * (x - xi) + (y - yi) * (y - yi),
                             (x - xi) * (x - xi) + (y + yi) * (y + yi),
                             FollowingLossesOf(c, one ? (IsThreeCore(c) ? 1 : 0) : cable),
                             UnitOf(units, i, SeparateCables(c) ? cable : 0)});
        }
    }
    return lines;
}

// Heat sources held at their temperature give off, through the step, what they gave off in the
// state before it (the cables' heat reaches them, and comes back, only after days): while it
// lives each keeps that output (KeptSourceHeat), found with the circuits that step at `before`
// and the others at the currents of their ratings or their locked currents.
class SourcesAsBefore {
public:
    SourcesAsBefore(SolverContext &solver, TOmgeving &o, TCircuit &circuit, double before,
                    bool together, bool on)
    {
        for (TCircuit *c : on ? o.CircuitList : std::vector<TCircuit *>{}) {
            if (c != nullptr && c->Kabeltype && c->Kabeltype->n_cond == 0 &&
                !c->bWarmteBronWarmte && !IsMeetpunt(*c) && std::isnan(c->KeptSourceHeat)) {
                m_sources.push_back(c);
            }
        }
        if (m_sources.empty()) {
            return;
        }
        const bool equal = o.GelijkbelasteCircuits;
        BerekenMaximaleStroomVan(solver, o, circuit, 1.0);
        std::vector<std::pair<TCircuit *, double>> currents;
        for (TCircuit *c : CableCircuits(o)) {
            currents.emplace_back(c, c->Stroom);
            c->Stroom = together || c == &circuit ? before : c->Current_runtime;
        }
        o.GelijkbelasteCircuits = false;
        const bool solved = BerekenTemperaturen(solver, o, false, 1.0) == BerekenUitkomst::Opgelost;
        o.GelijkbelasteCircuits = equal;
        for (const auto &[c, current] : currents) {
            c->Stroom = current;
        }
        for (TCircuit *c : m_sources) {
            if (solved && std::isfinite(c->HeldSourceHeat)) {
                c->KeptSourceHeat = c->HeldSourceHeat;
            }
        }
    }
    ~SourcesAsBefore()
    {
        for (TCircuit *c : m_sources) {
            c->KeptSourceHeat = std::numeric_limits<double>::quiet_NaN();
        }
    }
    SourcesAsBefore(const SourcesAsBefore &) = delete;
    SourcesAsBefore &operator=(const SourcesAsBefore &) = delete;

private:
    std::vector<TCircuit *> m_sources;
};

} // namespace

bool SeparateCables(const TCircuit &c)
{
    return !IsThreeCore(c) && !AllInOneDuct(c) && c.Kabeltype->SheConfig != scPipeType;
}

bool SolveLinear(std::vector<double> A, std::vector<double> &b)
{
    const std::size_t n = b.size();
    for (std::size_t col = 0; col < n; ++col) {
        std::size_t pivot = col;
        for (std::size_t r = col + 1; r < n; ++r) {
            if (std::abs(A[r * n + col]) > std::abs(A[pivot * n + col])) {
                pivot = r;
            }
        }
        if (!(std::abs(A[pivot * n + col]) > 0.0)) {
            return false;
        }
        if (pivot != col) {
            for (std::size_t c = 0; c < n; ++c) {
                std::swap(A[col * n + c], A[pivot * n + c]);
            }
            std::swap(b[col], b[pivot]);
        }
        for (std::size_t r = col + 1; r < n; ++r) {
            const double f = A[r * n + col] / A[col * n + col];
            for (std::size_t c = col; c < n; ++c) {
                A[r * n + c] -= f * A[col * n + c];
            }
            b[r] -= f * b[col];
        }
    }
    for (std::size_t col = n; col-- > 0;) {
        for (std::size_t c = col + 1; c < n; ++c) {
            b[col] -= A[col * n + c] * b[c];
        }
        b[col] /= A[col * n + col];
    }
    return true;
}

RatingNetworkStep::RatingNetworkStep(SolverContext &solver, TOmgeving &o, TCircuit &circuit,
                                     double before, std::int32_t hours, bool keepSources)
{
    const bool equal = o.GelijkbelasteCircuits;
    const bool together = StepTogether(o);
    const std::vector<TCircuit *> circuits = CableCircuits(o);
    const std::size_t n = circuits.size();
    const auto studied = std::find(circuits.begin(), circuits.end(), &circuit);
    if (studied == circuits.end()) {
        m_problem = "not a cable circuit of the list";
        return;
    }
    m_studied = static_cast<std::size_t>(studied - circuits.begin());
    const SourcesAsBefore sources(solver, o, circuit, before, together, keepSources);
    // Each circuit's network and losses at the ratings, of each cable followed: the studied
    // circuit's lock ignored, every other circuit at its locked current where it has one.
    std::vector<TransientGegevens> G;
    for (std::size_t j = 0; j < n; ++j) {
        DynamischContext context;
        TransientGegevens hottest;
        if (!TransientVoorbereiding(solver, context, o, *circuits[j], hottest, 0, &circuit)) {
            m_problem = "no preparation";
            return;
        }
        if (!SeparateCables(*circuits[j])) {
            m_units.push_back({j, hottest.k});
            G.push_back(hottest);
            continue;
        }
        for (std::int32_t k = 1; k <= 3; ++k) {
            TransientGegevens own;
            if (!GegevensAtRating(context, o, *circuits[j], own, k)) {
                m_problem = "no preparation";
                return;
            }
            m_units.push_back({j, k});
            G.push_back(own);
        }
    }
    const std::size_t units = m_units.size();
    std::vector<std::vector<Line>> lines(units);
    for (std::size_t u = 0; u < units; ++u) {
        lines[u] = LinesAt(circuits, m_units, u, G[u]);
    }
    std::vector<double> rated(n), zero(n, 0.0), start(n);
    for (std::size_t u = 0; u < units; ++u) {
        const std::size_t j = m_units[u].circuit;
        rated[j] = G[u].I_R;
        const bool steps = together || j == m_studied;
        start[j] = steps ? before : rated[j];
    }
    // Where the studied circuit steps alone, each circuit alone at its rating (the others without
    // current): what its heat gives every cable in the steady state, to which the line sources'
    // shares of the ground's rise are held. (Where all step together, the state before is the
    // ratings' scaled alike, and the shares at the ratings hold it.)
    const bool calibrate = n > 1 && !together;
    std::vector<std::vector<double>> surfaceAlone(n);
    std::vector<std::vector<double>> lossesAlone(n);
    bool aloneOk = true;
    for (std::size_t i = 0; i < n && calibrate && aloneOk; ++i) {
        std::vector<double> currents(n, 0.0);
        std::vector<double> conductor;
        currents[i] = rated[i];
        aloneOk = TemperaturesAt(solver, o, circuits, m_units, currents, conductor, surfaceAlone[i],
                                 nullptr, &lossesAlone[i]);
    }
    std::vector<double> thetaR, surfaceR, theta0, surface0, theta1, surface1, serving1, lossesR;
    const bool ok =
        aloneOk &&
        TemperaturesAt(solver, o, circuits, m_units, rated, thetaR, surfaceR, nullptr, &lossesR) &&
        TemperaturesAt(solver, o, circuits, m_units, zero, theta0, surface0) &&
        TemperaturesAt(solver, o, circuits, m_units, start, theta1, surface1, &serving1);
    o.GelijkbelasteCircuits = equal;
    if (!ok) {
        m_problem = "no steady state";
        return;
    }
    // A duct's medium holds the air it had before the step as the program's network does.
    for (std::size_t u = 0; u < units; ++u) {
        G[u] = WithMediumBefore(G[u], o, *circuits[m_units[u].circuit], serving1[u], surface1[u]);
    }
    m_circuits.resize(n);
    for (std::size_t j = 0; j < n; ++j) {
        StepCircuit &c = m_circuits[j];
        c.Circuit = circuits[j];
        c.Name = circuits[j]->Naam;
        c.Steps = together || j == m_studied;
        c.Permissible = rated[j];
        c.AtRating = -std::numeric_limits<double>::infinity();
        c.Before = -std::numeric_limits<double>::infinity();
    }
    m_beta.resize(units);
    m_theta0 = theta0;
    m_thetaR = thetaR;
    m_y1.resize(units);
    m_yR.resize(units);
    for (std::size_t u = 0; u < units; ++u) {
        StepCircuit &c = m_circuits[m_units[u].circuit];
        // The circuit's hottest cable at the rating and before the step; without current the
        // one hottest at the rating.
        if (thetaR[u] > c.AtRating) {
            c.AtRating = thetaR[u];
            c.WithoutCurrent = theta0[u];
        }
        c.Before = std::max(c.Before, theta1[u]);
        m_beta[u] = ConductorBeta(*c.Circuit);
        if (m_units[u].circuit == m_studied) {
            m_studiedBeta = m_beta[u];
        }
        m_y1[u] = theta1[u] - theta0[u];
        m_yR[u] = thetaR[u] - theta0[u];
        if (!(m_yR[u] > 0.0)) {
            m_problem = "no rise at the rating of " + c.Name;
            return;
        }
    }
    for (StepCircuit &c : m_circuits) {
        c.Limit = std::max(static_cast<double>(c.Circuit->ThetaCondMax), c.AtRating);
    }
    // The responses to a unit step of the losses (1: those of the rating), at the grid's points:
    // the cable's own network takes the rise inside it, and passes the ground's on as it reaches.
    const std::int32_t perHour = std::clamp(MarchPoints / std::max(hours, 1), 4, StepsPerHour);
    m_points = static_cast<std::size_t>(hours * perHour);
    m_hours = hours;
    const double dt = 3600.0 / perHour;
    const std::size_t stride = m_points + 1;
    m_U.assign(units * units * stride, 0.0);
    // The settled responses: what the losses of the state before give.
    std::vector<double> settledU(units * units, 0.0);
    for (std::size_t j = 0; j < units; ++j) {
        const double groundR = surfaceR[j] - surface0[j];
        const double insideR = m_yR[j] - groundR;
        double settled = 0.0;
        for (const Line &l : lines[j]) {
            settled += l.W * GroundLineSource(1.0, o, l.d2, l.dImage2).Settled;
        }
        if (!(settled > 0.0)) {
            m_problem = "no ground around " + m_circuits[m_units[j].circuit].Name;
            return;
        }
        // The line sources share the ground's rise at the ratings out between the cables whose
        // heat makes it; where the steady state shares it otherwise (a neighbour's heat reaching
        // this cable through ducts, a bank or a filling that the line sources do not see), each
        // circuit's share is held to what its heat alone gives this cable in the steady state.
        // Shared as the lines have it, a hot neighbour took more of the rise before the step
        // than it gives, the losses that hold that state came out too small for the studied
        // circuit and too large for the neighbour, and the step overheated the one and cooled
        // the other.
        std::vector<double> lineShare(units, 0.0);
        for (const Line &l : lines[j]) {
            lineShare[l.owner] +=
                groundR * l.W * GroundLineSource(1.0, o, l.d2, l.dImage2).Settled / settled;
        }
        std::vector<double> scale(n, 1.0);
        for (std::size_t i = 0; i < n && calibrate; ++i) {
            double byLines = 0.0;
            for (std::size_t v = 0; v < units; ++v) {
                if (m_units[v].circuit == i) {
                    byLines += lineShare[v] * lossesAlone[i][v] / lossesR[v];
                }
            }
            // Where this cable meets the ground (its duct's outside), whose rise the ground's
            // heat alone makes: inside it, a duct's air is cooler with less heat.
            const double alone = surfaceAlone[i][j] - surface0[j];
            const double f = alone / byLines;
            if (byLines > 0.0 && std::isfinite(f) && f > 0.2 && f < 5.0) {
                scale[i] = f;
            }
        }
        settledU[j * units + j] += insideR;
        for (std::size_t v = 0; v < units; ++v) {
            settledU[j * units + v] += lineShare[v] * scale[m_units[v].circuit];
        }
        for (std::size_t m = 1; m <= m_points; ++m) {
            const double t = dt * static_cast<double>(m);
            const double cable = CableReach(t, G[j]);
            m_U[(j * units + j) * stride + m] += insideR * cable;
            for (const Line &l : lines[j]) {
                m_U[(j * units + l.owner) * stride + m] +=
                    scale[m_units[l.owner].circuit] * groundR * cable * l.W *
                    GroundLineSource(t, o, l.d2, l.dImage2).Now / settled;
            }
        }
    }
    // The losses that hold the state before: those whose settled responses give its rises (where
    // the network at the rating is not that of the state before, a duct's air cooler there, the
    // step to the permissible current still ends at the rating).
    m_lossBefore = m_y1;
    if (!SolveLinear(settledU, m_lossBefore)) {
        m_problem = "no losses that hold the state before";
    }
}

std::vector<double> RatingNetworkStep::ConductorsAfter(double after) const
{
    return March(std::vector<double>(m_points, after), false);
}

std::vector<double> RatingNetworkStep::PeaksUnder(const std::vector<double> &hourly) const
{
    if (hourly.empty() || m_points % hourly.size() != 0) {
        return std::vector<double>(m_circuits.size(), std::numeric_limits<double>::quiet_NaN());
    }
    const std::size_t perHour = m_points / hourly.size();
    std::vector<double> currents(m_points);
    for (std::size_t m = 0; m < m_points; ++m) {
        currents[m] = hourly[m / perHour];
    }
    return March(currents, true);
}

std::vector<std::vector<double>> RatingNetworkStep::CableCourses(double after) const
{
    std::vector<std::vector<double>> courses;
    March(std::vector<double>(m_points, after), false, &courses);
    return courses;
}

std::vector<double> RatingNetworkStep::March(const std::vector<double> &currents, bool peaks,
                                             std::vector<std::vector<double>> *courses) const
{
    const std::size_t circuits = m_circuits.size();
    if (!Ok()) {
        return std::vector<double>(circuits, std::numeric_limits<double>::quiet_NaN());
    }
    const std::size_t n = m_units.size();
    const std::size_t stride = m_points + 1;
    // Each cable's losses per unit of those of its rating, at its conductor's rise.
    std::vector<double> square(n);
    std::vector<double> previousLoss = m_lossBefore;
    const auto setCurrents = [&](std::size_t m) {
        for (std::size_t i = 0; i < n; ++i) {
            const StepCircuit &c = m_circuits[m_units[i].circuit];
            const double current = c.Steps ? currents[m] : c.Permissible;
            square[i] = (current / c.Permissible) * (current / c.Permissible);
        }
    };
    const auto lossAt = [&](std::size_t i, double rise) {
        return square[i] * (m_beta[i] + m_theta0[i] + rise) / (m_beta[i] + m_thetaR[i]);
    };
    // The march: the losses over each step of the grid follow each conductor at its middle.
    std::vector<std::vector<double>> dm(n); // per circuit, the change of its losses per step
    std::vector<double> y = m_y1;
    std::vector<double> yPrevious = m_y1;
    std::vector<double> highest = m_y1;
    std::vector<double> base(n), yEnd(n), loss(n);
    const std::size_t perHour = m_points / static_cast<std::size_t>(std::max(m_hours, 1));
    const auto record = [&](const std::vector<double> &rises) {
        if (courses != nullptr) {
            courses->resize(n);
            for (std::size_t j = 0; j < n; ++j) {
                (*courses)[j].push_back(m_theta0[j] + rises[j]);
            }
        }
    };
    record(m_y1);
    for (std::size_t m = 0; m < m_points; ++m) {
        setCurrents(m);
        const bool changed = m > 0 && currents[m] != currents[m - 1];
        // What the changes of the steps before give at the end of this one.
        for (std::size_t j = 0; j < n; ++j) {
            base[j] = m_y1[j];
            for (std::size_t i = 0; i < n; ++i) {
                const double *U = &m_U[(j * n + i) * stride];
                for (std::size_t q = 0; q < dm[i].size(); ++q) {
                    base[j] += dm[i][q] * U[m + 1 - q];
                }
            }
        }
        for (std::size_t i = 0; i < n; ++i) {
            const double slope = m > 0 && !changed ? y[i] - yPrevious[i] : 0.0;
            loss[i] = lossAt(i, y[i] + slope / 2.0);
        }
        // Twice more with the middle of the step as the losses before give it.
        for (std::int32_t pass = 0; pass < 3; ++pass) {
            for (std::size_t j = 0; j < n; ++j) {
                yEnd[j] = base[j];
                for (std::size_t i = 0; i < n; ++i) {
                    yEnd[j] += (loss[i] - previousLoss[i]) * m_U[(j * n + i) * stride + 1];
                }
            }
            if (pass < 2) {
                for (std::size_t i = 0; i < n; ++i) {
                    loss[i] = lossAt(i, (y[i] + yEnd[i]) / 2.0);
                }
            }
        }
        for (std::size_t i = 0; i < n; ++i) {
            dm[i].push_back(loss[i] - previousLoss[i]);
            previousLoss[i] = loss[i];
            if (!(yEnd[i] < RunawayRise)) {
                return std::vector<double>(circuits, std::numeric_limits<double>::infinity());
            }
            highest[i] = std::max(highest[i], yEnd[i]);
        }
        yPrevious = y;
        y = yEnd;
        if ((m + 1) % perHour == 0) {
            record(y);
        }
    }
    // Of each circuit its hottest cable.
    std::vector<double> ends(circuits, -std::numeric_limits<double>::infinity());
    for (std::size_t j = 0; j < n; ++j) {
        double &end = ends[m_units[j].circuit];
        end = std::max(end, m_theta0[j] + (peaks ? highest[j] : y[j]));
    }
    return ends;
}

double RatingNetworkStep::ConductorAfter(double after) const
{
    return ConductorsAfter(after)[m_studied];
}

double RatingNetworkStep::EmergencyCurrent(std::size_t *governing) const
{
    if (!Ok()) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    // How far the circuit that passes its limit most lies above it (below: negative).
    const auto over = [&](double after, std::size_t *worst) {
        const std::vector<double> ends = ConductorsAfter(after);
        double most = -std::numeric_limits<double>::infinity();
        // Of circuits that end alike (mirror images of each other, to the 0.1 mK their steady
        // states are solved to) the first of the list.
        for (std::size_t j = 0; j < ends.size(); ++j) {
            const double d = ends[j] - m_circuits[j].Limit;
            if (!(d <= most + 1e-4)) {
                most = d;
                if (worst != nullptr) {
                    *worst = j;
                }
            }
        }
        return most;
    };
    double lo = Permissible();
    double hi = 2.0 * lo;
    while (over(hi, nullptr) < 0.0 && hi < 1e3 * Permissible()) {
        lo = hi;
        hi *= 2.0;
    }
    while (hi - lo > 1e-5 * hi) {
        const double mid = (lo + hi) / 2.0;
        (over(mid, nullptr) < 0.0 ? lo : hi) = mid;
    }
    if (governing != nullptr) {
        over(hi, governing);
    }
    return (lo + hi) / 2.0;
}

StepEnd AfterStep(SolverContext &solver, TOmgeving &o, TCircuit &circuit, double before,
                  double after, std::int32_t hours)
{
    StepEnd e;
    const RatingNetworkStep step(solver, o, circuit, before, hours);
    if (!step.Ok()) {
        e.Problem = step.Problem();
        return e;
    }
    e.Permissible = step.Permissible();
    e.AtPermissible = step.AtPermissible();
    e.Before = step.Before();
    e.Conductor = step.ConductorAfter(after);
    e.Ok = std::isfinite(e.Conductor);
    return e;
}

double Iec60853Emergency(double permissible, double before, double thetaBefore, double thetaR,
                         double beta, double reached)
{
    if (!(reached > 0.0) || !(permissible > 0.0)) {
        return 0.0;
    }
    const double h1 = before / permissible;
    const double held = h1 * h1 * (beta + thetaBefore) / (beta + thetaR);
    return permissible * std::sqrt(held + (1.0 - held) / reached);
}

} // namespace kelvo::networkstep
