#pragma once

// Text on a sheet picture: blocks of lines aligned at an anchor (text objects and the labels of
// circuits), lines cut off at a rectangle (legend cells) and a circuit's note as a yellow box.
//
// Placement by an offset d (DX or DY) from the anchor coordinate a: for -4 < d < 4 the text is
// centred on a + d; for d <= -4 it ends at a + d; for d >= 4 it starts at a + d.
// Font sizes are points at zoom 1: on screen Round(Size * Zoom), on paper
// Round(Size * Zoom * DpiScale). In mode 1 (paper in black) every text is black.
// The extent of a line, used for clipping and vertical placement, is estimated in sheet units:
// Round(1.3 * Size * characters) wide and as high as the line pitch (1.5 * Size on the screen).

#include "editing/labelgeometry.h"
#include "model/data.h"
#include "render/canvas.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kelvo {

// The font size of a text of the given size at zoom 1, by the drawing mode.
std::int32_t TekstFontSize(double size, TTekenMode mode, float zoom);

// The lines aligned at (X + DX, Y + DY); upside down the lines stack in reverse order and are
// written at 180 degrees. Nothing for no list or an empty one; lines whose estimated box lies
// outside the clip are skipped, and the font is set only when some line is drawn. With a fill,
// each line stands on a box of that colour a little larger than its text, so that it reads
// against whatever lies behind it (a duct, the duct bank, a heat map). The lines follow each other
// at lineFactor x Size (on paper as far apart as the printing font needs, see LineFactorOf); on
// paper that Size is the one of the font drawn, in whole points, so that the lines neither run
// into each other nor apart however the size rounds.
void DrawTekstBlok(const TStringList *lines, TColor color, std::int32_t size,
                   const std::string &fontName, std::int32_t fontStyle, std::int32_t x,
                   std::int32_t y, std::int32_t dx, std::int32_t dy, bool upsideDown,
                   const TRect &clipRect, TTekenMode mode, TekenCanvas &canvas, float zoom,
                   std::int32_t offsetX, std::int32_t offsetY,
                   std::optional<TColor> fill = std::nullopt, double lineFactor = LabelLineFactor);

// The lines in the rectangle (X1, Y1)-(X2, Y2), the first starting DX, DY inside its corner,
// each cut off at the rectangle's edges. The brush is left as the caller set it.
void DrawCelTekst(const TStringList &lines, TColor color, std::int32_t size,
                  const std::string &fontName, std::int32_t fontStyle, std::int32_t x1,
                  std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t dx,
                  std::int32_t dy, const TRect &clipRect, TTekenMode mode, TekenCanvas &canvas,
                  float zoom, std::int32_t offsetX, std::int32_t offsetY);

// The lines of a note text: a break is CR LF (a lone CR or LF counts as one too); a break at
// the very end adds no empty line.
TStringList SplitNotitieLines(std::string_view text);

// A note: its lines in a filled box placed at (X + DX, Y + DY) by the offset rule. Nothing for
// an empty text or when the anchor (X, Y) itself lies outside the clip. On screen the text keeps
// 10 points at every zoom.
void DrawNotitie(std::string_view text, bool selected, const std::string &fontName, std::int32_t x,
                 std::int32_t y, std::int32_t dx, std::int32_t dy, const TRect &clipRect,
                 TTekenMode mode, TekenCanvas &canvas, float zoom, std::int32_t offsetX,
                 std::int32_t offsetY);

} // namespace kelvo
