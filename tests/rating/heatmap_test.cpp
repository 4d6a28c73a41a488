/*
 * Checks the heat map from its parts up to the whole run: colours and legend, the splitting of
 * cells, the extent and resolution of the grid, the temperature field, and CalculateHeatmap with
 * its refusals, failures and stops. Grid tests feed HeatmapGrid from FieldSonde, a plain function
 * of the position, so that the tiling can be judged without a solver. Tests that read the solver's
 * field directly first run CalculateTemperatures, then ZetStromen, then MakeSolverSonde, because
 * the probe reads the heat the calculation left in the circuits. The Heatmap helper instead leaves
 * those steps to CalculateHeatmap and finds the map in the location itself.
 */
#include "model/calcutils.h"
#include "model/netutils.h"
#include "model/opties.h"
#include "rating/berekenen.h"
#include "rating/heatmap.h"
#include "rating/iec2_1.h"
#include "rating/kabel.h"
#include "solver_testutil.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace kelvo {
namespace {

using namespace solvertest;

constexpr double Pi = std::numbers::pi;

// Red sits in the lowest byte and blue in the third. So (58, 255, 196) gives 58 + 65280 + 12845056
// = 12910394, the number the colour test also compares as a plain integer.
TColor Rgb(std::int32_t r, std::int32_t g, std::int32_t b)
{
    return r + g * 256 + b * 65536;
}

// The outcome of one run with the lists that run filled. They start empty for each run, so a test
// can compare a whole list and notice an extra or repeated text.
struct MapRun {
    HeatmapResultaat result;
    TStringList errors;
    TStringList warnings;
};

// The map is written into the location's own HeatMap, not into the returned MapRun. A second run
// on the same location therefore replaces the first map, and a test that compares two maps needs
// two locations.
MapRun Heatmap(Capture &cap, TNetwerk &net, std::uint8_t mode, bool parallel = true,
               HeatmapProgress progress = {})
{
    MapRun r;
    HeatmapOptions options;
    options.Parallel = parallel;
    options.Progress = std::move(progress);
    r.result = CalculateHeatmap(cap.context, net, mode, *net.Omgeving->HeatMap, r.errors,
                                r.warnings, options);
    return r;
}

// One three-core cable of 100 mm at x 0, depth 1000 mm, buried without drying.
std::unique_ptr<TNetwerk> WorkedExample()
{
    auto net = NewLocation(lBurriedNoDrying);
    TKabeltype type = CableLv();
    // The round diameter makes the cable's rectangle run from -50 to 50 and from 950 to 1050, the
    // whole numbers on which the hand calculation of the extent rests.
    type.D_ext = 100.0;
    AddCircuit(*net, type, cThreeCore, 0.0, 1000.0, 150.0, 70);
    return net;
}

// Three 150 kV trefoil circuits side by side.
std::unique_ptr<TNetwerk> ThreeCircuits(TLay lay = lBurriedNoDrying)
{
    auto net = NewLocation(lay);
    for (int i = 0; i < 3; ++i) {
        // Centres at x 0, 700 and 1400 mm: near enough for the circuits to heat each other, with
        // ground between them to map.
        AddCircuit(*net, Cable150kV(), cSingleTrefoil, 700.0 * i, 1200.0, 600.0);
    }
    return net;
}

// ---------------------------------------------------------------------------------------------
// Colours and legend

TEST(HeatmapColour, TableColoursAndInterpolation)
{
    // Table colours lie 3 degrees apart here and are interpolated per channel: 1.5 is halfway
    // between blue 143 and 159, so 151. At 50 blue is two thirds of the way from 207 to 191,
    // 196.33, rounded to 196. Below 0 and above 90 the end colours hold, and a temperature that is
    // not a number gets the coldest colour instead of an undefined one.
    EXPECT_EQ(HeatmapColour(-5.0f), Rgb(0, 0, 143));
    EXPECT_EQ(HeatmapColour(0.0f), Rgb(0, 0, 143));
    EXPECT_EQ(HeatmapColour(1.5f), Rgb(0, 0, 151));
    EXPECT_EQ(HeatmapColour(3.0f), Rgb(0, 0, 159));
    EXPECT_EQ(HeatmapColour(45.0f), Rgb(15, 255, 239));
    EXPECT_EQ(HeatmapColour(50.0f), Rgb(58, 255, 196));
    EXPECT_EQ(HeatmapColour(50.0f), 12910394);
    EXPECT_EQ(HeatmapColour(87.0f), Rgb(255, 95, 0));
    EXPECT_EQ(HeatmapColour(90.0f), Rgb(255, 79, 0));
    EXPECT_EQ(HeatmapColour(120.0f), Rgb(255, 79, 0));
    EXPECT_EQ(HeatmapColour(std::numeric_limits<float>::quiet_NaN()), Rgb(0, 0, 143));
}

// Exact halves go to the even neighbour. Rounding halves up would turn 0.5 into 1 and 2.5 into 3,
// and shift single colour channels by one.
TEST(HeatmapColour, LinearInterpolateRoundsHalvesToEven)
{
    EXPECT_EQ(LinearInterpolate(0.0f, 2.0f, 0, 1, 1.0f), 0); // 0.5
    EXPECT_EQ(LinearInterpolate(0.0f, 2.0f, 0, 3, 1.0f), 2); // 1.5
    EXPECT_EQ(LinearInterpolate(0.0f, 2.0f, 2, 3, 1.0f), 2); // 2.5
    EXPECT_EQ(LinearInterpolate(0.0f, 2.0f, 3, 4, 1.0f), 4); // 3.5
    // Halfway from 159 to 191 is exactly 175; the next case runs downwards, 207 - 16 * 2/3 =
    // 196.33, so a falling channel is covered as well.
    EXPECT_EQ(LinearInterpolate(3.0f, 6.0f, 159, 191, 4.5f), 175);
    EXPECT_EQ(LinearInterpolate(48.0f, 51.0f, 207, 191, 50.0f), 196);
}

// Builds a legend in a fresh map and returns its texts in the order of the items, so that order is
// part of what the callers compare.
std::vector<std::string> LegendTexts(std::uint8_t mode, std::int32_t minT, std::int32_t maxT)
{
    THeatmap map;
    BuildHeatmapLegenda(mode, minT, maxT, map);
    std::vector<std::string> texts;
    for (const auto &item : map.LegendaItems) {
        texts.push_back(item->Tekst);
    }
    return texts;
}

TEST(HeatmapLegenda, TextsAndColoursInStepsOfFive)
{
    using V = std::vector<std::string>;
    // From 20 to 35 the gradient names the four steps themselves, while the bands name the range
    // that starts at each step, so their last one runs on to 40. At 90 both end in an open ">90".
    // A minimum above the maximum, as 90 against 0, gives no items at all.
    EXPECT_EQ(LegendTexts(HeatmapGradient, 20, 35), (V{"20", "25", "30", "35"}));
    EXPECT_EQ(LegendTexts(HeatmapBands, 20, 35), (V{"20...25", "25...30", "30...35", "35...40"}));
    EXPECT_EQ(LegendTexts(HeatmapGradient, 80, 90), (V{"80", "85", ">90"}));
    EXPECT_EQ(LegendTexts(HeatmapBands, 80, 90), (V{"80...85", "85...90", ">90"}));
    EXPECT_TRUE(LegendTexts(HeatmapGradient, 90, 0).empty()) << "no temperature was calculated";

    THeatmap map;
    BuildHeatmapLegenda(HeatmapBands, 20, 35, map);
    ASSERT_EQ(map.LegendaItems.size(), 4u);
    EXPECT_EQ(map.LegendaItems[0]->Kleur, HeatmapColour(20.0f));
    EXPECT_EQ(map.LegendaItems[3]->Kleur, HeatmapColour(35.0f));
    // The same map is filled again with a single step. One item instead of five shows that the
    // builder clears the old legend before it adds to it.
    BuildHeatmapLegenda(HeatmapBands, 20, 20, map);
    EXPECT_EQ(map.LegendaItems.size(), 1u) << "filled afresh";
}

// ---------------------------------------------------------------------------------------------
// Splitting

struct SplitCase {
    // One pair of neighbouring cells: the mode, the level of the pass, the two temperatures, and
    // whether both are to be marked.
    std::uint8_t mode;
    std::int32_t level;
    float a;
    float b;
    bool split;
};

TEST(MarkIfDifferent, MarksBothCellsWhereTheyDiffer)
{
    // Bands compare the step of five: 13.9 and 15.1 fall in steps 2 and 3 and split, while 15.1
    // and 19.9 share step 3 although they lie further apart. The gradient splits on a difference
    // of more than one degree, so 21.0 against 20.0 stays whole and 21.01 does not, in either
    // order. At level 1 equal temperatures are marked too.
    const SplitCase cases[] = {
        {HeatmapBands, 2, 13.9f, 15.1f, true},     {HeatmapBands, 2, 15.1f, 19.9f, false},
        {HeatmapBands, 3, 19.9f, 20.0f, true},     {HeatmapGradient, 2, 20.0f, 21.0f, false},
        {HeatmapGradient, 2, 20.0f, 21.01f, true}, {HeatmapGradient, 4, 21.01f, 20.0f, true},
        {HeatmapGradient, 1, 20.0f, 20.0f, true},  {HeatmapBands, 1, 20.0f, 20.0f, true},
    };
    for (const SplitCase &c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.level) + " " +
                     std::to_string(c.a) + " " + std::to_string(c.b));
        TTemperatuurInfo a;
        TTemperatuurInfo b;
        a.Temperatuur = c.a;
        b.Temperatuur = c.b;
        MarkIfDifferent(c.mode, c.level, a, b);
        EXPECT_EQ(a.bSplitsen, c.split);
        EXPECT_EQ(b.bSplitsen, c.split);
    }
}

// A probe that needs no solver: a temperature field given by a function of the position.
class FieldSonde final : public HeatmapSonde {
public:
    // Takes over the function object itself. A lambda that captures by reference, as in the random
    // locations test, still needs its captured variables to outlive the run.
    explicit FieldSonde(std::function<float(std::int32_t, std::int32_t)> field)
        : m_field(std::move(field))
    {
    }
    void Bereken(std::span<HeatmapPunt> punten) override
    {
        // Fills the points in place and marks them as calculated, the same contract the solver's
        // probe meets: the caller keeps the order of the points and reads Temperatuur only with
        // its Status.
        for (HeatmapPunt &p : punten) {
            p.Temperatuur = m_field(p.X, p.Y);
            p.Status = HeatmapPuntStatus::Berekend;
        }
    }

private:
    std::function<float(std::int32_t, std::int32_t)> m_field;
};

// The size in mm of a cell after the last halving of the coarse 128: five levels give 4 mm, six
// give 2 mm.
std::int32_t FinestSize(const HeatmapGrid &grid)
{
    return 128 >> grid.Levels();
}

// The strip along the right and bottom edges that the final walk leaves out: the final step in
// slots times the slot size.
std::int32_t WalkStrip(const HeatmapGrid &grid)
{
    // With five levels and divisor 2 this is 4 * 2 = 8 mm; with six levels and divisor 1 it is 2
    // mm.
    return (128 >> grid.Levels()) * grid.Divisor();
}

TEST(HeatmapGrid, TheFirstPassSplitsEveryCellAndTheEdgesReachTheFinestSize)
{
    auto net = WorkedExample();
    HeatmapExtent extent;
    ASSERT_TRUE(HeatmapGridExtent(*net->Omgeving, Circuits(*net), extent));
    HeatmapGrid grid(HeatmapGradient, extent);
    // With one temperature everywhere no two cells differ, so whatever is split is split by rule:
    // by the first pass or because it lies at an edge.
    FieldSonde flat([](std::int32_t, std::int32_t) { return 20.0f; });
    ASSERT_TRUE(grid.Run(flat, {}));
    const std::int32_t finest = FinestSize(grid);
    ASSERT_EQ(finest, 4);
    const std::int32_t right = extent.OriginX + extent.W;
    const std::int32_t bottom = extent.OriginY + extent.H;
    std::int32_t topRowOf64 = 0;
    for (const TTemperatuurInfo &c : grid.AllCells()) {
        // A coarse cell is 128 wide, so a limit of 64 proves that the first pass split all of
        // them, even in a uniform field.
        EXPECT_LE(c.SizeX, 64);
        EXPECT_EQ(c.SizeX, c.SizeY);
        const std::int32_t left = c.X - c.SizeX / 2;
        const std::int32_t top = c.Y - c.SizeY / 2;
        // X and Y are the centre of a cell, hence the half size. Cells touching the left, right or
        // bottom edge must be at the finest size. The top edge is left out of this condition, and
        // the count below shows that wide cells do remain there.
        if (left == extent.OriginX || left + c.SizeX == right || top + c.SizeY == bottom) {
            EXPECT_EQ(c.SizeX, finest) << c.X << ", " << c.Y;
        }
        if (top == extent.OriginY && c.SizeX == 64) {
            ++topRowOf64;
        }
    }
    EXPECT_GT(topRowOf64, 30) << "the top edge is not forced";
    EXPECT_EQ(grid.SlotConflicts(), 0);
    // The lowest and highest temperature are kept in steps of five; for a uniform 20 both are 20.
    EXPECT_EQ(grid.MinT(), 20);
    EXPECT_EQ(grid.MaxT(), 20);
}

// Items of a map as counts on a raster of the finest cells over the covered area.
struct Coverage {
    // Counts lie column by column, at i * ny + j. Unit must be the finest cell size, so that an
    // item's corners fall on the raster and covering a raster cell means covering it wholly.
    std::int32_t unit = 1;
    std::int32_t nx = 0;
    std::int32_t ny = 0;
    std::vector<std::uint8_t> count;
    std::int64_t outside = 0;
};

Coverage Cover(const THeatmap &map, const HeatmapExtent &e, std::int32_t unit)
{
    Coverage cov;
    cov.unit = unit;
    cov.nx = e.W / unit;
    cov.ny = e.H / unit;
    cov.count.assign(static_cast<std::size_t>(cov.nx) * static_cast<std::size_t>(cov.ny), 0);
    for (const auto &item : map.Items) {
        const TRect &r = item->Rect;
        // Right and Bottom are taken as exclusive, so two items sharing a border don't count as
        // overlapping.
        for (std::int32_t x = r.Left; x < r.Right; x += unit) {
            for (std::int32_t y = r.Top; y < r.Bottom; y += unit) {
                const std::int32_t i = (x - e.OriginX) / unit;
                const std::int32_t j = (y - e.OriginY) / unit;
                // The coordinates are compared with the origin besides the indices, since integer
                // division rounds towards zero: a point 2 mm left of the origin with unit 4 would
                // get index 0 and pass for the first column.
                if (x < e.OriginX || y < e.OriginY || i >= cov.nx || j >= cov.ny) {
                    ++cov.outside;
                    continue;
                }
                auto &c = cov.count[static_cast<std::size_t>(i) * cov.ny + j];
                // Held at 255 so that many overlaps can't wrap the byte round to 0 and look like a
                // hole.
                c = static_cast<std::uint8_t>(std::min(c + 1, 255));
            }
        }
    }
    return cov;
}

TEST(HeatmapGrid, OverRandomLocationsTheItemsTileTheWalkedArea)
{
    std::mt19937 random(20240611);
    std::uniform_real_distribution<double> x(-3000.0, 3000.0);
    std::uniform_real_distribution<double> depth(300.0, 2500.0);
    std::uniform_int_distribution<int> circuits(1, 3);
    std::uniform_real_distribution<double> heat(5.0, 60.0);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        auto net = NewLocation(lBurriedNoDrying);
        std::vector<std::array<double, 3>> sources;
        const int n = circuits(random);
        for (int i = 0; i < n; ++i) {
            // In every third round the centres lie within 750 mm of x 0, so circuits crowd or
            // overlap; in the others they spread over 6 m. Both the fine cells near a source and
            // the coarse ones between sources get exercised.
            const double cx = round % 3 == 0 ? x(random) / 4.0 : x(random);
            const double cy = depth(random);
            TKabeltype type = CableLv();
            type.D_ext = 40.0 + 20.0 * i;
            AddCircuit(*net, type, cThreeCore, std::round(cx), std::round(cy), 100.0, 70);
            sources.push_back({cx, cy, heat(random)});
        }
        HeatmapExtent extent;
        ASSERT_TRUE(HeatmapGridExtent(*net->Omgeving, Circuits(*net), extent));
        // Rounds 3, 7 and 11 test the bands, the other nine the gradient.
        const std::uint8_t mode = round % 4 == 3 ? HeatmapBands : HeatmapGradient;
        HeatmapGrid grid(mode, extent);
        FieldSonde field([&](std::int32_t px, std::int32_t py) {
            double t = 15.0;
            for (const auto &[sx, sy, w] : sources) {
                const double d2 = (px - sx) * (px - sx) + (py - sy) * (py - sy);
                // A smooth hump round each source that has fallen to 1/e of its height at about
                // 632 mm, the root of 400000. Temperatures thus vary strongly near a source and
                // hardly at all far away, which makes cells of many sizes meet.
                t += w * std::exp(-d2 / 400000.0);
            }
            return static_cast<float>(t);
        });
        ASSERT_TRUE(grid.Run(field, {}, 1000));
        EXPECT_EQ(grid.SlotConflicts(), 0);
        THeatmap map;
        grid.BuildHeatmapItems(map);
        ASSERT_FALSE(map.Items.empty());

        // Items must tile: no raster cell is covered twice, none inside the walked area is bare,
        // and none outside it is covered. The three are counted over the whole raster and checked
        // once per round, so a broken tiling gives three numbers instead of thousands of failures.
        const std::int32_t unit = FinestSize(grid);
        const Coverage cov = Cover(map, extent, unit);
        EXPECT_EQ(cov.outside, 0);
        const std::int32_t strip = WalkStrip(grid);
        std::int64_t overlaps = 0;
        std::int64_t holes = 0;
        std::int64_t beyond = 0;
        for (std::int32_t i = 0; i < cov.nx; ++i) {
            for (std::int32_t j = 0; j < cov.ny; ++j) {
                const int c = cov.count[static_cast<std::size_t>(i) * cov.ny + j];
                const std::int32_t px = i * unit;
                const std::int32_t py = j * unit;
                overlaps += c > 1 ? 1 : 0;
                if (mode == HeatmapGradient) {
                    // Here px and py count from the origin of the grid. The strip is missing at
                    // the right and the bottom alone, so left and top need no condition.
                    const bool walked = px < extent.W - strip && py < extent.H - strip;
                    holes += walked && c == 0 ? 1 : 0;
                    beyond += !walked && c != 0 ? 1 : 0;
                } else {
                    // The bands leave out 64 mm more along the left, right and bottom edges,
                    // cut along straight lines: the rest is covered to its edges.
                    const std::int32_t gx = extent.OriginX + px;
                    const std::int32_t gy = extent.OriginY + py;
                    // A raster cell counts as inner only when it lies wholly within the cut lines,
                    // hence the added unit on the right and bottom. The top has no condition
                    // because the bands are not cut there.
                    const bool inner = gx >= grid.MinCellX() + 64 &&
                                       gx + unit <= grid.MaxCellX() - 64 &&
                                       gy + unit <= grid.MaxCellY() - 64;
                    beyond += !inner && c != 0 ? 1 : 0;
                    holes += inner && c == 0 ? 1 : 0;
                }
            }
        }
        EXPECT_EQ(overlaps, 0);
        EXPECT_EQ(holes, 0);
        EXPECT_EQ(beyond, 0);
        for (const auto &item : map.Items) {
            EXPECT_LE(item->Rect.Right - item->Rect.Left, 64);
        }
        if (mode == HeatmapGradient) {
            EXPECT_EQ(grid.MinCellX(), extent.OriginX);
            EXPECT_EQ(grid.MaxCellX(), extent.OriginX + extent.W - strip);
            EXPECT_EQ(grid.MaxCellY(), extent.OriginY + extent.H - strip);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Geometry

TEST(HeatmapGeometry, TheWorkedExampleSizesTheGridAsCalculatedByHand)
{
    auto net = WorkedExample();
    TCircuit &c = *Circuits(*net).front();
    // The centre (0, 1000) with 50 mm to each side; the extent below is built from this rectangle.
    EXPECT_EQ(CircuitRect(c), (TRect{-50, 950, 50, 1050}));

    HeatmapExtent e;
    ASSERT_TRUE(HeatmapGridExtent(*net->Omgeving, Circuits(*net), e));
    // 2000 mm beyond the cable: -50 - 2000 = -2050 on the left. On the right 2050 would do, but
    // the width of 4100 is rounded up to 33 cells of 128, 4224, which ends at 2174. Downwards 3050
    // - 261 = 2789 becomes 22 cells, 2816, ending at 3077.
    EXPECT_EQ(e.MinX, -2050);
    EXPECT_EQ(e.MaxX, 2174);
    EXPECT_EQ(e.MinY, 261); // raised from -1050
    EXPECT_EQ(e.MaxY, 3077);
    // Two coarse cells are added on each side: 4224 + 4 * 128 = 4736 and 2816 + 512 = 3328. The
    // origin moves with them, to -2050 - 256 = -2306 and 261 - 256 = 5, so the grid still begins
    // below the ground surface.
    EXPECT_EQ(e.W, 4736);
    EXPECT_EQ(e.H, 3328);
    EXPECT_EQ(e.OriginX, -2306);
    EXPECT_EQ(e.OriginY, 5);

    HeatmapGrid grid(HeatmapGradient, e);
    // The area lies between 10 and 20 million mm2, with or without the added border, which gives
    // the gradient divisor 2 and five levels. Coarse cells follow as 4736 / 128 = 37 by 3328 / 128
    // = 26, and slots as 4736 / 2 = 2368 by 3328 / 2 = 1664.
    EXPECT_EQ(grid.Divisor(), 2);
    EXPECT_EQ(grid.Levels(), 5);
    EXPECT_EQ(grid.CoarseColumns(), 37);
    EXPECT_EQ(grid.CoarseRows(), 26);
    EXPECT_EQ(grid.Columns(), 2368);
    EXPECT_EQ(grid.Rows(), 1664);
}

TEST(HeatmapGeometry, ResolutionGrowsCoarserWithTheArea)
{
    struct Case {
        std::int64_t area;
        std::uint8_t mode;
        std::int32_t divisor;
        std::int32_t levels;
    };
    // Cases on both sides of each limit, because the limit itself belongs to the coarser grid. The
    // finest cell grows from 2 to 4 to 8 mm for the gradient; the bands stay at the finest
    // resolution up to 20 million mm2 and then take the step the gradient took at 10 million.
    const Case cases[] = {
        {9999999, HeatmapGradient, 1, 6},  {10000000, HeatmapGradient, 2, 5},
        {19999999, HeatmapGradient, 2, 5}, {20000000, HeatmapGradient, 4, 4},
        {20000000, HeatmapBands, 2, 5},    {9999999, HeatmapBands, 1, 6},
    };
    for (const Case &c : cases) {
        const HeatmapResolution r = HeatmapGridResolution(c.area, c.mode);
        EXPECT_EQ(r.Divisor, c.divisor) << c.area;
        EXPECT_EQ(r.Levels, c.levels) << c.area;
    }
}

TEST(HeatmapGeometry, PhaseRectanglesOfTrefoilFlatAndDucts)
{
    auto net = NewLocation(lBurriedNoDrying);
    TKabeltype type = Cable10kV();
    type.D_ext = 40.0;
    TCircuit &trefoil = AddCircuit(*net, type, cSingleTrefoil, 0.0, 1000.0, 100.0);
    // phase 2 centred at 1000 - 40 (sqrt(3)/2 - 1/4) = 975.36, phases 1 and 3 at 1010
    EXPECT_EQ(PhaseRect(trefoil, 2), (TRect{-20, 955, 20, 995}));
    // Phases 1 and 3 lie 40 / 4 = 10 mm below the circuit's centre and 20 mm to either side, so
    // the three circles touch. CircuitRect is the union of the three: its top comes from phase 2
    // and its bottom from the lower pair.
    EXPECT_EQ(PhaseRect(trefoil, 1), (TRect{-40, 990, 0, 1030}));
    EXPECT_EQ(PhaseRect(trefoil, 3), (TRect{0, 990, 40, 1030}));
    EXPECT_EQ(CircuitRect(trefoil), (TRect{-40, 955, 40, 1030}));

    TCircuit &flat = AddCircuit(*net, type, cSingleFlat, 1000.0, 800.0, 100.0);
    flat.Distance = 100.0;
    EXPECT_EQ(PhaseRect(flat, 1), (TRect{880, 780, 920, 820}));
    EXPECT_EQ(CircuitRect(flat), (TRect{880, 780, 1120, 820}));

    // Each cable in its own duct of 110/100 mm: the duct's width, its wall below the cable.
    TCircuit &ducts = AddCircuit(*net, type, cSingleFlat, 0.0, 1500.0, 100.0);
    ducts.Distance = 200.0;
    // The duct is set on the circuit after it was added, and its cable configuration is changed
    // further on, without CalcPhasePositions: PhaseRect has to follow from the circuit's fields as
    // they are at the call.
    ducts.Buis.CableInDuct = true;
    ducts.Buis.DductExt = 110.0;
    ducts.Buis.DductInt = 100.0;
    // bottom 1520 + 5, top 1520 - 110 + 5
    EXPECT_EQ(PhaseRect(ducts, 2), (TRect{-55, 1415, 55, 1525}));
    ducts.CableConfig = cSingleTrefoil;
    // centre 1500 - 110 (sqrt(3)/2 - 1/4) = 1432.24: top 1432.24 - 20 - 5 - 60, bottom + 20 + 5
    EXPECT_EQ(PhaseRect(ducts, 2), (TRect{-55, 1347, 55, 1457}));
    // Phases run from 1 to 3. Another number must throw instead of reading beyond the arrays.
    EXPECT_THROW(PhaseRect(ducts, 4), RangeError);
}

// ---------------------------------------------------------------------------------------------
// The field the map shows, over generated locations with and without a duct bank

// A generated location: buried cables (inside the duct bank when there is one), perhaps a heat
// source beside them and measuring points around them, outside the bank.
struct Generated {
    // Owns the circuits; the pointers below refer to circuits held in its TakLijst and are valid
    // as long as net lives. Moving a Generated keeps them valid, since the circuits themselves
    // stay where they are.
    std::unique_ptr<TNetwerk> net;
    std::vector<TCircuit *> cables;
    std::vector<TCircuit *> meetpunten;
    TCircuit *bron = nullptr;
};

// The rectangle of a source as the tests keep other things away from it.
bool Near(const TCircuit &c, double x, double y, double margin)
{
    // The borders themselves, widened by the margin, count as not near. The test is on the
    // rectangle and not on the round outline, so it keeps points slightly further away at the
    // corners.
    const TRect r = CircuitRect(c);
    return x > r.Left - margin && x < r.Right + margin && y > r.Top - margin &&
           y < r.Bottom + margin;
}

Generated Generate(std::mt19937 &random, bool bank)
{
    // Both helpers draw from the caller's generator, so what a location looks like depends on the
    // draws before it. An extra draw anywhere changes the rest of this location and all later
    // rounds.
    const auto uniform = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    const auto whole = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    Generated g;
    g.net = NewLocation(whole(0, 1) == 0 ? lBurriedNoDrying : lBurriedAvoidDrying);
    TOmgeving &o = *g.net->Omgeving;
    o.ThetaAmb_Ondergronds = std::round(uniform(5.0, 25.0));
    o.RhoGround = std::round(uniform(0.6, 2.5) * 10.0) / 10.0;
    const int n = whole(1, 3);
    // Cables side by side in slots 500 mm wide, in the bank or in the ground.
    const double width = 500.0 * n + 200.0 * whole(0, 2);
    const double centre = std::round(uniform(900.0, 1600.0));
    if (bank) {
        o.Buisbank.Aanwezig = true;
        o.Buisbank.Y = static_cast<std::int32_t>(centre);
        o.Buisbank.Width = static_cast<std::int32_t>(width);
        // At least 400 mm high, while a cable's depth differs from the centre by 80 mm at most:
        // its centre keeps 120 mm or more from the top and bottom of the bank.
        o.Buisbank.Height = whole(4, 9) * 100;
        o.Buisbank.Rho = std::round(uniform(0.6, 2.5) * 10.0) / 10.0;
    }
    for (int i = 0; i < n; ++i) {
        // The middle of slot i, shifted by 80 mm at most. For two cables and a width of 1000 the
        // middles are -250 and 250, so neighbours stay at least 340 mm apart.
        const double x = std::round(-width / 2.0 + 500.0 * i + 250.0 + uniform(-80.0, 80.0));
        const double depth = std::round(centre + uniform(-80.0, 80.0));
        const bool trefoil = whole(0, 1) == 0;
        TCircuit &c = trefoil ? AddCircuit(*g.net, Cable10kV(), cSingleTrefoil, x, depth,
                                           std::round(uniform(150.0, 400.0)))
                              : AddCircuit(*g.net, CableLv(), cThreeCore, x, depth,
                                           std::round(uniform(80.0, 200.0)), 70);
        g.cables.push_back(&c);
    }
    // A heat source beside them, given by its output or by its temperature.
    const double side = whole(0, 1) == 0 ? -1.0 : 1.0;
    // Present in about two of three locations. Its centre lies 600 mm or more beyond the cables'
    // width and its radius is 160 mm at most, so it stays clear of the bank.
    if (whole(0, 2) > 0) {
        const double x = side * std::round(width / 2.0 + uniform(600.0, 1500.0));
        TCircuit &s = AddHeatSource(*g.net, std::round(uniform(100.0, 320.0)), x,
                                    std::round(uniform(700.0, 1500.0)), 0.0);
        if (whole(0, 1) == 0) {
            s.WarmteBronWarmte = std::round(uniform(20.0, 90.0));
        } else {
            // With the flag off the source is held at a temperature and its heat follows from the
            // calculation. That heat can become negative when the surroundings are warmer, which
            // the field test has to allow for.
            s.bWarmteBronWarmte = false;
            s.WarmteBronTemp = std::round(uniform(45.0, 75.0));
        }
        g.bron = &s;
    }
    // Measuring points around, outside the bank and away from the sources.
    for (int k = 0, tries = 0; k < 3 && tries < 200; ++tries) {
        // Up to three points in at most 200 tries; k goes up only when a point is accepted, so a
        // crowded location may end with fewer. Whole millimetres are drawn because the map takes
        // integer positions.
        const double x = std::round(uniform(-3000.0, 3000.0));
        const double y = std::round(uniform(200.0, 2800.0));
        const bool inBank = std::abs(x) <= width / 2.0 + 20.0 &&
                            std::abs(y - centre) <= o.Buisbank.Height / 2.0 + 20.0;
        // The bank's rectangle counts only when there is a bank; without one, points between the
        // cables are allowed as long as they keep their distance from each of them.
        bool near = bank && inBank;
        // The list also holds the measuring points placed earlier, so these keep 100 mm from each
        // other as well.
        for (const auto &t : g.net->TakLijst) {
            const auto *c = dynamic_cast<const TCircuit *>(t.get());
            near = near || (c != nullptr && Near(*c, x, y, 100.0));
        }
        if (near) {
            continue;
        }
        TKabeltype type = HeatSourceType(10.0);
        type.Naam = "Meetpunt";
        TCircuit &m = AddCircuit(*g.net, type, cNone, x, y, 0.0, 0);
        m.Naam = "Meetpunt " + std::to_string(k + 1);
        m.bWarmteBronWarmte = true; // a point that gives no heat
        m.WarmteBronWarmte = 0.0;
        g.meetpunten.push_back(&m);
        ++k;
    }
    return g;
}

// The map's temperatures at the given points, as the grid gets them.
std::vector<float> MapAt(HeatmapSonde &sonde,
                         const std::vector<std::pair<std::int32_t, std::int32_t>> &at)
{
    // The probe writes into the points where they stand, so the result has the order of the
    // positions given. Callers rely on this to compare a temperature with the one before it.
    std::vector<HeatmapPunt> points;
    for (const auto &[x, y] : at) {
        HeatmapPunt p;
        p.X = x;
        p.Y = y;
        points.push_back(p);
    }
    sonde.Bereken(points);
    std::vector<float> t;
    for (const HeatmapPunt &p : points) {
        EXPECT_EQ(p.Status, HeatmapPuntStatus::Berekend) << p.X << ", " << p.Y;
        t.push_back(p.Temperatuur);
    }
    return t;
}

// Ground surface at ambient, the measuring points as calculated, and falling away from the
// sources: straight up from above them to the surface, and sideways beyond them. Outside a duct
// bank the map is the soil's field of the calculation, so all of it holds with a bank as well.
TEST(HeatmapField, SurfaceAtAmbientEqualToMeasuringPointsAndFallingAwayFromTheSources)
{
    std::mt19937 random(74001);
    int calculated = 0;
    for (int round = 0; round < 40; ++round) {
        // Odd rounds get a bank. The probe's last argument changes every two rounds, so four
        // successive rounds meet each combination of bank and argument.
        const bool bank = round % 2 == 1;
        SCOPED_TRACE("round " + std::to_string(round) + (bank ? " with a duct bank" : ""));
        Generated g = Generate(random, bank);
        Capture cap;
        TStringList errors;
        TStringList warnings;
        // A generated load may be more than a location can be calculated for; such a round is
        // passed over. The count at the end demands 30 calculated rounds out of 40, so the test
        // can't pass by skipping.
        if (!CalculateTemperatures(cap.context, *g.net, nullptr, 0, DefaultCalculationOptions(),
                                   errors, warnings, false)) {
            continue;
        }
        ++calculated;
        const TOmgeving &o = *g.net->Omgeving;
        const double ambient = o.ThetaAmb_Ondergronds;
        ZetStromen(*g.net->Omgeving);
        auto sonde = MakeSolverSonde(cap.context, *g.net, round % 4 < 2);

        // The sources' extent; no source gives less than nothing.
        double left = 1e9;
        double right = -1e9;
        double top = 1e9;
        bool heating = true;
        for (const auto &t : g.net->TakLijst) {
            const auto &c = dynamic_cast<const TCircuit &>(*t);
            // Measuring points give no heat and may lie far out. Counting them would push the
            // start of the rows and columns away from the real sources.
            if (IsMeetpunt(c)) {
                continue;
            }
            const TRect r = CircuitRect(c);
            left = std::min<double>(left, r.Left);
            right = std::max<double>(right, r.Right);
            top = std::min<double>(top, r.Top);
            heating = heating && c.Wtot[1] >= 0.0 && c.Wtot[2] >= 0.0 && c.Wtot[3] >= 0.0;
        }
        // The whole bank counts as a source here, because the statements below are about the soil
        // outside it.
        if (bank) {
            left = std::min(left, -o.Buisbank.Width / 2.0);
            right = std::max(right, o.Buisbank.Width / 2.0);
            top = std::min(top, o.Buisbank.Y - o.Buisbank.Height / 2.0);
        }

        // The surface, across the whole map.
        std::vector<std::pair<std::int32_t, std::int32_t>> surface;
        for (std::int32_t x = -5000; x <= 5000; x += 250) {
            surface.emplace_back(x, 0);
        }
        // At depth 0 a source and its mirror image are equally far away, so the logarithm of their
        // ratio is 0 and no heat shows, whatever the sources are. The tolerance only covers single
        // precision.
        for (const float t : MapAt(*sonde, surface)) {
            EXPECT_NEAR(t, ambient, 1e-4);
        }

        // The measuring points.
        for (const TCircuit *m : g.meetpunten) {
            // Index 0 holds the centre of the circuit. It was placed on whole millimetres, so the
            // cast moves nothing.
            const float t = MapAt(*sonde, {{static_cast<std::int32_t>(m->Xpos[0]),
                                            static_cast<std::int32_t>(m->Depth[0])}})
                                .front();
            EXPECT_NEAR(t, m->ThetaCond[1], 0.01) << m->Naam;
            EXPECT_GE(t, ambient - 1e-4);
        }

        if (!heating) {
            continue; // a heat source held at a temperature below its surroundings cools
        }
        // Straight up from above every source to the surface, in columns across the sources.
        for (double x = left; x <= right; x += (right - left) / 7.0) {
            std::vector<std::pair<std::int32_t, std::int32_t>> column;
            // Starts 10 mm above the highest source and goes up in steps of 20, so each
            // temperature may not exceed the one before it. The slack of 1E-4 K absorbs rounding
            // where the field is almost flat.
            for (std::int32_t y = static_cast<std::int32_t>(top) - 10; y >= 0; y -= 20) {
                column.emplace_back(static_cast<std::int32_t>(x), y);
            }
            const auto t = MapAt(*sonde, column);
            for (std::size_t i = 1; i < t.size(); ++i) {
                EXPECT_LE(t[i], t[i - 1] + 1e-4f) << "x " << x << ", y " << column[i].second;
            }
        }
        // Sideways beyond them, at depths from above to below them.
        for (std::int32_t y = 100; y <= 3000; y += 290) {
            for (const double sign : {-1.0, 1.0}) {
                // Starts 10 mm outside the outermost source and moves away to 3 m further on. With
                // all sources on one side and none cooling, each step outwards can only lower the
                // temperature, and it never drops below the ambient.
                const double start = sign < 0 ? left - 10.0 : right + 10.0;
                std::vector<std::pair<std::int32_t, std::int32_t>> row;
                for (double d = 0.0; d <= 3000.0; d += 50.0) {
                    row.emplace_back(static_cast<std::int32_t>(start + sign * d), y);
                }
                const auto t = MapAt(*sonde, row);
                for (std::size_t i = 1; i < t.size(); ++i) {
                    EXPECT_LE(t[i], t[i - 1] + 1e-4f) << "x " << row[i].first << ", y " << y;
                    EXPECT_GE(t[i], ambient - 1e-4);
                }
            }
        }
        EXPECT_TRUE(cap.messages.empty()) << cap.messages.front();
    }
    EXPECT_GE(calculated, 30);
}

// Inside a duct bank the heat of a cable passes the bank's material and then the soil, as in
// its own external thermal resistance: on the outside of a cable alone in a bank the map reads
// the surface temperature the calculation gives it (within 0.4 K, as without a bank: the map
// takes the neighbours' heat where it is, the calculation at the cable's centre). Beside a cable of
// a flat formation it differs from it by no more than the resistivity through which the neighbours'
// heat comes (the bank's for the map, the soil's for the calculation). A bank of the soil's own
// resistivity changes nothing.
TEST(HeatmapField, InsideADuctBankTheMapMeetsTheCablesCalculatedSurface)
{
    std::mt19937 random(74002);
    const auto uniform = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        auto net = NewLocation(lBurriedNoDrying);
        TOmgeving &o = *net->Omgeving;
        o.ThetaAmb_Ondergronds = std::round(uniform(5.0, 25.0));
        o.RhoGround = std::round(uniform(0.6, 2.5) * 10.0) / 10.0;
        o.Buisbank.Aanwezig = true;
        o.Buisbank.Y = static_cast<std::int32_t>(std::round(uniform(900.0, 1600.0)));
        // Half the width is at least 350 mm, while the outermost cable centre is at most 100 + 190
        // = 290 mm from the middle. Likewise half the height is at least 150 against an offset of
        // 40, so the cables lie inside the bank.
        o.Buisbank.Width = static_cast<std::int32_t>(std::round(uniform(700.0, 1400.0)));
        o.Buisbank.Height = static_cast<std::int32_t>(std::round(uniform(300.0, 800.0)));
        o.Buisbank.Rho = std::round(uniform(0.6, 2.5) * 10.0) / 10.0;
        const double x = std::round(uniform(-100.0, 100.0));
        const double depth = o.Buisbank.Y + std::round(uniform(-40.0, 40.0));
        const bool threeCore = round % 2 == 0;
        TCircuit &c = threeCore ? AddCircuit(*net, CableLv(), cThreeCore, x, depth,
                                             std::round(uniform(80.0, 200.0)), 70)
                                : AddCircuit(*net, Cable150kV(), cSingleFlat, x, depth,
                                             std::round(uniform(300.0, 900.0)));
        if (!threeCore) {
            c.Distance = std::round(uniform(150.0, 190.0));
            c.s = c.Distance;
            // Needed after the spacing is changed: the positions in Xpos and Depth, read further
            // down for the points round each cable, are derived values and would still hold the
            // old spacing.
            CalcPhasePositions(c);
        }
        const double rhoSoil = o.RhoGround;
        const double rhoBank = o.Buisbank.Rho;
        // The geometric factor of the IEC 60287 correction for a duct bank, ln(u + sqrt(u^2 - 1)),
        // with u the depth of the bank over its equivalent radius. It depends on the shape alone,
        // so one value serves both resistivities below; u has to be at least 1 for the root to
        // exist.
        const double u = o.Buisbank.Y / DuctBankEquivalentRadius(o.Buisbank);
        const double bankLog = std::log(u + std::sqrt(u * u - 1.0));
        // First the bank as drawn, then the same bank with the soil's resistivity, which must
        // behave as if there were no bank.
        for (const double rho : {rhoBank, rhoSoil}) {
            SCOPED_TRACE("bank resistivity " + std::to_string(rho));
            o.Buisbank.Rho = rho;
            Capture cap;
            TStringList errors;
            TStringList warnings;
            ASSERT_TRUE(CalculateTemperatures(cap.context, *net, nullptr, 0,
                                              DefaultCalculationOptions(), errors, warnings, false))
                << (errors.empty() ? cap.messages.front() : errors.front());
            ZetStromen(o);
            const double D = c.Kabeltype->D_ext;
            const int cables = threeCore ? 1 : 3;
            std::vector<std::pair<std::int32_t, std::int32_t>> around;
            for (int k = 1; k <= cables; ++k) {
                // A three-core cable lies at the circuit's centre, index 0; single-core cables
                // have their own positions under 1 to 3.
                const double cx = threeCore ? c.Xpos[0] : c.Xpos[k];
                const double cy = threeCore ? c.Depth[0] : c.Depth[k];
                // Four points on the cable's outside: their mean is its surface.
                around.insert(around.end(), {{Round(cx), Round(cy - D / 2.0)},
                                             {Round(cx), Round(cy + D / 2.0)},
                                             {Round(cx - D / 2.0), Round(cy)},
                                             {Round(cx + D / 2.0), Round(cy)}});
            }
            std::vector<float> map;
            std::vector<float> withoutBank;
            {
                // Each probe gets its own block so that it is gone before the bank is switched or
                // the next one is made: while it lives, its own circuits stand in the location's
                // list.
                auto sonde = MakeSolverSonde(cap.context, *net, false);
                map = MapAt(*sonde, around);
            }
            // The temperatures are not calculated again, so both readings use the same heat and
            // differ only by how the bank is taken into account. The bank must be put back
            // afterwards for the next resistivity's calculation.
            o.Buisbank.Aanwezig = false;
            {
                auto sonde = MakeSolverSonde(cap.context, *net, false);
                withoutBank = MapAt(*sonde, around);
            }
            o.Buisbank.Aanwezig = true;
            for (int k = 1; k <= cables; ++k) {
                // Four points were added per cable, so cable k has the indices 4(k - 1) up to 4(k
                // - 1) + 3.
                const auto at = static_cast<std::size_t>(4 * (k - 1));
                const double mean = (map[at] + map[at + 1] + map[at + 2] + map[at + 3]) / 4.0;
                // The neighbours' heat through the bank's material or through the soil.
                double neighbours = 0.0;
                for (int m = 1; m <= cables; ++m) {
                    if (m != k) {
                        const double d = std::hypot(c.Xpos[k] - c.Xpos[m], c.Depth[k] - c.Depth[m]);
                        const double image =
                            std::hypot(c.Xpos[k] - c.Xpos[m], c.Depth[k] + c.Depth[m]);
                        // What one neighbour contributes to the difference, per unit of
                        // resistivity. With 30 W/m, image / d = 16 and bankLog 1.8 this is 30 *
                        // |2.77 - 1.8|, about 29. For a resistivity 0.5 above the soil's that
                        // allows 0.5 / (2 pi) * 29 = 2.3 K on top of the 0.4 K. A three-core cable
                        // has no neighbours and keeps 0.4 K.
                        neighbours += c.Wtot[m] * std::abs(std::log(image / d) - bankLog);
                    }
                }
                const double allowed = 0.4 + std::abs(rho - rhoSoil) / (2.0 * Pi) * neighbours;
                EXPECT_NEAR(mean, c.ThetaServ[k], allowed) << "cable " << k;
                EXPECT_GT(mean, o.ThetaAmb_Ondergronds + 1.0);
                // An exact comparison works here because the second value of the loop is a copy of
                // rhoSoil. Each point is compared, not the mean, since nothing at all may change.
                if (rho == rhoSoil) {
                    for (std::size_t i = at; i < at + 4; ++i) {
                        EXPECT_FLOAT_EQ(map[i], withoutBank[i]);
                    }
                }
            }
            EXPECT_TRUE(cap.messages.empty()) << cap.messages.front();
        }
    }
}

TEST(FindHeatmapItemAt, TheLaterItemOnASharedBorderBoundsIncluded)
{
    THeatmap map;
    EXPECT_EQ(FindHeatmapItemAt(map, 0, 0), nullptr);
    for (const TRect &r : {TRect{0, 0, 10, 10}, TRect{10, 0, 20, 10}}) {
        auto item = std::make_unique<THeatmapItem>();
        item->Rect = r;
        map.Items.push_back(std::move(item));
    }
    // x 10 belongs to both rectangles, and the later item wins. Right and bottom borders are
    // included, as (9, 10) and (20, 10) show; one millimetre further there is nothing and the
    // result is null. The pointer refers into map.Items and ends with ClearHeatmap.
    EXPECT_EQ(FindHeatmapItemAt(map, 10, 5), map.Items[1].get());
    EXPECT_EQ(FindHeatmapItemAt(map, 0, 0), map.Items[0].get());
    EXPECT_EQ(FindHeatmapItemAt(map, 9, 10), map.Items[0].get());
    EXPECT_EQ(FindHeatmapItemAt(map, 20, 10), map.Items[1].get());
    EXPECT_EQ(FindHeatmapItemAt(map, 21, 5), nullptr);
    EXPECT_EQ(FindHeatmapItemAt(map, 5, -1), nullptr);
    ClearHeatmap(map);
    EXPECT_TRUE(map.Items.empty());
}

// ---------------------------------------------------------------------------------------------
// Calculating the map

TEST(CalculateHeatmap, TheWorkedExampleHoldsTheImageRiseOfTheCircuitAtEveryCell)
{
    Capture cap;
    auto net = WorkedExample();
    TStringList errors;
    TStringList warnings;
    ASSERT_TRUE(CalculateTemperatures(cap.context, *net, nullptr, 0, DefaultCalculationOptions(),
                                      errors, warnings, false));
    const TCircuit &c = *Circuits(*net).front();
    // For a three-core cable the heat of the whole cable is taken from index 1.
    const double W = c.Wtot[1];
    ASSERT_GT(W, 1.0);

    HeatmapExtent extent;
    ASSERT_TRUE(HeatmapGridExtent(*net->Omgeving, Circuits(*net), extent));
    HeatmapGrid grid(HeatmapGradient, extent);
    ZetStromen(*net->Omgeving);
    {
        // The block ends the probe's life before the list is counted again: it holds the circuit
        // and two probes while the probe lives, and the circuit alone afterwards.
        auto sonde = MakeSolverSonde(cap.context, *net, false);
        EXPECT_EQ(net->Omgeving->CircuitList.size(), 3u) << "the probes are listed while it lives";
        ASSERT_TRUE(grid.Run(*sonde, {}));
    }
    EXPECT_EQ(net->Omgeving->CircuitList.size(), 1u);
    EXPECT_TRUE(cap.messages.empty());

    std::int64_t checked = 0;
    std::int64_t conductor = 0;
    double hottest = 0.0;
    for (const TTemperatuurInfo &cell : grid.AllCells()) {
        const double dx = cell.X;
        // Points this close to the centre count as lying in the conductor and read 0. The formula
        // below would also grow without bound there, as the direct distance goes to 0.
        if (std::abs(dx) <= 2.0 && std::abs(cell.Y - 1000.0) <= 2.0) {
            EXPECT_EQ(cell.Temperatuur, 0.0f);
            ++conductor;
            continue;
        }
        const double image = std::hypot(dx, cell.Y + 1000.0);
        const double direct = std::hypot(dx, cell.Y - 1000.0);
        // Rise of a line source with its mirror image above the surface, for soil of 1 K m/W and
        // an ambient of 15. With 30 W/m, a point 100 mm above the centre has ln(1900 / 100) = 2.94
        // and so a rise of about 14.1 K, reading 29.1.
        const double expected = 15.0 + 1.0 / (2.0 * Pi) * W * std::log(image / direct);
        EXPECT_NEAR(cell.Temperatuur, expected, 2e-5 * expected) << cell.X << ", " << cell.Y;
        hottest = std::max(hottest, expected);
        ++checked;
    }
    EXPECT_GT(checked, 10000);
    EXPECT_GE(conductor, 1);
    EXPECT_GE(grid.ConductorPoints(), conductor) << "also points of cells split later";
    EXPECT_EQ(grid.FailedPoints(), 0);
    EXPECT_EQ(grid.MinT(), 15);
    // The hottest point is rounded down to a step of five and held at 90: 63.7 would give 60.
    EXPECT_EQ(grid.MaxT(), std::min(90, static_cast<std::int32_t>(hottest) / 5 * 5));
}

TEST(CalculateHeatmap, AConductorPointIsColdAndLeftOutOfTheLegend)
{
    Capture cap;
    auto net = WorkedExample();
    const MapRun r = Heatmap(cap, *net, HeatmapGradient);
    ASSERT_EQ(r.result.Status, HeatmapStatus::Berekend);
    EXPECT_GE(r.result.ConductorPoints, 1);
    EXPECT_EQ(r.result.FailedPoints, 0);
    // The finest cells lie at odd multiples of 2 mm from the origin (-2306, 5): (0, 999) is one,
    // 1 mm from the cable's centre.
    const THeatmapItem *item = FindHeatmapItemAt(*net->Omgeving->HeatMap, 0, 999);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Rect, (TRect{-2, 997, 2, 1001}));
    EXPECT_EQ(item->Temperatuur, 0);
    EXPECT_EQ(item->Kleur, HeatmapColour(0.0f));
    const auto &legend = net->Omgeving->HeatMap->LegendaItems;
    ASSERT_FALSE(legend.empty());
    // The legend starts at the ambient's 15 although an item reads 0: conductor points take no
    // part in the lowest temperature.
    EXPECT_EQ(legend.front()->Tekst, "15");
    EXPECT_TRUE(cap.messages.empty());
}

TEST(CalculateHeatmap, ItemsFollowTheirCells)
{
    Capture cap;
    auto net = ThreeCircuits();
    for (const std::uint8_t mode : {HeatmapGradient, HeatmapBands}) {
        const MapRun r = Heatmap(cap, *net, mode);
        ASSERT_EQ(r.result.Status, HeatmapStatus::Berekend);
        const THeatmap &map = *net->Omgeving->HeatMap;
        ASSERT_GT(map.Items.size(), 1000u);
        std::int32_t lo = 1000;
        std::int32_t hi = -1000;
        for (const auto &item : map.Items) {
            const std::int32_t t = item->Temperatuur;
            // In bands an item has the colour of the lower end of its step, so an item of 47 is
            // coloured as 45.
            const TColor expected =
                mode == HeatmapBands ? HeatmapColour(static_cast<float>(t / 5 * 5)) : item->Kleur;
            EXPECT_EQ(item->Kleur, expected);
            // Items reading 0 are conductor points, which the legend leaves out too. Counting them
            // would put the lowest step at 0.
            if (t != 0) {
                lo = std::min(lo, t);
                hi = std::max(hi, t);
            }
        }
        // The legend runs from the coldest to the hottest calculated point, in fives.
        const auto &legend = map.LegendaItems;
        ASSERT_FALSE(legend.empty());
        // The first two characters are the lower bound in both modes, from "15" as well as from
        // "15...20".
        EXPECT_EQ(legend.front()->Tekst.substr(0, 2), std::to_string(lo / 5 * 5));
        EXPECT_LE(lo, 20);
        EXPECT_GT(hi, 40);
    }
    EXPECT_TRUE(cap.messages.empty());
}

TEST(CalculateHeatmap, SerialAndParallelGiveTheSameMap)
{
    for (const std::uint8_t mode : {HeatmapGradient, HeatmapBands}) {
        Capture cap;
        // Two locations built alike, because a run writes its map into the location and the second
        // would otherwise replace the first.
        auto serial = ThreeCircuits();
        auto parallel = ThreeCircuits();
        const MapRun a = Heatmap(cap, *serial, mode, false);
        const MapRun b = Heatmap(cap, *parallel, mode, true);
        ASSERT_EQ(a.result.Status, HeatmapStatus::Berekend);
        ASSERT_EQ(b.result.Status, HeatmapStatus::Berekend);
        EXPECT_EQ(a.result.Points, b.result.Points);
        const THeatmap &x = *serial->Omgeving->HeatMap;
        const THeatmap &y = *parallel->Omgeving->HeatMap;
        ASSERT_EQ(x.Items.size(), y.Items.size());
        for (std::size_t i = 0; i < x.Items.size(); ++i) {
            // Compared index by index, so the order of the items has to agree too: how the work is
            // divided over threads may not show in the result.
            ASSERT_EQ(x.Items[i]->Rect, y.Items[i]->Rect) << i;
            ASSERT_EQ(x.Items[i]->Kleur, y.Items[i]->Kleur) << i;
            ASSERT_EQ(x.Items[i]->Temperatuur, y.Items[i]->Temperatuur) << i;
        }
        ASSERT_EQ(x.LegendaItems.size(), y.LegendaItems.size());
        for (std::size_t i = 0; i < x.LegendaItems.size(); ++i) {
            EXPECT_EQ(x.LegendaItems[i]->Tekst, y.LegendaItems[i]->Tekst);
            EXPECT_EQ(x.LegendaItems[i]->Kleur, y.LegendaItems[i]->Kleur);
        }
        EXPECT_TRUE(cap.messages.empty());
    }
}

TEST(CalculateHeatmap, TheProbesLeaveTheListAndNeverEnterTheLocation)
{
    for (const bool parallel : {false, true}) {
        Capture cap;
        auto net = ThreeCircuits();
        const auto taks = net->TakLijst.size();
        const MapRun r = Heatmap(cap, *net, HeatmapGradient, parallel);
        ASSERT_EQ(r.result.Status, HeatmapStatus::Berekend);
        // Checks both lists: the location's own branches keep their number, and the list of
        // circuits in use ends up exactly as the circuits of the location, in the same order.
        EXPECT_EQ(net->TakLijst.size(), taks);
        EXPECT_EQ(net->Omgeving->CircuitList, Circuits(*net));
    }
}

TEST(CalculateHeatmap, AFailedTemperatureCalculationLeavesTheMapEmpty)
{
    Capture cap;
    auto net = ThreeCircuits(lSolar);
    // The trough makes the temperature calculation fail. That this error comes out, and not the
    // refusal which lSolar gets in the next test, shows that the temperatures are calculated
    // before the laying is judged.
    net->Omgeving->Geul.CableInTrough = true;
    // Leftovers of an earlier map. Without them an empty map at the end would not show that a
    // failed run clears what was there.
    auto old = std::make_unique<THeatmapItem>();
    net->Omgeving->HeatMap->Items.push_back(std::move(old));
    net->Omgeving->HeatMap->LegendaItems.push_back(std::make_unique<THeatmapLegendaItem>());
    const MapRun r = Heatmap(cap, *net, HeatmapGradient);
    EXPECT_EQ(r.result.Status, HeatmapStatus::TemperaturenMislukt);
    EXPECT_EQ(r.errors, TStringList{"Circuits in bovengrondse geul worden tijdelijk niet "
                                    "berekend."});
    EXPECT_TRUE(net->Omgeving->HeatMap->Items.empty());
    EXPECT_TRUE(net->Omgeving->HeatMap->LegendaItems.empty());
    EXPECT_EQ(r.result.Points, 0);
}

TEST(CalculateHeatmap, OtherLayingsAreRefusedOnceWithoutCalculatingAPoint)
{
    for (const TLay lay : {lBurriedPartialDrying, lSolar}) {
        SCOPED_TRACE(static_cast<int>(lay));
        Capture cap;
        auto net = NewLocation(lay);
        TCircuit &c = AddCircuit(*net, Cable10kV(), cSingleTrefoil, 0.0,
                                 lay == lSolar ? -500.0 : 800.0, 200.0);
        c.ConfigAir = ca3Trefoil;
        const MapRun r = Heatmap(cap, *net, HeatmapBands);
        // A refusal is no failure: the temperatures were calculated, the reason comes once as a
        // warning, and errors stays empty.
        EXPECT_EQ(r.result.Status, HeatmapStatus::Geweigerd);
        EXPECT_EQ(r.result.Points, 0);
        EXPECT_TRUE(r.errors.empty());
        EXPECT_EQ(r.warnings, TStringList{"Een heatmap kan alleen worden berekend voor kabels "
                                          "onder de grond zonder gronduitdroging of waar "
                                          "gronduitdroging wordt vermeden."});
        EXPECT_TRUE(cap.messages.empty());
        EXPECT_TRUE(net->Omgeving->HeatMap->Items.empty());
    }
}

// Without a laying not even the temperatures are calculated: the calculation says why.
TEST(CalculateHeatmap, ALocationWithoutALayingHasNoTemperaturesToMap)
{
    Capture cap;
    auto net = NewLocation(lNone);
    AddCircuit(*net, Cable10kV(), cSingleTrefoil, 0.0, 800.0, 200.0);
    const MapRun r = Heatmap(cap, *net, HeatmapBands);
    EXPECT_EQ(r.result.Status, HeatmapStatus::TemperaturenMislukt);
    EXPECT_EQ(r.result.Points, 0);
    // The reason comes through the message of the context here, not through the list of errors.
    EXPECT_EQ(cap.messages, std::vector<std::string>{"Geen geldige uitkomst voor Omgeving: de "
                                                     "ligging is niet gekozen."});
    EXPECT_TRUE(net->Omgeving->HeatMap->Items.empty());
}

TEST(CalculateHeatmap, ALocationWithoutCircuitsGetsAnEmptyMap)
{
    // Whatever the laying: there is nothing to refuse.
    Capture cap;
    auto net = NewLocation(lBurriedPartialDrying);
    auto deleted = NewLocation(lSolar);
    TCircuit &gone = AddCircuit(*deleted, CableLv(), cThreeCore, 0.0, 800.0, 100.0, 70);
    // A circuit whose presentations are all deleted counts as absent, so this location has no
    // circuits either, although its branch is still in the list.
    for (auto &p : gone.Presentaties) {
        p->Deleted = true;
    }
    for (TNetwerk *n : {net.get(), deleted.get()}) {
        const MapRun r = Heatmap(cap, *n, HeatmapGradient);
        // Having nothing to map is a calculated, empty map. The partially drying location would be
        // refused if it held a circuit.
        EXPECT_EQ(r.result.Status, HeatmapStatus::Berekend);
        EXPECT_EQ(r.result.Points, 0);
        EXPECT_TRUE(n->Omgeving->HeatMap->Items.empty());
        EXPECT_TRUE(n->Omgeving->HeatMap->LegendaItems.empty());
        EXPECT_TRUE(n->Omgeving->CircuitList.empty());
    }
    EXPECT_TRUE(cap.messages.empty());
}

TEST(CalculateHeatmap, FailingPointsAreColdAndShowOneCalcErrorPerRun)
{
    // After the first chunk of points the heat of the circuit stops being a number: every later
    // point fails.
    for (const bool parallel : {false, true}) {
        SCOPED_TRACE(parallel);
        Capture cap;
        auto net = WorkedExample();
        TCircuit &c = *Circuits(*net).front();
        const MapRun r =
            Heatmap(cap, *net, HeatmapGradient, parallel, [&c](const HeatmapVoortgang &) {
                // The probe has to read the circuit's heat afresh for each chunk for this change
                // to have effect. The callback may write it because it runs on the thread that
                // started the run.
                c.Wtot[1] = std::numeric_limits<double>::quiet_NaN();
                return true;
            });
        ASSERT_EQ(r.result.Status, HeatmapStatus::Berekend);
        EXPECT_GT(r.result.FailedPoints, 1000);
        // More than a thousand points fail, yet the user sees one message per run.
        EXPECT_EQ(cap.messages, std::vector<std::string>{"CalcError"});
        std::int64_t cold = 0;
        for (const auto &item : net->Omgeving->HeatMap->Items) {
            cold += item->Temperatuur == 0 ? 1 : 0;
        }
        EXPECT_GT(cold, 1000);
        // The legend covers the points of the first chunk only.
        ASSERT_FALSE(net->Omgeving->HeatMap->LegendaItems.empty());
        EXPECT_EQ(net->Omgeving->HeatMap->LegendaItems.front()->Tekst, "15");
    }
}

TEST(CalculateHeatmap, ProgressRunsOnTheCallingThreadAndMayStopTheRun)
{
    Capture cap;
    auto net = ThreeCircuits();
    const auto caller = std::this_thread::get_id();
    std::int32_t calls = 0;
    std::int64_t lastPoints = 0;
    bool sameThread = true;
    const MapRun done = Heatmap(cap, *net, HeatmapGradient, true, [&](const HeatmapVoortgang &v) {
        sameThread = sameThread && std::this_thread::get_id() == caller;
        // The count of points may not go back between calls, and the last call reports the final
        // number. There is at least one call more than there are levels.
        EXPECT_GE(v.Points, lastPoints);
        EXPECT_LE(v.Done, v.Total);
        lastPoints = v.Points;
        ++calls;
        return true;
    });
    ASSERT_EQ(done.result.Status, HeatmapStatus::Berekend);
    EXPECT_TRUE(sameThread);
    EXPECT_GE(calls, done.result.Levels + 1);
    EXPECT_EQ(lastPoints, done.result.Points);

    for (const bool parallel : {false, true}) {
        const MapRun stopped = Heatmap(cap, *net, HeatmapGradient, parallel,
                                       [](const HeatmapVoortgang &v) { return v.Pass < 2; });
        EXPECT_EQ(stopped.result.Status, HeatmapStatus::Gestopt);
        EXPECT_TRUE(net->Omgeving->HeatMap->Items.empty());
        EXPECT_TRUE(net->Omgeving->HeatMap->LegendaItems.empty());
        EXPECT_EQ(net->Omgeving->CircuitList, Circuits(*net));
    }
}

TEST(CalculateHeatmap, TheLargestLocationGetsItsMap)
{
    // 61 circuits: the two probes come on top of what one solve may hold.
    Capture cap;
    auto net = NewLocation(lBurriedNoDrying);
    for (int i = 0; i < MaxSolverCircuits; ++i) {
        // Thirteen columns 1 m apart, in rows 1 m below each other: 61 circuits fill four rows and
        // nine places of a fifth, at depths from 1200 to 5200.
        AddCircuit(*net, Cable150kV(), cSingleTrefoil, 1000.0 * (i % 13),
                   1200.0 + 1000.0 * (i / 13), 250.0);
    }
    for (const bool parallel : {true, false}) {
        const MapRun r = Heatmap(cap, *net, HeatmapGradient, parallel);
        ASSERT_EQ(r.result.Status, HeatmapStatus::Berekend);
        EXPECT_EQ(r.result.FailedPoints, 0);
        EXPECT_GT(net->Omgeving->HeatMap->Items.size(), 10000u);
        EXPECT_EQ(net->Omgeving->CircuitList.size(), static_cast<std::size_t>(MaxSolverCircuits));
        EXPECT_TRUE(cap.messages.empty()) << cap.messages.front();
    }
}

// Under a wide row of circuits the ground stays warm far deeper than the 2 m below the lowest
// cable: the map reaches half the row's width below it (and beside a deep group as far), while
// circuits far apart keep the plain margin, and an area that would grow too large keeps within
// what a map may cover.
TEST(HeatmapGeometry, TheMapReachesAsFarAsTheHeatOfAWideGroup)
{
    auto row = NewLocation(lBurriedNoDrying);
    for (int i = 0; i < 60; ++i) {
        AddCircuit(*row, CableLv(), cThreeCore, 500.0 * i, 1200.0, 150.0, 70);
    }
    const TRect first = CircuitRect(*Circuits(*row).front());
    const TRect last = CircuitRect(*Circuits(*row).back());
    HeatmapExtent e;
    ASSERT_TRUE(HeatmapGridExtent(*row->Omgeving, Circuits(*row), e));
    EXPECT_EQ(e.MinX, first.Left - 2000);
    EXPECT_GE(e.MaxX, last.Right + 2000);
    // The width is rounded up to whole coarse cells by moving the right edge, so it may lie up to
    // 128 further while the left edge is exact. The bottom edge has the same play.
    EXPECT_LE(e.MaxX, last.Right + 2000 + 128);
    const std::int32_t width = last.Right - first.Left;
    EXPECT_GE(e.MaxY, first.Bottom + width / 2);
    EXPECT_LE(e.MaxY, first.Bottom + width / 2 + 128);

    // A column of circuits: as far beside it as half its height.
    auto column = NewLocation(lBurriedNoDrying);
    // From 1000 to 12000 mm deep, so half the height is over 5500 mm and outweighs the plain 2000
    // beside the column. Below it the plain margin stays, as the group is only one cable wide.
    for (int i = 0; i < 12; ++i) {
        AddCircuit(*column, CableLv(), cThreeCore, 0.0, 1000.0 + 1000.0 * i, 150.0, 70);
    }
    ASSERT_TRUE(HeatmapGridExtent(*column->Omgeving, Circuits(*column), e));
    const TRect top = CircuitRect(*Circuits(*column).front());
    const TRect bottom = CircuitRect(*Circuits(*column).back());
    EXPECT_EQ(e.MinX, top.Left - (bottom.Bottom - top.Top) / 2);
    EXPECT_GE(e.MaxY, bottom.Bottom + 2000);
    EXPECT_LE(e.MaxY, bottom.Bottom + 2000 + 128);

    // Two circuits 200 m apart are two small groups: the plain 2 m below them.
    auto apart = NewLocation(lBurriedNoDrying);
    AddCircuit(*apart, CableLv(), cThreeCore, 0.0, 1000.0, 100.0, 70);
    AddCircuit(*apart, CableLv(), cThreeCore, 200000.0, 1000.0, 100.0, 70);
    ASSERT_TRUE(HeatmapGridExtent(*apart->Omgeving, Circuits(*apart), e));
    EXPECT_LE(e.MaxY, 1000 + 50 + 2000 + 128);

    // A row 1 km long would ask for 500 m below it: the map takes what it may cover, deeper
    // than the plain margin.
    auto longRow = NewLocation(lBurriedNoDrying);
    // Eleven circuits 100 m apart with three between each pair: 41 circuits, 25 m apart.
    for (int i = 0; i < 11; ++i) {
        AddCircuit(*longRow, CableLv(), cThreeCore, 100000.0 * i, 1000.0, 100.0, 70);
        if (i < 10) {
            for (int k = 1; k < 4; ++k) {
                AddCircuit(*longRow, CableLv(), cThreeCore, 100000.0 * i + 25000.0 * k, 1000.0,
                           100.0, 70);
            }
        }
    }
    ASSERT_TRUE(HeatmapGridExtent(*longRow->Omgeving, Circuits(*longRow), e));
    // Groups of circuits 25 m apart are each alone; every 4 m, the row is one group.
    EXPECT_LE(e.MaxY, 1000 + 50 + 2000 + 128);
    for (auto &t : longRow->TakLijst) {
        auto *c = dynamic_cast<TCircuit *>(t.get());
        // Brings the spacing from 25 m to 4 m, which turns the loose circuits into one group 160 m
        // wide. CalcPhasePositions then has to renew the positions that follow from the centre.
        c->Xpos[0] = c->Xpos[0] / 25000.0 * 4000.0;
        CalcPhasePositions(*c);
    }
    ASSERT_TRUE(HeatmapGridExtent(*longRow->Omgeving, Circuits(*longRow), e));
    // Half of 160 m would mean 80 m below the row, well over 800000 coarse cells. The depth is cut
    // to stay within 500000; the lower bound of 450000 shows that the room is really used.
    const std::int64_t cells = static_cast<std::int64_t>(e.W / 128) * (e.H / 128);
    EXPECT_LE(cells, 500000);
    EXPECT_GT(cells, 450000);
    EXPECT_GT(e.MaxY, 1000 + 50 + 2000 + 128);
}

// The row of 60 circuits computed: at 3.4 m, where a map with the plain margin ended, the
// ground is nearly as warm as just below the cables; the map goes on and cools towards its
// bottom.
TEST(CalculateHeatmap, UnderAWideRowTheMapShowsTheWarmGroundBelow)
{
    Capture cap;
    auto net = NewLocation(lBurriedNoDrying);
    for (int i = 0; i < 60; ++i) {
        AddCircuit(*net, CableLv(), cThreeCore, 500.0 * i, 1200.0, 150.0, 70);
    }
    const MapRun r = Heatmap(cap, *net, HeatmapGradient);
    ASSERT_EQ(r.result.Status, HeatmapStatus::Berekend);
    const THeatmap &map = *net->Omgeving->HeatMap;
    const double ambient = net->Omgeving->ThetaAmb_Ondergronds;
    const auto rise = [&](std::int32_t y) {
        // The middle of the row, halfway between the circuits at 14500 and 15000, so that no
        // reading falls on a conductor. The temperatures of items are whole degrees, which the
        // limits below allow for.
        const THeatmapItem *item = FindHeatmapItemAt(map, 14750, y);
        EXPECT_NE(item, nullptr) << y;
        // Returns 0 when there is no item, so that a gap in the map shows as a failed expectation
        // and not as a crash.
        return item != nullptr ? item->Temperatuur - ambient : 0.0;
    };
    const double below = rise(1600);
    const double oldEdge = rise(3400);
    const double deep = rise(15000);
    EXPECT_GT(below, 5.0);
    EXPECT_GT(oldEdge, 0.7 * below);
    EXPECT_LT(deep, oldEdge);
    EXPECT_GT(deep, 0.0);
}

TEST(CalculateHeatmap, CircuitsFarApartAreMappedOrRefusedButNeverExhaustMemory)
{
    Capture cap;
    auto net = NewLocation(lBurriedNoDrying);
    AddCircuit(*net, CableLv(), cThreeCore, 0.0, 1000.0, 100.0, 70);
    TCircuit &far = AddCircuit(*net, CableLv(), cThreeCore, 200000.0, 1000.0, 100.0, 70);
    const MapRun r = Heatmap(cap, *net, HeatmapGradient);
    ASSERT_EQ(r.result.Status, HeatmapStatus::Berekend);
    EXPECT_LT(r.result.Points, 2000000);
    // Halfway between the two circuits, 100 m from either, the map still has an item: the ground
    // between them is covered, with coarse cells that keep the number of points low.
    EXPECT_NE(FindHeatmapItemAt(*net->Omgeving->HeatMap, 100000, 1000), nullptr);

    // At 5 km even the smallest depth needs some 39000 columns by 26 rows, about a million coarse
    // cells. Cutting the depth can't bring that within the limit, so the map is refused with a
    // warning and the map of the run before is removed.
    far.Xpos[0] = 5000000.0; // 5 km
    CalcPhasePositions(far);
    const MapRun refused = Heatmap(cap, *net, HeatmapGradient);
    EXPECT_EQ(refused.result.Status, HeatmapStatus::Geweigerd);
    EXPECT_EQ(refused.warnings,
              TStringList{"Het gebied van de heatmap is te groot: de circuits liggen te ver uit "
                          "elkaar."});
    EXPECT_TRUE(net->Omgeving->HeatMap->Items.empty());
}

} // namespace
} // namespace kelvo
