#pragma once

// The selection dialog ("Selectie"): the name of a named selection and its contents, kept, added
// to, replaced or thinned out by the objects selected on the sheets (those of every sheet with
// "Objecten op alle bladen", else those of the active sheet). The list of objects can be put in
// another order by dragging. The dialog writes into the selection itself on OK; Cancel writes
// nothing.

#include "dialoglogic/selectiedialog.h"
#include "dialogs/kelvodialog.h"
#include "model/data.h"

#include <memory>

namespace kelvo {

namespace Ui {
class TSelectieForm;
}

class TSelectieForm : public KelvoDialog {
    Q_OBJECT
public:
    explicit TSelectieForm(QWidget *parent = nullptr);
    ~TSelectieForm() override;

    // Keeps the four values; the two selections of the selected objects belong to the caller.
    void Setup(TSelectie *aSelectie, TSelectie *SelectedAnyAliveSelectie,
               TSelectie *SelectedSheetAliveSelectie, bool Nieuw);

    void OkButtonClick();
    // Builds the object list for the choice made (run by every radio button and the check box).
    void RadioButtonClick();
    SelectieWijziging Wijziging() const;
    // The order was changed by dragging since the list was last built.
    bool Dragged() const;

protected:
    void showEvent(QShowEvent *event) override;
    void Retranslate() override;

private:
    void FormShow();
    std::vector<TZelmarObject *> ListedObjects() const;

    std::unique_ptr<Ui::TSelectieForm> ui;
    TSelectie *ThisSelectie = nullptr;
    TSelectie *ThisSelectedAnyAliveSelectie = nullptr;
    TSelectie *ThisSelectedSheetAliveSelectie = nullptr;
    bool ThisNieuw = false;
    // A move seen since the list was last built, and the order it was built in.
    bool dragged_ = false;
    std::vector<TZelmarObject *> builtOrder_;
    bool building_ = false;
};

} // namespace kelvo
