#include "base/safefile.h"

#include "base/vertaal.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <random>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace kelvo {

namespace {

// A temporary file older than this is left over whatever its maker's process number says
// (process numbers are reused; a save takes seconds at most).
constexpr time_t StaleAfterSeconds = 24 * 60 * 60;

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

// A name made here that is removed when the object ends, unless it was handed on (renamed).
class TempName {
public:
    TempName() = default;
    ~TempName() { remove(); }
    TempName(const TempName &) = delete;
    TempName &operator=(const TempName &) = delete;
    void set(std::string name) { m_name = std::move(name); }
    const std::string &get() const { return m_name; }
    void release() { m_name.clear(); }
    void remove()
    {
        if (!m_name.empty()) {
            ::unlink(m_name.c_str());
            m_name.clear();
        }
    }

private:
    std::string m_name;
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

std::string JoinFolder(const std::string &folder, std::string_view name)
{
    std::string joined = folder;
    if (!joined.empty() && joined.back() != '/') {
        joined += '/';
    }
    joined += name;
    return joined;
}

// A short name of our own in the folder for a temporary file: the process number and a random
// part, well inside the limits of a name whatever the file's own name.
std::string TemporaryName(const std::string &folder, std::mt19937 &random)
{
    static constexpr char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::uniform_int_distribution<int> pick(0, 35);
    std::string base(SafeFileTempPrefix);
    base += std::to_string(::getpid());
    base += '-';
    for (int i = 0; i < 8; ++i) {
        base += digits[pick(random)];
    }
    base += SafeFileTempSuffix;
    return JoinFolder(folder, base);
}

std::mt19937 NewRandom()
{
    std::random_device seed;
    return std::mt19937(seed());
}

// Creates a new, empty file in the folder under a temporary name, readable and writable by its
// owner only until the caller gives it its mode. -1 with errno set when no file could be made.
int CreateTemporary(const std::string &folder, std::string &name)
{
    std::mt19937 random = NewRandom();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = TemporaryName(folder, random);
        const int fd =
            ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0) {
            name = candidate;
            return fd;
        }
        if (errno != EEXIST) {
            return -1;
        }
    }
    errno = EEXIST;
    return -1;
}

// The mode a new file gets: that of the file it replaces, else the usual one of a new file.
mode_t NewFileMode(const struct stat *previous)
{
    if (previous != nullptr) {
        return previous->st_mode & 07777;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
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

// True when the temporary file of the given name was left by a save that can no longer be
// running: its process is gone, or it is older than any save.
bool IsStaleTemporary(const std::string &folder, std::string_view name)
{
    if (!name.starts_with(SafeFileTempPrefix) || !name.ends_with(SafeFileTempSuffix)) {
        return false;
    }
    std::string_view rest = name.substr(SafeFileTempPrefix.size());
    const std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos || dash == 0) {
        return false;
    }
    long pid = 0;
    const auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + dash, pid);
    if (ec != std::errc() || ptr != rest.data() + dash || pid <= 0) {
        return false;
    }
    struct stat st {};
    if (::lstat(JoinFolder(folder, name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return false;
    }
    if (::time(nullptr) - st.st_mtime > StaleAfterSeconds) {
        return true;
    }
    if (pid == ::getpid()) {
        return false; // a save of this process, possibly on another thread
    }
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// Removes the temporary files that killed saves left in the folder.
void RemoveStaleTemporaries(const std::string &folder)
{
    DIR *dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    std::vector<std::string> stale;
    while (const dirent *entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (IsStaleTemporary(folder, name)) {
            stale.emplace_back(name);
        }
    }
    ::closedir(dir);
    for (const std::string &name : stale) {
        ::unlink(JoinFolder(folder, name).c_str());
    }
}

// Copies the file to a new temporary file in the folder, with the given mode, flushed to disk.
// False with errno set when the copy could not be made complete (the partial copy is removed).
bool CopyToTemporary(const SafeFileSystemCalls &sys, const std::string &source,
                     const std::string &folder, mode_t mode, TempName &copy)
{
    Fd in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (!in.valid()) {
        return false;
    }
    std::string name;
    Fd out(CreateTemporary(folder, name));
    if (!out.valid()) {
        return false;
    }
    copy.set(name);
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t n = ::read(in.get(), buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            break;
        }
        if (!WriteAll(sys, out.get(),
                      std::string_view(buffer.data(), static_cast<std::size_t>(n)))) {
            return false;
        }
    }
    if (!SetMode(sys, out.get(), mode) || sys.Fsync(out.get()) != 0 || !out.close()) {
        return false;
    }
    return true;
}

// Makes the backup: the previous file under a temporary name (a hard link, else a flushed copy)
// renamed over the old backup. The old backup stays when no new one can be made: the answer is
// then the reason, else empty.
std::string MakeBackup(const SafeFileSystemCalls &sys, const std::string &file,
                       const struct stat &previous, const std::string &backup,
                       const std::string &folder, bool hardLinks)
{
    TempName prepared;
    bool linked = false;
    if (hardLinks) {
        std::mt19937 random = NewRandom();
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string name = TemporaryName(folder, random);
            if (sys.Link(file.c_str(), name.c_str()) == 0) {
                prepared.set(name);
                linked = true;
                break;
            }
            if (errno != EEXIST) {
                break; // no hard links here: a copy it is
            }
        }
    }
    if (!linked && !CopyToTemporary(sys, file, folder, previous.st_mode & 07777, prepared)) {
        return ReasonOf(errno); // no room for a copy: the old backup stays as it is
    }
    if (::rename(prepared.get().c_str(), backup.c_str()) != 0) {
        return ReasonOf(errno); // the prepared name is removed when it goes
    }
    // When the backup already was another name of the same file, the rename changed nothing
    // and the prepared name is still there; it goes now. Otherwise it no longer exists.
    prepared.remove();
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
        reason = ReasonOf(errno);
        return false;
    }
    target.folder = FolderOf(target.file);
    if (::stat(target.file.c_str(), &target.previous) == 0) {
        target.hadPrevious = true;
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
    RemoveStaleTemporaries(target.folder);
    return true;
}

bool Replace(const std::string &fileName, std::string_view content,
             const ReplaceFileOptions &options, std::string &reason, std::string &backupProblem)
{
    const SafeFileSystemCalls own =
        options.System == nullptr ? SystemFileCalls() : SafeFileSystemCalls{};
    const SafeFileSystemCalls &sys = options.System == nullptr ? own : *options.System;
    Target target;
    if (!TargetOf(fileName, target, reason)) {
        return false;
    }
    const std::string &file = target.file;
    const std::string &folder = target.folder;
    const struct stat &previous = target.previous;
    const bool hadPrevious = target.hadPrevious;

    // 1. The new content goes to a temporary file beside the file, on disk before anything
    //    else changes.
    TempName written;
    {
        std::string name;
        Fd temp(CreateTemporary(folder, name));
        if (!temp.valid()) {
            reason = ReasonOf(errno);
            return false;
        }
        written.set(name);
        if (!WriteAll(sys, temp.get(), content) ||
            !SetMode(sys, temp.get(), NewFileMode(hadPrevious ? &previous : nullptr)) ||
            sys.Fsync(temp.get()) != 0 || !temp.close()) {
            reason = ReasonOf(errno);
            return false;
        }
    }

    // 2. The previous file becomes the new backup, which replaces the old one in one rename.
    if (hadPrevious && !options.BackupExtension.empty()) {
        const std::string backup = ReplaceExtension(file, options.BackupExtension);
        if (backup != file) {
            backupProblem = MakeBackup(sys, file, previous, backup, folder, options.HardLinks);
        }
    }

    // 3. The new file takes the name in one step.
    if (::rename(written.get().c_str(), file.c_str()) != 0) {
        reason = ReasonOf(errno);
        return false;
    }
    written.release();
    SyncFolder(sys, folder);

    // 4. On request, the file as it now is on disk must be what was meant to be written.
    if (options.Verify && !VerifyFileContent(file, content)) {
        reason = vertaal("base", "Het teruggelezen bestand wijkt af van wat is geschreven");
        return false;
    }
    return true;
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
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            resolved = current;
            return true;
        }
        std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 256), '\0');
        for (;;) {
            const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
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
                target = JoinFolder(folder, target);
            }
        }
        current = target;
    }
    errno = ELOOP;
    return false;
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
    } catch (const std::exception &) {
        reason = vertaal("base", "Onvoldoende geheugen");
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

FileWrittenBeside::~FileWrittenBeside()
{
    if (m_file != nullptr) {
        std::fclose(m_file);
    }
    if (!m_temporary.empty()) {
        ::unlink(m_temporary.c_str());
    }
}

bool FileWrittenBeside::Open(const std::string &fileName, std::string &reason)
{
    reason.clear();
    try {
        Target target;
        if (!TargetOf(fileName, target, reason)) {
            return false;
        }
        std::string name;
        const int fd = CreateTemporary(target.folder, name);
        if (fd < 0) {
            reason = ReasonOf(errno);
            return false;
        }
        m_file = ::fdopen(fd, "wb");
        if (m_file == nullptr) {
            reason = ReasonOf(errno);
            ::close(fd);
            ::unlink(name.c_str());
            return false;
        }
        m_temporary = name;
        m_target = target.file;
        m_folder = target.folder;
        m_mode = NewFileMode(target.hadPrevious ? &target.previous : nullptr);
        return true;
    } catch (const std::exception &) {
        reason = vertaal("base", "Onvoldoende geheugen");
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
    bool written = std::fflush(m_file) == 0 && std::ferror(m_file) == 0 &&
                   SetMode(sys, ::fileno(m_file), m_mode) && sys.Fsync(::fileno(m_file)) == 0;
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
    if (::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        reason = ReasonOf(errno);
        return false;
    }
    m_temporary.clear();
    SyncFolder(sys, m_folder);
    return true;
}

} // namespace kelvo
