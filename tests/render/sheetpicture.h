#pragma once

// A sheet picture composed for the drawing tests from what the drawing routines offer so far
// (grids, legends, texts, the cable sections of each circuit at its phase positions). The
// location window composes the real one; this helper only lets the tests look at the parts.

#include "editing/editfuncs.h"
#include "editing/view.h"
#include "locationfile/loadnetwerk.h"
#include "model/calcutils.h"
#include "model/check.h"
#include "model/live.h"
#include "model/nieuw.h"
#include "model/objref.h"
#include "render/kabelsectie.h"
#include "render/legenda.h"
#include "render/raster.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace kelvo::testdraw {

// The derived geometry of every circuit, the drawing attributes of every presentation and the
// edit labels of the standard view (texts and legend cells as typed: no macros).
inline void PrepareForDrawing(TNetwerk &net)
{
    if (DefaultView == nullptr) {
        InitViews();
    }
    for (auto &tak : net.TakLijst) {
        if (TakSoort(tak.get()) == tsCircuit) {
            std::string report;
            CheckCircuit(static_cast<TCircuit *>(tak.get()), *net.Omgeving, ckVanCircuit, report,
                         false);
        }
    }
    RefreshLabels(net, DefaultView.get(), bGeen, true, false);
    ResetTekenAttributen(net, false, bGeen);
}

// Reads the sample location of that name (without ".kln") and prepares it for drawing; false
// when it cannot be read.
inline bool LoadSample(TNetwerk &net, const std::string &name)
{
    TStringList messages;
    if (LoadNetwerk(net, std::string(KELVO_EXAMPLES_DIR "/") + name + ".kln", messages) !=
        lnGelezen) {
        return false;
    }
    PrepareForDrawing(net);
    return true;
}

// The sections of one circuit: each phase of a single-core arrangement, else the one cable.
inline void DrawCircuitSections(const TCircuit &c, const TSheet *sheet, TTekenMode mode,
                                TekenCanvas &canvas, float zoom, std::int32_t ox, std::int32_t oy)
{
    if (!IsTakVisibleOnSheet(c, sheet) || c.Kabeltype == nullptr || c.CableConfig == cNone) {
        return;
    }
    if (c.CableConfig == cSingleTrefoil || c.CableConfig == cSingleFlat) {
        for (int k = 1; k <= 3; ++k) {
            DrawKabeltypeSection(*c.Kabeltype, c.Xpos[k], c.Depth[k], c.Selected, mode, canvas,
                                 zoom, ox, oy);
        }
    } else {
        DrawKabeltypeSection(*c.Kabeltype, c.Xpos[0], c.Depth[0], c.Selected, mode, canvas, zoom,
                             ox, oy);
    }
}

inline void DrawSheetPicture(TNetwerk &net, const TSheet *sheet, const TRect &clip, TTekenMode mode,
                             TekenCanvas &canvas, float zoom, std::int32_t ox, std::int32_t oy)
{
    if (mode == tmScherm) {
        SetCanvasBrushStyle(canvas, bsClear);
        DrawFijnRaster(clip, canvas, zoom, ox, oy);
        DrawGrofRaster(sheet->GrofRasterBreedte, sheet->GrofRasterHoogte, clip, canvas, zoom, ox,
                       oy);
    }
    for (auto &l : net.LegendaLijst) {
        DrawLegenda(*l, sheet, clip, mode, canvas, zoom, ox, oy);
    }
    for (auto &t : net.TekstLijst) {
        DrawTekst(*t, sheet, clip, mode, canvas, zoom, ox, oy);
    }
    for (auto &tak : net.TakLijst) {
        if (TakSoort(tak.get()) == tsCircuit) {
            DrawCircuitSections(static_cast<const TCircuit &>(*tak), sheet, mode, canvas, zoom, ox,
                                oy);
        }
    }
}

// The box around the circuits, texts and legends on the sheet.
inline TRect SheetExtents(const TNetwerk &net, const TSheet *sheet)
{
    TRect r{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    const auto add = [&](std::int32_t x, std::int32_t y) {
        r.Left = std::min(r.Left, x);
        r.Top = std::min(r.Top, y);
        r.Right = std::max(r.Right, x);
        r.Bottom = std::max(r.Bottom, y);
    };
    for (const auto &tak : net.TakLijst) {
        if (TakSoort(tak.get()) == tsCircuit && IsTakVisibleOnSheet(*tak, sheet)) {
            TRect c;
            GetCircuitRect(*net.Omgeving, tak.get(), false, c);
            add(c.Left, c.Top);
            add(c.Right, c.Bottom);
        }
    }
    for (const auto &t : net.TekstLijst) {
        for (const auto &p : t->Presentaties) {
            const auto *tp = dynamic_cast<const TTekstPresentatie *>(p.get());
            if (tp != nullptr && tp->Sheet == sheet) {
                add(tp->X, tp->Y);
                add(tp->X + 15 * tp->TekstGrootte,
                    tp->Y + 3 * tp->TekstGrootte * static_cast<int>(t->Strings.size()) / 2);
            }
        }
    }
    for (const auto &l : net.LegendaLijst) {
        for (const auto &p : l->Presentaties) {
            const auto *lp = dynamic_cast<const TLegendaPresentatie *>(p.get());
            if (lp != nullptr && lp->Sheet == sheet) {
                add(lp->X1, lp->Y1);
                add(lp->X2, lp->Y2);
            }
        }
    }
    return r;
}

// Zoom and offsets that show the box, grown by a margin, in w x h pixels.
struct View {
    float zoom;
    std::int32_t ox;
    std::int32_t oy;
    TRect clip;
};

inline View FitView(const TRect &box, std::int32_t w, std::int32_t h, std::int32_t margin)
{
    const TRect b{box.Left - margin, box.Top - margin, box.Right + margin, box.Bottom + margin};
    const double zx = static_cast<double>(w) / (b.Right - b.Left);
    const double zy = static_cast<double>(h) / (b.Bottom - b.Top);
    View v;
    v.zoom = static_cast<float>(std::min(zx, zy));
    const double cx = (b.Left + b.Right) / 2.0;
    const double cy = (b.Top + b.Bottom) / 2.0;
    v.ox = static_cast<std::int32_t>(std::lround(w / 2.0 - cx * v.zoom));
    v.oy = static_cast<std::int32_t>(std::lround(h / 2.0 - cy * v.zoom));
    v.clip = TRect{static_cast<std::int32_t>(std::floor(-v.ox / v.zoom)),
                   static_cast<std::int32_t>(std::floor(-v.oy / v.zoom)),
                   static_cast<std::int32_t>(std::ceil((w - v.ox) / v.zoom)),
                   static_cast<std::int32_t>(std::ceil((h - v.oy) / v.zoom))};
    return v;
}

// A view at a given zoom centred on (x, y).
inline View CentredView(double x, double y, float zoom, std::int32_t w, std::int32_t h)
{
    View v;
    v.zoom = zoom;
    v.ox = static_cast<std::int32_t>(std::lround(w / 2.0 - x * zoom));
    v.oy = static_cast<std::int32_t>(std::lround(h / 2.0 - y * zoom));
    v.clip = TRect{static_cast<std::int32_t>(std::floor(-v.ox / zoom)),
                   static_cast<std::int32_t>(std::floor(-v.oy / zoom)),
                   static_cast<std::int32_t>(std::ceil((w - v.ox) / zoom)),
                   static_cast<std::int32_t>(std::ceil((h - v.oy) / zoom))};
    return v;
}

} // namespace kelvo::testdraw
