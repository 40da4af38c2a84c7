#include "cli/commands.h"

#include "views/record_search.h"
#include "views/view_lists.h"

int runSearch(CGameData& store, INameSource& names, IInfocardSource& infocards, const CliOptions& options,
              std::ostream& out, std::ostream& err)
{
    CFLListCtrl::setShowBlank(!options.hideBlank);
    // The master lists as the browser fills them: the search sees the records it shows.
    CViewLists lists(store, names);
    lists.Init();
    lists.Load();
    CRecordSearch search;
    search.collect(lists);
    search.readTexts(infocards);
    const std::vector<SearchHit> hits = search.find(options.args[0]);
    writeTable(out, "search", searchTable(hits), options.format);
    if (!hits.empty())
        return ExitOk;
    err << "zedrin-cli: nothing holds " << options.args[0] << '\n';
    return ExitNoRecord;
}
