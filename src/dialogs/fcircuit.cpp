#include "dialogs/fcircuit.h"

#include "dialogs/fkabeltypefilter.h"
#include "dialogs/kabeltypeitem.h"
#include "model/check.h"
#include "model/kopie.h"
#include "model/netutils.h"
#include "model/opties.h"
#include "typelib/comparetype.h"
#include "ui_fcircuit.h"

namespace kelvo {

namespace {

// The ground configuration of an item of its list (the empty last item and no item: none).
TCableConfig GrondConfigOf(int index)
{
    switch (index) {
    case 0:
        return cThreeCore;
    case 1:
        return cSingleTrefoil;
    case 2:
        return cSingleFlat;
    default:
        return cNone;
    }
}

} // namespace

TCircuitForm::TCircuitForm(QWidget *parent)
    : CircuitDialog(ckKabelCircuit, parent), ui(std::make_unique<Ui::TCircuitForm>())
{
    ui->setupUi(this);
    InitCircuitButtons(ui->ButtonBox);
    ui->BeeldFrame->HideLineControls();

    connect(ui->KabelTypeComboBox, &QComboBox::activated, this,
            &TCircuitForm::KabelTypeComboBoxClick);
    connect(ui->KabeltypeFilterSpeedButton, &QToolButton::clicked, this,
            &TCircuitForm::KabeltypeFilterSpeedButtonClick);
    for (QComboBox *combo :
         {ui->BondingComboBox, ui->LuchtconfiguratieComboBox, ui->GrondFormatieComboBox}) {
        connect(combo, &QComboBox::currentIndexChanged, this, &TCircuitForm::UpdateControls);
    }
    connect(ui->InBuisCheckBox, &QCheckBox::clicked, this, &TCircuitForm::InBuisCheckBoxClick);
    connect(ui->AlleKabelsInEenBuisCheckBox, &QCheckBox::toggled, this,
            &TCircuitForm::UpdateControls);
    connect(ui->EigenT4CheckBox, &QCheckBox::clicked, this, &TCircuitForm::EigenT4CheckBoxClick);
    connect(ui->DeSpeedButton, &QToolButton::clicked, this,
            [this] { SetDistanceFromDiameter(1.0); });
    connect(ui->De2SpeedButton, &QToolButton::clicked, this,
            [this] { SetDistanceFromDiameter(2.0); });
    connect(ui->BovenToCentrumSpeedButton, &QToolButton::clicked, this,
            &TCircuitForm::BovenToCentrumSpeedButtonClick);

    // The tab shown when the dialog was last closed stays for the next showing.
    ui->PageControl->setCurrentWidget(ui->AlgemeenTab);
    ui->NaamEdit->setFocus();
}

TCircuitForm::~TCircuitForm() = default;

void TCircuitForm::Retranslate()
{
    ui->retranslateUi(this);
}

TKabeltypeFilterForm *TCircuitForm::KabeltypeFilterForm()
{
    if (!m_filterForm) {
        m_filterForm = std::make_unique<TKabeltypeFilterForm>(this);
    }
    return m_filterForm.get();
}

void TCircuitForm::FillKabeltypeComboBox(const TKabeltype *type)
{
    // The type may be the copy shown on top now, which the list is about to replace.
    std::unique_ptr<TKabeltype> keep;
    if (type != nullptr) {
        keep = std::make_unique<TKabeltype>();
        CopyKabeltype(*type, *keep);
    }
    const QSignalBlocker blocker(ui->KabelTypeComboBox);
    ui->KabelTypeComboBox->clear();
    bool listed = false;
    for (TKabeltype *t : FilterKabeltypes(KabeltypeLibrary, m_filter)) {
        ui->KabelTypeComboBox->addItem(QString::fromStdString(t->Naam), KabeltypeItemData(t));
        listed = listed || (keep && AreKabeltypesEqual(*t, *keep));
    }
    if (keep && !listed) {
        m_insertedType = std::move(keep);
        ui->KabelTypeComboBox->insertItem(0, QString::fromStdString(m_insertedType->Naam),
                                          KabeltypeItemData(m_insertedType.get()));
    } else {
        m_insertedType.reset();
    }
    ui->KabelTypeComboBox->setCurrentIndex(-1);
}

void TCircuitForm::SelectType(const TKabeltype *type)
{
    int found = -1;
    if (type != nullptr) {
        for (int i = 0; i < ui->KabelTypeComboBox->count(); ++i) {
            const TKabeltype *t = KabeltypeOfItem(ui->KabelTypeComboBox, i);
            if (t != nullptr && AreKabeltypesEqual(*t, *type)) {
                found = i;
                break;
            }
        }
    }
    const QSignalBlocker blocker(ui->KabelTypeComboBox);
    ui->KabelTypeComboBox->setCurrentIndex(found);
}

const TKabeltype *TCircuitForm::SelectedType() const
{
    return KabeltypeOfItem(ui->KabelTypeComboBox, ui->KabelTypeComboBox->currentIndex());
}

void TCircuitForm::FillControls()
{
    TCircuit &c = *EditCircuit;
    ui->NaamEdit->setText(QString::fromStdString(c.Naam));
    FillKabeltypeComboBox(c.Kabeltype.get());
    SelectType(c.Kabeltype.get());

    ui->MaximaleGeleidertemperatuurEdit->setValue(c.ThetaCondMax);
    ui->FasevolgordeComboBox->setCurrentIndex(
        c.PhaseSequence == psNone ? -1 : static_cast<int>(c.PhaseSequence));
    ui->BondingComboBox->setCurrentIndex(
        static_cast<int>(c.Bonding) <= 5 ? static_cast<int>(c.Bonding) : -1);
    ui->MinorSectie1Edit->setValue(c.MinorSectiesLengte[1]);
    ui->MinorSectie2Edit->setValue(c.MinorSectiesLengte[2]);
    ui->MinorSectie3Edit->setValue(c.MinorSectiesLengte[3]);
    ui->XposEdit->setValue(c.Xpos[0]);
    ui->DiepteEdit->setValue(c.Depth[0]);
    ui->LuchtconfiguratieComboBox->setCurrentIndex(
        c.ConfigAir == caNone ? -1 : static_cast<int>(c.ConfigAir));
    ui->GrondFormatieComboBox->setCurrentIndex(
        static_cast<int>(c.CableConfig) <= 3 ? static_cast<int>(c.CableConfig) : -1);
    ui->KabelafstandEdit->setValue(c.Distance);
    ui->InBuisCheckBox->setChecked(c.Buis.CableInDuct);
    InBuisCheckBoxClick();
    ui->AlleKabelsInEenBuisCheckBox->setChecked(c.Buis.CablesInOneDuct);
    ui->BuisMateriaalComboBox->setCurrentIndex(static_cast<int>(c.Buis.DuctMat) <
                                                       ui->BuisMateriaalComboBox->count()
                                                   ? static_cast<int>(c.Buis.DuctMat)
                                                   : -1);
    ui->BuisBinnendiameterEdit->setValue(c.Buis.DductInt);
    ui->BuisBuitendiameterEdit->setValue(c.Buis.DductExt);
    ui->AantalHorizontaleCircuitSpinEdit->setValue(c.NhorizontalAir);
    ui->HorizontaleAfstandEdit->setValue(c.ShorizontalAir);
    ui->AantalVerticaleCircuitSpinEdit->setValue(c.NverticalAir);
    ui->VerticaleAfstandEdit->setValue(c.SverticalAir);
    ui->StroomEdit->setValue(c.Stroom);
    ui->StroomVergrendelenCheckBox->setChecked(c.CurrentLock);
    ui->EigenT4Edit->setValue(c.T4_opdrukken);

    ui->EigenT4CheckBox->setChecked(c.T4_opdrukken > 0);
    EigenT4CheckBoxClick();
    UpdateControls();

    ui->BijzonderhedenFrame->Setup(
        c.Bijzonderheden, 0, 0, ThisCircuit != nullptr ? ThisCircuit->Revisiedatum : 0,
        GlobalOptions ? &GlobalOptions->Variabelen : nullptr,
        ThisNetwerk != nullptr ? &ThisNetwerk->Variabelen : nullptr,
        ThisNetwerk != nullptr ? ThisNetwerk->FileNaam : std::string(), ui->NaamEdit);
    ui->NotitieFrame->SetNotitie(c.Notitie);
    const bool hasPresentatie = ThisPresentatie != nullptr;
    if (hasPresentatie) {
        ui->BeeldFrame->Setup(EditPresentatie.get());
    }
    ui->PageControl->setTabVisible(ui->PageControl->indexOf(ui->PresentatieTab), hasPresentatie);
}

void TCircuitForm::ReadControls()
{
    TCircuit &c = *EditCircuit;
    c.Naam = ui->NaamEdit->text().toStdString();
    // Without a selected type (possible after filtering) the circuit keeps its own type and the
    // check decides.
    if (const TKabeltype *type = SelectedType()) {
        CopyKabeltype(*type, *c.Kabeltype);
    }
    // The fields in the order in which FillControls shows them: several bad entries are reported
    // in that order, and the focus ends on the last of them. Fields that do not apply where the
    // circuit lies keep what the circuit has (the arrangement in air in the ground, the duct's
    // details out of a duct): their hidden controls would write their own limits (a grid of one
    // by one circuits in air for a buried circuit).
    const bool inAir = IsOmgevingInAir(Omgeving());
    c.ThetaCondMax = ui->MaximaleGeleidertemperatuurEdit->value();
    if (ui->FasevolgordeComboBox->currentIndex() >= 0) {
        c.PhaseSequence = static_cast<TPhaseSequence>(ui->FasevolgordeComboBox->currentIndex());
    }
    if (ui->BondingComboBox->currentIndex() >= 0) {
        c.Bonding = static_cast<TBonding>(ui->BondingComboBox->currentIndex());
    }
    c.MinorSectiesLengte[1] = ui->MinorSectie1Edit->Value();
    c.MinorSectiesLengte[2] = ui->MinorSectie2Edit->Value();
    c.MinorSectiesLengte[3] = ui->MinorSectie3Edit->Value();
    c.Xpos[0] = ui->XposEdit->Value();
    c.Depth[0] = ui->DiepteEdit->Value();
    if (inAir) {
        c.ConfigAir = ui->LuchtconfiguratieComboBox->currentIndex() >= 0
                          ? static_cast<TConfigAir>(ui->LuchtconfiguratieComboBox->currentIndex())
                          : caNone;
    }
    if (ui->GrondFormatieComboBox->currentIndex() >= 0) {
        c.CableConfig = GrondConfigOf(ui->GrondFormatieComboBox->currentIndex());
    }
    c.Distance = ui->KabelafstandEdit->Value();
    c.Buis.CableInDuct = ui->InBuisCheckBox->isChecked();
    c.Buis.CablesInOneDuct = ui->AlleKabelsInEenBuisCheckBox->isChecked();
    if (c.Buis.CableInDuct) {
        if (ui->BuisMateriaalComboBox->currentIndex() >= 0) {
            c.Buis.DuctMat = static_cast<TDuctMat>(ui->BuisMateriaalComboBox->currentIndex());
        }
        c.Buis.DductInt = ui->BuisBinnendiameterEdit->Value();
        c.Buis.DductExt = ui->BuisBuitendiameterEdit->Value();
    }
    if (inAir) {
        c.NhorizontalAir = ui->AantalHorizontaleCircuitSpinEdit->value();
        c.ShorizontalAir = ui->HorizontaleAfstandEdit->Value();
        c.NverticalAir = ui->AantalVerticaleCircuitSpinEdit->value();
        c.SverticalAir = ui->VerticaleAfstandEdit->Value();
    }
    c.Stroom = ui->StroomEdit->Value();
    c.CurrentLock = ui->StroomVergrendelenCheckBox->isChecked();
    c.T4_opdrukken = ui->EigenT4Edit->Value();

    ui->BijzonderhedenFrame->GetOut(c.Bijzonderheden);
    c.Notitie = ui->NotitieFrame->Notitie();
    if (ThisPresentatie != nullptr) {
        ui->BeeldFrame->GetOut(EditPresentatie.get());
    }
}

void TCircuitForm::UpdateControls()
{
    const TKabeltype *type = SelectedType();
    const TOmgeving &omgeving = Omgeving();
    CircuitKeuzes k;
    k.typeGekozen = type != nullptr;
    k.nCond = type != nullptr ? type->n_cond : 0;
    k.buried = IsOmgevingBuried(omgeving);
    k.inAir = IsOmgevingInAir(omgeving);
    k.grondConfigGekozen = ui->GrondFormatieComboBox->currentIndex() >= 0;
    k.grondConfig = GrondConfigOf(ui->GrondFormatieComboBox->currentIndex());
    k.bondingGekozen = ui->BondingComboBox->currentIndex() >= 0;
    k.bonding =
        k.bondingGekozen ? static_cast<TBonding>(ui->BondingComboBox->currentIndex()) : bNone;
    k.inBuis = ui->InBuisCheckBox->isChecked();
    k.alleKabelsInEenBuis = ui->AlleKabelsInEenBuisCheckBox->isChecked();
    k.luchtConfig = ui->LuchtconfiguratieComboBox->currentIndex() >= 0
                        ? static_cast<TConfigAir>(ui->LuchtconfiguratieComboBox->currentIndex())
                        : caNone;
    const CircuitRegels r = BepaalCircuitRegels(k);

    ui->FasevolgordeComboBox->setEnabled(r.fasevolgordeEnabled);
    ui->BondingComboBox->setEnabled(r.bondingEnabled);
    ui->MinorSectiesGroupBox->setVisible(r.minorSectiesVisible);
    ui->XposEdit->setEnabled(r.positieEnabled);
    ui->DiepteEdit->setEnabled(r.positieEnabled);
    ui->BovenToCentrumSpeedButton->setEnabled(r.positieEnabled);
    ui->LuchtGroupBox->setVisible(r.luchtVisible);
    ui->GrondFormatieComboBox->setEnabled(r.grondConfigEnabled);
    ui->KabelafstandEdit->setEnabled(r.kabelafstandEnabled);
    ui->DeSpeedButton->setEnabled(r.kabelafstandEnabled);
    ui->De2SpeedButton->setEnabled(r.kabelafstandEnabled);
    ui->InBuisCheckBox->setEnabled(r.inBuisEnabled);
    ui->BuisGroupBox->setVisible(r.buisVisible);
    ui->AlleKabelsInEenBuisCheckBox->setEnabled(r.alleKabelsInEenBuisEnabled);
    ui->KabelsInGroepenGroupBox->setVisible(r.groepenVisible);
}

void TCircuitForm::KabelTypeComboBoxClick(int index)
{
    const TKabeltype *type = KabeltypeOfItem(ui->KabelTypeComboBox, index);
    if (type == nullptr) {
        return;
    }
    if (GlobalOptions) {
        if (const auto temp = CircuitMaxCondTemp(GlobalOptions->Calc, *type)) {
            ui->MaximaleGeleidertemperatuurEdit->setValue(*temp);
        }
    }
    ui->KabelafstandEdit->setValue(type->D_ext);
    UpdateControls();
}

void TCircuitForm::KabeltypeFilterSpeedButtonClick()
{
    std::unique_ptr<TKabeltype> remembered;
    if (const TKabeltype *selected = SelectedType()) {
        remembered = std::make_unique<TKabeltype>();
        CopyKabeltype(*selected, *remembered);
    }
    TKabeltypeFilterForm *filterForm = KabeltypeFilterForm();
    filterForm->Setup(m_filter.NaamFilter, m_filter.IsolatieFilter, m_filter.AantalAdersFilter,
                      m_filter.NominaleSpanningFilter);
    if (filterForm->exec() != QDialog::Accepted) {
        return;
    }
    filterForm->Getout(m_filter.NaamFilter, m_filter.IsolatieFilter, m_filter.AantalAdersFilter,
                       m_filter.NominaleSpanningFilter);
    FillKabeltypeComboBox(remembered.get());
    SelectType(remembered.get());
    UpdateControls();
}

void TCircuitForm::InBuisCheckBoxClick()
{
    if (!ui->InBuisCheckBox->isChecked()) {
        ui->AlleKabelsInEenBuisCheckBox->setChecked(false);
    }
    UpdateControls();
}

void TCircuitForm::EigenT4CheckBoxClick()
{
    const bool eigen = ui->EigenT4CheckBox->isChecked();
    if (!eigen) {
        ui->EigenT4Edit->setValue(0.0);
    }
    ui->EigenT4CheckBox->setVisible(!eigen);
    ui->EigenT4Label->setVisible(eigen);
    ui->EigenT4Edit->setVisible(eigen);
    ui->EigenT4Eenheid->setVisible(eigen);
}

void TCircuitForm::SetDistanceFromDiameter(double factor)
{
    double diameter = 0.0;
    if (ui->InBuisCheckBox->isChecked()) {
        if (!ui->BuisBuitendiameterEdit->CheckValue()) {
            return;
        }
        diameter = ui->BuisBuitendiameterEdit->Value();
    } else if (const TKabeltype *type = SelectedType()) {
        diameter = type->D_ext;
    } else {
        return;
    }
    ui->KabelafstandEdit->setValue(factor * diameter);
}

void TCircuitForm::BovenToCentrumSpeedButtonClick()
{
    if (!ui->DiepteEdit->CheckValue() || !ui->KabelafstandEdit->CheckValue()) {
        return;
    }
    ui->DiepteEdit->setValue(
        BovenNaarCentrum(ui->DiepteEdit->Value(), ui->KabelafstandEdit->Value(),
                         GrondConfigOf(ui->GrondFormatieComboBox->currentIndex())));
}

} // namespace kelvo
