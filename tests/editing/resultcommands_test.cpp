// The location window's result views: the object count table, the detail results with editing
// of the branch chosen there, and the result chart with the branch whose bar was clicked.

#include "editing/locationcontroller.h"
#include "editing_testutil.h"
#include "locationfakes.h"
#include "model/opties.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using namespace editingtest;
using namespace locationtest;

// The table and chart windows: the chart answers with Clicked.
class FakeResultViews : public ResultViewPort {
public:
    void ShowNetwerkInfo(TNetwerk &netwerk) override { InfoShown.push_back(&netwerk); }
    TTak *ShowGrafiek(TNetwerk &, TSheet *sheet, TBerekening kind, bool resultColours) override
    {
        Charts.push_back({sheet, kind, resultColours});
        return Clicked;
    }
    struct Chart {
        TSheet *Sheet;
        TBerekening Kind;
        bool ResultColours;
    };
    std::vector<TNetwerk *> InfoShown;
    std::vector<Chart> Charts;
    TTak *Clicked = nullptr;
};

class ResultCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateDefaultOptions();
        h = std::make_unique<Harness>(true, [this](LocationContext &c) { c.ResultViews = &views; });
        ShowLocation(h->W(), MakeRichLocation());
    }
    void TearDown() override
    {
        h.reset();
        FreeOptions();
    }
    LocationController &W() { return h->W(); }
    TNetwerk &N() { return *W().Netwerk; }
    TTak *Tak(std::size_t i) { return N().TakLijst[i].get(); }

    FakeResultViews views;
    std::unique_ptr<Harness> h;
};

TEST_F(ResultCommandsTest, InfoNetwerkShowsTheLocation)
{
    W().MInfoNetwerk();
    EXPECT_EQ(views.InfoShown, std::vector<TNetwerk *>{&N()});
}

TEST_F(ResultCommandsTest, TheChartOnlyForTemperaturesAndMaximumCurrents)
{
    for (TBerekening kind : {bGeen, bMacro}) {
        W().ActiveResultaat = kind;
        h->Main.Forget();
        W().MGrafiekAlgemeen();
        EXPECT_TRUE(views.Charts.empty());
        EXPECT_FALSE(h->Main.Applied.empty()); // the actions are set in every case
    }
    W().ActiveResultaat = bStroom;
    W().NetwerkMode = nmResult;
    W().MGrafiekAlgemeen();
    ASSERT_EQ(views.Charts.size(), 1u);
    EXPECT_EQ(views.Charts[0].Sheet, W().ActiveSheet);
    EXPECT_EQ(views.Charts[0].Kind, bStroom);
    EXPECT_TRUE(views.Charts[0].ResultColours);
}

TEST_F(ResultCommandsTest, AClickedBarMakesItsBranchTheOnlySelectionAndZoomsToIt)
{
    W().ActiveResultaat = bTemp;
    Tak(0)->Selected = true; // the line, on the same sheet
    Tak(3)->Selected = true; // K3 on another sheet stays selected (scope: the active sheet)
    views.Clicked = Tak(2);  // K2
    const std::int32_t paints = h->Ui.Repaints;
    const double zoom = W().ActiveSheet->NetwerkSheet.Z;
    W().MGrafiekAlgemeen();
    EXPECT_FALSE(Tak(0)->Selected);
    EXPECT_TRUE(Tak(2)->Selected);
    EXPECT_TRUE(Tak(3)->Selected);
    EXPECT_GT(h->Ui.Repaints, paints);
    EXPECT_NE(W().ActiveSheet->NetwerkSheet.Z, zoom); // zoomed to K2

    // A branch that is not on the active sheet changes nothing.
    views.Clicked = Tak(3);
    Tak(2)->Selected = true;
    W().MGrafiekAlgemeen();
    EXPECT_TRUE(Tak(2)->Selected);
}

TEST_F(ResultCommandsTest, DetailsEditTheBranchChosenThere)
{
    W().ActiveResultaat = bTemp;
    W().NetwerkMode = nmEdit;
    h->Detail.Result = 1;
    h->Detail.ToEdit = Tak(1);
    W().MDetailInfo();
    ASSERT_EQ(h->Detail.Shown.size(), 1u);
    EXPECT_EQ(h->Detail.Shown[0], nullptr); // no branch given: the window takes the first
    EXPECT_EQ(h->Detail.EditModes[0], true);
    ASSERT_FALSE(h->Log.Objects.empty());
    EXPECT_EQ(h->Log.Objects.back(), Tak(1));
    EXPECT_TRUE(h->Log.Editable.back());

    // In result mode with editing prevented, the dialog shows read-only.
    GlobalOptions->EditVerhindering = true;
    W().NetwerkMode = nmResult;
    W().MDetailInfo();
    EXPECT_EQ(h->Detail.EditModes.back(), false);
    EXPECT_FALSE(h->Log.Editable.back());

    // Closed without choosing: no dialog.
    const std::size_t dialogs = h->Log.Objects.size();
    h->Detail.Result = 2;
    W().MDetailInfo();
    EXPECT_EQ(h->Log.Objects.size(), dialogs);
}

} // namespace
} // namespace kelvo
