#include "analysis/ftweeschillen.h"

#include "analysis/calculatorform.h"
#include "base/numberformat.h"
#include "dialoglogic/numericentry.h"
#include "dialogs/vedits.h"
#include "model/data.h"
#include "ui_ftweeschillen.h"

#include <algorithm>

#include <QShowEvent>
#include <QSignalBlocker>

namespace kelvo {

namespace {

constexpr const char *Context = "TTweeSchillenForm";

// Whether the field holds a value it refuses: no number, or one outside its limits (also a value
// set by a take-over, which no box reports).
bool Geweigerd(const TDoubleEdit &edit)
{
    return !IsAccepted(EvaluateRealEdit(edit.text().toStdString(), edit.isModified(),
                                        edit.StoredValue(), edit.Min(), edit.Max())
                           .outcome);
}

} // namespace

TTweeSchillenForm::TTweeSchillenForm(QWidget *parent)
    : KelvoDialog(parent), ui(std::make_unique<Ui::TTweeSchillenForm>())
{
    ui->setupUi(this);
    setProperty(HelpContextProperty, 591);
    VernieuwTweeSchillenLijsten(m_lijsten);
    FillLists();

    connect(ui->AderigComboBox, &QComboBox::currentIndexChanged, this,
            &TTweeSchillenForm::OnChangeEventCable);
    connect(ui->ConfiguratieComboBox, &QComboBox::currentIndexChanged, this,
            &TTweeSchillenForm::OnChangeEventCable);
    // A new number of circuits counts at once, as every other choice does.
    connect(ui->AantalCircuitsComboBox, &QComboBox::currentIndexChanged, this,
            &TTweeSchillenForm::OnExitEvent);
    // Values of the cable entered by the user end a take-over whose values were not known;
    // resistivities entered replace the ones the note is about. (Connected before the
    // recalculation, which then sees it.)
    // A field only passed through with Tab enters nothing.
    for (TDoubleEdit *edit :
         {ui->T1_Edit, ui->T2_Edit, ui->T3_Edit, ui->Lambda1_Edit, ui->Lambda2_Edit, ui->Wd_Edit}) {
        ConnectLeaving(edit, this, [this, edit] {
            if (ChangedSinceTakeOver(*edit)) {
                m_kabelOnbekend = false;
            }
        });
    }
    for (TDoubleEdit *edit : {ui->gwn_omgdEdit, ui->gwd_omgdEdit}) {
        ConnectLeaving(edit, this, [this, edit] {
            if (ChangedSinceTakeOver(*edit)) {
                m_rhoLocatie.reset();
                ShowRhoHerkomst();
            }
        });
    }
    for (TDoubleEdit *edit : findChildren<TDoubleEdit *>()) {
        ConnectLeaving(edit, this, [this] { OnExitEvent(); });
    }
    connect(ui->OvernemenButton, &QPushButton::clicked, this,
            &TTweeSchillenForm::OvernemenButtonClick);
    connect(ui->SluitenButton, &QPushButton::clicked, this, &QDialog::accept);
    OnExitEvent();
}

TTweeSchillenForm::~TTweeSchillenForm()
{
    // Hiding the window on the way out takes the focus from a field, which must not recalculate
    // with the controls half gone.
    DisconnectChildren(*this);
}

int TTweeSchillenForm::ShowModal()
{
    return exec() == QDialog::Accepted ? mrOk : mrCancel;
}

void TTweeSchillenForm::showEvent(QShowEvent *event)
{
    KelvoDialog::showEvent(event);
    if (!event->spontaneous()) {
        FormShow();
    }
}

void TTweeSchillenForm::Retranslate()
{
    ReadLists();
    ui->retranslateUi(this);
    FillLists();
    ShowRhoHerkomst();
    OnExitEvent();
}

void TTweeSchillenForm::FormShow()
{
    SelectedCircuit = ActiveNetwerk != nullptr ? TweeSchillenCircuit(*ActiveNetwerk) : nullptr;
    ui->OvernemenButton->setEnabled(SelectedCircuit != nullptr);
    OnChangeEventCable();
}

void TTweeSchillenForm::FillLists()
{
    const QSignalBlocker blockAderig(ui->AderigComboBox);
    const QSignalBlocker blockConfiguratie(ui->ConfiguratieComboBox);
    const QSignalBlocker blockCircuits(ui->AantalCircuitsComboBox);
    ui->AderigComboBox->clear();
    for (const std::string_view text : KabelAderigTexts) {
        ui->AderigComboBox->addItem(ListText(Context, text));
    }
    ui->AderigComboBox->setCurrentIndex(m_lijsten.Aderig);
    ui->ConfiguratieComboBox->clear();
    for (const TConfiguratie c : m_lijsten.Configuraties) {
        ui->ConfiguratieComboBox->addItem(
            ListText(Context, ConfiguratieTexts[static_cast<std::size_t>(c)]));
    }
    ui->ConfiguratieComboBox->setCurrentIndex(m_lijsten.Configuratie);
    ui->AantalCircuitsComboBox->clear();
    for (const std::int32_t n : m_lijsten.Circuits) {
        ui->AantalCircuitsComboBox->addItem(QString::number(n));
    }
    ui->AantalCircuitsComboBox->setCurrentIndex(m_lijsten.Circuit);
}

void TTweeSchillenForm::ReadLists()
{
    m_lijsten.Aderig = ui->AderigComboBox->currentIndex();
    m_lijsten.Configuratie = ui->ConfiguratieComboBox->currentIndex();
    m_lijsten.Circuit = ui->AantalCircuitsComboBox->currentIndex();
}

void TTweeSchillenForm::OnChangeEventCable()
{
    ReadLists();
    VernieuwTweeSchillenLijsten(m_lijsten);
    FillLists();
    OnExitEvent();
}

std::vector<std::pair<TDoubleEdit *, std::uint32_t>> TTweeSchillenForm::Velden() const
{
    return {{ui->T1_Edit, tzT1},
            {ui->T2_Edit, tzT2},
            {ui->T3_Edit, tzT3},
            {ui->Lambda1_Edit, tzLambda1},
            {ui->Lambda2_Edit, tzLambda2},
            {ui->De_Edit, tzDe},
            {ui->s1_Edit, tzS1},
            {ui->L_Edit, tzL},
            {ui->Wd_Edit, tzWd},
            {ui->Tomg_omgdEdit, tzThetaOmg},
            {ui->Tgel_omgdEdit, tzThetaGel},
            {ui->GLG_omgdEdit, tzGLG},
            {ui->gwn_omgdEdit, tzGNat},
            {ui->gwd_omgdEdit, tzGDroog}};
}

TweeSchillenInvoer TTweeSchillenForm::Invoer() const
{
    TweeSchillenInvoer in;
    in.Lijsten = m_lijsten;
    in.Lijsten.Aderig = ui->AderigComboBox->currentIndex();
    in.Lijsten.Configuratie = ui->ConfiguratieComboBox->currentIndex();
    in.Lijsten.Circuit = ui->AantalCircuitsComboBox->currentIndex();
    in.T1 = ui->T1_Edit->QuietValue();
    in.T2 = ui->T2_Edit->QuietValue();
    in.T3 = ui->T3_Edit->QuietValue();
    in.Lambda1 = ui->Lambda1_Edit->QuietValue();
    in.Lambda2 = ui->Lambda2_Edit->QuietValue();
    in.De = ui->De_Edit->QuietValue();
    in.s1 = ui->s1_Edit->QuietValue();
    in.L = ui->L_Edit->QuietValue();
    in.Wd = ui->Wd_Edit->QuietValue();
    in.ThetaOmg = ui->Tomg_omgdEdit->QuietValue();
    in.ThetaGel = ui->Tgel_omgdEdit->QuietValue();
    in.GLG = ui->GLG_omgdEdit->QuietValue();
    in.GNat = ui->gwn_omgdEdit->QuietValue();
    in.GDroog = ui->gwd_omgdEdit->QuietValue();
    for (const auto &[edit, veld] : Velden()) {
        if (Geweigerd(*edit)) {
            in.Geweigerd |= veld;
        }
    }
    return in;
}

void TTweeSchillenForm::FillInvoer(const TweeSchillenInvoer &in)
{
    m_lijsten = in.Lijsten;
    FillLists();
    ui->T1_Edit->setValue(in.T1);
    ui->T2_Edit->setValue(in.T2);
    ui->T3_Edit->setValue(in.T3);
    ui->Lambda1_Edit->setValue(in.Lambda1);
    ui->Lambda2_Edit->setValue(in.Lambda2);
    ui->De_Edit->setValue(in.De);
    ui->s1_Edit->setValue(in.s1);
    ui->L_Edit->setValue(in.L);
    ui->Wd_Edit->setValue(in.Wd);
    ui->Tomg_omgdEdit->setValue(in.ThetaOmg);
    ui->Tgel_omgdEdit->setValue(in.ThetaGel);
    ui->GLG_omgdEdit->setValue(in.GLG);
    ui->gwn_omgdEdit->setValue(in.GNat);
    ui->gwd_omgdEdit->setValue(in.GDroog);
}

void TTweeSchillenForm::OnExitEvent()
{
    const TweeSchillenInvoer invoer = Invoer();
    m_geweigerd.clear();
    for (const auto &[edit, veld] : Velden()) {
        if ((invoer.Geweigerd & veld) != 0) {
            m_geweigerd << edit->SpeakingName();
        }
    }
    m_resultaat = BerekenTweeSchillen(invoer);
    if (m_kabelOnbekend) {
        // What needs the cable's resistances and losses is not known: no losses, no sheath
        // temperature, no critical temperature and no verdict from the zeros in their place.
        for (ResultaatLabel *r : {&m_resultaat.Wg, &m_resultaat.WTot, &m_resultaat.Tman,
                                  &m_resultaat.Tcrit, &m_resultaat.Uitdroging}) {
            *r = ResultaatLabel{};
        }
    }
    ShowResults();
}

void TTweeSchillenForm::ShowResults()
{
    const TweeSchillenResultaat &r = m_resultaat;
    const std::pair<QLabel *, const ResultaatLabel *> labels[] = {
        {ui->L_iniwvLabel, &r.L},
        {ui->u_iniwvLabel, &r.u},
        {ui->T4_iniwvLabel, &r.T4},
        {ui->n_iniwvLabel, &r.n},
        {ui->Wg_iniwvLabel, &r.Wg},
        {ui->WTot_iniwvLabel, &r.WTot},
        {ui->Tman_iniwvLabel, &r.Tman},
        {ui->pF_krit2sLabel, &r.pF},
        {ui->v_krit2sLabel, &r.v},
        {ui->Tcrit_krit2sLabel, &r.Tcrit},
        {ui->ris_krit2sLabel, &r.Uitdroging}};
    for (const auto &[label, result] : labels) {
        label->setText(QString::fromStdString(result->Tekst));
    }
    ui->MeldingLabel->setVisible(m_kabelOnbekend);
    // Results left empty for a refused value, and a location whose number of circuits the model
    // does not know: said below the results.
    QStringList meldingen;
    if (!m_geweigerd.isEmpty()) {
        meldingen << tr("Geen uitkomst uit een waarde buiten het bereik: %1.")
                         .arg(m_geweigerd.join(QStringLiteral(", ")));
    }
    if (!r.Fout.empty()) {
        meldingen << QString::fromStdString(r.Fout);
    }
    if (m_rowCount > 0) {
        meldingen << tr("De locatie heeft %1 circuits naast elkaar op deze diepte; het model kent "
                        "hier alleen het aantal dat de lijst biedt.")
                         .arg(m_rowCount);
    }
    QLabel *invoer = ui->InvoerMeldingLabel;
    invoer->setText(meldingen.join(QLatin1Char('\n')));
    invoer->setVisible(!meldingen.isEmpty());
    if (!meldingen.isEmpty()) {
        invoer->setMinimumHeight(invoer->heightForWidth(invoer->width()));
    }
    // Ground water deeper than the regression of Tcrit knows: said beside the verdict.
    QLabel *bereik = ui->BereikLabel;
    const bool buiten = r.BuitenBereik && r.Tcrit.Geldig();
    bereik->setText(buiten ? QString::fromStdString(r.Waarschuwing) : QString());
    bereik->setVisible(buiten);
    if (buiten) {
        bereik->setMinimumHeight(bereik->heightForWidth(bereik->width()));
    }
}

void TTweeSchillenForm::ShowRhoHerkomst()
{
    ui->RhoHerkomstLabel->setVisible(m_rhoLocatie.has_value());
    if (!m_rhoLocatie) {
        return;
    }
    const QString rho = QString::fromStdString(FloatToCompactStr(*m_rhoLocatie));
    QLabel *label = ui->RhoHerkomstLabel;
    label->setText(m_rhoGeul ? tr("Niet gebruikt in de locatie: die rekent met de vulling van de "
                                  "geul, %1 K·m/W.")
                                   .arg(rho)
                             : tr("Niet gebruikt in de locatie: die rekent zonder gedeeltelijke "
                                  "gronduitdroging, met %1 K·m/W.")
                                   .arg(rho));
    // The wrapped lines get their height at the width the group gives them; the window grows
    // when it must.
    ui->OmgevingGrid->activate();
    label->setMinimumHeight(label->heightForWidth(label->width()));
}

bool TTweeSchillenForm::ChangedSinceTakeOver(const TDoubleEdit &edit) const
{
    const auto it = m_genomen.find(&edit);
    return it == m_genomen.end() || edit.QuietValue() != it->second;
}

void TTweeSchillenForm::OvernemenButtonClick()
{
    if (SelectedCircuit == nullptr || ActiveNetwerk == nullptr || !ActiveNetwerk->Omgeving) {
        return;
    }
    TweeSchillenInvoer in = Invoer();
    const TOmgeving &omgeving = *ActiveNetwerk->Omgeving;
    TwoZoneRow row;
    m_kabelOnbekend = !TweeSchillenOvernemen(*ActiveNetwerk, *SelectedCircuit, in, &row);
    // The number of circuits follows the location where the list offers it; otherwise the note
    // says how many it has.
    m_rowCount = std::find(in.Lijsten.Circuits.begin(), in.Lijsten.Circuits.end(), row.Count) ==
                         in.Lijsten.Circuits.end()
                     ? row.Count
                     : 0;
    if (TweeSchillenGrondUitLocatie(omgeving)) {
        m_rhoLocatie.reset();
    } else {
        m_rhoGeul = omgeving.Geul.CableInTrough;
        m_rhoLocatie = m_rhoGeul ? omgeving.Geul.RhoFilling : omgeving.RhoGround;
    }
    FillInvoer(in);
    m_genomen.clear();
    for (const auto &[edit, veld] : Velden()) {
        m_genomen[edit] = edit->QuietValue();
    }
    ShowRhoHerkomst();
    OnExitEvent();
}

} // namespace kelvo
