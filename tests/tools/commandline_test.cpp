// The command-line conventions of the program and its tools, each run as a program without a
// display: --help and --version answer on standard output with status 0, an unknown option or
// a missing value gives what is wrong and the usage on standard error with status 2.

#include "driver_testutil.h"

#include <cctype>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {
namespace {

using testutil::Lines;
using testutil::Outcome;

struct Program {
    const char *name;
    const char *path;
};

void PrintTo(const Program &program, std::ostream *out)
{
    *out << program.name;
}

std::vector<Program> Programs()
{
    std::vector<Program> programs{{"kelvo-rate", KELVO_RATE_EXE}, {"kelvo-macro", KELVO_MACRO_EXE}};
#ifdef KELVO_VIEW_EXE
    programs.push_back({"kelvo-view", KELVO_VIEW_EXE});
    programs.push_back({"kelvo", KELVO_EXE});
#endif
    return programs;
}

class CommandLineTest : public testutil::DriverTest, public ::testing::WithParamInterface<Program> {
protected:
    CommandLineTest() : DriverTest("kelvo_commandline_") {}

    // Runs the program with no display to connect to: a program that made its window-system
    // connection would stop with Qt's fatal error instead.
    Outcome Run(const std::vector<std::string> &args)
    {
        return RunDriver(
            GetParam().path, args,
            {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=xcb", "LC_ALL=nl_NL.UTF-8"});
    }

    std::string UsageStart() const { return std::string("Gebruik: ") + GetParam().name + " "; }
};

TEST_P(CommandLineTest, HelpExplainsTheOptionsOnStandardOutput)
{
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"--help"}, {"-h"}, {"x.kln", "--help"}}) {
        const Outcome r = Run(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out.rfind(UsageStart(), 0), 0u) << r.out;
        EXPECT_NE(r.out.find("--version"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("Afsluitstatus"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.back(), '\n');
    }
}

TEST_P(CommandLineTest, VersionNamesTheProgramAndTheVersionOfTheBuild)
{
    const Outcome r = Run({"--version"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, std::string(GetParam().name) + " (Kelvo) " KELVO_PROJECT_VERSION "\n");
}

TEST_P(CommandLineTest, AnUnknownOptionGivesTheProblemAndTheUsageWithStatusTwo)
{
    const Outcome r = Run({"--frobnicate", "x.kln"});
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(r.out, "");
    const auto lines = Lines(r.err);
    ASSERT_EQ(lines.size(), 2u) << r.err;
    EXPECT_EQ(lines[0], "Onbekende optie: --frobnicate.");
    EXPECT_EQ(lines[1].rfind(UsageStart(), 0), 0u) << lines[1];
}

// Every option of the usage line is explained in the help.
TEST_P(CommandLineTest, HelpExplainsEveryOptionOfTheUsage)
{
    const auto usage = Lines(Run({"--frobnicate"}).err);
    ASSERT_EQ(usage.size(), 2u);
    const std::string help = Run({"--help"}).out;
    std::size_t options = 0;
    for (std::size_t i = usage[1].find('-'); i != std::string::npos; i = usage[1].find('-', i)) {
        std::size_t end = i;
        while (end < usage[1].size() &&
               (std::isalnum(static_cast<unsigned char>(usage[1][end])) || usage[1][end] == '-')) {
            ++end;
        }
        const std::string option = usage[1].substr(i, end - i);
        if (option.size() > 2 && option[1] == '-') {
            ++options;
            EXPECT_NE(help.find(option), std::string::npos) << option << " is not in the help";
        }
        i = end;
    }
    EXPECT_GT(options, 0u) << usage[1];
}

// The answer of --help and --version that cannot be written (a full device, a closed standard
// output, a pipe whose reader is gone while SIGPIPE is ignored) is no success: status 3 and the
// reason on standard error, in every tool.
TEST_P(CommandLineTest, AnAnswerThatIsLostGivesStatusThree)
{
    if (std::string_view(GetParam().name) == "kelvo") {
        GTEST_SKIP() << "the program's own statuses";
    }
    struct Case {
        const char *Commands;
        const char *Reason;
    };
    for (const char *request : {"--help", "--version"}) {
        for (const Case &c :
             {Case{"exec \"$0\" \"$@\" > /dev/full", "No space left on device"},
              Case{"exec \"$0\" \"$@\" >&-", "Bad file descriptor"},
              Case{"trap '' PIPE; f=$(mktemp -u); mkfifo \"$f\"; exec 4<>\"$f\" 5>\"$f\"; "
                   "exec 4<&-; rm \"$f\"; exec \"$0\" \"$@\" >&5 5>&-",
                   "Broken pipe"}}) {
            SCOPED_TRACE(std::string(request) + ": " + c.Commands);
            const Outcome r = RunDriver("/bin/bash", {"-c", c.Commands, GetParam().path, request},
                                        {"DISPLAY=", "WAYLAND_DISPLAY="});
            EXPECT_EQ(r.status, 3) << r.err;
            EXPECT_EQ(r.err, std::string("Fout bij schrijven naar de standaarduitvoer: ") +
                                 c.Reason + ".\n");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, CommandLineTest, ::testing::ValuesIn(Programs()),
                         [](const auto &info) {
                             std::string name = info.param.name;
                             for (char &c : name) {
                                 c = c == '-' ? '_' : c;
                             }
                             return name;
                         });

struct MissingValue {
    const char *label;
    const char *path;
    std::vector<std::string> args;
    const char *problem;
};

void PrintTo(const MissingValue &missing, std::ostream *out)
{
    *out << missing.label;
}

class MissingValueTest : public testutil::DriverTest,
                         public ::testing::WithParamInterface<MissingValue> {
protected:
    MissingValueTest() : DriverTest("kelvo_commandline_") {}
};

TEST_P(MissingValueTest, SaysWhichValueIsMissingWithStatusTwo)
{
    const Outcome r =
        RunDriver(GetParam().path, GetParam().args,
                  {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=xcb", "LC_ALL=nl_NL.UTF-8"});
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(r.out, "");
    const auto lines = Lines(r.err);
    ASSERT_EQ(lines.size(), 2u) << r.err;
    EXPECT_EQ(lines[0], GetParam().problem);
    EXPECT_EQ(lines[1].rfind("Gebruik: ", 0), 0u) << lines[1];
}

std::vector<MissingValue> MissingValues()
{
    std::vector<MissingValue> cases{
        {"rate_types", KELVO_RATE_EXE, {"x.kln", "--types"}, "Waarde ontbreekt bij --types."},
        {"rate_jobs", KELVO_RATE_EXE, {"x.kln", "-j"}, "Waarde ontbreekt bij -j."},
        {"rate_format", KELVO_RATE_EXE, {"x.kln", "--format"}, "Waarde ontbreekt bij --format."},
        {"macro_location",
         KELVO_MACRO_EXE,
         {"m.kmc", "--location"},
         "Waarde ontbreekt bij --location."},
        {"macro_empty",
         KELVO_MACRO_EXE,
         {"--location", "x.kln", ""},
         "Leeg argument (argument 3)."},
        {"macro_empty_value",
         KELVO_MACRO_EXE,
         {"m.kmc", "--types", ""},
         "Leeg argument (argument 3)."},
    };
#ifdef KELVO_VIEW_EXE
    cases.push_back(
        {"view_png", KELVO_VIEW_EXE, {"x.kln", "--png"}, "Waarde ontbreekt bij --png."});
    cases.push_back(
        {"view_empty", KELVO_VIEW_EXE, {"--png", "x.png", ""}, "Leeg argument (argument 3)."});
    cases.push_back(
        {"view_empty_png", KELVO_VIEW_EXE, {"x.kln", "--png", ""}, "Leeg argument (argument 3)."});
    cases.push_back({"view_no_file", KELVO_VIEW_EXE, {}, "Locatiebestand ontbreekt."});
    cases.push_back({"kelvo_qt_style", KELVO_EXE, {"-style"}, "Waarde ontbreekt bij -style."});
#endif
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, MissingValueTest, ::testing::ValuesIn(MissingValues()),
                         [](const auto &info) { return std::string(info.param.label); });

} // namespace
} // namespace kelvo
