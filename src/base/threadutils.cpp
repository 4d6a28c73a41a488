#include "base/threadutils.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sched.h>

namespace kelvo {

namespace {

thread_local TTask *t_currentTask = nullptr;

// Idle workers above the minimum end after this long without work.
constexpr auto kIdleRetire = std::chrono::seconds(10);

std::atomic<std::int32_t> g_defaultMaxOverride{0};

// The lock of the module: held only while the instance or a pool is made or released.
std::mutex &ModuleLock()
{
    // Never destroyed: the end of the module still takes it.
    static std::mutex *m = new std::mutex;
    return *m;
}

std::atomic<TThreadUtils *> g_instance{nullptr};
std::atomic<TThreadPool *> g_sharedPool{nullptr};
std::atomic<TThreadPool *> g_smallPool{nullptr};

} // namespace

// ---------------------------------------------------------------------------------------------
// TTask

TTask::TTask(TThreadPool *pool, std::function<void()> work) : m_pool(pool), m_work(std::move(work))
{
}

void TTask::Start()
{
    TTaskStatus expected = TTaskStatus::Created;
    if (!m_status.compare_exchange_strong(expected, TTaskStatus::WaitingToRun))
        return;
    // The queue shares ownership, so a task nobody else holds still runs.
    m_pool->Enqueue(shared_from_this());
}

void TTask::Cancel()
{
    // The status first: work that sees the cancel request must also see the status.
    bool neverRuns = false;
    TTaskStatus s = m_status.load();
    while (s == TTaskStatus::Created || s == TTaskStatus::WaitingToRun ||
           s == TTaskStatus::Running) {
        if (m_status.compare_exchange_weak(s, TTaskStatus::Canceled)) {
            neverRuns = s != TTaskStatus::Running;
            break;
        }
    }
    {
        std::lock_guard lock(m_mutex);
        m_cancelRequested = true;
    }
    m_cv.notify_all();
    if (neverRuns)
        MarkDone();
}

void TTask::MarkDone()
{
    {
        std::lock_guard lock(m_mutex);
        m_done = true;
    }
    m_cv.notify_all();
}

void TTask::Execute()
{
    TTaskStatus expected = TTaskStatus::WaitingToRun;
    if (!m_status.compare_exchange_strong(expected, TTaskStatus::Running))
        return; // cancelled, or already run by a waiter
    TTask *previous = t_currentTask;
    t_currentTask = this;
    try {
        m_work();
        expected = TTaskStatus::Running;
        m_status.compare_exchange_strong(expected, TTaskStatus::Completed);
    } catch (...) {
        m_error = std::current_exception();
        m_status = TTaskStatus::Exception;
    }
    t_currentTask = previous;
    m_work = nullptr;
    MarkDone();
}

bool TTask::Wait(std::int32_t timeoutMillis)
{
    // Without a time limit, a task still queued is run here rather than waited for: a waiter
    // on a worker of a full pool cannot then block the work it waits for.
    if (timeoutMillis < 0 && m_status.load() == TTaskStatus::WaitingToRun)
        Execute();
    std::unique_lock lock(m_mutex);
    if (timeoutMillis < 0) {
        m_cv.wait(lock, [this] { return m_done; });
    } else if (!m_cv.wait_for(lock, std::chrono::milliseconds(timeoutMillis),
                              [this] { return m_done; })) {
        return false;
    }
    if (m_status.load() == TTaskStatus::Exception && m_error)
        std::rethrow_exception(m_error);
    return true;
}

void TTask::WaitForAll(std::span<const std::shared_ptr<TTask>> tasks)
{
    std::exception_ptr first;
    for (const auto &t : tasks) {
        if (!t)
            continue;
        try {
            t->Wait();
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
    }
    if (first)
        std::rethrow_exception(first);
}

TTask *TTask::CurrentTask()
{
    return t_currentTask;
}

bool TTask::SleepUnlessCancelled(std::int32_t millis)
{
    std::unique_lock lock(m_mutex);
    m_cv.wait_for(lock, std::chrono::milliseconds(std::max(millis, 0)),
                  [this] { return m_cancelRequested; });
    return m_cancelRequested;
}

// ---------------------------------------------------------------------------------------------
// TThreadPool

struct TThreadPool::Worker {
    std::jthread thread;
    bool finished = false;
};

TThreadPool::TThreadPool() : m_max(std::max(DefaultPoolMaxWorkerThreads(), 1)) {}

TThreadPool::~TThreadPool()
{
    std::deque<ITask> queued;
    std::vector<ITask> running;
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        queued.swap(m_queue);
        running = m_running;
    }
    for (auto &t : queued)
        t->Cancel();
    for (auto &t : running)
        t->Cancel();
    m_cv.notify_all();
    std::list<Worker> workers;
    {
        std::lock_guard lock(m_mutex);
        workers.swap(m_workers);
    }
    workers.clear(); // joins
}

bool TThreadPool::SetMaxWorkerThreads(std::int32_t value)
{
    std::lock_guard lock(m_mutex);
    if (value < 1 || value < m_min)
        return false;
    m_max = value;
    return true;
}

bool TThreadPool::SetMinWorkerThreads(std::int32_t value)
{
    std::lock_guard lock(m_mutex);
    if (value < 0 || value > m_max)
        return false;
    m_min = value;
    return true;
}

std::int32_t TThreadPool::MaxWorkerThreads() const
{
    std::lock_guard lock(m_mutex);
    return m_max;
}

std::int32_t TThreadPool::MinWorkerThreads() const
{
    std::lock_guard lock(m_mutex);
    return m_min;
}

std::int32_t TThreadPool::WorkerCount() const
{
    std::lock_guard lock(m_mutex);
    return m_alive;
}

ITask TThreadPool::CreateTask(std::function<void()> work)
{
    return std::make_shared<TTask>(this, std::move(work));
}

ITask TThreadPool::Run(std::function<void()> work)
{
    ITask t = CreateTask(std::move(work));
    t->Start();
    return t;
}

void TThreadPool::Enqueue(const ITask &task)
{
    std::unique_lock lock(m_mutex);
    if (m_stopping) {
        lock.unlock();
        task->Cancel();
        return;
    }
    m_queue.push_back(task);
    if (m_idle > 0) {
        lock.unlock();
        m_cv.notify_one();
        return;
    }
    if (m_alive < m_max) {
        // Join workers that have ended before starting another.
        for (auto it = m_workers.begin(); it != m_workers.end();) {
            if (it->finished)
                it = m_workers.erase(it);
            else
                ++it;
        }
        Worker &w = m_workers.emplace_back();
        ++m_alive;
        w.thread = std::jthread([this, &w] { WorkerLoop(&w); });
    }
}

void TThreadPool::WorkerLoop(Worker *self)
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (m_stopping)
            break;
        if (m_queue.empty()) {
            ++m_idle;
            const bool woke =
                m_cv.wait_for(lock, kIdleRetire, [this] { return m_stopping || !m_queue.empty(); });
            --m_idle;
            if (!woke && m_alive > m_min)
                break;
            continue;
        }
        ITask task = std::move(m_queue.front());
        m_queue.pop_front();
        m_running.push_back(task);
        lock.unlock();
        task->Execute();
        lock.lock();
        std::erase(m_running, task);
    }
    --m_alive;
    self->finished = true;
    // A worker that retires while the pool goes on is never joined by anyone (the shared pools
    // live to the end of the program), so it lets go of its thread here, under the lock that
    // the pool's destructor takes before it joins the rest. A worker ended by the destructor
    // is joined there.
    if (!m_stopping)
        self->thread.detach();
}

void TThreadPool::ParallelFor(std::int32_t low, std::int32_t high,
                              const std::function<void(std::int32_t)> &body)
{
    if (high < low)
        return;
    const std::int64_t count = std::int64_t{high} - low + 1;
    std::atomic<std::int64_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex errorMutex;
    std::exception_ptr error;

    auto drain = [&] {
        for (;;) {
            if (failed.load())
                return;
            const std::int64_t i = next.fetch_add(1);
            if (i >= count)
                return;
            try {
                body(static_cast<std::int32_t>(low + i));
            } catch (...) {
                std::lock_guard lock(errorMutex);
                if (!error)
                    error = std::current_exception();
                failed = true;
            }
        }
    };

    const std::int64_t helpers = std::min<std::int64_t>(count, MaxWorkerThreads()) - 1;
    std::vector<ITask> tasks;
    tasks.reserve(static_cast<std::size_t>(std::max<std::int64_t>(helpers, 0)));
    for (std::int64_t k = 0; k < helpers; ++k)
        tasks.push_back(Run(drain));
    drain();
    // Helpers still queued are not needed any more; running ones end after their current call.
    for (auto &t : tasks)
        if (t->Status() == TTaskStatus::WaitingToRun)
            t->Cancel();
    for (auto &t : tasks)
        t->Wait();
    if (error)
        std::rethrow_exception(error);
}

// ---------------------------------------------------------------------------------------------
// Pool sizes and the two pools

std::int32_t DefaultPoolMaxWorkerThreads()
{
    const std::int32_t overridden = g_defaultMaxOverride.load();
    if (overridden > 0)
        return overridden;
    if (const std::int32_t fromEnvironment = ThreadCountOverride(std::getenv(ThreadsVariable));
        fromEnvironment > 0)
        return fromEnvironment;
    return UsableCpuCount();
}

void SetDefaultPoolMaxWorkerThreads(std::int32_t value)
{
    g_defaultMaxOverride = std::max(value, 0);
}

// ---------------------------------------------------------------------------------------------
// Counting the CPUs

namespace {

constexpr std::int32_t MaxThreads = 1024;

std::string_view Trimmed(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A whole number that is the whole of the trimmed text.
bool WholeNumber(std::string_view text, std::int64_t &value)
{
    text = Trimmed(text);
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

std::string ReadSmallFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::string text;
    char buffer[256];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > 4096)
            break;
    }
    return text;
}

// The smaller of two quotas where 0 means none.
double TighterQuota(double a, double b)
{
    if (a <= 0.0)
        return b;
    if (b <= 0.0)
        return a;
    return std::min(a, b);
}

// The quota of the group at `path` below `mount` and of every group above it, up to the mount.
template <typename ReadQuota>
double QuotaAlongPath(const std::string &mount, std::string path, ReadQuota readQuota)
{
    double quota = 0.0;
    for (;;) {
        quota = TighterQuota(quota, readQuota(mount + path));
        if (path.empty() || path == "/")
            break;
        const std::size_t slash = path.find_last_of('/');
        path.resize(slash == std::string::npos ? 0 : slash);
    }
    return quota;
}

} // namespace

std::int32_t CpuCountOf(const TCpuLimits &limits)
{
    std::int64_t count = limits.Affinity > 0 ? limits.Affinity : limits.Hardware;
    if (count <= 0)
        count = 1;
    if (limits.Quota > 0.0 && std::isfinite(limits.Quota))
        count = std::min<std::int64_t>(count, static_cast<std::int64_t>(std::ceil(limits.Quota)));
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(count, 1, MaxThreads));
}

std::int32_t ThreadCountOverride(const char *value)
{
    std::int64_t n = 0;
    if (value == nullptr || !WholeNumber(value, n) || n < 1 || n > MaxThreads)
        return 0;
    return static_cast<std::int32_t>(n);
}

double CgroupV2Quota(std::string_view cpuMax)
{
    cpuMax = Trimmed(cpuMax);
    const std::size_t blank = cpuMax.find(' ');
    if (blank == std::string_view::npos)
        return 0.0;
    std::int64_t quota = 0;
    std::int64_t period = 0;
    if (!WholeNumber(cpuMax.substr(0, blank), quota) ||
        !WholeNumber(cpuMax.substr(blank + 1), period) || quota <= 0 || period <= 0)
        return 0.0; // "max": no limit
    return static_cast<double>(quota) / static_cast<double>(period);
}

double CgroupV1Quota(std::string_view quotaUs, std::string_view periodUs)
{
    std::int64_t quota = 0;
    std::int64_t period = 0;
    if (!WholeNumber(quotaUs, quota) || !WholeNumber(periodUs, period) || quota <= 0 || period <= 0)
        return 0.0;
    return static_cast<double>(quota) / static_cast<double>(period);
}

double CgroupCpuQuota(const std::string &root, std::string_view procSelfCgroup)
{
    namespace fs = std::filesystem;
    double quota = 0.0;
    std::error_code ec;
    while (!procSelfCgroup.empty()) {
        const std::size_t end = procSelfCgroup.find('\n');
        const std::string_view line = procSelfCgroup.substr(0, end);
        procSelfCgroup =
            end == std::string_view::npos ? std::string_view() : procSelfCgroup.substr(end + 1);
        // "hierarchy-ID:controller-list:path"
        const std::size_t first = line.find(':');
        const std::size_t second =
            first == std::string_view::npos ? first : line.find(':', first + 1);
        if (second == std::string_view::npos)
            continue;
        const std::string_view id = line.substr(0, first);
        const std::string_view controllers = line.substr(first + 1, second - first - 1);
        std::string path(Trimmed(line.substr(second + 1)));
        if (id == "0" && controllers.empty()) {
            // cgroup v2: one hierarchy, mounted at the root itself.
            quota = TighterQuota(quota, QuotaAlongPath(root, path, [](const std::string &dir) {
                                     return CgroupV2Quota(ReadSmallFile(dir + "/cpu.max"));
                                 }));
            continue;
        }
        bool cpu = false;
        for (std::size_t from = 0; from <= controllers.size();) {
            const std::size_t comma = controllers.find(',', from);
            const std::string_view name = controllers.substr(from, comma - from);
            cpu = cpu || name == "cpu";
            if (comma == std::string_view::npos)
                break;
            from = comma + 1;
        }
        if (!cpu)
            continue;
        // cgroup v1: the cpu hierarchy is mounted under its controller list. Inside a container
        // the process's own group is the root of the mount, so a path that does not exist there
        // is read from the mount itself.
        std::string mount = root + "/" + std::string(controllers);
        if (!fs::is_directory(mount, ec))
            mount = root + "/cpu";
        if (!fs::is_directory(mount + path, ec))
            path.clear();
        quota = TighterQuota(quota, QuotaAlongPath(mount, path, [](const std::string &dir) {
                                 return CgroupV1Quota(ReadSmallFile(dir + "/cpu.cfs_quota_us"),
                                                      ReadSmallFile(dir + "/cpu.cfs_period_us"));
                             }));
    }
    return quota;
}

TCpuLimits ProcessCpuLimits()
{
    TCpuLimits limits;
    limits.Hardware = static_cast<std::int32_t>(
        std::min<unsigned>(std::thread::hardware_concurrency(), MaxThreads));
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        limits.Affinity = CPU_COUNT(&set);
    limits.Quota = CgroupCpuQuota("/sys/fs/cgroup", ReadSmallFile("/proc/self/cgroup"));
    return limits;
}

std::int32_t UsableCpuCount()
{
    static const std::int32_t count = CpuCountOf(ProcessCpuLimits());
    return count;
}

TPoolLimits SharedPoolLimits(std::int32_t defaultMax)
{
    return {defaultMax / 2, defaultMax};
}

std::int32_t SmallPoolMax(std::int32_t defaultMax)
{
    return std::min(defaultMax, 10);
}

std::unique_ptr<TThreadPool> MakeSharedPool(std::int32_t defaultMax)
{
    auto pool = std::make_unique<TThreadPool>();
    const TPoolLimits limits = SharedPoolLimits(defaultMax);
    // The maximum first, so that the minimum fits under it.
    pool->SetMaxWorkerThreads(limits.MaxWorkers);
    pool->SetMinWorkerThreads(limits.MinWorkers);
    return pool;
}

std::unique_ptr<TThreadPool> MakeSmallPool(std::int32_t defaultMax)
{
    auto pool = std::make_unique<TThreadPool>();
    pool->SetMaxWorkerThreads(SmallPoolMax(defaultMax));
    return pool;
}

namespace {

// Made once under the module's lock after an unlocked test; kept for the rest of the run (the
// pools are never freed, so work still running at the end of the program cannot outlive them).
TThreadPool *GetOrMakePool(std::atomic<TThreadPool *> &slot,
                           std::unique_ptr<TThreadPool> (*make)(std::int32_t))
{
    TThreadPool *pool = slot.load(std::memory_order_acquire);
    if (pool != nullptr)
        return pool;
    std::lock_guard lock(ModuleLock());
    pool = slot.load(std::memory_order_relaxed);
    if (pool == nullptr) {
        pool = make(DefaultPoolMaxWorkerThreads()).release();
        slot.store(pool, std::memory_order_release);
    }
    return pool;
}

} // namespace

TThreadPool *GetThreadPool()
{
    return GetOrMakePool(g_sharedPool, MakeSharedPool);
}

TThreadPool *GetSmallThreadPool()
{
    return GetOrMakePool(g_smallPool, MakeSmallPool);
}

// ---------------------------------------------------------------------------------------------
// TThreadUtils

TThreadUtils *TThreadUtils::GetInstance()
{
    TThreadUtils *instance = g_instance.load(std::memory_order_acquire);
    if (instance != nullptr)
        return instance;
    std::lock_guard lock(ModuleLock());
    instance = g_instance.load(std::memory_order_relaxed);
    if (instance == nullptr) {
        instance = new TThreadUtils;
        g_instance.store(instance, std::memory_order_release);
    }
    return instance;
}

void TThreadUtils::ReleaseInstance()
{
    std::lock_guard lock(ModuleLock());
    delete g_instance.exchange(nullptr);
}

void TThreadUtils::ExecuteInParallel(std::span<const std::function<void()>> tasks)
{
    if (tasks.empty())
        return;
    TThreadPool *pool = GetSmallThreadPool();
    std::vector<ITask> started;
    started.reserve(tasks.size());
    for (const auto &proc : tasks)
        started.push_back(pool->Run(proc));
    TTask::WaitForAll(started);
}

void TThreadUtils::ExecuteAsyncWithCallback(std::function<void()> task,
                                            std::function<void()> callback)
{
    GetSmallThreadPool()->Run([task = std::move(task), callback = std::move(callback)] {
        try {
            if (task)
                task();
            if (callback)
                callback();
        } catch (...) {
            // Nobody waits for this work: its failure ends it quietly.
        }
    });
}

ITask TThreadUtils::ExecuteRepeatedly(std::function<void()> task, std::int32_t timeoutMillis)
{
    return GetThreadPool()->Run([task = std::move(task), timeoutMillis] {
        TTask *self = TTask::CurrentTask();
        for (;;) {
            if (self->Status() == TTaskStatus::Canceled)
                return;
            try {
                task();
            } catch (...) {
                return; // a failing repetition ends without reaching anyone
            }
            if (self->SleepUnlessCancelled(timeoutMillis))
                return;
        }
    });
}

namespace {

// End of the module: the instance goes; the pools stay until the process ends.
struct ThreadUtilsModule {
    ~ThreadUtilsModule() { TThreadUtils::ReleaseInstance(); }
};
const ThreadUtilsModule theThreadUtilsModule;

} // namespace

} // namespace kelvo
