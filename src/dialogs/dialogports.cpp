#include "dialogs/dialogports.h"

#include "dialogs/desktopopener.h"

#include <map>

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QWidget>

namespace kelvo {

namespace {

QString Tr(const char *text)
{
    return QCoreApplication::translate("MessagePort", text);
}

QString Title(MsgDlgType type)
{
    switch (type) {
    case MsgDlgType::Error:
        return Tr(QT_TRANSLATE_NOOP("MessagePort", "Fout"));
    case MsgDlgType::Warning:
        return Tr(QT_TRANSLATE_NOOP("MessagePort", "Waarschuwing"));
    case MsgDlgType::Information:
        return Tr(QT_TRANSLATE_NOOP("MessagePort", "Informatie"));
    case MsgDlgType::Confirmation:
        return Tr(QT_TRANSLATE_NOOP("MessagePort", "Bevestigen"));
    case MsgDlgType::Custom:
        break;
    }
    return QCoreApplication::applicationName();
}

QMessageBox::Icon Icon(MsgDlgType type)
{
    switch (type) {
    case MsgDlgType::Error:
        return QMessageBox::Critical;
    case MsgDlgType::Warning:
        return QMessageBox::Warning;
    case MsgDlgType::Information:
        return QMessageBox::Information;
    case MsgDlgType::Confirmation:
        return QMessageBox::Question;
    case MsgDlgType::Custom:
        break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonDef {
    unsigned Flag;
    int Result;
    const char *Caption;
    QMessageBox::ButtonRole Role;
};

// In the order the buttons stand in the box. The underlined letters of Yes and No answer a
// question from the keyboard, without Alt.
const ButtonDef Buttons[] = {
    {mb::Yes, mr::Yes, QT_TRANSLATE_NOOP("MessagePort", "&Ja"), QMessageBox::YesRole},
    {mb::No, mr::No, QT_TRANSLATE_NOOP("MessagePort", "&Nee"), QMessageBox::NoRole},
    {mb::OK, mr::OK, QT_TRANSLATE_NOOP("MessagePort", "OK"), QMessageBox::AcceptRole},
    {mb::Cancel, mr::Cancel, QT_TRANSLATE_NOOP("MessagePort", "Annuleren"),
     QMessageBox::RejectRole},
    {mb::Abort, mr::Abort, QT_TRANSLATE_NOOP("MessagePort", "Afbreken"), QMessageBox::RejectRole},
    {mb::Retry, mr::Retry, QT_TRANSLATE_NOOP("MessagePort", "Opnieuw"), QMessageBox::AcceptRole},
    {mb::Ignore, mr::Ignore, QT_TRANSLATE_NOOP("MessagePort", "Negeren"), QMessageBox::AcceptRole},
    {mb::All, mr::All, QT_TRANSLATE_NOOP("MessagePort", "Alles"), QMessageBox::AcceptRole},
    {mb::NoToAll, mr::NoToAll, QT_TRANSLATE_NOOP("MessagePort", "Nee op alles"),
     QMessageBox::NoRole},
    {mb::YesToAll, mr::YesToAll, QT_TRANSLATE_NOOP("MessagePort", "Ja op alles"),
     QMessageBox::YesRole},
    {mb::Close, mr::Close, QT_TRANSLATE_NOOP("MessagePort", "Sluiten"), QMessageBox::RejectRole},
    {mb::OpenFolder, mr::OpenFolder, QT_TRANSLATE_NOOP("MessagePort", "Map openen"),
     QMessageBox::ActionRole},
};

} // namespace

int ShowMessage(UserMessagePort &port, MsgDlgType type, const QString &text, unsigned buttons,
                int helpContext)
{
    return port.MessageDlg(text.toStdString(), type, buttons, helpContext);
}

void ShowRefusal(UserMessagePort &port, const QString &text)
{
    ShowMessage(port, MsgDlgType::Error, text, mb::Cancel);
}

bool AskYesNo(UserMessagePort &port, const QString &text)
{
    return ShowMessage(port, MsgDlgType::Confirmation, text, mb::Yes | mb::No) == mr::Yes;
}

struct QtMessagePort::Private {
    QPointer<QWidget> parent;
};

QtMessagePort::QtMessagePort(QWidget *parent) : d(std::make_unique<Private>())
{
    d->parent = parent;
}

QtMessagePort::~QtMessagePort() = default;

QWidget *WindowInFrontOf(const QWidget *modal)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w != modal && w->isVisible() && w->property(InFrontOfModalProperty).toBool() &&
            w->parentWidget() != nullptr && w->parentWidget()->window() == modal) {
            return w;
        }
    }
    return nullptr;
}

int QtMessagePort::MessageDlg(const std::string &text, MsgDlgType type, unsigned buttons,
                              int helpContext)
{
    return MessageDlgWithDetails(text, std::string(), type, buttons, helpContext);
}

int QtMessagePort::MessageDlgWithDetails(const std::string &text, const std::string &details,
                                         MsgDlgType type, unsigned buttons, int helpContext)
{
    // Over the window in front; a window just hidden (a progress window that makes way for the
    // box) may still be the active one for a moment and would take the box out of sight.
    QWidget *over = QApplication::activeModalWidget();
    if (over == nullptr || !over->isVisible()) {
        over = QApplication::activeWindow();
    } else if (QWidget *front = WindowInFrontOf(over)) {
        over = front;
    }
    if (over == nullptr || !over->isVisible()) {
        over = d->parent;
    }
    QMessageBox box(Icon(type), Title(type), QString::fromStdString(text), QMessageBox::NoButton,
                    over);
    if (!details.empty()) {
        box.setDetailedText(QString::fromStdString(details));
    }
    std::map<QAbstractButton *, int> results;
    QPushButton *first = nullptr;
    QPushButton *escape = nullptr;
    QPushButton *no = nullptr;
    QPushButton *ok = nullptr;
    // A box that asks nothing has nothing to cancel: its one button reads OK.
    const bool onlyCancel = (buttons & ~(mb::Help | mb::DefaultNo)) == mb::Cancel;
    for (const ButtonDef &def : Buttons) {
        if ((buttons & def.Flag) == 0) {
            continue;
        }
        QPushButton *button =
            box.addButton(Tr(onlyCancel ? QT_TRANSLATE_NOOP("MessagePort", "OK") : def.Caption),
                          onlyCancel ? QMessageBox::AcceptRole : def.Role);
        results[button] = def.Result;
        if (first == nullptr && def.Flag != mb::OpenFolder) {
            first = button;
        }
        if (def.Flag == mb::Cancel || (escape == nullptr && def.Flag == mb::No)) {
            escape = button;
        }
        if (def.Flag == mb::No) {
            no = button;
        }
        if (def.Flag == mb::OK) {
            ok = button;
        }
    }
    if (escape == nullptr) {
        escape = ok;
    }
    QPushButton *help = nullptr;
    if ((buttons & mb::Help) != 0) {
        help = box.addButton(Tr("Help"), QMessageBox::HelpRole);
    }
    if (first == nullptr) {
        first = box.addButton(Tr("OK"), QMessageBox::AcceptRole);
        results[first] = mr::OK;
    }
    box.setDefaultButton((buttons & mb::DefaultNo) != 0 && no != nullptr ? no : first);
    if (escape != nullptr) {
        box.setEscapeButton(escape);
    } else if (results.size() == 1) {
        box.setEscapeButton(first);
    }
    // The Help button opens the topic beside the box, which stays until a real answer.
    while (true) {
        box.exec();
        QAbstractButton *clicked = box.clickedButton();
        if (clicked != nullptr && clicked == help) {
            RequestHelp(helpContext);
            continue;
        }
        auto it = results.find(clicked);
        return it != results.end() ? it->second : mr::None;
    }
}

HelpRequestEvent::HelpRequestEvent(int context) : QEvent(EventType()), m_context(context) {}

QEvent::Type HelpRequestEvent::EventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

bool RequestHelp(int context)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (app == nullptr) {
        return false;
    }
    HelpRequestEvent event(context);
    event.ignore();
    QCoreApplication::sendEvent(app, &event);
    return event.isAccepted();
}

bool QtDesktopPort::Open(const QString &target)
{
    return OpenWithDesktop(target);
}

QString QtDesktopPort::ChooseOpenFile(QWidget *parent, const QString &title, const QString &folder,
                                      const QString &fileName, const QString &filter)
{
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!fileName.isEmpty()) {
        dialog.selectFile(fileName);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

bool QtDesktopPort::ChooseColour(QWidget *parent, QColor &colour, CustomColours &custom)
{
    for (int i = 0; i < QColorDialog::customCount() && i < static_cast<int>(custom.size()); ++i) {
        const QColor &c = custom[static_cast<std::size_t>(i)];
        QColorDialog::setCustomColor(i, c.isValid() ? c : QColor(Qt::white));
    }
    QColorDialog dialog(colour, parent);
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    if (confirmed) {
        colour = dialog.selectedColor();
    }
    for (int i = 0; i < QColorDialog::customCount() && i < static_cast<int>(custom.size()); ++i) {
        custom[static_cast<std::size_t>(i)] = QColorDialog::customColor(i);
    }
    return confirmed;
}

QString QtDesktopPort::ChooseFolder(QWidget *parent, const QString &title, const QString &folder)
{
    return QFileDialog::getExistingDirectory(parent, title, folder, QFileDialog::ShowDirsOnly);
}

DialogHost *FindDialogHost(const QWidget *widget)
{
    for (const QWidget *w = widget; w != nullptr; w = w->parentWidget()) {
        if (auto *host = dynamic_cast<DialogHost *>(const_cast<QWidget *>(w))) {
            return host;
        }
    }
    return nullptr;
}

UserMessagePort &MessagesFor(const QWidget *widget)
{
    if (DialogHost *host = FindDialogHost(widget)) {
        return host->Messages();
    }
    static QtMessagePort fallback;
    return fallback;
}

DesktopPort &DesktopFor(const QWidget *widget)
{
    if (DialogHost *host = FindDialogHost(widget)) {
        return host->Desktop();
    }
    static QtDesktopPort fallback;
    return fallback;
}

} // namespace kelvo
