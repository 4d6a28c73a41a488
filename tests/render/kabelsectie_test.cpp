// The cable cross-section on the recording canvas: the layers of single-core cables with their
// diameters, colours and order, the three-core constructions with their core positions, sector
// angles and pushes, oval cores and pipe-type cables, the wires of stranded conductors, and the
// selection colours.

#include "render/kabelsectie.h"
#include "render/recordingcanvas.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace kelvo {
namespace {

constexpr double kSqrt3 = 1.7320508075688772935;

const TColor kBuitenmantel = RGBKleur(200, 0, 0);
const TColor kScherm = RGBKleur(255, 150, 100);
const TColor kKoper = RGBKleur(255, 150, 100);
const TColor kHalfgeleidend = RGBKleur(96, 96, 128);
const TColor kIsolatie = RGBKleur(255, 255, 255);
const TColor kVulling = RGBKleur(192, 192, 192);
const TColor kArmering = RGBKleur(96, 96, 96);
const TColor kBedding = RGBKleur(0, 0, 0);

// Nothing present: every material and construction element absent.
TKabeltype bare(std::int32_t nCond)
{
    TKabeltype k;
    k.n_cond = nCond;
    k.CondConfig = ccRound;
    k.CondType = ctSolid;
    k.CondMat = cmCu;
    k.InsMat = imNone;
    k.SheMat = samNone;
    k.SheConfig = scSeparate;
    k.BedMat = imNone;
    k.ArmMat = samNone;
    k.ArmConfig = acNone;
    k.ArmType = atNone;
    k.OilDuct = odNone;
    return k;
}

// d_cond 30, t_1 8, D_she_ext 50, t_she 1, t_2 0, D_ext 56, XLPE, copper screen.
TKabeltype sample()
{
    TKabeltype k = bare(1);
    k.InsMat = imXLPEUnfilled;
    k.SheMat = samCopper;
    k.d_cond = 30;
    k.t_1 = 8;
    k.D_she_ext = 50;
    k.t_she = 1;
    k.D_ext = 56;
    return k;
}

struct Disc {
    double cx;
    double cy;
    std::int32_t d;
    TColor kleur;
};

// Every ellipse as centre, width and brush colour.
std::vector<Disc> discs(const RecordingCanvas &c)
{
    std::vector<Disc> result;
    for (const CanvasCall &e : c.Of(CanvasOp::Ellipse)) {
        result.push_back({(e.Args[0] + e.Args[2]) / 2.0, (e.Args[1] + e.Args[3]) / 2.0,
                          e.Args[2] - e.Args[0], e.Brush.Color});
    }
    return result;
}

std::vector<std::int32_t> diameters(const std::vector<Disc> &ds)
{
    std::vector<std::int32_t> result;
    for (const Disc &d : ds) {
        result.push_back(d.d);
    }
    return result;
}

TEST(KabelLagen, SingleCoreSampleLayersAndSemiconductingThickness)
{
    const TKabeltype k = sample();
    EXPECT_DOUBLE_EQ(HalfgeleiderDikte(k), 0.5);
    const std::vector<TKabelLaag> lagen = SingleCoreLayers(k, false);
    std::vector<std::string> namen;
    std::vector<double> d;
    for (const TKabelLaag &l : lagen) {
        namen.push_back(l.Naam);
        d.push_back(l.Diameter);
    }
    EXPECT_EQ(namen, (std::vector<std::string>{"Buitenmantel", "Afscherming", "Isolatiescherm",
                                               "Isolatie", "Geleiderscherm", "Geleider"}));
    EXPECT_EQ(d, (std::vector<double>{56, 50, 48, 47, 31, 30}));
    EXPECT_EQ(lagen[0].Kleur, kBuitenmantel);
    EXPECT_EQ(lagen[5].Kleur, kKoper);
}

TEST(KabelLagen, SampleDrawnOutsideInWithTheScreenFilledSemiconducting)
{
    RecordingCanvas c(CanvasKind::Screen);
    DrawKabeltypeSection(sample(), 100, 100, false, tmScherm, c, 1.0f, 0, 0);
    const std::vector<Disc> ds = discs(c);
    // Each ring is its disc with a filler of its inner diameter; the screen is filled with the
    // layer that spans its inside, the insulation screen. (An odd width w spans the box
    // centre -/+ w div 2: 47 becomes 46 pixels.)
    EXPECT_EQ(diameters(ds), (std::vector<std::int32_t>{56, 50, 48, 48, 46, 46, 30, 30, 30, 30}));
    const std::vector<TColor> kleuren{kBuitenmantel, kScherm,   kHalfgeleidend, kHalfgeleidend,
                                      kVulling,      kIsolatie, kVulling,       kHalfgeleidend,
                                      kVulling,      kKoper};
    for (std::size_t i = 0; i < ds.size(); ++i) {
        EXPECT_EQ(ds[i].kleur, kleuren[i]) << i;
        EXPECT_EQ(ds[i].cx, 100);
    }
    for (const CanvasCall &e : c.Of(CanvasOp::Ellipse)) {
        EXPECT_EQ(e.Brush.Style, bsSolid);
        EXPECT_EQ(e.Pen.Style, psClear);
        EXPECT_EQ(e.Pen.Width, 0);
    }
}

TEST(KabelLagen, NoGapNoSemiconductingLayers)
{
    TKabeltype k = sample();
    k.D_she_ext = 48; // (48 - 2 - 30 - 16) / 4 = 0
    EXPECT_DOUBLE_EQ(HalfgeleiderDikte(k), 1e-12);
    for (const TKabelLaag &l : SingleCoreLayers(k, false)) {
        EXPECT_NE(l.Naam, "Isolatiescherm");
        EXPECT_NE(l.Naam, "Geleiderscherm");
    }
}

TEST(KabelLagen, ScreenAsWideAsTheArmourSortsAfterIt)
{
    TKabeltype k = sample();
    k.ArmMat = samSteel;
    k.ArmConfig = acSeparate;
    k.D_arm_ext = 50;
    k.D_arm_int = 46;
    k.D_ext = 56;
    const std::vector<TKabelLaag> lagen = SingleCoreLayers(k, false);
    ASSERT_GE(lagen.size(), 3u);
    EXPECT_EQ(lagen[1].Naam, "Armering");
    EXPECT_EQ(lagen[2].Naam, "Afscherming");
    EXPECT_LT(lagen[2].Diameter, 50.0);
}

TEST(KabelLagen, BeddingReachingIntoTheScreen)
{
    TKabeltype k = sample();
    k.ArmMat = samSteel;
    k.ArmConfig = acSeparate;
    k.BedMat = imPVC;
    k.D_ext = 60;
    k.D_arm_ext = 56;
    k.D_arm_int = 52;
    k.t_2 = 1;
    k.D_she_ext = 52; // D_arm_int > D_she_ext - 2 t_she and D_she_ext >= D_arm_int
    RecordingCanvas c(CanvasKind::Paper);
    DrawKabeltypeSection(k, 0, 0, false, tmKleur, c, 1.0f, 0, 0);
    const std::vector<Disc> ds = discs(c);
    ASSERT_GE(ds.size(), 5u);
    // Outer sheath, armour with its filler, then the bedding: the armour's inner diameter in the
    // bedding colour and a filler of the bedding's own inner diameter.
    EXPECT_EQ(ds[3].d, 52);
    EXPECT_EQ(ds[3].kleur, kBedding);
    EXPECT_EQ(ds[4].d, 50);
    EXPECT_EQ(ds[4].kleur, kVulling);
    EXPECT_EQ(ds[5].kleur, kScherm);
}

TEST(KabelLagen, SelectedOnScreenIsInvertedOnPaperNot)
{
    TKabeltype k = sample();
    RecordingCanvas screen(CanvasKind::Screen);
    DrawKabeltypeSection(k, 0, 0, true, tmScherm, screen, 1.0f, 0, 0);
    EXPECT_EQ(discs(screen)[0].kleur, RGBKleur(55, 255, 255));
    EXPECT_EQ(discs(screen).back().kleur, RGBKleur(0, 105, 155));
    RecordingCanvas paper(CanvasKind::Paper);
    DrawKabeltypeSection(k, 0, 0, true, tmKleur, paper, 1.0f, 0, 0);
    EXPECT_EQ(discs(paper)[0].kleur, kBuitenmantel);
}

TEST(KabelLagen, HeatSourceIsSingleCoreAndMoreThanThreeConductorsNothing)
{
    TKabeltype k = bare(0);
    k.D_ext = 315;
    RecordingCanvas c(CanvasKind::Screen);
    DrawKabeltypeSection(k, 0, 0, false, tmScherm, c, 0.1f, 0, 0);
    const std::vector<Disc> ds = discs(c);
    ASSERT_EQ(ds.size(), 2u);
    EXPECT_EQ(ds[0].d, 32); // Round(31.5)
    EXPECT_EQ(ds[0].kleur, kBuitenmantel);

    c.Clear();
    k.n_cond = 4;
    DrawKabeltypeSection(k, 0, 0, false, tmScherm, c, 1.0f, 0, 0);
    EXPECT_TRUE(c.Calls.empty());
}

TEST(KabelLagen, OilChannelInsideTheConductor)
{
    TKabeltype k = sample();
    k.OilDuct = odInternal;
    k.d_int_cond = 12;
    const std::vector<TKabelLaag> lagen = SingleCoreLayers(k, false);
    EXPECT_EQ(lagen.back().Naam, "Oliekanaal");
    EXPECT_EQ(lagen.back().Kleur, RGBKleur(0, 0, 0));
}

// The wires: b = Round(3 / Zoom), at least 1; n = Round(D / 2b); none below n = 2.
std::size_t expectedWires(double d, float zoom)
{
    std::int32_t b = static_cast<std::int32_t>(std::nearbyint(3.0 / zoom));
    b = std::max(b, 1);
    const double q = d / (2.0 * b);
    const auto n = static_cast<std::int32_t>(std::nearbyint(q));
    if (n < 2) {
        return 0;
    }
    std::size_t count = 0;
    for (int i = 0; i <= n; ++i) {
        for (int j = 0; j <= n; ++j) {
            if (q * q > (i + 1.0 / 3) * (i + 1.0 / 3) + (j + 1.0 / 3) * (j + 1.0 / 3)) {
                count += i > 0 && j > 0 ? 4 : 2;
            }
        }
    }
    return count;
}

TEST(KabelDraden, StrandedConductorWiresBySize)
{
    struct Case {
        double d;
        float zoom;
        std::int32_t ring; // pixel diameter of a wire
    };
    const Case cases[] = {
        {30, 1.0f, 3}, {10, 1.0f, 3}, {8, 1.0f, 0}, {30, 4.0f, 4}, {30, 10.0f, 10}};
    for (const Case &cs : cases) {
        TKabeltype k = bare(1);
        k.CondType = ctStranded;
        k.d_cond = cs.d;
        k.D_ext = cs.d;
        RecordingCanvas c(CanvasKind::Screen);
        SetCanvasBrushColor(c, 0x123456);
        DrawKabeltypeSection(k, 0, 0, false, tmScherm, c, cs.zoom, 0, 0);
        std::vector<CanvasCall> rings;
        for (const CanvasCall &e : c.Of(CanvasOp::Ellipse)) {
            if (e.Brush.Style == bsClear) {
                rings.push_back(e);
            }
        }
        EXPECT_EQ(rings.size(), expectedWires(cs.d, cs.zoom)) << cs.d << " at " << cs.zoom;
        for (const CanvasCall &r : rings) {
            EXPECT_EQ(r.Args[2] - r.Args[0], cs.ring / 2 * 2);
            EXPECT_EQ(r.Pen.Color, 0);
            EXPECT_EQ(r.Pen.Style, psSolid);
            EXPECT_EQ(r.Pen.Width, 1);
        }
        EXPECT_EQ(c.Brush().Style, bsSolid); // restored after each group
    }
    EXPECT_EQ(expectedWires(8, 1.0f), 0u);
}

// ---------------------------------------------------------------------------------------------
// Three-core cables

TKabeltype threeCore(TSheConfig she, TCondConfig cond)
{
    TKabeltype k = bare(3);
    k.SheConfig = she;
    k.CondConfig = cond;
    k.InsMat = imXLPEUnfilled;
    k.SheMat = samCopper;
    k.ArmMat = samSteel;
    k.ArmConfig = acCommon;
    k.ArmType = atTape;
    k.d_cond = 20;
    k.t_1 = 5;
    k.D_she_ext = 34;
    k.t_she = 1;
    k.Doga = 73.3;
    k.t_2 = 2;
    k.D_arm_int = 80;
    k.D_arm_ext = 86;
    k.D_ext = 94;
    k.d_cond_ma = 24;
    k.d_cond_mi = 16;
    k.d_she_ma = 40;
    k.d_she_mi = 30;
    return k;
}

// Centre, in pixels at zoom 10 around (0, 0), of core i (1..3) at centre distance r.
QPointF corePosition(std::int32_t i, double r)
{
    const double a = i * 120.0 * std::numbers::pi / 180.0;
    return {r * std::sin(a) * 10.0, r * std::cos(a) * 10.0};
}

TEST(DrieAders, OuterLayersWhateverTheMaterials)
{
    TKabeltype k = threeCore(scSeparate, ccRound);
    k.ArmMat = samNone;
    k.ArmConfig = acNone;
    RecordingCanvas c(CanvasKind::Screen);
    DrawKabeltypeSection(k, 0, 0, false, tmScherm, c, 1.0f, 0, 0);
    const std::vector<Disc> ds = discs(c);
    ASSERT_GE(ds.size(), 5u);
    EXPECT_EQ(ds[0].d, 94);
    EXPECT_EQ(ds[1].d, 86); // armour
    EXPECT_EQ(ds[1].kleur, kArmering);
    EXPECT_EQ(ds[2].d, 80);
    EXPECT_EQ(ds[3].d, 38); // bedding over the sheath: 34 + 2 t_2 (no common armour)
    EXPECT_EQ(ds[3].kleur, kBedding);
    EXPECT_EQ(ds[4].d, 76); // its filler: D_arm_int - 2 t_2
}

TEST(DrieAders, RoundCoresOneBelowTwoAbove)
{
    struct Case {
        TSheConfig she;
        double r;
        std::int32_t conductorIndexInCore; // which disc of a core is the conductor
        std::int32_t perCore;
    };
    const double doga = 73.3;
    const Case cases[] = {
        {scSeparate, 34 / kSqrt3, 4, 5},       {scSL, 34 / kSqrt3, 4, 5},
        {scCommon, doga / (2 + kSqrt3), 1, 2}, {scCorrugated, doga / (2 + kSqrt3), 1, 2},
        {scBelted, doga / (2 + kSqrt3), 1, 2},
    };
    for (const Case &cs : cases) {
        RecordingCanvas c(CanvasKind::Screen);
        DrawKabeltypeSection(threeCore(cs.she, ccRound), 0, 0, false, tmScherm, c, 10.0f, 0, 0);
        const std::vector<Disc> ds = discs(c);
        const std::size_t coresStart = ds.size() - 3 * static_cast<std::size_t>(cs.perCore);
        for (std::int32_t i = 1; i <= 3; ++i) {
            const Disc &cond = ds[coresStart + (i - 1) * cs.perCore + cs.conductorIndexInCore];
            const QPointF p = corePosition(i, cs.r);
            EXPECT_NEAR(cond.cx, p.x(), 1.0) << int(cs.she) << " core " << i;
            EXPECT_NEAR(cond.cy, p.y(), 1.0) << int(cs.she) << " core " << i;
            EXPECT_EQ(cond.d, 200);
            EXPECT_EQ(cond.kleur, kKoper);
        }
        EXPECT_GT(ds.back().cy, 0); // the third core hangs below the centre
    }
}

// Angle on the page (y down) of the pie's radial point (x, y) from its box centre.
double radialAngle(const CanvasCall &pie, std::int32_t x, std::int32_t y)
{
    const double cx = (pie.Args[0] + pie.Args[2]) / 2.0;
    const double cy = (pie.Args[1] + pie.Args[3]) / 2.0;
    return std::atan2(y - cy, x - cx);
}

double normalised(double a)
{
    while (a <= -std::numbers::pi) {
        a += 2 * std::numbers::pi;
    }
    while (a > std::numbers::pi) {
        a -= 2 * std::numbers::pi;
    }
    return a;
}

TEST(DrieAders, SectorAnglesAndPushes)
{
    struct Case {
        TSheConfig she;
        std::size_t pies;         // all sectors drawn
        std::size_t perSector;    // sectors per core
        double conductorDiameter; // mm
        double push;              // of the conductor sector, mm
        double dSheExt;
    };
    const double doga = 73.3;
    const double e = doga - (80 - 2) + 2 * 5; // belted, with the belt just around the cores
    const Case cases[] = {
        {scSeparate, 9, 3, 2 * (doga / 2 - 1 - 5), (5 + 1) / kSqrt3, 34},
        {scCommon, 6, 2, 2 * (doga / 2 - 5), 5 / kSqrt3, 34},
        {scBelted, 6, 2, 2 * (doga / 2 - e), e / kSqrt3, 80},
    };
    for (const Case &cs : cases) {
        TKabeltype k = threeCore(cs.she, ccSector);
        k.D_she_ext = cs.dSheExt;
        RecordingCanvas c(CanvasKind::Screen);
        DrawKabeltypeSection(k, 0, 0, false, tmScherm, c, 10.0f, 0, 0);
        const auto pies = c.Of(CanvasOp::Pie);
        ASSERT_EQ(pies.size(), cs.pies) << int(cs.she);
        for (std::int32_t i = 0; i <= 2; ++i) {
            const CanvasCall &pie = pies[(i + 1) * cs.perSector - 1]; // the conductor
            const double theta = i * 120.0 * std::numbers::pi / 180.0;
            const double cx = (pie.Args[0] + pie.Args[2]) / 2.0;
            const double cy = (pie.Args[1] + pie.Args[3]) / 2.0;
            EXPECT_NEAR(cx, cs.push * std::sin(theta + std::numbers::pi / 3) * 10, 1.0);
            EXPECT_NEAR(cy, cs.push * std::cos(theta + std::numbers::pi / 3) * 10, 1.0);
            EXPECT_NEAR(pie.Args[2] - pie.Args[0], cs.conductorDiameter * 10, 2.0);
            EXPECT_EQ(pie.Brush.Color, kKoper);
            // From Start = 2 theta - 30 degrees sweeping 120 degrees: the end radial is handed
            // first.
            const double start = (2 * theta - std::numbers::pi / 6) * 179.98184312415924 / 180;
            EXPECT_NEAR(normalised(radialAngle(pie, pie.Args[6], pie.Args[7])), normalised(start),
                        0.01);
            EXPECT_NEAR(normalised(radialAngle(pie, pie.Args[4], pie.Args[5])),
                        normalised(start + 2 * std::numbers::pi / 3), 0.01);
        }
    }
}

TEST(DrieAders, OvalCoresAre769PointPolygons)
{
    for (TSheConfig she : {scSeparate, scCommon, scBelted}) {
        RecordingCanvas c(CanvasKind::Screen);
        DrawKabeltypeSection(threeCore(she, ccOval), 0, 0, false, tmScherm, c, 10.0f, 0, 0);
        const auto polygons = c.Of(CanvasOp::Polygon);
        ASSERT_EQ(polygons.size(), she == scSeparate ? 15u : 6u) << int(she);
        for (const CanvasCall &p : polygons) {
            ASSERT_EQ(p.Points.size(), 769u);
            EXPECT_EQ(p.Points.front(), p.Points.back());
        }
        // Core 3 (angle 0) lies below the centre with its axes along x and y.
        const CanvasCall &last = polygons.back();
        std::int32_t minX = INT32_MAX, maxX = INT32_MIN, minY = INT32_MAX, maxY = INT32_MIN;
        for (const TPoint &pt : last.Points) {
            minX = std::min(minX, pt.X);
            maxX = std::max(maxX, pt.X);
            minY = std::min(minY, pt.Y);
            maxY = std::max(maxY, pt.Y);
        }
        EXPECT_NEAR(maxX - minX, 240, 2); // d_cond_ma 24 mm
        EXPECT_NEAR(maxY - minY, 160, 2); // d_cond_mi 16 mm
        EXPECT_GT(minY + maxY, 0);
        EXPECT_EQ(last.Brush.Color, kKoper);
    }
}

TEST(DrieAders, OvalEllipsePointsFollowTheBezierConstruction)
{
    RecordingCanvas c(CanvasKind::Screen);
    DrawRotatedEllipse(c, 1.0f, 0, 0, 1000, 2000, 400, 100, std::numbers::pi / 2);
    const auto polygons = c.Of(CanvasOp::Polygon);
    ASSERT_EQ(polygons.size(), 1u);
    const auto &pts = polygons[0].Points;
    ASSERT_EQ(pts.size(), 769u);
    // Point 0 is (RX, 0) turned a quarter: straight down from the centre.
    EXPECT_EQ(pts[0], (TPoint{1000, 2400}));
    // Point 384 is (-RX, 0) turned: straight up.
    EXPECT_EQ(pts[384], (TPoint{1000, 1600}));
    // Point 1 is the first control point: (RX, k RY) turned.
    const double k =
        4.0 / 3.0 * (1 - std::cos(std::numbers::pi / 256)) / std::sin(std::numbers::pi / 256);
    EXPECT_EQ(pts[1].X, 1000 - static_cast<std::int32_t>(std::nearbyint(k * 100)));
}

TEST(DrieAders, PipeTypeCoresRestOnThePipeBottom)
{
    TKabeltype k = threeCore(scPipeType, ccRound);
    k.ArmType = atWire;
    k.D_arm_int = 70;
    k.d_wire = 4;
    k.D_arm_ext = 0;
    k.D_pipe_int = 120;
    k.D_pipe_ext = 130;
    k.D_ext = 140;
    RecordingCanvas c(CanvasKind::Screen);
    DrawKabeltypeSection(k, 0, 0, true, tmScherm, c, 1.0f, 0, 0);
    const std::vector<Disc> ds = discs(c);
    ASSERT_GE(ds.size(), 4u);
    // Outer sheath and pipe centred on the point; the bore stays black when selected.
    EXPECT_EQ(ds[0].d, 140);
    EXPECT_EQ(ds[0].cy, 0);
    EXPECT_EQ(ds[1].d, 130);
    EXPECT_EQ(ds[1].cy, 0);
    EXPECT_EQ(ds[2].d, 120);
    EXPECT_EQ(ds[2].cy, 0);
    EXPECT_EQ(ds[2].kleur, 0);
    EXPECT_EQ(ds[1].kleur, RGBKleur(159, 159, 159)); // the pipe wall is inverted
    // The skid wires (D_arm_int + 2 d_wire = 78) and the cores hang 23 mm lower: a = 74,
    // w = (74 - 120) / 2, so the 74 mm assembly touches the bottom at 60.
    EXPECT_EQ(ds[3].d, 78);
    EXPECT_EQ(ds[3].cy, 23);
    EXPECT_EQ(ds[3].cy + 74 / 2, 120 / 2);
}

TEST(DrieAders, EverySheathArrangementWithEveryCoreShape)
{
    struct Case {
        TSheConfig she;
        std::size_t sectorPies;
        std::size_t ovalPolygons;
    };
    // Separate screens draw screen, insulation and conductor per sector and five ellipses per
    // oval core; a common sheath and a belt two of each.
    const Case cases[] = {{scSeparate, 9, 15}, {scSL, 9, 15},        {scPipeType, 9, 15},
                          {scCommon, 6, 6},    {scCorrugated, 6, 6}, {scBelted, 6, 6}};
    for (const Case &cs : cases) {
        for (TCondConfig cond : {ccRound, ccSector, ccOval}) {
            TKabeltype k = threeCore(cs.she, cond);
            if (cs.she == scBelted) {
                k.D_she_ext = 80; // the belt just around the cores
            }
            if (cs.she == scPipeType) {
                k.D_pipe_int = 90;
                k.D_pipe_ext = 96;
                k.D_ext = 100;
            }
            RecordingCanvas c(CanvasKind::Screen);
            ASSERT_NO_THROW(DrawKabeltypeSection(k, 0, 0, false, tmScherm, c, 5.0f, 0, 0));
            EXPECT_EQ(c.Count(CanvasOp::Pie), cond == ccSector ? cs.sectorPies : 0u)
                << int(cs.she) << "/" << int(cond);
            EXPECT_EQ(c.Count(CanvasOp::Polygon), cond == ccOval ? cs.ovalPolygons : 0u)
                << int(cs.she) << "/" << int(cond);
            const std::size_t roundCoreDiscs = cond == ccRound ? 3u : 0u;
            std::size_t copper = 0;
            for (const CanvasCall &e : c.Of(CanvasOp::Ellipse)) {
                copper += e.Brush.Color == kKoper && e.Args[2] - e.Args[0] == 100 ? 1 : 0;
            }
            EXPECT_EQ(copper, roundCoreDiscs) << int(cs.she) << "/" << int(cond);
        }
    }
}

TEST(DrieAders, UnknownCoreShapeDrawsOnlyTheCommonLayers)
{
    TKabeltype k = threeCore(scBelted, static_cast<TCondConfig>(7));
    RecordingCanvas c(CanvasKind::Screen);
    DrawKabeltypeSection(k, 0, 0, false, tmScherm, c, 1.0f, 0, 0);
    EXPECT_EQ(c.Count(CanvasOp::Pie), 0u);
    EXPECT_EQ(c.Count(CanvasOp::Polygon), 0u);
    EXPECT_EQ(discs(c).size(), 8u); // sheath, armour, bedding with fillers, screen, belt, filler
}

// ---------------------------------------------------------------------------------------------
// The constructions in full: every disc, sector and oval with its size, place and colour.

TEST(KabelLagen, SemiconductingThicknessPerConstruction)
{
    struct Case {
        const char *what;
        TKabeltype k;
        double s;
    };
    std::vector<Case> cases;
    {
        TKabeltype k = sample(); // no armour: the bedding gap counts
        k.t_2 = 0.5;
        cases.push_back({"single core without armour", k, 0.25});
        k.D_she_ext = 50.0000004; // rounded to 6 decimals
        cases.push_back({"rounded", k, 0.25});
    }
    {
        TKabeltype k = sample();
        k.ArmMat = samSteel;
        k.ArmConfig = acSeparate;
        k.t_2 = 1;
        k.D_arm_int = 52; // inside the armour 50, inside the screen 48: the screen counts
        cases.push_back({"armour wider than the screen", k, 0.5});
        k.D_arm_int = 49; // 47 inside the bedding: the bedding counts
        cases.push_back({"bedding inside the screen", k, 0.25});
    }
    {
        TKabeltype k = threeCore(scSeparate, ccRound);
        cases.push_back({"separate screens", k, 0.5});
        k.SheMat = samNone;
        k.BedMat = imPVC;
        cases.push_back({"bedding without screen", k, 0.5});
        k.BedMat = imNone;
        cases.push_back({"neither screen nor bedding", k, 0.0});
        k = threeCore(scSeparate, ccRound);
        k.D_she_ext = 30;
        cases.push_back({"no lower bound for three cores", k, -0.5});
        cases.push_back({"common sheath", threeCore(scCommon, ccRound), 0.0});
        k = threeCore(scBelted, ccRound);
        k.D_she_ext = 80; // reaches the armour: (80 - 2 t_2 - 2 t_1 - d_cond) / 4
        cases.push_back({"screen up to the armour", k, 11.5});
    }
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(HalfgeleiderDikte(c.k), c.s) << c.what;
    }
}

TEST(KabelLagen, FullyEquippedSingleCoreLayersAndDiscs)
{
    TKabeltype k = sample();
    k.OilDuct = odInternal;
    k.d_int_cond = 10;
    k.SheMat = samLead;
    k.t_she = 1.5;
    k.BedMat = imPVC;
    k.t_2 = 2;
    k.ArmMat = samSteel;
    k.ArmConfig = acSeparate;
    k.D_arm_int = 54;
    k.D_arm_ext = 58;
    k.D_ext = 64;
    // S = (50 - 3 - 30 - 16) / 4: the screen lies inside the bedding.
    const std::vector<TKabelLaag> lagen = SingleCoreLayers(k, false);
    struct Expect {
        const char *naam;
        double diameter;
        double dikte;
    };
    const Expect expected[] = {
        {"Buitenmantel", 64, 0},        {"Armering", 58, 2},          {"Bedding", 54, 2},
        {"Afscherming", 50, 1.5},       {"Isolatiescherm", 47, 0.25}, {"Isolatie", 46.5, 8},
        {"Geleiderscherm", 30.5, 0.25}, {"Geleider", 30, 0},          {"Oliekanaal", 10, 0},
    };
    ASSERT_EQ(lagen.size(), std::size(expected));
    for (std::size_t i = 0; i < lagen.size(); ++i) {
        EXPECT_EQ(lagen[i].Naam, expected[i].naam) << i;
        EXPECT_DOUBLE_EQ(lagen[i].Diameter, expected[i].diameter) << i;
        EXPECT_DOUBLE_EQ(lagen[i].Dikte, expected[i].dikte) << i;
    }

    RecordingCanvas c(CanvasKind::Screen);
    DrawKabeltypeSection(k, 0, 0, false, tmScherm, c, 10.0f, 0, 0);
    const std::vector<Disc> ds = discs(c);
    // Each ring is its disc and a filler of its inner diameter; the screen is filled with the
    // insulation screen that spans its inside. Odd pixel widths lose one pixel (465 -> 464).
    const std::vector<std::int32_t> d{640, 580, 540, 540, 500, 500, 470, 470,
                                      464, 464, 304, 304, 300, 300, 100};
    const std::vector<TColor> kleuren{kBuitenmantel, kArmering, kVulling,         kBedding,
                                      kVulling,      kScherm,   kHalfgeleidend,   kHalfgeleidend,
                                      kVulling,      kIsolatie, kVulling,         kHalfgeleidend,
                                      kVulling,      kKoper,    RGBKleur(0, 0, 0)};
    EXPECT_EQ(diameters(ds), d);
    ASSERT_EQ(ds.size(), kleuren.size());
    for (std::size_t i = 0; i < ds.size(); ++i) {
        EXPECT_EQ(ds[i].kleur, kleuren[i]) << i;
    }
}

TEST(KabelLagen, BeddingWithoutArmour)
{
    TKabeltype k = sample();
    k.BedMat = imPVC;
    k.t_2 = 2;
    k.SheMat = samNone; // over the insulation: d_cond + 2 t_1 + 2 t_2
    const auto bedding = [](const std::vector<TKabelLaag> &lagen) {
        for (const TKabelLaag &l : lagen) {
            if (l.Naam == "Bedding") {
                return l.Diameter;
            }
        }
        return -1.0;
    };
    EXPECT_DOUBLE_EQ(bedding(SingleCoreLayers(k, false)), 50.0);
    k.SheMat = samCopper; // inside the screen
    EXPECT_DOUBLE_EQ(bedding(SingleCoreLayers(k, false)), 48.0);
}

// The discs of the outer layers of threeCore(): sheath, armour and its filler, bedding and its
// filler, at zoom 10.
const std::vector<std::int32_t> kOuterDiscs{940, 860, 800, 800, 760};

std::vector<std::int32_t> withOuter(std::vector<std::int32_t> rest)
{
    std::vector<std::int32_t> all = kOuterDiscs;
    all.insert(all.end(), rest.begin(), rest.end());
    return all;
}

TEST(DrieAders, RoundCoreConstructions)
{
    struct Case {
        const char *what;
        TKabeltype k;
        std::vector<std::int32_t> d; // every disc at zoom 10
        std::vector<TColor> core;    // the colours of one core's discs
    };
    std::vector<Case> cases;
    {
        // Filler over the cores (D_arm_int 80 > Doga), then per core screen, semiconducting
        // 4 S, insulation 2 S, semiconducting, conductor (S 0.5).
        const std::vector<std::int32_t> core{340, 320, 310, 210, 200};
        std::vector<std::int32_t> d{732};
        for (int i = 0; i < 3; ++i) {
            d.insert(d.end(), core.begin(), core.end());
        }
        cases.push_back({"separate",
                         threeCore(scSeparate, ccRound),
                         withOuter(d),
                         {kScherm, kHalfgeleidend, kIsolatie, kHalfgeleidend, kKoper}});
        TKabeltype k = threeCore(scSeparate, ccRound);
        k.Doga = 85; // no filler when the armour lies inside the cores
        d.erase(d.begin());
        cases.push_back({"separate, cores wider than the armour",
                         k,
                         withOuter(d),
                         {kScherm, kHalfgeleidend, kIsolatie, kHalfgeleidend, kKoper}});
        k = threeCore(scSeparate, ccRound);
        k.t_she = 0.06; // too thin to show: no screen disc; S = 0.97
        std::vector<std::int32_t> thin{732};
        for (int i = 0; i < 3; ++i) {
            thin.insert(thin.end(), {338, 318, 218, 200}); // odd widths lose a pixel
        }
        cases.push_back({"separate, thin screen",
                         k,
                         withOuter(thin),
                         {kHalfgeleidend, kIsolatie, kHalfgeleidend, kKoper}});
        k = threeCore(scSeparate, ccRound);
        k.ArmConfig = acSeparate; // the bedding lies over the screens
        std::vector<std::int32_t> sep{940, 860, 800, 380, 760, 732};
        for (int i = 0; i < 3; ++i) {
            sep.insert(sep.end(), core.begin(), core.end());
        }
        cases.push_back({"separate armour",
                         k,
                         sep,
                         {kScherm, kHalfgeleidend, kIsolatie, kHalfgeleidend, kKoper}});
    }
    {
        // Screen over the cores and its filler, then per core insulation and conductor (S 0).
        std::vector<std::int32_t> d{340, 320};
        for (int i = 0; i < 3; ++i) {
            d.insert(d.end(), {300, 200});
        }
        cases.push_back(
            {"common", threeCore(scCommon, ccRound), withOuter(d), {kIsolatie, kKoper}});
        // A corrugated sheath counts semiconducting layers (S = 0.97); a thin one shows no
        // screen disc, only its filler of 34 - 2 t_she.
        TKabeltype k = threeCore(scCorrugated, ccRound);
        k.t_she = 0.06;
        std::vector<std::int32_t> thin{338};
        for (int i = 0; i < 3; ++i) {
            thin.insert(thin.end(), {318, 200});
        }
        cases.push_back({"corrugated, thin", k, withOuter(thin), {kIsolatie, kKoper}});
    }
    {
        // Screen, belt G = D_she_ext - 2 t_she, filler Doga; per core insulation d_cond + E
        // with E = Doga - G + 2 t_1 = 5.3, and the conductor.
        TKabeltype k = threeCore(scBelted, ccRound);
        k.D_she_ext = 80;
        std::vector<std::int32_t> d{800, 780, 732};
        for (int i = 0; i < 3; ++i) {
            d.insert(d.end(), {252, 200});
        }
        cases.push_back({"belted", k, withOuter(d), {kIsolatie, kKoper}});
    }
    for (const Case &cs : cases) {
        RecordingCanvas c(CanvasKind::Screen);
        DrawKabeltypeSection(cs.k, 0, 0, false, tmScherm, c, 10.0f, 0, 0);
        const std::vector<Disc> ds = discs(c);
        EXPECT_EQ(diameters(ds), cs.d) << cs.what;
        ASSERT_GE(ds.size(), 3 * cs.core.size()) << cs.what;
        const std::size_t first = ds.size() - 3 * cs.core.size();
        for (std::size_t i = 0; i < 3 * cs.core.size(); ++i) {
            EXPECT_EQ(ds[first + i].kleur, cs.core[i % cs.core.size()]) << cs.what << " " << i;
        }
        // One core below the centre, two above it, 17 mm to either side.
        const Disc &c1 = ds[first + cs.core.size() - 1];
        const Disc &c3 = ds.back();
        EXPECT_EQ(c1.cx, 170) << cs.what;
        EXPECT_EQ(c1.cy, -98) << cs.what;
        EXPECT_EQ(c3.cx, 0) << cs.what;
        EXPECT_EQ(c3.cy, 196) << cs.what;
    }
}

TEST(DrieAders, SectorSizesPushesAndColours)
{
    struct Pie {
        std::int32_t d; // pixels at zoom 40
        std::int32_t dx;
        std::int32_t dy;
        TColor kleur;
    };
    struct Case {
        const char *what;
        TSheConfig she;
        double dSheExt;
        std::vector<Pie> first;   // the sectors of core 0, pointing to the lower right
        std::int32_t conductorUp; // the push of core 1's conductor, straight up
    };
    const Case cases[] = {
        // Separate: R = Doga / 2 - t_she - t_1; screen pushed 0.15 / sqrt 3, insulation
        // t_she / sqrt 3, conductor (t_1 + t_she) / sqrt 3.
        {"separate",
         scSeparate,
         34,
         {{2932, 3, 2, kScherm}, {2852, 20, 12, kIsolatie}, {2452, 120, 69, kKoper}},
         -139},
        // Common: insulation of Doga unpushed, conductor 2 (Doga / 2 - t_1) pushed t_1 / sqrt 3.
        {"common", scCommon, 34, {{2932, 0, 0, kIsolatie}, {2532, 100, 58, kKoper}}, -115},
        // Belted: insulation of Doga unpushed, conductor 2 (Doga / 2 - E) pushed E / sqrt 3.
        {"belted", scBelted, 80, {{2932, 0, 0, kIsolatie}, {2508, 106, 61, kKoper}}, -122},
    };
    for (const Case &cs : cases) {
        TKabeltype k = threeCore(cs.she, ccSector);
        k.D_she_ext = cs.dSheExt;
        RecordingCanvas c(CanvasKind::Screen);
        DrawKabeltypeSection(k, 0, 0, false, tmScherm, c, 40.0f, 0, 0);
        const auto pies = c.Of(CanvasOp::Pie);
        ASSERT_EQ(pies.size(), 3 * cs.first.size()) << cs.what;
        for (std::size_t core = 0; core < 3; ++core) {
            for (std::size_t j = 0; j < cs.first.size(); ++j) {
                const CanvasCall &pie = pies[core * cs.first.size() + j];
                const Pie &e = cs.first[j];
                // Core 1 points up, core 2 to the lower left: the pushes turn with them.
                const std::int32_t ex = core == 0 ? e.dx : core == 1 ? 0 : -e.dx;
                EXPECT_EQ(pie.Args[2] - pie.Args[0], e.d) << cs.what << " " << core << "/" << j;
                EXPECT_EQ((pie.Args[0] + pie.Args[2]) / 2, ex)
                    << cs.what << " " << core << "/" << j;
                if (core != 1) {
                    EXPECT_EQ((pie.Args[1] + pie.Args[3]) / 2, e.dy)
                        << cs.what << " " << core << "/" << j;
                }
                EXPECT_EQ(pie.Brush.Color, e.kleur) << cs.what << " " << core << "/" << j;
            }
        }
        const CanvasCall &up = pies[2 * cs.first.size() - 1];
        EXPECT_EQ((up.Args[1] + up.Args[3]) / 2, cs.conductorUp) << cs.what;
    }
}

TEST(DrieAders, OvalCoreDistancesAxesAndTurns)
{
    struct Ellipse {
        double rx;
        double ry;
        TColor kleur;
    };
    struct Case {
        const char *what;
        TSheConfig she;
        double dSheExt;
        double r; // centre distance of the cores, mm
        std::vector<Ellipse> core;
    };
    // Separate: U = 0.5, B = 6, r = Doga / 2 - t_she - B - d_cond_mi / 2.
    // Common: r = Doga / 2 - t_1 - d_cond_mi / 2. Belted: r = G / 2 - t_1 - d_cond_mi / 2.
    const Case cases[] = {
        {"separate",
         scSeparate,
         34,
         21.65,
         {{20, 15, kScherm},
          {19, 14, kHalfgeleidend},
          {17.5, 13.5, kIsolatie},
          {12.5, 8.5, kHalfgeleidend},
          {12, 8, kKoper}}},
        {"common", scCommon, 34, 23.65, {{17, 13, kIsolatie}, {12, 8, kKoper}}},
        {"belted", scBelted, 80, 26, {{14.65, 10.65, kIsolatie}, {12, 8, kKoper}}},
    };
    for (const Case &cs : cases) {
        TKabeltype k = threeCore(cs.she, ccOval);
        k.D_she_ext = cs.dSheExt;
        RecordingCanvas c(CanvasKind::Screen);
        DrawKabeltypeSection(k, 0, 0, false, tmScherm, c, 10.0f, 0, 0);
        const auto polygons = c.Of(CanvasOp::Polygon);
        ASSERT_EQ(polygons.size(), 3 * cs.core.size()) << cs.what;
        for (std::size_t i = 0; i < polygons.size(); ++i) {
            const CanvasCall &p = polygons[i];
            const std::int32_t coreNr = static_cast<std::int32_t>(i / cs.core.size()) + 1;
            const Ellipse &e = cs.core[i % cs.core.size()];
            std::int32_t minX = INT32_MAX, maxX = INT32_MIN, minY = INT32_MAX, maxY = INT32_MIN;
            for (const TPoint &pt : p.Points) {
                minX = std::min(minX, pt.X);
                maxX = std::max(maxX, pt.X);
                minY = std::min(minY, pt.Y);
                maxY = std::max(maxY, pt.Y);
            }
            const double a = coreNr * 120.0 * std::numbers::pi / 180.0;
            const double cx = cs.r * std::sin(a) * 10;
            const double cy = cs.r * std::cos(a) * 10;
            EXPECT_NEAR((minX + maxX) / 2.0, cx, 1.0) << cs.what << " " << i;
            EXPECT_NEAR((minY + maxY) / 2.0, cy, 1.0) << cs.what << " " << i;
            EXPECT_EQ(p.Brush.Color, e.kleur) << cs.what << " " << i;
            // The first point lies on the major axis, turned by 2 pi - i 2 pi / 3: core 3 is
            // not turned, core 1 turns its axis to the upper left, core 2 to the lower left.
            const double turn = 2 * std::numbers::pi - coreNr * 2 * std::numbers::pi / 3;
            EXPECT_NEAR(p.Points[0].X, cx + e.rx * 10 * std::cos(turn), 1.0) << cs.what << " " << i;
            EXPECT_NEAR(p.Points[0].Y, cy + e.rx * 10 * std::sin(turn), 1.0) << cs.what << " " << i;
            if (coreNr == 3) {
                EXPECT_NEAR(maxX - minX, 2 * e.rx * 10, 2.0) << cs.what << " " << i;
                EXPECT_NEAR(maxY - minY, 2 * e.ry * 10, 2.0) << cs.what << " " << i;
            }
        }
    }
}

TEST(KabelSectie, AbsurdDimensionsRaiseInsteadOfOverflowing)
{
    TKabeltype k = sample();
    k.D_ext = 1e300;
    RecordingCanvas c(CanvasKind::Screen);
    EXPECT_THROW(DrawKabeltypeSection(k, 0, 0, false, tmScherm, c, 1.0f, 0, 0), IntOverflowError);
    k = sample();
    k.D_ext = std::numeric_limits<double>::infinity();
    EXPECT_THROW(DrawKabeltypeSection(k, 0, 0, false, tmScherm, c, 1.0f, 0, 0), IntOverflowError);
}

} // namespace
} // namespace kelvo
