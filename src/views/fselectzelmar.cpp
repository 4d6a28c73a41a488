/*
 * Fills three lists with branches, texts and selections and applies the rows chosen in them to the
 * network in one call. Setup stores the parameters that both ObjectSelectieVullen and
 * ObjectSelectieToepassen use, so it has to come before the showing. A double click takes the same
 * path as OK and additionally raises DubbelGeklikt, which GetOut reports.
 */
#include "views/fselectzelmar.h"

#include "dialoglogic/objectlijsten.h"
#include "ui_fselectzelmar.h"
#include "views/objectrijenview.h"

#include <QPushButton>
#include <QShowEvent>

namespace kelvo {

TSelecteerZelmarForm::TSelecteerZelmarForm(QWidget *parent)
    : KelvoDialog(parent), ui(std::make_unique<Ui::TSelecteerZelmarForm>())
{
    ui->setupUi(this);
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) |
                   Qt::WindowMaximizeButtonHint);
    InitButtons(ui->ButtonBox);
    Kolommen();
    connect(ui->ButtonBox, &QDialogButtonBox::accepted, this, &TSelecteerZelmarForm::OkButtonClick);
    for (ObjectRijenView *lijst : {ui->TakListView, ui->TekstListView, ui->SelectieListView})
        connect(lijst, &ObjectRijenView::Dubbelklik, this, &TSelecteerZelmarForm::ListViewDblClick);
}

TSelecteerZelmarForm::~TSelecteerZelmarForm() = default;

void TSelecteerZelmarForm::Setup(TNetwerk *aNetwerk, TSheet *aSheet, bool aSelecteren,
                                 std::int32_t aSelecteerMode)
{
    ThisNetwerk = aNetwerk;
    ThisSheet = aSheet;
    ThisSelecteren = aSelecteren;
    ThisSelecteerMode = aSelecteerMode;
}

// Shared by the constructor and Retranslate, so the column headings follow a change of language.
void TSelecteerZelmarForm::Kolommen()
{
    ui->TakListView->SetKolommen({tr("Naam"), tr("Soort"), tr("Blad")}, {120, 120, 200});
    ui->TekstListView->SetKolommen({tr("Tekst"), tr("Blad")}, {490, 200});
    ui->SelectieListView->SetKolommen({tr("Naam")}, {200});
    for (ObjectRijenView *lijst : {ui->TakListView, ui->TekstListView, ui->SelectieListView})
        lijst->Retranslate();
}

void TSelecteerZelmarForm::Retranslate()
{
    ui->retranslateUi(this);
    Kolommen();
    // The title depends on the direction given to Setup, so it is set again after retranslateUi.
    setWindowTitle(ThisSelecteren ? tr("Selecteren") : tr("Deselecteren"));
}

void TSelecteerZelmarForm::showEvent(QShowEvent *event)
{
    KelvoDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TSelecteerZelmarForm::FormShow()
{
    WachtCursor wacht;
    SetModalResult(mrNone);
    setWindowTitle(ThisSelecteren ? tr("Selecteren") : tr("Deselecteren"));
    // Without a network these stay empty, and the moves below then clear the rows of an earlier
    // showing.
    ObjectSelectieLijsten lijsten;
    if (ThisNetwerk != nullptr)
        lijsten = ObjectSelectieVullen(*ThisNetwerk, ThisSheet, ThisSelecteren, ThisSelecteerMode);
    ui->TakListView->SetRijen(std::move(lijsten.takken));
    ui->TekstListView->SetRijen(std::move(lijsten.teksten));
    ui->SelectieListView->SetRijen(std::move(lijsten.selecties));
    // Reset here, so that a later OK does not report the double click of a previous showing.
    DubbelGeklikt = false;
    if (QPushButton *ok = ui->ButtonBox->button(QDialogButtonBox::Ok))
        ok->setFocus();
}

void TSelecteerZelmarForm::ListViewDblClick()
{
    // Set before OkButtonClick, because that closes the dialog.
    DubbelGeklikt = true;
    OkButtonClick();
}

void TSelecteerZelmarForm::OkButtonClick()
{
    SetModalResult(mrOk);
    // Without a network nothing is applied, yet the dialog still closes with mrOk.
    if (ThisNetwerk != nullptr) {
        WachtCursor wacht;
        ObjectSelectieToepassen(*ThisNetwerk, ThisSheet, ThisSelecteren, ThisSelecteerMode,
                                GekozenObjecten<TTak>(ui->TakListView->GekozenRijen()),
                                GekozenObjecten<TTekst>(ui->TekstListView->GekozenRijen()),
                                GekozenObjecten<TSelectie>(ui->SelectieListView->GekozenRijen()));
    }
    accept();
}

} // namespace kelvo
