// The analysis commands: one selected cable circuit on the active sheet opens its dialog on a
// copy of the location; anything else opens nothing and says nothing.

#include "editing/locationcontroller.h"
#include "editing_testutil.h"
#include "locationfakes.h"
#include "model/opties.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kelvo {
namespace {

using namespace editingtest;
using namespace locationtest;

// Records every showing and, like a careless dialog, changes what it was given.
class FakeAnalyses : public AnalysisDialogPort {
public:
    struct Shown {
        std::string Dialog;
        TOmgeving *Omgeving;
        TCircuit *Circuit;
        TWeekarray *Weekcyclus;
        std::vector<std::string> Lijst; // names of the circuit list handed over
    };
    bool DagcyclusForm(TOmgeving &o, TCircuit &c, TWeekarray &w) override
    {
        Record("Dagcyclus", o, c, &w);
        if (NieuweWeek) {
            w[5] = 77.0;
        }
        return NieuweWeek;
    }
    void NoodstroomForm(TOmgeving &o, TCircuit &c) override { Record("Noodstroom", o, c); }
    void StapbelastingForm(TOmgeving &o, TCircuit &c) override { Record("Stapbelasting", o, c); }
    void GevoeligheidsForm(TOmgeving &o, TCircuit &c) override { Record("Gevoeligheid", o, c); }

    std::vector<Shown> Log;
    bool NieuweWeek = false;

private:
    void Record(const char *naam, TOmgeving &o, TCircuit &c, TWeekarray *w = nullptr)
    {
        Shown s{naam, &o, &c, w, {}};
        for (TCircuit *k : o.CircuitList) {
            s.Lijst.push_back(k->Naam);
        }
        Log.push_back(s);
        // What the dialogs change on what they calculate.
        c.Depth[0] += 500;
        c.Current_runtime = 1234.0;
        o.RhoGround = 2.5;
    }
};

class AnalyseCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateDefaultOptions();
        h = std::make_unique<Harness>(true, [this](LocationContext &c) { c.Analyses = &fake; });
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
    void RunAll()
    {
        W().MDagCyclusBerekening(false);
        W().MNoodstroomBerekening(false);
        W().MStapbelastingBerekening(false);
        W().MGevoeligheidsBerekening(false);
    }

    FakeAnalyses fake;
    std::unique_ptr<Harness> h;
};

TEST_F(AnalyseCommandsTest, OneCableCircuitOpensEachDialogOnACopy)
{
    auto *k2 = static_cast<TCircuit *>(Tak(2));
    k2->Selected = true;
    const std::int32_t depth = k2->Depth[0];
    const double rho = N().Omgeving->RhoGround;
    RunAll();
    ASSERT_EQ(fake.Log.size(), 4u);
    const char *dialogs[] = {"Dagcyclus", "Noodstroom", "Stapbelasting", "Gevoeligheid"};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(dialogs[i]);
        const auto &s = fake.Log[i];
        EXPECT_EQ(s.Dialog, dialogs[i]);
        EXPECT_NE(s.Circuit, k2);
        EXPECT_NE(s.Omgeving, N().Omgeving.get());
        // The copy's list: every circuit that is not deleted, collected anew.
        EXPECT_EQ(s.Lijst, (std::vector<std::string>{"K1", "K2", "K3"}));
    }
    EXPECT_EQ(fake.Log[0].Weekcyclus, &N().Weekcyclus);
    // Whatever the dialogs did to what they calculated on, the location is as it was.
    EXPECT_EQ(k2->Depth[0], depth);
    EXPECT_NE(k2->Current_runtime, 1234.0);
    EXPECT_EQ(N().Omgeving->RhoGround, rho);
    EXPECT_FALSE(W().Modified);
    EXPECT_TRUE(h->Messages.Boxes.empty());
}

TEST_F(AnalyseCommandsTest, AStoredWeekCycleMarksTheLocationModified)
{
    Tak(1)->Selected = true;
    fake.NieuweWeek = true;
    W().MDagCyclusBerekening(false);
    EXPECT_EQ(N().Weekcyclus[5], 77.0);
    EXPECT_TRUE(W().Modified);
}

TEST_F(AnalyseCommandsTest, AnythingButOneCableCircuitOnTheSheetOpensNothing)
{
    // K3 a heat source by its type, K2 a measuring point by its name.
    Tak(3)->Naam = "K3";
    static_cast<TCircuit *>(Tak(3))->Kabeltype->Naam = "Warmtebron 10 W/m";
    auto *meetpunt = static_cast<TCircuit *>(Tak(2));
    meetpunt->Naam = "Meetpunt 1";
    meetpunt->Kabeltype->n_cond = 0;
    struct Case {
        const char *Naam;
        std::vector<std::size_t> Selected;
        std::size_t Sheet; // index of the active sheet
    };
    const Case cases[] = {
        {"nothing selected", {}, 0},
        {"two circuits", {1, 2}, 0},
        {"a line", {0}, 0},
        {"a heat source", {3}, 1},
        {"a measuring point", {2}, 0},
        {"a circuit on another sheet only", {3}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Naam);
        for (auto &tak : N().TakLijst) {
            tak->Selected = false;
        }
        for (std::size_t i : c.Selected) {
            Tak(i)->Selected = true;
        }
        W().ActiveSheet = N().SheetLijst[c.Sheet].get();
        fake.Log.clear();
        RunAll();
        EXPECT_TRUE(fake.Log.empty());
        EXPECT_TRUE(h->Messages.Boxes.empty());
    }
}

} // namespace
} // namespace kelvo
