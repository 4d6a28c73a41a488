/*
 * Asks one question at a time through a single reused dialog. Ask fills the widgets with Setup,
 * blocks in exec and, after an accepted dialog, copies the answer out with GetOut. The kind of
 * input decides which widget is visible, and FormShow and OKButtonClick read that visibility back
 * to learn what is being asked. A number takes a path of its own: OK stores it in m_number, and
 * GetOut reads that member, not the edit.
 */
#include "macroui/fmacroinput.h"

#include "dialogs/vedits.h"
#include "model/naming.h"
#include "model/statemode.h"
#include "ui_fmacroinput.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QShowEvent>

namespace kelvo {

TMacroInputForm::TMacroInputForm(QWidget *parent)
    : KelvoDialog(parent), ui(std::make_unique<Ui::TMacroInputForm>())
{
    ui->setupUi(this);
    setProperty(HelpContextProperty, 902);
    InitButtons(ui->ButtonBox);
    connect(ui->ButtonBox, &QDialogButtonBox::accepted, this, &TMacroInputForm::OKButtonClick);
    connect(ui->BrowseButton, &QPushButton::clicked, this, &TMacroInputForm::BrowseButtonClick);
    ui->DoubleEdit->setMin(MacroInputMinimum);
    ui->DoubleEdit->setMax(MacroInputMaximum);
}

TMacroInputForm::~TMacroInputForm() = default;

QLabel *TMacroInputForm::Prompt() const
{
    return ui->Label1;
}
QLineEdit *TMacroInputForm::Edit() const
{
    return ui->Edit;
}
TDoubleEdit *TMacroInputForm::DoubleEdit() const
{
    return ui->DoubleEdit;
}
QLabel *TMacroInputForm::EenheidLabel() const
{
    return ui->EenheidLabel;
}
QComboBox *TMacroInputForm::BooleanComboBox() const
{
    return ui->BooleanComboBox;
}
QComboBox *TMacroInputForm::StandComboBox() const
{
    return ui->StandComboBox;
}
QComboBox *TMacroInputForm::SupplyComboBox() const
{
    return ui->SupplyComboBox;
}
QComboBox *TMacroInputForm::ObjectComboBox() const
{
    return ui->ObjectComboBox;
}
QPushButton *TMacroInputForm::BrowseButton() const
{
    return ui->BrowseButton;
}
QPushButton *TMacroInputForm::OKButton() const
{
    return ui->ButtonBox->button(QDialogButtonBox::Ok);
}

// Reads the three choices before the texts are renewed and sets them again afterwards, so a change
// of language keeps the answer given so far. ObjectComboBox is not among them, as Setup fills it
// from the location.
void TMacroInputForm::Retranslate()
{
    const int boolean = ui->BooleanComboBox->currentIndex();
    const int stand = ui->StandComboBox->currentIndex();
    const int supply = ui->SupplyComboBox->currentIndex();
    ui->retranslateUi(this);
    ui->BooleanComboBox->setCurrentIndex(boolean);
    ui->StandComboBox->setCurrentIndex(stand);
    ui->SupplyComboBox->setCurrentIndex(supply);
}

// Setup and GetOut use the result without a null test, which holds because they ask for these
// three kinds only.
QComboBox *TMacroInputForm::BooleanBox(TInputSoort soort) const
{
    switch (soort) {
    case miBoolean:
        return ui->BooleanComboBox;
    case miSwitch:
        return ui->StandComboBox;
    case miSupply:
        return ui->SupplyComboBox;
    default:
        return nullptr;
    }
}

void TMacroInputForm::Setup(const std::string &aKenmerk, TInputSoort aInputSoort, bool aBool,
                            double aReal, const std::string &aTxt, TTak *aObject,
                            TNetwerk *aNetwerk)
{
    // The whole prompt is kept, since FormShow searches it after Setup has returned.
    m_kenmerk = aKenmerk;
    QString prompt = QString::fromStdString(aKenmerk);
    ui->Edit->setVisible(aInputSoort == miText);
    ui->Edit->setText(QString::fromStdString(aTxt));

    const bool number = aInputSoort == miValue;
    ui->DoubleEdit->setVisible(number);
    ui->DoubleEdit->setValue(aReal);
    m_number = aReal;
    QString unit;
    if (number) {
        // "Stroom;A": the prompt Stroom with the unit A.
        const qsizetype at = prompt.indexOf(QLatin1Char(';'));
        // The first semicolon splits, so "Stroom;A;x" would give the unit "A;x". Without one the
        // whole text stays the prompt and the unit label is hidden.
        if (at >= 0) {
            unit = prompt.mid(at + 1);
            prompt = prompt.left(at);
        }
    }
    ui->Label1->setText(prompt);
    ui->EenheidLabel->setText(unit);
    ui->EenheidLabel->setVisible(number && !unit.isEmpty());

    // Index 1 stands for true and 0 for false in all three boxes, and GetOut relies on the same
    // order of items.
    for (const TInputSoort soort : {miBoolean, miSwitch, miSupply}) {
        QComboBox *box = BooleanBox(soort);
        box->setVisible(aInputSoort == soort);
        box->setCurrentIndex(aBool ? 1 : 0);
    }

    ui->ObjectComboBox->setVisible(aInputSoort == miObject);
    // The dialog is reused, so the branches of the previous question must go before new ones are
    // added.
    ui->ObjectComboBox->clear();
    if (aInputSoort == miObject && aNetwerk != nullptr) {
        for (const auto &tak : aNetwerk->TakLijst) {
            if (tak && IsTakInModeNoSheet(*tak, smNietVerwijderd2)) {
                // The item carries the branch as a bare pointer without owning it; GetOut casts it
                // back to TTak, so the type stored here must stay the same.
                ui->ObjectComboBox->addItem(QString::fromStdString(DescribeObject(tak.get(), 5)),
                                            QVariant::fromValue(static_cast<void *>(tak.get())));
            }
        }
    }
    // A null or unlisted branch gives index -1, which leaves nothing selected; GetOut then answers
    // null.
    ui->ObjectComboBox->setCurrentIndex(
        ui->ObjectComboBox->findData(QVariant::fromValue(static_cast<void *>(aObject))));
    SetModalResult(mrNone);
}

void TMacroInputForm::showEvent(QShowEvent *event)
{
    KelvoDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance on restoring a minimised
    // window; they must not move the focus or the size again.
    if (!event->spontaneous()) {
        FormShow();
    }
}

void TMacroInputForm::FormShow()
{
    // Only a text question whose prompt speaks of a file offers the file chooser.
    const bool file = ui->Edit->isVisibleTo(this) &&
                      QString::fromStdString(m_kenmerk).toUpper().contains(tr("bestand").toUpper());
    ui->BrowseButton->setVisible(file);
    // OK gets the focus first as a fallback; the loop below then hands it to the input that is
    // shown.
    if (QPushButton *ok = OKButton()) {
        ok->setFocus();
    }
    for (QWidget *input : std::initializer_list<QWidget *>{
             ui->Edit, ui->DoubleEdit, ui->BooleanComboBox, ui->StandComboBox, ui->SupplyComboBox,
             ui->ObjectComboBox}) {
        if (input->isVisibleTo(this)) {
            input->setFocus();
        }
    }
    // Each kind shows other widgets, so the size is fitted again.
    adjustSize();
}

void TMacroInputForm::BrowseButtonClick()
{
    const QString chosen = Desktop().ChooseOpenFile(this, tr("Selecteer bestand"), QString(),
                                                    ui->Edit->text(), QString());
    if (!chosen.isEmpty()) {
        ui->Edit->setText(chosen);
    }
}

void TMacroInputForm::OKButtonClick()
{
    // The result is set before the number is read, because that reading may take it back. The
    // other way round, a refused number would still close the dialog.
    SetModalResult(mrOk);
    if (ui->DoubleEdit->isVisibleTo(this)) {
        m_number = ui->DoubleEdit->Value(); // a refused number resets the modal result
    }
    if (ModalResult() == mrOk) {
        accept();
    }
}

void TMacroInputForm::GetOut(TInputSoort aInputSoort, bool &aBool, double &aReal, std::string &aTxt,
                             TTak *&aObject)
{
    switch (aInputSoort) {
    case miText:
        aTxt = ui->Edit->text().toStdString();
        break;
    case miValue:
        aReal = m_number;
        break;
    case miBoolean:
    case miSwitch:
    case miSupply:
        aBool = BooleanBox(aInputSoort)->currentIndex() == 1;
        break;
    case miObject: {
        const int index = ui->ObjectComboBox->currentIndex();
        aObject = index < 0
                      ? nullptr
                      : static_cast<TTak *>(ui->ObjectComboBox->itemData(index).value<void *>());
        break;
    }
    }
}

bool TMacroInputForm::Ask(MacroInputQuestion &question)
{
    Setup(question.Kenmerk, question.Soort, question.Bool, question.Real, question.Txt,
          question.Object, question.Netwerk);
    // On cancel the question keeps the values it came with.
    if (exec() != QDialog::Accepted) {
        return false;
    }
    GetOut(question.Soort, question.Bool, question.Real, question.Txt, question.Object);
    return true;
}

} // namespace kelvo
