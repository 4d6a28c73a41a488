#include "locationfile/savek24.h"
#include "locationfile/savenetwerk.h"
#include "model/nieuw.h"
#include "testfiles.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statfs.h>

namespace kelvo {
namespace {

namespace fs = std::filesystem;
using testutil::FileNames;
using testutil::ReadFile;
using testutil::WriteFile;

std::string Content(const TNetwerk &netwerk)
{
    std::string out;
    WriteNetwerkK24(netwerk, out);
    return out;
}

class SaveNetwerkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::temp_directory_path() /
                 ("kelvo_save_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        net = NieuwNetwerk();
        net->Commentaar = {"eerste versie"};
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string path(const std::string &name) const { return (folder / name).string(); }

    fs::path folder;
    std::unique_ptr<TNetwerk> net;
};

TEST(BackupFileName, ExtensionReplacedOrAppended)
{
    const std::pair<const char *, const char *> cases[] = {
        {"/data/loc.kln", "/data/loc.~kln"},       {"/data/loc", "/data/loc.~kln"},
        {"/data/loc.v2.kln", "/data/loc.v2.~kln"}, {"/data/~loc.~kln", "/data/~loc.~kln"},
        {"/my.dir/loc", "/my.dir/loc.~kln"},
    };
    for (const auto &[name, backup] : cases) {
        EXPECT_EQ(BackupFileName(name), backup) << name;
    }
}

TEST_F(SaveNetwerkTest, PreviousContentBecomesTheBackup)
{
    const std::string file = path("loc.kln");
    const std::string backup = path("loc.~kln");
    WriteFile(file, "oude inhoud");
    WriteFile(backup, "oudere backup");

    ASSERT_TRUE(SaveNetwerk(*net, file, FormatK24, false));
    const std::string first = Content(*net);
    EXPECT_EQ(ReadFile(file), first);
    EXPECT_EQ(ReadFile(backup), "oude inhoud");

    net->Commentaar = {"tweede versie"};
    ASSERT_TRUE(SaveNetwerk(*net, file, FormatK24, true));
    EXPECT_EQ(ReadFile(file), Content(*net));
    EXPECT_EQ(ReadFile(backup), first);
    EXPECT_EQ(FileNames(folder), (std::vector<std::string>{"loc.kln", "loc.~kln"}));
}

// The backup is the previous file byte for byte, whatever its line ends and bytes, as a second
// name of the file and as a copy alike.
TEST_F(SaveNetwerkTest, TheBackupHoldsThePreviousBytesExactly)
{
    using namespace std::string_literals;
    const std::string previous[] = {
        "K2.4\r\nNETWORK\r\n\r\n[PROPERTIES]\r\n[]\r\n",
        "K2.4\nNETWORK\n\n",
        "K2.4\r\nNETWORK\n\rlos\r",
        "\xEF\xBB\xBFK2.4\r\n\xFF\xFE geen UTF-8\r\n"s,
        "nul\0bytes\r\n\0"s,
        "zonder regeleinde",
    };
    const std::string file = path("loc.kln");
    const std::string backup = path("loc.~kln");
    for (const bool hardLinks : {true, false}) {
        for (const std::string &bytes : previous) {
            SCOPED_TRACE(testing::Message() << (hardLinks ? "link " : "copy ") << bytes.size());
            WriteFile(file, bytes);
            std::string reason;
            std::string backupProblem;
            ASSERT_TRUE(
                ReplaceFileContent(file, Content(*net), true, reason, backupProblem, hardLinks))
                << reason;
            EXPECT_EQ(backupProblem, "");
            EXPECT_EQ(ReadFile(backup), bytes);
            // The next save keeps what the program wrote, CR LF and all.
            ASSERT_TRUE(ReplaceFileContent(file, "volgende", false, reason, hardLinks)) << reason;
            EXPECT_EQ(ReadFile(backup), Content(*net));
        }
    }
    EXPECT_NE(Content(*net).find("\r\n"), std::string::npos);
}

TEST_F(SaveNetwerkTest, NewFileGetsNoBackup)
{
    const std::string file = path("nieuw.kln");
    ASSERT_TRUE(SaveNetwerk(*net, file, FormatK24, true));
    EXPECT_EQ(FileNames(folder), std::vector<std::string>{"nieuw.kln"});
    EXPECT_EQ(ReadFile(file), Content(*net));
}

TEST_F(SaveNetwerkTest, BackupNameIsReplacedWithoutCopy)
{
    const std::string file = path("~loc.~kln");
    WriteFile(file, "vorige tijdelijke backup");
    ASSERT_TRUE(SaveNetwerk(*net, file, FormatK24, false));
    EXPECT_EQ(ReadFile(file), Content(*net));
    EXPECT_EQ(FileNames(folder), std::vector<std::string>{"~loc.~kln"});
}

TEST_F(SaveNetwerkTest, OtherFormatTouchesNothing)
{
    const std::string file = path("loc.kln");
    WriteFile(file, "oud");
    WriteFile(path("loc.~kln"), "backup");
    for (std::int32_t format : {1, -1, 24}) {
        EXPECT_FALSE(SaveNetwerk(*net, file, format, false)) << format;
    }
    EXPECT_EQ(ReadFile(file), "oud");
    EXPECT_EQ(ReadFile(path("loc.~kln")), "backup");
    EXPECT_EQ(FileNames(folder).size(), 2u);
}

TEST_F(SaveNetwerkTest, KeepsThePermissionsOfThePreviousFile)
{
    const std::string file = path("loc.kln");
    WriteFile(file, "oud");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(SaveNetwerk(*net, file, FormatK24, false));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A symbolic link is saved through: the file it points to gets the new content in its own
// folder, the link stays a link, and the backup lies beside the real file.
TEST_F(SaveNetwerkTest, SavesThroughASymbolicLink)
{
    fs::create_directories(folder / "opslag");
    WriteFile(path("opslag/echt.kln"), "oude inhoud");
    fs::create_symlink("opslag/echt.kln", folder / "koppeling.kln");

    std::string reason;
    ASSERT_TRUE(SaveNetwerk(*net, path("koppeling.kln"), FormatK24, true, reason)) << reason;
    EXPECT_TRUE(fs::is_symlink(folder / "koppeling.kln"));
    EXPECT_EQ(fs::read_symlink(folder / "koppeling.kln"), "opslag/echt.kln");
    EXPECT_EQ(ReadFile(path("opslag/echt.kln")), Content(*net));
    EXPECT_EQ(ReadFile(path("opslag/echt.~kln")), "oude inhoud");
    EXPECT_FALSE(fs::is_symlink(folder / "opslag" / "echt.~kln"));
    EXPECT_EQ(FileNames(folder), (std::vector<std::string>{"koppeling.kln", "opslag"}));
    EXPECT_EQ(FileNames(folder / "opslag"), (std::vector<std::string>{"echt.kln", "echt.~kln"}));
}

// Names up to the limit of the filesystem save: the temporary names do not grow with the name.
// A backup name one byte too long is left out, and the file is saved all the same; the save
// says why there is no backup.
TEST_F(SaveNetwerkTest, LongNamesSave)
{
    for (std::size_t length : {240u, 243u, 254u, 255u}) {
        const std::string name = std::string(length - 4, 'n') + ".kln";
        const std::string file = path(name);
        WriteFile(file, "oud");
        std::string reason;
        std::string backupProblem;
        ASSERT_TRUE(SaveNetwerk(*net, file, FormatK24, true, reason, backupProblem))
            << length << ": " << reason;
        EXPECT_EQ(ReadFile(file), Content(*net)) << length;
        const bool backupFits = length < 255;
        EXPECT_EQ(backupProblem, backupFits ? "" : "De naam is te lang") << length;
        std::error_code ignored;
        EXPECT_EQ(fs::exists(BackupFileName(file), ignored), backupFits) << length;
        if (backupFits) {
            EXPECT_EQ(ReadFile(BackupFileName(file)), "oud") << length;
        }
        EXPECT_EQ(FileNames(folder).size(), backupFits ? 2u : 1u) << length;
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
}

// A file that may not be written by its mode bits is the lock of a location that is open
// elsewhere: it is not replaced, also not by the superuser, and nothing changes.
TEST_F(SaveNetwerkTest, ReadOnlyFileIsNotReplaced)
{
    const std::string file = path("loc.kln");
    WriteFile(file, "vergrendeld");
    WriteFile(path("loc.~kln"), "backup");
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::vector<std::string> before = FileNames(folder);

    std::string reason;
    EXPECT_FALSE(SaveNetwerk(*net, file, FormatK24, false, reason));
    EXPECT_NE(reason.find("alleen-lezen"), std::string::npos) << reason;
    EXPECT_EQ(ReadFile(file), "vergrendeld");
    EXPECT_EQ(ReadFile(path("loc.~kln")), "backup");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(FileNames(folder), before);

    // Through a link the file it points to decides.
    fs::create_symlink("loc.kln", folder / "koppeling.kln");
    EXPECT_FALSE(SaveNetwerk(*net, path("koppeling.kln"), FormatK24, false));
    EXPECT_EQ(ReadFile(file), "vergrendeld");
}

// Where hard links cannot be made the backup is a copy; the outcome is the same.
TEST_F(SaveNetwerkTest, BackupAsCopyWithoutHardLinks)
{
    const std::string file = path("loc.kln");
    WriteFile(file, "eerste");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    std::string reason;
    ASSERT_TRUE(ReplaceFileContent(file, "tweede", true, reason, false)) << reason;
    EXPECT_EQ(ReadFile(file), "tweede");
    EXPECT_EQ(ReadFile(path("loc.~kln")), "eerste");
    EXPECT_EQ(fs::hard_link_count(file), 1u);
    EXPECT_EQ(fs::hard_link_count(path("loc.~kln")), 1u);
    EXPECT_EQ(fs::status(path("loc.~kln")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(ReplaceFileContent(file, "derde", false, reason, false)) << reason;
    EXPECT_EQ(ReadFile(path("loc.~kln")), "tweede");
    EXPECT_EQ(FileNames(folder), (std::vector<std::string>{"loc.kln", "loc.~kln"}));
}

// The backup and the file can be two names of one file (a save killed between its two
// renames leaves them so); the next save still ends with one complete file under each name.
TEST_F(SaveNetwerkTest, BackupThatIsAnotherNameOfTheFile)
{
    const std::string file = path("loc.kln");
    WriteFile(file, "zelfde");
    fs::create_hard_link(file, path("loc.~kln"));
    ASSERT_TRUE(ReplaceFileContent(file, "nieuw", false));
    EXPECT_EQ(ReadFile(file), "nieuw");
    EXPECT_EQ(ReadFile(path("loc.~kln")), "zelfde");
    EXPECT_EQ(FileNames(folder), (std::vector<std::string>{"loc.kln", "loc.~kln"}));
}

// Limits the size of files this process may write, so that a write fails half-way as on a
// full disk; the signal that the limit raises is ignored meanwhile.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_previous);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_previous{};
    void (*m_handler)(int) = nullptr;
};

TEST_F(SaveNetwerkTest, WriteFailingHalfWayLeavesThePreviousFileIntact)
{
    const std::string oud = "K2.4\r\nNETWORK\r\n";
    for (const char *name : {"loc.kln", "~loc.~kln"}) {
        const std::string file = path(name);
        WriteFile(file, oud);
        WriteFile(BackupFileName(file) == file ? path("ander.~kln") : BackupFileName(file),
                  "backup");
        const std::vector<std::string> before = FileNames(folder);
        ASSERT_GT(Content(*net).size(), 100u);
        bool saved = true;
        std::string reason;
        {
            FileSizeLimit limit(100);
            saved = SaveNetwerk(*net, file, FormatK24, false, reason);
        }
        EXPECT_FALSE(saved) << name;
        EXPECT_EQ(reason, "De schijf is vol") << name;
        EXPECT_EQ(ReadFile(file), oud) << name;
        EXPECT_EQ(FileNames(folder), before) << name; // backup untouched, no temporary file left
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
}

// Room for the new file but not for the copy that would become the backup: the old backup stays
// as it was and the file is saved.
TEST_F(SaveNetwerkTest, BackupCopyWithoutRoomKeepsTheOldBackup)
{
    const std::string file = path("loc.kln");
    const std::string groot(50000, 'g');
    WriteFile(file, groot);
    WriteFile(path("loc.~kln"), "oude backup");
    std::string reason;
    std::string backupProblem;
    bool saved = false;
    {
        FileSizeLimit limit(1000);
        saved = ReplaceFileContent(file, "klein", false, reason, backupProblem, false);
    }
    ASSERT_TRUE(saved) << reason;
    EXPECT_EQ(backupProblem, "De schijf is vol");
    EXPECT_EQ(ReadFile(file), "klein");
    EXPECT_EQ(ReadFile(path("loc.~kln")), "oude backup");
    EXPECT_EQ(FileNames(folder), (std::vector<std::string>{"loc.kln", "loc.~kln"}));
}

TEST_F(SaveNetwerkTest, UnwritablePlacesAnswerFalse)
{
    // A folder that is a file.
    WriteFile(path("map"), "geen map");
    EXPECT_FALSE(SaveNetwerk(*net, path("map") + "/loc.kln", FormatK24, false));
    EXPECT_EQ(ReadFile(path("map")), "geen map");

    // A folder in the place of the file: it stays, and nothing else is left behind.
    fs::create_directories(folder / "loc.kln" / "inhoud");
    EXPECT_FALSE(SaveNetwerk(*net, path("loc.kln"), FormatK24, true));
    EXPECT_TRUE(fs::is_directory(folder / "loc.kln" / "inhoud"));
    EXPECT_EQ(FileNames(folder), (std::vector<std::string>{"loc.kln", "map"}));
}

TEST_F(SaveNetwerkTest, VerificationComparesSizeAndBytes)
{
    const std::string file = path("loc.kln");
    ASSERT_TRUE(SaveNetwerk(*net, file, FormatK24, true));
    const std::string content = Content(*net);
    EXPECT_TRUE(VerifyFileContent(file, content));

    std::string changed = content;
    changed[changed.size() / 2] ^= 0x20;
    WriteFile(file, changed); // another program changed the file
    EXPECT_FALSE(VerifyFileContent(file, content));
    WriteFile(file, content + "x");
    EXPECT_FALSE(VerifyFileContent(file, content));
    WriteFile(file, content.substr(0, content.size() - 1));
    EXPECT_FALSE(VerifyFileContent(file, content));
    EXPECT_FALSE(VerifyFileContent(path("weg.kln"), content));
}

// A FAT file system mounted through FUSE, as a memory stick is: no modes (fchmod answers
// ENOSYS) and no hard links. Made from an image in the test's folder for as long as the object
// lives; Mounted() is false where the machine cannot mount one (no mkfs.vfat, fusefat or FUSE
// device, or no right to mount).
class FatMount {
public:
    explicit FatMount(const fs::path &folder)
        : m_image(folder / "fat.img"), m_folder(folder / "fat")
    {
        if (std::system("command -v mkfs.vfat >/dev/null 2>&1 && command -v fusefat >/dev/null "
                        "2>&1 && command -v fusermount >/dev/null 2>&1 && test -w /dev/fuse") !=
            0) {
            return;
        }
        fs::create_directories(m_folder);
        fs::resize_file(Touch(m_image), 8 * 1024 * 1024);
        const std::string make = "mkfs.vfat '" + m_image.string() + "' >/dev/null 2>&1";
        const std::string mount =
            "fusefat -o rw+ '" + m_image.string() + "' '" + m_folder.string() + "' >/dev/null 2>&1";
        if (std::system(make.c_str()) != 0 || std::system(mount.c_str()) != 0) {
            return;
        }
        struct statfs st {};
        m_mounted = ::statfs(m_folder.c_str(), &st) == 0 && st.f_type == FuseMagic;
    }
    ~FatMount()
    {
        if (m_mounted) {
            const std::string unmount = "fusermount -u '" + m_folder.string() + "'";
            (void)std::system(unmount.c_str());
        }
    }
    FatMount(const FatMount &) = delete;
    FatMount &operator=(const FatMount &) = delete;

    bool Mounted() const { return m_mounted; }
    std::string File(const std::string &name) const { return (m_folder / name).string(); }

private:
    static constexpr long FuseMagic = 0x65735546;
    static const fs::path &Touch(const fs::path &file)
    {
        std::ofstream(file).flush();
        return file;
    }

    fs::path m_image;
    fs::path m_folder;
    bool m_mounted = false;
};

// Saves on FAT: the file and its backup (a copy, without hard links) are written although the
// file system keeps no modes.
TEST_F(SaveNetwerkTest, SavesOnAFatFileSystem)
{
    const FatMount fat(folder);
    if (!fat.Mounted()) {
        GTEST_SKIP() << "no FAT file system can be mounted here";
    }
    const std::string file = fat.File("loc.kln");
    std::string reason;
    std::string backupProblem;
    ASSERT_TRUE(SaveNetwerk(*net, file, FormatK24, true, reason, backupProblem)) << reason;
    const std::string first = Content(*net);
    net->Commentaar = {"tweede versie"};
    ASSERT_TRUE(SaveNetwerk(*net, file, FormatK24, true, reason, backupProblem)) << reason;
    EXPECT_EQ(backupProblem, "");
    EXPECT_EQ(ReadFile(file), Content(*net));
    EXPECT_EQ(ReadFile(fat.File("loc.~kln")), first);
}

} // namespace
} // namespace kelvo
