// The calculation commands of the location window's controller: the steps of a run in their
// order, the two end states, errors and warnings, a calculation that throws, repeating the last
// calculation, the repeat command's caption and the two mode commands. Most runs use scripted
// entries; a few run the real ones on the sample locations.

#include "editing/locationcontroller.h"
#include "editing_testutil.h"
#include "locationfakes.h"
#include "locationfile/loadnetwerk.h"
#include "model/opties.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>

namespace kelvo {
namespace {

using namespace editingtest;
using namespace locationtest;

// What the scripted entries do and what they saw.
struct Script {
    std::vector<std::string> Log;
    bool TempResult = true;
    bool Throw = false;
    TStringList TempErrors;
    TStringList TempWarnings;
    TStringList HeatErrors;
    TStringList HeatWarnings;
    std::vector<std::string> SolverMessages;
    std::function<void()> AtTemperatures;
    std::function<void()> AtHeatmap;
    HeatmapStatus HeatStatus = HeatmapStatus::Berekend;
};

LocationOperations Scripted(Script &s, LocationOperations ops)
{
    ops.CalculateHeatmap = [&s](SolverContext &, TNetwerk &n, std::uint8_t mode, THeatmap &map,
                                TStringList &errors, TStringList &warnings,
                                const HeatmapOptions &) {
        s.Log.push_back(mode == HeatmapBands ? "heatmap banden" : "heatmap verloop");
        if (s.AtHeatmap) {
            s.AtHeatmap();
        }
        auto item = std::make_unique<THeatmapItem>();
        item->Rect = TRect{0, 0, 10, 10};
        map.Items.push_back(std::move(item));
        errors.insert(errors.end(), s.HeatErrors.begin(), s.HeatErrors.end());
        warnings.insert(warnings.end(), s.HeatWarnings.begin(), s.HeatWarnings.end());
        HeatmapResultaat result;
        result.Status = s.HeatStatus;
        return result;
    };
    ops.CalculateTemperatures = [&s](SolverContext &context, TNetwerk &n, TSheet *, std::uint8_t,
                                     TCalculationOptions, TStringList &errors,
                                     TStringList &warnings, bool) {
        s.Log.push_back("temperaturen");
        if (s.AtTemperatures) {
            s.AtTemperatures();
        }
        for (const std::string &m : s.SolverMessages) {
            context.ShowMessage(m);
        }
        // The first circuit is done before anything can go wrong.
        n.TakLijst[1]->Resultaten.include(bTemp);
        if (s.Throw) {
            throw std::runtime_error("kapot");
        }
        errors.insert(errors.end(), s.TempErrors.begin(), s.TempErrors.end());
        warnings.insert(warnings.end(), s.TempWarnings.begin(), s.TempWarnings.end());
        if (s.TempResult) {
            n.Resultaten.include(bTemp);
        }
        return s.TempResult;
    };
    ops.CalculateMaxCurrents = [&s](SolverContext &, TNetwerk &n, TSheet *, std::uint8_t,
                                    TCalculationOptions, TStringList &, TStringList &) {
        s.Log.push_back("maximale stroom");
        n.TakLijst[1]->Resultaten.include(bStroom);
        n.Resultaten.include(bStroom);
        return true;
    };
    return ops;
}

TStringList Lines(std::size_t n, const std::string &stem)
{
    TStringList lines;
    for (std::size_t i = 1; i <= n; ++i) {
        lines.push_back(stem + " " + std::to_string(i));
    }
    return lines;
}

class CalcTest : public ::testing::Test {
protected:
    Script s;
    std::unique_ptr<Harness> harness;
    Harness &h() { return *harness; }
    LocationController &w() { return harness->W(); }

    void SetUp() override
    {
        CreateDefaultOptions();
        InitViews();
        harness = std::make_unique<Harness>(true, [this](LocationContext &c) {
            c.Operations = Scripted(s, std::move(c.Operations));
        });
        ShowLocation(w(), MakeRichLocation());
        h().Main.Forget();
        h().Ui.Repaints = 0;
    }
    void TearDown() override
    {
        harness.reset();
        FreeViews();
        FreeOptions();
    }

    bool Checked() const
    {
        const auto it = harness->Main.Actions.find(std::string_view("SnelleBerekeningAction"));
        return it != harness->Main.Actions.end() && it->second.Checked.value_or(false);
    }
};

TEST_F(CalcTest, TheStepsOfATemperatureRunInOrder)
{
    TNetwerk &n = *w().Netwerk;
    n.Resultaten = {bTemp, bStroom, bMacro};
    w().NetwerkMode = nmResult;
    w().ActiveResultaat = bTemp;
    bool checkedAtHeatmap = false;
    s.AtHeatmap = [&] {
        EXPECT_EQ(w().NetwerkMode, nmEdit);
        EXPECT_EQ(w().ActiveResultaat, bGeen);
        // The maximum current went too: the run writes over the same values of the circuits.
        EXPECT_EQ(n.Resultaten, (TBerekeningSet{bMacro}));
        EXPECT_TRUE(n.Omgeving->HeatMap->Items.empty());
        EXPECT_GE(h().Ui.Repaints, 1); // the old results left the screen
        EXPECT_TRUE(w().IsCalculating());
        EXPECT_EQ(h().Ui.CalculationsStarted, 1);
        EXPECT_GT(h().Ui.BusyDepth, 0);
        checkedAtHeatmap = Checked();
    };
    w().MTemperatuurBerekening(false, 1);
    EXPECT_TRUE(checkedAtHeatmap);
    EXPECT_EQ(s.Log, (std::vector<std::string>{"heatmap verloop", "temperaturen"}));
    EXPECT_EQ(w().NetwerkMode, nmResult);
    EXPECT_EQ(w().ActiveResultaat, bTemp);
    EXPECT_EQ(w().ActiveBerekening, bTemp);
    EXPECT_EQ(w().ActiveHeatmap, 1);
    EXPECT_FALSE(n.Omgeving->HeatMap->Items.empty());
    EXPECT_FALSE(Checked());
    EXPECT_FALSE(w().IsCalculating());
    EXPECT_EQ(h().Ui.CalculationsEnded, 1);
    EXPECT_EQ(h().Ui.BusyDepth, 0);
    EXPECT_TRUE(h().Messages.Boxes.empty());
}

TEST_F(CalcTest, FromEditModeThePictureIsNotRedrawnBeforeTheRun)
{
    std::int32_t repaints = -1;
    s.AtTemperatures = [&] { repaints = h().Ui.Repaints; };
    w().MTemperatuurBerekening(false, 0);
    EXPECT_EQ(repaints, 0);
    EXPECT_EQ(s.Log, (std::vector<std::string>{"temperaturen"}));
    EXPECT_GT(h().Ui.Repaints, 0); // redrawn with the results
}

TEST_F(CalcTest, AFailureEndsInEditModeWithoutResultsOfItsKind)
{
    TNetwerk &n = *w().Netwerk;
    n.Resultaten = {bStroom};
    n.TakLijst[2]->Resultaten = {bStroom};
    w().NetwerkMode = nmResult;
    w().ActiveResultaat = bStroom;
    s.TempResult = false;
    s.TempErrors = Lines(31, "Fout");
    s.HeatErrors = {"Heatmap fout"};
    w().MTemperatuurBerekening(false, 2);

    EXPECT_EQ(w().NetwerkMode, nmEdit);
    EXPECT_EQ(w().ActiveResultaat, bGeen);
    EXPECT_FALSE(n.Resultaten.contains(bTemp));
    EXPECT_FALSE(n.TakLijst[1]->Resultaten.contains(bTemp)); // flagged before the failure
    EXPECT_TRUE(n.Omgeving->HeatMap->Items.empty());
    // Nor of the maximum current before it: the run wrote over the circuits' values.
    EXPECT_FALSE(n.Resultaten.contains(bStroom));
    EXPECT_FALSE(n.TakLijst[2]->Resultaten.contains(bStroom));
    // 32 error lines (the heat map's first): two error boxes with Cancel, 30 lines and "...".
    ASSERT_EQ(h().Messages.Boxes.size(), 2u);
    for (const auto &box : h().Messages.Boxes) {
        EXPECT_EQ(box.Type, MsgDlgType::Error);
        EXPECT_TRUE((box.Buttons & mb::Cancel) != 0);
    }
    EXPECT_EQ(h().Messages.Boxes[0].Text.rfind("Heatmap fout", 0), 0u);
    EXPECT_NE(h().Messages.Boxes[0].Text.find("\n..."), std::string::npos);
    EXPECT_NE(h().Messages.Boxes[1].Text.find("Fout 31"), std::string::npos);
    EXPECT_FALSE(Checked());
    EXPECT_EQ(h().Ui.BusyDepth, 0);
}

TEST_F(CalcTest, HeatMapErrorsShowOnlyWithAFailedRun)
{
    s.HeatErrors = {"Heatmap fout"};
    w().MTemperatuurBerekening(false, 2);
    EXPECT_EQ(s.Log.front(), "heatmap banden");
    EXPECT_EQ(w().NetwerkMode, nmResult);
    EXPECT_TRUE(h().Messages.Boxes.empty());
}

// The heat map begins with the temperature calculation that the command runs after it: what
// both say is told once, and when the map's own calculation failed the command does not run it
// again (it would only fail once more for the same reasons).
TEST_F(CalcTest, TheHeatMapsOwnTemperatureCalculationIsToldOnce)
{
    // Failed: one box with the reasons as the map's calculation gave them.
    s.HeatStatus = HeatmapStatus::TemperaturenMislukt;
    s.HeatErrors = {"Circuit 1 loopt weg"};
    s.HeatWarnings = {"Overlapt"};
    s.TempResult = false;
    s.TempErrors = s.HeatErrors;
    s.TempWarnings = s.HeatWarnings;
    w().MTemperatuurBerekening(false, 2);
    EXPECT_EQ(s.Log, (std::vector<std::string>{"heatmap banden"}));
    EXPECT_EQ(w().NetwerkMode, nmEdit);
    ASSERT_EQ(h().Messages.Boxes.size(), 2u);
    EXPECT_EQ(h().Messages.Boxes[0].Text, "Circuit 1 loopt weg");
    EXPECT_EQ(h().Messages.Boxes[0].Type, MsgDlgType::Error);
    EXPECT_EQ(h().Messages.Boxes[1].Text, "Overlapt");

    // Made: the map's refusal of its own, the shared warnings once, a line the calculation
    // repeats as often as it repeats it.
    h().Messages.Boxes.clear();
    s.Log.clear();
    s.HeatStatus = HeatmapStatus::Berekend;
    s.HeatErrors.clear();
    s.TempErrors.clear();
    s.TempResult = true;
    s.HeatWarnings = {"Alleen het blok", "Overlapt"};
    s.TempWarnings = {"Overlapt", "Dubbel", "Dubbel"};
    w().MTemperatuurBerekening(false, 1);
    EXPECT_EQ(s.Log, (std::vector<std::string>{"heatmap verloop", "temperaturen"}));
    EXPECT_EQ(w().NetwerkMode, nmResult);
    ASSERT_EQ(h().Messages.Boxes.size(), 1u);
    EXPECT_EQ(h().Messages.Boxes[0].Text, "Alleen het blok\nOverlapt\nDubbel\nDubbel");
    EXPECT_EQ(h().Messages.Boxes[0].Type, MsgDlgType::Warning);
}

TEST_F(CalcTest, WarningsInOneBoxUpTo30LinesElseInTheTextViewer)
{
    s.TempWarnings = Lines(30, "Let op");
    w().MTemperatuurBerekening(false, 0);
    ASSERT_EQ(h().Messages.Boxes.size(), 1u);
    EXPECT_EQ(h().Messages.Boxes[0].Type, MsgDlgType::Warning);
    EXPECT_EQ(h().Messages.Boxes[0].Buttons, mb::OK);
    EXPECT_TRUE(h().Viewer.Shown.empty());

    h().Messages.Boxes.clear();
    s.TempWarnings = Lines(31, "Let op");
    w().MTemperatuurBerekening(false, 0);
    EXPECT_TRUE(h().Messages.Boxes.empty());
    ASSERT_EQ(h().Viewer.Shown.size(), 1u);
    EXPECT_EQ(h().Viewer.Shown[0].first, "Waarschuwingen");
    EXPECT_EQ(h().Viewer.Shown[0].second.size(), 31u);

    // Warnings are shown after a failure too, after the errors.
    h().Viewer.Shown.clear();
    s.TempWarnings = {"Let op"};
    s.TempResult = false;
    s.TempErrors = {"Fout"};
    w().MTemperatuurBerekening(false, 0);
    ASSERT_EQ(h().Messages.Boxes.size(), 2u);
    EXPECT_EQ(h().Messages.Boxes[0].Text, "Fout");
    EXPECT_EQ(h().Messages.Boxes[1].Text, "Let op");
}

TEST_F(CalcTest, AnExceptionIsReportedAndEndsAsAFailedRun)
{
    s.Throw = true;
    w().MTemperatuurBerekening(false, 1);
    ASSERT_FALSE(h().Messages.Boxes.empty());
    EXPECT_EQ(h().Messages.Boxes[0].Text, "CalcError");
    EXPECT_EQ(h().Messages.Boxes[0].Type, MsgDlgType::Error);
    EXPECT_EQ(h().Messages.Boxes[0].Buttons, mb::Cancel);
    EXPECT_EQ(w().NetwerkMode, nmEdit);
    EXPECT_FALSE(w().Netwerk->TakLijst[1]->Resultaten.contains(bTemp));
    EXPECT_TRUE(w().Netwerk->Omgeving->HeatMap->Items.empty());
    EXPECT_FALSE(Checked());
    EXPECT_FALSE(w().IsCalculating());
    EXPECT_EQ(h().Ui.CalculationsEnded, 1);
    EXPECT_EQ(h().Ui.BusyDepth, 0);
}

TEST_F(CalcTest, BoxesShowAfterTheHourglassHasGone)
{
    std::vector<std::int32_t> depths;
    h().Messages.OnShow = [&](const FakeMessages::Box &) { depths.push_back(h().Ui.BusyDepth); };
    // A failed run that threw, with errors and warnings.
    s.Throw = true;
    s.HeatErrors = {"Heatmap fout"};
    s.HeatWarnings = {"Heatmap let op"};
    w().MTemperatuurBerekening(false, 1);
    // A successful run with warnings.
    s.Throw = false;
    s.HeatErrors.clear();
    s.TempWarnings = {"Let op"};
    w().MTemperatuurBerekening(false, 0);
    ASSERT_EQ(h().Messages.Boxes.size(), 4u);
    EXPECT_EQ(h().Messages.Boxes[0].Text, "CalcError");
    EXPECT_EQ(h().Messages.Boxes[1].Text, "Heatmap fout");
    EXPECT_EQ(h().Messages.Boxes[2].Text, "Heatmap let op");
    EXPECT_EQ(h().Messages.Boxes[3].Text, "Let op");
    EXPECT_EQ(depths, (std::vector<std::int32_t>{0, 0, 0, 0}));
}

TEST_F(CalcTest, TheWindowLeavesTheLocationAloneWhileTheRunLasts)
{
    // What the interface thread may still ask of the window while the entries run (in the
    // program they run on a worker): none of it may touch the location.
    TNetwerk &n = *w().Netwerk;
    TSheet *sheet = w().ActiveSheet;
    n.TakLijst[2]->Selected = true;
    bool probed = false;
    s.AtTemperatures = [&] {
        if (probed) {
            return;
        }
        probed = true;
        const std::size_t applied = h().Main.Applied.size();
        const std::int32_t panels = h().Main.PanelWrites;
        const std::int32_t resets = h().Counts.ResetTekenAttributen;
        const TSheetZoom view = sheet->NetwerkSheet;
        // A left press on empty space would clear the selection and start a rubber band.
        w().FormMouseDown(mbLeft, 0, 1, 1);
        w().FormMouseMove(0, 5, 5);
        w().FormMouseUp(mbLeft, 0, 5, 5);
        w().BorderScrollTimer();
        EXPECT_TRUE(n.TakLijst[2]->Selected);
        EXPECT_EQ(w().Paintmode, pmGeen);
        // A sheet waiting to be fitted is not measured while the entries write the objects.
        sheet->NetwerkSheet.Z = 0.0f;
        const std::int32_t extents = h().Counts.SheetExtents;
        w().SetViewSize(400, 300);
        EXPECT_EQ(sheet->NetwerkSheet.Z, 0.0f);
        EXPECT_EQ(h().Counts.SheetExtents, extents);
        sheet->NetwerkSheet = view;
        // Commands and the action update wait for the run.
        w().AbleNetworkActionsAndStatusBar(true);
        w().MTemperatuurBerekening(false, 0);
        w().MMaximaleSrtoomBerekening(false);
        w().MLastBerekening();
        w().MResultMode();
        EXPECT_EQ(w().NetwerkMode, nmEdit);
        EXPECT_EQ(h().Counts.ResetTekenAttributen, resets);
        EXPECT_EQ(h().Main.Applied.size(), applied);
        EXPECT_EQ(h().Main.PanelWrites, panels);
    };
    w().MTemperatuurBerekening(false, 0);
    EXPECT_TRUE(probed);
    EXPECT_EQ(s.Log, (std::vector<std::string>{"temperaturen"}));
    EXPECT_EQ(w().NetwerkMode, nmResult);
    // Afterwards the window answers again.
    w().FormMouseDown(mbLeft, 0, 1, 1);
    EXPECT_EQ(w().Paintmode, pmRectSelect);
    w().FormMouseUp(mbLeft, 0, 1, 1);
}

// A runner that records its runs and shows messages as they come.
class RecordingRunner : public CalculationRunner {
public:
    std::int32_t Runs = 0;
    std::exception_ptr Run(const std::function<void(CalculationChannel &)> &work,
                           const std::function<void(const std::string &)> &show) override
    {
        ++Runs;
        return inline_.Run(work, show);
    }

private:
    InlineCalculationRunner inline_;
};

TEST_F(CalcTest, SolverMessagesGoThroughTheRunnerInOrder)
{
    RecordingRunner runner;
    Script t;
    Harness other(true, [&](LocationContext &c) {
        c.Operations = Scripted(t, std::move(c.Operations));
        c.Runner = &runner;
    });
    other.W().Netwerk = MakeRichLocation();
    t.SolverMessages = {"Eerste melding", "Tweede melding"};
    other.W().MMaximaleSrtoomBerekening(false);
    other.W().MTemperatuurBerekening(false, 0);
    EXPECT_EQ(runner.Runs, 2);
    ASSERT_EQ(other.Messages.Boxes.size(), 2u);
    EXPECT_EQ(other.Messages.Boxes[0].Text, "Eerste melding");
    EXPECT_EQ(other.Messages.Boxes[1].Text, "Tweede melding");
    EXPECT_EQ(other.Messages.Boxes[0].Type, MsgDlgType::Error);
}

TEST_F(CalcTest, LastCalculationRepeatsTheLastKind)
{
    // A new window repeats a plain temperature calculation.
    w().MLastBerekening();
    EXPECT_EQ(s.Log, (std::vector<std::string>{"temperaturen"}));
    // After a band heat map: the band heat map again.
    w().MTemperatuurBerekening(false, 2);
    s.Log.clear();
    w().MLastBerekening();
    EXPECT_EQ(s.Log, (std::vector<std::string>{"heatmap banden", "temperaturen"}));
    // After a maximum-current run: that again; the heat-map choice survives it.
    w().MMaximaleSrtoomBerekening(false);
    EXPECT_EQ(w().ActiveHeatmap, 2);
    EXPECT_EQ(w().ActiveResultaat, bStroom);
    s.Log.clear();
    w().MLastBerekening();
    EXPECT_EQ(s.Log, (std::vector<std::string>{"maximale stroom"}));
    // Nothing before any calculation, and a macro through the macro command.
    w().ActiveBerekening = bGeen;
    s.Log.clear();
    w().MLastBerekening();
    EXPECT_TRUE(s.Log.empty());
}

TEST_F(CalcTest, RepeatCommandCaptionFollowsTheLastCalculation)
{
    h().Main.Frame.ActionCaptions = {{"BerekenenTemperatuurAction", "Temperatuur"},
                                     {"BerekenenHeatmapGradientAction", "Heatmap - gradiënt"},
                                     {"BerekenenHeatmapBandAction", "Heatmap - band"},
                                     {"BerekenenMaxStroomAction", "Maximale stroom"},
                                     {"BerekenenMacroAction", "Macro"}};
    const struct {
        TBerekening kind;
        std::uint8_t heatmap;
        const char *caption; // null: left as it was
    } cases[] = {
        {bTemp, 0, "Temperatuur"}, {bTemp, 1, "Heatmap - gradiënt"}, {bTemp, 2, "Heatmap - band"},
        {bTemp, 3, nullptr},       {bStroom, 2, "Maximale stroom"},  {bMacro, 0, "Macro"},
        {bGeen, 0, nullptr},
    };
    for (const auto &c : cases) {
        h().Main.Forget();
        w().ActiveBerekening = c.kind;
        w().ActiveHeatmap = c.heatmap;
        w().ZetSnelleBerekeningCaption();
        const auto it = h().Main.Actions.find(std::string_view("SnelleBerekeningAction"));
        if (c.caption == nullptr) {
            EXPECT_TRUE(it == h().Main.Actions.end() || !it->second.Caption);
        } else {
            ASSERT_TRUE(it != h().Main.Actions.end());
            EXPECT_EQ(it->second.Caption.value_or(""), c.caption);
        }
    }
}

TEST_F(CalcTest, ModeCommandsKeepTheResultShownAndTheLabels)
{
    w().MTemperatuurBerekening(false, 0);
    ASSERT_EQ(w().NetwerkMode, nmResult);
    TTak &k = *w().Netwerk->TakLijst[1];
    k.ResultStrings = {"400 A"};
    const std::int32_t resets = h().Counts.ResetTekenAttributen;
    w().MEditMode();
    EXPECT_EQ(w().NetwerkMode, nmEdit);
    EXPECT_EQ(w().ActiveResultaat, bTemp);
    EXPECT_EQ(k.ResultStrings, (TStringList{"400 A"}));
    EXPECT_EQ(h().Counts.ResetTekenAttributen, resets + 1);
    w().MEditMode(); // already there: nothing
    EXPECT_EQ(h().Counts.ResetTekenAttributen, resets + 1);
    w().MResultMode();
    EXPECT_EQ(w().NetwerkMode, nmResult);
    EXPECT_EQ(w().ActiveResultaat, bTemp);
    EXPECT_EQ(h().Counts.ResetTekenAttributen, resets + 2);
    EXPECT_EQ(h().Ui.BusyDepth, 0);
}

TEST_F(CalcTest, ResultModeIsCarriedOutWithoutResultsWhenCalledDirectly)
{
    ASSERT_TRUE(w().Netwerk->Resultaten.empty());
    w().MResultMode();
    EXPECT_EQ(w().NetwerkMode, nmResult);
    EXPECT_EQ(w().ActiveResultaat, bGeen);
}

// ---- the real entries --------------------------------------------------------------------

class RealCalcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateDefaultOptions();
        InitViews();
    }
    void TearDown() override
    {
        FreeViews();
        FreeOptions();
    }
    static void Load(Harness &h, const char *name)
    {
        TStringList messages;
        ASSERT_EQ(LoadNetwerk(*h.W().Netwerk, std::string(KELVO_EXAMPLES_DIR "/") + name, messages),
                  lnGelezen);
        h.W().NetwerkChanged(ncGelezen);
        h.W().SetViewSize(800, 600);
        h.W().FillSheetTabs();
        h.W().SelectTab(0);
    }
};

TEST_F(RealCalcTest, HeatMapAndTemperaturesOfThreeCircuits)
{
    Harness h;
    Load(h, "drie_circuits_onderlinge_opwarming.kln");
    h.W().MTemperatuurBerekening(false, 1);
    EXPECT_TRUE(h.Messages.Boxes.empty());
    EXPECT_EQ(h.W().NetwerkMode, nmResult);
    EXPECT_TRUE(h.W().Netwerk->Resultaten.contains(bTemp));
    EXPECT_FALSE(h.W().Netwerk->Omgeving->HeatMap->Items.empty());
    for (const auto &tak : h.W().Netwerk->TakLijst) {
        EXPECT_TRUE(tak->Resultaten.contains(bTemp));
        EXPECT_FALSE(tak->ResultStrings.empty());
    }
    h.W().MMaximaleSrtoomBerekening(false);
    EXPECT_EQ(h.W().ActiveResultaat, bStroom);
    EXPECT_TRUE(h.W().Netwerk->Resultaten.contains(bStroom));
}

// Whichever command calculates, the window shows that run's results as the kind it computed,
// and no circuit or the location keeps the mark of the other calculation, whose values the run
// wrote over: after the maximum current and then the temperatures (with or without a heat map),
// nothing is left that reads the current set as a maximum current found, and the other way
// round.
TEST_F(RealCalcTest, EachRunLeavesOnlyTheResultsItComputed)
{
    struct Case {
        const char *name;
        bool maxFirst;
        std::uint8_t heatmap; // of the temperature run: 0 none, 1 gradient, 2 bands
    };
    for (const Case &cs : {Case{"maximum, then temperatures", true, 0},
                           Case{"maximum, then heat map (gradient)", true, 1},
                           Case{"maximum, then heat map (bands)", true, 2},
                           Case{"heat map, then maximum", false, 1}}) {
        SCOPED_TRACE(cs.name);
        Harness h;
        Load(h, "drie_circuits_onderlinge_opwarming.kln");
        LocationController &w = h.W();
        auto *a2 = dynamic_cast<TCircuit *>(w.Netwerk->TakLijst[1].get());
        ASSERT_NE(a2, nullptr);
        ASSERT_EQ(a2->Naam, "Circuit A2");
        ASSERT_EQ(a2->Stroom, 500.0);
        const auto temperatures = [&] { w.MTemperatuurBerekening(false, cs.heatmap); };
        const auto maximum = [&] { w.MMaximaleSrtoomBerekening(false); };
        cs.maxFirst ? maximum() : temperatures();
        const double first = a2->Current_runtime;
        cs.maxFirst ? temperatures() : maximum();
        EXPECT_TRUE(h.Messages.Boxes.empty());

        const TBerekening kind = cs.maxFirst ? bTemp : bStroom;
        EXPECT_EQ(w.NetwerkMode, nmResult);
        EXPECT_EQ(w.ActiveResultaat, kind);
        EXPECT_EQ(w.Netwerk->Resultaten, TBerekeningSet{kind});
        for (const auto &tak : w.Netwerk->TakLijst) {
            EXPECT_EQ(tak->Resultaten, TBerekeningSet{kind}) << tak->Naam;
        }
        // The maximum current found is 524.6 A; the temperatures are those at the 500 A set.
        const double current = cs.maxFirst ? 500.0 : 524.6;
        EXPECT_NEAR(a2->Current_runtime, current, 0.05);
        EXPECT_NEAR(first, cs.maxFirst ? 524.6 : 500.0, 0.05);
        ASSERT_FALSE(a2->ResultStrings.empty());
        EXPECT_NE(std::find(a2->ResultStrings.begin(), a2->ResultStrings.end(),
                            cs.maxFirst ? "500 A" : "525 A"),
                  a2->ResultStrings.end());

        // The detail window is given the kind of the last run.
        for (auto &tak : w.Netwerk->TakLijst) {
            tak->Selected = tak.get() == a2;
        }
        w.MDetailInfo();
        ASSERT_EQ(h.Detail.Berekeningen.size(), 1u);
        EXPECT_EQ(h.Detail.Berekeningen[0], kind);
    }
}

TEST_F(RealCalcTest, RepeatedHeatMapUnderPartialDryingIsRefusedOnce)
{
    // The heat map was chosen last; meanwhile the laying became partial drying, for which the
    // heat-map commands are off. Repeating the calculation refuses the map once and calculates
    // the temperatures.
    Harness h;
    Load(h, "enkel_circuit_in_grond.kln");
    ASSERT_EQ(h.W().Netwerk->Omgeving->Lay, lBurriedPartialDrying);
    h.W().ActiveBerekening = bTemp;
    h.W().ActiveHeatmap = 1;
    h.W().MLastBerekening();
    ASSERT_EQ(h.Messages.Boxes.size(), 1u);
    EXPECT_EQ(h.Messages.Boxes[0].Type, MsgDlgType::Warning);
    EXPECT_EQ(h.W().NetwerkMode, nmResult);
    EXPECT_TRUE(h.W().Netwerk->Omgeving->HeatMap->Items.empty());
    EXPECT_EQ(h.W().ActiveHeatmap, 1);
}

TEST_F(RealCalcTest, TroughInAirIsRefusedWithAnErrorBox)
{
    Harness h;
    Load(h, "circuit_in_lucht.kln");
    h.W().Netwerk->Omgeving->Geul.CableInTrough = true;
    h.W().MTemperatuurBerekening(false, 0);
    ASSERT_EQ(h.Messages.Boxes.size(), 1u);
    EXPECT_EQ(h.Messages.Boxes[0].Text,
              "Circuits in bovengrondse geul worden tijdelijk niet berekend.");
    EXPECT_EQ(h.Messages.Boxes[0].Type, MsgDlgType::Error);
    EXPECT_EQ(h.W().NetwerkMode, nmEdit);
}

} // namespace
} // namespace kelvo
