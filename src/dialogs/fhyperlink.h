#pragma once

// The hyperlink editor ("Hyperlinks"): the location's lines name=target as the grid "Kenmerk" /
// "Lokatie", where a target is a file, folder or web address that "Ga naar" opens as typed and
// "Bladeren" chooses in a file dialog.

#include "dialogs/kelvodialog.h"
#include "model/data.h"

#include <memory>

class QMenu;
class QTableWidget;

namespace kelvo {

namespace Ui {
class THyperlinkForm;
}

class NaamWaardeGrid;

class THyperlinkForm : public KelvoDialog {
    Q_OBJECT
public:
    explicit THyperlinkForm(QWidget *parent = nullptr);
    ~THyperlinkForm() override;

    // Shows the lines modally; on OK the list is rebuilt from the rows as shown and the answer
    // is true; on Cancel the list stays exactly as it was.
    bool EditStringList(TStringList &aStringList);

    // "Ga naar": opens the current row's target as typed (no variables filled in); an empty
    // target does nothing, a program starts only when the user agrees.
    void MGoClick();
    // "Bladeren": a file chosen in the folder of the current row's target becomes its target.
    void MBrowseClick();

    QTableWidget *Grid() const;
    NaamWaardeGrid &Rows() const { return *m_rows; }
    QMenu *PopupMenu() const { return m_popup; }

protected:
    void Retranslate() override;
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::THyperlinkForm> ui;
    NaamWaardeGrid *m_rows = nullptr;
    QMenu *m_popup = nullptr;
};

} // namespace kelvo
