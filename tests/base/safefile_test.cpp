#include "base/safefile.h"
#include "testfiles.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kelvo {
namespace {

namespace fs = std::filesystem;
using testutil::FileNames;
using testutil::ReadFile;
using testutil::TempDir;
using testutil::WriteFile;

// The process number of a process that has ended.
pid_t EndedProcess()
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::_exit(0);
    }
    ::waitpid(pid, nullptr, 0);
    return pid;
}

TEST(ReplaceExtension, ReplacesOrAppends)
{
    EXPECT_EQ(ReplaceExtension("/a/loc.kln", ".~kln"), "/a/loc.~kln");
    EXPECT_EQ(ReplaceExtension("/a.b/loc", ".~kln"), "/a.b/loc.~kln");
    EXPECT_EQ(ReplaceExtension("loc.x.kln", ".bak"), "loc.x.bak");
}

TEST(ResolveFileLinks, FollowsChainsOfRelativeAndAbsoluteLinks)
{
    TempDir dir;
    fs::create_directories(dir.Path() / "a" / "b");
    WriteFile(dir.File("a/b/echt.kln"), "x");
    fs::create_symlink("b/echt.kln", dir.Path() / "a" / "een");        // relative
    fs::create_symlink(dir.Path() / "a" / "een", dir.Path() / "twee"); // absolute, to a link
    fs::create_symlink("a/b/nieuw.kln", dir.Path() / "hangend");       // points nowhere yet

    std::string resolved;
    ASSERT_TRUE(ResolveFileLinks(dir.File("twee"), resolved));
    EXPECT_EQ(fs::canonical(resolved), fs::canonical(dir.File("a/b/echt.kln")));
    ASSERT_TRUE(ResolveFileLinks(dir.File("hangend"), resolved));
    EXPECT_EQ(resolved, dir.File("a/b/nieuw.kln"));
    ASSERT_TRUE(ResolveFileLinks(dir.File("geen"), resolved));
    EXPECT_EQ(resolved, dir.File("geen"));

    fs::create_symlink("lus2", dir.Path() / "lus1");
    fs::create_symlink("lus1", dir.Path() / "lus2");
    EXPECT_FALSE(ResolveFileLinks(dir.File("lus1"), resolved));
    std::string reason;
    EXPECT_FALSE(ReplaceFileSafely(dir.File("lus1"), "x", {}, reason));
    EXPECT_FALSE(reason.empty());
}

TEST(IsWriteProtectedByMode, FollowsTheModeBitsAlsoForTheSuperuser)
{
    TempDir dir;
    const std::string file = dir.File("f");
    WriteFile(file, "x");
    const std::pair<fs::perms, bool> cases[] = {
        {fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, true},
        {fs::perms::owner_read | fs::perms::owner_write, false},
        {fs::perms::none, true},
    };
    for (const auto &[mode, protectedByMode] : cases) {
        fs::permissions(file, mode);
        EXPECT_EQ(IsWriteProtectedByMode(file), protectedByMode) << static_cast<int>(mode);
    }
    EXPECT_FALSE(IsWriteProtectedByMode(dir.File("bestaat-niet")));
}

TEST(ReplaceFileSafely, WithoutBackupExtensionKeepsNoBackup)
{
    TempDir dir;
    const std::string file = dir.File("uit.xlsx");
    WriteFile(file, "oud");
    std::string reason;
    ASSERT_TRUE(ReplaceFileSafely(file, "nieuw", {}, reason)) << reason;
    EXPECT_TRUE(reason.empty());
    EXPECT_EQ(ReadFile(file), "nieuw");
    EXPECT_EQ(FileNames(dir.Path()), std::vector<std::string>{"uit.xlsx"});
}

// Temporary files of saves that were killed are removed by the next save in their folder;
// those of running saves, and files that only look alike, stay.
TEST(ReplaceFileSafely, RemovesTheTemporaryFilesOfKilledSaves)
{
    TempDir dir;
    const std::string prefix(SafeFileTempPrefix);
    const std::string suffix(SafeFileTempSuffix);
    const std::string dead = prefix + std::to_string(EndedProcess()) + "-abcdefgh" + suffix;
    const std::string old = prefix + std::to_string(::getpid()) + "-oudoudou" + suffix;
    const std::string running = prefix + std::to_string(::getppid()) + "-lopendxx" + suffix;
    const std::string mine = prefix + std::to_string(::getpid()) + "-bezigbez" + suffix;
    const std::vector<std::string> others = {prefix + "x-12345678" + suffix, "kelvo-1-a" + suffix,
                                             prefix + "1-a.kln"};
    for (const std::string &name : {dead, old, running, mine}) {
        WriteFile(dir.File(name), "half");
    }
    for (const std::string &name : others) {
        WriteFile(dir.File(name), "iets anders");
    }
    // Two days old: left over, whatever its process number says.
    const timespec times[2] = {{::time(nullptr) - 2 * 86400, 0}, {::time(nullptr) - 2 * 86400, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, dir.File(old).c_str(), times, 0), 0);
    // A folder under such a name is not ours to remove.
    const std::string folderName = prefix + std::to_string(EndedProcess()) + "-mapmapma" + suffix;
    fs::create_directory(dir.Path() / folderName);

    std::string reason;
    ASSERT_TRUE(ReplaceFileSafely(dir.File("loc.kln"), "inhoud", {".~kln"}, reason)) << reason;
    std::vector<std::string> expected = others;
    expected.insert(expected.end(), {running, mine, folderName, "loc.kln"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FileNames(dir.Path()), expected);
}

} // namespace
} // namespace kelvo
