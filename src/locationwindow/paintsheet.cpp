#include "locationwindow/paintsheet.h"

#include "base/utils.h"
#include "editing/sheetview.h"
#include "model/naming.h"
#include "render/heatmap.h"
#include "render/legenda.h"
#include "render/omgeving.h"
#include "render/raster.h"

#include <exception>
#include <optional>

#include <QCoreApplication>

namespace kelvo {

namespace {

std::string Tr(const char *text)
{
    return QCoreApplication::translate("kelvo::TNetwerkform", text).toStdString();
}

// Runs one drawing step; a failure leaves the step out and is recorded once. The description
// is only worked out for a failure.
template <typename Describe, typename Step>
void Guarded(PaintFailures &failures, const void *object, Describe &&describe, Step &&step)
{
    try {
        step();
    } catch (const std::exception &) {
        failures.Add(object, describe());
    }
}

// A layer named by a fixed text.
auto Layer(const char *text)
{
    return [text] { return Tr(text); };
}

void FillArea(TekenCanvas &canvas, TColor kleur, std::int32_t width, std::int32_t height)
{
    SetCanvasPenStyle(canvas, psClear);
    SetCanvasBrushStyle(canvas, bsSolid);
    SetCanvasBrushColor(canvas, kleur);
    CanvasRectangle(canvas, 0, 0, width + 1, height + 1);
}

template <typename List, typename Draw>
void TwoPasses(List &list, PaintFailures &failures, Draw &&draw)
{
    for (const bool selected : {false, true}) {
        for (auto &object : list) {
            if (!object || object->Selected != selected) {
                continue;
            }
            Guarded(
                failures, object.get(), [&] { return DescribeObject(object.get(), 4); },
                [&] { draw(*object); });
        }
    }
}

} // namespace

bool PaintFailures::Add(const void *object, const std::string &description)
{
    if (!seen_.emplace(object, object != nullptr ? std::string() : description).second) {
        return false;
    }
    pending_.push_back(
        Tr(QT_TRANSLATE_NOOP("kelvo::TNetwerkform", "Niet getekend wegens een tekenfout:")) + " " +
        description);
    return true;
}

std::vector<std::string> PaintFailures::TakeNew()
{
    std::vector<std::string> result;
    result.swap(pending_);
    return result;
}

void PaintNetwerkSheet(TekenCanvas &canvas, TNetwerk &netwerk, TSheet *sheet, TNetwerkMode mode,
                       std::int32_t width, std::int32_t height, TColor windowKleur,
                       PaintFailures &failures, const CircuitLabelShifts *labelShifts)
{
    if (sheet == nullptr || !(sheet->NetwerkSheet.Z > 0.0f)) {
        FillArea(canvas, windowKleur, width, height);
        return;
    }
    TSheetZoom &v = sheet->NetwerkSheet;
    TRect clip;
    try {
        UpdateSheetTransform(v, width, height);
        clip = PaintClipRect(v);
    } catch (const std::exception &) {
        // A view this far out cannot be drawn at all.
        failures.Add(nullptr, Tr(QT_TRANSLATE_NOOP("kelvo::TNetwerkform", "Beeld")));
        FillArea(canvas, windowKleur, width, height);
        return;
    }
    const float z = v.Z;
    const std::int32_t ox = v.OffsetX;
    const std::int32_t oy = v.OffsetY;
    const bool resultMode = mode == nmResult;

    FillArea(canvas, GrondKleur, width, height);
    SetCanvasPenMode(canvas, pmCopy);
    SetCanvasPenStyle(canvas, psSolid);
    SetCanvasBrushStyle(canvas, bsClear);

    Guarded(failures, nullptr, Layer(QT_TRANSLATE_NOOP("kelvo::TNetwerkform", "Raster")), [&] {
        DrawFijnRaster(clip, canvas, z, ox, oy);
        DrawGrofRaster(sheet->GrofRasterBreedte, sheet->GrofRasterHoogte, clip, canvas, z, ox, oy);
    });

    // The air: everything above ground level across the visible width, over the grid.
    Guarded(failures, nullptr, Layer(QT_TRANSLATE_NOOP("kelvo::TNetwerkform", "Lucht")), [&] {
        const TRect &vp = v.ShownViewPort;
        const std::int32_t top = Px(vp.Top, z, oy);
        if (top < oy) {
            SetCanvasBrushStyle(canvas, bsSolid);
            SetCanvasPenStyle(canvas, psClear);
            SetCanvasBrushColor(canvas, LuchtKleur);
            SetCanvasPenColor(canvas, LuchtKleur);
            CanvasRectangle(canvas, Px(vp.Left, z, ox), top, Px(vp.Right, z, ox), oy);
        }
    });
    SetCanvasBrushStyle(canvas, bsClear);
    SetCanvasPenStyle(canvas, psSolid);

    TOmgeving *omgeving = netwerk.Omgeving.get();
    if (omgeving != nullptr) {
        Guarded(
            failures, omgeving, [&] { return DescribeOmgeving(omgeving); },
            [&] { DrawOmgevingBackground(*omgeving, sheet, clip, tmScherm, canvas, z, ox, oy); });
        if (omgeving->HeatMap) {
            // The map and its legend each on their own: a cell that cannot be drawn leaves the
            // legend.
            const THeatmap &heatmap = *omgeving->HeatMap;
            Guarded(failures, &heatmap, Layer(QT_TRANSLATE_NOOP("kelvo::TNetwerkform", "Heatmap")),
                    [&] { DrawHeatmap(heatmap, sheet, clip, tmScherm, canvas, z, ox, oy); });
            Guarded(failures, &heatmap.LegendaItems,
                    Layer(QT_TRANSLATE_NOOP("kelvo::TNetwerkform", "Legenda van de heatmap")),
                    [&] { DrawHeatmapLegenda(heatmap, sheet, clip, tmScherm, canvas, z, ox, oy); });
        }
    }

    TwoPasses(netwerk.LegendaLijst, failures, [&](TLegenda &legenda) {
        DrawLegenda(legenda, sheet, clip, tmScherm, canvas, z, ox, oy);
    });
    TwoPasses(netwerk.TekstLijst, failures,
              [&](TTekst &tekst) { DrawTekst(tekst, sheet, clip, tmScherm, canvas, z, ox, oy); });
    if (omgeving != nullptr) {
        TwoPasses(netwerk.TakLijst, failures, [&](TTak &tak) {
            // Connecting lines have no place in the cross-section.
            if (auto *circuit = dynamic_cast<TCircuit *>(&tak)) {
                DrawCircuit(*omgeving, *circuit, sheet, clip, tmScherm, canvas, z, ox, oy,
                            resultMode, false);
            }
        });
        // The labels over every circuit, each line on the colour of the ground or the air where
        // it stands, so that it reads over a duct too; placed clear of each other and of the
        // circuits, and a circuit whose label has no room marked. A circuit whose label cannot
        // be drawn is named once, as for its drawing.
        std::optional<CircuitLabelShifts> placed;
        if (labelShifts == nullptr) {
            labelShifts = &placed.emplace(StackCircuitLabels(netwerk, sheet, resultMode));
        }
        LabelLook look;
        look.FillBelowGround = GrondKleur;
        look.FillAboveGround = LuchtKleur;
        look.MarkPixels = 10;
        DrawCircuitLabelLayer(
            netwerk, sheet, clip, tmScherm, canvas, z, ox, oy, resultMode, LabelStacking{},
            *labelShifts, look, [&](const TCircuit &circuit, const std::function<void()> &part) {
                Guarded(
                    failures, &circuit, [&] { return DescribeObject(&circuit, 4); }, part);
            });
    }

    Guarded(failures, nullptr, Layer(QT_TRANSLATE_NOOP("kelvo::TNetwerkform", "Linialen")), [&] {
        DrawHorizontalRuler(sheet, clip, tmScherm, canvas, z, ox, oy);
        DrawVerticalRuler(sheet, clip, tmScherm, canvas, z, ox, oy);
    });
}

} // namespace kelvo
