#pragma once

// The two tables of the type viewer as Qt models over the viewer's lists of types: one row per
// cable type with its 50 columns, one row per profile type with its name, kind and up to 250
// values. The models own nothing: the viewer resets them before the types they show can go.

#include "dialoglogic/typeviewer.h"

#include <memory>
#include <vector>

#include <QAbstractTableModel>

namespace kelvo {

// A read-only table of texts: rows and columns, the cell texts, the captions and which columns
// hold numbers (right-aligned) come from the subclass.
class TypeTabelModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Shows the list again after it was sorted or emptied.
    void Refresh();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

protected:
    virtual int Rows() const = 0;
    virtual int Columns() const = 0;
    virtual std::string Cel(int row, int column) const = 0;
    virtual std::string Kop(int column) const = 0;
    virtual bool IsGetal(int column) const = 0;
};

class KabeltypeTabelModel : public TypeTabelModel {
    Q_OBJECT
public:
    using TypeTabelModel::TypeTabelModel;

    // The types shown from now on (null: none), with the workbooks they may come from.
    void SetTypes(const std::vector<const TKabeltype *> *typen, const TGelezenTypen &gelezen);

protected:
    int Rows() const override;
    int Columns() const override { return KabeltypeKolomCount; }
    std::string Cel(int row, int column) const override;
    std::string Kop(int column) const override;
    bool IsGetal(int column) const override;

private:
    const std::vector<const TKabeltype *> *m_typen = nullptr;
    std::unique_ptr<BronIndex> m_bron;
};

class PatroonTypeTabelModel : public TypeTabelModel {
    Q_OBJECT
public:
    using TypeTabelModel::TypeTabelModel;

    void SetTypes(const std::vector<const TPatroonType *> *typen);

protected:
    int Rows() const override;
    int Columns() const override { return PatroonTypeKolomCount; }
    std::string Cel(int row, int column) const override;
    std::string Kop(int column) const override { return PatroonTypeKolom(column); }
    bool IsGetal(int column) const override { return column > 0; }

private:
    const std::vector<const TPatroonType *> *m_typen = nullptr;
};

} // namespace kelvo
