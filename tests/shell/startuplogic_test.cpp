/*
 * Checks the start-up decisions that need no window: where a stored main window goes on the
 * desktop, which locations a command line argument stands for, and how version texts are read and
 * compared. The placement and version tests pass plain values in and compare the result. The
 * argument and version address tests first lay out files through the settings fixture, since their
 * outcome depends on what is on disk, in the environment or in the current folder.
 */
#include "../settings/settings_testutil.h"
#include "shell/startuplogic.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace kelvo {
namespace {

namespace fs = std::filesystem;

TEST(Placement, StoredPlacementsOnTheDesktop)
{
    const WindowRect desktop{0, 0, 1920, 1080};
    struct Case {
        TWindowPlacement stored;
        bool place;
        WindowRect rect;
        bool maximize;
    };
    // A maximized window gets a restore rectangle 100 pixels further in on each side: left -8 +
    // 100 = 92, width 1936 - 200 = 1736. A rectangle off the desktop is not placed, yet its
    // maximized state still counts.
    const Case cases[] = {
        {{-8, -8, 1936, 1056, true}, true, {92, 92, 1736, 856}, true},
        {{100, 50, 800, 600, false}, true, {100, 50, 800, 600}, false},
        {{5000, 10, 800, 600, true}, false, {}, true},   // right of the desktop
        {{10, 2000, 800, 600, false}, false, {}, false}, // below it
        {{-900, 10, 800, 600, false}, false, {}, false}, // wholly left of it
        {{0, 0, 0, 0, false}, false, {}, false},         // no desktop file
    };
    for (const Case &c : cases) {
        const MainWindowPlacementPlan plan = PlanMainWindowPlacement(c.stored, desktop);
        EXPECT_EQ(plan.Place, c.place) << c.stored.Left;
        if (c.place) {
            EXPECT_EQ(plan.Rect, c.rect);
        }
        EXPECT_EQ(plan.Maximize, c.maximize);
    }
    // A second screen left of the first.
    const MainWindowPlacementPlan plan =
        PlanMainWindowPlacement({-1500, 10, 800, 600, false}, {-1920, 0, 3840, 1080});
    // The desktop now runs from -1920 to 1920, so a window from -1500 to -700 lies on it; negative
    // coordinates alone rule nothing out.
    EXPECT_TRUE(plan.Place);
}

class CommandLineTest : public testutil::SettingsTest {};

TEST_F(CommandLineTest, ArgumentForms)
{
    const std::string dir = Folder("map");
    // Only a.kln, b.kln and D.KLN may come out of the folder: the extension matches in either
    // case, while hidden files, other extensions and the subfolder sub.kln stay out.
    for (const char *name : {"b.kln", "a.kln", "notes.txt", ".c.kln", "D.KLN"})
        Put(dir + name, "x");
    fs::create_directories(dir + "sub.kln");
    const std::string locations = Folder("Locaties");
    Put(locations + "Project.kln", "x");
    ::setenv("KELVO_TEST_LOC", locations.c_str(), 1);
    const std::string a = dir + "a.kln";
    const TRecentList recent = {{a, 0}, {dir + "weg.kln", 0}, {"https://h/x.kln", 0}};

    EXPECT_EQ(CommandLineNames("#1", recent, ""), std::vector<std::string>{a});
    // The second entry names a file that does not exist and yields nothing; the web address in the
    // third comes back without such a check.
    EXPECT_TRUE(CommandLineNames("#2", recent, "").empty());
    EXPECT_EQ(CommandLineNames("#3", recent, ""), std::vector<std::string>{"https://h/x.kln"});
    EXPECT_TRUE(CommandLineNames("#9", recent, "").empty());
    // Reading only the first digit would give entry 1 here.
    EXPECT_TRUE(CommandLineNames("#10", recent, "").empty());
    EXPECT_EQ(CommandLineNames("Project.kln", recent, "%KELVO_TEST_LOC%"),
              std::vector<std::string>{locations + "Project.kln"});
    EXPECT_EQ(CommandLineNames("https://h/y.kln", recent, ""),
              std::vector<std::string>{"https://h/y.kln"});
    EXPECT_EQ(CommandLineNames(a, recent, ""), std::vector<std::string>{a});
    std::string folder = dir;
    folder.pop_back();
    // Capitals sort before small letters, so D.KLN leads.
    EXPECT_EQ(CommandLineNames(folder, recent, ""),
              (std::vector<std::string>{dir + "D.KLN", dir + "a.kln", dir + "b.kln"}));
    EXPECT_TRUE(CommandLineNames("nergens.kln", recent, "").empty());
    EXPECT_TRUE(CommandLineNames("", recent, "").empty());
    ::unsetenv("KELVO_TEST_LOC");

    // Names relative to the current folder come out whole, for the recent list.
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    // Read back from the system, because the path may differ from dir when a symbolic link is on
    // the way.
    const std::string here = fs::current_path().string() + "/";
    EXPECT_EQ(CommandLineNames("a.kln", recent, ""), std::vector<std::string>{here + "a.kln"});
    EXPECT_EQ(CommandLineNames(".", recent, ""),
              (std::vector<std::string>{here + "D.KLN", here + "a.kln", here + "b.kln"}));
    EXPECT_EQ(CommandLineNames("Project.kln", recent, "../Locaties"),
              std::vector<std::string>{
                  fs::path(here + "../Locaties/Project.kln").lexically_normal().string()});
    // The current folder belongs to the whole process, so later tests need it put back.
    fs::current_path(before);
}

TEST(VersionText, ParsingAndComparing)
{
    EXPECT_EQ(ParseVersionText("2.7.0"), "2.7.0");
    EXPECT_EQ(ParseVersionText("2.7.0\nmore"), "2.7.0");
    EXPECT_EQ(ParseVersionText("  2.16.100.12  "), "2.16.100.12");
    for (const char *bad : {"", "abc", "2.7.0-rc1", ".2", "2.", "2..7", "<html>2.7"})
        EXPECT_EQ(ParseVersionText(bad), std::nullopt) << bad;
    // Of the 65 digits only the first 64 are kept.
    EXPECT_EQ(ParseVersionText(std::string(64, '1') + "2"), std::string(64, '1'));
    // Parts compare as numbers: 10 is above 6, though as text "2.10.0" sorts before "2.6.2".
    EXPECT_GT(CompareVersions("2.10.0", "2.6.2"), 0);
    EXPECT_LT(CompareVersions("2.6", "2.6.2"), 0);
    // A part left out counts as zero.
    EXPECT_EQ(CompareVersions("2.6.0", "2.6"), 0);
    EXPECT_EQ(CompareVersions("2.6.2", "2.6.2"), 0);
    EXPECT_GT(CompareVersions("3", "2.99.99"), 0);
}

class VersionAddressTest : public testutil::SettingsTest {};

TEST_F(VersionAddressTest, FromTheConfigurationFile)
{
    // Without a configuration file the address is empty; the call after the file is written must
    // see it.
    EXPECT_EQ(VersionPageAddress(folders), "");
    Put(folders.ProgramMap + "kelvo.cfg", "[Internet]\nWebsite=https://kelvo.example/pad\n");
    EXPECT_EQ(VersionPageAddress(folders), "https://kelvo.example/pad/online/Kelvo.html");
}

} // namespace
} // namespace kelvo
