// Saving under kills: a child process saves new versions in a loop and is killed at random
// moments. After every kill the file and its backup must each be one complete version.

#include "locationfile/savenetwerk.h"
#include "testfiles.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace kelvo {
namespace {

namespace fs = std::filesystem;
using testutil::ReadFile;

// The content of version n: a header naming it, a body whose length varies from version to
// version (up to a few hundred kilobytes, so that kills land inside writes), and a trailer.
std::string Version(long n)
{
    const std::size_t body = 20000 + static_cast<std::size_t>(n % 7) * 40000;
    return "K2.4\r\nVERSIE " + std::to_string(n) + "\r\n" +
           std::string(body, static_cast<char>('a' + n % 26)) + "\r\nEINDE " + std::to_string(n) +
           "\r\n";
}

// The version number of a complete version; -1 for anything else (missing, cut short, mixed).
long CompleteVersion(const std::string &content)
{
    constexpr std::string_view head = "K2.4\r\nVERSIE ";
    if (!content.starts_with(head)) {
        return -1;
    }
    const std::size_t end = content.find('\r', head.size());
    if (end == std::string::npos) {
        return -1;
    }
    long n = -1;
    try {
        n = std::stol(content.substr(head.size(), end - head.size()));
    } catch (const std::exception &) {
        return -1;
    }
    return content == Version(n) ? n : -1;
}

struct KillCase {
    const char *Name;
    bool HardLinks;
    bool ThroughLink;
};

class SaveKillTest : public ::testing::TestWithParam<KillCase> {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("kelvo_savekill_" + std::string(GetParam().Name) +
                                              "_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "echt");
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
};

TEST_P(SaveKillTest, FileAndBackupStayCompleteVersions)
{
    const KillCase &c = GetParam();
    const fs::path real = folder / "echt" / "loc.kln";
    const fs::path backup = folder / "echt" / "loc.~kln";
    fs::path target = real;
    if (c.ThroughLink) {
        target = folder / "koppeling.kln";
        fs::create_symlink("echt/loc.kln", target);
    }
    std::string reason;
    ASSERT_TRUE(ReplaceFileContent(target.string(), Version(0), false, reason, c.HardLinks));
    ASSERT_TRUE(ReplaceFileContent(target.string(), Version(1), false, reason, c.HardLinks));

    // At least Kills kills, and more (up to MaxKills) until enough of them landed inside a save:
    // on a busy machine fewer land there, and the test's verdict must not depend on the load.
    constexpr int Kills = 60;
    constexpr int MaxKills = 600;
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delay(0, 6000); // microseconds
    long next = 2;
    int killedMidSave = 0;
    for (int kill = 0; kill < MaxKills && (kill < Kills || killedMidSave <= Kills / 10);
         ++kill) {
        // The child tells through a pipe each time a save is done; the kill comes a random
        // moment after its first one, so that it lands among the saves.
        int done[2];
        ASSERT_EQ(::pipe(done), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(done[0]);
            for (long n = next;; ++n) {
                std::string ignored;
                ReplaceFileContent(target.string(), Version(n), false, ignored, c.HardLinks);
                const char one = 1;
                (void)!::write(done[1], &one, 1);
            }
        }
        ::close(done[1]);
        char first = 0;
        ASSERT_EQ(::read(done[0], &first, 1), 1);
        ::usleep(static_cast<useconds_t>(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(done[0]);
        ASSERT_TRUE(WIFSIGNALED(status));

        const long fileVersion = CompleteVersion(ReadFile(real));
        const long backupVersion = CompleteVersion(ReadFile(backup));
        ASSERT_GE(fileVersion, 0) << "kill " << kill << ": the file is not a complete version";
        ASSERT_GE(backupVersion, 0) << "kill " << kill << ": the backup is not complete";
        ASSERT_LE(backupVersion, fileVersion) << "kill " << kill;
        ASSERT_FALSE(fs::is_symlink(backup));
        if (c.ThroughLink) {
            ASSERT_TRUE(fs::is_symlink(target));
        }
        for (const auto &entry : fs::directory_iterator(folder / "echt")) {
            if (entry.path().filename().string().starts_with(SafeFileTempPrefix)) {
                ++killedMidSave;
                break;
            }
        }
        next = fileVersion + 100000; // the next child's versions are new ones
    }
    // Many kills land inside a save, which leaves its temporary files behind (a check that the
    // test does what it means to).
    EXPECT_GT(killedMidSave, Kills / 10);

    // The next save removes what the killed saves left.
    ASSERT_TRUE(ReplaceFileContent(target.string(), Version(next), true, reason, c.HardLinks))
        << reason;
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder / "echt")) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"loc.kln", "loc.~kln"}));
}

INSTANTIATE_TEST_SUITE_P(Saves, SaveKillTest,
                         ::testing::Values(KillCase{"hardlink", true, false},
                                           KillCase{"copy", false, false},
                                           KillCase{"symlink", true, true}),
                         [](const auto &info) { return std::string(info.param.Name); });

} // namespace
} // namespace kelvo
