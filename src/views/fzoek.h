#pragma once

// The search dialog ("Selecteren"): selects the objects of a location whose name and ID, text,
// cable type or particulars hold the search text, within the selection scope. The window lives
// for the whole run, so the text and the options keep their state from one use to the next.

#include "dialogs/kelvodialog.h"
#include "editing/zoekresultaat.h"
#include "model/data.h"

#include <memory>

class QCheckBox;

namespace kelvo {

struct ZoekOptieStaat;

namespace Ui {
class TZoekForm;
}

// Shows which of the two deciding options may be used, a disabled one unchecked (shared with
// the particulars window, whose "Tekst" tab has the same options).
void ToonZoekOptieStaat(const ZoekOptieStaat &staat, QCheckBox *identiek, QCheckBox *heelWoord);

class TZoekForm : public KelvoDialog {
    Q_OBJECT
public:
    explicit TZoekForm(QWidget *parent = nullptr);
    ~TZoekForm() override;

    // The location, the active sheet and the scope (0 the sheet, 1 every sheet) for the next
    // showing.
    void Setup(TNetwerk *aNetwerk, TSheet *aSheet, std::int32_t aSelecteerMode);

    // After OK: what was found.
    const ZoekResultaat &Resultaat() const { return resultaat_; }

    void OKButtonClick();

protected:
    void showEvent(QShowEvent *event) override;
    void Retranslate() override;

private:
    void FormShow();
    // The options that may be used with the text as it is; a disabled box is also cleared.
    void OptiesBijwerken();

    std::unique_ptr<Ui::TZoekForm> ui;
    TNetwerk *ThisNetwerk = nullptr;
    TSheet *ThisSheet = nullptr;
    std::int32_t ThisSelecteerMode = 0;
    ZoekResultaat resultaat_;
};

} // namespace kelvo
