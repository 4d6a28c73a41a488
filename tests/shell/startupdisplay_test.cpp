// The line the program says when there is no display for its windows: what was named (the
// platform, the X and the Wayland display) or that nothing was, in the language of the command
// line, without the control characters of a named value.

#include "shell/startupdisplay.h"
#include "shell/vertaalhook.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace kelvo {
namespace {

struct LineCase {
    const char *label;
    DisplayNamed named;
    std::string within; // what the line names between its parentheses
};

void PrintTo(const LineCase &c, std::ostream *out)
{
    *out << c.label;
}

class NoDisplayLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(NoDisplayLineTest, NamesWhatWasTried)
{
    InstallCommandLineVertaalHook(false);
    EXPECT_EQ(NoDisplayLine(GetParam().named),
              "kelvo: geen beeldscherm voor de vensters (" + GetParam().within +
                  "). Zonder beeldscherm rekent kelvo-rate: kelvo-rate --help.");
}

INSTANTIATE_TEST_SUITE_P(
    Table, NoDisplayLineTest,
    ::testing::Values(
        LineCase{"nothing", {"kelvo", "", "", ""}, "DISPLAY en WAYLAND_DISPLAY zijn leeg"},
        LineCase{"x_display", {"kelvo", "", ":99", ""}, "DISPLAY :99"},
        LineCase{"all_three",
                 {"kelvo", "wayland", ":0", "wayland-1"},
                 "platform wayland, DISPLAY :0, WAYLAND_DISPLAY wayland-1"},
        LineCase{"control_characters", {"kelvo", "", "\x1b]0;x\a:1", ""}, "DISPLAY ?]0;x?:1"}),
    [](const auto &info) { return std::string(info.param.label); });

TEST(NoDisplayLine, InEnglishOutsideADutchLocale)
{
    ASSERT_TRUE(InstallCommandLineVertaalHook(true));
    EXPECT_EQ(NoDisplayLine({"kelvo-view", "", "", ""}),
              "kelvo-view: no display for the windows (DISPLAY and WAYLAND_DISPLAY are empty). "
              "Without a display, kelvo-rate computes: kelvo-rate --help.");
    InstallCommandLineVertaalHook(false);
}

TEST(DisplayFromEnvironment, TheArgumentsGoBeforeTheEnvironment)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("DISPLAY", ":7", 1);
    ::setenv("WAYLAND_DISPLAY", "wayland-0", 1);
    const DisplayNamed fromEnvironment = DisplayFromEnvironment("kelvo", "", "");
    EXPECT_EQ(fromEnvironment.Program, "kelvo");
    EXPECT_EQ(fromEnvironment.Platform, "offscreen");
    EXPECT_EQ(fromEnvironment.Display, ":7");
    EXPECT_EQ(fromEnvironment.WaylandDisplay, "wayland-0");
    const DisplayNamed fromArguments = DisplayFromEnvironment("kelvo", "xcb", ":8");
    EXPECT_EQ(fromArguments.Platform, "xcb");
    EXPECT_EQ(fromArguments.Display, ":8");
}

} // namespace
} // namespace kelvo
