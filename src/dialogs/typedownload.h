#pragma once

// The windows' fetching of the type workbooks that lie at a web address: each is downloaded on a
// worker thread before the library is read, while the window waits in an event loop of its own
// (it keeps painting). Once a download lasts, a progress window shows how far it is, with
// "Annuleren", which aborts the transfer at once: nothing of it is kept, and the library is not
// read again. Local workbooks are read as they stand.

#include "typelib/leestypen.h"

#include <QObject>
#include <QPointer>
#include <QProgressDialog>

class QWidget;

namespace kelvo {

class TypeWorkbookDownloads : public QObject, public TypeWorkbookFetchPort {
    Q_OBJECT
public:
    explicit TypeWorkbookDownloads(QWidget *window);
    ~TypeWorkbookDownloads() override;

    // Downloads the web addresses among the two names (after expanding them as ReadTypeFiles
    // does) into the cache folder, one after the other; a cancelled one ends the fetching. The
    // fetch answers for the names downloaded with their files or the reason they are not there,
    // for any other name as FetchToCache does.
    FetchedTypeWorkbooks FetchAhead(const std::string &file1, const std::string &file2) override;

    // Milliseconds before the progress window appears (until then user input waits).
    int ProgressDelay = 400;
    // The progress window of the download in progress; null when none is shown.
    QProgressDialog *Progress() const { return progress_; }

private:
    // One download: true with the local file, false with the reason; *cancelled when the user
    // cancelled it.
    bool Download(const std::string &url, std::string &localFile, std::string &error,
                  bool &cancelled);

    QPointer<QWidget> window_;
    QPointer<QProgressDialog> progress_;
};

} // namespace kelvo
