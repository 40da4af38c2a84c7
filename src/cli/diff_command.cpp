/*
 * Prints what this install changes against another one in the list named by the second argument.
 */
#include "cli/commands.h"
#include "views/table_output.h"

#include "views/changes_list.h"

int runDiff(CGameData& store, INameSource& names, CGameData& otherStore, INameSource& otherNames,
            const CliOptions& options, std::ostream& out)
{
    CFLListCtrl::setShowBlank(!options.hideBlank);
    const std::string& name = options.args[1];
    CFLChangesLst changes;
    changes.Init();
    changes.setSortOrder(options.sortColumn, !options.sortDescending);
    // The other install's rows go first, as the base the changes are measured from; swapping them
    // would reverse the diff.
    changes.setChanges(changeRows(keyedRows(name, otherStore, otherNames), keyedRows(name, store, names)));
    writeTable(out, name, tableOf(changes), options.format);
    return ExitOk;
}
