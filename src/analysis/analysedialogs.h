#pragma once

// The analysis dialogs as the program shows them: each made on its first use over the parent
// and kept for the rest of the run, given the environment and circuit for one modal showing.

#include "editing/analysisports.h"

#include <functional>
#include <memory>
#include <string>

#include <QPointer>

class QWidget;

namespace kelvo {

class DesktopPort;
class UserMessagePort;
class TCyclischForm;
class TGevoeligheidsForm;
class TNoodstroomForm;
class TStapbelastingForm;

class QtAnalysisDialogs : public AnalysisDialogPort {
public:
    // The message boxes of the dialogs (null: Qt's; not owned) and what opens a saved
    // workbook (empty: the desktop).
    explicit QtAnalysisDialogs(QWidget *parent, UserMessagePort *messages = nullptr,
                               std::function<bool(const std::string &)> openDocument = {});
    ~QtAnalysisDialogs() override;
    QtAnalysisDialogs(const QtAnalysisDialogs &) = delete;
    QtAnalysisDialogs &operator=(const QtAnalysisDialogs &) = delete;

    bool DagcyclusForm(TOmgeving &omgeving, TCircuit &circuit, TWeekarray &weekcyclus) override;
    void NoodstroomForm(TOmgeving &omgeving, TCircuit &circuit) override;
    void StapbelastingForm(TOmgeving &omgeving, TCircuit &circuit) override;
    void GevoeligheidsForm(TOmgeving &omgeving, TCircuit &circuit) override;

    // The dialogs made so far (null before their first use).
    TCyclischForm *Cyclisch() const;
    TNoodstroomForm *Noodstroom() const;
    TStapbelastingForm *Stapbelasting() const;
    TGevoeligheidsForm *Gevoeligheid() const;

private:
    template <typename Form> Form &Make(QPointer<Form> &form);

    QPointer<QWidget> parent_;
    UserMessagePort *messages_;
    std::unique_ptr<DesktopPort> desktop_;
    QPointer<TCyclischForm> cyclisch_;
    QPointer<TNoodstroomForm> noodstroom_;
    QPointer<TStapbelastingForm> stap_;
    QPointer<TGevoeligheidsForm> gevoeligheid_;
};

} // namespace kelvo
