#include "dialogs/fupdate.h"

#include "dialoglogic/typeupdate.h"
#include "editing/locationports.h"
#include "ui_fupdate.h"

#include <QGuiApplication>
#include <QShowEvent>

namespace kelvo {

TTypeUpdateForm::TTypeUpdateForm(QWidget *parent)
    : KelvoDialog(parent), ui(std::make_unique<Ui::TTypeUpdateForm>())
{
    ui->setupUi(this);
    // The profile row is kept on the form; profiles are not updated.
    for (QWidget *profiel : std::initializer_list<QWidget *>{
             ui->ProfielenLabel, ui->NPatroonLabel, ui->NPatroonSelLabel,
             ui->NPatroonSelMetTypeLabel, ui->NPatroonSelMetAfwijkendTypeLabel,
             ui->UpdatePatroonTypeCheckBox}) {
        profiel->setVisible(false);
    }
    connect(ui->AlleBladenCheckBox, &QCheckBox::clicked, this,
            &TTypeUpdateForm::CountTypeDifferences);
    connect(ui->DetailButton, &QPushButton::clicked, this, &TTypeUpdateForm::DetailButtonClick);
    connect(ui->OkButton, &QPushButton::clicked, this, &TTypeUpdateForm::OkButtonClick);
    connect(ui->CancelButton, &QPushButton::clicked, this, &TTypeUpdateForm::reject);
}

TTypeUpdateForm::~TTypeUpdateForm() = default;

void TTypeUpdateForm::Retranslate()
{
    ui->retranslateUi(this);
    CountTypeDifferences();
}

void TTypeUpdateForm::showEvent(QShowEvent *event)
{
    KelvoDialog::showEvent(event);
    if (!event->spontaneous()) {
        FormShow();
    }
}

void TTypeUpdateForm::FormShow()
{
    ui->AlleBladenCheckBox->setChecked(false);
    CountTypeDifferences();
    ui->UpdateKabeltypeCheckBox->setChecked(false);
    ui->OkButton->setFocus();
}

void TTypeUpdateForm::CountTypeDifferences()
{
    TypeUpdateTelling telling;
    if (ThisNetwerk != nullptr) {
        telling = kelvo::CountTypeDifferences(*ThisNetwerk, ThisSheet,
                                              ui->AlleBladenCheckBox->isChecked());
    }
    Verschillen = std::move(telling.Verschillen);
    ui->NKabelLabel->setNum(telling.Totaal);
    ui->NKabelSelLabel->setNum(telling.Geselecteerd);
    ui->NKabelSelMetTypeLabel->setNum(telling.MetBekendType);
    ui->NKabelSelMetAfwijkendTypeLabel->setNum(telling.MetAfwijkendType);
    ui->UpdateKabeltypeCheckBox->setEnabled(telling.MetAfwijkendType > 0);
}

void TTypeUpdateForm::DetailButtonClick()
{
    const std::string titel = tr("Verschillen").toStdString();
    if (m_textViewer != nullptr) {
        m_textViewer->ShowStringList(titel, Verschillen);
    } else {
        ShowMessageList(Messages(), Verschillen, MsgDlgType::Information, mb::OK, 32);
    }
}

void TTypeUpdateForm::OkButtonClick()
{
    if (ThisNetwerk != nullptr && ThisUndoSessions != nullptr) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        TStringList none;
        VoerTypeUpdateUit(
            *ThisNetwerk, ThisSheet, ThisSelecteerMode, ui->AlleBladenCheckBox->isChecked(),
            ui->UpdateKabeltypeCheckBox->isChecked() && ui->UpdateKabeltypeCheckBox->isEnabled(),
            *ThisUndoSessions, ThisFouten != nullptr ? *ThisFouten : none);
        QGuiApplication::restoreOverrideCursor();
    }
    SetModalResult(mrOk);
    accept();
}

} // namespace kelvo
