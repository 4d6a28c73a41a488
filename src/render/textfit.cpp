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

} // namespace

std::string ElideToWidth(std::string_view text, std::int32_t width, const TextMeasure &measure)
{
    if (Fits(text, width, measure)) {
        return std::string(text);
    }
    // The places a start may end (between whole characters); widths grow with the length, so
    // the longest start that fits with the ellipsis is found by halving.
    std::vector<std::size_t> ends;
    for (std::size_t at = 1; at < text.size(); ++at) {
        if (StartsCharacter(text, at)) {
            ends.push_back(at);
        }
    }
    const auto withEllipsis = [&](std::size_t end) {
        std::string start(text.substr(0, end));
        while (!start.empty() && start.back() == ' ') {
            start.pop_back();
        }
        return start + std::string(Ellipsis);
    };
    std::size_t fitting = 0; // how many of the ends are known to fit
    std::size_t low = 0;
    std::size_t high = ends.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (Fits(withEllipsis(ends[middle]), width, measure)) {
            fitting = middle + 1;
            low = middle + 1;
        } else {
            high = middle;
        }
    }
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

} // namespace kelvo
