#pragma once

// The text report's tables on a page narrower than they are. A table of the text report stands
// in lines of a fixed-pitch font: a rule of dashes over its whole width, its headings (the names
// line and the units line), a line of dashes under each column with a blank between columns, its
// rows and a closing rule. Continued line by line, a heading and the values under it would be
// broken at different places; split into blocks of whole columns instead, each block with its
// headings, every value stays under its heading.

#include "render/textfit.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kelvo {

// The lines with every table wider than the width split into blocks of whole columns one under
// the other, each block with the table's rules and heading lines cut to its columns and the
// first column (what the rows are) repeated where the block has room for it, the blocks
// separated by an empty line. Other lines, and tables that fit, are returned as they are. A
// single column wider than the width forms a block of its own (its lines are then continued as
// any line is).
std::vector<std::string> SplitWideTables(const std::vector<std::string> &lines, std::int32_t width,
                                         const TextMeasure &measure);

} // namespace kelvo
