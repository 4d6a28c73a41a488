/*
 * Runs the Qt file choosers and the print dialog modally and hands back just the outcome: a path,
 * a filter index or a yes. Both choosers build their dialog through one helper and differ in file
 * mode and accept mode. The view port and the printer are function-local statics, made on the
 * first call and shared by later callers, so what a print dialog sets on the printer is still
 * there the next time. After a failed print, the printer's own settings decide which reason the
 * user reads.
 */
#include "views/viewports.h"

#include "dialogs/dialogports.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

namespace kelvo {

namespace {

// The caller deletes the dialog once exec() has returned. Leaving that to the parent would keep a
// hidden dialog per call alive for as long as the parent window lives.
QFileDialog *MakeFileDialog(QWidget *parent, const QString &title, const QStringList &filters,
                            const QString &defaultSuffix)
{
    auto *dialog = new QFileDialog(parent, title);
    dialog->setNameFilters(filters);
    dialog->setDefaultSuffix(defaultSuffix);
    return dialog;
}

} // namespace

QString QtViewPort::ChooseOpenFile(QWidget *parent, const QString &title,
                                   const QStringList &filters, const QString &defaultSuffix)
{
    QFileDialog *dialog = MakeFileDialog(parent, title, filters, defaultSuffix);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    QString file;
    // constFirst() must not be called on an empty list, hence the second test. A cancelled dialog
    // leaves the path empty, which is how the caller knows.
    if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty()) {
        file = dialog->selectedFiles().constFirst();
    }
    delete dialog;
    return file;
}

QString QtViewPort::ChooseSaveFile(QWidget *parent, const QString &title,
                                   const QStringList &filters, const QString &defaultSuffix,
                                   int &filterIndex)
{
    QFileDialog *dialog = MakeFileDialog(parent, title, filters, defaultSuffix);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    QString file;
    if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty()) {
        file = dialog->selectedFiles().constFirst();
        // indexOf gives -1 when the dialog's filter is not in the list, and that becomes 0. With
        // two filters and the second one chosen the result is 1. On cancel the caller's value
        // stays as it was.
        filterIndex =
            std::max<int>(0, static_cast<int>(filters.indexOf(dialog->selectedNameFilter())));
    }
    delete dialog;
    return file;
}

bool QtViewPort::PrintDialog(QWidget *parent, QPrinter &printer, bool selection)
{
    QPrintDialog dialog(&printer, parent);
    // setOptions replaces the dialog's whole option set instead of adding to it, so anything to be
    // offered has to be listed here.
    QAbstractPrintDialog::PrintDialogOptions options =
        QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize;
    if (selection) {
        options |= QAbstractPrintDialog::PrintSelection;
    }
    dialog.setOptions(options);
    return dialog.exec() == QDialog::Accepted;
}

bool QtViewPort::OpenDocument(const QString &fileName)
{
    static QtDesktopPort desktop;
    return desktop.Open(fileName);
}

ViewPort &DefaultViewPort()
{
    static QtViewPort port;
    return port;
}

QPrinter &ViewPrinter()
{
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

QString PrintFailure(const QPrinter &printer)
{
    QString reason;
    const QString file = printer.outputFileName();
    // A file name or the PDF format means the print went to a file, so the printer name is looked
    // at only when neither is set. Within this branch the order runs from no file, through a
    // missing folder, to the general message.
    if (!file.isEmpty() || printer.outputFormat() == QPrinter::PdfFormat) {
        if (file.isEmpty()) {
            reason = QCoreApplication::translate(
                "kelvo::ViewPort", "Er is geen bestand gekozen om naar af te drukken.");
        } else if (!QFileInfo(file).absoluteDir().exists()) {
            reason = QCoreApplication::translate("kelvo::ViewPort", "De map van %1 bestaat niet.")
                         .arg(QDir::toNativeSeparators(file));
        } else {
            reason = QCoreApplication::translate("kelvo::ViewPort",
                                                 "Het bestand %1 kan niet worden geschreven.")
                         .arg(QDir::toNativeSeparators(file));
        }
    } else if (printer.printerName().isEmpty()) {
        reason = QCoreApplication::translate(
            "kelvo::ViewPort", "Er is geen printer gekozen; kies in het afdrukvenster een "
                               "printer of afdrukken naar een bestand (PDF).");
    } else {
        reason = QCoreApplication::translate("kelvo::ViewPort",
                                             "De printer %1 heeft het document niet aangenomen.")
                     .arg(printer.printerName());
    }
    return QCoreApplication::translate("kelvo::ViewPort", "Het afdrukken is mislukt.") +
           QLatin1Char('\n') + reason;
}

} // namespace kelvo
