#pragma once

// The variable editor ("Variabelen"): the location's lines name=value as the grid "Naam" /
// "Waarde". The values take the place of %name% in particulars and in the picture names of
// legend cells.

#include "dialogs/kelvodialog.h"
#include "model/data.h"

#include <memory>

class QTableWidget;

namespace kelvo {

namespace Ui {
class TVariabelenForm;
}

class NaamWaardeGrid;

class TVariabelenForm : public KelvoDialog {
    Q_OBJECT
public:
    explicit TVariabelenForm(QWidget *parent = nullptr);
    ~TVariabelenForm() override;

    // Shows the lines modally; on OK the list is rebuilt from the rows as shown and the answer
    // is true; on Cancel the list stays exactly as it was.
    bool EditStringList(TStringList &aStringList);

    QTableWidget *Grid() const;
    NaamWaardeGrid &Rows() const { return *m_rows; }

protected:
    void Retranslate() override;
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::TVariabelenForm> ui;
    NaamWaardeGrid *m_rows = nullptr;
};

} // namespace kelvo
