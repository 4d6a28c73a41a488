#pragma once

// The question of INPUT: a small modal dialog "Macro-input" with the prompt and one input of the
// kind asked for: a text (with "Bladeren" when the prompt speaks of a file), a number with its
// unit (the part of the prompt after ";"), a Boolean, a switch state, a supply direction, or a
// branch of the location. Made on first use and kept; only OK changes the answer.

#include "dialogs/kelvodialog.h"
#include "macro/macroinput.h"

#include <memory>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kelvo {

class TDoubleEdit;

namespace Ui {
class TMacroInputForm;
}

class TMacroInputForm : public KelvoDialog, public MacroInputPort {
    Q_OBJECT
public:
    explicit TMacroInputForm(QWidget *parent = nullptr);
    ~TMacroInputForm() override;

    // Prepares the dialog for one question: the prompt, the kind, and the present value shown
    // first; aNetwerk's branches that are not deleted are offered for miObject.
    void Setup(const std::string &aKenmerk, TInputSoort aInputSoort, bool aBool, double aReal,
               const std::string &aTxt, TTak *aObject, TNetwerk *aNetwerk);
    // The answer in the field of the kind; the others are left alone.
    void GetOut(TInputSoort aInputSoort, bool &aBool, double &aReal, std::string &aTxt,
                TTak *&aObject);

    // Setup, the modal dialog, and on OK the answer.
    bool Ask(MacroInputQuestion &question) override;

    QLabel *Prompt() const;
    QLineEdit *Edit() const;
    TDoubleEdit *DoubleEdit() const;
    QLabel *EenheidLabel() const;
    QComboBox *BooleanComboBox() const;
    QComboBox *StandComboBox() const;
    QComboBox *SupplyComboBox() const;
    QComboBox *ObjectComboBox() const;
    QPushButton *BrowseButton() const;
    QPushButton *OKButton() const;

    void BrowseButtonClick();

protected:
    void showEvent(QShowEvent *event) override;
    void Retranslate() override;

private:
    void FormShow();
    void OKButtonClick();
    // The combo box of the Boolean kinds; null for the others.
    QComboBox *BooleanBox(TInputSoort soort) const;

    std::unique_ptr<Ui::TMacroInputForm> ui;
    std::string m_kenmerk;
    double m_number = 0.0; // the number confirmed with OK
};

} // namespace kelvo
