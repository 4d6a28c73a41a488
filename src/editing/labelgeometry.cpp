/*
 * Estimates the space that label texts and notes take from character counts and text sizes, and
 * answers whether a point lies on them. A size from LineWidth or a line pitch goes with an anchor
 * and offset through Place or LineSpan, giving one Span per axis. The text hit tests compare the
 * point with these spans directly, while the functions that hand out a rectangle narrow both spans
 * through ToRect. Notes have their own placement, because their size depends on the zoom. Nothing
 * is kept between calls, except what a caller holds in the scratch string of ShownNotitie.
 */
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
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace kelvo {

namespace {

// Geometry works in 64 bits, so that no offset or size taken from a location can overflow, and
// gives rectangles back clamped to the 32-bit range.
std::int32_t Clamp32(std::int64_t v)
{
    return SaturateToInt(v);
}

// Round with halves to even, for sizes that stay far inside 64 bits; huge or undefined values
// count as the largest size.
std::int64_t RoundSize(double v)
{
    // The negated comparison also catches NaN, which fails every ordering test and so comes out as
    // the positive limit. Casting such a value to an integer would be undefined.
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
        // The offset still counts when centring: anchor 100, offset 2 and size 30 give 87 to 117.
        // Integer halves drop an odd unit, so size 15 gives 95 to 109.
        return {at - size / 2, at + size / 2};
    }
    if (offset < -3) {
        return {at - size, at};
    }
    return {at, at + size};
}

// The vertical span of line k of n at text size S.
Span LineSpan(std::int64_t anchor, std::int64_t offset, std::int32_t textSize,
              std::int32_t lineCount, std::int32_t k)
{
    const double pitch = LabelLineFactor * textSize;
    const std::int64_t at = anchor + offset;
    std::int64_t top;
    if (offset >= -3 && offset <= 3) {
        // Doubling the line number keeps the half line of an odd count in whole steps of the
        // pitch. For 3 lines at size 10 the pitch is 15 and the tops lie at -22, -7 and 7 from the
        // centre.
        top = at + RoundSize(pitch * (2.0 * k - lineCount)) / 2;
    } else if (offset < -3) {
        // The last line (k = lineCount - 1) starts one pitch above the end point, so the block
        // grows upwards as lines are added.
        top = at - RoundSize(pitch * (lineCount - k));
    } else {
        // Counted from the start of the block, not from the line before, so that rounding does not
        // add up: at size 7 the pitch is 10.5 and the tops are 0, 10 and 21.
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

std::int64_t LineWidth(std::int32_t textSize, std::int32_t length)
{
    // The factor comes first, so the whole product is a double and cannot overflow 32 bits. Size
    // 10 with 3 characters is 22.5, which rounds to 22.
    return RoundSize(LabelWidthFactor * textSize * length);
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
        // An empty line between two breaks is passed on as well, so it adds to the height of the
        // note.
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
    // Starts from the caller's values, so a coordinate that the call does not set goes back
    // unchanged. Left and top are only needed to make the call.
    std::int32_t right = x;
    std::int32_t bottom = y;
    GetCircuitRectCoords(omgeving, &tak, left, top, right, bottom, false);
    x = right;
    y = bottom;
}

TRect TextLineBox(std::int32_t anchorX, std::int32_t anchorY, std::int32_t dx, std::int32_t dy,
                  std::int32_t length, std::int32_t textSize, std::int32_t lineCount,
                  std::int32_t lineIndex, bool upsideDown)
{
    const std::int32_t k = upsideDown ? lineCount - 1 - lineIndex : lineIndex;
    return ToRect(Place(anchorX, dx, LineWidth(textSize, length)),
                  LineSpan(anchorY, dy, textSize, lineCount, k));
}

bool IsPointOnTextBlock(std::int32_t x, std::int32_t y, std::int32_t anchorX, std::int32_t anchorY,
                        std::int32_t dx, std::int32_t dy, const TStringList *lines,
                        std::int32_t textSize, bool upsideDown)
{
    if (lines == nullptr) {
        return false;
    }
    // The cap keeps the count within 32 bits. It also sets the height used for stacking, and lines
    // beyond it are not tested.
    const auto n = static_cast<std::int32_t>(std::min<std::size_t>(lines->size(), 1'000'000));
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t k = upsideDown ? n - 1 - i : i;
        const Span v = LineSpan(anchorY, dy, textSize, n, k);
        if (y < v.lo || y > v.hi) {
            continue; // cheaper than counting the characters of the line
        }
        // Each line is placed by its own width, so a point beside a short line misses even where a
        // longer line reaches that far.
        const Span h = Place(
            anchorX, dx, LineWidth(textSize, CharLength((*lines)[static_cast<std::size_t>(i)])));
        if (InSpans(x, y, h, v)) {
            return true;
        }
    }
    return false;
}

bool IsPointOnTextLine(std::int32_t x, std::int32_t y, std::int32_t anchorX, std::int32_t anchorY,
                       std::int32_t dx, std::int32_t dy, std::string_view text,
                       std::int32_t textSize)
{
    const Span v = LineSpan(anchorY, dy, textSize, 1, 0);
    const Span h = Place(anchorX, dx, LineWidth(textSize, CharLength(text)));
    return InSpans(x, y, h, v);
}

bool GetNotitieRect(std::int32_t anchorX, std::int32_t anchorY, std::int32_t dx, std::int32_t dy,
                    float z, std::string_view text, TRect &rect)
{
    // Written so that a NaN zoom is refused too; the divisions below need a zoom above 0.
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
        // Adding the full size to lo keeps an odd unit, unlike Place: size 15 centred on 0 runs
        // from -7 to 8.
        return Span{lo, lo + size};
    };
    rect = ToRect(place(anchorX, dx, width), place(anchorY, dy, height));
    return true;
}

bool IsPointOnNotitie(std::int32_t x, std::int32_t y, std::int32_t anchorX, std::int32_t anchorY,
                      std::int32_t dx, std::int32_t dy, float z, std::string_view text)
{
    TRect r;
    // The rectangle is read only after GetNotitieRect has succeeded, since it is not filled in
    // otherwise.
    return GetNotitieRect(anchorX, anchorY, dx, dy, z, text, r) && x >= r.Left && x <= r.Right &&
           y >= r.Top && y <= r.Bottom;
}

std::string_view ShownNotitie(const std::string &notitie, std::string &scratch)
{
    if (notitie.find('@') == std::string::npos) {
        return notitie;
    }
    scratch = GetTaggedTextPart(notitie, 0);
    // The view points into scratch here and into the note above, so the string it came from must
    // outlive it unchanged. Using scratch for another note may invalidate this view.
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

bool GetTextBlockRect(const TStringList &lines, std::int32_t textSize, std::int32_t x,
                      std::int32_t y, std::int32_t dx, std::int32_t dy, TRect &rect,
                      double lineFactor)
{
    // This covers an empty list too, as all_of is true for no elements. Blank lines among others
    // still count towards the height.
    if (AllLinesBlank(lines)) {
        return false;
    }
    const std::int64_t width = LineWidth(textSize, MaxLineLength(lines));
    const std::int64_t height =
        RoundSize(lineFactor * textSize * static_cast<double>(lines.size()));
    rect = ToRect(Place(x, dx, width), Place(y, dy, height));
    return true;
}

double LineFactorOf(const FontLineFactor &fontLines, const std::string &fontName)
{
    if (!fontLines) {
        return LabelLineFactor;
    }
    const double f = fontLines(fontName);
    // NaN would pass through clamp, so it is sorted out first. Finite answers are held between 1.5
    // and 6; an infinite one gives 1.5, not 6.
    return std::isfinite(f) ? std::clamp(f, LabelLineFactor, 4 * LabelLineFactor) : LabelLineFactor;
}

bool GetTextLineRect(std::string_view text, std::int32_t textSize, std::int32_t x, std::int32_t y,
                     std::int32_t dx, std::int32_t dy, TRect &rect)
{
    if (IsBlank(text)) {
        return false;
    }
    rect = ToRect(Place(x, dx, LineWidth(textSize, CharLength(text))),
                  Place(y, dy, RoundSize(LabelLineFactor * textSize)));
    return true;
}

std::int32_t HitTolerance(float z)
{
    if (z >= 0.5f) {
        return 8;
    }
    if (!(z > 0.0f)) {
        return 8; // a sheet never shown has no pixels to speak of
    }
    // Zoom 0.25 gives 12 units. The cap of 1e9 keeps the result for a tiny zoom inside 32 bits.
    return Clamp32(RoundSize(std::min(3.0 / z, 1e9)));
}

} // namespace kelvo
