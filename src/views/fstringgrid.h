#pragma once

// The table window: shows a table (TTabel) modally in a grid whose header rows and frozen
// columns stay in view. The user sorts, filters, copies, removes rows and columns, views the
// table as aligned text, saves it as tab-separated text and exports it to a workbook that is
// then opened. When rows carry objects, a double click on a row or "Selecteren" chooses them;
// the caller reads DoubleClicked and Selected afterwards.

#include "dialogs/kelvodialog.h"
#include "reports/tabel.h"
#include "views/fmemo.h"

#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QMenu;
class QToolBar;
class QToolButton;

namespace kelvo {

namespace Ui {
class TStringGridForm;
}

class TMemoForm;
class TabelModel;
class TabelView;
class ViewPort;

class TStringGridForm : public KelvoDialog {
    Q_OBJECT
public:
    explicit TStringGridForm(QWidget *parent = nullptr);
    ~TStringGridForm() override;

    // The text viewer of the aligned text (null: one of its own), the choosers and opener
    // (null: the Qt ones) and the clock of the export's name. Not owned.
    void SetMemoForm(TMemoForm *memo) { m_memo.Set(memo); }
    void SetViewPort(ViewPort *port) { m_viewPort = port; }
    void SetClock(std::function<std::tm()> clock) { m_clock = std::move(clock); }

    // Shows the table modally; returns when the window has closed.
    void ShowTabel(const TTabel &aTabel, int aHelpContext);
    // Prepares the window for the table without showing it (ShowTabel's steps before exec).
    void Prepare(const TTabel &aTabel, int aHelpContext);

    // After closing: the object of the double-clicked row, and the objects chosen with
    // "Selecteren" (top to bottom).
    TZelmarObject *DoubleClicked = nullptr;
    std::vector<TZelmarObject *> Selected;

    // The parts of the window and its commands (also for tests).
    TabelView *Grid() const { return m_view; }
    TabelModel &Model() const { return *m_model; }
    QAction *Action(const QString &name) const;
    QToolBar *ToolBar() const { return m_toolBar; }
    QMenu *ContextMenu() const { return m_contextMenu; }
    bool DescriptionVisible() const;
    int DescriptionHeight() const;
    bool SelecterenVisible() const;

    void Kopieren();
    void Sorteren();
    void KolomSorteren();
    void SortByColumn(int column);
    void FilterAan();
    void FilterUit();
    void AllesKopieren();
    void AlsTekstTonen();
    void OpslaanAls();
    void Exporteren();
    void VerwijderRijen();
    void VerwijderKolommen();
    void Selecteren();
    // The enabled state of "Sorteren" and "Kolom sorteren" for the selection now.
    void UpdateSortActions();
    // The selection (rows of the view, columns, first and last); none without one.
    struct Range {
        std::int32_t Row1 = 0;
        std::int32_t Col1 = 0;
        std::int32_t Row2 = 0;
        std::int32_t Col2 = 0;
    };
    std::optional<Range> Selection() const;

protected:
    void Retranslate() override;
    void showEvent(QShowEvent *event) override;

private:
    void CreateActions();
    void SetTexts();
    void CellDoubleClicked(const QModelIndex &index);
    void ShowFilterList(int column, QPoint at);
    void Tell(MsgDlgType type, const QString &text);
    ViewPort &Port() const;

    std::unique_ptr<Ui::TStringGridForm> ui;
    TabelModel *m_model = nullptr;
    TabelView *m_view = nullptr;
    QToolBar *m_toolBar = nullptr;
    QMenu *m_contextMenu = nullptr;
    QMenu *m_allesMenu = nullptr;
    QMenu *m_verwijderenMenu = nullptr;
    QToolButton *m_allesButton = nullptr;
    QToolButton *m_verwijderenButton = nullptr;
    MemoHolder m_memo{this};
    ViewPort *m_viewPort = nullptr;
    std::function<std::tm()> m_clock;
};

} // namespace kelvo
