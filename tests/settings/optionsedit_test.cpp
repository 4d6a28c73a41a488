#include "base/utils.h"
#include "model/opties.h"
#include "settings/ini.h"
#include "settings/optionsedit.h"
#include "settings_testutil.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace kelvo {
namespace {

using testutil::ReadFile;

// The variables as the grid shows them and what the grid gives back unchanged.
TEST(OptionsVariables, RowsAndBack)
{
    const TStringList stored = {"a=1", "b=x=y", "zz", "=leeg"};
    const std::vector<VariabeleRij> rows = VariabelenToRows(stored);
    const std::vector<VariabeleRij> expected = {{"a", "1"}, {"b", "x=y"}, {"", "zz"}, {"", "leeg"}};
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(RowsToVariabelen(rows), (TStringList{"a=1", "b=x=y", "=zz", "=leeg"}));
}

TEST(OptionsVariables, RowsTheUserTyped)
{
    const std::vector<VariabeleRij> rows = {
        {"c=d", "2"}, {"  ", "  "}, {"", ""}, {" naam ", " waarde "}, {"x==y", ""}};
    EXPECT_EQ(RowsToVariabelen(rows), (TStringList{"c d=2", "naam=waarde", "x  y="}));
}

TEST(OptionsVariables, LongValuesAreCut)
{
    const std::vector<VariabeleRij> rows = VariabelenToRows({"lang=" + std::string(1500, 'x')});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Waarde.size(), MaxVariabeleWaarde);
}

// Characters, not bytes: a value of two-byte characters keeps 1000 of them, whole.
TEST(OptionsVariables, LongValuesAreCutInCharacters)
{
    std::string accents;
    for (int i = 0; i < 1200; ++i)
        accents += "é";
    const std::vector<VariabeleRij> rows = VariabelenToRows({accents});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(CharLength(rows[0].Waarde), 1000);
    EXPECT_EQ(rows[0].Waarde.size(), 2000u);
    EXPECT_EQ(RowsToVariabelen(rows), TStringList{"=" + rows[0].Waarde});
}

TEST(OptionsLanguage, ShownAndStored)
{
    const struct {
        int taal;
        int item;
        int stored;
    } cases[] = {{-1, TaalNationaal, -1}, {0, TaalNederlands, 0}, {1, TaalEnglish, 1},
                 {2, TaalNationaal, -1},  {3, TaalNederlands, 0}, {7, TaalNationaal, -1}};
    for (const auto &c : cases) {
        EXPECT_EQ(TaalToItem(c.taal), c.item) << c.taal;
        EXPECT_EQ(ItemToTaal(TaalToItem(c.taal)), c.stored) << c.taal;
    }
    EXPECT_EQ(ItemToTaal(-1), -1); // no selection
}

TEST(OptionsTypeFiles, OnlyTheTwoTypeFilesCount)
{
    TOptions a = DefaultOptions();
    TOptions b = DefaultOptions();
    b.Dir_MacroFiles = "/elders";
    EXPECT_FALSE(TypeFilesChanged(b, a));
    b.TypeFile1 = "Kabels.xlsx";
    EXPECT_TRUE(TypeFilesChanged(b, a));
    b = a;
    b.TypeFile2 = "kabels.xlsx";
    a.TypeFile2 = "Kabels.xlsx";
    EXPECT_TRUE(TypeFilesChanged(b, a)); // letter case counts
}

class OptionsEditFiles : public testutil::SettingsTest {};

TEST_F(OptionsEditFiles, FolderAndFileChecksExpandReferences)
{
    const std::string folder = Folder("bestaat");
    testutil::WriteFile(folder + "k.xlsx", "x");
    ::setenv("KELVO_OPTIES_TEST", folder.c_str(), 1);
    EXPECT_TRUE(FolderEditOk(""));
    EXPECT_TRUE(FolderEditOk("   "));
    EXPECT_TRUE(FolderEditOk("%KELVO_OPTIES_TEST%"));
    EXPECT_FALSE(FolderEditOk("%KELVO_OPTIES_TEST%/x"));
    EXPECT_FALSE(FolderEditOk("%KELVO_OPTIES_TEST%/k.xlsx")); // a file is no folder
    EXPECT_TRUE(FileEditOk("%KELVO_OPTIES_TEST%/k.xlsx"));
    EXPECT_FALSE(FileEditOk("%KELVO_OPTIES_TEST%"));
    EXPECT_FALSE(FileEditOk("https://example.org/Kabels.xlsx")); // only local files are known
    ::unsetenv("KELVO_OPTIES_TEST");
}

TEST_F(OptionsEditFiles, ConfigFoldersAreWrittenAsTyped)
{
    const std::string file = ConfigFileNaam(folders);
    bool written = true;
    // Both empty and no file: nothing is made.
    EXPECT_TRUE(WriteConfigFolders(folders, {"  ", ""}, written));
    EXPECT_FALSE(written);
    EXPECT_FALSE(std::filesystem::exists(file));

    EXPECT_TRUE(WriteConfigFolders(folders, {" %TEMP%/x ", "https://server/set/ "}, written));
    EXPECT_TRUE(written);
    const ConfigFolders back = ReadConfigFolders(folders);
    EXPECT_EQ(back.Start, "%TEMP%/x");
    EXPECT_EQ(back.Set, "https://server/set/");

    // Both emptied while the file exists: the section stays with empty values, the rest too.
    testutil::WriteFile(file, ReadFile(file) + "[Internet]\r\nWebsite=https://kelvo.example/\r\n");
    EXPECT_TRUE(WriteConfigFolders(folders, {"", ""}, written));
    EXPECT_TRUE(written);
    const std::string text = ReadFile(file);
    EXPECT_NE(text.find("[Directories]\r\nStart=\r\nSet=\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Website=https://kelvo.example/"), std::string::npos) << text;
}

TEST_F(OptionsEditFiles, ConfigFileThatCannotBeWritten)
{
    MakeUserFolder();
    const std::string file = ConfigFileNaam(folders);
    testutil::WriteFile(file, "[Directories]\r\nStart=oud\r\n");
    MakeReadOnly(file);
    const bool failed = testutil::AsOtherUser([&] {
        bool written = false;
        return !WriteConfigFolders(folders, {"nieuw", ""}, written) && written;
    });
    EXPECT_TRUE(failed);
    EXPECT_EQ(ReadConfigFolders(folders).Start, "oud");
}

} // namespace
} // namespace kelvo
