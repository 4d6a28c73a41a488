#include "base/ownedtemp.h"

#include "base/fileutils.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace kelvo {

namespace {

// ---------------------------------------------------------------------------------------------
// The names removed on a signal: a fixed table that a signal handler may read (no allocation,
// no lock). An entry is free (0), being filled (1) or holds a name (2).

constexpr int SignalListSize = 64;

struct SignalEntry {
    std::atomic<int> State{0};
    int Folder = AT_FDCWD; // the folder the path is taken from (a descriptor, or the current one)
    char Path[PATH_MAX];
};

SignalEntry SignalList[SignalListSize];

extern "C" void RemoveListedAndEnd(int signal)
{
    const int saved = errno;
    RemoveListedTemporaries();
    errno = saved;
    // The handler was reset on entry (SA_RESETHAND): the signal, raised again, now ends the
    // process as it would have without this handler, once the handler returns.
    ::raise(signal);
}

// True when the name (not followed when it is a link) is the file the descriptor has open; the
// name is taken from the folder `at` (a descriptor, or AT_FDCWD).
bool NameIsFile(const std::string &name, int fd, int at = AT_FDCWD)
{
    struct stat named {};
    struct stat open {};
    return ::fstatat(at, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           ::fstat(fd, &open) == 0 && named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

// The folder part of a path ("." when it has none) and its last part.
std::pair<std::string, std::string> SplitPath(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return {".", path};
    }
    return {slash == 0 ? std::string("/") : path.substr(0, slash), path.substr(slash + 1)};
}

// A descriptor of the folder that holds the name: the name stays reachable through it also when
// the folder is moved or renamed meanwhile. -1 when it cannot be opened.
int OpenFolderOf(const std::string &path)
{
    return ::open(SplitPath(path).first.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

bool HasTemporaryForm(std::string_view name)
{
    return name.size() > SafeFileTempPrefix.size() + SafeFileTempSuffix.size() &&
           name.starts_with(SafeFileTempPrefix) && name.ends_with(SafeFileTempSuffix);
}

// Opens the entry to try its lock: -1 when it is no regular file or cannot be opened.
int OpenToTryLock(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

void RemoveListedTemporaries() noexcept
{
    for (SignalEntry &entry : SignalList) {
        if (entry.State.load(std::memory_order_acquire) == 2) {
            ::unlinkat(entry.Folder, entry.Path, 0);
        }
    }
}

int ListForRemovalOnSignal(const std::string &name, int folder)
{
    if (name.size() >= PATH_MAX) {
        return -1;
    }
    for (int i = 0; i < SignalListSize; ++i) {
        int expected = 0;
        if (SignalList[i].State.compare_exchange_strong(expected, 1, std::memory_order_acq_rel)) {
            SignalList[i].Folder = folder;
            std::memcpy(SignalList[i].Path, name.c_str(), name.size() + 1);
            SignalList[i].State.store(2, std::memory_order_release);
            return i;
        }
    }
    return -1;
}

void UnlistForRemovalOnSignal(int entry)
{
    if (entry >= 0 && entry < SignalListSize) {
        SignalList[entry].State.store(0, std::memory_order_release);
    }
}

void RemoveTemporariesOnSignals()
{
    // SIGABRT too: the C library ends a process that it cannot give a thread's storage so, and
    // the temporary files of the run go before the process ends as an abort. SIGSEGV and SIGBUS
    // as well: a library that does not check its own allocations (the workbook writer, short of
    // memory) crashes, and the run's temporary files still go before the process ends as it.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGABRT, SIGSEGV, SIGBUS}) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) {
            continue; // ignored by whoever started us (nohup): it stays so
        }
        struct sigaction action {};
        action.sa_handler = RemoveListedAndEnd;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        ::sigaction(signal, &action, nullptr);
    }
    // A file that grows past the size limit of the process (ulimit -f): the write fails (EFBIG)
    // and the run ends as on a full disk, its temporary files removed, rather than being killed.
    ::signal(SIGXFSZ, SIG_IGN);
}

std::string OwnedTemporaryName(const std::string &folder)
{
    static constexpr char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> pick(0, 35);
    std::string base(SafeFileTempPrefix);
    base += std::to_string(::getpid());
    base += '-';
    for (int i = 0; i < 8; ++i) {
        base += digits[pick(random)];
    }
    base += SafeFileTempSuffix;
    return IncludeTrailingDelimiter(folder) + base;
}

OwnedTemporary::~OwnedTemporary()
{
    Remove();
}

void OwnedTemporary::Take(const std::string &name, int lock)
{
    m_name = name;
    m_lock = lock;
    m_base = SplitPath(name).second;
    m_folder = OpenFolderOf(name);
    m_slot =
        m_folder >= 0 ? ListForRemovalOnSignal(m_base, m_folder) : ListForRemovalOnSignal(name);
}

int OwnedTemporary::Create(const std::string &folder)
{
    Remove();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = OwnedTemporaryName(folder);
        const int fd =
            ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            if (errno == EEXIST) {
                continue;
            }
            return -1;
        }
        // Between the creation and the lock another run may have found the file unlocked and
        // removed it: then the name is no longer this file, and another name is tried.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !NameIsFile(name, fd)) {
            ::close(fd);
            continue;
        }
        const int lock = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (lock < 0) {
            const int error = errno;
            ::unlink(name.c_str());
            ::close(fd);
            errno = error;
            return -1;
        }
        Take(name, lock);
        return fd;
    }
    errno = EEXIST;
    return -1;
}

OwnedTemporary::Adopted OwnedTemporary::Adopt(const std::string &name, const std::string &source)
{
    Remove();
    Take(name, -1);
    const int fd = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // Removed already, or unreadable: without a lock it is ours all the same.
        if (::access(name.c_str(), F_OK) == 0 || errno != ENOENT) {
            return Adopted::Held;
        }
    } else if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && NameIsFile(name, fd)) {
        m_lock = fd;
        return Adopted::Held;
    } else if (struct stat file{}, open{}; ::stat(source.c_str(), &file) == 0 &&
                                           ::fstat(fd, &open) == 0 && file.st_dev == open.st_dev &&
                                           file.st_ino == open.st_ino && NameIsFile(name, fd)) {
        // Our second name of the source, whose lock another holds: nobody could tell it from a
        // temporary in use, so it goes now.
        ::unlink(name.c_str());
        ::close(fd);
        Release();
        return Adopted::Unlockable;
    }
    if (fd >= 0) {
        ::close(fd);
    }
    // Taken from under us by another run's clean-up: the name may be gone or another file's.
    Release();
    return Adopted::Lost;
}

void OwnedTemporary::Release()
{
    UnlistForRemovalOnSignal(m_slot);
    m_slot = -1;
    m_name.clear();
    m_base.clear();
    if (m_lock >= 0) {
        ::close(m_lock);
        m_lock = -1;
    }
    if (m_folder >= 0) {
        ::close(m_folder);
        m_folder = -1;
    }
}

void OwnedTemporary::Remove()
{
    if (!m_name.empty()) {
        // Through the folder it was made in, wherever that folder went meanwhile.
        const int at = m_folder >= 0 ? m_folder : AT_FDCWD;
        const std::string &name = m_folder >= 0 ? m_base : m_name;
        if (m_lock < 0 || NameIsFile(name, m_lock, at)) {
            ::unlinkat(at, name.c_str(), 0);
        }
    }
    Release();
}

bool IsDeadTemporary(const std::string &folder, std::string_view name)
{
    if (!HasTemporaryForm(name)) {
        return false;
    }
    const int fd = OpenToTryLock(IncludeTrailingDelimiter(folder) + std::string(name));
    if (fd < 0) {
        return false;
    }
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

void RemoveDeadTemporaries(const std::string &folder)
{
    DIR *dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    std::vector<std::string> candidates;
    while (const dirent *entry = ::readdir(dir)) {
        if (HasTemporaryForm(entry->d_name)) {
            candidates.emplace_back(entry->d_name);
        }
    }
    ::closedir(dir);
    for (const std::string &name : candidates) {
        const std::string path = IncludeTrailingDelimiter(folder) + std::string(name);
        const int fd = OpenToTryLock(path);
        if (fd < 0) {
            continue;
        }
        // Removed while the lock is held, and only when the name still is the file locked.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && NameIsFile(path, fd)) {
            ::unlink(path.c_str());
        }
        ::close(fd);
    }
}

} // namespace kelvo
