/*
 * Shows a TabelGrid as a table whose first columns stay in place while the others scroll. The
 * model leaves the grid's fixed top rows and its hidden rows out of the view rows, and m_rows
 * translates between the two numberings. The header paints those fixed rows itself and tells a
 * click for sorting from one on a filter arrow. The frozen columns are a second table view laid
 * over the left side of the main one, on the same model and selection model; the connections made
 * in the constructor and UpdateFrozen keep the two in step. Code that changes the grid in place
 * has to call Refresh afterwards, because m_rows and the views follow only a reset.
 */
#include "views/tabelview.h"
#include "dialogs/qtext.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace kelvo {

namespace {

// Room around a text in a cell and in a header line.
constexpr int CellPadding = 4;
// What the window adds to the widest text of a column.
constexpr int ColumnRoom = 10;
// Width of the filter arrow's box at the right of a header section; FitColumns reserves the same
// width, so the arrow gets its own room.
constexpr int ArrowWidth = 14;

} // namespace

// ---- the model ---------------------------------------------------------------------------

TabelModel::TabelModel(QObject *parent) : QAbstractTableModel(parent) {}

void TabelModel::SetGrid(TabelGrid grid)
{
    beginResetModel();
    m_grid = std::move(grid);
    // The mapping has to be renewed before the reset ends, because the views then ask for the row
    // count at once.
    MapRows();
    endResetModel();
}

void TabelModel::Refresh()
{
    beginResetModel();
    MapRows();
    endResetModel();
}

// With two fixed rows, five rows in all and row 3 hidden, m_rows becomes {2, 4}, so view row 1 is
// grid row 4. The rows are added in ascending order, which the binary search in ViewRow depends
// on.
void TabelModel::MapRows()
{
    m_rows.clear();
    for (std::int32_t row = m_grid.VasteRijen; row < m_grid.RowCount(); ++row) {
        if (!m_grid.Hidden[static_cast<std::size_t>(row)]) {
            m_rows.push_back(row);
        }
    }
}

std::int32_t TabelModel::GridRow(int viewRow) const
{
    return viewRow >= 0 && static_cast<std::size_t>(viewRow) < m_rows.size()
               ? m_rows[static_cast<std::size_t>(viewRow)]
               : -1;
}

// Gives -1 for a fixed or hidden row. With m_rows {2, 4}, looking for row 3 stops at 4, which is
// not equal, so the row has no place in the view.
int TabelModel::ViewRow(std::int32_t gridRow) const
{
    const auto it = std::lower_bound(m_rows.begin(), m_rows.end(), gridRow);
    return it != m_rows.end() && *it == gridRow ? static_cast<int>(it - m_rows.begin()) : -1;
}

// Null for a view row outside the table, where GridRow gives -1.
TZelmarObject *TabelModel::RowObject(int viewRow) const
{
    const std::int32_t row = GridRow(viewRow);
    return row >= 0 ? m_grid.RowObjects[static_cast<std::size_t>(row)] : nullptr;
}

int TabelModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int TabelModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_grid.Columns();
}

QVariant TabelModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid()) {
        return {};
    }
    const int col = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return Q(m_grid.Cell(GridRow(index.row()), col));
    case Qt::TextAlignmentRole: {
        // RightAligned may be shorter than the number of columns; columns past its end are aligned
        // left.
        const bool right = static_cast<std::size_t>(col) < m_grid.RightAligned.size() &&
                           m_grid.RightAligned[static_cast<std::size_t>(col)];
        return QVariant::fromValue(Qt::AlignVCenter | (right ? Qt::AlignRight : Qt::AlignLeft));
    }
    case Qt::BackgroundRole:
        // The fixed columns get a grey ground, in the main and the frozen view alike since both
        // read this model.
        if (col < m_grid.VasteKolommen) {
            return QColor(236, 236, 236);
        }
        return {};
    default:
        return {};
    }
}

QVariant TabelModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The caption comes from the grid row NaamRij, and a negative NaamRij means there is none.
    // TabelHeader paints its texts straight from the grid, so a change here does not alter what it
    // draws.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && m_grid.NaamRij >= 0) {
        return Q(m_grid.Cell(m_grid.NaamRij, section));
    }
    return {};
}

// ---- the header --------------------------------------------------------------------------

TabelHeader::TabelHeader(TabelModel &model, QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent), m_model(model)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The bold font is also the one LineHeight and FitColumns measure with, so header heights and
    // column widths fit the text as painted.
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
}

void TabelHeader::SetFilterButtons(bool on)
{
    m_filterButtons = on;
    viewport()->update();
}

int TabelHeader::LineHeight() const
{
    return fontMetrics().height() + CellPadding;
}

int TabelHeader::HeaderHeight() const
{
    // At least one line, so that a grid without fixed rows still has a header to click. With three
    // fixed rows and a font 16 pixels high this is 3 * (16 + 4) = 60.
    return LineHeight() * std::max<std::int32_t>(1, m_model.Grid().VasteRijen);
}

QSize TabelHeader::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    size.setHeight(HeaderHeight());
    return size;
}

// The box lies in the bottom line of the section. QRect's bottom is the last pixel inside, hence
// the + 1: in a section 60 high with lines of 20, bottom is 59 and the box runs from 40 to 59. In
// a section from x 0 to 99 it covers 85 to 98, leaving the last pixel to the separator. Painting
// and click testing both use this rectangle, so they agree on where the arrow is.
QRect TabelHeader::ArrowRect(const QRect &section) const
{
    return QRect(section.right() - ArrowWidth, section.bottom() - LineHeight() + 1, ArrowWidth,
                 LineHeight());
}

void TabelHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    const TabelGrid &grid = m_model.Grid();
    painter->save();
    painter->fillRect(rect, palette().button());
    painter->setPen(palette().color(QPalette::Mid));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    const int line = LineHeight();
    const bool right = static_cast<std::size_t>(logicalIndex) < grid.RightAligned.size() &&
                       grid.RightAligned[static_cast<std::size_t>(logicalIndex)];
    // A merge is a first column and a count: {3, 2} covers columns 3 and 4.
    const auto merged = [&grid](int col) {
        return std::any_of(grid.Merges.begin(), grid.Merges.end(), [col](const auto &m) {
            return col >= m.first && col < m.first + m.second;
        });
    };
    painter->setPen(palette().color(QPalette::ButtonText));
    for (std::int32_t row = 0; row < grid.VasteRijen; ++row) {
        const QRect cell(rect.left(), rect.top() + row * line, rect.width(), line);
        if (row > 0) {
            painter->setPen(palette().color(QPalette::Mid));
            painter->drawLine(cell.topLeft(), cell.topRight());
            painter->setPen(palette().color(QPalette::ButtonText));
        }
        if (row == grid.GroepRij && merged(logicalIndex)) {
            continue; // drawn over the whole group by paintEvent
        }
        // A text in the group row stays left even in a right-aligned column; the other header rows
        // follow the alignment of the cells.
        const Qt::Alignment align =
            Qt::AlignVCenter | (row != grid.GroepRij && right ? Qt::AlignRight : Qt::AlignLeft);
        painter->drawText(cell.adjusted(CellPadding, 0, -CellPadding, 0), align,
                          Q(grid.Cell(row, logicalIndex)));
    }
    if (m_filterButtons) {
        const QRect arrow = ArrowRect(rect);
        // The arrow turns blue when the column has a filter; columns past the end of Filters have
        // none.
        const bool active = static_cast<std::size_t>(logicalIndex) < grid.Filters.size() &&
                            !grid.Filters[static_cast<std::size_t>(logicalIndex)].empty();
        painter->setBrush(active ? QColor(0, 90, 200) : palette().color(QPalette::ButtonText));
        painter->setPen(Qt::NoPen);
        const QPoint c = arrow.center();
        painter->drawPolygon(QPolygon{QPoint(c.x() - 4, c.y() - 2), QPoint(c.x() + 4, c.y() - 2),
                                      QPoint(c.x(), c.y() + 3)});
    }
    painter->restore();
}

void TabelHeader::paintEvent(QPaintEvent *event)
{
    // The sections have to be painted first, since the merged groups are drawn over them and cover
    // the separators between their columns.
    QHeaderView::paintEvent(event);
    const TabelGrid &grid = m_model.Grid();
    if (grid.GroepRij < 0) {
        return;
    }
    QPainter painter(viewport());
    const int line = LineHeight();
    const int top = grid.GroepRij * line;
    for (const auto &[first, count] : grid.Merges) {
        int left = -1;
        int right = -1;
        for (int col = first; col < first + count; ++col) {
            // Hidden sections do not count. The frozen header hides every column after the fixed
            // ones, so of a group that runs on beyond them it takes in only the fixed part.
            if (isSectionHidden(col)) {
                continue;
            }
            const int x = sectionViewportPosition(col);
            left = left < 0 ? x : std::min(left, x);
            right = std::max(right, x + sectionSize(col));
        }
        if (left < 0) {
            continue;
        }
        const QRect cell(left, top, right - left, line);
        // The fill stops one pixel short at the right and the bottom, where the two separator
        // lines come.
        painter.fillRect(cell.adjusted(0, 0, -1, -1), palette().button());
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(cell.topRight(), cell.bottomRight());
        painter.drawLine(cell.bottomLeft(), cell.bottomRight());
        painter.setPen(palette().color(QPalette::ButtonText));
        // The text of a group is the one in its first column; the cells of its other columns are
        // not drawn in this row.
        painter.drawText(cell.adjusted(CellPadding, 0, -CellPadding, 0), Qt::AlignCenter,
                         Q(grid.Cell(grid.GroepRij, first)));
    }
}

void TabelHeader::mousePressEvent(QMouseEvent *event)
{
    m_pressPos = event->pos();
    QHeaderView::mousePressEvent(event);
}

void TabelHeader::mouseReleaseEvent(QMouseEvent *event)
{
    // Less than 3 pixels of movement, both directions added, counts as a click: 1 across and 1
    // down is a click, 2 across and 1 down a drag. The split cursor shows over a section border,
    // so a press there for resizing does not sort.
    const bool click = (event->pos() - m_pressPos).manhattanLength() < 3 &&
                       event->button() == Qt::LeftButton && cursor().shape() != Qt::SplitHCursor;
    QHeaderView::mouseReleaseEvent(event);
    if (!click) {
        return;
    }
    const int column = logicalIndexAt(event->pos());
    // Right of the last column there is no section.
    if (column < 0) {
        return;
    }
    const QRect section(sectionViewportPosition(column), 0, sectionSize(column), height());
    if (m_filterButtons && ArrowRect(section).contains(event->pos())) {
        emit FilterRequested(column, mapToGlobal(event->pos()));
    } else {
        emit SortRequested(column);
    }
}

// ---- the view with its frozen columns ----------------------------------------------------

TabelView::TabelView(TabelModel &model, QWidget *parent) : QTableView(parent), m_model(model)
{
    setObjectName(QStringLiteral("Grid"));
    setModel(&m_model);
    m_header = new TabelHeader(m_model, this);
    setHorizontalHeader(m_header);
    m_header->setSectionsMovable(true);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + CellPadding + 2);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);

    m_frozen = new QTableView(this);
    m_frozen->setObjectName(QStringLiteral("FrozenGrid"));
    m_frozen->setModel(&m_model);
    m_frozenHeader = new TabelHeader(m_model, m_frozen);
    m_frozen->setHorizontalHeader(m_frozenHeader);
    // Sharing the selection model makes one selection run across both views. It has to come after
    // setModel, which gives a view a new selection model of its own.
    m_frozen->setSelectionModel(selectionModel());
    m_frozen->verticalHeader()->hide();
    // Both views need the same row height, because their vertical scroll bars pass on plain values
    // and the rows would otherwise not line up.
    m_frozen->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    m_frozen->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_frozen->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_frozen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The keyboard focus stays with the main view, whose moveCursor takes the frozen columns into
    // account.
    m_frozen->setFocusPolicy(Qt::NoFocus);
    m_frozen->setFrameShape(QFrame::NoFrame);
    m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setWordWrap(false);
    m_frozen->setStyleSheet(QStringLiteral("QTableView { border: none; border-right: 1px solid "
                                           "palette(mid); }"));

    // Each scroll bar sets the other. This does not go round endlessly, because setting a value it
    // already has emits no signal.
    connect(m_frozen->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, m_frozen->verticalScrollBar(),
            &QAbstractSlider::setValue);
    // Widths are passed on in both directions, and this too ends as soon as the widths are equal.
    // A fixed column that changes width also changes the width of the whole frozen view, so that
    // is placed again.
    connect(m_header, &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (column < m_model.Grid().VasteKolommen) {
            m_frozen->setColumnWidth(column, size);
            PlaceFrozen();
        }
    });
    connect(m_frozenHeader, &QHeaderView::sectionResized, this,
            [this](int column, int, int size) { setColumnWidth(column, size); });
    // A reset can bring a grid with other fixed columns or rows, so the hidden columns, the header
    // heights and the place of the frozen view are worked out again each time.
    connect(&m_model, &QAbstractItemModel::modelReset, this, [this] { UpdateFrozen(); });
    // The frozen view's header reports its clicks as the main header does.
    connect(m_frozenHeader, &TabelHeader::SortRequested, m_header, &TabelHeader::SortRequested);
    connect(m_frozenHeader, &TabelHeader::FilterRequested, m_header, &TabelHeader::FilterRequested);
    connect(m_frozen, &QAbstractItemView::doubleClicked, this, &QAbstractItemView::doubleClicked);
    // A click on a frozen cell sorts by its column, as a click on a header does.
    connect(m_frozen, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index.isValid()) {
            emit m_header->SortRequested(index.column());
        }
    });
    // A column dragged to another place moves in the grid itself, so that the texts and the
    // export follow the grid as it is shown.
    connect(m_header, &QHeaderView::sectionMoved, this, [this](int, int from, int to) {
        // The header's own move is undone, so that shown order and column index stay the same and
        // from and to can be used as grid columns. With the signals on, the move back would enter
        // this handler again.
        m_header->blockSignals(true);
        m_header->moveSection(to, from);
        m_header->blockSignals(false);
        // The widths are read while the columns still have their old order, then shifted as the
        // columns are: {50, 80, 30} with a move from 0 to 2 loses the 50, leaving {80, 30}, and
        // gets it back at the end as {80, 30, 50}.
        std::vector<std::int32_t> widths = ColumnWidths();
        MoveTabelColumn(m_model.Grid(), from, to);
        const std::int32_t width = widths[static_cast<std::size_t>(from)];
        widths.erase(widths.begin() + from);
        widths.insert(widths.begin() + to, width);
        // The widths are set after the reset, when the columns have their new order. The reset
        // already ran UpdateFrozen with the old widths, hence the call after the loop.
        m_model.Refresh();
        for (std::size_t col = 0; col < widths.size(); ++col) {
            setColumnWidth(static_cast<int>(col), widths[col]);
        }
        UpdateFrozen();
    });
}

void TabelView::UpdateFrozen()
{
    const std::int32_t frozen = m_model.Grid().VasteKolommen;
    const int columns = m_model.columnCount();
    for (int col = 0; col < columns; ++col) {
        // Sets the state of every column, shown as well as hidden, since the number of fixed
        // columns may have changed since the last call.
        m_frozen->setColumnHidden(col, col >= frozen);
        if (col < frozen) {
            m_frozen->setColumnWidth(col, columnWidth(col));
        }
    }
    m_frozen->setVisible(frozen > 0 && columns > 0);
    // Both headers get the same height, so that the first rows of the two views start at the same
    // place.
    m_header->setFixedHeight(m_header->HeaderHeight());
    m_frozenHeader->setFixedHeight(m_header->HeaderHeight());
    PlaceFrozen();
}

int TabelView::FrozenWidth() const
{
    int width = 0;
    // The number of fixed columns may be larger than the number of columns, as in an empty grid,
    // so the smaller of the two is the bound.
    for (int col = 0; col < std::min(m_model.Grid().VasteKolommen, m_model.columnCount()); ++col) {
        width += columnWidth(col);
    }
    return width;
}

void TabelView::PlaceFrozen()
{
    // The frozen view is a child of the table itself and not of its viewport, so it starts inside
    // the frame and covers header and rows but not the horizontal scroll bar. The extra pixel is
    // for the border line at its right.
    m_frozen->setGeometry(frameWidth(), frameWidth(), FrozenWidth() + 1,
                          viewport()->height() + horizontalHeader()->height());
    m_frozen->raise();
}

namespace {

// The width of texts in a font: plain ASCII texts by adding up the advances of their characters
// (quick for the many cells of a large table), other texts by the font itself.
class TextWidths {
public:
    // Measures the printable ASCII characters, 32 to 126, once; Width then only adds numbers.
    explicit TextWidths(const QFont &font) : m_metrics(font)
    {
        for (int c = 32; c < 127; ++c) {
            m_ascii[static_cast<std::size_t>(c)] = m_metrics.horizontalAdvance(QChar(c));
        }
    }
    int Width(const std::string &text) const
    {
        double width = 0.0;
        for (const char c : text) {
            // A char may be signed, and a byte from 128 up would then be a negative index; as
            // unsigned it fails the range test instead. One such byte, or a control character,
            // drops the sum so far and has the font measure the whole text.
            const auto u = static_cast<unsigned char>(c);
            if (u < 32 || u >= 127) {
                return static_cast<int>(std::ceil(m_metrics.horizontalAdvance(Q(text))));
            }
            width += m_ascii[u];
        }
        // Rounded up, so that 40.2 becomes 41 and the last pixel is not lost.
        return static_cast<int>(std::ceil(width));
    }

private:
    QFontMetricsF m_metrics;
    std::array<double, 128> m_ascii{};
};

} // namespace

// Goes through every row of the grid, hidden ones included, so the widths do not depend on which
// rows are hidden at the moment. Fixed rows are measured in the header's bold font, the others in
// that of the cells.
void TabelView::FitColumns()
{
    const TabelGrid &grid = m_model.Grid();
    const TextWidths cell(font());
    const TextWidths header(m_header->font());
    const int columns = grid.Columns();
    std::vector<int> widths(static_cast<std::size_t>(columns), 0);
    for (std::int32_t row = 0; row < grid.RowCount(); ++row) {
        const bool head = row < grid.VasteRijen;
        for (int col = 0; col < columns; ++col) {
            if (row == grid.GroepRij &&
                std::any_of(grid.Merges.begin(), grid.Merges.end(), [col](const auto &m) {
                    return col >= m.first && col < m.first + m.second;
                })) {
                continue; // a merged group spreads over its columns
            }
            const std::string &text = grid.Cell(row, col);
            if (text.empty()) {
                continue;
            }
            const int w = (head ? header : cell).Width(text);
            widths[static_cast<std::size_t>(col)] =
                std::max(widths[static_cast<std::size_t>(col)], w);
        }
    }
    const int arrow = m_header->FilterButtons() ? ArrowWidth : 0;
    for (int col = 0; col < columns; ++col) {
        // A widest text of 52 pixels gives 52 + 8 + 10 = 70, and 84 with filter arrows. A column
        // without any text still gets 18, or 32 with arrows.
        setColumnWidth(col, widths[static_cast<std::size_t>(col)] + 2 * CellPadding + ColumnRoom +
                                arrow);
    }
    UpdateFrozen();
}

std::vector<std::int32_t> TabelView::ColumnWidths() const
{
    std::vector<std::int32_t> widths;
    for (int col = 0; col < m_model.columnCount(); ++col) {
        widths.push_back(columnWidth(col));
    }
    return widths;
}

void TabelView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    PlaceFrozen();
}

// The base class calls this when the layout of header, viewport and scroll bars changes, which can
// change the height the frozen view has to cover. It can also happen while the constructor is
// still setting up the main table, hence the null test.
void TabelView::updateGeometries()
{
    QTableView::updateGeometries();
    if (m_frozen != nullptr) {
        PlaceFrozen();
    }
}

QModelIndex TabelView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = QTableView::moveCursor(cursorAction, modifiers);
    // Keep the current cell out from under the frozen columns when moving left.
    const int frozen = FrozenWidth();
    // Scrolls back by the part of the cell that lies under the frozen columns. With the scroll bar
    // at 200, the cell's left side at 70 and 100 pixels frozen, the new value is 200 + 70 - 100 =
    // 170, which puts the cell at 100, just beside them.
    if (cursorAction == MoveLeft && current.column() >= m_model.Grid().VasteKolommen &&
        visualRect(current).topLeft().x() < frozen) {
        const int value =
            horizontalScrollBar()->value() + visualRect(current).topLeft().x() - frozen;
        horizontalScrollBar()->setValue(value);
    }
    return current;
}

void TabelView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    // The frozen view already shows the fixed columns, so an index there must not pull the main
    // table back to its left edge.
    if (index.column() >= m_model.Grid().VasteKolommen) {
        QTableView::scrollTo(index, hint);
    }
}

} // namespace kelvo
