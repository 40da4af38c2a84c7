/*
 * Parses the groupsFiles list and then empathy.ini, with both lexers working on the shared store_.
 * Both reads are requested before the first parse, and an exception is reported and turned into
 * false.
 */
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
        const std::vector<std::string> paths = dataPaths(groupsFiles);
        const std::string empathyPath = dataPath("Missions\\empathy.ini");
        readEarly(empathyPath, CEmpathyLexer::kGrammar);
        readAhead(paths, groups.grammar());
        for (const std::string& groupsPath : paths) {
            path = groupsPath;
            // parseFile stands left of &&, so one failed file does not keep the later ones from
            // being parsed, yet the result stays false.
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
