/*
 * Lists the problems checkInstall finds in the install's files as a table, with an exit code
 * telling whether any is an error.
 */
#include "cli/commands.h"

#include "checks/install_check.h"
#include "views/check_list.h"
#include "views/table_output.h"

int runCheck(const std::string& installDir, IMessageSink* sink, const CliOptions& options, std::ostream& out,
             std::ostream& err)
{
    CFLCheckLst list;
    list.Init();
    // Tested before checkInstall runs, so a bad column costs no reading.
    if (options.sortColumn >= list.columnCount()) {
        err << "zedrin-cli: --sort " << options.sortColumn << ": check has " << list.columnCount() << " columns\n";
        return ExitUsage;
    }
    list.setSortOrder(options.sortColumn, !options.sortDescending);
    list.setRows(checkInstall(installDir, sink));
    writeTable(out, "check", tableOf(list), options.format);
    return list.errors() > 0 ? ExitLoadFailed : ExitOk;
}
