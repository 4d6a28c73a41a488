#pragma once

// The particulars window ("Bijzonderheid"): selects the branches by their particulars lines
// (mode 1) or deletes particulars lines from the selected branches (mode 2), the lines chosen
// by a search text, by characteristic, by characteristic and value, by value, or one by one from
// the list of every line. The choices of the five tabs add up; a tab's list is filled when the
// tab is first opened after a showing, so a tab never opened adds nothing. The window lives for
// the whole run: the options of the "Tekst" tab keep their state between showings.

#include "dialogs/kelvodialog.h"
#include "editing/undo.h"
#include "model/data.h"

#include <memory>
#include <vector>

namespace kelvo {

namespace Ui {
class TBijzonderhedenForm;
}

class TBijzonderhedenForm : public KelvoDialog {
    Q_OBJECT
public:
    explicit TBijzonderhedenForm(QWidget *parent = nullptr);
    ~TBijzonderhedenForm() override;

    // The location, the active sheet, the mode (1 select, 2 delete), the scope (0 the sheet, 1
    // every sheet) and, in mode 2, the undo sessions whose newest one records every changed
    // branch; for the next showing.
    void Setup(TNetwerk *aNetwerk, TSheet *aSheet, std::uint8_t aMode, std::int32_t aSelecteerMode,
               TUndoSessionList *aUndoSessions);

    // After OK: the window was closed by a double click in the list.
    bool DubbelGeklikt = false;

    void OKButtonClick();

protected:
    void showEvent(QShowEvent *event) override;
    void Retranslate() override;

private:
    void FormShow();
    void PageControl1Change();
    void KenmerkListBoxClick();
    void ListView1DblClick();
    void OptiesBijwerken();
    void Caption();

    std::unique_ptr<Ui::TBijzonderhedenForm> ui;
    TNetwerk *ThisNetwerk = nullptr;
    TSheet *ThisSheet = nullptr;
    std::uint8_t ThisMode = 1;
    std::int32_t ThisSelecteerMode = 0;
    TUndoSessionList *ThisUndoSessions = nullptr;
    std::vector<TZelmarObject *> ZelmarObjectLijst;
    bool LijstGevuld = false;
    bool KenmerkenGevuld = false;
    bool WaardenGevuld = false;
};

} // namespace kelvo
