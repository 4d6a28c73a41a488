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

namespace {

// True when a whole line (no line end) counts: not blank, not a remark.
bool CountingLine(std::string_view line)
{
    return !line.empty() && line[0] != '*' && !IsBlankLine(line);
}

// The lines of a file that decide whether it is a location, taken from its bytes as they are
// read: lines that do not count are let go as soon as they end (a remark at once, from its "*"),
// so that however many come first only the line being read is held besides the lines that count
// so far; those are handed to ReadLocationStart once one more has ended.
class LocationStartScan {
public:
    // Takes the next bytes of the file; true once the start decides (Holds() then answers).
    bool Take(std::string_view bytes)
    {
        std::size_t pos = 0;
        while (pos < bytes.size()) {
            if (m_line.empty() && !m_remark) {
                // Empty lines pass quickly, however many there are.
                while (pos < bytes.size() && (bytes[pos] == '\n' || bytes[pos] == '\r')) {
                    ++pos;
                    m_firstLine = false;
                }
                if (pos == bytes.size()) {
                    break;
                }
                m_remark = bytes[pos] == '*';
            }
            const char *begin = bytes.data() + pos;
            const std::size_t rest = bytes.size() - pos;
            const void *lf = std::memchr(begin, '\n', rest);
            const std::size_t upToLf = lf != nullptr ? static_cast<const char *>(lf) - begin : rest;
            const void *cr = std::memchr(begin, '\r', upToLf);
            const std::size_t length =
                cr != nullptr ? static_cast<std::size_t>(static_cast<const char *>(cr) - begin)
                              : upToLf;
            if (!m_remark) {
                m_line.append(begin, length);
            }
            if (length == rest) {
                return false; // the line goes on in the next bytes
            }
            pos += length + 1;
            if (EndLine()) {
                return true;
            }
        }
        return false;
    }

    // The end of the file: the line being read, if any, ends there. True when the start decides.
    bool End()
    {
        m_ended = true;
        return EndLine() || Decide(true);
    }

    bool Holds() const { return m_holds; }

private:
    // The line being read has ended; true when the start decides with it.
    bool EndLine()
    {
        std::string_view line = m_line;
        if (m_firstLine && StartsWithBom(line)) {
            line.remove_prefix(Utf8Bom.size());
        }
        const bool counts = !m_remark && CountingLine(line);
        if (counts) {
            m_counting.append(line);
            m_counting += '\n';
        }
        m_line.clear();
        m_remark = false;
        m_firstLine = false;
        return counts && Decide(false);
    }

    bool Decide(bool whole)
    {
        // The lines that count, after an empty line so that a byte-order mark that begins one
        // of them is read as part of it, as it stands in the file.
        const LocationStart start = ReadLocationStart(m_counting, whole || m_ended);
        if (!start.Complete) {
            return false;
        }
        m_holds = IsLocationStart(start);
        return true;
    }

    std::string m_counting = "\n"; // the lines that count so far, each ended by LF
    std::string m_line;            // the line being read, up to the bytes taken
    bool m_remark = false;         // the line being read is a remark: none of it is held
    bool m_firstLine = true;       // the line being read is the file's first
    bool m_ended = false;          // the file has ended
    bool m_holds = false;          // the answer, once the start decides
};

} // namespace

bool HoldsLocation(const std::string &fileName)
{
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        return false;
    }
    struct stat st {};
    bool holds = false;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        // Read in steps of a fixed size until the start decides, each step looked at once: the
        // time grows with the bytes before the location's first line, and what is held with the
        // longest line among them, whatever their number. A start that the first bytes up to
        // the largest location that is read do not decide is none.
        LocationStartScan scan;
        std::string buffer(65536, '\0');
        std::size_t total = 0;
        while (true) {
            const std::size_t step = std::min(buffer.size(), MaxLocationFileBytes + 1 - total);
            const ssize_t n = ::read(fd, buffer.data(), step);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                holds = scan.End() && scan.Holds();
                break;
            }
            total += static_cast<std::size_t>(n);
            if (scan.Take(std::string_view(buffer.data(), static_cast<std::size_t>(n)))) {
                holds = scan.Holds();
                break;
            }
            if (total > MaxLocationFileBytes) {
                break;
            }
        }
    }
    ::close(fd);
    return holds;
}

} // namespace kelvo
