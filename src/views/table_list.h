#pragma once
#include "views/guarded.h"
#include "views/list_ctrl.h"

#include <cstddef>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

class CGameData;
class INameSource;

// How a column orders its rows: by its text (byte order, case-sensitive), by an integer, or by a
// float whose difference is scaled and truncated, so values closer than 1/scale compare equal.
enum class SortKind { Text,
                      Int,
                      Float };

struct ColumnDef {
    int column; // the list's name for it, which is its position
    const char* title;
    Align align;
    int width;
    SortKind sort;
    double scale;         // Float columns only
    bool minutes = false; // a time shown as "m:ss", whose sort value is its seconds
};

inline constexpr ColumnDef textColumn(int column, const char* title, Align align, int width)
{
    return {column, title, align, width, SortKind::Text, 0};
}
inline constexpr ColumnDef intColumn(int column, const char* title, Align align, int width)
{
    return {column, title, align, width, SortKind::Int, 0};
}
inline constexpr ColumnDef floatColumn(int column, const char* title, Align align, int width, double scale = 100)
{
    return {column, title, align, width, SortKind::Float, scale};
}

// A time shown as "m:ss" and sorted by its seconds, which exports also give as a number.
inline constexpr ColumnDef minutesColumn(int column, const char* title, Align align, int width)
{
    return {column, title, align, width, SortKind::Float, 100, true};
}

// Whether a table lists every column up to last once, in the order of their names, so that a
// column's name is its position.
template <std::size_t N> constexpr bool inColumnOrder(const ColumnDef (&table)[N], int last)
{
    if (static_cast<int>(N) != last + 1)
        return false;
    for (std::size_t i = 0; i < N; ++i)
        if (table[i].column != static_cast<int>(i))
            return false;
    return true;
}

// A list whose columns are a fixed table: Init inserts them, Compare orders by each column's kind.
class CFLTableLst : public CFLListCtrl {
public:
    bool Init() override;
    int Compare(const void* a, const void* b) override;
    bool isNumericColumn(int column) const override;
    bool isMinutesColumn(int column) const override;
    double columnSeconds(std::size_t row, int column) override { return sortNumber(column, rowData(row)); }

protected:
    // extras: the columns shown after table while extra columns are on.
    CFLTableLst(CGameData& store, INameSource& names, std::span<const ColumnDef> table, const char* className,
                std::span<const ColumnDef> extras = {});

    // The value an Int or Float column sorts by; 0 where a linked record is missing.
    virtual double sortNumber(int column, const void* row) { return 0; }
    // Compare's order, with each row's text or number made once instead of once per comparison.
    void sortRows(std::vector<const void*>& rows) override;

    CGameData& store_;
    INameSource& names_;

private:
    // The definition of a shown column; null for none.
    const ColumnDef* columnDef(int column) const;

    std::span<const ColumnDef> table_;
    std::span<const ColumnDef> extras_;
    std::string initContext_;
    std::string textA_, textB_;
};

// A table list whose rows are records of type R: its cells and sort values come from const R&.
template <class R> class CFLRecordLst : public CFLTableLst {
public:
    const R& record(std::size_t row) const { return *static_cast<const R*>(rowData(row)); }

    bool GetColumnText(int column, const void* row, std::string& text) final
    {
        return columnText(column, *static_cast<const R*>(row), text);
    }
    SourceRecord sourceOf(std::size_t row) const override
    {
        if constexpr (std::is_constructible_v<SourceRecord, const R*>)
            return &record(row);
        else
            return {};
    }

protected:
    using CFLTableLst::CFLTableLst;

    virtual bool columnText(int column, const R& row, std::string& text) = 0;
    virtual double sortValue(int column, const R& row) { return 0; }
    double sortNumber(int column, const void* row) final { return sortValue(column, *static_cast<const R*>(row)); }

    // Appends a row unless it has no display name while blank rows are hidden.
    void insertRecord(const R& row) { insertRow(&row); }
    void insertRecordAlways(const R& row) { insertRowAlways(&row); }

    // Replaces the rows with the records that keep accepts, in stored order, then sorts.
    template <class List, class Keep> void fillFrom(List& records, Keep keep)
    {
        DeleteAllItems();
        reserveRows(records.count());
        for (const R& record : records)
            if (keep(record))
                insertRecord(record);
        SortItems();
    }
    template <class List> void fillFrom(List& records)
    {
        fillFrom(records, [](const R&) { return true; });
    }
};
