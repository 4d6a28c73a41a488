#include "dialogs/legendagrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>

namespace kelvo {

namespace {

// Cells edit their lines in a plain text editor: Enter starts a new line, leaving the cell
// stores it, Escape drops the edit.
class MultiLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &) const override
    {
        auto *editor = new QPlainTextEdit(parent);
        editor->setFrameShape(QFrame::NoFrame);
        editor->setTabChangesFocus(true);
        return editor;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        static_cast<QPlainTextEdit *>(editor)->setPlainText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        model->setData(index, static_cast<QPlainTextEdit *>(editor)->toPlainText(), Qt::EditRole);
    }
};

} // namespace

LegendaGrid::LegendaGrid(QWidget *parent) : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(4);
    verticalHeader()->setMinimumSectionSize(4);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWordWrap(true);
    setItemDelegate(new MultiLineDelegate(this));
}

void LegendaGrid::FitCells()
{
    const QSize client = viewport()->size();
    if (columnCount() > 0) {
        const int width = std::max(4, (client.width() - 4) / columnCount());
        for (int c = 0; c < columnCount(); ++c) {
            setColumnWidth(c, width);
        }
    }
    if (rowCount() > 0) {
        const int height = std::max(4, (client.height() - 4) / rowCount());
        for (int r = 0; r < rowCount(); ++r) {
            setRowHeight(r, height);
        }
    }
}

void LegendaGrid::CommitOpenEditor()
{
    if (state() != QAbstractItemView::EditingState) {
        return;
    }
    QWidget *editor = indexWidget(currentIndex());
    if (editor == nullptr) {
        editor = QApplication::focusWidget();
    }
    if (editor != nullptr && isAncestorOf(editor)) {
        while (editor->parentWidget() != nullptr && editor->parentWidget() != viewport()) {
            editor = editor->parentWidget();
        }
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void LegendaGrid::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    FitCells();
}

} // namespace kelvo
