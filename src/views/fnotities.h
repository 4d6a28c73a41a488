#pragma once

// The notes window ("Notitie selecteren"): one row per branch with a note, each note on one
// line, sorted on a header click; OK selects the branches of the chosen rows in place of the
// selection of the scope. The window lives for the whole run.

#include "dialogs/kelvodialog.h"
#include "model/data.h"

#include <memory>

namespace kelvo {

namespace Ui {
class TNotitiesForm;
}

class TNotitiesForm : public KelvoDialog {
    Q_OBJECT
public:
    explicit TNotitiesForm(QWidget *parent = nullptr);
    ~TNotitiesForm() override;

    // The location, the active sheet and the scope (0 the sheet, 1 every sheet) for the next
    // showing.
    void Setup(TNetwerk *aNetwerk, TSheet *aSheet, std::int32_t aSelecteerMode);

    // After OK: the window was closed by a double click in the list.
    bool DubbelGeklikt = false;

    void OKButtonClick();

protected:
    void showEvent(QShowEvent *event) override;
    void Retranslate() override;

private:
    void FormShow();
    void ListView1DblClick();
    void Kolommen();

    std::unique_ptr<Ui::TNotitiesForm> ui;
    TNetwerk *ThisNetwerk = nullptr;
    TSheet *ThisSheet = nullptr;
    std::int32_t ThisSelecteerMode = 0;
};

} // namespace kelvo
