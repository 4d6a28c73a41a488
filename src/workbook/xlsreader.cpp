#include "workbook/xlsreader.h"

#include "base/vertaal.h"
#include "workbook/budget.h"
#include "workbook/xlsprotocol.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace kelvo {

namespace {

namespace proto = xlsprotocol;
using proto::Failure;

constexpr std::string_view HelperName = "kelvo-xlsread";

std::string FailureReason(Failure failure, std::int32_t detail)
{
    switch (failure) {
    case Failure::CannotOpen:
        return vertaal("model", "Bestand kan niet worden geopend");
    case Failure::NoMemory:
        return vertaal("model", "Onvoldoende geheugen");
    case Failure::NotXls:
        return vertaal("model", "Geen xls-werkmap");
    case Failure::NoWorkbook:
        return vertaal("model", "Geen werkmap in het bestand");
    case Failure::Charset:
        return vertaal("model", "Tekens in een niet ondersteunde codering");
    case Failure::Protected:
        return vertaal("model", "Werkmap is met een wachtwoord beveiligd");
    case Failure::TooLarge:
        return vertaal("model", "Het blad is te groot");
    case Failure::Damaged:
    case Failure::BadArguments:
        break;
    }
    return vertaal("model", "Beschadigde xls-werkmap") + " (" + std::to_string(detail) + ")";
}

std::string ProgramFile()
{
    std::string path(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= path.size())
        return {};
    path.resize(static_cast<std::size_t>(n));
    return path;
}

bool IsExecutable(const std::string &path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

// The child process: started with its output on a pipe, killed and reaped when the object
// ends unless it was waited for.
class Child {
public:
    ~Child()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            Wait();
        }
        if (m_out >= 0)
            ::close(m_out);
    }

    // Starts the program with the arguments; its standard output becomes Output(), its
    // standard input /dev/null. False with errno set when it could not be started.
    bool Start(const std::vector<std::string> &args)
    {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
        posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
#endif
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        sigset_t signals;
        sigemptyset(&signals);
        posix_spawnattr_setsigmask(&attr, &signals);
        sigfillset(&signals);
        posix_spawnattr_setsigdefault(&attr, &signals);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

        std::vector<char *> argv;
        for (const std::string &a : args)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        const int rc =
            ::posix_spawn(&m_pid, args[0].c_str(), &actions, &attr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attr);
        ::close(fds[1]);
        if (rc != 0) {
            m_pid = -1;
            ::close(fds[0]);
            errno = rc;
            return false;
        }
        m_out = fds[0];
        return true;
    }

    int Output() const
    {
        return m_out;
    }

    void Kill()
    {
        if (m_pid > 0)
            ::kill(m_pid, SIGKILL);
    }

    // Waits for the end of the process; its status, or -1 when it cannot be known (the
    // program has children reaped elsewhere).
    int Wait()
    {
        if (m_pid <= 0)
            return m_status;
        int status = 0;
        pid_t got = 0;
        do {
            got = ::waitpid(m_pid, &status, 0);
        } while (got < 0 && errno == EINTR);
        m_pid = -1;
        m_status = got > 0 ? status : -1;
        return m_status;
    }

private:
    pid_t m_pid = -1;
    int m_out = -1;
    int m_status = -1;
};

// Turns the records of the child into a workbook, within the budget.
class RecordReader {
public:
    RecordReader(WorkbookBudget &budget) : m_budget(budget) {}

    // Takes the next bytes of output; raises WorkbookError on anything unexpected.
    void Feed(const char *data, std::size_t size)
    {
        m_in.append(data, size);
        std::size_t pos = 0;
        while (!m_done) {
            const std::size_t used = Parse(pos);
            if (used == 0)
                break;
            pos += used;
        }
        m_in.erase(0, pos);
        if (m_done && !m_in.empty())
            Garbage();
    }

    bool Done() const { return m_done; }
    const std::string &Failed() const { return m_failure; }

    std::unique_ptr<MemoryWorkbook> Take()
    {
        FlushSheet();
        return std::move(m_book);
    }

private:
    [[noreturn]] void Garbage() const
    {
        throw WorkbookError(
            vertaal("model", "Onverwachte uitvoer van de leesroutine voor xls-werkmappen"));
    }

    template <typename V> bool Get(std::size_t at, V &value) const
    {
        if (at + sizeof(V) > m_in.size())
            return false;
        std::memcpy(&value, m_in.data() + at, sizeof(V));
        return true;
    }

    void FlushSheet()
    {
        if (m_sheet > 0 && !m_cells.empty())
            m_book->SetCells(m_sheet, std::move(m_cells));
        m_cells.clear();
    }

    void AddCell(std::uint32_t row, std::uint32_t col, CellValue value)
    {
        if (m_sheet == 0 || row < 1 || row > static_cast<std::uint32_t>(kMaxWorkbookRows) ||
            col < 1 || col > static_cast<std::uint32_t>(kMaxWorkbookCols))
            Garbage();
        m_budget.AddCell(value);
        m_cells.push_back(
            PlacedCell{static_cast<int>(row), static_cast<int>(col), std::move(value)});
    }

    // Parses one record at the offset; the bytes it took, 0 when it is not complete yet.
    std::size_t Parse(std::size_t at)
    {
        if (!m_opened) {
            if (m_in.size() - at < proto::Opening.size())
                return 0;
            if (std::string_view(m_in).substr(at, proto::Opening.size()) != proto::Opening)
                Garbage();
            m_opened = true;
            return proto::Opening.size();
        }
        if (at >= m_in.size())
            return 0;
        const char tag = m_in[at];
        std::uint32_t a = 0;
        std::uint32_t b = 0;
        std::uint32_t length = 0;
        switch (tag) {
        case proto::SheetRecord: {
            if (!Get(at + 1, length))
                return 0;
            if (length > proto::MaxSheetName)
                Garbage();
            if (m_in.size() - at < 5 + length)
                return 0;
            FlushSheet();
            m_budget.AddSheet();
            m_budget.AddText(length);
            m_sheet = m_book->AddSheet(m_in.substr(at + 5, length));
            return 5 + length;
        }
        case proto::NumberRecord: {
            double value = 0.0;
            if (!Get(at + 1, a) || !Get(at + 5, b) || !Get(at + 9, value))
                return 0;
            AddCell(a, b, CellValue::MakeNumber(value));
            return 17;
        }
        case proto::TextRecord: {
            if (!Get(at + 1, a) || !Get(at + 5, b) || !Get(at + 9, length))
                return 0;
            if (length > proto::MaxText)
                Garbage();
            if (m_in.size() - at < 13 + length)
                return 0;
            AddCell(a, b, CellValue::MakeText(m_in.substr(at + 13, length)));
            return 13 + length;
        }
        case proto::ErrorRecord: {
            std::int32_t detail = 0;
            if (!Get(at + 1, a) || !Get(at + 5, detail))
                return 0;
            m_failure = FailureReason(static_cast<Failure>(a), detail);
            m_done = true;
            return 9;
        }
        case proto::EndRecord:
            m_done = true;
            return 1;
        default:
            Garbage();
        }
    }

    WorkbookBudget &m_budget;
    std::string m_in;
    bool m_opened = false;
    bool m_done = false;
    std::string m_failure;
    std::unique_ptr<MemoryWorkbook> m_book = std::make_unique<MemoryWorkbook>();
    int m_sheet = 0;
    std::vector<PlacedCell> m_cells;
};

// The reason of a child's end that was not a clean one.
std::string EndReason(int status)
{
    if (status >= 0 && WIFSIGNALED(status)) {
        const int sig = WTERMSIG(status);
        if (sig == SIGXCPU)
            return vertaal("model",
                           "De leesroutine voor xls-werkmappen gebruikte te veel rekentijd");
        return vertaal("model", "De leesroutine voor xls-werkmappen is vastgelopen") + " (" +
               vertaal("model", "signaal") + " " + std::to_string(sig) + ")";
    }
    if (status >= 0 && WIFEXITED(status))
        return vertaal("model", "De leesroutine voor xls-werkmappen is gestopt") + " (" +
               vertaal("model", "code") + " " + std::to_string(WEXITSTATUS(status)) + ")";
    return vertaal("model", "De leesroutine voor xls-werkmappen is gestopt");
}

std::unique_ptr<Workbook> ReadIsolated(const std::string &path, const WorkbookLimits &limits,
                                       const std::string &helper, WorkbookBudget &budget)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        throw WorkbookError(vertaal("model", "Bestand kan niet worden geopend"));
    budget.CheckFileSize(static_cast<std::uint64_t>(st.st_size));
    if (helper.empty() || !IsExecutable(helper))
        throw WorkbookError(vertaal("model", "De leesroutine voor xls-werkmappen ontbreekt") +
                            (helper.empty() ? std::string() : " (" + helper + ")"));

    Child child;
    if (!child.Start({helper, std::to_string(limits.ChildMemoryBytes),
                      std::to_string(limits.ChildCpuSeconds), path}))
        throw WorkbookError(
            vertaal("model", "De leesroutine voor xls-werkmappen kan niet worden gestart") + " (" +
            std::strerror(errno) + ")");

    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline =
        Clock::now() +
        std::chrono::seconds(limits.ChildWallSeconds > 0 ? limits.ChildWallSeconds : 1);
    RecordReader records(budget);
    std::uint64_t received = 0;
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            child.Kill();
            throw WorkbookError(vertaal("model", "Het lezen van de xls-werkmap duurde te lang"));
        }
        pollfd pfd{child.Output(), POLLIN, 0};
        const int ready = ::poll(&pfd, 1, static_cast<int>(std::min<long long>(left, 1000)));
        if (ready < 0 && errno != EINTR)
            throw WorkbookError(vertaal("model", "De leesroutine voor xls-werkmappen is gestopt"));
        if (ready <= 0)
            continue;
        const ssize_t n = ::read(child.Output(), buffer.data(), buffer.size());
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0)
            break; // the end of its output
        received += static_cast<std::uint64_t>(n);
        if (received > limits.ChildOutputBytes) {
            child.Kill();
            throw WorkbookError(vertaal("model", "De xls-werkmap levert te veel gegevens") + " (" +
                                vertaal("model", "meer dan") + " " +
                                std::to_string(limits.ChildOutputBytes >> 20) + " MiB)");
        }
        records.Feed(buffer.data(), static_cast<std::size_t>(n));
    }
    const int status = child.Wait();
    const bool cleanExit = status == -1 || (WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // A signal of a fault, not of a limit (SIGXCPU, SIGKILL), is a crash of the reader.
    if (status >= 0 && WIFSIGNALED(status) &&
        (WTERMSIG(status) == SIGSEGV || WTERMSIG(status) == SIGBUS || WTERMSIG(status) == SIGABRT ||
         WTERMSIG(status) == SIGILL || WTERMSIG(status) == SIGFPE || WTERMSIG(status) == SIGTRAP))
        throw WorkbookReaderCrash(EndReason(status));
    if (!records.Done() || !cleanExit)
        throw WorkbookError(EndReason(status));
    if (!records.Failed().empty())
        throw WorkbookError(records.Failed());
    return records.Take();
}

} // namespace

std::string XlsHelperPath()
{
    const std::string program = ProgramFile();
    const std::string folder = program.substr(0, program.rfind('/') + 1);
    std::vector<std::string> candidates;
    if (!folder.empty()) {
        candidates.push_back(folder + std::string(HelperName));
        candidates.push_back(folder + "../libexec/kelvo/" + std::string(HelperName));
    }
#if defined(KELVO_BUILD_DIR) && defined(KELVO_XLS_HELPER_BUILD_PATH)
    // A program run from the build folder uses the helper built beside it.
    if (program.starts_with(std::string(KELVO_BUILD_DIR) + "/"))
        candidates.emplace_back(KELVO_XLS_HELPER_BUILD_PATH);
#endif
    for (const std::string &candidate : candidates)
        if (IsExecutable(candidate))
            return candidate;
    return {};
}

WorkbookResult ReadXlsWorkbook(const std::string &path, const WorkbookLimits &limits,
                               const std::string &helper)
{
    return ReadWithinBudget(limits, [&](WorkbookBudget &budget) {
        return ReadIsolated(path, limits, helper.empty() ? XlsHelperPath() : helper, budget);
    });
}

} // namespace kelvo
