// The history rows of the location properties dialog and the particulars keys it offers.

#include "../editing/editing_testutil.h"
#include "dialoglogic/eigenschappen.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

TEST(HistorieRegels, EachLineShowsItsFirstThreeFields)
{
    const TStringList historie{"1-2-2024\tpiet\taangelegd", "2-2-2024\tjan",
                               "3-2-2024\tkees\tvier\tvelden", ""};
    const std::vector<HistorieRegel> expected{{"1-2-2024", "piet", "aangelegd"},
                                              {"2-2-2024", "jan", ""},
                                              {"3-2-2024", "kees", "vier"},
                                              {"", "", ""}};
    EXPECT_EQ(HistorieRegels(historie), expected);
}

TEST(HistorieUitRegels, RowsWithoutWhoAndWhatArePassedOverAndFieldsKeepTheirPlace)
{
    const struct {
        HistorieRegel regel;
        TStringList expected;
    } cases[] = {
        {{"1-2-2024", "", ""}, {}},    // the new row left empty
        {{"1-2-2024", "  ", " "}, {}}, // blanks count as empty
        {{"1-2-2024", "", "alleen wat"}, {"1-2-2024\t\talleen wat"}},
        {{"", "piet", ""}, {"\tpiet\t"}}, // a line without a date is stored as it is
        // A tab or line break typed or pasted into a cell would split the line into more
        // fields, which the next showing drops: it becomes a blank.
        {{"1-2\t2024", "piet\tjan", "regel een\r\nregel twee\tnog"},
         {"1-2 2024\tpiet jan\tregel een  regel twee nog"}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(HistorieUitRegels({c.regel}), c.expected) << c.regel.Wat;
    }
    // What is written comes back the same.
    const TStringList lines = HistorieUitRegels({cases[4].regel});
    EXPECT_EQ(HistorieRegels(lines),
              (std::vector<HistorieRegel>{{"1-2 2024", "piet jan", "regel een  regel twee nog"}}));
}

TEST(BeschikbareKenmerken, TheKeysOfLivingObjectsOnceSortedWithoutCase)
{
    auto net = editingtest::MakeRichLocation();
    // K1, K2, K3 carry "Eigenaar" and "ID"; give the duct bank and a deleted circuit their own.
    net->BuisbankLijst[0]->Bijzonderheden = {"//kabelgoot=ja", "eigenaar=gemeente", "Adres=Dijk 1"};
    auto *k3 = net->TakLijst[3].get();
    k3->Bijzonderheden.push_back("Verborgen=1");
    k3->Presentaties[0]->Deleted = true;
    EXPECT_EQ(BeschikbareKenmerken(*net), (TStringList{"Adres", "Eigenaar", "ID", "kabelgoot"}));
}

} // namespace
} // namespace kelvo
