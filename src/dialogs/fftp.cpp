/*
 * Carries four FTP texts from the caller into line edits and back. The caller runs Setup, shows
 * the dialog and then calls GetOut, which reads the fields however the dialog ended, so only the
 * modal result tells whether the user confirmed them.
 */
#include "dialogs/fftp.h"

#include "dialogs/qtext.h"
#include "ui_fftp.h"

#include <QPushButton>

namespace kelvo {

TFTPForm::TFTPForm(QWidget *parent) : KelvoDialog(parent), ui(std::make_unique<Ui::TFTPForm>())
{
    ui->setupUi(this);
    InitButtons(ui->ButtonBox);
    connect(ui->ButtonBox, &QDialogButtonBox::accepted, this, [this] {
        SetModalResult(mrOk);
        accept();
    });
    // Fixes the height at what the layout asks for; the width stays free.
    setFixedHeight(sizeHint().height());
}

TFTPForm::~TFTPForm() = default;

void TFTPForm::Retranslate()
{
    ui->retranslateUi(this);
}

void TFTPForm::Setup(const std::string &Host, const std::string &UserName,
                     const std::string &Password, const std::string &Path)
{
    ui->HostEdit->setText(Q(Host));
    ui->GebruikersnaamEdit->setText(Q(UserName));
    ui->WachtwoordEdit->setText(Q(Password));
    ui->PadEdit->setText(Q(Path));
}

void TFTPForm::GetOut(std::string &Host, std::string &UserName, std::string &Password,
                      std::string &Path) const
{
    Host = ui->HostEdit->text().toStdString();
    UserName = ui->GebruikersnaamEdit->text().toStdString();
    Password = ui->WachtwoordEdit->text().toStdString();
    Path = ui->PadEdit->text().toStdString();
}

QLineEdit *TFTPForm::HostEdit() const
{
    return ui->HostEdit;
}

QLineEdit *TFTPForm::WachtwoordEdit() const
{
    return ui->WachtwoordEdit;
}

void TFTPForm::showEvent(QShowEvent *event)
{
    KelvoDialog::showEvent(event);
    QPushButton *ok = ui->ButtonBox->button(QDialogButtonBox::Ok);
    // Trimming serves this test only: a host of two spaces counts as blank here, yet GetOut
    // returns both spaces.
    if (ui->HostEdit->text().trimmed().isEmpty() || ok == nullptr) {
        ui->HostEdit->setFocus();
    } else {
        ok->setFocus();
    }
}

} // namespace kelvo
