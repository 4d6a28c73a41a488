#include "dialogs/fwarmtebron.h"

#include "model/check.h"
#include "model/netutils.h"
#include "model/opties.h"
#include "ui_fmeetpunt.h"
#include "ui_fwarmtebron.h"

namespace kelvo {

namespace {

// What both dialogs set up alike on construction.
template <typename UiForm> void InitForm(UiForm &ui)
{
    ui.BeeldFrame->HideLineControls();
    ui.PageControl->setCurrentWidget(ui.AlgemeenTab);
    ui.NaamEdit->setFocus();
}

// What both dialogs fill and read alike: name, diameter, position, particulars, note and
// presentation. X and depth are enabled only for a buried laying, yet always shown and read.
template <typename UiForm>
void FillCommon(UiForm &ui, const TCircuit &c, const TCircuit *live, const TNetwerk *netwerk,
                const TOmgeving &omgeving, const TTakPresentatie *presentatie,
                TTakPresentatie *editPresentatie)
{
    ui.NaamEdit->setText(QString::fromStdString(c.Naam));
    ui.DiameterEdit->setValue(c.Kabeltype ? c.Kabeltype->D_ext : 0.0);
    ui.XposEdit->setValue(c.Xpos[0]);
    ui.DiepteEdit->setValue(c.Depth[0]);
    const bool buried = IsOmgevingBuried(omgeving);
    ui.XposEdit->setEnabled(buried);
    ui.DiepteEdit->setEnabled(buried);
    ui.BijzonderhedenFrame->Setup(c.Bijzonderheden, 0, 0, live != nullptr ? live->Revisiedatum : 0,
                                  GlobalOptions ? &GlobalOptions->Variabelen : nullptr,
                                  netwerk != nullptr ? &netwerk->Variabelen : nullptr,
                                  netwerk != nullptr ? netwerk->FileNaam : std::string(),
                                  ui.NaamEdit);
    ui.NotitieFrame->SetNotitie(c.Notitie);
    if (presentatie != nullptr) {
        ui.BeeldFrame->Setup(editPresentatie);
    }
    ui.PageControl->setTabVisible(ui.PageControl->indexOf(ui.PresentatieTab),
                                  presentatie != nullptr);
}

// The fields read first, in the order in which they are shown.
template <typename UiForm> void ReadPosition(UiForm &ui, TCircuit &c)
{
    c.Naam = ui.NaamEdit->text().toStdString();
    const double diameter = ui.DiameterEdit->Value();
    if (c.Kabeltype) {
        c.Kabeltype->D_ext = diameter;
    }
    c.Xpos[0] = ui.XposEdit->Value();
    c.Depth[0] = ui.DiepteEdit->Value();
}

template <typename UiForm> void ReadFrames(UiForm &ui, TCircuit &c, TTakPresentatie *presentatie)
{
    ui.BijzonderhedenFrame->GetOut(c.Bijzonderheden);
    c.Notitie = ui.NotitieFrame->Notitie();
    if (presentatie != nullptr) {
        ui.BeeldFrame->GetOut(presentatie);
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Heat source

TWarmtebronForm::TWarmtebronForm(QWidget *parent)
    : CircuitDialog(ckWarmtebron, parent), ui(std::make_unique<Ui::TWarmtebronForm>())
{
    ui->setupUi(this);
    InitCircuitButtons(ui->ButtonBox);
    InitForm(*ui);
}

TWarmtebronForm::~TWarmtebronForm() = default;

void TWarmtebronForm::Retranslate()
{
    ui->retranslateUi(this);
}

void TWarmtebronForm::FillControls()
{
    const TCircuit &c = *EditCircuit;
    FillCommon(*ui, c, ThisCircuit, ThisNetwerk, Omgeving(), ThisPresentatie,
               EditPresentatie.get());
    (c.bWarmteBronWarmte ? ui->WarmtebronWarmteRadioButton : ui->WarmtebronTemperatuurRadioButton)
        ->setChecked(true);
    ui->WarmtebronWarmteEdit->setValue(c.WarmteBronWarmte);
    ui->WarmtebronTemperatuurEdit->setValue(c.WarmteBronTemp);
}

void TWarmtebronForm::ReadControls()
{
    TCircuit &c = *EditCircuit;
    ReadPosition(*ui, c);
    c.bWarmteBronWarmte = ui->WarmtebronWarmteRadioButton->isChecked();
    c.WarmteBronWarmte = ui->WarmtebronWarmteEdit->Value();
    c.WarmteBronTemp = ui->WarmtebronTemperatuurEdit->Value();
    ReadFrames(*ui, c, ThisPresentatie != nullptr ? EditPresentatie.get() : nullptr);
}

// ---------------------------------------------------------------------------------------------
// Measuring point

TMeetpuntForm::TMeetpuntForm(QWidget *parent)
    : CircuitDialog(ckMeetpunt, parent), ui(std::make_unique<Ui::TMeetpuntForm>())
{
    ui->setupUi(this);
    InitCircuitButtons(ui->ButtonBox);
    InitForm(*ui);
}

TMeetpuntForm::~TMeetpuntForm() = default;

void TMeetpuntForm::Retranslate()
{
    ui->retranslateUi(this);
}

void TMeetpuntForm::FillControls()
{
    FillCommon(*ui, *EditCircuit, ThisCircuit, ThisNetwerk, Omgeving(), ThisPresentatie,
               EditPresentatie.get());
}

void TMeetpuntForm::ReadControls()
{
    TCircuit &c = *EditCircuit;
    ReadPosition(*ui, c);
    ReadFrames(*ui, c, ThisPresentatie != nullptr ? EditPresentatie.get() : nullptr);
}

} // namespace kelvo
