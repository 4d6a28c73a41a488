/*
 * Lets a dialog edit copies of a circuit and its presentation, so that cancelling leaves the
 * originals untouched. SetUp fills the copies, each showing puts them in the controls through
 * FillControls, and OK reads them back, checks them and only then overwrites the originals.
 * InitCircuitButtons must run before SetUp, which otherwise has no OK button to show or hide.
 */
#include "dialogs/circuitdialog.h"

#include "model/check.h"
#include "model/kopie.h"
#include "model/nieuw.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QShowEvent>

namespace kelvo {

CircuitDialog::CircuitDialog(std::int32_t kind, QWidget *parent)
    : KelvoDialog(parent), EditCircuit(CreateCircuit(nullptr)),
      EditPresentatie(std::make_unique<TTakPresentatie>()), m_kind(kind)
{
}

CircuitDialog::~CircuitDialog() = default;

void CircuitDialog::InitCircuitButtons(QDialogButtonBox *box)
{
    m_buttonBox = box;
    InitButtons(box);
    connect(box, &QDialogButtonBox::accepted, this, &CircuitDialog::OkButtonClick);
}

void CircuitDialog::SetUp(TCircuit *aCircuit, TTakPresentatie *aTakPresentatie, TNetwerk *aNetwerk,
                          bool Editable)
{
    ThisCircuit = aCircuit;
    ThisPresentatie = aTakPresentatie;
    ThisNetwerk = aNetwerk;
    if (ThisCircuit != nullptr) {
        CopyCircuit(*ThisCircuit, *EditCircuit, false);
    }
    if (ThisPresentatie != nullptr) {
        CopyTakPresentatie(*ThisPresentatie, *EditPresentatie);
    }
    if (m_buttonBox != nullptr) {
        m_buttonBox->button(QDialogButtonBox::Ok)->setVisible(Editable);
    }
}

const TOmgeving &CircuitDialog::Omgeving() const
{
    // Static because a reference is returned, which must outlive the call.
    static const TOmgeving none;
    return ThisNetwerk != nullptr && ThisNetwerk->Omgeving ? *ThisNetwerk->Omgeving : none;
}

void CircuitDialog::showEvent(QShowEvent *event)
{
    KelvoDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimised window;
    // refilling then would wipe what the user had typed.
    if (!event->spontaneous()) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        SetModalResult(mrNone);
        FillControls();
        QGuiApplication::restoreOverrideCursor();
    }
}

void CircuitDialog::OkButtonClick()
{
    // Set before ReadControls, which can refuse the input by changing the result; the dialog then
    // stays open.
    SetModalResult(mrOk);
    ReadControls();
    if (ModalResult() != mrOk) {
        return;
    }
    std::string report;
    if (!CheckCircuit(EditCircuit.get(), Omgeving(), m_kind, report, false)) {
        Refuse(QString::fromStdString(report));
        return;
    }
    if (ThisCircuit != nullptr) {
        CopyCircuit(*EditCircuit, *ThisCircuit, false);
    }
    if (ThisPresentatie != nullptr) {
        CopyTakPresentatie(*EditPresentatie, *ThisPresentatie);
    }
    accept();
}

} // namespace kelvo
