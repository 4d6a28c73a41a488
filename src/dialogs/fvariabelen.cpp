#include "dialogs/fvariabelen.h"

#include "dialogs/naamwaardegrid.h"
#include "ui_fvariabelen.h"

#include <QPushButton>

namespace kelvo {

TVariabelenForm::TVariabelenForm(QWidget *parent)
    : KelvoDialog(parent), ui(std::make_unique<Ui::TVariabelenForm>())
{
    ui->setupUi(this);
    InitButtons(ui->ButtonBox);
    connect(ui->ButtonBox, &QDialogButtonBox::accepted, this, [this] {
        SetModalResult(mrOk);
        accept();
    });
    m_rows = new NaamWaardeGrid(ui->VariabelenGrid);
}

TVariabelenForm::~TVariabelenForm() = default;

QTableWidget *TVariabelenForm::Grid() const
{
    return ui->VariabelenGrid;
}

void TVariabelenForm::Retranslate()
{
    ui->retranslateUi(this);
}

void TVariabelenForm::showEvent(QShowEvent *event)
{
    KelvoDialog::showEvent(event);
    setWindowTitle(tr("Variabelen"));
    if (QPushButton *ok = ui->ButtonBox->button(QDialogButtonBox::Ok)) {
        ok->setFocus();
    }
}

bool TVariabelenForm::EditStringList(TStringList &aStringList)
{
    return m_rows->EditModally(*this, aStringList);
}

} // namespace kelvo
