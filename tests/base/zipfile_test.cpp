// A zip archive of one file: the file under its bare name, Deflate, an old archive replaced only
// by a complete new one.

#include "base/zipfile.h"
#include "testfiles.h"
#include "zipread.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using testutil::ReadArchive;
using testutil::ReadFile;
using testutil::TempDir;
using testutil::WriteFile;

TEST(ZipFile, HoldsTheFileUnderItsBareNameAndReadsBackEqual)
{
    TempDir dir;
    std::string content;
    for (int i = 0; content.size() < 1000001; ++i)
        content += "regel " + std::to_string(i) + " Kabeltracé\n";
    content.resize(1000001);
    const std::string file = dir.File("Kabeltracé 9113_52205.kln");
    WriteFile(file, content);
    const std::string zipName = dir.File("Kabeltracé 9113_52205.zip");
    WriteFile(zipName, "an old archive of that name");

    std::string reason;
    ASSERT_TRUE(ZipSingleFile(file, zipName, reason)) << reason;
    const std::vector<testutil::ZipEntry> entries = ReadArchive(zipName);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Name, "Kabeltracé 9113_52205.kln");
    EXPECT_TRUE(entries[0].Deflated);
    EXPECT_TRUE(entries[0].Content == content);
    EXPECT_LT(std::filesystem::file_size(zipName), content.size());
    EXPECT_EQ(ReadFile(file), content); // the file itself stays
}

TEST(ZipFile, AFileThatCannotBeReadLeavesTheOldArchive)
{
    TempDir dir;
    const std::string zipName = dir.File("a.zip");
    WriteFile(zipName, "old");
    std::string reason;
    EXPECT_FALSE(ZipSingleFile(dir.File("weg.kln"), zipName, reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(ReadFile(zipName), "old");
}

} // namespace
} // namespace kelvo
