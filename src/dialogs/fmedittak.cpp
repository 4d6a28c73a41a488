#include "dialogs/fmedittak.h"

#include "dialoglogic/meerderetakken.h"
#include "dialogs/kabeltypeitem.h"
#include "model/calc.h"
#include "model/opties.h"
#include "ui_fmedittak.h"

#include <QGuiApplication>
#include <QShowEvent>

namespace kelvo {

namespace {

const TKabeltype *ChosenType(const QComboBox *combo)
{
    return KabeltypeOfItem(combo, combo->currentIndex());
}

} // namespace

TMultipleTakEditForm::TMultipleTakEditForm(QWidget *parent)
    : KelvoDialog(parent), ui(std::make_unique<Ui::TMultipleTakEditForm>())
{
    ui->setupUi(this);
    InitButtons(ui->ButtonBox);
    connect(ui->ButtonBox, &QDialogButtonBox::accepted, this, &TMultipleTakEditForm::OKButtonClick);
    connect(ui->AlleBladenCheckBox, &QCheckBox::clicked, this,
            &TMultipleTakEditForm::AlleBladenCheckBoxClick);
    connect(ui->BladerenButton, &QToolButton::clicked, this,
            &TMultipleTakEditForm::BladerenButtonClick);
    for (QCheckBox *tick :
         {ui->NaamCheckBox, ui->BijzonderheidCheckBox, ui->KabeltypeCheckBox,
          ui->FasevolgordeCheckBox, ui->BondingCheckBox, ui->XCheckBox, ui->DiepteCheckBox,
          ui->StroomCheckBox, ui->VergrendelenCheckBox, ui->InBuisCheckBox, ui->InEenBuisCheckBox,
          ui->MateriaalCheckBox, ui->BinnendiameterCheckBox, ui->BuitendiameterCheckBox}) {
        connect(tick, &QCheckBox::toggled, this, [this, tick] { TickChanged(tick); });
    }
    ui->PageControl->setCurrentWidget(ui->AlgemeenTab);
}

TMultipleTakEditForm::~TMultipleTakEditForm() = default;

void TMultipleTakEditForm::showEvent(QShowEvent *event)
{
    KelvoDialog::showEvent(event);
    if (!event->spontaneous()) {
        SetModalResult(mrNone);
        FormShow();
    }
}

void TMultipleTakEditForm::Retranslate()
{
    ui->retranslateUi(this);
}

void TMultipleTakEditForm::FormShow()
{
    ui->AlleBladenCheckBox->setChecked(false);
    for (QCheckBox *tick : {ui->NaamCheckBox, ui->BijzonderheidCheckBox}) {
        tick->setChecked(false);
        TickChanged(tick);
    }
    const bool circuits =
        ThisNetwerk != nullptr && HasSelectedCircuitOnSheet(*ThisNetwerk, ThisSheet);
    ui->PageControl->setTabVisible(ui->PageControl->indexOf(ui->CircuitTab), circuits);
    VulNieuwKabeltypeLijst();
    for (QCheckBox *tick :
         {ui->KabeltypeCheckBox, ui->FasevolgordeCheckBox, ui->BondingCheckBox, ui->XCheckBox,
          ui->DiepteCheckBox, ui->StroomCheckBox, ui->VergrendelenCheckBox, ui->InBuisCheckBox,
          ui->InEenBuisCheckBox, ui->MateriaalCheckBox, ui->BinnendiameterCheckBox,
          ui->BuitendiameterCheckBox}) {
        tick->setChecked(false);
        TickChanged(tick);
    }
    if (QWidget *focus = focusWidget()) {
        focus->clearFocus();
    }
}

void TMultipleTakEditForm::VulNieuwKabeltypeLijst()
{
    ui->NieuwKabeltypeComboBox->clear();
    if (ThisNetwerk == nullptr) {
        return;
    }
    const SpanningsRange range =
        BepaalSpanningsBereik(*ThisNetwerk, ThisSheet, ui->AlleBladenCheckBox->isChecked());
    for (TKabeltype *type : NieuwKabeltypeLijst(KabeltypeLibrary, range)) {
        ui->NieuwKabeltypeComboBox->addItem(QString::fromStdString(type->Naam),
                                            KabeltypeItemData(type));
    }
    ui->NieuwKabeltypeComboBox->setCurrentIndex(-1);
}

void TMultipleTakEditForm::VulOudKabeltypeLijst()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    ui->OudKabeltypeComboBox->clear();
    ui->OudKabeltypeComboBox->addItem(QString());
    if (ThisNetwerk != nullptr) {
        for (const std::string &naam :
             OudKabeltypeLijst(*ThisNetwerk, ThisSheet, ui->AlleBladenCheckBox->isChecked())) {
            ui->OudKabeltypeComboBox->addItem(QString::fromStdString(naam));
        }
    }
    ui->OudKabeltypeComboBox->setCurrentIndex(0);
    QGuiApplication::restoreOverrideCursor();
}

void TMultipleTakEditForm::KabeltypeCheckBoxClick()
{
    const bool on = ui->KabeltypeCheckBox->isChecked();
    ui->NieuwKabeltypeComboBox->setEnabled(on);
    ui->OudKabeltypeComboBox->setEnabled(on);
    if (on) {
        VulOudKabeltypeLijst();
    } else {
        ui->NieuwKabeltypeComboBox->setCurrentIndex(-1);
        ui->OudKabeltypeComboBox->clear();
    }
}

void TMultipleTakEditForm::TickChanged(QCheckBox *tick)
{
    const bool on = tick->isChecked();
    if (tick == ui->NaamCheckBox) {
        ui->NaamEdit->setEnabled(on);
        if (!on) {
            ui->NaamEdit->clear();
        }
    } else if (tick == ui->BijzonderheidCheckBox) {
        ui->KenmerkEdit->setEnabled(on);
        ui->WaardeEdit->setEnabled(on);
        ui->BladerenButton->setEnabled(on);
        if (!on) {
            ui->KenmerkEdit->clear();
            ui->WaardeEdit->clear();
        }
    } else if (tick == ui->KabeltypeCheckBox) {
        KabeltypeCheckBoxClick();
    } else if (tick == ui->FasevolgordeCheckBox || tick == ui->BondingCheckBox ||
               tick == ui->MateriaalCheckBox) {
        QComboBox *combo = tick == ui->FasevolgordeCheckBox ? ui->FasevolgordeComboBox
                           : tick == ui->BondingCheckBox    ? ui->BondingComboBox
                                                            : ui->MateriaalComboBox;
        combo->setEnabled(on);
        if (!on) {
            combo->setCurrentIndex(-1);
        }
    } else if (tick == ui->VergrendelenCheckBox || tick == ui->InBuisCheckBox ||
               tick == ui->InEenBuisCheckBox) {
        QCheckBox *value = tick == ui->VergrendelenCheckBox ? ui->VergrendelenWaardeCheckBox
                           : tick == ui->InBuisCheckBox     ? ui->InBuisWaardeCheckBox
                                                            : ui->InEenBuisWaardeCheckBox;
        value->setEnabled(on);
        if (!on) {
            value->setChecked(false);
        }
    } else {
        TDoubleEdit *edit = tick == ui->XCheckBox                ? ui->XEdit
                            : tick == ui->DiepteCheckBox         ? ui->DiepteEdit
                            : tick == ui->StroomCheckBox         ? ui->StroomEdit
                            : tick == ui->BinnendiameterCheckBox ? ui->BinnendiameterEdit
                                                                 : ui->BuitendiameterEdit;
        edit->setEnabled(on);
        if (!on) {
            edit->setValue(tick == ui->DiepteCheckBox ? 1000.0 : 0.0);
        }
    }
}

void TMultipleTakEditForm::AlleBladenCheckBoxClick()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const TKabeltype *chosen = ChosenType(ui->NieuwKabeltypeComboBox);
    VulNieuwKabeltypeLijst();
    if (chosen != nullptr) {
        const int index = ui->NieuwKabeltypeComboBox->findData(KabeltypeItemData(chosen));
        if (index >= 0) {
            ui->NieuwKabeltypeComboBox->setCurrentIndex(index);
        }
    }
    QGuiApplication::restoreOverrideCursor();
}

void TMultipleTakEditForm::BladerenButtonClick()
{
    const QString chosen = Desktop().ChooseOpenFile(
        this, tr("Selecteer bestand"), QString(), ui->WaardeEdit->text(), tr("Alle bestanden (*)"));
    if (!chosen.isEmpty()) {
        ui->WaardeEdit->setText(chosen);
    }
}

void TMultipleTakEditForm::OKButtonClick()
{
    SetModalResult(mrOk);
    MeerdereTakkenKeuzes k;
    k.diepteWaarde = ui->DiepteEdit->Value();
    k.xWaarde = ui->XEdit->Value();
    k.stroomWaarde = ui->StroomEdit->Value();
    k.binnendiameterWaarde = ui->BinnendiameterEdit->Value();
    k.buitendiameterWaarde = ui->BuitendiameterEdit->Value();
    if (ModalResult() != mrOk) {
        return;
    }
    k.naam = ui->NaamCheckBox->isChecked();
    k.naamTekst = ui->NaamEdit->text().toStdString();
    k.bijzonderheid = ui->BijzonderheidCheckBox->isChecked();
    k.kenmerk = ui->KenmerkEdit->text().toStdString();
    k.waarde = ui->WaardeEdit->text().toStdString();
    k.kabeltype = ui->KabeltypeCheckBox->isChecked();
    k.nieuwKabeltype = ChosenType(ui->NieuwKabeltypeComboBox);
    k.oudKabeltype = ui->OudKabeltypeComboBox->currentText().toStdString();
    k.fasevolgorde = ui->FasevolgordeCheckBox->isChecked();
    k.fasevolgordeItem = ui->FasevolgordeComboBox->currentIndex();
    k.bonding = ui->BondingCheckBox->isChecked();
    k.bondingItem = ui->BondingComboBox->currentIndex();
    k.materiaal = ui->MateriaalCheckBox->isChecked();
    k.materiaalItem = ui->MateriaalComboBox->currentIndex();
    k.x = ui->XCheckBox->isChecked();
    k.diepte = ui->DiepteCheckBox->isChecked();
    k.stroom = ui->StroomCheckBox->isChecked();
    k.binnendiameter = ui->BinnendiameterCheckBox->isChecked();
    k.buitendiameter = ui->BuitendiameterCheckBox->isChecked();
    k.vergrendelen = ui->VergrendelenCheckBox->isChecked();
    k.vergrendelenWaarde = ui->VergrendelenWaardeCheckBox->isChecked();
    k.inBuis = ui->InBuisCheckBox->isChecked();
    k.inBuisWaarde = ui->InBuisWaardeCheckBox->isChecked();
    k.inEenBuis = ui->InEenBuisCheckBox->isChecked();
    k.inEenBuisWaarde = ui->InEenBuisWaardeCheckBox->isChecked();

    if (ThisNetwerk != nullptr && ThisUndoSessions != nullptr) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        TStringList none;
        const TCalculationOptions calc =
            GlobalOptions ? GlobalOptions->Calc : DefaultCalculationOptions();
        VoerMeerdereTakkenUit(*ThisNetwerk, ThisSheet, ThisSelecteerMode,
                              ui->AlleBladenCheckBox->isChecked(), k, calc, *ThisUndoSessions,
                              ThisFouten != nullptr ? *ThisFouten : none);
        QGuiApplication::restoreOverrideCursor();
    }
    accept();
}

} // namespace kelvo
