#pragma once

// The temporary files a save makes beside its file, each owned by the run that made it: the
// maker holds an exclusive lock (flock) on it for as long as it lives, so that another run, in
// this process or any other (another PID namespace, another container on the same kernel),
// removes only temporary files whose lock is free, never one that is still being written. A run
// removes its own when it ends (through the folder it made them in, also when that folder was
// moved meanwhile), also when it is ended by SIGINT, SIGTERM or SIGHUP, or writes past its file
// size limit (with RemoveTemporariesOnSignals).

#include <fcntl.h>
#include <string>
#include <string_view>

namespace kelvo {

// Starts of the names of the temporary files a save makes beside its file, and their ending.
inline constexpr std::string_view SafeFileTempPrefix = ".kelvo-";
inline constexpr std::string_view SafeFileTempSuffix = ".tmp";

// A temporary file of this run: its name, removed when the object ends unless it was handed on
// (Release, after it was renamed into place), and the lock that says it is alive.
class OwnedTemporary {
public:
    OwnedTemporary() = default;
    ~OwnedTemporary();
    OwnedTemporary(const OwnedTemporary &) = delete;
    OwnedTemporary &operator=(const OwnedTemporary &) = delete;

    // Creates a new, empty file under a temporary name in the folder (readable and writable by
    // its owner only), locked and listed for removal on a signal. The descriptor to write it
    // through (the caller closes it; the lock stays until Release or Remove), or -1 with errno
    // set when no file could be made.
    int Create(const std::string &folder);
    // What became of a name taken on by Adopt.
    enum class Adopted {
        Held,       // ours: locked (or, unreadable, ours without a lock), listed for a signal
        Unlockable, // still the source's second name, but another holds the lock of that file
                    // (another program's flock, another run's temporary of it): removed at once
        Lost,       // taken from under us by another run's clean-up: no longer ours, untouched
    };
    // Takes on a name made otherwise (a second name of `source` made by link()): locked and
    // listed for removal on a signal. A second name shares its file's lock, so that a lock held
    // on the source (by any process) makes the name Unlockable; it is then removed, so that no
    // name is left that nobody can tell from a temporary still in use.
    Adopted Adopt(const std::string &name, const std::string &source);

    const std::string &Name() const { return m_name; }
    // The name was renamed into place: nothing is removed, the lock goes.
    void Release();
    // Removes the name now (when it still is this file's) and lets the lock go.
    void Remove();

private:
    // The name is this object's from now on, with the lock given (-1: none yet).
    void Take(const std::string &name, int lock);

    std::string m_name;
    std::string m_base; // its last part, in m_folder
    int m_folder = -1;  // the folder it lies in (O_PATH), so that it goes also from a moved one
    int m_lock = -1;    // a descriptor of the file that holds the lock
    int m_slot = -1;    // the entry of the list of names removed on a signal
};

// A short name of our own for a temporary file in the folder: the process number (for a reader's
// eye only; nothing relies on it) and a random part.
std::string OwnedTemporaryName(const std::string &folder);

// True when the entry of the folder is a temporary file that its maker no longer holds: the name
// has the form of one, it is a regular file, and its lock can be taken (the maker ended, however
// it ended). A file that cannot be opened to try the lock (another user's) is not.
bool IsDeadTemporary(const std::string &folder, std::string_view name);

// Removes the temporary files in the folder that IsDeadTemporary finds dead, each while its
// lock is held, so that no file is removed that someone started to use meanwhile.
void RemoveDeadTemporaries(const std::string &folder);

// Lists a file made by this run (an empty file that holds a name for a save yet to come) for
// removal on a signal, the name taken in the folder given (a descriptor; by default the current
// folder); the number to unlist it with, or -1 when the list is full.
int ListForRemovalOnSignal(const std::string &name, int folder = AT_FDCWD);
void UnlistForRemovalOnSignal(int entry);

// Removes the files listed for removal on a signal, as the signal would; safe in a signal handler
// and where the process ends without unwinding (an exception that nothing catches).
void RemoveListedTemporaries() noexcept;

// Makes SIGINT, SIGTERM, SIGHUP, SIGABRT, SIGSEGV and SIGBUS remove the temporary files of this
// run before the
// process ends as the signal asks (a signal that was ignored when the program started stays
// ignored), and a write past the file size limit (SIGXFSZ, ulimit -f) fail as a full disk does, so
// that the run removes them and says so. For the command-line tools; call once, early.
void RemoveTemporariesOnSignals();

} // namespace kelvo
