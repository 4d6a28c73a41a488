// The contents the selection dialog offers for each choice and what its OK writes.

#include "../editing/editing_testutil.h"
#include "dialoglogic/selectiedialog.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using Objecten = std::vector<TZelmarObject *>;

// K1 and K2 in the selection, K3 not; X1 deleted and still in the selection.
class SelectieDialog : public editingtest::RichLocationTest {
protected:
    void SetUp() override
    {
        RichLocationTest::SetUp();
        x1->Presentaties[0]->Deleted = true;
        selectie.ZelmarObjecten = {k1, x1, k2};
    }
    TSelectie selectie;
    TSelectie geselecteerd;
};

TEST_F(SelectieDialog, TheListForEachChoice)
{
    geselecteerd.ZelmarObjecten = {k3, k2, bb};
    const struct {
        SelectieWijziging wijziging;
        Objecten expected;
    } cases[] = {
        // The selection's own objects that are not deleted, in their order...
        {SelectieWijziging::NietWijzigen, {k1, k2}},
        // ... followed by the selected ones it does not hold yet; K2 stays at its old place.
        {SelectieWijziging::Toevoegen, {k1, k2, k3, bb}},
        {SelectieWijziging::Vervangen, {k3, k2, bb}},
        {SelectieWijziging::Verwijderen, {k1}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(SelectieObjecten(selectie, geselecteerd, c.wijziging), c.expected)
            << static_cast<int>(c.wijziging);
    }
}

TEST_F(SelectieDialog, ANewSelectionListsExactlyTheSelectedObjects)
{
    TSelectie nieuw;
    geselecteerd.ZelmarObjecten = {k1, x2, leg};
    EXPECT_EQ(SelectieObjecten(nieuw, geselecteerd, SelectieWijziging::Toevoegen),
              (Objecten{k1, x2, leg}));
}

TEST_F(SelectieDialog, OkWritesTheNameAndOnlyAChangedList)
{
    // Keep without a drag: the list exactly as it was, deleted object included.
    EXPECT_EQ(
        SchrijfSelectie(selectie, "Nieuwe naam", SelectieWijziging::NietWijzigen, false, {k1, k2}),
        "");
    EXPECT_EQ(selectie.Naam, "Nieuwe naam");
    EXPECT_EQ(selectie.ZelmarObjecten, (Objecten{k1, x1, k2}));
    // A drag writes the order shown, so the deleted object leaves.
    EXPECT_EQ(SchrijfSelectie(selectie, "  ", SelectieWijziging::NietWijzigen, true, {k2, k1}), "");
    EXPECT_EQ(selectie.Naam, "  "); // a name of only blanks is accepted
    EXPECT_EQ(selectie.ZelmarObjecten, (Objecten{k2, k1}));
    EXPECT_EQ(SchrijfSelectie(selectie, "x", SelectieWijziging::Verwijderen, false, {k2}), "");
    EXPECT_EQ(selectie.ZelmarObjecten, (Objecten{k2}));
    // An empty name writes nothing.
    EXPECT_EQ(SchrijfSelectie(selectie, "", SelectieWijziging::Vervangen, false, {k3}),
              "Naam niet ingevuld!");
    EXPECT_EQ(selectie.Naam, "x");
    EXPECT_EQ(selectie.ZelmarObjecten, (Objecten{k2}));
}

} // namespace
} // namespace kelvo
