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
    bool fontSet = false;
    // On paper the lines follow each other as far apart as the font drawn asks (its em from the
    // canvas, 4/3 of the text size it stands for), in device pixels from the anchor: the font
    // comes in whole points, at a small size a good part of a point more or less than the text
    // size, and lines placed by the text size would run into each other or apart.
    const bool paper = mode != tmScherm;
    double paperStep = 0.0; // known once the font is set
    const auto paperTop = [&](std::int64_t k) {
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
    };

    for (std::int64_t i = 0; i < count; ++i) {
        const std::string &line = (*lines)[static_cast<std::size_t>(i)];
        const std::int64_t k = upsideDown ? count - 1 - i : i;
        const std::int64_t w = Round(1.3 * size * CharLength(line));

        std::int64_t l = 0;
        std::int64_t r = 0;
        switch (hor) {
        case Uitlijning::Midden:
            l = ax - w / 2;
            r = ax + w / 2;
            break;
        case Uitlijning::Eind:
            r = ax;
            l = r - w;
            break;
        case Uitlijning::Begin:
            l = ax;
            r = l + w;
            break;
        }
        std::int64_t t = 0;
        switch (ver) {
        case Uitlijning::Midden:
            t = ay + Round64(p * static_cast<double>(2 * k - count)) / 2;
            break;
        case Uitlijning::Eind:
            t = ay - Round64(p * static_cast<double>(count - k));
            break;
        case Uitlijning::Begin:
            t = ay + Round64(p * static_cast<double>(k));
            break;
        }
        const std::int64_t b = t + Round64(p);

        if (!BoxOverlapsRect(NarrowToInt(l), NarrowToInt(t), NarrowToInt(r), NarrowToInt(b),
                             clipRect)) {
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
        // The box behind the line's cell: turned with the text about its corner.
        const auto backing = [&](std::int32_t cellLeft, std::int32_t cellTop) {
            if (!fill || line.empty()) {
                return;
            }
            const std::int32_t th = canvas.TextHeight(line);
            const std::int32_t pad = std::max(1, th / 8);
            SetCanvasPenStyle(canvas, psClear);
            SetCanvasBrushStyle(canvas, bsSolid);
            SetCanvasBrushColor(canvas, *fill);
            CanvasRectangle(canvas, CheckedSub(cellLeft, pad), cellTop,
                            CheckedAdd(CheckedAdd(cellLeft, tw), pad + 1),
                            CheckedAdd(cellTop, th + 1));
            SetCanvasPenStyle(canvas, psSolid);
            SetCanvasBrushStyle(canvas, bsClear);
        };
        std::int32_t px = 0;
        if (!upsideDown) {
            switch (hor) {
            case Uitlijning::Midden:
                px = CheckedSub(Px(static_cast<double>(ax), zoom, offsetX), tw / 2);
                break;
            case Uitlijning::Eind:
                px = CheckedSub(Px(static_cast<double>(r), zoom, offsetX), tw);
                break;
            case Uitlijning::Begin:
                px = Px(static_cast<double>(l), zoom, offsetX);
                break;
            }
            const std::int32_t py = paper ? paperTop(k) : Px(static_cast<double>(t), zoom, offsetY);
            backing(px, py);
            DrawRotatedText(canvas, px, py, line, 0);
        } else {
            switch (hor) {
            case Uitlijning::Midden:
                px = CheckedAdd(Px(static_cast<double>(ax), zoom, offsetX), tw / 2);
                break;
            case Uitlijning::Eind:
                px = Px(static_cast<double>(r), zoom, offsetX);
                break;
            case Uitlijning::Begin:
                px = CheckedAdd(Px(static_cast<double>(l), zoom, offsetX), tw);
                break;
            }
            const std::int32_t py =
                paper ? paperTop(k + 1) : Px(static_cast<double>(b), zoom, offsetY);
            backing(CheckedSub(px, tw), CheckedSub(py, canvas.TextHeight(line)));
            DrawRotatedText(canvas, px, py, line, 180);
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
