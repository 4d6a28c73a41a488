#pragma once

// Where label texts and notes lie on a sheet, in sheet units, for finding what is under the
// pointer and how far the objects of a sheet reach. Nothing is measured: a line of L characters
// in text size S counts as Round(0.75 x S x L) wide, and lines follow each other at 1.5 x S.
// The drawn text may be somewhat wider or narrower.
//
// Placement by an offset d (dx or dy) from an anchor a: -3 <= d <= 3 centres the text on a + d,
// d < -3 makes it end at a + d, d > 3 makes it start at a + d.

#include "model/data.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

inline constexpr double LabelWidthFactor = 0.75;
inline constexpr double LabelLineFactor = 1.5;

// The note of a circuit hangs from the bottom-right corner of the circuit's rectangle (without
// margin): X its right side, Y its bottom. Left as they were for a branch without a rectangle.
void GetCircuitNoteAnchor(const TOmgeving &omgeving, const TTak &tak, std::int32_t &x,
                          std::int32_t &y);

// The box of line i of a block of n lines of text size S with `length` characters: the box of
// each line is used by hit-testing. upsideDown stacks the lines in reverse order.
TRect TextLineBox(std::int32_t anchorX, std::int32_t anchorY, std::int32_t dx, std::int32_t dy,
                  std::int32_t length, std::int32_t textSize, std::int32_t lineCount,
                  std::int32_t lineIndex, bool upsideDown);

// The point lies in the box of at least one line (bounds included); false for no lines.
bool IsPointOnTextBlock(std::int32_t x, std::int32_t y, std::int32_t anchorX, std::int32_t anchorY,
                        std::int32_t dx, std::int32_t dy, const TStringList *lines,
                        std::int32_t textSize, bool upsideDown);
bool IsPointOnTextLine(std::int32_t x, std::int32_t y, std::int32_t anchorX, std::int32_t anchorY,
                       std::int32_t dx, std::int32_t dy, std::string_view text,
                       std::int32_t textSize);

// The note box of a circuit: 10-point text whose size stays the same on screen whatever the
// zoom z (pixels per sheet unit): Round(10 x 0.5 / z x length) wide for its longest line and
// Round(10 x 1.6 / z x lines) high, lines split at CR LF (a trailing CR LF adds no line).
// False for an empty text or a zoom that is not above 0.
bool GetNotitieRect(std::int32_t anchorX, std::int32_t anchorY, std::int32_t dx, std::int32_t dy,
                    float z, std::string_view text, TRect &rect);
bool IsPointOnNotitie(std::int32_t x, std::int32_t y, std::int32_t anchorX, std::int32_t anchorY,
                      std::int32_t dx, std::int32_t dy, float z, std::string_view text);

// The text of a note that is shown: part 0 of the circuit's Notitie (the text before any "@n:"
// marker, and after "@0:" ones). Returns the note itself when it holds no marker, so that no
// copy is made; otherwise the part is built in scratch.
std::string_view ShownNotitie(const std::string &notitie, std::string &scratch);

// Characters of the longest line; 0 for no lines.
std::int32_t MaxLineLength(const TStringList &lines);
// True for no lines and when every line is blank.
bool AllLinesBlank(const TStringList &lines);

// The box of a whole block: Round(0.75 x S x longest line) wide, Round(f x S x lines) high
// where its lines follow each other at f x S (1.5 unless the font asks for more), placed by the
// offsets. False (rect untouched) when the block has no box: no lines, or all of them blank.
bool GetTextBlockRect(const TStringList &lines, std::int32_t textSize, std::int32_t x,
                      std::int32_t y, std::int32_t dx, std::int32_t dy, TRect &rect,
                      double lineFactor = LabelLineFactor);

// How far apart (per text size) the lines of a block are printed in a font: at least
// LabelLineFactor, more for a font whose lines are taller. Empty: LabelLineFactor for every
// font (the screen, and wherever nothing is measured).
using FontLineFactor = std::function<double(const std::string &fontName)>;
double LineFactorOf(const FontLineFactor &fontLines, const std::string &fontName);
bool GetTextLineRect(std::string_view text, std::int32_t textSize, std::int32_t x, std::int32_t y,
                     std::int32_t dx, std::int32_t dy, TRect &rect);

// The tolerance for hitting edges and corners at zoom z: 8 sheet units from z 0.5 up, else
// about 3 pixels (Round(3 / z)).
std::int32_t HitTolerance(float z);

} // namespace kelvo
