#pragma once

// The sensitivity dialog ("Gevoeligheid"): how the permissible current of one circuit depends
// on its laying depth, on the thermal resistivity of the ground and on T4, as three curves. A
// change of either depth recomputes; a long recomputation shows its progress and can be stopped,
// keeping the points so far. The dialog is made once and kept.

#include "analysis/analyseform.h"

#include <array>

class QCheckBox;
class QLabel;
class QProgressBar;
class QSpinBox;

namespace kelvo {

class TGevoeligheidsForm : public AnalyseForm {
    Q_OBJECT
public:
    explicit TGevoeligheidsForm(QWidget *parent = nullptr);

    QSpinBox &MinimaleDiepte() const { return *m_min; }
    QSpinBox &MaximaleDiepte() const { return *m_max; }
    QCheckBox &Marks() const { return *m_marks; }
    const GevoeligheidsReeksen &Reeksen() const { return m_reeksen; }
    // Sets the bottom axis title after the curves shown.
    void Chart1ClickLegend();
    // While a recomputation runs, closing stops it (keeping the points so far) and closes the
    // dialog once it has stopped.
    void reject() override;
    bool Bezig() const { return m_bezig; }

protected:
    void showEvent(QShowEvent *event) override;
    void Retranslate() override;

private:
    void BerekenGevoeligheid();
    void Teken();
    void ToonMarks();

    GevoeligheidsReeksen m_reeksen;
    bool m_bezig = false;
    bool m_stoppen = false;
    bool m_sluitNa = false;
    std::array<bool, 3> m_zichtbaar{true, true, true};
    QLabel *m_minTitel = nullptr;
    QSpinBox *m_min = nullptr;
    QLabel *m_maxTitel = nullptr;
    QSpinBox *m_max = nullptr;
    QCheckBox *m_marks = nullptr;
    QProgressBar *m_voortgang = nullptr;
    QPushButton *m_stop = nullptr;
};

} // namespace kelvo
