// The chooser of a report definition over a scripted generic chooser.

#include "reports/kiesrapport.h"
#include "reports/report.h"
#include "scriptedchooser.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using testutil::ScriptedChooser;

class KiesRapportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitReports();
        for (const char *naam : {"Kort", "Weg", "kelvo", "Kort"}) {
            auto report = std::make_unique<TReport>();
            report->Naam = naam;
            ReportList.push_back(std::move(report));
        }
        ReportList[1]->Deleted = true;
    }
    void TearDown() override { FreeReports(); }

    ScriptedChooser chooser;
};

TEST_F(KiesRapportTest, TheDefaultComesFirstAndTheCurrentNameIsSelected)
{
    const std::string standaard = DefaultReport->Naam;
    chooser.OnShow = ScriptedChooser::ConfirmAsOpened;
    EXPECT_EQ(KiesRapport(chooser, "kiezen", true, standaard), DefaultReport.get());
    const ScriptedChooser::Showing &s = chooser.Showings[0];
    EXPECT_EQ(s.Caption, "Rapport kiezen");
    EXPECT_FALSE(s.MultiSelect);
    EXPECT_EQ(s.Captions, (std::vector<std::string>{standaard, "Kort", "kelvo", "Kort"}));
    EXPECT_EQ(s.Selected, (std::vector<std::string>{standaard}));
    EXPECT_TRUE(chooser.Items().empty());

    // Of two with the name the last stays selected; a name that differs in case selects none.
    EXPECT_EQ(KiesRapport(chooser, "kiezen", false, "Kort"), ReportList[3].get());
    EXPECT_EQ(chooser.Showings[1].Captions, (std::vector<std::string>{"Kort", "kelvo", "Kort"}));
    EXPECT_EQ(KiesRapport(chooser, "kiezen", false, "KORT"), nullptr);
    EXPECT_TRUE(chooser.Showings[2].Selected.empty());
    chooser.OnShow = nullptr;
    EXPECT_EQ(KiesRapport(chooser, "kiezen", true, standaard), nullptr);
    EXPECT_TRUE(chooser.Items().empty());
}

} // namespace
} // namespace kelvo
