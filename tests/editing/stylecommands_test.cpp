// The commands that change many objects in one step: presentation style, representing the
// selection of another sheet, taking the maximum currents over and adding another location.

#include "editing/locationcontroller.h"
#include "editing/view.h"
#include "editing_testutil.h"
#include "model/nieuw.h"
#include "model/opties.h"
#include "model/select.h"
#include "richwindowtest.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using namespace editingtest;
using namespace locationtest;

class StyleTest : public RichWindowTest {
protected:
    void SetUp() override
    {
        RichWindowTest::SetUp();
        ClearAllSelected(N());
    }
    TCircuit *K(std::size_t i) { return static_cast<TCircuit *>(N().TakLijst[i].get()); }
    std::string Step() const
    {
        return h->Window->UndoSessions.empty() ? std::string()
                                               : h->Window->UndoSessions.front()->LaatsteActie;
    }
    void ToResultModeWithEditsBlocked()
    {
        GlobalOptions->EditVerhindering = true;
        W().NetwerkMode = nmResult;
    }
};

TEST_F(StyleTest, EveryStyleCommandIsOneStepOnTheSelectedPresentationsOfTheSheet)
{
    TCircuit *k2 = K(2); // on sheets 1 and 2
    k2->Selected = true;
    TZelmarObjectPresentatie *here = k2->Presentaties[0].get();
    TZelmarObjectPresentatie *there = k2->Presentaties[1].get();
    here->TekstKleur = 77;
    there->Kleur = 5;
    struct Row {
        std::function<void(LocationController &)> run;
        const char *caption;
        std::function<bool(const TZelmarObjectPresentatie &)> applied;
    };
    const Row rows[] = {
        {[](auto &w) { w.MEditKleur(0x123456); }, "Bewerken kleur",
         [](const auto &p) { return p.Kleur == 0x123456; }},
        {[](auto &w) { w.MEditGrootte(3); }, "Bewerken grootte",
         [](const auto &p) { return p.Grootte == 3; }},
        {[](auto &w) { w.MEditDikte(4); }, "Bewerken dikte",
         [](const auto &p) { return p.Dikte == 4; }},
        {[](auto &w) { w.MEditStijl(2); }, "Bewerken stijl",
         [](const auto &p) { return p.Stijl == 2; }},
        {[](auto &w) { w.MEditTekstGrootte(72); }, "Bewerken tekstgrootte",
         [](const auto &p) { return p.TekstGrootte == 72; }},
        {[](auto &w) { w.MEditTekstStijl(1, -1, 1); }, "Bewerken tekststijl",
         [](const auto &p) { return p.TekstStijl == 5; }},
        {[](auto &w) { w.MEditGeenTekst(true); }, "Bewerken tekstzichtbaarheid",
         [](const auto &p) { return p.GeenTekst; }},
    };
    // In result mode with edits blocked: the style commands are not blocked.
    W().NetwerkMode = nmResult;
    GlobalOptions->EditVerhindering = true;
    for (const Row &row : rows) {
        W().Modified = false;
        const std::size_t steps = W().UndoSessions.size();
        row.run(W());
        EXPECT_EQ(Step(), row.caption);
        EXPECT_EQ(W().UndoSessions.size(), std::min<std::size_t>(steps + 1, MaxUndoSessions));
        EXPECT_TRUE(row.applied(*here)) << row.caption;
        EXPECT_FALSE(row.applied(*there)) << row.caption << ": another sheet's presentation";
        EXPECT_EQ(here->TekstKleur, 77) << row.caption;
        EXPECT_TRUE(W().Modified) << "change event 8";
        EXPECT_EQ(W().NetwerkMode, nmResult) << "event 8 keeps the results shown";
    }
    EXPECT_TRUE(h->Messages.Texts.empty());

    // Labels shown again: 0 is written, not left unchanged.
    W().MEditGeenTekst(false);
    EXPECT_FALSE(here->GeenTekst);

    // Undo brings the previous style back.
    const std::uint8_t before = here->TekstStijl;
    W().MEditTekstStijl(0, 0, 0);
    EXPECT_EQ(here->TekstStijl, 0);
    W().NetwerkMode = nmEdit;
    W().MEditUndo(0);
    EXPECT_EQ(here->TekstStijl, before);
}

TEST_F(StyleTest, AStyleCommandWithNothingSelectedIsStillAnEmptyStep)
{
    W().MEditKleur(0xFF);
    EXPECT_EQ(Step(), "Bewerken kleur");
    EXPECT_TRUE(W().UndoSessions.front()->UndoObjects.empty());
    EXPECT_TRUE(W().Modified);
}

TEST_F(StyleTest, RepresentingPlacesTheSelectionOfTheChosenSheetHere)
{
    TTekst *x1 = N().TekstLijst[0].get(); // on sheet 1
    x1->Selected = true;
    W().ShowSheet(Sheet(2));
    W().WorldMouseRightDown = {500, 500};
    W().PMEditRepresenteerClick(0);
    EXPECT_EQ(Step(), "Representeren");
    ASSERT_EQ(x1->Presentaties.size(), 2u);
    EXPECT_EQ(x1->Presentaties[1]->Sheet, Sheet(2));
    EXPECT_TRUE(h->WindowDialogs.Shown.empty());

    // The same again: it is present already, which the error list says.
    W().MEditRepresenteren(mbLeft, 0);
    EXPECT_EQ(x1->Presentaties.size(), 2u);
    ASSERT_EQ(h->WindowDialogs.Shown.size(), 1u);
    EXPECT_NE(h->WindowDialogs.Shown[0].front().find("bestaat al"), std::string::npos);
    const Journal log = h->Take();
    EXPECT_NE(std::find(log.begin(), log.end(), "memo Fouten bij representeren"), log.end());

    // A tag outside the sheets does nothing.
    const std::size_t steps = W().UndoSessions.size();
    W().MEditRepresenteren(mbLeft, 7);
    EXPECT_EQ(W().UndoSessions.size(), steps);
}

TEST_F(StyleTest, RepresentingWithNothingSelectedThereIsAnEmptyStepWithoutErrors)
{
    W().ShowSheet(Sheet(2));
    W().MEditRepresenteren(mbRight, 0);
    EXPECT_EQ(Step(), "Representeren");
    EXPECT_TRUE(W().UndoSessions.front()->UndoObjects.empty());
    EXPECT_TRUE(h->WindowDialogs.Shown.empty());

    ToResultModeWithEditsBlocked();
    const std::size_t steps = W().UndoSessions.size();
    W().MEditRepresenteren(mbRight, 0);
    EXPECT_EQ(W().UndoSessions.size(), steps);
    EXPECT_EQ(h->Messages.Texts.back(), "Bewerking geblokkeerd in Result mode.");
}

TEST_F(StyleTest, TakingTheCurrentsOverRoundsHalvesToEven)
{
    K(1)->Current_runtime = 123.5;
    K(2)->Current_runtime = 122.5;
    K(3)->Current_runtime = 80.4;
    N().Resultaten = {bStroom};
    W().MResultatenOvernemen();
    EXPECT_EQ(K(1)->Stroom, 124.0);
    EXPECT_EQ(K(2)->Stroom, 122.0);
    EXPECT_EQ(K(3)->Stroom, 80.0) << "heat sources too";
    EXPECT_EQ(Step(), "Stromen overnemen");
    EXPECT_TRUE(N().Resultaten.empty()) << "change event 6 drops the results";
    W().MEditUndo(0);
    EXPECT_EQ(K(1)->Stroom, 400.0);
    EXPECT_EQ(K(2)->Stroom, 400.0);

    ToResultModeWithEditsBlocked();
    W().MResultatenOvernemen();
    EXPECT_EQ(K(1)->Stroom, 400.0);
    EXPECT_EQ(h->Messages.Texts.back(), "Bewerking geblokkeerd in Result mode.");
}

TEST_F(StyleTest, AddingAnotherLocationSelectsOnlyTheAddedObjects)
{
    CommandHarness other;
    ShowLocation(other.W(), MakeRichLocation());
    TNetwerk &o = *other.W().Netwerk;
    o.TekstLijst[1]->Selected = true;
    const std::size_t takken = N().TakLijst.size();
    const std::size_t sheets = N().SheetLijst.size();
    K(1)->Selected = true;
    // Even in result mode with edits blocked.
    ToResultModeWithEditsBlocked();
    W().MToolsToevoegenVanNetwerk(o, "Locatie 2");

    EXPECT_EQ(Step(), "Toevoegen van netwerk");
    EXPECT_EQ(N().TakLijst.size(), 2 * takken);
    EXPECT_GT(N().SheetLijst.size(), sheets);
    EXPECT_EQ(W().Tabs().size(), N().SheetLijst.size()) << "the tabs are rebuilt";
    for (std::size_t i = 0; i < N().TakLijst.size(); ++i) {
        EXPECT_EQ(N().TakLijst[i]->Selected, i >= takken) << i;
    }
    // The other location is as it was.
    EXPECT_EQ(o.TakLijst.size(), takken);
    EXPECT_EQ(o.SheetLijst.size(), 3u);
    EXPECT_TRUE(o.TekstLijst[1]->Selected);
    EXPECT_FALSE(o.TakLijst[1]->Selected);
    EXPECT_EQ(o.TakLijst[1]->Naam, "K1");
}

TEST_F(StyleTest, ARefusedAdditionIsToldAndLeavesNoStep)
{
    for (std::int32_t nr = 2; nr <= 999; ++nr) {
        auto gedrag = CreateGedrag(nullptr);
        gedrag->Nr = nr;
        N().GedragLijst.push_back(std::move(gedrag));
    }
    CommandHarness other;
    ShowLocation(other.W(), MakeRichLocation());
    const std::size_t takken = N().TakLijst.size();
    W().MToolsToevoegenVanNetwerk(*other.W().Netwerk, "Locatie 2");
    EXPECT_EQ(N().TakLijst.size(), takken);
    EXPECT_TRUE(W().UndoSessions.empty());
    ASSERT_FALSE(h->Messages.Texts.empty());
    EXPECT_EQ(h->Messages.Texts.back(), "Geen vrij gedragnummer meer!");
    EXPECT_FALSE(W().Modified);
}

} // namespace
} // namespace kelvo
