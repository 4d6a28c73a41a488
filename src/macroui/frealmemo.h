#pragma once

// The debug window: the lines a macro writes with DEBUG, shown while it runs in a plain tool
// window with a read-only text, and a small tool bar to open and save text files and to use the
// clipboard. One window serves the whole program. A run prepares it (caption "Debug", empty,
// hidden); the first DEBUG line shows it in front, with the focus. While lines pour in, the
// window is painted at most every 50 ms.
//
// A run from a modal window (the macro editor) would leave the debug window behind that window
// and closed to input: it then stands over the modal window as a window of its own, and goes
// back to the main window when the modal window hides.

#include "macro/macrocontext.h"

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include <QPointer>
#include <QWidget>

class QPlainTextEdit;
class QToolButton;

namespace kelvo {

namespace Ui {
class TRealMemoForm;
}

class TRealMemoForm : public QWidget, public MacroDebugPort {
    Q_OBJECT
public:
    explicit TRealMemoForm(QWidget *parent = nullptr);
    ~TRealMemoForm() override;

    // Every change of the text scrolls to its last line.
    bool AutoScrollDownMode = false;

    void Prepare(const std::string &caption) override;
    void AppendLine(const std::string &line) override;
    TStringList Lines() const override;

    // The file dialogs (the platform's unless set): the chosen file, empty when cancelled.
    using FileDialog = std::function<QString(const QString &title, const QString &filter)>;
    void SetFileDialogs(FileDialog open, FileDialog save);
    // The clock of the repaint pace (the steady clock unless set).
    void SetClock(std::function<std::chrono::steady_clock::time_point()> clock);

    void OpenToolButtonClick();
    void SaveToolButtonClick();

    // Raises the window and gives it the focus when it is shown.
    void BringToFront();

    QPlainTextEdit *Memo() const;
    QToolButton *ToolButton(const char *name) const;
    // The times the window was painted at once for a new line.
    int Repaints() const { return m_repaints; }

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Escape closes the window, as it closes the program's other tool windows.
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Over the modal window in front, if there is one it does not stand over yet.
    void StandOverModal();
    // Back to the window it was made for, shown as it was.
    void GoHome();
    std::vector<QToolButton *> ToolButtons() const;
    // The buttons' texts from their tooltips (shown when the theme has no icons).
    void NameButtons();

    std::unique_ptr<Ui::TRealMemoForm> ui;
    FileDialog m_open;
    FileDialog m_save;
    std::function<std::chrono::steady_clock::time_point()> m_clock;
    std::chrono::steady_clock::time_point m_lastRepaint{};
    bool m_placed = false;
    int m_repaints = 0;
    QPointer<QWidget> m_home;
    QPointer<QWidget> m_over;
};

} // namespace kelvo
