#pragma once

// The value grid of the load profile and growth editors: a table view on a WaardenRaster with
// the headers above, the row labels at the left (a row edited since filling shown in bold) and
// the label column's header in the corner. Cells are edited in place and take only the
// characters of a number (other keys beep); Tab moves on. Its menu copies all, copies the
// selection and pastes at the current cell; an editor can add its own items.

#include "dialoglogic/waardenraster.h"

#include <functional>

#include <QAbstractTableModel>
#include <QTableView>

class QMenu;

namespace kelvo {

class WaardenRasterModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit WaardenRasterModel(QObject *parent = nullptr);

    WaardenRaster &Raster() { return m_raster; }
    const WaardenRaster &Raster() const { return m_raster; }
    void SetRaster(WaardenRaster raster);
    // Tells the views that the grid changed (after an operation on Raster()).
    void Refresh();
    // Which cells take typing (all when unset).
    void SetEditable(std::function<bool(int, int)> editable) { m_editable = std::move(editable); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    // A cell was edited.
    void CellEdited();

private:
    WaardenRaster m_raster;
    std::function<bool(int, int)> m_editable;
};

class WaardenGrid : public QTableView {
    Q_OBJECT
public:
    explicit WaardenGrid(QWidget *parent = nullptr);

    WaardenRasterModel &Model() { return m_model; }
    void SetRaster(WaardenRaster raster);
    // The selected block (the current cell when nothing is selected).
    RasterBlok Selection() const;
    // The grid's menu, to which an editor may add items.
    QMenu &Menu() { return *m_menu; }

    void CopyAll() const;
    void CopySelection() const;
    // The clipboard's text pasted at the current cell (the top left of the selection).
    void Paste();
    // Makes the cell current and gives the grid the focus.
    void FocusCell(int row, int column);

signals:
    // The texts changed by an edit or a paste.
    void Changed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ShowMenu(const QPoint &pos);
    void Retranslate();

    WaardenRasterModel m_model;
    QMenu *m_menu = nullptr;
    QAction *m_copyAll = nullptr;
    QAction *m_copy = nullptr;
    QAction *m_paste = nullptr;

protected:
    void changeEvent(QEvent *event) override;
};

} // namespace kelvo
