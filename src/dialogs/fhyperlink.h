#pragma once

// The hyperlink editor ("Hyperlinks"): the location's lines name=target as the grid "Kenmerk" /
// "Lokatie", where a target is a file, folder or web address that "Ga naar" opens as typed and
// "Bladeren" chooses in a file dialog.

#include "dialogs/naamwaardegrid.h"

#include <memory>

class QMenu;

namespace kelvo {

namespace Ui {
class THyperlinkForm;
}

class THyperlinkForm : public TNaamWaardeForm {
    Q_OBJECT
public:
    explicit THyperlinkForm(QWidget *parent = nullptr);
    ~THyperlinkForm() override;

    // "Ga naar": opens the current row's target as typed (no variables filled in); an empty
    // target does nothing, a program starts only when the user agrees.
    void MGoClick();
    // "Bladeren": a file chosen in the folder of the current row's target becomes its target.
    void MBrowseClick();

    QMenu *PopupMenu() const { return m_popup; }

protected:
    void Retranslate() override;

private:
    std::unique_ptr<Ui::THyperlinkForm> ui;
    QMenu *m_popup = nullptr;
};

} // namespace kelvo
