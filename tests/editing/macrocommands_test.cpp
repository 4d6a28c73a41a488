// The macro commands of the location window's controller with a scripted macro runner: the
// steps of a run, its two end states, the messages and the output, repeating the last macro and
// binding the macro editor.

#include "editing/locationcontroller.h"
#include "editing_testutil.h"
#include "locationfakes.h"
#include "model/opties.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using namespace editingtest;
using namespace locationtest;

// What the scripted runner answers and what it saw.
struct Runner {
    bool Result = true;
    TStringList Output;
    TStringList Check;
    TStringList Run;
    std::vector<std::string> Files;
    TNetwerk *Netwerk = nullptr;
    TSheet *Sheet = nullptr;
    bool ResultMode = false;
    std::function<void()> During;
    // The user's word on each file (MayRunMacroFile), and the files asked about.
    bool MayRun = true;
    std::vector<std::string> Asked;
};

class MacroCommandTest : public ::testing::Test {
protected:
    Runner r;
    std::unique_ptr<Harness> harness;
    Harness &h() { return *harness; }
    LocationController &w() { return harness->W(); }

    void SetUp() override
    {
        CreateDefaultOptions();
        InitViews();
        harness = std::make_unique<Harness>(true, [this](LocationContext &c) {
            c.RunMacroFile = [this](const std::string &file, TNetwerk &n, TSheet *sheet,
                                    const TCalculationOptions &, bool resultMode,
                                    TStringList &output, TStringList &check, TStringList &run) {
                r.Files.push_back(file);
                r.Netwerk = &n;
                r.Sheet = sheet;
                r.ResultMode = resultMode;
                if (r.During) {
                    r.During();
                }
                output = r.Output;
                check = r.Check;
                run = r.Run;
                return r.Result;
            };
            c.MayRunMacroFile = [this](const std::string &file) {
                r.Asked.push_back(file);
                return r.MayRun;
            };
        });
        ShowLocation(w(), MakeRichLocation());
        h().Main.Forget();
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

TEST_F(MacroCommandTest, ARunThatWentAheadEndsInResultMode)
{
    TNetwerk &n = *w().Netwerk;
    TTak *k1 = n.TakLijst[1].get();
    k1->MacroResult = std::make_unique<TMacroResult>();
    k1->MacroResult->Strings = {"oud"};
    k1->Resultaten = {bMacro, bTemp};
    n.Resultaten = {bMacro, bTemp};
    w().NetwerkMode = nmResult;
    w().ActiveResultaat = bMacro;
    w().ActiveBerekening = bMacro;
    r.Output = {"uitvoer"};
    r.Check = {"fout"};
    r.Run = {"waarschuwing"};
    r.During = [&] {
        // The macro results of before are gone, the window waits in edit mode. The circuits'
        // values went with them, and so did the temperatures they were.
        EXPECT_EQ(w().ActiveBerekening, bMacro);
        EXPECT_EQ(w().NetwerkMode, nmEdit);
        EXPECT_EQ(w().ActiveResultaat, bGeen);
        EXPECT_FALSE(k1->MacroResult);
        EXPECT_TRUE(n.Resultaten.empty());
        EXPECT_TRUE(w().IsCalculating());
        EXPECT_EQ(h().Ui.CalculationsStarted, 1);
        EXPECT_TRUE(Checked());
        EXPECT_GT(h().Ui.BusyDepth, 0);
        EXPECT_TRUE(h().Messages.Boxes.empty());
        // What VIEW leaves.
        n.Resultaten.include(bMacro);
    };
    w().SelectTab(1);
    w().MMacro("/macros/stroomreeks.kmc");

    EXPECT_EQ(r.Files, std::vector<std::string>{"/macros/stroomreeks.kmc"});
    EXPECT_EQ(r.Netwerk, &n);
    EXPECT_EQ(r.Sheet, w().ActiveSheet);
    EXPECT_EQ(r.Sheet, n.SheetLijst[1].get());
    EXPECT_TRUE(r.ResultMode);
    EXPECT_EQ(w().NetwerkMode, nmResult);
    EXPECT_EQ(w().ActiveResultaat, bMacro);
    EXPECT_FALSE(w().IsCalculating());
    EXPECT_EQ(h().Ui.CalculationsEnded, 1);
    EXPECT_FALSE(Checked());
    EXPECT_EQ(h().Ui.BusyDepth, 0);
    // Errors first (Cancel), then warnings (OK); the output in the text viewer.
    ASSERT_EQ(h().Messages.Boxes.size(), 2u);
    EXPECT_EQ(h().Messages.Boxes[0].Text, "fout");
    EXPECT_EQ(h().Messages.Boxes[0].Type, MsgDlgType::Error);
    EXPECT_EQ(h().Messages.Boxes[0].Buttons & mb::Cancel, mb::Cancel);
    EXPECT_EQ(h().Messages.Boxes[1].Text, "waarschuwing");
    EXPECT_EQ(h().Messages.Boxes[1].Type, MsgDlgType::Warning);
    EXPECT_EQ(h().Messages.Boxes[1].Buttons & mb::OK, mb::OK);
    ASSERT_EQ(h().Viewer.Shown.size(), 1u);
    EXPECT_EQ(h().Viewer.Shown[0].first, "Macroresultaat stroomreeks.kmc");
    EXPECT_EQ(h().Viewer.Shown[0].second, TStringList{"uitvoer"});
    EXPECT_EQ(w().LastMacroFileName, "/macros/stroomreeks.kmc");

    // "Laatste berekening" runs it again.
    h().Messages.Boxes.clear();
    r.During = nullptr;
    w().MLastBerekening();
    EXPECT_EQ(r.Files.size(), 2u);
    EXPECT_EQ(r.Files[1], "/macros/stroomreeks.kmc");
}

// A macro file the user does not let run (No to the question about a file from elsewhere)
// leaves everything as it was: the results and their mode, the kind of the last calculation that
// the repeat command runs again, and nothing is calculating.
TEST_F(MacroCommandTest, AMacroTheUserDoesNotLetRunChangesNothing)
{
    TNetwerk &n = *w().Netwerk;
    TTak *k1 = n.TakLijst[1].get();
    k1->MacroResult = std::make_unique<TMacroResult>();
    k1->MacroResult->Strings = {"oud"};
    k1->Resultaten = {bMacro, bTemp};
    n.Resultaten = {bMacro, bTemp};
    w().NetwerkMode = nmResult;
    w().ActiveResultaat = bTemp;
    w().ActiveBerekening = bTemp;
    w().LastMacroFileName = "vorige.kmc";
    r.MayRun = false;
    w().MMacro("/elders/vreemd.kmc");

    EXPECT_EQ(r.Asked, std::vector<std::string>{"/elders/vreemd.kmc"});
    EXPECT_TRUE(r.Files.empty()) << "the macro ran";
    EXPECT_EQ(w().NetwerkMode, nmResult);
    EXPECT_EQ(w().ActiveResultaat, bTemp);
    EXPECT_EQ(w().ActiveBerekening, bTemp);
    EXPECT_EQ(w().LastMacroFileName, "vorige.kmc");
    ASSERT_TRUE(k1->MacroResult);
    EXPECT_EQ(k1->MacroResult->Strings, TStringList{"oud"});
    EXPECT_TRUE(n.Resultaten.contains(bTemp));
    EXPECT_FALSE(w().IsCalculating());
    EXPECT_EQ(h().Ui.CalculationsStarted, 0);
    EXPECT_FALSE(Checked());
    EXPECT_TRUE(h().Messages.Boxes.empty());

    // Let run, it runs after the one question.
    r.MayRun = true;
    w().MMacro("/elders/vreemd.kmc");
    EXPECT_EQ(r.Asked.size(), 2u);
    EXPECT_EQ(r.Files, std::vector<std::string>{"/elders/vreemd.kmc"});
}

TEST_F(MacroCommandTest, AnUnreadableFileShowsOnlyItsMessage)
{
    r.Result = false;
    r.Check = {"Macrobestand weg.kmc kan niet geopend worden."};
    w().MMacro("weg.kmc");
    ASSERT_EQ(h().Messages.Boxes.size(), 1u);
    EXPECT_EQ(h().Messages.Boxes[0].Text, "Macrobestand weg.kmc kan niet geopend worden.");
    EXPECT_EQ(h().Messages.Boxes[0].Type, MsgDlgType::Error);
    EXPECT_TRUE(h().Viewer.Shown.empty());
    EXPECT_EQ(w().NetwerkMode, nmEdit);
    EXPECT_EQ(w().ActiveResultaat, bGeen);
    EXPECT_EQ(w().ActiveBerekening, bMacro);
    EXPECT_FALSE(Checked());
    EXPECT_FALSE(w().IsCalculating());

    // The run messages of a file that did not run are not shown.
    h().Messages.Boxes.clear();
    r.Check.clear();
    r.Run = {"niet getoond"};
    w().MMacro("weg.kmc");
    EXPECT_TRUE(h().Messages.Boxes.empty());
}

TEST_F(MacroCommandTest, NoSecondRunWhileOneIsGoingOn)
{
    r.During = [&] { w().MMacro("tweede.kmc"); };
    w().MMacro("eerste.kmc");
    EXPECT_EQ(r.Files, std::vector<std::string>{"eerste.kmc"});
}

class FakeEditor : public MacroEditorPort {
public:
    std::vector<std::pair<TNetwerk *, TSheet *>> Bound;
    int Shown = 0;
    void Setup(TNetwerk *netwerk, TSheet *sheet) override { Bound.emplace_back(netwerk, sheet); }
    int ShowModal() override
    {
        ++Shown;
        return 0;
    }
};

TEST_F(MacroCommandTest, TheEditorIsBoundToTheLocationAndItsActiveSheet)
{
    FakeEditor editor;
    w().SelectTab(2);
    w().MEditMacro(editor);
    ASSERT_EQ(editor.Bound.size(), 1u);
    EXPECT_EQ(editor.Bound[0].first, w().Netwerk.get());
    EXPECT_EQ(editor.Bound[0].second, w().Netwerk->SheetLijst[2].get());
    EXPECT_EQ(editor.Shown, 1);
}

} // namespace
} // namespace kelvo
