#pragma once

// Reads the start of the version page on a thread of its own and hands the text to the
// user-interface thread through a queued call on this object: a call still pending when the
// object is destroyed is dropped. Stop (also the destructor) ends a running request at once.

#include <atomic>
#include <functional>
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
    // Started and not stopped yet (also when its request has ended by itself).
    bool Running() const { return m_thread.joinable(); }
    // The request of the last start has ended; the text it read, if any, is on its way to onText.
    bool Finished() const { return m_finished; }

private:
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_finished{false};
};

} // namespace kelvo
