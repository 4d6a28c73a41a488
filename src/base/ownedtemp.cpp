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
#include <vector>

namespace kelvo {

namespace {

// ---------------------------------------------------------------------------------------------
// The names removed on a signal: a fixed table that a signal handler may read (no allocation,
// no lock). An entry is free (0), being filled (1) or holds a name (2).

constexpr int SignalListSize = 64;

struct SignalEntry {
    std::atomic<int> State{0};
    char Path[PATH_MAX];
};

SignalEntry SignalList[SignalListSize];

extern "C" void RemoveListedAndEnd(int signal)
{
    const int saved = errno;
    for (SignalEntry &entry : SignalList) {
        if (entry.State.load(std::memory_order_acquire) == 2) {
            ::unlink(entry.Path);
        }
    }
    errno = saved;
    // The handler was reset on entry (SA_RESETHAND): the signal, raised again, now ends the
    // process as it would have without this handler, once the handler returns.
    ::raise(signal);
}

// True when the name (not followed when it is a link) is the file the descriptor has open.
bool NameIsFile(const std::string &name, int fd)
{
    struct stat named {};
    struct stat open {};
    return ::lstat(name.c_str(), &named) == 0 && ::fstat(fd, &open) == 0 &&
           named.st_dev == open.st_dev && named.st_ino == open.st_ino;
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

int ListForRemovalOnSignal(const std::string &name)
{
    if (name.size() >= PATH_MAX) {
        return -1;
    }
    for (int i = 0; i < SignalListSize; ++i) {
        int expected = 0;
        if (SignalList[i].State.compare_exchange_strong(expected, 1, std::memory_order_acq_rel)) {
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
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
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
        m_name = name;
        m_lock = lock;
        m_slot = ListForRemovalOnSignal(name);
        return fd;
    }
    errno = EEXIST;
    return -1;
}

bool OwnedTemporary::Adopt(const std::string &name)
{
    Remove();
    m_name = name;
    m_slot = ListForRemovalOnSignal(name);
    const int fd = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // Removed already, or unreadable: without a lock it is ours all the same.
        return ::access(name.c_str(), F_OK) == 0 || errno != ENOENT;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && NameIsFile(name, fd)) {
        m_lock = fd;
        return true;
    }
    ::close(fd);
    // Taken from under us by another run's clean-up: the name may be gone or another file's.
    UnlistForRemovalOnSignal(m_slot);
    m_slot = -1;
    m_name.clear();
    return false;
}

void OwnedTemporary::Release()
{
    UnlistForRemovalOnSignal(m_slot);
    m_slot = -1;
    m_name.clear();
    if (m_lock >= 0) {
        ::close(m_lock);
        m_lock = -1;
    }
}

void OwnedTemporary::Remove()
{
    if (!m_name.empty() && (m_lock < 0 || NameIsFile(m_name, m_lock))) {
        ::unlink(m_name.c_str());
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
