#include "loading/tools.h"

#include "grammars/empathy_lexer.h"
#include "grammars/group_lexer.h"
#include "shell/exceptions.h"

// The groups files make the factions; empathy.ini then decorates them, so it is read last.
bool CTools::loadGroups()
{
    bool result = true;
    std::string path;
    try {
        CGroupLexer groups(store_);
        if (!groups.create()) {
            showMessage("Failed to parse " + path);
            return false;
        }
        std::vector<std::string> paths = dataPaths(groupsFiles);
        const std::string empathyPath = dataPath("Missions\\empathy.ini");
        paths.push_back(empathyPath);
        readAhead(paths);
        for (std::size_t i = 0; i + 1 < paths.size(); ++i) {
            path = paths[i];
            result = parseFile(groups, path, Reset::After) && result;
        }
        CEmpathyLexer empathy(store_);
        if (!empathy.create()) {
            showMessage("Failed to parse " + path);
            return false;
        }
        path = empathyPath;
        result = parseFile(empathy, path, Reset::None) && result;
    } catch (...) {
        ReportException(std::current_exception(), "CTools::loadGroups");
        result = false;
    }
    return result;
}
