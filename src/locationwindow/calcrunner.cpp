#include "locationwindow/calcrunner.h"
#include "dialogs/qtext.h"

#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>

namespace kelvo {

ThreadCalculationRunner::ThreadCalculationRunner(QWidget *window) : window_(window) {}

ThreadCalculationRunner::~ThreadCalculationRunner()
{
    delete progress_.data();
}

std::exception_ptr
ThreadCalculationRunner::Run(const std::function<void(CalculationChannel &)> &work,
                             const std::function<void(const std::string &)> &show)
{
    // What the worker's posts reach; shared, so that nothing they hold can go before them.
    struct State {
        QEventLoop loop;
        QString progressText;
    };
    const auto state = std::make_shared<State>();
    progressShown_ = false;

    // Messages on screen now. The progress window is modal for the whole program: shown while a
    // message box waits for its answer, it would take the click and the key that belong to the
    // box. It stays away while a box is open and comes back a delay after the last one closed.
    int messagesOpen = 0;
    QTimer delay;
    delay.setSingleShot(true);
    connect(&delay, &QTimer::timeout, this, [this, state, &messagesOpen] {
        if (messagesOpen > 0) {
            return;
        }
        if (progress_ == nullptr) {
            auto *dialog = new QProgressDialog(window_);
            dialog->setWindowTitle(tr("Berekening"));
            dialog->setCancelButton(nullptr);
            dialog->setRange(0, 0);
            dialog->setMinimumDuration(0);
            dialog->setAutoClose(false);
            dialog->setAutoReset(false);
            dialog->setWindowModality(Qt::ApplicationModal);
            progress_ = dialog;
        }
        progress_->setLabelText(state->progressText.isEmpty() ? tr("Bezig met berekenen...")
                                                              : state->progressText);
        progress_->show();
        progressShown_ = true;
    });

    CalculationChannel channel;
    channel.Message = [this, &show, &delay, &messagesOpen](const std::string &text) {
        // Shown on the interface thread; the worker goes on once the user has seen it.
        std::promise<void> seen;
        std::future<void> done = seen.get_future();
        QMetaObject::invokeMethod(
            this,
            [this, &show, &seen, &delay, &messagesOpen, text] {
                ++messagesOpen;
                delay.stop();
                if (progress_ != nullptr) {
                    progress_->hide();
                }
                show(text);
                if (--messagesOpen == 0) {
                    delay.start(ProgressDelay);
                }
                seen.set_value();
            },
            Qt::QueuedConnection);
        done.wait();
    };
    channel.Progress = [this, state](const std::string &text) {
        QMetaObject::invokeMethod(
            this,
            [this, state, line = Q(text)] {
                state->progressText = line;
                if (progress_ != nullptr && progress_->isVisible()) {
                    progress_->setLabelText(line);
                }
            },
            Qt::QueuedConnection);
    };

    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            if (BeforeWork) {
                BeforeWork();
            }
            work(channel);
        } catch (...) {
            failure = std::current_exception();
        }
        // Posted after everything the work posted, so it is handled last.
        QMetaObject::invokeMethod(
            this, [state] { state->loop.quit(); }, Qt::QueuedConnection);
    });
    delay.start(ProgressDelay);
    state->loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    delay.stop();
    if (progress_ != nullptr) {
        progress_->hide();
    }
    return failure;
}

} // namespace kelvo
