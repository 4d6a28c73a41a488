#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace kelvo {

class TThreadPool;

enum class TTaskStatus : std::uint8_t {
    Created,
    WaitingToRun,
    Running,
    Completed,
    Canceled,
    Exception
};

// A unit of work on a thread pool. A task is made on a pool, started once, and can be waited
// for, cancelled and asked for its status, also from inside its own work (CurrentTask()).
class TTask : public std::enable_shared_from_this<TTask> {
public:
    TTaskStatus Status() const { return m_status.load(); }
    // Queues the task on its pool; a task is started only once.
    void Start();
    // Asks the task to stop: a task not yet running will not run; a running one sees the
    // status Canceled and ends when its work looks at it.
    void Cancel();
    // Waits until the task has ended (or was cancelled before it ran); without a timeout a
    // task still waiting for a worker is run on the calling thread instead. Passes on an
    // exception the work raised. False when the timeout (milliseconds, negative = none) ran
    // out first.
    bool Wait(std::int32_t timeoutMillis = -1);
    // Waits for every task; afterwards passes on the first exception in the order given.
    static void WaitForAll(std::span<const std::shared_ptr<TTask>> tasks);
    // The task whose work runs on this thread, or null.
    static TTask *CurrentTask();
    // Sleeps the given milliseconds, returning early when the task is cancelled; true when
    // the task is cancelled.
    bool SleepUnlessCancelled(std::int32_t millis);

    TTask(TThreadPool *pool, std::function<void()> work);

private:
    friend class TThreadPool;
    void Execute();
    void MarkDone();

    TThreadPool *m_pool;
    std::function<void()> m_work;
    std::atomic<TTaskStatus> m_status{TTaskStatus::Created};
    std::exception_ptr m_error;
    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_done = false;
    bool m_cancelRequested = false;
};

using ITask = std::shared_ptr<TTask>;

// A pool of worker threads between a minimum and a maximum number. Workers are started when
// work is queued and none is idle, up to the maximum; idle workers above the minimum end
// after a while. A pool ends its queued tasks as cancelled and waits for its running ones
// when it is destroyed, after cancelling them.
class TThreadPool {
public:
    TThreadPool();
    ~TThreadPool();
    TThreadPool(const TThreadPool &) = delete;
    TThreadPool &operator=(const TThreadPool &) = delete;

    // False (and nothing changed) for a maximum below 1 or below the minimum.
    bool SetMaxWorkerThreads(std::int32_t value);
    // False (and nothing changed) for a minimum below 0 or above the maximum.
    bool SetMinWorkerThreads(std::int32_t value);
    std::int32_t MaxWorkerThreads() const;
    std::int32_t MinWorkerThreads() const;
    // Worker threads alive now.
    std::int32_t WorkerCount() const;

    ITask CreateTask(std::function<void()> work);
    // Creates and starts a task.
    ITask Run(std::function<void()> work);
    // Calls body(i) for every i from low to high on the pool's workers and the calling thread
    // together, returning when all calls have ended; the first exception raised is passed on
    // (the calls not yet begun are then skipped).
    void ParallelFor(std::int32_t low, std::int32_t high,
                     const std::function<void(std::int32_t)> &body);

private:
    friend class TTask;
    struct Worker;
    void Enqueue(const ITask &task);
    void WorkerLoop(Worker *self);

    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<ITask> m_queue;
    std::vector<ITask> m_running;
    std::list<Worker> m_workers;
    std::int32_t m_min = 0;
    std::int32_t m_max = 1;
    std::int32_t m_alive = 0;
    std::int32_t m_idle = 0;
    bool m_stopping = false;
};

// The maximum number of workers of the platform's default pool: one per CPU the process may use
// (UsableCpuCount), unless the environment variable KELVO_THREADS names a number of threads, or
// a value was set (for tests and benchmarks) before the first pool is made; never below 1.
std::int32_t DefaultPoolMaxWorkerThreads();
void SetDefaultPoolMaxWorkerThreads(std::int32_t value); // 0: back to the counted CPUs

// The environment variable that overrides the number of CPUs the pools count.
inline constexpr const char *ThreadsVariable = "KELVO_THREADS";

// What bounds the number of CPUs a process can use.
struct TCpuLimits {
    std::int32_t Hardware = 0; // CPUs of the machine; 0: not known
    std::int32_t Affinity = 0; // CPUs in the process's affinity mask; 0: not known
    double Quota = 0.0;        // CPU time per unit of time its control group allows; 0: no limit
};
// The number of CPUs the limits leave: the affinity mask (else the machine's CPUs), cut to the
// quota rounded up; never below 1.
std::int32_t CpuCountOf(const TCpuLimits &limits);
// The value of KELVO_THREADS: a whole number from 1 to 1024, surrounding blanks allowed; 0 for
// anything else (not set, empty, not a number, out of range).
std::int32_t ThreadCountOverride(const char *value);

// The control group's CPU quota from the text of "cpu.max" (cgroup v2: "max 100000" or
// "<quota> <period>"), or from "cpu.cfs_quota_us" and "cpu.cfs_period_us" (cgroup v1, quota -1
// for none); 0 where there is no limit or the text is not understood.
double CgroupV2Quota(std::string_view cpuMax);
double CgroupV1Quota(std::string_view quotaUs, std::string_view periodUs);
// The smallest CPU quota along the process's control group and its ancestors, read from the
// cgroup file system mounted at `root` ("/sys/fs/cgroup") for the memberships listed in
// `procSelfCgroup` (the text of /proc/self/cgroup); 0 where none is set.
double CgroupCpuQuota(const std::string &root, std::string_view procSelfCgroup);
// The limits of this process: std::thread::hardware_concurrency, sched_getaffinity and the
// control group's quota.
TCpuLimits ProcessCpuLimits();
// CpuCountOf(ProcessCpuLimits()), counted once per run.
std::int32_t UsableCpuCount();

// The sizes of the two pools, from the default pool's maximum.
struct TPoolLimits {
    std::int32_t MinWorkers = 0;
    std::int32_t MaxWorkers = 0;
};
// The shared pool: minimum half the default maximum, maximum the default maximum.
TPoolLimits SharedPoolLimits(std::int32_t defaultMax);
// The small pool: the default maximum, but at most 10.
std::int32_t SmallPoolMax(std::int32_t defaultMax);
std::unique_ptr<TThreadPool> MakeSharedPool(std::int32_t defaultMax);
std::unique_ptr<TThreadPool> MakeSmallPool(std::int32_t defaultMax);

// The shared pool and the small pool, each made on first use and kept for the rest of the run.
TThreadPool *GetThreadPool();
TThreadPool *GetSmallThreadPool();

// The process-wide entry to the pools.
class TThreadUtils {
public:
    ITask RepeatedTask; // free for the caller; none of the operations uses it

    // The one instance, made on first call.
    static TThreadUtils *GetInstance();
    // Frees the instance; the next GetInstance makes a new one. The pools stay.
    static void ReleaseInstance();

    // Runs every procedure as a task of the small pool and returns when all have ended; the
    // first exception raised (in the order of the procedures) is passed on.
    static void ExecuteInParallel(std::span<const std::function<void()>> tasks);
    // Runs task, then callback (when given) on a worker of the small pool and returns at once.
    // An exception of either is swallowed; the callback is skipped when task raised.
    static void ExecuteAsyncWithCallback(std::function<void()> task,
                                         std::function<void()> callback);
    // Starts a task on the shared pool that runs `task` and sleeps timeoutMillis, again and
    // again until the returned task is cancelled. An exception of `task` ends the repetition
    // silently.
    static ITask ExecuteRepeatedly(std::function<void()> task, std::int32_t timeoutMillis);
};

} // namespace kelvo
