// What a calculation that gives no sound result says in the real main window: Temperature or
// Maximum current clicked on the ribbon's Calculate tab, on locations that must fail or warn,
// shows the solver's reason in an error box (and leaves the window in edit mode, every circuit
// without a result), or the warning of a calculation that succeeded: a locked current that
// equally loaded circuits do not keep, a heat source held at its temperature that takes heat in,
// a measuring point within a cable, a spare circuit in air; and locations that once failed or
// came out wrong show their results without a word.

#include "editing/locationcontroller.h"
#include "locationwindow/fnetwerk.h"
#include "mainwindowscripts.h"
#include "ribbon/ribbonbar.h"
#include "safetynet.h"
#include "screenshot.h"
#include "shell/fzelmar.h"
#include "shell/netwerkformwindow.h"

#include <gtest/gtest.h>
#include <string>

#include <QTest>

namespace kelvo {
namespace {

using namespace testutil;

struct MessageRow {
    std::string name;
    std::string file;    // in tests/data/rating
    const char *button;  // "Button123" Temperature, "Button124" Maximum current
    bool succeeds;       // the window then shows the results
    MsgDlgType type;     // of the one box shown
    std::string message; // its text
};

class CalculationMessages : public MainWindowScripts,
                            public ::testing::WithParamInterface<MessageRow> {};

TEST_P(CalculationMessages, AreShownInTheirBox)
{
    const MessageRow &row = GetParam();
    NetwerkformWindow *location = nullptr;
    LocationController &c =
        OpenLocation(std::string(KELVO_TEST_DATA_DIR) + "/rating/" + row.file, location);
    ASSERT_NE(location, nullptr);
    // What opening showed (a measuring point within a cable counts as overlapping it) is not the
    // calculation's.
    messages.Boxes.clear();
    ASSERT_NO_FATAL_FAILURE(
        ClickCalculation(c, row.button, [&] { return !messages.Boxes.empty(); }));

    // A failure may leave others without a result: a second box names them.
    ASSERT_FALSE(messages.Boxes.empty());
    EXPECT_EQ(messages.Boxes.size(), row.succeeds ? 1u : messages.Boxes.size());
    for (std::size_t i = 1; i < messages.Boxes.size(); ++i) {
        EXPECT_EQ(messages.Boxes[i].Text.rfind("Geen geldige uitkomst voor ", 0), 0u)
            << messages.Boxes[i].Text;
    }
    EXPECT_EQ(messages.Boxes[0].Text, row.message);
    EXPECT_EQ(messages.Boxes[0].Type, row.type);
    EXPECT_EQ(c.NetwerkMode == nmResult, row.succeeds);
    const TBerekening kind = std::string(row.button) == "Button123" ? bTemp : bStroom;
    EXPECT_EQ(c.Netwerk->Resultaten.contains(kind), row.succeeds);
    if (!row.succeeds) {
        // No circuit keeps a number that the views, labels and reports could show as a result.
        for (const TCircuit *circuit : c.Netwerk->Omgeving->CircuitList) {
            EXPECT_EQ(circuit->Results, nullptr) << circuit->Naam;
            EXPECT_FALSE(circuit->Resultaten.contains(kind)) << circuit->Naam;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CalculationMessages,
    ::testing::Values(
        MessageRow{"LayingNotChosenTemperature", "refused/laying_not_chosen.kln", "Button123",
                   false, MsgDlgType::Error,
                   "Geen geldige uitkomst voor Omgeving: de ligging is niet gekozen."},
        MessageRow{"LayingNotChosenMaximumCurrent", "refused/laying_not_chosen.kln", "Button124",
                   false, MsgDlgType::Error,
                   "Geen geldige uitkomst voor Omgeving: de ligging is niet gekozen."},
        MessageRow{"Runaway", "refused/runaway_at_current.kln", "Button123", false,
                   MsgDlgType::Error,
                   "Geen geldige uitkomst voor Overbelast: de geleidertemperatuur loopt weg (meer "
                   "dan 500 K boven de omgeving): bij deze stroom is er geen evenwicht."},
        MessageRow{"RunawayBesideAHeldHeatSource", "refused/runaway_beside_held_heat_source.kln",
                   "Button123", false, MsgDlgType::Error,
                   "Geen geldige uitkomst voor Overbelast en Naast: de "
                   "geleidertemperatuur loopt weg (meer dan 500 K boven de omgeving): bij deze "
                   "stroom is er geen evenwicht."},
        MessageRow{"RunawayOfThreeCoreCables", "refused/runaway_three_core_side_by_side.kln",
                   "Button123", false, MsgDlgType::Error,
                   "Geen geldige uitkomst voor West en Oost: de geleidertemperatuur loopt "
                   "weg (meer dan 500 K boven de omgeving): bij deze stroom is er geen evenwicht."},
        MessageRow{"NoCurrentBesideAHotSource", "refused/hot_source_equally_loaded.kln",
                   "Button124", false, MsgDlgType::Error,
                   "Geen geldige uitkomst voor West en Oost: geen toelaatbare stroom: ook "
                   "zonder belasting wordt een temperatuurgrens overschreden."},
        MessageRow{"LockedCurrentOfEquallyLoadedCircuits", "locked_equally_loaded.kln", "Button124",
                   true, MsgDlgType::Warning,
                   "Vergrendeld: vergrendelde stroom niet gebruikt: gelijkbelaste circuits "
                   "krijgen samen één stroom."},
        MessageRow{"HeldHeatSourceTakingHeatIn", "held_source_taking_heat_in.kln", "Button123",
                   true, MsgDlgType::Warning,
                   "Circuit Koelbron [3]: wordt op 20.0 °C gehouden en neemt daarvoor 37.0 W/m "
                   "warmte op uit een warmere omgeving."},
        MessageRow{"MeasuringPointInACable", "measuring_point_in_cable.kln", "Button123", true,
                   MsgDlgType::Warning,
                   "Circuit Meetpunt [2] ligt binnen Circuit Voeding wijk Noord [1]: meet de "
                   "temperatuur aan het oppervlak ervan."},
        MessageRow{"MeasuringPointInsideAHeldSourceInDryingGround",
                   "point_inside_held_source_drying.kln", "Button123", true, MsgDlgType::Warning,
                   "Circuit MPin [4] ligt binnen Circuit HS [1]: meet de temperatuur aan het "
                   "oppervlak ervan."},
        MessageRow{"FlatPairBesideAThirdCircuit", "flat_pair_beside_a_third.kln", "Button124", true,
                   MsgDlgType::Warning,
                   "A: wervelstroomverliezen aan de veilige kant genomen, de grootste met en "
                   "zonder de correctie voor twee vlakke circuits naast elkaar; die correctie "
                   "geldt voor twee circuits op één rij zonder andere stroom dichtbij, en hier "
                   "ligt ook dichtbij: C.\nB: wervelstroomverliezen aan de veilige kant genomen, "
                   "de grootste met en zonder de correctie voor twee vlakke circuits naast elkaar; "
                   "die correctie geldt voor twee circuits op één rij zonder andere stroom "
                   "dichtbij, en hier ligt ook dichtbij: C."},
        MessageRow{"SpareCircuitInAir", "spare_circuit_in_air.kln", "Button123", true,
                   MsgDlgType::Warning,
                   "Circuit Reserve [2]: geeft geen warmte af en is berekend zonder de warmte van "
                   "de andere circuits in de lucht."}),
    [](const auto &info) { return info.param.name; });

// Locations once refused, or rated wrongly, give their result without a message box: partial
// drying around ducts that stay below the critical isotherm (the moist result) or pass it, touching
// cables with partial drying, and a pipe-type cable, whose pipe lies under its coating.
struct ResultRow {
    std::string name;
    std::string file;   // in tests/data/rating
    const char *button; // "Button123" Temperature, "Button124" Maximum current
    double current;     // the circuit's current afterwards, A
    double conductor;   // ThetaCond[0], degC
    double duct;        // ThetaDuct[0] (the pipe of a pipe-type cable), degC
    double serving;     // ThetaServ[0], degC
};

class CalculationResults : public MainWindowScripts,
                           public ::testing::WithParamInterface<ResultRow> {};

TEST_P(CalculationResults, AreShownWithoutAMessage)
{
    const ResultRow &row = GetParam();
    NetwerkformWindow *location = nullptr;
    LocationController &c =
        OpenLocation(std::string(KELVO_TEST_DATA_DIR) + "/rating/" + row.file, location);
    ASSERT_NE(location, nullptr);
    const TBerekening kind = std::string(row.button) == "Button123" ? bTemp : bStroom;
    ASSERT_NO_FATAL_FAILURE(
        ClickCalculation(c, row.button, [&] { return c.Netwerk->Resultaten.contains(kind); }));
    EXPECT_TRUE(messages.Boxes.empty()) << messages.Boxes.front().Text;
    EXPECT_EQ(c.NetwerkMode, nmResult);
    const TCircuit *circuit = nullptr;
    for (const auto &tak : c.Netwerk->TakLijst) {
        if (const auto *k = dynamic_cast<const TCircuit *>(tak.get())) {
            circuit = k;
        }
    }
    ASSERT_NE(circuit, nullptr);
    // Within what the solver settles to (0.001 K in its iterations).
    EXPECT_NEAR(circuit->Current_runtime, row.current, 0.02);
    EXPECT_NEAR(circuit->ThetaCond[0], row.conductor, 0.01);
    EXPECT_NEAR(circuit->ThetaDuct[0], row.duct, 0.01);
    EXPECT_NEAR(circuit->ThetaServ[0], row.serving, 0.01);
    SaveScreenshot(*window, QString::fromStdString("berekening_" + row.name));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CalculationResults,
    ::testing::Values(ResultRow{"DuctsBelowTheIsotherm", "refused/partial_drying_flat_ducts.kln",
                                "Button123", 300.0, 52.256, 36.631, 47.097},
                      ResultRow{"DuctsDryTheGround", "refused/partial_drying_flat_ducts.kln",
                                "Button124", 379.708, 90.0, 64.378, 80.679},
                      ResultRow{"PartialDryingInVeryMoistSoil",
                                "refused/partial_drying_duct_below_isotherm.kln", "Button123",
                                350.0, 49.088, 26.887, 43.417},
                      ResultRow{"TouchingCablesWithPartialDrying",
                                "refused/partial_drying_flat_touching.kln", "Button124", 385.346,
                                90.0, 0.0, 80.552},
                      ResultRow{"PipeTypeCable", "refused/pipe_type_oil_pressure.kln", "Button124",
                                779.279, 90.0, 68.816, 66.265}),
    [](const auto &info) { return info.param.name; });

} // namespace
} // namespace kelvo
