#pragma once
#include "checks/check_row.h"
#include "views/list_ctrl.h"

#include <vector>

// The install check's rows as a list of the list family, so that the window shows, filters,
// sorts and exports them as it does every other list, and zedrin-cli check --sort orders them
// the same way. Line orders by its number, every other column by its text; rows that tie keep the
// report's order, in either direction.
class CFLCheckLst : public CFLListCtrl {
public:
    enum Column { SeverityColumn = 0,
                  FileColumn,
                  LineColumn,
                  SectionColumn,
                  KeyColumn,
                  NicknameColumn,
                  ProblemColumn };

    bool Init() override;
    bool GetColumnText(int column, const void* row, std::string& text) override;
    int Compare(const void* a, const void* b) override;
    bool isNumericColumn(int column) const override { return column == LineColumn; }

    // Replaces the rows, in the current sort order.
    void setRows(std::vector<CheckRow> rows);
    const CheckRow& row(std::size_t at) const { return *static_cast<const CheckRow*>(rowData(at)); }
    // The rows of each severity.
    std::size_t errors() const { return errors_; }
    std::size_t warnings() const { return rows_.size() - errors_; }

private:
    std::vector<CheckRow> rows_;
    std::size_t errors_ = 0;
};
