// A circuit against the duct bank of its environment: refused when it sticks out, moved in by
// a repair.

#include "check_fixture.h"
#include "model/check.h"
#include "model/data.h"
#include "model/kopie.h"
#include "model/naming.h"
#include "model/netutils.h"
#include "model/nieuw.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace kelvo {
namespace {

// ---------------------------------------------------------------------------------------------
// Circuits in a duct bank

// A duct bank 1000 wide and 600 high around the depth 1500; a three-core cable of 200.
class DuctBankCheckTest : public CircuitCheckTest {
protected:
    DuctBankCheckTest()
    {
        omgeving->Buisbank = {true, 1500, 1000, 600, 1.0};
        circuit->Kabeltype->D_ext = 200;
        circuit->Depth[0] = 1500;
    }
};

TEST_F(DuctBankCheckTest, CircuitSticksOutAtTheLeft)
{
    circuit->Xpos[0] = -500; // from -600 to -400
    EXPECT_FALSE(Check(false));
    EXPECT_EQ(Phrases(), "Links te klein: -600, minimaal -500; ");
    EXPECT_EQ(circuit->Xpos[0], -500);

    // Repaired, it moves in by the least distance: its left side on the bank's.
    EXPECT_TRUE(Check(true));
    EXPECT_EQ(circuit->Xpos[0], -400);
    EXPECT_EQ(circuit->Notitie, "Aanpassing van X: -500 --> -400");
    EXPECT_TRUE(Check(false)) << report;
}

TEST_F(DuctBankCheckTest, CircuitBelowIsMovedUpIntoTheDuctBank)
{
    circuit->Depth[0] = 1750; // bottom 1850 below 1800
    EXPECT_FALSE(Check(false));
    EXPECT_EQ(Phrases(), "Onder te groot: 1850, maximaal 1800; ");

    EXPECT_TRUE(Check(true));
    EXPECT_EQ(circuit->Depth[0], 1700);
    EXPECT_EQ(circuit->Depth[2], 1700);
    EXPECT_EQ(circuit->Notitie, "Aanpassing van Diepte: 1750 --> 1700");
    EXPECT_TRUE(Check(false)) << report;
}

// Repaired, a circuit wider than its duct bank is kept where the move put it; the calculation
// refuses it with the phrase the dialogs give.
TEST_F(DuctBankCheckTest, CircuitWiderThanTheDuctBankIsKeptAfterTheMove)
{
    omgeving->Buisbank.Width = 150;
    circuit->Xpos[0] = 300;
    EXPECT_TRUE(Check(true));
    EXPECT_EQ(circuit->Xpos[0], 0);
    EXPECT_EQ(circuit->Notitie, "Aanpassing van X: 300 --> 0");
    std::string phrases;
    EXPECT_FALSE(CheckCircuitVoorBerekening(*circuit, *omgeving, phrases));
    EXPECT_EQ(phrases, "Links te klein: -100, minimaal -75; ");

    EXPECT_FALSE(Check(false));
    EXPECT_EQ(Phrases(), "Links te klein: -100, minimaal -75; ");
}

TEST_F(DuctBankCheckTest, OnlyBuriedEnvironmentsHaveADuctBankCheck)
{
    circuit->Xpos[0] = -500;
    omgeving->Lay = lNone;
    EXPECT_TRUE(Check(false));
}

// Values too large for the circuit's rectangle are refused with a phrase, never raised, with
// and without repair (the repair moves the circuit before the rectangle is worked out again).
TEST_F(DuctBankCheckTest, AbsurdSizesAreRefusedNotRaised)
{
    struct Row {
        const char *name;
        std::function<void(TCircuit &, TOmgeving &)> change;
    };
    const std::vector<Row> rows{
        {"cable diameter", [](TCircuit &c, TOmgeving &) { c.Kabeltype->D_ext = 1E300; }},
        {"flat distance",
         [](TCircuit &c, TOmgeving &) {
             c.Kabeltype->n_cond = 1;
             c.CableConfig = cSingleFlat;
             c.Distance = 1E300;
         }},
    };
    for (const Row &row : rows) {
        for (const bool repair : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (repair ? ", repair" : ""));
            const std::unique_ptr<TCircuit> saved = CreateCircuit(nullptr);
            CopyCircuit(*circuit, *saved, false);
            row.change(*circuit, *omgeving);
            bool result = true;
            EXPECT_NO_THROW(result = Check(repair));
            EXPECT_FALSE(result);
            EXPECT_TRUE(report.ends_with("Afmetingen van het circuit te groot; ")) << report;
            CopyCircuit(*saved, *circuit, false);
        }
    }

    // A duct bank at the edge of the coordinates, far below where a circuit may lie: the repair
    // takes the circuit no deeper than a circuit may lie, where it sticks out of the bank, and
    // the calculation refuses it there.
    circuit->Depth[0] = 40000;
    omgeving->Buisbank.Y = 2147483600;
    bool result = false;
    EXPECT_NO_THROW(result = Check(true));
    EXPECT_TRUE(result);
    EXPECT_EQ(circuit->Depth[0], MaxCircuitDepth);
    std::string phrases;
    EXPECT_FALSE(CheckCircuitVoorBerekening(*circuit, *omgeving, phrases));
    EXPECT_EQ(phrases.rfind("Boven te klein", 0), 0u) << phrases;
    EXPECT_NO_THROW(result = Check(false));
    EXPECT_FALSE(result);
}

// A duct of a cable's own no wider than its cable (a file's -2147483648 mm among them) is kept as
// read for the calculation to refuse with the size and the field, and a repair leaves it where
// it was read: its rectangle, which the duct's wall widens, says nothing of where it lies. A
// check without repair refuses it.
TEST_F(DuctBankCheckTest, ACircuitKeptForItsDuctStaysWhereItWasRead)
{
    circuit->Kabeltype->n_cond = 1;
    circuit->Kabeltype->D_ext = 34;
    circuit->CableConfig = cSingleTrefoil;
    circuit->Buis.CableInDuct = true;
    circuit->Buis.DductExt = 50;
    for (const double size : {-2147483648.0, -1.0, 0.0, 34.0}) {
        SCOPED_TRACE(size);
        circuit->Buis.DductInt = size;
        circuit->Xpos[0] = 1000;
        circuit->Depth[0] = 1000;
        circuit->Notitie.clear();
        EXPECT_TRUE(Check(true)) << report;
        EXPECT_EQ(circuit->Xpos[0], 1000);
        EXPECT_EQ(circuit->Depth[0], 1000);
        EXPECT_EQ(circuit->Buis.DductInt, size);
        std::string phrases;
        EXPECT_FALSE(CheckCircuitVoorBerekening(*circuit, *omgeving, phrases));
        EXPECT_EQ(phrases.rfind("Buisbinnendiameter te klein: ", 0), 0u) << phrases;
        EXPECT_FALSE(Check(false));
    }
}

// Circuits and duct banks of every size a file can hold, beyond what a user can draw: the repair
// never raises and never overflows (the sanitizer build aborts on that), and a circuit it keeps
// lies where a circuit may lie.
TEST_F(DuctBankCheckTest, ExtremeSizesKeepARepairedCircuitWhereACircuitMayLie)
{
    std::mt19937 random(20261218);
    const std::vector<double> reals{-1E300, -2147483648.0, -1E6, -1.0,         0.0,  1.0,
                                    50.0,   1000.0,        1E6,  2147483647.0, 1E300};
    const std::vector<std::int32_t> ints{INT32_MIN, -100000, -1, 0, 1, 600, 100000, INT32_MAX};
    const auto real = [&] { return reals[random() % reals.size()]; };
    const auto integer = [&] { return ints[random() % ints.size()]; };
    for (int n = 0; n < 2000; ++n) {
        omgeving->Buisbank = {true, integer(), integer(), integer(), 1.0};
        circuit->Kabeltype->n_cond = n % 2 == 0 ? 1 : 3;
        circuit->Kabeltype->D_ext = std::abs(real());
        circuit->CableConfig = n % 3 == 0 ? cSingleFlat : n % 3 == 1 ? cSingleTrefoil : cThreeCore;
        circuit->Buis.CableInDuct = n % 5 < 3;
        circuit->Buis.CablesInOneDuct = n % 5 == 2;
        circuit->Buis.DductInt = real();
        circuit->Buis.DductExt = real();
        circuit->Distance = real();
        circuit->Xpos[0] = real();
        circuit->Depth[0] = real();
        circuit->Notitie.clear();
        bool result = false;
        ASSERT_NO_THROW(result = Check(true)) << n;
        if (result) {
            EXPECT_GE(circuit->Xpos[0], MinCircuitX) << n;
            EXPECT_LE(circuit->Xpos[0], MaxCircuitX) << n;
            EXPECT_GE(circuit->Depth[0], MinCircuitDepth) << n;
            EXPECT_LE(circuit->Depth[0], MaxCircuitDepth) << n;
        }
    }
}

} // namespace
} // namespace kelvo
