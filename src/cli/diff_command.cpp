#include "cli/commands.h"
#include "views/table_output.h"

#include "views/list_ctrl.h"
#include "views/list_diff.h"

#include <algorithm>

namespace {

KeyedRows keyedRows(std::string_view name, CGameData& store, INameSource& names)
{
    if (name == "markets")
        return keyedMarketRows(store, names);
    return keyedMasterRows(*makeMasterList(name, store, names));
}

} // namespace

bool isDiffList(std::string_view name)
{
    return name == "markets" || isMasterList(name);
}

int runDiff(CGameData& store, INameSource& names, CGameData& otherStore, INameSource& otherNames,
            const CliOptions& options, std::ostream& out)
{
    CFLListCtrl::setShowBlank(!options.hideBlank);
    const std::string& name = options.args[1];
    ListTable table;
    table.columns = changeColumns();
    table.rows = changeRows(keyedRows(name, otherStore, otherNames), keyedRows(name, store, names));
    // The table's own order is the lists'; --sort orders by one of its columns as text, ties
    // keeping that order.
    const auto column = static_cast<std::size_t>(options.sortColumn);
    std::stable_sort(table.rows.begin(), table.rows.end(), [&](const auto& a, const auto& b) {
        return options.sortDescending ? b[column] < a[column] : a[column] < b[column];
    });
    writeTable(out, name, table, options.format);
    return ExitOk;
}
