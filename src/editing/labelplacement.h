#pragma once

// Where the labels of the circuits drawn on a sheet go: each where its offsets put it when it
// has room there, else at the nearest place around its circuit that has room, with a line to
// its circuit when placed away from it, or left out. The drawing, hit-testing and the extents
// all take the labels where this puts them.

#include "editing/labelgeometry.h"
#include "model/data.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace kelvo {

// A line from a circuit to its label block where the stacking placed the block away from its
// circuit: from the point of the block's box nearest to the circuit's centre towards that
// centre, or else straight, as far as the circuit's rectangle.
struct LabelLeader {
    TPoint From;                                  // on the circuit's rectangle
    TPoint To;                                    // on the label's box
    const TTakPresentatie *Presentatie = nullptr; // whose label it leads to
    bool operator==(const LabelLeader &) const = default;
};

// How far the label blocks of one presentation of a circuit are moved from where their offsets
// put them (the block's anchor, the circuit's centre, moves by the shift), and whether a block is
// left out.
struct CircuitLabelShift {
    std::int32_t StringsDx = 0; // the result or edit strings (StringsX, StringsY)
    std::int32_t StringsDy = 0;
    std::int32_t StoringDx = 0; // the fault strings (StoringStringsX, StoringStringsY)
    std::int32_t StoringDy = 0;
    // The block is not drawn (nor hit, nor counted in the extents): it found no room clear of
    // the labels placed before it and of the circuits at other places. Its circuit is marked
    // instead (LeftOutLabels), and its text is the circuit's tooltip.
    bool StringsLeftOut = false;
    bool StoringLeftOut = false;
    // The line from the circuit to a block placed away from it.
    std::optional<LabelLeader> StringsLeader;
    std::optional<LabelLeader> StoringLeader;
    bool operator==(const CircuitLabelShift &) const = default;
};
using CircuitLabelShifts = std::unordered_map<const TZelmarObjectPresentatie *, CircuitLabelShift>;

// How the labels of a drawing are placed: the text of every block at least MinTextSize (a
// printed page's readable size; 0 on the screen), only the selected circuits with
// SelectedOnly, clear of the Obstacles (other texts of the drawing), and, where Within has an
// area, a moved label within it.
struct LabelStacking {
    std::int32_t MinTextSize = 0;
    bool SelectedOnly = false;
    std::vector<TRect> Obstacles;
    TRect Within{0, 0, 0, 0};
    // How far apart the lines of a block are printed in its font (empty: 1.5 text sizes): the
    // boxes are as tall as the printed lines.
    FontLineFactor FontLines;
};

// Where the label blocks of the circuits drawn on a sheet go, in list order, so that no label is
// drawn over another label, over a circuit drawn at another place than its own (circuits in air
// stand at one place, the support; buried ones at the same centre share theirs) or over an
// obstacle. A block stays where its offsets put it when it has room there. Otherwise it takes
// the nearest place that has room (a move across counting a quarter more than one up or down),
// among: straight up, down, left or right just clear of what it meets, and beside each side
// and corner of its circuit, ring after ring, no farther than a quarter of its width and three
// of its heights (a gap each included), or, where none of those has room, twice as far; the
// labels of circuits sharing their place stack straight as far as they must.
// A label placed more than its text size from its circuit, and farther than its offsets put it,
// gets a line to it (its Leader), and so does a label that stands nearer to a circuit of
// another place than to its own, wherever it stands (it would be read as that circuit's): such
// a label stands more than a text size from its own circuit, so that its line shows beside its
// letters and the cables. The line runs clear of the labels (a tenth of their width past
// their boxes) and circuits (half a text size off them) of other places and of the obstacles,
// as no label is placed over such a line; circuits sharing their place
// get none, their labels standing stacked. A block without room is left out. Boxes are
// estimated (see GetTextBlockRect), with a tenth of their width on either side and half a text
// size around them kept free. The shifts depend on the text, not on the zoom, so that labels do
// not move when zooming. Presentations whose blocks stay where their offsets put them without a
// line are not in the map.
CircuitLabelShifts StackCircuitLabels(const TNetwerk &netwerk, const TSheet *sheet, bool resultMode,
                                      const LabelStacking &how);
// As on the screen: every circuit drawn, the labels at their own sizes.
CircuitLabelShifts StackCircuitLabels(const TNetwerk &netwerk, const TSheet *sheet,
                                      bool resultMode);

// The text size a label block of this size is drawn with under the stacking.
std::int32_t StackedTextSize(std::int32_t textSize, const LabelStacking &how);

// The shift of one block of a presentation, and whether it is left out.
inline TPoint BlockShift(const CircuitLabelShift &shift, bool storing)
{
    return storing ? TPoint{shift.StoringDx, shift.StoringDy}
                   : TPoint{shift.StringsDx, shift.StringsDy};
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

std::vector<LabelLeader> MovedLabelLeaders(const TNetwerk &netwerk, const TSheet *sheet,
                                           bool resultMode, const LabelStacking &how,
                                           const CircuitLabelShifts &shifts);

// A presentation with a label block left out, and the rectangle of its circuit, where the
// drawing marks it.
struct LeftOutLabel {
    const TTakPresentatie *Presentatie = nullptr;
    TRect Circuit;
};
std::vector<LeftOutLabel> LeftOutLabels(const TNetwerk &netwerk, const TSheet *sheet,
                                        bool resultMode, const LabelStacking &how,
                                        const CircuitLabelShifts &shifts);

// What the placement of a sheet's labels on the screen (StackCircuitLabels without a stacking)
// reads from the location, recorded when it is worked out: every circuit drawn on the sheet with
// its place and rectangle, and every label block with its presentation, lines, offsets and text
// size, in list order. Whatever changed the location (an edit, an undo, a drag, a macro, other
// results), the placement still holds exactly when the location still matches the record.
class LabelPlacementInputs {
public:
    void Record(const TNetwerk &netwerk, const TSheet *sheet, bool resultMode);
    bool Matches(const TNetwerk &netwerk, const TSheet *sheet, bool resultMode) const;
    void Clear();

    struct Item {
        const TTakPresentatie *Presentatie = nullptr; // null for a circuit drawn
        std::int64_t PlaceX = 0;
        std::int64_t PlaceY = 0;
        TRect Rect{0, 0, 0, 0};
        TStringList Lines;
        std::int32_t Dx = 0;
        std::int32_t Dy = 0;
        std::int32_t TextSize = 0;
        bool Storing = false;
        bool operator==(const Item &) const = default;
    };

private:
    bool recorded_ = false;
    const TSheet *sheet_ = nullptr;
    bool resultMode_ = false;
    std::vector<Item> items_;
};

// A coordinate or offset moved by a shift, kept within the 32-bit range.
std::int32_t ShiftedOffset(std::int32_t offset, std::int32_t shift);
// The shift of a presentation in the map; none when it is not there.
CircuitLabelShift LabelShiftOf(const CircuitLabelShifts &shifts,
                               const TZelmarObjectPresentatie *presentatie);

} // namespace kelvo
