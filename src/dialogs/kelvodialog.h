#pragma once

// The base of the modal dialogs of this folder: a QDialog that hosts the ports and the modal
// result of its controls. An OK handler sets the result to mrOk, reads its controls (a refusing
// numeric edit sets it back to mrNone), validates, and accepts only when it is still mrOk.
// Cancel, Escape and closing the window reject. Each dialog and frame carries its help context
// number as the property "helpContext" of its form; when the language changes, the dialog sets
// its texts again.

#include "dialogs/dialogports.h"

#include <optional>

#include <QDialog>
#include <QPoint>

class QDialogButtonBox;

namespace kelvo {

// The name of the property that holds a form's help context number.
inline constexpr const char *HelpContextProperty = "helpContext";

// The help context of a widget: its own number, else that of the nearest window or frame around
// it that has one; 0 when none has.
int HelpContextOf(const QWidget *widget);

// The width a window needs for its title bar to show the whole title: the title in the window
// title font, with room for the window's icon and its buttons.
int TitleBarWidth(const QString &title);

class KelvoDialog : public QDialog, public DialogHost {
    Q_OBJECT
public:
    explicit KelvoDialog(QWidget *parent = nullptr);

    // The ports used from now on (null: the Qt implementations). Not owned.
    void SetPorts(UserMessagePort *messages, DesktopPort *desktop);

    UserMessagePort &Messages() override;
    DesktopPort &Desktop() override;
    int ModalResult() const override { return m_modalResult; }
    void SetModalResult(int result) override { m_modalResult = result; }

    // Gives the box's OK and Cancel buttons their texts ("OK", "Annuleren") and lets Cancel
    // reject the dialog; the caller connects OK (the box's accepted signal) itself.
    void InitButtons(QDialogButtonBox *box);

    // The help context of the widget that has the focus in this dialog (the dialog's own number
    // when the focus is elsewhere).
    int HelpContext() const;

    // A dialog kept for the run and shown again stands where it was when it was closed; a
    // dialog shown keeps its title bar on the screen, so that it can be dragged.
    void setVisible(bool visible) override;

protected:
    // Shows the refusal in an error box with only Cancel and keeps the dialog open.
    void Refuse(const QString &text);

    // A language switch: Retranslate, and the texts of the OK and Cancel buttons once the button
    // box has set its own. A dialog never gets narrower than its title (FitTitle).
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    // Closed, the dialog remembers where it stood (setVisible).
    void hideEvent(QHideEvent *event) override;
    // Sets the form's texts again in the language now chosen (its .ui texts and those its code
    // sets). The frames on it do the same for themselves.
    virtual void Retranslate() {}

private:
    void SetButtonTexts();
    // Widens the dialog to TitleBarWidth when its fields leave it narrower, so that the title
    // bar does not cut the title off; a dialog of fixed size keeps its height.
    void FitTitle();
    // Moves the window so that its title bar lies on the screen's available area: its top
    // not above the area, its bar not below it, and a part of it beside the area's edges.
    void KeepTitleBarOnScreen();

    QDialogButtonBox *m_buttons = nullptr;
    UserMessagePort *m_messages = nullptr;
    DesktopPort *m_desktop = nullptr;
    int m_modalResult = mrNone;
    std::optional<QPoint> m_closedAt; // where the window's frame stood when it was last closed
};

} // namespace kelvo
