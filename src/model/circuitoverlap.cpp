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
    // Each circuit's rectangles are worked out once. Sorted by the left of their boxes, the
    // circuits that can meet one lie right after it, up to the first whose box starts beyond
    // its right.
    std::vector<OverlapCandidate> candidates = OverlapCandidates(netwerk);
    std::sort(candidates.begin(), candidates.end(),
              [](const OverlapCandidate &a, const OverlapCandidate &b) { return a.Left < b.Left; });

    // The first pairs in list order are kept in a heap whose top is the last of them, so that
    // a location where thousands of circuits lie on one spot needs no room per pair.
    using Pair = std::pair<std::uint32_t, std::uint32_t>;
    std::vector<Pair> first;
    std::size_t count = 0;
    for (std::size_t p = 0; p < candidates.size(); ++p) {
        const OverlapCandidate &a = candidates[p];
        for (std::size_t q = p + 1; q < candidates.size() && candidates[q].Left <= a.Right; ++q) {
            const OverlapCandidate &b = candidates[q];
            if (b.Right < a.Left || b.Top > a.Bottom || a.Top > b.Bottom ||
                !OverlapRectsMeet(a.Rects, b.Rects)) {
                continue;
            }
            ++count;
            const Pair pair = std::minmax(a.Index, b.Index);
            if (first.size() < maxLines) {
                first.push_back(pair);
                std::push_heap(first.begin(), first.end());
            } else if (!first.empty() && pair < first.front()) {
                std::pop_heap(first.begin(), first.end());
                first.back() = pair;
                std::push_heap(first.begin(), first.end());
            }
        }
    }
    std::sort_heap(first.begin(), first.end());

    const auto &taks = netwerk.TakLijst;
    for (const Pair &pair : first) {
        lines.push_back(DescribeOverlappingPair(*taks[pair.first], *taks[pair.second]));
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
