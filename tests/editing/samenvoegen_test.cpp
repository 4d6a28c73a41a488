/*
 * Checks the merge of a second location into the open one by AddFromLocation. Merge opens an undo
 * session, clears the redo list and the selection, and then has copies of the other location's
 * objects appended to the open location's lists. The appended objects get free numbers, and
 * references between them point to the copies. A shortage of numbers gives a message and leaves
 * both locations untouched. The dumps before and after serve as the measure for undo, redo and
 * refusal, and the last test exercises the number map on its own.
 */
#include "editing/samenvoegen.h"
#include "editing_testutil.h"
#include "model/select.h"
#include "modeldump.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace kelvo {
namespace {

using namespace editingtest;

// Holds two locations built alike, so every object of the second has a counterpart in the first
// and would clash with it if numbers or references were taken over as they are.
class MergeTest : public RichLocationTest {
protected:
    void SetUp() override
    {
        RichLocationTest::SetUp();
        other = MakeRichLocation();
        // The location-wide data is made different on purpose: if any of it leaked into the open
        // location, the comparison with the original values would fail.
        other->Commentaar = {"Ander commentaar"};
        other->Hyperlinks = {"Ander=link"};
        other->Variabelen = {"b=2"};
        other->Eigenschappen->Klant = "Andere klant";
        other->Omgeving->RhoGround = 2.0;
    }
    // The window command's calling order.
    std::string Merge()
    {
        StartUndoSession(undo, uaNieuwObject, "Toevoegen van netwerk", *net, nullptr, nullptr);
        ClearUndoSessions(redo);
        // The old selection has to go first, as the tests expect that afterwards the added objects
        // are the selected ones.
        ClearAllSelected(*net);
        return AddFromLocation(*net, *other, undo);
    }

    std::unique_ptr<TNetwerk> other;
};

TEST_F(MergeTest, AddedSheetsTakeTheFreeNumbersInSourceOrder)
{
    net->SheetLijst[2]->Nr = 4; // the open location has sheets 1, 2 and 4
    ASSERT_EQ(Merge(), "");
    ASSERT_EQ(net->SheetLijst.size(), 6u);
    std::vector<std::int32_t> numbers;
    for (const auto &sheet : net->SheetLijst) {
        numbers.push_back(sheet->Nr);
    }
    // The list order is the order of adding, not of numbering: the gap at 3 is filled first, then
    // 5 and 6 follow the highest number in use.
    EXPECT_EQ(numbers, (std::vector<std::int32_t>{1, 2, 4, 3, 5, 6}));
    EXPECT_EQ(net->SheetLijst[3]->Naam, "Blad 1");
    EXPECT_EQ(net->SheetLijst[5]->Naam, "Blad 3");
}

TEST_F(MergeTest, BranchNumbersAreFreeAmongLinesAndCircuitsTogether)
{
    net = NieuwNetwerk();
    TSheet *sheet = AddSheet(*net, "Blad");
    AddVerbinding(*net, "L", sheet)->Nr = 1;
    AddCircuit(*net, "K", 0, 1000, sheet)->Nr = 2;
    other = NieuwNetwerk();
    AddCircuit(*other, "Nieuw", 0, 1000, AddSheet(*other, "Blad"))->Nr = 1;
    ASSERT_EQ(Merge(), "");
    ASSERT_EQ(net->TakLijst.size(), 3u);
    EXPECT_EQ(net->TakLijst[2]->Naam, "Nieuw");
    // Number 1 is taken by the line and 2 by the circuit, so the added circuit with number 1
    // becomes 3. Counting circuits alone would have given a number that the line already has.
    EXPECT_EQ(net->TakLijst[2]->Nr, 3);
}

TEST_F(MergeTest, AddedPlaceablesAreSelectedAndPresentedOnTheAddedSheets)
{
    ASSERT_EQ(Merge(), "");
    for (std::size_t i = 0; i < net->TakLijst.size(); ++i) {
        // The open location brings four branches, so indexes 0 to 3 are its own and 4 and up were
        // added.
        EXPECT_EQ(net->TakLijst[i]->Selected, i >= 4) << i;
    }
    EXPECT_TRUE(net->TekstLijst[2]->Selected && net->TekstLijst[3]->Selected);
    EXPECT_TRUE(net->BuisbankLijst[1]->Selected);
    EXPECT_TRUE(net->LegendaLijst[1]->Selected);
    EXPECT_FALSE(net->TekstLijst[0]->Selected);
    // The copies lie on the added sheets, and the added selections hold the added objects.
    EXPECT_EQ(net->TakLijst[5]->Presentaties[0]->Sheet, net->SheetLijst[3].get());
    ASSERT_EQ(net->SelectieLijst.size(), 4u);
    // The added selection refers to the copies at 5, 6 and 7, not to the objects of the other
    // location, which may be destroyed after the merge.
    EXPECT_EQ(net->SelectieLijst[2]->ZelmarObjecten,
              (std::vector<TZelmarObject *>{net->TakLijst[5].get(), net->TakLijst[6].get(),
                                            net->TakLijst[7].get()}));
    EXPECT_EQ(net->GedragLijst.size(), 2u);
    EXPECT_EQ(net->GedragLijst[1]->Nr, 2);
}

TEST_F(MergeTest, SourceAndOwnLocationDataStayAsTheyWere)
{
    const std::string source = DumpNetwerk(*other);
    const TStringList commentaar = net->Commentaar;
    ASSERT_EQ(Merge(), "");
    EXPECT_EQ(DumpNetwerk(*other), source);
    EXPECT_EQ(net->Commentaar, commentaar);
    EXPECT_EQ(net->Hyperlinks, TStringList{"Kaart=https://example.org/kaart"});
    EXPECT_EQ(net->Variabelen, TStringList{"a=1"});
    EXPECT_EQ(net->Eigenschappen->Klant, "Klant");
    EXPECT_EQ(net->Omgeving->RhoGround, 1.0);
    // No copy links are left behind.
    for (const auto &tak : other->TakLijst) {
        // CopyObject is a temporary link from the copying. Left set, it could point into a
        // location that no longer exists.
        EXPECT_EQ(tak->CopyObject, nullptr);
    }
    for (const auto &tak : net->TakLijst) {
        EXPECT_EQ(tak->CopyObject, nullptr);
    }
    for (const auto &tekst : net->TekstLijst) {
        EXPECT_EQ(tekst->CopyObject, nullptr);
    }
}

TEST_F(MergeTest, UndoTakesEverythingOutAndRedoBringsItBackWithItsSelections)
{
    const std::string before = DumpNetwerk(*net);
    ASSERT_EQ(Merge(), "");
    // The sum is 16; it begins with the three sheets, four branches and two texts. Sheets come
    // first, which the next check confirms for undo object 0.
    const std::string merged = DumpNetwerk(*net);
    // One undo object per added object, in the order of adding.
    EXPECT_EQ(undo[0]->UndoObjects.size(), 3u + 4u + 2u + 1u + 1u + 1u + 1u + 1u + 2u);
    EXPECT_EQ(undo[0]->UndoObjects[0]->HetObject, net->SheetLijst[3].get());

    bool inputChanged = false;
    Undo(undo, 0, *net, nullptr, 0, inputChanged, redo);
    EXPECT_TRUE(inputChanged);
    EXPECT_EQ(DumpNetwerk(*net), before);
    Redo(redo, 0, *net, nullptr, 0, inputChanged, undo);
    EXPECT_EQ(DumpNetwerk(*net), merged);
    // A second undo after the redo shows that the redo put a complete session back in the undo
    // list.
    Undo(undo, 0, *net, nullptr, 0, inputChanged, redo);
    EXPECT_EQ(DumpNetwerk(*net), before);
}

TEST_F(MergeTest, TooFewFreeNumbersRefusesTheWholeMerge)
{
    // Together with the number 1 that the location already uses, this fills the range 1 to 999.
    for (std::int32_t nr = 2; nr <= 999; ++nr) {
        auto gedrag = CreateGedrag(nullptr);
        gedrag->Nr = nr;
        net->GedragLijst.push_back(std::move(gedrag));
    }
    const std::string before = DumpNetwerk(*net);
    const std::string source = DumpNetwerk(*other);
    EXPECT_EQ(Merge(), "Geen vrij gedragnummer meer!");
    EXPECT_EQ(DumpNetwerk(*net), before);
    EXPECT_EQ(DumpNetwerk(*other), source);
    // The check on numbers comes before the first addition, so the session stays empty.
    EXPECT_TRUE(undo[0]->UndoObjects.empty());
    // With one number free again the merge goes through.
    net->GedragLijst.back()->Nr = 5000; // outside the map: not marked, no collision
    ASSERT_EQ(Merge(), "");
    // The added object is now the last one, and it got 999, the number freed above.
    EXPECT_EQ(net->GedragLijst.back()->Nr, 999);
}

TEST_F(MergeTest, RefusalNamesTheFirstKindThatFallsShort)
{
    for (std::int32_t nr = 1; nr < TekstNummerMapSize; ++nr) {
        auto tekst = CreateTekst(nullptr);
        tekst->Nr = nr;
        net->TekstLijst.push_back(std::move(tekst));
    }
    EXPECT_EQ(CheckFreeNumbers(*net, *other), "Geen vrij tekstnummer meer!");
    // With no texts to add none are needed, so a full map is no reason to refuse.
    other->TekstLijst.clear();
    EXPECT_EQ(CheckFreeNumbers(*net, *other), "");
}

TEST(MergeNumbers, TakeFreeNumberScansOnceAndGivesZeroWhenFull)
{
    auto net = NieuwNetwerk();
    for (std::int32_t nr : {1, 2, 4, -3, 0, 999, 1000, 5000}) {
        auto patroon = CreatePatroon(nullptr);
        patroon->Nr = nr;
        net->PatroonLijst.push_back(std::move(patroon));
    }
    TNummerMap map;
    MarkUsedPatroonNumbers(*net, map);
    ASSERT_EQ(map.Used.size(), 1000u);
    // Of the eight numbers 1, 2, 4 and 999 fall in the range and are marked; -3, 0, 1000 and 5000
    // are ignored. That leaves 995 free.
    EXPECT_EQ(map.FreeCount, 999 - 4);
    EXPECT_EQ(TakeFreeNumber(map), 3);
    EXPECT_EQ(TakeFreeNumber(map), 5);
    // Two of the 995 are gone, so 993 more calls must succeed before the map is full. From then on
    // 0 means that there is no number left, and asking again does not change that.
    for (std::int32_t i = 0; i < 999 - 6; ++i) {
        EXPECT_NE(TakeFreeNumber(map), 0);
    }
    EXPECT_EQ(map.FreeCount, 0);
    EXPECT_EQ(TakeFreeNumber(map), 0);
    EXPECT_EQ(TakeFreeNumber(map), 0);
}

} // namespace
} // namespace kelvo
