/*
 * Shared row handling for the item lists: it filters rows on insertion, sorts them and fetches
 * cell texts, while the virtual GetColumnText and Compare decide what a cell says and which row
 * comes first.
 */
#include "views/list_ctrl.h"

#include <algorithm>

std::string CFLListCtrl::cellText(std::size_t row, int column)
{
    std::string text;
    GetColumnText(column, rows_[row], text);
    return text;
}

void CFLListCtrl::setSortOrder(int column, bool ascending)
{
    sortColumn_ = column;
    sortAscending_ = ascending;
}

void CFLListCtrl::OnColumnClick(int column)
{
    if (column != sortColumn_) {
        sortColumn_ = column;
        sortAscending_ = true;
    } else {
        sortAscending_ = !sortAscending_;
    }
    SortItems();
}

void CFLListCtrl::sortRows(std::vector<const void*>& rows)
{
    // Compare already accounts for the direction, so rows that tie keep their order when
    // descending too.
    std::stable_sort(rows.begin(), rows.end(), [this](const void* a, const void* b) { return Compare(a, b) < 0; });
}

void CFLListCtrl::InsertColumn(std::string title, Align align, int width)
{
    columns_.push_back({std::move(title), align, width});
}

void CFLListCtrl::insertRow(const void* row)
{
    // The name is looked up only when rows without one are left out.
    if (!showBlank_) {
        scratch_.clear();
        if (!GetColumnText(NameColumn, row, scratch_))
            return;
    }
    rows_.push_back(row);
}
