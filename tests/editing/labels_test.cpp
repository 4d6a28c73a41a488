/*
 * Checks how the lines written beside branches, texts and legend cells are built, refreshed and
 * cleared. The tests call the label builders directly and compare the string lists these leave in
 * the objects of a sample location. A view's flags choose the lines of a branch, and a result line
 * also needs the branch to hold that kind of result. Texts and legend cells go through a macro
 * evaluator, replaced here by a fake. Old strings are often put in first, so that a list left
 * alone can be told from one rebuilt.
 */
#include "base/localesettings.h"
#include "editing/view.h"
#include "editing_testutil.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using namespace editingtest;

// A plain key gives "key: value" and keeps an empty value, unless the key is hidden. "!" shows
// only the value and "!!" key and value, both also for a hidden key; "/" shows only a value that
// isn't empty, and "//" shows nothing. So "!!Verborgen=x" gives "Verborgen: x", while "!! = x" has
// no key left after trimming and gives just "x".
TEST(PropertyLabels, EveryKindOfLine)
{
    TNetwerkEigenschappen eigenschappen;
    eigenschappen.OnzichtbareKenmerken = {"Verborgen", "Kleur"};
    struct Case {
        const char *line;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"losse tekst", {"losse tekst"}},
        {"   ", {}},
        {"Eigenaar = Net", {"Eigenaar: Net"}},
        {"Eigenaar=", {"Eigenaar: "}},
        {"=alleen de waarde", {"alleen de waarde"}},
        {"VERBORGEN=x", {}}, // hidden keys compare without regard to case
        {"!!Verborgen=x", {"Verborgen: x"}},
        {"!! = x", {"x"}},
        {"!Verborgen=x", {"x"}},
        {"!Open=", {""}}, // a forced value shows even when empty, unlike "/"
        {"!!=", {""}},
        {"=", {""}},
        {"//Code=x", {}},
        {"//=x", {}},
        {"/Status=actief", {"actief"}},
        {"/Status=", {}},
        {"/ kleur =rood", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        // The line already there must survive: labels are appended to the target, not put in its
        // place.
        TStringList target = {"eerder"};
        AddPropertyLabels({c.line}, &eigenschappen, target);
        std::vector<std::string> expected = {"eerder"};
        expected.insert(expected.end(), c.shown.begin(), c.shown.end());
        EXPECT_EQ(target, expected);
    }
}

// A null properties pointer counts as an empty list of hidden keys.
TEST(PropertyLabels, WithoutPropertiesNothingIsHidden)
{
    TStringList target;
    AddPropertyLabels({"Verborgen=x", "b"}, nullptr, target);
    EXPECT_EQ(target, (TStringList{"Verborgen: x", "b"}));
}

// InitViews comes before the test's own view is made, and that view is freed before the shared
// ones.
class LabelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitViews();
        net = MakeRichLocation();
        // The cast is unchecked, so the second branch of the sample location must stay a circuit;
        // the first is a line. The pointer is borrowed from net.
        k1 = static_cast<TCircuit *>(net->TakLijst[1].get());
        view = NewView();
    }
    void TearDown() override
    {
        FreeView(view);
        FreeViews();
    }

    // Fixes the decimal point, so that "412.5 A" doesn't depend on the locale of the machine.
    ScopedLocaleSettings locale{WithDecimalSeparator('.')};
    std::unique_ptr<TNetwerk> net;
    TCircuit *k1{};
    std::unique_ptr<TView> view;
};

TEST_F(LabelTest, EditLabelsFollowTheViewFlags)
{
    k1->Stroom = 412.5;
    BuildEditLabels(*k1, *net, DefaultView.get());
    EXPECT_EQ(k1->EditStrings, (TStringList{"K1", "XLPE K1", "412.5 A"}));

    // The new view shows only what is switched on here, so name, cable type and current are
    // missing from the result.
    view->EditTakBijzonderheden = true;
    BuildEditLabels(*k1, *net, view.get());
    EXPECT_EQ(k1->EditStrings, (TStringList{"Eigenaar: Net", "ID: K1"}));

    // Without a view the old labels are emptied, not kept.
    BuildEditLabels(*k1, *net, nullptr);
    EXPECT_TRUE(k1->EditStrings.empty());
}

// With no conductors and the cable name "Warmtebron" the circuit is a heat source, whose line
// gives heat per metre or temperature instead of a current.
TEST_F(LabelTest, EditCurrentLineByCircuitKind)
{
    view->EditTakI = true;
    k1->Kabeltype->n_cond = 0;
    k1->Kabeltype->Naam = "Warmtebron";
    k1->WarmteBronWarmte = 25;
    k1->WarmteBronTemp = 60;
    k1->bWarmteBronWarmte = true;
    BuildEditLabels(*k1, *net, view.get());
    EXPECT_EQ(k1->EditStrings, TStringList{"25 W/m"});
    // Both values are still filled in; the flag alone decides which one is shown.
    k1->bWarmteBronWarmte = false;
    BuildEditLabels(*k1, *net, view.get());
    EXPECT_EQ(k1->EditStrings, TStringList{"60 °C"});
    // A measuring point: no conductors, no heat values.
    k1->Kabeltype->Naam = "";
    k1->WarmteBronWarmte = 0;
    k1->WarmteBronTemp = 0;
    BuildEditLabels(*k1, *net, view.get());
    EXPECT_TRUE(k1->EditStrings.empty());
    // A line has no current line.
    BuildEditLabels(*net->TakLijst[0], *net, DefaultView.get());
    EXPECT_EQ(net->TakLijst[0]->EditStrings, TStringList{"Lijn 1"});
}

// The name line follows the view alone, the value lines also need the requested kind in
// Resultaten. Values are rounded: 612.4 gives "612 A" and 89.96 gives "90.0 °C".
TEST_F(LabelTest, ResultLinesOnlyForTheKindTheBranchHolds)
{
    view->ResultTakNaam = true;
    k1->Current_runtime = 612.4;
    k1->Results = std::make_unique<TResults>();
    k1->Results->T_Geleider[0] = 89.96;
    k1->Results->T_Afscherming[0] = 70.04;
    k1->Results->T_Armering[0] = 0; // no armour: no line
    k1->Results->T_Buitenmantel[0] = 55.54;
    // A negative temperature is left out just as zero is.
    k1->Results->T_Buis[0] = -3;
    k1->StoringStrings = {"oud"};

    // The values are filled in but not yet marked as results, so only the name appears; the old
    // failure line goes as well.
    BuildResultLabels(*k1, *net, view.get(), bTemp);
    EXPECT_EQ(k1->ResultStrings, TStringList{"K1"});
    EXPECT_TRUE(k1->StoringStrings.empty());

    k1->Resultaten.include(bTemp);
    BuildResultLabels(*k1, *net, view.get(), bTemp);
    EXPECT_EQ(k1->ResultStrings, (TStringList{"K1", "612 A", "Geleider: 90.0 °C",
                                              "Afscherming: 70.0 °C", "Buitenmantel: 55.5 °C"}));
    BuildResultLabels(*k1, *net, view.get(), bStroom);
    EXPECT_EQ(k1->ResultStrings, TStringList{"K1"});

    // A heat source shows its temperature with one decimal.
    k1->Kabeltype->n_cond = 0;
    // The conductor temperature 89.96 now stands without its caption, and the current line is gone
    // although Current_runtime is still set.
    k1->Kabeltype->Naam = "Warmtebron";
    BuildResultLabels(*k1, *net, view.get(), bTemp);
    EXPECT_EQ(k1->ResultStrings, (TStringList{"K1", "90.0 °C"}));
}

TEST_F(LabelTest, MacroResultLinesAsTheyStand)
{
    view->ResultTakType = true;
    k1->Resultaten.include(bMacro);
    k1->MacroResult = std::make_unique<TMacroResult>();
    // The empty line must be kept in its place.
    k1->MacroResult->Strings = {"a = 1", "", "b"};
    BuildResultLabels(*k1, *net, view.get(), bMacro);
    EXPECT_EQ(k1->ResultStrings, (TStringList{"XLPE K1", "a = 1", "", "b"}));
}

// A macro evaluator that answers as it is told.
class FakeMacros : public TTextMacros {
public:
    bool IsMacroText(const TStringList &lines) const override
    {
        // The test for an empty list has to come first, because lines[0] doesn't exist there.
        return !lines.empty() && lines[0].starts_with("macro");
    }
    void RunTextMacro(const TStringList &lines, TNetwerk &, TSheet *sheet, TBerekening berekening,
                      const TCalculationOptions &, TTextMacroResult &result, TStringList &output,
                      TStringList &messages1, TStringList &messages2, WorkBudget &) const override
    {
        lastSheet = sheet;
        lastBerekening = berekening;
        // Output is filled even when a message follows, so the tests can see that messages take
        // its place.
        output = {"uitvoer van " + lines[0]};
        if (lines[0] == "macro check") {
            messages1 = {"niet-toegestane commando's aanwezig"};
        } else if (lines[0] == "macro tijd") {
            messages2 = {"Maximale uitvoeringstijd (1 s) bereikt."};
        }
        if (setColour) {
            result.KleurGezet = true;
            result.Kleur = 0x00FF00;
        }
    }
    bool setColour = false;
    // Mutable because RunTextMacro is const but must record what it was given.
    mutable TSheet *lastSheet = nullptr;
    mutable TBerekening lastBerekening = bGeen;
};

TEST_F(LabelTest, TextLabelsShowMacroOutputMessagesOrColour)
{
    TTekst *tekst = net->TekstLijst[1].get(); // on sheet 2
    FakeMacros macros;
    struct Case {
        const char *firstLine;
        bool colour;
        TStringList strings;
        TColor kleur;
    };
    const Case cases[] = {
        {"gewone tekst", true, {"gewone tekst", "tweede"}, -1},
        {"macro", false, {"uitvoer van macro"}, -1},
        {"macro", true, {"uitvoer van macro"}, 0x00FF00},
        {"macro check", true, {"niet-toegestane commando's aanwezig"}, -1},
        {"macro tijd", true, {"Maximale uitvoeringstijd (1 s) bereikt."}, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.firstLine);
        tekst->Tekst = {c.firstLine, "tweede"};
        // A colour from an earlier run must not linger: it ends as -1 unless a macro sets one and
        // gives no messages.
        tekst->ResultKleur = 7;
        macros.setColour = c.colour;
        BuildTekstLabels(*tekst, *net, bStroom, &macros);
        EXPECT_EQ(tekst->Strings, c.strings);
        EXPECT_EQ(tekst->ResultKleur, c.kleur);
    }
    // These hold what the last macro row of the table passed on.
    EXPECT_EQ(macros.lastSheet, net->SheetLijst[1].get());
    EXPECT_EQ(macros.lastBerekening, bStroom);

    // Without an evaluator nothing counts as a macro.
    tekst->Tekst = {"macro"};
    BuildTekstLabels(*tekst, *net, bStroom);
    EXPECT_EQ(tekst->Strings, TStringList{"macro"});
}

// A picture line ends in ".bmp", whatever its case and the blanks around it. So " Logo.BMP " is
// dropped, while "bmp" has no dot and "plaatje.bmp.txt" ends differently.
TEST_F(LabelTest, LegendCellsDropPictureLinesAndRunMacros)
{
    TLegenda *legenda = net->LegendaLijst[0].get();
    legenda->Cellen[0]->Tekst = {"Kop", "logo.bmp", " Logo.BMP ", "bmp", "plaatje.bmp.txt"};
    TLegendaCel *macroCel = AddLegendaCel(*legenda);
    macroCel->Tekst = {"macro"};
    FakeMacros macros;
    macros.setColour = true;
    legenda->ResultKleur = 3;
    BuildLegendaLabels(*legenda, *net, bTemp, &macros);
    EXPECT_EQ(legenda->Cellen[0]->Strings, (TStringList{"Kop", "bmp", "plaatje.bmp.txt"}));
    EXPECT_EQ(macroCel->Strings, TStringList{"uitvoer van macro"});
    EXPECT_EQ(legenda->ResultKleur, 3); // a cell's macro gives no colour
    EXPECT_EQ(macros.lastSheet, net->SheetLijst[0].get());
}

// Branches are rebuilt even when all their presentations are deleted. A text or legend in that
// state keeps its old strings, here "oud".
TEST_F(LabelTest, RefreshTakesDeletedBranchesButOnlyLiveOtherObjects)
{
    for (auto &o : net->TakLijst) {
        for (auto &p : o->Presentaties) {
            p->Deleted = true;
        }
    }
    TTekst *deadText = net->TekstLijst[0].get();
    deadText->Presentaties[0]->Deleted = true;
    deadText->Strings = {"oud"};
    TTekst *liveText = net->TekstLijst[1].get();
    liveText->Strings.clear();
    net->BuisbankLijst[0]->Strings = {"oud"};
    net->LegendaLijst[0]->Presentaties[0]->Deleted = true;
    net->LegendaLijst[0]->Cellen[0]->Strings = {"oud"};

    // The last two arguments ask for edit and result labels. Texts are rebuilt with either one,
    // and with neither they stay as they are.
    RefreshLabels(*net, DefaultView.get(), bTemp, true, false);
    EXPECT_EQ(net->TakLijst[1]->EditStrings.front(), "K1");
    EXPECT_TRUE(net->TakLijst[1]->ResultStrings.empty());
    EXPECT_EQ(deadText->Strings, TStringList{"oud"});
    EXPECT_EQ(liveText->Strings, TStringList{"Tekst 2"});
    EXPECT_TRUE(net->BuisbankLijst[0]->Strings.empty());
    EXPECT_EQ(net->BuisbankLijst[0]->ResultKleur, -1);
    EXPECT_EQ(net->LegendaLijst[0]->Cellen[0]->Strings, TStringList{"oud"});

    liveText->Strings.clear();
    RefreshLabels(*net, DefaultView.get(), bTemp, false, false);
    EXPECT_TRUE(liveText->Strings.empty());
    RefreshLabels(*net, DefaultView.get(), bTemp, false, true);
    EXPECT_EQ(net->TakLijst[1]->ResultStrings.front(), "K1");
    EXPECT_EQ(liveText->Strings, TStringList{"Tekst 2"});
}

// Clearing results also empties the failure lines but leaves texts alone; texts and legend cells
// go with the edit labels.
TEST_F(LabelTest, ClearLabelsEmptiesByKind)
{
    RefreshLabels(*net, DefaultView.get(), bTemp, true, true);
    net->TakLijst[1]->StoringStrings = {"storing"};
    ClearLabels(*net, false, true);
    EXPECT_FALSE(net->TakLijst[1]->EditStrings.empty());
    EXPECT_TRUE(net->TakLijst[1]->ResultStrings.empty());
    EXPECT_TRUE(net->TakLijst[1]->StoringStrings.empty());
    EXPECT_FALSE(net->TekstLijst[0]->Strings.empty());
    ClearLabels(*net, true, false);
    EXPECT_TRUE(net->TakLijst[1]->EditStrings.empty());
    EXPECT_TRUE(net->TekstLijst[0]->Strings.empty());
    EXPECT_TRUE(net->LegendaLijst[0]->Cellen[0]->Strings.empty());
}

// With only a hidden presentation there is no sheet and the answer is null; once a visible one
// follows on b, sheet a is passed over.
TEST(FirstVisibleSheet, SkipsPresentationsThatAreNotVisible)
{
    TTekst tekst;
    TSheet a, b;
    AddTekstPresentatie(tekst, &a, 0, 0)->Visible = false;
    EXPECT_EQ(GetFirstVisibleSheet(tekst), nullptr);
    AddTekstPresentatie(tekst, &b, 0, 0);
    EXPECT_EQ(GetFirstVisibleSheet(tekst), &b);
}

} // namespace
} // namespace kelvo
