// What the heat map command of the real main window tells: "Heatmap - band" chosen from the menu
// of the ribbon's heat-map button. The map begins with the temperature calculation that the
// command runs after it, so whatever that calculation says is said once, a refusal as a warning.

#include "editing/locationcontroller.h"
#include "locationwindow/fnetwerk.h"
#include "mainwindowscripts.h"
#include "ribbon/ribbonbar.h"
#include "safetynet.h"
#include "shell/fzelmar.h"
#include "shell/netwerkformwindow.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

#include <QTest>

namespace kelvo {
namespace {

using namespace testutil;

struct HeatmapMessageRow {
    std::string name;
    std::string file; // in tests/data
    bool succeeds;    // the window then shows the results and the map
    MsgDlgType type;  // of the box that tells the line
    std::string line; // told exactly once
};

void PrintTo(const HeatmapMessageRow &row, std::ostream *os)
{
    *os << row.name;
}

class HeatmapMessages : public MainWindowScripts,
                        public ::testing::WithParamInterface<HeatmapMessageRow> {
protected:
    // How often the line stands in the boxes shown, and the type of the last box holding it.
    int Told(const std::string &line, MsgDlgType &type) const
    {
        int count = 0;
        for (const auto &box : messages.Boxes) {
            for (std::size_t at = box.Text.find(line); at != std::string::npos;
                 at = box.Text.find(line, at + line.size())) {
                ++count;
                type = box.Type;
            }
        }
        return count;
    }
    NetwerkformWindow *location = nullptr;
};

TEST_P(HeatmapMessages, AreToldOnce)
{
    const HeatmapMessageRow &row = GetParam();
    LocationController &c =
        OpenLocation(std::string(KELVO_TEST_DATA_DIR) + "/" + row.file, location);
    const std::size_t before = messages.Boxes.size();
    messages.Boxes.erase(messages.Boxes.begin(),
                         messages.Boxes.begin() + static_cast<std::ptrdiff_t>(before));
    ASSERT_NO_FATAL_FAILURE(
        ChooseFromCalculationMenu("Button212", QStringLiteral("Heatmap - band")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !c.IsCalculating() && !messages.Boxes.empty(); },
                                SafetyNetMs));
    QTest::qWait(50);
    EXPECT_EQ(c.ActiveHeatmap, 2);
    MsgDlgType type = MsgDlgType::Information;
    EXPECT_EQ(Told(row.line, type), 1);
    EXPECT_EQ(type, row.type);
    EXPECT_EQ(c.NetwerkMode == nmResult, row.succeeds);
    EXPECT_EQ(c.Netwerk->Resultaten.contains(bTemp), row.succeeds);
    EXPECT_EQ(!c.Netwerk->Omgeving->HeatMap->Items.empty(), row.succeeds);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeatmapMessages,
    ::testing::Values(
        HeatmapMessageRow{"Runaway", "rating/refused/runaway_at_current.kln", false,
                          MsgDlgType::Error,
                          "Geen geldige uitkomst voor Overbelast: de geleidertemperatuur loopt "
                          "weg (meer dan 500 K boven de omgeving): bij deze stroom is er geen "
                          "evenwicht."},
        HeatmapMessageRow{"RunawayBesideAHeldHeatSource",
                          "rating/refused/runaway_beside_held_heat_source.kln", false,
                          MsgDlgType::Error,
                          "Geen geldige uitkomst voor Overbelast en Naast: de "
                          "geleidertemperatuur loopt weg"},
        HeatmapMessageRow{"OverlappingCircuits",
                          "locationfile/k24/overlapping_circuits_in_bank.kln", true,
                          MsgDlgType::Warning,
                          "Circuit Bestaand [1] overlapt met Circuit Uitstekend [2]: berekend "
                          "alsof de kabels elkaar raken."}),
    [](const auto &info) { return info.param.name; });

} // namespace
} // namespace kelvo
