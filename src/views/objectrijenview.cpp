/*
 * A read-only table of object rows with the model behind it. New captions, new rows and a sort
 * each go through a model reset, which makes the view read everything again and drops its
 * selection. For a sort the view therefore first writes the selection into the rows' gekozen
 * flags, lets the model reorder the rows, and then builds the selection anew from the flags that
 * moved along with them. The sort code in sorting_ carries over from one header click to the next.
 */
#include "views/objectrijenview.h"

#include "base/listchooser.h"

#include <QAction>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMouseEvent>

namespace kelvo {

ObjectRijenModel::ObjectRijenModel(QObject *parent) : QAbstractTableModel(parent) {}

void ObjectRijenModel::SetKoppen(const QStringList &koppen)
{
    beginResetModel();
    koppen_ = koppen;
    endResetModel();
}

void ObjectRijenModel::SetRijen(std::vector<ObjectRij> rijen)
{
    beginResetModel();
    rijen_ = std::move(rijen);
    endResetModel();
}

void ObjectRijenModel::Sorteer(std::int32_t sorting)
{
    // A reset maps no old index to a new one, so a caller that wants to keep the selection has to
    // save and restore it around this call, as KolomKlik does.
    beginResetModel();
    SorteerRijen(rijen_, sorting);
    endResetModel();
}

int ObjectRijenModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no child rows.
    return parent.isValid() ? 0 : static_cast<int>(rijen_.size());
}

int ObjectRijenModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(koppen_.size());
}

QVariant ObjectRijenModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    const auto rij = static_cast<std::size_t>(index.row());
    const auto kolom = static_cast<std::size_t>(index.column());
    // A row may hold fewer texts than there are captions. With four captions and three texts,
    // column 3 gives an empty value instead of reading past the row.
    if (rij >= rijen_.size() || kolom >= rijen_[rij].kolommen.size())
        return {};
    return QString::fromStdString(rijen_[rij].kolommen[kolom]);
}

QVariant ObjectRijenModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < koppen_.size())
        return koppen_[section];
    return {};
}

ObjectRijenView::ObjectRijenView(QWidget *parent) : QTableView(parent), model_(this)
{
    setModel(&model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setShowGrid(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSectionsClickable(true);
    // The chosen rows stay marked while another control has the focus.
    QPalette p = palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight,
               p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText,
               p.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(p);

    menu_ = new QMenu(this);
    selectAll_ = menu_->addAction(QString());
    selectAll_->setObjectName(QStringLiteral("PMAllesSelecteren"));
    selectAll_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    selectAll_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The action has to belong to the view as well as to the menu, otherwise its shortcut would
    // not work while the menu is closed. The shortcut context limits it to the view and its
    // children.
    addAction(selectAll_);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(selectAll_, &QAction::triggered, this, &ObjectRijenView::AllesSelecteren);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { menu_->popup(viewport()->mapToGlobal(at)); });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &ObjectRijenView::KolomKlik);
    // The action was made without a text; this call gives it its first one.
    Retranslate();
}

void ObjectRijenView::Retranslate()
{
    selectAll_->setText(tr("Alles selecteren"));
}

void ObjectRijenView::SetKolommen(const QStringList &koppen, const std::vector<int> &breedtes)
{
    // The captions come first because they determine how many columns there are to give a width.
    model_.SetKoppen(koppen);
    for (std::size_t i = 0; i < breedtes.size(); ++i)
        setColumnWidth(static_cast<int>(i), breedtes[i]);
}

void ObjectRijenView::SetRijen(std::vector<ObjectRij> rijen)
{
    // New rows come in their own order, so the next header click has to count from unsorted again.
    sorting_ = 0;
    horizontalHeader()->setSortIndicatorShown(false);
    model_.SetRijen(std::move(rijen));
}

// Clears every flag before setting those of the selected rows, so flags set earlier by other code
// do not survive. The result is the model's own vector, not a copy: its order changes with the
// next sort.
std::vector<ObjectRij> &ObjectRijenView::GekozenRijen()
{
    std::vector<ObjectRij> &rijen = model_.Rijen();
    for (ObjectRij &rij : rijen)
        rij.gekozen = false;
    for (const QModelIndex &index : selectionModel()->selectedRows()) {
        const auto r = static_cast<std::size_t>(index.row());
        if (r < rijen.size())
            rijen[r].gekozen = true;
    }
    return rijen;
}

void ObjectRijenView::AllesSelecteren()
{
    selectAll();
}

void ObjectRijenView::KolomKlik(int kolom)
{
    if (!sorteerbaar_)
        return;
    GekozenRijen();
    sorting_ = SortingAfterClick(sorting_, kolom);
    model_.Sorteer(sorting_);
    horizontalHeader()->setSortIndicatorShown(true);
    // Odd codes ascend and even ones descend: for column 2, code 5 (2 * 2 + 1) shows ascending and
    // 6 descending.
    horizontalHeader()->setSortIndicator(kolom, sorting_ % 2 == 1 ? Qt::AscendingOrder
                                                                  : Qt::DescendingOrder);
    ToonGekozen();
}

// Collects one range per flagged row, from the first to the last column, and applies them in one
// call, which also clears the selection when no row is flagged.
void ObjectRijenView::ToonGekozen()
{
    QItemSelection keuze;
    const auto &rijen = model_.Rijen();
    for (std::size_t r = 0; r < rijen.size(); ++r) {
        if (rijen[r].gekozen) {
            const int rij = static_cast<int>(r);
            keuze.select(model_.index(rij, 0), model_.index(rij, model_.columnCount() - 1));
        }
    }
    selectionModel()->select(keuze, QItemSelectionModel::ClearAndSelect);
}

void ObjectRijenView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    // A double click below the last row hits no valid index and is not reported.
    if (indexAt(event->position().toPoint()).isValid())
        emit Dubbelklik();
}

} // namespace kelvo
