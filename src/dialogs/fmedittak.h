#pragma once

// Editing several branches at once ("Takken collectief bewerken"): chosen properties of every
// selected branch in one step, each with a tick box in front. Only ticked properties are
// written; each changed branch is checked and put back as it was when the check fails, its
// report going to the error list. The location window starts the undo step and passes it; the
// dialog adds a snapshot per changed branch.

#include "dialogs/kelvodialog.h"
#include "dialogs/takkendialog.h"
#include "editing/undo.h"
#include "model/data.h"

#include <memory>

class QCheckBox;

namespace kelvo {

namespace Ui {
class TMultipleTakEditForm;
}

class TMultipleTakEditForm : public KelvoDialog, public TakkenDialogRefs {
    Q_OBJECT
public:
    explicit TMultipleTakEditForm(QWidget *parent = nullptr);
    ~TMultipleTakEditForm() override;

    void OKButtonClick();
    void AlleBladenCheckBoxClick();
    void KabeltypeCheckBoxClick();

protected:
    void showEvent(QShowEvent *event) override;
    void Retranslate() override;

private:
    void FormShow();
    void VulNieuwKabeltypeLijst();
    void VulOudKabeltypeLijst();
    // Enables a row's controls when its tick box is ticked, and resets them when not.
    void TickChanged(QCheckBox *tick);
    void BladerenButtonClick();

    std::unique_ptr<Ui::TMultipleTakEditForm> ui;
};

} // namespace kelvo
