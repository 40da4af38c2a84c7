/*
 * Shows a table of changes whose rows are pointers into changes_. setChanges replaces the vector
 * and inserts a pointer to each element, and the cell texts and the sort order are read back
 * through those pointers.
 */
#include "views/changes_list.h"

#include <functional>

bool CFLChangesLst::Init()
{
    DeleteAllColumns();
    // Wide enough for a market's "base/good" key and its two names.
    constexpr int kWidths[] = {70, 250, 240, 90, 170, 170};
    // kWidths is indexed by title, so a column added to changeColumns needs a width here too.
    const std::vector<std::string> titles = changeColumns();
    for (std::size_t column = 0; column < titles.size(); ++column)
        InsertColumn(titles[column], Align::Left, kWidths[column]);
    return true;
}

bool CFLChangesLst::GetColumnText(int column, const void* row, std::string& text)
{
    const std::vector<std::string>& cells = static_cast<const ChangeRow*>(row)->cells;
    // A column the row has no cell for gives an empty text.
    text = column >= 0 && static_cast<std::size_t>(column) < cells.size() ? cells[column] : std::string();
    return true;
}

int CFLChangesLst::Compare(const void* a, const void* b)
{
    const auto* first = static_cast<const ChangeRow*>(a);
    const auto* second = static_cast<const ChangeRow*>(b);
    const auto column = static_cast<std::size_t>(sortColumn());
    if (column < first->cells.size() && column < second->cells.size()) {
        const int order = first->cells[column].compare(second->cells[column]);
        // Descending order flips the sign: "a" against "b" compares below 0, which differs from
        // false, so the result is 1 and "a" goes after "b".
        if (order != 0)
            return (order < 0) == sortAscending() ? -1 : 1;
    }
    // The rows live in one vector in the table's order: their addresses keep it.
    return std::less<>()(first, second) ? -1 : std::less<>()(second, first) ? 1
                                                                            : 0;
}

void CFLChangesLst::setChanges(std::vector<ChangeRow> changes)
{
    // The rows point into the old vector, so they go before its elements are destroyed.
    DeleteAllItems();
    changes_ = std::move(changes);
    reserveRows(changes_.size());
    for (const ChangeRow& change : changes_)
        insertRowAlways(&change);
    SortItems();
}
