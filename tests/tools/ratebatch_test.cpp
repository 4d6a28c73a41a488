// The batch of kelvo-rate in the process: every location once and written in the order given on
// any number of threads, no location begun far ahead of the output, an error on the way that
// ends the run (never a wait for ever), a failed write that ends it, the progress line drawn a
// few times a second at most, and which entries of a folder are locations.

#include "driver_util.h"
#include "failingallocation.h"
#include "ratebatch.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <mutex>
#include <new>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace kelvo::ratebatch {
namespace {

namespace fs = std::filesystem;

std::vector<Entry> Numbered(std::size_t count)
{
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < count; ++i) {
        entries.push_back({std::to_string(i), {}});
    }
    return entries;
}

// The output of the run goes into a temporary file, read back at the end.
class RateBatchRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_file = std::tmpfile();
        ASSERT_NE(m_file, nullptr);
        driver::Output() = {m_file, "batch.out"};
    }
    void TearDown() override
    {
        driver::Output() = {};
        if (m_file != nullptr) {
            std::fclose(m_file);
            m_file = nullptr;
        }
    }
    // A new output file for another run.
    void Reopen()
    {
        TearDown();
        SetUp();
    }
    std::string Written()
    {
        std::fflush(m_file);
        std::rewind(m_file);
        std::string text;
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, m_file)) > 0;) {
            text.append(buffer, n);
        }
        return text;
    }

    std::FILE *m_file = nullptr;
};

// Each location writes its number; the output holds them in the order given, each once, on one
// thread and on several.
TEST_F(RateBatchRun, EveryLocationOnceInTheOrderGiven)
{
    const auto entries = Numbered(500);
    std::string expected;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        expected += (i > 0 ? "\n" : "") + std::string("==> ") + std::to_string(i) + " <==\n" +
                    std::to_string(i) + "\n";
    }
    for (const std::int32_t threads : {1, 3, 8}) {
        Reopen();
        std::atomic<int> calls{0};
        rateoutput::Writer writer(rateoutput::Format::Tsv, rateoutput::Calculation::Temperatures,
                                  "");
        const int status =
            ratebatch::Run(entries, Options{}, threads, writer, [&](const std::string &file) {
                ++calls;
                driver::Write(file + "\n");
                return file == "7" ? driver::ExitFailed : driver::ExitOk;
            });
        EXPECT_EQ(status, driver::ExitFailed) << threads << " threads";
        EXPECT_EQ(calls.load(), 500);
        EXPECT_EQ(Written(), expected) << threads << " threads";
    }
}

// Output that is read slowly must hold the calculation up instead of letting the results pile up
// in memory: while the first location is still being calculated, no location ResultsAhead past
// it begins. The first location waits until all those it allows have been calculated and then
// gives the others ample time to overreach; with the bound kept they never do, so the wait
// always runs out and the verdict does not depend on the machine's speed.
TEST_F(RateBatchRun, NoLocationBeginsFarAheadOfTheOutput)
{
    constexpr std::int32_t threads = 4;
    const std::size_t ahead = ResultsAhead(threads);
    const auto entries = Numbered(3 * ahead);
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t finishedBelowAhead = 0; // of the locations 1 .. ahead - 1
    bool overreached = false;           // a location at or past `ahead` began before the first
    bool firstDone = false;
    auto calculate = [&](const std::string &file) {
        const std::size_t index = std::stoul(file);
        std::unique_lock lock(mutex);
        if (index == 0) {
            changed.wait(lock, [&] { return finishedBelowAhead == ahead - 1; });
            changed.wait_for(lock, std::chrono::milliseconds(500), [&] { return overreached; });
            firstDone = true;
        } else if (index < ahead) {
            ++finishedBelowAhead;
        } else if (!firstDone) {
            overreached = true;
        }
        changed.notify_all();
        return 0;
    };
    rateoutput::Writer writer(rateoutput::Format::Json, rateoutput::Calculation::Temperatures, "");
    Options options;
    options.Structured = true;
    const int status = ratebatch::Run(entries, options, threads, writer, calculate);
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(overreached);
    EXPECT_NE(Written().find("\"" + std::to_string(3 * ahead - 1) + "\""), std::string::npos);
}

// An error while a location's results are made ready for the writing, outside its calculation
// (here memory running out as its text is made, on one thread and on several, with more
// locations than may be under way at once) ends the run with its message and status instead of
// leaving it waiting for ever; what was written before stands.
TEST_F(RateBatchRun, AnErrorHandingOverEndsTheRun)
{
    for (const std::int32_t threads : {1, 4}) {
        Reopen();
        const auto entries = Numbered(5 * ResultsAhead(static_cast<std::size_t>(threads)));
        Options options;
        rateoutput::Writer writer(rateoutput::Format::Tsv, rateoutput::Calculation::Temperatures,
                                  "");
        testing::internal::CaptureStderr();
        const int status =
            ratebatch::Run(entries, options, threads, writer, [](const std::string &file) {
                if (file != "70") {
                    driver::Write(file + "\n");
                    return driver::ExitOk;
                }
                // Longer than a string holds without memory of its own, so that copying it
                // into the location's text allocates: the first allocation after the
                // calculation has returned.
                driver::Write(file + " " + std::string(100, 'x') + "\n");
                testalloc::FailNextAllocationOnThisThread();
                return driver::ExitOk;
            });
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, driver::ExitBroken) << threads << " threads";
        EXPECT_NE(err.find("Onvoldoende geheugen: de run is afgebroken.\n"), std::string::npos)
            << err;
        const std::string out = Written();
        EXPECT_EQ(out.find("==> 70 <=="), std::string::npos);
        EXPECT_EQ(out.rfind("==> 0 <==\n0\n", 0), 0u) << out.substr(0, 100);
    }
}

// A write of the output that fails (a full device) ends the run at once, on one worker (which
// runs on the calling thread) and on several: the failure is passed on with the reason, and no
// further location is calculated for long.
TEST_F(RateBatchRun, AFailedWriteEndsTheRun)
{
    for (const std::int32_t threads : {1, 4}) {
        std::FILE *full = std::fopen("/dev/full", "wb");
        ASSERT_NE(full, nullptr);
        std::setvbuf(full, nullptr, _IONBF, 0);
        driver::Output() = {full, "/dev/full"};
        std::atomic<int> calls{0};
        rateoutput::Writer writer(rateoutput::Format::Csv, rateoutput::Calculation::Temperatures,
                                  "");
        Options options;
        options.Structured = true;
        try {
            ratebatch::Run(Numbered(10000), options, threads, writer, [&](const std::string &) {
                ++calls;
                return driver::ExitOk;
            });
            ADD_FAILURE() << "no failure, " << threads << " threads";
        } catch (const driver::WriteFailed &e) {
            EXPECT_STREQ(e.what(), "Fout bij schrijven naar /dev/full: No space left on device.");
        }
        EXPECT_LT(calls.load(), 1000) << threads << " threads";
        std::fclose(full);
    }
}

// The progress line is drawn again a few times a second at most, whatever the number of
// locations: with a clock that moves 1 ms at each look, 2,000 locations take some seconds and
// get about 4 lines a second, not one per location; messages are written above it.
TEST_F(RateBatchRun, ProgressIsDrawnAFewTimesASecond)
{
    auto now = std::make_shared<Clock::time_point>();
    Options options;
    options.Progress = true;
    options.NameMessages = true;
    options.Now = [now] { return *now += std::chrono::milliseconds(1); };
    rateoutput::Writer writer(rateoutput::Format::Tsv, rateoutput::Calculation::Temperatures, "");
    testing::internal::CaptureStderr();
    ratebatch::Run(Numbered(2000), options, 1, writer, [](const std::string &file) {
        if (file == "1000") {
            driver::Say("een melding");
        }
        return driver::ExitOk;
    });
    const std::string err = testing::internal::GetCapturedStderr();
    std::size_t lines = 0;
    for (std::size_t i = err.find("Berekend: "); i != std::string::npos;
         i = err.find("Berekend: ", i + 1)) {
        ++lines;
    }
    const double seconds = std::chrono::duration<double>(now->time_since_epoch()).count();
    EXPECT_GE(lines, 2u) << err;
    EXPECT_LE(static_cast<double>(lines), seconds / 0.25 + 3) << seconds << " s";
    EXPECT_NE(err.find("\r\033[K1000: een melding\n"), std::string::npos);
    EXPECT_EQ(err.substr(err.size() - 4), "\r\033[K");
}

TEST(RateBatchThreads, NoMoreThreadsThanLocations)
{
    struct Case {
        std::int32_t jobs;
        std::size_t count;
        std::int32_t threads;
    };
    for (const Case &c : {Case{1, 1000, 1}, Case{8, 1000, 8}, Case{8, 3, 3}, Case{8, 1, 1},
                          Case{8, 0, 1}, Case{0, 5, 1}, Case{1024, 2, 2}}) {
        EXPECT_EQ(ThreadsFor(c.jobs, c.count), c.threads) << c.jobs << " jobs, " << c.count;
    }
}

// A folder gives its location files sorted by the bytes of their names: not hidden ones,
// folders, FIFOs or other kinds, but a symbolic link that leads nowhere (reading it says so).
TEST(RateBatchLocations, AFolderGivesItsLocationFiles)
{
    const fs::path dir =
        fs::temp_directory_path() / ("kelvo_ratebatch_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "sub.kln");
    for (const char *name : {"b.kln", "A.KLN", "a.kln", ".hidden.kln", "notes.txt", "Z.kln"}) {
        std::FILE *f = std::fopen((dir / name).c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    fs::create_symlink(dir / "missing.kln", dir / "broken.kln");
    fs::create_symlink(dir / "loop.kln", dir / "loop.kln");
    ASSERT_EQ(::mkfifo((dir / "pipe.kln").c_str(), 0600), 0);

    const auto entries = ExpandLocations({dir.string()});
    std::vector<std::string> names;
    for (const Entry &entry : entries) {
        EXPECT_EQ(entry.Problem, "");
        names.push_back(fs::path(entry.File).filename().string());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"A.KLN", "Z.kln", "a.kln", "b.kln", "broken.kln",
                                               "loop.kln"}));

    const fs::path empty = dir / "sub.kln";
    const auto none = ExpandLocations({empty.string(), "x.kln"});
    ASSERT_EQ(none.size(), 2u);
    EXPECT_EQ(none[0].Problem, "Geen locatiebestanden (.kln) in " + empty.string() + ".");
    EXPECT_EQ(none[1].File, "x.kln");
    EXPECT_TRUE(NamesSeveral({dir.string()}));
    EXPECT_FALSE(NamesSeveral({"x.kln"}));
    fs::remove_all(dir);
}

// Many names of one folder (a shell's glob) are told apart from folders as each name alone is:
// files, folders (also one named *.kln), links to either, a link that leads nowhere, a name that
// is not there, the folder's own name with a trailing slash or a dot, the same name twice,
// another spelling of the folder, and names of another folder.
TEST(RateBatchLocations, ManyNamesOfOneFolderGiveWhatEachGivesAlone)
{
    const fs::path dir =
        fs::temp_directory_path() / ("kelvo_ratebatch_many_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "routes.kln");
    fs::create_directories(dir / "other");
    for (const fs::path &file : {dir / "routes.kln" / "r1.kln", dir / "other" / "o.kln"}) {
        std::FILE *f = std::fopen(file.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i) {
        const fs::path file = dir / ("loc" + std::to_string(i) + ".kln");
        std::FILE *f = std::fopen(file.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
        names.push_back(file.string());
    }
    fs::create_symlink(dir / "routes.kln", dir / "linked_folder");
    fs::create_symlink(dir / "loc1.kln", dir / "linked_file.kln");
    fs::create_symlink(dir / "missing.kln", dir / "broken.kln");
    const std::string d = dir.string();
    for (const std::string &name :
         {d + "/routes.kln", d + "/linked_folder", d + "/linked_file.kln", d + "/broken.kln",
          d + "/not_there.kln", d + "/routes.kln/", d + "/.", d + "/loc3.kln", d + "/other",
          d + "/./loc4.kln", d + "/other/o.kln", d + "/other/../loc5.kln"}) {
        names.insert(names.begin() + static_cast<std::ptrdiff_t>(names.size() / 2), name);
    }
    std::vector<Entry> expected;
    for (const std::string &name : names) {
        for (Entry &entry : ExpandLocations({name})) {
            expected.push_back(std::move(entry));
        }
    }
    const std::vector<Entry> entries = ExpandLocations(names);
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].File, expected[i].File) << i;
        EXPECT_EQ(entries[i].Problem, expected[i].Problem) << i;
    }
    // The folders among them were expanded: routes.kln (twice, once through the link and once
    // with a slash), the folder itself (".", its locations and the links to files) and other.
    EXPECT_GT(entries.size(), names.size());
    fs::remove_all(dir);
}

} // namespace
} // namespace kelvo::ratebatch
