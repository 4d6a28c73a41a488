#pragma once

// The cable type window ("Type selecteren"): the cable type names the branches of a location
// use, once each whatever their case; OK selects the branches of the chosen names (each in its
// own spelling) in place of the selection of the scope. A name the type library does not hold
// is marked "(onbekend)" and selects all the same. The list stays empty until "Kabel" is chosen,
// which then stays chosen for the rest of the run.

#include "dialogs/kelvodialog.h"
#include "model/data.h"

#include <memory>

namespace kelvo {

namespace Ui {
class TSelecteerTypeForm;
}

class TSelecteerTypeForm : public KelvoDialog {
    Q_OBJECT
public:
    explicit TSelecteerTypeForm(QWidget *parent = nullptr);
    ~TSelecteerTypeForm() override;

    // The location, the active sheet and the scope (0 the sheet, 1 every sheet) for the next
    // showing.
    void SetUp(TNetwerk *aNetwerk, TSheet *aSheet, std::int32_t aSelecteerMode);

    void OKButtonClick();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void ComponentRadioGroupClick();

    std::unique_ptr<Ui::TSelecteerTypeForm> ui;
    TNetwerk *ThisNetwerk = nullptr;
    TSheet *ThisSheet = nullptr;
    std::int32_t ThisSelecteerMode = 0;
};

} // namespace kelvo
