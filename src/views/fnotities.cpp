/*
 * Lists the notes of a location and turns the chosen rows into a selection of branches. Setup only
 * stores the location, sheet and scope; the rows are read from them each time the window is shown,
 * so it must be called first. The OK button and a double click both end in OKButtonClick.
 */
#include "views/fnotities.h"

#include "dialoglogic/objectlijsten.h"
#include "ui_fnotities.h"
#include "views/objectrijenview.h"

#include <QShowEvent>

namespace kelvo {

TNotitiesForm::TNotitiesForm(QWidget *parent)
    : KelvoDialog(parent), ui(std::make_unique<Ui::TNotitiesForm>())
{
    ui->setupUi(this);
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) |
                   Qt::WindowMaximizeButtonHint);
    InitButtons(ui->ButtonBox);
    ui->ListView1->SetSorteerbaar(true);
    Kolommen();
    connect(ui->ButtonBox, &QDialogButtonBox::accepted, this, &TNotitiesForm::OKButtonClick);
    connect(ui->ListView1, &ObjectRijenView::Dubbelklik, this, &TNotitiesForm::ListView1DblClick);
}

TNotitiesForm::~TNotitiesForm() = default;

void TNotitiesForm::Setup(TNetwerk *aNetwerk, TSheet *aSheet, std::int32_t aSelecteerMode)
{
    ThisNetwerk = aNetwerk;
    ThisSheet = aSheet;
    ThisSelecteerMode = aSelecteerMode;
}

void TNotitiesForm::Kolommen()
{
    ui->ListView1->SetKolommen({tr("Notitie"), tr("Component"), tr("Naam")}, {600, 170, 170});
    ui->ListView1->Retranslate();
}

void TNotitiesForm::Retranslate()
{
    ui->retranslateUi(this);
    Kolommen();
}

void TNotitiesForm::showEvent(QShowEvent *event)
{
    KelvoDialog::showEvent(event);
    // Restoring a minimised window does not refill the list, so the rows chosen stay chosen.
    if (!event->spontaneous())
        FormShow();
}

void TNotitiesForm::FormShow()
{
    WachtCursor wacht;
    SetModalResult(mrNone);
    // Reset on showing, so that the caller can still read it after the window has closed.
    DubbelGeklikt = false;
    ui->ListView1->SetRijen(ThisNetwerk != nullptr
                                ? NotitieRijen(*ThisNetwerk, ThisSheet, ThisSelecteerMode)
                                : std::vector<ObjectRij>{});
}

void TNotitiesForm::ListView1DblClick()
{
    DubbelGeklikt = true;
    OKButtonClick();
}

void TNotitiesForm::OKButtonClick()
{
    SetModalResult(mrOk);
    // Without a location no selection is touched, but the window still closes with OK.
    if (ThisNetwerk != nullptr)
        SelecteerTakken(*ThisNetwerk, ThisSheet, ThisSelecteerMode,
                        GekozenObjecten<TTak>(ui->ListView1->GekozenRijen()));
    accept();
}

} // namespace kelvo
