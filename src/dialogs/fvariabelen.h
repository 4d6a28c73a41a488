#pragma once

// The variable editor ("Variabelen"): the location's lines name=value as the grid "Naam" /
// "Waarde". The values take the place of %name% in particulars and in the picture names of
// legend cells.

#include "dialogs/naamwaardegrid.h"

#include <memory>

namespace kelvo {

namespace Ui {
class TVariabelenForm;
}

class TVariabelenForm : public TNaamWaardeForm {
    Q_OBJECT
public:
    explicit TVariabelenForm(QWidget *parent = nullptr);
    ~TVariabelenForm() override;

protected:
    void Retranslate() override;
    // The caption in the language of the moment, at each showing.
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::TVariabelenForm> ui;
};

} // namespace kelvo
