/*
 * Drives one use of the search window: the caller hands over the location through Setup, shows the
 * window and reads Resultaat after OK. Changes to the text or the connected check boxes pass
 * through ZoekOptiesBijwerken, whose answer sets the option boxes and the OK button. OK gathers
 * the input into one ZoekInstellingen and searches before the window closes.
 */
#include "views/fzoek.h"

#include "dialoglogic/zoeken.h"
#include "ui_fzoek.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QShowEvent>

namespace kelvo {

void ToonZoekOptieStaat(const ZoekOptieStaat &staat, QCheckBox *identiek, QCheckBox *heelWoord)
{
    // In TZoekForm, toggled of this box calls OptiesBijwerken, which would run again here before
    // heelWoord is updated.
    const QSignalBlocker blockIdentiek(identiek);
    identiek->setEnabled(staat.identiekAan);
    identiek->setChecked(staat.identiek);
    heelWoord->setEnabled(staat.heelWoordAan);
    heelWoord->setChecked(staat.heelWoord);
}

TZoekForm::TZoekForm(QWidget *parent) : KelvoDialog(parent), ui(std::make_unique<Ui::TZoekForm>())
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    InitButtons(ui->ButtonBox);
    connect(ui->ButtonBox, &QDialogButtonBox::accepted, this, &TZoekForm::OKButtonClick);
    connect(ui->ZoekEdit, &QLineEdit::textChanged, this, &TZoekForm::OptiesBijwerken);
    connect(ui->WildcardCheckBox, &QCheckBox::toggled, this, &TZoekForm::OptiesBijwerken);
    connect(ui->IdentiekCheckBox, &QCheckBox::toggled, this, &TZoekForm::OptiesBijwerken);
    OptiesBijwerken();
}

TZoekForm::~TZoekForm() = default;

// Only stores the pointers, so both objects must still exist when OK uses them.
void TZoekForm::Setup(TNetwerk *aNetwerk, TSheet *aSheet, std::int32_t aSelecteerMode)
{
    ThisNetwerk = aNetwerk;
    ThisSheet = aSheet;
    ThisSelecteerMode = aSelecteerMode;
}

void TZoekForm::showEvent(QShowEvent *event)
{
    KelvoDialog::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimised window is restored; the
    // user's session then goes on unchanged.
    if (!event->spontaneous()) {
        FormShow();
    }
}

void TZoekForm::Retranslate()
{
    ui->retranslateUi(this);
}

void TZoekForm::FormShow()
{
    // The window is reused, so an mrOk from the previous use would otherwise remain.
    SetModalResult(mrNone);
    ui->ZoekEdit->selectAll();
    OptiesBijwerken();
    ui->ZoekEdit->setFocus();
}

void TZoekForm::OptiesBijwerken()
{
    const ZoekOptieStaat s = ZoekOptiesBijwerken(
        ui->ZoekEdit->text().toStdString(), ui->WildcardCheckBox->isChecked(),
        ui->IdentiekCheckBox->isChecked(), ui->HeelWoordCheckBox->isChecked(), true);
    ToonZoekOptieStaat(s, ui->IdentiekCheckBox, ui->HeelWoordCheckBox);
    if (QPushButton *ok = ui->ButtonBox->button(QDialogButtonBox::Ok))
        ok->setEnabled(s.okAan);
}

void TZoekForm::OKButtonClick()
{
    // With empty text the window stays open and nothing is searched.
    if (ui->ZoekEdit->text().isEmpty())
        return;
    SetModalResult(mrOk);
    if (ThisNetwerk != nullptr) {
        ZoekInstellingen z;
        z.tekst = ui->ZoekEdit->text().toStdString();
        z.opties.hoofdletters = ui->CaseCheckBox->isChecked();
        z.opties.heelWoord = ui->HeelWoordCheckBox->isChecked();
        z.opties.identiek = ui->IdentiekCheckBox->isChecked();
        z.opties.jokertekens = ui->WildcardCheckBox->isChecked();
        z.naamEnID = ui->NaamEnIDCheckBox->isChecked();
        z.teksten = ui->TekstCheckBox->isChecked();
        z.type = ui->TypeCheckBox->isChecked();
        z.bijzonderheden = ui->BijzonderhedenCheckBox->isChecked();
        // Qt stacks override cursors, so this call needs its matching restore after the search.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        resultaat_ = ZoekEnSelecteer(*ThisNetwerk, ThisSheet, ThisSelecteerMode, z);
        QGuiApplication::restoreOverrideCursor();
    }
    accept();
}

} // namespace kelvo
