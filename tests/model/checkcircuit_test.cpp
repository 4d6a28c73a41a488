// The check of a circuit: its phrases with and without repair, the settings it derives, heat
// sources and measuring points.

#include "base/localesettings.h"
#include "base/vertaal.h"
#include "check_fixture.h"
#include "model/check.h"
#include "model/data.h"
#include "model/kopie.h"
#include "model/naming.h"
#include "model/netutils.h"
#include "model/nieuw.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kelvo {
namespace {

// ---------------------------------------------------------------------------------------------
// Circuits

// A cable circuit without a cable type yet (as a new circuit has it) is asked for one, with or
// without repair; one with a type of another number of conductors is told that.
TEST_F(CircuitCheckTest, ACircuitWithoutACableTypeIsAskedForOne)
{
    *circuit->Kabeltype = TKabeltype{};
    // The kind is passed explicitly, because a circuit without conductors would otherwise be taken
    // for a heat source or a measuring point and never be asked for a cable type.
    for (const bool repair : {false, true}) {
        EXPECT_FALSE(Check(repair, ckKabelCircuit));
        EXPECT_EQ(Phrases(), "geen kabeltype gekozen: kies een kabeltype; ");
    }
    // A type of that name the library lacks: only its name was read, and that is what to look
    // for, with or without repair.
    circuit->Kabeltype->Naam = "XLPE 2x240";
    for (const bool repair : {false, true}) {
        EXPECT_FALSE(Check(repair, ckKabelCircuit));
        EXPECT_EQ(Phrases(), "kabeltype 'XLPE 2x240' niet gevonden in de typebibliotheek; ");
    }
    // With conductors and a diameter the type counts as present, so the complaint shifts from the
    // missing type to the number of conductors. Only the start of the phrases is compared, so
    // others may follow.
    circuit->Kabeltype->n_cond = 2;
    circuit->Kabeltype->D_ext = 60.0;
    EXPECT_FALSE(Check(false, ckKabelCircuit));
    EXPECT_EQ(Phrases().rfind("Aantal geleiders", 0), 0u) << Phrases();
}

// A check without repair is not read-only: on a circuit that passes it still fills in the fields
// derived from others. Code that calls it must expect the circuit to change.
TEST_F(CircuitCheckTest, ValidCircuitGetsItsDerivedSettings)
{
    // A section length of 0 is replaced by 1 even though repair is off and nothing is reported.
    circuit->MinorSectiesLengte[2] = 0;
    EXPECT_TRUE(Check(false));
    EXPECT_EQ(report, ""); // nothing to say, so no description either
    // The fixture sets no arrangement; this one follows from the three conductors of the cable
    // type.
    EXPECT_EQ(circuit->CableConfig, cThreeCore);
    EXPECT_EQ(circuit->MinorSectiesLengte[2], 1);
    // Taken from Stroom, which the fixture sets to 300. The outside diameter below equals the
    // cable's 100, as there is no duct around it.
    EXPECT_EQ(circuit->Current_runtime, 300);
    EXPECT_EQ(circuit->D_ext_ast, 100);
    EXPECT_EQ(circuit->Depth[3], 1000); // phase positions worked out
}

// One row: what to change on the valid circuit, the repair flag, the result and the phrases.
struct CircuitCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    std::string name;
    // Runs after the fixture's constructor, so a row states only how it differs from the circuit
    // that passes.
    std::function<void(TCircuit &, TOmgeving &)> change;
    bool repair;
    bool expected;
    // Compared without the head "Circuit A [12]: "; empty when the circuit must pass.
    std::string phrases;
};

// GoogleTest builds a new fixture for each row, so the changes of one row never reach the next.
class CircuitCaseTest : public CircuitCheckTest, public testing::WithParamInterface<CircuitCase> {};

TEST_P(CircuitCaseTest, Phrases)
{
    const CircuitCase &c = GetParam();
    c.change(*circuit, *omgeving);
    // The check must come first: it fills the report that Phrases reads on the next line.
    EXPECT_EQ(Check(c.repair), c.expected);
    EXPECT_EQ(Phrases(), c.phrases);
}

// Changes the number of conductors and nothing else: the diameter stays 100, and rows that need a
// flat arrangement set it themselves.
void SingleCore(TCircuit &c)
{
    c.Kabeltype->n_cond = 1;
}
void InAir(TOmgeving &o)
{
    o.Lay = lNoSolar;
}

// With repair on, a row that still expects a phrase shows something a repair does not put right,
// such as a configuration, a group count or a cable's thickness. Rows with repair off show the
// phrase for a value that is otherwise moved or adjusted, or one that is refused in either case.
INSTANTIATE_TEST_SUITE_P(
    Cases, CircuitCaseTest,
    testing::Values(
        CircuitCase{"TwoConductors", [](TCircuit &c, TOmgeving &) { c.Kabeltype->n_cond = 2; },
                    true, false, "Aantal geleiders niet 1 of 3; "},
        CircuitCase{"QuoteInTypeName",
                    [](TCircuit &c, TOmgeving &) { c.Kabeltype->Naam = "3x'240"; }, false, false,
                    "Kabeltype bevat quote(s); "},
        CircuitCase{"TooShallow", [](TCircuit &c, TOmgeving &) { c.Depth[0] = 100; }, false, false,
                    "Diepte te klein: 100, minimaal 250; "},
        CircuitCase{"FarAway", [](TCircuit &c, TOmgeving &) { c.Xpos[0] = 200000; }, false, false,
                    "X te groot: 200000, maximaal 100000; "},
        CircuitCase{"TrefoilOneDuctTooNarrow",
                    [](TCircuit &c, TOmgeving &) {
                        SingleCore(c);
                        // The last two numbers are the outer and the inner diameter. Three
                        // touching cables of 100 need a circle of about 215.5; the check asks for
                        // 220, which is 2.2 times the cable's diameter, so 200 is too narrow.
                        c.Buis = {true, true, dmPVC, 300, 200};
                    },
                    false, false, "Buisbinnendiameter te klein: 200, minimaal 220; "},
        CircuitCase{"TrefoilOneDuctRepaired",
                    [](TCircuit &c, TOmgeving &) {
                        SingleCore(c);
                        // The same duct as in the row above, now with repair: the inner diameter
                        // is no longer reported, and the outer 300 leaves room for the 220 needed.
                        // The row sees only that no phrase is left, not the new size.
                        c.Buis = {true, true, dmPVC, 300, 200};
                    },
                    true, true, ""},
        CircuitCase{"FlatInOneDuct",
                    [](TCircuit &c, TOmgeving &) {
                        SingleCore(c);
                        c.CableConfig = cSingleFlat;
                        // An inner diameter of 250 is above the 220 that the trefoil needs, so the
                        // flat arrangement is the only thing refused. Repair does not turn it into
                        // a trefoil.
                        c.Buis = {true, true, dmPVC, 300, 250};
                    },
                    true, false, "Alle kabels in één buis uitsluitend toegestaan in driehoek; "},
        CircuitCase{"OwnDuctsOuterTooSmall",
                    [](TCircuit &c, TOmgeving &) {
                        // The cable of 100 fits the inner 119. The outer diameter must exceed the
                        // inner by at least 2, a wall of 1 on either side, hence the minimum of
                        // 121.
                        c.Buis = {true, false, dmPVC, 120, 119};
                    },
                    false, false, "Buisbuitendiameter te klein: 120, minimaal 121; "},
        CircuitCase{"FlatOwnDuctsTooClose",
                    [](TCircuit &c, TOmgeving &) {
                        SingleCore(c);
                        c.CableConfig = cSingleFlat;
                        // Enough for bare cables of 100, but the ducts are 140 wide and would
                        // overlap at 130. The minimum distance follows the outer diameter of the
                        // duct, not that of the cable.
                        c.Distance = 130;
                        c.Buis = {true, false, dmPVC, 140, 120};
                    },
                    false, false, "Kabelafstand te klein: 130, minimaal 140; "},
        CircuitCase{"OneDuctFlagWithoutDucts",
                    [](TCircuit &c, TOmgeving &) { c.Buis.CablesInOneDuct = true; }, false, false,
                    "Kabels in één buis onjuist: True, moet zijn False; "},
        CircuitCase{"SingleCoreAsSingleInAir",
                    [](TCircuit &c, TOmgeving &o) {
                        SingleCore(c);
                        InAir(o);
                        // A cable with one conductor cannot lie in air as a single cable. Repair
                        // picks no other configuration, so the circuit stays refused.
                        c.ConfigAir = caSingle;
                    },
                    true, false, "onjuiste configuratie; "},
        CircuitCase{"NoConfigurationInAir",
                    [](TCircuit &c, TOmgeving &o) {
                        InAir(o);
                        // Refused for a three-core cable too: in air a configuration must have
                        // been chosen, and repair does not choose one.
                        c.ConfigAir = caNone;
                    },
                    true, false, "onjuiste configuratie; "},
        CircuitCase{"GroupsInTheSun",
                    [](TCircuit &c, TOmgeving &o) {
                        // Apart from the sun this row sets the same group as GroupsInTheShade,
                        // which passes, so the refusal comes from the sun alone.
                        o.Lay = lSolar;
                        c.ConfigAir = caGroups;
                        c.NhorizontalAir = 2;
                        c.NverticalAir = 2;
                        c.ShorizontalAir = 300;
                        c.SverticalAir = 300;
                    },
                    true, false, "kabels in groepen niet toegestaan bij zoninstraling; "},
        CircuitCase{"GroupsInTheShade",
                    [](TCircuit &c, TOmgeving &o) {
                        // Two by two at a spacing of 300 is within bounds for a cable of 100 and
                        // passes without repair.
                        InAir(o);
                        c.ConfigAir = caGroups;
                        c.NhorizontalAir = 2;
                        c.NverticalAir = 2;
                        c.ShorizontalAir = 300;
                        c.SverticalAir = 300;
                    },
                    false, true, ""},
        CircuitCase{"GroupCountsAreNeverRepaired",
                    [](TCircuit &c, TOmgeving &o) {
                        SingleCore(c);
                        InAir(o);
                        c.ConfigAir = caGroups;
                        // One more than the maximum of 3. Unlike a depth, the count is not moved
                        // to its bound, although repair is on.
                        c.NhorizontalAir = 4;
                        c.NverticalAir = 1;
                    },
                    true, false, "Aantal horizontale circuits te groot: 4, maximaal 3; "},
        CircuitCase{"GroupSpacingRepaired",
                    [](TCircuit &c, TOmgeving &o) {
                        SingleCore(c);
                        InAir(o);
                        c.ConfigAir = caGroups;
                        // Three by two is within the bounds of the counts. The row sets no
                        // spacings, so passing rests on those the circuit was created with and on
                        // what repair makes of them.
                        c.NhorizontalAir = 3;
                        c.NverticalAir = 2;
                    },
                    true, true, ""},
        CircuitCase{"GroupVerticalSpacing",
                    [](TCircuit &c, TOmgeving &o) {
                        InAir(o);
                        c.ConfigAir = caGroups;
                        c.NhorizontalAir = 1;
                        c.NverticalAir = 3;
                        // Both spacings are 100, below the 110 asked for a cable of 100, yet only
                        // the vertical one is reported: with a single column the horizontal one
                        // brings no phrase.
                        c.ShorizontalAir = 100;
                        c.SverticalAir = 100;
                    },
                    false, false, "Vertitale afstand te klein: 100, minimaal 110; "},
        CircuitCase{"ThickCableAgainstTheWall",
                    [](TCircuit &c, TOmgeving &o) {
                        InAir(o);
                        // The maximum of 80 belongs to this configuration; the same cable of 100
                        // passes in others. Repair does not alter the thickness of a cable.
                        c.ConfigAir = caSingleWall;
                    },
                    true, false,
                    "Kabeltypediameter bij deze configuratie te groot: 100, maximaal 80; "},
        // A cable type the solver cannot work with: the dialogs refuse it.
        CircuitCase{"NoOuterDiameter", [](TCircuit &c, TOmgeving &) { c.Kabeltype->D_ext = 0; },
                    false, false,
                    "Externe diameter van de kabel te klein: 0, moet groter zijn dan 0; "},
        CircuitCase{"NoConductorResistance",
                    [](TCircuit &c, TOmgeving &) { c.Kabeltype->A_cond = 0; }, false, false,
                    "Geleideroppervlakte te klein: 0, minimaal 1 (of Eigen Rdc groter dan 0); "},
        CircuitCase{"DryingAtTheMaximum",
                    [](TCircuit &c, TOmgeving &o) {
                        o.Lay = lBurriedPartialDrying;
                        // The limit is strict: an isotherm equal to the circuit's highest
                        // conductor temperature is already refused. The check compares a value of
                        // the environment with one of the circuit, so a change to either can make
                        // a circuit fail.
                        o.ThetaX_Gedeeltelijk = 90;
                        c.ThetaCondMax = 90;
                    },
                    false, false, "Kritische isotherm te groot: 90, moet kleiner zijn dan 90; "},
        CircuitCase{"DryingBelowTheMaximum",
                    [](TCircuit &c, TOmgeving &o) {
                        o.Lay = lBurriedPartialDrying;
                        // The counterpart of the row above: 50 lies below 90, so partial drying in
                        // itself is no reason to refuse.
                        o.ThetaX_Gedeeltelijk = 50;
                        c.ThetaCondMax = 90;
                    },
                    false, true, ""},
        CircuitCase{"OwnResistanceWithoutCrossSection",
                    [](TCircuit &c, TOmgeving &) {
                        c.Kabeltype->A_cond = 0;
                        // A resistance of its own above 0 makes up for the missing cross-section;
                        // without it the same circuit is refused, as in NoConductorResistance.
                        c.Kabeltype->Eigen_Rdc = 0.0754;
                    },
                    false, true, ""}),
    [](const testing::TestParamInfo<CircuitCase> &info) { return info.param.name; });

// Read from a file (with repair) the circuit passes; the calculation refuses it with the phrase
// the dialog gives.
TEST_F(CircuitCheckTest, AFileKeepsWhatOnlyTheCalculationRefuses)
{
    struct Row {
        const char *name;
        std::function<void(TCircuit &, TOmgeving &)> change;
        std::string phrases;
    };
    // Each row is run through three calls: the check with repair must pass, the check before the
    // calculation must refuse, and the check without repair must refuse with the same phrase.
    const std::vector<Row> rows{
        {"no outer diameter", [](TCircuit &c, TOmgeving &) { c.Kabeltype->D_ext = -1; },
         "Externe diameter van de kabel te klein: -1, moet groter zijn dan 0; "},
        {"no resistance", [](TCircuit &c, TOmgeving &) { c.Kabeltype->A_cond = 0; },
         "Geleideroppervlakte te klein: 0, minimaal 1 (of Eigen Rdc groter dan 0); "},
        {"drying above the maximum",
         [](TCircuit &c, TOmgeving &o) {
             o.Lay = lBurriedPartialDrying;
             o.ThetaX_Gedeeltelijk = 200;
             c.ThetaCondMax = 90;
         },
         "Kritische isotherm te groot: 200, moet kleiner zijn dan 90; "},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A new network and circuit for each row keep the changes from adding up; the fixture's
        // circuit serves as the unchanged source of the copies.
        auto net = NieuwNetwerk();
        auto c = CreateCircuit(nullptr);
        CopyCircuit(*circuit, *c, false);
        TOmgeving &o = *net->Omgeving;
        // Only the circuit is copied, so the environment must be given the fixture's way of laying
        // before the row changes it.
        o.Lay = lBurriedNoDrying;
        row.change(*c, o);
        std::string r;
        EXPECT_TRUE(CheckCircuit(c.get(), o, ckVanCircuit, r, true)) << r;
        std::string phrases;
        // Runs on the circuit the repair has just passed. The phrase still names the value that
        // the row set, such as -1, which shows that the repair left it alone.
        EXPECT_FALSE(CheckCircuitVoorBerekening(*c, o, phrases));
        EXPECT_EQ(phrases, row.phrases);
        EXPECT_FALSE(CheckCircuit(c.get(), o, ckVanCircuit, r, false));
        // This report opens with the description of the circuit, which the phrases for the
        // calculation lack, so only the end is compared.
        EXPECT_TRUE(r.ends_with(row.phrases)) << r;
    }

    // Heat sources and measuring points have nothing of this kind.
    auto source = CreateCircuit(nullptr);
    // A newly created circuit has no conductors and no names, which makes it a measuring point, so
    // a diameter of 0 is not held against it here.
    source->Kabeltype->D_ext = 0;
    std::string phrases;
    EXPECT_TRUE(CheckCircuitVoorBerekening(*source, *omgeving, phrases));
    EXPECT_EQ(phrases, "");

    // But a heat source held at a temperature no formula can reach is refused; a large heat
    // output is not (the calculation says it runs away).
    source->Naam = "Warmtebron";
    source->Kabeltype->D_ext = 100;
    source->WarmteBronWarmte = 1e308;
    source->bWarmteBronWarmte = true;
    // The rest is about heat sources only, so the test stops here if the name and the fields above
    // do not make it one.
    ASSERT_TRUE(IsWarmtebron(*source));
    EXPECT_TRUE(CheckCircuitVoorBerekening(*source, *omgeving, phrases)) << phrases;
    // The flag selects which of the two fields counts. With it off the temperature is judged, and
    // the heat of 1e308, still set, plays no part.
    source->bWarmteBronWarmte = false;
    source->WarmteBronTemp = 1e308;
    EXPECT_FALSE(CheckCircuitVoorBerekening(*source, *omgeving, phrases));
    EXPECT_EQ(phrases, "Temperatuur te groot: 1E+308, maximaal 1000; ");
}

// Three conductors force the three-core arrangement; two are refused, and the check must leave the
// arrangement as it was.
TEST_F(CircuitCheckTest, TwoConductorsKeepTheirArrangement)
{
    circuit->Kabeltype->n_cond = 2;
    circuit->CableConfig = cSingleFlat;
    EXPECT_FALSE(Check(false));
    EXPECT_EQ(circuit->CableConfig, cSingleFlat);
}

TEST_F(CircuitCheckTest, RepairedDepthMovesThePhasesAlong)
{
    // The depth must be raised to 250 before the positions of the phases are worked out from it;
    // in the other order phases 1 to 3 would stay at 100.
    circuit->Depth[0] = 100;
    EXPECT_TRUE(Check(true));
    EXPECT_EQ(circuit->Depth[0], 250);
    EXPECT_EQ(circuit->Notitie, ""); // clamping is silent
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(circuit->Depth[i], 250) << "phase " << i;
    }
}

TEST_F(CircuitCheckTest, RepairedDuctFlagIsLogged)
{
    // The note already holds text: the log must be added on a new line and must not replace it.
    circuit->Notitie = "eerder";
    // The flag contradicts a circuit without ducts. Adjusting such a setting is logged in the
    // note, unlike moving a value to its bound.
    circuit->Buis.CablesInOneDuct = true;
    EXPECT_TRUE(Check(true));
    EXPECT_FALSE(circuit->Buis.CablesInOneDuct);
    EXPECT_EQ(circuit->Notitie, "eerder\r\nAanpassing van Kabels in één buis: True --> False");
}

// In air the configuration decides the grid: the check writes the counts and spacings, also
// without repair, so values set by hand are lost unless the configuration is that of groups.
TEST_F(CircuitCheckTest, ConfigurationInAirSetsTheGrid)
{
    InAir(*omgeving);
    // Two above each other give one column and two rows. The vertical spacing is twice the cable's
    // diameter, 2 x 100 = 200, and the horizontal one is 0.
    circuit->ConfigAir = ca2SpacedV;
    EXPECT_TRUE(Check(false));
    EXPECT_EQ(circuit->CableConfig, cThreeCore);
    EXPECT_EQ(circuit->NhorizontalAir, 1);
    EXPECT_EQ(circuit->NverticalAir, 2);
    EXPECT_EQ(circuit->ShorizontalAir, 0);
    EXPECT_EQ(circuit->SverticalAir, 200);

    SingleCore(*circuit);
    // Uses the same circuit again, so the grid left by the first half must be overwritten.
    // Touching cables are one diameter apart, hence a spacing of 100 over three columns, and the
    // arrangement becomes flat.
    circuit->ConfigAir = ca3TouchingH;
    EXPECT_TRUE(Check(false));
    EXPECT_EQ(circuit->CableConfig, cSingleFlat);
    EXPECT_EQ(circuit->NhorizontalAir, 3);
    EXPECT_EQ(circuit->ShorizontalAir, 100);
}

TEST_F(CircuitCheckTest, OwnDuctsSetTheDiameterSeenOutside)
{
    // With a duct around each cable the outside diameter is that of the duct, 160, instead of the
    // cable's 100.
    circuit->Buis = {true, false, dmPVC, 160, 140};
    EXPECT_TRUE(Check(false));
    EXPECT_EQ(circuit->D_ext_ast, 160);
}

// The labels of the group chain speak the language of the rest of the message.
TEST_F(CircuitCheckTest, LabelsOfTheGroupChainAreTranslated)
{
    // Translates this one label and hands back other text as it is, so the head that Phrases
    // strips and the words around the numbers stay the same.
    SetVertaler([](std::string_view, std::string_view text) {
        return text == "Aantal horizontale circuits" ? std::string("translated")
                                                     : std::string(text);
    });
    InAir(*omgeving);
    circuit->ConfigAir = caGroups;
    // One below the minimum of 1, so that the phrase with the label is made at all.
    circuit->NhorizontalAir = 0;
    circuit->NverticalAir = 1;
    // The result is kept and compared after the translator is gone, so that a failing expectation
    // cannot leave it in place for later tests.
    const bool result = Check(false);
    SetVertaler({});
    EXPECT_FALSE(result);
    EXPECT_EQ(Phrases(), "translated te klein: 0, minimaal 1; ");
}

// Sound objects ask for no text at all: the checks run on every object a file holds, and a
// description or a label is made only for a phrase that says it.
TEST_F(CircuitCheckTest, SoundObjectsAskForNoText)
{
    int asked = 0;
    // The lambda holds a reference to the local counter, so it must be removed before this test
    // returns.
    SetVertaler([&asked](std::string_view, std::string_view text) {
        ++asked;
        return std::string(text);
    });
    // The order matters little for a circuit that passes, but both modes are run, since each could
    // ask for a label on its own.
    const bool checked = Check(false);
    const bool repaired = Check(true);
    // Starts with text, so that finding it empty afterwards shows that the check of the
    // environment clears its report.
    std::string environmentReport = "ongewijzigd";
    const bool environment = CheckOmgeving(omgeving, environmentReport, false);
    SetVertaler({});
    EXPECT_TRUE(checked);
    EXPECT_TRUE(repaired);
    EXPECT_TRUE(environment);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(report, "");
    EXPECT_EQ(environmentReport, "");
}

class PseudoCircuitCheckTest : public CircuitCheckTest {
protected:
    // Runs after the constructor of the base, which has set up a cable circuit, and takes away the
    // type's name, the conductors and the cross-section. What is left has a place and a diameter
    // but is no cable.
    PseudoCircuitCheckTest()
    {
        circuit->Kabeltype->Naam = "";
        circuit->Kabeltype->n_cond = 0;
        circuit->Kabeltype->A_cond = 0;
        circuit->Kabeltype->D_ext = 300;
    }
};

TEST_F(PseudoCircuitCheckTest, HeatSourceWithConductorsIsRefused)
{
    circuit->Kabeltype->n_cond = 1;
    EXPECT_FALSE(Check(false, ckWarmtebron));
    // The whole report is compared: its head is the kind of object, not the "Circuit A [12]: "
    // that Phrases strips.
    EXPECT_EQ(report, "Warmtebron: Aantal geleiders niet gelijk aan 0; ");
}

TEST_F(PseudoCircuitCheckTest, HeatSourceNeedsNoConductorResistance)
{
    // Heat makes this a heat source. The cross-section of 0, refused for a cable, brings no
    // phrase, and the 40 is still there afterwards; the check of a measuring point would have set
    // it to 0.
    circuit->WarmteBronWarmte = 40;
    EXPECT_TRUE(Check(false));
    EXPECT_EQ(report, "");
    EXPECT_EQ(circuit->WarmteBronWarmte, 40);
}

TEST_F(PseudoCircuitCheckTest, MeasuringPointDiameterIsRepairedAndLogged)
{
    // No heat is set, so this is checked as a measuring point. Its diameter may not be below 1,
    // and the repair writes the change from 0 to 1 in the note.
    circuit->Kabeltype->D_ext = 0;
    EXPECT_FALSE(Check(false));
    EXPECT_EQ(report, "Meetpunt: Diameter te klein: 0, minimaal 1; ");

    EXPECT_TRUE(Check(true));
    EXPECT_EQ(circuit->Kabeltype->D_ext, 1);
    EXPECT_EQ(circuit->Notitie, "Aanpassing van Diameter: 0 --> 1");
}

TEST_F(PseudoCircuitCheckTest, MeasuringPointKindClearsTheHeat)
{
    circuit->bWarmteBronWarmte = false;
    circuit->WarmteBronWarmte = 50;
    // Asking for this kind resets the heat to 0 and the flag to true, even without repair and
    // without a phrase. Checking a heat source under this kind would therefore lose its heat.
    EXPECT_TRUE(Check(false, ckMeetpunt));
    EXPECT_EQ(report, "");
    EXPECT_TRUE(circuit->bWarmteBronWarmte);
    EXPECT_EQ(circuit->WarmteBronWarmte, 0);
}

TEST_F(PseudoCircuitCheckTest, BothPseudoTestsEndWithTheMeasuringPointCheck)
{
    circuit->Naam = "warmtebron 1"; // a heat source by name, a measuring point without heat
    // A fault is needed to see which check speaks last: the head is that of a measuring point in
    // spite of the name, and the phrase appears once.
    circuit->Depth[0] = 100;
    EXPECT_FALSE(Check(false));
    EXPECT_EQ(report, "Meetpunt: Diepte te klein: 100, minimaal 250; ");
}

TEST(CheckTakTest, DispatchByBranchKind)
{
    // This test has no fixture, so it sets the decimal point itself.
    ScopedLocaleSettings locale{WithDecimalSeparator('.')};
    auto netwerk = NieuwNetwerk();
    auto line = CreateVerbinding(nullptr);
    line->Nr = 7;
    line->Naam = "kabel";
    std::string report = "ongewijzigd";
    // A connection that passes leaves the report empty, so the earlier text must be cleared.
    EXPECT_TRUE(CheckTak(line.get(), *netwerk->Omgeving, report, false));
    EXPECT_EQ(report, "");

    report = "ongewijzigd";
    // Without a branch the result is false and the report is not touched, so a caller cannot rely
    // on finding a phrase there.
    EXPECT_FALSE(CheckTak(nullptr, *netwerk->Omgeving, report, false));
    EXPECT_EQ(report, "ongewijzigd");

    auto circuit = CreateCircuit(nullptr); // n_cond 0, no names: a measuring point
    EXPECT_FALSE(CheckTak(circuit.get(), *netwerk->Omgeving, report, false));
    EXPECT_TRUE(report.starts_with("Meetpunt: ")) << report;

    // Called directly, the check of a circuit does report a null pointer, also with repair on. Its
    // phrase replaces the text left by the call before, and the check of a connection does the
    // same.
    EXPECT_FALSE(CheckCircuit(nullptr, *netwerk->Omgeving, 0, report, true));
    EXPECT_EQ(report, "Circuit niet toegekend; ");
    EXPECT_FALSE(CheckVerbinding(nullptr, report));
    EXPECT_EQ(report, "Verbinding niet toegekend; ");
}

} // namespace
} // namespace kelvo
