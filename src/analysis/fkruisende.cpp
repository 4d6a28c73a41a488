/*
 * Runs the calculator for two crossing cable circuits, from the fields through the calculation to
 * labels and charts. Each change ends in OnExitEventKruis, which reads the fields with Invoer,
 * stores the outcome in m_resultaat and lets ShowResults and PlotDF draw from that stored outcome.
 * The table m_circuits maps both circuits onto the same set of controls, so the code loops over an
 * index instead of naming widgets. The lists must be filled before a cable is written into them,
 * and code that fills controls with list signals blocked has to recalculate afterwards.
 */
#include "analysis/fkruisende.h"

#include "analysis/calculatorform.h"
#include "dialogs/vedits.h"
#include "model/data.h"
#include "ui_fkruisende.h"
#include "views/kelvochart.h"

#include <QAction>
#include <QShowEvent>
#include <QSignalBlocker>

namespace kelvo {

namespace {

constexpr const char *Context = "TKruisendeForm";

// One value per iteration, the first of iteration 1.
QList<QPointF> Points(const std::vector<double> &values)
{
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The index is shifted by one because the charts count from 1: the values 0.9 and 0.85
        // become the points (1, 0.9) and (2, 0.85).
        points.append(QPointF(static_cast<double>(i + 1), values[i]));
    }
    return points;
}

// The currents after each iteration: the first current is the rated one that the iteration
// starts from.
std::vector<double> Derated(const std::vector<double> &currents)
{
    // The empty case is returned as it is, since begin() + 1 on an empty vector is undefined.
    // Currents of 500, 450 and 430 A give 450 and 430, so that Points places 450 at iteration 1,
    // beside the derating factor that produced it.
    return currents.empty() ? currents : std::vector<double>(currents.begin() + 1, currents.end());
}

} // namespace

// Builds the form in a fixed order: the control tables, the lists, the start values, the
// connections, the chart texts and then one calculation. The lists are connected only after they
// have been filled, and the closing call brings labels and charts in step with the start values.
TKruisendeForm::TKruisendeForm(QWidget *parent)
    : KelvoDialog(parent), ui(std::make_unique<Ui::TKruisendeForm>())
{
    ui->setupUi(this);
    setProperty(HelpContextProperty, 592);
    // The initialisers follow the order in which CircuitControls declares its members. Many
    // neighbours have the same pointer type, so two swapped entries still compile and would
    // silently exchange, say, T1 and T2.
    m_circuits[0] = {ui->Opp1_kab1_dEdit,
                     ui->I1_kab1_dEdit,
                     ui->rho_cr1_combo,
                     ui->alpha1_kab1_dEdit,
                     ui->Thetamax1_kab1_dEdit,
                     ui->R1_kab1_dEdit,
                     ui->Lambda1_1_kab1_dEdit,
                     ui->Lambda2_1_kab1_dEdit,
                     ui->T1_1_kab1_dEdit,
                     ui->T2_1_kab1_dEdit,
                     ui->T3_1_kab1_dEdit,
                     ui->T4_1_kab1_dEdit,
                     ui->L1_kab1_dEdit,
                     ui->d1_kab1_dEdit,
                     ui->n1_kab1_combo,
                     ui->Wd1_kab1_dEdit,
                     ui->TL1_kabkar1_valLbl,
                     ui->TR1_kabkar1_valLbl,
                     ui->T1_kabkar1_valLbl,
                     ui->dThetaMax1_kabkar1_valLbl,
                     ui->dThetaD1_kabkar1_valLbl,
                     ui->dW01_kabkar1_valLbl,
                     ui->FinalDTheta1_kabkar1_valLbl,
                     ui->DF1_kabkar1_valLbl,
                     ui->IDerated1_kabkar1_valLbl,
                     ui->OvernemenButton1};
    m_circuits[1] = {ui->Opp2_kab2_dEdit,
                     ui->I2_kab2_dEdit,
                     ui->rho_cr2_kab2_combo,
                     ui->alpha2_kab2_dEdit,
                     ui->Thetamax2_kab2_dEdit,
                     ui->R2_kab2_dEdit,
                     ui->Lambda1_2_kab2_dEdit,
                     ui->Lambda2_2_kab2_dEdit,
                     ui->T1_2_kab2_dEdit,
                     ui->T2_2_kab2_dEdit,
                     ui->T3_2_kab2_dEdit,
                     ui->T4_2_kab2_dEdit,
                     ui->L2_kab2_dEdit,
                     ui->d2_kab2_dEdit,
                     ui->n2_kab2_combo,
                     ui->Wd2_kab2_dEdit,
                     ui->TL2_kabkar2_valLbl,
                     ui->TR2_kabkar2_valLbl,
                     ui->T2_kabkar2_valLbl,
                     ui->dThetaMax2_kabkar2_valLbl,
                     ui->dThetaD2_kabkar2_valLbl,
                     ui->dW02_kabkar2_valLbl,
                     ui->FinalDTheta2_kabkar2_valLbl,
                     ui->DF2_kabkar2_valLbl,
                     ui->IDerated2_kabkar2_valLbl,
                     ui->OvernemenButton2};

    // The start values.
    const KruisendeInvoer start = KruisendeStartwaarden();
    // Needs m_circuits to be complete, and has to come before FillKabel, which selects list
    // entries by index and would find nothing to select in an empty list.
    FillLists();
    ui->dz_alg_dEdit->setValue(start.dz);
    ui->nSpatInt_alg_liEdit->setValue(start.nSpatInt);
    ui->nIter_alg_liEdit->setValue(start.nIter);
    ui->Thetaamb_alg_dEdit->setValue(start.ThetaAmb);
    ui->g_alg_dEdit->setValue(start.g);
    ui->beta_alg_dEdit->setValue(start.beta);
    for (std::size_t k = 0; k < 2; ++k) {
        FillKabel(m_circuits[k], start.Kabel[k]);
    }

    // Finds the numeric fields at any depth in the form, the general ones as well as those of both
    // circuits, so a field added to the form later recalculates without being listed here.
    for (NumericEdit *edit : findChildren<NumericEdit *>()) {
        ConnectLeaving(edit, this, [this] { OnExitEventKruis(); });
    }
    for (const CircuitControls &c : m_circuits) {
        for (QComboBox *combo : {c.RhoCr, c.N}) {
            connect(combo, &QComboBox::currentIndexChanged, this,
                    &TKruisendeForm::OnExitEventKruis);
        }
    }
    connect(ui->OvernemenButton1, &QPushButton::clicked, this,
            &TKruisendeForm::OvernemenButton1Click);
    connect(ui->OvernemenButton2, &QPushButton::clicked, this,
            &TKruisendeForm::OvernemenButton2Click);
    connect(ui->SluitenButton, &QPushButton::clicked, this, &QDialog::accept);

    // Each chart is copied to the clipboard from its context menu.
    for (KelvoChart *chart : {ui->DFChart, ui->StroomChart}) {
        // The action gets no text here: SetChartTexts gives it one, which is why that call follows
        // this loop. The chart owns the action, and Qt::ActionsContextMenu builds the menu from
        // the actions added to the widget.
        auto *copy = new QAction(chart);
        copy->setObjectName(QStringLiteral("KopierenAction"));
        connect(copy, &QAction::triggered, chart, [chart] { chart->CopyToClipboard(); });
        chart->addAction(copy);
        chart->setContextMenuPolicy(Qt::ActionsContextMenu);
        // The iterations are counted in whole numbers.
        chart->SetAxisFormat(KelvoChart::Axis::X, QStringLiteral("#,##0"));
        chart->SetLegendVisible(true);
    }
    SetChartTexts();
    OnExitEventKruis();
}

// Has to be defined in this source file, because the unique_ptr member can only destroy the Ui
// class where its full definition is known; the header merely declares it.
TKruisendeForm::~TKruisendeForm()
{
    // Hiding the window on the way out takes the focus from a field, which must not recalculate
    // with the controls half gone.
    DisconnectChildren(*this);
}

int TKruisendeForm::ShowModal()
{
    // Blocks until the dialog closes. The close button is connected to accept and so gives mrOk; a
    // dialog that is rejected gives mrCancel.
    return exec() == QDialog::Accepted ? mrOk : mrCancel;
}

KelvoChart *TKruisendeForm::DFChart() const
{
    return ui->DFChart;
}

KelvoChart *TKruisendeForm::StroomChart() const
{
    return ui->StroomChart;
}

QColor TKruisendeForm::KleurKabel1()
{
    return QColor(66, 58, 174);
}

QColor TKruisendeForm::KleurKabel2()
{
    return QColor(200, 32, 45);
}

void TKruisendeForm::showEvent(QShowEvent *event)
{
    KelvoDialog::showEvent(event);
    // A spontaneous show event comes from the window system, for instance when a minimised window
    // is restored. Only a showing by the program itself looks up the selected circuits again.
    if (!event->spontaneous()) {
        FormShow();
    }
}

// The lists are rebuilt in the new language with their selections kept. The calculation runs again
// because the names of the chart lines are translated while they are drawn.
void TKruisendeForm::Retranslate()
{
    ui->retranslateUi(this);
    FillLists();
    SetChartTexts();
    OnExitEventKruis();
}

void TKruisendeForm::SetChartTexts()
{
    ui->DFChart->SetTitle(tr("Derating factor"));
    ui->DFChart->SetAxisTitle(KelvoChart::Axis::Y, tr("Derating factor"));
    ui->DFChart->SetAxisTitle(KelvoChart::Axis::X, tr("aantal iteraties"));
    ui->StroomChart->SetTitle(tr("Derating stroomsterkte"));
    ui->StroomChart->SetAxisTitle(KelvoChart::Axis::Y, tr("Stroom (A)"));
    ui->StroomChart->SetAxisTitle(KelvoChart::Axis::X, tr("aantal iteraties"));
    for (KelvoChart *chart : {ui->DFChart, ui->StroomChart}) {
        // Gives the same text to whatever action hangs on the chart, which holds as long as
        // copying is the single one. A second action would need its own text here.
        for (QAction *action : chart->actions()) {
            action->setText(tr("Kopiëren"));
        }
    }
}

void TKruisendeForm::FormShow()
{
    // The lookup is repeated at each showing, so the buttons do not work with pointers found for
    // an earlier one. Without an active location both entries are null and both buttons are
    // disabled.
    SelectedCircuit = ActiveNetwerk != nullptr ? KruisendeCircuits(*ActiveNetwerk)
                                               : std::array<const TCircuit *, 2>{};
    for (std::size_t k = 0; k < 2; ++k) {
        m_circuits[k].Overnemen->setEnabled(SelectedCircuit[k] != nullptr);
    }
    OnExitEventKruis();
}

void TKruisendeForm::FillLists()
{
    for (const CircuitControls &c : m_circuits) {
        // Clearing a list and adding its first entry both change the current index. Unblocked,
        // each change would start a calculation with the lists half filled. The blockers last
        // until the end of this round of the loop, so restoring the selection is silent too.
        const QSignalBlocker blockMateriaal(c.RhoCr);
        const QSignalBlocker blockN(c.N);
        // Read before clear(), which resets the index to -1.
        const int materiaal = c.RhoCr->currentIndex();
        const int n = c.N->currentIndex();
        c.RhoCr->clear();
        for (const std::string_view text : KruisMateriaalTexts) {
            c.RhoCr->addItem(ListText(Context, text));
        }
        c.N->clear();
        for (const std::int32_t aders : KruisAders) {
            c.N->addItem(QString::number(aders));
        }
        // On the first fill the list was still empty and its index -1; that becomes 0, so a list
        // starts with its first entry selected.
        c.RhoCr->setCurrentIndex(std::max(materiaal, 0));
        c.N->setCurrentIndex(std::max(n, 0));
    }
}

// Writes one cable into its controls without recalculating for the list changes; the constructor
// and Overnemen do that once when they have finished.
void TKruisendeForm::FillKabel(const CircuitControls &c, const KruisendeKabel &k)
{
    {
        const QSignalBlocker blockMateriaal(c.RhoCr);
        const QSignalBlocker blockN(c.N);
        // The enum value serves directly as list index, so the order of KruisMateriaalTexts has to
        // match the enum, and Invoer relies on aluminium being at index 1.
        c.RhoCr->setCurrentIndex(static_cast<int>(k.Materiaal));
        const auto n = std::find(KruisAders.begin(), KruisAders.end(), k.n);
        // A number of cores that is not in KruisAders selects nothing (-1), which Invoer reads
        // back as 0 cores.
        c.N->setCurrentIndex(n != KruisAders.end() ? static_cast<int>(n - KruisAders.begin()) : -1);
    }
    c.Opp->setValue(k.Opp);
    c.IIsol->setValue(k.IIsol);
    // Derived from the material instead of taken from the cable, as KruisendeInvoer carries no
    // such value from the fields: Invoer skips this field and the calculation returns its own.
    c.Alpha20->setValue(KruisAlpha20(k.Materiaal));
    c.ThetaMax->setValue(k.ThetaMax);
    c.R->setValue(k.R);
    c.Lambda1->setValue(k.Lambda1);
    c.Lambda2->setValue(k.Lambda2);
    c.T1->setValue(k.T1);
    c.T2->setValue(k.T2);
    c.T3->setValue(k.T3);
    c.T4->setValue(k.T4);
    c.L->setValue(k.L);
    c.d->setValue(k.d);
    c.Wd->setValue(k.Wd);
}

KruisendeInvoer TKruisendeForm::Invoer() const
{
    KruisendeInvoer in;
    in.dz = ui->dz_alg_dEdit->QuietValue();
    in.nSpatInt = ui->nSpatInt_alg_liEdit->QuietValue();
    in.nIter = ui->nIter_alg_liEdit->QuietValue();
    in.ThetaAmb = ui->Thetaamb_alg_dEdit->QuietValue();
    in.g = ui->g_alg_dEdit->QuietValue();
    in.beta = ui->beta_alg_dEdit->QuietValue();
    for (std::size_t k = 0; k < 2; ++k) {
        const CircuitControls &c = m_circuits[k];
        KruisendeKabel &kabel = in.Kabel[k];
        kabel.Opp = c.Opp->QuietValue();
        kabel.IIsol = c.IIsol->QuietValue();
        // Any index other than 1 counts as copper, including -1 for no selection.
        kabel.Materiaal = c.RhoCr->currentIndex() == 1 ? kmAluminium : kmKoper;
        kabel.ThetaMax = c.ThetaMax->QuietValue();
        kabel.R = c.R->QuietValue();
        kabel.Lambda1 = c.Lambda1->QuietValue();
        kabel.Lambda2 = c.Lambda2->QuietValue();
        kabel.T1 = c.T1->QuietValue();
        kabel.T2 = c.T2->QuietValue();
        kabel.T3 = c.T3->QuietValue();
        kabel.T4 = c.T4->QuietValue();
        kabel.L = c.L->QuietValue();
        kabel.d = c.d->QuietValue();
        const int n = c.N->currentIndex();
        // The index is checked at both ends before it is used, since a list without a selection
        // reports -1.
        kabel.n = n >= 0 && n < static_cast<int>(KruisAders.size())
                      ? KruisAders[static_cast<std::size_t>(n)]
                      : 0;
        kabel.Wd = c.Wd->QuietValue();
    }
    return in;
}

void TKruisendeForm::OnExitEventKruis()
{
    const KruisendeInvoer in = Invoer();
    // Stored before anything is drawn, because ShowResults and PlotDF read m_resultaat and not the
    // fields.
    m_resultaat = BerekenKruisende(in);
    // The coefficient follows the chosen material, so the field is rewritten from the result after
    // each calculation.
    for (std::size_t k = 0; k < 2; ++k) {
        m_circuits[k].Alpha20->setValue(m_resultaat.Kabel[k].Alpha20);
    }
    ShowResults();
    PlotDF(m_resultaat.DFValid);
}

void TKruisendeForm::ShowResults()
{
    for (std::size_t k = 0; k < 2; ++k) {
        const CircuitControls &c = m_circuits[k];
        const KruisendeKarakteristiek &r = m_resultaat.Kabel[k];
        // Pairs each label with its result, so a new result needs one line here besides its
        // control. The pointers refer into m_resultaat, which does not change during the loop.
        const std::pair<QLabel *, const ResultaatLabel *> labels[] = {
            {c.TL, &r.TL},
            {c.TR, &r.TR},
            {c.T, &r.T},
            {c.DThetaMax, &r.DThetaMax},
            {c.DThetaD, &r.DThetaD},
            {c.DW0Ini, &r.DW0Ini},
            {c.FinalDTheta, &r.FinalDTheta},
            {c.DF, &r.DF},
            {c.IDerated, &r.IDerated}};
        for (const auto &[label, result] : labels) {
            label->setText(QString::fromStdString(result->Tekst));
        }
    }
}

// Clears both charts first, so that after a failed calculation no lines of an earlier one remain
// under the message.
void TKruisendeForm::PlotDF(bool show)
{
    for (KelvoChart *chart : {ui->DFChart, ui->StroomChart}) {
        chart->Clear();
        // An empty chart says why: the input that fails its check or the round that stopped.
        chart->SetMessage(show ? QString() : QString::fromStdString(m_resultaat.Reden));
    }
    if (!show) {
        return;
    }
    const KruisendeResultaat &r = m_resultaat;
    // Both charts count the iterations: the derating factor of iteration k and the current it
    // gives stand at k, from 1 to the last iteration with half a step of room at either end, and
    // the labels are whole numbers only.
    const std::vector<double> i1 = Derated(r.i1);
    const std::vector<double> i2 = Derated(r.i2);
    // With 10 iterations the axis runs from 0.5 to 10.5, which keeps the first and last points
    // clear of the edges.
    const double iterations = static_cast<double>(r.df1.size());
    for (KelvoChart *chart : {ui->DFChart, ui->StroomChart}) {
        chart->SetAxisRange(KelvoChart::Axis::X, 0.5, iterations + 0.5);
    }
    // One range is taken from both series together, as the two cables share the vertical axis.
    const auto [dfMin, dfMax] = KruisAsBereik(r.df1, r.df2);
    ui->DFChart->SetAxisRange(KelvoChart::Axis::Y, dfMin, dfMax);
    const auto [iMin, iMax] = KruisAsBereik(i1, i2);
    ui->StroomChart->SetAxisRange(KelvoChart::Axis::Y, iMin, iMax);
    // The legend knows the lines by their Dutch names, whatever the language.
    const QString kabel1 = tr("Kabel 1");
    const QString kabel2 = tr("Kabel 2");
    const QString sleutel1 = QStringLiteral("Kabel 1");
    const QString sleutel2 = QStringLiteral("Kabel 2");
    using Axis = KelvoChart::Axis;
    ui->DFChart->AddLine(kabel1, KleurKabel1(), Points(r.df1), Axis::Y, true, sleutel1);
    ui->DFChart->AddLine(kabel2, KleurKabel2(), Points(r.df2), Axis::Y, true, sleutel2);
    ui->StroomChart->AddLine(kabel1, KleurKabel1(), Points(i1), Axis::Y, true, sleutel1);
    ui->StroomChart->AddLine(kabel2, KleurKabel2(), Points(i2), Axis::Y, true, sleutel2);
}

// Starts from what the fields hold now, so a value that KruisendeOvernemen leaves alone keeps what
// was typed. Only the cable at this index is written back; the other circuit and the general
// fields stay untouched.
void TKruisendeForm::Overnemen(std::size_t index)
{
    const TCircuit *circuit = SelectedCircuit[index];
    if (circuit == nullptr) {
        return;
    }
    KruisendeInvoer in = Invoer();
    KruisendeOvernemen(*circuit, in.Kabel[index]);
    FillKabel(m_circuits[index], in.Kabel[index]);
    // Needed because FillKabel blocks the signals of the lists, so a new material or number of
    // cores would otherwise not reach the results.
    OnExitEventKruis();
}

} // namespace kelvo
