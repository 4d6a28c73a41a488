#pragma once

// What the tests of the result views share: a scripted view port in place of the file choosers,
// print dialogs and the document opener; running a modal window with a script; switching the
// program's language.

#include "../dialogs/dialogtest.h"
#include "base/vertaal.h"
#include "safetynet.h"
#include "shell/vertaalhook.h"
#include "views/viewports.h"

#include <functional>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPrinter>
#include <QTimer>
#include <QTranslator>

namespace kelvo::testutil {

class FakeViewPort : public ViewPort {
public:
    QString ChooseOpenFile(QWidget *, const QString &title, const QStringList &filters,
                           const QString &) override
    {
        Requests << title + QLatin1Char('|') + filters.join(QLatin1Char(';'));
        return OpenFile;
    }
    QString ChooseSaveFile(QWidget *, const QString &title, const QStringList &filters,
                           const QString &, int &filterIndex) override
    {
        Requests << title + QLatin1Char('|') + filters.join(QLatin1Char(';'));
        filterIndex = SaveFilter;
        return SaveFile;
    }
    bool PrintDialog(QWidget *, QPrinter &printer, bool selection) override
    {
        ++PrintDialogs;
        SelectionOffered = selection;
        return Print(printer);
    }
    bool OpenDocument(const QString &fileName) override
    {
        Opened << fileName;
        return OpenResult;
    }

    // As the print dialog's "print to file (PDF)": the printer writes a PDF file when PdfFile is
    // set; otherwise the dialog is cancelled.
    bool Print(QPrinter &printer)
    {
        if (PdfFile.isEmpty()) {
            return false;
        }
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(PdfFile);
        if (SelectionOnly) {
            printer.setPrintRange(QPrinter::Selection);
        }
        return true;
    }

    QStringList Requests;
    QString OpenFile;
    QString SaveFile;
    int SaveFilter = 0;
    QString PdfFile;
    bool SelectionOnly = false;
    bool SelectionOffered = false;
    int PrintDialogs = 0; // how often the print dialog was shown
    QStringList Opened;
    bool OpenResult = true;
};

// Runs the script as soon as the modal window shows, then closes it unless the script did.
inline void WhenShown(QDialog &dialog, const std::function<void()> &script)
{
    QTimer::singleShot(0, &dialog, [&dialog, script] {
        if (!QTest::qWaitForWindowExposed(&dialog, testutil::SafetyNetMs)) {
            ADD_FAILURE() << "the window did not show";
        }
        script();
        if (dialog.isVisible()) {
            dialog.reject();
        }
    });
}

// The program's English texts (of the widgets and of the core) for the life of the object.
class English {
public:
    English()
    {
        InstallVertaalHook();
        m_ok = m_translator.load(QStringLiteral(":/i18n/kelvo_en.qm"));
        EXPECT_TRUE(m_ok) << "the English translation is not built";
        QApplication::installTranslator(&m_translator);
        Deliver();
    }
    ~English()
    {
        QApplication::removeTranslator(&m_translator);
        Deliver();
        SetVertaler({});
    }
    static void Deliver()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QApplication::processEvents();
        }
    }
    English(const English &) = delete;
    English &operator=(const English &) = delete;

private:
    QTranslator m_translator;
    bool m_ok = false;
};

} // namespace kelvo::testutil
