#pragma once

// The load growth dialog ("Belastinggroei"): the name and kind of a growth and, for the years 0
// to 30, the scaling and the growth in percent per year, with a chart of the factor both give
// together. The dialog edits a working copy and writes it into the caller's growth only on an
// accepted OK.

#include "dialogs/kelvodialog.h"
#include "model/data.h"

#include <memory>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;

namespace kelvo {

class KelvoChart;
class WaardenGrid;

class TGroeiForm : public KelvoDialog {
    Q_OBJECT
public:
    explicit TGroeiForm(QWidget *parent = nullptr);
    ~TGroeiForm() override;

    // The growth to edit (not owned); OK is offered only when editable.
    void Setup(TGroei *aGroei, bool Editable);
    void OkButtonClick();

    const TGroei &WorkingCopy() const { return *EditGroei; }
    WaardenGrid &Grid() const { return *m_grid; }
    KelvoChart &Chart() const { return *m_chart; }

protected:
    void showEvent(QShowEvent *event) override;
    void Retranslate() override;

private:
    void FormShow();
    void UpdateChart();
    TGroeiSoort Soort() const;

    TGroei *ThisGroei = nullptr;
    std::unique_ptr<TGroei> EditGroei;

    QLabel *m_naamLabel = nullptr;
    QLineEdit *m_naam = nullptr;
    QLabel *m_soortLabel = nullptr;
    QComboBox *m_soort = nullptr;
    WaardenGrid *m_grid = nullptr;
    KelvoChart *m_chart = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};

} // namespace kelvo
