#pragma once

// Reads the start of the version page on a thread of its own and hands the text to the
// user-interface thread through a queued call: a call that arrives when the object is gone or
// stopped is dropped. Stop (also the destructor) abandons a running request at once, without
// waiting for it: its thread ends by itself.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <QObject>

namespace kelvo {

class VersionCheckWorker : public QObject {
    Q_OBJECT
public:
    explicit VersionCheckWorker(QObject *parent = nullptr) : QObject(parent) {}
    ~VersionCheckWorker() override { Stop(); }

    // onText runs on this object's thread with the text read; nothing runs when the page could
    // not be read or the worker was stopped.
    void Start(const std::string &address, std::function<void(const std::string &)> onText,
               long timeoutSeconds = 10);
    void Stop();
    // A request started and neither answered nor stopped.
    bool Running() const { return m_running; }

private:
    std::shared_ptr<std::atomic<bool>> m_stop;
    bool m_running = false;
};

} // namespace kelvo
