#include "model/bankplace.h"

#include "base/utils.h"
#include "base/vertaal.h"
#include "model/calcutils.h"
#include "model/check.h"
#include "model/deleted.h"
#include "model/netutils.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <unordered_map>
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

bool SameDiscs(const HeatDiscs &a, const HeatDiscs &b)
{
    return a.Count == b.Count && a.X == b.X && a.Y == b.Y && a.R == b.R;
}

struct DiscsHash {
    std::size_t operator()(const HeatDiscs &d) const
    {
        // Equal numbers hash alike (0 and -0 as well); a disc that is not a number equals none.
        std::size_t h = d.Count;
        for (std::size_t k = 0; k < d.Count; ++k) {
            for (const double v : {d.X[k], d.Y[k], d.R[k]}) {
                const std::uint64_t bits = std::bit_cast<std::uint64_t>(v == 0.0 ? 0.0 : v);
                h = (h ^ static_cast<std::size_t>(bits)) * 0x100000001b3ull;
            }
        }
        return h;
    }
};

struct DiscsEqual {
    bool operator()(const HeatDiscs &a, const HeatDiscs &b) const { return SameDiscs(a, b); }
};

// The cables of the circuits of a location, for the question whether a circuit placed somewhere
// would lie on another's. Circuits whose discs are the same (a pile of copies on one spot) share
// one entry with a count; each entry is listed in the squares of a grid that its discs reach, so
// that a question looks only at what lies near the place asked about.
class Occupancy {
public:
    static constexpr std::uint32_t None = UINT32_MAX;

    explicit Occupancy(const TNetwerk &netwerk)
    {
        std::vector<std::pair<const TCircuit *, HeatDiscs>> circuits;
        std::vector<double> diameters;
        for (const auto &tak : netwerk.TakLijst) {
            const auto *circuit = dynamic_cast<const TCircuit *>(tak.get());
            if (circuit == nullptr || IsTakDeleted(*circuit)) {
                continue;
            }
            const HeatDiscs discs = GetHeatDiscs(*circuit);
            if (discs.Count == 0) {
                continue;
            }
            circuits.emplace_back(circuit, discs);
            for (std::size_t k = 0; k < discs.Count; ++k) {
                if (std::isfinite(discs.R[k])) {
                    diameters.push_back(2.0 * std::abs(discs.R[k]));
                }
            }
        }
        // Squares of about the size of a typical disc: a disc reaches a few of them.
        if (!diameters.empty()) {
            auto middle = diameters.begin() + static_cast<std::ptrdiff_t>(diameters.size() / 2);
            std::nth_element(diameters.begin(), middle, diameters.end());
            m_square = std::max(m_square, *middle + 2.0 * Pad);
        }
        m_slotOf.reserve(circuits.size());
        for (const auto &[circuit, discs] : circuits) {
            const std::uint32_t slot = SlotFor(discs);
            ++m_slots[slot].Count;
            m_slotOf.emplace(circuit, slot);
        }
    }

    // The entry of the circuit; None when it is not one of the circuits counted.
    std::uint32_t SlotOf(const TCircuit &circuit) const
    {
        const auto it = m_slotOf.find(&circuit);
        return it == m_slotOf.end() ? None : it->second;
    }

    // True when the body overlaps no cable of the circuits counted, the circuit of `own` not
    // counted once.
    bool Clear(const Body &body, std::uint32_t own) const
    {
        ++m_stamp;
        if (m_seen.size() < m_slots.size()) {
            m_seen.resize(m_slots.size(), 0);
        }
        const auto blocks = [&](std::uint32_t slot) {
            if (m_seen[slot] == m_stamp) {
                return false;
            }
            m_seen[slot] = m_stamp;
            const Slot &s = m_slots[slot];
            const std::uint32_t count = s.Count - (slot == own ? 1u : 0u);
            return count > 0 && Overlap(body, s.Shape);
        };
        for (std::size_t k = 0; k < body.Discs.Count; ++k) {
            Squares squares;
            if (!SquaresOf(body.Discs, k, squares)) {
                // Too large for the grid (or not a number): every entry is asked.
                for (std::uint32_t slot = 0; slot < m_slots.size(); ++slot) {
                    if (blocks(slot)) {
                        return false;
                    }
                }
                return true;
            }
            for (std::int64_t ix = squares.X0; ix <= squares.X1; ++ix) {
                for (std::int64_t iy = squares.Y0; iy <= squares.Y1; ++iy) {
                    const auto it = m_grid.find(Key(ix, iy));
                    if (it == m_grid.end()) {
                        continue;
                    }
                    for (const std::uint32_t slot : it->second) {
                        if (blocks(slot)) {
                            return false;
                        }
                    }
                }
            }
        }
        for (const std::uint32_t slot : m_everywhere) {
            if (blocks(slot)) {
                return false;
            }
        }
        return true;
    }

    // The circuit, which was counted with its discs as they were, now has these.
    void Moved(const TCircuit &circuit, const HeatDiscs &discs)
    {
        const auto it = m_slotOf.find(&circuit);
        if (it == m_slotOf.end()) {
            return;
        }
        --m_slots[it->second].Count;
        if (discs.Count == 0) {
            m_slotOf.erase(it);
            return;
        }
        it->second = SlotFor(discs);
        ++m_slots[it->second].Count;
    }

private:
    // A margin around every disc in the grid, far above what rounding can make of the distance
    // of two discs that overlap.
    static constexpr double Pad = 1.0;
    // A disc that would reach more squares than this each way is asked about everywhere.
    static constexpr std::int64_t MaxSquaresAcross = 16;

    struct Slot {
        Body Shape;
        std::uint32_t Count = 0;
    };
    struct Squares {
        std::int64_t X0 = 0;
        std::int64_t X1 = 0;
        std::int64_t Y0 = 0;
        std::int64_t Y1 = 0;
    };

    static std::uint64_t Key(std::int64_t ix, std::int64_t iy)
    {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(ix)) << 32) |
               static_cast<std::uint32_t>(iy);
    }

    // The squares that disc k reaches; false when they are too many or not numbers. Two discs
    // that overlap lie closer than their radii together in each direction, so they share a
    // square.
    bool SquaresOf(const HeatDiscs &discs, std::size_t k, Squares &squares) const
    {
        const double reach = std::abs(discs.R[k]) + Pad;
        const double x0 = std::floor((discs.X[k] - reach) / m_square);
        const double x1 = std::floor((discs.X[k] + reach) / m_square);
        const double y0 = std::floor((discs.Y[k] - reach) / m_square);
        const double y1 = std::floor((discs.Y[k] + reach) / m_square);
        constexpr double Limit = 1e9;
        if (!(std::abs(x0) < Limit && std::abs(x1) < Limit && std::abs(y0) < Limit &&
              std::abs(y1) < Limit) ||
            x1 - x0 >= MaxSquaresAcross || y1 - y0 >= MaxSquaresAcross) {
            return false;
        }
        squares = {static_cast<std::int64_t>(x0), static_cast<std::int64_t>(x1),
                   static_cast<std::int64_t>(y0), static_cast<std::int64_t>(y1)};
        return true;
    }

    // The entry of these discs, made (and listed in the grid) when there is none yet.
    std::uint32_t SlotFor(const HeatDiscs &discs)
    {
        if (const auto it = m_slotByDiscs.find(discs); it != m_slotByDiscs.end()) {
            return it->second;
        }
        const auto slot = static_cast<std::uint32_t>(m_slots.size());
        m_slots.push_back({BodyOf(discs, 0.0, 0.0), 0});
        m_slotByDiscs.emplace(discs, slot);
        bool everywhere = false;
        std::vector<Squares> reached;
        for (std::size_t k = 0; k < discs.Count && !everywhere; ++k) {
            Squares squares;
            everywhere = !SquaresOf(discs, k, squares);
            reached.push_back(squares);
        }
        if (everywhere) {
            m_everywhere.push_back(slot);
            return slot;
        }
        for (const Squares &squares : reached) {
            for (std::int64_t ix = squares.X0; ix <= squares.X1; ++ix) {
                for (std::int64_t iy = squares.Y0; iy <= squares.Y1; ++iy) {
                    std::vector<std::uint32_t> &list = m_grid[Key(ix, iy)];
                    if (list.empty() || list.back() != slot) {
                        list.push_back(slot);
                    }
                }
            }
        }
        return slot;
    }

    double m_square = 1.0;
    std::vector<Slot> m_slots;
    std::unordered_map<HeatDiscs, std::uint32_t, DiscsHash, DiscsEqual> m_slotByDiscs;
    std::unordered_map<const TCircuit *, std::uint32_t> m_slotOf;
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> m_grid;
    std::vector<std::uint32_t> m_everywhere;
    mutable std::vector<std::uint32_t> m_seen;
    mutable std::uint32_t m_stamp = 0;
};

// What makes a search for a place come out the same: the circuit's discs, its rectangle and its
// reference point (which fix the places tried), among the same circuits counted.
struct Search {
    HeatDiscs Discs;
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    double X = 0.0;
    double Y = 0.0;

    bool operator==(const Search &o) const
    {
        return SameDiscs(Discs, o.Discs) && Left == o.Left && Top == o.Top && Right == o.Right &&
               Bottom == o.Bottom && X == o.X && Y == o.Y;
    }
};

struct SearchHash {
    std::size_t operator()(const Search &s) const
    {
        std::size_t h = DiscsHash{}(s.Discs);
        for (const std::int32_t v : {s.Left, s.Top, s.Right, s.Bottom}) {
            h = (h ^ static_cast<std::uint32_t>(v)) * 0x100000001b3ull;
        }
        for (const double v : {s.X, s.Y}) {
            h = (h ^ static_cast<std::size_t>(std::bit_cast<std::uint64_t>(v == 0.0 ? 0.0 : v))) *
                0x100000001b3ull;
        }
        return h;
    }
};

// The placing of one or more circuits of a location in its duct bank, each against the circuits
// as the placing of those before left them.
class Placer {
public:
    explicit Placer(const TNetwerk &netwerk) : m_occupancy(netwerk) {}

    bool Place(const TOmgeving &omgeving, TCircuit &circuit, double fromX, double fromDepth)
    {
        const HeatDiscs own = GetHeatDiscs(circuit);
        if (own.Count == 0) {
            return false;
        }
        const std::uint32_t slot = m_occupancy.SlotOf(circuit);
        if (m_occupancy.Clear(BodyOf(own, 0.0, 0.0), slot)) {
            return false;
        }

        // The moves that keep the circuit's rectangle within the bank, and its reference point
        // where a circuit may lie.
        Search search;
        search.Discs = own;
        try {
            GetCircuitRectCoords(omgeving, &circuit, search.Left, search.Top, search.Right,
                                 search.Bottom, false);
        } catch (const IntOverflowError &) {
            return false;
        } catch (const RangeError &) {
            return false;
        }
        const RBuisbank &bank = omgeving.Buisbank;
        const double halfWidth = bank.Width / 2.0;
        const double x0 = circuit.Xpos[0];
        const double y0 = circuit.Depth[0];
        const double dxMin =
            std::max(std::ceil(-halfWidth - search.Left), std::ceil(MinCircuitX - x0));
        const double dxMax =
            std::min(std::floor(halfWidth - search.Right), std::floor(MaxCircuitX - x0));
        const double dyMin = std::max(std::ceil(bank.Y - bank.Height / 2.0 - search.Top),
                                      std::ceil(MinCircuitDepth - y0));
        const double dyMax = std::min(std::floor(bank.Y + bank.Height / 2.0 - search.Bottom),
                                      std::floor(MaxCircuitDepth - y0));
        if (!(dxMin <= dxMax && dyMin <= dyMax)) {
            return false;
        }
        // A circuit like one that found no place, among the same circuits, finds none either:
        // the places it would try are the same, and so is what lies on them.
        search.X = x0;
        search.Y = y0;
        if (m_failed.contains(search)) {
            return false;
        }
        const double room = (dxMax - dxMin + 1.0) * (dyMax - dyMin + 1.0);
        const double step = std::max(1.0, std::ceil(std::sqrt(room / MaxPlaces)));

        // Nearest to where the circuit was first; of places equally near, the first in the order
        // of the grid (left to right, each column from the top). Taken from a heap one by one,
        // for the first clear one is mostly found among the first few.
        m_places.clear();
        std::uint32_t order = 0;
        for (const double dx : Steps(dxMin, dxMax, step)) {
            for (const double dy : Steps(dyMin, dyMax, step)) {
                m_places.push_back(
                    {dx, dy, std::hypot(x0 + dx - fromX, y0 + dy - fromDepth), order++});
            }
        }
        const auto later = [](const Spot &a, const Spot &b) {
            return a.Distance != b.Distance ? a.Distance > b.Distance : a.Order > b.Order;
        };
        std::make_heap(m_places.begin(), m_places.end(), later);
        for (auto end = m_places.end(); end != m_places.begin(); --end) {
            std::pop_heap(m_places.begin(), end, later);
            const Spot &p = *(end - 1);
            if (!m_occupancy.Clear(BodyOf(own, p.Dx, p.Dy), slot)) {
                continue;
            }
            if (p.Dx != 0.0) {
                AdjustFloat(circuit.Xpos[0], x0 + p.Dx, "X", circuit.Notitie);
            }
            if (p.Dy != 0.0) {
                AdjustFloat(circuit.Depth[0], y0 + p.Dy, vertaal("model", "Diepte"),
                            circuit.Notitie);
            }
            CalcPhasePositions(circuit);
            m_occupancy.Moved(circuit, GetHeatDiscs(circuit));
            // What lies where has changed: a search that failed may succeed now.
            m_failed.clear();
            return true;
        }
        m_failed.insert(search);
        return false;
    }

private:
    struct Spot {
        double Dx;
        double Dy;
        double Distance;
        std::uint32_t Order;
    };

    Occupancy m_occupancy;
    std::unordered_set<Search, SearchHash> m_failed;
    std::vector<Spot> m_places;
};

bool HasDuctBank(const TNetwerk &netwerk)
{
    return netwerk.Omgeving && IsOmgevingBuried(*netwerk.Omgeving) &&
           netwerk.Omgeving->Buisbank.Aanwezig;
}

} // namespace

bool PlaceClearInBuisbank(TNetwerk &netwerk, TCircuit &circuit, double fromX, double fromDepth)
{
    if (!HasDuctBank(netwerk)) {
        return false;
    }
    Placer placer(netwerk);
    return placer.Place(*netwerk.Omgeving, circuit, fromX, fromDepth);
}

void PlaceRepairedClearInBuisbank(TNetwerk &netwerk, const std::vector<RepairedCircuit> &repaired)
{
    if (!HasDuctBank(netwerk)) {
        return;
    }
    // Only circuits still in the location are looked at (one the reader freed is not).
    std::unordered_map<const TTak *, TCircuit *> present;
    present.reserve(netwerk.TakLijst.size());
    for (auto &tak : netwerk.TakLijst) {
        if (auto *circuit = dynamic_cast<TCircuit *>(tak.get())) {
            present.emplace(circuit, circuit);
        }
    }
    std::unordered_set<const TTak *> moved;
    for (const RepairedCircuit &r : repaired) {
        const auto it = present.find(r.Circuit);
        if (it != present.end() &&
            (it->second->Xpos[0] != r.Before.X || it->second->Depth[0] != r.Before.Diepte)) {
            moved.insert(r.Circuit);
        }
    }
    if (moved.empty()) {
        return;
    }
    Placer placer(netwerk);
    for (const RepairedCircuit &r : repaired) {
        if (moved.contains(r.Circuit)) {
            placer.Place(*netwerk.Omgeving, *present.at(r.Circuit), r.Before.X, r.Before.Diepte);
        }
    }
}

} // namespace kelvo
