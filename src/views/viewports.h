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
    // The print dialog on the printer, as the location's print command shows it: every
    // printer, printing to a file (PDF) and the page size, with printing the selection offered
    // when selection is true; true when the user confirmed.
    virtual bool PrintDialog(QWidget *parent, QPrinter &printer, bool selection) = 0;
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
    bool OpenDocument(const QString &fileName) override;
};

// The one Qt view port of the program.
ViewPort &DefaultViewPort();

// The printer of the print commands of the result views and dialogs, kept for the run, so that
// the printer or file chosen last is offered again.
QPrinter &ViewPrinter();

// What a print that could not start or finish on the printer tells the user: that printing
// failed, and why (the file that cannot be written, no printer chosen, the printer that did not
// take the document).
QString PrintFailure(const QPrinter &printer);

} // namespace kelvo
