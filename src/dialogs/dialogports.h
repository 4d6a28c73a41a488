#pragma once

// How the windows talk to the user and the desktop: the one message port of the program for
// message boxes and questions (base/messageport.h, shared with the window logic), and a port for
// opening documents and web addresses and for the file and colour choosers. The program uses the
// Qt implementations below; tests put scripted fakes in their place, so no window blocks on a
// box. No widget shows a QMessageBox itself.

#include "base/messageport.h"

#include <array>
#include <memory>

#include <QColor>
#include <QEvent>
#include <QString>

class QWidget;

namespace kelvo {

// Helpers for widgets over the one message port of the program (base/messageport.h): a box
// with a translated text, a refusal (an error box whose only button is Cancel) and a Yes/No
// question (true for Yes).
int ShowMessage(UserMessagePort &port, MsgDlgType type, const QString &text, unsigned buttons,
                int helpContext = 0);
void ShowRefusal(UserMessagePort &port, const QString &text);
bool AskYesNo(UserMessagePort &port, const QString &text);

// The message port of the program: modal message boxes with translated buttons, titled by their
// kind, over the window in front. The Help button asks for the box's help topic (RequestHelp)
// and keeps the box open until a real answer is given.
// A window that stands over a modal window as a window of its own (the debug window of a macro
// run in the editor) sets this property while it does: the boxes of the modal window go over it,
// so that the window system keeps it above the modal window together with the box.
inline constexpr const char *InFrontOfModalProperty = "kelvoInFrontOfModal";
// The visible window standing over the modal window with that property; null when none does.
QWidget *WindowInFrontOf(const QWidget *modal);

// The boxes of the program: over the active modal window (or the window standing in front of it,
// see InFrontOfModalProperty), else over the active window or the port's parent.
class QtMessagePort : public UserMessagePort {
public:
    explicit QtMessagePort(QWidget *parent = nullptr);
    ~QtMessagePort() override;

    int MessageDlg(const std::string &text, MsgDlgType type, unsigned buttons,
                   int helpContext) override;
    int MessageDlgWithDetails(const std::string &text, const std::string &details, MsgDlgType type,
                              unsigned buttons, int helpContext) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Help requests: F1 and the Help buttons of message boxes send one to the application object;
// the main window's help handler opens the topic of the context number (0: the contents).
class HelpRequestEvent : public QEvent {
public:
    explicit HelpRequestEvent(int context);
    int Context() const { return m_context; }
    static QEvent::Type EventType();

private:
    int m_context;
};
// Sends a help request for the context to the application; true when a handler took it.
bool RequestHelp(int context);

// Colour slots of the colour chooser; an invalid colour is an unused slot.
using CustomColours = std::array<QColor, 16>;

class DesktopPort {
public:
    virtual ~DesktopPort() = default;
    // Opens a web address, folder or document with the desktop's program for it; false when the
    // desktop reports failure.
    virtual bool Open(const QString &target) = 0;
    // The file the user chose in an open-file dialog; empty when cancelled.
    virtual QString ChooseOpenFile(QWidget *parent, const QString &title, const QString &folder,
                                   const QString &fileName, const QString &filter) = 0;
    // The colour chooser starting at `colour` with the custom colours; true when the user
    // confirmed (colour then holds the choice). The custom colours come back as the user left
    // them, confirmed or not.
    virtual bool ChooseColour(QWidget *parent, QColor &colour, CustomColours &custom) = 0;
    // The folder the user chose in the folder chooser (starting in `folder` when that is not
    // empty); empty when cancelled.
    virtual QString ChooseFolder(QWidget *parent, const QString &title, const QString &folder) = 0;
};

class QtDesktopPort : public DesktopPort {
public:
    bool Open(const QString &target) override;
    QString ChooseOpenFile(QWidget *parent, const QString &title, const QString &folder,
                           const QString &fileName, const QString &filter) override;
    bool ChooseColour(QWidget *parent, QColor &colour, CustomColours &custom) override;
    QString ChooseFolder(QWidget *parent, const QString &title, const QString &folder) override;
};

// The window that hosts a dialog's controls: its ports and its modal result (the numeric edits
// reset it when they refuse a value, so that an OK in progress does not close the window).
class DialogHost {
public:
    virtual ~DialogHost() = default;
    virtual UserMessagePort &Messages() = 0;
    virtual DesktopPort &Desktop() = 0;
    virtual int ModalResult() const = 0;
    virtual void SetModalResult(int result) = 0;
};

// Modal results.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;

// The host of the widget's window, or null.
DialogHost *FindDialogHost(const QWidget *widget);
// The ports of the widget's host; the Qt implementations when it has none.
UserMessagePort &MessagesFor(const QWidget *widget);
DesktopPort &DesktopFor(const QWidget *widget);

} // namespace kelvo
