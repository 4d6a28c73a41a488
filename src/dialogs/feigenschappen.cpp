/*
 * Fills the location's properties into the controls each time the dialog is shown and copies them
 * back when OK is pressed. Setup has to come first, because FormShow and OKButtonClick both work
 * through the network pointer it stores; without a network or its properties they leave the data
 * alone. The history goes from text to grid rows and back, with one extra row at the bottom for a
 * new line. The buttons that add keys and users change only the memos, so nothing reaches the
 * location before OK.
 */
#include "dialogs/feigenschappen.h"

#include "base/dateformat.h"
#include "base/utils.h"
#include "dialoglogic/eigenschappen.h"
#include "dialogs/ftekst.h"
#include "dialogs/qtext.h"
#include "editing/filelock.h"
#include "ui_feigenschappen.h"

#include <cmath>

#include <QCalendarWidget>
#include <QChildEvent>
#include <QShowEvent>
#include <QTimer>

namespace kelvo {

namespace {

const QDate DayZero(1899, 12, 30);

QString CellText(const QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item != nullptr ? item->text() : QString();
}

} // namespace

// Rounds down, so the time of day drops out: 2.75 becomes day 2, 1 January 1900. For negative
// numbers floor goes to the earlier day as well, -0.5 to 29 December 1899, where a plain cast
// would give day 0.
QDate DateOfDayNumber(TDateTime day)
{
    return DayZero.addDays(static_cast<qint64>(std::floor(day)));
}

TDateTime DayNumberOfDate(const QDate &date)
{
    return static_cast<TDateTime>(DayZero.daysTo(date));
}

// The default account reader runs at each showing instead of here, so SetUserName can still
// replace it after construction.
TEigenschappenForm::TEigenschappenForm(QWidget *parent)
    : KelvoDialog(parent), ui(std::make_unique<Ui::TEigenschappenForm>()),
      userName_([] { return CurrentUserName(); })
{
    ui->setupUi(this);
    InitButtons(ui->ButtonBox);
    connect(ui->ButtonBox, &QDialogButtonBox::accepted, this, &TEigenschappenForm::OKButtonClick);
    connect(ui->SelecteerKenmerkButton, &QPushButton::clicked, this,
            &TEigenschappenForm::SelecteerKenmerkButtonClick);
    connect(ui->AddUserSpeedButton, &QPushButton::clicked, this,
            &TEigenschappenForm::AddUserSpeedButtonClick);
    ui->HistorieGrid->horizontalHeader()->resizeSection(0, 90);
    ui->HistorieGrid->horizontalHeader()->resizeSection(1, 100);
    ui->HistorieGrid->horizontalHeader()->resizeSection(2, 320);
    // The first date of the field stands for "no date": it shows empty, and its calendar (made
    // when it first opens) opens at the present month.
    ui->DatumPicker->setMinimumDate(DayZero);
    // Qt shows the special text only when it isn't empty, hence a space.
    ui->DatumPicker->setSpecialValueText(QStringLiteral(" "));
    // Must be in place before the field makes its popup, since eventFilter learns of the popup
    // through the child event.
    ui->DatumPicker->installEventFilter(this);
}

bool TEigenschappenForm::eventFilter(QObject *watched, QEvent *event)
{
    // Two stages: a widget added to the date field gets this same filter, and when such a widget
    // is then shown while no date is set, its calendar is turned to this month.
    if (watched == ui->DatumPicker && event->type() == QEvent::ChildAdded) {
        if (QObject *child = static_cast<QChildEvent *>(event)->child(); child->isWidgetType()) {
            child->installEventFilter(this);
        }
    } else if (watched != ui->DatumPicker && event->type() == QEvent::Show &&
               ui->DatumPicker->date() == DayZero) {
        if (auto *calendar = watched->findChild<QCalendarWidget *>()) {
            const QDate today = QDate::currentDate();
            // Turns only the page; the field's date stays at DayZero until the user picks one.
            calendar->setCurrentPage(today.year(), today.month());
        }
    }
    return KelvoDialog::eventFilter(watched, event);
}

TEigenschappenForm::~TEigenschappenForm() = default;

// Call before showing. The pointer isn't owned and is used again at OK, so the network has to live
// until the dialog is closed.
void TEigenschappenForm::Setup(TNetwerk *aNetwerk, std::uint8_t aMode)
{
    ThisNetwerk = aNetwerk;
    ThisMode = aMode;
}

void TEigenschappenForm::showEvent(QShowEvent *event)
{
    KelvoDialog::showEvent(event);
    // A spontaneous show comes from the window system, for instance on restoring a minimised
    // window; filling again then would wipe what the user has typed.
    if (!event->spontaneous()) {
        FormShow();
    }
}

void TEigenschappenForm::Retranslate()
{
    ui->retranslateUi(this);
}

void TEigenschappenForm::FillHistorie()
{
    QTableWidget *grid = ui->HistorieGrid;
    const std::vector<HistorieRegel> regels = HistorieRegels(ThisNetwerk->Eigenschappen->Historie);
    grid->clearContents();
    // Three history lines give four rows, the new one at index 3.
    grid->setRowCount(static_cast<int>(regels.size()) + 1);
    int row = 0;
    for (const HistorieRegel &regel : regels) {
        grid->setItem(row, 0, new QTableWidgetItem(Q(regel.Wanneer)));
        grid->setItem(row, 1, new QTableWidgetItem(Q(regel.Wie)));
        grid->setItem(row, 2, new QTableWidgetItem(Q(regel.Wat)));
        ++row;
    }
    // The new row, dated today in the program's own form of its language ("15-12-2026"), not
    // the machine's regional one; older rows keep the date as it was written.
    grid->setItem(row, 0, new QTableWidgetItem(Q(FormatLanguageDate(Today()))));
    grid->setItem(row, 1, new QTableWidgetItem());
    grid->setItem(row, 2, new QTableWidgetItem());
    grid->setCurrentCell(row, 1);
}

void TEigenschappenForm::FormShow()
{
    SetModalResult(mrNone);
    if (ThisNetwerk == nullptr || !ThisNetwerk->Eigenschappen) {
        return;
    }
    const TNetwerkEigenschappen &e = *ThisNetwerk->Eigenschappen;
    ui->KlantEdit->setText(Q(e.Klant));
    ui->PlaatsEdit->setText(Q(e.Plaats));
    ui->RegioEdit->setText(Q(e.Regio));
    ui->LandEdit->setText(Q(e.Land));
    ui->ProjectEdit->setText(Q(e.Project));
    ui->OmschrijvingEdit->setText(Q(e.Omschrijving));
    ui->VersieEdit->setText(Q(e.Versie));
    ui->StatusEdit->setText(Q(e.Status));
    ui->DoorEdit->setText(Q(e.Door));
    // A location without a date shows none (the first date of the field reads as empty).
    ui->DatumPicker->setDate(e.Datum > 0.0 ? DateOfDayNumber(e.Datum) : DayZero);
    ui->KenmerkenMemo->setPlainText(LinesToMemo(e.OnzichtbareKenmerken));

    ui->BeschikbaarListBox->clear();
    for (const std::string &kenmerk : BeschikbareKenmerken(*ThisNetwerk)) {
        ui->BeschikbaarListBox->addItem(Q(kenmerk));
    }

    FillHistorie();
    ui->HistorieVragenCheckBox->setChecked(e.HistorieVragen);
    ui->HistorieAltijdCheckBox->setChecked(e.HistorieAltijd);
    ui->GebruikersMemo->setPlainText(LinesToMemo(e.Gebruikers));
    ui->GebruikersnaamLabel->setText(Q(userName_ ? userName_() : std::string()));

    if (ThisMode == 1) {
        ui->PageControl->setCurrentWidget(ui->HistorieTab);
        ui->HistorieGrid->setFocus();
        // The cell editor opens once the window is up.
        QTimer::singleShot(0, this, [this] {
            if (QTableWidgetItem *cell = ui->HistorieGrid->currentItem()) {
                ui->HistorieGrid->editItem(cell);
            }
        });
    } else {
        ui->PageControl->setCurrentWidget(ui->AlgemeenTab);
        if (QPushButton *ok = ui->ButtonBox->button(QDialogButtonBox::Ok)) {
            ok->setFocus();
        }
    }
}

// Works on the memo text only: splits it into lines, adds the selected keys at the end and writes
// it back. A key that is already there is added again.
void TEigenschappenForm::SelecteerKenmerkButtonClick()
{
    TStringList lines = MemoLines(ui->KenmerkenMemo->toPlainText());
    for (int i = 0; i < ui->BeschikbaarListBox->count(); ++i) {
        if (ui->BeschikbaarListBox->item(i)->isSelected()) {
            lines.push_back(ui->BeschikbaarListBox->item(i)->text().toStdString());
        }
    }
    ui->KenmerkenMemo->setPlainText(LinesToMemo(lines));
}

// Takes the name from the label that FormShow filled; a blank account adds nothing.
void TEigenschappenForm::AddUserSpeedButtonClick()
{
    const QString naam = ui->GebruikersnaamLabel->text();
    if (naam.trimmed().isEmpty()) {
        return;
    }
    TStringList lines = MemoLines(ui->GebruikersMemo->toPlainText());
    lines.push_back(naam.toStdString());
    ui->GebruikersMemo->setPlainText(LinesToMemo(lines));
}

void TEigenschappenForm::OKButtonClick()
{
    SetModalResult(mrOk);
    // With nothing to write to, OK still closes with mrOk.
    if (ThisNetwerk == nullptr || !ThisNetwerk->Eigenschappen) {
        accept();
        return;
    }
    QTableWidget *grid = ui->HistorieGrid;
    // A cell still being edited counts as typed.
    if (QWidget *editor = grid->focusWidget(); editor != nullptr && editor != grid) {
        // Taking the focus from the cell editor makes it commit its text to the table item;
        // otherwise CellText below would read the old text.
        grid->setFocus();
    }
    TNetwerkEigenschappen &e = *ThisNetwerk->Eigenschappen;
    e.Klant = ui->KlantEdit->text().toStdString();
    e.Plaats = ui->PlaatsEdit->text().toStdString();
    e.Regio = ui->RegioEdit->text().toStdString();
    e.Land = ui->LandEdit->text().toStdString();
    e.Project = ui->ProjectEdit->text().toStdString();
    e.Omschrijving = ui->OmschrijvingEdit->text().toStdString();
    e.Versie = ui->VersieEdit->text().toStdString();
    e.Status = ui->StatusEdit->text().toStdString();
    e.Door = ui->DoorEdit->text().toStdString();
    // A date left as it was keeps its time of day; another date keeps it as well.
    const QDate datum = ui->DatumPicker->date();
    if (datum == DayZero) {
        e.Datum = 0.0;
    } else if (datum != DateOfDayNumber(e.Datum)) {
        // Day 45000.75 moved one day on becomes 45001 + 0.75 = 45001.75. Without a stored date the
        // fraction is 0.
        e.Datum = DayNumberOfDate(datum) + (e.Datum - std::floor(e.Datum));
    }
    e.OnzichtbareKenmerken = MemoLines(ui->KenmerkenMemo->toPlainText());
    std::vector<HistorieRegel> regels;
    for (int row = 0; row < grid->rowCount(); ++row) {
        regels.push_back({CellText(grid, row, 0).toStdString(),
                          CellText(grid, row, 1).toStdString(),
                          CellText(grid, row, 2).toStdString()});
    }
    e.Historie = HistorieUitRegels(regels);
    e.HistorieVragen = ui->HistorieVragenCheckBox->isChecked();
    e.HistorieAltijd = ui->HistorieAltijdCheckBox->isChecked();
    e.Gebruikers = MemoLines(ui->GebruikersMemo->toPlainText());
    accept();
}

} // namespace kelvo
