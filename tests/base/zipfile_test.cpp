// A zip archive of one file: the file under its bare name, Deflate, an old archive replaced only
// by a complete new one.

#include "base/zipfile.h"
#include "testfiles.h"

#include <gtest/gtest.h>
#include <zip.h>

namespace kelvo {
namespace {

using testutil::ReadFile;
using testutil::TempDir;
using testutil::WriteFile;

struct Entry {
    std::string Name;
    std::string Content;
    zip_uint16_t Method = 0;
};

std::vector<Entry> ReadArchive(const std::string &zipName)
{
    std::vector<Entry> entries;
    int code = 0;
    zip_t *archive = zip_open(zipName.c_str(), ZIP_RDONLY, &code);
    if (archive == nullptr)
        return entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
        Entry entry{stat.name, std::string(stat.size, '\0'), stat.comp_method};
        zip_file_t *file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        zip_fread(file, entry.Content.data(), stat.size);
        zip_fclose(file);
        entries.push_back(std::move(entry));
    }
    zip_close(archive);
    return entries;
}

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
    const std::vector<Entry> entries = ReadArchive(zipName);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Name, "Kabeltracé 9113_52205.kln");
    EXPECT_EQ(entries[0].Method, ZIP_CM_DEFLATE);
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
