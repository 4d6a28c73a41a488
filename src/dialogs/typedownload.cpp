#include "dialogs/typedownload.h"

#include "base/download.h"
#include "base/fileutils.h"
#include "base/vertaal.h"
#include "dialogs/qtext.h"

#include <atomic>
#include <map>
#include <memory>
#include <thread>

#include <QEventLoop>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace kelvo {

namespace {

// What one download has fetched: its file, or the reason there is none.
struct Fetched {
    bool Ok = false;
    std::string LocalFile;
    std::string Error;
};

} // namespace

TypeWorkbookDownloads::TypeWorkbookDownloads(QWidget *window) : window_(window) {}

TypeWorkbookDownloads::~TypeWorkbookDownloads()
{
    delete progress_.data();
}

FetchedTypeWorkbooks TypeWorkbookDownloads::FetchAhead(const std::string &file1,
                                                       const std::string &file2)
{
    auto fetched = std::make_shared<std::map<std::string, Fetched>>();
    FetchedTypeWorkbooks result;
    for (const std::string &file : {file1, file2}) {
        const std::string name = file.empty() ? std::string() : ExpandEnvVars(file);
        if (!IsUrl(name) || fetched->contains(name)) {
            continue;
        }
        Fetched &one = (*fetched)[name];
        bool cancelled = false;
        one.Ok = Download(name, one.LocalFile, one.Error, cancelled);
        if (cancelled) {
            result.Cancelled = true;
            break;
        }
    }
    result.Fetch = [fetched](const std::string &name, std::string &localFile, std::string &error) {
        const auto found = fetched->find(name);
        if (found == fetched->end()) {
            return FetchToCache(name, localFile, error);
        }
        localFile = found->second.LocalFile;
        error = found->second.Error;
        return found->second.Ok;
    };
    return result;
}

bool TypeWorkbookDownloads::Download(const std::string &url, std::string &localFile,
                                     std::string &error, bool &cancelled)
{
    // What the worker and this thread share; the worker's last post may come after this call.
    struct State {
        std::atomic<bool> stop{false};
        std::atomic<long long> received{0};
        std::atomic<long long> total{0};
        bool done = false;
        QEventLoop *loop = nullptr;
    };
    const auto state = std::make_shared<State>();
    bool ok = false;
    std::string workerFile;
    std::string workerError;
    std::thread worker([&, state] {
        DownloadOptions options;
        options.Progress = [state](long long received, long long total) {
            state->received = received;
            state->total = total;
            return !state->stop.load();
        };
        ok = DownloadToCacheFile(url, workerFile, workerError, options);
        QMetaObject::invokeMethod(
            this,
            [state] {
                state->done = true;
                if (state->loop != nullptr) {
                    state->loop->quit();
                }
            },
            Qt::QueuedConnection);
    });

    // First without user input; once the download lasts, the progress window with its cancel
    // button takes the input (it is modal) while the download goes on.
    bool showProgress = false;
    {
        QTimer delay;
        delay.setSingleShot(true);
        QEventLoop quiet;
        state->loop = &quiet;
        connect(&delay, &QTimer::timeout, &quiet, [&] {
            showProgress = true;
            quiet.quit();
        });
        delay.start(ProgressDelay);
        if (!state->done) {
            quiet.exec(QEventLoop::ExcludeUserInputEvents);
        }
        state->loop = nullptr;
    }
    if (!state->done && showProgress) {
        if (progress_ == nullptr) {
            progress_ = new QProgressDialog(window_);
            progress_->setObjectName(QStringLiteral("TypeDownloadProgress"));
            progress_->setWindowTitle(tr("Typebestand downloaden"));
            progress_->setWindowModality(Qt::ApplicationModal);
            progress_->setAutoClose(false);
            progress_->setAutoReset(false);
            progress_->setMinimumDuration(0);
            progress_->setMinimumWidth(420);
        }
        const QString host = QUrl(Q(url)).host();
        const QString label = tr("Typebestand downloaden van %1...").arg(host);
        progress_->reset(); // a window cancelled before is cancelled no more
        progress_->setCancelButtonText(tr("Annuleren"));
        progress_->setLabelText(label);
        progress_->setRange(0, 0);
        progress_->setValue(0);
        QEventLoop waiting;
        state->loop = &waiting;
        const QMetaObject::Connection cancel = connect(progress_, &QProgressDialog::canceled,
                                                       &waiting, [state] { state->stop = true; });
        QTimer tick;
        connect(&tick, &QTimer::timeout, &waiting, [this, state, label] {
            if (progress_ == nullptr) {
                return;
            }
            const long long received = state->received.load();
            const long long total = state->total.load();
            const QString kb = QString::number((received + 512) / 1024);
            if (total > 0) {
                progress_->setRange(0, 1000);
                progress_->setValue(static_cast<int>(received * 1000 / total));
                progress_->setLabelText(
                    label + QLatin1Char('\n') +
                    tr("%1 van %2 kB").arg(kb, QString::number((total + 512) / 1024)));
            } else {
                progress_->setLabelText(label + QLatin1Char('\n') + tr("%1 kB ontvangen").arg(kb));
            }
        });
        tick.start(200);
        progress_->show();
        if (!state->done) {
            waiting.exec();
        }
        state->loop = nullptr;
        disconnect(cancel);
        progress_->hide();
    }
    worker.join();
    cancelled = state->stop.load();
    localFile = ok ? workerFile : std::string();
    error = workerError;
    return ok;
}

} // namespace kelvo
