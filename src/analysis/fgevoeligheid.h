#pragma once

// The sensitivity dialog ("Gevoeligheid"): how the permissible current of one circuit depends
// on its laying depth, on the thermal resistivity of the ground and on T4, as three curves. A
// depth typed in counts when its field is left or the typing pauses, a step of its arrows at
// once; either recomputes. A long recomputation shows its progress and can be stopped, keeping
// the points so far (the chart then names only the curves computed); a change of a depth while
// it runs stops it and starts it again, and the fields stay as they are for typing. The dialog is
// made once and kept.

#include "analysis/analyseform.h"

#include <chrono>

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
    // How long a recomputation runs before it shows its progress and lets the user stop it or
    // type on (half a second).
    void SetVoortgangNa(std::chrono::milliseconds na) { m_voortgangNa = na; }
    QPushButton &Stop() const { return *m_stop; }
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
    std::chrono::milliseconds m_voortgangNa{500};
    bool m_bezig = false;
    bool m_stoppen = false;
    bool m_opnieuw = false; // a depth changed while computing: compute again
    bool m_sluitNa = false;
    QLabel *m_minTitel = nullptr;
    QSpinBox *m_min = nullptr;
    QLabel *m_maxTitel = nullptr;
    QSpinBox *m_max = nullptr;
    QCheckBox *m_marks = nullptr;
    QProgressBar *m_voortgang = nullptr;
    QPushButton *m_stop = nullptr;
};

} // namespace kelvo
