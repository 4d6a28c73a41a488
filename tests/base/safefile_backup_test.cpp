// The backup of a save and the renames that put the files in place: a backup that cannot be made
// stops a save that needs one; a rename that fails leaves complete files and no temporary one; the
// copy that becomes the backup is on the disk before it takes its name; another program's lock
// on the file leaves nothing behind; a temporary file goes also from a folder moved meanwhile.

#include "base/ownedtemp.h"
#include "base/safefile.h"
#include "testfiles.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace kelvo {
namespace {

namespace fs = std::filesystem;
using testutil::FileNames;
using testutil::ReadFile;
using testutil::TempDir;
using testutil::WriteFile;

std::string NoBackupText(const std::string &problem)
{
    return "De reservekopie kan niet worden gemaakt (" + problem +
           "); het bestand is niet vervangen";
}

// The ways a backup cannot be made. Where the save needs its backup, the file and the old backup
// stay as they were and the reason names the backup's problem; where it does not, the file is
// replaced and backupProblem says why it has no new backup. No temporary file stays either way.
TEST(BackupRequired, ABackupThatCannotBeMadeStopsTheSave)
{
    struct Case {
        const char *What;
        std::string Name;            // of the file saved
        bool FolderAsBackup = false; // a folder stands under the backup's name
        bool NoRoomForCopy = false;  // no hard links, and the disk full for the copy
        std::string Problem;
    };
    // The longest name a folder entry may have (255 bytes): its backup's name is a byte longer.
    const std::string longest = std::string(251, 'l') + ".kln";
    const std::vector<Case> cases = {
        {"name too long", longest, false, false, "De naam is te lang"},
        {"folder under the backup's name", "x.kln", true, false, "Er staat een map met deze naam"},
        {"no room for the copy", "x.kln", false, true, "De schijf is vol"},
    };
    for (const Case &c : cases) {
        for (const bool required : {true, false}) {
            TempDir dir;
            const std::string file = dir.File(c.Name);
            WriteFile(file, "oud");
            const std::string backup = ReplaceExtension(file, ".~kln");
            const bool backupFits = backup.size() - dir.Path().string().size() - 1 <= 255;
            if (c.FolderAsBackup) {
                fs::create_directory(backup);
            } else if (backupFits) {
                WriteFile(backup, "ouder");
            }
            const std::vector<std::string> before = FileNames(dir.Path());
            SafeFileSystemCalls calls = SystemFileCalls();
            if (c.NoRoomForCopy) {
                calls.Link = [](const char *, const char *) {
                    errno = EXDEV;
                    return -1;
                };
                int writes = 0;
                calls.Write = [writes](int fd, const void *data, size_t size) mutable -> ssize_t {
                    if (++writes > 1) {
                        errno = ENOSPC;
                        return -1;
                    }
                    return ::write(fd, data, size);
                };
            }
            ReplaceFileOptions options{".~kln"};
            options.BackupRequired = required;
            options.System = &calls;
            std::string reason;
            std::string backupProblem;
            const bool saved = ReplaceFileSafely(file, "nieuw", options, reason, backupProblem);
            EXPECT_EQ(saved, !required) << c.What;
            EXPECT_EQ(reason, required ? NoBackupText(c.Problem) : "") << c.What;
            EXPECT_EQ(backupProblem, required ? "" : c.Problem) << c.What;
            EXPECT_EQ(ReadFile(file), required ? "oud" : "nieuw") << c.What;
            if (!c.FolderAsBackup && backupFits) {
                EXPECT_EQ(ReadFile(backup), "ouder") << c.What;
            }
            EXPECT_EQ(FileNames(dir.Path()), before) << c.What << " " << required;
        }
    }
}

// A rename that fails: that of the backup leaves the old backup (and, where the backup is
// needed, the file); that of the new file leaves the file as it was. A folder that refuses the
// rename over the file (EACCES, EPERM) gets it written in place, its backup first made again as
// a file of its own, since a second name of the file would be written over with it. Never a
// temporary file left.
TEST(ReplaceFileSafely, ARenameThatFailsLeavesCompleteFiles)
{
    struct Case {
        const char *What;
        bool FailBackup; // the rename to the backup's name fails, else that over the file
        int Error;
        bool Required;
        bool Saved;
        const char *File;   // what it holds after
        const char *Backup; // what the backup holds after
    };
    const std::string io = std::string("Schrijffout (") + std::strerror(EIO) + ")";
    const Case cases[] = {
        {"backup, not needed", true, EIO, false, true, "nieuw", "ouder"},
        {"backup, needed", true, EIO, true, false, "oud", "ouder"},
        {"the file", false, EIO, false, false, "oud", "oud"},
        {"the file, in a folder that denies it", false, EACCES, true, true, "nieuw", "oud"},
    };
    for (const Case &c : cases) {
        TempDir dir;
        const std::string file = dir.File("loc.kln");
        const std::string backup = dir.File("loc.~kln");
        WriteFile(file, "oud");
        WriteFile(backup, "ouder");
        SafeFileSystemCalls calls = SystemFileCalls();
        int failed = 0;
        calls.Rename = [&](const char *from, const char *to) {
            const bool toBackup = std::string(to) == backup;
            // In the folder that denies it, only the first rename over the file fails: the
            // backup, made again as a copy, takes its name.
            if (toBackup == c.FailBackup && (toBackup || std::string(to) == file) &&
                (c.Error != EACCES || failed == 0)) {
                ++failed;
                errno = c.Error;
                return -1;
            }
            return ::rename(from, to);
        };
        ReplaceFileOptions options{".~kln"};
        options.BackupRequired = c.Required;
        options.System = &calls;
        std::string reason;
        std::string backupProblem;
        EXPECT_EQ(ReplaceFileSafely(file, "nieuw", options, reason, backupProblem), c.Saved)
            << c.What << ": " << reason;
        EXPECT_EQ(failed, 1) << c.What;
        EXPECT_EQ(ReadFile(file), c.File) << c.What;
        EXPECT_EQ(ReadFile(backup), c.Backup) << c.What;
        if (!c.Saved) {
            EXPECT_EQ(reason, c.Required ? NoBackupText(io) : io) << c.What;
        } else {
            EXPECT_EQ(backupProblem, c.FailBackup ? io : "") << c.What;
        }
        // Written in place, the file is no other name of its backup.
        struct stat f {};
        struct stat b {};
        ASSERT_EQ(::stat(file.c_str(), &f), 0);
        ASSERT_EQ(::stat(backup.c_str(), &b), 0);
        if (c.Saved) {
            EXPECT_NE(f.st_ino, b.st_ino) << c.What;
        }
        EXPECT_EQ(FileNames(dir.Path()), (std::vector<std::string>{"loc.kln", "loc.~kln"}))
            << c.What;
    }
}

// The copy that becomes the backup (where there are no hard links) is flushed to the disk before
// it takes the backup's name: a crash right after the rename leaves a complete backup.
TEST(ReplaceFileSafely, TheBackupCopyIsOnTheDiskBeforeItTakesItsName)
{
    TempDir dir;
    const std::string file = dir.File("loc.kln");
    const std::string backup = dir.File("loc.~kln");
    WriteFile(file, "oud");
    WriteFile(backup, "ouder");
    SafeFileSystemCalls calls = SystemFileCalls();
    std::set<std::pair<dev_t, ino_t>> flushed;
    calls.Fsync = [&](int fd) {
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
            flushed.insert({st.st_dev, st.st_ino});
        }
        return ::fsync(fd);
    };
    calls.Rename = [&](const char *from, const char *to) {
        struct stat st {};
        if (std::string(to) == backup &&
            (::stat(from, &st) != 0 || flushed.count({st.st_dev, st.st_ino}) == 0)) {
            ADD_FAILURE() << "the backup took its name before it was on the disk";
        }
        return ::rename(from, to);
    };
    ReplaceFileOptions options{".~kln"};
    options.HardLinks = false;
    options.System = &calls;
    std::string reason;
    std::string backupProblem;
    ASSERT_TRUE(ReplaceFileSafely(file, "nieuw", options, reason, backupProblem)) << reason;
    EXPECT_EQ(backupProblem, "");
    EXPECT_EQ(ReadFile(backup), "oud");
    struct stat st {};
    ASSERT_EQ(::stat(backup.c_str(), &st), 0);
    EXPECT_EQ(flushed.count({st.st_dev, st.st_ino}), 1u);
}

// Another program holds a lock (flock) on the file a save replaces: a second name of the file
// shares that lock, so it cannot be held as a temporary file of the save; it is removed at once
// and the backup made as a copy. Each save leaves the file and its backup, nothing else.
TEST(ReplaceFileSafely, AnotherProgramsLockOnTheFileLeavesNoSecondNames)
{
    TempDir dir;
    const std::string file = dir.File("loc.kln");
    WriteFile(file, "versie 1");
    for (int version = 2; version <= 4; ++version) {
        // A descriptor of its own, as another process has: its lock excludes every other.
        const int held = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(held, 0);
        ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
        std::string reason;
        ReplaceFileOptions options{".~kln"};
        options.BackupRequired = true;
        const std::string content = "versie " + std::to_string(version);
        EXPECT_TRUE(ReplaceFileSafely(file, content, options, reason)) << reason;
        ::close(held);
        EXPECT_EQ(ReadFile(file), content);
        EXPECT_EQ(ReadFile(dir.File("loc.~kln")), "versie " + std::to_string(version - 1));
        EXPECT_EQ(FileNames(dir.Path()), (std::vector<std::string>{"loc.kln", "loc.~kln"}))
            << version;
    }
}

// An error that is not for want of memory is said as what it is, its control characters shown
// as "?"; running out of memory is said so.
TEST(ReplaceFileSafely, AnUnexpectedErrorIsNamed)
{
    struct Case {
        bool OutOfMemory;
        const char *Reason;
    };
    for (const Case c :
         {Case{false, "Onverwachte fout (kapot ?[31m)"}, Case{true, "Onvoldoende geheugen"}}) {
        TempDir dir;
        const std::string file = dir.File("uit.tsv");
        WriteFile(file, "oud");
        SafeFileSystemCalls calls = SystemFileCalls();
        calls.Write = [&](int, const void *, size_t) -> ssize_t {
            if (c.OutOfMemory) {
                throw std::bad_alloc();
            }
            throw std::runtime_error("kapot \x1b[31m");
        };
        ReplaceFileOptions options;
        options.System = &calls;
        std::string reason;
        EXPECT_FALSE(ReplaceFileSafely(file, "nieuw", options, reason));
        EXPECT_EQ(reason, c.Reason);
        EXPECT_EQ(ReadFile(file), "oud");
        EXPECT_EQ(FileNames(dir.Path()), std::vector<std::string>{"uit.tsv"});
    }
}

// A folder moved away while its file is written: the output fails, and its temporary file goes
// from the folder where it now is, when the output is dropped and when a signal ends the run.
TEST(FileWrittenBeside, ATemporaryFileGoesAlsoFromAFolderMovedMeanwhile)
{
    TempDir dir;
    fs::create_directory(dir.Path() / "uit");
    {
        FileWrittenBeside output;
        std::string reason;
        ASSERT_TRUE(output.Open(dir.File("uit/tabel.tsv"), reason)) << reason;
        std::fputs("rij\n", output.File());
        fs::rename(dir.Path() / "uit", dir.Path() / "weg");
        EXPECT_FALSE(output.Commit(reason));
        EXPECT_EQ(reason, "De map bestaat niet");
    }
    EXPECT_EQ(FileNames(dir.Path() / "weg"), std::vector<std::string>{});

    fs::create_directory(dir.Path() / "uit2");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        RemoveTemporariesOnSignals();
        FileWrittenBeside output;
        std::string reason;
        const bool opened = output.Open(dir.File("uit2/tabel.tsv"), reason);
        (void)!::write(ready[1], opened ? "1" : "0", 1);
        for (;;) {
            ::pause();
        }
    }
    char opened = 0;
    ASSERT_EQ(::read(ready[0], &opened, 1), 1);
    EXPECT_EQ(opened, '1');
    EXPECT_EQ(FileNames(dir.Path() / "uit2").size(), 1u);
    fs::rename(dir.Path() / "uit2", dir.Path() / "weg2");
    ::kill(child, SIGTERM);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    EXPECT_EQ(FileNames(dir.Path() / "weg2"), std::vector<std::string>{});
    ::close(ready[0]);
    ::close(ready[1]);
}

// A run that crashes (a library short of memory that does not check its allocation) still takes
// its temporary file with it, and ends as the crash would have ended it.
TEST(FileWrittenBeside, ATemporaryFileGoesWhenTheRunCrashes)
{
    TempDir dir;
    const pid_t child = ::fork();
    if (child == 0) {
        RemoveTemporariesOnSignals();
        FileWrittenBeside output;
        std::string reason;
        if (!output.Open(dir.File("tabel.tsv"), reason)) {
            ::_exit(1);
        }
        ::raise(SIGSEGV);
        ::_exit(2);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV) << status;
    EXPECT_EQ(FileNames(dir.Path()), std::vector<std::string>{});
}

} // namespace
} // namespace kelvo
