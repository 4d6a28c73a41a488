#pragma once

// Text objects and legends on a sheet picture, and the cell geometry of legends.
//
// A legend is a table of up to 9 by 9 cells. Merged ranges are lines of exactly five characters
// with ":" in the middle, such as "A1:B3": start column letter, start row digit, end column
// letter, end row digit (a to z count as A to Z; column "A" is 1, row "1" is 1). Any other line
// is ignored. Columns are abs(X1 - X2) / Kolommen wide and rows abs(Y1 - Y2) / Rijen high, from
// the presentation's smaller corner coordinates.

#include "editing/labelgeometry.h"
#include "model/data.h"
#include "render/canvas.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kelvo {

struct MergedRange {
    std::int32_t StartKolom = 0;
    std::int32_t StartRij = 0;
    std::int32_t EindKolom = 0;
    std::int32_t EindRij = 0;
};

// The colour a selected object is drawn in on screen (the options' choice, white without them).
TColor SelectionColour();

// The range of one line of Samenvoegingen; nothing for a line of another form.
std::optional<MergedRange> ParseMergedRange(std::string_view line);

// Whether a cell is drawn: it lies in the table and is not covered by a merged range that
// starts at another cell.
bool IsLegendaCelDrawn(const TLegenda &legenda, const TLegendaCel &cel);

// The rectangle of a drawn cell in sheet units, widened by the merged ranges that start at it
// (a later range starting at the same cell overrides an earlier one); false, outputs untouched,
// for a cell that is not drawn.
bool MergedCellRect(const TLegenda &legenda, const TLegendaCel &cel,
                    const TLegendaPresentatie &presentatie, std::int32_t &x1, std::int32_t &y1,
                    std::int32_t &x2, std::int32_t &y2);

// Which pieces of the inner grid lines are drawn. Horizontal[k][l]: the piece of the line below
// row k within column l; Vertical[l][k]: the piece of the line right of column l within row k.
using LegendaMask = std::array<std::array<bool, 10>, 10>;
void LegendaGridMasks(const TLegenda &legenda, LegendaMask &horizontal, LegendaMask &vertical);

// Every presentation of the text visible on the sheet: its label lines (Strings) top-left at
// the presentation's (X, Y), in its text size or minTextSize when that is more. On screen a
// text of 2 points or less is left out.
void DrawTekst(const TTekst &tekst, const TSheet *sheet, const TRect &clipRect, TTekenMode mode,
               TekenCanvas &canvas, float zoom, std::int32_t offsetX, std::int32_t offsetY,
               std::int32_t minTextSize = 0, const FontLineFactor &fontLines = {});

// Every presentation of the legend visible on the sheet and overlapping the clip: the cell
// texts and pictures (unless GeenTekst), then the frame and the inner grid lines over them.
// With a readable size (a printed page's, see PaperLegendaScale) each presentation is drawn as
// much larger about its centre as its cells need to hold their texts at that size.
void DrawLegenda(const TLegenda &legenda, const TSheet *sheet, const TRect &clipRect,
                 TTekenMode mode, TekenCanvas &canvas, float zoom, std::int32_t offsetX,
                 std::int32_t offsetY, std::int32_t minTextSize = 0);

} // namespace kelvo
