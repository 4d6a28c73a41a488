/*
 * Keeps the interface alive while a macro runs and lets Escape stop it. Attach gives the host a
 * callback to Poll; Run clears the stop flag and starts the pace before calling the macro. A Poll
 * that is due pumps the event queue with this object filtering the whole application, and the
 * filter sets the flag that Poll returns.
 */
#include "macroui/programmacro.h"

#include "macroui/fmacroinput.h"
#include "macroui/frealmemo.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace kelvo {

namespace {

constexpr auto PollPace = std::chrono::milliseconds(100);

bool IsHeldBack(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::Drop:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

} // namespace

ProgramMacroPorts::ProgramMacroPorts(QWidget *owner)
    : QObject(owner), m_owner(owner), m_clock([] { return std::chrono::steady_clock::now(); })
{
    m_debug = new TRealMemoForm(owner);
}

ProgramMacroPorts::~ProgramMacroPorts()
{
    if (m_filtering)
        QCoreApplication::instance()->removeEventFilter(this);
}

void ProgramMacroPorts::Attach(MacroHost &host)
{
    host.Debug = m_debug;
    host.Input = this;
    host.Cancel = [this] { return Poll(); };
}

bool ProgramMacroPorts::Run(const std::function<bool()> &run)
{
    m_cancelled = false;
    // The state the run starts in (the pressed repeat command, the hourglass) shows first.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Counted from after the first repaint: a Poll 60 ms later only returns the flag, one at 100
    // ms pumps events.
    m_lastPoll = m_clock();
    return run();
}

bool ProgramMacroPorts::Poll()
{
    const auto now = m_clock();
    if (!m_cancelled && now - m_lastPoll >= PollPace) {
        // Set before pumping, so that time counts too: after 30 ms of events the next turn is due
        // in 70 ms.
        m_lastPoll = now;
        m_filtering = true;
        QCoreApplication::instance()->installEventFilter(this);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::instance()->removeEventFilter(this);
        m_filtering = false;
    }
    return m_cancelled;
}

bool ProgramMacroPorts::eventFilter(QObject *watched, QEvent *event)
{
    if (m_filtering && IsHeldBack(event->type())) {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            m_cancelled = true;
        }
        // A close event starts out accepted, and QWidget::close() goes by that flag, so returning
        // true alone would not keep the window open.
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

bool ProgramMacroPorts::Ask(MacroInputQuestion &question)
{
    // The QPointer turns null if the dialog is destroyed, so the next question makes a new one.
    if (!m_input)
        m_input = new TMacroInputForm(m_owner);
    return m_input->Ask(question);
}

} // namespace kelvo
