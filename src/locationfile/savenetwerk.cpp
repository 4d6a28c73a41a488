#include "locationfile/savenetwerk.h"

#include "locationfile/savek24.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvo {

namespace {

constexpr std::string_view BackupExtension = ".~kln";

// An open file descriptor, closed when the object ends.
class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() { close(); }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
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

// Writes all of the content; false on any error, a short write included.
bool WriteAll(int fd, std::string_view content)
{
    const char *p = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (n == 0) {
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Creates a new file beside the target, named after it with a random ending, with the
// permissions of the previous file when there is one (else the usual ones of a new file).
// Returns the descriptor and the name; a descriptor of -1 when no file could be made.
int CreateTemporaryBeside(const std::filesystem::path &target, const struct stat *previous,
                          std::string &tempName)
{
    static constexpr char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_int_distribution<int> pick(0, 35);
    const std::filesystem::path folder = target.parent_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = "." + target.filename().string() + ".tmp";
        for (int i = 0; i < 8; ++i) {
            name += digits[pick(random)];
        }
        const std::filesystem::path candidate = folder / name;
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            tempName = candidate.string();
            if (previous != nullptr) {
                // Best effort: a file we cannot give the old mode keeps the usual one.
                (void)::fchmod(fd, previous->st_mode & 07777);
            }
            return fd;
        }
        if (errno != EEXIST) {
            return -1;
        }
    }
    return -1;
}

// Flushes the folder entry changes (the renames) to disk; failures are of no consequence for
// the content and are ignored.
void SyncFolder(const std::filesystem::path &folder)
{
    const std::filesystem::path dir = folder.empty() ? std::filesystem::path(".") : folder;
    Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid()) {
        (void)::fsync(fd.get());
    }
}

} // namespace

// Reads the whole file and compares it with the content in one block comparison.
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

std::string BackupFileName(const std::string &fileName)
{
    std::filesystem::path path(fileName);
    path.replace_extension(BackupExtension);
    return path.string();
}

bool ReplaceFileContent(const std::string &fileName, std::string_view content, bool verify)
{
    try {
        const std::filesystem::path target(fileName);
        const std::string backup = BackupFileName(fileName);
        const bool targetIsBackup = backup == fileName;

        struct stat previous {};
        const bool hadPrevious = ::stat(fileName.c_str(), &previous) == 0;

        // 1. The new content goes to a temporary file in the same folder, on disk before
        //    anything else changes.
        std::string tempName;
        Fd temp(CreateTemporaryBeside(target, hadPrevious ? &previous : nullptr, tempName));
        if (!temp.valid()) {
            return false;
        }
        if (!WriteAll(temp.get(), content) || ::fsync(temp.get()) != 0 || !temp.close()) {
            ::unlink(tempName.c_str());
            return false;
        }

        // 2. The previous file becomes the backup. A hard link keeps the previous file under
        //    its own name until the rename below replaces it; where links are not possible
        //    the previous file is renamed and, should the last step fail, renamed back. When
        //    no backup can be made (a backup that cannot be removed) the file is replaced
        //    without one.
        bool movedToBackup = false;
        if (hadPrevious && !targetIsBackup && S_ISREG(previous.st_mode)) {
            ::unlink(backup.c_str());
            if (::link(fileName.c_str(), backup.c_str()) != 0) {
                movedToBackup = ::rename(fileName.c_str(), backup.c_str()) == 0;
            }
        }

        // 3. The new file takes the name in one step.
        if (::rename(tempName.c_str(), fileName.c_str()) != 0) {
            ::unlink(tempName.c_str());
            if (movedToBackup) {
                ::rename(backup.c_str(), fileName.c_str());
            }
            return false;
        }
        SyncFolder(target.parent_path());

        // 4. On request, the file as it now is on disk must be what was meant to be written.
        if (verify) {
            return VerifyFileContent(fileName, content);
        }
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool SaveNetwerk(const TNetwerk &netwerk, const std::string &fileName, std::int32_t format,
                 bool verify)
{
    if (format != FormatK24) {
        return false;
    }
    return SaveNetwerkK24(netwerk, fileName, verify);
}

} // namespace kelvo
