#include "dialogs/typedownload.h"

#include "base/download.h"
#include "base/fileutils.h"
#include "base/vertaal.h"
#include "dialogs/qtext.h"
#include "dialogs/workerjob.h"

#include <atomic>
#include <map>
#include <memory>

#include <QGuiApplication>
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
    // What the worker and this thread share while the download goes on.
    struct State {
        std::atomic<bool> stop{false};
        std::atomic<long long> received{0};
        std::atomic<long long> total{0};
    };
    const auto state = std::make_shared<State>();
    bool ok = false;
    std::string workerFile;
    std::string workerError;
    WorkerJob worker(this, [&, state] {
        DownloadOptions options;
        options.Progress = [state](long long received, long long total) {
            state->received = received;
            state->total = total;
            return !state->stop.load();
        };
        ok = DownloadToCacheFile(url, workerFile, workerError, options);
    });

    // First without user input; once the download lasts, the progress window with its cancel
    // button takes the input (it is modal) while the download goes on.
    if (worker.StillGoingAfter(ProgressDelay)) {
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
        const QMetaObject::Connection cancel = connect(progress_, &QProgressDialog::canceled,
                                                       progress_, [state] { state->stop = true; });
        QTimer tick;
        connect(&tick, &QTimer::timeout, &tick, [this, state, label] {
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
        // The caller may wait under the busy cursor (reading the library again after a change
        // of the options): over a window whose "Annuleren" works the cursor is the normal one,
        // and the caller's comes back once the window is gone.
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
        progress_->show();
        worker.Wait();
        tick.stop();
        disconnect(cancel);
        if (progress_ != nullptr) {
            progress_->hide();
        }
        QGuiApplication::restoreOverrideCursor();
    }
    worker.Join();
    cancelled = state->stop.load();
    localFile = ok ? workerFile : std::string();
    error = workerError;
    return ok;
}

} // namespace kelvo
