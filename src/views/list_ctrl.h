#pragma once
#include "views/source_record.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class Align { Left,
                   Right,
                   Center };

struct ListColumn {
    std::string title;
    Align align;
    int width; // pixels
};

// The base of every item list: its columns, its rows (pointers to the records or entries they
// show), the sort column and direction, and the operations through which each list supplies
// columns, cell texts, rows and order. Widgets wrap a list; cell texts come from it on demand.
class CFLListCtrl {
public:
    CFLListCtrl() = default;
    CFLListCtrl(const CFLListCtrl&) = delete;
    CFLListCtrl& operator=(const CFLListCtrl&) = delete;
    virtual ~CFLListCtrl() = default;

    // Every list shows its row's display name (or what stands for it) in its first column.
    static constexpr int NameColumn = 0;

    // Builds the columns.
    virtual bool Init() { return true; }
    // The text of one cell for one row; the flag tells whether a display name was found.
    virtual bool GetColumnText(int column, const void* row, std::string& text) { return true; }
    // Fills a master list from the store.
    virtual bool Load() { return true; }
    // Negative when row a comes first under the current sort column and direction.
    virtual int Compare(const void* a, const void* b) { return 0; }

    // What a row stands for outside the list. An upper list's row is the record a selection fills
    // the lower list for; a lower list's row may name a record that a jump opens in an upper list.
    virtual SourceRecord sourceOf(std::size_t row) const { return {}; }
    virtual const void* linkedRecord(std::size_t row) const { return nullptr; }
    // The infocard ids a selected row asks for; nothing for a list that shows no infocard.
    virtual std::optional<std::vector<uint32_t>> rowInfocards(std::size_t row) const
    {
        return infocardIdsOf(sourceOf(row));
    }
    // What the pane shows for a row whose record has no infocard but a text of its own (HTML);
    // nothing for a row that asks for cards.
    virtual std::optional<std::string> rowPaneText(std::size_t row) const { return std::nullopt; }
    // A lower list: replaces its rows with those of the record selected above it; a record it does
    // not list leaves it empty.
    virtual void fillFor(const SourceRecord& source) { DeleteAllItems(); }

    const std::vector<ListColumn>& columns() const { return columns_; }
    // Whether a column's cells are numbers (blank where there is none).
    virtual bool isNumericColumn(int column) const { return false; }
    // Whether a column shows a time as "m:ss", and a row's time in it in seconds.
    virtual bool isMinutesColumn(int column) const { return false; }
    virtual double columnSeconds(std::size_t row, int column) { return 0; }
    // The computed columns some lists add after their own; they take effect at the next Init.
    void setExtraColumns(bool on) { extraColumns_ = on; }
    bool extraColumns() const { return extraColumns_; }
    int columnCount() const { return static_cast<int>(columns_.size()); }

    std::size_t rowCount() const { return rows_.size(); }
    const void* rowData(std::size_t row) const { return rows_[row]; }
    std::string cellText(std::size_t row, int column);
    void DeleteAllItems() { rows_.clear(); }

    int sortColumn() const { return sortColumn_; }
    bool sortAscending() const { return sortAscending_; }
    // Sets the order the next fill sorts by.
    void setSortOrder(int column, bool ascending);
    // A header click: a new column sorts ascending, the same column again reverses; then sorts.
    void OnColumnClick(int column);
    // Orders the rows by Compare; rows that compare equal keep their order.
    void SortItems() { sortRows(rows_); }

    // Process-wide: while false, rows whose display name has no text are left out.
    static bool showBlank() { return showBlank_; }
    static void setShowBlank(bool show) { showBlank_ = show; }
    // Sets the flag for a scope and gives back the value before at its end.
    class ShowBlankScope {
    public:
        explicit ShowBlankScope(bool show) : before_(showBlank_.exchange(show)) {}
        ~ShowBlankScope() { showBlank_ = before_; }
        ShowBlankScope(const ShowBlankScope&) = delete;
        ShowBlankScope& operator=(const ShowBlankScope&) = delete;

    private:
        bool before_;
    };

protected:
    // The sort behind SortItems: a stable sort by Compare. A list may sort by keys made once per
    // row instead, as long as the order is the one Compare gives.
    virtual void sortRows(std::vector<const void*>& rows);

    void InsertColumn(std::string title, Align align, int width);
    void DeleteAllColumns() { columns_.clear(); }
    // Appends a row unless it has no display name while blank rows are hidden.
    void insertRow(const void* row);
    void insertRowAlways(const void* row) { rows_.push_back(row); }
    void reserveRows(std::size_t count) { rows_.reserve(count); }

private:
    std::vector<ListColumn> columns_;
    std::vector<const void*> rows_;
    int sortColumn_ = 0;
    bool extraColumns_ = false;
    bool sortAscending_ = true;
    std::string scratch_; // the name of the row being inserted

    static inline std::atomic<bool> showBlank_{true};
};
