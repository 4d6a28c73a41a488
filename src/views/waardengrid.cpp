/*
 * Shows a raster of number texts in a table whose cells can be edited, copied and pasted. The
 * model holds the raster and the view holds the model. A typed value goes from the delegate's
 * editor to setData, which stores it, marks the row and emits CellEdited, passed on as Changed. A
 * paste bypasses setData: it writes to the raster directly, resets the model and emits Changed
 * itself. The character test is made twice, in the view before an editor opens and in the delegate
 * while one is open.
 */
#include "views/waardengrid.h"
#include "dialogs/qtext.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>

namespace kelvo {

namespace {

// The in-place editor takes only the characters of a number; any other character key beeps.
// Return and Enter end the edit and go no further, so that they do not also press the dialog's
// default button.
class GetalDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    bool eventFilter(QObject *editor, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // The base filter starts the commit and the closing of the editor; its result is
                // dropped because it can let the key travel on to the parent widgets.
                QStyledItemDelegate::eventFilter(editor, event);
                return true;
            }
            const QString text = key->text();
            const bool control = (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0;
            // Arrow keys carry no text, Backspace and Tab an unprintable character, and shortcuts
            // a modifier. They skip the number test, which would otherwise stop them from working
            // in the editor.
            if (!text.isEmpty() && !control && text.at(0).isPrint()) {
                for (const char32_t c : text.toUcs4()) {
                    if (!IsGetalTeken(c)) {
                        QApplication::beep();
                        return true;
                    }
                }
            }
        }
        return QStyledItemDelegate::eventFilter(editor, event);
    }
};

} // namespace

WaardenRasterModel::WaardenRasterModel(QObject *parent) : QAbstractTableModel(parent) {}

void WaardenRasterModel::SetRaster(WaardenRaster raster)
{
    beginResetModel();
    m_raster = std::move(raster);
    endResetModel();
}

// For a raster that was changed in place. A reset also clears the selection and the current cell
// of the attached view, so read those first if they are still needed.
void WaardenRasterModel::Refresh()
{
    beginResetModel();
    endResetModel();
}

int WaardenRasterModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a table have no children; only the invisible root has
    // rows.
    return parent.isValid() ? 0 : m_raster.Rijen();
}

int WaardenRasterModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_raster.Kolommen();
}

QVariant WaardenRasterModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid()) {
        return {};
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        return Q(m_raster.Cel(index.row(), index.column()));
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

bool WaardenRasterModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) {
        return false;
    }
    const std::string text = value.toString().trimmed().toStdString();
    // Text that is the same after trimming is no change: " 12 " over "12" returns false, so
    // opening and leaving an editor does not mark the row.
    if (text == m_raster.Cel(index.row(), index.column())) {
        return false;
    }
    m_raster.ZetCel(index.row(), index.column(), text);
    // Cell and mark are both set before the first signal, because views answer these signals by
    // reading data() and headerData() again. The vertical header needs its own signal to turn the
    // row label bold.
    m_raster.Gewijzigd[static_cast<std::size_t>(index.row())] = true;
    emit dataChanged(index, index);
    emit headerDataChanged(Qt::Vertical, index.row(), index.row());
    emit CellEdited();
    return true;
}

Qt::ItemFlags WaardenRasterModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Without a function in m_editable every valid cell can be edited; with one, it decides per
    // row and column. setData asks these same flags, so the rule also holds for writes that do not
    // come from an editor.
    if (index.isValid() && (!m_editable || m_editable(index.row(), index.column()))) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

QVariant WaardenRasterModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (role == Qt::DisplayRole && section >= 0 && section < m_raster.Kolommen()) {
            return Q(m_raster.KolomKoppen[static_cast<std::size_t>(section)]);
        }
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    // The section is checked against Rijen() alone, so RijLabels and Gewijzigd must each hold at
    // least that many entries.
    if (section < 0 || section >= m_raster.Rijen()) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return Q(m_raster.RijLabels[static_cast<std::size_t>(section)]);
    }
    if (role == Qt::FontRole && m_raster.Gewijzigd[static_cast<std::size_t>(section)]) {
        QFont font;
        font.setBold(true);
        return font;
    }
    return {};
}

// The model is both a member and a Qt child of the view. As a member it is destroyed before the
// QObject base deletes its children, and its destructor takes it off that list, so it is not
// deleted twice.
WaardenGrid::WaardenGrid(QWidget *parent) : QTableView(parent), m_model(this)
{
    setModel(&m_model);
    setItemDelegate(new GetalDelegate(this));
    // Keeps what the user selects to one rectangle; Selection() relies on this when it reads only
    // the first range.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(true);
    verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The sections of a vertical header are the rows, so this fits the row heights. The width of
    // the label column has its minimum set in SetRaster.
    verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setDefaultSectionSize(72);
    connect(&m_model, &WaardenRasterModel::CellEdited, this, &WaardenGrid::Changed);

    // The header of the label column sits in the corner.
    if (auto *corner = findChild<QAbstractButton *>()) {
        // QTableView has no accessor for its corner button, so it is found by type. From here on
        // eventFilter paints it.
        corner->installEventFilter(this);
    }

    m_menu = new QMenu(this);
    m_copyAll = m_menu->addAction(QString(), this, &WaardenGrid::CopyAll);
    m_copy = m_menu->addAction(QString(), this, &WaardenGrid::CopySelection);
    // keyPressEvent matches the same key sequences itself, so a changed shortcut has to be changed
    // there too.
    m_copy->setShortcut(QKeySequence::Copy);
    m_paste = m_menu->addAction(QString(), this, &WaardenGrid::Paste);
    m_paste->setShortcut(QKeySequence::Paste);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &WaardenGrid::ShowMenu);
    // The actions were added without text and get it here. This has to follow their creation,
    // since Retranslate uses all three pointers.
    Retranslate();
}

void WaardenGrid::Retranslate()
{
    m_copyAll->setText(tr("Alles kopiëren"));
    m_copy->setText(tr("Kopiëren"));
    m_paste->setText(tr("Plakken"));
}

void WaardenGrid::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        Retranslate();
    }
    QTableView::changeEvent(event);
}

void WaardenGrid::SetRaster(WaardenRaster raster)
{
    m_model.SetRaster(std::move(raster));
    // Keeps the label column wide enough for the corner text: a text of 60 pixels gives a minimum
    // of 76.
    verticalHeader()->setMinimumWidth(fontMetrics().horizontalAdvance(Q(m_model.Raster().HoekKop)) +
                                      16);
    if (auto *corner = findChild<QAbstractButton *>()) {
        // The model reset does not reach the corner button, which would go on showing the previous
        // text until something else repainted it.
        corner->update();
    }
}

RasterBlok WaardenGrid::Selection() const
{
    const QItemSelection selection = selectionModel()->selection();
    // With nothing selected the current cell counts as a block of one: row 2, column 3 gives {2,
    // 3, 2, 3}. Bounds are first row, first column, last row, last column, the last ones included.
    if (selection.isEmpty()) {
        const QModelIndex current = currentIndex();
        if (!current.isValid()) {
            return {};
        }
        return {current.row(), current.column(), current.row(), current.column()};
    }
    const QItemSelectionRange &range = selection.first();
    return {range.top(), range.left(), range.bottom(), range.right()};
}

void WaardenGrid::CopyAll() const
{
    QApplication::clipboard()->setText(Q(RasterAllesTekst(m_model.Raster())));
}

void WaardenGrid::CopySelection() const
{
    QApplication::clipboard()->setText(Q(RasterTekst(m_model.Raster(), Selection())));
}

void WaardenGrid::Paste()
{
    // Only the top left cell of the block matters here, and a negative start becomes 0. It is read
    // before Refresh(), whose reset clears the selection.
    const RasterBlok at = Selection();
    const std::string text = QApplication::clipboard()->text().toStdString();
    RasterPlakken(m_model.Raster(), text, std::max(at.Rij0, 0), std::max(at.Kolom0, 0));
    m_model.Refresh();
    emit Changed();
}

void WaardenGrid::FocusCell(int row, int column)
{
    setFocus();
    // A row or column outside the raster gives an invalid index, and then no cell is current.
    setCurrentIndex(m_model.index(row, column));
    scrollTo(currentIndex());
}

void WaardenGrid::ShowMenu(const QPoint &pos)
{
    // Scroll areas report the menu position relative to the viewport, not to the whole widget with
    // its headers.
    m_menu->popup(viewport()->mapToGlobal(pos));
}

void WaardenGrid::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        CopySelection();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        Paste();
        return;
    }
    const QString text = event->text();
    // A printable key opens an editor on the current cell, so the test comes before the base class
    // sees the key; otherwise a letter would already have opened one. While an editor is open the
    // delegate does the checking.
    if (state() != QAbstractItemView::EditingState && !text.isEmpty() && text.at(0).isPrint() &&
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0) {
        for (const char32_t c : text.toUcs4()) {
            if (!IsGetalTeken(c)) {
                QApplication::beep();
                return;
            }
        }
    }
    QTableView::keyPressEvent(event);
}

bool WaardenGrid::eventFilter(QObject *watched, QEvent *event)
{
    auto *corner = qobject_cast<QAbstractButton *>(watched);
    // Only painting is taken over, and true keeps the button from drawing itself over the result.
    // Its other events go on, so a click still selects all cells.
    if (corner != nullptr && event->type() == QEvent::Paint) {
        QPainter painter(corner);
        QStyleOptionHeader option;
        option.initFrom(corner);
        option.rect = corner->rect();
        option.text = Q(m_model.Raster().HoekKop);
        option.textAlignment = Qt::AlignCenter;
        option.position = QStyleOptionHeader::OnlyOneSection;
        corner->style()->drawControl(QStyle::CE_Header, &option, &painter, corner);
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

} // namespace kelvo
