/*
 * Decides whether an output name leads to something that must be written in place, and opens a
 * descriptor for it. FindInPlaceOutput first follows the name link by link in search of a
 * descriptor's name, then compares the file it reaches with the process's open descriptors.
 * OpenInPlaceOutput takes that result with the same name and opens or duplicates accordingly.
 */
#include "base/inplaceoutput.h"

#include <cerrno>
#include <charconv>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kelvo {

namespace {

// Links followed before a name is taken for a loop, as the system does.
constexpr int MaxLinkDepth = 40;

// The descriptor a name stands for by its form: /dev/stdin, /dev/stdout, /dev/stderr,
// /dev/fd/N, /proc/self/fd/N, /proc/thread-self/fd/N and /proc/PID/fd/N of this process; -1
// for any other name.
int NamedDescriptor(std::string_view name)
{
    // These names are matched by their text alone; whether the descriptor is open is left to the
    // caller.
    if (name == "/dev/stdin") {
        return 0;
    }
    if (name == "/dev/stdout") {
        return 1;
    }
    if (name == "/dev/stderr") {
        return 2;
    }
    std::string_view rest;
    const std::string own = "/proc/" + std::to_string(::getpid()) + "/fd/";
    for (const std::string_view prefix :
         {std::string_view("/dev/fd/"), std::string_view("/proc/self/fd/"),
          std::string_view("/proc/thread-self/fd/"), std::string_view(own)}) {
        if (name.starts_with(prefix)) {
            rest = name.substr(prefix.size());
            break;
        }
    }
    int fd = -1;
    if (rest.empty()) {
        return -1;
    }
    // The number must fill the rest of the name: "/dev/fd/3" gives 3, while "/dev/fd/3x",
    // "/dev/fd/-1" and a number too large for an int give -1.
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), fd);
    return ec == std::errc() && end == rest.data() + rest.size() && fd >= 0 ? fd : -1;
}

// The descriptor named by the name or by a link on the way to its file; -1 when none is.
int DescriptorOnTheWay(const std::string &name)
{
    std::string current = name;
    for (int depth = 0; depth <= MaxLinkDepth; ++depth) {
        // Tested before the link is followed, since following "/proc/self/fd/1" would lead to the
        // file behind it and lose the descriptor's number.
        if (const int fd = NamedDescriptor(current); fd >= 0) {
            return fd;
        }
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return -1;
        }
        // Links under /proc may report size 0, hence the 256. The extra byte reveals a cut-off
        // target: with size 11 the buffer has 12 bytes, and a result of 12 is refused.
        std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 256) + 1, '\0');
        const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
        if (n < 0 || static_cast<std::size_t>(n) >= target.size()) {
            return -1;
        }
        target.resize(static_cast<std::size_t>(n));
        // A relative target counts from the link's own folder: "out/log" pointing to "run.txt"
        // becomes "out/run.txt".
        if (!target.empty() && target.front() != '/') {
            const std::string folder = std::filesystem::path(current).parent_path().string();
            if (!folder.empty()) {
                target = folder + "/" + target;
            }
        }
        current = target;
    }
    return -1;
}

// The access mode is a value within the flags, not a bit of its own, so it is masked out before
// comparing. A closed descriptor makes fcntl fail and gives false.
bool IsOpenForWriting(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ((flags & O_ACCMODE) == O_WRONLY || (flags & O_ACCMODE) == O_RDWR);
}

// The open descriptors of the process, standard output and standard error first.
std::vector<int> OpenDescriptors()
{
    std::vector<int> fds{1, 2};
    if (DIR *dir = ::opendir("/proc/self/fd"); dir != nullptr) {
        // The listing includes the descriptor used to read it, which is closed again before the
        // function returns and so is left out.
        const int own = ::dirfd(dir);
        while (const dirent *entry = ::readdir(dir)) {
            int fd = -1;
            const std::string_view text(entry->d_name);
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), fd);
            if (ec == std::errc() && end == text.data() + text.size() && fd != own && fd != 1 &&
                fd != 2) {
                fds.push_back(fd);
            }
        }
        ::closedir(dir);
    } else {
        // Without /proc, the numbers 0 to 255 are probed; F_GETFD fails for one that is not open.
        for (int fd = 0; fd < 256; ++fd) {
            if (fd != 1 && fd != 2 && ::fcntl(fd, F_GETFD) != -1) {
                fds.push_back(fd);
            }
        }
    }
    return fds;
}

} // namespace

InPlaceOutput FindInPlaceOutput(const std::string &name)
{
    if (const int fd = DescriptorOnTheWay(name); fd >= 0) {
        return {IsOpenForWriting(fd) ? InPlaceOutput::Kind::Descriptor
                                     : InPlaceOutput::Kind::Closed,
                fd};
    }
    struct stat st {};
    if (::stat(name.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) {
        return {};
    }
    // After "prog > out.txt", the name "out.txt" matches descriptor 1 here. Replacing the file
    // instead would leave standard output writing to the old one. A file open only for reading
    // does not match.
    for (const int fd : OpenDescriptors()) {
        struct stat open {};
        if (::fstat(fd, &open) == 0 && open.st_dev == st.st_dev && open.st_ino == st.st_ino &&
            IsOpenForWriting(fd)) {
            return {InPlaceOutput::Kind::Descriptor, fd};
        }
    }
    // Comes after the comparison, so a pipe or device already open for writing is used through its
    // descriptor.
    if (!S_ISREG(st.st_mode)) {
        return {InPlaceOutput::Kind::Special, -1};
    }
    return {};
}

int OpenInPlaceOutput(const InPlaceOutput &output, const std::string &name)
{
    switch (output.What) {
    case InPlaceOutput::Kind::Descriptor:
        // The duplicate shares the file position and append mode with the original, and closing it
        // leaves the original open.
        return ::fcntl(output.Fd, F_DUPFD_CLOEXEC, 0);
    case InPlaceOutput::Kind::Special:
        // Neither creates nor truncates, and O_NOCTTY keeps a terminal from becoming the
        // controlling one. Opening a named pipe waits here until it has a reader.
        return ::open(name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    case InPlaceOutput::Kind::Closed:
        errno = EBADF;
        return -1;
    case InPlaceOutput::Kind::File:
        break;
    }
    errno = EINVAL;
    return -1;
}

} // namespace kelvo
