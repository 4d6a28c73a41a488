#include "base/safefile.h"
#include "testfiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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

// A child process that made a temporary file in the folder and holds it until the pipe closes:
// a save running in another process.
struct RunningSave {
    pid_t Pid = -1;
    int Release = -1;
    std::string Name;

    explicit RunningSave(const std::string &folder)
    {
        int ready[2];
        int release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0) {
            return;
        }
        Pid = ::fork();
        if (Pid == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            OwnedTemporary temporary;
            const int fd = temporary.Create(folder);
            const std::string name = fs::path(temporary.Name()).filename().string() + "\n";
            (void)!::write(ready[1], name.data(), name.size());
            char ignored = 0;
            (void)!::read(release[0], &ignored, 1);
            ::close(fd);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        Release = release[1];
        char c = 0;
        while (::read(ready[0], &c, 1) == 1 && c != '\n') {
            Name += c;
        }
        ::close(ready[0]);
    }
    ~RunningSave()
    {
        ::close(Release);
        ::waitpid(Pid, nullptr, 0);
    }
};

// Temporary files of saves that ended without removing them (killed) are removed by the next
// save in their folder: their lock is free, whatever their age or process number. Those of
// running saves (in another process, in this one) stay, however old, and so do files that only
// look alike and a folder under such a name.
TEST(ReplaceFileSafely, RemovesOnlyTheTemporaryFilesNobodyHolds)
{
    TempDir dir;
    const std::string prefix(SafeFileTempPrefix);
    const std::string suffix(SafeFileTempSuffix);
    // Left by saves that were killed: files no one holds a lock on, one of a process number that
    // is alive (process numbers are reused, and mean nothing in another PID namespace).
    const std::vector<std::string> dead = {
        prefix + std::to_string(EndedProcess()) + "-abcdefgh" + suffix,
        prefix + std::to_string(::getppid()) + "-hergebru" + suffix,
        prefix + "x-12345678" + suffix};
    for (const std::string &name : dead) {
        WriteFile(dir.File(name), "half");
    }
    const RunningSave running(dir.Path().string());
    ASSERT_FALSE(running.Name.empty());
    OwnedTemporary mine;
    const int fd = mine.Create(dir.Path().string());
    ASSERT_GE(fd, 0);
    ::close(fd);
    const std::string mineName = fs::path(mine.Name()).filename().string();
    // Two days old and still running: it stays.
    const timespec times[2] = {{::time(nullptr) - 2 * 86400, 0}, {::time(nullptr) - 2 * 86400, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, dir.File(running.Name).c_str(), times, 0), 0);
    const std::vector<std::string> others = {"kelvo-1-a" + suffix, prefix + "1-a.kln"};
    for (const std::string &name : others) {
        WriteFile(dir.File(name), "iets anders");
    }
    const std::string folderName = prefix + std::to_string(EndedProcess()) + "-mapmapma" + suffix;
    fs::create_directory(dir.Path() / folderName);

    std::string reason;
    ASSERT_TRUE(ReplaceFileSafely(dir.File("loc.kln"), "inhoud", {".~kln"}, reason)) << reason;
    std::vector<std::string> expected = others;
    expected.insert(expected.end(), {running.Name, mineName, folderName, "loc.kln"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FileNames(dir.Path()), expected);

    // Once its maker let it go (the process ended without removing it), the next save removes it.
    mine.Release();
    ASSERT_TRUE(ReplaceFileSafely(dir.File("loc.kln"), "inhoud 2", {".~kln"}, reason)) << reason;
    expected.erase(std::find(expected.begin(), expected.end(), mineName));
    expected.push_back("loc.~kln");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FileNames(dir.Path()), expected);
}

// A file system that keeps no modes (FAT through FUSE answers ENOSYS, a FAT mount EPERM, some
// network file systems EOPNOTSUPP) still takes the save and its backup; another error of fchmod
// is a real failure that leaves everything as it was.
TEST(ReplaceFileSafely, FileSystemsWithoutModes)
{
    struct Case {
        int error;
        bool saved;
    };
    for (const Case c :
         {Case{ENOSYS, true}, Case{EPERM, true}, Case{EOPNOTSUPP, true}, Case{EIO, false}}) {
        TempDir dir;
        const std::string file = dir.File("loc.kln");
        WriteFile(file, "oud");
        WriteFile(dir.File("loc.~kln"), "ouder");
        SafeFileSystemCalls calls = SystemFileCalls();
        int fchmods = 0;
        calls.Fchmod = [&](int, mode_t) {
            ++fchmods;
            errno = c.error;
            return -1;
        };
        // Without hard links the backup is a copy, which is given its mode too.
        calls.Link = [](const char *, const char *) {
            errno = EPERM;
            return -1;
        };
        ReplaceFileOptions options{".~kln"};
        options.System = &calls;
        std::string reason;
        std::string backupProblem;
        EXPECT_EQ(ReplaceFileSafely(file, "nieuw", options, reason, backupProblem), c.saved)
            << c.error << ": " << reason;
        EXPECT_EQ(backupProblem, "") << c.error;
        EXPECT_EQ(ReadFile(file), c.saved ? "nieuw" : "oud") << c.error;
        EXPECT_EQ(ReadFile(dir.File("loc.~kln")), c.saved ? "oud" : "ouder") << c.error;
        EXPECT_EQ(fchmods, c.saved ? 2 : 1) << c.error;
        EXPECT_EQ(FileNames(dir.Path()), (std::vector<std::string>{"loc.kln", "loc.~kln"}));
        if (!c.saved) {
            EXPECT_EQ(reason, std::string("Schrijffout (") + std::strerror(EIO) + ")");
        }
    }
}

// No hard links and no room for the copy that would become the backup: the file is saved, the
// previous backup stays as it was, and the save says that the backup was not brought up to date.
TEST(ReplaceFileSafely, BackupWithoutRoomIsSaid)
{
    TempDir dir;
    const std::string file = dir.File("loc.kln");
    WriteFile(file, "versie 2");
    WriteFile(dir.File("loc.~kln"), "versie 1");
    SafeFileSystemCalls calls = SystemFileCalls();
    calls.Link = [](const char *, const char *) {
        errno = EXDEV;
        return -1;
    };
    // The new content goes in the first write; the copy for the backup finds the disk full.
    int writes = 0;
    calls.Write = [&writes](int fd, const void *data, size_t size) -> ssize_t {
        if (++writes > 1) {
            errno = ENOSPC;
            return -1;
        }
        return ::write(fd, data, size);
    };
    ReplaceFileOptions options{".~kln"};
    options.System = &calls;
    std::string reason;
    std::string backupProblem;
    ASSERT_TRUE(ReplaceFileSafely(file, "versie 3", options, reason, backupProblem)) << reason;
    EXPECT_EQ(backupProblem, "De schijf is vol");
    EXPECT_EQ(ReadFile(file), "versie 3");
    EXPECT_EQ(ReadFile(dir.File("loc.~kln")), "versie 1");
    EXPECT_EQ(FileNames(dir.Path()), (std::vector<std::string>{"loc.kln", "loc.~kln"}));

    // With room again the backup is brought up to date, and nothing is said.
    calls.Write = SystemFileCalls().Write;
    ASSERT_TRUE(ReplaceFileSafely(file, "versie 4", options, reason, backupProblem)) << reason;
    EXPECT_EQ(backupProblem, "");
    EXPECT_EQ(ReadFile(dir.File("loc.~kln")), "versie 3");
}

// The new content is flushed to the disk before any name changes: at that moment the file and
// its backup are still the old ones, and the folder is flushed after the renames. A flush that
// fails (the disk reports an error, or runs full while writing back) fails the save with its
// reason and leaves the file, the backup and the folder as they were.
TEST(ReplaceFileSafely, FlushesBeforeRenamingAndAFailedFlushChangesNothing)
{
    struct Case {
        int error; // 0: the flush succeeds
        const char *reason;
    };
    const std::string ioError = std::string("Schrijffout (") + std::strerror(EIO) + ")";
    for (const Case c :
         {Case{0, ""}, Case{EIO, ioError.c_str()}, Case{ENOSPC, "De schijf is vol"}}) {
        TempDir dir;
        const std::string file = dir.File("loc.kln");
        WriteFile(file, "oud");
        WriteFile(dir.File("loc.~kln"), "ouder");
        SafeFileSystemCalls calls = SystemFileCalls();
        std::vector<std::string> seen; // at each flush: "file" or "folder", and the names
        calls.Fsync = [&](int fd) {
            struct stat st {};
            ::fstat(fd, &st);
            seen.push_back(std::string(S_ISDIR(st.st_mode) ? "folder " : "file ") + ReadFile(file) +
                           " " + ReadFile(dir.File("loc.~kln")));
            if (c.error != 0) {
                errno = c.error;
                return -1;
            }
            return ::fsync(fd);
        };
        ReplaceFileOptions options{".~kln"};
        options.System = &calls;
        std::string reason;
        std::string backupProblem;
        const bool saved = ReplaceFileSafely(file, "nieuw", options, reason, backupProblem);
        EXPECT_EQ(saved, c.error == 0) << c.error;
        EXPECT_EQ(reason, c.reason) << c.error;
        EXPECT_EQ(backupProblem, "") << c.error;
        if (saved) {
            EXPECT_EQ(seen, (std::vector<std::string>{"file oud ouder", "folder nieuw oud"}));
        } else {
            EXPECT_EQ(seen, std::vector<std::string>{"file oud ouder"}) << c.error;
        }
        EXPECT_EQ(ReadFile(file), saved ? "nieuw" : "oud") << c.error;
        EXPECT_EQ(ReadFile(dir.File("loc.~kln")), saved ? "oud" : "ouder") << c.error;
        EXPECT_EQ(FileNames(dir.Path()), (std::vector<std::string>{"loc.kln", "loc.~kln"}));
    }
}

// A file written in pieces holds its earlier content under its name until it is committed, with
// that file's mode and through a link; dropped without Commit it leaves the name as it was and no
// temporary file. A folder and a read-only file are refused before anything is written.
TEST(FileWrittenBeside, TheNameHoldsTheEarlierFileUntilTheWholeIsCommitted)
{
    TempDir dir;
    const std::string file = dir.File("tabel.tsv");
    WriteFile(file, "oud");
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    const std::string link = dir.File("koppeling.tsv");
    ASSERT_EQ(::symlink("tabel.tsv", link.c_str()), 0);
    for (const bool commit : {false, true}) {
        std::string reason;
        {
            FileWrittenBeside out;
            ASSERT_TRUE(out.Open(link, reason)) << reason;
            ASSERT_NE(out.File(), nullptr);
            std::fputs("nieuw", out.File());
            std::fflush(out.File());
            EXPECT_EQ(ReadFile(file), "oud");
            if (commit) {
                ASSERT_TRUE(out.Commit(reason)) << reason;
                EXPECT_EQ(out.File(), nullptr);
            }
        }
        EXPECT_EQ(ReadFile(file), commit ? "nieuw" : "oud");
        EXPECT_EQ(FileNames(dir.Path()), (std::vector<std::string>{"koppeling.tsv", "tabel.tsv"}));
    }
    struct stat st {};
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays";
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    std::string reason;
    FileWrittenBeside folder;
    EXPECT_FALSE(folder.Open(dir.Path(), reason));
    EXPECT_FALSE(reason.empty());
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    FileWrittenBeside readOnly;
    EXPECT_FALSE(readOnly.Open(file, reason));
    EXPECT_EQ(FileNames(dir.Path()), (std::vector<std::string>{"koppeling.tsv", "tabel.tsv"}));
}

} // namespace
} // namespace kelvo
