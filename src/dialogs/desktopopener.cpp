/*
 * Runs a helper program for the desktop and turns its end into an outcome with a readable reason.
 * RunDesktopProgram starts the process and waits in a local event loop until it ends, fails to
 * start or the time is up. OpenWithDesktop builds on it: it decides whether the target is an
 * address or a path, and takes the program and the wait from the shared settings of DesktopOpener.
 */
#include "dialogs/desktopopener.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTimer>
#include <QUrl>

namespace kelvo {

namespace {

QString Tr(const char *text)
{
    return QCoreApplication::translate("DesktopOpener", text);
}

// What the exit status of the xdg-utils helpers means.
QString ExitReason(int code)
{
    switch (code) {
    case 2:
        return Tr(QT_TRANSLATE_NOOP("DesktopOpener", "het bestand bestaat niet"));
    case 3:
        return Tr(QT_TRANSLATE_NOOP("DesktopOpener", "er is geen programma voor gevonden"));
    case 4:
        return Tr(QT_TRANSLATE_NOOP("DesktopOpener", "het programma meldde een fout"));
    // Other codes, 1 among them, are shown as a bare number.
    default:
        return Tr(QT_TRANSLATE_NOOP("DesktopOpener", "afgesloten met code %1")).arg(code);
    }
}

} // namespace

DesktopProgramOutcome RunDesktopProgram(const QString &program, const QStringList &arguments,
                                        int waitMilliseconds, QString &reason, QString *output)
{
    // No parent: a program that runs on is not ended with the window that started it.
    auto *process = new QProcess;
    process->setProgram(program);
    process->setArguments(arguments);
    // A helper that reads its standard input gets end of file at once instead of waiting for it.
    process->setStandardInputFile(QProcess::nullDevice());
    QEventLoop loop;
    bool finished = false;
    bool failedToStart = false;
    QObject::connect(process, &QProcess::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    // Only a failed start ends the wait here; after a crash the process also emits finished, which
    // does so.
    QObject::connect(process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            failedToStart = true;
            loop.quit();
        }
    });
    QTimer wait;
    wait.setSingleShot(true);
    QObject::connect(&wait, &QTimer::timeout, &loop, &QEventLoop::quit);
    wait.start(waitMilliseconds);
    process->start();
    // The start can fail before the loop runs, and a quit given then has no effect on a later
    // exec. Without this test the full wait would pass.
    if (!finished && !failedToStart) {
        const bool gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
        if (gui) {
            QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        }
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        if (gui) {
            QGuiApplication::restoreOverrideCursor();
        }
    }
    // The handlers refer to local variables, and the process can outlive this call.
    process->disconnect(&loop);
    if (failedToStart) {
        reason = Tr(QT_TRANSLATE_NOOP("DesktopOpener", "%1 is niet gevonden of kan niet worden "
                                                       "gestart."))
                     .arg(program);
        process->deleteLater();
        return DesktopProgramOutcome::Failed;
    }
    if (!finished) {
        // From here the process object has no other owner, so it deletes itself when the program
        // ends.
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return DesktopProgramOutcome::Running;
    }
    // Deletion waits for a return to the event loop, so the status and error output can still be
    // read below.
    process->deleteLater();
    if (process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0) {
        return DesktopProgramOutcome::Done;
    }
    // The helpers try one program after another and say so for each ("x-www-browser: not
    // found" ...); their last line says what came of it.
    const QString said = QString::fromLocal8Bit(process->readAllStandardError()).trimmed();
    const QString last = said.section(QLatin1Char('\n'), -1).trimmed();
    const QString name = QFileInfo(program).fileName();
    if (!last.isEmpty()) {
        // Avoids naming the program twice: for "/usr/bin/xdg-open" a last line starting with
        // "xdg-open:" is kept as it is, another gets the program in front.
        reason =
            last.startsWith(name + QLatin1Char(':')) ? last : program + QStringLiteral(": ") + last;
    } else {
        reason = program + QStringLiteral(": ") +
                 (process->exitStatus() == QProcess::NormalExit
                      ? ExitReason(process->exitCode())
                      : Tr(QT_TRANSLATE_NOOP("DesktopOpener", "onverwacht beëindigd")));
    }
    if (output != nullptr && said.contains(QLatin1Char('\n'))) {
        *output = said;
    }
    return DesktopProgramOutcome::Failed;
}

// One object for the whole process, returned by reference, so a change holds for every later call.
DesktopOpenerSettings &DesktopOpener()
{
    static DesktopOpenerSettings settings;
    return settings;
}

bool OpenWithDesktop(const QString &target, QString *reason)
{
    // A web address as it is; a path whole, so that it is never taken for an option.
    const QUrl url(target);
    // A one-letter scheme is taken for a drive letter, and an existing file whose name looks like
    // an address, such as "notes:1", is treated as a path.
    const bool address =
        !url.scheme().isEmpty() && url.scheme().size() > 1 && !QFileInfo::exists(target);
    const QString argument = address ? target : QFileInfo(target).absoluteFilePath();
    QString why;
    const DesktopOpenerSettings &settings = DesktopOpener();
    // A helper still running counts as opened; why is then empty, and the caller's reason is
    // emptied with it.
    const bool opened = RunDesktopProgram(settings.Program, {argument}, settings.WaitMilliseconds,
                                          why) != DesktopProgramOutcome::Failed;
    if (reason != nullptr) {
        *reason = why;
    }
    return opened;
}

} // namespace kelvo
