#pragma once

// The type update ("Typen updaten"): counts the circuits in scope, the selected ones, those
// whose type the library knows and those whose type differs from the library's, lists the
// differences, and on "Update" brings the chosen circuits' cable types in line with the library
// (each kept only when the circuit still passes its check). The location window starts the undo
// step and passes it; the dialog adds a snapshot per updated circuit.

#include "dialogs/kelvodialog.h"
#include "dialogs/takkendialog.h"
#include "editing/undo.h"
#include "model/data.h"

#include <memory>

namespace kelvo {

namespace Ui {
class TTypeUpdateForm;
}

class TextViewerPort;

class TTypeUpdateForm : public KelvoDialog, public TakkenDialogRefs {
    Q_OBJECT
public:
    explicit TTypeUpdateForm(QWidget *parent = nullptr);
    ~TTypeUpdateForm() override;

    // The text viewer of "Details" (null: message boxes).
    void SetTextViewer(TextViewerPort *viewer) { m_textViewer = viewer; }

    void OkButtonClick();
    void DetailButtonClick();
    void CountTypeDifferences();

protected:
    void showEvent(QShowEvent *event) override;
    void Retranslate() override;

private:
    void FormShow();

    std::unique_ptr<Ui::TTypeUpdateForm> ui;
    TStringList Verschillen;
    TextViewerPort *m_textViewer = nullptr;
};

} // namespace kelvo
