#pragma once

// The crossing cables calculator ("Kruisende kabels IEC 60287-3-3"): two buried circuits that
// cross at right angles are iterated against each other a chosen number of rounds; the form
// shows the characteristics of both circuits, their derating factors and derated currents, and
// charts both per round. Everything is recomputed when a field is left or a list changes; a
// result that cannot be computed is an empty label, and then the charts are empty. The two
// "Overnemen" buttons fill a circuit's fields from the first or second selected cable circuit
// of the active location, which is never changed.

#include "dialogs/kelvodialog.h"
#include "rating/kruisende.h"

#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;

namespace kelvo {

struct TCircuit;
struct TNetwerk;
class KelvoChart;
class TDoubleEdit;

namespace Ui {
class TKruisendeForm;
}

class TKruisendeForm : public KelvoDialog {
    Q_OBJECT
public:
    explicit TKruisendeForm(QWidget *parent = nullptr);
    ~TKruisendeForm() override;

    // The location of the active window, or null; set before every showing.
    TNetwerk *ActiveNetwerk = nullptr;
    // The circuits the two "Overnemen" buttons read, found when the form is shown.
    std::array<const TCircuit *, 2> SelectedCircuit{};

    int ShowModal();

    // What the fields hold now (read without reports) and what the form shows.
    KruisendeInvoer Invoer() const;
    const KruisendeResultaat &Resultaat() const { return m_resultaat; }
    KelvoChart *DFChart() const;
    KelvoChart *StroomChart() const;

    // The handlers: a field left or a list changed (the whole calculation and the charts); the
    // take-over into circuit 1 or 2.
    void OnExitEventKruis();
    void OvernemenButton1Click() { Overnemen(0); }
    void OvernemenButton2Click() { Overnemen(1); }

    // The colours of circuit 1 and 2 in the charts.
    static QColor KleurKabel1();
    static QColor KleurKabel2();

protected:
    void showEvent(QShowEvent *event) override;
    void Retranslate() override;

private:
    // The controls of one circuit.
    struct CircuitControls {
        TDoubleEdit *Opp = nullptr;
        TDoubleEdit *IIsol = nullptr;
        QComboBox *RhoCr = nullptr;
        TDoubleEdit *Alpha20 = nullptr;
        TDoubleEdit *ThetaMax = nullptr;
        TDoubleEdit *R = nullptr;
        TDoubleEdit *Lambda1 = nullptr;
        TDoubleEdit *Lambda2 = nullptr;
        TDoubleEdit *T1 = nullptr;
        TDoubleEdit *T2 = nullptr;
        TDoubleEdit *T3 = nullptr;
        TDoubleEdit *T4 = nullptr;
        TDoubleEdit *L = nullptr;
        TDoubleEdit *d = nullptr;
        QComboBox *N = nullptr;
        TDoubleEdit *Wd = nullptr;
        QLabel *TL = nullptr;
        QLabel *TR = nullptr;
        QLabel *T = nullptr;
        QLabel *DThetaMax = nullptr;
        QLabel *DThetaD = nullptr;
        QLabel *DW0Ini = nullptr;
        QLabel *FinalDTheta = nullptr;
        QLabel *DF = nullptr;
        QLabel *IDerated = nullptr;
        QPushButton *Overnemen = nullptr;
    };

    void FormShow();
    void FillLists();
    void FillKabel(const CircuitControls &c, const KruisendeKabel &kabel);
    void ShowResults();
    void PlotDF(bool show);
    void SetChartTexts();
    void Overnemen(std::size_t index);

    std::unique_ptr<Ui::TKruisendeForm> ui;
    std::array<CircuitControls, 2> m_circuits;
    KruisendeResultaat m_resultaat;
};

} // namespace kelvo
