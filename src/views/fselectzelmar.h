#pragma once

// The object selection window ("Selecteren" / "Deselecteren"): the branches, texts and named
// selections of a location in three lists, from which the user selects or deselects objects
// instead of on the drawing. The lists are built anew on every showing; the window lives for
// the whole run.

#include "dialogs/kelvodialog.h"
#include "model/data.h"

#include <memory>

namespace kelvo {

namespace Ui {
class TSelecteerZelmarForm;
}

class TSelecteerZelmarForm : public KelvoDialog {
    Q_OBJECT
public:
    explicit TSelecteerZelmarForm(QWidget *parent = nullptr);
    ~TSelecteerZelmarForm() override;

    // The location, the active sheet, the direction and the scope (0 the sheet, 1 every sheet)
    // for the next showing.
    void Setup(TNetwerk *aNetwerk, TSheet *aSheet, bool aSelecteren, std::int32_t aSelecteerMode);
    // After OK: the window was closed by a double click in a list.
    void GetOut(bool &DoubleClicked) const { DoubleClicked = DubbelGeklikt; }

    void OkButtonClick();

protected:
    void showEvent(QShowEvent *event) override;
    void Retranslate() override;

private:
    void FormShow();
    void ListViewDblClick();
    void Kolommen();

    std::unique_ptr<Ui::TSelecteerZelmarForm> ui;
    TNetwerk *ThisNetwerk = nullptr;
    TSheet *ThisSheet = nullptr;
    bool ThisSelecteren = true;
    std::int32_t ThisSelecteerMode = 0;
    bool DubbelGeklikt = false;
};

} // namespace kelvo
