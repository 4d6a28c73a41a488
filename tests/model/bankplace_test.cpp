// A circuit that a repair moved into the duct bank goes on to the nearest place in the bank where
// its cables lie clear of the other circuits'; one that lies clear stays.

#include "base/utils.h"
#include "model/bankplace.h"
#include "model/calcutils.h"
#include "model/check.h"
#include "model/deleted.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "model/objref.h"
#include "model/repairtell.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace kelvo {
namespace {

struct Bank {
    std::unique_ptr<TNetwerk> net = NieuwNetwerk();
    TSheet sheet;

    explicit Bank(std::int32_t y, std::int32_t width, std::int32_t height)
    {
        net->Omgeving->Lay = lBurriedNoDrying;
        net->Omgeving->Buisbank = {true, y, width, height, 1.0};
    }

    // A three-core cable of the diameter, or a trefoil of single-core cables of it.
    TCircuit &Add(const std::string &naam, double x, double depth, double diameter, bool trefoil)
    {
        auto tak = CreateTak(net.get(), tsCircuit);
        tak->Naam = naam;
        AddTakPresentatie(*tak, &sheet);
        auto &c = static_cast<TCircuit &>(*tak);
        c.Kabeltype->Naam = trefoil ? "1x240" : "3x95";
        c.Kabeltype->n_cond = trefoil ? 1 : 3;
        c.Kabeltype->D_ext = diameter;
        c.CableConfig = trefoil ? cSingleTrefoil : cThreeCore;
        c.D_ext_ast = diameter;
        c.Xpos[0] = x;
        c.Depth[0] = depth;
        CalcPhasePositions(c);
        net->TakLijst.push_back(std::move(tak));
        return c;
    }

    bool ClearOfTheOthers(const TCircuit &c) const
    {
        for (const auto &tak : net->TakLijst) {
            const auto *other = dynamic_cast<const TCircuit *>(tak.get());
            if (other != nullptr && other != &c && !IsTakDeleted(*other) &&
                CircuitCablesOverlap(c, *other)) {
                return false;
            }
        }
        return true;
    }

    bool InTheBank(const TCircuit &c) const
    {
        std::int32_t left = 0;
        std::int32_t top = 0;
        std::int32_t right = 0;
        std::int32_t bottom = 0;
        GetCircuitRectCoords(*net->Omgeving, &c, left, top, right, bottom, false);
        const RBuisbank &bank = net->Omgeving->Buisbank;
        return left >= -bank.Width / 2.0 && right <= bank.Width / 2.0 &&
               top >= bank.Y - bank.Height / 2.0 && bottom <= bank.Y + bank.Height / 2.0;
    }
};

TEST(PlaceClearInBuisbank, ACircuitClearOfTheOthersStays)
{
    Bank b(1500, 1000, 600);
    b.Add("Links", -300, 1500, 100, false);
    TCircuit &c = b.Add("Rechts", 300, 1500, 100, false);
    EXPECT_FALSE(PlaceClearInBuisbank(*b.net, c, 900, 1500));
    EXPECT_EQ(c.Xpos[0], 300);
    EXPECT_EQ(c.Notitie, "");
}

// The reader's case: a circuit read 3 m beside the bank, whose repair put it on the bank's own
// circuit, goes to the nearest free place on the side it came from.
TEST(PlaceClearInBuisbank, ACircuitOnAnotherGoesToTheNearestFreePlace)
{
    Bank b(1200, 800, 300);
    b.Add("Bestaand", 0, 1200, 120, true);
    TCircuit &c = b.Add("Buiten", 0, 1200, 120, true);
    ASSERT_FALSE(b.ClearOfTheOthers(c));
    ASSERT_TRUE(PlaceClearInBuisbank(*b.net, c, 3000, 1200));
    EXPECT_TRUE(b.ClearOfTheOthers(c));
    EXPECT_TRUE(b.InTheBank(c));
    EXPECT_GT(c.Xpos[0], 0.0);
    EXPECT_NE(c.Notitie.find("Aanpassing van X: 0 --> "), std::string::npos) << c.Notitie;
    // The phase positions came along.
    EXPECT_NEAR(c.Xpos[1] + c.Xpos[2] + c.Xpos[3], 3.0 * c.Xpos[0], 1e-6);
}

// Generated banks and circuits: where a clear place exists the circuit ends there, within the
// bank, and no clear place (on a grid of 10 mm) lies nearer to where it came from by more
// than the search's grid allows; where none exists it stays.
TEST(PlaceClearInBuisbank, GeneratedBanksEndClearAndNearest)
{
    std::mt19937 random(20261216);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int n = 0; n < 40; ++n) {
        SCOPED_TRACE("case " + std::to_string(n));
        const auto width = static_cast<std::int32_t>(200 + 600 * unit(random));
        const auto height = static_cast<std::int32_t>(200 + 400 * unit(random));
        Bank b(1500, width, height);
        const int others = 1 + static_cast<int>(4 * unit(random));
        for (int k = 0; k < others; ++k) {
            b.Add("Ander " + std::to_string(k), (unit(random) - 0.5) * (width - 120),
                  1500 + (unit(random) - 0.5) * (height - 120), 40 + 60 * unit(random),
                  unit(random) < 0.5);
        }
        const double diameter = 40 + 40 * unit(random);
        const bool trefoil = unit(random) < 0.5;
        const TCircuit &first = *static_cast<TCircuit *>(b.net->TakLijst.front().get());
        TCircuit &c = b.Add("Verplaatst", first.Xpos[0], first.Depth[0], diameter, trefoil);
        const double fromX = (unit(random) < 0.5 ? -1 : 1) * (width / 2.0 + 3000 * unit(random));
        const double fromDepth = 1500 + (unit(random) - 0.5) * 2 * height;

        // The nearest clear place within the bank on a grid of 10 mm.
        const double x0 = c.Xpos[0];
        const double y0 = c.Depth[0];
        double nearest = HUGE_VAL;
        for (double x = -width / 2.0; x <= width / 2.0; x += 10.0) {
            for (double y = 1500 - height / 2.0; y <= 1500 + height / 2.0; y += 10.0) {
                c.Xpos[0] = x;
                c.Depth[0] = y;
                CalcPhasePositions(c);
                if (b.InTheBank(c) && b.ClearOfTheOthers(c)) {
                    nearest = std::min(nearest, std::hypot(x - fromX, y - fromDepth));
                }
            }
        }
        c.Xpos[0] = x0;
        c.Depth[0] = y0;
        CalcPhasePositions(c);

        const bool moved = PlaceClearInBuisbank(*b.net, c, fromX, fromDepth);
        if (!std::isfinite(nearest)) {
            // Perhaps a place the 10 mm grid missed; otherwise it stays.
            if (!moved) {
                EXPECT_EQ(c.Xpos[0], x0);
                EXPECT_EQ(c.Depth[0], y0);
            }
            continue;
        }
        ASSERT_TRUE(moved);
        EXPECT_TRUE(b.ClearOfTheOthers(c));
        EXPECT_TRUE(b.InTheBank(c));
        // The search's own grid is at most a few millimetres in banks of this size.
        EXPECT_LE(std::hypot(c.Xpos[0] - fromX, c.Depth[0] - fromDepth), nearest + 10.0);
    }
}

TEST(PlaceClearInBuisbank, NothingMovesWithoutADuctBankOrInAir)
{
    for (const bool air : {false, true}) {
        Bank b(1500, 1000, 600);
        if (air) {
            b.net->Omgeving->Lay = lNoSolar;
        } else {
            b.net->Omgeving->Buisbank.Aanwezig = false;
        }
        b.Add("Onder", 0, 1500, 100, false);
        TCircuit &c = b.Add("Erop", 0, 1500, 100, false);
        EXPECT_FALSE(PlaceClearInBuisbank(*b.net, c, 900, 1500));
        EXPECT_EQ(c.Xpos[0], 0);
    }
}

// ---------------------------------------------------------------------------------------------
// The same places as the search that compared every pair

// The search as it first was: for each circuit, every other circuit's discs gathered anew, every
// place of the grid sorted by its distance, and the first clear one taken (the first search
// looked at the others in the order of their left sides, which finds the same). The
// placing of many circuits at once must leave each where this leaves it.
namespace firstsearch {

struct Body {
    HeatDiscs Discs;
    double Left = 0.0;
    double Top = 0.0;
    double Right = 0.0;
    double Bottom = 0.0;
};

Body BodyOf(const HeatDiscs &discs, double dx, double dy)
{
    Body b;
    b.Discs = discs;
    b.Left = b.Top = HUGE_VAL;
    b.Right = b.Bottom = -HUGE_VAL;
    for (std::size_t k = 0; k < discs.Count; ++k) {
        b.Discs.X[k] += dx;
        b.Discs.Y[k] += dy;
        b.Left = std::min(b.Left, b.Discs.X[k] - discs.R[k]);
        b.Right = std::max(b.Right, b.Discs.X[k] + discs.R[k]);
        b.Top = std::min(b.Top, b.Discs.Y[k] - discs.R[k]);
        b.Bottom = std::max(b.Bottom, b.Discs.Y[k] + discs.R[k]);
    }
    return b;
}

bool Overlap(const Body &a, const Body &b)
{
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom &&
           HeatDiscsOverlap(a.Discs, b.Discs);
}

std::vector<double> Steps(double low, double high, double step)
{
    std::vector<double> steps;
    for (double v = low; v < high; v += step) {
        steps.push_back(v);
    }
    steps.push_back(high);
    return steps;
}

bool Place(TNetwerk &netwerk, TCircuit &circuit, double fromX, double fromDepth)
{
    const TOmgeving &omgeving = *netwerk.Omgeving;
    const HeatDiscs own = GetHeatDiscs(circuit);
    if (own.Count == 0) {
        return false;
    }
    std::vector<Body> others;
    for (const auto &tak : netwerk.TakLijst) {
        const auto *other = dynamic_cast<const TCircuit *>(tak.get());
        if (other == nullptr || other == &circuit || IsTakDeleted(*other)) {
            continue;
        }
        const HeatDiscs discs = GetHeatDiscs(*other);
        if (discs.Count > 0) {
            others.push_back(BodyOf(discs, 0.0, 0.0));
        }
    }
    const auto clearAt = [&](double dx, double dy) {
        const Body body = BodyOf(own, dx, dy);
        return std::none_of(others.begin(), others.end(),
                            [&body](const Body &other) { return Overlap(body, other); });
    };
    if (clearAt(0.0, 0.0)) {
        return false;
    }
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    GetCircuitRectCoords(omgeving, &circuit, left, top, right, bottom, false);
    const RBuisbank &bank = omgeving.Buisbank;
    const double halfWidth = bank.Width / 2.0;
    const double dxMin = std::ceil(-halfWidth - left);
    const double dxMax = std::floor(halfWidth - right);
    const double dyMin = std::ceil(bank.Y - bank.Height / 2.0 - top);
    const double dyMax = std::floor(bank.Y + bank.Height / 2.0 - bottom);
    if (!(dxMin <= dxMax && dyMin <= dyMax)) {
        return false;
    }
    const double room = (dxMax - dxMin + 1.0) * (dyMax - dyMin + 1.0);
    const double step = std::max(1.0, std::ceil(std::sqrt(room / 4096.0)));
    const double x0 = circuit.Xpos[0];
    const double y0 = circuit.Depth[0];
    struct Place {
        double Dx;
        double Dy;
        double Distance;
    };
    std::vector<Place> places;
    for (const double dx : Steps(dxMin, dxMax, step)) {
        for (const double dy : Steps(dyMin, dyMax, step)) {
            places.push_back({dx, dy, std::hypot(x0 + dx - fromX, y0 + dy - fromDepth)});
        }
    }
    std::stable_sort(places.begin(), places.end(),
                     [](const Place &a, const Place &b) { return a.Distance < b.Distance; });
    for (const Place &p : places) {
        if (!clearAt(p.Dx, p.Dy)) {
            continue;
        }
        if (p.Dx != 0.0) {
            AdjustFloat(circuit.Xpos[0], x0 + p.Dx, "X", circuit.Notitie);
        }
        if (p.Dy != 0.0) {
            AdjustFloat(circuit.Depth[0], y0 + p.Dy, "Diepte", circuit.Notitie);
        }
        CalcPhasePositions(circuit);
        return true;
    }
    return false;
}

} // namespace firstsearch

// A location with a duct bank whose circuits a reader has checked with repair: built twice from
// the same seed, so that the two ways of placing can be compared.
struct Crowded {
    std::unique_ptr<TNetwerk> net = NieuwNetwerk();
    TSheet sheet;
    std::vector<RepairedCircuit> repaired;

    // What one circuit is: its kind and where the file put it.
    struct Shape {
        std::int32_t nCond = 1;
        TCableConfig config = cSingleFlat;
        bool inDucts = true;
        double diameter = 38.8;
        double distance = 300.0;
        double x = 0.0;
        double depth = 1200.0;
        bool deleted = false;
        bool heatSource = false;
    };

    Crowded(std::int32_t y, std::int32_t width, std::int32_t height,
            const std::vector<Shape> &shapes)
    {
        net->Omgeving->Lay = lBurriedNoDrying;
        net->Omgeving->Buisbank = {true, y, width, height, 1.2};
        for (const Shape &shape : shapes) {
            auto tak = CreateTak(net.get(), tsCircuit);
            tak->Nr = static_cast<std::int32_t>(net->TakLijst.size()) + 1;
            tak->Naam = "C" + std::to_string(tak->Nr);
            AddTakPresentatie(*tak, &sheet)->Deleted = shape.deleted;
            auto &c = static_cast<TCircuit &>(*tak);
            c.Kabeltype->Naam = shape.heatSource ? "Warmtebron" : "XLPE";
            c.Kabeltype->n_cond = shape.heatSource ? 0 : shape.nCond;
            c.Kabeltype->A_cond = shape.heatSource ? 0 : 240;
            c.Kabeltype->D_ext = shape.diameter;
            c.CableConfig = shape.config;
            c.Buis.CableInDuct = shape.inDucts && !shape.heatSource;
            c.Buis.DductInt = 110;
            c.Buis.DductExt = 125;
            c.Distance = shape.distance;
            c.Stroom = 300;
            c.Xpos[0] = shape.x;
            c.Depth[0] = shape.depth;
            const CircuitRepairState before = GetCircuitRepairState(c);
            std::string report;
            if (CheckCircuit(&c, *net->Omgeving, ckVanCircuit, report, true)) {
                repaired.push_back({&c, before});
            }
            net->TakLijst.push_back(std::move(tak));
        }
    }
};

// Each circuit's place and log after both ways of placing, the same to the last bit.
void ExpectSamePlaces(std::int32_t y, std::int32_t width, std::int32_t height,
                      const std::vector<Crowded::Shape> &shapes)
{
    Crowded first(y, width, height, shapes);
    Crowded now(y, width, height, shapes);
    ASSERT_EQ(first.repaired.size(), now.repaired.size());
    for (const RepairedCircuit &r : first.repaired) {
        if (r.Circuit->Xpos[0] != r.Before.X || r.Circuit->Depth[0] != r.Before.Diepte) {
            firstsearch::Place(*first.net, const_cast<TCircuit &>(*r.Circuit), r.Before.X,
                               r.Before.Diepte);
        }
    }
    PlaceRepairedClearInBuisbank(*now.net, now.repaired);
    std::size_t moved = 0;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const auto &a = static_cast<const TCircuit &>(*first.net->TakLijst[i]);
        const auto &b = static_cast<const TCircuit &>(*now.net->TakLijst[i]);
        ASSERT_EQ(a.Xpos[0], b.Xpos[0]) << a.Naam;
        ASSERT_EQ(a.Depth[0], b.Depth[0]) << a.Naam;
        ASSERT_EQ(a.Notitie, b.Notitie) << a.Naam;
        moved += a.Notitie.find("Aanpassing") != std::string::npos ? 1 : 0;
    }
    EXPECT_GT(moved, 0u);
}

// The sample's duct bank of 1000 by 600 mm with its two flat circuits in ducts, a heat source
// and a measuring point, and the first circuit copied 1,600 times to X 100000: the checks move
// every copy to the bank's edge, and the placing puts the first few in the places left and the
// others nowhere.
TEST(PlaceRepairedClearInBuisbank, ThePlacesOfCopiesMovedIntoTheBankAreAsEachWasSearched)
{
    std::vector<Crowded::Shape> shapes;
    Crowded::Shape links;
    links.x = -250;
    shapes.push_back(links);
    Crowded::Shape rechts = links;
    rechts.x = 250;
    shapes.push_back(rechts);
    Crowded::Shape bron;
    bron.heatSource = true;
    bron.diameter = 315;
    bron.x = 1600;
    bron.depth = 1000;
    shapes.push_back(bron);
    Crowded::Shape copy = links;
    copy.x = 100000;
    shapes.insert(shapes.end(), 1600, copy);
    ExpectSamePlaces(1200, 1000, 600, shapes);
}

// Generated banks with circuits of every kind inside and outside, some on one spot, some deleted.
TEST(PlaceRepairedClearInBuisbank, GeneratedBanksGetThePlacesEachSearchGave)
{
    std::mt19937 random(20261217);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int n = 0; n < 12; ++n) {
        SCOPED_TRACE("case " + std::to_string(n));
        const auto width = static_cast<std::int32_t>(400 + 2000 * unit(random));
        const auto height = static_cast<std::int32_t>(300 + 1000 * unit(random));
        std::vector<Crowded::Shape> shapes;
        const int count = 20 + static_cast<int>(200 * unit(random));
        for (int k = 0; k < count; ++k) {
            Crowded::Shape s;
            const double kind = unit(random);
            s.nCond = kind < 0.4 ? 1 : 3;
            s.config = kind < 0.2 ? cSingleFlat : kind < 0.4 ? cSingleTrefoil : cThreeCore;
            s.inDucts = unit(random) < 0.5;
            s.heatSource = unit(random) < 0.1;
            s.diameter = 30 + 80 * unit(random);
            s.distance = 130 + 200 * unit(random);
            s.deleted = unit(random) < 0.05;
            // Inside, beside, or on one spot far away.
            const double where = unit(random);
            if (where < 0.3) {
                s.x = (unit(random) - 0.5) * width;
                s.depth = 2000 + (unit(random) - 0.5) * height;
            } else if (where < 0.7) {
                s.x = (unit(random) < 0.5 ? -1 : 1) * (width + 5000 * unit(random));
                s.depth = 2000 + (unit(random) - 0.5) * 3 * height;
            } else {
                s.x = 100000;
                s.depth = 2000;
            }
            shapes.push_back(s);
        }
        ExpectSamePlaces(2000, width, height, shapes);
    }
}

} // namespace
} // namespace kelvo
