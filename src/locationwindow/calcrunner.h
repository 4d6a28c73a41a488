#pragma once

// Runs the calculations of a location window on a worker thread. The window waits in a local
// event loop that leaves user input waiting until the run ends, so other windows repaint and
// timers fire while this window's commands wait. After ProgressDelay milliseconds a modal
// progress window appears. Solver messages are shown on the interface thread, one at a time and
// in order, while the worker waits for each to be seen; the progress window keeps out of the way
// while a message is open, so the message box takes the click and the key.

#include "editing/calcrunner.h"

#include <QObject>
#include <QPointer>
#include <QProgressDialog>

class QWidget;

namespace kelvo {

class ThreadCalculationRunner : public QObject, public CalculationRunner {
    Q_OBJECT
public:
    explicit ThreadCalculationRunner(QWidget *window);
    ~ThreadCalculationRunner() override;

    std::exception_ptr Run(const std::function<void(CalculationChannel &)> &work,
                           const std::function<void(const std::string &)> &show) override;

    // Milliseconds before the progress window appears.
    int ProgressDelay = 500;
    // Runs on the worker before the work of every run; empty in the program. Tests hold a run
    // open with it until they have seen what happens while it lasts, however fast the work.
    std::function<void()> BeforeWork;
    // The progress window of the run in progress (null when none is shown), and whether the
    // last run showed one.
    QProgressDialog *Progress() const { return progress_; }
    bool ProgressWasShown() const { return progressShown_; }

private:
    QPointer<QWidget> window_;
    QPointer<QProgressDialog> progress_;
    bool progressShown_ = false;
};

} // namespace kelvo
