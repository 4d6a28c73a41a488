// A circuit against the duct bank of its environment: refused when it sticks out, moved in by
// a repair.

#include "check_fixture.h"
#include "model/check.h"
#include "model/data.h"
#include "model/kopie.h"
#include "model/naming.h"
#include "model/netutils.h"
#include "model/nieuw.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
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

    // A duct bank at the edge of the coordinates: the circuit moves just inside its top, where
    // its rectangle still has coordinates, and its own check then refuses the depth.
    circuit->Depth[0] = 40000;
    omgeving->Buisbank.Y = 2147483600;
    bool result = false;
    EXPECT_NO_THROW(result = Check(true));
    EXPECT_TRUE(result);
    EXPECT_EQ(circuit->Depth[0], 2147483600.0 - 300 + 100);
    EXPECT_NO_THROW(result = Check(false));
    EXPECT_FALSE(result);
    EXPECT_EQ(Phrases(), "Diepte te groot: 2147483400, maximaal 50000; ");
}

} // namespace
} // namespace kelvo
