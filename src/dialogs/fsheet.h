#pragma once

// The sheet dialog ("Blad"): the name, the comment and the size of the coarse grid of one sheet,
// for a new sheet and for the one shown. It edits a working sheet and copies it back only when
// the sheet passes its check; a refused name or size keeps the dialog open as typed.

#include "dialogs/kelvodialog.h"
#include "model/data.h"

#include <memory>

namespace kelvo {

namespace Ui {
class TSheetForm;
}

class TSheetForm : public KelvoDialog {
    Q_OBJECT
public:
    explicit TSheetForm(QWidget *parent = nullptr);
    ~TSheetForm() override;

    // Keeps the sheet and copies it into the working sheet. Called before every showing.
    void Setup(TSheet *aSheet);

    void OkButtonClick();

protected:
    void showEvent(QShowEvent *event) override;
    void Retranslate() override;

private:
    void FormShow();

    std::unique_ptr<Ui::TSheetForm> ui;
    TSheet *ThisSheet = nullptr;
    // Made without a location: it takes no number.
    std::unique_ptr<TSheet> EditSheet;
};

} // namespace kelvo
