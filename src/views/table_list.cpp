/*
 * Supplies the columns and the sort order of lists that are described by a constant table. Init
 * inserts the table's columns, then the extras if they are on, and columnDef later maps a column
 * position back to its definition. Compare orders one pair of rows and sortRows a whole list; both
 * go through compareText and compareNumber, so a change to the order belongs in those two.
 */
#include "views/table_list.h"

#include <algorithm>
#include <cmath>

// The spans do not own their definitions, so both tables must outlive the list. The context is
// stored as a string, "CFLShipLst::Init" for example, because Init passes on a pointer to its
// characters.
CFLTableLst::CFLTableLst(CGameData& store, INameSource& names, std::span<const ColumnDef> table,
                         const char* className, std::span<const ColumnDef> extras)
    : store_(store), names_(names), table_(table), extras_(extras), initContext_(std::string(className) + "::Init")
{
}

bool CFLTableLst::Init()
{
    return guarded(initContext_.c_str(), [&] {
        // Clearing first lets Init run again, with extra columns on or off, without doubling the
        // columns.
        DeleteAllColumns();
        for (const ColumnDef& c : table_)
            InsertColumn(c.title, c.align, c.width);
        if (extraColumns())
            for (const ColumnDef& c : extras_)
                InsertColumn(c.title, c.align, c.width);
    });
}

const ColumnDef* CFLTableLst::columnDef(int column) const
{
    if (column < 0 || column >= columnCount())
        return nullptr;
    const auto index = static_cast<std::size_t>(column);
    // Extras are numbered on from the table: with 17 table columns, column 18 is extras_[1].
    return index < table_.size() ? &table_[index] : &extras_[index - table_.size()];
}

bool CFLTableLst::isNumericColumn(int column) const
{
    const ColumnDef* c = columnDef(column);
    return c && c->sort != SortKind::Text;
}

bool CFLTableLst::isMinutesColumn(int column) const
{
    const ColumnDef* c = columnDef(column);
    return c && c->minutes;
}

namespace {

// Gives -1, 0 or 1; a NaN fails both tests and counts as 0.
int sign(double value) { return (value > 0) - (value < 0); }

// How two sort keys of a column compare: negative when a comes first.
int compareText(const std::string& a, const std::string& b) { return a.compare(b); }
int compareNumber(const ColumnDef& c, double a, double b)
{
    // With a scale of 100, 1.234 against 1.239 gives about -0.5, which truncates to 0 and ties,
    // while 1.23 against 1.25 gives about -2 and sorts first.
    return c.sort == SortKind::Float ? sign(std::trunc((a - b) * c.scale)) : sign(a - b);
}

} // namespace

int CFLTableLst::Compare(const void* a, const void* b)
{
    const int column = sortColumn();
    const ColumnDef* def = columnDef(column);
    if (!def)
        return 0;
    // Descending order swaps the rows instead of negating the result, so the branches below handle
    // one direction.
    if (!sortAscending())
        std::swap(a, b);
    const ColumnDef& c = *def;
    switch (c.sort) {
    case SortKind::Text:
        // The two members keep their capacity between calls, which spares allocations during a
        // sort. Clearing them keeps a previous cell's text out of this comparison.
        textA_.clear();
        textB_.clear();
        GetColumnText(column, a, textA_);
        GetColumnText(column, b, textB_);
        return compareText(textA_, textB_);
    case SortKind::Int:
    case SortKind::Float: return compareNumber(c, sortNumber(column, a), sortNumber(column, b));
    }
    return 0;
}

void CFLTableLst::sortRows(std::vector<const void*>& rows)
{
    const int column = sortColumn();
    const ColumnDef* def = columnDef(column);
    if (!def)
        return; // every row compares equal
    const ColumnDef& c = *def;
    const bool ascending = sortAscending();
    // The same comparisons in the same stable sort as Compare, on keys made once per row.
    auto byKey = [&](auto& keyed, auto compare) {
        std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
            // Swapping the arguments, not reversing the sorted rows, keeps tied rows in their
            // earlier order in both directions.
            return (ascending ? compare(a.first, b.first) : compare(b.first, a.first)) < 0;
        });
        // The caller's rows are rewritten after the sort is finished, from keyed, which must hold
        // one entry per row.
        for (std::size_t i = 0; i < rows.size(); ++i)
            rows[i] = keyed[i].second;
    };
    if (c.sort == SortKind::Text) {
        std::vector<std::pair<std::string, const void*>> keyed(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            GetColumnText(column, rows[i], keyed[i].first);
            keyed[i].second = rows[i];
        }
        byKey(keyed, compareText);
    } else {
        std::vector<std::pair<double, const void*>> keyed(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            keyed[i] = {sortNumber(column, rows[i]), rows[i]};
        byKey(keyed, [&](double a, double b) { return compareNumber(c, a, b); });
    }
}
