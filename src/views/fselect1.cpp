/*
 * Presents the columns and entries kept by the ListChooser base in a modal tree widget and writes
 * the user's selection back into them. A showing runs FormShow, which builds the rows through
 * FillListView; later selection changes travel back through ListViewSelectItem into the Selected
 * flags. Header clicks and select all work the other way: they change the base first and then
 * rebuild the rows. The entries are therefore the source and the rows a copy. Two flags guard the
 * shared state: filling_ blocks the write back while rows are replaced, and fillCursor_ pairs the
 * wait cursor of StartFill with a single restore.
 */
#include "views/fselect1.h"

#include "base/messageport.h"
#include "dialogs/kelvodialog.h"
#include "ui_fselect1.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QShowEvent>
#include <QTreeWidget>

namespace kelvo {

namespace {

// The place of a row's entry among the chooser's entries.
constexpr int EntryRole = Qt::UserRole;

} // namespace

TSelecteerForm::TSelecteerForm(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TSelecteerForm>())
{
    ui->setupUi(this);
    ui->ListView->setColumnCount(0);
    // Without clickable sections the header does not emit sectionClicked and sorting has no
    // trigger. Fixed sections keep the shown column order equal to that of Columns().
    ui->ListView->header()->setSectionsClickable(true);
    ui->ListView->header()->setSectionsMovable(false);
    // Mouse events of a scroll area arrive at its viewport, so a filter on the list itself would
    // miss the double click.
    ui->ListView->viewport()->installEventFilter(this);

    popupMenu_ = new QMenu(this);
    popupMenu_->setObjectName(QStringLiteral("PopupMenu1"));
    selectAll_ = popupMenu_->addAction(QString());
    selectAll_->setObjectName(QStringLiteral("PMSelectAll"));
    selectAll_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    selectAll_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The shortcut works while the list has the focus, also without the menu open.
    ui->ListView->addAction(selectAll_);
    // Needs selectAll_, whose text it sets, so it has to follow the creation of the action.
    Retranslate();

    connect(ui->OkButton, &QPushButton::clicked, this, &TSelecteerForm::OkButtonClick);
    connect(ui->CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->ListView, &QTreeWidget::itemSelectionChanged, this,
            &TSelecteerForm::ListViewSelectItem);
    connect(ui->ListView->header(), &QHeaderView::sectionClicked, this,
            &TSelecteerForm::ListViewColumnClick);
    connect(selectAll_, &QAction::triggered, this, &TSelecteerForm::PMSelectAllClick);
    connect(ui->ListView, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        popupMenu_->popup(ui->ListView->viewport()->mapToGlobal(at));
    });
}

TSelecteerForm::~TSelecteerForm()
{
    // Runs while the widgets still exist, and takes back the wait cursor of a StartFill that was
    // not followed by a showing.
    ClearAll();
}

QTreeWidget *TSelecteerForm::ListView() const
{
    return ui->ListView;
}

void TSelecteerForm::Retranslate()
{
    ui->retranslateUi(this);
    selectAll_->setText(tr("Alles selecteren"));
    // retranslateUi puts the title of the form back, so the caption of the current list is applied
    // again.
    if (!Caption().empty()) {
        setWindowTitle(QString::fromStdString(Caption()));
    }
}

void TSelecteerForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        Retranslate();
    }
    QDialog::changeEvent(event);
}

void TSelecteerForm::EndFillCursor()
{
    if (fillCursor_) {
        fillCursor_ = false;
        QGuiApplication::restoreOverrideCursor();
    }
}

// Repeated calls push one cursor. It stays until FormShow or ClearAll calls EndFillCursor, which
// does nothing when the flag is already down.
void TSelecteerForm::StartFill()
{
    if (!fillCursor_) {
        fillCursor_ = true;
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
}

void TSelecteerForm::ClearAll()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Clearing selected rows can signal a selection change, which must not reach the entries.
    filling_ = true;
    ui->ListView->clear();
    ui->ListView->setColumnCount(0);
    ui->ListView->header()->setSortIndicatorShown(false);
    filling_ = false;
    ListChooser::ClearAll();
    setProperty(HelpContextProperty, 0);
    QGuiApplication::restoreOverrideCursor();
    EndFillCursor();
}

// Ending the dialog in another way than accept, such as with Escape, counts as Cancel.
int TSelecteerForm::ShowModal()
{
    return exec() == QDialog::Accepted ? mr::OK : mr::Cancel;
}

void TSelecteerForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example after minimizing, and must not
    // rebuild the list.
    if (!event->spontaneous()) {
        FormShow();
    }
}

void TSelecteerForm::FormShow()
{
    EndFillCursor();
    setWindowTitle(QString::fromStdString(Caption()));
    // A list without a help context of its own has the help of the list window.
    setProperty(HelpContextProperty, HelpContext() != 0 ? HelpContext() : 140);
    FillListView();
    resize(WidenedWidth(width()), height());
    ui->ListView->setToolTip(QString());
    ui->ListView->setFocus();
}

void TSelecteerForm::FillListView()
{
    QTreeWidget *list = ui->ListView;
    filling_ = true;
    list->clear();
    list->setSelectionMode(MultiSelect() ? QAbstractItemView::ExtendedSelection
                                         : QAbstractItemView::SingleSelection);
    const auto &columns = Columns();
    list->setColumnCount(static_cast<int>(columns.size()));
    QStringList labels;
    for (const ChooserColumn &column : columns) {
        labels << QString::fromStdString(column.Caption);
    }
    list->setHeaderLabels(labels);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        list->header()->resizeSection(static_cast<int>(c), columns[c].Width);
    }
    QList<QTreeWidgetItem *> rows;
    QTreeWidgetItem *firstSelected = nullptr;
    const auto &items = Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        QStringList texts{QString::fromStdString(items[i]->Caption)};
        for (const std::string &sub : items[i]->SubItems) {
            texts << QString::fromStdString(sub);
        }
        auto *row = new QTreeWidgetItem(texts);
        // The index ties the row to its entry, so the selection can be written back without
        // comparing texts.
        row->setData(0, EntryRole, static_cast<qulonglong>(i));
        rows << row;
    }
    list->addTopLevelItems(rows);
    // A row can be selected only once it belongs to the tree, hence this second pass after the
    // insertion.
    for (int i = 0; i < rows.size(); ++i) {
        if (items[static_cast<std::size_t>(i)]->Selected) {
            rows[i]->setSelected(true);
            if (firstSelected == nullptr) {
                firstSelected = rows[i];
            }
        }
    }
    if (firstSelected != nullptr) {
        // NoUpdate moves the current row without touching the selection just restored; the default
        // would replace a multiple selection.
        list->setCurrentItem(firstSelected, 0, QItemSelectionModel::NoUpdate);
        list->scrollToItem(firstSelected);
    }
    const std::int32_t sorting = Sorting();
    // Sorting codes come in pairs per column, odd for ascending and even for descending: 5 gives
    // column (5 - 1) / 2 = 2 ascending, 6 gives column 2 descending. A code outside 1 to 14, or
    // for a column the list lacks, shows no indicator.
    const bool sorted = sorting >= 1 && sorting <= 14 && (sorting - 1) / 2 < list->columnCount();
    list->header()->setSortIndicatorShown(sorted);
    if (sorted) {
        list->header()->setSortIndicator((sorting - 1) / 2, sorting % 2 == 1 ? Qt::AscendingOrder
                                                                             : Qt::DescendingOrder);
    }
    filling_ = false;
}

void TSelecteerForm::ListViewSelectItem()
{
    // FillListView selects rows one by one; a write back after the first would clear the flags of
    // the entries still to come.
    if (filling_) {
        return;
    }
    auto &items = Items();
    QTreeWidget *list = ui->ListView;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = list->topLevelItem(i);
        const auto index = row->data(0, EntryRole).toULongLong();
        if (index < items.size()) {
            items[index]->Selected = row->isSelected();
        }
    }
    // The hint of the entry just selected, when it has one.
    QString hint;
    // The current row may be unselected, for instance after a Ctrl+click on it; the hint is then
    // emptied.
    if (QTreeWidgetItem *current = list->currentItem();
        current != nullptr && current->isSelected()) {
        const auto index = current->data(0, EntryRole).toULongLong();
        if (index < items.size()) {
            hint = QString::fromStdString(HintOf(*items[index]));
        }
    }
    list->setToolTip(hint);
}

void TSelecteerForm::OkButtonClick()
{
    // In a list of single choice with nothing selected, the row the list shows as its current
    // one is the choice (the user confirms what the window offers).
    QTreeWidget *list = ui->ListView;
    if (!MultiSelect() && list->selectedItems().isEmpty() && list->currentItem() != nullptr) {
        // This signals a selection change, so ListViewSelectItem stores the choice in the entry
        // before the dialog closes.
        list->currentItem()->setSelected(true);
    }
    accept();
}

void TSelecteerForm::ListViewColumnClick(int column)
{
    ColumnClick(column);
    // The rebuild also renews the stored indexes, which have to match the order of the entries
    // after the sort.
    FillListView();
}

void TSelecteerForm::PMSelectAllClick()
{
    SelectAll();
    FillListView();
}

bool TSelecteerForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->ListView->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // The press before it selected the entry under the pointer (or none).
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kelvo
