#include "dialogs/typetabellen.h"

#include "base/vertaal.h"
#include "typelib/typeutil.h"

namespace kelvo {

void TypeTabelModel::Refresh()
{
    beginResetModel();
    endResetModel();
}

int TypeTabelModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Rows();
}

int TypeTabelModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Columns();
}

QVariant TypeTabelModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= Rows() || index.column() >= Columns()) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return QString::fromStdString(Cel(index.row(), index.column()));
    }
    if (role == Qt::TextAlignmentRole && IsGetal(index.column())) {
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

QVariant TypeTabelModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= Columns()) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return QString::fromStdString(Kop(section));
}

void KabeltypeTabelModel::SetTypes(const std::vector<const TKabeltype *> *typen,
                                   const TGelezenTypen &gelezen)
{
    beginResetModel();
    m_typen = typen;
    m_bron = std::make_unique<BronIndex>(gelezen);
    endResetModel();
}

int KabeltypeTabelModel::Rows() const
{
    return m_typen == nullptr ? 0 : static_cast<int>(m_typen->size());
}

std::string KabeltypeTabelModel::Cel(int row, int column) const
{
    return KabeltypeCel(*(*m_typen)[static_cast<std::size_t>(row)], column, *m_bron);
}

std::string KabeltypeTabelModel::Kop(int column) const
{
    return vertaal("TTypeViewForm", KabeltypeKolommen()[static_cast<std::size_t>(column)]);
}

bool KabeltypeTabelModel::IsGetal(int column) const
{
    // Unom, the counts and the sizes.
    return column == 1 || column == 2 || (column >= 18 && column <= 46);
}

void PatroonTypeTabelModel::SetTypes(const std::vector<const TPatroonType *> *typen)
{
    beginResetModel();
    m_typen = typen;
    endResetModel();
}

int PatroonTypeTabelModel::Rows() const
{
    return m_typen == nullptr ? 0 : static_cast<int>(m_typen->size());
}

std::string PatroonTypeTabelModel::Cel(int row, int column) const
{
    return PatroonTypeCel(*(*m_typen)[static_cast<std::size_t>(row)], column);
}

} // namespace kelvo
