/*
 * Lists the type names found for a network and sheet and, on OK, passes the chosen ones to
 * SelecterenTypen. SetUp has to precede the showing, because showEvent fills the list from the
 * stored pointers and mode. The list lives as long as the window is visible: hideEvent empties it.
 */
#include "views/fselecttype.h"

#include "dialoglogic/objectlijsten.h"
#include "typelib/zoektype.h"
#include "ui_fselecttype.h"
#include "views/objectrijenview.h"

#include <QPushButton>
#include <QShowEvent>

namespace kelvo {

namespace {

// The entry's real name, whatever the list shows.
constexpr int NaamRol = Qt::UserRole;

} // namespace

TSelecteerTypeForm::TSelecteerTypeForm(QWidget *parent)
    : KelvoDialog(parent), ui(std::make_unique<Ui::TSelecteerTypeForm>())
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    InitButtons(ui->ButtonBox);
    connect(ui->ButtonBox, &QDialogButtonBox::accepted, this, &TSelecteerTypeForm::OKButtonClick);
    connect(ui->KabelRadioButton, &QRadioButton::toggled, this,
            &TSelecteerTypeForm::ComponentRadioGroupClick);
    connect(ui->TypeListBox, &QListWidget::itemDoubleClicked, this,
            &TSelecteerTypeForm::OKButtonClick);
}

TSelecteerTypeForm::~TSelecteerTypeForm() = default;

void TSelecteerTypeForm::SetUp(TNetwerk *aNetwerk, TSheet *aSheet, std::int32_t aSelecteerMode)
{
    ThisNetwerk = aNetwerk;
    ThisSheet = aSheet;
    ThisSelecteerMode = aSelecteerMode;
}

void TSelecteerTypeForm::showEvent(QShowEvent *event)
{
    KelvoDialog::showEvent(event);
    if (!event->spontaneous()) {
        // Wipes the result of the previous showing, as the same window can be shown again.
        SetModalResult(mrNone);
        ComponentRadioGroupClick();
        if (QPushButton *ok = ui->ButtonBox->button(QDialogButtonBox::Ok))
            ok->setFocus();
    }
}

void TSelecteerTypeForm::hideEvent(QHideEvent *event)
{
    ui->TypeListBox->clear();
    KelvoDialog::hideEvent(event);
}

// Runs on each toggle of the radio button, on or off, and on a showing; the early return leaves
// the list empty.
void TSelecteerTypeForm::ComponentRadioGroupClick()
{
    WachtCursor wacht;
    ui->TypeListBox->clear();
    if (!ui->KabelRadioButton->isChecked() || ThisNetwerk == nullptr)
        return;
    const auto bekend = [](std::string_view naam) { return FindKabeltypeByName(naam) != nullptr; };
    for (const TypeNaam &type : TypeNamen(*ThisNetwerk, ThisSheet, ThisSelecteerMode, bekend)) {
        auto *item =
            new QListWidgetItem(QString::fromStdString(TypeNaamTekst(type)), ui->TypeListBox);
        // The shown text can differ from the name, so OKButtonClick reads the name from here.
        item->setData(NaamRol, QString::fromStdString(type.naam));
    }
}

void TSelecteerTypeForm::OKButtonClick()
{
    SetModalResult(mrOk);
    if (ThisNetwerk != nullptr) {
        WachtCursor wacht;
        std::vector<std::string> namen;
        // The names have to be collected before accept, which hides the window and thereby clears
        // the list.
        for (const QListWidgetItem *item : ui->TypeListBox->selectedItems())
            namen.push_back(item->data(NaamRol).toString().toStdString());
        SelecteerTypen(*ThisNetwerk, ThisSheet, ThisSelecteerMode, namen);
    }
    accept();
}

} // namespace kelvo
