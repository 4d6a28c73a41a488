#include "locationfile/locationstart.h"

#include "locationfile/leesutil.h"
#include "locationfile/loadnetwerk.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvo {

bool NextRawLine(std::string_view text, std::size_t &pos, std::string_view &line)
{
    if (pos >= text.size()) {
        return false;
    }
    // The line ends at the first CR or LF.
    const char *begin = text.data() + pos;
    const std::size_t rest = text.size() - pos;
    const void *lf = std::memchr(begin, '\n', rest);
    const std::size_t upToLf = lf != nullptr ? static_cast<const char *>(lf) - begin : rest;
    const void *cr = std::memchr(begin, '\r', upToLf);
    const std::size_t end = pos + (cr != nullptr ? static_cast<const char *>(cr) - begin : upToLf);
    line = text.substr(pos, end - pos);
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') {
        pos = end + 2;
    } else {
        pos = end + 1;
    }
    return true;
}

bool NextCountingLine(std::string_view text, std::size_t &pos, std::string_view &line)
{
    std::string_view raw;
    while (true) {
        // Empty lines pass quickly, however many there are: every CR and LF before the next
        // line with a character ends an empty line.
        while (pos < text.size() && (text[pos] == '\n' || text[pos] == '\r')) {
            ++pos;
        }
        if (!NextRawLine(text, pos, raw)) {
            break;
        }
        if (!raw.empty() && raw[0] != '*' && !IsBlankLine(raw)) {
            line = raw;
            return true;
        }
    }
    return false;
}

LocationStart ReadLocationStart(std::string_view bytes, bool whole)
{
    LocationStart start;
    start.Bom = StartsWithBom(bytes);
    start.Body = start.Bom ? bytes.substr(Utf8Bom.size()) : bytes;
    // A line counts as read when a line end follows it in the bytes, or the bytes are the file.
    const auto ended = [&start, whole](std::size_t pos) {
        return whole || pos <= start.Body.size();
    };
    std::string_view line;
    if (!NextCountingLine(start.Body, start.Next, line)) {
        start.Complete = whole;
        return start;
    }
    start.Complete = ended(start.Next);
    start.Tag = LeesVolgendeVeld(line);
    if (StartsWithBom(start.Tag)) {
        start.Tag.remove_prefix(Utf8Bom.size());
        start.Bom = true;
    }
    start.Versie = GetLocatieVersie(start.Tag);
    if (start.Versie != lvOnbekend && start.Versie != lvK1) {
        std::size_t pos = start.Next;
        std::string_view second;
        const bool found = NextCountingLine(start.Body, pos, second);
        start.Network = found && LeesVolgendeVeld(second) == "NETWORK";
        start.Complete = start.Complete && (found ? ended(pos) : whole);
    }
    return start;
}

bool IsLocationStart(const LocationStart &start)
{
    return start.Versie != lvOnbekend && (start.Versie == lvK1 || start.Network);
}

bool HoldsLocation(const std::string &fileName)
{
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        return false;
    }
    struct stat st {};
    bool holds = false;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        // Read in steps until the start decides: most files decide in the first. Each step
        // reads as much as all before it, so that the start, looked at again after each step,
        // is looked at over about twice the file's bytes in all, however many blank or remark
        // lines come first (a fixed step made that quadratic in their number).
        std::size_t step = 65536;
        std::string bytes;
        while (bytes.size() <= MaxLocationFileBytes) {
            const std::size_t had = bytes.size();
            step = std::min(std::max(step, had), MaxLocationFileBytes + 1 - had);
            bytes.resize(had + step);
            const ssize_t n = ::read(fd, bytes.data() + had, step);
            if (n < 0 && errno == EINTR) {
                bytes.resize(had);
                continue;
            }
            bytes.resize(had + static_cast<std::size_t>(n > 0 ? n : 0));
            const LocationStart start = ReadLocationStart(bytes, n <= 0);
            if (start.Complete || n <= 0) {
                holds = start.Complete && IsLocationStart(start);
                break;
            }
        }
    }
    ::close(fd);
    return holds;
}

} // namespace kelvo
