/*
 * Edits the cable types that m_lijst loads from the library and the active network at each
 * showing. m_this is the type on display and m_current its index; list choices and numeric fields
 * are written into that type and the cross-section is redrawn. A numeric field is stored only when
 * it is left, so selecting, adding, duplicating, renaming, computing an area and closing first run
 * CommitPendingField and stop when it refuses. Closing runs through reject and FormClose, which
 * hand the changes to the library or drop them.
 */
#include "dialogs/fkabeltypeeditor.h"

#include "base/vertaal.h"
#include "dialogs/kabeltypesectie.h"
#include "dialogs/qtext.h"
#include "dialogs/vedits.h"
#include "ribbon/ribbonbar.h"
#include "typelib/typeutil.h"
#include "ui_fkabeltypeeditor.h"

#include <QApplication>
#include <QCoreApplication>
#include <QInputDialog>
#include <QShowEvent>

namespace kelvo {

namespace {

QString Vertaal(std::string_view text)
{
    return Q(vertaal(KabeltypeEditorContext, text));
}

// Builds the path of a 16 pixel icon: "edit-copy" gives breeze/16/edit-copy.svg under the ribbon's
// icon folder.
QIcon Icon(const char *name)
{
    return QIcon(RibbonBar::DefaultIconFolder() + QStringLiteral("/breeze/16/") +
                 QLatin1String(name) + QStringLiteral(".svg"));
}

} // namespace

TKabeltypeEditorForm::TKabeltypeEditorForm(QWidget *parent)
    : KelvoDialog(parent), ui(std::make_unique<Ui::TKabeltypeEditorForm>())
{
    ui->setupUi(this);
    ui->InsMatComboBox->setMaxVisibleItems(20);
    ui->BedMatComboBox->setMaxVisibleItems(20);
    for (EditorLijst lijst : EditorLijsten) {
        QComboBox *combo = Combo(lijst);
        // Long entries are read in full in the list's hint.
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(14);
        // The activated signal comes from a choice by the user only, so the setCurrentIndex calls
        // that show a type don't end up in ListChosen and store anything.
        connect(combo, &QComboBox::activated, this,
                [this, lijst, combo](int index) { ListChosen(lijst, combo, index); });
    }
    FillLists();
    for (const EditorVeld &veld : EditorVelden()) {
        // The table names its controls by object name, so renaming a field in the form cuts it off
        // from its table entry; a name that isn't found is skipped.
        auto *edit =
            findChild<NumericEdit *>(QLatin1String(veld.Control.data(), veld.Control.size()));
        if (edit == nullptr) {
            continue;
        }
        if (auto *real = qobject_cast<TDoubleEdit *>(edit)) {
            real->setMin(0.0);
            real->setMax(veld.Max);
        } else if (auto *whole = qobject_cast<TLongIntEdit *>(edit)) {
            whole->setMin(0);
            // The cast cuts off a fraction, so a whole-number field with a maximum of 99.5 would
            // accept up to 99.
            whole->setMax(static_cast<int>(veld.Max));
        }
        // All fields one width, whatever room their column has.
        edit->setFixedWidth(edit->minimumWidth());
        // The result can be ignored here: StoreField itself restores the field and reports a
        // refusal.
        connect(edit, &NumericEdit::Exit, this, [this, edit] { StoreField(edit); });
    }
    SetSpeakingNames();

    ui->ToevoegenSpeedButton->setIcon(Icon("document-new"));
    ui->VerwijderenSpeedButton->setIcon(Icon("edit-delete"));
    ui->DuplicerenSpeedButton->setIcon(Icon("edit-copy"));
    connect(ui->NaamComboBox, &QComboBox::activated, this,
            [this](int index) { NaamComboBoxClick(index); });
    connect(ui->ToevoegenSpeedButton, &QToolButton::clicked, this,
            &TKabeltypeEditorForm::ToevoegenClick);
    connect(ui->VerwijderenSpeedButton, &QToolButton::clicked, this,
            &TKabeltypeEditorForm::VerwijderenClick);
    connect(ui->DuplicerenSpeedButton, &QToolButton::clicked, this,
            &TKabeltypeEditorForm::DuplicerenClick);
    connect(ui->NaamWijzigenSpeedButton, &QToolButton::clicked, this,
            &TKabeltypeEditorForm::NaamWijzigenClick);
    connect(ui->A_sheHintButton, &QPushButton::clicked, this, [this] { HintClick(true); });
    connect(ui->A_tapeHintButton, &QPushButton::clicked, this, [this] { HintClick(false); });
    connect(ui->SluitenButton, &QPushButton::clicked, this, &TKabeltypeEditorForm::reject);

    m_naamVraag = [this](const QString &title, const QString &prompt,
                         const QString &value) -> std::optional<QString> {
        // Keeps Cancel apart from an empty name confirmed with OK: the first gives nullopt and
        // ends the renaming, the second goes on to be judged as a name.
        bool ok = false;
        const QString answer =
            QInputDialog::getText(this, title, prompt, QLineEdit::Normal, value, &ok);
        if (!ok) {
            return std::nullopt;
        }
        return answer;
    };
}

TKabeltypeEditorForm::~TKabeltypeEditorForm() = default;

int TKabeltypeEditorForm::ShowModal()
{
    return exec() == QDialog::Accepted ? mrOk : mrCancel;
}

// Callers use the result without a null test, so a value added to EditorLijsten needs its own case
// here.
QComboBox *TKabeltypeEditorForm::Combo(EditorLijst lijst) const
{
    switch (lijst) {
    case EditorLijst::NCond:
        return ui->N_condComboBox;
    case EditorLijst::CondConfig:
        return ui->CondConfigComboBox;
    case EditorLijst::CondType:
        return ui->CondTypeComboBox;
    case EditorLijst::CondMat:
        return ui->CondMatComboBox;
    case EditorLijst::WireType:
        return ui->WiretypeComboBox;
    case EditorLijst::OilDuct:
        return ui->OilDuctComboBox;
    case EditorLijst::InsMat:
        return ui->InsMatComboBox;
    case EditorLijst::ScreenMat:
        return ui->ScreenMatComboBox;
    case EditorLijst::SheMat:
        return ui->SheMatComboBox;
    case EditorLijst::SheConfig:
        return ui->SheConfigComboBox;
    case EditorLijst::BedMat:
        return ui->BedMatComboBox;
    case EditorLijst::ArmConfig:
        return ui->ArmConfigComboBox;
    case EditorLijst::ArmMat:
        return ui->ArmMatComboBox;
    case EditorLijst::ArmType:
        return ui->ArmTypeComboBox;
    case EditorLijst::ArmLay:
        return ui->ArmLayComboBox;
    case EditorLijst::ServMat:
        return ui->ServMatComboBox;
    case EditorLijst::PipeMat:
        return ui->PipeMatComboBox;
    }
    return nullptr;
}

void TKabeltypeEditorForm::FillLists()
{
    for (EditorLijst lijst : EditorLijsten) {
        QComboBox *combo = Combo(lijst);
        // Remembered by position, because clear() drops the choice. A change of language alters
        // the texts and not their order, so the same index is the same entry again; on the first
        // fill it is -1 and no entry is chosen.
        const int current = combo->currentIndex();
        const QSignalBlocker block(combo);
        combo->clear();
        for (const EditorLijstEntry &entry : EditorLijstEntries(lijst)) {
            combo->addItem(Vertaal(entry.Tekst));
        }
        combo->setCurrentIndex(current);
    }
}

void TKabeltypeEditorForm::SetSpeakingNames()
{
    for (const EditorVeld &veld : EditorVelden()) {
        if (auto *edit =
                findChild<NumericEdit *>(QLatin1String(veld.Control.data(), veld.Control.size()))) {
            edit->setSpeakingName(Vertaal(veld.SpeakingName));
        }
    }
}

void TKabeltypeEditorForm::Retranslate()
{
    ui->retranslateUi(this);
    FillLists();
    SetSpeakingNames();
    if (m_this != nullptr) {
        ApplyRegels(*m_this);
    }
}

void TKabeltypeEditorForm::showEvent(QShowEvent *event)
{
    KelvoDialog::showEvent(event);
    // Only a real opening loads the list; restoring the window from the task bar must not load it
    // again over the edits in progress.
    if (!event->spontaneous()) {
        FormShow();
    }
}

void TKabeltypeEditorForm::FormShow()
{
    m_lijst.Vul(KabeltypeLibrary, ActiveNetwerk);
    {
        const QSignalBlocker block(ui->NaamComboBox);
        ui->NaamComboBox->clear();
        for (const EditorEntry &entry : m_lijst.Entries()) {
            ui->NaamComboBox->addItem(Q(entry.Kabeltype->Naam));
        }
        ui->NaamComboBox->setCurrentIndex(-1);
    }
    // Cleared before the call below, so that CommitPendingField finds no type and a number left in
    // a field from an earlier showing isn't stored.
    m_this = nullptr;
    m_current = -1;
    NaamComboBoxClick(-1);
}

// ---- showing ---------------------------------------------------------------------------------

bool TKabeltypeEditorForm::NaamComboBoxClick(int index)
{
    // The combo box already shows the new choice at this point. When a pending field is refused it
    // goes back to the row of the type still on display, and false tells the caller that nothing
    // was switched.
    if (!CommitPendingField()) {
        const QSignalBlocker block(ui->NaamComboBox);
        ui->NaamComboBox->setCurrentIndex(m_current);
        return false;
    }
    if (ui->NaamComboBox->currentIndex() != index) {
        const QSignalBlocker block(ui->NaamComboBox);
        ui->NaamComboBox->setCurrentIndex(index);
    }
    m_current = index;
    m_this = m_lijst.Kabeltype(index);
    // Without a type the fields show the values of NullKabeltype and are all disabled.
    if (m_this == nullptr) {
        ShowKabeltype(NullKabeltype);
        EnableEditControls(false);
    } else if (!m_lijst.IsReadOnly(index)) {
        // The order matters. Enabling comes first, because ShowKabeltype ends in ApplyRegels,
        // which then disables the fields that don't apply to this type; the other way round they
        // would all be open again.
        EnableEditControls(true);
        ShowKabeltype(*m_this);
    } else {
        ShowKabeltype(*m_this);
        // For a read-only type the order is reversed, so that this call has the last word over the
        // fields ApplyRegels has enabled.
        EnableEditControls(false);
    }
    const bool editable = m_this != nullptr && !m_lijst.IsReadOnly(index);
    ui->NaamWijzigenSpeedButton->setEnabled(editable);
    ui->VerwijderenSpeedButton->setEnabled(editable);
    // Duplicating leaves the source as it is, so read-only types can be duplicated too.
    ui->DuplicerenSpeedButton->setEnabled(m_this != nullptr);
    RepaintSection();
    return true;
}

void TKabeltypeEditorForm::ShowKabeltype(const TKabeltype &kabeltype)
{
    for (EditorLijst lijst : EditorLijsten) {
        QComboBox *combo = Combo(lijst);
        const int index = EditorLijstIndex(lijst, kabeltype);
        // A value without an entry clears only those lists for which EditorLijstShowsNoEntry
        // holds; another list keeps the choice it had.
        if (index >= 0 || EditorLijstShowsNoEntry(lijst)) {
            combo->setCurrentIndex(index);
        }
    }
    for (const EditorVeld &veld : EditorVelden()) {
        auto *edit =
            findChild<NumericEdit *>(QLatin1String(veld.Control.data(), veld.Control.size()));
        // A field that isn't found gives null, and qobject_cast passes null on, so both branches
        // skip it.
        if (auto *real = qobject_cast<TDoubleEdit *>(edit)) {
            real->setValue(EditorVeldWaarde(veld, kabeltype));
        } else if (auto *whole = qobject_cast<TLongIntEdit *>(edit)) {
            whole->setValue(static_cast<int>(EditorVeldWaarde(veld, kabeltype)));
        }
    }
    // Last, because the hints it sets are read from the entries just chosen in the lists.
    ApplyRegels(kabeltype);
}

// Derives from the type's own values which fields make sense, such as the single diameter or the
// pairs of larger and smaller axes. Called after a type is shown and after each stored list
// choice, since such a choice can open or close fields.
void TKabeltypeEditorForm::ApplyRegels(const TKabeltype &kabeltype)
{
    const EditorRegels regels = BepaalEditorRegels(kabeltype);
    ui->d_condEdit->setEnabled(regels.Diameter);
    for (QWidget *ovaal :
         std::initializer_list<QWidget *>{ui->d_cond_maEdit, ui->d_cond_miEdit, ui->D_she_maEdit,
                                          ui->D_she_miEdit, ui->D_arm_maEdit, ui->D_arm_miEdit}) {
        ovaal->setEnabled(regels.Ovaal);
    }
    ui->WiretypeComboBox->setEnabled(regels.Draadtype);
    ui->d_int_condEdit->setEnabled(regels.Di);
    ui->D_ocEdit->setEnabled(regels.Ribbels);
    ui->D_otEdit->setEnabled(regels.Ribbels);
    // The two lists of 18 materials carry the full text of their entry in their hint.
    ui->InsMatComboBox->setToolTip(ui->InsMatComboBox->currentText());
    ui->BedMatComboBox->setToolTip(ui->BedMatComboBox->currentText());
}

// Switches the input controls inside the groups one by one instead of the groups themselves, so
// that labels and other children keep their normal look.
void TKabeltypeEditorForm::EnableEditControls(bool enable)
{
    for (QGroupBox *group : {ui->GeleiderGroupBox, ui->IsolatieGroupBox, ui->SchermGroupBox,
                             ui->BeddingGroupBox, ui->ArmeringGroupBox, ui->BuitenmantelGroupBox}) {
        for (QWidget *control : group->findChildren<QWidget *>()) {
            if (qobject_cast<QComboBox *>(control) != nullptr ||
                qobject_cast<NumericEdit *>(control) != nullptr ||
                qobject_cast<QPushButton *>(control) != nullptr) {
                control->setEnabled(enable);
            }
        }
    }
    ui->DogaEdit->setEnabled(enable);
}

void TKabeltypeEditorForm::RepaintSection()
{
    ui->PaintBox->SetKabeltype(m_this);
}

// ---- editing -------------------------------------------------------------------------------

bool TKabeltypeEditorForm::CommitPendingField()
{
    // Nothing can be pending without a type or in a read-only one, so the caller may go on.
    if (m_this == nullptr || m_lijst.IsReadOnly(m_current)) {
        return true;
    }
    // Stops at the first field that is refused; modified fields before it have been stored by
    // then. False means that the user has to correct something first, and the caller must give up
    // its action.
    for (NumericEdit *edit : findChildren<NumericEdit *>()) {
        if (!edit->isModified()) {
            continue;
        }
        // The field reports a refused value only while it has the focus.
        if (QApplication::focusWidget() != edit) {
            edit->setFocus(Qt::OtherFocusReason);
        }
        if (!edit->CheckValue()) {
            return false;
        }
        if (!StoreField(edit)) {
            return false;
        }
    }
    return true;
}

// Returns false only when the value is refused. No type, a read-only type or a control outside the
// field table gives true, as there is nothing to store and no reason to hold the caller back.
bool TKabeltypeEditorForm::StoreField(NumericEdit *edit)
{
    if (m_this == nullptr || m_lijst.IsReadOnly(m_current)) {
        return true;
    }
    const EditorVeld *veld = FindEditorVeld(edit->objectName().toStdString());
    if (veld == nullptr) {
        return true;
    }
    auto *real = qobject_cast<TDoubleEdit *>(edit);
    auto *whole = qobject_cast<TLongIntEdit *>(edit);
    double waarde = 0.0;
    if (real != nullptr) {
        waarde = real->Value();
    } else if (whole != nullptr) {
        waarde = whole->Value();
    }
    // A value that leaves the layers of the type out of order, or its insulation too thick for
    // the room it has, is refused: the field shows the type's value again and keeps the focus.
    if (const std::string bezwaar = EditorVeldBezwaar(*veld, waarde, *m_this); !bezwaar.empty()) {
        const double stored = EditorVeldWaarde(*veld, *m_this);
        if (real != nullptr) {
            real->setValue(stored);
        } else if (whole != nullptr) {
            whole->setValue(static_cast<int>(stored));
        }
        edit->setFocus(Qt::OtherFocusReason);
        ShowMessage(Messages(), MsgDlgType::Error,
                    edit->SpeakingName() + QStringLiteral(": ") + Q(bezwaar), mb::OK);
        return false;
    }
    if (real != nullptr) {
        real->setValue(waarde);
    } else if (whole != nullptr) {
        whole->setValue(static_cast<int>(waarde));
    }
    // The section is redrawn only when the store returns true.
    if (EditorVeldStore(*veld, waarde, *m_this)) {
        RepaintSection();
    }
    return true;
}

void TKabeltypeEditorForm::ListChosen(EditorLijst lijst, QComboBox *combo, int index)
{
    if (m_this == nullptr) {
        return;
    }
    // A number still being typed is settled first, while the type has its old list value. If it is
    // refused, the combo box, which already shows the new entry, is set back from the type.
    if (!CommitPendingField()) {
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(EditorLijstIndex(lijst, *m_this));
        return;
    }
    // Only the list of conductor shapes can refuse a choice; the others are stored as chosen.
    if (lijst == EditorLijst::CondConfig && VormGeweigerd(*m_this, index)) {
        // The shape stays as it was: a single core is always round.
        ShowMessage(Messages(), MsgDlgType::Error,
                    tr("Alleen rond toegestaan voor eenaderig kabeltype."), mb::OK);
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(EditorLijstIndex(lijst, *m_this));
        return;
    }
    EditorLijstStore(lijst, index, *m_this);
    m_this->Modified = true;
    ApplyRegels(*m_this);
    RepaintSection();
}

// Computes the area of the screen (true) or of the tape (false) and enters it in the matching
// field. Pending fields are stored first, because the computation reads the type and not the
// controls.
void TKabeltypeEditorForm::HintClick(bool scherm)
{
    if (m_this == nullptr || !CommitPendingField()) {
        return;
    }
    double area = 0.0;
    const std::string warning = scherm ? HintAShe(*m_this, area) : HintATape(*m_this, area);
    // A warning text means that there is no area to enter, and the field stays as it was.
    if (!warning.empty()) {
        ShowMessage(Messages(), MsgDlgType::Warning, Q(warning), mb::OK);
        return;
    }
    TDoubleEdit *edit = scherm ? ui->A_sheEdit : ui->A_tapeEdit;
    const double before = edit->StoredValue();
    // As if the area had been typed and the field left: the field judges it.
    edit->setFocus(Qt::OtherFocusReason);
    edit->setText(Q(FloatToEditText(area)));
    // Setting text from code clears the modified flag of a line edit, so it is raised by hand to
    // make the area count as typed.
    edit->setModified(true);
    if (!edit->CheckValue()) {
        edit->setValue(before);
        return;
    }
    // The field has accepted the number by itself; StoreField can still refuse it against the
    // layers of the type.
    StoreField(edit);
}

// ---- managing entries ----------------------------------------------------------------------

void TKabeltypeEditorForm::SelectEntry(int index)
{
    {
        const QSignalBlocker block(ui->NaamComboBox);
        ui->NaamComboBox->setCurrentIndex(index);
    }
    m_current = -2; // whatever was shown before is settled
    NaamComboBoxClick(index);
}

void TKabeltypeEditorForm::ToevoegenClick()
{
    if (!CommitPendingField()) {
        return;
    }
    const int index = m_lijst.Toevoegen();
    // Row numbers of the combo box serve as indexes into m_lijst, so both must grow and shrink
    // together. The new type has no name yet, hence the empty row.
    ui->NaamComboBox->addItem(QString());
    SelectEntry(index);
}

void TKabeltypeEditorForm::DuplicerenClick()
{
    if (m_this == nullptr || !CommitPendingField()) {
        return;
    }
    const int index = m_lijst.Dupliceren(m_current, tr("duplicaat").toStdString());
    // The name is read back from the list, which has made it from the source and the word passed
    // in.
    ui->NaamComboBox->addItem(Q(m_lijst.Kabeltype(index)->Naam));
    SelectEntry(index);
}

void TKabeltypeEditorForm::VerwijderenClick()
{
    if (m_this == nullptr || m_lijst.IsReadOnly(m_current)) {
        return;
    }
    // Kept aside because m_current is reset below, while the list and the combo box must both lose
    // this same row.
    const int index = m_current;
    m_this = nullptr; // the type leaves the list: nothing typed into it counts any more
    m_lijst.Verwijder(index);
    {
        const QSignalBlocker block(ui->NaamComboBox);
        ui->NaamComboBox->removeItem(index);
        ui->NaamComboBox->setCurrentIndex(-1);
    }
    m_current = -1;
    NaamComboBoxClick(-1);
}

void TKabeltypeEditorForm::NaamWijzigenClick()
{
    if (m_this == nullptr || m_lijst.IsReadOnly(m_current) || !CommitPendingField()) {
        return;
    }
    const std::optional<QString> answer =
        m_naamVraag(tr("Kabeltypenaam wijzigen"), tr("Naam"), Q(m_this->Naam));
    if (!answer.has_value()) {
        return;
    }
    const std::string naam = answer->toStdString();
    // An unchanged name is no edit, so it is neither judged nor stored.
    if (naam == m_this->Naam) {
        return;
    }
    const NaamBezwaar bezwaar = m_lijst.BeoordeelNaam(m_current, naam);
    if (!bezwaar.Ok()) {
        ShowRefusal(Messages(), Q(bezwaar.Reden));
        return;
    }
    m_lijst.Hernoem(m_current, naam);
    ui->NaamComboBox->setItemText(m_current, *answer);
}

// ---- closing -------------------------------------------------------------------------------

bool TKabeltypeEditorForm::FormClose(bool &overgenomen)
{
    overgenomen = false;
    if (!CommitPendingField()) {
        return false;
    }
    // Built from the numbers of deleted and changed types; an empty text means there is nothing to
    // ask, and the dialog closes without a question.
    const std::string vraag = SluitVraag(m_lijst.AantalVerwijderd(), m_lijst.AantalGewijzigd());
    if (vraag.empty()) {
        m_lijst.Vergeet();
    } else if (AskYesNo(Messages(), Q(vraag))) {
        NaamBezwaar bezwaar;
        const int ongeldig = m_lijst.OngeldigeNieuweNaam(bezwaar);
        // A new type whose name won't do keeps the dialog open: it is selected, so the user can
        // rename it, and nothing has been taken over yet.
        if (ongeldig >= 0) {
            ShowRefusal(Messages(), Q(bezwaar.Reden));
            SelectEntry(ongeldig);
            return false;
        }
        m_lijst.NeemOver(KabeltypeLibrary, GelezenTypen);
        overgenomen = true;
    } else {
        m_lijst.Vergeet();
    }
    m_this = nullptr;
    m_current = -1;
    // The drawing holds a pointer of its own to the type, so it is released together with m_this.
    ui->PaintBox->SetKabeltype(nullptr);
    const QSignalBlocker block(ui->NaamComboBox);
    ui->NaamComboBox->clear();
    return true;
}

// Escape, the window's close button and the form's own button all arrive here, so none of them
// gets past the question about changes. A dialog that isn't visible has nothing to settle and
// closes directly.
void TKabeltypeEditorForm::reject()
{
    if (!isVisible()) {
        KelvoDialog::reject();
        return;
    }
    bool overgenomen = false;
    if (!FormClose(overgenomen)) {
        return;
    }
    KelvoDialog::reject();
    // Told only after the dialog has closed, and only when changes went to the library.
    if (overgenomen) {
        ShowMessage(Messages(), MsgDlgType::Information, Q(OvernameInformatie()), mb::OK);
    }
}

} // namespace kelvo
