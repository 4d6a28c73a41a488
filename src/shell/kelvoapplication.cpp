#include "shell/kelvoapplication.h"

#include "base/messageport.h"
#include "dialogs/dialogports.h"

#include <cstdio>
#include <exception>
#include <new>

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace kelvo {

namespace {

QString Caption(QString text)
{
    text.remove(QLatin1Char('&'));
    return text.trimmed();
}

} // namespace

QString CommandNameOf(const QObject *receiver)
{
    if (const auto *action = qobject_cast<const QAction *>(receiver)) {
        return Caption(action->text());
    }
    if (const auto *menu = qobject_cast<const QMenu *>(receiver)) {
        return menu->activeAction() != nullptr ? Caption(menu->activeAction()->text()) : QString();
    }
    if (const auto *tool = qobject_cast<const QToolButton *>(receiver);
        tool != nullptr && tool->defaultAction() != nullptr) {
        return Caption(tool->defaultAction()->text());
    }
    if (const auto *button = qobject_cast<const QAbstractButton *>(receiver)) {
        return Caption(button->text().isEmpty() ? button->toolTip() : button->text());
    }
    return {};
}

KelvoApplication::KelvoApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool KelvoApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc &) {
        ReportFailure(receiver, tr("Onvoldoende geheugen"));
    } catch (const std::exception &e) {
        ReportFailure(receiver, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ReportFailure(receiver, tr("Onbekende fout"));
    }
    return false;
}

void KelvoApplication::ReportFailure(QObject *receiver, const QString &what)
{
    const QString command = CommandNameOf(receiver);
    const QString text =
        (command.isEmpty()
             ? tr("Een opdracht is afgebroken door een fout: %1").arg(what)
             : tr("De opdracht \"%1\" is afgebroken door een fout: %2").arg(command, what)) +
        QLatin1Char('\n') + tr("De open locaties blijven open; sla ze op.");
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    // A failure while the box of another is shown goes to standard error only.
    if (m_reporting) {
        return;
    }
    m_reporting = true;
    try {
        QtMessagePort boxes;
        UserMessagePort &port = m_port != nullptr ? *m_port : boxes;
        port.MessageDlg(text.toStdString(), MsgDlgType::Error, mb::OK, 0);
    } catch (...) {
    }
    m_reporting = false;
}

} // namespace kelvo
