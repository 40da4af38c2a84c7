#include "views/table_list.h"

#include <cmath>

CFLTableLst::CFLTableLst(CGameData& store, INameSource& names, std::span<const ColumnDef> table,
                         const char* className)
    : store_(store), names_(names), table_(table), initContext_(std::string(className) + "::Init")
{
}

bool CFLTableLst::Init()
{
    return guarded(initContext_.c_str(), [&] {
        DeleteAllColumns();
        for (const ColumnDef& c : table_)
            InsertColumn(c.title, c.align, c.width);
    });
}

namespace {

int sign(double value) { return (value > 0) - (value < 0); }

} // namespace

int CFLTableLst::Compare(const void* a, const void* b)
{
    const int column = sortColumn();
    if (column < 0 || static_cast<std::size_t>(column) >= table_.size())
        return 0;
    if (!sortAscending())
        std::swap(a, b);
    const ColumnDef& c = table_[column];
    switch (c.sort) {
    case SortKind::Text:
        textA_.clear();
        textB_.clear();
        GetColumnText(column, a, textA_);
        GetColumnText(column, b, textB_);
        return textA_.compare(textB_);
    case SortKind::Int:
        return sign(sortNumber(column, a) - sortNumber(column, b));
    case SortKind::Float:
        return sign(std::trunc((sortNumber(column, a) - sortNumber(column, b)) * c.scale));
    }
    return 0;
}
