#include "locationwindow/sendservices.h"

#include "base/ftpupload.h"
#include "dialogs/desktopopener.h"
#include "dialogs/fftp.h"
#include "dialogs/qtext.h"
#include "dialogs/workerjob.h"
#include "locationwindow/fexportinstellingen.h"
#include "reports/compare.h"
#include "reports/exporteren.h"

#include <atomic>
#include <exception>
#include <memory>

#include <QProgressDialog>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace kelvo {

// ---- mail --------------------------------------------------------------------------------

XdgMailPort::XdgMailPort(QObject *parent) : QObject(parent) {}

bool XdgMailPort::ComposeMail(const std::string &subject, const std::string &attachment,
                              std::string &reason, std::string &details)
{
    QString why;
    QString output;
    const DesktopProgramOutcome outcome = RunDesktopProgram(
        Program,
        {QStringLiteral("--subject"), Q(subject), QStringLiteral("--attach"), Q(attachment)},
        WaitMilliseconds, why, &output);
    reason = why.toStdString();
    details = output.toStdString();
    return outcome != DesktopProgramOutcome::Failed;
}

// ---- upload ------------------------------------------------------------------------------

ThreadUploadPort::ThreadUploadPort(QWidget *window) : window_(window) {}

ThreadUploadPort::~ThreadUploadPort()
{
    delete progress_.data();
}

UploadResult ThreadUploadPort::Upload(const TFtpTarget &target, const std::string &localFile,
                                      const std::string &remoteName, std::string &reason)
{
    FtpUploadRequest request;
    request.Host = target.Host;
    request.UserName = target.UserName;
    request.Password = target.Password;
    request.RemoteName = remoteName;
    request.LocalFile = localFile;
    request.CaFile = CaFile;

    // What the worker and this thread share while the upload goes on.
    struct State {
        std::atomic<bool> stop{false};
        std::atomic<std::int64_t> sent{0};
        std::atomic<std::int64_t> total{0};
    };
    const auto state = std::make_shared<State>();
    FtpUploadResult result = FtpUploadResult::Failed;
    std::string workerReason;
    WorkerJob worker(this, [&, state] {
        result = FtpUpload(request, workerReason, [state](std::int64_t sent, std::int64_t total) {
            state->sent = sent;
            state->total = total;
            return !state->stop.load();
        });
    });

    // First without user input; once the upload lasts, the progress window with its stop
    // button takes the input (it is modal) while the upload goes on.
    if (worker.StillGoingAfter(ProgressDelay)) {
        if (progress_ == nullptr) {
            progress_ = new QProgressDialog(window_);
            progress_->setWindowTitle(tr("FTP"));
            progress_->setWindowModality(Qt::ApplicationModal);
            progress_->setAutoClose(false);
            progress_->setAutoReset(false);
            progress_->setMinimumDuration(0);
        }
        progress_->setCancelButtonText(tr("Stoppen"));
        progress_->setLabelText(tr("Uploaden naar %1...").arg(Q(target.Host)));
        progress_->setRange(0, 0);
        progress_->setValue(0);
        const QMetaObject::Connection stop = connect(progress_, &QProgressDialog::canceled,
                                                     progress_, [state] { state->stop = true; });
        QTimer tick;
        connect(&tick, &QTimer::timeout, &tick, [this, state] {
            const std::int64_t total = state->total.load();
            if (total > 0 && progress_ != nullptr) {
                progress_->setRange(0, 1000);
                progress_->setValue(static_cast<int>(state->sent.load() * 1000 / total));
            }
        });
        tick.start(100);
        progress_->show();
        worker.Wait();
        tick.stop();
        disconnect(stop);
        progress_->hide();
    }
    worker.Join();
    reason = workerReason;
    switch (result) {
    case FtpUploadResult::Ok:
        return UploadResult::Ok;
    case FtpUploadResult::Stopped:
        return UploadResult::Stopped;
    case FtpUploadResult::Failed:
        break;
    }
    return UploadResult::Failed;
}

// ---- opening files -----------------------------------------------------------------------

DesktopFileOpener::DesktopFileOpener(std::function<bool(const std::string &)> open)
    : open_(std::move(open))
{
}

bool DesktopFileOpener::OpenFile(const std::string &fileName)
{
    if (open_) {
        return open_(fileName);
    }
    return OpenWithDesktop(Q(fileName));
}

// ---- exports and comparison --------------------------------------------------------------

namespace {

class ReportsComparison : public LocationComparison {
public:
    ~ReportsComparison() override { FreeVerschilLijst(Verschillen); }
    void WriteDifferenceWorkbook(const std::string &caption, std::string &FileName,
                                 std::string &reason) override
    {
        kelvo::WriteDifferenceWorkbook(OnlyInA, Verschillen, OnlyInB, caption, FileName, reason);
    }

    TObjectLijst OnlyInA;
    TVerschilLijst Verschillen;
    TObjectLijst OnlyInB;
};

} // namespace

std::string ReportsExportPort::ExportFolder()
{
    return kelvo::ExportFolder();
}

std::string ReportsExportPort::FolderNote(const std::string &file)
{
    return ExportFolderNote(file);
}

void ReportsExportPort::ExportNetwerk(const TNetwerk &netwerk, const TSheet *sheet,
                                      std::string &FileName, std::string &reason)
{
    kelvo::ExportNetwerk(netwerk, sheet, FileName, reason);
}

void ReportsExportPort::ExportResults(const TNetwerk &netwerk, std::string &FileName,
                                      std::string &reason)
{
    kelvo::ExportResults(netwerk, FileName, reason);
}

std::unique_ptr<LocationComparison> ReportsExportPort::Compare(TNetwerk &a, TNetwerk &b,
                                                               std::string &reason)
{
    auto comparison = std::make_unique<ReportsComparison>();
    try {
        CompareNetwerkenBothWays(a, b, comparison->OnlyInA, comparison->Verschillen,
                                 comparison->OnlyInB);
        FormatCompareResults(comparison->OnlyInA, comparison->Verschillen, comparison->OnlyInB,
                             comparison->LinesA, comparison->LinesDiff, comparison->LinesB);
    } catch (const std::exception &e) {
        reason = e.what();
        return nullptr;
    }
    return comparison;
}

// ---- dialogs -----------------------------------------------------------------------------

QtSendDialogs::QtSendDialogs(QWidget *parent) : parent_(parent) {}

QtSendDialogs::~QtSendDialogs()
{
    delete ftp_.data();
    delete export_.data();
}

TFTPForm *QtSendDialogs::Ftp() const
{
    return ftp_;
}

TExportInstellingenForm *QtSendDialogs::ExportInstellingen() const
{
    return export_;
}

bool QtSendDialogs::FtpForm(TFtpTarget &target)
{
    if (ftp_ == nullptr) {
        ftp_ = new TFTPForm(parent_);
    }
    ftp_->Setup(target.Host, target.UserName, target.Password, target.Path);
    ftp_->SetModalResult(mrNone);
    if (ftp_->exec() != QDialog::Accepted || ftp_->ModalResult() != mrOk) {
        return false;
    }
    ftp_->GetOut(target.Host, target.UserName, target.Password, target.Path);
    return true;
}

bool QtSendDialogs::ExportInstellingenForm(bool resultaten)
{
    if (export_ == nullptr) {
        export_ = new TExportInstellingenForm(parent_);
    }
    export_->SetResultaten(resultaten);
    export_->SetModalResult(mrNone);
    return export_->exec() == QDialog::Accepted && export_->ModalResult() == mrOk;
}

// ---- together ----------------------------------------------------------------------------

ProgramSendServices::ProgramSendServices(QWidget *window,
                                         std::function<bool(const std::string &)> open)
    : Upload(window), Opener(std::move(open)), Dialogs(window)
{
}

ProgramSendServices::~ProgramSendServices() = default;

SendPorts ProgramSendServices::Ports()
{
    SendPorts ports;
    ports.Mail = &Mail;
    ports.Upload = &Upload;
    ports.Opener = &Opener;
    ports.Dialogs = &Dialogs;
    ports.Exports = &Exports;
    ports.Backups = &Backups;
    return ports;
}

} // namespace kelvo
