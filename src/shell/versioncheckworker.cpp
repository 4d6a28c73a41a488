#include "shell/versioncheckworker.h"

#include "base/download.h"

#include <QMetaObject>
#include <QPointer>

namespace kelvo {

void VersionCheckWorker::Start(const std::string &address,
                               std::function<void(const std::string &)> onText, long timeoutSeconds)
{
    Stop();
    m_stop = false;
    m_finished = false;
    QPointer<VersionCheckWorker> self(this);
    m_thread = std::thread([this, self, address, onText = std::move(onText), timeoutSeconds] {
        std::string text;
        if (ReadUrlStart(address, 64, text, timeoutSeconds, &m_stop) && !m_stop) {
            // Queued onto this object: dropped when it is gone before the call runs.
            QMetaObject::invokeMethod(
                this,
                [self, onText, text] {
                    if (self && !self->m_stop)
                        onText(text);
                },
                Qt::QueuedConnection);
        }
        m_finished = true;
    });
}

void VersionCheckWorker::Stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace kelvo
