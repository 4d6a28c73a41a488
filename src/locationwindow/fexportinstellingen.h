#pragma once

// The export settings dialog ("Exportinstellingen") over the process-wide export settings: what
// is exported ("Inhoud": the selected objects or all), from which sheets ("Blad"), the order
// ("Sortering"), the extra outputs and the columns ("Gegevens"). The location export shows the
// order and the columns; the result export hides them and shows the extra output instead.
// "Betrouwbaarheid" is never shown. Cancel changes nothing.

#include "dialogs/kelvodialog.h"

#include <memory>

class QButtonGroup;

namespace kelvo {

namespace Ui {
class TExportInstellingenForm;
}

class TExportInstellingenForm : public KelvoDialog {
    Q_OBJECT
public:
    explicit TExportInstellingenForm(QWidget *parent = nullptr);
    ~TExportInstellingenForm() override;

    // The groups of the result export (true) or of the location export.
    void SetResultaten(bool resultaten);
    // The settings into the controls, OK focused.
    void FormShow();
    // The controls into GlobalExportInstellingen.
    void OKButtonClick();

    QButtonGroup *Inhoud() const { return m_inhoud; }
    QButtonGroup *Blad() const { return m_blad; }
    QButtonGroup *Sortering() const { return m_sortering; }

protected:
    void Retranslate() override;
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::TExportInstellingenForm> ui;
    QButtonGroup *m_inhoud = nullptr;
    QButtonGroup *m_blad = nullptr;
    QButtonGroup *m_sortering = nullptr;
};

} // namespace kelvo
