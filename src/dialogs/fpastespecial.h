#pragma once

// "Plakken speciaal": pasting the clipboard with a choice, for now whether the pasted objects
// join the selections of their names. The text at the top tells what is particular about the
// objects on the clipboard.

#include "dialogs/kelvodialog.h"

#include <memory>
#include <string>

namespace kelvo {

namespace Ui {
class TPlakkenSpeciaalForm;
}

class TPlakkenSpeciaalForm : public KelvoDialog {
    Q_OBJECT
public:
    explicit TPlakkenSpeciaalForm(QWidget *parent = nullptr);
    ~TPlakkenSpeciaalForm() override;

    void Setup(const std::string &Bijzonderheden);
    void GetOut(bool &PlakGeenSelecties) const;

protected:
    void Retranslate() override;

private:
    std::unique_ptr<Ui::TPlakkenSpeciaalForm> ui;
};

} // namespace kelvo
