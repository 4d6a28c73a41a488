#pragma once

// The environment dialog ("Omgeving"): whether the installation lies in the ground (with its
// drying model) or in the air (with or without sun), temperatures, ground resistivities, the
// trough, the duct bank of the environment, frequency, thermal diffusivity, equal loading and the
// ground layers. It edits a working copy and writes it back only when the environment check
// passes; every field is written, enabled or not.

#include "dialogs/kelvodialog.h"
#include "model/data.h"

#include <memory>

class QRadioButton;

namespace kelvo {

namespace Ui {
class TOmgevingForm;
}

class TOmgevingForm : public KelvoDialog {
    Q_OBJECT
public:
    explicit TOmgevingForm(QWidget *parent = nullptr);
    ~TOmgevingForm() override;

    // Keeps the environment, copies it into the working copy and keeps whether switching
    // between underground and above ground is blocked (the location has branches).
    void Setup(TOmgeving *aOmgeving, bool DisableOndergrondsBovengrondsSwitching);

    void OKButtonClick();
    void BerekenenButtonClick();
    const TOmgeving &WorkingOmgeving() const { return *EditOmgeving; }

protected:
    void showEvent(QShowEvent *event) override;
    void Retranslate() override;

private:
    void FormShow();
    void UitdrogingComboBoxClick();
    void ZoninstralingRadioButtonClick();
    void GeulvullingRadioButtonClick();
    // The line above the pages that asks for a drying or a radiation choice, shown while
    // neither is made.
    void ShowLiggingHint();
    // Reads the layer grid into the working copy; false (and a refusal shown) for an
    // incomplete row.
    bool LeesLagen();

    std::unique_ptr<Ui::TOmgevingForm> ui;
    TOmgeving *ThisOmgeving = nullptr;
    std::unique_ptr<TOmgeving> EditOmgeving;
    bool ThisDisableOndergrondsBovengrondsSwitching = false;
};

} // namespace kelvo
