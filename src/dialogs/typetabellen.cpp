#include "dialogs/typetabellen.h"

#include "base/vertaal.h"
#include "typelib/typeutil.h"

namespace kelvo {

namespace {

// Columns of numbers, right-aligned: Unom, the counts and the sizes.
bool IsGetalKolom(int kolom)
{
    return kolom == 1 || kolom == 2 || (kolom >= 18 && kolom <= 46);
}

} // namespace

KabeltypeTabelModel::KabeltypeTabelModel(QObject *parent) : QAbstractTableModel(parent) {}

void KabeltypeTabelModel::SetTypes(const std::vector<const TKabeltype *> *typen,
                                   const TGelezenTypen &gelezen)
{
    beginResetModel();
    m_typen = typen;
    m_bron = std::make_unique<BronIndex>(gelezen);
    endResetModel();
}

void KabeltypeTabelModel::Refresh()
{
    beginResetModel();
    endResetModel();
}

int KabeltypeTabelModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || m_typen == nullptr ? 0 : static_cast<int>(m_typen->size());
}

int KabeltypeTabelModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : KabeltypeKolomCount;
}

QVariant KabeltypeTabelModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || m_typen == nullptr || index.row() >= rowCount()) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        const TKabeltype *type = (*m_typen)[static_cast<std::size_t>(index.row())];
        return QString::fromStdString(KabeltypeCel(*type, index.column(), *m_bron));
    }
    if (role == Qt::TextAlignmentRole && IsGetalKolom(index.column())) {
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

QVariant KabeltypeTabelModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= KabeltypeKolomCount) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return QString::fromStdString(
        vertaal("TTypeViewForm", KabeltypeKolommen()[static_cast<std::size_t>(section)]));
}

PatroonTypeTabelModel::PatroonTypeTabelModel(QObject *parent) : QAbstractTableModel(parent) {}

void PatroonTypeTabelModel::SetTypes(const std::vector<const TPatroonType *> *typen)
{
    beginResetModel();
    m_typen = typen;
    endResetModel();
}

void PatroonTypeTabelModel::Refresh()
{
    beginResetModel();
    endResetModel();
}

int PatroonTypeTabelModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || m_typen == nullptr ? 0 : static_cast<int>(m_typen->size());
}

int PatroonTypeTabelModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : PatroonTypeKolomCount;
}

QVariant PatroonTypeTabelModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || m_typen == nullptr || index.row() >= rowCount()) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        const TPatroonType *type = (*m_typen)[static_cast<std::size_t>(index.row())];
        return QString::fromStdString(PatroonTypeCel(*type, index.column()));
    }
    if (role == Qt::TextAlignmentRole && index.column() > 0) {
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

QVariant PatroonTypeTabelModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= PatroonTypeKolomCount) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return QString::fromStdString(PatroonTypeKolom(section));
}

} // namespace kelvo
