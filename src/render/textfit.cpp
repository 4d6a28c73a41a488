#include "render/textfit.h"

#include <algorithm>

namespace kelvo {
namespace {

constexpr std::string_view Ellipsis = "\xE2\x80\xA6"; // …

bool StartsCharacter(std::string_view text, std::size_t at)
{
    return at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80;
}

bool Fits(std::string_view text, std::int32_t width, const TextMeasure &measure)
{
    return measure(text) <= width;
}

// The places a start of the text may end (between whole characters, the end included).
std::vector<std::size_t> CharacterEnds(std::string_view text)
{
    std::vector<std::size_t> ends;
    for (std::size_t at = 1; at <= text.size(); ++at) {
        if (StartsCharacter(text, at)) {
            ends.push_back(at);
        }
    }
    return ends;
}

// How many of the ends fit, by halving: fits(end) holds for the shorter starts up to some end
// and for none after it, as widths grow with the length.
template <typename Fit> std::size_t EndsThatFit(const std::vector<std::size_t> &ends, Fit &&fits)
{
    std::size_t fitting = 0;
    std::size_t low = 0;
    std::size_t high = ends.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (fits(ends[middle])) {
            fitting = middle + 1;
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return fitting;
}

} // namespace

std::string ElideToWidth(std::string_view text, std::int32_t width, const TextMeasure &measure)
{
    if (Fits(text, width, measure)) {
        return std::string(text);
    }
    // The longest start (short of the whole text) that fits with the ellipsis. An empty text
    // has no start to cut: it stays empty, however narrow the room.
    std::vector<std::size_t> ends = CharacterEnds(text);
    if (ends.empty()) {
        return std::string();
    }
    ends.pop_back();
    const auto withEllipsis = [&](std::size_t end) {
        std::string start(text.substr(0, end));
        while (!start.empty() && start.back() == ' ') {
            start.pop_back();
        }
        return start + std::string(Ellipsis);
    };
    const std::size_t fitting =
        EndsThatFit(ends, [&](std::size_t end) { return Fits(withEllipsis(end), width, measure); });
    return fitting == 0 ? std::string(Ellipsis) : withEllipsis(ends[fitting - 1]);
}

namespace {

// Where a word too wide for its line is broken: after the last of these characters that leaves
// a start that fits, else after the last whole character that does.
bool BreaksAfter(char c)
{
    return c == '_' || c == '-' || c == '.' || c == '/' || c == '\\' || c == ',';
}

// The word broken into pieces that each fit in the width (a piece of one character that does
// not fit stays on its own).
std::vector<std::string> BreakWord(std::string_view word, std::int32_t width,
                                   const TextMeasure &measure)
{
    std::vector<std::string> pieces;
    while (!word.empty()) {
        if (Fits(word, width, measure)) {
            pieces.emplace_back(word);
            break;
        }
        std::size_t fits = 0;    // the longest start that fits, in bytes
        std::size_t breakAt = 0; // the longest such start ending in a break character
        for (std::size_t at = 1; at <= word.size(); ++at) {
            if (!StartsCharacter(word, at)) {
                continue;
            }
            if (!Fits(word.substr(0, at), width, measure)) {
                break;
            }
            fits = at;
            if (BreaksAfter(word[at - 1])) {
                breakAt = at;
            }
        }
        std::size_t end = breakAt > 0 ? breakAt : fits;
        if (end == 0) {
            // Not even one character fits: it takes a line of its own.
            end = 1;
            while (!StartsCharacter(word, end)) {
                ++end;
            }
        }
        pieces.emplace_back(word.substr(0, end));
        word.remove_prefix(end);
    }
    return pieces;
}

} // namespace

std::vector<std::string> WrapToWidth(std::string_view line, std::int32_t width,
                                     const TextMeasure &measure)
{
    std::vector<std::string> wrapped;
    std::string current;
    std::size_t at = 0;
    while (at <= line.size()) {
        const std::size_t space = std::min(line.find(' ', at), line.size());
        const std::string_view word = line.substr(at, space - at);
        at = space + 1;
        if (word.empty()) {
            continue;
        }
        const std::string joined =
            current.empty() ? std::string(word) : current + " " + std::string(word);
        if (Fits(joined, width, measure)) {
            current = joined;
            continue;
        }
        if (!current.empty()) {
            wrapped.push_back(current);
        }
        std::vector<std::string> pieces = BreakWord(word, width, measure);
        current = std::move(pieces.back());
        pieces.pop_back();
        wrapped.insert(wrapped.end(), pieces.begin(), pieces.end());
    }
    if (!current.empty() || wrapped.empty()) {
        wrapped.push_back(current);
    }
    return wrapped;
}

std::vector<std::string> ContinueToWidth(std::string_view line, std::int32_t width,
                                         std::string_view mark, const TextMeasure &measure)
{
    std::vector<std::string> printed;
    if (Fits(line, width, measure)) {
        printed.emplace_back(line);
        return printed;
    }
    std::string_view rest = line;
    while (!rest.empty()) {
        const std::string prefix = printed.empty() ? std::string() : std::string(mark);
        const auto withPrefix = [&](std::size_t end) {
            return prefix + std::string(rest.substr(0, end));
        };
        if (Fits(withPrefix(rest.size()), width, measure)) {
            printed.push_back(withPrefix(rest.size()));
            break;
        }
        // The longest start that fits.
        const std::vector<std::size_t> ends = CharacterEnds(rest);
        const std::size_t fitting = EndsThatFit(
            ends, [&](std::size_t end) { return Fits(withPrefix(end), width, measure); });
        std::size_t end = fitting == 0 ? ends.front() : ends[fitting - 1];
        // A break at a blank, where one lies in the second half of what fits.
        if (fitting > 0 && end < rest.size()) {
            const std::size_t space = rest.substr(0, end + 1).find_last_of(' ');
            if (space != std::string_view::npos && space >= end / 2 &&
                rest.substr(0, space).find_first_not_of(' ') != std::string_view::npos) {
                end = space;
            }
        }
        std::string_view piece = rest.substr(0, end);
        while (!piece.empty() && piece.back() == ' ') {
            piece.remove_suffix(1);
        }
        printed.push_back(prefix + std::string(piece));
        rest.remove_prefix(end);
        while (!rest.empty() && rest.front() == ' ') {
            rest.remove_prefix(1);
        }
    }
    return printed;
}

std::vector<std::string> FitLinesToCell(const std::vector<std::string> &lines, std::int32_t width,
                                        std::int32_t maxLines, const TextMeasure &measure)
{
    const auto most = static_cast<std::size_t>(std::max(maxLines, 0));
    std::vector<std::string> wrapped;
    for (const std::string &line : lines) {
        const std::vector<std::string> pieces = WrapToWidth(line, width, measure);
        wrapped.insert(wrapped.end(), pieces.begin(), pieces.end());
    }
    if (wrapped.size() <= most) {
        return wrapped;
    }
    std::vector<std::string> cut;
    for (std::size_t i = 0; i < lines.size() && i < most; ++i) {
        cut.push_back(ElideToWidth(lines[i], width, measure));
    }
    return cut;
}

std::vector<std::string> FitLinesToCell(const std::vector<std::string> &lines, std::int32_t width,
                                        std::int32_t maxLines, const TextMeasure &measure,
                                        const std::function<std::string(std::size_t)> &more)
{
    std::vector<std::string> fitted = FitLinesToCell(lines, width, maxLines, measure);
    const std::size_t shown = fitted.size();
    if (!more || shown == 0 || shown >= lines.size()) {
        return fitted;
    }
    // The cut lines are the first ones, one each: the rest is left out. The last line shown
    // keeps what fits of it beside the sign; where not even an ellipsis of it fits there (a
    // sign as wide as the cell) or it is empty, the sign stands alone, cut to the cell.
    const std::string sign = more(lines.size() - shown);
    const std::string &last = lines[shown - 1];
    const std::int32_t room = width - measure(" " + sign);
    if (last.empty() || room < measure(Ellipsis)) {
        fitted.back() = ElideToWidth(sign, width, measure);
    } else {
        fitted.back() = ElideToWidth(last, room, measure) + " " + sign;
    }
    return fitted;
}

} // namespace kelvo
