/*
 * Hides the rows of a source model in which no cell contains the search text. setText folds the
 * text and runs the filter again, and filterAcceptsRow looks for it in a per-row cache, which it
 * builds on the first call that has a text to find. The cache outlives a change of text and is
 * dropped when the source resets, reorders, inserts or removes rows.
 */
#include "browser/list_filter.h"

#include "platform/case_fold.h"

CListFilter::CListFilter(QObject* parent) : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(false); // the list sorts itself; the proxy never reorders
    // The "about to" signals come before the change, so the cache is empty by the time the proxy
    // filters the new rows; a kept one would judge a row by the cells of another.
    connect(this, &QAbstractProxyModel::sourceModelChanged, this, [this] {
        forgetRows();
        if (QAbstractItemModel* source = sourceModel()) {
            connect(source, &QAbstractItemModel::modelAboutToBeReset, this, &CListFilter::forgetRows);
            connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this, &CListFilter::forgetRows);
            connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this, &CListFilter::forgetRows);
            connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this, &CListFilter::forgetRows);
        }
    });
}

void CListFilter::setText(const QString& text)
{
    const std::string folded = platform::foldCase(text.toStdString());
    // Typing "ABC" over "abc" folds to the same text and filters nothing again.
    if (folded == text_)
        return;
    text_ = folded;
    invalidateRowsFilter();
}

bool CListFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (text_.empty())
        return true;
    const QAbstractItemModel* source = sourceModel();
    if (rows_.empty()) {
        const int rows = source->rowCount(sourceParent);
        const int columns = source->columnCount(sourceParent);
        rows_.resize(rows);
        for (int row = 0; row < rows; ++row) {
            QString cells;
            for (int column = 0; column < columns; ++column) {
                if (column)
                    cells += QChar(0x1F); // no typed text spans two cells
                cells += source->index(row, column, sourceParent).data().toString();
            }
            rows_[row] = platform::foldCase(cells.toStdString());
        }
    }
    return sourceRow < static_cast<int>(rows_.size()) && rows_[sourceRow].find(text_) != std::string::npos;
}
