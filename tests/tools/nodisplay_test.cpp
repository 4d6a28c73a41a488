// The program and kelvo-view without a display for their windows, run as a user would from a
// terminal without one: one line that says so and that kelvo-rate computes without a display, and
// exit status 3, in place of Qt's fatal error and abort. When a display or platform was named,
// Qt's own lines on why follow that line.

#include "driver_testutil.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace kelvo {
namespace {

using testutil::Lines;
using testutil::Outcome;

constexpr const char *EnglishTail = " Without a display, kelvo-rate computes: kelvo-rate --help.";

struct NoDisplayCase {
    const char *label;
    const char *program;
    std::vector<std::string> args;
    std::vector<std::string> env; // besides the display variables taken away
    std::string firstLine;
    bool onlyLine; // nothing but that line on standard error
};

void PrintTo(const NoDisplayCase &c, std::ostream *out)
{
    *out << c.label;
}

class NoDisplayTest : public testutil::DriverTest,
                      public ::testing::WithParamInterface<NoDisplayCase> {
protected:
    NoDisplayTest() : DriverTest("kelvo_nodisplay_") {}
};

TEST_P(NoDisplayTest, SaysSoInOneLineWithStatusThree)
{
    const NoDisplayCase &c = GetParam();
    if (std::filesystem::exists("/tmp/.X11-unix/X419")) {
        GTEST_SKIP() << "an X server listens on :419";
    }
    std::vector<std::string> env{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_MESSAGES",
                                 "LANG",    "LANGUAGE"};
    env.insert(env.end(), c.env.begin(), c.env.end());
    const Outcome r = RunDriver(c.program, c.args, env);
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_EQ(r.out, "");
    const std::vector<std::string> lines = Lines(r.err);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], c.firstLine);
    if (c.onlyLine) {
        EXPECT_EQ(lines.size(), 1u) << r.err;
    } else {
        // Qt's reason: what it could not reach or load.
        EXPECT_GT(lines.size(), 1u) << r.err;
    }
    EXPECT_EQ(r.err.find("Reinstalling"), std::string::npos) << r.err;
}

std::vector<NoDisplayCase> Cases()
{
    // An X display no server listens on.
    const std::string display = ":419";
    const std::string english = std::string(EnglishTail);
    return {
        {"nothing_set",
         KELVO_EXE,
         {},
         {"LC_ALL=C.UTF-8"},
         "kelvo: no display for the windows (DISPLAY and WAYLAND_DISPLAY are empty)." + english,
         true},
        {"nothing_set_in_dutch",
         KELVO_EXE,
         {"a.kln"},
         {"LC_ALL=nl_NL.UTF-8"},
         "kelvo: geen beeldscherm voor de vensters (DISPLAY en WAYLAND_DISPLAY zijn leeg). Zonder "
         "beeldscherm rekent kelvo-rate: kelvo-rate --help.",
         true},
        {"platform_not_there",
         KELVO_EXE,
         {},
         {"LC_ALL=C.UTF-8", "QT_QPA_PLATFORM=nosuchplatform"},
         "kelvo: no display for the windows (platform nosuchplatform)." + english,
         false},
        {"platform_argument",
         KELVO_EXE,
         {"-platform", "nosuchplatform"},
         {"LC_ALL=C.UTF-8"},
         "kelvo: no display for the windows (platform nosuchplatform)." + english,
         false},
        {"display_not_reached",
         KELVO_EXE,
         {},
         {"LC_ALL=C.UTF-8", "DISPLAY=" + display},
         "kelvo: no display for the windows (DISPLAY " + display + ")." + english,
         false},
        {"view_nothing_set",
         KELVO_VIEW_EXE,
         {"a.kln"},
         {"LC_ALL=C.UTF-8"},
         "kelvo-view: geen beeldscherm voor de vensters (DISPLAY en WAYLAND_DISPLAY zijn leeg). "
         "Zonder beeldscherm rekent kelvo-rate: kelvo-rate --help.",
         true},
    };
}

INSTANTIATE_TEST_SUITE_P(Table, NoDisplayTest, ::testing::ValuesIn(Cases()),
                         [](const auto &info) { return std::string(info.param.label); });

} // namespace
} // namespace kelvo
