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

TEST(VersionLineTest, NamesTheProgramAndItsVersion)
{
    EXPECT_EQ(VersionLine("kelvo-rate", "2.6.2"), "kelvo-rate (Kelvo) 2.6.2");
}

} // namespace
} // namespace kelvo::commandline
