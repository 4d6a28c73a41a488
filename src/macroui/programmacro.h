#pragma once

// What the program's macro runs need of the widgets: the debug window (made with the main
// window and kept), the question of INPUT (its dialog made on first use and kept), and the
// guard of a run. A macro runs on the interface thread; between its lines the guard lets
// pending events run every 100 ms, so windows repaint and timers fire, while input to the
// windows is held back: clicks, keys and requests to close a window are dropped, and Escape
// stops the run ("Macro afgebroken."). The dialogs a run opens itself (INPUT, message boxes)
// take input as always.

#include "macro/macrocontext.h"
#include "macro/macroinput.h"
#include "macroui/fmacroinput.h"
#include "macroui/frealmemo.h"

#include <chrono>
#include <functional>
#include <memory>

#include <QObject>
#include <QPointer>

class QWidget;

namespace kelvo {

class ProgramMacroPorts : public QObject, public MacroInputPort {
    Q_OBJECT
public:
    // owner: the main window; the debug window and the dialog stand over it.
    explicit ProgramMacroPorts(QWidget *owner);
    ~ProgramMacroPorts() override;

    // Gives the host the debug window, the question and the guard's stop request.
    void Attach(MacroHost &host);

    // Runs a macro file or editor run under the guard.
    bool Run(const std::function<bool()> &run);
    // Between lines: pending events every 100 ms; true once Escape was pressed in this run.
    bool Poll();

    bool Ask(MacroInputQuestion &question) override;

    TRealMemoForm *DebugWindow() const { return m_debug; }
    // The dialog of INPUT; null until the first question.
    TMacroInputForm *InputForm() const { return m_input; }
    // The clock of the pace (the steady clock unless set).
    void SetClock(std::function<std::chrono::steady_clock::time_point()> clock)
    {
        m_clock = std::move(clock);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_owner;
    QPointer<TRealMemoForm> m_debug;
    QPointer<TMacroInputForm> m_input;
    std::function<std::chrono::steady_clock::time_point()> m_clock;
    std::chrono::steady_clock::time_point m_lastPoll{};
    bool m_cancelled = false;
    bool m_filtering = false;
};

} // namespace kelvo
