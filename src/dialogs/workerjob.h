#pragma once

// Long work of a window on a worker thread, while this thread keeps its event loop turning:
// first without user input for a short while, then, when the work lasts, with the input that
// the caller's modal progress window takes.

#include <functional>
#include <memory>
#include <thread>

class QObject;

namespace kelvo {

class WorkerJob {
public:
    // Starts `job` on a worker; its end is posted to `context`'s thread (this one).
    WorkerJob(QObject *context, std::function<void()> job);
    // Waits for the worker if Join was not called.
    ~WorkerJob();
    WorkerJob(const WorkerJob &) = delete;
    WorkerJob &operator=(const WorkerJob &) = delete;

    // Turns the event loop without user input until the job ends or `delayMs` milliseconds
    // pass; true when the delay passed with the job still going (time for a progress window).
    bool StillGoingAfter(int delayMs);
    // Turns the event loop, user input included, until the job ends.
    void Wait();
    // Waits for the worker thread itself; what the job wrote may be read after this.
    void Join();

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    std::thread worker_;
};

} // namespace kelvo
