#include "editing/labelgeometry.h"

#include "base/utils.h"
#include "model/calcutils.h"
#include "model/live.h"
#include "model/netutils.h"
#include "model/objref.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>
#include <vector>

namespace kelvo {

namespace {

// Geometry works in 64 bits, so that no offset or size taken from a location can overflow, and
// gives rectangles back clamped to the 32-bit range.
std::int32_t Clamp32(std::int64_t v)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Round with halves to even, for sizes that stay far inside 64 bits; huge or undefined values
// count as the largest size.
std::int64_t RoundSize(double v)
{
    if (!(std::fabs(v) < 1e15)) {
        return v < 0 ? -1'000'000'000'000'000LL : 1'000'000'000'000'000LL;
    }
    return static_cast<std::int64_t>(RoundHalfEven(v));
}

struct Span {
    std::int64_t lo;
    std::int64_t hi;
};

// The span of a size along one axis, placed by the offset from the anchor.
Span Place(std::int64_t anchor, std::int64_t offset, std::int64_t size)
{
    const std::int64_t at = anchor + offset;
    if (offset >= -3 && offset <= 3) {
        return {at - size / 2, at + size / 2};
    }
    if (offset < -3) {
        return {at - size, at};
    }
    return {at, at + size};
}

// The vertical span of line k of n at text size S.
Span LineSpan(std::int64_t anchor, std::int64_t offset, std::int32_t tekstGrootte,
              std::int32_t lineCount, std::int32_t k)
{
    const double pitch = LabelLineFactor * tekstGrootte;
    const std::int64_t at = anchor + offset;
    std::int64_t top;
    if (offset >= -3 && offset <= 3) {
        top = at + RoundSize(pitch * (2.0 * k - lineCount)) / 2;
    } else if (offset < -3) {
        top = at - RoundSize(pitch * (lineCount - k));
    } else {
        top = at + RoundSize(pitch * k);
    }
    return {top, top + RoundSize(pitch)};
}

bool InSpans(std::int64_t x, std::int64_t y, const Span &h, const Span &v)
{
    return x >= h.lo && x <= h.hi && y >= v.lo && y <= v.hi;
}

TRect ToRect(const Span &h, const Span &v)
{
    return TRect{Clamp32(h.lo), Clamp32(v.lo), Clamp32(h.hi), Clamp32(v.hi)};
}

std::int64_t LineWidth(std::int32_t tekstGrootte, std::int32_t length)
{
    return RoundSize(LabelWidthFactor * tekstGrootte * length);
}

// Calls f(line) for every line of a note: split at CR LF; the rest after the last CR LF is a
// line when it is not empty.
template <typename F> void ForEachNoteLine(std::string_view text, F f)
{
    std::size_t start = 0;
    for (;;) {
        const std::size_t brk = text.find("\r\n", start);
        if (brk == std::string_view::npos) {
            if (start < text.size()) {
                f(text.substr(start));
            }
            return;
        }
        f(text.substr(start, brk - start));
        start = brk + 2;
    }
}

} // namespace

void GetCircuitNoteAnchor(const TOmgeving &omgeving, const TTak &tak, std::int32_t &x,
                          std::int32_t &y)
{
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = x;
    std::int32_t bottom = y;
    GetCircuitRectCoords(omgeving, &tak, left, top, right, bottom, false);
    x = right;
    y = bottom;
}

TRect TextLineBox(std::int32_t anchorX, std::int32_t anchorY, std::int32_t dx, std::int32_t dy,
                  std::int32_t length, std::int32_t tekstGrootte, std::int32_t lineCount,
                  std::int32_t lineIndex, bool upsideDown)
{
    const std::int32_t k = upsideDown ? lineCount - 1 - lineIndex : lineIndex;
    return ToRect(Place(anchorX, dx, LineWidth(tekstGrootte, length)),
                  LineSpan(anchorY, dy, tekstGrootte, lineCount, k));
}

bool IsPointOnTextBlock(std::int32_t x, std::int32_t y, std::int32_t anchorX, std::int32_t anchorY,
                        std::int32_t dx, std::int32_t dy, const TStringList *lines,
                        std::int32_t tekstGrootte, bool upsideDown)
{
    if (lines == nullptr) {
        return false;
    }
    const auto n = static_cast<std::int32_t>(std::min<std::size_t>(lines->size(), 1'000'000));
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t k = upsideDown ? n - 1 - i : i;
        const Span v = LineSpan(anchorY, dy, tekstGrootte, n, k);
        if (y < v.lo || y > v.hi) {
            continue; // cheaper than counting the characters of the line
        }
        const Span h =
            Place(anchorX, dx,
                  LineWidth(tekstGrootte, CharLength((*lines)[static_cast<std::size_t>(i)])));
        if (InSpans(x, y, h, v)) {
            return true;
        }
    }
    return false;
}

bool IsPointOnTextLine(std::int32_t x, std::int32_t y, std::int32_t anchorX, std::int32_t anchorY,
                       std::int32_t dx, std::int32_t dy, std::string_view text,
                       std::int32_t tekstGrootte)
{
    const Span v = LineSpan(anchorY, dy, tekstGrootte, 1, 0);
    const Span h = Place(anchorX, dx, LineWidth(tekstGrootte, CharLength(text)));
    return InSpans(x, y, h, v);
}

bool GetNotitieRect(std::int32_t anchorX, std::int32_t anchorY, std::int32_t dx, std::int32_t dy,
                    float z, std::string_view text, TRect &rect)
{
    if (text.empty() || !(z > 0.0f)) {
        return false;
    }
    std::int64_t width = 0;
    std::int32_t count = 0;
    ForEachNoteLine(text, [&](std::string_view line) {
        width = std::max(width, RoundSize(10.0 * 0.5 / z * CharLength(line)));
        ++count;
    });
    const std::int64_t height = RoundSize(10.0 * 1.6 / z * count);
    // The note box starts at the anchor for offsets above 3, ends there below -3, and is
    // centred (by half its size, rounded down) in between.
    auto place = [](std::int64_t anchor, std::int64_t offset, std::int64_t size) {
        const std::int64_t at = anchor + offset;
        std::int64_t lo = at;
        if (offset >= -3 && offset <= 3) {
            lo = at - size / 2;
        } else if (offset < -3) {
            lo = at - size;
        }
        return Span{lo, lo + size};
    };
    rect = ToRect(place(anchorX, dx, width), place(anchorY, dy, height));
    return true;
}

bool IsPointOnNotitie(std::int32_t x, std::int32_t y, std::int32_t anchorX, std::int32_t anchorY,
                      std::int32_t dx, std::int32_t dy, float z, std::string_view text)
{
    TRect r;
    return GetNotitieRect(anchorX, anchorY, dx, dy, z, text, r) && x >= r.Left && x <= r.Right &&
           y >= r.Top && y <= r.Bottom;
}

std::string_view ShownNotitie(const std::string &notitie, std::string &scratch)
{
    if (notitie.find('@') == std::string::npos) {
        return notitie;
    }
    scratch = GetTaggedTextPart(notitie, 0);
    return scratch;
}

std::int32_t MaxLineLength(const TStringList &lines)
{
    std::int32_t longest = 0;
    for (const std::string &line : lines) {
        longest = std::max(longest, CharLength(line));
    }
    return longest;
}

bool AllLinesBlank(const TStringList &lines)
{
    return std::all_of(lines.begin(), lines.end(),
                       [](const std::string &line) { return IsBlank(line); });
}

bool GetTextBlockRect(const TStringList &lines, std::int32_t tekstGrootte, std::int32_t x,
                      std::int32_t y, std::int32_t dx, std::int32_t dy, TRect &rect)
{
    if (AllLinesBlank(lines)) {
        return false;
    }
    const std::int64_t width = LineWidth(tekstGrootte, MaxLineLength(lines));
    const std::int64_t height =
        RoundSize(LabelLineFactor * tekstGrootte * static_cast<double>(lines.size()));
    rect = ToRect(Place(x, dx, width), Place(y, dy, height));
    return true;
}

bool GetTextLineRect(std::string_view text, std::int32_t tekstGrootte, std::int32_t x,
                     std::int32_t y, std::int32_t dx, std::int32_t dy, TRect &rect)
{
    if (IsBlank(text)) {
        return false;
    }
    rect = ToRect(Place(x, dx, LineWidth(tekstGrootte, CharLength(text))),
                  Place(y, dy, RoundSize(LabelLineFactor * tekstGrootte)));
    return true;
}

namespace {

// The place a circuit is drawn at, for finding the circuits whose labels share their anchor:
// one place for every circuit in air, the centre of its rectangle otherwise. False for a circuit
// whose sizes do not fit a rectangle (it cannot be drawn either).
bool DrawnPlace(const TOmgeving &omgeving, const TTak &tak,
                std::pair<std::int64_t, std::int64_t> &key, std::int32_t &cx, std::int32_t &cy)
{
    TRect r{std::numeric_limits<std::int32_t>::max(), 0, 0, 0};
    try {
        GetCircuitRect(omgeving, &tak, false, r);
    } catch (const std::exception &) {
        return false;
    }
    if (r.Left == std::numeric_limits<std::int32_t>::max()) {
        return false;
    }
    cx = static_cast<std::int32_t>((std::int64_t{r.Left} + r.Right) / 2);
    cy = static_cast<std::int32_t>((std::int64_t{r.Top} + r.Bottom) / 2);
    key = IsOmgevingInAir(omgeving) ? std::pair<std::int64_t, std::int64_t>{0, 0}
                                    : std::pair<std::int64_t, std::int64_t>{cx, cy};
    return true;
}

struct Block {
    std::int64_t left;
    std::int64_t top;
    std::int64_t right;
    std::int64_t bottom;
};

// The shift that takes the block clear of every block placed before it (by at least the gap),
// moving it only in one direction: up when it stands above its anchor, down otherwise.
std::int64_t ClearOf(const std::vector<Block> &placed, const Block &block, bool up,
                     std::int64_t gap)
{
    std::int64_t shift = 0;
    // Each move takes the block past the one it met, never back, so that a pass without a move
    // comes after at most as many passes as there are blocks.
    for (std::size_t pass = 0; pass <= placed.size(); ++pass) {
        bool moved = false;
        for (const Block &b : placed) {
            const std::int64_t top = block.top + shift;
            const std::int64_t bottom = block.bottom + shift;
            const bool meets = block.left <= b.right && b.left <= block.right &&
                               top < b.bottom + gap && b.top < bottom + gap;
            if (meets) {
                shift = up ? b.top - gap - block.bottom : b.bottom + gap - block.top;
                moved = true;
            }
        }
        if (!moved) {
            break;
        }
    }
    return shift;
}

// The label blocks placed so far with the place of their circuit, found by the squares of a
// grid they cover, so that a sheet of thousands of circuits asks only its neighbours; a block
// that covers many squares is asked always.
class PlacedBlocks {
public:
    using Key = std::pair<std::int64_t, std::int64_t>;

    // True when the block meets (not only touches) a block of a circuit at another place.
    bool MeetsOther(const Key &key, const Block &block) const
    {
        const auto meets = [&](std::size_t i) {
            const Block &o = m_blocks[i].second;
            return m_blocks[i].first != key && block.left < o.right && o.left < block.right &&
                   block.top < o.bottom && o.top < block.bottom;
        };
        if (std::any_of(m_large.begin(), m_large.end(), meets)) {
            return true;
        }
        if (Large(block)) {
            for (std::size_t i = 0; i < m_blocks.size(); ++i) {
                if (meets(i)) {
                    return true;
                }
            }
            return false;
        }
        for (std::int64_t gx = Square(block.left); gx <= Square(block.right); ++gx) {
            for (std::int64_t gy = Square(block.top); gy <= Square(block.bottom); ++gy) {
                const auto found = m_squares.find({gx, gy});
                if (found != m_squares.end() &&
                    std::any_of(found->second.begin(), found->second.end(), meets)) {
                    return true;
                }
            }
        }
        return false;
    }

    void Add(const Key &key, const Block &block)
    {
        const std::size_t i = m_blocks.size();
        m_blocks.emplace_back(key, block);
        if (Large(block)) {
            m_large.push_back(i);
            return;
        }
        for (std::int64_t gx = Square(block.left); gx <= Square(block.right); ++gx) {
            for (std::int64_t gy = Square(block.top); gy <= Square(block.bottom); ++gy) {
                m_squares[{gx, gy}].push_back(i);
            }
        }
    }

private:
    static constexpr std::int64_t Side = 1024; // sheet units
    static constexpr std::int64_t MostSquares = 16;
    static std::int64_t Square(std::int64_t v)
    {
        return v >= 0 ? v / Side : -((-v - 1) / Side) - 1;
    }
    static bool Large(const Block &b)
    {
        return Square(b.right) - Square(b.left) >= MostSquares ||
               Square(b.bottom) - Square(b.top) >= MostSquares;
    }

    std::vector<std::pair<Key, Block>> m_blocks;
    std::vector<std::size_t> m_large;
    std::map<Key, std::vector<std::size_t>> m_squares;
};

} // namespace

CircuitLabelShifts StackCircuitLabels(const TNetwerk &netwerk, const TSheet *sheet, bool resultMode)
{
    return StackCircuitLabels(netwerk, sheet, resultMode, LabelStacking{});
}

std::int32_t StackedTextSize(std::int32_t tekstGrootte, const LabelStacking &how)
{
    return std::max(tekstGrootte, how.MinTextSize);
}

namespace {

// Every label block of the circuits drawn on the sheet, in list order: the presentation, the
// place its circuit is drawn at (its key and centre) and the block's lines and offsets.
struct LabelBlockOf {
    const TTakPresentatie *Presentatie = nullptr;
    std::pair<std::int64_t, std::int64_t> Key;
    std::int32_t Cx = 0;
    std::int32_t Cy = 0;
    const TStringList *Lines = nullptr;
    std::int32_t Dx = 0;
    std::int32_t Dy = 0;
    bool Storing = false;
};

template <typename Visit>
void ForEachLabelBlock(const TNetwerk &netwerk, const TSheet *sheet, bool resultMode,
                       const LabelStacking &how, Visit &&visit)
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
        std::pair<std::int64_t, std::int64_t> key;
        std::int32_t cx = 0;
        std::int32_t cy = 0;
        for (const auto &p : tak->Presentaties) {
            const auto *tp = dynamic_cast<const TTakPresentatie *>(p.get());
            if (tp == nullptr || !IsTakPresentatieVisibleOnSheet(*tp, sheet) || tp->GeenTekst) {
                continue;
            }
            if (!rectTried) {
                rectTried = true;
                haveRect = DrawnPlace(omgeving, *tak, key, cx, cy);
                if (how.AllTogether) {
                    key = {0, 0};
                }
            }
            if (!haveRect) {
                break;
            }
            visit(LabelBlockOf{tp, key, cx, cy,
                               resultMode ? &tak->ResultStrings : &tak->EditStrings, tp->StringsX,
                               tp->StringsY, false});
            if (resultMode) {
                visit(LabelBlockOf{tp, key, cx, cy, &tak->StoringStrings, tp->StoringStringsX,
                                   tp->StoringStringsY, true});
            }
        }
    }
}

} // namespace

CircuitLabelShifts StackCircuitLabels(const TNetwerk &netwerk, const TSheet *sheet, bool resultMode,
                                      const LabelStacking &how)
{
    CircuitLabelShifts shifts;
    std::map<std::pair<std::int64_t, std::int64_t>, std::vector<Block>> placedAt;
    if (how.AllTogether) {
        for (const TRect &r : how.Obstacles) {
            placedAt[{0, 0}].push_back(Block{r.Left, r.Top, r.Right, r.Bottom});
        }
    }
    // Every block placed so far, widened as drawn text may run.
    PlacedBlocks drawn;
    ForEachLabelBlock(netwerk, sheet, resultMode, how, [&](const LabelBlockOf &b) {
        const std::int32_t size = StackedTextSize(b.Presentatie->TekstGrootte, how);
        TRect r;
        if (!GetTextBlockRect(*b.Lines, size, b.Cx, b.Cy, b.Dx, b.Dy, r)) {
            return;
        }
        std::vector<Block> &placed = placedAt[b.Key];
        const std::int64_t gap = std::max<std::int64_t>(1, size / 2);
        Block block{r.Left, r.Top, r.Right, r.Bottom};
        const std::int64_t moved = ClearOf(placed, block, b.Dy < -3, gap);
        block.top += moved;
        block.bottom += moved;
        const std::int64_t more = (block.right - block.left) / 10;
        const Block wide{block.left - more, block.top, block.right + more, block.bottom};
        const bool overOther = drawn.MeetsOther(b.Key, wide);
        if (overOther) {
            CircuitLabelShift &shift = shifts[b.Presentatie];
            (b.Storing ? shift.StoringLeftOut : shift.StringsLeftOut) = true;
            return;
        }
        placed.push_back(block);
        drawn.Add(b.Key, wide);
        if (moved != 0) {
            CircuitLabelShift &shift = shifts[b.Presentatie];
            (b.Storing ? shift.Storing : shift.Strings) = Clamp32(moved);
        }
    });
    return shifts;
}

std::vector<TRect> CircuitLabelBoxes(const TNetwerk &netwerk, const TSheet *sheet, bool resultMode,
                                     const LabelStacking &how, const CircuitLabelShifts &shifts)
{
    std::vector<TRect> boxes;
    ForEachLabelBlock(netwerk, sheet, resultMode, how, [&](const LabelBlockOf &b) {
        const CircuitLabelShift shift = LabelShiftOf(shifts, b.Presentatie);
        TRect r;
        if (!BlockLeftOut(shift, b.Storing) &&
            GetTextBlockRect(*b.Lines, StackedTextSize(b.Presentatie->TekstGrootte, how), b.Cx,
                             b.Cy, b.Dx, ShiftedOffset(b.Dy, BlockShift(shift, b.Storing)), r)) {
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
        const std::int32_t moved = BlockShift(shift, b.Storing);
        TRect r;
        if (moved == 0 || BlockLeftOut(shift, b.Storing) ||
            !GetTextBlockRect(*b.Lines, StackedTextSize(b.Presentatie->TekstGrootte, how), b.Cx,
                              b.Cy, b.Dx, ShiftedOffset(b.Dy, moved), r)) {
            return;
        }
        const TPoint to{std::clamp(b.Cx, r.Left, r.Right), std::clamp(b.Cy, r.Top, r.Bottom)};
        leaders.push_back(LabelLeader{TPoint{b.Cx, b.Cy}, to});
    });
    return leaders;
}

std::int32_t ShiftedOffset(std::int32_t offset, std::int32_t shift)
{
    return Clamp32(std::int64_t{offset} + shift);
}

CircuitLabelShift LabelShiftOf(const CircuitLabelShifts &shifts,
                               const TZelmarObjectPresentatie *presentatie)
{
    const auto found = shifts.find(presentatie);
    return found == shifts.end() ? CircuitLabelShift{} : found->second;
}

std::int32_t HitTolerance(float z)
{
    if (z >= 0.5f) {
        return 8;
    }
    if (!(z > 0.0f)) {
        return 8; // a sheet never shown has no pixels to speak of
    }
    return Clamp32(RoundSize(std::min(3.0 / z, 1e9)));
}

} // namespace kelvo
