/*
 * Presents a list control to Qt as a flat, read-only table. Nothing is copied: counts, texts,
 * titles and alignments are read from the list at each request, so the list must outlive the model
 * and may change its rows only inside a reset or through columnClicked. That method lets the list
 * sort itself, then moves Qt's persistent indexes to the rows where their records ended up.
 */
#include "browser/list_model.h"

#include "views/list_ctrl.h"

#include <unordered_map>

CListModel::CListModel(CFLListCtrl& list, QObject* parent) : QAbstractTableModel(parent), list_(list) {}

const void* CListModel::record(int row) const
{
    return row >= 0 && static_cast<std::size_t>(row) < list_.rowCount() ? list_.rowData(row) : nullptr;
}

int CListModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat, so a valid parent, which is a cell, has no rows beneath it.
    return parent.isValid() ? 0 : static_cast<int>(list_.rowCount());
}

int CListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : list_.columnCount();
}

namespace {

Qt::Alignment alignmentOf(Align align)
{
    switch (align) {
    case Align::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case Align::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case Align::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

} // namespace

QVariant CListModel::data(const QModelIndex& index, int role) const
{
    // This also rejects rows and columns out of range, so the list calls below need no checks of
    // their own.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case Qt::DisplayRole: return QString::fromStdString(list_.cellText(index.row(), index.column()));
    case Qt::TextAlignmentRole: return QVariant::fromValue(alignmentOf(list_.columns()[index.column()].align));
    case RecordRole: return QVariant::fromValue(const_cast<void*>(list_.rowData(index.row())));
    default: return {};
    }
}

QVariant CListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= list_.columnCount())
        return {};
    const ListColumn& column = list_.columns()[section];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: return QString::fromStdString(column.title); // a narrowed column still names itself
    case Qt::TextAlignmentRole: return QVariant::fromValue(alignmentOf(column.align));
    default: return {};
    }
}

void CListModel::columnClicked(int column)
{
    if (column < 0 || column >= list_.columnCount())
        return;
    // The signal goes out before the persistent indexes are read, because a proxy or view may
    // create its own in answer to it. Their records are collected before the sort, while the row
    // numbers still point at them.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<const void*> records;
    records.reserve(before.size());
    for (const QModelIndex& index : before)
        records.push_back(list_.rowData(index.row()));

    list_.OnColumnClick(column);

    // Record pointers identify rows across the sort: an index on row 5 whose record moves to row 2
    // becomes row 2, same column. The sort must keep every record, since at() throws for one that
    // is gone.
    std::unordered_map<const void*, int> rowOf;
    rowOf.reserve(list_.rowCount());
    for (std::size_t row = 0; row < list_.rowCount(); ++row)
        rowOf.emplace(list_.rowData(row), static_cast<int>(row));
    QModelIndexList after;
    after.reserve(before.size());
    for (int i = 0; i < before.size(); ++i)
        after.push_back(index(rowOf.at(records[i]), before[i].column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
