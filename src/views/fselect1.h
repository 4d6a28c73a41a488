#pragma once

// The generic list chooser of the program ("Selecteer"): one modal window with one list of
// entries in columns, from which the user chooses one entry or several. The program makes one
// with the main window and every chooser borrows it (base/listchooser.h): the window shows the
// list it keeps there, sorts it on a header click, selects everything with Ctrl+A, and closes
// with OK on a double click. In a list of single choice, OK with nothing selected chooses the
// row the list shows as its current one. It never gets narrower: it keeps the largest width a
// chooser needed.

#include "base/listchooser.h"

#include <memory>

#include <QDialog>

class QAction;
class QMenu;
class QTreeWidget;

namespace kelvo {

namespace Ui {
class TSelecteerForm;
}

class TSelecteerForm : public QDialog, public ListChooser {
    Q_OBJECT
public:
    explicit TSelecteerForm(QWidget *parent = nullptr);
    ~TSelecteerForm() override;

    // ListChooser
    void StartFill() override;
    void ClearAll() override;
    int ShowModal() override;

    QTreeWidget *ListView() const;
    QMenu *PopupMenu() const { return popupMenu_; }
    QAction *SelectAllAction() const { return selectAll_; }

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    // A double click anywhere in the list confirms.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    // The rows of the list view from the entries, their selection included.
    void FillListView();
    void ListViewSelectItem();
    void OkButtonClick();
    void ListViewColumnClick(int column);
    void PMSelectAllClick();
    void Retranslate();
    void EndFillCursor();

    std::unique_ptr<Ui::TSelecteerForm> ui;
    QMenu *popupMenu_ = nullptr;
    QAction *selectAll_ = nullptr;
    bool fillCursor_ = false;
    bool filling_ = false;
};

} // namespace kelvo
