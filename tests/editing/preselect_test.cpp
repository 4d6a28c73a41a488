// The list choosers of the window's commands over a scripted generic chooser: what they offer,
// what they answer, and that the chooser is empty again after every call.

#include "base/vertaal.h"
#include "editing/preselect.h"
#include "editing_testutil.h"
#include "model/nieuw.h"
#include "scriptedchooser.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using editingtest::MakeRichLocation;
using testutil::ScriptedChooser;

// Gives each test a fresh network and a chooser that still holds another caller's leftovers, so a
// command that relies on finding the chooser empty shows up as a wrong column, item or help
// context.
class PreselectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        net = MakeRichLocation();
        // The new growths come after the "Groei" already in the list, so the order is "Groei",
        // "Zomer", "Oud" and index 1 is "Zomer". The tests below count on these positions.
        for (const char *naam : {"Zomer", "Oud"}) {
            auto groei = CreateGroei(net.get());
            groei->Naam = naam;
            net->GroeiLijst.push_back(std::move(groei));
        }
        // Works on the last one added, so "Oud" has to stay last in the names above.
        net->GroeiLijst.back()->Deleted = true; // "Oud"
        // A chooser left wide, sorted, with a hint and a help context by an earlier caller.
        chooser.AddColumn("Vorige", 500);
        chooser.AddItem("vorige", true, nullptr, "een hint");
        chooser.SetHelpContext(12);
        chooser.Sort(0);
    }
    // Checks every part of the chooser that SetUp filled, so it proves the leftovers were removed
    // as well as what the command itself put in.
    void ExpectEmpty() const
    {
        EXPECT_TRUE(chooser.Items().empty());
        EXPECT_TRUE(chooser.Columns().empty());
        EXPECT_TRUE(chooser.Hints().empty());
        EXPECT_EQ(chooser.Sorting(), 0);
        EXPECT_EQ(chooser.HelpContext(), 0);
    }

    std::unique_ptr<TNetwerk> net;
    ScriptedChooser chooser;
};

TEST_F(PreselectTest, OneObjectChosenFromTheLivingOnes)
{
    chooser.OnShow = ScriptedChooser::Confirm({"Zomer"});
    EXPECT_EQ(KiesGroei(chooser, *net, "bewerken", false), net->GroeiLijst[1].get());
    // Stops the test here if nothing was shown, because the next line indexes the first showing.
    ASSERT_EQ(chooser.Showings.size(), 1u);
    const ScriptedChooser::Showing &s = chooser.Showings[0];
    EXPECT_EQ(s.Caption, "Belastinggroei bewerken");
    EXPECT_FALSE(s.MultiSelect);
    ASSERT_EQ(s.Columns.size(), 1u);
    EXPECT_EQ(s.Columns[0].Caption, "Naam");
    EXPECT_EQ(s.Columns[0].Width, 300);
    // Deleted ones and the built-in growths are never offered.
    EXPECT_EQ(s.Captions, (std::vector<std::string>{"Groei", "Zomer"}));
    EXPECT_EQ(chooser.StartFills, 1);
    ExpectEmpty();

    // OK without a choice, and cancel, give nothing.
    chooser.OnShow = ScriptedChooser::ConfirmAsOpened;
    EXPECT_EQ(KiesPatroon(chooser, *net, "bewerken", true), nullptr);
    EXPECT_EQ(chooser.Showings.back().Caption, "Profiel bewerken");
    // Makes a real choice and then cancels, so the null result can only come from the answer and
    // not from an empty choice.
    chooser.OnShow = [](ScriptedChooser &c) {
        c.Choose({"Tekst"});
        return mr::Cancel;
    };
    EXPECT_EQ(KiesSelectie(chooser, *net, "bewerken"), nullptr);
    EXPECT_EQ(chooser.Showings.back().Caption, "Selectie bewerken");
    ExpectEmpty();
}

TEST_F(PreselectTest, AllDeletedShowsAnEmptyList)
{
    // Marks "Groei" and "Zomer" too, which leaves nothing to offer; the list is still shown, and
    // OK on it gives null.
    for (const auto &g : net->GroeiLijst) {
        g->Deleted = true;
    }
    chooser.OnShow = ScriptedChooser::ConfirmAsOpened;
    EXPECT_EQ(KiesGroei(chooser, *net, "bewerken", false), nullptr);
    EXPECT_TRUE(chooser.Showings[0].Captions.empty());
}

TEST_F(PreselectTest, DeletingChoosersAnswerTrueOnOkEvenWithNothingChosen)
{
    // Starts with one null entry, so the comparison after the call would notice both an added
    // element and a cleared vector.
    std::vector<TGroei *> groeien{nullptr};
    chooser.OnShow = ScriptedChooser::ConfirmAsOpened;
    EXPECT_TRUE(KiesTeVerwijderenGroei(chooser, *net, "verwijderen", true, groeien));
    EXPECT_EQ(groeien, (std::vector<TGroei *>{nullptr})); // nothing added
    EXPECT_TRUE(chooser.Showings.back().MultiSelect);
    EXPECT_EQ(chooser.Showings.back().Caption, "Belastinggroei verwijderen");

    // Chosen in the reverse of the network's order; the result is expected in list order, "Groei"
    // before "Zomer".
    chooser.OnShow = ScriptedChooser::Confirm({"Zomer", "Groei"});
    std::vector<TGroei *> gekozen;
    EXPECT_TRUE(KiesTeVerwijderenGroei(chooser, *net, "verwijderen", true, gekozen));
    EXPECT_EQ(gekozen, (std::vector<TGroei *>{net->GroeiLijst[0].get(), net->GroeiLijst[1].get()}));

    chooser.OnShow = nullptr; // cancel
    std::vector<TSelectie *> selecties;
    // The answer tells cancel from OK with nothing chosen: both leave the vector as it was, but
    // only cancel returns false.
    EXPECT_FALSE(KiesTeVerwijderenSelecties(chooser, *net, "verwijderen", selecties));
    EXPECT_TRUE(selecties.empty());
    EXPECT_EQ(chooser.Showings.back().Caption, "Selectie verwijderen");
    std::vector<TGedrag *> gedragingen;
    chooser.OnShow = ScriptedChooser::Confirm({"Gedrag"});
    EXPECT_TRUE(KiesTeVerwijderenGedrag(chooser, *net, "verwijderen", true, gedragingen));
    EXPECT_EQ(gedragingen, (std::vector<TGedrag *>{net->GedragLijst[0].get()}));
    EXPECT_EQ(chooser.Showings.back().Caption, "Belastingsgedrag verwijderen");
    std::vector<TPatroon *> patronen;
    // The script from the previous call is still in place and answers OK; only the answer and the
    // caption are checked here, not which profiles were added.
    EXPECT_TRUE(KiesTeVerwijderenPatronen(chooser, *net, "verwijderen", true, patronen));
    EXPECT_EQ(chooser.Showings.back().Caption, "Profiel verwijderen");
    ExpectEmpty();
}

TEST_F(PreselectTest, TheProfileMomentIsAlwaysZero)
{
    // OK and cancel both give 0.0, so a caller cannot tell them apart by the result.
    for (int answer : {mr::OK, mr::Cancel}) {
        chooser.OnShow = [answer](ScriptedChooser &) { return answer; };
        EXPECT_EQ(KiesPatroonSituatie(chooser, *net, "selecteren", 139), 0.0);
        const ScriptedChooser::Showing &s = chooser.Showings.back();
        EXPECT_EQ(s.Caption, "Profielsituatie selecteren");
        EXPECT_EQ(s.HelpContext, 139);
        EXPECT_TRUE(s.Captions.empty());
        ASSERT_EQ(s.Columns.size(), 1u);
        EXPECT_EQ(s.Columns[0].Caption, "Tijd");
        ExpectEmpty();
    }
}

TEST(ChooserCaption, TheNounLowersAndRaisesItsFirstLetter)
{
    // Only the first letter of the finished caption stays a capital: "BELASTINGGROEI" becomes
    // "belastinggroei", and then "Belastinggroei bewerken".
    EXPECT_EQ(ChooserCaption("BELASTINGGROEI", "bewerken"), "Belastinggroei bewerken");
    EXPECT_EQ(ChooserCaption("profiel", "verwijderen"), "Profiel verwijderen");
}

// The words stand in the order of the language: the verb first in English.
TEST(ChooserCaption, InTheOrderOfTheLanguage)
{
    // Swaps the places in the caption's pattern and passes other texts through unchanged. With the
    // noun as %1 and the verb as %2, "Selection" and "edit" become "edit selection", and raising
    // the first letter gives "Edit selection".
    SetVertaler([](std::string_view context, std::string_view text) {
        return context == "Choosers" && text == "%1 %2" ? std::string("%2 %1") : std::string(text);
    });
    EXPECT_EQ(ChooserCaption("Selection", "edit"), "Edit selection");
    EXPECT_EQ(ChooserCaption("load growth", "delete"), "Delete load growth");
    // The translator outlives this test, so it is taken away again; otherwise later captions in
    // the same run would come out verb first. The checks above are EXPECT and not ASSERT, so a
    // failing one still reaches this line.
    SetVertaler({});
}

} // namespace
} // namespace kelvo
