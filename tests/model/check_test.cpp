#include "base/localesettings.h"
#include "base/vertaal.h"
#include "model/calcutils.h"
#include "model/check.h"
#include "model/data.h"
#include "model/deleted.h"
#include "model/kopie.h"
#include "model/naming.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "model/objref.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace kelvo {
namespace {

// Every number in the phrases is written with a decimal point.
class CheckTestBase : public testing::Test {
protected:
    ScopedLocaleSettings locale{WithDecimalSeparator('.')};
};

// ---------------------------------------------------------------------------------------------
// The small operations

using CheckFrameworkTest = CheckTestBase;

TEST_F(CheckFrameworkTest, RangePhrases)
{
    struct Case {
        std::function<bool(std::string &)> check;
        bool expected;
        std::string phrase;
    };
    const std::vector<Case> cases{
        {[](std::string &r) { return CheckIntRange(0, 1, 9999, "Nr", r); }, false,
         "Nr te klein: 0, minimaal 1; "},
        {[](std::string &r) { return CheckIntRange(10000, 1, 9999, "Nr", r); }, false,
         "Nr te groot: 10000, maximaal 9999; "},
        {[](std::string &r) { return CheckIntRange(9999, 1, 9999, "Nr", r); }, true, ""},
        {[](std::string &r) { return CheckFloatRange(249.999999999, 250, 50000, "Diepte", r); },
         true, ""},
        {[](std::string &r) { return CheckFloatRange(249.9, 250, 50000, "Diepte", r); }, false,
         "Diepte te klein: 249.9, minimaal 250; "},
        {[](std::string &r) { return CheckFloatRange(50000.0004, 250, 50000, "Diepte", r); }, true,
         ""},
        {[](std::string &r) { return CheckFloatRange(50001.5, 250, 50000, "Diepte", r); }, false,
         "Diepte te groot: 50001.5, maximaal 50000; "},
        // Below a negative minimum the tolerance does not help.
        {[](std::string &r) { return CheckFloatRange(-100000.5, -100000, 100000, "X", r); }, false,
         "X te klein: -100000.5, minimaal -100000; "},
        {[](std::string &r) { return CheckIntEqual(1, 0, "Aantal geleiders", r); }, false,
         "Aantal geleiders niet gelijk aan 0; "},
        {[](std::string &r) { return CheckIntOneOf(2, 1, 3, "Aantal geleiders", r); }, false,
         "Aantal geleiders niet 1 of 3; "},
        {[](std::string &r) { return CheckIntOneOf(3, 1, 3, "Aantal geleiders", r); }, true, ""},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        std::string report = "Kop: ";
        EXPECT_EQ(cases[i].check(report), cases[i].expected) << "case " << i;
        EXPECT_EQ(report, "Kop: " + cases[i].phrase) << "case " << i;
    }
}

TEST_F(CheckFrameworkTest, ClampingMovesToTheBoundSilently)
{
    std::string report;
    double depth = 60000;
    EXPECT_TRUE(CheckOrClampFloat(depth, 250, 50000, "Diepte", report, true));
    EXPECT_EQ(depth, 50000);

    // A hair above a negative minimum is moved onto it, yet passes the plain check.
    double x = -99999.9999;
    EXPECT_TRUE(CheckOrClampFloat(x, -100000, 100000, "X", report, false));
    EXPECT_EQ(x, -99999.9999);
    EXPECT_TRUE(CheckOrClampFloat(x, -100000, 100000, "X", report, true));
    EXPECT_EQ(x, -100000);

    std::int8_t constP = 120;
    EXPECT_TRUE(CheckOrClampInt(constP, 0, 100, "Const.P", report, true));
    EXPECT_EQ(constP, 100);
    std::int16_t rijen = 0;
    EXPECT_TRUE(CheckOrClampInt(rijen, 1, 9, "Aantal rijen", report, true));
    EXPECT_EQ(rijen, 1);
    EXPECT_EQ(report, "");

    std::int32_t y = 100;
    EXPECT_FALSE(CheckOrClampInt(y, 250, 50000, "Buisbankdiepte", report, false));
    EXPECT_EQ(y, 100);
    EXPECT_EQ(report, "Buisbankdiepte te klein: 100, minimaal 250; ");
}

TEST_F(CheckFrameworkTest, NamesQuotesAndEmptiness)
{
    std::string report;
    std::string naam = "it's";
    EXPECT_FALSE(CheckQuote(naam, "Naam", report, false));
    EXPECT_EQ(naam, "it's");
    EXPECT_EQ(report, "Naam bevat quote(s); ");

    report.clear();
    EXPECT_TRUE(CheckQuote(naam, "Naam", report, true));
    EXPECT_EQ(naam, "it_s");
    EXPECT_EQ(report, "");

    std::string blank = "   ";
    EXPECT_FALSE(CheckNotEmpty(blank, "Naam", report, false));
    EXPECT_EQ(report, "Naam is leeg; ");
    report.clear();
    EXPECT_TRUE(CheckNotEmpty(blank, "Naam", report, true));
    ASSERT_EQ(blank.size(), 6u);
    EXPECT_GE(std::stoi(blank), 100000);
    EXPECT_EQ(report, "");
}

TEST_F(CheckFrameworkTest, RepairsAreLoggedLineByLine)
{
    std::string log;
    double depth = 1000;
    AdjustFloat(depth, 1000.05, "Diepte", log); // within 1e-4: changed, not logged
    EXPECT_EQ(depth, 1000.05);
    EXPECT_EQ(log, "");

    depth = 1000;
    AdjustFloat(depth, 1001, "Diepte", log);
    EXPECT_EQ(depth, 1001);
    EXPECT_EQ(log, "Aanpassing van Diepte: 1000 --> 1001");

    bool inOneDuct = true;
    std::string report;
    EXPECT_FALSE(CheckOrAdjustBool(inOneDuct, false, "Kabels in één buis", report, false, log));
    EXPECT_EQ(report, "Kabels in één buis onjuist: True, moet zijn False; ");
    EXPECT_TRUE(CheckOrAdjustBool(inOneDuct, false, "Kabels in één buis", report, true, log));
    EXPECT_FALSE(inOneDuct);
    EXPECT_EQ(log, "Aanpassing van Diepte: 1000 --> 1001\r\n"
                   "Aanpassing van Kabels in één buis: True --> False");

    double diameter = 0;
    std::string headless;
    EXPECT_TRUE(CheckOrAdjustFloat(diameter, 1, 10000, "Diameter", report, true, headless));
    EXPECT_EQ(diameter, 1);
    EXPECT_EQ(headless, "Aanpassing van Diameter: 0 --> 1");

    bool result = true;
    AddFailure(report, "onjuiste configuratie", result);
    EXPECT_FALSE(result);
    EXPECT_TRUE(report.ends_with("onjuiste configuratie; "));
}

TEST_F(CheckFrameworkTest, PhraseWordsAreTranslatedLabelsAreNot)
{
    SetVertaler([](std::string_view, std::string_view text) {
        if (text == "te klein:")
            return std::string("too small:");
        if (text == "minimaal")
            return std::string("minimum");
        return std::string(text);
    });
    std::string report;
    CheckIntRange(0, 1, 9, "Aantal rijen", report);
    SetVertaler({});
    EXPECT_EQ(report, "Aantal rijen too small: 0, minimum 1; ");
}

// ---------------------------------------------------------------------------------------------
// Circuits

// A buried three-core cable circuit that passes every check.
class CircuitCheckTest : public CheckTestBase {
protected:
    CircuitCheckTest()
    {
        omgeving->Lay = lBurriedNoDrying;
        circuit->Nr = 12;
        circuit->Naam = "A";
        circuit->Kabeltype->Naam = "XLPE 3x240";
        circuit->Kabeltype->n_cond = 3;
        circuit->Kabeltype->A_cond = 240;
        circuit->Kabeltype->D_ext = 100;
        circuit->Depth[0] = 1000;
        circuit->Stroom = 300;
    }

    bool Check(bool repair, std::int32_t kind = ckVanCircuit)
    {
        return CheckCircuit(circuit.get(), *omgeving, kind, report, repair);
    }

    // The phrases after the circuit's head.
    std::string Phrases() const
    {
        // A check with nothing to say leaves the report empty, without the description.
        const std::string head = "Circuit A [12]: ";
        return report.empty()             ? std::string()
               : report.starts_with(head) ? report.substr(head.size())
                                          : "<" + report + ">";
    }

    std::unique_ptr<TNetwerk> netwerk = NieuwNetwerk();
    TOmgeving *omgeving = netwerk->Omgeving.get();
    std::unique_ptr<TCircuit> circuit = CreateCircuit(nullptr);
    std::string report;
};

// A cable circuit without a cable type yet (as a new circuit has it) is asked for one, with or
// without repair; one with a type of another number of conductors is told that.
TEST_F(CircuitCheckTest, ACircuitWithoutACableTypeIsAskedForOne)
{
    *circuit->Kabeltype = TKabeltype{};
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
    circuit->Kabeltype->n_cond = 2;
    circuit->Kabeltype->D_ext = 60.0;
    EXPECT_FALSE(Check(false, ckKabelCircuit));
    EXPECT_EQ(Phrases().rfind("Aantal geleiders", 0), 0u) << Phrases();
}

TEST_F(CircuitCheckTest, ValidCircuitGetsItsDerivedSettings)
{
    circuit->MinorSectiesLengte[2] = 0;
    EXPECT_TRUE(Check(false));
    EXPECT_EQ(report, ""); // nothing to say, so no description either
    EXPECT_EQ(circuit->CableConfig, cThreeCore);
    EXPECT_EQ(circuit->MinorSectiesLengte[2], 1);
    EXPECT_EQ(circuit->Current_runtime, 300);
    EXPECT_EQ(circuit->D_ext_ast, 100);
    EXPECT_EQ(circuit->Depth[3], 1000); // phase positions worked out
}

// One row: what to change on the valid circuit, the repair flag, the result and the phrases.
struct CircuitCase {
    std::string name;
    std::function<void(TCircuit &, TOmgeving &)> change;
    bool repair;
    bool expected;
    std::string phrases;
};

class CircuitCaseTest : public CircuitCheckTest, public testing::WithParamInterface<CircuitCase> {};

TEST_P(CircuitCaseTest, Phrases)
{
    const CircuitCase &c = GetParam();
    c.change(*circuit, *omgeving);
    EXPECT_EQ(Check(c.repair), c.expected);
    EXPECT_EQ(Phrases(), c.phrases);
}

void SingleCore(TCircuit &c)
{
    c.Kabeltype->n_cond = 1;
}
void InAir(TOmgeving &o)
{
    o.Lay = lNoSolar;
}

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
                        c.Buis = {true, true, dmPVC, 300, 200};
                    },
                    false, false, "Buisbinnendiameter te klein: 200, minimaal 220; "},
        CircuitCase{"TrefoilOneDuctRepaired",
                    [](TCircuit &c, TOmgeving &) {
                        SingleCore(c);
                        c.Buis = {true, true, dmPVC, 300, 200};
                    },
                    true, true, ""},
        CircuitCase{"FlatInOneDuct",
                    [](TCircuit &c, TOmgeving &) {
                        SingleCore(c);
                        c.CableConfig = cSingleFlat;
                        c.Buis = {true, true, dmPVC, 300, 250};
                    },
                    true, false, "Alle kabels in één buis uitsluitend toegestaan in driehoek; "},
        CircuitCase{"OwnDuctsOuterTooSmall",
                    [](TCircuit &c, TOmgeving &) {
                        c.Buis = {true, false, dmPVC, 120, 119};
                    },
                    false, false, "Buisbuitendiameter te klein: 120, minimaal 121; "},
        CircuitCase{"FlatOwnDuctsTooClose",
                    [](TCircuit &c, TOmgeving &) {
                        SingleCore(c);
                        c.CableConfig = cSingleFlat;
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
                        c.ConfigAir = caSingle;
                    },
                    true, false, "onjuiste configuratie; "},
        CircuitCase{"NoConfigurationInAir",
                    [](TCircuit &c, TOmgeving &o) {
                        InAir(o);
                        c.ConfigAir = caNone;
                    },
                    true, false, "onjuiste configuratie; "},
        CircuitCase{"GroupsInTheSun",
                    [](TCircuit &c, TOmgeving &o) {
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
                        c.NhorizontalAir = 4;
                        c.NverticalAir = 1;
                    },
                    true, false, "Aantal horizontale circuits te groot: 4, maximaal 3; "},
        CircuitCase{"GroupSpacingRepaired",
                    [](TCircuit &c, TOmgeving &o) {
                        SingleCore(c);
                        InAir(o);
                        c.ConfigAir = caGroups;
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
                        c.ShorizontalAir = 100;
                        c.SverticalAir = 100;
                    },
                    false, false, "Vertitale afstand te klein: 100, minimaal 110; "},
        CircuitCase{"ThickCableAgainstTheWall",
                    [](TCircuit &c, TOmgeving &o) {
                        InAir(o);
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
                        o.ThetaX_Gedeeltelijk = 90;
                        c.ThetaCondMax = 90;
                    },
                    false, false, "Kritische isotherm te groot: 90, moet kleiner zijn dan 90; "},
        CircuitCase{"DryingBelowTheMaximum",
                    [](TCircuit &c, TOmgeving &o) {
                        o.Lay = lBurriedPartialDrying;
                        o.ThetaX_Gedeeltelijk = 50;
                        c.ThetaCondMax = 90;
                    },
                    false, true, ""},
        CircuitCase{"OwnResistanceWithoutCrossSection",
                    [](TCircuit &c, TOmgeving &) {
                        c.Kabeltype->A_cond = 0;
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
        auto net = NieuwNetwerk();
        auto c = CreateCircuit(nullptr);
        CopyCircuit(*circuit, *c, false);
        TOmgeving &o = *net->Omgeving;
        o.Lay = lBurriedNoDrying;
        row.change(*c, o);
        std::string r;
        EXPECT_TRUE(CheckCircuit(c.get(), o, ckVanCircuit, r, true)) << r;
        std::string phrases;
        EXPECT_FALSE(CheckCircuitVoorBerekening(*c, o, phrases));
        EXPECT_EQ(phrases, row.phrases);
        EXPECT_FALSE(CheckCircuit(c.get(), o, ckVanCircuit, r, false));
        EXPECT_TRUE(r.ends_with(row.phrases)) << r;
    }

    // Heat sources and measuring points have nothing of this kind.
    auto source = CreateCircuit(nullptr);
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
    ASSERT_TRUE(IsWarmtebron(*source));
    EXPECT_TRUE(CheckCircuitVoorBerekening(*source, *omgeving, phrases)) << phrases;
    source->bWarmteBronWarmte = false;
    source->WarmteBronTemp = 1e308;
    EXPECT_FALSE(CheckCircuitVoorBerekening(*source, *omgeving, phrases));
    EXPECT_EQ(phrases, "Temperatuur te groot: 1E+308, maximaal 1000; ");
}

TEST_F(CircuitCheckTest, TwoConductorsKeepTheirArrangement)
{
    circuit->Kabeltype->n_cond = 2;
    circuit->CableConfig = cSingleFlat;
    EXPECT_FALSE(Check(false));
    EXPECT_EQ(circuit->CableConfig, cSingleFlat);
}

TEST_F(CircuitCheckTest, RepairedDepthMovesThePhasesAlong)
{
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
    circuit->Notitie = "eerder";
    circuit->Buis.CablesInOneDuct = true;
    EXPECT_TRUE(Check(true));
    EXPECT_FALSE(circuit->Buis.CablesInOneDuct);
    EXPECT_EQ(circuit->Notitie, "eerder\r\nAanpassing van Kabels in één buis: True --> False");
}

TEST_F(CircuitCheckTest, ConfigurationInAirSetsTheGrid)
{
    InAir(*omgeving);
    circuit->ConfigAir = ca2SpacedV;
    EXPECT_TRUE(Check(false));
    EXPECT_EQ(circuit->CableConfig, cThreeCore);
    EXPECT_EQ(circuit->NhorizontalAir, 1);
    EXPECT_EQ(circuit->NverticalAir, 2);
    EXPECT_EQ(circuit->ShorizontalAir, 0);
    EXPECT_EQ(circuit->SverticalAir, 200);

    SingleCore(*circuit);
    circuit->ConfigAir = ca3TouchingH;
    EXPECT_TRUE(Check(false));
    EXPECT_EQ(circuit->CableConfig, cSingleFlat);
    EXPECT_EQ(circuit->NhorizontalAir, 3);
    EXPECT_EQ(circuit->ShorizontalAir, 100);
}

TEST_F(CircuitCheckTest, OwnDuctsSetTheDiameterSeenOutside)
{
    circuit->Buis = {true, false, dmPVC, 160, 140};
    EXPECT_TRUE(Check(false));
    EXPECT_EQ(circuit->D_ext_ast, 160);
}

// The labels of the group chain speak the language of the rest of the message.
TEST_F(CircuitCheckTest, LabelsOfTheGroupChainAreTranslated)
{
    SetVertaler([](std::string_view, std::string_view text) {
        return text == "Aantal horizontale circuits" ? std::string("translated")
                                                     : std::string(text);
    });
    InAir(*omgeving);
    circuit->ConfigAir = caGroups;
    circuit->NhorizontalAir = 0;
    circuit->NverticalAir = 1;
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
    SetVertaler([&asked](std::string_view, std::string_view text) {
        ++asked;
        return std::string(text);
    });
    const bool checked = Check(false);
    const bool repaired = Check(true);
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

class PseudoCircuitCheckTest : public CircuitCheckTest {
protected:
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
    EXPECT_EQ(report, "Warmtebron: Aantal geleiders niet gelijk aan 0; ");
}

TEST_F(PseudoCircuitCheckTest, HeatSourceNeedsNoConductorResistance)
{
    circuit->WarmteBronWarmte = 40;
    EXPECT_TRUE(Check(false));
    EXPECT_EQ(report, "");
    EXPECT_EQ(circuit->WarmteBronWarmte, 40);
}

TEST_F(PseudoCircuitCheckTest, MeasuringPointDiameterIsRepairedAndLogged)
{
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
    EXPECT_TRUE(Check(false, ckMeetpunt));
    EXPECT_EQ(report, "");
    EXPECT_TRUE(circuit->bWarmteBronWarmte);
    EXPECT_EQ(circuit->WarmteBronWarmte, 0);
}

TEST_F(PseudoCircuitCheckTest, BothPseudoTestsEndWithTheMeasuringPointCheck)
{
    circuit->Naam = "warmtebron 1"; // a heat source by name, a measuring point without heat
    circuit->Depth[0] = 100;
    EXPECT_FALSE(Check(false));
    EXPECT_EQ(report, "Meetpunt: Diepte te klein: 100, minimaal 250; ");
}

TEST(CheckTakTest, DispatchByBranchKind)
{
    ScopedLocaleSettings locale{WithDecimalSeparator('.')};
    auto netwerk = NieuwNetwerk();
    auto line = CreateVerbinding(nullptr);
    line->Nr = 7;
    line->Naam = "kabel";
    std::string report = "ongewijzigd";
    EXPECT_TRUE(CheckTak(line.get(), *netwerk->Omgeving, report, false));
    EXPECT_EQ(report, "");

    report = "ongewijzigd";
    EXPECT_FALSE(CheckTak(nullptr, *netwerk->Omgeving, report, false));
    EXPECT_EQ(report, "ongewijzigd");

    auto circuit = CreateCircuit(nullptr); // n_cond 0, no names: a measuring point
    EXPECT_FALSE(CheckTak(circuit.get(), *netwerk->Omgeving, report, false));
    EXPECT_TRUE(report.starts_with("Meetpunt: ")) << report;

    EXPECT_FALSE(CheckCircuit(nullptr, *netwerk->Omgeving, 0, report, true));
    EXPECT_EQ(report, "Circuit niet toegekend; ");
    EXPECT_FALSE(CheckVerbinding(nullptr, report));
    EXPECT_EQ(report, "Verbinding niet toegekend; ");
}

// ---------------------------------------------------------------------------------------------
// The environment

class OmgevingCheckTest : public CheckTestBase {
protected:
    bool Check(bool repair) { return CheckOmgeving(omgeving, report, repair); }

    std::unique_ptr<TNetwerk> netwerk = NieuwNetwerk();
    TOmgeving *omgeving = netwerk->Omgeving.get();
    std::string report;
};

TEST_F(OmgevingCheckTest, TroughFillingFollowsTheLaying)
{
    omgeving->Lay = lSolar;
    omgeving->Geul.CableInTrough = true;
    omgeving->Geul.TroughFilling = tfSandFilled;
    EXPECT_FALSE(Check(false));
    EXPECT_EQ(report, "Omgeving: Geulvulling niet goed; ");
    EXPECT_EQ(omgeving->Geul.TroughFilling, tfSandFilled);

    EXPECT_TRUE(Check(true));
    EXPECT_EQ(report, "Omgeving: Geulvulling niet goed; ");
    EXPECT_EQ(omgeving->Geul.TroughFilling, tfUnFilled);

    omgeving->Lay = lBurriedPartialDrying;
    EXPECT_TRUE(Check(true));
    EXPECT_EQ(omgeving->Geul.TroughFilling, tfSandFilled);

    omgeving->Geul.TroughFilling = tfNone;
    EXPECT_TRUE(Check(false));
    EXPECT_EQ(report, "");
}

TEST_F(OmgevingCheckTest, DuctBankOnlyWhenBuried)
{
    omgeving->Buisbank.Aanwezig = true; // dimensions all 0
    for (TLay lay : {lNoSolar, lNone}) {
        omgeving->Lay = lay;
        for (bool repair : {false, true}) {
            EXPECT_FALSE(Check(repair));
            EXPECT_EQ(report, "Omgeving: Buisbank niet mogelijk.; ");
            EXPECT_EQ(omgeving->Buisbank.Y, 0);
        }
    }
}

TEST_F(OmgevingCheckTest, DuctBankDimensions)
{
    omgeving->Lay = lBurriedNoDrying;
    omgeving->Buisbank = {true, 100, 200000, 50, 1.0};
    EXPECT_FALSE(Check(false));
    EXPECT_EQ(report, "Omgeving: Buisbankdiepte te klein: 100, minimaal 250; ");

    EXPECT_TRUE(Check(true));
    EXPECT_EQ(omgeving->Buisbank.Y, 250);
    EXPECT_EQ(omgeving->Buisbank.Width, 100000);
    EXPECT_EQ(omgeving->Buisbank.Height, 100);

    EXPECT_FALSE(CheckOmgeving(nullptr, report, true));
    EXPECT_EQ(report, "Omgeving niet toegekend; ");
}

// Values no formula can use: refused without repair, kept with it (no repair rule exists for
// them) and reported by the checks of the calculation.
TEST_F(OmgevingCheckTest, ValuesNoCalculationCanUse)
{
    struct Row {
        const char *name;
        std::function<void(TOmgeving &)> change;
        std::string phrases;
        bool steadyState; // also refused by the steady-state calculation
    };
    const std::vector<Row> rows{
        {"negative ground resistivity", [](TOmgeving &o) { o.RhoGround = -1.0; },
         "Grondweerstand te klein: -1, moet groter zijn dan 0; ", true},
        {"no wet resistivity",
         [](TOmgeving &o) {
             o.Lay = lBurriedPartialDrying;
             o.RhoWet = 0.0;
         },
         "Grondweerstand van natte grond te klein: 0, moet groter zijn dan 0; ", true},
        {"no dry resistivity",
         [](TOmgeving &o) {
             o.Lay = lBurriedPartialDrying;
             o.RhoDry = 0.0;
         },
         "Grondweerstand van droge grond te klein: 0, moet groter zijn dan 0; ", true},
        {"isotherm at the ground temperature",
         [](TOmgeving &o) {
             o.Lay = lBurriedPartialDrying;
             o.ThetaX_Gedeeltelijk = 15.0;
         },
         "Kritische isotherm te klein: 15, moet groter zijn dan 15; ", true},
        {"trough filling",
         [](TOmgeving &o) {
             o.Geul.CableInTrough = true;
             o.Geul.RhoFilling = 0.0;
         },
         "Grondweerstand van het zand te klein: 0, moet groter zijn dan 0; ", true},
        {"duct bank",
         [](TOmgeving &o) {
             o.Buisbank = {true, 1000, 1000, 1000, -0.5};
         },
         "Thermische weerstand van de buisbank te klein: -0.5, moet groter zijn dan 0; ", true},
        {"negative frequency", [](TOmgeving &o) { o.freq = -50.0; },
         "Frequentie te klein: -50, moet groter zijn dan 0; ", true},
        {"no diffusivity", [](TOmgeving &o) { o.Warmtediffusiviteit = 0.0; },
         "Warmtediffusiviteit te klein: 0, moet groter zijn dan 0; ", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto net = NieuwNetwerk();
        TOmgeving &o = *net->Omgeving;
        o.Lay = lBurriedNoDrying;
        row.change(o);
        EXPECT_FALSE(CheckOmgeving(&o, report, false));
        EXPECT_EQ(report, "Omgeving: " + row.phrases);
        EXPECT_TRUE(CheckOmgeving(&o, report, true));
        std::string phrases;
        EXPECT_FALSE(CheckOmgevingWaarden(o, phrases));
        EXPECT_EQ(phrases, row.phrases);
        phrases.clear();
        EXPECT_EQ(CheckOmgevingVoorBerekening(o, phrases), !row.steadyState);
        EXPECT_EQ(phrases, row.steadyState ? row.phrases : "");
    }

    // Values of another laying are not the calculation's business; the frequency always is.
    auto net = NieuwNetwerk();
    TOmgeving &o = *net->Omgeving;
    o.Lay = lNoSolar;
    o.RhoGround = 0.0;
    o.RhoWet = 0.0;
    EXPECT_TRUE(CheckOmgeving(&o, report, false)) << report;
    o.freq = 0.0;
    EXPECT_FALSE(CheckOmgeving(&o, report, false));
    EXPECT_EQ(report, "Omgeving: Frequentie te klein: 0, moet groter zijn dan 0; ");
}

// ---------------------------------------------------------------------------------------------
// The other objects

using ObjectCheckTest = CheckTestBase;

TEST_F(ObjectCheckTest, SheetChain)
{
    TSheet sheet;
    std::string report;
    EXPECT_FALSE(CheckSheet(&sheet, report, true)); // number 0: the name is not tested
    EXPECT_EQ(report, "Blad  [0]: Nr te klein: 0, minimaal 1; ");
    EXPECT_EQ(sheet.Naam, "");

    sheet.Nr = 1;
    EXPECT_FALSE(CheckSheet(&sheet, report, false));
    EXPECT_EQ(report, "Blad  [1]: Naam is leeg; ");
    EXPECT_TRUE(CheckSheet(&sheet, report, true));
    EXPECT_EQ(sheet.Naam.size(), 6u);

    sheet.Naam = "o'neill";
    EXPECT_FALSE(CheckSheet(&sheet, report, false));
    EXPECT_EQ(report, "Blad o'neill [1]: Naam bevat quote(s); ");
}

TEST_F(ObjectCheckTest, LoadBehaviourShares)
{
    TGedrag gedrag;
    gedrag.Nr = 3;
    gedrag.Naam = "Piek";
    gedrag.ConstP = 120;
    std::string report;
    EXPECT_FALSE(CheckGedrag(&gedrag, report, false));
    EXPECT_EQ(report, "Belastingsgedrag Piek [3]: Const.P te groot: 120, maximaal 100; ");
    EXPECT_TRUE(CheckGedrag(&gedrag, report, true));
    EXPECT_EQ(gedrag.ConstP, 100);

    gedrag.Nr = 1000;
    EXPECT_FALSE(CheckGedrag(&gedrag, report, true)); // numbers are never repaired
    EXPECT_EQ(report, "Belastingsgedrag Piek [1000]: Nr te groot: 1000, maximaal 999; ");
}

TEST_F(ObjectCheckTest, GrowthSweepReportsEveryValue)
{
    TGroei groei;
    groei.Nr = 0;
    groei.Naam = "Stad";
    for (int i = 0; i <= 30; ++i) {
        groei.Schaling[i] = 1.0;
    }
    groei.Schaling[5] = 12;
    groei.Groei[7] = -150;
    std::string report;
    EXPECT_FALSE(CheckGroei(&groei, report, false, false));
    EXPECT_EQ(report, "Belastinggroei Stad [0]: Nr te klein: 0, minimaal 1; "
                      "Schaling5 te groot: 12, maximaal 10; Groei7 te klein: -150, minimaal -99; ");

    groei.Nr = 1;
    EXPECT_TRUE(CheckGroei(&groei, report, true, true));
    EXPECT_EQ(report, "");
    EXPECT_EQ(groei.Schaling[5], 10);
    EXPECT_EQ(groei.Groei[7], -99);
}

TEST_F(ObjectCheckTest, ProfileKinds)
{
    struct Case {
        std::int16_t soort;
        bool expected;
        std::string phrases;
    };
    const std::vector<Case> cases{
        {-24, true, ""},
        {-289, true, ""},
        {-865, true, ""},
        {-3456, true, ""},
        {0, true, ""},
        {250, true, ""},
        {-25, false, "Onbekend soort; "},
        {-864, true, ""},
        {251, false, "Soort te groot: 251, maximaal 250; "},
        {-5000, false, "Soort te klein: -5000, minimaal -3456; Onbekend soort; "},
    };
    auto patroon = CreatePatroon(nullptr);
    patroon->Nr = 2;
    patroon->Naam = "Winter";
    for (const Case &c : cases) {
        patroon->PatroonType->Soort = c.soort;
        std::string report;
        EXPECT_EQ(CheckPatroon(patroon.get(), report, false, true), c.expected) << c.soort;
        EXPECT_EQ(report, c.phrases) << c.soort;
    }

    patroon->PatroonType->Soort = 24;
    patroon->PatroonType->Naam = "dag's";
    std::string report;
    EXPECT_FALSE(CheckPatroon(patroon.get(), report, false, false));
    EXPECT_EQ(report, "Profiel Winter [2]: Profieltype bevat quote(s); ");
}

TEST(ProfileKindValues, FiveMinuteLayoutsLieOneBeyondTheirCount)
{
    const std::vector<std::pair<std::int32_t, std::int32_t>> cases{
        {0, 0},      {250, 250},  {-24, 24}, {-289, 288}, {-288, 288},
        {-865, 864}, {-864, 864}, {251, -1}, {-25, -1},   {-5000, -1},
    };
    for (const auto &[soort, waarden] : cases) {
        EXPECT_EQ(PatroonSoortAantalWaarden(soort), waarden) << soort;
        EXPECT_EQ(IsBekendPatroonSoort(soort), waarden >= 0) << soort;
    }
}

TEST_F(ObjectCheckTest, TextsDuctBanksAndLegends)
{
    auto tekst = CreateTekst(nullptr);
    tekst->Nr = 0;
    tekst->Tekst = {"", "   "};
    std::string report;
    EXPECT_FALSE(CheckTekst(tekst.get(), report, false));
    EXPECT_EQ(report, "Tekst [0]: Tekst leeg; ");
    tekst->Tekst = {"Noord"};
    EXPECT_FALSE(CheckTekst(tekst.get(), report, true));
    EXPECT_EQ(report, "Nr te klein: 0, minimaal 1; ");
    tekst->Nr = 10000;
    EXPECT_FALSE(CheckTekst(tekst.get(), report, false));
    EXPECT_EQ(report, "Tekst Noord [10000]: Nr te groot: 10000, maximaal 9999; ");
    tekst->Nr = 3;
    EXPECT_TRUE(CheckTekst(tekst.get(), report, false));
    EXPECT_EQ(report, "");

    auto buisbank = CreateBuisbank(nullptr);
    buisbank->Naam = "Zuid";
    EXPECT_FALSE(CheckBuisbank(buisbank.get(), report));
    EXPECT_EQ(report, "Buisbank Zuid [0]: Nr te klein: 0, minimaal 1; ");

    auto legenda = CreateLegenda(nullptr);
    legenda->Nr = 2;
    legenda->Rijen = 0;
    EXPECT_FALSE(CheckLegenda(legenda.get(), report, false, false));
    EXPECT_EQ(report, "Legenda [2]: Aantal rijen te klein: 0, minimaal 1; ");
    EXPECT_TRUE(CheckLegenda(legenda.get(), report, true, false));
    EXPECT_EQ(legenda->Rijen, 1);
    legenda->Kolommen = 12;
    EXPECT_TRUE(CheckLegenda(legenda.get(), report, true, false));
    EXPECT_EQ(legenda->Kolommen, 9);
}

TEST_F(ObjectCheckTest, MissingObjects)
{
    struct Case {
        std::function<bool(std::string &)> check;
        std::string report;
    };
    const std::vector<Case> cases{
        {[](std::string &r) { return CheckSheet(nullptr, r, true); }, "Blad niet toegekend; "},
        {[](std::string &r) { return CheckGedrag(nullptr, r, true); },
         "Belastingsgedrag niet toegekend; "},
        {[](std::string &r) { return CheckGroei(nullptr, r, true, true); },
         "Belastinggroei niet toegekend; "},
        {[](std::string &r) { return CheckPatroon(nullptr, r, true, true); },
         "Profiel niet toegekend; "},
        {[](std::string &r) { return CheckTekst(nullptr, r, true); }, "Tekst niet toegekend; "},
        {[](std::string &r) { return CheckBuisbank(nullptr, r); }, "Buisbank niet toegekend; "},
        {[](std::string &r) { return CheckLegenda(nullptr, r, true, true); },
         "Legenda niet toegekend; "},
    };
    for (const Case &c : cases) {
        std::string report = "eerder";
        EXPECT_FALSE(c.check(report));
        EXPECT_EQ(report, c.report);
    }
}

// ---------------------------------------------------------------------------------------------
// Overlapping circuits

TEST(OverlapTest, EachPairOnceInListOrderDeletedLeftOut)
{
    auto netwerk = NieuwNetwerk();
    netwerk->Omgeving->Lay = lBurriedNoDrying;
    TSheet sheet;
    auto add = [&](std::uint8_t soort, const std::string &naam, double x, bool deleted) {
        auto tak = CreateTak(netwerk.get(), soort);
        tak->Naam = naam;
        AddTakPresentatie(*tak, &sheet)->Deleted = deleted;
        if (auto *c = dynamic_cast<TCircuit *>(tak.get())) {
            c->Kabeltype->n_cond = 3;
            c->Kabeltype->D_ext = 100;
            c->Xpos[0] = x;
            c->Depth[0] = 1000;
        }
        netwerk->TakLijst.push_back(std::move(tak));
    };
    add(tsCircuit, "P", 0, false);
    add(tsVerbinding, "L", 0, false);
    add(tsCircuit, "Q", 50, false);
    add(tsCircuit, "D", 0, true);
    add(tsCircuit, "R", 20, false);
    add(tsCircuit, "Ver", 5000, false);

    TStringList lines{"eerder"};
    FindOverlappingCircuits(*netwerk, lines);
    const TStringList expected{
        "eerder",
        "Circuit P [1] overlapt met Circuit Q [2]",
        "Circuit P [1] overlapt met Circuit R [4]",
        "Circuit Q [2] overlapt met Circuit R [4]",
    };
    EXPECT_EQ(lines, expected);

    // A circuit too large for drawing units is passed over; the other pairs are still listed.
    add(tsCircuit, "Reus", 0, false);
    static_cast<TCircuit &>(*netwerk->TakLijst.back()).Kabeltype->D_ext = 1E300;
    lines = {"eerder"};
    EXPECT_NO_THROW(FindOverlappingCircuits(*netwerk, lines));
    EXPECT_EQ(lines, expected);
}

// Two three-core circuits of 68.3 mm whose stored X lie one diameter apart: buried they touch
// and are named (noun, name and number, nothing more); in air, in a trough too, they have no
// place of their own (both are drawn on the one support of the location), so nothing is said.
struct OverlapLayingCase {
    const char *name;
    TLay lay;
    bool trough;
    bool named;
};

void PrintTo(const OverlapLayingCase &c, std::ostream *out)
{
    *out << c.name;
}

class OverlapByLaying : public ::testing::TestWithParam<OverlapLayingCase> {};

TEST_P(OverlapByLaying, OnlyCircuitsWithAPlaceOfTheirOwnAreCompared)
{
    auto netwerk = NieuwNetwerk();
    netwerk->Omgeving->Lay = GetParam().lay;
    netwerk->Omgeving->Geul.CableInTrough = GetParam().trough;
    TSheet sheet;
    for (const auto &[naam, x] : {std::pair{"Links", 0.0}, std::pair{"Rechts", 68.3}}) {
        auto tak = CreateTak(netwerk.get(), tsCircuit);
        tak->Naam = naam;
        AddTakPresentatie(*tak, &sheet);
        auto &c = static_cast<TCircuit &>(*tak);
        c.Kabeltype->n_cond = 3;
        c.Kabeltype->D_ext = 68.3;
        c.D_ext_ast = 68.3;
        c.CableConfig = cThreeCore;
        c.ConfigAir = caSingle;
        c.Xpos[0] = x;
        c.Depth[0] = 1000;
        netwerk->TakLijst.push_back(std::move(tak));
    }

    TStringList lines;
    const std::size_t count = FindOverlappingCircuits(*netwerk, lines);
    if (GetParam().named) {
        EXPECT_EQ(count, 1u);
        EXPECT_EQ(lines, TStringList{"Circuit Links [1] overlapt met Circuit Rechts [2]"});
    } else {
        EXPECT_EQ(count, 0u);
        EXPECT_EQ(lines, TStringList{});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layings, OverlapByLaying,
    ::testing::Values(OverlapLayingCase{"Buried", lBurriedNoDrying, false, true},
                      OverlapLayingCase{"BuriedMayDry", lBurriedPartialDrying, false, true},
                      OverlapLayingCase{"LayingNotChosen", lNone, false, true},
                      OverlapLayingCase{"AirNoSun", lNoSolar, false, false},
                      OverlapLayingCase{"AirSun", lSolar, false, false},
                      OverlapLayingCase{"TroughInAir", lNoSolar, true, false}),
    [](const ::testing::TestParamInfo<OverlapLayingCase> &info) { return info.param.name; });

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

// The search as it first was: every pair of circuits in list order, both rectangles worked out
// anew for each pair. The faster search must give the same lines.
TStringList OverlapsPairByPair(const TNetwerk &netwerk)
{
    TStringList lines;
    if (IsOmgevingInAir(*netwerk.Omgeving)) {
        return lines; // circuits in air have no place of their own
    }
    const auto &taks = netwerk.TakLijst;
    for (std::size_t i = 0; i + 1 < taks.size(); ++i) {
        for (std::size_t j = i + 1; j < taks.size(); ++j) {
            if (IsTakDeleted(*taks[i]) || IsTakDeleted(*taks[j])) {
                continue;
            }
            bool overlap = false;
            try {
                overlap = CircuitsOverlap(*netwerk.Omgeving, taks[i].get(), taks[j].get());
            } catch (const IntOverflowError &) {
            } catch (const RangeError &) {
            }
            if (overlap) {
                lines.push_back(DescribeObjectFlags(taks[i].get(), dfNoun | dfNaam | dfNr, true) +
                                " overlapt met " +
                                DescribeObjectFlags(taks[j].get(), dfNoun | dfNaam | dfNr, true));
            }
        }
    }
    return lines;
}

// Random locations crowded enough that many circuits overlap: three-core and single-core cables
// (trefoil, flat, in ducts), lines, deleted circuits, a circuit too large for drawing units and
// ones with a negative diameter, whose rectangles are turned inside out.
TEST(OverlapTest, SameLinesAsPairByPairOnRandomLocations)
{
    std::mt19937 rng(20240611);
    auto uniform = [&rng](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng);
    };
    auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    const TLay lays[] = {lBurriedNoDrying, lNoSolar, lNone};
    for (int round = 0; round < 60; ++round) {
        auto netwerk = NieuwNetwerk();
        netwerk->Omgeving->Lay = lays[round % 3];
        TSheet sheet;
        const int count = 1 + pick(round < 50 ? 120 : 400);
        const double spread = uniform(200, 20000);
        for (int k = 0; k < count; ++k) {
            const bool line = pick(12) == 0;
            auto tak = CreateTak(netwerk.get(), line ? tsVerbinding : tsCircuit);
            tak->Naam = "C" + std::to_string(k);
            tak->Nr = k + 1;
            AddTakPresentatie(*tak, &sheet)->Deleted = pick(10) == 0;
            if (auto *c = dynamic_cast<TCircuit *>(tak.get())) {
                const bool threeCore = pick(2) == 0;
                c->Kabeltype->n_cond = threeCore ? 3 : 1;
                c->Kabeltype->D_ext = pick(15) == 0 ? -uniform(10, 100) : uniform(20, 150);
                c->CableConfig = threeCore      ? cThreeCore
                                 : pick(2) == 0 ? cSingleTrefoil
                                                : cSingleFlat;
                c->ConfigAir = pick(2) == 0 ? ca3TouchingH : ca2SpacedV;
                c->Distance = uniform(0, 300);
                c->Xpos[0] = uniform(-spread, spread);
                c->Depth[0] = uniform(500, 500 + spread / 4);
                if (pick(3) == 0) {
                    c->Buis.CableInDuct = true;
                    c->Buis.DductInt = c->Kabeltype->D_ext + 10;
                    c->Buis.DductExt = c->Kabeltype->D_ext + 30;
                }
                if (pick(40) == 0) {
                    c->Kabeltype->D_ext = 1E300;
                }
            }
            netwerk->TakLijst.push_back(std::move(tak));
        }
        const TStringList expected = OverlapsPairByPair(*netwerk);

        TStringList lines{"eerder"};
        EXPECT_EQ(FindOverlappingCircuits(*netwerk, lines), expected.size());
        lines.erase(lines.begin());
        ASSERT_EQ(lines, expected) << "round " << round;

        // Fewer lines: the first ones of the same order, and still the count of all pairs.
        for (const std::size_t most : {std::size_t{0}, std::size_t{1}, std::size_t{7}}) {
            TStringList first;
            EXPECT_EQ(FindOverlappingCircuits(*netwerk, first, most), expected.size());
            const TStringList head(
                expected.begin(),
                expected.begin() + static_cast<std::ptrdiff_t>(std::min(most, expected.size())));
            EXPECT_EQ(first, head) << "round " << round << ", at most " << most;
        }
    }
}

} // namespace
} // namespace kelvo
