#include "base/fileutils.h"

#include "base/localesettings.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <pwd.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kelvo {

bool ReadUpTo(int fd, char *to, std::size_t size, std::size_t &got, bool &ended)
{
    while (got < size) {
        const ssize_t n = ::read(fd, to + got, size - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            ended = true;
            return true;
        }
        got += static_cast<std::size_t>(n);
    }
    return true;
}

namespace {

constexpr char kPathDelimiter = '/';

char UpperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Position of `what` in `s` from `from` on, ASCII letters compared without regard to case.
std::size_t FindNoCase(const std::string &s, const std::string &what, std::size_t from)
{
    if (what.size() > s.size())
        return std::string::npos;
    for (std::size_t i = from; i + what.size() <= s.size(); ++i) {
        std::size_t k = 0;
        while (k < what.size() && UpperAscii(s[i + k]) == UpperAscii(what[k]))
            ++k;
        if (k == what.size())
            return i;
    }
    return std::string::npos;
}

std::string ReplaceAllNoCase(const std::string &s, const std::string &what, const std::string &with)
{
    std::string out;
    std::size_t from = 0;
    for (;;) {
        std::size_t at = FindNoCase(s, what, from);
        if (at == std::string::npos)
            break;
        out.append(s, from, at - from);
        out += with;
        from = at + what.size();
    }
    out.append(s, from, std::string::npos);
    return out;
}

std::string FileNamePart(const std::string &path)
{
    auto slash = path.rfind(kPathDelimiter);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

struct DatePattern {
    std::string_view Mask; // 'D' stands for the date separator
    int DayPos;            // 1-based
    int DayLen;
    int MonthPos;
    int MonthLen;
    int YearPos;
};

constexpr std::array<DatePattern, 4> kDatePatterns{{
    {"99D99D9999", 1, 2, 4, 2, 7},
    {"99D9D9999", 1, 2, 4, 1, 6},
    {"9D99D9999", 1, 1, 3, 2, 6},
    {"9D9D9999", 1, 1, 3, 1, 5},
}};

// 'T' stands for the time separator.
constexpr std::array<std::string_view, 8> kTimeTails{
    " 9T99", " 99T99", " 9T99T99", " 99T99T99", "  9T99", "  99T99", "  9T99T99", "  99T99T99",
};

std::string WithSeparators(std::string_view pattern, char date, char time)
{
    std::string out(pattern);
    for (char &c : out) {
        if (c == 'D')
            c = date;
        else if (c == 'T')
            c = time;
    }
    return out;
}

int NumberAt(const std::string &s, int pos, int len)
{
    return std::atoi(
        s.substr(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(len)).c_str());
}

} // namespace

bool IsUrl(const std::string &s)
{
    return s.starts_with("http:") || s.starts_with("https:") || s.starts_with("ftp:");
}

std::string IncludeTrailingDelimiter(const std::string &s)
{
    if (s.empty() || s.back() == kPathDelimiter)
        return s;
    return s + kPathDelimiter;
}

std::string ExtractFileNameOrUrl(const std::string &s)
{
    if (IsUrl(s)) {
        auto slash = s.rfind('/');
        return slash == std::string::npos ? s : s.substr(slash + 1);
    }
    return FileNamePart(s);
}

std::string ShownName(const std::string &s)
{
    std::string shown;
    shown.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 || c == 0x7F) {
            shown += '?';
        } else if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(s[i + 1]) <= 0x9F) {
            shown += '?'; // U+0080 to U+009F in UTF-8
            ++i;
        } else {
            shown += s[i];
        }
    }
    return shown;
}

int64_t FileSizeOf(const std::string &fileName)
{
    struct stat st {};
    if (fileName.empty() || ::stat(fileName.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return 0;
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        return 0;
    return static_cast<int64_t>(st.st_size);
}

bool IsSameFile(const std::string &a, const std::string &b)
{
    if (a.empty() || b.empty())
        return false;
    if (a == b)
        return true;
    if (FileNamePart(a) != FileNamePart(b))
        return false;
    struct stat sa {};
    struct stat sb {};
    if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0)
        return false;
    if (sa.st_mtim.tv_sec != sb.st_mtim.tv_sec || sa.st_mtim.tv_nsec != sb.st_mtim.tv_nsec)
        return false;
    return FileSizeOf(a) == FileSizeOf(b);
}

std::string SwapDateDayMonth(const std::string &s)
{
    const char date = DateSeparator();
    const char time = TimeSeparator();
    std::size_t dateSeps = 0;
    std::size_t timeSeps = 0;
    for (char c : s) {
        dateSeps += c == date ? 1 : 0;
        timeSeps += c == time ? 1 : 0;
    }
    if (dateSeps < 2)
        return s;

    std::string mask = s;
    for (char &c : mask) {
        if (c >= '0' && c <= '9')
            c = '9';
        else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            c = 'X';
    }

    std::vector<std::string_view> tails;
    if (timeSeps == 1 || timeSeps == 2)
        tails.assign(kTimeTails.begin(), kTimeTails.end());
    else
        tails.push_back("");

    for (const DatePattern &p : kDatePatterns) {
        for (std::string_view tail : tails) {
            if (mask != WithSeparators(p.Mask, date, time) + WithSeparators(tail, date, time))
                continue;
            int day = NumberAt(s, p.DayPos, p.DayLen);
            int month = NumberAt(s, p.MonthPos, p.MonthLen);
            int year = NumberAt(s, p.YearPos, 4);
            if (day < 1 || day > 31 || month < 1 || month > 12 || year < 1901 || year > 2100)
                continue;
            std::size_t dayStart = static_cast<std::size_t>(p.DayPos - 1);
            std::size_t monthStart = static_cast<std::size_t>(p.MonthPos - 1);
            std::size_t dayLen = static_cast<std::size_t>(p.DayLen);
            std::size_t monthLen = static_cast<std::size_t>(p.MonthLen);
            return s.substr(monthStart, monthLen) + s.substr(dayStart + dayLen, 1) +
                   s.substr(dayStart, dayLen) + s.substr(monthStart + monthLen);
        }
    }
    return s;
}

std::string UserHomeFolder()
{
    const char *home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0')
        return home;
    if (const passwd *pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr)
        return pw->pw_dir;
    return {};
}

std::string AbsoluteFileName(const std::string &name)
{
    if (name.empty() || IsUrl(name))
        return name;
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(name, error);
    return error ? name : absolute.lexically_normal().string();
}

std::string SystemTempFolder(std::string *tried)
{
    std::error_code error;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    if (!error)
        return temp.string();
    if (tried != nullptr) {
        // The variables in the order the standard library reads them.
        *tried = "/tmp";
        for (const char *name : {"TMPDIR", "TMP", "TEMP", "TEMPDIR"}) {
            if (const char *value = std::getenv(name); value != nullptr) {
                *tried = value;
                break;
            }
        }
    }
    return {};
}

std::string ExpandEnvVars(const std::string &s)
{
    if (s.find('%') == std::string::npos)
        return s;
    constexpr std::size_t kMaxNames = 10;
    std::vector<std::string> names;
    bool open = false;
    std::string name;
    for (char c : s) {
        if (names.size() >= kMaxNames)
            break;
        if (c == '%') {
            if (open) {
                names.push_back(name);
                name.clear();
            }
            open = !open;
        } else if (open) {
            name += c;
        }
    }
    std::string out = s;
    for (const std::string &n : names) {
        const char *value = n.empty() ? nullptr : std::getenv(n.c_str());
        out = ReplaceAllNoCase(out, "%" + n + "%", value != nullptr ? value : "");
    }
    return out;
}

// The bytes are sized by the status of the open file and grown should the file have grown
// meanwhile. The file is opened without waiting and without becoming a terminal's process.
FileRead ReadWholeFile(const std::string &fileName, std::string &bytes, std::uintmax_t maxBytes)
{
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        return errno == ENOENT || errno == ENOTDIR ? FileRead::Missing : FileRead::Unreadable;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        return FileRead::Unreadable;
    }
    // A regular file, whose reads do not heed O_NONBLOCK on local file systems; one that says
    // it would wait (a network or user-space file system may) gets reads that wait. Left as it
    // was opened otherwise, which spares two system calls per file in a batch of thousands.
    // One byte more than the size, so that the end of the file is seen in the same read.
    std::size_t got = bytes.size();
    bytes.resize(got + static_cast<std::size_t>(st.st_size) + 1);
    for (;;) {
        if (got == bytes.size()) {
            bytes.resize(bytes.size() + bytes.size() / 2 + 65536);
        }
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && errno == EAGAIN) {
            const int flags = ::fcntl(fd, F_GETFL);
            if (flags >= 0 && (flags & O_NONBLOCK) != 0 &&
                ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0) {
                continue;
            }
        }
        if (n < 0) {
            bytes.resize(got);
            return FileRead::Unreadable;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return FileRead::Ok;
}

namespace {

// What a descriptor gave beyond the room its string had: blocks of a fixed size, joined once
// the reading is done. Growing one buffer instead would hold the old and the new one at once
// (twice a limit of 256 MiB for a stream that runs past it); the blocks hold no more than what
// was read, and a stream refused at its limit is never copied.
class ReadBlocks {
public:
    static constexpr std::size_t Size = std::size_t{1} << 20;

    // Reads into the room bytes has (made at least 64 KiB, within count), then into blocks,
    // until the descriptor ends (ended) or count bytes came; false when a read fails.
    bool Read(int fd, std::string &bytes, std::size_t count, bool &ended)
    {
        ended = false;
        const std::size_t start = bytes.size();
        const std::size_t first = std::min<std::size_t>(count, 65536);
        if (bytes.capacity() - start < first) {
            bytes.reserve(start + first);
        }
        const std::size_t inPlace = std::min(count, bytes.capacity() - start);
        bytes.resize(start + inPlace);
        std::size_t got = 0;
        const bool ok = ReadUpTo(fd, bytes.data() + start, inPlace, got, ended);
        bytes.resize(start + got);
        total_ = got;
        if (!ok || ended || got == count) {
            return ok;
        }
        while (total_ < count && !ended) {
            const std::size_t size = std::min(Size, count - total_);
            blocks_.push_back({std::make_unique_for_overwrite<char[]>(size), 0});
            Block &b = blocks_.back();
            if (!ReadUpTo(fd, b.data.get(), size, b.used, ended)) {
                return false;
            }
            total_ += b.used;
        }
        return true;
    }

    // Appends the blocks to bytes (which holds what was read in place), each freed once copied.
    void JoinTo(std::string &bytes)
    {
        if (blocks_.empty()) {
            return;
        }
        std::size_t rest = 0;
        for (const Block &b : blocks_) {
            rest += b.used;
        }
        bytes.reserve(bytes.size() + rest);
        for (Block &b : blocks_) {
            bytes.append(b.data.get(), b.used);
            b.data.reset();
        }
        blocks_.clear();
    }

    // The bytes read, in place and in blocks.
    std::size_t Total() const { return total_; }

private:
    struct Block {
        std::unique_ptr<char[]> data;
        std::size_t used = 0;
    };

    std::vector<Block> blocks_;
    std::size_t total_ = 0;
};

} // namespace

LimitedRead ReadToEndWithin(int fd, std::string &bytes, std::size_t most)
{
    const std::size_t start = bytes.size();
    ReadBlocks blocks;
    bool ended = false;
    const std::size_t count = most == SIZE_MAX ? most : most + 1;
    if (!blocks.Read(fd, bytes, count, ended)) {
        bytes.resize(start);
        return LimitedRead::Failed;
    }
    if (blocks.Total() > most) {
        // The blocks go unjoined: refusing takes no more than the limit and a block.
        bytes.resize(start);
        return LimitedRead::TooLarge;
    }
    blocks.JoinTo(bytes);
    return LimitedRead::Ok;
}

InputRead ReadLimitedInput(const std::string &fileName, std::string &bytes, std::uintmax_t maxBytes,
                           std::uintmax_t *size)
{
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return errno == ENOENT || errno == ENOTDIR ? InputRead::Missing : InputRead::Unreadable;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        return InputRead::Unreadable;
    }
    if (S_ISREG(st.st_mode)) {
        if (size != nullptr) {
            *size = static_cast<std::uintmax_t>(st.st_size);
        }
        if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
            return InputRead::TooLarge;
        }
        // Room for the whole file and the byte that tells one that grew: read in place.
        bytes.reserve(bytes.size() + static_cast<std::size_t>(st.st_size) + 1);
    }
    // One byte beyond the limit tells an input that holds more (a file that grew, a pipe).
    const std::size_t start = bytes.size();
    const std::uintmax_t most = std::min<std::uintmax_t>(maxBytes, SIZE_MAX - start - 1);
    const LimitedRead read = ReadToEndWithin(fd, bytes, static_cast<std::size_t>(most));
    if (read == LimitedRead::Failed) {
        return InputRead::Unreadable;
    }
    if (size != nullptr && !S_ISREG(st.st_mode)) {
        *size = read == LimitedRead::TooLarge ? most + 1 : bytes.size() - start;
    }
    return read == LimitedRead::TooLarge ? InputRead::TooLarge : InputRead::Ok;
}

std::string MebibyteText(std::uintmax_t bytes)
{
    constexpr std::uintmax_t MiB = std::uintmax_t{1} << 20;
    return std::to_string(bytes / MiB + (bytes % MiB != 0 ? 1 : 0)) + " MiB";
}

std::string FreeFileName(const std::string &fileName)
{
    const auto taken = [](const std::string &name) {
        std::error_code ec;
        return std::filesystem::exists(std::filesystem::symlink_status(name, ec));
    };
    if (!taken(fileName)) {
        return fileName;
    }
    const std::size_t slash = fileName.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    std::size_t dot = fileName.rfind('.');
    if (dot == std::string::npos || dot <= start) {
        dot = fileName.size();
    }
    const std::string stem = fileName.substr(0, dot);
    const std::string extension = fileName.substr(dot);
    for (int n = 2;; ++n) {
        std::string name = stem + " (" + std::to_string(n) + ")" + extension;
        if (!taken(name)) {
            return name;
        }
    }
}

} // namespace kelvo
