#include "dialogs/kelvodialog.h"

#include <algorithm>

#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHideEvent>
#include <QLayout>
#include <QPushButton>
#include <QScreen>

namespace kelvo {

int HelpContextOf(const QWidget *widget)
{
    for (const QWidget *w = widget; w != nullptr; w = w->parentWidget()) {
        const int context = w->property(HelpContextProperty).toInt();
        if (context != 0) {
            return context;
        }
        if (w->isWindow()) {
            break;
        }
    }
    return 0;
}

int TitleBarWidth(const QString &title)
{
    // The window managers write the title in bold in about the size of the program's font; the
    // icon and three buttons take some 140 pixels beside it.
    constexpr int IconAndButtons = 140;
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + IconAndButtons;
}

KelvoDialog::KelvoDialog(QWidget *parent) : QDialog(parent) {}

void KelvoDialog::SetPorts(UserMessagePort *messages, DesktopPort *desktop)
{
    m_messages = messages;
    m_desktop = desktop;
}

UserMessagePort &KelvoDialog::Messages()
{
    if (m_messages != nullptr) {
        return *m_messages;
    }
    return MessagesFor(nullptr);
}

DesktopPort &KelvoDialog::Desktop()
{
    if (m_desktop != nullptr) {
        return *m_desktop;
    }
    static QtDesktopPort port;
    return port;
}

void KelvoDialog::InitButtons(QDialogButtonBox *box)
{
    m_buttons = box;
    SetButtonTexts();
    if (QPushButton *ok = box->button(QDialogButtonBox::Ok)) {
        ok->setDefault(true);
    }
    connect(box, &QDialogButtonBox::rejected, this, [this] {
        m_modalResult = mrCancel;
        reject();
    });
}

void KelvoDialog::SetButtonTexts()
{
    if (m_buttons == nullptr) {
        return;
    }
    if (QPushButton *ok = m_buttons->button(QDialogButtonBox::Ok)) {
        ok->setText(tr("OK"));
    }
    if (QPushButton *cancel = m_buttons->button(QDialogButtonBox::Cancel)) {
        cancel->setText(tr("Annuleren"));
    }
}

int KelvoDialog::HelpContext() const
{
    const QWidget *focus = QApplication::focusWidget();
    if (focus == nullptr || focus->window() != this) {
        focus = this;
    }
    return HelpContextOf(focus);
}

bool KelvoDialog::event(QEvent *event)
{
    // The button box answers a language switch with the toolkit's own button texts, after this
    // dialog has seen it: ours go on top afterwards.
    const bool handled = QDialog::event(event);
    switch (event->type()) {
    case QEvent::LanguageChange:
        SetButtonTexts();
        break;
    case QEvent::Show:
    case QEvent::LayoutRequest: // a fixed layout has just set the size of its fields again
    case QEvent::WindowTitleChange:
        FitTitle();
        break;
    default:
        break;
    }
    return handled;
}

void KelvoDialog::FitTitle()
{
    if (!isVisible() && !testAttribute(Qt::WA_WState_Polished))
        return;
    const int needed = TitleBarWidth(windowTitle());
    if (width() >= needed)
        return;
    if (layout() != nullptr && layout()->sizeConstraint() == QLayout::SetFixedSize)
        setFixedWidth(needed);
    else
        resize(needed, height());
}

void KelvoDialog::setVisible(bool visible)
{
    // Shown again, a window stands where it stood when it was closed, as its user left it. The
    // toolkit would put it back in the middle of its parent each time, and once the window
    // manager's frame is known, that middle lies a title bar lower than the first time. A place
    // where no screen shows the middle of its title bar is left to the toolkit.
    if (visible && !isVisible() && isWindow() && m_closedAt &&
        QGuiApplication::screenAt(*m_closedAt + QPoint(frameGeometry().width() / 2, 8)) !=
            nullptr) {
        move(*m_closedAt);
    }
    QDialog::setVisible(visible);
    if (visible && isWindow()) {
        KeepTitleBarOnScreen();
    }
}

void KelvoDialog::KeepTitleBarOnScreen()
{
    const QRect frame = frameGeometry();
    QScreen *on = QGuiApplication::screenAt(frame.topLeft() + QPoint(frame.width() / 2, 8));
    if (on == nullptr) {
        on = screen();
    }
    if (on == nullptr) {
        return;
    }
    const QRect area = on->availableGeometry();
    // The title bar: the frame above the window's own area, at least a line of text high.
    const int bar = std::max(geometry().top() - frame.top(), fontMetrics().height() + 8);
    // So much of the bar stays beside the area's left and right edges.
    const int grip = std::min(frame.width(), 100);
    QPoint to = frame.topLeft();
    to.setY(std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() - bar)));
    to.setX(std::clamp(frame.left(), area.left() - frame.width() + grip,
                       std::max(area.left() - frame.width() + grip, area.right() - grip)));
    if (to != frame.topLeft()) {
        move(to);
    }
}

void KelvoDialog::hideEvent(QHideEvent *event)
{
    // Closed by the program (not minimised): its frame's place, which move takes back.
    if (!event->spontaneous() && isWindow()) {
        m_closedAt = pos();
    }
    QDialog::hideEvent(event);
}

void KelvoDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        Retranslate();
    }
    QDialog::changeEvent(event);
}

void KelvoDialog::Refuse(const QString &text)
{
    ShowRefusal(Messages(), text);
    m_modalResult = mrNone;
}

} // namespace kelvo
