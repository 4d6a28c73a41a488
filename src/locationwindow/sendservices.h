#pragma once

// The program's side of the location window's keep and send commands: the desktop's mail
// program through xdg-email, the FTP upload on a worker thread with its progress window, files
// opened with their program, the FTP and export settings dialogs and the exports and comparison
// of the reports library. One object serves every location window of the program.

#include "editing/sendports.h"

#include <functional>
#include <memory>

#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QString>

class QProcess;
class QWidget;

namespace kelvo {

class TExportInstellingenForm;
class TFTPForm;

// A new mail message through "xdg-email --subject NAME --attach FILE", started without a shell.
class XdgMailPort : public QObject, public MailPort {
    Q_OBJECT
public:
    explicit XdgMailPort(QObject *parent = nullptr);
    // The program is found on PATH; its exit status says whether the mail program started. One
    // that is still running after WaitMilliseconds is the mail program itself (a program that
    // was not running yet keeps xdg-email until it ends), and counts as started.
    bool ComposeMail(const std::string &subject, const std::string &attachment, std::string &reason,
                     std::string &details) override;

    QString Program = QStringLiteral("xdg-email");
    int WaitMilliseconds = 30000;
};

// The upload on a worker thread. The window waits in a local event loop that leaves user input
// waiting; after ProgressDelay milliseconds a modal progress window with "Stoppen" appears.
class ThreadUploadPort : public QObject, public UploadPort {
    Q_OBJECT
public:
    explicit ThreadUploadPort(QWidget *window);
    ~ThreadUploadPort() override;
    UploadResult Upload(const TFtpTarget &target, const std::string &localFile,
                        const std::string &remoteName, std::string &reason) override;

    int ProgressDelay = 500;
    // Certificates to trust in place of the system's (tests with a server of their own only).
    std::string CaFile;
    // The progress window of the upload in progress, null when none is shown.
    QProgressDialog *Progress() const { return progress_; }

private:
    QPointer<QWidget> window_;
    QPointer<QProgressDialog> progress_;
};

// Opens a file with the desktop's program for it.
class DesktopFileOpener : public FileOpenerPort {
public:
    // open: what opens a file (true when it did); empty: the desktop services.
    explicit DesktopFileOpener(std::function<bool(const std::string &)> open = {});
    bool OpenFile(const std::string &fileName) override;

private:
    std::function<bool(const std::string &)> open_;
};

// The workbook exports and the comparison of the reports library.
class ReportsExportPort : public ExportPort {
public:
    std::string ExportFolder() override;
    std::string FolderNote(const std::string &file) override;
    void ExportNetwerk(const TNetwerk &netwerk, const TSheet *sheet, std::string &FileName,
                       std::string &reason) override;
    void ExportResults(const TNetwerk &netwerk, std::string &FileName,
                       std::string &reason) override;
    std::unique_ptr<LocationComparison> Compare(TNetwerk &a, TNetwerk &b,
                                                std::string &reason) override;
};

// The FTP and export settings dialogs, each made on first use and kept.
class QtSendDialogs : public SendDialogPort {
public:
    explicit QtSendDialogs(QWidget *parent);
    ~QtSendDialogs() override;
    bool FtpForm(TFtpTarget &target) override;
    bool ExportInstellingenForm(bool resultaten) override;

    TFTPForm *Ftp() const;
    TExportInstellingenForm *ExportInstellingen() const;

private:
    QPointer<QWidget> parent_;
    QPointer<TFTPForm> ftp_;
    QPointer<TExportInstellingenForm> export_;
};

// All of them together, with the timed backup names of the program's windows.
class ProgramSendServices {
public:
    ProgramSendServices(QWidget *window, std::function<bool(const std::string &)> open = {});
    ~ProgramSendServices();
    SendPorts Ports();

    XdgMailPort Mail;
    ThreadUploadPort Upload;
    DesktopFileOpener Opener;
    ReportsExportPort Exports;
    QtSendDialogs Dialogs;
    TimedBackupNames Backups;
};

} // namespace kelvo
