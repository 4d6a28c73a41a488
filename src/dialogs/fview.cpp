#include "dialogs/fview.h"

#include "ui_fview.h"

#include <QCheckBox>

namespace kelvo {

namespace {

// The check boxes and the flags they show.
struct FlagBox {
    QCheckBox *Ui::TViewForm::*Box;
    bool TView::*Flag;
};
constexpr FlagBox FlagBoxes[] = {
    {&Ui::TViewForm::EditTakNaamCheckBox, &TView::EditTakNaam},
    {&Ui::TViewForm::EditTakBijzonderhedenCheckBox, &TView::EditTakBijzonderheden},
    {&Ui::TViewForm::EditTakTypeCheckBox, &TView::EditTakType},
    {&Ui::TViewForm::EditTakICheckBox, &TView::EditTakI},
    {&Ui::TViewForm::ResultTakNaamCheckBox, &TView::ResultTakNaam},
    {&Ui::TViewForm::ResultTakBijzonderhedenCheckBox, &TView::ResultTakBijzonderheden},
    {&Ui::TViewForm::ResultTakTypeCheckBox, &TView::ResultTakType},
};

} // namespace

TViewForm::TViewForm(QWidget *parent)
    : DefinitionForm<TView>(parent), ui(std::make_unique<Ui::TViewForm>())
{
    ui->setupUi(this);
    InitDefinitionControls(ui->TreeView, ui->NieuwButton, ui->VerwijderButton, ui->ButtonBox);
}

TViewForm::~TViewForm() = default;

void TViewForm::PreSet(TView *aView)
{
    ShownView = aView;
}

void TViewForm::Retranslate()
{
    ui->retranslateUi(this);
    RetranslateDefinitionControls();
}

TView *TViewForm::InitialDefinition(const std::vector<TView *> &shown)
{
    for (TView *view : shown)
        if (view == ShownView)
            return view;
    return DefinitionForm<TView>::InitialDefinition(shown);
}

void TViewForm::ShowEdits(TView *view)
{
    if (view == nullptr) {
        EnableViewControls(false);
        ClearViewControls();
        return;
    }
    const TView &edit = Working(*view);
    for (const FlagBox &f : FlagBoxes)
        (ui.get()->*f.Box)->setChecked(edit.*f.Flag);
    ui->ViewFileLabel->setText(QString::fromStdString(edit.ViewFileNaam));
    EnableViewControls(!edit.ReadOnly);
}

void TViewForm::StoreEdits(TView &view)
{
    TView &edit = Working(view);
    for (const FlagBox &f : FlagBoxes)
        edit.*f.Flag = (ui.get()->*f.Box)->isChecked();
}

void TViewForm::EnableViewControls(bool enabled)
{
    for (const FlagBox &f : FlagBoxes)
        (ui.get()->*f.Box)->setEnabled(enabled);
}

void TViewForm::ClearViewControls()
{
    for (const FlagBox &f : FlagBoxes)
        (ui.get()->*f.Box)->setChecked(false);
    ui->ViewFileLabel->clear();
}

} // namespace kelvo
