#include "loading/tools.h"

#include "grammars/mbase_lexer.h"
#include "grammars/mbase_scratch.h"
#include "grammars/system_lexer.h"
#include "grammars/universe_lexer.h"
#include "model/game_data.h"
#include "shell/exceptions.h"

namespace {
const char* const kMBasesEntry = "Missions\\mbases.ini";
} // namespace

// Universe files make the systems and bases, each system's file then gives bases their
// factions, and mbases.ini comes last for the local factions and the bar NPCs.
bool CTools::loadBases()
{
    bool result = true;
    std::string path;
    CUniverseLexer universe(store_); // lives for the whole step
    CMBaseScratch scratch;
    try {
        if (!universe.create()) {
            showMessage("Failed to parse " + path);
            result = false;
        } else {
            readEarly(dataPath(kMBasesEntry), CMBaseLexer::kGrammar);
            const std::vector<std::string> paths = dataPaths(universeFiles);
            readAhead(paths, universe.grammar());
            for (const std::string& universePath : paths) {
                path = universePath;
                result = parseFile(universe, path, Reset::Before) && result;
            }
            result = loadSystemFiles(path) && result;
            result = loadMBases(scratch, path) && result;
        }
    } catch (...) {
        ReportException(std::current_exception(), "CTools::loadBases");
        result = false;
    }
    // The scratch records go whichever way the step ended.
    scratch.release();
    return result;
}

bool CTools::loadSystemFiles(std::string& path)
{
    CSystemLexer systems(store_);
    if (!systems.create()) {
        showMessage("Failed to parse " + path);
        return false;
    }
    std::vector<std::string> paths;
    for (const SystemRec& system : store_.systems)
        if (system.file)
            paths.push_back(dataPath(std::string("universe\\") + system.file));
    readAhead(paths, systems.grammar());
    bool result = true;
    for (const std::string& systemPath : paths) {
        path = systemPath;
        // Mods remove systems and leave universe.ini naming them: say so rather than "Failed to parse".
        if (!paths_.resolve(path)) {
            noteRead(path, std::nullopt, std::nullopt);
            showMessage("The system file " + path + " is missing");
            result = false;
            continue;
        }
        result = parseFile(systems, path, Reset::Before) && result;
    }
    return result;
}

bool CTools::loadMBases(CMBaseScratch& scratch, std::string& path)
{
    CMBaseLexer mbases(store_, scratch);
    if (!mbases.create()) {
        showMessage("Failed to parse " + path);
        return false;
    }
    path = dataPath(kMBasesEntry);
    return parseFile(mbases, path, Reset::None);
}
