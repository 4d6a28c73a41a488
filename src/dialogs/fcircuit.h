#pragma once

// The property dialog of a cable circuit ("Circuit"): name, cable type from a filtered list of
// the type library, position and depth, current, maximum conductor temperature, phase order,
// screen bonding, laying in the ground or in air, duct, own T4, minor sections, particulars,
// note and presentation. It edits working copies and writes them back only when the circuit
// check passes; the cable type is copied into the circuit's own type, never referenced.

#include "dialoglogic/circuitregels.h"
#include "dialogs/circuitdialog.h"

#include <memory>

namespace kelvo {

namespace Ui {
class TCircuitForm;
}

class TKabeltypeFilterForm;

class TCircuitForm : public CircuitDialog {
    Q_OBJECT
public:
    explicit TCircuitForm(QWidget *parent = nullptr);
    ~TCircuitForm() override;

    void KabeltypeFilterSpeedButtonClick();

    // The filter dialog the filter button shows, made on first use. The program holds one circuit
    // dialog for the run, so this is the run's one filter dialog too.
    TKabeltypeFilterForm *KabeltypeFilterForm();
    const KabeltypeFilter &Filter() const { return m_filter; }

protected:
    void Retranslate() override;
    void FillControls() override;
    void ReadControls() override;

private:
    void FillKabeltypeComboBox(const TKabeltype *type);
    void SelectType(const TKabeltype *type);
    const TKabeltype *SelectedType() const;
    void UpdateControls();
    void KabelTypeComboBoxClick(int index);
    void InBuisCheckBoxClick();
    void EigenT4CheckBoxClick();
    void SetDistanceFromDiameter(double factor);
    void BovenToCentrumSpeedButtonClick();

    std::unique_ptr<Ui::TCircuitForm> ui;
    KabeltypeFilter m_filter;
    // The copy of a type that no library type equals, shown on top of the list.
    std::unique_ptr<TKabeltype> m_insertedType;
    std::unique_ptr<TKabeltypeFilterForm> m_filterForm;
};

} // namespace kelvo
