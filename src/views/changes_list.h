#pragma once
#include "views/list_ctrl.h"
#include "views/list_diff.h"

#include <vector>

// The changes table as a list of the list family, so that the window shows, filters, sorts and
// exports it as it does every other list. A column orders its rows by their texts; rows with the
// same text keep the table's own order, in either direction, as zedrin-cli diff --sort orders them.
class CFLChangesLst : public CFLListCtrl {
public:
    bool Init() override;
    bool GetColumnText(int column, const void* row, std::string& text) override;
    int Compare(const void* a, const void* b) override;

    // Replaces the rows with changes, in the current sort order.
    void setChanges(std::vector<ChangeRow> changes);
    // The change a row of the list shows.
    const ChangeRow& change(std::size_t row) const { return *static_cast<const ChangeRow*>(rowData(row)); }

private:
    std::vector<ChangeRow> changes_;
};
