#pragma once

// A list of object rows as the selection windows show it: a table view on our own model over
// ObjectRij rows, read-only, whole rows, several rows at a time, the selection visible also
// without the focus, "Alles selecteren" (Ctrl+A) in its context menu, and, when asked, sorted on
// a header click as the generic chooser sorts. A double click on a row is reported.

#include "dialoglogic/objectlijsten.h"

#include <QAbstractTableModel>
#include <QGuiApplication>
#include <QStringList>
#include <QTableView>

class QAction;
class QMenu;

namespace kelvo {

// The hourglass for as long as it lives.
class WachtCursor {
public:
    WachtCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WachtCursor() { QGuiApplication::restoreOverrideCursor(); }
    WachtCursor(const WachtCursor &) = delete;
    WachtCursor &operator=(const WachtCursor &) = delete;
};

class ObjectRijenModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ObjectRijenModel(QObject *parent = nullptr);

    void SetKoppen(const QStringList &koppen);
    // Takes new rows (unsorted as given).
    void SetRijen(std::vector<ObjectRij> rijen);
    std::vector<ObjectRij> &Rijen() { return rijen_; }
    const std::vector<ObjectRij> &Rijen() const { return rijen_; }
    // Sorts the rows by the order and tells the views.
    void Sorteer(std::int32_t sorting);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList koppen_;
    std::vector<ObjectRij> rijen_;
};

class ObjectRijenView : public QTableView {
    Q_OBJECT
public:
    explicit ObjectRijenView(QWidget *parent = nullptr);

    ObjectRijenModel &Model() { return model_; }
    // Column captions and widths in pixels.
    void SetKolommen(const QStringList &koppen, const std::vector<int> &breedtes);
    // Takes new rows, none chosen, unsorted.
    void SetRijen(std::vector<ObjectRij> rijen);
    // A header click sorts (0 none, 2k + 1 ascending and 2k + 2 descending on column k).
    void SetSorteerbaar(bool sorteerbaar) { sorteerbaar_ = sorteerbaar; }
    std::int32_t Sortering() const { return sorting_; }
    // The rows the user has chosen, written into the rows' gekozen flags.
    std::vector<ObjectRij> &GekozenRijen();
    // Every row chosen.
    void AllesSelecteren();
    QAction *SelectAllAction() const { return selectAll_; }
    void Retranslate();

    // A click on the header of the column, as the user makes it.
    void KolomKlik(int kolom);

signals:
    void Dubbelklik();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void ToonGekozen();

    ObjectRijenModel model_;
    QMenu *menu_ = nullptr;
    QAction *selectAll_ = nullptr;
    bool sorteerbaar_ = false;
    std::int32_t sorting_ = 0;
};

} // namespace kelvo
