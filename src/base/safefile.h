#pragma once

// Replacing a file's content so that a crash, a kill or a full disk at any moment leaves the
// file complete: either the old or the new content, never a mix and never no file at all. The
// previous content can be kept as a backup that is complete at every moment too.

#include "base/ownedtemp.h"

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>

namespace kelvo {

// The system calls of a save in which file systems differ: whether they keep a mode, whether
// they have hard links, whether there is room, whether the data reaches the disk. By default the
// system's own; tests put in their own answers to play such a file system.
struct SafeFileSystemCalls {
    std::function<int(int fd, mode_t mode)> Fchmod;
    std::function<int(const char *existing, const char *newName)> Link;
    std::function<ssize_t(int fd, const void *data, size_t size)> Write;
    // Flushes a file's data, or a folder's entries, to the disk.
    std::function<int(int fd)> Fsync;
    // Gives a file another name, in one step (the backup taking its name, the new file its).
    std::function<int(const char *from, const char *to)> Rename;
};

// The system's own calls.
SafeFileSystemCalls SystemFileCalls();

struct ReplaceFileOptions {
    // When not empty, the previous content is kept under the name of the file with its
    // extension replaced by this one (".~kln"). A file whose name already has this extension
    // keeps no separate backup.
    std::string BackupExtension;
    // The backup is made as a second name of the previous file where the filesystem allows it;
    // false makes it a copy, flushed to disk, as on a filesystem without hard links.
    bool HardLinks = true;
    // A file that was there is not replaced unless its backup was brought up to date: a backup
    // that cannot be made fails the whole replacement (the file and the old backup then as they
    // were). When false, such a file is replaced all the same and backupProblem says why it has
    // no new backup.
    bool BackupRequired = false;
    // Reads the file back after the replacement and compares it with the content.
    bool Verify = false;
    // The system calls; null: the system's own.
    const SafeFileSystemCalls *System = nullptr;
};

// Puts the content under the file name.
//
// A symbolic link is followed: the file it points to is replaced in its own folder, the link
// stays, and the backup lies beside that file. The new content is written to a temporary file
// beside the file and flushed to disk. The backup is prepared under a temporary name (a hard
// link, else a flushed copy) and renamed over the old backup; then the temporary file is
// renamed over the file. At no moment is there no file or, once there was one, no complete
// backup. A file without write permission (by its mode bits; also for the superuser: a file
// that nobody may write is read-only) is not replaced. The temporary file is locked while it
// lives (ownedtemp.h); temporary files that a killed save left in the folder are removed. A file
// system that keeps no modes (fchmod answers ENOSYS, EPERM or EOPNOTSUPP, as FAT does) gets the
// file with the mode it gives. A backup that cannot be made (no room left for its copy, a name
// too long, a folder under the backup's name, any other error) leaves the old backup as it was;
// with BackupRequired the file is then left as it was too and the answer is false with the
// reason, otherwise the file is still replaced and backupProblem tells the translated reason (it
// is empty when the backup was brought up to date or none was asked for). A hard link that
// cannot be locked as the temporary files of a save are (another program holds a lock on the
// file) is removed at once and the backup is made as a copy.
//
// Two kinds of names are written in place instead. An output that stands for a descriptor or
// a file that is no regular one (inplaceoutput.h: /dev/stdout, the file the shell redirected
// standard output to, a device, a pipe) gets the content through that descriptor, as the shell
// opened it, without a backup; the caller flushes what it buffered for that descriptor first. An
// existing file that this user may write, in a folder where no file may be made or renamed (a
// read-only folder, another user's file in a sticky folder not writable by all), is written
// over from its start
// after the room for the content was taken (so that a full disk leaves it as it was), cut to
// length and flushed: not atomic, a failure while the bytes go out (a failing disk) leaves it cut
// off. Its backup, where one is asked for, is a flushed copy made first (never a second name of
// the file that is written over); where none can be made (a read-only folder), the rule above
// applies.
//
// True when the file holds the content (and, with Verify, reads back equal). False with a
// translated reason otherwise (also for a link or a file another user put in a shared folder,
// MayUseInSharedFolder); the file and its backup are then as they were (except when only
// the verification failed: then the new file and the backup stay). Never throws.
bool ReplaceFileSafely(const std::string &fileName, std::string_view content,
                       const ReplaceFileOptions &options, std::string &reason,
                       std::string &backupProblem);
// The same where no backup is asked for, or its problems do not matter.
bool ReplaceFileSafely(const std::string &fileName, std::string_view content,
                       const ReplaceFileOptions &options, std::string &reason);

// A file written in pieces (an output that is streamed) and put under its name whole: the
// pieces go to a temporary file beside the name (a link followed, as ReplaceFileSafely does),
// handed to the disk as they come, and Commit writes out what is left, gives it the mode of the
// file it replaces and renames it over the name; unlike ReplaceFileSafely it does not wait for
// the disk (a streamed output is as durable as a redirection, and as fast). A
// write that fails, or an object that ends without Commit, leaves the name as it was (the earlier
// file, or none) and removes the temporary file. A folder and a read-only file are refused by
// Open. The names ReplaceFileSafely writes in place are written in place here too: an open
// descriptor, a device or a pipe as the pieces come; an existing, writable file in a folder that
// may not be changed by a copy at Commit of the pieces kept meanwhile in an unnamed file of the
// temporary folder (not atomic, as there).
class FileWrittenBeside {
public:
    FileWrittenBeside() = default;
    ~FileWrittenBeside();
    FileWrittenBeside(const FileWrittenBeside &) = delete;
    FileWrittenBeside &operator=(const FileWrittenBeside &) = delete;

    // False with the translated reason when no temporary file can be made for the name.
    bool Open(const std::string &fileName, std::string &reason);
    // Where the pieces go until Commit; null before Open and after Commit.
    std::FILE *File() const { return m_file; }
    // True when the whole content is under the name; false with the translated reason (the
    // name then as it was).
    bool Commit(std::string &reason);

private:
    // Beside: a temporary file renamed over the name. AsItStands: a descriptor, a device or a
    // pipe written straight. Staged: an unnamed file copied over the file at Commit.
    enum class How { Beside, AsItStands, Staged };
    std::FILE *m_file = nullptr;
    int m_fd = -1; // the descriptor m_file writes (Beside, Staged)
    How m_how = How::Beside;
    OwnedTemporary m_temporary; // removed unless renamed
    std::string m_target;
    mode_t m_mode = 0;
    struct stat m_checked {}; // the file it replaces, as it was checked (written in place)
};

// A name for a new file that no other run can take: the first free one of FreeFileName's
// ("name.ext", "name (2).ext", ...), held by an empty file made exclusively under it (O_EXCL), so
// that runs started at the same moment each get a name of their own. The save that follows
// replaces the empty file; a reservation that ends without Keep removes it (when it is still
// the empty file it made), and so does a signal that ends the run.
class ReservedFileName {
public:
    ReservedFileName() = default;
    ~ReservedFileName();
    ReservedFileName(const ReservedFileName &) = delete;
    ReservedFileName &operator=(const ReservedFileName &) = delete;

    // The name reserved (also when no file could be made: then the first free name, and the save
    // that follows says why it fails).
    const std::string &Reserve(const std::string &fileName);
    const std::string &Name() const { return m_name; }
    // The save put its file under the name: it stays.
    void Keep();

private:
    std::string m_name;
    bool m_made = false;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    int m_signalEntry = -1;
};

// True when the file holds exactly the content: the same size and the same bytes. False when
// it differs or cannot be read.
bool VerifyFileContent(const std::string &fileName, std::string_view content);

// The name with its extension replaced by the given one (appended when it has none).
std::string ReplaceExtension(const std::string &fileName, std::string_view extension);

// The file a name finally denotes after following symbolic links (relative links from the
// folder of the link). A name that does not exist, or whose link points nowhere, gives the name
// it would be created under. False with errno ELOOP for a loop of links, and with errno EACCES
// for a link that another user put in a shared folder (MayUseInSharedFolder).
bool ResolveFileLinks(const std::string &fileName, std::string &resolved);

// The process's mask for the modes of new files (umask), read once while the program starts
// and never changed: reading it by setting it would race with the threads that make files.
mode_t ProcessUmask();

// False when the name (a link or a file, st its lstat) belongs neither to this user nor to the
// folder's owner and lies in a folder where every user may make names: another user put it
// there first. Such a link is not followed in any folder writable by all, sticky or not (in one
// that is not sticky, others may even replace this user's names); such a file is not written in
// a sticky one (as /tmp), as the system's protection of those folders does for links and files
// it opens itself. (Where a file is written in place, or copied for a backup, it is opened
// without following a link and must be the file that was checked, so that a name changed
// meanwhile is refused.)
bool MayUseInSharedFolder(const std::string &name, const struct stat &st);

// True when the file exists and its mode bits deny writing to the effective user: the owner,
// group or others bits that apply, and for the superuser all three.
bool IsWriteProtectedByMode(const std::string &fileName);

} // namespace kelvo
