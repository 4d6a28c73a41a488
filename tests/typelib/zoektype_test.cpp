#include "typelib/zoektype.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {
namespace {

// Fills the process-wide libraries for one test and empties them afterwards.
class TypeLibrary : public testing::Test {
protected:
    void SetUp() override
    {
        KabeltypeLibrary.clear();
        PatroonTypeLibrary.clear();
    }
    void TearDown() override
    {
        KabeltypeLibrary.clear();
        PatroonTypeLibrary.clear();
    }

    // Adds cable types of one name with the given voltages, in library order; returns them.
    std::vector<TKabeltype *> addTypes(const std::string &naam, std::vector<double> voltages)
    {
        std::vector<TKabeltype *> added;
        for (double unom : voltages) {
            auto type = std::make_unique<TKabeltype>();
            type->Naam = naam;
            type->Unom = unom;
            added.push_back(type.get());
            KabeltypeLibrary.push_back(std::move(type));
        }
        return added;
    }
};

// The index of the library as it is now finds for the name what the lookups over the library
// find.
void ExpectIndexAgrees(std::string_view naam, double unom)
{
    const TypeLibraryIndex index;
    EXPECT_EQ(index.FindKabeltypeByName(naam), FindKabeltypeByName(naam)) << naam;
    EXPECT_EQ(index.FindKabeltypeByNameAndUnom(naam, unom), FindKabeltypeByNameAndUnom(naam, unom))
        << naam << " " << unom;
    EXPECT_EQ(index.FindPatroonTypeByName(naam), FindPatroonTypeByName(naam)) << naam;
}

TEST_F(TypeLibrary, FindKabeltypeByNameIgnoresCaseAndTakesTheFirst)
{
    addTypes("Other", {10.0});
    const auto types = addTypes("YMeKrvas 1x240", {10.0, 20.0});
    EXPECT_EQ(FindKabeltypeByName("ymekrvas 1X240"), types[0]);
    EXPECT_EQ(FindKabeltypeByName("YMeKrvas 1x24"), nullptr);
    EXPECT_EQ(FindKabeltypeByName(""), nullptr);
    for (const char *naam : {"ymekrvas 1X240", "YMeKrvas 1x24", "", "OTHER"})
        ExpectIndexAgrees(naam, 10.0);
}

TEST_F(TypeLibrary, CaseFoldingCoversAccentedLetters)
{
    const auto types = addTypes("Één kabel", {10.0});
    EXPECT_EQ(FindKabeltypeByName("ÉÉN KABEL"), types[0]);
    ExpectIndexAgrees("ÉÉN KABEL", 10.0);
}

struct WindowCase {
    std::string name;
    std::vector<double> libraryVoltages; // types of the searched name, in library order
    double u;
    int expectedIndex; // -1: nothing found
};

class VoltageWindows : public TypeLibrary, public testing::WithParamInterface<WindowCase> {};

TEST_P(VoltageWindows, FindsTheFirstTypeOfTheFirstWindowThatHoldsOne)
{
    const WindowCase &k = GetParam();
    addTypes("Decoy", {k.u}); // a type of another name never answers
    const auto types = addTypes("YMeKrvas", k.libraryVoltages);
    TKabeltype *found = FindKabeltypeByNameAndUnom("ymekrvas", k.u);
    if (k.expectedIndex < 0) {
        EXPECT_EQ(found, nullptr);
    } else {
        EXPECT_EQ(found, types[static_cast<std::size_t>(k.expectedIndex)]);
    }
    ExpectIndexAgrees("ymekrvas", k.u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VoltageWindows,
    testing::Values(
        // Within ten percent wins over library order.
        WindowCase{"TenPercentWins", {12.0, 10.0}, 10.0, 1},
        // Both in 9.9 to 12.1: the earlier one.
        WindowCase{"EarlierInSameWindow", {12.0, 10.0}, 11.0, 0},
        // Higher (up to twice) wins over lower.
        WindowCase{"HigherBeforeLower", {8.0, 20.0}, 10.0, 1},
        WindowCase{"OnlyHigher", {20.0}, 10.0, 0},
        WindowCase{"OnlyLowerInWideWindow", {8.0}, 10.0, 0},
        WindowCase{"WideWindowUpperBound", {35.0}, 10.0, 0},
        WindowCase{"WideWindowLowerBound", {7.5}, 10.0, 0},
        WindowCase{"AboveWideWindow", {36.0}, 10.0, -1},
        WindowCase{"BelowWideWindow", {7.4}, 10.0, -1},
        WindowCase{"ZeroFindsOnlyZero", {1.0, 0.0}, 0.0, 1},
        // A negative voltage gives windows whose lower bound lies above the upper bound.
        WindowCase{"NegativeFindsNothing", {-10.0}, -10.0, -1},
        WindowCase{"RealisticVoltages", {20000.0, 10500.0}, 10000.0, 1}),
    [](const testing::TestParamInfo<WindowCase> &info) { return info.param.name; });

TEST_F(TypeLibrary, FindPatroonTypeByNameIgnoresCase)
{
    auto a = std::make_unique<TPatroonType>();
    a->Naam = "Huishoudens";
    TPatroonType *first = a.get();
    PatroonTypeLibrary.push_back(std::move(a));
    auto b = std::make_unique<TPatroonType>();
    b->Naam = "HUISHOUDENS";
    PatroonTypeLibrary.push_back(std::move(b));

    EXPECT_EQ(FindPatroonTypeByName("huishoudens"), first);
    EXPECT_EQ(FindPatroonTypeByName("Kantoren"), nullptr);
    for (const char *naam : {"huishoudens", "Kantoren"})
        ExpectIndexAgrees(naam, 0.0);
}

TEST_F(TypeLibrary, EmptyLibrariesFindNothing)
{
    EXPECT_EQ(FindKabeltypeByName("x"), nullptr);
    EXPECT_EQ(FindKabeltypeByNameAndUnom("x", 10.0), nullptr);
    EXPECT_EQ(FindPatroonTypeByName("x"), nullptr);
    ExpectIndexAgrees("x", 10.0);
}

} // namespace
} // namespace kelvo
