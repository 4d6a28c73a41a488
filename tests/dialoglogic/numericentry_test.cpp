#include "base/localesettings.h"
#include "base/numberformat.h"
#include "dialoglogic/numericentry.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

namespace kelvo {
namespace {

// The display form follows the current decimal separator.
TEST(FloatToEditText, CompactFormInBothSeparators)
{
    struct Case {
        double x;
        const char *dot;
    };
    const Case cases[] = {
        {0.0, "0"},
        {1234.5, "1234.5"},
        {0.1, "0.1"},
        {1e8, "100000000"},
        {12345678901.0, "1.2346E+10"},
        {-0.000001, "-1E-6"},
        {2.0 / 3.0, "0.66666667"},
        {5.5, "5.5"},
        {-250.0, "-250"},
    };
    for (char separator : {'.', ','}) {
        ScopedLocaleSettings locale(WithDecimalSeparator(separator));
        for (const Case &c : cases) {
            std::string expected = c.dot;
            for (char &ch : expected) {
                if (ch == '.') {
                    ch = separator;
                }
            }
            EXPECT_EQ(FloatToEditText(c.x), expected) << c.x << " with '" << separator << "'";
        }
    }
}

struct RealCase {
    const char *text;
    std::optional<double> value; // none: invalid
};

void PrintTo(const RealCase &c, std::ostream *os)
{
    *os << '"' << c.text << '"';
}

class RealParse : public ::testing::TestWithParam<RealCase> {};

// Either separator reads as the decimal point under both locale separators.
TEST_P(RealParse, ReadsUnderBothSeparators)
{
    for (char separator : {'.', ','}) {
        ScopedLocaleSettings locale(WithDecimalSeparator(separator));
        double value = -123.0;
        std::int32_t code = 0;
        EvalRealExpression(NormalizeDecimalPoint(GetParam().text), value, code);
        if (GetParam().value) {
            EXPECT_EQ(code, 0) << "separator " << separator;
            EXPECT_DOUBLE_EQ(value, *GetParam().value) << "separator " << separator;
        } else {
            EXPECT_NE(code, 0) << "separator " << separator;
            EXPECT_EQ(value, 0.0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RealParse,
    ::testing::Values(RealCase{"1,5", 1.5}, RealCase{"1.5", 1.5}, RealCase{"1,000", 1.0},
                      RealCase{"2*350", 700.0}, RealCase{"-2*3", -6.0}, RealCase{"3--2", 5.0},
                      RealCase{"1e-3", 0.001}, RealCase{"2e-3*2", 0.004}, RealCase{" 7 ", 7.0},
                      RealCase{"10/4", 2.5}, RealCase{"1E+2+1", 101.0}, RealCase{"2*3*4", {}},
                      RealCase{"10/0", {}}, RealCase{"abc", {}}, RealCase{"0x10", {}},
                      RealCase{"inf", {}}, RealCase{"nan", {}}, RealCase{"1e999", {}},
                      RealCase{"1e300*1e300", {}}, RealCase{"", {}}, RealCase{"-", {}},
                      RealCase{"5*", {}}, RealCase{"1,5,5", {}}));

TEST(RealParse, DivisionByZeroHasItsOwnCode)
{
    double value = 1.0;
    std::int32_t code = 0;
    EvalRealExpression("10/0", value, code);
    EXPECT_EQ(code, ecDivisionByZero);
    EXPECT_EQ(value, 0.0);
}

struct IntegerCase {
    const char *text;
    std::int32_t code;
    std::int32_t value;
};

void PrintTo(const IntegerCase &c, std::ostream *os)
{
    *os << '"' << c.text << '"';
}

class IntegerParse : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerParse, WholeNumbersAndNearlyWholeReals)
{
    for (char separator : {'.', ','}) {
        ScopedLocaleSettings locale(WithDecimalSeparator(separator));
        std::int32_t value = -1;
        std::int32_t code = 99;
        EvalIntegerExpression(GetParam().text, value, code);
        if (GetParam().code == 0) {
            EXPECT_EQ(code, 0);
            EXPECT_EQ(value, GetParam().value);
        } else if (GetParam().code > 0) {
            EXPECT_GT(code, 0);
        } else {
            EXPECT_EQ(code, GetParam().code);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, IntegerParse,
    ::testing::Values(IntegerCase{"42", 0, 42}, IntegerCase{" -7 ", 0, -7},
                      IntegerCase{"3.0004", 0, 3}, IntegerCase{"2,9995", 0, 3},
                      IntegerCase{"2*350", 0, 700}, IntegerCase{"3.5", ecNotWhole, 0},
                      IntegerCase{"2.5", ecNotWhole, 0}, IntegerCase{"$10", ecNoNumber, 0},
                      IntegerCase{"0x10", ecNoNumber, 0}, IntegerCase{"abc", ecNoNumber, 0},
                      IntegerCase{"3000000000", ecBeyond32Bits, 0},
                      IntegerCase{"1e12", ecBeyond32Bits, 0},
                      IntegerCase{"-99999999999999999999999", ecBeyond32Bits, 0},
                      IntegerCase{"2147483647", 0, 2147483647}));

TEST(EvaluateRealEdit, FiveOutcomes)
{
    // Not modified: the stored value, not the text.
    auto r = EvaluateRealEdit("12", false, 5.0, 0.0, 100.0);
    EXPECT_EQ(r.outcome, EditOutcome::Unchanged);
    EXPECT_EQ(r.number, 5.0);
    r = EvaluateRealEdit("5,50", true, 5.0, 0.0, 100.0);
    EXPECT_EQ(r.outcome, EditOutcome::Changed);
    EXPECT_EQ(r.number, 5.5);
    r = EvaluateRealEdit("abc", true, 5.0, 0.0, 100.0);
    EXPECT_EQ(r.outcome, EditOutcome::Invalid);
    EXPECT_EQ(r.number, 5.0);
    r = EvaluateRealEdit("1500", true, 5.0, 0.0, 1000.0);
    EXPECT_EQ(r.outcome, EditOutcome::TooLarge);
    EXPECT_EQ(r.number, 1500.0);
    r = EvaluateRealEdit("200", true, 1000.0, 250.0, 50000.0);
    EXPECT_EQ(r.outcome, EditOutcome::TooSmall);
    EXPECT_EQ(r.number, 200.0);
    // The limits are inclusive.
    EXPECT_EQ(EvaluateRealEdit("250", true, 0, 250, 300).outcome, EditOutcome::Changed);
    EXPECT_EQ(EvaluateRealEdit("300", true, 0, 250, 300).outcome, EditOutcome::Changed);
}

TEST(EvaluateRealEdit, EmptyTextIsZero)
{
    auto r = EvaluateRealEdit("", true, 7.0, 0.0, 10.0);
    EXPECT_EQ(r.outcome, EditOutcome::Changed);
    EXPECT_EQ(r.number, 0.0);
    r = EvaluateRealEdit("", false, 7.0, 0.0, 10.0);
    EXPECT_EQ(r.outcome, EditOutcome::Unchanged);
    EXPECT_EQ(r.number, 0.0);
    EXPECT_EQ(EvaluateRealEdit("", true, 7.0, 250.0, 1000.0).outcome, EditOutcome::TooSmall);
}

// A value the program wrote outside the limits is reported when read, unmodified or not; a
// stored NaN passes no limit.
TEST(EvaluateRealEdit, StoredValueOutsideTheLimits)
{
    EXPECT_EQ(EvaluateRealEdit("60", false, 60.0, 5.0, 55.0).outcome, EditOutcome::TooLarge);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_NE(EvaluateRealEdit("x", false, nan, 0.0, 10.0).outcome, EditOutcome::Unchanged);
}

TEST(EvaluateIntegerEdit, BeyondThirtyTwoBitsGivesTheLimit)
{
    auto r = EvaluateIntegerEdit("3000000000", true, 5, 0, 1000000);
    EXPECT_EQ(r.outcome, EditOutcome::TooLarge);
    EXPECT_EQ(r.number, 1000000);
    r = EvaluateIntegerEdit("-1e12", true, 5, -100000, 100000);
    EXPECT_EQ(r.outcome, EditOutcome::TooSmall);
    EXPECT_EQ(r.number, -100000);
    r = EvaluateIntegerEdit("3.5", true, 5, 0, 10);
    EXPECT_EQ(r.outcome, EditOutcome::Invalid);
    EXPECT_EQ(r.number, 5);
    r = EvaluateIntegerEdit("2000", true, 5, 0, 1000);
    EXPECT_EQ(r.outcome, EditOutcome::TooLarge);
    EXPECT_EQ(r.number, 2000);
}

TEST(BadValueMessage, ExactTexts)
{
    EXPECT_EQ(BadValueMessage("Diepte", EditOutcome::TooSmall, "250"),
              "Diepte: Waarde te klein. Minimaal 250.");
    EXPECT_EQ(BadValueMessage("Diameter", EditOutcome::TooLarge, "1000"),
              "Diameter: Waarde te groot. Maximaal 1000.");
    EXPECT_EQ(BadValueMessage("X", EditOutcome::Invalid, "0"), "X: Ongeldige waarde.");
    EXPECT_EQ(BadValueMessage("X", EditOutcome::Changed, "0"), "");
}

} // namespace
} // namespace kelvo

namespace kelvo {
namespace {

// A spin field left with any text: its number brought within the limits, else the minimum.
TEST(CorrectSpinText, WithinTheLimitsOrTheMinimum)
{
    const struct {
        const char *text;
        std::int32_t expected;
    } cases[] = {{"35", 35},
                 {"75", 60},
                 {"-5", 0},
                 {" 20 ", 20},
                 {"abc", 0},
                 {"", 0},
                 {"-", 0},
                 {"1.5", 0},
                 {"+45", 45},
                 {"99999999999999999999", 60},
                 {"-99999999999999999999", 0}};
    for (const auto &c : cases)
        EXPECT_EQ(CorrectSpinText(c.text, 0, 60), c.expected) << c.text;
    EXPECT_EQ(CorrectSpinText("x", 20, 150), 20);
    EXPECT_EQ(CorrectSpinText("151", 20, 150), 150);
}

} // namespace
} // namespace kelvo
