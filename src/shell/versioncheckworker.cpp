#include "shell/versioncheckworker.h"

#include "base/download.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

namespace kelvo {

void VersionCheckWorker::Start(const std::string &address,
                               std::function<void(const std::string &)> onText, long timeoutSeconds)
{
    Stop();
    auto stop = std::make_shared<std::atomic<bool>>(false);
    m_stop = stop;
    m_running = true;
    QPointer<VersionCheckWorker> self(this);
    // The thread holds nothing of this object but its flag: it may outlive the object, and
    // quitting never waits for the network.
    std::thread([self, stop, address, onText = std::move(onText), timeoutSeconds] {
        std::string text;
        const bool read = ReadUrlStart(address, 64, text, timeoutSeconds, stop.get());
        QCoreApplication *app = QCoreApplication::instance();
        if (app == nullptr || stop->load())
            return;
        // Queued onto the user-interface thread, where the object is looked for again: nothing
        // runs when it is gone or stopped.
        QMetaObject::invokeMethod(
            app,
            [self, stop, onText, text, read] {
                if (!self || stop->load())
                    return;
                self->m_running = false;
                if (read)
                    onText(text);
            },
            Qt::QueuedConnection);
    }).detach();
}

void VersionCheckWorker::Stop()
{
    if (m_stop)
        m_stop->store(true);
    m_stop.reset();
    m_running = false;
}

} // namespace kelvo
