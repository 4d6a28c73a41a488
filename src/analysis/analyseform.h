#pragma once

// What the analysis dialogs of one circuit share: the environment and circuit they calculate on
// (a copy of the location made for the showing; see editing/analysisports.h), the solver
// context whose calculation errors show in an error box, the button that copies the chart and
// the "Sluiten" button, and the texts of the series module in the form's context.

#include "dialogs/kelvodialog.h"
#include "model/data.h"
#include "rating/dynamisch.h"
#include "rating/reken.h"
#include "reports/analysereeksen.h"

#include <QList>
#include <QPointF>
#include <QPushButton>
#include <QString>
#include <QToolButton>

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

    TOmgeving *TheOmgeving = nullptr;
    TCircuit *TheCircuit = nullptr;
    SolverContext m_solver;
    DynamischContext m_dynamisch;
    KelvoChart *m_chart = nullptr;
    QToolButton *m_kopieren = nullptr; // "Grafiek kopiëren"
    QPushButton *m_sluiten = nullptr;  // "Sluiten"
};

} // namespace kelvo
