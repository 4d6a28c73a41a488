#include "dialogs/ftekst.h"

#include "model/check.h"
#include "model/kopie.h"
#include "model/nieuw.h"
#include "ui_ftekst.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QShowEvent>

namespace kelvo {

TStringList MemoLines(const QString &text)
{
    TStringList lines;
    if (text.isEmpty()) {
        return lines;
    }
    QStringList parts = text.split(QLatin1Char('\n'));
    if (parts.size() > 1 && parts.last().isEmpty()) {
        parts.removeLast();
    }
    for (const QString &part : parts) {
        lines.push_back(part.toStdString());
    }
    return lines;
}

QString LinesToMemo(const TStringList &lines)
{
    // One conversion of the joined text: quick also for the long lists of the text viewer.
    std::size_t size = lines.size();
    for (const std::string &line : lines) {
        size += line.size();
    }
    std::string text;
    text.reserve(size);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            text += '\n';
        }
        text += lines[i];
    }
    return QString::fromStdString(text);
}

TTekstForm::TTekstForm(QWidget *parent)
    : KelvoDialog(parent), ui(std::make_unique<Ui::TTekstForm>()), EditTekst(CreateTekst(nullptr)),
      EditPresentatie(std::make_unique<TTekstPresentatie>())
{
    ui->setupUi(this);
    InitButtons(ui->ButtonBox);
    connect(ui->ButtonBox, &QDialogButtonBox::accepted, this, &TTekstForm::OkButtonClick);
    QFont memoFont(QStringLiteral("Courier New"));
    memoFont.setStyleHint(QFont::Monospace);
    ui->TekstMemo->setFont(memoFont);
    for (const QString &family : QFontDatabase::families()) {
        if (!family.isEmpty() && !family.startsWith(QLatin1Char('@'))) {
            ui->LettertypeComboBox->addItem(family);
        }
    }
    ui->PageControl->setCurrentWidget(ui->TekstTab);
    ui->TekstMemo->setFocus();
}

TTekstForm::~TTekstForm() = default;

void TTekstForm::SetUp(TTekst *aTekst, TTekstPresentatie *aTekstPresentatie, TNetwerk *aNetwerk)
{
    ThisTekst = aTekst;
    ThisPresentatie = aTekstPresentatie;
    ThisNetwerk = aNetwerk;
    if (ThisTekst != nullptr) {
        CopyTekst(*ThisTekst, *EditTekst, false);
    }
    if (ThisPresentatie != nullptr) {
        CopyTekstPresentatie(*ThisPresentatie, *EditPresentatie);
    }
}

void TTekstForm::showEvent(QShowEvent *event)
{
    KelvoDialog::showEvent(event);
    if (!event->spontaneous()) {
        FormShow();
    }
}

void TTekstForm::Retranslate()
{
    ui->retranslateUi(this);
}

void TTekstForm::FormShow()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    SetModalResult(mrNone);
    ui->TekstMemo->setPlainText(LinesToMemo(EditTekst->Tekst));
    const bool hasPresentatie = ThisPresentatie != nullptr;
    if (hasPresentatie) {
        ui->KleurPanel->SetKleur(EditPresentatie->TekstKleur);
        ui->GrootteEdit->setValue(EditPresentatie->TekstGrootte);
        ui->LettertypeComboBox->setEditText(QString::fromStdString(EditPresentatie->Lettertype));
        ui->StijlComboBox->setCurrentIndex(EditPresentatie->TekstStijl >= 0 &&
                                                   EditPresentatie->TekstStijl <= 7
                                               ? EditPresentatie->TekstStijl
                                               : -1);
        ui->TekstOpDeKopCheckBox->setChecked(EditPresentatie->TekstOpDeKop);
    }
    ui->PageControl->setTabVisible(ui->PageControl->indexOf(ui->PresentatieTab), hasPresentatie);
    // Each showing starts at the text, also when the last one ended with a click on OK (the
    // dialog would give the focus back to the button).
    ui->PageControl->setCurrentWidget(ui->TekstTab);
    ui->TekstMemo->setFocus();
    QGuiApplication::restoreOverrideCursor();
}

void TTekstForm::OkButtonClick()
{
    SetModalResult(mrOk);
    EditTekst->Tekst = MemoLines(ui->TekstMemo->toPlainText());
    if (ThisPresentatie != nullptr) {
        EditPresentatie->TekstKleur = ui->KleurPanel->Kleur();
        EditPresentatie->TekstGrootte = static_cast<std::int16_t>(ui->GrootteEdit->value());
        EditPresentatie->Lettertype = ui->LettertypeComboBox->currentText().toStdString();
        if (ui->StijlComboBox->currentIndex() >= 0) {
            EditPresentatie->TekstStijl =
                static_cast<std::int8_t>(ui->StijlComboBox->currentIndex());
        }
        EditPresentatie->TekstOpDeKop = ui->TekstOpDeKopCheckBox->isChecked();
    }
    if (ModalResult() != mrOk) {
        return;
    }
    std::string report;
    if (!CheckTekst(EditTekst.get(), report, true)) {
        Refuse(QString::fromStdString(report));
        return;
    }
    if (ThisTekst != nullptr) {
        CopyTekst(*EditTekst, *ThisTekst, false);
    }
    if (ThisPresentatie != nullptr) {
        CopyTekstPresentatie(*EditPresentatie, *ThisPresentatie);
    }
    accept();
}

} // namespace kelvo
