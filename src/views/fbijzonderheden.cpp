/*
 * Runs the dialog that gathers choices of particulars lines and applies them to the network on OK.
 * Setup comes before each showing and collects the objects; FormShow then empties the lists and
 * resets the filled flags, and PageControl1Change fills a tab's list when it is opened.
 * OKButtonClick collects the choices from the tabs into one BijzonderheidKeuze and passes it to
 * the delete or select routine, depending on ThisMode.
 */
#include "views/fbijzonderheden.h"

#include "dialoglogic/bijzonderheidkeuze.h"
#include "ui_fbijzonderheden.h"
#include "views/fzoek.h"
#include "views/objectrijenview.h"

#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>

namespace kelvo {

namespace {

// A list of texts, each with a tick box when asked.
void VulLijst(QListWidget *lijst, const std::vector<std::string> &teksten, bool afvinkbaar)
{
    lijst->setUpdatesEnabled(false);
    lijst->clear();
    for (const std::string &tekst : teksten) {
        // The list given as parent appends the item and owns it, so clear() also frees it.
        auto *item = new QListWidgetItem(QString::fromStdString(tekst), lijst);
        if (afvinkbaar) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // The box appears only once a check state is set; the flag alone merely allows
            // ticking.
            item->setCheckState(Qt::Unchecked);
        }
    }
    lijst->setUpdatesEnabled(true);
}

std::vector<std::string> Afgevinkt(const QListWidget *lijst)
{
    std::vector<std::string> teksten;
    for (int i = 0; i < lijst->count(); ++i)
        if (lijst->item(i)->checkState() == Qt::Checked)
            teksten.push_back(lijst->item(i)->text().toStdString());
    return teksten;
}

} // namespace

TBijzonderhedenForm::TBijzonderhedenForm(QWidget *parent)
    : KelvoDialog(parent), ui(std::make_unique<Ui::TBijzonderhedenForm>())
{
    ui->setupUi(this);
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) |
                   Qt::WindowMaximizeButtonHint);
    InitButtons(ui->ButtonBox);
    ui->ListView1->SetSorteerbaar(true);
    Retranslate();
    ui->KenmerkListBox->setSelectionMode(QAbstractItemView::SingleSelection);
    // Single selection limits only the highlighted row; any number of boxes can still be ticked,
    // and Afgevinkt reads the boxes.
    for (QListWidget *lijst :
         {ui->KenmerkCheckListBox, ui->KenmerkWaardeCheckListBox, ui->WaardeCheckListBox})
        lijst->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(ui->ButtonBox, &QDialogButtonBox::accepted, this, &TBijzonderhedenForm::OKButtonClick);
    connect(ui->PageControl1, &QTabWidget::currentChanged, this,
            &TBijzonderhedenForm::PageControl1Change);
    connect(ui->KenmerkListBox, &QListWidget::itemSelectionChanged, this,
            &TBijzonderhedenForm::KenmerkListBoxClick);
    connect(ui->ListView1, &ObjectRijenView::Dubbelklik, this,
            &TBijzonderhedenForm::ListView1DblClick);
    connect(ui->ZoekEdit, &QLineEdit::textChanged, this, &TBijzonderhedenForm::OptiesBijwerken);
    connect(ui->WildcardCheckBox, &QCheckBox::toggled, this, &TBijzonderhedenForm::OptiesBijwerken);
    connect(ui->IdentiekCheckBox, &QCheckBox::toggled, this, &TBijzonderhedenForm::OptiesBijwerken);
    OptiesBijwerken();
}

// Defined here because unique_ptr needs the complete Ui class to delete it, and the header only
// declares that class.
TBijzonderhedenForm::~TBijzonderhedenForm() = default;

void TBijzonderhedenForm::Setup(TNetwerk *aNetwerk, TSheet *aSheet, std::uint8_t aMode,
                                std::int32_t aSelecteerMode, TUndoSessionList *aUndoSessions)
{
    ThisNetwerk = aNetwerk;
    ThisSheet = aSheet;
    ThisMode = aMode;
    ThisSelecteerMode = aSelecteerMode;
    ThisUndoSessions = aUndoSessions;
    // The old object pointers go first, so a null network leaves an empty list and not those of
    // the previous location.
    ZelmarObjectLijst.clear();
    if (aNetwerk != nullptr)
        ZelmarObjectLijst = BijzonderheidObjecten(*aNetwerk, aSheet, aMode, aSelecteerMode);
}

void TBijzonderhedenForm::showEvent(QShowEvent *event)
{
    KelvoDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance on restoring a minimised
    // window; resetting then would wipe the user's choices.
    if (!event->spontaneous())
        FormShow();
}

void TBijzonderhedenForm::Retranslate()
{
    ui->retranslateUi(this);
    ui->ListView1->SetKolommen({tr("Kenmerk"), tr("Waarde"), tr("Component"), tr("Naam")},
                               {180, 400, 170, 170});
    ui->ListView1->Retranslate();
    Caption();
}

void TBijzonderhedenForm::Caption()
{
    setWindowTitle(ThisMode == BijzonderheidVerwijderen ? tr("Bijzonderheid verwijderen")
                                                        : tr("Bijzonderheid selecteren"));
}

void TBijzonderhedenForm::FormShow()
{
    WachtCursor wacht;
    SetModalResult(mrNone);
    Caption();
    ui->ListView1->SetRijen({});
    for (QListWidget *lijst : {ui->KenmerkCheckListBox, ui->KenmerkListBox,
                               ui->KenmerkWaardeCheckListBox, ui->WaardeCheckListBox})
        lijst->clear();
    LijstGevuld = false;
    KenmerkenGevuld = false;
    WaardenGevuld = false;
    DubbelGeklikt = false;
    {
        // Blocked so that returning to the text tab does not run PageControl1Change; that tab has
        // no list to fill, so nothing is missed.
        const QSignalBlocker blokkeer(ui->PageControl1);
        ui->PageControl1->setCurrentWidget(ui->TekstTabSheet);
    }
    ui->ZoekEdit->clear();
    ui->ZoekEdit->setFocus();
    OptiesBijwerken();
}

void TBijzonderhedenForm::PageControl1Change()
{
    QWidget *tab = ui->PageControl1->currentWidget();
    // Two tabs share one flag because a single pass fills the characteristic lists of both.
    if ((tab == ui->KenmerkTabSheet || tab == ui->KenmerkWaardeTabsheet) && !KenmerkenGevuld) {
        WachtCursor wacht;
        const std::vector<std::string> kenmerken = BijzonderheidKenmerken(ZelmarObjectLijst);
        VulLijst(ui->KenmerkCheckListBox, kenmerken, true);
        // Filling must not trigger KenmerkListBoxClick. As that handler is then not there to empty
        // the value list, it is cleared by hand below.
        const QSignalBlocker blokkeer(ui->KenmerkListBox);
        VulLijst(ui->KenmerkListBox, kenmerken, false);
        ui->KenmerkWaardeCheckListBox->clear();
        KenmerkenGevuld = true;
    } else if (tab == ui->WaardeTabSheet && !WaardenGevuld) {
        WachtCursor wacht;
        VulLijst(ui->WaardeCheckListBox, BijzonderheidWaarden(ZelmarObjectLijst), true);
        WaardenGevuld = true;
    } else if (tab == ui->LijstTabSheet && !LijstGevuld) {
        // One pass without processing events: nothing can re-enter while the list fills.
        WachtCursor wacht;
        if (ThisNetwerk != nullptr)
            ui->ListView1->SetRijen(
                BijzonderheidLijst(*ThisNetwerk, ThisSheet, ThisMode, ThisSelecteerMode));
        LijstGevuld = true;
    }
}

void TBijzonderhedenForm::KenmerkListBoxClick()
{
    const QList<QListWidgetItem *> gekozen = ui->KenmerkListBox->selectedItems();
    if (gekozen.isEmpty()) {
        ui->KenmerkWaardeCheckListBox->clear();
        return;
    }
    WachtCursor wacht;
    // Refilling starts from an empty list, so ticks made under the previous characteristic are
    // lost; values count for one characteristic at a time.
    VulLijst(ui->KenmerkWaardeCheckListBox,
             BijzonderheidKenmerkWaarden(ZelmarObjectLijst, gekozen.front()->text().toStdString()),
             true);
}

void TBijzonderhedenForm::OptiesBijwerken()
{
    const ZoekOptieStaat s = ZoekOptiesBijwerken(
        ui->ZoekEdit->text().toStdString(), ui->WildcardCheckBox->isChecked(),
        ui->IdentiekCheckBox->isChecked(), ui->HeelWoordCheckBox->isChecked(), false);
    ToonZoekOptieStaat(s, ui->IdentiekCheckBox, ui->HeelWoordCheckBox);
}

void TBijzonderhedenForm::ListView1DblClick()
{
    // Set before OKButtonClick, which closes the window, so the caller finds it when the dialog
    // returns. FormShow resets it for the next showing.
    DubbelGeklikt = true;
    OKButtonClick();
}

void TBijzonderhedenForm::OKButtonClick()
{
    SetModalResult(mrOk);
    if (ThisNetwerk != nullptr) {
        WachtCursor wacht;
        BijzonderheidKeuze keuze;
        // Rows count only after the list tab was filled in this showing. The tick lists need no
        // such test: FormShow emptied them, so an unopened tab yields no ticks.
        if (LijstGevuld)
            keuze.lijst = GekozenRegels(ui->ListView1->GekozenRijen());
        keuze.waarden = Afgevinkt(ui->WaardeCheckListBox);
        const QList<QListWidgetItem *> kenmerk = ui->KenmerkListBox->selectedItems();
        // Ticked values mean something only together with their characteristic, so both are taken
        // or neither.
        if (!kenmerk.isEmpty()) {
            keuze.kenmerk = kenmerk.front()->text().toStdString();
            keuze.kenmerkWaarden = Afgevinkt(ui->KenmerkWaardeCheckListBox);
        }
        keuze.kenmerken = Afgevinkt(ui->KenmerkCheckListBox);
        keuze.zoekTekst = ui->ZoekEdit->text().toStdString();
        keuze.opties.hoofdletters = ui->CaseCheckBox->isChecked();
        keuze.opties.heelWoord = ui->HeelWoordCheckBox->isChecked();
        keuze.opties.identiek = ui->IdentiekCheckBox->isChecked();
        keuze.opties.jokertekens = ui->WildcardCheckBox->isChecked();
        keuze.inKenmerk = ui->KenmerkCheckBox->isChecked();
        keuze.inWaarde = ui->WaardeCheckBox->isChecked();
        if (ThisMode == BijzonderheidVerwijderen) {
            // Stands in when no undo sessions were given: the deletion needs a list to refer to,
            // and this one is dropped at the end of the block.
            TUndoSessionList geen;
            BijzonderhedenVerwijderen(*ThisNetwerk, ThisSheet, ThisSelecteerMode, keuze,
                                      ThisUndoSessions != nullptr ? *ThisUndoSessions : geen);
        } else {
            BijzonderhedenSelecteren(*ThisNetwerk, ThisSheet, ThisSelecteerMode, keuze);
        }
    }
    accept();
}

} // namespace kelvo
