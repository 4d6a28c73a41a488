#include "rating/flatpair.h"

#include "rating/iec1_2.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace kelvo {

namespace {

// In spacings of the calculated circuit: the reach of another current (the gap between the
// nearest cables) in full and none, and the depth difference of a row in full and none.
constexpr double FullReach = 5.0;
constexpr double NoReach = 10.0;
constexpr double FullRow = 0.1;
constexpr double NoRow = 0.5;

// 1 up to `full`, 0 from `none` on, linear between.
double Fade(double x, double full, double none)
{
    return std::clamp((none - x) / (none - full), 0.0, 1.0);
}

// Sheaths whose eddy currents are those of sheaths without a closed loop. Non-ideal
// cross-bonding has them too: its circulating current (nothing with equal minor sections) comes
// on top of the eddy currents of a cross-bonded circuit, so beside another flat circuit it takes
// the same two-circuit factors as cross-bonding does.
bool PairEddyBonding(TBonding b)
{
    return b == bSinglePoint || b == bCrossbonded || b == bNone || b == bNonIdealCrossbonded;
}

bool CarriesCurrent(const TCircuit *c)
{
    return c != nullptr && c->Kabeltype && c->Kabeltype->n_cond > 0;
}

bool FlatPairable(const TCircuit &c)
{
    return c.Kabeltype->n_cond == 1 && c.CableConfig == cSingleFlat && PairEddyBonding(c.Bonding);
}

// The calculated circuit, when it can form a pair at all.
const TCircuit *PairableAt(const TOmgeving &environment, int slot)
{
    if (!environment.GelijkbelasteCircuits || slot < 0 ||
        static_cast<std::size_t>(slot) >= environment.CircuitList.size()) {
        return nullptr;
    }
    const TCircuit *c = environment.CircuitList[static_cast<std::size_t>(slot)];
    return CarriesCurrent(c) && FlatPairable(*c) ? c : nullptr;
}

// The points of a circuit's current: its three cables, or its centre (a multi-core cable, three
// cables in one duct, a heat source), and the box that holds them.
struct CurrentPoints {
    int first = 0;
    int last = 0;
    double left = 0.0;
    double right = 0.0;
    double top = 0.0;
    double bottom = 0.0;
};

CurrentPoints PointsOf(const TCircuit &c)
{
    const bool threeCables =
        c.Kabeltype->n_cond == 1 && !(c.Buis.CableInDuct && c.Buis.CablesInOneDuct);
    CurrentPoints p;
    p.first = threeCables ? 1 : 0;
    p.last = threeCables ? 3 : 0;
    p.left = p.right = c.Xpos[p.first];
    p.top = p.bottom = c.Depth[p.first];
    for (int k = p.first + 1; k <= p.last; ++k) {
        p.left = std::min(p.left, c.Xpos[k]);
        p.right = std::max(p.right, c.Xpos[k]);
        p.top = std::min(p.top, c.Depth[k]);
        p.bottom = std::max(p.bottom, c.Depth[k]);
    }
    return p;
}

// The least distance between a cable of the calculated circuit and the current of the other, or
// `beyond` where their boxes lie that far apart or further.
double NearestDistance(const TCircuit &c, const CurrentPoints &own, const TCircuit &other,
                       double beyond)
{
    const CurrentPoints p = PointsOf(other);
    const double gapX = std::max({0.0, p.left - own.right, own.left - p.right});
    const double gapY = std::max({0.0, p.top - own.bottom, own.top - p.bottom});
    if (gapX * gapX + gapY * gapY >= beyond * beyond) {
        return beyond;
    }
    double least = INFINITY;
    for (int j = own.first; j <= own.last; ++j) {
        for (int k = p.first; k <= p.last; ++k) {
            const double dx = c.Xpos[j] - other.Xpos[k];
            const double dy = c.Depth[j] - other.Depth[k];
            least = std::min(least, dx * dx + dy * dy);
        }
    }
    return std::sqrt(least);
}

// How one other circuit that carries current stands towards the calculated one.
struct Neighbour {
    double closeness = 0.0; // within the reach of another current
    double pairing = 0.0;   // a partner of the tables, in one row
};

Neighbour NeighbourOf(const TCircuit &c, const CurrentPoints &own, const TCircuit &other, double s)
{
    Neighbour n;
    n.closeness = Fade(NearestDistance(c, own, other, NoReach * s) / s, FullReach, NoReach);
    if (n.closeness > 0.0 && FlatPairable(other) && other.Kabeltype->Naam == c.Kabeltype->Naam) {
        n.pairing = n.closeness * Fade(std::abs(other.Depth[1] - c.Depth[1]) / s, FullRow, NoRow);
    }
    return n;
}

// Calls visit(other, neighbour) for every other circuit that carries current within the reach
// of the calculated circuit (spacing s); returns the sum of their closeness.
template <typename Visit>
double ForEachNeighbour(const TOmgeving &environment, const TCircuit &c, double s, Visit visit)
{
    double closeness = 0.0;
    const CurrentPoints own = PointsOf(c);
    for (const TCircuit *other : environment.CircuitList) {
        if (other == &c || !CarriesCurrent(other)) {
            continue;
        }
        const Neighbour n = NeighbourOf(c, own, *other, s);
        if (n.closeness > 0.0) {
            closeness += n.closeness;
            visit(*other, n);
        }
    }
    return closeness;
}

// The pair's factors of the calculated circuit beside `other`: left and right by position,
// whatever the order of the list; at each circuit's spacing, the larger per cable.
TLambdaArray PairFactors(const TCircuit &c, const TCircuit &other, double Rs, double R, double m,
                         double s, double d, double gs, double E)
{
    const bool calculatedLeft = c.Xpos[1] + c.Xpos[3] <= other.Xpos[1] + other.Xpos[3];
    const TCircuit &left = calculatedLeft ? c : other;
    const TCircuit &right = calculatedLeft ? other : c;
    const double a = right.Xpos[1] - left.Xpos[3];
    TLambdaArray larger{};
    const auto atSpacing = [&](double spacing) {
        const TLambdaArray l =
            EddyLossTwoCircuitsFlat(left.PhaseSequence, right.PhaseSequence, calculatedLeft ? 0 : 1,
                                    Rs, R, m, spacing, a, d, gs, E);
        for (int i = 1; i <= 3; ++i) {
            larger[i] = std::max(larger[i], l[i]);
        }
    };
    atSpacing(s);
    if (other.s > 0.0 && other.s != s) {
        atSpacing(other.s);
    }
    return larger;
}

} // namespace

FlatPairStanding FlatPairStandingOf(const TOmgeving &environment, int slot)
{
    FlatPairStanding standing;
    const TCircuit *c = PairableAt(environment, slot);
    if (c == nullptr || !(c->s > 0.0)) {
        return standing;
    }
    std::vector<std::pair<const TCircuit *, Neighbour>> near;
    const double closeness =
        ForEachNeighbour(environment, *c, c->s, [&](const TCircuit &other, const Neighbour &n) {
            standing.pairing = std::max(standing.pairing, n.pairing);
            near.emplace_back(&other, n);
        });
    if (standing.pairing > 0.0) {
        standing.doubt = std::clamp(closeness - standing.pairing, 0.0, 1.0);
        // Every current near it but the one partner the tables describe in full.
        bool partnerLeftOut = false;
        for (const auto &[other, n] : near) {
            if (!partnerLeftOut && n.pairing == standing.pairing && n.closeness == n.pairing) {
                partnerLeftOut = true;
                continue;
            }
            standing.doubtedBy.push_back(other);
        }
    }
    return standing;
}

TLambdaArray FlatPairEddyFactors(const TOmgeving &environment, int slot, const TLambdaArray &single,
                                 double Rs, double R, double m, double s, double d, double gs,
                                 double E)
{
    const TCircuit *c = PairableAt(environment, slot);
    if (c == nullptr || !(s > 0.0)) {
        return single;
    }
    double pairing = 0.0;
    double pairingSum = 0.0;
    TLambdaArray weighted{};    // sum of each partner's pairing times its factors
    TLambdaArray safe = single; // the largest of the single circuit's and each pair's factors
    const double closeness =
        ForEachNeighbour(environment, *c, s, [&](const TCircuit &other, const Neighbour &n) {
            if (n.pairing <= 0.0) {
                return;
            }
            const TLambdaArray pair = PairFactors(*c, other, Rs, R, m, s, d, gs, E);
            pairing = std::max(pairing, n.pairing);
            pairingSum += n.pairing;
            for (int i = 1; i <= 3; ++i) {
                weighted[i] += n.pairing * pair[i];
                safe[i] = std::max(safe[i], n.pairing * pair[i] + (1.0 - n.pairing) * single[i]);
            }
        });
    if (!(pairing > 0.0)) {
        return single;
    }
    const double doubt = std::clamp(closeness - pairing, 0.0, 1.0);
    TLambdaArray lambda{};
    for (int i = 1; i <= 3; ++i) {
        const double pair = pairing * (weighted[i] / pairingSum) + (1.0 - pairing) * single[i];
        lambda[i] = pair + doubt * (safe[i] - pair);
    }
    return lambda;
}

} // namespace kelvo
