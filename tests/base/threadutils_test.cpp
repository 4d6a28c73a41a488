#include "base/threadutils.h"
#include "safetynet.h"

#include <atomic>
#include <barrier>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace kelvo {
namespace {

using namespace std::chrono_literals;
using testutil::SafetyNet;
using testutil::SafetyNetMs;

TEST(PoolSizes, FollowTheDefaultMaximum)
{
    struct Case {
        int32_t defaultMax, sharedMin, sharedMax, smallMax;
    };
    const Case cases[] = {
        {8, 4, 8, 8}, {200, 100, 200, 10}, {1, 0, 1, 1}, {10, 5, 10, 10}, {11, 5, 11, 10}};
    for (const Case &c : cases) {
        const TPoolLimits shared = SharedPoolLimits(c.defaultMax);
        EXPECT_EQ(shared.MinWorkers, c.sharedMin);
        EXPECT_EQ(shared.MaxWorkers, c.sharedMax);
        EXPECT_EQ(SmallPoolMax(c.defaultMax), c.smallMax);
        const auto sharedPool = MakeSharedPool(c.defaultMax);
        EXPECT_EQ(sharedPool->MinWorkerThreads(), c.sharedMin);
        EXPECT_EQ(sharedPool->MaxWorkerThreads(), c.sharedMax);
        const auto smallPool = MakeSmallPool(c.defaultMax);
        EXPECT_EQ(smallPool->MaxWorkerThreads(), c.smallMax);
    }
}

TEST(PoolSizes, DefaultMaximumCanBeInjected)
{
    SetDefaultPoolMaxWorkerThreads(200);
    EXPECT_EQ(DefaultPoolMaxWorkerThreads(), 200);
    SetDefaultPoolMaxWorkerThreads(0);
    EXPECT_GE(DefaultPoolMaxWorkerThreads(), 1);
}

TEST(ThreadPool, LimitsAreChecked)
{
    TThreadPool pool;
    EXPECT_TRUE(pool.SetMaxWorkerThreads(4));
    EXPECT_TRUE(pool.SetMinWorkerThreads(2));
    EXPECT_FALSE(pool.SetMaxWorkerThreads(1)); // below the minimum
    EXPECT_FALSE(pool.SetMinWorkerThreads(5)); // above the maximum
    EXPECT_FALSE(pool.SetMaxWorkerThreads(0));
    EXPECT_EQ(pool.MaxWorkerThreads(), 4);
    EXPECT_EQ(pool.MinWorkerThreads(), 2);
}

TEST(ThreadPool, NeverRunsMoreWorkersThanItsMaximum)
{
    TThreadPool pool;
    pool.SetMaxWorkerThreads(3);
    std::atomic<int> running{0};
    std::atomic<int> peak{0};
    std::vector<ITask> tasks;
    for (int i = 0; i < 12; ++i)
        tasks.push_back(pool.CreateTask([&] {
            const int now = ++running;
            int p = peak.load();
            while (now > p && !peak.compare_exchange_weak(p, now)) {
            }
            std::this_thread::sleep_for(5ms);
            --running;
        }));
    for (auto &t : tasks)
        t->Start();
    TTask::WaitForAll(tasks);
    EXPECT_LE(pool.WorkerCount(), 3);
    EXPECT_LE(peak.load(), 3 + 1); // a waiter may run one queued task itself
    for (auto &t : tasks)
        EXPECT_EQ(t->Status(), TTaskStatus::Completed);
}

TEST(ThreadPool, ParallelForVisitsEveryIndexOnceAndPassesOnAnException)
{
    TThreadPool pool;
    pool.SetMaxWorkerThreads(4);
    std::vector<std::atomic<int>> seen(1000);
    pool.ParallelFor(0, 999, [&](int32_t i) { ++seen[static_cast<std::size_t>(i)]; });
    for (const auto &s : seen)
        EXPECT_EQ(s.load(), 1);
    pool.ParallelFor(5, 4, [&](int32_t) { FAIL(); });
    EXPECT_THROW(pool.ParallelFor(0, 99,
                                  [](int32_t i) {
                                      if (i == 42)
                                          throw std::runtime_error("42");
                                  }),
                 std::runtime_error);
}

TEST(ThreadPool, NestedParallelForOnAFullPoolDoesNotDeadlock)
{
    TThreadPool pool;
    pool.SetMaxWorkerThreads(2);
    std::atomic<int> sum{0};
    pool.ParallelFor(0, 3, [&](int32_t) { pool.ParallelFor(0, 9, [&](int32_t j) { sum += j; }); });
    EXPECT_EQ(sum.load(), 4 * 45);
}

TEST(ThreadPool, CancelBeforeRunningSkipsTheWork)
{
    TThreadPool pool;
    pool.SetMaxWorkerThreads(1);
    std::promise<void> release;
    auto blocker = pool.Run([f = release.get_future().share()] { f.wait(); });
    std::atomic<bool> ran{false};
    auto queued = pool.Run([&] { ran = true; });
    queued->Cancel();
    EXPECT_EQ(queued->Status(), TTaskStatus::Canceled);
    EXPECT_TRUE(queued->Wait(0));
    release.set_value();
    blocker->Wait();
    EXPECT_FALSE(ran.load());
}

TEST(ThreadUtils, OneInstanceForEveryThread)
{
    TThreadUtils::ReleaseInstance();
    std::vector<TThreadUtils *> seen(16);
    std::vector<TThreadPool *> shared(16), small(16);
    std::barrier sync(16);
    {
        std::vector<std::jthread> threads;
        for (int i = 0; i < 16; ++i)
            threads.emplace_back([&, i] {
                sync.arrive_and_wait();
                seen[static_cast<std::size_t>(i)] = TThreadUtils::GetInstance();
                shared[static_cast<std::size_t>(i)] = GetThreadPool();
                small[static_cast<std::size_t>(i)] = GetSmallThreadPool();
            });
    }
    EXPECT_EQ(std::set<TThreadUtils *>(seen.begin(), seen.end()).size(), 1u);
    EXPECT_EQ(std::set<TThreadPool *>(shared.begin(), shared.end()).size(), 1u);
    EXPECT_EQ(std::set<TThreadPool *>(small.begin(), small.end()).size(), 1u);
    EXPECT_NE(shared[0], small[0]);
    EXPECT_EQ(seen[0], TThreadUtils::GetInstance());

    TThreadPool *pool = GetThreadPool();
    TThreadUtils::ReleaseInstance();
    EXPECT_EQ(GetThreadPool(), pool); // the pools outlive the instance
    EXPECT_NE(TThreadUtils::GetInstance(), nullptr);
}

TEST(ThreadUtils, TheGlobalPoolsFollowTheSizingRules)
{
    const int32_t d = DefaultPoolMaxWorkerThreads();
    EXPECT_EQ(GetThreadPool()->MaxWorkerThreads(), SharedPoolLimits(d).MaxWorkers);
    EXPECT_EQ(GetThreadPool()->MinWorkerThreads(), SharedPoolLimits(d).MinWorkers);
    EXPECT_EQ(GetSmallThreadPool()->MaxWorkerThreads(), SmallPoolMax(d));
}

TEST(ThreadUtils, ExecuteInParallelWaitsForAll)
{
    TThreadUtils::ExecuteInParallel({}); // returns at once

    std::atomic<int> done{0};
    std::vector<std::function<void()>> work;
    for (int i = 0; i < 20; ++i)
        work.emplace_back([&] {
            std::this_thread::sleep_for(2ms);
            ++done;
        });
    TThreadUtils::ExecuteInParallel(work);
    EXPECT_EQ(done.load(), 20);
}

TEST(ThreadUtils, ExecuteInParallelPassesTheFirstExceptionAfterAllEnded)
{
    std::atomic<int> done{0};
    std::vector<std::function<void()>> work{
        [&] { ++done; },
        [] { throw std::invalid_argument("eerste"); },
        [&] {
            std::this_thread::sleep_for(20ms);
            ++done;
        },
        [] { throw std::runtime_error("tweede"); },
    };
    try {
        TThreadUtils::ExecuteInParallel(work);
        FAIL() << "no exception";
    } catch (const std::invalid_argument &e) {
        EXPECT_STREQ(e.what(), "eerste");
    }
    EXPECT_EQ(done.load(), 2);
}

TEST(ThreadUtils, AsyncWithCallbackRunsBothOnAWorkerAndSwallowsFailures)
{
    std::promise<std::thread::id> callbackThread;
    std::atomic<bool> taskRan{false};
    TThreadUtils::ExecuteAsyncWithCallback(
        [&] { taskRan = true; }, [&] { callbackThread.set_value(std::this_thread::get_id()); });
    auto f = callbackThread.get_future();
    ASSERT_EQ(f.wait_for(SafetyNet), std::future_status::ready);
    EXPECT_NE(f.get(), std::this_thread::get_id());
    EXPECT_TRUE(taskRan.load());

    // A raising task skips the callback; nothing reaches this thread.
    std::promise<void> raised;
    std::atomic<bool> callbackRan{false};
    TThreadUtils::ExecuteAsyncWithCallback(
        [&] {
            raised.set_value();
            throw std::runtime_error("weg");
        },
        [&] { callbackRan = true; });
    raised.get_future().wait();
    // Proof that the callback was skipped: later work on the same pool sees it still false.
    std::promise<bool> later;
    TThreadUtils::ExecuteAsyncWithCallback([&] { std::this_thread::sleep_for(20ms); },
                                           [&] { later.set_value(callbackRan.load()); });
    EXPECT_FALSE(later.get_future().get());

    // No callback given.
    std::promise<void> alone;
    TThreadUtils::ExecuteAsyncWithCallback([&] { alone.set_value(); }, nullptr);
    EXPECT_EQ(alone.get_future().wait_for(SafetyNet), std::future_status::ready);
}

TEST(ThreadUtils, ExecuteRepeatedlyRunsUntilCancelled)
{
    std::atomic<int> runs{0};
    ITask task = TThreadUtils::ExecuteRepeatedly([&] { ++runs; }, 1);
    while (runs.load() < 3)
        std::this_thread::sleep_for(1ms);
    task->Cancel();
    EXPECT_TRUE(task->Wait(SafetyNetMs));
    const int after = runs.load();
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(runs.load(), after);
    EXPECT_EQ(task->Status(), TTaskStatus::Canceled);
}

TEST(ThreadUtils, ALongSleepDoesNotDelayTheCancel)
{
    // A sleep far longer than the wait below: only the cancel can end it in time.
    std::atomic<int> runs{0};
    ITask task = TThreadUtils::ExecuteRepeatedly([&] { ++runs; }, 100 * SafetyNetMs);
    while (runs.load() < 1)
        std::this_thread::sleep_for(1ms);
    task->Cancel();
    EXPECT_TRUE(task->Wait(SafetyNetMs));
    EXPECT_EQ(runs.load(), 1);
}

TEST(ThreadUtils, ARaisingTaskEndsTheRepetitionQuietly)
{
    std::atomic<int> runs{0};
    ITask task = TThreadUtils::ExecuteRepeatedly(
        [&] {
            if (++runs == 2)
                throw std::runtime_error("stop");
        },
        1);
    EXPECT_NO_THROW(EXPECT_TRUE(task->Wait(SafetyNetMs)));
    EXPECT_EQ(runs.load(), 2);
    EXPECT_EQ(task->Status(), TTaskStatus::Completed);
}

TEST(ThreadPool, DestroyingAPoolStopsRepeatedWork)
{
    std::atomic<int> runs{0};
    ITask task;
    {
        TThreadPool pool;
        task = pool.Run([&] {
            TTask *self = TTask::CurrentTask();
            while (!self->SleepUnlessCancelled(1))
                ++runs;
        });
        while (runs.load() < 2)
            std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(task->Status(), TTaskStatus::Canceled);
}

} // namespace
} // namespace kelvo
