// A circuit that a repair moved into the duct bank goes on to the nearest place in the bank where
// its cables lie clear of the other circuits'; one that lies clear stays.

#include "model/bankplace.h"
#include "model/calcutils.h"
#include "model/deleted.h"
#include "model/nieuw.h"
#include "model/objref.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <string>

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

} // namespace
} // namespace kelvo
