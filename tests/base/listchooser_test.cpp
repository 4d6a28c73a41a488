/*
 * Drives a ListChooser through ScriptedChooser, without a real window, and checks sorting,
 * selection, hints, width and clearing. Tests add columns and entries, sort or click a header, and
 * then compare the captions in their new order. The sorting is one number for column and direction
 * together: 2 x column + 1 for ascending, one more for descending, and 0 for no order.
 */
#include "base/listchooser.h"
#include "scriptedchooser.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kelvo {
namespace {

using testutil::ScriptedChooser;

// Reads the captions in the present order of the entries, so a comparison with a list checks order
// and number at once.
std::vector<std::string> Captions(const ListChooser &chooser)
{
    std::vector<std::string> captions;
    for (const auto &item : chooser.Items()) {
        captions.push_back(item->Caption);
    }
    return captions;
}

// The order is that of the character codes and not of a dictionary: "B" comes before "a". "Ab"
// comes before "B" on its first letter.
TEST(ListChooser, CapitalsSortBeforeSmallLettersAndPrefixesFirst)
{
    ScriptedChooser c;
    c.AddColumn("Naam", 300);
    for (const char *caption : {"b", "B", "a", "Ab"}) {
        c.AddItem(caption, nullptr);
    }
    c.Sort(0);
    EXPECT_EQ(c.Sorting(), 1);
    EXPECT_EQ(Captions(c), (std::vector<std::string>{"Ab", "B", "a", "b"}));
}

TEST(ListChooser, HeaderClicksToggleTheOrderOfTheirColumn)
{
    ScriptedChooser c;
    c.AddColumn("Naam", 100);
    c.AddColumn("Soort", 100);
    const char *rows[][2] = {{"x", "2"}, {"z", "1"}, {"y", "3"}};
    for (const auto &row : rows) {
        c.AddSubItem(c.AddItem(row[0], nullptr), row[1]);
    }
    // The clicks build on each other, so their order matters: whether a click sorts up or down
    // depends on the sorting the one before it left.
    const struct {
        std::int32_t column;
        std::int32_t sorting;
        std::vector<std::string> order;
    } clicks[] = {
        {0, 1, {"x", "y", "z"}}, // ascending, descending, ascending again
        {0, 2, {"z", "y", "x"}}, {0, 1, {"x", "y", "z"}},
        {1, 3, {"z", "x", "y"}}, // another column always starts ascending
        {1, 4, {"y", "x", "z"}}, {0, 1, {"x", "y", "z"}},
    };
    for (const auto &click : clicks) {
        c.ColumnClick(click.column);
        EXPECT_EQ(c.Sorting(), click.sorting);
        EXPECT_EQ(Captions(c), click.order) << "after a click on column " << click.column;
    }
}

TEST(ListChooser, OrdersWithoutAColumnFindEveryPairEqual)
{
    ScriptedChooser c;
    ChooserItem &b = c.AddItem("b", nullptr);
    ChooserItem &a = c.AddItem("a", nullptr);
    EXPECT_EQ(c.Compare(a, b), 0); // no order yet
    c.Sort(7);                     // sorting 15: beyond the caption and six further columns
    EXPECT_EQ(c.Sorting(), 15);
    EXPECT_EQ(Captions(c), (std::vector<std::string>{"b", "a"}));
    c.Sort(6); // column 6 exists; a missing text counts as empty
    // Only the first entry gets a text, and an empty one, while the other has none; the two must
    // still compare as equal.
    c.AddSubItem(*c.Items()[0], "");
    EXPECT_EQ(c.Compare(*c.Items()[0], *c.Items()[1]), 0);
}

// Sorted as text, "1-1-2024" would come first and "31-12-2023" last. The numbers give the order of
// the calendar: 45291 < 45292.5 < 45323.
TEST(ListChooser, DatumsSortsOnTheNumberTheEntryCarries)
{
    ScriptedChooser c;
    c.Datums = true;
    for (const auto &[caption, number] : std::vector<std::pair<std::string, double>>{
             {"1-2-2024", 45323.0}, {"31-12-2023", 45291.0}, {"1-1-2024", 45292.5}}) {
        c.AddItem(caption, nullptr).Number = number;
    }
    c.Sort(0);
    EXPECT_EQ(Captions(c), (std::vector<std::string>{"31-12-2023", "1-1-2024", "1-2-2024"}));
    c.ClearAll();
    EXPECT_FALSE(c.Datums);
}

TEST(ListChooser, TheWindowTakesTheWidthItsColumnsAndCaptionNeedAndNeverNarrows)
{
    ScriptedChooser c;
    c.SetCaption(std::string(40, 'x'));
    c.AddColumn("Naam", 300);
    EXPECT_EQ(c.WidenedWidth(100), 380); // 8 x 40 + 60 beats 300 + 60
    c.ClearAll();
    c.SetCaption("Rapport kiezen");
    c.AddColumn("Naam", 300);
    // The columns need 300 + 60 = 360 and the caption of 14 characters only 8 x 14 + 60 = 172. A
    // window of 380 keeps its width and one of 200 grows to 360.
    EXPECT_EQ(c.WidenedWidth(380), 380);
    EXPECT_EQ(c.WidenedWidth(200), 360);
    // Characters count, not bytes: an e acute is one.
    std::string accents;
    for (int i = 0; i < 40; ++i) {
        accents += "\xC3\xA9";
    }
    // The 40 characters take 80 bytes; counting bytes would give 8 x 80 + 60 = 700 instead of 380.
    c.SetCaption(accents);
    EXPECT_EQ(c.WidenedWidth(0), 380);
}

TEST(ListChooser, EntriesHintsAndClearing)
{
    ScriptedChooser c;
    c.SetCaption("Selecteer");
    c.SetMultiSelect(true);
    int one = 1, two = 2, three = 3;
    c.AddColumn("Naam", 300);
    c.SetHelpContext(139);
    c.AddItem("een", &one);
    c.AddItem("twee", true, &two, "de tweede");
    ChooserItem &first = c.InsertItem(0, "drie", &three, "de derde");
    first.Selected = false;
    // A position beyond the end appends the entry.
    ChooserItem &plain = c.InsertItem(99, "vier", nullptr);
    EXPECT_EQ(Captions(c), (std::vector<std::string>{"drie", "een", "twee", "vier"}));
    EXPECT_FALSE(plain.Selected);
    EXPECT_EQ(c.HintOf(*c.Items()[0]), "de derde");
    EXPECT_EQ(c.HintOf(*c.Items()[1]), "");
    EXPECT_EQ(c.HintOf(*c.Items()[2]), "de tweede");
    // Hints stand in the order in which they were added, not in that of the entries: "de derde"
    // belongs to the first entry but came last.
    EXPECT_EQ(c.Hints(), (std::vector<std::string>{"de tweede", "de derde"}));
    EXPECT_TRUE(c.ItemPresent(&two));
    EXPECT_FALSE(c.ItemPresent(&c));
    c.SelectAll();
    // The data come in list order, and an entry without data still counts, as a null pointer.
    EXPECT_EQ(c.SelectedData(), (std::vector<void *>{&three, &one, &two, nullptr}));

    c.Sort(0);
    c.Datums = true;
    c.ClearAll();
    EXPECT_TRUE(c.Items().empty());
    EXPECT_TRUE(c.Columns().empty());
    EXPECT_TRUE(c.Hints().empty());
    EXPECT_EQ(c.Sorting(), 0);
    EXPECT_FALSE(c.Datums);
    EXPECT_EQ(c.HelpContext(), 0);
    // The caption and the choice stay for the next caller to set.
    EXPECT_EQ(c.Caption(), "Selecteer");
    EXPECT_TRUE(c.MultiSelect());
    EXPECT_EQ(c.FirstSelectedData(), nullptr);
}

TEST(ListChooser, ASingleChoiceListKeepsOneSelectedEntry)
{
    ScriptedChooser c;
    int a = 1, b = 2, d = 3;
    c.AddItem("a", true, &a, "");
    c.AddItem("b", true, &b, "");
    c.AddItem("c", false, &d, "");
    // Adding "b" as selected took the selection away from "a".
    EXPECT_EQ(c.SelectedData(), (std::vector<void *>{&b}));
    c.SelectAll();
    // With a single choice, selecting all ends with only the last entry selected.
    EXPECT_EQ(c.SelectedData(), (std::vector<void *>{&d}));
    c.SetMultiSelect(true);
    c.Choose({"b"});
    c.AddItem("d", true, &a, "");
    // Under multiple selection the new entry joins "b" instead of replacing it. The second pointer
    // is &a because the entry "d" was given that one.
    EXPECT_EQ(c.SelectedData(), (std::vector<void *>{&b, &a}));
}

} // namespace
} // namespace kelvo
