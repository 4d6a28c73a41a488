#pragma once

// The two tables of the type viewer as Qt models over the viewer's lists of types: one row per
// cable type with its 50 columns, one row per profile type with its name, kind and up to 250
// values. The models own nothing: the viewer resets them before the types they show can go.

#include "dialoglogic/typeviewer.h"

#include <memory>
#include <vector>

#include <QAbstractTableModel>

namespace kelvo {

class KabeltypeTabelModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit KabeltypeTabelModel(QObject *parent = nullptr);

    // The types shown from now on (null: none), with the workbooks they may come from.
    void SetTypes(const std::vector<const TKabeltype *> *typen, const TGelezenTypen &gelezen);
    // Shows the list again after it was sorted or emptied.
    void Refresh();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const std::vector<const TKabeltype *> *m_typen = nullptr;
    std::unique_ptr<BronIndex> m_bron;
};

class PatroonTypeTabelModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit PatroonTypeTabelModel(QObject *parent = nullptr);

    void SetTypes(const std::vector<const TPatroonType *> *typen);
    void Refresh();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const std::vector<const TPatroonType *> *m_typen = nullptr;
};

} // namespace kelvo
