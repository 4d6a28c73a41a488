// The small operations of the checks: range phrases, clamping, names and quotes, the log of
// repairs and what is translated.

#include "base/vertaal.h"
#include "check_fixture.h"
#include "model/check.h"
#include "model/data.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kelvo {
namespace {

// ---------------------------------------------------------------------------------------------
// The small operations

using CheckFrameworkTest = CheckTestBase;

// Besides the phrases, the table pins the edges. Integer bounds are inclusive, so 9999 passes with
// a maximum of 9999. Float bounds have a small tolerance, so 249.999999999 passes for 250 and
// 50000.0004 for 50000, while 249.9 and 50001.5 are refused.
TEST_F(CheckFrameworkTest, RangePhrases)
{
    struct Case {
        // Takes the report by reference and returns the verdict; the phrase below is what it must
        // append, empty when the value passes.
        std::function<bool(std::string &)> check;
        bool expected;
        std::string phrase;
    };
    const std::vector<Case> cases{
        {[](std::string &r) { return CheckIntRange(0, 1, 9999, "Nr", r); }, false,
         "Nr te klein: 0, minimaal 1; "},
        {[](std::string &r) { return CheckIntRange(10000, 1, 9999, "Nr", r); }, false,
         "Nr te groot: 10000, maximaal 9999; "},
        {[](std::string &r) { return CheckIntRange(9999, 1, 9999, "Nr", r); }, true, ""},
        {[](std::string &r) { return CheckFloatRange(249.999999999, 250, 50000, "Diepte", r); },
         true, ""},
        {[](std::string &r) { return CheckFloatRange(249.9, 250, 50000, "Diepte", r); }, false,
         "Diepte te klein: 249.9, minimaal 250; "},
        {[](std::string &r) { return CheckFloatRange(50000.0004, 250, 50000, "Diepte", r); }, true,
         ""},
        {[](std::string &r) { return CheckFloatRange(50001.5, 250, 50000, "Diepte", r); }, false,
         "Diepte te groot: 50001.5, maximaal 50000; "},
        // Below a negative minimum the tolerance does not help.
        {[](std::string &r) { return CheckFloatRange(-100000.5, -100000, 100000, "X", r); }, false,
         "X te klein: -100000.5, minimaal -100000; "},
        {[](std::string &r) { return CheckIntEqual(1, 0, "Aantal geleiders", r); }, false,
         "Aantal geleiders niet gelijk aan 0; "},
        {[](std::string &r) { return CheckIntOneOf(2, 1, 3, "Aantal geleiders", r); }, false,
         "Aantal geleiders niet 1 of 3; "},
        {[](std::string &r) { return CheckIntOneOf(3, 1, 3, "Aantal geleiders", r); }, true, ""},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The report starts with text of its own, so a check that replaced it instead of appending
        // would fail here.
        std::string report = "Kop: ";
        EXPECT_EQ(cases[i].check(report), cases[i].expected) << "case " << i;
        EXPECT_EQ(report, "Kop: " + cases[i].phrase) << "case " << i;
    }
}

// The last argument chooses: true moves the value to the nearest bound and passes without a
// phrase, false leaves the value alone and reports it.
TEST_F(CheckFrameworkTest, ClampingMovesToTheBoundSilently)
{
    std::string report;
    double depth = 60000;
    EXPECT_TRUE(CheckOrClampFloat(depth, 250, 50000, "Diepte", report, true));
    EXPECT_EQ(depth, 50000);

    // A hair above a negative minimum is moved onto it, yet passes the plain check.
    double x = -99999.9999;
    // The value lies 0.0001 inside the range, so a repair can change a value that the same call
    // without repair accepts.
    EXPECT_TRUE(CheckOrClampFloat(x, -100000, 100000, "X", report, false));
    EXPECT_EQ(x, -99999.9999);
    EXPECT_TRUE(CheckOrClampFloat(x, -100000, 100000, "X", report, true));
    EXPECT_EQ(x, -100000);

    // The value is written back through the variable's own type, here 8, 16 and further on 32 bits
    // wide.
    std::int8_t constP = 120;
    EXPECT_TRUE(CheckOrClampInt(constP, 0, 100, "Const.P", report, true));
    EXPECT_EQ(constP, 100);
    std::int16_t rijen = 0;
    EXPECT_TRUE(CheckOrClampInt(rijen, 1, 9, "Aantal rijen", report, true));
    EXPECT_EQ(rijen, 1);
    // All calls so far share this report, so a phrase from any of them would show up here.
    EXPECT_EQ(report, "");

    std::int32_t y = 100;
    EXPECT_FALSE(CheckOrClampInt(y, 250, 50000, "Buisbankdiepte", report, false));
    EXPECT_EQ(y, 100);
    EXPECT_EQ(report, "Buisbankdiepte te klein: 100, minimaal 250; ");
}

TEST_F(CheckFrameworkTest, NamesQuotesAndEmptiness)
{
    std::string report;
    std::string naam = "it's";
    EXPECT_FALSE(CheckQuote(naam, "Naam", report, false));
    EXPECT_EQ(naam, "it's");
    EXPECT_EQ(report, "Naam bevat quote(s); ");

    report.clear();
    // The quote becomes an underscore, one character for one, so the name keeps its length.
    EXPECT_TRUE(CheckQuote(naam, "Naam", report, true));
    EXPECT_EQ(naam, "it_s");
    EXPECT_EQ(report, "");

    // A name of spaces only counts as empty.
    std::string blank = "   ";
    EXPECT_FALSE(CheckNotEmpty(blank, "Naam", report, false));
    EXPECT_EQ(report, "Naam is leeg; ");
    report.clear();
    EXPECT_TRUE(CheckNotEmpty(blank, "Naam", report, true));
    // The filled-in name is a number of six digits that is not fixed, so only its form is tested.
    // The size is asserted first because std::stoi throws on text without a number.
    ASSERT_EQ(blank.size(), 6u);
    EXPECT_GE(std::stoi(blank), 100000);
    EXPECT_EQ(report, "");
}

TEST_F(CheckFrameworkTest, RepairsAreLoggedLineByLine)
{
    std::string log;
    double depth = 1000;
    AdjustFloat(depth, 1000.05, "Diepte", log); // within 1e-4: changed, not logged
    EXPECT_EQ(depth, 1000.05);
    EXPECT_EQ(log, "");

    depth = 1000;
    // The threshold is relative: 1 on 1000 is 1e-3 and is logged, while the 0.05 above was 5e-5
    // and was not.
    AdjustFloat(depth, 1001, "Diepte", log);
    EXPECT_EQ(depth, 1001);
    EXPECT_EQ(log, "Aanpassing van Diepte: 1000 --> 1001");

    bool inOneDuct = true;
    std::string report;
    // Without repair only the report grows; the log compared below holds no line for this call.
    EXPECT_FALSE(CheckOrAdjustBool(inOneDuct, false, "Kabels in één buis", report, false, log));
    EXPECT_EQ(report, "Kabels in één buis onjuist: True, moet zijn False; ");
    EXPECT_TRUE(CheckOrAdjustBool(inOneDuct, false, "Kabels in één buis", report, true, log));
    EXPECT_FALSE(inOneDuct);
    // The line break goes before each later entry, not after it, so the log never ends in one.
    EXPECT_EQ(log, "Aanpassing van Diepte: 1000 --> 1001\r\n"
                   "Aanpassing van Kabels in één buis: True --> False");

    double diameter = 0;
    // An empty log gets its first entry without a leading line break.
    std::string headless;
    EXPECT_TRUE(CheckOrAdjustFloat(diameter, 1, 10000, "Diameter", report, true, headless));
    EXPECT_EQ(diameter, 1);
    EXPECT_EQ(headless, "Aanpassing van Diameter: 0 --> 1");

    bool result = true;
    // Appends the phrase with its closing separator and sets the caller's result to false. The
    // report still holds the earlier phrase about the ducts, so only its end is compared.
    AddFailure(report, "onjuiste configuratie", result);
    EXPECT_FALSE(result);
    EXPECT_TRUE(report.ends_with("onjuiste configuratie; "));
}

TEST_F(CheckFrameworkTest, PhraseWordsAreTranslatedLabelsAreNot)
{
    // Two pieces of the phrase are replaced, each asked for separately, the first with its colon;
    // other text comes back unchanged.
    SetVertaler([](std::string_view, std::string_view text) {
        if (text == "te klein:")
            return std::string("too small:");
        if (text == "minimaal")
            return std::string("minimum");
        return std::string(text);
    });
    std::string report;
    CheckIntRange(0, 1, 9, "Aantal rijen", report);
    // The translator outlives the test body, so it is removed before comparing; the other tests
    // expect the Dutch words.
    SetVertaler({});
    EXPECT_EQ(report, "Aantal rijen too small: 0, minimum 1; ");
}

} // namespace
} // namespace kelvo
