// Pictures to look at, written to build/<preset>/screenshots/ and never compared: a sample
// location with what the drawing offers so far (grids, legend, texts, cable sections), whole and
// close up, and the cross-section of every cable type of the shipped library.

#include "base/numberformat.h"
#include "base/utils.h"
#include "locationwindow/paintsheet.h"
#include "model/netutils.h"
#include "model/opties.h"
#include "rating/heatmap.h"
#include "rating/kabel.h"
#include "render/paintercanvas.h"
#include "screenshot.h"
#include "sheetcompose.h"
#include "sheetpicture.h"
#include "typelib/leestypen.h"
#include "typelib/typeutil.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace kelvo {
namespace {

QImage drawSheet(TNetwerk &net, const TSheet *sheet, const testdraw::View &v, int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(KleurNaarQColor(sheet->Kleur));
    QPainter painter(&image);
    PainterCanvas canvas(painter, CanvasKind::Screen);
    testdraw::DrawSheetPicture(net, sheet, v.clip, tmScherm, canvas, v.zoom, v.ox, v.oy);
    return image;
}

TEST(Screenshots, SampleLocationWholeSheetAndOneCircuitAtZoomFour)
{
    CreateDefaultOptions();
    GlobalOptions->FijnRaster = true;
    auto net = NieuwNetwerk();
    ASSERT_TRUE(testdraw::LoadSample(*net, "buizenblok_warmtebron_meetpunt"));
    const TSheet *sheet = net->SheetLijst.front().get();

    const testdraw::View whole =
        testdraw::FitView(testdraw::SheetExtents(*net, sheet), 1200, 800, 150);
    EXPECT_TRUE(testutil::SaveScreenshot(drawSheet(*net, sheet, whole, 1200, 800),
                                         QStringLiteral("render_buizenblok_blad")));

    // The left circuit, its three cables 150 mm apart: 1200 pixels at zoom 4.
    const auto &links = static_cast<const TCircuit &>(*net->TakLijst.front());
    const testdraw::View close =
        testdraw::CentredView(links.Xpos[0], links.Depth[0], 4.0f, 1500, 500);
    EXPECT_TRUE(testutil::SaveScreenshot(drawSheet(*net, sheet, close, 1500, 500),
                                         QStringLiteral("render_buizenblok_circuit_zoom4")));
    // The right circuit selected, as the screen shows a selection.
    net->TakLijst[1]->Selected = true;
    const auto &rechts = static_cast<const TCircuit &>(*net->TakLijst[1]);
    EXPECT_TRUE(testutil::SaveScreenshot(
        drawSheet(*net, sheet,
                  testdraw::CentredView(rechts.Xpos[0], rechts.Depth[0], 4.0f, 1500, 500), 1500,
                  500),
        QStringLiteral("render_buizenblok_circuit_zoom4_selected")));
    FreeOptions();
}

// A pipe-type cable: three screened round cores on the bottom of a steel pipe.
TKabeltype pipeType()
{
    TKabeltype k;
    k.Naam = "Pijpkabel 3x500Cu (in code)";
    k.n_cond = 3;
    k.CondConfig = ccRound;
    k.CondType = ctStranded;
    k.CondMat = cmCu;
    k.InsMat = imPaperOFSelfContained;
    k.SheMat = samLead;
    k.SheConfig = scPipeType;
    k.BedMat = imNone;
    k.ArmMat = samSteel;
    k.ArmConfig = acCommon;
    k.ArmType = atWire;
    k.OilDuct = odNone;
    k.d_cond = 26.5;
    k.t_1 = 9;
    k.D_she_ext = 48;
    k.t_she = 1.2;
    k.Doga = 103.4;
    k.D_arm_int = 103.4;
    k.d_wire = 4;
    k.D_arm_ext = 0;
    k.D_pipe_int = 160;
    k.D_pipe_ext = 172;
    k.D_ext = 180;
    return k;
}

// An oval-core cable with a lead sheath around each core.
TKabeltype ovalType()
{
    TKabeltype k;
    k.Naam = "Ovaal, lood per ader 3x150Cu (in code)";
    k.n_cond = 3;
    k.CondConfig = ccOval;
    k.CondType = ctStranded;
    k.CondMat = cmCu;
    k.InsMat = imPaperMassImpregnated;
    k.SheMat = samLead;
    k.SheConfig = scSeparate;
    k.BedMat = imBitumenJute;
    k.ArmMat = samSteel;
    k.ArmConfig = acCommon;
    k.ArmType = atTape;
    k.OilDuct = odNone;
    k.d_cond_ma = 19;
    k.d_cond_mi = 13;
    k.d_cond = 16;
    k.t_1 = 4.5;
    k.d_she_ma = 31;
    k.d_she_mi = 25;
    k.t_she = 1.2;
    k.D_she_ext = 31;
    k.Doga = 57;
    k.t_2 = 2;
    k.D_arm_int = 62;
    k.D_arm_ext = 66;
    k.D_ext = 72;
    return k;
}

TEST(Screenshots, EveryShippedCableType)
{
    TStringList messages;
    ASSERT_TRUE(ReadTypeFiles(KELVO_SHIPPED_TYPELIB, "", messages));
    std::vector<const TKabeltype *> types;
    for (const auto &t : KabeltypeLibrary) {
        types.push_back(t.get());
    }
    const TKabeltype pipe = pipeType();
    const TKabeltype oval = ovalType();
    types.push_back(&pipe);
    types.push_back(&oval);

    constexpr int kCell = 280;
    constexpr int kColumns = 5;
    constexpr int kRows = 4;
    const std::size_t perImage = kColumns * kRows;
    for (std::size_t first = 0; first < types.size(); first += perImage) {
        QImage image(kColumns * kCell, kRows * kCell, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        PainterCanvas canvas(painter, CanvasKind::Screen);
        for (std::size_t i = first; i < std::min(types.size(), first + perImage); ++i) {
            const TKabeltype &k = *types[i];
            const int col = static_cast<int>((i - first) % kColumns);
            const int row = static_cast<int>((i - first) / kColumns);
            const int cx = col * kCell + kCell / 2;
            const int cy = row * kCell + kCell / 2 - 15;
            const double d = k.D_ext > 0 ? k.D_ext : 10;
            const float zoom = static_cast<float>(200.0 / d);
            DrawKabeltypeSection(k, 0, 0, false, tmScherm, canvas, zoom, cx, cy);
            SetCanvasFont(canvas, "Arial", 8);
            SetCanvasFontColor(canvas, 0);
            SetCanvasBrushStyle(canvas, bsClear);
            const std::string label = k.Naam;
            DrawRotatedText(canvas, cx - canvas.TextWidth(label) / 2, row * kCell + kCell - 32,
                            label, 0);
            const std::string size = "D " + std::to_string(static_cast<int>(std::lround(d))) +
                                     " mm, " + std::to_string(k.n_cond) +
                                     (k.n_cond == 1 ? " ader" : " aders");
            DrawRotatedText(canvas, cx - canvas.TextWidth(size) / 2, row * kCell + kCell - 18, size,
                            0);
        }
        painter.end();
        EXPECT_TRUE(testutil::SaveScreenshot(
            image, QStringLiteral("render_kabeltypen_%1").arg(first / perImage + 1)));
    }
    ClearTypeLists();
}

// The sheet as the location window paints it, the view centred where v is and at its zoom.
QImage compose(TNetwerk &net, TSheet *sheet, const testdraw::View &v, int w, int h, bool resultMode)
{
    TSheetZoom &view = sheet->NetwerkSheet;
    view.Z = v.zoom;
    view.M = TPoint{Round((w / 2.0 - v.ox) / v.zoom), Round((h / 2.0 - v.oy) / v.zoom)};
    QImage image(w, h, QImage::Format_RGB32);
    QPainter painter(&image);
    PainterCanvas canvas(painter, CanvasKind::Screen);
    PaintFailures failures;
    PaintNetwerkSheet(canvas, net, sheet, resultMode ? nmResult : nmEdit, w, h, 0x00FFFFFF,
                      failures);
    EXPECT_EQ(failures.Count(), 0u);
    return image;
}

class CrossSectionScreenshots : public ::testing::TestWithParam<const char *> {
protected:
    void SetUp() override { CreateDefaultOptions(); }
    void TearDown() override { FreeOptions(); }
};

TEST_P(CrossSectionScreenshots, WholeSheetAndCloseUpInEditAndResultMode)
{
    const std::string name = GetParam();
    auto net = NieuwNetwerk();
    ASSERT_TRUE(testdraw::LoadSample(*net, name));
    TSheet *sheet = net->SheetLijst.front().get();

    const testdraw::View whole =
        testdraw::FitView(testdraw::ComposeExtents(*net, sheet), 1200, 800, 250);
    const auto &first = static_cast<const TCircuit &>(*net->TakLijst.front());
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    GetCircuitCentre(*net->Omgeving, &first, cx, cy, false);
    const testdraw::View close = testdraw::CentredView(cx, cy, 1.0f, 1200, 800);

    const QString base = QStringLiteral("render_doorsnede_") + QString::fromStdString(name);
    EXPECT_TRUE(testutil::SaveScreenshot(compose(*net, sheet, whole, 1200, 800, false),
                                         base + QStringLiteral("_blad_bewerken")));
    EXPECT_TRUE(testutil::SaveScreenshot(compose(*net, sheet, close, 1200, 800, false),
                                         base + QStringLiteral("_detail_bewerken")));

    SolverContext context([](const std::string &) {});
    TStringList errors;
    TStringList warnings;
    EXPECT_TRUE(CalculateTemperatures(context, *net, nullptr, 0, GlobalOptions->Calc, errors,
                                      warnings, false));
    RefreshLabels(*net, DefaultView.get(), bTemp, true, true);
    EXPECT_TRUE(testutil::SaveScreenshot(compose(*net, sheet, whole, 1200, 800, true),
                                         base + QStringLiteral("_blad_resultaat")));
    EXPECT_TRUE(testutil::SaveScreenshot(compose(*net, sheet, close, 1200, 800, true),
                                         base + QStringLiteral("_detail_resultaat")));

    // The heat map is made for buried locations only.
    if (!IsOmgevingBuried(*net->Omgeving)) {
        return;
    }
    for (const std::uint8_t mode : {HeatmapGradient, HeatmapBands}) {
        const HeatmapResultaat map =
            CalculateHeatmap(context, *net, mode, *net->Omgeving->HeatMap, errors, warnings);
        EXPECT_EQ(map.Status, HeatmapStatus::Berekend) << name;
        EXPECT_FALSE(net->Omgeving->HeatMap->Items.empty()) << name;
        RefreshLabels(*net, DefaultView.get(), bTemp, true, true);
        const testdraw::View mapView =
            testdraw::FitView(testdraw::ComposeExtents(*net, sheet), 1200, 800, 100);
        const QString suffix = mode == HeatmapGradient ? QStringLiteral("_warmtekaart_verloop")
                                                       : QStringLiteral("_warmtekaart_banden");
        EXPECT_TRUE(testutil::SaveScreenshot(compose(*net, sheet, mapView, 1200, 800, true),
                                             base + suffix));
        if (mode == HeatmapGradient) {
            EXPECT_TRUE(testutil::SaveScreenshot(compose(*net, sheet, close, 1200, 800, true),
                                                 base + suffix + QStringLiteral("_detail")));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, CrossSectionScreenshots,
                         ::testing::Values("buizenblok_warmtebron_meetpunt", "circuit_in_lucht",
                                           "drie_circuits_onderlinge_opwarming"));

} // namespace
} // namespace kelvo
