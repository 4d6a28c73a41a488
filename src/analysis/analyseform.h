#pragma once

// What the analysis dialogs of one circuit share: the environment and circuit they calculate on
// (a copy of the location made for the showing; see editing/analysisports.h), the solver
// context whose calculation errors show in an error box (and, the last of them, in the middle of
// a chart left empty), the button that copies the chart and the "Sluiten" button, fields that
// recompute when they are left or the typing pauses, and the texts of the series module in the
// form's context.

#include "dialogs/kelvodialog.h"
#include "model/data.h"
#include "rating/dynamisch.h"
#include "rating/reken.h"
#include "reports/analysereeksen.h"

#include <string>

#include <QList>
#include <QPointF>
#include <QPushButton>
#include <QString>
#include <QToolButton>

class QSpinBox;

namespace kelvo {

class KelvoChart;

class AnalyseForm : public KelvoDialog {
    Q_OBJECT
public:
    explicit AnalyseForm(QWidget *parent = nullptr);
    ~AnalyseForm() override;

    // Keeps the references for the next showing; both must outlive it.
    void Setup(TOmgeving *aOmgeving, TCircuit *aCircuit);
    KelvoChart &Chart() const { return *m_chart; }

protected:
    // A Dutch text of the series module in the context given.
    static QString Vertaal(const char *context, const char *text);
    static QList<QPointF> Punten(const Reeks &reeks);
    // The permissible current of the circuit at T4 factor 1, 0 when it is not sound.
    double BerekenImax();
    // The field takes a typed value when it is left, with Enter (which then does not close the
    // dialog) or when the typing pauses, and a step of its arrows at once: then valueChanged
    // tells it. A value typed digit by digit is not taken (and recomputed) digit by digit.
    static void VolgVeld(QSpinBox &veld);
    // The window's caption: what it studies and of which circuit ("Stapbelasting – Kring 1").
    void SetCaption(const QString &what);
    // Forgets the calculation message of the recomputation before; called as one starts.
    void NieuweBerekening() { m_melding.clear(); }
    // Why a chart shows no sound result: the calculation's own message of this recomputation,
    // else that there is no reliable result for the circuit.
    QString GeenResultaatTekst() const;

    TOmgeving *TheOmgeving = nullptr;
    TCircuit *TheCircuit = nullptr;
    SolverContext m_solver;
    DynamischContext m_dynamisch;
    KelvoChart *m_chart = nullptr;
    QToolButton *m_kopieren = nullptr; // "Grafiek kopiëren"
    QPushButton *m_sluiten = nullptr;  // "Sluiten"

private:
    std::string m_melding; // the last calculation message of this recomputation
};

} // namespace kelvo
