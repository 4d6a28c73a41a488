#include "model/bankplace.h"

#include "base/utils.h"
#include "base/vertaal.h"
#include "model/calcutils.h"
#include "model/check.h"
#include "model/deleted.h"
#include "model/netutils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace kelvo {

namespace {

// The places tried in a bank: a grid over the room the circuit has, coarser in a large bank.
constexpr double MaxPlaces = 4096.0;

// The discs of a circuit with the box around them.
struct Body {
    HeatDiscs Discs;
    double Left = 0.0;
    double Top = 0.0;
    double Right = 0.0;
    double Bottom = 0.0;
};

Body BodyOf(const HeatDiscs &discs, double dx, double dy)
{
    Body b;
    b.Discs = discs;
    b.Left = b.Top = HUGE_VAL;
    b.Right = b.Bottom = -HUGE_VAL;
    for (std::size_t k = 0; k < discs.Count; ++k) {
        b.Discs.X[k] += dx;
        b.Discs.Y[k] += dy;
        b.Left = std::min(b.Left, b.Discs.X[k] - discs.R[k]);
        b.Right = std::max(b.Right, b.Discs.X[k] + discs.R[k]);
        b.Top = std::min(b.Top, b.Discs.Y[k] - discs.R[k]);
        b.Bottom = std::max(b.Bottom, b.Discs.Y[k] + discs.R[k]);
    }
    return b;
}

bool Overlap(const Body &a, const Body &b)
{
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom &&
           HeatDiscsOverlap(a.Discs, b.Discs);
}

// The steps from low to high (both included) `step` apart.
std::vector<double> Steps(double low, double high, double step)
{
    std::vector<double> steps;
    for (double v = low; v < high; v += step) {
        steps.push_back(v);
    }
    steps.push_back(high);
    return steps;
}

} // namespace

bool PlaceClearInBuisbank(TNetwerk &netwerk, TCircuit &circuit, double fromX, double fromDepth)
{
    if (!netwerk.Omgeving) {
        return false;
    }
    const TOmgeving &omgeving = *netwerk.Omgeving;
    if (!IsOmgevingBuried(omgeving) || !omgeving.Buisbank.Aanwezig) {
        return false;
    }
    const HeatDiscs own = GetHeatDiscs(circuit);
    if (own.Count == 0) {
        return false;
    }
    std::vector<Body> others;
    for (const auto &tak : netwerk.TakLijst) {
        const auto *other = dynamic_cast<const TCircuit *>(tak.get());
        if (other == nullptr || other == &circuit || IsTakDeleted(*other)) {
            continue;
        }
        const HeatDiscs discs = GetHeatDiscs(*other);
        if (discs.Count > 0) {
            others.push_back(BodyOf(discs, 0.0, 0.0));
        }
    }
    // By their left sides: a body can only meet those whose left side lies less than the widest
    // of them to the left of its own, and left of its right side.
    std::sort(others.begin(), others.end(),
              [](const Body &a, const Body &b) { return a.Left < b.Left; });
    double widest = 0.0;
    for (const Body &other : others) {
        widest = std::max(widest, other.Right - other.Left);
    }
    const auto clearAt = [&](double dx, double dy) {
        const Body body = BodyOf(own, dx, dy);
        const auto first =
            std::lower_bound(others.begin(), others.end(), body.Left - widest,
                             [](const Body &other, double left) { return other.Left < left; });
        for (auto it = first; it != others.end() && it->Left < body.Right; ++it) {
            if (Overlap(body, *it)) {
                return false;
            }
        }
        return true;
    };
    if (clearAt(0.0, 0.0)) {
        return false;
    }

    // The moves that keep the circuit's rectangle within the bank.
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    try {
        GetCircuitRectCoords(omgeving, &circuit, left, top, right, bottom, false);
    } catch (const IntOverflowError &) {
        return false;
    } catch (const RangeError &) {
        return false;
    }
    const RBuisbank &bank = omgeving.Buisbank;
    const double halfWidth = bank.Width / 2.0;
    const double dxMin = std::ceil(-halfWidth - left);
    const double dxMax = std::floor(halfWidth - right);
    const double dyMin = std::ceil(bank.Y - bank.Height / 2.0 - top);
    const double dyMax = std::floor(bank.Y + bank.Height / 2.0 - bottom);
    if (!(dxMin <= dxMax && dyMin <= dyMax)) {
        return false;
    }
    const double room = (dxMax - dxMin + 1.0) * (dyMax - dyMin + 1.0);
    const double step = std::max(1.0, std::ceil(std::sqrt(room / MaxPlaces)));

    // Nearest to where the circuit was first.
    const double x0 = circuit.Xpos[0];
    const double y0 = circuit.Depth[0];
    struct Place {
        double Dx;
        double Dy;
        double Distance;
    };
    std::vector<Place> places;
    for (const double dx : Steps(dxMin, dxMax, step)) {
        for (const double dy : Steps(dyMin, dyMax, step)) {
            places.push_back({dx, dy, std::hypot(x0 + dx - fromX, y0 + dy - fromDepth)});
        }
    }
    std::stable_sort(places.begin(), places.end(),
                     [](const Place &a, const Place &b) { return a.Distance < b.Distance; });
    for (const Place &p : places) {
        if (!clearAt(p.Dx, p.Dy)) {
            continue;
        }
        if (p.Dx != 0.0) {
            AdjustFloat(circuit.Xpos[0], x0 + p.Dx, "X", circuit.Notitie);
        }
        if (p.Dy != 0.0) {
            AdjustFloat(circuit.Depth[0], y0 + p.Dy, vertaal("model", "Diepte"), circuit.Notitie);
        }
        CalcPhasePositions(circuit);
        return true;
    }
    return false;
}

void PlaceRepairedClearInBuisbank(TNetwerk &netwerk, const std::vector<RepairedCircuit> &repaired)
{
    if (!netwerk.Omgeving || !netwerk.Omgeving->Buisbank.Aanwezig) {
        return;
    }
    std::unordered_set<const TTak *> moved;
    for (const RepairedCircuit &r : repaired) {
        if (r.Circuit != nullptr &&
            (r.Circuit->Xpos[0] != r.Before.X || r.Circuit->Depth[0] != r.Before.Diepte)) {
            moved.insert(r.Circuit);
        }
    }
    if (moved.empty()) {
        return;
    }
    for (const RepairedCircuit &r : repaired) {
        if (!moved.contains(r.Circuit)) {
            continue;
        }
        for (auto &tak : netwerk.TakLijst) {
            if (tak.get() == r.Circuit) {
                PlaceClearInBuisbank(netwerk, static_cast<TCircuit &>(*tak), r.Before.X,
                                     r.Before.Diepte);
                break;
            }
        }
    }
}

} // namespace kelvo
