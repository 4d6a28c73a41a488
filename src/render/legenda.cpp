#include "render/legenda.h"

#include "base/utils.h"
#include "editing/printlayout.h"
#include "model/live.h"
#include "model/opties.h"
#include "render/pictures.h"
#include "render/tekstblok.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kelvo {

namespace {

// The code points of a short UTF-8 text; an invalid byte counts as one character.
std::vector<char32_t> codePoints(std::string_view text)
{
    std::vector<char32_t> result;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        std::size_t n = 1;
        char32_t c = b;
        if (b >= 0xC0 && b < 0xE0) {
            n = 2;
            c = b & 0x1F;
        } else if (b >= 0xE0 && b < 0xF0) {
            n = 3;
            c = b & 0x0F;
        } else if (b >= 0xF0 && b < 0xF8) {
            n = 4;
            c = b & 0x07;
        }
        bool valid = n > 1 && i + n <= text.size();
        for (std::size_t k = 1; valid && k < n; ++k) {
            const auto cont = static_cast<unsigned char>(text[i + k]);
            valid = (cont & 0xC0) == 0x80;
            c = (c << 6) | (cont & 0x3F);
        }
        if (!valid) {
            n = 1;
            c = b;
        }
        result.push_back(c);
        i += n;
    }
    return result;
}

std::int32_t upperCode(char32_t c)
{
    if (c >= U'a' && c <= U'z') {
        c = c - U'a' + U'A';
    }
    return static_cast<std::int32_t>(c);
}

bool plotDikker()
{
    return GlobalOptions != nullptr && GlobalOptions->Plot_Dikker;
}

struct LegendaMaten {
    double ColW = 0.0;
    double RowH = 0.0;
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
};

LegendaMaten matenVan(const TLegenda &legenda, const TLegendaPresentatie &p)
{
    LegendaMaten m;
    m.ColW = std::abs(static_cast<double>(p.X1) - p.X2) / legenda.Kolommen;
    m.RowH = std::abs(static_cast<double>(p.Y1) - p.Y2) / legenda.Rijen;
    m.Left = std::min(p.X1, p.X2);
    m.Top = std::min(p.Y1, p.Y2);
    m.Right = std::max(p.X1, p.X2);
    m.Bottom = std::max(p.Y1, p.Y2);
    return m;
}

// The mask value, or true where the table reaches beyond the masks.
bool maskAt(const LegendaMask &mask, std::int32_t i, std::int32_t j)
{
    if (i < 0 || i > 9 || j < 0 || j > 9) {
        return true;
    }
    return mask[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
}

} // namespace

TColor SelectionColour()
{
    return GlobalOptions != nullptr ? GlobalOptions->GeselecteerdKleur : 0x00FFFFFF;
}

std::optional<MergedRange> ParseMergedRange(std::string_view line)
{
    const std::vector<char32_t> c = codePoints(line);
    if (c.size() != 5 || c[2] != U':') {
        return std::nullopt;
    }
    MergedRange r;
    r.StartKolom = upperCode(c[0]) - 64;
    r.StartRij = static_cast<std::int32_t>(c[1]) - 48;
    r.EindKolom = upperCode(c[3]) - 64;
    r.EindRij = static_cast<std::int32_t>(c[4]) - 48;
    return r;
}

bool IsLegendaCelDrawn(const TLegenda &legenda, const TLegendaCel &cel)
{
    if (cel.Rij < 1 || cel.Rij > legenda.Rijen || cel.Kolom < 1 || cel.Kolom > legenda.Kolommen) {
        return false;
    }
    for (const std::string &line : legenda.Samenvoegingen) {
        const std::optional<MergedRange> r = ParseMergedRange(line);
        if (!r) {
            continue;
        }
        if (r->StartRij <= cel.Rij && cel.Rij <= r->EindRij && r->StartKolom <= cel.Kolom &&
            cel.Kolom <= r->EindKolom && (r->StartRij < cel.Rij || r->StartKolom < cel.Kolom)) {
            return false;
        }
    }
    return true;
}

bool MergedCellRect(const TLegenda &legenda, const TLegendaCel &cel,
                    const TLegendaPresentatie &presentatie, std::int32_t &x1, std::int32_t &y1,
                    std::int32_t &x2, std::int32_t &y2)
{
    if (!IsLegendaCelDrawn(legenda, cel)) {
        return false;
    }
    const LegendaMaten m = matenVan(legenda, presentatie);
    std::int32_t rx1 = CheckedAdd(Round((cel.Kolom - 1) * m.ColW), m.Left);
    std::int32_t ry1 = CheckedAdd(Round((cel.Rij - 1) * m.RowH), m.Top);
    std::int32_t rx2 = CheckedAdd(Round(cel.Kolom * m.ColW), m.Left);
    std::int32_t ry2 = CheckedAdd(Round(cel.Rij * m.RowH), m.Top);
    for (const std::string &line : legenda.Samenvoegingen) {
        const std::optional<MergedRange> r = ParseMergedRange(line);
        if (!r || r->StartRij != cel.Rij || r->StartKolom != cel.Kolom) {
            continue;
        }
        if (r->EindKolom > r->StartKolom) {
            rx2 = CheckedAdd(Round(r->EindKolom * m.ColW), m.Left);
        }
        if (r->EindRij > r->StartRij) {
            ry2 = CheckedAdd(Round(r->EindRij * m.RowH), m.Top);
        }
    }
    x1 = rx1;
    y1 = ry1;
    x2 = rx2;
    y2 = ry2;
    return true;
}

void LegendaGridMasks(const TLegenda &legenda, LegendaMask &horizontal, LegendaMask &vertical)
{
    for (std::int32_t i = 0; i <= 9; ++i) {
        for (std::int32_t j = 0; j <= 9; ++j) {
            horizontal[i][j] = i <= legenda.Rijen && j <= legenda.Kolommen;
            vertical[i][j] = i <= legenda.Kolommen && j <= legenda.Rijen;
        }
    }
    for (const std::string &line : legenda.Samenvoegingen) {
        const std::optional<MergedRange> r = ParseMergedRange(line);
        if (!r) {
            continue;
        }
        const std::int32_t sr = std::clamp(r->StartRij, 0, 9);
        const std::int32_t sc = std::clamp(r->StartKolom, 0, 9);
        const std::int32_t er = std::clamp(r->EindRij, 0, 9);
        const std::int32_t ec = std::clamp(r->EindKolom, 0, 9);
        for (std::int32_t row = sr; row <= er - 1; ++row) {
            for (std::int32_t col = sc; col <= ec; ++col) {
                horizontal[row][col] = false;
            }
        }
        for (std::int32_t col = sc; col <= ec - 1; ++col) {
            for (std::int32_t row = sr; row <= er; ++row) {
                vertical[col][row] = false;
            }
        }
    }
}

void DrawTekst(const TTekst &tekst, const TSheet *sheet, const TRect &clipRect, TTekenMode mode,
               TekenCanvas &canvas, float zoom, std::int32_t offsetX, std::int32_t offsetY,
               std::int32_t minTextSize, const FontLineFactor &fontLines)
{
    for (const auto &item : tekst.Presentaties) {
        const auto *p = dynamic_cast<const TTekstPresentatie *>(item.get());
        if (p == nullptr || !IsTekstPresentatieVisibleOnSheet(*p, sheet)) {
            continue;
        }
        const TColor kleur =
            mode == tmScherm && tekst.Selected ? SelectionColour() : p->TekenTekstKleur;
        if (tekst.Strings.empty()) {
            continue;
        }
        if (mode == tmScherm && !(p->TekstGrootte * static_cast<double>(zoom) > 2.0)) {
            continue;
        }
        DrawTekstBlok(&tekst.Strings, kleur, std::max<std::int32_t>(p->TekstGrootte, minTextSize),
                      p->Lettertype, p->TekstStijl, CheckedSub(p->X, 5), CheckedSub(p->Y, 5), 5, 5,
                      p->TekstOpDeKop, clipRect, mode, canvas, zoom, offsetX, offsetY, std::nullopt,
                      LineFactorOf(fontLines, p->Lettertype));
    }
}

void DrawLegenda(const TLegenda &legenda, const TSheet *sheet, const TRect &clipRect,
                 TTekenMode mode, TekenCanvas &canvas, float sheetZoom, std::int32_t sheetOffsetX,
                 std::int32_t sheetOffsetY, std::int32_t minTextSize)
{
    for (const auto &item : legenda.Presentaties) {
        const auto *p = dynamic_cast<const TLegendaPresentatie *>(item.get());
        if (p == nullptr || !IsLegendaPresentatieVisibleOnSheet(*p, sheet) ||
            !BoxOverlapsRect(p->X1, p->Y1, p->X2, p->Y2, clipRect)) {
            continue;
        }
        // Larger about the table's centre: it stays where it was placed.
        const double scale = PaperLegendaScale(legenda, *p, minTextSize);
        float zoom = sheetZoom;
        std::int32_t offsetX = sheetOffsetX;
        std::int32_t offsetY = sheetOffsetY;
        if (scale > 1.0) {
            const double cx = (static_cast<double>(p->X1) + p->X2) / 2.0;
            const double cy = (static_cast<double>(p->Y1) + p->Y2) / 2.0;
            zoom = static_cast<float>(static_cast<double>(sheetZoom) * scale);
            offsetX = CheckedSub(Px(cx, sheetZoom, sheetOffsetX), Round(cx * zoom));
            offsetY = CheckedSub(Px(cy, sheetZoom, sheetOffsetY), Round(cy * zoom));
        }
        const auto px = [&](double v) { return Px(v, zoom, offsetX); };
        const auto py = [&](double v) { return Px(v, zoom, offsetY); };

        TColor lijnKleur = p->TekenKleur1;
        if (mode == tmScherm && legenda.Selected) {
            lijnKleur = SelectionColour();
        } else if (mode == tmZwartWit) {
            lijnKleur = kZwart;
        }
        SetCanvasPenColor(canvas, lijnKleur);
        if (mode != tmScherm && p->TekenDikte == 1 && plotDikker()) {
            SetCanvasPenWidth(canvas, Pz(2.0, zoom));
        } else {
            SetCanvasPenWidth(canvas, Pz(p->TekenDikte, zoom));
        }
        SetCanvasPenStijl(canvas, p->TekenStijl);
        SetCanvasBrushStyle(canvas, bsClear);

        if (!p->GeenTekst) {
            const TColor tekstKleur =
                mode == tmScherm && legenda.Selected ? SelectionColour() : p->TekenTekstKleur;
            for (const auto &cel : legenda.Cellen) {
                std::int32_t x1 = 0;
                std::int32_t y1 = 0;
                std::int32_t x2 = 0;
                std::int32_t y2 = 0;
                if (cel == nullptr || !MergedCellRect(legenda, *cel, *p, x1, y1, x2, y2)) {
                    continue;
                }
                DrawCelTekst(cel->Strings, tekstKleur,
                             PaperCellTextSize(cel->TekstGrootte, minTextSize, scale),
                             p->Lettertype, p->TekstStijl, x1, y1, x2, y2, 4, 3, clipRect, mode,
                             canvas, zoom, offsetX, offsetY);
                if (cel->Picture == nullptr) {
                    continue;
                }
                const QImage *picture = canvas.Pictures().Get(*cel->Picture);
                if (picture == nullptr || picture->width() < 1 || picture->height() < 1) {
                    continue;
                }
                const std::int32_t g = (p->Dikte + 1) / 2;
                x1 = CheckedAdd(x1, g);
                y1 = CheckedAdd(y1, g);
                x2 = CheckedSub(x2, g);
                y2 = CheckedSub(y2, g);
                const double pw = picture->width();
                const double ph = picture->height();
                const double f = (static_cast<double>(x2) - x1) / pw;
                if ((static_cast<double>(y2) - y1) / ph > f) {
                    const std::int32_t h = Round(ph * (static_cast<double>(x2) - x1) / pw);
                    y1 = CheckedSub(MidpointInt(y1, y2), h / 2);
                    y2 = CheckedAdd(y1, h);
                } else {
                    const std::int32_t w = Round(pw * (static_cast<double>(y2) - y1) / ph);
                    x1 = CheckedSub(MidpointInt(x1, x2), w / 2);
                    x2 = CheckedAdd(x1, w);
                }
                canvas.DeviceStretchDraw(TRect{px(x1), py(y1), px(x2), py(y2)}, *picture);
            }
        }

        LegendaMask h{};
        LegendaMask v{};
        LegendaGridMasks(legenda, h, v);
        const LegendaMaten m = matenVan(legenda, *p);

        CanvasRectangle(canvas, px(m.Left), py(m.Top), px(m.Right), py(m.Bottom));

        // Inner lines piece by piece as far as the masks reach; beyond them whole.
        for (std::int32_t k = 1; k <= legenda.Rijen - 1; ++k) {
            const double y = m.Top + k * m.RowH;
            CanvasMoveTo(canvas, px(m.Left), py(y));
            const std::int32_t pieces = k > 9 ? 0 : std::min<std::int32_t>(legenda.Kolommen, 9);
            for (std::int32_t l = 1; l <= pieces; ++l) {
                const std::int32_t x = px(m.Left + l * m.ColW);
                if (maskAt(h, k, l)) {
                    CanvasLineTo(canvas, x, py(y));
                } else {
                    CanvasMoveTo(canvas, x, py(y));
                }
            }
            if (legenda.Kolommen > pieces) {
                CanvasLineTo(canvas, px(m.Left + legenda.Kolommen * m.ColW), py(y));
            }
        }
        for (std::int32_t l = 1; l <= legenda.Kolommen - 1; ++l) {
            const std::int32_t x = CheckedAdd(m.Left, Round(l * m.ColW));
            CanvasMoveTo(canvas, px(x), py(m.Top));
            const std::int32_t pieces = l > 9 ? 0 : std::min<std::int32_t>(legenda.Rijen, 9);
            for (std::int32_t k = 1; k <= pieces; ++k) {
                const std::int32_t y = py(m.Top + k * m.RowH);
                if (maskAt(v, l, k)) {
                    CanvasLineTo(canvas, px(x), y);
                } else {
                    CanvasMoveTo(canvas, px(x), y);
                }
            }
            if (legenda.Rijen > pieces) {
                CanvasLineTo(canvas, px(x), py(m.Top + legenda.Rijen * m.RowH));
            }
        }
    }
}

} // namespace kelvo
