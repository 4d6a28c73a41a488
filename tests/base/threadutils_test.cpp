/*
 * Tests how the number of usable CPUs is found, how pool sizes follow from it, and how the pools
 * and the helpers built on them run, cancel and fail. The machine's limits become a count, the
 * count becomes the default maximum, and that sets the limits of the shared and the small pool.
 * The default maximum, the threads variable and the global pools belong to the whole process, so a
 * test that changes the default or the variable puts it back before it ends. Tests of running work
 * wait on counters, promises or barriers, and use short sleeps to make work overlap or to give a
 * wrong run time to show.
 */
#include "base/threadutils.h"
#include "safetynet.h"
#include "testfiles.h"

#include <atomic>
#include <barrier>
#include <chrono>
#include <cstdlib>
#include <filesystem>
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

// The shared pool's minimum is half the default, rounded down, and its maximum the default itself;
// the small pool stops at 10. So 11 gives 5 to 11 and 10, and 1 gives 0 to 1 and 1.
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
        // A pool refuses a limit that crosses its other limit, so the finished pools are asked as
        // well: right numbers from the rules do not prove that both setters took them.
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
    // Zero withdraws the value that was set, and the default is worked out again. Leaving 200 in
    // place would reach the later tests that compare the default with the variable or the CPU
    // count.
    SetDefaultPoolMaxWorkerThreads(0);
    EXPECT_GE(DefaultPoolMaxWorkerThreads(), 1);
}

TEST(CpuCount, TheAffinityAndTheQuotaBoundTheMachine)
{
    // The limits are Hardware, Affinity and Quota in that order, with 0 for one that is unknown or
    // absent. The count starts from the affinity, or from the hardware if that is 0, is cut to the
    // quota rounded up, and is then held between 1 and 1024: 4096 CPUs give 1024.
    struct Case {
        TCpuLimits limits;
        std::int32_t count;
    };
    const Case cases[] = {
        {{8, 8, 0.0}, 8},     // nothing limits the process
        {{8, 2, 0.0}, 2},     // taskset -c 0,1
        {{8, 1, 0.0}, 1},     // one allowed core
        {{8, 8, 2.0}, 2},     // a container of two CPUs
        {{8, 8, 1.5}, 2},     // a quota of one and a half CPU: rounded up
        {{8, 8, 0.2}, 1},     // a fifth of a CPU: still one thread
        {{8, 2, 4.0}, 2},     // the tighter of affinity and quota
        {{8, 0, 3.0}, 3},     // affinity unknown: the machine, cut to the quota
        {{0, 0, 0.0}, 1},     // nothing known: never below 1
        {{16, 12, 64.0}, 12}, // a quota above the CPUs changes nothing
        {{4096, 0, 0.0}, 1024},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(CpuCountOf(c.limits), c.count)
            << c.limits.Hardware << " " << c.limits.Affinity << " " << c.limits.Quota;
    }
}

// Zero means that the text gives no thread count. Spaces around the number are allowed, but a
// sign, a fraction or trailing letters spoil it. A number above 1024 is refused, not cut down as a
// CPU count is, and one too long for an integer gives 0 as well.
TEST(CpuCount, ThreadsVariableIsAWholeNumberInRange)
{
    struct Case {
        const char *value;
        std::int32_t threads;
    };
    const Case cases[] = {{nullptr, 0},
                          {"", 0},
                          {"4", 4},
                          {" 2 ", 2},
                          {"1024", 1024},
                          {"1025", 0},
                          {"0", 0},
                          {"-3", 0},
                          {"3x", 0},
                          {"2.5", 0},
                          {"abc", 0},
                          {"+5", 0},
                          {"99999999999999999999", 0}};
    for (const Case &c : cases) {
        EXPECT_EQ(ThreadCountOverride(c.value), c.threads) << (c.value ? c.value : "(null)");
    }
}

TEST(CpuCount, CgroupQuotaTexts)
{
    // The first number is the CPU time allowed in each period and the second the period, both in
    // microseconds: 200000 / 100000 is 2 CPUs. The result 0.0 stands for no limit and also for
    // text that cannot be used; a period of 0 ends there too and is not divided by.
    EXPECT_EQ(CgroupV2Quota("max 100000\n"), 0.0);
    EXPECT_EQ(CgroupV2Quota("200000 100000\n"), 2.0);
    EXPECT_EQ(CgroupV2Quota("150000 100000"), 1.5);
    EXPECT_EQ(CgroupV2Quota(""), 0.0);
    EXPECT_EQ(CgroupV2Quota("garbage"), 0.0);
    EXPECT_EQ(CgroupV2Quota("100000 0"), 0.0);
    // Version 1 keeps the two numbers in separate files and writes -1 for no limit, where version
    // 2 writes "max".
    EXPECT_EQ(CgroupV1Quota("-1\n", "100000\n"), 0.0);
    EXPECT_EQ(CgroupV1Quota("50000\n", "100000\n"), 0.5);
    EXPECT_EQ(CgroupV1Quota("400000", "100000"), 4.0);
    EXPECT_EQ(CgroupV1Quota("", ""), 0.0);
}

// A control group file system in a temporary folder, with the files a kernel would show.
class CgroupTree {
public:
    // The path has to be relative: joining an absolute one with operator/ would drop the temporary
    // folder and write to the real file system. Missing parent folders are made first, so a test
    // can name a deep group at once.
    void Write(const std::string &relative, const std::string &text)
    {
        const std::filesystem::path file = m_dir.Path() / relative;
        std::filesystem::create_directories(file.parent_path());
        testutil::WriteFile(file.string(), text);
    }
    std::string Root() const { return m_dir.Path().string(); }

private:
    testutil::TempDir m_dir;
};

// The path after "0::" is looked up under the root, and the lowest limit from the group up to the
// root counts. First only machine.slice has one, 300000 / 100000 = 3.0.
TEST(CpuCount, CgroupV2QuotaOfTheGroupAndItsAncestors)
{
    CgroupTree tree;
    tree.Write("cpu.max", "max 100000\n");
    tree.Write("machine.slice/cpu.max", "300000 100000\n");
    tree.Write("machine.slice/box/cpu.max", "max 100000\n");
    tree.Write("machine.slice/box/app/cpu.max", "max 100000\n");
    // The parent's limit holds for its children.
    EXPECT_EQ(CgroupCpuQuota(tree.Root(), "0::/machine.slice/box/app\n"), 3.0);
    // A tighter child wins.
    tree.Write("machine.slice/box/app/cpu.max", "120000 100000\n");
    // The group's own 1.2 is now below the 3.0 of machine.slice. Exact comparison works because
    // 120000 / 100000, rounded once, is the same double as the literal.
    EXPECT_EQ(CgroupCpuQuota(tree.Root(), "0::/machine.slice/box/app\n"), 1.2);
    // No limit anywhere, a group that does not exist, no membership at all.
    EXPECT_EQ(CgroupCpuQuota(tree.Root(), "0::/\n"), 0.0);
    EXPECT_EQ(CgroupCpuQuota(tree.Root(), "0::/elsewhere\n"), 0.0);
    EXPECT_EQ(CgroupCpuQuota(tree.Root(), ""), 0.0);
}

TEST(CpuCount, CgroupV1QuotaOfTheCpuHierarchy)
{
    CgroupTree tree;
    tree.Write("cpu,cpuacct/cpu.cfs_quota_us", "-1\n");
    tree.Write("cpu,cpuacct/cpu.cfs_period_us", "100000\n");
    tree.Write("cpu,cpuacct/docker/abc/cpu.cfs_quota_us", "200000\n");
    tree.Write("cpu,cpuacct/docker/abc/cpu.cfs_period_us", "100000\n");
    // Each line is an id, a list of controllers and a path. The line that lists cpu decides, and
    // its list is also the folder's name: cpu,cpuacct/docker/abc holds 200000 / 100000 = 2.0,
    // while the mount itself has no limit.
    const std::string memberships = "12:memory:/docker/abc\n"
                                    "4:cpu,cpuacct:/docker/abc\n"
                                    "0::/docker/abc\n";
    EXPECT_EQ(CgroupCpuQuota(tree.Root(), memberships), 2.0);
    // Inside the container its own group is the root of the mount: the path of the host is not
    // found there, and the quota of the mount itself holds.
    CgroupTree inside;
    inside.Write("cpu,cpuacct/cpu.cfs_quota_us", "150000\n");
    inside.Write("cpu,cpuacct/cpu.cfs_period_us", "100000\n");
    EXPECT_EQ(CgroupCpuQuota(inside.Root(), memberships), 1.5);
    // Separate mounts of cpu and cpuacct, without a quota.
    CgroupTree separate;
    separate.Write("cpu/cpu.cfs_quota_us", "-1\n");
    separate.Write("cpu/cpu.cfs_period_us", "100000\n");
    EXPECT_EQ(CgroupCpuQuota(separate.Root(), "2:cpuacct:/\n1:cpu:/\n0::/\n"), 0.0);
    // A memory group alone says nothing about CPUs.
    EXPECT_EQ(CgroupCpuQuota(tree.Root(), "12:memory:/docker/abc\n"), 0.0);
}

// This reads the real machine, so it can test bounds but no exact count. A running process has at
// least one CPU it may use, and a quota can lower the count below the affinity but not raise it.
TEST(CpuCount, TheProcessCountsAtLeastOneAllowedCpu)
{
    const TCpuLimits limits = ProcessCpuLimits();
    EXPECT_GE(limits.Affinity, 1);
    EXPECT_LE(limits.Affinity, std::max(limits.Hardware, limits.Affinity));
    EXPECT_GE(UsableCpuCount(), 1);
    EXPECT_LE(UsableCpuCount(), std::max(limits.Affinity, 1));
}

TEST(CpuCount, ThreadsVariableOverridesTheCount)
{
    const char *before = std::getenv(ThreadsVariable);
    // The text is copied because setenv may overwrite or free what getenv pointed to. After that
    // the pointer is used just to tell whether the variable was set, so an empty value is restored
    // as empty and an absent one is removed.
    const std::string saved = before ? before : "";
    ::setenv(ThreadsVariable, "3", 1);
    // This needs a default that no earlier test left set, since a set value would hide the
    // variable. The variable is read anew at each call: the same process sees 3 here and the
    // unusable text further down.
    EXPECT_EQ(DefaultPoolMaxWorkerThreads(), 3);
    EXPECT_EQ(MakeSharedPool(DefaultPoolMaxWorkerThreads())->MaxWorkerThreads(), 3);
    // A value set for the program goes before the variable.
    SetDefaultPoolMaxWorkerThreads(5);
    EXPECT_EQ(DefaultPoolMaxWorkerThreads(), 5);
    // The 5 has to be withdrawn first, or it would still win and the next check would say nothing
    // about the variable.
    SetDefaultPoolMaxWorkerThreads(0);
    // A value that is no thread count is passed over.
    ::setenv(ThreadsVariable, "zero", 1);
    EXPECT_EQ(DefaultPoolMaxWorkerThreads(), UsableCpuCount());
    if (before) {
        ::setenv(ThreadsVariable, saved.c_str(), 1);
    } else {
        ::unsetenv(ThreadsVariable);
    }
}

TEST(ThreadPool, LimitsAreChecked)
{
    TThreadPool pool;
    // The maximum is set before the minimum so that 2 is judged against 4 and not against the
    // pool's starting limits.
    EXPECT_TRUE(pool.SetMaxWorkerThreads(4));
    EXPECT_TRUE(pool.SetMinWorkerThreads(2));
    EXPECT_FALSE(pool.SetMaxWorkerThreads(1)); // below the minimum
    EXPECT_FALSE(pool.SetMinWorkerThreads(5)); // above the maximum
    EXPECT_FALSE(pool.SetMaxWorkerThreads(0));
    // A refused call returns false and changes nothing, so both limits still have the values
    // accepted first.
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
            // Raises peak to now if it is lower. When another task changes peak in between, the
            // exchange fails and loads the new value into p, and the loop tries again or stops
            // once p has reached now. With now = 3 and peak going from 1 to 2, the second try
            // writes 3.
            int p = peak.load();
            while (now > p && !peak.compare_exchange_weak(p, now)) {
            }
            // The pause makes tasks overlap. Without it one worker could finish them one after
            // another, and a low peak would prove nothing about the limit.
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

// The shared pools are never destroyed, so nobody joins a worker that retires after its idle
// time: it must let go of its thread itself, or the thread sanitizer reports it as leaked when
// the program ends. Takes the idle time of the pool (10 s).
TEST(ThreadPool, AWorkerThatRetiresInAPoolThatLivesOnIsNotLeaked)
{
    static TThreadPool *const lasting = new TThreadPool; // as the shared pools, never freed
    lasting->SetMaxWorkerThreads(2);
    // Neither task can end before both have arrived, so two threads are needed at once. The thread
    // in WaitForAll may run one of them itself; the other then needs a worker, so at least one
    // worker exists to retire.
    std::barrier both(2);
    ITask a = lasting->Run([&] { both.arrive_and_wait(); });
    ITask b = lasting->Run([&] { both.arrive_and_wait(); });
    TTask::WaitForAll(std::vector<ITask>{a, b});
    // The limit is well above the idle time, to allow for a slow machine. The loop ends as soon as
    // the count is 0, and the check after it tells that from running out of time.
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (lasting->WorkerCount() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(100ms);
    EXPECT_EQ(lasting->WorkerCount(), 0);
}

TEST(ThreadPool, ParallelForVisitsEveryIndexOnceAndPassesOnAnException)
{
    TThreadPool pool;
    pool.SetMaxWorkerThreads(4);
    std::vector<std::atomic<int>> seen(1000);
    // Both bounds are included, so 0 to 999 fills all 1000 counters. A count of 0 shows a skipped
    // index and 2 a repeated one. An upper bound below the lower one, as in 5 to 4, is an empty
    // range and runs nothing.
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
    // The outer bodies can hold both workers while each waits for its own inner loop. If waiting
    // merely blocked, nobody would be left to run the inner indices; the waiting threads have to
    // help. Each inner loop adds 0 + 1 + ... + 9 = 45, four times over.
    pool.ParallelFor(0, 3, [&](int32_t) { pool.ParallelFor(0, 9, [&](int32_t j) { sum += j; }); });
    EXPECT_EQ(sum.load(), 4 * 45);
}

TEST(ThreadPool, CancelBeforeRunningSkipsTheWork)
{
    TThreadPool pool;
    pool.SetMaxWorkerThreads(1);
    std::promise<void> release;
    // Holds the one worker until the promise is set, so the next task stays in the queue and can
    // be cancelled before it starts. The shared future can be copied, and so can the lambda that
    // holds it.
    auto blocker = pool.Run([f = release.get_future().share()] { f.wait(); });
    std::atomic<bool> ran{false};
    auto queued = pool.Run([&] { ran = true; });
    queued->Cancel();
    EXPECT_EQ(queued->Status(), TTaskStatus::Canceled);
    // A cancelled task counts as ended at once, so a wait of 0 ms succeeds although the worker is
    // still held. This is checked before the release, after which the worker would be free.
    EXPECT_TRUE(queued->Wait(0));
    release.set_value();
    blocker->Wait();
    EXPECT_FALSE(ran.load());
}

TEST(ThreadUtils, OneInstanceForEveryThread)
{
    // Drops an instance left by earlier use, so that the sixteen threads compete to make the new
    // one. The barrier lets them go together, which gives a double creation the best chance to
    // show.
    TThreadUtils::ReleaseInstance();
    std::vector<TThreadUtils *> seen(16);
    std::vector<TThreadPool *> shared(16), small(16);
    std::barrier sync(16);
    {
        // Leaving this block joins the threads, so the vectors are complete when they are read.
        // Each thread writes its own index, which needs no lock.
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
    // The default has to be the same now as when the global pools got their sizes, which is why
    // the tests that change it or the variable restore it.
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
    // Read directly after the call with no further wait: returning before the last sleeping item
    // had finished would leave the count below 20.
    EXPECT_EQ(done.load(), 20);
}

TEST(ThreadUtils, ExecuteInParallelPassesTheFirstExceptionAfterAllEnded)
{
    std::atomic<int> done{0};
    // The second and fourth items both throw without delay and may run at the same time, so
    // "eerste" has to win by its place in the list, not by the clock. The slow third item shows
    // whether the exception is held back until the rest has ended: done is then 2.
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
    // ASSERT, because the get below would block for good if the callback never came. Once the
    // future is ready, the task has run too, since the callback follows it.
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
    // This shows that the task has started, not that its exception has been dealt with. The later
    // task therefore sleeps 20 ms before its callback reads the flag, which gives a wrongly run
    // callback time to set it.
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
    // The count is taken after the wait, because a run already under way at the cancel may still
    // add one. The next 20 ms would hold many runs at an interval of 1 ms.
    const int after = runs.load();
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(runs.load(), after);
    EXPECT_EQ(task->Status(), TTaskStatus::Canceled);
}

TEST(ThreadUtils, ALongSleepDoesNotDelayTheCancel)
{
    // A sleep far longer than the wait below: only the cancel can end it in time.
    std::atomic<int> runs{0};
    // The interval is a hundred times the time allowed to the wait, and a second run could begin
    // only after it, so runs stays at exactly 1.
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
            // The count goes up before the throw, so the failing run is included and 2 is the
            // final value.
            if (++runs == 2)
                throw std::runtime_error("stop");
        },
        1);
    // The helper keeps the exception to itself, so Wait has nothing to pass on and the status is
    // Completed; a repetition ended by Cancel shows Canceled.
    EXPECT_NO_THROW(EXPECT_TRUE(task->Wait(SafetyNetMs)));
    EXPECT_EQ(runs.load(), 2);
    EXPECT_EQ(task->Status(), TTaskStatus::Completed);
}

TEST(ThreadPool, DestroyingAPoolStopsRepeatedWork)
{
    // The counter and the task handle are declared outside the block, so they outlive the pool:
    // its last runs can still count, and the status can be read after it is gone.
    std::atomic<int> runs{0};
    ITask task;
    {
        TThreadPool pool;
        task = pool.Run([&] {
            // The body asks for its own task here because the outer variable is assigned only when
            // Run returns, and by then the body may already be running. SleepUnlessCancelled
            // returns true on a cancel, which is the loop's one way out, so the pool's destructor
            // has to cancel the task.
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
