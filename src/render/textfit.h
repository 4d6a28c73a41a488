#pragma once

// Lines of text fitted to a cell of a given width and number of lines: each line wrapped (at its
// spaces, a long word within itself) where the cell has room for the wrapped lines, otherwise
// cut short with an ellipsis, so that no text is cut off at the cell's edge without a sign.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

// The width of a text in the units of the cell.
using TextMeasure = std::function<std::int32_t(std::string_view)>;

// The text cut to the longest start (whole UTF-8 characters) that fits in the width with "…"
// after it; the text itself when it fits. Only "…" when nothing else fits.
std::string ElideToWidth(std::string_view text, std::int32_t width, const TextMeasure &measure);

// The line wrapped at spaces into lines that fit in the width; a word wider than the width on
// its own (a file name) is broken after its last '_', '-', '.', '/', '\' or ',' that fits, else
// after its last character that fits. Nothing is left out and no "…" is added; only a single
// character wider than the width stands wider on its line.
std::vector<std::string> WrapToWidth(std::string_view line, std::int32_t width,
                                     const TextMeasure &measure);

// A line printed in lines no wider than the width, nothing of it left out: the line itself when
// it fits; otherwise as much of it as fits, broken after the last space that fits (where that
// keeps at least half of what fits, else after the last whole character that fits), and the
// rest on the next lines, each begun with `mark`, the sign of a continued line. The blanks at a
// break are left out. A line that has room for not even one character besides the mark takes
// one character.
std::vector<std::string> ContinueToWidth(std::string_view line, std::int32_t width,
                                         std::string_view mark, const TextMeasure &measure);

// The lines for a cell of at most maxLines lines: wrapped where all the wrapped lines fit,
// otherwise one per line, each cut with "…" where it is wider than the cell; at most maxLines.
// The wrap or the ellipsis, never both.
std::vector<std::string> FitLinesToCell(const std::vector<std::string> &lines, std::int32_t width,
                                        std::int32_t maxLines, const TextMeasure &measure);
// As above, and where lines are left out the last line shown ends in a blank and more(n), n the
// number of lines left out (the line cut shorter for it where needed), so that the cell says
// that it holds more than it shows. Where the last line shown is empty, or the cell has no room
// for an ellipsis of it beside the sign, that line is the sign alone, cut to the cell.
std::vector<std::string> FitLinesToCell(const std::vector<std::string> &lines, std::int32_t width,
                                        std::int32_t maxLines, const TextMeasure &measure,
                                        const std::function<std::string(std::size_t)> &more);

} // namespace kelvo
