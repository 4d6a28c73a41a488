#pragma once

// The file choosers, the print dialogs and the document opener of the result views. The
// program uses the Qt ones; tests put scripted fakes in their place, so that no window waits for
// a dialog. Messages go through the program's message port (dialogs/dialogports.h).

#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

namespace kelvo {

class ViewPort {
public:
    virtual ~ViewPort() = default;
    // An existing file chosen in an open dialog; empty when cancelled.
    virtual QString ChooseOpenFile(QWidget *parent, const QString &title,
                                   const QStringList &filters, const QString &defaultSuffix) = 0;
    // A file chosen in a save dialog that asked before overwriting one, and the filter chosen
    // (from 0); empty when cancelled.
    virtual QString ChooseSaveFile(QWidget *parent, const QString &title,
                                   const QStringList &filters, const QString &defaultSuffix,
                                   int &filterIndex) = 0;
    // The print dialog on the printer (with printing the selection offered when selection is
    // true); true when the user confirmed.
    virtual bool PrintDialog(QWidget *parent, QPrinter &printer, bool selection) = 0;
    // The printer set-up (page and printer); true when the user confirmed.
    virtual bool PrinterSetup(QWidget *parent, QPrinter &printer) = 0;
    // Opens the document with the desktop's program for it; false when that failed.
    virtual bool OpenDocument(const QString &fileName) = 0;
};

// The Qt dialogs and the desktop's opener.
class QtViewPort : public ViewPort {
public:
    QString ChooseOpenFile(QWidget *parent, const QString &title, const QStringList &filters,
                           const QString &defaultSuffix) override;
    QString ChooseSaveFile(QWidget *parent, const QString &title, const QStringList &filters,
                           const QString &defaultSuffix, int &filterIndex) override;
    bool PrintDialog(QWidget *parent, QPrinter &printer, bool selection) override;
    bool PrinterSetup(QWidget *parent, QPrinter &printer) override;
    bool OpenDocument(const QString &fileName) override;
};

// The one Qt view port of the program.
ViewPort &DefaultViewPort();

} // namespace kelvo
