// Saves that write in place instead of replacing the file: an open descriptor of the process
// (standard output named /dev/stdout, the file the shell redirected it to), a device, a writable
// file in a folder that may not be changed; and names for new files that runs started together
// never share.

#include "base/inplaceoutput.h"
#include "base/safefile.h"
#include "testfiles.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace kelvo {
namespace {

namespace fs = std::filesystem;
using testutil::FileNames;
using testutil::ReadFile;
using testutil::TempDir;
using testutil::WriteFile;

// An open descriptor of the test for the life of the object, as a shell opens one with ">>"
// (appending) or ">" (truncating, at its start).
class OpenDescriptor {
public:
    OpenDescriptor(const std::string &file, bool append)
        : m_fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC),
                      0644))
    {
    }
    ~OpenDescriptor() { ::close(m_fd); }
    int Fd() const { return m_fd; }
    std::string Name() const { return "/dev/fd/" + std::to_string(m_fd); }

private:
    int m_fd;
};

// Every name of an open descriptor, and the file it writes to by its own name or a link to it,
// is written through the descriptor as it was opened: appended where it appends, the earlier
// lines kept, the file never replaced (its inode stays), no temporary file left.
TEST(InPlaceOutput, ADescriptorIsWrittenAsTheShellOpenedIt)
{
    TempDir dir;
    const std::string log = dir.File("log.txt");
    WriteFile(log, "earlier line\n");
    ASSERT_EQ(::symlink("log.txt", dir.File("link.txt").c_str()), 0);
    struct stat before {};
    ASSERT_EQ(::stat(log.c_str(), &before), 0);
    OpenDescriptor appended(log, true);
    ASSERT_GE(appended.Fd(), 0);
    const std::vector<std::string> names = {appended.Name(),
                                            "/proc/self/fd/" + std::to_string(appended.Fd()), log,
                                            dir.File("link.txt")};
    std::string expected = "earlier line\n";
    for (const std::string &name : names) {
        const InPlaceOutput found = FindInPlaceOutput(name);
        EXPECT_EQ(found.What, InPlaceOutput::Kind::Descriptor) << name;
        EXPECT_EQ(found.Fd, appended.Fd()) << name;
        std::string reason;
        ASSERT_TRUE(ReplaceFileSafely(name, "via " + name + "\n", {".~kln"}, reason)) << reason;
        expected += "via " + name + "\n";
        FileWrittenBeside streamed;
        ASSERT_TRUE(streamed.Open(name, reason)) << reason;
        std::fputs("streamed\n", streamed.File());
        EXPECT_TRUE(streamed.Commit(reason)) << reason;
        expected += "streamed\n";
    }
    EXPECT_EQ(ReadFile(log), expected);
    struct stat after {};
    ASSERT_EQ(::stat(log.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file is never replaced";
    EXPECT_EQ(FileNames(dir.Path()), (std::vector<std::string>{"link.txt", "log.txt"}));
}

// A descriptor named that is not open for writing (a closed standard output held by a file open
// for reading, a number not open) fails with a reason and writes nowhere; a device is written
// as it stands; a regular file no descriptor writes to is a file.
TEST(InPlaceOutput, AClosedDescriptorFailsAndADeviceIsWritten)
{
    TempDir dir;
    const std::string file = dir.File("in.txt");
    WriteFile(file, "read only here");
    const int reading = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(reading, 0);
    const std::string name = "/dev/fd/" + std::to_string(reading);
    EXPECT_EQ(FindInPlaceOutput(name).What, InPlaceOutput::Kind::Closed);
    std::string reason;
    EXPECT_FALSE(ReplaceFileSafely(name, "lost", {}, reason));
    EXPECT_FALSE(reason.empty());
    FileWrittenBeside streamed;
    EXPECT_FALSE(streamed.Open(name, reason));
    ::close(reading);
    EXPECT_EQ(ReadFile(file), "read only here");
    EXPECT_EQ(FindInPlaceOutput(file).What, InPlaceOutput::Kind::File);
    EXPECT_EQ(FindInPlaceOutput(dir.File("new.txt")).What, InPlaceOutput::Kind::File);

    EXPECT_EQ(FindInPlaceOutput("/dev/null").What, InPlaceOutput::Kind::Special);
    EXPECT_TRUE(ReplaceFileSafely("/dev/null", "gone", {}, reason)) << reason;
    EXPECT_FALSE(ReplaceFileSafely("/dev/full", "no room", {}, reason));
    EXPECT_EQ(reason, "De schijf is vol");
}

// Runs the function in a child process as the user nobody (the superuser may write in any
// folder); its exit status.
int AsNobody(const std::function<bool()> &body)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(2);
        }
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 3;
}

// A folder where no file may be made, with a file in it that may be written: the file is written
// over in place, longer or shorter than before, with the mode and name it has; a backup cannot be
// made there and that is said; nothing else appears in the folder. A file that may not be
// written, and a new name, are refused with the folder's reason.
TEST(InPlaceOutput, AWritableFileInAReadOnlyFolderIsWrittenInPlace)
{
    TempDir dir;
    const std::string file = dir.File("tabel.tsv");
    WriteFile(file, "the earlier content, longer than the new one\n");
    WriteFile(dir.File("vast.tsv"), "read-only");
    ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(dir.File("vast.tsv").c_str(), 0444), 0);
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0555), 0);
    const int status = AsNobody([&] {
        std::string reason;
        std::string backupProblem;
        bool ok = ReplaceFileSafely(file, "short\n", {".~kln"}, reason, backupProblem) &&
                  ReadFile(file) == "short\n" && !backupProblem.empty();
        ok = ok && ReplaceFileSafely(file, std::string(100000, 'x'), {}, reason) &&
             ReadFile(file) == std::string(100000, 'x');
        {
            FileWrittenBeside dropped;
            if (!ok || !dropped.Open(file, reason)) {
                return false;
            }
            std::fputs("never committed", dropped.File());
        }
        ok = ReadFile(file) == std::string(100000, 'x');
        FileWrittenBeside streamed;
        if (!ok || !streamed.Open(file, reason)) {
            return false;
        }
        std::fputs("streamed\n", streamed.File());
        ok = streamed.Commit(reason) && ReadFile(file) == "streamed\n";
        ok = ok && !ReplaceFileSafely(dir.File("vast.tsv"), "x", {}, reason);
        ok = ok && !ReplaceFileSafely(dir.File("nieuw.tsv"), "x", {}, reason) &&
             reason == "Geen toestemming om in deze map te schrijven";
        return ok;
    });
    ::chmod(dir.Path().c_str(), 0755);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(FileNames(dir.Path()), (std::vector<std::string>{"tabel.tsv", "vast.tsv"}));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0666u);
}

// Threads that take a name for a new file at the same moment each get one of their own while
// they hold it; a reservation that was not kept leaves nothing, one that was kept leaves the
// saved file.
// Another user's file in a sticky folder (as /tmp) that this user may write: it cannot be
// renamed over, so it is written in place, its backup first made as a file of this user's own (a
// second name of the file would be written over with it, and could not be removed). Where the
// backup cannot take its name (the other user's backup is there), a save that needs it leaves
// the file as it was; one that does not writes it and says why there is no new backup. No
// temporary file stays.
TEST(InPlaceOutput, AnotherUsersFileInAStickyFolderKeepsItsBackup)
{
    struct Case {
        const char *What;
        bool OtherBackup; // the other user's backup is there
        bool Required;
        bool Saved;
        const char *File;
        const char *Backup;
    };
    const Case cases[] = {
        {"no backup yet", false, true, true, "nieuw", "oud"},
        {"the other's backup, needed", true, true, false, "oud", "ouder"},
        {"the other's backup, not needed", true, false, true, "nieuw", "ouder"},
    };
    for (const Case &c : cases) {
        TempDir dir;
        const std::string file = dir.File("loc.kln");
        const std::string backup = dir.File("loc.~kln");
        WriteFile(file, "oud");
        ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
        if (c.OtherBackup) {
            WriteFile(backup, "ouder");
        }
        ASSERT_EQ(::chmod(dir.Path().c_str(), 01777), 0);
        const int status = AsNobody([&] {
            ReplaceFileOptions options{".~kln"};
            options.BackupRequired = c.Required;
            std::string reason;
            std::string backupProblem;
            const bool saved = ReplaceFileSafely(file, "nieuw", options, reason, backupProblem);
            const std::string denied = "Geen toestemming om in deze map te schrijven";
            if (saved != c.Saved) {
                return false;
            }
            if (!saved) {
                return reason == "De reservekopie kan niet worden gemaakt (" + denied +
                                     "); het bestand is niet vervangen";
            }
            return backupProblem == (c.OtherBackup ? denied : "");
        });
        EXPECT_EQ(status, 0) << c.What;
        EXPECT_EQ(ReadFile(file), c.File) << c.What;
        EXPECT_EQ(ReadFile(backup), c.Backup) << c.What;
        EXPECT_EQ(FileNames(dir.Path()), (std::vector<std::string>{"loc.kln", "loc.~kln"}))
            << c.What;
        ::chmod(dir.Path().c_str(), 0755);
    }
}

TEST(ReservedFileName, RunsStartedTogetherGetNamesOfTheirOwn)
{
    TempDir dir;
    const std::string wanted = dir.File("route - Kelvo - 20260101_120000.xlsx");
    constexpr int Runs = 8;
    std::vector<std::string> names(Runs);
    std::atomic<int> waiting{Runs};
    std::atomic<int> reserving{Runs};
    std::vector<std::thread> threads;
    for (int i = 0; i < Runs; ++i) {
        threads.emplace_back([&, i] {
            ReservedFileName reserved;
            --waiting;
            while (waiting.load() > 0) {
            }
            names[static_cast<std::size_t>(i)] = reserved.Reserve(wanted);
            --reserving;
            while (reserving.load() > 0) {
            }
            std::string reason;
            if (i % 2 == 0 &&
                ReplaceFileSafely(reserved.Name(), "run " + std::to_string(i), {}, reason)) {
                reserved.Keep();
            }
        });
    }
    for (std::thread &t : threads) {
        t.join();
    }
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), std::size_t{Runs});
    for (int i = 0; i < Runs; ++i) {
        const std::string &name = names[static_cast<std::size_t>(i)];
        if (i % 2 == 0) {
            EXPECT_EQ(ReadFile(name), "run " + std::to_string(i)) << name;
        } else {
            EXPECT_FALSE(fs::exists(name)) << name;
        }
    }
    EXPECT_EQ(FileNames(dir.Path()).size(), std::size_t{Runs / 2});
}

} // namespace
} // namespace kelvo
