#pragma once

// The application object of the program. Every event passes its notify: a command that fails
// with an exception ends that command only. The user is told which command failed and why; the
// open locations stay open (and the timed backup keeps saving them) instead of the program
// ending with their changes.

#include <QApplication>
#include <QString>

class QEvent;
class QObject;

namespace kelvo {

class UserMessagePort;

class KelvoApplication : public QApplication {
    Q_OBJECT
public:
    KelvoApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Where failures are told; null: a message box over the window in front.
    void SetMessagePort(UserMessagePort *port) { m_port = port; }

private:
    void ReportFailure(QObject *receiver, const QString &what);

    UserMessagePort *m_port = nullptr;
    bool m_reporting = false;
};

// The command an event was delivered for, as the user knows it: the caption of the action, of
// the menu item or of the button; empty when the receiver is none of these.
QString CommandNameOf(const QObject *receiver);

} // namespace kelvo
