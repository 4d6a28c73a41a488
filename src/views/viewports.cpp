#include "views/viewports.h"

#include "dialogs/dialogports.h"

#include <QFileDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace kelvo {

namespace {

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
        filterIndex =
            std::max<int>(0, static_cast<int>(filters.indexOf(dialog->selectedNameFilter())));
    }
    delete dialog;
    return file;
}

bool QtViewPort::PrintDialog(QWidget *parent, QPrinter &printer, bool selection)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, selection);
    return dialog.exec() == QDialog::Accepted;
}

bool QtViewPort::PrinterSetup(QWidget *parent, QPrinter &printer)
{
    QPageSetupDialog dialog(&printer, parent);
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

} // namespace kelvo
