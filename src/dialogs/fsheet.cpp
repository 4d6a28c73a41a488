#include "dialogs/fsheet.h"

#include "dialogs/ftekst.h"
#include "model/check.h"
#include "model/kopie.h"
#include "model/nieuw.h"
#include "ui_fsheet.h"

#include <QShowEvent>

namespace kelvo {

TSheetForm::TSheetForm(QWidget *parent)
    : KelvoDialog(parent), ui(std::make_unique<Ui::TSheetForm>()), EditSheet(CreateSheet(nullptr))
{
    ui->setupUi(this);
    InitButtons(ui->ButtonBox);
    connect(ui->ButtonBox, &QDialogButtonBox::accepted, this, &TSheetForm::OkButtonClick);
}

TSheetForm::~TSheetForm() = default;

void TSheetForm::Setup(TSheet *aSheet)
{
    ThisSheet = aSheet;
    if (ThisSheet != nullptr) {
        CopySheet(*ThisSheet, *EditSheet);
    }
}

void TSheetForm::showEvent(QShowEvent *event)
{
    KelvoDialog::showEvent(event);
    if (!event->spontaneous()) {
        FormShow();
    }
}

void TSheetForm::Retranslate()
{
    ui->retranslateUi(this);
}

void TSheetForm::FormShow()
{
    SetModalResult(mrNone);
    ui->NaamEdit->setText(QString::fromStdString(EditSheet->Naam));
    ui->CommentaarMemo->setPlainText(LinesToMemo(EditSheet->Commentaar));
    ui->BreedteEdit->setValue(EditSheet->GrofRasterBreedte);
    ui->HoogteEdit->setValue(EditSheet->GrofRasterHoogte);
    ui->PageControl->setCurrentWidget(ui->AlgemeenTab);
    ui->NaamEdit->setFocus();
}

void TSheetForm::OkButtonClick()
{
    SetModalResult(mrOk);
    EditSheet->Naam = ui->NaamEdit->text().toStdString();
    EditSheet->Commentaar = MemoLines(ui->CommentaarMemo->toPlainText());
    // A size outside its limits reports itself and resets the modal result.
    EditSheet->GrofRasterBreedte = ui->BreedteEdit->Value();
    if (ModalResult() != mrOk) {
        return;
    }
    EditSheet->GrofRasterHoogte = ui->HoogteEdit->Value();
    if (ModalResult() != mrOk) {
        return;
    }
    std::string report;
    if (!CheckSheet(EditSheet.get(), report, false)) {
        Refuse(QString::fromStdString(report));
        return;
    }
    if (ThisSheet != nullptr) {
        CopySheet(*EditSheet, *ThisSheet);
    }
    accept();
}

} // namespace kelvo
