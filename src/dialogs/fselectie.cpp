#include "dialogs/fselectie.h"

#include "model/naming.h"
#include "ui_fselectie.h"

#include <QAbstractItemModel>
#include <QShowEvent>

namespace kelvo {

namespace {

constexpr int ObjectRole = Qt::UserRole;

} // namespace

TSelectieForm::TSelectieForm(QWidget *parent)
    : KelvoDialog(parent), ui(std::make_unique<Ui::TSelectieForm>())
{
    ui->setupUi(this);
    InitButtons(ui->ButtonBox);
    connect(ui->ButtonBox, &QDialogButtonBox::accepted, this, &TSelectieForm::OkButtonClick);
    for (QAbstractButton *button : {static_cast<QAbstractButton *>(ui->NietWijzigenRadioButton),
                                    static_cast<QAbstractButton *>(ui->ToevoegenRadioButton),
                                    static_cast<QAbstractButton *>(ui->VervangenRadioButton),
                                    static_cast<QAbstractButton *>(ui->VerwijderenRadioButton),
                                    static_cast<QAbstractButton *>(ui->AlleBladenCheckBox)}) {
        connect(button, &QAbstractButton::clicked, this, &TSelectieForm::RadioButtonClick);
    }
    // Dragging an item to another place (the list's own move) changes the order.
    connect(ui->ObjectenListBox->model(), &QAbstractItemModel::rowsMoved, this, [this] {
        if (!building_) {
            dragged_ = true;
        }
    });
}

TSelectieForm::~TSelectieForm() = default;

void TSelectieForm::Setup(TSelectie *aSelectie, TSelectie *SelectedAnyAliveSelectie,
                          TSelectie *SelectedSheetAliveSelectie, bool Nieuw)
{
    ThisSelectie = aSelectie;
    ThisSelectedAnyAliveSelectie = SelectedAnyAliveSelectie;
    ThisSelectedSheetAliveSelectie = SelectedSheetAliveSelectie;
    ThisNieuw = Nieuw;
}

void TSelectieForm::showEvent(QShowEvent *event)
{
    KelvoDialog::showEvent(event);
    if (!event->spontaneous()) {
        FormShow();
    }
}

void TSelectieForm::Retranslate()
{
    ui->retranslateUi(this);
}

void TSelectieForm::FormShow()
{
    SetModalResult(mrNone);
    ui->NaamEdit->setText(ThisSelectie != nullptr ? QString::fromStdString(ThisSelectie->Naam)
                                                  : QString());
    (ThisNieuw ? ui->ToevoegenRadioButton : ui->NietWijzigenRadioButton)->setChecked(true);
    RadioButtonClick();
    ui->PageControl->setCurrentWidget(ui->AlgemeenTab);
    ui->NaamEdit->setFocus();
}

SelectieWijziging TSelectieForm::Wijziging() const
{
    if (ui->ToevoegenRadioButton->isChecked()) {
        return SelectieWijziging::Toevoegen;
    }
    if (ui->VervangenRadioButton->isChecked()) {
        return SelectieWijziging::Vervangen;
    }
    if (ui->VerwijderenRadioButton->isChecked()) {
        return SelectieWijziging::Verwijderen;
    }
    return SelectieWijziging::NietWijzigen;
}

void TSelectieForm::RadioButtonClick()
{
    building_ = true;
    ui->ObjectenListBox->clear();
    const TSelectie *geselecteerd = ui->AlleBladenCheckBox->isChecked()
                                        ? ThisSelectedAnyAliveSelectie
                                        : ThisSelectedSheetAliveSelectie;
    if (ThisSelectie != nullptr) {
        const TSelectie none;
        for (TZelmarObject *object : SelectieObjecten(
                 *ThisSelectie, geselecteerd != nullptr ? *geselecteerd : none, Wijziging())) {
            auto *item = new QListWidgetItem(QString::fromStdString(DescribeObject(object, 6)),
                                             ui->ObjectenListBox);
            item->setData(ObjectRole, QVariant::fromValue(static_cast<void *>(object)));
        }
    }
    builtOrder_ = ListedObjects();
    building_ = false;
    dragged_ = false;
}

bool TSelectieForm::Dragged() const
{
    return dragged_ || ListedObjects() != builtOrder_;
}

std::vector<TZelmarObject *> TSelectieForm::ListedObjects() const
{
    std::vector<TZelmarObject *> objects;
    for (int i = 0; i < ui->ObjectenListBox->count(); ++i) {
        objects.push_back(static_cast<TZelmarObject *>(
            ui->ObjectenListBox->item(i)->data(ObjectRole).value<void *>()));
    }
    return objects;
}

void TSelectieForm::OkButtonClick()
{
    SetModalResult(mrOk);
    if (ThisSelectie == nullptr) {
        accept();
        return;
    }
    const std::string refusal = SchrijfSelectie(*ThisSelectie, ui->NaamEdit->text().toStdString(),
                                                Wijziging(), Dragged(), ListedObjects());
    if (!refusal.empty()) {
        Refuse(QString::fromStdString(refusal));
        return;
    }
    accept();
}

} // namespace kelvo
