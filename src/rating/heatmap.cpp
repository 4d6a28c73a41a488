/*
 * Maps the temperature of the ground around buried circuits and turns it into coloured rectangles
 * with a legend. CalculateHeatmap solves the circuits first, takes the area from their rectangles
 * and lets HeatmapGrid walk it from coarse cells to fine ones, splitting a cell where neighbouring
 * temperatures differ. The grid hands its points to a SolverSonde, which moves a heatless probe
 * through the solver and adds DuctBankRise inside a duct bank. The probes belong to the sonde and
 * the cells to the grid, so the run has to finish before items and legend are built from it.
 */
#include "rating/heatmap.h"

#include "base/threadutils.h"
#include "base/utils.h"
#include "base/vertaal.h"
#include "model/calcutils.h"
#include "model/kopie.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "model/opties.h"
#include "rating/berekenen.h"
#include "rating/ductbankterm.h"
#include "rating/iec2_1.h"
#include "rating/kabel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kelvo {

namespace {

// The size of the coarse cells and of the grid constant, in millimetres.
constexpr std::int32_t CoarseSize = 128;
// Half of this, 256 mm, lies around the extent on each side, two coarse cells. Being a multiple of
// CoarseSize it keeps the grid's width and height whole numbers of coarse cells. CoarseSize itself
// must stay a power of two that fits in eight bits, because cells are halved up to six times (128
// to 2) and store their size as a uint8.
constexpr std::int32_t GridConstant = 512;
// The margin around the circuits.
constexpr std::int32_t Margin = 2000;
// Above this many coarse cells (about 8000 m2) the area is refused: the points would take
// minutes and the memory hundreds of megabytes.
constexpr std::int64_t MaxCoarseCells = 500000;
// Points a worker takes from a chunk at a time.
constexpr std::int64_t WorkerBatch = 128;

struct Rgb {
    std::uint8_t r;
    std::uint8_t g;
    std::uint8_t b;
};

// The colour of (i - 1) x 3 degC at index i - 1: the ramp from dark blue over cyan, green and
// yellow to red.
constexpr std::array<Rgb, 32> HeatmapKleuren{{
    {0, 0, 143},    {0, 0, 159},     {0, 0, 191},    {0, 0, 207},    {0, 0, 239},    {0, 15, 255},
    {0, 31, 255},   {0, 63, 255},    {0, 95, 255},   {0, 111, 255},  {0, 143, 255},  {0, 175, 255},
    {0, 191, 255},  {0, 223, 255},   {0, 239, 255},  {15, 255, 239}, {47, 255, 207}, {63, 255, 191},
    {95, 255, 159}, {143, 255, 111}, {175, 255, 79}, {207, 255, 47}, {223, 255, 31}, {255, 255, 0},
    {255, 223, 0},  {255, 207, 0},   {255, 175, 0},  {255, 150, 0},  {255, 127, 0},  {255, 95, 0},
    {255, 79, 0},   {255, 47, 0},
}};

TColor ToColor(std::int32_t r, std::int32_t g, std::int32_t b)
{
    // Red sits in the lowest byte, green in the next, blue above it: (255, 150, 0) gives 255 +
    // 38400 = 38655. Each part must lie in 0 to 255, otherwise it carries into its neighbour.
    return r + g * 256 + b * 65536;
}

// The temperature truncated towards zero, kept within the integers (a cell holds no more).
std::int32_t TruncTemperature(double t)
{
    // Written as a negation so that NaN, for which the comparison is false, lands here as well and
    // becomes 0. Converting NaN or a value beyond the int32 range directly would be undefined
    // behaviour.
    if (!(t > -2.0e9)) {
        return std::isnan(t) ? 0 : -2000000000;
    }
    if (t > 2.0e9) {
        return 2000000000;
    }
    return static_cast<std::int32_t>(t);
}

// Half of a cell size as the rectangles take it.
std::int32_t CellEdge(std::int32_t centre, std::uint8_t size)
{
    // The grid's sizes run from 128 down to 2, so half of one is whole and the edge is exact:
    // centre 320 with size 128 gives 256.
    return Round(static_cast<double>(centre) - static_cast<double>(size) / 2.0);
}

// ---------------------------------------------------------------------------------------------
// The probe on the solver

// A heat source of no output, 10 mm across, that the solver treats as a pseudo-circuit.
std::unique_ptr<TCircuit> MakeProbe(const TNetwerk *netwerk)
{
    auto probe = CreateCircuit(netwerk);
    // With no conductors the probe also fails the CarriesCurrent test of the flat pair correction,
    // so a probe in the circuit list cannot change the eddy-current factors of a cable.
    probe->Kabeltype->n_cond = 0;
    probe->Kabeltype->D_ext = 10.0;
    probe->Kabeltype->Naam = "__WarmteBron__";
    probe->bWarmteBronWarmte = true;
    probe->WarmteBronWarmte = 0.0;
    return probe;
}

// The temperatures at grid points through the guarded probe entry. Serial: the two probes are
// appended to the environment's own list for the run and the caller's context is used. Parallel:
// every worker has its own context, its own copy of the environment whose list holds the
// location's circuits and its own two probes; the workers' messages are shown through the
// caller's context between chunks, on the calling thread.
class SolverSonde final : public HeatmapSonde {
public:
    SolverSonde(SolverContext &context, TNetwerk &netwerk, bool parallel)
        : m_context(context), m_netwerk(netwerk), m_omgeving(*netwerk.Omgeving)
    {
        // Collects the places where a grid point counts as a conductor and is not calculated, as
        // centres without a diameter. OnConductor adds the tolerance.
        for (const TCircuit *c : m_omgeving.CircuitList) {
            // A measuring point is a point of the ground, where the map shows what it reads.
            if (c == nullptr || IsMeetpunt(*c)) {
                continue;
            }
            const std::int32_t n = c->Kabeltype ? c->Kabeltype->n_cond : 0;
            // A three-core cable has one place, its centre at index 0; the others give their
            // positions 1 to 3, which may coincide.
            if (n == 3) {
                m_conductors.emplace_back(c->Xpos[0], c->Depth[0]);
            } else {
                for (int j = 1; j <= 3; ++j) {
                    m_conductors.emplace_back(c->Xpos[j], c->Depth[j]);
                }
            }
        }
        // Copied before the probes are appended below. The workers' lists and DuctBankRise build
        // on this copy, so neither sees the serial probes as circuits of the location.
        m_circuits = m_omgeving.CircuitList;
        if (parallel) {
            m_pool = GetThreadPool();
        }
        // Without a pool, or with fewer than two threads in it, the serial way is taken even if
        // parallel was asked for. From here on m_serial tells the two ways apart: it is set in the
        // serial one and null in the other.
        if (m_pool == nullptr || m_pool->MaxWorkerThreads() < 2) {
            m_pool = nullptr;
            auto w = std::make_unique<Worker>();
            w->context = &m_context;
            w->omgeving = &m_omgeving;
            MakeProbes(*w, &m_netwerk);
            // The fixed probe goes in first and the moving one last, because the probe entry is
            // given no probe: it gets just a context and an environment, and the moving probe is
            // known by its place at the end of the list.
            m_omgeving.CircuitList.push_back(w->fixed.get());
            m_omgeving.CircuitList.push_back(w->moving.get());
            m_serial = w.get();
            m_workers.push_back(std::move(w));
        }
    }

    ~SolverSonde() override
    {
        // The list holds plain pointers to probes owned by the worker, which is destroyed after
        // this body. They must leave the list here, or the environment would keep dangling
        // pointers. This also covers a run that is stopped or ends in an exception. Parallel
        // workers have lists of their own, so there is nothing to take out.
        if (m_serial != nullptr) {
            auto &list = m_omgeving.CircuitList;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [&](const TCircuit *c) {
                                          return c == m_serial->fixed.get() ||
                                                 c == m_serial->moving.get();
                                      }),
                       list.end());
        }
    }

    SolverSonde(const SolverSonde &) = delete;
    SolverSonde &operator=(const SolverSonde &) = delete;

    void Bereken(std::span<HeatmapPunt> punten) override
    {
        if (m_serial != nullptr) {
            for (HeatmapPunt &p : punten) {
                Point(*m_serial, p);
            }
            return;
        }
        const auto count = static_cast<std::int64_t>(punten.size());
        // Rounded up, so a last short batch is counted: 300 points give (300 + 127) / 128 = 3
        // batches, 0 to 127, 128 to 255 and 256 to 299.
        const auto batches = static_cast<std::int32_t>((count + WorkerBatch - 1) / WorkerBatch);
        m_pool->ParallelFor(0, batches - 1, [&](std::int32_t batch) {
            Worker &w = Acquire();
            // Each batch writes its own stretch of the points and no other, so the results need no
            // lock and stay in the order of the grid whichever thread finishes first.
            const std::int64_t begin = batch * WorkerBatch;
            const std::int64_t end = std::min(count, begin + WorkerBatch);
            for (std::int64_t i = begin; i < end; ++i) {
                Point(w, punten[static_cast<std::size_t>(i)]);
            }
            Release(w);
        });
        ShowCollected();
    }

private:
    // Point works through the plain pointers `context` and `omgeving`. In the serial way they
    // refer to the caller's objects and the owning members stay empty; in the parallel way they
    // refer to the worker's own. That lets one Point serve both.
    struct Worker {
        std::unique_ptr<SolverContext> ownContext;
        SolverContext *context = nullptr;
        std::unique_ptr<TOmgeving> ownOmgeving;
        TOmgeving *omgeving = nullptr;
        std::unique_ptr<TCircuit> fixed;  // stays where it was made and adds no heat
        std::unique_ptr<TCircuit> moving; // the last circuit of the list: the probe
    };

    // The moving probe is copied from the fixed one, so the two agree in cable data and heat and
    // differ later just in position.
    static void MakeProbes(Worker &w, const TNetwerk *netwerk)
    {
        w.fixed = MakeProbe(netwerk);
        w.moving = CreateCircuit(netwerk);
        CopyCircuit(*w.fixed, *w.moving, false);
    }

    std::unique_ptr<Worker> MakeWorker()
    {
        auto w = std::make_unique<Worker>();
        // The worker's messages arrive on a pool thread, so they go to Collect, which stores them
        // under a lock, and not straight to the caller's context.
        w->ownContext =
            std::make_unique<SolverContext>([this](const std::string &text) { Collect(text); });
        w->context = w->ownContext.get();
        w->ownOmgeving = CreateOmgeving();
        CopyOmgeving(m_omgeving, *w->ownOmgeving);
        // The copy serves the calculation alone; the map items that came along with it would take
        // memory in each worker for nothing.
        w->ownOmgeving->HeatMap->Items.clear();
        w->ownOmgeving->HeatMap->LegendaItems.clear();
        w->omgeving = w->ownOmgeving.get();
        MakeProbes(*w, nullptr);
        // The list is replaced by pointers to the location's own circuits, which all workers
        // share. Only the two probes differ per worker, so a point calculation may write to its
        // probe but must leave the shared circuits as they are.
        w->omgeving->CircuitList = m_circuits;
        w->omgeving->CircuitList.push_back(w->fixed.get());
        w->omgeving->CircuitList.push_back(w->moving.get());
        return w;
    }

    // Lends a worker to one batch; Release hands it back. A new one is made when none is free, so
    // their number follows the batches that run at the same time. The reference stays valid while
    // m_workers grows, because the vector moves the unique_ptr and not the Worker. Making one
    // under the lock also keeps two threads from copying the environment at once.
    Worker &Acquire()
    {
        std::lock_guard lock(m_mutex);
        if (m_free.empty()) {
            m_workers.push_back(MakeWorker());
            return *m_workers.back();
        }
        Worker *w = m_free.back();
        m_free.pop_back();
        return *w;
    }

    void Release(Worker &w)
    {
        std::lock_guard lock(m_mutex);
        m_free.push_back(&w);
    }

    void Collect(const std::string &text)
    {
        std::lock_guard lock(m_messageMutex);
        // Thousands of points can raise the same message. A text already in the list is dropped,
        // and since the list is not emptied between chunks, each text is shown once per sonde.
        if (std::find(m_messages.begin(), m_messages.end(), text) == m_messages.end()) {
            m_messages.push_back(text);
        }
    }

    void ShowCollected()
    {
        std::vector<std::string> fresh;
        {
            std::lock_guard lock(m_messageMutex);
            // m_shown counts the messages already shown, so just the tail is copied. The copy lets
            // ShowMessage run after the lock is released, and the caller's code behind it cannot
            // hold up or block a Collect.
            fresh.assign(m_messages.begin() + static_cast<std::ptrdiff_t>(m_shown),
                         m_messages.end());
            m_shown = m_messages.size();
        }
        for (const std::string &text : fresh) {
            m_context.ShowMessage(text);
        }
    }

    bool OnConductor(std::int32_t x, std::int32_t y) const
    {
        for (const auto &[cx, cy] : m_conductors) {
            // A square of 2 mm to each side, borders included: with a conductor at x = 1000 a
            // point at 1002 is on it and one at 1003 is not. The cable's real diameter plays no
            // part.
            if (std::abs(cx - x) <= 2.0 && std::abs(cy - y) <= 2.0) {
                return true;
            }
        }
        return false;
    }

    void Point(Worker &w, HeatmapPunt &p) const
    {
        if (OnConductor(p.X, p.Y)) {
            p.Temperatuur = 0.0f;
            p.Status = HeatmapPuntStatus::Geleider;
            return;
        }
        p.Temperatuur = 0.0f;
        // Failure is set first, so that each way out below that has no finite temperature leaves
        // the point marked as failed with 0 degrees. Only the last step overwrites it.
        p.Status = HeatmapPuntStatus::Mislukt;
        // A calculation that raises or gives no number fails the point (the probe's calculation
        // reports it and raises nothing); the points lie within the bounded extent of the map.
        // Anything raised here (out of memory) ends the map.
        TCircuit &probe = *w.moving;
        probe.Xpos[0] = p.X;
        probe.Depth[0] = p.Y;
        // All four positions are kept equal, so code that reads the centre and code that reads a
        // phase find the probe in the same place.
        for (int j = 1; j <= 3; ++j) {
            probe.Xpos[j] = probe.Xpos[0];
            probe.Depth[j] = probe.Depth[0];
        }
        if (BerekenSondeTemperatuur(*w.context, *w.omgeving) != BerekenUitkomst::Opgelost) {
            return;
        }
        // The probe's own solution knows the ground as plain soil; the second term puts in what
        // the duct bank changes and is zero outside it. The sources are m_circuits, the list
        // without probes.
        const auto t = static_cast<float>(probe.ThetaCond[1] +
                                          DuctBankRise(*w.omgeving, m_circuits, p.X, p.Y));
        if (std::isfinite(t)) {
            p.Temperatuur = t;
            p.Status = HeatmapPuntStatus::Berekend;
        }
    }

    SolverContext &m_context;
    TNetwerk &m_netwerk;
    TOmgeving &m_omgeving;
    std::vector<TCircuit *> m_circuits;
    std::vector<std::pair<double, double>> m_conductors;
    TThreadPool *m_pool = nullptr;
    Worker *m_serial = nullptr;
    std::vector<std::unique_ptr<Worker>> m_workers;
    std::vector<Worker *> m_free;
    // Guards m_workers and m_free, which pool threads use through Acquire and Release.
    std::mutex m_mutex;
    std::vector<std::string> m_messages;
    std::size_t m_shown = 0;
    // Guards m_messages and m_shown. It is apart from m_mutex so that a message does not have to
    // wait while another thread builds a worker under that one.
    std::mutex m_messageMutex;
};

// The square cells of the given size around the evaluated points, in their order.
std::vector<TTemperatuurInfo> Cellen(const std::vector<HeatmapPunt> &points, std::uint8_t size)
{
    std::vector<TTemperatuurInfo> cells;
    cells.reserve(points.size());
    for (const HeatmapPunt &p : points) {
        TTemperatuurInfo cell;
        cell.X = p.X;
        cell.Y = p.Y;
        cell.Temperatuur = p.Temperatuur;
        // Conductor and failed points arrive with 0 degrees. This flag is what tells them from a
        // point that was calculated.
        cell.Computed = p.Status == HeatmapPuntStatus::Berekend;
        cell.SizeX = size;
        cell.SizeY = size;
        cells.push_back(cell);
    }
    return cells;
}

} // namespace

// The sonde keeps references to the context and the network, so both must outlive it. In the
// serial way the network's circuit list contains two extra probes for as long as the sonde lives.
std::unique_ptr<HeatmapSonde> MakeSolverSonde(SolverContext &context, TNetwerk &aNetwerk,
                                              bool parallel)
{
    return std::make_unique<SolverSonde>(context, aNetwerk, parallel);
}

// ---------------------------------------------------------------------------------------------
// Colours, items and legend

std::int32_t LinearInterpolate(float x1, float x2, std::int32_t y1, std::int32_t y2, float x)
{
    // x1 and x2 must differ, as their difference is the divisor; HeatmapColour passes values 3
    // apart. Values of x outside x1 to x2 are extrapolated, not clamped.
    const double slope = (static_cast<double>(y2) - static_cast<double>(y1)) /
                         (static_cast<double>(x2) - static_cast<double>(x1));
    return Round(slope * static_cast<double>(x) +
                 (static_cast<double>(y1) - slope * static_cast<double>(x1)));
}

TColor HeatmapColour(float T)
{
    float t = T;
    // NaN fails this comparison too and gets the coldest colour, so the table index below cannot
    // go wrong. With the upper limit of 90 the index runs from 0 to 30.
    if (!(t >= 0.0f)) {
        t = 0.0f;
    }
    if (t >= 90.0f) {
        t = 90.0f;
    }
    const double g = static_cast<double>(t) / 3.0;
    const double lo = std::floor(g);
    const double hi = std::ceil(g);
    // On an exact multiple of 3 the two ends coincide and interpolating would divide by zero, so
    // the table colour is taken as it is.
    if (lo == hi) {
        const Rgb &c = HeatmapKleuren[static_cast<std::size_t>(g)];
        return ToColor(c.r, c.g, c.b);
    }
    const Rgb &a = HeatmapKleuren[static_cast<std::size_t>(lo)];
    const Rgb &b = HeatmapKleuren[static_cast<std::size_t>(hi)];
    // Example for 10 degrees: g = 3.33, so the entries at 9 and 12 degrees are mixed. Red and
    // green are 0 in both; blue goes from 207 to 239, giving 207 + 32 / 3 = 217.67, rounded to
    // 218.
    const auto x1 = static_cast<float>(lo * 3.0);
    const auto x2 = static_cast<float>(hi * 3.0);
    return ToColor(LinearInterpolate(x1, x2, a.r, b.r, t), LinearInterpolate(x1, x2, a.g, b.g, t),
                   LinearInterpolate(x1, x2, a.b, b.b, t));
}

void ClearHeatmap(THeatmap &aHeatmap)
{
    aHeatmap.Items.clear();
    aHeatmap.LegendaItems.clear();
}

const THeatmapItem *FindHeatmapItemAt(const THeatmap &aHeatmap, std::int32_t X, std::int32_t Y)
{
    // Searched from the back, so the item added last wins. This matters on shared borders: a
    // rectangle's right and bottom edges count as inside and are also the left and top edges of
    // its neighbours. The pointer belongs to the map and ends with its items; null means no item
    // covers the place.
    for (auto it = aHeatmap.Items.rbegin(); it != aHeatmap.Items.rend(); ++it) {
        const TRect &r = (*it)->Rect;
        if (r.Left <= X && X <= r.Right && r.Top <= Y && Y <= r.Bottom) {
            return it->get();
        }
    }
    return nullptr;
}

void BuildHeatmapLegenda(std::uint8_t Mode, std::int32_t MinT, std::int32_t MaxT,
                         THeatmap &aHeatmap)
{
    aHeatmap.LegendaItems.clear();
    std::int32_t t = MinT;
    // With MinT above MaxT no item is made, which is what a map without any calculated point
    // gives.
    while (t <= MaxT) {
        auto item = std::make_unique<THeatmapLegendaItem>();
        item->Kleur = HeatmapColour(static_cast<float>(t));
        std::string text = std::to_string(t);
        const std::int32_t first = t;
        t += 5;
        if (Mode == HeatmapBands) {
            text = std::to_string(first) + "..." + std::to_string(t);
        }
        // t has already moved on to the upper end of the item. In bands the item from 85 reads
        // "85...90", as 90 is not above 90, and the one from 90 reads ">90" because t is 95.
        if (t > 90) {
            text = ">90";
        }
        item->Tekst = text;
        aHeatmap.LegendaItems.push_back(std::move(item));
    }
}

void MarkIfDifferent(std::uint8_t Mode, std::int32_t Level, TTemperatuurInfo &a,
                     TTemperatuurInfo &b)
{
    // At level 1 each pair of neighbours is split without looking at temperatures, so a detail
    // between two coarse points 128 mm apart has a second chance of being met.
    bool differ = Level < 2;
    if (!differ) {
        if (Mode == HeatmapBands) {
            // Two cells differ when a band border of 5 degrees runs between them: 19.9 and 20.1
            // fall in bands 3 and 4 and split, 15.0 and 19.9 both fall in band 3 and do not.
            // Conductor points count as 0 degrees, so warm ground around them is refined.
            differ =
                TruncTemperature(a.Temperatuur / 5.0f) != TruncTemperature(b.Temperatuur / 5.0f);
        } else {
            differ = std::abs(b.Temperatuur - a.Temperatuur) > 1.0f;
        }
    }
    if (differ) {
        a.bSplitsen = true;
        b.bSplitsen = true;
    }
}

// ---------------------------------------------------------------------------------------------
// Geometry

TRect PhaseRect(const TCircuit &circuit, std::int32_t phase)
{
    if (phase < 1 || phase > 3) {
        throw RangeError();
    }
    const TKabeltype *type = circuit.Kabeltype.get();
    const double D = type != nullptr ? type->D_ext : 0.0;
    const std::int32_t n = type != nullptr ? type->n_cond : 0;
    // One body stands for the whole circuit here, so whichever phase is asked for, the rectangle
    // of phase 2 is returned, without a sideways shift.
    if (n == 3 || n == 0) {
        phase = 2;
    }
    const bool ownDuct = circuit.Buis.CableInDuct && !circuit.Buis.CablesInOneDuct;
    const double a = ownDuct ? circuit.Buis.DductExt : D;
    const double depth0 = circuit.Depth[0];
    const double x0 = circuit.Xpos[0];
    const bool trefoil = circuit.CableConfig == cSingleTrefoil;

    // Depth grows downwards, so bottom is the larger value. With its own duct the cable lies on
    // the duct's floor: for D = 50, a duct of 110 outside and 100 inside and depth 1000, bottom
    // starts at 1025 and top at 915, and the wall of 5 added further down makes them 1030 and 920.
    double bottom = depth0 + D / 2.0;
    double top = bottom - a;
    double left = x0 - a / 2.0;
    double right = x0 + a / 2.0;
    if (trefoil) {
        if (phase == 2) {
            // The upper cable lies 0.616 a above the circuit's depth and the two lower ones a / 4
            // below it. Together that is 0.866 a, the height of an equilateral triangle with side
            // a, so the three bodies touch.
            const double c = depth0 - a * (std::sqrt(3.0) / 2.0 - 0.25);
            bottom = c + D / 2.0;
            top = c - D / 2.0;
        } else {
            bottom = depth0 + a / 4.0 + D / 2.0;
            top = depth0 + a / 4.0 - D / 2.0;
            const double shift = phase == 1 ? -a / 2.0 : a / 2.0;
            left += shift;
            right += shift;
        }
    } else if (circuit.CableConfig == cSingleFlat && phase != 2) {
        const double shift = phase == 1 ? -circuit.Distance : circuit.Distance;
        left += shift;
        right += shift;
    }
    if (ownDuct) {
        const double h = (circuit.Buis.DductExt - circuit.Buis.DductInt) / 2.0;
        bottom += h;
        if (trefoil) {
            // In trefoil the height started from the cable's D and not from the duct, so top also
            // rises by the free space in the duct. With the sizes 50, 100 and 110 the height
            // becomes 50 + 5 + 5 + 50 = 110, the duct's outside.
            top = top - h - (circuit.Buis.DductInt - D);
        } else {
            top += h;
        }
    }
    const std::int32_t l = Round(left);
    const std::int32_t t = Round(top);
    // Width and height are rounded by themselves and added to the rounded corner, so equal cables
    // get equal rectangles wherever they lie.
    return TRect{l, t, CheckedAdd(l, Round(std::abs(right - left))),
                 CheckedAdd(t, Round(std::abs(bottom - top)))};
}

TRect CircuitRect(const TCircuit &circuit)
{
    if (circuit.CableConfig == cThreeCore) {
        return PhaseRect(circuit, 1);
    }
    const TRect a = PhaseRect(circuit, 1);
    const TRect b = PhaseRect(circuit, 2);
    const TRect c = PhaseRect(circuit, 3);
    return TRect{std::min({a.Left, b.Left, c.Left}), std::min({a.Top, b.Top, c.Top}),
                 std::max({a.Right, b.Right, c.Right}), std::max({a.Bottom, b.Bottom, c.Bottom})};
}

bool InDuctBank(const TOmgeving &omgeving, double x, double y)
{
    // The bank is centred on x = 0 and on depth Y, and its outline counts as inside.
    const RBuisbank &bank = omgeving.Buisbank;
    return bank.Aanwezig && std::abs(x) <= bank.Width / 2.0 &&
           std::abs(y - static_cast<double>(bank.Y)) <= bank.Height / 2.0;
}

namespace {

// The source points of a circuit as the image method takes them: single-core cables one by one,
// anything else at its centre with its whole heat.
struct SourcePoint {
    double X;
    double Y;
    double W;
};

// Fills the front of `points` and returns how many entries are valid, 3 or 1. With 1 the other two
// are left untouched, so callers must stop at the returned count.
std::int32_t SourcePoints(const TCircuit &c, SourcePoint (&points)[3])
{
    const std::int32_t n = c.Kabeltype ? c.Kabeltype->n_cond : 0;
    if (n == 1 && !(c.Buis.CableInDuct && c.Buis.CablesInOneDuct)) {
        for (int m = 1; m <= 3; ++m) {
            points[m - 1] = {c.Xpos[m], c.Depth[m], c.Wtot[m]};
        }
        return 3;
    }
    points[0] = {c.Xpos[0], c.Depth[0], c.Wtot[1] + c.Wtot[2] + c.Wtot[3]};
    return 1;
}

} // namespace

// What to add to the probe's temperature at a point in the duct bank. Each source counts with its
// heat times the difference between the bank's term and the soil's logarithm, and the sum is
// scaled by RhoSoil / (2 pi). The result is a weighted mean over the cable bodies, each judging
// the sources as seen from its own circuit. Outside the bank, or without a coupling, it is 0.
double DuctBankRise(const TOmgeving &omgeving, std::span<TCircuit *const> sources, double x,
                    double y)
{
    DuctBankCoupling coupling;
    if (!InDuctBank(omgeving, x, y) || !DuctBankCouplingOf(omgeving, coupling)) {
        return 0.0;
    }
    // The circuits of the bank with their source points, and the bodies around those points.
    struct InBank {
        SourcePoint Points[3];
        std::int32_t Count;
        double Within;    // its heat at the point as within its circuit, per unit of K
        double OwnBeyond; // the coupling's terms within this circuit
    };
    struct Body {
        std::size_t Circuit; // in `circuits`
        double X;
        double Y;
        double Radius;
        double Weight;
    };
    std::vector<InBank> circuits;
    std::vector<Body> bodies;
    // The sources outside the bank, whose heat the bank spreads (DuctBankOutsideSourceTerm).
    std::vector<SourcePoint> outside;
    for (const TCircuit *c : sources) {
        if (c == nullptr || c->Kabeltype == nullptr || IsMeetpunt(*c)) {
            continue;
        }
        if (!InDuctBank(omgeving, c->Xpos[0], c->Depth[0])) {
            SourcePoint points[3];
            const std::int32_t count = SourcePoints(*c, points);
            outside.insert(outside.end(), points, points + count);
            continue;
        }
        InBank b{{}, 0, 0.0, 0.0};
        // The terms within one circuit are worked out on a copy, so the shared coupling does not
        // pick up those of the last circuit. Just `Within` is kept, and `change` puts it back when
        // that circuit heats its own surroundings.
        DuctBankCoupling own = coupling;
        DuctBankCouplingWithin(omgeving, *c, own);
        b.OwnBeyond = own.Within;
        b.Count = SourcePoints(*c, b.Points);
        const double radius = ImageBodyRadius(*c, false);
        for (std::int32_t k = 0; k < b.Count; ++k) {
            // circuits.size() is the index this circuit is about to get, so the bodies must be
            // added before it is pushed.
            bodies.push_back({circuits.size(), b.Points[k].X, b.Points[k].Y, radius, 0.0});
        }
        circuits.push_back(b);
    }
    // The share in which the point belongs to each body: wholly to the one that holds it, else by
    // the inverse square of its distance to their outlines, so the map runs on without a step.
    std::int32_t onABody = 0;
    for (Body &body : bodies) {
        const double gap = std::hypot(x - body.X, y - body.Y) - body.Radius;
        // A body that holds the point gets 0 here as a mark and is counted. Otherwise gaps of 100
        // and 300 give 1/10000 and 1/90000, which are shares of 0.9 and 0.1.
        body.Weight = gap > 0.0 ? 1.0 / (gap * gap) : 0.0;
        onABody += gap > 0.0 ? 0 : 1;
    }
    double weights = 0.0;
    for (Body &body : bodies) {
        if (onABody > 0) {
            // Once a body holds the point the weights are turned round: the marked ones become 1
            // and the rest drop out. If two overlapping bodies hold it, each takes half.
            body.Weight = body.Weight == 0.0 ? 1.0 : 0.0;
        }
        weights += body.Weight;
    }
    // The bank's term in place of the soil's, which the probe reads, at (px, py).
    const auto change = [&](double px, double py, const SourcePoint &s, bool between,
                            double ownBeyond) {
        const double image = ImageDistance(px, py, s.X, s.Y);
        const double direct = CableDistance(px, py, s.X, s.Y);
        // At zero distance the logarithm has no finite value, so such a source changes nothing.
        if (image == 0.0 || direct == 0.0) {
            return 0.0;
        }
        const double plain = std::log(image / direct);
        DuctBankCoupling taken = coupling;
        taken.Within = ownBeyond;
        return DuctBankTerm(taken, plain, px, py, s.X, s.Y, between) - plain;
    };
    for (InBank &source : circuits) {
        for (std::int32_t k = 0; k < source.Count; ++k) {
            if (source.Points[k].W != 0.0) {
                // Taken at the point itself and once per circuit, as it does not depend on the
                // body being weighed. The loop over the bodies below reads it back for the body's
                // own circuit.
                source.Within +=
                    source.Points[k].W * change(x, y, source.Points[k], false, source.OwnBeyond);
            }
        }
    }
    // What the sources outside the bank change at (px, py) (DuctBankOutsideSourceTerm).
    const auto outsideChange = [&](double px, double py) {
        double sum = 0.0;
        for (const SourcePoint &s : outside) {
            const double image = ImageDistance(px, py, s.X, s.Y);
            const double direct = CableDistance(px, py, s.X, s.Y);
            if (s.W != 0.0 && image > 0.0 && direct > 0.0) {
                const double plain = std::log(image / direct);
                sum += s.W * (DuctBankOutsideSourceTerm(coupling, plain, px, py, s.X, s.Y) - plain);
            }
        }
        return sum;
    };
    std::optional<double> outsideHere;
    const double K = coupling.RhoSoil / (2.0 * std::numbers::pi);
    double rise = 0.0;
    for (const Body &body : bodies) {
        if (body.Weight == 0.0) {
            continue;
        }
        // Another circuit's heat reaches a body as the rating takes it at the body's centre: on and
        // within its outline the map reads the rating's rise there. Beyond the outline the place
        // the term is taken at moves out to the point, which it reaches a radius further out.
        double px = x;
        double py = y;
        const double d = std::hypot(x - body.X, y - body.Y);
        if (body.Radius > 0.0 && d < 2.0 * body.Radius) {
            // For a radius of 50 and a distance of 75, out = 25 / 50 = 0.5, so the term is taken
            // 37.5 from the centre. At 50 or less it is the centre, and at 100 the point itself,
            // which joins without a step to the case outside this test. A body without a radius is
            // left out, as it would divide by zero.
            const double out = std::max(0.0, d - body.Radius) / body.Radius;
            px = body.X + (x - body.X) * out;
            py = body.Y + (y - body.Y) * out;
        }
        // The body's own circuit heats the point as in the cables' own thermal resistance; the
        // others as between circuits.
        double part = 0.0;
        for (std::size_t i = 0; i < circuits.size(); ++i) {
            const InBank &source = circuits[i];
            if (i == body.Circuit) {
                part += source.Within;
                continue;
            }
            for (std::int32_t k = 0; k < source.Count; ++k) {
                const SourcePoint &s = source.Points[k];
                if (s.W != 0.0) {
                    part += s.W * change(px, py, s, true, 0.0);
                }
            }
        }
        // Away from the bodies every one takes the change at the point itself: worked out once.
        if (px != x || py != y) {
            part += outsideChange(px, py);
        } else {
            if (!outsideHere) {
                outsideHere = outsideChange(x, y);
            }
            part += *outsideHere;
        }
        // When this loop runs there is at least one body and so a sum of weights above zero. A
        // bank without bodies skips it and the rise stays 0.
        rise += body.Weight / weights * part;
    }
    return K * rise;
}

namespace {

// Circuits that lie together, taken by their rectangles side by side: a gap of more than twice
// the margin parts two groups.
struct CircuitGroup {
    std::int64_t Left = 0;
    std::int64_t Top = 0;
    std::int64_t Right = 0;
    std::int64_t Bottom = 0;
};

std::vector<CircuitGroup> GroupsSideBySide(std::vector<TRect> rects)
{
    // Each rectangle is compared with the last group only, which works because they come in order
    // of their left edge.
    std::sort(rects.begin(), rects.end(),
              [](const TRect &a, const TRect &b) { return a.Left < b.Left; });
    std::vector<CircuitGroup> groups;
    for (const TRect &r : rects) {
        // With the margin of 2000 a group ending at 1000 still takes in a rectangle starting at
        // 5000, while one at 5001 opens a new group. Groups are kept apart because their size sets
        // the extra margin: two circuits far from each other must not count as one wide source.
        // The sum is done in 64 bits so that it cannot overflow.
        if (groups.empty() || std::int64_t{r.Left} > groups.back().Right + 2 * Margin) {
            groups.push_back({r.Left, r.Top, r.Right, r.Bottom});
            continue;
        }
        CircuitGroup &g = groups.back();
        g.Top = std::min<std::int64_t>(g.Top, r.Top);
        g.Right = std::max<std::int64_t>(g.Right, r.Right);
        g.Bottom = std::max<std::int64_t>(g.Bottom, r.Bottom);
    }
    return groups;
}

// The extent with the margins of the groups: `share` (0 to 1) of what their size adds to the
// plain margin.
HeatmapExtent ExtentAround(const std::vector<CircuitGroup> &groups, double share)
{
    std::int64_t minX = 100000;
    std::int64_t maxX = -100000;
    std::int64_t minY = 50000;
    std::int64_t maxY = -50000;
    // What the size of a group adds to the plain margin.
    const auto extra = [share](std::int64_t size) {
        // Sizes up to 4000 add nothing beyond the plain margin. A group 6000 wide adds 3000 - 2000
        // = 1000 at full share and 500 at half. Width counts downwards and height sideways;
        // nothing is added upwards.
        const double more = std::max(0.0, static_cast<double>(size) / 2.0 - Margin);
        return static_cast<std::int64_t>(std::floor(more * share));
    };
    for (const CircuitGroup &g : groups) {
        const std::int64_t beside = extra(g.Bottom - g.Top);
        minX = std::min(minX, g.Left - beside);
        maxX = std::max(maxX, g.Right + beside);
        minY = std::min(minY, g.Top);
        maxY = std::max(maxY, g.Bottom + extra(g.Right - g.Left));
    }
    minX -= Margin;
    maxX += Margin;
    minY -= Margin;
    maxY += Margin;
    const auto narrow = [](std::int64_t v) {
        if (v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::int32_t>::max()) {
            // Thrown for circuits at extreme positions; CalculateHeatmap catches it and reports
            // the map as failed.
            throw IntOverflowError();
        }
        return static_cast<std::int32_t>(v);
    };
    std::int32_t x0 = narrow(minX);
    std::int32_t x1 = narrow(maxX);
    std::int32_t y0 = narrow(minY);
    std::int32_t y1 = narrow(maxY);
    if (y0 < GridConstant / 2 + 5) {
        // Keeps OriginY, which lies 256 above this, at 5 or more, so the uppermost cells start
        // below the surface.
        y0 = GridConstant / 2 + 5;
    }
    // Makes the size a whole number of coarse cells by rounding up. For a width of 5000 the
    // remainder is 8, so it becomes 4992 + 128 = 5120, or 40 cells. An exact multiple also gains
    // one cell.
    x1 = CheckedAdd(CheckedSub(x1, CheckedSub(x1, x0) % CoarseSize), CoarseSize);
    y1 = CheckedAdd(CheckedSub(y1, CheckedSub(y1, y0) % CoarseSize), CoarseSize);
    HeatmapExtent extent;
    extent.MinX = x0;
    extent.MaxX = x1;
    extent.MinY = y0;
    extent.MaxY = y1;
    extent.OriginX = CheckedSub(x0, GridConstant / 2);
    extent.OriginY = CheckedSub(y0, GridConstant / 2);
    extent.W = CheckedAdd(CheckedSub(x1, x0), GridConstant);
    extent.H = CheckedAdd(CheckedSub(y1, y0), GridConstant);
    return extent;
}

std::int64_t CoarseCells(const HeatmapExtent &extent)
{
    return static_cast<std::int64_t>(extent.W / CoarseSize) * (extent.H / CoarseSize);
}

} // namespace

bool HeatmapGridExtent(const TOmgeving &omgeving, std::span<TCircuit *const> circuits,
                       HeatmapExtent &extent)
{
    (void)omgeving;
    std::vector<TRect> rects;
    for (const TCircuit *c : circuits) {
        if (c != nullptr) {
            rects.push_back(CircuitRect(*c));
        }
    }
    if (rects.empty()) {
        // With no circuits there is no area, and `extent` is left as the caller gave it.
        return false;
    }
    const std::vector<CircuitGroup> groups = GroupsSideBySide(std::move(rects));
    // A wide group heats the ground below it to a depth of about half its width, and a deep one
    // the ground beside it as far: the map reaches that far, as far as the area allows.
    extent = ExtentAround(groups, 1.0);
    if (CoarseCells(extent) > MaxCoarseCells) {
        const HeatmapExtent plain = ExtentAround(groups, 0.0);
        if (CoarseCells(plain) > MaxCoarseCells) {
            extent = plain; // refused by its size whatever the margins
            return true;
        }
        double fits = 0.0;
        double tooLarge = 1.0;
        // Halves the interval 30 times to find the largest share that stays within the limit.
        // `fits` starts at 0, which has just been found to fit, and takes over only shares that
        // fitted too, so the extent made from it is within the limit however the search ends.
        for (int i = 0; i < 30; ++i) {
            const double share = (fits + tooLarge) / 2.0;
            (CoarseCells(ExtentAround(groups, share)) > MaxCoarseCells ? tooLarge : fits) = share;
        }
        extent = ExtentAround(groups, fits);
    }
    return true;
}

HeatmapResolution HeatmapGridResolution(std::int64_t area, std::uint8_t Mode)
{
    HeatmapResolution r;
    // The tests go from large to small and the later one overrides the earlier. Five levels end in
    // cells of 128 / 32 = 4 mm on slots of 2 mm, six in cells of 2 mm on slots of 1 mm. A larger
    // area keeps the defaults of HeatmapResolution, except that bands are given at least five
    // levels.
    if (area < 20000000) {
        r.Divisor = 2;
        r.Levels = 5;
    }
    if (area < 10000000) {
        r.Divisor = 1;
        r.Levels = 6;
    }
    if (Mode == HeatmapBands && r.Levels < 5) {
        r.Divisor = 2;
        r.Levels = 5;
    }
    return r;
}

// ---------------------------------------------------------------------------------------------
// The grid

HeatmapGrid::HeatmapGrid(std::uint8_t Mode, const HeatmapExtent &extent)
    : m_mode(Mode), m_extent(extent)
{
    // The area is multiplied in 64 bits, since width times height in square millimetres can pass
    // the int32 range.
    const HeatmapResolution r = HeatmapGridResolution(
        static_cast<std::int64_t>(extent.W) * static_cast<std::int64_t>(extent.H), Mode);
    m_divisor = r.Divisor;
    m_levels = r.Levels;
    m_columns = extent.W / m_divisor;
    m_rows = extent.H / m_divisor;
}

bool HeatmapGrid::SlotOf(std::int64_t offsetX, std::int64_t offsetY, Slot &slot) const
{
    // div truncates towards zero, as the slot arithmetic asks.
    const std::int64_t column = offsetX / m_divisor;
    const std::int64_t row = offsetY / m_divisor;
    // The offsets are tested themselves, because division truncates towards zero: with a divisor
    // of 2 an offset of -1 would give column 0 and pass as inside.
    if (offsetX < 0 || offsetY < 0 || column < 0 || row < 0 || column >= m_columns ||
        row >= m_rows) {
        return false;
    }
    slot.Column = static_cast<std::int32_t>(column);
    slot.Row = static_cast<std::int32_t>(row);
    return true;
}

// Numbers the slots column by column, each from the top: with 2000 rows, column 3 and row 5 give
// 6005. Sorting, searching and the conflict count all rest on this order. There is no range check,
// so the cell must lie in the grid; otherwise its key could equal that of another slot.
std::int64_t HeatmapGrid::KeyOf(const TTemperatuurInfo &cell) const
{
    const std::int64_t column = (static_cast<std::int64_t>(cell.X) - m_extent.OriginX) / m_divisor;
    const std::int64_t row = (static_cast<std::int64_t>(cell.Y) - m_extent.OriginY) / m_divisor;
    return column * m_rows + row;
}

void HeatmapGrid::SortByKey(std::vector<TTemperatuurInfo> &cells) const
{
    std::sort(cells.begin(), cells.end(),
              [this](const TTemperatuurInfo &a, const TTemperatuurInfo &b) {
                  return KeyOf(a) < KeyOf(b);
              });
}

// Finds the cell with number (i, j) at the current step, counted from 1: at step 128 number 2 has
// its centre at 2 x 128 - 64 = 192 from the origin. Null with `outside` set means beyond the grid;
// null without it means that refinement already stopped there at a larger size. m_current must be
// sorted by key, and the pointer holds until that vector changes.
TTemperatuurInfo *HeatmapGrid::FindAtStep(std::int64_t i, std::int64_t j, bool &outside)
{
    const std::int64_t half = m_step / 2;
    Slot slot;
    outside = !SlotOf(i * m_step - half, j * m_step - half, slot);
    if (outside) {
        return nullptr;
    }
    const std::int64_t key = static_cast<std::int64_t>(slot.Column) * m_rows + slot.Row;
    auto it = std::lower_bound(
        m_current.begin(), m_current.end(), key,
        [this](const TTemperatuurInfo &cell, std::int64_t k) { return KeyOf(cell) < k; });
    if (it == m_current.end() || KeyOf(*it) != key) {
        return nullptr;
    }
    return &*it;
}

void HeatmapGrid::MarkCellsToSplit(std::int32_t Level)
{
    const std::int64_t half = m_step / 2;
    for (TTemperatuurInfo &cell : m_current) {
        const std::int64_t i =
            (static_cast<std::int64_t>(cell.X) - m_extent.OriginX + half) / m_step;
        const std::int64_t j =
            (static_cast<std::int64_t>(cell.Y) - m_extent.OriginY + half) / m_step;
        // Looking right, below, below right and below left is enough: MarkIfDifferent marks both
        // cells, so the other four directions are dealt with when those neighbours have their
        // turn.
        const std::array<std::pair<std::int64_t, std::int64_t>, 4> neighbours{
            {{i + 1, j}, {i, j + 1}, {i + 1, j + 1}, {i - 1, j + 1}}};
        for (std::size_t n = 0; n < neighbours.size(); ++n) {
            bool outside = false;
            TTemperatuurInfo *other = nullptr;
            // From the first column, below left falls off the map.
            if (n == 3 && i <= 1) {
                outside = true;
            } else {
                other = FindAtStep(neighbours[n].first, neighbours[n].second, outside);
            }
            if (outside) {
                // Cells along the left, right and bottom edges are split at each level and so end
                // at the smallest size. The top edge is not looked at, since no neighbour is
                // sought upwards.
                cell.bSplitsen = true;
            } else if (other != nullptr) {
                MarkIfDifferent(m_mode, Level, cell, *other);
            }
        }
    }
}

bool HeatmapGrid::Evaluate(HeatmapSonde &sonde, std::vector<HeatmapPunt> &points, std::int32_t pass,
                           const HeatmapProgress &progress, std::int32_t chunk)
{
    const auto total = static_cast<std::int64_t>(points.size());
    // A chunk below 1 would keep the loop from moving on. Smaller chunks report progress and can
    // stop the run more often, at the cost of shorter stretches for the workers.
    const std::int64_t step = std::max<std::int64_t>(chunk, 1);
    for (std::int64_t begin = 0; begin < total; begin += step) {
        const std::int64_t count = std::min(step, total - begin);
        sonde.Bereken(
            std::span<HeatmapPunt>(points.data() + begin, static_cast<std::size_t>(count)));
        m_points += count;
        if (progress) {
            HeatmapVoortgang v;
            v.Pass = pass;
            v.Passes = m_levels;
            v.Done = begin + count;
            v.Total = total;
            v.Points = m_points;
            if (!progress(v)) {
                // A stop leaves before the count below: the points done are in m_points, but their
                // temperatures, conductors and failures are not taken in.
                return false;
            }
        }
    }
    for (HeatmapPunt &p : points) {
        switch (p.Status) {
        case HeatmapPuntStatus::Berekend: {
            // Conductor and failed points stay out of the lowest and highest temperature; their 0
            // would otherwise pull the legend down to 0.
            const std::int32_t t = TruncTemperature(p.Temperatuur);
            m_minT = std::min(m_minT, t);
            m_maxT = std::max(m_maxT, t);
            break;
        }
        case HeatmapPuntStatus::Geleider:
            p.Temperatuur = 0.0f;
            ++m_conductorPoints;
            break;
        case HeatmapPuntStatus::Mislukt:
            p.Temperatuur = 0.0f;
            ++m_failedPoints;
            break;
        }
    }
    return true;
}

bool HeatmapGrid::Run(HeatmapSonde &sonde, const HeatmapProgress &progress, std::int32_t chunk)
{
    // The limits start the wrong way round, so the first calculated point draws them in. If none
    // is calculated they stay crossed and the legend comes out empty. Ground that is above 90
    // everywhere keeps the minimum of 90 and gets the single item ">90".
    m_minT = 90;
    m_maxT = 0;
    m_step = CoarseSize;
    m_current.clear();
    m_final.clear();
    m_walked.clear();

    // The coarse pass, column by column, each column from the top.
    std::vector<HeatmapPunt> points;
    const std::int32_t nx = m_extent.W / CoarseSize;
    const std::int32_t ny = m_extent.H / CoarseSize;
    points.reserve(static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny));
    // This order is already that of KeyOf, so the coarse cells can be searched without sorting
    // them.
    for (std::int32_t k = 0; k < nx; ++k) {
        for (std::int32_t l = 0; l < ny; ++l) {
            HeatmapPunt p;
            p.X = k * CoarseSize + m_extent.OriginX + CoarseSize / 2;
            p.Y = l * CoarseSize + m_extent.OriginY + CoarseSize / 2;
            points.push_back(p);
        }
    }
    if (!Evaluate(sonde, points, 0, progress, chunk)) {
        return false;
    }
    m_current = Cellen(points, static_cast<std::uint8_t>(CoarseSize));

    // Refinement: every marked cell of the current step becomes four of half its size.
    for (std::int32_t level = 1; level <= m_levels; ++level) {
        MarkCellsToSplit(level);
        // The children's centres lie a quarter of the step from the parent's. At step 128 that is
        // 32, so a cell centred on 64 gives 32 and 96; at step 4, the last of six levels, it is 1.
        const std::int32_t q = m_step / 4;
        const std::array<std::pair<std::int32_t, std::int32_t>, 4> children{
            {{-q, -q}, {q, -q}, {-q, q}, {q, q}}};
        points.clear();
        for (const TTemperatuurInfo &cell : m_current) {
            if (!cell.bSplitsen) {
                // A cell that is not marked is finished at its present size. It leaves m_current,
                // so finer cells beside it no longer find it as a neighbour.
                m_final.push_back(cell);
                continue;
            }
            for (const auto &[dx, dy] : children) {
                HeatmapPunt p;
                p.X = cell.X + dx;
                p.Y = cell.Y + dy;
                Slot slot;
                if (SlotOf(static_cast<std::int64_t>(p.X) - m_extent.OriginX,
                           static_cast<std::int64_t>(p.Y) - m_extent.OriginY, slot)) {
                    points.push_back(p);
                }
            }
        }
        if (!Evaluate(sonde, points, level, progress, chunk)) {
            return false;
        }
        std::vector<TTemperatuurInfo> next = Cellen(points, static_cast<std::uint8_t>(m_step / 2));
        // The children were made parent by parent, which is not key order, and FindAtStep searches
        // by halving. The list and m_step have to change together, as the step turns cell numbers
        // into places.
        SortByKey(next);
        m_current = std::move(next);
        m_step /= 2;
    }
    // The cells of the last level are not compared again and are taken as they are.
    m_final.insert(m_final.end(), m_current.begin(), m_current.end());
    m_current.clear();
    m_current.shrink_to_fit();
    Finish();
    return true;
}

void HeatmapGrid::Finish()
{
    SortByKey(m_final);
    for (std::size_t i = 1; i < m_final.size(); ++i) {
        // Equal keys are neighbours after the sort, so this counts the cells that share a slot
        // with the one before. None is removed.
        if (KeyOf(m_final[i]) == KeyOf(m_final[i - 1])) {
            ++m_slotConflicts;
        }
    }
    // The walk of the final step, counted in slots.
    const std::int64_t lastColumn = static_cast<std::int64_t>(m_columns) - m_step;
    const std::int64_t lastRow = static_cast<std::int64_t>(m_rows) - m_step;
    m_walked.reserve(m_final.size());
    for (const TTemperatuurInfo &cell : m_final) {
        Slot slot;
        if (!SlotOf(static_cast<std::int64_t>(cell.X) - m_extent.OriginX,
                    static_cast<std::int64_t>(cell.Y) - m_extent.OriginY, slot) ||
            slot.Column > lastColumn || slot.Row > lastRow) {
            continue;
        }
        m_walked.push_back(cell);
        const std::int32_t left = CellEdge(cell.X, cell.SizeX);
        const std::int32_t top = CellEdge(cell.Y, cell.SizeY);
        m_minCellX = std::min(m_minCellX, left);
        m_maxCellX = std::max(m_maxCellX, left + cell.SizeX);
        m_maxCellY = std::max(m_maxCellY, top + cell.SizeY);
    }
    // Rounded to fives so that the legend starts and ends on a band: 37 and 68 become 35 and 65,
    // and the item from 65 still covers 68.
    m_minT = m_minT / 5 * 5;
    m_maxT = m_maxT / 5 * 5;
    m_minT = std::max(m_minT, 0);
    m_maxT = std::min(m_maxT, 90);
}

void HeatmapGrid::BuildHeatmapItems(THeatmap &aHeatmap) const
{
    aHeatmap.Items.reserve(aHeatmap.Items.size() + m_walked.size());
    for (const TTemperatuurInfo &cell : m_walked) {
        TRect r;
        r.Left = CellEdge(cell.X, cell.SizeX);
        r.Top = CellEdge(cell.Y, cell.SizeY);
        r.Right = r.Left + cell.SizeX;
        r.Bottom = r.Top + cell.SizeY;
        auto item = std::make_unique<THeatmapItem>();
        if (m_mode == HeatmapBands) {
            // The strip is cut off along a straight line: a cell across it keeps its inner
            // part, so the map ends in straight edges whatever the size of its edge cells.
            r.Left = std::max(r.Left, m_minCellX + 64);
            r.Right = std::min(r.Right, m_maxCellX - 64);
            r.Bottom = std::min(r.Bottom, m_maxCellY - 64);
            // A cell that lies wholly in the cut strip comes out with its edges crossed and is not
            // drawn. The top is not trimmed.
            if (r.Left >= r.Right || r.Top >= r.Bottom) {
                continue;
            }
            // Coloured by the lower end of its band, as the legend does: 37.9 / 5 = 7.58, cut to
            // 7, gives 35. The same division decides on splitting in MarkIfDifferent, so the
            // borders drawn are the ones that were refined.
            const std::int32_t band = TruncTemperature(cell.Temperatuur / 5.0f) * 5;
            item->Kleur = HeatmapColour(static_cast<float>(band));
        } else {
            item->Kleur = HeatmapColour(cell.Temperatuur);
        }
        item->Rect = r;
        item->Temperatuur = TruncTemperature(cell.Temperatuur);
        item->Computed = cell.Computed;
        aHeatmap.Items.push_back(std::move(item));
    }
}

void HeatmapGrid::BuildHeatmapLegenda(THeatmap &aHeatmap) const
{
    kelvo::BuildHeatmapLegenda(m_mode, m_minT, m_maxT, aHeatmap);
}

// ---------------------------------------------------------------------------------------------
// The calculation

namespace {

// What a failure that ended the map says: out of memory as such, another by its own words.
std::string HeatmapFailureReason(const std::exception_ptr &failure)
{
    // Raising the failure again lets the handlers sort it by type. bad_alloc has to come before
    // std::exception, from which it derives.
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc &) {
        return vertaal("heatmap", "Onvoldoende geheugen");
    } catch (const std::exception &e) {
        return e.what();
    } catch (...) {
        return vertaal("heatmap", "onbekende fout");
    }
}

} // namespace

// Replaces the contents of aHeatmap by a new map and tells in the result how it went. The old map
// is cleared at once, so each early return and each failure leaves it empty and never half filled.
// Exceptions from the calculation do not leave this method; they become the status Fout with a
// text in Errors.
HeatmapResultaat CalculateHeatmap(SolverContext &context, TNetwerk &aNetwerk, std::uint8_t Mode,
                                  THeatmap &aHeatmap, TStringList &Errors, TStringList &Warnings,
                                  const HeatmapOptions &options)
{
    HeatmapResultaat result;
    ClearHeatmap(aHeatmap);
    MessageRun run(context);
    try {
        const TCalculationOptions calc =
            GlobalOptions ? GlobalOptions->Calc : DefaultCalculationOptions();
        // Comes first because the map builds on the solved circuits: without their temperatures
        // there is nothing for the probe to be measured against.
        if (!CalculateTemperatures(context, aNetwerk, nullptr, 0, calc, Errors, Warnings, false)) {
            result.Status = HeatmapStatus::TemperaturenMislukt;
            return result;
        }
        TOmgeving &omgeving = *aNetwerk.Omgeving;
        if (std::none_of(omgeving.CircuitList.begin(), omgeving.CircuitList.end(),
                         [](const TCircuit *c) { return c != nullptr; })) {
            return result; // no circuits: an empty map, whatever the laying
        }
        if (omgeving.Lay != lBurriedNoDrying && omgeving.Lay != lBurriedAvoidDrying) {
            Warnings.push_back(vertaal("heatmap",
                                       "Een heatmap kan alleen worden berekend voor kabels onder "
                                       "de grond zonder gronduitdroging of waar gronduitdroging "
                                       "wordt vermeden."));
            result.Status = HeatmapStatus::Geweigerd;
            return result;
        }
        HeatmapExtent extent;
        // The returned bool can be left aside: a circuit that is not null was found above, so the
        // extent is filled in.
        HeatmapGridExtent(omgeving, omgeving.CircuitList, extent);
        if (static_cast<std::int64_t>(extent.W / CoarseSize) * (extent.H / CoarseSize) >
            MaxCoarseCells) {
            Warnings.push_back(vertaal("heatmap", "Het gebied van de heatmap is te groot: de "
                                                  "circuits liggen te ver uit elkaar."));
            result.Status = HeatmapStatus::Geweigerd;
            return result;
        }
        HeatmapGrid grid(Mode, extent);
        result.Divisor = grid.Divisor();
        result.Levels = grid.Levels();
        // The currents are preset once before the points, so that no point writes them.
        ZetStromen(omgeving);
        {
            // The sonde lives in a block of its own, so that its destructor takes the serial
            // probes out of the network's list before the map is built, and also on a stop or an
            // exception.
            SolverSonde sonde(context, aNetwerk, options.Parallel);
            const bool finished = grid.Run(sonde, options.Progress);
            // Read before the test for a stop, so a stopped run still reports how many points it
            // did.
            result.Points = grid.Points();
            result.ConductorPoints = grid.ConductorPoints();
            result.FailedPoints = grid.FailedPoints();
            if (!finished) {
                result.Status = HeatmapStatus::Gestopt;
                return result;
            }
        }
        grid.BuildHeatmapItems(aHeatmap);
        grid.BuildHeatmapLegenda(aHeatmap);
    } catch (...) {
        // The failure may have come while items were being added, so what is there is thrown away.
        ClearHeatmap(aHeatmap);
        result.Status = HeatmapStatus::Fout;
        Errors.push_back(WithArg(vertaal("heatmap", "De heatmap is niet berekend: %1"),
                                 HeatmapFailureReason(std::current_exception())));
        // Showing the message may raise as well. That is swallowed, because the failure is already
        // in Errors and the result must still reach the caller.
        try {
            context.ShowMessage(CalcErrorText);
        } catch (...) {
        }
    }
    return result;
}

} // namespace kelvo
