#pragma once

// The heat map of a location's ground cross-section: coloured rectangles, each with the ground
// temperature at its centre, and a legend in steps of 5 degC.
//
// After one ordinary temperature calculation of all circuits a probe (a heat source of no
// output) is moved over a grid that covers the circuits with a margin of 2 m, more below a wide
// group of circuits and beside a deep one, whose heat reaches further; at each point the
// solver computes the probe's temperature from the ground temperature and the fixed heat of
// all circuits (image method), as it computes a measuring point there; inside a duct bank the
// heat of the bank's own sources passes the bank's material as the rating takes it between the
// cables of the bank (DuctBankRise). The grid starts with squares of 128 mm and is
// refined four to six levels deep where neighbouring temperatures differ (more than 1 K in the
// gradient presentation, another 5 degC band in the band presentation), so the map is fine near
// the cables and coarse far from them. Every left, right and bottom edge cell reaches the
// finest size; the top edge is not forced.
//
// Positions are location millimetres: x to the right as the circuits' Xpos, y the depth below
// the surface, growing downwards, as their Depth. Grid cells are kept by the slot of their
// centre: column (x - OriginX) div Divisor, row (y - OriginY) div Divisor.
//
// Everything a run needs (origin, step, resolution, temperature range, cell bounds, the working
// grid, the probes) belongs to the run; nothing stays behind when it ends. The points of one
// refinement pass depend only on the pass before, so they are computed in parallel on the
// shared thread pool, each worker with a solver context and probes of its own; the result is
// the same as the serial run.

#include "model/data.h"
#include "rating/reken.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace kelvo {

// The two presentations: every cell its own colour on a continuous ramp, or the colour of the
// 5 degC band its temperature lies in. Any mode other than the bands is drawn as the gradient.
inline constexpr std::uint8_t HeatmapGradient = 0;
inline constexpr std::uint8_t HeatmapBands = 1;

// How a heat-map calculation ended.
enum class HeatmapStatus : std::uint8_t {
    Berekend,            // the map was made (empty for a location without circuits)
    TemperaturenMislukt, // the temperature calculation failed: its reasons are in Errors
    Geweigerd,           // no map for this location: the reason is in Warnings
    Gestopt,             // the progress callback asked to stop
    Fout,                // an unexpected exception: "CalcError" was shown
};

// Where a run stands, handed to the progress callback between chunks of points.
struct HeatmapVoortgang {
    std::int32_t Pass = 0;   // 0 the coarse pass, 1 to Passes the refinement passes
    std::int32_t Passes = 0; // the number of refinement passes (the levels)
    std::int64_t Done = 0;   // points of this pass computed so far
    std::int64_t Total = 0;  // points of this pass
    std::int64_t Points = 0; // points of the whole run so far
};

// Called on the calling thread; returns false to stop the run.
using HeatmapProgress = std::function<bool(const HeatmapVoortgang &)>;

struct HeatmapOptions {
    bool Parallel = true;     // false: every point on the calling thread, in the walk order
    HeatmapProgress Progress; // may be empty
};

struct HeatmapResultaat {
    HeatmapStatus Status = HeatmapStatus::Berekend;
    std::int64_t Points = 0;          // grid points made
    std::int64_t ConductorPoints = 0; // points on a conductor (0 degC, not calculated)
    std::int64_t FailedPoints = 0;    // points whose calculation raised or was not finite
    std::int32_t Divisor = 0;
    std::int32_t Levels = 0;
};

// Fills aHeatmap (emptied first) with the map of the location in the given mode. The circuits
// are calculated first (CalculateTemperatures, with Errors and Warnings); when that fails the
// map stays empty. The map is made for buried circuits without drying or with drying avoided;
// for any other laying no point is calculated and the reason goes to Warnings. A point that
// cannot be calculated gets 0 degC, and the run shows "CalcError" once. The circuit list of the
// environment holds the location's circuits afterwards, never a probe.
HeatmapResultaat CalculateHeatmap(SolverContext &context, TNetwerk &aNetwerk, std::uint8_t Mode,
                                  THeatmap &aHeatmap, TStringList &Errors, TStringList &Warnings,
                                  const HeatmapOptions &options = {});

// Frees every item and legend item of the map.
void ClearHeatmap(THeatmap &aHeatmap);

// The last item whose rectangle holds the point, all four bounds included; null when none.
const THeatmapItem *FindHeatmapItemAt(const THeatmap &aHeatmap, std::int32_t X, std::int32_t Y);

// The colour of a temperature: below 0 as 0, from 90 as 90; whole multiples of 3 degC take
// their table colour, anything between is interpolated per component.
TColor HeatmapColour(float T);

// The straight line through (x1, y1) and (x2, y2) at x, rounded halves to even.
std::int32_t LinearInterpolate(float x1, float x2, std::int32_t y1, std::int32_t y2, float x);

// ---------------------------------------------------------------------------------------------
// The steps of a run, for the run itself and for tests

// The covered area of the grid from the circuits' rectangles (integer millimetres).
struct HeatmapExtent {
    std::int32_t MinX = 0;
    std::int32_t MaxX = 0;
    std::int32_t MinY = 0;
    std::int32_t MaxY = 0;
    std::int32_t OriginX = 0; // top-left corner of the covered area
    std::int32_t OriginY = 0;
    std::int32_t W = 0; // width and height, multiples of 128
    std::int32_t H = 0;
};

// The extent around the circuits: 2 m margins, the top at least 5 mm below the surface, spans
// made whole multiples of 128. Circuits side by side with gaps of at most 4 m form a group; below
// a group the margin is half its width and beside it half its height when that is more than
// 2 m, for the ground stays warm that far. Those larger margins shrink as far as needed to keep
// the area within what a map may cover. False (and nothing set) without circuits.
bool HeatmapGridExtent(const TOmgeving &omgeving, std::span<TCircuit *const> circuits,
                       HeatmapExtent &extent);

// Millimetres per grid slot and the number of refinement passes for an area of W x H mm2:
// 1 and 6 below 10 m2, 2 and 5 below 20 m2, else 4 and 4; the bands at least 2 and 5.
struct HeatmapResolution {
    std::int32_t Divisor = 4;
    std::int32_t Levels = 4;
};
HeatmapResolution HeatmapGridResolution(std::int64_t area, std::uint8_t Mode);

// The rectangle of a buried circuit in the cross-section (three-core: its one cable, otherwise
// the smallest rectangle around its three phases), and of one phase's cable or own duct. Right
// and Bottom are Left and Top plus the rounded width and height.
TRect CircuitRect(const TCircuit &circuit);
TRect PhaseRect(const TCircuit &circuit, std::int32_t phase);

// Whether the point lies in the environment's duct bank (edges included); false without one.
bool InDuctBank(const TOmgeving &omgeving, double x, double y);

// What the duct bank adds to the soil's field at a point inside it: for every source whose centre
// lies in the bank, the bank's term (DuctBankTerm) in place of the soil's, as the rating takes
// the heating of a cable in the bank. The bank's material from the source to the bank's
// equivalent cylinder and the soil beyond it, rho_c / 2 pi ln(d'/d) + (rho_e - rho_c) / 2 pi
// ln(u + sqrt(u^2 - 1)), within the circuit of the cable the point belongs to; between circuits
// that term with the rating's bounds (the bank's sides for a bank that conducts better than the
// soil, the heat it holds in for one that conducts worse). A point on or within a cable's (or
// duct's) outline belongs to that cable: the other circuits' heat reaches it as the rating takes
// it at the cable's centre, so round a cable's or duct's outside the map reads what the rating
// gives there. Elsewhere it belongs to the cables by the inverse square of its distance to their
// outlines (the place the other circuits' terms are taken at moving out to the point itself a
// radius beyond the outline), which keeps the map continuous. Sources outside the bank, and every
// source at a point outside it, heat through the soil as the calculation takes it for measuring
// points, so this is 0 outside the bank. The sources are taken as the image method takes them:
// single-core cables one by one, anything else at its centre with its whole heat.
double DuctBankRise(const TOmgeving &omgeving, std::span<TCircuit *const> sources, double x,
                    double y);

// Marks both cells to be split: always in the first refinement pass (Level below 2), later when
// their temperatures lie in different 5 degC bands (bands) or more than 1 K apart (gradient).
void MarkIfDifferent(std::uint8_t Mode, std::int32_t Level, TTemperatuurInfo &a,
                     TTemperatuurInfo &b);

// The legend from MinT to MaxT in steps of 5 (none when MinT > MaxT).
void BuildHeatmapLegenda(std::uint8_t Mode, std::int32_t MinT, std::int32_t MaxT,
                         THeatmap &aHeatmap);

// One grid point handed to a probe.
enum class HeatmapPuntStatus : std::uint8_t {
    Berekend, // the temperature was calculated
    Geleider, // the point lies on a conductor: 0 degC, not calculated
    Mislukt,  // the calculation raised or gave no finite value: 0 degC
};
struct HeatmapPunt {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    float Temperatuur = 0.0f;
    HeatmapPuntStatus Status = HeatmapPuntStatus::Berekend;
};

// What gives the temperatures at the grid points; the grid hands over chunks of one pass.
class HeatmapSonde {
public:
    virtual ~HeatmapSonde() = default;
    // Sets Temperatuur and Status of every point.
    virtual void Bereken(std::span<HeatmapPunt> punten) = 0;
};

// The probe on the solver for the location's circuits, which must hold the results of a
// temperature calculation, be listed in the environment's circuit list and have their currents
// preset (ZetStromen). The probe object owns its probe circuits. Serial: they are appended to
// the environment's list while the object lives and the caller's context shows the messages.
// Parallel: the workers of the shared thread pool each use their own context, copy of the
// environment and probes; their messages are shown once each through the caller's context.
std::unique_ptr<HeatmapSonde> MakeSolverSonde(SolverContext &context, TNetwerk &aNetwerk,
                                              bool parallel);

// The working grid of one run: the coarse pass, the refinement passes and the cells they leave.
class HeatmapGrid {
public:
    HeatmapGrid(std::uint8_t Mode, const HeatmapExtent &extent);

    // Runs every pass; false when the progress callback asked to stop. The callback, when
    // given, is called after every chunk of `chunk` points.
    bool Run(HeatmapSonde &sonde, const HeatmapProgress &progress, std::int32_t chunk = 4096);

    // After Run: the cells of the final walk (column by column, each column from the top; the
    // last columns and rows of slots are left out as the walk leaves them), their bounds and
    // the legend range in whole multiples of 5 between 0 and 90.
    const std::vector<TTemperatuurInfo> &Cells() const { return m_walked; }
    // Every cell the passes left, before the walk, in slot order.
    const std::vector<TTemperatuurInfo> &AllCells() const { return m_final; }
    std::int32_t MinCellX() const { return m_minCellX; }
    std::int32_t MaxCellX() const { return m_maxCellX; }
    std::int32_t MaxCellY() const { return m_maxCellY; }
    std::int32_t MinT() const { return m_minT; }
    std::int32_t MaxT() const { return m_maxT; }

    const HeatmapExtent &Extent() const { return m_extent; }
    std::int32_t Divisor() const { return m_divisor; }
    std::int32_t Levels() const { return m_levels; }
    std::int32_t Columns() const { return m_columns; }
    std::int32_t Rows() const { return m_rows; }
    std::int32_t CoarseColumns() const { return m_extent.W / 128; }
    std::int32_t CoarseRows() const { return m_extent.H / 128; }

    std::int64_t Points() const { return m_points; }
    std::int64_t ConductorPoints() const { return m_conductorPoints; }
    std::int64_t FailedPoints() const { return m_failedPoints; }
    // Cells that found their slot taken (none in a sound run).
    std::int64_t SlotConflicts() const { return m_slotConflicts; }

    // The items of the map from the walked cells; the bands leave out a 64 mm strip along the
    // left, right and bottom edges, cutting the cells that lie across its inner line, so that
    // the map ends in straight edges.
    void BuildHeatmapItems(THeatmap &aHeatmap) const;
    void BuildHeatmapLegenda(THeatmap &aHeatmap) const;

private:
    struct Slot {
        std::int32_t Column = 0;
        std::int32_t Row = 0;
    };
    bool SlotOf(std::int64_t offsetX, std::int64_t offsetY, Slot &slot) const;
    std::int64_t KeyOf(const TTemperatuurInfo &cell) const;
    void SortByKey(std::vector<TTemperatuurInfo> &cells) const;
    TTemperatuurInfo *FindAtStep(std::int64_t i, std::int64_t j, bool &outside);
    void MarkCellsToSplit(std::int32_t Level);
    bool Evaluate(HeatmapSonde &sonde, std::vector<HeatmapPunt> &points, std::int32_t pass,
                  const HeatmapProgress &progress, std::int32_t chunk);
    void Finish();

    std::uint8_t m_mode;
    HeatmapExtent m_extent;
    std::int32_t m_divisor = 4;
    std::int32_t m_levels = 4;
    std::int32_t m_columns = 0;
    std::int32_t m_rows = 0;
    std::int32_t m_step = 128;
    std::int32_t m_minT = 90;
    std::int32_t m_maxT = 0;
    std::int32_t m_minCellX = 1000000;
    std::int32_t m_maxCellX = -1000000;
    std::int32_t m_maxCellY = -1000000;
    std::int64_t m_points = 0;
    std::int64_t m_conductorPoints = 0;
    std::int64_t m_failedPoints = 0;
    std::int64_t m_slotConflicts = 0;
    std::vector<TTemperatuurInfo> m_current; // the cells of the current step, by slot
    std::vector<TTemperatuurInfo> m_final;   // cells no pass will split any more
    std::vector<TTemperatuurInfo> m_walked;
};

} // namespace kelvo
