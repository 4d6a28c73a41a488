#include "base/commandline.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace kelvo::commandline {
namespace {

struct RequestCase {
    const char *label;
    std::vector<std::string> argv;
    Request expected;
};

void PrintTo(const RequestCase &c, std::ostream *out)
{
    *out << c.label;
}

class FindRequestTest : public ::testing::TestWithParam<RequestCase> {};

// A request counts as an argument of its own, never as the value of an option.
TEST_P(FindRequestTest, FindsHelpAndVersionOutsideTheValuesOfOptions)
{
    constexpr ValueOption options[] = {{"--circuit"}, {"--pair", 2}};
    EXPECT_EQ(FindRequest(GetParam().argv, options), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FindRequestTest,
    ::testing::Values(
        RequestCase{"nothing", {}, Request::Work},
        RequestCase{"help", {"a.kln", "--help"}, Request::Help},
        RequestCase{"short_help", {"-h"}, Request::Help},
        RequestCase{"version", {"--version", "a.kln"}, Request::Version},
        RequestCase{"first_wins", {"--version", "--help"}, Request::Version},
        RequestCase{"value_of_an_option", {"--circuit", "--help", "a.kln"}, Request::Work},
        RequestCase{"after_the_value", {"--circuit", "A", "--help"}, Request::Help},
        RequestCase{"two_values", {"--pair", "x", "--version", "a.kln"}, Request::Work},
        RequestCase{"value_in_the_option", {"--circuit=--help", "--version"}, Request::Version},
        RequestCase{"after_double_dash", {"--", "--help"}, Request::Work},
        RequestCase{"longer_option", {"--helpful"}, Request::Work}),
    [](const auto &info) { return std::string(info.param.label); });

struct PassedCase {
    const char *label;
    std::vector<std::string> argv;
    Request asked;
    std::string problem;
    std::string style; // the value of -style, "-" when none
};

void PrintTo(const PassedCase &c, std::ostream *out)
{
    *out << c.label;
}

class ReadPassedArgumentsTest : public ::testing::TestWithParam<PassedCase> {};

// The options passed on are known with one dash or two, their values taken from the next
// argument or after "="; anything else that looks like an option is refused, the first problem
// named; a request for help or the version outside a value is found whatever else is wrong.
TEST_P(ReadPassedArgumentsTest, TellsRequestsProblemsAndValuesApart)
{
    constexpr PassedOption passed[] = {{"style", true}, {"reverse", false}};
    const PassedArguments read = ReadPassedArguments(GetParam().argv, passed);
    EXPECT_EQ(read.Asked, GetParam().asked);
    EXPECT_EQ(read.Problem, GetParam().problem);
    const std::string *style = read.ValueOf("style");
    EXPECT_EQ(style != nullptr ? *style : std::string("-"), GetParam().style);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReadPassedArgumentsTest,
    ::testing::Values(
        PassedCase{"nothing", {}, Request::Work, "", "-"},
        PassedCase{"operands_only", {"a.kln", "#1", "-"}, Request::Work, "", "-"},
        PassedCase{"value_next", {"-style", "fusion", "a.kln"}, Request::Work, "", "fusion"},
        PassedCase{"two_dashes", {"--style", "fusion"}, Request::Work, "", "fusion"},
        PassedCase{"value_after_equals", {"-style=x=y"}, Request::Work, "", "x=y"},
        PassedCase{"last_value_counts", {"-style", "a", "--style=b"}, Request::Work, "", "b"},
        PassedCase{"flag", {"-reverse", "a.kln"}, Request::Work, "", "-"},
        PassedCase{"flag_with_two_dashes", {"--reverse"}, Request::Work, "", "-"},
        PassedCase{"unknown",
                   {"--frobnicate", "a.kln"},
                   Request::Work,
                   "Onbekende optie: --frobnicate.",
                   "-"},
        PassedCase{"unknown_with_value",
                   {"-stylish=x"},
                   Request::Work,
                   "Onbekende optie: -stylish=x.",
                   "-"},
        PassedCase{"first_problem", {"-x", "-style"}, Request::Work, "Onbekende optie: -x.", "-"},
        PassedCase{"missing_value",
                   {"a.kln", "-style"},
                   Request::Work,
                   "Waarde ontbreekt bij -style.",
                   "-"},
        PassedCase{"help_as_a_value", {"-style", "--help"}, Request::Work, "", "--help"},
        PassedCase{
            "help_despite_a_problem", {"-x", "-h"}, Request::Help, "Onbekende optie: -x.", "-"},
        PassedCase{"version_first", {"--version", "--help"}, Request::Version, "", "-"},
        PassedCase{"after_double_dash", {"--", "-x", "--help", "-style"}, Request::Work, "", "-"}),
    [](const auto &info) { return std::string(info.param.label); });

TEST(VersionLineTest, NamesTheProgramAndItsVersion)
{
    EXPECT_EQ(VersionLine("kelvo-rate", "2.6.2"), "kelvo-rate (Kelvo) 2.6.2");
}

} // namespace
} // namespace kelvo::commandline
