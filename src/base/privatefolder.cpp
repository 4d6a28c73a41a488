#include "base/privatefolder.h"

#include <cerrno>
#include <cstdlib>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvo {

namespace {

// True when the name is a folder (not a link to one) of this user's that no one else may enter.
bool IsOwnClosedFolder(const std::string &name)
{
    struct stat st {};
    return ::lstat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 077) == 0;
}

} // namespace

bool AllMayWriteIn(const std::string &folder)
{
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_IWOTH) != 0;
}

std::string PrivateFolderIn(const std::string &folder)
{
    std::string base = folder;
    while (base.size() > 1 && base.back() == '/') {
        base.pop_back();
    }
    const std::string own =
        base + (base == "/" ? "" : "/") + "kelvo-" + std::to_string(::geteuid());
    if (::mkdir(own.c_str(), 0700) == 0) {
        // Whatever the umask took away, the owner may use it.
        ::chmod(own.c_str(), 0700);
        return own;
    }
    const int error = errno;
    if (error == EEXIST && IsOwnClosedFolder(own)) {
        return own;
    }
    if (error != EEXIST) {
        errno = error;
        return {};
    }
    // The name is taken by something that is not ours alone: a folder of a name no one can guess,
    // one per shared folder for the run.
    static std::mutex guard;
    static std::map<std::string, std::string> made;
    const std::lock_guard lock(guard);
    if (const auto found = made.find(own);
        found != made.end() && IsOwnClosedFolder(found->second)) {
        return found->second;
    }
    std::string pattern = own + "-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        return {};
    }
    made[own] = pattern;
    return pattern;
}

} // namespace kelvo
