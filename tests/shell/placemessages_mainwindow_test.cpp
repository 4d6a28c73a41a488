// What the real main window tells about circuits the calculation cannot take as they lie: a
// circuit the reader moved onto another (a warning box after opening, and after the temperature
// calculation one that names the overlapping pair), and circuits lying together in air whose
// arrangement leaves that out (an error box, and no results).

#include "editing/locationcontroller.h"
#include "locationwindow/fnetwerk.h"
#include "mainwindowscripts.h"
#include "safetynet.h"
#include "screenshot.h"
#include "shell/fzelmar.h"
#include "shell/netwerkformwindow.h"
#include "shell/ribbonbar.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

#include <QTest>

namespace kelvo {
namespace {

using namespace testutil;

class CircuitPlaceMessages : public MainWindowScripts {
protected:
    LocationController &Open(const std::string &file) { return OpenLocation(file, location); }
    // The boxes shown since `from` whose text holds `part`.
    std::vector<ScriptedMessages::Box> BoxesWith(std::size_t from, const std::string &part) const
    {
        std::vector<ScriptedMessages::Box> found;
        for (std::size_t i = from; i < messages.Boxes.size(); ++i) {
            if (messages.Boxes[i].Text.find(part) != std::string::npos) {
                found.push_back(messages.Boxes[i]);
            }
        }
        return found;
    }

    NetwerkformWindow *location = nullptr;
};

TEST_F(CircuitPlaceMessages, ACircuitMovedOntoAnotherIsToldAndHeatedAsTouching)
{
    LocationController &c =
        Open(KELVO_TEST_DATA_DIR "/locationfile/k24/moved_onto_another_circuit.kln");
    const auto moved = BoxesWith(0, "Circuit Uitstekend [2]: verplaatst van (X 400, diepte 1200) "
                                    "naar (X 0, diepte 1200); overlapt nu met Circuit Bestaand "
                                    "[1].");
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].Type, MsgDlgType::Warning);

    const std::size_t before = messages.Boxes.size();
    ASSERT_NO_FATAL_FAILURE(ClickCalculation(c, "Button123"));
    ASSERT_TRUE(c.Netwerk->Resultaten.contains(bTemp));
    EXPECT_EQ(c.NetwerkMode, nmResult);
    const auto overlap = BoxesWith(before, "Circuit Bestaand [1] overlapt met Circuit Uitstekend "
                                           "[2]: berekend alsof de kabels elkaar raken.");
    ASSERT_EQ(overlap.size(), 1u);
    EXPECT_EQ(overlap[0].Type, MsgDlgType::Warning);
    // As two cables side by side (69.2 degC each); alone each would be at 47.5 degC.
    const auto &taks = c.Netwerk->TakLijst;
    ASSERT_EQ(taks.size(), 2u);
    const auto &a = static_cast<const TCircuit &>(*taks[0]);
    const auto &b = static_cast<const TCircuit &>(*taks[1]);
    EXPECT_NEAR(a.ThetaCond[0], 69.207, 0.001);
    EXPECT_NEAR(b.ThetaCond[0], a.ThetaCond[0], 1e-3);
    SaveScreenshot(*window, QStringLiteral("programma_verplaatst_circuit_resultaat"));
}

TEST_F(CircuitPlaceMessages, CircuitsLyingTogetherInAirAreRefusedWithTheReason)
{
    LocationController &c =
        Open(KELVO_TEST_DATA_DIR "/rating/refused/air_circuits_lying_together.kln");
    // Circuits in air have no place of their own: opening the location says nothing of overlaps.
    EXPECT_TRUE(BoxesWith(0, "overlapt met").empty());
    const std::size_t before = messages.Boxes.size();
    ASSERT_NO_FATAL_FAILURE(ClickCalculation(c, "Button123"));
    const auto refused = BoxesWith(before, "Geen geldige uitkomst voor Links en nog 1 circuit: de "
                                           "circuits liggen samen in de lucht en verwarmen "
                                           "elkaar");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].Type, MsgDlgType::Error);
    EXPECT_FALSE(c.Netwerk->Resultaten.contains(bTemp));
    EXPECT_EQ(c.NetwerkMode, nmEdit);
    for (const auto &tak : c.Netwerk->TakLijst) {
        EXPECT_EQ(static_cast<const TCircuit &>(*tak).Results, nullptr) << tak->Naam;
    }
}

} // namespace
} // namespace kelvo
