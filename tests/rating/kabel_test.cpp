#include "location_testutil.h"
#include "model/calcutils.h"
#include "rating/kabel.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

namespace kelvo {
namespace {

using namespace solvertest;

void Delete(TCircuit &c)
{
    for (auto &p : c.Presentaties) {
        p->Deleted = true;
    }
}

std::vector<double> State(TCircuit &c)
{
    std::vector<double> v{c.Current_runtime, c.Results->Circuitverlies, c.Results->T1,
                          c.Results->T4[1], c.IEC287_Values->Rac};
    for (int i = 0; i <= 3; ++i) {
        v.push_back(c.ThetaCond[i]);
        v.push_back(c.ThetaServ[i]);
        v.push_back(c.Results->T_Geleider[i]);
    }
    for (int i = 1; i <= 3; ++i) {
        v.push_back(c.Wtot[i]);
        v.push_back(c.lambda_1[i]);
    }
    return v;
}

TEST(CollectCircuits, ListsTheCircuitsThatAreNotDeletedInOrder)
{
    auto net = NewLocation(lBurriedNoDrying);
    TCircuit &a = AddCircuit(*net, CableLv(), cThreeCore, 0.0, 700.0, 100.0, 70);
    TCircuit &gone = AddCircuit(*net, CableLv(), cThreeCore, 500.0, 700.0, 100.0, 70);
    auto line = CreateVerbinding(net.get());
    AddTakPresentatie(*line, net->SheetLijst.front().get());
    net->TakLijst.push_back(std::move(line));
    TCircuit &src = AddHeatSource(*net, 110.0, 900.0, 900.0, 20.0);
    Delete(gone);
    net->Omgeving->CircuitList.push_back(&gone);

    CollectCircuits(*net);
    EXPECT_EQ(net->Omgeving->CircuitList, (std::vector<TCircuit *>{&a, &src}));
}

TEST(CalculateTemperatures, AnEmptyLocationIsCalculated)
{
    Capture cap;
    auto net = NewLocation(lBurriedNoDrying);
    TCircuit &gone = AddCircuit(*net, CableLv(), cThreeCore, 0.0, 700.0, 100.0, 70);
    Delete(gone);
    gone.ThetaCond[0] = 42.0;

    const LocationOutcome t = Temperatures(cap, *net);
    EXPECT_TRUE(t.ok);
    EXPECT_TRUE(net->Resultaten.contains(bTemp));
    EXPECT_NE(net->TemperatuurResult, nullptr);
    EXPECT_TRUE(net->Omgeving->CircuitList.empty());
    EXPECT_EQ(gone.ThetaCond[0], 42.0);
    EXPECT_TRUE(gone.Resultaten.empty());

    const LocationOutcome m = MaxCurrents(cap, *net);
    EXPECT_TRUE(m.ok);
    EXPECT_TRUE(net->Resultaten.contains(bStroom));
}

TEST(CalculateTemperatures, RefusesCablesInATroughAboveGround)
{
    for (bool maxCurrent : {false, true}) {
        Capture cap;
        auto net = NewLocation(lNoSolar);
        net->Omgeving->Geul.CableInTrough = true;
        TCircuit &c = AddCircuit(*net, CableLv(), cThreeCore, 0.0, -300.0, 100.0, 70);
        c.Resultaten.include(bMacro);
        TCircuit dummy;
        net->Omgeving->CircuitList.push_back(&dummy);

        const LocationOutcome r = maxCurrent ? MaxCurrents(cap, *net) : Temperatures(cap, *net);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.errors, TStringList{"Circuits in bovengrondse geul worden tijdelijk niet "
                                        "berekend."});
        EXPECT_EQ(net->Omgeving->CircuitList, std::vector<TCircuit *>{&dummy});
        EXPECT_EQ(c.Resultaten, TBerekeningSet{bMacro});
        EXPECT_EQ(c.Results, nullptr);
        EXPECT_TRUE(net->Resultaten.empty());
        EXPECT_TRUE(cap.messages.empty());
    }
}

TEST(CalculateTemperatures, ABuriedTroughIsCalculated)
{
    Capture cap;
    auto net = NewLocation(lBurriedNoDrying);
    net->Omgeving->Geul.CableInTrough = true;
    net->Omgeving->Geul.TroughFilling = tfSandFilled;
    TCircuit &c = AddCircuit(*net, CableLv(), cThreeCore, 0.0, 700.0, 150.0, 70);
    EXPECT_TRUE(Temperatures(cap, *net).ok);
    EXPECT_TRUE(c.Resultaten.contains(bTemp));
    EXPECT_GT(c.ThetaCond[0], 15.0);
}

// Every circuit gets the results of one solve of the whole environment, as if the environment
// had been solved afresh for each circuit in turn.
TEST(CalculateTemperatures, BuriedCircuitsGetTheResultsOfTheWholeEnvironment)
{
    for (bool maxCurrent : {false, true}) {
        Capture cap;
        auto net = NewLocation(lBurriedNoDrying);
        AddCircuit(*net, Cable150kV(), cSingleTrefoil, 0.0, 1300.0, 600.0);
        AddCircuit(*net, Cable10kV(), cSingleFlat, 700.0, 900.0, 250.0);
        AddCircuit(*net, CableLv(), cThreeCore, -600.0, 700.0, 150.0, 70);
        AddHeatSource(*net, 250.0, -300.0, 1800.0, 40.0);
        const LocationOutcome r = maxCurrent ? MaxCurrents(cap, *net) : Temperatures(cap, *net);
        ASSERT_TRUE(r.ok);
        std::vector<std::vector<double>> once;
        for (TCircuit *c : Circuits(*net)) {
            EXPECT_TRUE(c->Resultaten.contains(maxCurrent ? bStroom : bTemp));
            once.push_back(State(*c));
        }

        TOmgeving &o = *net->Omgeving;
        for (TCircuit *c : Circuits(*net)) {
            ResetCircuitResults(*c);
            ASSERT_EQ(
                CalculateEnvironment(cap.context, *c, o, !maxCurrent, 1.0, false, false, false, 1),
                RekenOk);
        }
        std::vector<std::vector<double>> repeated;
        for (TCircuit *c : Circuits(*net)) {
            repeated.push_back(State(*c));
        }
        EXPECT_EQ(once, repeated);
    }
}

TEST(CalculateTemperatures, ARefusedEnvironmentFailsEveryCircuitAndSaysSoOnce)
{
    struct Case {
        TLay lay;
        std::string message;
    };
    // Once, naming the circuits and the way out.
    for (const Case &cs :
         {Case{lBurriedPartialDrying,
               "Gedeeltelijke uitdroging niet mogelijk bij meer dan één circuit. Geen "
               "geldige uitkomst voor Circuit 1, Circuit 2 en Circuit 3: gedeeltelijke "
               "gronduitdroging wordt alleen berekend voor één circuit per locatie; "
               "bereken elk circuit in een eigen locatie, of kies een ligging zonder "
               "gedeeltelijke gronduitdroging."},
          Case{lSolar,
               "Zoninstraling niet mogelijk. Geen geldige uitkomst voor Circuit 1, "
               "Circuit 2 en Circuit 3: zoninstraling wordt alleen berekend voor één circuit "
               "per locatie, niet voor een groep; bereken elk circuit in een eigen "
               "locatie, of kies de ligging Kabels in de lucht niet blootgesteld aan "
               "zonlicht."}}) {
        for (bool maxCurrent : {false, true}) {
            Capture cap;
            auto net = NewLocation(cs.lay);
            const double depth = cs.lay == lSolar ? -500.0 : 800.0;
            AddCircuit(*net, Cable10kV(), cSingleTrefoil, 0.0, depth, 200.0);
            AddCircuit(*net, Cable10kV(), cSingleTrefoil, 600.0, depth, 200.0);
            AddCircuit(*net, Cable10kV(), cSingleTrefoil, 1200.0, depth, 200.0);
            const LocationOutcome r = maxCurrent ? MaxCurrents(cap, *net) : Temperatures(cap, *net);
            EXPECT_FALSE(r.ok);
            EXPECT_TRUE(r.errors.empty()) << "the solver shows its own messages";
            EXPECT_EQ(cap.messages, std::vector<std::string>{cs.message});
            for (TCircuit *c : Circuits(*net)) {
                EXPECT_EQ(c->Results, nullptr);
                EXPECT_TRUE(c->Resultaten.empty());
            }
            EXPECT_TRUE(net->Resultaten.empty());
            EXPECT_EQ(net->TemperatuurResult, nullptr);
        }
    }
}

TEST(CalculateTemperatures, RefusesMoreCircuitsThanTheSolverHolds)
{
    Capture cap;
    auto net = NewLocation(lBurriedNoDrying);
    for (int i = 0; i < MaxSolverCircuits + 1; ++i) {
        AddCircuit(*net, CableLv(), cThreeCore, 300.0 * i, 700.0, 50.0, 70).Naam =
            "K" + std::to_string(i + 1);
    }
    const LocationOutcome r = Temperatures(cap, *net);
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(r.errors.size(), 1u);
    // The refusal names the circuits it leaves without a result.
    EXPECT_EQ(r.errors[0], "Te veel circuits voor één berekening (62, ten hoogste 61): geen "
                           "circuit berekend, van K1 tot en met K62.");
    for (TCircuit *c : Circuits(*net)) {
        EXPECT_EQ(c->Results, nullptr);
    }
    EXPECT_FALSE(MaxCurrents(cap, *net).ok);
}

TEST(CalculateTemperatures, EveryCircuitOfAGroupInFreeAirKeepsItsOwnResults)
{
    Capture cap;
    auto net = NewLocation(lNoSolar);
    TCircuit &a = AddCircuit(*net, Cable10kV(), cSingleTrefoil, 0.0, -500.0, 300.0);
    TCircuit &b = AddCircuit(*net, CableLv(), cThreeCore, 800.0, -500.0, 150.0, 70);
    TCircuit &flat = AddCircuit(*net, Cable10kV(), cSingleFlat, 1600.0, -500.0, 300.0);
    // Each describes the group of three it belongs to.
    for (TCircuit *c : {&a, &b, &flat}) {
        c->ConfigAir = caGroups;
        c->NhorizontalAir = 3;
        c->NverticalAir = 1;
        c->ShorizontalAir = 150.0;
        c->SverticalAir = 150.0;
    }
    const LocationOutcome r = Temperatures(cap, *net);
    EXPECT_FALSE(r.ok) << "the flat circuit is refused";
    // The refusal names the circuit and the way out.
    EXPECT_EQ(cap.messages,
              std::vector<std::string>{
                  "Alleen drie-aderig of driehoek mogelijk bij geen zoninstraling. Geen geldige "
                  "uitkomst voor Circuit 3: naast andere circuits in de lucht worden alleen "
                  "drie-aderige kabels en kabels in driehoek berekend; kies de opstelling Drie "
                  "rakende kabels, driehoek of Kabels in groepen, of bereken het circuit in een "
                  "eigen locatie."});
    for (TCircuit *c : {&a, &b}) {
        EXPECT_TRUE(c->Resultaten.contains(bTemp));
        ASSERT_NE(c->Results, nullptr);
        EXPECT_GT(c->ThetaCond[0], 25.0);
        EXPECT_EQ(c->Results->T_Geleider[0], c->ThetaCond[0]);
    }
    EXPECT_EQ(flat.Results, nullptr);
    EXPECT_TRUE(flat.Resultaten.empty());
}

TEST(CalculateTemperatures, OneCircuitTakesTheSinglePathOnlyInAirOrWithPartialDrying)
{
    Capture cap;
    // One circuit in air (not a group): calculated alone, so without a group factor.
    auto air = NewLocation(lSolar);
    TCircuit &sun = AddCircuit(*air, CableLv(), cThreeCore, 0.0, -500.0, 150.0, 70);
    sun.ConfigAir = caSingle;
    EXPECT_TRUE(Temperatures(cap, *air).ok);
    EXPECT_TRUE(sun.Resultaten.contains(bTemp));
    EXPECT_GT(sun.ThetaCond[0], 25.0);

    // One group in the sun goes to the environment, which refuses it.
    sun.ConfigAir = caGroups;
    sun.Resultaten = {};
    EXPECT_FALSE(Temperatures(cap, *air).ok);
    EXPECT_EQ(cap.messages,
              std::vector<std::string>{
                  "Zoninstraling niet mogelijk. Geen geldige uitkomst voor Circuit 1: "
                  "zoninstraling wordt alleen berekend voor één circuit per locatie, niet "
                  "voor een groep; bereken elk circuit in een eigen locatie, of kies de "
                  "ligging Kabels in de lucht niet blootgesteld aan zonlicht."});

    // One circuit with partial drying is calculated alone.
    auto dry = NewLocation(lBurriedPartialDrying);
    TCircuit &d = AddCircuit(*dry, Cable10kV(), cSingleTrefoil, 0.0, 800.0, 300.0);
    EXPECT_TRUE(MaxCurrents(cap, *dry).ok);
    EXPECT_NEAR(d.ThetaCond[0], 90.0, 0.01);
    EXPECT_TRUE(d.Resultaten.contains(bStroom));
}

// With partial drying in a sand-filled trough the dried sand's resistivity is entered nowhere:
// the run says which it took (the sand times dry over moist ground), and only then.
TEST(CalculateMaxCurrents, PartialDryingInASandTroughSaysTheDriedSand)
{
    for (const bool trough : {true, false}) {
        SCOPED_TRACE(trough ? "in a sand-filled trough" : "in the ground");
        Capture cap;
        auto net = NewLocation(lBurriedPartialDrying);
        TOmgeving &o = *net->Omgeving;
        o.RhoWet = 1.0;
        o.RhoDry = 2.5;
        o.Geul.CableInTrough = trough;
        o.Geul.TroughFilling = tfSandFilled;
        o.Geul.RhoFilling = 1.5;
        AddCircuit(*net, Cable10kV(), cSingleTrefoil, 0.0, 1000.0, 300.0);
        const LocationOutcome r = MaxCurrents(cap, *net);
        ASSERT_TRUE(r.ok);
        const auto said = std::find_if(r.warnings.begin(), r.warnings.end(), [](const auto &w) {
            return w.find("zandgevulde geul") != std::string::npos;
        });
        if (trough) {
            ASSERT_NE(said, r.warnings.end());
            EXPECT_TRUE(said->find("3.75 K·m/W") != std::string::npos ||
                        said->find("3,75 K·m/W") != std::string::npos)
                << *said;
        } else {
            EXPECT_EQ(said, r.warnings.end());
        }
    }
}

// A rating past what the standard's formulas were made for says so: a duct bank whose longer side
// is three times its shorter or more (the equivalent radius), the bank's factor taken below the
// standard's to keep its cables between its material and the soil everywhere (only where the
// bank's resistivity differs from the soil's), and T4' between a cable and its duct outside the
// cable diameters of its formula (three cables in one duct: 2.15 times the cable's, here 73 mm).
TEST(CalculateMaxCurrents, RatingsPastTheStandardsFormulasAreNamed)
{
    const struct {
        const char *name;
        std::int32_t width, height;
        double bankRho;
        std::vector<std::pair<double, double>> places; // of the circuits (x, depth), mm
        bool oneDuct;
        bool shape, factor, duct;
    } cases[] = {
        {"wide bank of a better backfill",
         2400,
         400,
         0.6,
         {{-800, 1200}, {0, 1200}, {800, 1200}},
         false,
         true,
         true,
         false},
        {"wide bank of the soil's resistivity",
         2400,
         400,
         1.0,
         {{-800, 1200}, {0, 1200}, {800, 1200}},
         false,
         true,
         false,
         false},
        {"deep bank of a worse backfill",
         450,
         1400,
         1.4,
         {{0, 800}, {0, 1200}, {0, 1600}},
         false,
         true,
         true,
         false},
        {"square bank, three in one duct",
         800,
         700,
         0.8,
         {{-200, 1200}, {200, 1200}},
         true,
         false,
         false,
         false},
        {"square bank, a cable of 104 mm in its own duct",
         1000,
         900,
         0.8,
         {{-250, 1200}, {250, 1200}},
         false,
         false,
         false,
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Capture cap;
        auto net = NewLocation(lBurriedNoDrying);
        TOmgeving &o = *net->Omgeving;
        o.RhoGround = 1.0;
        o.GelijkbelasteCircuits = true;
        o.Buisbank = {true, 1200, c.width, c.height, c.bankRho};
        for (const auto &[x, depth] : c.places) {
            const bool large = c.width == 1000;
            TCircuit &circuit = AddCircuit(*net, large ? Cable150kV() : Cable10kV(), cSingleTrefoil,
                                           x, depth, 200.0);
            InOwnDucts(circuit, dmPE, large ? 160.0 : 80.0, large ? 140.0 : 70.0);
            if (c.oneDuct) {
                circuit.Buis = {true, true, dmPE, 110.0, 100.0};
                circuit.D_ext_ast = 110.0;
                CalcPhasePositions(circuit);
            }
        }
        const LocationOutcome r = MaxCurrents(cap, *net);
        ASSERT_TRUE(r.ok) << (r.errors.empty() ? std::string() : r.errors.front());
        const auto said = [&r](const char *text) {
            return std::any_of(r.warnings.begin(), r.warnings.end(),
                               [text](const auto &w) { return w.find(text) != std::string::npos; });
        };
        EXPECT_EQ(said("valt buiten de vormen waarvoor IEC 60287-2-1"), c.shape);
        EXPECT_EQ(said("geometrische factor"), c.factor);
        EXPECT_EQ(said("T4' (tussen kabel en buis)"), c.duct);
    }
}

// Three single-core cables in air, each cooled as a single cable, lie apart: their sheath losses
// are those at the spacing they are drawn at (1.75 De) or at the circuit's own, whichever is
// the larger, never those of touching cables alone.

TEST(SingleCablesInAir, SheathLossesAtASpacingThatMatchesTheirCooling)
{
    const auto rate = [](TBonding bonding, double distance) {
        Capture cap;
        auto net = NewLocation(lNoSolar);
        TCircuit &c = AddCircuit(*net, Cable10kV(), cSingleFlat, 0.0, -500.0, 0.0);
        c.ConfigAir = caSingleCable;
        c.Bonding = bonding;
        c.Distance = distance;
        CalcPhasePositions(c);
        const LocationOutcome r = MaxCurrents(cap, *net);
        EXPECT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors.front());
        return c.Current_runtime;
    };
    const double De = Cable10kV().D_ext;
    // Bonded at both ends the circulating currents grow with the spacing: the spacing drawn.
    EXPECT_NEAR(rate(bBothEnds, De), rate(bBothEnds, 1.75 * De), 1e-6 * rate(bBothEnds, De));
    EXPECT_LT(rate(bBothEnds, De), rate(bBothEnds, 1.75 * De) * (1.0 + 1e-9));
    // Wider than drawn: the circuit's own spacing, rated lower still.
    EXPECT_LT(rate(bBothEnds, 2.5 * De), rate(bBothEnds, 1.75 * De));
    // Bonded at one point only eddy currents flow, larger where the cables are closer: the
    // touching circuit is rated no higher than at the spacing drawn.
    EXPECT_LE(rate(bSinglePoint, De), rate(bSinglePoint, 1.75 * De) * (1.0 + 1e-9));
}

TEST(CalculateMaxCurrents, ALockedSingleCircuitKeepsItsCurrent)
{
    Capture cap;
    auto net = NewLocation(lNoSolar);
    TCircuit &c = AddCircuit(*net, CableLv(), cThreeCore, 0.0, -500.0, 120.0, 70);
    c.ConfigAir = caSingle;
    c.CurrentLock = true;
    const LocationOutcome r = MaxCurrents(cap, *net);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(c.Current_runtime, 120.0);
    EXPECT_LT(c.ThetaCond[0], 70.0);
    EXPECT_EQ(c.Resultaten, TBerekeningSet{bStroom});
    EXPECT_EQ(net->Resultaten, TBerekeningSet{bStroom});
    EXPECT_EQ(net->TemperatuurResult, nullptr);
}

TEST(CalculateMaxCurrents, ALockedCircuitAmongOthersIsLeftToTheSolver)
{
    Capture cap;
    auto net = NewLocation(lBurriedNoDrying);
    TCircuit &locked = AddCircuit(*net, Cable10kV(), cSingleTrefoil, 0.0, 800.0, 150.0);
    locked.CurrentLock = true;
    TCircuit &free = AddCircuit(*net, Cable10kV(), cSingleTrefoil, 400.0, 800.0, 0.0);
    ASSERT_TRUE(MaxCurrents(cap, *net).ok);
    EXPECT_EQ(locked.Current_runtime, 150.0);
    EXPECT_NEAR(free.ThetaCond[0], 90.0, 0.01);
    for (TCircuit *c : {&locked, &free}) {
        EXPECT_EQ(c->Resultaten, TBerekeningSet{bStroom});
    }
}

// Equally loaded buried circuits share one current, a locked one too: the run says so in its
// warnings, for each locked circuit that got that current. Not equally loaded, the lock holds
// and nothing is said.
TEST(CalculateMaxCurrents, ALockedCurrentDroppedForTheCommonOneIsNamed)
{
    for (const bool equal : {true, false}) {
        SCOPED_TRACE(equal ? "equally loaded" : "each its own");
        Capture cap;
        auto net = NewLocation(lBurriedNoDrying);
        net->Omgeving->GelijkbelasteCircuits = equal;
        TCircuit &free = AddCircuit(*net, Cable10kV(), cSingleTrefoil, 0.0, 800.0, 0.0);
        TCircuit &locked = AddCircuit(*net, Cable10kV(), cSingleTrefoil, 400.0, 800.0, 150.0);
        locked.Naam = "Vergrendeld";
        locked.CurrentLock = true;
        const LocationOutcome r = MaxCurrents(cap, *net);
        ASSERT_TRUE(r.ok);
        EXPECT_TRUE(cap.messages.empty());
        if (equal) {
            EXPECT_EQ(locked.Current_runtime, free.Current_runtime);
            EXPECT_GT(locked.Current_runtime, 150.0);
            EXPECT_EQ(r.warnings,
                      TStringList{"Vergrendeld: vergrendelde stroom niet gebruikt: gelijkbelaste "
                                  "circuits krijgen samen één stroom."});
        } else {
            EXPECT_EQ(locked.Current_runtime, 150.0);
            EXPECT_TRUE(r.warnings.empty());
        }
    }
}

TEST(CalculateMaxCurrents, AFailedCircuitLosesItsResultsAndTheLocationItsFlag)
{
    Capture cap;
    auto net = NewLocation(lNoSolar);
    TCircuit &c = AddOverheatedAirGroups(*net, 150.0);
    net->Resultaten.include(bMacro);
    EXPECT_FALSE(MaxCurrents(cap, *net).ok);
    EXPECT_EQ(c.Results, nullptr);
    EXPECT_TRUE(c.Resultaten.empty());
    EXPECT_EQ(net->Resultaten, TBerekeningSet{bMacro}) << "the macro results stay";
}

// Both calculations write the same values of a circuit. After a run of the other kind every
// circuit and the location hold the results of that run only; a run that fails leaves neither
// kind. Otherwise the current set, or the temperatures at it, would be read as a maximum
// current found (or the other way round). Deleted circuits are not calculated and keep theirs.
TEST(CalculateTemperatures, ARunOfTheOtherKindLeavesOnlyItsOwnResults)
{
    struct Case {
        const char *name;
        bool maxFirst;
        bool secondFails;
        bool lockedAlone; // one circuit in air whose current is locked: the single path
    };
    for (const Case &cs : {Case{"maximum, then temperatures", true, false, false},
                           Case{"temperatures, then maximum", false, false, false},
                           Case{"maximum, then failing temperatures", true, true, false},
                           Case{"temperatures, then failing maximum", false, true, false},
                           Case{"locked alone: maximum, then temperatures", true, false, true},
                           Case{"locked alone: temperatures, then maximum", false, false, true}}) {
        SCOPED_TRACE(cs.name);
        Capture cap;
        auto net = NewLocation(cs.lockedAlone ? lNoSolar : lBurriedNoDrying);
        if (cs.lockedAlone) {
            TCircuit &c = AddCircuit(*net, CableLv(), cThreeCore, 0.0, -500.0, 120.0, 70);
            c.ConfigAir = caSingle;
            c.CurrentLock = true;
        } else {
            AddCircuit(*net, Cable10kV(), cSingleTrefoil, 0.0, 1000.0, 300.0);
            AddCircuit(*net, Cable10kV(), cSingleTrefoil, 600.0, 1000.0, 300.0);
        }
        TCircuit &gone = AddCircuit(*net, CableLv(), cThreeCore, 3000.0, 700.0, 100.0, 70);
        Delete(gone);
        gone.Resultaten = {bTemp, bStroom};
        net->Resultaten.include(bMacro);
        ASSERT_TRUE((cs.maxFirst ? MaxCurrents(cap, *net) : Temperatures(cap, *net)).ok);
        if (cs.secondFails) {
            // Partly above the ground: the solver refuses the whole coupled calculation.
            AddCircuit(*net, Cable10kV(), cSingleTrefoil, 1200.0, 20.0, 300.0);
        }
        const LocationOutcome second =
            cs.maxFirst ? Temperatures(cap, *net) : MaxCurrents(cap, *net);
        EXPECT_EQ(second.ok, !cs.secondFails);
        const TBerekening kind = cs.maxFirst ? bTemp : bStroom;
        const TBerekeningSet left = cs.secondFails ? TBerekeningSet{} : TBerekeningSet{kind};
        for (TCircuit *c : Circuits(*net)) {
            if (c != &gone) {
                EXPECT_EQ(c->Resultaten, left) << c->Naam;
            }
        }
        EXPECT_EQ(gone.Resultaten, (TBerekeningSet{bTemp, bStroom}));
        EXPECT_EQ(net->Resultaten, left + TBerekeningSet{bMacro});
        EXPECT_EQ(net->TemperatuurResult != nullptr, left.contains(bTemp));
    }
}

TEST(CalculateTemperatures, HeatSourcesAreSolvedLikeCircuits)
{
    Capture cap;
    auto net = NewLocation(lBurriedNoDrying);
    TCircuit &c = AddCircuit(*net, CableLv(), cThreeCore, 0.0, 700.0, 150.0, 70);
    TCircuit &src = AddHeatSource(*net, 250.0, 600.0, 1200.0, 0.0);
    src.bWarmteBronWarmte = false;
    src.WarmteBronTemp = 40.0;
    ASSERT_TRUE(Temperatures(cap, *net).ok);
    EXPECT_TRUE(src.Resultaten.contains(bTemp));
    // The source reaches its temperature with less heat of its own than alone: the cable beside
    // it warms its surroundings.
    const double u = 2.0 * 1200.0 / 250.0;
    const double T4 = 1.0 / (2.0 * std::numbers::pi) * std::log(u + std::sqrt(u * u - 1.0));
    EXPECT_NEAR(src.ThetaCond[1], 40.0, 1e-6);
    EXPECT_GT(src.Wtot[1], 0.0);
    EXPECT_LT(src.Wtot[1], (40.0 - 15.0) / T4);
    EXPECT_TRUE(c.Resultaten.contains(bTemp));
}

// A circuit the calculation cannot use fails the whole coupled calculation: no circuit keeps
// results that its heat would have changed, the solver says why, once, and the circuits left
// without a result because of it are named.
TEST(CalculateTemperatures, ARefusedCircuitFailsEveryCircuitHeatingIt)
{
    for (bool maxCurrent : {false, true}) {
        Capture cap;
        auto net = NewLocation(lBurriedNoDrying);
        AddCircuit(*net, Cable10kV(), cSingleTrefoil, 0.0, 1000.0, 300.0);
        TCircuit &high = AddCircuit(*net, Cable10kV(), cSingleTrefoil, 600.0, 20.0, 300.0);
        high.Naam = "Te ondiep";
        const LocationOutcome r = maxCurrent ? MaxCurrents(cap, *net) : Temperatures(cap, *net);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.errors, TStringList{"Geen geldige uitkomst voor Circuit 1: ze worden samen "
                                        "berekend met Te ondiep, waarvoor geen geldige uitkomst "
                                        "is."});
        EXPECT_EQ(cap.messages, std::vector<std::string>{"Geen geldige uitkomst voor Te ondiep: "
                                                         "deels boven maaiveld."});
        for (TCircuit *c : Circuits(*net)) {
            EXPECT_EQ(c->Results, nullptr);
            EXPECT_TRUE(c->Resultaten.empty());
        }
        EXPECT_TRUE(net->Resultaten.empty());
    }
}

// Groups in air are calculated one by one; a problem of the environment is told once.
TEST(CalculateTemperatures, AnUnusableEnvironmentIsToldOncePerRun)
{
    Capture cap;
    auto net = NewLocation(lNoSolar);
    net->Omgeving->freq = 0.0;
    for (int i = 0; i < 3; ++i) {
        TCircuit &c = AddCircuit(*net, Cable10kV(), cSingleTrefoil, 800.0 * i, -500.0, 300.0);
        c.ConfigAir = caGroups;
        c.NhorizontalAir = 2;
        c.NverticalAir = 1;
        c.ShorizontalAir = 150.0;
        c.SverticalAir = 150.0;
    }
    EXPECT_FALSE(Temperatures(cap, *net).ok);
    EXPECT_EQ(cap.messages, std::vector<std::string>{"Geen geldige uitkomst voor Omgeving: "
                                                     "Frequentie te klein: 0, moet groter zijn "
                                                     "dan 0."});
    for (TCircuit *c : Circuits(*net)) {
        EXPECT_EQ(c->Results, nullptr);
    }
}

// With the air at or above the maximum conductor temperature no current is admissible: a
// circuit alone fails as a group does, each with the same code and message.
TEST(CalculateMaxCurrents, AirAboveTheMaximumFailsAloneAndInAGroup)
{
    for (const bool inGroups : {false, true}) {
        Capture cap;
        auto net = NewLocation(lNoSolar);
        TCircuit &c = AddOverheatedAirGroups(*net, 150.0);
        if (!inGroups) {
            c.ConfigAir = ca3Trefoil;
        }
        EXPECT_FALSE(MaxCurrents(cap, *net).ok);
        EXPECT_EQ(c.Results, nullptr);
        EXPECT_TRUE(c.Resultaten.empty());
        EXPECT_EQ(cap.messages,
                  std::vector<std::string>{"Geen geldige uitkomst voor Circuit 1: luchttemperatuur "
                                           "niet onder de maximale geleidertemperatuur."});
    }
}

// ---------------------------------------------------------------------------------------------
// Circuits in one place

// The maximum current of the first of two equal circuits at depth 1000 mm with the second dx to
// its right, and whether the run warned that they overlap.
struct PairRating {
    double current = 0.0;
    bool warned = false;
};

PairRating RatePair(const TKabeltype &type, TCableConfig config, double dx)
{
    Capture cap;
    auto net = NewLocation(lBurriedNoDrying);
    TCircuit &a = AddCircuit(*net, type, config, 0.0, 1000.0, 100.0);
    AddCircuit(*net, type, config, dx, 1000.0, 100.0);
    const LocationOutcome r = MaxCurrents(cap, *net);
    EXPECT_TRUE(r.ok) << dx;
    EXPECT_TRUE(cap.messages.empty()) << dx;
    return {a.Current_runtime, !r.warnings.empty()};
}

double RateAlone(const TKabeltype &type, TCableConfig config)
{
    Capture cap;
    auto net = NewLocation(lBurriedNoDrying);
    TCircuit &a = AddCircuit(*net, type, config, 0.0, 1000.0, 100.0);
    EXPECT_TRUE(MaxCurrents(cap, *net).ok);
    return a.Current_runtime;
}

// Two multi-core cables on one spot, overlapping or touching are all rated as touching, and the
// rating never falls as they move apart; overlapping ones are named in a warning.
TEST(CircuitsInOnePlace, MultiCoreCablesAreRatedAsTouchingNeverAsAlone)
{
    const TKabeltype type = CableLv();
    const double D = type.D_ext;
    const double alone = RateAlone(type, cThreeCore);
    const PairRating touching = RatePair(type, cThreeCore, D);
    EXPECT_FALSE(touching.warned);
    EXPECT_LT(touching.current, 0.95 * alone);
    double previous = 0.0;
    for (int k = 0; k <= 60; ++k) {
        const double dx = k == 1 ? 0.001 : D * k / 20.0; // 0 to three diameters apart
        const PairRating r = RatePair(type, cThreeCore, dx);
        SCOPED_TRACE("dx " + std::to_string(dx));
        EXPECT_EQ(r.warned, dx < D);
        if (dx <= D) {
            EXPECT_NEAR(r.current, touching.current, 1e-6 * touching.current);
        }
        EXPECT_GE(r.current, previous - 1e-6 * alone);
        EXPECT_LT(r.current, alone);
        previous = r.current;
    }
}

// Trefoils moved across each other: never above the rating of the two touching side by side, and
// without a step anywhere.
TEST(CircuitsInOnePlace, TrefoilsMovedAcrossEachOtherHaveNoStep)
{
    const TKabeltype type = Cable10kV();
    const double touchingDx = 2.0 * type.D_ext; // the outer cables touch
    const double alone = RateAlone(type, cSingleTrefoil);
    const PairRating touching = RatePair(type, cSingleTrefoil, touchingDx);
    double previous = RatePair(type, cSingleTrefoil, 0.0).current;
    for (int k = 1; k <= 80; ++k) {
        const double dx = touchingDx * k / 40.0;
        const PairRating r = RatePair(type, cSingleTrefoil, dx);
        SCOPED_TRACE("dx " + std::to_string(dx));
        if (dx < touchingDx) {
            EXPECT_LE(r.current, touching.current * (1.0 + 1e-6));
        }
        EXPECT_LT(std::abs(r.current - previous), 0.01 * alone);
        EXPECT_LT(r.current, alone);
        previous = r.current;
    }
}

// The warning names each overlapping pair once, in list order, in a temperature run too, and a
// heat map run does not repeat it.
TEST(CircuitsInOnePlace, EachOverlappingPairIsNamedOnce)
{
    Capture cap;
    auto net = NewLocation(lBurriedNoDrying);
    AddCircuit(*net, CableLv(), cThreeCore, 0.0, 1000.0, 100.0, 70);
    AddCircuit(*net, CableLv(), cThreeCore, 1000.0, 1000.0, 100.0, 70);
    AddCircuit(*net, CableLv(), cThreeCore, 10.0, 1000.0, 100.0, 70);
    AddHeatSource(*net, 200.0, 1050.0, 1000.0, 20.0).Naam = "Stadsverwarming";
    const std::string warning = ": berekend alsof de kabels elkaar raken.";
    const TStringList expected{"Circuit Circuit 1 [1] overlapt met Circuit Circuit 3 [3]" + warning,
                               "Circuit Circuit 2 [2] overlapt met Circuit Stadsverwarming [4]" +
                                   warning};
    LocationOutcome r = Temperatures(cap, *net);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.warnings, expected);
    // The list of a run that calculates the temperatures a second time into it.
    CalculateTemperatures(cap.context, *net, nullptr, 0, DefaultCalculationOptions(), r.errors,
                          r.warnings, false);
    EXPECT_EQ(r.warnings, expected);
    EXPECT_EQ(MaxCurrents(cap, *net).warnings, expected);
}

// ---------------------------------------------------------------------------------------------
// Circuits lying together in air

struct AirCase {
    const char *name;
    std::vector<TConfigAir> configs; // one circuit each; caNone: a measuring point
    std::int32_t groupOf;            // Nh of the circuits in groups
    bool ok;
    const char *refused; // the first circuit named, and how many more
};

class CircuitsInAir : public testing::TestWithParam<AirCase> {};

TEST_P(CircuitsInAir, TheirArrangementMustDescribeThemAll)
{
    const AirCase &t = GetParam();
    Capture cap;
    auto net = NewLocation(lNoSolar);
    std::vector<TCircuit *> cables;
    for (const TConfigAir config : t.configs) {
        if (config == caNone) {
            TCircuit &p = AddHeatSource(*net, 50.0, 0.0, -300.0, 0.0);
            p.Kabeltype->Naam = "Meetpunt";
            p.Naam = "Meetpunt";
            p.bWarmteBronWarmte = false;
            p.CableConfig = cThreeCore; // as the check of a circuit makes it
            continue;
        }
        TCircuit &c = AddCircuit(*net, CableLv(), cThreeCore, 0.0, -300.0, 100.0, 70);
        c.ConfigAir = config;
        c.NhorizontalAir = config == caGroups ? t.groupOf : 1;
        c.NverticalAir = 1;
        c.ShorizontalAir = config == caGroups ? CableLv().D_ext : 0.0;
        cables.push_back(&c);
    }
    const LocationOutcome r = MaxCurrents(cap, *net);
    EXPECT_EQ(r.ok, t.ok);
    if (t.ok) {
        EXPECT_TRUE(cap.messages.empty()) << (cap.messages.empty() ? "" : cap.messages.front());
        // Each as the member of the group its arrangement describes, alone in the location.
        for (TCircuit *c : cables) {
            Capture one;
            auto single = NewLocation(lNoSolar);
            TCircuit &s = AddCircuit(*single, CableLv(), cThreeCore, 0.0, -300.0, 100.0, 70);
            s.ConfigAir = c->ConfigAir;
            s.NhorizontalAir = c->NhorizontalAir;
            s.NverticalAir = 1;
            s.ShorizontalAir = c->ShorizontalAir;
            ASSERT_TRUE(MaxCurrents(one, *single).ok);
            EXPECT_NEAR(c->Current_runtime, s.Current_runtime, 1e-9 * s.Current_runtime);
        }
        return;
    }
    ASSERT_EQ(cap.messages.size(), 1u);
    EXPECT_EQ(cap.messages[0],
              "Geen geldige uitkomst voor " + std::string(t.refused) +
                  ": de circuits liggen samen in de lucht en verwarmen elkaar, maar de "
                  "configuratie in lucht beschrijft minder circuits; beschrijf ze samen als groep "
                  "(opstelling Kabels in groepen) of bereken ze in afzonderlijke locaties.");
    for (TCircuit *c : cables) {
        EXPECT_EQ(c->Results, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CircuitsInAir,
    testing::Values(
        AirCase{"OneAlone", {caSingle}, 1, true, ""},
        AirCase{"TwoSingle", {caSingle, caSingle}, 1, false, "Circuit 1 en Circuit 2"},
        AirCase{"TwoGroupsOfOne", {caGroups, caGroups}, 1, false, "Circuit 1 en Circuit 2"},
        AirCase{"TwoOfAGroupOfTwo", {caGroups, caGroups}, 2, true, ""},
        AirCase{"ThreeOfAGroupOfTwo",
                {caGroups, caGroups, caGroups},
                2,
                false,
                "Circuit 1, Circuit 2 en Circuit 3"},
        AirCase{"GroupAndSingle", {caGroups, caSingle}, 2, false, "Circuit 2"},
        AirCase{"TwoTouchingSideBySide", {ca2TouchingH, ca2TouchingH}, 1, true, ""},
        AirCase{"ThreeAboveEachOther", {ca3TouchingV, ca3SpacedV, ca3TouchingV}, 1, true, ""},
        AirCase{"ThreeOfTwoAboveEachOther",
                {ca2SpacedV, ca2SpacedV, ca2SpacedV},
                1,
                false,
                "Circuit 1, Circuit 2 en Circuit 3"},
        AirCase{"WithAMeasuringPoint", {caSingle, caNone}, 1, true, ""}),
    [](const testing::TestParamInfo<AirCase> &info) { return std::string(info.param.name); });

// Partial drying of the ground around a sand-filled trough: the permissible current brings the
// conductor to its limit, and the temperature calculation at that current says the same (both
// take the filling around the cables as the moist ground).
TEST(CalculateMaxCurrents, PartialDryingAroundASandFilledTroughBringsTheConductorToItsLimit)
{
    struct Case {
        TKabeltype type;
        TCableConfig config;
        std::int32_t thetaMax;
    };
    for (const Case &cs : {Case{CableLv(), cThreeCore, 70}, Case{CablePaper(), cThreeCore, 65},
                           Case{Cable10kV(), cSingleTrefoil, 90}}) {
        SCOPED_TRACE(cs.type.Naam);
        Capture cap;
        auto net = NewLocation(lBurriedPartialDrying);
        TOmgeving &o = *net->Omgeving;
        o.ThetaAmb_Ondergronds = 7.0;
        o.ThetaX_Gedeeltelijk = 24.0;
        o.RhoGround = 0.55;
        o.RhoWet = 0.55;
        o.RhoDry = 1.85;
        o.Geul.CableInTrough = true;
        o.Geul.TroughFilling = tfSandFilled;
        o.Geul.RhoFilling = 1.9;
        o.Geul.Perimeter = 2.4;
        TCircuit &c = AddCircuit(*net, cs.type, cs.config, 0.0, 750.0, 100.0, cs.thetaMax);
        ASSERT_TRUE(MaxCurrents(cap, *net).ok);
        const double rated = c.Current_runtime;
        EXPECT_GT(rated, 0.0);
        EXPECT_NEAR(c.ThetaCond[0], cs.thetaMax, 0.01) << "at " << rated << " A";
        c.Stroom = rated;
        ASSERT_TRUE(Temperatures(cap, *net).ok);
        EXPECT_NEAR(c.ThetaCond[0], cs.thetaMax, 0.01) << "at " << rated << " A";
    }
}

// A circuit of three single-core cables in air is rated as one trefoil by the cable the group
// method computes: each of the three has its temperatures, in a temperature run and at the
// maximum current, alone and as a member of a group, and the circuit's overall values are theirs.
TEST(TrefoilInAir, EveryCableHasTheTemperaturesOfTheComputedOne)
{
    for (const std::int32_t members : {1, 3}) {
        for (const bool maxCurrent : {false, true}) {
            SCOPED_TRACE(std::to_string(members) + (maxCurrent ? " max current" : " temperatures"));
            Capture cap;
            auto net = NewLocation(lNoSolar);
            TCircuit &c = AddCircuit(*net, Cable10kV(), cSingleTrefoil, 0.0, -500.0, 300.0);
            c.ConfigAir = caGroups;
            c.NhorizontalAir = members;
            c.NverticalAir = 1;
            c.ShorizontalAir = 2.0 * Cable10kV().D_ext;
            const LocationOutcome r = maxCurrent ? MaxCurrents(cap, *net) : Temperatures(cap, *net);
            ASSERT_TRUE(r.ok);
            ASSERT_NE(c.Results, nullptr);
            const double ambient = net->Omgeving->ThetaAmb_Bovengronds;
            EXPECT_GT(c.ThetaCond[1], ambient + 1.0);
            EXPECT_GT(c.ThetaCond[1], c.ThetaServ[1]);
            EXPECT_GT(c.ThetaServ[1], ambient);
            for (int k = 0; k <= 3; ++k) {
                SCOPED_TRACE(k);
                EXPECT_EQ(c.ThetaCond[k], c.ThetaCond[1]);
                EXPECT_EQ(c.ThetaShe[k], c.ThetaShe[1]);
                EXPECT_EQ(c.ThetaServ[k], c.ThetaServ[1]);
                EXPECT_EQ(c.Results->T_Geleider[k], c.ThetaCond[1]);
                EXPECT_EQ(c.Results->T_Buitenmantel[k], c.ThetaServ[1]);
                if (k > 0) {
                    EXPECT_EQ(c.Results->T4[k], c.Results->T4[1]);
                }
            }
        }
    }
}

} // namespace
} // namespace kelvo
