/*
 * Takes the write bits off a file's mode and gives them back, and looks up the account name of the
 * effective user. Both changes read the current mode first and write back a mode derived from it.
 * They share a map keyed by the file name exactly as passed, so a lock and its release need the
 * same spelling.
 */
#include "editing/filelock.h"

#include "base/utils.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvo {

namespace {

constexpr mode_t WriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

bool ModeOf(const std::string &fileName, mode_t &mode)
{
    struct stat st {};
    if (fileName.empty() || ::stat(fileName.c_str(), &st) != 0) {
        return false;
    }
    mode = st.st_mode & 07777;
    return true;
}

} // namespace

bool PosixFileLock::FileExists(const std::string &fileName) const
{
    struct stat st {};
    return !fileName.empty() && ::stat(fileName.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool PosixFileLock::IsReadOnly(const std::string &fileName) const
{
    mode_t mode = 0;
    return ModeOf(fileName, mode) && (mode & WriteBits) == 0;
}

bool PosixFileLock::SetReadOnly(const std::string &fileName)
{
    mode_t mode = 0;
    if (!ModeOf(fileName, mode)) {
        return false;
    }
    if (::chmod(fileName.c_str(), mode & ~WriteBits) != 0) {
        return false;
    }
    // A file that is already read-only leaves the map alone. After 0664 becomes 0444, a second
    // call sees 0444, and storing that would lose the remembered 0664.
    if ((mode & WriteBits) != 0) {
        remembered_[fileName] = mode;
    }
    return true;
}

bool PosixFileLock::ClearReadOnly(const std::string &fileName)
{
    mode_t mode = 0;
    if (!ModeOf(fileName, mode)) {
        return false;
    }
    const auto it = remembered_.find(fileName);
    // Only write bits are taken from the remembered mode, so other bits changed since then
    // survive: 0664 gives 0220, and 0444 | 0220 is 0664 again.
    const mode_t write = it != remembered_.end() ? (it->second & WriteBits) : S_IWUSR;
    if (::chmod(fileName.c_str(), mode | write) != 0) {
        return false;
    }
    if (it != remembered_.end()) {
        remembered_.erase(it);
    }
    return true;
}

std::string CurrentUserName()
{
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::string buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384, '\0');
    struct passwd pwd {};
    struct passwd *result = nullptr;
    // The name points into the buffer, so it is copied into a string before the buffer goes.
    if (::getpwuid_r(::geteuid(), &pwd, buffer.data(), buffer.size(), &result) != 0 ||
        result == nullptr || result->pw_name == nullptr) {
        return {};
    }
    std::string name = result->pw_name;
    if (name.size() > 255) {
        name.resize(255);
    }
    return name;
}

bool IsUserInList(const TStringList &gebruikers, const std::string &userName)
{
    if (userName.empty()) {
        return false;
    }
    for (const std::string &line : gebruikers) {
        if (SameTextIgnoreCase(line, userName)) {
            return true;
        }
    }
    return false;
}

} // namespace kelvo
