#include "dialogs/workerjob.h"

#include <QEventLoop>
#include <QObject>
#include <QTimer>

namespace kelvo {

// What the worker and this thread share; the worker's last post may come after the job object
// is gone.
struct WorkerJob::Shared {
    bool done = false;
    QEventLoop *loop = nullptr;
};

WorkerJob::WorkerJob(QObject *context, std::function<void()> job)
    : shared_(std::make_shared<Shared>())
{
    worker_ = std::thread([context, job = std::move(job), shared = shared_] {
        job();
        QMetaObject::invokeMethod(
            context,
            [shared] {
                shared->done = true;
                if (shared->loop != nullptr) {
                    shared->loop->quit();
                }
            },
            Qt::QueuedConnection);
    });
}

WorkerJob::~WorkerJob()
{
    Join();
}

bool WorkerJob::StillGoingAfter(int delayMs)
{
    bool delayPassed = false;
    QTimer delay;
    delay.setSingleShot(true);
    QEventLoop quiet;
    shared_->loop = &quiet;
    QObject::connect(&delay, &QTimer::timeout, &quiet, [&] {
        delayPassed = true;
        quiet.quit();
    });
    delay.start(delayMs);
    if (!shared_->done) {
        quiet.exec(QEventLoop::ExcludeUserInputEvents);
    }
    shared_->loop = nullptr;
    return !shared_->done && delayPassed;
}

void WorkerJob::Wait()
{
    QEventLoop waiting;
    shared_->loop = &waiting;
    if (!shared_->done) {
        waiting.exec();
    }
    shared_->loop = nullptr;
}

void WorkerJob::Join()
{
    if (worker_.joinable()) {
        worker_.join();
    }
}

} // namespace kelvo
