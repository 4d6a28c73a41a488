#include "base/fileutils.h"
#include "base/localesettings.h"
#include "testfiles.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <new>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace kelvo {
namespace {

using testutil::TempDir;

TEST(FileUtils, WebAddressesAreKnownByTheirScheme)
{
    EXPECT_TRUE(IsUrl("http://host/Kabels.xlsx"));
    EXPECT_TRUE(IsUrl("https:x"));
    EXPECT_TRUE(IsUrl("ftp://host/a"));
    EXPECT_FALSE(IsUrl("HTTP://host/Kabels.xlsx"));
    EXPECT_FALSE(IsUrl("/srv/http:/Kabels.xlsx"));
    EXPECT_FALSE(IsUrl("file:///tmp/Kabels.xlsx"));
    EXPECT_FALSE(IsUrl(""));
}

TEST(FileUtils, IncludeTrailingDelimiterAddsOneSlash)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"/home/user", "/home/user/"},
        {"/home/user/", "/home/user/"},
        {"/", "/"},
        {"http://host/lib", "http://host/lib/"},
        {"http://host/lib/", "http://host/lib/"},
        {"relative", "relative/"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(IncludeTrailingDelimiter(in), out) << in;
}

TEST(FileUtils, ExtractFileNameOrUrlTakesTheLastPart)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"http://host/lib/Kabels.xlsx", "Kabels.xlsx"},
        {"http://host/lib/", ""},
        {"https:Kabels.xlsx", "https:Kabels.xlsx"},
        {"/home/user/Kabels.xls", "Kabels.xls"},
        {"Kabels.xls", "Kabels.xls"},
        {"/home/user/", ""},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(ExtractFileNameOrUrl(in), out) << in;
}

TEST(FileUtils, ShownNameShowsControlCharactersAsQuestionMarks)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"noord\nzuid.kln", "noord?zuid.kln"},
        {"a\r\n\tb.kln", "a???b.kln"},
        {std::string("nul\0.kln", 8), "nul?.kln"},
        {"us\x1f~.kln", "us?~.kln"}, // the ends of C0 and of ASCII
        {"del\x7f.kln", "del?.kln"},
        {"c1\xc2\x85.kln", "c1?.kln"},            // NEL, a line break of its own
        {"pad\xc2\x80.kln", "pad?.kln"},          // U+0080, the first C1 character
        {"apc\xc2\x9f.kln", "apc?.kln"},          // U+009F, the last
        {"nbsp\xc2\xa0.kln", "nbsp\xc2\xa0.kln"}, // U+00A0 just after them stays
        {"tracé €.kln", "tracé €.kln"},           // letters and signs stay
        {"\xc2\xa0\xc2\x7f", "\xc2\xa0\xc2?"},    // no C1 character: kept but for DEL
        {"", ""},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(ShownName(in), out) << in;
}

void SetModificationTime(const std::string &path, time_t seconds)
{
    timeval times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimes(path.c_str(), times), 0);
}

TEST(FileUtils, FileSizeAndSameFile)
{
    TempDir dir;
    std::filesystem::create_directories(dir.Path() / "a");
    std::filesystem::create_directories(dir.Path() / "b");
    std::string a = dir.File("a/Kabels.xlsx");
    std::string b = dir.File("b/Kabels.xlsx");
    std::string other = dir.File("b/Andere.xlsx");
    testutil::WriteFile(a, "12345");
    testutil::WriteFile(b, "12345");
    testutil::WriteFile(other, "12345");
    SetModificationTime(a, 1600000000);
    SetModificationTime(b, 1600000000);
    SetModificationTime(other, 1600000000);

    EXPECT_EQ(FileSizeOf(a), 5);
    EXPECT_EQ(FileSizeOf(dir.File("missing")), 0);
    EXPECT_EQ(FileSizeOf(dir.Path().string()), 0);

    EXPECT_TRUE(IsSameFile(a, a));
    EXPECT_TRUE(IsSameFile("/no/such/File", "/no/such/File")); // names alone decide
    EXPECT_TRUE(IsSameFile(a, b));                             // copies: name, time and size
    EXPECT_FALSE(IsSameFile(a, other));                        // another name
    EXPECT_FALSE(IsSameFile(a, ""));
    EXPECT_FALSE(IsSameFile("", ""));
    EXPECT_FALSE(IsSameFile(a, dir.File("c/Kabels.xlsx"))); // one missing
    // Names are case-sensitive.
    EXPECT_FALSE(IsSameFile("/no/such/File", "/no/such/file"));

    SetModificationTime(b, 1600000002);
    EXPECT_FALSE(IsSameFile(a, b));
    SetModificationTime(b, 1600000000);
    testutil::WriteFile(b, "123456");
    SetModificationTime(b, 1600000000);
    EXPECT_FALSE(IsSameFile(a, b));
}

TEST(FileUtils, ReadWholeFileTellsMissingFromUnreadableAndKeepsToItsLimit)
{
    TempDir dir;
    const std::string file = dir.File("groot.kln");
    std::string content(200000, 'k');
    content[123456] = '\0';
    testutil::WriteFile(file, content);

    std::string bytes = "voor";
    ASSERT_EQ(ReadWholeFile(file, bytes), FileRead::Ok);
    EXPECT_EQ(bytes, "voor" + content); // appended, binary bytes kept
    bytes.clear();
    EXPECT_EQ(ReadWholeFile(file, bytes, content.size()), FileRead::Ok);
    EXPECT_EQ(bytes.size(), content.size());

    const struct {
        std::string name;
        std::uintmax_t limit;
        FileRead expected;
    } cases[] = {
        {file, content.size() - 1, FileRead::Unreadable}, // beyond the limit
        {dir.File("missing.kln"), UINTMAX_MAX, FileRead::Missing},
        {file + "/below", UINTMAX_MAX, FileRead::Missing},        // a name below a file
        {dir.Path().string(), UINTMAX_MAX, FileRead::Unreadable}, // a folder
    };
    for (const auto &c : cases) {
        std::string none;
        EXPECT_EQ(ReadWholeFile(c.name, none, c.limit), c.expected) << c.name;
        EXPECT_TRUE(none.empty()) << c.name;
    }
}

// An input with a limit: a regular file at the limit is read, one byte more is refused by its
// size before anything is read; a pipe is read up to the limit and refused one byte beyond it,
// however long it goes on, its size told as one more than the limit. The bytes given before stay.
TEST(FileUtils, ReadLimitedInputRefusesWhatPassesTheLimit)
{
    TempDir dir;
    const std::string file = dir.File("profiel.txt");
    const std::string content(1000, '5');
    testutil::WriteFile(file, content);
    struct Case {
        const char *what;
        std::string name;
        std::uintmax_t limit;
        InputRead expected;
        std::uintmax_t size;
    };
    const std::string fifo = dir.File("pijp");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const Case cases[] = {
        {"a file at the limit", file, 1000, InputRead::Ok, 1000},
        {"a file beyond it", file, 999, InputRead::TooLarge, 1000},
        {"a missing file", dir.File("weg.txt"), 10, InputRead::Missing, 0},
        {"a folder", dir.Path().string(), 10, InputRead::Unreadable, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = "voor";
        std::uintmax_t size = 0;
        EXPECT_EQ(ReadLimitedInput(c.name, bytes, c.limit, &size), c.expected);
        EXPECT_EQ(size, c.size);
        EXPECT_EQ(bytes, c.expected == InputRead::Ok ? "voor" + content : std::string("voor"));
    }
    // A pipe of 300 kB, written while it is read: at its limit and beyond.
    for (const std::uintmax_t limit : {std::uintmax_t{300000}, std::uintmax_t{299999}}) {
        SCOPED_TRACE(limit);
        const std::string piped(300000, 'p');
        std::thread writer([&] {
            std::ofstream out(fifo, std::ios::binary);
            out << piped;
        });
        std::string bytes;
        std::uintmax_t size = 0;
        const InputRead read = ReadLimitedInput(fifo, bytes, limit, &size);
        writer.join();
        if (limit == piped.size()) {
            EXPECT_EQ(read, InputRead::Ok);
            EXPECT_EQ(bytes, piped);
        } else {
            EXPECT_EQ(read, InputRead::TooLarge);
            EXPECT_EQ(size, limit + 1);
            EXPECT_TRUE(bytes.empty());
        }
    }
    EXPECT_EQ(MebibyteText(0), "0 MiB");
    EXPECT_EQ(MebibyteText(1), "1 MiB");
    EXPECT_EQ(MebibyteText(std::uintmax_t{3} << 30), "3072 MiB");
    EXPECT_EQ(MebibyteText((std::uintmax_t{1} << 20) + 1), "2 MiB");
}

// An endless stream is refused one byte past its limit with no more memory than the limit and
// a little: in a child whose address space allows the limit and 24 MiB more, a limit of 64 MiB on
// /dev/zero is refused as too large, where a buffer that doubles would need twice the limit.
TEST(FileUtils, AnEndlessStreamIsRefusedWithinTheMemoryOfItsLimit)
{
    constexpr std::uintmax_t Limit = std::uintmax_t{64} << 20;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::ifstream statm("/proc/self/statm");
        unsigned long pages = 0;
        statm >> pages;
        const rlim_t now =
            static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
        const rlimit limit{now + Limit + (24u << 20), now + Limit + (24u << 20)};
        if (pages == 0 || ::setrlimit(RLIMIT_AS, &limit) != 0) {
            ::_exit(4);
        }
        try {
            std::string bytes = "kop";
            std::uintmax_t size = 0;
            const InputRead read = ReadLimitedInput("/dev/zero", bytes, Limit, &size);
            ::_exit(read == InputRead::TooLarge && bytes == "kop" && size == Limit + 1 ? 0 : 2);
        } catch (const std::bad_alloc &) {
            ::_exit(3);
        }
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    // 2: not refused as too large; 3: out of memory; 4: no limit could be set.
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Reading a buffer full: up to its size or the end, through reads a signal breaks, with every
// byte counted also when a read fails.
TEST(FileUtils, ReadUpToFillsTheBufferThroughSignalsAndTellsTheEnd)
{
    struct sigaction quiet {};
    quiet.sa_handler = [](int) {};
    ::sigemptyset(&quiet.sa_mask);
    quiet.sa_flags = 0; // no restart: a blocked read returns EINTR
    struct sigaction before {};
    ASSERT_EQ(::sigaction(SIGUSR2, &quiet, &before), 0);
    for (const std::size_t size : {std::size_t{3}, std::size_t{5}, std::size_t{9}}) {
        SCOPED_TRACE(size);
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        const pthread_t reader = ::pthread_self();
        std::thread writer([&] {
            for (int i = 0; i < 5; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                ::pthread_kill(reader, SIGUSR2);
            }
            EXPECT_EQ(::write(ends[1], "kabel", 5), 5);
            ::close(ends[1]);
        });
        char buffer[9] = {};
        std::size_t got = 0;
        bool ended = false;
        const bool ok = ReadUpTo(ends[0], buffer, size, got, ended);
        writer.join();
        ::close(ends[0]);
        EXPECT_TRUE(ok);
        EXPECT_EQ(got, std::min<std::size_t>(size, 5));
        EXPECT_EQ(std::string(buffer, got), std::string("kabel").substr(0, got));
        EXPECT_EQ(ended, size > 5);
    }
    ASSERT_EQ(::sigaction(SIGUSR2, &before, nullptr), 0);

    // Bytes already there are kept; a descriptor that cannot be read fails.
    char buffer[4] = {'a', 'b', 0, 0};
    std::size_t got = 2;
    bool ended = false;
    EXPECT_FALSE(ReadUpTo(-1, buffer, sizeof buffer, got, ended));
    EXPECT_EQ(got, 2u);
    EXPECT_FALSE(ended);
}

TEST(FileUtils, SwapDateDayMonthExchangesDayAndMonthOfAFullDate)
{
    ScopedLocaleSettings locale(LocaleSettings{'.', '-', ':', "dd-mm-yyyy"});
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"13-05-2020", "05-13-2020"},
        {"13-05-2020 8:30", "05-13-2020 8:30"},
        {"13-05-2020 18:30:15", "05-13-2020 18:30:15"},
        {"13-05-2020  8:30", "05-13-2020  8:30"},
        {"1-5-2020", "5-1-2020"},
        {"13-5-2020", "5-13-2020"},
        {"1-12-2020", "12-1-2020"},
        {"5-13-2020", "5-13-2020"},     // month 13
        {"13-05-1899", "13-05-1899"},   // year out of range
        {"13-05-20", "13-05-20"},       // two-digit year
        {"32-05-2020", "32-05-2020"},   // day 32
        {"13-05-2020x", "13-05-2020x"}, // more than a date
        {"13-05-2020 8:30:15:1", "13-05-2020 8:30:15:1"},
        {"13-05-2020 8", "13-05-2020 8"}, // no time separator: only the bare date fits
        {"13/05/2020", "13/05/2020"},     // another separator
        {"a-b", "a-b"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(SwapDateDayMonth(in), out) << in;

    ScopedLocaleSettings slashes(LocaleSettings{',', '/', '.', "dd/mm/yyyy"});
    EXPECT_EQ(SwapDateDayMonth("13/05/2020 8.30"), "05/13/2020 8.30");
}

TEST(FileUtils, ExpandEnvVarsReplacesUpToTenNames)
{
    ::setenv("KELVO_T_DIR", "/srv/lib", 1);
    ::setenv("KELVO_T_X", "x", 1);
    ::unsetenv("KELVO_T_NONE");
    for (int i = 0; i < 11; ++i)
        ::setenv(("KELVO_T_" + std::to_string(i)).c_str(), std::to_string(i).c_str(), 1);

    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/no/percent", "/no/percent"},
        {"%KELVO_T_DIR%/Kabels.xlsx", "/srv/lib/Kabels.xlsx"},
        {"%kelvo_t_dir%/a", "/a"}, // the environment's names are case-sensitive
        {"%KELVO_T_NONE%/a", "/a"},
        {"a%%b", "ab"},
        {"%KELVO_T_X%-%KELVO_T_X%", "x-x"},
        {"100% sure", "100% sure"},
        {"%KELVO_T_0%%KELVO_T_1%%KELVO_T_2%%KELVO_T_3%%KELVO_T_4%%KELVO_T_5%%KELVO_T_6%"
         "%KELVO_T_7%%KELVO_T_8%%KELVO_T_9%%KELVO_T_10%",
         "0123456789%KELVO_T_10%"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(ExpandEnvVars(in), out) << in;
}

// A taken name gets the first free number before its extension; whatever holds the name takes
// it: a file, a folder, a link that points nowhere.
TEST(FileUtils, FreeFileNameNumbersATakenName)
{
    testutil::TempDir dir;
    const auto file = [&](const std::string &name) { testutil::WriteFile(dir.File(name), "x"); };
    file("Rapport 20240102_030405.docx");
    file("Rapport 20240102_030405 (2).docx");
    file("Kabels");
    file(".verborgen");
    std::filesystem::create_directory(dir.File("map.xlsx"));
    std::filesystem::create_symlink(dir.File("nergens"), dir.File("link.xlsx"));
    std::filesystem::create_directory(dir.File("a.b"));
    file("a.b/c");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"vrij.docx", "vrij.docx"},
        {"Rapport 20240102_030405.docx", "Rapport 20240102_030405 (3).docx"},
        {"Rapport 20240102_030405 (2).docx", "Rapport 20240102_030405 (2) (2).docx"},
        {"Kabels", "Kabels (2)"},
        {".verborgen", ".verborgen (2)"},
        {"map.xlsx", "map (2).xlsx"},
        {"link.xlsx", "link (2).xlsx"},
        {"a.b/c", "a.b/c (2)"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(FreeFileName(dir.File(in)), dir.File(out)) << in;
}

} // namespace
} // namespace kelvo
