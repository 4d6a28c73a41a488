#include "dialogs/fvariabelen.h"

#include "ui_fvariabelen.h"

namespace kelvo {

TVariabelenForm::TVariabelenForm(QWidget *parent)
    : TNaamWaardeForm(parent), ui(std::make_unique<Ui::TVariabelenForm>())
{
    ui->setupUi(this);
    InitList(ui->VariabelenGrid, ui->ButtonBox);
}

TVariabelenForm::~TVariabelenForm() = default;

void TVariabelenForm::Retranslate()
{
    ui->retranslateUi(this);
}

void TVariabelenForm::showEvent(QShowEvent *event)
{
    TNaamWaardeForm::showEvent(event);
    setWindowTitle(tr("Variabelen"));
}

} // namespace kelvo
