// Circuits left without a result, as the real main window tells them: a circuit refused for its
// current leaves the good one beside it without a result, and a box names it; a held current past
// its limit is named with its excess in the warning box.

#include "editing/locationcontroller.h"
#include "locationwindow/fnetwerk.h"
#include "mainwindowscripts.h"
#include "safetynet.h"
#include "screenshot.h"
#include "shell/fzelmar.h"
#include "shell/netwerkformwindow.h"
#include "shell/ribbonbar.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

#include <QTest>

namespace kelvo {
namespace {

using namespace testutil;

std::string DataFile(const char *name)
{
    return std::string(KELVO_TEST_DATA_DIR) + "/rating/" + name;
}

template <typename Boxes> std::string AllBoxes(const Boxes &boxes)
{
    std::string text;
    for (const auto &box : boxes) {
        text += box.Text + "\n";
    }
    return text;
}

class UnratedCircuits : public MainWindowScripts {};

TEST_F(UnratedCircuits, TheGoodCircuitBesideARefusedOneIsNamed)
{
    NetwerkformWindow *location = nullptr;
    LocationController &c = OpenLocation(DataFile("absurd_current_beside_good.kln"), location);
    messages.Boxes.clear();
    ASSERT_NO_FATAL_FAILURE(
        ClickCalculation(c, "Button123", [&] { return messages.Boxes.size() >= 2; }));
    SaveScreenshot(*window, QStringLiteral("programma_geweigerd_naast_gewoon"));
    const std::string said = AllBoxes(messages.Boxes);
    EXPECT_NE(said.find("Geen geldige uitkomst voor Absurd:"), std::string::npos) << said;
    EXPECT_NE(said.find("Geen geldige uitkomst voor Gewoon: ze worden samen berekend met Absurd, "
                        "waarvoor geen geldige uitkomst is."),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find("berekend alsof"), std::string::npos) << said;
    for (const TCircuit *circuit : c.Netwerk->Omgeving->CircuitList) {
        EXPECT_EQ(circuit->Results, nullptr) << circuit->Naam;
    }
}

TEST_F(UnratedCircuits, AHeldCurrentPastItsLimitIsNamedWithItsExcess)
{
    NetwerkformWindow *location = nullptr;
    LocationController &c = OpenLocation(DataFile("held_over_limit.kln"), location);
    messages.Boxes.clear();
    ASSERT_NO_FATAL_FAILURE(
        ClickCalculation(c, "Button124", [&] { return !messages.Boxes.empty(); }));
    SaveScreenshot(*window, QStringLiteral("programma_vastgehouden_boven_grens"));
    ASSERT_EQ(messages.Boxes.size(), 1u) << AllBoxes(messages.Boxes);
    EXPECT_EQ(messages.Boxes[0].Type, MsgDlgType::Warning);
    const std::string &text = messages.Boxes[0].Text;
    EXPECT_EQ(text.rfind("Vast: vastgehouden op 600", 0), 0u) << text;
    EXPECT_NE(text.find("boven de toelaatbare 90 °C."), std::string::npos) << text;
    EXPECT_EQ(c.NetwerkMode, nmResult);
}

} // namespace
} // namespace kelvo
