// Where the ribbon state is read and saved: the new name before the former one, the program's
// folder before the user's.

#include "../settings/settings_testutil.h"
#include "ribbon/ribbonstatefile.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace kelvo {
namespace {

using namespace testutil;

class RibbonStateFileTest : public SettingsTest {};

TEST_F(RibbonStateFileTest, TheNewNameBeforeTheFormerOneAndTheProgramFolderBeforeTheUsers)
{
    // Files present: p (beside the program) or u (user folder), N (kelvoRibbon.xml) or
    // F (ZelmarForm_RibbonOptions.xml). Expected files the same way; "" for none.
    struct Case {
        std::vector<std::string> present;
        std::string read;
        std::string write;
        std::string former;
    };
    const Case cases[] = {
        {{}, "uN", "uN", ""},
        {{"uN"}, "uN", "uN", ""},
        {{"uF"}, "uF", "uN", "uF"},
        {{"uN", "uF"}, "uN", "uN", "uF"},
        {{"pN", "uF"}, "pN", "pN", ""},
        {{"pF", "uN"}, "pF", "pN", "pF"},
        {{"pN", "pF"}, "pN", "pN", "pF"},
    };
    const auto file = [&](const std::string &code) {
        if (code.empty())
            return std::string();
        return (code[0] == 'p' ? folders.ProgramMap : folders.UserMap) +
               std::string(code[1] == 'N' ? RibbonStateFileName : FormerRibbonStateFileName);
    };
    for (const Case &c : cases) {
        std::string trace;
        for (const std::string &code : c.present)
            trace += code + " ";
        SCOPED_TRACE(trace);
        std::filesystem::remove_all(folders.UserMap);
        std::filesystem::remove_all(folders.ProgramMap);
        std::filesystem::create_directories(folders.UserMap);
        std::filesystem::create_directories(folders.ProgramMap);
        for (const std::string &code : c.present)
            Put(file(code), "<RibbonState/>");
        const RibbonStateFiles files = FindRibbonStateFiles(folders);
        EXPECT_EQ(files.Read, file(c.read));
        EXPECT_EQ(files.Write, file(c.write));
        EXPECT_EQ(files.Former, file(c.former));
    }
}

// A folder that carries a state file's name is no state.
TEST_F(RibbonStateFileTest, AFolderOfTheNameIsNoState)
{
    MakeUserFolder();
    std::filesystem::create_directory(folders.ProgramMap + std::string(RibbonStateFileName));
    Put(folders.UserMap + std::string(FormerRibbonStateFileName), "<RibbonState/>");
    const RibbonStateFiles files = FindRibbonStateFiles(folders);
    EXPECT_EQ(files.Read, folders.UserMap + std::string(FormerRibbonStateFileName));
    EXPECT_EQ(files.Write, folders.UserMap + std::string(RibbonStateFileName));

    EXPECT_TRUE(RemoveFormerRibbonState(files));
    EXPECT_FALSE(std::filesystem::exists(files.Former));
    EXPECT_TRUE(RemoveFormerRibbonState(FindRibbonStateFiles(folders))); // none left: nothing to do
}

} // namespace
} // namespace kelvo
