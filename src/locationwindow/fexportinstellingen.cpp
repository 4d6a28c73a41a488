/*
 * Loads the process-wide export settings into the controls at a show event and writes them back on
 * OK, so the dialog holds no copy of its own. The radio buttons are tied to the settings by group
 * ids that equal the stored values. SetResultaten swaps the visible group boxes only: hidden
 * controls are still loaded and stored.
 */
#include "locationwindow/fexportinstellingen.h"

#include "reports/exporteren.h"
#include "ui_fexportinstellingen.h"

#include <QButtonGroup>
#include <QPushButton>

namespace kelvo {

namespace {

// Ids follow the place in the list, from 0, so reordering a list changes the meaning of stored
// settings.
QButtonGroup *Group(QWidget *owner, std::initializer_list<QAbstractButton *> buttons)
{
    auto *group = new QButtonGroup(owner);
    int id = 0;
    for (QAbstractButton *button : buttons) {
        group->addButton(button, id++);
    }
    return group;
}

// An id without a button, such as 7 in a group of four, leaves the selection as it was.
void Check(QButtonGroup *group, int id)
{
    if (QAbstractButton *button = group->button(id)) {
        button->setChecked(true);
    }
}

} // namespace

TExportInstellingenForm::TExportInstellingenForm(QWidget *parent)
    : KelvoDialog(parent), ui(std::make_unique<Ui::TExportInstellingenForm>())
{
    ui->setupUi(this);
    InitButtons(ui->ButtonBox);
    m_inhoud = Group(this, {ui->InhoudGeselecteerd, ui->InhoudAlles});
    m_blad = Group(this, {ui->SheetActief, ui->SheetAlle});
    m_sortering = Group(this, {ui->SorteerGeen, ui->SorteerNaam, ui->SorteerID, ui->SorteerTrace});
    // Reliability data are kept in the settings but have nothing to export.
    ui->BetrouwbaarheidsGegevensCheckBox->hide();
    // The settings are written before accept() closes the dialog, so the caller finds them up to
    // date.
    connect(ui->ButtonBox, &QDialogButtonBox::accepted, this, [this] {
        SetModalResult(mrOk);
        OKButtonClick();
        accept();
    });
    SetResultaten(false);
}

TExportInstellingenForm::~TExportInstellingenForm() = default;

void TExportInstellingenForm::Retranslate()
{
    ui->retranslateUi(this);
}

void TExportInstellingenForm::SetResultaten(bool resultaten)
{
    ui->SorteerRadioGroup->setVisible(!resultaten);
    ui->GegevensGroupBox->setVisible(!resultaten);
    // In the place of the order, which covers it while shown.
    ui->ExtraGroupBox->setVisible(resultaten);
}

void TExportInstellingenForm::FormShow()
{
    const TExportInstellingen &settings = GlobalExportInstellingen;
    Check(m_inhoud, settings.AllObjects ? 1 : 0);
    Check(m_blad, settings.AllSheets ? 1 : 0);
    Check(m_sortering, settings.Sortering);
    ui->TypeGegevensCheckBox->setChecked(settings.Typegegevens);
    ui->BijzonderhedenCheckBox->setChecked(settings.Bijzonderheden);
    // Loaded although hidden, so that OK writes back the same value.
    ui->BetrouwbaarheidsGegevensCheckBox->setChecked(settings.Betrouwbaarheidsgegevens);
    ui->OokNaarParquetCheckBox->setChecked(settings.NaarParquet);
    if (QPushButton *ok = ui->ButtonBox->button(QDialogButtonBox::Ok)) {
        ok->setFocus();
    }
}

void TExportInstellingenForm::OKButtonClick()
{
    TExportInstellingen &settings = GlobalExportInstellingen;
    settings.AllObjects = m_inhoud->checkedId() == 1;
    settings.AllSheets = m_blad->checkedId() == 1;
    // checkedId() is -1 when no button is checked; that is stored as 0, the first order.
    settings.Sortering = std::max(m_sortering->checkedId(), 0);
    settings.Typegegevens = ui->TypeGegevensCheckBox->isChecked();
    settings.Bijzonderheden = ui->BijzonderhedenCheckBox->isChecked();
    settings.Betrouwbaarheidsgegevens = ui->BetrouwbaarheidsGegevensCheckBox->isChecked();
    settings.NaarParquet = ui->OokNaarParquetCheckBox->isChecked();
}

void TExportInstellingenForm::showEvent(QShowEvent *event)
{
    KelvoDialog::showEvent(event);
    FormShow();
}

} // namespace kelvo
