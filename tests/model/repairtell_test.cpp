// The lines that tell what a repair changed of a circuit or of the environment.

#include "model/calcutils.h"
#include "model/check.h"
#include "model/data.h"
#include "model/kopie.h"
#include "model/naming.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "model/objref.h"
#include "model/repairtell.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kelvo {
namespace {

// The line telling where a repair moved a buried circuit names the circuits it now overlaps
// (not deleted ones, not touching ones), the first few and how many more; a circuit moved clear
// of the others is told as well, one that did not move and one in air are not.
TEST(DescribeCircuitRepair, WhereFromWhereToAndWhatItNowOverlaps)
{
    auto netwerk = NieuwNetwerk();
    netwerk->Omgeving->Lay = lBurriedNoDrying;
    TSheet sheet;
    auto add = [&](const std::string &naam, double x, bool deleted) -> TCircuit & {
        auto tak = CreateTak(netwerk.get(), tsCircuit);
        tak->Naam = naam;
        AddTakPresentatie(*tak, &sheet)->Deleted = deleted;
        auto &c = static_cast<TCircuit &>(*tak);
        c.Kabeltype->Naam = "3x95";
        c.Kabeltype->n_cond = 3;
        c.Kabeltype->D_ext = 100;
        c.CableConfig = cThreeCore;
        c.Xpos[0] = x;
        c.Depth[0] = 1000;
        CalcPhasePositions(c);
        netwerk->TakLijst.push_back(std::move(tak));
        return c;
    };
    add("Onder", 0, false);
    add("Weg", 0, true);
    add("Ernaast", 100, false); // touches the moved one
    add("Half", -60, false);
    TCircuit &moved = add("Verplaatst", 0, false);
    const auto from = [&](double x, double depth) {
        CircuitRepairState before = GetCircuitRepairState(moved);
        before.X = x;
        before.Diepte = depth;
        return before;
    };

    EXPECT_EQ(DescribeCircuitRepair(*netwerk, moved, from(400.0, 1000.0)),
              "Circuit Verplaatst [5]: verplaatst van (X 400, diepte 1000) naar (X 0, diepte "
              "1000); overlapt nu met Circuit Onder [1], Circuit Half [4].");
    EXPECT_EQ(DescribeCircuitRepair(*netwerk, moved, from(400.0, 1000.0), 1),
              "Circuit Verplaatst [5]: verplaatst van (X 400, diepte 1000) naar (X 0, diepte "
              "1000); overlapt nu met Circuit Onder [1] en nog 1 circuits.");
    // Clear of the others, with or without a duct bank: the rating changes all the same.
    moved.Xpos[0] = 300.0;
    moved.Depth[0] = 1500.0;
    CalcPhasePositions(moved);
    EXPECT_EQ(DescribeCircuitRepair(*netwerk, moved, from(300.0, 1250.0)),
              "Circuit Verplaatst [5]: verplaatst van (X 300, diepte 1250) naar (X 300, diepte "
              "1500).");
    netwerk->Omgeving->Buisbank.Aanwezig = true;
    EXPECT_EQ(DescribeCircuitRepair(*netwerk, moved, from(300.0, 1250.0)),
              "Circuit Verplaatst [5]: verplaatst van (X 300, diepte 1250) naar (X 300, diepte "
              "1500).");
    EXPECT_EQ(DescribeCircuitRepair(*netwerk, moved, from(300.0, 1500.0)), "");
    netwerk->Omgeving->Lay = lNoSolar;
    EXPECT_EQ(DescribeCircuitRepair(*netwerk, moved, from(400.0, 1000.0)), "");
}

// A circuit the reader's check changes is told whatever the change: the circuit above the
// ground brought to the least depth, the spacing of flat cables in ducts, the spacing of a group
// in air. A duct no wider than its cable is no repair: it is kept as entered and the calculation
// refuses it with that size. The arrangement's own spacings in air are no repair and are not
// told.
struct RepairCase {
    const char *name;
    TLay lay;
    std::function<void(TCircuit &)> set;
    const char *told;   // the line (empty: none)
    const char *refuse; // the calculation's phrases (empty: it calculates)
    friend void PrintTo(const RepairCase &c, std::ostream *os) { *os << c.name; }
};

class CircuitRepairTold : public ::testing::TestWithParam<RepairCase> {};

TEST_P(CircuitRepairTold, TheLineAndWhetherTheCalculationTakesIt)
{
    const RepairCase &p = GetParam();
    auto netwerk = NieuwNetwerk();
    netwerk->Omgeving->Lay = p.lay;
    auto tak = CreateTak(netwerk.get(), tsCircuit);
    tak->Naam = "Tracé";
    auto &c = static_cast<TCircuit &>(*tak);
    TKabeltype &k = *c.Kabeltype;
    k.Naam = "1x240";
    k.n_cond = 1;
    k.D_ext = 34;
    k.A_cond = 240;
    c.CableConfig = cSingleTrefoil;
    c.ConfigAir = ca3Trefoil;
    c.Xpos[0] = 0;
    c.Depth[0] = 1000;
    c.Stroom = 350;
    p.set(c);
    netwerk->TakLijst.push_back(std::move(tak));
    const CircuitRepairState before = GetCircuitRepairState(c);
    std::string report;
    ASSERT_TRUE(CheckCircuit(&c, *netwerk->Omgeving, ckVanCircuit, report, true)) << report;
    EXPECT_EQ(DescribeCircuitRepair(*netwerk, c, before), p.told);
    std::string phrases;
    EXPECT_EQ(CheckCircuitVoorBerekening(c, *netwerk->Omgeving, phrases), *p.refuse == 0);
    EXPECT_EQ(phrases, p.refuse);
}

INSTANTIATE_TEST_SUITE_P(
    Reader, CircuitRepairTold,
    ::testing::Values(
        RepairCase{"AboveTheGround", lBurriedNoDrying, [](TCircuit &c) { c.Depth[0] = -300; },
                   "Circuit Tracé [1]: verplaatst van (X 0, diepte -300) naar (X 0, diepte "
                   "250).",
                   ""},
        RepairCase{"DuctOfNoSize", lBurriedNoDrying,
                   [](TCircuit &c) {
                       c.Buis.CableInDuct = true;
                       c.Buis.DuctMat = dmPE;
                       c.Buis.DductInt = -2147483648.0;
                       c.Buis.DductExt = 50;
                   },
                   "", "Buisbinnendiameter te klein: -2.1475E+9, moet groter zijn dan 34; "},
        // A duct narrower than its cable is kept as entered: the calculation names that size.
        RepairCase{"DuctNarrowerThanItsCable", lBurriedNoDrying,
                   [](TCircuit &c) {
                       c.Buis.CableInDuct = true;
                       c.Buis.DuctMat = dmPE;
                       c.Buis.DductInt = 10;
                       c.Buis.DductExt = 50;
                   },
                   "", "Buisbinnendiameter te klein: 10, moet groter zijn dan 34; "},
        RepairCase{"DuctOfTheCablesOwnSize", lBurriedNoDrying,
                   [](TCircuit &c) {
                       c.Buis.CableInDuct = true;
                       c.Buis.DuctMat = dmPE;
                       c.Buis.DductInt = 34;
                       c.Buis.DductExt = 40;
                   },
                   "", "Buisbinnendiameter te klein: 34, moet groter zijn dan 34; "},
        RepairCase{"DuctTooNarrowForItsWall", lBurriedNoDrying,
                   [](TCircuit &c) {
                       c.Buis.CableInDuct = true;
                       c.Buis.DuctMat = dmPE;
                       c.Buis.DductInt = 40;
                       c.Buis.DductExt = 10;
                   },
                   "Circuit Tracé [1]: Buisbuitendiameter aangepast van 10 naar 42 mm.", ""},
        RepairCase{"FlatDuctsCloserThanTheirSize", lBurriedNoDrying,
                   [](TCircuit &c) {
                       c.CableConfig = cSingleFlat;
                       c.Buis.CableInDuct = true;
                       c.Buis.DuctMat = dmPE;
                       c.Buis.DductInt = 40;
                       c.Buis.DductExt = 50;
                       c.Distance = 20;
                   },
                   "Circuit Tracé [1]: Kabelafstand aangepast van 20 naar 50 mm.", ""},
        RepairCase{"GroupInAirTooClose", lNoSolar,
                   [](TCircuit &c) {
                       c.ConfigAir = caGroups;
                       c.NhorizontalAir = 2;
                       c.NverticalAir = 1;
                       c.ShorizontalAir = 10;
                       c.SverticalAir = 100;
                   },
                   "Circuit Tracé [1]: Horizontale afstand aangepast van 10 naar 68 mm.", ""},
        RepairCase{"ArrangementInAirIsNoRepair", lNoSolar,
                   [](TCircuit &c) {
                       c.ConfigAir = ca3TouchingH;
                       c.Depth[0] = -300;
                   },
                   "", ""},
        RepairCase{"CurrentBeyondEveryBound", lBurriedNoDrying,
                   [](TCircuit &c) { c.Stroom = 1e308; }, "",
                   "Stroom te groot: 1E+308, maximaal 100000000; "},
        RepairCase{"NegativeCurrent", lBurriedNoDrying, [](TCircuit &c) { c.Stroom = -5; }, "",
                   "Stroom te klein: -5, minimaal 0; "},
        RepairCase{"FlatSpacingBeyondEveryBound", lBurriedNoDrying,
                   [](TCircuit &c) {
                       c.CableConfig = cSingleFlat;
                       c.Distance = 1e308;
                   },
                   "", "Kabelafstand te groot: 1E+308, maximaal 100000000; "}),
    [](const ::testing::TestParamInfo<RepairCase> &info) { return info.param.name; });

// The lines of many changed circuits stop at the number given, with how many more there are.
TEST(AddCircuitRepairLines, TheFirstOnesAndHowManyMore)
{
    auto netwerk = NieuwNetwerk();
    netwerk->Omgeving->Lay = lBurriedNoDrying;
    std::vector<RepairedCircuit> repaired;
    for (int i = 0; i < 40; ++i) {
        auto tak = CreateTak(netwerk.get(), tsCircuit);
        auto &c = static_cast<TCircuit &>(*tak);
        c.Kabeltype->n_cond = 3;
        c.Kabeltype->D_ext = 50;
        c.Xpos[0] = 1000.0 * i;
        c.Depth[0] = 1000;
        CalcPhasePositions(c);
        CircuitRepairState before = GetCircuitRepairState(c);
        before.Diepte = i % 2 == 0 ? 100.0 : 1000.0; // every other one moved
        repaired.push_back({&c, before});
        netwerk->TakLijst.push_back(std::move(tak));
    }
    TStringList lines;
    AddCircuitRepairLines(*netwerk, repaired, lines, 5);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_NE(lines[4].find("verplaatst van (X 8000, diepte 100)"), std::string::npos) << lines[4];
    EXPECT_EQ(lines[5], "… en nog 15 circuits die verplaatst of aangepast zijn");
}

// An environment whose trough filling or duct bank the reader's check changed says so.
TEST(DescribeEnvironmentRepair, TroughFillingAndDuctBankSizes)
{
    auto netwerk = NieuwNetwerk();
    TOmgeving &o = *netwerk->Omgeving;
    o.Lay = lBurriedNoDrying;
    o.Geul.CableInTrough = true;
    o.Geul.TroughFilling = tfUnFilled;
    o.Buisbank.Aanwezig = true;
    o.Buisbank.Y = 100;
    o.Buisbank.Width = 1000;
    o.Buisbank.Height = 600;
    const EnvironmentRepairState before = GetEnvironmentRepairState(o);
    std::string report;
    ASSERT_TRUE(CheckOmgeving(&o, report, true));
    EXPECT_EQ(DescribeEnvironmentRepair(o, before),
              "Omgeving: geulvulling 'Niet gevuld' gelezen als 'Zandgevuld' (een geul in de "
              "grond is met zand gevuld); Buisbankdiepte aangepast van 100 naar 250 mm.");
    EXPECT_EQ(DescribeEnvironmentRepair(o, GetEnvironmentRepairState(o)), "");
}

// A filling read from a damaged file outside the known ones is named by its number, never read
// from beyond the table of names.
TEST(DescribeEnvironmentRepair, AnUnknownTroughFillingIsNamedByItsNumber)
{
    auto netwerk = NieuwNetwerk();
    TOmgeving &o = *netwerk->Omgeving;
    o.Lay = lBurriedNoDrying;
    o.Geul.CableInTrough = true;
    o.Geul.TroughFilling = tfSandFilled;
    for (const int unknown : {3, 200, 255}) {
        EnvironmentRepairState before = GetEnvironmentRepairState(o);
        before.TroughFilling = static_cast<TTroughFilling>(unknown);
        EXPECT_EQ(DescribeEnvironmentRepair(o, before),
                  "Omgeving: geulvulling '" + std::to_string(unknown) +
                      "' gelezen als 'Zandgevuld' (een geul in de grond is met zand gevuld).");
    }
}

} // namespace
} // namespace kelvo
