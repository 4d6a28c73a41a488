// The threads of a kelvo-rate batch: started before the work is known, each sets itself up
// once, every location is calculated exactly once, and a failure is passed on.

#include "ratebatch.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <string>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace kelvo::ratebatch {
namespace {

TEST(RateBatchWorkers, EveryIndexOnceOnThePreparedThreadsAndTheCaller)
{
    for (const std::int32_t threads : {0, 1, 3, 7, 20}) {
        std::atomic<int> prepared{0};
        std::mutex mutex;
        std::set<std::thread::id> preparedOn;
        std::set<std::thread::id> workedOn;
        std::vector<std::atomic<int>> calls(500);
        {
            Workers workers(threads, [&] {
                ++prepared;
                std::lock_guard lock(mutex);
                preparedOn.insert(std::this_thread::get_id());
            });
            workers.Run(calls.size(), [&](std::size_t i) {
                ++calls[i];
                std::lock_guard lock(mutex);
                workedOn.insert(std::this_thread::get_id());
            });
            // Run returns when the threads have ended: each set itself up once.
            EXPECT_EQ(prepared.load(), threads);
        }
        for (std::size_t i = 0; i < calls.size(); ++i) {
            ASSERT_EQ(calls[i].load(), 1) << "index " << i << ", " << threads << " threads";
        }
        EXPECT_EQ(preparedOn.size(), static_cast<std::size_t>(threads));
        EXPECT_EQ(preparedOn.count(std::this_thread::get_id()), 0u);
        EXPECT_LE(workedOn.size(), static_cast<std::size_t>(threads) + 1);
        // The caller works too (with no threads beside it, alone).
        if (threads == 0) {
            EXPECT_EQ(workedOn, std::set<std::thread::id>{std::this_thread::get_id()});
        }
    }
}

TEST(RateBatchWorkers, TheFirstFailureIsPassedOnAndTheCallsNotBegunAreSkipped)
{
    std::vector<std::size_t> done;
    Workers alone(0, {});
    EXPECT_THROW(alone.Run(100,
                           [&](std::size_t i) {
                               done.push_back(i);
                               if (i == 3) {
                                   throw std::runtime_error("location 3");
                               }
                           }),
                 std::runtime_error);
    EXPECT_EQ(done, (std::vector<std::size_t>{0, 1, 2, 3}));

    std::atomic<int> calls{0};
    Workers several(4, {});
    try {
        several.Run(10000, [&](std::size_t i) {
            ++calls;
            if (i == 0) {
                throw std::runtime_error("location 0");
            }
        });
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "location 0");
    }
    EXPECT_LT(calls.load(), 10000);
}

TEST(RateBatchWorkers, ThreadsThatGetNoWorkEndWithTheirOwner)
{
    // Prepared and never given work (the arguments turned out wrong): destroying them ends them.
    std::atomic<int> prepared{0};
    {
        Workers workers(6, [&] { ++prepared; });
    }
    EXPECT_EQ(prepared.load(), 6);
    // Work that fails to prepare is set up again by the work itself: no failure.
    Workers failing(2, [] { throw std::runtime_error("no memory"); });
    std::atomic<int> calls{0};
    failing.Run(10, [&](std::size_t) { ++calls; });
    EXPECT_EQ(calls.load(), 10);
}

struct Beside {
    std::int32_t jobs;
    std::size_t count;
    std::int32_t threads;
};

TEST(RateBatchWorkers, NoMoreThreadsThanLocations)
{
    for (const Beside &b :
         {Beside{1, 1000, 0}, Beside{8, 1000, 7}, Beside{8, 3, 2}, Beside{8, 1, 0}, Beside{8, 0, 0},
          Beside{0, 5, 0}, Beside{1024, 2, 1}}) {
        EXPECT_EQ(ThreadsBeside(b.jobs, b.count), b.threads) << b.jobs << " jobs, " << b.count;
    }
}


// Output that is read slowly must hold the calculation up instead of letting the results pile up
// in memory: while the first location is still being calculated, no thread begins one more
// than ResultsAhead past it. The first location waits until all those it allows have been
// calculated and then gives the others ample time to overreach; with the bound kept they never
// do, so the wait always runs out and the verdict does not depend on the machine's speed.
TEST(RateBatchRun, NoLocationBeginsFarAheadOfTheOutput)
{
    constexpr std::int32_t threads = 4;
    const std::size_t ahead = ResultsAhead(threads + 1);
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < 3 * ahead; ++i) {
        entries.push_back({std::to_string(i), {}});
    }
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
    Workers workers(threads, {});
    ASSERT_EQ(workers.Count(), static_cast<std::size_t>(threads) + 1);
    rateoutput::Writer writer(rateoutput::Format::Json, rateoutput::Calculation::Temperatures, "");
    testing::internal::CaptureStdout();
    const int status = ratebatch::Run(entries, Options{true, false, false}, workers, writer, calculate);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(overreached);
    EXPECT_NE(out.find("\"" + std::to_string(3 * ahead - 1) + "\""), std::string::npos);
}

} // namespace
} // namespace kelvo::ratebatch
