#include "dialogs/fomgeving.h"

#include "base/numberformat.h"
#include "dialoglogic/omgevingregels.h"
#include "model/check.h"
#include "model/kopie.h"
#include "model/nieuw.h"
#include "ui_fomgeving.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QShowEvent>

namespace kelvo {

namespace {

// Sets or clears a radio button; a cleared one leaves its group without a choice.
void SetRadio(QRadioButton *radio, bool checked)
{
    radio->setAutoExclusive(false);
    radio->setChecked(checked);
    radio->setAutoExclusive(true);
}

QString CellText(const QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item != nullptr ? item->text() : QString();
}

} // namespace

TOmgevingForm::TOmgevingForm(QWidget *parent)
    : KelvoDialog(parent), ui(std::make_unique<Ui::TOmgevingForm>()), EditOmgeving(CreateOmgeving())
{
    ui->setupUi(this);
    InitButtons(ui->ButtonBox);
    connect(ui->ButtonBox, &QDialogButtonBox::accepted, this, &TOmgevingForm::OKButtonClick);
    connect(ui->UitdrogingComboBox, &QComboBox::activated, this,
            &TOmgevingForm::UitdrogingComboBoxClick);
    connect(ui->ZonJaRadioButton, &QRadioButton::clicked, this,
            &TOmgevingForm::ZoninstralingRadioButtonClick);
    connect(ui->ZonNeeRadioButton, &QRadioButton::clicked, this,
            &TOmgevingForm::ZoninstralingRadioButtonClick);
    connect(ui->GeenGeulvullingRadioButton, &QRadioButton::clicked, this,
            &TOmgevingForm::GeulvullingRadioButtonClick);
    connect(ui->ZandGeulvullingRadioButton, &QRadioButton::clicked, this,
            &TOmgevingForm::GeulvullingRadioButtonClick);
    connect(ui->BerekenenButton, &QPushButton::clicked, this, &TOmgevingForm::BerekenenButtonClick);
    ui->LagenGrid->verticalHeader()->setDefaultSectionSize(
        std::max(22, fontMetrics().height() + 6));
    ui->PageControl->setCurrentWidget(ui->OndergrondsTab);
}

TOmgevingForm::~TOmgevingForm() = default;

void TOmgevingForm::Setup(TOmgeving *aOmgeving, bool DisableOndergrondsBovengrondsSwitching)
{
    ThisOmgeving = aOmgeving;
    if (ThisOmgeving != nullptr) {
        CopyOmgeving(*ThisOmgeving, *EditOmgeving);
    }
    ThisDisableOndergrondsBovengrondsSwitching = DisableOndergrondsBovengrondsSwitching;
}

void TOmgevingForm::showEvent(QShowEvent *event)
{
    KelvoDialog::showEvent(event);
    if (!event->spontaneous()) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        SetModalResult(mrNone);
        FormShow();
        QGuiApplication::restoreOverrideCursor();
    }
}

void TOmgevingForm::Retranslate()
{
    ui->retranslateUi(this);
    if (!ui->ResultaatLabel->isHidden()) {
        ui->ResultaatLabel->setText(tr("Te moeilijk."));
    }
}

void TOmgevingForm::FormShow()
{
    const TOmgeving &o = *EditOmgeving;
    ui->GrondtemperatuurEdit->setValue(o.ThetaAmb_Ondergronds);
    ui->RhoGroundEdit->setValue(o.RhoGround);
    ui->UitdrogingComboBox->setCurrentIndex(UitdrogingItem(o.Lay));
    UitdrogingComboBoxClick();

    ui->KritischeIsothermEdit->setValue(o.ThetaX_Gedeeltelijk);
    ui->RhoDryEdit->setValue(o.RhoDry);
    ui->RhoWetEdit->setValue(o.RhoWet);
    ui->ThetaXVoorkomenEdit->setValue(o.ThetaX_Voorkomen);
    ui->LuchttemperatuurEdit->setValue(o.ThetaAmb_Bovengronds);
    SetRadio(ui->ZonNeeRadioButton, o.Lay == lNoSolar);
    SetRadio(ui->ZonJaRadioButton, o.Lay == lSolar);
    ZoninstralingRadioButtonClick();

    ui->IntensiteitEdit->setValue(o.HSol);
    ui->FrequentieEdit->setValue(o.freq);
    ui->GelijkbelasteCircuitsCheckBox->setChecked(o.GelijkbelasteCircuits);
    ui->WarmtediffusiviteitEdit->setValue(o.Warmtediffusiviteit);
    ui->KabelsInGeulCheckBox->setChecked(o.Geul.CableInTrough);
    SetRadio(ui->GeenGeulvullingRadioButton, o.Geul.TroughFilling == tfUnFilled);
    SetRadio(ui->ZandGeulvullingRadioButton, o.Geul.TroughFilling == tfSandFilled);
    GeulvullingRadioButtonClick();
    ui->RhoZandEdit->setValue(o.Geul.RhoFilling);
    ui->PerimeterEdit->setValue(o.Geul.Perimeter);

    ui->BuisbankCheckBox->setChecked(o.Buisbank.Aanwezig);
    ui->BuisbankRhoEdit->setValue(o.Buisbank.Rho);
    ui->BuisbankDiepteEdit->setValue(o.Buisbank.Y);
    ui->BuisbankHoogteEdit->setValue(o.Buisbank.Height);
    ui->BuisbankBreedteEdit->setValue(o.Buisbank.Width);

    // One row per layer and an empty one, at least nine: no stored layer is left out.
    QTableWidget *grid = ui->LagenGrid;
    grid->clearContents();
    grid->setRowCount(std::max(9, static_cast<int>(o.Lagen.size()) + 1));
    for (int row = 0; row < grid->rowCount(); ++row) {
        const bool hasLayer = row < static_cast<int>(o.Lagen.size());
        const TOmgevingLaag *laag = hasLayer ? &o.Lagen[static_cast<std::size_t>(row)] : nullptr;
        grid->setItem(row, 0,
                      new QTableWidgetItem(
                          laag != nullptr ? QString::fromStdString(FloatToCompactStr(laag->Dikte))
                                          : QString()));
        grid->setItem(row, 1,
                      new QTableWidgetItem(
                          laag != nullptr ? QString::fromStdString(FloatToCompactStr(laag->Rho))
                                          : QString()));
    }
    ui->ResultaatLabel->hide();

    const SchakelEnables schakel =
        BepaalSchakelEnables(o.Lay, ThisDisableOndergrondsBovengrondsSwitching);
    ui->UitdrogingComboBox->setEnabled(schakel.uitdroging);
    ui->ZandGeulvullingRadioButton->setEnabled(schakel.zand);
    ui->ZonJaRadioButton->setEnabled(schakel.zoninstraling);
    ui->ZonNeeRadioButton->setEnabled(schakel.zoninstraling);
    ui->GeenGeulvullingRadioButton->setEnabled(schakel.geen);
}

void TOmgevingForm::UitdrogingComboBoxClick()
{
    if (ui->UitdrogingComboBox->currentIndex() >= 0) {
        SetRadio(ui->ZonJaRadioButton, false);
        SetRadio(ui->ZonNeeRadioButton, false);
        ZoninstralingRadioButtonClick();
    }
    OmgevingKeuzes keuzes;
    keuzes.uitdroging = ui->UitdrogingComboBox->currentIndex();
    const OmgevingEnables e = BepaalOmgevingEnables(keuzes);
    ui->GrondtemperatuurEdit->setEnabled(e.grondtemperatuur);
    ui->RhoGroundEdit->setEnabled(e.grondweerstand);
    ui->KritischeIsothermEdit->setEnabled(e.gedeeltelijk);
    ui->RhoDryEdit->setEnabled(e.gedeeltelijk);
    ui->RhoWetEdit->setEnabled(e.gedeeltelijk);
    ui->ThetaXVoorkomenEdit->setEnabled(e.voorkomen);
    ShowLiggingHint();
}

void TOmgevingForm::ShowLiggingHint()
{
    // Without a drying choice or a radiation choice the temperatures and resistivities stay
    // disabled; the line says why, and goes once a choice is made.
    ui->LiggingHintLabel->setVisible(ui->UitdrogingComboBox->currentIndex() < 0 &&
                                     !ui->ZonJaRadioButton->isChecked() &&
                                     !ui->ZonNeeRadioButton->isChecked());
}

void TOmgevingForm::ZoninstralingRadioButtonClick()
{
    OmgevingKeuzes keuzes;
    keuzes.zonJa = ui->ZonJaRadioButton->isChecked();
    keuzes.zonNee = ui->ZonNeeRadioButton->isChecked();
    if (keuzes.zonJa || keuzes.zonNee) {
        ui->UitdrogingComboBox->setCurrentIndex(-1);
        UitdrogingComboBoxClick();
    }
    const OmgevingEnables e = BepaalOmgevingEnables(keuzes);
    ui->LuchttemperatuurEdit->setEnabled(e.luchttemperatuur);
    ui->IntensiteitEdit->setEnabled(e.intensiteit);
    ShowLiggingHint();
}

void TOmgevingForm::GeulvullingRadioButtonClick()
{
    OmgevingKeuzes keuzes;
    keuzes.vullingGeen = ui->GeenGeulvullingRadioButton->isChecked();
    keuzes.vullingZand = ui->ZandGeulvullingRadioButton->isChecked();
    if (const auto e = BepaalVullingEnables(keuzes)) {
        ui->RhoZandEdit->setEnabled(e->zandweerstand);
        ui->PerimeterEdit->setEnabled(e->perimeter);
    }
}

bool TOmgevingForm::LeesLagen()
{
    std::vector<LaagRij> rijen;
    for (int row = 0; row < ui->LagenGrid->rowCount(); ++row) {
        rijen.push_back({CellText(ui->LagenGrid, row, 0).toStdString(),
                         CellText(ui->LagenGrid, row, 1).toStdString()});
    }
    const LagenLezing lezing = kelvo::LeesLagen(rijen);
    if (lezing.fouteRij != 0) {
        ui->PageControl->setCurrentWidget(ui->LagenTab);
        ui->LagenGrid->setCurrentCell(lezing.fouteRij - 1, 0);
        Refuse(QString::fromStdString(OnvolledigeLaagTekst(lezing.fouteRij)));
        return false;
    }
    EditOmgeving->Lagen = lezing.lagen;
    return true;
}

void TOmgevingForm::BerekenenButtonClick()
{
    if (!LeesLagen()) {
        return;
    }
    ui->ResultaatLabel->setText(tr("Te moeilijk."));
    ui->ResultaatLabel->show();
}

void TOmgevingForm::OKButtonClick()
{
    SetModalResult(mrOk);
    TOmgeving &o = *EditOmgeving;
    o.ThetaAmb_Ondergronds = ui->GrondtemperatuurEdit->Value();
    o.RhoGround = ui->RhoGroundEdit->Value();
    OmgevingKeuzes keuzes;
    keuzes.uitdroging = ui->UitdrogingComboBox->currentIndex();
    keuzes.zonJa = ui->ZonJaRadioButton->isChecked();
    keuzes.zonNee = ui->ZonNeeRadioButton->isChecked();
    o.ThetaX_Gedeeltelijk = ui->KritischeIsothermEdit->Value();
    o.RhoDry = ui->RhoDryEdit->Value();
    o.RhoWet = ui->RhoWetEdit->Value();
    o.ThetaX_Voorkomen = ui->ThetaXVoorkomenEdit->Value();
    o.ThetaAmb_Bovengronds = ui->LuchttemperatuurEdit->Value();
    o.Lay = LeesLay(keuzes, o.Lay);

    o.HSol = ui->IntensiteitEdit->Value();
    o.freq = ui->FrequentieEdit->Value();
    o.GelijkbelasteCircuits = ui->GelijkbelasteCircuitsCheckBox->isChecked();
    o.Warmtediffusiviteit = ui->WarmtediffusiviteitEdit->Value();
    o.Geul.CableInTrough = ui->KabelsInGeulCheckBox->isChecked();
    if (ui->GeenGeulvullingRadioButton->isChecked()) {
        o.Geul.TroughFilling = tfUnFilled;
    } else if (ui->ZandGeulvullingRadioButton->isChecked()) {
        o.Geul.TroughFilling = tfSandFilled;
    }
    o.Geul.RhoFilling = ui->RhoZandEdit->Value();
    o.Geul.Perimeter = ui->PerimeterEdit->Value();
    o.Buisbank.Aanwezig = ui->BuisbankCheckBox->isChecked();
    o.Buisbank.Rho = ui->BuisbankRhoEdit->Value();
    o.Buisbank.Y = ui->BuisbankDiepteEdit->Value();
    o.Buisbank.Height = ui->BuisbankHoogteEdit->Value();
    o.Buisbank.Width = ui->BuisbankBreedteEdit->Value();
    if (ModalResult() != mrOk) {
        return;
    }
    if (!LeesLagen()) {
        return;
    }
    std::string report;
    if (!CheckOmgeving(EditOmgeving.get(), report, false)) {
        Refuse(QString::fromStdString(report));
        return;
    }
    if (ThisOmgeving != nullptr) {
        CopyOmgeving(*EditOmgeving, *ThisOmgeving);
    }
    accept();
}

} // namespace kelvo
