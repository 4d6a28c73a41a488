#pragma once

// The load profile dialog ("Profiel"): the name of a profile, the name of its type, its kind and
// its values, laid out in a grid that fits the kind (a second grid for month or week factors)
// and drawn in a chart. A type of the library can be taken over. The dialog edits a working
// copy and writes it into the caller's profile only on an accepted OK.

#include "dialogs/kelvodialog.h"
#include "model/data.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QMenu;
class QSpinBox;

namespace kelvo {

class KelvoChart;
class ViewPort;
class WaardenGrid;

class TPatroonForm : public KelvoDialog {
    Q_OBJECT
public:
    explicit TPatroonForm(QWidget *parent = nullptr);
    ~TPatroonForm() override;

    // The profile to edit (not owned); OK is offered only when editable.
    void Setup(TPatroon *aPatroon, bool Editable);

    void OKButtonClick();
    // The item of the kind list chosen by the user.
    void SoortComboBoxClick(int item);
    // A type of the library list chosen by the user.
    void PatroontypeComboBoxClick(int index);
    void AantalWaardenSpinEditChange(int value);
    // Divides the selected cells of grid 1 by 100.
    void PMFactoriserenClick();
    void SetPunten(bool on);
    bool Punten() const { return m_punten; }
    // The chart's menu as it would open now (null when a pan just ended).
    QMenu *ChartMenu();
    // The print dialog of the chart's "Afdrukken..." (not owned); null: the program's own.
    void SetViewPort(ViewPort *port) { m_viewPort = port; }

    const TPatroon &WorkingCopy() const { return *EditPatroon; }
    WaardenGrid &Grid1() const { return *m_grid1; }
    WaardenGrid &Grid2() const { return *m_grid2; }
    KelvoChart &Chart() const { return *m_chart; }

protected:
    void showEvent(QShowEvent *event) override;
    void Retranslate() override;

private:
    void FormShow();
    void FillPatroontypen();
    void ShowSoort();
    void FillGrids();
    void UpdateChart();
    void PrintChart();
    std::int32_t Item() const;
    std::int32_t Aantal() const;

    TPatroon *ThisPatroon = nullptr;
    ViewPort *m_viewPort = nullptr;
    std::unique_ptr<TPatroon> EditPatroon;
    bool m_punten = true;
    bool m_filling = false;

    QLabel *m_naamLabel = nullptr;
    QLineEdit *m_naam = nullptr;
    QLabel *m_typeLabel = nullptr;
    QComboBox *m_type = nullptr;
    QLabel *m_soortLabel = nullptr;
    QComboBox *m_soort = nullptr;
    QLabel *m_aantalLabel = nullptr;
    QSpinBox *m_aantal = nullptr;
    WaardenGrid *m_grid1 = nullptr;
    WaardenGrid *m_grid2 = nullptr;
    KelvoChart *m_chart = nullptr;
    QCheckBox *m_puntenBox = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
    QAction *m_delen = nullptr;
    QMenu *m_chartMenu = nullptr;
    QAction *m_print = nullptr;
    QAction *m_copy = nullptr;
    QMenu *m_puntenMenu = nullptr;
    QAction *m_aan = nullptr;
    QAction *m_uit = nullptr;
};

} // namespace kelvo
