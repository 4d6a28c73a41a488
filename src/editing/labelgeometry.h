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
#include <string_view>
#include <unordered_map>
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
                  std::int32_t length, std::int32_t tekstGrootte, std::int32_t lineCount,
                  std::int32_t lineIndex, bool upsideDown);

// The point lies in the box of at least one line (bounds included); false for no lines.
bool IsPointOnTextBlock(std::int32_t x, std::int32_t y, std::int32_t anchorX, std::int32_t anchorY,
                        std::int32_t dx, std::int32_t dy, const TStringList *lines,
                        std::int32_t tekstGrootte, bool upsideDown);
bool IsPointOnTextLine(std::int32_t x, std::int32_t y, std::int32_t anchorX, std::int32_t anchorY,
                       std::int32_t dx, std::int32_t dy, std::string_view text,
                       std::int32_t tekstGrootte);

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

// The box of a whole block: Round(0.75 x S x longest line) wide, Round(1.5 x S x lines) high,
// placed by the offsets. False (rect untouched) when the block has no box: no lines, or all of
// them blank.
bool GetTextBlockRect(const TStringList &lines, std::int32_t tekstGrootte, std::int32_t x,
                      std::int32_t y, std::int32_t dx, std::int32_t dy, TRect &rect);
bool GetTextLineRect(std::string_view text, std::int32_t tekstGrootte, std::int32_t x,
                     std::int32_t y, std::int32_t dx, std::int32_t dy, TRect &rect);

// How far the label blocks of one presentation of a circuit are moved down (positive) or up
// (negative) from where their offsets put them.
struct CircuitLabelShift {
    std::int32_t Strings = 0; // the result or edit strings (StringsX, StringsY)
    std::int32_t Storing = 0; // the fault strings (StoringStringsX, StoringStringsY)
    // The block is not drawn (nor hit, nor counted in the extents): it would stand over the
    // label of a circuit at another place, drawn before it.
    bool StringsLeftOut = false;
    bool StoringLeftOut = false;
};
using CircuitLabelShifts = std::unordered_map<const TZelmarObjectPresentatie *, CircuitLabelShift>;

// Circuits drawn at one place would have their labels drawn on each other: in air every circuit
// is drawn on the one support of the location, and buried circuits at the same X and depth share
// their centre. Their label blocks (the strings and, in result mode, the fault strings of each
// presentation visible on the sheet with text shown) are stacked in list order: a block that
// meets a block placed before it, or comes within half a text size of it, moves away from its
// circuit (up when it stands above its anchor, down otherwise) until it is clear. A block that
// then stands over the block of a circuit drawn at another place, placed before it (its box
// widened by a tenth of its width on either side, as drawn text of capitals runs wider than
// the estimate), is left out: labels of neighbouring circuits are never drawn over each other.
// The shifts depend on the text, not on the zoom, so that labels do not move when zooming.
// Presentations whose blocks stay where their offsets put them and are drawn are not in the
// map.
CircuitLabelShifts StackCircuitLabels(const TNetwerk &netwerk, const TSheet *sheet,
                                      bool resultMode);

// How the labels of a printed drawing are stacked: there the text of every block is at least
// MinTextSize (so that it stays readable on a small scale), the blocks of all circuits,
// wherever they are drawn, keep clear of each other and of the Obstacles (other texts of the
// drawing) (AllTogether), and with SelectedOnly only the selected circuits are drawn and take
// part.
struct LabelStacking {
    std::int32_t MinTextSize = 0;
    bool AllTogether = false;
    bool SelectedOnly = false;
    std::vector<TRect> Obstacles;
};
CircuitLabelShifts StackCircuitLabels(const TNetwerk &netwerk, const TSheet *sheet, bool resultMode,
                                      const LabelStacking &how);

// The text size a label block of this size is drawn with under the stacking.
std::int32_t StackedTextSize(std::int32_t tekstGrootte, const LabelStacking &how);

// The shift of one block of a presentation, and whether it is left out.
inline std::int32_t BlockShift(const CircuitLabelShift &shift, bool storing)
{
    return storing ? shift.Storing : shift.Strings;
}
inline bool BlockLeftOut(const CircuitLabelShift &shift, bool storing)
{
    return storing ? shift.StoringLeftOut : shift.StringsLeftOut;
}

// The boxes of the label blocks of every circuit drawn on the sheet (the strings and, in result
// mode, the fault strings of each presentation visible with text shown, except those left out),
// placed by their offsets and the shifts, at the sizes of the stacking.
std::vector<TRect> CircuitLabelBoxes(const TNetwerk &netwerk, const TSheet *sheet, bool resultMode,
                                     const LabelStacking &how, const CircuitLabelShifts &shifts);

// A line from a circuit's centre to its label block where the stacking moved the block away
// from where its offsets put it: to the nearest point of the block's box.
struct LabelLeader {
    TPoint From; // the circuit's centre
    TPoint To;
};
std::vector<LabelLeader> MovedLabelLeaders(const TNetwerk &netwerk, const TSheet *sheet,
                                           bool resultMode, const LabelStacking &how,
                                           const CircuitLabelShifts &shifts);
// An offset moved by a shift, kept within the 32-bit range.
std::int32_t ShiftedOffset(std::int32_t offset, std::int32_t shift);
// The shift of a presentation in the map; none when it is not there.
CircuitLabelShift LabelShiftOf(const CircuitLabelShifts &shifts,
                               const TZelmarObjectPresentatie *presentatie);

// The tolerance for hitting edges and corners at zoom z: 8 sheet units from z 0.5 up, else
// about 3 pixels (Round(3 / z)).
std::int32_t HitTolerance(float z);

} // namespace kelvo
