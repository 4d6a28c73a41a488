#include "render/widetable.h"

#include <algorithm>
#include <cstddef>

namespace kelvo {
namespace {

// The line as its characters (each a whole UTF-8 sequence).
std::vector<std::string> Characters(const std::string &line)
{
    std::vector<std::string> out;
    for (std::size_t at = 0; at < line.size();) {
        std::size_t end = at + 1;
        while (end < line.size() && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) {
            ++end;
        }
        out.push_back(line.substr(at, end - at));
        at = end;
    }
    return out;
}

// Characters [from, to) of the line; the line may end before them.
std::string Slice(const std::vector<std::string> &chars, std::size_t from, std::size_t to)
{
    std::string out;
    for (std::size_t i = from; i < to && i < chars.size(); ++i) {
        out += chars[i];
    }
    return out;
}

std::string WithoutTrailingBlanks(std::string text)
{
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

bool IsRule(const std::string &line)
{
    const std::string text = WithoutTrailingBlanks(line);
    return !text.empty() && text.find_first_not_of('-') == std::string::npos;
}

// A column of characters [From, To).
struct Column {
    std::size_t From = 0;
    std::size_t To = 0;
};

// The columns of a line of dashes under the headings: runs of dashes with one blank between
// them, two columns at least; none for any other line.
std::vector<Column> ColumnsOf(const std::string &line)
{
    std::vector<Column> columns;
    const std::string text = WithoutTrailingBlanks(line);
    std::size_t at = 0;
    while (at < text.size()) {
        if (text[at] != '-') {
            return {};
        }
        const std::size_t end = std::min(text.find_first_not_of('-', at), text.size());
        if (end < text.size() && text[end] != ' ') {
            return {};
        }
        columns.push_back({at, end});
        if (end < text.size() && (end + 1 >= text.size() || text[end + 1] != '-')) {
            return {}; // columns stand one blank apart
        }
        at = end + 1;
    }
    return columns.size() >= 2 ? columns : std::vector<Column>{};
}

// The characters a block of these columns takes: from the first column's start to the last's
// end, the blank between them kept.
std::int32_t BlockWidth(const std::vector<Column> &columns, const std::vector<std::size_t> &block,
                        const TextMeasure &measure)
{
    std::string sample;
    for (std::size_t k = 0; k < block.size(); ++k) {
        sample += std::string(columns[block[k]].To - columns[block[k]].From, '-');
        sample += k + 1 < block.size() ? " " : "";
    }
    return measure(sample);
}

// The columns in blocks that fit the width, in order, each after the first beginning with the
// first column where that leaves room for another.
std::vector<std::vector<std::size_t>> Blocks(const std::vector<Column> &columns, std::int32_t width,
                                             const TextMeasure &measure)
{
    std::vector<std::vector<std::size_t>> blocks;
    std::size_t next = 0;
    while (next < columns.size()) {
        std::vector<std::size_t> block;
        if (!blocks.empty() && BlockWidth(columns, {0, next}, measure) <= width) {
            block.push_back(0);
        }
        block.push_back(next++);
        while (next < columns.size()) {
            std::vector<std::size_t> wider = block;
            wider.push_back(next);
            if (BlockWidth(columns, wider, measure) > width) {
                break;
            }
            block = std::move(wider);
            ++next;
        }
        blocks.push_back(std::move(block));
    }
    return blocks;
}

// The line cut to the block's columns, one blank between them.
std::string Cut(const std::string &line, const std::vector<Column> &columns,
                const std::vector<std::size_t> &block)
{
    const std::vector<std::string> chars = Characters(line);
    std::string out;
    for (std::size_t k = 0; k < block.size(); ++k) {
        const Column &c = columns[block[k]];
        std::string piece = Slice(chars, c.From, c.To);
        // A short line ends before the column: filled to the column's width, so that the next
        // column stays where it was.
        piece +=
            std::string(c.To - c.From - std::min(c.To - c.From, Characters(piece).size()), ' ');
        out += piece + (k + 1 < block.size() ? " " : "");
    }
    return WithoutTrailingBlanks(out);
}

// A rule as wide as the block.
std::string RuleOf(const std::vector<Column> &columns, const std::vector<std::size_t> &block)
{
    std::size_t n = 0;
    for (const std::size_t k : block) {
        n += columns[k].To - columns[k].From + 1;
    }
    return std::string(n - 1, '-');
}

} // namespace

std::vector<std::string> SplitWideTables(const std::vector<std::string> &lines, std::int32_t width,
                                         const TextMeasure &measure)
{
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < lines.size()) {
        // A table: a rule, the heading lines (one or two), the column line.
        std::vector<Column> columns;
        std::size_t headings = 0;
        if (IsRule(lines[i])) {
            for (std::size_t h = 1; h <= 2 && i + h + 1 < lines.size() && columns.empty(); ++h) {
                columns = ColumnsOf(lines[i + h + 1]);
                headings = h;
            }
        }
        if (columns.empty() || measure(WithoutTrailingBlanks(lines[i + headings + 1])) <= width) {
            out.push_back(lines[i]);
            ++i;
            continue;
        }
        // Its rows: up to the closing rule, an empty line or the end.
        const std::size_t first = i + 1;
        const std::size_t columnLine = i + headings + 1;
        std::size_t end = columnLine + 1;
        while (end < lines.size() && !IsRule(lines[end]) &&
               !WithoutTrailingBlanks(lines[end]).empty()) {
            ++end;
        }
        const bool closed = end < lines.size() && IsRule(lines[end]);
        const std::vector<std::vector<std::size_t>> blocks = Blocks(columns, width, measure);
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            if (b > 0) {
                out.emplace_back();
            }
            out.push_back(RuleOf(columns, blocks[b]));
            for (std::size_t l = first; l < end; ++l) {
                out.push_back(Cut(lines[l], columns, blocks[b]));
            }
            if (closed) {
                out.push_back(RuleOf(columns, blocks[b]));
            }
        }
        i = closed ? end + 1 : end;
    }
    return out;
}

} // namespace kelvo
