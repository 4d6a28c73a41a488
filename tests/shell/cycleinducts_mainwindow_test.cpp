// The daily cycle of a trefoil in ducts of its own, opened from the real main window: the factor
// the window shows is the one the circuit's own step response implies (switched off after its
// permissible current), and the profile scaled by it peaks at the permissible temperature.

#include "analysis/fcyclisch.h"
#include "editing/locationcontroller.h"
#include "impliedfactor.h"
#include "locationfile/loadnetwerk.h"
#include "mainwindowscripts.h"
#include "model/data.h"
#include "model/nieuw.h"
#include "rating/dynamisch.h"
#include "rating/kabel.h"
#include "screenshot.h"
#include "shell/fzelmar.h"
#include "shell/netwerkformwindow.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

#include <QAction>
#include <QTest>

namespace kelvo {
namespace {

using namespace testutil;

class DailyCycleInDucts : public MainWindowScripts {};

const std::string Location =
    std::string(KELVO_SOURCE_DIR) + "/tests/data/tools/dagcyclus/driehoek_eigen_pe_buizen.kln";

// The factor of the default day implied by the circuit's response to being switched off after
// its permissible current, from the file as it is.
double ImpliedFactor()
{
    auto net = NieuwNetwerk();
    TStringList messages;
    TStringList warnings;
    EXPECT_GE(LoadNetwerk(*net, Location, messages, warnings), 0);
    CollectCircuits(*net);
    SolverContext solver;
    TCircuit &circuit = *net->Omgeving->CircuitList.front();
    const impliedfactor::StepResponse off =
        impliedfactor::SwitchingOff(solver, *net->Omgeving, circuit);
    EXPECT_TRUE(off.Ok) << off.Problem;
    return impliedfactor::CyclicFactor(off.R, StandaardDagprofiel(), 1);
}

TEST_F(DailyCycleInDucts, TheWindowShowsTheFactorItsStepResponseImplies)
{
    TZelmarForm &w = *window;
    NetwerkformWindow *location = nullptr;
    ASSERT_NO_FATAL_FAILURE(ShowWithLocation(QString::fromStdString(Location), location));
    LocationController &c = location->Form()->Controller();
    QTest::qWait(50);
    w.Action("BerekenenMaxStroomAction")->trigger();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !c.IsCalculating() && c.Netwerk->Resultaten.contains(bStroom); },
        testutil::SafetyNetMs));
    TCircuit *circuit = SelectFirstCircuit(c);
    ASSERT_NE(circuit, nullptr);
    c.AbleNetworkActionsAndStatusBar(true);
    const double implied = ImpliedFactor();
    EXPECT_EQ(Run("BerekenenDagcyclusAction", {[&](QWidget &modal) {
                      auto *form = qobject_cast<TCyclischForm *>(&modal);
                      ASSERT_NE(form, nullptr);
                      const DagcyclusWeergave &v = form->Weergave();
                      ASSERT_TRUE(v.Sound);
                      // Before the duct's air and wall were counted in the cable and again in
                      // the ground, it showed 1.236.
                      EXPECT_NEAR(v.Mminimum / implied, 1.0, 0.01)
                          << v.Mminimum << " against " << implied;
                      double peak = 0.0;
                      for (const auto &p : v.VirtueleGeleider) {
                          peak = std::max(peak, p.Y);
                      }
                      EXPECT_NEAR(peak, 90.0, 0.01);
                      SaveScreenshot(*form, QStringLiteral("dagcyclus_in_eigen_buizen"));
                  }}),
              1);
    EXPECT_TRUE(messages.Boxes.empty());
}

} // namespace
} // namespace kelvo
