#pragma once

// The view definitions ("Views"): add, copy, rename and delete views and set which label lines
// the branches show in edit mode and in result mode. The views change only on OK.

#include "dialogs/definitionform.h"

#include <memory>

namespace kelvo {

namespace Ui {
class TViewForm;
}

class TViewForm : public DefinitionForm<TView> {
    Q_OBJECT
public:
    explicit TViewForm(QWidget *parent = nullptr);
    ~TViewForm() override;

    // The view to select when the dialog shows next (null or the default view: the first).
    void PreSet(TView *aView);

protected:
    TView *InitialDefinition(const std::vector<TView *> &shown) override;
    void ShowEdits(TView *view) override;
    void StoreEdits(TView &view) override;
    void Retranslate() override;

private:
    void EnableViewControls(bool enabled);
    void ClearViewControls();

    std::unique_ptr<Ui::TViewForm> ui;
    TView *ShownView = nullptr;
};

} // namespace kelvo
