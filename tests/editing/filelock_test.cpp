/*
 * Exercises the read-only lock on network files at two levels: the lock object by itself on
 * temporary files, then windows that open and save a network through it. The window fixture saves
 * a network, gives it mode 0660 and opens it, so its tests start with the file at 0440. Results
 * are judged by reading the mode bits back.
 */
#include "commandfakes.h"
#include "editing/filelock.h"
#include "editing/locationcontroller.h"
#include "editing/view.h"
#include "editing_testutil.h"
#include "locationfile/savenetwerk.h"
#include "model/nieuw.h"
#include "model/opties.h"
#include "testfiles.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvo {
namespace {

using namespace editingtest;
using namespace locationtest;
using testutil::ReadFile;
using testutil::TempDir;
using testutil::WriteFile;

// The mask drops the file type bits, so results compare with plain octal modes. If stat fails, the
// failure is recorded and the zeroed struct yields 0.
mode_t ModeOf(const std::string &file)
{
    struct stat st {};
    EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
    return st.st_mode & 07777;
}

// A failed assertion leaves only this helper; the calling test runs on.
void ChangeMode(const std::string &file, mode_t mode)
{
    ASSERT_EQ(::chmod(file.c_str(), mode), 0);
}

TEST(PosixFileLockTest, ReadOnlyIsAModeWithoutAnyWriteBit)
{
    TempDir dir;
    const std::string file = dir.File("a.kln");
    WriteFile(file, "x");
    PosixFileLock lock;
    // One write bit anywhere is enough to be writable: 0464 has only the group's, 0446 only that
    // of others. Mode 0 has none and so counts as read-only.
    for (const auto &[mode, readOnly] : std::vector<std::pair<mode_t, bool>>{
             {0644, false}, {0444, true}, {0400, true}, {0464, false}, {0446, false}, {0, true}}) {
        ChangeMode(file, mode);
        EXPECT_EQ(lock.IsReadOnly(file), readOnly) << std::oct << mode;
    }
    EXPECT_FALSE(lock.IsReadOnly(dir.File("weg.kln")));
    EXPECT_TRUE(lock.FileExists(file));
    EXPECT_FALSE(lock.FileExists(dir.File("weg.kln")));
    EXPECT_FALSE(lock.FileExists(dir.Path().string()));
}

TEST(PosixFileLockTest, SettingClearsEveryWriteBitAndClearingRestoresTheMode)
{
    TempDir dir;
    const std::string file = dir.File("a.kln");
    WriteFile(file, "x");
    ChangeMode(file, 0664);
    PosixFileLock lock;
    ASSERT_TRUE(lock.SetReadOnly(file));
    EXPECT_EQ(ModeOf(file), 0444u);
    // Setting again keeps the first mode remembered.
    ASSERT_TRUE(lock.SetReadOnly(file));
    // Had the second call recorded the mode it found, 0444 would come back here instead of 0664.
    ASSERT_TRUE(lock.ClearReadOnly(file));
    EXPECT_EQ(ModeOf(file), 0664u);

    // Read-only before the lock: clearing gives the owner write permission only.
    ChangeMode(file, 0440);
    // The earlier clear used up the remembered 0664, so only the owner's bit is added: 0440 | 0200
    // = 0640.
    ASSERT_TRUE(lock.ClearReadOnly(file));
    EXPECT_EQ(ModeOf(file), 0640u);

    // No file, no change.
    EXPECT_FALSE(lock.SetReadOnly(dir.File("weg.kln")));
    EXPECT_FALSE(lock.ClearReadOnly(dir.File("weg.kln")));
}

TEST(PosixFileLockTest, UserNameComesFromTheAccountOfTheEffectiveUser)
{
    const passwd *pw = ::getpwuid(::geteuid());
    ASSERT_NE(pw, nullptr);
    EXPECT_EQ(CurrentUserName(), pw->pw_name);
    // Case is ignored on both sides, an empty name matches not even an empty entry, and entries
    // are compared untrimmed.
    EXPECT_TRUE(IsUserInList({"Jan", "ROOT", "piet"}, "root"));
    EXPECT_TRUE(IsUserInList({"Jan", "Piet"}, "pIEt"));
    EXPECT_FALSE(IsUserInList({"Jan", ""}, ""));
    EXPECT_FALSE(IsUserInList({"Jan", "Piet "}, "Piet"));
}

// The lock of a window on a real file: decided from the mode bits, also for the superuser, who
// could write the file anyway.
class WindowLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateDefaultOptions();
        InitViews();
        GlobalOptions->NFProtection = true;
        auto n = NieuwNetwerk();
        TSheet *s = AddSheet(*n, "Blad");
        AddCircuit(*n, "K1", 0, 1000, s)->Kabeltype->A_cond = 240;
        file = dir.File("west.kln");
        ASSERT_TRUE(SaveNetwerk(*n, file, 0, false));
        // Must precede opening, since this is the mode that closing has to bring back.
        ChangeMode(file, 0660);
        h = std::make_unique<CommandHarness>(&lock);
        h->W().SetCaption("Locatie 1");
        ASSERT_TRUE(h->W().MOpenNetwerk(file, true));
    }
    void TearDown() override
    {
        // The harness goes while the views and options still exist.
        h.reset();
        FreeViews();
        FreeOptions();
    }
    void Change()
    {
        h->W().Netwerk->TakLijst[0]->Naam = "Nieuw";
        h->W().NetwerkChanged(ncInvoer);
    }

    // Members are destroyed in reverse order, so the directory and the lock, to which the harness
    // holds a pointer, outlive it.
    TempDir dir;
    std::string file;
    PosixFileLock lock;
    std::unique_ptr<CommandHarness> h;
};

TEST_F(WindowLockTest, OpeningLocksAndClosingRestoresTheMode)
{
    EXPECT_EQ(h->W().NFProtection, 1);
    EXPECT_EQ(ModeOf(file), 0440u);
    h->W().FormDestroy();
    EXPECT_EQ(ModeOf(file), 0660u);
}

TEST_F(WindowLockTest, SavingWritesTheLockedFileAndLocksItAgain)
{
    Change();
    h->W().MBewaarNetwerk();
    EXPECT_TRUE(h->W().NetwerkBewaard);
    EXPECT_NE(ReadFile(file).find("Nieuw"), std::string::npos);
    EXPECT_EQ(h->W().NFProtection, 1);
    EXPECT_EQ(ModeOf(file), 0440u);
    // The backup of the previous content is there; the lock is released with the window.
    EXPECT_TRUE(std::filesystem::exists(BackupFileName(file)));
    h->W().FormDestroy();
    EXPECT_EQ(ModeOf(file), 0660u);
}

TEST_F(WindowLockTest, AnotherWindowFindsTheFileInUse)
{
    // Shares the fixture's lock; being local, it is destroyed before TearDown frees the views and
    // options.
    CommandHarness second(&lock);
    second.Messages.Answers = {mr::Yes};
    ASSERT_TRUE(second.W().MOpenNetwerk(file, true));
    ASSERT_EQ(second.Messages.Texts.size(), 1u);
    EXPECT_NE(second.Messages.Texts[0].find("heeft de status 'alleen lezen'."), std::string::npos);
    // -1 marks a file found read-only on opening, against 1 for the window that locked it.
    EXPECT_EQ(second.W().NFProtection, -1);
    EXPECT_EQ(ModeOf(file), 0440u);

    // Even the superuser does not save over it: the bits decide.
    second.W().NetwerkChanged(ncInvoer);
    second.W().NFProtection = 0;
    const std::string before = ReadFile(file);
    second.W().MBewaarNetwerk();
    EXPECT_EQ(second.Messages.Texts.back(), file + " is beschermd tegen overschrijven.");
    EXPECT_EQ(ReadFile(file), before);
}

} // namespace
} // namespace kelvo
