/*
 * Shows the install check's rows, held in rows_ and listed by pointer. setRows replaces them,
 * counts the errors and sorts; Compare reads line numbers directly and takes the other columns'
 * texts from GetColumnText.
 */
#include "views/check_list.h"

#include <algorithm>
#include <functional>

bool CFLCheckLst::Init()
{
    DeleteAllColumns();
    constexpr int kWidths[] = {60, 260, 50, 100, 110, 170, 520};
    const std::vector<std::string>& titles = checkColumns();
    // kWidths needs an entry for each title of checkColumns, in the same order as the Column enum.
    for (std::size_t column = 0; column < titles.size(); ++column)
        InsertColumn(titles[column], column == LineColumn ? Align::Right : Align::Left, kWidths[column]);
    return true;
}

bool CFLCheckLst::GetColumnText(int column, const void* item, std::string& text)
{
    const auto& row = *static_cast<const CheckRow*>(item);
    switch (static_cast<Column>(column)) {
    case SeverityColumn: text = severityName(row.severity); break;
    case FileColumn: text = row.file; break;
    case LineColumn: text = std::to_string(row.line); break;
    case SectionColumn: text = row.section; break;
    case KeyColumn: text = row.key; break;
    case NicknameColumn: text = row.nickname; break;
    case ProblemColumn: text = row.problem; break;
    }
    return true;
}

int CFLCheckLst::Compare(const void* a, const void* b)
{
    const auto* first = static_cast<const CheckRow*>(a);
    const auto* second = static_cast<const CheckRow*>(b);
    int order = 0;
    if (sortColumn() == LineColumn) {
        order = first->line < second->line ? -1 : first->line > second->line ? 1
                                                                             : 0;
    } else {
        std::string textA, textB;
        GetColumnText(sortColumn(), first, textA);
        GetColumnText(sortColumn(), second, textB);
        order = textA.compare(textB);
    }
    // The direction applies only to rows that differ. Ties fall through to the address order,
    // which ignores it.
    if (order != 0)
        return (order < 0) == sortAscending() ? -1 : 1;
    // The rows live in one vector in the report's order: their addresses keep it.
    return std::less<>()(first, second) ? -1 : std::less<>()(second, first) ? 1
                                                                            : 0;
}

void CFLCheckLst::setRows(std::vector<CheckRow> rows)
{
    // The list's pointers lead into rows_, so they are dropped before the vector is replaced.
    DeleteAllItems();
    rows_ = std::move(rows);
    // Counted from rows_, since the parameter has been moved from. warnings() is the remainder, so
    // a row of any severity but Error counts there.
    errors_ = static_cast<std::size_t>(std::count_if(rows_.begin(), rows_.end(), [](const CheckRow& row) {
        return row.severity == Severity::Error;
    }));
    // From here rows_ must not grow or be reordered, or the inserted pointers would no longer
    // match their rows.
    reserveRows(rows_.size());
    for (const CheckRow& row : rows_)
        insertRowAlways(&row);
    SortItems();
}
