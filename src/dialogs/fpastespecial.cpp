#include "dialogs/fpastespecial.h"

#include "ui_fpastespecial.h"

#include <QPushButton>

namespace kelvo {

TPlakkenSpeciaalForm::TPlakkenSpeciaalForm(QWidget *parent)
    : KelvoDialog(parent), ui(std::make_unique<Ui::TPlakkenSpeciaalForm>())
{
    ui->setupUi(this);
    InitButtons(ui->ButtonBox);
    connect(ui->ButtonBox, &QDialogButtonBox::accepted, this, [this] {
        SetModalResult(mrOk);
        accept();
    });
    if (QPushButton *ok = ui->ButtonBox->button(QDialogButtonBox::Ok)) {
        ok->setDefault(true);
    }
}

TPlakkenSpeciaalForm::~TPlakkenSpeciaalForm() = default;

void TPlakkenSpeciaalForm::Setup(const std::string &Bijzonderheden)
{
    SetModalResult(mrNone);
    ui->BijzonderhedenLabel->setText(QString::fromStdString(Bijzonderheden));
}

void TPlakkenSpeciaalForm::GetOut(bool &PlakGeenSelecties) const
{
    PlakGeenSelecties = ui->PlakGeenSelectiesCheckBox->isChecked();
}

void TPlakkenSpeciaalForm::Retranslate()
{
    const QString text = ui->BijzonderhedenLabel->text();
    ui->retranslateUi(this);
    ui->BijzonderhedenLabel->setText(text);
}

} // namespace kelvo
