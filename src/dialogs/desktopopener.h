#pragma once

// Handing files, folders and web addresses to the desktop's program for them (xdg-open), and a
// new mail message to its mail program (xdg-email). The helper runs as a process without a
// shell and its exit status tells whether it worked: the desktop services of the toolkit report
// success as soon as the helper has started, so a file no program opens would go unmentioned.
// A helper still running after the wait has started the program itself (one that was not
// running yet keeps the helper until it ends) and counts as having done its work.

#include <QString>
#include <QStringList>

namespace kelvo {

enum class DesktopProgramOutcome {
    Done,    // ended with exit status 0
    Running, // still running after the wait
    Failed,  // not started, crashed or ended with another status; the reason says why
};

// Runs the program with the arguments (found on PATH) and waits at most waitMilliseconds for
// its end; meanwhile timers and painting go on, user input waits. A program still running then
// is left to run on. On failure the reason is one line: the last line the program wrote to its
// error output (named after the program), or what its exit status means; output (when given)
// receives all it wrote when that was more than one line.
DesktopProgramOutcome RunDesktopProgram(const QString &program, const QStringList &arguments,
                                        int waitMilliseconds, QString &reason,
                                        QString *output = nullptr);

// The opener of the program; tests point it at a stand-in and choose the wait.
struct DesktopOpenerSettings {
    QString Program = QStringLiteral("xdg-open");
    int WaitMilliseconds = 5000;
};
DesktopOpenerSettings &DesktopOpener();

// Opens a file or folder (a path) or a web address with the desktop's program for it; false
// with the reason when none opened it.
bool OpenWithDesktop(const QString &target, QString *reason = nullptr);

} // namespace kelvo
