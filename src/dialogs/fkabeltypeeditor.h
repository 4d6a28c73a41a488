#pragma once

// The cable type editor ("Kabeltype-editor"): the types of the in-memory library, edited on
// copies beside their drawn cross-section, with read-only entries for the types the circuits of
// the active location carry. Types can be changed, renamed, duplicated, added and deleted;
// closing asks whether to take the changes over into the library. The type workbooks are never
// written: the type viewer exports the library for that.

#include "dialoglogic/kabeltypeeditor.h"
#include "dialogs/kelvodialog.h"
#include "model/data.h"

#include <functional>
#include <memory>
#include <optional>

class QComboBox;

namespace kelvo {

namespace Ui {
class TKabeltypeEditorForm;
}

class KabeltypeSectieView;
class NumericEdit;

class TKabeltypeEditorForm : public KelvoDialog {
    Q_OBJECT
public:
    explicit TKabeltypeEditorForm(QWidget *parent = nullptr);
    ~TKabeltypeEditorForm() override;

    // The location of the active window, or null; set before every showing.
    TNetwerk *ActiveNetwerk = nullptr;

    // Shows the form modally.
    int ShowModal();

    // Asks for a new name (title, prompt, current name); nothing when cancelled. The program
    // shows an input box.
    using NaamVraag =
        std::function<std::optional<QString>(const QString &, const QString &, const QString &)>;
    void SetNaamVraag(NaamVraag vraag) { m_naamVraag = std::move(vraag); }

    // What the form shows now (for tests and the benchmark).
    TKabeltype *ThisKabeltype() const { return m_this; }
    const KabeltypeEditorLijst &Lijst() const { return m_lijst; }

    // The selection step: the entry at index (-1: none) shown, after the value typed into the
    // focused field went into its own type; false (nothing switched) when that value is refused.
    bool NaamComboBoxClick(int index);

public slots:
    // Closes the form (Sluiten, Escape, the close box) once the changes are settled.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void Retranslate() override;

private:
    void FormShow();
    // True when the form may close; the changes are then taken over or dropped.
    bool FormClose(bool &overgenomen);
    void ShowKabeltype(const TKabeltype &kabeltype);
    void EnableEditControls(bool enable);
    void ApplyRegels(const TKabeltype &kabeltype);
    void RepaintSection();
    void FillLists();
    void SetSpeakingNames();
    // Stores the value typed into a field, not yet left, into the type shown; false (reported)
    // when the field refuses it.
    bool CommitPendingField();
    // Stores the field's value into the type; false when the value is refused (said, and the
    // field shows the type's value again).
    bool StoreField(NumericEdit *edit);
    void ListChosen(EditorLijst lijst, QComboBox *combo, int index);
    void HintClick(bool scherm);
    void ToevoegenClick();
    void VerwijderenClick();
    void DuplicerenClick();
    void NaamWijzigenClick();
    void SelectEntry(int index);
    QComboBox *Combo(EditorLijst lijst) const;

    std::unique_ptr<Ui::TKabeltypeEditorForm> ui;
    KabeltypeEditorLijst m_lijst;
    TKabeltype NullKabeltype;
    TKabeltype *m_this = nullptr;
    int m_current = -1;
    NaamVraag m_naamVraag;
};

} // namespace kelvo
