#pragma once

// What the property dialogs of a cable circuit, a heat source and a measuring point share: they
// edit working copies of the circuit and its presentation, fill their controls on every showing
// and write the copies back only when the circuit check of their kind passes.

#include "dialogs/kelvodialog.h"
#include "model/data.h"

#include <cstdint>
#include <memory>

class QDialogButtonBox;

namespace kelvo {

class CircuitDialog : public KelvoDialog {
    Q_OBJECT
public:
    ~CircuitDialog() override;

    // Keeps the objects and copies the circuit (and presentation) into the working copies; the
    // OK button shows only when the circuit may be edited.
    void SetUp(TCircuit *aCircuit, TTakPresentatie *aTakPresentatie, TNetwerk *aNetwerk,
               bool Editable);

    // Reads the controls and checks the working circuit; only when both pass are the copies
    // written back and the dialog accepted.
    void OkButtonClick();

protected:
    // kind: how the circuit check sees the circuit (ckKabelCircuit, ckWarmtebron, ckMeetpunt).
    CircuitDialog(std::int32_t kind, QWidget *parent);

    // Gives the box its button texts and lets its OK run OkButtonClick.
    void InitCircuitButtons(QDialogButtonBox *box);

    void showEvent(QShowEvent *event) override;
    virtual void FillControls() = 0;
    virtual void ReadControls() = 0;

    // The surroundings of the location (defaults when there is none).
    const TOmgeving &Omgeving() const;

    TCircuit *ThisCircuit = nullptr;
    TTakPresentatie *ThisPresentatie = nullptr;
    TNetwerk *ThisNetwerk = nullptr;
    std::unique_ptr<TCircuit> EditCircuit;
    std::unique_ptr<TTakPresentatie> EditPresentatie;

private:
    std::int32_t m_kind;
    QDialogButtonBox *m_buttonBox = nullptr;
};

} // namespace kelvo
