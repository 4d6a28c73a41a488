// Files in a folder where every user may make names (/tmp): links and files another user put
// there first are neither followed nor filled, and the program's own files go into a folder
// only this user may enter.

#include "base/privatefolder.h"
#include "base/safefile.h"
#include "testfiles.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvo {
namespace {

namespace fs = std::filesystem;
using testutil::ReadFile;
using testutil::TempDir;
using testutil::WriteFile;

// Two user ids that are not this process's.
constexpr uid_t kOther = 4242;
constexpr uid_t kFolderOwner = 4243;

void MakeFolder(const std::string &name, mode_t mode)
{
    ASSERT_EQ(::mkdir(name.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(name.c_str(), mode), 0);
}

// A name made another user's; false when this process may not give names away.
bool GiveTo(const std::string &name, uid_t user)
{
    return ::lchown(name.c_str(), user, static_cast<gid_t>(-1)) == 0;
}

// A save over a name in a folder: a link (to a file of this user's outside the folder) or a
// file 0666 that someone put there first, in folders of each kind.
TEST(SharedFolder, NamesAnotherUserPutThereFirstAreNotWritten)
{
    struct Case {
        const char *Name;
        mode_t FolderMode;
        bool FolderOfAnother; // the folder's owner is kFolderOwner
        bool Link;            // else a file of mode 0666
        uid_t Owner;          // of the link or file: 0 this user, else that id
        bool Written;
    };
    const uid_t me = ::geteuid();
    const Case cases[] = {
        {"another's link in a sticky folder all may write", 01777, false, true, kOther, false},
        {"another's file in a sticky folder all may write", 01777, false, false, kOther, false},
        {"own link there", 01777, false, true, me, true},
        {"own file there", 01777, false, false, me, true},
        {"the folder owner's link there", 01777, true, true, kFolderOwner, true},
        {"another's link in a sticky folder of one group", 01770, false, true, kOther, true},
        {"another's link in a folder that is not sticky", 0777, false, true, kOther, false},
        {"own link in a folder that is not sticky", 0777, false, true, me, true},
        {"another's file in a folder that is not sticky", 0777, false, false, kOther, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TempDir dir;
        const std::string victim = dir.File("eigen.kln");
        WriteFile(victim, "van de gebruiker");
        const std::string shared = dir.File("gedeeld");
        MakeFolder(shared, c.FolderMode);
        const std::string name = shared + "/Kelvo.svg";
        if (c.Link) {
            ASSERT_EQ(::symlink(victim.c_str(), name.c_str()), 0);
        } else {
            WriteFile(name, "van een ander");
            ASSERT_EQ(::chmod(name.c_str(), 0666), 0);
        }
        if (!GiveTo(name, c.Owner) || (c.FolderOfAnother && !GiveTo(shared, kFolderOwner)))
            GTEST_SKIP() << "names cannot be given to another user here";
        std::string reason;
        EXPECT_EQ(ReplaceFileSafely(name, "tekening", ReplaceFileOptions{}, reason), c.Written)
            << reason;
        const std::string reached = c.Link ? victim : name;
        EXPECT_EQ(ReadFile(reached),
                  c.Written ? "tekening" : (c.Link ? "van de gebruiker" : "van een ander"));
        if (!c.Written) {
            EXPECT_NE(reason.find("van een andere gebruiker in een gedeelde map"),
                      std::string::npos)
                << reason;
            std::string resolved;
            EXPECT_EQ(ResolveFileLinks(name, resolved), !c.Link);
        }
    }
}

// In a folder where others may change every name, the file a save writes into or copies for its
// backup may be put in place of between the check and the writing: a link there to a file of
// this user's elsewhere is not followed, another file not written. (The folder refuses the
// rename, so the file is written in place; the swap comes as the save renames.)
TEST(SharedFolder, ANameSwappedAfterTheCheckIsNotWrittenThrough)
{
    enum class Swap { LinkToVictim, OtherFile };
    for (const bool backup : {false, true}) {
        for (const Swap swap : {Swap::LinkToVictim, Swap::OtherFile}) {
            SCOPED_TRACE(std::string(swap == Swap::LinkToVictim ? "link" : "other file") +
                         (backup ? ", with backup" : ""));
            TempDir dir;
            const std::string victim = dir.File("eigen.kln");
            WriteFile(victim, "van de gebruiker");
            const std::string shared = dir.File("open");
            MakeFolder(shared, 0777);
            const std::string name = shared + "/locatie.kln";
            WriteFile(name, "vorige versie");
            const std::string other = shared + "/ander.kln";
            WriteFile(other, "van een ander");

            SafeFileSystemCalls calls = SystemFileCalls();
            bool swapped = false;
            const auto swapNow = [&] {
                if (swapped)
                    return;
                swapped = true;
                ASSERT_EQ(::unlink(name.c_str()), 0);
                if (swap == Swap::LinkToVictim) {
                    ASSERT_EQ(::symlink(victim.c_str(), name.c_str()), 0);
                } else {
                    ASSERT_EQ(::rename(other.c_str(), name.c_str()), 0);
                }
            };
            // The first rename onto the file's own name (the new file taking it) is refused as
            // by a folder that may not be changed; the name is swapped just before. With a
            // backup, the swap comes before the backup is made.
            const auto plainRename = calls.Rename;
            const auto plainLink = calls.Link;
            calls.Link = [&](const char *existing, const char *made) {
                if (backup)
                    swapNow();
                return plainLink(existing, made);
            };
            calls.Rename = [&](const char *from, const char *to) {
                if (std::string(to) == name) {
                    swapNow();
                    errno = EPERM;
                    return -1;
                }
                return plainRename(from, to);
            };
            ReplaceFileOptions options;
            options.System = &calls;
            if (backup) {
                options.BackupExtension = ".~kln";
                options.BackupRequired = true;
            }
            std::string reason;
            EXPECT_FALSE(ReplaceFileSafely(name, "nieuwe tekening", options, reason));
            EXPECT_TRUE(swapped);
            EXPECT_NE(reason.find("door een ander vervangen"), std::string::npos) << reason;
            EXPECT_EQ(ReadFile(victim), "van de gebruiker");
            if (swap == Swap::OtherFile) {
                EXPECT_EQ(ReadFile(name), "van een ander");
            }
            EXPECT_FALSE(fs::exists(fs::symlink_status(shared + "/locatie.~kln")));
        }
    }
}

TEST(PrivateFolderIn, AFolderOnlyThisUserMayEnter)
{
    TempDir dir;
    const std::string shared = dir.File("gedeeld");
    MakeFolder(shared, 01777);
    EXPECT_TRUE(AllMayWriteIn(shared));
    EXPECT_FALSE(AllMayWriteIn(dir.Path().string()));
    const std::string own = shared + "/kelvo-" + std::to_string(::geteuid());
    const mode_t old = ::umask(0);
    const std::string made = PrivateFolderIn(shared + "/");
    ::umask(old);
    EXPECT_EQ(made, own);
    struct stat st {};
    ASSERT_EQ(::lstat(own.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    EXPECT_EQ(PrivateFolderIn(shared), own);
}

// The name the folder would have is taken by a link to a folder of this user's, by a folder
// others may write, or by another user's folder: a new folder of a name no one can guess, the
// same one for the rest of the run, and what was there is left alone.
TEST(PrivateFolderIn, ANameTakenFirstIsNotUsed)
{
    enum class Planted { Link, OpenFolder, AnothersFolder };
    for (const Planted planted : {Planted::Link, Planted::OpenFolder, Planted::AnothersFolder}) {
        SCOPED_TRACE(static_cast<int>(planted));
        TempDir dir;
        const std::string shared = dir.File("gedeeld");
        MakeFolder(shared, 01777);
        const std::string own = shared + "/kelvo-" + std::to_string(::geteuid());
        const std::string elsewhere = dir.File("elders");
        MakeFolder(elsewhere, 0700);
        switch (planted) {
        case Planted::Link:
            ASSERT_EQ(::symlink(elsewhere.c_str(), own.c_str()), 0);
            break;
        case Planted::OpenFolder:
            MakeFolder(own, 0777);
            break;
        case Planted::AnothersFolder:
            MakeFolder(own, 0700);
            if (!GiveTo(own, kOther))
                GTEST_SKIP() << "names cannot be given to another user here";
            break;
        }
        const std::string made = PrivateFolderIn(shared);
        ASSERT_FALSE(made.empty());
        EXPECT_NE(made, own);
        EXPECT_EQ(fs::path(made).parent_path().string(), shared);
        EXPECT_TRUE(fs::path(made).filename().string().starts_with(
            fs::path(own).filename().string() + "-"));
        struct stat st {};
        ASSERT_EQ(::lstat(made.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_uid, ::geteuid());
        EXPECT_EQ(st.st_mode & 07777, 0700u);
        EXPECT_EQ(PrivateFolderIn(shared), made);
        EXPECT_TRUE(fs::is_empty(elsewhere));
    }
}

} // namespace
} // namespace kelvo
