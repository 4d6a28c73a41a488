#include "base/safefile.h"

#include "base/fileutils.h"
#include "base/inplaceoutput.h"
#include "base/ownedtemp.h"
#include "base/utils.h"
#include "base/vertaal.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kelvo {

namespace {

// Links followed before a name is taken for a loop, as the system does.
constexpr int MaxLinkDepth = 40;

// The reason for a failed file operation, from its error number.
std::string ReasonOf(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return vertaal("base", "De schijf is vol");
    case EACCES:
    case EPERM:
        return vertaal("base", "Geen toestemming om in deze map te schrijven");
    case EROFS:
        return vertaal("base", "Het bestandssysteem is alleen-lezen");
    case ENOENT:
    case ENOTDIR:
        return vertaal("base", "De map bestaat niet");
    case ENAMETOOLONG:
        return vertaal("base", "De naam is te lang");
    case ELOOP:
        return vertaal("base", "Te veel symbolische koppelingen");
    case EISDIR:
        return vertaal("base", "Er staat een map met deze naam");
    case ESTALE:
        return vertaal("base", "Het bestand is tijdens het opslaan door een ander vervangen");
    default:
        return vertaal("base", "Schrijffout") + " (" + std::strerror(error) + ")";
    }
}

// An open file descriptor, closed when the object ends.
class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd() { close(); }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    void reset(int fd)
    {
        close();
        m_fd = fd;
    }
    // Closes now; false when closing reports an error (a delayed write error, for instance).
    bool close()
    {
        if (m_fd < 0) {
            return true;
        }
        const int rc = ::close(m_fd);
        m_fd = -1;
        return rc == 0;
    }

private:
    int m_fd;
};

// True when a failed fchmod says that the file system keeps no modes, rather than that the
// file is wrong: FAT and several network and FUSE file systems answer so.
bool ModesUnsupported(int error)
{
    return error == ENOSYS || error == EPERM || error == EOPNOTSUPP || error == ENOTSUP;
}

// Gives the file its mode where the file system keeps one. False with errno set on a real
// error.
bool SetMode(const SafeFileSystemCalls &sys, int fd, mode_t mode)
{
    return sys.Fchmod(fd, mode) == 0 || ModesUnsupported(errno);
}

// Writes all of the content; false with errno set on any error, a short write included.
bool WriteAll(const SafeFileSystemCalls &sys, int fd, std::string_view content)
{
    const char *p = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t n = sys.Write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

std::string FolderOf(const std::string &path)
{
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? std::string(".") : folder;
}

// True when the two are the same file: its number, and (since a file removed meanwhile may give
// its number to the next one made) its kind and owner.
bool SameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino &&
           (a.st_mode & S_IFMT) == (b.st_mode & S_IFMT) && a.st_uid == b.st_uid;
}

// Opens the file that was checked before (expected: its stat then) without following a link:
// a name that became a link, or another file, since (in a folder where others may change names)
// gives -1 with errno ESTALE, so that nothing is read from or written into a file that was not
// checked. -1 with errno set on other failures.
int OpenCheckedFile(const std::string &file, int flags, const struct stat &expected)
{
    const int fd = ::open(file.c_str(), flags | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ELOOP) {
            errno = ESTALE;
        }
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !SameFile(st, expected)) {
        ::close(fd);
        errno = ESTALE;
        return -1;
    }
    return fd;
}

// The mode a new file gets: that of the file it replaces, else the usual one of a new file.
mode_t NewFileMode(const struct stat *previous)
{
    if (previous != nullptr) {
        return previous->st_mode & 07777;
    }
    return 0666 & ~ProcessUmask();
}

// The process's mask as the system says it ("Umask:" of /proc/self/status); false where it does
// not say (an older kernel, no /proc).
bool UmaskFromProc(mode_t &mask)
{
    std::FILE *status = std::fopen("/proc/self/status", "re");
    if (status == nullptr) {
        return false;
    }
    bool found = false;
    char line[256];
    while (!found && std::fgets(line, sizeof line, status) != nullptr) {
        unsigned int value = 0;
        if (std::sscanf(line, "Umask: %o", &value) == 1) {
            mask = static_cast<mode_t>(value & 0777);
            found = true;
        }
    }
    std::fclose(status);
    return found;
}

mode_t ReadUmask()
{
    mode_t mask = 0;
    if (UmaskFromProc(mask)) {
        return mask;
    }
    // Only setting the mask tells it: done once, while the program starts, before any thread.
    mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Read while the program starts, before any thread of its own can run.
[[maybe_unused]] const mode_t UmaskAtStart = ProcessUmask();

// The text of an unexpected error, its control characters shown as "?" (it may hold a name).
std::string UnexpectedError(const std::exception &error)
{
    std::string what = error.what();
    for (char &c : what) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            c = '?';
        }
    }
    return WithArg(vertaal("base", "Onverwachte fout (%1)"), what);
}

// Flushes the folder entry changes (the renames) to disk; failures are of no consequence for
// the content and are ignored.
void SyncFolder(const SafeFileSystemCalls &sys, const std::string &folder)
{
    Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid()) {
        (void)sys.Fsync(fd.get());
    }
}

// Copies what is left to read of `in` to `out`; false with errno set.
bool CopyAll(const SafeFileSystemCalls &sys, int in, int out)
{
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            return true;
        }
        if (!WriteAll(sys, out, std::string_view(buffer.data(), static_cast<std::size_t>(n)))) {
            return false;
        }
    }
}

// Copies the file (the one checked before) to a new temporary file in the folder, with the
// given mode, flushed to disk.
// False with errno set when the copy could not be made complete (the partial copy is removed).
bool CopyToTemporary(const SafeFileSystemCalls &sys, const std::string &source,
                     const struct stat &checked, const std::string &folder, mode_t mode,
                     OwnedTemporary &copy)
{
    Fd in(OpenCheckedFile(source, O_RDONLY, checked));
    if (!in.valid()) {
        return false;
    }
    Fd out(copy.Create(folder));
    if (!out.valid()) {
        return false;
    }
    return CopyAll(sys, in.get(), out.get()) && SetMode(sys, out.get(), mode) &&
           sys.Fsync(out.get()) == 0 && out.close();
}

// Makes the backup: the previous file under a temporary name (a hard link, else a flushed copy)
// renamed over the old backup. The old backup stays when no new one can be made: the answer is
// then the reason, else empty.
std::string MakeBackup(const SafeFileSystemCalls &sys, const std::string &file,
                       const struct stat &previous, const std::string &backup,
                       const std::string &folder, bool hardLinks)
{
    OwnedTemporary prepared;
    bool linked = false;
    if (hardLinks) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string name = OwnedTemporaryName(folder);
            if (sys.Link(file.c_str(), name.c_str()) != 0) {
                if (errno == EEXIST) {
                    continue; // a name of another run's
                }
                break; // no hard links here: a copy it is
            }
            const OwnedTemporary::Adopted adopted = prepared.Adopt(name, file);
            linked = adopted == OwnedTemporary::Adopted::Held;
            if (struct stat made{};
                linked && (::lstat(name.c_str(), &made) != 0 || !SameFile(made, previous))) {
                // The name was another file's (or a link) by the time it was linked: not the
                // file checked. The copy below finds the same and says so.
                prepared.Remove();
                linked = false;
            }
            if (adopted != OwnedTemporary::Adopted::Lost) {
                // Held, or the lock of the file is another program's (the link, removed, was
                // the same file): a copy it is, a file of its own with a lock of its own.
                break;
            }
            // Taken from under us by another run's clean-up: another name is tried.
        }
    }
    if (!linked &&
        !CopyToTemporary(sys, file, previous, folder, previous.st_mode & 07777, prepared)) {
        return ReasonOf(errno); // no room for a copy: the old backup stays as it is
    }
    if (sys.Rename(prepared.Name().c_str(), backup.c_str()) != 0) {
        return ReasonOf(errno); // the prepared name is removed when it goes
    }
    // When the backup already was another name of the same file, the rename changed nothing
    // and the prepared name is still there; it goes now. Otherwise it no longer exists.
    prepared.Remove();
    return {};
}

bool IsInGroup(gid_t gid)
{
    if (gid == ::getegid()) {
        return true;
    }
    const int count = ::getgroups(0, nullptr);
    if (count <= 0) {
        return false;
    }
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = ::getgroups(count, groups.data());
    for (int i = 0; i < got; ++i) {
        if (groups[static_cast<std::size_t>(i)] == gid) {
            return true;
        }
    }
    return false;
}

bool ModeDeniesWriting(const struct stat &st)
{
    const uid_t user = ::geteuid();
    if (user == 0) {
        return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    }
    if (st.st_uid == user) {
        return (st.st_mode & S_IWUSR) == 0;
    }
    if (IsInGroup(st.st_gid)) {
        return (st.st_mode & S_IWGRP) == 0;
    }
    return (st.st_mode & S_IWOTH) == 0;
}

// The file a name denotes (its links followed), its folder and what it holds now, when it may be
// replaced: false with the translated reason when not (a folder, not a regular file, read-only).
struct Target {
    std::string file;
    std::string folder;
    struct stat previous {};
    bool hadPrevious = false;
};

bool TargetOf(const std::string &fileName, Target &target, std::string &reason)
{
    if (!ResolveFileLinks(fileName, target.file)) {
        // EACCES: a link another user put in a shared folder (MayUseInSharedFolder).
        reason = errno == EACCES ? vertaal("base", "De koppeling is van een andere gebruiker in "
                                                   "een gedeelde map en wordt niet gevolgd")
                                 : ReasonOf(errno);
        return false;
    }
    target.folder = FolderOf(target.file);
    // Not followed: the name is no link now, or another link was put in its place since.
    if (::lstat(target.file.c_str(), &target.previous) == 0) {
        target.hadPrevious = true;
        if (S_ISLNK(target.previous.st_mode)) {
            reason = ReasonOf(ESTALE);
            return false;
        }
        // A file another user made first in a shared folder is not ours to fill.
        if (!MayUseInSharedFolder(target.file, target.previous)) {
            reason = vertaal("base", "Het bestand is van een andere gebruiker in een gedeelde map");
            return false;
        }
        if (S_ISDIR(target.previous.st_mode)) {
            reason = ReasonOf(EISDIR);
            return false;
        }
        if (!S_ISREG(target.previous.st_mode)) {
            reason = vertaal("base", "Geen gewoon bestand");
            return false;
        }
        if (ModeDeniesWriting(target.previous)) {
            reason = vertaal("base", "Het bestand is alleen-lezen");
            return false;
        }
    } else if (errno != ENOENT) {
        reason = ReasonOf(errno);
        return false;
    }
    RemoveDeadTemporaries(target.folder);
    return true;
}

// True when a failure to make or rename a file in the folder says that the folder may not be
// changed (while the file in it may be written).
bool FolderDenies(int error)
{
    return error == EACCES || error == EPERM;
}

// True when the existing file may be written in place: this user may write it.
bool WritableInPlace(const Target &target)
{
    return target.hadPrevious && ::access(target.file.c_str(), W_OK) == 0;
}

// Takes the room for `size` bytes of the file before a byte of it changes, so that a full disk
// is found while the file is still as it was. A file system that cannot say is simply written.
bool ReserveRoom(int fd, off_t size)
{
    if (size == 0 || ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) == 0) {
        return true;
    }
    return errno == EOPNOTSUPP || errno == ENOSYS || errno == EINVAL;
}

// Writes the content over the file (the one checked before) from its start, the room for it
// taken first, cuts the file to its length and flushes it. Not atomic: a failure after the room was
// taken (a failing disk) leaves the file cut off. False with errno set.
bool WriteInPlace(const SafeFileSystemCalls &sys, const std::string &file,
                  const struct stat &checked, std::string_view content)
{
    Fd fd(OpenCheckedFile(file, O_WRONLY, checked));
    const auto size = static_cast<off_t>(content.size());
    return fd.valid() && ReserveRoom(fd.get(), size) && WriteAll(sys, fd.get(), content) &&
           ::ftruncate(fd.get(), size) == 0 && sys.Fsync(fd.get()) == 0 && fd.close();
}

// The content written to an output that is written as it stands (an open descriptor, a device,
// a pipe); false with errno set.
bool WriteAsItStands(const SafeFileSystemCalls &sys, const InPlaceOutput &output,
                     const std::string &fileName, std::string_view content)
{
    Fd fd(OpenInPlaceOutput(output, fileName));
    return fd.valid() && WriteAll(sys, fd.get(), content) && fd.close();
}

// True when the folder will not let this user rename a file over the existing one: a sticky
// folder (as /tmp) of another user, the file another user's too. The superuser may.
bool RenameOverDenied(const Target &target)
{
    struct stat folder {};
    const uid_t user = ::geteuid();
    return target.hadPrevious && user != 0 && target.previous.st_uid != user &&
           ::stat(target.folder.c_str(), &folder) == 0 && (folder.st_mode & S_ISVTX) != 0 &&
           folder.st_uid != user;
}

// The reason a replacement that needs its backup fails when the backup cannot be made.
std::string NoBackupReason(const std::string &problem)
{
    return WithArg(vertaal("base", "De reservekopie kan niet worden gemaakt (%1); het bestand is "
                                   "niet vervangen"),
                   problem);
}

bool Replace(const std::string &fileName, std::string_view content,
             const ReplaceFileOptions &options, std::string &reason, std::string &backupProblem)
{
    const SafeFileSystemCalls own =
        options.System == nullptr ? SystemFileCalls() : SafeFileSystemCalls{};
    const SafeFileSystemCalls &sys = options.System == nullptr ? own : *options.System;
    if (const InPlaceOutput output = FindInPlaceOutput(fileName);
        output.What != InPlaceOutput::Kind::File) {
        if (!WriteAsItStands(sys, output, fileName, content)) {
            reason = ReasonOf(errno);
            return false;
        }
        return true;
    }
    Target target;
    if (!TargetOf(fileName, target, reason)) {
        return false;
    }
    const std::string &file = target.file;
    const std::string &folder = target.folder;
    const struct stat &previous = target.previous;
    const bool hadPrevious = target.hadPrevious;
    const std::string backup = options.BackupExtension.empty()
                                   ? std::string()
                                   : ReplaceExtension(file, options.BackupExtension);
    const bool wantBackup = hadPrevious && !backup.empty() && backup != file;

    // The file written over in place, where the folder denies the rename (error): its backup
    // first, as a copy (a second name would be written over with it). With linkedBackup the
    // backup is such a second name already: without a copy in its place the file stays as it
    // is. True when written.
    const auto inPlace = [&](int error, bool linkedBackup = false) {
        if (!FolderDenies(error) || !WritableInPlace(target)) {
            reason = ReasonOf(error);
            return false;
        }
        if (wantBackup) {
            if (std::string problem = MakeBackup(sys, file, previous, backup, folder, false);
                !problem.empty()) {
                if (options.BackupRequired || linkedBackup) {
                    reason = NoBackupReason(problem);
                    return false;
                }
                backupProblem = std::move(problem);
            }
        }
        if (!WriteInPlace(sys, file, previous, content)) {
            reason = ReasonOf(errno);
            return false;
        }
        if (options.Verify && !VerifyFileContent(file, content)) {
            reason = vertaal("base", "Het teruggelezen bestand wijkt af van wat is geschreven");
            return false;
        }
        return true;
    };
    if (RenameOverDenied(target)) {
        return inPlace(EPERM);
    }

    // 1. The new content goes to a temporary file beside the file, on disk before anything
    //    else changes. The file stays open (and locked) until it has taken the name. In a folder
    //    that may not be changed, a file that may be written is written in place.
    OwnedTemporary written;
    Fd temp(written.Create(folder));
    if (!temp.valid()) {
        return inPlace(errno);
    }
    if (!WriteAll(sys, temp.get(), content) ||
        !SetMode(sys, temp.get(), NewFileMode(hadPrevious ? &previous : nullptr)) ||
        sys.Fsync(temp.get()) != 0 || !temp.close()) {
        reason = ReasonOf(errno);
        return false;
    }

    // 2. The previous file becomes the new backup, which replaces the old one in one rename.
    //    Where it must, and cannot, the file stays as it is.
    bool linkedBackup = false;
    if (wantBackup) {
        std::string problem = MakeBackup(sys, file, previous, backup, folder, options.HardLinks);
        if (!problem.empty() && options.BackupRequired) {
            reason = NoBackupReason(problem);
            return false;
        }
        linkedBackup = problem.empty() && options.HardLinks;
        backupProblem = std::move(problem);
    }

    // 3. The new file takes the name in one step (where the folder allows no rename over a file
    //    of another user, the file is written in place; a backup that is a second name of it is
    //    then made again as a copy first).
    if (sys.Rename(written.Name().c_str(), file.c_str()) != 0) {
        const int error = errno;
        written.Remove();
        return inPlace(error, linkedBackup);
    }
    written.Release();
    SyncFolder(sys, folder);

    // 4. On request, the file as it now is on disk must be what was meant to be written.
    if (options.Verify && !VerifyFileContent(file, content)) {
        reason = vertaal("base", "Het teruggelezen bestand wijkt af van wat is geschreven");
        return false;
    }
    return true;
}

// A file without a name in the system's temporary folder, for pieces that are copied into their
// file when they are complete; -1 with errno set.
int StagingFile()
{
    std::string folder = SystemTempFolder();
    if (folder.empty()) {
        folder = "/tmp";
    }
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) {
        return fd;
    }
    // A file system without unnamed files: a named one, its name removed at once.
    OwnedTemporary named;
    const int made = named.Create(folder);
    named.Remove();
    return made;
}

// Copies what the staging file holds over the file (the one checked before) in place
// (ReserveRoom, WriteInPlace); false with errno set.
bool CopyInPlace(const SafeFileSystemCalls &sys, int staged, const std::string &file,
                 const struct stat &checked)
{
    struct stat st {};
    if (::fstat(staged, &st) != 0 || ::lseek(staged, 0, SEEK_SET) != 0) {
        return false;
    }
    Fd out(OpenCheckedFile(file, O_WRONLY, checked));
    return out.valid() && ReserveRoom(out.get(), st.st_size) && CopyAll(sys, staged, out.get()) &&
           ::ftruncate(out.get(), st.st_size) == 0 && sys.Fsync(out.get()) == 0 && out.close();
}

} // namespace

std::string ReplaceExtension(const std::string &fileName, std::string_view extension)
{
    std::filesystem::path path(fileName);
    path.replace_extension(extension);
    return path.string();
}

bool ResolveFileLinks(const std::string &fileName, std::string &resolved)
{
    std::string current = fileName;
    for (int depth = 0; depth <= MaxLinkDepth; ++depth) {
        // The link is checked and read through one handle of it: another user who may change
        // the folder's names cannot put a link of theirs in its place between the two.
        Fd link(::open(current.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat st {};
        if (!link.valid() || ::fstat(link.get(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            resolved = current;
            return true;
        }
        if (!MayUseInSharedFolder(current, st)) {
            errno = EACCES;
            return false;
        }
        std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 256), '\0');
        for (;;) {
            const ssize_t n = ::readlinkat(link.get(), "", target.data(), target.size());
            if (n < 0) {
                resolved = current;
                return true; // replaced meanwhile: take the name as it stands
            }
            if (static_cast<std::size_t>(n) < target.size()) {
                target.resize(static_cast<std::size_t>(n));
                break;
            }
            target.resize(target.size() * 2);
        }
        if (!target.empty() && target.front() != '/') {
            const std::string folder = std::filesystem::path(current).parent_path().string();
            if (!folder.empty()) {
                target = IncludeTrailingDelimiter(folder) + target;
            }
        }
        current = target;
    }
    errno = ELOOP;
    return false;
}

mode_t ProcessUmask()
{
    static const mode_t mask = ReadUmask();
    return mask;
}

bool MayUseInSharedFolder(const std::string &name, const struct stat &st)
{
    const uid_t user = ::geteuid();
    if (st.st_uid == user) {
        return true;
    }
    std::string folder = std::filesystem::path(name).parent_path().string();
    if (folder.empty()) {
        folder = ".";
    }
    struct stat f {};
    if (::stat(folder.c_str(), &f) != 0) {
        return false;
    }
    // Where every user may make names, another user's link is never followed, sticky folder or
    // not (in one that is not sticky any user may even put a link in place of this user's own
    // names). Another user's file is not written in a sticky folder; in one that is not, a save
    // puts a file of this user's in its place by a rename and writes into none (OpenCheckedFile).
    const bool open = (f.st_mode & S_IWOTH) != 0;
    const bool shared = open && (S_ISLNK(st.st_mode) || (f.st_mode & S_ISVTX) != 0);
    return !shared || st.st_uid == f.st_uid;
}

bool IsWriteProtectedByMode(const std::string &fileName)
{
    struct stat st {};
    return ::stat(fileName.c_str(), &st) == 0 && ModeDeniesWriting(st);
}

bool VerifyFileContent(const std::string &fileName, std::string_view content)
{
    Fd fd(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) {
        return false;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || static_cast<std::uint64_t>(st.st_size) != content.size()) {
        return false;
    }
    std::string readBack(content.size(), '\0');
    std::size_t got = 0;
    while (got < readBack.size()) {
        const ssize_t n = ::read(fd.get(), readBack.data() + got, readBack.size() - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        got += static_cast<std::size_t>(n);
    }
    // Anything beyond the expected size (the file grew meanwhile) is a difference too.
    char extra = 0;
    if (::read(fd.get(), &extra, 1) != 0) {
        return false;
    }
    return readBack == content;
}

SafeFileSystemCalls SystemFileCalls()
{
    SafeFileSystemCalls calls;
    calls.Fchmod = [](int fd, mode_t mode) { return ::fchmod(fd, mode); };
    calls.Link = [](const char *existing, const char *newName) {
        return ::link(existing, newName);
    };
    calls.Write = [](int fd, const void *data, size_t size) { return ::write(fd, data, size); };
    calls.Fsync = [](int fd) { return ::fsync(fd); };
    calls.Rename = [](const char *from, const char *to) { return ::rename(from, to); };
    return calls;
}

bool ReplaceFileSafely(const std::string &fileName, std::string_view content,
                       const ReplaceFileOptions &options, std::string &reason,
                       std::string &backupProblem)
{
    reason.clear();
    backupProblem.clear();
    try {
        return Replace(fileName, content, options, reason, backupProblem);
    } catch (const std::bad_alloc &) {
        reason = vertaal("base", "Onvoldoende geheugen");
        return false;
    } catch (const std::exception &error) {
        reason = UnexpectedError(error);
        return false;
    }
}

bool ReplaceFileSafely(const std::string &fileName, std::string_view content,
                       const ReplaceFileOptions &options, std::string &reason)
{
    std::string backupProblem;
    return ReplaceFileSafely(fileName, content, options, reason, backupProblem);
}

// ---------------------------------------------------------------------------------------------
// A file written in pieces

namespace {

// The stream of a temporary file written beside its name: every write goes out whole, and the
// bytes written are handed to the disk as they come (in steps of WritebackStep, without waiting
// for the disk), as the system would hand on the bytes of a redirection.
struct BesideStream {
    int Fd = -1;
    off_t Written = 0;
    off_t HandedOn = 0;
};

constexpr off_t WritebackStep = off_t{4} << 20;

ssize_t BesideWrite(void *cookie, const char *data, size_t size)
{
    auto &stream = *static_cast<BesideStream *>(cookie);
    const SafeFileSystemCalls sys = SystemFileCalls();
    if (!WriteAll(sys, stream.Fd, std::string_view(data, size))) {
        return -1;
    }
    stream.Written += static_cast<off_t>(size);
    if (stream.Written - stream.HandedOn >= WritebackStep) {
        (void)::sync_file_range(stream.Fd, stream.HandedOn, stream.Written - stream.HandedOn,
                                SYNC_FILE_RANGE_WRITE);
        stream.HandedOn = stream.Written;
    }
    return static_cast<ssize_t>(size);
}

int BesideClose(void *cookie)
{
    auto *stream = static_cast<BesideStream *>(cookie);
    const int rc = ::close(stream->Fd);
    delete stream;
    return rc;
}

// A stream that writes the descriptor as BesideStream says; null with errno set (the descriptor
// then closed).
std::FILE *OpenBesideStream(int fd, int &streamFd)
{
    auto *stream = new (std::nothrow) BesideStream{fd};
    std::FILE *file =
        stream == nullptr
            ? nullptr
            : ::fopencookie(stream, "wb",
                            cookie_io_functions_t{nullptr, BesideWrite, nullptr, BesideClose});
    if (file == nullptr) {
        const int error = stream == nullptr ? ENOMEM : errno;
        delete stream;
        ::close(fd);
        errno = error;
        return nullptr;
    }
    // Large writes: fewer system calls for a long output.
    std::setvbuf(file, nullptr, _IOFBF, std::size_t{1} << 16);
    streamFd = fd;
    return file;
}

} // namespace

FileWrittenBeside::~FileWrittenBeside()
{
    if (m_file != nullptr) {
        std::fclose(m_file);
    }
}

bool FileWrittenBeside::Open(const std::string &fileName, std::string &reason)
{
    reason.clear();
    try {
        if (const InPlaceOutput output = FindInPlaceOutput(fileName);
            output.What != InPlaceOutput::Kind::File) {
            const int fd = OpenInPlaceOutput(output, fileName);
            m_file = fd < 0 ? nullptr : ::fdopen(fd, "wb");
            if (m_file == nullptr) {
                reason = ReasonOf(errno);
                if (fd >= 0) {
                    ::close(fd);
                }
                return false;
            }
            m_how = How::AsItStands;
            return true;
        }
        Target target;
        if (!TargetOf(fileName, target, reason)) {
            return false;
        }
        int fd = m_temporary.Create(target.folder);
        m_how = How::Beside;
        if (fd < 0 && FolderDenies(errno) && WritableInPlace(target)) {
            // A folder that may not be changed: the pieces wait in a file of the temporary
            // folder, and are copied over the file when they are complete.
            fd = StagingFile();
            m_how = How::Staged;
        }
        if (fd < 0) {
            reason = ReasonOf(errno);
            return false;
        }
        if (m_how == How::Staged) {
            m_file = ::fdopen(fd, "w+b");
            m_fd = fd;
            if (m_file == nullptr) {
                ::close(fd);
            }
        } else {
            m_file = OpenBesideStream(fd, m_fd);
        }
        if (m_file == nullptr) {
            reason = ReasonOf(errno);
            m_temporary.Remove();
            return false;
        }
        m_target = target.file;
        m_checked = target.previous;
        m_mode = NewFileMode(target.hadPrevious ? &target.previous : nullptr);
        return true;
    } catch (const std::bad_alloc &) {
        reason = vertaal("base", "Onvoldoende geheugen");
        return false;
    } catch (const std::exception &error) {
        reason = UnexpectedError(error);
        return false;
    }
}

bool FileWrittenBeside::Commit(std::string &reason)
{
    reason.clear();
    if (m_file == nullptr) {
        reason = ReasonOf(EBADF);
        return false;
    }
    const SafeFileSystemCalls sys = SystemFileCalls();
    errno = 0;
    bool written = std::fflush(m_file) == 0 && std::ferror(m_file) == 0;
    if (written && m_how == How::Beside) {
        // Not waited for on the disk: a long output costs what a redirection costs. A write the
        // disk refuses (no room) fails before, as the bytes are written, or at the close.
        written = SetMode(sys, m_fd, m_mode);
    }
    if (written && m_how == How::Staged) {
        written = CopyInPlace(sys, m_fd, m_target, m_checked);
    }
    int error = errno != 0 ? errno : EIO;
    errno = 0;
    if (std::fclose(m_file) != 0 && written) {
        written = false;
        error = errno != 0 ? errno : EIO;
    }
    m_file = nullptr;
    if (!written) {
        reason = ReasonOf(error);
        return false;
    }
    if (m_how != How::Beside) {
        return true;
    }
    if (::rename(m_temporary.Name().c_str(), m_target.c_str()) != 0) {
        // A folder that allows no rename over another user's file: the file written in place.
        error = errno;
        Fd staged(FolderDenies(error) ? ::open(m_temporary.Name().c_str(), O_RDONLY | O_CLOEXEC)
                                      : -1);
        if (!staged.valid() || !CopyInPlace(sys, staged.get(), m_target, m_checked)) {
            reason = ReasonOf(staged.valid() ? errno : error);
            return false;
        }
        return true;
    }
    m_temporary.Release();
    return true;
}

} // namespace kelvo

namespace kelvo {

// ---------------------------------------------------------------------------------------------
// A name reserved for a new file

ReservedFileName::~ReservedFileName()
{
    UnlistForRemovalOnSignal(m_signalEntry);
    struct stat st {};
    if (m_made && ::lstat(m_name.c_str(), &st) == 0 && st.st_dev == m_device &&
        st.st_ino == m_inode && st.st_size == 0) {
        ::unlink(m_name.c_str());
    }
}

const std::string &ReservedFileName::Reserve(const std::string &fileName)
{
    std::string candidate = fileName;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        candidate = FreeFileName(fileName);
        const int fd =
            ::open(candidate.c_str(),
                   O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0666);
        if (fd < 0) {
            if (errno == EEXIST) {
                continue; // taken meanwhile by another run: the next free one
            }
            break;
        }
        struct stat st {};
        ::fstat(fd, &st);
        ::close(fd);
        m_made = true;
        m_device = st.st_dev;
        m_inode = st.st_ino;
        m_signalEntry = ListForRemovalOnSignal(candidate);
        break;
    }
    m_name = candidate;
    return m_name;
}

void ReservedFileName::Keep()
{
    UnlistForRemovalOnSignal(m_signalEntry);
    m_signalEntry = -1;
    m_made = false;
}

} // namespace kelvo
