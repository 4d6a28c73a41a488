#include "model/circuitoverlap.h"

#include "base/vertaal.h"
#include "model/calcutils.h"
#include "model/deleted.h"
#include "model/naming.h"
#include "model/netutils.h"
#include "model/objref.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

namespace kelvo {

namespace {

// A circuit in the search for overlaps: its place in the branch list, its cable rectangles and
// the box around them (smallest left and top, largest right and bottom, so that two circuits
// whose rectangles meet always have boxes that meet, however a rectangle is turned).
struct OverlapCandidate {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    std::uint32_t Index = 0;
    OverlapRects Rects;
};

std::vector<OverlapCandidate> OverlapCandidates(const TNetwerk &netwerk)
{
    const TOmgeving &omgeving = *netwerk.Omgeving;
    std::vector<OverlapCandidate> result;
    const auto &taks = netwerk.TakLijst;
    result.reserve(taks.size());
    for (std::size_t i = 0; i < taks.size(); ++i) {
        const TTak *tak = taks[i].get();
        if (TakSoort(tak) != tsCircuit || IsTakDeleted(*tak)) {
            continue;
        }
        OverlapCandidate c;
        c.Index = static_cast<std::uint32_t>(i);
        try {
            c.Rects = GetOverlapRects(omgeving, static_cast<const TCircuit &>(*tak));
        } catch (const IntOverflowError &) {
            continue;
        } catch (const RangeError &) {
            continue;
        }
        c.Left = c.Top = std::numeric_limits<std::int32_t>::max();
        c.Right = c.Bottom = std::numeric_limits<std::int32_t>::min();
        for (std::size_t k = 0; k < c.Rects.Count; ++k) {
            const TRect &r = c.Rects.Rects[k];
            c.Left = std::min(c.Left, r.Left);
            c.Top = std::min(c.Top, r.Top);
            c.Right = std::max(c.Right, r.Right);
            c.Bottom = std::max(c.Bottom, r.Bottom);
        }
        result.push_back(c);
    }
    return result;
}

// Orders circuits by their rectangles, rectangle for rectangle; equal when they are the same.
int CompareRects(const OverlapRects &a, const OverlapRects &b)
{
    if (a.Count != b.Count) {
        return a.Count < b.Count ? -1 : 1;
    }
    for (std::size_t k = 0; k < a.Count; ++k) {
        const TRect &p = a.Rects[k];
        const TRect &q = b.Rects[k];
        const auto pk = std::tie(p.Left, p.Top, p.Right, p.Bottom);
        const auto qk = std::tie(q.Left, q.Top, q.Right, q.Bottom);
        if (pk != qk) {
            return pk < qk ? -1 : 1;
        }
    }
    return 0;
}

// A branch that is not compared: not a circuit, deleted, or without drawing coordinates.
constexpr std::uint32_t NoShape = std::numeric_limits<std::uint32_t>::max();

// The circuits gathered by their rectangles. Circuits whose rectangles are the same, rectangle
// for rectangle (a copy pasted onto its original, thousands of circuits piled on one spot), form
// one shape: whether they meet another circuit, and each other, is decided once for all of them.
struct OverlapShapes {
    struct Shape {
        const OverlapCandidate *First = nullptr; // its box and rectangles
        bool MeetsItself = false; // a rectangle turned inside out does not meet its copy
        std::uint32_t MembersBegin = 0;
        std::uint32_t MembersEnd = 0;
        std::uint32_t NeighboursBegin = 0;
        std::uint32_t NeighboursEnd = 0;
    };
    std::vector<OverlapCandidate> Candidates; // shape after shape, each in list order
    std::vector<Shape> Shapes;
    std::vector<std::uint32_t> Members;    // the list places of the Candidates
    std::vector<std::uint32_t> Neighbours; // per shape, the other shapes it meets
    std::vector<std::uint32_t> ShapeOf;    // per branch in the list, or NoShape
};

void GatherShapes(OverlapShapes &g, std::size_t branches)
{
    std::sort(g.Candidates.begin(), g.Candidates.end(),
              [](const OverlapCandidate &a, const OverlapCandidate &b) {
                  const int order = CompareRects(a.Rects, b.Rects);
                  return order != 0 ? order < 0 : a.Index < b.Index;
              });
    g.ShapeOf.assign(branches, NoShape);
    g.Members.reserve(g.Candidates.size());
    for (std::size_t k = 0; k < g.Candidates.size(); ++k) {
        const OverlapCandidate &c = g.Candidates[k];
        if (g.Shapes.empty() || CompareRects(g.Shapes.back().First->Rects, c.Rects) != 0) {
            OverlapShapes::Shape shape;
            shape.First = &c;
            shape.MeetsItself = OverlapRectsMeet(c.Rects, c.Rects);
            shape.MembersBegin = static_cast<std::uint32_t>(k);
            g.Shapes.push_back(shape);
        }
        g.Shapes.back().MembersEnd = static_cast<std::uint32_t>(k + 1);
        g.Members.push_back(c.Index);
        g.ShapeOf[c.Index] = static_cast<std::uint32_t>(g.Shapes.size() - 1);
    }
}

// Links every two shapes that meet. Sorted by the left of their boxes, the shapes that can meet
// one lie right after it, up to the first whose box starts beyond its right.
void LinkMeetingShapes(OverlapShapes &g)
{
    auto &shapes = g.Shapes;
    std::vector<std::uint32_t> byLeft(shapes.size());
    for (std::size_t s = 0; s < shapes.size(); ++s) {
        byLeft[s] = static_cast<std::uint32_t>(s);
    }
    std::sort(byLeft.begin(), byLeft.end(), [&](std::uint32_t a, std::uint32_t b) {
        return shapes[a].First->Left < shapes[b].First->Left;
    });
    std::vector<std::pair<std::uint32_t, std::uint32_t>> meeting;
    for (std::size_t p = 0; p < byLeft.size(); ++p) {
        const OverlapCandidate &a = *shapes[byLeft[p]].First;
        for (std::size_t q = p + 1; q < byLeft.size() && shapes[byLeft[q]].First->Left <= a.Right;
             ++q) {
            const OverlapCandidate &b = *shapes[byLeft[q]].First;
            if (b.Right < a.Left || b.Top > a.Bottom || a.Top > b.Bottom ||
                !OverlapRectsMeet(a.Rects, b.Rects)) {
                continue;
            }
            meeting.emplace_back(byLeft[p], byLeft[q]);
        }
    }
    // Each shape's neighbours side by side in one list.
    std::vector<std::uint32_t> degree(shapes.size() + 1, 0);
    for (const auto &[a, b] : meeting) {
        ++degree[a];
        ++degree[b];
    }
    std::uint32_t at = 0;
    for (std::size_t s = 0; s < shapes.size(); ++s) {
        shapes[s].NeighboursBegin = shapes[s].NeighboursEnd = at;
        at += degree[s];
    }
    g.Neighbours.resize(at);
    for (const auto &[a, b] : meeting) {
        g.Neighbours[shapes[a].NeighboursEnd++] = b;
        g.Neighbours[shapes[b].NeighboursEnd++] = a;
    }
}

// The number of pairs of circuits that overlap: every two members of a shape that meets itself,
// and every member of a shape with every member of a shape it meets.
std::size_t CountOverlappingPairs(const OverlapShapes &g)
{
    std::size_t count = 0;
    for (std::size_t s = 0; s < g.Shapes.size(); ++s) {
        const OverlapShapes::Shape &shape = g.Shapes[s];
        const std::size_t n = shape.MembersEnd - shape.MembersBegin;
        if (shape.MeetsItself) {
            count += n * (n - 1) / 2;
        }
        for (std::uint32_t k = shape.NeighboursBegin; k < shape.NeighboursEnd; ++k) {
            const OverlapShapes::Shape &other = g.Shapes[g.Neighbours[k]];
            if (g.Neighbours[k] > s) {
                count += n * (other.MembersEnd - other.MembersBegin);
            }
        }
    }
    return count;
}

// The first maxLines pairs in list order: for each circuit in list order, the circuits after it
// that it meets, in list order, merged from the members of its own shape (when that meets
// itself) and of the shapes it meets.
std::vector<std::pair<std::uint32_t, std::uint32_t>> FirstOverlappingPairs(const OverlapShapes &g,
                                                                           std::size_t maxLines)
{
    std::vector<std::pair<std::uint32_t, std::uint32_t>> first;
    // Per shape merged: its next member and the end of its members.
    using Cursor = std::pair<const std::uint32_t *, const std::uint32_t *>;
    std::vector<Cursor> heads;
    const auto later = [](const Cursor &a, const Cursor &b) { return *a.first > *b.first; };
    for (std::size_t i = 0; i < g.ShapeOf.size() && first.size() < maxLines; ++i) {
        if (g.ShapeOf[i] == NoShape) {
            continue;
        }
        const auto index = static_cast<std::uint32_t>(i);
        const OverlapShapes::Shape &shape = g.Shapes[g.ShapeOf[i]];
        heads.clear();
        const auto merge = [&](const OverlapShapes::Shape &with) {
            const std::uint32_t *end = g.Members.data() + with.MembersEnd;
            const std::uint32_t *next =
                std::upper_bound(g.Members.data() + with.MembersBegin, end, index);
            if (next != end) {
                heads.emplace_back(next, end);
            }
        };
        if (shape.MeetsItself) {
            merge(shape);
        }
        for (std::uint32_t k = shape.NeighboursBegin; k < shape.NeighboursEnd; ++k) {
            merge(g.Shapes[g.Neighbours[k]]);
        }
        std::make_heap(heads.begin(), heads.end(), later);
        while (!heads.empty() && first.size() < maxLines) {
            std::pop_heap(heads.begin(), heads.end(), later);
            Cursor &c = heads.back();
            first.emplace_back(index, *c.first);
            if (++c.first == c.second) {
                heads.pop_back();
            } else {
                std::push_heap(heads.begin(), heads.end(), later);
            }
        }
    }
    return first;
}

} // namespace

std::size_t FindOverlappingCircuits(const TNetwerk &netwerk, TStringList &lines,
                                    std::size_t maxLines)
{
    // Circuits in air have no place of their own: every circuit of a location in air is drawn
    // on the one support the location shows, and the calculation treats them as lying together
    // (refusing them unless their arrangement describes the group they form). Their stored X and
    // depth say nothing of where their cables lie, so they are not compared.
    if (netwerk.Omgeving == nullptr || IsOmgevingInAir(*netwerk.Omgeving)) {
        return 0;
    }
    // Each circuit's rectangles are worked out once, and circuits with the same rectangles are
    // compared as one: thousands of circuits piled on a few spots cost a comparison per two
    // shapes, not one per two circuits.
    const auto &taks = netwerk.TakLijst;
    OverlapShapes shapes;
    shapes.Candidates = OverlapCandidates(netwerk);
    GatherShapes(shapes, taks.size());
    LinkMeetingShapes(shapes);
    const std::size_t count = CountOverlappingPairs(shapes);
    for (const auto &[a, b] : FirstOverlappingPairs(shapes, maxLines)) {
        lines.push_back(DescribeOverlappingPair(*taks[a], *taks[b]));
    }
    return count;
}

std::string DescribeOverlappingPair(const TTak &a, const TTak &b)
{
    // The line names the two circuits and nothing else of them.
    return DescribeObjectFlags(&a, dfNoun | dfNaam | dfNr, true) + " " +
           vertaal("model", "overlapt met") + " " +
           DescribeObjectFlags(&b, dfNoun | dfNaam | dfNr, true);
}

} // namespace kelvo
