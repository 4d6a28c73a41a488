#include "render/tekstblok.h"

#include "base/printutil.h"
#include "base/utils.h"
#include "model/opties.h"

#include <algorithm>

namespace kelvo {

namespace {

constexpr TColor kWit = 0x00FFFFFF;
constexpr TColor kGeel = 0x0000FFFF;
constexpr TColor kLichtGeel = 0x0080FFFF;

enum class Uitlijning { Midden, Eind, Begin };

Uitlijning uitlijningVan(std::int32_t d)
{
    if (d > -4 && d < 4) {
        return Uitlijning::Midden;
    }
    return d <= -4 ? Uitlijning::Eind : Uitlijning::Begin;
}

bool plotDikker()
{
    return GlobalOptions != nullptr && GlobalOptions->Plot_Dikker;
}

} // namespace

std::int32_t TekstFontSize(double size, TTekenMode mode, float zoom)
{
    if (mode == tmScherm) {
        return Round(size * static_cast<double>(zoom));
    }
    return Round(size * static_cast<double>(zoom) * static_cast<double>(DpiScale));
}

namespace {

// A line's box in sheet units, estimated from its characters before any font is set: the lines
// stack at p (lineFactor x size) apart, aligned at (ax, ay); k is the line's place from the top.
struct LineBox {
    std::int64_t L = 0;
    std::int64_t T = 0;
    std::int64_t R = 0;
    std::int64_t B = 0;
};

LineBox EstimateLineBox(const std::string &line, std::int64_t k, std::int64_t count,
                        std::int32_t size, double p, std::int64_t ax, std::int64_t ay,
                        Uitlijning hor, Uitlijning ver)
{
    const std::int64_t w = Round(1.3 * size * CharLength(line));
    LineBox box;
    switch (hor) {
    case Uitlijning::Midden:
        box.L = ax - w / 2;
        box.R = ax + w / 2;
        break;
    case Uitlijning::Eind:
        box.R = ax;
        box.L = box.R - w;
        break;
    case Uitlijning::Begin:
        box.L = ax;
        box.R = box.L + w;
        break;
    }
    switch (ver) {
    case Uitlijning::Midden:
        box.T = ay + Round64(p * static_cast<double>(2 * k - count)) / 2;
        break;
    case Uitlijning::Eind:
        box.T = ay - Round64(p * static_cast<double>(count - k));
        break;
    case Uitlijning::Begin:
        box.T = ay + Round64(p * static_cast<double>(k));
        break;
    }
    box.B = box.T + Round64(p);
    return box;
}

// On paper the lines follow each other as far apart as the font drawn asks (its em from the
// canvas, 4/3 of the text size it stands for), in device pixels from the anchor: the font comes
// in whole points, at a small size a good part of a point more or less than the text size, and
// lines placed by the text size would run into each other or apart. The top of the line at place
// k, paperStep pixels a line.
std::int32_t PaperLineTop(std::int64_t ay, Uitlijning ver, std::int64_t k, std::int64_t count,
                          double paperStep, float zoom, std::int32_t offsetY)
{
    const std::int32_t anchor = Px(static_cast<double>(ay), zoom, offsetY);
    double steps = 0.0;
    switch (ver) {
    case Uitlijning::Midden:
        steps = static_cast<double>(2 * k - count) / 2.0;
        break;
    case Uitlijning::Eind:
        steps = -static_cast<double>(count - k);
        break;
    case Uitlijning::Begin:
        steps = static_cast<double>(k);
        break;
    }
    return CheckedAdd(anchor, NarrowToInt(Round64(paperStep * steps)));
}

// The pixel a line is written from: its left end, or upside down its right end, about which
// the text turns.
std::int32_t LineStartPixel(Uitlijning hor, bool upsideDown, std::int64_t ax, const LineBox &box,
                            std::int32_t tw, float zoom, std::int32_t offsetX)
{
    if (!upsideDown) {
        switch (hor) {
        case Uitlijning::Midden:
            return CheckedSub(Px(static_cast<double>(ax), zoom, offsetX), tw / 2);
        case Uitlijning::Eind:
            return CheckedSub(Px(static_cast<double>(box.R), zoom, offsetX), tw);
        case Uitlijning::Begin:
            return Px(static_cast<double>(box.L), zoom, offsetX);
        }
        return 0;
    }
    switch (hor) {
    case Uitlijning::Midden:
        return CheckedAdd(Px(static_cast<double>(ax), zoom, offsetX), tw / 2);
    case Uitlijning::Eind:
        return Px(static_cast<double>(box.R), zoom, offsetX);
    case Uitlijning::Begin:
        return CheckedAdd(Px(static_cast<double>(box.L), zoom, offsetX), tw);
    }
    return 0;
}

// The box behind a line's cell (tw pixels wide, from cellLeft, cellTop), turned with the text
// about its corner; nothing without a fill or for an empty line.
void DrawLineBacking(TekenCanvas &canvas, const std::optional<TColor> &fill,
                     const std::string &line, std::int32_t tw, std::int32_t cellLeft,
                     std::int32_t cellTop)
{
    if (!fill || line.empty()) {
        return;
    }
    const std::int32_t th = canvas.TextHeight(line);
    const std::int32_t pad = std::max(1, th / 8);
    SetCanvasPenStyle(canvas, psClear);
    SetCanvasBrushStyle(canvas, bsSolid);
    SetCanvasBrushColor(canvas, *fill);
    CanvasRectangle(canvas, CheckedSub(cellLeft, pad), cellTop,
                    CheckedAdd(CheckedAdd(cellLeft, tw), pad + 1), CheckedAdd(cellTop, th + 1));
    SetCanvasPenStyle(canvas, psSolid);
    SetCanvasBrushStyle(canvas, bsClear);
}

} // namespace

void DrawTekstBlok(const TStringList *lines, TColor color, std::int32_t size,
                   const std::string &fontName, std::int32_t fontStyle, std::int32_t x,
                   std::int32_t y, std::int32_t dx, std::int32_t dy, bool upsideDown,
                   const TRect &clipRect, TTekenMode mode, TekenCanvas &canvas, float zoom,
                   std::int32_t offsetX, std::int32_t offsetY, std::optional<TColor> fill,
                   double lineFactor)
{
    if (lines == nullptr || lines->empty()) {
        return;
    }
    const std::int64_t count = static_cast<std::int64_t>(lines->size());
    const double p = lineFactor * size;
    const std::int64_t ax = std::int64_t{x} + dx;
    const std::int64_t ay = std::int64_t{y} + dy;
    const Uitlijning hor = uitlijningVan(dx);
    const Uitlijning ver = uitlijningVan(dy);
    const bool paper = mode != tmScherm;
    bool fontSet = false;
    double paperStep = 0.0; // known once the font is set

    // The boxes behind the lines first, then the lines: a line's box would cover the descenders
    // of the line above it, which reach into it where the font is taller than the line pitch.
    for (const bool text : {false, true}) {
        if (!text && !fill) {
            continue;
        }
        for (std::int64_t i = 0; i < count; ++i) {
            const std::string &line = (*lines)[static_cast<std::size_t>(i)];
            const std::int64_t k = upsideDown ? count - 1 - i : i;
            const LineBox box = EstimateLineBox(line, k, count, size, p, ax, ay, hor, ver);
            if (!BoxOverlapsRect(NarrowToInt(box.L), NarrowToInt(box.T), NarrowToInt(box.R),
                                 NarrowToInt(box.B), clipRect)) {
                continue;
            }
            if (!fontSet) {
                SetCanvasFont(canvas, fontName, TekstFontSize(size, mode, zoom));
                SetCanvasFontColor(canvas, mode == tmZwartWit ? kZwart : color);
                SetCanvasFontStyle(canvas, fontStyle);
                SetCanvasBrushStyle(canvas, bsClear);
                fontSet = true;
                paperStep = lineFactor * 0.75 * canvas.FontPixels();
            }

            const std::int32_t tw = canvas.TextWidth(line);
            const std::int32_t px = LineStartPixel(hor, upsideDown, ax, box, tw, zoom, offsetX);
            if (!upsideDown) {
                const std::int32_t py =
                    paper ? PaperLineTop(ay, ver, k, count, paperStep, zoom, offsetY)
                          : Px(static_cast<double>(box.T), zoom, offsetY);
                if (text) {
                    DrawRotatedText(canvas, px, py, line, 0);
                } else {
                    DrawLineBacking(canvas, fill, line, tw, px, py);
                }
            } else {
                const std::int32_t py =
                    paper ? PaperLineTop(ay, ver, k + 1, count, paperStep, zoom, offsetY)
                          : Px(static_cast<double>(box.B), zoom, offsetY);
                if (text) {
                    DrawRotatedText(canvas, px, py, line, 180);
                } else {
                    DrawLineBacking(canvas, fill, line, tw, CheckedSub(px, tw),
                                    CheckedSub(py, canvas.TextHeight(line)));
                }
            }
        }
    }
}

void DrawCelTekst(const TStringList &lines, TColor color, std::int32_t size,
                  const std::string &fontName, std::int32_t fontStyle, std::int32_t x1,
                  std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t dx,
                  std::int32_t dy, const TRect &clipRect, TTekenMode mode, TekenCanvas &canvas,
                  float zoom, std::int32_t offsetX, std::int32_t offsetY)
{
    if (!BoxOverlapsRect(x1, y1, x2, y2, clipRect)) {
        return;
    }
    SetCanvasFont(canvas, fontName, TekstFontSize(size, mode, zoom));
    SetCanvasFontColor(canvas, mode == tmZwartWit ? kZwart : color);
    SetCanvasFontStyle(canvas, fontStyle);

    const TRect cell{Px(x1, zoom, offsetX), Px(y1, zoom, offsetY), Px(x2, zoom, offsetX),
                     Px(y2, zoom, offsetY)};
    const std::int32_t tx = Px(static_cast<double>(std::int64_t{x1} + dx), zoom, offsetX);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const double ty =
            static_cast<double>(std::int64_t{y1} + dy) + 1.5 * size * static_cast<double>(i);
        canvas.DeviceTextRect(cell, tx, Px(ty, zoom, offsetY), lines[i]);
    }
}

TStringList SplitNotitieLines(std::string_view text)
{
    TStringList lines;
    std::string current;
    bool open = false; // text after the last break
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            lines.push_back(std::move(current));
            current.clear();
            open = false;
        } else {
            current += c;
            open = true;
        }
    }
    if (open) {
        lines.push_back(std::move(current));
    }
    return lines;
}

void DrawNotitie(std::string_view text, bool selected, const std::string &fontName, std::int32_t x,
                 std::int32_t y, std::int32_t dx, std::int32_t dy, const TRect &clipRect,
                 TTekenMode mode, TekenCanvas &canvas, float zoom, std::int32_t offsetX,
                 std::int32_t offsetY)
{
    if (text.empty() || x < clipRect.Left || x > clipRect.Right || y < clipRect.Top ||
        y > clipRect.Bottom) {
        return;
    }
    TColor penKleur = kLichtGeel;
    TColor brushKleur = kLichtGeel;
    if (mode == tmScherm) {
        penKleur = selected ? kGeel : kLichtGeel;
        brushKleur = penKleur;
    } else if (mode == tmZwartWit) {
        penKleur = kZwart;
        brushKleur = kWit;
    }
    SetCanvasFontColor(canvas, kZwart);
    SetCanvasPenColor(canvas, penKleur);
    SetCanvasBrushColor(canvas, brushKleur);

    if (mode == tmScherm) {
        SetCanvasPenWidth(canvas, Round(1.0 * static_cast<double>(zoom)));
    } else {
        SetCanvasPenWidth(canvas, Round(static_cast<double>(zoom) * (plotDikker() ? 3.0 : 2.0)));
    }
    SetCanvasPenStijl(canvas, psSolid);
    SetCanvasFont(canvas, fontName, mode == tmScherm ? 10 : TekstFontSize(10, mode, zoom));
    SetCanvasFontStyle(canvas, 0);

    const TStringList lines = SplitNotitieLines(text);
    std::int32_t wMax = 0;
    std::int32_t h = 0;
    for (const std::string &line : lines) {
        wMax = std::max(wMax, canvas.TextWidth(line));
        h = std::max(h, canvas.TextHeight(line));
    }
    const std::int32_t n = SizeToInt(lines.size());
    const std::int32_t hAll = CheckedMul(h, n);
    const std::int32_t ax = Px(static_cast<double>(std::int64_t{x} + dx), zoom, offsetX);
    const std::int32_t ay = Px(static_cast<double>(std::int64_t{y} + dy), zoom, offsetY);

    std::int32_t left = ax;
    switch (uitlijningVan(dx)) {
    case Uitlijning::Midden:
        left = CheckedSub(ax, wMax / 2);
        break;
    case Uitlijning::Eind:
        left = CheckedSub(ax, wMax);
        break;
    case Uitlijning::Begin:
        break;
    }
    std::int32_t top = ay;
    switch (uitlijningVan(dy)) {
    case Uitlijning::Midden:
        top = CheckedSub(ay, hAll / 2);
        break;
    case Uitlijning::Eind:
        top = CheckedSub(ay, hAll);
        break;
    case Uitlijning::Begin:
        break;
    }
    const std::int32_t right = CheckedAdd(left, wMax);
    const std::int32_t bottom = CheckedAdd(top, hAll);

    SetCanvasBrushStyle(canvas, bsSolid);
    CanvasRectangle(canvas, left, top, right, bottom);
    SetCanvasBrushStyle(canvas, bsClear);
    for (std::int32_t i = 0; i < n; ++i) {
        DrawRotatedText(canvas, left, CheckedAdd(top, CheckedMul(i, h)),
                        lines[static_cast<std::size_t>(i)], 0);
    }
}

} // namespace kelvo
