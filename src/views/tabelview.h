#pragma once

// The grid of the table window: a table view on our own model over a TabelGrid, whose header
// shows the group, name and unit rows (equal groups of neighbouring columns in one cell) and
// whose frozen columns stay in view while the rest scrolls.

#include "reports/tabel.h"

#include <functional>
#include <vector>

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QTableView>

namespace kelvo {

// The data rows of the grid that no filter hides, as the table view shows them.
class TabelModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TabelModel(QObject *parent = nullptr);

    TabelGrid &Grid() { return m_grid; }
    const TabelGrid &Grid() const { return m_grid; }
    // Takes a new grid.
    void SetGrid(TabelGrid grid);
    // Tells the views that the grid changed (after an operation on Grid()).
    void Refresh();
    // The grid row of a view row, and back (-1 for none).
    std::int32_t GridRow(int viewRow) const;
    int ViewRow(std::int32_t gridRow) const;
    TZelmarObject *RowObject(int viewRow) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void MapRows();

    TabelGrid m_grid;
    std::vector<std::int32_t> m_rows; // grid rows shown
};

// The horizontal header: one line per header row of the grid, groups merged, an arrow to open a
// column's filter list while filtering is on.
class TabelHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit TabelHeader(TabelModel &model, QWidget *parent = nullptr);

    void SetFilterButtons(bool on);
    bool FilterButtons() const { return m_filterButtons; }
    // The height that shows every header row (a single line when the grid has none).
    int HeaderHeight() const;
    QSize sizeHint() const override;

signals:
    // A section was clicked beside its filter arrow (sort), or on it (filter).
    void SortRequested(int column);
    void FilterRequested(int column, QPoint globalPos);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    int LineHeight() const;
    QRect ArrowRect(const QRect &section) const;

    TabelModel &m_model;
    bool m_filterButtons = false;
    QPoint m_pressPos;
};

// The table view with its frozen columns in a second view laid over its left edge.
class TabelView : public QTableView {
    Q_OBJECT
public:
    explicit TabelView(TabelModel &model, QWidget *parent = nullptr);

    TabelModel &Model() { return m_model; }
    TabelHeader *Header() const { return m_header; }
    QTableView *FrozenView() const { return m_frozen; }
    // Shows the frozen columns of the grid (after the grid or the columns changed).
    void UpdateFrozen();
    // Every column as wide as its widest text plus 10 pixels, header rows included.
    void FitColumns();
    // The widths of the columns in pixels, in column order.
    std::vector<std::int32_t> ColumnWidths() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    void updateGeometries() override;

private:
    void PlaceFrozen();
    int FrozenWidth() const;

    TabelModel &m_model;
    TabelHeader *m_header = nullptr;
    QTableView *m_frozen = nullptr;
    TabelHeader *m_frozenHeader = nullptr;
};

} // namespace kelvo
