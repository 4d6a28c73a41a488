#include "editing/labelplacement.h"

#include "base/utils.h"
#include "model/calcutils.h"
#include "model/live.h"
#include "model/netutils.h"
#include "model/objref.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace kelvo {

namespace {

using PlaceKey = std::pair<std::int64_t, std::int64_t>;

// The rectangle a circuit is drawn in and the place it is drawn at, for finding the circuits
// whose labels share their anchor: one place for every circuit in air, the centre of its
// rectangle otherwise. False for a circuit whose sizes do not fit a rectangle (it cannot be
// drawn either).
bool DrawnPlace(const TOmgeving &omgeving, const TTak &tak, PlaceKey &key, TRect &rect)
{
    rect = TRect{std::numeric_limits<std::int32_t>::max(), 0, 0, 0};
    if (!NumbersFit([&] { GetCircuitRect(omgeving, &tak, false, rect); }) ||
        rect.Left == std::numeric_limits<std::int32_t>::max()) {
        return false;
    }
    const std::int64_t cx = (std::int64_t{rect.Left} + rect.Right) / 2;
    const std::int64_t cy = (std::int64_t{rect.Top} + rect.Bottom) / 2;
    key = IsOmgevingInAir(omgeving) ? PlaceKey{0, 0} : PlaceKey{cx, cy};
    return true;
}

struct Box {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;

    Box Moved(std::int64_t dx, std::int64_t dy) const
    {
        return {left + dx, top + dy, right + dx, bottom + dy};
    }
    Box Widened(std::int64_t dx, std::int64_t dy) const
    {
        return {left - dx, top - dy, right + dx, bottom + dy};
    }
    bool Meets(const Box &o) const
    {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    bool Within(const Box &o) const
    {
        return left >= o.left && right <= o.right && top >= o.top && bottom <= o.bottom;
    }
};

Box ToBox(const TRect &r)
{
    return {r.Left, r.Top, r.Right, r.Bottom};
}

// The distance between the middles of two boxes.
double MiddleDistance(const Box &a, const Box &b)
{
    const double dx = (static_cast<double>(a.left) + a.right - b.left - b.right) / 2.0;
    const double dy = (static_cast<double>(a.top) + a.bottom - b.top - b.bottom) / 2.0;
    return std::hypot(dx, dy);
}

// The distance between two boxes (0 where they meet or touch).
double Distance(const Box &a, const Box &b)
{
    const double dx =
        static_cast<double>(std::max<std::int64_t>({0, b.left - a.right, a.left - b.right}));
    const double dy =
        static_cast<double>(std::max<std::int64_t>({0, b.top - a.bottom, a.top - b.bottom}));
    return std::hypot(dx, dy);
}

// Whether the segment from a to b runs through the inside of the box.
bool SegmentMeets(const LabelLeader &segment, const Box &box)
{
    const double x0 = segment.From.X;
    const double y0 = segment.From.Y;
    const double dx = static_cast<double>(segment.To.X) - x0;
    const double dy = static_cast<double>(segment.To.Y) - y0;
    double t0 = 0.0;
    double t1 = 1.0;
    // The part of the segment inside the half-plane p * t < q.
    const auto clip = [&](double p, double q) {
        if (p == 0.0) {
            return q > 0.0;
        }
        const double t = q / p;
        if (p < 0.0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        return t0 < t1;
    };
    return clip(-dx, x0 - static_cast<double>(box.left)) &&
           clip(dx, static_cast<double>(box.right) - x0) &&
           clip(-dy, y0 - static_cast<double>(box.top)) &&
           clip(dy, static_cast<double>(box.bottom) - y0);
}

// Whether two lines cross: the ends of each lie on either side of the other (lines that only
// touch, or run along one line, do not).
bool Cross(const LabelLeader &a, const LabelLeader &b)
{
    const auto side = [](const TPoint &p, const TPoint &q, const TPoint &r) {
        const double v = (static_cast<double>(q.X) - p.X) * (static_cast<double>(r.Y) - p.Y) -
                         (static_cast<double>(q.Y) - p.Y) * (static_cast<double>(r.X) - p.X);
        return (v > 0.0) - (v < 0.0);
    };
    return side(a.From, a.To, b.From) * side(a.From, a.To, b.To) < 0 &&
           side(b.From, b.To, a.From) * side(b.From, b.To, a.To) < 0;
}

// The line from a circuit's rectangle to its label's box: from the point of the box nearest to
// the circuit's centre towards that centre, as far as the rectangle.
LabelLeader LeaderBetween(const Box &circuit, const Box &label)
{
    const double cx = (static_cast<double>(circuit.left) + static_cast<double>(circuit.right)) / 2;
    const double cy = (static_cast<double>(circuit.top) + static_cast<double>(circuit.bottom)) / 2;
    const double px =
        std::clamp(cx, static_cast<double>(label.left), static_cast<double>(label.right));
    const double py =
        std::clamp(cy, static_cast<double>(label.top), static_cast<double>(label.bottom));
    // Where the line from p to the centre enters the rectangle: the largest of the entering
    // parameters of its sides.
    double t = 0.0;
    const double dx = cx - px;
    const double dy = cy - py;
    if (px < static_cast<double>(circuit.left) && dx > 0) {
        t = std::max(t, (static_cast<double>(circuit.left) - px) / dx);
    } else if (px > static_cast<double>(circuit.right) && dx < 0) {
        t = std::max(t, (static_cast<double>(circuit.right) - px) / dx);
    }
    if (py < static_cast<double>(circuit.top) && dy > 0) {
        t = std::max(t, (static_cast<double>(circuit.top) - py) / dy);
    } else if (py > static_cast<double>(circuit.bottom) && dy < 0) {
        t = std::max(t, (static_cast<double>(circuit.bottom) - py) / dy);
    }
    const auto at = [](double v) {
        return SaturateToInt(static_cast<std::int64_t>(std::llround(std::clamp(v, -1e15, 1e15))));
    };
    return LabelLeader{TPoint{at(px + t * dx), at(py + t * dy)}, TPoint{at(px), at(py)}};
}

// The line from a circuit's rectangle to its label's box between their nearest points.
LabelLeader ShortestLeader(const Box &circuit, const Box &label)
{
    const std::int64_t cx = (circuit.left + circuit.right) / 2;
    const std::int64_t cy = (circuit.top + circuit.bottom) / 2;
    const std::int64_t px = std::clamp(cx, label.left, label.right);
    const std::int64_t py = std::clamp(cy, label.top, label.bottom);
    const std::int64_t qx = std::clamp(px, circuit.left, circuit.right);
    const std::int64_t qy = std::clamp(py, circuit.top, circuit.bottom);
    return LabelLeader{TPoint{SaturateToInt(qx), SaturateToInt(qy)},
                       TPoint{SaturateToInt(px), SaturateToInt(py)}};
}

// Whether a line from the circuit to the box is long enough to be seen: more than a text size.
bool FarEnoughForALine(const Box &box, const Box &circuit, std::int32_t textSize)
{
    return Distance(box, circuit) > static_cast<double>(std::max(1, textSize));
}

// A label moved from its own place (own) to another (moved) gets a line to its circuit where it
// lies farther from the circuit's rectangle than a text size, and farther than at its own place
// (where it stood as far as its offsets put it).
bool NeedsLeader(const Box &own, const Box &moved, const Box &circuit, std::int32_t textSize)
{
    return FarEnoughForALine(moved, circuit, textSize) &&
           Distance(moved, circuit) > Distance(own, circuit);
}

// What a label keeps clear of: the labels placed before it, the rectangles of the circuits
// drawn at another place than its own, the other texts of the drawing, and the lines to the
// labels placed before it; found by the squares of a grid they cover, so that a sheet of
// thousands of circuits asks only its neighbours (a box that covers many squares is asked
// always).
class Blockers {
public:
    enum class Kind : std::uint8_t { Label, Circuit, Text };

    void Add(Kind kind, const PlaceKey &place, const Box &box)
    {
        const std::size_t i = m_entries.size();
        m_entries.push_back({kind, place, box});
        if (Large(box)) {
            m_large.push_back(i);
            return;
        }
        for (std::int64_t gx = Square(box.left); gx <= Square(box.right); ++gx) {
            for (std::int64_t gy = Square(box.top); gy <= Square(box.bottom); ++gy) {
                m_squares[{gx, gy}].push_back(i);
            }
        }
    }
    void AddLeader(const LabelLeader &leader) { m_leaders.push_back(leader); }

    // Calls f(entry) for every entry whose box meets the query box (and some that do not);
    // stops and returns true when f does.
    template <typename F> bool Any(const Box &query, F &&f) const
    {
        for (std::size_t i : m_large) {
            if (f(m_entries[i])) {
                return true;
            }
        }
        if (Large(query)) {
            for (const Entry &e : m_entries) {
                if (f(e)) {
                    return true;
                }
            }
            return false;
        }
        for (std::int64_t gx = Square(query.left); gx <= Square(query.right); ++gx) {
            for (std::int64_t gy = Square(query.top); gy <= Square(query.bottom); ++gy) {
                const auto found = m_squares.find({gx, gy});
                if (found == m_squares.end()) {
                    continue;
                }
                for (std::size_t i : found->second) {
                    if (f(m_entries[i])) {
                        return true;
                    }
                }
            }
        }
        return false;
    }

    struct Entry {
        Kind kind;
        PlaceKey place;
        Box box;
    };
    const std::vector<LabelLeader> &Leaders() const { return m_leaders; }

private:
    static constexpr std::int64_t Side = 1024; // sheet units
    static constexpr std::int64_t MostSquares = 16;
    static std::int64_t Square(std::int64_t v)
    {
        return v >= 0 ? v / Side : -((-v - 1) / Side) - 1;
    }
    static bool Large(const Box &b)
    {
        return Square(b.right) - Square(b.left) >= MostSquares ||
               Square(b.bottom) - Square(b.top) >= MostSquares;
    }

    std::vector<Entry> m_entries;
    std::vector<std::size_t> m_large;
    std::map<PlaceKey, std::vector<std::size_t>> m_squares;
    std::vector<LabelLeader> m_leaders;
};

// Every label block of the circuits drawn on the sheet, in list order: the presentation, the
// place its circuit is drawn at (its key and rectangle) and the block's lines and offsets.
struct LabelBlockOf {
    const TTakPresentatie *Presentatie = nullptr;
    PlaceKey Key;
    TRect Rect;
    std::int32_t Cx = 0;
    std::int32_t Cy = 0;
    const TStringList *Lines = nullptr;
    std::int32_t Dx = 0;
    std::int32_t Dy = 0;
    bool Storing = false;
};

// Calls circuit(tak, key, rect) for every circuit drawn on the sheet, in list order, with the
// presentations visible there; and block(label block) for each of their label blocks (the
// strings and, in result mode, the fault strings of each presentation with text shown).
template <typename Circuit, typename Visit>
void ForEachDrawnCircuit(const TNetwerk &netwerk, const TSheet *sheet, bool resultMode,
                         const LabelStacking &how, Circuit &&circuit, Visit &&visit)
{
    if (!netwerk.Omgeving) {
        return;
    }
    const TOmgeving &omgeving = *netwerk.Omgeving;
    for (const auto &tak : netwerk.TakLijst) {
        if (TakSoort(tak.get()) != tsCircuit || (how.SelectedOnly && !tak->Selected)) {
            continue;
        }
        bool haveRect = false;
        bool rectTried = false;
        PlaceKey key;
        TRect rect;
        for (const auto &p : tak->Presentaties) {
            const auto *tp = dynamic_cast<const TTakPresentatie *>(p.get());
            if (tp == nullptr || !IsTakPresentatieVisibleOnSheet(*tp, sheet)) {
                continue;
            }
            if (!rectTried) {
                rectTried = true;
                haveRect = DrawnPlace(omgeving, *tak, key, rect);
                if (haveRect) {
                    circuit(key, rect);
                }
            }
            if (!haveRect) {
                break;
            }
            if (tp->GeenTekst) {
                continue;
            }
            const auto cx = static_cast<std::int32_t>((std::int64_t{rect.Left} + rect.Right) / 2);
            const auto cy = static_cast<std::int32_t>((std::int64_t{rect.Top} + rect.Bottom) / 2);
            visit(LabelBlockOf{tp, key, rect, cx, cy,
                               resultMode ? &tak->ResultStrings : &tak->EditStrings, tp->StringsX,
                               tp->StringsY, false});
            if (resultMode) {
                visit(LabelBlockOf{tp, key, rect, cx, cy, &tak->StoringStrings, tp->StoringStringsX,
                                   tp->StoringStringsY, true});
            }
        }
    }
}

template <typename Visit>
void ForEachLabelBlock(const TNetwerk &netwerk, const TSheet *sheet, bool resultMode,
                       const LabelStacking &how, Visit &&visit)
{
    ForEachDrawnCircuit(
        netwerk, sheet, resultMode, how, [](const PlaceKey &, const TRect &) {}, visit);
}

// The places a label block may move to, as shifts of its own box: none first; then the shifts
// that take it straight up, down, left or right just clear of what it meets; then boxes around
// its circuit's rectangle, beside each side and corner, ring after ring. Shifts farther than
// the reach are left out; the rest are taken nearest first.
class Candidates {
public:
    Candidates(const Box &own, std::int64_t reach) : m_own(own), m_reach(reach) { Add(0, 0); }
    // The boxes beside each side and corner of the circuit's rectangle, ring after ring.
    void AddRings(const Box &circuit, std::int64_t gap)
    {
        const Box &own = m_own;
        const std::int64_t w = own.right - own.left;
        const std::int64_t h = own.bottom - own.top;
        const std::int64_t cx = (circuit.left + circuit.right) / 2;
        const std::int64_t cy = (circuit.top + circuit.bottom) / 2;
        const std::int64_t ring = std::max<std::int64_t>(1, (h + gap) / 2);
        std::int32_t rings = 0;
        for (std::int64_t d = gap; d <= m_reach && rings < MostRings; d += ring, ++rings) {
            // Above and below: centred, flush with either side, beside either side, and a
            // quarter or half of the label's width farther out (a line to it slants past what
            // stands beside the circuit).
            const std::int64_t xs[] = {cx - w / 2,
                                       circuit.left,
                                       circuit.right - w,
                                       circuit.right + gap,
                                       circuit.left - gap - w,
                                       circuit.right + gap + w / 4,
                                       circuit.left - gap - w - w / 4,
                                       circuit.right + gap + w / 2,
                                       circuit.left - gap - w - w / 2};
            for (const std::int64_t x : xs) {
                AddAt(x, circuit.top - d - h); // above
                AddAt(x, circuit.bottom + d);  // below
            }
            const std::int64_t ys[] = {cy - h / 2, circuit.top - h, circuit.bottom, circuit.top,
                                       circuit.bottom - h};
            for (const std::int64_t y : ys) {
                AddAt(circuit.right + d, y);    // right
                AddAt(circuit.left - d - w, y); // left
            }
        }
    }
    // A shift that takes the box clear of what it meets, found by the caller. A shift across
    // counts a quarter more than one up or down: a label above or below its circuit stays in
    // its circuit's column.
    // A stack of labels of circuits at one place grows as far as it must (anyway).
    void Add(std::int64_t dx, std::int64_t dy, bool anyway = false)
    {
        const double length =
            std::hypot(HorizontalWeight * static_cast<double>(dx), static_cast<double>(dy));
        if (anyway || length <= HorizontalWeight * static_cast<double>(m_reach)) {
            m_shifts.push_back({length, m_shifts.size(), dx, dy});
        }
    }
    // The shifts, nearest first (in the order they were added where equally near), each once.
    std::vector<std::pair<std::int64_t, std::int64_t>> Ordered()
    {
        std::sort(m_shifts.begin(), m_shifts.end(), [](const Shift &a, const Shift &b) {
            return a.length != b.length ? a.length < b.length : a.order < b.order;
        });
        std::vector<std::pair<std::int64_t, std::int64_t>> ordered;
        std::set<std::pair<std::int64_t, std::int64_t>> seen;
        for (const Shift &s : m_shifts) {
            if (seen.insert({s.dx, s.dy}).second) {
                ordered.emplace_back(s.dx, s.dy);
            }
        }
        return ordered;
    }

private:
    void AddAt(std::int64_t left, std::int64_t top) { Add(left - m_own.left, top - m_own.top); }

    static constexpr double HorizontalWeight = 1.25;
    static constexpr std::int32_t MostRings = 24;
    struct Shift {
        double length;
        std::size_t order;
        std::int64_t dx;
        std::int64_t dy;
    };
    Box m_own;
    std::int64_t m_reach;
    std::vector<Shift> m_shifts;
};

} // namespace

CircuitLabelShifts StackCircuitLabels(const TNetwerk &netwerk, const TSheet *sheet, bool resultMode)
{
    return StackCircuitLabels(netwerk, sheet, resultMode, LabelStacking{});
}

std::int32_t StackedTextSize(std::int32_t textSize, const LabelStacking &how)
{
    return std::max(textSize, how.MinTextSize);
}

namespace {

// One label block to place: its box where its offsets put it, its circuit's rectangle and place,
// and the room kept around it.
struct BlockToPlace {
    const LabelBlockOf &Of;
    std::int32_t Size;
    Box Own;
    Box Circuit;
    std::int64_t Gap;  // half a text size around the box
    std::int64_t More; // a tenth of its width on either side: text runs wider than its estimate
    bool Shared;       // its circuit shares its place with another
};

// Places the label blocks one after the other, each clear of what was placed before it.
class LabelPlacer {
public:
    LabelPlacer(const TNetwerk &netwerk, const TSheet *sheet, bool resultMode,
                const LabelStacking &how)
        : m_how(how)
    {
        // Every circuit drawn is in the way of the labels of circuits at other places; circuits
        // piled on one spot, at one place in one rectangle, are in the way as one.
        std::set<PlaceKey> places;
        std::set<std::tuple<PlaceKey, std::int32_t, std::int32_t, std::int32_t, std::int32_t>>
            drawn;
        ForEachDrawnCircuit(
            netwerk, sheet, resultMode, how,
            [&](const PlaceKey &key, const TRect &rect) {
                if (drawn.insert({key, rect.Left, rect.Top, rect.Right, rect.Bottom}).second) {
                    m_blockers.Add(Blockers::Kind::Circuit, key, ToBox(rect));
                }
                if (!places.insert(key).second) {
                    m_shared.insert(key);
                }
            },
            [](const LabelBlockOf &) {});
        for (const TRect &r : how.Obstacles) {
            m_blockers.Add(Blockers::Kind::Text, PlaceKey{}, ToBox(r));
        }
    }

    void Place(const LabelBlockOf &of)
    {
        const std::int32_t size = StackedTextSize(of.Presentatie->TekstGrootte, m_how);
        TRect r;
        if (!GetTextBlockRect(*of.Lines, size, of.Cx, of.Cy, of.Dx, of.Dy, r,
                              LineFactorOf(m_how.FontLines, of.Presentatie->Lettertype))) {
            return;
        }
        const Box own = ToBox(r);
        const BlockToPlace b{of,
                             size,
                             own,
                             ToBox(of.Rect),
                             std::max<std::int64_t>(1, size / 2),
                             (own.right - own.left) / 10,
                             m_shared.contains(of.Key)};
        // A block just like one that found no room (the same box at the same place) finds none
        // either: what was placed since only takes room away. Circuits piled on one spot give
        // thousands of such blocks, each of which would try every place around the pile again.
        const NoRoom like{of.Key.first,    of.Key.second,    own.left,       own.top,
                          own.right,       own.bottom,       b.Circuit.left, b.Circuit.top,
                          b.Circuit.right, b.Circuit.bottom, b.Gap,          b.Shared};
        if (!m_noRoom.contains(like)) {
            // Near the circuit first; where that has no room, twice as far (the places near
            // it, tried already, not again).
            const std::int64_t h = own.bottom - own.top;
            const std::int64_t reach = (own.right - own.left) / 4 + 3 * (h + b.Gap);
            std::set<std::pair<std::int64_t, std::int64_t>> tried;
            for (const std::int64_t farthest : {reach, 2 * reach}) {
                Candidates candidates(own, farthest);
                AddStraightMoves(b, candidates);
                candidates.AddRings(b.Circuit, b.Gap);
                for (const auto &[dx, dy] : candidates.Ordered()) {
                    if (!tried.insert({dx, dy}).second) {
                        continue;
                    }
                    if (TryAt(b, dx, dy)) {
                        return;
                    }
                }
            }
            m_noRoom.insert(like);
        }
        CircuitLabelShift &shift = m_shifts[of.Presentatie];
        (of.Storing ? shift.StoringLeftOut : shift.StringsLeftOut) = true;
    }

    CircuitLabelShifts Take() { return std::move(m_shifts); }

private:
    // Whether a blocker stands in the way of the box: a label or text within the room kept
    // around it, or a circuit at another place under it.
    static bool InTheWay(const BlockToPlace &b, const Box &box, const Blockers::Entry &e)
    {
        switch (e.kind) {
        case Blockers::Kind::Circuit:
            return e.place != b.Of.Key && box.Widened(b.More, b.Gap / 2).Meets(e.box);
        case Blockers::Kind::Label:
            return box.Widened(b.More + b.Gap, b.Gap).Meets(AsDrawn(e.box));
        case Blockers::Kind::Text:
            break;
        }
        return box.Widened(b.More + b.Gap, b.Gap).Meets(e.box);
    }

    // Where to look for the blockers of a box: a label's text may run past its box (AsDrawn),
    // so labels standing beside it count too.
    static Box Reach(const Box &box) { return box.Widened(MostRunPast, 0); }
    static constexpr std::int64_t MostRunPast = 2048;

    // A label's box a tenth of its width wider on either side, as its text of capitals and
    // digits may be drawn.
    static Box AsDrawn(const Box &label)
    {
        return label.Widened((label.right - label.left) / 10, 0);
    }

    // Whether the box keeps clear of everything placed before it. A label moved from where its
    // offsets put it keeps off its own circuit too (unless the circuit shares its place, where
    // the labels stack about the place).
    bool Clear(const BlockToPlace &b, const Box &box, bool moved) const
    {
        if (moved && !b.Shared && box.Widened(b.More, b.Gap / 2).Meets(b.Circuit)) {
            return false;
        }
        if (m_blockers.Any(Reach(box.Widened(b.More + b.Gap, b.Gap)),
                           [&](const Blockers::Entry &e) { return InTheWay(b, box, e); })) {
            return false;
        }
        const Box wide = box.Widened(b.More, b.Gap / 2);
        return std::none_of(m_blockers.Leaders().begin(), m_blockers.Leaders().end(),
                            [&](const LabelLeader &leader) { return SegmentMeets(leader, wide); });
    }

    // Whether the line from the circuit to the label runs clear of the labels and circuits of
    // other places (half a text size off the circuits, so that it is not taken for one of
    // theirs) and of the texts, and crosses no line placed before it (a reader follows each
    // line to its own circuit). The labels of circuits at its own place (the support in air)
    // stand around where it leaves the circuit, and do not count.
    bool LeaderClear(const BlockToPlace &b, const LabelLeader &leader) const
    {
        if (std::any_of(m_blockers.Leaders().begin(), m_blockers.Leaders().end(),
                        [&](const LabelLeader &other) { return Cross(leader, other); })) {
            return false;
        }
        const Box all{std::min<std::int64_t>(leader.From.X, leader.To.X),
                      std::min<std::int64_t>(leader.From.Y, leader.To.Y),
                      std::max<std::int64_t>(leader.From.X, leader.To.X) + 1,
                      std::max<std::int64_t>(leader.From.Y, leader.To.Y) + 1};
        return !m_blockers.Any(Reach(all.Widened(b.Gap, b.Gap)), [&](const Blockers::Entry &e) {
            switch (e.kind) {
            case Blockers::Kind::Circuit:
                return e.place != b.Of.Key && SegmentMeets(leader, e.box.Widened(b.Gap, b.Gap));
            case Blockers::Kind::Label:
                return e.place != b.Of.Key && SegmentMeets(leader, AsDrawn(e.box));
            case Blockers::Kind::Text:
                break;
            }
            return SegmentMeets(leader, e.box);
        });
    }

    // Whether the box lies nearer to a circuit drawn at another place than to its own circuit,
    // or about as near to both (within half a text size) and with its middle nearer to the
    // other's (a label over a row of circuits reads as the one under its middle).
    bool TakenForAnother(const BlockToPlace &b, const Box &box) const
    {
        const double own = Distance(box, b.Circuit);
        if (own <= 0.0) {
            return false;
        }
        const double ownMiddle = MiddleDistance(box, b.Circuit);
        const double about = own + static_cast<double>(b.Gap);
        const auto reach = static_cast<std::int64_t>(std::ceil(about)) + 1;
        return m_blockers.Any(box.Widened(reach, reach), [&](const Blockers::Entry &e) {
            if (e.kind != Blockers::Kind::Circuit || e.place == b.Of.Key) {
                return false;
            }
            const double other = Distance(box, e.box);
            return other < own || (other <= about && MiddleDistance(box, e.box) < ownMiddle);
        });
    }

    // Straight up, down, left and right, just clear of what the box meets: away from the
    // circuit first where both are as far. The labels of circuits sharing their place stack as
    // far as they must.
    void AddStraightMoves(const BlockToPlace &b, Candidates &candidates) const
    {
        const Box &own = b.Own;
        const int up = own.top + own.bottom < b.Circuit.top + b.Circuit.bottom ? -1 : 1;
        const int side = own.left + own.right < b.Circuit.left + b.Circuit.right ? -1 : 1;
        for (const std::pair<int, int> &direction :
             std::initializer_list<std::pair<int, int>>{{0, up}, {0, -up}, {side, 0}, {-side, 0}}) {
            const int ux = direction.first;
            const int uy = direction.second;
            std::int64_t dx = 0;
            std::int64_t dy = 0;
            for (int pass = 0; pass < 64; ++pass) {
                const Box box = own.Moved(dx, dy);
                const bool moved = m_blockers.Any(
                    box.Widened(b.More + b.Gap, b.Gap), [&](const Blockers::Entry &e) {
                        if (!InTheWay(b, box, e)) {
                            return false;
                        }
                        if (uy < 0) {
                            dy = e.box.top - b.Gap - own.bottom;
                        } else if (uy > 0) {
                            dy = e.box.bottom + b.Gap - own.top;
                        } else if (ux < 0) {
                            dx = e.box.left - b.Gap - b.More - own.right;
                        } else {
                            dx = e.box.right + b.Gap + b.More - own.left;
                        }
                        return true;
                    });
                if (!moved) {
                    candidates.Add(dx, dy, b.Shared);
                    break;
                }
            }
        }
    }

    // Places the block moved by (dx, dy) when it has room there, with a line to its circuit
    // where it needs one: towards the circuit's centre, or else straight to the nearest point of
    // the circuit, whichever runs clear first. Circuits sharing their place (the support in air)
    // share their lines' end too: their labels stand stacked without lines.
    bool TryAt(const BlockToPlace &b, std::int64_t dx, std::int64_t dy)
    {
        const Box box = b.Own.Moved(dx, dy);
        const bool moved = dx != 0 || dy != 0;
        const TRect &within = m_how.Within;
        if (moved && within.Right > within.Left && within.Bottom > within.Top &&
            !box.Within(ToBox(within))) {
            return false;
        }
        if (!Clear(b, box, moved)) {
            return false;
        }
        std::optional<LabelLeader> leader;
        // A label nearer to another circuit than to its own would be read as that circuit's:
        // it gets a line to its own as a moved label does.
        const bool ambiguous = !b.Shared && TakenForAnother(b, box);
        // Its line must show: one shorter than a text size is lost under the label's letters and
        // the cables' outlines (the label reads as the other circuit's after all), so such a
        // label stands at least that far from its own circuit.
        if (ambiguous && !FarEnoughForALine(box, b.Circuit, b.Size)) {
            return false;
        }
        if (ambiguous || (moved && !b.Shared && NeedsLeader(b.Own, box, b.Circuit, b.Size))) {
            for (const LabelLeader &line :
                 {LeaderBetween(b.Circuit, box), ShortestLeader(b.Circuit, box)}) {
                if (LeaderClear(b, line)) {
                    leader = line;
                    break;
                }
            }
            if (!leader) {
                return false;
            }
            leader->Presentatie = b.Of.Presentatie;
            m_blockers.AddLeader(*leader);
        }
        m_blockers.Add(Blockers::Kind::Label, b.Of.Key, box);
        if (moved || leader) {
            CircuitLabelShift &shift = m_shifts[b.Of.Presentatie];
            (b.Of.Storing ? shift.StoringDx : shift.StringsDx) = SaturateToInt(dx);
            (b.Of.Storing ? shift.StoringDy : shift.StringsDy) = SaturateToInt(dy);
            (b.Of.Storing ? shift.StoringLeader : shift.StringsLeader) = leader;
        }
        return true;
    }

    const LabelStacking &m_how;
    Blockers m_blockers;
    std::set<PlaceKey> m_shared; // the places of more than one circuit
    CircuitLabelShifts m_shifts;
    // The blocks that found no room: their place, box, circuit and the room kept around them.
    using NoRoom = std::tuple<std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t,
                              std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t,
                              std::int64_t, bool>;
    std::set<NoRoom> m_noRoom;
};

} // namespace

CircuitLabelShifts StackCircuitLabels(const TNetwerk &netwerk, const TSheet *sheet, bool resultMode,
                                      const LabelStacking &how)
{
    LabelPlacer placer(netwerk, sheet, resultMode, how);
    ForEachLabelBlock(netwerk, sheet, resultMode, how,
                      [&](const LabelBlockOf &b) { placer.Place(b); });
    return placer.Take();
}

std::vector<TRect> CircuitLabelBoxes(const TNetwerk &netwerk, const TSheet *sheet, bool resultMode,
                                     const LabelStacking &how, const CircuitLabelShifts &shifts)
{
    std::vector<TRect> boxes;
    ForEachLabelBlock(netwerk, sheet, resultMode, how, [&](const LabelBlockOf &b) {
        const CircuitLabelShift shift = LabelShiftOf(shifts, b.Presentatie);
        const TPoint moved = BlockShift(shift, b.Storing);
        TRect r;
        if (!BlockLeftOut(shift, b.Storing) &&
            GetTextBlockRect(*b.Lines, StackedTextSize(b.Presentatie->TekstGrootte, how),
                             ShiftedOffset(b.Cx, moved.X), ShiftedOffset(b.Cy, moved.Y), b.Dx, b.Dy,
                             r, LineFactorOf(how.FontLines, b.Presentatie->Lettertype))) {
            boxes.push_back(r);
        }
    });
    return boxes;
}

std::vector<LabelLeader> MovedLabelLeaders(const TNetwerk &netwerk, const TSheet *sheet,
                                           bool resultMode, const LabelStacking &how,
                                           const CircuitLabelShifts &shifts)
{
    std::vector<LabelLeader> leaders;
    ForEachLabelBlock(netwerk, sheet, resultMode, how, [&](const LabelBlockOf &b) {
        const CircuitLabelShift shift = LabelShiftOf(shifts, b.Presentatie);
        const std::optional<LabelLeader> &leader =
            b.Storing ? shift.StoringLeader : shift.StringsLeader;
        if (leader && !BlockLeftOut(shift, b.Storing)) {
            leaders.push_back(*leader);
        }
    });
    return leaders;
}

std::vector<LeftOutLabel> LeftOutLabels(const TNetwerk &netwerk, const TSheet *sheet,
                                        bool resultMode, const LabelStacking &how,
                                        const CircuitLabelShifts &shifts)
{
    std::vector<LeftOutLabel> marks;
    ForEachLabelBlock(netwerk, sheet, resultMode, how, [&](const LabelBlockOf &b) {
        if (BlockLeftOut(LabelShiftOf(shifts, b.Presentatie), b.Storing) &&
            (marks.empty() || marks.back().Presentatie != b.Presentatie)) {
            marks.push_back(LeftOutLabel{b.Presentatie, b.Rect});
        }
    });
    return marks;
}

namespace {

// One thing the screen's placement reads: a circuit drawn (no presentation, no lines) or a
// label block, its lines borrowed from the location.
struct LabelInput {
    const TTakPresentatie *Presentatie = nullptr;
    PlaceKey Key;
    TRect Rect{0, 0, 0, 0};
    const TStringList *Lines = nullptr;
    std::int32_t Dx = 0;
    std::int32_t Dy = 0;
    std::int32_t TextSize = 0;
    bool Storing = false;

    bool Is(const LabelPlacementInputs::Item &i) const
    {
        static const TStringList none;
        return i.Presentatie == Presentatie && i.PlaceX == Key.first && i.PlaceY == Key.second &&
               i.Rect == Rect && i.Lines == (Lines != nullptr ? *Lines : none) && i.Dx == Dx &&
               i.Dy == Dy && i.TextSize == TextSize && i.Storing == Storing;
    }
    LabelPlacementInputs::Item Kept() const
    {
        return {
            Presentatie, Key.first, Key.second, Rect,   Lines != nullptr ? *Lines : TStringList{},
            Dx,          Dy,        TextSize,   Storing};
    }
};

// Calls item(input) for every circuit drawn on the sheet and every label block of the screen's
// placement, in the order the placement reads them.
template <typename F>
void ForEachLabelInput(const TNetwerk &netwerk, const TSheet *sheet, bool resultMode, F &&item)
{
    const LabelStacking screen;
    ForEachDrawnCircuit(
        netwerk, sheet, resultMode, screen,
        [&](const PlaceKey &key, const TRect &rect) {
            LabelInput circuit;
            circuit.Key = key;
            circuit.Rect = rect;
            item(circuit);
        },
        [&](const LabelBlockOf &b) {
            item(LabelInput{b.Presentatie, b.Key, b.Rect, b.Lines, b.Dx, b.Dy,
                            b.Presentatie->TekstGrootte, b.Storing});
        });
}

} // namespace

void LabelPlacementInputs::Record(const TNetwerk &netwerk, const TSheet *sheet, bool resultMode)
{
    items_.clear();
    ForEachLabelInput(netwerk, sheet, resultMode,
                      [&](const LabelInput &i) { items_.push_back(i.Kept()); });
    sheet_ = sheet;
    resultMode_ = resultMode;
    recorded_ = true;
}

bool LabelPlacementInputs::Matches(const TNetwerk &netwerk, const TSheet *sheet,
                                   bool resultMode) const
{
    if (!recorded_ || sheet != sheet_ || resultMode != resultMode_) {
        return false;
    }
    std::size_t next = 0;
    bool same = true;
    ForEachLabelInput(netwerk, sheet, resultMode, [&](const LabelInput &i) {
        same = same && next < items_.size() && i.Is(items_[next]);
        ++next;
    });
    return same && next == items_.size();
}

void LabelPlacementInputs::Clear()
{
    recorded_ = false;
    items_.clear();
}

std::int32_t ShiftedOffset(std::int32_t offset, std::int32_t shift)
{
    return SaturateToInt(std::int64_t{offset} + shift);
}

CircuitLabelShift LabelShiftOf(const CircuitLabelShifts &shifts,
                               const TZelmarObjectPresentatie *presentatie)
{
    const auto found = shifts.find(presentatie);
    return found == shifts.end() ? CircuitLabelShift{} : found->second;
}

} // namespace kelvo
